// The keys of a presenter's remote and of getting around, and Auto's pace,
// as the core takes them.

#include <gtest/gtest.h>

#include <string>

#include "lesson/lesson.h"
#include "tests/support/picturetext.h"
#include "tests/support/timedsession.h"
#include "view/session.h"

namespace {

using lesson::Button;
using support::TimedSession;
using view::Command;
using view::Session;

// Renders the picture as text, so that one string comparison covers lines, values, screen, buttons
// and timer together.
std::string Picture(const Session& Lesson)
{
    return support::PictureText(Lesson.Shown());
}

// The picture of step N of a run stepped by hand from Start.
std::string SteppedTo(int N)
{
    // Start itself takes step 1, so SteppedTo(1) never enters the loop. N must not exceed
    // lesson::LastStepByHand: the press after that ends the run, StepsTaken falls back to 0 and
    // Next is disabled, so the loop would not finish.
    TimedSession Lesson;
    Lesson.Do(Command::Start);
    while (Lesson.Engine().StepsTaken() < N)
        Lesson.Do(Command::Next);
    return Picture(Lesson);
}

TEST(Remote, PageDownAloneGivesAWholeLessonAndStartsTheNext)
{
    TimedSession Lesson;
    int Presses = 0;
    // StepsTaken is 0 both before the first press and after the run has ended, hence the separate
    // test for Presses == 0. The bound of two run lengths keeps a run that fails to end from
    // hanging the test.
    while (Presses < 2 * lesson::RunLength && (Presses == 0 || Lesson.Engine().StepsTaken() > 0)) {
        ASSERT_TRUE(Lesson.Can(Command::Forward));
        ASSERT_TRUE(Lesson.Do(Command::Forward));
        ++Presses;
    }
    // The first press starts the run and the last one closes it, so a run of 123 steps by hand
    // takes 124 presses.
    EXPECT_EQ(Presses, lesson::RunLength);
    EXPECT_EQ(Lesson.Shown().Screen().back(), "Программа закончена...");
    EXPECT_TRUE(Lesson.Do(Command::Forward));  // a new run, by hand
    EXPECT_EQ(Lesson.Engine().StepsTaken(), 1);
    EXPECT_EQ(Lesson.Shown().Buttons(), lesson::ButtonsOf(lesson::RunState::ByHand));
}

TEST(Remote, PageUpAfterTheEndBringsBackTheAnswerWithTheMemoryIntact)
{
    TimedSession Lesson;
    EXPECT_FALSE(Lesson.Can(Command::Back));  // no run has ended yet
    EXPECT_FALSE(Lesson.Do(Command::Back));
    for (int n = 0; n < lesson::RunLength; ++n)
        Lesson.Do(Command::Forward);
    // Empties what the presses have gathered, so that the next Take holds the step back alone.
    Lesson.Take();
    ASSERT_TRUE(Lesson.Can(Command::Back));
    ASSERT_TRUE(Lesson.Do(Command::Back));
    const view::Update Back = Lesson.Take();
    EXPECT_EQ(Picture(Lesson), SteppedTo(lesson::LastStepByHand));
    EXPECT_EQ(Lesson.Shown().Screen().back(), "Ответ = 6");
    // The engine is asked as well as the picture: k must really hold 6 again, not merely be drawn
    // so.
    EXPECT_EQ(Lesson.Engine().K(), 6);
    // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
    // rest of the sentence open.
    EXPECT_EQ(Back.Sentence.rfind("Шаг назад. Строка 21", 0), 0u) << Back.Sentence;
    // and on again, to the end
    EXPECT_TRUE(Lesson.Do(Command::Forward));
    EXPECT_EQ(Lesson.Shown().Screen().back(), "Программа закончена...");
}

TEST(Remote, PageUpAfterStopBringsBackTheStepItStoppedAt)
{
    TimedSession Lesson;
    // The first Forward starts the run, so forty presses stand at step 40, and Back after Stop
    // must return there rather than to the last step.
    for (int n = 0; n < 40; ++n)
        Lesson.Do(Command::Forward);
    Lesson.Do(Command::Stop);
    ASSERT_TRUE(Lesson.Do(Command::Back));
    EXPECT_EQ(Picture(Lesson), SteppedTo(40));
}

TEST(Remote, NothingToDoWhileAutomatic)
{
    TimedSession Lesson;
    Lesson.Do(Command::Auto);
    Lesson.Tick();
    // Without this Take the changes made by Auto and the tick would still be pending, and the
    // check for no changes below would fail.
    Lesson.Take();
    EXPECT_FALSE(Lesson.Can(Command::Forward));
    EXPECT_FALSE(Lesson.Do(Command::Forward));
    EXPECT_FALSE(Lesson.Can(Command::Back));
    EXPECT_FALSE(Lesson.Do(Command::Back));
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
            // Idle needs no preparation; by hand, fifty presses reach step 50, well away from both
            // ends.
            if (From == lesson::RunState::ByHand) {
                for (int n = 0; n < 50; ++n)
                    Lesson.Do(Command::Forward);
            }
            if (From == lesson::RunState::Automatic)
                Lesson.Do(Command::Auto);
            Lesson.Take();
            ASSERT_TRUE(ToEnd ? Lesson.Do(Command::Last) : Lesson.Do(Command::First));
            const view::Update Jumped = Lesson.Take();
            const int Step = ToEnd ? lesson::LastStepByHand : 1;
            // The reference picture comes from a run by hand, so a jump out of Automatic must also
            // leave the buttons of a run by hand and the timer off.
            EXPECT_EQ(Picture(Lesson), SteppedTo(Step));
            EXPECT_EQ(Lesson.Engine().StepsTaken(), Step);
            EXPECT_FALSE(Lesson.Shown().TimerEnabled());
            EXPECT_EQ(Jumped.Sentence.rfind(ToEnd ? "Последний шаг. " : "Первый шаг. ", 0), 0u);
            // On and back again match stepping too.
            Lesson.Do(Command::Forward);
            // After End, Forward closes the run and Back reopens it at its last step; after Home,
            // the pair goes to step 2 and returns to step 1.
            Lesson.Do(Command::Back);
            EXPECT_EQ(Picture(Lesson), SteppedTo(Step));
            // Left out for End, where one more Forward would close the run instead of showing a
            // further step.
            if (!ToEnd) {
                Lesson.Do(Command::Forward);
                EXPECT_EQ(Picture(Lesson), SteppedTo(2));
            }
        }
    }
}

