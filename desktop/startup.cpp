#include "desktop/startup.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "desktop/adapters/placement.h"
#include "desktop/adapters/scaledwindow.h"
#include "view/fit.h"

namespace startup {

QRect UsableArea(const QRect& Geometry, const QRect& Available, bool CompositorPlaces)
{
    if (CompositorPlaces && Available == Geometry)
        return Available.adjusted(0, PanelAllowance, 0, 0);
    return Available;
}

QRect UsableArea(const QScreen* Screen)
{
    return UsableArea(Screen->geometry(), Screen->availableGeometry(), !ProgramPlacesWindows());
}

QRect UsableDevicePixels(const QScreen* Screen)
{
    const double Ratio = Screen->devicePixelRatio();
    const QRect Logical = UsableArea(Screen);
    return {Logical.topLeft() * Ratio, Logical.size() * Ratio};
}

namespace {

view::fit::Size SizeOf(const QSize& Size)
{
    return {Size.width(), Size.height()};
}

view::fit::Margins MarginsOf(const QMargins& Frame)
{
    return {Frame.left(), Frame.top(), Frame.right(), Frame.bottom()};
}

}  // namespace

double FittingScale(const QSize& Client, const QMargins& Frame, const QRect& WorkArea)
{
    return view::fit::FittingScale(SizeOf(Client), MarginsOf(Frame), SizeOf(WorkArea.size()));
}

bool FitsAt(double Scale, const QSize& Client, const QMargins& Frame, const QRect& WorkArea)
{
    return view::fit::FitsAt(Scale, SizeOf(Client), MarginsOf(Frame), SizeOf(WorkArea.size()));
}

std::string MissingDisplay(const options::Options& Options)
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    const QByteArray Platform = Options.QtPlatform.empty() ? qgetenv("QT_QPA_PLATFORM")
                                                           : QByteArray::fromStdString(Options.QtPlatform);
    const bool DesktopPlatform =
        Platform.isEmpty() || Platform.startsWith("xcb") || Platform.startsWith("wayland");
    if (DesktopPlatform && !Options.QtDisplay && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return "no display: set DISPLAY or WAYLAND_DISPLAY, or run under a desktop";
#endif
    return {};
}

ScaleFactorCheck CheckScaleFactor(const char* Text)
{
    if (!Text)
        return {};
    if (!*Text)
        return {ScaleFactorCheck::Ignore, {}};
    // Read as Qt reads it, so that what is taken is what Qt would take.
    bool Number = false;
    const double Factor = QByteArray(Text).toDouble(&Number);
    if (!Number || !std::isfinite(Factor) || Factor <= 0)
        return {ScaleFactorCheck::Ignore,
                "QT_SCALE_FACTOR " + options::Quoted(Text) + " is not a scale above zero: ignored"};
    if (Factor < options::MinScale)
        return {ScaleFactorCheck::Refuse,
                "bad scale " + options::Quoted(Text)
                    + " in QT_SCALE_FACTOR: use a factor from 0.5 to 4, or unset it"};
    return {};
}

namespace {

// What follows Before in the first of Lines that holds it, up to End (or the
// line's end); nothing where no line holds it.
std::optional<std::string> Named(const QStringList& Lines, QLatin1StringView Before, QChar End)
{
    for (const QString& Line : Lines)
        if (const qsizetype At = Line.indexOf(Before); At >= 0) {
            const qsizetype From = At + Before.size();
            const qsizetype To = Line.indexOf(End, From);
            return Line.mid(From, To < 0 ? -1 : To - From).toStdString();
        }
    return std::nullopt;
}

}  // namespace

std::string WhyNoWindow(const QStringList& QtSaid)
{
    if (const auto Display = Named(QtSaid, QLatin1StringView("could not connect to display "), u' '))
        return "cannot open the display " + options::Printable(*Display)
               + ": no X server answers there; set DISPLAY or run under a desktop";
    if (const auto Platform =
            Named(QtSaid, QLatin1StringView("Could not find the Qt platform plugin \""), u'"'))
        return "Qt's window platform " + options::Quoted(*Platform)
               + " is not installed: install it, or choose another with QT_QPA_PLATFORM";
    if (const auto Platform =
            Named(QtSaid, QLatin1StringView("Could not load the Qt platform plugin \""), u'"'))
        return "Qt's window platform " + options::Quoted(*Platform)
               + " could not start: check that its display is running, or run under a desktop";
    return "no window platform could start: run under a desktop";
}

namespace {

// While the application object is made, Qt's own messages are held back: if no
// window platform can start, they are four lines of plugin diagnostics and an
// abort, and one line of ours says it better. If it starts, they are passed on.
struct HeldMessage {
    QtMsgType Type;
    QByteArray File, Function, Category;
    int Line;
    QString Text;
};
std::vector<HeldMessage> Held;
QtMessageHandler Previous = nullptr;

void Hold(QtMsgType Type, const QMessageLogContext& Context, const QString& Text)
{
    if (Type != QtFatalMsg) {
        Held.push_back({Type, Context.file, Context.function, Context.category, Context.line, Text});
        return;
    }
    QStringList Said;
    for (const HeldMessage& Message : Held)
        Said << Message.Text;
    Said << Text;
    std::fprintf(stderr, "array-lesson: %s\n", WhyNoWindow(Said).c_str());
    std::fflush(stderr);
    // Ends here, before Qt's abort: there is nothing to clean up yet.
    std::_Exit(1);
}

std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv)
{
    Held.clear();
    Previous = qInstallMessageHandler(Hold);
    auto Application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(Previous);
    for (const HeldMessage& Message : Held) {
        const QMessageLogContext Context(Message.File.constData(), Message.Line, Message.Function.constData(),
                                         Message.Category.constData());
        qt_message_output(Message.Type, Context, Message.Text);
    }
    Held.clear();
    return Application;
}

void SetScaleFactor(double Factor)
{
    qputenv("QT_SCALE_FACTOR", QByteArray::number(Factor, 'g', 6));
}

}  // namespace

