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
    default: return Desktop.Window;
    }
}

double LinearLevel(int Level)
{
    const double Channel = std::clamp(Level, 0, 255) / 255.0;
    return Channel <= 0.03928 ? Channel / 12.92 : std::pow((Channel + 0.055) / 1.055, 2.4);
}

double ContrastRatio(Rgb A, Rgb B)
{
    auto Luminance = [](Rgb C) {
        return 0.2126 * LinearLevel(C.Red) + 0.7152 * LinearLevel(C.Green) + 0.0722 * LinearLevel(C.Blue);
    };
    const double La = Luminance(A);
    const double Lb = Luminance(B);
    return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

Rgb ReadableAgainst(display::TColor Color, Rgb Fixed, const SystemColours& Desktop)
{
    const Rgb Shown = Decode(Color, Desktop);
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

}  // namespace view::looks
