/*
 * Sorts what happened in a step into lists by kind and joins them in a fixed order: writes, reads,
 * a cleared screen, printed text, the condition's outcome. The order of events therefore survives
 * only within one kind. The phrases are looked up through Translate in the "Narration" context,
 * and nothing is kept between calls.
 */
#include "view/narration.h"

#include <vector>

namespace view {

namespace {

std::string Tr1(const Translate& Tr, const char* Source)
{
    return Tr("Narration", Source);
}

// "i", "i и j", "i, j и k"
std::string Enumeration(const std::vector<std::string>& Names, const Translate& Tr)
{
    if (Names.size() < 2)
        return Names.empty() ? std::string() : Names.front();
    std::string Head;
    // Stops before the last name, which goes to %2: for i, j, k Head becomes "i, j" and k follows
    // the conjunction.
    for (std::size_t n = 0; n + 1 < Names.size(); ++n)
        Head += (n ? ", " : "") + Names[n];
    return Arg(Arg(Tr1(Tr, LESSON_TEXT("Narration", "%1 и %2")), Head), Names.back());
}

// Strips spaces only, at both ends; text made of nothing but spaces comes back empty.
std::string Trimmed(const std::string& Text)
{
    const auto First = Text.find_first_not_of(' ');
    if (First == std::string::npos)
        return {};
    return Text.substr(First, Text.find_last_not_of(' ') - First + 1);
}

}  // namespace

std::string Sentence(const StepRecord& Step, const Translate& Tr)
{
    if (!Step.Started)
        return {};
    std::vector<std::string> Written, Read, Printed;
    bool Cleared = false;
    int Outcome = 0;  // the condition: 1 held, -1 did not, 0 not tested
    for (const Happening& Each : Step.Happened) {
        switch (Each.What) {
        case Happening::Kind::Wrote: Written.push_back(PlaceName(Each.Where) + " := " + Each.Text); break;
        case Happening::Kind::Read: Read.push_back(PlaceName(Each.Where)); break;
        case Happening::Kind::Cleared: Cleared = true; break;
        case Happening::Kind::Printed: Printed.push_back(Trimmed(Each.Text)); break;
        case Happening::Kind::Tested: Outcome = Each.Held ? 1 : -1; break;
        }
    }
    // No line: a Stop, whose last line printed says that the run is over.
    if (Step.Line == 0)
        return Printed.empty() ? std::string() : Printed.back();
    std::vector<std::string> Parts = Written;
    if (!Read.empty())
        Parts.push_back(Arg(Read.size() == 1 ? Tr1(Tr, LESSON_TEXT("Narration", "прочитано %1"))
                                             : Tr1(Tr, LESSON_TEXT("Narration", "прочитаны %1")),
                            Enumeration(Read, Tr)));
    if (Cleared)
        Parts.push_back(Tr1(Tr, LESSON_TEXT("Narration", "экран очищен")));
    for (const std::string& Text : Printed)
        Parts.push_back(Arg(Tr1(Tr, LESSON_TEXT("Narration", "на экран выведено «%1»")), Text));
    if (Outcome != 0)
        Parts.push_back(Outcome > 0 ? Tr1(Tr, LESSON_TEXT("Narration", "условие истинно"))
                                    : Tr1(Tr, LESSON_TEXT("Narration", "условие ложно")));
    std::string Said = Arg(Tr1(Tr, LESSON_TEXT("Narration", "Строка %1")), std::to_string(Step.Line));
    // The first part follows a colon and later ones a comma; a step with no parts leaves just the
    // line's number.
    for (std::size_t n = 0; n < Parts.size(); ++n)
        Said += (n ? ", " : ": ") + Parts[n];
    return Said;
}

std::string PaceSentence(int Ms, const Translate& Tr)
{
    std::string Seconds = std::to_string(Ms / 1000);
    if (const int Rest = Ms % 1000; Rest != 0) {
        // Adding 1000 keeps the leading zeros: 50 gives "1050", then "050", and "05" once trailing
        // zeros go. Rest is not zero here, so a digit always remains.
        std::string Fraction = std::to_string(1000 + Rest).substr(1);
        Fraction.erase(Fraction.find_last_not_of('0') + 1);
        Seconds += Tr("Narration", LESSON_TEXT("Narration", ",")) + Fraction;
    }
    return Arg(Tr("Narration", LESSON_TEXT("Narration", "Авто: шаг раз в %1 с")), Seconds);
}

}  // namespace view
