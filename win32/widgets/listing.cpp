/*
 * Draws the program's rows into a scrolling child window and keeps the scroll bar, the screen
 * reader and the predict mode's frame in step with them. Show copies a line's look from the
 * session into Rows, and Paint draws the colours from that copy, while the text comes from the
 * session's words. Offsets go through ScrollTo, which clamps them, sets the bar and asks for a
 * repaint. RowRect turns a line number, counted from 1, into client pixels; painting, hit testing
 * and the screen reader's rectangles depend on the same arithmetic.
 */
#include "win32/widgets/listing.h"

#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "view/words.h"
#include "win32/adapters/windowclass.h"
#include "win32/texts.h"

namespace layout = view::layout;

// Lesson, Made and Desktop are held by reference, so they must outlive the listing. Rows gets its
// size before the window exists, because CreateWindowExW already sends WM_SIZE, whose handler
// works out the scroll range from the row count. The looks in Rows stay at their defaults until
// Show is called for their lines.
CodeListing::CodeListing(HINSTANCE Instance, HWND Page, const RECT& Where, const view::Session& Of,
                         const Scaled& Things, const view::looks::SystemColours& Colours,
                         std::function<void(int LineNo)> OnPress)
    : Lesson(Of)
    , Made(Things)
    , Desktop(Colours)
    , Pressed(std::move(OnPress))
    , Rows(static_cast<std::size_t>(Of.Shown().LineCount()))
{
    constexpr const wchar_t* Class = L"TScrollBox";
    windowclass::Register<CodeListing, &CodeListing::Message>(Instance, Class);
    Window = CreateWindowExW(WS_EX_CLIENTEDGE, Class, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, Where.left,
                             Where.top, Where.right - Where.left, Where.bottom - Where.top, Page, nullptr,
                             Instance, this);
    // Both callbacks capture this, so the listing must live for as long as the window can be asked
    // about its rows.
    msaa::Answers(Window, {[this] { return static_cast<long>(Rows.size()); },
                           [this](long Child) { return Heard(static_cast<int>(Child)); }});
}

// LineNo must lie between 1 and the row count: it is used as an index without a check. The words
// come from the session as it is now, but whether the row is selected comes from Rows, as last
// shown.
msaa::Item CodeListing::Heard(int LineNo) const
{
    const view::Heard Told =
        view::HeardOfLine(Lesson.Shown(), LineNo,
                          Lesson.Words().Program[static_cast<std::size_t>(LineNo - 1)], Lesson.Translator());
    const bool Current = Rows[static_cast<std::size_t>(LineNo - 1)].Current;
    return {texts::Wide(Told.Name),
            texts::Wide(Told.Value),
            texts::Wide(Told.Description),
            ROLE_SYSTEM_LISTITEM,
            STATE_SYSTEM_READONLY | (Current ? STATE_SYSTEM_SELECTED : 0),
            RowRect(LineNo)};
}

// Rows is updated and the current line scrolled to even while the window is not Shown, so a later
// first paint is already right. Only the repaint and the screen reader's events depend on Shown.
void CodeListing::Show(int LineNo, bool Shown)
{
    view::LineLook& Row = Rows[static_cast<std::size_t>(LineNo - 1)];
    const view::LineLook& Look = Lesson.Shown().Line(LineNo);
    // Row is a reference into Rows, so the old flag must be read before the new look overwrites
    // it.
    const bool WasCurrent = Row.Current;
    Row = Look;
    // Where the rows are taller than the scroll box, the current one stays in view.
    if (Look.Current)
        KeepInView(LineNo);
    if (!Shown)
        return;
    // The row's ink reaches into its neighbours' rows (its accents and
    // ascenders into the font's leading above): the ink it had there goes too.
    RECT Where = RowRect(LineNo);
    InflateRect(&Where, 0, Made.RowLead());
    InvalidateRect(Window, &Where, FALSE);
    msaa::Notify(Window, EVENT_OBJECT_DESCRIPTIONCHANGE, LineNo);
    // A selection is announced only when the row becomes current, not when an already current row
    // is shown again.
    if (Look.Current && !WasCurrent)
        msaa::Notify(Window, EVENT_OBJECT_SELECTION, LineNo);
}

RECT CodeListing::RowRect(int LineNo) const
{
    RECT Client{};
    GetClientRect(Window, &Client);
    const int Top = 1 + (LineNo - 1) * Made.RowPixels() - Scroll;
    return {1, Top, Client.right - 1, Top + Made.RowPixels()};
}

// Framing the row that is already framed does nothing, not even scroll it back into view.
void CodeListing::Frame(int LineNo)
{
    if (LineNo == FramedRow)
        return;
    // Both the row that loses the frame and the one that gains it need a repaint; the range test
    // drops 0, which stands for no frame.
    for (int Row : {FramedRow, LineNo})
        if (Row >= 1 && Row <= static_cast<int>(Rows.size())) {
            const RECT Where = RowRect(Row);
            InvalidateRect(Window, &Where, FALSE);
        }
    FramedRow = LineNo;
    if (FramedRow != 0)
        KeepInView(FramedRow);
}

