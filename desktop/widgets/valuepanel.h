#pragma once

// A box of the memory view: a value as a large centred caption on a background
// that tells whether it was just read or written.

#include <QString>
#include <QWidget>

#include "lesson/display.h"

namespace widgets {

class ValuePanel final : public QWidget {
    Q_OBJECT

public:
    // Caption: the colour of the caption, which the lesson fixes.
    explicit ValuePanel(QWidget* Parent = nullptr, display::TColor Caption = display::clMaroon);

    QString Caption() const { return Text; }
    display::TColor Color() const { return Fill; }
    // What a screen reader says of the value: the caption, or that there is none.
    QString SpokenValue() const { return Spoken; }

    // Shows Caption on Color; Spoken and Mark tell a screen reader the value
    // and what the fill means.
    void Show(const QString& Caption, display::TColor Color, const QString& SpokenValue, const QString& Mark);

    // The frame: a sunken edge of 2 pixels, a raised bevel of 1 and a
    // 1-pixel border in the panel's own colour.
    static constexpr int FrameWidth = 4;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QString Text =
        QString::fromUtf8(display::Unassigned.data(), static_cast<qsizetype>(display::Unassigned.size()));
    display::TColor Fill = display::clInfoBk;
    QString Spoken;
};

}  // namespace widgets
