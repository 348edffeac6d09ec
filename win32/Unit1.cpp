#include "win32/Unit1.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "view/fit.h"
#include "view/keys.h"
#include "view/statetext.h"
#include "view/words.h"
#include "win32/helpwindow.h"
#include "win32/placement.h"
#include "win32/texts.h"

namespace layout = view::layout;
using display::TColor;

// Declared only for Windows 10; looked up where they exist, so that the
// program still starts on Windows 7.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace {

constexpr const wchar_t* FormClass = L"TForm1";
constexpr const wchar_t* PageClass = L"TTabSheet";
constexpr const wchar_t* ListingClass = L"TScrollBox";
constexpr UINT_PTR Timer1 = 1;
constexpr int FirstButtonId = 100;
constexpr int DesignDpi = placement::DesignDpi;
// A button image list's states, PBS_NORMAL (1) to PBS_STYLUSHOT (6): the
// image of state n is the list's image n - 1.
constexpr int ButtonStates = 6;
constexpr int DisabledState = 4;  // PBS_DISABLED

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

template <typename Fn>
Fn Lookup(const wchar_t* Library, const char* Name)
{
    HMODULE Module = GetModuleHandleW(Library);
    if (!Module)
        Module = LoadLibraryW(Library);
    return Module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(Module, Name))) : nullptr;
}

UINT MonitorDpi(HMONITOR Monitor)
{
    static const auto ForMonitor = Lookup<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
    UINT X = 0;
    UINT Y = 0;
    if (ForMonitor && Monitor && SUCCEEDED(ForMonitor(Monitor, 0, &X, &Y)) && X > 0)
        return X;
    HDC Screen = GetDC(nullptr);
    const int Dpi = GetDeviceCaps(Screen, LOGPIXELSX);
    ReleaseDC(nullptr, Screen);
    return Dpi > 0 ? static_cast<UINT>(Dpi) : DesignDpi;
}

UINT WindowDpi(HWND Window)
{
    static const auto ForWindow = Lookup<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow");
    if (ForWindow)
        if (const UINT Dpi = ForWindow(Window); Dpi > 0)
            return Dpi;
    return MonitorDpi(MonitorFromWindow(Window, MONITOR_DEFAULTTONEAREST));
}

constexpr DWORD WindowedStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD WindowedExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;

std::wstring Caption(const char* Source)
{
    return texts::Wide(texts::Translated(layout::Context, Source));
}

