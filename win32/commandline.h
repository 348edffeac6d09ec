#pragma once

// What the Windows program does with its command line, decided before any
// window exists: open the lesson with the options given, or tell the user
// something in a message box (a Windows program has no terminal to print to)
// and end with an exit status. The decision shows nothing and starts
// nothing, so that the rule is tested in the test's own process; main.cpp
// only carries it out.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "view/options.h"

namespace commandline {

struct Decision {
    std::optional<options::Options> Open;  // the lesson, with these options
    // Otherwise: what the message box says, its icon (MB_ICONERROR or
    // MB_ICONINFORMATION) and the program's exit status.
    std::string Message;
    unsigned Icon = 0;
    int Status = 0;
};

// Arguments: the program's name first, then its arguments, in UTF-8;
// Version: the program's version, as --version tells it.
Decision Decide(const std::vector<std::string>& Arguments, std::string_view Version);

// A command line as Windows hands it to a program, split as the C runtime
// splits it (quotes, backslashes), in UTF-8.
std::vector<std::string> Split(const wchar_t* CommandLine);

}  // namespace commandline
