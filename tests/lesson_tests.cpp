// Tests of the lesson engine without a window: the script, every state of the
// step machine and the run control, through recording fakes.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "lesson/lesson.h"
#include "lesson/script.h"
#include "recording_fakes.h"

using fakes::Mark;
using fakes::Rig;
using lesson::Button;

namespace {

// Characters, not bytes: line 21 is Cyrillic.
int CharCount(std::string_view Utf8)
{
    // A byte of the form 10xxxxxx continues a character, so counting the other bytes counts the
    // characters. The Cyrillic О is D0 9E: D0 & C0 is C0 and counts, 9E & C0 is 80 and does not.
    // The five letters of Ответ take ten bytes and give 5. The text must be valid UTF-8; an empty
    // one gives 0.
    int Count = 0;
    for (unsigned char Byte : Utf8)
        Count += (Byte & 0xC0) != 0x80;
    return Count;
}

// The rows that the tests expect on the screen: element [i, j] is i + j, right-aligned in three
// characters, without a separator. Row 1 runs from 1 + 1 = 2 to 1 + 5 = 6.
const std::vector<std::string> PrintedRows = {"  2  3  4  5  6", "  3  4  5  6  7", "  4  5  6  7  8"};

// Start, then Next until the run is over; returns the state each step performed.
std::vector<int> RunByHand(Rig& R)
{
    // NextState names the step still to be performed, so it is read before each call. Start itself
    // performs state 0, which is why that state is recorded here and not in the loop.
    std::vector<int> Performed{R.Engine.NextState()};
    R.Engine.Start();
    // The last state, 110, stops the run and disables Next, and that ends the loop. The limit of
    // 1000 keeps a step machine that never reaches its end from hanging the tests; a good run
    // records 124 states.
    while (R.Controls.IsEnabled(Button::Next)) {
        Performed.push_back(R.Engine.NextState());
        R.Engine.Next();
        if (Performed.size() > 1000)
            break;
    }
    return Performed;
}

}  // namespace

TEST(LessonScript, TextHasTheLessonsLinesWithTheirBlanks)
{
    const int Lengths[lesson::LineCount] = {12, 4,  19, 33, 5, 12, 20, 22, 23, 20, 7,
                                            22, 23, 12, 10, 9, 20, 22, 27, 15, 25, 4};
    for (int n = 0; n < lesson::LineCount; ++n)
        EXPECT_EQ(CharCount(lesson::LessonText[n]), Lengths[n]) << "line " << n + 1;
    EXPECT_EQ(lesson::LessonText[1], "var ");
    EXPECT_EQ(lesson::LessonText[14], "  end;    ");
    EXPECT_EQ(lesson::LessonText[18], "      if A[i, j] > 5 then  ");
    EXPECT_EQ(lesson::LessonText[20], "  writeln('Ответ = ', k);");
}

TEST(LessonScript, LineSetsHoldTheirBlocks)
{
    EXPECT_EQ(fakes::SetText(lesson::NoLines), "[]");
    EXPECT_EQ(fakes::SetText(lesson::FillLines), "[7,8,9]");
    EXPECT_EQ(fakes::SetText(lesson::FillInnerLines), "[8,9]");
    EXPECT_EQ(fakes::SetText(lesson::PrintLines), "[10,11,12,13,14,15]");
    EXPECT_EQ(fakes::SetText(lesson::PrintInnerLines), "[12,13]");
    EXPECT_EQ(fakes::SetText(lesson::CountLines), "[17,18,19,20]");
    EXPECT_EQ(fakes::SetText(lesson::CountInnerLines), "[18,19,20]");
    EXPECT_EQ(fakes::SetText(lesson::InitialLines), "[4,7,8,9,16,17,18,19,20]");
    // A set keeps the numbers 0 to 255. Values just outside, 256 and -1, are dropped silently and
    // do not wrap round to another member.
    EXPECT_EQ(fakes::SetText(lesson::MakeLineSet({0, 23, 255, 256, -1})), "[0,23,255]");
}

