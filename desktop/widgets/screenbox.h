#pragma once

// The screen's read-only text box, made when it is first needed. A text box is
// the heaviest control of the window (a text document, its layout, its text
// control: about 0.8 MiB of a start-up's memory), and the screen is empty until
// a run begins, so until then the box is drawn as an empty one is: the frame,
// the lesson's cream and the vertical scroll bar. The text box takes its place,
// filling it and its place in the keyboard order, when the first text arrives,
// or when the user first reaches for it: the focus (Tab or a click) or a
// context menu.

#include <QFont>
#include <QFrame>

class QPlainTextEdit;
class QScrollBar;

namespace widgets {

class ScreenBox final : public QFrame {
    Q_OBJECT

public:
    // TextFont: the font of the text, given to the text box when it is made.
    ScreenBox(QWidget* Parent, const QFont& TextFont);

    QPlainTextEdit* Editor();  // makes it on first use
    QPlainTextEdit* EditorIfMade() const { return Text; }
    QString PlainText() const;  // empty until the text box is made

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;

private:
    void PlaceScrollBar();

    QFont Font;
    QScrollBar* Bar = nullptr;  // the empty box's, until the text box is made
    QPlainTextEdit* Text = nullptr;
};

}  // namespace widgets
