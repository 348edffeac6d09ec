// The painted floor: the least a Qt program can do to show the lesson window's
// first frame. One widget of the window's size paints, in one paintEvent, what
// the lesson shows at start: the two tabs, the panels' bevels, the task line,
// the numbered listing in its colours, the memory view's labels and its 18
// boxes with "?!", the empty screen with its scroll bar, the five buttons with
// their images and captions, the credit line, all where the core's layout table
// puts them, so the floor follows the window. Same fonts (Wine's Tahoma), same
// title, icon and frame. What the lesson costs beyond this is what its widgets
// cost; startup_bench runs it in the same rotation.

#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>
#include <qdrawutil.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bench/firstpaint.h"
#include "desktop/appsetup.h"
#include "desktop/embeddedimages.h"
#include "desktop/widgets/colors.h"
#include "desktop/widgets/fonts.h"
#include "lesson/display.h"
#include "lesson/lesson.h"
#include "lesson/script.h"
#include "view/layout.h"

namespace layout = view::layout;

namespace {

QString U(const char* Utf8)
{
    return QString::fromUtf8(Utf8);
}

QRect ToQRect(const layout::Rect& Where)
{
    return {Where.Left, Where.Top, Where.Width, Where.Height};
}

// The layout gives letter heights in pixels, so the font is built from pixels too and its size
// does not depend on the screen's DPI.
QFont FontOf(layout::Look Which)
{
    const layout::Font Face = layout::LookOf(Which).Face;
    return widgets::PixelFont(U(Face.Face), Face.PixelHeight, Face.Bold);
}

// Paints the whole frame itself, with no child widgets. The constructor prepares what every paint
// can share (font, fixed size, button icons); paintEvent then draws back to front. Layout
// positions are relative to a named container, so Origins maps each container's name to its place
// in the window, and the Paint methods look it up through Origin.
class PaintedWindow final : public QWidget {
public:
    PaintedWindow()
    {
        setWindowTitle(U(layout::Title));
        setFixedSize(layout::ClientSize.Width, layout::ClientSize.Height);
        setFont(FontOf(layout::Look::Form));
        // The icons are decoded once here, not on each paint, and this work still falls within the
        // measured start-up. Each Glyph must name an image embedded under buttons/, since the
        // result of Find is dereferenced directly.
        for (const layout::ButtonRow& Row : layout::Buttons())
            Glyphs.push_back(QIcon(QPixmap::fromImage(
                EmbeddedImage(*embedded::Find((std::string("buttons/") + Row.Glyph).c_str())))));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter P(this);
        P.fillRect(rect(), palette().window());
        PaintTabs(P);
        // The first page's client area sits inside the tab widget's frame, below the tabs.
        const int Side = (layout::ClientSize.Width - layout::PageSize.Width) / 2;
        // Each paint event records the containers afresh. Without the clear the list would grow
        // with every repaint, and Origin, which takes the first match, would keep returning the
        // old entries.
        Origins.clear();
        // The page has the same margin left, right and below; the height left over goes to the
        // tabs above. With a page 8 pixels narrower than the window, Side is 4 and the page ends 4
        // pixels above the bottom edge.
        Origins.emplace_back(layout::Pages()[layout::DemoPage].Name,
                             QPoint(Side, layout::ClientSize.Height - layout::PageSize.Height - Side));
        // Has to come before the other parts: it records the origins of the panels they sit on,
        // and its background fills would cover anything drawn earlier.
        PaintPanels(P);
        PaintListing(P);
        PaintLabels(P);
        PaintMemory(P);
        PaintScreen(P);
        PaintFooter(P);
    }

private:
    // Names are compared by content, not by pointer. An unknown name gives (0, 0), so its contents
    // would be drawn relative to the window's corner.
    QPoint Origin(const char* Container) const
    {
        for (const auto& [Name, At] : Origins)
            if (std::strcmp(Name, Container) == 0)
                return At;
        return {};
    }

    // Leaves its font and pen set on the painter, so code that draws after it has to set its own.
    void Text(QPainter& P, const QRect& Box, layout::Look Style, const QString& What,
              Qt::Alignment Align = Qt::AlignLeft | Qt::AlignTop)
    {
        P.setFont(FontOf(Style));
        P.setPen(widgets::ToQColor(layout::LookOf(Style).Color, palette()));
        P.drawText(Box, static_cast<int>(Align), What);
    }

