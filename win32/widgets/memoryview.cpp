/*
 * Paints the page's panels, labels and value boxes straight onto a window it is given, and answers
 * a screen reader for the values and the step's sentence. Show copies one value's look from the
 * session into Values, marks its box for repainting and tells the screen reader what changed.
 * Paint later draws from that copy, while the screen reader's items are read from the session when
 * asked for. A value's index in layout::ValuePanels() is also its index in Values, and one less
 * than its child number.
 */
#include "win32/widgets/memoryview.h"

#include <oleacc.h>

#include "view/words.h"
#include "win32/texts.h"

namespace layout = view::layout;

MemoryView::MemoryView(HWND On, const view::Session& Of, const Scaled& Things,
                       const view::looks::SystemColours& Colours, const std::wstring& Told)
    : Page(On)
    , Lesson(Of)
    , Made(Things)
    , Desktop(Colours)
    , Sentence(Told)
    , Values(layout::ValuePanels().size())
{
    // The value panels come first and the sentence last: with 9 panels, children 1 to 9 are values
    // and child 10 is the sentence, which has no rectangle of its own. The callbacks capture this,
    // so the view must live for as long as Page can be asked.
    msaa::Answers(
        Page, {[] { return static_cast<long>(layout::ValuePanels().size() + 1); },
               [this](long Child) {
                   const auto Panels = layout::ValuePanels();
                   if (Child > static_cast<long>(Panels.size()))
                       return msaa::Item{Sentence, {}, {}, ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY, {}};
                   const view::Place& Shows = Panels[static_cast<std::size_t>(Child - 1)].Shows;
                   const view::Heard Heard = view::HeardOf(Lesson.Shown(), Shows, Lesson.Translator());
                   return msaa::Item{texts::Wide(Heard.Name),        texts::Wide(Heard.Value),
                                     texts::Wide(Heard.Description), ROLE_SYSTEM_STATICTEXT,
                                     STATE_SYSTEM_READONLY,          PanelRect(Shows)};
               }});
}

void MemoryView::Show(const view::Place& Where, bool Shown)
{
    // The difference of the two addresses is the panel's index, which holds only while
    // ValuePanelOf returns a reference into the array behind ValuePanels().
    const auto Panel = static_cast<std::size_t>(&layout::ValuePanelOf(Where) - layout::ValuePanels().data());
    const view::ValueLook& Look = Lesson.Shown().Value(Where);
    // Both comparisons must come before the new look is stored, or nothing would ever seem
    // changed.
    const bool NewText = Look.Text != Values[Panel].Text || Look.Assigned != Values[Panel].Assigned;
    const bool NewFill = Look.Fill != Values[Panel].Fill;
    Values[Panel] = Look;
    if (!Shown)
        return;  // nothing drawn yet, no one to tell
    const RECT Dirty = PanelRect(Where);
    InvalidateRect(Page, &Dirty, FALSE);
    const long Child = static_cast<long>(Panel) + 1;
    // A new text or a change of Assigned is told as a new value, a new fill as a new description;
    // a step that changes both sends both events.
    if (NewText)
        msaa::Notify(Page, EVENT_OBJECT_VALUECHANGE, Child);
    if (NewFill)
        msaa::Notify(Page, EVENT_OBJECT_DESCRIPTIONCHANGE, Child);
}

// To be called once the sentence has its new text, since a screen reader may ask for the name as
// soon as it hears of the change.
void MemoryView::Said()
{
    msaa::Notify(Page, EVENT_OBJECT_NAMECHANGE, static_cast<long>(layout::ValuePanels().size()) + 1);
}

RECT MemoryView::PanelRect(const view::Place& Where) const
{
    // With the origin at (0, 0) the result is in the page's client area, as both InvalidateRect
    // and the screen reader's items need it.
    return gdi::Scaler{Made.Scale(), {0, 0}}.Rect(layout::OnPage(layout::ValuePanelOf(Where)));
}

bool MemoryView::Paints(UINT Message, WPARAM W)
{
    // Gives true when the message was dealt with here, so that the page's own handling can stop.
    return gdi::Paints(
        Page, Message, W, [this](HDC Dc, const RECT& Dirty) { Paint(Dc, Dirty); }, &Buffer);
}

