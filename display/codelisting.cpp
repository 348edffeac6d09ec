#include "display/codelisting.h"

#include <QLabel>
#include <QVBoxLayout>

#include "display/colors.h"
#include "display/fonts.h"

namespace display {

namespace {

QLabel* AddRow(QWidget* Panel, const QString& Text, const QFont& Font)
{
    auto* Row = new QLabel(Text, Panel);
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
    return Row;
}

}  // namespace

void CodeListing::Build(const QStringList& Lines, QWidget* NPanel, QWidget* CodePanel)
{
    ACodeString.clear();
    ACodeString.reserve(static_cast<std::size_t>(Lines.size()));
    const QFont Font = CodeRowFont();
    for (int i = 0; i < Lines.size(); ++i) {
        ACodeString.push_back(AddRow(CodePanel, Lines[i], Font));
        QLabel* Number = AddRow(NPanel, QString::number(i + 1), Font);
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

QLabel* CodeListing::CodeLabel(int LineNo) const
{
    if (LineNo < 1 || LineNo > LineCount())
        return nullptr;
    return ACodeString[static_cast<std::size_t>(LineNo - 1)];
}

void CodeListing::HighlightLine(int LineNo)
{
    for (QLabel* Row : ACodeString)
        SetBackground(Row, clWhite);
    if (QLabel* Row = CodeLabel(LineNo))
        SetBackground(Row, clYellow);
}

void CodeListing::ShowBlock(const TLineSet& Lines)
{
    for (int n = 1; n <= LineCount(); ++n)
        SetFontColor(CodeLabel(n), IsMember(Lines, n) ? clBlue : clBlack);
}

void CodeListing::ShowInnerBlock(const TLineSet& Lines)
{
    for (int n = 1; n <= LineCount(); ++n)
        if (IsMember(Lines, n))
            SetFontColor(CodeLabel(n), clViolet);
}

void CodeListing::ColorLine(int LineNo, TColor Color)
{
    if (QLabel* Row = CodeLabel(LineNo))
        SetFontColor(Row, Color);
}

}  // namespace display
