#pragma once

#include <QGraphicsProxyWidget>

// Shows a window inside a view, where Tab and Shift+Tab go round its controls
// as they do in the window itself. Qt's own proxy stops at the last control
// (or the first, going back), as if other items of the scene came after it;
// a view that shows one window has none, so the focus would stay put.
class RoundTabProxy final : public QGraphicsProxyWidget {
public:
    using QGraphicsProxyWidget::QGraphicsProxyWidget;

protected:
    bool focusNextPrevChild(bool Next) override;
};
