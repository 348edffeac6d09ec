#pragma once

// The help window F1 opens: the keys, and what the colours mean, in the
// lesson's language. Escape closes it.

#include <QDialog>

class HelpWindow final : public QDialog {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* Parent);
};
