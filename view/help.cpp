#include "view/help.h"

namespace view::help {

namespace {

const KeyRow KeyRows[] = {
    {"Tab", LESSON_TEXT("Help", "к следующей кнопке")},
    {LESSON_TEXT("Help", "Enter, пробел"), LESSON_TEXT("Help", "нажать кнопку")},
    {"PageDown", LESSON_TEXT("Help", "следующий шаг; без прогона — начать прогон")},
    {"PageUp", LESSON_TEXT("Help", "шаг назад; после конца — снова последний шаг")},
    {"Home", LESSON_TEXT("Help", "первый шаг прогона")},
    {"End", LESSON_TEXT("Help", "последний шаг прогона, с ответом")},
    {"+  −", LESSON_TEXT("Help", "Auto быстрее или медленнее")},
    {"F1", LESSON_TEXT("Help", "эта справка")},
    {"F11", LESSON_TEXT("Help", "во весь экран и обратно")},
    {"Esc", LESSON_TEXT("Help", "закрыть справку, выйти из полноэкранного режима")},
};

const ColourRow ColourRows[] = {
    {display::clYellow, Where::LineBackground, LESSON_TEXT("Help", "только что выполненный оператор")},
    {display::clBlue, Where::LineFont, LESSON_TEXT("Help", "выполняемый цикл")},
    {display::clViolet, Where::LineFont, LESSON_TEXT("Help", "его вложенный цикл")},
    {display::clGreen, Where::LineFont, LESSON_TEXT("Help", "условие выполнено")},
    {display::clMaroon, Where::LineFont, LESSON_TEXT("Help", "условие не выполнено")},
    {display::clWrittenMark, Where::Fill, LESSON_TEXT("Help", "значение только что записано")},
    {display::clReadMark, Where::Fill, LESSON_TEXT("Help", "значение только что прочитано")},
};

}  // namespace

std::span<const KeyRow> Keys()
{
    return KeyRows;
}

std::span<const ColourRow> Colours()
{
    return ColourRows;
}

}  // namespace view::help
