// The least a Qt Widgets program of the lesson's size can do: an empty window
// with the same client area. A reference beside the painted floor: what any
// window costs before it shows anything.

#include <QApplication>
#include <QWidget>

#include "bench/firstpaint.h"

int main(int argc, char* argv[])
{
    QApplication Application(argc, argv);
    QWidget Window;
    Window.setFixedSize(972, 672);
    FirstPaintProbe Probe(&Window);
    Window.show();
    return Application.exec();
}
