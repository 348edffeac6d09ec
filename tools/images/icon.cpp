#include "tools/images/images.h"

#include <cmath>
#include <numbers>

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>

namespace images {

namespace {

// Where the parts of the monitor lie at one size, in pixel-edge coordinates.
// Each size has its own numbers so that edges land on pixel boundaries and the
// small icons keep only what still reads at that size.
struct Layout {
    int Size;
    // The front of the bezel, seen from the left: its left edge is nearer and
    // so taller than its right edge.
    QPointF TopLeft, TopRight, BottomRight, BottomLeft;
    double SideDepth;  // width of the visible left side; 0 draws none
    double Bezel;      // bezel width around the screen
    QRectF Neck;
    QRectF Foot;
    QPointF Centre;  // centre of the busy sign
    // Rays > 0: that many antialiased strokes of RayWidth from InnerRadius to
    // OuterRadius. Rays == 0: eight rays set pixel by pixel, which stay crisp
    // where a 1 px stroke would turn grey; they run InnerRadius..OuterRadius
    // pixels out from the centre pixel, the diagonal ones a pixel shorter.
    int Rays;
    double InnerRadius, OuterRadius, RayWidth;
    bool Shading;  // gradients and highlights, only where there is room for them
};

// One size per row, its fields in the order of Layout.
// clang-format off
const Layout Layouts[] = {
    {48, {5, 3}, {45, 7}, {45, 33}, {5, 37}, 3, 4, {21, 33, 6, 7}, {12, 39, 24, 6},
     {25, 20}, 12, 3.5, 8.5, 2.0, true},
    {32, {3, 2}, {31, 5}, {31, 22}, {3, 26}, 2, 3, {14, 22, 6, 5}, {8, 26, 18, 4},
     {17, 14}, 8, 2.5, 6.0, 2.0, true},
    {24, {2, 2}, {23, 4}, {23, 16}, {2, 18}, 0, 2, {10, 16, 5, 4}, {6, 19, 13, 3},
     {12.5, 10.5}, 0, 2, 4, 1, false},
    {16, {1, 0}, {16, 2}, {16, 11}, {1, 13}, 0, 2, {7, 12, 3, 3}, {4, 14, 9, 2},
     {8.5, 6.5}, 0, 2, 3, 1, false},
};
// clang-format on

const QColor Outline(96, 102, 112);
const QColor SilverLight(236, 238, 242);
const QColor SilverDark(168, 173, 181);
const QColor SideFace(140, 145, 153);
const QColor ScreenTop(58, 76, 96);
const QColor ScreenBottom(30, 40, 54);
const QColor Ray(255, 255, 255);

QPolygonF Quad(QPointF A, QPointF B, QPointF C, QPointF D)
{
    return QPolygonF({A, B, C, D});
}

// The quadrilateral moved In pixels inward on every side. The bezel's slanted
// edges are nearly horizontal, so moving the corners straight is close enough.
QPolygonF Inset(const Layout& L, double In)
{
    return Quad(L.TopLeft + QPointF(In, In), L.TopRight + QPointF(-In, In), L.BottomRight + QPointF(-In, -In),
                L.BottomLeft + QPointF(In, -In));
}

void FillOutlined(QPainter& P, const QPolygonF& Outer, const QPolygonF& Inner, const QBrush& Fill)
{
    P.setBrush(Outline);
    P.drawPolygon(Outer);
    P.setBrush(Fill);
    P.drawPolygon(Inner);
}

QBrush Silver(const Layout& L, const QRectF& Over)
{
    if (!L.Shading)
        return QColor(206, 210, 216);
    QLinearGradient G(Over.topLeft(), Over.bottomRight());
    G.setColorAt(0, SilverLight);
    G.setColorAt(1, SilverDark);
    return G;
}

void DrawStand(QPainter& P, const Layout& L)
{
    const QRectF Neck = L.Neck;
    FillOutlined(P, QPolygonF(Neck), QPolygonF(Neck.adjusted(1, 0, -1, -1)), Silver(L, Neck));
    const QRectF Foot = L.Foot;
    const double Radius = Foot.height() / 2;
    P.setBrush(Outline);
    P.drawRoundedRect(Foot, Radius, Radius);
    P.setBrush(Silver(L, Foot));
    P.drawRoundedRect(Foot.adjusted(1, 1, -1, -1), Radius - 1, Radius - 1);
}

void DrawBezel(QPainter& P, const Layout& L)
{
    if (L.SideDepth > 0) {
        // The left side recedes, so its far edge is shorter than the near one.
        const double Shrink = L.SideDepth * 0.7;
        const QPointF Back(-L.SideDepth, 0);
        const QPolygonF SidePoly = Quad(L.TopLeft + Back + QPointF(0, Shrink), L.TopLeft, L.BottomLeft,
                                        L.BottomLeft + Back - QPointF(0, Shrink));
        P.setBrush(Outline);
        P.drawPolygon(SidePoly);
        P.setBrush(SideFace);
        P.drawPolygon(Quad(SidePoly[0] + QPointF(1, 1), SidePoly[1] + QPointF(0, 1),
                           SidePoly[2] - QPointF(0, 1), SidePoly[3] + QPointF(1, -1)));
    }
    const QPolygonF Front = Inset(L, 0);
    FillOutlined(P, Front, Inset(L, 1), Silver(L, Front.boundingRect()));
    if (L.Shading) {
        // A thin light line inside the top edge, as on brushed metal.
        P.setPen(QPen(QColor(255, 255, 255, 200), 1.0));
        P.drawLine(L.TopLeft + QPointF(1.5, 1.5), L.TopRight + QPointF(-1.5, 1.5));
        P.setPen(Qt::NoPen);
    }
}

void DrawScreen(QPainter& P, const Layout& L)
{
    const QPolygonF Screen = Inset(L, L.Bezel);
    const QRectF Box = Screen.boundingRect();
    QLinearGradient G(Box.topLeft(), Box.bottomLeft());
    G.setColorAt(0, ScreenTop);
    G.setColorAt(1, ScreenBottom);
    P.setBrush(L.Shading ? QBrush(G) : QBrush(QColor(44, 58, 76)));
    P.drawPolygon(Screen);

    // The busy sign: short white rays around the centre of the screen.
    if (L.Rays > 0) {
        P.setPen(QPen(Ray, L.RayWidth, Qt::SolidLine, Qt::RoundCap));
        for (int I = 0; I < L.Rays; ++I) {
            const double Angle = 2 * std::numbers::pi * I / L.Rays;
            const QPointF Dir(std::sin(Angle), -std::cos(Angle));
            P.drawLine(L.Centre + Dir * L.InnerRadius, L.Centre + Dir * L.OuterRadius);
        }
        return;
    }
    const int Cx = static_cast<int>(L.Centre.x());
    const int Cy = static_cast<int>(L.Centre.y());
    const int Near = static_cast<int>(L.InnerRadius);
    const int Far = static_cast<int>(L.OuterRadius);
    for (int Dx = -1; Dx <= 1; ++Dx)
        for (int Dy = -1; Dy <= 1; ++Dy) {
            if (Dx == 0 && Dy == 0)
                continue;
            const int Last = (Dx != 0 && Dy != 0) ? Far - 1 : Far;
            for (int K = Near; K <= Last; ++K)
                P.fillRect(Cx + K * Dx, Cy + K * Dy, 1, 1, Ray);
        }
}

}  // namespace

QImage DrawIcon(int Size)
{
    QImage Image(Size, Size, QImage::Format_ARGB32);
    Image.fill(Qt::transparent);
    for (const Layout& L : Layouts) {
        if (L.Size != Size)
            continue;
        QPainter P(&Image);
        P.setRenderHint(QPainter::Antialiasing);
        P.setPen(Qt::NoPen);
        DrawStand(P, L);
        DrawBezel(P, L);
        DrawScreen(P, L);
        return Image;
    }
    return {};
}

}  // namespace images