// A translation hands the engine its own texts: the program it shows and the
// two lines a run writes.
TEST(LessonScript, TheEngineWritesTheTextsItIsGiven)
{
    lesson::Texts English = lesson::RussianTexts();
    English.Program[20] = "  writeln('Answer = ', k);";
    English.AnswerPrefix = "Answer = ";
    English.ClosingLine = "Program finished...";
    std::vector<std::string> Log;
    // The engine draws through these two objects and the test reads the results from them
    // afterwards, so they are declared first and outlive it.
    fakes::RecordingDisplay View(Log);
    fakes::RecordingControls Controls(Log);
    lesson::Lesson Engine(View, Controls, English);
    EXPECT_EQ(Engine.Words().Program[20], "  writeln('Answer = ', k);");
    Engine.Start();
    while (Controls.IsEnabled(Button::Next))
        Engine.Next();
    EXPECT_EQ(View.Screen.at(3), "Answer = 6");
    EXPECT_EQ(View.Screen.at(4), "Program finished...");

    // By default, the lesson's own Russian.
    Rig R;
    for (std::size_t n = 0; n < lesson::LessonText.size(); ++n)
        EXPECT_EQ(R.Engine.Words().Program[n], lesson::LessonText[n]);
    EXPECT_EQ(R.Engine.Words().AnswerPrefix, "Ответ = ");
    EXPECT_EQ(R.Engine.Words().ClosingLine, "Программа закончена...");
}

TEST(LessonScript, OutputTextsAreFormattedAsThePascalProgramPrints)
{
    // The width of three is a minimum: shorter numbers are padded on the left, the minus sign
    // takes up one of the places, and 1234 comes out whole with no blank before it.
    EXPECT_EQ(lesson::FormatElement(2), "  2");
    EXPECT_EQ(lesson::FormatElement(10), " 10");
    EXPECT_EQ(lesson::FormatElement(-7), " -7");
    EXPECT_EQ(lesson::FormatElement(1234), "1234");
    EXPECT_EQ(lesson::FormatAnswer(6), "Ответ = 6");
    EXPECT_EQ(lesson::FormatAnswer(-1), "Ответ = -1");
    EXPECT_EQ(lesson::IntToStr(-42), "-42");
}

#ifndef NDEBUG
// Where assertions are live (the sanitizer build), an index outside A[1..3, 1..5]
// stops the program instead of reading past the array.
TEST(LessonArrayDeathTest, AnIndexOutsideTheArrayIsCaught)
{
    // In this style the child process starts the test program afresh and runs this test up to the
    // statement that should die, instead of going on from a fork of the running process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    lesson::TArray A;
    // The last valid element is read first, which shows that the upper corner is inside the bounds
    // and that a new array holds zeros.
    EXPECT_EQ(A(3, 5), 0);
    // Each pair is one step outside on a single side: row 0, row 4, column 0, column 6. A bad
    // column must print the same text as a bad row, so splitting the assertion into a row check
    // and a column check would break the last two pairs.
    for (auto [Row, Col] : {std::pair{0, 1}, {4, 1}, {1, 0}, {1, 6}})
        EXPECT_DEATH(A(Row, Col) = 1, "Row >= 1") << Row << "," << Col;
}
#endif

TEST(StepMachine, FullRunByHandPlaysTheLessonIn124Steps)
{
    Rig R;
    R.Engine.Init();
    const std::vector<int> Performed = RunByHand(R);
    // An assertion that ends the test here, because front and back below need a vector that is not
    // empty.
    ASSERT_EQ(Performed.size(), 124u);
    EXPECT_EQ(Performed.front(), 0);
    EXPECT_EQ(Performed.back(), 110);

    std::map<int, int> Visits;
    for (int State : Performed)
        ++Visits[State];
    // Visits follow the 3 by 5 loops: states run once per row have 3, those run once per cell have
    // 15. State 85 has 6, one for each value above 5. The fill states 5 to 20 give 37 steps, the
    // print states 30 to 55 give 40, states 70 to 95 give 43, and 0, 60, 100 and 110 one each: 124
    // together.
    const std::map<int, int> Expected = {{0, 1},  {5, 1},   {7, 3},   {10, 15}, {18, 15}, {20, 3},  {30, 1},
                                         {35, 3}, {40, 15}, {50, 15}, {53, 3},  {55, 3},  {60, 1},  {70, 1},
                                         {75, 3}, {80, 15}, {85, 6},  {90, 15}, {95, 3},  {100, 1}, {110, 1}};
    EXPECT_EQ(Visits, Expected);

    std::vector<std::string> Final = PrintedRows;
    Final.push_back("Ответ = 6");
    Final.push_back("Программа закончена...");
    EXPECT_EQ(R.View.Screen, Final);
    EXPECT_EQ(R.Engine.NextState(), 0);
    EXPECT_FALSE(R.Engine.IsAuto());
    EXPECT_FALSE(R.Controls.Timer);
    // Stop shows "?!" but leaves the lesson's variables as the run left them.
    EXPECT_EQ(R.View.BoxOf(display::Box::K).Caption, "?!");
    // Cells and rows of the fake display are indexed from 1, as in the lesson, so [3][5] is the
    // last cell.
    EXPECT_EQ(R.View.Cells[3][5].Caption, "?!");
    // Both loop variables end one past their limits, 3 + 1 and 5 + 1, because a loop state raises
    // its variable before it leaves the loop.
    EXPECT_EQ(R.Engine.I(), 4);
    EXPECT_EQ(R.Engine.J(), 6);
    EXPECT_EQ(R.Engine.K(), 6);
    for (int r = 1; r <= display::CellRows; ++r)
        for (int c = 1; c <= display::CellCols; ++c)
            EXPECT_EQ(R.Engine.Array()(r, c), r + c);
}

