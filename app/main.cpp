// The lesson program: one window, and the program ends when it is closed.

#include <QApplication>

#include "app/Unit1.h"

int main(int argc, char* argv[])
{
    QApplication Application(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(LESSON_VERSION));
    // The desktop finds the program's icon through its menu entry; the window's
    // own title bar shows none.
    QGuiApplication::setDesktopFileName(QStringLiteral("array-lesson"));
    TForm1 Form1;
    Form1.show();
    return Application.exec();
}
