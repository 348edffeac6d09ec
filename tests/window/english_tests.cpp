// The lesson in English: the same run as the Russian one, with English texts
// everywhere a user or a screen reader meets one.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

#include <memory>
#include <vector>

#include "desktop/Unit1.h"
#include "desktop/appsetup.h"
#include "desktop/widgets/valuepanel.h"
#include "lesson/script.h"
#include "tests/support/formcontrols.h"
#include "tests/support/qttext.h"

namespace {

using support::U;

// What a step shows apart from its words: every line's background and font
// colour, every panel's value and mark, the screen's numbers.
QString Colours(const TForm1& Form)
{
    // The result is one string per step, so two runs can be compared with a plain equality and a
    // mismatch shows the line colours, panel or digits that differ.
    const FormControls W(Form);
    QString Text;
    for (int n = 1; n <= lesson::LineCount; ++n) {
        const QPalette P = W.Row(n)->palette();
        Text += P.color(QPalette::Window).name() + P.color(QPalette::WindowText).name() + ' ';
    }
    // Captions go in unfiltered, so this holds only while a panel shows the same caption in both
    // languages. The children come in the order they were added, which is the same for two forms
    // built alike.
    for (auto* P : Form.findChildren<widgets::ValuePanel*>())
        Text += P->objectName() + '=' + P->Caption() + '/' + QString::number(P->Color(), 16) + ' ';
    // Words are dropped but digits and blanks stay: "Answer = 6" and its Russian counterpart both
    // become two blanks and a 6. A translation with a different number of blanks would therefore
    // break the comparison.
    for (const QString& Line : W.ScreenLines())
        Text += '|' + QString(Line).remove(QRegularExpression(QStringLiteral("[^0-9 ]")));
    return Text;
}

// Start, then Next to the end: what each step showed, and the window after it.
std::vector<QString> PlayByHand(TForm1& Form, const FormControls& W)
{
    std::vector<QString> Steps;
    QTest::mouseClick(W.bbStart, Qt::LeftButton);
    Steps.push_back(Colours(Form));
    // The run ends when the window disables Next. The limit of 200 ends the loop even if that
    // never happens, and the caller's check of the step count then fails.
    while (W.bbNext->isEnabled() && Steps.size() < 200) {
        QTest::mouseClick(W.bbNext, Qt::LeftButton);
        Steps.push_back(Colours(Form));
    }
    return Steps;
}

bool HasCyrillic(const QString& Text)
{
    // Static, so the pattern is compiled once for the many texts checked. It covers U+0400 to
    // U+04FF, the basic Cyrillic block.
    static const QRegularExpression Cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return Text.contains(Cyrillic);
}

// The translators are installed before the test body builds its form, and they outlive the body's
// local forms unless a test clears them itself.
class English : public testing::Test {
protected:
    void SetUp() override { Translators = InstallLanguage(QStringLiteral("en")); }
    std::vector<std::unique_ptr<QTranslator>> Translators;  // removed again with the test
};

}  // namespace

TEST_F(English, PlaysTheSameRunWithTheSameColoursAndMarks)
{
    // Without a translator both runs would be in Russian and comparing them would prove nothing,
    // so the test stops here.
    ASSERT_FALSE(Translators.empty()) << "the English translation is not embedded";
    TForm1 InEnglish;
    const FormControls E(InEnglish);
    InEnglish.show();
    const std::vector<QString> EnglishRun = PlayByHand(InEnglish, E);

    // Destroying a QTranslator takes it out of the application, so the form built next gets the
    // Russian texts. InEnglish stays alive, and the lines its run has written are still expected
    // in English below.
    Translators.clear();  // back to Russian
    TForm1 InRussian;
    const FormControls R(InRussian);
    InRussian.show();
    const std::vector<QString> RussianRun = PlayByHand(InRussian, R);

    // The click on Start is the first entry, followed by 123 clicks on Next.
    ASSERT_EQ(EnglishRun.size(), 124u);
    EXPECT_EQ(EnglishRun, RussianRun);
    // The rows hold one, two and three numbers greater than 5 (6; 6 and 7; 6, 7 and 8), which
    // gives the answer 6.
    EXPECT_EQ(E.ScreenLines(), (QStringList{"  2  3  4  5  6", "  3  4  5  6  7", "  4  5  6  7  8",
                                            "Answer = 6", "Program finished..."}));
    // The first three lines are the array's rows, whose digits the comparison of the runs already
    // covers; only the two lines with words are left.
    EXPECT_EQ(R.ScreenLines().mid(3), (QStringList{U("Ответ = 6"), U("Программа закончена...")}));
}

