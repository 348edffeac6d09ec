// The predict mode, in the core: what each step of a run will do, found
// before it is taken; the questions, the answers by row, by frame and by
// typed number, the verdicts and the score; and what leaves the count alone.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/timedsession.h"
#include "view/predict.h"
#include "view/session.h"

namespace {

using view::Command;
using view::Focusable;
using view::Key;
using view::predict::Shown;

// Over a whole run: what the next step will do, found on a copy, is what the
// step then does, and no step writes more than one box.
TEST(Predict, KnowsWhatEveryStepOfARunWillDoBeforeItIsTaken)
{
    support::TimedSession Lesson;
    Lesson.Do(Command::Start);
    int Steps = 1, Writing = 0;
    while (Lesson.Run() == lesson::RunState::ByHand) {
        const view::predict::Ahead Next = view::predict::NextStep(Lesson.Engine());
        Lesson.Take();
        Lesson.Do(Command::Next);
        ++Steps;
        const view::Update Step = Lesson.Take();
        SCOPED_TRACE("step " + std::to_string(Steps));
        EXPECT_EQ(Next.Line, Lesson.Shown().CurrentLine());
        int Wrote = 0;
        if (Next.Writes) {
            ++Writing;
            EXPECT_EQ(Lesson.Shown().Value(*Next.Writes).Text, Next.Value);
        }
        for (display::Box Box : Step.Changed.Boxes)
            Wrote += Lesson.Shown().Value(Box).Fill == display::clWrittenMark;
        for (view::CellPlace Cell : Step.Changed.Cells)
            Wrote += Lesson.Shown().Value(Cell).Fill == display::clWrittenMark;
        EXPECT_LE(Wrote, 1);
        EXPECT_EQ(Wrote == 1, Next.Writes.has_value());
    }
    EXPECT_EQ(Steps, lesson::RunLength);
    EXPECT_GT(Writing, 40);
}

// A session with the mode on and a run by hand started.
struct Predicting : testing::Test {
    support::TimedSession Lesson;
    void SetUp() override
    {
        Lesson.Do(Command::Predict);
        Lesson.Focused(Focusable::Start);
        Lesson.Do(Command::Start);
        Lesson.Take();
    }
    Shown Now() const { return Lesson.Prediction(); }
    view::predict::Ahead Next() const { return view::predict::NextStep(Lesson.Engine()); }
    // Steps by hand until the next step writes (or does not).
    void NextUntilWriting(bool Writes)
    {
        while (Next().Writes.has_value() != Writes)
            Lesson.Do(Command::Next);
        Lesson.Take();
    }
};

TEST_F(Predicting, ARightLineThenAValueAreTwoRightAnswersAndTheStepIsTaken)
{
    EXPECT_EQ(Now().Question, "Какая строка выполнится следующей?");
    EXPECT_EQ(Now().Score, "Верно: 0 из 0");
    NextUntilWriting(true);
    const int Steps = Lesson.Steps();
    const view::predict::Ahead Ahead = Next();
    ASSERT_TRUE(Lesson.Do(Command::AnswerLine, Ahead.Line));
    EXPECT_EQ(Lesson.Steps(), Steps) << "the step waits for the value";
    EXPECT_TRUE(Now().AsksValue);
    EXPECT_EQ(Now().Question, "Что будет записано в " + view::PlaceName(*Ahead.Writes) + "?");
    EXPECT_EQ(Lesson.Take().Focus, Focusable::Answer);
    EXPECT_FALSE(Lesson.AnswerValue("x1")) << "not a number: nothing happens";
    EXPECT_TRUE(Lesson.AnswerValue(Ahead.Value));
    EXPECT_EQ(Lesson.Steps(), Steps + 1);
    EXPECT_EQ(Now().Verdict, "Верно. Верно");
    EXPECT_EQ(Now().Score, "Верно: 2 из 2");
    EXPECT_EQ(Lesson.Take().Focus, Focusable::Next) << "back where it was before the field";
}

TEST_F(Predicting, AWrongLineIsToldWithTheRightOneAndNoValueIsAsked)
{
    NextUntilWriting(true);
    const view::predict::Ahead Ahead = Next();
    const int Wrong = Ahead.Line == 1 ? 2 : 1;
    ASSERT_TRUE(Lesson.Do(Command::AnswerLine, Wrong));
    EXPECT_EQ(Now().Verdict, "Неверно: строка " + std::to_string(Ahead.Line));
    EXPECT_EQ(Now().Score, "Верно: 0 из 1");
    EXPECT_FALSE(Now().AsksValue);
    EXPECT_EQ(Lesson.Shown().CurrentLine(), Ahead.Line) << "the step was taken";
}

TEST_F(Predicting, AWrongValueIsToldWithWhatTheStepWroteAndEscapeLeavesItUnanswered)
{
    NextUntilWriting(true);
    view::predict::Ahead Ahead = Next();
    Lesson.Do(Command::AnswerLine, Ahead.Line);
    Lesson.Do(Command::AnswerValue, std::stoi(Ahead.Value) + 1);
    EXPECT_EQ(Now().Verdict, "Верно. Неверно: " + Ahead.Value);
    EXPECT_EQ(Now().Score, "Верно: 1 из 2");

    NextUntilWriting(true);
    Ahead = Next();
    Lesson.Do(Command::AnswerLine, Ahead.Line);
    Lesson.Take();
    Lesson.Focused(Focusable::Answer);
    // A minus is typed in the field, not a slower pace.
    EXPECT_FALSE(Lesson.Key({Key::Minus}));
    EXPECT_TRUE(Lesson.Key({Key::Escape}));
    EXPECT_EQ(Now().Verdict, "Верно");
    EXPECT_EQ(Now().Score, "Верно: 2 из 3") << "an unanswered value is no question answered";
}

// Next, Auto, a step back, Home and End count nothing; Start and Auto begin a
// new count; Auto asks nothing while it plays.
TEST_F(Predicting, OnlyAnswersCountAndANewRunCountsAnew)
{
    Lesson.Do(Command::AnswerLine, Next().Line);
    if (Now().AsksValue)
        Lesson.Do(Command::SkipValue);
    const std::string Score = Now().Score;
    EXPECT_FALSE(Now().Verdict.empty());
    for (Command What : {Command::Next, Command::Back, Command::First, Command::Last})
        Lesson.Do(What);
    EXPECT_EQ(Now().Score, Score);
    EXPECT_TRUE(Now().Verdict.empty()) << "the verdict went with the step it was for";
    Lesson.Do(Command::Pause);  // Auto from a run by hand
    EXPECT_TRUE(Now().Question.empty());
    Lesson.Do(Command::Stop);
    Lesson.Do(Command::Auto);
    EXPECT_EQ(Now().Score, "Верно: 0 из 0");
    EXPECT_TRUE(Now().Question.empty());
}

// The keyboard alone: Up and Down move a frame from the current line, digits
// type a row's number; Return answers with the framed row only once the
// frame was moved, and presses the focused button before.
TEST_F(Predicting, TheFrameAndTypedNumbersAnswerByKeyboard)
{
    Lesson.Focused(Focusable::Next);
    EXPECT_EQ(Now().Frame, 0);
    const int Steps = Lesson.Steps();
    EXPECT_TRUE(Lesson.Key({Key::Return}));
    EXPECT_EQ(Lesson.Steps(), Steps + 1) << "no frame yet: Return pressed Next";
    EXPECT_EQ(Now().Score, "Верно: 0 из 0");

    const int Line = Lesson.Shown().CurrentLine();
    EXPECT_TRUE(Lesson.Key({Key::Down}));
    EXPECT_EQ(Now().Frame, Line + 1);
    EXPECT_TRUE(Lesson.Key({Key::Up}));
    EXPECT_TRUE(Lesson.Key({Key::Up}));
    EXPECT_EQ(Now().Frame, Line - 1);
    for (Key Digit : {Key::Digit1, Key::Digit2})
        Lesson.Key({Digit});
    EXPECT_EQ(Now().Frame, 12);
    Lesson.Key({Key::Digit3});  // 123 is no row: a new number
    EXPECT_EQ(Now().Frame, 3);
    Lesson.Key({Key::Digit2});  // nor is 32
    EXPECT_EQ(Now().Frame, 2);
    Lesson.Key({Key::Digit2});
    EXPECT_EQ(Now().Frame, 22);

    // The right row, typed, and Return.
    const view::predict::Ahead Ahead = Next();
    for (char Digit : std::to_string(Ahead.Line))
        Lesson.Key({static_cast<Key>(static_cast<int>(Key::Digit0) + (Digit - '0'))});
    EXPECT_TRUE(Lesson.Key({Key::Return}));
    EXPECT_EQ(Now().Score, "Верно: 1 из 1");
    EXPECT_EQ(Now().Frame, 0) << "a new question, no frame";
}

// Off, nothing is asked, a row answers nothing and the keys are as before.
TEST(Predict, OffTheWindowIsAsBefore)
{
    support::TimedSession Lesson;
    Lesson.Do(Command::Start);
    EXPECT_FALSE(Lesson.Prediction().On);
    EXPECT_TRUE(Lesson.Prediction().Question.empty());
    EXPECT_FALSE(Lesson.Do(Command::AnswerLine, 6));
    EXPECT_FALSE(Lesson.Key({Key::Digit6}));
    Lesson.Focused(Focusable::Next);
    EXPECT_TRUE(Lesson.Key({Key::F2}));
    EXPECT_TRUE(Lesson.Prediction().On);
    EXPECT_TRUE(Lesson.Key({Key::F2}));
    EXPECT_FALSE(Lesson.Prediction().On);
}

// A whole run answered by a student who is always right: every line and
// every value asked, and all of them counted right.
TEST(Predict, AWholeRunAnsweredRightScoresEveryQuestion)
{
    support::TimedSession Lesson;
    Lesson.Do(Command::Predict);
    Lesson.Do(Command::Start);
    int Questions = 0;
    while (Lesson.Run() == lesson::RunState::ByHand) {
        const view::predict::Ahead Next = view::predict::NextStep(Lesson.Engine());
        if (Next.Line == 0) {
            Lesson.Do(Command::Next);  // the closing step asks nothing
            continue;
        }
        ASSERT_TRUE(Lesson.Do(Command::AnswerLine, Next.Line));
        ++Questions;
        if (Next.Writes) {
            ASSERT_TRUE(Lesson.AnswerValue(Next.Value));
            ++Questions;
        }
    }
    EXPECT_EQ(Lesson.Prediction().Score,
              "Верно: " + std::to_string(Questions) + " из " + std::to_string(Questions));
    EXPECT_GT(Questions, lesson::RunLength);
}

TEST(Predict, AValueIsDigitsWithAnOptionalMinus)
{
    const struct {
        const char* Text;
        std::optional<int> Value;
    } Cases[] = {
        {"5", 5},
        {"12", 12},
        {"-3", -3},
        {"\xe2\x88\x92"
         "7",
         -7},
        {"007", 7},
        {"", std::nullopt},
        {"-", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"+5", std::nullopt},
        {"1.5", std::nullopt},
        {"1234567", std::nullopt},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(view::predict::ValueOf(C.Text), C.Value) << '"' << C.Text << '"';
}

}  // namespace
