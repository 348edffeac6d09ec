#pragma once

// The predict mode's questions and answers, as plain C++: what the next step
// will do (which line it runs, what it writes), found by taking the step on a
// copy of the engine's position, never from a second copy of the script; what
// a student may type as a value; and the mode's texts. The session asks the
// questions and keeps the score; a frontend only shows them.

#include <optional>
#include <string>
#include <string_view>

#include "lesson/lesson.h"
#include "view/picture.h"
#include "view/words.h"

#ifndef LESSON_TEXT
#define LESSON_TEXT(Context, Text) Text
#endif

namespace view::predict {

inline constexpr const char* Context = "Predict";

// What the engine's next step will do: the line it runs (0 where it runs
// none, as the run's closing step), and the box or cell it writes, with the
// value it writes there, where it writes one.
struct Ahead {
    int Line = 0;
    std::optional<Place> Writes;
    std::string Value;
};
Ahead NextStep(const lesson::Lesson& Engine);

// A value as a student types it: digits, with an optional minus before them.
// None where the text is anything else (blanks, a sign alone, a number too
// long to be one of the lesson's).
std::optional<int> ValueOf(std::string_view Text);

// What the window shows of the mode, as the session has it now: the question
// (none while nothing is asked), whether it asks for a value (a text field
// then takes the keyboard), the last answers' verdict, the score, and the row
// the keyboard's frame is on (0: none).
struct Shown {
    bool On = false;
    std::string Question;
    bool AsksValue = false;
    std::string Verdict;
    std::string Score;
    int Frame = 0;
    bool operator==(const Shown&) const = default;
};

// The texts, in the user's language.
std::string LineQuestion(const Translate& Tr);
std::string ValueQuestion(const Place& Where, const Translate& Tr);
std::string Right(const Translate& Tr);
std::string WrongLine(int Line, const Translate& Tr);
std::string WrongValue(std::string_view Value, const Translate& Tr);
std::string Score(int Correct, int Asked, const Translate& Tr);

}  // namespace view::predict
