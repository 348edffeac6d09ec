#pragma once

// Draws the five footer button images and the program icon. Everything is
// drawn with QPainter from code, so the committed files can be remade at any
// time with `cmake --build build --target images`.

#include <array>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QString>

namespace images {

enum class ButtonImage { Start, Next, Stop, Auto, Pause };

inline constexpr std::array<ButtonImage, 5> AllButtonImages = {
    ButtonImage::Start, ButtonImage::Next, ButtonImage::Stop, ButtonImage::Auto, ButtonImage::Pause};

// "start.bmp" ... "pause.bmp", the names under resources/buttons/.
QString ButtonFileName(ButtonImage Which);

// A 24 x 24 Format_RGB888 image: the disc with its white symbol, and pure
// magenta (the button's transparent colour) everywhere outside the disc.
QImage DrawButton(ButtonImage Which);

// The sizes held by MAINICON.ico, largest first as Windows lists them.
inline constexpr std::array<int, 4> IconSizes = {48, 32, 24, 16};

// The monitor icon at one of IconSizes, Format_ARGB32 on a transparent ground.
QImage DrawIcon(int Size);

// A .ico file with one 32-bit entry (a DIB with alpha) per image. Each image
// must be at most 256 px wide and high.
QByteArray EncodeIco(const std::vector<QImage>& Images);

// Writes buttons/*.bmp, icon/MAINICON.ico and icon/hicolor/<N>x<N>/array-lesson.png
// under Dir, creating the directories. On failure returns false and says why
// in Error.
bool WriteAll(const QString& Dir, QString& Error);

}  // namespace images
