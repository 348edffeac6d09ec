#pragma once

// The buttons' focus ring, which a class sees on a projector where the
// platform's dotted rectangle is lost: drawn over the focused button after
// the button has drawn itself (its custom draw).

#include <windows.h>

#include <commctrl.h>

#include "view/looks.h"

class FocusRing final {
public:
    FocusRing() = default;
    ~FocusRing();
    FocusRing(const FocusRing&) = delete;
    FocusRing& operator=(const FocusRing&) = delete;

    // NM_CUSTOMDRAW of a button on a window at Scale, in Desktop's colours.
    LRESULT Draw(const NMCUSTOMDRAW& Drawn, double Scale, const view::looks::SystemColours& Desktop);

private:
    HBRUSH Brush = nullptr;
    COLORREF Colour = 0;
};
