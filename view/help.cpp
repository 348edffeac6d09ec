/*
 * Supplies the contents of the help's colour legend and the measures it is laid out with. The
 * legend is a fixed table; SampleOf turns one of its rows into text and two colours ready to
 * paint, taking the colour that the row does not give from the lesson's own looks, so a sample
 * follows a change made there.
 */
#include "view/help.h"

#include "view/layout.h"
#include "view/looks.h"

namespace view::help {

namespace {

// The order here is the order Legend hands out. Only LineFont rows say what they stand for; the
// others keep LineMeaning::None.
const LegendRow LegendRows[] = {
    {display::clYellow, Where::LineBackground, LESSON_TEXT("Help", "только что выполненный оператор")},
    {display::clBlue, Where::LineFont, LESSON_TEXT("Help", "до первого прогона: строки, о которых задача"),
     LineMeaning::Chosen},
    {display::clBlue, Where::LineFont, LESSON_TEXT("Help", "выполняемый цикл"), LineMeaning::Loop},
    {display::clViolet, Where::LineFont, LESSON_TEXT("Help", "его вложенный цикл"), LineMeaning::InnerLoop},
    {display::clGreen, Where::LineFont, LESSON_TEXT("Help", "условие выполнено"), LineMeaning::ConditionTrue},
    {display::clMaroon, Where::LineFont, LESSON_TEXT("Help", "условие не выполнено"),
     LineMeaning::ConditionFalse},
    {display::clGreen, Where::LineFont, LESSON_TEXT("Help", "оператор под условием"), LineMeaning::Guarded},
    {display::clWrittenMark, Where::Fill, LESSON_TEXT("Help", "значение только что записано")},
    {display::clReadMark, Where::Fill, LESSON_TEXT("Help", "значение только что прочитано")},
    {display::clInfoBk, Where::Sign, LESSON_TEXT("Help", "значение ещё не задано")},
};

}  // namespace

std::span<const LegendRow> Legend()
{
    // A view of the static table, valid as long as the program runs.
    return LegendRows;
}

Sample SampleOf(const LegendRow& Row)
{
    const display::TColor Listing = layout::LookOf(layout::Look::Listing).Color;
    const display::TColor Value = layout::LookOf(layout::Look::Value).Color;
    // The row's colour is the background in every case but LineFont, where it is the font.
    switch (Row.Shown) {
    case Where::LineBackground: return {"A[i, j]", Row.Colour, Listing};
    case Where::LineFont: return {"A[i, j]", looks::ListingBackground, Row.Colour};
    case Where::Fill: return {"A[i, j]", Row.Colour, Value};
    case Where::Sign: return {display::Unassigned.data(), Row.Colour, Value};
    }
    // Reached only by a value outside the enumeration.
    return {"", Row.Colour, Listing};
}

Spacing SpacingFor(int Pixels)
{
    // Whole-number division rounds down: 16 gives 12, 16, 4, 8, 4 and 9 gives 6, 9, 2, 4, 2, in
    // the order of Spacing's fields.
    return {Pixels * 3 / 4, Pixels, Pixels / 4, Pixels / 2, Pixels / 4};
}

}  // namespace view::help
