#pragma once

// What the help window says: the keys, and what the colours and signs of the
// window mean. Texts are sources that a translation replaces, under the
// context Context.

#include <span>

#include "lesson/display.h"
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
