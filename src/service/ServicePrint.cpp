/*
 * Builds the print records for a budget or service order. fillPrintParties puts customer and
 * salesman details on a header. servicePrintDocument turns a header plus products and lines into a
 * PrintDocument of numbered fields. The overload taking ServiceLines works out taxed amounts from
 * the window's data and forwards to the ServicePrintBody overload, which can also be fed directly.
 * Header fields are keys 0 to 10, product rows 0 to 8 and line rows 20 to 27, with all product
 * rows appended before the line rows.
 */
#include "service/ServicePrint.h"

#include "data/Query.h"
#include "reception/ReceptionPrint.h"

#include <algorithm>
#include <numeric>

namespace k9 {

// The contact name and phone are set first so they remain when the customer code matches no row. A
// found customer replaces all four fields, even with blank columns. The salesman is left as the
// header had it when SVendedores has no match.
void fillPrintParties(Database &db, ServicePrintHeader &header, const QString &customerCode, const QString &contactName,
                      const QString &contactPhone, const QString &salesmanCode)
{
    header.name = contactName;
    header.phone = contactPhone;
    Query q(db);
    if (q.run(QStringLiteral("SELECT FC_DESCRIPCION, FC_DIRECCION1, FC_RIF, FC_TELEFONO FROM datos.SClientes"
                             " WHERE FC_CODIGO = :code"),
              {{QStringLiteral(":code"), customerCode}})
        && q.next()) {
        header.name = q.text(QStringLiteral("FC_DESCRIPCION"));
        header.address = q.text(QStringLiteral("FC_DIRECCION1"));
        header.taxId = q.text(QStringLiteral("FC_RIF"));
        header.phone = q.text(QStringLiteral("FC_TELEFONO"));
    }
    q.finish();
    if (q.run(QStringLiteral("SELECT FV_DESCRIPCION FROM datos.SVendedores WHERE FV_CODIGO = :code"),
              {{QStringLiteral(":code"), salesmanCode}})
        && q.next())
        header.salesman = q.text(QStringLiteral("FV_DESCRIPCION"));
    q.finish();
}

// In Service mode "Cancelado" is appended, so it takes the index after the mode's own texts. A
// status below zero or past the end of the list prints as an empty string.
QString printedStatusText(ServiceMode mode, int status)
{
    QStringList texts = lineStatusTexts(mode);
    if (mode == ServiceMode::Service)
        texts << QStringLiteral("Cancelado");
    return status >= 0 && status < texts.size() ? texts.at(status) : QString();
}

PrintDocument servicePrintDocument(ServiceMode mode, const ServicePrintHeader &header, const ServiceLines &lines)
{
    ServicePrintBody body;
    // Products and totals are appended in step, so productTotals[i] belongs to products[i].
    // Likewise, linePrices[j] is line j's taxed part price, in the lines' unsorted order.
    body.products = lines.products();
    for (qsizetype i = 0; i < body.products.size(); ++i)
        body.productTotals << lines.withTax(lines.productSubtotal(int(i)));
    body.lines = lines.lines();
    for (const TPresupuesto &line : body.lines)
        body.linePrices << lines.withTax(line.partPrice);
    return servicePrintDocument(mode, header, body);
}

PrintDocument servicePrintDocument(ServiceMode mode, const ServicePrintHeader &header, const ServicePrintBody &body)
{
    PrintDocument document;
    // Only Budget maps to KindPresupuesto; every other mode prints as KindServicio.
    document.kind = mode == ServiceMode::Budget ? KindPresupuesto : KindServicio;
    document.number = header.number;
    document.header.insert(0, PrintValue::ofText(header.number));
    document.header.insert(1, PrintValue::ofText(header.name));
    document.header.insert(2, PrintValue::ofText(header.address));
    document.header.insert(3, PrintValue::ofText(header.taxId));
    document.header.insert(4, PrintValue::ofText(header.phone));
    document.header.insert(5, PrintValue::ofText(header.salesman));
    document.header.insert(6, PrintValue::ofAmount(header.gross));
    document.header.insert(7, PrintValue::ofAmount(header.tax));
    document.header.insert(8, PrintValue::ofAmount(header.advance));
    document.header.insert(9, PrintValue::ofAmount(header.total));
    document.header.insert(10, PrintValue::ofAmount(header.paid));

    for (qsizetype i = 0; i < body.products.size(); ++i) {
        const TProductos &p = body.products[i];
        QMap<int, PrintValue> row;
        row.insert(0, PrintValue::ofText(p.receptionNumber));
        row.insert(1, PrintValue::ofText(p.productCode));
        row.insert(2, PrintValue::ofText(p.serial));
        row.insert(3, PrintValue::ofText(p.description));
        row.insert(4, PrintValue::ofAmount(Money::fromUnits(p.quantity)));
        row.insert(5, PrintValue::ofText(p.receivedAsText));
        row.insert(6, PrintValue::ofText(printedReasonText(p.reason)));
        // value(i) yields a default Money when productTotals is shorter than products, instead of
        // reading out of range.
        row.insert(7, PrintValue::ofAmount(body.productTotals.value(i)));
        row.insert(8, PrintValue::ofText(QString::number(p.itemKey)));
        document.items << row;
    }

    // By item, then in the order of the lines within it; the number restarts with each item.
    QList<qsizetype> ordered(body.lines.size());
    // Indexes are sorted rather than the lines themselves, so ordered[i] still reaches the
    // matching entry of linePrices, which follows the unsorted order.
    std::iota(ordered.begin(), ordered.end(), 0);
    // The stable sort keeps lines with the same itemCode and lineInGroup in their input order.
    std::stable_sort(ordered.begin(), ordered.end(), [&](qsizetype x, qsizetype y) {
        const TPresupuesto &a = body.lines[x];
        const TPresupuesto &b = body.lines[y];
        return a.itemCode != b.itemCode ? a.itemCode < b.itemCode : a.lineInGroup < b.lineInGroup;
    });
    int number = 0;
    qint64 item = 0;
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        const TPresupuesto &line = body.lines[ordered[i]];
        // Example: sorted item codes 7, 7, 9 are numbered 1, 2, 1. The i > 0 test makes the first
        // row 1 even if its itemCode equals the starting value of item, 0.
        number = i > 0 && line.itemCode == item ? number + 1 : 1;
        item = line.itemCode;
        QMap<int, PrintValue> row;
        row.insert(20, PrintValue::ofAmount(Money::fromUnits(number)));
        row.insert(21, PrintValue::ofText(line.service));
        row.insert(22, PrintValue::ofText(line.partDescription));
        row.insert(23, PrintValue::ofAmount(body.linePrices.value(ordered[i])));
        row.insert(24, PrintValue::ofText(printedStatusText(mode, line.status)));
        row.insert(25, PrintValue::ofText(line.fault));
        row.insert(26, PrintValue::ofText(line.technicianName));
        row.insert(27, PrintValue::ofText(QString::number(line.itemCode)));
        document.items << row;
    }
    return document;
}

} // namespace k9
