#pragma once

// The help: the keys from the core's key table and what the window's colours
// and signs mean, each sample drawn as the lesson draws it. A window of its
// own in front of the lesson's; closing it by its frame tells the lesson.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "view/looks.h"
#include "view/words.h"

class HelpWindow final {
public:
    HelpWindow(HINSTANCE Instance, HWND Owner, const view::Translate& Tr, std::function<void()> Closed);
    ~HelpWindow();
    HelpWindow(const HelpWindow&) = delete;
    HelpWindow& operator=(const HelpWindow&) = delete;

    HWND Handle() const { return Window; }
    // Shown centred over Over at Scale, as large as its monitor's work area allows.
    void ShowOver(HWND Over, double Scale, const view::looks::SystemColours& Desktop);
    void Hide();

private:
    struct Line {
        std::wstring Left;
        std::wstring Right;
        enum Kind { Heading, Key, Legend, Gap } What;
        display::TColor Background = 0;  // Legend: the sample's colours
        display::TColor Font = 0;
    };
    LRESULT Message(HWND, UINT, WPARAM, LPARAM);
    SIZE Measure(int Pixels);
    SIZE LayOut(HDC Dc, bool Draw);
    void MakeFonts(int Pixels);

    HWND Window = nullptr;
    std::function<void()> Closed;
    std::vector<Line> Lines;
    view::looks::SystemColours Desktop;
    HFONT Plain = nullptr;
    HFONT Bold = nullptr;
    int Pixels = 0;
    int LeftColumn = 0;
};
