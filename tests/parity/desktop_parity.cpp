// The desktop's side of the parity test: drives the window with a sequence of
// a user's actions, as a user would, and after each prints what the window
// shows, in the records the page's side prints (web/tests/browser/parity.mjs
// holds the format and the actions), so that the two frontends can be
// compared record by record.
//
//   desktop_parity [--lang ru|en] ACTIONS     records on standard output
//
// The window is shown offscreen as designed; Auto's timer runs out when the
// test says (a tick), just when its step is due.

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "desktop/Unit1.h"
#include "desktop/appsetup.h"
#include "tests/support/formcontrols.h"
#include "view/statetext.h"

namespace {

// A key as the actions name it, as Qt has it, and the character it types
// into a text field that takes it (none: it types nothing).
struct KeyName {
    const char* Name;
    Qt::Key QtKey;
    Qt::KeyboardModifiers Keypad;
    const char* Types = "";
};
const KeyName KeyNames[] = {
    {"PageDown", Qt::Key_PageDown, Qt::NoModifier},
    {"PageUp", Qt::Key_PageUp, Qt::NoModifier},
    {"Home", Qt::Key_Home, Qt::NoModifier},
    {"End", Qt::Key_End, Qt::NoModifier},
    {"Space", Qt::Key_Space, Qt::NoModifier, " "},
    {"Enter", Qt::Key_Return, Qt::NoModifier},
    {"NumpadEnter", Qt::Key_Enter, Qt::KeypadModifier},
    {"+", Qt::Key_Plus, Qt::NoModifier, "+"},
    {"-", Qt::Key_Minus, Qt::NoModifier, "-"},
    {"=", Qt::Key_Equal, Qt::NoModifier, "="},
    {"NumpadAdd", Qt::Key_Plus, Qt::KeypadModifier, "+"},
    {"NumpadSubtract", Qt::Key_Minus, Qt::KeypadModifier, "-"},
    {"F1", Qt::Key_F1, Qt::NoModifier},
    {"F2", Qt::Key_F2, Qt::NoModifier},
    {"F11", Qt::Key_F11, Qt::NoModifier},
    {"Escape", Qt::Key_Escape, Qt::NoModifier},
    {"Tab", Qt::Key_Tab, Qt::NoModifier},
    {"ArrowLeft", Qt::Key_Left, Qt::NoModifier},
    {"ArrowRight", Qt::Key_Right, Qt::NoModifier},
    {"ArrowUp", Qt::Key_Up, Qt::NoModifier},
    {"ArrowDown", Qt::Key_Down, Qt::NoModifier},
    {"0", Qt::Key_0, Qt::NoModifier, "0"},
    {"1", Qt::Key_1, Qt::NoModifier, "1"},
    {"2", Qt::Key_2, Qt::NoModifier, "2"},
    {"3", Qt::Key_3, Qt::NoModifier, "3"},
    {"4", Qt::Key_4, Qt::NoModifier, "4"},
    {"5", Qt::Key_5, Qt::NoModifier, "5"},
    {"6", Qt::Key_6, Qt::NoModifier, "6"},
    {"7", Qt::Key_7, Qt::NoModifier, "7"},
    {"8", Qt::Key_8, Qt::NoModifier, "8"},
    {"9", Qt::Key_9, Qt::NoModifier, "9"},
    // The keypad's digits with Num Lock on.
    {"Numpad0", Qt::Key_0, Qt::KeypadModifier, "0"},
    {"Numpad1", Qt::Key_1, Qt::KeypadModifier, "1"},
    {"Numpad2", Qt::Key_2, Qt::KeypadModifier, "2"},
    {"Numpad3", Qt::Key_3, Qt::KeypadModifier, "3"},
    {"Numpad4", Qt::Key_4, Qt::KeypadModifier, "4"},
    {"Numpad5", Qt::Key_5, Qt::KeypadModifier, "5"},
    {"Numpad6", Qt::Key_6, Qt::KeypadModifier, "6"},
    {"Numpad7", Qt::Key_7, Qt::KeypadModifier, "7"},
    {"Numpad8", Qt::Key_8, Qt::KeypadModifier, "8"},
    {"Numpad9", Qt::Key_9, Qt::KeypadModifier, "9"},
};

class Driver {
public:
    Driver()
        : W(Form)
    {
        Form.show();
        QApplication::setActiveWindow(&Form);
        if (!QTest::qWaitForWindowActive(&Form))
            Fault = "the lesson's window did not become the active window";
        if (!Strip || !Answer)
            Fault = "the window has no predict strip (Predict) or no value field (PredictAnswer)";
        Settle();
    }

