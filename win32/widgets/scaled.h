#pragma once

// What the window draws with at a scale: the fonts of the layout's looks,
// the buttons' images and the listing's row height. Made once for each scale
// the window takes (windowed, full screen, a monitor of other dots per inch:
// a few at most) and each button face (the disabled images fade towards it),
// so that full screen and back remake nothing.

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <vector>

#include "lesson/lesson.h"
#include "view/layout.h"
#include "view/looks.h"

class Scaled final {
public:
    explicit Scaled(HINSTANCE Images)
        : Instance(Images)
    {}
    ~Scaled();
    Scaled(const Scaled&) = delete;
    Scaled& operator=(const Scaled&) = delete;

    // From now on, what is made for Scale on buttons of Face: made where it was not.
    void Use(double Scale, view::looks::Rgb Face);

    double Scale() const { return Kept.front().Scale; }
    HFONT Font(view::layout::Look Which) const { return Kept.front().Fonts[static_cast<std::size_t>(Which)]; }
    HIMAGELIST Glyphs(lesson::Button Which) const { return Kept.front().Glyphs[lesson::IndexOf(Which)]; }
    // A listing row's height in device pixels: the font's character height,
    // its internal leading aside, as the lesson's window stacks its rows.
    int RowPixels() const { return Kept.front().RowPixels; }
    // The listing font's internal leading, drawn above its row.
    int RowLead() const { return Kept.front().RowLead; }

private:
    static constexpr std::size_t Looks = static_cast<std::size_t>(view::layout::Look::Strip) + 1;
    struct Made {
        double Scale;
        view::looks::Rgb Face;
        std::array<HFONT, Looks> Fonts;
        std::array<HIMAGELIST, lesson::ButtonCount> Glyphs;  // in the order of lesson::AllButtons
        int RowPixels;
        int RowLead;
    };
    static void Free(const Made& Things);

    HINSTANCE Instance;
    std::vector<Made> Kept;  // the most recent first
};
