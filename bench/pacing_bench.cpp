// Pacing: a whole Auto run in real time. In Auto each step is due one interval
// after the one before it was due (the first one interval after the click), so
// lateness does not add up; this measures how late or early each one comes.
//
//   pacing_bench [--interval MS] [--csv FILE]
//
// How: the step timer's QTimer is a child of Timer1. An event filter on it sees
// each timer event before the QTimer turns it into timeout -> Tick ->
// Timer1Timer: that is when the step starts. A slot connected to Tick after the
// window has made its own connection runs right after Timer1Timer returns: that
// is when the step ends, and when the lesson says when the next is due (its
// clock is the steady clock, CLOCK_MONOTONIC here). The error of step n is
//     start(n) - due(n).
// The painting the step causes happens afterwards and does not move the timer.
//
// Floor: in the same run and the same event loop, a bare precise QTimer armed
// the same way (each tick due one interval after the last was due) for as many
// intervals, half an interval out of phase, that makes a small window of its
// own repaint on each tick (on X, painting after a tick makes the next one later
// by itself). Its errors are what Qt's timers on this machine allow any program
// that paints.

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/benchutil.h"
#include "desktop/Unit1.h"
#include "desktop/adapters/steptimer.h"

namespace {

// A click on one of the window's buttons, found by its name, as a user makes it.
void Click(const TForm1& Form, const char* Button)
{
    Form.findChild<QPushButton*>(QString::fromLatin1(Button))->click();
}

constexpr std::size_t Intervals = 123;  // ticks of a whole Auto run

struct Interval {
    long long Due = 0;    // ns, CLOCK_MONOTONIC: when the lesson said it was due
    long long Start = 0;  // ns
    long long End = 0;
    int State = 0;  // the state this step ran
};

class StepStarts final : public QObject {
public:
    StepStarts(QTimer* Watched, const lesson::Lesson& Lesson)
        : Timer(Watched)
        , Engine(Lesson)
    {
        Timer->installEventFilter(this);
    }
    std::vector<Interval> Steps;
    long long NextDue = 0;  // ns

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Timer && static_cast<QTimerEvent*>(Event)->timerId() == Timer->timerId())
            Steps.push_back({NextDue, bench::MonotonicNs(), 0, Engine.NextState()});
        return false;
    }

private:
    QTimer* Timer;
    const lesson::Lesson& Engine;
};

