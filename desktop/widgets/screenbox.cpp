#include "desktop/widgets/screenbox.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>

namespace widgets {

ScreenBox::ScreenBox(QWidget* Parent, const QFont& TextFont)
    : QFrame(Parent)
    , Font(TextFont)
{
    // As a QPlainTextEdit frames itself, and with its vertical scroll bar, which
    // is always there.
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    Bar = new QScrollBar(Qt::Vertical, this);
    Bar->setRange(0, 0);
    Bar->setFocusPolicy(Qt::NoFocus);
    PlaceScrollBar();
}

QPlainTextEdit* ScreenBox::Editor()
{
    if (Text)
        return Text;
    Text = new QPlainTextEdit(this);
    Text->setObjectName(QStringLiteral("mOutText"));
    // A screen reader names the text box as the box is named.
    Text->setAccessibleName(accessibleName());
    Text->setFont(Font);
    // Read-only, but its text can still be selected and copied by mouse and keys.
    Text->setReadOnly(true);
    Text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text->setFocusPolicy(Qt::StrongFocus);  // read-only would leave it out of the keyboard order
    Text->setUndoRedoEnabled(false);
    Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text->setGeometry(rect());
    // The text box takes the box's place in the keyboard order, and the box no
    // longer takes the focus.
    const bool HadFocus = hasFocus();
    QWidget::setTabOrder(this, Text);
    setFocusPolicy(Qt::NoFocus);
    delete Bar;
    Bar = nullptr;
    if (isVisible())
        Text->show();
    if (HadFocus)
        Text->setFocus(Qt::OtherFocusReason);
    return Text;
}

QString ScreenBox::PlainText() const
{
    return Text ? Text->toPlainText() : QString();
}

void ScreenBox::PlaceScrollBar()
{
    if (!Bar)
        return;
    const QRect Inside = contentsRect();
    const int Width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Bar);
    Bar->setGeometry(Inside.right() - Width + 1, Inside.top(), Width, Inside.height());
}

void ScreenBox::paintEvent(QPaintEvent* Event)
{
    if (!Text) {
        QPainter Painter(this);
        Painter.fillRect(contentsRect(), palette().brush(QPalette::Base));
    }
    QFrame::paintEvent(Event);
}

void ScreenBox::resizeEvent(QResizeEvent* Event)
{
    QFrame::resizeEvent(Event);
    if (Text)
        Text->setGeometry(rect());
    PlaceScrollBar();
}

// The text box takes the keys. The box itself takes the focus by Tab only
// until the text box is made, but the window gives the focus to the box
// whenever the lesson asks for the screen (back from the help, say): it goes
// on to the text box, as if there were no box around it.
void ScreenBox::focusInEvent(QFocusEvent* Event)
{
    QFrame::focusInEvent(Event);
    Editor()->setFocus(Event->reason());
}

void ScreenBox::mousePressEvent(QMouseEvent* Event)
{
    Editor()->setFocus(Qt::MouseFocusReason);
    QFrame::mousePressEvent(Event);
}

void ScreenBox::contextMenuEvent(QContextMenuEvent* Event)
{
    QContextMenuEvent Forwarded(Event->reason(), Event->pos(), Event->globalPos(), Event->modifiers());
    QApplication::sendEvent(Editor()->viewport(), &Forwarded);
    Event->accept();
}

}  // namespace widgets
