#pragma once

// One lesson as a frontend drives it: the engine drawing into the picture,
// and everything a user can do, as commands. The session decides what can be
// done now, what it does, where the keyboard focus goes, which page, help and
// full screen are shown, and when Auto's next step is due; a frontend only
// turns its clicks, keys and timer into commands and shows each update. A
// step back replays the run into the picture alone, so a frontend sees only
// where it ends.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "lesson/lesson.h"
#include "lesson/script.h"
#include "view/commands.h"
#include "view/keys.h"
#include "view/picture.h"
#include "view/predict.h"
#include "view/words.h"

namespace view {

// The frontend's clock: milliseconds from any start, never going back.
using Clock = std::function<double()>;
Clock SteadyClock();

// The pages, first to last.
inline constexpr int PageCount = 2;

struct Update {
    Changes Changed;  // what to show anew
    // The step's sentence, with what led to it ("Шаг назад. Строка 9: …"), or
    // the news of a change of pace; empty when the event took no step and
    // changed nothing worth telling (a pause, a key with nothing to do).
    std::string Sentence;
    bool RunEnded = false;  // the run ended or was stopped
    lesson::RunState Run = lesson::RunState::Idle;
    int Steps = 0;         // the steps the run has taken (0 with no run going)
    CommandSet Available;  // what can be done now
    // Where the keyboard focus goes now, where it is to move.
    std::optional<Focusable> Focus;
    // The page, the help and full screen, where they changed.
    std::optional<int> Page;
    std::optional<bool> Help;
    std::optional<bool> FullScreen;
    // Auto's next step is due in so many milliseconds; none while no step is
    // due. A frontend arms its one-shot timer with it after every update (and
    // stops it where there is none), and calls Tick when it runs out.
    std::optional<int> TickIn;
    // The predict mode's question, verdict, score and frame, where they changed.
    std::optional<predict::Shown> Predict;
};

class Session {
public:
    // Words: the lesson's texts; Tr: the user's language for everything else;
    // Now: the frontend's clock, which paces Auto.
    explicit Session(lesson::Texts Words = lesson::RussianTexts(), Translate Tr = Untranslated,
                     Clock Now = SteadyClock());
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Whether What can be done now (N: the step of GoTo, the page of ShowPage).
    bool Can(Command What, int N = 0) const;
    // Does What, where it can be done now; returns whether it was.
    bool Do(Command What, int N = 0);
    CommandSet Available() const;

    // A key, as the key table takes it. Returns whether it was the lesson's:
    // then the frontend does nothing else with it; otherwise it goes on to
    // the control with the focus, as it would without the lesson.
    bool Key(const KeyPress& Press);

    // The frontend's timer ran out. Auto's step is taken when it is due;
    // a timer that ran out a little early is armed again for the rest (the
    // next update says when), and one that was held up (a hidden page, a
    // stopped process) takes one step, never a burst.
    void Tick();

    // A press of the mouse on the lesson, beside its help: while the help is
    // open it closes the help and does nothing else (the frontend drops the
    // press: true), as the help keeps the lesson from the mouse.
    bool PressBesideHelp();

    // The predict mode: whether it is on, and what it shows now.
    bool Predicting() const { return PredictOn; }
    predict::Shown Prediction() const;
    // A value typed in its field, answered with Return: whether it was one
    // (digits, with a minus or not); where it was not, nothing is done.
    bool AnswerValue(std::string_view Text);

    // Where the keyboard focus is now: the frontend tells each move the user
    // or the platform made, so that keys and the focus rule know it.
    void Focused(Focusable Where);

    // The first update of a frontend that shows the lesson: everything.
    Update Open();
    // What the events since the last update changed.
    Update Take();

    lesson::RunState Run() const { return Lesson.Run(); }
    int Steps() const { return Lesson.StepsTaken(); }
    int Page() const { return ShownPage; }
    bool HelpShown() const { return Help; }
    bool FullScreen() const { return Full; }
    Focusable Focus() const { return FocusOn; }
    // When Auto's next step is due, on the frontend's clock.
    std::optional<double> TickDue() const { return Due; }

    // Auto's pace: the interval between two automatic steps.
    int Interval() const { return Shown().Interval(); }
    void SetInterval(int Ms);  // clamped to the paces Auto can take

    const Picture& Shown() const { return View; }
    const lesson::Texts& Words() const { return Lesson.Words(); }
    const Translate& Translator() const { return Tr; }
    // The engine behind it, to read: for tests and benchmarks.
    const lesson::Lesson& Engine() const { return Lesson; }

private:
    bool Idle() const { return Run() == lesson::RunState::Idle; }
    void Press(lesson::Button Which);
    void Jump(int N, const char* Words);
    bool Faster();
    bool Slower();
    void NewPace(int Ms);
    std::string Pace() const;
    void ShowPage(int N);
    bool OnAnotherPage(Focusable Where) const;  // a control of the page not shown
    bool Applies(KeyScope Where) const;
    void Schedule(int RearmsBefore, std::optional<double> TickWasDue);
    std::optional<int> TickIn() const;
    void FocusRule(bool RunEnded);

    std::string Lead;  // what led to the step, said before its sentence
    std::string News;  // said where no step was taken: a new pace
    bool WasIdle = true;
    Translate Tr;
    Clock Now;
    Picture View;
    lesson::Lesson Lesson;

    int ShownPage = 0;
    bool Help = false;
    bool Full = false;
    Focusable FocusOn = Focusable::Tabs;
    Focusable FocusBeforeHelp = Focusable::Tabs;
    std::optional<Focusable> FocusWanted;
    // What the last update said of them, so the next says what changed.
    int TakenPage = 0;
    bool TakenHelp = false;
    bool TakenFull = false;

    std::optional<double> Due;  // Auto's next step
    double From = 0;            // when the interval under way began

    // The predict mode.
    enum class Asking { Nothing, Line, Value };
    Asking Asks() const;
    bool AtAsked() const;  // the engine stands where the question was asked
    void Answered(const std::string& Verdict);
    void NewCount();
    bool PredictOn = false;
    int Frame = 0;              // the row in the keyboard's frame; 0: none
    bool FrameMoved = false;    // by Up, Down or a typed number, for this question
    int Typed = 0;              // the row number typed so far
    bool ValuePending = false;  // the line was right; the value is asked
    std::string LineVerdict;    // the line's verdict, while the value is asked
    std::string Verdict;        // the last answers', shown while the engine stands where they left it
    int Correct = 0;
    int AskedCount = 0;
    // Where the engine stood (its steps and state) when the question or the
    // verdict was made: a step taken another way makes both stale.
    std::pair<int, int> QuestionAt{-1, -1};
    std::pair<int, int> VerdictAt{-1, -1};
    Focusable FocusBeforeAnswer = Focusable::Next;
    predict::Shown TakenPredict;
};

}  // namespace view
