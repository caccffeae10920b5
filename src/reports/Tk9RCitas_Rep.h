#pragma once

#include "core/Records.h"
#include "reports/RowListLayout.h"

#include <QDate>
#include <QString>

namespace k9::reports {

// The filter texts of the appointment reports, as the caller chose them. A line prints when
// its code (client, product) or its text is given.
struct AppointmentFilters
{
    QString clientCode;
    QString clientName;
    QString productCode;
    QString productName;
    QString serial;
    QString rma;
    QString status; // "Pendientes", or the status chosen
    QString reason;
    QDate from;
    QDate to;
};

// The filter lines both appointment reports print under the title.
QList<FilterLine> appointmentFilterLines(const AppointmentFilters &f);

// The list of scheduled appointments: one band per appointment, in the order given.
class Tk9RCitas_Rep : public RowListLayout<TRegCitas>
{
public:
    Tk9RCitas_Rep(ReportContext context, AppointmentFilters filters, RowCursor<TRegCitas> &rows);

protected:
    QList<FilterLine> filterLines() const override { return appointmentFilterLines(m_filters); }
    QList<Column> columns() const override;
    QList<ReportBand> bandsOf(const TRegCitas &row) override;

private:
    AppointmentFilters m_filters;
};

} // namespace k9::reports
