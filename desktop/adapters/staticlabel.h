#pragma once

#include <QLabel>

// A label that ignores the mouse (clicks go to whatever lies beneath it) and never
// takes focus, yet keeps its own colours: a disabled label would be drawn greyed.
class StaticLabel final : public QLabel {
public:
    explicit StaticLabel(QWidget* parent = nullptr);
    StaticLabel(const QString& Text, QWidget* parent = nullptr);
};
