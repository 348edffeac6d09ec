#pragma once

// The program's command line, read before Qt starts (a scale, for one, can only
// be set before the application object exists). Plain C++, so that it is tested
// without a display. Options that start with a single dash are Qt's own
// (-platform, -style, ...) and are left to Qt.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace options {

// The languages the lesson comes in; the first is the default.
inline constexpr std::array<std::string_view, 2> Languages = {"ru", "en"};

// The scales --scale accepts.
inline constexpr double MinScale = 0.5;
inline constexpr double MaxScale = 4.0;

struct Options {
    std::string Language{Languages.front()};
    std::optional<double> Scale;  // --scale F
    bool FitScale = false;        // --scale fit
    bool Help = false;
    bool Version = false;
};

struct Parsed {
    std::optional<Options> Value;  // empty: Error says what is wrong
    std::string Error;
};

Parsed Parse(int argc, const char* const* argv);

// What --help prints, for the program called Program.
std::string Usage(std::string_view Program);

}  // namespace options
