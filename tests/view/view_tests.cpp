// What the window shows, without a window: the picture the engine draws into,
// what changes it hands a frontend, the step's sentence and the layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lesson/lesson.h"
#include "lesson/script.h"
#include "tests/support/picturetext.h"
#include "tests/support/timedsession.h"
#include "view/layout.h"
#include "view/narration.h"
#include "view/picture.h"
#include "view/session.h"
#include "view/words.h"

namespace {

using display::Box;
using lesson::Button;
using support::TimedSession;
using view::CellPlace;
using view::Command;
using view::Session;

// Start, then Next until the run has taken Steps steps.
void StepTo(Session& Lesson, int Steps)
{
    // Start counts as step 1. In a run by hand Start is disabled, so calling this again carries on
    // from the current step. Steps must not exceed lesson::LastStepByHand, or the run ends,
    // StepsTaken returns to 0 and the loop never finishes.
    Lesson.Do(Command::Start);
    while (Lesson.Engine().StepsTaken() < Steps)
        Lesson.Do(Command::Next);
}

std::size_t ChangeCount(const view::Changes& Changed)
{
    return Changed.Lines.size() + Changed.Boxes.size() + Changed.Cells.size()
           + (Changed.ScreenFrom >= 0 ? 1 : 0) + Changed.Buttons.size() + (Changed.Timer ? 1 : 0);
}

// The picture once A[1, 1] := 2 has run: the fill loops coloured, line 9
// current, i and j read, the new cell written, the three screen rows empty.
TEST(Picture, AfterTheFirstAssignmentShowsTheFillLoopsAndTheWrittenCell)
{
    TimedSession Lesson;
    // The four steps are the cleared screen, i := 1, j := 1 and the assignment, so the cell holds
    // 1 + 1 = 2.
    StepTo(Lesson, 4);
    std::string Expected;
    for (int LineNo = 1; LineNo <= lesson::LineCount; ++LineNo) {
        std::string Look = LineNo == 7 ? "blue loop" : LineNo == 8 || LineNo == 9 ? "violet inner" : "black";
        Expected += "line " + std::to_string(LineNo) + ":" + (LineNo == 9 ? " current " : " ") + Look + "\n";
    }
    // The text is compared whole, so the panels must come in the order PictureText writes them:
    // z_j stands between the first and the second row of cells, and z_k after the third.
    Expected += "z_i: 1 read\nza11: 2 written\n";
    for (const char* Name : {"za12", "za13", "za14", "za15"})
        Expected += std::string(Name) + ": ?! (none) normal\n";
    Expected += "z_j: 1 read\n";
    for (const char* Name : {"za21", "za22", "za23", "za24", "za25", "za31", "za32", "za33", "za34", "za35"})
        Expected += std::string(Name) + ": ?! (none) normal\n";
    Expected += "z_k: ?! (none) normal\n";
    Expected += "screen 0: ''\nscreen 1: ''\nscreen 2: ''\n";
    Expected +=
        "bbStart: disabled\nbbNext: enabled\nbbStop: enabled\nbbAuto: disabled\nbbPauseAuto: enabled\n";
    Expected += "timer: off\n";
    EXPECT_EQ(support::PictureText(Lesson.Shown()), Expected);
}

// At every step of a whole run the picture says what the engine holds: one
// current line, each assigned box and cell showing its variable, at most one
// cell marked, only the three marks; and at the end the run's output.
TEST(Picture, EveryStepOfARunShowsTheEnginesVariables)
{
    TimedSession Lesson;
    Lesson.Do(Command::Start);
    // Start has already taken step 1. Each pass checks the step on show before moving on.
    int Steps = 1;
    // Next is disabled as soon as the run ends, so the closing picture is left to the checks after
    // the loop.
    while (Lesson.Shown().ButtonEnabled(Button::Next)) {
        const view::Picture& Shown = Lesson.Shown();
        const lesson::Lesson& Engine = Lesson.Engine();
        SCOPED_TRACE("step " + std::to_string(Steps));
        EXPECT_NE(Shown.CurrentLine(), 0);
        EXPECT_EQ(Shown.Buttons(), lesson::ButtonsOf(lesson::RunState::ByHand));
        // Indexed below by the numeric value of Box, so the order here has to match I, J, K in
        // that enumeration.
        const int Values[] = {Engine.I(), Engine.J(), Engine.K()};
        for (Box Panel : {Box::I, Box::J, Box::K}) {
            const view::ValueLook& Value = Shown.Value(Panel);
            if (Value.Assigned)
                EXPECT_EQ(Value.Text, std::to_string(Values[static_cast<int>(Panel)]));
            else
                EXPECT_EQ(Value.Text, "?!");
        }
        int Marked = 0;
        for (int Row = 1; Row <= display::CellRows; ++Row)
            for (int Col = 1; Col <= display::CellCols; ++Col) {
                const view::ValueLook& Cell = Shown.Value(CellPlace{Row, Col});
                // Rows and columns count from 1 in the engine's array as in CellPlace, so no shift
                // is needed.
                EXPECT_EQ(Cell.Text, Cell.Assigned ? std::to_string(Engine.Array()(Row, Col)) : "?!");
                EXPECT_TRUE(Cell.Fill == display::clInfoBk || Cell.Fill == display::clReadMark
                            || Cell.Fill == display::clWrittenMark);
                // Adds one for each cell whose fill is not the normal one; a read or written mark
                // left over from an earlier step would bring the sum to 2.
                Marked += Cell.Fill != display::clInfoBk;
            }
        EXPECT_LE(Marked, 1);
        Lesson.Do(Command::Next);
        ++Steps;
    }
    // The Next that closes the run is counted too, so the total is one more than the last step by
    // hand.
    EXPECT_EQ(Steps, lesson::RunLength);
    const view::Picture& End = Lesson.Shown();
    EXPECT_EQ(End.CurrentLine(), 0);
    EXPECT_EQ(End.Buttons(), lesson::ButtonsOf(lesson::RunState::Idle));
    // Each number is row plus column, written three characters wide. Six of them are above 5: one
    // in the first row, two in the second and three in the third, which gives the answer.
    EXPECT_EQ(End.Screen(), (std::vector<std::string>{"  2  3  4  5  6", "  3  4  5  6  7", "  4  5  6  7  8",
                                                      "Ответ = 6", "Программа закончена..."}));
    // The end of a run empties the memory: every box and cell is unassigned again and carries no
    // mark, while the screen keeps its output.
    for (const view::layout::ValueRow& Row : view::layout::ValuePanels()) {
        EXPECT_FALSE(End.Value(Row.Shows).Assigned) << Row.Name;
        EXPECT_EQ(End.Value(Row.Shows).Fill, display::clInfoBk) << Row.Name;
    }
    for (int LineNo = 1; LineNo <= lesson::LineCount; ++LineNo)
        EXPECT_EQ(End.Line(LineNo).Font, display::clBlack) << LineNo;
}

TEST(Picture, BeforeTheFirstRunTheTasksLinesAreChosenAndOnlyStartAndAutoWork)
{
    TimedSession Lesson;
    const view::Picture& Shown = Lesson.Shown();
    EXPECT_EQ(Shown.CurrentLine(), 0);
    for (int LineNo = 1; LineNo <= lesson::LineCount; ++LineNo) {
        // The initial choice of lines belongs only to the time before the first run; once a run
        // has ended every line is black.
        const bool Chosen = display::IsMember(lesson::InitialLines, LineNo);
        EXPECT_EQ(Shown.Line(LineNo).Font, Chosen ? display::clBlue : display::clBlack) << LineNo;
        EXPECT_EQ(Shown.Line(LineNo).Meaning, Chosen ? view::LineMeaning::Chosen : view::LineMeaning::None);
    }
    EXPECT_EQ(Shown.Buttons(), lesson::ButtonsOf(lesson::RunState::Idle));
    // There are no rows at all yet, which differs from the three empty rows a running lesson has.
    EXPECT_TRUE(Shown.Screen().empty());
}

TEST(Picture, OperationsOnLinesAndCellsThatDoNotExistChangeNothing)
{
    view::Picture Shown;
    // Drops whatever a new picture has pending, so that the check at the end sees only the calls
    // between.
    Shown.TakeChanges();
    Shown.HighlightLine(0);
    Shown.HighlightLine(23);
    Shown.ColorLine(99, display::clGreen);
    // Each pair steps over one edge of the 3 by 5 grid: row 0, row 4, column 0 and column 6.
    // Naming std::pair in the first element lets the others be plain braces.
    for (auto [Row, Col] : {std::pair{0, 1}, {4, 1}, {1, 0}, {1, 6}}) {
        Shown.MarkCellRead(Row, Col);
        Shown.SetCell(7, Row, Col, true);
    }
    // A new picture has no screen rows, so even index 0 names none.
    Shown.AppendToScreenLine(0, "x");
    EXPECT_TRUE(Shown.TakeChanges().Empty());
    EXPECT_EQ(Shown.CurrentLine(), 0);
}

// ShowBlock and ShowInnerBlock: the subset violet, the rest of the block blue,
// every other line black; backgrounds untouched.
TEST(Picture, InnerBlockColoursItsSubsetInsideTheBlock)
{
    view::Picture Shown;
    Shown.HighlightLine(9);
    // ShowBlock sets the font of the whole listing, so it has to come before ShowInnerBlock, which
    // recolours its subset only. The other way round the violet would be lost.
    Shown.ShowBlock(lesson::FillLines);
    Shown.ShowInnerBlock(lesson::FillInnerLines);
    EXPECT_EQ(Shown.Line(7).Font, display::clBlue);
    EXPECT_EQ(Shown.Line(8).Font, display::clViolet);
    EXPECT_EQ(Shown.Line(9).Font, display::clViolet);
    EXPECT_EQ(Shown.Line(10).Font, display::clBlack);
    // The highlight set before both calls is still there, since the current line is kept apart
    // from the font.
    EXPECT_TRUE(Shown.Line(9).Current);
}

// The display operations on their own, with arguments that name no line or
// no cell: they change nothing there, and only what they say elsewhere.
TEST(Picture, ListingOperationsTouchOnlyWhatTheyName)
{
    view::Picture Shown;
    // Collects every highlighted line instead of asking CurrentLine, so a highlight left behind on
    // the previous line would show up as a second entry.
    auto Current = [&] {
        std::vector<int> Lines;
        for (int LineNo = 1; LineNo <= lesson::LineCount; ++LineNo)
            if (Shown.Line(LineNo).Current)
                Lines.push_back(LineNo);
        return Lines;
    };
    Shown.HighlightLine(6);
    Shown.HighlightLine(7);
    EXPECT_EQ(Current(), std::vector<int>{7});
    Shown.HighlightLine(22);
    EXPECT_EQ(Current(), std::vector<int>{22});
    for (int Outside : {0, -1, 23}) {
        Shown.HighlightLine(Outside);
        EXPECT_EQ(Current(), std::vector<int>{}) << "after " << Outside;
    }

    // Font operations never touch the highlight.
    Shown.HighlightLine(19);
    Shown.ShowBlock(lesson::MakeLineSet({0, 3, 23, 255}));
    for (int LineNo = 1; LineNo <= lesson::LineCount; ++LineNo)
        EXPECT_EQ(Shown.Line(LineNo).Font, LineNo == 3 ? display::clBlue : display::clBlack) << LineNo;
    // An empty subset recolours nothing, so the block stays as it was.
    Shown.ShowInnerBlock(lesson::NoLines);
    EXPECT_EQ(Shown.Line(3).Font, display::clBlue);
    Shown.ColorLine(19, display::clMaroon);
    EXPECT_EQ(Shown.Line(19).Font, display::clMaroon);
    Shown.ShowInnerBlock(lesson::CountInnerLines);
    for (int LineNo : {18, 19, 20})
        EXPECT_EQ(Shown.Line(LineNo).Font, display::clViolet) << LineNo;
    EXPECT_EQ(Shown.Line(3).Font, display::clBlue);
    EXPECT_EQ(Current(), std::vector<int>{19});
}

TEST(Picture, MemoryOperationsMarkOnlyExistingBoxesAndCells)
{
    view::Picture Shown;
    Shown.MarkRead(Box::J);
    EXPECT_EQ(Shown.Value(Box::J).Fill, display::clReadMark);
    EXPECT_EQ(Shown.Value(Box::I).Fill, display::clInfoBk);
    // Takes off the mark alone; the text and the unassigned state are as they were before the box
    // was read.
    Shown.MarkNormal(Box::J);
    EXPECT_EQ(Shown.Value(Box::J).Fill, display::clInfoBk);
    EXPECT_EQ(Shown.Value(Box::J).Text, "?!");
    EXPECT_FALSE(Shown.Value(Box::J).Assigned);

    Shown.ShowValue(Box::K, "0", true);
    EXPECT_EQ(Shown.Value(Box::K).Text, "0");
    EXPECT_EQ(Shown.Value(Box::K).Fill, display::clWrittenMark);
    // The false flag makes the box unassigned in text but leaves its fill, so the written mark
    // from the call before survives.
    Shown.ShowValue(Box::K, "?!", false);  // only the text changes
    EXPECT_EQ(Shown.Value(Box::K).Text, "?!");
    EXPECT_EQ(Shown.Value(Box::K).Fill, display::clWrittenMark);

    Shown.MarkCellRead(2, 3);
    // None of these places exists, so the loop below must find the read mark on cell 2, 3 and
    // nowhere else.
    for (auto [Row, Col] : {std::pair{0, 3}, {4, 1}, {2, 6}})
        Shown.MarkCellRead(Row, Col);
    for (int Row = 1; Row <= display::CellRows; ++Row)
        for (int Col = 1; Col <= display::CellCols; ++Col)
            EXPECT_EQ(Shown.Value(CellPlace{Row, Col}).Fill,
                      Row == 2 && Col == 3 ? display::clReadMark : display::clInfoBk)
                << Row << ", " << Col;

    Shown.SetCell(7, 3, 4, true);
    EXPECT_EQ(Shown.Value(CellPlace{3, 4}).Text, "7");
    EXPECT_EQ(Shown.Value(CellPlace{3, 4}).Fill, display::clWrittenMark);
    // With the last argument false the value is stored but the cell gets no written mark. The
    // negative number shows that the sign reaches the text.
    Shown.SetCell(-12, 3, 5, false);
    EXPECT_EQ(Shown.Value(CellPlace{3, 5}).Text, "-12");
    EXPECT_EQ(Shown.Value(CellPlace{3, 5}).Fill, display::clInfoBk);
    // Clears the written mark on 3, 4 and the read mark on 2, 3 in one call and keeps the values.
    Shown.ClearCellMarks();
    EXPECT_EQ(Shown.Value(CellPlace{3, 4}).Text, "7");
    EXPECT_EQ(Shown.Value(CellPlace{3, 4}).Fill, display::clInfoBk);
    EXPECT_EQ(Shown.Value(CellPlace{2, 3}).Fill, display::clInfoBk);
}

TEST(Picture, ScreenOperationsBuildTheRows)
{
    view::Picture Shown;
    Shown.AddScreenLine("left over");
    Shown.ClearScreen();
    EXPECT_EQ(Shown.Screen(), std::vector<std::string>{});
    // Rows are laid down empty first and filled afterwards; AppendToScreenLine counts them from 0
    // and joins the pieces with nothing between.
    for (int n = 0; n < 3; ++n)
        Shown.AddScreenLine("");
    Shown.AppendToScreenLine(0, "  2");
    Shown.AppendToScreenLine(0, "  3");
    EXPECT_EQ(Shown.Screen(), (std::vector<std::string>{"  2  3", "", ""}));
    Shown.AddScreenLine("Ответ = 6");
    EXPECT_EQ(Shown.Screen(), (std::vector<std::string>{"  2  3", "", "", "Ответ = 6"}));
}

TEST(Changes, OneStepHandsOnOnlyWhatItChanged)
{
    TimedSession Lesson;
    StepTo(Lesson, 4);  // A[1, 1] := 2 performed
    Lesson.Take();
    // The second Take in a row finds nothing, because the first handed over all that was pending.
    EXPECT_TRUE(Lesson.Take().Changed.Empty());
    Lesson.Do(Command::Next);  // j := 2: line 8 current, the cell's mark cleared
    const view::Changes Changed = Lesson.Take().Changed;
    EXPECT_EQ(Changed.Lines, (std::vector<int>{8, 9}));
    // Box i is absent, so its look is the same after this step as before it.
    EXPECT_EQ(Changed.Boxes, (std::vector<Box>{Box::J}));
    EXPECT_EQ(Changed.Cells, (std::vector<CellPlace>{{1, 1}}));
    EXPECT_EQ(Changed.ScreenFrom, -1);
    EXPECT_TRUE(Changed.Buttons.empty());
    EXPECT_FALSE(Changed.Timer);
}

TEST(Changes, PrintingNamesTheFirstScreenLineThatChanged)
{
    TimedSession Lesson;
    StepTo(Lesson, 40);
    Lesson.Take();
    // NextState gives the number of a state in the engine, not a count of steps; the two 40s in
    // this test are unrelated.
    while (Lesson.Engine().NextState() != 40)
        Lesson.Do(Command::Next);
    Lesson.Take();
    // Read before the step, so that it names the row about to be printed into. i counts from 1 and
    // screen lines from 0, hence Row - 1 below.
    const int Row = Lesson.Engine().I();
    Lesson.Do(Command::Next);  // write(A[i, j]:3)
    EXPECT_EQ(Lesson.Take().Changed.ScreenFrom, Row - 1);
    Lesson.Do(Command::Stop);  // the closing line is added below
    // The three rows of the array hold indexes 0 to 2, so the closing line is the fourth, at index
    // 3.
    EXPECT_EQ(Lesson.Take().Changed.ScreenFrom, 3);
}

TEST(Changes, EverythingNamesEveryFact)
{
    TimedSession Lesson;
    const view::Changes All = Lesson.Shown().Everything();
    EXPECT_EQ(All.Lines.size(), static_cast<std::size_t>(lesson::LineCount));
    EXPECT_EQ(All.Boxes.size(), static_cast<std::size_t>(display::BoxCount));
    EXPECT_EQ(All.Cells.size(), static_cast<std::size_t>(display::CellRows * display::CellCols));
    // Repainting begins at the top line even though this screen has no rows yet.
    EXPECT_EQ(All.ScreenFrom, 0);
    EXPECT_EQ(All.Buttons.size(), lesson::ButtonCount);
    EXPECT_TRUE(All.Timer);
}

// The timer as a frontend must run it: switched on afresh by Auto, by every
// tick's re-arm and by resuming; left alone by a tick with nothing to do.
TEST(Changes, TheTimerIsRearmedByEveryAutomaticStep)
{
    TimedSession Lesson;
    Lesson.Take();
    Lesson.Do(Command::Auto);
    view::Changes Changed = Lesson.Take().Changed;
    // Timer says that the timer's settings changed, TimerRearmed that it must be started afresh.
    // Switching on does both.
    EXPECT_TRUE(Changed.Timer && Changed.TimerRearmed);
    Lesson.Tick();
    Changed = Lesson.Take().Changed;
    // A tick leaves the timer enabled at the same interval, so only TimerRearmed tells the
    // frontend to begin a new wait. One that watched Timer alone would miss it.
    EXPECT_FALSE(Changed.Timer);
    EXPECT_TRUE(Changed.TimerRearmed);
    Lesson.Do(Command::Pause);
    Changed = Lesson.Take().Changed;
    EXPECT_TRUE(Changed.Timer);
    // Pausing switches the timer off, which is a change of setting but not a new start.
    EXPECT_FALSE(Changed.TimerRearmed);
    EXPECT_FALSE(Lesson.Shown().TimerEnabled());
    const int Before = Lesson.Engine().StepsTaken();
    Lesson.Tick();  // a tick already under way when Pause came
    EXPECT_EQ(Lesson.Engine().StepsTaken(), Before);
    EXPECT_TRUE(Lesson.Take().Changed.Empty());
    // The same command resumes a paused run, and the timer is reported just as Auto reported it.
    Lesson.Do(Command::Pause);
    Changed = Lesson.Take().Changed;
    EXPECT_TRUE(Changed.Timer && Changed.TimerRearmed);
}

TEST(Session, ADisabledButtonDoesNothing)
{
    TimedSession Lesson;
    Lesson.Take();
    // These are the buttons that are disabled while no run is going; Start and Auto are the two
    // that work then.
    for (Button Which : {Button::Next, Button::Stop, Button::PauseAuto}) {
        Lesson.Do(view::CommandOf(Which));
        EXPECT_TRUE(Lesson.Take().Changed.Empty());
        EXPECT_EQ(Lesson.Engine().StepsTaken(), 0);
    }
}

// A step back shows exactly what stepping there showed, and hands the
// frontend only the difference, as one step forward would.
TEST(StepBack, FromEveryStepEqualsSteppingThereAndChangesNoMoreThanOneStep)
{
    // Begins at 2 because step 1 has no step before it.
    for (int Steps = 2; Steps <= lesson::LastStepByHand; ++Steps) {
        SCOPED_TRACE("from step " + std::to_string(Steps));
        Session Back;
        StepTo(Back, Steps);
        // Drops the changes made on the way, so that Went describes the one step back.
        Back.Take();
        ASSERT_TRUE(Back.Do(Command::Back));
        const view::Update Went = Back.Take();

        Session Forward;
        StepTo(Forward, Steps - 1);
        Forward.Take();
        // Goes from Steps - 1 to Steps, the same two pictures as the step back but in the other
        // direction, so both must report equally many changes. Between steps 4 and 5 that is 4
        // each way.
        Forward.Do(Command::Next);
        const view::Update Stepped = Forward.Take();
        Session There;
        StepTo(There, Steps - 1);
        // Take returns the sentence of the latest step only, however many were made since the last
        // call, so this is what step Steps - 1 says.
        const std::string ThereSaid = There.Take().Sentence;

        EXPECT_EQ(support::PictureText(Back.Shown()), support::PictureText(There.Shown()));
        EXPECT_EQ(ChangeCount(Went.Changed), ChangeCount(Stepped.Changed));
        EXPECT_EQ(Went.Sentence, "Шаг назад. " + ThereSaid);
    }
}

TEST(StepBack, NotWhileAutomaticNorBeforeTheSecondStep)
{
    TimedSession Lesson;
    // Refused here because no run has ever begun; after Start it is refused because the run stands
    // at its first step.
    EXPECT_FALSE(Lesson.Do(Command::Back));
    Lesson.Do(Command::Start);
    EXPECT_FALSE(Lesson.Do(Command::Back));
    Lesson.Do(Command::Stop);
    // The run stopped just above could be brought back while idle. Starting Auto takes that away:
    // during an automatic run Back is refused whatever came before.
    Lesson.Do(Command::Auto);
    Lesson.Tick();
    // Takes away the sentence of the tick, so an empty one below means that the refused command
    // said nothing.
    Lesson.Take();
    EXPECT_FALSE(Lesson.Do(Command::Back));
    EXPECT_TRUE(Lesson.Take().Sentence.empty());
}

// A jump shows what stepping there one by one shows, from any run state.
TEST(GoToStep, ShowsWhatSteppingThereShows)
{
    for (int Steps : {1, 2, 4, 40, 80, 100, lesson::LastStepByHand}) {
        for (lesson::RunState From : lesson::AllRunStates) {
            SCOPED_TRACE("step " + std::to_string(Steps));
            view::Picture Jumped;
            // The engine is driven directly, without a Session. The picture is passed for both of
            // its output arguments and must outlive it, so it is declared first.
            lesson::Lesson Jumper(Jumped, Jumped);
            Jumper.Init();
            // Idle matches neither condition, so there the jump is made straight after Init.
            if (From == lesson::RunState::ByHand)
                Jumper.Start();
            if (From == lesson::RunState::Automatic)
                Jumper.StartAuto();
            Jumper.GoToStep(Steps);

            Session Stepped;
            StepTo(Stepped, Steps);
            // The text includes buttons and timer, so a jump out of Automatic has to end in the
            // state of a run by hand.
            EXPECT_EQ(support::PictureText(Jumped), support::PictureText(Stepped.Shown()));
            EXPECT_EQ(Jumper.StepsTaken(), Steps);
            EXPECT_FALSE(Jumper.IsAuto());
        }
    }
}

TEST(GoToStep, ClampsToTheStepsARunByHandCanShow)
{
    view::Picture Shown;
    lesson::Lesson Lesson(Shown, Shown);
    // No Init or Start comes before this: the jump brings the run to step 1 by itself.
    Lesson.GoToStep(0);
    EXPECT_EQ(Lesson.StepsTaken(), 1);
    // The engine stops at the last step and keeps the answer on show. Command::GoTo in a Session
    // differs: a number past the end closes the run there.
    Lesson.GoToStep(1000);
    EXPECT_EQ(Lesson.StepsTaken(), lesson::LastStepByHand);
    EXPECT_EQ(Shown.Screen().back(), "Ответ = 6");
}

TEST(Narration, EachKindOfStepIsToldInOneSentence)
{
    // Keys are step numbers, and only these steps are compared word for word; the others must
    // merely say something. At step 82 the condition is false because A[1, 1] is 2, which is not
    // above 5.
    const std::map<int, std::string> Expected = {
        {1, "Строка 6: экран очищен"},
        {2, "Строка 7: i := 1"},
        {3, "Строка 8: j := 1"},
        {4, "Строка 9: A[1, 1] := 2, прочитаны i и j"},
        {5, "Строка 8: j := 2"},
        {41, "Строка 13: прочитано A[1, 1], на экран выведено «2»"},
        {79, "Строка 16: k := 0"},
        {82, "Строка 19: прочитано A[1, 1], условие ложно"},
        {123, "Строка 21: прочитано k, на экран выведено «Ответ = 6»"},
    };
    TimedSession Lesson;
    Lesson.Do(Command::Start);
    for (int Steps = 1; Steps <= lesson::LastStepByHand; ++Steps) {
        // Taken before Next, so on the first pass it is the sentence of Start, and Steps agrees
        // with the step being told.
        const std::string Said = Lesson.Take().Sentence;
        if (auto Found = Expected.find(Steps); Found != Expected.end()) {
            EXPECT_EQ(Said, Found->second) << "step " << Steps;
        }
        EXPECT_FALSE(Said.empty()) << "step " << Steps;
        Lesson.Do(Command::Next);
    }
    // The Next of the last pass closed the run, and its sentence is the closing line itself with
    // no line number.
    EXPECT_EQ(Lesson.Take().Sentence, "Программа закончена...");
    Lesson.Do(Command::Auto);
    Lesson.Take();
    Lesson.Do(Command::Pause);
    EXPECT_TRUE(Lesson.Take().Sentence.empty());
}

TEST(Narration, ACountedElementIsToldTrueAndItsIncrementFollows)
{
    TimedSession Lesson;
    // Step 79 sets k to 0, so at step 80 the filling and printing are done and counting has begun.
    StepTo(Lesson, 80);
    while (!(Lesson.Engine().NextState() == 80
             && Lesson.Engine().Array()(Lesson.Engine().I(), Lesson.Engine().J()) > 5))
        Lesson.Do(Command::Next);
    Lesson.Take();
    Lesson.Do(Command::Next);
    EXPECT_EQ(Lesson.Take().Sentence, "Строка 19: прочитано A[1, 5], условие истинно");
    Lesson.Do(Command::Next);
    // k was 0 and this is the first element counted. The increment is a step of its own, made only
    // after a true condition.
    EXPECT_EQ(Lesson.Take().Sentence, "Строка 20: k := 1");
}

TEST(Narration, EveryWordGoesThroughTheTranslation)
{
    // Keys join context and source with a bar, because the same words may be asked for in more
    // than one context. The step back has the context TForm1, the rest Narration.
    const std::map<std::string, std::string> English = {
        {"Narration|Строка %1", "Line %1"},           {"Narration|прочитаны %1", "read %1"},
        {"Narration|%1 и %2", "%1 and %2"},           {"TForm1|Шаг назад", "Step back"},
        {"Narration|экран очищен", "screen cleared"},
    };
    view::Translate Tr = [&](std::string_view Context, std::string_view Source) {
        auto Found = English.find(std::string(Context) + "|" + std::string(Source));
        // A text missing from the table comes back as it was, which lets a partial translation
        // work.
        return Found == English.end() ? std::string(Source) : Found->second;
    };
    Session Lesson(lesson::RussianTexts(), Tr);
    Lesson.Do(Command::Start);
    EXPECT_EQ(Lesson.Take().Sentence, "Line 6: screen cleared");
    StepTo(Lesson, 5);
    Lesson.Do(Command::Back);
    EXPECT_EQ(Lesson.Take().Sentence, "Step back. Line 9: A[1, 1] := 2, read i and j");
}

TEST(Words, ArgReplacesTheLowestMarkerEverywhere)
{
    EXPECT_EQ(view::Arg("Строка %1", "9"), "Строка 9");
    // One call fills a single marker number, wherever it occurs, and leaves higher ones for the
    // next call. Filling \"%1 и %2\" with i and then j gives \"i %2\" joined by the same word,
    // then both names.
    EXPECT_EQ(view::Arg("%2 после %1, снова %1", "a"), "%2 после a, снова a");
    EXPECT_EQ(view::Arg("без места", "a"), "без места");
    // A percent sign with no digit after it is not a marker and stays.
    EXPECT_EQ(view::Arg("100%", "a"), "100%");
}

TEST(Words, ValuesMarksAndLinesAreToldInTheLessonsWords)
{
    const view::Translate& Tr = view::Untranslated;
    // A default ValueLook is unassigned, and the words say so instead of repeating the text in the
    // box.
    EXPECT_EQ(view::ValueWords(view::ValueLook{}, Tr), "не задано");
    EXPECT_EQ(view::ValueWords(view::ValueLook{"7", true, display::clWrittenMark}, Tr), "7");
    EXPECT_EQ(view::MarkWords(display::clWrittenMark, Tr), "записано");
    EXPECT_EQ(view::MarkWords(display::clReadMark, Tr), "прочитано");
    // The normal fill has no word of its own, so nothing is said about a mark.
    EXPECT_EQ(view::MarkWords(display::clInfoBk, Tr), "");
    // Being current is told first and the meaning after a comma; a line that is not current gives
    // its meaning alone.
    EXPECT_EQ(view::LineDescription({display::clBlue, true, view::LineMeaning::Loop}, Tr),
              "текущая строка, выполняемый цикл");
    EXPECT_EQ(view::LineDescription({display::clGreen, false, view::LineMeaning::Guarded}, Tr),
              "выполняется при истинном условии");
    EXPECT_EQ(view::CellName(2, 3), "A[2, 3]");
}

TEST(Words, TheLessonsOwnTextsComeFromTheTranslation)
{
    // Appended, not added up: GCC 12 at -O3 warns of an overlap that is not there.
    const auto Marked = [](std::string_view Source) {
        // Round brackets matter here: they ask for one copy of the character, while braces would
        // build a string of two characters.
        std::string Text(1, '<');
        Text.append(Source).push_back('>');
        return Text;
    };
    std::vector<std::string> Asked;
    // Asked and Marked are held by reference, so both must live as long as Tr is called.
    const view::Translate Tr = [&Asked, &Marked](std::string_view Context, std::string_view Source) {
        Asked.emplace_back(Context);
        return Marked(Source);
    };
    const lesson::Texts Words = view::LessonTexts(Tr);
    for (std::size_t n = 0; n < lesson::LineCount; ++n)
        EXPECT_EQ(Words.Program[n], Marked(lesson::LessonText[n]));
    EXPECT_EQ(Words.AnswerPrefix, "<Ответ = >");
    EXPECT_EQ(Words.ClosingLine, "<Программа закончена...>");
    // One request for each program line and two for the answer prefix and the closing line, each
    // in the context Lesson. A text added to the lesson changes this count.
    EXPECT_EQ(Asked, std::vector<std::string>(lesson::LineCount + 2, "Lesson"));
    // Untranslated, they are the engine's own.
    const lesson::Texts& Russian = lesson::RussianTexts();
    const lesson::Texts Same = view::LessonTexts(view::Untranslated);
    EXPECT_EQ(Same.Program, Russian.Program);
    EXPECT_EQ(Same.AnswerPrefix, Russian.AnswerPrefix);
    EXPECT_EQ(Same.ClosingLine, Russian.ClosingLine);
}

// The layout as the window's design measures it, whatever the table's order.
TEST(Layout, EveryControlHasAUniqueNameAndLiesInsideItsParent)
{
    using namespace view::layout;
    std::map<std::string, Size> Containers;
    for (const PageRow& Page : Pages())
        Containers[Page.Name] = PageSize;
    // Every panel is entered before any control is checked, so a control may stand in a panel that
    // comes later in the table.
    for (const PanelRow& Panel : Panels())
        Containers[Panel.Name] = {Panel.Where.Width, Panel.Where.Height};
    std::set<std::string> Names;
    auto Inside = [&](const char* Name, const char* Parent, Rect Where) {
        // insert reports false when the name is already there, which is how a duplicate is found
        // across all the tables.
        EXPECT_TRUE(Names.insert(Name).second) << Name << " twice";
        // Must come before Containers[Parent], which would add an unknown parent with an empty
        // size. Inside a lambda ASSERT_TRUE leaves only the lambda, so the remaining controls are
        // still checked.
        ASSERT_TRUE(Containers.count(Parent)) << Name << " in " << Parent;
        const Size Room = Containers[Parent];
        // A control may touch the right or bottom edge of its parent but not cross it.
        EXPECT_TRUE(Where.Left >= 0 && Where.Top >= 0 && Where.Left + Where.Width <= Room.Width
                    && Where.Top + Where.Height <= Room.Height)
            << Name;
    };
    for (const PanelRow& Panel : Panels())
        Inside(Panel.Name, Panel.Parent, Panel.Where);
    for (const LabelRow& Label : Labels())
        Inside(Label.Name, Label.Parent, Label.Where);
    for (const ValueRow& Value : ValuePanels())
        Inside(Value.Name, ValueParent, {Value.Left, Value.Top, ValueSize.Width, ValueSize.Height});
    for (const ButtonRow& Button : Buttons())
        Inside(Button.Name, ButtonParent, {Button.Left, ButtonTop, Button.Width, ButtonHeight});
    Inside(Screen().Name, Screen().Parent, Screen().Where);
    Inside(Listing().ScrollBox, Pages()[DemoPage].Name, Listing().Where);
    Inside(CopyText().Name, Pages()[CopyPage].Name, CopyText().Where);
    // Of these, 18 are value panels, 5 buttons and 3 the screen, the listing and the copy text,
    // which leaves 20 panels and labels. Pages are not counted. Adding or removing a control means
    // changing this number.
    EXPECT_EQ(Names.size(), 46u);
}

TEST(Layout, EveryBoxAndCellHasOnePanelNamedAfterIt)
{
    using namespace view::layout;
    std::set<std::string> Names;
    for (int Row = 1; Row <= display::CellRows; ++Row)
        for (int Col = 1; Col <= display::CellCols; ++Col)
            EXPECT_EQ(ValuePanelOf(CellPlace{Row, Col}).Name,
                      "za" + std::to_string(Row) + std::to_string(Col));
    // Both sides are C strings here, and EXPECT_EQ would compare their addresses. The cells above
    // are compared with a std::string, so there the text counts.
    EXPECT_STREQ(ValuePanelOf(Box::I).Name, "z_i");
    EXPECT_STREQ(ValuePanelOf(Box::J).Name, "z_j");
    EXPECT_STREQ(ValuePanelOf(Box::K).Name, "z_k");
}

// Start, Next and Stop touch; an 18-pixel gap; Auto touches Pause.
TEST(Layout, TheFooterButtonsStandInTwoGroups)
{
    using namespace view::layout;
    // An assertion rather than an expectation, since the checks below index the table up to its
    // fifth row.
    ASSERT_EQ(Buttons().size(), lesson::ButtonCount);
    // The table's order must follow lesson::AllButtons, because the positions below are picked by
    // index.
    for (std::size_t n = 0; n < lesson::ButtonCount; ++n)
        EXPECT_EQ(Buttons()[n].Which, lesson::AllButtons[n]);
    // The first pixel to the right of a button, so two buttons touch when it equals the Left of
    // the next.
    const auto End = [](const ButtonRow& Row) { return Row.Left + Row.Width; };
    EXPECT_EQ(Buttons()[0].Left, 0);
    EXPECT_EQ(End(Buttons()[0]), Buttons()[1].Left);
    EXPECT_EQ(End(Buttons()[1]), Buttons()[2].Left);
    EXPECT_EQ(Buttons()[3].Left - End(Buttons()[2]), 18);
    EXPECT_EQ(End(Buttons()[3]), Buttons()[4].Left);
}

}  // namespace
