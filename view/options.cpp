#include "view/options.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "lesson/lesson.h"
#include "view/keys.h"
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
        return std::string(argv[++At]);
    }
    return std::string(Arg.substr(Name.size() + 1));
}

bool Is(std::string_view Arg, std::string_view Name)
{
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
    const std::size_t Point = Text.find('.');
    if (Text == "." || (Point != std::string::npos && Text.find('.', Point + 1) != std::string::npos))
        return std::nullopt;
    // Its digits as a whole number over a power of ten: both exact in a
    // double (twelve digits at most), so their quotient is rounded once,
    // correctly, and no locale is asked.
    std::int64_t Digits = 0;
    double Below = 1;
    for (std::size_t At = 0; At < Text.size(); ++At) {
        if (At == Point)
            continue;
        Digits = Digits * 10 + (Text[At] - '0');
        if (Point != std::string::npos && At > Point)
            Below *= 10;
    }
    const double Value = static_cast<double>(Digits) / Below;
    if (Value < Min || Value > Max)
        return std::nullopt;
    return Value;
}

// A run's last step, as --step and --help say it.
const std::string LastStep = std::to_string(lesson::RunLength);

// The paces Auto can take, in seconds, as --interval and --help say them.
constexpr double FastestSeconds = view::FastestInterval / 1000.0;
constexpr double SlowestSeconds = view::SlowestInterval / 1000.0;

std::string LanguageList()
{
    std::string List;
    for (std::string_view Code : Languages)
        List += (List.empty() ? "" : " or ") + std::string(Code);
    return List;
}

// The options the lesson itself takes, by name without their dashes.
constexpr std::string_view OwnOptions[] = {"lang", "scale", "interval", "step", "predict", "help", "version"};

// What to say of an argument with one dash that is not one of Qt's taken: a
// hint where it is one of the lesson's own options with one dash too few.
std::string UnknownSingleDash(std::string_view Arg)
{
    std::string_view Name = Arg.substr(1);
    Name = Name.substr(0, Name.find('='));
    std::string_view Meant;
    for (std::string_view Own : OwnOptions)
        if (Name == Own)
            Meant = Own;
    if (Name == "V")
        Meant = "version";
    if (!Meant.empty())
        return "unknown option " + Quoted(Arg) + ": did you mean '--" + std::string(Meant) + "'?";
    return "unknown option " + Quoted(Arg) + ": 'array-lesson --help' lists the options";
}

const QtOption* QtOptionOf(std::string_view Arg, Platform For)
{
    if (For != Platform::Qt)
        return nullptr;
    for (const QtOption& Option : QtOptions) {
        if (Arg == Option.Name)
            return &Option;
        // Qt takes a style and a style sheet given with "=" too.
        if ((Option.Name == "-style" || Option.Name == "-stylesheet") && Arg.size() > Option.Name.size()
            && Arg.substr(0, Option.Name.size()) == Option.Name && Arg[Option.Name.size()] == '=')
            return &Option;
    }
    return nullptr;
}

// The length in bytes of the UTF-8 sequence at the start of Text, and the
// code point it stands for; 0 where it is not UTF-8 (too short, a stray
// continuation byte, an overlong form, a surrogate, or beyond U+10FFFF).
std::size_t Utf8Sequence(std::string_view Text, char32_t& Point)
{
    const auto Byte = [&](std::size_t At) { return static_cast<unsigned char>(Text[At]); };
    const unsigned char Lead = Byte(0);
    std::size_t Length = 0;
    if (Lead < 0x80) {
        Point = Lead;
        return 1;
    }
    if (Lead >= 0xc2 && Lead <= 0xdf) {
        Length = 2;
        Point = Lead & 0x1f;
    } else if (Lead >= 0xe0 && Lead <= 0xef) {
        Length = 3;
        Point = Lead & 0x0f;
    } else if (Lead >= 0xf0 && Lead <= 0xf4) {
        Length = 4;
        Point = Lead & 0x07;
    } else {
        return 0;
    }
    if (Text.size() < Length)
        return 0;
    for (std::size_t At = 1; At < Length; ++At) {
        if ((Byte(At) & 0xc0) != 0x80)
            return 0;
        Point = (Point << 6) | (Byte(At) & 0x3f);
    }
    const char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (Point < Least[Length] || (Point >= 0xd800 && Point <= 0xdfff) || Point > 0x10ffff)
        return 0;
    return Length;
}

