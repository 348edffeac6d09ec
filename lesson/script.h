#pragma once

// The one lesson this program demonstrates: the Pascal text, the line sets that
// colour its blocks and the texts its run prints. The step machine is written
// against these line numbers, so text, sets and states change only together.

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "lesson/display.h"

// Marks a text that a translation replaces. The engine sees the text alone;
// Qt's lupdate, told that LESSON_TEXT is QT_TRANSLATE_NOOP, collects it under
// Context, and the window looks the translation up there.
#define LESSON_TEXT(Context, Text) Text

namespace lesson {

inline constexpr int LineCount = 22;

// Exactly as the listing and the copy page show them, blanks included (lines 2,
// 15 and 19 end in blanks). UTF-8; line 21 is Cyrillic.
extern const std::array<std::string_view, LineCount> LessonText;

// Any line numbers 0 to 255; others are left out, as no set can hold them.
display::TLineSet MakeLineSet(std::initializer_list<int> Lines);

// The lesson's own sets all lie below line 64, so they can be built at compile
// time and are safe to use from other static tables.
constexpr unsigned long long LowLines(std::initializer_list<int> Lines)
{
    unsigned long long Bits = 0;
    for (int LineNo : Lines)
        Bits |= 1ULL << LineNo;
    return Bits;
}

inline constexpr display::TLineSet NoLines{};
inline constexpr display::TLineSet FillLines{LowLines({7, 8, 9})};
inline constexpr display::TLineSet FillInnerLines{LowLines({8, 9})};
inline constexpr display::TLineSet PrintLines{LowLines({10, 11, 12, 13, 14, 15})};
inline constexpr display::TLineSet PrintInnerLines{LowLines({12, 13})};
inline constexpr display::TLineSet CountLines{LowLines({17, 18, 19, 20})};
inline constexpr display::TLineSet CountInnerLines{LowLines({18, 19, 20})};
// the colouring shown before the first run
inline constexpr display::TLineSet InitialLines{LowLines({4, 7, 8, 9, 16, 17, 18, 19, 20})};

// The lesson's one condition, "if A[i, j] > 5 then": the test of the count loop
// colours it green or maroon.
inline constexpr int ConditionLine = 19;

inline constexpr std::string_view ClosingLine = LESSON_TEXT("Lesson", "Программа закончена...");
inline constexpr std::string_view AnswerPrefix = LESSON_TEXT("Lesson", "Ответ = ");

// The lesson's words, in one place that a translation replaces: the program as
// the listing and the copy page show it, and the two texts the run writes.
struct Texts {
    std::array<std::string, LineCount> Program;
    std::string AnswerPrefix;  // the answer line is this and the count
    std::string ClosingLine;   // the last line of every run
};
const Texts& RussianTexts();  // LessonText, AnswerPrefix and ClosingLine

std::string FormatElement(int Value);                                     // the lesson's write(x:3): "%3d"
std::string FormatAnswer(int K, std::string_view Prefix = AnswerPrefix);  // "Ответ = %d"
std::string IntToStr(int Value);                                          // plain decimal, no blanks

}  // namespace lesson
