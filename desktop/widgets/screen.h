#pragma once

// The lesson program's output screen on a read-only text box. Every line ends
// with a line break, so an empty screen and a screen of one empty line differ,
// as they do for the program that prints them.

#include <QStringList>
#include <string>

namespace display {

class ScreenBox;

class Screen {
public:
    void Attach(ScreenBox* mOut) { Out = mOut; }

    void ClearScreen();
    void AddScreenLine(const std::string& Text);
    void AppendToScreenLine(int Index, const std::string& Text);  // no such line: nothing changes

    QStringList Lines() const;

private:
    ScreenBox* Out = nullptr;
};

}  // namespace display
