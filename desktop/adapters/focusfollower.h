#pragma once

#include <QList>

class QWidget;

// Where the focus goes when the widget that had it has just been disabled: the
// first enabled widget after it in Row, wrapping round, so that the keys that
// pressed one button can press the next. Qt would move it along the whole tab
// chain instead, to whatever happened to be enabled at the moment it was lost.
// Returns nullptr when Focused is not in Row, is still enabled, or no other
// widget of Row is enabled.
QWidget* FocusAfterDisabled(const QList<QWidget*>& Row, const QWidget* Focused);
