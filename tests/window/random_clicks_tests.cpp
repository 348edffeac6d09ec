// Thirty impatient students: long seeded sequences of clicks on any button,
// enabled or not, keys on whatever has the focus (Space, Return, Enter, Tab,
// a presenter remote's PageDown and PageUp, Home, End, + and - for Auto's
// pace, F1 for help, F11 and Escape for full screen), timer ticks and page
// switches, on the real window, as designed and shown smaller through a view
// (an 800 x 600 projector), where clicks and keys take the view's way in. After
// every event the window must be in one of its three run states and show
// exactly what the lesson engine, driven the same way against a recording
// model, says it should.
//
// The seed is printed; LESSON_RANDOM_SEED=<n> replays a failure and
// LESSON_RANDOM_EVENTS=<n> makes a longer run by hand.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <optional>
#include <random>

#include "desktop/Unit1.h"
#include "desktop/adapters/fixedpagetabwidget.h"
#include "desktop/adapters/scaledwindow.h"
#include "desktop/adapters/steptimer.h"
#include "desktop/widgets/colors.h"
#include "desktop/widgets/valuepanel.h"
#include "lesson/script.h"
#include "tests/recording_fakes.h"
#include "tests/support/formcontrols.h"
#include "tests/support/formtext.h"
#include "tests/support/picturetext.h"
#include "view/picture.h"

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
    SwitchPage,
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
    KeyEscape,    // out of full screen
    EventCount
};

// The parameter: shown through a view at this scale, or as designed (1).
class RandomClicks : public testing::TestWithParam<double> {
protected:
    TForm1 Form;
    FormControls W{Form};
    fakes::Rig Model;  // the engine against a recording display: what should be shown
    std::optional<ScaledWindow> View;
    bool ExpectFullScreen = false;
    bool HelpOpened = false;

    void SetUp() override
    {
        Model.Engine.Init();
        Model.View.ShowBlock(lesson::InitialLines);  // what the window's creation shows
        if (GetParam() < 1)
            View.emplace(&Form, GetParam());
        QWidget* Shown = View ? static_cast<QWidget*>(&*View) : &Form;
        Shown->show();
        QApplication::setActiveWindow(Shown);
        ASSERT_TRUE(QTest::qWaitForWindowActive(Shown));
    }

