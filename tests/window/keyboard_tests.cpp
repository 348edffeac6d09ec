// The lesson window from the keyboard: the tab order, a whole run by keys,
// Return only on a focused button, the focus moving on from a button its own
// click disabled, a presenter remote's PageDown and PageUp, a screen that
// keeps its text against typing, the pages turned by keys, and the copy page
// copied.

#include <gtest/gtest.h>

#include "desktop/adapters/focusringbutton.h"
#include "desktop/widgets/colors.h"
#include "tests/support/lessonwindow.h"
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

#include <string_view>

#include "lesson/script.h"

using namespace support;

// The contrast of two colours as the core measures it (WCAG's ratio).
inline double Contrast(const QColor& A, const QColor& B)
{
    return view::looks::ContrastRatio(widgets::RgbOf(A), widgets::RgbOf(B));
}

TEST_F(LessonWindow, TabCyclesThroughTabRowScreenAndEnabledButtons)
{
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_EQ(QApplication::focusWidget(), W->PageControl1->tabBar());
    // The screen's box hands the focus to its text box, made when first reached.
    auto Chain = [&](int Steps) {
        QStringList Names;
        for (int n = 0; n < Steps; ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QString Name = QApplication::focusWidget()->objectName();
            Names << (Name == U("mOutText") ? U("mOut") : Name);
        }
        return Names;
    };
    const QString TabRow = W->PageControl1->tabBar()->objectName();
    EXPECT_EQ(Chain(4), (QStringList{"mOut", "bbStart", "bbAuto", TabRow}));
    Click(W->bbStart);
    W->PageControl1->tabBar()->setFocus();
    EXPECT_EQ(Chain(5), (QStringList{"mOut", "bbNext", "bbStop", "bbPauseAuto", TabRow}));
}

