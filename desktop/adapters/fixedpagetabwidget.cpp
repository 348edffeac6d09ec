#include "desktop/adapters/fixedpagetabwidget.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

// Changes only where QTabWidget puts its pages. It is set on the tab widget alone:
// a widget's own style is not inherited by its children, so the tab bar, the
// pages and their contents keep drawing with the application style.
class FixedPageStyle final : public QProxyStyle {
public:
    // A style set on a widget cannot share the application's style object (a proxy
    // takes ownership of its base), so make a fresh one of the same kind.
    FixedPageStyle(QObject* Owner, const QMargins& Inset)
        : QProxyStyle(QApplication::style()->name())
        , m_Inset(Inset)
    {
        setParent(Owner);
    }

    QRect subElementRect(SubElement Element, const QStyleOption* Option, const QWidget* Widget) const override
    {
        if (Element == SE_TabWidgetTabContents && Option != nullptr)
            return Option->rect.marginsRemoved(m_Inset);
        return QProxyStyle::subElementRect(Element, Option, Widget);
    }

private:
    QMargins m_Inset;
};

}  // namespace

FixedPageTabWidget::FixedPageTabWidget(QWidget* parent, const QMargins& Inset)
    : QTabWidget(parent)
{
    // Owned by this widget; QWidget keeps only a guarded pointer to its style, so
    // deleting the style together with the widget is safe.
    setStyle(new FixedPageStyle(this, Inset));
}
