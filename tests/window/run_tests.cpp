// Runs of the lesson window driven by clicks on its real buttons and ticks of
// its step timer: by hand, automatic, paused, stopped, a second run, disabled
// buttons, the pages, closing; and, at every step, the window shows exactly
// the core's picture.

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "tests/support/formtext.h"
#include "tests/support/lessonwindow.h"
#include "tests/support/picturetext.h"

using namespace support;

TEST_F(LessonWindow, AFullRunByClicksShowsEveryStage)
{
    Click(W->bbStart);
    EXPECT_EQ(Enabled(), ByHand);
    EXPECT_EQ(Background(6), Yellow);
    EXPECT_EQ(ScreenText(), U("\n\n\n"));
    for (int n = 1; n <= lesson::LineCount; ++n)
        EXPECT_EQ(FontColor(n), Black) << n;

    Next(3);  // the first cell is filled
    EXPECT_EQ(Panel("za11")->Caption(), U("2"));
    EXPECT_EQ(Mark("za11"), Yellow);
    EXPECT_EQ(Mark("z_i"), ReadMark);
    EXPECT_EQ(Mark("z_j"), ReadMark);
    EXPECT_EQ(Panel("z_i")->Caption(), U("1"));
    EXPECT_EQ(Background(9), Yellow);
    EXPECT_EQ(FontColor(7), Blue);
    EXPECT_EQ(FontColor(8), Violet);
    EXPECT_EQ(FontColor(9), Violet);
    EXPECT_EQ(FontColor(10), Black);

    NextUntil(50);  // the first element is written
    EXPECT_EQ(ScreenText(), U("  2\n\n\n"));
    EXPECT_EQ(Mark("za11"), ReadMark);
    EXPECT_EQ(Background(13), Yellow);
    EXPECT_EQ(FontColor(12), Violet);
    EXPECT_EQ(FontColor(11), Blue);

    // A[1, 4] = 5 is not counted: line 19 turns maroon, line 20 green.
    while (!(Engine().NextState() == 80 && Engine().J() == 4))
        Next();
    Next();
    EXPECT_EQ(Mark("za14"), ReadMark);
    EXPECT_EQ(FontColor(19), Maroon);
    EXPECT_EQ(FontColor(20), Green);
    EXPECT_EQ(Background(19), Yellow);
    Next(2);  // the next cell, 6, is counted
    EXPECT_EQ(FontColor(19), Green);
    EXPECT_EQ(Engine().NextState(), 85);
    Next();
    EXPECT_EQ(Panel("z_k")->Caption(), U("1"));
    EXPECT_EQ(Mark("z_k"), Yellow);

    NextUntil(110);  // the answer is on the screen
    EXPECT_EQ(ScreenText(), U("  2  3  4  5  6\n  3  4  5  6  7\n  4  5  6  7  8\nОтвет = 6\n"));
    EXPECT_EQ(Mark("z_k"), ReadMark);
    EXPECT_EQ(Mark("z_i"), Normal());
    EXPECT_EQ(Panel("z_i")->Caption(), U("4"));
    EXPECT_EQ(Panel("z_j")->Caption(), U("6"));
    EXPECT_EQ(Panel("za35")->Caption(), U("8"));
    EXPECT_EQ(Background(21), Yellow);
    EXPECT_EQ(Enabled(), ByHand);
    // However tall the rows, the highlighted one is in view.
    const QRect Visible = W->ScrollBox1->viewport()->rect();
    const QPoint Top = Row(21)->mapTo(W->ScrollBox1->viewport(), QPoint(0, 0));
    EXPECT_TRUE(Visible.contains(QRect(Top, Row(21)->size()).adjusted(0, 0, -Row(21)->width() + 1, 0)));

    Next();  // the end of the run stops it
    EXPECT_EQ(ScreenText(),
              U("  2  3  4  5  6\n  3  4  5  6  7\n  4  5  6  7  8\nОтвет = 6\nПрограмма закончена...\n"));
    EXPECT_EQ(Enabled(), Idle);
    for (auto* P : Form->findChildren<widgets::ValuePanel*>()) {
        EXPECT_EQ(P->Caption(), U("?!"));
        EXPECT_EQ(P->Color(), display::clInfoBk);
    }
    for (int n = 1; n <= lesson::LineCount; ++n) {
        EXPECT_EQ(Background(n), White) << n;
        EXPECT_EQ(FontColor(n), Black) << n;
    }
}

