#pragma once

// What the benchmarks share: one clock for every process, order statistics,
// and the line that says on which machine a figure was taken.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#ifndef LESSON_BUILD_TYPE
#define LESSON_BUILD_TYPE "unknown"
#endif

namespace bench {

// CLOCK_MONOTONIC is the same clock in every process, so a driver and the
// program it starts can compare their readings.
inline std::int64_t MonotonicNs()
{
    timespec Now{};
    clock_gettime(CLOCK_MONOTONIC, &Now);
    return static_cast<std::int64_t>(Now.tv_sec) * 1'000'000'000 + Now.tv_nsec;
}

// CPU time of the calling thread: what a step cost the program itself, without
// the time others on a shared machine took from it.
inline std::int64_t ThreadCpuNs()
{
    timespec Now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
    return static_cast<std::int64_t>(Now.tv_sec) * 1'000'000'000 + Now.tv_nsec;
}

inline double Median(std::vector<double> Values)
{
    if (Values.empty())
        return 0;
    std::sort(Values.begin(), Values.end());
    const std::size_t Mid = Values.size() / 2;
    return Values.size() % 2 ? Values[Mid] : (Values[Mid - 1] + Values[Mid]) / 2;
}

// Nearest rank: the smallest value with at least P % of the values at or below it.
inline double Percentile(std::vector<double> Values, double P)
{
    if (Values.empty())
        return 0;
    std::sort(Values.begin(), Values.end());
    const auto Rank = static_cast<std::size_t>(std::ceil(P / 100.0 * static_cast<double>(Values.size())));
    return Values[std::clamp<std::size_t>(Rank, 1, Values.size()) - 1];
}

inline double Max(const std::vector<double>& Values)
{
    return Values.empty() ? 0 : *std::max_element(Values.begin(), Values.end());
}

inline double Mean(const std::vector<double>& Values)
{
    double Sum = 0;
    for (double Value : Values)
        Sum += Value;
    return Values.empty() ? 0 : Sum / static_cast<double>(Values.size());
}

inline std::string CpuModel()
{
    std::ifstream CpuInfo("/proc/cpuinfo");
    for (std::string Line; std::getline(CpuInfo, Line);) {
        if (Line.rfind("model name", 0) == 0) {
            const auto Colon = Line.find(':');
            if (Colon != std::string::npos)
                return Line.substr(Line.find_first_not_of(' ', Colon + 1));
        }
    }
    return "unknown CPU";
}

inline long Cores()
{
    return sysconf(_SC_NPROCESSORS_ONLN);
}

inline std::string Today()
{
    const std::time_t Now = std::time(nullptr);
    char Text[32];
    std::strftime(Text, sizeof Text, "%Y-%m-%d %H:%M", std::localtime(&Now));
    return Text;
}

// The 1-minute load average: on a shared machine, how busy the others were.
inline std::string LoadAverage()
{
    std::ifstream Load("/proc/loadavg");
    std::string OneMinute;
    Load >> OneMinute;
    return OneMinute.empty() ? "?" : OneMinute;
}

// "machine: <cpu>, <n> cores, Qt <version>, <build> build, <date>, load <l>"
inline std::string MachineLine(const std::string& QtVersion)
{
    return "machine: " + CpuModel() + ", " + std::to_string(Cores()) + " cores, Qt " + QtVersion + ", "
           + LESSON_BUILD_TYPE + " build, " + Today() + ", load average " + LoadAverage();
}

}  // namespace bench
