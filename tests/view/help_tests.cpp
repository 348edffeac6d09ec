// The help window's words against what the window shows: its legend explains
// every colour and sign in the sense the window gives it at that moment, and
// says nothing the window never shows; its keys name every key the window
// takes.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lesson/lesson.h"
#include "tests/support/timedsession.h"
#include "view/help.h"
#include "view/keys.h"
#include "view/picture.h"
#include "view/session.h"

namespace {

using view::help::LegendRow;
using view::help::Where;

// What a row must explain: a colour or sign in one place and one sense.
struct Shown {
    Where Place;
    display::TColor Colour;
    view::LineMeaning Meaning = view::LineMeaning::None;
};

std::string Describe(const Shown& What)
{
    static const char* const Places[] = {"a line's background", "a line's font", "a box's fill",
                                         "a box's sign"};
    static const char* const Meanings[] = {"none",           "the task's lines", "the loop",
                                           "the inner loop", "condition true",   "condition false",
                                           "the guarded"};
    char Colour[16];
    std::snprintf(Colour, sizeof Colour, "$%08X", What.Colour);
    return std::string(Places[static_cast<int>(What.Place)]) + " in " + Colour + " meaning "
           + Meanings[static_cast<int>(What.Meaning)];
}

const LegendRow* RowFor(const Shown& What)
{
    for (const LegendRow& Row : view::help::Legend())
        if (Row.Shown == What.Place && Row.Colour == What.Colour
            && (What.Place != Where::LineFont || Row.Stands == What.Meaning))
            return &Row;
    return nullptr;
}

class Legend : public testing::Test {
protected:
    support::TimedSession Lesson;
    std::set<const LegendRow*> Used;

    void Need(const Shown& What, const std::string& Moment)
    {
        const LegendRow* Row = RowFor(What);
        EXPECT_NE(Row, nullptr) << Moment << ": the window shows " << Describe(What)
                                << " and the legend does not explain it";
        Used.insert(Row);
    }

