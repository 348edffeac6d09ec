// The one order in which every frontend shows an update, and the handlers
// every window shares, against a frontend that writes down what it is asked.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "tests/support/timedsession.h"
#include "view/frontend.h"

namespace {

using view::Command;
using view::Focusable;

class Recorder final : public view::Frontend {
public:
    std::vector<std::string> Calls;

    void ShowLine(int LineNo) override { Calls.push_back("line " + std::to_string(LineNo)); }
    void ShowValue(const view::Place& Where) override
    {
        if (const auto* Box = std::get_if<display::Box>(&Where))
            Calls.push_back("box " + std::to_string(static_cast<int>(*Box)));
        else
            Calls.push_back("cell");
    }
    void ShowScreen(int From) override { Calls.push_back("screen " + std::to_string(From)); }
    void EnableButton(lesson::Button Which, bool Enabled) override
    {
        Calls.push_back("button " + std::to_string(lesson::IndexOf(Which)) + (Enabled ? " on" : " off"));
    }
    void ArmTimer(std::optional<int> Ms) override { Calls.push_back(Ms ? "timer on" : "timer off"); }
    void Say(const std::string&) override { Calls.push_back("say"); }
    void ShowPage(int Page) override { Calls.push_back("page " + std::to_string(Page)); }
    void ShowFullScreen(bool On) override { Calls.push_back(On ? "full screen" : "window"); }
    void ShowHelp(bool Shown) override { Calls.push_back(Shown ? "help" : "no help"); }
    void ShowPrediction(const view::predict::Shown& Mode) override
    {
        Calls.push_back(Mode.On ? "predict " + Mode.Score : "predict off");
    }
    void MoveFocus(Focusable Where) override { Calls.push_back("focus " + std::string(view::NameOf(Where))); }

    // The calls of the kinds given, in the order they came.
    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> Seen;
        for (const std::string& Call : Calls) {
            const std::string Kind = Call.substr(0, Call.find(' '));
            if (Seen.empty() || Seen.back() != Kind)
                Seen.push_back(Kind);
        }
        return Seen;
    }
};

// The picture before the timer and the sentence, the page, full screen and
// help after them, and the focus last: it moves to a control that is enabled
// and shown by then.
TEST(Apply, ShowsThePictureFirstAndMovesTheFocusLast)
{
    support::TimedSession Lesson;
    Recorder Shown;
    view::Driver Shell(Lesson, Shown);
    Shell.Open();
    Shown.Calls.clear();

    Shell.Click(lesson::Button::Start, Focusable::Start);
    EXPECT_EQ(Shown.Kinds(), (std::vector<std::string>{"line", "screen", "button", "timer", "say", "focus"}));
    EXPECT_EQ(Shown.Calls.back(), "focus Next") << "Start disabled itself";

    // The page that shows the focused button goes: the page, then the focus.
    Shown.Calls.clear();
    Shell.Do(Command::NextPage);
    EXPECT_EQ(Shown.Calls, (std::vector<std::string>{"timer off", "page 1", "focus Tabs"}));

    // Full screen and the help at once, each before the focus moves into the help.
    Shown.Calls.clear();
    Shell.Do(Command::FullScreen);
    Shell.Do(Command::Help);
    EXPECT_EQ(Shown.Calls,
              (std::vector<std::string>{"timer off", "full screen", "timer off", "help", "focus Help"}));
}

// What a window's handlers did by hand: a click reports the focus the click
// gave before its command, a key the lesson does not take is left to the
// window, and the timer's tick and a new pace show what they changed.
TEST(Driver, ReportsTheClicksFocusAndLeavesOtherKeysToTheWindow)
{
    support::TimedSession Lesson;
    Recorder Shown;
    view::Driver Shell(Lesson, Shown);
    Shell.Open();
    Shell.Click(lesson::Button::Auto, Focusable::Auto);
    EXPECT_EQ(Lesson.Focus(), Focusable::Pause) << "Auto was focused, then disabled";
    Shown.Calls.clear();
    Lesson.Ms = *Lesson.TickDue();  // the window's timer ran out when the step was due
    Shell.Tick();
    EXPECT_EQ(Lesson.Steps(), 2);
    EXPECT_EQ(Shown.Kinds().front(), "line");

    Shown.Calls.clear();
    EXPECT_FALSE(Shell.Key({view::Key::Tab}));
    EXPECT_TRUE(Shown.Calls.empty()) << "a key that is not the lesson's shows nothing";
    EXPECT_TRUE(Shell.Key({view::Key::Minus}));
    EXPECT_EQ(Lesson.Interval(), 1500);
    EXPECT_EQ(Shown.Calls.back(), "say") << "the new pace is told";
    Shell.SetInterval(4000);
    EXPECT_EQ(Lesson.Interval(), 4000);
}

}  // namespace

namespace {

// A press of the mouse beside the open help closes the help and nothing
// else, and the focus goes back where it was; with no help open, the press is
// the window's.
TEST(Driver, APressBesideTheOpenHelpClosesItAndIsDropped)
{
    support::TimedSession Lesson;
    Recorder Shown;
    view::Driver Shell(Lesson, Shown);
    Shell.Open();
    Shell.Click(lesson::Button::Start, Focusable::Start);
    EXPECT_FALSE(Shell.PressBesideHelp());
    Shell.Do(Command::Help);
    ASSERT_TRUE(Lesson.HelpShown());
    Shown.Calls.clear();
    EXPECT_TRUE(Shell.PressBesideHelp());
    EXPECT_FALSE(Lesson.HelpShown());
    EXPECT_EQ(Lesson.Steps(), 1) << "the press did nothing else";
    EXPECT_EQ(Shown.Calls, (std::vector<std::string>{"timer off", "no help", "focus Next"}));
}

}  // namespace
