// The predict mode in the desktop window: the strip below the window's
// content, the window growing by it and back, a whole run answered by the
// mouse alone and by the keyboard alone with the right score at its end, the
// frame over the rows, and a window as before with the mode off.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <string>

#include "tests/support/lessonwindow.h"
#include "view/predict.h"

using namespace support;

namespace {

struct Strip {
    QLabel* Question;
    QLineEdit* Answer;
    QLabel* Verdict;
    QLabel* Score;
};

}  // namespace

class PredictWindow : public LessonWindow {
protected:
    Strip Parts() const
    {
        return {Control<QLabel>(U("PredictQuestion")), Control<QLineEdit>(U("PredictAnswer")),
                Control<QLabel>(U("PredictVerdict")), Control<QLabel>(U("PredictScore"))};
    }
    view::predict::Ahead Next() const { return view::predict::NextStep(Engine()); }
    // A click on a listing row, where the user sees it.
    void ClickRow(int LineNo)
    {
        widgets::CodeRow* Row = W->Row(LineNo);
        QTest::mouseClick(W->CodePanel, Qt::LeftButton, {}, Row->geometry().center());
    }
    void Key(Qt::Key Which) { QTest::keyClick(QApplication::focusWidget(), Which); }
};

// F2 turns the mode on: the window grows by the strip below its content,
// which shows the score; off again, the window is as designed.
TEST_F(PredictWindow, TheModeGrowsTheWindowByItsStripAndGoesAgain)
{
    Activate();
    const std::string Before = Picture();
    QWidget* StripWidget = Control(U("Predict"));
    EXPECT_FALSE(StripWidget->isVisible());
    Key(Qt::Key_F2);
    EXPECT_EQ(Form->size(), QSize(972, 712));
    EXPECT_TRUE(StripWidget->isVisible());
    EXPECT_EQ(StripWidget->geometry(), QRect(0, 672, 972, 40));
    EXPECT_EQ(Parts().Score->text(), U("Верно: 0 из 0"));
    EXPECT_EQ(Parts().Question->text(), QString()) << "no run: nothing asked";
    Key(Qt::Key_F2);
    EXPECT_EQ(Form->size(), QSize(972, 672));
    EXPECT_FALSE(StripWidget->isVisible());
    EXPECT_EQ(Picture(), Before);
}

// Off, a click on a row does nothing, as ever.
TEST_F(PredictWindow, OffAClickOnARowDoesNothing)
{
    Click(W->bbStart);
    const std::string Before = Picture();
    ClickRow(Next().Line);
    EXPECT_EQ(Picture(), Before);
    EXPECT_EQ(Engine().StepsTaken(), 1);
}

// The mouse alone: each question answered by a click on the right row, and
// each value typed where the field is shown; every one counted right.
TEST_F(PredictWindow, AWholeRunAnsweredByTheMouseScoresEveryQuestion)
{
    Activate();
    Form->Predict();
    Click(W->bbStart);
    int Questions = 0;
    while (Engine().Run() == lesson::RunState::ByHand) {
        const view::predict::Ahead Ahead = Next();
        if (Ahead.Line == 0) {
            Click(W->bbNext);
            continue;
        }
        ASSERT_EQ(Parts().Question->text(), U("Какая строка выполнится следующей?"));
        ClickRow(Ahead.Line);
        ++Questions;
        if (Ahead.Writes) {
            ASSERT_TRUE(Parts().Answer->isVisible());
            ASSERT_EQ(QApplication::focusWidget(), Parts().Answer) << "the field takes the keyboard";
            QTest::keyClicks(Parts().Answer, QString::fromStdString(Ahead.Value));
            QTest::keyClick(Parts().Answer, Qt::Key_Return);
            ++Questions;
        }
        ASSERT_TRUE(Parts().Verdict->text().startsWith(U("Верно"))) << Parts().Verdict->text().toStdString();
    }
    EXPECT_EQ(Parts().Score->text(), QString::fromStdString("Верно: " + std::to_string(Questions) + " из "
                                                            + std::to_string(Questions)));
}

// The keyboard alone: Space on Start, then the row's number typed and
// Return, the value typed in the field and Return; wrong answers are told
// with what the step really did.
TEST_F(PredictWindow, TheKeyboardAloneAnswersAndWrongAnswersAreTold)
{
    Activate();
    Form->Predict();
    W->bbStart->setFocus();
    Key(Qt::Key_Space);
    ASSERT_EQ(Engine().StepsTaken(), 1);
    // A wrong row, by its number.
    view::predict::Ahead Ahead = Next();
    const int Wrong = Ahead.Line == 1 ? 2 : 1;
    QTest::keyClicks(QApplication::focusWidget(), QString::number(Wrong));
    Key(Qt::Key_Return);
    EXPECT_EQ(Parts().Verdict->text(),
              QString::fromStdString("Неверно: строка " + std::to_string(Ahead.Line)));
    // On to a step that writes; the right row by the frame, a wrong value.
    while (!Next().Writes)
        Click(W->bbNext);
    W->bbNext->setFocus();
    Ahead = Next();
    const int Current = Form->Core().Shown().CurrentLine();
    for (int Row = Current; Row != Ahead.Line; Row += Ahead.Line > Current ? 1 : -1)
        Key(Ahead.Line > Current ? Qt::Key_Down : Qt::Key_Up);
    if (Ahead.Line == Current) {
        Key(Qt::Key_Down);
        Key(Qt::Key_Up);
    }
    EXPECT_TRUE(W->Row(Ahead.Line)->IsFramed());
    Key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), Parts().Answer);
    QTest::keyClicks(Parts().Answer, U("-1"));
    QTest::keyClick(Parts().Answer, Qt::Key_Return);
    EXPECT_EQ(Parts().Verdict->text(), QString::fromStdString("Верно. Неверно: " + Ahead.Value));
    EXPECT_EQ(Parts().Score->text(), U("Верно: 1 из 3"));
    EXPECT_EQ(QApplication::focusWidget(), W->bbNext) << "back where it was";
}

// The frame is drawn over the framed row in the focus ring's colour.
TEST_F(PredictWindow, TheFrameIsDrawnOverTheRow)
{
    Activate();
    Form->Predict();
    Click(W->bbStart);
    W->bbNext->setFocus();
    Key(Qt::Key_Down);
    const int Framed = Form->Core().Prediction().Frame;
    ASSERT_GT(Framed, 0);
    const QImage Row = W->Row(Framed)->grab().toImage();
    EXPECT_EQ(QColor(Row.pixel(0, Row.height() / 2)), QColor(11, 87, 208));
    EXPECT_EQ(QColor(Row.pixel(Row.width() / 2, 0)), QColor(11, 87, 208));
    const QImage Other = W->Row(Framed == 1 ? 2 : 1)->grab().toImage();
    EXPECT_NE(QColor(Other.pixel(0, Other.height() / 2)), QColor(11, 87, 208));
}
