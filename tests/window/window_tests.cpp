// The lesson window, offscreen: its controls against the measurements of the
// layout, and whole runs driven by clicks on the real buttons.

#include <gtest/gtest.h>

#include <QApplication>

#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <cmath>

#include "desktop/Unit1.h"
#include "desktop/adapters/fixedpagetabwidget.h"
#include "desktop/adapters/placement.h"
#include "desktop/adapters/steptimer.h"
#include "desktop/appsetup.h"
#include "desktop/embeddedimages.h"
#include "desktop/options.h"
#include "desktop/widgets/colors.h"
#include "desktop/widgets/fonts.h"
#include "desktop/widgets/valuepanel.h"
#include "lesson/script.h"
#include "tests/images/rasterdiff.h"
#include "tests/window/formcontrols.h"

// Readable failure messages for texts.
void PrintTo(const QString& Text, std::ostream* Out)
{
    *Out << '"' << Text.toStdString() << '"';
}

void PrintTo(const QColor& Color, std::ostream* Out)
{
    *Out << Color.name(QColor::HexArgb).toStdString();
}

namespace {

QString U(const char* Utf8)
{
    return QString::fromUtf8(Utf8);
}

const QColor White(255, 255, 255);
const QColor Yellow(255, 255, 0);
const QColor Blue(0, 0, 255);
const QColor Black(0, 0, 0);
const QColor Violet(128, 5, 250);
const QColor Green(0, 128, 0);
const QColor Maroon(128, 0, 0);
const QColor ReadMark(255, 194, 128);
const QColor GutterGrey(233, 233, 233);
const QColor Silver(192, 192, 192);

class LessonWindow : public testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm1>();
        W = std::make_unique<FormControls>(*Form);
        for (QPushButton* Button : W->Buttons)
            ASSERT_NE(Button, nullptr);
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }

    template <typename T = QWidget>
    T* Control(const QString& Name) const
    {
        T* Found = Form->findChild<T*>(Name);
        EXPECT_NE(Found, nullptr) << Name.toStdString();
        return Found;
    }

    QLabel* Row(int LineNo) const { return Form->Listing().CodeLabel(LineNo); }
    QColor Background(int LineNo) const { return Row(LineNo)->palette().color(QPalette::Window); }
    QColor FontColor(int LineNo) const { return Row(LineNo)->palette().color(QPalette::WindowText); }

    display::ValuePanel* Panel(const char* Name) const { return Control<display::ValuePanel>(U(Name)); }
    QColor Mark(const char* Name) const
    {
        display::ValuePanel* P = Panel(Name);
        return display::ToQColor(P->Color(), P->palette());
    }
    QColor Normal() const { return Form->palette().color(QPalette::ToolTipBase); }

    QString ScreenText() const { return W->mOut->PlainText(); }

    void Click(QPushButton* Button) { QTest::mouseClick(Button, Qt::LeftButton); }
    void Next(int Times = 1)
    {
        for (int n = 0; n < Times; ++n)
            Click(W->bbNext);
    }
    // Clicks Next until the next step is the given state (at most a run's length).
    void NextUntil(int State)
    {
        for (int n = 0; n < 130 && Form->Engine().NextStep != State; ++n)
            Next();
        ASSERT_EQ(Form->Engine().NextStep, State);
    }

    lesson::ButtonPattern Enabled() const { return W->Enabled(); }

    // Everything a step shows, as text, so two runs can be compared step by step.
    QString Picture() const
    {
        QString Text;
        for (int n = 1; n <= lesson::LineCount; ++n)
            Text += Background(n).name() + FontColor(n).name() + ' ';
        for (auto* P : Form->findChildren<display::ValuePanel*>())
            Text += P->objectName() + '=' + P->Caption() + '/' + QString::number(P->Color(), 16) + ' ';
        return Text + ScreenText() + QString::number(Form->Engine().NextStep);
    }

    std::unique_ptr<TForm1> Form;
    std::unique_ptr<FormControls> W;  // its controls, by name
};

const lesson::ButtonPattern Idle = lesson::ButtonsOf(lesson::RunState::Idle);
const lesson::ButtonPattern ByHand = lesson::ButtonsOf(lesson::RunState::ByHand);
const lesson::ButtonPattern Automatic = lesson::ButtonsOf(lesson::RunState::Automatic);

}  // namespace

