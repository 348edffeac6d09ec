#pragma once

// Every fact the lesson's window shows, as plain data: the listing's lines,
// the boxes and cells of the memory view, the screen, the five buttons and the
// step timer. The engine draws into it (it is the engine's display and
// controls); a frontend takes what changed since it last looked and shows only
// that, so a frontend holds no rule of the lesson.

#include <array>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "lesson/display.h"
#include "lesson/lesson.h"
#include "lesson/script.h"

namespace view {

// Auto's pace: one step every so many milliseconds, from the fastest to the
// slowest that + and − step through; the lesson's own second is the default.
inline constexpr int IntervalSteps[] = {250, 500, 750, 1000, 1500, 2000, 3000, 4000};
inline constexpr int FastestInterval = IntervalSteps[0];
inline constexpr int SlowestInterval = IntervalSteps[std::size(IntervalSteps) - 1];
inline constexpr int DefaultInterval = 1000;
// Whether Ms is a pace Auto can take.
constexpr bool IsInterval(int Ms)
{
    return Ms >= FastestInterval && Ms <= SlowestInterval;
}

// What a line's font colour stands for.
enum class LineMeaning {
    None,
    Chosen,          // blue before the first run: the parts of the program the task is about
    Loop,            // blue: the loop that runs
    InnerLoop,       // violet: its inner loop
    ConditionTrue,   // the condition line in green
    ConditionFalse,  // the condition line in maroon
    Guarded,         // green elsewhere: the statement the condition guards
};

struct LineLook {
    display::TColor Font = display::clBlack;
    bool Current = false;  // the yellow line: the statement just performed
    LineMeaning Meaning = LineMeaning::None;
    bool operator==(const LineLook&) const = default;
};

// A box or cell: its text, whether its variable has a value, and its fill
// (the normal, read or written mark, or any colour a cell was given).
struct ValueLook {
    std::string Text{display::Unassigned};
    bool Assigned = false;
    display::TColor Fill = display::clInfoBk;
    bool operator==(const ValueLook&) const = default;
};

struct CellPlace {
    int Row = 1;
    int Col = 1;
    bool operator==(const CellPlace&) const = default;
};
// A box of a variable or a cell of the array.
using Place = std::variant<display::Box, CellPlace>;

// What changed since a frontend last took the changes: what it has to show
// anew. A step back or a jump that ends where it began changes nothing.
struct Changes {
    std::vector<int> Lines;  // line numbers, rising
    std::vector<display::Box> Boxes;
    std::vector<CellPlace> Cells;  // row by row
    // The screen's lines from this one on are new (lines before it are as
    // shown); -1 when the screen did not change.
    int ScreenFrom = -1;
    std::vector<lesson::Button> Buttons;
    bool Timer = false;         // the timer was switched on or off
    bool TimerRearmed = false;  // it was switched on afresh: a full interval starts now
    bool Empty() const;
};

// What the last step did, in the order it did it, for its sentence: each
// step starts by highlighting its line, which starts a new record.
struct Happening {
    enum class Kind { Wrote, Read, Cleared, Printed, Tested };
    Kind What;
    Place Where{};      // Wrote, Read
    std::string Text;   // Wrote: the value; Printed: the text
    bool Held = false;  // Tested: whether the condition held
};
struct StepRecord {
    bool Started = false;  // a step began since the record was last taken
    int Line = 0;          // 0: no line, as after a Stop
    std::vector<Happening> Happened;
};

class Picture final : public display::Display, public lesson::Controls {
public:
    explicit Picture(int LineCount = lesson::LineCount);

    int LineCount() const { return static_cast<int>(Is.Lines.size()); }
    const LineLook& Line(int LineNo) const;  // LineNo from 1 to LineCount()
    int CurrentLine() const;                 // 0 when no line is highlighted
    const ValueLook& Value(display::Box Panel) const;
    const ValueLook& Value(CellPlace Cell) const;
    const ValueLook& Value(const Place& Where) const;
    const std::vector<std::string>& Screen() const { return Is.Screen; }
    bool ButtonEnabled(lesson::Button Which) const { return Is.Enabled[lesson::IndexOf(Which)]; }
    const lesson::ButtonPattern& Buttons() const { return Is.Enabled; }

    // The blue of a block that stands for something other than the loop that
    // runs (the colouring shown before the first run).
    void ShowBlock(const display::TLineSet& Lines, LineMeaning Meaning);

    // What changed since the last call, and the record of the step since the
    // last call; both start afresh.
    Changes TakeChanges();
    // Everything, as changes: for a frontend that shows the picture the first time.
    Changes Everything() const;
    StepRecord TakeRecord();

    // display::Display
    void HighlightLine(int LineNo) override;
    void ShowBlock(const display::TLineSet& Lines) override;
    void ShowInnerBlock(const display::TLineSet& Lines) override;
    void ColorLine(int LineNo, display::TColor Color) override;
    void MarkRead(display::Box Panel) override;
    void MarkNormal(display::Box Panel) override;
    void ShowValue(display::Box Panel, const std::string& Text, bool Mark) override;
    void ClearCellMarks() override;
    void MarkCellRead(int Row, int Col) override;
    void SetCell(int Value, int Row, int Col, bool Mark) override;
    void ClearScreen() override;
    void AddScreenLine(const std::string& Text) override;
    void AppendToScreenLine(int Index, const std::string& Text) override;
    void ShowUnassigned(display::Box Panel) override;
    void SetCellUnassigned(int Row, int Col) override;

    // The step timer's interval in milliseconds; the engine leaves it alone.
    int Interval() const { return Is.Interval; }
    void SetInterval(int Ms) { Is.Interval = Ms; }

    // How often the timer has been switched on: each time starts a fresh
    // interval, also where it was switched off and on within one event.
    int Rearms() const { return RearmCount; }

    // lesson::Controls
    void SetButtonEnabled(lesson::Button Which, bool On) override;
    bool TimerEnabled() const override { return Is.Timer; }
    void SetTimerEnabled(bool On) override;

private:
    struct Facts {
        std::vector<LineLook> Lines;
        std::array<ValueLook, display::BoxCount> Boxes;
        std::array<ValueLook, display::CellRows * display::CellCols> Cells;
        std::vector<std::string> Screen;
        lesson::ButtonPattern Enabled{true, true, true, true, true};  // as the window is laid out
        bool Timer = false;
        int Interval = DefaultInterval;
    };
    static Changes Difference(const Facts& Before, const Facts& After);
    LineLook* LineAt(int LineNo);
    ValueLook* Cell(int Row, int Col);
    LineMeaning MeaningOf(int LineNo, display::TColor Color) const;
    void Happened(Happening What);

    Facts Is;     // what the window is to show now
    Facts Shown;  // what a frontend was last handed
    bool Rearmed = false;
    int RearmCount = 0;
    StepRecord Record;
};

}  // namespace view
