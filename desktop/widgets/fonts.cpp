#include "desktop/widgets/fonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>

namespace widgets {

bool EnsureTahoma()
{
    static const bool Available = [] {
        if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
            return true;
        // Debian's fonts-wine keeps its Tahoma outside fontconfig's search path.
        // Only the regular file is loaded: the bold one there draws regular
        // strokes, and Qt synthesises a proper bold from the regular face.
        const QString Wine = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
        return QFile::exists(Wine) && QFontDatabase::addApplicationFont(Wine) >= 0;
    }();
    return Available;
}

QFont PixelFont(const QString& Family, int PixelHeight, bool Bold)
{
    QFont Font(Family);
    Font.setStyleHint(Family.contains(QStringLiteral("Courier")) ? QFont::TypeWriter : QFont::SansSerif);
    Font.setPixelSize(PixelHeight);
    Font.setBold(Bold);
    return Font;
}

QFont CodeRowFont(const view::layout::Font& Face, bool FaceAvailable)
{
    return PixelFont(FaceAvailable ? QString::fromUtf8(Face.Face) : QApplication::font().family(),
                     Face.PixelHeight, Face.Bold);
}

QFont CodeRowFont(const view::layout::Font& Face)
{
    const bool Tahoma = QString::fromUtf8(Face.Face) == QStringLiteral("Tahoma");
    return CodeRowFont(Face, !Tahoma || EnsureTahoma());
}

}  // namespace widgets
