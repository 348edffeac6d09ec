// Thirty impatient students: long seeded sequences of clicks on any button,
// enabled or not, and on the tabs; keys on whatever has the focus, with and
// without Shift and Ctrl, held or pressed once (Space, Return, Enter, Tab and
// Shift+Tab, a presenter remote's PageDown and PageUp, Home, End, +, = and -
// for Auto's pace, F1 for help, F11 and Escape for full screen, Ctrl+PageDown,
// Ctrl+Tab and their Shift forms for the pages, the four arrows); keys in the
// help and closing it by its frame; timer ticks; the screen changing its
// size, which fits the window again, larger, smaller or as designed; on the
// real window, as designed and shown smaller through a view (an 800 x 600
// projector), where clicks and keys take the view's way in. After every
// event the window must be in one of its three run states, show exactly what
// its lesson's session says, with the focus, page, help and full screen the
// session says, and the session must stand where the core alone, given the
// same clicks, keys and ticks, stands. The core alone learns of the focus only
// what the user did (a click on a button, Tab along the window's tab order),
// never where the window put it, and must have it where the window shows it.
//
// The seed is printed first; LESSON_RANDOM_SEED=<n> replays a failure and
// LESSON_RANDOM_EVENTS=<n> makes a longer run by hand.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <random>
#include <vector>

#include "desktop/Unit1.h"
#include "desktop/adapters/fixedpagetabwidget.h"
#include "desktop/adapters/scaledwindow.h"
#include "desktop/adapters/steptimer.h"
#include "desktop/fittedwindow.h"
#include "desktop/startup.h"
#include "desktop/widgets/valuepanel.h"
#include "lesson/script.h"
#include "tests/support/formcontrols.h"
#include "tests/support/formtext.h"
#include "tests/support/picturetext.h"
#include "tests/support/timedsession.h"
#include "view/keys.h"
#include "view/picture.h"
#include "view/predict.h"

