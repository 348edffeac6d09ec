#include "desktop/adapters/placement.h"

#include <algorithm>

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

QPoint KeptInWorkArea(const QRect& Frame, const QRect& WorkArea)
{
    auto Axis = [](int Start, int Length, int AreaStart, int AreaLength) {
        if (Length > AreaLength)
            return Start;
        return std::clamp(Start, AreaStart, AreaStart + AreaLength - Length);
    };
    return {Axis(Frame.left(), Frame.width(), WorkArea.left(), WorkArea.width()),
            Axis(Frame.top(), Frame.height(), WorkArea.top(), WorkArea.height())};
}

namespace {

void PlaceNow(QWidget* Window)
{
    const QScreen* Screen = QGuiApplication::primaryScreen();
    if (Screen == nullptr)
        return;
    // Frame margins are only known once the window has been shown.
    const QSize Outer = Window->isVisible() ? Window->frameGeometry().size() : Window->size();
    const QPoint Centred = DesktopCentredTopLeft(Screen->virtualGeometry(), Outer);
    // The work area of all monitors together, so that a window centred across
    // two of them stays there, only clear of their task bars.
    // move() positions a top-level window by its frame's top-left corner.
    Window->move(KeptInWorkArea(QRect(Centred, Outer), Screen->availableVirtualGeometry()));
}

// Places the window a second time after its first show. On X11 the frame exists
// only after the window manager has reparented the window, which happens before
// the first expose, so wait for that rather than for the show event itself.
class PlaceAfterFirstExpose final : public QObject {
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

}  // namespace

void PlaceOnDesktopCentre(QWidget* Window)
{
    PlaceNow(Window);
    if (!Window->isVisible())
        new PlaceAfterFirstExpose(Window);  // owned by Window
}