// The keyboard alone plays a whole run: Tab to Start, then Space or Return on
// whatever button the focus moves to.
TEST_F(LessonWindow, AWholeRunFromTheKeyboard)
{
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    auto Focused = [] { return QApplication::focusWidget(); };
    QTest::keyClick(Focused(), Qt::Key_Tab);  // the screen
    QTest::keyClick(Focused(), Qt::Key_Tab);  // Start
    ASSERT_EQ(Focused(), W->bbStart);

    QTest::keyClick(Focused(), Qt::Key_Space);
    EXPECT_EQ(Enabled(), ByHand);
    EXPECT_EQ(Focused(), W->bbNext) << "Start is disabled; the focus goes on to Next";
    int Steps = 1;
    const Qt::Key Keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
    while (W->bbNext->isEnabled() && Steps < 200) {
        ASSERT_EQ(Focused(), W->bbNext) << "after step " << Steps;
        const Qt::Key Key = Keys[Steps % 3];
        QTest::keyClick(Focused(), Key, Key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        ++Steps;
    }
    EXPECT_EQ(Steps, 124);
    EXPECT_EQ(Enabled(), Idle);
    EXPECT_TRUE(ScreenText().endsWith(U("Ответ = 6\nПрограмма закончена...\n")));
    EXPECT_EQ(Focused(), W->bbStart) << "after a run, Start: one key too many starts no Auto run";
}

// Return is no default key: with the focus elsewhere it clicks nothing.
TEST_F(LessonWindow, ReturnClicksOnlyAFocusedButton)
{
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    const std::string Before = Picture();
    for (QWidget* Target :
         {static_cast<QWidget*>(W->ScreenText()), static_cast<QWidget*>(W->PageControl1->tabBar())}) {
        Target->setFocus();
        QTest::keyClick(Target, Qt::Key_Return);
        QTest::keyClick(Target, Qt::Key_Enter, Qt::KeypadModifier);
    }
    EXPECT_EQ(Picture(), Before);
    EXPECT_EQ(Enabled(), Idle);
    for (QPushButton* Button : {W->bbStart, W->bbNext, W->bbStop, W->bbAuto, W->bbPauseAuto})
        EXPECT_FALSE(Button->isDefault() || Button->autoDefault()) << Button->objectName().toStdString();
}

// Wherever a handler disables the focused button, the focus moves on to the next
// enabled one of the footer; where the run ends or is stopped, it goes to Start.
TEST_F(LessonWindow, FocusMovesOnFromAButtonItsOwnClickDisabled)
{
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    auto Press = [](QPushButton* Button) {
        Button->setFocus();
        QTest::keyClick(Button, Qt::Key_Space);
    };
    Press(W->bbAuto);
    EXPECT_EQ(QApplication::focusWidget(), W->bbPauseAuto);
    Press(W->bbPauseAuto);  // still enabled: the focus stays
    EXPECT_EQ(QApplication::focusWidget(), W->bbPauseAuto);
    Press(W->bbStop);
    EXPECT_EQ(QApplication::focusWidget(), W->bbStart) << "stopped: Start, never Auto";
    // An automatic run that ends by itself, the focus on Pause.
    Press(W->bbAuto);
    ASSERT_EQ(QApplication::focusWidget(), W->bbPauseAuto);
    while (W->Timer1->Armed())
        support::RunOutTimer(*Form, W->Timer1);
    EXPECT_EQ(QApplication::focusWidget(), W->bbStart) << "the run ended: Start";
    // A run by hand stopped from Stop itself, and one ended by Next.
    Press(W->bbStart);
    Press(W->bbStop);
    EXPECT_EQ(QApplication::focusWidget(), W->bbStart);
}

// A presenter remote's keys: PageDown is a click on Next wherever the focus is
// on the first page, or Start where no run is going; PageUp goes back a step
// and shows again what the window showed before it.
TEST_F(LessonWindow, PageDownAndPageUpStepForwardAndBack)
{
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    // The key goes where the focus went (the screen's box hands it to its text box).
    auto Key = [&](QWidget* Target, Qt::Key Which) {
        Target->setFocus();
        QTest::keyClick(Form->focusWidget(), Which);
    };

    Key(W->mOut, Qt::Key_PageDown);  // idle: a run by hand starts, as Start starts it
    EXPECT_EQ(Engine().StepsTaken(), 1);
    EXPECT_EQ(Enabled(), ByHand);
    std::vector<std::string> Shown{Picture()};  // what each step showed
    Click(W->bbStop);
    Click(W->bbStart);
    EXPECT_EQ(Picture(), Shown.front());
    for (QWidget* Target : {static_cast<QWidget*>(W->mOut), static_cast<QWidget*>(W->PageControl1->tabBar()),
                            static_cast<QWidget*>(W->bbStop), static_cast<QWidget*>(W->bbNext),
                            static_cast<QWidget*>(W->bbPauseAuto)}) {
        Key(Target, Qt::Key_PageDown);
        Shown.push_back(Picture());
        EXPECT_EQ(Engine().StepsTaken(), static_cast<int>(Shown.size()))
            << Target->objectName().toStdString();
    }
    // Back to the run's first step, each time exactly what was shown before.
    while (Shown.size() > 1) {
        Key(W->mOut, Qt::Key_PageUp);
        Shown.pop_back();
        ASSERT_EQ(Picture(), Shown.back());
        EXPECT_EQ(Enabled(), ByHand);
    }
    EXPECT_TRUE(W->Demo()->updatesEnabled()) << "painting held only while the run is replayed";
    Key(W->bbNext, Qt::Key_PageUp);  // right after Start: nothing
    EXPECT_EQ(Picture(), Shown.front());
    Key(W->bbNext, Qt::Key_PageDown);
    EXPECT_EQ(Engine().StepsTaken(), 2);

    // The second page: both keys are the copy page's own.
    QPlainTextEdit* Memo1 = W->CopyPage();
    W->PageControl1->setCurrentIndex(1);
    Key(Memo1, Qt::Key_PageDown);
    Key(Memo1, Qt::Key_PageUp);
    W->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(Engine().StepsTaken(), 2);

    // During Auto neither key acts; paused, both do.
    Click(W->bbPauseAuto);
    const std::string Running = Picture();
    Key(W->mOut, Qt::Key_PageUp);
    Key(W->mOut, Qt::Key_PageDown);
    EXPECT_EQ(Picture(), Running);
    Click(W->bbPauseAuto);
    Key(W->mOut, Qt::Key_PageUp);
    EXPECT_EQ(Engine().StepsTaken(), 1);
    Key(W->mOut, Qt::Key_PageDown);
    EXPECT_EQ(Engine().StepsTaken(), 2);
    EXPECT_FALSE(W->Timer1->Armed());
}

TEST_F(LessonWindow, ScreenKeepsItsTextAgainstTyping)
{
    Click(W->bbStart);
    Next(4);
    const QString Before = ScreenText();
    W->ScreenText()->setFocus();
    QTest::keyClicks(W->ScreenText(), "typed");
    QTest::keyClick(W->ScreenText(), Qt::Key_Backspace);
    EXPECT_EQ(ScreenText(), Before);
}

// Auto's pace: "+" is Shift+= on most keyboards, so "=" is faster too, as is
// the keypad's +; "−" and the keypad's − are slower. Wherever the focus is.
TEST_F(LessonWindow, PlusEqualsAndTheKeypadsPlusGoFasterMinusSlower)
{
    Activate();
    const struct {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Interval;  // after the key
    } Keys[] = {
        {"+", Qt::Key_Plus, Qt::ShiftModifier, 750},
        {"=", Qt::Key_Equal, Qt::NoModifier, 500},
        {"the keypad's +", Qt::Key_Plus, Qt::KeypadModifier, 250},
        {"-", Qt::Key_Minus, Qt::NoModifier, 500},
        {"the keypad's -", Qt::Key_Minus, Qt::KeypadModifier, 750},
    };
    for (QWidget* Target : {static_cast<QWidget*>(W->bbAuto), static_cast<QWidget*>(W->mOut)}) {
        Form->SetInterval(1000);
        for (const auto& K : Keys) {
            Target->setFocus();
            QTest::keyClick(Form->focusWidget(), K.Key, K.Modifiers);
            EXPECT_EQ(Form->Core().Interval(), K.Interval)
                << K.Name << " on " << Target->objectName().toStdString();
        }
    }
}

namespace {

// Whether Button shows the keyboard's focus ring: the middle of each edge, two
// pixels deep inside the style's frame, in one colour that stands out from the
// button's face.
bool RingShown(QPushButton* Button)
{
    const QImage Image = Button->grab().toImage();
    const int In = FocusRingButton::FocusRingInset, W = Image.width(), H = Image.height();
    const QColor Ring = Image.pixelColor(W / 2, In);
    if (Contrast(Ring, Button->palette().color(QPalette::Button)) < view::looks::MinTextContrast)
        return false;
    for (int Deep = 0; Deep < 2; ++Deep)
        for (const QPoint& At : {QPoint(W / 2, In + Deep), QPoint(W / 2, H - 1 - In - Deep),
                                 QPoint(In + Deep, H / 2), QPoint(W - 1 - In - Deep, H / 2)})
            if (Image.pixelColor(At) != Ring)
                return false;
    return true;
}

}  // namespace

// A presenter at the keyboard sees which button Space will press: the focused
// footer button shows a ring, and so does the one the focus moves on to. The
// mouse used, it goes.
TEST_F(LessonWindow, TheKeyboardsFocusOnTheFooterIsPlainlyVisible)
{
    Activate();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // the screen
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // Start
    ASSERT_EQ(QApplication::focusWidget(), W->bbStart);
    EXPECT_TRUE(RingShown(W->bbStart));
    EXPECT_FALSE(RingShown(W->bbAuto));
    QTest::keyClick(W->bbStart, Qt::Key_Space);
    ASSERT_EQ(QApplication::focusWidget(), W->bbNext);
    EXPECT_TRUE(RingShown(W->bbNext));
    EXPECT_FALSE(RingShown(W->bbStart));
    Click(W->bbNext);
    EXPECT_FALSE(RingShown(W->bbNext)) << "a mouse user sees no ring";
    // A key the window takes for itself shows it again; it comes through the
    // window, as the window system sends it.
    QTest::keyClick(Form->windowHandle(), Qt::Key_PageDown);
    EXPECT_EQ(Engine().StepsTaken(), 3);
    EXPECT_TRUE(RingShown(W->bbNext));
}

// Ctrl+Tab and Ctrl+Shift+Tab turn the pages from wherever the focus is, as a
// window's tab control does; the focus on a control of the page that went
// comes to the tab row. The arrows turn them on the tab row only.
TEST_F(LessonWindow, CtrlTabAndTheArrowsOnTheTabRowTurnThePages)
{
    Activate();
    auto Key = [&](QWidget* Target, Qt::Key Which, Qt::KeyboardModifiers With = Qt::NoModifier) {
        Target->setFocus();
        QTest::keyClick(Form->focusWidget(), Which, With);
        return W->PageControl1->currentIndex();
    };
    EXPECT_EQ(Key(W->bbStart, Qt::Key_Tab, Qt::ControlModifier), 1);
    EXPECT_EQ(QApplication::focusWidget(), W->PageControl1->tabBar()) << "Start went with its page";
    EXPECT_EQ(Key(W->CopyPage(), Qt::Key_Tab, Qt::ControlModifier), 0) << "round to the first page";
    // Qt sends Shift+Tab as Backtab.
    EXPECT_EQ(Key(W->mOut, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier), 1);
    EXPECT_EQ(Key(W->CopyPage(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier), 0);

    EXPECT_EQ(Key(W->PageControl1->tabBar(), Qt::Key_Right), 1);
    EXPECT_EQ(Key(W->PageControl1->tabBar(), Qt::Key_Left), 0);
    // On the footer an arrow neither turns a page nor moves the focus.
    for (Qt::Key Arrow : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        EXPECT_EQ(Key(W->bbStart, Arrow), 0);
        EXPECT_EQ(QApplication::focusWidget(), W->bbStart);
    }
    EXPECT_EQ(Enabled(), Idle) << "no key here takes a step";
}

// The copy page is there to be copied: everything selected and copied from
// the keyboard is the lesson's program, line for line with its blanks, and
// typing, cutting or deleting leaves it as it is.
TEST_F(LessonWindow, TheCopyPageCopiesTheWholeProgram)
{
    Activate();
    W->bbStart->setFocus();
    QTest::keyClick(Form->focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    ASSERT_EQ(W->PageControl1->currentIndex(), 1);
    QPlainTextEdit* Memo1 = W->CopyPage();
    QString Program;
    for (std::string_view Line : lesson::LessonText)
        Program += (Program.isEmpty() ? QString() : U("\n")) + QString::fromUtf8(Line.data(), Line.size());

    QApplication::clipboard()->clear();
    Memo1->setFocus();
    QTest::keyClick(Memo1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Memo1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), Program);

    QTest::keyClicks(Memo1, "typed");
    QTest::keyClick(Memo1, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(Memo1, Qt::Key_Delete);
    EXPECT_EQ(Memo1->toPlainText(), Program);
}

// The help closed, the focus goes back where it was; on the screen, that is
// its text box, so the next Tab goes on to Start rather than into the screen.
TEST_F(LessonWindow, BackFromTheHelpTheNextTabLeavesTheScreen)
{
    Activate();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // the screen, its text box made
    ASSERT_EQ(QApplication::focusWidget(), W->ScreenText());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    // The help becomes the active window, as a window manager makes it.
    QWidget* Help = nullptr;
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (Window->objectName() == U("Help") && Window->isVisible())
            Help = Window;
    ASSERT_NE(Help, nullptr);
    QApplication::setActiveWindow(Help);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Help));
    QTest::keyClick(Help, Qt::Key_Escape);
    Activate();
    EXPECT_EQ(QApplication::focusWidget(), W->ScreenText());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), W->bbStart);
}
