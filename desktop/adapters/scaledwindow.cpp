#include "desktop/adapters/scaledwindow.h"

#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>

#include <cmath>

#include "desktop/adapters/dialogframe.h"
#include "desktop/adapters/placement.h"
#include "desktop/adapters/roundtabproxy.h"

namespace {

QSize ShownSize(const QSize& Content, double Scale)
{
    return {static_cast<int>(std::ceil(Content.width() * Scale)),
            static_cast<int>(std::ceil(Content.height() * Scale))};
}

}  // namespace

ScaledWindow::ScaledWindow(QWidget* Content, double Scale)
    : m_Content(Content)
{
    // Where the window stood on the screen means nothing inside the view; a
    // window shown there before would take its place along.
    Content->move(0, 0);
    auto* Scene = new QGraphicsScene(this);
    m_Proxy = new RoundTabProxy;
    m_Proxy->setWidget(Content);
    Scene->addItem(m_Proxy);
    m_Proxy->setPos(0, 0);
    Scene->setSceneRect(QRectF(QPointF(0, 0), Content->size()));
    setScene(Scene);
    // Keys go on to the control that had the focus in the window: without a
    // focus item the scene gives its first Tab to the window's first control.
    Scene->setFocusItem(m_Proxy);
    setTransform(QTransform::fromScale(Scale, Scale));

    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The content's own controls take the focus; the view only passes keys on.
    setFocusPolicy(Qt::StrongFocus);

    ApplyFixedDialogFrame(this, ShownSize(Content->size(), Scale));
    setWindowTitle(Content->windowTitle());
    connect(Content, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    PlaceOnDesktopCentre(this);
}

ScaledWindow::~ScaledWindow()
{
    // Gives the content back to its owner rather than deleting it with the scene.
    m_Proxy->setWidget(nullptr);
}

void ScaledWindow::SetScale(double Scale)
{
    // The content may have changed its size since: the scene follows it.
    scene()->setSceneRect(QRectF(QPointF(0, 0), m_Content->size()));
    setTransform(QTransform::fromScale(Scale, Scale));
    // Only the size: new window flags would hide a shown window.
    setFixedSize(ShownSize(m_Content->size(), Scale));
}

void ScaledWindow::closeEvent(QCloseEvent* Event)
{
    if (m_Content->close())
        Event->accept();
    else
        Event->ignore();
}
