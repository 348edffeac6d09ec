#pragma once

// The program's command line, the same for every program of the lesson, read
// before any toolkit starts (a scale, for one, can only be set before Qt's
// application object exists). Options that start with a single dash are Qt's
// own: the desktop program takes only those docs/options.md and the manual page
// name (and leaves them to Qt), and the Windows program none. Anything else
// with one dash is refused, so that a typo such as -lang or -scale is told
// rather than silently dropped. -reverse is refused too: the window is
// designed left to right, and mirrored it shows wrongly.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "view/fit.h"
#include "view/words.h"

namespace options {

// The languages the lesson comes in; the first is its own, and the one taken
// where the desktop's is none of them.
inline constexpr std::array<std::string_view, 2> Languages = {"ru", "en"};

// The scales --scale accepts: those a window is shown at.
inline constexpr double MinScale = view::fit::MinScale;
inline constexpr double MaxScale = view::fit::MaxScale;

// Qt's options that the program takes, passed on to Qt as they are; those
// with a value take the argument that follows, whatever it is, as Qt does.
struct QtOption {
    std::string_view Name;
    bool TakesValue;
};
inline constexpr QtOption QtOptions[] = {
    {"-platform", true},      {"-display", true},      {"-style", true},   {"-stylesheet", true},
    {"-platformtheme", true}, {"-qwindowtitle", true}, {"-session", true}, {"-sync", false},
    {"-nograb", false},       {"-dograb", false},
};

// The longest a value is shown in a message, in characters.
inline constexpr std::size_t ShownLength = 60;

// Value as every message shows what a user gave: a control character (the
// escape that starts a terminal's commands, a bell, a line break), a byte that
// is not UTF-8 and the invisible characters that reorder text written out
// (\x1b, \xff, \u202e), a backslash doubled, and a value longer than
// ShownLength characters cut with "…". Nothing a user typed can then move the
// terminal's cursor, retitle or recolour it, or flood it.
std::string Printable(std::string_view Value);
// The same between quotes.
std::string Quoted(std::string_view Value);

struct Options {
    std::string Language;         // --lang; empty: the desktop's
    std::optional<int> Interval;  // --interval SECONDS, in milliseconds: Auto's pace
    std::optional<int> Step;      // --step N: a run by hand at step N
    bool Predict = false;         // --predict: the predict mode on at start
    std::optional<double> Scale;  // --scale F
    bool FitScale = false;        // --scale fit
    std::string QtPlatform;       // Qt's -platform NAME, which QT_QPA_PLATFORM gives otherwise
    bool QtDisplay = false;       // Qt's -display HOST:SCREEN, in place of DISPLAY
    bool Help = false;
    bool Version = false;
};

struct Parsed {
    std::optional<Options> Value;  // empty: Error says what is wrong
    std::string Error;
    bool TryHelp = true;  // whether --help would tell what is wrong
};

// Whose options a program takes beside the lesson's own.
enum class Platform {
    Qt,       // the desktop program: Qt's named single-dash options
    Windows,  // the Windows program: none
};

Parsed Parse(int argc, const char* const* argv, Platform For = Platform::Qt);

// The lesson's language for a desktop whose languages are Preferred, most
// wanted first, as BCP 47 names ("en-US", "ru", in any case): the first the
// lesson comes in, else its own.
std::string_view LanguageFor(const std::vector<std::string>& Preferred);
// The language of that name, in any case ("en", "EN"); none where the lesson
// does not come in it.
std::optional<std::string_view> LanguageNamed(std::string_view Name);

// What --help prints, for the program called Program, with the keys of the
// lesson's key table in the words English gives them.
std::string Usage(std::string_view Program, Platform For, const view::Translate& English);

}  // namespace options
