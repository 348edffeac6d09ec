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
    // The step's sentence, with what led to it ("Шаг назад. Строка 9: …");
    // empty when the event took no step (a pause, a key with nothing to do).
    std::string Sentence;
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
    // Back one step in a run by hand (PageUp); returns whether it went back.
    bool StepBack();

    Update Take();

    const Picture& Shown() const { return View; }
    const lesson::Lesson& Engine() const { return Lesson; }
    const lesson::Texts& Words() const { return Lesson.Words(); }
    const Translate& Translator() const { return Tr; }

private:
    std::string Lead;  // what led to the step, said before its sentence
    Translate Tr;
    Picture View;
    lesson::Lesson Lesson;
};

}  // namespace view
