#include "win32/adapters/focusring.h"

#include <algorithm>

#include "win32/widgets/gdi.h"

FocusRing::~FocusRing()
{
    DeleteObject(Brush);
}

LRESULT FocusRing::Draw(const NMCUSTOMDRAW& Drawn, double Scale, const view::looks::SystemColours& Desktop)
{
    if (Drawn.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYPOSTPAINT;
    if (Drawn.dwDrawStage != CDDS_POSTPAINT || GetFocus() != Drawn.hdr.hwndFrom)
        return CDRF_DODEFAULT;
    const gdi::Scaler Sized{Scale, {0, 0}};
    const COLORREF Ring =
        gdi::Ref(view::looks::FocusRingOn(view::looks::Decode(display::clBtnFace, Desktop),
                                          view::looks::Decode(display::clWindowText, Desktop)));
    if (!Brush || Colour != Ring) {
        DeleteObject(Brush);
        Colour = Ring;
        Brush = CreateSolidBrush(Colour);
    }
    RECT Where = Drawn.rc;
    InflateRect(&Where, -Sized(3), -Sized(3));
    for (int n = std::max(1, Sized(view::looks::FocusRingWidth)); n > 0; --n) {
        FrameRect(Drawn.hdc, &Where, Brush);
        InflateRect(&Where, -1, -1);
    }
    return CDRF_DODEFAULT;
}
