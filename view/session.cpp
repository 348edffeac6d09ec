#include "view/session.h"

#include <algorithm>
#include <iterator>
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

bool Session::CanPageDown() const
{
    return View.ButtonEnabled(lesson::Button::Next) || Idle();
}

bool Session::CanPageUp() const
{
    return Lesson.CanStepBack() || (Idle() && Lesson.LastRunSteps() > 0);
}

bool Session::PageDown()
{
    if (View.ButtonEnabled(lesson::Button::Next))
        Lesson.Next();
    else if (Idle())
        Lesson.Start();
    else
        return false;
    return true;
}

bool Session::PageUp()
{
    if (Lesson.CanStepBack())
        return StepBack();
    if (!CanPageUp())
        return false;
    Jump(Lesson.LastRunSteps(), LESSON_TEXT("TForm1", "Шаг назад"));
    return true;
}

bool Session::Home()
{
    Jump(1, LESSON_TEXT("TForm1", "Первый шаг"));
    return true;
}

bool Session::End()
{
    Jump(lesson::LastStepByHand, LESSON_TEXT("TForm1", "Последний шаг"));
    return true;
}

void Session::GoToStep(int N)
{
    Lesson.GoToStep(N);
    if (N >= lesson::RunLength)
        Lesson.Next();
}

void Session::Jump(int N, const char* Words)
{
    Lesson.GoToStep(N);
    Lead = Tr("TForm1", Words);
}

void Session::SetInterval(int Ms)
{
    View.SetInterval(std::clamp(Ms, FastestInterval, SlowestInterval));
}

bool Session::Faster()
{
    const int* Shorter = std::find_if(std::rbegin(IntervalSteps), std::rend(IntervalSteps), [&](int Ms) {
                             return Ms < Interval();
                         }).base();
    if (Shorter == std::begin(IntervalSteps))
        return false;
    View.SetInterval(*(Shorter - 1));
    News = Pace();
    return true;
}

bool Session::Slower()
{
    const int* Longer = std::find_if(std::begin(IntervalSteps), std::end(IntervalSteps),
                                     [&](int Ms) { return Ms > Interval(); });
    if (Longer == std::end(IntervalSteps))
        return false;
    View.SetInterval(*Longer);
    News = Pace();
    return true;
}

// "Авто: шаг раз в 0,25 с": the decimal mark is the language's.
std::string Session::Pace() const
{
    const int Ms = Interval();
    std::string Seconds = std::to_string(Ms / 1000);
    if (int Rest = Ms % 1000; Rest != 0) {
        std::string Fraction = std::to_string(1000 + Rest).substr(1);
        Fraction.erase(Fraction.find_last_not_of('0') + 1);
        Seconds += Tr("Narration", LESSON_TEXT("Narration", ",")) + Fraction;
    }
    return Arg(Tr("Narration", LESSON_TEXT("Narration", "Авто: шаг раз в %1 с")), Seconds);
}

Update Session::Take()
{
    Update Next{View.TakeChanges(), Sentence(View.TakeRecord(), Tr)};
    if (!Next.Sentence.empty() && !Lead.empty())
        Next.Sentence = Lead + ". " + Next.Sentence;
    if (Next.Sentence.empty())
        Next.Sentence = News;
    Lead.clear();
    News.clear();
    Next.RunEnded = Idle() && !WasIdle;
    WasIdle = Idle();
    return Next;
}

}  // namespace view