    // Everything the listing and the memory view show now.
    void Look(const std::string& Moment)
    {
        const view::Picture& Picture = Lesson.Shown();
        for (int LineNo = 1; LineNo <= Picture.LineCount(); ++LineNo) {
            const view::LineLook& Line = Picture.Line(LineNo);
            const std::string At = Moment + ", line " + std::to_string(LineNo);
            if (Line.Current)
                Need({Where::LineBackground, display::clYellow}, At);
            if (Line.Font != display::clBlack)  // plain text
                Need({Where::LineFont, Line.Font, Line.Meaning}, At);
        }
        auto Value = [&](const view::Place& Place, const std::string& At) {
            const view::ValueLook& Look = Picture.Value(Place);
            if (Look.Fill != display::clInfoBk)  // the normal mark
                Need({Where::Fill, Look.Fill}, At);
            if (Look.Text == display::Unassigned)
                Need({Where::Sign, Look.Fill}, At);
        };
        for (display::Box Box : {display::Box::I, display::Box::J, display::Box::K})
            Value(Box, Moment);
        for (int Row = 1; Row <= display::CellRows; ++Row)
            for (int Col = 1; Col <= display::CellCols; ++Col)
                Value(view::CellPlace{Row, Col}, Moment);
    }
};

// As the window opens, at every step of a whole run, after it ended, during
// a run stopped midway and after the Stop.
TEST_F(Legend, ExplainsEveryColourAndSignAtEveryMomentAndNothingElse)
{
    Look("as the window opens");
    Lesson.Do(view::Command::Start);
    for (int Step = 1; !Lesson.Shown().ButtonEnabled(lesson::Button::Start); ++Step) {
        Look("step " + std::to_string(Step));
        Lesson.Do(view::Command::Next);
    }
    Look("after the run");
    Lesson.Do(view::Command::Auto);
    for (int Tick = 0; Tick < 40; ++Tick)
        Lesson.Tick();
    Look("during Auto");
    Lesson.Do(view::Command::Stop);
    Look("after Stop");
    if (HasFailure())
        return;
    for (const LegendRow& Row : view::help::Legend())
        EXPECT_TRUE(Used.count(&Row)) << "the legend explains what the window never shows: " << Row.Meaning;
}

// The help's list of keys as a user reads it, line by line: every key the
// window takes, with what it does, and nothing a frontend does not take. A
// page leaves Ctrl+Tab to the browser's tabs and cannot close its browser.
TEST(HelpKeys, ListEveryKeyTheWindowTakesWithWhatItDoes)
{
    using Rows = std::vector<std::pair<std::string, std::string>>;
    const Rows Common = {
        {"Tab, Shift+Tab", "фокус вперёд или назад"},
        {"Enter, пробел", "нажать кнопку"},
        {"PageDown", "следующий шаг; без прогона — начать прогон"},
        {"PageUp", "шаг назад; после конца — снова последний шаг"},
        {"Home", "первый шаг прогона"},
        {"End", "последний шаг прогона, с ответом"},
        {"+, =, −", "Auto быстрее или медленнее"},
    };
    const Rows Rest = {
        {"влево, вправо", "на вкладках: другая страница"},
        {"F1", "эта справка"},
        {"F11", "во весь экран и обратно"},
        {"Esc", "закрыть справку, иначе выйти из полного экрана"},
    };
    // The predict mode's keys, after all others.
    const Rows Predict = {
        {"F2", "режим предсказания: включить или выключить"},
        {"Enter", "предсказание: ответить строкой в рамке"},
        {"вверх, вниз, 0–9", "предсказание: выбрать строку рамкой или номером"},
    };
    auto Joined = [](std::initializer_list<Rows> Parts) {
        Rows All;
        for (const Rows& Part : Parts)
            All.insert(All.end(), Part.begin(), Part.end());
        return All;
    };
    const struct {
        bool Windowed;
        Rows Expected;
    } Cases[] = {
        {true, Joined({Common,
                       {{"Ctrl+PageDown, Ctrl+PageUp, Ctrl+Tab, Ctrl+Shift+Tab", "другая страница"}},
                       Rest,
                       {{"Alt+F4", "закрыть программу"}},
                       Predict})},
        {false, Joined({Common, {{"Ctrl+PageDown, Ctrl+PageUp", "другая страница"}}, Rest, Predict})},
    };
    for (const auto& Case : Cases) {
        Rows Listed;
        for (const view::KeyLine& Line : view::KeyLines(view::Untranslated, Case.Windowed))
            Listed.emplace_back(Line.Keys, Line.Meaning);
        EXPECT_EQ(Listed, Case.Expected) << (Case.Windowed ? "a window" : "a page");
    }
}

}  // namespace

namespace {

// The help's text as large as a desktop's reading text at the window's
// scale where the help fits its room, else the largest that fits, never
// below the smallest; the room round the rows grows with the text.
TEST(HelpSize, TakesTheLargestTextThatFitsItsRoom)
{
    using view::help::FittingPixels;
    // A help that needs 40 pixels across and 30 down for each pixel of its text.
    const auto Needed = [](int Pixels) { return view::layout::Size{40 * Pixels, 30 * Pixels}; };
    EXPECT_EQ(FittingPixels(1.0, {1280, 1024}, Needed), view::help::ReadablePixels);
    EXPECT_EQ(FittingPixels(2.0, {1920, 1080}, Needed), 32);
    EXPECT_EQ(FittingPixels(1.0, {480, 400}, Needed), 12);
    EXPECT_EQ(FittingPixels(1.0, {100, 100}, Needed), view::help::SmallestPixels);
    EXPECT_EQ(FittingPixels(0.25, {1280, 1024}, Needed), view::help::SmallestPixels)
        << "half the size at most";

    const view::help::Spacing At16 = view::help::SpacingFor(16);
    EXPECT_EQ(At16.Margin, 12);
    EXPECT_EQ(At16.ColumnGap, 16);
    EXPECT_EQ(At16.RowGap, 4);
    EXPECT_EQ(At16.SectionGap, 8);
    EXPECT_EQ(At16.SamplePadding, 4);
}

}  // namespace
