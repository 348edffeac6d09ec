// The painted floor: the least a Qt program can do to show the lesson window's
// first frame. One widget of the window's size paints, in one paintEvent, what
// the lesson shows at start: the two tabs, the panels' bevels, the task line,
// the numbered listing in its colours, the memory view's labels and its 18
// boxes with "?!", the empty screen with its scroll bar, the five buttons with
// their images and captions, the credit line. Same fonts (Wine's Tahoma), same
// title, icon and frame. What the lesson costs beyond this is what its widgets
// cost; startup_bench runs it in the same rotation.

#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>
#include <qdrawutil.h>

#include "bench/firstpaint.h"
#include "desktop/appsetup.h"
#include "desktop/embeddedimages.h"
#include "desktop/widgets/colors.h"
#include "desktop/widgets/fonts.h"
#include "lesson/display.h"
#include "lesson/script.h"

namespace {

const QString Tahoma = QStringLiteral("Tahoma");

QString U(const char* Utf8)
{
    return QString::fromUtf8(Utf8);
}

class PaintedWindow final : public QWidget {
public:
    PaintedWindow()
    {
        setWindowTitle(U("Обработка двумерных массивов. Кол-во чисел больше 5."));
        setFixedSize(972, 672);
        setFont(display::PixelFont(Tahoma, 11, false));
        for (const char* Name :
             {"buttons/start", "buttons/next", "buttons/stop", "buttons/auto", "buttons/pause"})
            Glyphs.push_back(QIcon(QPixmap::fromImage(EmbeddedImage(*embedded::Find(Name)))));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter P(this);
        const QPalette& Pal = palette();
        P.fillRect(rect(), Pal.window());
        PaintTabs(P);
        const QPoint Page(4, 24);
        qDrawShadePanel(&P, QRect(Page, QSize(964, 27)), Pal, false, 1);
        Text(P, QRect(Page + QPoint(1, 1), QSize(962, 25)), 11, false, Pal.color(QPalette::WindowText),
             U("Задание: определить количество элементов этого массива значения которых больше 5."),
             Qt::AlignHCenter | Qt::AlignTop);
        PaintListing(P, Page + QPoint(0, 27));
        PaintMemory(P, Page + QPoint(441, 27));
        PaintFooter(P, Page + QPoint(0, 602));
    }

private:
    void Text(QPainter& P, const QRect& Box, int Pixels, bool Bold, const QColor& Color, const QString& What,
              Qt::Alignment Align = Qt::AlignLeft | Qt::AlignTop)
    {
        P.setFont(display::PixelFont(Tahoma, Pixels, Bold));
        P.setPen(Color);
        P.drawText(Box, static_cast<int>(Align), What);
    }

    void PaintTabs(QPainter& P)
    {
        QStyleOptionTabWidgetFrame Frame;
        Frame.initFrom(this);
        Frame.rect = QRect(0, 22, 972, 650);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &Frame, &P, this);
        int Left = 2;
        const QString Captions[] = {U("Демонстрация"), U("Скопировать текст программы")};
        for (int n = 0; n < 2; ++n) {
            QStyleOptionTab Tab;
            Tab.initFrom(this);
            Tab.text = Captions[n];
            Tab.shape = QTabBar::RoundedNorth;
            Tab.position = n == 0 ? QStyleOptionTab::Beginning : QStyleOptionTab::End;
            Tab.state |= n == 0 ? QStyle::State_Selected : QStyle::State_None;
            const int Width = fontMetrics().horizontalAdvance(Tab.text) + 24;
            Tab.rect = QRect(Left, 0, Width, 24);
            P.setFont(font());
            style()->drawControl(QStyle::CE_TabBarTab, &Tab, &P, this);
            Left += Width;
        }
    }

    void PaintListing(QPainter& P, QPoint At)
    {
        const QPalette& Pal = palette();
        qDrawWinPanel(&P, At.x(), At.y(), 441, 575, Pal, true);
        const QRect Panel(At.x() + 2, At.y() + 2, 437, lesson::LineCount * 24 + 20);
        qDrawShadePanel(&P, Panel, Pal, false, 1);
        P.fillRect(Panel.adjusted(1, 1, -1, -1), Qt::white);
        for (int n = 1; n <= lesson::LineCount; ++n) {
            const int Top = Panel.top() + 1 + (n - 1) * 24;
            Text(P, QRect(Panel.left() + 1, Top, 30, 24), 24, true,
                 display::ToQColor(display::clGutterGrey, Pal), QString::number(n),
                 Qt::AlignRight | Qt::AlignVCenter);
            const bool Blue = display::IsMember(lesson::InitialLines, n);
            Text(P, QRect(Panel.left() + 46, Top, 390, 24), 24, true, Blue ? Qt::blue : Qt::black,
                 QString::fromUtf8(lesson::LessonText[static_cast<std::size_t>(n - 1)].data()),
                 Qt::AlignLeft | Qt::AlignVCenter);
        }
    }

