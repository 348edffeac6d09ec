// The lesson program: one window, and the program ends when it is closed.

#include <QApplication>

#include <cstdio>

#include "desktop/Unit1.h"
#include "desktop/appsetup.h"
#include "desktop/fittedwindow.h"
#include "desktop/startup.h"
#include "view/layout.h"

int main(int argc, char* argv[])
{
    // The command line first: a bad option needs no display to be told.
    const options::Parsed Parsed = options::Parse(argc, argv);
    if (!Parsed.Value) {
        std::fprintf(stderr, "array-lesson: %s\n", Parsed.Error.c_str());
        if (Parsed.TryHelp)
            std::fputs("Try 'array-lesson --help'.\n", stderr);
        return 2;
    }
    const options::Options& Options = *Parsed.Value;
    if (Options.Help) {
        std::fputs(options::Usage("array-lesson", options::Platform::Qt, EnglishTexts()).c_str(), stdout);
        return 0;
    }
    if (Options.Version) {
        std::printf("array-lesson %s\n", LESSON_VERSION);
        return 0;
    }

    // At the scale the window needs; ends the program if no window can be shown.
    const QSize Client = Options.Predict ? QSize(view::layout::ClientSizePredicting.Width,
                                                 view::layout::ClientSizePredicting.Height)
                                         : TForm1::DesignedClientSize();
    const startup::Started Started = startup::StartApplication(argc, argv, Options, Client);
    // The language asked for, else the desktop's where the lesson comes in it.
    const QString Language =
        Options.Language.empty() ? DesktopLanguage() : QString::fromStdString(Options.Language);
    SetUpApplication(*Started.Application, Language);
    TForm1 Form1;
    if (Options.Interval)
        Form1.SetInterval(*Options.Interval);
    if (Options.Step)
        Form1.GoToStep(*Options.Step);
    if (Options.Predict)
        Form1.Predict();
    // Smaller than designed, the window is drawn through a view, made after
    // the form and so gone before it; a screen that changes its size while
    // the lesson runs fits it again.
    const FittedWindow Shown(Form1, Options, Started.DesktopScale, Started.ViewScale);
    return Started.Application->exec();
}
