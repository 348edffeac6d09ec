#pragma once

// TColor values as the widgets paint them: the core's colour table with the
// desktop's own colours read from Qt's palette, so the normal mark is
// whatever tooltip colour the desktop uses.

#include <QColor>
#include <QPalette>

#include "lesson/display.h"
#include "view/looks.h"

namespace widgets {

// The desktop's colours as the core knows them, from Palette.
view::looks::SystemColours SystemColoursOf(const QPalette& Palette);
view::looks::Rgb RgbOf(const QColor& Colour);
QColor ToQColor(view::looks::Rgb Colour);
QColor ToQColor(display::TColor Color, const QPalette& Palette);

// Color as drawn next to Fixed, a colour the lesson fixes: where Color is the
// desktop's and would leave the text unreadable, as a dark desktop's would,
// the light desktop's instead (the core decides).
QColor ReadableAgainst(display::TColor Color, const QColor& Fixed, const QPalette& Palette);

// Sets the background (Window) and font (WindowText) roles in every colour group.
void SetBackground(QWidget* Widget, display::TColor Color);
void SetFontColor(QWidget* Widget, display::TColor Color);

}  // namespace widgets