    // A click on a control's centre; through the view, where it shows there.
    // Full screen, the window is drawn elsewhere: the click goes to the control.
    void ClickOn(QWidget* Control)
    {
        if (!View || Form.IsFullScreen()) {
            // Shown through a view, a control on the other page is not there to click.
            if (!View || Control->isVisible())
                QTest::mouseClick(Control, Qt::LeftButton);
            return;
        }
        const QPoint Centre = Control->mapTo(&Form, Control->rect().center());
        const QPoint Shown(static_cast<int>(std::lround(Centre.x() * GetParam())),
                           static_cast<int>(std::lround(Centre.y() * GetParam())));
        QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, Shown);
    }

    // A key for the focused control; through the view, which passes it on.
    void KeyFor(QWidget* Focused, Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        // With the help window open the view would give it the key: the key
        // goes to the lesson's control as it would once the help is clicked away.
        const bool Through = View && !Form.IsFullScreen() && !HelpShown();
        // A help window that was open had the view's focus: the lesson takes it
        // back, as a click on it would.
        if (QGraphicsProxyWidget* Proxy = Form.graphicsProxyWidget(); Through && Proxy)
            Proxy->scene()->setFocusItem(Proxy);
        QTest::keyClick(Through ? View->viewport() : Focused, Key, Modifiers);
    }

    const std::array<QPushButton*, lesson::ButtonCount>& Buttons() const { return W.Buttons; }

    QWidget* Help() const { return Form.findChild<QWidget*>(QStringLiteral("Help")); }
    bool HelpShown() const { return Help() && Help()->isVisible(); }

    // The model's side of a press on a footer button: only an enabled one acts.
    void PressInModel(lesson::Button Which)
    {
        if (!Model.Controls.IsEnabled(Which))
            return;
        switch (Which) {
        case lesson::Button::Start: Model.Engine.Start(); break;
        case lesson::Button::Next: Model.Engine.Next(); break;
        case lesson::Button::Stop: Model.Engine.Stop(); break;
        case lesson::Button::Auto: Model.Engine.StartAuto(); break;
        case lesson::Button::PauseAuto: Model.Engine.PauseAuto(); break;
        }
    }

    bool ModelIdle() const { return Model.Controls.Enabled == lesson::ButtonsOf(lesson::RunState::Idle); }

    // The keys of the remote and of the run's ends, in the model: what each
    // should do, on the first page only, wherever the focus is there.
    void KeyInModel(Event What)
    {
        if (W.PageControl1->currentIndex() != 0)
            return;
        switch (What) {
        case KeyPageDown:
            if (Model.Controls.IsEnabled(lesson::Button::Next))
                Model.Engine.Next();
            else if (ModelIdle())
                Model.Engine.Start();
            break;
        case KeyPageUp:
            if (Model.Engine.CanStepBack())
                Model.Engine.StepBack();
            else if (ModelIdle() && Model.Engine.LastRunSteps() > 0)
                Model.Engine.GoToStep(Model.Engine.LastRunSteps());
            break;
        case KeyHome: Model.Engine.GoToStep(1); break;
        case KeyEnd: Model.Engine.GoToStep(lesson::LastStepByHand); break;
        default: break;
        }
    }

    void Apply(Event What)
    {
        QWidget* Focused = Form.focusWidget() ? Form.focusWidget() : &Form;
        if (What >= KeyPageDown) {
            static const std::map<Event, Qt::Key> Keys = {
                {KeyPageDown, Qt::Key_PageDown},
                {KeyPageUp, Qt::Key_PageUp},
                {KeyHome, Qt::Key_Home},
                {KeyEnd, Qt::Key_End},
                {KeyPlus, Qt::Key_Plus},
                {KeyMinus, Qt::Key_Minus},
                {KeyF1, Qt::Key_F1},
                {KeyF11, Qt::Key_F11},
                {KeyEscape, Qt::Key_Escape},
            };
            // Escape on the open help window closes it, and does nothing else.
            if (What == KeyEscape && HelpShown()) {
                QTest::keyClick(Help(), Qt::Key_Escape);
                HelpOpened = false;
                return;
            }
            KeyInModel(What);
            const bool WasFullScreen = Form.IsFullScreen();
            KeyFor(Focused, Keys.at(What));
            if (What == KeyF11 || What == KeyEscape) {
                ExpectFullScreen = What == KeyF11 ? !WasFullScreen : false;
                // A view that was left goes once its key is over.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            if (What == KeyF1)
                HelpOpened = true;
            return;
        }
        if (What >= KeySpace) {
            if (What != KeyTab) {
                const auto Row = Buttons();
                const auto At = std::find(Row.begin(), Row.end(), Focused);
                if (At != Row.end())
                    PressInModel(lesson::AllButtons[static_cast<std::size_t>(At - Row.begin())]);
            }
            const Qt::Key Key = What == KeySpace    ? Qt::Key_Space
                                : What == KeyReturn ? Qt::Key_Return
                                : What == KeyEnter  ? Qt::Key_Enter
                                                    : Qt::Key_Tab;
            KeyFor(Focused, Key, What == KeyEnter ? Qt::KeypadModifier : Qt::NoModifier);
            return;
        }
        if (What <= ClickPause) {
            QPushButton* Button = Buttons()[static_cast<std::size_t>(What)];
            // A click reaches the model only where the model's button is enabled;
            // whether the two agree is checked after every event. Through the
            // view a click lands on what shows: on the copy page, its text.
            if (!View || Button->isVisible())
                PressInModel(lesson::AllButtons[static_cast<std::size_t>(What)]);
            ClickOn(Button);
        } else if (What == Tick) {
            // A tick arrives only while the timer runs; it goes through the
            // timer's own signal, as a real one does.
            if (Model.Controls.Timer)
                Model.Engine.TimerTick();
            if (W.Timer1->Enabled())
                emit W.Timer1->Tick();
        } else {
            W.PageControl1->setCurrentIndex(1 - W.PageControl1->currentIndex());
        }
    }

    // The invariants of the run states, and the window against the model.
    void Check(const std::string& Where)
    {
        const lesson::Lesson& Engine = Form.Core().Engine();
        ASSERT_EQ(Engine.Auto, W.Timer1->Enabled()) << Where;
        ASSERT_TRUE(lesson::IsState(Engine.NextStep)) << Where << " NextStep " << Engine.NextStep;

        const lesson::ButtonPattern Enabled = W.Enabled();
        const lesson::ButtonPattern Idle = lesson::ButtonsOf(lesson::RunState::Idle);
        const lesson::ButtonPattern ByHand = lesson::ButtonsOf(lesson::RunState::ByHand);
        const lesson::ButtonPattern Automatic = lesson::ButtonsOf(lesson::RunState::Automatic);
        const bool Known = Engine.Auto ? Enabled == Automatic : (Enabled == Idle || Enabled == ByHand);
        ASSERT_TRUE(Known) << Where;
        if (Enabled == Idle) {
            ASSERT_EQ(Engine.NextStep, 0) << Where;
        }

        ASSERT_EQ(Enabled, Model.Controls.Enabled) << Where;
        // The focus never rests on a disabled footer button.
        for (QPushButton* Button : Buttons())
            ASSERT_FALSE(Form.focusWidget() == Button && !Button->isEnabled())
                << Where << " focus on disabled " << Button->objectName().toStdString();
        ASSERT_EQ(Engine.NextStep, Model.Engine.NextStep) << Where;
        ASSERT_EQ(Engine.Auto, Model.Engine.Auto) << Where;

        const QStringList Screen = W.ScreenLines();
        ASSERT_LE(Screen.size(), 5) << Where;
        QStringList Expected;
        for (const std::string& Line : Model.View.Screen)
            Expected << QString::fromStdString(Line);
        ASSERT_EQ(Screen, Expected) << Where;

        for (int n = 1; n <= lesson::LineCount; ++n) {
            const QPalette Row = W.Row(n)->palette();
            const fakes::CodeLine& Line = Model.View.Lines[static_cast<std::size_t>(n)];
            ASSERT_EQ(Row.color(QPalette::Window), Line.Highlighted ? QColor(Qt::yellow) : QColor(Qt::white))
                << Where << " line " << n;
            ASSERT_EQ(Row.color(QPalette::WindowText), display::ToQColor(Line.Font, Row))
                << Where << " line " << n;
        }
        const auto Colour = [](fakes::Mark M) {
            return M == fakes::Mark::Read      ? display::clReadMark
                   : M == fakes::Mark::Written ? display::clWrittenMark
                                               : display::clInfoBk;
        };
        for (display::Box Box : {display::Box::I, display::Box::J, display::Box::K}) {
            const display::ValuePanel* Panel = W.BoxPanel(Box);
            ASSERT_EQ(Panel->Caption().toStdString(), Model.View.BoxOf(Box).Caption) << Where;
            ASSERT_EQ(Panel->Color(), Colour(Model.View.BoxOf(Box).Background)) << Where;
        }
        for (int r = 1; r <= display::CellRows; ++r)
            for (int c = 1; c <= display::CellCols; ++c) {
                const fakes::Shown& Cell =
                    Model.View.Cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                ASSERT_EQ(W.Cell(r, c)->Caption().toStdString(), Cell.Caption) << Where;
                ASSERT_EQ(W.Cell(r, c)->Color(), Colour(Cell.Background)) << Where;
            }
        // Auto's pace is the core's, one of those it can take.
        ASSERT_EQ(W.Timer1->Interval(), Form.Core().Interval()) << Where;
        ASSERT_TRUE(view::IsInterval(Form.Core().Interval())) << Where;
        // Full screen as the keys left it, the window shown either way; the
        // help window shown once asked for.
        ASSERT_EQ(Form.IsFullScreen(), ExpectFullScreen) << Where;
        ASSERT_TRUE(Form.isVisible()) << Where;
        ASSERT_EQ(HelpShown(), HelpOpened) << Where;
        // And the window shows exactly the core's picture.
        ASSERT_EQ(support::FormText(W), support::PictureText(Form.Core().Shown())) << Where;
    }
};

