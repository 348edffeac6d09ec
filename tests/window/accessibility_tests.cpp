// What a screen reader learns of the window, read through Qt's accessibility
// interfaces on the offscreen window: the value panels, the listing's rows, the
// screen, and the sentence that tells what a step did. The events a step sends
// reach a screen reader only through a real desktop's bus; the check that runs
// the program under AT-SPI (tests/x11/accessibility.sh) listens for them.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <iostream>
#include <map>
#include <memory>
#include <set>

#include "desktop/Unit1.h"
#include "desktop/widgets/accessibility.h"
#include "desktop/widgets/valuepanel.h"
#include "lesson/script.h"
#include "tests/support/formcontrols.h"
#include "tests/support/qttext.h"

namespace {

using support::U;

QAccessibleInterface* Accessible(QObject* Object)
{
    return QAccessible::queryAccessibleInterface(Object);
}

// What a screen reader reads of one object.
struct Heard {
    QString Name, Value, Description;
    bool Selected = false;
    bool operator==(const Heard&) const = default;
};

Heard Hear(QObject* Object)
{
    QAccessibleInterface* Iface = Accessible(Object);
    if (!Iface)
        return {};
    return {Iface->text(QAccessible::Name), Iface->text(QAccessible::Value),
            Iface->text(QAccessible::Description), Iface->state().selected != 0};
}

class Accessibility : public testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm1>(nullptr, support::TestClock());
        W = std::make_unique<FormControls>(*Form);
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }

    widgets::ValuePanel* Panel(const char* Name) const
    {
        return Form->findChild<widgets::ValuePanel*>(U(Name));
    }
    QWidget* Row(int LineNo) const { return W->Row(LineNo); }

    void Click(QPushButton* Button) { QTest::mouseClick(Button, Qt::LeftButton); }
    void Next(int Times = 1)
    {
        for (int n = 0; n < Times; ++n)
            Click(W->bbNext);
    }
    // Next until the step just taken is the given state with the given i and j.
    void NextUntilDone(int State, int I, int J)
    {
        for (int n = 0; n < 130; ++n) {
            const lesson::Lesson& E = Form->Core().Engine();
            const bool Match = E.NextState() == State && E.I() == I && E.J() == J;
            Next();
            if (Match)
                return;
        }
        FAIL() << "state " << State << " with i = " << I << ", j = " << J << " never came";
    }

    // The rows that a screen reader hears as selected.
    std::vector<int> SelectedRows() const
    {
        std::vector<int> Lines;
        for (int n = 1; n <= lesson::LineCount; ++n)
            if (Accessible(Row(n))->state().selected)
                Lines.push_back(n);
        return Lines;
    }

    QString StepSentence() const { return W->bbNext->accessibleDescription(); }

    std::unique_ptr<TForm1> Form;
    std::unique_ptr<FormControls> W;
};

}  // namespace

TEST_F(Accessibility, ValuePanelsAreNamedAfterTheProgramsVariables)
{
    std::set<QString> Names;
    for (auto* P : Form->findChildren<widgets::ValuePanel*>()) {
        const Heard H = Hear(P);
        Names.insert(H.Name);
        EXPECT_EQ(H.Value, U("не задано")) << H.Name.toStdString();
        EXPECT_EQ(H.Description, QString()) << H.Name.toStdString();
        EXPECT_EQ(Accessible(P)->role(), QAccessible::StaticText);
    }
    std::set<QString> Expected{U("i"), U("j"), U("k")};
    for (int r = 1; r <= display::CellRows; ++r)
        for (int c = 1; c <= display::CellCols; ++c)
            Expected.insert(QStringLiteral("A[%1, %2]").arg(r).arg(c));
    EXPECT_EQ(Names, Expected);
    EXPECT_EQ(Hear(Panel("za23")).Name, U("A[2, 3]"));
    EXPECT_EQ(Hear(Panel("z_k")).Name, U("k"));
}

