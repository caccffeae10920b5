#pragma once

#include "reports/catalogue/CatalogueRequest.h"
#include "service/SearchConditions.h"

// The statements of the reports by payments (kind 0) and by dates (kind 1), as their builders
// run them in the module directory: the receptions of the request's filters, every value bound.

namespace k9::catalogue {

// Each reception with the operation its status pairs it with: statuses 4 to 8 with their
// service order, 3 with its budget, the others with any operation or none. The filters hold
// for every row, whichever pairing it met; the order is "Ordenar Por"'s.
SearchStatement pagosStatement(const CatalogueRequest &request);
// The receptions of the filters with their dates, in "Ordenar Por"'s order.
SearchStatement fechasStatement(const CatalogueRequest &request);

// "Ordenar Por" as the header prints it: 0 "Fecha", 1 "Cliente", 2 "RMA".
QString receptionOrderName(int orderBy);

} // namespace k9::catalogue
