#pragma once

#include <QGraphicsView>
#include <QPointer>
#include <QRect>

class QGraphicsProxyWidget;

// Shows a fixed-size window full screen: centred on its screen, as large as
// the screen allows, with even margins in the window's own background colour.
// The content is drawn at that scale, not stretched from its pixels, so text
// and lines stay crisp. While shown it holds the content, taken from its own
// window or from the view that showed it before; it gives it back when it
// goes, where and as it was.
class FullScreenView final : public QGraphicsView {
public:
    explicit FullScreenView(QWidget* Content);
    ~FullScreenView() override;

    // Gives the content back now and hides; the view itself can go later
    // (it may be where the key that left came from).
    void Release();
    // The content changed its size: it is shown whole again.
    void ContentResized();

    // The scale at which Content fits Screen whole.
    static double FittingScale(const QSize& Content, const QSize& Screen);

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;  // closing it closes the content

private:
    QPointer<QWidget> m_Content;
    QGraphicsProxyWidget* m_Proxy = nullptr;
    QPointer<QGraphicsProxyWidget> m_Before;  // the view that showed the content, if any
    QRect m_Geometry;                         // the content's own window, if it had one
    bool m_QuitOnClose = true;                // and whether closing it ended the program
    bool m_Released = false;
};
