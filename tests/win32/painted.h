#pragma once

// What the lesson's window shows, read back from the window itself: the
// texts and fills it paints, recorded call by call as it paints itself into
// a metafile (WM_PRINTCLIENT), so that a text is compared as a text and a
// colour as the colour it was painted in, never as antialiased pixels; and
// its controls' own texts and states. Nothing here reads the window's own
// copies of what it shows but whether its timer is armed, which Windows
// does not tell.

#include <windows.h>

#include <string>
#include <vector>

#include "view/session.h"
#include "win32/Unit1.h"

namespace win32test {

// A window's drawing, in the order it was drawn, in its client coordinates.
struct Drawing {
    struct Call {
        bool Text;  // a text drawn; else a rectangle filled
        std::string Utf8;
        POINT At{};       // a text's reference point: its top left
        RECT Where{};     // a fill's rectangle
        COLORREF Colour;  // a text's ink, a fill's colour
        int Pixels = 0;   // a text's height, its font's internal leading aside, where known
    };
    std::vector<Call> Calls;
};
Drawing Record(HWND Window);

// The facts of the window, one a line, in the words of the measured colours
// ("line 9: 'A[i, j] := i + j;' blue on yellow", "za11: '2' maroon on
// yellow", "screen 0: '  2  3'", "bbNext: enabled"), read from what it paints
// and from its controls.
std::string PaintedFacts(const TForm1& Form);
// The same facts as a session's picture says them.
std::string PictureFacts(const view::Session& Lesson);

// A painted colour's name, as the lesson's measurements name it: yellow,
// orange, blue, violet, green, maroon, black and white, and the desktop's
// tooltip colour, the normal mark; any other as #rrggbb.
std::string ColourName(COLORREF Colour);
// The name of the colour the core's picture asks for, as it is measured.
std::string ColourName(display::TColor Colour);

}  // namespace win32test
