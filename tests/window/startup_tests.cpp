// Starting the window: the scale chosen for a screen, what becomes of a broken
// desktop scale, the language taken from the desktop, the word given where no
// window can be shown, and the view that shows the window smaller than
// designed, input and all.

#include <gtest/gtest.h>

#include <QGraphicsProxyWidget>
#include <QImage>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/Unit1.h"
#include "desktop/adapters/scaledwindow.h"
#include "desktop/startup.h"
#include "tests/support/formcontrols.h"
#include "tests/support/formtext.h"
#include "view/options.h"

namespace {

const QSize Client = TForm1::DesignedClientSize();
const QMargins Frame = startup::FrameAllowance;

// The screens a classroom has, in device pixels.
struct Screen {
    const char* Name;
    QRect WorkArea;
    double Fitting;  // the largest scale at which the window fits it
};
const Screen Screens[] = {
    {"an 800 x 600 projector", {0, 0, 800, 600}, 0.80},
    {"a 640 x 480 projector", {0, 0, 640, 480}, 0.64},
    {"1280 x 1024", {0, 0, 1280, 1024}, 1.30},
    {"a 1920 x 1080 projector", {0, 0, 1920, 1080}, 1.54},
    {"1920 x 1080 below a task bar of 40", {0, 40, 1920, 1040}, 1.48},
    {"a second monitor to the right", {1920, 0, 1280, 1024}, 1.30},
    {"a 4K screen", {0, 0, 3840, 2160}, 3.15},
};

// The command line "array-lesson Args...", read.
options::Parsed ParseArguments(const std::vector<const char*>& Args)
{
    std::vector<const char*> Argv{"array-lesson"};
    Argv.insert(Argv.end(), Args.begin(), Args.end());
    return options::Parse(static_cast<int>(Argv.size()), Argv.data());
}

}  // namespace

TEST(StartUp, FindsTheLargestScaleAtWhichTheWindowFits)
{
    for (const Screen& S : Screens) {
        SCOPED_TRACE(S.Name);
        const double Scale = startup::FittingScale(Client, Frame, S.WorkArea);
        EXPECT_NEAR(Scale, S.Fitting, 1e-9);
        EXPECT_TRUE(startup::FitsAt(Scale, Client, Frame, S.WorkArea));
        EXPECT_FALSE(startup::FitsAt(Scale + 0.01, Client, Frame, S.WorkArea)) << "not the largest";
    }
}

TEST(StartUp, KeepsWithinTheScalesTheOptionAccepts)
{
    EXPECT_EQ(startup::FittingScale(Client, Frame, {0, 0, 320, 240}), options::MinScale);
    EXPECT_EQ(startup::FittingScale(Client, Frame, {0, 0, 7680, 4320}), options::MaxScale);
}

// The desktop's scale stays where the window fits at it; otherwise the window
// fits; by hand, what the user said, unless the window would not fit.
TEST(StartUp, ChoosesTheDesktopsScaleTheFittingOneOrTheOneAskedFor)
{
    options::Options Plain;
    options::Options Fit;
    Fit.FitScale = true;
    options::Options ByHand;
    ByHand.Scale = 2.5;
    const QRect Small(0, 0, 800, 600);
    const QRect Large(0, 0, 1920, 1080);
    const QRect Desktop(0, 0, 1280, 1024);
    struct Case {
        const char* Name;
        const options::Options& Asked;
        double Now;
        QRect WorkArea;
        double Wanted;
    };
    const Case Cases[] = {
        {"fits as the desktop has it", Plain, 1.0, Large, 1.0},
        {"fits at the desktop's 1.25", Plain, 1.25, Large, 1.25},
        {"too small a screen", Plain, 1.0, Small, 0.80},
        {"a desktop scale of 2 on 1280 x 1024", Plain, 2.0, Desktop, 1.30},
        {"fit, though it fits already", Fit, 1.0, Large, 1.54},
        {"fit on a small screen", Fit, 1.0, Small, 0.80},
        {"by hand, where it fits", ByHand, 1.0, {0, 0, 3840, 2160}, 2.5},
        {"by hand, too large: the largest that fits", ByHand, 1.0, Small, 0.80},
        {"by hand, too large at the desktop's 2", ByHand, 2.0, Desktop, 1.30},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_NEAR(startup::WantedScale(C.Asked, C.Now, Client, C.WorkArea), C.Wanted, 1e-9);
    }
}

