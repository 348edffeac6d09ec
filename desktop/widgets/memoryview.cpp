/*
 * Turns the lesson's changes to variables into caption and colour changes on panels that already
 * exist in a form. Bind looks the panels up and must succeed first, because the box operations use
 * the stored pointers unchecked. The cell operations go through Cell and do nothing when it
 * returns null. Caption and fill are independent, so a value shown without a mark keeps the
 * panel's present colour.
 */
#include "desktop/widgets/memoryview.h"

#include <QString>
#include <QWidget>

#include "desktop/widgets/accessibility.h"
#include "desktop/widgets/valuepanel.h"

namespace display {

namespace {

// The search is recursive, so a panel may sit inside nested containers; a widget of that name but
// another type is not found and gives null.
ValuePanel* FindPanel(const QWidget* Form, const QString& Name)
{
    return Form->findChild<ValuePanel*>(Name);
}

}  // namespace

bool MemoryView::Bind(const QWidget* Form)
{
    std::array<ValuePanel*, BoxCount> FoundBoxes{FindPanel(Form, QStringLiteral("z_i")),
                                                 FindPanel(Form, QStringLiteral("z_j")),
                                                 FindPanel(Form, QStringLiteral("z_k"))};
    // Names count from 1 and indices from 0: row 3, column 5 looks up "za35" and stores it at
    // [2][4].
    std::array<std::array<ValuePanel*, CellCols>, CellRows> FoundCells{};
    for (int Row = 1; Row <= CellRows; ++Row)
        for (int Col = 1; Col <= CellCols; ++Col)
            FoundCells[Row - 1][Col - 1] = FindPanel(Form, QStringLiteral("za%1%2").arg(Row).arg(Col));
    for (ValuePanel* Box : FoundBoxes)
        if (!Box)
            return false;
    for (auto& Row : FoundCells)
        for (ValuePanel* Cell : Row)
            if (!Cell)
                return false;
    // The members change only after all 18 lookups have succeeded, so a failed Bind keeps the
    // earlier bindings.
    Boxes = FoundBoxes;
    ZA = FoundCells;
    // A screen reader names each panel by the program's own variable.
    for (Box Panel : {Box::I, Box::J, Box::K})
        BoxPanel(Panel)->setAccessibleName(BoxName(Panel));
    for (int Row = 1; Row <= CellRows; ++Row)
        for (int Col = 1; Col <= CellCols; ++Col)
            Cell(Row, Col)->setAccessibleName(CellName(Row, Col));
    return true;
}

ValuePanel* MemoryView::Cell(int Row, int Col) const
{
    if (!IsCell(Row, Col))
        return nullptr;
    return ZA[static_cast<std::size_t>(Row - 1)][static_cast<std::size_t>(Col - 1)];
}

void MemoryView::MarkPanel(Box Panel, int Mode)
{
    switch (Mode) {
    case ReadMark: BoxPanel(Panel)->SetColor(clReadMark); break;
    // The normal mark is a system colour, which the panel resolves from its palette when it
    // paints.
    case NormalMark: BoxPanel(Panel)->SetColor(clInfoBk); break;
    case WrittenMark: BoxPanel(Panel)->SetColor(clWrittenMark); break;
    default: break;
    }
}

void MemoryView::ShowValue(Box Panel, const std::string& Text, bool Mark)
{
    BoxPanel(Panel)->SetCaption(QString::fromStdString(Text));
    if (Mark)
        MarkWritten(Panel);
}

void MemoryView::ClearCellMarks()
{
    for (auto& Row : ZA)
        for (ValuePanel* Panel : Row)
            Panel->SetColor(clInfoBk);
}

void MemoryView::MarkCell(int Row, int Col, TColor Color)
{
    if (ValuePanel* Panel = Cell(Row, Col))
        Panel->SetColor(Color);
}

void MemoryView::SetCell(int Value, int Row, int Col, bool Mark)
{
    if (ValuePanel* Panel = Cell(Row, Col)) {
        Panel->SetCaption(QString::number(Value));
        if (Mark)
            MarkCellWritten(Row, Col);
    }
}

void MemoryView::SetCellCaption(int Row, int Col, const std::string& Text)
{
    if (ValuePanel* Panel = Cell(Row, Col))
        Panel->SetCaption(QString::fromStdString(Text));
}

}  // namespace display
