#pragma once

// The first page's own drawing: its panels' bevels, the labels on them, and
// the boxes and cells, each value on its mark, painted on a bitmap kept from
// one paint to the next; and what a screen reader hears of the boxes and
// cells, and the step's sentence after them.

#include <windows.h>

#include <string>
#include <vector>

#include "view/looks.h"
#include "view/picture.h"
#include "view/session.h"
#include "win32/widgets/accessible.h"
#include "win32/widgets/gdi.h"
#include "win32/widgets/scaled.h"

class MemoryView final {
public:
    // On Page, showing Lesson's values drawn with Made in Desktop's colours;
    // Sentence: the step's, as the window last said it.
    MemoryView(HWND Page, const view::Session& Lesson, const Scaled& Made,
               const view::looks::SystemColours& Desktop, const std::wstring& Sentence);

    // The box or cell Where as the picture shows it now; where the window is
    // Shown, it is repainted and a screen reader told.
    void Show(const view::Place& Where, bool Shown);
    // The step's sentence changed.
    void Said();
    // A box or cell on the page, at the current scale.
    RECT PanelRect(const view::Place& Where) const;

    // The page's painting messages; whether Message was one.
    bool Paints(UINT Message, WPARAM W);

private:
    void Paint(HDC Dc, const RECT& Dirty);
    void PaintValue(HDC Dc, std::size_t Panel);

    HWND Page;
    const view::Session& Lesson;
    const Scaled& Made;
    const view::looks::SystemColours& Desktop;
    const std::wstring& Sentence;
    std::vector<view::ValueLook> Values;   // as last shown, in the layout's order
    std::vector<std::wstring> LabelTexts;  // in the order of layout::Labels()
    gdi::BackBuffer Buffer;
};
