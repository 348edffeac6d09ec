#pragma once

// A window class of the program's own: each of its windows hands every
// message to the object it was made for (CreateWindowEx's last argument),
// which Windows knows only as a pointer kept with the window, from the first
// message on until the last.

#include <windows.h>

namespace windowclass {

template <typename Owner, LRESULT (Owner::*Handle)(HWND, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK Routed(HWND Window, UINT Message, WPARAM W, LPARAM L)
{
    if (Message == WM_NCCREATE)
        SetWindowLongPtrW(Window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(L)->lpCreateParams));
    auto* Object = reinterpret_cast<Owner*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    if (Message == WM_NCDESTROY)
        SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
    return Object ? (Object->*Handle)(Window, Message, W, L) : DefWindowProcW(Window, Message, W, L);
}

// Registers the class Name, whose windows are routed to Owner's Handle, once
// in the process (a second registration fails, and changes nothing).
// Background: the brush that erases them; none where they paint every pixel.
template <typename Owner, LRESULT (Owner::*Handle)(HWND, UINT, WPARAM, LPARAM)>
void Register(HINSTANCE Instance, const wchar_t* Name, HBRUSH Background = nullptr, HICON Icon = nullptr)
{
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof Class;
    Class.hInstance = Instance;
    Class.hCursor = LoadCursor(nullptr, IDC_ARROW);
    Class.lpfnWndProc = Routed<Owner, Handle>;
    Class.hbrBackground = Background;
    Class.hIcon = Icon;
    Class.lpszClassName = Name;
    RegisterClassExW(&Class);
}

}  // namespace windowclass
