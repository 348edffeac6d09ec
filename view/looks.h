#pragma once

// The lesson's colours, decided once for every frontend: what each meaning
// of the picture is painted in (the current line, a written or read value, a
// condition that held), and how the desktop's own colours (the system colours
// of a TColor) become red, green and blue. A frontend reads its platform's
// colours into SystemColours, where it has any, and paints what this says.

#include <cstdint>

#include "lesson/display.h"
#include "view/layout.h"
#include "view/picture.h"

namespace view::looks {

struct Rgb {
    int Red = 0;
    int Green = 0;
    int Blue = 0;
    bool operator==(const Rgb&) const = default;
};

// The desktop's colours that the window uses: a frontend fills them from its
// platform; by default they are a plain light desktop's (Qt's own light
// palette, which the lesson was drawn against).
struct SystemColours {
    Rgb WindowText{0x00, 0x00, 0x00};
    Rgb ButtonFace{0xef, 0xef, 0xef};
    Rgb InfoBk{0xff, 0xff, 0xdc};  // the tooltip colour: the normal mark
    Rgb Window{0xef, 0xef, 0xef};  // the window's background: any other system colour
    bool operator==(const SystemColours&) const = default;
};
inline constexpr SystemColours LightDesktop{};

// A TColor in red, green and blue: an explicit one as it is, a system colour
// as the desktop has it.
Rgb Decode(display::TColor Color, const SystemColours& Desktop = LightDesktop);

// The contrast of two colours as WCAG defines it, from 1 to 21; text needs at
// least MinTextContrast against what it is drawn on.
double LinearLevel(int Level);  // the linear light of an 8-bit sRGB level, from 0 to 1
double ContrastRatio(Rgb A, Rgb B);
inline constexpr double MinTextContrast = 4.5;

// Color as drawn next to Fixed, a colour the lesson fixes: a text on a fixed
// background, or a background behind a text of fixed colour. Where Color is
// the desktop's (a system colour) and would leave the text unreadable there,
// as a dark desktop's would, the light desktop's is taken instead.
Rgb ReadableAgainst(display::TColor Color, Rgb Fixed, const SystemColours& Desktop);

// The colours of the picture's meanings.
display::TColor
LineBackground(const LineLook& Line);  // yellow for the current line, else the listing's white
inline constexpr display::TColor ListingBackground = display::clWhite;
inline constexpr display::TColor GutterNumber = display::clGutterGrey;
inline constexpr display::TColor WrittenMark = display::clWrittenMark;
inline constexpr display::TColor ReadMark = display::clReadMark;
// A line's font colour, by what it means.
display::TColor LineFont(LineMeaning Meaning);

// The keyboard focus, drawn round a control so that a class sees which
// button Space presses: a ring of FocusRingWidth pixels, dark blue against
// the light button face.
inline constexpr display::TColor FocusRing = 0x00D0570B;  // RGB 11, 87, 208
inline constexpr int FocusRingWidth = 2;
// How far inside the control's edge the ring lies: within its frame.
inline constexpr int FocusRingInset = 2;

// Whether the ring shows: from a key, until the mouse is pressed. A class
// following the keyboard sees where Space goes; a mouse user sees no ring.
class FocusRingShown {
public:
    void Key() { On = true; }
    void Pointer() { On = false; }
    bool Shown() const { return On; }

private:
    bool On = false;
};
// The ring on a button of face Face and text Text: the lesson's blue where it
// stands out from the face as text would, else the button's text colour,
// which always does (on a dark desktop's buttons, say).
Rgb FocusRingOn(Rgb Face, Rgb Text);

// A button's image while the button is disabled, pixel by pixel: its grey
// (the light it gives, as Rec. 709 weighs the colours) halfway to the
// button's face, so that it reads as faded on any face.
Rgb DisabledGlyph(Rgb Pixel, Rgb Face);

// What a control paints, its colours readable against each other on any
// desktop: the lesson's own where the desktop's would not be.
struct Paint {
    Rgb Back;
    Rgb Text;
};
// A box or cell of fill Fill, its value in the lesson's maroon.
Paint ValuePaint(display::TColor Fill, const SystemColours& Desktop);
// The screen: its text on the lesson's cream.
Paint ScreenPaint(const SystemColours& Desktop);
// A label of Style on the window's button face.
Paint LabelPaint(layout::Look Style, const SystemColours& Desktop);

}  // namespace view::looks
