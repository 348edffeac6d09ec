#include "win32/placement.h"

#include <algorithm>
#include <cmath>

#include "view/layout.h"

namespace placement {

double ScaleOn(const RECT& WorkArea, unsigned Dpi, SIZE Frame, std::optional<double> Asked, bool Fit)
{
    namespace layout = view::layout;
    const auto Clamped = [](double Scale) { return std::clamp(Scale, 0.5, 4.0); };
    const double Across =
        static_cast<double>((WorkArea.right - WorkArea.left) - Frame.cx) / layout::ClientSize.Width;
    const double Down =
        static_cast<double>((WorkArea.bottom - WorkArea.top) - Frame.cy) / layout::ClientSize.Height;
    // Down to a hundredth, so that rounding never makes it a pixel too large.
    const double Fitting = Clamped(std::floor(std::min(Across, Down) * 100) / 100);
    if (Fit)
        return Fitting;
    const double Wanted = Asked ? *Asked : static_cast<double>(Dpi) / DesignDpi;
    return Clamped(std::min(Wanted, Fitting));
}

RECT CentredIn(const RECT& WorkArea, SIZE Client, SIZE Frame)
{
    const int Width = Client.cx + Frame.cx;
    const int Height = Client.cy + Frame.cy;
    const int Left =
        std::max<int>(WorkArea.left, WorkArea.left + ((WorkArea.right - WorkArea.left) - Width) / 2);
    const int Top =
        std::max<int>(WorkArea.top, WorkArea.top + ((WorkArea.bottom - WorkArea.top) - Height) / 2);
    return {Left, Top, Left + Width, Top + Height};
}

}  // namespace placement
