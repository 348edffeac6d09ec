/*
 * Turns the window's widgets back into the looks the core works with, then lets the core's own
 * text functions write them, so equal facts give equal text. RowText and PanelText each rebuild
 * one look from colours, captions and what a screen reader is told. Whatever a look can't hold is
 * added to the end of the line, which makes the comparison fail with the reason in view. FormText
 * joins the parts in the order PictureText uses.
 */
#include "tests/support/formtext.h"

#include <QColor>

#include "desktop/Unit1.h"
#include "desktop/widgets/colors.h"
#include "tests/support/formcontrols.h"
#include "tests/support/picturetext.h"
#include "view/layout.h"
#include "view/words.h"

namespace support {

namespace {

const QColor Yellow(255, 255, 0);
const QColor White(255, 255, 255);

// The lesson's colour that a widget's QColor stands for; any other colour as
// itself, so that a failure shows it.
display::TColor LessonColor(const QColor& Shown, const QPalette& Palette)
{
    // Each known colour goes through the same palette as the widget's, so that both sides are
    // converted alike before they are compared.
    for (display::TColor Known :
         {display::clBlack, display::clBlue, display::clViolet, display::clGreen, display::clMaroon})
        if (widgets::ToQColor(Known, Palette) == Shown)
            return Known;
    // Red goes in the lowest byte, then green, then blue: (255, 194, 128) becomes 0x80C2FF.
    return static_cast<display::TColor>(Shown.red() | Shown.green() << 8 | Shown.blue() << 16);
}

std::string RowText(int LineNo, const widgets::CodeRow* Row)
{
    if (!Row)
        return "line " + std::to_string(LineNo) + ": missing";
    const QPalette& Palette = Row->palette();
    const QColor Background = Palette.color(QPalette::Window);
    view::LineLook Look;
    Look.Current = Background == Yellow;
    Look.Font = LessonColor(Palette.color(QPalette::WindowText), Palette);
    std::string Odd;
    // Only yellow counts as current. A background that is neither yellow nor white is read as not
    // current and named in the text.
    if (Background != Yellow && Background != White)
        Odd += " on " + Background.name().toStdString();
    if (Row->IsCurrent() != Look.Current)
        Odd += " (a screen reader hears it the other way round)";
    // The meaning is what the row tells a screen reader of its colours.
    const std::string Told = Row->accessibleDescription().toStdString();
    // The row doesn't give its meaning, so each one is put into the look in turn until the
    // description it produces equals the one told. Current and Font must be set before this,
    // because the whole look is passed on.
    bool Found = false;
    for (view::LineMeaning Meaning :
         {view::LineMeaning::None, view::LineMeaning::Chosen, view::LineMeaning::Loop,
          view::LineMeaning::InnerLoop, view::LineMeaning::ConditionTrue, view::LineMeaning::ConditionFalse,
          view::LineMeaning::Guarded}) {
        Look.Meaning = Meaning;
        if (view::LineDescription(Look, &TForm1::Translated) == Told) {
            Found = true;
            break;
        }
    }
    // No meaning fits: the text falls back to None and quotes the description.
    if (!Found) {
        Look.Meaning = view::LineMeaning::None;
        Odd += " told '" + Told + "'";
    }
    return LineText(LineNo, Look) + Odd;
}

std::string PanelText(const char* Name, const widgets::ValuePanel* Panel)
{
    if (!Panel)
        return std::string(Name) + ": missing";
    view::ValueLook Look;
    Look.Text = Panel->Caption().toStdString();
    Look.Fill = Panel->Color();
    const std::string Spoken = Panel->SpokenValue().toStdString();
    // A panel counts as assigned when it speaks anything but the words for a default ValueLook.
    Look.Assigned = Spoken != view::ValueWords(view::ValueLook{}, &TForm1::Translated);
    std::string Odd;
    if (Look.Assigned && Spoken != Look.Text)
        Odd = " (tells '" + Spoken + "')";
    return ValueText(Name, Look) + Odd;
}

const widgets::ValuePanel* PanelOf(const FormControls& W, const view::Place& Shows)
{
    // A place that isn't a box must be a cell, otherwise std::get throws.
    if (const auto* Box = std::get_if<display::Box>(&Shows))
        return W.BoxPanel(*Box);
    const auto Cell = std::get<view::CellPlace>(Shows);
    return W.Cell(Cell.Row, Cell.Col);
}

}  // namespace

std::string FormText(const TForm1& Form)
{
    return FormText(FormControls(Form));
}

std::string FormText(const FormControls& W)
{
    std::string Text;
    for (int LineNo = 1; LineNo <= lesson::LineCount; ++LineNo)
        Text += RowText(LineNo, W.Row(LineNo)) + "\n";
    // The loop above asks for rows up to LineCount only, so surplus rows show just in this count.
    if (W.CodeRows.size() != static_cast<std::size_t>(lesson::LineCount))
        Text += std::to_string(W.CodeRows.size()) + " rows\n";
    // The panels in the order the core's text lists them.
    for (const view::layout::ValueRow& Row : view::layout::ValuePanels())
        Text += PanelText(Row.Name, PanelOf(W, Row.Shows)) + "\n";
    std::vector<std::string> Screen;
    for (const QString& Line : W.ScreenLines())
        Screen.push_back(Line.toStdString());
    Text += ScreenText(Screen);
    for (QPushButton* Button : W.Buttons)
        Text += ButtonText(Button->objectName().toStdString(), Button->isEnabled()) + "\n";
    Text += TimerText(W.Timer1->Armed()) + "\n";
    return Text;
}

}  // namespace support
