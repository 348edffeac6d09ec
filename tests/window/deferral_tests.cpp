// What start-up leaves for later: the copy page and the screen's text box are
// made when first needed, and nobody can tell.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTest>

#include "tests/support/lessonwindow.h"
#include "tests/support/rasterdiff.h"

using namespace support;

// What start-up leaves for later does not show: the copy page is there when its
// tab is first clicked, and the screen has its font when it first shows text or
// takes the focus.
TEST_F(LessonWindow, WhatStartUpDefersIsThereWhenItIsFirstSeen)
{
    EXPECT_EQ(Form->findChild<QPlainTextEdit*>(U("Memo1")), nullptr) << "built at start-up";
    W->PageControl1->setCurrentIndex(1);
    auto* Memo1 = Form->findChild<QPlainTextEdit*>(U("Memo1"));
    ASSERT_NE(Memo1, nullptr);
    EXPECT_TRUE(Memo1->isVisible());
    EXPECT_EQ(Memo1->geometry(), QRect(0, 0, 964, 644));
    EXPECT_EQ(Memo1->toPlainText().split('\n').size(), lesson::LineCount);
    W->PageControl1->setCurrentIndex(0);
    W->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(Form->findChildren<QPlainTextEdit*>(U("Memo1")).size(), 1) << "built once";

    // The screen's text box, with its fixed-pitch font, on the first text...
    W->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(W->mOut->EditorIfMade(), nullptr) << "made at start-up";
    Click(W->bbStart);
    QPlainTextEdit* Text = W->mOut->EditorIfMade();
    ASSERT_NE(Text, nullptr);
    EXPECT_TRUE(Text->isVisible());
    EXPECT_EQ(Text->geometry(), W->mOut->rect());
    EXPECT_EQ(Text->font().family(), U("Courier New"));
    EXPECT_EQ(Text->font().pixelSize(), 27);
    EXPECT_TRUE(Text->font().bold());
    EXPECT_TRUE(QFontInfo(Text->font()).fixedPitch());
    EXPECT_EQ(Text->palette().color(QPalette::Base), QColor(255, 251, 240));
    EXPECT_EQ(Text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // ... or when the user first reaches for it: Tab, and it has the focus.
    TForm1 Other;
    Other.show();
    QApplication::setActiveWindow(&Other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Other));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* OtherText = Other.findChild<QPlainTextEdit*>(U("mOutText"));
    ASSERT_NE(OtherText, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), OtherText);
    EXPECT_EQ(OtherText->font().family(), U("Courier New"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), U("bbStart")) << "the keyboard order holds";
}

// Until its first text the screen is a box drawn as its empty text box is drawn:
// the user cannot tell one from the other.
TEST_F(LessonWindow, TheScreenLooksTheSameBeforeItsTextBoxIsMade)
{
    ASSERT_EQ(W->mOut->EditorIfMade(), nullptr);
    const QImage Before = W->mOut->grab().toImage();
    QPlainTextEdit* Text = W->mOut->Editor();
    QTest::qWait(0);
    ASSERT_TRUE(Text->isVisible());
    EXPECT_FALSE(Text->hasFocus());
    const QImage After = W->mOut->grab().toImage();
    const rasterdiff::Result Diff = rasterdiff::Compare(Before, After);
    EXPECT_TRUE(Diff.Matches()) << Diff.FirstProblem.toStdString();
}