namespace {

std::uint64_t EnvNumber(const char* Name, std::uint64_t Default)
{
    const QByteArray Value = qgetenv(Name);
    bool Ok = false;
    const std::uint64_t Number = Value.toULongLong(&Ok);
    return Ok ? Number : Default;
}

const QStringList FinishedScreen{"  2  3  4  5  6", "  3  4  5  6  7", "  4  5  6  7  8",
                                 QString::fromUtf8("Ответ = 6"), QString::fromUtf8("Программа закончена...")};

enum Event {
    ClickStart,
    ClickNext,
    ClickStop,
    ClickAuto,
    ClickPause,
    Tick,
    ClickTab,  // the other page's tab
    KeySpace,  // on whatever has the focus
    KeyReturn,
    KeyEnter,
    KeyTab,
    KeyPageDown,  // a presenter remote's "next"
    KeyPageUp,    // a step back
    KeyHome,      // the run's first step
    KeyEnd,       // its last
    KeyPlus,      // Auto faster
    KeyMinus,     // Auto slower
    KeyF1,        // help
    KeyF11,       // full screen, and back
    KeyEscape,    // the help, then full screen
    KeyEquals,    // faster too
    KeyShiftPageDown,
    KeyCtrlPageDown,  // the other page
    KeyCtrlPageUp,
    KeyHeldPageDown,  // a repeat of a held key
    KeyShiftTab,      // the focus back
    KeyCtrlTab,       // the other page, as a tab control takes it
    KeyCtrlShiftTab,
    KeyLeft,  // on the tab row, the other page; on the footer, nothing
    KeyRight,
    KeyUp,
    KeyDown,
    KeyF2,         // the predict mode on and off
    KeyDigit,      // a row's number, digit by digit
    ClickRow,      // a listing row: in the predict mode, the answer
    TypeValue,     // a value typed in the predict mode's field, right or wrong, and Return
    CloseHelp,     // by the help window's frame
    ScreenChange,  // a new size or work area of the screen
    EventCount
};

// The keys, as Qt sends them and as the lesson's key table names them.
struct KeyEvent {
    Event What;
    Qt::Key QtKey;
    Qt::KeyboardModifiers Modifiers;
    bool Repeat;
    view::KeyPress Press;
};
const KeyEvent Keys[] = {
    {KeySpace, Qt::Key_Space, Qt::NoModifier, false, {view::Key::Space}},
    {KeyReturn, Qt::Key_Return, Qt::NoModifier, false, {view::Key::Return}},
    {KeyEnter, Qt::Key_Enter, Qt::KeypadModifier, false, {view::Key::Enter}},
    {KeyTab, Qt::Key_Tab, Qt::NoModifier, false, {view::Key::Tab}},
    {KeyPageDown, Qt::Key_PageDown, Qt::NoModifier, false, {view::Key::PageDown}},
    {KeyPageUp, Qt::Key_PageUp, Qt::NoModifier, false, {view::Key::PageUp}},
    {KeyHome, Qt::Key_Home, Qt::NoModifier, false, {view::Key::Home}},
    {KeyEnd, Qt::Key_End, Qt::NoModifier, false, {view::Key::End}},
    {KeyPlus, Qt::Key_Plus, Qt::ShiftModifier, false, {view::Key::Plus, true}},
    {KeyMinus, Qt::Key_Minus, Qt::KeypadModifier, false, {view::Key::Minus}},
    {KeyF1, Qt::Key_F1, Qt::NoModifier, false, {view::Key::F1}},
    {KeyF11, Qt::Key_F11, Qt::NoModifier, false, {view::Key::F11}},
    {KeyEscape, Qt::Key_Escape, Qt::NoModifier, false, {view::Key::Escape}},
    {KeyEquals, Qt::Key_Equal, Qt::NoModifier, false, {view::Key::Equals}},
    {KeyShiftPageDown, Qt::Key_PageDown, Qt::ShiftModifier, false, {view::Key::PageDown, true}},
    {KeyCtrlPageDown, Qt::Key_PageDown, Qt::ControlModifier, false, {view::Key::PageDown, false, true}},
    {KeyCtrlPageUp, Qt::Key_PageUp, Qt::ControlModifier, false, {view::Key::PageUp, false, true}},
    {KeyHeldPageDown,
     Qt::Key_PageDown,
     Qt::NoModifier,
     true,
     {view::Key::PageDown, false, false, false, false, true}},
    // Qt sends Shift+Tab as Backtab, with Shift held.
    {KeyShiftTab, Qt::Key_Backtab, Qt::ShiftModifier, false, {view::Key::Tab, true}},
    {KeyCtrlTab, Qt::Key_Tab, Qt::ControlModifier, false, {view::Key::Tab, false, true}},
    {KeyCtrlShiftTab,
     Qt::Key_Backtab,
     Qt::ControlModifier | Qt::ShiftModifier,
     false,
     {view::Key::Tab, true, true}},
    {KeyLeft, Qt::Key_Left, Qt::NoModifier, false, {view::Key::Left}},
    {KeyRight, Qt::Key_Right, Qt::NoModifier, false, {view::Key::Right}},
    {KeyUp, Qt::Key_Up, Qt::NoModifier, false, {view::Key::Up}},
    {KeyDown, Qt::Key_Down, Qt::NoModifier, false, {view::Key::Down}},
    {KeyF2, Qt::Key_F2, Qt::NoModifier, false, {view::Key::F2}},
};

const KeyEvent* KeyOf(Event What)
{
    const auto At =
        std::find_if(std::begin(Keys), std::end(Keys), [&](const KeyEvent& K) { return K.What == What; });
    return At == std::end(Keys) ? nullptr : At;
}

// The work areas a screen changes to, in device pixels.
const QRect WorkAreas[] = {
    {0, 0, 1366, 768}, {0, 0, 1024, 600}, {0, 0, 800, 600}, {0, 0, 1920, 1080}, {0, 40, 1280, 984}};

// Everything the session says the window shows but the focus, which the
// window's own checks hold to the session.
std::string CoreState(const view::Session& Lesson)
{
    const view::predict::Shown Mode = Lesson.Prediction();
    return support::PictureText(Lesson.Shown())
           + view::FrameText(Lesson.Page(), Lesson.HelpShown(), Lesson.FullScreen()) + "interval "
           + std::to_string(Lesson.Interval()) + ", steps " + std::to_string(Lesson.Steps()) + "\npredict "
           + (Mode.On ? "on" : "off") + ", asks '" + Mode.Question + "'" + (Mode.AsksValue ? " a value" : "")
           + ", verdict '" + Mode.Verdict + "', score '" + Mode.Score + "', frame "
           + std::to_string(Mode.Frame) + "\n";
}

// The parameter: shown through a view at this scale, or as designed (1).
class RandomClicks : public testing::TestWithParam<double> {
protected:
    TForm1 Form{nullptr, support::TestClock()};
    FormControls W{Form};
    support::TimedSession Model;  // the core alone, given the same clicks, keys and ticks
    std::optional<FittedWindow> Fitted;
    std::optional<QRect> WorkArea;  // the screen's, once it has changed
    std::mt19937_64 Random;

