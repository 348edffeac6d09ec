#pragma once

// The listing: a scroll box that paints the program's rows itself (the
// line-number gutter, a blank spacer and the code column, each row in the
// colours of what its line means), scrolls to keep the current row in view,
// gives a screen reader its rows as a list, frames the row the predict mode's
// keyboard frame is on, and tells which row the mouse pressed.

#include <windows.h>

#include <functional>
#include <vector>

#include "view/looks.h"
#include "view/picture.h"
#include "view/session.h"
#include "win32/widgets/accessible.h"
#include "win32/widgets/gdi.h"
#include "win32/widgets/scaled.h"

class CodeListing final {
public:
    // On Page at Where, showing Lesson's rows drawn with Made in Desktop's
    // colours; Pressed hears of a press of the left button on a row.
    CodeListing(HINSTANCE Instance, HWND Page, const RECT& Where, const view::Session& Lesson,
                const Scaled& Made, const view::looks::SystemColours& Desktop,
                std::function<void(int LineNo)> Pressed);

    HWND Handle() const { return Window; }
    // Row LineNo as the picture shows it now; where the window is Shown, it
    // is repainted and a screen reader told.
    void Show(int LineNo, bool Shown);
    // Row LineNo in the scroll box's client area, as scrolled.
    RECT RowRect(int LineNo) const;
    // The rows took another height: the scroll range follows.
    void Rescaled() { ScrollTo(Scroll); }
    // The predict mode's frame over row LineNo (0: none), kept in view.
    void Frame(int LineNo);
    int Framed() const { return FramedRow; }
    // The row at Y in the scroll box's client area, as scrolled; 0: none.
    int LineAt(int Y) const;

private:
    LRESULT Message(HWND, UINT, WPARAM, LPARAM);
    void Paint(HDC Dc, const RECT& Dirty);
    void ScrollTo(int Pixels);
    void KeepInView(int LineNo);
    msaa::Item Heard(int LineNo) const;

    const view::Session& Lesson;
    const Scaled& Made;
    const view::looks::SystemColours& Desktop;
    std::function<void(int)> Pressed;
    HWND Window = nullptr;
    int FramedRow = 0;
    std::vector<view::LineLook> Rows;  // as last shown
    int Scroll = 0;                    // the offset scrolled to
    SCROLLINFO ScrollShown{};          // the scroll bar as last set
    gdi::BackBuffer Buffer;
};
