#pragma once

// What the program sets on its application object before the window exists:
// the icon, the name the desktop knows it by, and Qt's own texts in the
// lesson's language.

#include <QIcon>
#include <QString>

class QApplication;

// The program's icon at 16, 24, 32 and 48 pixels, from the embedded PNGs.
QIcon ProgramIcon();

// Installs Qt's own translation for Language (its context menus and standard
// dialogs), whatever the system's locale. Returns false where the translation
// is not installed; Qt's texts then stay English.
bool LoadQtTranslation(QApplication& Application, const QString& Language);

void SetUpApplication(QApplication& Application);
