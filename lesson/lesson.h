#pragma once

// The step machine and run control of the lesson. It plays the lesson program
// one state per DoStep and turns clicks and timer ticks into steps; everything it
// shows goes through display::Display, and it reaches the five buttons and the
// step timer only through Controls, so it runs without a window.

#include <array>

#include "display/display.h"

namespace lesson {

enum class Button { Start, Next, Stop, Auto, PauseAuto };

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
    static constexpr int Rows = 3;
    static constexpr int Cols = 5;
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

class Lesson {
public:
    Lesson(display::Display& view, Controls& controls);
    void Init();       // the last steps of FormCreate
    void Start();      // bbStartClick
    void Next();       // bbNextClick
    void Stop();       // bbStopClick, also state 110
    void StartAuto();  // bbAutoClick
    void PauseAuto();  // bbPauseAutoClick
    void TimerTick();  // Timer1Timer
    void DoStep();
    int NextStep = 0;  // public: the window and tests read it, tests set it
    bool Auto = false;

    // The lesson variables. No run resets them: each run writes every one of
    // them before it reads it.
    int x_i = 0;
    int x_j = 0;
    int x_k = 0;
    TArray A;

private:
    void SetI(int Value);
    void SetJ(int Value);
    void SetK(int Value);
    void SetCell(int Value, int Row, int Col);
    void SetButtons(bool Start, bool Next, bool Stop, bool Auto, bool PauseAuto);

    display::Display& View;
    Controls& Ctl;
};

}  // namespace lesson
