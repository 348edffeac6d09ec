// The looks every frontend paints from the core: a disabled button's image,
// and texts kept readable on any desktop's colours.

#include <gtest/gtest.h>

#include "view/looks.h"

namespace {

using view::looks::Rgb;

// A disabled image is its grey halfway to the face: faded on a light face
// and on a dark one, its magenta-free colours all turned grey.
TEST(Looks, ADisabledGlyphIsItsGreyHalfwayToTheButtonFace)
{
    const Rgb Light{239, 239, 239}, Dark{50, 50, 50};
    EXPECT_EQ(view::looks::DisabledGlyph({255, 255, 255}, Light), (Rgb{247, 247, 247}));
    EXPECT_EQ(view::looks::DisabledGlyph({0, 0, 0}, Light), (Rgb{120, 120, 120}));
    EXPECT_EQ(view::looks::DisabledGlyph({255, 0, 0}, Light), (Rgb{147, 147, 147})) << "red's grey";
    EXPECT_EQ(view::looks::DisabledGlyph({0, 128, 0}, Light), (Rgb{166, 166, 166})) << "green's grey";
    EXPECT_EQ(view::looks::DisabledGlyph({255, 255, 255}, Dark), (Rgb{153, 153, 153}));
}

// On a dark desktop the window's system colours go dark, but the lesson's
// fixed colours do not: where a text would no longer read on its ground,
// the light desktop's colour is kept.
TEST(Looks, ValuesTheScreenAndLabelsStayReadableOnADarkDesktop)
{
    view::looks::SystemColours Darkness;
    Darkness.WindowText = {230, 230, 230};
    Darkness.ButtonFace = {45, 45, 45};
    Darkness.InfoBk = {40, 40, 40};
    Darkness.Window = {45, 45, 45};
    const view::looks::Paint Value = view::looks::ValuePaint(display::clInfoBk, Darkness);
    EXPECT_EQ(Value.Text, (Rgb{128, 0, 0})) << "the lesson's maroon";
    EXPECT_EQ(Value.Back, view::looks::LightDesktop.InfoBk) << "maroon would not read on dark";
    EXPECT_EQ(view::looks::ValuePaint(display::clWrittenMark, Darkness).Back, (Rgb{255, 255, 0}));
    const view::looks::Paint Screen = view::looks::ScreenPaint(Darkness);
    EXPECT_GE(view::looks::ContrastRatio(Screen.Text, Screen.Back), view::looks::MinTextContrast);
    for (view::layout::Look Style : {view::layout::Look::Heading, view::layout::Look::Name,
                                     view::layout::Look::Number, view::layout::Look::Form}) {
        const view::looks::Paint Label = view::looks::LabelPaint(Style, Darkness);
        EXPECT_EQ(Label.Back, Darkness.ButtonFace);
        EXPECT_GE(view::looks::ContrastRatio(Label.Text, Label.Back), view::looks::MinTextContrast)
            << static_cast<int>(Style);
    }
}

}  // namespace
