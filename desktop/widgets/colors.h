#pragma once

// TColor values as the widgets paint them. System colours follow the desktop's
// palette, so the normal mark is whatever tooltip colour the desktop uses.

#include <QColor>
#include <QPalette>

#include "lesson/display.h"

namespace display {

QColor ToQColor(TColor Color, const QPalette& Palette);

// The contrast ratio of two colours as WCAG defines it, from 1 to 21. Text
// needs at least MinTextContrast against what it is drawn on.
double ContrastRatio(const QColor& A, const QColor& B);
double LinearLevel(int Level);  // the linear light of an 8-bit sRGB level, from 0 to 1
inline constexpr double MinTextContrast = 4.5;

// Color as drawn next to Fixed, a colour the lesson fixes: a text on a fixed
// background, or a background behind a text of fixed colour. Where Color comes
// from the desktop (a system colour) and would leave the text unreadable, as a
// dark desktop's would, the colour a light desktop gives is used instead.
QColor ReadableAgainst(TColor Color, const QColor& Fixed, const QPalette& Palette);

// Sets the background (Window) and font (WindowText) roles in every colour group.
void SetBackground(QWidget* Widget, TColor Color);
void SetFontColor(QWidget* Widget, TColor Color);

}  // namespace display
