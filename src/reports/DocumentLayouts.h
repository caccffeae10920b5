#pragma once

// What the document layouts (consultation, operations, outside repairs) share: filter lines
// shown by a code, rows grouped under their owner's key, and the short texts of line states.

#include "core/Money.h"
#include "reports/LayoutKit.h"
#include "reports/ReportHeading.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace k9::reports {

// Rows grouped by the key of the row they belong to, each group in the order given. Finding
// a row's children by key keeps them under the right owner whatever order the owners come
// in and whatever owners the caller left out. The rows are shared, not copied: the groups are
// runs of positions into them, so grouping a hundred thousand items costs one pass.
template<typename Row>
class RowsByOwner
{
public:
    RowsByOwner() = default;
    RowsByOwner(const QList<Row> &rows, const std::function<qint64(const Row &)> &ownerOf) : m_rows(rows)
    {
        // Each owner's run: its rows counted first, then laid out one run after another.
        std::vector<qint64> owners;
        owners.reserve(size_t(rows.size()));
        m_runs.reserve(rows.size() / 2 + 1);
        for (const Row &row : rows) {
            owners.push_back(ownerOf(row));
            ++m_runs[owners.back()].count;
        }
        qsizetype start = 0;
        for (auto it = m_runs.begin(); it != m_runs.end(); ++it) {
            it->start = start;
            start += it->count;
            it->count = 0;
        }
        m_positions.resize(owners.size());
        for (size_t i = 0; i < owners.size(); ++i) {
            Run &run = m_runs[owners[i]];
            m_positions[size_t(run.start + run.count++)] = qsizetype(i);
        }
    }
    QList<Row> of(qint64 owner) const
    {
        QList<Row> group;
        const auto it = m_runs.constFind(owner);
        if (it == m_runs.cend())
            return group;
        group.reserve(it->count);
        for (qsizetype i = it->start; i < it->start + it->count; ++i)
            group.append(m_rows.at(m_positions[size_t(i)]));
        return group;
    }

private:
    struct Run
    {
        qsizetype start = 0;
        qsizetype count = 0;
    };
    QList<Row> m_rows;
    QHash<qint64, Run> m_runs;
    std::vector<qsizetype> m_positions;
};

// A document cursor handed over with its ownership: lists become a ListCursor.
template<typename Row>
std::unique_ptr<RowCursor<Row>> cursorOver(QList<Row> rows)
{
    return std::make_unique<ListCursor<Row>>(std::move(rows));
}

// Short texts of a line's state in the operation reports: a budget line 0 "E", 1 "A",
// 2 "NA"; a service line 0 "EE", 1 "I", 2 "P", 3 "T", 4 "ET", 5 "C". Empty outside the list.
QString budgetLineStateShort(int state);
QString serviceLineStateShort(int state);

inline const QString kBudgetLegend = QStringLiteral("A = Aprobado, E = En Espera, NA = No Aprobado");
inline const QString kServiceLegend =
    QStringLiteral("EE = En Espera, I = Iniciado, P = Parado, T = Terminado, ET = En Tercero, C = Cancelado.");

// A line's amount as the operation reports show it: its price plus the tax at its own rate.
inline Money lineAmountWithTax(Money price, Money taxPercent)
{
    return price + taxOf(price, taxPercent);
}

// Money, dates and date-times as the files keep them behind a cell's text.
inline QVariant moneyValue(Money m)
{
    return QVariant::fromValue(m);
}

// A date or date-time behind a cell; nothing for no date (the cell keeps its empty text).
inline QVariant dateValue(const QDateTime &d)
{
    return d.isValid() ? QVariant(d.date()) : QVariant();
}
inline QVariant dateTimeValue(const QDateTime &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// The columns laid side by side from the left margin, each `gap` units after the one before.
QList<Column> columnsSideBySide(QList<Column> columns, double left = 0, double gap = 2);

// A caption and its amount on one line (" Monto Revisión :" 1.234,50), the amount right-aligned
// in its own box so that it is never cut.
QList<ReportLabel> captionedAmount(const QString &name, const QString &caption, Money amount, double left,
                                   double captionWidth, double amountWidth, double top = kCellTop);

} // namespace k9::reports
