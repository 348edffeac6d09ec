#pragma once

// The fixture of most window tests: the lesson's window, shown offscreen, its
// controls found by name, and the clicks and readings a test needs.

#include <gtest/gtest.h>

#include <QColor>
#include <QPushButton>
#include <QString>

#include <memory>
#include <string>

#include "desktop/Unit1.h"
#include "desktop/widgets/codelisting.h"
#include "desktop/widgets/valuepanel.h"
#include "lesson/lesson.h"
#include "tests/support/formcontrols.h"
#include "tests/support/qttext.h"

namespace support {

// The lesson's colours as the window paints them.
inline const QColor White(255, 255, 255);
inline const QColor Yellow(255, 255, 0);
inline const QColor Blue(0, 0, 255);
inline const QColor Black(0, 0, 0);
inline const QColor Violet(128, 5, 250);
inline const QColor Green(0, 128, 0);
inline const QColor Maroon(128, 0, 0);
inline const QColor ReadMark(255, 194, 128);
inline const QColor GutterGrey(233, 233, 233);
inline const QColor Silver(192, 192, 192);

inline const lesson::ButtonPattern Idle = lesson::ButtonsOf(lesson::RunState::Idle);
inline const lesson::ButtonPattern ByHand = lesson::ButtonsOf(lesson::RunState::ByHand);
inline const lesson::ButtonPattern Automatic = lesson::ButtonsOf(lesson::RunState::Automatic);

class LessonWindow : public testing::Test {
protected:
    void SetUp() override;

    template <typename T = QWidget>
    T* Control(const QString& Name) const
    {
        T* Found = Form->findChild<T*>(Name);
        EXPECT_NE(Found, nullptr) << Name.toStdString();
        return Found;
    }

    const lesson::Lesson& Engine() const { return Form->Core().Engine(); }

    widgets::CodeRow* Row(int LineNo) const { return W->Row(LineNo); }
    QColor Background(int LineNo) const;
    QColor FontColor(int LineNo) const;

    widgets::ValuePanel* Panel(const char* Name) const { return Control<widgets::ValuePanel>(U(Name)); }
    QColor Mark(const char* Name) const;  // the panel's fill, as painted
    QColor Normal() const;                // the normal mark: the desktop's tooltip colour

    QString ScreenText() const { return W->mOut->PlainText(); }

    void Click(QPushButton* Button);
    void Next(int Times = 1);
    // Clicks Next until the next step is the given state (at most a run's length).
    void NextUntil(int State);
    void Tick();  // the step timer runs out, as a real one's does
    // Makes the window the active one, for keys.
    void Activate();

    lesson::ButtonPattern Enabled() const { return W->Enabled(); }

    // Everything the window shows, as text, and the step the engine takes
    // next: two runs compare step by step.
    std::string Picture() const;

    std::unique_ptr<TForm1> Form;
    std::unique_ptr<FormControls> W;  // its controls, by name
};

}  // namespace support
