// Tests of the small Qt adapters the main window builds on. They run headless on the
// offscreen platform; main() selects it when nothing else is configured.

#include "desktop/adapters/dialogframe.h"
#include "desktop/adapters/fixedpagetabwidget.h"
#include "desktop/adapters/focusfollower.h"
#include "desktop/adapters/keyclickbutton.h"
#include "desktop/adapters/placement.h"
#include "desktop/adapters/scaledwindow.h"
#include "desktop/adapters/staticlabel.h"
#include "desktop/adapters/steptimer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <ostream>

// Readable failure messages for the Qt value types compared below.
void PrintTo(const QRect& R, std::ostream* Out)
{
    *Out << "QRect(" << R.x() << ", " << R.y() << ", " << R.width() << " x " << R.height() << ")";
}

void PrintTo(const QPoint& P, std::ostream* Out)
{
    *Out << "QPoint(" << P.x() << ", " << P.y() << ")";
}

void PrintTo(const QSize& S, std::ostream* Out)
{
    *Out << "QSize(" << S.width() << " x " << S.height() << ")";
}

void PrintTo(const QString& S, std::ostream* Out)
{
    *Out << '"' << S.toStdString() << '"';
}

namespace {

// ---------------------------------------------------------------------------------
// StepTimer

TEST(StepTimer, DefaultsToADisabledPreciseOneSecondTimer)
{
    StepTimer Timer;
    EXPECT_EQ(Timer.Interval(), 1000);
    EXPECT_EQ(Timer.TimerType(), Qt::PreciseTimer);
    EXPECT_FALSE(Timer.Enabled());

    Timer.SetInterval(250);
    EXPECT_EQ(Timer.Interval(), 250);
}

// These tests read no clock. Where a tick must not come too early, a plain
// precise QTimer armed at the same moment with a shorter interval must fire
// first: Qt delivers due timers in the order of their deadlines, however late
// the event loop runs. Where a tick must not come at all, the test waits for
// such a timer with a longer interval.

// A precise single-shot timer, and whether it has fired.
struct Reference {
    explicit Reference(int Ms)
    {
        Timer.setTimerType(Qt::PreciseTimer);
        Timer.setSingleShot(true);
        QObject::connect(&Timer, &QTimer::timeout, [this] { Fired = true; });
        Timer.start(Ms);
    }
    bool Wait()
    {
        return QTest::qWaitFor([this] { return Fired; }, 5000);
    }
    QTimer Timer;
    bool Fired = false;
};

// The step timer's own QTimer, to see whether an interval runs and how much of it is left.
const QTimer* Inner(const StepTimer& Timer)
{
    return Timer.findChild<QTimer*>();
}

// Switching on, whether for the first time or after a stop in mid-interval, waits a
// whole interval from that moment and then delivers one tick.
TEST(StepTimer, SwitchingOnWaitsAFullIntervalBeforeTheFirstTick)
{
    constexpr int IntervalMs = 200;
    struct Case {
        const char* Name;
        bool StoppedMidInterval;
    };
    for (const Case& C : {Case{"first start", false}, Case{"restart after a stop", true}}) {
        SCOPED_TRACE(C.Name);
        StepTimer Timer;
        Timer.SetInterval(IntervalMs);
        QSignalSpy Ticks(&Timer, &StepTimer::Tick);
        if (C.StoppedMidInterval) {
            Timer.SetEnabled(true);
            ASSERT_TRUE(Reference(IntervalMs / 2).Wait());
            Timer.SetEnabled(false);
        }

        // Lateness is allowed (a busy machine), earliness is not.
        bool TickedFirst = false;
        Reference Almost(IntervalMs - 10);
        QObject::connect(&Almost.Timer, &QTimer::timeout, [&] { TickedFirst = Ticks.count() > 0; });
        Timer.SetEnabled(true);
        EXPECT_TRUE(Timer.Enabled());
        ASSERT_TRUE(Ticks.wait(5000));
        EXPECT_TRUE(Almost.Fired) << "ticked before the interval was over";
        EXPECT_FALSE(TickedFirst);
        EXPECT_EQ(Ticks.count(), 1);
    }
}

// The interval runs out while the GUI thread is busy; then the window enables the
// running timer again (or sets the same interval). The overdue tick must still come at
// once: restarting would hold it back a whole interval.
TEST(StepTimer, RepeatingASettingDoesNotRestartTheRunningInterval)
{
    constexpr int IntervalMs = 50;
    struct Case {
        const char* Name;
        std::function<void(StepTimer&)> Repeat;
    };
    const Case Cases[] = {
        {"enable again", [](StepTimer& T) { T.SetEnabled(true); }},
        {"same interval again", [](StepTimer& T) { T.SetInterval(IntervalMs); }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        StepTimer Timer;
        Timer.SetInterval(IntervalMs);
        QSignalSpy Ticks(&Timer, &StepTimer::Tick);
        Timer.SetEnabled(true);
        // Busy, with no event delivered, until the interval is over.
        while (Inner(Timer)->remainingTime() > 0) {}

        C.Repeat(Timer);
        EXPECT_TRUE(Timer.Enabled());
        EXPECT_EQ(Inner(Timer)->remainingTime(), 0) << "the interval was restarted";
        // A restarted interval could not end before this; the overdue tick needs
        // only one pass of the event loop.
        Reference Sooner(IntervalMs * 6 / 10);
        ASSERT_TRUE(Ticks.wait(5000));
        EXPECT_FALSE(Sooner.Fired);
    }
}

// A tick whose interval already ran out while another handler was busy must not be
// delivered once the timer is switched off; switching on again brings ticks back.
TEST(StepTimer, SwitchingOffDropsEvenAnOverdueTick)
{
    StepTimer Timer;
    Timer.SetInterval(0);  // due at once: overdue by the time the handler returns
    QSignalSpy Ticks(&Timer, &StepTimer::Tick);
    // One busy handler switches the timer on and off again; the event loop gets
    // no chance to deliver a tick in between.
    QTimer::singleShot(0, &Timer, [&Timer] {
        Timer.SetEnabled(true);
        QCoreApplication::sendPostedEvents();
        Timer.SetEnabled(false);
    });

    ASSERT_TRUE(Reference(100).Wait());
    EXPECT_EQ(Ticks.count(), 0);
    EXPECT_FALSE(Timer.Enabled());

    Timer.SetInterval(20);
    Timer.SetEnabled(true);
    EXPECT_TRUE(Ticks.wait(5000));
}

TEST(StepTimer, SwitchingOffAStoppedTimerIsHarmless)
{
    StepTimer Timer;
    Timer.SetInterval(20);
    QSignalSpy Ticks(&Timer, &StepTimer::Tick);
    Timer.SetEnabled(false);
    EXPECT_FALSE(Timer.Enabled());
    ASSERT_TRUE(Reference(100).Wait());  // five intervals
    EXPECT_EQ(Ticks.count(), 0);

    Timer.SetEnabled(true);
    EXPECT_TRUE(Ticks.wait(5000));
}

// The step handler reads Enabled() and decides whether to stop; it must see true
// until it stops the timer itself, ticks keep coming until then (periodic), and
// they arrive on the GUI thread.
TEST(StepTimer, IsPeriodicAndReadsEnabledInsideItsOwnTick)
{
    StepTimer Timer;
    Timer.SetInterval(40);
    int TickCount = 0;
    bool AlwaysEnabledInHandler = true;
    bool AlwaysOnGuiThread = true;
    bool EnabledAfterStopInHandler = true;
    QObject::connect(&Timer, &StepTimer::Tick, [&] {
        ++TickCount;
        AlwaysEnabledInHandler = AlwaysEnabledInHandler && Timer.Enabled();
        AlwaysOnGuiThread = AlwaysOnGuiThread && QThread::currentThread() == qApp->thread();
        if (TickCount == 3) {
            Timer.SetEnabled(false);
            EnabledAfterStopInHandler = Timer.Enabled();
        }
    });
    Timer.SetEnabled(true);

    ASSERT_TRUE(QTest::qWaitFor([&] { return TickCount >= 3; }, 5000));
    ASSERT_TRUE(Reference(200).Wait());  // five more intervals
    EXPECT_EQ(TickCount, 3);
    EXPECT_TRUE(AlwaysEnabledInHandler);
    EXPECT_TRUE(AlwaysOnGuiThread);
    EXPECT_FALSE(EnabledAfterStopInHandler);
    EXPECT_FALSE(Timer.Enabled());
}

TEST(StepTimer, TicksComeFromTheEventLoopNotFromSetEnabled)
{
    StepTimer Timer;
    Timer.SetInterval(0);
    QSignalSpy Ticks(&Timer, &StepTimer::Tick);
    Timer.SetEnabled(true);
    EXPECT_EQ(Ticks.count(), 0);
    EXPECT_TRUE(Ticks.wait(5000));
}

// ---------------------------------------------------------------------------------
// Placement

// Delivers what the window system and the adapters have posted or left due,
// the placement's deferred move included.
void Settle()
{
    for (int n = 0; n < 3; ++n) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

TEST(Placement, DesktopCentredTopLeft)
{
    struct Case {
        const char* Name;
        QRect Desktop;
        QSize Outer;
        QPoint Expected;
    };
    const Case Cases[] = {
        {"one 1280x1024 screen", QRect(0, 0, 1280, 1024), QSize(972, 700), QPoint(154, 162)},
        {"two screens side by side: centred across both", QRect(0, 0, 3840, 1080), QSize(972, 700),
         QPoint(1434, 190)},
        {"monitor left of the primary", QRect(-1920, 0, 3840, 1080), QSize(972, 700), QPoint(-486, 190)},
        {"desktop smaller than the window", QRect(0, 0, 800, 600), QSize(972, 700), QPoint(0, 0)},
        {"smaller desktop with a negative origin", QRect(-100, -50, 800, 600), QSize(972, 700),
         QPoint(-100, -50)},
        {"only one dimension clamped", QRect(0, 0, 1280, 600), QSize(972, 700), QPoint(154, 0)},
        // Halves taken separately: 640 - 486, not (1280 - 973) / 2 = 153 nor
        // QRect::center() 639 - 486.
        {"even desktop, odd window", QRect(0, 0, 1280, 1024), QSize(973, 701), QPoint(154, 162)},
        {"odd desktop, even window", QRect(0, 0, 1281, 1025), QSize(972, 700), QPoint(154, 162)},
        {"odd sizes, negative origin", QRect(-1919, -7, 3839, 1081), QSize(973, 701), QPoint(-486, 183)},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(DesktopCentredTopLeft(C.Desktop, C.Outer), C.Expected);
    }
}

// A 976 x 699 frame: the window's 972 x 672 with a title bar and borders.
TEST(Placement, KeptInWorkAreaMovesTheLeastThatClearsTheTaskBars)
{
    const QSize Frame(976, 699);
    struct Case {
        const char* Name;
        QRect Desktop;
        QRect WorkArea;
        QPoint Expected;
    };
    const Case Cases[] = {
        // Centred at y 35, the frame would end at 734, 14 px under the bar.
        {"1366x768 laptop, 48 px task bar below", {0, 0, 1366, 768}, {0, 0, 1366, 720}, {195, 21}},
        {"task bar above", {0, 0, 1366, 768}, {0, 48, 1366, 720}, {195, 48}},
        {"wide task bar on the left", {0, 0, 1366, 768}, {240, 0, 1126, 768}, {240, 35}},
        {"wide task bar on the right", {0, 0, 1366, 768}, {0, 0, 1126, 768}, {150, 35}},
        {"clear of the bar already: centred as before", {0, 0, 1920, 1080}, {0, 0, 1920, 1032}, {472, 191}},
        {"two monitors with a bar each: still centred across both",
         {0, 0, 3840, 1080},
         {0, 0, 3840, 1032},
         {1432, 191}},
        // Too small a work area: the axis that does not fit keeps the centring rule.
        {"work area lower than the frame", {0, 0, 1280, 720}, {0, 0, 1280, 680}, {152, 11}},
        {"desktop smaller than the frame", {0, 0, 800, 600}, {0, 0, 800, 560}, {0, 0}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const QPoint Centred = DesktopCentredTopLeft(C.Desktop, Frame);
        EXPECT_EQ(KeptInWorkArea(QRect(Centred, Frame), C.WorkArea), C.Expected);
    }
}

// Before the first show the frame is not known: the allowance for a usual frame
// must already keep the window clear of a task bar, and a real frame, once known,
// gives the place the window keeps.
TEST(Placement, PlacedTopLeftCentresTheFrameAndClearsTheTaskBar)
{
    const QRect Laptop(0, 0, 1366, 768);
    const QRect AboveBar(0, 0, 1366, 720);
    const QSize Client(972, 672);
    struct Case {
        const char* Name;
        QMargins Frame;
        QPoint Expected;
    };
    const Case Cases[] = {
        // 988 x 712 centred would end at y 740, under the bar.
        {"the allowance, before the first show", {8, 32, 8, 8}, {189, 8}},
        {"openbox's frame", {1, 20, 1, 1}, {196, 27}},
        {"xfwm4's frame", {5, 29, 5, 5}, {192, 14}},
        {"no window manager: no frame", {}, {197, 48}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const QPoint TopLeft = PlacedTopLeft(Laptop, AboveBar, Client, C.Frame);
        EXPECT_EQ(TopLeft, C.Expected);
        EXPECT_LE(TopLeft.y() + C.Frame.top() + Client.height() + C.Frame.bottom(), AboveBar.bottom() + 1);
    }
}

QPoint ExpectedCentre(const QWidget& Window)
{
    return DesktopCentredTopLeft(QGuiApplication::primaryScreen()->virtualGeometry(),
                                 Window.frameGeometry().size());
}

bool IsCentred(const QWidget& Window)
{
    return Window.frameGeometry().topLeft() == ExpectedCentre(Window);
}

// The window gets its final size only when shown (its layout sizes it then), as a
// frame does on X11: the placement made before the show must be redone after it.
TEST(Placement, PlacedBeforeShowIsCentredOnceShown)
{
    QWidget Window;
    auto* Layout = new QVBoxLayout(&Window);
    auto* Content = new QWidget;
    Content->setFixedSize(301, 203);
    Layout->addWidget(Content);

    PlaceOnDesktopCentre(&Window);
    const QSize SizeWhenPlaced = Window.size();
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    ASSERT_NE(Window.frameGeometry().size(), SizeWhenPlaced) << "the show must change the size for this test";

    EXPECT_TRUE(QTest::qWaitFor([&] { return IsCentred(Window); }, 5000))
        << "at " << Window.frameGeometry().x() << "," << Window.frameGeometry().y() << ", expected "
        << ExpectedCentre(Window).x() << "," << ExpectedCentre(Window).y();

    // Placed once: a later show leaves a window the user moved where it is.
    Window.move(10, 20);
    Window.hide();
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    Settle();
    EXPECT_EQ(Window.frameGeometry().topLeft(), QPoint(10, 20));
}

TEST(Placement, PlacedWhileShownIsCentredAtOnce)
{
    QWidget Window;
    Window.resize(333, 222);
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));

    PlaceOnDesktopCentre(&Window);
    EXPECT_TRUE(IsCentred(Window));
}

// A window that places itself, as the lesson's does, then is shown smaller through
// a view: the view is placed on the desktop, the window stays at the view's origin.
TEST(Placement, AWindowShownInAViewIsPlacedByTheView)
{
    QWidget Content;
    Content.setFixedSize(301, 203);
    PlaceOnDesktopCentre(&Content);
    ScaledWindow View(&Content, 0.5);
    View.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&View));
    EXPECT_EQ(View.size(), QSize(151, 102));
    EXPECT_TRUE(QTest::qWaitFor([&] { return IsCentred(View); }, 5000));
    Settle();
    EXPECT_EQ(Content.pos(), QPoint(0, 0)) << "moved inside the view";
}

// ---------------------------------------------------------------------------------
// FixedPageTabWidget

QString TahomaFamily()
{
    // Debian's Tahoma lies outside fontconfig's path; load it when it is there.
    static const QString Family = [] {
        const int Id = QFontDatabase::addApplicationFont("/usr/share/wine/fonts/tahoma.ttf");
        const QStringList Families = QFontDatabase::applicationFontFamilies(Id);
        return Families.isEmpty() ? QString("Tahoma") : Families.first();
    }();
    return Family;
}

TEST(FixedPageTabWidget, PageAreaIsFixedWhateverTheFont)
{
    struct Case {
        const char* Name;
        QSize WidgetSize;
        std::function<void(QWidget&)> SetFont;
        QRect ExpectedPage;
    };
    const Case Cases[] = {
        {"default font", QSize(972, 672), [](QWidget&) {}, QRect(4, 24, 964, 644)},
        {"8 pt Tahoma", QSize(972, 672), [](QWidget& W) { W.setFont(QFont(TahomaFamily(), 8)); },
         QRect(4, 24, 964, 644)},
        {"20 pt bold: a taller tab bar", QSize(972, 672),
         [](QWidget& W) { W.setFont(QFont(QString(), 20, QFont::Bold)); }, QRect(4, 24, 964, 644)},
        {"another size", QSize(500, 300), [](QWidget&) {}, QRect(4, 24, 492, 272)},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        FixedPageTabWidget Tabs;
        C.SetFont(Tabs);
        Tabs.resize(C.WidgetSize);
        QWidget* Pages[] = {new QWidget, new QWidget};
        Tabs.addTab(Pages[0], "First");
        Tabs.addTab(Pages[1], "Second");
        Tabs.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Tabs));
        ASSERT_EQ(Tabs.size(), C.WidgetSize);