double WantedScale(const options::Options& Options, double Now, const QSize& Client, const QRect& WorkArea)
{
    return view::fit::WantedScale(Options.Scale, Options.FitScale, Now, SizeOf(Client),
                                  MarginsOf(FrameAllowance), SizeOf(WorkArea.size()));
}

Refit AfterScreenChange(const options::Options& Options, double DesktopScale, const QSize& Client,
                        const QRect& WorkArea, const QRect& Frame, bool Moved)
{
    if (Moved && WorkArea.contains(Frame))
        return {true, 1};
    return {false, WantedScale(Options, DesktopScale, Client, WorkArea)};
}

ScaleSplit Split(double Scale)
{
    if (Scale >= 1)
        return {Scale, 1};
    return {1, Scale};
}

Started StartApplication(int& argc, char** argv, const options::Options& Options, const QSize& Client)
{
    // The desktop's scale counts only where none is asked for by hand.
    if (!Options.Scale) {
        const ScaleFactorCheck Check = CheckScaleFactor(std::getenv("QT_SCALE_FACTOR"));
        if (!Check.Line.empty())
            std::fprintf(stderr, "array-lesson: %s\n", Check.Line.c_str());
        if (Check.What == ScaleFactorCheck::Refuse)
            std::exit(2);
        if (Check.What == ScaleFactorCheck::Ignore)
            qunsetenv("QT_SCALE_FACTOR");
    }
    if (const std::string Missing = MissingDisplay(Options); !Missing.empty()) {
        std::fprintf(stderr, "array-lesson: %s\n", Missing.c_str());
        std::exit(1);
    }
    // A scale asked for by hand replaces the desktop's own factor for Qt; on a
    // desktop that scales by itself too, it is corrected below.
    if (Options.Scale)
        SetScaleFactor(Split(*Options.Scale).Qt);
    std::unique_ptr<QApplication> Application = MakeApplication(argc, argv);

    // The screen the window is centred on, in device pixels.
    const QScreen* Screen = QGuiApplication::primaryScreen();
    if (!Screen)
        return {std::move(Application), 1, 1};
    if (const QScreen* AtCentre = QGuiApplication::screenAt(Screen->virtualGeometry().center()))
        Screen = AtCentre;
    const double Now = Screen->devicePixelRatio();
    // On Wayland too the window is to lie whole: there Qt knows no work area,
    // and a usual panel is left to the compositor.
    const QRect WorkArea = UsableDevicePixels(Screen);
    const double Scale = WantedScale(Options, Now, Client, WorkArea);
    if (Options.Scale && Scale < *Options.Scale)
        std::fprintf(stderr,
                     "array-lesson: scale %g does not fit the screen's work area: taking %.2f, the largest "
                     "that does\n",
                     *Options.Scale, Scale);
    const ScaleSplit Wanted = Split(Scale);
    if (std::abs(Wanted.Qt - Now) < 0.005)
        return {std::move(Application), Wanted.View, Now};

    // Qt's factor multiplies the desktop's own; the screen's ratio was both.
    const double Set = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                           ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                           : 1.0;
    Application.reset();
    SetScaleFactor((Set > 0 ? Set : 1.0) * (Wanted.Qt / Now));
    return {MakeApplication(argc, argv), Wanted.View, Now};
}

std::unique_ptr<ScaledWindow> ShowWindow(QWidget& Window, double ViewScale)
{
    if (ViewScale >= 1) {
        Window.show();
        return nullptr;
    }
    auto Smaller = std::make_unique<ScaledWindow>(&Window, ViewScale);
    Smaller->show();
    return Smaller;
}

}  // namespace startup