TEST(StepMachine, AfterTheAnswerLineTheWindowShowsTheFinishedCount)
{
    Rig R;
    R.Engine.Start();
    // The loop ends with state 110 still to come, so state 100 has just printed the answer and the
    // stop has not yet replaced the captions with "?!".
    while (R.Engine.NextState() != 110)
        R.Engine.Next();

    std::vector<std::string> Expected = PrintedRows;
    Expected.push_back("Ответ = 6");
    EXPECT_EQ(R.View.Screen, Expected);
    EXPECT_EQ(R.Engine.I(), 4);
    EXPECT_EQ(R.Engine.J(), 6);
    EXPECT_EQ(R.Engine.K(), 6);
    EXPECT_EQ(R.View.BoxOf(display::Box::I).Caption, "4");
    EXPECT_EQ(R.View.BoxOf(display::Box::I).Background, Mark::Normal);
    EXPECT_EQ(R.View.BoxOf(display::Box::J).Caption, "6");
    EXPECT_EQ(R.View.BoxOf(display::Box::J).Background, Mark::Normal);
    EXPECT_EQ(R.View.BoxOf(display::Box::K).Caption, "6");
    // Only k keeps a mark, since the answer line has just read it; i and j were set back to
    // normal.
    EXPECT_EQ(R.View.BoxOf(display::Box::K).Background, Mark::Read);
    for (int r = 1; r <= display::CellRows; ++r)
        for (int c = 1; c <= display::CellCols; ++c) {
            EXPECT_EQ(R.View.Cells[r][c].Caption, std::to_string(r + c));
            EXPECT_EQ(R.View.Cells[r][c].Background, Mark::Normal);
        }
    for (int n = 1; n <= lesson::LineCount; ++n) {
        EXPECT_EQ(R.View.Lines[n].Font, display::clBlack) << "line " << n;
        EXPECT_EQ(R.View.Lines[n].Highlighted, n == 21) << "line " << n;
    }
}

TEST(StepMachine, CountsExactlyTheSixCellsAboveFive)
{
    Rig R;
    R.Engine.Start();
    std::vector<std::string> Counted;
    std::string Maroon;
    // State 0 has already been performed by Start, so seeing it as the next state means that the
    // run is over.
    while (R.Engine.NextState() != 0) {
        const int State = R.Engine.NextState();
        // The cell is noted and the log emptied before the step: i and j may change during it, and
        // the log must then hold the calls of this one step.
        const std::string Cell = std::to_string(R.Engine.I()) + "," + std::to_string(R.Engine.J());
        R.Log.clear();
        R.Engine.Next();
        if (State == 85)
            Counted.push_back(Cell);
        // By hand no timer call follows the drawing, so the last entry is the colour of the if
        // line. In an automatic run it would be "Timer=1".
        if (State == 80 && Cell == "1,4")
            Maroon = R.Log.back();
    }
    // The values at these positions are 6, 6, 7, 6, 7 and 8, in the order in which the loops reach
    // them.
    EXPECT_EQ(Counted, (std::vector<std::string>{"1,5", "2,4", "2,5", "3,3", "3,4", "3,5"}));
    EXPECT_EQ(Maroon, "ColorLine(19,maroon)");  // 5 is not greater than 5
}

TEST(StepMachine, FirstFillStepShowsTheFirstCellAndTheLoopColours)
{
    Rig R;
    R.Engine.Start();
    for (int n = 0; n < 3; ++n)  // states 5, 7 and 10
        R.Engine.Next();
    EXPECT_EQ(R.View.Cells[1][1].Caption, "2");
    EXPECT_EQ(R.View.Cells[1][1].Background, Mark::Written);
    EXPECT_EQ(R.View.BoxOf(display::Box::I).Background, Mark::Read);
    EXPECT_EQ(R.View.BoxOf(display::Box::J).Background, Mark::Read);
    for (int n = 1; n <= lesson::LineCount; ++n) {
        const display::TColor Expected = n == 7               ? display::clBlue
                                         : (n == 8 || n == 9) ? display::clViolet
                                                              : display::clBlack;
        EXPECT_EQ(R.View.Lines[n].Font, Expected) << "line " << n;
        EXPECT_EQ(R.View.Lines[n].Highlighted, n == 9) << "line " << n;
    }
}

