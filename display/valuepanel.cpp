/*
 * Paints a value as a centred caption on a coloured fill inside a bevelled frame. The setters only
 * store the new caption or colour and request a repaint, and paintEvent draws from that stored
 * state; setting the same value again costs no repaint.
 */
#include "display/valuepanel.h"

#include <QPainter>

#include "display/colors.h"

namespace display {

ValuePanel::ValuePanel(QWidget* Parent) : QWidget(Parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);   // it fills every pixel itself
    QPalette Palette = palette();
    // The caption colour lives in the palette, where paintEvent reads it back; clMaroon,
    // 0x00000080, has its red in the low byte and becomes RGB (128, 0, 0).
    Palette.setColor(QPalette::WindowText, ToQColor(clMaroon, Palette));
    setPalette(Palette);
}

void ValuePanel::SetCaption(const QString& Caption)
{
    if (Caption == Text)
        return;
    Text = Caption;
    update();
}

void ValuePanel::SetColor(TColor Color)
{
    if (Color == Fill)
        return;
    Fill = Color;
    update();
}

void ValuePanel::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    const QPalette& Pal = palette();
    QRect Box = rect().adjusted(0, 0, -1, -1);

    // One ring: top and left in one colour, bottom and right in the other.
    auto Ring = [&](const QColor& TopLeft, const QColor& BottomRight) {
        Painter.setPen(TopLeft);
        Painter.drawLine(Box.topLeft(), Box.topRight());
        Painter.drawLine(Box.topLeft(), Box.bottomLeft());
        // Drawn second, this colour takes the two corners both pairs of lines share.
        Painter.setPen(BottomRight);
        Painter.drawLine(Box.bottomLeft(), Box.bottomRight());
        Painter.drawLine(Box.topRight(), Box.bottomRight());
        // Shrinking Box here nests the next ring inside this one, so the order of the Ring calls
        // is the order from the outside in.
        Box.adjust(1, 1, -1, -1);
    };
    Ring(Pal.color(QPalette::Mid), Pal.color(QPalette::Light));        // sunken edge, outer
    Ring(Pal.color(QPalette::Shadow), Pal.color(QPalette::Midlight));  // sunken edge, inner
    Ring(Pal.color(QPalette::Light), Pal.color(QPalette::Mid));        // raised bevel

    Painter.fillRect(Box.adjusted(0, 0, 1, 1), ToQColor(Fill, Pal));
    Painter.setPen(Pal.color(QPalette::WindowText));
    Painter.setFont(font());
    Painter.drawText(rect(), Qt::AlignCenter, Text);
}

}  // namespace display
