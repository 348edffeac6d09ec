// Tests of the small Qt adapters the main window builds on. They run headless on the
// offscreen platform; main() selects it when nothing else is configured.

#include "desktop/adapters/destroyedwindow.h"
#include "desktop/adapters/dialogframe.h"
#include "desktop/adapters/fixedpagetabwidget.h"
#include "desktop/adapters/focusringbutton.h"
#include "desktop/adapters/fullscreenview.h"
#include "desktop/adapters/placement.h"
#include "desktop/adapters/scaledwindow.h"
#include "desktop/adapters/staticlabel.h"
#include "desktop/adapters/steptimer.h"
#include "tests/support/rasterdiff.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QGraphicsProxyWidget>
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

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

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

// How long a wait may take before it counts as never: far beyond what it
// takes, so that a loaded machine makes a test slower, never failed.
constexpr int Patience = 60000;

// ---------------------------------------------------------------------------------
// StepTimer

TEST(StepTimer, IsAPreciseTimerThatStartsStopped)
{
    StepTimer Timer;
    EXPECT_EQ(Timer.TimerType(), Qt::PreciseTimer);
    EXPECT_FALSE(Timer.Armed());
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
        return QTest::qWaitFor([this] { return Fired; }, Patience);
    }
    QTimer Timer;
    bool Fired = false;
};

// Armed, it delivers one tick, never before its time, and then rests.
TEST(StepTimer, ArmedItTicksOnceWhenItsTimeHasCome)
{
    constexpr int Ms = 200;
    StepTimer Timer;
    QSignalSpy Ticks(&Timer, &StepTimer::Tick);
    bool TickedFirst = false;
    Reference Almost(Ms - 10);
    QObject::connect(&Almost.Timer, &QTimer::timeout, [&] { TickedFirst = Ticks.count() > 0; });
    Timer.ArmIn(Ms);
    EXPECT_TRUE(Timer.Armed());
    ASSERT_TRUE(Ticks.wait(Patience));
    EXPECT_TRUE(Almost.Fired) << "ticked before its time";
    EXPECT_FALSE(TickedFirst);
    EXPECT_FALSE(Timer.Armed());
    ASSERT_TRUE(Reference(3 * Ms).Wait());
    EXPECT_EQ(Ticks.count(), 1);
}

// Armed again, the new time replaces the old, sooner or later: the lesson
// re-arms it after every event with the time its next step is due. Told by
// order alone: a reference between the two times must find the tick already
// come if the new time is the sooner, and not yet if it is the later; one
// after both must find exactly one tick, so the replaced arming never fires.
TEST(StepTimer, ArmingAgainReplacesTheTickUnderWay)
{
    const struct {
        int First, Then;
    } Cases[] = {{400, 20}, {20, 400}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE("armed in " + std::to_string(Case.First) + " ms, then in " + std::to_string(Case.Then));
        StepTimer Timer;
        QSignalSpy Ticks(&Timer, &StepTimer::Tick);
        int TicksBetween = -1;
        int TicksAfter = -1;
        // Each deadline is taken when it is armed: whichever must come first
        // is armed first, so that no pause between two lines can swap them.
        const bool Sooner = Case.Then < Case.First;
        std::unique_ptr<Reference> Between;
        auto ArmBetween = [&] {
            Between = std::make_unique<Reference>((Case.First + Case.Then) / 2);
            QObject::connect(&Between->Timer, &QTimer::timeout,
                             [&] { TicksBetween = static_cast<int>(Ticks.count()); });
        };
        if (!Sooner)
            ArmBetween();
        Timer.ArmIn(Case.First);
        Timer.ArmIn(Case.Then);
        if (Sooner)
            ArmBetween();
        Reference After(2 * std::max(Case.First, Case.Then));
        QObject::connect(&After.Timer, &QTimer::timeout,
                         [&] { TicksAfter = static_cast<int>(Ticks.count()); });
        ASSERT_TRUE(After.Wait());
        EXPECT_EQ(TicksBetween, Sooner ? 1 : 0) << "the first arming still decided the tick";
        EXPECT_EQ(TicksAfter, 1);
    }
}

