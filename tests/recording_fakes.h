/*
 * Stands in for the window during tests of the lesson engine: each overridden call that changes
 * something first adds a line to a log, then updates plain arrays holding captions, colours, marks
 * and screen text. The free functions at the top turn boxes, colours, line sets and buttons into
 * the words used in those log lines. Display and controls write to one shared log, so the order of
 * calls between the two can be checked as well. A test makes a Rig, drives its Engine, then reads
 * Log for the operations or Picture() for their result.
 */
#pragma once

// A display and a set of controls that keep every call in order, as readable
// text, and also keep what a real window would show, so tests can check both
// the exact operations of a step and the picture they leave behind.

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "lesson/display.h"
#include "lesson/lesson.h"
#include "lesson/script.h"

namespace fakes {

inline std::string BoxName(display::Box Panel)
{
    switch (Panel) {
    case display::Box::I: return "i";
    case display::Box::J: return "j";
    case display::Box::K: return "k";
    }
    return "?";
}

// Only green and maroon get words; other colours become a dollar sign and eight hex digits, so a
// value of 255 reads "$000000FF".
inline std::string ColorName(display::TColor Color)
{
    switch (Color) {
    case display::clGreen: return "green";
    case display::clMaroon: return "maroon";
    default: break;
    }
    char Buffer[16];
    std::snprintf(Buffer, sizeof Buffer, "$%08X", Color);
    return Buffer;
}

// Members come out in ascending order: a set of 2 and 5 gives "[2,5]", an empty one "[]".
inline std::string SetText(const display::TLineSet& Lines)
{
    std::string Text = "[";
    for (std::size_t n = 0; n < Lines.size(); ++n)
        if (Lines.test(n)) {
            // The opening bracket already counts as one character, so a longer text means a number
            // came before and a comma is due.
            if (Text.size() > 1)
                Text += ',';
            Text += std::to_string(n);
        }
    return Text + "]";
}

inline std::string ButtonName(lesson::Button Which)
{
    // The names must stand in the order of lesson::IndexOf. A larger ButtonCount without a new
    // name here would leave a null pointer, which must not be turned into a std::string.
    static const std::array<const char*, lesson::ButtonCount> Names = {"Start", "Next", "Stop", "Auto",
                                                                       "PauseAuto"};
    return Names[lesson::IndexOf(Which)];
}

enum class Mark { Normal, Read, Written };

struct Shown {
    // Stays until a value or caption is set, so a box or cell never filled can be told apart in
    // Picture().
    std::string Caption = "?!";
    Mark Background = Mark::Normal;
};

struct CodeLine {
    bool Highlighted = false;
    display::TColor Font = display::clBlack;
};

class RecordingDisplay final : public display::Display {
public:
    // A reference, not a copy: the vector must outlive this display.
    std::vector<std::string>& Log;
    std::array<CodeLine, lesson::LineCount + 1> Lines{};  // index = line number, 0 unused
    std::array<Shown, display::BoxCount> Boxes{};
    std::array<std::array<Shown, display::CellCols + 1>, display::CellRows + 1>
        Cells{};  // [row][col], 1-based
    std::vector<std::string> Screen;

    explicit RecordingDisplay(std::vector<std::string>& log)
        : Log(log)
    {}

    Shown& BoxOf(display::Box Panel) { return Boxes[static_cast<std::size_t>(Panel)]; }

    // Everything the window would show, as one text, so two pictures compare.
    std::string Picture() const
    {
        std::string Text;
        for (int n = 1; n <= lesson::LineCount; ++n)
            Text += std::to_string(n) + (Lines[n].Highlighted ? "*" : " ") + ColorName(Lines[n].Font) + " ";
        auto Add = [&](const Shown& S) {
            Text += S.Caption + "/" + std::to_string(static_cast<int>(S.Background)) + " ";
        };
        for (const Shown& Box : Boxes)
            Add(Box);
        for (int r = 1; r <= display::CellRows; ++r)
            for (int c = 1; c <= display::CellCols; ++c)
                Add(Cells[r][c]);
        for (const std::string& Line : Screen)
            Text += "|" + Line;
        return Text;
    }

