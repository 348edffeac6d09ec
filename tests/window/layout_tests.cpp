// The lesson window, offscreen, against the measurements of its design: where
// each control stands, its texts, fonts and colours, the buttons' images, the
// listing and the value panels.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "desktop/widgets/fonts.h"
#include "tests/support/lessonwindow.h"
#include "view/looks.h"

using namespace support;

// Holds the lesson window to literal expected values: widgets are looked up by object name, and
// their geometry, fonts, palettes, icons and painted pixels are compared with tables and constants
// in the tests. GoogleTest makes a new fixture object for each window test, so the tests do not
// depend on the order they run in. Most look at the window as it first stands; the two on the
// value panels also click Start and step forward, because cell values and the yellow mark appear
// only during a run. Pixel checks read images grabbed from widgets or made from icons.
TEST_F(LessonWindow, ControlsStandWhereTheLayoutPutsThem)
{
    // Name, parent, rectangle inside the parent: numbers from the layout.
    const struct {
        const char* Name;
        const char* Parent;
        // The rectangles depend on each other: heights 27 + 575 + 42 fill the page's 644, widths
        // 441 + 523 its 964, and bbNext starts at 81 where bbStart ends. Moving one control
        // usually means changing its neighbours' rows too.
        QRect Rect;
    } Rows[] = {
        {"PageControl1", "", {0, 0, 972, 672}},
        {"Panel7", "Демонстрация", {0, 0, 964, 27}},
        {"Label4", "Panel7", {1, 1, 962, 25}},
        {"Panel6", "Демонстрация", {0, 602, 964, 42}},
        {"bbStart", "Panel6", {0, 1, 81, 40}},
        {"bbNext", "Panel6", {81, 1, 75, 40}},
        {"bbStop", "Panel6", {156, 1, 75, 40}},
        {"bbAuto", "Panel6", {249, 1, 81, 40}},
        {"bbPauseAuto", "Panel6", {330, 1, 81, 40}},
        {"Label9", "Panel6", {781, 25, 180, 13}},
        {"ScrollBox1", "Демонстрация", {0, 27, 441, 575}},
        {"Panel2", "Демонстрация", {441, 27, 523, 575}},
        {"Label3", "Panel2", {4, 2, 517, 23}},
        {"Panel5", "Panel2", {1, 321, 521, 253}},
        {"Label8", "Panel5", {3, 1, 517, 23}},
        {"mOut", "Panel5", {0, 25, 521, 228}},
        {"Label2", "Panel2", {97, 43, 124, 29}},
        {"Label1", "Panel2", {329, 98, 21, 29}},
        {"Label19", "Panel2", {422, 98, 21, 29}},
        {"Label6", "Panel2", {329, 206, 26, 29}},
        {"Label5", "Panel2", {10, 93, 12, 23}},
        {"Label20", "Panel2", {10, 149, 12, 23}},
        {"Label21", "Panel2", {10, 205, 12, 23}},
        {"Label18", "Panel2", {46, 243, 12, 23}},
        {"Label10", "Panel2", {103, 243, 12, 23}},
        {"Label11", "Panel2", {161, 243, 12, 23}},
        {"Label12", "Panel2", {218, 243, 12, 23}},
        {"Label13", "Panel2", {276, 243, 12, 23}},
        {"z_i", "Panel2", {356, 78, 60, 57}},
        {"z_j", "Panel2", {449, 78, 60, 57}},
        {"z_k", "Panel2", {356, 186, 60, 57}},
        {"za11", "Panel2", {28, 78, 60, 57}},
        {"za15", "Panel2", {254, 78, 60, 57}},
        {"za23", "Panel2", {140, 132, 60, 57}},
        {"za31", "Panel2", {28, 186, 60, 57}},
        {"za35", "Panel2", {254, 186, 60, 57}},
        {"Memo1", "TabSheet2", {0, 0, 964, 644}},
    };
    // Has to run before the loop, because the Memo1 row looks up a control of the second page.
    W->CopyPage();  // built when first shown
    for (const auto& R : Rows) {
        SCOPED_TRACE(R.Name);
        QWidget* Widget = Control(U(R.Name));
        // Ends the whole test on a missing control, since the next line would dereference null;
        // the trace above tells which row it was.
        ASSERT_NE(Widget, nullptr);
        EXPECT_EQ(Widget->geometry(), R.Rect);
        // A row without a parent name expects the form itself as the direct parent.
        if (*R.Parent)
            EXPECT_EQ(Widget->parentWidget()->objectName(), U(R.Parent));
        else
            EXPECT_EQ(Widget->parentWidget(), Form.get());
    }
    EXPECT_EQ(Form->size(), QSize(972, 672));
    // Equal minimum and maximum sizes keep the user from resizing the window. The predict mode
    // makes it 40 pixels taller, so these numbers hold only with that mode off.
    EXPECT_EQ(Form->minimumSize(), QSize(972, 672));
    EXPECT_EQ(Form->maximumSize(), QSize(972, 672));
    EXPECT_EQ(Form->windowTitle(), U("Обработка двумерных массивов. Кол-во чисел больше 5."));
    // Both pages have a client area of exactly 964 × 644.
    EXPECT_EQ(Control(U("Демонстрация"))->size(), QSize(964, 644));
    // A tab widget need not give a hidden page its final size, so the page is made current before
    // it is measured.
    W->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(Control(U("TabSheet2"))->size(), QSize(964, 644));
    W->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(W->PageControl1->tabText(0), U("Демонстрация"));
    EXPECT_EQ(W->PageControl1->tabText(1), U("Скопировать текст программы"));
    EXPECT_EQ(W->PageControl1->currentIndex(), 0);
    // The listing: a 437 × 571 client area, the gutter, the spacer and the code.
    EXPECT_EQ(W->ScrollBox1->contentsRect(), QRect(2, 2, 437, 571));
    EXPECT_EQ(W->Panel8->pos(), QPoint(0, 0));
    // The three columns tile Panel8 inside a border of one pixel: the gutter starts at 1 and is 30
    // wide, the spacer starts at 31 and is 15 wide, the code starts at 46.
    EXPECT_EQ(Control(U("NPanel"))->geometry().topLeft(), QPoint(1, 1));
    EXPECT_EQ(Control(U("NPanel"))->width(), 30);
    EXPECT_EQ(Control(U("Panel1"))->geometry().topLeft(), QPoint(31, 1));
    EXPECT_EQ(Control(U("Panel1"))->width(), 15);
    EXPECT_EQ(Control(U("CodePanel"))->geometry().topLeft(), QPoint(46, 1));
    // QRect::right() is the last column inside the rectangle, left + width - 1. In a panel 400
    // wide the last column is 399, the border, so the code has to end at 398.
    EXPECT_EQ(Control(U("CodePanel"))->geometry().right(), W->Panel8->width() - 2);
}

