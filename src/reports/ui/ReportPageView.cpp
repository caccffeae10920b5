/*
 * Shows one laid-out page in a scroll area. A private Canvas child, sized to the page at the
 * current zoom plus a grey margin, paints the paper and the page, and turns left and right clicks
 * into the view's pageClicked signal. The zoom is a percentage of the paper's real size, converted
 * to pixels per millimetre from the screen's logical DPI. setPage and setZoom both resize and
 * repaint the canvas through updateCanvas, so the page must be set before its size can be known.
 */
#include "reports/ui/ReportPageView.h"

#include "pages/PagePainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace k9::reports {

namespace {

constexpr int kPaperMargin = 8; // grey around the paper, in pixels

} // namespace

class ReportPageView::Canvas : public QWidget
{
public:
    explicit Canvas(ReportPageView *view) : m_view(view)
    {
        setObjectName(QStringLiteral("PreviewPage"));
        // paintEvent fills the whole canvas itself, so Qt is told it need not clear the background
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().dark());
        const LaidOutPage *page = m_view->page();
        if (!page)
            return;
        const QRect paper(QPoint(kPaperMargin, kPaperMargin), m_view->pageSize());
        painter.fillRect(paper, Qt::white);
        painter.setPen(Qt::black);
        // The rectangle is shrunk by one pixel so its right and bottom edges fall on the paper
        // rather than just outside it.
        painter.drawRect(paper.adjusted(0, 0, -1, -1));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(paper.topLeft());
        // The page at its size on the screen, scaled as a whole: fonts, given in points, grow
        // and shrink with the boxes they sit in.
        const double zoom = m_view->zoom() / 100.0;
        painter.scale(zoom, zoom);
        // The page is painted at the 100% dot density, and the painter's scale adds the zoom, so
        // page coordinates are the same at every zoom. For example, at 96 dpi and zoom 150, 3.78
        // dots per mm are drawn scaled by 1.5.
        paintPage(painter, *page, m_view->dotsPerMm(100));
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
            emit m_view->pageClicked(event->button());
        // The click is accepted so that it does not go on to the scroll area.
        event->accept();
    }

private:
    ReportPageView *m_view;
};

ReportPageView::ReportPageView(QWidget *parent) : QScrollArea(parent), m_canvas(new Canvas(this))
{
    setObjectName(QStringLiteral("QRPreview1"));
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    // The canvas keeps exactly the size updateCanvas gives it, so scroll bars appear whenever the
    // page is larger than the viewport.
    setWidgetResizable(false);
    setWidget(m_canvas);
    updateCanvas();
}

double ReportPageView::dotsPerMm(int zoom) const
{
    // For example, 96 dpi at zoom 100 gives 96 / 25.4 ≈ 3.78 pixels per mm, and at zoom 50 about
    // 1.89.
    return logicalDpiX() / 25.4 * zoom / 100.0;
}

void ReportPageView::setPage(const LaidOutPage *page)
{
    m_page = page;
    updateCanvas();
}

void ReportPageView::setZoom(int zoom)
{
    // A zoom below 1 is raised to 1, so the page never collapses to zero pixels.
    m_zoom = std::max(1, zoom);
    updateCanvas();
}

QSize ReportPageView::pageSize() const
{
    if (!m_page)
        return QSize();
    const double dots = dotsPerMm(m_zoom);
    // For example, an A4 width of 210 mm at 96 dpi and zoom 100 gives 210 × 3.78 ≈ 794 pixels.
    return QSize(static_cast<int>(std::lround(m_page->size.width() * dots)),
                 static_cast<int>(std::lround(m_page->size.height() * dots)));
}

int ReportPageView::fittingZoom() const
{
    if (!m_page || m_page->size.isEmpty())
        return m_zoom;
    // For example, an 800×600 viewport minus the margins leaves 784×584. An A4 page at 3.78 dots
    // per mm gives 784/794 ≈ 0.99 across and 584/1123 ≈ 0.52 down, so the fitting zoom is 52.
    const QSize room = viewport()->size() - QSize(2 * kPaperMargin, 2 * kPaperMargin);
    const double atFull = dotsPerMm(100);
    const double across = room.width() / (m_page->size.width() * atFull);
    const double down = room.height() / (m_page->size.height() * atFull);
    // Flooring keeps the fitted page within the room, and the result is never below 1.
    return std::max(1, static_cast<int>(std::floor(100 * std::min(across, down))));
}

void ReportPageView::scrollBy(Qt::Orientation orientation, bool forward)
{
    QScrollBar *bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    bar->triggerAction(forward ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
}

void ReportPageView::scrollToEnd(bool bottom)
{
    verticalScrollBar()->triggerAction(bottom ? QAbstractSlider::SliderToMaximum : QAbstractSlider::SliderToMinimum);
}

void ReportPageView::updateCanvas()
{
    const QSize paper = pageSize();
    // With no page, pageSize() is invalid and the canvas shrinks to a single pixel.
    m_canvas->resize(paper.isValid() ? paper + QSize(2 * kPaperMargin, 2 * kPaperMargin) : QSize(1, 1));
    m_canvas->update();
}

} // namespace k9::reports
