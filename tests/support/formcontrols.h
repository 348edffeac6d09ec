#pragma once

// The window's controls as tests reach them: by their object names, the names
// of the lesson's layout, as any tool that looks into the window would.

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QTabWidget>

#include <array>
#include <vector>

#include "desktop/Unit1.h"
#include "desktop/adapters/steptimer.h"
#include "desktop/widgets/codelisting.h"
#include "desktop/widgets/screenbox.h"
#include "desktop/widgets/valuepanel.h"
#include "lesson/display.h"
#include "lesson/lesson.h"
#include "view/commands.h"

struct FormControls {
    explicit FormControls(const TForm1& Form);

    template <typename T>
    static T* Find(const TForm1& Form, const char* Name)
    {
        return Form.findChild<T*>(QString::fromUtf8(Name));
    }

    QWidget* Demo() const { return PageControl1->widget(0); }

    // The copy page's text box. The page is built when it is first shown, so
    // this shows it for a moment, as a user's click on its tab would.
    QPlainTextEdit* CopyPage() const;

    // Which buttons are enabled, in the order of lesson::AllButtons.
    lesson::ButtonPattern Enabled() const;

    // The screen's text box, made now if no text has made it yet.
    QPlainTextEdit* ScreenText() const { return mOut->Editor(); }
    // The screen's lines as shown, each without its line break; none before
    // the first text.
    QStringList ScreenLines() const;

    // The control Focused, in the session's words: the help (given as Help,
    // which may be none), the tab row, the screen, a button or the copy page.
    view::Focusable FocusableOf(const QWidget* Focused, const QWidget* Help) const;

    // The listing's code row of a line (1 to lesson::LineCount), nullptr for
    // any other number.
    widgets::CodeRow* Row(int LineNo) const;

    // The value panel of a box (z_i, z_j, z_k) or of a cell (za11 … za35).
    widgets::ValuePanel* BoxPanel(display::Box Which) const { return Boxes[static_cast<std::size_t>(Which)]; }
    widgets::ValuePanel* Cell(int RowNo, int ColNo) const
    {
        return Cells[static_cast<std::size_t>(RowNo - 1)][static_cast<std::size_t>(ColNo - 1)];
    }

    QTabWidget* PageControl1;
    QScrollArea* ScrollBox1;
    QFrame* Panel8;
    QWidget* NPanel;           // the gutter: a QLabel per line number
    QWidget* CodePanel;        // the code column: a widgets::CodeRow per line, in order
    widgets::ScreenBox* mOut;  // the screen's box; its text box comes with the first text
    QPushButton* bbStart;
    QPushButton* bbNext;
    QPushButton* bbStop;
    QPushButton* bbAuto;
    QPushButton* bbPauseAuto;
    StepTimer* Timer1;
    std::array<QPushButton*, lesson::ButtonCount> Buttons;  // in the order of lesson::AllButtons
    std::vector<widgets::CodeRow*> CodeRows;                // line n at index n - 1
    std::vector<QLabel*> Gutter;                            // line n's number at index n - 1
    std::array<widgets::ValuePanel*, display::BoxCount> Boxes;
    std::array<std::array<widgets::ValuePanel*, display::CellCols>, display::CellRows> Cells;
};

namespace support {

// A clock for the window that moves only when a test says: Auto's steps come
// when the test runs the timer out, never by the real time a test took.
view::Clock TestClock();
// The window's step timer runs out as a real one does when the step it waits
// for is due: the test clock moves there first.
void RunOutTimer(const TForm1& Form, StepTimer* Timer1);

}  // namespace support
