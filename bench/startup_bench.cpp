// Start-up: the time from process start to the window's first frame, and the
// peak memory, of the lesson window against an empty window of the same size.
// Both run in turn, so that drift of a shared machine hits both alike.
//
//   startup_bench [--runs N] [--real PATH] [--floor PATH]
//
// The target is against the empty window. A third program, the empty window
// with one label, runs in the same rotation for reference only: it shows how
// much of the difference any window with text pays (font set-up).
//
// The programs inherit DISPLAY; run it through bench/startup.sh, which starts a
// private Xvfb when there is no display.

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
    return Sample{static_cast<double>(Frame - Started) / 1e6, static_cast<double>(Usage.ru_maxrss) / 1024.0};
}

std::string Beside(const char* Name)
{
    char Self[PATH_MAX];
    const ssize_t Length = readlink("/proc/self/exe", Self, sizeof Self - 1);
    std::string Dir = Length > 0 ? std::string(Self, static_cast<std::size_t>(Length)) : std::string(".");
    return Dir.substr(0, Dir.rfind('/') + 1) + Name;
}

struct Summary {
    double MedianMs, WorstMs, MedianRssMiB;
};

Summary Summarise(const std::vector<Sample>& Samples)
{
    std::vector<double> Ms, Rss;
    for (const Sample& One : Samples) {
        Ms.push_back(One.Ms);
        Rss.push_back(One.RssMiB);
    }
    return {bench::Median(Ms), bench::Max(Ms), bench::Median(Rss)};
}

}  // namespace

int main(int argc, char* argv[])
{
    int Runs = 20;
    std::string Real = Beside("startup_probe");
    std::string Floor = Beside("startup_floor");
    for (int i = 1; i < argc; ++i) {
        const std::string Arg = argv[i];
        if (Arg == "--runs" && i + 1 < argc)
            Runs = std::max(1, std::atoi(argv[++i]));
        else if (Arg == "--real" && i + 1 < argc)
            Real = argv[++i];
        else if (Arg == "--floor" && i + 1 < argc)
            Floor = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--runs N] [--real PATH] [--floor PATH]\n", argv[0]);
            return 2;
        }
    }

    // One untimed run of each first: the figures are for a warm disk cache,
    // as for any start but the first after boot.
    Reply Said;
    if (!RunOnce(Real, Said) || !RunOnce(Floor, Said) || !RunOnce(Floor, Said, "--label"))
        return 1;

    // 0: the lesson, 1: the empty window, 2: the empty window with a label.
    std::vector<Sample> Samples[3];
    for (int Run = 0; Run < Runs; ++Run) {
        // Rotate which goes first, so none always follows the same one.
        for (int Turn = 0; Turn < 3; ++Turn) {
            const int Which = (Run + Turn) % 3;
            const auto One = RunOnce(Which == 0 ? Real : Floor, Said, Which == 2 ? "--label" : nullptr);
            if (!One)
                return 1;
            Samples[Which].push_back(*One);
        }
    }

    const Summary R = Summarise(Samples[0]);
    const Summary F = Summarise(Samples[1]);
    const Summary L = Summarise(Samples[2]);
    const double TimeRatio = R.MedianMs / F.MedianMs;
    const double WorstRatio = R.WorstMs / F.WorstMs;
    const double RssRatio = R.MedianRssMiB / F.MedianRssMiB;
    const double Target = 1.15;

    std::printf("Start-up: process start to the first frame on the display server, and peak RSS\n");
    std::printf("%s, platform %s\n", bench::MachineLine(Said.Qt).c_str(), Said.Platform.c_str());
    std::printf("%d runs of each, in rotation, after one warm-up run of each\n\n", Runs);
    std::printf("%-22s %12s %12s %18s\n", "", "median ms", "worst ms", "median max RSS MiB");
    std::printf("%-22s %12.1f %12.1f %18.1f\n", "lesson (startup_probe)", R.MedianMs, R.WorstMs,
                R.MedianRssMiB);
    std::printf("%-22s %12.1f %12.1f %18.1f\n", "floor (startup_floor)", F.MedianMs, F.WorstMs,
                F.MedianRssMiB);
    std::printf("%-22s %11.2fx %11.2fx %17.2fx\n", "ratio lesson / floor", TimeRatio, WorstRatio, RssRatio);
    std::printf("%-22s %12.1f %12.1f %18.1f   (reference: fonts set up)\n", "floor with one label",
                L.MedianMs, L.WorstMs, L.MedianRssMiB);
    std::printf("%-22s %11.2fx %11.2fx %17.2fx\n\n", "ratio lesson / that", R.MedianMs / L.MedianMs,
                R.WorstMs / L.WorstMs, R.MedianRssMiB / L.MedianRssMiB);
    std::printf("target: within %.2fx of the floor: time %s (%.2fx of median), memory %s (%.2fx)\n", Target,
                TimeRatio <= Target ? "MET" : "MISSED", TimeRatio, RssRatio <= Target ? "MET" : "MISSED",
                RssRatio);
    if (Said.Platform != "xcb")
        std::printf("note: platform %s, not xcb: not the real program's display path\n",
                    Said.Platform.c_str());
    return 0;
}
