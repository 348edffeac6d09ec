#pragma once

// The program's command line, read before Qt starts (a scale, for one, can only
// be set before the application object exists). Plain C++, so that it is tested
// without a display. Options that start with a single dash are Qt's own
// (-platform, -style, ...) and are left to Qt, but for -reverse: the window is
// designed left to right, and mirrored it shows wrongly.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace options {

// The languages the lesson comes in; the first is its own, and the one taken
// where the desktop's is none of them.
inline constexpr std::array<std::string_view, 2> Languages = {"ru", "en"};

// The scales --scale accepts.
inline constexpr double MinScale = 0.5;
inline constexpr double MaxScale = 4.0;

struct Options {
    std::string Language;         // --lang; empty: the desktop's
    std::optional<int> Interval;  // --interval SECONDS, in milliseconds: Auto's pace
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

Parsed Parse(int argc, const char* const* argv);

// The lesson's language for a desktop whose languages are Preferred, most
// wanted first, as BCP 47 names ("en-US", "ru"): the first the lesson comes
// in, else its own.
std::string_view LanguageFor(const std::vector<std::string>& Preferred);

// What --help prints, for the program called Program.
std::string Usage(std::string_view Program);

}  // namespace options
