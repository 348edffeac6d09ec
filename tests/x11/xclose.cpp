// xclose WINDOW: asks a top-level X11 window to close, the way a window
// manager does when the user presses the title bar's close button: a
// WM_PROTOCOLS client message carrying WM_DELETE_WINDOW (ICCCM 4.2.8.1).
// The program then decides for itself how to end, unlike xdotool windowclose,
// which destroys the window under it.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// True when the window lists WM_DELETE_WINDOW among its protocols; a window
// manager never sends the message to a window that does not.
bool TakesDeleteWindow(Display* Dpy, Window Target, Atom DeleteWindow)
{
    Atom* Protocols = nullptr;
    int Count = 0;
    if (!XGetWMProtocols(Dpy, Target, &Protocols, &Count))
        return false;
    bool Found = false;
    for (int i = 0; i < Count; ++i)
        Found = Found || Protocols[i] == DeleteWindow;
    XFree(Protocols);
    return Found;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW-ID (decimal or 0x hex)\n", argv[0]);
        return 2;
    }
    char* End = nullptr;
    errno = 0;
    const unsigned long Id = std::strtoul(argv[1], &End, 0);
    if (errno != 0 || End == argv[1] || *End != '\0' || Id == 0) {
        std::fprintf(stderr, "xclose: not a window id: %s\n", argv[1]);
        return 2;
    }

    Display* Dpy = XOpenDisplay(nullptr);
    if (!Dpy) {
        std::fprintf(stderr, "xclose: cannot open display %s\n", XDisplayName(nullptr));
        return 1;
    }
    // A window id that does not exist ends the program in Xlib's default
    // error handler with a BadWindow message and exit status 1.
    const Window Target = Id;
    const Atom WmProtocols = XInternAtom(Dpy, "WM_PROTOCOLS", False);
    const Atom WmDeleteWindow = XInternAtom(Dpy, "WM_DELETE_WINDOW", False);
    if (!TakesDeleteWindow(Dpy, Target, WmDeleteWindow)) {
        std::fprintf(stderr, "xclose: window 0x%lx does not take WM_DELETE_WINDOW\n", Id);
        XCloseDisplay(Dpy);
        return 1;
    }

    XEvent Event{};
    Event.xclient.type = ClientMessage;
    Event.xclient.window = Target;
    Event.xclient.message_type = WmProtocols;
    Event.xclient.format = 32;
    Event.xclient.data.l[0] = static_cast<long>(WmDeleteWindow);
    Event.xclient.data.l[1] = CurrentTime;
    XSendEvent(Dpy, Target, False, NoEventMask, &Event);
    // XSync rather than XFlush: a failure is reported before we say success.
    XSync(Dpy, False);
    XCloseDisplay(Dpy);
    return 0;
}