        for (QWidget* Page : Pages) {
            // A page is laid out when it becomes the current one. Its geometry() is
            // relative to the tab widget's internal stack, so compare in the tab
            // widget's own coordinates.
            Tabs.setCurrentWidget(Page);
            EXPECT_EQ(QRect(Page->mapTo(&Tabs, QPoint(0, 0)), Page->size()), C.ExpectedPage);
        }
    }
}

// Only the tab widget's own layout query is changed: its tab bar, pages and their
// contents keep the application style.
TEST(FixedPageTabWidget, ChildrenKeepTheApplicationStyle)
{
    FixedPageTabWidget Tabs;
    auto* Page = new QWidget;
    auto* Button = new QPushButton("Inside", Page);
    Tabs.addTab(Page, "Page");
    Tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Tabs));

    QStyle* AppStyle = QApplication::style();
    EXPECT_NE(Tabs.style(), AppStyle);
    EXPECT_EQ(Tabs.tabBar()->style(), AppStyle);
    EXPECT_EQ(Page->style(), AppStyle);
    EXPECT_EQ(Button->style(), AppStyle);
    // Drawn by the same kind of style, so the frame matches the rest of the window.
    const auto* Proxy = qobject_cast<const QProxyStyle*>(Tabs.style());
    ASSERT_NE(Proxy, nullptr);
    EXPECT_EQ(Proxy->baseStyle()->name(), AppStyle->name());
}

