// The lesson program as app/main.cpp starts it (options, the application at
// the scale the window needs, set-up, TForm1, show, exec), plus a probe that
// reports the first frame and quits; startup_bench runs it against the painted
// floor, and with --scale to show what a scale costs at start-up.

#include <QApplication>

#include <memory>

#include "bench/firstpaint.h"
#include "desktop/Unit1.h"
#include "desktop/adapters/scaledwindow.h"
#include "desktop/appsetup.h"
#include "desktop/startup.h"
#include "view/options.h"

int main(int argc, char* argv[])
{
    const options::Parsed Parsed = options::Parse(argc, argv);
    if (!Parsed.Value)
        return 2;
    const startup::Started Started =
        startup::StartApplication(argc, argv, *Parsed.Value, TForm1::DesignedClientSize());
    SetUpApplication(*Started.Application);
    TForm1 Form1;
    const std::unique_ptr<ScaledWindow> Smaller = startup::ShowWindow(Form1, Started.ViewScale);
    // Painting starts in the event loop, after the probe is there.
    FirstPaintProbe Probe(Smaller ? static_cast<QWidget*>(Smaller.get()) : &Form1);
    return Started.Application->exec();
}
