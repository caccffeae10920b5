#pragma once

#include "reports/catalogue/CatalogueRequest.h"

#include <QList>
#include <QString>

// What the "Filtros" dialog of the report catalogue offers for each kind, without its widgets.

namespace k9::catalogue {

// The dialog's fields, in the order they stack from the top.
enum class FilterField {
    Rma,            // EFRMA
    Operation,      // EFPresupuesto
    Technician,     // EFTecnico
    Supplier,       // EFTercero
    Client,         // EFCliente
    HostProduct,    // EFProducto
    ServiceProduct, // EFProducto2
    Serial,         // EFSerial
};

// The fields `kind` shows, top to bottom (none for the kinds without "&Filtrar").
QList<FilterField> filterFields(ReportKind kind);
// The dialog's height for `kind`.
int filtersHeight(ReportKind kind);
// The caption beside `field`. `budgets`: the options page chose "Presupuestos".
QString filterCaption(FilterField field, ReportKind kind, bool budgets);
// Whether the operation field looks up budgets (else service orders). Kind 4 reports on
// service orders only, so its field offers them whatever the options page holds.
bool operationIsBudget(ReportKind kind, bool budgets);
// Kinds 6 and 7 keep one product: choosing one empties the other and sets the source flag.
bool exclusiveProducts(ReportKind kind);

} // namespace k9::catalogue