// The exact operations of representative states, from a prepared position.
struct StateCase {
    // Also the name of the test, so it must be unique within the table and made of letters, digits
    // and underscores.
    const char* Name;
    // The state that DoStep is to perform, not one that has been performed already.
    int State;
    int I, J, K;
    int Cell;  // the value of A[I, J] before the step
    // When true, a state that carries on with the run must end its operations with "Timer=1"; the
    // stop and values that are not states must not.
    bool Auto;
    int NextState;
    // Every call to the display and the controls, in order. An extra call or a different order
    // fails the case.
    std::vector<std::string> Ops;
};

// GoogleTest finds this function through the type of the parameter and prints the name in a
// failure message; otherwise it would fall back on the bytes of the struct.
void PrintTo(const StateCase& C, std::ostream* Out)
{
    *Out << C.Name;
}

class OneState : public testing::TestWithParam<StateCase> {};

TEST_P(OneState, PerformsItsOperationsInOrder)
{
    const StateCase& C = GetParam();
    Rig R;
    R.View.Screen = {"", "  3  4", ""};
    lesson::Lesson::Position At{C.State, C.Auto, C.I, C.J, C.K, {}};
    // Several cases have an index past the array, such as j = 6 after an inner loop or 9 for a
    // value left by an earlier run. They have no cell to fill, and writing one would be out of
    // bounds.
    if (C.I >= 1 && C.I <= 3 && C.J >= 1 && C.J <= 5)
        At.A(C.I, C.J) = C.Cell;
    // The log is not cleared after this call, so Prepare has to set the position without a single
    // display or control call.
    R.Engine.Prepare(At);
    R.Engine.DoStep();
    EXPECT_EQ(R.Log, C.Ops);
    EXPECT_EQ(R.Engine.NextState(), C.NextState);
}

