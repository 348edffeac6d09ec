#pragma once

#include <QMargins>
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

// Where a window of Client size goes, as the top-left corner of its frame:
// centred, frame included, on Desktop (the bounding rectangle of all monitors),
// then kept clear of the task bars (KeptInWorkArea).
QPoint PlacedTopLeft(const QRect& Desktop, const QRect& WorkArea, const QSize& Client, const QMargins& Frame);

// Whether the program may place its windows at all. A Wayland compositor places
// them itself and a client cannot move a window there: the program leaves it be.
bool ProgramPlacesWindows();

// Whether Window stands elsewhere than where PlaceOnDesktopCentre last put it:
// the user (or the window manager) has moved it since. A window never placed
// has not moved.
bool MovedSincePlaced(const QWidget* Window);

// Places a top-level window with PlacedTopLeft. Before the first show the frame
// is not known yet, so a usual title bar and border are allowed for, and the
// window already opens inside the work area; once the window manager has framed
// the window (which may be after the first expose), it is placed once more with
// the real frame, and then left alone. Does nothing where the compositor places
// windows (ProgramPlacesWindows).
void PlaceOnDesktopCentre(QWidget* Window);
