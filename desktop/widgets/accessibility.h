#pragma once

// What a screen reader learns of the lesson. The value panels and the listing's
// rows draw themselves, so Qt cannot tell what they show; these interfaces
// say it in the lesson's own words: each panel's variable, its value and its
// mark, each row's number, text, whether it is the current one and what its
// colours mean.

#include <QString>

#include "lesson/display.h"

class QObject;
class QWidget;

namespace display {

QString BoxName(Box Panel);          // "i", "j", "k": the program's own variables
QString CellName(int Row, int Col);  // "A[1, 1]" … "A[3, 5]"

// A panel's value as a screen reader says it: the number, or "не задано" for
// the "?!" of a variable that has none yet.
QString ValueText(const QString& Caption);

// What a mark means: "записано" for the written mark, "прочитано" for the read
// one, nothing for the normal mark.
QString MarkDescription(TColor Mark);

// Registers the interfaces of the value panels and the listing's rows with Qt.
// Called once, before the first panel or row exists; calling it again does
// nothing.
void InstallAccessibleInterfaces();

// Sends an event that a screen reader listens for, when one listens.
void NotifyTextChanged(QObject* Object, const QString& Before, const QString& After);
void NotifySelected(QObject* Object, bool Selected);

}  // namespace display
