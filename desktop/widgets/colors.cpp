#include "desktop/widgets/colors.h"

#include <QWidget>

namespace widgets {

view::looks::Rgb RgbOf(const QColor& Colour)
{
    const QColor Rgb = Colour.toRgb();
    return {Rgb.red(), Rgb.green(), Rgb.blue()};
}

view::looks::SystemColours SystemColoursOf(const QPalette& Palette)
{
    return {RgbOf(Palette.color(QPalette::WindowText)), RgbOf(Palette.color(QPalette::Button)),
            RgbOf(Palette.color(QPalette::ToolTipBase)), RgbOf(Palette.color(QPalette::Window))};
}

QColor ToQColor(view::looks::Rgb Colour)
{
    return {Colour.Red, Colour.Green, Colour.Blue};
}

QColor ToQColor(display::TColor Color, const QPalette& Palette)
{
    // Most of the lesson's colours are its own: no palette to read.
    if (!display::IsSystemColor(Color))
        return ToQColor(view::looks::Decode(Color));
    return ToQColor(view::looks::Decode(Color, SystemColoursOf(Palette)));
}

QColor ReadableAgainst(display::TColor Color, const QColor& Fixed, const QPalette& Palette)
{
    return ToQColor(view::looks::ReadableAgainst(Color, RgbOf(Fixed), SystemColoursOf(Palette)));
}

namespace {

// Every step repaints many rows in the colour they already have; leaving those
// alone spares a palette change and a repaint each.
void SetRole(QWidget* Widget, QPalette::ColorRole Role, display::TColor Color)
{
    QPalette Palette = Widget->palette();
    const QColor Wanted = ToQColor(Color, Palette);
    if (Palette.isBrushSet(QPalette::Active, Role) && Palette.color(Role) == Wanted
        && Palette.color(QPalette::Disabled, Role) == Wanted)
        return;
    Palette.setColor(Role, Wanted);
    Widget->setPalette(Palette);
}

}  // namespace

void SetBackground(QWidget* Widget, display::TColor Color)
{
    SetRole(Widget, QPalette::Window, Color);
    Widget->setAutoFillBackground(true);
}

void SetFontColor(QWidget* Widget, display::TColor Color)
{
    SetRole(Widget, QPalette::WindowText, Color);
}

}  // namespace widgets
