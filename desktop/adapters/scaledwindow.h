#pragma once

#include <QGraphicsView>

class QGraphicsProxyWidget;

// A window that shows another, whole, at a scale below one (or, once shown,
// at any other: see SetScale).
//
// Qt's high-DPI scaling makes a window larger evenly, but not smaller: its
// painter never draws at a device-pixel ratio below one, so a window so scaled
// keeps its full-size drawing, cut off at the smaller size. Where the lesson
// must be smaller than designed, its window is drawn through this view
// instead: laid out at its own size and shown, input and all, at Scale. The
// shown window takes the content's title and fixed frame; closing it closes
// the content.
class ScaledWindow final : public QGraphicsView {
public:
    // Content must be a window without a parent; it stays the caller's.
    ScaledWindow(QWidget* Content, double Scale);
    ~ScaledWindow() override;

    // Shows the content at another Scale (and at its size now), the window's
    // fixed size with it.
    void SetScale(double Scale);
    double Scale() const { return transform().m11(); }

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    QWidget* m_Content;
    QGraphicsProxyWidget* m_Proxy;
};
