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
    // Caption: the colour of the caption, which the lesson fixes.
    explicit ValuePanel(QWidget* Parent = nullptr, TColor Caption = clMaroon);

    QString Caption() const { return Text; }
    TColor Color() const { return Fill; }
    // What a screen reader says of the value: the caption, or that there is none.
    QString SpokenValue() const { return Spoken; }

    // Shows Caption on Color; Spoken and Mark tell a screen reader the value
    // and what the fill means.
    void Show(const QString& Caption, TColor Color, const QString& SpokenValue, const QString& Mark);

    // The frame: a sunken edge of 2 pixels, a raised bevel of 1 and a
    // 1-pixel border in the panel's own colour.
    static constexpr int FrameWidth = 4;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QString Text = QString::fromUtf8(Unassigned.data(), static_cast<qsizetype>(Unassigned.size()));
    TColor Fill = clInfoBk;
    QString Spoken;
};

}  // namespace display
