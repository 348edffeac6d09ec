/*
 * Holds the listing's text and turns numbers into the strings a run shows. RussianTexts copies the
 * constants into a Texts, which Lesson takes by default; the formatters build the array rows, the
 * answer line and the variable boxes.
 */
#include "lesson/script.h"

#include <string>

namespace lesson {

// Line numbers count from 1 and this array from 0, so HighlightLine(9) means LessonText[8], the
// assignment.
const std::array<std::string_view, LineCount> LessonText = {
    LESSON_TEXT("Lesson", "program lab;"),
    LESSON_TEXT("Lesson", "var "),
    LESSON_TEXT("Lesson", "  i, j, k: integer;"),
    LESSON_TEXT("Lesson", "  A: array[1..3,1..5] of integer;"),
    LESSON_TEXT("Lesson", "begin"),
    LESSON_TEXT("Lesson", "  randomize;"),
    LESSON_TEXT("Lesson", "  for i := 1 to 3 do"),
    LESSON_TEXT("Lesson", "    for j := 1 to 5 do"),
    LESSON_TEXT("Lesson", "      A[i, j] := i + j;"),
    LESSON_TEXT("Lesson", "  for i := 1 to 3 do"),
    LESSON_TEXT("Lesson", "  begin"),
    LESSON_TEXT("Lesson", "    for j := 1 to 5 do"),
    LESSON_TEXT("Lesson", "      write(A[i, j]:3);"),
    LESSON_TEXT("Lesson", "    writeln;"),
    LESSON_TEXT("Lesson", "  end;    "),
    LESSON_TEXT("Lesson", "  k := 0;"),
    LESSON_TEXT("Lesson", "  for i := 1 to 3 do"),
    LESSON_TEXT("Lesson", "    for j := 1 to 5 do"),
    LESSON_TEXT("Lesson", "      if A[i, j] > 5 then  "),
    LESSON_TEXT("Lesson", "        inc(k);"),
    LESSON_TEXT("Lesson", "  writeln('Ответ = ', k);"),
    LESSON_TEXT("Lesson", "end."),
};

display::TLineSet MakeLineSet(std::initializer_list<int> Lines)
{
    display::TLineSet Set;
    // The sign is tested before the cast, which would turn -1 into a huge index.
    for (int LineNo : Lines)
        if (LineNo >= 0 && LineNo < static_cast<int>(Set.size()))
            Set.set(static_cast<std::size_t>(LineNo));
    return Set;
}

std::string FormatElement(int Value)
{
    // Pascal's Write(x:3), by hand: printf's formatter is a tenth of the
    // page's WebAssembly.
    std::string Text = std::to_string(Value);
    // The sizes are unsigned, so without this test 1000 would make 3 - 4 wrap round. 7 becomes two
    // blanks and the digit; 1000 stays whole.
    if (Text.size() < 3)
        Text.insert(0, 3 - Text.size(), ' ');
    return Text;
}

const Texts& RussianTexts()
{
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const Texts Russian = [] {
        Texts T;
        for (std::size_t n = 0; n < LessonText.size(); ++n)
            T.Program[n] = std::string(LessonText[n]);
        T.AnswerPrefix = std::string(AnswerPrefix);
        T.ClosingLine = std::string(ClosingLine);
        return T;
    }();
    return Russian;
}

// The prefix brings its own blank before the number: a full run counts 6 and gives "Ответ = 6".
std::string FormatAnswer(int K, std::string_view Prefix)
{
    return std::string(Prefix) + IntToStr(K);
}

std::string IntToStr(int Value)
{
    return std::to_string(Value);
}

}  // namespace lesson
