/*
 * Holds the picture as two sets of facts: Is, which the drawing calls change, and Shown, as it
 * stood at the last TakeChanges. TakeChanges compares the two and then brings Shown up to date, so
 * a frontend repaints only what differs; Everything lists the whole picture for a full paint.
 * Beside them Record gathers the step's happenings until TakeRecord hands them over. HighlightLine
 * starts a new Record, so it has to come before the marks and prints of its step.
 */
#include "view/picture.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace view {

using display::Box;
using display::TColor;

namespace {

// Row by row, from one-based places: (1, 1) is 0 and (2, 1) is CellCols. Nothing is checked here,
// so callers test IsCell first.
std::size_t CellIndex(int Row, int Col)
{
    return static_cast<std::size_t>((Row - 1) * display::CellCols + (Col - 1));
}

std::size_t BoxIndex(Box Panel)
{
    return static_cast<std::size_t>(Panel);
}

// Difference and Everything walk this list, so a box missing from it would never be reported as
// changed.
constexpr std::array<Box, display::BoxCount> AllBoxes = {Box::I, Box::J, Box::K};

}  // namespace

// ScreenFrom is negative when the screen is unchanged, since 0 is a real first line. TimerRearmed
// counts by itself: a timer switched off and on again looks the same before and after.
bool Changes::Empty() const
{
    return Lines.empty() && Boxes.empty() && Cells.empty() && ScreenFrom < 0 && Buttons.empty() && !Timer
           && !TimerRearmed;
}

// A negative count gives no lines. Shown starts equal to Is, so TakeChanges reports nothing until
// something changes; the first paint needs Everything.
Picture::Picture(int LineCount)
{
    Is.Lines.resize(static_cast<std::size_t>(std::max(LineCount, 0)));
    Shown = Is;
}

const LineLook& Picture::Line(int LineNo) const
{
    assert(LineNo >= 1 && LineNo <= LineCount());
    return Is.Lines[static_cast<std::size_t>(LineNo - 1)];
}

// HighlightLine keeps at most one line current, so the first found is the only one; 0 means none.
int Picture::CurrentLine() const
{
    for (int LineNo = 1; LineNo <= LineCount(); ++LineNo)
        if (Line(LineNo).Current)
            return LineNo;
    return 0;
}

const ValueLook& Picture::Value(Box Panel) const
{
    return Is.Boxes[BoxIndex(Panel)];
}

const ValueLook& Picture::Value(CellPlace Where) const
{
    assert(display::IsCell(Where.Row, Where.Col));
    return Is.Cells[CellIndex(Where.Row, Where.Col)];
}

const ValueLook& Picture::Value(const Place& Where) const
{
    if (const Box* Panel = std::get_if<Box>(&Where))
        return Value(*Panel);
    return Value(std::get<CellPlace>(Where));
}

// Null for a line outside the listing, which the callers turn into doing nothing, where the public
// Line asserts instead.
LineLook* Picture::LineAt(int LineNo)
{
    if (LineNo < 1 || LineNo > LineCount())
        return nullptr;
    return &Is.Lines[static_cast<std::size_t>(LineNo - 1)];
}

ValueLook* Picture::Cell(int Row, int Col)
{
    if (!display::IsCell(Row, Col))
        return nullptr;
    return &Is.Cells[CellIndex(Row, Col)];
}

// The same colour means something else on the condition's line than on the
// line it guards.
LineMeaning Picture::MeaningOf(int LineNo, TColor Color) const
{
    switch (Color) {
    case display::clBlue: return LineMeaning::Loop;
    case display::clViolet: return LineMeaning::InnerLoop;
    case display::clGreen:
        return LineNo == lesson::ConditionLine ? LineMeaning::ConditionTrue : LineMeaning::Guarded;
    case display::clMaroon: return LineMeaning::ConditionFalse;
    default: return LineMeaning::None;
    }
}

void Picture::Happened(Happening What)
{
    Record.Happened.push_back(std::move(What));
}

void Picture::HighlightLine(int LineNo)
{
    for (LineLook& Look : Is.Lines)
        Look.Current = false;
    if (LineLook* Look = LineAt(LineNo))
        Look->Current = true;
    // Every step starts here; so does Stop, which leaves no line highlighted.
    Record = {};
    Record.Started = true;
    // A number outside the listing is recorded as 0, which Sentence takes for a Stop.
    Record.Line = LineAt(LineNo) ? LineNo : 0;
}

