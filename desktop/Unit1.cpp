#include "desktop/Unit1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>

#include "desktop/adapters/dialogframe.h"
#include "desktop/adapters/fixedpagetabwidget.h"
#include "desktop/adapters/focusfollower.h"
#include "desktop/adapters/keyclickbutton.h"
#include "desktop/adapters/placement.h"
#include "desktop/adapters/staticlabel.h"
#include "desktop/adapters/steptimer.h"
#include "desktop/appsetup.h"
#include "desktop/embeddedimages.h"
#include "desktop/widgets/accessibility.h"
#include "desktop/widgets/colors.h"
#include "desktop/widgets/fonts.h"
#include "desktop/widgets/screenbox.h"
#include "desktop/widgets/valuepanel.h"
#include "lesson/script.h"

using display::TColor;

namespace {

// The window's layout, one row per control, in the order the window is
// described. Rectangles are Left, Top, Width, Height inside the parent, in
// pixels; font heights are pixel heights. Captions go through Qt's translation
// machinery (context TForm1); controls are found by their object names, never by
// their captions.

const QSize ClientSize{972, 672};
const char* const Title = QT_TRANSLATE_NOOP("TForm1", "Обработка двумерных массивов. Кол-во чисел больше 5.");
const char* const Tahoma = "Tahoma";

struct PageRow {
    const char* Name;
    const char* Caption;
};

const PageRow Pages[] = {
    {"Демонстрация", QT_TRANSLATE_NOOP("TForm1", "Демонстрация")},
    {"TabSheet2", QT_TRANSLATE_NOOP("TForm1", "Скопировать текст программы")},
};

enum class Bevel { Raised, None };

struct PanelRow {
    const char* Name;
    const char* Parent;
    QRect Rect;
    Bevel Outer;
    bool OwnBackground;  // paints plain button face instead of its parent's background
};

// Panels of the first page (the scroll box and its panels are built apart).
const PanelRow Panels[] = {
    {"Panel7", "Демонстрация", {0, 0, 964, 27}, Bevel::Raised, false},     // header
    {"Panel6", "Демонстрация", {0, 602, 964, 42}, Bevel::Raised, false},   // footer with the buttons
    {"Panel2", "Демонстрация", {441, 27, 523, 575}, Bevel::Raised, true},  // memory area
    {"Panel5", "Panel2", {1, 321, 521, 253}, Bevel::None, false},          // screen box
};

// The looks of the labels: their Tahoma, their colour, and whether they take
// mouse input (the static ones pass it to what lies beneath, keeping their colour).
enum class Look { Form, Heading, Name, Number };

struct LookRow {
    int Height;
    bool Bold;
    TColor Color;
    bool Static;
};

LookRow LookOf(Look Which)
{
    switch (Which) {
    case Look::Form: return {11, false, display::clWindowText, false};
    case Look::Heading: return {19, false, display::clSilver, true};
    case Look::Name: return {24, true, display::clWindowText, true};
    case Look::Number: return {19, true, display::clWindowText, true};
    }
    return {};
}

const char* const TaskText = QT_TRANSLATE_NOOP(
    "TForm1", "Задание: определить количество элементов этого массива значения которых больше 5.");
const char* const CreditText = QT_TRANSLATE_NOOP("TForm1", "Наглядное пособие по Паскалю");

struct LabelRow {
    const char* Name;
    const char* Parent;
    const char* Caption;
    QRect Rect;
    Look Style;
    Qt::Alignment Align = Qt::AlignLeft | Qt::AlignTop;
};

const LabelRow Labels[] = {
    {"Label4", "Panel7", TaskText, {1, 1, 962, 25}, Look::Form, Qt::AlignHCenter | Qt::AlignTop},
    {"Label9", "Panel6", CreditText, {781, 25, 180, 13}, Look::Form},
    {"Label3", "Panel2", QT_TRANSLATE_NOOP("TForm1", "Память:"), {4, 2, 517, 23}, Look::Heading},
    {"Label8", "Panel5", QT_TRANSLATE_NOOP("TForm1", "Экран:"), {3, 1, 517, 23}, Look::Heading},
    {"Label2", "Panel2", QT_TRANSLATE_NOOP("TForm1", "Массив А:"), {97, 43, 124, 29}, Look::Name},
    {"Label1", "Panel2", "I:", {329, 98, 21, 29}, Look::Name},
    {"Label19", "Panel2", "J:", {422, 98, 21, 29}, Look::Name},
    {"Label6", "Panel2", "K:", {329, 206, 26, 29}, Look::Name},
    {"Label5", "Panel2", "1", {10, 93, 12, 23}, Look::Number},
    {"Label20", "Panel2", "2", {10, 149, 12, 23}, Look::Number},
    {"Label21", "Panel2", "3", {10, 205, 12, 23}, Look::Number},
    {"Label18", "Panel2", "1", {46, 243, 12, 23}, Look::Number},
    {"Label10", "Panel2", "2", {103, 243, 12, 23}, Look::Number},
    {"Label11", "Panel2", "3", {161, 243, 12, 23}, Look::Number},
    {"Label12", "Panel2", "4", {218, 243, 12, 23}, Look::Number},
    {"Label13", "Panel2", "5", {276, 243, 12, 23}, Look::Number},
};

// The boxes and cells, back to front: where neighbouring cells overlap, the
// later one lies in front.
struct ValueRow {
    const char* Name;
    int Left;
    int Top;
};

const ValueRow ValuePanels[] = {
    {"z_i", 356, 78},   {"za11", 28, 78},   {"za12", 83, 78},  {"za13", 140, 78}, {"za14", 197, 78},
    {"za15", 254, 78},  {"z_j", 449, 78},   {"za21", 28, 132}, {"za22", 83, 132}, {"za23", 140, 132},
    {"za24", 197, 132}, {"za25", 254, 132}, {"za31", 28, 186}, {"za32", 83, 186}, {"za33", 140, 186},
    {"za34", 197, 186}, {"za35", 254, 186}, {"z_k", 356, 186},
};
const QSize ValuePanelSize{60, 57};

// The footer's buttons, one row each, in the order of lesson::AllButtons.
struct ButtonRow {
    lesson::Button Which;
    const char* Name;
    int Left;
    int Width;
    const char* Caption;
    const char* Glyph;
    void (TForm1::*OnClick)();
};

const ButtonRow ButtonRows[] = {
    {lesson::Button::Start, "bbStart", 0, 81, QT_TRANSLATE_NOOP("TForm1", "Start"), "buttons/start",
     &TForm1::bbStartClick},
    {lesson::Button::Next, "bbNext", 81, 75, QT_TRANSLATE_NOOP("TForm1", "Next"), "buttons/next",
     &TForm1::bbNextClick},
    {lesson::Button::Stop, "bbStop", 156, 75, QT_TRANSLATE_NOOP("TForm1", "Stop"), "buttons/stop",
     &TForm1::bbStopClick},
    {lesson::Button::Auto, "bbAuto", 249, 81, QT_TRANSLATE_NOOP("TForm1", "Auto"), "buttons/auto",
     &TForm1::bbAutoClick},
    {lesson::Button::PauseAuto, "bbPauseAuto", 330, 81, QT_TRANSLATE_NOOP("TForm1", "Pause"), "buttons/pause",
     &TForm1::bbPauseAutoClick},
};
static_assert(std::size(ButtonRows) == lesson::ButtonCount);
const int ButtonTop = 1;
const int ButtonHeight = 40;

QString Name(const char* Utf8)
{
    return QString::fromUtf8(Utf8);
}

QFrame* NewPanel(const QString& ObjectName, QWidget* Parent, Bevel Outer)
{
    auto* Panel = new QFrame(Parent);
    Panel->setObjectName(ObjectName);
    if (Outer == Bevel::Raised) {
        Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        Panel->setLineWidth(1);
    }
    return Panel;
}

QWidget* NewWhitePanel(const char* ObjectName, QWidget* Parent)
{
    auto* Panel = new QWidget(Parent);
    Panel->setObjectName(Name(ObjectName));
    display::SetBackground(Panel, display::clWhite);
    return Panel;
}

// A button image, compiled in with its magenta already transparent, so that
// only the disc shows.
QIcon Glyph(const char* Image)
{
    const embedded::Image* Found = embedded::Find(Image);
    if (!Found)
        return {};
    return QIcon(QPixmap::fromImage(EmbeddedImage(*Found)));
}

// The program's text in the lesson's language, a line each, for the listing
// and the copy page.
QStringList ProgramLines(const lesson::Texts& Words)
{
    QStringList Lines;
    for (const std::string& Line : Words.Program)
        Lines << QString::fromStdString(Line);
    return Lines;
}

QPlainTextEdit* NewMemo(const char* ObjectName, QWidget* Parent, const QFont& Font)
{
    auto* Memo = new QPlainTextEdit(Parent);
    Memo->setObjectName(Name(ObjectName));
    Memo->setFont(Font);
    // Read-only, but its text can still be selected and copied by mouse and keys.
    Memo->setReadOnly(true);
    Memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo->setFocusPolicy(Qt::StrongFocus);
    Memo->setUndoRedoEnabled(false);
    return Memo;
}

}  // namespace