TEST_F(LessonWindow, ControlsStandWhereTheLayoutPutsThem)
{
    // Name, parent, rectangle inside the parent: numbers from the layout.
    const struct {
        const char* Name;
        const char* Parent;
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
    W->CopyPage();  // built when first shown
    for (const auto& R : Rows) {
        SCOPED_TRACE(R.Name);
        QWidget* Widget = Control(U(R.Name));
        ASSERT_NE(Widget, nullptr);
        EXPECT_EQ(Widget->geometry(), R.Rect);
        if (*R.Parent)
            EXPECT_EQ(Widget->parentWidget()->objectName(), U(R.Parent));
        else
            EXPECT_EQ(Widget->parentWidget(), Form.get());
    }
    EXPECT_EQ(Form->size(), QSize(972, 672));
    EXPECT_EQ(Form->minimumSize(), QSize(972, 672));
    EXPECT_EQ(Form->maximumSize(), QSize(972, 672));
    EXPECT_EQ(Form->windowTitle(), U("Обработка двумерных массивов. Кол-во чисел больше 5."));
    // Both pages have a client area of exactly 964 × 644.
    EXPECT_EQ(Control(U("Демонстрация"))->size(), QSize(964, 644));
    W->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(Control(U("TabSheet2"))->size(), QSize(964, 644));
    W->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(W->PageControl1->tabText(0), U("Демонстрация"));
    EXPECT_EQ(W->PageControl1->tabText(1), U("Скопировать текст программы"));
    EXPECT_EQ(W->PageControl1->currentIndex(), 0);
    // The listing: a 437 × 571 client area, the gutter, the spacer and the code.
    EXPECT_EQ(W->ScrollBox1->contentsRect(), QRect(2, 2, 437, 571));
    EXPECT_EQ(W->Panel8->pos(), QPoint(0, 0));
    EXPECT_EQ(Control(U("NPanel"))->geometry().topLeft(), QPoint(1, 1));
    EXPECT_EQ(Control(U("NPanel"))->width(), 30);
    EXPECT_EQ(Control(U("Panel1"))->geometry().topLeft(), QPoint(31, 1));
    EXPECT_EQ(Control(U("Panel1"))->width(), 15);
    EXPECT_EQ(Control(U("CodePanel"))->geometry().topLeft(), QPoint(46, 1));
    EXPECT_EQ(Control(U("CodePanel"))->geometry().right(), W->Panel8->width() - 2);
}

TEST_F(LessonWindow, TextsFontsAndColoursAreTheLessons)
{
    const struct {
        const char* Name;
        const char* Caption;
        const char* Family;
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
    EXPECT_EQ(Control(U("Label2"))->palette().color(QPalette::WindowText),
              Form->palette().color(QPalette::WindowText));
    for (const char* Name : {"Label3", "Label8", "Label2", "Label1", "Label13"})
        EXPECT_TRUE(Control(U(Name))->testAttribute(Qt::WA_TransparentForMouseEvents)) << Name;

    EXPECT_EQ(W->mOut->palette().color(QPalette::Base), QColor(255, 251, 240));
    EXPECT_TRUE(W->ScreenText()->isReadOnly());
    EXPECT_TRUE(W->CopyPage()->isReadOnly());
    EXPECT_EQ(ScreenText(), QString());

    const std::array<const char*, lesson::ButtonCount> Captions{"Start", "Next", "Stop", "Auto", "Pause"};
    for (std::size_t n = 0; n < lesson::ButtonCount; ++n) {
        EXPECT_EQ(W->Buttons[n]->text(), U(Captions[n]));
        EXPECT_FALSE(W->Buttons[n]->isDefault());
        EXPECT_FALSE(W->Buttons[n]->autoDefault());
    }
    EXPECT_EQ(Enabled(), Idle);
    EXPECT_FALSE(W->Timer1->Enabled());
    EXPECT_EQ(W->Timer1->Interval(), 1000);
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
        EXPECT_EQ(qAlpha(Image.pixel(0, 23)), 0);
        EXPECT_EQ(qAlpha(Image.pixel(12, 11)), 255);  // the disc itself
        // Disabled buttons get a look derived from the same image.
        const QImage Disabled = Button->icon().pixmap(QSize(24, 24), QIcon::Disabled).toImage();
        EXPECT_EQ(qAlpha(Disabled.pixel(0, 0)), 0);
        EXPECT_NE(Disabled.pixel(11, 19), Image.pixel(11, 19));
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

    const auto Gutter = Control(U("NPanel"))->findChildren<QLabel*>();
    ASSERT_EQ(Gutter.size(), 22);
    ASSERT_EQ(Form->Listing().LineCount(), 22);
    const QList<int> Blue{4, 7, 8, 9, 16, 17, 18, 19, 20};
    for (int n = 1; n <= lesson::LineCount; ++n) {
        SCOPED_TRACE(n);
        QLabel* Code = Row(n);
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
    ASSERT_TRUE(display::EnsureTahoma()) << "fonts-wine is a build dependency";
    ASSERT_EQ(QFontInfo(Row(1)->font()).family(), U("Tahoma"));
    EXPECT_EQ(Row(1)->height(), 24);
    EXPECT_EQ(W->Panel8->height(), 22 * 24 + 20);
    EXPECT_LE(W->Panel8->height(), W->ScrollBox1->viewport()->height());
    EXPECT_FALSE(W->ScrollBox1->verticalScrollBar()->isVisible());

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

// Where the rows come out taller than the box (the desktop's face, when Tahoma
// is missing), the box follows the highlighted line.
TEST_F(LessonWindow, ListingTallerThanItsBoxKeepsTheCurrentLineInView)
{
    W->ScrollBox1->setFixedHeight(200);  // as a taller face would make it
    QTest::qWait(0);
    auto InView = [&](int LineNo) {
        const QRect Visible = W->ScrollBox1->viewport()->rect();
        const QPoint Top = Row(LineNo)->mapTo(W->ScrollBox1->viewport(), QPoint(0, 0));
        return Visible.contains(QRect(Top.x(), Top.y(), 1, Row(LineNo)->height()));
    };
    Click(W->bbStart);
    EXPECT_TRUE(InView(6));
    NextUntil(110);
    EXPECT_TRUE(InView(21));
    Click(W->bbStop);
    Click(W->bbStart);  // a new run goes back up
    EXPECT_TRUE(InView(6));
}

TEST(CodeRowFont, IsTahomaBoldAt24PixelsElseTheDesktopFace)
{
    const QFont Tahoma = display::CodeRowFont(true);
    EXPECT_EQ(Tahoma.family(), U("Tahoma"));
    EXPECT_EQ(Tahoma.pixelSize(), 24);
    EXPECT_TRUE(Tahoma.bold());
    const QFont Fallback = display::CodeRowFont(false);
    EXPECT_EQ(Fallback.family(), QApplication::font().family());
    EXPECT_EQ(Fallback.pixelSize(), 24);
    EXPECT_TRUE(Fallback.bold());
}

TEST_F(LessonWindow, MemoryViewStartsUnassigned)
{
    const auto Panels = Form->findChildren<display::ValuePanel*>();
    EXPECT_EQ(Panels.size(), 18);
    for (auto* P : Panels) {
        EXPECT_EQ(P->Caption(), U("?!")) << P->objectName().toStdString();
        EXPECT_EQ(P->Color(), display::clInfoBk) << P->objectName().toStdString();
        EXPECT_EQ(P->font().pixelSize(), 40);
        EXPECT_TRUE(P->font().bold());
        EXPECT_EQ(P->palette().color(QPalette::WindowText), Maroon);
    }
    // The cells are bound by name: za23 is A[2, 3].
    for (int r = 1; r <= display::CellRows; ++r)
        for (int c = 1; c <= display::CellCols; ++c)
            EXPECT_EQ(Form->Memory().Cell(r, c)->objectName(), QStringLiteral("za%1%2").arg(r).arg(c));
    // Where neighbouring cells overlap, the later one lies in front.
    const QPoint Overlap = Panel("za12")->mapTo(Form.get(), QPoint(1, 20));
    EXPECT_EQ(Form->childAt(Overlap), Panel("za12"));
    // The normal mark is the desktop's tooltip colour, and it is what is painted.
    const QImage Shot = Panel("za23")->grab().toImage();
    EXPECT_EQ(Shot.pixelColor(8, 8), Normal());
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
        QColor Light, Dark;
    } Rings[] = {
        {{0, 0}, {59, 56}, Pal.color(QPalette::Mid), Pal.color(QPalette::Light)},
        {{1, 1}, {58, 55}, Pal.color(QPalette::Shadow), Pal.color(QPalette::Midlight)},
        {{2, 2}, {57, 54}, Pal.color(QPalette::Light), Pal.color(QPalette::Mid)},
    };
    for (const auto& R : Rings) {
        EXPECT_EQ(Shot.pixel(R.TopLeft.x(), 20), R.Light.rgb()) << R.TopLeft.x();
        EXPECT_EQ(Shot.pixel(20, R.TopLeft.y()), R.Light.rgb()) << R.TopLeft.y();
        EXPECT_EQ(Shot.pixel(R.BottomRight.x(), 20), R.Dark.rgb()) << R.BottomRight.x();
        EXPECT_EQ(Shot.pixel(20, R.BottomRight.y()), R.Dark.rgb()) << R.BottomRight.y();
    }
    EXPECT_EQ(Shot.pixel(3, 3), Yellow.rgb());
    EXPECT_EQ(Shot.pixel(56, 53), Yellow.rgb());
    // The caption is drawn in maroon in the middle.
    bool Maroonish = false;
    for (int x = 15; x < 45; ++x)
        Maroonish |= Shot.pixel(x, 28) == Maroon.rgb();
    EXPECT_TRUE(Maroonish);
}

TEST_F(LessonWindow, AFullRunByClicksShowsEveryStage)
{
    Click(W->bbStart);
    EXPECT_EQ(Enabled(), ByHand);
    EXPECT_EQ(Background(6), Yellow);
    EXPECT_EQ(ScreenText(), U("\n\n\n"));
    for (int n = 1; n <= lesson::LineCount; ++n)
        EXPECT_EQ(FontColor(n), Black) << n;

    Next(3);  // the first cell is filled
    EXPECT_EQ(Panel("za11")->Caption(), U("2"));
    EXPECT_EQ(Mark("za11"), Yellow);
    EXPECT_EQ(Mark("z_i"), ReadMark);
    EXPECT_EQ(Mark("z_j"), ReadMark);
    EXPECT_EQ(Panel("z_i")->Caption(), U("1"));
    EXPECT_EQ(Background(9), Yellow);
    EXPECT_EQ(FontColor(7), Blue);
    EXPECT_EQ(FontColor(8), Violet);
    EXPECT_EQ(FontColor(9), Violet);
    EXPECT_EQ(FontColor(10), Black);

    NextUntil(50);  // the first element is written
    EXPECT_EQ(ScreenText(), U("  2\n\n\n"));
    EXPECT_EQ(Mark("za11"), ReadMark);
    EXPECT_EQ(Background(13), Yellow);
    EXPECT_EQ(FontColor(12), Violet);
    EXPECT_EQ(FontColor(11), Blue);

    // A[1, 4] = 5 is not counted: line 19 turns maroon, line 20 green.
    while (!(Form->Engine().NextStep == 80 && Form->Engine().x_j == 4))
        Next();
    Next();
    EXPECT_EQ(Mark("za14"), ReadMark);
    EXPECT_EQ(FontColor(19), Maroon);
    EXPECT_EQ(FontColor(20), Green);
    EXPECT_EQ(Background(19), Yellow);
    Next(2);  // the next cell, 6, is counted
    EXPECT_EQ(FontColor(19), Green);
    EXPECT_EQ(Form->Engine().NextStep, 85);
    Next();
    EXPECT_EQ(Panel("z_k")->Caption(), U("1"));
    EXPECT_EQ(Mark("z_k"), Yellow);

    NextUntil(110);  // the answer is on the screen
    EXPECT_EQ(ScreenText(), U("  2  3  4  5  6\n  3  4  5  6  7\n  4  5  6  7  8\nОтвет = 6\n"));
    EXPECT_EQ(Mark("z_k"), ReadMark);
    EXPECT_EQ(Mark("z_i"), Normal());
    EXPECT_EQ(Panel("z_i")->Caption(), U("4"));
    EXPECT_EQ(Panel("z_j")->Caption(), U("6"));
    EXPECT_EQ(Panel("za35")->Caption(), U("8"));
    EXPECT_EQ(Background(21), Yellow);
    EXPECT_EQ(Enabled(), ByHand);
    // However tall the rows, the highlighted one is in view.
    const QRect Visible = W->ScrollBox1->viewport()->rect();
    const QPoint Top = Row(21)->mapTo(W->ScrollBox1->viewport(), QPoint(0, 0));
    EXPECT_TRUE(Visible.contains(QRect(Top, Row(21)->size()).adjusted(0, 0, -Row(21)->width() + 1, 0)));

    Next();  // the end of the run stops it
    EXPECT_EQ(ScreenText(),
              U("  2  3  4  5  6\n  3  4  5  6  7\n  4  5  6  7  8\nОтвет = 6\nПрограмма закончена...\n"));
    EXPECT_EQ(Enabled(), Idle);
    for (auto* P : Form->findChildren<display::ValuePanel*>()) {
        EXPECT_EQ(P->Caption(), U("?!"));
        EXPECT_EQ(P->Color(), display::clInfoBk);
    }
    for (int n = 1; n <= lesson::LineCount; ++n) {
        EXPECT_EQ(Background(n), White) << n;
        EXPECT_EQ(FontColor(n), Black) << n;
    }
}

TEST_F(LessonWindow, AutoRunStepsOnEveryTickUntilTheEnd)
{
    Click(W->bbAuto);
    EXPECT_EQ(Enabled(), Automatic);
    EXPECT_TRUE(W->Timer1->Enabled());
    EXPECT_EQ(Form->Engine().NextStep, 5);
    int Ticks = 0;
    while (W->Timer1->Enabled() && Ticks < 200) {
        Form->Timer1Timer();
        ++Ticks;
        ASSERT_EQ(W->Timer1->Enabled(), Form->Engine().Auto);
    }
    EXPECT_EQ(Ticks, 123);
    EXPECT_EQ(Enabled(), Idle);
    EXPECT_TRUE(ScreenText().endsWith(U("Ответ = 6\nПрограмма закончена...\n")));
}

TEST_F(LessonWindow, PauseSwitchesBetweenTimerAndHand)
{
    Click(W->bbAuto);
    Form->Timer1Timer();
    Click(W->bbPauseAuto);
    EXPECT_EQ(Enabled(), ByHand);
    EXPECT_FALSE(W->Timer1->Enabled());
    EXPECT_EQ(Form->Engine().NextStep, 7);
    Next();  // Next goes on where the timer stopped
    EXPECT_EQ(Form->Engine().NextStep, 10);
    Click(W->bbPauseAuto);
    EXPECT_EQ(Enabled(), Automatic);
    EXPECT_TRUE(W->Timer1->Enabled());
    EXPECT_EQ(Form->Engine().NextStep, 10);
}

TEST_F(LessonWindow, StopMidRowKeepsTheHalfPrintedRowAndResetsTheView)
{
    Click(W->bbStart);
    while (ScreenText() != U("  2  3  4  5  6\n  3  4\n\n"))
        Next();
    Click(W->bbStop);
    EXPECT_EQ(ScreenText(), U("  2  3  4  5  6\n  3  4\n\nПрограмма закончена...\n"));
    EXPECT_EQ(Enabled(), Idle);
    EXPECT_EQ(Form->Engine().NextStep, 0);
    for (int n = 1; n <= lesson::LineCount; ++n) {
        EXPECT_EQ(Background(n), White) << n;
        EXPECT_EQ(FontColor(n), Black) << n;  // the start-up blue does not come back
    }
    EXPECT_EQ(Panel("za21")->Caption(), U("?!"));
    EXPECT_EQ(Mark("za22"), Normal());
}

TEST_F(LessonWindow, StopWhileRunningAutomaticallyStopsTheTimer)
{
    Click(W->bbAuto);
    Form->Timer1Timer();
    Click(W->bbStop);
    EXPECT_FALSE(W->Timer1->Enabled());
    EXPECT_FALSE(Form->Engine().Auto);
    EXPECT_EQ(Enabled(), Idle);
    EXPECT_EQ(ScreenText(), U("\n\n\nПрограмма закончена...\n"));
}

TEST_F(LessonWindow, ASecondRunLooksExactlyLikeTheFirst)
{
    auto Run = [&] {
        QStringList Pictures;
        Click(W->bbStart);
        Pictures << Picture();
        while (W->bbNext->isEnabled()) {
            Next();
            Pictures << Picture();
        }
        return Pictures;
    };
    const QStringList First = Run();
    EXPECT_EQ(First.size(), 124);
    EXPECT_EQ(Run(), First);  // after a finished run

    Click(W->bbStart);
    NextUntil(40);
    Next(3);
    Click(W->bbStop);
    EXPECT_EQ(Run(), First);  // after a stopped one
}

TEST_F(LessonWindow, ClickingADisabledButtonChangesNothing)
{
    const QString Before = Picture();
    for (QPushButton* Button : {W->bbNext, W->bbStop, W->bbPauseAuto})
        Click(Button);
    EXPECT_EQ(Picture(), Before);
    EXPECT_EQ(Enabled(), Idle);

    Click(W->bbAuto);
    const QString Running = Picture();
    for (QPushButton* Button : {W->bbStart, W->bbNext, W->bbAuto})
        Click(Button);
    EXPECT_EQ(Picture(), Running);
    EXPECT_EQ(Enabled(), Automatic);
}

TEST_F(LessonWindow, SwitchingPagesDoesNotPauseTheRun)
{
    Click(W->bbAuto);
    W->PageControl1->setCurrentIndex(1);
    Form->Timer1Timer();
    Form->Timer1Timer();
    EXPECT_TRUE(W->Timer1->Enabled());
    W->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(Form->Engine().NextStep, 10);
    EXPECT_EQ(Background(8), Yellow);
    EXPECT_EQ(Panel("z_j")->Caption(), U("1"));
}

TEST_F(LessonWindow, TabCyclesThroughTabRowScreenAndEnabledButtons)
{
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_EQ(QApplication::focusWidget(), W->PageControl1->tabBar());
    // The screen's box hands the focus to its text box, made when first reached.
    auto Chain = [&](int Steps) {
        QStringList Names;
        for (int n = 0; n < Steps; ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QString Name = QApplication::focusWidget()->objectName();
            Names << (Name == U("mOutText") ? U("mOut") : Name);
        }
        return Names;
    };
    const QString TabRow = W->PageControl1->tabBar()->objectName();
    EXPECT_EQ(Chain(4), (QStringList{"mOut", "bbStart", "bbAuto", TabRow}));
    Click(W->bbStart);
    W->PageControl1->tabBar()->setFocus();
    EXPECT_EQ(Chain(5), (QStringList{"mOut", "bbNext", "bbStop", "bbPauseAuto", TabRow}));
}

TEST_F(LessonWindow, ScreenKeepsItsTextAgainstTyping)
{
    Click(W->bbStart);
    Next(4);
    const QString Before = ScreenText();
    W->ScreenText()->setFocus();
    QTest::keyClicks(W->ScreenText(), "typed");
    QTest::keyClick(W->ScreenText(), Qt::Key_Backspace);
    EXPECT_EQ(ScreenText(), Before);
}

TEST_F(LessonWindow, IsCentredOnTheDesktop)
{
    const QRect Desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    // Placed again once the frame is known, so wait for that.
    auto Centred = [&] {
        return Form->frameGeometry().topLeft()
               == DesktopCentredTopLeft(Desktop, Form->frameGeometry().size());
    };
    EXPECT_TRUE(QTest::qWaitFor(Centred, 2000));
}

TEST_F(LessonWindow, ClosingWhileRunningAutomaticallyTakesNoFurtherStep)
{
    Click(W->bbAuto);
    const int Step = Form->Engine().NextStep;
    Form->close();
    EXPECT_FALSE(W->Timer1->Enabled());
    QTest::qWait(50);
    EXPECT_EQ(Form->Engine().NextStep, Step);
}

// The display operations on their own, with the arguments that name no line or
// no cell: they change nothing there, and only what they say elsewhere.
TEST_F(LessonWindow, ListingOperationsTouchOnlyWhatTheyName)
{
    display::Display& View = *Form;
    View.HighlightLine(6);
    View.HighlightLine(7);
    for (int n = 1; n <= lesson::LineCount; ++n)
        EXPECT_EQ(Background(n), n == 7 ? Yellow : White) << n;
    View.HighlightLine(22);
    EXPECT_EQ(Background(22), Yellow);
    for (int Outside : {0, -1, 23}) {
        View.HighlightLine(Outside);
        for (int n = 1; n <= lesson::LineCount; ++n)
            EXPECT_EQ(Background(n), White) << n << " after " << Outside;
    }

    // Font operations never touch a background, and the gutter keeps its grey.
    View.HighlightLine(19);
    View.ShowBlock(lesson::MakeLineSet({0, 3, 23, 255}));
    for (int n = 1; n <= lesson::LineCount; ++n)
        EXPECT_EQ(FontColor(n), n == 3 ? Blue : Black) << n;
    View.ShowInnerBlock(lesson::NoLines);
    EXPECT_EQ(FontColor(3), Blue);
    View.ColorLine(19, display::clMaroon);
    EXPECT_EQ(FontColor(19), Maroon);
    View.ShowInnerBlock(lesson::CountInnerLines);
    for (int n : {18, 19, 20})
        EXPECT_EQ(FontColor(n), Violet) << n;
    EXPECT_EQ(FontColor(3), Blue);
    EXPECT_EQ(Background(19), Yellow);
    for (QLabel* Number : Control(U("NPanel"))->findChildren<QLabel*>())
        EXPECT_EQ(Number->palette().color(QPalette::WindowText), GutterGrey);
}

TEST_F(LessonWindow, MemoryOperationsMarkOnlyExistingBoxesAndCells)
{
    display::MemoryView& Memory = Form->Memory();
    Memory.MarkPanel(display::Box::I, 2);
    Memory.MarkPanel(display::Box::I, -2);
    EXPECT_EQ(Panel("z_i")->Color(), display::clInfoBk);
    Memory.MarkRead(display::Box::J);
    EXPECT_EQ(Mark("z_j"), ReadMark);
    Memory.MarkNormal(display::Box::J);
    EXPECT_EQ(Mark("z_j"), Normal());
    EXPECT_EQ(Panel("z_j")->Caption(), U("?!"));

    display::Display& View = *Form;
    View.ShowValue(display::Box::K, "0", true);
    EXPECT_EQ(Panel("z_k")->Caption(), U("0"));
    EXPECT_EQ(Mark("z_k"), Yellow);
    View.ShowValue(display::Box::K, "?!", false);  // only the text changes
    EXPECT_EQ(Mark("z_k"), Yellow);

    View.MarkCellRead(2, 3);
    for (auto Outside : {std::pair{0, 3}, {4, 1}, {2, 6}})
        View.MarkCellRead(Outside.first, Outside.second);
    for (int r = 1; r <= display::CellRows; ++r)
        for (int c = 1; c <= display::CellCols; ++c)
            EXPECT_EQ(Memory.Cell(r, c)->Color(), r == 2 && c == 3 ? display::clReadMark : display::clInfoBk);

    View.SetCell(7, 3, 4, true);
    EXPECT_EQ(Panel("za34")->Caption(), U("7"));
    EXPECT_EQ(Mark("za34"), Yellow);
    View.SetCell(-12, 3, 5, false);
    EXPECT_EQ(Panel("za35")->Caption(), U("-12"));
    EXPECT_EQ(Mark("za35"), Normal());
    View.ClearCellMarks();
    EXPECT_EQ(Panel("za34")->Caption(), U("7"));
    EXPECT_EQ(Mark("za34"), Normal());
    EXPECT_EQ(Mark("za23"), Normal());
}

TEST_F(LessonWindow, ScreenOperationsBuildTheRows)
{
    display::Display& View = *Form;
    View.AddScreenLine("left over");
    View.ClearScreen();
    EXPECT_EQ(Form->ScreenLines(), QStringList());
    for (int n = 0; n < 3; ++n)
        View.AddScreenLine("");
    View.AppendToScreenLine(0, "  2");
    View.AppendToScreenLine(0, "  3");
    EXPECT_EQ(Form->ScreenLines(), (QStringList{"  2  3", "", ""}));
    View.AddScreenLine("Ответ = 6");
    EXPECT_EQ(Form->ScreenLines(), (QStringList{"  2  3", "", "", U("Ответ = 6")}));
}

// The program's icon comes from the images compiled in, at every size the
// desktop asks for, and the application hands it to the window.
TEST(Application, IconHasEverySizeOfTheCompiledInImages)
{
    const QIcon Icon = ProgramIcon();
    EXPECT_EQ(Icon.availableSizes(), (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}}));
    for (int N : {16, 24, 32, 48}) {
        const embedded::Image* Compiled = embedded::Find("icon/" + std::to_string(N));
        ASSERT_NE(Compiled, nullptr) << N;
        const QImage Expected = EmbeddedImage(*Compiled);
        EXPECT_TRUE(Icon.pixmap(N, N).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied)
                    == Expected.convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << N << " px";
    }
}

TEST(Application, SetUpGivesTheWindowItsIconAndQtsOwnTextsInRussian)
{
    SetUpApplication(*qApp);
    TForm1 Form;
    FormControls(Form).CopyPage();
    FormControls(Form).ScreenText();
    EXPECT_EQ(Form.windowIcon().availableSizes(), ProgramIcon().availableSizes());
    EXPECT_EQ(QGuiApplication::desktopFileName(), U("array-lesson"));

    // The context menus of the screen and the copy page, whatever the system locale.
    for (const char* Name : {"mOutText", "Memo1"}) {
        auto* Memo = Form.findChild<QPlainTextEdit*>(U(Name));
        ASSERT_NE(Memo, nullptr);
        std::unique_ptr<QMenu> Menu(Memo->createStandardContextMenu());
        QStringList Texts;
        for (QAction* Action : Menu->actions())
            if (!Action->isSeparator())
                Texts << Action->text().section(QLatin1Char('\t'), 0, 0);  // without the shortcut
        EXPECT_TRUE(Texts.contains(U("&Копировать"))) << Name << ": " << Texts.join(U(", ")).toStdString();
        EXPECT_TRUE(Texts.contains(U("Выделить всё"))) << Name << ": " << Texts.join(U(", ")).toStdString();
    }
}

namespace {

// A dark desktop as Breeze Dark or Adwaita's dark theme give it: light text on
// dark windows, and a dark tooltip colour.
QPalette DarkPalette()
{
    const QColor Window(0x31, 0x36, 0x3b);
    const QColor Light(0xef, 0xf0, 0xf1);
    QPalette P(Window, Window);
    for (auto Role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
                      QPalette::BrightText, QPalette::HighlightedText})
        P.setColor(Role, Light);
    P.setColor(QPalette::Base, QColor(0x23, 0x26, 0x29));
    P.setColor(QPalette::AlternateBase, QColor(0x31, 0x36, 0x3b));
    P.setColor(QPalette::ToolTipBase, QColor(0x31, 0x36, 0x3b));
    P.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    return P;
}

struct TextSite {
    QString Name;
    QColor Text;
    QColor Background;
};

QColor PaletteColor(const QWidget* W, QPalette::ColorRole Role)
{
    return W->palette().color(Role);
}

// Every text of the first page with the colour it is drawn in and the colour
// behind it; a value panel's fill is read from what it paints.
std::vector<TextSite> TextSites(TForm1& Form)
{
    std::vector<TextSite> Sites;
    auto Find = [&](const char* Name) { return Form.findChild<QWidget*>(QString::fromUtf8(Name)); };
    for (const char* Name : {"mOutText", "Memo1"}) {
        QWidget* Memo = Find(Name);
        Sites.push_back({Name, PaletteColor(Memo, QPalette::Text), PaletteColor(Memo, QPalette::Base)});
    }
    const struct {
        const char* Label;
        const char* Behind;
    } Labels[] = {{"Label4", "Panel7"}, {"Label9", "Panel6"},  {"Label3", "Panel2"},  {"Label8", "Panel5"},
                  {"Label2", "Panel2"}, {"Label1", "Panel2"},  {"Label19", "Panel2"}, {"Label6", "Panel2"},
                  {"Label5", "Panel2"}, {"Label18", "Panel2"}, {"Label13", "Panel2"}};
    for (const auto& L : Labels)
        Sites.push_back({L.Label, PaletteColor(Find(L.Label), QPalette::WindowText),
                         PaletteColor(Find(L.Behind), QPalette::Window)});
    for (const char* Name : {"bbStart", "bbNext", "bbStop", "bbAuto", "bbPauseAuto"})
        Sites.push_back({Name, PaletteColor(Find(Name), QPalette::ButtonText),
                         PaletteColor(Find(Name), QPalette::Button)});
    for (int n = 1; n <= lesson::LineCount; ++n) {
        const QLabel* Row = Form.Listing().CodeLabel(n);
        Sites.push_back({QStringLiteral("line %1").arg(n), PaletteColor(Row, QPalette::WindowText),
                         PaletteColor(Row, QPalette::Window)});
    }
    display::MemoryView& Memory = Form.Memory();
    const struct {
        const char* Mark;
        int Mode;
    } Marks[] = {
        {"normal", display::NormalMark}, {"read", display::ReadMark}, {"written", display::WrittenMark}};
    for (const auto& M : Marks) {
        Memory.MarkPanel(display::Box::I, M.Mode);
        display::ValuePanel* Panel = Memory.BoxPanel(display::Box::I);
        Sites.push_back({QStringLiteral("value panel, %1 mark").arg(M.Mark),
                         PaletteColor(Panel, QPalette::WindowText),
                         Panel->grab().toImage().pixelColor(8, 8)});
    }
    Memory.MarkNormal(display::Box::I);
    return Sites;
}

std::vector<TextSite> SitesUnder(const QPalette& Palette)
{
    const QPalette Before = QApplication::palette();
    QApplication::setPalette(Palette);
    TForm1 Form;
    Form.show();
    FormControls(Form).CopyPage();
    FormControls(Form).ScreenText();
    std::vector<TextSite> Sites;
    if (QTest::qWaitForWindowExposed(&Form))
        Sites = TextSites(Form);
    QApplication::setPalette(Before);
    return Sites;
}

}  // namespace

