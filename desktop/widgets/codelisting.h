#pragma once

// The numbered program listing: one code row and one gutter row per lesson
// line. After it is built only colours change.

#include <QLabel>
#include <QStringList>
#include <vector>

#include "lesson/display.h"

class QWidget;

namespace display {

// One line of the listing. Besides its colours it keeps what they mean, for
// screen readers: whether it is the current line, and which block or which
// outcome of the condition its font colour shows.
class CodeRow final : public QLabel {
    Q_OBJECT

public:
    CodeRow(int LineNo, const QString& Text, QWidget* Parent);

    int LineNo() const { return Number; }
    bool IsCurrent() const { return Current; }
    void SetCurrent(bool On);  // the yellow background
    void SetFontColor(TColor Color, const QString& Meaning);

private:
    void Describe();

    int Number;
    bool Current = false;
    QString Meaning;
};

class CodeListing {
public:
    // Adds the rows to the gutter and code panels, top-down in the order of
    // Lines; every row paints its own white background. ConditionLine is the
    // line whose green or maroon tells the outcome of a condition; green on any
    // other line marks the statement the condition guards.
    void Build(const QStringList& Lines, QWidget* NPanel, QWidget* CodePanel, int ConditionLine);

    // The rows' total height plus a 20-pixel margin: the height of the panel
    // that holds both columns, so the scroll box reaches the last line.
    int PanelHeight() const;

    void HighlightLine(int LineNo);
    void ShowBlock(const TLineSet& Lines);
    // The same colours, with what the blue stands for when it is not the loop
    // that runs (the colouring before the first run).
    void ShowBlock(const TLineSet& Lines, const QString& Meaning);
    void ShowInnerBlock(const TLineSet& Lines);
    void ColorLine(int LineNo, TColor Color);

    int LineCount() const { return static_cast<int>(ACodeString.size()); }
    CodeRow* CodeLabel(int LineNo) const;  // nullptr for a line that does not exist

private:
    QString MeaningOf(int LineNo, TColor Color) const;

    std::vector<CodeRow*> ACodeString;  // index k is line k + 1; the panels own the labels
    int Condition = 0;
};

}  // namespace display
