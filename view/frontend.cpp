/*
 * Carries each window event to the session and the resulting update back to the frontend. The
 * Driver's handlers share one pattern: the session acts first, then Show takes the gathered update
 * and Apply calls the frontend for the parts that changed. Handlers that can refuse an event
 * return false and show nothing.
 */
#include "view/frontend.h"

namespace view {

void Apply(const Update& What, const Picture& Picture, Frontend& Shown)
{
    const Changes& Changed = What.Changed;
    for (int LineNo : Changed.Lines)
        Shown.ShowLine(LineNo);
    for (display::Box Box : Changed.Boxes)
        Shown.ShowValue(Box);
    for (CellPlace Cell : Changed.Cells)
        Shown.ShowValue(Cell);
    // A negative ScreenFrom means that no screen line changed; 0 redraws from the top.
    if (Changed.ScreenFrom >= 0)
        Shown.ShowScreen(Changed.ScreenFrom);
    for (lesson::Button Which : Changed.Buttons)
        Shown.EnableButton(Which, Picture.ButtonEnabled(Which));
    // Called on every update, unlike the calls round it: an empty TickIn is what stops the timer.
    Shown.ArmTimer(What.TickIn);
    if (!What.Sentence.empty())
        Shown.Say(What.Sentence);
    // From here on the tests ask whether a value is present, not what it is: page 0 and a false
    // (help closed, full screen left) are passed on too.
    if (What.Page)
        Shown.ShowPage(*What.Page);
    if (What.FullScreen)
        Shown.ShowFullScreen(*What.FullScreen);
    if (What.Help)
        Shown.ShowHelp(*What.Help);
    if (What.Predict)
        Shown.ShowPrediction(*What.Predict);
    if (What.Focus)
        Shown.MoveFocus(*What.Focus);
}

void Driver::Show()
{
    Apply(Lesson.Take(), Lesson.Shown(), Shown);
}

void Driver::Open()
{
    Apply(Lesson.Open(), Lesson.Shown(), Shown);
}

void Driver::Do(Command What, int N)
{
    Lesson.Do(What, N);
    Show();
}

void Driver::Click(lesson::Button Which, std::optional<Focusable> FocusNow)
{
    // Before the command, so that the session handles it knowing the new focus. With no value or
    // None the session is not told of a focus.
    if (FocusNow && *FocusNow != Focusable::None)
        Lesson.Focused(*FocusNow);
    Do(CommandOf(Which));
}

bool Driver::Key(const KeyPress& Press)
{
    if (!Lesson.Key(Press))
        return false;
    Show();
    return true;
}

bool Driver::PressBesideHelp()
{
    if (!Lesson.PressBesideHelp())
        return false;
    Show();
    return true;
}

bool Driver::AnswerValue(std::string_view Text)
{
    if (!Lesson.AnswerValue(Text))
        return false;
    Show();
    return true;
}

void Driver::Tick()
{
    Lesson.Tick();
    Show();
}

void Driver::SetInterval(int Ms)
{
    Lesson.SetInterval(Ms);
    Show();
}

}  // namespace view
