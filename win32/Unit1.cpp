#include "win32/Unit1.h"

#include <commctrl.h>

#include <algorithm>

#include "view/fit.h"
#include "view/keys.h"
#include "view/layout.h"
#include "view/words.h"
#include "win32/adapters/placement.h"
#include "win32/adapters/windowclass.h"
#include "win32/helpwindow.h"
#include "win32/texts.h"
#include "win32/widgets/accessible.h"
#include "win32/widgets/listing.h"
#include "win32/widgets/memoryview.h"
#include "win32/widgets/predictstrip.h"

namespace layout = view::layout;

namespace {

constexpr const wchar_t* FormClass = L"TForm1";
constexpr const wchar_t* PageClass = L"TTabSheet";
constexpr UINT_PTR Timer1 = 1;
constexpr int FirstButtonId = 100;

std::wstring Caption(const char* Source)
{
    return texts::Wide(texts::Translated(layout::Context, Source));
}

layout::Rect ScreenDesign()
{
    return layout::OnPage(layout::Screen().Parent, layout::Screen().Where);
}

layout::Rect ButtonDesign(const layout::ButtonRow& Row)
{
    return layout::OnPage(layout::ButtonParent,
                          {Row.Left, layout::ButtonTop, Row.Width, layout::ButtonHeight});
}

// A control made where it goes: moving it there afterwards would cost every
// control a round of size and move messages at start.
HWND NewControl(const wchar_t* Class, DWORD Style, DWORD ExStyle, HWND Parent, int Id, HINSTANCE Instance,
                const RECT& Where, const wchar_t* Text = L"")
{
    return CreateWindowExW(ExStyle, Class, Text, WS_CHILD | Style, Where.left, Where.top,
                           Where.right - Where.left, Where.bottom - Where.top, Parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id)), Instance, nullptr);
}

// The lesson's key for a key code, as the key table names it.
std::optional<view::Key> KeyOf(WPARAM Code, LPARAM Flags, bool Shift)
{
    using view::Key;
    // The keypad's Enter is Return's code, marked as an extended key. The key
    // beside Backspace is "=" with "+" above it on most layouts, "+" on some.
    if (Code == VK_RETURN)
        return (Flags & (1 << 24)) ? Key::Enter : Key::Return;
    // The digits on the main keys and on the keypad (with Num Lock on).
    if (Code >= '0' && Code <= '9')
        return static_cast<Key>(static_cast<int>(Key::Digit0) + static_cast<int>(Code - '0'));
    if (Code >= VK_NUMPAD0 && Code <= VK_NUMPAD9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + static_cast<int>(Code - VK_NUMPAD0));
    if (Code == VK_OEM_PLUS)
        return (MapVirtualKeyW(VK_OEM_PLUS, MAPVK_VK_TO_CHAR) & 0xFFFF) == L'+' || Shift ? Key::Plus
                                                                                         : Key::Equals;
    static constexpr std::pair<WPARAM, Key> Keys[] = {
        {VK_TAB, Key::Tab},         {VK_SPACE, Key::Space},   {VK_ESCAPE, Key::Escape},
        {VK_PRIOR, Key::PageUp},    {VK_NEXT, Key::PageDown}, {VK_HOME, Key::Home},
        {VK_END, Key::End},         {VK_ADD, Key::Plus},      {VK_SUBTRACT, Key::Minus},
        {VK_OEM_MINUS, Key::Minus}, {VK_F1, Key::F1},         {VK_F2, Key::F2},
        {VK_F4, Key::F4},           {VK_F11, Key::F11},       {VK_LEFT, Key::Left},
        {VK_RIGHT, Key::Right},     {VK_UP, Key::Up},         {VK_DOWN, Key::Down}};
    for (const auto& [Known, Which] : Keys)
        if (Code == Known)
            return Which;
    return std::nullopt;
}

}  // namespace

