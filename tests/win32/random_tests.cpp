// An impatient class: a long seeded sequence of clicks on any button, enabled
// or not, and on the other page's tab; keys on whatever has the focus, with
// and without Shift and Ctrl, held or pressed once; the help closed by its
// frame; the timer running out; the predict mode turned on and off with F2,
// a listing row pressed, rows' numbers typed, values typed in the mode's
// field right, wrong or as no number. Beside the window runs the core alone, told
// only what the user did: a click on an enabled button gives it the focus (as
// Windows' buttons take it), a click on a tab gives the focus to the tab row
// (as Windows' tab control takes it), and a key goes through the core's own
// key table, or, where the table leaves it to the platform, moves the focus
// as Windows' dialog keys do. After every event the window must show what
// the core alone pictures, read from what it paints and from its controls,
// with the page, the help, full screen, the predict mode's strip, frame and
// window size and the keyboard focus where the core alone has them; every 25 events the listing's rows and
// the panels' marks are read back from the window's pixels too, and the pixels must be those of the window
// painted afresh.
//
// The seed is printed first; without LESSON_RANDOM_SEED the walk takes a
// fixed one, so that a run is the same on every machine. LESSON_RANDOM_SEED=<n>
// replays a failure, LESSON_RANDOM_EVENTS=<n> makes a longer run by hand.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/timedsession.h"
#include "tests/win32/fixture.h"
#include "tests/win32/painted.h"
#include "view/keys.h"
#include "view/layout.h"
#include "view/predict.h"
#include "view/statetext.h"

namespace win32test {
namespace {

constexpr std::uint64_t DefaultSeed = 20261218;

std::uint64_t EnvNumber(const char* Name, std::uint64_t Default)
{
    const char* Value = std::getenv(Name);
    if (!Value || !*Value)
        return Default;
    char* End = nullptr;
    const unsigned long long Number = std::strtoull(Value, &End, 10);
    return End && *End == '\0' ? Number : Default;
}

// The keys, as the keyboard sends them and as the lesson's key table names them.
struct KeyEvent {
    KeyStroke Stroke;
    view::KeyPress Press;
};
const KeyEvent Keys[] = {
    {{VK_SPACE}, {view::Key::Space}},
    {{VK_SPACE, false, true}, {view::Key::Space, false, true}},
    {{VK_RETURN}, {view::Key::Return}},
    {{VK_RETURN, true}, {view::Key::Return, true}},
    {{VK_RETURN, false, false, false, true}, {view::Key::Enter}},
    {{VK_TAB}, {view::Key::Tab}},
    {{VK_TAB, true}, {view::Key::Tab, true}},
    {{VK_TAB, false, true}, {view::Key::Tab, false, true}},
    {{VK_TAB, true, true}, {view::Key::Tab, true, true}},
    {{VK_TAB, false, false, true}, {view::Key::Tab, false, false, false, false, true}},
    {{VK_NEXT}, {view::Key::PageDown}},
    {{VK_PRIOR}, {view::Key::PageUp}},
    {{VK_HOME}, {view::Key::Home}},
    {{VK_END}, {view::Key::End}},
    {{VK_ADD}, {view::Key::Plus}},
    {{VK_OEM_PLUS, true}, {view::Key::Plus, true}},
    {{VK_SUBTRACT}, {view::Key::Minus}},
    {{VK_OEM_MINUS}, {view::Key::Minus}},
    {{VK_OEM_PLUS}, {view::Key::Equals}},
    {{VK_F1}, {view::Key::F1}},
    {{VK_F11}, {view::Key::F11}},
    {{VK_ESCAPE}, {view::Key::Escape}},
    {{VK_NEXT, true}, {view::Key::PageDown, true}},
    {{VK_NEXT, false, true}, {view::Key::PageDown, false, true}},
    {{VK_PRIOR, false, true}, {view::Key::PageUp, false, true}},
    {{VK_NEXT, false, false, true}, {view::Key::PageDown, false, false, false, false, true}},
    {{VK_SPACE, false, false, true}, {view::Key::Space, false, false, false, false, true}},
    {{VK_LEFT}, {view::Key::Left}},
    {{VK_RIGHT}, {view::Key::Right}},
    {{VK_UP}, {view::Key::Up}},
    {{VK_DOWN}, {view::Key::Down}},
    {{VK_F2}, {view::Key::F2}},
    {{'1'}, {view::Key::Digit1}},
    {{'2'}, {view::Key::Digit2}},
    {{'9'}, {view::Key::Digit9}},
    {{VK_NUMPAD0}, {view::Key::Digit0}},
    {{VK_NUMPAD5}, {view::Key::Digit5}},
};

enum Event { ClickButton, ClickTab, Tick, Key, CloseHelpByFrame, PressRow, TypeValue, EventCount };

// The colours the listing's rows are measured in, by the core's colours.
COLORREF Measured(display::TColor Colour)
{
    switch (Colour) {
    case display::clBlue: return RGB(0, 0, 255);
    case display::clViolet: return RGB(128, 5, 250);
    case display::clGreen: return RGB(0, 128, 0);
    case display::clMaroon: return RGB(128, 0, 0);
    case display::clYellow: return RGB(255, 255, 0);
    case display::clWhite: return RGB(255, 255, 255);
    default: return RGB(0, 0, 0);
    }
}

bool Near(COLORREF A, COLORREF B, int Tolerance)
{
    return std::abs(GetRValue(A) - GetRValue(B)) <= Tolerance
           && std::abs(GetGValue(A) - GetGValue(B)) <= Tolerance
           && std::abs(GetBValue(A) - GetBValue(B)) <= Tolerance;
}

class RandomEvents : public LessonWindow {
protected:
    support::TimedSession Model;  // the core alone, told only what the user did
    std::mt19937_64 Random;