void Picture::ShowBlock(const display::TLineSet& Block, LineMeaning Meaning)
{
    for (int LineNo = 1; LineNo <= LineCount(); ++LineNo) {
        LineLook& Look = *LineAt(LineNo);
        const bool In = display::IsMember(Block, LineNo);
        Look.Font = In ? display::clBlue : display::clBlack;
        Look.Meaning = In ? Meaning : LineMeaning::None;
    }
}

void Picture::ShowBlock(const display::TLineSet& Block)
{
    ShowBlock(Block, LineMeaning::Loop);
}

void Picture::ShowInnerBlock(const display::TLineSet& Block)
{
    for (int LineNo = 1; LineNo <= LineCount(); ++LineNo)
        if (display::IsMember(Block, LineNo)) {
            LineLook& Look = *LineAt(LineNo);
            Look.Font = display::clViolet;
            Look.Meaning = LineMeaning::InnerLoop;
        }
}

void Picture::ColorLine(int LineNo, TColor Color)
{
    LineLook* Look = LineAt(LineNo);
    if (!Look)
        return;
    Look->Font = Color;
    Look->Meaning = MeaningOf(LineNo, Color);
    // Only these two colours on the condition's line are a test's outcome; any other colour there
    // changes the look and records nothing.
    if (LineNo == lesson::ConditionLine && (Color == display::clGreen || Color == display::clMaroon))
        Happened({Happening::Kind::Tested, {}, {}, Color == display::clGreen});
}

// A box has one fill, so the latest mark wins: a box written and then read shows as read, while
// Record keeps both happenings.
void Picture::MarkRead(Box Panel)
{
    Is.Boxes[BoxIndex(Panel)].Fill = display::clReadMark;
    Happened({Happening::Kind::Read, Panel, {}, false});
}

void Picture::MarkNormal(Box Panel)
{
    Is.Boxes[BoxIndex(Panel)].Fill = display::clInfoBk;
}

// Without Mark only the text changes: the fill stays as it was and nothing is recorded.
void Picture::ShowValue(Box Panel, const std::string& Text, bool Mark)
{
    ValueLook& Look = Is.Boxes[BoxIndex(Panel)];
    Look.Text = Text;
    Look.Assigned = true;
    // Only an assignment marks its box.
    if (Mark) {
        Look.Fill = display::clWrittenMark;
        Happened({Happening::Kind::Wrote, Panel, Text, false});
    }
}

void Picture::ShowUnassigned(Box Panel)
{
    ValueLook& Look = Is.Boxes[BoxIndex(Panel)];
    Look.Text = std::string(display::Unassigned);
    Look.Assigned = false;
}

void Picture::ClearCellMarks()
{
    for (ValueLook& Look : Is.Cells)
        Look.Fill = display::clInfoBk;
}

void Picture::MarkCellRead(int Row, int Col)
{
    if (ValueLook* Look = Cell(Row, Col)) {
        Look->Fill = display::clReadMark;
        Happened({Happening::Kind::Read, CellPlace{Row, Col}, {}, false});
    }
}

void Picture::SetCell(int Value, int Row, int Col, bool Mark)
{
    ValueLook* Look = Cell(Row, Col);
    if (!Look)
        return;
    Look->Text = lesson::IntToStr(Value);
    Look->Assigned = true;
    if (Mark) {
        Look->Fill = display::clWrittenMark;
        // Records the text just stored in the cell, so the sentence and the picture give the same
        // value.
        Happened({Happening::Kind::Wrote, CellPlace{Row, Col}, Look->Text, false});
    }
}

void Picture::SetCellUnassigned(int Row, int Col)
{
    if (ValueLook* Look = Cell(Row, Col)) {
        Look->Text = std::string(display::Unassigned);
        Look->Assigned = false;
    }
}

void Picture::ClearScreen()
{
    // The happening is recorded even if the screen was already empty, when Difference finds no
    // change.
    Is.Screen.clear();
    Happened({Happening::Kind::Cleared, {}, {}, false});
}

void Picture::AddScreenLine(const std::string& Text)
{
    Is.Screen.push_back(Text);
    // An empty line still takes its place on the screen, and so counts in later indexes, but there
    // is nothing to tell of it.
    if (!Text.empty())
        Happened({Happening::Kind::Printed, {}, Text, false});
}

