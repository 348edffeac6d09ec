#pragma once

#include <QTabWidget>

// A tab widget whose page area is always (4, 24, Width - 8, Height - 28), whatever
// the font and style, so that pages laid out in pixels fit exactly.
class FixedPageTabWidget final : public QTabWidget {
public:
    explicit FixedPageTabWidget(QWidget* parent = nullptr);
};