// The cases pick the branches and edges. At state 18, j = 5 becomes 6 and the row ends, so 20
// follows; at state 20, i = 1 becomes 2 and 7 begins the next row. At state 80 the value 6 leads
// to 85 with a green line, while 5 leads to 90 with a maroon one. State 0 starts with 9 in all
// three variables, as leftovers must not matter. State 110 runs with Auto set to show that its
// "Timer=0" is not undone by a later re-arm.
INSTANTIATE_TEST_SUITE_P(
    StateTable, OneState,
    testing::Values(StateCase{"State0StartsTheRunAndRearmsInAuto",
                              0,
                              9,
                              9,
                              9,
                              0,
                              true,
                              5,
                              {"HighlightLine(6)", "ClearScreen", "AddScreenLine(\"\")",
                               "AddScreenLine(\"\")", "AddScreenLine(\"\")", "ShowBlock[]", "Timer=1"}},
                    StateCase{"State10FillsACellByHand",
                              10,
                              1,
                              1,
                              0,
                              0,
                              false,
                              18,
                              {"HighlightLine(9)", "MarkNormal(i)", "MarkNormal(j)", "ClearCellMarks",
                               "SetCell(2,1,1,1)", "MarkRead(i)", "MarkRead(j)"}},
                    StateCase{"State18LeavesTheFillRowAfterColumnFive",
                              18,
                              2,
                              5,
                              0,
                              7,
                              false,
                              20,
                              {"HighlightLine(8)", "ClearCellMarks", "ShowValue(j,\"6\",1)"}},
                    StateCase{
                        "State20GoesBackForTheNextRow",
                        20,
                        1,
                        6,
                        0,
                        0,
                        false,
                        7,
                        {"HighlightLine(7)", "ShowBlock[7,8,9]", "ClearCellMarks", "ShowValue(i,\"2\",1)"}},
                    StateCase{"State40AppendsTheElementToItsRow",
                              40,
                              2,
                              3,
                              0,
                              5,
                              false,
                              50,
                              {"HighlightLine(13)", "MarkNormal(i)", "MarkNormal(j)", "ClearCellMarks",
                               "MarkCellRead(2,3)", "AppendToScreenLine(1,\"  5\")"}},
                    StateCase{"State80CountsAValueAboveFive",
                              80,
                              3,
                              3,
                              0,
                              6,
                              true,
                              85,
                              {"HighlightLine(19)", "MarkNormal(i)", "MarkNormal(j)", "ClearCellMarks",
                               "MarkCellRead(3,3)", "ColorLine(20,green)", "ColorLine(19,green)", "Timer=1"}},
                    StateCase{"State80SkipsFiveItself",
                              80,
                              1,
                              4,
                              0,
                              5,
                              false,
                              90,
                              {"HighlightLine(19)", "MarkNormal(i)", "MarkNormal(j)", "ClearCellMarks",
                               "MarkCellRead(1,4)", "ColorLine(20,green)", "ColorLine(19,maroon)"}},
                    StateCase{"State95LeavesTheCountLoop",
                              95,
                              3,
                              6,
                              6,
                              8,
                              false,
                              100,
                              {"HighlightLine(17)", "ShowBlock[17,18,19,20]", "ClearCellMarks",
                               "MarkNormal(j)", "ShowValue(i,\"4\",1)"}},
                    StateCase{"State100PrintsTheAnswer",
                              100,
                              4,
                              6,
                              6,
                              0,
                              false,
                              110,
                              {"HighlightLine(21)", "ShowBlock[]", "ClearCellMarks", "MarkNormal(i)",
                               "MarkRead(k)", "AddScreenLine(\"Ответ = 6\")"}},
                    StateCase{"State110StopsWithoutRearming",
                              110,
                              4,
                              6,
                              6,
                              0,
                              true,
                              0,
                              {"Timer=0",
                               "HighlightLine(0)",
                               "Start=1",
                               "Next=0",
                               "Stop=0",
                               "Auto=1",
                               "PauseAuto=0",
                               "ShowValue(i,\"?!\",0)",
                               "MarkNormal(i)",
                               "ShowValue(j,\"?!\",0)",
                               "MarkNormal(j)",
                               "ShowValue(k,\"?!\",0)",
                               "MarkNormal(k)",
                               "ShowBlock[]",
                               "ClearCellMarks",
                               "SetCellCaption(1,1,\"?!\")",
                               "SetCellCaption(1,2,\"?!\")",
                               "SetCellCaption(1,3,\"?!\")",
                               "SetCellCaption(1,4,\"?!\")",
                               "SetCellCaption(1,5,\"?!\")",
                               "SetCellCaption(2,1,\"?!\")",
                               "SetCellCaption(2,2,\"?!\")",
                               "SetCellCaption(2,3,\"?!\")",
                               "SetCellCaption(2,4,\"?!\")",
                               "SetCellCaption(2,5,\"?!\")",
                               "SetCellCaption(3,1,\"?!\")",
                               "SetCellCaption(3,2,\"?!\")",
                               "SetCellCaption(3,3,\"?!\")",
                               "SetCellCaption(3,4,\"?!\")",
                               "SetCellCaption(3,5,\"?!\")",
                               "AddScreenLine(\"Программа закончена...\")"}},
                    // Values that are not states: nothing is drawn, nothing changes, no re-arm.
                    StateCase{"Value19DoesNothing", 19, 1, 1, 0, 0, true, 19, {}},
                    StateCase{"ValueMinus1DoesNothing", -1, 1, 1, 0, 0, true, -1, {}},
                    StateCase{"Value111DoesNothing", 111, 1, 1, 0, 0, true, 111, {}}),
    [](const testing::TestParamInfo<StateCase>& Info) { return std::string(Info.param.Name); });

TEST(StepMachine, RearmsAfterEveryStateButTheLastOnlyInAuto)
{
    for (bool Auto : {false, true}) {
        Rig R;
        // Both calls perform state 0 at once, so the loop sees the states from 5 on.
        Auto ? R.Engine.StartAuto() : R.Engine.Start();
        while (R.Engine.NextState() != 0) {
            const int State = R.Engine.NextState();
            R.Log.clear();
            Auto ? R.Engine.TimerTick() : R.Engine.Next();
            // The re-arm has to be the last call of a step, after all the drawing, which is why
            // only the end of the log is looked at.
            const bool Rearmed = !R.Log.empty() && R.Log.back() == "Timer=1";
            EXPECT_EQ(Rearmed, Auto && State != 110) << "state " << State << (Auto ? " auto" : " by hand");
            // This holds after the last step as well: the stop clears the automatic mode and the
            // timer together.
            EXPECT_EQ(R.Controls.Timer, R.Engine.IsAuto()) << "state " << State;
        }
        EXPECT_FALSE(R.Controls.Timer);
        EXPECT_EQ(R.View.Screen.back(), "Программа закончена...");
    }
}

namespace {

// The run state after each handler: the three states of the window, and the
// buttons that each handler touches.
struct RunState {
    // Used only in failure messages.
    const char* Name;
    bool Auto, Timer;
    lesson::ButtonPattern Buttons;
};
// Idle and ByHand have the same two flags, so the buttons alone tell them apart. The patterns come
// from the engine's own table, which therefore needs a separate test with the buttons written out.
const RunState Idle{"idle", false, false, lesson::ButtonsOf(lesson::RunState::Idle)};
const RunState ByHand{"by hand", false, false, lesson::ButtonsOf(lesson::RunState::ByHand)};
const RunState Automatic{"automatic", true, true, lesson::ButtonsOf(lesson::RunState::Automatic)};

void ExpectRunState(const Rig& R, const RunState& S, const std::string& After)
{
    EXPECT_EQ(R.Engine.IsAuto(), S.Auto) << After << " should be " << S.Name;
    EXPECT_EQ(R.Controls.Timer, S.Timer) << After << " should be " << S.Name;
    EXPECT_EQ(R.Controls.Enabled, S.Buttons) << After << " should be " << S.Name;
}

}  // namespace

