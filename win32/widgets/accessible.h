#pragma once

// What a screen reader reads of the parts the window paints itself (the value
// panels, the listing's rows, the step's sentence): MSAA's IAccessible for a
// window whose client holds a list of simple items. The window itself is
// answered by the system's own object; only the items are ours, and, where
// given, the window's own description (the buttons carry the step's
// sentence).

#include <windows.h>

#include <functional>
#include <string>

namespace msaa {

struct Item {
    std::wstring Name;
    std::wstring Value;
    std::wstring Description;
    long Role = 0;   // ROLE_SYSTEM_*
    long State = 0;  // STATE_SYSTEM_*
    RECT Where{};    // in the window's client area
};

class Accessible;

// The items of Window, numbered from 1 as MSAA's children are, and how many.
struct Source {
    std::function<long()> Count;
    std::function<Item(long Child)> ItemAt;
    std::function<std::wstring()> Description = {};  // the window's own; the system's where not given
};

// The object of Window, made once and kept until Forget.
Accessible* Make(HWND Window, Source Items);
// WM_GETOBJECT for the window of Object.
LRESULT Answer(Accessible* Object, WPARAM Flags, LPARAM Id);
// The window is going: the object answers nothing more, and is released.
void Forget(Accessible*& Object);

// Tells a screen reader that item Child of Window changed (EVENT_OBJECT_*).
void Notify(HWND Window, DWORD Event, long Child);

}  // namespace msaa
