#include "display/colors.h"

#include <QWidget>

namespace display {

QColor ToQColor(TColor Color, const QPalette& Palette)
{
    if (IsSystemColor(Color)) {
        switch (Color) {
        case clInfoBk: return Palette.color(QPalette::ToolTipBase);
        case clBtnFace: return Palette.color(QPalette::Button);
        case clWindowText: return Palette.color(QPalette::WindowText);
        default: return Palette.color(QPalette::Window);
        }
    }
    return QColor(RedOf(Color), GreenOf(Color), BlueOf(Color));
}

namespace {

// Every step repaints many rows in the colour they already have; leaving those
// alone spares a palette change and a repaint each.
void SetRole(QWidget* Widget, QPalette::ColorRole Role, TColor Color)
{
    QPalette Palette = Widget->palette();
    const QColor Wanted = ToQColor(Color, Palette);
    if (Palette.isBrushSet(QPalette::Active, Role) && Palette.color(Role) == Wanted &&
        Palette.color(QPalette::Disabled, Role) == Wanted)
        return;
    Palette.setColor(Role, Wanted);
    Widget->setPalette(Palette);
}

}  // namespace

void SetBackground(QWidget* Widget, TColor Color)
{
    SetRole(Widget, QPalette::Window, Color);
    Widget->setAutoFillBackground(true);
}

void SetFontColor(QWidget* Widget, TColor Color)
{
    SetRole(Widget, QPalette::WindowText, Color);
}

}  // namespace display
