#pragma once

// Where the window opens and at what scale, from the monitor it opens on: its
// work area (the monitor without the task bar) and its dots per inch, as the
// system tells them, handed to the core's rule (view/fit.h). The rule's
// side is plain arithmetic on the system's units, so that it is tested for
// monitors the test machine does not have.

#include <windows.h>

#include <optional>

#include "view/layout.h"

namespace placement {

inline constexpr unsigned DesignDpi = 96;  // the dots per inch the design's pixels are drawn for

// The window beside others: a title and a close button, no border to resize it.
inline constexpr DWORD WindowedStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
inline constexpr DWORD WindowedExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;

// The scale of the window, design pixels to device pixels, on a monitor of
// WorkArea and Dpi where the window's frame takes Frame pixels across and down
// beside its client area: the monitor's own (Dpi / 96), or Asked where one
// was asked for, lowered where the window would not fit the work area; with
// Fit, the largest that fits. Client: the client area in design pixels, as
// designed or taller by the predict mode's strip.
double ScaleOn(const RECT& WorkArea, unsigned Dpi, SIZE Frame, std::optional<double> Asked, bool Fit,
               view::layout::Size Client = view::layout::ClientSize);

// The window's rectangle, its client area of Client inside its frame,
// centred in WorkArea, never above or left of it.
RECT CentredIn(const RECT& WorkArea, SIZE Client, SIZE Frame);

// The same on a monitor as the system tells it, on Windows 7 too, which
// knows no monitor's own dots per inch and gives the desktop's. InfoOf:
// the monitor's whole area, and its work area.
MONITORINFO InfoOf(HMONITOR Monitor);
UINT MonitorDpi(HMONITOR Monitor);
UINT WindowDpi(HWND Window);
double ScaleOn(HMONITOR Monitor, std::optional<double> Asked, bool Fit,
               view::layout::Size Client = view::layout::ClientSize);
// The window centred in Monitor's work area, its frame drawn at Dpi.
RECT CentredOn(HMONITOR Monitor, SIZE Client, UINT Dpi);
// The window round a client area of Client at (0, 0), its frame drawn at Dpi.
RECT WindowRectFor(SIZE Client, UINT Dpi);

}  // namespace placement
