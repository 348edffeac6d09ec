/*
 * Collects the display operations of one step and composes a Russian sentence from them on
 * request. HighlightLine wipes what was collected, so it has to come before the step's other
 * operations, which only add to the lists and flags. Sentence reads that state without changing it
 * and orders the parts by kind, not by order of arrival.
 */
#include "desktop/widgets/stepnarrator.h"

#include <QCoreApplication>

#include "desktop/widgets/accessibility.h"

namespace display {

namespace {

// "i", "i и j", "i, j и k"
QString Enumeration(const QStringList& Names)
{
    // An empty list gives an empty string, since value(0) tolerates a missing index.
    if (Names.size() < 2)
        return Names.value(0);
    const QStringList Head = Names.mid(0, Names.size() - 1);
    return QCoreApplication::translate("display::StepNarrator", "%1 и %2")
        .arg(Head.join(QStringLiteral(", ")), Names.last());
}

}  // namespace

StepNarrator::StepNarrator(int ConditionLine)
    : Condition(ConditionLine)
{}

// This also drops News, which only Start sets again, so operations arriving before the next
// HighlightLine do not count as news.
void StepNarrator::Clear()
{
    News = false;
    Stopped = false;
    Line = 0;
    Written.clear();
    Read.clear();
    Cleared = false;
    Printed.clear();
    Outcome = 0;
}

void StepNarrator::Start()
{
    Clear();
    News = true;
}

void StepNarrator::HighlightLine(int LineNo)
{
    Start();
    Line = LineNo;
    // No line at all: Stop, at the end of a run or from its button.
    Stopped = LineNo <= 0;
}

void StepNarrator::ColorLine(int LineNo, TColor Color)
{
    if (LineNo != Condition)
        return;
    // Green means the condition held and maroon that it failed; another colour leaves the outcome
    // as it was.
    if (Color == clGreen)
        Outcome = 1;
    else if (Color == clMaroon)
        Outcome = -1;
}

void StepNarrator::MarkRead(Box Panel)
{
    Read << BoxName(Panel);
}

void StepNarrator::ShowValue(Box Panel, const std::string& Text, bool Mark)
{
    // Only an assignment marks its box; Stop's "?!" does not.
    if (Mark)
        Written << QStringLiteral("%1 := %2").arg(BoxName(Panel), QString::fromStdString(Text));
}

void StepNarrator::MarkCellRead(int Row, int Col)
{
    Read << CellName(Row, Col);
}

void StepNarrator::SetCell(int Value, int Row, int Col, bool Mark)
{
    if (Mark)
        Written << QStringLiteral("%1 := %2").arg(CellName(Row, Col)).arg(Value);
}

void StepNarrator::ClearScreen()
{
    Cleared = true;
}

void StepNarrator::AddScreenLine(const std::string& Text)
{
    if (!Text.empty())
        Printed << QString::fromStdString(Text);
}

void StepNarrator::AppendToScreenLine(int, const std::string& Text)
{
    // The piece becomes an entry of its own, whichever line it extends, and is trimmed because
    // spacing that separates it on the screen would end up inside the quotes.
    Printed << QString::fromStdString(Text).trimmed();
}

QString StepNarrator::Sentence() const
{
    // After a stop only the last printed text is told, without a line number. With nothing printed
    // the index is -1, for which value() returns an empty string.
    if (Stopped)
        return Printed.value(Printed.size() - 1);
    QStringList Parts = Written;
    if (!Read.isEmpty())
        Parts << (Read.size() == 1 ? QCoreApplication::translate("display::StepNarrator", "прочитано %1")
                                   : QCoreApplication::translate("display::StepNarrator", "прочитаны %1"))
                     .arg(Enumeration(Read));
    if (Cleared)
        Parts << QCoreApplication::translate("display::StepNarrator", "экран очищен");
    for (const QString& Text : Printed)
        Parts << QCoreApplication::translate("display::StepNarrator", "на экран выведено «%1»").arg(Text);
    if (Outcome != 0)
        Parts << (Outcome > 0 ? QCoreApplication::translate("display::StepNarrator", "условие истинно")
                              : QCoreApplication::translate("display::StepNarrator", "условие ложно"));
    const QString Where = QCoreApplication::translate("display::StepNarrator", "Строка %1").arg(Line);
    return Parts.isEmpty() ? Where : Where + QStringLiteral(": ") + Parts.join(QStringLiteral(", "));
}

}  // namespace display
