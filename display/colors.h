#pragma once

// TColor values as the widgets paint them. System colours follow the desktop's
// palette, so the normal mark is whatever tooltip colour the desktop uses.

#include <QColor>
#include <QPalette>

#include "display/display.h"

namespace display {

QColor ToQColor(TColor Color, const QPalette& Palette);

// Sets the background (Window) and font (WindowText) roles in every colour group.
void SetBackground(QWidget* Widget, TColor Color);
void SetFontColor(QWidget* Widget, TColor Color);

}  // namespace display