TEST_F(LessonWindow, AutoRunStepsOnEveryTickUntilTheEnd)
{
    Click(W->bbAuto);
    EXPECT_EQ(Enabled(), Automatic);
    EXPECT_TRUE(W->Timer1->Armed());
    EXPECT_EQ(Engine().NextState(), 5);
    int Ticks = 0;
    while (W->Timer1->Armed() && Ticks < 200) {
        Tick();
        ++Ticks;
        ASSERT_EQ(W->Timer1->Armed(), Engine().IsAuto());
    }
    EXPECT_EQ(Ticks, 123);
    EXPECT_EQ(Enabled(), Idle);
    EXPECT_TRUE(ScreenText().endsWith(U("Ответ = 6\nПрограмма закончена...\n")));
}

TEST_F(LessonWindow, PauseSwitchesBetweenTimerAndHand)
{
    Click(W->bbAuto);
    Tick();
    Click(W->bbPauseAuto);
    EXPECT_EQ(Enabled(), ByHand);
    EXPECT_FALSE(W->Timer1->Armed());
    EXPECT_EQ(Engine().NextState(), 7);
    Next();  // Next goes on where the timer stopped
    EXPECT_EQ(Engine().NextState(), 10);
    Click(W->bbPauseAuto);
    EXPECT_EQ(Enabled(), Automatic);
    EXPECT_TRUE(W->Timer1->Armed());
    EXPECT_EQ(Engine().NextState(), 10);
}

TEST_F(LessonWindow, StopMidRowKeepsTheHalfPrintedRowAndResetsTheView)
{
    Click(W->bbStart);
    while (ScreenText() != U("  2  3  4  5  6\n  3  4\n\n"))
        Next();
    Click(W->bbStop);
    EXPECT_EQ(ScreenText(), U("  2  3  4  5  6\n  3  4\n\nПрограмма закончена...\n"));
    EXPECT_EQ(Enabled(), Idle);
    EXPECT_EQ(Engine().NextState(), 0);
    for (int n = 1; n <= lesson::LineCount; ++n) {
        EXPECT_EQ(Background(n), White) << n;
        EXPECT_EQ(FontColor(n), Black) << n;  // the start-up blue does not come back
    }
    EXPECT_EQ(Panel("za21")->Caption(), U("?!"));
    EXPECT_EQ(Mark("za22"), Normal());
}

TEST_F(LessonWindow, StopWhileRunningAutomaticallyStopsTheTimer)
{
    Click(W->bbAuto);
    Tick();
    Click(W->bbStop);
    EXPECT_FALSE(W->Timer1->Armed());
    EXPECT_FALSE(Engine().IsAuto());
    EXPECT_EQ(Enabled(), Idle);
    EXPECT_EQ(ScreenText(), U("\n\n\nПрограмма закончена...\n"));
}

TEST_F(LessonWindow, ASecondRunLooksExactlyLikeTheFirst)
{
    auto Run = [&] {
        std::vector<std::string> Pictures;
        Click(W->bbStart);
        Pictures.push_back(Picture());
        while (W->bbNext->isEnabled()) {
            Next();
            Pictures.push_back(Picture());
        }
        return Pictures;
    };
    const std::vector<std::string> First = Run();
    EXPECT_EQ(First.size(), 124u);
    EXPECT_EQ(Run(), First);  // after a finished run

    Click(W->bbStart);
    NextUntil(40);
    Next(3);
    Click(W->bbStop);
    EXPECT_EQ(Run(), First);  // after a stopped one
}

