#pragma once

// The window's fonts. Sizes are pixel heights, so the fixed layout stays fixed
// whatever the desktop's font scaling.

#include <QFont>
#include <QString>

#include "view/layout.h"

namespace widgets {

// Makes "Tahoma" available: a system family where there is one, else Wine's
// free Tahoma when its file is installed. Returns whether Tahoma is available;
// without it Qt falls back to a sans face.
bool EnsureTahoma();

QFont PixelFont(const QString& Family, int PixelHeight, bool Bold);

// The font of a code row and its line number, the layout's Face (Tahoma bold
// at 24 pixels, 18 pt at 96 dpi). Where its face is missing, the desktop's
// default face at the same size; its rows may then be taller than the
// listing's box, which scrolls.
QFont CodeRowFont(const view::layout::Font& Face, bool FaceAvailable);
QFont CodeRowFont(const view::layout::Font& Face);  // Tahoma as EnsureTahoma() finds it

}  // namespace widgets
