/*
 * Builds a child panel of four controls under the window's content and keeps their texts in step
 * with the predict mode it is given. Show takes a whole new state, compares it with what is there
 * and changes only what differs, so a screen reader hears no text twice. After a change of scale,
 * Arrange has to run once Scaled has been told of it, since it takes both fonts and positions
 * afresh. Typed and KeepsOut only answer questions about the field; acting on the answer is left
 * to the caller.
 */
#include "win32/widgets/predictstrip.h"

#include <oleacc.h>

#include "view/layout.h"
#include "win32/adapters/windowclass.h"
#include "win32/texts.h"
#include "win32/widgets/accessible.h"

namespace layout = view::layout;

namespace {

// The longest value a student types: the lesson's are two digits at most.
constexpr int AnswerLength = 7;

std::wstring TextOf(HWND Control)
{
    // One more than the length, because the size given to GetWindowTextW counts the closing null.
    // The resize then cuts to what was copied, so an empty control gives an empty string.
    std::wstring Text(static_cast<std::size_t>(GetWindowTextLengthW(Control)) + 1, L'\0');
    Text.resize(
        static_cast<std::size_t>(GetWindowTextW(Control, Text.data(), static_cast<int>(Text.size()))));
    return Text;
}

RECT Below(const gdi::Scaler& Sized)
{
    return Sized.Rect(
        {0, layout::ClientSize.Height, layout::ClientSize.Width, layout::PredictStrip().Height});
}

}  // namespace

