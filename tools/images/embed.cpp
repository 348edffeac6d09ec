// embed_images OUTPUT.cpp NAME=IMAGE...: writes the images as C++ data, so that
// the program shows them without decoding a file at start: no image reader,
// no scan of Qt's image plugins. Each becomes premultiplied ARGB32 pixels;
// in a .bmp the colour of the bottom-left pixel (the buttons' magenta) turns
// transparent first, as a button image asks.

#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <QTextStream>

#include <cstdio>

// Builds the whole output in memory, one pixel array per argument and then a lookup table, and
// touches the output file last, so an unreadable image leaves an earlier output as it was.
int main(int argc, char* argv[])
{
    // At least one image is required, since the generated table would otherwise be an array with
    // no elements.
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp NAME=IMAGE...\n", argv[0]);
        return 2;
    }
    QString Code;
    QTextStream Out(&Code);
    Out << "// Made by tools/images/embed.cpp from the committed images when the program is\n"
           "// built; the images are the source, not this file.\n\n"
           "#include \"desktop/embeddedimages.h\"\n\n"
           "#include <algorithm>\n#include <cstdint>\n#include <iterator>\n\n"
           "namespace embedded {\n\nnamespace {\n\n";
    // Table rows wait here because the table must come after all the arrays it points to.
    QStringList Entries;
    for (int i = 2; i < argc; ++i) {
        const QString Arg = QString::fromLocal8Bit(argv[i]);
        const QString Name = Arg.section(QLatin1Char('='), 0, 0);
        // Takes everything after the first '=', so a=b=c.png gives the name a and the path
        // b=c.png. Without '=' the path is empty and the load fails below.
        const QString Path = Arg.section(QLatin1Char('='), 1);
        QImage Image(Path);
        if (Image.isNull() || Name.isEmpty()) {
            std::fprintf(stderr, "embed_images: cannot read %s\n", qPrintable(Path));
            return 1;
        }
        // In a palette image setPixel would take an index, not a colour, so this comes before the
        // keying.
        Image = Image.convertToFormat(QImage::Format_ARGB32);
        if (Path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)) {
            // Read before the loop, which clears this corner pixel too.
            const QRgb Transparent = Image.pixel(0, Image.height() - 1);
            for (int Y = 0; Y < Image.height(); ++Y)
                for (int X = 0; X < Image.width(); ++X)
                    if (Image.pixel(X, Y) == Transparent)
                        Image.setPixel(X, Y, qRgba(0, 0, 0, 0));
        }
        // Half-transparent white, 0x80ffffff, becomes 0x80808080.
        Image = Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        Out << "// " << Name << ", " << Image.width() << " x " << Image.height() << "\n";
        // Numbered by argument position, from Pixels2 on, so identifiers stay unique whatever the
        // names are.
        Out << "const std::uint32_t Pixels" << i << "[] = {";
        for (int Y = 0; Y < Image.height(); ++Y) {
            Out << "\n   ";
            const auto* Line = reinterpret_cast<const QRgb*>(Image.constScanLine(Y));
            for (int X = 0; X < Image.width(); ++X)
                Out << " 0x" << QString::number(Line[X], 16).rightJustified(8, QLatin1Char('0')) << ",";
        }
        Out << "\n};\n\n";
        Entries << QStringLiteral("    {\"%1\", %2, %3, Pixels%4},\n")
                       .arg(Name)
                       .arg(Image.width())
                       .arg(Image.height())
                       .arg(i);
    }
    // With duplicate names, the generated Find returns the earliest argument's image.
    Out << "const Image Images[] = {\n"
        << Entries.join(QString()) << "};\n\n}  // namespace\n\n"
        << "const Image* Find(std::string_view Name)\n{\n"
           "    const auto* Found = std::find_if(std::begin(Images), std::end(Images),\n"
           "                                     [&](const Image& One) { return Name == One.Name; });\n"
           "    return Found == std::end(Images) ? nullptr : Found;\n}\n\n}  // namespace embedded\n";
    Out.flush();

    QSaveFile File(QString::fromLocal8Bit(argv[1]));
    const QByteArray Bytes = Code.toUtf8();
    // QSaveFile replaces the target only in commit, so a failed or short write keeps the old file.
    if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size() || !File.commit()) {
        std::fprintf(stderr, "embed_images: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
