/*
 * Turns a window's painting, and the lesson's picture of the same state, into plain text facts
 * that can be compared line by line. A window is asked to paint into a metafile; playing that back
 * record by record, with the colours and font then in force, gives a list of texts and fills in
 * drawing order. The facts about listing rows and value panels are found in that list by
 * rectangle, position and order, while the screen text and button states come from the controls
 * themselves. The picture's side builds the same lines in the same order, and both sides name
 * colours from one vocabulary, so a change to one side's wording or order needs the same change in
 * the other.
 */
#include "tests/win32/painted.h"

#include <cstdlib>
#include <map>
#include <utility>

#include "view/layout.h"
#include "view/statetext.h"
#include "win32/texts.h"

namespace win32test {

namespace {

// The drawing state carried from one record to the next. It starts as a device context does, black
// text on a white background, so what is drawn before the first colour record still gets its right
// colours.
struct Recording {
    Drawing Drawn;
    COLORREF Ink = RGB(0, 0, 0);
    COLORREF Back = RGB(255, 255, 255);
    // Ink and background colour pairs, the innermost saved state last.
    std::vector<std::pair<COLORREF, COLORREF>> Saved;
    std::map<DWORD, int> Fonts;  // the heights of the fonts made, by their handle in the recording
    int Pixels = 0;              // the height of the font selected
};

// Called by EnumEnhMetaFile for each record, with the Recording in Data. State records only update
// that Recording; a text record copies the state into a call, so later colour changes don't touch
// calls already made. Returning 0 would stop the enumeration, hence the constant 1.
int CALLBACK Each(HDC, HANDLETABLE*, const ENHMETARECORD* Record, int, LPARAM Data)
{
    auto& Into = *reinterpret_cast<Recording*>(Data);
    switch (Record->iType) {
    case EMR_SETTEXTCOLOR: Into.Ink = reinterpret_cast<const EMRSETTEXTCOLOR*>(Record)->crColor; break;
    case EMR_SETBKCOLOR: Into.Back = reinterpret_cast<const EMRSETBKCOLOR*>(Record)->crColor; break;
    case EMR_EXTCREATEFONTINDIRECTW: {
        const auto* Made = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(Record);
        // A negative lfHeight asks for a character height without internal leading, so -16 is kept
        // as 16.
        Into.Fonts[Made->ihFont] = std::abs(Made->elfw.elfLogFont.lfHeight);
        break;
    }
    case EMR_SELECTOBJECT:
        // Pens, brushes and stock objects are selected by the same record; a handle that isn't a
        // known font leaves the height as it was.
        if (const auto Font = Into.Fonts.find(reinterpret_cast<const EMRSELECTOBJECT*>(Record)->ihObject);
            Font != Into.Fonts.end())
            Into.Pixels = Font->second;
        break;
    case EMR_SAVEDC: Into.Saved.emplace_back(Into.Ink, Into.Back); break;
    case EMR_RESTOREDC: {
        // Relative to the innermost saved state: -1 is the last.
        const long Back = -reinterpret_cast<const EMRRESTOREDC*>(Record)->iRelative;
        // With three states saved and iRelative -2, Back is 2: Saved[1] is restored and one state
        // stays. The restored state goes too, as RestoreDC pops it. The bounds keep the index from
        // wrapping below zero.
        if (Back > 0 && static_cast<std::size_t>(Back) <= Into.Saved.size()) {
            std::tie(Into.Ink, Into.Back) = Into.Saved[Into.Saved.size() - static_cast<std::size_t>(Back)];
            Into.Saved.resize(Into.Saved.size() - static_cast<std::size_t>(Back));
        }
        break;
    }
    case EMR_EXTTEXTOUTW: {
        const auto* Out = reinterpret_cast<const EMREXTTEXTOUTW*>(Record);
        const EMRTEXT& Text = Out->emrtext;
        if (Text.nChars == 0) {
            // An opaque rectangle with no text: a fill in the background colour.
            if (Text.fOptions & ETO_OPAQUE)
                Into.Drawn.Calls.push_back({false,
                                            {},
                                            {},
                                            {Text.rcl.left, Text.rcl.top, Text.rcl.right, Text.rcl.bottom},
                                            Into.Back});
            break;
        }
        // offString counts bytes from the start of the record, so the pointer must be a byte
        // pointer before it is offset. The length comes from nChars, not from a terminator.
        const auto* Chars =
            reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(Record) + Text.offString);
        Into.Drawn.Calls.push_back({true,
                                    texts::Utf8(std::wstring_view(Chars, Text.nChars)),
                                    {Text.ptlReference.x, Text.ptlReference.y},
                                    {},
                                    Into.Ink,
                                    Into.Pixels});
        break;
    }
    // Other records, such as lines and bitmaps, leave no call: a fill is known here only as an
    // opaque, empty text output.
    default: break;
    }
    return 1;
}

// Shared edges count as inside, so a rectangle is inside itself.
bool Inside(const RECT& Inner, const RECT& Outer)
{
    return Inner.left >= Outer.left && Inner.top >= Outer.top && Inner.right <= Outer.right
           && Inner.bottom <= Outer.bottom;
}

// The RECT is passed as its two corner points, hence the count of 2.
RECT In(HWND From, HWND To, RECT Where)
{
    MapWindowPoints(From, To, reinterpret_cast<POINT*>(&Where), 2);
    return Where;
}

std::string Quoted(const std::string& Text)
{
    return "'" + Text + "'";
}

// Empty text gives no lines, not one empty line; a break at the very end does give an empty last
// line. For "ab\r\ncd" the first break is found at 2 and the next line starts at 4.
std::vector<std::string> Lines(const std::wstring& Text)
{
    std::vector<std::string> Split;
    if (Text.empty())
        return Split;
    for (std::size_t From = 0;;) {
        const std::size_t End = Text.find(L"\r\n", From);
        Split.push_back(texts::Utf8(Text.substr(From, End == std::wstring::npos ? End : End - From)));
        if (End == std::wstring::npos)
            return Split;
        From = End + 2;
    }
}

std::wstring WindowText(HWND Window)
{
    const int Length = GetWindowTextLengthW(Window);
    // One character more for the terminator that GetWindowTextW writes, cut off again below.
    std::wstring Text(static_cast<std::size_t>(Length) + 1, L'\0');
    GetWindowTextW(Window, Text.data(), Length + 1);
    Text.resize(static_cast<std::size_t>(Length));
    return Text;
}

}  // namespace

