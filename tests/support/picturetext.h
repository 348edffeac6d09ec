#pragma once

// The window's picture as text, one fact a line, so that a test can show two
// pictures side by side and a failure names the fact that differs.

#include <string>
#include <vector>

#include "view/picture.h"

namespace support {

// "line 9: current blue loop", "za11: 2 written", "screen 0: '  2  3'",
// "bbNext: enabled", "timer: off"
std::string PictureText(const view::Picture& Shown);

std::string ColorName(display::TColor Color);

// The pieces of the text, one fact each, for a frontend's test that reads the
// same facts from its own widgets.
std::string LineText(int LineNo, const view::LineLook& Line);
std::string ValueText(const std::string& Name, const view::ValueLook& Value);
std::string ScreenText(const std::vector<std::string>& Lines);  // a line each, ending in a break
std::string ButtonText(const std::string& Name, bool Enabled);
std::string TimerText(bool On);

}  // namespace support