    void SetUp() override
    {
        Model.Open();
        Fitted.emplace(Form, options::Options{}, 1.0, GetParam());
        Activate();
    }

    // The view that shows the lesson at another scale, if one does.
    ScaledWindow* View() const
    {
        QWidget* Window = Fitted->Shown();
        return Window == &Form ? nullptr : static_cast<ScaledWindow*>(Window);
    }

    // The lesson's window as the user sees it: the view that shows it smaller
    // or full screen, or the window itself.
    QWidget* Shown() const
    {
        if (const QGraphicsProxyWidget* Proxy = Form.graphicsProxyWidget(); Proxy && Proxy->scene()) {
            const QList<QGraphicsView*> Views = Proxy->scene()->views();
            if (!Views.empty())
                return Views.front()->window();
        }
        return const_cast<TForm1*>(&Form);
    }

    // The user clicks into the lesson's window: it becomes the active one.
    void Activate()
    {
        QWidget* Window = Shown();
        Window->show();
        QApplication::setActiveWindow(Window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window));
    }

    // The help is a window of its own.
    static QWidget* Help()
    {
        for (QWidget* Window : QApplication::topLevelWidgets())
            if (Window->objectName() == QStringLiteral("Help"))
                return Window;
        return nullptr;
    }
    bool HelpShown() const { return Help() && Help()->isVisible(); }
    bool HelpActive() const { return HelpShown() && QApplication::activeWindow() == Help(); }