TForm1::TForm1(QWidget* Parent)
    : QWidget(Parent)
{
    display::InstallAccessibleInterfaces();
    display::EnsureTahoma();
    ApplyFixedDialogFrame(this, ClientSize);
    setWindowTitle(tr(Title));
    setFont(display::PixelFont(Name(Tahoma), 11, false));

    BuildPages();
    BuildPanels();
    BuildListing();
    BuildLabels();
    BuildScreen();
    BuildMemoryView();
    BuildFooter();
    // The copy page is hidden at start; it is built when it is first shown.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int Page) {
        if (PageControl1->widget(Page) == TabSheet2 && !Memo1)
            BuildCopyPage();
    });
    BuildTimer();
    SetKeyboardOrder();
    BindPageKeys();
    FormCreate();

    PlaceOnDesktopCentre(this);
}

TForm1::~TForm1() = default;

QSize TForm1::DesignedClientSize()
{
    return ClientSize;
}

lesson::Texts TForm1::TranslatedTexts()
{
    auto Translated = [](std::string_view Source) {
        return QCoreApplication::translate("Lesson", std::string(Source).c_str()).toStdString();
    };
    lesson::Texts Words;
    for (std::size_t n = 0; n < lesson::LessonText.size(); ++n)
        Words.Program[n] = Translated(lesson::LessonText[n]);
    Words.AnswerPrefix = Translated(lesson::AnswerPrefix);
    Words.ClosingLine = Translated(lesson::ClosingLine);
    return Words;
}

