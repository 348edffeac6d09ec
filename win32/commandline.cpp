#include "win32/commandline.h"

#include <windows.h>

#include <shellapi.h>

#include "win32/texts.h"

namespace commandline {

namespace {

constexpr std::string_view Program = "array-lesson";

// The options of the Windows program: the lesson's own. The part of the
// usage on Qt's single-dash options is left out: they mean nothing here.
std::string WindowsUsage()
{
    const std::string Usage = options::Usage(Program);
    const std::size_t QtPart = Usage.find("Qt's options");
    return QtPart == std::string::npos ? Usage : Usage.substr(0, QtPart);
}

Decision Refused(const std::string& Why)
{
    return {std::nullopt, std::string(Program) + ": " + Why, MB_ICONERROR, 2};
}

}  // namespace

Decision Decide(const std::vector<std::string>& Arguments, std::string_view Version)
{
    std::vector<const char*> argv;
    for (const std::string& Argument : Arguments)
        argv.push_back(Argument.c_str());
    const options::Parsed Parsed = options::Parse(static_cast<int>(argv.size()), argv.data());
    if (!Parsed.Value)
        return Refused(Parsed.Error + (Parsed.TryHelp ? "\nTry 'array-lesson --help'." : ""));
    // Qt's own single-dash options, which the parser passes on to Qt, mean
    // nothing to this program: refused like any other unknown option.
    for (std::size_t n = 1; n < Arguments.size(); ++n) {
        const std::string& Argument = Arguments[n];
        if (Argument.size() > 1 && Argument[0] == '-' && Argument[1] != '-' && Argument != "-h"
            && Argument != "-v")
            return Refused("unknown option " + options::Quoted(Argument)
                           + ": 'array-lesson --help' lists the options");
    }
    const options::Options& Options = *Parsed.Value;
    if (Options.Help)
        return {std::nullopt, WindowsUsage(), MB_ICONINFORMATION, 0};
    if (Options.Version)
        return {std::nullopt, std::string(Program) + " " + std::string(Version), MB_ICONINFORMATION, 0};
    return {Options, {}, 0, 0};
}

std::vector<std::string> Split(const wchar_t* CommandLine)
{
    int Count = 0;
    LPWSTR* Wide = CommandLineToArgvW(CommandLine, &Count);
    std::vector<std::string> Arguments;
    for (int n = 0; n < Count; ++n)
        Arguments.push_back(texts::Utf8(Wide[n]));
    LocalFree(Wide);
    return Arguments;
}

}  // namespace commandline
