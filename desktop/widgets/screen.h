#pragma once

// The lesson program's output screen on a read-only text box. Every line ends
// with a line break, so an empty screen and a screen of one empty line differ,
// as they do for the program that prints them.

#include <QStringList>
#include <string>
#include <vector>

namespace widgets {

class ScreenBox;

class Screen {
public:
    void Attach(ScreenBox* mOut) { Out = mOut; }

    // Shows Lines, of which those before From are shown already.
    void Show(const std::vector<std::string>& Lines, int From);

    QStringList Lines() const;

private:
    ScreenBox* Out = nullptr;
};

}  // namespace widgets
