#pragma once

#include "core/Money.h"
#include "reports/RowListLayout.h"

#include <QDate>
#include <QString>

namespace k9::reports {

// The filter texts of the reception reports by payments and by dates. The client line
// prints when a client code is given, the others when their text is.
struct ReceptionFilters
{
    QString clientCode;
    QString clientName;
    QString rma;
    QDate from;
    QDate to;
    QString orderedBy; // "Fecha", "Cliente", "RMA"
    QString status;    // the status line ("Pendientes / Recibidos")
};

QList<FilterLine> receptionFilterLines(const ReceptionFilters &f);

// A reception with the amounts of its operation (none: zero), as the payments report reads it.
struct RMAPaymentRow
{
    QString code;         // RMA_CODIGO
    int status = 0;       // RMA_STATUSDOC
    QString contact;      // RMA_CONTACTO
    QString contactPhone; // RMA_TLFCONTACTO
    Money review;         // RMA_MONTOTOTALREV
    Money netTotal;       // FRI_TOTALNETO of the operation paired with it
    Money advance;        // RMA_ADELANTO

    // " Monto Adelantado": what the customer has paid, the review and the advance.
    Money paidAhead() const { return review + advance; }
    // " Por Pagar": the operation less the advance; negative when the advance exceeds it.
    Money toPay() const { return netTotal - advance; }
    // " Total RMA": the operation and the review.
    Money total() const { return netTotal + review; }
};

// The receptions with their review, service, advance and what is left to pay (landscape).
class Tk9RPagos_Rep : public RowListLayout<RMAPaymentRow>
{
public:
    Tk9RPagos_Rep(ReportContext context, ReceptionFilters filters, RowCursor<RMAPaymentRow> &rows);

    ReportPaper paper() const override;

protected:
    QList<FilterLine> filterLines() const override { return receptionFilterLines(m_filters); }
    QList<Column> columns() const override;
    QList<ReportBand> bandsOf(const RMAPaymentRow &row) override;

private:
    ReceptionFilters m_filters;
};

} // namespace k9::reports
