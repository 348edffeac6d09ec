#include "desktop/widgets/screen.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include "desktop/widgets/screenbox.h"

namespace display {

void Screen::ClearScreen()
{
    Out->Editor()->clear();
}

void Screen::AddScreenLine(const std::string& Text)
{
    QTextCursor Cursor(Out->Editor()->document());
    Cursor.movePosition(QTextCursor::End);
    Cursor.insertText(QString::fromStdString(Text) + QLatin1Char('\n'));
}

void Screen::AppendToScreenLine(int Index, const std::string& Text)
{
    if (Index < 0 || Index >= Lines().size())
        return;
    QTextCursor Cursor(Out->Editor()->document()->findBlockByNumber(Index));
    Cursor.movePosition(QTextCursor::EndOfBlock);
    Cursor.insertText(QString::fromStdString(Text));
}

QStringList Screen::Lines() const
{
    QStringList Result = Out->PlainText().split(QLatin1Char('\n'));
    Result.removeLast();  // the empty piece after the last line break
    return Result;
}

}  // namespace display
