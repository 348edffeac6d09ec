#include "app/Unit1.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>

#include "app/adapters/dialogframe.h"
#include "app/adapters/fixedpagetabwidget.h"
#include "app/adapters/focusfollower.h"
#include "app/adapters/keyclickbutton.h"
#include "app/adapters/placement.h"
#include "app/adapters/staticlabel.h"
#include "app/adapters/steptimer.h"
#include "display/colors.h"
#include "display/fonts.h"
#include "display/valuepanel.h"
#include "lesson/script.h"

using display::TColor;

namespace {

// The window's layout, one row per control, in the order the window is
// described. Rectangles are Left, Top, Width, Height inside the parent, in
// pixels; font heights are pixel heights.

const QSize ClientSize{972, 672};
const char* const Title = "Обработка двумерных массивов. Кол-во чисел больше 5.";
const char* const Tahoma = "Tahoma";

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

struct LabelRow {
    const char* Name;
    const char* Parent;
    const char* Caption;
    QRect Rect;
    int Height;
    bool Bold;
    TColor Color;
    Qt::Alignment Align;
    bool Static;  // takes no mouse input, keeps its colour
};

const Qt::Alignment TopLeft = Qt::AlignLeft | Qt::AlignTop;

const LabelRow Labels[] = {
    {"Label4",
     "Panel7",
     "Задание: определить количество элементов этого массива значения которых больше 5.",
     {1, 1, 962, 25},
     11,
     false,
     display::clWindowText,
     Qt::AlignHCenter | Qt::AlignTop,
     false},
    {"Label9",
     "Panel6",
     "Наглядное пособие по Паскалю",
     {781, 25, 180, 13},
     11,
     false,
     display::clWindowText,
     TopLeft,
     false},
    {"Label3", "Panel2", "Память:", {4, 2, 517, 23}, 19, false, display::clSilver, TopLeft, true},
    {"Label8", "Panel5", "Экран:", {3, 1, 517, 23}, 19, false, display::clSilver, TopLeft, true},
    {"Label2", "Panel2", "Массив А:", {97, 43, 124, 29}, 24, true, display::clWindowText, TopLeft, true},
    {"Label1", "Panel2", "I:", {329, 98, 21, 29}, 24, true, display::clWindowText, TopLeft, true},
    {"Label19", "Panel2", "J:", {422, 98, 21, 29}, 24, true, display::clWindowText, TopLeft, true},
    {"Label6", "Panel2", "K:", {329, 206, 26, 29}, 24, true, display::clWindowText, TopLeft, true},
    {"Label5", "Panel2", "1", {10, 93, 12, 23}, 19, true, display::clWindowText, TopLeft, true},
    {"Label20", "Panel2", "2", {10, 149, 12, 23}, 19, true, display::clWindowText, TopLeft, true},
    {"Label21", "Panel2", "3", {10, 205, 12, 23}, 19, true, display::clWindowText, TopLeft, true},
    {"Label18", "Panel2", "1", {46, 243, 12, 23}, 19, true, display::clWindowText, TopLeft, true},
    {"Label10", "Panel2", "2", {103, 243, 12, 23}, 19, true, display::clWindowText, TopLeft, true},
    {"Label11", "Panel2", "3", {161, 243, 12, 23}, 19, true, display::clWindowText, TopLeft, true},
    {"Label12", "Panel2", "4", {218, 243, 12, 23}, 19, true, display::clWindowText, TopLeft, true},
    {"Label13", "Panel2", "5", {276, 243, 12, 23}, 19, true, display::clWindowText, TopLeft, true},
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

struct ButtonRow {
    const char* Name;
    int Left;
    int Width;
    const char* Caption;
    const char* Glyph;
    void (TForm1::*OnClick)();
};

const ButtonRow Buttons[] = {
    {"bbStart", 0, 81, "Start", ":/buttons/start.bmp", &TForm1::bbStartClick},
    {"bbNext", 81, 75, "Next", ":/buttons/next.bmp", &TForm1::bbNextClick},
    {"bbStop", 156, 75, "Stop", ":/buttons/stop.bmp", &TForm1::bbStopClick},
    {"bbAuto", 249, 81, "Auto", ":/buttons/auto.bmp", &TForm1::bbAutoClick},
    {"bbPauseAuto", 330, 81, "Pause", ":/buttons/pause.bmp", &TForm1::bbPauseAutoClick},
};
const int ButtonTop = 1;
const int ButtonHeight = 40;

QString Text(const char* Utf8)
{
    return QString::fromUtf8(Utf8);
}

QFrame* NewPanel(const QString& Name, QWidget* Parent, Bevel Outer)
{
    auto* Panel = new QFrame(Parent);
    Panel->setObjectName(Name);
    if (Outer == Bevel::Raised) {
        Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        Panel->setLineWidth(1);
    }
    return Panel;
}

QWidget* NewWhitePanel(const char* Name, QWidget* Parent)
{
    auto* Panel = new QWidget(Parent);
    Panel->setObjectName(Text(Name));
    display::SetBackground(Panel, display::clWhite);
    return Panel;
}

// A button image is drawn on magenta; the colour of its bottom-left pixel is
// transparent, so only the disc shows.
QIcon Glyph(const char* Resource)
{
    QPixmap Image(Text(Resource));
    if (Image.isNull())
        return {};
    const QImage Pixels = Image.toImage();
    Image.setMask(QBitmap::fromImage(
        Pixels.createMaskFromColor(Pixels.pixel(0, Pixels.height() - 1), Qt::MaskInColor)));
    return QIcon(Image);
}

QPlainTextEdit* NewMemo(const char* Name, QWidget* Parent, const QFont& Font)
{
    auto* Memo = new QPlainTextEdit(Parent);
    Memo->setObjectName(Text(Name));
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
    BuildControls();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::BuildControls()
{
    display::EnsureTahoma();
    ApplyFixedDialogFrame(this, ClientSize);
    setWindowTitle(Text(Title));
    setFont(display::PixelFont(Text(Tahoma), 11, false));

    PageControl1 = new FixedPageTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(QRect(QPoint(0, 0), ClientSize));
    auto* Demo = new QWidget;
    Demo->setObjectName(Text("Демонстрация"));
    auto* TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(Demo, Text("Демонстрация"));
    PageControl1->addTab(TabSheet2, Text("Скопировать текст программы"));

    for (const PanelRow& Row : Panels) {
        QFrame* Panel = NewPanel(Text(Row.Name), findChild<QWidget*>(Text(Row.Parent)), Row.Outer);
        Panel->setGeometry(Row.Rect);
        if (Row.OwnBackground)
            display::SetBackground(Panel, display::clBtnFace);
    }

    // The listing: a scroll box holding one panel, which holds the gutter, a
    // blank spacer and the code column side by side.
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

    // Labels first: they lie beneath the panels, as plain text on the parent.
    for (const LabelRow& Row : Labels) {
        QWidget* Parent = findChild<QWidget*>(Text(Row.Parent));
        QLabel* Label =
            Row.Static ? new StaticLabel(Text(Row.Caption), Parent) : new QLabel(Text(Row.Caption), Parent);
        Label->setObjectName(Text(Row.Name));
        Label->setGeometry(Row.Rect);
        Label->setFont(display::PixelFont(Text(Tahoma), Row.Height, Row.Bold));
        Label->setAlignment(Row.Align);
        display::SetFontColor(Label, Row.Color);
        Label->lower();
    }

    auto* Panel5 = findChild<QWidget*>(QStringLiteral("Panel5"));
    mOut = NewMemo("mOut", Panel5, display::PixelFont(QStringLiteral("Courier New"), 27, true));
    mOut->setGeometry(0, 25, 521, 228);
    mOut->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mOut->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The screen's cream is the lesson's own; its text keeps the desktop's
    // colour only where that stays readable on cream.
    QPalette Cream = mOut->palette();
    const QColor CreamColor = display::ToQColor(display::clCream, Cream);
    Cream.setColor(QPalette::Base, CreamColor);
    Cream.setColor(QPalette::Text, display::ReadableAgainst(display::clWindowText, CreamColor, Cream));
    mOut->setPalette(Cream);
    Out.Attach(mOut);

    auto* Panel2 = findChild<QWidget*>(QStringLiteral("Panel2"));
    const QFont ValueFont = display::PixelFont(Text(Tahoma), 40, true);
    for (const ValueRow& Row : ValuePanels) {
        auto* Panel = new display::ValuePanel(Panel2);
        Panel->setObjectName(Text(Row.Name));
        Panel->setGeometry(QRect(QPoint(Row.Left, Row.Top), ValuePanelSize));
        Panel->setFont(ValueFont);
    }

    auto* Panel6 = findChild<QWidget*>(QStringLiteral("Panel6"));
    for (const ButtonRow& Row : Buttons) {
        auto* Button = new KeyClickButton(Text(Row.Caption), Panel6);
        Button->setObjectName(Text(Row.Name));
        Button->setGeometry(Row.Left, ButtonTop, Row.Width, ButtonHeight);
        Button->setIcon(Glyph(Row.Glyph));
        Button->setIconSize(QSize(24, 24));
        connect(Button, &QPushButton::clicked, this,
                [this, Handler = Row.OnClick] { KeepingFocus(Handler); });
    }
    bbStart = findChild<QPushButton*>(QStringLiteral("bbStart"));
    bbNext = findChild<QPushButton*>(QStringLiteral("bbNext"));
    bbStop = findChild<QPushButton*>(QStringLiteral("bbStop"));
    bbAuto = findChild<QPushButton*>(QStringLiteral("bbAuto"));
    bbPauseAuto = findChild<QPushButton*>(QStringLiteral("bbPauseAuto"));

    Memo1 = NewMemo("Memo1", TabSheet2, display::PixelFont(Text(Tahoma), 24, false));
    Memo1->setGeometry(0, 0, 964, 644);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QStringList Lesson;
    for (std::string_view Line : lesson::LessonText)
        Lesson << QString::fromUtf8(Line.data(), static_cast<qsizetype>(Line.size()));
    Memo1->setPlainText(Lesson.join(QLatin1Char('\n')));

    Timer1 = new StepTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->SetInterval(1000);
    connect(Timer1, &StepTimer::Tick, this, [this] { KeepingFocus(&TForm1::Timer1Timer); });

    // Keyboard order: the tab row, the screen, then the buttons. Panels,
    // labels and the scroll box never take the focus.
    setTabOrder(PageControl1->tabBar(), mOut);
    setTabOrder(mOut, bbStart);
    setTabOrder(bbStart, bbNext);
    setTabOrder(bbNext, bbStop);
    setTabOrder(bbStop, bbAuto);
    setTabOrder(bbAuto, bbPauseAuto);
    setTabOrder(bbPauseAuto, Memo1);
    PageControl1->tabBar()->setFocus();

    PlaceOnDesktopCentre(this);
}

// Builds the listing from the copy page's text, binds the memory view, and
// leaves the lesson idle.
void TForm1::FormCreate()
{
    CodeRows.Build(Memo1->toPlainText().split(QLatin1Char('\n')), NPanel, CodePanel);
    Cells.Bind(this);
    Panel8->setFixedHeight(CodeRows.PanelHeight());
    CodeRows.ShowBlock(lesson::InitialLines);
    Lesson.Init();
}

// Runs one handler. If it disabled the footer button that had the focus, the
// focus goes on to the next enabled button of the footer, so that the keys that
// pressed one button press the next: after Start, Next.
void TForm1::KeepingFocus(void (TForm1::*Handler)())
{
    const QWidget* Focused = focusWidget();
    (this->*Handler)();
    if (QWidget* Next = FocusAfterDisabled({bbStart, bbNext, bbStop, bbAuto, bbPauseAuto}, Focused))
        Next->setFocus(Qt::OtherFocusReason);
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

// The window closes at any moment; a run in progress takes no further step.
void TForm1::closeEvent(QCloseEvent* Event)
{
    Timer1->SetEnabled(false);
    Event->accept();
}

void TForm1::HighlightLine(int LineNo)
{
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
    CodeRows.ColorLine(LineNo, Color);
}

void TForm1::MarkRead(display::Box Panel)
{
    Cells.MarkRead(Panel);
}

void TForm1::MarkNormal(display::Box Panel)
{
    Cells.MarkNormal(Panel);
}

void TForm1::ShowValue(display::Box Panel, const std::string& Text, bool Mark)
{
    Cells.ShowValue(Panel, Text, Mark);
}

void TForm1::ClearCellMarks()
{
    Cells.ClearCellMarks();
}

void TForm1::MarkCellRead(int Row, int Col)
{
    Cells.MarkCellRead(Row, Col);
}

void TForm1::SetCell(int Value, int Row, int Col, bool Mark)
{
    Cells.SetCell(Value, Row, Col, Mark);
}

void TForm1::SetCellCaption(int Row, int Col, const std::string& Text)
{
    Cells.SetCellCaption(Row, Col, Text);
}

void TForm1::ClearScreen()
{
    Out.ClearScreen();
}

void TForm1::AddScreenLine(const std::string& Text)
{
    Out.AddScreenLine(Text);
}

void TForm1::AppendToScreenLine(int Index, const std::string& Text)
{
    Out.AppendToScreenLine(Index, Text);
}

QPushButton* TForm1::ButtonOf(lesson::Button Which) const
{
    switch (Which) {
    case lesson::Button::Start: return bbStart;
    case lesson::Button::Next: return bbNext;
    case lesson::Button::Stop: return bbStop;
    case lesson::Button::Auto: return bbAuto;
    case lesson::Button::PauseAuto: return bbPauseAuto;
    }
    return nullptr;
}

void TForm1::SetButtonEnabled(lesson::Button Which, bool Enabled)
{
    ButtonOf(Which)->setEnabled(Enabled);
}

bool TForm1::TimerEnabled() const
{
    return Timer1->Enabled();
}

void TForm1::SetTimerEnabled(bool Enabled)
{
    Timer1->SetEnabled(Enabled);
}
