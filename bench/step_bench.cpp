// One step: the button handler (Start, then Next) with the step it runs, plus
// the painting that step causes, for whole runs of the lesson.
//
//   step_bench [--runs N] [--mode program|repaint|both] [--callgrind]
//
// Two ways to count the painting, measured in alternate runs:
//   program  the handler, then the event loop until it is idle: the update the
//            step posted is delivered, the changed widgets are painted and the
//            frame is flushed, as happens right after a click in the program;
//   repaint  the handler, then every widget of the window painted and flushed
//            at once, changed or not: an upper bound. (QWidget::repaint() on the
//            window alone would not do: Qt leaves out opaque children, such as
//            the memory panel and the listing, whose own content did not change;
//            so every widget is marked first, and repaint() paints them all.)
// Uses the X display when DISPLAY is set (run it through bench/step.sh), else the
// offscreen platform. --callgrind: for bench/step_callgrind.sh; collects only
// inside the measured steps.

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_HAVE_CALLGRIND 1
#else
#define BENCH_HAVE_CALLGRIND 0
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "bench/benchutil.h"
#include "bench/eventloop.h"
#include "desktop/Unit1.h"

namespace {

// A click on one of the window's buttons, found by its name, as a user makes it.
void Click(const TForm1& Form, const char* Button)
{
    Form.findChild<QPushButton*>(QString::fromLatin1(Button))->click();
}

constexpr int StepsPerRun = 124;  // Start and 123 Next

enum class Mode { Program, Repaint };

struct Step {
    Mode How;
    int State;     // the state the step ran
    double Us;     // wall time
    double CpuUs;  // this thread's CPU time
};

// Counts the paint events of the window's widgets, to tell how much a step painted.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* Watched)
        : Window(Watched)
    {
        qApp->installEventFilter(this);
    }
    long Count = 0;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint && Watched->isWidgetType()
            && static_cast<QWidget*>(Watched)->window() == Window)
            ++Count;
        return false;
    }

private:
    QWidget* Window;
};

using bench::RunUntilIdle;

struct RunResult {
    std::vector<Step> Steps;
    long Paints = 0;
    long Passes = 0;
};

RunResult OneRun(TForm1& Form, PaintCounter& Paints, Mode How, bool Collect)
{
    RunResult Result;
    const QList<QWidget*> Widgets = Form.findChildren<QWidget*>();
    RunUntilIdle();
    const long PaintsBefore = Paints.Count;
    for (int n = 0; n < StepsPerRun; ++n) {
        const int State = n == 0 ? 0 : Form.Core().Engine().NextState();
        const long long Begin = bench::MonotonicNs();
        const long long CpuBegin = bench::ThreadCpuNs();
        if (Collect)
            CALLGRIND_TOGGLE_COLLECT;
        if (n == 0)
            Click(Form, "bbStart");
        else
            Click(Form, "bbNext");
        if (How == Mode::Program)
            Result.Passes += RunUntilIdle();
        else {
            for (QWidget* Widget : Widgets)
                Widget->update();
            Form.repaint();
        }
        if (Collect)
            CALLGRIND_TOGGLE_COLLECT;
        const long long CpuEnd = bench::ThreadCpuNs();
        const long long End = bench::MonotonicNs();
        Result.Steps.push_back({How, State, static_cast<double>(End - Begin) / 1e3,
                                static_cast<double>(CpuEnd - CpuBegin) / 1e3});
        // Whatever the repaint left queued is not part of the next step.
        if (How == Mode::Repaint)
            RunUntilIdle();
    }
    Result.Paints = Paints.Count - PaintsBefore;
    return Result;
}

const char* Name(Mode How)
{
    return How == Mode::Program ? "as the program paints" : "every widget repainted";
}

void Report(Mode How, const std::vector<Step>& Steps, long Paints, long Passes, int Runs)
{
    std::vector<double> Us, CpuUs;
    const Step* Worst = nullptr;
    std::map<int, std::vector<double>> ByState;
    for (const Step& One : Steps) {
        if (One.How != How)
            continue;
        Us.push_back(One.Us);
        CpuUs.push_back(One.CpuUs);
        ByState[One.State].push_back(One.Us);
        if (!Worst || One.Us > Worst->Us)
            Worst = &One;
    }
    if (!Worst)
        return;
    std::printf("%-24s %10.0f %8.0f %9.0f   state %d\n", Name(How), bench::Median(Us),
                bench::Percentile(Us, 95), Worst->Us, Worst->State);
    std::printf("%-24s %10.0f %8.0f %9.0f\n", "    its CPU time", bench::Median(CpuUs),
                bench::Percentile(CpuUs, 95), bench::Max(CpuUs));

    std::vector<std::pair<double, int>> Slowest;
    for (const auto& [State, Times] : ByState)
        Slowest.push_back({bench::Median(Times), State});
    std::sort(Slowest.rbegin(), Slowest.rend());
    std::printf("    slowest states by median:");
    for (std::size_t i = 0; i < Slowest.size() && i < 4; ++i)
        std::printf(" %d (%.0f us)%s", Slowest[i].second, Slowest[i].first, i + 1 < 4 ? "," : "");
    std::printf("\n    paint events per step: %.1f", static_cast<double>(Paints) / (Runs * StepsPerRun));
    if (How == Mode::Program)
        std::printf(", event-loop passes per step: %.1f", static_cast<double>(Passes) / (Runs * StepsPerRun));
    std::printf("\n");
}

}  // namespace