// The desktop's palette may not make any text harder to read than the lesson
// draws it on a light desktop, and where the lesson fixes one colour of a pair
// the text keeps 4.5:1 on a dark desktop. (A few pairs are the lesson's own, both
// colours fixed, and are kept as they are: the light grey line numbers and
// headings, and the green condition on the yellow highlight.)
TEST(DarkDesktop, EveryTextStaysAsReadableAsOnALightOne)
{
    const std::vector<TextSite> Light = SitesUnder(QApplication::palette());
    const std::vector<TextSite> Dark = SitesUnder(DarkPalette());
    ASSERT_FALSE(Light.empty());
    ASSERT_EQ(Dark.size(), Light.size());
    for (std::size_t n = 0; n < Dark.size(); ++n) {
        const double Was = display::ContrastRatio(Light[n].Text, Light[n].Background);
        const double Is = display::ContrastRatio(Dark[n].Text, Dark[n].Background);
        EXPECT_GE(Is + 1e-9, std::min(display::MinTextContrast, Was))
            << Dark[n].Name.toStdString() << ": " << Dark[n].Text.name().toStdString() << " on "
            << Dark[n].Background.name().toStdString() << " is " << Is << ":1, on a light desktop " << Was
            << ":1";
    }
    // The two that a dark desktop used to spoil.
    for (const TextSite& Site : Dark) {
        if (Site.Name == U("mOut") || Site.Name == U("value panel, normal mark")) {
            EXPECT_GE(display::ContrastRatio(Site.Text, Site.Background), display::MinTextContrast)
                << Site.Name.toStdString();
        }
    }
}

