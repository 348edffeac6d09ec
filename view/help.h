#pragma once

// What the help window says: the keys, and what the colours and signs of the
// window mean. Texts are sources that a translation replaces, under the
// context Context.

#include <span>

#include "lesson/display.h"
#include "view/layout.h"
#include "view/picture.h"

#ifndef LESSON_TEXT
#define LESSON_TEXT(Context, Text) Text
#endif

namespace view::help {

inline constexpr const char* Context = "Help";
inline constexpr const char* Title = LESSON_TEXT("Help", "Как пользоваться");
inline constexpr const char* KeysHeading = LESSON_TEXT("Help", "Клавиши");
inline constexpr const char* LegendHeading = LESSON_TEXT("Help", "Цвета и знаки");
// The control that closes the help, where a frontend draws one.
inline constexpr const char* Close = LESSON_TEXT("Help", "Закрыть");

// The keys come from the key table (view::KeyLines), so the help lists
// every key the lesson takes, in every frontend.

// Where the window shows a colour or sign: as a line's background, a line's
// font, a box's fill, or the text of a box.
enum class Where { LineBackground, LineFont, Fill, Sign };

// One thing the window shows and what it means. A line's font colour stands
// for different things at different moments (blue is the task's lines before
// the first run, the running loop during one): a row for each, so that every
// row is true whenever the window shows its colour in that sense.
struct LegendRow {
    display::TColor Colour;  // for a sign: the fill it stands on
    Where Shown;
    const char* Meaning;
    LineMeaning Stands = LineMeaning::None;  // LineFont: what the colour stands for
};
std::span<const LegendRow> Legend();

// The help's text, in pixels at the window's own scale: as large as a
// desktop's reading text where the help fits its screen so, and smaller,
// down to SmallestPixels, where it does not.
inline constexpr int ReadablePixels = 16;
inline constexpr int SmallestPixels = 9;

// The room round and between the help's rows for a text of Pixels: it grows
// and shrinks with the text. Margin all round; ColumnGap between the keys (or
// a sample) and what they mean; RowGap between rows; SectionGap between the
// keys and the legend; SamplePadding each side of a sample's text.
struct Spacing {
    int Margin;
    int ColumnGap;
    int RowGap;
    int SectionGap;
    int SamplePadding;
};
Spacing SpacingFor(int Pixels);

// The help's text size on a window shown at Scale whose help, at a text of
// Pixels, needs Needed(Pixels): the largest from the readable size at that
// scale down that fits Room, else the smallest. Needed is the frontend's
// measure of its own drawing (fonts differ); the rule is the core's.
template <typename Measure>
int FittingPixels(double Scale, layout::Size Room, Measure Needed)
{
    const int First = static_cast<int>(ReadablePixels * (Scale < 0.5 ? 0.5 : Scale) + 0.5);
    for (int Pixels = First; Pixels > SmallestPixels; --Pixels) {
        const layout::Size Size = Needed(Pixels);
        if (Size.Width <= Room.Width && Size.Height <= Room.Height)
            return Pixels;
    }
    return SmallestPixels;
}

// How the help shows a row of the legend: a sample text ("A[i, j]", or the
// sign itself) in the colours the lesson shows it in: a line's colours for the
// listing's rows, a value's for the boxes.
struct Sample {
    const char* Text;
    display::TColor Background;
    display::TColor Font;
};
Sample SampleOf(const LegendRow& Row);

}  // namespace view::help