// The one place where the lesson's table of run states is spelled out; every
// other test uses the names.
TEST(RunControl, EachRunStateEnablesItsButtons)
{
    using lesson::Button;
    // A state in AllRunStates without an entry here makes at() throw, so a new run state cannot go
    // untested.
    const std::map<lesson::RunState, std::vector<Button>> Enabled = {
        {lesson::RunState::Idle, {Button::Start, Button::Auto}},
        {lesson::RunState::ByHand, {Button::Next, Button::Stop, Button::PauseAuto}},
        {lesson::RunState::Automatic, {Button::Stop, Button::PauseAuto}},
    };
    for (lesson::RunState State : lesson::AllRunStates) {
        // All buttons start as false, so a button that is not listed must be disabled, not just
        // left unchecked.
        lesson::ButtonPattern Expected{};
        for (Button Which : Enabled.at(State))
            Expected[lesson::IndexOf(Which)] = true;
        EXPECT_EQ(lesson::ButtonsOf(State), Expected) << static_cast<int>(State);
    }
    EXPECT_EQ(lesson::AllButtons.size(), lesson::ButtonCount);
    // IndexOf picks a button's place in a pattern, so it has to agree with the position in
    // AllButtons.
    for (std::size_t n = 0; n < lesson::ButtonCount; ++n)
        EXPECT_EQ(lesson::IndexOf(lesson::AllButtons[n]), n) << "AllButtons is in the order of Button";
}

TEST(RunControl, EveryHandlerLeavesOneOfTheThreeRunStates)
{
    enum Action { Init, Start, Next, Stop, Auto, Pause, Tick };
    // Indexed by Action, so the two lists must keep the same order.
    const char* const Names[] = {"Init", "Start", "Next", "Stop", "Auto", "Pause", "Tick"};
    // One engine goes through all the rows, and each row starts from the state the previous one
    // left. Start performs state 0 and leaves 5; Next goes from 5 to 7; Pause switches the mode
    // and stays at 7; Tick goes on to 10. Stop returns to 0 from any point, by hand or automatic.
    const struct {
        Action Do;
        const RunState& Then;
        int NextStep;
    } Steps[] = {
        {Init, Idle, 0},       {Start, ByHand, 5},   {Next, ByHand, 7},  {Pause, Automatic, 7},
        {Tick, Automatic, 10}, {Pause, ByHand, 10},  {Next, ByHand, 18}, {Stop, Idle, 0},
        {Auto, Automatic, 5},  {Tick, Automatic, 7}, {Stop, Idle, 0},    {Start, ByHand, 5},
        {Pause, Automatic, 5}, {Stop, Idle, 0},
    };
    Rig R;
    for (const auto& Step : Steps) {
        switch (Step.Do) {
        case Init: R.Engine.Init(); break;
        case Start: R.Engine.Start(); break;
        case Next: R.Engine.Next(); break;
        case Stop: R.Engine.Stop(); break;
        case Auto: R.Engine.StartAuto(); break;
        case Pause: R.Engine.PauseAuto(); break;
        case Tick: R.Engine.TimerTick(); break;
        }
        ExpectRunState(R, Step.Then, Names[Step.Do]);
        EXPECT_EQ(R.Engine.NextState(), Step.NextStep) << "after " << Names[Step.Do];
    }
}

TEST(RunControl, InitTouchesEveryButtonButAuto)
{
    Rig R;
    R.Controls.Enabled[lesson::IndexOf(Button::Auto)] = false;
    R.Engine.Init();
    // Init neither draws nor sets the timer. As it leaves Auto alone, the idle pattern after Init
    // depends on that button being enabled beforehand, as it is in a new Rig.
    EXPECT_EQ(R.Log, (std::vector<std::string>{"Start=1", "Next=0", "Stop=0", "PauseAuto=0"}));
    EXPECT_EQ(R.Engine.NextState(), 0);
    EXPECT_FALSE(R.Engine.IsAuto());
}