// Characters that a terminal acts on or that reorder the text around them:
// the C0 and C1 controls, DEL, and the marks, embeddings, overrides and
// isolates of bidirectional text.
bool Hidden(char32_t Point)
{
    return Point < 0x20 || (Point >= 0x7f && Point <= 0x9f) || Point == 0x61c || Point == 0x200e
           || Point == 0x200f || (Point >= 0x202a && Point <= 0x202e) || (Point >= 0x2066 && Point <= 0x2069);
}

std::string Hex(unsigned Value, int Digits)
{
    static const char Digit[] = "0123456789abcdef";
    std::string Text;
    for (int Shift = (Digits - 1) * 4; Shift >= 0; Shift -= 4)
        Text += Digit[(Value >> Shift) & 0xf];
    return Text;
}

}  // namespace

std::string Printable(std::string_view Value)
{
    std::string Shown;
    std::size_t Characters = 0;
    while (!Value.empty()) {
        char32_t Point = 0;
        const std::size_t Length = Utf8Sequence(Value, Point);
        std::string Piece;
        if (Length == 0)
            Piece = "\\x" + Hex(static_cast<unsigned char>(Value[0]), 2);
        else if (Point == '\\')
            Piece = "\\\\";
        else if (Hidden(Point) && Point < 0x80)
            Piece = "\\x" + Hex(Point, 2);
        else if (Hidden(Point))
            Piece = "\\u" + Hex(Point, 4);
        else
            Piece = std::string(Value.substr(0, Length));
        const std::size_t Width = Length == 0 || Hidden(Point) || Point == '\\' ? Piece.size() : 1;
        if (Characters + Width > ShownLength) {
            Shown += "…";
            break;
        }
        Shown += Piece;
        Characters += Width;
        Value.remove_prefix(Length == 0 ? 1 : Length);
    }
    return Shown;
}

std::string Quoted(std::string_view Value)
{
    return "'" + Printable(Value) + "'";
}

Parsed Parse(int argc, const char* const* argv, Platform For)
{
    Options Result;
    for (int At = 1; At < argc; ++At) {
        const std::string_view Arg = argv[At];
        if (Arg == "--help" || Arg == "-h") {
            Result.Help = true;
        } else if (Arg == "--version" || Arg == "-v") {
            Result.Version = true;
        } else if (Arg == "--predict") {
            Result.Predict = true;
        } else if (Is(Arg, "--lang")) {
            const std::optional<std::string> Code = ValueOf("--lang", At, argc, argv);
            if (!Code)
                return {std::nullopt, "--lang needs a language: " + LanguageList()};
            const std::optional<std::string_view> Language = LanguageNamed(*Code);
            if (!Language)
                return {std::nullopt,
                        "unknown language " + Quoted(*Code) + " for --lang: use " + LanguageList()};
            Result.Language = *Language;
        } else if (Is(Arg, "--scale")) {
            const std::optional<std::string> Value = ValueOf("--scale", At, argc, argv);
            if (!Value)
                return {std::nullopt, "--scale needs a factor from 0.5 to 4, or fit"};
            if (*Value == "fit") {
                Result.FitScale = true;
                Result.Scale.reset();
                continue;
            }
            const std::optional<double> Factor = Decimal(*Value, MinScale, MaxScale);
            if (!Factor)
                return {std::nullopt,
                        "bad scale " + Quoted(*Value) + " for --scale: use a factor from 0.5 to 4, or fit"};
            Result.Scale = Factor;
            Result.FitScale = false;
        } else if (Is(Arg, "--interval")) {
            const std::optional<std::string> Value = ValueOf("--interval", At, argc, argv);
            if (!Value)
                return {std::nullopt, "--interval needs a number of seconds from 0.25 to 4"};
            const std::optional<double> Seconds = Decimal(*Value, FastestSeconds, SlowestSeconds);
            if (!Seconds)
                return {std::nullopt, "bad interval " + Quoted(*Value)
                                          + " for --interval: use a number of seconds from 0.25 to 4"};
            Result.Interval = static_cast<int>(std::lround(*Seconds * 1000));
        } else if (Is(Arg, "--step")) {
            const std::optional<std::string> Value = ValueOf("--step", At, argc, argv);
            if (!Value)
                return {std::nullopt, "--step needs a step of the run, from 1 to " + LastStep};
            const std::optional<double> Step =
                Value->find('.') == std::string::npos ? Decimal(*Value, 1, lesson::RunLength) : std::nullopt;
            if (!Step)
                return {std::nullopt,
                        "bad step " + Quoted(*Value) + " for --step: use a step from 1 to " + LastStep};
            Result.Step = static_cast<int>(*Step);
        } else if (Arg == "-reverse" || Arg == "--reverse") {
            // Qt takes both spellings.
            return {std::nullopt, Quoted(Arg) + " is not supported: the window is designed left to right",
                    false};
        } else if (Arg.size() > 1 && Arg[0] == '-' && Arg[1] != '-') {
            const QtOption* Qt = QtOptionOf(Arg, For);
            if (!Qt)
                return {std::nullopt, UnknownSingleDash(Arg), false};
            // Qt's own option; the argument that follows a valued one is
            // Qt's too. Where the window is to show is known before Qt is asked.
            const bool Valued = Qt->TakesValue && Arg == Qt->Name && At + 1 < argc;
            if (Arg == "-platform" && Valued)
                Result.QtPlatform = argv[At + 1];
            if (Arg == "-display" && Valued)
                Result.QtDisplay = true;
            if (Valued)
                ++At;
        } else {
            return {std::nullopt, "unknown argument " + Quoted(Arg)};
        }
    }
    return {Result, {}};
}