    // A click on a control, in its middle or at At, where it shows; through
    // the view, where it shows there. Full screen, the window is drawn
    // elsewhere: the click goes to the control.
    void ClickOn(QWidget* Control, std::optional<QPoint> At = std::nullopt)
    {
        const QPoint Point = At.value_or(Control->rect().center());
        if (!View() || Form.IsFullScreen()) {
            QTest::mouseClick(Control, Qt::LeftButton, {}, Point);
            return;
        }
        const QPoint Centre = Control->mapTo(&Form, Point);
        const double Scale = View()->Scale();
        const QPoint Shown(static_cast<int>(std::lround(Centre.x() * Scale)),
                           static_cast<int>(std::lround(Centre.y() * Scale)));
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, Shown);
    }

    // A key as the user gives it: to the help while it is open, else to the
    // lesson's control that has the focus, through the view where one shows
    // the lesson smaller.
    void Press(const KeyEvent& Key)
    {
        QWidget* Target = nullptr;
        if (HelpActive())
            Target = QApplication::focusWidget() ? QApplication::focusWidget() : Help();
        else if (View() && !Form.IsFullScreen())
            Target = View()->viewport();
        else
            Target = Form.focusWidget() ? Form.focusWidget() : &Form;
        // Tab and Shift+Tab are the toolkit's: the model moves along the
        // window's tab order itself, never told where the window put the focus.
        if (!Model.Key(Key.Press) && Key.Press.Which == view::Key::Tab && !Key.Press.Ctrl)
            Model.Focused(Tabbed(Key.Press.Shift));
        QKeyEvent Down(QEvent::KeyPress, Key.QtKey, Key.Modifiers, QString(), Key.Repeat);
        QApplication::sendEvent(Target, &Down);
        QKeyEvent Up(QEvent::KeyRelease, Key.QtKey, Key.Modifiers, QString(), Key.Repeat);
        QApplication::sendEvent(Target, &Up);
    }

    // Where Tab (or Shift+Tab, Back) moves the focus from where the model has
    // it: the tab row, then the page's controls (the screen and the enabled
    // buttons in their order, or the copy text), the predict mode's value
    // field where it is shown, and round again. In the help the focus stays
    // in the help.
    view::Focusable Tabbed(bool Back) const
    {
        using view::Focusable;
        const Focusable From = Model.Focus();
        if (From == Focusable::Help)
            return From;
        std::vector<Focusable> Chain{Focusable::Tabs};
        if (Model.Page() == 0) {
            Chain.push_back(Focusable::Screen);
            for (lesson::Button Which : lesson::AllButtons)
                if (Model.Shown().ButtonEnabled(Which))
                    Chain.push_back(view::FocusableOf(Which));
        } else {
            Chain.push_back(Focusable::CopyText);
        }
        // The predict mode's value field, last, while it is shown.
        if (Model.Prediction().AsksValue)
            Chain.push_back(Focusable::Answer);
        const auto At = std::find(Chain.begin(), Chain.end(), From);
        if (At == Chain.end())
            return Back ? Chain.back() : Chain.front();
        const std::size_t N = Chain.size(), Here = static_cast<std::size_t>(At - Chain.begin());
        return Chain[(Here + (Back ? N - 1 : 1)) % N];
    }

    void Apply(Event What)
    {
        if (const KeyEvent* Key = KeyOf(What)) {
            Press(*Key);
        } else if (What == KeyDigit) {
            const int Digit = std::uniform_int_distribution<int>(0, 9)(Random);
            Press({KeyDigit,
                   static_cast<Qt::Key>(Qt::Key_0 + Digit),
                   Qt::NoModifier,
                   false,
                   {static_cast<view::Key>(static_cast<int>(view::Key::Digit0) + Digit)}});
        } else if (What == ClickRow) {
            // A row where the user sees it, on the first page; with the help
            // open, the click closes the help and does nothing else.
            const int LineNo = std::uniform_int_distribution<int>(1, lesson::LineCount)(Random);
            if (!W.Demo()->isVisible())
                return;
            if (HelpShown())
                Model.Do(view::Command::CloseHelp);
            else if (Model.Can(view::Command::AnswerLine, LineNo))
                Model.Do(view::Command::AnswerLine, LineNo);
            ClickOn(W.CodePanel, W.Row(LineNo)->geometry().center());
        } else if (What == TypeValue) {
            QLineEdit* Field = Form.findChild<QLineEdit*>(QStringLiteral("PredictAnswer"));
            if (!Field->isVisible() || HelpShown())
                return;
            // The value the step writes, or another, or no number at all.
            const view::predict::Ahead Next = view::predict::NextStep(Model.Engine());
            const int Pick = std::uniform_int_distribution<int>(0, 2)(Random);
            const std::string Typed = Pick == 0   ? Next.Value
                                      : Pick == 1 ? std::to_string(std::stoi(Next.Value) + 1)
                                                  : std::string("x");
            // A click on the field gives it the focus, as the window system does.
            Model.Focused(view::Focusable::Answer);
            ClickOn(Field);
            // Typed after what the field holds: a value left there unanswered
            // (no number) stays, as a user leaves it.
            Model.AnswerValue(Field->text().toStdString() + Typed);
            QTest::keyClicks(Field, QString::fromStdString(Typed));
            QTest::keyClick(Field, Qt::Key_Return);
        } else if (What <= ClickPause) {
            QPushButton* Button = W.Buttons[static_cast<std::size_t>(What)];
            // A button on the other page is not there to click; a press of the
            // mouse on an enabled button gives it the focus. With the help
            // open, a click on the lesson closes the help and does nothing else.
            if (!Button->isVisible())
                return;
            if (HelpShown()) {
                Model.Do(view::Command::CloseHelp);
                ClickOn(Button);
                return;
            }
            if (Button->isEnabled()) {
                Model.Focused(view::FocusableOf(lesson::AllButtons[static_cast<std::size_t>(What)]));
                Model.Do(view::CommandOf(lesson::AllButtons[static_cast<std::size_t>(What)]));
            }
            ClickOn(Button);
        } else if (What == Tick) {
            // The timer runs out only while armed, when the step it waits for is due.
            if (W.Timer1->Armed()) {
                Model.Tick();
                support::RunOutTimer(Form, W.Timer1);
            }
        } else if (What == ClickTab) {
            const int Other = 1 - W.PageControl1->currentIndex();
            // The tab row takes the focus with the click, as it takes it by Tab.
            if (!HelpShown())
                Model.Focused(view::Focusable::Tabs);
            Model.Do(HelpShown() ? view::Command::CloseHelp : view::Command::ShowPage, Other);
            QTabBar* Tabs = W.PageControl1->tabBar();
            ClickOn(Tabs, Tabs->tabRect(Other).center());
        } else if (What == CloseHelp) {
            if (HelpShown()) {
                Model.Do(view::Command::CloseHelp);
                Help()->close();
            }
        } else if (What == ScreenChange) {
            // The lesson's session hears nothing of it.
            WorkArea =
                WorkAreas[std::uniform_int_distribution<std::size_t>(0, std::size(WorkAreas) - 1)(Random)];
            Fitted->Fit(*WorkArea);
        }
    }

    // What follows any event, as the window system does it.
    void AfterEvent()
    {
        // A view that was left goes once its event is over.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // As a window manager does: the help, once shown, becomes the active
        // window; a window that has gone (a view left, the help closed) hands
        // the activation back to the lesson.
        if (Form.Core().Focus() == view::Focusable::Help && HelpShown() && !HelpActive())
            QApplication::setActiveWindow(Help());
        if (!QApplication::activeWindow() || !QApplication::activeWindow()->isVisible())
            Activate();
    }

    // Where the window's keyboard focus is, in the session's words.
    view::Focusable FocusShown() const { return FocusOf(QApplication::focusWidget()); }

    view::Focusable FocusOf(const QWidget* Focused) const
    {
        // A view gives the focus on to the control it shows.
        if (Focused && Focused->window() != &Form && Focused->window() == Shown())
            Focused = Form.focusWidget();
        return W.FocusableOf(Focused, Help());
    }

    // The invariants of the run states, and the window against its session
    // and against the core alone.
    void Check(const std::string& Where)
    {
        const view::Session& Core = Form.Core();
        const lesson::Lesson& Engine = Core.Engine();
        ASSERT_TRUE(lesson::IsState(Engine.NextState())) << Where << " NextStep " << Engine.NextState();
        const lesson::ButtonPattern Enabled = W.Enabled();
        ASSERT_EQ(Enabled, lesson::ButtonsOf(Core.Run())) << Where;
        if (Core.Run() == lesson::RunState::Idle) {
            ASSERT_EQ(Engine.NextState(), 0) << Where;
        }
        // The timer waits for a step exactly while Auto runs.
        ASSERT_EQ(W.Timer1->Armed(), Engine.IsAuto()) << Where;
        ASSERT_EQ(W.Timer1->Armed(), Core.TickDue().has_value()) << Where;
        ASSERT_TRUE(view::IsInterval(Core.Interval())) << Where;

        // The focus never rests on a disabled footer button, and is where the
        // session says while the lesson's window is active.
        for (QPushButton* Button : W.Buttons)
            ASSERT_FALSE(QApplication::focusWidget() == Button && !Button->isEnabled())
                << Where << " focus on disabled " << Button->objectName().toStdString();
        if (QApplication::activeWindow() == Shown() && Core.Focus() != view::Focusable::Help) {
            ASSERT_EQ(view::NameOf(FocusShown()), view::NameOf(Core.Focus())) << Where;
        }
        // The core alone, told only what the user did, has the focus where the
        // window shows it: the window's tab order, a click's focus and the
        // focus rule are what they should be, not what the window says.
        if (QApplication::activeWindow() == Shown() || HelpActive()) {
            ASSERT_EQ(view::NameOf(FocusShown()), view::NameOf(Model.Focus()))
                << Where << " against the model";
        }

        // Page, help and full screen as the session says.
        ASSERT_EQ(W.PageControl1->currentIndex(), Core.Page()) << Where;
        ASSERT_EQ(HelpShown(), Core.HelpShown()) << Where;
        ASSERT_EQ(Form.IsFullScreen(), Core.FullScreen()) << Where;
        ASSERT_TRUE(Form.isVisible()) << Where;
        // Out of full screen, the window fits the screen it was last given.
        if (WorkArea && !Form.IsFullScreen()) {
            ASSERT_EQ(Shown(), Fitted->Shown()) << Where;
            ASSERT_TRUE(Shown()->isVisible()) << Where;
            ASSERT_TRUE(startup::FitsAt(Fitted->Scale(), TForm1::DesignedClientSize(),
                                        startup::FrameAllowance, *WorkArea))
                << Where << " at scale " << Fitted->Scale();
        }

        // The predict mode's strip shows what the session says.
        const view::predict::Shown Mode = Core.Prediction();
        ASSERT_EQ(Form.findChild<QWidget*>(QStringLiteral("Predict"))->isVisible(), Mode.On) << Where;
        ASSERT_EQ(Form.findChild<QLabel*>(QStringLiteral("PredictQuestion"))->text().toStdString(),
                  Mode.Question)
            << Where;
        ASSERT_EQ(Form.findChild<QLabel*>(QStringLiteral("PredictVerdict"))->text().toStdString(),
                  Mode.Verdict)
            << Where;
        ASSERT_EQ(Form.findChild<QLabel*>(QStringLiteral("PredictScore"))->text().toStdString(), Mode.Score)
            << Where;
        ASSERT_EQ(Form.findChild<QLineEdit*>(QStringLiteral("PredictAnswer"))->isVisible(), Mode.AsksValue)
            << Where;
        for (int LineNo = 1; LineNo <= lesson::LineCount; ++LineNo)
            ASSERT_EQ(W.Row(LineNo)->IsFramed(), LineNo == Mode.Frame) << Where << " row " << LineNo;

        ASSERT_LE(W.ScreenLines().size(), 5) << Where;
        // The window shows exactly its session's picture, and the session
        // stands where the core alone stands.
        ASSERT_EQ(support::FormText(W), support::PictureText(Core.Shown())) << Where;
        ASSERT_EQ(CoreState(Core), CoreState(Model)) << Where;
    }
};

