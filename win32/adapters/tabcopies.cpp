/*
 * Takes over the tab control's painting through a window subclass. On WM_PAINT, Proc has Paint
 * look for a copy matching the control's present look and Covered; if there is none, Draw has the
 * control draw itself into a bitmap and keeps four strips of it. Copies owns those bitmaps, so
 * whatever drops an entry must delete its strips first. While the pointer is over the tabs, the
 * control paints itself as usual.
 */
#include "win32/adapters/tabcopies.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// Together with Proc this identifies the subclass, so setting and removing it must use the same
// number.
constexpr UINT_PTR SubclassId = 28;
// Both pages, with and without the focus, windowed and full screen.
constexpr std::size_t MostCopies = 8;

// The strips of the ring, in the client area: above, below, left and right of Covered.
std::array<RECT, 4> StripsOf(LONG Width, LONG Height, const RECT& Covered)
{
    // Each lower edge is clamped to start from the upper one, so no strip gets a negative size. In
    // a client area of 100 by 80 with Covered (4, 20, 96, 76), the strips are (0, 0, 100, 20), (0,
    // 76, 100, 80), (0, 20, 4, 76) and (96, 20, 100, 76): the side strips stop where the other two
    // begin, so none overlap.
    const LONG Above = std::clamp<LONG>(Covered.top, 0, Height);
    const LONG Below = std::clamp<LONG>(Covered.bottom, Above, Height);
    const LONG Left = std::clamp<LONG>(Covered.left, 0, Width);
    const LONG Right = std::clamp<LONG>(Covered.right, Left, Width);
    return {{{0, 0, Width, Above},
             {0, Below, Width, Height},
             {0, Above, Left, Below},
             {Right, Above, Width, Below}}};
}

// A pointer over the tabs lights the one under it: drawn as it is, not kept.
bool PointerOver(HWND Window)
{
    POINT Pointer{};
    RECT Bounds{};
    GetCursorPos(&Pointer);
    GetWindowRect(Window, &Bounds);
    return PtInRect(&Bounds, Pointer) != FALSE;
}

}  // namespace

TabCopies::~TabCopies()
{
    // Tabs is null if nothing was attached or the control was destroyed first.
    if (Tabs)
        RemoveWindowSubclass(Tabs, Proc, SubclassId);
    Forget();
}

void TabCopies::Attach(HWND Control)
{
    Tabs = Control;
    SetWindowSubclass(Tabs, Proc, SubclassId, reinterpret_cast<DWORD_PTR>(this));
}

void TabCopies::SetCovered(const RECT& Where)
{
    // The strips are cut to fit Covered, so a new area makes the old ones useless; setting the
    // same area again keeps them.
    if (!EqualRect(&Where, &Covered))
        Forget();
    Covered = Where;
}

TabCopies::Look TabCopies::Now() const
{
    RECT Client{};
    GetClientRect(Tabs, &Client);
    return {SendMessageW(Tabs, TCM_GETCURSEL, 0, 0),
            GetFocus() == Tabs,
            SendMessageW(Tabs, WM_QUERYUISTATE, 0, 0),
            Client.right,
            Client.bottom,
            SendMessageW(Tabs, WM_GETFONT, 0, 0)};
}

