// make_images [DIR]: draws the button images and the icon into DIR, by
// default the repository's resources/ directory.

#include <cstdio>

#include <QString>

#include "tools/images/images.h"

int main(int argc, char* argv[])
{
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [output directory]\n", argv[0]);
        return 2;
    }
    const QString Dir = argc == 2 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(LESSON_RESOURCES_DIR);
    QString Error;
    if (!images::WriteAll(Dir, Error)) {
        std::fprintf(stderr, "make_images: %s\n", qPrintable(Error));
        return 1;
    }
    std::printf("make_images: wrote the button images and the icon to %s\n", qPrintable(Dir));
    return 0;
}
