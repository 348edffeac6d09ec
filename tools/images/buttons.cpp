#include "tools/images/images.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>

namespace images {

namespace {

constexpr int Side = 24;
// The disc is 22 px across in the top 22 rows: columns 1..22, rows 0..21.
constexpr QPointF DiscCentre(12.0, 11.0);
constexpr double DiscRadius = 11.0;
constexpr double RimWidth = 1.0;

const QColor Magenta(255, 0, 255);
const QColor White(255, 255, 255);
const QColor Rim(200, 200, 200);
const QColor ShadeTop(110, 110, 110);
const QColor ShadeBottom(40, 40, 40);
const QColor AutoFace(88, 88, 88);
// Edge pixels are blended toward the usual button face, not toward magenta,
// so that no pink fringe is left once magenta turns transparent.
const QColor ButtonFace(240, 240, 240);
// A pixel belongs to the disc when the disc covers at least this much of it
// (out of 255); thinner slivers would only be specks of button face.
constexpr int MinCoverage = 64;

QRectF Circle(double Radius)
{
    return QRectF(DiscCentre.x() - Radius, DiscCentre.y() - Radius, 2 * Radius, 2 * Radius);
}

void DrawDisc(QPainter& P, bool Shaded)
{
    P.setPen(Qt::NoPen);
    P.setBrush(Rim);
    P.drawEllipse(Circle(DiscRadius));
    if (Shaded) {
        QLinearGradient Shade(0, DiscCentre.y() - DiscRadius, 0, DiscCentre.y() + DiscRadius);
        Shade.setColorAt(0, ShadeTop);
        Shade.setColorAt(1, ShadeBottom);
        P.setBrush(Shade);
    } else {
        P.setBrush(AutoFace);
    }
    P.drawEllipse(Circle(DiscRadius - RimWidth));
}

void DrawSymbol(QPainter& P, ButtonImage Which)
{
    P.setPen(Qt::NoPen);
    P.setBrush(White);
    switch (Which) {
    case ButtonImage::Start:
        // Its left edge sits on a pixel boundary so that side stays sharp; the
        // point reaches further right, which centres the triangle by eye.
        P.drawPolygon(QPolygonF({QPointF(9, 6.5), QPointF(17, 11), QPointF(9, 15.5)}));
        break;
    case ButtonImage::Next: {
        QPen Stroke(White, 2.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        P.setPen(Stroke);
        P.setBrush(Qt::NoBrush);
        P.drawPolyline(QPolygonF({QPointF(9.5, 6.5), QPointF(14, 11), QPointF(9.5, 15.5)}));
        break;
    }
    case ButtonImage::Stop: P.drawRoundedRect(QRectF(8, 7, 8, 8), 1.5, 1.5); break;
    case ButtonImage::Auto: {
        // A thin dial with the hands at twelve and three; the hands are 2 px
        // wide on pixel boundaries so they stay crisp at this size.
        P.setPen(QPen(White, 1.0));
        P.setBrush(Qt::NoBrush);
        P.drawEllipse(Circle(6.5));
        P.setPen(Qt::NoPen);
        P.setBrush(White);
        P.drawRect(QRectF(11, 6, 2, 6));
        P.drawRect(QRectF(11, 10, 6, 2));
        break;
    }
    case ButtonImage::Pause:
        P.drawRect(QRectF(8, 7, 3, 8));
        P.drawRect(QRectF(13, 7, 3, 8));
        break;
    }
}

}  // namespace

QString ButtonFileName(ButtonImage Which)
{
    switch (Which) {
    case ButtonImage::Start: return QStringLiteral("start.bmp");
    case ButtonImage::Next: return QStringLiteral("next.bmp");
    case ButtonImage::Stop: return QStringLiteral("stop.bmp");
    case ButtonImage::Auto: return QStringLiteral("auto.bmp");
    case ButtonImage::Pause: return QStringLiteral("pause.bmp");
    }
    return {};
}

QImage DrawButton(ButtonImage Which)
{
    // The disc is drawn on a transparent layer first: its alpha then says how
    // much of each pixel the disc covers.
    QImage Layer(Side, Side, QImage::Format_ARGB32_Premultiplied);
    Layer.fill(Qt::transparent);
    {
        QPainter P(&Layer);
        P.setRenderHint(QPainter::Antialiasing);
        DrawDisc(P, Which != ButtonImage::Auto);
        DrawSymbol(P, Which);
    }

    QImage Flat(Side, Side, QImage::Format_ARGB32_Premultiplied);
    Flat.fill(ButtonFace);
    {
        QPainter P(&Flat);
        P.drawImage(0, 0, Layer);
    }

    QImage Result(Side, Side, QImage::Format_RGB888);
    for (int Y = 0; Y < Side; ++Y)
        for (int X = 0; X < Side; ++X)
            Result.setPixelColor(X, Y,
                                 qAlpha(Layer.pixel(X, Y)) >= MinCoverage ? Flat.pixelColor(X, Y) : Magenta);
    return Result;
}

}  // namespace images