void Picture::AppendToScreenLine(int Index, const std::string& Text)
{
    if (Index < 0 || Index >= static_cast<int>(Is.Screen.size()))
        return;
    Is.Screen[static_cast<std::size_t>(Index)] += Text;
    // Only the added text is recorded, so a line built up in pieces is told piece by piece.
    Happened({Happening::Kind::Printed, {}, Text, false});
}

void Picture::SetButtonEnabled(lesson::Button Which, bool On)
{
    Is.Enabled[lesson::IndexOf(Which)] = On;
}

// Only a switch from off to on rearms; switching on a running timer leaves its interval
// undisturbed.
void Picture::SetTimerEnabled(bool On)
{
    if (On && !Is.Timer) {
        Rearmed = true;
        ++RearmCount;
    }
    Is.Timer = On;
}

Changes Picture::Difference(const Facts& Before, const Facts& After)
{
    Changes Changed;
    // A line with no counterpart in Before counts as changed. Indexes from 0 become line numbers
    // from 1.
    for (std::size_t n = 0; n < After.Lines.size(); ++n)
        if (n >= Before.Lines.size() || Before.Lines[n] != After.Lines[n])
            Changed.Lines.push_back(static_cast<int>(n) + 1);
    for (Box Panel : AllBoxes)
        if (Before.Boxes[BoxIndex(Panel)] != After.Boxes[BoxIndex(Panel)])
            Changed.Boxes.push_back(Panel);
    for (int Row = 1; Row <= display::CellRows; ++Row)
        for (int Col = 1; Col <= display::CellCols; ++Col)
            if (Before.Cells[CellIndex(Row, Col)] != After.Cells[CellIndex(Row, Col)])
                Changed.Cells.push_back({Row, Col});
    // Finds the first screen line that differs or that one side lacks: "a", "b" becoming "a", "c",
    // "d" gives 1. When lines were only removed from the end, ScreenFrom equals the new line count
    // and names no existing line.
    const auto [BeforeEnd, AfterEnd] =
        std::mismatch(Before.Screen.begin(), Before.Screen.end(), After.Screen.begin(), After.Screen.end());
    if (BeforeEnd != Before.Screen.end() || AfterEnd != After.Screen.end())
        Changed.ScreenFrom = static_cast<int>(AfterEnd - After.Screen.begin());
    for (lesson::Button Which : lesson::AllButtons)
        if (Before.Enabled[lesson::IndexOf(Which)] != After.Enabled[lesson::IndexOf(Which)])
            Changed.Buttons.push_back(Which);
    Changed.Timer = Before.Timer != After.Timer || Before.Interval != After.Interval;
    return Changed;
}

Changes Picture::TakeChanges()
{
    Changes Changed = Difference(Shown, Is);
    // Switched off and on again within one event still starts a fresh interval.
    Changed.TimerRearmed = Rearmed && Is.Timer;
    // Dropped even if the timer ended up off, so that a later call does not report an old restart.
    Rearmed = false;
    Shown = Is;
    return Changed;
}

// Leaves Shown and Rearmed alone, so changes still pending are reported by the next TakeChanges as
// well.
Changes Picture::Everything() const
{
    Changes All = Difference(Facts{}, Is);
    // The comparison with empty facts misses whatever still has its default value, so each list is
    // filled again in full.
    All.Lines.clear();
    for (int LineNo = 1; LineNo <= LineCount(); ++LineNo)
        All.Lines.push_back(LineNo);
    All.Boxes.assign(AllBoxes.begin(), AllBoxes.end());
    All.Cells.clear();
    for (int Row = 1; Row <= display::CellRows; ++Row)
        for (int Col = 1; Col <= display::CellCols; ++Col)
            All.Cells.push_back({Row, Col});
    // Set even for an empty screen, so that old text is cleared away too.
    All.ScreenFrom = 0;
    All.Buttons.assign(lesson::AllButtons.begin(), lesson::AllButtons.end());
    All.Timer = true;
    return All;
}

// Leaves an empty record behind, so the same happenings are not told twice.
StepRecord Picture::TakeRecord()
{
    return std::exchange(Record, {});
}

}  // namespace view
