#pragma once

#include "pages/Page.h"

#include <QScrollArea>

namespace k9::reports {

// The page area of the preview: one laid-out page painted at a zoom (100: the paper's own size
// on the screen), in a scroll area. Clicks on the page are passed on to the window.
class ReportPageView : public QScrollArea
{
    Q_OBJECT
public:
    explicit ReportPageView(QWidget *parent = nullptr);

    // The page shown (null: none); it must outlive the view or be replaced first.
    void setPage(const LaidOutPage *page);
    const LaidOutPage *page() const { return m_page; }
    void setZoom(int zoom);
    int zoom() const { return m_zoom; }
    // The zoom at which the whole page fits the visible area.
    int fittingZoom() const;
    // The page's size on the screen at the current zoom, in pixels.
    QSize pageSize() const;

    // One scroll increment (Left/Right, Up/Down) or to an end (Alt+Up/Down).
    void scrollBy(Qt::Orientation orientation, bool forward);
    void scrollToEnd(bool bottom);

signals:
    void pageClicked(Qt::MouseButton button);

private:
    class Canvas;
    double dotsPerMm(int zoom) const;
    void updateCanvas();

    const LaidOutPage *m_page = nullptr;
    int m_zoom = 100;
    Canvas *m_canvas;
};

} // namespace k9::reports
