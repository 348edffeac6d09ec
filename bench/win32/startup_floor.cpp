// The floor for the Windows program's start-up: one bare window of the same
// size, title, icon and manifest that paints the lesson's first frame itself,
// in one WM_PAINT, straight with GDI: the tabs, the panels and their labels,
// the numbered listing in its colours, the 18 panels with "?!", the empty
// screen, the buttons with their images and captions, in the same fonts.
// Where the desktop has visual styles on (a fresh Wine prefix has its light
// theme), the tabs, buttons, scroll bar and text box frame are drawn by the
// theme, as the controls draw themselves. It makes no control and no
// session; it reads the layout's tables and the lesson's texts, which are
// data. The least a Win32 program can do to show these pixels.
//
// `win32_startup_floor.exe SHOT.bmp` also saves the frame it painted, to be
// compared with the lesson's (startup.sh does).

#include <windows.h>

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <string>

#include "bench/win32/firstframe.h"
#include "lesson/script.h"
#include "view/layout.h"
#include "view/looks.h"
#include "view/options.h"
#include "view/words.h"
#include "win32/texts.h"
#include "win32/widgets/gdi.h"

namespace {

namespace layout = view::layout;

view::looks::SystemColours Desktop;

std::wstring Caption(const char* Source)
{
    return texts::Wide(texts::Translated(layout::Context, Source));
}

// A rectangle of Parent's client area (a page, or a panel of the first
// page) in the window's.
RECT On(const char* Parent, const layout::Rect& Where)
{
    const layout::Rect At = layout::OnPage(Parent, Where);
    const int Left = layout::PageArea.Left + At.Left;
    const int Top = layout::PageArea.Top + At.Top;
    return {Left, Top, Left + At.Width, Top + At.Height};
}

HFONT FontOf(layout::Look Which)
{
    static HFONT Made[16] = {};
    HFONT& Font = Made[static_cast<int>(Which)];
    if (!Font)
        Font = gdi::MakeFont(layout::LookOf(Which).Face, 1.0);
    return Font;
}

void Text(HDC Dc, const std::wstring& Words, RECT Where, layout::Look Style, COLORREF Colour, UINT Format)
{
    SelectObject(Dc, FontOf(Style));
    SetTextColor(Dc, Colour);
    DrawTextW(Dc, Words.c_str(), static_cast<int>(Words.size()), &Where,
              DT_NOPREFIX | DT_SINGLELINE | Format);
}

// The visual style's parts, where the desktop has one on; null handles where not.
struct Themes {
    HTHEME Tab = nullptr, Button = nullptr, ScrollBar = nullptr, Edit = nullptr;
} Theme;

void ScrollBar(HDC Dc, const RECT& Inside)
{
    const int Width = GetSystemMetrics(SM_CXVSCROLL);
    const RECT Bar{Inside.right - Width, Inside.top, Inside.right, Inside.bottom};
    RECT Up{Bar.left, Bar.top, Bar.right, Bar.top + Width};
    RECT Down{Bar.left, Bar.bottom - Width, Bar.right, Bar.bottom};
    if (Theme.ScrollBar) {
        const RECT Track{Bar.left, Up.bottom, Bar.right, Down.top};
        DrawThemeBackground(Theme.ScrollBar, Dc, SBP_UPPERTRACKVERT, SCRBS_DISABLED, &Track, nullptr);
        DrawThemeBackground(Theme.ScrollBar, Dc, SBP_ARROWBTN, ABS_UPDISABLED, &Up, nullptr);
        DrawThemeBackground(Theme.ScrollBar, Dc, SBP_ARROWBTN, ABS_DOWNDISABLED, &Down, nullptr);
        return;
    }
    gdi::Fill(Dc, Bar, GetSysColor(COLOR_SCROLLBAR));
    DrawFrameControl(Dc, &Up, DFC_SCROLL, DFCS_SCROLLUP);
    DrawFrameControl(Dc, &Down, DFC_SCROLL, DFCS_SCROLLDOWN);
}

// A text box's sunken frame, as its theme or the classic look draws it.
void TextBoxEdge(HDC Dc, RECT& Where)
{
    if (!Theme.Edit) {
        gdi::SunkenEdge(Dc, Where);
        return;
    }
    DrawThemeBackground(Theme.Edit, Dc, EP_EDITTEXT, ETS_NORMAL, &Where, nullptr);
    InflateRect(&Where, -2, -2);
}

void Paint(HDC Dc)
{
    const COLORREF Face = gdi::Ref(display::clBtnFace, Desktop);
    const COLORREF Ink = GetSysColor(COLOR_BTNTEXT);
    RECT Client{0, 0, layout::ClientSize.Width, layout::ClientSize.Height};
    gdi::Fill(Dc, Client, Face);
    SetBkMode(Dc, TRANSPARENT);
    // The tabs and the page's frame; the first tab chosen, with the focus.
    RECT Frame{0, layout::PageArea.Top - 2, Client.right, Client.bottom};
    if (Theme.Tab)
        DrawThemeBackground(Theme.Tab, Dc, TABP_PANE, 0, &Frame, nullptr);
    else
        DrawEdge(Dc, &Frame, EDGE_RAISED, BF_RECT);
    int Left = 2;
    bool First = true;
    for (const layout::PageRow& Row : layout::Pages()) {
        const std::wstring Words = Caption(Row.Caption);
        RECT Tab{Left, 2, Left + 8 + static_cast<int>(Words.size()) * 6, layout::PageArea.Top - 2};
        if (Theme.Tab)
            DrawThemeBackground(Theme.Tab, Dc, TABP_TABITEM, First ? TIS_SELECTED : TIS_NORMAL, &Tab,
                                nullptr);
        else
            DrawEdge(Dc, &Tab, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
        Text(Dc, Words, Tab, layout::Look::Form, Ink, DT_CENTER | DT_VCENTER);
        if (First) {
            RECT Ring = Tab;
            InflateRect(&Ring, -2, -2);
            DrawFocusRect(Dc, &Ring);
        }
        First = false;
        Left = Tab.right;
    }
    for (const layout::PanelRow& Row : layout::Panels()) {
        RECT Where = On(Row.Parent, Row.Where);
        if (Row.Outer == layout::Bevel::Raised)
            gdi::RaisedBevel(Dc, Where);
        gdi::Fill(Dc, Where, Face);
    }
    for (const layout::LabelRow& Row : layout::Labels()) {
        Text(Dc, Row.Translated ? Caption(Row.Caption) : texts::Wide(Row.Caption), On(Row.Parent, Row.Where),
             Row.Style, gdi::Ref(view::looks::LabelPaint(Row.Style, Desktop).Text),
             DT_TOP | (Row.Alignment == layout::Align::TopCentre ? DT_CENTER : DT_LEFT | DT_NOCLIP));
    }
    // The listing: the program, the task's lines in their colour.
    const layout::ListingLayout& Listing = layout::Listing();
    // Its 22 rows fit: the scroll box shows no scroll bar.
    RECT Box = On(nullptr, Listing.Where);
    gdi::SunkenEdge(Dc, Box);
    gdi::RaisedBevel(Dc, Box);
    gdi::Fill(Dc, Box, gdi::Ref(view::looks::ListingBackground, Desktop));
    const lesson::Texts Words = view::LessonTexts(&texts::Translated);
    SelectObject(Dc, FontOf(layout::Look::Listing));
    TEXTMETRICW Metrics{};
    GetTextMetricsW(Dc, &Metrics);
    const COLORREF Chosen = gdi::Ref(view::looks::LineFont(view::LineMeaning::Chosen), Desktop);
    for (int Line = 1; Line <= lesson::LineCount; ++Line) {
        // Rows the font's pixel height apart, its leading above each, as the
        // lesson stacks them.
        const int Top =
            Box.top + (Line - 1) * (Metrics.tmHeight - Metrics.tmInternalLeading) - Metrics.tmInternalLeading;
        if (Top >= Box.bottom)
            break;
        RECT Gutter{Box.left, Top, Box.left + Listing.GutterWidth, Top + Metrics.tmHeight};
        Text(Dc, std::to_wstring(Line), Gutter, layout::Look::Listing,
             gdi::Ref(view::looks::GutterNumber, Desktop), DT_RIGHT | DT_TOP);
        RECT Code{Gutter.right + Listing.SpacerWidth, Top, Box.right, Top + Metrics.tmHeight};
        Text(Dc, texts::Wide(Words.Program[static_cast<std::size_t>(Line - 1)]), Code, layout::Look::Listing,
             lesson::InitialLines.test(static_cast<std::size_t>(Line)) ? Chosen : RGB(0, 0, 0),
             DT_LEFT | DT_TOP);
    }
    // The boxes and cells, unknown.
    const view::looks::Paint Unknown = view::looks::ValuePaint(display::clInfoBk, Desktop);
    for (const layout::ValueRow& Row : layout::ValuePanels()) {
        RECT Where = On(nullptr, layout::OnPage(Row));
        const RECT Whole = Where;
        gdi::SunkenEdge(Dc, Where);
        gdi::RaisedBevel(Dc, Where);
        gdi::Fill(Dc, Where, gdi::Ref(Unknown.Back));
        Text(Dc, L"?!", Whole, layout::Look::Value, gdi::Ref(Unknown.Text),
             DT_CENTER | DT_VCENTER | DT_NOCLIP);
    }
    // The screen, empty.
    const layout::ScreenLayout& Screen = layout::Screen();
    RECT Paper = On(Screen.Parent, Screen.Where);
    TextBoxEdge(Dc, Paper);
    ScrollBar(Dc, Paper);
    Paper.right -= GetSystemMetrics(SM_CXVSCROLL);
    gdi::Fill(Dc, Paper, gdi::Ref(view::looks::ScreenPaint(Desktop).Back));
    // The buttons: Start and Auto enabled, the rest greyed.
    for (const layout::ButtonRow& Row : layout::Buttons()) {
        RECT Where = On(layout::ButtonParent, {Row.Left, layout::ButtonTop, Row.Width, layout::ButtonHeight});
        const bool Enabled = Row.Which == lesson::Button::Start || Row.Which == lesson::Button::Auto;
        if (Theme.Button)
            DrawThemeBackground(Theme.Button, Dc, BP_PUSHBUTTON, Enabled ? PBS_NORMAL : PBS_DISABLED, &Where,
                                nullptr);
        else
            DrawFrameControl(Dc, &Where, DFC_BUTTON, DFCS_BUTTONPUSH);
        auto* Image = static_cast<HBITMAP>(
            LoadImageW(GetModuleHandleW(nullptr), texts::Wide(Row.Glyph).c_str(), IMAGE_BITMAP, 0, 0, 0));
        HIMAGELIST Glyph =
            ImageList_Create(layout::GlyphSize, layout::GlyphSize, ILC_COLOR24 | ILC_MASK, 1, 0);
        ImageList_AddMasked(Glyph, Image, RGB(255, 0, 255));
        ImageList_DrawEx(Glyph, 0, Dc, Where.left + 8, Where.top + 8, 0, 0, CLR_NONE, CLR_NONE,
                         Enabled ? ILD_NORMAL : ILD_BLEND50);
        ImageList_Destroy(Glyph);
        DeleteObject(Image);
        RECT Label{Where.left + 8 + layout::GlyphSize, Where.top, Where.right, Where.bottom};
        Text(Dc, Caption(Row.Caption), Label, layout::Look::Form, Enabled ? Ink : GetSysColor(COLOR_GRAYTEXT),
             DT_CENTER | DT_VCENTER);
    }
}

LRESULT CALLBACK Proc(HWND Window, UINT Message, WPARAM W, LPARAM L)
{
    switch (Message) {
    case WM_PAINT: {
        PAINTSTRUCT Painting;
        Paint(BeginPaint(Window, &Painting));
        EndPaint(Window, &Painting);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcW(Window, Message, W, L);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    texts::SetLanguage(options::LanguageFor(texts::PreferredLanguages()));
    INITCOMMONCONTROLSEX Common{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&Common);
    Desktop = gdi::DesktopColours();
    const HINSTANCE Instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof Class;
    Class.hInstance = Instance;
    Class.hCursor = LoadCursor(nullptr, IDC_ARROW);
    Class.lpfnWndProc = Proc;
    Class.hIcon = LoadIconW(Instance, L"MAINICON");
    Class.lpszClassName = L"Floor";
    RegisterClassExW(&Class);
    constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    constexpr DWORD ExStyle = WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW;
    RECT Outer{0, 0, layout::ClientSize.Width, layout::ClientSize.Height};
    AdjustWindowRectEx(&Outer, Style, FALSE, ExStyle);
    const std::wstring Title = Caption(layout::Title);
    HWND Window = CreateWindowExW(ExStyle, Class.lpszClassName, Title.c_str(), Style, CW_USEDEFAULT,
                                  CW_USEDEFAULT, Outer.right - Outer.left, Outer.bottom - Outer.top, nullptr,
                                  nullptr, Instance, nullptr);
    if (IsThemeActive())
        Theme = {OpenThemeData(Window, L"TAB"), OpenThemeData(Window, L"BUTTON"),
                 OpenThemeData(Window, L"SCROLLBAR"), OpenThemeData(Window, L"EDIT")};
    ShowWindow(Window, SW_SHOWNORMAL);
    UpdateWindow(Window);
    const int Reported = firstframe::Report();
    if (argc > 1)
        firstframe::SaveShot(Window, argv[1]);
    return Reported;
}
