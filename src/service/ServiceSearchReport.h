#pragma once

#include "reports/Tk9RConsultaDoc_Rep.h"
#include "service/ServiceSearch.h"

#include <QString>

#include <memory>

namespace k9 {

// The names shown beside the Consulta page's code fields, for the report's filter lines.
struct SearchFilterNames
{
    QString operation; // the document chosen in EFPresupuesto, as its number
    QString technician;
    QString supplier;
    QString hostProduct;
    QString serviceProduct;
    QString customer;
};

// "DETALLE CONSULTA": the documents the Consulta page shows as the operations report, titled
// "PRESUPUESTOS" or "SERVICIOS" by what was searched, with the filters as its lines and, when
// asked, the documents' products and their lines. Null when no document is shown: the caller
// says "Archivo sin información.".
std::unique_ptr<reports::Tk9RConsultaDoc_Rep> searchReport(const ServiceSearch &search, const SearchFilterNames &names,
                                                           bool detailProducts, bool detailItems,
                                                           const QDateTime &printedAt = QDateTime::currentDateTime());
// The same report with its caption, title and company given (the report catalogue's).
std::unique_ptr<reports::Tk9RConsultaDoc_Rep> searchReport(const ServiceSearch &search, const SearchFilterNames &names,
                                                           bool detailProducts, bool detailItems,
                                                           reports::ReportContext context);

} // namespace k9
