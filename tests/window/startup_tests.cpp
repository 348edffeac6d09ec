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
#include "desktop/options.h"
#include "desktop/startup.h"
#include "tests/support/formcontrols.h"
#include "tests/support/formtext.h"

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

// The desktop's languages, most wanted first, as QLocale::system() gives them.
TEST(StartUp, TakesTheFirstOfTheDesktopsLanguagesTheLessonComesIn)
{
    const struct {
        std::vector<std::string> Preferred;
        const char* Language;
    } Cases[] = {
        {{"en-US", "en-Latn-US", "en"}, "en"},  // LANG=en_US.UTF-8
        {{"en-GB", "en-Latn-GB"}, "en"},
        {{"en"}, "en"},
        {{"ru-RU", "ru-Cyrl-RU", "ru"}, "ru"},
        {{"de", "de-Latn-DE", "de-DE", "en", "en-Latn-US", "en-US"}, "en"},  // LANGUAGE=de:en
        {{"uk-UA", "ru"}, "ru"},
        {{"de-DE"}, "ru"},
        {{"C"}, "ru"},  // LANG=C, or nothing set
        {{}, "ru"},
        {{"eng"}, "ru"},
        {{"en_US"}, "en"},
    };
    for (const auto& C : Cases) {
        std::string Trace;
        for (const std::string& Name : C.Preferred)
            Trace += Name + ' ';
        SCOPED_TRACE(Trace);
        EXPECT_EQ(options::LanguageFor(C.Preferred), C.Language);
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

// The command line, read before Qt starts.
TEST(CommandLine, ReadsTheLessonsOptionsAndLeavesQtItsOwn)
{
    struct Case {
        const char* Name;
        std::vector<const char*> Args;
        const char* Language;  // nullptr: refused
        const char* Error;     // part of the message when refused
        bool Help = false, Version = false;
    };
    const Case Cases[] = {
        {"nothing: the desktop's", {}, "", ""},
        {"English", {"--lang", "en"}, "en", ""},
        {"Russian, with =", {"--lang=ru"}, "ru", ""},
        {"the last one counts", {"--lang", "en", "--lang", "ru"}, "ru", ""},
        {"help", {"--help"}, "", "", true},
        {"short help and version", {"-h", "--lang", "en", "-v"}, "en", "", true, true},
        {"Qt's own options", {"-platform", "offscreen", "--lang", "en", "-style=fusion", "-sync"}, "en", ""},
        {"Qt's mirrored window", {"--lang", "en", "-reverse"}, nullptr, "'-reverse' is not supported"},
        {"Qt's mirrored window, with two dashes", {"--reverse"}, nullptr, "'--reverse' is not supported"},
        {"an unknown language", {"--lang", "de"}, nullptr, "unknown language 'de' for --lang: use ru or en"},
        {"no language", {"--lang"}, nullptr, "--lang needs a language: ru or en"},
        {"an empty language", {"--lang="}, nullptr, "unknown language ''"},
        {"an unknown option", {"--fullscreen"}, nullptr, "unknown argument '--fullscreen'"},
        {"a stray argument", {"lesson.pas"}, nullptr, "unknown argument 'lesson.pas'"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const options::Parsed P = ParseArguments(C.Args);
        if (!C.Language) {
            EXPECT_FALSE(P.Value.has_value());
            EXPECT_NE(P.Error.find(C.Error), std::string::npos) << P.Error;
            // Only the mirrored window is not a matter of the options --help lists.
            EXPECT_EQ(P.TryHelp, std::string(C.Error).find("reverse") == std::string::npos);
            continue;
        }
        ASSERT_TRUE(P.Value.has_value()) << P.Error;
        EXPECT_EQ(P.Value->Language, C.Language);
        EXPECT_EQ(P.Value->Help, C.Help);
        EXPECT_EQ(P.Value->Version, C.Version);
    }
}

// --scale: a plain decimal factor within its range, or fit; anything else is
// refused before Qt starts.
TEST(CommandLine, ReadsAStepOfTheRun)
{
    const struct {
        std::vector<const char*> Args;
        std::optional<int> Step;
        const char* Error;  // refused with this
    } Cases[] = {
        {{}, std::nullopt, nullptr},
        {{"--step", "40"}, 40, nullptr},
        {{"--step=1"}, 1, nullptr},
        {{"--step", "124"}, 124, nullptr},
        {{"--step", "0"}, std::nullopt, "bad step '0' for --step: use a step from 1 to 124"},
        {{"--step", "125"}, std::nullopt, "bad step '125'"},
        {{"--step", "4.0"}, std::nullopt, "bad step '4.0'"},
        {{"--step", "-3"}, std::nullopt, "bad step '-3'"},
        {{"--step"}, std::nullopt, "--step needs a step of the run, from 1 to 124"},
    };
    for (const auto& C : Cases) {
        const options::Parsed P = ParseArguments(C.Args);
        SCOPED_TRACE(C.Args.empty() ? "nothing" : C.Args.back());
        if (C.Error) {
            EXPECT_FALSE(P.Value.has_value());
            EXPECT_NE(P.Error.find(C.Error), std::string::npos) << P.Error;
            continue;
        }
        ASSERT_TRUE(P.Value.has_value()) << P.Error;
        EXPECT_EQ(P.Value->Step, C.Step);
    }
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

TEST(CommandLine, ReadsAutosPaceInSeconds)
{
    const struct {
        std::vector<const char*> Args;
        std::optional<int> Interval;  // milliseconds; nullopt with Error: refused
        const char* Error;
    } Cases[] = {
        {{}, std::nullopt, nullptr},
        {{"--interval", "0.5"}, 500, nullptr},
        {{"--interval=2"}, 2000, nullptr},
        {{"--interval", ".25"}, 250, nullptr},
        {{"--interval", "4"}, 4000, nullptr},
        {{"--interval", "1.2345"}, 1235, nullptr},
        {{"--interval", "0.2"},
         std::nullopt,
         "bad interval '0.2' for --interval: use a number of seconds from 0.25 to 4"},
        {{"--interval", "4.5"}, std::nullopt, "bad interval '4.5'"},
        {{"--interval", "1,5"}, std::nullopt, "bad interval '1,5'"},
        {{"--interval", "-1"}, std::nullopt, "bad interval '-1'"},
        {{"--interval", "nan"}, std::nullopt, "bad interval 'nan'"},
        {{"--interval"}, std::nullopt, "--interval needs a number of seconds from 0.25 to 4"},
    };
    for (const auto& C : Cases) {
        const options::Parsed P = ParseArguments(C.Args);
        SCOPED_TRACE(C.Args.empty() ? "nothing" : C.Args.back());
        if (C.Error) {
            EXPECT_FALSE(P.Value.has_value());
            EXPECT_NE(P.Error.find(C.Error), std::string::npos) << P.Error;
            continue;
        }
        ASSERT_TRUE(P.Value.has_value()) << P.Error;
        EXPECT_EQ(P.Value->Interval, C.Interval);
    }
}

TEST(CommandLine, ReadsTheScale)
{
    struct Case {
        std::vector<const char*> Args;
        std::optional<double> Scale;
        bool Fit;
        const char* Error;  // nullptr: accepted
    };
    const Case Cases[] = {
        {{}, std::nullopt, false, nullptr},
        {{"--scale", "1.5"}, 1.5, false, nullptr},
        {{"--scale=2"}, 2.0, false, nullptr},
        {{"--scale", ".75"}, 0.75, false, nullptr},
        {{"--scale", "0.5"}, 0.5, false, nullptr},
        {{"--scale", "4"}, 4.0, false, nullptr},
        {{"--scale", "fit"}, std::nullopt, true, nullptr},
        {{"--scale", "fit", "--scale", "2"}, 2.0, false, nullptr},
        {{"--scale", "2", "--scale=fit"}, std::nullopt, true, nullptr},
        {{"--scale", "0.4"},
         std::nullopt,
         false,
         "bad scale '0.4' for --scale: use a factor from 0.5 to 4, or fit"},
        {{"--scale", "4.01"}, std::nullopt, false, "bad scale '4.01'"},
        {{"--scale", "1,5"}, std::nullopt, false, "bad scale '1,5'"},
        {{"--scale", "1e0"}, std::nullopt, false, "bad scale '1e0'"},
        {{"--scale", "-1"}, std::nullopt, false, "bad scale '-1'"},
        {{"--scale", "nan"}, std::nullopt, false, "bad scale 'nan'"},
        {{"--scale", "1.2.3"}, std::nullopt, false, "bad scale '1.2.3'"},
        {{"--scale", "."}, std::nullopt, false, "bad scale '.'"},
        {{"--scale="}, std::nullopt, false, "bad scale ''"},
        {{"--scale"}, std::nullopt, false, "--scale needs a factor from 0.5 to 4, or fit"},
        {{"--scale", "Fit"}, std::nullopt, false, "bad scale 'Fit'"},
    };
    for (const Case& C : Cases) {
        std::string Trace;
        for (const char* Arg : C.Args)
            Trace += std::string(Arg) + ' ';
        SCOPED_TRACE(Trace);
        const options::Parsed P = ParseArguments(C.Args);
        if (C.Error) {
            EXPECT_FALSE(P.Value.has_value());
            EXPECT_NE(P.Error.find(C.Error), std::string::npos) << P.Error;
            continue;
        }
        ASSERT_TRUE(P.Value.has_value()) << P.Error;
        EXPECT_EQ(P.Value->Scale, C.Scale);
        EXPECT_EQ(P.Value->FitScale, C.Fit);
    }
}

// One dash is Qt's: the options of Qt's the README names are taken (a value
// after them is Qt's, whatever it is); anything else is a typo, refused in
// one line, with the lesson's own option named where one dash is missing.
TEST(CommandLine, RefusesSingleDashTyposAndTakesQtsNamedOptions)
{
    const struct {
        std::vector<const char*> Args;
        const char* Error;  // nullptr: accepted
    } Cases[] = {
        {{"-lang", "en"}, "unknown option '-lang': did you mean '--lang'?"},
        {{"-lang=en"}, "unknown option '-lang=en': did you mean '--lang'?"},
        {{"-scale", "2"}, "unknown option '-scale': did you mean '--scale'?"},
        {{"-interval", "0"}, "unknown option '-interval': did you mean '--interval'?"},
        {{"-help"}, "unknown option '-help': did you mean '--help'?"},
        {{"-version"}, "unknown option '-version': did you mean '--version'?"},
        {{"-V"}, "unknown option '-V': did you mean '--version'?"},
        {{"-x"}, "unknown option '-x': 'array-lesson --help' lists the options"},
        {{"-geometry", "100x100"}, "unknown option '-geometry'"},  // Qt's, but not one the window takes
        {{"-platform=xcb"}, "unknown option '-platform=xcb'"},     // Qt reads no "=" there
        {{"--lang", "en", "-lang", "ru"}, "unknown option '-lang'"},
        {{"-platform", "offscreen", "-display", ":0", "-style", "fusion", "-stylesheet", "a.qss"}, nullptr},
        {{"-style=fusion", "-stylesheet=a.qss", "-platformtheme", "gtk3", "-qwindowtitle", "T"}, nullptr},
        {{"-session", "id", "-sync", "-nograb", "-dograb", "--lang", "en"}, nullptr},
        {{"-qwindowtitle", "-lang"}, nullptr},  // the title is "-lang", as Qt reads it
    };
    for (const auto& C : Cases) {
        std::string Trace;
        for (const char* Arg : C.Args)
            Trace += std::string(Arg) + ' ';
        SCOPED_TRACE(Trace);
        const options::Parsed P = ParseArguments(C.Args);
        if (!C.Error) {
            EXPECT_TRUE(P.Value.has_value()) << P.Error;
            continue;
        }
        ASSERT_FALSE(P.Value.has_value());
        EXPECT_EQ(P.Error.substr(0, std::string(C.Error).size()), C.Error);
        EXPECT_FALSE(P.TryHelp) << "one line, not two";
    }
}

// Every message shows what a user gave so that it can do nothing to the
// terminal: controls and bytes that are not UTF-8 written out, a long value cut.
TEST(CommandLine, MessagesShowWhatTheUserGaveWithoutHarm)
{
    const std::string Long(100000, 'x');
    const std::string Sixty(60, 'x');
    std::string Cyrillic60;
    for (int n = 0; n < 60; ++n)
        Cyrillic60 += "ж";
    const struct {
        const char* Name;
        std::string Given;
        std::string Shown;
    } Cases[] = {
        {"plain", "de", "'de'"},
        {"Cyrillic stays readable", "русский", "'русский'"},
        {"a terminal's title and colour", "\x1b]0;TITLE\a\x1b[31mred", "'\\x1b]0;TITLE\\x07\\x1b[31mred'"},
        {"a line break and a tab", "a\nb\tc", "'a\\x0ab\\x09c'"},
        {"DEL", "a\x7f", "'a\\x7f'"},
        {"bytes that are not UTF-8", "\xff\xfe", "'\\xff\\xfe'"},
        {"a sequence cut short", "a\xd0", "'a\\xd0'"},
        {"an overlong slash", "\xc0\xaf", "'\\xc0\\xaf'"},
        {"a surrogate", "\xed\xa0\x80", "'\\xed\\xa0\\x80'"},
        {"a C1 control (CSI)",
         "\xc2\x9b"
         "31m",
         "'\\u009b31m'"},
        {"a right-to-left override",
         "abc\xe2\x80\xae"
         "def",
         "'abc\\u202edef'"},
        {"a backslash", "a\\x1b", "'a\\\\x1b'"},
        {"100,000 characters", Long, "'" + Sixty + "…'"},
        {"sixty characters whole", Sixty, "'" + Sixty + "'"},
        {"an escape that would pass the end", std::string(58, 'x') + "\x1b",
         "'" + std::string(58, 'x') + "…'"},
        {"sixty Cyrillic letters whole", Cyrillic60, "'" + Cyrillic60 + "'"},
        {"sixty-one cut", Cyrillic60 + "ж", "'" + Cyrillic60 + "…'"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(options::Quoted(C.Given), C.Shown) << C.Name;

    // Where the messages show them.
    const std::string Raw = "\x1b[31m\xff";
    const std::string Dashed = "-" + Raw;
    const std::string Shown = "'\\x1b[31m\\xff'";
    const std::vector<std::vector<const char*>> Refused = {{"--lang", Raw.c_str()},
                                                           {"--scale", Raw.c_str()},
                                                           {"--interval", Raw.c_str()},
                                                           {Raw.c_str()},
                                                           {Dashed.c_str()}};
    for (const auto& Args : Refused) {
        const options::Parsed P = ParseArguments(Args);
        ASSERT_FALSE(P.Value.has_value());
        EXPECT_NE(P.Error.find(Shown.substr(1, Shown.size() - 2)), std::string::npos) << P.Error;
        EXPECT_EQ(P.Error.find_first_of("\x1b\xff"), std::string::npos) << P.Error;
    }
    EXPECT_EQ(startup::CheckScaleFactor(Raw.c_str()).Line,
              "QT_SCALE_FACTOR " + Shown + " is not a scale above zero: ignored");
    EXPECT_EQ(
        startup::WhyNoWindow({"could not connect to display :9\x1b[2J"}),
        "cannot open the display :9\\x1b[2J: no X server answers there; set DISPLAY or run under a desktop");
    EXPECT_EQ(
        startup::WhyNoWindow({"Could not find the Qt platform plugin \"x\x07\" in \"\""}),
        "Qt's window platform 'x\\x07' is not installed: install it, or choose another with QT_QPA_PLATFORM");
}