TEST(Jumps, FromTheEndBackToTheStartByPageUpAlone)
{
    TimedSession Lesson;
    Lesson.Do(Command::Last);
    // Step is the step each press should arrive at, from 122 down to 1; at step 1 there is nothing
    // earlier and Back is refused.
    for (int Step = lesson::LastStepByHand - 1; Step >= 1; --Step)
        ASSERT_TRUE(Lesson.Do(Command::Back)) << Step;
    EXPECT_EQ(Picture(Lesson), SteppedTo(1));
    EXPECT_FALSE(Lesson.Do(Command::Back));
}

TEST(Jumps, ALinkOpensAnyStepAndTheLastEndsTheRun)
{
    for (int N : {1, 41, lesson::LastStepByHand}) {
        Session Lesson;
        Lesson.Do(Command::GoTo, N);
        EXPECT_EQ(Picture(Lesson), SteppedTo(N));
    }
    Session Ended;
    // A number past the last step plays the run to its close, and LastRunSteps then reports a full
    // run. Numbers below 1 open step 1.
    Ended.Do(Command::GoTo, lesson::RunLength + 5);
    EXPECT_EQ(Ended.Shown().Buttons(), lesson::ButtonsOf(lesson::RunState::Idle));
    EXPECT_EQ(Ended.Shown().Screen().back(), "Программа закончена...");
    EXPECT_EQ(Ended.Engine().LastRunSteps(), lesson::LastStepByHand);
    Session Early;
    Early.Do(Command::GoTo, -3);
    EXPECT_EQ(Early.Engine().StepsTaken(), 1);
}

