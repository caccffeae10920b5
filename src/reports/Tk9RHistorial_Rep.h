#pragma once

#include "core/Records.h"
#include "reports/DocumentLayouts.h"
#include "reports/LayoutKit.h"
#include "reports/ReportBands.h"
#include "reports/ReportHeading.h"
#include "reports/RowListLayout.h"

#include <QList>
#include <QString>

#include <memory>

namespace k9::reports {

// The criteria of the history report as its filter lines print them; a line shows when its
// value (or code) is given.
struct HistorialFilters
{
    QString productCode;
    QString productName;
    QString serial;
    QString emissionFrom; // "dd/mm/yyyy"
    QString emissionTo;
    QString deliveryFrom;
    QString deliveryTo;
    QString technicianCode;
    QString technicianName;
    QString supplierCode;
    QString supplierName;
};

// The service lines of one product and serial across its RMAs: one band per line, then the
// totals (all lines, the approved ones, their number). A line's amount is its service, its
// labour and its part price with the tax at the line's own rate.
class Tk9RHistorial_Rep : public RowListLayout<TPresupuesto>
{
public:
    static constexpr double kSummaryHeight = 52;

    Tk9RHistorial_Rep(ReportContext context, HistorialFilters filters, const QList<TPresupuesto> &rows);

    QList<FilterLine> filterLines() const override;
    static QList<Column> lineColumns();
    static Money amountOf(const TPresupuesto &row);

protected:
    QList<Column> columns() const override { return lineColumns(); }
    QList<ReportBand> bandsOf(const TPresupuesto &row) override;
    std::optional<ReportBand> summaryBand() override;

private:
    HistorialFilters m_filters;
    Money m_total;
    Money m_approved;
    int m_count = 0;
};

} // namespace k9::reports
