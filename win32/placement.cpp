/*
 * Restates the system's rectangles as the sizes and places the core's fit rules take, and turns a
 * placed window back into a RECT.
 */
#include "win32/placement.h"

#include "view/fit.h"

namespace placement {

namespace {

view::fit::Size SizeOf(const RECT& Area)
{
    return {Area.right - Area.left, Area.bottom - Area.top};
}

}  // namespace

// The cast keeps the fraction: 144 dots per inch over 96 give 1.5, where whole numbers would give
// 1.
double ScaleOn(const RECT& WorkArea, unsigned Dpi, SIZE Frame, std::optional<double> Asked, bool Fit)
{
    // Only the frame's whole width and height count.
    return view::fit::WantedScale(Asked, Fit, static_cast<double>(Dpi) / DesignDpi, view::layout::ClientSize,
                                  {0, 0, Frame.cx, Frame.cy}, SizeOf(WorkArea));
}

RECT CentredIn(const RECT& WorkArea, SIZE Client, SIZE Frame)
{
    const view::fit::Rect Where = view::fit::Centred(
        {Client.cx + Frame.cx, Client.cy + Frame.cy},
        {WorkArea.left, WorkArea.top, WorkArea.right - WorkArea.left, WorkArea.bottom - WorkArea.top});
    return {Where.Left, Where.Top, Where.Left + Where.Width, Where.Top + Where.Height};
}

}  // namespace placement
