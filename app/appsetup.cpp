#include "app/appsetup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

QIcon ProgramIcon()
{
    QIcon Icon;
    for (int Size : {16, 24, 32, 48})
        Icon.addFile(QStringLiteral(":/icon/hicolor/%1x%1/array-lesson.png").arg(Size), QSize(Size, Size));
    return Icon;
}

bool LoadQtTranslation(QApplication& Application, const QString& Language)
{
    auto* Translator = new QTranslator(&Application);
    if (!Translator->load(QStringLiteral("qtbase_") + Language,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete Translator;
        return false;
    }
    QCoreApplication::installTranslator(Translator);
    return true;
}

void SetUpApplication(QApplication& Application)
{
    QApplication::setApplicationVersion(QStringLiteral(LESSON_VERSION));
    // Title bars, task bars and Alt-Tab take the icon from here on every
    // platform; an installed menu entry names the same icon.
    QApplication::setWindowIcon(ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("array-lesson"));
    // Every text of the window is Russian, Qt's context menus included.
    LoadQtTranslation(Application, QStringLiteral("ru"));
}
