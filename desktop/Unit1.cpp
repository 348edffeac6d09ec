#include "desktop/Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>

#include <cassert>
#include <cstring>

#include "desktop/adapters/dialogframe.h"
#include "desktop/adapters/fixedpagetabwidget.h"
#include "desktop/adapters/focusfollower.h"
#include "desktop/adapters/fullscreenview.h"
#include "desktop/adapters/keyclickbutton.h"
#include "desktop/adapters/placement.h"
#include "desktop/adapters/staticlabel.h"
#include "desktop/adapters/steptimer.h"
#include "desktop/appsetup.h"
#include "desktop/embeddedimages.h"
#include "desktop/helpwindow.h"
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
    , Lesson(view::LessonTexts(&TForm1::Translated), &TForm1::Translated)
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
    });
    BuildTimer();
    SetKeyboardOrder();
    BindKeys();
    FormCreate();

    PlaceOnDesktopCentre(this);
}

TForm1::~TForm1()
{
    // The full-screen view holds the window; it gives it back before either goes.
    FullScreen.reset();
}

QSize TForm1::DesignedClientSize()
{
    return {layout::ClientSize.Width, layout::ClientSize.Height};
}

std::string TForm1::Translated(std::string_view Context, std::string_view Source)
{
    return QCoreApplication::translate(std::string(Context).c_str(), std::string(Source).c_str())
        .toStdString();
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
    Timer1->SetInterval(Lesson.Interval());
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

// The keys, mapped here and nowhere else: one filter on the application sees
// every key meant for this window, wherever the focus is in it and whether or
// not the desktop has made it the active window. A key acts only while it has
// something to do; otherwise it goes on as usual (the screen scrolls). Held
// keys act once. Plain keys only (the keypad's are the same keys):
// Ctrl+PageUp and Ctrl+PageDown switch the pages.
struct TForm1::KeyRow {
    int Which;
    void (TForm1::*Handler)();
    bool FirstPageOnly;
    bool (*Applies)(const TForm1&);
};

namespace {

bool Always(const TForm1&)
{
    return true;
}

}  // namespace

const TForm1::KeyRow TForm1::KeyRows[] = {
    {Qt::Key_PageDown, &TForm1::NextKey, true, [](const TForm1& F) { return F.Lesson.CanPageDown(); }},
    {Qt::Key_PageUp, &TForm1::StepBackKey, true, [](const TForm1& F) { return F.Lesson.CanPageUp(); }},
    {Qt::Key_Home, &TForm1::HomeKey, true, Always},
    {Qt::Key_End, &TForm1::EndKey, true, Always},
    {Qt::Key_Plus, &TForm1::FasterKey, false, Always},
    {Qt::Key_Minus, &TForm1::SlowerKey, false, Always},
    {Qt::Key_F1, &TForm1::HelpKey, false, Always},
    {Qt::Key_F11, &TForm1::FullScreenKey, false, Always},
    {Qt::Key_Escape, &TForm1::LeaveFullScreenKey, false, [](const TForm1& F) { return F.IsFullScreen(); }},
};

void TForm1::BindKeys()
{
    qApp->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() != QEvent::KeyPress || !Watched->isWidgetType())
        return QWidget::eventFilter(Watched, Event);
    // Shown through a view (smaller, or full screen), the keys reach the view
    // first: they are this window's too.
    const QWidget* Target = static_cast<QWidget*>(Watched)->window();
    bool Ours = Target == this;
    if (const QGraphicsProxyWidget* Proxy = graphicsProxyWidget(); Proxy && Proxy->scene())
        for (const QGraphicsView* View : Proxy->scene()->views())
            Ours = Ours || Target == View->window();
    if (!Ours)
        return QWidget::eventFilter(Watched, Event);
    const auto* Key = static_cast<QKeyEvent*>(Event);
    // + and − are typed with Shift on many keyboards.
    const Qt::KeyboardModifiers Ignored = Qt::KeypadModifier | Qt::ShiftModifier;
    if ((Key->modifiers() & ~Ignored) != Qt::NoModifier || Key->isAutoRepeat())
        return QWidget::eventFilter(Watched, Event);
    const bool OnFirstPage = PageControl1->currentWidget() == Demo;
    for (const KeyRow& Row : KeyRows) {
        if (Row.Which != Key->key())
            continue;
        if ((Row.FirstPageOnly && !OnFirstPage) || !Row.Applies(*this))
            break;
        RunEvent(Row.Handler);
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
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
    const view::Update Update = Lesson.Take();
    Render(Update);
    const QList<QWidget*> Row(Buttons.begin(), Buttons.end());
    // After a run, one key too many on the footer starts a run by hand, never
    // a long automatic one.
    if (Update.RunEnded && Row.contains(Focused))
        Buttons[lesson::IndexOf(lesson::Button::Start)]->setFocus(Qt::OtherFocusReason);
    else if (QWidget* Next = FocusAfterDisabled(Row, Focused))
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
    Lesson.PageDown();
}

void TForm1::StepBackKey()
{
    Lesson.PageUp();
}

void TForm1::HomeKey()
{
    Lesson.Home();
}

void TForm1::EndKey()
{
    Lesson.End();
}

void TForm1::FasterKey()
{
    Lesson.Faster();
}

void TForm1::SlowerKey()
{
    Lesson.Slower();
}

void TForm1::SetInterval(int Ms)
{
    Lesson.SetInterval(Ms);
    Render(Lesson.Take());
}

void TForm1::HelpKey()
{
    if (!Help)
        Help = new HelpWindow(this);
    Help->show();
    Help->raise();
    Help->activateWindow();
}

// The window as large as its screen allows, and back. It goes only once the
// key's event is over, as the view that shows it is where the key came from.
void TForm1::FullScreenKey()
{
    if (FullScreen) {
        LeaveFullScreenKey();
        return;
    }
    QScreen* Screen = (window()->graphicsProxyWidget() ? nullptr : screen());
    FullScreen = std::make_unique<FullScreenView>(this);
    // Without a window manager nothing else makes the window as large as its screen.
    FullScreen->setGeometry((Screen ? Screen : FullScreen->screen())->geometry());
    FullScreen->showFullScreen();
    FullScreen->activateWindow();
}

void TForm1::LeaveFullScreenKey()
{
    if (!FullScreen)
        return;
    FullScreen->Release();
    FullScreen.release()->deleteLater();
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
    if (Changed.Timer)
        Timer1->SetInterval(Shown.Interval());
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
}
