/*
 * Turns the layout's design pixels, fonts and colours into the device pixels, handles and
 * COLORREFs that GDI takes, and draws edges and fills into the device context given.
 */
#include "win32/gdi.h"

#include <cmath>

#include "win32/texts.h"

namespace gdi {

namespace {

view::looks::Rgb RgbOf(COLORREF Colour)
{
    return {GetRValue(Colour), GetGValue(Colour), GetBValue(Colour)};
}

}  // namespace

view::looks::SystemColours DesktopColours()
{
    view::looks::SystemColours Desktop;
    Desktop.WindowText = RgbOf(GetSysColor(COLOR_WINDOWTEXT));
    Desktop.ButtonFace = RgbOf(GetSysColor(COLOR_BTNFACE));
    Desktop.InfoBk = RgbOf(GetSysColor(COLOR_INFOBK));
    Desktop.Window = RgbOf(GetSysColor(COLOR_WINDOW));
    return Desktop;
}

COLORREF Ref(view::looks::Rgb Colour)
{
    return RGB(Colour.Red, Colour.Green, Colour.Blue);
}

COLORREF Ref(display::TColor Colour, const view::looks::SystemColours& Desktop)
{
    return Ref(view::looks::Decode(Colour, Desktop));
}

// Rounds to the nearest pixel, halves away from zero: 5 at a Scale of 1.5 gives 7.5, so 8.
int Scaler::operator()(int Design) const
{
    return static_cast<int>(std::lround(Design * Scale));
}

RECT Scaler::Rect(const view::layout::Rect& Design) const
{
    const auto Edge = [this](int Value) { return (*this)(Value); };
    // At 1.5, a box from 1 to 2 becomes 2 to 3 and its neighbour from 2 to 3 becomes 3 to 5: they
    // still share an edge, though their widths now differ.
    return {Origin.x + Edge(Design.Left), Origin.y + Edge(Design.Top),
            Origin.x + Edge(Design.Left + Design.Width), Origin.y + Edge(Design.Top + Design.Height)};
}

// The height is kept to 1 pixel at least, because CreateFontW takes 0 as a request for its default
// height.
HFONT MakeFont(const view::layout::Font& Face, double Scale)
{
    // A negative height is the character's height without its internal
    // leading, as the layout's pixel heights are.
    const int Height = -std::max(1, static_cast<int>(std::lround(Face.PixelHeight * Scale)));
    const std::wstring Name = texts::Wide(Face.Face);
    return CreateFontW(Height, 0, 0, 0, Face.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       Name.c_str());
}

void RaisedBevel(HDC Dc, RECT& Where)
{
    DrawEdge(Dc, &Where, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
}

void SunkenEdge(HDC Dc, RECT& Where)
{
    DrawEdge(Dc, &Where, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
}

void Fill(HDC Dc, const RECT& Where, COLORREF Colour)
{
    // ExtTextOut with an opaque rectangle fills without making a brush.
    SetBkColor(Dc, Colour);
    // There is no text: ETO_OPAQUE alone paints Where in the background colour just set, which
    // stays set in Dc.
    ExtTextOutW(Dc, 0, 0, ETO_OPAQUE, &Where, nullptr, 0, nullptr);
}

}  // namespace gdi
