#pragma once

// The step machine and run control of the lesson. It plays the lesson program
// one state per DoStep and turns clicks and timer ticks into steps; everything it
// shows goes through display::Display, and it reaches the five buttons and the
// step timer only through Controls, so it runs without a window.

#include <array>
#include <cstddef>
#include <string>

#include "lesson/display.h"
#include "lesson/script.h"

namespace lesson {

// The footer's buttons, left to right.
enum class Button { Start, Next, Stop, Auto, PauseAuto };
inline constexpr std::size_t ButtonCount = 5;
inline constexpr std::array<Button, ButtonCount> AllButtons = {Button::Start, Button::Next, Button::Stop,
                                                               Button::Auto, Button::PauseAuto};
constexpr std::size_t IndexOf(Button Which)
{
    return static_cast<std::size_t>(Which);
}

// Which buttons are enabled, in the order of AllButtons.
using ButtonPattern = std::array<bool, ButtonCount>;

// Between two events the window is in one of these; paused is stepping by hand.
enum class RunState { Idle, ByHand, Automatic };
inline constexpr std::array<RunState, 3> AllRunStates = {RunState::Idle, RunState::ByHand,
                                                         RunState::Automatic};

// The enabled buttons of each run state.
constexpr ButtonPattern ButtonsOf(RunState State)
{
    switch (State) {
    case RunState::Idle: return {true, false, false, true, false};
    case RunState::ByHand: return {false, true, true, false, true};
    case RunState::Automatic: return {false, false, true, false, true};
    }
    return {};
}

class Controls {  // the five buttons and the step timer, as the window provides them
public:
    virtual ~Controls() = default;
    virtual void SetButtonEnabled(Button Which, bool Enabled) = 0;
    virtual bool TimerEnabled() const = 0;
    virtual void SetTimerEnabled(bool Enabled) = 0;
};

// The lesson's array A[1..3, 1..5], indexed as the lesson indexes it.
class TArray {
public:
    static constexpr int Rows = display::CellRows;
    static constexpr int Cols = display::CellCols;
    int& operator()(int Row, int Col) { return Cells[Index(Row, Col)]; }
    int operator()(int Row, int Col) const { return Cells[Index(Row, Col)]; }

private:
    static std::size_t Index(int Row, int Col);
    std::array<int, Rows * Cols> Cells{};
};

// The numbers of the 21 states, in the order a run first reaches them.
inline constexpr std::array<int, 21> StateNumbers = {0,  5,  7,  10, 18, 20, 30, 35, 40,  50, 53,
                                                     55, 60, 70, 75, 80, 85, 90, 95, 100, 110};

bool IsState(int Value);

// A whole run takes RunLength steps; the last one, the closing Stop, ends it.
// The step before it is the last a run by hand can show: the answer printed,
// the memory as the count left it.
inline constexpr int RunLength = 124;
inline constexpr int LastStepByHand = RunLength - 1;

class Lesson {
public:
    // Texts: what the run writes and the program it stands for, in the
    // lesson's language; Russian unless told otherwise.
    Lesson(display::Display& view, Controls& controls, Texts texts = RussianTexts());
    void Init();       // the window opens idle
    void Start();      // the Start button: a run stepped by hand
    void Next();       // the Next button: one step
    void Stop();       // the Stop button; also the run's last state
    void StartAuto();  // the Auto button: a run stepped by the timer
    void PauseAuto();  // the Pause button: by hand or by the timer, no step taken
    void TimerTick();  // the step timer ran out
    // Back one step in a run stepped by hand, to show again exactly what was
    // shown before the last step; the next step performs it again. It goes back
    // as far as the run's first step, never ends the run, and touches neither
    // the buttons nor the timer; in an automatic run, or with no step to go
    // back to, it does nothing. Returns whether it went back.
    bool StepBack();
    bool CanStepBack() const { return !Auto && Steps >= 2; }
    // Shows step N of a run (1 to LastStepByHand, clamped) as a run by hand that
    // went there step by step, from any run state: the buttons of a run by hand,
    // the timer off. The next step performs step N + 1.
    void GoToStep(int N);
    // The steps the last finished or stopped run had taken when it ended: 0
    // before the first run ends.
    int LastRunSteps() const { return LastRun; }
    void DoStep();
    // The steps this run has taken: 0 while idle, 1 once Start or Auto has
    // performed the run's first state.
    int StepsTaken() const { return Steps; }
    const Texts& Words() const { return Text; }

    // Between two events the engine is in one of the three run states.
    RunState Run() const;

    // The engine's state, to read: the number of the state the next step
    // performs (NextStep), whether timed stepping is on (Auto), and the lesson
    // variables, which no run resets (each run writes every one of them before
    // it reads it).
    int NextState() const { return NextStep; }
    bool IsAuto() const { return Auto; }
    int I() const { return x_i; }
    int J() const { return x_j; }
    int K() const { return x_k; }
    const TArray& Array() const { return A; }

    // A position to perform the next step from, as no run need reach it (a
    // state number that is none, the variables at any value): for the tests
    // of single states.
    struct Position {
        int NextStep = 0;
        bool Auto = false;
        int x_i = 0;
        int x_j = 0;
        int x_k = 0;
        TArray A;
    };
    void Prepare(const Position& At);

private:
    void SetI(int Value);
    void SetJ(int Value);
    void SetK(int Value);
    void SetCell(int Value, int Row, int Col);
    void SetButtons(RunState State);
    void ShowBoxesUnassigned();
    void ShowCellsUnassigned();
    void Replay(int Target);

    display::Display& View;
    Controls& Ctl;
    Texts Text;
    int NextStep = 0;
    bool Auto = false;
    int x_i = 0;
    int x_j = 0;
    int x_k = 0;
    TArray A;
    int Steps = 0;
    int LastRun = 0;
};

}  // namespace lesson