// Must run within a call of Proc, since DefSubclassProc continues the subclass call in progress.
// Going that way also passes by Proc, which would otherwise swallow the background's erasing. The
// caller takes ownership of the four bitmaps.
TabCopies::Copy TabCopies::Draw(const Look& Of)
{
    // The control draws itself into a bitmap as it would on the screen:
    // its background, then the rest.
    HDC Screen = GetDC(Tabs);
    HDC Whole = CreateCompatibleDC(Screen);
    // Made to match Screen, not Whole: a new memory context holds a monochrome bitmap, and a
    // canvas matching it would lose the colours.
    HBITMAP Canvas =
        CreateCompatibleBitmap(Screen, std::max<LONG>(1, Of.Width), std::max<LONG>(1, Of.Height));
    HGDIOBJ Before = SelectObject(Whole, Canvas);
    DefSubclassProc(Tabs, WM_ERASEBKGND, reinterpret_cast<WPARAM>(Whole), 0);
    DefSubclassProc(Tabs, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(Whole), PRF_CLIENT);
    Copy Made{Of, Covered, {}};
    HDC Strip = CreateCompatibleDC(Screen);
    const auto Strips = StripsOf(Of.Width, Of.Height, Covered);
    for (std::size_t n = 0; n < Strips.size(); ++n) {
        const RECT& Where = Strips[n];
        Made.Strips[n] = CreateCompatibleBitmap(Screen, std::max<LONG>(1, Where.right - Where.left),
                                                std::max<LONG>(1, Where.bottom - Where.top));
        SelectObject(Strip, Made.Strips[n]);
        BitBlt(Strip, 0, 0, Where.right - Where.left, Where.bottom - Where.top, Whole, Where.left, Where.top,
               SRCCOPY);
    }
    // Deleting the context releases the last strip, which Paint is about to select into another
    // one.
    DeleteDC(Strip);
    SelectObject(Whole, Before);
    DeleteObject(Canvas);
    DeleteDC(Whole);
    ReleaseDC(Tabs, Screen);
    return Made;
}

void TabCopies::Paint(HDC Dc)
{
    const Look Wanted = Now();
    auto Found = std::find_if(Copies.begin(), Copies.end(), [&](const Copy& Made) {
        return Made.Of == Wanted && EqualRect(&Made.Covered, &Covered);
    });
    if (Found == Copies.end()) {
        // The list is ordered by use, so the last entry is the one unused for longest, and it
        // makes room for the new one.
        if (Copies.size() == MostCopies) {
            for (HBITMAP Strip : Copies.back().Strips)
                DeleteObject(Strip);
            Copies.pop_back();
        }
        Copies.insert(Copies.begin(), Draw(Wanted));
    } else {
        // Moves the copy found to the front and keeps the order of the others: A, B, C with C
        // found becomes C, A, B.
        std::rotate(Copies.begin(), Found, Found + 1);
    }
    const Copy& Shown = Copies.front();
    HDC From = CreateCompatibleDC(Dc);
    HGDIOBJ Before = SelectObject(From, Shown.Strips[0]);
    const auto Strips = StripsOf(Wanted.Width, Wanted.Height, Covered);
    for (std::size_t n = 0; n < Strips.size(); ++n) {
        const RECT& Where = Strips[n];
        SelectObject(From, Shown.Strips[n]);
        BitBlt(Dc, Where.left, Where.top, Where.right - Where.left, Where.bottom - Where.top, From, 0, 0,
               SRCCOPY);
    }
    // Takes the last strip out of the context, so that a later Forget can delete it.
    SelectObject(From, Before);
    DeleteDC(From);
}

void TabCopies::Forget()
{
    for (const Copy& Made : Copies)
        for (HBITMAP Strip : Made.Strips)
            DeleteObject(Strip);
    Copies.clear();
}

LRESULT CALLBACK TabCopies::Proc(HWND Window, UINT Message, WPARAM W, LPARAM L, UINT_PTR, DWORD_PTR Data)
{
    auto* Self = reinterpret_cast<TabCopies*>(Data);
    switch (Message) {
    case WM_PAINT: {
        // Leaving the switch before BeginPaint keeps the update region for the control's own
        // painting.
        if (PointerOver(Window))
            break;
        PAINTSTRUCT Paint;
        HDC Dc = BeginPaint(Window, &Paint);
        Self->Paint(Dc);
        EndPaint(Window, &Paint);
        return 0;
    }
    case WM_ERASEBKGND:
        if (!PointerOver(Window))
            return 1;  // the copies hold the background too
        break;
    // What changes the drawing beyond the look's key: the texts, the theme.
    case TCM_INSERTITEMW:
    case TCM_SETITEMW:
    case TCM_DELETEITEM:
    // The message still goes on to the control, and the next paint makes a new copy.
    case WM_THEMECHANGED: Self->Forget(); break;
    case WM_NCDESTROY:
        Self->Forget();
        RemoveWindowSubclass(Window, Proc, SubclassId);
        // Keeps the destructor from touching a window that no longer exists.
        Self->Tabs = nullptr;
        break;
    default: break;
    }
    return DefSubclassProc(Window, Message, W, L);
}
