#pragma once

// The lesson's one window. It builds its controls from the core's layout
// tables, turns clicks, keys, focus moves and its timer into the session's
// commands, and shows what each update says: the picture's changes, the
// focus, the page, the help and full screen. It holds no rule of the lesson.

#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/widgets/codelisting.h"
#include "desktop/widgets/screen.h"
#include "lesson/lesson.h"
#include "view/commands.h"
#include "view/frontend.h"
#include "view/session.h"
#include "view/words.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class FixedPageTabWidget;
class FullScreenView;
class HelpWindow;
class StepTimer;

namespace widgets {
class ScreenBox;
class ValuePanel;
}  // namespace widgets

class TForm1 final : public QWidget, private view::Frontend {
    Q_OBJECT

public:
    // Now: the clock that paces Auto; a test gives one that moves when it says.
    explicit TForm1(QWidget* Parent = nullptr, view::Clock Now = view::SteadyClock());
    ~TForm1() override;

    // The window's client area, in the lesson's own pixels (its scale aside):
    // as designed, and as it is now, taller by the predict mode's strip while
    // the mode is on.
    static QSize DesignedClientSize();
    QSize ClientSize() const;

    // A look-up of a text in the language of the installed translation.
    static std::string Translated(std::string_view Context, std::string_view Source);

    // What the window shows and the engine behind it, to read: for tests and
    // benchmarks, which drive the window as a user does.
    const view::Session& Core() const { return Lesson; }

    // Auto's pace at start, from the command line.
    void SetInterval(int Ms);
    // A run by hand at step N at start (a link to a moment of the lesson).
    void GoToStep(int N);
    // The predict mode on at start.
    void Predict();
    bool IsFullScreen() const { return FullScreen != nullptr; }
    // Another window now shows the lesson (fitted to a changed screen): the
    // help, if open, comes in front of it.
    void Reshown();

signals:
    // Full screen was left: the lesson's window is back on the desktop.
    void FullScreenLeft();
    // The client area grew or shrank by the predict mode's strip.
    void ClientSizeChanged();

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
    void BuildPredictStrip();
    void BuildTimer();
    void SetKeyboardOrder();
    void BindKeys();
    // Once, when the controls exist: the listing's rows, and the picture as the
    // session starts it.
    void FormCreate();

    // The handlers, each bound to its control's event.
    void bbStartClick();
    void bbNextClick();
    void bbStopClick();
    void bbAutoClick();
    void bbPauseAutoClick();
    void Timer1Timer();

    // Gives the session a command and shows what it changed.
    void Run(view::Command What, int N = 0);
    void Click(lesson::Button Which);
    // What the core asks the window to show, in the order it asks.
    void ShowLine(int LineNo) override;
    void ShowValue(const view::Place& Where) override;
    void ShowScreen(int From) override;
    void EnableButton(lesson::Button Which, bool Enabled) override;
    void ArmTimer(std::optional<int> Ms) override;
    void Say(const std::string& Sentence) override;
    void Describe();
    void ShowPage(int Page) override;
    void ShowFullScreen(bool On) override;
    void ShowHelp(bool Shown) override;
    void ShowPrediction(const view::predict::Shown& Mode) override;
    void MoveFocus(view::Focusable Where) override;
    view::Heard HeardOfLine(int LineNo) const;
    // The keyboard focus, where it is, in the session's words.
    view::Focusable FocusableOf(const QWidget* Widget) const;
    bool IsOurs(const QObject* Watched) const;

    QWidget* Container(const char* Name) const;
    // The window on the screen that shows the lesson: this one, or the view
    // that shows it smaller or full screen.
    QWidget* ShownWindow();
    bool HelpShown() const;
    widgets::ValuePanel* PanelOf(const view::Place& Where) const;

    view::Session Lesson;
    view::Driver Shell{Lesson, *this};  // the session's updates, shown through this window

    // The controls the handlers and the picture reach; the widget tree owns them.
    FixedPageTabWidget* PageControl1 = nullptr;
    QWidget* Demo = nullptr;  // the first page
    QWidget* TabSheet2 = nullptr;
    std::vector<std::pair<const char*, QWidget*>> Containers;  // the pages and panels, by layout name
    QScrollArea* ScrollBox1 = nullptr;
    QFrame* Panel8 = nullptr;
    QWidget* NPanel = nullptr;
    QWidget* CodePanel = nullptr;
    widgets::ScreenBox* mOut = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    std::array<QPushButton*, lesson::ButtonCount> Buttons{};  // in the order of lesson::AllButtons
    std::array<widgets::ValuePanel*, display::BoxCount> Boxes{};
    std::array<std::array<widgets::ValuePanel*, display::CellCols>, display::CellRows>
        ZA{};  // ZA[row - 1][col - 1]
    StepTimer* Timer1 = nullptr;
    // The predict mode's strip below the window's content, and the row its
    // keyboard frame is on.
    QWidget* Strip = nullptr;
    QLabel* StripQuestion = nullptr;
    QLineEdit* Answer = nullptr;
    QLabel* StripVerdict = nullptr;
    QLabel* StripScore = nullptr;
    int FramedRow = 0;
    QString Said;                      // the last step's sentence
    std::unique_ptr<HelpWindow> Help;  // a window of its own, made when first asked for
    std::unique_ptr<FullScreenView> FullScreen;

    widgets::CodeListing CodeRows;
    widgets::Screen Out;
};
