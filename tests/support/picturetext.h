#pragma once

// The window's picture as text, one fact a line, as the core writes it, so
// that a test can show two pictures side by side and a failure names the fact
// that differs.

#include "view/statetext.h"

namespace support {

using view::ButtonText;
using view::ColorName;
using view::LineText;
using view::PictureText;
using view::ScreenText;
using view::SessionText;
using view::TimerText;
using view::ValueText;

}  // namespace support
