// The Win32 window as a user sees it: its client area read back after each
// command, checked against the design's measurements (where each control
// lies at 96 dots per inch, and its colours) and against the core's picture.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "lesson/script.h"
#include "tests/support/picturetext.h"
#include "tests/win32/fixture.h"
#include "tests/win32/painted.h"
#include "view/layout.h"
#include "view/looks.h"
#include "win32/texts.h"

namespace win32test {
namespace {

constexpr COLORREF Yellow = RGB(255, 255, 0);
constexpr COLORREF ReadOrange = RGB(255, 194, 128);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Violet = RGB(128, 5, 250);
constexpr COLORREF Green = RGB(0, 128, 0);
constexpr COLORREF Maroon = RGB(128, 0, 0);
constexpr COLORREF GutterGrey = RGB(233, 233, 233);
constexpr COLORREF Cream = RGB(255, 251, 240);

// The value panels as the design places them on the memory area (at 441, 27).
struct PanelAt {
    view::Place Shows;
    int Left;
    int Top;
};
const PanelAt Panels[] = {
    {display::Box::I, 356, 78},        {view::CellPlace{1, 1}, 28, 78},   {view::CellPlace{1, 2}, 83, 78},
    {view::CellPlace{1, 3}, 140, 78},  {view::CellPlace{1, 4}, 197, 78},  {view::CellPlace{1, 5}, 254, 78},
    {display::Box::J, 449, 78},        {view::CellPlace{2, 1}, 28, 132},  {view::CellPlace{2, 2}, 83, 132},
    {view::CellPlace{2, 3}, 140, 132}, {view::CellPlace{2, 4}, 197, 132}, {view::CellPlace{2, 5}, 254, 132},
    {view::CellPlace{3, 1}, 28, 186},  {view::CellPlace{3, 2}, 83, 186},  {view::CellPlace{3, 3}, 140, 186},
    {view::CellPlace{3, 4}, 197, 186}, {view::CellPlace{3, 5}, 254, 186}, {display::Box::K, 356, 186},
};

RECT PanelRect(const PanelAt& Panel)
{
    return DesignOnPage(441 + Panel.Left, 27 + Panel.Top, 60, 57);
}

// Where a panel shows its mark: inside its sunken edge and raised bevel, in
// the corner its value never reaches and no neighbour covers.
POINT MarkPoint(const PanelAt& Panel)
{
    const RECT Where = PanelRect(Panel);
    return {Where.left + 5, Where.top + 5};
}

COLORREF MarkColour(display::TColor Fill)
{
    switch (Fill) {
    case display::clWrittenMark: return Yellow;
    case display::clReadMark: return ReadOrange;
    default: return GetSysColor(COLOR_INFOBK);  // the normal mark: the desktop's tooltip colour
    }
}

// The footer at 0, 602 on the page: the buttons one pixel down, 40 high.
RECT ButtonRect(int Left, int Width)
{
    return DesignOnPage(Left, 602 + 1, Width, 40);
}

// Pixels of the button's image: the disc's shading is darker than any face.
int DarkPixels(const Shot& Taken, const RECT& Button)
{
    int Dark = 0;
    for (int Y = Button.top; Y < Button.bottom; ++Y)
        for (int X = Button.left; X < Button.right; ++X) {
            const COLORREF Pixel = Taken.At(X, Y);
            if (GetRValue(Pixel) < 90 && GetGValue(Pixel) < 90 && GetBValue(Pixel) < 90)
                ++Dark;
        }
    return Dark;
}

std::string Text(HWND Control)
{
    std::wstring Buffer(static_cast<std::size_t>(GetWindowTextLengthW(Control)) + 1, L'\0');
    GetWindowTextW(Control, Buffer.data(), static_cast<int>(Buffer.size()));
    Buffer.resize(Buffer.size() - 1);
    return texts::Utf8(Buffer);
}

// The band of yellow in the listing: its top and bottom row, or none. A row
// is yellow where most of the code column is, the line's text aside.
std::pair<int, int> YellowBand(const Shot& Taken)
{
    int Top = -1;
    int Bottom = -1;
    const int Left = 4 + 2 + 1 + 30 + 15;
    for (int Y = 24 + 27 + 2; Y < 24 + 27 + 2 + 571; ++Y)
        if (Taken.Count({Left, Y, Left + 370, Y + 1}, Yellow) > 185) {
            Top = Top < 0 ? Y : Top;
            Bottom = Y;
        }
    return {Top, Bottom};
}

TEST_F(LessonWindow, opensAsDesignedWithItsTitleSizeAndFirstState)
{
    RECT Client{};
    GetClientRect(Form->Handle(), &Client);
    EXPECT_EQ(Client.right, 972);
    EXPECT_EQ(Client.bottom, 672);
    EXPECT_EQ(Text(Form->Handle()), "Обработка двумерных массивов. Кол-во чисел больше 5.");
    // No resize border, no minimise or maximise button.
    const LONG_PTR Style = GetWindowLongPtrW(Form->Handle(), GWL_STYLE);
    EXPECT_FALSE(Style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));

