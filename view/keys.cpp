/*
 * Holds the lesson's keys as one table, and derives from it both the test of a key press and the
 * help's list of keys, so the two cannot drift apart. A row joins a key and its modifiers to an
 * action, the scope where it holds and its wording in the help. Matches checks a press against one
 * row by key and modifiers alone and leaves the scope to its caller. KeyLines walks the whole
 * table, names keys through KeyName and gathers rows of equal wording into one line.
 */
#include "view/keys.h"

#include <algorithm>
#include <cstring>

namespace view {

namespace {

// The translation context of every text here, the same word as in the LESSON_TEXT calls.
constexpr const char* Context = "Help";

// Wordings used by several rows are named once: KeyLines groups rows by this text, so a difference
// of one letter would split a line of the help in two.
constexpr const char* FocusWords = LESSON_TEXT("Help", "фокус вперёд или назад");
constexpr const char* PressWords = LESSON_TEXT("Help", "нажать кнопку");
constexpr const char* PaceWords = LESSON_TEXT("Help", "Auto быстрее или медленнее");
constexpr const char* PageWords = LESSON_TEXT("Help", "другая страница");
constexpr const char* TabWords = LESSON_TEXT("Help", "на вкладках: другая страница");
constexpr const char* EscapeWords = LESSON_TEXT("Help", "закрыть справку, иначе выйти из полного экрана");

constexpr const char* FrameWords = LESSON_TEXT("Help", "предсказание: выбрать строку рамкой или номером");
// The same text as for the arrows, which puts the row numbers on the arrows' line in the help.
constexpr const char* RowNumberWords = FrameWords;

constexpr const char* AnswerWords = LESSON_TEXT("Help", "предсказание: ответить строкой в рамке");

// Order matters twice. One press can match several rows (Escape has three, and Return matches both
// AnswerFramed and FocusedButton), so the more particular row stands first; and the help lists
// meanings in the order they first come. Rows that are not KeyDoes::Command still name
// Command::Start, so read the action before the command. A null wording keeps a row out of the
// help. Of the two closing flags, the first marks rows for a window only, the second rows that the
// help lists last.
const KeyRow Rows[] = {
    // The predict mode, on and off.
    {Key::F2, Chord::Plain, KeyDoes::Command, Command::Predict, KeyScope::Lesson,
     LESSON_TEXT("Help", "режим предсказания: включить или выключить"), false, true},
    {Key::Tab, Chord::Plain, KeyDoes::Platform, Command::Start, KeyScope::Lesson, FocusWords},
    {Key::Tab, Chord::Shift, KeyDoes::Platform, Command::Start, KeyScope::Lesson, FocusWords},
    // In the predict mode, once the frame was moved or a row's number typed,
    // Return answers with the framed row; until then it presses the button.
    {Key::Return, Chord::NoAlt, KeyDoes::Command, Command::AnswerFramed, KeyScope::FramedRow, AnswerWords,
     false, true},
    {Key::Enter, Chord::NoAlt, KeyDoes::Command, Command::AnswerFramed, KeyScope::FramedRow, AnswerWords,
     false, true},
    {Key::Return, Chord::NoAlt, KeyDoes::FocusedButton, Command::Start, KeyScope::Lesson, PressWords},
    {Key::Enter, Chord::NoAlt, KeyDoes::FocusedButton, Command::Start, KeyScope::Lesson, PressWords},
    {Key::Space, Chord::NoAlt, KeyDoes::FocusedButton, Command::Start, KeyScope::Lesson, PressWords},
    {Key::PageDown, Chord::Plain, KeyDoes::Command, Command::Forward, KeyScope::FirstPage,
     LESSON_TEXT("Help", "следующий шаг; без прогона — начать прогон")},
    {Key::PageUp, Chord::Plain, KeyDoes::Command, Command::Back, KeyScope::FirstPage,
     LESSON_TEXT("Help", "шаг назад; после конца — снова последний шаг")},
    {Key::Home, Chord::Plain, KeyDoes::Command, Command::First, KeyScope::FirstPage,
     LESSON_TEXT("Help", "первый шаг прогона")},
    {Key::End, Chord::Plain, KeyDoes::Command, Command::Last, KeyScope::FirstPage,
     LESSON_TEXT("Help", "последний шаг прогона, с ответом")},
    {Key::Plus, Chord::AnyShift, KeyDoes::Command, Command::Faster, KeyScope::NotTyping, PaceWords},
    {Key::Equals, Chord::Plain, KeyDoes::Command, Command::Faster, KeyScope::NotTyping, PaceWords},
    {Key::Minus, Chord::Plain, KeyDoes::Command, Command::Slower, KeyScope::NotTyping, PaceWords},
    {Key::PageDown, Chord::Ctrl, KeyDoes::Command, Command::NextPage, KeyScope::Lesson, PageWords},
    {Key::PageUp, Chord::Ctrl, KeyDoes::Command, Command::PreviousPage, KeyScope::Lesson, PageWords},
    // A window's tab control takes these too; a browser keeps them for its own tabs.
    {Key::Tab, Chord::Ctrl, KeyDoes::Command, Command::NextPage, KeyScope::Lesson, PageWords, true},
    {Key::Tab, Chord::CtrlShift, KeyDoes::Command, Command::PreviousPage, KeyScope::Lesson, PageWords, true},
    // On the row of tabs the arrows go round the pages, as a tab row does.
    {Key::Left, Chord::Plain, KeyDoes::Command, Command::PreviousPage, KeyScope::TabRow, TabWords},
    {Key::Right, Chord::Plain, KeyDoes::Command, Command::NextPage, KeyScope::TabRow, TabWords},
    // While the predict mode asks which line runs next, Up and Down move a
    // frame over the rows and the digits type a row's number.
    {Key::Up, Chord::Plain, KeyDoes::Command, Command::FrameUp, KeyScope::AskingLine, FrameWords, false,
     true},
    {Key::Down, Chord::Plain, KeyDoes::Command, Command::FrameDown, KeyScope::AskingLine, FrameWords, false,
     true},
    {Key::Digit0, Chord::AnyShift, KeyDoes::Command, Command::FrameDigit, KeyScope::AskingLine,
     RowNumberWords, false, true},
    {Key::Digit1, Chord::AnyShift, KeyDoes::Command, Command::FrameDigit, KeyScope::AskingLine,
     RowNumberWords, false, true},
    {Key::Digit2, Chord::AnyShift, KeyDoes::Command, Command::FrameDigit, KeyScope::AskingLine,
     RowNumberWords, false, true},
    {Key::Digit3, Chord::AnyShift, KeyDoes::Command, Command::FrameDigit, KeyScope::AskingLine,
     RowNumberWords, false, true},
    {Key::Digit4, Chord::AnyShift, KeyDoes::Command, Command::FrameDigit, KeyScope::AskingLine,
     RowNumberWords, false, true},
    {Key::Digit5, Chord::AnyShift, KeyDoes::Command, Command::FrameDigit, KeyScope::AskingLine,
     RowNumberWords, false, true},
    {Key::Digit6, Chord::AnyShift, KeyDoes::Command, Command::FrameDigit, KeyScope::AskingLine,
     RowNumberWords, false, true},
    {Key::Digit7, Chord::AnyShift, KeyDoes::Command, Command::FrameDigit, KeyScope::AskingLine,
     RowNumberWords, false, true},
    {Key::Digit8, Chord::AnyShift, KeyDoes::Command, Command::FrameDigit, KeyScope::AskingLine,
     RowNumberWords, false, true},
    {Key::Digit9, Chord::AnyShift, KeyDoes::Command, Command::FrameDigit, KeyScope::AskingLine,
     RowNumberWords, false, true},
    // A window's buttons pass the focus on with the arrows, a page's do not:
    // on the footer they do nothing, anywhere.
    {Key::Left, Chord::Plain, KeyDoes::Nothing, Command::Start, KeyScope::Footer, nullptr},
    {Key::Right, Chord::Plain, KeyDoes::Nothing, Command::Start, KeyScope::Footer, nullptr},
    {Key::Up, Chord::Plain, KeyDoes::Nothing, Command::Start, KeyScope::Footer, nullptr},
    {Key::Down, Chord::Plain, KeyDoes::Nothing, Command::Start, KeyScope::Footer, nullptr},
    {Key::F1, Chord::Plain, KeyDoes::Command, Command::Help, KeyScope::Everywhere,
     LESSON_TEXT("Help", "эта справка")},
    {Key::F11, Chord::Plain, KeyDoes::Command, Command::FullScreen, KeyScope::Everywhere,
     LESSON_TEXT("Help", "во весь экран и обратно")},
    // The topmost first: the help, then the value a question asks, then
    // full screen.
    {Key::Escape, Chord::Plain, KeyDoes::Command, Command::CloseHelp, KeyScope::Everywhere, EscapeWords},
    {Key::Escape, Chord::Plain, KeyDoes::Command, Command::SkipValue, KeyScope::Lesson, EscapeWords, false,
     true},
    {Key::Escape, Chord::Plain, KeyDoes::Command, Command::LeaveFullScreen, KeyScope::Everywhere,
     EscapeWords},
    {Key::F4, Chord::Alt, KeyDoes::Platform, Command::Start, KeyScope::Everywhere,
     LESSON_TEXT("Help", "закрыть программу"), true},
};

}  // namespace

namespace {

// Fixed names for looking keys up, never translated. Unlike in KeyName, Return and Enter differ
// here, so that each name leads back to one key.
constexpr std::pair<Key, std::string_view> KeyNames[] = {
    {Key::Tab, "Tab"},       {Key::Return, "Return"}, {Key::Enter, "Enter"},       {Key::Space, "Space"},
    {Key::Escape, "Escape"}, {Key::PageUp, "PageUp"}, {Key::PageDown, "PageDown"}, {Key::Home, "Home"},
    {Key::End, "End"},       {Key::Plus, "Plus"},     {Key::Minus, "Minus"},       {Key::Equals, "Equals"},
    {Key::F1, "F1"},         {Key::F4, "F4"},         {Key::F11, "F11"},           {Key::Left, "Left"},
    {Key::Right, "Right"},   {Key::Up, "Up"},         {Key::Down, "Down"},         {Key::F2, "F2"},
    {Key::Digit0, "0"},      {Key::Digit1, "1"},      {Key::Digit2, "2"},          {Key::Digit3, "3"},
    {Key::Digit4, "4"},      {Key::Digit5, "5"},      {Key::Digit6, "6"},          {Key::Digit7, "7"},
    {Key::Digit8, "8"},      {Key::Digit9, "9"},
};

}  // namespace

// Relies on Digit0 to Digit9 standing together in ascending order in Key: Digit7 gives 7, and a
// key outside that run gives nullopt.
std::optional<int> DigitOf(Key Which)
{
    const int Digit = static_cast<int>(Which) - static_cast<int>(Key::Digit0);
    if (Digit >= 0 && Digit <= 9)
        return Digit;
    return std::nullopt;
}

std::string_view NameOf(Key Which)
{
    for (const auto& [Known, Name] : KeyNames)
        if (Known == Which)
            return Name;
    // A key without an entry in KeyNames gives an empty name, not an error.
    return {};
}

// The reverse of NameOf, by exact match: "0" gives Digit0, while "enter" gives nullopt.
std::optional<Key> KeyNamed(std::string_view Name)
{
    for (const auto& [Which, Known] : KeyNames)
        if (Known == Name)
            return Which;
    return std::nullopt;
}

std::span<const KeyRow> KeyTable()
{
    // A view of the static table, so rows and pointers to them stay valid.
    return Rows;
}

bool Matches(const KeyRow& Row, const KeyPress& Press)
{
    // A press with System set matches no row, whatever its other modifiers.
    if (Row.Which != Press.Which || Press.System)
        return false;
    // Each chord states what it forbids as well as what it needs. AnyShift ignores Shift, as some
    // keyboard layouts need it to type a plus or a digit; NoAlt lets both Shift and Ctrl through.
    // Ctrl+Shift+Tab therefore fits the CtrlShift row but not the Ctrl one.
    switch (Row.With) {
    case Chord::Plain: return !Press.Shift && !Press.Ctrl && !Press.Alt;
    case Chord::AnyShift: return !Press.Ctrl && !Press.Alt;
    case Chord::NoAlt: return !Press.Alt;
    case Chord::Shift: return Press.Shift && !Press.Ctrl && !Press.Alt;
    case Chord::Ctrl: return !Press.Shift && Press.Ctrl && !Press.Alt;
    case Chord::CtrlShift: return Press.Shift && Press.Ctrl && !Press.Alt;
    case Chord::Alt: return !Press.Shift && !Press.Ctrl && Press.Alt;
    }
    return false;
}

// The name a reader sees: modifiers first, then the key. Only the space bar and the arrows go
// through Tr; the other names are the same in every language.
std::string KeyName(Key Which, Chord With, const Translate& Tr)
{
    std::string Name;
    switch (With) {
    // AnyShift and NoAlt accept modifiers without requiring them, so the key is named alone, as
    // for Plain.
    case Chord::Plain:
    case Chord::AnyShift:
    case Chord::NoAlt: break;
    case Chord::Shift: Name = "Shift+"; break;
    case Chord::Ctrl: Name = "Ctrl+"; break;
    case Chord::CtrlShift: Name = "Ctrl+Shift+"; break;
    case Chord::Alt: Name = "Alt+"; break;
    }
    switch (Which) {
    case Key::Tab: return Name + "Tab";
    // Both keys get one name, which lets KeyLines drop the second as a repeat.
    case Key::Return:
    case Key::Enter: return Name + "Enter";
    case Key::Space: return Name + Tr(Context, LESSON_TEXT("Help", "пробел"));
    case Key::Escape: return Name + "Esc";
    case Key::PageUp: return Name + "PageUp";
    case Key::PageDown: return Name + "PageDown";
    case Key::Home: return Name + "Home";
    case Key::End: return Name + "End";
    case Key::Plus: return Name + "+";
    // A real minus sign, not the hyphen of the keyboard.
    case Key::Minus: return Name + "−";
    case Key::Equals: return Name + "=";
    case Key::F1: return Name + "F1";
    case Key::F2: return Name + "F2";
    case Key::Digit0:
    case Key::Digit1:
    case Key::Digit2:
    case Key::Digit3:
    case Key::Digit4:
    case Key::Digit5:
    case Key::Digit6:
    case Key::Digit7:
    case Key::Digit8:
    // The optional can be read unchecked: each case above is a digit, for which DigitOf has a
    // value.
    case Key::Digit9: return Name + std::to_string(*DigitOf(Which));
    case Key::F4: return Name + "F4";
    case Key::F11: return Name + "F11";
    // In words: the arrows' glyphs are missing from faces a window may draw
    // its help in (Wine's Tahoma among them).
    case Key::Left: return Name + Tr(Context, LESSON_TEXT("Help", "влево"));
    case Key::Right: return Name + Tr(Context, LESSON_TEXT("Help", "вправо"));
    case Key::Up: return Name + Tr(Context, LESSON_TEXT("Help", "вверх"));
    case Key::Down: return Name + Tr(Context, LESSON_TEXT("Help", "вниз"));
    }
    return Name;
}

// Builds the help's lines in two stages: first the rows are sorted into meanings with their key
// names, then each meaning becomes one line of joined names. Windowed false leaves out the rows
// meant for a window only: the line on closing the program goes, and the one on changing pages
// keeps Ctrl+PageDown and Ctrl+PageUp but loses the two Tab chords.
std::vector<KeyLine> KeyLines(const Translate& Tr, bool Windowed)
{
    // A line a meaning, in the order the meanings first come; a key's name
    // once in its line (Return and the keypad's Enter are both "Enter").
    std::vector<const char*> Meanings;
    // Runs parallel to Meanings: Names[n] holds the keys of Meanings[n], so both must grow
    // together.
    std::vector<std::vector<std::string>> Names;
    std::vector<const KeyRow*> Ordered;
    // Two passes over the table, first the rows without HelpLast, then those with it, each in
    // table order. The F2 row stands first in the table, yet its line comes after the one for F11.
    for (bool Last : {false, true})
        for (const KeyRow& Row : Rows)
            if (Row.HelpLast == Last)
                Ordered.push_back(&Row);
    for (const KeyRow* Listed : Ordered) {
        const KeyRow& Row = *Listed;
        // The null test has to come before the comparison below, since strcmp must not be given a
        // null pointer.
        if ((Row.WindowOnly && !Windowed) || !Row.Meaning)
            continue;
        // Compares the characters, not the pointers, because equal literals need not share an
        // address.
        auto At = std::find_if(Meanings.begin(), Meanings.end(),
                               [&](const char* Known) { return std::strcmp(Known, Row.Meaning) == 0; });
        if (At == Meanings.end()) {
            Meanings.push_back(Row.Meaning);
            Names.emplace_back();
            // push_back may have moved the vector's storage, which would leave the old iterator
            // invalid, so it is taken anew.
            At = Meanings.end() - 1;
        }
        // Holds only for this round: the next emplace_back on Names may move the lines.
        std::vector<std::string>& Line = Names[static_cast<std::size_t>(At - Meanings.begin())];
        std::string Name = KeyName(Row.Which, Row.With, Tr);
        // Return, the keypad's Enter and Space give two names, not three. Escape's three rows give
        // one "Esc"; its SkipValue row comes only in the second pass, but finds the line already
        // there.
        if (std::find(Line.begin(), Line.end(), Name) == Line.end())
            Line.push_back(std::move(Name));
    }
    std::vector<KeyLine> Lines;
    for (std::size_t n = 0; n < Meanings.size(); ++n) {
        // The ten digits, all in a line, as one range.
        std::vector<std::string>& Line = Names[n];
        // Searches for the plain name "0", so this must run before the names are joined.
        const auto Zero = std::find(Line.begin(), Line.end(), "0");
        // The length is tested first, so that Zero + 9 stays inside the line. Only the two ends
        // are compared: the digit rows must stay together and in ascending order in the table for
        // this to hold.
        if (Zero != Line.end() && Line.end() - Zero >= 10 && *(Zero + 9) == "9") {
            *Zero = "0–9";
            // Removes the nine names after the first, "1" to "9"; the line for the frame then
            // reads as up, down and 0–9.
            Line.erase(Zero + 1, Zero + 10);
        }
        std::string Keys;
        // The separator goes before each name but the first: the pace line becomes "+, =, −".
        for (const std::string& Name : Line)
            Keys += (Keys.empty() ? "" : ", ") + Name;
        // The meaning is translated only now. Grouping worked on the source texts, so two meanings
        // that a translation words alike still keep separate lines.
        Lines.push_back({std::move(Keys), Tr(Context, Meanings[n])});
    }
    return Lines;
}

}  // namespace view
