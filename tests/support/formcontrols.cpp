/*
 * Looks up a form's widgets by object name once and keeps plain pointers to them, which the form
 * still owns, so a FormControls must not be used after its form is gone. The readings then go
 * through those pointers, and a name that isn't found leaves nullptr. At the end, one shared test
 * clock drives the step timer: TestClock reads it and RunOutTimer moves it.
 */
#include "tests/support/formcontrols.h"

#include <QTabBar>

#include <algorithm>
#include <optional>

namespace {

template <typename T>
std::vector<T*> ChildrenInOrder(const QWidget* Parent)
{
    // Qt keeps children in the order they were added, and that order is what puts line n at index
    // n - 1. Raising or lowering a row would change it.
    std::vector<T*> Found;
    if (!Parent)
        return Found;
    for (T* Child : Parent->findChildren<T*>(Qt::FindDirectChildrenOnly))
        Found.push_back(Child);
    return Found;
}

}  // namespace

// Members are initialised in the order the header declares them, so Buttons, CodeRows and Gutter
// may use the pointers found before them.
FormControls::FormControls(const TForm1& Form)
    : PageControl1(Find<QTabWidget>(Form, "PageControl1"))
    , ScrollBox1(Find<QScrollArea>(Form, "ScrollBox1"))
    , Panel8(Find<QFrame>(Form, "Panel8"))
    , NPanel(Find<QWidget>(Form, "NPanel"))
    , CodePanel(Find<QWidget>(Form, "CodePanel"))
    , mOut(Find<widgets::ScreenBox>(Form, "mOut"))
    , bbStart(Find<QPushButton>(Form, "bbStart"))
    , bbNext(Find<QPushButton>(Form, "bbNext"))
    , bbStop(Find<QPushButton>(Form, "bbStop"))
    , bbAuto(Find<QPushButton>(Form, "bbAuto"))
    , bbPauseAuto(Find<QPushButton>(Form, "bbPauseAuto"))
    , Timer1(Find<StepTimer>(Form, "Timer1"))
    , Buttons{bbStart, bbNext, bbStop, bbAuto, bbPauseAuto}
    , CodeRows(ChildrenInOrder<widgets::CodeRow>(CodePanel))
    , Gutter(ChildrenInOrder<QLabel>(NPanel))
    , Boxes{Find<widgets::ValuePanel>(Form, "z_i"), Find<widgets::ValuePanel>(Form, "z_j"),
            Find<widgets::ValuePanel>(Form, "z_k")}
{
    // Names count from 1 and the array from 0: za23 goes to Cells[1][2].
    for (int r = 1; r <= display::CellRows; ++r)
        for (int c = 1; c <= display::CellCols; ++c)
            Cells[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] =
                Form.findChild<widgets::ValuePanel*>(QStringLiteral("za%1%2").arg(r).arg(c));
}

QPlainTextEdit* FormControls::CopyPage() const
{
    // The page the caller had comes back afterwards, but the tab widget signals both switches
    // unless page 1 was already showing.
    const int Was = PageControl1->currentIndex();
    PageControl1->setCurrentIndex(1);
    auto* Memo1 = PageControl1->widget(1)->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    PageControl1->setCurrentIndex(Was);
    return Memo1;
}

lesson::ButtonPattern FormControls::Enabled() const
{
    lesson::ButtonPattern Pattern{};
    for (lesson::Button Which : lesson::AllButtons)
        Pattern[lesson::IndexOf(Which)] = Buttons[lesson::IndexOf(Which)]->isEnabled();
    return Pattern;
}

QStringList FormControls::ScreenLines() const
{
    const QString Text = mOut->PlainText();
    if (Text.isEmpty())
        return {};
    // "a\nb\n" splits into "a", "b" and "", and the last piece is dropped.
    QStringList Lines = Text.split(QLatin1Char('\n'));
    if (Lines.back().isEmpty())
        Lines.removeLast();  // the empty piece after the last line break
    return Lines;
}

widgets::CodeRow* FormControls::Row(int LineNo) const
{
    if (LineNo < 1 || LineNo > static_cast<int>(CodeRows.size()))
        return nullptr;
    return CodeRows[static_cast<std::size_t>(LineNo - 1)];
}

view::Focusable FormControls::FocusableOf(const QWidget* Focused, const QWidget* Help) const
{
    if (!Focused)
        return view::Focusable::None;
    // Asked first, so that anything inside the help window counts as the help, whatever its name.
    if (Help && Focused->window() == Help)
        return view::Focusable::Help;
    if (Focused == PageControl1->tabBar())
        return view::Focusable::Tabs;
    if (Focused->objectName() == QStringLiteral("PredictAnswer"))
        return view::Focusable::Answer;
    if (Focused == mOut || mOut->isAncestorOf(Focused))
        return view::Focusable::Screen;
    for (lesson::Button Which : lesson::AllButtons)
        if (Focused == Buttons[lesson::IndexOf(Which)])
            return view::FocusableOf(Which);
    // Looked up without switching pages, unlike CopyPage, so it finds nothing until the page has
    // been built.
    if (const QWidget* Memo1 = PageControl1->findChild<QWidget*>(QStringLiteral("Memo1"));
        Memo1 && (Focused == Memo1 || Memo1->isAncestorOf(Focused)))
        return view::Focusable::CopyText;
    return view::Focusable::None;
}

namespace support {

namespace {

// One clock for every window of the process: it is not reset here, so a later form starts from the
// time an earlier one reached.
double TestNow = 0;

}  // namespace

view::Clock TestClock()
{
    return [] { return TestNow; };
}

void RunOutTimer(const TForm1& Form, StepTimer* Timer1)
{
    // The clock never goes back: due at 1000 with the clock at 1200, it stays at 1200.
    if (const std::optional<double> Due = Form.Core().TickDue())
        TestNow = std::max(TestNow, *Due);
    emit Timer1->Tick();
}

}  // namespace support
