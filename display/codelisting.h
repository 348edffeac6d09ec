#pragma once

// The numbered program listing: one code row and one gutter row per lesson
// line. After it is built only colours change.

#include <QStringList>
#include <vector>

#include "display/display.h"

class QLabel;
class QWidget;

namespace display {

class CodeListing {
public:
    // Adds the rows to the gutter and code panels, top-down in the order of
    // Lines; every row paints its own white background.
    void Build(const QStringList& Lines, QWidget* NPanel, QWidget* CodePanel);

    // The rows' total height plus a 20-pixel margin: the height of the panel
    // that holds both columns, so the scroll box reaches the last line.
    int PanelHeight() const;

    void HighlightLine(int LineNo);
    void ShowBlock(const TLineSet& Lines);
    void ShowInnerBlock(const TLineSet& Lines);
    void ColorLine(int LineNo, TColor Color);

    int LineCount() const { return static_cast<int>(ACodeString.size()); }
    QLabel* CodeLabel(int LineNo) const;  // nullptr for a line that does not exist

private:
    std::vector<QLabel*> ACodeString;  // index k is line k + 1; the panels own the labels
};

}  // namespace display
