#include "desktop/adapters/fullscreenview.h"

#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>

#include <algorithm>

#include "desktop/adapters/roundtabproxy.h"
#include "view/fit.h"

FullScreenView::FullScreenView(QWidget* Content)
    : m_Content(Content)
{
    setObjectName(QStringLiteral("FullScreen"));
    setWindowTitle(Content->windowTitle());
    setWindowIcon(Content->windowIcon());
    if (QGraphicsProxyWidget* Before = Content->graphicsProxyWidget()) {
        m_Before = Before;
        Before->setWidget(nullptr);
        for (QGraphicsView* View : Before->scene()->views())
            View->hide();
    } else {
        m_Geometry = Content->geometry();
        // Embedding takes it away: an embedded window is not one whose
        // closing ends the program.
        m_QuitOnClose = Content->testAttribute(Qt::WA_QuitOnClose);
    }
    auto* Scene = new QGraphicsScene(this);
    m_Proxy = new RoundTabProxy;
    m_Proxy->setWidget(Content);
    Scene->addItem(m_Proxy);
    m_Proxy->setPos(0, 0);  // not where the window stood on the screen
    Scene->setSceneRect(QRectF(QPointF(0, 0), Content->size()));
    setScene(Scene);
    setBackgroundBrush(Content->palette().window());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignCenter);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setFocusPolicy(Qt::StrongFocus);
    // Keys go on to the content's own controls.
    Scene->setFocusItem(m_Proxy);
}

FullScreenView::~FullScreenView()
{
    Release();
}

void FullScreenView::Release()
{
    if (m_Released || !m_Content)
        return;
    m_Released = true;
    m_Proxy->setWidget(nullptr);
    if (m_Before) {
        m_Before->setWidget(m_Content);
        m_Before->setPos(0, 0);
        for (QGraphicsView* View : m_Before->scene()->views())
            View->show();
    } else {
        // Inside the view the window counted as shown, and as one the view
        // draws: it must be hidden and shown anew to reach the screen again,
        // and be once more the window whose closing ends the program.
        m_Content->hide();
        m_Content->setAttribute(Qt::WA_DontShowOnScreen, false);
        m_Content->setAttribute(Qt::WA_QuitOnClose, m_QuitOnClose);
        m_Content->setGeometry(m_Geometry);
        m_Content->show();
    }
    m_Content->activateWindow();
    hide();
}

double FullScreenView::FittingScale(const QSize& Content, const QSize& Screen)
{
    return view::fit::FullScreen({Content.width(), Content.height()}, {Screen.width(), Screen.height()})
        .Scale;
}

void FullScreenView::resizeEvent(QResizeEvent* Event)
{
    QGraphicsView::resizeEvent(Event);
    const double Scale = FittingScale(m_Content->size(), viewport()->size());
    setTransform(QTransform::fromScale(Scale, Scale));
}

void FullScreenView::ContentResized()
{
    if (!m_Content || !scene())
        return;
    scene()->setSceneRect(QRectF(QPointF(0, 0), m_Content->size()));
    const double Scale = FittingScale(m_Content->size(), viewport()->size());
    setTransform(QTransform::fromScale(Scale, Scale));
}

void FullScreenView::closeEvent(QCloseEvent* Event)
{
    if (!m_Content || m_Content->close())
        Event->accept();
    else
        Event->ignore();
}
