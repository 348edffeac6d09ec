/*
 * Translates commands and focus places to their names and back. Each table is indexed by the
 * enumerator's value, so a name is a direct lookup and the reverse is a search whose position is
 * the value.
 */
#include "view/commands.h"

#include <algorithm>

namespace view {

namespace {

// In the order of Command. A new command needs its name at the same position, or the later names
// shift.
constexpr std::array<std::string_view, CommandCount> Names = {
    "Start",           "Next",         "Stop",        "Auto",         "Pause",
    "Forward",         "Back",         "First",       "Last",         "GoTo",
    "Faster",          "Slower",       "Help",        "CloseHelp",    "FullScreen",
    "LeaveFullScreen", "ShowPage",     "NextPage",    "PreviousPage", "Predict",
    "AnswerLine",      "AnswerFramed", "AnswerValue", "SkipValue",    "FrameUp",
    "FrameDown",       "FrameDigit"};

// In the order of Focusable, for the same reason.
constexpr std::array<std::string_view, 11> FocusNames = {
    "None", "Tabs", "Screen", "Start", "Next", "Stop", "Auto", "Pause", "CopyText", "Help", "Answer"};

}  // namespace

std::string_view NameOf(Command What)
{
    return Names[IndexOf(What)];
}

// The match is exact, case included: "Back" is found at 6, which is Command::Back; an unknown name
// gives nullopt.
std::optional<Command> CommandNamed(std::string_view Name)
{
    const auto At = std::find(Names.begin(), Names.end(), Name);
    if (At == Names.end())
        return std::nullopt;
    return AllCommands[static_cast<std::size_t>(At - Names.begin())];
}

std::string_view NameOf(Focusable Where)
{
    return FocusNames[static_cast<std::size_t>(Where)];
}

std::optional<Focusable> FocusableNamed(std::string_view Name)
{
    const auto At = std::find(FocusNames.begin(), FocusNames.end(), Name);
    if (At == FocusNames.end())
        return std::nullopt;
    return static_cast<Focusable>(At - FocusNames.begin());
}

}  // namespace view
