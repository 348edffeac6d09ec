#include "desktop/adapters/destroyedwindow.h"

#include <QApplication>
#include <QWidget>

#include <cstdint>
#include <cstring>

namespace {

// X11's DestroyNotify as the core protocol lays it out, which xcb hands over
// as it came; spelt out here rather than taken from the xcb headers, which
// building the program does not otherwise need.
struct DestroyNotify {
    std::uint8_t ResponseType;  // 17, its high bit set when another client sent it
    std::uint8_t Pad;
    std::uint16_t Sequence;
    std::uint32_t Event;
    std::uint32_t Window;
};
constexpr std::uint8_t DestroyNotifyCode = 17;

}  // namespace

bool DestroyedWindowCloser::nativeEventFilter(const QByteArray& EventType, void* Message, qintptr*)
{
    if (EventType != "xcb_generic_event_t" || Message == nullptr)
        return false;
    DestroyNotify Event;
    std::memcpy(&Event, Message, sizeof Event);
    if ((Event.ResponseType & 0x7f) != DestroyNotifyCode || Event.Event != Event.Window)
        return false;
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (Window->isVisible() && Window->internalWinId() == Event.Window) {
            QMetaObject::invokeMethod(Window, &QWidget::close, Qt::QueuedConnection);
            break;
        }
    return false;
}

void DestroyedWindowCloser::Install()
{
    static DestroyedWindowCloser Closer;
    qApp->installNativeEventFilter(&Closer);
}
