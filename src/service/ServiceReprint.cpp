/*
 * Rebuilds a stored operation's print records from the database and prints them again. document
 * reads, in order, the operation row, its RMA, the RMA's received items and the operation's lines.
 * It stops with a message at the first query failure or empty result. From these rows it derives
 * the header amounts and each product's taxed total, then hands header and body to
 * servicePrintDocument. run prints that document through the PrintStep with the reprint flag set.
 */
#include "service/ServiceReprint.h"

#include "core/CodeLists.h"
#include "core/Messages.h"
#include "data/Database.h"
#include "data/Query.h"
#include "reports/ReportBands.h"
#include "service/ServiceDocument.h"
#include "service/ServicePrint.h"

#include <QHash>

namespace k9 {

namespace {


// The operation's stored totals and the RMA code it belongs to, keyed by the operation's
// autoincrement.
const QString kOperationSql = QStringLiteral(
    "SELECT FRI_DOCUMENTO, FRI_DOCRMA, FRI_TIPO, FRI_STATUS, FRI_TOTALBRUTO, FRI_IMPUESTOMONTO, FRI_MONTOPAGADO"
    " FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT = :key");

// The RMA the operation belongs to, as the window attaches it (a code may have been received
// more than once).
const QString kRmaSql = QStringLiteral(
    "SELECT RMA_CODIGO, RMA_CODCLIENTE, RMA_VENDEDOR, RMA_ADELANTO, RMA_CONTACTO, RMA_TLFCONTACTO FROM k9Recepcion"
    " WHERE RMA_CODIGO = :rma"
    " ORDER BY CASE RMA_STATUSDOC WHEN 2 THEN 0 WHEN 3 THEN 1 ELSE 2 END, RMA_AUTOINC DESC");

// The lines by received item, each item's in the order they were written.
const QString kLinesSql = QStringLiteral(
    "SELECT FDI_RMDCODIGO, FDI_SERVICIO, FDI_PIEZA, FDI_LOTE, FDI_PRECIOPIEZA, FDI_MTOSERVICIO, FDI_MTOMANO_OBRA,"
    " FDI_IVA, FDI_STATUS, FDI_FALLA, FV_DESCRIPCION, FI_DESCRIPCION"
    " FROM k9DetalleOperaciones"
    " LEFT JOIN SVendedores ON FV_CODIGO = FDI_TECNICO"
    " LEFT JOIN SInventario ON FI_CODIGO = FDI_PIEZA"
    " WHERE FDI_CODAUTOINC = :key ORDER BY FDI_RMDCODIGO, FDI_AUTOINCREMENT");

// Each stored line carries its own FDI_IVA rate, so tax is added per line at that percent rather
// than at a document rate.
Money withTaxAt(Money base, Money percent)
{
    return base + taxOf(base, percent);
}

} // namespace

ServiceReprint::ServiceReprint(Database &db, ServiceMode mode, PrintStep &print)
    : m_db(db), m_mode(mode), m_print(print)
{
}

std::optional<PrintDocument> ServiceReprint::document(qint64 key)
{
    Query q(m_db);
    // A failed query is shown as an error. An operation with no row only informs with the no-rows
    // text.
    if (Status s = q.run(kOperationSql, {{QStringLiteral(":key"), key}}); !s) {
        messages().error(s.message());
        return std::nullopt;
    }
    if (!q.next()) {
        q.finish();
        messages().inform(reports::kNoRows);
        return std::nullopt;
    }
    ServicePrintHeader header;
    header.number = q.text(QStringLiteral("FRI_DOCUMENTO"));
    const QString rma = q.text(QStringLiteral("FRI_DOCRMA"));
    // The code treats FRI_TIPO 3 with FRI_STATUS 1 as a totalized budget. The flag decides below
    // whether the paid amount comes off the advance.
    const bool totalizedBudget = q.integer(QStringLiteral("FRI_TIPO")) == 3 && q.integer(QStringLiteral("FRI_STATUS")) == 1;
    header.gross = q.money(QStringLiteral("FRI_TOTALBRUTO"));
    header.tax = q.money(QStringLiteral("FRI_IMPUESTOMONTO"));
    // The total is rebuilt as gross plus tax rather than read from a column.
    header.total = header.gross + header.tax;
    header.paid = q.money(QStringLiteral("FRI_MONTOPAGADO"));
    q.finish();

    if (Status s = q.run(kRmaSql, {{QStringLiteral(":rma"), rma}}); !s) {
        messages().error(s.message());
        return std::nullopt;
    }
    // Only the first row is used. The query's ORDER BY puts RMA_STATUSDOC 2 first, then 3, then
    // the rest, with the newest RMA_AUTOINC first within each group.
    if (!q.next()) {
        q.finish();
        messages().inform(reports::kNoRows);
        return std::nullopt;
    }
    const Money advance = q.money(QStringLiteral("RMA_ADELANTO"));
    const QString customer = q.text(QStringLiteral("RMA_CODCLIENTE"));
    const QString contact = q.text(QStringLiteral("RMA_CONTACTO"));
    const QString phone = q.text(QStringLiteral("RMA_TLFCONTACTO"));
    const QString salesman = q.text(QStringLiteral("RMA_VENDEDOR"));
    q.finish();
    // The customer lookup may replace the contact name and phone. Example for the advance below:
    // on a totalized budget with an advance of 100 and 40 paid, the advance prints as 60.
    fillPrintParties(m_db, header, customer, contact, phone, salesman);
    // A budget's payment went into the RMA's advance when it was totalized; its print showed
    // the advance before it beside what was paid, and so does its reprint.
    header.advance = advance - (totalizedBudget ? header.paid : Money());

    ServicePrintBody body;
    // Maps each received item's key to its position in body.products, so the line loop can add
    // each line's amount to the right product total. If two rows share a key, the later position
    // wins.
    QHash<qint64, qsizetype> productOf;
    bool ok = bool(q.run(receivedItemsSql(), {{QStringLiteral(":rma"), rma}}));
    while (ok && q.next()) {
        const TProductos p = receivedItemOf(q);
        productOf.insert(p.itemKey, body.products.size());
        body.products << p;
        // Each product total starts at zero and is accumulated by the line loop.
        body.productTotals << Money();
    }
    // lastStatus tells a loop that ended on an error apart from one that simply ran out of rows.
    ok = ok && q.lastStatus();
    q.finish();
    if (!ok) {
        messages().inform(QStringLiteral("Error al obtener productos del documento \"") + rma + QStringLiteral("\"."));
        return std::nullopt;
    }
    // An RMA with no received items prints nothing.
    if (body.products.isEmpty()) {
        messages().inform(reports::kNoRows);
        return std::nullopt;
    }

    ok = bool(q.run(kLinesSql, {{QStringLiteral(":key"), key}}));
    qint64 item = 0;
    int inGroup = 0;
    while (ok && q.next()) {
        TPresupuesto line;
        line.itemCode = q.integer(QStringLiteral("FDI_RMDCODIGO"));
        // lineInGroup is recomputed from kLinesSql's order (item, then FDI_AUTOINCREMENT), so each
        // item's lines count 1, 2, 3. The isEmpty test makes the first row 1 whatever its
        // itemCode.
        inGroup = body.lines.isEmpty() || line.itemCode != item ? 1 : inGroup + 1;
        item = line.itemCode;
        line.lineInGroup = inGroup;
        line.service = q.text(QStringLiteral("FDI_SERVICIO"));
        line.partCode = q.text(QStringLiteral("FDI_PIEZA"));
        line.lot = q.text(QStringLiteral("FDI_LOTE"));
        // A line without a part code prints no part description. Otherwise the inventory
        // description and the lot are joined by a space, even when the LEFT JOIN found no
        // inventory row.
        line.partDescription = line.partCode.isEmpty() ? QString()
                                                       : q.text(QStringLiteral("FI_DESCRIPCION")) + u' ' + line.lot;
        line.partPrice = q.money(QStringLiteral("FDI_PRECIOPIEZA"));
        line.serviceAmount = q.money(QStringLiteral("FDI_MTOSERVICIO"));
        line.labourAmount = q.money(QStringLiteral("FDI_MTOMANO_OBRA"));
        line.taxPercent = q.money(QStringLiteral("FDI_IVA"));
        line.status = int(q.integer(QStringLiteral("FDI_STATUS")));
        line.fault = q.text(QStringLiteral("FDI_FALLA"));
        line.technicianName = q.text(QStringLiteral("FV_DESCRIPCION"));
        body.lines << line;
        body.linePrices << withTaxAt(line.partPrice, line.taxPercent);
        // A line whose item is not among the received products still prints as a line but adds to
        // no product total.
        if (const auto it = productOf.constFind(line.itemCode); it != productOf.cend())
            body.productTotals[*it] += withTaxAt(ServiceLines::amountOf(line), line.taxPercent);
    }
    ok = ok && q.lastStatus();
    q.finish();
    if (!ok) {
        messages().error(QStringLiteral("Error ."));
        return std::nullopt;
    }
    // Product totals are clamped at zero: negative line amounts can lower a total but never print
    // it below zero.
    for (Money &total : body.productTotals)
        total = total < Money() ? Money() : total;
    return servicePrintDocument(m_mode, header, body);
}

bool ServiceReprint::run(qint64 key)
{
    const std::optional<PrintDocument> printed = document(key);
    if (!printed)
        return false;
    // The true argument is the reprint flag; ServiceSave::printDocument passes false.
    const PrintResult result = m_print.print(*printed, true);
    if (result == PrintResult::Failed)
        messages().inform(QStringLiteral("Error al imprimir el documento."));
    // Any result other than Printed returns false, but only Failed shows a message.
    return result == PrintResult::Printed;
}

} // namespace k9
