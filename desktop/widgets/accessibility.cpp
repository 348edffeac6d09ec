/*
 * Gives Qt accessibility interfaces for widgets that paint their own text, and sends the events
 * that tell a screen reader when that text or the current row changes. Once installed, the factory
 * picks an interface by class name when Qt asks for one. The interfaces share a read-only text
 * base that asks its subclass for the content at each query and stores no copy. Events are
 * separate from this: widgets report a change through the Notify functions, and a reader may then
 * query the interface, so a widget should update its own state before it notifies.
 */
#include "desktop/widgets/accessibility.h"

#include <QAccessibleWidget>

#include <algorithm>

#include "desktop/widgets/codelisting.h"
#include "desktop/widgets/screenbox.h"
#include "desktop/widgets/valuepanel.h"

namespace widgets {

namespace {

// A widget that shows one short text and nothing else to act on: its name
// says what it is, its value and its text interface give what it shows.
class ShownText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ShownText(QWidget* Widget, QAccessible::Role Role = QAccessible::StaticText)
        : QAccessibleWidget(Widget, Role)
    {}

    virtual QString Content() const = 0;

    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        // The cast matters because the result is a void pointer: with two base classes, the text
        // interface lies at a different address than the object's start.
        if (Type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(Type);
    }

    QString text(QAccessible::Text Which) const override
    {
        if (Which == QAccessible::Value)
            return Content();
        return QAccessibleWidget::text(Which);
    }

    // QAccessibleTextInterface: the text is read-only and has no caret.
    void selection(int, int* StartOffset, int* EndOffset) const override { *StartOffset = *EndOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int StartOffset, int EndOffset) const override
    {
        const QString All = Content();
        // The end is settled first, so that it lies between 0 and the length and is a valid upper
        // bound for the clamp below. With eight characters, (2, -1) becomes (2, 8) and gives six
        // of them; (6, 4) becomes (4, 4) and gives an empty text.
        if (EndOffset < 0 || EndOffset > All.size())
            EndOffset = static_cast<int>(All.size());
        StartOffset = std::clamp(StartOffset, 0, EndOffset);
        return All.mid(StartOffset, EndOffset - StartOffset);
    }
    int characterCount() const override { return static_cast<int>(Content().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* StartOffset, int* EndOffset) const override
    {
        *StartOffset = 0;
        *EndOffset = characterCount();
        return {};
    }
};

class ValuePanelAccessible final : public ShownText {
public:
    explicit ValuePanelAccessible(ValuePanel* Panel)
        : ShownText(Panel)
    {}
    QString Content() const override { return static_cast<ValuePanel*>(widget())->SpokenValue(); }
};

// A listing row: its text exactly as the listing shows it, blanks included, and
// selected while it is the current line.
class CodeRowAccessible final : public ShownText {
public:
    explicit CodeRowAccessible(CodeRow* Row)
        : ShownText(Row)
    {}
    QString Content() const override { return static_cast<CodeRow*>(widget())->text(); }
    QAccessible::State state() const override
    {
        // Starts from the widget's general state, so that flags such as focus and visibility are
        // kept.
        QAccessible::State State = ShownText::state();
        State.selectable = true;
        State.selected = static_cast<CodeRow*>(widget())->IsCurrent();
        return State;
    }
};

// The screen before its text box is made: an empty read-only text, as the text
// box reads; once it is made, a plain container around it, which holds the text.
class ScreenBoxAccessible final : public ShownText {
public:
    explicit ScreenBoxAccessible(ScreenBox* Box)
        : ShownText(Box, QAccessible::EditableText)
    {}
    ScreenBox* Box() const { return static_cast<ScreenBox*>(widget()); }
    QString Content() const override { return {}; }
    QAccessible::Role role() const override
    {
        return Box()->EditorIfMade() ? QAccessible::Client : QAccessible::EditableText;
    }
    QAccessible::State state() const override
    {
        QAccessible::State State = ShownText::state();
        State.readOnly = true;
        State.multiLine = true;
        return State;
    }
    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        // Withdraws the text interface once the editor exists, in step with the role above;
        // otherwise a reader would find an empty text around the real one.
        if (Type == QAccessible::TextInterface && Box()->EditorIfMade())
            return nullptr;
        return ShownText::interface_cast(Type);
    }
};

QAccessibleInterface* Factory(const QString& ClassName, QObject* Object)
{
    // Qt passes the meta-object's class name, namespace included, so renaming a class or the
    // namespace means changing these strings too. The matched name is also what justifies the
    // unchecked cast.
    if (ClassName == QLatin1String("widgets::ValuePanel"))
        return new ValuePanelAccessible(static_cast<ValuePanel*>(Object));
    if (ClassName == QLatin1String("widgets::CodeRow"))
        return new CodeRowAccessible(static_cast<CodeRow*>(Object));
    if (ClassName == QLatin1String("widgets::ScreenBox"))
        return new ScreenBoxAccessible(static_cast<ScreenBox*>(Object));
    // Null declines the object, and Qt goes on to look for another interface for it.
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces()
{
    static const bool Installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)Installed;
}

void NotifyTextChanged(QObject* Object, const QString& Before, const QString& After)
{
    if (!QAccessible::isActive())
        return;
    // Position 0 with both whole texts reports a full replacement, not an edit within the text.
    QAccessibleTextUpdateEvent Event(Object, 0, Before, After);
    QAccessible::updateAccessibility(&Event);
}

void NotifySelected(QObject* Object, bool Selected)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent Event(Object, Selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
    QAccessible::updateAccessibility(&Event);
    QAccessible::State Changed;
    // This marks which flag changed, not its new value, so it is true for deselection as well; the
    // reader gets the new value from state().
    Changed.selected = true;
    QAccessibleStateChangeEvent StateEvent(Object, Changed);
    QAccessible::updateAccessibility(&StateEvent);
}

}  // namespace widgets
