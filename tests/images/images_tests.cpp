// Checks the committed button images and program icon, that the program
// compiles them in as they are, and that the tool still draws them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <set>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPoint>
#include <QTemporaryDir>

#include "desktop/appsetup.h"
#include "desktop/embeddedimages.h"
#include "tests/support/rasterdiff.h"
#include "tools/images/images.h"

namespace {

using images::ButtonImage;

const QString Resources = QStringLiteral(LESSON_RESOURCES_DIR);
const QRgb Magenta = qRgb(255, 0, 255);

QByteArray ReadBytes(const QString& Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

unsigned Le16(const QByteArray& Data, int At)
{
    return static_cast<std::uint8_t>(Data[At]) | static_cast<std::uint8_t>(Data[At + 1]) << 8;
}

unsigned Le32(const QByteArray& Data, int At)
{
    return Le16(Data, At) | Le16(Data, At + 2) << 16;
}

// Every image of a file, in the file's order, in the format the file holds.
std::vector<QImage> ReadImages(const QString& Path)
{
    std::vector<QImage> Result;
    QImageReader Reader(Path);
    const int Count = std::max(1, Reader.imageCount());
    for (int I = 0; I < Count; ++I) {
        if (Count > 1)
            Reader.jumpToImage(I);
        Result.push_back(Reader.read());
    }
    return Result;
}

// Qt's .ico reader hands out premultiplied pixels, and going back to straight
// alpha rounds (0x70 at alpha 0xee comes back as 0x71). Premultiplying is exact
// and the same for every reader, so pictures are compared that way.
QImage Premultiplied(const QImage& Image)
{
    return Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Distance of a pixel's centre from the disc's centre (12, 11).
double FromCentre(int X, int Y)
{
    return std::hypot(X + 0.5 - 12.0, Y + 0.5 - 11.0);
}

bool IsWhite(QRgb C)
{
    return qRed(C) >= 250 && qGreen(C) >= 250 && qBlue(C) >= 250;
}

// The disc itself, darker than any symbol or rim pixel.
bool IsDark(QRgb C)
{
    return qRed(C) <= 120 && qGreen(C) <= 120 && qBlue(C) <= 120;
}

struct ButtonCase {
    const char* File;
    bool Shaded;                // shaded top to bottom, else the flat Auto disc
    std::vector<QPoint> White;  // where the symbol must be
    std::vector<QPoint> Dark;   // where the disc must show beside or inside it
};

void PrintTo(const ButtonCase& Case, std::ostream* Out)
{
    *Out << Case.File;
}

const ButtonCase Buttons[] = {
    // A triangle pointing right: solid left of centre, with disc above its
    // slanted edge and past its point.
    {"start.bmp", true, {{9, 10}, {10, 11}, {13, 10}}, {{8, 10}, {14, 7}, {17, 10}}},
    // A chevron: its point right of centre, its arms, and disc inside it.
    {"next.bmp", true, {{13, 10}, {13, 11}, {10, 7}, {10, 14}}, {{10, 10}, {10, 11}, {16, 11}}},
    {"stop.bmp", true, {{12, 11}, {9, 8}, {14, 13}}, {{12, 5}, {6, 11}, {17, 11}}},
    // Clock hands up to twelve and right to three, nothing between or below.
    {"auto.bmp", false, {{11, 7}, {12, 7}, {15, 10}, {15, 11}}, {{14, 8}, {8, 11}, {12, 14}}},
    // Two bars with a dark gap between them.
    {"pause.bmp", true, {{9, 11}, {9, 8}, {14, 11}, {14, 14}}, {{11, 11}, {12, 11}, {9, 5}}},
};

class ButtonImageTest : public testing::TestWithParam<ButtonCase> {
protected:
    QString Path() const { return Resources + "/buttons/" + GetParam().File; }
    QImage Load() const { return QImage(Path()); }
};

TEST_P(ButtonImageTest, IsA24By24BitmapOf24BitColour)
{
    const QByteArray Bmp = ReadBytes(Path());
    ASSERT_GE(Bmp.size(), 54);
    EXPECT_TRUE(Bmp.startsWith("BM"));
    EXPECT_EQ(Le16(Bmp, 28), 24u) << "biBitCount";
    EXPECT_EQ(Le32(Bmp, 30), 0u) << "biCompression";
    const QImage Image = Load();
    ASSERT_FALSE(Image.isNull());
    EXPECT_EQ(Image.size(), QSize(24, 24));
}

TEST_P(ButtonImageTest, IsADisc22AcrossOnMagenta)
{
    const QImage Image = Load();
    ASSERT_EQ(Image.size(), QSize(24, 24));
    for (int X = 0; X < 24; ++X) {
        EXPECT_EQ(Image.pixel(X, 22), Magenta) << "bottom rows, x " << X;
        EXPECT_EQ(Image.pixel(X, 23), Magenta) << "bottom rows, x " << X;
    }
    for (QPoint Corner : {QPoint(0, 0), QPoint(23, 0), QPoint(0, 23), QPoint(23, 23)})
        EXPECT_EQ(Image.pixel(Corner), Magenta) << Corner.x() << "," << Corner.y();
    for (int Y = 0; Y < 24; ++Y)
        for (int X = 0; X < 24; ++X) {
            if (FromCentre(X, Y) > 11.5) {
                EXPECT_EQ(Image.pixel(X, Y), Magenta) << "outside the disc at " << X << "," << Y;
            } else if (FromCentre(X, Y) <= 10.0) {
                EXPECT_NE(Image.pixel(X, Y), Magenta) << "inside the disc at " << X << "," << Y;
            }
        }
}

TEST_P(ButtonImageTest, ShowsItsWhiteSymbol)
{
    const QImage Image = Load();
    ASSERT_EQ(Image.size(), QSize(24, 24));
    for (QPoint P : GetParam().White)
        EXPECT_TRUE(IsWhite(Image.pixel(P))) << "white expected at " << P.x() << "," << P.y() << ": "
                                             << QColor(Image.pixel(P)).name().toStdString();
    for (QPoint P : GetParam().Dark)
        EXPECT_TRUE(IsDark(Image.pixel(P))) << "disc expected at " << P.x() << "," << P.y() << ": "
                                            << QColor(Image.pixel(P)).name().toStdString();
}

TEST_P(ButtonImageTest, IsShadedTopToBottomOrFlat)
{
    const QImage Image = Load();
    ASSERT_EQ(Image.size(), QSize(24, 24));
    // Inside the rim, clear of every symbol.
    const QColor Top = Image.pixelColor(11, 2);
    const QColor Bottom = Image.pixelColor(11, 19);
    if (GetParam().Shaded) {
        EXPECT_GE(Top.red() - Bottom.red(), 30);
        EXPECT_GE(Top.green() - Bottom.green(), 30);
        EXPECT_GE(Top.blue() - Bottom.blue(), 30);
    } else {
        for (const QColor& C : {Top, Bottom}) {
            EXPECT_NEAR(C.red(), 88, 6);
            EXPECT_NEAR(C.green(), 88, 6);
            EXPECT_NEAR(C.blue(), 88, 6);
        }
        EXPECT_NEAR(Top.red(), Bottom.red(), 3);
    }
}

// A button makes the colour of the bottom-left pixel transparent; what stays
// must be the disc alone, with no pink left at its edge.
TEST_P(ButtonImageTest, LeavesOnlyTheDiscOnceMagentaIsTransparent)
{
    const QImage Image = Load();
    ASSERT_EQ(Image.size(), QSize(24, 24));
    const QImage Mask = Image.createMaskFromColor(Image.pixel(0, 23), Qt::MaskOutColor);
    int Opaque = 0;
    for (int Y = 0; Y < 24; ++Y)
        for (int X = 0; X < 24; ++X) {
            if (Mask.pixelIndex(X, Y) == 0)
                continue;
            ++Opaque;
            const QRgb C = Image.pixel(X, Y);
            EXPECT_LE(FromCentre(X, Y), 11.5) << "opaque outside the disc at " << X << "," << Y;
            EXPECT_FALSE(qRed(C) > 200 && qBlue(C) > 200 && qGreen(C) < 80) << "pink at " << X << "," << Y;
        }
    EXPECT_GT(Opaque, 300);  // a disc of radius 10 alone has about 314 pixels
}

// The program shows the image compiled in: the committed file, its magenta
// transparent.
TEST_P(ButtonImageTest, IsCompiledIntoTheProgramWithItsMagentaTransparent)
{
    const std::string Name =
        "buttons/" + std::string(GetParam().File).substr(0, std::string(GetParam().File).find('.'));
    const embedded::Image* Compiled = embedded::Find(Name);
    ASSERT_NE(Compiled, nullptr) << Name;
    QImage Expected = Load().convertToFormat(QImage::Format_ARGB32);
    for (int Y = 0; Y < Expected.height(); ++Y)
        for (int X = 0; X < Expected.width(); ++X)
            if (Expected.pixel(X, Y) == Magenta)
                Expected.setPixel(X, Y, qRgba(0, 0, 0, 0));
    EXPECT_TRUE(EmbeddedImage(*Compiled) == Expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(qAlpha(EmbeddedImage(*Compiled).pixel(0, 23)), 0);
    EXPECT_EQ(qAlpha(EmbeddedImage(*Compiled).pixel(12, 11)), 255);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonImageTest, testing::ValuesIn(Buttons), [](const testing::TestParamInfo<ButtonCase>& Info) {
        return std::string(Info.param.File).substr(0, std::string(Info.param.File).find('.'));
    });

const QString IconPath = Resources + "/icon/MAINICON.ico";

TEST(Icon, FileListsFourSizesOf32Bits)
{
    const QByteArray Ico = ReadBytes(IconPath);
    ASSERT_GE(Ico.size(), 6);
    EXPECT_EQ(Le16(Ico, 0), 0u) << "reserved";
    EXPECT_EQ(Le16(Ico, 2), 1u) << "type: icon";
    ASSERT_EQ(Le16(Ico, 4), 4u) << "count";
    ASSERT_GE(Ico.size(), 6 + 4 * 16);
    std::multiset<int> Sizes;
    for (int I = 0; I < 4; ++I) {
        const int Entry = 6 + 16 * I;
        const int Width = static_cast<std::uint8_t>(Ico[Entry]);
        EXPECT_EQ(static_cast<std::uint8_t>(Ico[Entry + 1]), Width) << "square";
        EXPECT_EQ(Le16(Ico, Entry + 6), 32u) << "bit count of the " << Width << " px entry";
        EXPECT_LE(Le32(Ico, Entry + 12) + Le32(Ico, Entry + 8), static_cast<unsigned>(Ico.size()))
            << "the " << Width << " px entry lies inside the file";
        Sizes.insert(Width);
    }
    EXPECT_EQ(Sizes, (std::multiset<int>{16, 24, 32, 48}));
}

TEST(Icon, EveryImageIsTransparentAroundAndOpaqueInTheMiddle)
{
    QImageReader Reader(IconPath);
    ASSERT_EQ(Reader.imageCount(), 4) << Reader.errorString().toStdString();
    std::set<int> Sizes;
    for (int I = 0; I < 4; ++I) {
        ASSERT_TRUE(Reader.jumpToImage(I));
        const QImage Image = Reader.read();
        ASSERT_FALSE(Image.isNull()) << Reader.errorString().toStdString();
        const int N = Image.width();
        Sizes.insert(N);
        EXPECT_EQ(Image.height(), N);
        EXPECT_TRUE(Image.hasAlphaChannel()) << N << " px";
        for (QPoint Corner : {QPoint(0, 0), QPoint(N - 1, 0), QPoint(0, N - 1), QPoint(N - 1, N - 1)})
            EXPECT_EQ(qAlpha(Image.pixel(Corner)), 0) << N << " px at " << Corner.x() << "," << Corner.y();
        EXPECT_EQ(qAlpha(Image.pixel(N / 2, N / 2)), 255) << N << " px";
    }
    EXPECT_EQ(Sizes, (std::set<int>{16, 24, 32, 48}));
}

// The .ico writer is ours: what Qt reads back must be exactly what went in,
// colours, alpha and row order alike. The committed PNGs are the input, so the
// round trip does not depend on how this machine's rasteriser rounds.
TEST(Icon, WriterRoundTripsEveryPixel)
{
    std::vector<QImage> Pngs;
    for (int N : images::IconSizes)
        Pngs.push_back(QImage(Resources + QStringLiteral("/icon/hicolor/%1x%1/array-lesson.png").arg(N)));
    for (const QImage& Png : Pngs)
        ASSERT_FALSE(Png.isNull());

    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Ico = Dir.filePath(QStringLiteral("written.ico"));
    {
        QFile File(Ico);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(images::EncodeIco(Pngs));
    }
    const std::vector<QImage> Read = ReadImages(Ico);
    ASSERT_EQ(Read.size(), Pngs.size());
    for (std::size_t I = 0; I < Read.size(); ++I)
        EXPECT_TRUE(Premultiplied(Read[I]) == Premultiplied(Pngs[I])) << images::IconSizes[I] << " px";
}

// The committed .ico and the committed PNGs come from one drawing.
TEST(Icon, EntriesAreTheCommittedPngs)
{
    const std::vector<QImage> Read = ReadImages(IconPath);
    ASSERT_EQ(Read.size(), images::IconSizes.size());
    for (std::size_t I = 0; I < Read.size(); ++I) {
        const int N = images::IconSizes[I];
        const QImage Png(Resources + QStringLiteral("/icon/hicolor/%1x%1/array-lesson.png").arg(N));
        EXPECT_TRUE(Premultiplied(Read[I]) == Premultiplied(Png)) << N << " px";
    }
}

TEST(Icon, IsCompiledIntoTheProgramAtEverySize)
{
    for (int N : {16, 24, 32, 48}) {
        const embedded::Image* Compiled = embedded::Find("icon/" + std::to_string(N));
        ASSERT_NE(Compiled, nullptr) << N;
        const QImage Png(Resources + QStringLiteral("/icon/hicolor/%1x%1/array-lesson.png").arg(N));
        EXPECT_TRUE(EmbeddedImage(*Compiled) == Premultiplied(Png)) << N << " px";
    }
}

// The committed files must be what the tool draws today, so a change to the
// drawing code cannot be forgotten in resources/. Antialiased pixels may differ
// by a few levels from one CPU to another; flat areas, sizes and formats may not.
TEST(Regenerating, GivesTheCommittedImages)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    QString Error;
    ASSERT_TRUE(images::WriteAll(Dir.path(), Error)) << Error.toStdString();

    std::vector<QString> Files;
    for (ButtonImage Which : images::AllButtonImages)
        Files.push_back("buttons/" + images::ButtonFileName(Which));
    for (int N : {16, 24, 32, 48})
        Files.push_back(QStringLiteral("icon/hicolor/%1x%1/array-lesson.png").arg(N));
    Files.push_back(QStringLiteral("icon/MAINICON.ico"));

    for (const QString& File : Files) {
        const std::vector<QImage> Made = ReadImages(Dir.path() + "/" + File);
        const std::vector<QImage> Committed = ReadImages(Resources + "/" + File);
        ASSERT_FALSE(Made.front().isNull()) << File.toStdString();
        ASSERT_EQ(Committed.size(), Made.size()) << File.toStdString();
        for (std::size_t I = 0; I < Made.size(); ++I) {
            EXPECT_EQ(Made[I].format(), Committed[I].format()) << File.toStdString() << " image " << I;
            const rasterdiff::Result Diff = rasterdiff::Compare(Committed[I], Made[I]);
            EXPECT_TRUE(Diff.Matches())
                << File.toStdString() << " image " << I << ": " << Diff.FirstProblem.toStdString()
                << "; run cmake --build build --target images";
        }
    }
}

// The comparison itself: what another CPU's rounding does passes, a real change
// to the drawing does not.
TEST(Regenerating, ToleratesRoundingButNotChanges)
{
    const QImage Reference = images::DrawIcon(32);
    ASSERT_FALSE(Reference.isNull());
    // Edge pixels of the monitor (not flat) and a flat transparent corner.
    auto IsEdge = [&](int X, int Y) {
        return qAlpha(Reference.pixel(X, Y)) != qAlpha(Reference.pixel(X + 1, Y));
    };
    std::vector<QPoint> Edges;
    for (int Y = 1; Y < 31 && Edges.size() < 3; ++Y)
        for (int X = 1; X < 30 && Edges.size() < 3; ++X)
            if (IsEdge(X, Y))
                Edges.push_back({X, Y});
    ASSERT_EQ(Edges.size(), 3u);

    auto Nudged = [&](int Levels, const std::vector<QPoint>& Where) {
        QImage Copy = Reference.copy();
        for (QPoint P : Where) {
            const QRgb C = Copy.pixel(P);
            const int Red = qRed(C) + Levels <= 255 ? qRed(C) + Levels : qRed(C) - Levels;
            Copy.setPixel(P, qRgba(Red, qGreen(C), qBlue(C), qAlpha(C)));
        }
        return Copy;
    };
    EXPECT_TRUE(rasterdiff::Compare(Reference, Reference).Matches());
    EXPECT_TRUE(rasterdiff::Compare(Reference, Nudged(1, Edges)).Matches()) << "the AVX-512 difference";
    EXPECT_TRUE(rasterdiff::Compare(Reference, Nudged(4, Edges)).Matches());
    EXPECT_FALSE(rasterdiff::Compare(Reference, Nudged(40, Edges)).Matches()) << "a changed drawing";
    QImage Corner = Reference.copy();
    Corner.setPixel(0, 0, qRgba(0, 0, 1, 1));
    EXPECT_FALSE(rasterdiff::Compare(Reference, Corner).Matches()) << "a flat area must stay exact";
    EXPECT_FALSE(rasterdiff::Compare(Reference, Reference.copy(0, 0, 31, 32)).Matches()) << "another size";
}

}  // namespace