TEST(FixedPageTabWidget, OwnsItsStyleAndLeavesTheApplicationStyleAlone)
{
    QPointer<QStyle> AppStyle = QApplication::style();
    QPointer<QStyle> OwnStyle;
    {
        auto Tabs = std::make_unique<FixedPageTabWidget>();
        Tabs->addTab(new QWidget, "Page");
        Tabs->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Tabs.get()));
        OwnStyle = Tabs->style();
        EXPECT_EQ(OwnStyle->parent(), Tabs.get());
    }
    EXPECT_TRUE(OwnStyle.isNull()) << "the tab widget's style outlived it";
    ASSERT_FALSE(AppStyle.isNull());
    EXPECT_EQ(QApplication::style(), AppStyle.data());

    // A second tab widget still works after the first one's style is gone.
    FixedPageTabWidget Again;
    auto* Page = new QWidget;
    Again.addTab(Page, "Page");
    Again.resize(500, 300);
    Again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Again));
    EXPECT_EQ(Page->size(), QSize(492, 272));
}

// ---------------------------------------------------------------------------------
// StaticLabel

// Counts the pixels of exactly Colour in what the widget paints.
int CountPixels(QWidget& Widget, QRgb Colour)
{
    const QImage Image = Widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int Count = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            Count += (Image.pixel(X, Y) & 0xffffff) == (Colour & 0xffffff) ? 1 : 0;
    return Count;
}

