#pragma once

// The words of a bar of controls that a frontend may show beside the
// lesson's window, for a finger as much as for a pointer: the commands that
// the window's own buttons and tabs do not offer, the step counter and a link
// to the step shown. Texts are sources that a translation replaces, under
// the context Context.

#include <array>

#include "view/commands.h"

#ifndef LESSON_TEXT
#define LESSON_TEXT(Context, Text) Text
#endif

namespace view::bar {

inline constexpr const char* Context = "Bar";
// What the bar as a whole is called, for a screen reader.
inline constexpr const char* Name = LESSON_TEXT("Bar", "Управление уроком");
// The counter: the steps the run has taken (%1) of a whole run's (%2).
inline constexpr const char* StepOf = LESSON_TEXT("Bar", "Шаг %1 из %2");
// The control that goes to any step of the run (GoTo).
inline constexpr const char* GoTo = LESSON_TEXT("Bar", "Перейти к шагу");
// A link that opens the lesson at the step shown, and what is said once it
// has been copied.
inline constexpr const char* Link = LESSON_TEXT("Bar", "Ссылка на этот шаг");
inline constexpr const char* LinkCopied = LESSON_TEXT("Bar", "Ссылка скопирована");

// One control of the bar: its command and what it is called.
struct Control {
    Command What;
    const char* Label;
};
inline constexpr std::array<Control, 8> Controls = {{
    {Command::First, LESSON_TEXT("Bar", "Первый шаг")},
    {Command::Back, LESSON_TEXT("Bar", "Шаг назад")},
    {Command::Forward, LESSON_TEXT("Bar", "Шаг вперёд")},
    {Command::Last, LESSON_TEXT("Bar", "Последний шаг")},
    {Command::Slower, LESSON_TEXT("Bar", "Медленнее")},
    {Command::Faster, LESSON_TEXT("Bar", "Быстрее")},
    {Command::Help, LESSON_TEXT("Bar", "Справка")},
    {Command::FullScreen, LESSON_TEXT("Bar", "Во весь экран")},
}};

}  // namespace view::bar
