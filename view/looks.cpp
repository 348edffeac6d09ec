/*
 * Turns the lesson's colour codes into RGB for a given desktop, and replaces desktop colours that
 * would make text hard to read. The paint functions take a style from the layout tables, decode
 * one colour of the pair as fixed, and let ReadableAgainst settle the other. Nothing is stored, so
 * a changed desktop scheme only needs the calls made again.
 */
#include "view/looks.h"

#include <algorithm>
#include <cmath>

namespace view::looks {

Rgb Decode(display::TColor Color, const SystemColours& Desktop)
{
    if (!display::IsSystemColor(Color))
        return {display::RedOf(Color), display::GreenOf(Color), display::BlueOf(Color)};
    switch (Color) {
    case display::clWindowText: return Desktop.WindowText;
    case display::clBtnFace: return Desktop.ButtonFace;
    case display::clInfoBk: return Desktop.InfoBk;
    // System colours without a case of their own take the window background.
    default: return Desktop.Window;
    }
}

double LinearLevel(int Level)
{
    const double Channel = std::clamp(Level, 0, 255) / 255.0;
    // Levels up to 10 (10 / 255 = 0.0392) take the linear branch, higher ones the power curve.
    return Channel <= 0.03928 ? Channel / 12.92 : std::pow((Channel + 0.055) / 1.055, 2.4);
}

double ContrastRatio(Rgb A, Rgb B)
{
    auto Luminance = [](Rgb C) {
        return 0.2126 * LinearLevel(C.Red) + 0.7152 * LinearLevel(C.Green) + 0.0722 * LinearLevel(C.Blue);
    };
    const double La = Luminance(A);
    const double Lb = Luminance(B);
    // The lighter colour goes on top, so the order of arguments does not matter: equal colours
    // give 1, black and white 1.05 / 0.05 = 21.
    return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

Rgb ReadableAgainst(display::TColor Color, Rgb Fixed, const SystemColours& Desktop)
{
    const Rgb Shown = Decode(Color, Desktop);
    // A colour that is not the desktop's is kept whatever its contrast.
    if (!display::IsSystemColor(Color) || ContrastRatio(Shown, Fixed) >= MinTextContrast)
        return Shown;
    return Decode(Color, LightDesktop);
}

Rgb FocusRingOn(Rgb Face, Rgb Text)
{
    const Rgb Ring = Decode(FocusRing);
    return ContrastRatio(Ring, Face) >= MinTextContrast ? Ring : Text;
}

display::TColor LineBackground(const LineLook& Line)
{
    return Line.Current ? display::clYellow : ListingBackground;
}

display::TColor LineFont(LineMeaning Meaning)
{
    switch (Meaning) {
    case LineMeaning::None: return display::clBlack;
    case LineMeaning::Chosen:
    case LineMeaning::Loop: return display::clBlue;
    case LineMeaning::InnerLoop: return display::clViolet;
    case LineMeaning::ConditionTrue:
    case LineMeaning::Guarded: return display::clGreen;
    case LineMeaning::ConditionFalse: return display::clMaroon;
    }
    return display::clBlack;
}

Rgb DisabledGlyph(Rgb Pixel, Rgb Face)
{
    // The weights add up to 10000, and 5000 rounds to the nearest level. The result is then
    // averaged with the face: a black pixel on a face of 192 becomes 96, a white one 224.
    const int Grey = (2126 * Pixel.Red + 7152 * Pixel.Green + 722 * Pixel.Blue + 5000) / 10000;
    return {(Grey + Face.Red + 1) / 2, (Grey + Face.Green + 1) / 2, (Grey + Face.Blue + 1) / 2};
}

// Here the caption is fixed and the fill gives way; ScreenPaint and LabelPaint hold the background
// and adjust the text.
Paint ValuePaint(display::TColor Fill, const SystemColours& Desktop)
{
    const Rgb Caption = Decode(layout::LookOf(layout::Look::Value).Color, Desktop);
    return {ReadableAgainst(Fill, Caption, Desktop), Caption};
}

Paint ScreenPaint(const SystemColours& Desktop)
{
    const Rgb Cream = Decode(layout::Screen().Background, Desktop);
    return {Cream, ReadableAgainst(layout::LookOf(layout::Look::Screen).Color, Cream, Desktop)};
}

Paint LabelPaint(layout::Look Style, const SystemColours& Desktop)
{
    const Rgb Face = Decode(display::clBtnFace, Desktop);
    return {Face, ReadableAgainst(layout::LookOf(Style).Color, Face, Desktop)};
}

}  // namespace view::looks
