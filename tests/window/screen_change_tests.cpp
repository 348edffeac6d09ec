// A screen that changes its size or work area while the lesson runs: the
// window is fitted and placed again as at start, unless the user has moved it
// and it still lies whole on the new work area; full screen stays full screen
// and the window is fitted when it is left. The run goes on through all of it,
// and closing the window still ends the program.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QScreen>
#include <QTest>

#include <cmath>
#include <memory>
#include <optional>

#include "desktop/Unit1.h"
#include "desktop/adapters/scaledwindow.h"
#include "desktop/fittedwindow.h"
#include "desktop/startup.h"
#include "tests/support/closing.h"
#include "tests/support/formcontrols.h"
#include "view/options.h"

namespace {

const QSize Client = TForm1::DesignedClientSize();

// The window's frame, in device pixels, as a usual window manager frames it.
QRect FrameAt(QPoint TopLeft, double Scale)
{
    return QRect(TopLeft, QSize(static_cast<int>(std::ceil(Client.width() * Scale)),
                                static_cast<int>(std::ceil(Client.height() * Scale)))
                              .grownBy(startup::FrameAllowance));
}

}  // namespace

TEST(ScreenChange, FitsAgainUnlessTheUserMovedTheWindowAndItStillFits)
{
    options::Options Plain;
    options::Options ByHand;
    ByHand.Scale = 1.5;
    options::Options Fit;
    Fit.FitScale = true;
    const QRect Laptop(0, 0, 1366, 768);
    const QRect Netbook(0, 0, 1024, 600);
    const QRect Projector(0, 0, 1920, 1080);
    struct Case {
        const char* Name;
        const options::Options& Asked;
        double DesktopScale;
        QRect WorkArea;  // the new one
        QRect Frame;     // the window's, now
        bool Moved;
        bool Leave;
        double Scale;  // where not left
    };
    const Case Cases[] = {
        {"1366 x 768 to 1024 x 600", Plain, 1, Netbook, FrameAt({189, 28}, 1), false, false, 0.83},
        {"and back: as designed again", Plain, 1, Laptop, FrameAt({104, 0}, 0.83), false, false, 1},
        {"a panel of 48 px added", Plain, 1, {0, 0, 1366, 720}, FrameAt({189, 28}, 1), false, false, 1},
        {"moved, and it still fits", Plain, 1, Laptop, FrameAt({10, 10}, 0.83), true, true, 0},
        {"moved, but off the smaller screen", Plain, 1, Netbook, FrameAt({300, 20}, 1), true, false, 0.83},
        {"moved, under the panel now", Plain, 1, {0, 48, 1366, 720}, FrameAt({10, 10}, 0.83), true, false, 1},
        {"--scale 1.5, to a smaller screen", ByHand, 1, Laptop, FrameAt({0, 0}, 1.5), false, false, 1.08},
        {"--scale 1.5, back to where it fits", ByHand, 1, Projector, FrameAt({0, 0}, 1.08), false, false,
         1.5},
        {"--scale fit, to a projector", Fit, 1, Projector, FrameAt({0, 0}, 0.83), false, false, 1.54},
        {"a desktop scale of 2, to a smaller 4K",
         Plain,
         2,
         {0, 0, 2560, 1440},
         FrameAt({0, 0}, 2),
         false,
         false,
         2},
        {"a desktop scale of 2, to 1920 x 1080", Plain, 2, Projector, FrameAt({0, 0}, 2), false, false, 1.54},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const startup::Refit Then =
            startup::AfterScreenChange(C.Asked, C.DesktopScale, Client, C.WorkArea, C.Frame, C.Moved);
        EXPECT_EQ(Then.Leave, C.Leave);
        if (!C.Leave) {
            EXPECT_NEAR(Then.Scale, C.Scale, 1e-9);
        }
    }
}

namespace {

// The lesson shown as the program shows it, at a scale of one on the
// offscreen screen, with a run by hand under way.
class FollowingTheScreen : public testing::Test {
protected:
    void SetUp() override
    {
        Shown.emplace(Form, options::Options{}, 1.0, 1.0);
        Activate();
        QTest::mouseClick(W.bbStart, Qt::LeftButton);
        QTest::mouseClick(W.bbNext, Qt::LeftButton);
        ASSERT_EQ(Form.Core().Engine().StepsTaken(), 2);
    }

    void TearDown() override { Shown.reset(); }

