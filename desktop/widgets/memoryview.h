#pragma once

// The memory view: the boxes of i, j and k and the 15 cells of A, each showing
// a value and a mark (read, written or normal).

#include <array>
#include <string>

#include "lesson/display.h"

class QWidget;

namespace display {

class ValuePanel;

enum MarkMode { ReadMark = -1, NormalMark = 0, WrittenMark = 1 };

class MemoryView {
public:
    // Finds the boxes z_i, z_j, z_k and the cells za11 … za35 by name among the
    // children of Form; returns false, binding nothing, if one is missing.
    bool Bind(const QWidget* Form);

    void MarkPanel(Box Panel, int Mode);  // any mode but -1, 0 and 1 changes nothing
    void MarkRead(Box Panel) { MarkPanel(Panel, ReadMark); }
    void MarkNormal(Box Panel) { MarkPanel(Panel, NormalMark); }
    void MarkWritten(Box Panel) { MarkPanel(Panel, WrittenMark); }
    void ShowValue(Box Panel, const std::string& Text, bool Mark);

    void ClearCellMarks();
    void MarkCell(int Row, int Col, TColor Color);  // no such cell: nothing changes
    void MarkCellRead(int Row, int Col) { MarkCell(Row, Col, clReadMark); }
    void MarkCellWritten(int Row, int Col) { MarkCell(Row, Col, clWrittenMark); }
    void SetCell(int Value, int Row, int Col, bool Mark);
    void SetCellCaption(int Row, int Col, const std::string& Text);

    ValuePanel* Cell(int Row, int Col) const;  // nullptr where there is no such cell
    ValuePanel* BoxPanel(Box Panel) const { return Boxes[static_cast<std::size_t>(Panel)]; }

private:
    std::array<ValuePanel*, BoxCount> Boxes{};
    std::array<std::array<ValuePanel*, CellCols>, CellRows> ZA{};  // ZA[row - 1][col - 1]
};

}  // namespace display
