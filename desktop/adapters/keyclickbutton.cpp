#include "desktop/adapters/keyclickbutton.h"

#include <QKeyEvent>

KeyClickButton::KeyClickButton(const QString& Text, QWidget* parent)
    : QPushButton(Text, parent)
{
    setAutoDefault(false);
    setDefault(false);
}

void KeyClickButton::keyPressEvent(QKeyEvent* Event)
{
    const bool ReturnOrEnter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    // Enter on the keypad carries the keypad modifier; anything else is a chord.
    const bool Plain = (Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (ReturnOrEnter && Plain) {
        if (!Event->isAutoRepeat())
            click();
        Event->accept();
        return;
    }
    QPushButton::keyPressEvent(Event);
}