PredictStrip::PredictStrip(HINSTANCE Instance, HWND Form, HWND Next, const Scaled& Things,
                           const view::looks::SystemColours& Colours,
                           std::vector<std::pair<const char*, HWND>>& Named)
    : Made(Things)
    , Desktop(Colours)
{
    constexpr const wchar_t* Class = L"TPanel";
    windowclass::Register<PredictStrip, &PredictStrip::Message>(Instance, Class,
                                                                reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    const layout::PredictStripLayout& Row = layout::PredictStrip();
    const RECT At = Below({Made.Scale(), {0, 0}});
    Strip = CreateWindowExW(WS_EX_CONTROLPARENT, Class, L"", WS_CHILD | WS_CLIPCHILDREN, At.left, At.top,
                            At.right - At.left, At.bottom - At.top, Form, nullptr, Instance, this);
    // Tab follows the order of sibling windows, so the strip goes behind the one that precedes
    // Next. Where Next is the first, GetWindow gives null, which reads as HWND_TOP and puts the
    // strip first.
    SetWindowPos(Strip, GetWindow(Next, GW_HWNDPREV), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    Named.emplace_back(Row.Name, Strip);
    const gdi::Scaler Sized{Made.Scale(), {0, 0}};
    const auto Make = [&](const char* Name, const wchar_t* Kind, DWORD Style, DWORD ExStyle,
                          const layout::Rect& Where) {
        const RECT Place = Sized.Rect(Where);
        HWND Control = CreateWindowExW(ExStyle, Kind, L"", WS_CHILD | Style, Place.left, Place.top,
                                       Place.right - Place.left, Place.bottom - Place.top, Strip, nullptr,
                                       Instance, nullptr);
        SendMessageW(Control, WM_SETFONT, reinterpret_cast<WPARAM>(Made.Font(layout::Look::Strip)), FALSE);
        Named.emplace_back(Name, Control);
        return Control;
    };
    constexpr DWORD Label = WS_VISIBLE | SS_NOPREFIX | SS_CENTERIMAGE;
    Question = Make("PredictQuestion", L"STATIC", Label | SS_LEFT, 0, Row.Question);
    // Without WS_VISIBLE, unlike the labels: the field stays hidden until Show is given a mode
    // that asks a value.
    Answer = Make("PredictAnswer", L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, Row.Field);
    SendMessageW(Answer, EM_LIMITTEXT, AnswerLength, 0);
    // Named by the question it answers, as a label beside it would name it.
    msaa::Answers(Answer, {.Name = [this] { return texts::Wide(Now.Question); }});
    Verdict = Make("PredictVerdict", L"STATIC", Label | SS_LEFT, 0, Row.Verdict);
    Score = Make("PredictScore", L"STATIC", Label | SS_RIGHT, 0, Row.Score);
}

void PredictStrip::Show(const view::predict::Shown& Mode)
{
    // Now changes before anything is announced, because the field's accessible name is read from
    // it on demand; otherwise a reader told of the change could fetch the old question.
    const view::predict::Shown Was = std::exchange(Now, Mode);
    if (Mode.On != Was.On)
        ShowWindow(Strip, Mode.On ? SW_SHOW : SW_HIDE);
    SetText(Question, Mode.Question);
    SetText(Verdict, Mode.Verdict);
    SetText(Score, Mode.Score);
    // The field is emptied only when asking starts or stops. From one question to the next with a
    // value asked in both, the typed text stays.
    if (Mode.AsksValue != Was.AsksValue) {
        SetWindowTextW(Answer, L"");
        ShowWindow(Answer, Mode.AsksValue ? SW_SHOW : SW_HIDE);
    }
    // This waits for both ShowWindow calls above, as IsWindowVisible is also false while the strip
    // around the field is hidden.
    if (Mode.Question != Was.Question && IsWindowVisible(Answer))
        msaa::Notify(Answer, EVENT_OBJECT_NAMECHANGE, CHILDID_SELF);
}

void PredictStrip::SetText(HWND Label, const std::string& Text)
{
    const std::wstring Wide = texts::Wide(Text);
    // Compared with what the control holds, so the same text again causes neither a repaint nor an
    // announcement.
    if (TextOf(Label) == Wide)
        return;
    SetWindowTextW(Label, Wide.c_str());
    msaa::Notify(Label, EVENT_OBJECT_NAMECHANGE, CHILDID_SELF);
}

void PredictStrip::Arrange(const gdi::Scaler& Sized)
{
    const RECT At = Below(Sized);
    SetWindowPos(Strip, nullptr, At.left, At.top, At.right - At.left, At.bottom - At.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    // The controls are placed from the strip's own corner, and the strip already has the offset of
    // Sized; using Sized here would add it twice.
    const gdi::Scaler OnStrip{Sized.Scale, {0, 0}};
    const layout::PredictStripLayout& Row = layout::PredictStrip();
    for (const auto& [Control, Where] : {std::pair{Question, Row.Question}, std::pair{Answer, Row.Field},
                                         std::pair{Verdict, Row.Verdict}, std::pair{Score, Row.Score}}) {
        const RECT Place = OnStrip.Rect(Where);
        SendMessageW(Control, WM_SETFONT, reinterpret_cast<WPARAM>(Made.Font(layout::Look::Strip)), FALSE);
        SetWindowPos(Control, nullptr, Place.left, Place.top, Place.right - Place.left,
                     Place.bottom - Place.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
}

std::string PredictStrip::Typed() const
{
    return texts::Utf8(TextOf(Answer));
}

// Digits and a minus, and the control characters that edit (Backspace, the
// clipboard's keys).
bool PredictStrip::KeepsOut(const MSG& Typed) const
{
    // For example, 'a' is kept out and '5' let in, while Backspace, 8, lies below the space and
    // passes. Key presses such as the arrows are not WM_CHAR and pass too.
    const WPARAM Character = Typed.wParam;
    return Typed.message == WM_CHAR && Typed.hwnd == Answer && Character >= L' '
           && !(Character >= L'0' && Character <= L'9') && Character != L'-';
}

LRESULT PredictStrip::Message(HWND Window, UINT Message, WPARAM W, LPARAM L)
{
    switch (Message) {
    // Sent from within CreateWindowExW, so Strip is set before that call returns.
    case WM_NCCREATE: Strip = Window; break;
    case WM_CTLCOLORSTATIC: {
        // The texts in the labels' colours, on the face.
        const view::looks::Paint Label = view::looks::LabelPaint(layout::Look::Strip, Desktop);
        SetBkColor(reinterpret_cast<HDC>(W), gdi::Ref(Label.Back));
        SetTextColor(reinterpret_cast<HDC>(W), gdi::Ref(Label.Text));
        // A system brush, owned by Windows, so nobody has to delete it.
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    default: break;
    }
    return DefWindowProcW(Window, Message, W, L);
}
