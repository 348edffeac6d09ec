#pragma once

// What the window shows, read from its widgets, as the same text that
// support::PictureText makes of the core's picture: a test compares the two
// and a failure names the fact the window shows wrongly.

#include <string>

class TForm1;
struct FormControls;

namespace support {

// Each row's background (yellow: current) and font colour, and what its
// description tells a screen reader the colours mean; each value panel's
// caption, whether it tells a value, and its fill; the screen's lines; the
// buttons' enabled state; the step timer.
std::string FormText(const TForm1& Form);
std::string FormText(const FormControls& W);  // the same, with the controls found once

}  // namespace support