// Only what a step changed is drawn: the rest of the page is left out, and
// what is drawn is clipped to the part to paint.
void MemoryView::Paint(HDC Dc, const RECT& Dirty)
{
    RECT Client{};
    GetClientRect(Page, &Client);
    IntersectClipRect(Dc, Dirty.left, Dirty.top, Dirty.right, Dirty.bottom);
    const auto Touches = [&Dirty](const RECT& Where) {
        RECT Common{};
        // Rectangles that merely share an edge have an empty intersection and do not count as
        // touching.
        return IntersectRect(&Common, &Where, &Dirty) != FALSE;
    };
    const gdi::Scaler OnPage{Made.Scale(), {0, 0}};
    const COLORREF Face = gdi::Ref(display::clBtnFace, Desktop);
    // The buffer still holds the previous paint, so the dirty part is covered before anything is
    // drawn on it.
    gdi::Fill(Dc, Dirty, Face);
    // Each panel fills its inside, so a later one covers an earlier one where they overlap: an
    // outer panel must come before those it contains.
    for (const layout::PanelRow& Row : layout::Panels()) {
        RECT Where = OnPage.Rect(layout::OnPage(Row.Parent, Row.Where));
        if (!Touches(Where))
            continue;
        if (Row.Outer == layout::Bevel::Raised)
            gdi::RaisedBevel(Dc, Where);
        gdi::Fill(Dc, Where, Face);
    }
    SetBkMode(Dc, TRANSPARENT);
    // The captions are translated at the first paint and reused while the list is not empty. They
    // keep the order of Labels(), which the loop below relies on to pair text and row.
    if (LabelTexts.empty())
        for (const layout::LabelRow& Row : layout::Labels())
            LabelTexts.push_back(texts::Wide(
                Row.Translated ? Lesson.Translator()(layout::Context, Row.Caption) : Row.Caption));
    for (std::size_t Label = 0; Label < LabelTexts.size(); ++Label) {
        const layout::LabelRow& Row = layout::Labels()[Label];
        // A label is sized to its text: it is never clipped at its designed
        // width, and may reach to the page's right edge and a line lower.
        RECT Where = OnPage.Rect(layout::OnPage(Row.Parent, Row.Where));
        // The test reaches one label height further down: a label from 10 to 26 is redrawn for
        // changes down to 42.
        if (!Touches({Where.left, Where.top, Client.right, Where.bottom + (Where.bottom - Where.top)}))
            continue;
        SelectObject(Dc, Made.Font(Row.Style));
        SetTextColor(Dc, gdi::Ref(view::looks::LabelPaint(Row.Style, Desktop).Text));
        const std::wstring& Text = LabelTexts[Label];
        const UINT Centred = Row.Alignment == layout::Align::TopCentre ? DT_CENTER : DT_LEFT | DT_NOCLIP;
        DrawTextW(Dc, Text.c_str(), static_cast<int>(Text.size()), &Where,
                  DT_NOPREFIX | DT_SINGLELINE | DT_TOP | Centred);
    }
    for (std::size_t Panel = 0; Panel < Values.size(); ++Panel) {
        // Its value is centred and unclipped: a panel's width to either side.
        RECT Where = OnPage.Rect(layout::OnPage(layout::ValuePanels()[Panel]));
        // A box from 100 to 140 is tested as 60 to 180, so a long value reaching out of its box is
        // redrawn when only the part beside the box is dirty.
        InflateRect(&Where, Where.right - Where.left, 0);
        if (Touches(Where))
            PaintValue(Dc, Panel);
    }
}

// A box or cell: a sunken edge, a raised bevel, the mark and the value.
void MemoryView::PaintValue(HDC Dc, std::size_t Panel)
{
    const view::ValueLook& Look = Values[Panel];
    RECT Where = gdi::Scaler{Made.Scale(), {0, 0}}.Rect(layout::OnPage(layout::ValuePanels()[Panel]));
    // Kept because the edge and the bevel shrink Where, by 2 and 1 pixels a side: a box of 40 by
    // 20 leaves 34 by 14 to fill. The text is centred on the whole box and may cross its border.
    const RECT Whole = Where;
    gdi::SunkenEdge(Dc, Where);
    gdi::RaisedBevel(Dc, Where);
    const view::looks::Paint Colours = view::looks::ValuePaint(Look.Fill, Desktop);
    gdi::Fill(Dc, Where, gdi::Ref(Colours.Back));
    // The font is not put back here; gdi::Paints saves the device context before painting and
    // restores it afterwards.
    SelectObject(Dc, Made.Font(layout::Look::Value));
    SetBkMode(Dc, TRANSPARENT);
    SetTextColor(Dc, gdi::Ref(Colours.Text));
    const std::wstring Text = texts::Wide(Look.Text);
    RECT Centre = Whole;
    DrawTextW(Dc, Text.c_str(), static_cast<int>(Text.size()), &Centre,
              DT_NOPREFIX | DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOCLIP);
}
