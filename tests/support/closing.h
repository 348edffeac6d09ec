#pragma once

// Closing the lesson as a user does, and whether that ends the program: Qt
// ends its event loop once the last window is closed, but only inside that
// loop, so a test runs the loop for the close.

class QWidget;
class TForm1;

namespace support {

// The window on the screen that shows the lesson: the form itself, or the
// view that shows it smaller or full screen.
QWidget* ShownWindow(const TForm1& Form);

// Closes Window as its title bar's close button or Alt+F4 does (the window
// system's close request) from inside the application's event loop, and
// returns whether Qt then ended the loop, as it ends the program. The loop
// ends either way: the test goes on.
bool ClosingEndsTheProgram(QWidget& Window);

}  // namespace support
