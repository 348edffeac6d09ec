#pragma once

// The predict mode's strip below the pages: the question with its value
// field, the verdict and the score, as the session has them, in the strip's
// look. A screen reader hears each text change (the texts are the labels'
// names) and the field named by the question it answers. The field lets in
// only what a value is typed with: digits and a minus.

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "view/looks.h"
#include "view/predict.h"
#include "win32/widgets/gdi.h"
#include "win32/widgets/scaled.h"

class PredictStrip final {
public:
    // In Form, in the keyboard's order just before Next (the field is then
    // the last control before it), hidden; its parts named in Named.
    PredictStrip(HINSTANCE Instance, HWND Form, HWND Next, const Scaled& Made,
                 const view::looks::SystemColours& Desktop, std::vector<std::pair<const char*, HWND>>& Named);
    PredictStrip(const PredictStrip&) = delete;
    PredictStrip& operator=(const PredictStrip&) = delete;

    HWND Field() const { return Answer; }
    // Mode's texts, and its field shown where a value is asked; shown or
    // hidden with the mode.
    void Show(const view::predict::Shown& Mode);
    const view::predict::Shown& Shown() const { return Now; }
    // Below the window's content at the scale of Sized.
    void Arrange(const gdi::Scaler& Sized);
    // What the field holds, in UTF-8.
    std::string Typed() const;
    // Whether the field keeps out a character typed (a WM_CHAR).
    bool KeepsOut(const MSG& Message) const;

private:
    LRESULT Message(HWND, UINT, WPARAM, LPARAM);
    void SetText(HWND Label, const std::string& Text);

    const Scaled& Made;
    const view::looks::SystemColours& Desktop;
    HWND Strip = nullptr;
    HWND Question = nullptr;
    HWND Answer = nullptr;
    HWND Verdict = nullptr;
    HWND Score = nullptr;
    view::predict::Shown Now;
};