Drawing Record(HWND Window)
{
    HDC Screen = GetDC(Window);
    HDC Meta = CreateEnhMetaFileW(Screen, nullptr, nullptr, nullptr);
    // The screen's context serves only as the reference for the metafile's resolution, so it can
    // be released before the painting.
    ReleaseDC(Window, Screen);
    // SendMessageW returns once the window has painted, so the metafile is complete when it is
    // closed on the next line; only a closed metafile can be enumerated.
    SendMessageW(Window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(Meta), PRF_CLIENT);
    HENHMETAFILE File = CloseEnhMetaFile(Meta);
    Recording Into;
    EnumEnhMetaFile(nullptr, File, Each, &Into, nullptr);
    DeleteEnhMetaFile(File);
    return std::move(Into.Drawn);
}

std::string ColourName(COLORREF Colour)
{
    static const std::pair<COLORREF, const char*> Measured[] = {
        {RGB(0, 0, 0), "black"},        {RGB(0, 0, 255), "blue"},      {RGB(128, 5, 250), "violet"},
        {RGB(0, 128, 0), "green"},      {RGB(128, 0, 0), "maroon"},    {RGB(255, 255, 0), "yellow"},
        {RGB(255, 194, 128), "orange"}, {RGB(255, 255, 255), "white"},
    };
    for (const auto& [Known, Name] : Measured)
        if (Known == Colour)
            return Name;
    // Asked after the table, so a desktop whose tooltip colour is, say, plain white gives "white".
    // The TColor overload sends clInfoBk through here too, which keeps both sides agreeing.
    if (Colour == GetSysColor(COLOR_INFOBK))
        return "tooltip";
    // Seven characters and the terminator.
    char Hex[8];
    std::snprintf(Hex, sizeof Hex, "#%02x%02x%02x", GetRValue(Colour), GetGValue(Colour), GetBValue(Colour));
    return Hex;
}

std::string ColourName(display::TColor Colour)
{
    switch (Colour) {
    case display::clBlack: return "black";
    case display::clBlue: return "blue";
    case display::clViolet: return "violet";
    case display::clGreen: return "green";
    case display::clMaroon: return "maroon";
    case display::clYellow: return "yellow";
    case display::clReadMark: return "orange";
    case display::clWhite: return "white";
    // The normal mark is the desktop's tooltip colour, whatever it is.
    case display::clInfoBk: return ColourName(GetSysColor(COLOR_INFOBK));
    default: return view::ColorName(Colour);
    }
}

