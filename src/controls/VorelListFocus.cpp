/*
 * A QListWidget whose rows are drawn by ListRowDelegate, optionally aligned to a header whose
 * offset follows the horizontal scroll bar. Inserted rows, changed data and a model reset each
 * schedule a deferred fitNumberSections. That call widens right-aligned header sections to the
 * widest cell text found in any row. The row helpers forward to the listrows functions. paintEvent
 * adds empty rows and column lines below the last real row.
 */
#include "controls/VorelListFocus.h"

#include "controls/ListDrawing.h"
#include "controls/ListPlaceholder.h"
#include "controls/ListRowDelegate.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

namespace k9 {

TVorelListFocus::TVorelListFocus(QWidget *parent) : QListWidget(parent), m_delegate(new ListRowDelegate(this))
{
    setItemDelegate(m_delegate);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QPalette p = palette();
    p.setColor(QPalette::Base, listcolours::kBackground);
    setPalette(p);
    connect(model(), &QAbstractItemModel::rowsInserted, this, &TVorelListFocus::scheduleFit);
    connect(model(), &QAbstractItemModel::dataChanged, this, &TVorelListFocus::scheduleFit);
    connect(model(), &QAbstractItemModel::modelReset, this, &TVorelListFocus::scheduleFit);
}

void TVorelListFocus::scheduleFit()
{
    // Calls are coalesced: nothing is queued while one fit is pending, without a header, or when
    // no section is right-aligned.
    if (m_fitPending || !m_header || m_delegate->rightAligned().isEmpty())
        return;
    m_fitPending = true;
    // A zero-delay timer runs after control returns to the event loop, so a burst of inserted rows
    // costs one pass. With `this` as context, the lambda is dropped if the list is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        m_fitPending = false;
        fitNumberSections();
    });
}

bool TVorelListFocus::fitNumberSections()
{
    if (!m_header || !hasRows())
        return false;
    const QFontMetrics metrics(font());
    bool grew = false;
    for (int section : m_delegate->rightAligned()) {
        // Section numbers outside the header, and hidden sections, are passed over.
        if (section < 0 || section >= m_header->count() || m_header->isSectionHidden(section))
            continue;
        int needed = 0;
        for (int row = 0; row < count(); ++row)
            needed = qMax(needed, wholeCellWidth(metrics, m_delegate->cellText(model()->index(row, 0), section), true));
        // A section only ever grows. A section of 80 px whose widest number needs 95 px becomes 95
        // px; one that needs 60 px stays at 80 px.
        if (needed > m_header->sectionSize(section)) {
            m_header->resizeSection(section, needed);
            grew = true;
        }
    }
    if (grew)
        doItemsLayout(); // the rows are wider: the sideways scroll range follows
    return grew;
}

void TVorelListFocus::setHeader(QHeaderView *header)
{
    // The previous header stops following the scroll bar. The QPointer is null when that header
    // was already destroyed, so nothing is disconnected then.
    if (m_header)
        disconnect(horizontalScrollBar(), nullptr, m_header, nullptr);
    m_header = header;
    m_delegate->setHeader(header);
    if (header) {
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, header, &QHeaderView::setOffset);
        // Cells follow the section widths, so a resized section repaints the rows.
        connect(header, &QHeaderView::sectionResized, viewport(), qOverload<>(&QWidget::update));
    }
    // Row widths depend on the header, so the layout and the sideways scroll range are recomputed.
    doItemsLayout();
}

void TVorelListFocus::resetRows()
{
    listrows::reset(this);
}

bool TVorelListFocus::hasRows() const
{
    return listrows::hasRows(this);
}

int TVorelListFocus::rowCountOwn() const
{
    return listrows::count(this);
}

QListWidgetItem *TVorelListFocus::appendRow(const QString &text)
{
    return listrows::append(this, text);
}

void TVorelListFocus::removeRow(int row)
{
    listrows::remove(this, row);
}

void TVorelListFocus::paintEvent(QPaintEvent *event)
{
    QListWidget::paintEvent(event);
    // The space below the last row: empty rows and the column lines.
    QPainter painter(viewport());
    const int rows = count();
    int top = 0;
    // With no rows there is no row height to copy; the font height plus 3 px is used instead.
    int height = fontMetrics().height() + 3;
    if (rows > 0) {
        const QRect last = visualRect(model()->index(rows - 1, 0));
        top = last.bottom() + 1;
        // The filler rows take the last row's height, unless that height is zero.
        height = last.height() > 0 ? last.height() : height;
    }
    // When the last row ends at or below the viewport's bottom, there is no space left to fill.
    if (top >= viewport()->height())
        return;
    paintEmptyRows(&painter, this, rows, top, height, m_delegate->striped());
    // The offset is the negated scroll value, so the lines move with the content: scrolled 50 px
    // right, the columns start at -50.
    const int left = -horizontalScrollBar()->value();
    paintColumnLines(&painter, this, m_header, left, top,
                     m_delegate->striped() ? listcolours::kStripedLine : m_delegate->lineColour());
}

} // namespace k9