// A tick whose time already came while another handler was busy must not be
// delivered once the timer is stopped; arming it again brings a tick back.
TEST(StepTimer, StoppingDropsEvenAnOverdueTick)
{
    StepTimer Timer;
    QSignalSpy Ticks(&Timer, &StepTimer::Tick);
    // One busy handler arms the timer and stops it again; the event loop gets
    // no chance to deliver a tick in between.
    QTimer::singleShot(0, &Timer, [&Timer] {
        Timer.ArmIn(0);
        QCoreApplication::sendPostedEvents();
        Timer.ArmIn(std::nullopt);
    });

    ASSERT_TRUE(Reference(100).Wait());
    EXPECT_EQ(Ticks.count(), 0);
    EXPECT_FALSE(Timer.Armed());

    Timer.ArmIn(20);
    EXPECT_TRUE(Ticks.wait(Patience));
}

TEST(StepTimer, TicksComeFromTheEventLoopOnTheGuiThread)
{
    StepTimer Timer;
    bool OnGuiThread = false;
    QObject::connect(&Timer, &StepTimer::Tick,
                     [&] { OnGuiThread = QThread::currentThread() == qApp->thread(); });
    QSignalSpy Ticks(&Timer, &StepTimer::Tick);
    Timer.ArmIn(0);
    EXPECT_EQ(Ticks.count(), 0);
    EXPECT_TRUE(Ticks.wait(Patience));
    EXPECT_TRUE(OnGuiThread);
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

    EXPECT_TRUE(QTest::qWaitFor([&] { return IsCentred(Window); }, Patience))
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return IsCentred(View); }, Patience));
    Settle();
    EXPECT_EQ(Content.pos(), QPoint(0, 0)) << "moved inside the view";
}

// The same window shown on its own first, and then taken into a view (the
// screen grew smaller while it was shown), and the view's scale changed
// after: the window's own placement, still under way, never moves it inside
// the view, and the view keeps its size to the scale.
TEST(Placement, AWindowShownFirstAndThenInAViewStaysAtItsOrigin)
{
    QWidget Content;
    Content.setFixedSize(301, 203);
    PlaceOnDesktopCentre(&Content);
    Content.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Content));
    Content.hide();
    ScaledWindow View(&Content, 0.5);
    Content.show();
    View.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&View));
    Settle();
    EXPECT_EQ(Content.pos(), QPoint(0, 0)) << "moved inside the view";
    EXPECT_EQ(Content.graphicsProxyWidget()->pos(), QPointF(0, 0));

    View.SetScale(0.8);
    EXPECT_EQ(View.size(), QSize(241, 163));
    EXPECT_EQ(View.minimumSize(), View.maximumSize()) << "not a fixed size";
    EXPECT_DOUBLE_EQ(View.Scale(), 0.8);
    EXPECT_TRUE(View.isVisible());
}

// Whether the user moved a window since it was placed: a window never placed
// has not; one placed has, once it stands elsewhere.
TEST(Placement, KnowsWhetherTheWindowWasMovedSinceItWasPlaced)
{
    QWidget Window;
    Window.resize(333, 222);
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    EXPECT_FALSE(MovedSincePlaced(&Window)) << "never placed";
    PlaceOnDesktopCentre(&Window);
    Settle();
    EXPECT_FALSE(MovedSincePlaced(&Window));
    Window.move(Window.frameGeometry().topLeft() + QPoint(7, 5));
    EXPECT_TRUE(MovedSincePlaced(&Window));
    PlaceOnDesktopCentre(&Window);
    EXPECT_FALSE(MovedSincePlaced(&Window));
}

// ---------------------------------------------------------------------------------
// DestroyedWindowCloser

// An X11 event as xcb hands it to a native event filter: 32 bytes, the event's
// code first, then for DestroyNotify the window told and the window destroyed.
std::array<std::uint32_t, 8> XcbEvent(std::uint8_t Code, WId Told, WId Destroyed)
{
    std::array<std::uint32_t, 8> Event{};
    Event[0] = Code;
    Event[1] = static_cast<std::uint32_t>(Told);
    Event[2] = static_cast<std::uint32_t>(Destroyed);
    return Event;
}