TEST(RunControl, PauseTogglesAutoWithoutAStep)
{
    Rig R;
    R.Engine.StartAuto();
    R.Engine.TimerTick();
    R.Log.clear();
    R.Engine.PauseAuto();
    // The timer goes off before Next is enabled, and below Next is disabled before the timer goes
    // on. So the two ways of stepping are never active at the same time.
    EXPECT_EQ(R.Log, (std::vector<std::string>{"Timer=0", "Next=1"}));
    EXPECT_EQ(R.Engine.NextState(), 7);
    R.Log.clear();
    R.Engine.PauseAuto();
    EXPECT_EQ(R.Log, (std::vector<std::string>{"Next=0", "Timer=1"}));
    EXPECT_EQ(R.Engine.NextState(), 7);
    EXPECT_TRUE(R.Engine.IsAuto());
}

TEST(RunControl, StopMidRowKeepsTheHalfPrintedRow)
{
    Rig R;
    R.Engine.Start();
    // Run until the second row has two elements on the screen.
    while (!(R.View.Screen.size() == 3 && R.View.Screen[1] == "  3  4"))
        R.Engine.Next();
    R.Engine.Stop();
    // The three rows exist from the first step and printing fills them in place. The stop leaves
    // them as they are, with the third still empty, and adds its closing line below.
    EXPECT_EQ(R.View.Screen,
              (std::vector<std::string>{"  2  3  4  5  6", "  3  4", "", "Программа закончена..."}));
    ExpectRunState(R, Idle, "Stop");
    for (int n = 1; n <= lesson::LineCount; ++n) {
        EXPECT_FALSE(R.View.Lines[n].Highlighted);
        EXPECT_EQ(R.View.Lines[n].Font, display::clBlack);
    }
    EXPECT_EQ(R.View.BoxOf(display::Box::I).Caption, "?!");
    EXPECT_EQ(R.View.BoxOf(display::Box::I).Background, Mark::Normal);
    EXPECT_EQ(R.View.Cells[2][1].Background, Mark::Normal);
}

TEST(RunControl, StopRightAfterStartLeavesThreeEmptyRows)
{
    Rig R;
    R.Engine.Start();
    R.Engine.Stop();
    EXPECT_EQ(R.View.Screen, (std::vector<std::string>{"", "", "", "Программа закончена..."}));
}

TEST(RunControl, ASecondRunDrawsExactlyWhatTheFirstDid)
{
    Rig R;
    R.Engine.Init();
    // Init touches buttons, so its calls are removed; the log to compare then starts with Start.
    R.Log.clear();
    RunByHand(R);
    const std::vector<std::string> First = R.Log;

    // After a finished run.
    R.Log.clear();
    RunByHand(R);
    EXPECT_EQ(R.Log, First);

    // After a stopped one, in the middle of the count loop.
    R.Engine.Start();
    // State 85 first comes up at cell 1,5, so this run is left with other values, marks and
    // colours than a finished one. None of them may show in the next run.
    while (R.Engine.NextState() != 85)
        R.Engine.Next();
    R.Engine.Stop();
    R.Log.clear();
    RunByHand(R);
    EXPECT_EQ(R.Log, First);
}

TEST(RunControl, AutoRunLeftAloneEndsAfter123Ticks)
{
    Rig R;
    R.Engine.Init();
    R.Engine.StartAuto();
    int Ticks = 0;
    // The fake timer does not fire by itself: the test plays its part, ticking as long as the
    // engine leaves it on. The limit stops a run that never ends.
    while (R.Controls.Timer && Ticks < 1000) {
        R.Engine.TimerTick();
        ++Ticks;
    }
    // One less than the 124 steps, because StartAuto performs the first itself.
    EXPECT_EQ(Ticks, 123);
    ExpectRunState(R, Idle, "the last tick");
    EXPECT_EQ(R.View.Screen.size(), 5u);
    EXPECT_EQ(R.View.Screen[3], "Ответ = 6");
}

namespace {

// What a run shows after a step, the state to come, and the buttons and timer.
// (The lesson's variables may hold values of steps that were taken back; as
// after an earlier run, each is written again before it is read.)
std::string Everything(const Rig& R)
{
    // The step count is part of the text, so two runs that look alike but have taken different
    // numbers of steps do not compare equal.
    std::string Text = R.View.Picture() + " next " + std::to_string(R.Engine.NextState()) + " steps "
                       + std::to_string(R.Engine.StepsTaken());
    for (bool On : R.Controls.Enabled)
        Text += On ? " on" : " off";
    return Text + (R.Controls.Timer ? " timer" : "") + (R.Engine.IsAuto() ? " auto" : "");
}

// A fresh run, by hand, stopped after the given number of steps.
void RunSteps(Rig& R, int Steps)
{
    R.Engine.Init();
    R.Engine.Start();
    // Start is step 1, so the loop adds Steps - 1 calls. With 1, only Init and Start run.
    for (int n = 1; n < Steps; ++n)
        R.Engine.Next();
}

}  // namespace

