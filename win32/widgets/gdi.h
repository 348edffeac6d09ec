#pragma once

// Drawing for the Windows window: the lesson's colours as the desktop shows
// them, fonts and the buttons' images at the window's scale, the bevels of
// its panels, and a bitmap to paint into.

#include <windows.h>

#include <commctrl.h>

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

// A button's image list from the resources' bitmap Glyph, drawn at Size
// pixels: the image as it is for every state but disabled, and for disabled
// faded towards the buttons' Face, as the core's rule says; magenta is
// transparent. The caller owns it.
HIMAGELIST ButtonGlyphs(HINSTANCE Instance, const char* Glyph, int Size, view::looks::Rgb Face);

// A panel's raised 1-pixel bevel, drawn inside Where, which it shrinks.
void RaisedBevel(HDC Dc, RECT& Where);
// A control's sunken 2-pixel edge.
void SunkenEdge(HDC Dc, RECT& Where);

void Fill(HDC Dc, const RECT& Where, COLORREF Colour);

// A bitmap of a window's size to paint into, kept from one paint to the
// next: a window paints into it and then shows it at once, without flicker.
class BackBuffer final {
public:
    BackBuffer() = default;
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // The bitmap, of Window's size now, compatible with Target.
    HDC For(HWND Window, HDC Target);

private:
    void Free();

    SIZE Size{};
    HDC Dc = nullptr;
    HBITMAP Bits = nullptr;
    HGDIOBJ Before = nullptr;
};

// The painting messages of Window, which paints every pixel itself with
// Paint(Dc, Dirty): WM_PAINT (through Buffer, where one is given),
// WM_PRINTCLIENT straight into the caller's device context (as PrintWindow
// and a recording of the drawing ask), and no erasing. Whether Message was
// one of them.
template <typename Painter>
bool Paints(HWND Window, UINT Message, WPARAM W, Painter&& Paint, BackBuffer* Buffer = nullptr)
{
    if (Message == WM_ERASEBKGND)
        return true;
    if (Message != WM_PAINT && Message != WM_PRINTCLIENT)
        return false;
    PAINTSTRUCT Painting{};
    HDC Target = Message == WM_PAINT ? BeginPaint(Window, &Painting) : reinterpret_cast<HDC>(W);
    if (Message == WM_PRINTCLIENT)
        GetClientRect(Window, &Painting.rcPaint);
    const RECT& Dirty = Painting.rcPaint;
    HDC Into = Buffer && Message == WM_PAINT ? Buffer->For(Window, Target) : Target;
    const int Saved = SaveDC(Into);
    Paint(Into, Dirty);
    RestoreDC(Into, Saved);
    if (Into != Target)
        BitBlt(Target, Dirty.left, Dirty.top, Dirty.right - Dirty.left, Dirty.bottom - Dirty.top, Into,
               Dirty.left, Dirty.top, SRCCOPY);
    if (Message == WM_PAINT)
        EndPaint(Window, &Painting);
    return true;
}

}  // namespace gdi
