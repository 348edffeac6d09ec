// Start-up: the time from process start to the window's first frame, and the
// peak memory, of the lesson window against the painted floor (one widget that
// paints the same first frame, startup_painted) and, for reference, an empty
// window of the same size; and the lesson at two scales the screen does not
// have: --scale fit, which makes the application object a second time at the
// scale found, and --scale 0.8, drawn smaller through a view. All run in turn,
// round after round, so that drift of a shared machine hits them alike; the
// ratios are taken round by round and reported with their spread.
//
//   startup_bench [--runs N] [--compare PROGRAM]...
//
// --compare adds a program to the rotation (a variant of startup_probe, built
// with one start-up saving taken out) and reports its paired ratio against
// the lesson: the way to see what one saving moves.
//
// The programs inherit DISPLAY; run it through bench/startup.sh, which starts a
// private Xvfb (that does not reset between runs) and a D-Bus session, as a
// desktop has, when there are none.

#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/benchutil.h"

extern char** environ;

namespace {

struct Sample {
    double Ms = 0;      // process start to first frame
    double RssMiB = 0;  // peak resident set of the whole run
    double CpuMs = 0;   // CPU time of the whole run, user and system: steadier than
                        // the time to the frame on a machine others keep busy
};

struct Reply {
    std::string Qt;
    std::string Platform;
};

// Starts Path, waits for its report and its end. The start is stamped right
// before the spawn, so loading and linking the program count too.
std::optional<Sample> RunOnce(const std::string& Path, Reply& Said, const char* Option = nullptr)
{
    int Pipe[2];
    if (pipe(Pipe) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
    posix_spawn_file_actions_addclose(&Actions, Pipe[1]);
    std::string Arg0 = Path;
    std::string Arg1 = Option ? Option : "";
    char* Argv[] = {Arg0.data(), Option ? Arg1.data() : nullptr, nullptr};

    pid_t Child = 0;
    const long long Started = bench::MonotonicNs();
    const int Failed = posix_spawn(&Child, Path.c_str(), &Actions, nullptr, Argv, environ);
    posix_spawn_file_actions_destroy(&Actions);
    close(Pipe[1]);
    if (Failed) {
        close(Pipe[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", Path.c_str(), std::strerror(Failed));
        return std::nullopt;
    }

    std::string Output;
    pollfd Wait{Pipe[0], POLLIN, 0};
    for (;;) {
        // A program that cannot reach its display never paints.
        if (poll(&Wait, 1, 30'000) <= 0) {
            kill(Child, SIGKILL);
            break;
        }
        char Buffer[512];
        const ssize_t Got = read(Pipe[0], Buffer, sizeof Buffer);
        if (Got <= 0)
            break;
        Output.append(Buffer, static_cast<std::size_t>(Got));
    }
    close(Pipe[0]);
    int Status = 0;
    rusage Usage{};
    wait4(Child, &Status, 0, &Usage);

    std::istringstream Lines(Output);
    long long Frame = 0;
    for (std::string Key; Lines >> Key;) {
        if (Key == "first_frame_ns")
            Lines >> Frame;
        else if (Key == "qt")
            Lines >> Said.Qt;
        else if (Key == "platform")
            Lines >> Said.Platform;
    }
    if (!Frame || !WIFEXITED(Status) || WEXITSTATUS(Status) != 0) {
        std::fprintf(stderr, "%s did not report a first frame\n", Path.c_str());
        return std::nullopt;
    }
    const auto Ms = [](const timeval& T) { return static_cast<double>(T.tv_sec) * 1e3 + T.tv_usec / 1e3; };
    return Sample{static_cast<double>(Frame - Started) / 1e6, static_cast<double>(Usage.ru_maxrss) / 1024.0,
                  Ms(Usage.ru_utime) + Ms(Usage.ru_stime)};
}

std::string Beside(const char* Name)
{
    char Self[PATH_MAX];
    const ssize_t Length = readlink("/proc/self/exe", Self, sizeof Self - 1);
    std::string Dir = Length > 0 ? std::string(Self, static_cast<std::size_t>(Length)) : std::string(".");
    return Dir.substr(0, Dir.rfind('/') + 1) + Name;
}

struct Summary {
    double MedianMs, WorstMs, MedianRssMiB, MedianCpuMs;
};

Summary Summarise(const std::vector<Sample>& Samples)
{
    std::vector<double> Ms, Rss, Cpu;
    for (const Sample& One : Samples) {
        Ms.push_back(One.Ms);
        Rss.push_back(One.RssMiB);
        Cpu.push_back(One.CpuMs);
    }
    return {bench::Median(Ms), bench::Max(Ms), bench::Median(Rss), bench::Median(Cpu)};
}

// The ratio of each round's two samples, which met the same state of the
// machine, and how those ratios spread.
struct Ratios {
    double Median, Q1, Q3, Min, Max;
};

Ratios Paired(const std::vector<Sample>& Of, const std::vector<Sample>& To, double Sample::*Field)
{
    std::vector<double> Each;
    for (std::size_t n = 0; n < Of.size() && n < To.size(); ++n)
        Each.push_back(Of[n].*Field / To[n].*Field);
    return {bench::Median(Each), bench::Percentile(Each, 25), bench::Percentile(Each, 75),
            *std::min_element(Each.begin(), Each.end()), bench::Max(Each)};
}

}  // namespace

int main(int argc, char* argv[])
{
    int Runs = 20;
    std::string Real = Beside("startup_probe");
    std::string Painted = Beside("startup_painted");
    std::string Empty = Beside("startup_floor");
    std::vector<std::string> Compared;
    for (int i = 1; i < argc; ++i) {
        const std::string Arg = argv[i];
        if (Arg == "--runs" && i + 1 < argc)
            Runs = std::max(1, std::atoi(argv[++i]));
        else if (Arg == "--compare" && i + 1 < argc)
            Compared.emplace_back(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--runs N] [--compare PROGRAM]...\n", argv[0]);
            return 2;
        }
    }

    // One untimed run of each first: the figures are for a warm disk cache,
    // as for any start but the first after boot.
    struct Program {
        std::string Path;
        const char* Option;
    };
    // 0: the lesson, 1: the painted floor, 2: the empty window, 3 and 4: the
    // lesson at a scale of its own.
    std::vector<Program> Programs = {
        {Real, nullptr}, {Painted, nullptr}, {Empty, nullptr}, {Real, "--scale=fit"}, {Real, "--scale=0.8"}};
    // 5 on: the programs compared with the lesson.
    for (const std::string& Path : Compared)
        Programs.push_back({Path, nullptr});
    const int Count = static_cast<int>(Programs.size());
    Reply Said;
    for (const Program& One : Programs)
        if (!RunOnce(One.Path, Said, One.Option))
            return 1;

    // Each round runs them all in turn, starting with a different one each time.
    std::vector<std::vector<Sample>> Samples(static_cast<std::size_t>(Count));
    for (int Run = 0; Run < Runs; ++Run) {
        for (int Turn = 0; Turn < Count; ++Turn) {
            const int Which = (Run + Turn) % Count;
            const auto One = RunOnce(Programs[Which].Path, Said, Programs[Which].Option);
            if (!One)
                return 1;
            Samples[Which].push_back(*One);
        }
    }

    const Summary L = Summarise(Samples[0]);
    const Summary P = Summarise(Samples[1]);
    const Summary E = Summarise(Samples[2]);
    const Summary Fit = Summarise(Samples[3]);
    const Summary Small = Summarise(Samples[4]);
    const Ratios Time = Paired(Samples[0], Samples[1], &Sample::Ms);
    const Ratios Memory = Paired(Samples[0], Samples[1], &Sample::RssMiB);
    const Ratios TimeToEmpty = Paired(Samples[0], Samples[2], &Sample::Ms);
    const double TimeTarget = 1.10;
    const double MemoryTarget = 1.05;

    std::printf("Start-up: process start to the first frame on the display server, and peak RSS\n");
    std::printf("%s, platform %s\n", bench::MachineLine(Said.Qt).c_str(), Said.Platform.c_str());
    std::printf("%d rounds, the programs in turn, after one warm-up run of each\n\n", Runs);
    std::printf("%-26s %10s %10s %19s %14s\n", "", "median ms", "worst ms", "median max RSS MiB",
                "median CPU ms");
    const auto Row = [](const char* Name, const Summary& S) {
        std::printf("%-26s %10.1f %10.1f %19.1f %14.1f\n", Name, S.MedianMs, S.WorstMs, S.MedianRssMiB,
                    S.MedianCpuMs);
    };
    Row("lesson (startup_probe)", L);
    Row("painted floor", P);
    Row("empty window (reference)", E);
    Row("lesson --scale fit", Fit);
    Row("lesson --scale 0.8", Small);
    std::printf("\n");
    std::printf("paired ratios, round by round: median [quartiles] (min to max)\n");
    auto Show = [](const char* Name, const Ratios& R) {
        std::printf("  %-34s %.3fx [%.3f, %.3f] (%.3f to %.3f)\n", Name, R.Median, R.Q1, R.Q3, R.Min, R.Max);
    };
    Show("time, lesson / painted floor", Time);
    Show("CPU, lesson / painted floor", Paired(Samples[0], Samples[1], &Sample::CpuMs));
    Show("peak RSS, lesson / painted floor", Memory);
    Show("time, lesson / empty window", TimeToEmpty);
    Show("time, --scale fit / lesson", Paired(Samples[3], Samples[0], &Sample::Ms));
    Show("time, --scale 0.8 / lesson", Paired(Samples[4], Samples[0], &Sample::Ms));
    Show("peak RSS, --scale 0.8 / lesson", Paired(Samples[4], Samples[0], &Sample::RssMiB));
    for (std::size_t n = 0; n < Compared.size(); ++n) {
        const std::vector<Sample>& Other = Samples[5 + n];
        const Summary Of = Summarise(Other);
        const std::string Name = Compared[n].substr(Compared[n].rfind('/') + 1);
        std::printf("  %s: median %.1f ms, %.1f MiB, CPU %.1f ms\n", Name.c_str(), Of.MedianMs,
                    Of.MedianRssMiB, Of.MedianCpuMs);
        Show(("time, " + Name + " / lesson").c_str(), Paired(Other, Samples[0], &Sample::Ms));
        Show(("CPU, " + Name + " / lesson").c_str(), Paired(Other, Samples[0], &Sample::CpuMs));
        Show(("peak RSS, " + Name + " / lesson").c_str(), Paired(Other, Samples[0], &Sample::RssMiB));
    }
    std::printf("\ntarget: time within %.2fx of the painted floor: %s; peak RSS within %.2fx: %s\n",
                TimeTarget, Time.Median <= TimeTarget ? "MET" : "MISSED", MemoryTarget,
                Memory.Median <= MemoryTarget ? "MET" : "MISSED");
    if (Said.Platform != "xcb")
        std::printf("note: platform %s, not xcb: not the real program's display path\n",
                    Said.Platform.c_str());
    return 0;
}
