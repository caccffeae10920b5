#include "controls/ListColumns.h"

#include "controls/ListPlaceholder.h"
#include "controls/VorelList.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>
#include <numeric>

namespace k9 {

namespace {

constexpr int kCellPadding = 8;    // the margins of a drawn cell and its column lines
constexpr int kCaptionPadding = 16; // the header's own margins around a caption
constexpr int kNarrowest = 24;     // a text column squeezed for the whole ones keeps this much

} // namespace

ColumnFitter *ColumnFitter::attach(TVorelList *list, const QSet<int> &whole)
{
    auto *fitter = new ColumnFitter(list, whole);
    list->viewport()->installEventFilter(fitter);
    fitter->fit();
    return fitter;
}

ColumnFitter::ColumnFitter(TVorelList *list, const QSet<int> &whole) : QObject(list), m_list(list), m_whole(whole)
{
    if (QHeaderView *header = list->header()) {
        header->setStretchLastSection(false);
        for (int s = 0; s < header->count(); ++s)
            m_start << header->sectionSize(s);
    }
}

bool ColumnFitter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        fit();
    return QObject::eventFilter(watched, event);
}

void ColumnFitter::fit()
{
    QHeaderView *header = m_list->header();
    if (!header || !header->model())
        return;
    const int count = header->count();
    const QFontMetrics cellFont(m_list->font());
    const QFontMetrics captionFont(header->font());
    QList<int> content(count);
    for (int s = 0; s < count; ++s)
        content[s] = captionFont.horizontalAdvance(header->model()->headerData(s, Qt::Horizontal).toString())
                     + kCaptionPadding;
    for (int row = 0; row < m_list->count(); ++row) {
        const QString text = m_list->item(row)->text();
        if (row == 0 && m_list->count() == 1 && text == listrows::kPlaceholder)
            break;
        const QStringList cells = text.split(u'\t');
        for (int s = 0; s < count && s < cells.size(); ++s)
            content[s] = qMax(content[s], cellFont.horizontalAdvance(cells[s]) + kCellPadding);
    }

    QList<int> widths(count);
    QList<int> text;
    for (int s = 0; s < count; ++s) {
        if (m_whole.contains(s)) {
            // Never narrower than designed: an editor placed over the column needs that room.
            widths[s] = qMax(content[s], s < m_start.size() ? m_start[s] : 0);
        } else {
            const int start = s < m_start.size() ? m_start[s] : content[s];
            widths[s] = qMin(content[s], qMax(start, kNarrowest));
            text << s;
        }
    }

    // Within the list: room left goes first to the text columns that are cut; room missing
    // is taken from the text columns, the wider giving more.
    const int available = m_list->viewport()->width();
    int spare = available - std::accumulate(widths.begin(), widths.end(), 0);
    if (spare > 0) {
        for (int s : std::as_const(text)) {
            const int wanted = qMin(spare, content[s] - widths[s]);
            if (wanted > 0) {
                widths[s] += wanted;
                spare -= wanted;
            }
        }
        // What is still left is shared by the text columns in the measure of their starting
        // widths, so that an empty list looks as designed rather than one column taking it all.
        int starts = 0;
        for (int s : std::as_const(text))
            starts += s < m_start.size() ? qMax(1, m_start[s]) : 1;
        if (spare > 0 && starts > 0) {
            const int share = spare;
            for (int s : std::as_const(text)) {
                const int weight = s < m_start.size() ? qMax(1, m_start[s]) : 1;
                const int more = int(qint64(share) * weight / starts);
                widths[s] += more;
                spare -= more;
            }
        }
        // The rounding remainder, or everything when no column holds text, goes to the last.
        if (spare > 0 && count > 0)
            widths[count - 1] += spare;
    } else if (spare < 0) {
        int squeezable = 0;
        for (int s : std::as_const(text))
            squeezable += qMax(0, widths[s] - kNarrowest);
        const int missing = qMin(-spare, squeezable);
        for (int s : std::as_const(text)) {
            if (squeezable <= 0)
                break;
            const int share = qMax(0, widths[s] - kNarrowest);
            widths[s] -= int(qint64(missing) * share / squeezable);
        }
        // What the shares left over by rounding down comes off the widest text column.
        int over = std::accumulate(widths.begin(), widths.end(), 0) - available;
        if (over > 0 && !text.isEmpty()) {
            const int widest = *std::max_element(text.begin(), text.end(),
                                                 [&widths](int a, int b) { return widths[a] < widths[b]; });
            widths[widest] = qMax(kNarrowest, widths[widest] - over);
        }
    }
    for (int s = 0; s < count; ++s)
        header->resizeSection(s, widths[s]);
    m_list->viewport()->update();
}

} // namespace k9