    // Why the window cannot be driven as a user would, if it cannot: every
    // record after that would show a window that took no key.
    const std::string& Failed() const { return Fault; }

    // Runs one action; false where the line cannot be read.
    bool Run(const QString& Line)
    {
        Skipped.clear();
        const QString Verb = Line.section(QLatin1Char(' '), 0, 0);
        const QString Argument = Line.section(QLatin1Char(' '), 1).trimmed();
        if (Verb == QLatin1String("click") && Argument.startsWith(QLatin1String("row ")))
            ClickRow(Argument.mid(4).toInt());
        else if (Verb == QLatin1String("click"))
            Click(Argument);
        else if (Verb == QLatin1String("value"))
            TypeValue(Argument);
        else if (Verb == QLatin1String("tab"))
            ClickTab(Argument.toInt());
        else if (Verb == QLatin1String("focus"))
            FocusOn(Argument);
        else if (Verb == QLatin1String("tick"))
            support::RunOutTimer(Form, W.Timer1);
        else if (Verb == QLatin1String("key"))
            return Key(Argument);
        else
            return false;
        Settle();
        return true;
    }

    std::string Record() const
    {
        const view::predict::Shown Predict = Form.Core().Prediction();
        std::string Text = view::SessionText(Form.Core());
        Text += "predict: " + std::string(Predict.On ? "on" : "off") + "\n";
        Text += "predict question: " + Predict.Question + "\n";
        Text += "predict asks value: " + std::string(Predict.AsksValue ? "yes" : "no") + "\n";
        Text += "predict verdict: " + Predict.Verdict + "\n";
        Text += "predict score: " + Predict.Score + "\n";
        Text += "predict frame: " + std::to_string(Predict.Frame) + "\n";
        Text += "shown page: " + std::to_string(W.PageControl1->currentIndex()) + "\n";
        Text += "shown help: " + std::string(HelpShown() ? "shown" : "hidden") + "\n";
        Text += "shown full screen: " + std::string(Form.IsFullScreen() ? "on" : "off") + "\n";
        Text += "shown focus: " + std::string(view::NameOf(FocusShown())) + "\n";
        Text += "shown predict: " + std::string(Strip->isVisible() ? "on" : "off") + "\n";
        Text += "shown question: " + StripText("PredictQuestion") + "\n";
        Text += "shown value field: " + std::string(Answer->isVisible() ? "shown" : "hidden") + "\n";
        Text += "shown verdict: " + StripText("PredictVerdict") + "\n";
        Text += "shown score: " + StripText("PredictScore") + "\n";
        Text += "shown frame: " + std::to_string(FramedRow()) + "\n";
        if (!Skipped.empty())
            Text += "skipped: " + Skipped + "\n";
        return Text;
    }

private:
    // The help is a window of its own.
    static QWidget* Help()
    {
        for (QWidget* Window : QApplication::topLevelWidgets())
            if (Window->objectName() == QStringLiteral("Help"))
                return Window;
        return nullptr;
    }
    bool HelpShown() const { return Help() && Help()->isVisible(); }

