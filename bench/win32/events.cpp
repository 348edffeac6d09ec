// What one event costs the Win32 window under Wine: each kind of event the
// random test sends (a step, a step back, a page switch, help, full screen),
// posted as the keyboard or a click sends it and handled through the
// window's own message loop with its painting, timed with the performance
// counter. Prints the median and the worst of each, and one full repaint for
// comparison.
//
// usage: wine win32_events_bench.exe [ROUNDS]

#include <windows.h>

#include <ole2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "win32/Unit1.h"

namespace {

double Now()
{
    static LARGE_INTEGER Frequency{};
    if (!Frequency.QuadPart)
        QueryPerformanceFrequency(&Frequency);
    LARGE_INTEGER Count{};
    QueryPerformanceCounter(&Count);
    return static_cast<double>(Count.QuadPart) * 1000.0 / static_cast<double>(Frequency.QuadPart);
}

TForm1* Form = nullptr;

void Pump()
{
    MSG Message;
    while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE))
        if (!Form->PreTranslate(Message))
            Form->Dispatch(Message);
}

void Key(WPARAM Code, bool Ctrl = false)
{
    BYTE State[256] = {};
    GetKeyboardState(State);
    State[VK_CONTROL] = Ctrl ? 0x80 : 0;
    SetKeyboardState(State);
    HWND To = GetFocus() ? GetFocus() : Form->Handle();
    const LPARAM Flags =
        1 | static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(Code), MAPVK_VK_TO_VSC) << 16);
    PostMessageW(To, WM_KEYDOWN, Code, Flags);
    PostMessageW(To, WM_KEYUP, Code, Flags | (1 << 30) | (1u << 31));
    Pump();
    State[VK_CONTROL] = 0;
    SetKeyboardState(State);
}

void Report(const char* What, std::vector<double> Ms)
{
    std::sort(Ms.begin(), Ms.end());
    std::printf("%-34s median %7.2f ms  worst %7.2f ms  (%zu)\n", What, Ms[Ms.size() / 2], Ms.back(),
                Ms.size());
}

// Times Event Rounds times; Undo, untimed, puts the window back between them.
void Measure(const char* What, int Rounds, const std::function<void()>& Event,
             const std::function<void()>& Undo = {})
{
    std::vector<double> Ms;
    for (int n = 0; n < Rounds; ++n) {
        const double Start = Now();
        Event();
        Ms.push_back(Now() - Start);
        if (Undo)
            Undo();
    }
    Report(What, Ms);
}

}  // namespace

int main(int argc, char** argv)
{
    const int Rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    OleInitialize(nullptr);
    double Clock = 0;
    TForm1 Window(
        GetModuleHandleW(nullptr), [&Clock] { return Clock; }, TForm1::Start{std::nullopt, false, false});
    Form = &Window;
    Window.Show(SW_SHOW);
    SetForegroundWindow(Window.Handle());
    Pump();
    Measure("full repaint", Rounds, [&] {
        RedrawWindow(Window.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    });
    // Each control alone, its client area and then with its frame (borders
    // and scroll bars, which a visual style draws from stretched images).
    for (const char* Name : {"PageControl1", "ScrollBox1", "mOut", "bbStart"}) {
        HWND Control = Window.Control(Name);
        Measure(Name, Rounds, [Control] {
            RedrawWindow(Control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        });
        Measure("  with its frame", Rounds, [Control] {
            RedrawWindow(Control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_FRAME);
        });
    }
    Key(VK_NEXT);  // started
    Measure("step (PageDown)", Rounds, [] { Key(VK_NEXT); });
    Measure("step back (PageUp)", Rounds, [] { Key(VK_PRIOR); });
    Measure(
        "Home / End (jumps)", Rounds, [] { Key(VK_END); }, [] { Key(VK_HOME); });
    Measure("page switch (Ctrl+Tab)", Rounds, [] { Key(VK_TAB, true); });
    Measure("help (F1, open and close)", Rounds, [] {
        Key(VK_F1);
        Key(VK_ESCAPE);
    });
    // On and off in turn: an even count leaves the window as it was.
    Measure("full screen (F11, on or off)", Rounds * 2, [] { Key(VK_F11); });
    Form = nullptr;
    return 0;
}
