#pragma once

// The numbered program listing: one code row and one gutter row per lesson
// line. After it is built only colours change, as the picture says.

#include <QLabel>
#include <QStringList>
#include <vector>

#include "lesson/display.h"
#include "view/layout.h"
#include "view/picture.h"

class QWidget;

namespace widgets {

// One line of the listing. Besides its colours it keeps, for screen readers,
// whether it is the current line and what its colours mean.
class CodeRow final : public QLabel {
    Q_OBJECT

public:
    CodeRow(int LineNo, const QString& Text, QWidget* Parent);

    int LineNo() const { return Number; }
    bool IsCurrent() const { return Current; }
    // The line as the picture has it: its background and font colours, and
    // whether it is the current one, which a screen reader hears as selected.
    void Show(const view::LineLook& Look);
    void SetDescription(const QString& Description);
    // The predict mode's frame, which the keyboard moves over the rows.
    void SetFramed(bool Framed);
    bool IsFramed() const { return Framed; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    int Number;
    bool Current = false;
    bool Framed = false;
};

class CodeListing {
public:
    // Adds the rows to the gutter and code panels, top-down in the order of
    // Lines, in Face; every row paints its own background.
    void Build(const QStringList& Lines, const view::layout::Font& Face, QWidget* NPanel, QWidget* CodePanel);

    // The rows' total height plus Margin: the height of the panel that holds
    // both columns, so the scroll box reaches the last line.
    int PanelHeight(int Margin) const;

    int LineCount() const { return static_cast<int>(ACodeString.size()); }
    CodeRow* CodeLabel(int LineNo) const;  // nullptr for a line that does not exist
    // The row at Y in the code column (from its top), 0 where there is none.
    int LineAt(int Y) const;

private:
    std::vector<CodeRow*> ACodeString;  // index k is line k + 1; the panels own the labels
};

}  // namespace widgets
