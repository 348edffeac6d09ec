#pragma once

// Tells in one sentence what the last step did, for a screen reader: the line
// it ran, the values it wrote and read, what it printed, how the condition came
// out. It watches the same display operations the window shows, so it needs no
// knowledge of the states: each state starts by highlighting its line, which
// starts a new sentence.

#include <QString>
#include <QStringList>

#include "lesson/display.h"

namespace display {

class StepNarrator final : public Display {
public:
    explicit StepNarrator(int ConditionLine);

    // Forgets what it saw: the next operations make a new sentence.
    void Clear();
    // Whether anything worth telling happened since Clear().
    bool HasNews() const { return News; }
    // "Строка 9: A[1, 1] := 2, прочитаны i и j"; after a Stop, the closing line.
    QString Sentence() const;

    void HighlightLine(int LineNo) override;
    void ShowBlock(const TLineSet&) override {}
    void ShowInnerBlock(const TLineSet&) override {}
    void ColorLine(int LineNo, TColor Color) override;
    void MarkRead(Box Panel) override;
    void MarkNormal(Box) override {}
    void ShowValue(Box Panel, const std::string& Text, bool Mark) override;
    void ClearCellMarks() override {}
    void MarkCellRead(int Row, int Col) override;
    void SetCell(int Value, int Row, int Col, bool Mark) override;
    void SetCellCaption(int, int, const std::string&) override {}
    void ClearScreen() override;
    void AddScreenLine(const std::string& Text) override;
    void AppendToScreenLine(int Index, const std::string& Text) override;

private:
    void Start();

    int Condition;
    bool News = false;
    bool Stopped = false;  // the run ended: its last screen line says so
    int Line = 0;
    QStringList Written;  // "i := 1", "A[1, 1] := 2"
    QStringList Read;     // "i", "A[1, 1]"
    bool Cleared = false;
    QStringList Printed;  // what went onto the screen
    int Outcome = 0;      // the condition: 1 held, -1 did not, 0 not tested
};

}  // namespace display
