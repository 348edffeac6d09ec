// What a screen reader reads of the window through MSAA, as Wine answers it:
// the value panels, the listing's rows and the step's sentence are the
// window's own items; the buttons are the system's, with their names and
// disabled state, and the window's own description (the step); the text
// boxes are the system's, with names of the window's own.

#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "lesson/script.h"
#include "tests/win32/fixture.h"
#include "view/layout.h"
#include "view/predict.h"
#include "win32/texts.h"

namespace win32test {
namespace {

class Accessible {
public:
    explicit Accessible(HWND Window)
    {
        AccessibleObjectFromWindow(Window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&Object));
    }
    ~Accessible()
    {
        if (Object)
            Object->Release();
    }
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;

    bool Valid() const { return Object != nullptr; }
    long Children() const
    {
        long Count = 0;
        Object->get_accChildCount(&Count);
        return Count;
    }
    std::string Name(long Child = CHILDID_SELF) const { return Text(&IAccessible::get_accName, Child); }
    std::string Value(long Child) const { return Text(&IAccessible::get_accValue, Child); }
    std::string Description(long Child = CHILDID_SELF) const
    {
        return Text(&IAccessible::get_accDescription, Child);
    }
    long State(long Child = CHILDID_SELF) const
    {
        VARIANT Out;
        VariantInit(&Out);
        Object->get_accState(Of(Child), &Out);
        return Out.vt == VT_I4 ? Out.lVal : -1;
    }

private:
    static VARIANT Of(long Child)
    {
        VARIANT Which;
        VariantInit(&Which);
        Which.vt = VT_I4;
        Which.lVal = Child;
        return Which;
    }
    std::string Text(HRESULT (STDMETHODCALLTYPE IAccessible::*Get)(VARIANT, BSTR*), long Child) const
    {
        BSTR Out = nullptr;
        if ((Object->*Get)(Of(Child), &Out) != S_OK || !Out)
            return {};
        std::string Said = texts::Utf8(std::wstring_view(Out, SysStringLen(Out)));
        SysFreeString(Out);
        return Said;
    }

