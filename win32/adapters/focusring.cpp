/*
 * Tracks whether a key or a mouse press came last and paints the ring from the buttons' custom
 * draw. Saw changes that state and invalidates the focused button; the repaint this causes reaches
 * Draw, which reads the same state. Draw is called at two stages of one painting, and the second
 * comes only if the first asked for it.
 */
#include "win32/adapters/focusring.h"

#include <algorithm>

#include "win32/widgets/gdi.h"

void FocusRing::Saw(UINT Message, HWND Focused)
{
    const bool Was = Shown.Shown();
    switch (Message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: Shown.Key(); break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN: Shown.Pointer(); break;
    default: return;
    }
    // A further key while the ring already shows causes no repaint; only a flip of the state does.
    if (Focused && Shown.Shown() != Was)
        InvalidateRect(Focused, nullptr, FALSE);
}

LRESULT FocusRing::Draw(const NMCUSTOMDRAW& Drawn, double Scale, const view::looks::SystemColours& Desktop)
{
    const bool Ringed = Shown.Shown() && GetFocus() == Drawn.hdr.hwndFrom;
    // The ring takes the place of the system's dotted rectangle, which the
    // button would draw over it after the ring.
    if (Drawn.dwDrawStage == CDDS_PREPAINT)
        return Ringed ? CDRF_NOTIFYPOSTPAINT | CDRF_SKIPPOSTPAINT : CDRF_DODEFAULT;
    if (Drawn.dwDrawStage != CDDS_POSTPAINT || !Ringed)
        return CDRF_DODEFAULT;
    const gdi::Scaler Sized{Scale, {0, 0}};
    const COLORREF Colour =
        gdi::Ref(view::looks::FocusRingOn(view::looks::Decode(display::clBtnFace, Desktop),
                                          view::looks::Decode(display::clWindowText, Desktop)));
    RECT Ring = Drawn.rc;
    InflateRect(&Ring, -Sized(view::looks::FocusRingInset), -Sized(view::looks::FocusRingInset));
    // At least one pixel, so that a small scale cannot round the ring away.
    const int Width = std::max(1, Sized(view::looks::FocusRingWidth));
    // Four bands of whole pixels.
    for (const RECT& Band : {RECT{Ring.left, Ring.top, Ring.right, Ring.top + Width},
                             RECT{Ring.left, Ring.bottom - Width, Ring.right, Ring.bottom},
                             RECT{Ring.left, Ring.top, Ring.left + Width, Ring.bottom},
                             RECT{Ring.right - Width, Ring.top, Ring.right, Ring.bottom}})
        gdi::Fill(Drawn.hdc, Band, Colour);
    return CDRF_DODEFAULT;
}
