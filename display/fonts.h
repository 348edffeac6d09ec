#pragma once

// The window's fonts. Sizes are pixel heights, so the fixed layout stays fixed
// whatever the desktop's font scaling.

#include <QFont>
#include <QString>

namespace display {

// Makes "Tahoma" available: a system family where there is one, else Wine's
// free Tahoma when its file is installed. Returns whether Tahoma is available;
// without it Qt falls back to a sans face.
bool EnsureTahoma();

QFont PixelFont(const QString& Family, int PixelHeight, bool Bold);

// The font of a code row: the toolkit's default face, 18 pt, bold; the window's
// own font is not used.
QFont CodeRowFont();

}  // namespace display
