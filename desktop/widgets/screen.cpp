#include "desktop/widgets/screen.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "desktop/widgets/screenbox.h"

namespace widgets {

void Screen::Show(const std::vector<std::string>& Lines, int From)
{
    // An empty screen needs no text box yet: until its first text the box
    // is drawn as an empty one is, which keeps the text box out of start-up.
    if (Lines.empty() && !Out->EditorIfMade())
        return;
    QTextDocument* Document = Out->Editor()->document();
    // Every line ends with a line break, so line From begins block From.
    QTextCursor Cursor(Document);
    if (QTextBlock Block = Document->findBlockByNumber(From); Block.isValid())
        Cursor.setPosition(Block.position());
    else
        Cursor.movePosition(QTextCursor::End);
    Cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    QString New;
    for (std::size_t n = static_cast<std::size_t>(std::max(From, 0)); n < Lines.size(); ++n)
        New += QString::fromStdString(Lines[n]) + QLatin1Char('\n');
    Cursor.insertText(New);
}

QStringList Screen::Lines() const
{
    QStringList Result = Out->PlainText().split(QLatin1Char('\n'));
    Result.removeLast();  // the empty piece after the last line break
    return Result;
}

}  // namespace widgets