TEST_F(LessonWindow, TextsFontsAndColoursAreTheLessons)
{
    const struct {
        const char* Name;
        const char* Caption;
        const char* Family;
        // QFont::pixelSize() returns -1 for a font sized in points, so this also checks that sizes
        // are set in pixels and do not vary with the screen's resolution.
        int Pixels;
        bool Bold;
    } Rows[] = {
        {"Label4", "Задание: определить количество элементов этого массива значения которых больше 5.",
         "Tahoma", 11, false},
        {"Label3", "Память:", "Tahoma", 19, false},
        {"Label8", "Экран:", "Tahoma", 19, false},
        {"Label2", "Массив А:", "Tahoma", 24, true},
        {"Label1", "I:", "Tahoma", 24, true},
        {"Label19", "J:", "Tahoma", 24, true},
        {"Label6", "K:", "Tahoma", 24, true},
        {"Label5", "1", "Tahoma", 19, true},
        {"Label21", "3", "Tahoma", 19, true},
        {"Label13", "5", "Tahoma", 19, true},
    };
    for (const auto& R : Rows) {
        SCOPED_TRACE(R.Name);
        auto* Label = Control<QLabel>(U(R.Name));
        ASSERT_NE(Label, nullptr);
        EXPECT_EQ(Label->text(), U(R.Caption));
        // This is the family asked for, which matches even where the font is not installed;
        // QFontInfo further down tells which one is really used.
        EXPECT_EQ(Label->font().family(), U(R.Family));
        EXPECT_EQ(Label->font().pixelSize(), R.Pixels);
        EXPECT_EQ(Label->font().bold(), R.Bold);
    }
    EXPECT_EQ(Form->font().family(), U("Tahoma"));
    EXPECT_EQ(Form->font().pixelSize(), 11);
    EXPECT_EQ(W->CopyPage()->font().pixelSize(), 24);
    EXPECT_FALSE(W->CopyPage()->font().bold());
    // Tahoma is really drawn where it is installed, Wine's copy included.
    EXPECT_EQ(QFontInfo(Control<QLabel>(U("Label2"))->font()).family(), U("Tahoma"));

    // Headings light grey, other static labels in the window-text colour,
    // although none of them takes mouse input.
    EXPECT_EQ(Control(U("Label3"))->palette().color(QPalette::WindowText), Silver);
    EXPECT_EQ(Control(U("Label8"))->palette().color(QPalette::WindowText), Silver);
    // Compared with the form's own palette and not with a constant, so the expected colour follows
    // the desktop's.
    EXPECT_EQ(Control(U("Label2"))->palette().color(QPalette::WindowText),
              Form->palette().color(QPalette::WindowText));
    // The attribute lets the mouse through to whatever lies beneath without disabling the label; a
    // disabled one would take its text colour from the palette's Disabled group.
    for (const char* Name : {"Label3", "Label8", "Label2", "Label1", "Label13"})
        EXPECT_TRUE(Control(U(Name))->testAttribute(Qt::WA_TransparentForMouseEvents)) << Name;

    EXPECT_EQ(W->mOut->palette().color(QPalette::Base), QColor(255, 251, 240));
    EXPECT_TRUE(W->ScreenText()->isReadOnly());
    EXPECT_TRUE(W->CopyPage()->isReadOnly());
    EXPECT_EQ(ScreenText(), QString());

    // In the order of W->Buttons, as one index reads both. If ButtonCount grew, the entries not
    // listed here would be null pointers, so a new button needs its caption added.
    const std::array<const char*, lesson::ButtonCount> Captions{"Start", "Next", "Stop", "Auto", "Pause"};
    for (std::size_t n = 0; n < lesson::ButtonCount; ++n) {
        EXPECT_EQ(W->Buttons[n]->text(), U(Captions[n]));
        // A QPushButton clicks itself on Return only when it is default or auto-default. With both
        // off, Return is left to the window's own key handling.
        EXPECT_FALSE(W->Buttons[n]->isDefault());
        EXPECT_FALSE(W->Buttons[n]->autoDefault());
    }
    EXPECT_EQ(Enabled(), Idle);
    EXPECT_FALSE(W->Timer1->Armed());
    EXPECT_EQ(Form->Core().Interval(), 1000);
    // Qt's default coarse timers may be off by up to 5 percent, which would make Auto's pace
    // uneven.
    EXPECT_EQ(W->Timer1->TimerType(), Qt::PreciseTimer);
}