TForm1::TForm1(HINSTANCE Module, view::Clock Now, Start At)
    : Instance(Module)
    , Lesson(view::LessonTexts(&texts::Translated), &texts::Translated, std::move(Now))
    , Asked(At)
    , Desktop(gdi::DesktopColours())
    , Made(Module)
{
    INITCOMMONCONTROLSEX Common{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&Common);
    windowclass::Register<TForm1, &TForm1::FormMessage>(
        Instance, FormClass, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), LoadIconW(Instance, L"MAINICON"));
    // The first page paints every pixel itself; the copy page is the face
    // round its text box.
    windowclass::Register<TForm1, &TForm1::PageMessage>(Instance, PageClass,
                                                        reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    Cream = CreateSolidBrush(gdi::Ref(view::looks::ScreenPaint(Desktop).Back));

    // On the monitor the window opens on, at the scale it needs there, where
    // it goes.
    const HMONITOR Monitor = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    Dpi = placement::MonitorDpi(Monitor);
    Sized = {WantedScale(Monitor), {0, 0}};
    Made.Use(Sized.Scale, Desktop.ButtonFace);
    const std::wstring Title = Caption(layout::Title);
    const RECT Outer = placement::CentredOn(Monitor, Designed(), Dpi);
    CreateWindowExW(placement::WindowedExStyle, FormClass, Title.c_str(), placement::WindowedStyle,
                    Outer.left, Outer.top, Outer.right - Outer.left, Outer.bottom - Outer.top, nullptr,
                    nullptr, Instance, this);
    Dpi = placement::WindowDpi(Form1);
    BuildPages();
    BuildListing();
    BuildMemoryView();
    BuildScreen();
    BuildFooter();
    // The copy page is hidden at start; it is built when it is first shown.
    Arrange(Sized.Scale, {0, 0});
    FitToWorkArea();
    FormCreate();
}

TForm1::~TForm1()
{
    Help.reset();
    if (Form1)
        DestroyWindow(Form1);
    DeleteObject(Cream);
}

HWND TForm1::Control(std::string_view Name) const
{
    if (Name == "Help")
        return Help ? Help->Handle() : nullptr;
    for (const auto& [Known, Window] : Controls)
        if (Name == Known)
            return Window;
    return nullptr;
}

// The tab control fills the window; each page is a window of its own over
// the tab control's page area, shown while its tab is chosen.
void TForm1::BuildPages()
{
    // Made too small, the control would make and show a pair of scroll
    // arrows for its tabs, only to hide them when it is sized.
    PageControl1 =
        NewControl(WC_TABCONTROLW, WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0, Form1, 1, Instance,
                   Sized.Rect({0, 0, layout::ClientSize.Width, layout::ClientSize.Height}));
    Controls.emplace_back(layout::PageControl, PageControl1);
    TabsPainted.Attach(PageControl1);
    int Index = 0;
    for (const layout::PageRow& Row : layout::Pages()) {
        std::wstring Text = Caption(Row.Caption);
        TCITEMW Item{TCIF_TEXT, 0, 0, Text.data(), 0, 0, 0};
        SendMessageW(PageControl1, TCM_INSERTITEMW, static_cast<WPARAM>(Index++),
                     reinterpret_cast<LPARAM>(&Item));
    }
    Demo = NewPage(layout::DemoPage);
    ShowWindow(Demo, SW_SHOW);
}