// The colour is set for the active and inactive groups only, so a label drawn as
// disabled shows the style's grey instead; a disabled QLabel shows that the check
// would see the difference.
TEST(StaticLabel, PaintsInItsOwnColour)
{
    const QRgb Silver = qRgb(0xc0, 0xc0, 0xc0);
    const QRgb DisabledGrey = qRgb(0xbe, 0xbe, 0xbe);
    struct Case {
        const char* Name;
        std::function<QLabel*(QWidget*)> Make;
        bool ExpectOwnColour;
    };
    const Case Cases[] = {
        {"StaticLabel", [](QWidget* P) { return new StaticLabel(P); }, true},
        {"disabled QLabel (control)",
         [](QWidget* P) {
             auto* L = new QLabel(P);
             L->setEnabled(false);
             return L;
         },
         false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        QWidget Window;
        QLabel* Label = C.Make(&Window);
        // Full blocks give solid areas of the exact text colour.
        Label->setText(QString(3, QChar(0x2588)));
        QFont Font = Label->font();
        Font.setPixelSize(40);
        Label->setFont(Font);
        QPalette Palette = Label->palette();
        Palette.setColor(QPalette::Active, QPalette::WindowText, QColor(Silver));
        Palette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(Silver));
        Label->setPalette(Palette);
        Label->adjustSize();
        Window.resize(300, 100);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));

        const int SilverPixels = CountPixels(*Label, Silver);
        const int GreyPixels = CountPixels(*Label, DisabledGrey);
        if (C.ExpectOwnColour) {
            EXPECT_TRUE(Label->isEnabled());
            EXPECT_GT(SilverPixels, 100);
            EXPECT_EQ(GreyPixels, 0);
        } else {
            EXPECT_EQ(SilverPixels, 0);
            EXPECT_GT(GreyPixels, 100);
        }
    }
}