bool IsOrIn(HWND Window, HWND Parent)
{
    return Window && Parent && (Window == Parent || IsChild(Parent, Window));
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

// A button's image list: its image as it is for every state but disabled,
// and for disabled the same disc greyed and lightened, as the platform
// derives a disabled glyph; magenta is transparent. Drawn at Size pixels.
HIMAGELIST ButtonGlyphs(HINSTANCE Instance, const char* Glyph, int Size)
{
    const std::wstring Name = texts::Wide(Glyph);
    auto* Image =
        static_cast<HBITMAP>(LoadImageW(Instance, Name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!Image)
        return nullptr;
    BITMAP Info{};
    GetObjectW(Image, sizeof Info, &Info);
    BITMAPINFO Format{};
    Format.bmiHeader = {sizeof(BITMAPINFOHEADER), Size, -Size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC Screen = GetDC(nullptr);
    HDC From = CreateCompatibleDC(Screen);
    HDC To = CreateCompatibleDC(Screen);
    void* Bits = nullptr;
    HBITMAP Scaled = CreateDIBSection(Screen, &Format, DIB_RGB_COLORS, &Bits, nullptr, 0);
    SelectObject(From, Image);
    SelectObject(To, Scaled);
    // Nearest pixels: a blend would tint the disc's edge with the magenta key.
    SetStretchBltMode(To, COLORONCOLOR);
    StretchBlt(To, 0, 0, Size, Size, From, 0, 0, Info.bmWidth, Info.bmHeight, SRCCOPY);
    GdiFlush();
    const auto* Pixels = static_cast<const DWORD*>(Bits);
    const std::size_t Count = static_cast<std::size_t>(Size) * static_cast<std::size_t>(Size);
    std::vector<DWORD> Grey(Pixels, Pixels + Count);
    for (DWORD& Pixel : Grey) {
        if ((Pixel & 0xFFFFFF) == 0xFF00FF)
            continue;
        const int Level = (GetRValue(Pixel) * 30 + GetGValue(Pixel) * 59 + GetBValue(Pixel) * 11) / 100;
        const DWORD Light = static_cast<DWORD>(150 + Level * 90 / 255);
        Pixel = Light | (Light << 8) | (Light << 16);
    }
    void* GreyBits = nullptr;
    HBITMAP Disabled = CreateDIBSection(Screen, &Format, DIB_RGB_COLORS, &GreyBits, nullptr, 0);
    std::memcpy(GreyBits, Grey.data(), Count * sizeof(DWORD));
    DeleteDC(From);
    DeleteDC(To);
    ReleaseDC(nullptr, Screen);
    DeleteObject(Image);

    HIMAGELIST List = ImageList_Create(Size, Size, ILC_COLOR24 | ILC_MASK, 6, 0);
    // PBS_NORMAL, PBS_HOT, PBS_PRESSED, PBS_DISABLED, PBS_DEFAULTED, PBS_STYLUSHOT
    for (int State = 1; State <= ButtonStates; ++State)
        ImageList_AddMasked(List, State == DisabledState ? Disabled : Scaled, RGB(255, 0, 255));
    DeleteObject(Scaled);
    DeleteObject(Disabled);
    return List;
}

// The lesson's key for a key code, as the key table names it.
std::optional<view::Key> KeyOf(WPARAM Code, LPARAM Flags, bool Shift)
{
    switch (Code) {
    case VK_TAB: return view::Key::Tab;
    // The keypad's Enter is the same code, marked as an extended key.
    case VK_RETURN: return (Flags & (1 << 24)) ? view::Key::Enter : view::Key::Return;
    case VK_SPACE: return view::Key::Space;
    case VK_ESCAPE: return view::Key::Escape;
    case VK_PRIOR: return view::Key::PageUp;
    case VK_NEXT: return view::Key::PageDown;
    case VK_HOME: return view::Key::Home;
    case VK_END: return view::Key::End;
    case VK_ADD: return view::Key::Plus;
    case VK_SUBTRACT:
    case VK_OEM_MINUS: return view::Key::Minus;
    case VK_OEM_PLUS:
        // The key beside Backspace: "=" with "+" above it on most layouts,
        // "+" itself on some.
        return (MapVirtualKeyW(VK_OEM_PLUS, MAPVK_VK_TO_CHAR) & 0xFFFF) == L'+' || Shift ? view::Key::Plus
                                                                                         : view::Key::Equals;
    case VK_F1: return view::Key::F1;
    case VK_F4: return view::Key::F4;
    case VK_F11: return view::Key::F11;
    case VK_LEFT: return view::Key::Left;
    case VK_RIGHT: return view::Key::Right;
    case VK_UP: return view::Key::Up;
    case VK_DOWN: return view::Key::Down;
    default: return std::nullopt;
    }
}

}  // namespace

TForm1::TForm1(HINSTANCE Module, view::Clock Now, Start At)
    : Instance(Module)
    , Lesson(view::LessonTexts(&texts::Translated), &texts::Translated, std::move(Now))
    , Asked(At)
    , Desktop(gdi::DesktopColours())
{
    static bool Registered = false;
    if (!Registered) {
        INITCOMMONCONTROLSEX Common{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&Common);
        WNDCLASSEXW Class{};
        Class.cbSize = sizeof Class;
        Class.hInstance = Instance;
        Class.hCursor = LoadCursor(nullptr, IDC_ARROW);
        Class.lpfnWndProc = FormProc;
        Class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        Class.hIcon = LoadIconW(Instance, L"MAINICON");
        Class.lpszClassName = FormClass;
        RegisterClassExW(&Class);
        Class.hIcon = nullptr;
        Class.hbrBackground = nullptr;  // every pixel painted by the page itself
        Class.lpfnWndProc = PageProc;
        Class.lpszClassName = PageClass;
        RegisterClassExW(&Class);
        Class.lpfnWndProc = ListingProc;
        Class.lpszClassName = ListingClass;
        RegisterClassExW(&Class);
        Registered = true;
    }
    Cream = CreateSolidBrush(gdi::Ref(layout::Screen().Background, Desktop));

    // On the monitor the window opens on, at the scale it needs there, where
    // it goes.
    const HMONITOR Monitor = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    Dpi = MonitorDpi(Monitor);
    Sized = {WantedScale(Monitor), {0, 0}};
    const std::wstring Title = Caption(layout::Title);
    const RECT Outer = FittedRect(Monitor);
    Form1 =
        CreateWindowExW(WindowedExStyle, FormClass, Title.c_str(), WindowedStyle, Outer.left, Outer.top,
                        Outer.right - Outer.left, Outer.bottom - Outer.top, nullptr, nullptr, Instance, this);
    Dpi = WindowDpi(Form1);
    Controls.push_back({layout::PageControl, nullptr});
    BuildPages();
    BuildListing();
    BuildScreen();
    BuildFooter();
    BuildCopyPage();
    Arrange(Sized.Scale, {0, 0});
    FitToWorkArea();
    FormCreate();
}

TForm1::~TForm1()
{
    Help.reset();
    if (Form1)
        DestroyWindow(Form1);
    for (AtScale& Made : Scales) {
        for (HIMAGELIST List : Made.Glyphs)
            if (List)
                ImageList_Destroy(List);
        for (HFONT Shape : {Made.Font.Form, Made.Font.Heading, Made.Font.Name, Made.Font.Number,
                            Made.Font.Value, Made.Font.Screen, Made.Font.Listing, Made.Font.CopyPage})
            DeleteObject(Shape);
    }
    for (Buffer& Kept : Buffers)
        if (Kept.Dc) {
            SelectObject(Kept.Dc, Kept.Before);
            DeleteObject(Kept.Bits);
            DeleteDC(Kept.Dc);
        }
    DeleteObject(RingBrush);
    DeleteObject(Cream);
}

TForm1* TForm1::Of(HWND Window)
{
    return reinterpret_cast<TForm1*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
}

HWND TForm1::Control(std::string_view Name) const
{
    if (Name == "Help")
        return Help ? Help->Handle() : nullptr;
    for (const ControlRef& Known : Controls)
        if (Name == Known.Name)
            return Known.Window;
    return nullptr;
}

void TForm1::Show(int How)
{
    ShowWindow(Form1, How);
    UpdateWindow(Form1);
}

// The tab control fills the window; each page is a window of its own over
// the tab control's page area, shown while its tab is chosen.
void TForm1::BuildPages()
{
    const Places At = PlacesNow();
    // Made too small, the control would make and show a pair of scroll
    // arrows for its tabs, only to hide them when it is sized.
    PageControl1 =
        NewControl(WC_TABCONTROLW, WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0, Form1, 1, Instance, At.Tabs);
    Controls.front().Window = PageControl1;
    TabsPainted.Attach(PageControl1);
    int Index = 0;
    for (const layout::PageRow& Row : layout::Pages()) {
        std::wstring Text = Caption(Row.Caption);
        TCITEMW Item{};
        Item.mask = TCIF_TEXT;
        Item.pszText = Text.data();
        SendMessageW(PageControl1, TCM_INSERTITEMW, static_cast<WPARAM>(Index),
                     reinterpret_cast<LPARAM>(&Item));
        HWND Page =
            CreateWindowExW(WS_EX_CONTROLPARENT, PageClass, L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                            At.Page.left, At.Page.top, At.Page.right - At.Page.left,
                            At.Page.bottom - At.Page.top, Form1, nullptr, Instance, this);
        Controls.push_back({Row.Name, Page});
        (Index == layout::DemoPage ? Demo : TabSheet2) = Page;
        ++Index;
    }
    ShowWindow(Demo, SW_SHOW);
}

// A scroll box that paints the listing's panel: the line-number gutter, a
// blank spacer and the code column. The rows themselves come in FormCreate.
void TForm1::BuildListing()
{
    const layout::ListingLayout& Listing = layout::Listing();
    const RECT At = PlacesNow().Listing;
    ScrollBox1 =
        CreateWindowExW(WS_EX_CLIENTEDGE, ListingClass, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, At.left,
                        At.top, At.right - At.left, At.bottom - At.top, Demo, nullptr, Instance, this);
    Controls.push_back({Listing.ScrollBox, ScrollBox1});
    ListingAccess = msaa::Make(
        ScrollBox1, {[this] { return static_cast<long>(Rows.size()); },
                     [this](long Child) {
                         const int LineNo = static_cast<int>(Child);
                         const view::Heard Heard =
                             view::HeardOfLine(Lesson.Shown(), LineNo,
                                               Lesson.Words().Program[static_cast<std::size_t>(LineNo - 1)],
                                               &texts::Translated);
                         msaa::Item Spoken{texts::Wide(Heard.Name),        texts::Wide(Heard.Value),
                                           texts::Wide(Heard.Description), ROLE_SYSTEM_LISTITEM,
                                           STATE_SYSTEM_READONLY,          {}};
                         if (Rows[static_cast<std::size_t>(LineNo - 1)].Current)
                             Spoken.State |= STATE_SYSTEM_SELECTED;
                         Spoken.Where = RowRect(LineNo);
                         MapWindowPoints(Form1, ScrollBox1, reinterpret_cast<POINT*>(&Spoken.Where), 2);
                         return Spoken;
                     }});
}

// The lesson program's screen: a read-only text box, which selects and copies.
void TForm1::BuildScreen()
{
    const layout::ScreenLayout& Screen = layout::Screen();
    mOut = NewControl(L"EDIT",
                      WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                      WS_EX_CLIENTEDGE, Demo, 2, Instance, PlacesNow().Screen);
    Controls.push_back({Screen.Name, mOut});
    PageAccess = msaa::Make(
        Demo, {[] { return static_cast<long>(layout::ValuePanels().size() + 1); },
               [this](long Child) {
                   const auto Panels = layout::ValuePanels();
                   if (Child > static_cast<long>(Panels.size()))
                       // The step's sentence, as the last event told it.
                       return msaa::Item{Said, {}, {}, ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY, {}};
                   const view::Place& Shows = Panels[static_cast<std::size_t>(Child - 1)].Shows;
                   const view::Heard Heard = view::HeardOf(Lesson.Shown(), Shows, &texts::Translated);
                   RECT Where = PanelRect(Shows);
                   MapWindowPoints(Form1, Demo, reinterpret_cast<POINT*>(&Where), 2);
                   return msaa::Item{texts::Wide(Heard.Name),        texts::Wide(Heard.Value),
                                     texts::Wide(Heard.Description), ROLE_SYSTEM_STATICTEXT,
                                     STATE_SYSTEM_READONLY,          Where};
               }});
}

void TForm1::BuildFooter()
{
    const Places Where = PlacesNow();
    for (const layout::ButtonRow& Button : layout::Buttons()) {
        const std::wstring Text = Caption(Button.Caption);
        const std::size_t At = lesson::IndexOf(Button.Which);
        Buttons[At] =
            NewControl(L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, Demo,
                       FirstButtonId + static_cast<int>(At), Instance, Where.Buttons[At], Text.c_str());
        Controls.push_back({Button.Name, Buttons[At]});
        // The step's sentence is every button's description, so that a screen
        // reader says what Next did on the button that did it; the name and
        // the rest are the system's.
        ButtonAccess[At] = msaa::Make(
            Buttons[At], {[] { return 0L; }, [](long) { return msaa::Item{}; }, [this] { return Said; }});
        SetWindowSubclass(Buttons[At], ButtonProc, 0, reinterpret_cast<DWORD_PTR>(this));
    }
}

// The program text, to select and copy; last in the keyboard order.
void TForm1::BuildCopyPage()
{
    Memo1 = NewControl(L"EDIT",
                       WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY
                           | ES_AUTOHSCROLL | ES_AUTOVSCROLL,
                       WS_EX_CLIENTEDGE, TabSheet2, 3, Instance, PlacesNow().CopyText);
    Controls.push_back({layout::CopyText().Name, Memo1});
    std::string Text;
    for (const std::string& Line : Lesson.Words().Program)
        Text += (Text.empty() ? "" : "\r\n") + Line;
    SetWindowTextW(Memo1, texts::Wide(Text).c_str());
}

void TForm1::UseScale()
{
    const auto Known = std::find_if(Scales.begin(), Scales.end(),
                                    [this](const AtScale& Made) { return Made.Scale == Sized.Scale; });
    if (Known != Scales.end()) {
        std::rotate(Scales.begin(), Known, Known + 1);
    } else {
        // Windowed, full screen, and a monitor of another DPI: a few at most.
        constexpr std::size_t MostScales = 4;
        if (Scales.size() == MostScales) {
            const AtScale& Oldest = Scales.back();
            for (HIMAGELIST List : Oldest.Glyphs)
                if (List)
                    ImageList_Destroy(List);
            for (HFONT Shape :
                 {Oldest.Font.Form, Oldest.Font.Heading, Oldest.Font.Name, Oldest.Font.Number,
                  Oldest.Font.Value, Oldest.Font.Screen, Oldest.Font.Listing, Oldest.Font.CopyPage})
                DeleteObject(Shape);
            Scales.pop_back();
        }
        const auto Of = [this](layout::Look Which) {
            return gdi::MakeFont(layout::LookOf(Which).Face, Sized.Scale);
        };
        AtScale Made{Sized.Scale,
                     {Of(layout::Look::Form), Of(layout::Look::Heading), Of(layout::Look::Name),
                      Of(layout::Look::Number), Of(layout::Look::Value), Of(layout::Look::Screen),
                      Of(layout::Look::Listing), Of(layout::Look::CopyPage)},
                     {},
                     0,
                     0};
        const int Glyph = gdi::Scaler{Sized.Scale, {0, 0}}(layout::GlyphSize);
        for (const layout::ButtonRow& Row : layout::Buttons())
            Made.Glyphs[lesson::IndexOf(Row.Which)] = ButtonGlyphs(Instance, Row.Glyph, Glyph);
        HDC Dc = GetDC(ScrollBox1);
        HGDIOBJ Before = SelectObject(Dc, Made.Font.Listing);
        TEXTMETRICW Metrics{};
        GetTextMetricsW(Dc, &Metrics);
        SelectObject(Dc, Before);
        ReleaseDC(ScrollBox1, Dc);
        // A row is the font's pixel height, its character height without the
        // internal leading, as the lesson's window stacks its rows: GDI's line
        // of Tahoma at 24 pixels is 29, and 22 such lines would not fit the box.
        // The leading goes above the row.
        Made.RowPixels = Metrics.tmHeight - Metrics.tmInternalLeading;
        Made.RowLead = Metrics.tmInternalLeading;
        Scales.insert(Scales.begin(), Made);
    }
    Font = Scales.front().Font;
    Glyphs = Scales.front().Glyphs;
    RowPixels = Scales.front().RowPixels;
    RowLead = Scales.front().RowLead;
}

void TForm1::Arrange(double NewScale, POINT At)
{
    Sized = {NewScale, At};
    UseScale();
    const gdi::Scaler OnPage{NewScale, {0, 0}};
    const Places Goes = PlacesNow();
    // Moved without drawing: the whole window is drawn once at the end. A
    // control already where it goes (as made) is left alone.
    const auto Place = [](HWND Window, const RECT& Where) {
        RECT Now{};
        GetWindowRect(Window, &Now);
        MapWindowPoints(HWND_DESKTOP, GetParent(Window), reinterpret_cast<POINT*>(&Now), 2);
        if (EqualRect(&Now, &Where))
            return;
        SetWindowPos(Window, nullptr, Where.left, Where.top, Where.right - Where.left,
                     Where.bottom - Where.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOCOPYBITS);
    };
    SendMessageW(PageControl1, WM_SETFONT, reinterpret_cast<WPARAM>(Font.Form), FALSE);
    Place(PageControl1, Goes.Tabs);
    for (HWND Page : {Demo, TabSheet2}) {
        Place(Page, Goes.Page);
        // In front of the tab control, which would otherwise paint over them.
        SetWindowPos(Page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    RECT Covered = Sized.Rect(layout::PageArea);
    OffsetRect(&Covered, -Sized.Origin.x, -Sized.Origin.y);
    TabsPainted.SetCovered(Covered);
    Place(ScrollBox1, Goes.Listing);
    SendMessageW(mOut, WM_SETFONT, reinterpret_cast<WPARAM>(Font.Screen), FALSE);
    Place(mOut, Goes.Screen);
    const int Glyph = OnPage(layout::GlyphSize);
    for (const layout::ButtonRow& Row : layout::Buttons()) {
        const std::size_t Index = lesson::IndexOf(Row.Which);
        HWND Button = Buttons[Index];
        SendMessageW(Button, WM_SETFONT, reinterpret_cast<WPARAM>(Font.Form), FALSE);
        const RECT Where = Goes.Buttons[Index];
        Place(Button, Where);
        // The image and the caption side by side, the pair centred: the image
        // goes at the left margin, and the caption is centred in what is left.
        wchar_t Text[64] = {};
        GetWindowTextW(Button, Text, 64);
        HDC Dc = GetDC(Button);
        SelectObject(Dc, Font.Form);
        SIZE Extent{};
        GetTextExtentPoint32W(Dc, Text, static_cast<int>(wcslen(Text)), &Extent);
        ReleaseDC(Button, Dc);
        const int Gap = OnPage(4);
        const int Pair = Glyph + Gap + static_cast<int>(Extent.cx);
        const int Margin = std::max(0, static_cast<int>(Where.right - Where.left - Pair) / 2);
        BUTTON_IMAGELIST Image{Glyphs[Index], {Margin, 0, Gap, 0}, BUTTON_IMAGELIST_ALIGN_LEFT};
        SendMessageW(Button, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&Image));
    }
    SendMessageW(Memo1, WM_SETFONT, reinterpret_cast<WPARAM>(Font.CopyPage), FALSE);
    Place(Memo1, Goes.CopyText);
    ScrollListing(Scroll);
    RedrawWindow(Form1, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The design's scale on Monitor, or the one asked for, lowered where the
// window would not fit the monitor's work area.
double TForm1::WantedScale(HMONITOR Monitor) const
{
    const UINT MonitorDots = MonitorDpi(Monitor);
    MONITORINFO Info{};
    Info.cbSize = sizeof Info;
    GetMonitorInfoW(Monitor, &Info);
    return placement::ScaleOn(Info.rcWork, MonitorDots, FrameAt(MonitorDots), Asked.Scale, Asked.FitScale);
}

// What the window's frame adds to its client area across and down, at Dpi.
SIZE TForm1::FrameAt(UINT ForDpi) const
{
    const RECT Frame = WindowRectFor({0, 0}, ForDpi);
    return {Frame.right - Frame.left, Frame.bottom - Frame.top};
}

RECT TForm1::WindowRectFor(SIZE Client, UINT ForDpi) const
{
    static const auto ForDpiFn =
        Lookup<AdjustWindowRectExForDpiFn>(L"user32.dll", "AdjustWindowRectExForDpi");
    RECT Outer{0, 0, Client.cx, Client.cy};
    if (ForDpiFn)
        ForDpiFn(&Outer, WindowedStyle, FALSE, WindowedExStyle, ForDpi);
    else
        AdjustWindowRectEx(&Outer, WindowedStyle, FALSE, WindowedExStyle);
    return Outer;
}

// The window at its size, centred in its monitor's work area, never above
// or left of it.
RECT TForm1::FittedRect(HMONITOR Monitor) const
{
    MONITORINFO Info{};
    Info.cbSize = sizeof Info;
    GetMonitorInfoW(Monitor, &Info);
    return placement::CentredIn(
        Info.rcWork, {Sized(layout::ClientSize.Width), Sized(layout::ClientSize.Height)}, FrameAt(Dpi));
}

void TForm1::FitToWorkArea()
{
    const RECT Fitted = FittedRect(MonitorFromWindow(Form1, MONITOR_DEFAULTTOPRIMARY));
    RECT Now{};
    GetWindowRect(Form1, &Now);
    if (!EqualRect(&Now, &Fitted))
        SetWindowPos(Form1, nullptr, Fitted.left, Fitted.top, Fitted.right - Fitted.left,
                     Fitted.bottom - Fitted.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

TForm1::Places TForm1::PlacesNow() const
{
    const gdi::Scaler OnPage{Sized.Scale, {0, 0}};
    const layout::ScreenLayout& Screen = layout::Screen();
    Places At{Sized.Rect({0, 0, layout::ClientSize.Width, layout::ClientSize.Height}),
              Sized.Rect(layout::PageArea),
              OnPage.Rect(layout::Listing().Where),
              OnPage.Rect(layout::OnPage(Screen.Parent, Screen.Where)),
              OnPage.Rect(layout::CopyText().Where),
              {}};
    for (const layout::ButtonRow& Row : layout::Buttons())
        At.Buttons[lesson::IndexOf(Row.Which)] = OnPage.Rect(layout::OnPage(
            layout::ButtonParent, {Row.Left, layout::ButtonTop, Row.Width, layout::ButtonHeight}));
    return At;
}

// Builds the listing's rows from the lesson's text and shows the lesson as
// the session opens it: the task's lines in blue, the lesson idle.
void TForm1::FormCreate()
{
    Rows.assign(static_cast<std::size_t>(Lesson.Shown().LineCount()), view::LineLook{});
    Values.assign(layout::ValuePanels().size(), view::ValueLook{});
    ScrollListing(0);
    Shell.Open();
}

// A click on a button gave it the focus.
void TForm1::Click(lesson::Button Which)
{
    NoteFocus();
    Shell.Click(Which, std::nullopt);
}

void TForm1::bbStartClick()
{
    Click(lesson::Button::Start);
}

void TForm1::bbNextClick()
{
    Click(lesson::Button::Next);
}

void TForm1::bbStopClick()
{
    Click(lesson::Button::Stop);
}

void TForm1::bbAutoClick()
{
    Click(lesson::Button::Auto);
}

void TForm1::bbPauseAutoClick()
{
    Click(lesson::Button::PauseAuto);
}

void TForm1::Timer1Timer()
{
    Shell.Tick();
}

void TForm1::SetInterval(int Ms)
{
    Shell.SetInterval(Ms);
}

void TForm1::GoToStep(int N)
{
    Shell.Do(view::Command::GoTo, N);
}

RECT TForm1::OnPage(const layout::Rect& Design) const
{
    RECT Where = gdi::Scaler{Sized.Scale, {0, 0}}.Rect(Design);
    MapWindowPoints(Demo, Form1, reinterpret_cast<POINT*>(&Where), 2);
    return Where;
}

RECT TForm1::PanelRect(const view::Place& Where) const
{
    return OnPage(layout::OnPage(layout::ValuePanelOf(Where)));
}

// Row LineNo in the scroll box's client area, as the listing is scrolled.
RECT TForm1::RowRect(int LineNo) const
{
    RECT Client{};
    GetClientRect(ScrollBox1, &Client);
    const int Top = 1 + (LineNo - 1) * RowPixels - Scroll;
    RECT Where{1, Top, Client.right - 1, Top + RowPixels};
    MapWindowPoints(ScrollBox1, Form1, reinterpret_cast<POINT*>(&Where), 2);
    return Where;
}

void TForm1::ShowLine(int LineNo)
{
    view::LineLook& Shown = Rows[static_cast<std::size_t>(LineNo - 1)];
    const view::LineLook& Look = Lesson.Shown().Line(LineNo);
    const bool WasCurrent = Shown.Current;
    Shown = Look;
    // Where the rows are taller than the scroll box, keep the current one in view.
    if (Look.Current)
        KeepRowInView(LineNo);
    // Before the window is first shown, there is nothing to repaint and no
    // one to tell.
    if (!IsWindowVisible(Form1))
        return;
    // The row's ink reaches into its neighbours' rows (its accents and
    // ascenders into the font's leading above): the ink it had there goes too.
    RECT Where = RowRect(LineNo);
    MapWindowPoints(Form1, ScrollBox1, reinterpret_cast<POINT*>(&Where), 2);
    InflateRect(&Where, 0, RowLead);
    InvalidateRect(ScrollBox1, &Where, FALSE);
    msaa::Notify(ScrollBox1, EVENT_OBJECT_DESCRIPTIONCHANGE, LineNo);
    if (Look.Current && !WasCurrent)
        msaa::Notify(ScrollBox1, EVENT_OBJECT_SELECTION, LineNo);
}

void TForm1::ShowValue(const view::Place& Where)
{
    const layout::ValueRow& Row = layout::ValuePanelOf(Where);
    const auto Panel = static_cast<std::size_t>(&Row - layout::ValuePanels().data());
    const view::ValueLook& Look = Lesson.Shown().Value(Where);
    const bool NewText = Look.Text != Values[Panel].Text || Look.Assigned != Values[Panel].Assigned;
    const bool NewFill = Look.Fill != Values[Panel].Fill;
    Values[Panel] = Look;
    if (!IsWindowVisible(Form1))
        return;  // nothing drawn yet, no one to tell
    RECT Dirty = PanelRect(Where);
    MapWindowPoints(Form1, Demo, reinterpret_cast<POINT*>(&Dirty), 2);
    InvalidateRect(Demo, &Dirty, FALSE);
    const long Child = static_cast<long>(Panel) + 1;
    if (NewText)
        msaa::Notify(Demo, EVENT_OBJECT_VALUECHANGE, Child);
    if (NewFill)
        msaa::Notify(Demo, EVENT_OBJECT_DESCRIPTIONCHANGE, Child);
}

void TForm1::EnableButton(lesson::Button Which, bool Enabled)
{
    EnableWindow(Buttons[lesson::IndexOf(Which)], Enabled);
}

// The step becomes the step's item on the first page and every button's
// description, which a screen reader speaks for the focused button.
void TForm1::Say(const std::string& Sentence)
{
    Said = texts::Wide(Sentence);
    msaa::Notify(Demo, EVENT_OBJECT_NAMECHANGE, static_cast<long>(layout::ValuePanels().size()) + 1);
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
    if (Ms) {
        SetTimer(Form1, Timer1, static_cast<UINT>(std::max<int>(*Ms, USER_TIMER_MINIMUM)), nullptr);
        Armed = true;
    } else {
        KillTimer(Form1, Timer1);
        Armed = false;
    }
}

void TForm1::ShowPage(int Page)
{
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
        MONITORINFO Info{};
        Info.cbSize = sizeof Info;
        GetMonitorInfoW(MonitorFromWindow(Form1, MONITOR_DEFAULTTONEAREST), &Info);
        const RECT& Area = Info.rcMonitor;
        const int Width = Area.right - Area.left;
        const int Height = Area.bottom - Area.top;
        SetWindowLongPtrW(Form1, GWL_STYLE, WS_POPUP | WS_CLIPCHILDREN | WS_VISIBLE);
        SetWindowLongPtrW(Form1, GWL_EXSTYLE, WS_EX_CONTROLPARENT | WS_EX_APPWINDOW);
        SetWindowPos(Form1, HWND_TOP, Area.left, Area.top, Width, Height, SWP_FRAMECHANGED | SWP_NOACTIVATE);
        const view::fit::Placed Shown = view::fit::FullScreen(layout::ClientSize, {Width, Height});
        Arrange(Shown.Scale, {Shown.Where.Left, Shown.Where.Top});
    } else {
        SetWindowLongPtrW(Form1, GWL_STYLE, WindowedStyle | WS_VISIBLE);
        SetWindowLongPtrW(Form1, GWL_EXSTYLE, WindowedExStyle);
        Arrange(WantedScale(MonitorFromWindow(Form1, MONITOR_DEFAULTTONEAREST)), {0, 0});
        SetWindowPos(Form1, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPlacement(Form1, &Windowed);
        FitToWorkArea();
    }
    if (Help && Lesson.HelpShown())
        Help->ShowOver(Form1, Sized.Scale, Desktop);
}

view::Focusable TForm1::FocusableOf(HWND Window) const
{
    if (Help && IsOrIn(Window, Help->Handle()))
        return view::Focusable::Help;
    if (Window == PageControl1)
        return view::Focusable::Tabs;
    if (Window == mOut)
        return view::Focusable::Screen;
    if (Window == Memo1)
        return view::Focusable::CopyText;
    for (lesson::Button Which : lesson::AllButtons)
        if (Window == Buttons[lesson::IndexOf(Which)])
            return view::FocusableOf(Which);
    return view::Focusable::None;
}

void TForm1::MoveFocus(view::Focusable Where)
{
    HWND To = nullptr;
    switch (Where) {
    case view::Focusable::None: return;
    case view::Focusable::Tabs: To = PageControl1; break;
    case view::Focusable::Screen: To = mOut; break;
    case view::Focusable::CopyText: To = Memo1; break;
    case view::Focusable::Help: To = Help ? Help->Handle() : nullptr; break;
    default:
        if (const std::optional<lesson::Button> Which = view::ButtonOf(Where))
            To = Buttons[lesson::IndexOf(*Which)];
        break;
    }
    if (!To)
        return;
    // Only where the user is in the lesson: another program keeps its focus.
    const HWND Active = GetActiveWindow();
    if (Active == Form1 || (Help && Active == Help->Handle()) || !Active)
        SetFocus(To);
    FocusBeforeDeactivation = To;
    Focus = To;
}

// Where the focus is now, told to the session where it moved within the lesson.
void TForm1::NoteFocus()
{
    const HWND Now = GetFocus();
    if (Now == Focus || !Now)
        return;
    const HWND Root = GetAncestor(Now, GA_ROOT);
    if (Root != Form1 && !(Help && Root == Help->Handle()))
        return;
    Focus = Now;
    Lesson.Focused(FocusableOf(Now));
}

bool TForm1::PreTranslate(const MSG& Message)
{
    const HWND Root = Message.hwnd ? GetAncestor(Message.hwnd, GA_ROOT) : nullptr;
    const bool Ours = Root && (Root == Form1 || (Help && Root == Help->Handle()));
    if (!Ours)
        return false;
    switch (Message.message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
        // A click beside the open help, on the lesson, closes the help and does
        // nothing else: the help keeps the lesson from the mouse while it is open.
        return Root == Form1 && Shell.PressBesideHelp();
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        const bool Shift = GetKeyState(VK_SHIFT) < 0;
        const std::optional<view::Key> Which = KeyOf(Message.wParam, Message.lParam, Shift);
        if (!Which)
            return false;
        NoteFocus();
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

void TForm1::ScrollListing(int Pixels)
{
    RECT Client{};
    GetClientRect(ScrollBox1, &Client);
    const int Height = static_cast<int>(Rows.size()) * RowPixels + Sized(layout::Listing().PanelMargin);
    const int Most = std::max(0, Height - static_cast<int>(Client.bottom));
    Scroll = std::clamp(Pixels, 0, Most);
    SCROLLINFO Info{};
    Info.cbSize = sizeof Info;
    Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    Info.nMin = 0;
    Info.nMax = std::max(0, Height - 1);
    Info.nPage = static_cast<UINT>(Client.bottom);
    Info.nPos = Scroll;
    // Nothing moved: nothing to draw.
    if (Info.nMax == ScrollShown.nMax && Info.nPage == ScrollShown.nPage && Info.nPos == ScrollShown.nPos)
        return;
    ScrollShown = Info;
    SetScrollInfo(ScrollBox1, SB_VERT, &Info, TRUE);
    InvalidateRect(ScrollBox1, nullptr, FALSE);
}

void TForm1::KeepRowInView(int LineNo)
{
    RECT Client{};
    GetClientRect(ScrollBox1, &Client);
    const int Top = 1 + (LineNo - 1) * RowPixels;
    if (Top < Scroll)
        ScrollListing(Top);
    else if (Top + RowPixels > Scroll + Client.bottom)
        ScrollListing(Top + RowPixels - Client.bottom);
}

// The first page: its panels, the labels on them and the value panels.
void TForm1::PaintDemo(HDC Dc, const RECT& Dirty)
{
    RECT Client{};
    GetClientRect(Demo, &Client);
    // Only what a step changed is drawn: the rest of the page is left out,
    // and what is drawn is clipped to the part to paint.
    IntersectClipRect(Dc, Dirty.left, Dirty.top, Dirty.right, Dirty.bottom);
    const auto Touches = [&Dirty](const RECT& Where) {
        RECT Common{};
        return IntersectRect(&Common, &Where, &Dirty) != FALSE;
    };
    const gdi::Scaler OnPage{Sized.Scale, {0, 0}};
    const COLORREF Face = gdi::Ref(display::clBtnFace, Desktop);
    gdi::Fill(Dc, Dirty, Face);
    for (const layout::PanelRow& Row : layout::Panels()) {
        RECT Where = OnPage.Rect(layout::OnPage(Row.Parent, Row.Where));
        if (!Touches(Where))
            continue;
        if (Row.Outer == layout::Bevel::Raised)
            gdi::RaisedBevel(Dc, Where);
        gdi::Fill(Dc, Where, Face);
    }
    SetBkMode(Dc, TRANSPARENT);
    if (LabelTexts.empty())
        for (const layout::LabelRow& Row : layout::Labels())
            LabelTexts.push_back(Row.Translated ? Caption(Row.Caption) : texts::Wide(Row.Caption));
    for (std::size_t Label = 0; Label < LabelTexts.size(); ++Label) {
        const layout::LabelRow& Row = layout::Labels()[Label];
        // A label is sized to its text: it is never clipped at its designed
        // width, and may reach to the page's right edge and a line lower.
        RECT Where = OnPage.Rect(layout::OnPage(Row.Parent, Row.Where));
        if (!Touches({Where.left, Where.top, Client.right, Where.bottom + (Where.bottom - Where.top)}))
            continue;
        const layout::LookRow Look = layout::LookOf(Row.Style);
        const HFONT Shape = Row.Style == layout::Look::Heading  ? Font.Heading
                            : Row.Style == layout::Look::Name   ? Font.Name
                            : Row.Style == layout::Look::Number ? Font.Number
                                                                : Font.Form;
        SelectObject(Dc, Shape);
        SetTextColor(Dc, gdi::Ref(view::looks::ReadableAgainst(
                             Look.Color, view::looks::Decode(display::clBtnFace, Desktop), Desktop)));
        const std::wstring& Text = LabelTexts[Label];
        const UINT Centred = Row.Alignment == layout::Align::TopCentre ? DT_CENTER : DT_LEFT | DT_NOCLIP;
        DrawTextW(Dc, Text.c_str(), static_cast<int>(Text.size()), &Where,
                  DT_NOPREFIX | DT_SINGLELINE | DT_TOP | Centred);
    }
    for (std::size_t Panel = 0; Panel < Values.size(); ++Panel) {
        // Its value is centred and unclipped: a panel's width to either side.
        RECT Where = OnPage.Rect(layout::OnPage(layout::ValuePanels()[Panel]));
        InflateRect(&Where, Where.right - Where.left, 0);
        if (Touches(Where))
            PaintValue(Dc, Panel);
    }
}

// A paint of the first page or the listing, on a bitmap kept from one paint
// to the next and then shown at once, so that a step repaints without flicker.
void TForm1::PaintBuffered(HWND Window, HDC Target, const RECT& Dirty)
{
    HDC Dc = BackBuffer(Window, Target);
    const int Saved = SaveDC(Dc);
    if (Window == Demo)
        PaintDemo(Dc, Dirty);
    else
        PaintListing(Dc, Dirty);
    RestoreDC(Dc, Saved);
    BitBlt(Target, Dirty.left, Dirty.top, Dirty.right - Dirty.left, Dirty.bottom - Dirty.top, Dc, Dirty.left,
           Dirty.top, SRCCOPY);
}

// The whole client area into a device context that a caller gives
// (WM_PRINTCLIENT), as PrintWindow and a recording of the drawing ask for it.
void TForm1::PaintInto(HWND Window, HDC Dc)
{
    RECT Client{};
    GetClientRect(Window, &Client);
    const int Saved = SaveDC(Dc);
    if (Window == Demo)
        PaintDemo(Dc, Client);
    else if (Window == ScrollBox1)
        PaintListing(Dc, Client);
    else
        gdi::Fill(Dc, Client, gdi::Ref(display::clBtnFace, Desktop));
    RestoreDC(Dc, Saved);
}

HDC TForm1::BackBuffer(HWND Window, HDC Target)
{
    RECT Client{};
    GetClientRect(Window, &Client);
    const SIZE Size{std::max<LONG>(1, Client.right), std::max<LONG>(1, Client.bottom)};
    Buffer& Kept = Window == Demo ? Buffers[0] : Buffers[1];
    if (Kept.Dc && (Kept.Size.cx != Size.cx || Kept.Size.cy != Size.cy)) {
        SelectObject(Kept.Dc, Kept.Before);
        DeleteObject(Kept.Bits);
        DeleteDC(Kept.Dc);
        Kept.Dc = nullptr;
    }
    if (!Kept.Dc) {
        Kept.Dc = CreateCompatibleDC(Target);
        Kept.Bits = CreateCompatibleBitmap(Target, Size.cx, Size.cy);
        Kept.Before = SelectObject(Kept.Dc, Kept.Bits);
        Kept.Size = Size;
    }
    return Kept.Dc;
}

// A box or cell: a sunken edge, a raised bevel, the mark and the value.
void TForm1::PaintValue(HDC Dc, std::size_t Panel)
{
    const layout::ValueRow& Row = layout::ValuePanels()[Panel];
    const view::ValueLook& Look = Values[Panel];
    RECT Where = gdi::Scaler{Sized.Scale, {0, 0}}.Rect(layout::OnPage(Row));
    const RECT Whole = Where;
    gdi::SunkenEdge(Dc, Where);
    gdi::RaisedBevel(Dc, Where);
    // The caption's maroon is the lesson's; the normal mark is the desktop's
    // tooltip colour only where maroon stays readable on it.
    const TColor CaptionColour = layout::LookOf(layout::Look::Value).Color;
    const view::looks::Rgb Caption = view::looks::Decode(CaptionColour, Desktop);
    gdi::Fill(Dc, Where, gdi::Ref(view::looks::ReadableAgainst(Look.Fill, Caption, Desktop)));
    SelectObject(Dc, Font.Value);
    SetBkMode(Dc, TRANSPARENT);
    SetTextColor(Dc, gdi::Ref(Caption));
    const std::wstring Text = texts::Wide(Look.Text);
    RECT Centre = Whole;
    DrawTextW(Dc, Text.c_str(), static_cast<int>(Text.size()), &Centre,
              DT_NOPREFIX | DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOCLIP);
}

// The listing's panel: a raised bevel round the gutter, the spacer and the
// code column, all white; a row's background and font by what it means.
void TForm1::PaintListing(HDC Dc, const RECT& Dirty)
{
    RECT Client{};
    GetClientRect(ScrollBox1, &Client);
    IntersectClipRect(Dc, Dirty.left, Dirty.top, Dirty.right, Dirty.bottom);
    const layout::ListingLayout& Listing = layout::Listing();
    const int Height = static_cast<int>(Rows.size()) * RowPixels + Sized(Listing.PanelMargin);
    gdi::Fill(Dc, Client, gdi::Ref(display::clBtnFace, Desktop));
    RECT Panel8{0, -Scroll, Client.right, Height - Scroll};
    gdi::RaisedBevel(Dc, Panel8);
    const COLORREF White = gdi::Ref(view::looks::ListingBackground, Desktop);
    gdi::Fill(Dc, Panel8, White);
    const int GutterRight = Panel8.left + Sized(Listing.GutterWidth);
    const int CodeLeft = GutterRight + Sized(Listing.SpacerWidth);
    SelectObject(Dc, Font.Listing);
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
        RECT Line{CodeLeft, Top - RowLead, Panel8.right, Top + RowPixels + RowLead};
        DrawTextW(Dc, Text.c_str(), static_cast<int>(Text.size()), &Line,
                  DT_NOPREFIX | DT_SINGLELINE | DT_LEFT | DT_TOP);
        SetTextColor(Dc, gdi::Ref(view::looks::GutterNumber, Desktop));
        const std::wstring Number = std::to_wstring(n + 1);
        RECT Gutter{Panel8.left, Top - RowLead, GutterRight, Top + RowPixels};
        DrawTextW(Dc, Number.c_str(), static_cast<int>(Number.size()), &Gutter,
                  DT_NOPREFIX | DT_SINGLELINE | DT_RIGHT | DT_TOP | DT_NOCLIP);
    }
}

// The buttons' focus ring, which a class sees on a projector where the
// platform's dotted rectangle is lost: drawn after the button itself.
LRESULT TForm1::CustomDraw(NMCUSTOMDRAW& Draw)
{
    if (Draw.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYPOSTPAINT;
    if (Draw.dwDrawStage == CDDS_POSTPAINT && GetFocus() == Draw.hdr.hwndFrom) {
        const view::looks::Rgb Ring =
            view::looks::FocusRingOn(view::looks::Decode(display::clBtnFace, Desktop),
                                     view::looks::Decode(display::clWindowText, Desktop));
        const int Width = std::max(1, Sized(view::looks::FocusRingWidth));
        RECT Where = Draw.rc;
        InflateRect(&Where, -Sized(3), -Sized(3));
        if (!RingBrush || RingColour != gdi::Ref(Ring)) {
            DeleteObject(RingBrush);
            RingColour = gdi::Ref(Ring);
            RingBrush = CreateSolidBrush(RingColour);
        }
        for (int n = 0; n < Width; ++n) {
            FrameRect(Draw.hdc, &Where, RingBrush);
            InflateRect(&Where, -1, -1);
        }
    }
    return CDRF_DODEFAULT;
}

bool TForm1::Command(HWND From, WPARAM W, LPARAM)
{
    if (HIWORD(W) != BN_CLICKED)
        return false;
    using Handler = void (TForm1::*)();
    static constexpr Handler Handlers[] = {&TForm1::bbStartClick, &TForm1::bbNextClick, &TForm1::bbStopClick,
                                           &TForm1::bbAutoClick, &TForm1::bbPauseAutoClick};
    static_assert(std::size(Handlers) == lesson::ButtonCount);
    for (std::size_t At = 0; At < Buttons.size(); ++At)
        if (From == Buttons[At]) {
            (this->*Handlers[At])();
            return true;
        }
    return false;
}

LRESULT CALLBACK TForm1::FormProc(HWND Window, UINT Message, WPARAM W, LPARAM L)
{
    if (Message == WM_NCCREATE) {
        auto* Form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(L)->lpCreateParams);
        SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Form));
        Form->Form1 = Window;
    }
    if (TForm1* Form = Of(Window))
        return Form->FormMessage(Window, Message, W, L);
    return DefWindowProcW(Window, Message, W, L);
}

LRESULT CALLBACK TForm1::PageProc(HWND Window, UINT Message, WPARAM W, LPARAM L)
{
    if (Message == WM_NCCREATE)
        SetWindowLongPtrW(Window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(L)->lpCreateParams));
    if (TForm1* Form = Of(Window))
        return Form->PageMessage(Window, Message, W, L);
    return DefWindowProcW(Window, Message, W, L);
}

LRESULT CALLBACK TForm1::ListingProc(HWND Window, UINT Message, WPARAM W, LPARAM L)
{
    if (Message == WM_NCCREATE)
        SetWindowLongPtrW(Window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(L)->lpCreateParams));
    if (TForm1* Form = Of(Window))
        return Form->ListingMessage(Window, Message, W, L);
    return DefWindowProcW(Window, Message, W, L);
}

LRESULT CALLBACK TForm1::ButtonProc(HWND Window, UINT Message, WPARAM W, LPARAM L, UINT_PTR, DWORD_PTR Data)
{
    auto* Form = reinterpret_cast<TForm1*>(Data);
    if (Message == WM_GETOBJECT) {
        const auto At = std::find(Form->Buttons.begin(), Form->Buttons.end(), Window);
        if (At != Form->Buttons.end())
            if (const LRESULT Answered = msaa::Answer(
                    Form->ButtonAccess[static_cast<std::size_t>(At - Form->Buttons.begin())], W, L))
                return Answered;
    } else if (Message == WM_NCDESTROY) {
        RemoveWindowSubclass(Window, ButtonProc, 0);
    }
    return DefSubclassProc(Window, Message, W, L);
}

LRESULT TForm1::FormMessage(HWND Window, UINT Message, WPARAM W, LPARAM L)
{
    switch (Message) {
    case WM_ACTIVATE:
        // The focus comes back to where it was when the user returns.
        if (LOWORD(W) == WA_INACTIVE) {
            if (const HWND Now = GetFocus(); IsOrIn(Now, Form1))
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
            const RECT Outer =
                WindowRectFor({Sized(layout::ClientSize.Width), Sized(layout::ClientSize.Height)}, Dpi);
            SetWindowPos(Window, nullptr, Suggested->left, Suggested->top, Outer.right - Outer.left,
                         Outer.bottom - Outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        Desktop = gdi::DesktopColours();
        DeleteObject(Cream);
        Cream = CreateSolidBrush(gdi::Ref(layout::Screen().Background, Desktop));
        TabsPainted.Forget();
        RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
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
        msaa::Forget(PageAccess);
        msaa::Forget(ListingAccess);
        for (msaa::Accessible*& Object : ButtonAccess)
            msaa::Forget(Object);
        if (Asked.QuitOnClose)
            PostQuitMessage(0);
        break;
    case WM_NCDESTROY:
        SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
        Form1 = nullptr;
        break;
    default: break;
    }
    return DefWindowProcW(Window, Message, W, L);
}

LRESULT TForm1::PageMessage(HWND Window, UINT Message, WPARAM W, LPARAM L)
{
    switch (Message) {
    case WM_PAINT: {
        PAINTSTRUCT Paint;
        HDC Dc = BeginPaint(Window, &Paint);
        if (Window == Demo)
            PaintBuffered(Window, Dc, Paint.rcPaint);
        else
            gdi::Fill(Dc, Paint.rcPaint, gdi::Ref(display::clBtnFace, Desktop));
        EndPaint(Window, &Paint);
        return 0;
    }
    case WM_PRINTCLIENT: PaintInto(Window, reinterpret_cast<HDC>(W)); return 0;
    case WM_ERASEBKGND: return 1;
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
            const auto Dc = reinterpret_cast<HDC>(W);
            const view::looks::Rgb CreamRgb = view::looks::Decode(layout::Screen().Background, Desktop);
            SetBkColor(Dc, gdi::Ref(CreamRgb));
            SetTextColor(Dc, gdi::Ref(view::looks::ReadableAgainst(layout::LookOf(layout::Look::Screen).Color,
                                                                   CreamRgb, Desktop)));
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
        if (Command(reinterpret_cast<HWND>(L), W, L))
            return 0;
        break;
    case WM_NOTIFY: {
        auto* Header = reinterpret_cast<NMHDR*>(L);
        if (Header->code == NM_CUSTOMDRAW && FocusableOf(Header->hwndFrom) != view::Focusable::None)
            return CustomDraw(*reinterpret_cast<NMCUSTOMDRAW*>(L));
        break;
    }
    case WM_GETOBJECT:
        if (Window == Demo)
            if (const LRESULT Answered = msaa::Answer(PageAccess, W, L))
                return Answered;
        break;
    default: break;
    }
    return DefWindowProcW(Window, Message, W, L);
}

LRESULT TForm1::ListingMessage(HWND Window, UINT Message, WPARAM W, LPARAM L)
{
    switch (Message) {
    case WM_PAINT: {
        PAINTSTRUCT Paint;
        HDC Dc = BeginPaint(Window, &Paint);
        PaintBuffered(Window, Dc, Paint.rcPaint);
        EndPaint(Window, &Paint);
        return 0;
    }
    case WM_PRINTCLIENT: PaintInto(Window, reinterpret_cast<HDC>(W)); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_VSCROLL: {
        SCROLLINFO Info{};
        Info.cbSize = sizeof Info;
        Info.fMask = SIF_ALL;
        GetScrollInfo(Window, SB_VERT, &Info);
        int To = Scroll;
        switch (LOWORD(W)) {
        case SB_LINEUP: To -= RowPixels; break;
        case SB_LINEDOWN: To += RowPixels; break;
        case SB_PAGEUP: To -= static_cast<int>(Info.nPage); break;
        case SB_PAGEDOWN: To += static_cast<int>(Info.nPage); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: To = Info.nTrackPos; break;
        case SB_TOP: To = 0; break;
        case SB_BOTTOM: To = Info.nMax; break;
        default: break;
        }
        ScrollListing(To);
        return 0;
    }
    case WM_MOUSEWHEEL:
        ScrollListing(Scroll - GET_WHEEL_DELTA_WPARAM(W) * RowPixels * 3 / WHEEL_DELTA);
        return 0;
    case WM_SIZE:
        ScrollListing(Scroll);
        InvalidateRect(Window, nullptr, FALSE);  // the panel's right edge moved
        break;
    case WM_GETOBJECT:
        if (const LRESULT Answered = msaa::Answer(ListingAccess, W, L))
            return Answered;
        break;
    default: break;
    }
    return DefWindowProcW(Window, Message, W, L);
}
