#pragma once

// The buttons' focus ring, which a class sees on a projector where the
// platform's dotted rectangle is lost: drawn over the focused button after
// the button has drawn itself (its custom draw), while the keyboard is in
// use, from a key until the mouse is pressed, as the core's rule says
// (view::looks::FocusRingShown); a mouse user sees a plain button.

#include <windows.h>

#include <commctrl.h>

#include "view/looks.h"

class FocusRing final {
public:
    // A message on its way to the lesson's windows: a key shows the ring, a
    // press of the mouse hides it. Focused: the button with the focus, if one
    // has it, drawn anew where the ring comes or goes.
    void Saw(UINT Message, HWND Focused);
    // NM_CUSTOMDRAW of a button on a window at Scale, in Desktop's colours.
    LRESULT Draw(const NMCUSTOMDRAW& Drawn, double Scale, const view::looks::SystemColours& Desktop);

private:
    view::looks::FocusRingShown Shown;
};