// A click on the label lands on the button it covers; with a plain QLabel on top
// (control) the button gets nothing, which shows the label really is in the way.
TEST(StaticLabel, ClickReachesTheWidgetBeneath)
{
    struct Case {
        const char* Name;
        std::function<QLabel*(QWidget*)> Make;
        int ExpectedClicks;
    };
    const Case Cases[] = {
        {"StaticLabel", [](QWidget* P) { return new StaticLabel("Over the button", P); }, 1},
        {"plain QLabel (control)", [](QWidget* P) { return new QLabel("Over the button", P); }, 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        QWidget Window;
        Window.resize(300, 150);
        auto* Button = new QPushButton("Beneath", &Window);
        Button->setGeometry(20, 20, 200, 60);
        QLabel* Label = C.Make(&Window);
        Label->setGeometry(20, 20, 200, 60);
        Label->raise();
        QSignalSpy Clicks(Button, &QPushButton::clicked);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
        ASSERT_EQ(Window.childAt(QPoint(120, 50)),
                  C.ExpectedClicks == 1 ? static_cast<QWidget*>(Button) : Label);

        // Through the window, so that Qt picks the receiver as for a real click.
        QTest::mouseClick(Window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 50));
        EXPECT_EQ(Clicks.count(), C.ExpectedClicks);
    }
}

