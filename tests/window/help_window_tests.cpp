// The help window F1 opens, from every state the window can be in: as
// designed, full screen, smaller through a view, and full screen from there.
// It is a window of its own in front of the lesson, never drawn inside the
// lesson's view; Escape closes what lies in front, the help first; and it
// fits the screen, a projector's 640 x 480 too.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/Unit1.h"
#include "desktop/adapters/scaledwindow.h"
#include "desktop/helpwindow.h"
#include "desktop/startup.h"
#include "tests/support/closing.h"
#include "tests/support/formcontrols.h"
#include "view/help.h"
#include "view/keys.h"

namespace {

QWidget* Help()
{
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (Window->objectName() == QStringLiteral("Help"))
            return Window;
    return nullptr;
}

bool HelpShown()
{
    return Help() && Help()->isVisible();
}

class HelpFromAnyState : public testing::TestWithParam<double> {
protected:
    // A fresh program, its window shown.
    void Start()
    {
        TearDown();
        Form = std::make_unique<TForm1>(nullptr, support::TestClock());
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

    // A key on the window that shows the lesson.
    void Key(Qt::Key Which)
    {
        QWidget* Shown = support::ShownWindow(*Form);
        ASSERT_NE(Shown, nullptr);
        QTest::keyClick(Shown, Which);
        // A full-screen view that was left goes once its key is over.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The help as a user sees it: shown on the screen as a window of its own,
    // in front of the window that shows the lesson, inside its screen's work
    // area.
    void ExpectHelpInFront(const char* When)
    {
        SCOPED_TRACE(When);
        QWidget* Shown = support::ShownWindow(*Form);
        ASSERT_TRUE(HelpShown());
        EXPECT_TRUE(Help()->isWindow());
        EXPECT_EQ(Help()->graphicsProxyWidget(), nullptr) << "drawn inside the lesson's view";
        EXPECT_FALSE(Help()->testAttribute(Qt::WA_DontShowOnScreen));
        ASSERT_NE(Help()->windowHandle(), nullptr);
        EXPECT_TRUE(Help()->windowHandle()->isVisible());
        EXPECT_EQ(Help()->windowHandle()->transientParent(), Shown->windowHandle());
        EXPECT_TRUE(Shown->screen()->availableGeometry().contains(Help()->frameGeometry()))
            << "the help lies at " << Help()->frameGeometry().x() << "," << Help()->frameGeometry().y();
    }

    std::unique_ptr<TForm1> Form;
    std::optional<ScaledWindow> View;
};

TEST_P(HelpFromAnyState, OpensInFrontOfTheLessonWhateverTheKeysDidBefore)
{
    const struct {
        const char* Name;
        std::vector<Qt::Key> Before;
    } Cases[] = {
        {"as it opened", {}},
        {"full screen", {Qt::Key_F11}},
        {"full screen and back", {Qt::Key_F11, Qt::Key_Escape}},
        {"after the help was closed full screen", {Qt::Key_F11, Qt::Key_F1, Qt::Key_Escape, Qt::Key_Escape}},
        {"full screen, the help open before", {Qt::Key_F1, Qt::Key_F11}},
        {"back from full screen, the help open", {Qt::Key_F11, Qt::Key_F1, Qt::Key_F11}},
        {"asked twice", {Qt::Key_F1}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Start();
        for (Qt::Key Which : C.Before)
            Key(Which);
        Key(Qt::Key_F1);
        ExpectHelpInFront("after F1");
        // The help follows the window to and from full screen.
        Key(Qt::Key_F11);
        ExpectHelpInFront("after F11");
    }
}

// Escape closes what lies in front: the help, then full screen; F1 then
// shows the help again.
TEST_P(HelpFromAnyState, EscapeClosesTheHelpFirstThenFullScreen)
{
    for (bool OnTheHelp : {false, true}) {
        SCOPED_TRACE(OnTheHelp ? "Escape on the help" : "Escape on the lesson");
        Start();
        Key(Qt::Key_F11);
        Key(Qt::Key_F1);
        ASSERT_TRUE(HelpShown());
        if (OnTheHelp)
            QTest::keyClick(Help(), Qt::Key_Escape);
        else
            Key(Qt::Key_Escape);
        EXPECT_FALSE(HelpShown());
        EXPECT_TRUE(Form->IsFullScreen()) << "one Escape closed both";
        Key(Qt::Key_Escape);
        EXPECT_FALSE(Form->IsFullScreen());
        Key(Qt::Key_F1);
        ExpectHelpInFront("F1 after both were closed");
    }
}

INSTANTIATE_TEST_SUITE_P(Shown, HelpFromAnyState, testing::Values(1.0, 0.8),
                         [](const testing::TestParamInfo<double>& Info) {
                             return Info.param < 1 ? std::string("SmallerThroughAView")
                                                   : std::string("AsDesigned");
                         });

// The whole help and a title bar fit the work areas a classroom has, its text
// as large as each allows: a desktop's readable size where there is room.
TEST(HelpWindow, FitsEveryScreenWithItsTextAsLargeAsItAllows)
{
    const struct {
        const char* Name;
        QSize WorkArea;
        int Pixels;  // 0: as large as it fits
    } Screens[] = {
        {"1280 x 1024", {1280, 1024}, HelpWindow::ReadablePixels},
        {"1366 x 768 above a panel", {1366, 720}, HelpWindow::ReadablePixels},
        {"an 800 x 600 projector", {800, 600}, 0},
        {"a 640 x 480 projector", {640, 480}, 0},
        {"640 x 480 above a panel", {640, 432}, 0},
    };
    HelpWindow Help;
    for (const auto& S : Screens) {
        SCOPED_TRACE(S.Name);
        Help.FitInto(S.WorkArea);
        const QSize Outer = Help.size().grownBy(startup::FrameAllowance);
        EXPECT_LE(Outer.width(), S.WorkArea.width());
        EXPECT_LE(Outer.height(), S.WorkArea.height());
        EXPECT_GE(Help.TextPixels(), HelpWindow::SmallestPixels);
        if (S.Pixels) {
            EXPECT_EQ(Help.TextPixels(), S.Pixels);
        }
        // Every row whole: the window is as large as its rows ask.
        EXPECT_EQ(Help.size(), Help.layout()->totalSizeHint());
    }
}

// What F1 shows, row by row as a user reads it: the heading of the keys,
// every line of the lesson's key list whole (its keys, then what they do), a
// gap, the heading of the colours, and every row of the legend (its sample,
// then what it means).
TEST(HelpWindow, ShowsEveryKeyLineAndEveryLegendRowWhole)
{
    TForm1 Form(nullptr, support::TestClock());
    Form.show();
    QApplication::setActiveWindow(&Form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    QTest::keyClick(&Form, Qt::Key_F1);
    ASSERT_TRUE(HelpShown());

    using Rows = std::vector<std::pair<std::string, std::string>>;
    Rows Expected{{view::help::KeysHeading, ""}};
    for (const view::KeyLine& Line : view::KeyLines(view::Untranslated, true))
        Expected.emplace_back(Line.Keys, Line.Meaning);
    Expected.emplace_back("", "");
    Expected.emplace_back(view::help::LegendHeading, "");
    for (const view::help::LegendRow& Row : view::help::Legend())
        Expected.emplace_back(view::help::SampleOf(Row).Text, Row.Meaning);

    const auto* Grid = qobject_cast<const QGridLayout*>(Help()->layout());
    ASSERT_NE(Grid, nullptr);
    auto TextAt = [&](int Row, int Column) {
        const QLayoutItem* Item = Grid->itemAtPosition(Row, Column);
        const auto* Label = Item ? qobject_cast<const QLabel*>(Item->widget()) : nullptr;
        // A heading spans both columns: its second cell is the first's.
        if (!Label || (Column == 1 && Item == Grid->itemAtPosition(Row, 0)))
            return std::string();
        EXPECT_TRUE(Label->isVisible()) << Label->text().toStdString();
        return Label->text().toStdString();
    };
    Rows Shown;
    for (int Row = 0; Row < Grid->rowCount(); ++Row)
        Shown.emplace_back(TextAt(Row, 0), TextAt(Row, 1));
    EXPECT_EQ(Shown, Expected);
}

}  // namespace