    // What the window system delivered after the action: deferred deletes,
    // the help made active as a window manager does.
    void Settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (HelpShown() && QApplication::activeWindow() != Help())
            Activate(Help(), "the help");
        if (!QApplication::activeWindow() || !QApplication::activeWindow()->isVisible())
            Activate(Shown(), "the lesson's window");
    }

    // Window made the active one, as a window manager does, and waited for
    // (bounded) until it is; the keys go to the active window's focus.
    void Activate(QWidget* Window, const char* Which)
    {
        QApplication::setActiveWindow(Window);
        if (!QTest::qWaitFor([Window] { return QApplication::activeWindow() == Window; }) && Fault.empty())
            Fault = std::string(Which) + " did not become the active window";
    }

    // The window on the screen that shows the lesson: the full-screen view,
    // or the window itself.
    QWidget* Shown()
    {
        for (QWidget* Window : QApplication::topLevelWidgets())
            if (Window->objectName() == QStringLiteral("FullScreen") && Window->isVisible())
                return Window;
        return &Form;
    }

    QWidget* Control(const QString& Name) const
    {
        if (Name == QLatin1String("PageControl1"))
            return W.PageControl1->tabBar();
        if (Name == QLatin1String("Memo1"))
            return W.CopyPage();
        return Form.findChild<QWidget*>(Name);
    }

    // A click in the middle of a control, where it shows; with the help open
    // (it keeps the lesson's window from the mouse), on the help.
    void Click(const QString& Name)
    {
        QWidget* Target = Control(Name);
        if (!Target)
            return;
        if (HelpShown()) {
            QApplication::setActiveWindow(Help());
            return;
        }
        if (!Target->isVisible())
            return;
        // To what lies there, as the window system gives a click: in the
        // listing's box, the row under the pointer.
        const QPoint Middle = Target->rect().center();
        QWidget* Hit = Target->childAt(Middle);
        if (!Hit)
            Hit = Target;
        QTest::mouseClick(Hit, Qt::LeftButton, {}, Hit->mapFrom(Target, Middle));
    }

    void ClickTab(int N)
    {
        if (HelpShown()) {
            QApplication::setActiveWindow(Help());
            return;
        }
        QTabBar* Tabs = W.PageControl1->tabBar();
        QTest::mouseClick(Tabs, Qt::LeftButton, {}, Tabs->tabRect(N).center());
    }

    // A click in the middle of a row of the listing, where it shows; with the
    // help open, on the help.
    void ClickRow(int LineNo)
    {
        widgets::CodeRow* Row = W.Row(LineNo);
        if (!Row)
            return;
        if (HelpShown()) {
            QApplication::setActiveWindow(Help());
            return;
        }
        if (Row->isVisible())
            QTest::mouseClick(Row, Qt::LeftButton);
    }

    // The predict mode's value field clicked, where it shows (it takes the
    // focus), the text typed into it key by key, and Return; with the help
    // open, the click falls on the help.
    void TypeValue(const QString& Text)
    {
        if (HelpShown()) {
            QApplication::setActiveWindow(Help());
            return;
        }
        if (!Answer->isVisible())
            return;
        QTest::mouseClick(Answer, Qt::LeftButton);
        Settle();
        for (const QChar Typed : Text) {
            // Qt's key codes of the printable ASCII characters are their codes, in capitals.
            Send(static_cast<Qt::Key>(Typed.toUpper().unicode()), Qt::NoModifier, false, QString(Typed));
            Settle();
        }
        Send(Qt::Key_Return, Qt::NoModifier, false);
    }

    // The text of a label of the predict mode's strip.
    std::string StripText(const char* Name) const
    {
        const auto* Label = Form.findChild<QLabel*>(QString::fromLatin1(Name));
        return Label ? Label->text().toStdString() : "(none)";
    }

    // The listing's row that shows the keyboard's frame, 0 for none.
    int FramedRow() const
    {
        for (int LineNo = 1; LineNo <= static_cast<int>(W.CodeRows.size()); ++LineNo)
            if (W.Row(LineNo)->IsFramed())
                return LineNo;
        return 0;
    }

