// The worst step back: PageUp at the last step of a run by hand (the answer on
// the screen), which replays the run's 122 steps before it, plus the painting
// it causes, until the frame is flushed. PageUp is pressed as a key on the
// screen, so the key's whole way through the window is measured.
//
//   stepback_bench [--runs N]
//
// Uses the X display when DISPLAY is set (run it through bench/stepback.sh),
// else the offscreen platform.

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <vector>

#include "bench/benchutil.h"
#include "bench/eventloop.h"
#include "desktop/Unit1.h"

namespace {

// A click on one of the window's buttons, found by its name, as a user makes it.
void Click(const TForm1& Form, const char* Button)
{
    Form.findChild<QPushButton*>(QString::fromLatin1(Button))->click();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication Application(argc, argv);
    int Runs = 50;
    const QStringList Args = QCoreApplication::arguments();
    for (int i = 1; i < Args.size(); ++i) {
        if (Args[i] == "--runs" && i + 1 < Args.size()) {
            Runs = std::max(1, Args[++i].toInt());
        } else {
            std::fprintf(stderr, "usage: stepback_bench [--runs N]\n");
            return 2;
        }
    }

    TForm1 Form;
    Form.show();
    QApplication::setActiveWindow(&Form);
    if (!QTest::qWaitForWindowExposed(&Form)) {
        std::fprintf(stderr, "the window was never shown\n");
        return 1;
    }
    auto* Screen = Form.findChild<QWidget*>(QStringLiteral("mOut"));
    Screen->setFocus();

    // To the last step by hand: state 110, which ends the run, comes next.
    Click(Form, "bbStart");
    while (Form.Core().Engine().NextState() != 110)
        Click(Form, "bbNext");
    bench::RunUntilIdle();
    const int Last = Form.Core().Engine().StepsTaken();

    std::vector<double> Us, CpuUs;
    for (int Run = 0; Run <= Runs; ++Run) {
        const long long Begin = bench::MonotonicNs();
        const long long CpuBegin = bench::ThreadCpuNs();
        QTest::keyClick(Screen, Qt::Key_PageUp);
        bench::RunUntilIdle();
        const long long CpuEnd = bench::ThreadCpuNs();
        const long long End = bench::MonotonicNs();
        if (Form.Core().Engine().StepsTaken() != Last - 1) {
            std::fprintf(stderr, "PageUp did not go back one step\n");
            return 1;
        }
        if (Run > 0) {  // the first one meets the replay for the first time
            Us.push_back(static_cast<double>(End - Begin) / 1e3);
            CpuUs.push_back(static_cast<double>(CpuEnd - CpuBegin) / 1e3);
        }
        Click(Form, "bbNext");  // forward again, untimed
        bench::RunUntilIdle();
    }

    std::printf("The worst step back: PageUp at step %d, %d steps replayed, with its painting\n", Last,
                Last - 1);
    std::printf("%s, platform %s\n", bench::MachineLine(qVersion()).c_str(),
                qPrintable(QGuiApplication::platformName()));
    std::printf("%d runs after one warm-up\n\n", Runs);
    std::printf("%-20s %10s %8s %9s\n", "milliseconds", "median", "p95", "worst");
    std::printf("%-20s %10.2f %8.2f %9.2f\n", "wall time", bench::Median(Us) / 1e3,
                bench::Percentile(Us, 95) / 1e3, bench::Max(Us) / 1e3);
    std::printf("%-20s %10.2f %8.2f %9.2f\n", "its CPU time", bench::Median(CpuUs) / 1e3,
                bench::Percentile(CpuUs, 95) / 1e3, bench::Max(CpuUs) / 1e3);
    const double FrameMs = 1e3 / 60;
    const double Worst = bench::Max(Us) / 1e3;
    std::printf("\ntarget: well under one 60 Hz frame (16.7 ms), taken as at most half of it: %s "
                "(worst %.2f ms = %.0f %% of a frame)\n",
                Worst <= FrameMs / 2 ? "MET" : (Worst < FrameMs ? "NOT WELL UNDER" : "MISSED"), Worst,
                100 * Worst / FrameMs);
    return 0;
}