TEST_F(LessonWindow, ButtonsShowTheirDiscWithoutTheMagentaAround)
{
    for (QPushButton* Button : {W->bbStart, W->bbNext, W->bbStop, W->bbAuto, W->bbPauseAuto}) {
        SCOPED_TRACE(Button->objectName().toStdString());
        ASSERT_FALSE(Button->icon().isNull());
        EXPECT_EQ(Button->iconSize(), QSize(24, 24));
        const QImage Image = Button->icon().pixmap(24, 24).toImage();
        EXPECT_EQ(qAlpha(Image.pixel(0, 0)), 0);  // outside the disc: transparent
        // Coordinates run from 0 to 23, so this is the bottom left corner.
        EXPECT_EQ(qAlpha(Image.pixel(0, 23)), 0);
        EXPECT_EQ(qAlpha(Image.pixel(12, 11)), 255);  // the disc itself
        // Disabled buttons get the lesson's faded look of the same image:
        // its grey halfway to the button's face.
        const QImage Disabled = Button->icon().pixmap(QSize(24, 24), QIcon::Disabled).toImage();
        EXPECT_EQ(qAlpha(Disabled.pixel(0, 0)), 0);
        const QColor Face = Button->palette().color(QPalette::Button);
        for (const QPoint& At : {QPoint(12, 11), QPoint(11, 19)}) {
            const QRgb Pixel = Image.pixel(At);
            // The expected colour comes from the view's own function, applied to the normal
            // image's pixel and the current button face. The test therefore checks that the icon
            // follows that rule, under whatever palette is in use.
            const view::looks::Rgb Faded = view::looks::DisabledGlyph(
                {qRed(Pixel), qGreen(Pixel), qBlue(Pixel)}, {Face.red(), Face.green(), Face.blue()});
            // QColor made from a QRgb ignores alpha, so only the colours are compared.
            EXPECT_EQ(QColor(Disabled.pixel(At)), QColor(Faded.Red, Faded.Green, Faded.Blue))
                << At.x() << "," << At.y();
        }
    }
}

