#include "win32/helpwindow.h"

#include <algorithm>

#include "view/help.h"
#include "view/keys.h"
#include "win32/adapters/windowclass.h"
#include "win32/texts.h"
#include "win32/widgets/gdi.h"

namespace {

constexpr const wchar_t* ClassName = L"TLessonHelp";

}  // namespace

HelpWindow::HelpWindow(HINSTANCE Instance, HWND Owner, const view::Translate& Tr,
                       std::function<void()> OnClose)
    : Closed(std::move(OnClose))
{
    namespace help = view::help;
    Title = texts::Wide(Tr(help::Context, help::Title));
    Lines.push_back({texts::Wide(Tr(help::Context, help::KeysHeading)), {}, Line::Heading});
    for (const view::KeyLine& Key : view::KeyLines(Tr, true))
        Lines.push_back({texts::Wide(Key.Keys), texts::Wide(Key.Meaning), Line::Key});
    Lines.push_back({{}, {}, Line::Gap});
    Lines.push_back({texts::Wide(Tr(help::Context, help::LegendHeading)), {}, Line::Heading});
    for (const help::LegendRow& Row : help::Legend()) {
        const help::Sample Shown = help::SampleOf(Row);
        Lines.push_back({texts::Wide(Shown.Text), texts::Wide(Tr(help::Context, Row.Meaning)), Line::Legend,
                         Shown.Background, Shown.Font});
    }

    windowclass::Register<HelpWindow, &HelpWindow::Message>(Instance, ClassName,
                                                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // Owned by the lesson's window: always in front of it, and gone with it.
    Window =
        CreateWindowExW(WS_EX_DLGMODALFRAME, ClassName, Title.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU,
                        CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, Owner, nullptr, Instance, this);
}

HelpWindow::~HelpWindow()
{
    if (Window)
        DestroyWindow(Window);
    DeleteObject(Plain);
    DeleteObject(Bold);
}

void HelpWindow::MakeFonts(int NewPixels)
{
    if (NewPixels == Pixels)
        return;
    DeleteObject(Plain);
    DeleteObject(Bold);
    Pixels = NewPixels;
    Plain = gdi::MakeFont({view::layout::Tahoma, Pixels, false}, 1);
    Bold = gdi::MakeFont({view::layout::Tahoma, Pixels, true}, 1);
}

// The client area the lines need at a text of Pixels; the left column's width
// is kept for painting.
SIZE HelpWindow::Measure(int NewPixels)
{
    MakeFonts(NewPixels);
    const view::help::Spacing Room = view::help::SpacingFor(Pixels);
    HDC Dc = GetDC(Window);
    int Left = 0;
    int Right = 0;
    int Height = 0;
    for (const Line& Shown : Lines) {
        SIZE Text{};
        SelectObject(Dc, Bold);
        GetTextExtentPoint32W(Dc, Shown.Left.c_str(), static_cast<int>(Shown.Left.size()), &Text);
        if (Shown.What == Line::Key || Shown.What == Line::Legend)
            Left = std::max<int>(Left, Text.cx + (Shown.What == Line::Legend ? 2 * Room.SamplePadding : 0));
        SIZE Meaning{};
        SelectObject(Dc, Plain);
        GetTextExtentPoint32W(Dc, Shown.Right.c_str(), static_cast<int>(Shown.Right.size()), &Meaning);
        Right = std::max<int>(Right, Meaning.cx);
        if (Shown.What == Line::Heading)
            Right = std::max<int>(Right, Text.cx - Left);
        Height += Shown.What == Line::Gap ? Room.SectionGap : Text.cy + Room.RowGap;
    }
    ReleaseDC(Window, Dc);
    LeftColumn = Left;
    return {Room.Margin * 2 + Left + Room.ColumnGap + Right, Room.Margin * 2 + Height};
}

void HelpWindow::ShowOver(HWND Over, double Scale, const view::looks::SystemColours& Colours)
{
    Desktop = Colours;
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof Monitor;
    GetMonitorInfoW(MonitorFromWindow(Over, MONITOR_DEFAULTTONEAREST), &Monitor);
    const RECT Area = Monitor.rcWork;
    const DWORD Style = static_cast<DWORD>(GetWindowLongPtrW(Window, GWL_STYLE));
    const DWORD ExStyle = static_cast<DWORD>(GetWindowLongPtrW(Window, GWL_EXSTYLE));
    RECT Frame{};
    AdjustWindowRectEx(&Frame, Style, FALSE, ExStyle);
    // The largest text, up to the readable size at the lesson's scale, with
    // which the whole help fits the work area.
    const SIZE Client =
        Measure(view::help::FittingPixels(Scale,
                                          {(Area.right - Area.left) - (Frame.right - Frame.left),
                                           (Area.bottom - Area.top) - (Frame.bottom - Frame.top)},
                                          [this](int Size) {
                                              const SIZE Needed = Measure(Size);
                                              return view::layout::Size{Needed.cx, Needed.cy};
                                          }));
    const int Width = Client.cx + (Frame.right - Frame.left);
    const int Height = Client.cy + (Frame.bottom - Frame.top);
    RECT Lesson{};
    GetWindowRect(Over, &Lesson);
    int Left = (Lesson.left + Lesson.right) / 2 - Width / 2;
    int Top = (Lesson.top + Lesson.bottom) / 2 - Height / 2;
    Left = std::max<int>(Area.left, std::min<int>(Left, Area.right - Width));
    Top = std::max<int>(Area.top, std::min<int>(Top, Area.bottom - Height));
    SetWindowPos(Window, HWND_TOP, Left, Top, Width, Height, SWP_SHOWWINDOW);
    InvalidateRect(Window, nullptr, TRUE);
}

void HelpWindow::Hide()
{
    ShowWindow(Window, SW_HIDE);
}

void HelpWindow::Paint(HDC Dc)
{
    const view::help::Spacing Room = view::help::SpacingFor(Pixels);
    int Top = Room.Margin;
    SetBkMode(Dc, TRANSPARENT);
    SetTextColor(Dc, GetSysColor(COLOR_WINDOWTEXT));
    for (const Line& Shown : Lines) {
        if (Shown.What == Line::Gap) {
            Top += Room.SectionGap;
            continue;
        }
        SIZE Text{};
        SelectObject(Dc, Bold);
        GetTextExtentPoint32W(Dc, Shown.Left.c_str(), static_cast<int>(Shown.Left.size()), &Text);
        if (Shown.What == Line::Legend) {
            // The sample in the colours the lesson shows it in.
            const RECT Sample{Room.Margin, Top, Room.Margin + Text.cx + 2 * Room.SamplePadding,
                              Top + Text.cy};
            gdi::Fill(Dc, Sample, gdi::Ref(Shown.Background, Desktop));
            SetBkMode(Dc, TRANSPARENT);
            SetTextColor(Dc, gdi::Ref(Shown.Font, Desktop));
            TextOutW(Dc, Room.Margin + Room.SamplePadding, Top, Shown.Left.c_str(),
                     static_cast<int>(Shown.Left.size()));
            SetTextColor(Dc, GetSysColor(COLOR_WINDOWTEXT));
        } else {
            TextOutW(Dc, Room.Margin, Top, Shown.Left.c_str(), static_cast<int>(Shown.Left.size()));
        }
        SelectObject(Dc, Plain);
        TextOutW(Dc, Room.Margin + LeftColumn + Room.ColumnGap, Top, Shown.Right.c_str(),
                 static_cast<int>(Shown.Right.size()));
        Top += Text.cy + Room.RowGap;
    }
}

LRESULT HelpWindow::Message(HWND Help, UINT Message, WPARAM W, LPARAM L)
{
    switch (Message) {
    case WM_CLOSE:
        // Hidden, not destroyed: the lesson says when the help is shown.
        if (Closed)
            Closed();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT Painting;
        HDC Dc = BeginPaint(Help, &Painting);
        Paint(Dc);
        EndPaint(Help, &Painting);
        return 0;
    }
    case WM_PRINTCLIENT:
        // Into a device context a caller gives: PrintWindow, a recording of the drawing.
        Paint(reinterpret_cast<HDC>(W));
        return 0;
    default: return DefWindowProcW(Help, Message, W, L);
    }
}
