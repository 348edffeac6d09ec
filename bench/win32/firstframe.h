#pragma once

// Start-up to the first complete frame, as both start-up programs report it:
// from the process's creation (as the system recorded it, so the loading of
// the program and its DLLs counts) to the moment no part of any window waits
// to be painted, printed in milliseconds.

#include <windows.h>

#include <cstdio>

namespace firstframe {

// Runs the message loop until every window is painted, then prints the time.
inline int Report()
{
    MSG Message;
    while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
    GdiFlush();
    FILETIME Created{}, Ended{}, Kernel{}, User{}, Now{};
    GetProcessTimes(GetCurrentProcess(), &Created, &Ended, &Kernel, &User);
    GetSystemTimePreciseAsFileTime(&Now);
    const auto Ticks = [](const FILETIME& Time) {
        return (static_cast<unsigned long long>(Time.dwHighDateTime) << 32) | Time.dwLowDateTime;
    };
    std::printf("%.2f\n", static_cast<double>(Ticks(Now) - Ticks(Created)) / 10000.0);
    std::fflush(stdout);
    return 0;
}

}  // namespace firstframe
