/*
 * Turns the drawn images into files on disk: the buttons as BMP, each icon size as PNG, and the
 * same icons together in one .ico. WriteAll drives it, making a directory before saving into it
 * and stopping at the first failure with the reason in Error. Qt encodes the BMP and PNG files;
 * the .ico is put together byte by byte in memory, each helper appending to the end of one array,
 * and goes to disk in one piece.
 */
#include "tools/images/images.h"

#include <cstdint>

#include <QDir>
#include <QSaveFile>

namespace images {

namespace {

// Low byte first, so the output is little-endian whatever the host: 0x1234 is appended as 34 12.
void Put16(QByteArray& Out, std::uint16_t V)
{
    Out.append(static_cast<char>(V & 0xFF));
    Out.append(static_cast<char>(V >> 8));
}

void Put32(QByteArray& Out, std::uint32_t V)
{
    Put16(Out, static_cast<std::uint16_t>(V & 0xFFFF));
    Put16(Out, static_cast<std::uint16_t>(V >> 16));
}

// One icon entry as Windows stores it: a BITMAPINFOHEADER of double height,
// bottom-up BGRA rows, then the 1-bit AND mask that pre-alpha readers use.
QByteArray EncodeDib(const QImage& Source)
{
    const QImage Image = Source.convertToFormat(QImage::Format_ARGB32);
    const int W = Image.width();
    const int H = Image.height();
    // Mask rows take one bit a pixel, padded to a multiple of four bytes: 24 px gives 4 bytes, 48
    // px gives 8.
    const int MaskStride = ((W + 31) / 32) * 4;

    QByteArray Out;
    Put32(Out, 40);
    Put32(Out, static_cast<std::uint32_t>(W));
    Put32(Out, static_cast<std::uint32_t>(2 * H));
    Put16(Out, 1);   // planes
    Put16(Out, 32);  // bits per pixel
    Put32(Out, 0);   // BI_RGB
    // Pixels plus mask: at 16 x 16 that is 1024 + 64 = 1088 bytes.
    Put32(Out, static_cast<std::uint32_t>(W * H * 4 + MaskStride * H));
    for (int I = 0; I < 4; ++I)
        Put32(Out, 0);  // resolution and palette: unused

    for (int Y = H - 1; Y >= 0; --Y)
        for (int X = 0; X < W; ++X) {
            const QRgb C = Image.pixel(X, Y);
            Out.append(static_cast<char>(qBlue(C)));
            Out.append(static_cast<char>(qGreen(C)));
            Out.append(static_cast<char>(qRed(C)));
            Out.append(static_cast<char>(qAlpha(C)));
        }
    // A set bit marks a wholly transparent pixel; a partly transparent one stays 0. The leftmost
    // pixel is the high bit, so X = 10 sets 0x20 in byte 1.
    for (int Y = H - 1; Y >= 0; --Y) {
        QByteArray Row(MaskStride, '\0');
        for (int X = 0; X < W; ++X)
            if (qAlpha(Image.pixel(X, Y)) == 0)
                Row[X / 8] = static_cast<char>(Row[X / 8] | (0x80 >> (X % 8)));
        Out.append(Row);
    }
    return Out;
}

bool WriteFile(const QString& Path, const QByteArray& Data, QString& Error)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // write leaves an earlier file as it was.
    QSaveFile File(Path);
    if (!File.open(QIODevice::WriteOnly) || File.write(Data) != Data.size() || !File.commit()) {
        Error = QStringLiteral("cannot write %1: %2").arg(Path, File.errorString());
        return false;
    }
    return true;
}

bool MakeDir(const QString& Path, QString& Error)
{
    // mkpath also makes missing parents, and succeeds where the directory is already there.
    if (QDir().mkpath(Path))
        return true;
    Error = QStringLiteral("cannot create %1").arg(Path);
    return false;
}

}  // namespace

QByteArray EncodeIco(const std::vector<QImage>& Images)
{
    // Encoded before the directory is written, because each directory entry states its image's
    // size and offset.
    std::vector<QByteArray> Entries;
    for (const QImage& Image : Images)
        Entries.push_back(EncodeDib(Image));

    QByteArray Out;
    Put16(Out, 0);  // reserved
    Put16(Out, 1);  // icon, not cursor
    Put16(Out, static_cast<std::uint16_t>(Images.size()));
    // The data starts after the 6-byte header and 16 bytes per entry: with four images, at 70.
    std::uint32_t Offset = static_cast<std::uint32_t>(6 + 16 * Images.size());
    for (std::size_t I = 0; I < Images.size(); ++I) {
        // A width or height of 256 is written as 0.
        Out.append(static_cast<char>(Images[I].width() & 0xFF));
        Out.append(static_cast<char>(Images[I].height() & 0xFF));
        Out.append('\0');  // no palette
        Out.append('\0');  // reserved
        Put16(Out, 1);     // planes
        Put16(Out, 32);    // bits per pixel
        Put32(Out, static_cast<std::uint32_t>(Entries[I].size()));
        Put32(Out, Offset);
        Offset += static_cast<std::uint32_t>(Entries[I].size());
    }
    // Must keep the order of the directory above, whose offsets were added up in that order.
    for (const QByteArray& Entry : Entries)
        Out.append(Entry);
    return Out;
}

bool WriteAll(const QString& Dir, QString& Error)
{
    const QString Buttons = Dir + QStringLiteral("/buttons");
    if (!MakeDir(Buttons, Error))
        return false;
    for (ButtonImage Which : AllButtonImages) {
        const QString Path = Buttons + QLatin1Char('/') + ButtonFileName(Which);
        if (!DrawButton(Which).save(Path, "BMP")) {
            Error = QStringLiteral("cannot write %1").arg(Path);
            return false;
        }
    }

    std::vector<QImage> Icons;
    for (int Size : IconSizes) {
        Icons.push_back(DrawIcon(Size));
        // One arg call fills both places of %2: 48 gives 48x48.
        const QString SizeDir = QStringLiteral("%1/icon/hicolor/%2x%2").arg(Dir).arg(Size);
        if (!MakeDir(SizeDir, Error))
            return false;
        const QString Path = SizeDir + QStringLiteral("/array-lesson.png");
        if (!Icons.back().save(Path, "PNG")) {
            Error = QStringLiteral("cannot write %1").arg(Path);
            return false;
        }
    }
    // The icon directory exists by now, made as a parent of the hicolor ones.
    return WriteFile(Dir + QStringLiteral("/icon/MAINICON.ico"), EncodeIco(Icons), Error);
}

}  // namespace images
