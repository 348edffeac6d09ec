#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Top-left corner that centres an Outer-sized window on Desktop; each half is
// rounded down on its own, and the result never lies left of or above the
// desktop's origin. Task bars and monitor borders are deliberately ignored.
QPoint DesktopCentredTopLeft(const QRect& Desktop, const QSize& Outer);

// Where a Frame placed at its top-left corner crosses an edge of WorkArea (the
// desktop without its task bars), the least move that puts it inside; each axis
// on its own, and only along an axis on which the frame fits. Otherwise the
// corner stays where it is.
QPoint KeptInWorkArea(const QRect& Frame, const QRect& WorkArea);

// Centres a top-level window, frame included, on the bounding rectangle of all
// monitors, then keeps it clear of the task bars (KeptInWorkArea). Call it once;
// if the window is not shown yet it is placed again after its first show, when
// the window manager has told us the frame size.
void PlaceOnDesktopCentre(QWidget* Window);