TEST_F(LessonWindow, ListingShowsTheLessonNumberedAndColouredAtStart)
{
    const QStringList Lines = W->CopyPage()->toPlainText().split('\n');
    ASSERT_EQ(Lines.size(), 22);
    EXPECT_EQ(Lines[1], U("var "));
    EXPECT_EQ(Lines[14], U("  end;    "));
    EXPECT_EQ(Lines[18], U("      if A[i, j] > 5 then  "));
    EXPECT_EQ(Lines[20], U("  writeln('Ответ = ', k);"));

    // findChildren follows the parent's child order, so Gutter[n - 1] is the number of line n only
    // while the labels are created in line order and none is raised or lowered.
    const auto Gutter = Control(U("NPanel"))->findChildren<QLabel*>();
    ASSERT_EQ(Gutter.size(), 22);
    ASSERT_EQ(static_cast<int>(W->CodeRows.size()), 22);
    const QList<int> Blue{4, 7, 8, 9, 16, 17, 18, 19, 20};
    for (int n = 1; n <= lesson::LineCount; ++n) {
        SCOPED_TRACE(n);
        QLabel* Code = Row(n);
        // The two labels have different parents, but both panels start at y = 1 in Panel8, so
        // their tops can be compared directly.
        QLabel* Number = Gutter[n - 1];
        EXPECT_EQ(Code->text(), Lines[n - 1]);
        EXPECT_EQ(Number->text(), QString::number(n));
        // Each number is level with its line and flush right in the gutter.
        EXPECT_EQ(Number->geometry().top(), Code->geometry().top());
        EXPECT_EQ(Number->height(), Code->height());
        EXPECT_TRUE(Number->alignment() & Qt::AlignRight);
        EXPECT_EQ(Number->palette().color(QPalette::WindowText), GutterGrey);
        EXPECT_EQ(Number->palette().color(QPalette::Window), White);
        EXPECT_EQ(Background(n), White);
        EXPECT_EQ(FontColor(n), Blue.contains(n) ? ::Blue : Black);
        EXPECT_TRUE(Code->font().bold());
        EXPECT_EQ(Code->font().pixelSize(), 24);
        EXPECT_EQ(Number->font(), Code->font());
        if (n > 1) {
            EXPECT_EQ(Code->geometry().top(), Row(n - 1)->geometry().bottom() + 1);
        }
    }
    // Uses the height a row really has, so the sum also holds with a fallback font.
    EXPECT_EQ(W->Panel8->height(), 22 * Row(22)->height() + 20);
    // Where the rows are taller than the scroll box, it scrolls to the last line.
    if (W->Panel8->height() > W->ScrollBox1->viewport()->height()) {
        EXPECT_TRUE(W->ScrollBox1->verticalScrollBar()->isVisible());
    }
}

