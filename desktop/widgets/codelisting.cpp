#include "desktop/widgets/codelisting.h"

#include <QPainter>
#include <QVBoxLayout>

#include "desktop/widgets/accessibility.h"
#include "desktop/widgets/colors.h"
#include "desktop/widgets/fonts.h"
#include "view/looks.h"

namespace widgets {

namespace {

void Prepare(QLabel* Row, QWidget* Panel, const QFont& Font)
{
    Row->setTextFormat(Qt::PlainText);  // "A[i, j] > 5" is text, never markup
    Row->setFont(Font);
    // A row as wide as its column, clipping a long line as a fixed-width
    // listing does, instead of widening the listing.
    Row->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Row->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetBackground(Row, view::looks::ListingBackground);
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
{}

void CodeRow::Show(const view::LineLook& Look)
{
    SetBackground(this, view::looks::LineBackground(Look));
    widgets::SetFontColor(this, Look.Font);
    if (Look.Current == Current)
        return;
    Current = Look.Current;
    NotifySelected(this, Current);
}

void CodeRow::SetFramed(bool On)
{
    if (On == Framed)
        return;
    Framed = On;
    update();
}

// The frame in the focus ring's colour and width, inside the row: whole
// pixels, nothing antialiased, on the white or the yellow of any line.
void CodeRow::paintEvent(QPaintEvent* Event)
{
    QLabel::paintEvent(Event);
    if (!Framed)
        return;
    const QColor Ring = ToQColor(view::looks::Decode(view::looks::FocusRing));
    const int W = view::looks::FocusRingWidth;
    QPainter Painter(this);
    const QRect Edge = rect();
    Painter.fillRect(Edge.left(), Edge.top(), Edge.width(), W, Ring);
    Painter.fillRect(Edge.left(), Edge.bottom() - W + 1, Edge.width(), W, Ring);
    Painter.fillRect(Edge.left(), Edge.top(), W, Edge.height(), Ring);
    Painter.fillRect(Edge.right() - W + 1, Edge.top(), W, Edge.height(), Ring);
}

void CodeRow::SetDescription(const QString& Description)
{
    if (Description != accessibleDescription())
        setAccessibleDescription(Description);
}

void CodeListing::Build(const QStringList& Lines, const view::layout::Font& Face, QWidget* NPanel,
                        QWidget* CodePanel)
{
    ACodeString.clear();
    ACodeString.reserve(static_cast<std::size_t>(Lines.size()));
    const QFont Font = CodeRowFont(Face);
    for (int i = 0; i < Lines.size(); ++i) {
        auto* Row = new CodeRow(i + 1, Lines[i], CodePanel);
        Prepare(Row, CodePanel, Font);
        ACodeString.push_back(Row);
        auto* Number = new QLabel(QString::number(i + 1), NPanel);
        Prepare(Number, NPanel, Font);
        Number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SetFontColor(Number, view::looks::GutterNumber);
    }
}

int CodeListing::PanelHeight(int Margin) const
{
    // Every row has the same font, hence the height of the last one.
    const int Row = ACodeString.empty() ? 0 : ACodeString.back()->sizeHint().height();
    return LineCount() * Row + Margin;
}

int CodeListing::LineAt(int Y) const
{
    for (const CodeRow* Row : ACodeString)
        if (Y >= Row->y() && Y < Row->y() + Row->height())
            return Row->LineNo();
    return 0;
}

CodeRow* CodeListing::CodeLabel(int LineNo) const
{
    if (LineNo < 1 || LineNo > LineCount())
        return nullptr;
    return ACodeString[static_cast<std::size_t>(LineNo - 1)];
}

}  // namespace widgets
