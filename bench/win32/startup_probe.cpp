// The Windows program as win32/main.cpp starts it (its language, COM for the
// screen reader, the window shown), reporting its first complete frame.

#include <windows.h>

#include <ole2.h>

#include "bench/win32/firstframe.h"
#include "desktop/options.h"
#include "win32/Unit1.h"
#include "win32/texts.h"

int main()
{
    texts::SetLanguage(options::LanguageFor(texts::PreferredLanguages()));
    OleInitialize(nullptr);
    TForm1 Form1(GetModuleHandleW(nullptr), view::SteadyClock(), {std::nullopt, false, true});
    Form1.Show(SW_SHOWNORMAL);
    return firstframe::Report();
}
