#pragma once

// Starting Qt for the lesson: at the scale the window needs, and with a clear
// word where no window can be shown at all.
//
// Qt's high-DPI scale can only be set before the application object exists,
// yet the screen's size is known only once it does. So the application starts
// as the desktop has it (or at --scale F); where the window, frame included,
// does not fit its screen's work area there (or --scale fit asks for the best
// fit), the screen has told its size, the application object is made again
// with the scale that fits, and only then does anything else (fonts,
// translations, the window) start. A window that fits costs nothing more than
// a look at the screen.
//
// Qt draws a window larger evenly but cannot draw it smaller: a scale below one
// is left to ScaledWindow, with Qt's own scale at one.

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <memory>
#include <string>

#include "view/fit.h"
#include "view/options.h"

class QApplication;
class QScreen;
class QWidget;
class ScaledWindow;

namespace startup {

// The frame a window manager puts round the window, which is known only once
// the window is shown: the core's allowance for a usual title bar and border.
inline const QMargins FrameAllowance{view::fit::UsualFrame.Left, view::fit::UsualFrame.Top,
                                     view::fit::UsualFrame.Right, view::fit::UsualFrame.Bottom};

// A usual task bar's height. Where the compositor places windows and tells
// nothing of its panels (Wayland, as Qt 6.4 speaks it: no work area and no
// bounds for a window), a window that is to lie whole leaves this much of the
// output to them.
inline constexpr int PanelAllowance = 48;

// Where a window may lie whole on a screen of Geometry whose work area Qt
// reports as Available: that work area, or, where the compositor places the
// windows (CompositorPlaces) and Qt knows no work area (it is the whole
// output), the output less a usual panel at its top.
QRect UsableArea(const QRect& Geometry, const QRect& Available, bool CompositorPlaces);

// The same for Screen as Qt reports it now, in device-independent pixels, and
// in device pixels (the scale a window is shown at is chosen in those).
QRect UsableArea(const QScreen* Screen);
QRect UsableDevicePixels(const QScreen* Screen);

// The largest scale at which a window of Client (device-independent pixels)
// and its Frame (device pixels) fits WorkArea (device pixels), within the
// scales --scale accepts.
double FittingScale(const QSize& Client, const QMargins& Frame, const QRect& WorkArea);

// Whether the window fits WorkArea at Scale.
bool FitsAt(double Scale, const QSize& Client, const QMargins& Frame, const QRect& WorkArea);

// Why no window can be shown before Qt is even asked (no display on a desktop
// platform, X11's or Wayland's), as one line to print; empty when Qt may try.
// Qt's own -platform and -display, in Options, count before the environment.
std::string MissingDisplay(const options::Options& Options = {});

// What becomes of the desktop's scale as QT_SCALE_FACTOR gives it (Text, null
// where it is not set). Qt takes any number it reads as it is: zero, a
// negative, NaN or infinity gives no window at all, or one of 65376 pixels
// square. So a factor that is not a finite number above zero is left out, as
// if it were not set, and one below the smallest the window is shown at is
// refused as --scale refuses it.
struct ScaleFactorCheck {
    enum Verdict { Take, Ignore, Refuse } What = Take;
    std::string Line;  // what to print, for Ignore (empty for an empty text) and Refuse
};
ScaleFactorCheck CheckScaleFactor(const char* Text);

// The scale the window is to be shown at, given the screen's device-pixel
// ratio now and its work area in device pixels. A scale asked for by hand
// that is too large for the work area is lowered to the largest that fits.
double WantedScale(const options::Options& Options, double Now, const QSize& Client, const QRect& WorkArea);

// What becomes of a shown window when its screen's size or work area changes
// and the work area is now WorkArea (device pixels): left where it is, as it
// is, when the user has moved it (Moved) and its Frame (device pixels) still
// lies whole in the work area; else fitted and placed again as at start, at
// the scale WantedScale gives for the desktop's own scale DesktopScale.
struct Refit {
    bool Leave = false;
    double Scale = 1;  // where not left
};
Refit AfterScreenChange(const options::Options& Options, double DesktopScale, const QSize& Client,
                        const QRect& WorkArea, const QRect& Frame, bool Moved);

// How a scale is split between Qt's high-DPI scaling, which only enlarges,
// and a ScaledWindow, which only shrinks.
struct ScaleSplit {
    double Qt = 1;
    double View = 1;
};
ScaleSplit Split(double Scale);

struct Started {
    std::unique_ptr<QApplication> Application;
    double ViewScale = 1;     // below one: show the window through a ScaledWindow
    double DesktopScale = 1;  // the screen's scale as Qt started, which a window that fits keeps
};

// Why no window platform could start, as one line to print, from what Qt
// said while it tried.
std::string WhyNoWindow(const QStringList& QtSaid);

// Makes the application object at the scale the window needs. Where no window
// platform can start, prints one line that says what is missing and ends the
// program with exit status 1, without Qt's abort; a desktop scale that is too
// small ends it with exit status 2, as a bad option does.
Started StartApplication(int& argc, char** argv, const options::Options& Options, const QSize& Client);

// Shows Window at ViewScale: itself at one, or through a ScaledWindow below,
// which is returned and must go before the window it gives back.
std::unique_ptr<ScaledWindow> ShowWindow(QWidget& Window, double ViewScale);

}  // namespace startup
