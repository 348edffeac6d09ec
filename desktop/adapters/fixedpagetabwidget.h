#pragma once

#include <QMargins>
#include <QTabWidget>

// A tab widget whose pages always lie within Inset of its edges (by default
// 4, 24, 4 and 4 pixels: left, top, right, bottom), whatever the font and
// style, so that pages laid out in pixels fit exactly.
class FixedPageTabWidget final : public QTabWidget {
public:
    explicit FixedPageTabWidget(QWidget* parent = nullptr, const QMargins& Inset = QMargins(4, 24, 4, 4));
};
