#include "desktop/fittedwindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <utility>

#include "desktop/Unit1.h"
#include "desktop/adapters/placement.h"
#include "desktop/adapters/scaledwindow.h"
#include "desktop/startup.h"

FittedWindow::FittedWindow(TForm1& Form, const options::Options& Options, double DesktopScale,
                           double ViewScale)
    : m_Form(Form)
    , m_Options(Options)
    , m_DesktopScale(DesktopScale)
{
    if (ViewScale < 1)
        m_View = std::make_unique<ScaledWindow>(&m_Form, ViewScale);
    Shown()->show();

    // Any screen: the window may be moved onto another one.
    for (QScreen* Screen : QGuiApplication::screens())
        Watch(Screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &FittedWindow::Watch);
    // A monitor unplugged: the window goes to another screen, which it may not fit.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &FittedWindow::ScreenChanged);
    connect(&m_Form, &TForm1::FullScreenLeft, this, [this] {
        if (m_Waiting)
            Fit(*std::exchange(m_Waiting, std::nullopt));
    });
    // The predict mode's strip came or went: the window is fitted and placed
    // again as at start, at its new height.
    connect(&m_Form, &TForm1::ClientSizeChanged, this, [this] {
        if (const QScreen* Screen = Shown()->screen())
            Fit(startup::UsableDevicePixels(Screen), true);
    });
}

FittedWindow::~FittedWindow() = default;

QWidget* FittedWindow::Shown() const
{
    if (m_View)
        return m_View.get();
    return &m_Form;
}

namespace {

// The scale Qt draws the window at on its screen (none while there is none).
double QtScaleOf(const QWidget* Window)
{
    const QScreen* Screen = Window->screen();
    return Screen ? Screen->devicePixelRatio() : 1;
}

}  // namespace

double FittedWindow::Scale() const
{
    const double QtScale = QtScaleOf(Shown());
    return m_View ? QtScale * m_View->Scale() : QtScale;
}

void FittedWindow::Watch(QScreen* Screen)
{
    connect(Screen, &QScreen::geometryChanged, this, &FittedWindow::ScreenChanged);
    connect(Screen, &QScreen::availableGeometryChanged, this, &FittedWindow::ScreenChanged);
}

// A change of resolution tells of the geometry and of the work area, one
// after the other: the window is fitted once, from the event loop.
void FittedWindow::ScreenChanged()
{
    if (m_Scheduled)
        return;
    m_Scheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_Scheduled = false;
        // Between a screen going and another taking its place there may be none.
        if (const QScreen* Screen = Shown()->screen())
            Fit(startup::UsableDevicePixels(Screen));
    });
}

void FittedWindow::Fit(const QRect& WorkArea, bool Resized)
{
    if (m_Form.IsFullScreen()) {
        m_Waiting = WorkArea;
        return;
    }
    m_Waiting.reset();
    QWidget* Window = Shown();
    const double QtScale = QtScaleOf(Window);
    const QRect Frame = Window->frameGeometry();
    // Where the compositor places the windows, the program knows nothing of
    // where the window is; it is fitted as at start.
    const bool Moved = !Resized && ProgramPlacesWindows() && MovedSincePlaced(Window);
    const startup::Refit Then =
        startup::AfterScreenChange(m_Options, m_DesktopScale, m_Form.ClientSize(), WorkArea,
                                   QRect(Frame.topLeft() * QtScale, Frame.size() * QtScale), Moved);
    if (Then.Leave)
        return;
    ShowAt(Then.Scale / QtScale, Resized);
}

void FittedWindow::ShowAt(double ViewScale, bool Resized)
{
    const bool AsQtDraws = std::abs(ViewScale - 1) < 0.005;
    QWidget* Before = Shown();
    if (AsQtDraws && m_View) {
        // The view gives the form back. Inside it the form counted as shown:
        // it is hidden to be shown anew on the screen, as the program's own
        // window again, whose closing ends the program.
        m_View.reset();
        m_Form.hide();
        m_Form.setAttribute(Qt::WA_DontShowOnScreen, false);
        m_Form.setAttribute(Qt::WA_QuitOnClose, true);
    } else if (!AsQtDraws && m_View) {
        m_View->SetScale(ViewScale);
        if (Resized)
            PlaceOnDesktopCentre(m_View.get());
    } else if (!AsQtDraws) {
        // Taken off the screen before a view takes it in, or its own window
        // would stay behind, unpainted; then shown again inside the view. The
        // view places itself.
        m_Form.hide();
        m_View = std::make_unique<ScaledWindow>(&m_Form, ViewScale);
        m_Form.show();
    }
    QWidget* Window = Shown();
    if (Window != m_View.get() || Window == Before)
        PlaceOnDesktopCentre(Window);
    if (Window != Before) {
        Window->show();
        Window->activateWindow();
        m_Form.Reshown();
    }
}
