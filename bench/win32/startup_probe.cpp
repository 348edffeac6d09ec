// The Windows program as win32/main.cpp starts it (its language, COM for the
// screen reader, the window shown), reporting its first complete frame;
// `win32_startup_probe.exe SHOT.bmp` also saves that frame.

#include <windows.h>

#include <ole2.h>

#include "bench/win32/firstframe.h"
#include "view/options.h"
#include "win32/Unit1.h"
#include "win32/texts.h"

int main(int argc, char** argv)
{
    texts::SetLanguage(options::LanguageFor(texts::PreferredLanguages()));
    OleInitialize(nullptr);
    TForm1 Form1(GetModuleHandleW(nullptr), view::SteadyClock(), {std::nullopt, false, true});
    Form1.Show(SW_SHOWNORMAL);
    const int Reported = firstframe::Report();
    if (argc > 1)
        firstframe::SaveShot(Form1.Handle(), argv[1]);
    return Reported;
}
