/*
 * Works out what the engine's next step will do, parses a typed answer and words the questions and
 * verdicts. The forecast comes from running the real step on a throwaway engine, so the lesson's
 * own position and picture stay untouched. Each text is looked up through the translator first,
 * and only then are its numbers or names put in.
 */
#include "view/predict.h"

namespace view::predict {

Ahead NextStep(const lesson::Lesson& Engine)
{
    // A scratch picture and engine, put where the lesson's engine stands and
    // stepped once: the step's own record says what it did.
    Picture Scratch(lesson::LineCount);
    lesson::Lesson Copy(Scratch, Scratch, Engine.Words());
    lesson::Lesson::Position At;
    At.NextStep = Engine.NextState();
    At.x_i = Engine.I();
    At.x_j = Engine.J();
    At.x_k = Engine.K();
    At.A = Engine.Array();
    Copy.Prepare(At);
    // Drops whatever Prepare recorded, so the record taken after DoStep holds that step alone.
    Scratch.TakeRecord();
    Copy.DoStep();
    const StepRecord Step = Scratch.TakeRecord();
    Ahead Next;
    Next.Line = Step.Line;
    // Only the first write is kept; a step without one leaves Writes empty.
    for (const Happening& What : Step.Happened)
        if (What.What == Happening::Kind::Wrote) {
            Next.Writes = What.Where;
            Next.Value = What.Text;
            break;
        }
    return Next;
}

std::optional<int> ValueOf(std::string_view Text)
{
    bool Negative = false;
    // At most one sign is removed: "--5" leaves "-5", which the digit check refuses.
    for (std::string_view Minus :
         {std::string_view("-"), std::string_view("\xe2\x88\x92")})  // or a typographic one
        if (Text.substr(0, Minus.size()) == Minus) {
            Negative = true;
            Text.remove_prefix(Minus.size());
            break;
        }
    // Checked after the sign is gone, so "-123456" passes; six digits cannot overflow the sum.
    if (Text.empty() || Text.size() > 6 || Text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int Value = 0;
    // "-47" gives 4, then 4 * 10 + 7 = 47, returned as -47.
    for (char Digit : Text)
        Value = Value * 10 + (Digit - '0');
    return Negative ? -Value : Value;
}

std::string LineQuestion(const Translate& Tr)
{
    return Tr(Context, LESSON_TEXT("Predict", "Какая строка выполнится следующей?"));
}

std::string ValueQuestion(const Place& Where, const Translate& Tr)
{
    return Arg(Tr(Context, LESSON_TEXT("Predict", "Что будет записано в %1?")), PlaceName(Where));
}

std::string Right(const Translate& Tr)
{
    return Tr(Context, LESSON_TEXT("Predict", "Верно"));
}

std::string WrongLine(int Line, const Translate& Tr)
{
    return Arg(Tr(Context, LESSON_TEXT("Predict", "Неверно: строка %1")), std::to_string(Line));
}

std::string WrongValue(std::string_view Value, const Translate& Tr)
{
    return Arg(Tr(Context, LESSON_TEXT("Predict", "Неверно: %1")), Value);
}

std::string Score(int Correct, int Asked, const Translate& Tr)
{
    // The inner call takes Correct for %1, the outer one Asked for %2.
    return Arg(Arg(Tr(Context, LESSON_TEXT("Predict", "Верно: %1 из %2")), std::to_string(Correct)),
               std::to_string(Asked));
}

}  // namespace view::predict
