#pragma once

// What the program sets on its application object before the window exists:
// the icon, the name the desktop knows it by, and the language: the lesson's
// own texts and Qt's.

#include <QIcon>
#include <QString>

#include <memory>
#include <vector>

#include "view/words.h"

class QApplication;
class QImage;
class QTranslator;

namespace embedded {
struct Image;
}

// An image compiled into the program, as a QImage over its constant pixels.
QImage EmbeddedImage(const embedded::Image& Image);

// The program's icon at 16, 24, 32 and 48 pixels, from the pixels compiled in.
QIcon ProgramIcon();

// The lesson's language as the desktop's languages (QLocale::system()'s, from
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG) ask for it: the first of them the
// lesson comes in, English or Russian; Russian, its own, where none is.
QString DesktopLanguage();

// The lesson's texts in English, looked up in its translation without an
// application object: for --help, which speaks English before Qt starts.
view::Translate EnglishTexts();

// Installs Qt's own translation for Language (its context menus and standard
// dialogs), whatever the system's locale. Returns nullptr where it is not
// installed; Qt's texts then stay English.
std::unique_ptr<QTranslator> QtTranslation(const QString& Language);

// Installs everything Language needs: the lesson's translation (none for
// Russian, the language it is written in) and Qt's own. They stay installed as
// long as the returned translators live.
std::vector<std::unique_ptr<QTranslator>> InstallLanguage(const QString& Language);

// The icon, the desktop file name, the version, and Language for as long as
// the application lives; a window destroyed from outside is closed.
void SetUpApplication(QApplication& Application, const QString& Language = QStringLiteral("ru"));
