#include "app/adapters/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

QPoint DesktopCentredTopLeft(const QRect& Desktop, const QSize& Outer)
{
    int Left = Desktop.left() + Desktop.width() / 2 - Outer.width() / 2;
    int Top = Desktop.top() + Desktop.height() / 2 - Outer.height() / 2;
    if (Left < Desktop.left())
        Left = Desktop.left();
    if (Top < Desktop.top())
        Top = Desktop.top();
    return {Left, Top};
}

namespace {

void PlaceNow(QWidget* Window)
{
    const QScreen* Screen = QGuiApplication::primaryScreen();
    if (Screen == nullptr)
        return;
    // Frame margins are only known once the window has been shown.
    const QSize Outer = Window->isVisible() ? Window->frameGeometry().size() : Window->size();
    // move() positions a top-level window by its frame's top-left corner.
    Window->move(DesktopCentredTopLeft(Screen->virtualGeometry(), Outer));
}

// Places the window a second time after its first show. On X11 the frame exists
// only after the window manager has reparented the window, which happens before
// the first expose, so wait for that rather than for the show event itself.
class PlaceAfterFirstExpose final : public QObject
{
public:
    explicit PlaceAfterFirstExpose(QWidget* Window)
        : QObject(Window)
        , m_Window(Window)
    {
        Window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched == m_Window && Event->type() == QEvent::Show) {
            m_Window->removeEventFilter(this);
            // show() creates the native window before the show event.
            m_Handle = m_Window->windowHandle();
            if (m_Handle != nullptr)
                m_Handle->installEventFilter(this);
            else
                Finish();
        } else if (Watched == m_Handle && Event->type() == QEvent::Expose && m_Handle->isExposed()) {
            m_Handle->removeEventFilter(this);
            Finish();
        }
        return false;
    }

private:
    void Finish()
    {
        // Move from the event loop, not from inside the expose handling.
        QTimer::singleShot(0, m_Window, [Window = m_Window] { PlaceNow(Window); });
        deleteLater();
    }

    QWidget* m_Window;
    QPointer<QWindow> m_Handle;
};

} // namespace

void PlaceOnDesktopCentre(QWidget* Window)
{
    PlaceNow(Window);
    if (!Window->isVisible())
        new PlaceAfterFirstExpose(Window); // owned by Window
}
