/*
 * Reads the argument list once, left to right, into an Options value, or stops at the first bad
 * argument with a message and no value. Parse keeps one index, which ValueOf and the branch for
 * Qt's options also move on, so that a separate value is not taken for the next argument. Is has
 * to accept an argument before ValueOf cuts it. LanguageFor and Usage work without Parse having
 * run.
 */
#include "desktop/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "view/picture.h"

namespace options {

namespace {

// "--name=value" or "--name value": the value, and how many arguments it took.
std::optional<std::string> ValueOf(std::string_view Name, int& At, int argc, const char* const* argv)
{
    const std::string_view Arg = argv[At];
    if (Arg == Name) {
        if (At + 1 >= argc)
            return std::nullopt;
        // Whatever comes next is taken, even another option: "--lang --help" yields "--help",
        // which the caller then refuses. At stays on the value, and the loop in Parse steps past
        // it.
        return std::string(argv[++At]);
    }
    // For "--scale=2" the name is 7 characters, so the cut starts at 8, after the equals sign.
    // "--scale=" gives an empty string, not nullopt.
    return std::string(Arg.substr(Name.size() + 1));
}

bool Is(std::string_view Arg, std::string_view Name)
{
    // The equals sign right after the name keeps "--scaled" from passing as --scale; the size test
    // before it keeps the index in range.
    return Arg == Name
           || (Arg.size() > Name.size() && Arg.substr(0, Name.size()) == Name && Arg[Name.size()] == '=');
}

// A plain decimal number in [Min, Max]: "1.5", "2", ".75". No exponent, no
// sign, no infinity or NaN, and the point, never a comma, as the decimal
// separator whatever the locale.
std::optional<double> Decimal(const std::string& Text, double Min, double Max)
{
    if (Text.empty() || Text.size() > 12 || Text.find_first_not_of("0123456789.") != std::string::npos)
        return std::nullopt;
    // from_chars rounds correctly and knows no locale; it must read every character.
    double Value = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    // "1.2.3" passes the character test, but reading stops at the second point, so End falls
    // short; "." alone sets Error.
    if (Error != std::errc() || End != Text.data() + Text.size())
        return std::nullopt;
    if (Value < Min || Value > Max)
        return std::nullopt;
    return Value;
}

// The paces Auto can take, in seconds, as --interval and --help say them.
constexpr double FastestSeconds = view::FastestInterval / 1000.0;
// The messages and Usage spell these bounds out as 0.25 and 4, and those of --scale likewise, so
// changing a constant means changing those texts.
constexpr double SlowestSeconds = view::SlowestInterval / 1000.0;

std::string LanguageList()
{
    std::string List;
    for (std::string_view Code : Languages)
        List += (List.empty() ? "" : " or ") + std::string(Code);
    return List;
}

}  // namespace

Parsed Parse(int argc, const char* const* argv)
{
    Options Result;
    for (int At = 1; At < argc; ++At) {
        const std::string_view Arg = argv[At];
        if (Arg == "--help" || Arg == "-h") {
            // Only noted here: the pass goes on, so "--help --bad" still ends in an error.
            Result.Help = true;
        } else if (Arg == "--version" || Arg == "-v") {
            Result.Version = true;
        } else if (Is(Arg, "--lang")) {
            const std::optional<std::string> Code = ValueOf("--lang", At, argc, argv);
            if (!Code)
                return {std::nullopt, "--lang needs a language: " + LanguageList()};
            // The match is exact: "EN" and "en-US" are refused here, though LanguageFor would take
            // the latter.
            if (std::find(Languages.begin(), Languages.end(), *Code) == Languages.end())
                return {std::nullopt, "unknown language '" + *Code + "' for --lang: use " + LanguageList()};
            Result.Language = *Code;
        } else if (Is(Arg, "--scale")) {
            const std::optional<std::string> Value = ValueOf("--scale", At, argc, argv);
            if (!Value)
                return {std::nullopt, "--scale needs a factor from 0.5 to 4, or fit"};
            if (*Value == "fit") {
                Result.FitScale = true;
                // The last --scale wins: either form clears the other, so Scale and FitScale are
                // never both set.
                Result.Scale.reset();
                continue;
            }
            const std::optional<double> Factor = Decimal(*Value, MinScale, MaxScale);
            if (!Factor)
                return {std::nullopt,
                        "bad scale '" + *Value + "' for --scale: use a factor from 0.5 to 4, or fit"};
            Result.Scale = Factor;
            Result.FitScale = false;
        } else if (Is(Arg, "--interval")) {
            const std::optional<std::string> Value = ValueOf("--interval", At, argc, argv);
            if (!Value)
                return {std::nullopt, "--interval needs a number of seconds from 0.25 to 4"};
            const std::optional<double> Seconds = Decimal(*Value, FastestSeconds, SlowestSeconds);
            if (!Seconds)
                return {std::nullopt, "bad interval '" + *Value
                                          + "' for --interval: use a number of seconds from 0.25 to 4"};
            // Rounded, not cut: 0.3337 seconds becomes 334 milliseconds, not 333.
            Result.Interval = static_cast<int>(std::lround(*Seconds * 1000));
        } else if (Arg == "-reverse" || Arg == "--reverse") {
            // Qt takes both spellings.
            return {std::nullopt,
                    "'" + std::string(Arg) + "' is not supported: the window is designed left to right",
                    false};
        } else if (Arg.size() > 1 && Arg[0] == '-' && Arg[1] != '-') {
            // Qt's own option; a value that follows it is Qt's too. Where
            // the window is to show is known before Qt is asked.
            const bool Valued = At + 1 < argc && argv[At + 1][0] != '-';
            // With "-platform" last, or followed by an argument with a dash, nothing counts as its
            // value and QtPlatform keeps what it had.
            if (Arg == "-platform" && Valued)
                Result.QtPlatform = argv[At + 1];
            if (Arg == "-display" && Valued)
                Result.QtDisplay = true;
            if (Valued)
                ++At;
        } else {
            // Left for this branch are plain words, a lone "-", an empty argument and unknown
            // names with two dashes.
            return {std::nullopt, "unknown argument '" + std::string(Arg) + "'"};
        }
    }
    return {Result, {}};
}

// The desktop's order decides, not that of Languages: "de", "en-GB", "ru" gives "en". The result
// views a constant in Languages, so it stays valid after Preferred is gone.
std::string_view LanguageFor(const std::vector<std::string>& Preferred)
{
    for (const std::string& Name : Preferred) {
        // "en_US" is cut to "en"; with no separator find_first_of gives npos, and substr keeps the
        // whole name.
        const std::string_view Language = std::string_view(Name).substr(0, Name.find_first_of("-_"));
        for (std::string_view Code : Languages)
            if (Language == Code)
                return Code;
    }
    return Languages.front();
}

std::string Usage(std::string_view Program)
{
    const std::string Name(Program);
    return "Usage: " + Name
           + " [--lang ru|en] [--scale FACTOR|fit] [--interval SECONDS] [--help] [--version]\n"
             "A step-by-step lesson on two-dimensional arrays in Pascal.\n"
             "\n"
             "  --lang ru|en   the language of the lesson; without it, the desktop's:\n"
             "                 en where that is English, ru otherwise\n"
             "  --scale F      the window at scale F, from 0.5 to 4, or at the largest\n"
             "                 scale that fits its screen where F does not\n"
             "  --scale fit    the window at the largest scale that fits its screen\n"
             "  --interval S   Auto takes one step every S seconds, from 0.25 to 4\n"
             "                 (1 unless told; + and - change it while it runs)\n"
             "  --help         print this message and exit\n"
             "  --version      print the version and exit\n"
             "\n"
             "Keys: Tab moves the focus, Space or Return presses the focused button,\n"
             "PageDown takes the next step (or starts a run), PageUp goes one step back,\n"
             "Home and End go to the run's first and last step, + and - change Auto's\n"
             "pace, F1 shows the keys and colours, F11 shows the lesson full screen.\n"
             "Qt's own options, with one dash (-platform, -display, -style, ...), are\n"
             "passed to Qt, but for -reverse. See array-lesson(1) for more.\n";
}

}  // namespace options
