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
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>

#include <cassert>
#include <cstring>
#include <optional>

#include "desktop/adapters/dialogframe.h"
#include "desktop/adapters/fixedpagetabwidget.h"
#include "desktop/adapters/focusringbutton.h"
#include "desktop/adapters/fullscreenview.h"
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
#include "view/keys.h"
#include "view/layout.h"
#include "view/looks.h"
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
    return widgets::PixelFont(Name(Face.Face), Face.PixelHeight, Face.Bold);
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
    widgets::SetBackground(Panel, view::looks::ListingBackground);
    return Panel;
}

// A button image, compiled in with its magenta already transparent, so that
// only the disc shows.
// A button's image, and the same faded on Face for the button disabled, as
// every frontend fades it.
QIcon Glyph(const char* Image, const QColor& Face)
{
    const embedded::Image* Found = embedded::Find((std::string("buttons/") + Image).c_str());
    if (!Found)
        return {};
    const QImage Shown = EmbeddedImage(*Found);
    QImage Faded = Shown.convertToFormat(QImage::Format_ARGB32);
    const view::looks::Rgb Ground{Face.red(), Face.green(), Face.blue()};
    for (int Y = 0; Y < Faded.height(); ++Y)
        for (int X = 0; X < Faded.width(); ++X) {
            const QRgb Pixel = Faded.pixel(X, Y);
            const view::looks::Rgb Grey =
                view::looks::DisabledGlyph({qRed(Pixel), qGreen(Pixel), qBlue(Pixel)}, Ground);
            Faded.setPixel(X, Y, qRgba(Grey.Red, Grey.Green, Grey.Blue, qAlpha(Pixel)));
        }
    QIcon Icon(QPixmap::fromImage(Shown));
    Icon.addPixmap(QPixmap::fromImage(Faded), QIcon::Disabled);
    return Icon;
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

TForm1::TForm1(QWidget* Parent, view::Clock Now)
    : QWidget(Parent)
    , Lesson(view::LessonTexts(&TForm1::Translated), &TForm1::Translated, std::move(Now))
{
    widgets::InstallAccessibleInterfaces();
    widgets::EnsureTahoma();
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
    BuildPredictStrip();
    // The copy page is hidden at start; it is built when it is first shown.
    // A click on a tab asks the session for its page before the tab widget
    // shows it (and, on its own, would take the focus into the page); the
    // session's update shows it, and puts the focus where the session says.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int Page) {
        if (PageControl1->widget(Page) == TabSheet2 && !Memo1)
            BuildCopyPage();
        if (Page != Lesson.Page())
            Run(view::Command::ShowPage, Page);
    });
    connect(PageControl1->tabBar(), &QTabBar::tabBarClicked, this, [this](int Page) {
        if (Page >= 0 && Page != Lesson.Page())
            Run(view::Command::ShowPage, Page);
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

QSize TForm1::ClientSize() const
{
    const layout::Size Now = Lesson.Predicting() ? layout::ClientSizePredicting : layout::ClientSize;
    return {Now.Width, Now.Height};
}

// The predict mode's strip: the question and its value field, the verdict
// and the score, in a row below the window's content, shown in the mode only.
void TForm1::BuildPredictStrip()
{
    const layout::PredictStripLayout& Row = layout::PredictStrip();
    Strip = new QWidget(this);
    Strip->setObjectName(Name(Row.Name));
    Strip->setGeometry(0, layout::ClientSize.Height, layout::ClientSize.Width, Row.Height);
    const QFont Face = FontOf(layout::Look::Strip);
    auto NewLabel = [&](const char* Named, const layout::Rect& Where) {
        auto* Label = new QLabel(Strip);
        Label->setObjectName(Name(Named));
        Label->setFont(Face);
        Label->setGeometry(ToQRect(Where));
        Label->setTextFormat(Qt::PlainText);
        return Label;
    };
    StripQuestion = NewLabel("PredictQuestion", Row.Question);
    StripVerdict = NewLabel("PredictVerdict", Row.Verdict);
    StripScore = NewLabel("PredictScore", Row.Score);
    StripScore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Answer = new QLineEdit(Strip);
    Answer->setObjectName(QStringLiteral("PredictAnswer"));
    Answer->setFont(Face);
    Answer->setGeometry(ToQRect(Row.Field));
    Answer->setMaxLength(7);
    Answer->hide();
    Strip->hide();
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
    const layout::Rect Area = layout::PageArea;
    PageControl1 = new FixedPageTabWidget(this, QMargins(Area.Left, Area.Top,
                                                         layout::ClientSize.Width - Area.Left - Area.Width,
                                                         layout::ClientSize.Height - Area.Top - Area.Height));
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
            widgets::SetBackground(Panel, display::clBtnFace);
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
        QPalette Colours = Label->palette();
        Colours.setColor(
            QPalette::WindowText,
            widgets::ToQColor(view::looks::LabelPaint(Row.Style, widgets::SystemColoursOf(Colours)).Text));
        Label->setPalette(Colours);
        Label->lower();
    }
}

void TForm1::BuildScreen()
{
    const layout::ScreenLayout& Screen = layout::Screen();
    mOut = new widgets::ScreenBox(Container(Screen.Parent), FontOf(layout::Look::Screen));
    mOut->setAccessibleName(Text(view::ScreenName(&TForm1::Translated)));
    mOut->setObjectName(Name(Screen.Name));
    mOut->setGeometry(ToQRect(Screen.Where));
    // The screen's cream is the lesson's own; its text keeps the desktop's
    // colour only where that stays readable on cream.
    QPalette Cream = mOut->palette();
    const view::looks::Paint Paper = view::looks::ScreenPaint(widgets::SystemColoursOf(Cream));
    Cream.setColor(QPalette::Base, widgets::ToQColor(Paper.Back));
    Cream.setColor(QPalette::Text, widgets::ToQColor(Paper.Text));
    mOut->setPalette(Cream);
    Out.Attach(mOut);
}

void TForm1::BuildMemoryView()
{
    QWidget* Parent = Container(layout::ValueParent);
    const QFont ValueFont = FontOf(layout::Look::Value);
    for (const layout::ValueRow& Row : layout::ValuePanels()) {
        auto* Panel = new widgets::ValuePanel(Parent, layout::LookOf(layout::Look::Value).Color);
        Panel->setObjectName(Name(Row.Name));
        Panel->setGeometry(Row.Left, Row.Top, layout::ValueSize.Width, layout::ValueSize.Height);
        Panel->setFont(ValueFont);
        // A screen reader names each panel by the program's own variable.
        Panel->setAccessibleName(Text(view::HeardOf(Lesson.Shown(), Row.Shows, &TForm1::Translated).Name));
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
        auto* Button = new FocusRingButton(Caption(Row.Caption), Parent);
        Button->setObjectName(Name(Row.Name));
        // No button is the window's default: Return presses the focused one,
        // as the lesson's keys say.
        Button->setAutoDefault(false);
        const QPalette& Colours = Button->palette();
        Button->SetRingColour(
            widgets::ToQColor(view::looks::FocusRingOn(widgets::RgbOf(Colours.color(QPalette::Button)),
                                                       widgets::RgbOf(Colours.color(QPalette::ButtonText)))));
        Button->setGeometry(Row.Left, layout::ButtonTop, Row.Width, layout::ButtonHeight);
        Button->setIcon(Glyph(Row.Glyph, Button->palette().color(QPalette::Button)));
        Button->setIconSize(QSize(layout::GlyphSize, layout::GlyphSize));
        connect(Button, &QPushButton::clicked, this,
                [this, Handler = Handlers[lesson::IndexOf(Row.Which)]] { (this->*Handler)(); });
        Buttons[lesson::IndexOf(Row.Which)] = Button;
    }
}

// The program text, to select and copy; last in the keyboard order.
void TForm1::BuildCopyPage()
{
    const layout::CopyPageLayout& Copy = layout::CopyText();
    Memo1 = NewMemo(Copy.Name, TabSheet2, FontOf(layout::Look::CopyPage));
    Memo1->setAccessibleName(Text(view::CopyTextName(&TForm1::Translated)));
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
    connect(Timer1, &StepTimer::Tick, this, &TForm1::Timer1Timer);
}

// The tab row, the screen, then the buttons. Panels, labels and the scroll box
// never take the focus.
void TForm1::SetKeyboardOrder()
{
    // A click on a tab puts the focus on the tab row, as a tab control does
    // on Windows and in a browser.
    PageControl1->tabBar()->setFocusPolicy(Qt::StrongFocus);
    QWidget* Previous = PageControl1->tabBar();
    setTabOrder(Previous, mOut);
    Previous = mOut;
    for (QPushButton* Button : Buttons) {
        setTabOrder(Previous, Button);
        Previous = Button;
    }
    // The predict mode's value field last, below the window's content; the
    // copy page's text, made later, comes between.
    setTabOrder(Previous, Answer);
}

// The keys and the focus: one filter on the application sees every key meant
// for this window, wherever the focus is in it and whether or not the desktop
// has made it the active window (a shortcut would need an active window, which
// a desktop without a window manager never gives). Each key is translated into
// the session's words; the session says whether it was the lesson's. Every
// control that gets the focus tells the session, which needs it for the keys
// and moves it on where a button disables itself; the filter sees it also for
// a control shown through a view, where the application's focus widget is
// the view.
void TForm1::BindKeys()
{
    qApp->installEventFilter(this);
}

namespace {

std::optional<view::Key> KeyOf(int QtKey)
{
    switch (QtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return view::Key::Tab;
    case Qt::Key_Return: return view::Key::Return;
    case Qt::Key_Enter: return view::Key::Enter;
    case Qt::Key_Space: return view::Key::Space;
    case Qt::Key_Escape: return view::Key::Escape;
    case Qt::Key_PageUp: return view::Key::PageUp;
    case Qt::Key_PageDown: return view::Key::PageDown;
    case Qt::Key_Home: return view::Key::Home;
    case Qt::Key_End: return view::Key::End;
    case Qt::Key_Plus: return view::Key::Plus;
    case Qt::Key_Minus: return view::Key::Minus;
    case Qt::Key_Equal: return view::Key::Equals;
    case Qt::Key_F1: return view::Key::F1;
    case Qt::Key_F4: return view::Key::F4;
    case Qt::Key_F11: return view::Key::F11;
    case Qt::Key_Left: return view::Key::Left;
    case Qt::Key_Right: return view::Key::Right;
    case Qt::Key_Up: return view::Key::Up;
    case Qt::Key_Down: return view::Key::Down;
    case Qt::Key_F2: return view::Key::F2;
    case Qt::Key_0:
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
    case Qt::Key_5:
    case Qt::Key_6:
    case Qt::Key_7:
    case Qt::Key_8:
    case Qt::Key_9: return static_cast<view::Key>(static_cast<int>(view::Key::Digit0) + (QtKey - Qt::Key_0));
    default: return std::nullopt;
    }
}

// The keypad's keys are the same keys: its modifier says nothing more.
view::KeyPress PressOf(view::Key Which, const QKeyEvent& Event)
{
    const Qt::KeyboardModifiers With = Event.modifiers();
    view::KeyPress Press{Which};
    Press.Shift = With.testFlag(Qt::ShiftModifier) || Event.key() == Qt::Key_Backtab;
    Press.Ctrl = With.testFlag(Qt::ControlModifier);
    Press.Alt = With.testFlag(Qt::AltModifier) || With.testFlag(Qt::GroupSwitchModifier);
    Press.System = With.testFlag(Qt::MetaModifier);
    Press.Repeat = Event.isAutoRepeat();
    return Press;
}

}  // namespace

// This window, a view that shows it (smaller, or full screen), or its help.
bool TForm1::IsOurs(const QObject* Watched) const
{
    if (!Watched->isWidgetType())
        return false;
    const QWidget* Target = static_cast<const QWidget*>(Watched)->window();
    if (Target == this || (Help && Target == Help.get()))
        return true;
    if (const QGraphicsProxyWidget* Proxy = graphicsProxyWidget(); Proxy && Proxy->scene())
        for (const QGraphicsView* View : Proxy->scene()->views())
            if (Target == View->window())
                return true;
    return false;
}

bool TForm1::eventFilter(QObject* Watched, QEvent* Event)
{
    // A click beside the open help, on the lesson, closes the help and does
    // nothing else: the help keeps the lesson from the mouse while it is open.
    if ((Event->type() == QEvent::MouseButtonPress || Event->type() == QEvent::MouseButtonDblClick)
        && IsOurs(Watched) && static_cast<QWidget*>(Watched)->window() != Help.get()
        && Shell.PressBesideHelp())
        return true;
    // In the predict mode a click on a listing row answers which line runs
    // next; otherwise a click there does nothing, as ever.
    if (Event->type() == QEvent::MouseButtonPress && Watched == CodePanel) {
        const int Row = CodeRows.LineAt(static_cast<QMouseEvent*>(Event)->position().toPoint().y());
        if (Lesson.Can(view::Command::AnswerLine, Row)) {
            Run(view::Command::AnswerLine, Row);
            return true;
        }
    }
    // The wheel turns no pages: a page's tab row is clicked, or keyed.
    if (Event->type() == QEvent::Wheel && Watched == PageControl1->tabBar())
        return true;
    // A view passes the focus on to the control it shows, which tells it.
    if (Event->type() == QEvent::FocusIn && IsOurs(Watched)) {
        const view::Focusable Where = FocusableOf(static_cast<QWidget*>(Watched));
        if (Where != view::Focusable::None || static_cast<QWidget*>(Watched)->window() == this)
            Shell.Focused(Where);
    }
    if (Event->type() != QEvent::KeyPress || !IsOurs(Watched))
        return QWidget::eventFilter(Watched, Event);
    const auto* Key = static_cast<QKeyEvent*>(Event);
    // Return in the value field answers with what was typed; what is no
    // number stays to be mended. Taken here: a line edit passes Return on to
    // its parents once it has told of it, where it would press a button.
    if (Watched == Answer && (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter)) {
        if (Shell.AnswerValue(Answer->text().toStdString()))
            Answer->clear();
        return true;
    }
    const std::optional<view::Key> Which = KeyOf(Key->key());
    if (!Which)
        return QWidget::eventFilter(Watched, Event);
    // The key came to where the focus is, whatever the session was told
    // before: a window may not have taken the activation it was given. (A key
    // nobody took goes on to the parents, which are not where the focus is.)
    const auto* Target = static_cast<QWidget*>(Watched);
    const bool ThroughView = Target->window() != this && !(Help && Target->window() == Help.get());
    if (const QWidget* Focused = ThroughView ? focusWidget() : Target)
        if (const view::Focusable Where = FocusableOf(Focused); Where != view::Focusable::None)
            Shell.Focused(Where);
    if (!Shell.Key(PressOf(*Which, *Key)))
        return QWidget::eventFilter(Watched, Event);
    return true;
}

// Builds the listing from the lesson's text and shows the lesson as the
// session opens it: the task's lines in blue, the lesson idle.
void TForm1::FormCreate()
{
    CodeRows.Build(ProgramLines(Lesson.Words()), layout::LookOf(layout::Look::Listing).Face, NPanel,
                   CodePanel);
    for (int LineNo = 1; LineNo <= CodeRows.LineCount(); ++LineNo)
        CodeRows.CodeLabel(LineNo)->setAccessibleName(Text(HeardOfLine(LineNo).Name));
    Panel8->setFixedHeight(CodeRows.PanelHeight(layout::Listing().PanelMargin));
    Shell.Open();
}

void TForm1::Run(view::Command What, int N)
{
    Shell.Do(What, N);
}

// A click on a button gave it the focus, also where a view shows the window
// and the focus moved inside it without the view being told.
void TForm1::Click(lesson::Button Which)
{
    const QWidget* Focused = focusWidget();
    Shell.Click(Which, Focused ? std::optional(FocusableOf(Focused)) : std::nullopt);
}

void TForm1::bbStartClick()
{
    Click(lesson::Button::Start);
}

void TForm1::bbNextClick()
{
    Click(lesson::Button::Next);
}

void TForm1::bbStopClick()
{
    Click(lesson::Button::Stop);
}

void TForm1::bbAutoClick()
{
    Click(lesson::Button::Auto);
}

void TForm1::bbPauseAutoClick()
{
    Click(lesson::Button::PauseAuto);
}

void TForm1::Timer1Timer()
{
    Shell.Tick();
}

void TForm1::SetInterval(int Ms)
{
    Shell.SetInterval(Ms);
}

void TForm1::GoToStep(int N)
{
    Run(view::Command::GoTo, N);
}

void TForm1::Predict()
{
    if (!Lesson.Predicting())
        Run(view::Command::Predict);
}

void TForm1::ShowPrediction(const view::predict::Shown& Mode)
{
    if (Mode.On != Strip->isVisible()) {
        Strip->setVisible(Mode.On);
        // The window grows by the strip, or loses it; the frame stays fixed.
        setFixedSize(ClientSize());
        if (FullScreen)
            FullScreen->ContentResized();
        emit ClientSizeChanged();
    }
    StripQuestion->setText(Text(Mode.Question));
    StripVerdict->setText(Text(Mode.Verdict));
    StripScore->setText(Text(Mode.Score));
    if (Mode.AsksValue != Answer->isVisible()) {
        Answer->clear();
        Answer->setVisible(Mode.AsksValue);
    }
    Answer->setAccessibleName(Text(Mode.Question));
    Describe();
    if (Mode.Frame != FramedRow) {
        if (widgets::CodeRow* Was = CodeRows.CodeLabel(FramedRow))
            Was->SetFramed(false);
        FramedRow = Mode.Frame;
        if (widgets::CodeRow* Now = CodeRows.CodeLabel(FramedRow)) {
            Now->SetFramed(true);
            ScrollBox1->ensureWidgetVisible(Now, 0, 0);
        }
    }
}

QWidget* TForm1::ShownWindow()
{
    if (FullScreen)
        return FullScreen.get();
    if (const QGraphicsProxyWidget* Proxy = graphicsProxyWidget(); Proxy && Proxy->scene())
        for (QGraphicsView* View : Proxy->scene()->views())
            return View->window();
    return this;
}

bool TForm1::HelpShown() const
{
    return Help && Help->isVisible();
}

// The help is a window of its own, in front of the window that shows the
// lesson, which it keeps from the mouse while it is open.
void TForm1::ShowHelp(bool Shown)
{
    if (!Shown) {
        if (Help)
            Help->hide();
        return;
    }
    if (!Help) {
        Help = std::make_unique<HelpWindow>();
        // Closed by its own frame, it is closed for the session too.
        connect(Help.get(), &QDialog::finished, this, [this] {
            if (Lesson.HelpShown())
                Run(view::Command::CloseHelp);
        });
    }
    Help->ShowOver(ShownWindow());
}

// The window as large as its screen allows, and back. It goes only once the
// event is over, as the view that shows it may be where a key came from. An
// open help stays in front of the window that now shows the lesson.
void TForm1::ShowFullScreen(bool On)
{
    if (On == IsFullScreen())
        return;
    if (On) {
        QScreen* Screen = (window()->graphicsProxyWidget() ? nullptr : screen());
        FullScreen = std::make_unique<FullScreenView>(this);
        // Without a window manager nothing else makes the window as large as its screen.
        FullScreen->setGeometry((Screen ? Screen : FullScreen->screen())->geometry());
        // Nor does anything follow a screen that changes its size: the view
        // does, and draws the lesson as large as the new size allows.
        QScreen* Its = FullScreen->screen();
        connect(Its, &QScreen::geometryChanged, FullScreen.get(),
                [View = FullScreen.get(), Its] { View->setGeometry(Its->geometry()); });
        FullScreen->showFullScreen();
        FullScreen->activateWindow();
    } else {
        FullScreen->Release();
        FullScreen.release()->deleteLater();
    }
    Reshown();
    if (!On)
        emit FullScreenLeft();
}

void TForm1::Reshown()
{
    if (HelpShown())
        Help->ShowOver(ShownWindow());
}

// The window closes at any moment, its help with it; a run in progress takes
// no further step.
void TForm1::closeEvent(QCloseEvent* Event)
{
    Timer1->ArmIn(std::nullopt);
    if (Help)
        Help->close();
    Event->accept();
}

view::Focusable TForm1::FocusableOf(const QWidget* Widget) const
{
    if (Help && Widget->window() == Help.get())
        return view::Focusable::Help;
    if (Widget == PageControl1->tabBar())
        return view::Focusable::Tabs;
    if (Widget == mOut || mOut->isAncestorOf(Widget))
        return view::Focusable::Screen;
    if (Memo1 && (Widget == Memo1 || Memo1->isAncestorOf(Widget)))
        return view::Focusable::CopyText;
    if (Widget == Answer)
        return view::Focusable::Answer;
    for (lesson::Button Which : lesson::AllButtons)
        if (Widget == Buttons[lesson::IndexOf(Which)])
            return view::FocusableOf(Which);
    return view::Focusable::None;
}

void TForm1::MoveFocus(view::Focusable Where)
{
    QWidget* To = nullptr;
    switch (Where) {
    case view::Focusable::None: return;
    case view::Focusable::Tabs: To = PageControl1->tabBar(); break;
    case view::Focusable::Screen: To = mOut; break;
    case view::Focusable::CopyText:
        if (!Memo1)
            BuildCopyPage();
        To = Memo1;
        break;
    case view::Focusable::Help: To = Help.get(); break;
    case view::Focusable::Answer: To = Answer; break;
    default:
        if (const std::optional<lesson::Button> Which = view::ButtonOf(Where))
            To = Buttons[lesson::IndexOf(*Which)];
        break;
    }
    if (To)
        To->setFocus(Qt::OtherFocusReason);
}

widgets::ValuePanel* TForm1::PanelOf(const view::Place& Where) const
{
    if (const auto* Box = std::get_if<display::Box>(&Where))
        return Boxes[static_cast<std::size_t>(*Box)];
    const auto Cell = std::get<view::CellPlace>(Where);
    return ZA[static_cast<std::size_t>(Cell.Row - 1)][static_cast<std::size_t>(Cell.Col - 1)];
}

view::Heard TForm1::HeardOfLine(int LineNo) const
{
    return view::HeardOfLine(Lesson.Shown(), LineNo,
                             Lesson.Words().Program[static_cast<std::size_t>(LineNo - 1)],
                             &TForm1::Translated);
}

void TForm1::ShowLine(int LineNo)
{
    const view::LineLook& Look = Lesson.Shown().Line(LineNo);
    widgets::CodeRow* Row = CodeRows.CodeLabel(LineNo);
    Row->Show(Look);
    Row->SetDescription(Text(HeardOfLine(LineNo).Description));
    // Where the rows are taller than the scroll box, keep the current one in view.
    if (Look.Current)
        ScrollBox1->ensureWidgetVisible(Row, 0, 0);
}

void TForm1::ShowValue(const view::Place& Where)
{
    const view::ValueLook& Look = Lesson.Shown().Value(Where);
    const view::Heard Heard = view::HeardOf(Lesson.Shown(), Where, &TForm1::Translated);
    PanelOf(Where)->Show(Text(Look.Text), Look.Fill, Text(Heard.Value), Text(Heard.Description));
}

void TForm1::ShowScreen(int From)
{
    Out.Show(Lesson.Shown().Screen(), From);
}

void TForm1::EnableButton(lesson::Button Which, bool Enabled)
{
    Buttons[lesson::IndexOf(Which)]->setEnabled(Enabled);
}

void TForm1::ArmTimer(std::optional<int> Ms)
{
    Timer1->ArmIn(Ms);
}

// The step becomes the footer's accessible description, which a screen
// reader speaks for the focused button.
void TForm1::Say(const std::string& Sentence)
{
    Said = Text(Sentence);
    Describe();
}

// What a screen reader speaks for the focused button: the step's sentence,
// and in the predict mode the answers' verdict and the next question.
void TForm1::Describe()
{
    QString Spoken = Said;
    if (Lesson.Predicting())
        for (const QString& Part : {StripVerdict->text(), StripQuestion->text()})
            if (!Part.isEmpty())
                Spoken += (Spoken.isEmpty() ? QString() : QStringLiteral(". ")) + Part;
    for (QPushButton* Button : Buttons)
        if (Button->accessibleDescription() != Spoken)
            Button->setAccessibleDescription(Spoken);
}

void TForm1::ShowPage(int Page)
{
    PageControl1->setCurrentIndex(Page);
}
