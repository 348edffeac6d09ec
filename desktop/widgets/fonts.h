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

// The font of a code row and its line number: Tahoma bold at 24 pixels (18 pt
// at 96 dpi), the face a new font gets on the desktop the lesson was made for.
// Where Tahoma is missing, the desktop's default face at the same size; its
// rows may then be taller than the listing's box, which scrolls.
QFont CodeRowFont(bool TahomaAvailable);
QFont CodeRowFont();  // with EnsureTahoma()

}  // namespace display
