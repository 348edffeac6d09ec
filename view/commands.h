#pragma once

// Everything a user can do with the lesson, whichever frontend shows it: the
// five buttons, the steps back and the jumps, Auto's pace, the help, full
// screen and the pages. A frontend turns a click, a key or a touch into one
// of these and hands it to the session, which decides whether it can be done
// now and what it does; so every frontend offers the same actions under the
// same conditions.

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <string_view>

#include "lesson/lesson.h"

namespace view {

enum class Command {
    // The footer's five buttons, in the order of lesson::AllButtons.
    Start,
    Next,
    Stop,
    Auto,
    Pause,
    Forward,  // a presenter remote's "next": Next in a run by hand; with no run going, Start
    Back,     // one step back in a run by hand; after a run has ended, its last step again
    First,    // the run's first step, by hand
    Last,     // the run's last step, the answer shown, by hand
    GoTo,     // step N of a run, by hand; the run's last step ends it
    Faster,   // Auto's pace: the next shorter interval
    Slower,
    Help,             // the help with the keys and the colours
    CloseHelp,        //
    FullScreen,       // full screen, or back from it
    LeaveFullScreen,  //
    ShowPage,         // page N: 0 the demonstration, 1 the program text to copy
    NextPage,
    PreviousPage,
    // The predict mode: on or off; the answers to its questions (line N, the
    // row in the keyboard's frame, value N, no value), and the frame moved up,
    // down or to the row whose number is being typed (digit N).
    Predict,
    AnswerLine,
    AnswerFramed,
    AnswerValue,
    SkipValue,
    FrameUp,
    FrameDown,
    FrameDigit,
};
inline constexpr std::size_t CommandCount = 27;
inline constexpr std::array<Command, CommandCount> AllCommands = {
    Command::Start,      Command::Next,         Command::Stop,         Command::Auto,
    Command::Pause,      Command::Forward,      Command::Back,         Command::First,
    Command::Last,       Command::GoTo,         Command::Faster,       Command::Slower,
    Command::Help,       Command::CloseHelp,    Command::FullScreen,   Command::LeaveFullScreen,
    Command::ShowPage,   Command::NextPage,     Command::PreviousPage, Command::Predict,
    Command::AnswerLine, Command::AnswerFramed, Command::AnswerValue,  Command::SkipValue,
    Command::FrameUp,    Command::FrameDown,    Command::FrameDigit};

constexpr std::size_t IndexOf(Command What)
{
    return static_cast<std::size_t>(What);
}

// The commands that can be given now, by IndexOf.
using CommandSet = std::bitset<CommandCount>;

// Each command's name, as a page or a test writes it ("Start", "Back", "GoTo").
std::string_view NameOf(Command What);
std::optional<Command> CommandNamed(std::string_view Name);

// The command of a footer button, and the button of a command, if it has one.
constexpr Command CommandOf(lesson::Button Which)
{
    return static_cast<Command>(lesson::IndexOf(Which));
}
constexpr std::optional<lesson::Button> ButtonOf(Command What)
{
    if (IndexOf(What) < lesson::ButtonCount)
        return lesson::AllButtons[IndexOf(What)];
    return std::nullopt;
}

// What holds the keyboard focus: the lesson's controls in their keyboard
// order (the tab row, the screen, the five buttons; on the second page the
// program's text), the help, the predict mode's value field, or nothing the
// lesson knows of.
enum class Focusable { None, Tabs, Screen, Start, Next, Stop, Auto, Pause, CopyText, Help, Answer };

constexpr Focusable FocusableOf(lesson::Button Which)
{
    return static_cast<Focusable>(static_cast<int>(Focusable::Start)
                                  + static_cast<int>(lesson::IndexOf(Which)));
}
constexpr std::optional<lesson::Button> ButtonOf(Focusable Where)
{
    const int At = static_cast<int>(Where) - static_cast<int>(Focusable::Start);
    if (At >= 0 && At < static_cast<int>(lesson::ButtonCount))
        return lesson::AllButtons[static_cast<std::size_t>(At)];
    return std::nullopt;
}
std::string_view NameOf(Focusable Where);
std::optional<Focusable> FocusableNamed(std::string_view Name);

}  // namespace view
