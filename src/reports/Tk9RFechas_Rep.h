#pragma once

#include "reports/Tk9RPagos_Rep.h"

#include <QDate>
#include <QDateTime>

#include <optional>

namespace k9::reports {

// A reception with its dates, as the report by dates reads it. Empty dates are null.
struct RMADateRow
{
    QString code;         // RMA_CODIGO
    int status = 0;       // RMA_STATUSDOC
    QString contact;      // RMA_CONTACTO
    QString contactPhone; // RMA_TLFCONTACTO
    QDateTime issued;     // RMA_FECHA
    QDateTime ended;      // RMA_FECHATERMINO
    QDateTime estimated;  // RMA_FECHADEENTREGA

    // Calendar days from the estimated date to the end (or `today` when not ended); 0 when
    // the reception ended in time or has no estimated date. The times of day do not count.
    qint64 daysLate(const QDate &today) const;
    // Calendar days from the issue to the end (or `today`); none without an issue date.
    std::optional<qint64> totalDays(const QDate &today) const;
};

// The receptions with their issue, end and estimated dates, days late and days in all
// (landscape). "Today" is the day of printing unless a caller sets another.
class Tk9RFechas_Rep : public RowListLayout<RMADateRow>
{
public:
    Tk9RFechas_Rep(ReportContext context, ReceptionFilters filters, RowCursor<RMADateRow> &rows);

    void setToday(const QDate &today) { m_today = today; }
    QDate today() const { return m_today; }

    ReportPaper paper() const override;

protected:
    QList<FilterLine> filterLines() const override { return receptionFilterLines(m_filters); }
    QList<Column> columns() const override;
    QList<ReportBand> bandsOf(const RMADateRow &row) override;

private:
    ReceptionFilters m_filters;
    QDate m_today;
};

} // namespace k9::reports
