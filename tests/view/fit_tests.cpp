// The window's arithmetic on a screen, as every frontend takes it from the
// core: the scale that fits a work area, the scale a window opens at, where
// it lies, full screen, and where a control lies on its page.

#include <gtest/gtest.h>

#include <string>

#include "view/fit.h"
#include "view/layout.h"

namespace {

using view::fit::Margins;
using view::fit::Rect;
using view::fit::Size;

constexpr Size Client = view::layout::ClientSize;
// A usual title bar and border.
constexpr Margins Frame{8, 32, 8, 8};

// The screens a classroom has, in device pixels.
struct Screen {
    const char* Name;
    Size WorkArea;
    double Fitting;  // the largest scale at which the window fits it
};
const Screen Screens[] = {
    {"an 800 x 600 projector", {800, 600}, 0.80},
    {"a 640 x 480 projector", {640, 480}, 0.64},
    {"1280 x 1024", {1280, 1024}, 1.30},
    {"a 1920 x 1080 projector", {1920, 1080}, 1.54},
    {"1920 x 1080 below a task bar of 40", {1920, 1040}, 1.48},
    {"a 4K screen", {3840, 2160}, 3.15},
};

TEST(Fit, FindsTheLargestScaleAtWhichTheWindowFits)
{
    for (const Screen& S : Screens) {
        SCOPED_TRACE(S.Name);
        const double Scale = view::fit::FittingScale(Client, Frame, S.WorkArea);
        EXPECT_NEAR(Scale, S.Fitting, 1e-9);
        EXPECT_TRUE(view::fit::FitsAt(Scale, Client, Frame, S.WorkArea));
        EXPECT_FALSE(view::fit::FitsAt(Scale + 0.01, Client, Frame, S.WorkArea)) << "not the largest";
    }
    EXPECT_EQ(view::fit::FittingScale(Client, Frame, {320, 240}), view::fit::MinScale);
    EXPECT_EQ(view::fit::FittingScale(Client, Frame, {7680, 4320}), view::fit::MaxScale);
}

// The desktop's scale stays where the window fits at it; otherwise the
// window fits; by hand, what the user said, unless the window would not fit.
TEST(Fit, OpensAtTheDesktopsScaleTheFittingOneOrTheOneAskedFor)
{
    const struct {
        const char* Name;
        std::optional<double> Asked;
        bool Fit;
        double Now;
        Size WorkArea;
        double Wanted;
    } Cases[] = {
        {"fits as the desktop has it", {}, false, 1.0, {1920, 1080}, 1.0},
        {"fits at the desktop's 1.25", {}, false, 1.25, {1920, 1080}, 1.25},
        {"too small a screen", {}, false, 1.0, {800, 600}, 0.80},
        {"a desktop scale of 2 on 1280 x 1024", {}, false, 2.0, {1280, 1024}, 1.30},
        {"a desktop scale of 5 on an 8K screen: the largest a window takes",
         {},
         false,
         5.0,
         {7680, 4320},
         4.0},
        {"fit, though it fits already", {}, true, 1.0, {1920, 1080}, 1.54},
        {"fit on a small screen", {}, true, 1.0, {800, 600}, 0.80},
        {"by hand, where it fits", 2.5, false, 1.0, {3840, 2160}, 2.5},
        {"by hand, too large: the largest that fits", 2.5, false, 1.0, {800, 600}, 0.80},
        {"by hand, too large at the desktop's 2", 2.5, false, 2.0, {1280, 1024}, 1.30},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_NEAR(view::fit::WantedScale(C.Asked, C.Fit, C.Now, Client, Frame, C.WorkArea), C.Wanted, 1e-9);
    }
}

TEST(Fit, CentresAWindowInItsWorkAreaNeverAboveOrLeftOfIt)
{
    auto Same = [](Rect A, Rect B) {
        return A.Left == B.Left && A.Top == B.Top && A.Width == B.Width && A.Height == B.Height;
    };
    EXPECT_TRUE(Same(view::fit::Centred({988, 712}, {0, 0, 1280, 1024}), {146, 156, 988, 712}));
    EXPECT_TRUE(Same(view::fit::Centred({988, 712}, {0, 40, 1920, 1040}), {466, 204, 988, 712}));
    EXPECT_TRUE(Same(view::fit::Centred({988, 712}, {1920, 0, 1280, 1024}), {2066, 156, 988, 712}));
    EXPECT_TRUE(Same(view::fit::Centred({988, 712}, {0, 48, 800, 552}), {0, 48, 988, 712}))
        << "larger than its work area: from its corner";
}

// Full screen: as large as the screen allows, the same across and down,
// centred, the margins even.
TEST(Fit, FullScreenShowsTheWindowAsLargeAsItFitsCentred)
{
    const struct {
        Size Screen;
        double Scale;
        Rect Where;
    } Cases[] = {
        {{1920, 1080}, 1080.0 / 672, {179, 0, 1562, 1080}},
        {{1280, 1024}, 1280.0 / 972, {0, 69, 1280, 885}},
        {{972, 672}, 1.0, {0, 0, 972, 672}},
        {{800, 600}, 800.0 / 972, {0, 23, 800, 553}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Screen.Width) + " x " + std::to_string(C.Screen.Height));
        const view::fit::Placed Shown = view::fit::FullScreen(Client, C.Screen);
        EXPECT_NEAR(Shown.Scale, C.Scale, 1e-9);
        EXPECT_EQ(Shown.Where.Left, C.Where.Left);
        EXPECT_EQ(Shown.Where.Top, C.Where.Top);
        EXPECT_EQ(Shown.Where.Width, C.Where.Width);
        EXPECT_EQ(Shown.Where.Height, C.Where.Height);
    }
}

// Where a control lies on its page: its panel's place and its panel's
// panel's added, as the window is drawn.
TEST(Layout, PlacesEachControlOnItsPage)
{
    const view::layout::ValueRow& A23 = view::layout::ValuePanelOf(view::CellPlace{2, 3});
    const Rect Cell = view::layout::OnPage(A23);
    EXPECT_EQ(Cell.Left, 441 + 140);
    EXPECT_EQ(Cell.Top, 27 + 132);
    EXPECT_EQ(Cell.Width, 60);
    EXPECT_EQ(Cell.Height, 57);
    const Rect Screen = view::layout::OnPage(view::layout::Screen().Parent, view::layout::Screen().Where);
    EXPECT_EQ(Screen.Left, 441 + 1);
    EXPECT_EQ(Screen.Top, 27 + 321 + 25);
    const Rect OnAPage = view::layout::OnPage("Демонстрация", {5, 6, 7, 8});
    EXPECT_EQ(OnAPage.Left, 5) << "a page's own rectangle is where it is";
}

}  // namespace