TEST(Jumps, AJumpThatLandsWhereItStoodChangesNothing)
{
    TimedSession Lesson;
    Lesson.Do(Command::First);
    Lesson.Take();
    Lesson.Do(Command::First);
    EXPECT_TRUE(Lesson.Take().Changed.Empty());
}

TEST(Pace, PlusAndMinusStepThroughTheIntervalsAndSayTheNewOne)
{
    TimedSession Lesson;
    EXPECT_EQ(Lesson.Interval(), 1000);
    Lesson.Take();
    ASSERT_TRUE(Lesson.Do(Command::Faster));
    view::Update Said = Lesson.Take();
    EXPECT_EQ(Lesson.Interval(), 750);
    EXPECT_TRUE(Said.Changed.Timer);
    EXPECT_EQ(Said.Sentence, "Авто: шаг раз в 0,75 с");
    // Faster returns false once the shortest interval is reached, which ends the loop. That
    // refused call leaves the sentence of the last real change waiting, so the Take below still
    // finds 0,25.
    while (Lesson.Do(Command::Faster)) {}
    EXPECT_EQ(Lesson.Interval(), view::FastestInterval);
    EXPECT_EQ(Lesson.Take().Sentence, "Авто: шаг раз в 0,25 с");
    EXPECT_FALSE(Lesson.Do(Command::Faster));
    EXPECT_TRUE(Lesson.Take().Sentence.empty());
    int Steps = 0;
    while (Lesson.Do(Command::Slower))
        ++Steps;
    // Going from the shortest interval to the longest crosses one gap fewer than there are
    // intervals.
    EXPECT_EQ(Steps, static_cast<int>(std::size(view::IntervalSteps)) - 1);
    EXPECT_EQ(Lesson.Interval(), view::SlowestInterval);
    EXPECT_EQ(Lesson.Take().Sentence, "Авто: шаг раз в 4 с");
}

TEST(Pace, AnyIntervalInRangeIsKeptAndPlusGoesToTheNextShorterStep)
{
    TimedSession Lesson;
    // 1200 is kept as given although it is not where Faster lands; the next shorter step from it
    // is 1000. Values outside the range are drawn to its nearer end.
    Lesson.SetInterval(1200);
    EXPECT_EQ(Lesson.Interval(), 1200);
    Lesson.Do(Command::Faster);
    EXPECT_EQ(Lesson.Interval(), 1000);
    Lesson.SetInterval(10);
    EXPECT_EQ(Lesson.Interval(), view::FastestInterval);
    Lesson.SetInterval(99999);
    EXPECT_EQ(Lesson.Interval(), view::SlowestInterval);
}

TEST(Pace, TheRunGoesOnAtItsPaceAndAChangeKeepsTheTimerRunning)
{
    TimedSession Lesson;
    Lesson.Do(Command::Auto);
    Lesson.Take();
    Lesson.Do(Command::Slower);
    const view::Changes Changed = Lesson.Take().Changed;
    EXPECT_TRUE(Changed.Timer);
    // The new interval is reported through Timer alone; TimerRearmed stays false because no
    // automatic step was made.
    EXPECT_FALSE(Changed.TimerRearmed);
    EXPECT_TRUE(Lesson.Shown().TimerEnabled());
}

TEST(RunEnded, IsToldOnceWhenARunEndsOrIsStopped)
{
    TimedSession Lesson;
    EXPECT_FALSE(Lesson.Take().RunEnded);
    Lesson.Do(Command::Start);
    EXPECT_FALSE(Lesson.Take().RunEnded);
    Lesson.Do(Command::Stop);
    EXPECT_TRUE(Lesson.Take().RunEnded);
    // Take hands the flag over and clears it, so the second call finds it false.
    EXPECT_FALSE(Lesson.Take().RunEnded);
    Lesson.Do(Command::Auto);
    Lesson.Take();
    // As many ticks as a run has presses are enough to reach its end, and the flag waits until it
    // is taken.
    for (int n = 0; n < lesson::RunLength; ++n)
        Lesson.Tick();
    EXPECT_TRUE(Lesson.Take().RunEnded);
}

}  // namespace