QWidget* TForm1::Find(const char* ObjectName) const
{
    return findChild<QWidget*>(Name(ObjectName));
}

void TForm1::BuildPages()
{
    PageControl1 = new FixedPageTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(QRect(QPoint(0, 0), ClientSize));
    for (const PageRow& Row : Pages) {
        auto* Page = new QWidget;
        Page->setObjectName(Name(Row.Name));
        PageControl1->addTab(Page, tr(Row.Caption));
    }
    Demo = PageControl1->widget(0);
    TabSheet2 = PageControl1->widget(1);
}

void TForm1::BuildPanels()
{
    for (const PanelRow& Row : Panels) {
        QFrame* Panel = NewPanel(Name(Row.Name), Find(Row.Parent), Row.Outer);
        Panel->setGeometry(Row.Rect);
        if (Row.OwnBackground)
            display::SetBackground(Panel, display::clBtnFace);
    }
}

// A scroll box holding one panel, which holds the gutter, a blank spacer and
// the code column side by side. The rows themselves come in FormCreate.
void TForm1::BuildListing()
{
    ScrollBox1 = new QScrollArea(Demo);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setGeometry(0, 27, 441, 575);
    ScrollBox1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    ScrollBox1->setWidgetResizable(true);  // the panel keeps the scroll box's width
    Panel8 = NewPanel(QStringLiteral("Panel8"), nullptr, Bevel::Raised);
    auto* Columns = new QHBoxLayout(Panel8);
    Columns->setContentsMargins(0, 0, 0, 0);  // the bevel already keeps them 1 pixel in
    Columns->setSpacing(0);
    NPanel = NewWhitePanel("NPanel", Panel8);
    NPanel->setFixedWidth(30);
    QWidget* Spacer = NewWhitePanel("Panel1", Panel8);
    Spacer->setFixedWidth(15);
    CodePanel = NewWhitePanel("CodePanel", Panel8);
    Columns->addWidget(NPanel);
    Columns->addWidget(Spacer);
    Columns->addWidget(CodePanel, 1);
    ScrollBox1->setWidget(Panel8);
}

