/*
 * Searches a row circularly, from a disabled widget's index, for an enabled one.
 */
#include "desktop/adapters/focusfollower.h"

#include <QWidget>

QWidget* FocusAfterDisabled(const QList<QWidget*>& Row, const QWidget* Focused)
{
    const auto At = Row.indexOf(const_cast<QWidget*>(Focused));
    if (At < 0 || Focused->isEnabled())
        return nullptr;
    for (qsizetype Step = 1; Step < Row.size(); ++Step) {
        // With three widgets and At 2, the steps try index 0, then 1.
        QWidget* Candidate = Row[(At + Step) % Row.size()];
        if (Candidate->isEnabled())
            return Candidate;
    }
    return nullptr;
}
