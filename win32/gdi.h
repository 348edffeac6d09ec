#pragma once

// Drawing for the Windows window: the lesson's colours as the desktop shows
// them, fonts at the window's scale, and the bevels of its panels.

#include <windows.h>

#include "lesson/display.h"
#include "view/layout.h"
#include "view/looks.h"

namespace gdi {

// The desktop's own colours, read where the window is made and again when
// the user changes them.
view::looks::SystemColours DesktopColours();

COLORREF Ref(view::looks::Rgb Colour);
// A TColor as this desktop shows it.
COLORREF Ref(display::TColor Colour, const view::looks::SystemColours& Desktop);

// The window's pixels against the layout's: Scale device pixels to one
// design pixel. Edges are scaled, not sizes, so neighbours stay neighbours.
struct Scaler {
    double Scale = 1;
    POINT Origin{0, 0};  // where the design's (0, 0) lies
    int operator()(int Design) const;
    RECT Rect(const view::layout::Rect& Design) const;  // in the parent the origin belongs to
};

// A font of the layout at Scale; the caller owns it.
HFONT MakeFont(const view::layout::Font& Face, double Scale);

// A panel's raised 1-pixel bevel, drawn inside Where, which it shrinks.
void RaisedBevel(HDC Dc, RECT& Where);
// A control's sunken 2-pixel edge.
void SunkenEdge(HDC Dc, RECT& Where);

void Fill(HDC Dc, const RECT& Where, COLORREF Colour);

}  // namespace gdi