// Labels come before the panels that share their parent: they lie beneath
// them, as plain text on the parent.
void TForm1::BuildLabels()
{
    for (const LabelRow& Row : Labels) {
        QWidget* Parent = Find(Row.Parent);
        const LookRow Style = LookOf(Row.Style);
        const QString Caption = tr(Row.Caption);
        QLabel* Label = Style.Static ? new StaticLabel(Caption, Parent) : new QLabel(Caption, Parent);
        Label->setObjectName(Name(Row.Name));
        Label->setGeometry(Row.Rect);
        Label->setFont(display::PixelFont(Name(Tahoma), Style.Height, Style.Bold));
        Label->setAlignment(Row.Align);
        display::SetFontColor(Label, Style.Color);
        Label->lower();
    }
}

void TForm1::BuildScreen()
{
    mOut =
        new display::ScreenBox(Find("Panel5"), display::PixelFont(QStringLiteral("Courier New"), 27, true));
    mOut->setObjectName(QStringLiteral("mOut"));
    mOut->setGeometry(0, 25, 521, 228);
    // The screen's cream is the lesson's own; its text keeps the desktop's
    // colour only where that stays readable on cream.
    QPalette Cream = mOut->palette();
    const QColor CreamColor = display::ToQColor(display::clCream, Cream);
    Cream.setColor(QPalette::Base, CreamColor);
    Cream.setColor(QPalette::Text, display::ReadableAgainst(display::clWindowText, CreamColor, Cream));
    mOut->setPalette(Cream);
    Out.Attach(mOut);
}

void TForm1::BuildMemoryView()
{
    QWidget* Panel2 = Find("Panel2");
    const QFont ValueFont = display::PixelFont(Name(Tahoma), 40, true);
    for (const ValueRow& Row : ValuePanels) {
        auto* Panel = new display::ValuePanel(Panel2);
        Panel->setObjectName(Name(Row.Name));
        Panel->setGeometry(QRect(QPoint(Row.Left, Row.Top), ValuePanelSize));
        Panel->setFont(ValueFont);
    }
}

void TForm1::BuildFooter()
{
    QWidget* Panel6 = Find("Panel6");
    for (const ButtonRow& Row : ButtonRows) {
        auto* Button = new KeyClickButton(tr(Row.Caption), Panel6);
        Button->setObjectName(Name(Row.Name));
        Button->setGeometry(Row.Left, ButtonTop, Row.Width, ButtonHeight);
        Button->setIcon(Glyph(Row.Glyph));
        Button->setIconSize(QSize(24, 24));
        connect(Button, &QPushButton::clicked, this, [this, Handler = Row.OnClick] { RunEvent(Handler); });
        Buttons[lesson::IndexOf(Row.Which)] = Button;
    }
}

