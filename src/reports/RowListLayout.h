#pragma once

#include "reports/LayoutKit.h"
#include "reports/ReportBands.h"
#include "reports/ReportHeading.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace k9::reports {

// A date the tables keep for "no date": null, or the day serial 0 (30/12/1899).
inline bool isBlankDate(const QDateTime &d)
{
    return !d.isValid() || d.date() == QDate(1899, 12, 30);
}

// A cell of free text that breaks into lines rather than being cut (the band grows).
inline ReportLabel wrapped(ReportLabel cell)
{
    cell.grow = true;
    return cell;
}

// A one-line band of cells, one per column, stepping the progress.
ReportBand rowBand(const QString &name, const QList<ReportLabel> &cells, double height = kRowHeight);

// The shared frame of the list layouts: the context's caption and heading, one or more bands
// per row read from the cursor. A cursor that fails half-way stops the run with kBandError.
template<typename Row>
class RowListLayout : public ReportLayout
{
public:
    RowListLayout(ReportContext context, RowCursor<Row> &rows) : m_context(std::move(context)), m_rows(rows) {}

    QString caption() const override { return m_context.caption; }
    // Every row read steps the progress once (its row band); bands that go with a row
    // (group headings, details) do not.
    qsizetype progressMaximum() const override { return m_rows.count(); }

    ReportBand titleBand() override { return reports::titleBand(heading()); }
    ReportBand pageHeaderBand() override { return reports::pageHeaderBand(heading()); }

    bool nextBand(ReportBand &band, QString &error) override
    {
        if (m_pending.isEmpty()) {
            Row row;
            if (!m_rows.next(row)) {
                if (!m_rows.error().isEmpty())
                    error = kBandError;
                return false;
            }
            m_pending = bandsOf(row);
            if (m_pending.isEmpty()) {
                error = kBandError;
                return false;
            }
        }
        band = m_pending.takeFirst();
        return true;
    }

    const ReportContext &context() const { return m_context; }

protected:
    // The filter lines and the column titles of this report.
    virtual QList<FilterLine> filterLines() const = 0;
    virtual QList<Column> columns() const = 0;
    // The bands a row prints, in order; exactly one of them steps the progress.
    virtual QList<ReportBand> bandsOf(const Row &row) = 0;

    ReportHeading heading() const
    {
        return {m_context.company, m_context.title, m_context.printedAt, m_context.boldHeadings,
                filterLines(),     titlesOf(columns()), paper()};
    }

private:
    ReportContext m_context;
    RowCursor<Row> &m_rows;
    QList<ReportBand> m_pending;
};

} // namespace k9::reports
