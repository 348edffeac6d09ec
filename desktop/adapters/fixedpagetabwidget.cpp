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
    explicit FixedPageStyle(QObject* Owner)
        : QProxyStyle(QApplication::style()->name())
    {
        setParent(Owner);
    }

    QRect subElementRect(SubElement Element, const QStyleOption* Option, const QWidget* Widget) const override
    {
        if (Element == SE_TabWidgetTabContents && Option != nullptr) {
            const QRect& R = Option->rect;
            return {R.left() + 4, R.top() + 24, R.width() - 8, R.height() - 28};
        }
        return QProxyStyle::subElementRect(Element, Option, Widget);
    }
};

}  // namespace

FixedPageTabWidget::FixedPageTabWidget(QWidget* parent)
    : QTabWidget(parent)
{
    // Owned by this widget; QWidget keeps only a guarded pointer to its style, so
    // deleting the style together with the widget is safe.
    setStyle(new FixedPageStyle(this));
}