    void PaintTabs(QPainter& P)
    {
        QStyleOptionTabWidgetFrame Frame;
        Frame.initFrom(this);
        // The frame starts at 22 while the tabs are 24 high, so they overlap by 2 pixels. The tabs
        // are drawn after the frame, which lets them cover its top edge.
        Frame.rect = QRect(0, 22, layout::ClientSize.Width, layout::ClientSize.Height - 22);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &Frame, &P, this);
        int Left = 2;
        const auto Pages = layout::Pages();
        for (std::size_t n = 0; n < Pages.size(); ++n) {
            QStyleOptionTab Tab;
            Tab.initFrom(this);
            Tab.text = U(Pages[n].Caption);
            Tab.shape = QTabBar::RoundedNorth;
            // Enough for two tabs: any tab after the first is drawn as the last one.
            Tab.position = n == 0 ? QStyleOptionTab::Beginning : QStyleOptionTab::End;
            Tab.state |=
                static_cast<int>(n) == layout::DemoPage ? QStyle::State_Selected : QStyle::State_None;
            // The caption's width plus 24 pixels of padding. A caption 60 pixels wide makes a tab
            // of 84, and the next one starts at 2 + 84 = 86.
            const int Width = fontMetrics().horizontalAdvance(Tab.text) + 24;
            Tab.rect = QRect(Left, 0, Width, 24);
            P.setFont(font());
            style()->drawControl(QStyle::CE_TabBarTab, &Tab, &P, this);
            Left += Width;
        }
    }

    void PaintPanels(QPainter& P)
    {
        const QPalette& Pal = palette();
        for (const layout::PanelRow& Row : layout::Panels()) {
            // A parent must stand before its children in the table, because only panels already
            // passed have an origin. A child at (5, 8) in a parent at (10, 50) lands at (15, 58)
            // and is recorded there for its own children.
            const QRect Area = ToQRect(Row.Where).translated(Origin(Row.Parent));
            Origins.emplace_back(Row.Name, Area.topLeft());
            if (Row.OwnBackground)
                P.fillRect(Area, Pal.button());
            // Drawn after the fill, which covers the whole area and would hide the bevel.
            if (Row.Outer == layout::Bevel::Raised)
                qDrawShadePanel(&P, Area, Pal, false, 1);
        }
    }

    void PaintListing(QPainter& P)
    {
        const QPalette& Pal = palette();
        const layout::ListingLayout& Listing = layout::Listing();
        const QRect Box = ToQRect(Listing.Where).translated(Origin(layout::Pages()[layout::DemoPage].Name));
        qDrawWinPanel(&P, Box, Pal, true);
        constexpr int RowHeight = 24;  // Tahoma bold at 24 pixels
        // The sunken frame takes 2 pixels on each side, hence the offsets of 2 and the width less
        // 4. The height follows the number of lines, not the box.
        const QRect Panel(Box.left() + 2, Box.top() + 2, Box.width() - 4,
                          lesson::LineCount * RowHeight + Listing.PanelMargin);
        qDrawShadePanel(&P, Panel, Pal, false, 1);
        P.fillRect(Panel.adjusted(1, 1, -1, -1), Qt::white);
        const int CodeLeft = Panel.left() + 1 + Listing.GutterWidth + Listing.SpacerWidth;
        P.setFont(widgets::PixelFont(U(layout::Tahoma), RowHeight, true));
        for (int n = 1; n <= lesson::LineCount; ++n) {
            const int Top = Panel.top() + 1 + (n - 1) * RowHeight;
            P.setPen(widgets::ToQColor(display::clGutterGrey, Pal));
            P.drawText(QRect(Panel.left() + 1, Top, Listing.GutterWidth, RowHeight),
                       Qt::AlignRight | Qt::AlignVCenter, QString::number(n));
            P.setPen(display::IsMember(lesson::InitialLines, n) ? Qt::blue : Qt::black);
            // The text is passed without a length, so each LessonText entry has to end in a zero
            // byte.
            P.drawText(QRect(CodeLeft, Top, Panel.right() - CodeLeft, RowHeight),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromUtf8(lesson::LessonText[static_cast<std::size_t>(n - 1)].data()));
        }
    }

    void PaintLabels(QPainter& P)
    {
        for (const layout::LabelRow& Row : layout::Labels())
            Text(P, ToQRect(Row.Where).translated(Origin(Row.Parent)), Row.Style, U(Row.Caption),
                 Row.Alignment == layout::Align::TopCentre ? Qt::AlignHCenter | Qt::AlignTop
                                                           : Qt::AlignLeft | Qt::AlignTop);
    }

    void PaintMemory(QPainter& P)
    {
        const QPoint At = Origin(layout::ValueParent);
        for (const layout::ValueRow& Row : layout::ValuePanels())
            PaintValueBox(P, At + QPoint(Row.Left, Row.Top));
    }

