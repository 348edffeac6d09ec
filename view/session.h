#pragma once

// One lesson as a frontend drives it: the engine drawing into the picture,
// and the events that a window forwards (clicks, ticks, keys). After each
// event a frontend takes the update: what to show anew and, where a step was
// taken, the step's sentence. A step back replays the run into the picture
// alone, so a frontend sees only where it ends.

#include <string>

#include "lesson/lesson.h"
#include "lesson/script.h"
#include "view/picture.h"
#include "view/words.h"

namespace view {

struct Update {
    Changes Changed;
    // The step's sentence, with what led to it ("Шаг назад. Строка 9: …"), or
    // the news of a change of pace; empty when the event took no step and
    // changed nothing worth telling (a pause, a key with nothing to do).
    std::string Sentence;
    // The run ended or was stopped: the keyboard focus, if it was on the
    // footer, belongs on Start, so that one key too many starts no Auto run.
    bool RunEnded = false;
};

class Session {
public:
    // Words: the lesson's texts; Tr: the user's language for everything else.
    explicit Session(lesson::Texts Words = lesson::RussianTexts(), Translate Tr = Untranslated);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // A click on one of the five buttons; a disabled button does nothing.
    void Press(lesson::Button Which);
    void Tick();  // the step timer ran out
    // Back one step in a run by hand; returns whether it went back.
    bool StepBack();

    // A presenter's remote, which has only PageDown and PageUp, and the keys
    // that go to either end of the run. Each returns whether it did anything.
    // PageDown: Next in a run by hand; with no run going, Start.
    bool PageDown();
    // PageUp: back one step in a run by hand; after a run has ended, its last
    // step again, by hand.
    bool PageUp();
    // Home and End: the run's first step, or its last (the answer shown,
    // before the closing line), by hand; with no run going, a run by hand
    // starts there. An automatic run becomes one by hand.
    bool Home();
    bool End();
    // Any step of a run, by hand, clamped to 1 to lesson::RunLength (a link to
    // a moment of the lesson). The last step ends the run, as it always does.
    void GoToStep(int N);
    bool CanPageDown() const;
    bool CanPageUp() const;

    // Auto's pace: the interval between two automatic steps.
    int Interval() const { return Shown().Interval(); }
    void SetInterval(int Ms);  // clamped to the paces Auto can take
    bool Faster();             // the next shorter interval; false at the fastest
    bool Slower();

    Update Take();

    const Picture& Shown() const { return View; }
    const lesson::Lesson& Engine() const { return Lesson; }
    const lesson::Texts& Words() const { return Lesson.Words(); }
    const Translate& Translator() const { return Tr; }

private:
    bool Idle() const { return Shown().Buttons() == lesson::ButtonsOf(lesson::RunState::Idle); }
    void Jump(int N, const char* Words);
    std::string Pace() const;

    std::string Lead;  // what led to the step, said before its sentence
    std::string News;  // said where no step was taken: a new pace
    bool WasIdle = true;
    Translate Tr;
    Picture View;
    lesson::Lesson Lesson;
};

}  // namespace view
