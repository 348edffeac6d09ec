/*
 * Builds the help's lines once, translated, and uses one routine, LayOut, both to measure and to
 * draw them. ShowOver tries text sizes through Measure, sizes and places the window for the one
 * chosen, and shows it; painting then relies on the fonts, colours and column width this left
 * behind. Closing the window by its frame only calls back to the lesson and leaves the hiding to
 * Hide.
 */
#include "win32/helpwindow.h"

#include <algorithm>

#include "view/help.h"
#include "view/keys.h"
#include "win32/adapters/placement.h"
#include "win32/adapters/windowclass.h"
#include "win32/texts.h"
#include "win32/widgets/gdi.h"

namespace {

constexpr const wchar_t* ClassName = L"TLessonHelp";

}  // namespace

// The texts are translated here and kept, so a later change of language needs a new HelpWindow.
HelpWindow::HelpWindow(HINSTANCE Instance, HWND Owner, const view::Translate& Tr,
                       std::function<void()> OnClose)
    : Closed(std::move(OnClose))
{
    namespace help = view::help;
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

    // A system colour's index plus one stands for its brush in a window class, so there is no
    // brush to free.
    windowclass::Register<HelpWindow, &HelpWindow::Message>(Instance, ClassName,
                                                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // Owned by the lesson's window: always in front of it, and gone with it.
    Window =
        CreateWindowExW(WS_EX_DLGMODALFRAME, ClassName, texts::Wide(Tr(help::Context, help::Title)).c_str(),
                        WS_POPUP | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, Owner,
                        nullptr, Instance, this);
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
    // The search for a fitting size may ask for the same size again, and the fonts are then kept.
    // Pixels starts at 0, so the first real size makes them.
    if (NewPixels == Pixels)
        return;
    DeleteObject(Plain);
    DeleteObject(Bold);
    Pixels = NewPixels;
    Plain = gdi::MakeFont({view::layout::Tahoma, Pixels, false}, 1);
    Bold = gdi::MakeFont({view::layout::Tahoma, Pixels, true}, 1);
}

// The lines at the text size made, drawn into Dc where Draw is set: the
// client area they take. Measuring keeps the keys' column's width, by which
// drawing lines the meanings up.
SIZE HelpWindow::LayOut(HDC Dc, bool Draw)
{
    const view::help::Spacing Room = view::help::SpacingFor(Pixels);
    int Left = 0;
    int Right = 0;
    int Top = Room.Margin;
    SetBkMode(Dc, TRANSPARENT);
    for (const Line& Shown : Lines) {
        if (Shown.What == Line::Gap) {
            Top += Room.SectionGap;
            continue;
        }
        SIZE Text{};
        // Measured when drawing too: the height moves Top on and the width sizes a sample's
        // background.
        SelectObject(Dc, Bold);
        GetTextExtentPoint32W(Dc, Shown.Left.c_str(), static_cast<int>(Shown.Left.size()), &Text);
        const int Padding = Shown.What == Line::Legend ? Room.SamplePadding : 0;
        // Headings run across both columns, so they do not widen the keys' column.
        if (Shown.What != Line::Heading)
            Left = std::max<int>(Left, Text.cx + 2 * Padding);
        if (Draw) {
            // A sample in the colours the lesson shows it in.
            if (Shown.What == Line::Legend)
                gdi::Fill(Dc, {Room.Margin, Top, Room.Margin + Text.cx + 2 * Padding, Top + Text.cy},
                          gdi::Ref(Shown.Background, Desktop));
            SetTextColor(Dc, Shown.What == Line::Legend ? gdi::Ref(Shown.Font, Desktop)
                                                        : GetSysColor(COLOR_WINDOWTEXT));
            TextOutW(Dc, Room.Margin + Padding, Top, Shown.Left.c_str(), static_cast<int>(Shown.Left.size()));
            SetTextColor(Dc, GetSysColor(COLOR_WINDOWTEXT));
        }
        SelectObject(Dc, Plain);
        if (Draw) {
            // LeftColumn comes from the last measuring; without one the meanings would start over
            // the keys.
            TextOutW(Dc, Room.Margin + LeftColumn + Room.ColumnGap, Top, Shown.Right.c_str(),
                     static_cast<int>(Shown.Right.size()));
        } else {
            SIZE Meaning{};
            GetTextExtentPoint32W(Dc, Shown.Right.c_str(), static_cast<int>(Shown.Right.size()), &Meaning);
            // A heading counts here for what the keys' column does not cover: 200 wide against a
            // Left of 80 asks 120 of Right. Left only grows afterwards, so the width may come out
            // generous but not short.
            Right = std::max<int>({Right, Meaning.cx, Shown.What == Line::Heading ? Text.cx - Left : 0});
        }
        Top += Text.cy + Room.RowGap;
    }
    if (!Draw)
        LeftColumn = Left;
    return {Room.Margin * 2 + LeftColumn + Room.ColumnGap + Right, Top + Room.Margin};
}

// The client area the lines need at a text of NewPixels.
SIZE HelpWindow::Measure(int NewPixels)
{
    MakeFonts(NewPixels);
    HDC Dc = GetDC(Window);
    const SIZE Needed = LayOut(Dc, false);
    ReleaseDC(Window, Dc);
    return Needed;
}

void HelpWindow::ShowOver(HWND Over, double Scale, const view::looks::SystemColours& Colours)
{
    Desktop = Colours;
    const RECT Area = placement::InfoOf(MonitorFromWindow(Over, MONITOR_DEFAULTTONEAREST)).rcWork;
    const DWORD Style = static_cast<DWORD>(GetWindowLongPtrW(Window, GWL_STYLE));
    const DWORD ExStyle = static_cast<DWORD>(GetWindowLongPtrW(Window, GWL_EXSTYLE));
    // Starting from an empty rectangle, the result is the frame alone: {-3, -26, 3, 3} would take
    // 6 pixels across and 29 down.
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
    // The right edge is held first and the left last, so the left wins where both cannot be kept.
    // In an area from 0 to 800, a window 300 wide wanted at 600 goes to 500; one 900 wide goes to
    // 0.
    Left = std::max<int>(Area.left, std::min<int>(Left, Area.right - Width));
    Top = std::max<int>(Area.top, std::min<int>(Top, Area.bottom - Height));
    SetWindowPos(Window, HWND_TOP, Left, Top, Width, Height, SWP_SHOWWINDOW);
    // The colours may have changed while an already shown window keeps its size, which alone would
    // not repaint it.
    InvalidateRect(Window, nullptr, TRUE);
}

void HelpWindow::Hide()
{
    ShowWindow(Window, SW_HIDE);
}

// Runs already while CreateWindowExW is working, before Window is set, so it uses the handle it is
// given.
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
        LayOut(BeginPaint(Help, &Painting), true);
        EndPaint(Help, &Painting);
        return 0;
    }
    case WM_PRINTCLIENT:
        // Into a device context a caller gives: PrintWindow, a recording of the drawing.
        LayOut(reinterpret_cast<HDC>(W), true);
        return 0;
    default: return DefWindowProcW(Help, Message, W, L);
    }
}
