// xworkarea X Y WIDTH HEIGHT: reserves the rest of the screen for task bars, as a
// window manager does: it sets _NET_WORKAREA on the root window (EWMH), which
// programs read as the desktop's work area, and lists it in _NET_SUPPORTED.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s X Y WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    long Area[4];
    for (int i = 0; i < 4; ++i) {
        char* End = nullptr;
        errno = 0;
        Area[i] = std::strtol(argv[i + 1], &End, 10);
        if (errno != 0 || End == argv[i + 1] || *End != '\0' || Area[i] < 0) {
            std::fprintf(stderr, "xworkarea: not a number of pixels: %s\n", argv[i + 1]);
            return 2;
        }
    }
    Display* Dpy = XOpenDisplay(nullptr);
    if (!Dpy) {
        std::fprintf(stderr, "xworkarea: cannot open display %s\n", XDisplayName(nullptr));
        return 1;
    }
    const Window Root = DefaultRootWindow(Dpy);
    const Atom WorkArea = XInternAtom(Dpy, "_NET_WORKAREA", False);
    const Atom Supported = XInternAtom(Dpy, "_NET_SUPPORTED", False);
    // Format 32 properties are passed as longs, whatever their size on the wire.
    XChangeProperty(Dpy, Root, WorkArea, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(Area), 4);
    long Atoms[] = {static_cast<long>(WorkArea)};
    XChangeProperty(Dpy, Root, Supported, XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<unsigned char*>(Atoms), 1);
    XSync(Dpy, False);
    XCloseDisplay(Dpy);
    return 0;
}
