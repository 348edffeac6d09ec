// The predict mode in the Win32 window: the strip below the pages, the
// window growing by it and back, a whole run answered by the mouse alone and
// by the keyboard alone with the score at its end as the core counts it, the
// frame drawn over the framed row, and the window as before with the mode off.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>

#include "tests/win32/fixture.h"
#include "view/predict.h"
#include "win32/texts.h"

namespace win32test {
namespace {

class PredictWindow : public LessonWindow {
protected:
    view::predict::Ahead Next() const { return view::predict::NextStep(Form->Core().Engine()); }
    bool ByHand() const { return Form->Core().Run() == lesson::RunState::ByHand; }
    std::string Question() const { return TextOf(Control("PredictQuestion")); }
    std::string Verdict() const { return TextOf(Control("PredictVerdict")); }
    std::string Score() const { return TextOf(Control("PredictScore")); }
    HWND Answer() const { return Control("PredictAnswer"); }
    SIZE ClientSize() const
    {
        RECT Client{};
        GetClientRect(Form->Handle(), &Client);
        return {Client.right, Client.bottom};
    }
    // The score as the core words it, for answers counted by the test.
    static std::string ScoreOf(int Correct, int Asked)
    {
        return view::predict::Score(Correct, Asked, &texts::Translated);
    }
};

// F2 turns the mode on: the window grows by the strip below its pages, which
// shows the score and asks nothing while no run goes; off again, the window
// is as designed, to the pixel.
TEST_F(PredictWindow, theModeGrowsTheWindowByItsStripAndGoesAgain)
{
    const Shot Before = Capture(Form->Handle());
    EXPECT_EQ(Control("Predict"), nullptr) << "made only when the mode is first on";
    Press({VK_F2});
    ASSERT_TRUE(Form->Core().Predicting());
    EXPECT_EQ(ClientSize().cx, 972);
    EXPECT_EQ(ClientSize().cy, 712);
    HWND Strip = Control("Predict");
    ASSERT_NE(Strip, nullptr);
    EXPECT_TRUE(IsWindowVisible(Strip));
    RECT At{};
    GetWindowRect(Strip, &At);
    MapWindowPoints(HWND_DESKTOP, Form->Handle(), reinterpret_cast<POINT*>(&At), 2);
    EXPECT_EQ(At.left, 0);
    EXPECT_EQ(At.top, 672);
    EXPECT_EQ(At.right, 972);
    EXPECT_EQ(At.bottom, 712);
    EXPECT_EQ(Score(), "Верно: 0 из 0");
    EXPECT_EQ(Question(), "") << "no run: nothing asked";
    EXPECT_FALSE(IsWindowVisible(Answer()));
    // The strip's text is drawn: dark ink on the face where the score stands.
    const Shot Grown = Capture(Form->Handle());
    EXPECT_GT(Grown.Count({782, 682, 964, 702}, RGB(0, 0, 0), 64), 20);

    Press({VK_F2});
    EXPECT_FALSE(Form->Core().Predicting());
    EXPECT_FALSE(IsWindowVisible(Strip));
    EXPECT_EQ(ClientSize().cy, 672);
    const Shot After = Capture(Form->Handle());
    ASSERT_EQ(After.Width, Before.Width);
    ASSERT_EQ(After.Height, Before.Height);
    int Differ = 0;
    for (std::size_t Pixel = 0; Pixel < Before.Pixels.size(); ++Pixel)
        Differ += Before.Pixels[Pixel] != After.Pixels[Pixel];
    EXPECT_EQ(Differ, 0) << "the window, off again, is as it was";
}

// Off, a press on a row does nothing, as ever; on, it answers.
TEST_F(PredictWindow, aPressOnARowAnswersOnlyInTheMode)
{
    Click("bbStart");
    ClickRow(Next().Line);
    EXPECT_EQ(Form->Core().Steps(), 1);
    Form->Predict();
    Pump();
    ClickRow(Next().Line == 1 ? 2 : 1);
    EXPECT_EQ(Form->Core().Steps(), 2) << "a wrong line: the step is taken all the same";
    EXPECT_EQ(Verdict().rfind("Неверно: строка ", 0), 0U) << Verdict();
    EXPECT_EQ(Score(), ScoreOf(0, 1));
}

// The mouse alone: each question answered by a press on the right row, and
// each value typed where the field is shown; every one counted right.
TEST_F(PredictWindow, aWholeRunAnsweredByTheMouseScoresEveryQuestion)
{
    Form->Predict();
    Pump();
    Click("bbStart");
    int Questions = 0;
    while (ByHand()) {
        const view::predict::Ahead Ahead = Next();
        if (Ahead.Line == 0) {
            Click("bbNext");
            continue;
        }
        ASSERT_EQ(Question(), "Какая строка выполнится следующей?");
        const int Steps = Form->Core().Steps();
        ClickRow(Ahead.Line);
        ++Questions;
        if (Ahead.Writes) {
            ASSERT_TRUE(IsWindowVisible(Answer()));
            ASSERT_EQ(GetFocus(), Answer()) << "the field takes the keyboard";
            ASSERT_EQ(Question().rfind("Что будет записано в ", 0), 0U) << Question();
            Type(Ahead.Value);
            Press({VK_RETURN});
            ++Questions;
        }
        ASSERT_EQ(Form->Core().Steps(), Steps + 1);
        ASSERT_EQ(Verdict().rfind("Верно", 0), 0U) << Verdict();
    }
    EXPECT_GT(Questions, 40);
    EXPECT_EQ(Score(), ScoreOf(Questions, Questions));
    EXPECT_EQ(Score(), Form->Core().Prediction().Score);
}

// The keyboard alone: Space on Start, then each row's number typed (or the
// frame moved with Up and Down) and Return, each value typed in the field and
// Return. Some answers are wrong, a value is left with Escape, a value that is
// no number stays to be mended; the score counts what the test answered.
TEST_F(PredictWindow, aWholeRunAnsweredByTheKeyboardScoresWhatWasRight)
{
    Press({VK_F2});
    SetFocus(Control("bbStart"));
    Pump();
    Press({VK_SPACE});
    ASSERT_EQ(Form->Core().Steps(), 1);
    int Asked = 0;
    int Correct = 0;
    int Lines = 0;
    int Values = 0;
    while (ByHand()) {
        const view::predict::Ahead Ahead = Next();
        const int Steps = Form->Core().Steps();
        if (Ahead.Line == 0) {
            Press({VK_RETURN});  // nothing framed: Return presses Next, which ends the run
            ASSERT_FALSE(ByHand());
            continue;
        }
        ++Lines;
        // Every fifth line wrong; every other line by the frame, from the
        // current row, the rest by their numbers.
        const bool WrongLine = Lines % 5 == 0;
        const int Line = WrongLine ? (Ahead.Line == 1 ? 2 : Ahead.Line - 1) : Ahead.Line;
        if (Lines % 2 == 0) {
            const int From = Form->Core().Shown().CurrentLine();
            Press({VK_DOWN});
            Press({VK_UP});
            for (int Row = std::max(1, From); Row != Line; Row += Line > Row ? 1 : -1)
                Press({static_cast<WPARAM>(Line > Row ? VK_DOWN : VK_UP)});
            ASSERT_EQ(Form->FramedRow(), Line);
        } else {
            Type(std::to_string(Line));
        }
        ASSERT_EQ(Form->Core().Prediction().Frame, Line);
        Press({VK_RETURN});
        ++Asked;
        if (WrongLine) {
            ASSERT_EQ(Verdict(), "Неверно: строка " + std::to_string(Ahead.Line));
            ASSERT_EQ(Form->Core().Steps(), Steps + 1);
            continue;
        }
        ++Correct;
        if (!Ahead.Writes)
            continue;
        ASSERT_EQ(GetFocus(), Answer());
        ++Values;
        if (Values % 4 == 1) {
            Type("x");  // not let in
            Type("-");
            Press({VK_RETURN});  // a minus alone is no value: it stays
            ASSERT_EQ(Form->Core().Steps(), Steps);
            ASSERT_EQ(TextOf(Answer()), "-");
            Press({VK_BACK});
            Type(Ahead.Value);
            Press({VK_RETURN});
            ++Asked;
            ++Correct;
        } else if (Values % 4 == 2) {
            Type(std::to_string(std::stoi(Ahead.Value) + 1));
            Press({VK_RETURN});
            ++Asked;
            ASSERT_EQ(Verdict(), "Верно. Неверно: " + Ahead.Value);
        } else if (Values % 4 == 3) {
            Press({VK_ESCAPE});
            ASSERT_EQ(Verdict(), "Верно");
        } else {
            Type(Ahead.Value);
            Press({VK_RETURN});
            ++Asked;
            ++Correct;
        }
        ASSERT_EQ(Form->Core().Steps(), Steps + 1);
        ASSERT_NE(GetFocus(), Answer()) << "back where it was";
        ASSERT_FALSE(IsWindowVisible(Answer()));
    }
    EXPECT_GT(Correct, 20);
    EXPECT_LT(Correct, Asked);
    EXPECT_EQ(Score(), ScoreOf(Correct, Asked));
    EXPECT_EQ(Score(), Form->Core().Prediction().Score);
}

// The frame is drawn over the framed row's code in the focus ring's colour,
// and goes with the answer.
TEST_F(PredictWindow, theFrameIsDrawnOverTheRowItIsOn)
{
    Form->Predict();
    Click("bbStart");
    Press({VK_DOWN});
    const int Framed = Form->Core().Prediction().Frame;
    ASSERT_GT(Framed, 0);
    ASSERT_EQ(Form->FramedRow(), Framed);
    const RECT Row = Form->RowRect(Framed);
    const int CodeLeft = Row.left + 30 + 15;
    const int Middle = (Row.top + Row.bottom) / 2;
    constexpr COLORREF Ring = RGB(11, 87, 208);
    Shot Shown = Capture(Form->Handle());
    EXPECT_EQ(Shown.At(CodeLeft, Middle), Ring);
    EXPECT_EQ(Shown.At(CodeLeft + 100, Row.top), Ring);
    EXPECT_EQ(Shown.At(CodeLeft + 100, Row.bottom - 1), Ring);
    const RECT Other = Form->RowRect(Framed == 1 ? 2 : 1);
    EXPECT_NE(Shown.At(CodeLeft, (Other.top + Other.bottom) / 2), Ring);
    Press({VK_RETURN});
    Shown = Capture(Form->Handle());
    EXPECT_EQ(Shown.Count(Row, Ring), 0) << "the answer takes the frame away";
}

// In a high-contrast scheme (white text on a black face), the strip's texts
// are drawn in the scheme's text colour on its face, and the frame still
// stands out over its row.
TEST_F(PredictWindow, inHighContrastTheStripIsReadableAndTheFrameShows)
{
    const int Elements[] = {COLOR_BTNFACE, COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNTEXT};
    COLORREF Before[std::size(Elements)];
    for (std::size_t n = 0; n < std::size(Elements); ++n)
        Before[n] = GetSysColor(Elements[n]);
    const COLORREF Contrast[] = {RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255)};
    SetSysColors(static_cast<int>(std::size(Elements)), Elements, Contrast);
    SendMessageW(Form->Handle(), WM_SYSCOLORCHANGE, 0, 0);
    Pump();
    Form->Predict();
    Click("bbStart");
    Press({VK_DOWN});
    const int Framed = Form->Core().Prediction().Frame;
    const RECT Row = Form->RowRect(Framed);
    const Shot Shown = Capture(Form->Handle());
    SetSysColors(static_cast<int>(std::size(Elements)), Elements, Before);
    SendMessageW(Form->Handle(), WM_SYSCOLORCHANGE, 0, 0);
    Pump();
    EXPECT_EQ(Shown.At(Row.left + 30 + 15, (Row.top + Row.bottom) / 2), RGB(11, 87, 208));
    const RECT Score{782, 682, 964, 702};
    EXPECT_GT(Shown.Count(Score, RGB(255, 255, 255), 64), 20) << "the score in the scheme's text colour";
    EXPECT_GT(Shown.Count(Score, RGB(0, 0, 0), 0), 1000) << "on the scheme's face";
}

}  // namespace
}  // namespace win32test
