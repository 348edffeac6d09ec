#pragma once

// The words in which the window's facts are told to someone who cannot see
// them: the names of the boxes and cells, what a value, a mark or a line's
// colour means. Plain C++: each frontend gives its own way to translate.

#include <functional>
#include <string>
#include <string_view>

#include "lesson/display.h"
#include "lesson/script.h"
#include "view/picture.h"

// Marks a text that a translation replaces (see lesson/script.h).
#ifndef LESSON_TEXT
#define LESSON_TEXT(Context, Text) Text
#endif

namespace view {

// Looks Source up under Context in the user's language, as Qt Linguist files
// keep them; gives Source back where there is no translation.
using Translate = std::function<std::string(std::string_view Context, std::string_view Source)>;
std::string Untranslated(std::string_view Context, std::string_view Source);

// The lesson's own texts (the program, the answer's prefix, the closing line)
// as Tr gives them: what a frontend hands the engine in the user's language.
lesson::Texts LessonTexts(const Translate& Tr);

// Pattern with its lowest-numbered place marker (%1, %2 …) replaced by Value,
// as Qt's QString::arg does it.
std::string Arg(std::string_view Pattern, std::string_view Value);

std::string BoxName(display::Box Panel);  // "i", "j", "k": the program's own variables
std::string CellName(int Row, int Col);   // "A[1, 1]" … "A[3, 5]"
std::string PlaceName(const Place& Where);

// A value as a screen reader says it: the number, or "не задано" while the
// variable has none.
std::string ValueWords(const ValueLook& Value, const Translate& Tr);
// What a fill means: "записано", "прочитано", nothing for the normal mark.
std::string MarkWords(display::TColor Fill, const Translate& Tr);
// What a line's colour means, and the whole description of a line: whether
// it is the current one, and its meaning.
std::string MeaningWords(LineMeaning Meaning, const Translate& Tr);
std::string LineDescription(const LineLook& Line, const Translate& Tr);

// What a screen reader hears of a box, a cell or a listing row: its name, its
// value and its description, which a platform gives apart where it can.
struct Heard {
    std::string Name;
    std::string Value;
    std::string Description;
    // Value and description in one text, for a platform that has only one.
    std::string Said() const;
};
// A box or cell: "A[1, 1]", "2" (or "не задано"), "записано".
Heard HeardOf(const Picture& Shown, const Place& Where, const Translate& Tr);
// What a screen reader calls the screen's text box and the copy page's: the
// screen's heading and the copy page's tab, as the window shows them, without
// the heading's colon.
std::string ScreenName(const Translate& Tr);
std::string CopyTextName(const Translate& Tr);

// Listing row LineNo, whose text is Text: "9: A[i, j] := i + j;" (the blanks
// of the indentation left out), its text as shown, "текущая строка, …".
Heard HeardOfLine(const Picture& Shown, int LineNo, std::string_view Text, const Translate& Tr);

}  // namespace view
