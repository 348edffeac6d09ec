#pragma once

// The window's picture as text, one fact a line, so that a test can show two
// pictures side by side and a failure names the fact that differs.

#include <string>

#include "view/picture.h"

namespace support {

// "line 9: current blue loop", "za11: 2 written", "screen 0: '  2  3'",
// "bbNext: enabled", "timer: off"
std::string PictureText(const view::Picture& Shown);

std::string ColorName(display::TColor Color);

}  // namespace support