int main(int argc, char* argv[])
{
    // Without a display, the offscreen platform; an explicit choice stands.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication Application(argc, argv);

    int Runs = 20;
    bool Callgrind = false;
    std::vector<Mode> Modes{Mode::Program, Mode::Repaint};
    const QStringList Args = QCoreApplication::arguments();
    for (int i = 1; i < Args.size(); ++i) {
        if (Args[i] == "--runs" && i + 1 < Args.size())
            Runs = std::max(1, Args[++i].toInt());
        else if (Args[i] == "--mode" && i + 1 < Args.size()) {
            const QString Which = Args[++i];
            if (Which == "program")
                Modes = {Mode::Program};
            else if (Which == "repaint")
                Modes = {Mode::Repaint};
            else if (Which != "both") {
                std::fprintf(stderr, "unknown mode %s\n", qPrintable(Which));
                return 2;
            }
        } else if (Args[i] == "--callgrind")
            Callgrind = true;
        else {
            std::fprintf(stderr,
                         "usage: step_bench [--runs N] [--mode program|repaint|both] [--callgrind]\n");
            return 2;
        }
    }

    if (Callgrind && !BENCH_HAVE_CALLGRIND) {
        std::fprintf(stderr, "step_bench was built without valgrind/callgrind.h: install valgrind, "
                             "then rebuild it (touch bench/step_bench.cpp)\n");
        return 2;
    }

    TForm1 Form;
    PaintCounter Paints(&Form);
    Form.show();
    if (!QTest::qWaitForWindowExposed(&Form)) {
        std::fprintf(stderr, "the window was never shown\n");
        return 1;
    }
    RunUntilIdle();
    // A user clicks a window that has settled: its placement, its activation.
    QTest::qWait(300);
    RunUntilIdle();
    if (Callgrind)
        CALLGRIND_START_INSTRUMENTATION;

    // The first run meets every state for the first time (glyphs, palettes,
    // layouts); it is reported apart and left out of the figures.
    const RunResult Cold = OneRun(Form, Paints, Modes.front(), false);
    const Step* ColdWorst = &Cold.Steps.front();
    for (const Step& One : Cold.Steps)
        if (One.Us > ColdWorst->Us)
            ColdWorst = &One;

    std::vector<Step> Steps;
    std::map<Mode, long> PaintsOf, PassesOf;
    for (int Run = 0; Run < Runs; ++Run) {
        for (Mode How : Modes) {
            const RunResult One = OneRun(Form, Paints, How, Callgrind);
            Steps.insert(Steps.end(), One.Steps.begin(), One.Steps.end());
            PaintsOf[How] += One.Paints;
            PassesOf[How] += One.Passes;
        }
    }

    const QString DisplayName = qEnvironmentVariable("DISPLAY");
    std::printf("One step: the button handler (Start, then Next) plus the painting it causes\n");
    std::printf("%s, platform %s%s\n", bench::MachineLine(qVersion()).c_str(),
                qPrintable(QGuiApplication::platformName()),
                QGuiApplication::platformName() == "xcb" ? qPrintable(" on DISPLAY " + DisplayName) : "");
    std::printf("%d runs x %d steps per mode after one warm-up run (its worst step: %.0f us, state %d)\n",
                Runs, StepsPerRun, ColdWorst->Us, ColdWorst->State);
    // The first Start after start-up makes what start-up left for later (the
    // screen's text box and its font); it must not be visibly slower.
    std::vector<double> LaterStarts;
    for (const Step& One : Steps)
        if (One.How == Modes.front() && One.State == 0)
            LaterStarts.push_back(One.Us);
    std::printf("first Start after start-up: %.0f us; later Starts: median %.0f us, worst %.0f us\n",
                Cold.Steps.front().Us, bench::Median(LaterStarts), bench::Max(LaterStarts));
    if (Callgrind)
        std::printf("callgrind_steps %zu\n", Steps.size());
    std::printf("\n%-24s %10s %8s %9s   %s\n", "step time, microseconds", "median", "p95", "worst",
                "worst step");
    for (Mode How : Modes)
        Report(How, Steps, PaintsOf[How], PassesOf[How], Runs);

    // The target is for what the program does; the whole-window repaint bounds it.
    const double FrameUs = 1e6 / 60;
    std::printf("\ntarget: worst step well under one 60 Hz frame (16.7 ms), taken as at most half of it\n");
    for (Mode How : Modes) {
        double Worst = 0, WorstCpu = 0;
        for (const Step& One : Steps) {
            if (One.How != How)
                continue;
            Worst = std::max(Worst, One.Us);
            WorstCpu = std::max(WorstCpu, One.CpuUs);
        }
        std::printf("  %-24s %s: worst %.2f ms = %.0f %% of a frame (its CPU time at most %.2f ms)\n",
                    How == Mode::Program ? Name(How) : "upper bound",
                    Worst <= FrameUs / 2 ? "MET" : (Worst < FrameUs ? "NOT WELL UNDER" : "MISSED"),
                    Worst / 1e3, 100 * Worst / FrameUs, WorstCpu / 1e3);
    }
    return 0;
}
