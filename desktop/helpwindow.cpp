#include "desktop/helpwindow.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

#include "desktop/widgets/colors.h"
#include "view/help.h"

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

// A sample of a colour as the lesson shows it: a line's background or fill
// behind a sample text, or the text itself in the colour.
QLabel* Sample(const view::help::ColourRow& Row, QWidget* Parent)
{
    QLabel* Label = Bold(new QLabel(QStringLiteral("A[i, j]"), Parent));
    Label->setAutoFillBackground(true);
    Label->setMargin(2);
    if (Row.Shown == view::help::Where::LineFont) {
        display::SetBackground(Label, display::clWhite);
        display::SetFontColor(Label, Row.Colour);
    } else {
        display::SetBackground(Label, Row.Colour);
        display::SetFontColor(Label,
                              Row.Shown == view::help::Where::Fill ? display::clMaroon : display::clBlack);
    }
    return Label;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("Help"));
    setWindowTitle(Tr(view::help::Title));
    // Large enough to read from the back of a classroom.
    QFont Readable = font();
    Readable.setPixelSize(16);
    setFont(Readable);

    auto* Grid = new QGridLayout(this);
    Grid->setHorizontalSpacing(16);
    int Row = 0;
    Grid->addWidget(Bold(new QLabel(Tr(view::help::KeysHeading), this)), Row++, 0, 1, 2);
    for (const view::help::KeyRow& Key : view::help::Keys()) {
        Grid->addWidget(Bold(new QLabel(Tr(Key.Keys), this)), Row, 0);
        Grid->addWidget(new QLabel(Tr(Key.Meaning), this), Row++, 1);
    }
    Grid->setRowMinimumHeight(Row++, 12);
    Grid->addWidget(Bold(new QLabel(Tr(view::help::ColoursHeading), this)), Row++, 0, 1, 2);
    for (const view::help::ColourRow& Colour : view::help::Colours()) {
        Grid->addWidget(Sample(Colour, this), Row, 0, Qt::AlignLeft);
        Grid->addWidget(new QLabel(Tr(Colour.Meaning), this), Row++, 1);
    }
    setSizeGripEnabled(false);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}
