#pragma once

// The lesson's one window. It builds its controls from the layout tables,
// shows what the lesson engine tells it through display::Display, and gives
// the engine its five buttons and its step timer through lesson::Controls. The
// handlers only forward to the engine.

#include <QWidget>

#include <array>

#include "desktop/widgets/codelisting.h"
#include "desktop/widgets/memoryview.h"
#include "desktop/widgets/screen.h"
#include "desktop/widgets/stepnarrator.h"
#include "lesson/lesson.h"
#include "lesson/script.h"

class QFrame;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class FixedPageTabWidget;
class StepTimer;

namespace display {
class ScreenBox;
}

class TForm1 final : public QWidget, public display::Display, public lesson::Controls {
    Q_OBJECT

public:
    explicit TForm1(QWidget* Parent = nullptr);
    ~TForm1() override;

    // The window's client area, in the lesson's own pixels (its scale aside).
    static QSize DesignedClientSize();

    // The handlers, each bound to its control's event.
    void bbStartClick();
    void bbNextClick();
    void bbStopClick();
    void bbAutoClick();
    void bbPauseAutoClick();
    void Timer1Timer();
    // PageUp on the first page: back one step in a run by hand (PageDown is a
    // click on Next).
    void StepBackKey();

    const lesson::Lesson& Engine() const { return Lesson; }
    lesson::Lesson& Engine() { return Lesson; }
    const display::CodeListing& Listing() const { return CodeRows; }
    const display::MemoryView& Memory() const { return Cells; }
    display::MemoryView& Memory() { return Cells; }
    QStringList ScreenLines() const { return Out.Lines(); }

    // The lesson's texts in the language of the installed translation.
    static lesson::Texts TranslatedTexts();

    // display::Display
    void HighlightLine(int LineNo) override;
    void ShowBlock(const display::TLineSet& Lines) override;
    void ShowInnerBlock(const display::TLineSet& Lines) override;
    void ColorLine(int LineNo, display::TColor Color) override;
    void MarkRead(display::Box Panel) override;
    void MarkNormal(display::Box Panel) override;
    void ShowValue(display::Box Panel, const std::string& Text, bool Mark) override;
    void ClearCellMarks() override;
    void MarkCellRead(int Row, int Col) override;
    void SetCell(int Value, int Row, int Col, bool Mark) override;
    void SetCellCaption(int Row, int Col, const std::string& Text) override;
    void ClearScreen() override;
    void AddScreenLine(const std::string& Text) override;
    void AppendToScreenLine(int Index, const std::string& Text) override;

    // lesson::Controls
    void SetButtonEnabled(lesson::Button Which, bool Enabled) override;
    bool TimerEnabled() const override;
    void SetTimerEnabled(bool Enabled) override;

protected:
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The window, built chapter by chapter in the order the controls are laid out.
    void BuildPages();
    void BuildPanels();
    void BuildListing();
    void BuildLabels();
    void BuildScreen();
    void BuildMemoryView();
    void BuildFooter();
    void BuildCopyPage();
    void BuildTimer();
    void SetKeyboardOrder();
    void BindPageKeys();
    // Once, when the controls exist: the listing, the cells, the first colours
    // and button states.
    void FormCreate();

    void RunEvent(void (TForm1::*Handler)());
    QWidget* Find(const char* Name) const;

    // The controls the handlers and operations use; the widget tree owns them.
    FixedPageTabWidget* PageControl1 = nullptr;
    QWidget* Demo = nullptr;  // the first page, named Демонстрация
    QWidget* TabSheet2 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QFrame* Panel8 = nullptr;
    QWidget* NPanel = nullptr;
    QWidget* CodePanel = nullptr;
    display::ScreenBox* mOut = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    std::array<QPushButton*, lesson::ButtonCount> Buttons{};  // in the order of lesson::AllButtons
    StepTimer* Timer1 = nullptr;

    display::CodeListing CodeRows;
    display::MemoryView Cells;
    display::Screen Out;
    display::StepNarrator Narrator{lesson::ConditionLine};
    QString Lead;  // said before the step's sentence, as "Шаг назад"
    lesson::Lesson Lesson{*this, *this, TranslatedTexts()};
};
