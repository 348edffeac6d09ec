#include "desktop/adapters/roundtabproxy.h"

#include <QWidget>

bool RoundTabProxy::focusNextPrevChild(bool Next)
{
    const QWidget* Before = widget() ? widget()->focusWidget() : nullptr;
    if (QGraphicsProxyWidget::focusNextPrevChild(Next) && (!widget() || widget()->focusWidget() != Before))
        return true;
    if (!widget())
        return false;
    // Past the edge: in again from the other end. The proxy gives a focus
    // that comes in by Tab to the window's first control, by Shift+Tab to its
    // last, by the window's own tab order.
    clearFocus();
    setFocus(Next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
