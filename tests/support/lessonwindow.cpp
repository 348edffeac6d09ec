/*
 * Builds a fresh window for each test and drives it through real mouse clicks and the test clock.
 * SetUp makes the form first and then finds its controls, since those point into the form.
 * Readings come from the widgets' palettes, while NextState comes from the engine.
 */
#include "tests/support/lessonwindow.h"

#include <QApplication>
#include <QTest>

#include "desktop/widgets/colors.h"
#include "tests/support/formtext.h"

namespace support {

void LessonWindow::SetUp()
{
    Form = std::make_unique<TForm1>(nullptr, support::TestClock());
    W = std::make_unique<FormControls>(*Form);
    // A fatal failure here ends SetUp, and GoogleTest then skips the test's body, so tests can use
    // the buttons without checking them.
    for (QPushButton* Button : W->Buttons)
        ASSERT_NE(Button, nullptr);
    ASSERT_EQ(W->CodeRows.size(), static_cast<std::size_t>(lesson::LineCount));
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
}

QColor LessonWindow::Background(int LineNo) const
{
    // Row gives nullptr outside the listing, so LineNo must name an existing row.
    return Row(LineNo)->palette().color(QPalette::Window);
}

QColor LessonWindow::FontColor(int LineNo) const
{
    return Row(LineNo)->palette().color(QPalette::WindowText);
}

QColor LessonWindow::Mark(const char* Name) const
{
    widgets::ValuePanel* P = Panel(Name);
    return widgets::ToQColor(P->Color(), P->palette());
}

QColor LessonWindow::Normal() const
{
    return Form->palette().color(QPalette::ToolTipBase);
}

void LessonWindow::Click(QPushButton* Button)
{
    QTest::mouseClick(Button, Qt::LeftButton);
}

void LessonWindow::Next(int Times)
{
    for (int n = 0; n < Times; ++n)
        Click(W->bbNext);
}

void LessonWindow::NextUntil(int State)
{
    // The bound keeps a state that never comes from looping for good. The assertion after it ends
    // only this helper, not the test that called it.
    for (int n = 0; n < lesson::RunLength && Engine().NextState() != State; ++n)
        Next();
    ASSERT_EQ(Engine().NextState(), State);
}

void LessonWindow::Tick()
{
    support::RunOutTimer(*Form, W->Timer1);
}

void LessonWindow::Activate()
{
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
}

std::string LessonWindow::Picture() const
{
    return FormText(*Form) + "next step " + std::to_string(Engine().NextState()) + "\n";
}

}  // namespace support