// In Tahoma bold at 24 pixels, as on the desktop the lesson was made for, the
// whole listing fits its box: no scroll bar, no clipped line, no clipped number.
TEST_F(LessonWindow, ListingInTahomaFitsItsBoxWhole)
{
    // The pixel numbers below hold for Tahoma only, so without it the test stops here.
    ASSERT_TRUE(widgets::EnsureTahoma()) << "fonts-wine is a build dependency";
    ASSERT_EQ(QFontInfo(Row(1)->font()).family(), U("Tahoma"));
    EXPECT_EQ(Row(1)->height(), 24);
    EXPECT_EQ(W->Panel8->height(), 22 * 24 + 20);
    // 22 * 24 + 20 is 548, within the box's 571. Rows of 25 would just fit at 570, rows of 26
    // would not at 592. The viewport is measured because a horizontal scroll bar would shorten it.
    EXPECT_LE(W->Panel8->height(), W->ScrollBox1->viewport()->height());
    EXPECT_FALSE(W->ScrollBox1->verticalScrollBar()->isVisible());

    // Compares the width of the text as drawn with the room inside the label's frame and margins;
    // wider text would be cut off.
    auto ShowsWhole = [](const QLabel* Label) {
        return Label->fontMetrics().horizontalAdvance(Label->text()) <= Label->contentsRect().width();
    };
    EXPECT_EQ(Row(4)->text(), U("  A: array[1..3,1..5] of integer;"));
    for (int n = 1; n <= lesson::LineCount; ++n)
        EXPECT_TRUE(ShowsWhole(Row(n))) << "line " << n;
    const auto Gutter = Control(U("NPanel"))->findChildren<QLabel*>();
    ASSERT_EQ(Gutter.size(), 22);
    EXPECT_EQ(Gutter.back()->text(), U("22"));
    EXPECT_TRUE(ShowsWhole(Gutter.back()));
}

// The flag says whether Tahoma can be had, so both outcomes are tested on any machine. Only the
// family may differ; size and weight stay, keeping the listing's look.
TEST(CodeRowFont, IsTahomaBoldAt24PixelsElseTheDesktopFace)
{
    const view::layout::Font Face = view::layout::LookOf(view::layout::Look::Listing).Face;
    const QFont Tahoma = widgets::CodeRowFont(Face, true);
    EXPECT_EQ(Tahoma.family(), U("Tahoma"));
    EXPECT_EQ(Tahoma.pixelSize(), 24);
    EXPECT_TRUE(Tahoma.bold());
    const QFont Fallback = widgets::CodeRowFont(Face, false);
    EXPECT_EQ(Fallback.family(), QApplication::font().family());
    EXPECT_EQ(Fallback.pixelSize(), 24);
    EXPECT_TRUE(Fallback.bold());
}

