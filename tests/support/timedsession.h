#pragma once

// A session whose clock moves only when a test says: Auto's steps come when
// the test ticks, never by the real time a test took.

#include "view/session.h"

namespace support {

class TimedSession : public view::Session {
public:
    explicit TimedSession(lesson::Texts Words = lesson::RussianTexts(),
                          view::Translate Translator = view::Untranslated)
        : view::Session(std::move(Words), std::move(Translator), [this] { return Ms; })
    {}

    // The frontend's timer runs out just when Auto's step is due.
    void Tick()
    {
        if (const std::optional<double> When = TickDue())
            Ms = *When;
        view::Session::Tick();
    }

    double Ms = 0;  // the clock
};

}  // namespace support
