#pragma once

// What the help window says: the keys, and what the colours mean. Texts are
// sources that a translation replaces, under the context Context.

#include <span>

#include "lesson/display.h"

#ifndef LESSON_TEXT
#define LESSON_TEXT(Context, Text) Text
#endif

namespace view::help {

inline constexpr const char* Context = "Help";
inline constexpr const char* Title = LESSON_TEXT("Help", "Как пользоваться");
inline constexpr const char* KeysHeading = LESSON_TEXT("Help", "Клавиши");
inline constexpr const char* ColoursHeading = LESSON_TEXT("Help", "Цвета");

struct KeyRow {
    const char* Keys;  // as printed on the keys; translated where a key has a local name
    const char* Meaning;
};
std::span<const KeyRow> Keys();

// A colour of the listing or the memory view: as a line's background, a
// line's font, or a box's fill.
enum class Where { LineBackground, LineFont, Fill };
struct ColourRow {
    display::TColor Colour;
    Where Shown;
    const char* Meaning;
};
std::span<const ColourRow> Colours();

}  // namespace view::help
