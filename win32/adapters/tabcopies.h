#pragma once

// The tab control, painted from copies of what it drew. Under a visual style
// (Wine's own theme among them) the control draws its page frame by
// stretching the theme's image over its whole area, pages and all, and a
// repaint costs tens of milliseconds, however little of it shows: each page
// switch, focus move onto or off the tabs, and full screen paid it. What it
// draws depends on few things (the tab chosen, the focus, its size and
// font), so each look is drawn once and copied from then on; only the ring
// the pages leave uncovered is kept.

#include <windows.h>

#include <array>
#include <vector>

class TabCopies final {
public:
    TabCopies() = default;
    ~TabCopies();
    TabCopies(const TabCopies&) = delete;
    TabCopies& operator=(const TabCopies&) = delete;

    // Paints Tabs from now on; Covered is the part of its client area the
    // pages lie over, which never shows.
    void Attach(HWND Tabs);
    void SetCovered(const RECT& Covered);
    // The desktop's colours or theme changed: every copy is drawn anew.
    void Forget();

private:
    struct Look {
        LRESULT Page;
        bool Focused;
        LRESULT Cues;  // whether focus rectangles show (WM_QUERYUISTATE)
        LONG Width, Height;
        LRESULT Font;
        bool operator==(const Look&) const = default;
    };
    // The ring round Covered, as the strips above, below, left and right of it.
    struct Copy {
        Look Of;
        RECT Covered;
        std::array<HBITMAP, 4> Strips;
    };
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    Look Now() const;
    void Paint(HDC Dc);
    Copy Draw(const Look& Of);

    HWND Tabs = nullptr;
    RECT Covered{};
    std::vector<Copy> Copies;  // the most recent first
};