int CodeListing::LineAt(int Y) const
{
    // The bottom edge is excluded, so a Y on the border of two rows belongs to the lower one. The
    // bevel and the space below the last row give 0.
    for (int LineNo = 1; LineNo <= static_cast<int>(Rows.size()); ++LineNo)
        if (const RECT Row = RowRect(LineNo); Y >= Row.top && Y < Row.bottom)
            return LineNo;
    return 0;
}

// Takes any offset and clamps it, so callers need no bounds of their own. A panel shorter than the
// client area stays at 0.
void CodeListing::ScrollTo(int Pixels)
{
    RECT Client{};
    GetClientRect(Window, &Client);
    // Paint works out the panel's height by the same sum; if the two differed, the scroll range
    // would not end at the panel's bottom edge.
    const int Height = static_cast<int>(Rows.size()) * Made.RowPixels()
                       + gdi::Scaler{Made.Scale(), {0, 0}}(layout::Listing().PanelMargin);
    Scroll = std::clamp(Pixels, 0, std::max(0, Height - static_cast<int>(Client.bottom)));
    SCROLLINFO Info{};
    Info.cbSize = sizeof Info;
    Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    Info.nMin = 0;
    // A scroll bar's last position is nMax - nPage + 1, which is why nMax is one less than the
    // height. For a height of 500 in a client area of 200, that is 499 - 200 + 1 = 300, the same
    // limit as the clamp's.
    Info.nMax = std::max(0, Height - 1);
    Info.nPage = static_cast<UINT>(Client.bottom);
    Info.nPos = Scroll;
    // Nothing moved: nothing to draw.
    if (Info.nMax == ScrollShown.nMax && Info.nPage == ScrollShown.nPage && Info.nPos == ScrollShown.nPos)
        return;
    // Stored before SetScrollInfo, which can show or hide the bar and so send WM_SIZE back into
    // ScrollTo; the nested call then finds the same values and ends.
    ScrollShown = Info;
    SetScrollInfo(Window, SB_VERT, &Info, TRUE);
    InvalidateRect(Window, nullptr, FALSE);
}

void CodeListing::KeepInView(int LineNo)
{
    RECT Client{};
    GetClientRect(Window, &Client);
    const int Top = 1 + (LineNo - 1) * Made.RowPixels();
    if (Top < Scroll)
        ScrollTo(Top);
    else if (Top + Made.RowPixels() > Scroll + Client.bottom)
        ScrollTo(Top + Made.RowPixels() - Client.bottom);
}

