/*
 * Builds the "HISTORIAL" report from what a ProductHistory shows. The product, its serial and the
 * four filter dates, formatted as text, go into the report's filter block. The print time is
 * stamped on the report context.
 */
#include "service/ProductHistoryReport.h"

#include "core/Regional.h"

namespace k9 {

std::unique_ptr<reports::Tk9RHistorial_Rep> historyReport(const ProductHistory &history, const QDateTime &printedAt)
{
    // With no row there is no report, so nothing else is read.
    if (history.rows().isEmpty())
        return nullptr;
    const HistoryInput &in = history.input();
    const HistoryFilters &f = history.filters();
    reports::HistorialFilters filters;
    filters.productCode = in.productCode;
    filters.productName = in.description;
    filters.serial = in.serial;
    filters.emissionFrom = formatDate(f.emissionFrom);
    filters.emissionTo = formatDate(f.emissionTo);
    filters.deliveryFrom = formatDate(f.deliveryFrom);
    filters.deliveryTo = formatDate(f.deliveryTo);
    // The same text is passed as both arguments of the context.
    const QString title = QStringLiteral("HISTORIAL");
    reports::ReportContext context = reports::ReportContext::current(title, title);
    context.printedAt = printedAt;
    return std::make_unique<reports::Tk9RHistorial_Rep>(std::move(context), std::move(filters), history.rows());
}

} // namespace k9
