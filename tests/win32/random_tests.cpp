// An impatient class: a long seeded sequence of clicks on any button, enabled
// or not, and on the other page's tab; keys on whatever has the focus, with
// and without Shift and Ctrl, held or pressed once; the help closed by its
// frame; the timer running out. After every event the window must show
// exactly what its session's picture holds, with the page, the help, full
// screen and the focus the session says, and the session must stand where
// the core alone, given the same clicks, keys and ticks, stands; every few
// hundred events the panels' marks are read back from the window's pixels.
//
// The seed is printed; LESSON_RANDOM_SEED=<n> replays a failure and
// LESSON_RANDOM_EVENTS=<n> makes a longer run by hand.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include "tests/support/picturetext.h"
#include "tests/support/timedsession.h"
#include "tests/win32/fixture.h"
#include "tests/win32/painted.h"
#include "view/keys.h"
#include "view/layout.h"
#include "win32/texts.h"

namespace win32test {
namespace {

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
    {{VK_RETURN}, {view::Key::Return}},
    {{VK_RETURN, false, false, false, true}, {view::Key::Enter}},
    {{VK_TAB}, {view::Key::Tab}},
    {{VK_TAB, true}, {view::Key::Tab, true}},
    {{VK_NEXT}, {view::Key::PageDown}},
    {{VK_PRIOR}, {view::Key::PageUp}},
    {{VK_HOME}, {view::Key::Home}},
    {{VK_END}, {view::Key::End}},
    {{VK_ADD}, {view::Key::Plus}},
    {{VK_SUBTRACT}, {view::Key::Minus}},
    {{VK_OEM_PLUS}, {view::Key::Equals}},
    {{VK_F1}, {view::Key::F1}},
    {{VK_F11}, {view::Key::F11}},
    {{VK_ESCAPE}, {view::Key::Escape}},
    {{VK_NEXT, true}, {view::Key::PageDown, true}},
    {{VK_NEXT, false, true}, {view::Key::PageDown, false, true}},
    {{VK_PRIOR, false, true}, {view::Key::PageUp, false, true}},
    {{VK_TAB, false, true}, {view::Key::Tab, false, true}},
    {{VK_NEXT, false, false, true}, {view::Key::PageDown, false, false, false, false, true}},
    {{VK_LEFT}, {view::Key::Left}},
    {{VK_RIGHT}, {view::Key::Right}},
};

enum Event { ClickButton, ClickTab, Tick, Key, CloseHelpByFrame, EventCount };

std::string CoreState(const view::Session& Lesson)
{
    return support::PictureText(Lesson.Shown())
           + view::FrameText(Lesson.Page(), Lesson.HelpShown(), Lesson.FullScreen()) + "interval "
           + std::to_string(Lesson.Interval()) + ", steps " + std::to_string(Lesson.Steps()) + "\n";
}

class RandomEvents : public LessonWindow {
protected:
    support::TimedSession Model;  // the core alone, given the same clicks, keys and ticks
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
            if (Model.HelpShown())
                Model.Do(view::Command::CloseHelp);
            else
                Model.Do(view::CommandOf(Row.Which));
            if (Enabled) {
                ClickAt(Button, {10, 10});
            } else {
                RECT Where{};
                GetWindowRect(Button, &Where);
                POINT At{Where.left + 10, Where.top + 10};
                ScreenToClient(GetParent(Button), &At);
                ClickAt(GetParent(Button), At);
            }
            return std::string("click ") + Row.Name;
        }
        case ClickTab: {
            HWND Tabs = Control("PageControl1");
            const int Other = 1 - Form->Core().Page();
            RECT Tab{};
            SendMessageW(Tabs, TCM_GETITEMRECT, static_cast<WPARAM>(Other), reinterpret_cast<LPARAM>(&Tab));
            if (Model.HelpShown())
                Model.Do(view::Command::CloseHelp);
            else
                Model.Do(view::Command::ShowPage, Other);
            ClickAt(Tabs, {(Tab.left + Tab.right) / 2, (Tab.top + Tab.bottom) / 2});
            return "click tab " + std::to_string(Other);
        }
        case Tick:
            if (!Form->TimerArmed())
                return "no tick: the timer is off";
            Model.Tick();
            TimerRunsOut();
            return "tick";
        case Key: {
            const KeyEvent& Pressed = Keys[Random() % std::size(Keys)];
            Model.Focused(Form->Core().Focus());
            Model.Key(Pressed.Press);
            Press(Pressed.Stroke);
            return "key " + std::string(view::NameOf(Pressed.Press.Which))
                   + (Pressed.Press.Shift ? "+Shift" : "") + (Pressed.Press.Ctrl ? "+Ctrl" : "")
                   + (Pressed.Press.Repeat ? " held" : "");
        }
        case CloseHelpByFrame:
            if (!Control("Help") || !IsWindowVisible(Control("Help")))
                return "no help to close";
            Model.Do(view::Command::CloseHelp);
            SendMessageW(Control("Help"), WM_CLOSE, 0, 0);
            Pump();
            return "close help by its frame";
        case EventCount: break;
        }
        return {};
    }

    void CheckPixels()
    {
        const Shot Taken = Capture(Form->Handle());
        for (const view::layout::ValueRow& Row : view::layout::ValuePanels()) {
            const RECT Where = Form->PanelRect(Row.Shows);
            const display::TColor Fill = Form->Core().Shown().Value(Row.Shows).Fill;
            const COLORREF Expected = Fill == display::clWrittenMark ? RGB(255, 255, 0)
                                      : Fill == display::clReadMark  ? RGB(255, 194, 128)
                                                                     : GetSysColor(COLOR_INFOBK);
            ASSERT_EQ(Taken.At(Where.left + 5, Where.top + 5), Expected) << Row.Name;
        }
    }
};

