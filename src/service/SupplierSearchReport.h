#pragma once

#include "reports/Tk9RConsultaTer_Rep.h"
#include "service/SupplierSearch.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace k9 {

// The names shown beside the "Terceros" page's filter fields, for the report's filter lines.
struct SupplierFilterNames
{
    QString operation;      // the service order chosen in ETDocServ, as its number
    QString hostProduct;
    QString serviceProduct;
};

// "&Imprimir" of the "Terceros" page: "TERCEROS RMA" with the supplier, its address and
// phone, the filters and the orders shown, and their lines with "Detallar Items" (numbered
// from 1 in each order). Null when no order is shown: the caller says
// "Archivo sin información.".
std::unique_ptr<reports::Tk9RConsultaTer_Rep> supplierSearchReport(const SupplierSearch &search,
                                                                   const SupplierFilterNames &names, bool detailItems,
                                                                   const QDateTime &printedAt =
                                                                       QDateTime::currentDateTime());
// The same report from a supplier, its filters and what they found, with its caption, title
// and company given (the report catalogue's).
std::unique_ptr<reports::Tk9RConsultaTer_Rep> supplierSearchReport(const SupplierCard &supplier,
                                                                   const SupplierSearchFilters &filters,
                                                                   const SupplierSearchResult &result,
                                                                   const SupplierFilterNames &names, bool detailItems,
                                                                   reports::ReportContext context);

} // namespace k9
