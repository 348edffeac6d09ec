#pragma once

// A box of the memory view: a value as a large centred caption on a background
// that tells whether it was just read or written.

#include <QString>
#include <QWidget>

#include "lesson/display.h"

namespace display {

class ValuePanel final : public QWidget {
    Q_OBJECT

public:
    explicit ValuePanel(QWidget* Parent = nullptr);

    QString Caption() const { return Text; }
    void SetCaption(const QString& Caption);

    TColor Color() const { return Fill; }
    void SetColor(TColor Color);

    // The frame: a sunken edge of 2 pixels, a raised bevel of 1 and a
    // 1-pixel border in the panel's own colour.
    static constexpr int FrameWidth = 4;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QString Text = QStringLiteral("?!");
    TColor Fill = clInfoBk;
};

}  // namespace display