    // A control not shown, or disabled, cannot take the focus.
    void FocusOn(const QString& Name)
    {
        if (QWidget* Target = Control(Name); Target && Target->isVisible() && Target->isEnabled())
            Target->setFocus(Qt::OtherFocusReason);
    }

    bool Key(QString Written)
    {
        const bool Held = Written.endsWith(QLatin1String(" held"));
        if (Held)
            Written.chop(5);
        Qt::KeyboardModifiers With;
        for (bool Found = true; Found;) {
            Found = false;
            for (const auto& [Prefix, Modifier] : {std::pair{"Shift+", Qt::ShiftModifier},
                                                   {"Ctrl+", Qt::ControlModifier},
                                                   {"Alt+", Qt::AltModifier},
                                                   {"Meta+", Qt::MetaModifier}})
                if (Written.startsWith(QLatin1String(Prefix))
                    && Written.size() > static_cast<qsizetype>(std::strlen(Prefix))) {
                    With |= Modifier;
                    Written.remove(0, static_cast<qsizetype>(std::strlen(Prefix)));
                    Found = true;
                }
        }
        for (const KeyName& Known : KeyNames) {
            if (Written != QLatin1String(Known.Name))
                continue;
            Qt::Key QtKey = Known.QtKey;
            const bool Back = With.testFlag(Qt::ShiftModifier);
            if (QtKey == Qt::Key_Tab && Back)
                QtKey = Qt::Key_Backtab;
            // Tab and Shift+Tab where a window and a page part are left out
            // on both sides, and said so.
            if (Known.QtKey == Qt::Key_Tab && !(With & ~Qt::ShiftModifier))
                Skipped = TabLeftOut(!Back, Held ? 2 : 1);
            if (!Skipped.empty())
                return true;
            Send(QtKey, With | Known.Keypad, Held, QString::fromLatin1(Known.Types));
            Settle();
            return true;
        }
        return false;
    }

    // A key to the control that has the focus, as the window system sends
    // it, with the character it types; held: its first press and one repeat.
    void Send(Qt::Key QtKey, Qt::KeyboardModifiers With, bool Held, const QString& Types = {})
    {
        for (bool Repeat : {false, true}) {
            if (Repeat && !Held)
                break;
            QWidget* Target =
                QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
            if (!Target)
                return;
            QKeyEvent Down(QEvent::KeyPress, QtKey, With, Types, Repeat);
            QApplication::sendEvent(Target, &Down);
        }
        if (QWidget* Target = QApplication::focusWidget()) {
            QKeyEvent Up(QEvent::KeyRelease, QtKey, With, Types, false);
            QApplication::sendEvent(Target, &Up);
        }
    }

    // Why Presses of Tab (Next) or of Shift+Tab are left out, if they are
    // (web/tests/browser/parity.mjs says why): in the help, or where they
    // would take the focus round the window's keyboard order, from its last
    // control to its first or back. Qt moves the focus along the window's
    // focus chain to the next control that takes it by Tab, and goes round
    // where the chain passes the window itself
    // (QApplicationPrivate::focusNextPrevChild_helper, here with public calls).
    std::string TabLeftOut(bool Next, int Presses) const
    {
        if (FocusShown() == view::Focusable::Help)
            return "in the help";
        if (GoesRound(QApplication::focusWidget(), Next, Presses))
            return Next ? "past the end of the keyboard order" : "past the start of the keyboard order";
        return {};
    }

