// Closing the lesson ends the program, whatever the keys did before: full
// screen and back, the help open or closed, during Auto, as designed and
// shown smaller through a view.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

#include "desktop/Unit1.h"
#include "desktop/adapters/scaledwindow.h"
#include "tests/support/closing.h"
#include "tests/support/formcontrols.h"

namespace {

struct Case {
    const char* Name;
    std::vector<Qt::Key> Keys;  // to the window that shows the lesson
    bool DuringAuto = false;
};

const Case Cases[] = {
    {"as it opened", {}},
    {"full screen", {Qt::Key_F11}},
    {"full screen and back by Escape", {Qt::Key_F11, Qt::Key_Escape}},
    {"full screen and back by F11", {Qt::Key_F11, Qt::Key_F11}},
    {"full screen twice", {Qt::Key_F11, Qt::Key_Escape, Qt::Key_F11, Qt::Key_F11}},
    {"the help open", {Qt::Key_F1}},
    {"the help open full screen", {Qt::Key_F11, Qt::Key_F1}},
    {"the help and full screen closed by Escape", {Qt::Key_F11, Qt::Key_F1, Qt::Key_Escape, Qt::Key_Escape}},
    {"full screen and back during Auto", {Qt::Key_F11, Qt::Key_Escape}, true},
};

class Closing : public testing::TestWithParam<double> {
protected:
    // A fresh program, its window shown.
    void Start()
    {
        TearDown();
        Form = std::make_unique<TForm1>(nullptr, support::TestClock());
        W = std::make_unique<FormControls>(*Form);
        if (GetParam() < 1)
            View.emplace(Form.get(), GetParam());
        QWidget* Shown = View ? static_cast<QWidget*>(&*View) : Form.get();
        Shown->show();
        QApplication::setActiveWindow(Shown);
        ASSERT_TRUE(QTest::qWaitForWindowActive(Shown));
    }

    // The view gives the form back before the form goes.
    void TearDown() override
    {
        View.reset();
        Form.reset();
    }

    void Key(Qt::Key Which)
    {
        QWidget* Shown = support::ShownWindow(*Form);
        ASSERT_NE(Shown, nullptr);
        QTest::keyClick(Shown, Which);
        // A full-screen view that was left goes once its key is over.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<TForm1> Form;
    std::unique_ptr<FormControls> W;
    std::optional<ScaledWindow> View;
};

TEST_P(Closing, EndsTheProgramAfterAnyKeys)
{
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Start();
        if (HasFatalFailure())
            return;
        if (C.DuringAuto)
            QTest::mouseClick(W->bbAuto, Qt::LeftButton);
        for (Qt::Key Which : C.Keys)
            Key(Which);
        QWidget* Shown = support::ShownWindow(*Form);
        ASSERT_NE(Shown, nullptr);
        EXPECT_TRUE(support::ClosingEndsTheProgram(*Shown));
        EXPECT_FALSE(W->Timer1->Armed()) << "the lesson runs on behind a closed window";
        for (QWidget* Window : QApplication::topLevelWidgets())
            EXPECT_FALSE(Window->isVisible()) << Window->objectName().toStdString() << " is still shown";
    }
}

INSTANTIATE_TEST_SUITE_P(Shown, Closing, testing::Values(1.0, 0.8),
                         [](const testing::TestParamInfo<double>& Info) {
                             return Info.param < 1 ? std::string("SmallerThroughAView")
                                                   : std::string("AsDesigned");
                         });

}  // namespace
