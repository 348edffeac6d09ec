/*
 * Works out window scales and positions from plain sizes, keeping no state. WantedScale picks the
 * opening scale, testing it with FitsAt and falling back on FittingScale; FullScreen scales by its
 * own rule and shares only the centring.
 */
#include "view/fit.h"

#include <algorithm>
#include <cmath>

namespace view::fit {

// A started pixel counts as a whole one, so each side is rounded up before the frame is added.
bool FitsAt(double Scale, Size Client, Margins Frame, Size Area)
{
    return std::ceil(Client.Width * Scale) + Frame.Left + Frame.Right <= Area.Width
           && std::ceil(Client.Height * Scale) + Frame.Top + Frame.Bottom <= Area.Height;
}

double FittingScale(Size Client, Margins Frame, Size Area)
{
    const double Across = static_cast<double>(Area.Width - Frame.Left - Frame.Right) / Client.Width;
    const double Down = static_cast<double>(Area.Height - Frame.Top - Frame.Bottom) / Client.Height;
    // The tighter direction decides: 1.237 becomes 1.23. The clamp comes last, so the result can
    // be MinScale even where that does not fit.
    return std::clamp(std::floor(std::min(Across, Down) * 100) / 100, MinScale, MaxScale);
}

double WantedScale(std::optional<double> Asked, bool Fit, double Now, Size Client, Margins Frame, Size Area)
{
    if (Fit)
        return FittingScale(Client, Frame, Area);
    const double Wanted = std::clamp(Asked.value_or(Now), MinScale, MaxScale);
    if (FitsAt(Wanted, Client, Frame, Area))
        return Wanted;
    // The fallback only ever shrinks: the smaller of the two is taken.
    return std::min(Wanted, FittingScale(Client, Frame, Area));
}

Rect Centred(Size Outer, Rect Area)
{
    return {Area.Left + std::max(0, (Area.Width - Outer.Width) / 2),
            Area.Top + std::max(0, (Area.Height - Outer.Height) / 2), Outer.Width, Outer.Height};
}

Placed FullScreen(Size Content, Size Screen)
{
    // Guards the divisions below; an empty size gives the content unscaled at the origin.
    if (Content.Width <= 0 || Content.Height <= 0 || Screen.Width <= 0 || Screen.Height <= 0)
        return {1, {0, 0, Content.Width, Content.Height}};
    // Not held to MinScale and MaxScale. Content of 800 x 600 on 1920 x 1080 gets min(2.4, 1.8) =
    // 1.8, shown as 1440 x 1080 with 240 px free at the left.
    const double Scale = std::min(static_cast<double>(Screen.Width) / Content.Width,
                                  static_cast<double>(Screen.Height) / Content.Height);
    const Size Shown{static_cast<int>(std::lround(Content.Width * Scale)),
                     static_cast<int>(std::lround(Content.Height * Scale))};
    return {Scale, Centred(Shown, {0, 0, Screen.Width, Screen.Height})};
}

}  // namespace view::fit