    // A click where the user sees it: on a disabled button it reaches the
    // page beneath, as the mouse does.
    void ClickAt(HWND Target, POINT At)
    {
        const LPARAM Where = MAKELPARAM(At.x, At.y);
        PostMessageW(Target, WM_LBUTTONDOWN, MK_LBUTTON, Where);
        PostMessageW(Target, WM_LBUTTONUP, 0, Where);
        Pump();
    }

    // Where Windows' dialog keys take the focus from From: the next of the
    // shown page's controls that takes it (the tab row, then the screen and
    // the enabled buttons, or the program's text), round; with Shift, the
    // one before. The help has nothing to move the focus to.
    view::Focusable Tabbed(view::Focusable From, bool Back) const
    {
        std::vector<view::Focusable> Order{view::Focusable::Tabs};
        if (Model.Page() == view::layout::DemoPage) {
            Order.push_back(view::Focusable::Screen);
            for (lesson::Button Which : lesson::AllButtons)
                if (Model.Shown().ButtonEnabled(Which))
                    Order.push_back(view::FocusableOf(Which));
        } else {
            Order.push_back(view::Focusable::CopyText);
        }
        // The predict mode's value field, last, while it is shown.
        if (Model.Prediction().AsksValue)
            Order.push_back(view::Focusable::Answer);
        const auto At = std::find(Order.begin(), Order.end(), From);
        if (At == Order.end())
            return From;
        const std::size_t Here = static_cast<std::size_t>(At - Order.begin());
        return Order[(Here + (Back ? Order.size() - 1 : 1)) % Order.size()];
    }

    // What the platform does with a key the lesson leaves to it: Tab and
    // Shift+Tab move the focus; nothing else moves the focus or the lesson.
    void PlatformKey(const view::KeyPress& Press)
    {
        if (Press.Which == view::Key::Tab && !Press.Ctrl && !Press.Alt && !Press.System)
            Model.Focused(Tabbed(Model.Focus(), Press.Shift));
    }