    void HighlightLine(int LineNo) override
    {
        Log.push_back("HighlightLine(" + std::to_string(LineNo) + ")");
        // Moves the highlight by rewriting every line; a number outside the listing, such as 0,
        // leaves none highlighted.
        for (int n = 1; n <= lesson::LineCount; ++n)
            Lines[n].Highlighted = n == LineNo;
    }
    void ShowBlock(const display::TLineSet& Set) override
    {
        Log.push_back("ShowBlock" + SetText(Set));
        // Resets the font of lines outside the set too, wiping earlier ShowInnerBlock and
        // ColorLine colours, so those calls have to come after this one.
        for (int n = 1; n <= lesson::LineCount; ++n)
            Lines[n].Font = display::IsMember(Set, n) ? display::clBlue : display::clBlack;
    }
    void ShowInnerBlock(const display::TLineSet& Set) override
    {
        Log.push_back("ShowInnerBlock" + SetText(Set));
        for (int n = 1; n <= lesson::LineCount; ++n)
            if (display::IsMember(Set, n))
                Lines[n].Font = display::clViolet;
    }
    void ColorLine(int LineNo, display::TColor Color) override
    {
        Log.push_back("ColorLine(" + std::to_string(LineNo) + "," + ColorName(Color) + ")");
        // at() throws for a number past the listing or a negative one, which the cast makes huge;
        // the call is in the log by then.
        Lines.at(static_cast<std::size_t>(LineNo)).Font = Color;
    }
    void MarkRead(display::Box Panel) override
    {
        Log.push_back("MarkRead(" + BoxName(Panel) + ")");
        BoxOf(Panel).Background = Mark::Read;
    }
    void MarkNormal(display::Box Panel) override
    {
        Log.push_back("MarkNormal(" + BoxName(Panel) + ")");
        BoxOf(Panel).Background = Mark::Normal;
    }
    void ShowValue(display::Box Panel, const std::string& Text, bool Written) override
    {
        Log.push_back("ShowValue(" + BoxName(Panel) + ",\"" + Text + "\"," + (Written ? "1" : "0") + ")");
        BoxOf(Panel).Caption = Text;
        // An unwritten value keeps the mark already there: after MarkRead the box still shows
        // Read.
        if (Written)
            BoxOf(Panel).Background = Mark::Written;
    }
    void ClearCellMarks() override
    {
        Log.push_back("ClearCellMarks");
        for (int r = 1; r <= display::CellRows; ++r)
            for (int c = 1; c <= display::CellCols; ++c)
                Cells[r][c].Background = Mark::Normal;
    }
    void MarkCellRead(int Row, int Col) override
    {
        Log.push_back("MarkCellRead(" + std::to_string(Row) + "," + std::to_string(Col) + ")");
        // A position that IsCell refuses is logged but changes no cell.
        if (display::IsCell(Row, Col))
            Cells[Row][Col].Background = Mark::Read;
    }
    void SetCell(int Value, int Row, int Col, bool Written) override
    {
        Log.push_back("SetCell(" + std::to_string(Value) + "," + std::to_string(Row) + ","
                      + std::to_string(Col) + "," + (Written ? "1" : "0") + ")");
        // Unlike MarkCellRead, this throws when an index is beyond the arrays, which also covers
        // the unchecked access below.
        Cells.at(static_cast<std::size_t>(Row)).at(static_cast<std::size_t>(Col)).Caption =
            std::to_string(Value);
        if (Written)
            Cells[Row][Col].Background = Mark::Written;
    }
    void SetCellCaption(int Row, int Col, const std::string& Text) override
    {
        Log.push_back("SetCellCaption(" + std::to_string(Row) + "," + std::to_string(Col) + ",\"" + Text
                      + "\")");
        Cells.at(static_cast<std::size_t>(Row)).at(static_cast<std::size_t>(Col)).Caption = Text;
    }
    void ClearScreen() override
    {
        Log.push_back("ClearScreen");
        Screen.clear();
    }
    void AddScreenLine(const std::string& Text) override
    {
        Log.push_back("AddScreenLine(\"" + Text + "\")");
        Screen.push_back(Text);
    }
    void AppendToScreenLine(int Index, const std::string& Text) override
    {
        Log.push_back("AppendToScreenLine(" + std::to_string(Index) + ",\"" + Text + "\")");
        // Index counts from 0 and the line must already exist; after ClearScreen even 0 throws.
        Screen.at(static_cast<std::size_t>(Index)) += Text;
    }
};

class RecordingControls final : public lesson::Controls {
public:
    std::vector<std::string>& Log;
    lesson::ButtonPattern Enabled{true, true, true, true, true};  // all enabled as loaded
    bool Timer = false;

    explicit RecordingControls(std::vector<std::string>& log)
        : Log(log)
    {}

    bool IsEnabled(lesson::Button Which) const { return Enabled[lesson::IndexOf(Which)]; }

    void SetButtonEnabled(lesson::Button Which, bool On) override
    {
        // Logged even when the state does not change, for example "Start=1" for a button already
        // enabled.
        Log.push_back(ButtonName(Which) + "=" + (On ? "1" : "0"));
        Enabled[lesson::IndexOf(Which)] = On;
    }
    // Asking leaves no trace in the log. The timer is only a flag here, and nothing fires by
    // itself.
    bool TimerEnabled() const override { return Timer; }
    void SetTimerEnabled(bool On) override
    {
        Log.push_back(std::string("Timer=") + (On ? "1" : "0"));
        Timer = On;
    }
};

// A lesson wired to the two fakes, sharing one log.
struct Rig {
    // Members are built in this order and destroyed in reverse: the log has to exist before the
    // fakes that refer to it, and both fakes before the engine that is given them.
    std::vector<std::string> Log;
    RecordingDisplay View{Log};
    RecordingControls Controls{Log};
    lesson::Lesson Engine{View, Controls};
};

}  // namespace fakes
