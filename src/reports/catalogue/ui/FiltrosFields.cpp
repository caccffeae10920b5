/*
 * Answers, for each report kind, what the "Filtros" dialog shows: which fields and in what order,
 * how tall the dialog is, and each field's caption. It also answers two rules about the operation
 * and product fields. The functions are plain switches over the kind with no shared state, so they
 * can be asked in any order.
 */
#include "reports/catalogue/ui/FiltrosFields.h"

namespace k9::catalogue {

QList<FilterField> filterFields(ReportKind kind)
{
    using F = FilterField;
    // Existencia and Inventario break out to the empty list: they show no field.
    switch (kind) {
    case ReportKind::Pagos:
    case ReportKind::Fechas:
        return {F::Rma, F::Client};
    case ReportKind::General:
        return {F::Technician, F::Client, F::HostProduct, F::ServiceProduct, F::Serial};
    case ReportKind::Documentos:
        return {F::Rma, F::Operation, F::Technician, F::Supplier, F::Client, F::HostProduct, F::ServiceProduct,
                F::Serial};
    case ReportKind::Terceros:
        return {F::Rma, F::Operation, F::HostProduct, F::ServiceProduct};
    case ReportKind::Citas:
    case ReportKind::CitasProductos:
        return {F::Rma, F::Client, F::HostProduct, F::ServiceProduct, F::Serial};
    case ReportKind::Historial:
        return {F::Rma, F::Technician, F::Supplier};
    case ReportKind::Tareas:
        return {F::Rma};
    case ReportKind::Existencia:
    case ReportKind::Inventario:
        break;
    }
    return {};
}

// The height grows with the fields shown: one field 150, two 170, three 200, eight 340. The
// default of 240 serves the kinds with four or five fields and the kinds with none.
int filtersHeight(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Pagos:
    case ReportKind::Fechas:
        return 170;
    case ReportKind::Documentos:
        return 340;
    case ReportKind::Historial:
        return 200;
    case ReportKind::Tareas:
        return 150;
    default:
        return 240;
    }
}

QString filterCaption(FilterField field, ReportKind kind, bool budgets)
{
    switch (field) {
    case FilterField::Rma:
        return QStringLiteral("RMA");
    case FilterField::Operation:
        // Terceros gets its own caption before operationIsBudget is asked, and that function would
        // say service orders for it anyway.
        if (kind == ReportKind::Terceros)
            return QStringLiteral("Presupuesto    : ");
        return operationIsBudget(kind, budgets) ? QStringLiteral("Doc. Presupuesto") : QStringLiteral("Doc. Servicio");
    case FilterField::Technician:
        return kind == ReportKind::General ? QStringLiteral("Recibido por   :") : QStringLiteral("Tecnico");
    case FilterField::Supplier:
        return QStringLiteral("Tercero");
    case FilterField::Client:
        return QStringLiteral("Cliente");
    case FilterField::HostProduct:
        return QStringLiteral("Inventario k9");
    case FilterField::ServiceProduct:
        // The doubled ampersand shows one "&" in a Qt label instead of marking a mnemonic.
        return QStringLiteral("Inventario G&&S");
    case FilterField::Serial:
        return QStringLiteral("Serial");
    }
    return {};
}

bool operationIsBudget(ReportKind kind, bool budgets)
{
    return budgets && kind != ReportKind::Terceros;
}

bool exclusiveProducts(ReportKind kind)
{
    return kind == ReportKind::Citas || kind == ReportKind::CitasProductos;
}

} // namespace k9::catalogue
