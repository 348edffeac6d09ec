#pragma once

// The window's controls as tests reach them: by their object names, the names
// of the lesson's layout, as any tool that looks into the window would.

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

#include <array>

#include "desktop/Unit1.h"
#include "desktop/adapters/steptimer.h"
#include "desktop/widgets/screenbox.h"
#include "lesson/lesson.h"

struct FormControls {
    explicit FormControls(const TForm1& Form)
        : PageControl1(Find<QTabWidget>(Form, "PageControl1"))
        , ScrollBox1(Find<QScrollArea>(Form, "ScrollBox1"))
        , Panel8(Find<QFrame>(Form, "Panel8"))
        , mOut(Find<display::ScreenBox>(Form, "mOut"))
        , bbStart(Find<QPushButton>(Form, "bbStart"))
        , bbNext(Find<QPushButton>(Form, "bbNext"))
        , bbStop(Find<QPushButton>(Form, "bbStop"))
        , bbAuto(Find<QPushButton>(Form, "bbAuto"))
        , bbPauseAuto(Find<QPushButton>(Form, "bbPauseAuto"))
        , Timer1(Find<StepTimer>(Form, "Timer1"))
        , Buttons{bbStart, bbNext, bbStop, bbAuto, bbPauseAuto}
    {}

    template <typename T>
    static T* Find(const TForm1& Form, const char* Name)
    {
        return Form.findChild<T*>(QString::fromUtf8(Name));
    }

    QWidget* Demo() const { return PageControl1->widget(0); }

    // The copy page's text box. The page is built when it is first shown, so
    // this shows it for a moment, as a user's click on its tab would.
    QPlainTextEdit* CopyPage() const
    {
        const int Was = PageControl1->currentIndex();
        PageControl1->setCurrentIndex(1);
        auto* Memo1 = PageControl1->widget(1)->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        PageControl1->setCurrentIndex(Was);
        return Memo1;
    }

    // Which buttons are enabled, in the order of lesson::AllButtons.
    lesson::ButtonPattern Enabled() const
    {
        lesson::ButtonPattern Pattern{};
        for (lesson::Button Which : lesson::AllButtons)
            Pattern[lesson::IndexOf(Which)] = Buttons[lesson::IndexOf(Which)]->isEnabled();
        return Pattern;
    }

    QTabWidget* PageControl1;
    QScrollArea* ScrollBox1;
    QFrame* Panel8;
    display::ScreenBox* mOut;  // the screen's box; its text box comes with the first text

    // The screen's text box, made now if no text has made it yet.
    QPlainTextEdit* ScreenText() const { return mOut->Editor(); }
    QPushButton* bbStart;
    QPushButton* bbNext;
    QPushButton* bbStop;
    QPushButton* bbAuto;
    QPushButton* bbPauseAuto;
    StepTimer* Timer1;
    std::array<QPushButton*, lesson::ButtonCount> Buttons;  // in the order of lesson::AllButtons
};
