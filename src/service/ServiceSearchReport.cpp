/*
 * Builds the operations report from a finished ServiceSearch. The first overload picks the title
 * from whether budgets were searched, stamps the print time and hands a ReportContext to the
 * second. The second turns the search filters, and the names shown beside them, into the report's
 * filter lines, then copies the found documents, products and lines into it. It returns null when
 * the search found no document.
 */
#include "service/ServiceSearchReport.h"

#include "core/Globals.h"
#include "core/Regional.h"

namespace k9 {

namespace {

// The texts of a pair of boxes: both or neither set no condition and print nothing.
QString pairText(bool first, bool second, const QString &firstText, const QString &secondText)
{
    // Both boxes ticked or both clear set no condition, so the line stays empty; contacted alone
    // gives "Contactados", and both ticked give "".
    if (first == second)
        return {};
    return first ? firstText : secondText;
}

} // namespace

std::unique_ptr<reports::Tk9RConsultaDoc_Rep> searchReport(const ServiceSearch &search, const SearchFilterNames &names,
                                                           bool detailProducts, bool detailItems,
                                                           const QDateTime &printedAt)
{
    // One word serves as both the caption and the title of the context.
    const QString title = search.searchesBudgets() ? QStringLiteral("PRESUPUESTOS") : QStringLiteral("SERVICIOS");
    reports::ReportContext context = reports::ReportContext::current(title, title);
    context.printedAt = printedAt;
    return searchReport(search, names, detailProducts, detailItems, std::move(context));
}

std::unique_ptr<reports::Tk9RConsultaDoc_Rep> searchReport(const ServiceSearch &search, const SearchFilterNames &names,
                                                           bool detailProducts, bool detailItems,
                                                           reports::ReportContext context)
{
    const SearchResult &result = search.result();
    // Checked before any filter is read, so an empty result builds no report at all.
    if (result.documents.isEmpty())
        return nullptr;
    const SearchFilters &f = search.filters();
    const bool budgets = search.searchesBudgets();

    reports::ConsultaDocFilters filters;
    filters.documentCode = f.rma;
    // The operation number prints only when a document key was chosen; a key of zero or below
    // blanks the line even when a name was passed.
    filters.operationNumber = f.documentKey > 0 ? names.operation : QString();
    filters.technicianCode = f.technician;
    filters.technicianName = names.technician;
    filters.thirdPartyCode = f.supplier;
    filters.thirdPartyName = names.supplier;
    filters.hostProductCode = f.hostProduct;
    filters.hostProductName = names.hostProduct;
    filters.serviceProductCode = f.serviceProduct;
    filters.serviceProductName = names.serviceProduct;
    filters.clientCode = f.customer;
    filters.clientName = names.customer;
    filters.serial = f.serial;
    filters.contactText = pairText(f.contacted, f.notContacted, QStringLiteral("Contactados"),
                                   QStringLiteral("Sin Contactar"));
    QStringList states;
    if (const QString t = pairText(f.totalized, f.toTotalize, QStringLiteral("Totalizados"),
                                   QStringLiteral("Por Totalizar"));
        !t.isEmpty())
        states << t;
    // The two status pairs join with " / ": totalized alone plus pending alone gives "Totalizados
    // / Pendientes", and a pair with both or neither set drops out.
    if (const QString t = pairText(f.processed, f.pending, search.processedCaption(), QStringLiteral("Pendientes"));
        !t.isEmpty())
        states << t;
    filters.documentStatusText = states.join(QStringLiteral(" / "));
    filters.dateFrom = formatDate(f.emissionFrom);
    filters.dateTo = formatDate(f.emissionTo);

    reports::ConsultaDocFlags flags;
    flags.budgets = budgets;
    flags.detailProducts = detailProducts;
    // Item detail needs product detail too; asking for items alone prints neither.
    flags.detailItems = detailProducts && detailItems;

    // The report takes plain products, so each search product is reduced to its item.
    QList<TProductos> products;
    products.reserve(result.products.size());
    for (const SearchProduct &p : result.products)
        products << p.item;
    return std::make_unique<reports::Tk9RConsultaDoc_Rep>(std::move(context), std::move(filters), flags,
                                                          result.documents, products, result.lines);
}

} // namespace k9
