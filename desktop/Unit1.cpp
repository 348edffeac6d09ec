#include "desktop/Unit1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTabBar>

#include <cassert>
#include <cstring>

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
#include "view/layout.h"
#include "view/words.h"

namespace layout = view::layout;
using display::TColor;

namespace {

QString Name(const char* Utf8)
{
    return QString::fromUtf8(Utf8);
}

QString Text(const std::string& Utf8)
{
    return QString::fromStdString(Utf8);
}

// A caption of the layout in the user's language.
QString Caption(const char* Source)
{
    return QCoreApplication::translate(layout::Context, Source);
}

QRect ToQRect(const layout::Rect& Where)
{
    return {Where.Left, Where.Top, Where.Width, Where.Height};
}

QFont FontOf(layout::Look Which)
{
    const layout::Font Face = layout::LookOf(Which).Face;
    return display::PixelFont(Name(Face.Face), Face.PixelHeight, Face.Bold);
}

QFrame* NewPanel(const char* ObjectName, QWidget* Parent, layout::Bevel Outer)
{
    auto* Panel = new QFrame(Parent);
    Panel->setObjectName(Name(ObjectName));
    if (Outer == layout::Bevel::Raised) {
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
    const embedded::Image* Found = embedded::Find((std::string("buttons/") + Image).c_str());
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
        Lines << Text(Line);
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
    , Lesson(TranslatedTexts(), &TForm1::Translated)
{
    display::InstallAccessibleInterfaces();
    display::EnsureTahoma();
    const QSize ClientSize = DesignedClientSize();
    ApplyFixedDialogFrame(this, ClientSize);
    setWindowTitle(Caption(layout::Title));
    setFont(FontOf(layout::Look::Form));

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
        EnableKeys();
    });
    BuildTimer();
    SetKeyboardOrder();
    BindKeys();
    FormCreate();

    PlaceOnDesktopCentre(this);
}

TForm1::~TForm1() = default;

QSize TForm1::DesignedClientSize()
{
    return {layout::ClientSize.Width, layout::ClientSize.Height};
}

std::string TForm1::Translated(std::string_view Context, std::string_view Source)
{
    return QCoreApplication::translate(std::string(Context).c_str(), std::string(Source).c_str())
        .toStdString();
}

lesson::Texts TForm1::TranslatedTexts()
{
    lesson::Texts Words;
    for (std::size_t n = 0; n < lesson::LessonText.size(); ++n)
        Words.Program[n] = Translated("Lesson", lesson::LessonText[n]);
    Words.AnswerPrefix = Translated("Lesson", lesson::AnswerPrefix);
    Words.ClosingLine = Translated("Lesson", lesson::ClosingLine);
    return Words;
}

QWidget* TForm1::Container(const char* LayoutName) const
{
    for (const auto& [Known, Widget] : Containers)
        if (std::strcmp(Known, LayoutName) == 0)
            return Widget;
    assert(false && "the layout names only containers built before their children");
    return nullptr;
}

void TForm1::BuildPages()
{
    PageControl1 = new FixedPageTabWidget(this);
    PageControl1->setObjectName(Name(layout::PageControl));
    PageControl1->setGeometry(QRect(QPoint(0, 0), DesignedClientSize()));
    for (const layout::PageRow& Row : layout::Pages()) {
        auto* Page = new QWidget;
        Page->setObjectName(Name(Row.Name));
        PageControl1->addTab(Page, Caption(Row.Caption));
        Containers.emplace_back(Row.Name, Page);
    }
    Demo = PageControl1->widget(layout::DemoPage);
    TabSheet2 = PageControl1->widget(layout::CopyPage);
}

void TForm1::BuildPanels()
{
    for (const layout::PanelRow& Row : layout::Panels()) {
        QFrame* Panel = NewPanel(Row.Name, Container(Row.Parent), Row.Outer);
        Panel->setGeometry(ToQRect(Row.Where));
        if (Row.OwnBackground)
            display::SetBackground(Panel, display::clBtnFace);
        Containers.emplace_back(Row.Name, Panel);
    }
}

// A scroll box holding one panel, which holds the gutter, a blank spacer and
// the code column side by side. The rows themselves come in FormCreate.
void TForm1::BuildListing()
{
    const layout::ListingLayout& Listing = layout::Listing();
    ScrollBox1 = new QScrollArea(Demo);
    ScrollBox1->setObjectName(Name(Listing.ScrollBox));
    ScrollBox1->setGeometry(ToQRect(Listing.Where));
    ScrollBox1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    ScrollBox1->setWidgetResizable(true);  // the panel keeps the scroll box's width
    Panel8 = NewPanel(Listing.Holder, nullptr, layout::Bevel::Raised);
    auto* Columns = new QHBoxLayout(Panel8);
    Columns->setContentsMargins(0, 0, 0, 0);  // the bevel already keeps them 1 pixel in
    Columns->setSpacing(0);
    NPanel = NewWhitePanel(Listing.Gutter, Panel8);
    NPanel->setFixedWidth(Listing.GutterWidth);
    QWidget* Spacer = NewWhitePanel(Listing.Spacer, Panel8);
    Spacer->setFixedWidth(Listing.SpacerWidth);
    CodePanel = NewWhitePanel(Listing.Code, Panel8);
    Columns->addWidget(NPanel);
    Columns->addWidget(Spacer);
    Columns->addWidget(CodePanel, 1);
    ScrollBox1->setWidget(Panel8);
}

// Labels come before the panels that share their parent: they lie beneath
// them, as plain text on the parent.
void TForm1::BuildLabels()
{
    for (const layout::LabelRow& Row : layout::Labels()) {
        QWidget* Parent = Container(Row.Parent);
        const layout::LookRow Style = layout::LookOf(Row.Style);
        const QString Text = Row.Translated ? Caption(Row.Caption) : Name(Row.Caption);
        QLabel* Label = Style.Static ? new StaticLabel(Text, Parent) : new QLabel(Text, Parent);
        Label->setObjectName(Name(Row.Name));
        Label->setGeometry(ToQRect(Row.Where));
        Label->setFont(FontOf(Row.Style));
        Label->setAlignment(Row.Alignment == layout::Align::TopCentre ? Qt::AlignHCenter | Qt::AlignTop
                                                                      : Qt::AlignLeft | Qt::AlignTop);
        display::SetFontColor(Label, Style.Color);
        Label->lower();
    }
}

void TForm1::BuildScreen()
{
    const layout::ScreenLayout& Screen = layout::Screen();
    mOut = new display::ScreenBox(Container(Screen.Parent), FontOf(layout::Look::Screen));
    mOut->setObjectName(Name(Screen.Name));
    mOut->setGeometry(ToQRect(Screen.Where));
    // The screen's cream is the lesson's own; its text keeps the desktop's
    // colour only where that stays readable on cream.
    QPalette Cream = mOut->palette();
    const QColor CreamColor = display::ToQColor(Screen.Background, Cream);
    Cream.setColor(QPalette::Base, CreamColor);
    Cream.setColor(QPalette::Text,
                   display::ReadableAgainst(layout::LookOf(layout::Look::Screen).Color, CreamColor, Cream));
    mOut->setPalette(Cream);
    Out.Attach(mOut);
}

void TForm1::BuildMemoryView()
{
    QWidget* Parent = Container(layout::ValueParent);
    const QFont ValueFont = FontOf(layout::Look::Value);
    for (const layout::ValueRow& Row : layout::ValuePanels()) {
        auto* Panel = new display::ValuePanel(Parent);
        Panel->setObjectName(Name(Row.Name));
        Panel->setGeometry(Row.Left, Row.Top, layout::ValueSize.Width, layout::ValueSize.Height);
        Panel->setFont(ValueFont);
        // A screen reader names each panel by the program's own variable.
        Panel->setAccessibleName(Text(view::PlaceName(Row.Shows)));
        if (const auto* Box = std::get_if<display::Box>(&Row.Shows))
            Boxes[static_cast<std::size_t>(*Box)] = Panel;
        else {
            const auto Cell = std::get<view::CellPlace>(Row.Shows);
            ZA[static_cast<std::size_t>(Cell.Row - 1)][static_cast<std::size_t>(Cell.Col - 1)] = Panel;
        }
    }
}

void TForm1::BuildFooter()
{
    QWidget* Parent = Container(layout::ButtonParent);
    static constexpr void (TForm1::*Handlers[])() = {&TForm1::bbStartClick, &TForm1::bbNextClick,
                                                     &TForm1::bbStopClick, &TForm1::bbAutoClick,
                                                     &TForm1::bbPauseAutoClick};
    static_assert(std::size(Handlers) == lesson::ButtonCount);
    for (const layout::ButtonRow& Row : layout::Buttons()) {
        auto* Button = new KeyClickButton(Caption(Row.Caption), Parent);
        Button->setObjectName(Name(Row.Name));
        Button->setGeometry(Row.Left, layout::ButtonTop, Row.Width, layout::ButtonHeight);
        Button->setIcon(Glyph(Row.Glyph));
        Button->setIconSize(QSize(layout::GlyphSize, layout::GlyphSize));
        connect(Button, &QPushButton::clicked, this,
                [this, Handler = Handlers[lesson::IndexOf(Row.Which)]] { RunEvent(Handler); });
        Buttons[lesson::IndexOf(Row.Which)] = Button;
    }
}

// The program text, to select and copy; last in the keyboard order.
void TForm1::BuildCopyPage()
{
    const layout::CopyPageLayout& Copy = layout::CopyText();
    Memo1 = NewMemo(Copy.Name, TabSheet2, FontOf(layout::Look::CopyPage));
    setTabOrder(Buttons.back(), Memo1);
    Memo1->setGeometry(ToQRect(Copy.Where));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(ProgramLines(Lesson.Words()).join(QLatin1Char('\n')));
    Memo1->show();
}

void TForm1::BuildTimer()
{
    Timer1 = new StepTimer(this);
    Timer1->setObjectName(Name(layout::TimerName));
    Timer1->SetInterval(layout::TimerInterval);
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

// A presenter remote's keys, wherever the focus is on the first page. Each is
// live only while it has something to do there, so that otherwise the key goes
// on as usual (the screen scrolls); held keys act once. Plain keys only:
// Ctrl+PageUp and Ctrl+PageDown switch the pages.
void TForm1::BindKeys()
{
    struct KeyRow {
        Qt::Key Which;
        void (TForm1::*Handler)();
        bool (*Applies)(const view::Session&);
    };
    static constexpr KeyRow KeyRows[] = {
        {Qt::Key_PageDown, &TForm1::NextKey,
         [](const view::Session& S) { return S.Shown().ButtonEnabled(lesson::Button::Next); }},
        {Qt::Key_PageUp, &TForm1::StepBackKey,
         [](const view::Session& S) { return S.Engine().CanStepBack(); }},
    };
    for (const KeyRow& Row : KeyRows) {
        auto* Shortcut = new QShortcut(QKeySequence(Row.Which), this);
        Shortcut->setAutoRepeat(false);
        connect(Shortcut, &QShortcut::activated, this, [this, Handler = Row.Handler] { RunEvent(Handler); });
        Keys.push_back({Shortcut, Row.Applies});
    }
}

void TForm1::EnableKeys()
{
    const bool OnFirstPage = PageControl1->currentWidget() == Demo;
    for (const Key& Each : Keys)
        Each.Shortcut->setEnabled(OnFirstPage && Each.Applies(Lesson));
}

// Builds the listing from the lesson's text and shows the picture as the
// session starts it: the task's lines in blue, the lesson idle.
void TForm1::FormCreate()
{
    CodeRows.Build(ProgramLines(Lesson.Words()), NPanel, CodePanel);
    Panel8->setFixedHeight(CodeRows.PanelHeight(layout::Listing().PanelMargin));
    view::Update First = Lesson.Take();
    First.Changed = Lesson.Shown().Everything();
    Render(First);
}

// Runs the handler of one click, key or tick and shows what it changed. If it
// disabled the footer button that had the focus, the focus goes on to the next
// enabled button of the footer, so that the keys that pressed one button press
// the next: after Start, Next.
void TForm1::RunEvent(void (TForm1::*Handler)())
{
    const QWidget* Focused = focusWidget();
    (this->*Handler)();
    Render(Lesson.Take());
    const QList<QWidget*> Row(Buttons.begin(), Buttons.end());
    if (QWidget* Next = FocusAfterDisabled(Row, Focused))
        Next->setFocus(Qt::OtherFocusReason);
}

void TForm1::bbStartClick()
{
    Lesson.Press(lesson::Button::Start);
}

void TForm1::bbNextClick()
{
    Lesson.Press(lesson::Button::Next);
}

void TForm1::bbStopClick()
{
    Lesson.Press(lesson::Button::Stop);
}

void TForm1::bbAutoClick()
{
    Lesson.Press(lesson::Button::Auto);
}

void TForm1::bbPauseAutoClick()
{
    Lesson.Press(lesson::Button::PauseAuto);
}

void TForm1::Timer1Timer()
{
    Lesson.Tick();
}

void TForm1::NextKey()
{
    Lesson.Press(lesson::Button::Next);
}

void TForm1::StepBackKey()
{
    Lesson.StepBack();
}

// The window closes at any moment; a run in progress takes no further step.
void TForm1::closeEvent(QCloseEvent* Event)
{
    Timer1->SetEnabled(false);
    Event->accept();
}

display::ValuePanel* TForm1::PanelOf(const view::Place& Where) const
{
    if (const auto* Box = std::get_if<display::Box>(&Where))
        return Boxes[static_cast<std::size_t>(*Box)];
    const auto Cell = std::get<view::CellPlace>(Where);
    return ZA[static_cast<std::size_t>(Cell.Row - 1)][static_cast<std::size_t>(Cell.Col - 1)];
}

void TForm1::ShowLine(int LineNo)
{
    const view::LineLook& Look = Lesson.Shown().Line(LineNo);
    display::CodeRow* Row = CodeRows.CodeLabel(LineNo);
    Row->SetCurrent(Look.Current);
    Row->SetFontColor(Look.Font);
    Row->SetDescription(Text(view::LineDescription(Look, &TForm1::Translated)));
    // Where the rows are taller than the scroll box, keep the current one in view.
    if (Look.Current)
        ScrollBox1->ensureWidgetVisible(Row, 0, 0);
}

void TForm1::ShowValue(const view::Place& Where)
{
    const view::ValueLook& Look = Lesson.Shown().Value(Where);
    PanelOf(Where)->Show(Text(Look.Text), Look.Fill, Text(view::ValueWords(Look, &TForm1::Translated)),
                         Text(view::MarkWords(Look.Fill, &TForm1::Translated)));
}

void TForm1::Render(const view::Update& Update)
{
    const view::Changes& Changed = Update.Changed;
    const view::Picture& Shown = Lesson.Shown();
    for (int LineNo : Changed.Lines)
        ShowLine(LineNo);
    for (display::Box Panel : Changed.Boxes)
        ShowValue(Panel);
    for (view::CellPlace Cell : Changed.Cells)
        ShowValue(Cell);
    if (Changed.ScreenFrom >= 0)
        Out.Show(Shown.Screen(), Changed.ScreenFrom);
    for (lesson::Button Which : Changed.Buttons)
        Buttons[lesson::IndexOf(Which)]->setEnabled(Shown.ButtonEnabled(Which));
    if (!Shown.TimerEnabled())
        Timer1->SetEnabled(false);
    else if (Changed.TimerRearmed) {
        // A fresh full interval from now: the step timer restarts only when off.
        Timer1->SetEnabled(false);
        Timer1->SetEnabled(true);
    }
    // The step becomes the footer's accessible description, which a screen
    // reader speaks for the focused button.
    if (!Update.Sentence.empty()) {
        const QString Step = Text(Update.Sentence);
        for (QPushButton* Button : Buttons)
            Button->setAccessibleDescription(Step);
    }
    EnableKeys();
}