TEST_F(LessonWindow, ClickingADisabledButtonChangesNothing)
{
    const std::string Before = Picture();
    for (QPushButton* Button : {W->bbNext, W->bbStop, W->bbPauseAuto})
        Click(Button);
    EXPECT_EQ(Picture(), Before);
    EXPECT_EQ(Enabled(), Idle);

    Click(W->bbAuto);
    const std::string Running = Picture();
    for (QPushButton* Button : {W->bbStart, W->bbNext, W->bbAuto})
        Click(Button);
    EXPECT_EQ(Picture(), Running);
    EXPECT_EQ(Enabled(), Automatic);
}

TEST_F(LessonWindow, SwitchingPagesDoesNotPauseTheRun)
{
    Click(W->bbAuto);
    W->PageControl1->setCurrentIndex(1);
    Tick();
    Tick();
    EXPECT_TRUE(W->Timer1->Armed());
    W->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(Engine().NextState(), 10);
    EXPECT_EQ(Background(8), Yellow);
    EXPECT_EQ(Panel("z_j")->Caption(), U("1"));
}

// Where the rows come out taller than the box (the desktop's face, when Tahoma
// is missing), the box follows the highlighted line.
TEST_F(LessonWindow, ListingTallerThanItsBoxKeepsTheCurrentLineInView)
{
    W->ScrollBox1->setFixedHeight(200);  // as a taller face would make it
    QTest::qWait(0);
    auto InView = [&](int LineNo) {
        const QRect Visible = W->ScrollBox1->viewport()->rect();
        const QPoint Top = Row(LineNo)->mapTo(W->ScrollBox1->viewport(), QPoint(0, 0));
        return Visible.contains(QRect(Top.x(), Top.y(), 1, Row(LineNo)->height()));
    };
    Click(W->bbStart);
    EXPECT_TRUE(InView(6));
    NextUntil(110);
    EXPECT_TRUE(InView(21));
    Click(W->bbStop);
    Click(W->bbStart);  // a new run goes back up
    EXPECT_TRUE(InView(6));
}

TEST_F(LessonWindow, ClosingWhileRunningAutomaticallyTakesNoFurtherStep)
{
    Click(W->bbAuto);
    const int Step = Engine().NextState();
    Form->close();
    EXPECT_FALSE(W->Timer1->Armed());
    QCoreApplication::processEvents();  // whatever was due is delivered now
    EXPECT_EQ(Engine().NextState(), Step);
}

// The window shows exactly the core's picture, fact by fact: at start, after
// every step of a whole run by clicks, and after a step back from each of
// them, which shows again what the step before showed.
TEST_F(LessonWindow, ShowsTheCoresPictureAtEveryStepAndAfterAStepBack)
{
    ASSERT_NO_FATAL_FAILURE(Activate());
    auto Shows = [&](const std::string& When) {
        const std::string Text = FormText(*Form);
        EXPECT_EQ(Text, PictureText(Form->Core().Shown())) << When;
        // Whatever the rows' colours, the gutter keeps its grey on white.
        for (QLabel* Number : W->Gutter) {
            EXPECT_EQ(Number->palette().color(QPalette::WindowText), GutterGrey) << When;
            EXPECT_EQ(Number->palette().color(QPalette::Window), White) << When;
        }
        return Text;
    };
    Shows("at start");
    Click(W->bbStart);
    std::vector<std::string> Shown{Shows("after Start")};
    while (W->bbNext->isEnabled() && !HasFailure()) {
        Next();
        const std::string Step = "step " + std::to_string(Shown.size() + 1);
        if (!W->bbNext->isEnabled()) {
            Shows("at the end");
            break;
        }
        Shown.push_back(Shows(Step));
        W->mOut->setFocus();
        QTest::keyClick(Form->focusWidget(), Qt::Key_PageUp);
        EXPECT_EQ(Shows("back from " + Step), Shown[Shown.size() - 2]);
        Next();
        EXPECT_EQ(Shows("again at " + Step), Shown.back());
    }
    EXPECT_EQ(Shown.size(), static_cast<std::size_t>(lesson::LastStepByHand));
    EXPECT_EQ(Enabled(), Idle);
}
