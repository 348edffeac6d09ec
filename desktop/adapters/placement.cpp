#include "desktop/adapters/placement.h"

#include <algorithm>

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include "view/fit.h"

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

QPoint PlacedTopLeft(const QRect& Desktop, const QRect& WorkArea, const QSize& Client, const QMargins& Frame)
{
    const QSize Outer = Client.grownBy(Frame);
    return KeptInWorkArea(QRect(DesktopCentredTopLeft(Desktop, Outer), Outer), WorkArea);
}

bool ProgramPlacesWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

namespace {

// Where the program last put a window's frame, kept on the window itself.
constexpr char PlacedAt[] = "lessonPlacedAt";

// The frame the window manager has put round a shown window: none where there
// is no window manager, or none yet.
QMargins RealFrame(const QWidget* Window)
{
    const QRect Outer = Window->frameGeometry();
    const QRect Inner = Window->geometry();
    return {Inner.left() - Outer.left(), Inner.top() - Outer.top(), Outer.right() - Inner.right(),
            Outer.bottom() - Inner.bottom()};
}

void PlaceNow(QWidget* Window, const QMargins& Frame)
{
    const QScreen* Screen = QGuiApplication::primaryScreen();
    // A window that a view has taken in since (shown at another scale) is
    // placed by the view: a placement still on its way must not move it there.
    if (Screen == nullptr || Window->graphicsProxyWidget() != nullptr)
        return;
    // The work area of all monitors together, so that a window centred across
    // two of them stays there, only clear of their task bars. move() positions
    // a top-level window by its frame's top-left corner.
    const QPoint Placed =
        PlacedTopLeft(Screen->virtualGeometry(), Screen->availableVirtualGeometry(), Window->size(), Frame);
    Window->setProperty(PlacedAt, Placed);
    Window->move(Placed);
}

// Places the window again once it is shown. On X11 the frame exists only after
// the window manager has reparented the window and said how wide the frame is;
// that is usually before the first expose, but a window manager may tell it
// later, so the frame is looked for at the first expose and at every move and
// activation after it, until it is there. Without a window manager there is
// never a frame: the placement at the first expose, by the bare size, stands.
class PlaceWhenFramed final : public QObject {
public:
    explicit PlaceWhenFramed(QWidget* Window)
        : QObject(Window)
        , m_Window(Window)
    {
        Window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched == m_Window && Event->type() == QEvent::Show && m_Handle == nullptr) {
            // show() creates the native window before the show event. A window
            // shown inside another one (a view) has none: the view places itself.
            m_Handle = m_Window->windowHandle();
            if (m_Handle == nullptr)
                Finish();
            else
                m_Handle->installEventFilter(this);
        } else if (Watched == m_Handle && Event->type() == QEvent::Expose && m_Handle->isExposed()) {
            Look(!m_Exposed);
            m_Exposed = true;
        } else if (m_Exposed
                   && (Event->type() == QEvent::Move || Event->type() == QEvent::ActivationChange)) {
            Look(false);
        }
        return false;
    }

private:
    // Places the window when its frame is known (and then stops looking), or by
    // its bare size when Always.
    void Look(bool Always)
    {
        const QMargins Frame = RealFrame(m_Window);
        const bool Framed = !Frame.isNull();
        if (!Framed && !Always)
            return;
        // Move from the event loop, not from inside the event's handling.
        QTimer::singleShot(0, m_Window, [Window = m_Window, Frame] { PlaceNow(Window, Frame); });
        if (Framed)
            Finish();
    }

    void Finish()
    {
        m_Window->removeEventFilter(this);
        if (m_Handle != nullptr)
            m_Handle->removeEventFilter(this);
        deleteLater();
    }

    QWidget* m_Window;
    QPointer<QWindow> m_Handle;
    bool m_Exposed = false;
};

}  // namespace

bool MovedSincePlaced(const QWidget* Window)
{
    const QVariant Placed = Window->property(PlacedAt);
    return Placed.isValid() && Window->frameGeometry().topLeft() != Placed.toPoint();
}

void PlaceOnDesktopCentre(QWidget* Window)
{
    if (!ProgramPlacesWindows())
        return;
    if (Window->isVisible()) {
        PlaceNow(Window, RealFrame(Window));
        return;
    }
    // Frame margins are known only once the window has been shown: until then,
    // those of a usual frame, the allowance the scale was chosen with.
    constexpr view::fit::Margins Usual = view::fit::UsualFrame;
    PlaceNow(Window, QMargins(Usual.Left, Usual.Top, Usual.Right, Usual.Bottom));
    new PlaceWhenFramed(Window);  // owned by Window
}
