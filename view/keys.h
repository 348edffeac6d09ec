#pragma once

// The lesson's keys, in one table for every frontend: which key, with which
// modifiers, gives which command, and where it applies. A frontend only
// translates its own key codes into a KeyPress (the keypad's keys are the
// same keys: its + is Plus, its Enter is Enter, PageDown with Num Lock off is
// PageDown) and asks the session what the key does. The help lists the keys
// from this table too.
//
// Decided here, once:
// - A held key acts once: its repeats do nothing, and are not passed on.
// - Shift makes another key of most keys (Shift+End selects in a text), so a
//   lesson key is taken without Shift, but for + (typed with Shift on most
//   keyboards) and Tab. Ctrl turns PageDown and PageUp into page switching.
//   Space and Enter press the focused button with Shift or Ctrl down too, as
//   one platform's buttons or another's would. With Alt or the system key no
//   key is the lesson's (they are the desktop's).
// - Where a key has nothing to do now, it is not the lesson's: it goes on to
//   the control that has the focus, as it would without the lesson (PageDown
//   scrolls the screen during Auto).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "view/commands.h"
#include "view/words.h"

#ifndef LESSON_TEXT
#define LESSON_TEXT(Context, Text) Text
#endif

namespace view {

enum class Key {
    Tab,
    Return,
    Enter,
    Space,
    Escape,
    PageUp,
    PageDown,
    Home,
    End,
    Plus,
    Minus,
    Equals,
    F1,
    F4,
    F11,
    Left,  // the arrow keys
    Right,
    Up,
    Down,
    F2,
    Digit0,  // the digits, on the main keys or the keypad
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
};
// The digit a key types, if it is one.
std::optional<int> DigitOf(Key Which);

struct KeyPress {
    Key Which;
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;     // Alt, AltGr
    bool System = false;  // the Windows, Super or Command key
    bool Repeat = false;  // sent again while the key is held
};

// Each key's name, as a frontend or a test writes it ("PageDown", "Plus").
std::string_view NameOf(Key Which);
std::optional<Key> KeyNamed(std::string_view Name);

// The modifiers a row asks for.
enum class Chord {
    Plain,     // none
    AnyShift,  // none but Shift, which may be down or not
    NoAlt,     // Shift and Ctrl as they may be, but neither Alt nor the system key
    Shift,
    Ctrl,
    CtrlShift,
    Alt,
};

// Where a row applies.
enum class KeyScope {
    Everywhere,  // also while the help has the focus
    Lesson,      // while the focus is in the lesson's window, on either page
    NotTyping,   // there, but not in the predict mode's value field, which takes text
    FirstPage,   // there, while the demonstration is shown
    TabRow,      // while the row of tabs has the focus
    Footer,      // while a footer button has the focus
    AskingLine,  // on the first page, while the predict mode asks which line runs next
    FramedRow,   // there, once the keyboard's frame was moved or a row's number typed
};

// What a row's key does.
enum class KeyDoes {
    Command,        // gives its command, where the command can be given now
    FocusedButton,  // presses the footer button that has the focus, if enabled
    Platform,       // left to the platform (the focus, closing a window): listed in the help only
    Nothing,        // taken, and nothing done: where platforms would each do something else
};

struct KeyRow {
    Key Which;
    Chord With;
    KeyDoes Does;
    Command What;  // for KeyDoes::Command
    KeyScope Where;
    // The help's words for it; rows with the same words share one line of the
    // help, their keys listed in the order of the table. None: not listed.
    const char* Meaning;
    bool WindowOnly = false;  // a key of a program's own window, which a web page has not
    bool HelpLast = false;    // listed after the others: the predict mode's
};

// Every key of the lesson, in the order the help lists them. Rows of one key
// are tried in order: the first that can act now decides.
std::span<const KeyRow> KeyTable();

// Whether Press is the key and modifiers of Row.
bool Matches(const KeyRow& Row, const KeyPress& Press);

// A key as the help names it ("Ctrl+PageDown", "пробел").
std::string KeyName(Key Which, Chord With, const Translate& Tr);

// One line of the help's list of keys: the keys, and what they do.
struct KeyLine {
    std::string Keys;
    std::string Meaning;
};
// The help's list, in the user's language; Windowed: for a program with a
// window of its own, which lists the keys its window takes (Alt+F4) as well.
std::vector<KeyLine> KeyLines(const Translate& Tr, bool Windowed);

}  // namespace view