// On a light desktop nothing changes: the screen's text is the desktop's, the
// normal mark is the desktop's tooltip colour.
TEST(DarkDesktop, ALightDesktopLooksAsItDid)
{
    for (const TextSite& Site : SitesUnder(QApplication::palette())) {
        if (Site.Name == U("mOut")) {
            EXPECT_EQ(Site.Text, QApplication::palette().color(QPalette::Text));
        }
        if (Site.Name == U("value panel, normal mark")) {
            EXPECT_EQ(Site.Background, QApplication::palette().color(QPalette::ToolTipBase));
        }
    }
}

TEST(DarkDesktop, ContrastRatioIsWcags)
{
    for (int Level = 0; Level < 256; ++Level) {
        const double Channel = Level / 255.0;
        const double Expected =
            Channel <= 0.03928 ? Channel / 12.92 : std::pow((Channel + 0.055) / 1.055, 2.4);
        EXPECT_NEAR(display::LinearLevel(Level), Expected, 1e-12) << Level;
    }
    EXPECT_NEAR(display::ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(display::ContrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
    EXPECT_NEAR(display::ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(display::ContrastRatio(QColor(128, 0, 0), QColor(255, 255, 220)), 10.74, 0.01);
}

// The keyboard alone plays a whole run: Tab to Start, then Space or Return on
// whatever button the focus moves to.
TEST_F(LessonWindow, AWholeRunFromTheKeyboard)
{
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    auto Focused = [] { return QApplication::focusWidget(); };
    QTest::keyClick(Focused(), Qt::Key_Tab);  // the screen
    QTest::keyClick(Focused(), Qt::Key_Tab);  // Start
    ASSERT_EQ(Focused(), W->bbStart);

    QTest::keyClick(Focused(), Qt::Key_Space);
    EXPECT_EQ(Enabled(), ByHand);
    EXPECT_EQ(Focused(), W->bbNext) << "Start is disabled; the focus goes on to Next";
    int Steps = 1;
    const Qt::Key Keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
    while (W->bbNext->isEnabled() && Steps < 200) {
        ASSERT_EQ(Focused(), W->bbNext) << "after step " << Steps;
        const Qt::Key Key = Keys[Steps % 3];
        QTest::keyClick(Focused(), Key, Key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        ++Steps;
    }
    EXPECT_EQ(Steps, 124);
    EXPECT_EQ(Enabled(), Idle);
    EXPECT_TRUE(ScreenText().endsWith(U("Ответ = 6\nПрограмма закончена...\n")));
    EXPECT_EQ(Focused(), W->bbAuto) << "the first enabled button after Next";
}

// Return is no default key: with the focus elsewhere it clicks nothing.
TEST_F(LessonWindow, ReturnClicksOnlyAFocusedButton)
{
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    const QString Before = Picture();
    for (QWidget* Target :
         {static_cast<QWidget*>(W->ScreenText()), static_cast<QWidget*>(W->PageControl1->tabBar())}) {
        Target->setFocus();
        QTest::keyClick(Target, Qt::Key_Return);
        QTest::keyClick(Target, Qt::Key_Enter, Qt::KeypadModifier);
    }
    EXPECT_EQ(Picture(), Before);
    EXPECT_EQ(Enabled(), Idle);
    for (QPushButton* Button : {W->bbStart, W->bbNext, W->bbStop, W->bbAuto, W->bbPauseAuto})
        EXPECT_FALSE(Button->isDefault() || Button->autoDefault()) << Button->objectName().toStdString();
}

// Wherever a handler disables the focused button, the focus moves on to the next
// enabled one of the footer, and a tick that ends the run does the same.
TEST_F(LessonWindow, FocusMovesOnFromAButtonItsOwnClickDisabled)
{
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    auto Press = [](QPushButton* Button) {
        Button->setFocus();
        QTest::keyClick(Button, Qt::Key_Space);
    };
    Press(W->bbAuto);
    EXPECT_EQ(QApplication::focusWidget(), W->bbPauseAuto);
    Press(W->bbPauseAuto);  // still enabled: the focus stays
    EXPECT_EQ(QApplication::focusWidget(), W->bbPauseAuto);
    Press(W->bbStop);
    EXPECT_EQ(QApplication::focusWidget(), W->bbAuto);
    // An automatic run that ends by itself, the focus on Pause.
    Press(W->bbAuto);
    ASSERT_EQ(QApplication::focusWidget(), W->bbPauseAuto);
    while (W->Timer1->Enabled())
        emit W->Timer1->Tick();
    EXPECT_EQ(QApplication::focusWidget(), W->bbStart) << "wrapping round from Pause";
}

// A presenter remote's keys: PageDown is a click on Next wherever the focus is
// on the first page, PageUp goes back a step and shows again what the window
// showed before it.
TEST_F(LessonWindow, PageDownAndPageUpStepForwardAndBack)
{
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    // The key goes where the focus went (the screen's box hands it to its text box).
    auto Key = [&](QWidget* Target, Qt::Key Which) {
        Target->setFocus();
        QTest::keyClick(Form->focusWidget(), Which);
    };
    const lesson::Lesson& Engine = Form->Engine();

    Key(W->mOut, Qt::Key_PageDown);  // idle: Next is disabled, nothing happens
    EXPECT_EQ(Engine.StepsTaken(), 0);
    Click(W->bbStart);
    std::vector<QString> Shown{Picture()};  // what each step showed
    for (QWidget* Target : {static_cast<QWidget*>(W->mOut), static_cast<QWidget*>(W->PageControl1->tabBar()),
                            static_cast<QWidget*>(W->bbStop), static_cast<QWidget*>(W->bbNext),
                            static_cast<QWidget*>(W->bbPauseAuto)}) {
        Key(Target, Qt::Key_PageDown);
        Shown.push_back(Picture());
        EXPECT_EQ(Engine.StepsTaken(), static_cast<int>(Shown.size())) << Target->objectName().toStdString();
    }
    // Back to the run's first step, each time exactly what was shown before.
    while (Shown.size() > 1) {
        Key(W->mOut, Qt::Key_PageUp);
        Shown.pop_back();
        ASSERT_EQ(Picture(), Shown.back());
        EXPECT_EQ(Enabled(), ByHand);
    }
    EXPECT_TRUE(W->Demo()->updatesEnabled()) << "painting held only while the run is replayed";
    Key(W->bbNext, Qt::Key_PageUp);  // right after Start: nothing
    EXPECT_EQ(Picture(), Shown.front());
    Key(W->bbNext, Qt::Key_PageDown);
    EXPECT_EQ(Engine.StepsTaken(), 2);

    // The second page: both keys are the copy page's own.
    QPlainTextEdit* Memo1 = W->CopyPage();
    W->PageControl1->setCurrentIndex(1);
    Key(Memo1, Qt::Key_PageDown);
    Key(Memo1, Qt::Key_PageUp);
    W->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(Engine.StepsTaken(), 2);

    // During Auto neither key acts; paused, both do.
    Click(W->bbPauseAuto);
    const QString Running = Picture();
    Key(W->mOut, Qt::Key_PageUp);
    Key(W->mOut, Qt::Key_PageDown);
    EXPECT_EQ(Picture(), Running);
    Click(W->bbPauseAuto);
    Key(W->mOut, Qt::Key_PageUp);
    EXPECT_EQ(Engine.StepsTaken(), 1);
    Key(W->mOut, Qt::Key_PageDown);
    EXPECT_EQ(Engine.StepsTaken(), 2);
    EXPECT_FALSE(W->Timer1->Enabled());
}

// The command line, read before Qt starts.
TEST(CommandLine, ReadsTheLessonsOptionsAndLeavesQtItsOwn)
{
    struct Case {
        const char* Name;
        std::vector<const char*> Args;
        const char* Language;  // nullptr: refused
        const char* Error;     // part of the message when refused
        bool Help = false, Version = false;
    };
    const Case Cases[] = {
        {"nothing: the desktop's", {}, "", ""},
        {"English", {"--lang", "en"}, "en", ""},
        {"Russian, with =", {"--lang=ru"}, "ru", ""},
        {"the last one counts", {"--lang", "en", "--lang", "ru"}, "ru", ""},
        {"help", {"--help"}, "", "", true},
        {"short help and version", {"-h", "--lang", "en", "-v"}, "en", "", true, true},
        {"Qt's own options", {"-platform", "offscreen", "--lang", "en", "-style=fusion", "-sync"}, "en", ""},
        {"Qt's mirrored window", {"--lang", "en", "-reverse"}, nullptr, "'-reverse' is not supported"},
        {"Qt's mirrored window, with two dashes", {"--reverse"}, nullptr, "'--reverse' is not supported"},
        {"an unknown language", {"--lang", "de"}, nullptr, "unknown language 'de' for --lang: use ru or en"},
        {"no language", {"--lang"}, nullptr, "--lang needs a language: ru or en"},
        {"an empty language", {"--lang="}, nullptr, "unknown language ''"},
        {"an unknown option", {"--fullscreen"}, nullptr, "unknown argument '--fullscreen'"},
        {"a stray argument", {"lesson.pas"}, nullptr, "unknown argument 'lesson.pas'"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        std::vector<const char*> Argv{"array-lesson"};
        Argv.insert(Argv.end(), C.Args.begin(), C.Args.end());
        const options::Parsed P = options::Parse(static_cast<int>(Argv.size()), Argv.data());
        if (!C.Language) {
            EXPECT_FALSE(P.Value.has_value());
            EXPECT_NE(P.Error.find(C.Error), std::string::npos) << P.Error;
            // Only the mirrored window is not a matter of the options --help lists.
            EXPECT_EQ(P.TryHelp, std::string(C.Error).find("reverse") == std::string::npos);
            continue;
        }
        ASSERT_TRUE(P.Value.has_value()) << P.Error;
        EXPECT_EQ(P.Value->Language, C.Language);
        EXPECT_EQ(P.Value->Help, C.Help);
        EXPECT_EQ(P.Value->Version, C.Version);
    }
}

// --scale: a plain decimal factor within its range, or fit; anything else is
// refused before Qt starts.
TEST(CommandLine, ReadsTheScale)
{
    struct Case {
        std::vector<const char*> Args;
        std::optional<double> Scale;
        bool Fit;
        const char* Error;  // nullptr: accepted
    };
    const Case Cases[] = {
        {{}, std::nullopt, false, nullptr},
        {{"--scale", "1.5"}, 1.5, false, nullptr},
        {{"--scale=2"}, 2.0, false, nullptr},
        {{"--scale", ".75"}, 0.75, false, nullptr},
        {{"--scale", "0.5"}, 0.5, false, nullptr},
        {{"--scale", "4"}, 4.0, false, nullptr},
        {{"--scale", "fit"}, std::nullopt, true, nullptr},
        {{"--scale", "fit", "--scale", "2"}, 2.0, false, nullptr},
        {{"--scale", "2", "--scale=fit"}, std::nullopt, true, nullptr},
        {{"--scale", "0.4"},
         std::nullopt,
         false,
         "bad scale '0.4' for --scale: use a factor from 0.5 to 4, or fit"},
        {{"--scale", "4.01"}, std::nullopt, false, "bad scale '4.01'"},
        {{"--scale", "1,5"}, std::nullopt, false, "bad scale '1,5'"},
        {{"--scale", "1e0"}, std::nullopt, false, "bad scale '1e0'"},
        {{"--scale", "-1"}, std::nullopt, false, "bad scale '-1'"},
        {{"--scale", "nan"}, std::nullopt, false, "bad scale 'nan'"},
        {{"--scale", "1.2.3"}, std::nullopt, false, "bad scale '1.2.3'"},
        {{"--scale", "."}, std::nullopt, false, "bad scale '.'"},
        {{"--scale="}, std::nullopt, false, "bad scale ''"},
        {{"--scale"}, std::nullopt, false, "--scale needs a factor from 0.5 to 4, or fit"},
        {{"--scale", "Fit"}, std::nullopt, false, "bad scale 'Fit'"},
    };
    for (const Case& C : Cases) {
        std::vector<const char*> Argv{"array-lesson"};
        Argv.insert(Argv.end(), C.Args.begin(), C.Args.end());
        std::string Trace;
        for (const char* Arg : C.Args)
            Trace += std::string(Arg) + ' ';
        SCOPED_TRACE(Trace);
        const options::Parsed P = options::Parse(static_cast<int>(Argv.size()), Argv.data());
        if (C.Error) {
            EXPECT_FALSE(P.Value.has_value());
            EXPECT_NE(P.Error.find(C.Error), std::string::npos) << P.Error;
            continue;
        }
        ASSERT_TRUE(P.Value.has_value()) << P.Error;
        EXPECT_EQ(P.Value->Scale, C.Scale);
        EXPECT_EQ(P.Value->FitScale, C.Fit);
    }
}

// What start-up leaves for later does not show: the copy page is there when its
// tab is first clicked, and the screen has its font when it first shows text or
// takes the focus.
TEST_F(LessonWindow, WhatStartUpDefersIsThereWhenItIsFirstSeen)
{
    EXPECT_EQ(Form->findChild<QPlainTextEdit*>(U("Memo1")), nullptr) << "built at start-up";
    W->PageControl1->setCurrentIndex(1);
    auto* Memo1 = Form->findChild<QPlainTextEdit*>(U("Memo1"));
    ASSERT_NE(Memo1, nullptr);
    EXPECT_TRUE(Memo1->isVisible());
    EXPECT_EQ(Memo1->geometry(), QRect(0, 0, 964, 644));
    EXPECT_EQ(Memo1->toPlainText().split('\n').size(), lesson::LineCount);
    W->PageControl1->setCurrentIndex(0);
    W->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(Form->findChildren<QPlainTextEdit*>(U("Memo1")).size(), 1) << "built once";

    // The screen's text box, with its fixed-pitch font, on the first text...
    W->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(W->mOut->EditorIfMade(), nullptr) << "made at start-up";
    Click(W->bbStart);
    QPlainTextEdit* Text = W->mOut->EditorIfMade();
    ASSERT_NE(Text, nullptr);
    EXPECT_TRUE(Text->isVisible());
    EXPECT_EQ(Text->geometry(), W->mOut->rect());
    EXPECT_EQ(Text->font().family(), U("Courier New"));
    EXPECT_EQ(Text->font().pixelSize(), 27);
    EXPECT_TRUE(Text->font().bold());
    EXPECT_TRUE(QFontInfo(Text->font()).fixedPitch());
    EXPECT_EQ(Text->palette().color(QPalette::Base), QColor(255, 251, 240));
    EXPECT_EQ(Text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // ... or when the user first reaches for it: Tab, and it has the focus.
    TForm1 Other;
    Other.show();
    QApplication::setActiveWindow(&Other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Other));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* OtherText = Other.findChild<QPlainTextEdit*>(U("mOutText"));
    ASSERT_NE(OtherText, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), OtherText);
    EXPECT_EQ(OtherText->font().family(), U("Courier New"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), U("bbStart")) << "the keyboard order holds";
}

// Until its first text the screen is a box drawn as its empty text box is drawn:
// the user cannot tell one from the other.
TEST_F(LessonWindow, TheScreenLooksTheSameBeforeItsTextBoxIsMade)
{
    ASSERT_EQ(W->mOut->EditorIfMade(), nullptr);
    const QImage Before = W->mOut->grab().toImage();
    QPlainTextEdit* Text = W->mOut->Editor();
    QTest::qWait(0);
    ASSERT_TRUE(Text->isVisible());
    EXPECT_FALSE(Text->hasFocus());
    const QImage After = W->mOut->grab().toImage();
    const rasterdiff::Result Diff = rasterdiff::Compare(Before, After);
    EXPECT_TRUE(Diff.Matches()) << Diff.FirstProblem.toStdString();
}
