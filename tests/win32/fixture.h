#pragma once

// The lesson's Win32 window in the test's own process: made, shown and
// driven as a user drives it (clicks, keys, the timer running out), and its
// client area read back pixel by pixel, as the screen shows it.

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "view/commands.h"
#include "win32/Unit1.h"

namespace win32test {

// The window's client area as it shows on the screen.
struct Shot {
    int Width = 0;
    int Height = 0;
    std::vector<DWORD> Pixels;  // 0x00RRGGBB, row by row
    COLORREF At(int X, int Y) const;
    // How many pixels of Where are Colour, or within Tolerance of it in every channel.
    int Count(const RECT& Where, COLORREF Colour, int Tolerance = 0) const;
    bool Save(const char* Path) const;  // a 24-bit BMP, to look at
};
Shot Capture(HWND Window);
// The pixels of Window's client area that differ from the same area once
// Afresh (Window or a part of it) is painted anew, all of it: what the window
// left as it was where it changed. Both shots are saved under Name when any do.
int StalePixels(HWND Window, HWND Afresh, const char* Name);

// A key as the keyboard sends it to the control with the focus.
struct KeyStroke {
    WPARAM Code;
    bool Shift = false;
    bool Ctrl = false;
    bool Repeat = false;
    bool Extended = false;  // the keypad's Enter
};

class LessonWindow : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The window made anew, shown and active, in the language texts:: speaks
    // now, as the command line asks (the test's process goes on when it closes).
    void Open(TForm1::Start At = {std::nullopt, false, false});

    // Every message waiting, through the window's own message loop.
    void Pump();
    void Click(const char* ButtonName);
    void Press(const KeyStroke& Key);
    // Text typed key by key (unshifted characters) where the focus is.
    void Type(const std::string& Text);
    // A press of the mouse on a listing row, in the middle of its code.
    void ClickRow(int LineNo);
    // Auto's timer runs out when the next step is due, on the test's clock.
    void TimerRunsOut();
    HWND Control(const char* Name) const { return Form->Control(Name); }
    // The control that shows a place of the session's focus.
    HWND ControlOf(view::Focusable Where) const;

    double Ms = 0;  // the clock Auto's pace is counted on
    std::unique_ptr<TForm1> Form;
};

// A control's text, in UTF-8.
std::string TextOf(HWND Control);

// Where the design puts things in the client area, at 96 dots per inch.
RECT DesignOnPage(int Left, int Top, int Width, int Height);  // a rectangle of the first page
RECT ListingRow(int LineNo, int Scrolled = 0);                // the code column of a listing row
inline constexpr int DesignRowHeight = 24;                    // Tahoma bold at 24 pixels, leading aside

}  // namespace win32test