TEST(StaticLabel, NeverTakesFocus)
{
    QWidget Window;
    auto* Layout = new QVBoxLayout(&Window);
    auto* Edit = new QLineEdit;
    auto* Label = new StaticLabel("Label");
    auto* Button = new QPushButton("Button");
    Layout->addWidget(Edit);
    Layout->addWidget(Label);
    Layout->addWidget(Button);
    EXPECT_EQ(Label->focusPolicy(), Qt::NoFocus);

    Window.show();
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    Edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Edit);

    // Tab and Shift+Tab cycle through the other two widgets, never the label.
    for (const Qt::KeyboardModifier Modifier : {Qt::NoModifier, Qt::ShiftModifier}) {
        for (int I = 0; I < 4; ++I) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Modifier);
            EXPECT_NE(QApplication::focusWidget(), Label);
            EXPECT_NE(QApplication::focusWidget(), nullptr);
        }
    }
    QTest::mouseClick(Window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      Label->mapTo(&Window, Label->rect().center()));
    EXPECT_NE(QApplication::focusWidget(), Label);
}

// ---------------------------------------------------------------------------------
// Dialog frame

TEST(DialogFrame, FixedSizeWindowWithTitleCloseAndMenuOnly)
{
    const QSize ClientSize(420, 310);
    QWidget Window;
    ApplyFixedDialogFrame(&Window, ClientSize);

    const Qt::WindowFlags Flags = Window.windowFlags();
    // A plain window, not a dialog, tool or sheet, which X11 would make transient.
    EXPECT_EQ(Flags & Qt::WindowType_Mask, Qt::Window);
    for (const Qt::WindowType Hint :
         {Qt::MSWindowsFixedSizeDialogHint, Qt::CustomizeWindowHint, Qt::WindowTitleHint,
          Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint})
        EXPECT_TRUE(Flags.testFlag(Hint)) << "missing hint 0x" << std::hex << int(Hint);
    for (const Qt::WindowType Hint : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
        EXPECT_FALSE(Flags.testFlag(Hint)) << "unwanted hint 0x" << std::hex << int(Hint);

    EXPECT_EQ(Window.minimumSize(), ClientSize);
    EXPECT_EQ(Window.maximumSize(), ClientSize);

    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    EXPECT_TRUE(Window.isWindow());
    EXPECT_EQ(Window.size(), ClientSize);
    Window.resize(ClientSize + QSize(150, 90));
    Settle();
    EXPECT_EQ(Window.size(), ClientSize);
    Window.resize(ClientSize - QSize(150, 90));
    Settle();
    EXPECT_EQ(Window.size(), ClientSize);
}

// ---------------------------------------------------------------------------------
// KeyClickButton

// Return and Enter click the button that has the focus, once per press; a button
// without the focus, or a chord, leaves them to others.
TEST(KeyClickButton, ReturnAndEnterClickOnlyTheFocusedButton)
{
    QWidget Window;
    auto* Layout = new QVBoxLayout(&Window);
    auto* Focused = new KeyClickButton("Focused");
    auto* Other = new KeyClickButton("Other");
    Layout->addWidget(Focused);
    Layout->addWidget(Other);
    Window.show();
    QApplication::setActiveWindow(&Window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    Focused->setFocus();
    QSignalSpy FocusedClicks(Focused, &QPushButton::clicked);
    QSignalSpy OtherClicks(Other, &QPushButton::clicked);

    struct Case {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        bool AutoRepeat;
        int Clicks;
    };
    const Case Cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, false, 1},
        {"Enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier, false, 1},
        {"Space, as any button", Qt::Key_Space, Qt::NoModifier, false, 1},
        {"Return held down", Qt::Key_Return, Qt::NoModifier, true, 0},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, false, 0},
        {"Alt+Enter", Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, false, 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        FocusedClicks.clear();
        QTest::sendKeyEvent(QTest::Press, Focused, C.Key, QString(), C.Modifiers);
        if (C.AutoRepeat) {
            QKeyEvent Repeat(QEvent::KeyPress, C.Key, C.Modifiers, QString(), true);
            QApplication::sendEvent(Focused, &Repeat);
            FocusedClicks.clear();  // the first press of a held key clicks; its repeats must not
            QApplication::sendEvent(Focused, &Repeat);
        }
        QTest::sendKeyEvent(QTest::Release, Focused, C.Key, QString(), C.Modifiers);
        EXPECT_EQ(FocusedClicks.count(), C.Clicks);
    }
    EXPECT_EQ(OtherClicks.count(), 0);
    EXPECT_FALSE(Focused->isDefault());
    EXPECT_FALSE(Focused->autoDefault());
}

// ---------------------------------------------------------------------------------
// FocusAfterDisabled

TEST(FocusAfterDisabled, GoesToTheNextEnabledWidgetOfTheRowWrappingRound)
{
    QWidget Parent;
    QList<QWidget*> Row;
    for (int I = 0; I < 5; ++I)
        Row << new QPushButton(QString::number(I), &Parent);
    QWidget Outside(&Parent);
    struct Case {
        const char* Name;
        std::array<bool, 5> Enabled;
        int Focused;   // index in Row, -1: the widget outside it
        int Expected;  // index in Row, -1: nullptr
    };
    const Case Cases[] = {
        {"the next one", {false, true, true, false, true}, 0, 1},
        {"skips disabled ones", {false, false, false, true, false}, 1, 3},
        {"wraps round", {true, false, false, true, false}, 4, 0},
        {"still enabled: stays", {false, true, true, false, true}, 2, -1},
        {"nothing else enabled", {false, false, false, false, false}, 3, -1},
        {"not in the row", {true, true, true, true, true}, -1, -1},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        for (int I = 0; I < 5; ++I)
            Row[I]->setEnabled(C.Enabled[static_cast<std::size_t>(I)]);
        const QWidget* Focused = C.Focused < 0 ? &Outside : Row[C.Focused];
        EXPECT_EQ(FocusAfterDisabled(Row, Focused), C.Expected < 0 ? nullptr : Row[C.Expected]);
    }
}

}  // namespace
