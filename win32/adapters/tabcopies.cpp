#include "win32/adapters/tabcopies.h"

#include <commctrl.h>

#include <algorithm>

namespace {

constexpr UINT_PTR SubclassId = 28;
// Both pages, with and without the focus, windowed and full screen.
constexpr std::size_t MostCopies = 8;

// A part of the ring: where it lies in the client area, in which bitmap and where in it.
struct Part {
    RECT Where;
    bool InAcross;
    POINT At;
};

std::vector<Part> PartsOf(LONG Width, LONG Height, const RECT& Covered)
{
    const LONG Above = std::clamp<LONG>(Covered.top, 0, Height);
    const LONG Below = std::clamp<LONG>(Covered.bottom, Above, Height);
    const LONG Left = std::clamp<LONG>(Covered.left, 0, Width);
    const LONG Right = std::clamp<LONG>(Covered.right, Left, Width);
    return {{{0, 0, Width, Above}, true, {0, 0}},
            {{0, Below, Width, Height}, true, {0, Above}},
            {{0, Above, Left, Below}, false, {0, 0}},
            {{Right, Above, Width, Below}, false, {Left, 0}}};
}

SIZE AcrossSize(LONG Width, LONG Height, const RECT& Covered)
{
    const auto Parts = PartsOf(Width, Height, Covered);
    return {Width, std::max<LONG>(1, Parts[0].Where.bottom + (Parts[1].Where.bottom - Parts[1].Where.top))};
}

SIZE DownSize(LONG Width, LONG Height, const RECT& Covered)
{
    const auto Parts = PartsOf(Width, Height, Covered);
    return {std::max<LONG>(1, Parts[2].Where.right + (Parts[3].Where.right - Parts[3].Where.left)),
            std::max<LONG>(1, Parts[2].Where.bottom - Parts[2].Where.top)};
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

TabCopies::Copy TabCopies::Draw(const Look& Of)
{
    // The control draws itself into a bitmap as it would on the screen:
    // its background, then the rest.
    HDC Screen = GetDC(Tabs);
    HDC Whole = CreateCompatibleDC(Screen);
    HBITMAP Canvas =
        CreateCompatibleBitmap(Screen, std::max<LONG>(1, Of.Width), std::max<LONG>(1, Of.Height));
    HGDIOBJ Before = SelectObject(Whole, Canvas);
    DefSubclassProc(Tabs, WM_ERASEBKGND, reinterpret_cast<WPARAM>(Whole), 0);
    DefSubclassProc(Tabs, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(Whole), PRF_CLIENT);
    const SIZE AcrossPixels = AcrossSize(Of.Width, Of.Height, Covered);
    const SIZE DownPixels = DownSize(Of.Width, Of.Height, Covered);
    Copy Made{Of, Covered, CreateCompatibleBitmap(Screen, AcrossPixels.cx, AcrossPixels.cy),
              CreateCompatibleBitmap(Screen, DownPixels.cx, DownPixels.cy)};
    HDC Ring = CreateCompatibleDC(Screen);
    for (const Part& Piece : PartsOf(Of.Width, Of.Height, Covered)) {
        SelectObject(Ring, Piece.InAcross ? Made.Across : Made.Down);
        BitBlt(Ring, Piece.At.x, Piece.At.y, Piece.Where.right - Piece.Where.left,
               Piece.Where.bottom - Piece.Where.top, Whole, Piece.Where.left, Piece.Where.top, SRCCOPY);
    }
    DeleteDC(Ring);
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
        if (Copies.size() == MostCopies) {
            DeleteObject(Copies.back().Across);
            DeleteObject(Copies.back().Down);
            Copies.pop_back();
        }
        Copies.insert(Copies.begin(), Draw(Wanted));
    } else {
        std::rotate(Copies.begin(), Found, Found + 1);
    }
    const Copy& Shown = Copies.front();
    HDC From = CreateCompatibleDC(Dc);
    HGDIOBJ Before = SelectObject(From, Shown.Across);
    for (const Part& Piece : PartsOf(Wanted.Width, Wanted.Height, Covered)) {
        SelectObject(From, Piece.InAcross ? Shown.Across : Shown.Down);
        BitBlt(Dc, Piece.Where.left, Piece.Where.top, Piece.Where.right - Piece.Where.left,
               Piece.Where.bottom - Piece.Where.top, From, Piece.At.x, Piece.At.y, SRCCOPY);
    }
    SelectObject(From, Before);
    DeleteDC(From);
}

void TabCopies::Forget()
{
    for (const Copy& Made : Copies) {
        DeleteObject(Made.Across);
        DeleteObject(Made.Down);
    }
    Copies.clear();
}

LRESULT CALLBACK TabCopies::Proc(HWND Window, UINT Message, WPARAM W, LPARAM L, UINT_PTR, DWORD_PTR Data)
{
    auto* Self = reinterpret_cast<TabCopies*>(Data);
    switch (Message) {
    case WM_PAINT: {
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
    case WM_THEMECHANGED: Self->Forget(); break;
    case WM_NCDESTROY:
        Self->Forget();
        RemoveWindowSubclass(Window, Proc, SubclassId);
        Self->Tabs = nullptr;
        break;
    default: break;
    }
    return DefSubclassProc(Window, Message, W, L);
}
