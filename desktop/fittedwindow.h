#pragma once

// The lesson's window on its screen for as long as the program runs: shown at
// the scale chosen at start, and fitted and placed again, as at start, when
// the screen's size or work area changes while the lesson runs (a projector
// plugged in, the resolution changed, a panel added), unless the user has
// moved the window and it still lies whole in the new work area.
//
// Qt's own scale is set once, at start; another scale is drawn through a
// ScaledWindow, larger or smaller, and where the scale comes back to Qt's the
// form is shown itself again. Full screen stays full screen (the full-screen
// view follows its screen) and the window is fitted once it is left.

#include <QObject>
#include <QRect>

#include <memory>
#include <optional>

#include "view/options.h"

class QScreen;
class QWidget;
class ScaledWindow;
class TForm1;

class FittedWindow final : public QObject {
    Q_OBJECT

public:
    // Shows Form at ViewScale (below one, through a view), as StartApplication
    // chose; DesktopScale is the screen's scale then, which a window that fits
    // keeps. Options says what the user asked for (--scale).
    FittedWindow(TForm1& Form, const options::Options& Options, double DesktopScale, double ViewScale);
    ~FittedWindow() override;  // the view goes before the form it shows

    // The window that shows the lesson on the desktop: the form, or a view.
    QWidget* Shown() const;
    // The scale it is shown at: Qt's and the view's together.
    double Scale() const;

    // The screen's work area is now WorkArea (device pixels): refits the
    // window as a change of the screen does; Resized: the window's own size
    // changed, and it is fitted and placed anew wherever the user put it.
    // Full screen, it waits until full screen is left.
    void Fit(const QRect& WorkArea, bool Resized = false);

private:
    void Watch(QScreen* Screen);
    void ScreenChanged();
    void ShowAt(double ViewScale, bool Resized = false);

    TForm1& m_Form;
    options::Options m_Options;
    double m_DesktopScale;
    std::unique_ptr<ScaledWindow> m_View;
    std::optional<QRect> m_Waiting;  // a work area that came while full screen
    bool m_Scheduled = false;
};
