#include "lesson/lesson.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "lesson/script.h"

namespace lesson {

using display::Box;

std::size_t TArray::Index(int Row, int Col)
{
    assert(Row >= 1 && Row <= Rows && Col >= 1 && Col <= Cols);
    return static_cast<std::size_t>((Row - 1) * Cols + (Col - 1));
}

bool IsState(int Value)
{
    return std::find(StateNumbers.begin(), StateNumbers.end(), Value) != StateNumbers.end();
}

Lesson::Lesson(display::Display& view, Controls& controls, Texts texts)
    : View(view)
    , Ctl(controls)
    , Text(std::move(texts))
{}

void Lesson::SetI(int Value)
{
    x_i = Value;
    View.ShowValue(Box::I, IntToStr(Value), true);
}

void Lesson::SetJ(int Value)
{
    x_j = Value;
    View.ShowValue(Box::J, IntToStr(Value), true);
}

void Lesson::SetK(int Value)
{
    x_k = Value;
    View.ShowValue(Box::K, IntToStr(Value), true);
}

// The array is written before the cell shows it, so the display only shows.
void Lesson::SetCell(int Value, int Row, int Col)
{
    A(Row, Col) = Value;
    View.SetCell(Value, Row, Col, true);
}

// Buttons are always set in the order of the footer, left to right.
void Lesson::SetButtons(RunState State)
{
    const ButtonPattern Enabled = ButtonsOf(State);
    for (Button Which : AllButtons)
        Ctl.SetButtonEnabled(Which, Enabled[IndexOf(Which)]);
}

RunState Lesson::Run() const
{
    if (Auto)
        return RunState::Automatic;
    return Steps > 0 ? RunState::ByHand : RunState::Idle;
}

void Lesson::Prepare(const Position& At)
{
    NextStep = At.NextStep;
    Auto = At.Auto;
    x_i = At.x_i;
    x_j = At.x_j;
    x_k = At.x_k;
    A = At.A;
}

void Lesson::Init()
{
    NextStep = 0;
    // Idle, but Auto keeps the enabled state it was created with.
    const ButtonPattern Enabled = ButtonsOf(RunState::Idle);
    for (Button Which : AllButtons)
        if (Which != Button::Auto)
            Ctl.SetButtonEnabled(Which, Enabled[IndexOf(Which)]);
}

void Lesson::Start()
{
    SetButtons(RunState::ByHand);
    Auto = false;
    NextStep = 0;
    Steps = 0;
    DoStep();
}

void Lesson::Next()
{
    DoStep();
}

void Lesson::StartAuto()
{
    SetButtons(RunState::Automatic);
    Auto = true;
    NextStep = 0;
    Steps = 0;
    DoStep();  // state 0's re-arm starts the first full interval
}

void Lesson::PauseAuto()
{
    if (Auto) {
        Auto = false;
        if (Ctl.TimerEnabled())
            Ctl.SetTimerEnabled(false);
        Ctl.SetButtonEnabled(Button::Next, true);
    } else {
        Ctl.SetButtonEnabled(Button::Next, false);
        Auto = true;
        Ctl.SetTimerEnabled(true);
    }
}

void Lesson::TimerTick()
{
    // Disabled first, so the step's re-arm starts a fresh full interval.
    Ctl.SetTimerEnabled(false);
    DoStep();
}

void Lesson::ShowBoxesUnassigned()
{
    for (Box Panel : {Box::I, Box::J, Box::K}) {
        View.ShowUnassigned(Panel);
        View.MarkNormal(Panel);
    }
}

void Lesson::ShowCellsUnassigned()
{
    View.ClearCellMarks();
    for (int Row = 1; Row <= TArray::Rows; ++Row)
        for (int Col = 1; Col <= TArray::Cols; ++Col)
            View.SetCellUnassigned(Row, Col);
}

void Lesson::Stop()
{
    Ctl.SetTimerEnabled(false);
    Auto = false;
    NextStep = 0;
    if (Steps > 0)
        LastRun = Steps;
    Steps = 0;
    View.HighlightLine(0);
    SetButtons(RunState::Idle);
    ShowBoxesUnassigned();
    View.ShowBlock(NoLines);
    ShowCellsUnassigned();
    View.AddScreenLine(Text.ClosingLine);
}

// The run is the same every time, so the view before the last step is the
// run's start replayed: the memory view as before a run (state 0 clears the
// listing's colours and the screen itself), then every step but the last.
bool Lesson::StepBack()
{
    if (!CanStepBack())
        return false;
    Replay(Steps - 1);
    return true;
}

void Lesson::GoToStep(int N)
{
    if (Ctl.TimerEnabled())
        Ctl.SetTimerEnabled(false);
    Auto = false;
    SetButtons(RunState::ByHand);
    Replay(std::clamp(N, 1, LastStepByHand));
}

void Lesson::Replay(int Target)
{
    ShowBoxesUnassigned();
    ShowCellsUnassigned();
    NextStep = 0;
    Steps = 0;
    while (Steps < Target && IsState(NextStep))
        DoStep();
}

// One case per state of the lesson, operations in the order the lesson needs
// them; each case ends by naming the state that follows.
void Lesson::DoStep()
{
    switch (NextStep) {
    case 0:  // randomize: the run starts, the screen gets its three rows
        View.HighlightLine(6);
        View.ClearScreen();
        View.AddScreenLine("");
        View.AddScreenLine("");
        View.AddScreenLine("");
        View.ShowBlock(NoLines);
        NextStep = 5;
        break;
    case 5:  // fill loop over i: entry
        View.HighlightLine(7);
        SetI(1);
        View.ShowBlock(FillLines);
        NextStep = 7;
        break;
    case 7:  // fill loop over j: entry
        View.HighlightLine(8);
        View.ShowInnerBlock(FillInnerLines);
        View.MarkNormal(Box::I);
        SetJ(1);
        NextStep = 10;
        break;
    case 10:  // A[i, j] := i + j
        View.HighlightLine(9);
        View.MarkNormal(Box::I);
        View.MarkNormal(Box::J);
        View.ClearCellMarks();
        SetCell(x_i + x_j, x_i, x_j);
        View.MarkRead(Box::I);
        View.MarkRead(Box::J);
        NextStep = 18;
        break;
    case 18:  // fill loop over j: next pass
        View.HighlightLine(8);
        View.ClearCellMarks();
        SetJ(x_j + 1);
        NextStep = x_j > 5 ? 20 : 10;
        break;
    case 20:  // fill loop over i: next pass
        View.HighlightLine(7);
        View.ShowBlock(FillLines);
        View.ClearCellMarks();
        SetI(x_i + 1);
        NextStep = x_i > 3 ? 30 : 7;
        break;
    case 30:  // print loop over i: entry
        View.HighlightLine(10);
        View.MarkNormal(Box::J);
        SetI(1);
        View.ShowBlock(PrintLines);
        NextStep = 35;
        break;
    case 35:  // print loop over j: entry
        View.HighlightLine(12);
        View.ShowInnerBlock(PrintInnerLines);
        View.MarkNormal(Box::I);
        SetJ(1);
        NextStep = 40;
        break;
    case 40:  // write(A[i, j]:3)
        View.HighlightLine(13);
        View.MarkNormal(Box::I);
        View.MarkNormal(Box::J);
        View.ClearCellMarks();
        View.MarkCellRead(x_i, x_j);
        View.AppendToScreenLine(x_i - 1, FormatElement(A(x_i, x_j)));
        NextStep = 50;
        break;
    case 50:  // print loop over j: next pass
        View.HighlightLine(12);
        View.ClearCellMarks();
        SetJ(x_j + 1);
        NextStep = x_j > 5 ? 53 : 40;
        break;
    case 53:  // writeln: the next row is already on the screen
        View.HighlightLine(14);
        View.ClearCellMarks();
        View.MarkNormal(Box::I);
        View.MarkNormal(Box::J);
        View.ShowBlock(PrintLines);
        NextStep = 55;
        break;
    case 55:  // print loop over i: next pass
        View.HighlightLine(10);
        View.ShowBlock(PrintLines);
        View.ClearCellMarks();
        SetI(x_i + 1);
        NextStep = x_i > 3 ? 60 : 35;
        break;
    case 60:  // k := 0
        View.HighlightLine(16);
        View.MarkNormal(Box::I);
        View.MarkNormal(Box::J);
        SetK(0);
        View.ClearCellMarks();
        View.ShowBlock(NoLines);
        NextStep = 70;
        break;
    case 70:  // count loop over i: entry
        View.HighlightLine(17);
        View.MarkNormal(Box::J);
        View.MarkNormal(Box::K);
        SetI(1);
        View.ShowBlock(CountLines);
        NextStep = 75;
        break;
    case 75:  // count loop over j: entry
        View.HighlightLine(18);
        View.ShowInnerBlock(CountInnerLines);
        View.MarkNormal(Box::I);
        SetJ(1);
        NextStep = 80;
        break;
    case 80:  // if A[i, j] > 5: green when counted, maroon when not
        View.HighlightLine(19);
        View.MarkNormal(Box::I);
        View.MarkNormal(Box::J);
        View.ClearCellMarks();
        View.MarkCellRead(x_i, x_j);
        View.ColorLine(20, display::clGreen);
        if (A(x_i, x_j) > 5) {
            NextStep = 85;
            View.ColorLine(19, display::clGreen);
        } else {
            NextStep = 90;
            View.ColorLine(19, display::clMaroon);
        }
        break;
    case 85:  // inc(k)
        View.HighlightLine(20);
        View.ClearCellMarks();
        View.MarkNormal(Box::I);
        View.MarkNormal(Box::J);
        SetK(x_k + 1);
        NextStep = 90;
        break;
    case 90:  // count loop over j: next pass
        View.HighlightLine(18);
        View.ShowInnerBlock(CountInnerLines);
        View.MarkNormal(Box::K);
        View.ClearCellMarks();
        SetJ(x_j + 1);
        NextStep = x_j > 5 ? 95 : 80;
        break;
    case 95:  // count loop over i: next pass
        View.HighlightLine(17);
        View.ShowBlock(CountLines);
        View.ClearCellMarks();
        View.MarkNormal(Box::J);
        SetI(x_i + 1);
        NextStep = x_i > 3 ? 100 : 75;
        break;
    case 100:  // writeln('Ответ = ', k)
        View.HighlightLine(21);
        View.ShowBlock(NoLines);
        View.ClearCellMarks();
        View.MarkNormal(Box::I);
        View.MarkRead(Box::K);
        View.AddScreenLine(FormatAnswer(x_k, Text.AnswerPrefix));
        NextStep = 110;
        break;
    case 110:  // end of the run: the same as the Stop button, and no re-arm
        Stop();
        return;
    default:  // not a state: nothing at all happens
        return;
    }
    ++Steps;
    // Re-arm: in automatic mode the next step comes one full interval after
    // this one ended.
    if (Auto)
        Ctl.SetTimerEnabled(true);
}

}  // namespace lesson
