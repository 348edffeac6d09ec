/*
 * Turns a picture or a session into plain text in a fixed order, so that two such texts can be
 * compared line by line. PictureText goes through the listing, the values, the screen, the buttons
 * and the timer, and SessionText puts the page, help, focus, pace and steps after it. Each fact is
 * worded by a small function of its own, which keeps no state. A line, value, button or timer text
 * comes without a line break and PictureText adds it; ScreenText and FrameText bring their own.
 */
#include "view/statetext.h"

#include <string>

#include "view/layout.h"
#include "view/session.h"

namespace view {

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
    // $00BBGGRR as Delphi writes it, without printf (the page does without it).
    std::string Text = "$00000000";
    // Fills the eight digits from the right, the lowest four bits first, and stops before index 0
    // so that the $ stays. For 0x123456 the 6 goes to index 8, the 1 to index 3, and the zeros
    // before it remain: $00123456.
    for (std::size_t n = Text.size() - 1; n > 0; --n, Color >>= 4)
        Text[n] = "0123456789ABCDEF"[Color & 0xF];
    return Text;
}

namespace {

// Each word brings its own leading blank, so a line with no meaning ends right after its colour.
std::string MeaningName(LineMeaning Meaning)
{
    switch (Meaning) {
    case LineMeaning::None: return "";
    case LineMeaning::Chosen: return " chosen";
    case LineMeaning::Loop: return " loop";
    case LineMeaning::InnerLoop: return " inner";
    case LineMeaning::ConditionTrue: return " held";
    case LineMeaning::ConditionFalse: return " failed";
    case LineMeaning::Guarded: return " guarded";
    }
    return "";
}

}  // namespace

std::string LineText(int LineNo, const LineLook& Line)
{
    return "line " + std::to_string(LineNo) + ":" + (Line.Current ? " current " : " ") + ColorName(Line.Font)
           + MeaningName(Line.Meaning);
}

std::string ValueText(const std::string& Name, const ValueLook& Value)
{
    return Name + ": " + Value.Text + (Value.Assigned ? "" : " (none)") + " " + ColorName(Value.Fill);
}

std::string ScreenText(const std::vector<std::string>& Lines)
{
    std::string Text;
    // The quotes make blanks at either end of a screen line visible in a comparison. With no lines
    // the result is empty.
    for (std::size_t n = 0; n < Lines.size(); ++n)
        Text += "screen " + std::to_string(n) + ": '" + Lines[n] + "'\n";
    return Text;
}

std::string ButtonText(const std::string& Name, bool Enabled)
{
    return Name + (Enabled ? ": enabled" : ": disabled");
}

std::string TimerText(bool On)
{
    return On ? "timer: on" : "timer: off";
}

std::string PictureText(const Picture& Shown)
{
    std::string Text;
    // Listing lines count from 1, unlike the screen's lines, which count from 0.
    for (int LineNo = 1; LineNo <= Shown.LineCount(); ++LineNo)
        Text += LineText(LineNo, Shown.Line(LineNo)) + "\n";
    for (const layout::ValueRow& Row : layout::ValuePanels())
        Text += ValueText(Row.Name, Shown.Value(Row.Shows)) + "\n";
    // No break is added here, as ScreenText ends each of its lines with one.
    Text += ScreenText(Shown.Screen());
    for (const layout::ButtonRow& Row : layout::Buttons())
        Text += ButtonText(Row.Name, Shown.ButtonEnabled(Row.Which)) + "\n";
    Text += TimerText(Shown.TimerEnabled()) + "\n";
    return Text;
}

std::string SessionText(const Session& Lesson)
{
    return PictureText(Lesson.Shown()) + FrameText(Lesson.Page(), Lesson.HelpShown(), Lesson.FullScreen())
           + "focus: " + std::string(NameOf(Lesson.Focus())) + "\n" + "interval: "
           + std::to_string(Lesson.Interval()) + "\n" + "steps: " + std::to_string(Lesson.Steps()) + "\n";
}

std::string FrameText(int Page, bool Help, bool FullScreen)
{
    return "page: " + std::to_string(Page) + "\nhelp: " + (Help ? "shown" : "hidden")
           + "\nfull screen: " + (FullScreen ? "on" : "off") + "\n";
}

}  // namespace view
