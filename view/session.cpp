#include "view/session.h"

#include <utility>

#include "view/narration.h"

namespace view {

Session::Session(lesson::Texts Words, Translate Translator)
    : Tr(std::move(Translator))
    , View(lesson::LineCount)
    , Lesson(View, View, std::move(Words))
{
    // Before the first run the blue marks the parts of the program the task
    // is about, not a loop that runs.
    View.ShowBlock(lesson::InitialLines, LineMeaning::Chosen);
    Lesson.Init();
}

void Session::Press(lesson::Button Which)
{
    if (!View.ButtonEnabled(Which))
        return;
    switch (Which) {
    case lesson::Button::Start: Lesson.Start(); break;
    case lesson::Button::Next: Lesson.Next(); break;
    case lesson::Button::Stop: Lesson.Stop(); break;
    case lesson::Button::Auto: Lesson.StartAuto(); break;
    case lesson::Button::PauseAuto: Lesson.PauseAuto(); break;
    }
}

void Session::Tick()
{
    // A tick that was already under way when the timer was switched off
    // takes no step.
    if (View.TimerEnabled())
        Lesson.TimerTick();
}

bool Session::StepBack()
{
    if (!Lesson.StepBack())
        return false;
    Lead = Tr("TForm1", LESSON_TEXT("TForm1", "Шаг назад"));
    return true;
}

Update Session::Take()
{
    Update Next{View.TakeChanges(), Sentence(View.TakeRecord(), Tr)};
    if (!Next.Sentence.empty() && !Lead.empty())
        Next.Sentence = Lead + ". " + Next.Sentence;
    Lead.clear();
    return Next;
}

}  // namespace view
