#pragma once

#include "core/Money.h"
#include "data/Database.h"
#include "printformats/PrintDocument.h"
#include "service/ServiceLines.h"

#include <QString>

// A budget (print kind 29) or service order (kind 30) as its print formats print it: the
// header record, one row per received product (fields 0 to 8) and one row per line (fields 20
// to 27), the lines ordered by their item and numbered within it.
namespace k9 {

struct ServicePrintHeader
{
    QString number;   // 1_00
    QString name;     // 1_01: FC_DESCRIPCION, else the contact name
    QString address;  // 1_02
    QString taxId;    // 1_03
    QString phone;    // 1_04: FC_TELEFONO, else the contact phone
    QString salesman; // 1_05: FV_DESCRIPCION of RMA_VENDEDOR
    Money gross;      // 1_06: G
    Money tax;        // 1_07
    Money advance;    // 1_08
    Money total;      // 1_09: G with tax
    Money paid;       // 1_10
};

// The customer and salesman values of the header, read from SClientes and SVendedores; what is
// not found stays empty (or the contact's).
void fillPrintParties(Database &db, ServicePrintHeader &header, const QString &customerCode, const QString &contactName,
                      const QString &contactPhone, const QString &salesmanCode);

// The line status texts as printed: the mode's, and "Cancelado" (5) for a service order.
QString printedStatusText(ServiceMode mode, int status);

PrintDocument servicePrintDocument(ServiceMode mode, const ServicePrintHeader &header, const ServiceLines &lines);

// What the product and line rows print, worked out by the caller: a document in the window
// (above) or one read back from its tables (a reprint).
struct ServicePrintBody
{
    QList<TProductos> products;
    QList<Money> productTotals; // field 7 of each product, with tax
    QList<TPresupuesto> lines;  // itemCode, lineInGroup, service, partDescription, status, fault, technicianName
    QList<Money> linePrices;    // field 23 of each line: its part price with tax
};
PrintDocument servicePrintDocument(ServiceMode mode, const ServicePrintHeader &header, const ServicePrintBody &body);

} // namespace k9
