#include "desktop/widgets/colors.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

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

double LinearLevel(int Level)
{
    const double Channel = std::clamp(Level, 0, 255) / 255.0;
    return Channel <= 0.03928 ? Channel / 12.92 : std::pow((Channel + 0.055) / 1.055, 2.4);
}

double ContrastRatio(const QColor& A, const QColor& B)
{
    auto Luminance = [](const QColor& C) {
        const QColor Rgb = C.toRgb();
        return 0.2126 * LinearLevel(Rgb.red()) + 0.7152 * LinearLevel(Rgb.green())
               + 0.0722 * LinearLevel(Rgb.blue());
    };
    const double La = Luminance(A);
    const double Lb = Luminance(B);
    return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

namespace {

// A system colour as Qt's own light palette gives it, which is how the lesson
// looks on a plain light desktop.
QColor OnLightDesktop(TColor Color)
{
    switch (Color) {
    case clInfoBk: return {0xff, 0xff, 0xdc};
    case clWindowText: return {0x00, 0x00, 0x00};
    default: return {0xef, 0xef, 0xef};
    }
}

}  // namespace

QColor ReadableAgainst(TColor Color, const QColor& Fixed, const QPalette& Palette)
{
    const QColor Desktop = ToQColor(Color, Palette);
    if (!IsSystemColor(Color) || ContrastRatio(Desktop, Fixed) >= MinTextContrast)
        return Desktop;
    return OnLightDesktop(Color);
}

namespace {

// Every step repaints many rows in the colour they already have; leaving those
// alone spares a palette change and a repaint each.
void SetRole(QWidget* Widget, QPalette::ColorRole Role, TColor Color)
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
