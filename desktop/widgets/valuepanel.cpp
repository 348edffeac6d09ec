#include "desktop/widgets/valuepanel.h"

#include <QPainter>

#include "desktop/widgets/accessibility.h"
#include "desktop/widgets/colors.h"

namespace widgets {

ValuePanel::ValuePanel(QWidget* Parent, display::TColor Caption)
    : QWidget(Parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);  // it fills every pixel itself
    QPalette Palette = palette();
    Palette.setColor(QPalette::WindowText, ToQColor(Caption, Palette));
    setPalette(Palette);
}

void ValuePanel::Show(const QString& Caption, display::TColor Color, const QString& SpokenValue,
                      const QString& Mark)
{
    if (SpokenValue != Spoken) {
        NotifyTextChanged(this, Spoken, SpokenValue);
        Spoken = SpokenValue;
    }
    // A screen reader hears the mark as the panel's description.
    if (Color != Fill)
        setAccessibleDescription(Mark);
    if (Caption == Text && Color == Fill)
        return;
    Text = Caption;
    Fill = Color;
    update();
}

void ValuePanel::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    const QPalette& Pal = palette();
    QRect Box = rect();

    // One ring: top and left in one colour, bottom and right in the other.
    // Filled rectangles: every step repaints these panels, and a 1-pixel
    // fillRect costs a fraction of a drawn line.
    auto Ring = [&](const QColor& TopLeft, const QColor& BottomRight) {
        Painter.fillRect(Box.left(), Box.top(), Box.width(), 1, TopLeft);
        Painter.fillRect(Box.left(), Box.top(), 1, Box.height(), TopLeft);
        Painter.fillRect(Box.left(), Box.bottom(), Box.width(), 1, BottomRight);
        Painter.fillRect(Box.right(), Box.top(), 1, Box.height(), BottomRight);
        Box.adjust(1, 1, -1, -1);
    };
    Ring(Pal.color(QPalette::Mid), Pal.color(QPalette::Light));        // sunken edge, outer
    Ring(Pal.color(QPalette::Shadow), Pal.color(QPalette::Midlight));  // sunken edge, inner
    Ring(Pal.color(QPalette::Light), Pal.color(QPalette::Mid));        // raised bevel

    // The caption's maroon is the lesson's; the normal mark is the desktop's
    // tooltip colour only where maroon stays readable on it.
    const view::looks::Paint Shown = view::looks::ValuePaint(Fill, SystemColoursOf(Pal));
    Painter.fillRect(Box, ToQColor(Shown.Back));
    Painter.setPen(ToQColor(Shown.Text));
    Painter.setFont(font());
    Painter.drawText(rect(), Qt::AlignCenter, Text);
}

}  // namespace widgets