// Where the window may lie whole: the work area where Qt knows one; on a
// compositor that places the windows and tells Qt nothing (Qt 6.4 on weston
// reports the whole 1280 x 720 output), the output less a usual panel, so the
// window fits 1280 x 720 at a scale below one rather than running off it.
TEST(StartUp, FitsTheWindowClearOfAPanelTheCompositorDoesNotTellOf)
{
    const QRect Output(0, 0, 1280, 720);
    struct Case {
        const char* Name;
        QRect Available;
        bool CompositorPlaces;
        QRect Usable;
    };
    const Case Cases[] = {
        {"X11 with a 48-px panel", {0, 48, 1280, 672}, false, {0, 48, 1280, 672}},
        {"X11 without a panel", Output, false, Output},
        {"Wayland, the whole output", Output, true, {0, startup::PanelAllowance, 1280, 672}},
        {"Wayland, a work area Qt knows", {0, 32, 1280, 688}, true, {0, 32, 1280, 688}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const QRect Usable = startup::UsableArea(Output, C.Available, C.CompositorPlaces);
        EXPECT_EQ(Usable, C.Usable);
    }
    const double OnWayland = startup::WantedScale({}, 1.0, Client, startup::UsableArea(Output, Output, true));
    EXPECT_NEAR(OnWayland, 0.94, 1e-9);
    EXPECT_LE(std::ceil(Client.height() * OnWayland) + Frame.top() + Frame.bottom(), 720 - 32)
        << "runs off weston's 1280 x 720 below its 32-px panel";
}

// QT_SCALE_FACTOR as Qt would read it: a broken one is left out with a word,
// one below the smallest scale is refused as --scale refuses it.
TEST(StartUp, LeavesOutABrokenDesktopScaleAndRefusesATinyOne)
{
    using Check = startup::ScaleFactorCheck;
    const struct {
        const char* Text;  // nullptr: not set
        Check::Verdict What;
        const char* Line;
    } Cases[] = {
        {nullptr, Check::Take, ""},
        {"1", Check::Take, ""},
        {"2", Check::Take, ""},
        {"1.25", Check::Take, ""},
        {"0.5", Check::Take, ""},
        {" 1.5 ", Check::Take, ""},
        {"8", Check::Take, ""},  // too large: the window is fitted to its screen
        {"", Check::Ignore, ""},
        {"0", Check::Ignore, "QT_SCALE_FACTOR '0' is not a scale above zero: ignored"},
        {"-1", Check::Ignore, "QT_SCALE_FACTOR '-1' is not a scale above zero: ignored"},
        {"nan", Check::Ignore, "QT_SCALE_FACTOR 'nan' is not a scale above zero: ignored"},
        {"inf", Check::Ignore, "QT_SCALE_FACTOR 'inf' is not a scale above zero: ignored"},
        {"-inf", Check::Ignore, "QT_SCALE_FACTOR '-inf' is not a scale above zero: ignored"},
        {"1e999", Check::Ignore, "QT_SCALE_FACTOR '1e999' is not a scale above zero: ignored"},
        {"two", Check::Ignore, "QT_SCALE_FACTOR 'two' is not a scale above zero: ignored"},
        {"1,5", Check::Ignore, "QT_SCALE_FACTOR '1,5' is not a scale above zero: ignored"},
        {"0.4", Check::Refuse, "bad scale '0.4' in QT_SCALE_FACTOR: use a factor from 0.5 to 4, or unset it"},
        {"1e-300", Check::Refuse,
         "bad scale '1e-300' in QT_SCALE_FACTOR: use a factor from 0.5 to 4, or unset it"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Text ? C.Text : "(not set)");
        const Check Got = startup::CheckScaleFactor(C.Text);
        EXPECT_EQ(Got.What, C.What);
        EXPECT_EQ(Got.Line, C.Line);
    }
}

// Qt only enlarges, the view only shrinks.
TEST(StartUp, SplitsAScaleBetweenQtAndTheView)
{
    const struct {
        double Scale, Qt, View;
    } Cases[] = {{0.5, 1, 0.5}, {0.8, 1, 0.8}, {1, 1, 1}, {1.54, 1.54, 1}, {4, 4, 1}};
    for (const auto& C : Cases) {
        const startup::ScaleSplit S = startup::Split(C.Scale);
        EXPECT_EQ(S.Qt, C.Qt) << C.Scale;
        EXPECT_EQ(S.View, C.View) << C.Scale;
        EXPECT_DOUBLE_EQ(S.Qt * S.View, C.Scale);
    }
}

// Where no window can be shown, the program says so before Qt aborts; where one
// can, on any platform, it lets Qt start.
TEST(StartUp, KnowsWhenThereIsNoDisplay)
{
    struct Case {
        const char* Platform;
        const char* Display;
        const char* Wayland;
        bool Missing;
        std::vector<const char*> Args = {};  // Qt's own options on the command line
    };
    const Case Cases[] = {
        {"", "", "", true},
        {"xcb", "", "", true},
        {"wayland", "", "", true},
        {"", ":0", "", false},
        {"", "", "wayland-0", false},
        {"offscreen", "", "", false},
        {"vnc", "", "", false},
        {"", "", "", false, {"-platform", "offscreen"}},
        {"offscreen", "", "", true, {"-platform", "xcb"}},
        {"", "", "", false, {"-display", ":5"}},
        {"", "", "", true, {"-display"}},
    };
    const QByteArray Was[] = {qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY")};
    const bool WasSet[] = {qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), qEnvironmentVariableIsSet("DISPLAY"),
                           qEnvironmentVariableIsSet("WAYLAND_DISPLAY")};
    const char* Names[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    for (const Case& C : Cases) {
        std::string Trace = std::string(C.Platform) + "/" + C.Display + "/" + C.Wayland;
        for (const char* Arg : C.Args)
            Trace += std::string(" ") + Arg;
        SCOPED_TRACE(Trace);
        qputenv("QT_QPA_PLATFORM", C.Platform);
        qputenv("DISPLAY", C.Display);
        qputenv("WAYLAND_DISPLAY", C.Wayland);
        const options::Parsed Parsed = ParseArguments(C.Args);
        ASSERT_TRUE(Parsed.Value.has_value()) << Parsed.Error;
        const std::string Said = startup::MissingDisplay(*Parsed.Value);
#if defined(Q_OS_LINUX)
        EXPECT_EQ(!Said.empty(), C.Missing) << Said;
        if (C.Missing) {
            EXPECT_EQ(Said, "no display: set DISPLAY or WAYLAND_DISPLAY, or run under a desktop");
        }
#endif
    }
    for (int n = 0; n < 3; ++n) {
        if (WasSet[n])
            qputenv(Names[n], Was[n]);
        else
            qunsetenv(Names[n]);
    }
}

// What Qt said as it gave up, told in one line that names the cause.
TEST(StartUp, SaysWhyNoWindowCouldStart)
{
    const struct {
        const char* Name;
        QStringList QtSaid;
        const char* Line;
    } Cases[] = {
        {"no X server at DISPLAY",
         {"could not connect to display :97",
          "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.",
          "This application failed to start because no Qt platform plugin could be initialized."},
         "cannot open the display :97: no X server answers there; set DISPLAY or run under a desktop"},
        {"a platform Qt does not have",
         {"Could not find the Qt platform plugin \"wayland\" in \"\"",
          "This application failed to start because no Qt platform plugin could be initialized."},
         "Qt's window platform 'wayland' is not installed: install it, or choose another with "
         "QT_QPA_PLATFORM"},
        {"a platform that fails for another reason",
         {"Could not load the Qt platform plugin \"eglfs\" in \"\" even though it was found."},
         "Qt's window platform 'eglfs' could not start: check that its display is running, or run under a "
         "desktop"},
        {"nothing Qt said is known",
         {"something else"},
         "no window platform could start: run under a desktop"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(startup::WhyNoWindow(C.QtSaid), C.Line) << C.Name;
}

namespace {

// The window shown at 0.8, as on an 800 x 600 projector.
class SmallerWindow : public testing::Test {
protected:
    static constexpr double Scale = 0.8;

    void SetUp() override
    {
        Form = std::make_unique<TForm1>(nullptr, support::TestClock());
        W = std::make_unique<FormControls>(*Form);
        View.emplace(Form.get(), Scale);
        View->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*View));
        View->activateWindow();
        QApplication::setActiveWindow(&*View);
    }

    void TearDown() override { View.reset(); }

    // Where a point of a control shows in the view: its centre unless told.
    static QPoint Shown(QWidget* Control, std::optional<QPoint> At = std::nullopt)
    {
        const QPoint Point = Control->mapTo(Control->window(), At.value_or(Control->rect().center()));
        return {static_cast<int>(std::lround(Point.x() * Scale)),
                static_cast<int>(std::lround(Point.y() * Scale))};
    }

    void ClickShown(QWidget* Control, std::optional<QPoint> At = std::nullopt)
    {
        QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, Shown(Control, At));
    }

    std::unique_ptr<TForm1> Form;
    std::unique_ptr<FormControls> W;
    std::optional<ScaledWindow> View;
};

// The mean of each 16 x 16 block: fine enough to see a control out of place,
// coarse enough that text drawn small and text shrunk after drawing agree.
QImage Blocks(const QImage& Image, QSize Size)
{
    return Image.convertToFormat(QImage::Format_RGB32)
        .scaled(Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

TEST_F(SmallerWindow, IsTheDesignedWindowEvenlySmaller)
{
    EXPECT_EQ(View->size(), QSize(778, 538));
    EXPECT_EQ(View->minimumSize(), View->maximumSize()) << "not a fixed size";
    EXPECT_EQ(View->windowTitle(), Form->windowTitle());
    // The form keeps its own size and is laid out as designed.
    EXPECT_EQ(Form->size(), Client);
    EXPECT_EQ(Form->pos(), QPoint(0, 0)) << "placed on the desktop inside the view";

    // Drawn through the view, the window looks as the designed one shrunk: no
    // control cut off or out of place, no unpainted area.
    const QSize Coarse(Client.width() / 16, Client.height() / 16);
    const QImage Designed = Blocks(Form->grab().toImage(), Coarse);
    const QImage Smaller = Blocks(View->grab().toImage(), Coarse);
    int Worst = 0;
    QPoint Where;
    for (int y = 0; y < Coarse.height(); ++y)
        for (int x = 0; x < Coarse.width(); ++x) {
            const QRgb A = Designed.pixel(x, y);
            const QRgb B = Smaller.pixel(x, y);
            const int Levels = std::max({std::abs(qRed(A) - qRed(B)), std::abs(qGreen(A) - qGreen(B)),
                                         std::abs(qBlue(A) - qBlue(B))});
            if (Levels > Worst) {
                Worst = Levels;
                Where = QPoint(x * 16, y * 16);
            }
        }
    EXPECT_LE(Worst, 40) << "the view differs most near " << Where.x() << "," << Where.y();
}

TEST_F(SmallerWindow, TakesClicksAndKeysWhereTheyShow)
{
    ClickShown(W->bbStart);
    EXPECT_EQ(Form->Core().Engine().StepsTaken(), 1);
    EXPECT_TRUE(W->bbNext->isEnabled());
    ClickShown(W->bbNext);
    EXPECT_EQ(Form->Core().Engine().StepsTaken(), 2);

    // The lesson's keys reach it through the view.
    QTest::keyClick(View->viewport(), Qt::Key_PageDown);
    EXPECT_EQ(Form->Core().Engine().StepsTaken(), 3);
    QTest::keyClick(View->viewport(), Qt::Key_PageUp);
    EXPECT_EQ(Form->Core().Engine().StepsTaken(), 2);

    // The copy page's tab, too.
    QTabBar* Tabs = W->PageControl1->tabBar();
    ClickShown(Tabs, Tabs->tabRect(1).center());
    EXPECT_EQ(W->PageControl1->currentIndex(), 1);
}

TEST_F(SmallerWindow, ClosesWithTheFormAndGivesItBack)
{
    ClickShown(W->bbAuto);
    ASSERT_TRUE(W->Timer1->Armed());
    View->close();
    EXPECT_FALSE(View->isVisible());
    EXPECT_FALSE(W->Timer1->Armed()) << "the lesson runs on behind a closed window";

    QPointer<TForm1> Kept(Form.get());
    View.reset();
    ASSERT_FALSE(Kept.isNull()) << "deleted with the view";
    EXPECT_EQ(Form->graphicsProxyWidget(), nullptr);
}

// The window opened at a step shows what stepping there by hand shows.
TEST(CommandLine, AWindowOpenedAtAStepShowsItByHand)
{
    for (int Step : {1, 40, lesson::LastStepByHand, lesson::RunLength}) {
        TForm1 Opened(nullptr, support::TestClock());
        Opened.GoToStep(Step);
        TForm1 Stepped(nullptr, support::TestClock());
        const FormControls W(Stepped);
        W.bbStart->click();
        for (int n = 1; n < Step; ++n)
            W.bbNext->click();
        EXPECT_EQ(support::FormText(Opened), support::FormText(Stepped)) << "step " << Step;
        EXPECT_EQ(Opened.Core().Steps(), Step < lesson::RunLength ? Step : 0);
    }
}

// Every message of start-up shows what a user gave so that it can do nothing
// to the terminal, as the command line's do.
TEST(StartUp, MessagesShowWhatTheUserGaveWithoutHarm)
{
    const std::string Raw = "\x1b[31m\xff";
    const std::string Shown = "'\\x1b[31m\\xff'";
    EXPECT_EQ(startup::CheckScaleFactor(Raw.c_str()).Line,
              "QT_SCALE_FACTOR " + Shown + " is not a scale above zero: ignored");
    EXPECT_EQ(
        startup::WhyNoWindow({"could not connect to display :9\x1b[2J"}),
        "cannot open the display :9\\x1b[2J: no X server answers there; set DISPLAY or run under a desktop");
    EXPECT_EQ(
        startup::WhyNoWindow({"Could not find the Qt platform plugin \"x\x07\" in \"\""}),
        "Qt's window platform 'x\\x07' is not installed: install it, or choose another with QT_QPA_PLATFORM");
}