std::string PaintedFacts(const TForm1& Form)
{
    namespace layout = view::layout;
    std::string Facts;
    const HWND Window = Form.Handle();

    // The listing: each row's background across the code column, and the
    // code's text and ink on it (the gutter's numbers lie left of it). The
    // background is the widest fill a row high: the predict mode's frame is
    // drawn over it in narrow bands.
    const HWND Box = Form.Control("ScrollBox1");
    const Drawing Listing = Record(Box);
    for (int LineNo = 1; LineNo <= Form.Core().Shown().LineCount(); ++LineNo) {
        // RowRect is in the form's coordinates, the recording in the box's own.
        const RECT Row = In(Window, Box, Form.RowRect(LineNo));
        const Drawing::Call* Background = nullptr;
        const Drawing::Call* Code = nullptr;
        for (const Drawing::Call& Call : Listing.Calls)
            if (!Call.Text && Call.Where.top == Row.top && Call.Where.bottom == Row.bottom
                && (!Background
                    || Call.Where.right - Call.Where.left > Background->Where.right - Background->Where.left))
                Background = &Call;
        // The code's top may lie up to half a row from the row's top: less than 12 pixels for a
        // row of 24. The last text that fits is taken, and without a background none is.
        for (const Drawing::Call& Call : Listing.Calls)
            if (Call.Text && Background && Call.At.x >= Background->Where.left
                && std::abs(Call.At.y - Row.top) < (Row.bottom - Row.top) / 2)
                Code = &Call;
        Facts += "line " + std::to_string(LineNo) + ": "
                 + (Code ? Quoted(Code->Utf8) + " " + ColourName(Code->Colour) : "no text") + " on "
                 + (Background ? ColourName(Background->Colour) : "nothing") + "\n";
    }

    // The value panels: the mark filled inside each one's edges, and the
    // value drawn on it.
    const HWND Page = Form.Control(layout::Pages()[layout::DemoPage].Name);
    const Drawing Panels = Record(Page);
    for (const layout::ValueRow& Row : layout::ValuePanels()) {
        const RECT Panel = In(Window, Page, Form.PanelRect(Row.Shows));
        // The call count stands for "no fill found"; the search for a value then starts past the
        // end and finds none.
        std::size_t Mark = Panels.Calls.size();
        for (std::size_t n = 0; n < Panels.Calls.size(); ++n)
            if (!Panels.Calls[n].Text && Inside(Panels.Calls[n].Where, Panel))
                Mark = n;
        const Drawing::Call* Value = nullptr;
        // The value is found by order alone, the first text after the panel's last fill, so each
        // panel's value must be drawn before the next panel's.
        for (std::size_t n = Mark + 1; n < Panels.Calls.size() && !Value; ++n)
            if (Panels.Calls[n].Text)
                Value = &Panels.Calls[n];
        const std::string Fill =
            Mark < Panels.Calls.size() ? ColourName(Panels.Calls[Mark].Colour) : "nothing";
        Facts += std::string(Row.Name) + ": "
                 + (Value ? Quoted(Value->Utf8) + " " + ColourName(Value->Colour) : "no text") + " on " + Fill
                 + "\n";
    }

    // The screen as its text box holds it, the buttons as the system has them.
    Facts += view::ScreenText(Lines(WindowText(Form.Control("mOut"))));
    for (const layout::ButtonRow& Row : layout::Buttons())
        Facts += view::ButtonText(Row.Name, IsWindowEnabled(Form.Control(Row.Name)) != FALSE) + "\n";
    Facts += view::TimerText(Form.TimerArmed()) + "\n";
    return Facts;
}

std::string PictureFacts(const view::Session& Lesson)
{
    namespace layout = view::layout;
    const view::Picture& Shown = Lesson.Shown();
    const auto& Program = Lesson.Words().Program;
    std::string Facts;
    for (int LineNo = 1; LineNo <= Shown.LineCount(); ++LineNo) {
        const view::LineLook& Line = Shown.Line(LineNo);
        Facts += "line " + std::to_string(LineNo) + ": "
                 + Quoted(Program[static_cast<std::size_t>(LineNo - 1)]) + " " + ColourName(Line.Font)
                 + " on " + (Line.Current ? "yellow" : "white") + "\n";
    }
    for (const layout::ValueRow& Row : layout::ValuePanels()) {
        const view::ValueLook& Value = Shown.Value(Row.Shows);
        // The picture gives a value's text and fill but its ink is fixed here as maroon, which the
        // painted ink has to match.
        Facts +=
            std::string(Row.Name) + ": " + Quoted(Value.Text) + " maroon on " + ColourName(Value.Fill) + "\n";
    }
    Facts += view::ScreenText(Shown.Screen());
    for (const layout::ButtonRow& Row : layout::Buttons())
        Facts += view::ButtonText(Row.Name, Shown.ButtonEnabled(Row.Which)) + "\n";
    Facts += view::TimerText(Shown.TimerEnabled()) + "\n";
    return Facts;
}

}  // namespace win32test