    void Activate()
    {
        QApplication::setActiveWindow(Shown->Shown());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Shown->Shown()));
    }

    void Key(Qt::Key Which)
    {
        QTest::keyClick(support::ShownWindow(Form), Which);
        // A full-screen view that was left goes once its key is over.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The lesson is shown whole at Scale, and its run is where it was.
    void ExpectShownAt(double Scale)
    {
        EXPECT_NEAR(Shown->Scale(), Scale, 1e-9);
        QWidget* Window = Shown->Shown();
        EXPECT_TRUE(Window->isVisible());
        EXPECT_EQ(Window->size(), QSize(static_cast<int>(std::ceil(Client.width() * Scale)),
                                        static_cast<int>(std::ceil(Client.height() * Scale))));
        EXPECT_EQ(Form.size(), Client) << "the form is laid out as designed at any scale";
        EXPECT_EQ(Window == &Form, Form.graphicsProxyWidget() == nullptr);
        EXPECT_EQ(support::ShownWindow(Form), Window);
        EXPECT_EQ(Form.Core().Engine().StepsTaken(), Steps) << "the run is not where it was";
    }

    TForm1 Form{nullptr, support::TestClock()};
    FormControls W{Form};
    std::optional<FittedWindow> Shown;
    int Steps = 2;
};

}  // namespace

TEST_F(FollowingTheScreen, FitsTheWindowToASmallerScreenAndBackAndClosingStillEnds)
{
    Shown->Fit({0, 0, 1024, 600});
    ExpectShownAt(0.83);
    // Through the view, the lesson still takes clicks where they show.
    Activate();
    QTest::mouseClick(static_cast<ScaledWindow*>(Shown->Shown())->viewport(), Qt::LeftButton, {},
                      W.bbNext->mapTo(&Form, W.bbNext->rect().center()) * 0.83);
    EXPECT_EQ(Form.Core().Engine().StepsTaken(), ++Steps);

    Shown->Fit({0, 0, 800, 600});
    ExpectShownAt(0.80);
    Shown->Fit({0, 0, 1366, 768});
    ExpectShownAt(1);
    EXPECT_TRUE(Form.testAttribute(Qt::WA_QuitOnClose)) << "the form's closing would not end the program";
    Activate();
    EXPECT_TRUE(support::ClosingEndsTheProgram(Form));
}

TEST_F(FollowingTheScreen, LeavesAWindowTheUserMovedWhereItStillFits)
{
    Shown->Fit({0, 0, 1024, 600});
    ExpectShownAt(0.83);
    QWidget* Window = Shown->Shown();
    Window->move(10, 10);
    // A larger screen: it stays where the user put it, as large as it was.
    Shown->Fit({0, 0, 1366, 768});
    ExpectShownAt(0.83);
    EXPECT_EQ(Window->pos(), QPoint(10, 10));
    // A screen it no longer fits on where it stands: fitted and placed again.
    Shown->Fit({0, 0, 800, 600});
    ExpectShownAt(0.80);
    EXPECT_NE(Shown->Shown()->pos(), QPoint(10, 10));
}

TEST_F(FollowingTheScreen, FullScreenStaysAndTheWindowFitsWhenItIsLeft)
{
    Key(Qt::Key_F11);
    ASSERT_TRUE(Form.IsFullScreen());
    Shown->Fit({0, 0, 1024, 600});
    EXPECT_TRUE(Form.IsFullScreen());
    Key(Qt::Key_Escape);
    ASSERT_FALSE(Form.IsFullScreen());
    ExpectShownAt(0.83);
    // And back to full screen from the view, and out again.
    Key(Qt::Key_F11);
    EXPECT_TRUE(Form.IsFullScreen());
    Key(Qt::Key_F11);
    ExpectShownAt(0.83);
}

// What Qt says when the screen changes reaches the window: the offscreen
// screen is 800 pixels wide, on which the window fits at 0.80.
TEST_F(FollowingTheScreen, FollowsTheScreensOwnWordOfAChange)
{
    QScreen* Screen = Shown->Shown()->screen();
    ASSERT_EQ(startup::UsableDevicePixels(Screen).width(), 800) << "the test needs a screen it does not fit";
    emit Screen->availableGeometryChanged(Screen->availableGeometry());
    emit Screen->geometryChanged(Screen->geometry());
    QCoreApplication::sendPostedEvents();
    ExpectShownAt(0.80);
}
