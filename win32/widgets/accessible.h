#pragma once

// What a screen reader reads of the parts the window paints itself (the value
// panels, the listing's rows, the step's sentence): MSAA's IAccessible for a
// window whose client holds a list of simple items. The window itself is
// answered by the system's own object; only the items are ours, and, where
// given, the window's own name and description (the screen's and the copy
// page's text boxes have names of their own, the buttons the step's sentence
// as their description).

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

// The items of Window, numbered from 1 as MSAA's children are, and how
// many; the window's own name and description, the system's where not given.
struct Source {
    std::function<long()> Count = [] { return 0L; };
    std::function<Item(long Child)> ItemAt = [](long) { return Item{}; };
    std::function<std::wstring()> Name = {};
    std::function<std::wstring()> Description = {};
};

// Window, a control of the system's or a window of the program's own,
// answers a screen reader with Items from now on: through an object made at
// the first request for it (WM_GETOBJECT), so that a window no screen reader
// asks about makes none, and released when the window goes.
void Answers(HWND Window, Source Items);

// Tells a screen reader that item Child of Window changed (EVENT_OBJECT_*).
void Notify(HWND Window, DWORD Event, long Child);

}  // namespace msaa