TEST(DestroyedWindowCloser, ClosesTheWindowWhoseX11WindowWasDestroyed)
{
    struct Window final : QWidget {
        int Closes = 0;
        void closeEvent(QCloseEvent* Event) override
        {
            ++Closes;
            QWidget::closeEvent(Event);
        }
    };
    Window Gone, Kept;
    for (Window* W : {&Gone, &Kept}) {
        W->resize(100, 100);
        W->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(W));
    }
    DestroyedWindowCloser Closer;
    auto Tell = [&](const QByteArray& Type, std::array<std::uint32_t, 8> Event) {
        qintptr Result = 0;
        EXPECT_FALSE(Closer.nativeEventFilter(Type, Event.data(), &Result)) << "Qt must see it too";
        QCoreApplication::sendPostedEvents();
    };
    const QByteArray Xcb("xcb_generic_event_t");
    // Not a DestroyNotify; a child window's, told to its parent; another
    // platform's event: nothing closes.
    Tell(Xcb, XcbEvent(18, Gone.winId(), Gone.winId()));
    Tell(Xcb, XcbEvent(17, Kept.winId(), Gone.winId()));
    Tell("windows_generic_MSG", XcbEvent(17, Gone.winId(), Gone.winId()));
    EXPECT_TRUE(Gone.isVisible());
    EXPECT_EQ(Gone.Closes, 0);
    // The window's own, also as another client sends it (high bit).
    Tell(Xcb, XcbEvent(17 | 0x80, Gone.winId(), Gone.winId()));
    EXPECT_FALSE(Gone.isVisible());
    EXPECT_EQ(Gone.Closes, 1) << "closed as its close button closes it";
    EXPECT_TRUE(Kept.isVisible());
    EXPECT_EQ(Kept.Closes, 0);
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
// A window shown through a view: smaller, or full screen

