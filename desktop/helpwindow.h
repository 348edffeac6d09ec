#pragma once

// The help window F1 opens: the keys, and what the colours and signs mean,
// in the lesson's language. Escape closes it.
//
// It is a window of its own, never a child of the lesson's: a child window of
// a widget shown through a view (the window smaller than designed, or full
// screen) would be drawn inside that view, over the listing, and left behind
// there when the view goes.

#include <QDialog>
#include <QMetaObject>
#include <QPointer>

#include <vector>

#include "view/help.h"

class QGridLayout;
class QLabel;

class HelpWindow final : public QDialog {
    Q_OBJECT

public:
    HelpWindow();

    // Shows it in front of Lesson, the window that shows the lesson (the form,
    // or the view that shows it smaller or full screen): its text as large as
    // the work area of Lesson's screen allows, centred on Lesson and clear of
    // the task bars. Shown already, it moves to Lesson and fits its screen.
    void ShowOver(QWidget* Lesson);

    // Sets its text as large as it may be, ReadablePixels at most, while the
    // window and a usual frame fit Area; SmallestPixels at least.
    void FitInto(const QSize& Area);
    int TextPixels() const { return m_Pixels; }

    // Large enough to read from the back of a classroom.
    static constexpr int ReadablePixels = view::help::ReadablePixels;
    static constexpr int SmallestPixels = view::help::SmallestPixels;

private:
    void SetTextPixels(int Pixels);
    void Place();

    QGridLayout* m_Grid;
    int m_Gap;                       // the row between the keys and the legend
    std::vector<QLabel*> m_Samples;  // the legend's samples, padded as the text grows
    int m_Pixels = ReadablePixels;
    QPointer<QWidget> m_Lesson;
    QMetaObject::Connection m_ScreenChanged;
};