class TimerFloor final : public QObject {
public:
    explicit TimerFloor(int Interval)
        : IntervalMs(Interval)
    {
        Window.setWindowTitle(QStringLiteral("pacing floor"));
        Window.setFixedSize(200, 100);
        Window.move(0, 0);
        Timer.setTimerType(Qt::PreciseTimer);
        Timer.setSingleShot(true);
        connect(&Timer, &QTimer::timeout, this, [this] {
            ErrorMs.push_back(static_cast<double>(bench::MonotonicNs() - Due) / 1e6);
            if (ErrorMs.size() < Intervals)
                Arm(Due + this->IntervalMs * 1'000'000LL);
            Window.update();
            if (ErrorMs.size() == Intervals && Finished)
                Finished();
        });
    }
    void Show() { Window.show(); }
    void Start()
    {
        QTimer::singleShot(IntervalMs / 2, Qt::PreciseTimer, this,
                           [this] { Arm(bench::MonotonicNs() + IntervalMs * 1'000'000LL); });
    }
    std::vector<double> ErrorMs;
    std::function<void()> Finished;

private:
    void Arm(long long At)
    {
        Due = At;
        Timer.start(static_cast<int>(std::max(0LL, (Due - bench::MonotonicNs() + 999'999) / 1'000'000)));
    }

    int IntervalMs;
    QWidget Window;
    QTimer Timer;
    long long Due = 0;  // ns
};

struct Errors {
    double Mean, P95, Min, Max, Worst;  // Worst: the largest |error|
};

Errors Summarise(const std::vector<double>& ErrorMs)
{
    std::vector<double> AbsMs;
    for (double Error : ErrorMs)
        AbsMs.push_back(std::abs(Error));
    return {bench::Mean(ErrorMs), bench::Percentile(AbsMs, 95),
            *std::min_element(ErrorMs.begin(), ErrorMs.end()),
            *std::max_element(ErrorMs.begin(), ErrorMs.end()), bench::Max(AbsMs)};
}

void Print(const char* Label, const Errors& E)
{
    std::printf("%-20s %+9.3f %9.3f %+9.3f %+9.3f\n", Label, E.Mean, E.P95, E.Min, E.Max);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication Application(argc, argv);

    int IntervalMs = 1000;
    QString Csv;
    const QStringList Args = QCoreApplication::arguments();
    for (int i = 1; i < Args.size(); ++i) {
        if (Args[i] == "--interval" && i + 1 < Args.size())
            IntervalMs = std::max(2, Args[++i].toInt());
        else if (Args[i] == "--csv" && i + 1 < Args.size())
            Csv = Args[++i];
        else {
            std::fprintf(stderr, "usage: pacing_bench [--interval MS] [--csv FILE]\n");
            return 2;
        }
    }

    TForm1 Form;
    TimerFloor Floor(IntervalMs);
    Floor.Show();
    Form.show();
    if (!QTest::qWaitForWindowExposed(&Form)) {
        std::fprintf(stderr, "the window was never shown\n");
        return 1;
    }
    auto* Timer1 = Form.findChild<StepTimer*>(QStringLiteral("Timer1"));
    auto* Timer = Timer1 ? Timer1->findChild<QTimer*>() : nullptr;
    if (!Timer) {
        std::fprintf(stderr, "Timer1 has no QTimer child to watch\n");
        return 1;
    }
    StepStarts Starts(Timer, Form.Core().Engine());
    Form.SetInterval(IntervalMs);
    // The lesson's clock is the steady clock, which is CLOCK_MONOTONIC here.
    const auto DueNs = [&Form] {
        return static_cast<long long>(std::llround(Form.Core().TickDue().value_or(0) * 1e6));
    };

    long long AutoStart = 0, AutoEnd = 0;
    bool Stray = false;
    bool Done = false;
    QObject::connect(Timer1, &StepTimer::Tick, &Form, [&] {
        const long long Now = bench::MonotonicNs();
        if (Starts.Steps.empty() || Starts.Steps.back().End)
            Stray = true;  // a tick without a timer event of its own
        else
            Starts.Steps.back().End = Now;
        Starts.NextDue = DueNs();
        if (!Timer1->Armed()) {  // the last state stops the timer
            Done = true;
            if (Floor.ErrorMs.size() == Intervals)
                QCoreApplication::quit();
        }
    });

    std::fprintf(stderr, "Auto run, %zu intervals of %d ms: about %.0f s\n", Intervals, IntervalMs,
                 static_cast<double>(Intervals) * IntervalMs / 1e3);
    const std::string LoadBefore = bench::LoadAverage();
    QTimer::singleShot(0, &Form, [&] {
        AutoStart = bench::MonotonicNs();
        Click(Form, "bbAuto");
        AutoEnd = bench::MonotonicNs();
        Starts.NextDue = DueNs();
        Floor.Start();
    });
    // Whichever ends last ends the run; the floor normally half an interval after.
    Floor.Finished = [&] {
        if (Done)
            QCoreApplication::quit();
    };
    Application.exec();

    const std::vector<Interval>& Steps = Starts.Steps;
    if (Stray || Steps.size() != Intervals || !Steps.back().End || Floor.ErrorMs.size() != Intervals) {
        std::fprintf(stderr, "the run did not end as expected: %zu steps, %zu floor intervals\n",
                     Steps.size(), Floor.ErrorMs.size());
        return 1;
    }

    std::vector<double> ErrorMs;
    double OwnMs = static_cast<double>(AutoEnd - AutoStart) / 1e6;
    std::size_t WorstAt = 0;
    for (std::size_t n = 0; n < Steps.size(); ++n) {
        ErrorMs.push_back(static_cast<double>(Steps[n].Start - Steps[n].Due) / 1e6);
        OwnMs += static_cast<double>(Steps[n].End - Steps[n].Start) / 1e6;
        if (std::abs(ErrorMs[n]) > std::abs(ErrorMs[WorstAt]))
            WorstAt = n;
    }
    // Without drift the run takes its intervals and the last step's own time.
    const double TotalMs = static_cast<double>(Steps.back().End - AutoStart) / 1e6;
    const double IdealMs = static_cast<double>(Steps.size()) * IntervalMs
                           + static_cast<double>(Steps.back().End - Steps.back().Start) / 1e6;
    const double Slack = 2.0;  // ms per interval

    if (!Csv.isEmpty()) {
        if (FILE* Out = std::fopen(qPrintable(Csv), "w")) {
            std::fprintf(Out, "interval,state,start_ms,end_ms,error_ms,floor_error_ms\n");
            for (std::size_t n = 0; n < Steps.size(); ++n)
                std::fprintf(Out, "%zu,%d,%.3f,%.3f,%.3f,%.3f\n", n + 1, Steps[n].State,
                             static_cast<double>(Steps[n].Start - AutoStart) / 1e6,
                             static_cast<double>(Steps[n].End - AutoStart) / 1e6, ErrorMs[n],
                             Floor.ErrorMs[n]);
            std::fclose(Out);
        }
    }

    const Errors Lesson = Summarise(ErrorMs);
    const Errors Bare = Summarise(Floor.ErrorMs);
    std::printf("Pacing: a whole Auto run in real time, %zu intervals of %d ms\n", Steps.size(), IntervalMs);
    std::printf("%s (%s at the start), platform %s\n", bench::MachineLine(qVersion()).c_str(),
                LoadBefore.c_str(), qPrintable(QGuiApplication::platformName()));
    std::printf("error of a step = its start (the timer event reaches the QTimer) - when the lesson said\n"
                "it was due (one %d ms interval after the step before it was due). Floor: a bare precise\n"
                "QTimer armed alike, repainting a small window on each tick, in the same event loop and\n"
                "run, half an interval out of phase.\n\n",
                IntervalMs);
    std::printf("%-20s %9s %9s %9s %9s\n", "interval error, ms", "mean", "p95 |e|", "min", "max");
    Print("lesson", Lesson);
    Print("floor (bare QTimer)", Bare);
    std::printf("worst interval of the lesson: #%zu, before state %d, %+.3f ms\n", WorstAt + 1,
                Steps[WorstAt].State, ErrorMs[WorstAt]);
    std::printf("steps' own time: %.2f ms in all (%zu ticks and the Auto click)\n", OwnMs, Steps.size());
    std::printf(
        "total run: %.3f s (Auto click to the end of the last step); %zu x %d ms + the last step = %.3f s;\n"
        "excess %+.1f ms (the sum of the errors)\n\n",
        TotalMs / 1e3, Steps.size(), IntervalMs, IdealMs / 1e3, TotalMs - IdealMs);
    const bool TotalMet = TotalMs - IdealMs <= Slack * static_cast<double>(Steps.size());
    std::printf("target: worst error <= %.0f ms: %s (lesson %.3f ms; bare QTimer %.3f ms in the same run)\n",
                Slack, Lesson.Worst <= Slack ? "MET" : "MISSED", Lesson.Worst, Bare.Worst);
    std::printf(
        "target: total within %zu x %d ms + the last step (allowing %.0f ms per interval): %s (%+.1f ms)\n",
        Steps.size(), IntervalMs, Slack, TotalMet ? "MET" : "MISSED", TotalMs - IdealMs);
    return 0;
}
