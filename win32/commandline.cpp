/*
 * Hands the arguments to the core's option parser and turns its outcome into a Decision, tested in
 * this order: a refusal, the help, the version, else the options to open the lesson with.
 */
#include "win32/commandline.h"

#include <windows.h>

#include <shellapi.h>

#include "win32/texts.h"

namespace commandline {

namespace {

constexpr std::string_view Program = "array-lesson";

Decision Refused(const std::string& Why)
{
    // Status 2 tells a refused command line from help and version, which end with 0.
    return {std::nullopt, std::string(Program) + ": " + Why, MB_ICONERROR, 2};
}

}  // namespace

Decision Decide(const std::vector<std::string>& Arguments, std::string_view Version)
{
    // Holds pointers into Arguments, whose strings must stay unchanged while they are parsed.
    std::vector<const char*> argv;
    for (const std::string& Argument : Arguments)
        argv.push_back(Argument.c_str());
    // Qt's single-dash options mean nothing here: refused like any other.
    const options::Parsed Parsed =
        options::Parse(static_cast<int>(argv.size()), argv.data(), options::Platform::Windows);
    if (!Parsed.Value)
        return Refused(Parsed.Error + (Parsed.TryHelp ? "\nTry 'array-lesson --help'." : ""));
    const options::Options& Options = *Parsed.Value;
    if (Options.Help)
        return {std::nullopt,
                options::Usage(Program, options::Platform::Windows,
                               [](std::string_view Context, std::string_view Source) {
                                   // English by its code, since the lesson's language is set only
                                   // after the decision.
                                   return texts::TranslatedInto("en", Context, Source);
                               }),
                MB_ICONINFORMATION, 0};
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
    // The array and its strings are one block, so a single call frees both, after the copies are
    // made.
    LocalFree(Wide);
    return Arguments;
}

}  // namespace commandline
