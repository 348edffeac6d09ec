#pragma once

// What a screen reader learns of the lesson. The value panels and the listing's
// rows draw themselves, so Qt cannot tell what they show; these interfaces
// say it in the lesson's own words, as the picture tells them: each panel's
// variable, its value and its mark, each row's number, text, whether it is the
// current one and what its colours mean.

#include <QString>

class QObject;
class QWidget;

namespace widgets {

// Registers the interfaces of the value panels and the listing's rows with Qt.
// Called once, before the first panel or row exists; calling it again does
// nothing.
void InstallAccessibleInterfaces();

// Sends an event that a screen reader listens for, when one listens.
void NotifyTextChanged(QObject* Object, const QString& Before, const QString& After);
void NotifySelected(QObject* Object, bool Selected);

}  // namespace widgets
