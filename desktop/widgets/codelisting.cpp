#include "desktop/widgets/codelisting.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "desktop/widgets/accessibility.h"
#include "desktop/widgets/colors.h"
#include "desktop/widgets/fonts.h"

namespace display {

namespace {

void Prepare(QLabel* Row, QWidget* Panel, const QFont& Font)
{
    Row->setTextFormat(Qt::PlainText);  // "A[i, j] > 5" is text, never markup
    Row->setFont(Font);
    // A row as wide as its column, clipping a long line as a fixed-width
    // listing does, instead of widening the listing.
    Row->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Row->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetBackground(Row, clWhite);
    // Rows stack from the top in the order they are added, with no gaps.
    auto* Column = qobject_cast<QVBoxLayout*>(Panel->layout());
    if (!Column) {
        Column = new QVBoxLayout(Panel);
        Column->setContentsMargins(0, 0, 0, 0);
        Column->setSpacing(0);
        Column->addStretch(1);
    }
    Column->insertWidget(Column->count() - 1, Row);
}

}  // namespace

CodeRow::CodeRow(int LineNo, const QString& Text, QWidget* Parent)
    : QLabel(Text, Parent)
    , Number(LineNo)
{
    // Its number and its text, the blanks of the indentation left out.
    setAccessibleName(QStringLiteral("%1: %2").arg(LineNo).arg(Text.trimmed()));
}

void CodeRow::SetCurrent(bool On)
{
    SetBackground(this, On ? clYellow : clWhite);
    if (On == Current)
        return;
    Current = On;
    NotifySelected(this, On);
    Describe();
}

void CodeRow::SetFontColor(TColor Color, const QString& ColorMeaning)
{
    display::SetFontColor(this, Color);
    if (ColorMeaning == Meaning)
        return;
    Meaning = ColorMeaning;
    Describe();
}

void CodeRow::Describe()
{
    QStringList Parts;
    if (Current)
        Parts << QCoreApplication::translate("display::CodeListing", "текущая строка");
    if (!Meaning.isEmpty())
        Parts << Meaning;
    setAccessibleDescription(Parts.join(QStringLiteral(", ")));
}

void CodeListing::Build(const QStringList& Lines, QWidget* NPanel, QWidget* CodePanel, int ConditionLine)
{
    Condition = ConditionLine;
    ACodeString.clear();
    ACodeString.reserve(static_cast<std::size_t>(Lines.size()));
    const QFont Font = CodeRowFont();
    for (int i = 0; i < Lines.size(); ++i) {
        auto* Row = new CodeRow(i + 1, Lines[i], CodePanel);
        Prepare(Row, CodePanel, Font);
        ACodeString.push_back(Row);
        auto* Number = new QLabel(QString::number(i + 1), NPanel);
        Prepare(Number, NPanel, Font);
        Number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SetFontColor(Number, clGutterGrey);
    }
}

int CodeListing::PanelHeight() const
{
    // Every row has the same font, hence the height of the last one.
    const int Row = ACodeString.empty() ? 0 : ACodeString.back()->sizeHint().height();
    return LineCount() * Row + 20;
}

CodeRow* CodeListing::CodeLabel(int LineNo) const
{
    if (LineNo < 1 || LineNo > LineCount())
        return nullptr;
    return ACodeString[static_cast<std::size_t>(LineNo - 1)];
}

QString CodeListing::MeaningOf(int LineNo, TColor Color) const
{
    switch (Color) {
    case clBlue: return QCoreApplication::translate("display::CodeListing", "выполняемый цикл");
    case clViolet: return QCoreApplication::translate("display::CodeListing", "вложенный цикл");
    case clGreen:
        return LineNo == Condition
                   ? QCoreApplication::translate("display::CodeListing", "условие истинно")
                   : QCoreApplication::translate("display::CodeListing", "выполняется при истинном условии");
    case clMaroon: return QCoreApplication::translate("display::CodeListing", "условие ложно");
    default: return {};
    }
}

void CodeListing::HighlightLine(int LineNo)
{
    for (CodeRow* Row : ACodeString)
        Row->SetCurrent(Row->LineNo() == LineNo);
}

void CodeListing::ShowBlock(const TLineSet& Lines)
{
    ShowBlock(Lines, MeaningOf(0, clBlue));
}

void CodeListing::ShowBlock(const TLineSet& Lines, const QString& Meaning)
{
    for (CodeRow* Row : ACodeString) {
        const bool InBlock = IsMember(Lines, Row->LineNo());
        Row->SetFontColor(InBlock ? clBlue : clBlack, InBlock ? Meaning : QString());
    }
}

void CodeListing::ShowInnerBlock(const TLineSet& Lines)
{
    for (CodeRow* Row : ACodeString)
        if (IsMember(Lines, Row->LineNo()))
            Row->SetFontColor(clViolet, MeaningOf(Row->LineNo(), clViolet));
}

void CodeListing::ColorLine(int LineNo, TColor Color)
{
    if (CodeRow* Row = CodeLabel(LineNo))
        Row->SetFontColor(Color, MeaningOf(LineNo, Color));
}

}  // namespace display