    bool GoesRound(const QWidget* From, bool Next, int Presses) const
    {
        if (From && From->window() != &Form)
            From = Form.focusWidget();  // shown through the full-screen view
        for (; From && Presses > 0; --Presses) {
            const QWidget* To = From;
            bool AfterWindow = false;
            bool SeenWindow = false;
            for (const QWidget* Test = From->nextInFocusChain(); Test && Test != From;
                 Test = Test->nextInFocusChain()) {
                if (Test->isWindow())
                    SeenWindow = true;
                const QWidget* Proxy = Test->focusProxy();
                while (Proxy && Proxy->focusProxy())
                    Proxy = Proxy->focusProxy();
                const QWidget* Taker = Proxy ? Proxy : Test;
                const bool TakesTab =
                    Taker->isEnabled() && (Taker->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
                // A compound control is tabbed into and out of, never round inside.
                const bool Compound = Proxy && (Next ? Proxy->isAncestorOf(Test) : Test->isAncestorOf(Proxy));
                if (TakesTab && !Compound && Test->isVisibleTo(&Form) && Test->isEnabled() && From != Proxy) {
                    To = Test;
                    AfterWindow = SeenWindow;
                    if (Next)
                        break;
                }
            }
            if (To == From)
                return false;  // nowhere else to go
            if (Next ? AfterWindow : !AfterWindow)
                return true;
            From = To;
        }
        return false;
    }

    // Where the keyboard focus is, in the session's words; a view that shows
    // the window full screen gives it on to the control it shows.
    view::Focusable FocusShown() const
    {
        const QWidget* Focused = QApplication::focusWidget();
        if (Focused && Focused->window() != &Form && Focused->window() != Help())
            Focused = Form.focusWidget();
        if (Focused && Focused == Answer)
            return view::Focusable::Answer;
        return W.FocusableOf(Focused, Help());
    }

    TForm1 Form{nullptr, support::TestClock()};
    FormControls W;
    // The predict mode's strip and its value field, by their names.
    QWidget* Strip = Form.findChild<QWidget*>(QStringLiteral("Predict"));
    QLineEdit* Answer = Form.findChild<QLineEdit*>(QStringLiteral("PredictAnswer"));
    std::string Fault;
    std::string Skipped;  // why the last action was left out, if it was
};

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication Application(argc, argv);
    QString Language = QStringLiteral("ru");
    QString Path;
    const QStringList Args = QCoreApplication::arguments();
    for (int n = 1; n < Args.size(); ++n) {
        if (Args[n] == QLatin1String("--lang") && n + 1 < Args.size())
            Language = Args[++n];
        else
            Path = Args[n];
    }
    QFile Actions(Path);
    if (Path.isEmpty() || !Actions.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "usage: desktop_parity [--lang ru|en] ACTIONS\n");
        return 2;
    }
    SetUpApplication(Application, Language);
    Driver Lesson;
    if (!Lesson.Failed().empty()) {
        std::fprintf(stderr, "desktop_parity: on opening, %s\n", Lesson.Failed().c_str());
        return 1;
    }
    std::string Out = "# action 0: open\n" + Lesson.Record() + "\n";
    int N = 0;
    int LineNo = 0;
    while (!Actions.atEnd()) {
        ++LineNo;
        const QString Raw = QString::fromUtf8(Actions.readLine()).chopped(0).trimmed();
        const QString Line = Raw.section(QLatin1Char('#'), 0, 0).trimmed();
        if (Line.isEmpty())
            continue;
        if (!Lesson.Run(Line)) {
            std::fprintf(stderr, "line %d: cannot read \"%s\"\n", LineNo, qPrintable(Raw));
            return 2;
        }
        if (!Lesson.Failed().empty()) {
            std::fputs(Out.c_str(), stdout);
            std::fprintf(stderr, "desktop_parity: after line %d (%s), %s\n", LineNo, qPrintable(Line),
                         Lesson.Failed().c_str());
            return 1;
        }
        Out += "# action " + std::to_string(++N) + ": " + Line.toStdString() + "\n" + Lesson.Record() + "\n";
        if (Out.size() > (1 << 20)) {
            std::fputs(Out.c_str(), stdout);
            Out.clear();
        }
    }
    std::fputs(Out.c_str(), stdout);
    return 0;
}
