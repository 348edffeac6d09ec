// The command line of the lesson's programs, read before any toolkit starts:
// the lesson's own options, Qt's single-dash ones where the program is Qt's,
// what a mistake is told in, the language a desktop asks for, and --help.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "view/keys.h"
#include "view/options.h"

namespace {

// The command line "array-lesson Args...", read by a program of For.
options::Parsed ParseArguments(const std::vector<const char*>& Args,
                               options::Platform For = options::Platform::Qt)
{
    // Argv mirrors what main receives: the program's name sits at index 0 and is counted in the
    // size, so the arguments under test begin at index 1. The vector ends with no null pointer,
    // which leaves the count as the one thing that tells Parse where to stop.
    std::vector<const char*> Argv{"array-lesson"};
    Argv.insert(Argv.end(), Args.begin(), Args.end());
    return options::Parse(static_cast<int>(Argv.size()), Argv.data(), For);
}

// The command line, read before any toolkit starts.
TEST(CommandLine, ReadsTheLessonsOptionsAndLeavesQtItsOwn)
{
    struct Case {
        const char* Name;
        std::vector<const char*> Args;
        const char* Language;  // nullptr: refused
        const char* Error;     // part of the message when refused
        // Most rows leave these two out and so expect false; "-h" together with "-v" expects both,
        // since one flag does not end the reading of the rest.
        bool Help = false, Version = false;
    };
    // An empty Language is not a refusal: the line is accepted and names no language, which
    // differs from nullptr. Error is read for refused rows alone, so the accepted ones carry an
    // empty string there.
    const Case Cases[] = {
        {"nothing: the desktop's", {}, "", ""},
        {"English", {"--lang", "en"}, "en", ""},
        {"Russian, with =", {"--lang=ru"}, "ru", ""},
        {"the last one counts", {"--lang", "en", "--lang", "ru"}, "ru", ""},
        {"help", {"--help"}, "", "", true},
        {"short help and version", {"-h", "--lang", "en", "-v"}, "en", "", true, true},
        {"Qt's own options", {"-platform", "offscreen", "--lang", "en", "-style=fusion", "-sync"}, "en", ""},
        {"Qt's mirrored window", {"--lang", "en", "-reverse"}, nullptr, "'-reverse' is not supported"},
        {"Qt's mirrored window, with two dashes", {"--reverse"}, nullptr, "'--reverse' is not supported"},
        {"an unknown language", {"--lang", "de"}, nullptr, "unknown language 'de' for --lang: use ru or en"},
        {"no language", {"--lang"}, nullptr, "--lang needs a language: ru or en"},
        {"an empty language", {"--lang="}, nullptr, "unknown language ''"},
        {"a language in capitals", {"--lang", "EN"}, "en", ""},
        {"the predict mode", {"--predict", "--lang", "en"}, "en", ""},
        {"an unknown option", {"--fullscreen"}, nullptr, "unknown argument '--fullscreen'"},
        {"a stray argument", {"lesson.pas"}, nullptr, "unknown argument 'lesson.pas'"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const options::Parsed P = ParseArguments(C.Args);
        if (!C.Language) {
            EXPECT_FALSE(P.Value.has_value());
            // The table holds a part of the message, so it is searched for anywhere in the text;
            // wording around that part may change without touching the row.
            EXPECT_NE(P.Error.find(C.Error), std::string::npos) << P.Error;
            // Only the mirrored window is not a matter of the options --help lists.
            EXPECT_EQ(P.TryHelp, std::string(C.Error).find("reverse") == std::string::npos);
            // A refused line has no Value, and the checks below dereference it.
            continue;
        }
        // An ASSERT and not an EXPECT: the next lines dereference Value, so a wrongly refused row
        // has to end the test here.
        ASSERT_TRUE(P.Value.has_value()) << P.Error;
        EXPECT_EQ(P.Value->Language, C.Language);
        EXPECT_EQ(P.Value->Help, C.Help);
        EXPECT_EQ(P.Value->Version, C.Version);
        // The expected flag comes from the row's name, not from a column of its own. Renaming "the
        // predict mode", or adding another row with --predict, needs this comparison changed as
        // well.
        EXPECT_EQ(P.Value->Predict, std::string(C.Name) == "the predict mode");
    }
}

// --step: a step of the run, a whole number from 1 to its last.
TEST(CommandLine, ReadsAStepOfTheRun)
{
    const struct {
        std::vector<const char*> Args;
        // With no Error beside it, nullopt means that no step was asked for; in a refused row this
        // column is not looked at. Both ends, 1 and 124, are accepted, and 0 and 125 just outside
        // them are refused.
        std::optional<int> Step;
        const char* Error;  // refused with this
    } Cases[] = {
        {{}, std::nullopt, nullptr},
        {{"--step", "40"}, 40, nullptr},
        {{"--step=1"}, 1, nullptr},
        {{"--step", "124"}, 124, nullptr},
        {{"--step", "0"}, std::nullopt, "bad step '0' for --step: use a step from 1 to 124"},
        {{"--step", "125"}, std::nullopt, "bad step '125'"},
        {{"--step", "4.0"}, std::nullopt, "bad step '4.0'"},
        {{"--step", "-3"}, std::nullopt, "bad step '-3'"},
        {{"--step"}, std::nullopt, "--step needs a step of the run, from 1 to 124"},
    };
    for (const auto& C : Cases) {
        const options::Parsed P = ParseArguments(C.Args);
        // The last argument is the value under test, so it labels the row. An empty list has no
        // back(), hence the word in its place.
        SCOPED_TRACE(C.Args.empty() ? "nothing" : C.Args.back());
        if (C.Error) {
            EXPECT_FALSE(P.Value.has_value());
            EXPECT_NE(P.Error.find(C.Error), std::string::npos) << P.Error;
            continue;
        }
        ASSERT_TRUE(P.Value.has_value()) << P.Error;
        // Two optionals are compared: for the empty command line nullopt must equal nullopt, so a
        // default step slipped in by Parse would fail here.
        EXPECT_EQ(P.Value->Step, C.Step);
    }
}

TEST(CommandLine, ReadsAutosPaceInSeconds)
{
    // Seconds are given and whole milliseconds kept, rounded to the nearest: 1.2345 s is 1234.5 ms
    // and becomes 1235, where cutting off would give 1234. The range includes its ends, so .25
    // gives 250 and 4 gives 4000. "nan" has a row because a not-a-number compares false with both
    // bounds, and a plain range check could let it pass.
    const struct {
        std::vector<const char*> Args;
        std::optional<int> Interval;  // milliseconds; nullopt with Error: refused
        const char* Error;
    } Cases[] = {
        {{}, std::nullopt, nullptr},
        {{"--interval", "0.5"}, 500, nullptr},
        {{"--interval=2"}, 2000, nullptr},
        {{"--interval", ".25"}, 250, nullptr},
        {{"--interval", "4"}, 4000, nullptr},
        {{"--interval", "1.2345"}, 1235, nullptr},
        {{"--interval", "0.2"},
         std::nullopt,
         "bad interval '0.2' for --interval: use a number of seconds from 0.25 to 4"},
        {{"--interval", "4.5"}, std::nullopt, "bad interval '4.5'"},
        {{"--interval", "1,5"}, std::nullopt, "bad interval '1,5'"},
        {{"--interval", "-1"}, std::nullopt, "bad interval '-1'"},
        {{"--interval", "nan"}, std::nullopt, "bad interval 'nan'"},
        {{"--interval"}, std::nullopt, "--interval needs a number of seconds from 0.25 to 4"},
    };
    for (const auto& C : Cases) {
        const options::Parsed P = ParseArguments(C.Args);
        SCOPED_TRACE(C.Args.empty() ? "nothing" : C.Args.back());
        if (C.Error) {
            EXPECT_FALSE(P.Value.has_value());
            EXPECT_NE(P.Error.find(C.Error), std::string::npos) << P.Error;
            continue;
        }
        ASSERT_TRUE(P.Value.has_value()) << P.Error;
        // As with the step, an interval that was not given has to stay nullopt and not turn into
        // some default number.
        EXPECT_EQ(P.Value->Interval, C.Interval);
    }
}

// --scale: a plain decimal factor within its range, or fit; anything else is
// refused before any toolkit starts.
TEST(CommandLine, ReadsTheScale)
{
    struct Case {
        std::vector<const char*> Args;
        // Empty both when no scale was given and when it is "fit"; the Fit column tells the two
        // apart.
        std::optional<double> Scale;
        bool Fit;
        const char* Error;  // nullptr: accepted
    };
    // The last --scale wins as a whole: "fit" then 2 must clear the fit flag, and 2 then "fit"
    // must clear the number, so the two are not left set together. "1e0" equals 1 and would be in
    // range, but an exponent is not the plain decimal form and is refused, as are a second point,
    // a lone point and "Fit" with a capital.
    const Case Cases[] = {
        {{}, std::nullopt, false, nullptr},
        {{"--scale", "1.5"}, 1.5, false, nullptr},
        {{"--scale=2"}, 2.0, false, nullptr},
        {{"--scale", ".75"}, 0.75, false, nullptr},
        {{"--scale", "0.5"}, 0.5, false, nullptr},
        {{"--scale", "4"}, 4.0, false, nullptr},
        {{"--scale", "fit"}, std::nullopt, true, nullptr},
        {{"--scale", "fit", "--scale", "2"}, 2.0, false, nullptr},
        {{"--scale", "2", "--scale=fit"}, std::nullopt, true, nullptr},
        {{"--scale", "0.4"},
         std::nullopt,
         false,
         "bad scale '0.4' for --scale: use a factor from 0.5 to 4, or fit"},
        {{"--scale", "4.01"}, std::nullopt, false, "bad scale '4.01'"},
        {{"--scale", "1,5"}, std::nullopt, false, "bad scale '1,5'"},
        {{"--scale", "1e0"}, std::nullopt, false, "bad scale '1e0'"},
        {{"--scale", "-1"}, std::nullopt, false, "bad scale '-1'"},
        {{"--scale", "nan"}, std::nullopt, false, "bad scale 'nan'"},
        {{"--scale", "1.2.3"}, std::nullopt, false, "bad scale '1.2.3'"},
        {{"--scale", "."}, std::nullopt, false, "bad scale '.'"},
        {{"--scale="}, std::nullopt, false, "bad scale ''"},
        {{"--scale"}, std::nullopt, false, "--scale needs a factor from 0.5 to 4, or fit"},
        {{"--scale", "Fit"}, std::nullopt, false, "bad scale 'Fit'"},
    };
    for (const Case& C : Cases) {
        std::string Trace;
        // Rows that repeat the option can end in the same value as simpler ones, so the whole
        // command line is the label.
        for (const char* Arg : C.Args)
            Trace += std::string(Arg) + ' ';
        SCOPED_TRACE(Trace);
        const options::Parsed P = ParseArguments(C.Args);
        if (C.Error) {
            EXPECT_FALSE(P.Value.has_value());
            EXPECT_NE(P.Error.find(C.Error), std::string::npos) << P.Error;
            continue;
        }
        ASSERT_TRUE(P.Value.has_value()) << P.Error;
        // Exact equality of doubles is fine here: 0.5, 0.75, 1.5, 2 and 4 all have an exact binary
        // form, so no tolerance is needed. A new row with, say, 1.1 would rest on both sides
        // rounding alike.
        EXPECT_EQ(P.Value->Scale, C.Scale);
        EXPECT_EQ(P.Value->FitScale, C.Fit);
    }
}

// One dash is Qt's: the options of Qt's that docs/options.md names are taken (a value
// after them is Qt's, whatever it is); anything else is a typo, refused in
// one line, with the lesson's own option named where one dash is missing.
TEST(CommandLine, RefusesSingleDashTyposAndTakesQtsNamedOptions)
{
    // The suggestion names the bare option: "-lang=en" leads to '--lang', without its value. An
    // option that takes a value swallows the next argument even if it looks like an option, so
    // "-qwindowtitle -lang" is accepted although "-lang" by itself is refused.
    const struct {
        std::vector<const char*> Args;
        const char* Error;  // nullptr: accepted
    } Cases[] = {
        {{"-lang", "en"}, "unknown option '-lang': did you mean '--lang'?"},
        {{"-lang=en"}, "unknown option '-lang=en': did you mean '--lang'?"},
        {{"-scale", "2"}, "unknown option '-scale': did you mean '--scale'?"},
        {{"-interval", "0"}, "unknown option '-interval': did you mean '--interval'?"},
        {{"-step", "40"}, "unknown option '-step': did you mean '--step'?"},
        {{"-predict"}, "unknown option '-predict': did you mean '--predict'?"},
        {{"-help"}, "unknown option '-help': did you mean '--help'?"},
        {{"-version"}, "unknown option '-version': did you mean '--version'?"},
        {{"-V"}, "unknown option '-V': did you mean '--version'?"},
        {{"-x"}, "unknown option '-x': 'array-lesson --help' lists the options"},
        {{"-geometry", "100x100"}, "unknown option '-geometry'"},  // Qt's, but not one the window takes
        {{"-platform=xcb"}, "unknown option '-platform=xcb'"},     // Qt reads no "=" there
        {{"--lang", "en", "-lang", "ru"}, "unknown option '-lang'"},
        {{"-platform", "offscreen", "-display", ":0", "-style", "fusion", "-stylesheet", "a.qss"}, nullptr},
        {{"-style=fusion", "-stylesheet=a.qss", "-platformtheme", "gtk3", "-qwindowtitle", "T"}, nullptr},
        {{"-session", "id", "-sync", "-nograb", "-dograb", "--lang", "en"}, nullptr},
        {{"-qwindowtitle", "-lang"}, nullptr},  // the title is "-lang", as Qt reads it
    };
    for (const auto& C : Cases) {
        std::string Trace;
        for (const char* Arg : C.Args)
            Trace += std::string(Arg) + ' ';
        SCOPED_TRACE(Trace);
        const options::Parsed P = ParseArguments(C.Args);
        if (!C.Error) {
            EXPECT_TRUE(P.Value.has_value()) << P.Error;
            continue;
        }
        ASSERT_FALSE(P.Value.has_value());
        // Error has to be the start of the message, not just somewhere in it. Rows that stop after
        // the quoted option, such as '-geometry', leave the ending unchecked. substr from 0 gives
        // the whole text when the message is shorter, so a short message fails the comparison and
        // does not throw.
        EXPECT_EQ(P.Error.substr(0, std::string(C.Error).size()), C.Error);
        // These messages already carry their own advice, so the flag that the first table expects
        // for other mistakes must be off here.
        EXPECT_FALSE(P.TryHelp) << "one line, not two";
    }
}

// Every message shows what a user gave so that it can do nothing to the
// terminal: controls and bytes that are not UTF-8 written out, a long value cut.
TEST(CommandLine, MessagesShowWhatTheUserGaveWithoutHarm)
{
    const std::string Long(100000, 'x');
    const std::string Sixty(60, 'x');
    // Sixty letters of two bytes each make 120 bytes of UTF-8. Shown whole, they prove that the
    // limit of sixty counts characters and not bytes.
    std::string Cyrillic60;
    for (int n = 0; n < 60; ++n)
        Cyrillic60 += "ж";
    const struct {
        const char* Name;
        std::string Given;
        std::string Shown;
    } Cases[] = {
        {"plain", "de", "'de'"},
        {"Cyrillic stays readable", "русский", "'русский'"},
        {"a terminal's title and colour", "\x1b]0;TITLE\a\x1b[31mred", "'\\x1b]0;TITLE\\x07\\x1b[31mred'"},
        {"a line break and a tab", "a\nb\tc", "'a\\x0ab\\x09c'"},
        {"DEL", "a\x7f", "'a\\x7f'"},
        {"bytes that are not UTF-8", "\xff\xfe", "'\\xff\\xfe'"},
        {"a sequence cut short", "a\xd0", "'a\\xd0'"},
        {"an overlong slash", "\xc0\xaf", "'\\xc0\\xaf'"},
        {"a surrogate", "\xed\xa0\x80", "'\\xed\\xa0\\x80'"},
        {"a C1 control (CSI)",
         "\xc2\x9b"
         "31m",
         "'\\u009b31m'"},
        {"a right-to-left override",
         "abc\xe2\x80\xae"
         "def",
         "'abc\\u202edef'"},
        {"a backslash", "a\\x1b", "'a\\\\x1b'"},
        {"100,000 characters", Long, "'" + Sixty + "…'"},
        {"sixty characters whole", Sixty, "'" + Sixty + "'"},
        {"an escape that would pass the end", std::string(58, 'x') + "\x1b",
         "'" + std::string(58, 'x') + "…'"},
        {"sixty Cyrillic letters whole", Cyrillic60, "'" + Cyrillic60 + "'"},
        {"sixty-one cut", Cyrillic60 + "ж", "'" + Cyrillic60 + "…'"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(options::Quoted(C.Given), C.Shown) << C.Name;

    // Where the messages show them.
    const std::string Raw = "\x1b[31m\xff";
    // The bare text goes down the path of a stray argument and this one down that of an unknown
    // single-dash option; each builds its own message.
    const std::string Dashed = "-" + Raw;
    const std::string Shown = "'\\x1b[31m\\xff'";
    // The rows hold pointers into Raw and Dashed, so both strings must stay alive and unchanged
    // until the loop is done.
    const std::vector<std::vector<const char*>> Refused = {{"--lang", Raw.c_str()},
                                                           {"--scale", Raw.c_str()},
                                                           {"--interval", Raw.c_str()},
                                                           {"--step", Raw.c_str()},
                                                           {Raw.c_str()},
                                                           {Dashed.c_str()}};
    for (const auto& Args : Refused) {
        const options::Parsed P = ParseArguments(Args);
        ASSERT_FALSE(P.Value.has_value());
        // The quotes are taken off Shown because in the last row a dash stands between the opening
        // quote and the first escape.
        EXPECT_NE(P.Error.find(Shown.substr(1, Shown.size() - 2)), std::string::npos) << P.Error;
        // Finding the escaped form is not enough, as the message could repeat the raw text
        // elsewhere. Neither raw byte may occur anywhere in it.
        EXPECT_EQ(P.Error.find_first_of("\x1b\xff"), std::string::npos) << P.Error;
    }
}

// The desktop's languages, most wanted first, as the desktop gives them.
TEST(CommandLine, TakesTheFirstOfTheDesktopsLanguagesTheLessonComesIn)
{
    // The part of a name before its first '-' or '_' must be a whole match whatever its case:
    // "en_US" is English, while "eng" is not. Languages the lesson does not have are passed over,
    // so German before English gives "en", and when the list runs out, or is empty, the answer is
    // "ru".
    const struct {
        std::vector<std::string> Preferred;
        const char* Language;
    } Cases[] = {
        {{"en-US", "en-Latn-US", "en"}, "en"},  // LANG=en_US.UTF-8
        {{"en-GB", "en-Latn-GB"}, "en"},
        {{"en"}, "en"},
        {{"ru-RU", "ru-Cyrl-RU", "ru"}, "ru"},
        {{"de", "de-Latn-DE", "de-DE", "en", "en-Latn-US", "en-US"}, "en"},  // LANGUAGE=de:en
        {{"uk-UA", "ru"}, "ru"},
        {{"de-DE"}, "ru"},
        {{"C"}, "ru"},  // LANG=C, or nothing set
        {{}, "ru"},
        {{"eng"}, "ru"},
        {{"en_US"}, "en"},
        {{"EN-us"}, "en"},  // a name's case says nothing
        {{"RU"}, "ru"},
    };
    for (const auto& C : Cases) {
        std::string Trace;
        for (const std::string& Name : C.Preferred)
            Trace += Name + ' ';
        SCOPED_TRACE(Trace);
        EXPECT_EQ(options::LanguageFor(C.Preferred), C.Language);
    }
}

// The Windows program takes none of Qt's options: each is refused as a typo is.
TEST(CommandLine, AWindowsProgramTakesNoneOfQtsOptions)
{
    // The first row spells out its type so that the type of the whole list can be deduced from it;
    // the bare braces after it have none of their own.
    for (const std::vector<const char*>& Args : {std::vector<const char*>{"-platform", "windows"},
                                                 {"-style=fusion"},
                                                 {"-sync"},
                                                 {"--lang", "en", "-nograb"}}) {
        SCOPED_TRACE(Args.back());
        const options::Parsed P = ParseArguments(Args, options::Platform::Windows);
        ASSERT_FALSE(P.Value.has_value());
        // rfind from position 0 can match at the very start alone, so a result of 0 means that the
        // message begins with this text.
        EXPECT_EQ(P.Error.rfind("unknown option '", 0), 0U) << P.Error;
        // None of these options resembles one of the lesson's, so the message points to --help
        // instead of suggesting a name.
        EXPECT_NE(P.Error.find("'array-lesson --help' lists the options"), std::string::npos) << P.Error;
    }
    // The counterpart of the refusals above: the same platform takes the lesson's own options, so
    // it is Qt's options that were refused and not every command line.
    EXPECT_TRUE(
        ParseArguments({"--lang", "en", "--step", "3"}, options::Platform::Windows).Value.has_value());
}

// --help tells every option, and the keys line by line as the lesson's key
// table has them, in the words it is given; Qt's options only where the
// program is Qt's.
TEST(CommandLine, HelpListsTheOptionsAndTheKeyTable)
{
    const view::Translate Marked = [](std::string_view, std::string_view Source) {
        return "<" + std::string(Source) + ">";
    };
    for (const options::Platform For : {options::Platform::Qt, options::Platform::Windows}) {
        const bool Qt = For == options::Platform::Qt;
        SCOPED_TRACE(Qt ? "Qt" : "Windows");
        const std::string Usage = options::Usage("array-lesson", For, Marked);
        // No bracket comes before "Usage:", so the text's opening is fixed and not translated.
        EXPECT_EQ(Usage.rfind("Usage: array-lesson ", 0), 0U);
        for (const char* Option :
             {"--lang", "--scale", "--interval", "--step", "--predict", "--help", "--version"})
            EXPECT_NE(Usage.find(Option), std::string::npos) << Option;
        // The key table is built with the same translation as the usage text, so the two can be
        // compared letter by letter. The line break, indent and closing break in the search
        // require each key line to stand on a line of its own.
        for (const view::KeyLine& Line : view::KeyLines(Marked, true))
            EXPECT_NE(Usage.find("\n  " + Line.Keys + ": " + Line.Meaning + "\n"), std::string::npos)
                << Line.Keys;
        // Comparing two bools checks both directions at once: Qt's help must mention the option,
        // and the help for Windows must not.
        EXPECT_EQ(Usage.find("-platform") != std::string::npos, Qt);
    }
}

}  // namespace