TEST_P(RandomClicks, AnySequenceKeepsTheWindowConsistent)
{
    const std::uint64_t Seed = EnvNumber("LESSON_RANDOM_SEED", std::random_device{}());
    const std::uint64_t Events = EnvNumber("LESSON_RANDOM_EVENTS", 5000);
    std::cout << "random clicks: seed " << Seed << ", " << Events << " events (LESSON_RANDOM_SEED=" << Seed
              << " replays it)" << std::endl;
    RecordProperty("seed", std::to_string(Seed));

    std::mt19937_64 Random(Seed);
    // Next and Tick come most often, so runs get far. Each run is, by a coin
    // flipped while the window is idle, either patient (never stopped, so it
    // reaches its end) or impatient (stopped at any stage).
    // Weights: Start, Next, Stop, Auto, Pause, Tick, page, Space, Return, Enter, Tab,
    // PageDown, PageUp, Home, End, +, -, F1, F11, Escape. Patient runs go back
    // less than forward and never jump, so they still end.
    std::discrete_distribution<int> Patient({3, 28, 0, 3, 3, 28, 2, 8, 6, 3, 3, 8, 3, 0, 0, 1, 1, 1, 1, 1});
    std::discrete_distribution<int> Impatient({4, 22, 3, 3, 4, 22, 2, 6, 6, 2, 4, 6, 6, 2, 2, 1, 1, 1, 1, 1});
    std::bernoulli_distribution Coin(0.5);
    bool Patience = true;
    int Finished = 0;
    Check("at start");
    for (std::uint64_t n = 0; n < Events; ++n) {
        if (W.bbStart->isEnabled())
            Patience = Coin(Random);
        const auto What = static_cast<Event>(Patience ? Patient(Random) : Impatient(Random));
        const int Before = Form.Core().Engine().NextStep;
        Apply(What);
        // Now and then, what the window posted to itself (repaints, layouts,
        // moves) is delivered, as an event loop would: a long run then neither
        // piles it up nor checks only a window that never gets to it. Timers
        // stay out: ticks come from the test alone.
        if (n % 256 == 255)
            QCoreApplication::sendPostedEvents();
        const std::string Where =
            "event " + std::to_string(n) + " (" + std::to_string(What) + ") of seed " + std::to_string(Seed);
        Check(Where);
        if (HasFatalFailure())
            return;
        // Only the model's state counts here; its record of calls would grow
        // with every event of a long run.
        Model.Log.clear();
        // A run that reached its end (or was stopped right after its answer)
        // leaves exactly the lesson's screen.
        if (Before == 110 && Form.Core().Engine().NextStep == 0) {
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
