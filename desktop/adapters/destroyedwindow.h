#pragma once

#include <QAbstractNativeEventFilter>

// Closes a window of the program whose X11 window was destroyed from outside
// (xdotool windowclose does that): Qt 6.4 does not notice and goes on as if
// the window were still shown, so the program would never end. The window is
// closed as its close button closes it, from the event loop.
class DestroyedWindowCloser final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& EventType, void* Message, qintptr* Result) override;

    // One for the application, for as long as it lives.
    static void Install();
};
