// The lesson program as app/main.cpp starts it, plus a probe that reports the
// first frame and quits; startup_bench runs it against startup_floor.

#include <QApplication>

#include "app/Unit1.h"
#include "bench/firstpaint.h"

int main(int argc, char* argv[])
{
    QApplication Application(argc, argv);
    TForm1 Form1;
    FirstPaintProbe Probe(&Form1);
    Form1.show();
    return Application.exec();
}
