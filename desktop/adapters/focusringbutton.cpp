#include "desktop/adapters/focusringbutton.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>

namespace {

// Which of the keyboard and the mouse was used last, in the whole program. It
// repaints the focused button when that changes, so its ring comes and goes.
class InputWatch final : public QObject {
public:
    // One for the application, made with its first button.
    static InputWatch& Get()
    {
        static QPointer<InputWatch> Watch;
        if (!Watch)
            Watch = new InputWatch(qApp);
        return *Watch;
    }

    bool KeyboardInUse() const { return m_Ring.Shown(); }

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        const bool Before = m_Ring.Shown();
        switch (Event->type()) {
        case QEvent::KeyPress: m_Ring.Key(); break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin: m_Ring.Pointer(); break;
        default: break;
        }
        if (m_Ring.Shown() != Before)
            if (auto* Focused = dynamic_cast<FocusRingButton*>(QApplication::focusWidget()))
                Focused->update();
        return false;
    }

private:
    explicit InputWatch(QObject* App)
        : QObject(App)
    {
        App->installEventFilter(this);
    }

    view::looks::FocusRingShown m_Ring;  // the lesson's rule: from a key until the mouse
};

}  // namespace

FocusRingButton::FocusRingButton(const QString& Text, QWidget* parent)
    : QPushButton(Text, parent)
{
    InputWatch::Get();
}

void FocusRingButton::SetRingColour(const QColor& Colour)
{
    m_Ring = Colour;
    update();
}

QColor FocusRingButton::RingColour() const
{
    return m_Ring.isValid() ? m_Ring : palette().color(QPalette::ButtonText);
}

void FocusRingButton::paintEvent(QPaintEvent* Event)
{
    QPushButton::paintEvent(Event);
    if (!hasFocus() || !InputWatch::Get().KeyboardInUse())
        return;
    // Four bands, not a stroked rectangle: whole pixels, nothing antialiased.
    const QRect Ring = rect().adjusted(FocusRingInset, FocusRingInset, -FocusRingInset, -FocusRingInset);
    const int W = FocusRingWidth;
    const QColor Colour = RingColour();
    QPainter Painter(this);
    Painter.fillRect(Ring.left(), Ring.top(), Ring.width(), W, Colour);
    Painter.fillRect(Ring.left(), Ring.bottom() - W + 1, Ring.width(), W, Colour);
    Painter.fillRect(Ring.left(), Ring.top() + W, W, Ring.height() - 2 * W, Colour);
    Painter.fillRect(Ring.right() - W + 1, Ring.top() + W, W, Ring.height() - 2 * W, Colour);
}
