#include "tests/support/closing.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTimer>
#include <QWindow>

#include "desktop/Unit1.h"

namespace support {

namespace {

// Holds back the application's quit, and counts it.
class QuitCatcher final : public QObject {
public:
    QuitCatcher() { qApp->installEventFilter(this); }
    ~QuitCatcher() override { qApp->removeEventFilter(this); }
    int Quits = 0;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched != qApp || Event->type() != QEvent::Quit)
            return false;
        ++Quits;
        return true;
    }
};

}  // namespace

QWidget* ShownWindow(const TForm1& Form)
{
    const QGraphicsProxyWidget* Proxy = Form.graphicsProxyWidget();
    if (!Proxy || !Proxy->scene())
        return const_cast<TForm1*>(&Form);
    for (QGraphicsView* View : Proxy->scene()->views())
        if (View->isVisible())
            return View->window();
    return nullptr;
}

bool ClosingEndsTheProgram(QWidget& Window)
{
    QuitCatcher Catcher;
    QTimer::singleShot(0, &Window, [&] {
        // What a window manager's close request becomes in Qt.
        Window.windowHandle()->close();
        // Qt posts its quit while it closes the last window: by the time this
        // comes round, it has, or it never will.
        QMetaObject::invokeMethod(
            qApp, [&] { QCoreApplication::exit(Catcher.Quits > 0 ? 0 : 1); }, Qt::QueuedConnection);
    });
    return QApplication::exec() == 0 && Catcher.Quits > 0;
}

}  // namespace support
