/*
 * Builds the "TERCEROS RMA" report from a supplier search. The first overload takes the search's
 * supplier, filters and result. It makes a current report context with "TERCEROS RMA" as both
 * caption and title, stamps the given print time on it, and passes everything to the second
 * overload. The second returns null when no document was found. Otherwise it copies the supplier
 * card and the chosen filters into the report's filter lines. Only when items are detailed does it
 * copy the result lines and renumber them within each owning order before building the report.
 */
#include "service/SupplierSearchReport.h"

#include "core/Regional.h"

namespace k9 {

std::unique_ptr<reports::Tk9RConsultaTer_Rep> supplierSearchReport(const SupplierSearch &search,
                                                                   const SupplierFilterNames &names, bool detailItems,
                                                                   const QDateTime &printedAt)
{
    const QString title = QStringLiteral("TERCEROS RMA");
    reports::ReportContext context = reports::ReportContext::current(title, title);
    context.printedAt = printedAt;
    return supplierSearchReport(search.supplier(), search.filters(), search.result(), names, detailItems,
                                std::move(context));
}

std::unique_ptr<reports::Tk9RConsultaTer_Rep> supplierSearchReport(const SupplierCard &supplier,
                                                                   const SupplierSearchFilters &f,
                                                                   const SupplierSearchResult &result,
                                                                   const SupplierFilterNames &names, bool detailItems,
                                                                   reports::ReportContext context)
{
    // Only an empty document list decides this, so lines without documents never make a report,
    // and the caller is left to say there is nothing to print.
    if (result.documents.isEmpty())
        return nullptr;

    reports::ConsultaTerFilters filters;
    filters.thirdPartyCode = supplier.code;
    filters.thirdPartyName = supplier.name;
    filters.address = supplier.address;
    filters.phone = supplier.phone;
    // The operation name is printed only when a document key was chosen (above 0); with key 0 the
    // line stays blank even if names.operation holds text.
    filters.operationNumber = f.documentKey > 0 ? names.operation : QString();
    filters.hostProductCode = f.hostProduct;
    filters.hostProductName = names.hostProduct;
    filters.serviceProductCode = f.serviceProduct;
    filters.serviceProductName = names.serviceProduct;
    filters.returnFrom = formatDate(f.returnFrom);
    filters.returnTo = formatDate(f.returnTo);

    reports::ConsultaTerFlags flags;
    flags.detailItems = detailItems;

    // The lines come together by order; each order's are numbered from 1.
    QList<TPresupuesto> lines;
    if (detailItems) {
        lines.reserve(result.lines.size());
        // owner starts at -1, so the first line always opens a new count. Example: owner keys 7,
        // 7, 9, 7 give numbers 1, 2, 1, 1, so one order's lines must be consecutive to be counted
        // as one run.
        qint64 owner = -1;
        int number = 0;
        for (const TPresupuesto &line : result.lines) {
            number = line.ownerKey == owner ? number + 1 : 1;
            owner = line.ownerKey;
            // The number is set on the appended copy, so result.lines itself keeps its own
            // lineNumber values.
            lines << line;
            lines.last().lineNumber = number;
        }
    }
    return std::make_unique<reports::Tk9RConsultaTer_Rep>(std::move(context), std::move(filters), flags,
                                                          result.documents, lines);
}

} // namespace k9