TEST_F(Accessibility, ValuePanelsTellTheirValueAndTheirMark)
{
    Click(W->bbStart);
    Next(3);  // A[1, 1] := i + j: the cell written, i and j read
    EXPECT_EQ(Hear(Panel("za11")), (Heard{U("A[1, 1]"), U("2"), U("записано")}));
    EXPECT_EQ(Hear(Panel("z_i")), (Heard{U("i"), U("1"), U("прочитано")}));
    EXPECT_EQ(Hear(Panel("z_j")), (Heard{U("j"), U("1"), U("прочитано")}));
    EXPECT_EQ(Hear(Panel("za12")), (Heard{U("A[1, 2]"), U("не задано"), QString()}));
    EXPECT_EQ(Hear(Panel("z_k")).Value, U("не задано"));
    // The text interface reads the same as the value.
    QAccessibleTextInterface* Text = Accessible(Panel("za11"))->textInterface();
    ASSERT_NE(Text, nullptr);
    EXPECT_EQ(Text->text(0, Text->characterCount()), U("2"));

    Next();  // the next pass of the loop over j: the marks are gone
    EXPECT_EQ(Hear(Panel("za11")).Description, QString());
    EXPECT_EQ(Hear(Panel("z_j")), (Heard{U("j"), U("2"), U("записано")}));

    Click(W->bbStop);
    EXPECT_EQ(Hear(Panel("za11")), (Heard{U("A[1, 1]"), U("не задано"), QString()}));
}

TEST_F(Accessibility, RowsTellTheirNumberTheirTextAndWhichOneIsCurrent)
{
    for (int n = 1; n <= lesson::LineCount; ++n) {
        const QString Text = QString::fromUtf8(lesson::LessonText[static_cast<std::size_t>(n - 1)].data());
        const Heard H = Hear(Row(n));
        EXPECT_EQ(H.Name, QStringLiteral("%1: %2").arg(n).arg(Text.trimmed())) << n;
        // Its exact text, blanks included, through the value and the text interface.
        EXPECT_EQ(H.Value, Text) << n;
        QAccessibleTextInterface* Iface = Accessible(Row(n))->textInterface();
        ASSERT_NE(Iface, nullptr);
        EXPECT_EQ(Iface->text(0, -1), Text) << n;
        EXPECT_TRUE(Accessible(Row(n))->state().selectable);
    }
    EXPECT_EQ(SelectedRows(), std::vector<int>{});

    Click(W->bbStart);
    EXPECT_EQ(SelectedRows(), std::vector<int>{6});
    EXPECT_EQ(Hear(Row(6)).Description, U("текущая строка"));
    Next(3);
    EXPECT_EQ(SelectedRows(), std::vector<int>{9});
    for (int n = 1; n <= lesson::LineCount; ++n)
        EXPECT_EQ(Hear(Row(n)).Description.contains(U("текущая строка")), n == 9) << n;
    Click(W->bbStop);
    EXPECT_EQ(SelectedRows(), std::vector<int>{});
}

// The colours' meaning in words: the running loop, its inner loop, and the
// outcome of the condition.
TEST_F(Accessibility, RowsTellWhatTheirColoursMean)
{
    // Before the first run the blue shows the parts of the program the task is about.
    EXPECT_EQ(Hear(Row(4)).Description, U("выделено"));
    EXPECT_EQ(Hear(Row(10)).Description, QString());

    Click(W->bbStart);
    Next(3);  // in the fill loop's body
    EXPECT_EQ(Hear(Row(7)).Description, U("выполняемый цикл"));
    EXPECT_EQ(Hear(Row(8)).Description, U("вложенный цикл"));
    EXPECT_EQ(Hear(Row(9)).Description, U("текущая строка, вложенный цикл"));
    EXPECT_EQ(Hear(Row(4)).Description, QString());

    NextUntilDone(80, 1, 4);  // A[1, 4] = 5 is not greater than 5
    EXPECT_EQ(Hear(Row(19)).Description, U("текущая строка, условие ложно"));
    EXPECT_EQ(Hear(Row(20)).Description, U("выполняется при истинном условии"));
    EXPECT_EQ(Hear(Row(17)).Description, U("выполняемый цикл"));
    EXPECT_EQ(Hear(Panel("za14")).Description, U("прочитано"));
    NextUntilDone(80, 1, 5);  // 6 is
    EXPECT_EQ(Hear(Row(19)).Description, U("текущая строка, условие истинно"));

    Click(W->bbStop);
    for (int n = 1; n <= lesson::LineCount; ++n)
        EXPECT_EQ(Hear(Row(n)).Description, QString()) << n;
}

TEST_F(Accessibility, TheScreenReportsItsText)
{
    Click(W->bbStart);
    NextUntilDone(40, 1, 2);
    QAccessibleInterface* Screen = Accessible(W->ScreenText());
    ASSERT_NE(Screen, nullptr);
    ASSERT_NE(Screen->textInterface(), nullptr);
    EXPECT_EQ(Screen->textInterface()->text(0, Screen->textInterface()->characterCount()), U("  2  3\n\n\n"));
    EXPECT_TRUE(Screen->state().readOnly);
}

