/*
 * Keeps the window's geometry, captions and looks in constant tables private to this unit, and
 * hands them out as read-only spans and references that stay valid while the program runs. Rows
 * refer to their parents by name and give coordinates inside that parent, so OnPage climbs the
 * names to reach page coordinates. Boxes and cells are found by search, buttons by index, looks by
 * a switch. Several numbers must agree across tables, since nothing here computes one rectangle
 * from another.
 */
#include "view/layout.h"

#include <cassert>
#include <string_view>

namespace view::layout {

using display::Box;

LookRow LookOf(Look Which)
{
    switch (Which) {
    case Look::Form: return {{Tahoma, 11, false}, display::clWindowText, false};
    case Look::Heading: return {{Tahoma, 19, false}, display::clSilver, true};
    case Look::Name: return {{Tahoma, 24, true}, display::clWindowText, true};
    case Look::Number: return {{Tahoma, 19, true}, display::clWindowText, true};
    case Look::Value: return {{Tahoma, 40, true}, display::clMaroon, false};
    case Look::Screen: return {{CourierNew, 27, true}, display::clWindowText, false};
    case Look::Listing: return {{Tahoma, 24, true}, display::clBlack, true};
    case Look::CopyPage: return {{Tahoma, 24, false}, display::clWindowText, false};
    case Look::Strip: return {{Tahoma, 16, true}, display::clWindowText, false};
    }
    // Reached only by a value outside the enum; the row then has a null face and zero height.
    return {};
}

namespace {

// The order must match DemoPage and CopyPage, which are indexes into this table. The first field
// is the name that panels give as their parent, so it stays outside the translated text.
const PageRow PageRows[] = {
    {"Демонстрация", LESSON_TEXT("TForm1", "Демонстрация")},
    {"TabSheet2", LESSON_TEXT("TForm1", "Скопировать текст программы")},
};

// The panels tile the page: 27 + 575 + 42 fills its height of 644, and the listing's 441 + 523 its
// width of 964. A chain of parents must end at a name that is no panel, or OnPage would recurse
// without end.
const PanelRow PanelRows[] = {
    {"Panel7", "Демонстрация", {0, 0, 964, 27}, Bevel::Raised, false},     // header
    {"Panel6", "Демонстрация", {0, 602, 964, 42}, Bevel::Raised, false},   // footer with the buttons
    {"Panel2", "Демонстрация", {441, 27, 523, 575}, Bevel::Raised, true},  // memory area
    {"Panel5", "Panel2", {1, 321, 521, 253}, Bevel::None, false},          // screen box
};

const ListingLayout ListingRow{"ScrollBox1", {0, 27, 441, 575}, "Panel8", "NPanel", 30, "Panel1",
                               15,           "CodePanel",       20};

// Rows that leave out the last fields are aligned top left and translated. Column numbers start at
// 243, just where the last row of cells ends (186 + 57).
const LabelRow LabelRows[] = {
    {"Label4",
     "Panel7",
     LESSON_TEXT("TForm1",
                 "Задание: определить количество элементов этого массива значения которых больше 5."),
     {1, 1, 962, 25},
     Look::Form,
     Align::TopCentre},
    {"Label9",
     "Panel6",
     LESSON_TEXT("TForm1", "Наглядное пособие по Паскалю"),
     {781, 25, 180, 13},
     Look::Form},
    {"Label3", "Panel2", LESSON_TEXT("TForm1", "Память:"), {4, 2, 517, 23}, Look::Heading},
    {"Label8", "Panel5", LESSON_TEXT("TForm1", "Экран:"), {3, 1, 517, 23}, Look::Heading},
    {"Label2", "Panel2", LESSON_TEXT("TForm1", "Массив А:"), {97, 43, 124, 29}, Look::Name},
    {"Label1", "Panel2", "I:", {329, 98, 21, 29}, Look::Name, Align::TopLeft, false},
    {"Label19", "Panel2", "J:", {422, 98, 21, 29}, Look::Name, Align::TopLeft, false},
    {"Label6", "Panel2", "K:", {329, 206, 26, 29}, Look::Name, Align::TopLeft, false},
    {"Label5", "Panel2", "1", {10, 93, 12, 23}, Look::Number, Align::TopLeft, false},
    {"Label20", "Panel2", "2", {10, 149, 12, 23}, Look::Number, Align::TopLeft, false},
    {"Label21", "Panel2", "3", {10, 205, 12, 23}, Look::Number, Align::TopLeft, false},
    {"Label18", "Panel2", "1", {46, 243, 12, 23}, Look::Number, Align::TopLeft, false},
    {"Label10", "Panel2", "2", {103, 243, 12, 23}, Look::Number, Align::TopLeft, false},
    {"Label11", "Panel2", "3", {161, 243, 12, 23}, Look::Number, Align::TopLeft, false},
    {"Label12", "Panel2", "4", {218, 243, 12, 23}, Look::Number, Align::TopLeft, false},
    {"Label13", "Panel2", "5", {276, 243, 12, 23}, Look::Number, Align::TopLeft, false},
};

// Keep the order when editing: za11 spans 28 to 88 while za12 starts at 83, so 5 pixels are shared
// and the later row covers them.
const ValueRow ValueRows[] = {
    {"z_i", 356, 78, Box::I},
    {"za11", 28, 78, CellPlace{1, 1}},
    {"za12", 83, 78, CellPlace{1, 2}},
    {"za13", 140, 78, CellPlace{1, 3}},
    {"za14", 197, 78, CellPlace{1, 4}},
    {"za15", 254, 78, CellPlace{1, 5}},
    {"z_j", 449, 78, Box::J},
    {"za21", 28, 132, CellPlace{2, 1}},
    {"za22", 83, 132, CellPlace{2, 2}},
    {"za23", 140, 132, CellPlace{2, 3}},
    {"za24", 197, 132, CellPlace{2, 4}},
    {"za25", 254, 132, CellPlace{2, 5}},
    {"za31", 28, 186, CellPlace{3, 1}},
    {"za32", 83, 186, CellPlace{3, 2}},
    {"za33", 140, 186, CellPlace{3, 3}},
    {"za34", 197, 186, CellPlace{3, 4}},
    {"za35", 254, 186, CellPlace{3, 5}},
    {"z_k", 356, 186, Box::K},
};
// Checks the count only; a place listed twice would pass and leave another without a panel.
static_assert(std::size(ValueRows) == display::BoxCount + display::CellRows * display::CellCols);

// Fills its panel below the heading: 25 + 228 = 253, the height of Panel5.
const ScreenLayout ScreenRow{"mOut", "Panel5", {0, 25, 521, 228}, display::clCream, "Label8"};

// ButtonOf indexes this table, so the rows must follow lesson::IndexOf. Each button starts where
// the one before ends, except for an 18-pixel gap between Stop (156 + 75 = 231) and Auto (249).
const ButtonRow ButtonRows[] = {
    {lesson::Button::Start, "bbStart", 0, 81, LESSON_TEXT("TForm1", "Start"), "start"},
    {lesson::Button::Next, "bbNext", 81, 75, LESSON_TEXT("TForm1", "Next"), "next"},
    {lesson::Button::Stop, "bbStop", 156, 75, LESSON_TEXT("TForm1", "Stop"), "stop"},
    {lesson::Button::Auto, "bbAuto", 249, 81, LESSON_TEXT("TForm1", "Auto"), "auto"},
    {lesson::Button::PauseAuto, "bbPauseAuto", 330, 81, LESSON_TEXT("TForm1", "Pause"), "pause"},
};
static_assert(std::size(ButtonRows) == lesson::ButtonCount);

// The same size as PageSize; change both together.
const CopyPageLayout CopyPageRow{"Memo1", {0, 0, 964, 644}};

}  // namespace

std::span<const PageRow> Pages()
{
    return PageRows;
}

std::span<const PanelRow> Panels()
{
    return PanelRows;
}

const ListingLayout& Listing()
{
    return ListingRow;
}

std::span<const LabelRow> Labels()
{
    return LabelRows;
}

std::span<const ValueRow> ValuePanels()
{
    return ValueRows;
}

const ValueRow& ValuePanelOf(const Place& Shows)
{
    for (const ValueRow& Row : ValueRows)
        if (Row.Shows == Shows)
            return Row;
    // Where asserts are compiled out, the first row is returned, so the reference is still valid.
    assert(false && "every box and cell has a panel");
    return ValueRows[0];
}

const ScreenLayout& Screen()
{
    return ScreenRow;
}

std::span<const ButtonRow> Buttons()
{
    return ButtonRows;
}

const ButtonRow& ButtonOf(lesson::Button Which)
{
    return ButtonRows[lesson::IndexOf(Which)];
}

const CopyPageLayout& CopyText()
{
    return CopyPageRow;
}

// Parent is tested for null before it becomes a string_view, which may not be built from a null
// pointer. The size passes through unchanged; only the position moves.
Rect OnPage(const char* Parent, Rect Where)
{
    for (const PanelRow& Row : Panels())
        if (Parent && std::string_view(Row.Name) == Parent) {
            // The holder is placed first, by the same rule. The screen at 0, 25 in Panel5 shows
            // the steps: Panel5 at 1, 321 in Panel2 at 441, 27 lies at 442, 348, so the screen
            // lies at 442, 373.
            const Rect Holder = OnPage(Row.Parent, Row.Where);
            return {Holder.Left + Where.Left, Holder.Top + Where.Top, Where.Width, Where.Height};
        }
    return Where;  // a page's own
}

Rect OnPage(const ValueRow& Row)
{
    return OnPage(ValueParent, {Row.Left, Row.Top, ValueSize.Width, ValueSize.Height});
}

// The height comes from the two client sizes, 712 - 672 = 40, and the four rectangles are centred
// on its middle, 20. A new height needs new tops here.
const PredictStripLayout& PredictStrip()
{
    static const PredictStripLayout Strip{"Predict",          ClientSizePredicting.Height - ClientSize.Height,
                                          {8, 10, 330, 20},   {342, 7, 90, 26},
                                          {444, 10, 330, 20}, {782, 10, 182, 20}};
    return Strip;
}

}  // namespace view::layout
