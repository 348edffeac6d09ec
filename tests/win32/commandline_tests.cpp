// The Windows program's command line and where its window opens: the rule
// for each option and each mistake, as a table in the test's own process;
// the fit to a monitor's work area and dots per inch, as a table of
// monitors; and the real array-lesson.exe started with options, its message
// box or its window read from outside, as a user would see them.

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "lesson/lesson.h"
#include "tests/win32/fixture.h"
#include "view/layout.h"
#include "view/session.h"
#include "win32/adapters/placement.h"
#include "win32/commandline.h"
#include "win32/texts.h"

namespace win32test {
namespace {

const std::string TryHelp = "\nTry 'array-lesson --help'.";

std::vector<std::string> CommandLine(const std::vector<std::string>& Arguments)
{
    std::vector<std::string> Line{"array-lesson.exe"};
    Line.insert(Line.end(), Arguments.begin(), Arguments.end());
    return Line;
}

std::string Shown(const std::vector<std::string>& Arguments)
{
    std::string Line = "array-lesson";
    for (const std::string& Argument : Arguments)
        Line += " " + Argument;
    return Line;
}

// Options that open the lesson, and what it opens with.
struct Opening {
    std::vector<std::string> Arguments;
    std::optional<int> Step;
    std::optional<int> Interval;  // in milliseconds
    std::optional<double> Scale;
    bool Fit;
    std::string Language;
    bool Predict = false;
};
const Opening Openings[] = {
    {{}, {}, {}, {}, false, ""},
    {{"--step", "40"}, 40, {}, {}, false, ""},
    {{"--step=124"}, 124, {}, {}, false, ""},
    {{"--interval", "0.5"}, {}, 500, {}, false, ""},
    {{"--interval=4"}, {}, 4000, {}, false, ""},
    {{"--scale", "1.5"}, {}, {}, 1.5, false, ""},
    {{"--scale", "fit"}, {}, {}, {}, true, ""},
    {{"--scale", "2", "--scale", "fit"}, {}, {}, {}, true, ""},
    {{"--lang", "en", "--step", "3", "--interval", "0.25", "--scale", "0.5"}, 3, 250, 0.5, false, "en"},
    {{"--predict"}, {}, {}, {}, false, "", true},
    {{"--step", "5", "--predict"}, 5, {}, {}, false, "", true},
};

TEST(CommandLine, eachOptionOpensTheLessonAsAsked)
{
    for (const Opening& Case : Openings) {
        SCOPED_TRACE(Shown(Case.Arguments));
        const commandline::Decision Decided = commandline::Decide(CommandLine(Case.Arguments), "9.8.7");
        ASSERT_TRUE(Decided.Open) << Decided.Message;
        EXPECT_EQ(Decided.Open->Step, Case.Step);
        EXPECT_EQ(Decided.Open->Interval, Case.Interval);
        EXPECT_EQ(Decided.Open->Scale, Case.Scale);
        EXPECT_EQ(Decided.Open->FitScale, Case.Fit);
        EXPECT_EQ(Decided.Open->Language, Case.Language);
        EXPECT_EQ(Decided.Open->Predict, Case.Predict);
    }
}

// Command lines that open no lesson: what the message box says, its icon,
// and the exit status.
struct Telling {
    std::vector<std::string> Arguments;
    std::string Message;
    unsigned Icon;
    int Status;
};
const Telling Tellings[] = {
    {{"--step", "0"},
     "array-lesson: bad step '0' for --step: use a step from 1 to 124" + TryHelp,
     MB_ICONERROR,
     2},
    {{"--interval", "5"},
     "array-lesson: bad interval '5' for --interval: use a number of seconds from 0.25 to 4" + TryHelp,
     MB_ICONERROR,
     2},
    {{"--scale", "0,75"},
     "array-lesson: bad scale '0,75' for --scale: use a factor from 0.5 to 4, or fit" + TryHelp,
     MB_ICONERROR,
     2},
    {{"--lang", "de"},
     "array-lesson: unknown language 'de' for --lang: use ru or en" + TryHelp,
     MB_ICONERROR,
     2},
    {{"--step"}, "array-lesson: --step needs a step of the run, from 1 to 124" + TryHelp, MB_ICONERROR, 2},
    {{"--bogus"}, "array-lesson: unknown argument '--bogus'" + TryHelp, MB_ICONERROR, 2},
    // A lesson option with one dash too few: the parser's hint.
    {{"-lang", "en"}, "array-lesson: unknown option '-lang': did you mean '--lang'?", MB_ICONERROR, 2},
    // Qt's own options, which the Linux program passes to Qt, mean nothing here.
    {{"-platform", "windows"},
     "array-lesson: unknown option '-platform': 'array-lesson --help' lists the options",
     MB_ICONERROR,
     2},
    {{"--step", "2", "-style=fusion"},
     "array-lesson: unknown option '-style=fusion': 'array-lesson --help' lists the options",
     MB_ICONERROR,
     2},
    {{"-sync"},
     "array-lesson: unknown option '-sync': 'array-lesson --help' lists the options",
     MB_ICONERROR,
     2},
    {{"-reverse"},
     "array-lesson: '-reverse' is not supported: the window is designed left to right",
     MB_ICONERROR,
     2},
    {{"--version"}, "array-lesson 9.8.7", MB_ICONINFORMATION, 0},
    {{"-v"}, "array-lesson 9.8.7", MB_ICONINFORMATION, 0},
};

TEST(CommandLine, aMistakeOrTheVersionIsToldInAMessageBoxAMistakeWithStatus2)
{
    for (const Telling& Case : Tellings) {
        SCOPED_TRACE(Shown(Case.Arguments));
        const commandline::Decision Decided = commandline::Decide(CommandLine(Case.Arguments), "9.8.7");
        ASSERT_FALSE(Decided.Open);
        EXPECT_EQ(Decided.Message, Case.Message);
        EXPECT_EQ(Decided.Icon, Case.Icon);
        EXPECT_EQ(Decided.Status, Case.Status);
    }
}

// --help tells the lesson's own options, and nothing of Qt's.
TEST(CommandLine, helpListsTheLessonsOptionsAndNoneOfQts)
{
    for (const char* Help : {"--help", "-h"}) {
        SCOPED_TRACE(Help);
        const commandline::Decision Decided = commandline::Decide({"array-lesson.exe", Help}, "9.8.7");
        ASSERT_FALSE(Decided.Open);
        EXPECT_EQ(Decided.Icon, static_cast<unsigned>(MB_ICONINFORMATION));
        EXPECT_EQ(Decided.Status, 0);
        EXPECT_EQ(Decided.Message.rfind("Usage: array-lesson ", 0), 0U) << Decided.Message;
        for (const char* Option : {"--lang", "--scale", "--interval", "--step", "--help", "--version"})
            EXPECT_NE(Decided.Message.find(Option), std::string::npos) << Option;
        for (const char* Qt : {"Qt", "-platform", "-style"})
            EXPECT_EQ(Decided.Message.find(Qt), std::string::npos) << Qt;
    }
}

// The command line as Windows gives it, split as a C program's argv is, in UTF-8.
TEST(CommandLine, isSplitAsTheCRuntimeSplitsItInUtf8)
{
    EXPECT_EQ(
        commandline::Split(LR"("C:\Program Files\array-lesson.exe" --lang en --step=40)"),
        (std::vector<std::string>{R"(C:\Program Files\array-lesson.exe)", "--lang", "en", "--step=40"}));
    EXPECT_EQ(commandline::Split(L"array-lesson.exe \"--lang\" \"a b\" \x0448\x0430\x0433"),
              (std::vector<std::string>{"array-lesson.exe", "--lang", "a b", "шаг"}));
}

// Where the window opens: a monitor's work area and dots per inch against
// the scale and the window's rectangle chosen, with a frame of 16 pixels
// across and 39 down (Windows 10's at 96 dots per inch); in the predict mode
// the window is 40 design pixels taller by its strip.
struct MonitorCase {
    const char* Name;
    RECT WorkArea;
    unsigned Dpi;
    std::optional<double> Asked;
    bool Fit;
    double Scale;
    RECT Window;
    bool Predicting = false;
};

const MonitorCase Monitors[] = {
    {"full HD with its task bar", {0, 0, 1920, 1040}, 96, {}, false, 1.0, {466, 164, 1454, 875}},
    {"full HD at 150%", {0, 0, 1920, 1080}, 144, {}, false, 1.5, {223, 16, 1697, 1063}},
    {"full HD at 150% with its task bar: lowered to fit",
     {0, 0, 1920, 1040},
     144,
     {},
     false,
     1.48,
     {232, 3, 1687, 1037}},
    {"a laptop's 1366 x 768 with its task bar", {0, 0, 1366, 728}, 96, {}, false, 1.0, {189, 8, 1177, 719}},
    {"full HD with its task bar, predicting",
     {0, 0, 1920, 1040},
     96,
     {},
     false,
     1.0,
     {466, 144, 1454, 895},
     true},
    {"a laptop's 1366 x 768 with its task bar, predicting: lowered to fit",
     {0, 0, 1366, 728},
     96,
     {},
     false,
     0.96,
     {208, 2, 1157, 725},
     true},
    {"--scale fit, predicting", {0, 0, 1920, 1040}, 96, {}, true, 1.40, {271, 2, 1648, 1038}, true},
    {"1280 x 1024 at 200%", {0, 0, 1280, 984}, 192, {}, false, 1.3, {0, 35, 1280, 948}},
    {"a netbook's 1024 x 600", {0, 0, 1024, 560}, 96, {}, false, 0.77, {130, 2, 894, 558}},
    {"4K at 200%", {0, 0, 3840, 2120}, 192, {}, false, 2.0, {940, 368, 2900, 1751}},
    {"a task bar on the left", {62, 0, 1920, 1080}, 96, {}, false, 1.0, {497, 184, 1485, 895}},
    {"a task bar on top", {0, 40, 1280, 1024}, 96, {}, false, 1.0, {146, 176, 1134, 887}},
    {"a second monitor left of the first", {-1280, 0, 0, 1024}, 96, {}, false, 1.0, {-1134, 156, -146, 867}},
    {"--scale 0.5", {0, 0, 1920, 1040}, 96, 0.5, false, 0.5, {709, 332, 1211, 707}},
    {"--scale 1.25 at 200%", {0, 0, 3840, 2120}, 192, 1.25, false, 1.25, {1304, 620, 2535, 1499}},
    {"--scale 2, more than fits", {0, 0, 1920, 1040}, 96, 2.0, false, 1.48, {232, 3, 1687, 1037}},
    {"--scale fit", {0, 0, 1920, 1040}, 96, {}, true, 1.48, {232, 3, 1687, 1037}},
    {"--scale fit at 150%", {0, 0, 1920, 1040}, 144, {}, true, 1.48, {232, 3, 1687, 1037}},
    {"--scale fit on 4K", {0, 0, 3840, 2120}, 192, {}, true, 3.09, {410, 2, 3429, 2117}},
    {"--scale fit on 8K: no more than 4", {0, 0, 7680, 4280}, 96, {}, true, 4.0, {1888, 776, 5792, 3503}},
    {"a work area too small for half the design", {0, 0, 400, 300}, 96, {}, false, 0.5, {0, 0, 502, 375}},
    // The monitor's own scale, kept where the window fits at it exactly, not
    // lowered to the hundredth below (1.30), as the window once did.
    {"125 dots per inch on a work area the window fills exactly",
     {0, 0, 1282, 914},
     125,
     {},
     false,
     125.0 / 96,
     {0, 0, 1282, 914}},
};

TEST(Placement, theWindowOpensAtTheScaleItsMonitorAsksCentredInWhatFits)
{
    constexpr SIZE Frame{16, 39};
    for (const MonitorCase& Case : Monitors) {
        SCOPED_TRACE(Case.Name);
        const view::layout::Size Designed =
            Case.Predicting ? view::layout::ClientSizePredicting : view::layout::ClientSize;
        const double Scale =
            placement::ScaleOn(Case.WorkArea, Case.Dpi, Frame, Case.Asked, Case.Fit, Designed);
        EXPECT_DOUBLE_EQ(Scale, Case.Scale);
        const SIZE Client{static_cast<LONG>(std::lround(972 * Scale)),
                          static_cast<LONG>(std::lround((Case.Predicting ? 712 : 672) * Scale))};
        const RECT Window = placement::CentredIn(Case.WorkArea, Client, Frame);
        EXPECT_EQ(Window.left, Case.Window.left);
        EXPECT_EQ(Window.top, Case.Window.top);
        EXPECT_EQ(Window.right, Case.Window.right);
        EXPECT_EQ(Window.bottom, Case.Window.bottom);
    }
}

// The window, made as --scale fit asks on the monitor it opens on, is as
// large as fits its work area, a hundredth larger would not, and centred there.
TEST_F(LessonWindow, scaleFitOpensAsLargeAsTheWorkAreaTakes)
{
    Open({std::nullopt, true, false});
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof Monitor;
    GetMonitorInfoW(MonitorFromWindow(Form->Handle(), MONITOR_DEFAULTTONEAREST), &Monitor);
    const RECT& Area = Monitor.rcWork;
    RECT Window{};
    GetWindowRect(Form->Handle(), &Window);
    RECT Client{};
    GetClientRect(Form->Handle(), &Client);
    const double Scale = Form->Scale();
    EXPECT_EQ(Client.right, std::lround(972 * Scale));
    EXPECT_EQ(Client.bottom, std::lround(672 * Scale));
    RECT Within{};
    IntersectRect(&Within, &Window, &Area);
    EXPECT_TRUE(EqualRect(&Within, &Window)) << "the window reaches out of the work area";
    const SIZE Frame{(Window.right - Window.left) - Client.right,
                     (Window.bottom - Window.top) - Client.bottom};
    const double Larger = Scale + 0.01;
    EXPECT_TRUE(std::lround(972 * Larger) + Frame.cx > Area.right - Area.left
                || std::lround(672 * Larger) + Frame.cy > Area.bottom - Area.top)
        << "scale " << Scale << " is not the largest that fits";
    EXPECT_LE(std::abs((Window.left - Area.left) - (Area.right - Window.right)), 1);
    EXPECT_LE(std::abs((Window.top - Area.top) - (Area.bottom - Window.bottom)), 1);
}

// The real program, started with a command line as a user starts it, and
// read from outside its process: its windows by its process id, their texts
// by the messages any program may send them.
class Program {
public:
    explicit Program(const std::wstring& Arguments)
    {
        wchar_t Path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, Path, MAX_PATH);
        std::wstring Exe(Path);
        Exe = Exe.substr(0, Exe.find_last_of(L"\\/") + 1) + L"array-lesson.exe";
        std::wstring Line = L"\"" + Exe + L"\" " + Arguments;
        STARTUPINFOW Start{};
        Start.cb = sizeof Start;
        Started = CreateProcessW(Exe.c_str(), Line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &Start, &Info)
                  != FALSE;
    }
    ~Program()
    {
        if (!Started)
            return;
        if (WaitForSingleObject(Info.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(Info.hProcess, 1);
        CloseHandle(Info.hThread);
        CloseHandle(Info.hProcess);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Running() const { return Started; }

    // Its shown top-level window of Class, once there is one: looked for
    // every tenth of a second for up to a minute; none if it ended first.
    HWND Window(const wchar_t* Class) const
    {
        for (int Attempt = 0; Attempt < 600; ++Attempt) {
            Search Looking{Info.dwProcessId, Class, nullptr};
            EnumWindows(&Program::Each, reinterpret_cast<LPARAM>(&Looking));
            if (Looking.Found)
                return Looking.Found;
            if (WaitForSingleObject(Info.hProcess, 100) == WAIT_OBJECT_0)
                return nullptr;
        }
        return nullptr;
    }

    // Its exit status once it ends, waited for up to a minute.
    std::optional<DWORD> ExitStatus() const
    {
        if (WaitForSingleObject(Info.hProcess, 60000) != WAIT_OBJECT_0)
            return std::nullopt;
        DWORD Status = 0;
        GetExitCodeProcess(Info.hProcess, &Status);
        return Status;
    }

private:
    struct Search {
        DWORD Process;
        const wchar_t* Class;
        HWND Found;
    };
    static BOOL CALLBACK Each(HWND Window, LPARAM Data)
    {
        auto& Looking = *reinterpret_cast<Search*>(Data);
        DWORD Process = 0;
        GetWindowThreadProcessId(Window, &Process);
        wchar_t Class[64] = {};
        GetClassNameW(Window, Class, 64);
        if (Process == Looking.Process && IsWindowVisible(Window) && std::wstring(Class) == Looking.Class) {
            Looking.Found = Window;
            return FALSE;
        }
        return TRUE;
    }

    PROCESS_INFORMATION Info{};
    bool Started = false;
};

// A window's text, asked of the window itself: GetWindowText gives only a
// caption the system keeps for a window of another process.
std::string TextOf(HWND Window)
{
    wchar_t Text[1024] = {};
    DWORD_PTR Length = 0;
    SendMessageTimeoutW(Window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(Text), SMTO_ABORTIFHUNG, 60000,
                        &Length);
    return texts::Utf8(Text);
}

// A control of another process's window, by its class and its id.
HWND ControlIn(HWND Window, const wchar_t* Class, int Id)
{
    struct Search {
        const wchar_t* Class;
        int Id;
        HWND Found;
    } Looking{Class, Id, nullptr};
    EnumChildWindows(
        Window,
        [](HWND Child, LPARAM Data) {
            auto& Into = *reinterpret_cast<Search*>(Data);
            wchar_t Name[64] = {};
            GetClassNameW(Child, Name, 64);
            if (GetDlgCtrlID(Child) == Into.Id && _wcsicmp(Name, Into.Class) == 0) {
                Into.Found = Child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&Looking));
    return Looking.Found;
}

// A bad option: the program shows what the rule says in a message box of
// its own, and ends with status 2 once it is closed.
TEST(TheProgram, toldABadOptionSaysWhyInAMessageBoxAndEndsWithStatus2)
{
    for (const char* Bad : {"--step 0", "-platform windows"}) {
        SCOPED_TRACE(Bad);
        const Program Started(texts::Wide(Bad));
        ASSERT_TRUE(Started.Running());
        const HWND Box = Started.Window(L"#32770");
        ASSERT_NE(Box, nullptr) << "no message box";
        std::vector<std::string> Arguments;
        for (std::string_view Rest = Bad; !Rest.empty();) {
            const std::size_t Space = Rest.find(' ');
            Arguments.emplace_back(Rest.substr(0, Space));
            Rest = Space == std::string_view::npos ? std::string_view() : Rest.substr(Space + 1);
        }
        // A message box's text is its static control 0xFFFF.
        wchar_t Said[1024] = {};
        GetDlgItemTextW(Box, 0xFFFF, Said, 1024);
        EXPECT_EQ(texts::Utf8(Said), commandline::Decide(CommandLine(Arguments), "").Message);
        EXPECT_EQ(TextOf(Box), "array-lesson");
        PostMessageW(Box, WM_CLOSE, 0, 0);
        EXPECT_EQ(Started.ExitStatus(), std::optional<DWORD>(2));
    }
}

// Good options reach the window: its language, its scale and a run by hand
// at the step asked for, as the core alone shows that step; closed, the
// program ends with status 0.
TEST(TheProgram, opensItsWindowAsTheOptionsAsk)
{
    const Program Started(L"--lang en --scale 0.75 --step 80");
    ASSERT_TRUE(Started.Running());
    const HWND Window = Started.Window(L"TForm1");
    ASSERT_NE(Window, nullptr) << "no window";

    const std::string Before(texts::Language());
    texts::SetLanguage("en");
    view::Session Core(view::LessonTexts(&texts::Translated), &texts::Translated);
    Core.Do(view::Command::GoTo, 80);
    EXPECT_EQ(TextOf(Window), texts::Translated(view::layout::Context, view::layout::Title));
    texts::SetLanguage(Before);

    RECT Client{};
    GetClientRect(Window, &Client);
    EXPECT_EQ(Client.right, std::lround(972 * 0.75));
    EXPECT_EQ(Client.bottom, std::lround(672 * 0.75));
    // The screen's text box and the buttons, by the ids the window gives them.
    std::string Screen;
    for (const std::string& Line : Core.Shown().Screen())
        Screen += (Screen.empty() ? "" : "\r\n") + Line;
    ASSERT_NE(Screen.find('2'), std::string::npos) << "step 80 prints the array's first row";
    EXPECT_EQ(TextOf(ControlIn(Window, L"Edit", 2)), Screen);
    for (lesson::Button Which : lesson::AllButtons) {
        const HWND Button = ControlIn(Window, L"Button", 100 + static_cast<int>(lesson::IndexOf(Which)));
        ASSERT_NE(Button, nullptr);
        EXPECT_EQ(IsWindowEnabled(Button) != FALSE, Core.Shown().ButtonEnabled(Which))
            << view::layout::ButtonOf(Which).Name;
    }
    PostMessageW(Window, WM_CLOSE, 0, 0);
    EXPECT_EQ(Started.ExitStatus(), std::optional<DWORD>(0));
}

// --predict opens the window in the predict mode: taller by its strip, which
// shows the score.
TEST(TheProgram, opensInThePredictModeWithItsStrip)
{
    const Program Started(L"--lang en --scale 1 --predict");
    ASSERT_TRUE(Started.Running());
    const HWND Window = Started.Window(L"TForm1");
    ASSERT_NE(Window, nullptr) << "no window";
    RECT Client{};
    GetClientRect(Window, &Client);
    EXPECT_EQ(Client.right, 972);
    EXPECT_EQ(Client.bottom, 712);
    const HWND Strip = FindWindowExW(Window, nullptr, L"TPanel", nullptr);
    ASSERT_NE(Strip, nullptr);
    EXPECT_TRUE(IsWindowVisible(Strip));
    PostMessageW(Window, WM_CLOSE, 0, 0);
    EXPECT_EQ(Started.ExitStatus(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace win32test
