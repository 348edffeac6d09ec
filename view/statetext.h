#pragma once

// What the lesson shows, as text, one fact a line ("line 9: current blue
// loop", "za11: 2 written", "screen 0: '  2  3'", "bbNext: enabled"), so that
// two frontends, or a frontend and the core, can be compared fact by fact and
// a difference names the fact.

#include <string>
#include <vector>

#include "view/picture.h"

namespace view {

class Session;

std::string PictureText(const Picture& Shown);
// The picture, and what frames it: the page, the help, full screen, the
// keyboard focus, Auto's pace and the run's steps.
std::string SessionText(const Session& Lesson);

std::string ColorName(display::TColor Color);

// The pieces of the text, one fact each, for a frontend that reads the same
// facts from its own controls.
std::string LineText(int LineNo, const LineLook& Line);
std::string ValueText(const std::string& Name, const ValueLook& Value);
std::string ScreenText(const std::vector<std::string>& Lines);  // a line each, ending in a break
std::string ButtonText(const std::string& Name, bool Enabled);
std::string TimerText(bool On);
std::string FrameText(int Page, bool Help, bool FullScreen);

}  // namespace view
