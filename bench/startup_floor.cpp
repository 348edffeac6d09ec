// The least a Qt Widgets program of the lesson's size can do: an empty window
// with the same client area. What startup_probe costs beyond this is the lesson's.
//   startup_floor [--label]   # --label: one line of text in it, so that the
//                             # fonts are set up as in any window with text

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

#include "bench/firstpaint.h"

int main(int argc, char* argv[])
{
    QApplication Application(argc, argv);
    QWidget Window;
    Window.setFixedSize(972, 672);
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0)
        new QLabel(QString::fromUtf8("Обработка двумерных массивов."), &Window);
    FirstPaintProbe Probe(&Window);
    Window.show();
    return Application.exec();
}
