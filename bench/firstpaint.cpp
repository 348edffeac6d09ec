#include "bench/firstpaint.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

#include "bench/benchutil.h"

FirstPaintProbe::FirstPaintProbe(QWidget* Target)
    : Window(Target)
{
    qApp->installEventFilter(this);
}

bool FirstPaintProbe::eventFilter(QObject* Watched, QEvent* Event)
{
    // The first paint event of any of the window's widgets opens the first
    // frame. The repaint manager paints all of them and flushes the backing
    // store in one go, so a call queued now runs once the frame is complete.
    if (!Seen && Event->type() == QEvent::Paint && Watched->isWidgetType()
        && static_cast<QWidget*>(Watched)->window() == Window) {
        Seen = true;
        QMetaObject::invokeMethod(this, &FirstPaintProbe::FrameDone, Qt::QueuedConnection);
    }
    return false;
}

void FirstPaintProbe::FrameDone()
{
    // A round trip to the X server: the frame has reached it, not only the socket.
    QGuiApplication::sync();
    const long long Now = bench::MonotonicNs();
    std::printf("first_frame_ns %lld\nqt %s\nplatform %s\n", Now, qVersion(),
                qPrintable(QGuiApplication::platformName()));
    std::fflush(stdout);
    if (!qEnvironmentVariableIsSet("LESSON_PROBE_STAY"))
        QCoreApplication::quit();
}
