// The lesson program as app/main.cpp starts it (application set-up, TForm1,
// show, exec), plus a probe that reports the first frame and quits;
// startup_bench runs it against the painted floor.

#include <QApplication>

#include "app/Unit1.h"
#include "app/appsetup.h"
#include "bench/firstpaint.h"

int main(int argc, char* argv[])
{
    QApplication Application(argc, argv);
    SetUpApplication(Application);
    TForm1 Form1;
    FirstPaintProbe Probe(&Form1);
    Form1.show();
    return Application.exec();
}
