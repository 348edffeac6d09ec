#pragma once

// The lesson's one window. It builds its controls from the core's layout
// tables, forwards clicks, keys and ticks to the lesson's session, and shows
// what the session's picture says changed. It holds no rule of the lesson.

#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/widgets/codelisting.h"
#include "desktop/widgets/screen.h"
#include "lesson/lesson.h"
#include "view/session.h"

class QFrame;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class FixedPageTabWidget;
class FullScreenView;
class HelpWindow;
class StepTimer;

namespace display {
class ScreenBox;
class ValuePanel;
}  // namespace display

class TForm1 final : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* Parent = nullptr);
    ~TForm1() override;

    // The window's client area, in the lesson's own pixels (its scale aside).
    static QSize DesignedClientSize();

    // A look-up of a text in the language of the installed translation.
    static std::string Translated(std::string_view Context, std::string_view Source);

    // What the window shows and the engine behind it, to read: for tests and
    // benchmarks, which drive the window as a user does.
    const view::Session& Core() const { return Lesson; }

    // Auto's pace at start, from the command line.
    void SetInterval(int Ms);
    bool IsFullScreen() const { return FullScreen != nullptr; }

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
    void BindKeys();
    // Once, when the controls exist: the listing's rows, and the picture as the
    // session starts it.
    void FormCreate();

    // The handlers, each bound to its control's event or key.
    void bbStartClick();
    void bbNextClick();
    void bbStopClick();
    void bbAutoClick();
    void bbPauseAutoClick();
    void Timer1Timer();
    // The keys, on the first page: a presenter's remote (PageDown, PageUp) and
    // the ends of the run (Home, End); anywhere: Auto's pace (+, −), help (F1)
    // and full screen (F11, Escape).
    void NextKey();
    void StepBackKey();
    void HomeKey();
    void EndKey();
    void FasterKey();
    void SlowerKey();
    void HelpKey();
    void FullScreenKey();
    void LeaveFullScreenKey();

    // Runs one click, key or tick, and shows what it changed.
    void RunEvent(void (TForm1::*Handler)());
    void Render(const view::Update& Update);
    void ShowLine(int LineNo);
    void ShowValue(const view::Place& Where);

    QWidget* Container(const char* Name) const;
    display::ValuePanel* PanelOf(const view::Place& Where) const;

    view::Session Lesson;

    // The controls the handlers and the picture reach; the widget tree owns them.
    FixedPageTabWidget* PageControl1 = nullptr;
    QWidget* Demo = nullptr;  // the first page
    QWidget* TabSheet2 = nullptr;
    std::vector<std::pair<const char*, QWidget*>> Containers;  // the pages and panels, by layout name
    QScrollArea* ScrollBox1 = nullptr;
    QFrame* Panel8 = nullptr;
    QWidget* NPanel = nullptr;
    QWidget* CodePanel = nullptr;
    display::ScreenBox* mOut = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    std::array<QPushButton*, lesson::ButtonCount> Buttons{};  // in the order of lesson::AllButtons
    std::array<display::ValuePanel*, display::BoxCount> Boxes{};
    std::array<std::array<display::ValuePanel*, display::CellCols>, display::CellRows>
        ZA{};  // ZA[row - 1][col - 1]
    StepTimer* Timer1 = nullptr;
    struct KeyRow;
    static const KeyRow KeyRows[];
    HelpWindow* Help = nullptr;
    std::unique_ptr<FullScreenView> FullScreen;

    display::CodeListing CodeRows;
    display::Screen Out;
};
