#pragma once

// The step's sentence for a screen reader: the line it performed, the values
// it wrote and read, what it printed, how the condition came out. Made from
// the picture's record of the step alone, so it needs no knowledge of the
// lesson's states.

#include <string>

#include "view/picture.h"
#include "view/words.h"

namespace view {

// "Строка 9: A[1, 1] := 2, прочитаны i и j"; after a Stop, the closing line;
// empty when no step began.
std::string Sentence(const StepRecord& Step, const Translate& Tr);

// Auto's pace of Ms milliseconds, as a new pace is told and a page's bar
// shows it: "Авто: шаг раз в 0,25 с", the decimal mark the language's.
std::string PaceSentence(int Ms, const Translate& Tr);

}  // namespace view
