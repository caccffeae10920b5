#pragma once

#include "reports/LayoutKit.h"
#include "reports/ReportBands.h"
#include "reports/ReportHeading.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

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

// The shared frame of the list and document layouts: the context's caption and heading, the
// bands of each row read from the cursor, then the summary band, if any. A cursor that fails
// half-way, or ends before the count it promised (the rows changed under the report), stops
// the run with the layout's band message.
template<typename Row>
class RowListLayout : public ReportLayout
{
public:
    RowListLayout(ReportContext context, RowCursor<Row> &rows) : m_context(std::move(context)), m_rows(&rows) {}
    RowListLayout(ReportContext context, std::unique_ptr<RowCursor<Row>> rows)
        : m_context(std::move(context)), m_owned(std::move(rows)), m_rows(m_owned.get())
    {
    }

    QString caption() const override { return m_context.caption; }
    // Every row read steps the progress once (its row band); bands that go with a row
    // (group headings, items, details, amounts) do not.
    qsizetype progressMaximum() const override { return m_rows->count(); }
    ReportBand titleBand() override { return reports::titleBand(heading()); }
    ReportBand pageHeaderBand() override { return reports::pageHeaderBand(heading()); }
    bool nextBand(ReportBand &band, QString &error) override
    {
        if (m_pending.isEmpty()) {
            Row row;
            if (!m_rows->next(row)) {
                if (!m_rows->error().isEmpty() || m_read < m_rows->count()) {
                    error = bandError();
                    return false;
                }
                if (m_summaryDone)
                    return false;
                m_summaryDone = true;
                std::optional<ReportBand> summary = summaryBand();
                if (!summary)
                    return false;
                band = std::move(*summary);
                return true;
            }
            ++m_read;
            m_pending = bandsOf(row);
            if (m_pending.isEmpty()) {
                error = bandError();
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
    // The band after the last row (totals, legends); none by default.
    virtual std::optional<ReportBand> summaryBand() { return std::nullopt; }
    // What a band that cannot be printed says.
    virtual QString bandError() const { return kBandError; }

    ReportHeading heading() const
    {
        return {m_context.company, m_context.title, m_context.printedAt, m_context.boldHeadings,
                filterLines(),     titlesOf(columns()), paper()};
    }

private:
    ReportContext m_context;
    std::unique_ptr<RowCursor<Row>> m_owned;
    RowCursor<Row> *m_rows;
    QList<ReportBand> m_pending;
    qsizetype m_read = 0;
    bool m_summaryDone = false;
};

} // namespace k9::reports