    // The listing's 22 rows fit its box whole, as in the lesson's window: it
    // has nothing to scroll, and its last row is in view.
    SCROLLINFO Info{sizeof Info, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    const HWND Box = Control("ScrollBox1");
    const bool Scrolls = (GetWindowLongPtrW(Box, GWL_STYLE) & WS_VSCROLL)
                         && GetScrollInfo(Box, SB_VERT, &Info) && Info.nMax >= static_cast<int>(Info.nPage);
    EXPECT_FALSE(Scrolls);

    const Shot Taken = Capture(Form->Handle());
    EXPECT_GT(Taken.Count(ListingRow(22), RGB(0, 0, 0), 16), 20) << "the last row, \"end.\", in view";
    for (const PanelAt& Panel : Panels) {
        const POINT At = MarkPoint(Panel);
        EXPECT_EQ(Taken.At(At.x, At.y), GetSysColor(COLOR_INFOBK)) << view::PlaceName(Panel.Shows);
        // "?!" in maroon, large and bold.
        EXPECT_GT(Taken.Count(PanelRect(Panel), Maroon, 8), 60) << view::PlaceName(Panel.Shows);
    }
    // No line highlighted; the task's lines blue, the others black; every
    // gutter number light grey.
    EXPECT_EQ(YellowBand(Taken).first, -1);
    for (int LineNo = 1; LineNo <= 19; ++LineNo) {
        const bool Chosen = LineNo == 4 || (LineNo >= 7 && LineNo <= 9) || (LineNo >= 16 && LineNo <= 19);
        const RECT Row = ListingRow(LineNo);
        // A row's ink reaches a pixel or two into its neighbours' rows.
        const RECT Within{Row.left, Row.top + 2, Row.right, Row.bottom - 2};
        if (Chosen)
            EXPECT_GT(Taken.Count(Row, Blue, 16), 20) << "line " << LineNo;
        else
            EXPECT_EQ(Taken.Count(Within, Blue, 16), 0) << "line " << LineNo;
        EXPECT_GT(Taken.Count({4 + 3, Row.top, 4 + 3 + 30, Row.bottom}, GutterGrey, 4), 5)
            << "line " << LineNo;
    }
    // The screen: empty cream below its heading.
    const RECT Screen = DesignOnPage(441 + 1 + 4, 27 + 321 + 25 + 4, 521 - 30, 228 - 8);
    EXPECT_EQ(Taken.Count(Screen, Cream), (Screen.right - Screen.left) * (Screen.bottom - Screen.top));
    // Start and Auto enabled, their images in full; Next, Stop and Pause disabled, their images greyed.
    struct {
        const char* Name;
        int Left, Width;
        bool Enabled;
    } const Footer[] = {{"bbStart", 0, 81, true},
                        {"bbNext", 81, 75, false},
                        {"bbStop", 156, 75, false},
                        {"bbAuto", 249, 81, true},
                        {"bbPauseAuto", 330, 81, false}};
    for (const auto& Button : Footer) {
        EXPECT_EQ(IsWindowEnabled(Control(Button.Name)) != FALSE, Button.Enabled) << Button.Name;
        if (Button.Enabled)
            EXPECT_GT(DarkPixels(Taken, ButtonRect(Button.Left, Button.Width)), 100) << Button.Name;
        else
            EXPECT_EQ(DarkPixels(Taken, ButtonRect(Button.Left, Button.Width)), 0) << Button.Name;
    }
    if (testing::Test::HasFailure())
        Taken.Save("win32_first_frame.bmp");
}

// The focus ring, 2 pixels wide and 2 inside a button's edge, in the
// lesson's blue on a light desktop's button: shown from a key until the
// mouse is pressed, so that a class following the keyboard sees where Space
// goes and a mouse user sees a plain button.
TEST_F(LessonWindow, theFocusRingShowsFromAKeyUntilTheMouseIsPressed)
{
    constexpr COLORREF Ring = RGB(11, 87, 208);
    const RECT Start = ButtonRect(0, 81);
    // The ring's left band, and the button's edge outside it.
    const RECT Band{Start.left + 2, Start.top + 4, Start.left + 4, Start.bottom - 4};
    const RECT Edge{Start.left, Start.top, Start.left + 2, Start.bottom};
    const auto RingPixels = [&](const RECT& Where) { return Capture(Form->Handle()).Count(Where, Ring, 8); };
    const int BandPixels = (Band.right - Band.left) * (Band.bottom - Band.top);

    SetFocus(Control("bbStart"));
    Pump();
    EXPECT_EQ(RingPixels(Start), 0) << "no key yet: no ring";
    Press({VK_SHIFT});
    EXPECT_EQ(RingPixels(Band), BandPixels) << "a key: the ring";
    EXPECT_EQ(RingPixels(Edge), 0) << "the ring lies inside the button's edge";
    // A press of the mouse beside the button, on the page, leaves the focus where it is.
    PostMessageW(Control("Демонстрация"), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(700, 5));
    PostMessageW(Control("Демонстрация"), WM_LBUTTONUP, 0, MAKELPARAM(700, 5));
    Pump();
    ASSERT_EQ(GetFocus(), Control("bbStart"));
    EXPECT_EQ(RingPixels(Start), 0) << "the mouse: the ring gone";
    // Tab takes the focus, and the ring, to the next button.
    Press({VK_TAB});
    ASSERT_EQ(GetFocus(), Control("bbAuto"));
    EXPECT_EQ(RingPixels(Start), 0);
    EXPECT_GT(RingPixels(ButtonRect(249, 81)), 4 * 70);
}

// A button's image: disabled, its own faded halfway to the button's face,
// as the core's rule fades it (view::looks::DisabledGlyph); focused, its own
// on the face, no square of the colour its bitmap keys out round it. Next's
// disc, disabled at start, then enabled and focused by Start, then enabled.
TEST_F(LessonWindow, aButtonsImageIsFadedWhenDisabledAndWholeWhenFocused)
{
    const RECT Next = ButtonRect(81, 75);
    const Shot Disabled = Capture(Form->Handle());
    Click("bbStart");
    ASSERT_EQ(GetFocus(), Control("bbNext"));
    const Shot Focused = Capture(Form->Handle());
    SetFocus(Control("PageControl1"));
    Pump();
    const Shot Enabled = Capture(Form->Handle());
    const auto Dark = [&Enabled](int X, int Y) {
        const COLORREF Pixel = Enabled.At(X, Y);
        return GetRValue(Pixel) < 90 && GetGValue(Pixel) < 90 && GetBValue(Pixel) < 90;
    };
    const auto Apart = [](COLORREF A, COLORREF B) {
        return std::abs(GetRValue(A) - GetRValue(B)) + std::abs(GetGValue(A) - GetGValue(B))
               + std::abs(GetBValue(A) - GetBValue(B));
    };
    // The disc: the first columns from the left with its dark shading in
    // them; the caption, also dark, lies apart to its right.
    int Left = -1;
    int Right = Next.right;
    for (int X = Next.left; X < Next.right && Right == Next.right; ++X) {
        bool Any = false;
        for (int Y = Next.top; Y < Next.bottom; ++Y)
            Any |= Dark(X, Y);
        if (Any && Left < 0)
            Left = X;
        else if (!Any && Left >= 0)
            Right = X;
    }
    ASSERT_GE(Left, 0) << "no image on Next";
    const COLORREF FaceRef = GetSysColor(COLOR_BTNFACE);
    const view::looks::Rgb Face{GetRValue(FaceRef), GetGValue(FaceRef), GetBValue(FaceRef)};
    int Compared = 0;
    // The rows between the focused button's dotted rectangle.
    for (int X = Left; X < Right; ++X)
        for (int Y = Next.top + 6; Y < Next.bottom - 6; ++Y) {
            const COLORREF Own = Enabled.At(X, Y);
            ASSERT_LE(Apart(Focused.At(X, Y), Own), 48) << "focused, at " << X << ", " << Y;
            if (!Dark(X, Y))
                continue;
            const view::looks::Rgb Faded =
                view::looks::DisabledGlyph({GetRValue(Own), GetGValue(Own), GetBValue(Own)}, Face);
            ASSERT_LE(Apart(Disabled.At(X, Y), RGB(Faded.Red, Faded.Green, Faded.Blue)), 3)
                << "disabled, at " << X << ", " << Y;
            ++Compared;
        }
    EXPECT_GT(Compared, 100);
}

// Start, then Next to the end: after every step the window shows what the
// core's picture holds, its marks and its highlighted line in their colours.
TEST_F(LessonWindow, showsEveryStepOfAWholeRunAsTheCorePicturesIt)
{
    Click("bbStart");
    int Steps = 1;
    bool SawGreen = false;
    bool SawMaroon = false;
    bool SawViolet = false;
    while (Form->Core().Run() != lesson::RunState::Idle) {
        SCOPED_TRACE("after step " + std::to_string(Steps));
        ASSERT_EQ(PaintedFacts(*Form), PictureFacts(Form->Core()));
        const Shot Taken = Capture(Form->Handle());
        for (const PanelAt& Panel : Panels) {
            const POINT At = MarkPoint(Panel);
            ASSERT_EQ(Taken.At(At.x, At.y), MarkColour(Form->Core().Shown().Value(Panel.Shows).Fill))
                << view::PlaceName(Panel.Shows);
        }
        // One line highlighted, a row high, in view.
        const auto [Top, Bottom] = YellowBand(Taken);
        if (Bottom - Top + 1 != DesignRowHeight)
            Taken.Save("win32_whole_run.bmp");
        ASSERT_GE(Top, 0);
        ASSERT_EQ(Bottom - Top + 1, DesignRowHeight);
        // Nothing the step changed is left as it was: a row's ink reaches
        // into its neighbours, and goes from there too.
        ASSERT_EQ(StalePixels(Form->Handle(), Control("Демонстрация"), "win32_whole_run"), 0);
        const RECT Listing = DesignOnPage(3, 30, 420, 569);
        SawGreen |= Taken.Count(Listing, Green, 16) > 20;
        SawMaroon |= Taken.Count(Listing, Maroon, 16) > 20;
        SawViolet |= Taken.Count(Listing, Violet, 16) > 20;
        Click("bbNext");
        ++Steps;
    }
    EXPECT_EQ(Steps, lesson::RunLength);
    EXPECT_TRUE(SawGreen && SawMaroon && SawViolet);
    EXPECT_EQ(Text(Control("mOut")),
              "  2  3  4  5  6\r\n  3  4  5  6  7\r\n  4  5  6  7  8\r\nОтвет = 6\r\nПрограмма закончена...");
    // Stopped: no line highlighted, every panel back to "?!" on the normal mark.
    const Shot Taken = Capture(Form->Handle());
    EXPECT_EQ(YellowBand(Taken).first, -1);
    for (const PanelAt& Panel : Panels) {
        const POINT At = MarkPoint(Panel);
        EXPECT_EQ(Taken.At(At.x, At.y), GetSysColor(COLOR_INFOBK));
    }
}

// The copy page shows the program as the listing does, and its text is
// selected and copied, never changed.
TEST_F(LessonWindow, copyPageSelectsAndCopiesTheProgram)
{
    Press({VK_NEXT, false, true});
    ASSERT_EQ(Form->Core().Page(), view::layout::CopyPage);
    HWND Memo1 = Control("Memo1");
    EXPECT_TRUE(IsWindowVisible(Memo1));
    EXPECT_FALSE(IsWindowVisible(Control("Демонстрация")));
    std::string Program;
    for (std::string_view Line : lesson::LessonText)
        Program += (Program.empty() ? "" : "\r\n") + std::string(Line);
    EXPECT_EQ(Text(Memo1), Program);

    // White as a text box is, with the program's first line in black on it.
    const Shot Taken = Capture(Form->Handle());
    const RECT Top = DesignOnPage(4, 4, 400, 28);
    EXPECT_GT(Taken.Count(Top, RGB(255, 255, 255)), 4000);
    EXPECT_GT(Taken.Count(Top, RGB(0, 0, 0), 16), 50);

    SetFocus(Memo1);
    SendMessageW(Memo1, EM_SETSEL, 0, -1);
    SendMessageW(Memo1, WM_COPY, 0, 0);
    ASSERT_TRUE(OpenClipboard(Form->Handle()));
    HANDLE Copied = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(Copied, nullptr);
    EXPECT_EQ(texts::Utf8(static_cast<const wchar_t*>(GlobalLock(Copied))), Program);
    GlobalUnlock(Copied);
    CloseClipboard();
    // Escape, which the lesson leaves to the text box here, closes nothing.
    Press({VK_ESCAPE});
    EXPECT_TRUE(IsWindowVisible(Memo1));
    SendMessageW(Memo1, WM_CHAR, 'x', 0);
    SendMessageW(Memo1, WM_CUT, 0, 0);
    SendMessageW(Memo1, WM_CLEAR, 0, 0);
    EXPECT_EQ(Text(Memo1), Program);
}

// A key of the core's table, pressed on whatever has the focus, does what
// the table says, and the window shows it.
TEST_F(LessonWindow, keysDoWhatTheKeyTableSays)
{
    Press({VK_NEXT});  // with no run going: a run by hand at its first step
    EXPECT_EQ(Form->Core().Run(), lesson::RunState::ByHand);
    EXPECT_EQ(Form->Core().Steps(), 1);
    Press({VK_NEXT});
    Press({VK_NEXT});
    Press({VK_PRIOR});  // a step back
    EXPECT_EQ(Form->Core().Steps(), 2);
    Press({VK_NEXT, false, false, true});  // a held key's repeat does nothing
    EXPECT_EQ(Form->Core().Steps(), 2);
    Press({VK_END});
    EXPECT_EQ(Form->Core().Steps(), lesson::RunLength - 1);
    Press({VK_HOME});
    EXPECT_EQ(Form->Core().Steps(), 1);
    EXPECT_EQ(PaintedFacts(*Form), PictureFacts(Form->Core()));

    // Space presses the focused button.
    SetFocus(Control("bbNext"));
    Pump();
    Press({VK_SPACE});
    EXPECT_EQ(Form->Core().Steps(), 2);

    // F1: the help, in front of the lesson, with the focus; Escape closes it.
    Press({VK_F1});
    HWND Help = Control("Help");
    ASSERT_NE(Help, nullptr);
    EXPECT_TRUE(IsWindowVisible(Help));
    EXPECT_EQ(GetFocus(), Help);
    Press({VK_ESCAPE});
    EXPECT_FALSE(IsWindowVisible(Help));
    EXPECT_EQ(GetFocus(), Control("bbNext"));

    // F11: the whole monitor, the lesson scaled to it; Escape: back as designed.
    Press({VK_F11});
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof Monitor;
    GetMonitorInfoW(MonitorFromWindow(Form->Handle(), MONITOR_DEFAULTTONEAREST), &Monitor);
    RECT Window{};
    GetWindowRect(Form->Handle(), &Window);
    EXPECT_TRUE(EqualRect(&Window, &Monitor.rcMonitor));
    EXPECT_GT(Form->Scale(), 1.0);
    Press({VK_ESCAPE});
    EXPECT_TRUE(IsWindowVisible(Form->Handle()));
    RECT Client{};
    GetClientRect(Form->Handle(), &Client);
    EXPECT_EQ(Client.right, 972);
    EXPECT_EQ(Client.bottom, 672);
    EXPECT_EQ(PaintedFacts(*Form), PictureFacts(Form->Core()));
}

// Tab and Shift+Tab take the focus round the shown page's controls in the
// lesson's keyboard order, the disabled buttons left out: out of the screen
// and the program's text too, which as multi-line text boxes keep Tab from
// the dialog keys and hand it to their page.
TEST_F(LessonWindow, tabTakesTheFocusRoundThePageInTheKeyboardOrder)
{
    ASSERT_EQ(GetFocus(), Control("PageControl1"));
    for (const char* Name : {"mOut", "bbStart", "bbAuto", "PageControl1", "mOut"}) {
        Press({VK_TAB});
        EXPECT_EQ(GetFocus(), Control(Name)) << "Tab to " << Name;
    }
    for (const char* Name : {"PageControl1", "bbAuto", "bbStart", "mOut", "PageControl1"}) {
        Press({VK_TAB, true});
        EXPECT_EQ(GetFocus(), Control(Name)) << "Shift+Tab to " << Name;
    }
    Press({VK_NEXT, false, true});
    ASSERT_EQ(Form->Core().Page(), view::layout::CopyPage);
    for (const char* Name : {"Memo1", "PageControl1", "Memo1"}) {
        Press({VK_TAB});
        EXPECT_EQ(GetFocus(), Control(Name)) << "Tab to " << Name;
    }
    Press({VK_TAB, true});
    EXPECT_EQ(GetFocus(), Control("PageControl1"));
    EXPECT_EQ(Form->Core().Focus(), view::Focusable::Tabs);
}

// Auto steps when its one-shot timer runs out, at the core's pace; a timer
// that runs out early takes no step and is armed again for the rest.
TEST_F(LessonWindow, autoStepsOnItsTimerAtTheCoresPace)
{
    Click("bbAuto");
    EXPECT_EQ(Form->Core().Run(), lesson::RunState::Automatic);
    ASSERT_TRUE(Form->TimerArmed());
    const int Before = Form->Core().Steps();
    TimerRunsOut();
    EXPECT_EQ(Form->Core().Steps(), Before + 1);
    EXPECT_TRUE(Form->TimerArmed());

    const double Due = *Form->Core().TickDue();
    Ms = Due - 300;
    PostMessageW(Form->Handle(), WM_TIMER, 1, 0);
    Pump();
    EXPECT_EQ(Form->Core().Steps(), Before + 1);
    EXPECT_TRUE(Form->TimerArmed());
    EXPECT_EQ(*Form->Core().TickDue(), Due);  // no drift: still due when it was

    Press({VK_ADD});  // faster
    EXPECT_LT(Form->Core().Interval(), view::DefaultInterval);
    Click("bbPauseAuto");
    EXPECT_FALSE(Form->TimerArmed());
    EXPECT_EQ(PaintedFacts(*Form), PictureFacts(Form->Core()));
}

// Closing the window during Auto ends the run at once: a tick that was
// already on its way when the user closed (the timer ran out while the
// close was handled) takes no step, nor does any time that passes after.
TEST_F(LessonWindow, closingDuringAutoTakesNoFurtherStep)
{
    Click("bbAuto");
    const int Before = Form->Core().Steps();
    TimerRunsOut();
    const int Steps = Form->Core().Steps();
    ASSERT_EQ(Steps, Before + 1) << "Auto steps on its timer";
    const HWND Window = Form->Handle();
    Ms = *Form->Core().TickDue();
    PostMessageW(Window, WM_TIMER, 1, 0);
    SendMessageW(Window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(Window));
    EXPECT_EQ(Form->Handle(), nullptr);
    Pump();
    Ms += 10 * view::SlowestInterval;
    Pump();
    EXPECT_EQ(Form->Core().Steps(), Steps) << "the lesson stepped on behind a closed window";
    EXPECT_FALSE(Form->TimerArmed());
}

}  // namespace
}  // namespace win32test
