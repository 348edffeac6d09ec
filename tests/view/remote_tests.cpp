// The keys of a presenter's remote and of getting around, and Auto's pace,
// as the core takes them.

#include <gtest/gtest.h>

#include <string>

#include "lesson/lesson.h"
#include "tests/support/picturetext.h"
#include "view/session.h"

namespace {

using lesson::Button;
using view::Session;

std::string Picture(const Session& Lesson)
{
    return support::PictureText(Lesson.Shown());
}

// The picture of step N of a run stepped by hand from Start.
std::string SteppedTo(int N)
{
    Session Lesson;
    Lesson.Press(Button::Start);
    while (Lesson.Engine().StepsTaken() < N)
        Lesson.Press(Button::Next);
    return Picture(Lesson);
}

TEST(Remote, PageDownAloneGivesAWholeLessonAndStartsTheNext)
{
    Session Lesson;
    int Presses = 0;
    while (Presses < 2 * lesson::RunLength && (Presses == 0 || Lesson.Engine().StepsTaken() > 0)) {
        ASSERT_TRUE(Lesson.CanPageDown());
        ASSERT_TRUE(Lesson.PageDown());
        ++Presses;
    }
    EXPECT_EQ(Presses, lesson::RunLength);
    EXPECT_EQ(Lesson.Shown().Screen().back(), "Программа закончена...");
    EXPECT_TRUE(Lesson.PageDown());  // a new run, by hand
    EXPECT_EQ(Lesson.Engine().StepsTaken(), 1);
    EXPECT_EQ(Lesson.Shown().Buttons(), lesson::ButtonsOf(lesson::RunState::ByHand));
}

TEST(Remote, PageUpAfterTheEndBringsBackTheAnswerWithTheMemoryIntact)
{
    Session Lesson;
    EXPECT_FALSE(Lesson.CanPageUp());  // no run has ended yet
    EXPECT_FALSE(Lesson.PageUp());
    for (int n = 0; n < lesson::RunLength; ++n)
        Lesson.PageDown();
    Lesson.Take();
    ASSERT_TRUE(Lesson.CanPageUp());
    ASSERT_TRUE(Lesson.PageUp());
    const view::Update Back = Lesson.Take();
    EXPECT_EQ(Picture(Lesson), SteppedTo(lesson::LastStepByHand));
    EXPECT_EQ(Lesson.Shown().Screen().back(), "Ответ = 6");
    EXPECT_EQ(Lesson.Engine().x_k, 6);
    EXPECT_EQ(Back.Sentence.rfind("Шаг назад. Строка 21", 0), 0u) << Back.Sentence;
    // and on again, to the end
    EXPECT_TRUE(Lesson.PageDown());
    EXPECT_EQ(Lesson.Shown().Screen().back(), "Программа закончена...");
}

TEST(Remote, PageUpAfterStopBringsBackTheStepItStoppedAt)
{
    Session Lesson;
    for (int n = 0; n < 40; ++n)
        Lesson.PageDown();
    Lesson.Press(Button::Stop);
    ASSERT_TRUE(Lesson.PageUp());
    EXPECT_EQ(Picture(Lesson), SteppedTo(40));
}

TEST(Remote, NothingToDoWhileAutomatic)
{
    Session Lesson;
    Lesson.Press(Button::Auto);
    Lesson.Tick();
    Lesson.Take();
    EXPECT_FALSE(Lesson.CanPageDown());
    EXPECT_FALSE(Lesson.PageDown());
    EXPECT_FALSE(Lesson.CanPageUp());
    EXPECT_FALSE(Lesson.PageUp());
    EXPECT_TRUE(Lesson.Take().Changed.Empty());
    EXPECT_TRUE(Lesson.Shown().TimerEnabled());
}

// Home and End from every run state, and stepping on and back across the
// jumps, show what stepping one by one shows.
TEST(Jumps, HomeAndEndShowTheRunsEndsFromEveryRunState)
{
    for (lesson::RunState From : lesson::AllRunStates) {
        for (bool ToEnd : {false, true}) {
            SCOPED_TRACE(ToEnd ? "End" : "Home");
            Session Lesson;
            if (From == lesson::RunState::ByHand) {
                for (int n = 0; n < 50; ++n)
                    Lesson.PageDown();
            }
            if (From == lesson::RunState::Automatic)
                Lesson.Press(Button::Auto);
            Lesson.Take();
            ASSERT_TRUE(ToEnd ? Lesson.End() : Lesson.Home());
            const view::Update Jumped = Lesson.Take();
            const int Step = ToEnd ? lesson::LastStepByHand : 1;
            EXPECT_EQ(Picture(Lesson), SteppedTo(Step));
            EXPECT_EQ(Lesson.Engine().StepsTaken(), Step);
            EXPECT_FALSE(Lesson.Shown().TimerEnabled());
            EXPECT_EQ(Jumped.Sentence.rfind(ToEnd ? "Последний шаг. " : "Первый шаг. ", 0), 0u);
            // On and back again match stepping too.
            Lesson.PageDown();
            Lesson.PageUp();
            EXPECT_EQ(Picture(Lesson), SteppedTo(Step));
            if (!ToEnd) {
                Lesson.PageDown();
                EXPECT_EQ(Picture(Lesson), SteppedTo(2));
            }
        }
    }
}

TEST(Jumps, FromTheEndBackToTheStartByPageUpAlone)
{
    Session Lesson;
    Lesson.End();
    for (int Step = lesson::LastStepByHand - 1; Step >= 1; --Step)
        ASSERT_TRUE(Lesson.PageUp()) << Step;
    EXPECT_EQ(Picture(Lesson), SteppedTo(1));
    EXPECT_FALSE(Lesson.PageUp());
}

TEST(Jumps, ALinkOpensAnyStepAndTheLastEndsTheRun)
{
    for (int N : {1, 41, lesson::LastStepByHand}) {
        Session Lesson;
        Lesson.GoToStep(N);
        EXPECT_EQ(Picture(Lesson), SteppedTo(N));
    }
    Session Ended;
    Ended.GoToStep(lesson::RunLength + 5);
    EXPECT_EQ(Ended.Shown().Buttons(), lesson::ButtonsOf(lesson::RunState::Idle));
    EXPECT_EQ(Ended.Shown().Screen().back(), "Программа закончена...");
    EXPECT_EQ(Ended.Engine().LastRunSteps(), lesson::LastStepByHand);
    Session Early;
    Early.GoToStep(-3);
    EXPECT_EQ(Early.Engine().StepsTaken(), 1);
}

TEST(Jumps, AJumpThatLandsWhereItStoodChangesNothing)
{
    Session Lesson;
    Lesson.Home();
    Lesson.Take();
    Lesson.Home();
    EXPECT_TRUE(Lesson.Take().Changed.Empty());
}

TEST(Pace, PlusAndMinusStepThroughTheIntervalsAndSayTheNewOne)
{
    Session Lesson;
    EXPECT_EQ(Lesson.Interval(), 1000);
    Lesson.Take();
    ASSERT_TRUE(Lesson.Faster());
    view::Update Said = Lesson.Take();
    EXPECT_EQ(Lesson.Interval(), 750);
    EXPECT_TRUE(Said.Changed.Timer);
    EXPECT_EQ(Said.Sentence, "Авто: шаг раз в 0,75 с");
    while (Lesson.Faster()) {}
    EXPECT_EQ(Lesson.Interval(), view::FastestInterval);
    EXPECT_EQ(Lesson.Take().Sentence, "Авто: шаг раз в 0,25 с");
    EXPECT_FALSE(Lesson.Faster());
    EXPECT_TRUE(Lesson.Take().Sentence.empty());
    int Steps = 0;
    while (Lesson.Slower())
        ++Steps;
    EXPECT_EQ(Steps, static_cast<int>(std::size(view::IntervalSteps)) - 1);
    EXPECT_EQ(Lesson.Interval(), view::SlowestInterval);
    EXPECT_EQ(Lesson.Take().Sentence, "Авто: шаг раз в 4 с");
}

TEST(Pace, AnyIntervalInRangeIsKeptAndPlusGoesToTheNextShorterStep)
{
    Session Lesson;
    Lesson.SetInterval(1200);
    EXPECT_EQ(Lesson.Interval(), 1200);
    Lesson.Faster();
    EXPECT_EQ(Lesson.Interval(), 1000);
    Lesson.SetInterval(10);
    EXPECT_EQ(Lesson.Interval(), view::FastestInterval);
    Lesson.SetInterval(99999);
    EXPECT_EQ(Lesson.Interval(), view::SlowestInterval);
}

TEST(Pace, TheRunGoesOnAtItsPaceAndAChangeKeepsTheTimerRunning)
{
    Session Lesson;
    Lesson.Press(Button::Auto);
    Lesson.Take();
    Lesson.Slower();
    const view::Changes Changed = Lesson.Take().Changed;
    EXPECT_TRUE(Changed.Timer);
    EXPECT_FALSE(Changed.TimerRearmed);
    EXPECT_TRUE(Lesson.Shown().TimerEnabled());
}

TEST(RunEnded, IsToldOnceWhenARunEndsOrIsStopped)
{
    Session Lesson;
    EXPECT_FALSE(Lesson.Take().RunEnded);
    Lesson.Press(Button::Start);
    EXPECT_FALSE(Lesson.Take().RunEnded);
    Lesson.Press(Button::Stop);
    EXPECT_TRUE(Lesson.Take().RunEnded);
    EXPECT_FALSE(Lesson.Take().RunEnded);
    Lesson.Press(Button::Auto);
    Lesson.Take();
    for (int n = 0; n < lesson::RunLength; ++n)
        Lesson.Tick();
    EXPECT_TRUE(Lesson.Take().RunEnded);
}

}  // namespace
