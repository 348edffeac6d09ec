/*
 * Words what the picture shows for a listener: names of places, values, marks and line meanings,
 * which HeardOf and HeardOfLine gather into a Heard. Texts in a human language pass through the
 * caller's Translate, with the Russian source as the key, while names such as i or A[1, 2] do not.
 * An empty string means there is nothing to say, and the functions that join texts rely on it to
 * leave out the comma.
 */
#include "view/words.h"

#include <algorithm>
#include <cctype>

#include "view/layout.h"

namespace view {

std::string Untranslated(std::string_view, std::string_view Source)
{
    return std::string(Source);
}

lesson::Texts LessonTexts(const Translate& Tr)
{
    lesson::Texts Words;
    // Program is filled by index and not grown, so it needs at least as many elements as
    // LessonText.
    for (std::size_t n = 0; n < lesson::LessonText.size(); ++n)
        Words.Program[n] = Tr("Lesson", lesson::LessonText[n]);
    Words.AnswerPrefix = Tr("Lesson", lesson::AnswerPrefix);
    Words.ClosingLine = Tr("Lesson", lesson::ClosingLine);
    return Words;
}

// Fills one number per call, so calls are nested for more: "%1 / %2" with 40 gives "40 / %2", and
// that with 124 gives "40 / 124". A value that itself holds a marker would be taken for one by the
// next call.
std::string Arg(std::string_view Pattern, std::string_view Value)
{
    // The lowest marker first, as every occurrence of it is replaced.
    int Lowest = 10;
    // Looks at one digit only, so %10 counts as %1 followed by a 0, and %0 is no marker. Writing n
    // + 1 < size, not n < size - 1, keeps an empty pattern from wrapping round.
    for (std::size_t n = 0; n + 1 < Pattern.size(); ++n)
        if (Pattern[n] == '%' && std::isdigit(static_cast<unsigned char>(Pattern[n + 1]))
            && Pattern[n + 1] != '0')
            Lowest = std::min(Lowest, Pattern[n + 1] - '0');
    // 10 is above any single digit, so it still stands only where no marker was found; Value is
    // then dropped.
    if (Lowest == 10)
        return std::string(Pattern);
    std::string Result;
    for (std::size_t n = 0; n < Pattern.size(); ++n) {
        if (Pattern[n] == '%' && n + 1 < Pattern.size() && Pattern[n + 1] - '0' == Lowest) {
            Result += Value;
            // Skips the marker's digit as well. Value is not searched again, as only Pattern is
            // read.
            ++n;
        } else {
            Result += Pattern[n];
        }
    }
    return Result;
}

std::string BoxName(display::Box Panel)
{
    switch (Panel) {
    case display::Box::I: return "i";
    case display::Box::J: return "j";
    case display::Box::K: return "k";
    }
    return {};
}

std::string CellName(int Row, int Col)
{
    return "A[" + std::to_string(Row) + ", " + std::to_string(Col) + "]";
}

std::string PlaceName(const Place& Where)
{
    if (const display::Box* Panel = std::get_if<display::Box>(&Where))
        return BoxName(*Panel);
    // Reached only when the place is not a box; std::get would throw if it held anything but a
    // cell.
    const CellPlace Cell = std::get<CellPlace>(Where);
    return CellName(Cell.Row, Cell.Col);
}

std::string ValueWords(const ValueLook& Value, const Translate& Tr)
{
    // Value.Text is not read while the variable is unassigned, so what it holds then is never
    // spoken.
    if (!Value.Assigned)
        return Tr("Memory", LESSON_TEXT("Memory", "не задано"));
    return Value.Text;
}

std::string MarkWords(display::TColor Fill, const Translate& Tr)
{
    switch (Fill) {
    case display::clWrittenMark: return Tr("Memory", LESSON_TEXT("Memory", "записано"));
    case display::clReadMark: return Tr("Memory", LESSON_TEXT("Memory", "прочитано"));
    // Any other fill is unmarked and gives no words, which lets Said leave out the comma.
    default: return {};
    }
}

std::string MeaningWords(LineMeaning Meaning, const Translate& Tr)
{
    switch (Meaning) {
    case LineMeaning::None: return {};
    case LineMeaning::Chosen: return Tr("Listing", LESSON_TEXT("Listing", "выделено"));
    case LineMeaning::Loop: return Tr("Listing", LESSON_TEXT("Listing", "выполняемый цикл"));
    case LineMeaning::InnerLoop: return Tr("Listing", LESSON_TEXT("Listing", "вложенный цикл"));
    case LineMeaning::ConditionTrue: return Tr("Listing", LESSON_TEXT("Listing", "условие истинно"));
    case LineMeaning::ConditionFalse: return Tr("Listing", LESSON_TEXT("Listing", "условие ложно"));
    case LineMeaning::Guarded:
        return Tr("Listing", LESSON_TEXT("Listing", "выполняется при истинном условии"));
    }
    return {};
}

std::string LineDescription(const LineLook& Line, const Translate& Tr)
{
    std::string Description;
    if (Line.Current)
        Description = Tr("Listing", LESSON_TEXT("Listing", "текущая строка"));
    const std::string Meaning = MeaningWords(Line.Meaning, Tr);
    // The comma is added only after "текущая строка": a current loop line gives "текущая строка,
    // выполняемый цикл", another loop line just "выполняемый цикл", and a plain line nothing.
    if (!Meaning.empty())
        Description += (Description.empty() ? "" : ", ") + Meaning;
    return Description;
}

std::string Heard::Said() const
{
    // A written 2 is said as "2, записано", an unmarked one as "2".
    if (Description.empty())
        return Value;
    return Value + ", " + Description;
}

Heard HeardOf(const Picture& Shown, const Place& Where, const Translate& Tr)
{
    const ValueLook& Look = Shown.Value(Where);
    return {PlaceName(Where), ValueWords(Look, Tr), MarkWords(Look.Fill, Tr)};
}

Heard HeardOfLine(const Picture& Shown, int LineNo, std::string_view Text, const Translate& Tr)
{
    const std::size_t First = Text.find_first_not_of(' ');
    const std::size_t Last = Text.find_last_not_of(' ');
    // For an empty or all-blank line both searches give npos, and substr from there would throw,
    // so that case yields an empty view. Otherwise "  x  " has First and Last at 2, and the length
    // is 2 - 2 + 1 = 1.
    const std::string_view Trimmed =
        First == std::string_view::npos ? std::string_view() : Text.substr(First, Last - First + 1);
    return {std::to_string(LineNo) + ": " + std::string(Trimmed), std::string(Text),
            LineDescription(Shown.Line(LineNo), Tr)};
}

std::string ScreenName(const Translate& Tr)
{
    for (const layout::LabelRow& Row : layout::Labels())
        if (std::string_view(Row.Name) == layout::Screen().Heading) {
            std::string Name = Tr(layout::Context, Row.Caption);
            // Trims after translating, so a translation may end in its own mix of colons and
            // blanks. The empty check comes first because back() needs a character.
            while (!Name.empty() && (Name.back() == ':' || Name.back() == ' '))
                Name.pop_back();
            return Name;
        }
    // Without a label for the heading, the control's own name is given, untranslated.
    return layout::Screen().Name;
}

std::string CopyTextName(const Translate& Tr)
{
    return Tr(layout::Context, layout::Pages()[layout::CopyPage].Caption);
}

}  // namespace view