TEST_F(RandomEvents, everyEventShowsWhatTheCoreAlonePictures)
{
    const std::uint64_t Seed = EnvNumber("LESSON_RANDOM_SEED", std::random_device{}());
    const std::uint64_t Events = EnvNumber("LESSON_RANDOM_EVENTS", 10000);
    std::cout << "LESSON_RANDOM_SEED=" << Seed << " LESSON_RANDOM_EVENTS=" << Events << std::endl;
    Random.seed(Seed);
    Model.Open();
    // Keys come more often than clicks, and ticks between them, as in a lesson.
    std::discrete_distribution<int> Pick({4, 1, 3, 8, 1});
    for (std::uint64_t n = 0; n < Events; ++n) {
        const std::string Did = Do(static_cast<Event>(Pick(Random)));
        SCOPED_TRACE("event " + std::to_string(n) + ": " + Did
                     + " (LESSON_RANDOM_SEED=" + std::to_string(Seed) + ")");
        ASSERT_EQ(CoreState(Form->Core()), CoreState(Model));
        ASSERT_EQ(PaintedFacts(*Form), PictureFacts(Form->Core()));
        const int Page = Form->Core().Page();
        ASSERT_EQ(IsWindowVisible(Control("Демонстрация")) != FALSE, Page == view::layout::DemoPage);
        ASSERT_EQ(IsWindowVisible(Control("TabSheet2")) != FALSE, Page == view::layout::CopyPage);
        ASSERT_EQ(Control("Help") && IsWindowVisible(Control("Help")), Form->Core().HelpShown());
        ASSERT_EQ((GetWindowLongPtrW(Form->Handle(), GWL_STYLE) & WS_POPUP) != 0, Form->Core().FullScreen());
        if (const HWND Focused = GetFocus(); Focused && Form->Core().Focus() != view::Focusable::None) {
            ASSERT_EQ(Focused, ControlOf(Form->Core().Focus())) << view::NameOf(Form->Core().Focus());
        }
        if (n % 250 == 0 && Page == view::layout::DemoPage && !Form->Core().HelpShown())
            CheckPixels();
    }
}

}  // namespace
}  // namespace win32test
