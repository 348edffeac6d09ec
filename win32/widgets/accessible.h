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
#include <utility>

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

// The items of Window, numbered from 1 as MSAA's children are, and how
// many; the window's own name and description, the system's where not given.
struct Source {
    std::function<long()> Count = [] { return 0L; };
    std::function<Item(long Child)> ItemAt = [](long) { return Item{}; };
    std::function<std::wstring()> Name = {};
    std::function<std::wstring()> Description = {};
};

// What a screen reader reads of one window: made at the first request for
// it (WM_GETOBJECT), so that a window no screen reader asks about makes
// nothing, and released when the window goes.
class Object final {
public:
    explicit Object(Source Of)
        : Items(std::move(Of))
    {}
    ~Object() { Forget(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // WM_GETOBJECT for Window; 0 where it asks for another of its objects.
    LRESULT Answer(HWND Window, WPARAM Flags, LPARAM Id);
    // The window is going: the object answers nothing more.
    void Forget();

private:
    Source Items;
    Accessible* Made = nullptr;
};

// Window answers a screen reader through Of from now on, until it goes: a
// control of the system's or one of the program's own, subclassed for it.
void AnswersThrough(HWND Window, Object& Of);

// Tells a screen reader that item Child of Window changed (EVENT_OBJECT_*).
void Notify(HWND Window, DWORD Event, long Child);

}  // namespace msaa