    std::string Do(Event What)
    {
        switch (What) {
        case ClickButton: {
            const auto Buttons = view::layout::Buttons();
            const view::layout::ButtonRow& Row = Buttons[Random() % Buttons.size()];
            HWND Button = Control(Row.Name);
            if (!IsWindowVisible(Button) || !IsWindowVisible(Control("Демонстрация")))
                return "no click: the button is not shown";
            const bool Enabled = IsWindowEnabled(Button) != FALSE;
            // With the help open, a click on the lesson closes the help and
            // does nothing else; a click on an enabled button gives it the
            // focus, then presses it.
            if (Model.HelpShown()) {
                Model.Do(view::Command::CloseHelp);
            } else if (Enabled) {
                Model.Focused(view::FocusableOf(Row.Which));
                Model.Do(view::CommandOf(Row.Which));
            }
            if (Enabled) {
                ClickAt(Button, {10, 10});
            } else {
                RECT Where{};
                GetWindowRect(Button, &Where);
                POINT At{Where.left + 10, Where.top + 10};
                ScreenToClient(GetParent(Button), &At);
                ClickAt(GetParent(Button), At);
            }
            return std::string("click ") + Row.Name + (Enabled ? "" : " (disabled)");
        }
        case ClickTab: {
            HWND Tabs = Control("PageControl1");
            const int Other = 1 - Model.Page();
            RECT Tab{};
            SendMessageW(Tabs, TCM_GETITEMRECT, static_cast<WPARAM>(Other), reinterpret_cast<LPARAM>(&Tab));
            // The tab control takes the focus when it is clicked.
            if (Model.HelpShown()) {
                Model.Do(view::Command::CloseHelp);
            } else {
                Model.Focused(view::Focusable::Tabs);
                Model.Do(view::Command::ShowPage, Other);
            }
            ClickAt(Tabs, {(Tab.left + Tab.right) / 2, (Tab.top + Tab.bottom) / 2});
            return "click tab " + std::to_string(Other);
        }
        case Tick:
            if (!Model.TickDue())
                return "no tick: no step is due";
            Model.Tick();
            TimerRunsOut();
            return "tick";
        case Key: {
            const KeyEvent& Pressed = Keys[Random() % std::size(Keys)];
            // Return in the predict mode's value field answers with what it
            // holds; other keys there go through the key table as anywhere.
            const bool Answers =
                Model.Focus() == view::Focusable::Answer
                && (Pressed.Press.Which == view::Key::Return || Pressed.Press.Which == view::Key::Enter);
            if (Answers)
                Model.AnswerValue(TextOf(Control("PredictAnswer")));
            else if (!Model.Key(Pressed.Press))
                PlatformKey(Pressed.Press);
            Press(Pressed.Stroke);
            return "key " + std::string(view::NameOf(Pressed.Press.Which))
                   + (Pressed.Press.Shift ? "+Shift" : "") + (Pressed.Press.Ctrl ? "+Ctrl" : "")
                   + (Pressed.Press.Repeat ? " held" : "");
        }
        case CloseHelpByFrame:
            if (!Model.HelpShown())
                return "no help to close";
            Model.Do(view::Command::CloseHelp);
            SendMessageW(Control("Help"), WM_CLOSE, 0, 0);
            Pump();
            return "close help by its frame";
        case PressRow: {
            // A row where the user sees it, on the first page; with the help
            // open, the press closes the help and does nothing else. Half
            // the time the line the step runs, as a student who follows it,
            // so that values are asked too.
            const int Runs = view::predict::NextStep(Model.Engine()).Line;
            const int LineNo =
                Runs != 0 && Random() % 2 == 0 ? Runs : static_cast<int>(Random() % lesson::LineCount) + 1;
            if (!IsWindowVisible(Control("Демонстрация")))
                return "no row clicked: the listing is not shown";
            if (Model.HelpShown())
                Model.Do(view::Command::CloseHelp);
            else if (Model.Can(view::Command::AnswerLine, LineNo))
                Model.Do(view::Command::AnswerLine, LineNo);
            ClickRow(LineNo);
            return "click row " + std::to_string(LineNo);
        }
        case TypeValue: {
            HWND Field = Control("PredictAnswer");
            if (!Field || !IsWindowVisible(Field) || Model.HelpShown())
                return "no value typed: no field shown";
            // The value the step writes, or another, or no number at all
            // (letters are not let in; a minus alone is no value).
            const view::predict::Ahead Next = view::predict::NextStep(Model.Engine());
            const std::string Typed[] = {Next.Value, std::to_string(std::stoi(Next.Value) + 1), "x", "-"};
            const std::string& Pick = Typed[Random() % std::size(Typed)];
            // A click on the field gives it the focus, as the edit control takes it.
            Model.Focused(view::Focusable::Answer);
            ClickAt(Field, {4, 4});
            Type(Pick);
            // Typed after what the field holds: a text left there unanswered stays.
            Model.AnswerValue(TextOf(Field));
            Press({VK_RETURN});
            return "type '" + Pick + "' and Return";
        }
        case EventCount: break;
        }
        return {};
    }