TEST_F(English, EveryTextOfTheWindowIsEnglish)
{
    TForm1 Form{nullptr, support::TestClock()};
    const FormControls W(Form);
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));

    EXPECT_EQ(Form.windowTitle(), U("Processing two-dimensional arrays. Count of numbers greater than 5."));
    EXPECT_EQ(W.PageControl1->tabText(0), U("Demonstration"));
    EXPECT_EQ(W.PageControl1->tabText(1), U("Copy the program text"));
    EXPECT_EQ(Form.findChild<QLabel*>(U("Label4"))->text(),
              U("Task: find how many elements of this array have a value greater than 5."));
    EXPECT_EQ(Form.findChild<QLabel*>(U("Label2"))->text(), U("Array A:"));
    EXPECT_EQ(Form.findChild<QLabel*>(U("Label3"))->text(), U("Memory:"));
    EXPECT_EQ(Form.findChild<QLabel*>(U("Label8"))->text(), U("Screen:"));
    // The program, in the listing and on the copy page alike.
    EXPECT_EQ(W.Row(21)->text(), U("  writeln('Answer = ', k);"));
    EXPECT_EQ(W.CopyPage()->toPlainText().split('\n').at(20), U("  writeln('Answer = ', k);"));
    // The blanks after "end;" are part of the expected text.
    EXPECT_EQ(W.CopyPage()->toPlainText().split('\n').at(14), U("  end;    "));

    // Qt's own texts: the screen's context menu.
    std::unique_ptr<QMenu> Menu(W.ScreenText()->createStandardContextMenu());
    QStringList Actions;
    // An action's text may carry its shortcut after a tab, so only the part before the tab is
    // compared.
    for (QAction* Action : Menu->actions())
        if (!Action->isSeparator())
            Actions << Action->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(Actions.contains(U("&Copy"))) << Actions.join(U(", ")).toStdString();

    // Through a whole run, no Cyrillic anywhere a user or a screen reader meets
    // a text: captions, the screen, the copy page, accessible names, values and
    // descriptions, the step's sentence.
    auto CheckAll = [&](const char* When) {
        EXPECT_FALSE(HasCyrillic(Form.windowTitle())) << When;
        // The search goes through all descendants, including those on the page not in front, but
        // leaves out the form itself; that is why the window title is checked separately.
        for (QWidget* Widget : Form.findChildren<QWidget*>()) {
            QStringList Texts;
            if (auto* Label = qobject_cast<QLabel*>(Widget))
                Texts << Label->text();
            if (auto* Button = qobject_cast<QAbstractButton*>(Widget))
                Texts << Button->text();
            if (auto* Memo = qobject_cast<QPlainTextEdit*>(Widget))
                Texts << Memo->toPlainText();
            if (QAccessibleInterface* A = QAccessible::queryAccessibleInterface(Widget))
                Texts << A->text(QAccessible::Name) << A->text(QAccessible::Value)
                      << A->text(QAccessible::Description);
            for (const QString& Text : Texts)
                EXPECT_FALSE(HasCyrillic(Text))
                    << When << ": " << Widget->objectName().toStdString() << ": " << Text.toStdString();
        }
        // The tab captions are drawn by the tab bar and are not widgets of their own, so the loop
        // above does not meet them.
        for (int n = 0; n < W.PageControl1->count(); ++n)
            EXPECT_FALSE(HasCyrillic(W.PageControl1->tabText(n))) << When;
    };
    CheckAll("before a run");
    QTest::mouseClick(W.bbStart, Qt::LeftButton);
    // Start has already taken the first step.
    int Steps = 1;
    while (W.bbNext->isEnabled()) {
        QTest::mouseClick(W.bbNext, Qt::LeftButton);
        ++Steps;
        // Step 4 is Start and three clicks on Next, when A[1, 1] has been written; step 123 is the
        // last one before the run ends at 124.
        if (Steps == 4 || Steps == 88 || Steps == 123) {
            CheckAll("during the run");
        }
        // A failed EXPECT does not stop the test, so this leaves at the first step with a failure
        // instead of repeating it at later ones.
        if (HasFailure())
            return;
    }
    CheckAll("after the run");
}

TEST_F(English, ScreenReadersHearTheLessonInEnglish)
{
    TForm1 Form{nullptr, support::TestClock()};
    const FormControls W(Form);
    Form.show();
    // The step back is a key of the window: it takes the keys when active.
    QApplication::setActiveWindow(&Form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    auto Hear = [](QObject* Object, QAccessible::Text Which) {
        return QAccessible::queryAccessibleInterface(Object)->text(Which);
    };
    QObject* A11 = Form.findChild<QObject*>(U("za11"));
    EXPECT_EQ(Hear(A11, QAccessible::Value), U("not set"));
    QTest::mouseClick(W.bbStart, Qt::LeftButton);
    for (int n = 0; n < 3; ++n)
        QTest::mouseClick(W.bbNext, Qt::LeftButton);
    EXPECT_EQ(W.bbNext->accessibleDescription(), U("Line 9: A[1, 1] := 2, read i and j"));
    EXPECT_EQ(Hear(A11, QAccessible::Value), U("2"));
    EXPECT_EQ(Hear(A11, QAccessible::Description), U("written"));
    EXPECT_EQ(Hear(W.Row(9), QAccessible::Description), U("current line, inner loop"));
    EXPECT_EQ(Hear(W.Row(7), QAccessible::Description), U("running loop"));
    W.ScreenText()->setFocus();
    QTest::keyClick(W.ScreenText(), Qt::Key_PageUp);
    EXPECT_EQ(W.bbNext->accessibleDescription(), U("Step back. Line 8: j := 1"));
}
