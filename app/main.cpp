// The lesson program: one window, and the program ends when it is closed.

#include <QApplication>

#include "app/Unit1.h"
#include "app/appsetup.h"

int main(int argc, char* argv[])
{
    QApplication Application(argc, argv);
    SetUpApplication(Application);
    TForm1 Form1;
    Form1.show();
    return Application.exec();
}