// A page in front of the tab control, which would otherwise paint over it.
HWND TForm1::NewPage(int Index)
{
    const RECT At = Sized.Rect(layout::PageArea);
    HWND Page = CreateWindowExW(WS_EX_CONTROLPARENT, PageClass, L"",
                                WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, At.left, At.top,
                                At.right - At.left, At.bottom - At.top, Form1, nullptr, Instance, this);
    SetWindowPos(Page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    Controls.emplace_back(layout::Pages()[static_cast<std::size_t>(Index)].Name, Page);
    return Page;
}

// The rows come from the lesson's text; the session's first update shows them.
void TForm1::BuildListing()
{
    ScrollBox1 = std::make_unique<CodeListing>(Instance, Demo, OnPage(layout::Listing().Where), Lesson, Made,
                                               Desktop, [this](int LineNo) { RowPressed(LineNo); });
    Controls.emplace_back(layout::Listing().ScrollBox, ScrollBox1->Handle());
}

// The panels, their labels, the boxes and the cells: painted by the first page itself.
void TForm1::BuildMemoryView()
{
    Memory = std::make_unique<MemoryView>(Demo, Lesson, Made, Desktop, Said);
}

// The lesson program's screen: a read-only text box, which selects and copies.
void TForm1::BuildScreen()
{
    mOut = NewControl(L"EDIT",
                      WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                      WS_EX_CLIENTEDGE, Demo, 2, Instance, OnPage(ScreenDesign()));
    Controls.emplace_back(layout::Screen().Name, mOut);
    msaa::Answers(mOut,
                  {.Name = [Name = texts::Wide(view::ScreenName(&texts::Translated))] { return Name; }});
}

void TForm1::BuildFooter()
{
    for (const layout::ButtonRow& Row : layout::Buttons()) {
        const std::wstring Text = Caption(Row.Caption);
        const std::size_t At = lesson::IndexOf(Row.Which);
        Buttons[At] = NewControl(L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, Demo,
                                 FirstButtonId + static_cast<int>(At), Instance, OnPage(ButtonDesign(Row)),
                                 Text.c_str());
        Controls.emplace_back(Row.Name, Buttons[At]);
        // The step's sentence is every button's description, so that a screen
        // reader says what Next did on the button that did it; the name and
        // the rest are the system's.
        msaa::Answers(Buttons[At], {.Description = [this] { return Spoken(); }});
    }
}

// The program text, to select and copy; last in the keyboard order.
void TForm1::BuildCopyPage()
{
    TabSheet2 = NewPage(layout::CopyPage);
    Memo1 = NewControl(L"EDIT",
                       WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY
                           | ES_AUTOHSCROLL | ES_AUTOVSCROLL,
                       WS_EX_CLIENTEDGE, TabSheet2, 3, Instance, OnPage(layout::CopyText().Where));
    Controls.emplace_back(layout::CopyText().Name, Memo1);
    msaa::Answers(Memo1,
                  {.Name = [Name = texts::Wide(view::CopyTextName(&texts::Translated))] { return Name; }});
    std::string Text;
    for (const std::string& Line : Lesson.Words().Program)
        Text += (Text.empty() ? "" : "\r\n") + Line;
    SetWindowTextW(Memo1, texts::Wide(Text).c_str());
    SendMessageW(Memo1, WM_SETFONT, reinterpret_cast<WPARAM>(Made.Font(layout::Look::CopyPage)), FALSE);
}

void TForm1::Arrange(double NewScale, POINT At)
{
    Sized = {NewScale, At};
    Made.Use(NewScale, Desktop.ButtonFace);
    // Moved without drawing: the whole window is drawn once at the end. A
    // control already where it goes (as made) is left alone.
    const auto Place = [](HWND Window, const RECT& Where, HFONT Font) {
        if (!Window)
            return;  // the copy page, not built yet
        if (Font)
            SendMessageW(Window, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
        RECT Now{};
        GetWindowRect(Window, &Now);
        MapWindowPoints(HWND_DESKTOP, GetParent(Window), reinterpret_cast<POINT*>(&Now), 2);
        if (!EqualRect(&Now, &Where))
            SetWindowPos(Window, nullptr, Where.left, Where.top, Where.right - Where.left,
                         Where.bottom - Where.top,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOCOPYBITS);
    };
    const HFONT Form = Made.Font(layout::Look::Form);
    Place(PageControl1, Sized.Rect({0, 0, layout::ClientSize.Width, layout::ClientSize.Height}), Form);
    for (HWND Page : {Demo, TabSheet2})
        Place(Page, Sized.Rect(layout::PageArea), nullptr);
    RECT Covered = Sized.Rect(layout::PageArea);
    OffsetRect(&Covered, -Sized.Origin.x, -Sized.Origin.y);
    TabsPainted.SetCovered(Covered);
    Place(ScrollBox1->Handle(), OnPage(layout::Listing().Where), nullptr);
    Place(mOut, OnPage(ScreenDesign()), Made.Font(layout::Look::Screen));
    // A button's image and caption side by side, the pair centred: the image
    // goes at the left margin, and the caption is centred in what is left.
    const gdi::Scaler Sizes{NewScale, {0, 0}};
    const int Pair = Sizes(layout::GlyphSize) + Sizes(4);
    HDC Dc = GetDC(nullptr);
    const HGDIOBJ Before = SelectObject(Dc, Form);
    for (const layout::ButtonRow& Row : layout::Buttons()) {
        HWND Button = Buttons[lesson::IndexOf(Row.Which)];
        const RECT Where = OnPage(ButtonDesign(Row));
        Place(Button, Where, Form);
        const std::wstring Text = Caption(Row.Caption);
        SIZE Extent{};
        GetTextExtentPoint32W(Dc, Text.c_str(), static_cast<int>(Text.size()), &Extent);
        const int Margin = std::max(0, static_cast<int>(Where.right - Where.left - Pair - Extent.cx) / 2);
        BUTTON_IMAGELIST Image{Made.Glyphs(Row.Which), {Margin, 0, Sizes(4), 0}, BUTTON_IMAGELIST_ALIGN_LEFT};
        SendMessageW(Button, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&Image));
    }
    SelectObject(Dc, Before);
    ReleaseDC(nullptr, Dc);
    Place(Memo1, OnPage(layout::CopyText().Where), Made.Font(layout::Look::CopyPage));
    if (Strip)
        Strip->Arrange(Sized);
    ScrollBox1->Rescaled();
    RedrawWindow(Form1, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TForm1::FitToWorkArea()
{
    const RECT Fitted =
        placement::CentredOn(MonitorFromWindow(Form1, MONITOR_DEFAULTTOPRIMARY), Designed(), Dpi);
    RECT Now{};
    GetWindowRect(Form1, &Now);
    if (!EqualRect(&Now, &Fitted))
        SetWindowPos(Form1, nullptr, Fitted.left, Fitted.top, Fitted.right - Fitted.left,
                     Fitted.bottom - Fitted.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Sized and placed for the client area as it is now: in full screen, the
// content as large as the monitor shows it; beside other windows, at the
// scale that fits its monitor, centred in its work area, as at start.
void TForm1::Refit()
{
    const HMONITOR Monitor = MonitorFromWindow(Form1, MONITOR_DEFAULTTONEAREST);
    if (Full) {
        const RECT Area = placement::InfoOf(Monitor).rcMonitor;
        const view::fit::Placed Shown =
            view::fit::FullScreen(ClientNow(), {Area.right - Area.left, Area.bottom - Area.top});
        Arrange(Shown.Scale, {Shown.Where.Left, Shown.Where.Top});
        return;
    }
    Arrange(WantedScale(Monitor), {0, 0});
    FitToWorkArea();
}

// A click on a button gave it the focus.
void TForm1::Click(lesson::Button Which)
{
    NoteFocus();
    Shell.Click(Which, std::nullopt);
}

// A press on a listing row answers which line runs next, where the predict
// mode asks it; otherwise it does nothing, as ever.
void TForm1::RowPressed(int LineNo)
{
    if (!Lesson.Can(view::Command::AnswerLine, LineNo))
        return;
    NoteFocus();
    Shell.Do(view::Command::AnswerLine, LineNo);
}

RECT TForm1::OnPage(const layout::Rect& Design) const
{
    return gdi::Scaler{Sized.Scale, {0, 0}}.Rect(Design);
}

RECT TForm1::PanelRect(const view::Place& Where) const
{
    RECT Panel = Memory->PanelRect(Where);
    MapWindowPoints(Demo, Form1, reinterpret_cast<POINT*>(&Panel), 2);
    return Panel;
}

int TForm1::FramedRow() const
{
    return ScrollBox1->Framed();
}

RECT TForm1::RowRect(int LineNo) const
{
    RECT Row = ScrollBox1->RowRect(LineNo);
    MapWindowPoints(ScrollBox1->Handle(), Form1, reinterpret_cast<POINT*>(&Row), 2);
    return Row;
}

// Before the window is first shown, there is nothing to repaint and no one
// to tell.
void TForm1::ShowLine(int LineNo)
{
    ScrollBox1->Show(LineNo, IsWindowVisible(Form1));
}

void TForm1::ShowValue(const view::Place& Where)
{
    Memory->Show(Where, IsWindowVisible(Form1));
}

// The step becomes the step's item on the first page and every button's
// description, which a screen reader speaks for the focused button.
void TForm1::Say(const std::string& Sentence)
{
    Said = texts::Wide(Sentence);
    Memory->Said();
    if (const auto On = std::find(Buttons.begin(), Buttons.end(), GetFocus()); On != Buttons.end())
        msaa::Notify(*On, EVENT_OBJECT_DESCRIPTIONCHANGE, CHILDID_SELF);
}

std::wstring TForm1::Spoken() const
{
    std::wstring Heard = Said;
    if (Strip && Strip->Shown().On)
        for (const std::string* Part : {&Strip->Shown().Verdict, &Strip->Shown().Question})
            if (!Part->empty())
                Heard += (Heard.empty() ? L"" : L". ") + texts::Wide(*Part);
    return Heard;
}

// The predict mode's strip shows the session's question, verdict and score;
// the window grows by it, or loses it, and is fitted anew. A screen reader
// hears of each text that changed (its name is the text), and of the
// focused button's description, which tells the verdict and the question.
void TForm1::ShowPrediction(const view::predict::Shown& Mode)
{
    // The strip follows the pages in the keyboard's order, before the row of
    // tabs, so that its field is the last of the window's controls.
    if (Mode.On && !Strip)
        Strip = std::make_unique<PredictStrip>(Instance, Form1, PageControl1, Made, Desktop, Controls);
    if (!Strip)
        return;  // never on: nothing to show
    const view::predict::Shown Was = Strip->Shown();
    Strip->Show(Mode);
    if (Mode.On != Was.On)
        Refit();
    ScrollBox1->Frame(Mode.Frame);
    if (Mode.Verdict != Was.Verdict || Mode.Question != Was.Question)
        if (const auto On = std::find(Buttons.begin(), Buttons.end(), GetFocus()); On != Buttons.end())
            msaa::Notify(*On, EVENT_OBJECT_DESCRIPTIONCHANGE, CHILDID_SELF);
}

void TForm1::ShowScreen(int)
{
    // A few short lines: the whole text is set anew, and its end kept in view.
    std::string Text;
    const std::vector<std::string>& Lines = Lesson.Shown().Screen();
    for (std::size_t n = 0; n < Lines.size(); ++n)
        Text += (n == 0 ? "" : "\r\n") + Lines[n];
    SetWindowTextW(mOut, texts::Wide(Text).c_str());
    SendMessageW(mOut, EM_LINESCROLL, 0, static_cast<LPARAM>(Lines.size()));
}

// Auto's next step: a one-shot timer, armed for what the session says is left.
void TForm1::ArmTimer(std::optional<int> Ms)
{
    Armed = Ms.has_value();
    if (Ms)
        SetTimer(Form1, Timer1, static_cast<UINT>(std::max<int>(*Ms, USER_TIMER_MINIMUM)), nullptr);
    else
        KillTimer(Form1, Timer1);
}

void TForm1::ShowPage(int Page)
{
    if (!TabSheet2 && Page == layout::CopyPage)
        BuildCopyPage();
    SendMessageW(PageControl1, TCM_SETCURSEL, static_cast<WPARAM>(Page), 0);
    ShowWindow(Page == layout::DemoPage ? Demo : TabSheet2, SW_SHOW);
    ShowWindow(Page == layout::DemoPage ? TabSheet2 : Demo, SW_HIDE);
}

void TForm1::ShowHelp(bool Shown)
{
    if (!Shown) {
        if (Help)
            Help->Hide();
        return;
    }
    if (!Help)
        Help = std::make_unique<HelpWindow>(Instance, Form1, &texts::Translated, [this] {
            if (Lesson.HelpShown())
                Shell.Do(view::Command::CloseHelp);
        });
    Help->ShowOver(Form1, Sized.Scale, Desktop);
}

// The lesson as large as its monitor allows, centred, and back.
void TForm1::ShowFullScreen(bool On)
{
    if (On == Full)
        return;
    Full = On;
    if (On) {
        Windowed.length = sizeof Windowed;
        GetWindowPlacement(Form1, &Windowed);
        const RECT Area = placement::InfoOf(MonitorFromWindow(Form1, MONITOR_DEFAULTTONEAREST)).rcMonitor;
        const int Width = Area.right - Area.left;
        const int Height = Area.bottom - Area.top;
        SetWindowLongPtrW(Form1, GWL_STYLE, WS_POPUP | WS_CLIPCHILDREN | WS_VISIBLE);
        SetWindowLongPtrW(Form1, GWL_EXSTYLE, WS_EX_CONTROLPARENT | WS_EX_APPWINDOW);
        SetWindowPos(Form1, HWND_TOP, Area.left, Area.top, Width, Height, SWP_FRAMECHANGED | SWP_NOACTIVATE);
        const view::fit::Placed Shown = view::fit::FullScreen(ClientNow(), {Width, Height});
        Arrange(Shown.Scale, {Shown.Where.Left, Shown.Where.Top});
    } else {
        SetWindowLongPtrW(Form1, GWL_STYLE, placement::WindowedStyle | WS_VISIBLE);
        SetWindowLongPtrW(Form1, GWL_EXSTYLE, placement::WindowedExStyle);
        Arrange(WantedScale(MonitorFromWindow(Form1, MONITOR_DEFAULTTONEAREST)), {0, 0});
        SetWindowPos(Form1, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPlacement(Form1, &Windowed);
        FitToWorkArea();
    }
    if (Help && Lesson.HelpShown())
        Help->ShowOver(Form1, Sized.Scale, Desktop);
}

HWND TForm1::ControlOf(view::Focusable Where) const
{
    switch (Where) {
    case view::Focusable::None: return nullptr;
    case view::Focusable::Tabs: return PageControl1;
    case view::Focusable::Screen: return mOut;
    case view::Focusable::CopyText: return Memo1;
    case view::Focusable::Help: return Help ? Help->Handle() : nullptr;
    case view::Focusable::Answer: return Strip ? Strip->Field() : nullptr;
    default: break;
    }
    const std::optional<lesson::Button> Which = view::ButtonOf(Where);
    return Which ? Buttons[lesson::IndexOf(*Which)] : nullptr;
}

view::Focusable TForm1::FocusableOf(HWND Window) const
{
    if (Help && Window && GetAncestor(Window, GA_ROOT) == Help->Handle())
        return view::Focusable::Help;
    for (int Place = 1; Place <= static_cast<int>(view::Focusable::Answer); ++Place)
        if (const auto Where = static_cast<view::Focusable>(Place); Window && ControlOf(Where) == Window)
            return Where;
    return view::Focusable::None;
}

void TForm1::MoveFocus(view::Focusable Where)
{
    const HWND To = ControlOf(Where);
    if (!To)
        return;
    // Only where the user is in the lesson: another program keeps its focus.
    // Before the window is first shown, the focus waits for its activation,
    // which puts it there: set earlier, it would activate a window not yet
    // shown, at a cost at start.
    if (const HWND Active = GetActiveWindow(); IsWindowVisible(Form1) && (!Active || Ours(Active)))
        SetFocus(To);
    FocusBeforeDeactivation = To;
    Focus = To;
}

bool TForm1::Ours(HWND Window) const
{
    return Window && (Window == Form1 || (Help && Window == Help->Handle()));
}

// Where the focus is now, told to the session where it moved within the lesson.
void TForm1::NoteFocus()
{
    const HWND Now = GetFocus();
    if (Now == Focus || !Now || !Ours(GetAncestor(Now, GA_ROOT)))
        return;
    Focus = Now;
    Shell.Focused(FocusableOf(Now));
}

bool TForm1::PreTranslate(const MSG& Message)
{
    const HWND Root = Message.hwnd ? GetAncestor(Message.hwnd, GA_ROOT) : nullptr;
    if (!Ours(Root))
        return false;
    const HWND Focused = GetFocus();
    Ring.Saw(Message.message,
             std::find(Buttons.begin(), Buttons.end(), Focused) != Buttons.end() ? Focused : nullptr);
    switch (Message.message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
        // A click beside the open help, on the lesson, closes the help and does
        // nothing else: the help keeps the lesson from the mouse while it is open.
        return Root == Form1 && Shell.PressBesideHelp();
    case WM_CHAR: return Strip && Strip->KeepsOut(Message);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        const bool Shift = GetKeyState(VK_SHIFT) < 0;
        const std::optional<view::Key> Which = KeyOf(Message.wParam, Message.lParam, Shift);
        if (!Which)
            return false;
        NoteFocus();
        // Return in the value field answers with what was typed; what is no
        // number stays there to be mended. Taken here, or the dialog keys
        // would make it a press of the window's default button.
        if (Strip && Message.hwnd == Strip->Field() && Message.message == WM_KEYDOWN
            && (*Which == view::Key::Return || *Which == view::Key::Enter)) {
            Shell.AnswerValue(Strip->Typed());
            return true;
        }
        view::KeyPress Press{*Which};
        Press.Shift = Shift;
        Press.Ctrl = GetKeyState(VK_CONTROL) < 0;
        Press.Alt = Message.message == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0;
        Press.System = GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0;
        Press.Repeat = (Message.lParam & (1 << 30)) != 0;
        return Shell.Key(Press);
    }
    default: return false;
    }
}

void TForm1::Dispatch(MSG& Message)
{
    const HWND Root = Message.hwnd ? GetAncestor(Message.hwnd, GA_ROOT) : nullptr;
    if (!Root || !IsDialogMessageW(Root, &Message)) {
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
    NoteFocus();
}

LRESULT TForm1::FormMessage(HWND Window, UINT Message, WPARAM W, LPARAM L)
{
    switch (Message) {
    case WM_NCCREATE: Form1 = Window; break;  // before CreateWindowEx returns
    case WM_ACTIVATE:
        // The focus comes back to where it was when the user returns.
        if (LOWORD(W) == WA_INACTIVE) {
            if (const HWND Now = GetFocus(); Now && GetAncestor(Now, GA_ROOT) == Form1)
                FocusBeforeDeactivation = Now;
        } else {
            SetFocus(FocusBeforeDeactivation && IsWindowVisible(FocusBeforeDeactivation)
                         ? FocusBeforeDeactivation
                         : PageControl1);
        }
        return 0;
    case WM_NOTIFY: {
        const auto* Header = reinterpret_cast<const NMHDR*>(L);
        if (Header->hwndFrom == PageControl1 && Header->code == TCN_SELCHANGE) {
            const int Page = static_cast<int>(SendMessageW(PageControl1, TCM_GETCURSEL, 0, 0));
            NoteFocus();
            Shell.Do(view::Command::ShowPage, Page);
            // The session may keep the page: the tab shows the page shown.
            ShowPage(Lesson.Page());
            return 0;
        }
        break;
    }
    case WM_TIMER:
        if (W == Timer1) {
            KillTimer(Window, Timer1);
            Armed = false;
            Timer1Timer();
            return 0;
        }
        break;
    case WM_DPICHANGED:
        Dpi = HIWORD(W);
        if (!Full) {
            const auto* Suggested = reinterpret_cast<const RECT*>(L);
            Arrange(WantedScale(MonitorFromRect(Suggested, MONITOR_DEFAULTTONEAREST)), {0, 0});
            const RECT Outer = placement::WindowRectFor(Designed(), Dpi);
            SetWindowPos(Window, nullptr, Suggested->left, Suggested->top, Outer.right - Outer.left,
                         Outer.bottom - Outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        Desktop = gdi::DesktopColours();
        DeleteObject(Cream);
        Cream = CreateSolidBrush(gdi::Ref(view::looks::ScreenPaint(Desktop).Back));
        TabsPainted.Forget();
        // The disabled images fade towards the new face; all is drawn anew.
        Arrange(Sized.Scale, Sized.Origin);
        break;
    case WM_CLOSE:
        // Closing is accepted at any moment; a run in progress takes no further step.
        ArmTimer(std::nullopt);
        if (Help)
            Help->Hide();
        DestroyWindow(Window);
        return 0;
    case WM_DESTROY:
        KillTimer(Window, Timer1);
        if (Asked.QuitOnClose)
            PostQuitMessage(0);
        break;
    case WM_NCDESTROY: Form1 = nullptr; break;
    default: break;
    }
    return DefWindowProcW(Window, Message, W, L);
}

LRESULT TForm1::PageMessage(HWND Window, UINT Message, WPARAM W, LPARAM L)
{
    if (Window == Demo && Memory && Memory->Paints(Message, W))
        return 0;
    switch (Message) {
    case WM_CLOSE:
        // A multi-line text box sends its parent WM_CLOSE on Escape, as a
        // dialog's would; a page is never closed.
        return 0;
    case WM_NEXTDLGCTL:
        // A multi-line text box keeps Tab from the dialog keys and asks its
        // parent, as it would a dialog, to move the focus on; a page that
        // ignored it would keep the focus in the screen or the program's
        // text for good. Tab and Shift+Tab go on as everywhere else.
        if (LOWORD(L))
            SetFocus(reinterpret_cast<HWND>(W));
        else if (const HWND Next = GetNextDlgTabItem(Form1, GetFocus(), W != 0))
            SetFocus(Next);
        return 0;
    case WM_CTLCOLORSTATIC:
        // Read-only text boxes: the screen is cream, the copy page a text box's white.
        if (reinterpret_cast<HWND>(L) == mOut) {
            const view::looks::Paint Screen = view::looks::ScreenPaint(Desktop);
            SetBkColor(reinterpret_cast<HDC>(W), gdi::Ref(Screen.Back));
            SetTextColor(reinterpret_cast<HDC>(W), gdi::Ref(Screen.Text));
            return reinterpret_cast<LRESULT>(Cream);
        }
        if (reinterpret_cast<HWND>(L) == Memo1) {
            const auto Dc = reinterpret_cast<HDC>(W);
            SetBkColor(Dc, GetSysColor(COLOR_WINDOW));
            SetTextColor(Dc, GetSysColor(COLOR_WINDOWTEXT));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        break;
    case WM_COMMAND:
        if (HIWORD(W) == BN_CLICKED) {
            static constexpr void (TForm1::*Handlers[])() = {&TForm1::bbStartClick, &TForm1::bbNextClick,
                                                             &TForm1::bbStopClick, &TForm1::bbAutoClick,
                                                             &TForm1::bbPauseAutoClick};
            static_assert(std::size(Handlers) == lesson::ButtonCount);
            for (std::size_t At = 0; At < Buttons.size(); ++At)
                if (reinterpret_cast<HWND>(L) == Buttons[At]) {
                    (this->*Handlers[At])();
                    return 0;
                }
        }
        break;
    case WM_NOTIFY: {
        // The buttons' ring, drawn after each button draws itself.
        auto* Header = reinterpret_cast<NMHDR*>(L);
        if (Header->code == NM_CUSTOMDRAW
            && std::find(Buttons.begin(), Buttons.end(), Header->hwndFrom) != Buttons.end())
            return Ring.Draw(*reinterpret_cast<NMCUSTOMDRAW*>(L), Sized.Scale, Desktop);
        break;
    }
    default: break;
    }
    return DefWindowProcW(Window, Message, W, L);
}
