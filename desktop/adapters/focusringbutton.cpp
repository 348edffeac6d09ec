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

    bool KeyboardInUse() const { return m_Keyboard; }

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        switch (Event->type()) {
        case QEvent::KeyPress: Use(true); break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin: Use(false); break;
        default: break;
        }
        return false;
    }

private:
    explicit InputWatch(QObject* App)
        : QObject(App)
    {
        App->installEventFilter(this);
    }

    void Use(bool Keyboard)
    {
        if (Keyboard == m_Keyboard)
            return;
        m_Keyboard = Keyboard;
        if (auto* Focused = dynamic_cast<FocusRingButton*>(QApplication::focusWidget()))
            Focused->update();
    }

    bool m_Keyboard = false;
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