// The program text, to select and copy; last in the keyboard order.
void TForm1::BuildCopyPage()
{
    Memo1 = NewMemo("Memo1", TabSheet2, display::PixelFont(Name(Tahoma), 24, false));
    setTabOrder(Buttons.back(), Memo1);
    Memo1->setGeometry(0, 0, 964, 644);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(ProgramLines(Lesson.Words()).join(QLatin1Char('\n')));
    Memo1->show();
}

void TForm1::BuildTimer()
{
    Timer1 = new StepTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->SetInterval(1000);
    connect(Timer1, &StepTimer::Tick, this, [this] { RunEvent(&TForm1::Timer1Timer); });
}

// The tab row, the screen, then the buttons. Panels, labels and the scroll box
// never take the focus.
void TForm1::SetKeyboardOrder()
{
    QWidget* Previous = PageControl1->tabBar();
    setTabOrder(Previous, mOut);
    Previous = mOut;
    for (QPushButton* Button : Buttons) {
        setTabOrder(Previous, Button);
        Previous = Button;
    }
    PageControl1->tabBar()->setFocus();
}

// A presenter remote's keys, wherever the focus is on the first page: the
// widgets that can hold it there, and the window itself, pass them to
// eventFilter first.
void TForm1::BindPageKeys()
{
    installEventFilter(this);
    PageControl1->tabBar()->installEventFilter(this);
    mOut->installEventFilter(this);
    connect(mOut, &display::ScreenBox::EditorMade, this,
            [this](QPlainTextEdit* Editor) { Editor->installEventFilter(this); });
    for (QPushButton* Button : Buttons)
        Button->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() != QEvent::KeyPress || PageControl1->currentWidget() != Demo)
        return QWidget::eventFilter(Watched, Event);
    const auto* Key = static_cast<QKeyEvent*>(Event);
    // Plain keys only: Ctrl+PageUp and Ctrl+PageDown switch the pages.
    const bool Plain = (Key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!Plain || Key->isAutoRepeat())
        return QWidget::eventFilter(Watched, Event);
    // Where there is nothing to do, the key goes on as usual (the screen scrolls).
    QPushButton* Next = Buttons[lesson::IndexOf(lesson::Button::Next)];
    if (Key->key() == Qt::Key_PageDown && Next->isEnabled()) {
        Next->click();
        return true;
    }
    if (Key->key() == Qt::Key_PageUp && Lesson.CanStepBack()) {
        RunEvent(&TForm1::StepBackKey);
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}

// Builds the listing from the lesson's text, binds the memory view, and leaves
// the lesson idle.
void TForm1::FormCreate()
{
    CodeRows.Build(ProgramLines(Lesson.Words()), NPanel, CodePanel, lesson::ConditionLine);
    Cells.Bind(this);
    Panel8->setFixedHeight(CodeRows.PanelHeight());
    // Before the first run the blue marks the parts of the program the task is
    // about, not a loop that runs.
    CodeRows.ShowBlock(lesson::InitialLines, tr("выделено"));
    Lesson.Init();
}

// Runs the handler of one click, key or tick. If it disabled the footer button
// that had the focus, the focus goes on to the next enabled button of the
// footer, so that the keys that pressed one button press the next: after Start,
// Next. The step it took becomes the footer's accessible description, which a
// screen reader speaks for the focused button.
void TForm1::RunEvent(void (TForm1::*Handler)())
{
    const QWidget* Focused = focusWidget();
    Narrator.Clear();
    Lead.clear();
    (this->*Handler)();
    const QList<QWidget*> Row(Buttons.begin(), Buttons.end());
    if (QWidget* Next = FocusAfterDisabled(Row, Focused))
        Next->setFocus(Qt::OtherFocusReason);
    if (Narrator.HasNews()) {
        const QString Step =
            Lead.isEmpty() ? Narrator.Sentence() : Lead + QStringLiteral(". ") + Narrator.Sentence();
        for (QPushButton* Button : Buttons)
            Button->setAccessibleDescription(Step);
    }
}

