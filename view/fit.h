#pragma once

// The window's arithmetic on a screen, once for every frontend: the scale at
// which it fits a work area, where it lies there, and how full screen shows
// it. In plain numbers: a frontend reads its screen and its window's frame
// in its own units and applies what this says.

#include <optional>

#include "view/layout.h"

namespace view::fit {

using layout::Rect;
using layout::Size;

// The frame a window system puts round a window's client area.
struct Margins {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The frame a window manager puts round a window, which is known only once
// the window is shown: an allowance for a usual title bar and border.
inline constexpr Margins UsualFrame{8, 32, 8, 8};

// The scales a window is shown at; a work area too small for the smallest
// gets a window larger than itself.
inline constexpr double MinScale = 0.5;
inline constexpr double MaxScale = 4.0;

// Whether a window of Client (design pixels) at Scale, with Frame round it,
// lies whole in Area.
bool FitsAt(double Scale, Size Client, Margins Frame, Size Area);

// The largest scale, down to a hundredth so that rounding never makes it a
// pixel too large, at which such a window fits Area; within the scales above.
double FittingScale(Size Client, Margins Frame, Size Area);

// The scale a window opens at: the desktop's own (Now), or Asked where one
// was asked for, as it is where the window fits at it, else the largest that
// fits; with Fit, the largest that fits. Within the scales above.
double WantedScale(std::optional<double> Asked, bool Fit, double Now, Size Client, Margins Frame, Size Area);

// A window of Outer (its frame included) centred in Area, never above or
// left of it where it is larger.
Rect Centred(Size Outer, Rect Area);

// Full screen: the content at the largest scale at which it lies whole on
// Screen, the same across and down, centred, the rest in its background.
struct Placed {
    double Scale = 1;
    Rect Where{};  // the content as shown, in Screen's pixels
};
Placed FullScreen(Size Content, Size Screen);

}  // namespace view::fit
