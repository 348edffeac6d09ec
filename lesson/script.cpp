#include "lesson/script.h"

#include <cstdio>

namespace lesson {

const std::array<std::string_view, LineCount> LessonText = {
    "program lab;",
    "var ",
    "  i, j, k: integer;",
    "  A: array[1..3,1..5] of integer;",
    "begin",
    "  randomize;",
    "  for i := 1 to 3 do",
    "    for j := 1 to 5 do",
    "      A[i, j] := i + j;",
    "  for i := 1 to 3 do",
    "  begin",
    "    for j := 1 to 5 do",
    "      write(A[i, j]:3);",
    "    writeln;",
    "  end;    ",
    "  k := 0;",
    "  for i := 1 to 3 do",
    "    for j := 1 to 5 do",
    "      if A[i, j] > 5 then  ",
    "        inc(k);",
    "  writeln('Ответ = ', k);",
    "end.",
};

display::TLineSet MakeLineSet(std::initializer_list<int> Lines)
{
    display::TLineSet Set;
    for (int LineNo : Lines)
        if (LineNo >= 0 && LineNo < static_cast<int>(Set.size()))
            Set.set(static_cast<std::size_t>(LineNo));
    return Set;
}

std::string FormatElement(int Value)
{
    char Buffer[16];
    std::snprintf(Buffer, sizeof Buffer, "%3d", Value);
    return Buffer;
}

std::string FormatAnswer(int K)
{
    return "Ответ = " + IntToStr(K);
}

std::string IntToStr(int Value)
{
    return std::to_string(Value);
}

}  // namespace lesson
