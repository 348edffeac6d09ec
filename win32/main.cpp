// The lesson program for Windows: one window, and the program ends when it is closed.

#include <windows.h>

#include <ole2.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "desktop/options.h"
#include "win32/Unit1.h"
#include "win32/texts.h"

namespace {

constexpr const wchar_t* Program = L"array-lesson";

// What the Linux program prints: here a message box, as a Windows program
// has no terminal to print to.
void Tell(const std::string& Text, UINT Icon)
{
    MessageBoxW(nullptr, texts::Wide(Text).c_str(), Program, MB_OK | Icon);
}

// The options of the Windows program: the lesson's own. Qt's single-dash
// options mean nothing here and are refused like any other.
std::string WindowsUsage()
{
    const std::string Usage = options::Usage("array-lesson");
    const std::size_t QtPart = Usage.find("Qt's options");
    return QtPart == std::string::npos ? Usage : Usage.substr(0, QtPart);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR, int Show)
{
    // The command line as UTF-8, as the option parser takes it.
    int Count = 0;
    LPWSTR* Wide = CommandLineToArgvW(GetCommandLineW(), &Count);
    std::vector<std::string> Arguments;
    for (int n = 0; n < Count; ++n)
        Arguments.push_back(texts::Utf8(Wide[n]));
    LocalFree(Wide);
    std::vector<const char*> argv;
    for (const std::string& Argument : Arguments)
        argv.push_back(Argument.c_str());
    const options::Parsed Parsed = options::Parse(static_cast<int>(argv.size()), argv.data());
    if (!Parsed.Value) {
        Tell("array-lesson: " + Parsed.Error + (Parsed.TryHelp ? "\nTry 'array-lesson --help'." : ""),
             MB_ICONERROR);
        return 2;
    }
    // Qt's own single-dash options, which the parser passes on to Qt, mean
    // nothing to this program: refused like any other unknown option.
    for (std::size_t n = 1; n < Arguments.size(); ++n) {
        const std::string& Argument = Arguments[n];
        if (Argument.size() > 1 && Argument[0] == '-' && Argument[1] != '-' && Argument != "-h"
            && Argument != "-v") {
            Tell("array-lesson: unknown option " + options::Quoted(Argument)
                     + ": 'array-lesson --help' lists the options",
                 MB_ICONERROR);
            return 2;
        }
    }
    const options::Options& Options = *Parsed.Value;
    if (Options.Help) {
        Tell(WindowsUsage(), MB_ICONINFORMATION);
        return 0;
    }
    if (Options.Version) {
        Tell(std::string("array-lesson ") + LESSON_VERSION, MB_ICONINFORMATION);
        return 0;
    }

    // The language asked for, else the user's where the lesson comes in it.
    texts::SetLanguage(Options.Language.empty() ? options::LanguageFor(texts::PreferredLanguages())
                                                : std::string_view(Options.Language));
    // A screen reader's requests for the window's items are answered through COM.
    OleInitialize(nullptr);
    TForm1 Form1(Instance, view::SteadyClock(), {Options.Scale, Options.FitScale, true});
    if (Options.Interval)
        Form1.SetInterval(*Options.Interval);
    if (Options.Step)
        Form1.GoToStep(*Options.Step);
    Form1.Show(Show);

    MSG Message;
    while (GetMessageW(&Message, nullptr, 0, 0) > 0)
        if (!Form1.PreTranslate(Message))
            Form1.Dispatch(Message);
    return static_cast<int>(Message.wParam);
}