// The two text boxes are named as the window names them for the eye: the
// screen by its heading, the program's text by its page's tab.
TEST_F(Accessibility, TheScreenAndTheProgramsTextAreNamed)
{
    EXPECT_EQ(Accessible(W->mOut)->text(QAccessible::Name), U("Экран"));
    EXPECT_EQ(Accessible(W->ScreenText())->text(QAccessible::Name), U("Экран"));
    EXPECT_EQ(Accessible(W->CopyPage())->text(QAccessible::Name), U("Скопировать текст программы"));
}

// One sentence per step, on the footer's buttons, so that a screen reader
// speaks it for whichever has the focus.
TEST_F(Accessibility, EachStepIsToldInOneSentence)
{
    const struct {
        int State, I, J;  // the step taken: its state and the i, j it starts with
        const char* Sentence;
    } Steps[] = {
        {5, 0, 0, "Строка 7: i := 1"},
        {7, 1, 0, "Строка 8: j := 1"},
        {10, 1, 1, "Строка 9: A[1, 1] := 2, прочитаны i и j"},
        {18, 1, 1, "Строка 8: j := 2"},
        {40, 1, 1, "Строка 13: прочитано A[1, 1], на экран выведено «2»"},
        {53, 1, 6, "Строка 14"},
        {60, 4, 6, "Строка 16: k := 0"},
        {80, 1, 4, "Строка 19: прочитано A[1, 4], условие ложно"},
        {80, 1, 5, "Строка 19: прочитано A[1, 5], условие истинно"},
        {85, 1, 5, "Строка 20: k := 1"},
        {100, 4, 6, "Строка 21: прочитано k, на экран выведено «Ответ = 6»"},
        {110, 4, 6, "Программа закончена..."},
    };
    Click(W->bbStart);
    EXPECT_EQ(StepSentence(), U("Строка 6: экран очищен"));
    for (const auto& S : Steps) {
        NextUntilDone(S.State, S.I, S.J);
        EXPECT_EQ(StepSentence(), U(S.Sentence)) << "state " << S.State;
        for (QPushButton* Button : W->Buttons)
            EXPECT_EQ(Button->accessibleDescription(), StepSentence());
        EXPECT_EQ(Hear(W->bbNext).Description, StepSentence());
    }
}

TEST_F(Accessibility, AutoRunsAndStopAreToldTooButPauseKeepsTheLastStep)
{
    Click(W->bbAuto);
    support::RunOutTimer(*Form, W->Timer1);
    EXPECT_EQ(W->bbPauseAuto->accessibleDescription(), U("Строка 7: i := 1"));
    Click(W->bbPauseAuto);  // no step
    EXPECT_EQ(W->bbPauseAuto->accessibleDescription(), U("Строка 7: i := 1"));
    Click(W->bbStop);
    EXPECT_EQ(W->bbAuto->accessibleDescription(), U("Программа закончена..."));
}

TEST_F(Accessibility, AStepBackIsToldLikeAStep)
{
    Click(W->bbStart);
    Next(3);
    ASSERT_EQ(StepSentence(), U("Строка 9: A[1, 1] := 2, прочитаны i и j"));
    W->ScreenText()->setFocus();
    QTest::keyClick(W->ScreenText(), Qt::Key_PageUp);
    EXPECT_EQ(StepSentence(), U("Шаг назад. Строка 8: j := 1"));
    EXPECT_EQ(SelectedRows(), std::vector<int>{8});
    EXPECT_EQ(Hear(Panel("za11")), (Heard{U("A[1, 1]"), U("не задано"), QString()}));
    QTest::keyClick(W->ScreenText(), Qt::Key_PageDown);
    EXPECT_EQ(StepSentence(), U("Строка 9: A[1, 1] := 2, прочитаны i и j"));
}

