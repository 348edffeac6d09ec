#pragma once

// What a frontend does to show the lesson, as the core asks it, in the manner
// of an emulator core's callbacks: the frontend paints with its toolkit and
// moves its own controls; the core decides what, and in which order. One
// Driver per window turns the window's events (a click, a key, a focus move,
// the timer running out) into the session's commands and applies each update
// through the frontend, so that no frontend keeps its own copy of that order.

#include <optional>
#include <string>
#include <string_view>

#include "lesson/lesson.h"
#include "view/commands.h"
#include "view/keys.h"
#include "view/picture.h"
#include "view/predict.h"
#include "view/session.h"

namespace view {

class Frontend {
public:
    virtual ~Frontend() = default;

    // The picture: a listing row, a box or cell, the screen's lines from
    // From on, a button's enabled state. Each shows what the session's
    // picture holds now.
    virtual void ShowLine(int LineNo) = 0;
    virtual void ShowValue(const Place& Where) = 0;
    virtual void ShowScreen(int From) = 0;
    virtual void EnableButton(lesson::Button Which, bool Enabled) = 0;
    // Auto's timer: a tick in Ms milliseconds; none: stopped.
    virtual void ArmTimer(std::optional<int> Ms) = 0;
    // The step's sentence, for a screen reader.
    virtual void Say(const std::string& Sentence) = 0;
    virtual void ShowPage(int Page) = 0;
    virtual void ShowFullScreen(bool On) = 0;
    virtual void ShowHelp(bool Shown) = 0;
    // The predict mode's strip: its question, verdict and score, the value
    // field where a value is asked, and the frame over the listing's rows.
    virtual void ShowPrediction(const predict::Shown& Mode) = 0;
    virtual void MoveFocus(Focusable Where) = 0;
};

// Shows What through Shown, in the one order: the picture first (rows,
// boxes and cells, the screen, the buttons), then the timer and the
// sentence, then the page, full screen, the help and the predict mode's
// strip, and the focus last, so
// that it moves to a control already enabled, on the page shown, in the
// window that shows it.
void Apply(const Update& What, const Picture& Picture, Frontend& Shown);

// A window's handlers, once: each event goes to the session and its update
// is applied through the frontend.
class Driver {
public:
    Driver(Session& Of, Frontend& Through)
        : Lesson(Of)
        , Shown(Through)
    {}

    // The first show: everything.
    void Open();
    // A command: a click on a button or a tab, an option, a bar's control.
    void Do(Command What, int N = 0);
    // A button's click: the focus is where the click put it (on the button,
    // where the window system moves it there), then the button's command.
    void Click(lesson::Button Which, std::optional<Focusable> FocusNow);
    // A key; whether it was the lesson's (the frontend then stops it).
    bool Key(const KeyPress& Press);
    // The predict mode's value field answered with Return: whether its text
    // was a value (where it was not, nothing is done).
    bool AnswerValue(std::string_view Text);
    // A press of the mouse on the lesson, beside its help: whether the
    // window drops it (it closed the open help).
    bool PressBesideHelp();
    // The window system moved the focus.
    void Focused(Focusable Where) { Lesson.Focused(Where); }
    void Tick();
    void SetInterval(int Ms);

private:
    void Show();

    Session& Lesson;
    Frontend& Shown;
};

}  // namespace view