void TForm1::bbStartClick()
{
    Lesson.Start();
}

void TForm1::bbNextClick()
{
    Lesson.Next();
}

void TForm1::bbStopClick()
{
    Lesson.Stop();
}

void TForm1::bbAutoClick()
{
    Lesson.StartAuto();
}

void TForm1::bbPauseAutoClick()
{
    Lesson.PauseAuto();
}

void TForm1::Timer1Timer()
{
    Lesson.TimerTick();
}

void TForm1::StepBackKey()
{
    // The engine replays the run up to the step before; hold the first page's
    // painting meanwhile, so that it shows the result as one change.
    Demo->setUpdatesEnabled(false);
    if (Lesson.StepBack())
        Lead = tr("Шаг назад");
    Demo->setUpdatesEnabled(true);
}

// The window closes at any moment; a run in progress takes no further step.
void TForm1::closeEvent(QCloseEvent* Event)
{
    Timer1->SetEnabled(false);
    Event->accept();
}

void TForm1::HighlightLine(int LineNo)
{
    Narrator.HighlightLine(LineNo);
    CodeRows.HighlightLine(LineNo);
    // Where the rows are taller than the scroll box, keep the current one in view.
    if (QLabel* Row = CodeRows.CodeLabel(LineNo))
        ScrollBox1->ensureWidgetVisible(Row, 0, 0);
}

void TForm1::ShowBlock(const display::TLineSet& Lines)
{
    CodeRows.ShowBlock(Lines);
}

void TForm1::ShowInnerBlock(const display::TLineSet& Lines)
{
    CodeRows.ShowInnerBlock(Lines);
}

void TForm1::ColorLine(int LineNo, TColor Color)
{
    Narrator.ColorLine(LineNo, Color);
    CodeRows.ColorLine(LineNo, Color);
}

void TForm1::MarkRead(display::Box Panel)
{
    Narrator.MarkRead(Panel);
    Cells.MarkRead(Panel);
}

void TForm1::MarkNormal(display::Box Panel)
{
    Cells.MarkNormal(Panel);
}

void TForm1::ShowValue(display::Box Panel, const std::string& Text, bool Mark)
{
    Narrator.ShowValue(Panel, Text, Mark);
    Cells.ShowValue(Panel, Text, Mark);
}

void TForm1::ClearCellMarks()
{
    Cells.ClearCellMarks();
}

void TForm1::MarkCellRead(int Row, int Col)
{
    Narrator.MarkCellRead(Row, Col);
    Cells.MarkCellRead(Row, Col);
}

void TForm1::SetCell(int Value, int Row, int Col, bool Mark)
{
    Narrator.SetCell(Value, Row, Col, Mark);
    Cells.SetCell(Value, Row, Col, Mark);
}

void TForm1::SetCellCaption(int Row, int Col, const std::string& Text)
{
    Cells.SetCellCaption(Row, Col, Text);
}

void TForm1::ClearScreen()
{
    Narrator.ClearScreen();
    Out.ClearScreen();
}

void TForm1::AddScreenLine(const std::string& Text)
{
    Narrator.AddScreenLine(Text);
    Out.AddScreenLine(Text);
}

void TForm1::AppendToScreenLine(int Index, const std::string& Text)
{
    Narrator.AppendToScreenLine(Index, Text);
    Out.AppendToScreenLine(Index, Text);
}

void TForm1::SetButtonEnabled(lesson::Button Which, bool Enabled)
{
    Buttons[lesson::IndexOf(Which)]->setEnabled(Enabled);
}

bool TForm1::TimerEnabled() const
{
    return Timer1->Enabled();
}

void TForm1::SetTimerEnabled(bool Enabled)
{
    Timer1->SetEnabled(Enabled);
}