    void PaintValueBox(QPainter& P, QPoint At)
    {
        const QPalette& Pal = palette();
        const QRect Whole(At, QSize(layout::ValueSize.Width, layout::ValueSize.Height));
        QRect Box = Whole;
        // Draws a one-pixel ring along the edge of Box, then shrinks Box so that the next call
        // draws just inside it. The right and bottom edges come last and so own the top-right and
        // bottom-left corners. Three rings turn a box of 40 by 30 into 34 by 24.
        auto Ring = [&](const QColor& TopLeft, const QColor& BottomRight) {
            P.fillRect(Box.left(), Box.top(), Box.width(), 1, TopLeft);
            P.fillRect(Box.left(), Box.top(), 1, Box.height(), TopLeft);
            P.fillRect(Box.left(), Box.bottom(), Box.width(), 1, BottomRight);
            P.fillRect(Box.right(), Box.top(), 1, Box.height(), BottomRight);
            Box.adjust(1, 1, -1, -1);
        };
        // Two sunken rings, dark at the top left, around a raised one with the light and dark
        // sides swapped.
        Ring(Pal.color(QPalette::Mid), Pal.color(QPalette::Light));
        Ring(Pal.color(QPalette::Shadow), Pal.color(QPalette::Midlight));
        Ring(Pal.color(QPalette::Light), Pal.color(QPalette::Mid));
        P.fillRect(Box, Pal.toolTipBase());
        // Centred in Whole rather than Box; the rings take the same from each side, so the centre
        // is the same.
        Text(
            P, Whole, layout::Look::Value,
            QString::fromUtf8(display::Unassigned.data(), static_cast<qsizetype>(display::Unassigned.size())),
            Qt::AlignCenter);
    }

    // The screen: a sunken cream box and an empty scroll bar.
    void PaintScreen(QPainter& P)
    {
        const QPalette& Pal = palette();
        const layout::ScreenLayout& Row = layout::Screen();
        const QRect Screen = ToQRect(Row.Where).translated(Origin(Row.Parent));
        qDrawWinPanel(&P, Screen, Pal, true);
        P.fillRect(Screen.adjusted(2, 2, -2, -2), widgets::ToQColor(Row.Background, Pal));
        QStyleOptionSlider Bar;
        Bar.initFrom(this);
        Bar.orientation = Qt::Vertical;
        Bar.rect = QRect(0, 0, 14, Screen.height() - 4);
        Bar.subControls = QStyle::SC_All;
        // With the minimum also 0 there is no range, so the bar is drawn with nothing to scroll.
        Bar.maximum = 0;
        P.save();
        // The bar's rectangle starts at (0, 0) and the painter is moved instead; restore() undoes
        // the shift, or the footer would be drawn displaced.
        P.translate(Screen.right() - 2 - 14, Screen.top() + 2);
        P.setFont(font());
        style()->drawComplexControl(QStyle::CC_ScrollBar, &Bar, &P, this);
        P.restore();
    }

    void PaintFooter(QPainter& P)
    {
        const QPoint At = Origin(layout::ButtonParent);
        // The buttons appear as they are before a run starts: those that the idle state disables
        // are drawn disabled.
        const lesson::ButtonPattern Enabled = lesson::ButtonsOf(lesson::RunState::Idle);
        std::size_t n = 0;
        for (const layout::ButtonRow& Row : layout::Buttons()) {
            QStyleOptionButton Button;
            Button.initFrom(this);
            Button.rect =
                QRect(At.x() + Row.Left, At.y() + layout::ButtonTop, Row.Width, layout::ButtonHeight);
            Button.text = U(Row.Caption);
            // Relies on Glyphs having been filled from the same table in the same order.
            Button.icon = Glyphs[n++];
            Button.iconSize = QSize(layout::GlyphSize, layout::GlyphSize);
            // initFrom copies the window's enabled state, so a disabled button has to have the
            // flag taken away.
            if (!Enabled[lesson::IndexOf(Row.Which)])
                Button.state &= ~QStyle::State_Enabled;
            P.setFont(font());
            style()->drawControl(QStyle::CE_PushButton, &Button, &P, this);
        }
    }

    std::vector<QIcon> Glyphs;                            // in the order of the layout's buttons
    // Holds the layout's name pointers, not copies, so those strings must outlive the paint.
    std::vector<std::pair<const char*, QPoint>> Origins;  // each container's client area in the window
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication Application(argc, argv);
    QApplication::setWindowIcon(ProgramIcon());
    // Comes before the window is made, since its constructor already chooses a font.
    widgets::EnsureTahoma();
    PaintedWindow Window;
    // Attached before show(), so that no paint can come ahead of it.
    FirstPaintProbe Probe(&Window);
    Window.show();
    return Application.exec();
}
