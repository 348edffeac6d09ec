#include "desktop/helpwindow.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include <algorithm>

#include "desktop/adapters/placement.h"
#include "desktop/startup.h"
#include "desktop/widgets/colors.h"
#include "view/help.h"
#include "view/keys.h"

namespace {

QString Tr(const char* Source)
{
    return QCoreApplication::translate(view::help::Context, Source);
}

QLabel* Bold(QLabel* Label)
{
    QFont Font = Label->font();
    Font.setBold(true);
    Label->setFont(Font);
    return Label;
}

// A sample of what the lesson shows: a line's background or fill behind a
// sample text, the text itself in the colour, or a box's sign on its fill.
QLabel* Sample(const view::help::LegendRow& Row, QWidget* Parent)
{
    const view::help::Sample Shown = view::help::SampleOf(Row);
    QLabel* Label = Bold(new QLabel(QString::fromUtf8(Shown.Text), Parent));
    Label->setAutoFillBackground(true);
    widgets::SetBackground(Label, Shown.Background);
    widgets::SetFontColor(Label, Shown.Font);
    return Label;
}

}  // namespace

HelpWindow::HelpWindow()
{
    setObjectName(QStringLiteral("Help"));
    setWindowTitle(Tr(view::help::Title));
    // Closing the lesson closes its help; the help alone never keeps the
    // program going.
    setAttribute(Qt::WA_QuitOnClose, false);

    m_Grid = new QGridLayout(this);
    int Row = 0;
    m_Grid->addWidget(Bold(new QLabel(Tr(view::help::KeysHeading), this)), Row++, 0, 1, 2);
    const view::Translate Translated = [](std::string_view Context, std::string_view Source) {
        return QCoreApplication::translate(std::string(Context).c_str(), std::string(Source).c_str())
            .toStdString();
    };
    for (const view::KeyLine& Key : view::KeyLines(Translated, true)) {
        m_Grid->addWidget(Bold(new QLabel(QString::fromStdString(Key.Keys), this)), Row, 0);
        m_Grid->addWidget(new QLabel(QString::fromStdString(Key.Meaning), this), Row++, 1);
    }
    m_Gap = Row++;
    m_Grid->addWidget(Bold(new QLabel(Tr(view::help::LegendHeading), this)), Row++, 0, 1, 2);
    for (const view::help::LegendRow& Shown : view::help::Legend()) {
        m_Samples.push_back(Sample(Shown, this));
        m_Grid->addWidget(m_Samples.back(), Row, 0, Qt::AlignLeft);
        m_Grid->addWidget(new QLabel(Tr(Shown.Meaning), this), Row++, 1);
    }
    setSizeGripEnabled(false);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    SetTextPixels(ReadablePixels);
}

// The text and the room around it grow and shrink together.
void HelpWindow::SetTextPixels(int Pixels)
{
    m_Pixels = Pixels;
    for (QLabel* Label : findChildren<QLabel*>()) {
        QFont Font = Label->font();
        Font.setPixelSize(Pixels);
        Label->setFont(Font);
    }
    const view::help::Spacing Room = view::help::SpacingFor(Pixels);
    m_Grid->setContentsMargins(Room.Margin, Room.Margin, Room.Margin, Room.Margin);
    m_Grid->setHorizontalSpacing(Room.ColumnGap);
    m_Grid->setVerticalSpacing(Room.RowGap);
    m_Grid->setRowMinimumHeight(m_Gap, Room.SectionGap);
    for (QLabel* Sample : m_Samples)
        Sample->setContentsMargins(Room.SamplePadding, 0, Room.SamplePadding, 0);
    layout()->activate();
    adjustSize();
}

void HelpWindow::FitInto(const QSize& Area)
{
    const QSize Room = Area.shrunkBy(startup::FrameAllowance);
    // Qt scales the whole window already: the help's pixels are at scale one.
    SetTextPixels(view::help::FittingPixels(1.0, {Room.width(), Room.height()}, [this](int Pixels) {
        SetTextPixels(Pixels);
        const QSize Needed = layout()->totalSizeHint();
        return view::layout::Size{Needed.width(), Needed.height()};
    }));
}

void HelpWindow::ShowOver(QWidget* Lesson)
{
    // The window manager keeps a dialog in front of the window it belongs to,
    // full screen too; it reads which one that is when the dialog is shown.
    if (isVisible()
        && (windowHandle() == nullptr || windowHandle()->transientParent() != Lesson->windowHandle()))
        hide();
    m_Lesson = Lesson;
    winId();
    windowHandle()->setTransientParent(Lesson->windowHandle());
    Place();
    // A screen that changes while the help is open: it fits the new one.
    disconnect(m_ScreenChanged);
    m_ScreenChanged = connect(Lesson->screen(), &QScreen::availableGeometryChanged, this, [this] {
        if (isVisible())
            Place();
    });
    show();
    raise();
    activateWindow();
}

void HelpWindow::Place()
{
    if (!m_Lesson)
        return;
    const QRect Area = startup::UsableArea(m_Lesson->screen());
    FitInto(Area.size());
    if (!ProgramPlacesWindows())
        return;
    const QSize Outer = size().grownBy(startup::FrameAllowance);
    const QPoint Centred = m_Lesson->frameGeometry().center() - QPoint(Outer.width() / 2, Outer.height() / 2);
    // Kept in the work area; where even the smallest text does not fit, its
    // title bar and first rows at least are on the screen.
    const QPoint Kept = KeptInWorkArea(QRect(Centred, Outer), Area);
    move(std::max(Kept.x(), Area.left()), std::max(Kept.y(), Area.top()));
}