TEST_P(RandomClicks, AnySequenceKeepsTheWindowConsistent)
{
    // A fixed seed unless told one: ./test.sh gives each commit its own.
    const std::uint64_t Seed = EnvNumber("LESSON_RANDOM_SEED", 20261218);
    const std::uint64_t Events = EnvNumber("LESSON_RANDOM_EVENTS", 5000);
    std::cout << "random clicks: seed " << Seed << ", " << Events << " events (LESSON_RANDOM_SEED=" << Seed
              << " replays it)" << std::endl;
    RecordProperty("seed", std::to_string(Seed));

    Random.seed(Seed);
    // Next and Tick come most often, so runs get far. Each run is, by a coin
    // flipped while the window is idle, either patient (never stopped, so it
    // reaches its end) or impatient (stopped at any stage). Patient runs go
    // back less than forward and never jump, so they still end.
    // Weights: Start, Next, Stop, Auto, Pause, Tick, tab, Space, Return, Enter, Tab,
    // PageDown, PageUp, Home, End, +, -, F1, F11, Escape, =, Shift+PageDown,
    // Ctrl+PageDown, Ctrl+PageUp, held PageDown, Shift+Tab, Ctrl+Tab, Ctrl+Shift+Tab,
    // the four arrows, F2, a digit, a row clicked, a value typed, help closed, screen changed.
    std::discrete_distribution<int> Patient({3, 28, 0, 3, 3, 28, 2, 8, 6, 3, 3, 8, 3, 0, 0, 1, 1, 1, 1, 2,
                                             1, 1,  1, 1, 1, 2,  1, 1, 1, 1, 1, 1, 1, 1, 4, 8, 6, 1, 1});
    std::discrete_distribution<int> Impatient({4, 22, 3, 3, 4, 22, 2, 6, 6, 2, 4, 6, 6, 2, 2, 1, 1, 1, 1, 2,
                                               1, 1,  1, 1, 1, 2,  1, 1, 1, 1, 1, 1, 1, 1, 3, 6, 4, 1, 1});
    static_assert(EventCount == 38);
    std::bernoulli_distribution Coin(0.5);
    bool Patience = true;
    int Finished = 0;
    Check("at start");
    for (std::uint64_t n = 0; n < Events; ++n) {
        if (W.bbStart->isEnabled())
            Patience = Coin(Random);
        const auto What = static_cast<Event>(Patience ? Patient(Random) : Impatient(Random));
        const int Before = Form.Core().Engine().NextState();
        Apply(What);
        AfterEvent();
        // The model moves its focus where its own rule says, as the window does.
        Model.Take();
        // Now and then, what the window posted to itself (repaints, layouts,
        // moves) is delivered, as an event loop would: a long run then neither
        // piles it up nor checks only a window that never gets to it. Timers
        // stay out: ticks come from the test alone.
        if (n % 256 == 255)
            QCoreApplication::sendPostedEvents();
        const std::string Where =
            "event " + std::to_string(n) + " (" + std::to_string(What) + ") of seed " + std::to_string(Seed);
        if (qEnvironmentVariableIsSet("DEBUGRC"))
            std::cerr << Where << " core focus " << view::NameOf(Form.Core().Focus()) << " shown "
                      << view::NameOf(FocusShown()) << " page " << Form.Core().Page() << " active "
                      << (QApplication::activeWindow()
                              ? QApplication::activeWindow()->metaObject()->className()
                              : "-")
                      << " help " << HelpShown() << " full " << Form.IsFullScreen() << "\n";
        Check(Where);
        if (HasFatalFailure())
            return;
        // A run that reached its end (or was stopped right after its answer)
        // leaves exactly the lesson's screen.
        if (Before == 110 && Form.Core().Engine().NextState() == 0) {
            ++Finished;
            ASSERT_EQ(W.ScreenLines(), FinishedScreen) << Where;
        }
    }
    std::cout << "random clicks: " << Finished << " runs reached their end" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Shown, RandomClicks, testing::Values(1.0, 0.8),
                         [](const testing::TestParamInfo<double>& Info) {
                             return Info.param < 1 ? std::string("SmallerThroughAView")
                                                   : std::string("AsDesigned");
                         });

}  // namespace