// Tab and Shift+Tab go on from the control that had the focus in the window,
// and round the shown window's controls, past its last one to its first and
// back, as they do in the window itself.
TEST(RoundTabProxy, TabGoesRoundAWindowShownInAView)
{
    for (bool FullScreen : {false, true}) {
        SCOPED_TRACE(FullScreen ? "full screen" : "smaller");
        QWidget Window;
        auto* Layout = new QVBoxLayout(&Window);
        std::array<QPushButton*, 3> Buttons{};
        for (std::size_t n = 0; n < Buttons.size(); ++n)
            Layout->addWidget(Buttons[n] = new QPushButton(QString::number(n)));
        Window.resize(300, 200);
        Window.show();
        QApplication::setActiveWindow(&Window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        Buttons[1]->setFocus();
        std::unique_ptr<QGraphicsView> View;
        if (FullScreen)
            View = std::make_unique<FullScreenView>(&Window);
        else
            View = std::make_unique<ScaledWindow>(&Window, 0.5);
        View->show();
        QApplication::setActiveWindow(View.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(View.get()));

        const struct {
            Qt::Key Key;
            Qt::KeyboardModifiers With;
            std::size_t Then;
        } Presses[] = {
            {Qt::Key_Tab, Qt::NoModifier, 2},        {Qt::Key_Tab, Qt::NoModifier, 0},
            {Qt::Key_Backtab, Qt::ShiftModifier, 2}, {Qt::Key_Backtab, Qt::ShiftModifier, 1},
            {Qt::Key_Backtab, Qt::ShiftModifier, 0},
        };
        for (const auto& P : Presses) {
            QTest::keyClick(View->viewport(), P.Key, P.With);
            EXPECT_EQ(Window.focusWidget(), Buttons[P.Then])
                << (P.Key == Qt::Key_Tab ? "Tab" : "Shift+Tab") << " to button " << P.Then;
        }
        if (FullScreen)
            static_cast<FullScreenView*>(View.get())->Release();
        View.reset();
    }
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
// FocusRingButton

// The relative luminance of a colour, as WCAG defines contrast by it.
double Luminance(const QColor& C)
{
    auto Linear = [](int Level) {
        const double V = Level / 255.0;
        return V <= 0.03928 ? V / 12.92 : std::pow((V + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * Linear(C.red()) + 0.7152 * Linear(C.green()) + 0.0722 * Linear(C.blue());
}

double Contrast(const QColor& A, const QColor& B)
{
    const double LA = Luminance(A), LB = Luminance(B);
    return (std::max(LA, LB) + 0.05) / (std::min(LA, LB) + 0.05);
}

// The ring as a presenter sees it: on every edge of the button, a band at
// least two pixels wide, all in one colour that stands out from the face next
// to it. Returns what is wrong, or nothing.
std::string RingProblem(const QImage& Button)
{
    const int In = FocusRingButton::FocusRingInset;
    const QColor Ring = Button.pixelColor(Button.width() / 2, In);
    const int W = Button.width(), H = Button.height();
    const struct {
        const char* Edge;
        QPoint Outer, Inner, Face;  // the band's two pixels, and the face inside it
    } Edges[] = {
        {"top", {W / 2, In}, {W / 2, In + 1}, {W / 2, In + 2}},
        {"bottom", {W / 2, H - 1 - In}, {W / 2, H - 2 - In}, {W / 2, H - 3 - In}},
        {"left", {In, H / 2}, {In + 1, H / 2}, {In + 2, H / 2}},
        {"right", {W - 1 - In, H / 2}, {W - 2 - In, H / 2}, {W - 3 - In, H / 2}},
    };
    for (const auto& E : Edges) {
        if (Button.pixelColor(E.Outer) != Ring || Button.pixelColor(E.Inner) != Ring)
            return std::string("no band two pixels wide at the ") + E.Edge;
        if (Contrast(Ring, Button.pixelColor(E.Face)) < 4.5)
            return std::string("too little contrast with the face at the ") + E.Edge;
    }
    return {};
}

// A presenter sees which button has the focus: while the keyboard is in use,
// a ring two pixels wide in a colour that stands out, on a light desktop and
// a dark one. A mouse user sees the button exactly as a plain one.
TEST(FocusRingButton, ShowsItsFocusPlainlyWhileTheKeyboardIsInUseOnly)
{
    QPalette Dark;
    Dark.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    Dark.setColor(QPalette::ButtonText, QColor(0xef, 0xf0, 0xf1));
    Dark.setColor(QPalette::Window, QColor(0x31, 0x36, 0x3b));
    for (const QPalette& Palette : {QApplication::palette(), Dark}) {
        SCOPED_TRACE(Palette.color(QPalette::Button) == Dark.color(QPalette::Button) ? "dark" : "light");
        QWidget Window;
        Window.setPalette(Palette);
        auto* Layout = new QVBoxLayout(&Window);
        auto* Plain = new QPushButton("Next");
        auto* Keyed = new FocusRingButton("Next");
        for (QPushButton* Button : {Plain, static_cast<QPushButton*>(Keyed)}) {
            Button->setFixedSize(75, 40);
            Layout->addWidget(Button);
        }
        Window.show();
        QApplication::setActiveWindow(&Window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));

        // By the mouse: as a plain button, focused alike. Each is looked at
        // with the pointer gone from it, as its hover look differs.
        const QPoint Away(1, 1);
        QTest::mouseClick(Plain, Qt::LeftButton);
        QTest::mouseClick(&Window, Qt::LeftButton, {}, Away);
        const QImage PlainFocused = Plain->grab().toImage();
        QTest::mouseClick(Keyed, Qt::LeftButton);
        QTest::mouseClick(&Window, Qt::LeftButton, {}, Away);
        ASSERT_TRUE(Keyed->hasFocus());
        const QImage ByMouse = Keyed->grab().toImage();
        const rasterdiff::Result Same = rasterdiff::Compare(PlainFocused, ByMouse);
        EXPECT_TRUE(Same.Matches()) << Same.FirstProblem.toStdString();

        // By the keyboard: the ring.
        QTest::keyClick(Keyed, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(Keyed->hasFocus());
        EXPECT_EQ(RingProblem(Keyed->grab().toImage()), "");
        // A key that moves no focus shows it too: the keyboard is in use.
        QTest::mouseClick(&Window, Qt::LeftButton, {}, Away);
        QTest::keyClick(Keyed, Qt::Key_PageDown);
        EXPECT_EQ(RingProblem(Keyed->grab().toImage()), "");

        // The mouse pressed anywhere: the ring goes. Clicked again, each
        // button looks as a plain one does (Qt's own one-pixel mark of a focus
        // once moved by Tab is the same on both, as it always was).
        QTest::mouseClick(&Window, Qt::LeftButton, {}, Away);
        ASSERT_TRUE(Keyed->hasFocus());
        EXPECT_NE(RingProblem(Keyed->grab().toImage()), "");
        QTest::mouseClick(Plain, Qt::LeftButton);
        QTest::mouseClick(&Window, Qt::LeftButton, {}, Away);
        const QImage PlainAgain = Plain->grab().toImage();
        QTest::mouseClick(Keyed, Qt::LeftButton);
        QTest::mouseClick(&Window, Qt::LeftButton, {}, Away);
        const rasterdiff::Result Back = rasterdiff::Compare(PlainAgain, Keyed->grab().toImage());
        EXPECT_TRUE(Back.Matches()) << Back.FirstProblem.toStdString();
    }
}

}  // namespace