// Stepping back from step n + 1 shows exactly what a fresh run shows after
// step n, and the next step is step n + 1 again, for every step of a run.
TEST(StepBack, FromEveryStepShowsExactlyThePreviousOne)
{
    // The last round goes back from step 123, which prints the answer. Step 124 is the stop: it
    // ends the run, and an idle engine refuses to step back.
    for (int n = 1; n <= 122; ++n) {
        Rig Fresh;
        RunSteps(Fresh, n);
        Rig Back;
        RunSteps(Back, n + 1);
        Back.Log.clear();
        ASSERT_TRUE(Back.Engine.StepBack()) << "from step " << n + 1;
        // Button and timer calls are logged with an equals sign, as in "Next=0", so one search
        // finds them all. The answer text has one too, but the step that writes it is the last one
        // taken back here, and the screen restored is the one before it.
        for (const std::string& Call : Back.Log)
            ASSERT_TRUE(Call.find('=') == std::string::npos) << "a step back touched " << Call;
        ASSERT_EQ(Everything(Back), Everything(Fresh)) << "back from step " << n + 1;
        Fresh.Engine.Next();
        Back.Engine.Next();
        ASSERT_EQ(Everything(Back), Everything(Fresh)) << "forward again to step " << n + 1;
        // And on to the end, call for call.
        Fresh.Log.clear();
        Back.Log.clear();
        // The fresh run decides when to end. If the other needed more or fewer steps, the logs
        // would differ.
        while (Fresh.Controls.IsEnabled(Button::Next)) {
            Fresh.Engine.Next();
            Back.Engine.Next();
        }
        ASSERT_EQ(Back.Log, Fresh.Log) << "the rest of the run after a step back from step " << n + 1;
    }
}

TEST(StepBack, GoesBackAsFarAsTheRunsFirstStepAndNoFurther)
{
    Rig R;
    RunSteps(R, 1);
    const std::string First = Everything(R);
    // The step performed by Start cannot be taken back; only Stop leaves the run from there. The
    // refused call must change nothing.
    EXPECT_FALSE(R.Engine.StepBack()) << "right after Start";
    EXPECT_EQ(Everything(R), First);

    for (int n = 0; n < 30; ++n)
        R.Engine.Next();
    int Back = 0;
    while (R.Engine.StepBack())
        ++Back;
    // Thirty steps after Start give thirty steps back, and the next call returns false instead of
    // going before state 0.
    EXPECT_EQ(Back, 30);
    EXPECT_EQ(Everything(R), First);

    // The run goes on as before: to its end, by hand.
    while (R.Controls.IsEnabled(Button::Next))
        R.Engine.Next();
    EXPECT_EQ(R.View.Screen.back(), "Программа закончена...");
    EXPECT_FALSE(R.Engine.StepBack()) << "idle";
}

// In an automatic run a step back does nothing; paused, it works, and Stop,
// Start, Auto and Pause work as before.
TEST(StepBack, WaitsForPauseAndLeavesRunControlAsItWas)
{
    Rig R;
    R.Engine.Init();
    R.Engine.StartAuto();
    for (int n = 0; n < 5; ++n)
        R.Engine.TimerTick();
    // StartAuto and five ticks make six steps, a position with something to take back, so the
    // refusal below is due to the automatic mode alone.
    const std::string Running = Everything(R);
    R.Log.clear();
    EXPECT_FALSE(R.Engine.StepBack());
    EXPECT_TRUE(R.Log.empty());
    EXPECT_EQ(Everything(R), Running);

    R.Engine.PauseAuto();
    EXPECT_TRUE(R.Engine.StepBack());
    // Six steps less one. The tick further down brings the count to 6 again, so the timer carries
    // on from the restored position.
    EXPECT_EQ(R.Engine.StepsTaken(), 5);
    ExpectRunState(R, ByHand, "a step back while paused");
    R.Engine.PauseAuto();  // on by the timer again
    ExpectRunState(R, Automatic, "Pause after a step back");
    R.Engine.TimerTick();
    EXPECT_EQ(R.Engine.StepsTaken(), 6);
    R.Engine.Stop();
    ExpectRunState(R, Idle, "Stop after a step back");
    R.Log.clear();
    // The log is not compared here, but the final picture, buttons and step count are. The count
    // must start anew with each run, or the steps of the stopped one would show in it.
    RunByHand(R);
    Rig Fresh;
    RunByHand(Fresh);
    EXPECT_EQ(Everything(R), Everything(Fresh)) << "a whole run after steps back";
}
