#include "view/session.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <utility>

#include "view/narration.h"

namespace view {

namespace {

// A timer may run out a hair before the moment it was armed for (its clock
// and the session's round differently); that counts as on time.
constexpr double Slack = 2;

}  // namespace

Clock SteadyClock()
{
    return [] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
}

Session::Session(lesson::Texts Words, Translate Translator, Clock Time)
    : Tr(std::move(Translator))
    , Now(std::move(Time))
    , View(lesson::LineCount)
    , Lesson(View, View, std::move(Words))
{
    // Before the first run the blue marks the parts of the program the task
    // is about, not a loop that runs.
    View.ShowBlock(lesson::InitialLines, LineMeaning::Chosen);
    Lesson.Init();
}

bool Session::Can(Command What, int N) const
{
    switch (What) {
    case Command::Start:
    case Command::Next:
    case Command::Stop:
    case Command::Auto:
    case Command::Pause: return View.ButtonEnabled(*ButtonOf(What));
    case Command::Forward: return View.ButtonEnabled(lesson::Button::Next) || Idle();
    case Command::Back: return Lesson.CanStepBack() || (Idle() && Lesson.LastRunSteps() > 0);
    case Command::First:
    case Command::Last:
    case Command::GoTo: return true;
    case Command::Faster: return Interval() > FastestInterval;
    case Command::Slower: return Interval() < SlowestInterval;
    case Command::Help: return true;
    case Command::CloseHelp: return Help;
    case Command::FullScreen: return true;
    case Command::LeaveFullScreen: return Full;
    case Command::ShowPage: return N >= 0 && N < PageCount;
    case Command::NextPage:
    case Command::PreviousPage: return true;
    case Command::Predict: return true;
    case Command::AnswerLine: return Asks() == Asking::Line && N >= 1 && N <= View.LineCount();
    case Command::AnswerFramed: return Asks() == Asking::Line && AtAsked() && FrameMoved && Frame != 0;
    case Command::AnswerValue:
    case Command::SkipValue: return Asks() == Asking::Value;
    case Command::FrameUp:
    case Command::FrameDown: return Asks() == Asking::Line;
    case Command::FrameDigit: return Asks() == Asking::Line && N >= 0 && N <= 9;
    }
    return false;
}

CommandSet Session::Available() const
{
    CommandSet Can;
    for (Command What : AllCommands)
        Can[IndexOf(What)] = this->Can(What, What == Command::ShowPage ? 1 - ShownPage : 0);
    return Can;
}

bool Session::Do(Command What, int N)
{
    if (!Can(What, N))
        return false;
    const int RearmsBefore = View.Rearms();
    switch (What) {
    case Command::Start:
    case Command::Next:
    case Command::Stop:
    case Command::Auto:
    case Command::Pause:
        // Start and Auto begin a new run, and a new count of its answers.
        if (What == Command::Start || What == Command::Auto)
            NewCount();
        Press(*ButtonOf(What));
        break;
    case Command::Forward:
        if (View.ButtonEnabled(lesson::Button::Next)) {
            Lesson.Next();
        } else {
            NewCount();
            Lesson.Start();
        }
        break;
    case Command::Back:
        if (Lesson.CanStepBack()) {
            Lesson.StepBack();
            Lead = Tr("TForm1", LESSON_TEXT("TForm1", "Шаг назад"));
        } else {
            Jump(Lesson.LastRunSteps(), LESSON_TEXT("TForm1", "Шаг назад"));
        }
        break;
    case Command::First: Jump(1, LESSON_TEXT("TForm1", "Первый шаг")); break;
    case Command::Last: Jump(lesson::LastStepByHand, LESSON_TEXT("TForm1", "Последний шаг")); break;
    case Command::GoTo:
        Lesson.GoToStep(N);
        if (N >= lesson::RunLength)
            Lesson.Next();
        break;
    case Command::Faster: return Faster();
    case Command::Slower: return Slower();
    case Command::Help:
        if (!Help) {
            Help = true;
            FocusBeforeHelp = FocusOn;
        }
        FocusWanted = Focusable::Help;
        break;
    case Command::CloseHelp:
        Help = false;
        // Back to where it was before, unless the user has moved it since.
        if (FocusOn == Focusable::Help || FocusWanted == Focusable::Help)
            FocusWanted = FocusBeforeHelp;
        break;
    case Command::FullScreen: Full = !Full; break;
    case Command::LeaveFullScreen: Full = false; break;
    case Command::ShowPage: ShowPage(N); break;
    case Command::NextPage: ShowPage((ShownPage + 1) % PageCount); break;
    case Command::PreviousPage: ShowPage((ShownPage + PageCount - 1) % PageCount); break;
    case Command::Predict:
        PredictOn = !PredictOn;
        ValuePending = false;
        break;
    case Command::AnswerLine: {
        const predict::Ahead Next = predict::NextStep(Lesson);
        ++AskedCount;
        if (N != Next.Line) {
            Answered(predict::WrongLine(Next.Line, Tr));
        } else if (Next.Writes) {
            // The right line, and a value to ask: the step waits for it.
            ++Correct;
            ValuePending = true;
            QuestionAt = {Lesson.StepsTaken(), Lesson.NextState()};
            LineVerdict = predict::Right(Tr);
            if (FocusOn != Focusable::Answer)
                FocusBeforeAnswer = FocusOn;
            FocusWanted = Focusable::Answer;
        } else {
            ++Correct;
            Answered(predict::Right(Tr));
        }
        break;
    }
    case Command::AnswerFramed: return Do(Command::AnswerLine, Frame);
    case Command::AnswerValue: {
        const predict::Ahead Next = predict::NextStep(Lesson);
        ++AskedCount;
        const bool Right = std::to_string(N) == Next.Value;
        if (Right)
            ++Correct;
        Answered(LineVerdict + ". " + (Right ? predict::Right(Tr) : predict::WrongValue(Next.Value, Tr)));
        break;
    }
    case Command::SkipValue: Answered(LineVerdict); break;
    case Command::FrameUp:
    case Command::FrameDown:
    case Command::FrameDigit: {
        if (!AtAsked()) {
            Frame = 0;
            Typed = 0;
            QuestionAt = {Lesson.StepsTaken(), Lesson.NextState()};
        }
        const int Rows = View.LineCount();
        if (What == Command::FrameDigit) {
            // A row's number, typed digit by digit: a digit that would make
            // it no row starts a new number.
            Typed = Typed * 10 + N;
            if (Typed > Rows)
                Typed = N;
            if (Typed == 0)
                return true;
            Frame = Typed;
        } else {
            // From the current line where the frame is not shown yet.
            const int Was = Frame != 0 ? Frame : std::max(1, View.CurrentLine());
            Frame = std::clamp(Was + (What == Command::FrameDown ? 1 : -1), 1, Rows);
            if (FrameMoved && Frame == Was && Typed == 0)
                return true;
            Typed = 0;
        }
        FrameMoved = true;
        break;
    }
    }
    Schedule(RearmsBefore, std::nullopt);
    return true;
}

void Session::Press(lesson::Button Which)
{
    switch (Which) {
    case lesson::Button::Start: Lesson.Start(); break;
    case lesson::Button::Next: Lesson.Next(); break;
    case lesson::Button::Stop: Lesson.Stop(); break;
    case lesson::Button::Auto: Lesson.StartAuto(); break;
    case lesson::Button::PauseAuto: Lesson.PauseAuto(); break;
    }
}

void Session::Jump(int N, const char* Words)
{
    Lesson.GoToStep(N);
    Lead = Tr("TForm1", Words);
}

// The screen and the buttons are the first page's, the program's text the
// second's; the tab row and the help are on no page.
bool Session::OnAnotherPage(Focusable Where) const
{
    const bool OnFirstPage = Where == Focusable::Screen || ButtonOf(Where).has_value();
    return ShownPage == 0 ? Where == Focusable::CopyText : OnFirstPage;
}

// The focus on a control of the page that goes moves to the tab row, as a
// click on a tab leaves it.
void Session::ShowPage(int N)
{
    const int Before = ShownPage;
    ShownPage = N;
    if (N != Before && OnAnotherPage(FocusOn))
        FocusWanted = Focusable::Tabs;
}

bool Session::Applies(KeyScope Where) const
{
    switch (Where) {
    case KeyScope::Everywhere: return true;
    case KeyScope::Lesson: return FocusOn != Focusable::Help;
    case KeyScope::NotTyping: return FocusOn != Focusable::Help && FocusOn != Focusable::Answer;
    case KeyScope::FirstPage: return FocusOn != Focusable::Help && ShownPage == 0;
    case KeyScope::TabRow: return FocusOn == Focusable::Tabs;
    case KeyScope::Footer: return ButtonOf(FocusOn).has_value();
    case KeyScope::AskingLine:
    case KeyScope::FramedRow:
        if (FocusOn == Focusable::Help || FocusOn == Focusable::Answer || ShownPage != 0
            || Asks() != Asking::Line)
            return false;
        return Where == KeyScope::AskingLine || (AtAsked() && FrameMoved && Frame != 0);
    }
    return false;
}

bool Session::Key(const KeyPress& Press)
{
    for (const KeyRow& Row : KeyTable()) {
        if (!Matches(Row, Press) || !Applies(Row.Where))
            continue;
        std::optional<Command> What;
        switch (Row.Does) {
        case KeyDoes::Platform: return false;
        case KeyDoes::Nothing: return true;
        case KeyDoes::FocusedButton:
            if (const std::optional<lesson::Button> Button = ButtonOf(FocusOn))
                What = CommandOf(*Button);
            break;
        case KeyDoes::Command: What = Row.What; break;
        }
        const int N = What == Command::FrameDigit ? DigitOf(Press.Which).value_or(0) : 0;
        if (!What || !Can(*What, N))
            continue;
        // A held key acts once; its repeats are the lesson's all the same.
        if (!Press.Repeat)
            Do(*What, N);
        return true;
    }
    return false;
}

bool Session::PressBesideHelp()
{
    return Help && Do(Command::CloseHelp);
}

void Session::Focused(Focusable Where)
{
    FocusOn = Where;
}

void Session::Tick()
{
    // A tick that was already under way when the timer was switched off
    // takes no step.
    if (!View.TimerEnabled() || !Due)
        return;
    if (Now() < *Due - Slack)
        return;  // early: the next update arms the timer for the rest
    const double WasDue = *Due;
    const int RearmsBefore = View.Rearms();
    Lesson.TimerTick();
    Schedule(RearmsBefore, WasDue);
}

// Auto's pace. Each step is due one interval after the one before it was
// due, so that a timer's lateness does not add up over a run; a tick later
// than a quarter of an interval (a hidden page, a stopped process, a machine
// far too busy) was held up, and its step starts a fresh interval instead,
// so that no step ever follows another closely. A run set going by a click
// (Auto, Pause) takes its first step a whole interval after the click.
void Session::Schedule(int RearmsBefore, std::optional<double> TickWasDue)
{
    if (!View.TimerEnabled()) {
        Due.reset();
        return;
    }
    if (View.Rearms() == RearmsBefore && Due)
        return;
    const double At = Now();
    From = TickWasDue && At - *TickWasDue <= Interval() / 4.0 ? *TickWasDue : At;
    Due = From + Interval();
}

std::optional<int> Session::TickIn() const
{
    if (!Due)
        return std::nullopt;
    return std::max(0, static_cast<int>(std::ceil(*Due - Now())));
}

void Session::SetInterval(int Ms)
{
    NewPace(std::clamp(Ms, FastestInterval, SlowestInterval));
}

// A new pace counts for the interval under way: the next step is due the new
// interval after the last one, or at once where that moment has passed.
void Session::NewPace(int Ms)
{
    View.SetInterval(Ms);
    if (Due)
        Due = std::max(Now(), From + Ms);
}

bool Session::Faster()
{
    const int* Shorter = std::find_if(std::rbegin(IntervalSteps), std::rend(IntervalSteps), [&](int Ms) {
                             return Ms < Interval();
                         }).base();
    if (Shorter == std::begin(IntervalSteps))
        return false;
    NewPace(*(Shorter - 1));
    News = Pace();
    return true;
}

bool Session::Slower()
{
    const int* Longer = std::find_if(std::begin(IntervalSteps), std::end(IntervalSteps),
                                     [&](int Ms) { return Ms > Interval(); });
    if (Longer == std::end(IntervalSteps))
        return false;
    NewPace(*Longer);
    News = Pace();
    return true;
}

std::string Session::Pace() const
{
    return PaceSentence(Interval(), Tr);
}

// The focus on the footer follows the buttons: when a run ends, it goes to
// Start, so that one key too many starts a run by hand, never a long
// automatic one; when the button that has it is disabled, it goes on to the
// next enabled button, wrapping round, so the keys that pressed one button
// press the next (after Start, Next).
void Session::FocusRule(bool RunEnded)
{
    const Focusable Where = FocusWanted.value_or(FocusOn);
    const std::optional<lesson::Button> On = ButtonOf(Where);
    if (!On)
        return;
    if (RunEnded) {
        FocusWanted = FocusableOf(lesson::Button::Start);
        return;
    }
    if (View.ButtonEnabled(*On))
        return;
    for (std::size_t Step = 1; Step < lesson::ButtonCount; ++Step) {
        const lesson::Button Candidate =
            lesson::AllButtons[(lesson::IndexOf(*On) + Step) % lesson::ButtonCount];
        if (View.ButtonEnabled(Candidate)) {
            FocusWanted = FocusableOf(Candidate);
            return;
        }
    }
}

Update Session::Open()
{
    Update First = Take();
    First.Changed = View.Everything();
    First.Page = ShownPage;
    First.Help = Help;
    First.FullScreen = Full;
    First.Focus = FocusOn;
    First.Predict = TakenPredict = Prediction();
    return First;
}

Update Session::Take()
{
    Update Next;
    Next.Changed = View.TakeChanges();
    Next.Sentence = Sentence(View.TakeRecord(), Tr);
    if (!Next.Sentence.empty() && !Lead.empty())
        Next.Sentence = Lead + ". " + Next.Sentence;
    if (Next.Sentence.empty())
        Next.Sentence = News;
    Lead.clear();
    News.clear();
    Next.RunEnded = Idle() && !WasIdle;
    WasIdle = Idle();
    Next.Run = Run();
    Next.Steps = Steps();
    Next.Available = Available();
    // The value field goes with its question: the focus goes back where it
    // was before the field took it.
    if ((FocusOn == Focusable::Answer || FocusWanted == Focusable::Answer) && Asks() != Asking::Value)
        FocusWanted = FocusBeforeAnswer;
    FocusRule(Next.RunEnded);
    // Back from the help to a control of a page that went while it was open:
    // the tab row, as when the page went.
    if (FocusWanted && OnAnotherPage(*FocusWanted))
        FocusWanted = Focusable::Tabs;
    // The frontend moves the focus as told.
    if (FocusWanted && *FocusWanted != FocusOn)
        Next.Focus = FocusOn = *FocusWanted;
    FocusWanted.reset();
    if (ShownPage != TakenPage)
        Next.Page = TakenPage = ShownPage;
    if (Help != TakenHelp)
        Next.Help = TakenHelp = Help;
    if (Full != TakenFull)
        Next.FullScreen = TakenFull = Full;
    Next.TickIn = TickIn();
    if (const predict::Shown Shown = Prediction(); Shown != TakenPredict)
        Next.Predict = TakenPredict = Shown;
    return Next;
}

bool Session::AtAsked() const
{
    return QuestionAt == std::pair(Lesson.StepsTaken(), Lesson.NextState());
}

// The predict mode asks in a run by hand only, before each step that runs a
// line (the run's closing step runs none); Auto plays on without questions.
Session::Asking Session::Asks() const
{
    if (!PredictOn || Run() != lesson::RunState::ByHand)
        return Asking::Nothing;
    if (ValuePending && AtAsked())
        return Asking::Value;
    if (predict::NextStep(Lesson).Line == 0)
        return Asking::Nothing;
    return Asking::Line;
}

// The answers are in: the step is taken exactly as Next takes it, and the
// verdict shown until a step is taken another way.
void Session::Answered(const std::string& Said)
{
    ValuePending = false;
    Frame = 0;
    FrameMoved = false;
    Typed = 0;
    Verdict = Said;
    Lesson.Next();
    VerdictAt = {Lesson.StepsTaken(), Lesson.NextState()};
}

void Session::NewCount()
{
    Correct = 0;
    AskedCount = 0;
    Verdict.clear();
    ValuePending = false;
}

predict::Shown Session::Prediction() const
{
    predict::Shown Shown;
    Shown.On = PredictOn;
    if (!PredictOn)
        return Shown;
    Shown.Score = predict::Score(Correct, AskedCount, Tr);
    switch (Asks()) {
    case Asking::Nothing: break;
    case Asking::Line:
        Shown.Question = predict::LineQuestion(Tr);
        Shown.Frame = AtAsked() && FrameMoved ? Frame : 0;
        break;
    case Asking::Value:
        Shown.Question = predict::ValueQuestion(*predict::NextStep(Lesson).Writes, Tr);
        Shown.AsksValue = true;
        break;
    }
    if (VerdictAt == std::pair(Lesson.StepsTaken(), Lesson.NextState()))
        Shown.Verdict = Verdict;
    return Shown;
}

bool Session::AnswerValue(std::string_view Text)
{
    const std::optional<int> Value = predict::ValueOf(Text);
    return Value && Do(Command::AnswerValue, *Value);
}

}  // namespace view