std::optional<std::string_view> LanguageNamed(std::string_view Name)
{
    for (std::string_view Code : Languages)
        if (Name.size() == Code.size()
            && std::equal(Name.begin(), Name.end(), Code.begin(), [](char Given, char Known) {
                   return (Given >= 'A' && Given <= 'Z' ? static_cast<char>(Given - 'A' + 'a') : Given)
                          == Known;
               }))
            return Code;
    return std::nullopt;
}

std::string_view LanguageFor(const std::vector<std::string>& Preferred)
{
    for (const std::string& Name : Preferred)
        if (const std::optional<std::string_view> Language =
                LanguageNamed(std::string_view(Name).substr(0, Name.find_first_of("-_"))))
            return *Language;
    return Languages.front();
}

std::string Usage(std::string_view Program, Platform For, const view::Translate& English)
{
    const std::string Name(Program);
    std::string Text = "Usage: " + Name
                       + " [--lang ru|en] [--scale FACTOR|fit] [--interval SECONDS] [--step N] [--predict]\n"
                         "       [--help] [--version]\n"
                         "A step-by-step lesson on two-dimensional arrays in Pascal.\n"
                         "\n"
                         "  --lang ru|en   the language of the lesson; without it, the desktop's:\n"
                         "                 en where that is English, ru otherwise\n"
                         "  --scale F      the window at scale F, from 0.5 to 4, or at the largest\n"
                         "                 scale that fits its screen where F does not\n"
                         "  --scale fit    the window at the largest scale that fits its screen\n"
                         "  --interval S   Auto takes one step every S seconds, from 0.25 to 4\n"
                         "                 (1 unless told; + and - change it while it runs)\n"
                         "  --step N       open a run by hand at step N, from 1 to 124 (124, the\n"
                         "                 run's last step, ends it)\n"
                         "  --predict      open in the predict mode: before each step by hand, the\n"
                         "                 student answers which line runs next and what it writes\n"
                         "  --help         print this message and exit\n"
                         "  --version      print the version and exit\n"
                         "\n"
                         "Keys:\n";
    // The lesson's own key table, as the help window lists it.
    for (const view::KeyLine& Line : view::KeyLines(English, true))
        Text += "  " + Line.Keys + ": " + Line.Meaning + "\n";
    if (For == Platform::Qt)
        Text += "\n"
                "Qt's options -platform, -display, -style, -stylesheet, -platformtheme,\n"
                "-qwindowtitle, -session, -sync, -nograb and -dograb are passed to Qt; no\n"
                "other option with one dash is taken. See "
                + Name + "(1) for more.\n";
    return Text;
}

}  // namespace options