namespace {

// All a screen reader can read of one object.
struct Told {
    QString Name, Value, Description;
    bool Selected = false, Disabled = false, Focused = false;
};

// Everything a screen reader can read of the window, object by object.
std::map<QObject*, Told> EverythingTold(TForm1& Form)
{
    std::map<QObject*, Told> All;
    QList<QWidget*> Widgets = Form.findChildren<QWidget*>();
    Widgets.prepend(&Form);
    for (QWidget* Widget : Widgets) {
        QAccessibleInterface* Iface = Accessible(Widget);
        if (!Iface)
            continue;
        const QAccessible::State State = Iface->state();
        All[Widget] = {Iface->text(QAccessible::Name),
                       Iface->text(QAccessible::Value),
                       Iface->text(QAccessible::Description),
                       State.selected != 0,
                       State.disabled != 0,
                       State.focused != 0};
    }
    return All;
}

// What a screen reader is told between two readings: one notification for
// each name, value, description or state that changed.
int Notifications(const std::map<QObject*, Told>& Before, const std::map<QObject*, Told>& After)
{
    int Count = 0;
    for (const auto& [Object, Now] : After) {
        const auto Was = Before.find(Object);
        const Told Then = Was == Before.end() ? Told{} : Was->second;
        Count += (Now.Name != Then.Name) + (Now.Value != Then.Value) + (Now.Description != Then.Description)
                 + (Now.Selected != Then.Selected) + (Now.Disabled != Then.Disabled)
                 + (Now.Focused != Then.Focused);
    }
    return Count;
}

// Counts the paint events of the widgets it watches.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* Page)
    {
        Page->installEventFilter(this);
        for (QWidget* Child : Page->findChildren<QWidget*>())
            Child->installEventFilter(this);
    }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        Count += Event->type() == QEvent::Paint;
        return false;
    }
};

// Lets the window do all it has left to do, its painting included.
void Settle()
{
    for (int n = 0; n < 3; ++n) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

}  // namespace

// A step back at the last step shows only where it ends: a screen reader is
// told no more than of the step forward between the same two steps, and the
// first page repaints no more. (The offscreen platform has no accessibility
// bridge, so Qt sends no notification here; what a screen reader would be
// told is counted from what it can read before and after.)
TEST_F(Accessibility, AStepBackAtTheLastStepTellsNoMoreThanAStepForward)
{
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    const lesson::Lesson& Engine = Form->Core().Engine();
    Click(W->bbStart);
    while (Engine.StepsTaken() < lesson::LastStepByHand - 1)
        Next();
    const QString Said = StepSentence();
    W->ScreenText()->setFocus();
    Settle();
    PaintCounter Paints(W->Demo());

    auto Press = [&](Qt::Key Key, int& Notified, int& Painted) {
        const std::map<QObject*, Told> Before = EverythingTold(*Form);
        Paints.Count = 0;
        QTest::keyClick(QApplication::focusWidget(), Key);
        Settle();
        Notified = Notifications(Before, EverythingTold(*Form));
        Painted = Paints.Count;
    };
    int DownTold = 0, DownPainted = 0, UpTold = 0, UpPainted = 0;
    Press(Qt::Key_PageDown, DownTold, DownPainted);
    ASSERT_EQ(Engine.StepsTaken(), lesson::LastStepByHand);
    Press(Qt::Key_PageUp, UpTold, UpPainted);
    ASSERT_EQ(Engine.StepsTaken(), lesson::LastStepByHand - 1);
    EXPECT_EQ(StepSentence(), U("Шаг назад. ") + Said);

    std::cout << "step " << lesson::LastStepByHand - 1 << " to " << lesson::LastStepByHand
              << " by PageDown: " << DownTold << " notifications, " << DownPainted
              << " paint events; back by PageUp: " << UpTold << " notifications, " << UpPainted
              << " paint events" << std::endl;
    RecordProperty("PageDownNotifications", DownTold);
    RecordProperty("PageUpNotifications", UpTold);
    RecordProperty("PageDownPaints", DownPainted);
    RecordProperty("PageUpPaints", UpPainted);
    EXPECT_GT(DownTold, 0);
    EXPECT_LE(UpTold, DownTold);
    EXPECT_LE(UpPainted, DownPainted);
}

// In the predict mode a screen reader hears, on the focused button, the
// step, how the answers went and the next question; the value field is named
// by its question.
TEST_F(Accessibility, ThePredictModeIsToldWithTheStep)
{
    Form->Predict();
    Click(W->bbStart);
    EXPECT_EQ(Hear(W->bbNext).Description, U("Строка 6: экран очищен. Какая строка выполнится следующей?"));
    QTest::mouseClick(W->CodePanel, Qt::LeftButton, {}, W->Row(7)->geometry().center());
    EXPECT_EQ(Hear(W->bbNext).Description, U("Строка 6: экран очищен. Что будет записано в i?"));
    auto* Field = Form->findChild<QLineEdit*>(U("PredictAnswer"));
    ASSERT_NE(Field, nullptr);
    EXPECT_EQ(Accessible(Field)->text(QAccessible::Name), U("Что будет записано в i?"));
    QTest::keyClicks(Field, U("1"));
    QTest::keyClick(Field, Qt::Key_Return);
    EXPECT_EQ(Hear(W->bbNext).Description,
              U("Строка 7: i := 1. Верно. Верно. Какая строка выполнится следующей?"));
}
