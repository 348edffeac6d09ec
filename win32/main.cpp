// The lesson program for Windows: one window, and the program ends when it is closed.

#include <windows.h>

#include <ole2.h>

#include "win32/Unit1.h"
#include "win32/commandline.h"
#include "win32/texts.h"

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR, int Show)
{
    const commandline::Decision Decided =
        commandline::Decide(commandline::Split(GetCommandLineW()), LESSON_VERSION);
    if (!Decided.Open) {
        MessageBoxW(nullptr, texts::Wide(Decided.Message).c_str(), L"array-lesson", MB_OK | Decided.Icon);
        return Decided.Status;
    }
    const options::Options& Options = *Decided.Open;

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
    if (Options.Predict)
        Form1.Predict();
    Form1.Show(Show);

    MSG Message;
    while (GetMessageW(&Message, nullptr, 0, 0) > 0)
        if (!Form1.PreTranslate(Message))
            Form1.Dispatch(Message);
    return static_cast<int>(Message.wParam);
}
