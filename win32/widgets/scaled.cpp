/*
 * Keeps up to four sets of fonts and button images, the one in use at the front, where the getters
 * read it. Use has to come before any getter, since an empty list has no front.
 */
#include "win32/widgets/scaled.h"

#include <algorithm>

#include "win32/widgets/gdi.h"

Scaled::~Scaled()
{
    for (const Made& Things : Kept)
        Free(Things);
}

void Scaled::Free(const Made& Things)
{
    for (HIMAGELIST List : Things.Glyphs)
        if (List)
            ImageList_Destroy(List);
    for (HFONT Shape : Things.Fonts)
        DeleteObject(Shape);
}

void Scaled::Use(double Scale, view::looks::Rgb Face)
{
    namespace layout = view::layout;
    // Both must match: a new face at a known scale makes a whole new set, fonts included.
    const auto Known = std::find_if(Kept.begin(), Kept.end(), [Scale, Face](const Made& Things) {
        return Things.Scale == Scale && Things.Face == Face;
    });
    if (Known != Kept.end()) {
        // The found set moves to the front and the others keep their order: A, B, C becomes C, A,
        // B. The last is thus the one longest unused.
        std::rotate(Kept.begin(), Known, Known + 1);
        return;
    }
    constexpr std::size_t MostScales = 4;
    if (Kept.size() == MostScales) {
        // Its handles die here, so a control still holding one of these fonts needs a new one.
        Free(Kept.back());
        Kept.pop_back();
    }
    Made Things{Scale, Face, {}, {}, 0, 0};
    for (std::size_t Look = 0; Look < Looks; ++Look)
        Things.Fonts[Look] = gdi::MakeFont(layout::LookOf(static_cast<layout::Look>(Look)).Face, Scale);
    const int Glyph = gdi::Scaler{Scale, {0, 0}}(layout::GlyphSize);
    for (const layout::ButtonRow& Row : layout::Buttons())
        Things.Glyphs[lesson::IndexOf(Row.Which)] = gdi::ButtonGlyphs(Instance, Row.Glyph, Glyph, Face);
    HDC Dc = GetDC(nullptr);
    HGDIOBJ Before = SelectObject(Dc, Things.Fonts[static_cast<std::size_t>(layout::Look::Listing)]);
    TEXTMETRICW Metrics{};
    GetTextMetricsW(Dc, &Metrics);
    SelectObject(Dc, Before);
    ReleaseDC(nullptr, Dc);
    // GDI's line of Tahoma at 24 pixels is 29, and 22 such lines would not
    // fit the listing's box.
    Things.RowPixels = Metrics.tmHeight - Metrics.tmInternalLeading;
    Things.RowLead = Metrics.tmInternalLeading;
    Kept.insert(Kept.begin(), Things);
}