    // The predict mode as the core alone has it: the strip with its texts
    // and its field, the frame over its row, the window taller by the strip.
    void CheckPrediction()
    {
        const view::predict::Shown Mode = Model.Prediction();
        ASSERT_EQ(PredictText(Form->Core().Prediction()), PredictText(Mode));
        HWND Strip = Control("Predict");
        ASSERT_TRUE(Strip || !Mode.On) << "the mode is on, with no strip";
        ASSERT_EQ(Form->FramedRow(), Mode.Frame);
        if (!Model.FullScreen() && Form->Scale() == 1) {
            RECT Client{};
            GetClientRect(Form->Handle(), &Client);
            ASSERT_EQ(Client.bottom, Mode.On ? 712 : 672);
        }
        if (!Strip)
            return;
        ASSERT_EQ(IsWindowVisible(Strip) != FALSE, Mode.On);
        ASSERT_EQ(TextOf(Control("PredictQuestion")), Mode.Question);
        ASSERT_EQ(TextOf(Control("PredictVerdict")), Mode.Verdict);
        ASSERT_EQ(TextOf(Control("PredictScore")), Mode.Score);
        ASSERT_EQ(IsWindowVisible(Control("PredictAnswer")) != FALSE, Mode.On && Mode.AsksValue);
    }
    static std::string PredictText(const view::predict::Shown& Mode)
    {
        return std::string(Mode.On ? "on" : "off") + ", asks '" + Mode.Question + "'"
               + (Mode.AsksValue ? " a value" : "") + ", verdict '" + Mode.Verdict + "', score '" + Mode.Score
               + "', frame " + std::to_string(Mode.Frame);
    }

    // The keyboard focus where the core alone has it: on its control, and
    // on none of the lesson's where the core knows of none.
    void CheckFocus()
    {
        const HWND Focused = GetFocus();
        if (Model.Focus() != view::Focusable::None) {
            ASSERT_EQ(Focused, ControlOf(Model.Focus()))
                << "the focus belongs on " << view::NameOf(Model.Focus())
                << (Focused ? "" : "; nothing has it");
            return;
        }
        for (int Place = 1; Place <= static_cast<int>(view::Focusable::Answer); ++Place) {
            const auto Where = static_cast<view::Focusable>(Place);
            ASSERT_NE(Focused, ControlOf(Where)) << "the focus is on " << view::NameOf(Where);
        }
    }

