#pragma once

// Start-up to the first complete frame, as both start-up programs report it:
// from the process's creation (as the system recorded it, so the loading of
// the program and its DLLs counts) to the moment no part of any window waits
// to be painted, printed in milliseconds; and that frame, saved to compare.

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

// The window's client area as a 24-bit picture, so that the two programs'
// frames can be compared.
inline void SaveShot(HWND Window, const char* Path)
{
    RECT Client{};
    GetClientRect(Window, &Client);
    const int Width = Client.right, Height = Client.bottom, Stride = (Width * 3 + 3) & ~3;
    BITMAPINFO Format{};
    Format.bmiHeader = {sizeof(BITMAPINFOHEADER), Width, -Height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    HDC Screen = GetDC(Window);
    HDC Copy = CreateCompatibleDC(Screen);
    void* Bits = nullptr;
    HBITMAP Image = CreateDIBSection(Screen, &Format, DIB_RGB_COLORS, &Bits, nullptr, 0);
    HGDIOBJ Before = SelectObject(Copy, Image);
    BitBlt(Copy, 0, 0, Width, Height, Screen, 0, 0, SRCCOPY);
    GdiFlush();
    BITMAPFILEHEADER Head{0x4D42, 0, 0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    Head.bfSize = Head.bfOffBits + static_cast<DWORD>(Stride * Height);
    if (FILE* File = std::fopen(Path, "wb")) {
        std::fwrite(&Head, sizeof Head, 1, File);
        std::fwrite(&Format.bmiHeader, sizeof Format.bmiHeader, 1, File);
        std::fwrite(Bits, static_cast<std::size_t>(Stride), static_cast<std::size_t>(Height), File);
        std::fclose(File);
    }
    SelectObject(Copy, Before);
    DeleteObject(Image);
    DeleteDC(Copy);
    ReleaseDC(Window, Screen);
}

}  // namespace firstframe
