/*
 * Works out the window's scale and rectangle from what the system tells of a monitor. The
 * functions that take an HMONITOR gather its work area, dots per inch and frame size, then hand
 * them to the overloads that only calculate. Calls that older systems lack are looked up at run
 * time, each with an older call to fall back on.
 */
#include "win32/adapters/placement.h"

#include "view/fit.h"

namespace placement {

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

// A call that came after Windows 7, where the system has it.
template <typename Fn>
Fn Lookup(const wchar_t* Library, const char* Name)
{
    // A library loaded here is never freed, because callers keep the returned pointer in a static
    // for the life of the process. Null means the system lacks the library or the call, and the
    // callers test for it.
    HMODULE Module = GetModuleHandleW(Library);
    if (!Module)
        Module = LoadLibraryW(Library);
    return Module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(Module, Name))) : nullptr;
}

// Round an empty client area the window's rectangle is nothing but frame, so its width and height
// are the frame's.
SIZE FrameAt(UINT Dpi)
{
    const RECT Frame = WindowRectFor({0, 0}, Dpi);
    return {Frame.right - Frame.left, Frame.bottom - Frame.top};
}

}  // namespace

// The division is done in double: 144 dots per inch give 1.5, where whole numbers would give 1.
double ScaleOn(const RECT& WorkArea, unsigned Dpi, SIZE Frame, std::optional<double> Asked, bool Fit,
               view::layout::Size Client)
{
    // Only the frame's whole width and height count.
    return view::fit::WantedScale(Asked, Fit, static_cast<double>(Dpi) / DesignDpi, Client,
                                  {0, 0, Frame.cx, Frame.cy},
                                  {WorkArea.right - WorkArea.left, WorkArea.bottom - WorkArea.top});
}

// The whole window is centred, frame included. The core answers with a width and height, which
// become edges here: Left 100 and Width 800 give a right edge of 900.
RECT CentredIn(const RECT& WorkArea, SIZE Client, SIZE Frame)
{
    const view::fit::Rect Where = view::fit::Centred(
        {Client.cx + Frame.cx, Client.cy + Frame.cy},
        {WorkArea.left, WorkArea.top, WorkArea.right - WorkArea.left, WorkArea.bottom - WorkArea.top});
    return {Where.Left, Where.Top, Where.Left + Where.Width, Where.Top + Where.Height};
}

MONITORINFO InfoOf(HMONITOR Monitor)
{
    // GetMonitorInfoW fails unless the structure's size is filled in first.
    MONITORINFO Info{sizeof Info, {}, {}, 0};
    GetMonitorInfoW(Monitor, &Info);
    return Info;
}

UINT MonitorDpi(HMONITOR Monitor)
{
    // Looked up on the first call only; a null result is kept as well.
    static const auto ForMonitor = Lookup<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
    UINT X = 0;
    UINT Y = 0;
    if (ForMonitor && Monitor && SUCCEEDED(ForMonitor(Monitor, 0, &X, &Y)) && X > 0)
        return X;
    HDC Screen = GetDC(nullptr);
    const int Dpi = GetDeviceCaps(Screen, LOGPIXELSX);
    ReleaseDC(nullptr, Screen);
    return Dpi > 0 ? static_cast<UINT>(Dpi) : DesignDpi;
}

UINT WindowDpi(HWND Window)
{
    static const auto ForWindow = Lookup<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow");
    // A zero answer counts as a failure and falls through to the dots per inch of the nearest
    // monitor.
    if (ForWindow)
        if (const UINT Dpi = ForWindow(Window); Dpi > 0)
            return Dpi;
    return MonitorDpi(MonitorFromWindow(Window, MONITOR_DEFAULTTONEAREST));
}

double ScaleOn(HMONITOR Monitor, std::optional<double> Asked, bool Fit, view::layout::Size Client)
{
    // One reading serves both the scale and the frame, so the two agree.
    const UINT Dpi = MonitorDpi(Monitor);
    return ScaleOn(InfoOf(Monitor).rcWork, Dpi, FrameAt(Dpi), Asked, Fit, Client);
}

RECT CentredOn(HMONITOR Monitor, SIZE Client, UINT Dpi)
{
    return CentredIn(InfoOf(Monitor).rcWork, Client, FrameAt(Dpi));
}

RECT WindowRectFor(SIZE Client, UINT Dpi)
{
    static const auto ForDpi = Lookup<AdjustWindowRectExForDpiFn>(L"user32.dll", "AdjustWindowRectExForDpi");
    // The frame grows outwards from the client area, so left and top usually come out negative;
    // callers should take differences, not the right and bottom edges alone.
    RECT Outer{0, 0, Client.cx, Client.cy};
    if (ForDpi)
        ForDpi(&Outer, WindowedStyle, FALSE, WindowedExStyle, Dpi);
    else
        AdjustWindowRectEx(&Outer, WindowedStyle, FALSE, WindowedExStyle);
    return Outer;
}

}  // namespace placement
