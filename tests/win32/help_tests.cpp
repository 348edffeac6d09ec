// The help window's contents: every key of the core's key table and every
// row of its legend, whole and in the lesson's language, read back from what
// the window draws, with each legend sample in the colours it stands for, at
// the help's one text size.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/win32/fixture.h"
#include "tests/win32/painted.h"
#include "view/help.h"
#include "view/keys.h"
#include "win32/texts.h"

namespace win32test {
namespace {

// The help as the core writes it, a row a line: the keys' heading, each key
// line's keys and what they do, the legend's heading, and each legend row's
// sample, its colours, and what they mean.
std::vector<std::string> CoreRows()
{
    namespace help = view::help;
    const view::Translate Tr = &texts::Translated;
    std::vector<std::string> Rows{Tr(help::Context, help::KeysHeading)};
    for (const view::KeyLine& Line : view::KeyLines(Tr, true))
        Rows.push_back(Line.Keys + " | " + Line.Meaning);
    Rows.push_back(Tr(help::Context, help::LegendHeading));
    for (const help::LegendRow& Row : help::Legend()) {
        const help::Sample Sample = help::SampleOf(Row);
        Rows.push_back(std::string(Sample.Text) + " (" + ColourName(Sample.Font) + " on "
                       + ColourName(Sample.Background) + ") | " + Tr(help::Context, Row.Meaning));
    }
    return Rows;
}

// The help as its window draws it: the texts that share a line, left to
// right; a text drawn on a fill of its own (a legend's sample) with its colours.
std::vector<std::string> DrawnRows(const Drawing& Drawn, std::vector<int>& Tops)
{
    struct Piece {
        int Left;
        std::string Text;
    };
    std::map<int, std::vector<Piece>> Lines;  // by their top, top to bottom
    for (std::size_t n = 0; n < Drawn.Calls.size(); ++n) {
        const Drawing::Call& Call = Drawn.Calls[n];
        if (!Call.Text)
            continue;
        std::string Text = Call.Utf8;
        if (n > 0 && !Drawn.Calls[n - 1].Text)
            Text += " (" + ColourName(Call.Colour) + " on " + ColourName(Drawn.Calls[n - 1].Colour) + ")";
        Lines[Call.At.y].push_back({Call.At.x, Text});
    }
    std::vector<std::string> Rows;
    for (auto& [Top, Pieces] : Lines) {
        std::sort(Pieces.begin(), Pieces.end(),
                  [](const Piece& A, const Piece& B) { return A.Left < B.Left; });
        std::string Row;
        for (const Piece& Part : Pieces)
            Row += (Row.empty() ? "" : " | ") + Part.Text;
        Rows.push_back(Row);
        Tops.push_back(Top);
    }
    return Rows;
}

TEST_F(LessonWindow, helpShowsEveryKeyAndLegendRowOfTheCoreInEitherLanguage)
{
    const std::string Before(texts::Language());
    std::vector<std::string> Russian;
    for (const char* Language : {"ru", "en"}) {
        SCOPED_TRACE(Language);
        texts::SetLanguage(Language);
        Open();
        Press({VK_F1});
        const HWND Help = Control("Help");
        ASSERT_TRUE(Help && IsWindowVisible(Help));
        std::vector<int> Tops;
        const Drawing Drawn = Record(Help);
        const std::vector<std::string> Rows = DrawnRows(Drawn, Tops);
        EXPECT_EQ(Rows, CoreRows());
        // Its text 16 pixels high, the one help size of every frontend, on a
        // screen with room for it.
        for (const Drawing::Call& Call : Drawn.Calls)
            EXPECT_TRUE(!Call.Text || Call.Pixels == 16) << Call.Utf8 << ": " << Call.Pixels << " pixels";
        // The last row lies whole in the window: a row's height above its bottom.
        RECT Client{};
        GetClientRect(Help, &Client);
        ASSERT_GE(Tops.size(), 2U);
        EXPECT_LE(Tops.back() + (Tops.back() - Tops[Tops.size() - 2]), Client.bottom);
        if (Russian.empty())
            Russian = Rows;
        else
            EXPECT_NE(Rows.front(), Russian.front()) << "the help is not in the lesson's language";
    }
    texts::SetLanguage(Before);
}

}  // namespace
}  // namespace win32test