    void PaintMemory(QPainter& P, QPoint At)
    {
        const QPalette& Pal = palette();
        const QRect Area(At, QSize(523, 575));
        P.fillRect(Area, Pal.button());
        qDrawShadePanel(&P, Area, Pal, false, 1);
        const auto In = [&](int X, int Y, int W, int H) { return QRect(At.x() + X, At.y() + Y, W, H); };
        const QColor Ink = Pal.color(QPalette::WindowText);
        const QColor Silver(192, 192, 192);
        Text(P, In(4, 2, 517, 23), 19, false, Silver, U("Память:"));
        Text(P, In(97, 43, 124, 29), 24, true, Ink, U("Массив А:"));
        Text(P, In(329, 98, 21, 29), 24, true, Ink, U("I:"));
        Text(P, In(422, 98, 21, 29), 24, true, Ink, U("J:"));
        Text(P, In(329, 206, 26, 29), 24, true, Ink, U("K:"));
        for (int Row = 1; Row <= 3; ++Row)
            Text(P, In(10, 93 + (Row - 1) * 56, 12, 23), 19, true, Ink, QString::number(Row));
        const int ColumnLefts[] = {46, 103, 161, 218, 276};
        for (int Col = 1; Col <= 5; ++Col)
            Text(P, In(ColumnLefts[Col - 1], 243, 12, 23), 19, true, Ink, QString::number(Col));
        const QPoint Boxes[] = {{356, 78}, {449, 78}, {356, 186}};
        for (QPoint Box : Boxes)
            PaintValueBox(P, At + Box);
        const int Lefts[] = {28, 83, 140, 197, 254};
        for (int Row = 0; Row < 3; ++Row)
            for (int Left : Lefts)
                PaintValueBox(P, At + QPoint(Left, 78 + Row * 54));
        // The screen: its heading, a sunken cream box and an empty scroll bar.
        Text(P, In(4, 322, 517, 23), 19, false, Silver, U("Экран:"));
        const QRect Screen = In(1, 346, 521, 228);
        qDrawWinPanel(&P, Screen, Pal, true);
        P.fillRect(Screen.adjusted(2, 2, -2, -2), QColor(255, 251, 240));
        QStyleOptionSlider Bar;
        Bar.initFrom(this);
        Bar.orientation = Qt::Vertical;
        Bar.rect = QRect(0, 0, 14, Screen.height() - 4);
        Bar.subControls = QStyle::SC_All;
        Bar.maximum = 0;
        P.save();
        P.translate(Screen.right() - 2 - 14, Screen.top() + 2);
        P.setFont(font());
        style()->drawComplexControl(QStyle::CC_ScrollBar, &Bar, &P, this);
        P.restore();
    }

    void PaintValueBox(QPainter& P, QPoint At)
    {
        const QPalette& Pal = palette();
        QRect Box(At, QSize(60, 57));
        auto Ring = [&](const QColor& TopLeft, const QColor& BottomRight) {
            P.fillRect(Box.left(), Box.top(), Box.width(), 1, TopLeft);
            P.fillRect(Box.left(), Box.top(), 1, Box.height(), TopLeft);
            P.fillRect(Box.left(), Box.bottom(), Box.width(), 1, BottomRight);
            P.fillRect(Box.right(), Box.top(), 1, Box.height(), BottomRight);
            Box.adjust(1, 1, -1, -1);
        };
        Ring(Pal.color(QPalette::Mid), Pal.color(QPalette::Light));
        Ring(Pal.color(QPalette::Shadow), Pal.color(QPalette::Midlight));
        Ring(Pal.color(QPalette::Light), Pal.color(QPalette::Mid));
        P.fillRect(Box, Pal.toolTipBase());
        Text(P, QRect(At, QSize(60, 57)), 40, true, QColor(128, 0, 0), U("?!"), Qt::AlignCenter);
    }

    void PaintFooter(QPainter& P, QPoint At)
    {
        const QPalette& Pal = palette();
        qDrawShadePanel(&P, QRect(At, QSize(964, 42)), Pal, false, 1);
        const struct {
            int Left, Width;
            const char* Caption;
            bool Enabled;
        } Buttons[] = {{0, 81, "Start", true},
                       {81, 75, "Next", false},
                       {156, 75, "Stop", false},
                       {249, 81, "Auto", true},
                       {330, 81, "Pause", false}};
        for (std::size_t n = 0; n < std::size(Buttons); ++n) {
            QStyleOptionButton Button;
            Button.initFrom(this);
            Button.rect = QRect(At.x() + Buttons[n].Left, At.y() + 1, Buttons[n].Width, 40);
            Button.text = QString::fromLatin1(Buttons[n].Caption);
            Button.icon = Glyphs[n];
            Button.iconSize = QSize(24, 24);
            if (!Buttons[n].Enabled)
                Button.state &= ~QStyle::State_Enabled;
            P.setFont(font());
            style()->drawControl(QStyle::CE_PushButton, &Button, &P, this);
        }
        Text(P, QRect(At.x() + 781, At.y() + 25, 180, 13), 11, false, Pal.color(QPalette::WindowText),
             U("Наглядное пособие по Паскалю"));
    }

    std::vector<QIcon> Glyphs;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication Application(argc, argv);
    QApplication::setWindowIcon(ProgramIcon());
    display::EnsureTahoma();
    PaintedWindow Window;
    FirstPaintProbe Probe(&Window);
    Window.show();
    return Application.exec();
}
