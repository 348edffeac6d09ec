#pragma once

#include <QColor>
#include <QPushButton>

#include "view/looks.h"

// A push button that shows plainly that it has the keyboard focus while the
// keyboard is in use (the last key or mouse button pressed anywhere in the
// program was a key): a ring FocusRingWidth pixels wide inside its edge, in
// its ring colour (the button's text colour until one is given). A projector
// shows the style's own one-pixel mark to nobody. Once the mouse is used again
// the ring goes, so a mouse user sees the button exactly as a plain one.
class FocusRingButton final : public QPushButton {
public:
    explicit FocusRingButton(const QString& Text, QWidget* parent = nullptr);

    void SetRingColour(const QColor& Colour);
    QColor RingColour() const;

    // The lesson's ring, as every frontend draws it.
    static constexpr int FocusRingWidth = view::looks::FocusRingWidth;
    static constexpr int FocusRingInset = view::looks::FocusRingInset;  // inside the style's frame

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QColor m_Ring;
};