// A raised bevel round the gutter, the spacer and the code column, all
// white; a row's background and font by what it means.
void CodeListing::Paint(HDC Dc, const RECT& Dirty)
{
    RECT Client{};
    GetClientRect(Window, &Client);
    IntersectClipRect(Dc, Dirty.left, Dirty.top, Dirty.right, Dirty.bottom);
    const layout::ListingLayout& Listing = layout::Listing();
    const gdi::Scaler Sized{Made.Scale(), {0, 0}};
    const int RowPixels = Made.RowPixels();
    const int RowLead = Made.RowLead();
    const int Height = static_cast<int>(Rows.size()) * RowPixels + Sized(Listing.PanelMargin);
    gdi::Fill(Dc, Client, gdi::Ref(display::clBtnFace, Desktop));
    RECT Panel8{0, -Scroll, Client.right, Height - Scroll};
    gdi::RaisedBevel(Dc, Panel8);
    gdi::Fill(Dc, Panel8, gdi::Ref(view::looks::ListingBackground, Desktop));
    const int GutterRight = Panel8.left + Sized(Listing.GutterWidth);
    const int CodeLeft = GutterRight + Sized(Listing.SpacerWidth);
    SelectObject(Dc, Made.Font(layout::Look::Listing));
    // Text must not fill its own background, or it would wipe out ink reaching in from the
    // neighbouring rows.
    SetBkMode(Dc, TRANSPARENT);
    // The rows' ink reaches a pixel or two past their rows (ascenders above,
    // descenders below), so every background is filled before any text.
    for (std::size_t n = 0; n < Rows.size(); ++n) {
        const int Top = Panel8.top + static_cast<int>(n) * RowPixels;
        if (Top + RowPixels < Dirty.top || Top > Dirty.bottom)
            continue;
        const RECT Code{CodeLeft, Top, Panel8.right, Top + RowPixels};
        gdi::Fill(Dc, Code, gdi::Ref(view::looks::LineBackground(Rows[n]), Desktop));
    }
    for (std::size_t n = 0; n < Rows.size(); ++n) {
        const int Top = Panel8.top + static_cast<int>(n) * RowPixels;
        if (Top + RowPixels < Dirty.top || Top > Dirty.bottom)
            continue;
        const std::wstring Text = texts::Wide(Lesson.Words().Program[n]);
        SetTextColor(Dc, gdi::Ref(Rows[n].Font, Desktop));
        // The text starts RowLead above the row and may run as far below it: with Top at 33, rows
        // of 16 and a lead of 2, it has 31 to 51.
        RECT Line{CodeLeft, Top - RowLead, Panel8.right, Top + RowPixels + RowLead};
        DrawTextW(Dc, Text.c_str(), static_cast<int>(Text.size()), &Line,
                  DT_NOPREFIX | DT_SINGLELINE | DT_LEFT | DT_TOP);
        SetTextColor(Dc, gdi::Ref(view::looks::GutterNumber, Desktop));
        const std::wstring Number = std::to_wstring(n + 1);
        RECT Gutter{Panel8.left, Top - RowLead, GutterRight, Top + RowPixels};
        DrawTextW(Dc, Number.c_str(), static_cast<int>(Number.size()), &Gutter,
                  DT_NOPREFIX | DT_SINGLELINE | DT_RIGHT | DT_TOP | DT_NOCLIP);
    }
    // The predict mode's frame over its row's code column, last, over the
    // ink: the focus ring's colour and width, or the text's colour where the
    // ring would not stand out from the row (in high contrast), whole pixels.
    if (FramedRow >= 1 && FramedRow <= static_cast<int>(Rows.size())) {
        const view::LineLook& Row = Rows[static_cast<std::size_t>(FramedRow - 1)];
        const COLORREF Colour =
            gdi::Ref(view::looks::FocusRingOn(view::looks::Decode(view::looks::LineBackground(Row), Desktop),
                                              view::looks::Decode(display::clWindowText, Desktop)));
        const int Top = Panel8.top + (FramedRow - 1) * RowPixels;
        const RECT Code{CodeLeft, Top, Panel8.right, Top + RowPixels};
        // At least one pixel, so that a small scale cannot round the frame away.
        const int Width = std::max(1, Sized(view::looks::FocusRingWidth));
        for (const RECT& Band : {RECT{Code.left, Code.top, Code.right, Code.top + Width},
                                 RECT{Code.left, Code.bottom - Width, Code.right, Code.bottom},
                                 RECT{Code.left, Code.top, Code.left + Width, Code.bottom},
                                 RECT{Code.right - Width, Code.top, Code.right, Code.bottom}})
            gdi::Fill(Dc, Band, Colour);
    }
}

LRESULT CodeListing::Message(HWND Box, UINT Message, WPARAM W, LPARAM L)
{
    if (gdi::Paints(
            Box, Message, W, [this](HDC Dc, const RECT& Dirty) { Paint(Dc, Dirty); }, &Buffer))
        return 0;
    switch (Message) {
    case WM_NCCREATE: Window = Box; break;  // before CreateWindowEx returns, which sizes it
    case WM_VSCROLL: {
        // The thumb's position is read from nTrackPos because the message itself carries only 16
        // bits of it.
        SCROLLINFO Info{};
        Info.cbSize = sizeof Info;
        Info.fMask = SIF_ALL;
        GetScrollInfo(Box, SB_VERT, &Info);
        int To = Scroll;
        switch (LOWORD(W)) {
        case SB_LINEUP: To -= Made.RowPixels(); break;
        case SB_LINEDOWN: To += Made.RowPixels(); break;
        case SB_PAGEUP: To -= static_cast<int>(Info.nPage); break;
        case SB_PAGEDOWN: To += static_cast<int>(Info.nPage); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: To = Info.nTrackPos; break;
        case SB_TOP: To = 0; break;
        // nMax lies beyond the furthest offset; ScrollTo brings it back to the limit.
        case SB_BOTTOM: To = Info.nMax; break;
        default: break;
        }
        ScrollTo(To);
        return 0;
    }
    case WM_LBUTTONDOWN:
        // Only Y counts, so a press on the gutter names the row too. Pressed is tested because
        // calling an empty std::function throws.
        if (const int LineNo = LineAt(GET_Y_LPARAM(L)); LineNo != 0 && Pressed)
            Pressed(LineNo);
        return 0;
    case WM_MOUSEWHEEL:
        // A full notch moves three rows. Multiplying before dividing keeps the smaller steps of
        // fine wheels: a delta of 40 with 16-pixel rows gives 40 * 16 * 3 / 120 = 16 pixels. A
        // positive delta scrolls towards the top.
        ScrollTo(Scroll - GET_WHEEL_DELTA_WPARAM(W) * Made.RowPixels() * 3 / WHEEL_DELTA);
        return 0;
    case WM_SIZE:
        // A taller client area lowers the furthest offset, so the present one is clamped again and
        // the bar's page size follows.
        ScrollTo(Scroll);
        InvalidateRect(Box, nullptr, FALSE);  // the panel's right edge moved
        break;
    default: break;
    }
    return DefWindowProcW(Box, Message, W, L);
}
