/*
 * Shows the serial search rows as a read-only table model with five columns. setRows replaces the
 * whole set inside a model reset, so views re-read everything. data then reads each cell from
 * SerialRows by row index. An empty set is shown as one placeholder row rather than none.
 */
#include "reception/ui/SerialResultsModel.h"

#include "controls/ListPlaceholder.h"
#include "core/Regional.h"

namespace k9 {

void SerialResultsModel::setRows(SerialRows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int SerialResultsModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // Empty gives 1 for the placeholder row. Larger sets are capped at the int maximum that Qt's
    // row count can hold.
    return m_rows.isEmpty() ? 1 : int(qMin<qsizetype>(m_rows.size(), std::numeric_limits<int>::max()));
}

int SerialResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant SerialResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    if (m_rows.isEmpty())
        return index.column() == 0 ? QVariant(listrows::kPlaceholder) : QVariant();
    const qsizetype r = index.row();
    switch (index.column()) {
    case 0: return m_rows.document(r);
    case 1: return m_rows.customerName(r);
    case 2: return m_rows.serial(r);
    // Code and description are joined with a hyphen, e.g. code A1 and description Monitor give
    // "A1-Monitor".
    case 3: return m_rows.productCode(r) + u'-' + m_rows.description(r);
    case 4: {
        const QDateTime date = m_rows.date(r);
        // An invalid date shows as an empty cell. Otherwise the regional date comes first, then
        // the time with seconds.
        return date.isValid() ? formatDate(date.date()) + u' ' + date.time().toString(QStringLiteral("hh:mm:ss"))
                              : QString();
    }
    default: return {};
    }
}

QVariant SerialResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char16_t *const titles[] = {u"Documento", u"Cliente", u"Serial", u"Producto", u"Fecha"};
    // Out-of-range sections return an empty QVariant, so the titles array is never read past its
    // five entries.
    return section >= 0 && section < 5 ? QString::fromUtf16(titles[section]) : QVariant();
}

} // namespace k9