TEST_F(LessonWindow, MemoryViewStartsUnassigned)
{
    const auto Panels = Form->findChildren<widgets::ValuePanel*>();
    // The 15 cells za11 to za35, plus z_i, z_j and z_k.
    EXPECT_EQ(Panels.size(), 18);
    for (auto* P : Panels) {
        EXPECT_EQ(P->Caption(), U("?!")) << P->objectName().toStdString();
        EXPECT_EQ(P->Color(), display::clInfoBk) << P->objectName().toStdString();
        EXPECT_EQ(P->font().pixelSize(), 40);
        EXPECT_TRUE(P->font().bold());
        EXPECT_EQ(P->palette().color(QPalette::WindowText), Maroon);
    }
    // Where neighbouring cells overlap, the later one lies in front.
    const QPoint Overlap = Panel("za12")->mapTo(Form.get(), QPoint(1, 20));
    // Columns stand (254 - 28) / 4 = 56.5 pixels apart on average but cells are 60 wide, so the
    // left edge of za12 also lies over za11. childAt returns the widget in front.
    EXPECT_EQ(Form->childAt(Overlap), Panel("za12"));
    // The normal mark is the desktop's tooltip colour, and it is what is painted.
    const QImage Shot = Panel("za23")->grab().toImage();
    // The point (8, 8) lies inside the three-pixel edge, on the panel's own colour.
    EXPECT_EQ(Shot.pixelColor(8, 8), Normal());

    // The cells are bound by name: za23 is A[2, 3]. Once the array is filled,
    // each shows its own element, i + j.
    Click(W->bbStart);
    // From here the values run from 1 + 1 = 2 in za11 to 3 + 5 = 8 in za35, and za23 shows 5.
    NextUntil(40);
    for (int r = 1; r <= display::CellRows; ++r)
        for (int c = 1; c <= display::CellCols; ++c)
            EXPECT_EQ(W->Cell(r, c)->Caption(), QString::number(r + c)) << "za" << r << c;
}

TEST_F(LessonWindow, ValuePanelsDrawASunkenEdgeABevelAndTheirMark)
{
    Click(W->bbStart);
    Next(3);  // A[1, 1] is written: yellow
    const QImage Shot = Panel("za11")->grab().toImage();
    const QPalette Pal = Panel("za11")->palette();
    ASSERT_EQ(Shot.size(), QSize(60, 57));
    // From the outside in: the sunken edge (two rings), the raised bevel, then
    // the panel's own colour up to the caption.
    const struct {
        QPoint TopLeft, BottomRight;
        // Light is the colour of the top and left sides, Dark that of the bottom and right,
        // whatever their brightness: the sunken rings have Mid and Shadow at the top left, and
        // only the raised bevel has Light there.
        QColor Light, Dark;
    } Rings[] = {
        {{0, 0}, {59, 56}, Pal.color(QPalette::Mid), Pal.color(QPalette::Light)},
        {{1, 1}, {58, 55}, Pal.color(QPalette::Shadow), Pal.color(QPalette::Midlight)},
        {{2, 2}, {57, 54}, Pal.color(QPalette::Light), Pal.color(QPalette::Mid)},
    };
    for (const auto& R : Rings) {
        // Samples at 20 along each side, well away from the corners where the two colours meet.
        EXPECT_EQ(Shot.pixel(R.TopLeft.x(), 20), R.Light.rgb()) << R.TopLeft.x();
        EXPECT_EQ(Shot.pixel(20, R.TopLeft.y()), R.Light.rgb()) << R.TopLeft.y();
        EXPECT_EQ(Shot.pixel(R.BottomRight.x(), 20), R.Dark.rgb()) << R.BottomRight.x();
        EXPECT_EQ(Shot.pixel(20, R.BottomRight.y()), R.Dark.rgb()) << R.BottomRight.y();
    }
    // The first pixel inside the third ring; its opposite is (56, 53), one in from (57, 54).
    EXPECT_EQ(Shot.pixel(3, 3), Yellow.rgb());
    EXPECT_EQ(Shot.pixel(56, 53), Yellow.rgb());
    // The caption is drawn in maroon in the middle.
    bool Maroonish = false;
    // Row 28 is the middle of 57. One pure maroon pixel is enough, because smoothed glyph edges
    // blend into the yellow.
    for (int x = 15; x < 45; ++x)
        Maroonish |= Shot.pixel(x, 28) == Maroon.rgb();
    EXPECT_TRUE(Maroonish);
}
