#pragma once

// Stamps the moment a window's first frame has been painted and handed to the
// window system, prints it for startup_bench, and ends the program.

#include <QObject>

class QWidget;

class FirstPaintProbe final : public QObject {
public:
    // Watches every widget of Window's; make it before the window is shown.
    explicit FirstPaintProbe(QWidget* Window);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void FrameDone();

    QWidget* Window;
    bool Seen = false;
};