    IAccessible* Object = nullptr;
};

constexpr long Za11 = 2;           // the second panel, behind z_i
constexpr long StepSentence = 19;  // after the 18 panels

TEST_F(LessonWindow, screenReadersHearThePanelsTheRowsAndTheStep)
{
    const Accessible Page(Control("Демонстрация"));
    ASSERT_TRUE(Page.Valid());
    EXPECT_EQ(Page.Children(), 19);
    EXPECT_EQ(Page.Name(1), "i");
    EXPECT_EQ(Page.Name(Za11), "A[1, 1]");
    EXPECT_EQ(Page.Value(Za11), "не задано");
    EXPECT_EQ(Page.Description(Za11), "");

    const Accessible Listing(Control("ScrollBox1"));
    ASSERT_TRUE(Listing.Valid());
    EXPECT_EQ(Listing.Children(), 22);
    EXPECT_EQ(Listing.Name(9), "9: A[i, j] := i + j;");

    // Start, then the steps up to the first write of A[1, 1].
    Click("bbStart");
    while (Form->Core().Shown().Value(view::CellPlace{1, 1}).Text == "?!")
        Click("bbNext");
    EXPECT_EQ(Page.Value(Za11), "2");
    EXPECT_EQ(Page.Description(Za11), "записано");
    EXPECT_TRUE(Listing.State(9) & STATE_SYSTEM_SELECTED);  // the current line
    EXPECT_FALSE(Listing.State(8) & STATE_SYSTEM_SELECTED);
    EXPECT_NE(Listing.Description(9).find("текущая строка"), std::string::npos);
    EXPECT_EQ(Page.Name(StepSentence), texts::Utf8(Form->Sentence()));
    EXPECT_NE(Page.Name(StepSentence).find("A[1, 1] := 2"), std::string::npos);

    // The buttons: their captions, the focus and the disabled state as the
    // system's own objects tell them; the step's sentence as their
    // description, so that the button pressed says what it did.
    const Accessible Start(Control("bbStart"));
    const Accessible Next(Control("bbNext"));
    const Accessible Pause(Control("bbPauseAuto"));
    ASSERT_TRUE(Start.Valid() && Next.Valid() && Pause.Valid());
    EXPECT_EQ(Next.Name(), "Next");
    EXPECT_EQ(Pause.Name(), "Pause");
    EXPECT_TRUE(Next.State() & STATE_SYSTEM_FOCUSED);
    EXPECT_FALSE(Pause.State() & STATE_SYSTEM_FOCUSED);
    EXPECT_EQ(Next.Description(), texts::Utf8(Form->Sentence()));
    EXPECT_EQ(Pause.Description(), Next.Description());
    EXPECT_TRUE(Start.State() & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_FALSE(Next.State() & STATE_SYSTEM_UNAVAILABLE);
    Click("bbNext");
    EXPECT_EQ(Next.Description(), texts::Utf8(Form->Sentence()));
    Click("bbStop");
    EXPECT_FALSE(Start.State() & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_TRUE(Next.State() & STATE_SYSTEM_UNAVAILABLE);
}

// The screen's and the copy page's text boxes are named as the window labels
// them: the screen by its heading, its colon aside, the program's text by
// its page's tab; their values are their texts, as the system's own objects
// tell them.
TEST_F(LessonWindow, theScreenAndTheProgramsTextAreNamedAsTheWindowLabelsThem)
{
    const Accessible Screen(Control("mOut"));
    ASSERT_TRUE(Screen.Valid());
    EXPECT_EQ(Screen.Name(), "Экран");
    Press({VK_NEXT, false, true});
    ASSERT_EQ(Form->Core().Page(), view::layout::CopyPage);
    const Accessible Copy(Control("Memo1"));
    ASSERT_TRUE(Copy.Valid());
    EXPECT_EQ(Copy.Name(), "Скопировать текст программы");
    EXPECT_EQ(Copy.Value(CHILDID_SELF).rfind(std::string(lesson::LessonText[0]), 0), 0U)
        << Copy.Value(CHILDID_SELF);
}

// The events a screen reader is sent, as it hooks them from outside the
// program: which object, which event.
std::vector<std::pair<HWND, DWORD>> Events;
void CALLBACK Heard(HWINEVENTHOOK, DWORD Event, HWND Window, LONG, LONG, DWORD, DWORD)
{
    Events.emplace_back(Window, Event);
}

// The predict mode: the value field is named by its question, the strip's
// texts are their names and tell a screen reader when they change, and the
// focused button's description tells the verdict and the next question
// after the step's sentence.
TEST_F(LessonWindow, screenReadersHearThePredictModesQuestionVerdictAndScore)
{
    Form->Predict();
    Click("bbStart");
    while (!view::predict::NextStep(Form->Core().Engine()).Writes)
        Click("bbNext");
    const HWINEVENTHOOK Hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr,
                                               Heard, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    Events.clear();
    ClickRow(view::predict::NextStep(Form->Core().Engine()).Line);
    const Accessible Field(Control("PredictAnswer"));
    ASSERT_TRUE(Field.Valid());
    EXPECT_EQ(Field.Name(), Form->Core().Prediction().Question);
    EXPECT_EQ(Field.Name().rfind("Что будет записано в ", 0), 0U) << Field.Name();
    Press({VK_ESCAPE});
    const Accessible Verdict(Control("PredictVerdict"));
    const Accessible Score(Control("PredictScore"));
    EXPECT_EQ(Verdict.Name(), "Верно");
    EXPECT_EQ(Score.Name(), "Верно: 1 из 1");
    const Accessible Next(Control("bbNext"));
    EXPECT_EQ(Next.Description(),
              texts::Utf8(Form->Sentence()) + ". Верно. Какая строка выполнится следующей?");
    Pump();
    ASSERT_NE(Hook, nullptr);
    UnhookWinEvent(Hook);
    for (const char* Told : {"PredictAnswer", "PredictVerdict", "PredictScore"})
        EXPECT_NE(
            std::find(Events.begin(), Events.end(), std::pair{Control(Told), DWORD{EVENT_OBJECT_NAMECHANGE}}),
            Events.end())
            << Told << " changed unheard";
}

}  // namespace
}  // namespace win32test