    // The window's pixels: each value panel's mark, each listing row's
    // background and ink, and the whole client area as it stands against the
    // same area painted afresh, so that nothing left unpainted passes.
    void CheckPixels()
    {
        const Shot Taken = Capture(Form->Handle());
        const view::Picture& Shown = Model.Shown();
        for (const view::layout::ValueRow& Row : view::layout::ValuePanels()) {
            const RECT Where = Form->PanelRect(Row.Shows);
            const display::TColor Fill = Shown.Value(Row.Shows).Fill;
            const COLORREF Expected = Fill == display::clWrittenMark ? RGB(255, 255, 0)
                                      : Fill == display::clReadMark  ? RGB(255, 194, 128)
                                                                     : GetSysColor(COLOR_INFOBK);
            ASSERT_EQ(Taken.At(Where.left + 5, Where.top + 5), Expected) << Row.Name;
        }
        // A row's code column, a row high less the ink that reaches into its
        // neighbours: its most common colour is its background, the most
        // common other one (antialiasing's blends aside) its ink.
        const int Gutter = static_cast<int>(std::lround((30 + 15) * Form->Scale()));
        for (int LineNo = 1; LineNo <= Shown.LineCount(); ++LineNo) {
            const RECT Row = Form->RowRect(LineNo);
            std::map<COLORREF, int> Count;
            for (int Y = Row.top + 2; Y < Row.bottom - 2; ++Y)
                for (int X = Row.left + Gutter; X < Row.right; ++X)
                    ++Count[Taken.At(X, Y)];
            // The most common colour, but for those near Except.
            const auto MostCommon = [&Count](std::optional<COLORREF> Except) {
                std::pair<COLORREF, int> Best{0, -1};
                for (const auto& [Colour, Times] : Count)
                    if (!(Except && Near(Colour, *Except, 64)) && Times > Best.second)
                        Best = {Colour, Times};
                return Best.first;
            };
            const view::LineLook& Line = Shown.Line(LineNo);
            const COLORREF Background = MostCommon(std::nullopt);
            ASSERT_EQ(ColourName(Background), Line.Current ? "yellow" : "white") << "line " << LineNo;
            const COLORREF Ink = MostCommon(Background);
            ASSERT_TRUE(Near(Ink, Measured(Line.Font), 16))
                << "line " << LineNo << ": ink " << ColourName(Ink) << ", not " << ColourName(Line.Font);
        }
        ASSERT_EQ(StalePixels(Form->Handle(), Control("Демонстрация"), "win32_random"), 0)
            << "pixels the window left as they were (win32_random_*.bmp)";
    }
};

TEST_F(RandomEvents, everyEventShowsWhatTheCoreAlonePictures)
{
    const std::uint64_t Seed = EnvNumber("LESSON_RANDOM_SEED", DefaultSeed);
    const std::uint64_t Events = EnvNumber("LESSON_RANDOM_EVENTS", 10000);
    std::cout << "LESSON_RANDOM_SEED=" << Seed << " LESSON_RANDOM_EVENTS=" << Events << std::endl;
    Random.seed(Seed);
    Model.Open();
    // Keys come more often than clicks, and ticks between them, as in a lesson.
    std::discrete_distribution<int> Pick({4, 1, 3, 8, 1, 2, 2});
    bool PixelsDue = false;
    for (std::uint64_t n = 0; n < Events; ++n) {
        const std::string Did = Do(static_cast<Event>(Pick(Random)));
        // The core alone takes what the events changed, as a frontend does:
        // its focus follows the buttons then.
        Model.Take();
        SCOPED_TRACE("event " + std::to_string(n) + ": " + Did
                     + " (LESSON_RANDOM_SEED=" + std::to_string(Seed) + ")");
        ASSERT_EQ(view::SessionText(Form->Core()), view::SessionText(Model));
        ASSERT_EQ(PaintedFacts(*Form), PictureFacts(Model));
        const int Page = Model.Page();
        ASSERT_EQ(IsWindowVisible(Control("Демонстрация")) != FALSE, Page == view::layout::DemoPage);
        ASSERT_EQ(IsWindowVisible(Control("TabSheet2")) != FALSE, Page == view::layout::CopyPage);
        ASSERT_EQ(Control("Help") && IsWindowVisible(Control("Help")), Model.HelpShown());
        ASSERT_EQ((GetWindowLongPtrW(Form->Handle(), GWL_STYLE) & WS_POPUP) != 0, Model.FullScreen());
        CheckPrediction();
        if (HasFatalFailure())
            return;
        CheckFocus();
        if (HasFatalFailure())
            return;
        // The pixels every 25 events, or as soon after as the first page shows
        // with no help over it.
        PixelsDue |= n % 25 == 0;
        if (PixelsDue && Page == view::layout::DemoPage && !Model.HelpShown()) {
            PixelsDue = false;
            CheckPixels();
            if (HasFatalFailure())
                return;
        }
    }
}

}  // namespace
}  // namespace win32test
