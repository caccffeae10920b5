#pragma once

#include "reports/catalogue/CatalogueRequest.h"
#include "service/SearchConditions.h"

// The statements of the stock list (kind 5) and the service inventory listing (kind 10), as
// their builders run them on the module connection, every value bound.

namespace k9::catalogue {

// The stock of `deposit` (the option FC_DEPOSITOSERV) in the product range, from the company
// data tables: the stock window's search.
SearchStatement existenciaStatement(const CatalogueRequest &request, qint64 deposit);
// The service inventory's products in the range and department, in code order.
SearchStatement inventarioStatement(const CatalogueRequest &request);

} // namespace k9::catalogue
