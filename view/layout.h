#pragma once

// The window's controls as data, one row per control, in the order the window
// is laid out: names, parents, rectangles, captions, looks and the footer's
// buttons. Every frontend (the desktop window, the browser page, the Windows
// program) is built from these tables, so all show the same window.
//
// Rectangles are Left, Top, Width, Height inside the parent's client area, in
// the window's own pixels (96 per inch); fonts are pixel heights. Captions are
// source texts that a translation replaces, under the context Context.

#include <array>
#include <span>
#include <string_view>

#include "lesson/display.h"
#include "lesson/lesson.h"
#include "view/picture.h"

#ifndef LESSON_TEXT
#define LESSON_TEXT(Context, Text) Text
#endif

namespace view::layout {

inline constexpr const char* Context = "TForm1";

struct Size {
    int Width;
    int Height;
};
struct Rect {
    int Left;
    int Top;
    int Width;
    int Height;
};

inline constexpr Size ClientSize{972, 672};
// Where each page's client area lies in the window: inside the tab control's
// frame, below its row of tabs.
inline constexpr Rect PageArea{4, 24, 964, 644};
inline constexpr Size PageSize{PageArea.Width, PageArea.Height};
inline constexpr const char* Title =
    LESSON_TEXT("TForm1", "Обработка двумерных массивов. Кол-во чисел больше 5.");
inline constexpr const char* PageControl = "PageControl1";

struct Font {
    const char* Face;
    int PixelHeight;
    bool Bold;
};
inline constexpr const char* Tahoma = "Tahoma";
inline constexpr const char* CourierNew = "Courier New";

// How a control's text looks; a static text takes no mouse input and passes it
// to what lies beneath, keeping its colour.
enum class Look { Form, Heading, Name, Number, Value, Screen, Listing, CopyPage, Strip };
struct LookRow {
    Font Face;
    display::TColor Color;
    bool Static;
};
LookRow LookOf(Look Which);

// The two pages, first to last.
struct PageRow {
    const char* Name;
    const char* Caption;
};
std::span<const PageRow> Pages();
inline constexpr int DemoPage = 0;
inline constexpr int CopyPage = 1;

enum class Bevel { Raised, None };
struct PanelRow {
    const char* Name;
    const char* Parent;
    Rect Where;
    Bevel Outer;
    bool OwnBackground;  // paints plain button face instead of its parent's background
};
// The panels of the first page, the listing's aside.
std::span<const PanelRow> Panels();

// The listing: a scroll box on the first page holding one raised panel, which
// holds the line-number gutter, a blank spacer and the code column side by
// side, all white. The rows are made from the lesson's text at start.
struct ListingLayout {
    const char* ScrollBox;
    Rect Where;          // in the first page, with a sunken 2-pixel border
    const char* Holder;  // the raised panel inside the scroll box
    const char* Gutter;  // line numbers
    int GutterWidth;
    const char* Spacer;
    int SpacerWidth;
    const char* Code;  // the code lines
    int PanelMargin;   // added below the rows, so the scroll box reaches the last one
};
const ListingLayout& Listing();

enum class Align { TopLeft, TopCentre };
struct LabelRow {
    const char* Name;
    const char* Parent;
    const char* Caption;  // a source text; the names and numbers are not translated
    Rect Where;
    Look Style;
    Align Alignment = Align::TopLeft;
    bool Translated = true;
};
// Labels lie beneath the panels that share their parent.
std::span<const LabelRow> Labels();

// The boxes and cells, back to front: where neighbouring cells overlap, the
// later one lies in front.
struct ValueRow {
    const char* Name;
    int Left;
    int Top;
    Place Shows;
};
inline constexpr const char* ValueParent = "Panel2";
inline constexpr Size ValueSize{60, 57};
std::span<const ValueRow> ValuePanels();
const ValueRow& ValuePanelOf(const Place& Shows);

// The screen: a read-only text box in the screen's panel.
struct ScreenLayout {
    const char* Name;
    const char* Parent;
    Rect Where;
    display::TColor Background;
    const char* Heading;  // the label above it, which names it
};
const ScreenLayout& Screen();

// The footer's buttons, left to right, in the order of lesson::AllButtons.
struct ButtonRow {
    lesson::Button Which;
    const char* Name;
    int Left;
    int Width;
    const char* Caption;
    const char* Glyph;  // the image's name among the resources: buttons/<Glyph>.bmp
};
inline constexpr const char* ButtonParent = "Panel6";
inline constexpr int ButtonTop = 1;
inline constexpr int ButtonHeight = 40;
inline constexpr int GlyphSize = 24;
std::span<const ButtonRow> Buttons();
const ButtonRow& ButtonOf(lesson::Button Which);

// The copy page's read-only text box, filling the second page.
struct CopyPageLayout {
    const char* Name;
    Rect Where;
};
const CopyPageLayout& CopyText();

// The predict mode's strip: below the window's content, as wide as the
// window, shown only in the mode, the window taller by its height. From left
// to right: the question with its value field, the verdict, the score; the
// field is shown only while a value is asked.
struct PredictStripLayout {
    const char* Name;
    int Height;
    Rect Question;
    Rect Field;
    Rect Verdict;
    Rect Score;
};
const PredictStripLayout& PredictStrip();
// The window's client area with the strip.
inline constexpr Size ClientSizePredicting{ClientSize.Width, ClientSize.Height + 40};

// Where a rectangle given in Parent's client area (a page or a panel of the
// first page) lies on the page: moved by the places of Parent and the
// panels that hold it.
Rect OnPage(const char* Parent, Rect Where);
// A box or cell on the first page.
Rect OnPage(const ValueRow& Row);

inline constexpr const char* TimerName = "Timer1";

}  // namespace view::layout
