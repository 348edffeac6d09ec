#pragma once

// Where the window opens and at what scale, from the monitor it opens on: its
// work area (the monitor without the task bar) and its dots per inch, in the
// system's units, handed to the core's rule (view/fit.h), so that it is
// tested for monitors the test machine does not have.

#include <windows.h>

#include <optional>

namespace placement {

inline constexpr unsigned DesignDpi = 96;  // the dots per inch the design's pixels are drawn for

// The scale of the window, design pixels to device pixels, on a monitor of
// WorkArea and Dpi where the window's frame takes Frame pixels across and down
// beside its client area: the monitor's own (Dpi / 96), or Asked where one
// was asked for, lowered where the window would not fit the work area; with
// Fit, the largest that fits.
double ScaleOn(const RECT& WorkArea, unsigned Dpi, SIZE Frame, std::optional<double> Asked, bool Fit);

// The window's rectangle, its client area of Client inside its frame,
// centred in WorkArea, never above or left of it.
RECT CentredIn(const RECT& WorkArea, SIZE Client, SIZE Frame);

}  // namespace placement
