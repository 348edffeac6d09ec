/*
 * Writes a picture as lines of text in a fixed order: code lines, value panels, screen, buttons,
 * timer. Rows and names come from the layout tables, so the order follows the layout and not the
 * picture. ColorName and MeaningName supply the words.
 */
#include "tests/support/picturetext.h"

#include <cstdio>

#include "view/layout.h"

namespace support {

std::string ColorName(display::TColor Color)
{
    switch (Color) {
    case display::clBlack: return "black";
    case display::clBlue: return "blue";
    case display::clViolet: return "violet";
    case display::clGreen: return "green";
    case display::clMaroon: return "maroon";
    case display::clInfoBk: return "normal";
    case display::clReadMark: return "read";
    case display::clWrittenMark: return "written";
    default: break;
    }
    // An unnamed colour is shown as its number: 0x123456 gives $00123456. That is a sign, eight
    // digits and the ending zero, ten bytes of the sixteen.
    char Buffer[16];
    std::snprintf(Buffer, sizeof Buffer, "$%08X", Color);
    return Buffer;
}

namespace {

// Each word brings its own leading space, so that None adds nothing to the line.
std::string MeaningName(view::LineMeaning Meaning)
{
    switch (Meaning) {
    case view::LineMeaning::None: return "";
    case view::LineMeaning::Chosen: return " chosen";
    case view::LineMeaning::Loop: return " loop";
    case view::LineMeaning::InnerLoop: return " inner";
    case view::LineMeaning::ConditionTrue: return " held";
    case view::LineMeaning::ConditionFalse: return " failed";
    case view::LineMeaning::Guarded: return " guarded";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

}  // namespace

std::string PictureText(const view::Picture& Shown)
{
    std::string Text;
    for (int LineNo = 1; LineNo <= Shown.LineCount(); ++LineNo) {
        const view::LineLook& Line = Shown.Line(LineNo);
        Text += "line " + std::to_string(LineNo) + ":" + (Line.Current ? " current " : " ") + ColorName(Line.Font)
                + MeaningName(Line.Meaning) + "\n";
    }
    for (const view::layout::ValueRow& Row : view::layout::ValuePanels()) {
        const view::ValueLook& Value = Shown.Value(Row.Shows);
        Text += std::string(Row.Name) + ": " + Value.Text + (Value.Assigned ? "" : " (none)") + " "
                + ColorName(Value.Fill) + "\n";
    }
    // The quotes make leading and trailing spaces visible. Screen lines count from 0, code lines
    // from 1.
    for (std::size_t n = 0; n < Shown.Screen().size(); ++n)
        Text += "screen " + std::to_string(n) + ": '" + Shown.Screen()[n] + "'\n";
    for (const view::layout::ButtonRow& Row : view::layout::Buttons())
        Text += std::string(Row.Name) + (Shown.ButtonEnabled(Row.Which) ? ": enabled\n" : ": disabled\n");
    Text += Shown.TimerEnabled() ? "timer: on\n" : "timer: off\n";
    return Text;
}

}  // namespace support
