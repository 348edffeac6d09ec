// What a user can do, as the core decides it for every frontend: commands,
// the key table, the keyboard focus, Auto's pace, the colours and what a
// screen reader hears.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lesson/lesson.h"
#include "tests/support/picturetext.h"
#include "tests/support/timedsession.h"
#include "view/keys.h"
#include "view/looks.h"
#include "view/session.h"

namespace {

using lesson::RunState;
using support::TimedSession;
using view::Command;
using view::Focusable;
using view::Key;
using view::KeyPress;

// Everything a frontend shows of a session, besides the picture.
std::string State(const view::Session& Lesson)
{
    // Flags are written as 0 or 1. Focus and the time of the next tick are not part of this text,
    // so tests that care about them check them separately.
    return support::PictureText(Lesson.Shown()) + "page " + std::to_string(Lesson.Page()) + " help "
           + std::to_string(Lesson.HelpShown()) + " full " + std::to_string(Lesson.FullScreen()) + " steps "
           + std::to_string(Lesson.Steps()) + " interval " + std::to_string(Lesson.Interval());
}

// The situations a teacher meets, each reached from a new session.
struct Situation {
    const char* Name;
    // Run on a new session, and run again for each session that needs the situation, so it must
    // depend on nothing but its argument.
    std::function<void(TimedSession&)> Reach;
};

const std::vector<Situation>& Situations()
{
    // Built on the first call and kept, so the returned reference stays good for the whole run.
    static const std::vector<Situation> All = {
        {"idle", [](TimedSession&) {}},
        {"by hand at step 1", [](TimedSession& L) { L.Do(Command::Start); }},
        {"by hand at step 40",
         [](TimedSession& L) {
             L.Do(Command::Start);
             // Start has already taken step 1, so Next is done 39 times.
             while (L.Steps() < 40)
                 L.Do(Command::Next);
         }},
        {"automatic", [](TimedSession& L) { L.Do(Command::Auto); }},
        {"paused",
         [](TimedSession& L) {
             // Auto takes step 1 at once and the tick takes step 2, so the pause comes in the
             // middle of a run.
             L.Do(Command::Auto);
             L.Tick();
             L.Do(Command::Pause);
         }},
        {"after a run",
         [](TimedSession& L) {
             // Last stops at the final step with the run still open, and the Next after it ends
             // the run.
             L.Do(Command::Last);
             L.Do(Command::Next);
         }},
        {"copy page", [](TimedSession& L) { L.Do(Command::NextPage); }},
        {"help and full screen",
         [](TimedSession& L) {
             L.Do(Command::FullScreen);
             L.Do(Command::Help);
         }},
        {"fastest pace", [](TimedSession& L) { L.SetInterval(view::FastestInterval); }},
        {"slowest pace", [](TimedSession& L) { L.SetInterval(view::SlowestInterval); }},
    };
    return All;
}

TEST(Commands, EachIsDoneExactlyWhereItCanBeAndOtherwiseChangesNothing)
{
    // Every situation is paired with every command, each pair on its own session, because a
    // command that succeeds changes the state for the next.
    for (const Situation& S : Situations())
        for (Command What : view::AllCommands) {
            SCOPED_TRACE(std::string(S.Name) + ": " + std::string(view::NameOf(What)));
            TimedSession Lesson;
            S.Reach(Lesson);
            // Drops what reaching the situation left to report. Without this, the check for an
            // empty change below would see those changes too.
            Lesson.Take();
            const std::string Before = State(Lesson);
            // Asked before Do, which may change the answer. The 1 is the argument for commands
            // that take one, such as ShowPage.
            const bool Could = Lesson.Can(What, 1);
            // The argument 1 - Page() names the other page: 1 while page 0 shows, 0 while page 1
            // does. Available is expected to answer for that page, not for the one already shown.
            EXPECT_EQ(Lesson.Available()[view::IndexOf(What)], Lesson.Can(What, 1 - Lesson.Page()));
            EXPECT_EQ(Lesson.Do(What, 1), Could);
            // A refused command must leave both the state and the pending update untouched.
            if (!Could) {
                EXPECT_EQ(State(Lesson), Before);
                EXPECT_TRUE(Lesson.Take().Changed.Empty());
            }
        }
}

TEST(Commands, TheButtonsCanBePressedExactlyWhenEnabled)
{
    for (const Situation& S : Situations()) {
        TimedSession Lesson;
        S.Reach(Lesson);
        // The command's rule and the picture's enabled flag are two answers to one question, so
        // they are compared in every situation.
        for (lesson::Button Which : lesson::AllButtons)
            EXPECT_EQ(Lesson.Can(view::CommandOf(Which)), Lesson.Shown().ButtonEnabled(Which)) << S.Name;
    }
}

TEST(Commands, EachUpdateSaysTheRunStateAndWhatCanBeDone)
{
    TimedSession Lesson;
    // The first update tells everything, the page and the focus included, though nothing has
    // changed yet.
    view::Update Now = Lesson.Open();
    EXPECT_EQ(Now.Run, RunState::Idle);
    EXPECT_EQ(Now.Focus, Focusable::Tabs);
    EXPECT_EQ(Now.Page, 0);
    EXPECT_TRUE(Now.Available[view::IndexOf(Command::Start)]);
    EXPECT_FALSE(Now.Available[view::IndexOf(Command::Back)]);
    Lesson.Do(Command::Auto);
    Now = Lesson.Take();
    EXPECT_EQ(Now.Run, RunState::Automatic);
    // Auto takes its first step at the click and doesn't wait an interval for it.
    EXPECT_EQ(Now.Steps, 1);
    EXPECT_FALSE(Now.Available[view::IndexOf(Command::Forward)]);
    Lesson.Do(Command::Pause);
    Now = Lesson.Take();
    EXPECT_EQ(Now.Run, RunState::ByHand);
    EXPECT_TRUE(Now.Available[view::IndexOf(Command::Forward)]);
    // Page, help and full screen are told when they change, and only then.
    EXPECT_FALSE(Now.Page || Now.Help || Now.FullScreen);
    Lesson.Do(Command::Help);
    Lesson.Do(Command::FullScreen);
    Now = Lesson.Take();
    // Help is optional, so this holds only if the update carries a value and that value is true.
    EXPECT_EQ(Now.Help, true);
    EXPECT_EQ(Now.FullScreen, true);
    // Take hands each change over once: the second call has no word about the help.
    EXPECT_FALSE(Lesson.Take().Help.has_value());
}

TEST(Commands, CommandsKeysAndFocusAreNamedBothWays)
{
    // Each name must lead back to the command it came from, so two commands sharing a name would
    // fail here.
    for (Command What : view::AllCommands)
        EXPECT_EQ(view::CommandNamed(view::NameOf(What)), What);
    // An unknown name gives an empty result, not some default command.
    EXPECT_FALSE(view::CommandNamed("Jump"));
    for (const view::KeyRow& Row : view::KeyTable())
        EXPECT_EQ(view::KeyNamed(view::NameOf(Row.Which)), Row.Which);
    EXPECT_FALSE(view::KeyNamed("F12"));
    for (Focusable Where : {Focusable::None, Focusable::Tabs, Focusable::Screen, Focusable::Pause,
                            Focusable::CopyText, Focusable::Help})
        EXPECT_EQ(view::FocusableNamed(view::NameOf(Where)), Where);
    // Memo1 is a widget's object name, which the session's own names for focus places don't
    // include.
    EXPECT_FALSE(view::FocusableNamed("Memo1"));
}

// The key table: what each key does where, and what is left to the platform.
struct KeyCase {
    const char* Name;
    std::function<void(TimedSession&)> Before;
    KeyPress Press;
    // With nothing here, Key must return false, so that the frontend can leave the key to the
    // platform.
    std::optional<Command> Gives;  // nothing: not the lesson's key
};

// GoogleTest finds this through the argument's type and prints the case's name in place of its raw
// bytes.
void PrintTo(const KeyCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// The flags come in the order Shift, Ctrl, Alt. The members after them keep their defaults, so a
// case with the system key or a repeat sets those itself.
KeyPress With(Key Which, bool Shift = false, bool Ctrl = false, bool Alt = false)
{
    return {Which, Shift, Ctrl, Alt};
}

void Nothing(TimedSession&) {}
void ByHand(TimedSession& L)
{
    // Leaves the run at step 2, so that there is a step to go back to as well as one to go on to.
    L.Do(Command::Start);
    L.Do(Command::Next);
}
void Automatic(TimedSession& L)
{
    L.Do(Command::Auto);
}
void HelpFocused(TimedSession& L)
{
    // Both are opened so that Escape has two things it could close, and the case can show that the
    // help goes first.
    L.Do(Command::FullScreen);
    L.Do(Command::Help);
    L.Take();
}

class Keys : public testing::TestWithParam<KeyCase> {};

// Two sessions are brought to the same point. One gets the key, the other the command the table
// promises, and their states must then agree. PageDown during a run by hand, for example, takes
// both from step 2 to step 3.
TEST_P(Keys, DoWhatTheTableSays)
{
    const KeyCase& Case = GetParam();
    TimedSession Lesson;
    Case.Before(Lesson);
    Lesson.Take();
    // What the key gives, done by itself from the same point.
    TimedSession Expected;
    Case.Before(Expected);
    Expected.Take();
    if (Case.Gives) {
        // The command itself must succeed. If it were refused, both sessions could stay unchanged
        // and the comparison would prove nothing.
        ASSERT_TRUE(Expected.Do(*Case.Gives));
    }
    // Where no command is given, the second session was left alone, so the comparison after this
    // also shows that the key changed nothing.
    EXPECT_EQ(Lesson.Key(Case.Press), Case.Gives.has_value());
    EXPECT_EQ(State(Lesson), State(Expected));
}

// Each case's name becomes part of its test's name, so names must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, Keys,
    testing::Values(
        KeyCase{"PageDownStartsARun", Nothing, With(Key::PageDown), Command::Forward},
        KeyCase{"PageDownSteps", ByHand, With(Key::PageDown), Command::Forward},
        KeyCase{"ShiftPageDownIsNotTheLessons", ByHand, With(Key::PageDown, true), std::nullopt},
        KeyCase{"PageDownDuringAutoScrollsInstead", Automatic, With(Key::PageDown), std::nullopt},
        KeyCase{"PageUpStepsBack", ByHand, With(Key::PageUp), Command::Back},
        KeyCase{"PageUpBeforeAnyRunIsNotTheLessons", Nothing, With(Key::PageUp), std::nullopt},
        KeyCase{"CtrlPageDownSwitchesPages", ByHand, With(Key::PageDown, false, true), Command::NextPage},
        KeyCase{"CtrlPageUpSwitchesPages", Nothing, With(Key::PageUp, false, true), Command::PreviousPage},
        KeyCase{"CtrlShiftPageDownIsNotTheLessons", Nothing, With(Key::PageDown, true, true), std::nullopt},
        KeyCase{"PageDownOnTheCopyPageScrollsIt", [](TimedSession& L) { L.Do(Command::ShowPage, 1); },
                With(Key::PageDown), std::nullopt},
        KeyCase{"HomeGoesToTheFirstStep", Automatic, With(Key::Home), Command::First},
        KeyCase{"ShiftEndSelectsInsteadOfJumping", ByHand, With(Key::End, true), std::nullopt},
        KeyCase{"PlusWithShiftIsFaster", Automatic, With(Key::Plus, true), Command::Faster},
        KeyCase{"PlusIsFaster", Nothing, With(Key::Plus), Command::Faster},
        KeyCase{"EqualsIsFaster", Nothing, With(Key::Equals), Command::Faster},
        KeyCase{"MinusIsSlower", Nothing, With(Key::Minus), Command::Slower},
        KeyCase{"PlusAtTheFastestIsNotTheLessons",
                [](TimedSession& L) { L.SetInterval(view::FastestInterval); }, With(Key::Plus), std::nullopt},
        KeyCase{"AltPlusIsNotTheLessons", Nothing, With(Key::Plus, false, false, true), std::nullopt},
        KeyCase{"SystemKeyWithPageDownIsNotTheLessons", Nothing,
                KeyPress{Key::PageDown, false, false, false, true}, std::nullopt},
        KeyCase{"F1OpensTheHelp", Automatic, With(Key::F1), Command::Help},
        KeyCase{"F11GoesFullScreen", Nothing, With(Key::F11), Command::FullScreen},
        KeyCase{"EscapeClosesTheHelpFirst", HelpFocused, With(Key::Escape), Command::CloseHelp},
        KeyCase{"EscapeThenLeavesFullScreen", [](TimedSession& L) { L.Do(Command::FullScreen); },
                With(Key::Escape), Command::LeaveFullScreen},
        KeyCase{"EscapeWithNothingOpenIsNotTheLessons", Nothing, With(Key::Escape), std::nullopt},
        KeyCase{"TheHelpKeepsPageDown", HelpFocused, With(Key::PageDown), std::nullopt},
        KeyCase{"TheHelpKeepsPlus", HelpFocused, With(Key::Plus), std::nullopt},
        KeyCase{"F11WorksInTheHelp", HelpFocused, With(Key::F11), Command::FullScreen},
        KeyCase{"SpacePressesTheFocusedButton",
                [](TimedSession& L) {
                    // The run is started first, so that Space finds Next both focused and enabled.
                    ByHand(L);
                    L.Focused(Focusable::Next);
                },
                With(Key::Space), Command::Next},
        KeyCase{"ReturnPressesTheFocusedButton", [](TimedSession& L) { L.Focused(Focusable::Auto); },
                With(Key::Return), Command::Auto},
        KeyCase{"EnterOfTheKeypadToo", [](TimedSession& L) { L.Focused(Focusable::Start); }, With(Key::Enter),
                Command::Start},
        KeyCase{"SpaceOnTheTabRowIsNotTheLessons", Nothing, With(Key::Space), std::nullopt},
        KeyCase{"ShiftSpacePressesTheFocusedButtonToo", [](TimedSession& L) { L.Focused(Focusable::Start); },
                With(Key::Space, true), Command::Start},
        KeyCase{"CtrlEnterPressesTheFocusedButtonToo", [](TimedSession& L) { L.Focused(Focusable::Auto); },
                With(Key::Return, false, true), Command::Auto},
        KeyCase{"AltEnterIsNotTheLessons", [](TimedSession& L) { L.Focused(Focusable::Start); },
                With(Key::Return, false, false, true), std::nullopt},
        KeyCase{"RightOnTheTabRowShowsTheNextPage", Nothing, With(Key::Right), Command::NextPage},
        KeyCase{"LeftOnTheTabRowGoesRound", Nothing, With(Key::Left), Command::PreviousPage},
        KeyCase{"ArrowsInTheScreenAreNotTheLessons", [](TimedSession& L) { L.Focused(Focusable::Screen); },
                With(Key::Left), std::nullopt},
        KeyCase{"CtrlTabShowsTheNextPage", ByHand, With(Key::Tab, false, true), Command::NextPage},
        KeyCase{"CtrlShiftTabThePrevious", ByHand, With(Key::Tab, true, true), Command::PreviousPage},
        KeyCase{"TabIsThePlatforms", Nothing, With(Key::Tab), std::nullopt},
        KeyCase{"ShiftTabIsThePlatforms", Nothing, With(Key::Tab, true), std::nullopt},
        KeyCase{"AltF4IsThePlatforms", Automatic, With(Key::F4, false, false, true), std::nullopt}),
    [](const testing::TestParamInfo<KeyCase>& Info) { return std::string(Info.param.Name); });

// Platforms differ in what the arrows do on a button (a window's move the
// focus to the next one, a page's do nothing): the lesson takes them there,
// and does nothing.
TEST(Keys, ArrowsOnTheFooterAreTakenAndDoNothing)
{
    // These can't stand in the table, where a key that is taken always comes with a command. Here
    // Key returns true and yet nothing changes.
    for (Key Arrow : {Key::Left, Key::Right, Key::Up, Key::Down}) {
        TimedSession Lesson;
        Lesson.Do(Command::Start);
        Lesson.Focused(Focusable::Next);
        // Clears the update from Start, so that the check at the end sees only what the arrow did.
        Lesson.Take();
        const std::string Before = State(Lesson);
        EXPECT_TRUE(Lesson.Key(With(Arrow))) << view::NameOf(Arrow);
        EXPECT_EQ(State(Lesson), Before);
        EXPECT_TRUE(Lesson.Take().Changed.Empty());
    }
}

TEST(KeyRepeat, AHeldKeyActsOnceButIsStillTheLessons)
{
    TimedSession Lesson;
    Lesson.Do(Command::Start);
    KeyPress Held = With(Key::PageDown);
    // Marks the press as one the keyboard repeats while the key is held down.
    Held.Repeat = true;
    for (int n = 0; n < 5; ++n)
        EXPECT_TRUE(Lesson.Key(Held));
    // Five repeats were all taken, but the count is still the 1 that Start made. The fresh press
    // after it brings 2.
    EXPECT_EQ(Lesson.Steps(), 1);
    EXPECT_TRUE(Lesson.Key(With(Key::PageDown)));
    EXPECT_EQ(Lesson.Steps(), 2);
}

TEST(KeyHelp, ListsEveryKeyOfTheTableOnceInTheUsersLanguage)
{
    // Stands in for a real translation. It ignores the first argument, knows five key names and
    // returns any other text as it came, so the other keys must already read the same in the
    // source.
    const view::Translate English = [](std::string_view, std::string_view Source) {
        for (const auto& [Russian, Translated] :
             {std::pair{"пробел", "Space"}, std::pair{"влево", "Left"}, std::pair{"вправо", "Right"},
              std::pair{"вверх", "Up"}, std::pair{"вниз", "Down"}})
            if (Source == Russian)
                return std::string(Translated);
        return std::string(Source);
    };
    // The flag chooses the frontend: true lists the keys for a window, false those for a page in a
    // browser.
    const std::vector<view::KeyLine> Windowed = view::KeyLines(English, true);
    const std::vector<view::KeyLine> Page = view::KeyLines(English, false);
    // Whole lines, so that "Tab" is not found in "Ctrl+Tab" nor "PageDown" in
    // "Ctrl+PageDown"; the translated name of Space is the user's.
    auto KeysOf = [](const std::vector<view::KeyLine>& Lines) {
        std::vector<std::string> Keys;
        for (const view::KeyLine& Line : Lines)
            Keys.push_back(Line.Keys);
        return Keys;
    };
    // These seven lines open both lists. The order matters, since whole vectors are compared
    // below.
    const std::vector<std::string> Common = {"Tab, Shift+Tab", "Enter, Space", "PageDown", "PageUp",
                                             "Home",           "End",          "+, =, −"};
    std::vector<std::string> InAWindow = Common, InAPage = Common;
    // A page cannot close its browser, and leaves Ctrl+Tab to the browser's tabs.
    InAWindow.insert(InAWindow.end(), {"Ctrl+PageDown, Ctrl+PageUp, Ctrl+Tab, Ctrl+Shift+Tab", "Left, Right",
                                       "F1", "F11", "Esc", "Alt+F4"});
    // One line fewer than the window's list, as Alt+F4 is absent, and the line for switching pages
    // is shorter: 15 lines against 16 once the last three are added.
    InAPage.insert(InAPage.end(), {"Ctrl+PageDown, Ctrl+PageUp", "Left, Right", "F1", "F11", "Esc"});
    // The predict mode's keys, after all others.
    const std::vector<std::string> Predict = {"F2", "Enter", "Up, Down, 0–9"};
    InAWindow.insert(InAWindow.end(), Predict.begin(), Predict.end());
    InAPage.insert(InAPage.end(), Predict.begin(), Predict.end());
    // Comparing the whole vectors catches a missing key, a doubled one and a wrong order alike.
    EXPECT_EQ(KeysOf(Windowed), InAWindow);
    EXPECT_EQ(KeysOf(Page), InAPage);
}

// The keyboard focus as the core moves it.
TEST(Focus, ThePressedButtonHandsTheFocusOnAndARunsEndBringsItToStart)
{
    TimedSession Lesson;
    Lesson.Open();
    // Focused is how a frontend reports where the keyboard is. The session needs it to know which
    // button Space presses.
    Lesson.Focused(Focusable::Start);
    Lesson.Key(With(Key::Space));
    EXPECT_EQ(Lesson.Take().Focus, Focusable::Next);  // Start disabled itself
    Lesson.Do(Command::Next);
    EXPECT_FALSE(Lesson.Take().Focus.has_value());  // Next stays enabled
    Lesson.Do(Command::Last);
    // No new Focused call is needed: the session counts Next as focused since it moved the focus
    // there itself.
    Lesson.Key(With(Key::Return));  // the last step ends the run
    EXPECT_EQ(Lesson.Take().Focus, Focusable::Start);
    Lesson.Focused(Focusable::Auto);
    Lesson.Key(With(Key::Space));
    // Auto disables itself when pressed, so the focus can't stay on it.
    EXPECT_EQ(Lesson.Take().Focus, Focusable::Pause);  // the next enabled
    Lesson.Focused(Focusable::Stop);
    Lesson.Key(With(Key::Space));
    EXPECT_EQ(Lesson.Take().Focus, Focusable::Start);  // stopped: Start, never Auto
    Lesson.Do(Command::Start);
    // The focus is put on a button other than Stop, and the run is stopped by a command and not by
    // a key, to show that neither matters.
    Lesson.Focused(Focusable::Pause);
    Lesson.Do(Command::Stop);
    EXPECT_EQ(Lesson.Take().Focus, Focusable::Start);  // from any button of the footer
}

TEST(Focus, OffTheFooterTheFocusStaysWhereItIs)
{
    TimedSession Lesson;
    Lesson.Open();
    // The screen isn't a footer button, so Start and Stop changing the buttons gives no reason to
    // move the focus.
    Lesson.Focused(Focusable::Screen);
    Lesson.Do(Command::Start);
    Lesson.Do(Command::Stop);
    EXPECT_FALSE(Lesson.Take().Focus.has_value());
}

TEST(Focus, TheHelpTakesItAndGivesItBack)
{
    TimedSession Lesson;
    Lesson.Open();
    // This is the place the session must remember while the help is open.
    Lesson.Focused(Focusable::Auto);
    Lesson.Key(With(Key::F1));
    EXPECT_EQ(Lesson.Take().Focus, Focusable::Help);
    Lesson.Key(With(Key::Escape));
    const view::Update Closed = Lesson.Take();
    EXPECT_EQ(Closed.Focus, Focusable::Auto);
    EXPECT_EQ(Closed.Help, false);
    // Closed after the user moved on, it leaves the focus where the user put it.
    Lesson.Do(Command::Help);
    // Takes away the focus change of opening, so that the last check sees only what closing does.
    Lesson.Take();
    Lesson.Focused(Focusable::Screen);
    Lesson.Do(Command::CloseHelp);
    EXPECT_FALSE(Lesson.Take().Focus.has_value());
}

TEST(Focus, BackFromTheHelpItGoesToTheTabRowWhereItsPageWentMeanwhile)
{
    TimedSession Lesson;
    Lesson.Open();
    Lesson.Do(Command::Start);
    Lesson.Focused(Focusable::Next);
    Lesson.Key(With(Key::F1));
    Lesson.Take();
    // The help is still open here. It has only lost the focus, so the page keys work again.
    Lesson.Focused(Focusable::None);  // out of the help, to nothing of the lesson's
    Lesson.Key(With(Key::PageDown, false, true));
    EXPECT_EQ(Lesson.Take().Page, 1);
    // The focus returns to the help and Escape closes it. The remembered Next button belongs to
    // page 0, which is no longer shown, so the tab row gets the focus.
    Lesson.Focused(Focusable::Help);
    Lesson.Key(With(Key::Escape));
    EXPECT_EQ(Lesson.Take().Focus, Focusable::Tabs);
}

TEST(Focus, ASwitchedPageTakesItFromTheControlsOfThePageThatWent)
{
    TimedSession Lesson;
    Lesson.Open();
    Lesson.Focused(Focusable::Next);
    Lesson.Key(With(Key::PageDown, false, true));
    view::Update Switched = Lesson.Take();
    EXPECT_EQ(Switched.Page, 1);
    EXPECT_EQ(Switched.Focus, Focusable::Tabs);
    // The same rule in the other direction: the copy text is on page 1, which the next command
    // hides.
    Lesson.Focused(Focusable::CopyText);
    Lesson.Do(Command::ShowPage, 0);
    EXPECT_EQ(Lesson.Take().Focus, Focusable::Tabs);
    Lesson.Do(Command::ShowPage, 1);  // from the tab row it stays there
    EXPECT_FALSE(Lesson.Take().Focus.has_value());
}

// Auto's pace on a clock that moves only when the test says.
TEST(Pace, EachStepIsDueAnIntervalAfterTheLastWasDueWithoutDrift)
{
    TimedSession Lesson;
    // Starting away from 0 shows that the first step is timed from the click: 500 + 1000 = 1500.
    Lesson.Ms = 500;
    Lesson.Do(Command::Auto);
    EXPECT_EQ(Lesson.Take().TickIn, 1000);  // a whole interval after the click
    Lesson.Ms = 1520;                       // a tick 20 ms late
    // Calls the base class on purpose. TimedSession's own Tick would set the clock to the due time
    // and so hide the 20 ms.
    Lesson.view::Session::Tick();
    EXPECT_EQ(Lesson.Steps(), 2);
    // Counted from when the step was due, not from when it came: 1500 + 1000 = 2500, which leaves
    // 2500 - 1520 = 980 to wait.
    EXPECT_EQ(Lesson.TickDue(), 2500.0);  // the beat is kept
    EXPECT_EQ(Lesson.Take().TickIn, 980);
}

TEST(Pace, AnEarlyTickWaitsForTheRestAndAHeldUpOneTakesOneStep)
{
    TimedSession Lesson;
    Lesson.Do(Command::Auto);
    // The step is due at 1000, so this tick takes none and asks for the remaining 100.
    Lesson.Ms = 900;
    Lesson.view::Session::Tick();
    EXPECT_EQ(Lesson.Steps(), 1);
    EXPECT_EQ(Lesson.Take().TickIn, 100);
    // Held up for ten intervals (a hidden page): one step, then a whole interval.
    Lesson.Ms = 10000;
    Lesson.view::Session::Tick();
    // One step for nine seconds of delay: the missed ones are not made up. The next is due at
    // 11000.
    EXPECT_EQ(Lesson.Steps(), 2);
    EXPECT_EQ(Lesson.Take().TickIn, 1000);
    // Late by more than a quarter interval: a fresh interval too, never a quick second step.
    Lesson.Ms = 11400;
    Lesson.view::Session::Tick();
    EXPECT_EQ(Lesson.TickDue(), 12400.0);
}

TEST(Pace, ANewPaceCountsForTheIntervalUnderWay)
{
    TimedSession Lesson;
    Lesson.Do(Command::Auto);
    // The first step was taken at 0, and every due time up to the next step is counted from there:
    // 750 - 400 leaves 350.
    Lesson.Ms = 400;
    Lesson.Do(Command::Faster);  // 750 ms: due 750 after the step
    EXPECT_EQ(Lesson.Take().TickIn, 350);
    Lesson.Do(Command::Slower);
    Lesson.Do(Command::Slower);  // 1.5 s
    // Two slower paces lead from 750 over 1000 to 1500, still counted from the step at 0.
    EXPECT_EQ(Lesson.TickDue(), 1500.0);
    Lesson.Ms = 1000;
    Lesson.SetInterval(view::FastestInterval);  // its moment has passed: due now
    // A moment already passed gives a wait of 0, never a negative one.
    EXPECT_EQ(Lesson.Take().TickIn, 0);
    Lesson.view::Session::Tick();
    EXPECT_EQ(Lesson.Steps(), 2);
    // The late step came at 1000, and the fastest interval of 250 is counted from there.
    EXPECT_EQ(Lesson.TickDue(), 1250.0);
}

TEST(Pace, NoTickIsDueWithoutAutoAndResumingWaitsAWholeInterval)
{
    TimedSession Lesson;
    EXPECT_FALSE(Lesson.Open().TickIn.has_value());
    Lesson.Do(Command::Auto);
    Lesson.Ms = 300;
    Lesson.Do(Command::Pause);
    EXPECT_FALSE(Lesson.Take().TickIn.has_value());
    // A frontend's timer may still fire after the pause, and such a tick must not take a step.
    Lesson.view::Session::Tick();  // one that was already under way
    EXPECT_EQ(Lesson.Steps(), 1);
    Lesson.Ms = 5000;
    Lesson.Do(Command::Pause);
    // A whole interval, not the 700 ms that were left when the pause began.
    EXPECT_EQ(Lesson.Take().TickIn, 1000);
    Lesson.Do(Command::First);  // a jump makes a run by hand
    EXPECT_FALSE(Lesson.Take().TickIn.has_value());
}

// The colours, decided once.
TEST(Looks, SystemColoursAreTheDesktopsAndFallBackWhereUnreadable)
{
    using view::looks::Rgb;
    // With no colours given, Decode uses built-in ones for the system's.
    EXPECT_EQ(view::looks::Decode(display::clInfoBk), (Rgb{0xff, 0xff, 0xdc}));
    EXPECT_EQ(view::looks::Decode(display::clReadMark), (Rgb{255, 194, 128}));
    view::looks::SystemColours Dark;
    Dark.InfoBk = {0x30, 0x30, 0x30};
    Dark.WindowText = {0xee, 0xee, 0xee};
    EXPECT_EQ(view::looks::Decode(display::clInfoBk, Dark), Dark.InfoBk);
    // Maroon values on the dark tooltip colour would be unreadable.
    const Rgb Maroon = view::looks::Decode(display::clMaroon);
    // Dark red on dark grey has too little contrast, so the background falls back to the built-in
    // light one, not to a changed text colour.
    EXPECT_EQ(view::looks::ReadableAgainst(display::clInfoBk, Maroon, Dark), (Rgb{0xff, 0xff, 0xdc}));
    // Light text on cream too; dark text stays the desktop's.
    const Rgb Cream = view::looks::Decode(display::clCream);
    // Here the text is the system's colour and the background is fixed, so it is the text that
    // falls back, to black.
    EXPECT_EQ(view::looks::ReadableAgainst(display::clWindowText, Cream, Dark), (Rgb{0, 0, 0}));
    view::looks::SystemColours Blue;
    Blue.WindowText = {0, 0, 0x80};
    // Dark blue reads well on cream, so the fallback must not replace it.
    EXPECT_EQ(view::looks::ReadableAgainst(display::clWindowText, Cream, Blue), Blue.WindowText);
    // The highest ratio there is: (1 + 0.05) / (0 + 0.05) = 21. The margin only allows for
    // rounding.
    EXPECT_NEAR(view::looks::ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    // The focus ring: the lesson's blue on a light face, the text's colour on a dark one.
    const Rgb Ring = view::looks::Decode(view::looks::FocusRing);
    EXPECT_EQ(view::looks::FocusRingOn({0xef, 0xef, 0xef}, {0, 0, 0}), Ring);
    EXPECT_EQ(view::looks::FocusRingOn({0x31, 0x36, 0x3b}, {0xef, 0xf0, 0xf1}), (Rgb{0xef, 0xf0, 0xf1}));
}

TEST(Looks, TheCurrentLineIsYellowAndEachMeaningHasItsColour)
{
    view::LineLook Line;
    EXPECT_EQ(view::looks::LineBackground(Line), display::clWhite);
    Line.Current = true;
    EXPECT_EQ(view::looks::LineBackground(Line), display::clYellow);
    // The engine's colours mean what the colour table says they mean.
    TimedSession Lesson;
    // Jumps into a run, so that the picture has lines coloured by the engine to check.
    Lesson.Do(Command::GoTo, 70);
    for (int LineNo = 1; LineNo <= lesson::LineCount; ++LineNo) {
        const view::LineLook& Look = Lesson.Shown().Line(LineNo);
        // Font and meaning are stored apart in the look. Working the font out again from the
        // meaning shows whether the two have come to disagree.
        EXPECT_EQ(view::looks::LineFont(Look.Meaning), Look.Font) << "line " << LineNo;
    }
}

// What a screen reader hears, composed once.
TEST(Heard, PanelsAndRowsAreNamedValuedAndDescribed)
{
    TimedSession Lesson;
    // The fourth step writes the cell, so that it has a value and a mark to describe.
    Lesson.Do(Command::GoTo, 4);  // A[1, 1] := 2
    const view::Heard Cell = view::HeardOf(Lesson.Shown(), view::CellPlace{1, 1}, view::Untranslated);
    EXPECT_EQ(Cell.Name, "A[1, 1]");
    EXPECT_EQ(Cell.Value, "2");
    EXPECT_EQ(Cell.Description, "записано");
    // Said joins the value and the description with a comma. For K below there is no description,
    // so the value stands alone.
    EXPECT_EQ(Cell.Said(), "2, записано");
    const view::Heard K = view::HeardOf(Lesson.Shown(), display::Box::K, view::Untranslated);
    EXPECT_EQ(K.Value, "не задано");
    EXPECT_EQ(K.Said(), "не задано");
    const view::Heard Row =
        view::HeardOfLine(Lesson.Shown(), 9, Lesson.Words().Program[8], view::Untranslated);
    EXPECT_EQ(Row.Name, "9: A[i, j] := i + j;");
    // The value keeps the line's six leading spaces, while the name drops them and puts the line
    // number in front.
    EXPECT_EQ(Row.Value, "      A[i, j] := i + j;");
    EXPECT_EQ(Row.Description, "текущая строка, вложенный цикл");
}

}  // namespace
