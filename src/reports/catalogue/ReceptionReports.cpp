/*
 * Builds the reports of receptions by payments and by dates. Each statement is the shared filter
 * conditions applied to a column list, a FROM clause and an ORDER BY. receptionReport runs that
 * statement and turns each result row into a report row by column position. It then looks up the
 * client's name for the header and hands rows and header to a layout that owns them. Reading stops
 * with a message and no layout on any failure or when no row matches, and the client's name is
 * sought only once rows were found.
 */
#include "reports/catalogue/ReceptionReports.h"

#include "reports/Tk9RFechas_Rep.h"
#include "reports/Tk9RPagos_Rep.h"
#include "reports/catalogue/CatalogueKinds.h"
#include "reports/catalogue/CatalogueRows.h"
#include "reports/catalogue/OwningLayout.h"

namespace k9::catalogue {

namespace {

// Kind 0's columns, read by position.
enum PaymentColumn { PCode, PStatus, PContact, PPhone, PReview, PNetTotal, PAdvance };
// Must list the columns in PaymentColumn's order, since paymentRow reads them by position:
// PNetTotal is 5, so it reads the sixth name, "FRI_TOTALNETO". A column added to one list and not
// the other shifts every read after it.
const char *const kPaymentColumns[] = {"RMA_CODIGO",      "RMA_STATUSDOC",     "RMA_CONTACTO", "RMA_TLFCONTACTO",
                                       "RMA_MONTOTOTALREV", "FRI_TOTALNETO", "RMA_ADELANTO"};
// The pairing of a reception with its operation, whole in its parentheses so that the
// filters after it restrict every row. A reception in another status keeps the row of each
// of its operations, or its own row when it has none.
const QString kPaymentFrom = QStringLiteral(
    " FROM k9Recepcion LEFT OUTER JOIN k9RMAOperaciones ON (RMA_CODIGO = FRI_DOCRMA)"
    " WHERE ((RMA_STATUSDOC IN (4, 5, 6, 7, 8) AND FRI_TIPO = 1)"
    " OR (RMA_STATUSDOC = 3 AND FRI_TIPO = 3)"
    " OR NOT (RMA_STATUSDOC IN (3, 4, 5, 6, 7, 8)))");

// Kind 1's columns.
enum DateColumn { DCode, DStatus, DContact, DPhone, DIssued, DEnded, DEstimated };
// Kept in DateColumn's order for dateRow, as the payment columns are kept for paymentRow.
const char *const kDateColumns[] = {"RMA_CODIGO",  "RMA_STATUSDOC",    "RMA_CONTACTO",      "RMA_TLFCONTACTO",
                                    "RMA_FECHA", "RMA_FECHATERMINO", "RMA_FECHADEENTREGA"};
// The always-true WHERE gives this clause the same shape as kPaymentFrom, so the conditions that
// statement() adds after it follow a WHERE in both kinds.
const QString kDateFrom = QStringLiteral(" FROM k9Recepcion WHERE (1 = 1)");

const QString kClientNameSql = QStringLiteral("SELECT FC_DESCRIPCION FROM datos.SClientes WHERE FC_CODIGO = :code");

// The filters both kinds share: document, client, ticked statuses and the issue date, its
// "Hasta" taking in the whole day.
SearchConditions receptionConditions(const CatalogueRequest &request)
{
    SearchConditions where;
    where.text(request.filters.rma, QStringLiteral("RMA_CODIGO"), QStringLiteral(":rma"));
    where.text(request.filters.clientCode, QStringLiteral("RMA_CODCLIENTE"), QStringLiteral(":cliente"));
    // With the list empty no status condition is added, and receptions of every status are read.
    const QList<int> statuses = tickedStatuses(request.options.statuses);
    if (!statuses.isEmpty()) {
        QStringList params;
        // Each ticked status gets its own bound parameter: statuses {4, 6} give "RMA_STATUSDOC IN
        // (:estatus0, :estatus1)" with 4 and 6 bound to them.
        for (qsizetype i = 0; i < statuses.size(); ++i) {
            params << QStringLiteral(":estatus") + QString::number(i);
            where.bind(params.last(), statuses[i]);
        }
        where.add(QStringLiteral("RMA_STATUSDOC IN (") + params.join(QStringLiteral(", ")) + u')');
    }
    where.dates(request.options.from, request.options.to, QStringLiteral("RMA_FECHA"), QStringLiteral(":lcFecha1"),
                QStringLiteral(":lcFecha2"));
    return where;
}

// RMA_AUTOINC ends every order, so rows that are equal in the chosen columns still come in one
// fixed order. Any orderBy other than 1 or 2 sorts by date, matching the default of
// receptionOrderName.
QString receptionOrder(int orderBy)
{
    switch (orderBy) {
    case 1:
        return QStringLiteral(" ORDER BY RMA_CODCLIENTE, RMA_FECHA, RMA_AUTOINC");
    case 2:
        return QStringLiteral(" ORDER BY RMA_CODIGO, RMA_AUTOINC");
    default:
        return QStringLiteral(" ORDER BY RMA_FECHA, RMA_AUTOINC");
    }
}

reports::RMAPaymentRow paymentRow(const sqlrows::ColumnRow &r)
{
    reports::RMAPaymentRow row;
    row.code = r.text(PCode);
    row.status = int(r.integer(PStatus));
    row.contact = r.text(PContact);
    row.contactPhone = r.text(PPhone);
    row.review = r.money(PReview);
    row.netTotal = r.money(PNetTotal);
    row.advance = r.money(PAdvance);
    return row;
}

reports::RMADateRow dateRow(const sqlrows::ColumnRow &r)
{
    reports::RMADateRow row;
    row.code = r.text(DCode);
    row.status = int(r.integer(DStatus));
    row.contact = r.text(DContact);
    row.contactPhone = r.text(DPhone);
    row.issued = r.dateTime(DIssued);
    row.ended = r.dateTime(DEnded);
    row.estimated = r.dateTime(DEstimated);
    return row;
}

// Reads the rows and the header texts of a reception report, and makes its layout; null
// after telling the user when there is nothing to print.
template<typename Layout, typename Row, typename Read>
LayoutPtr receptionReport(const CatalogueRequest &request, const SearchStatement &statement, Database &db,
                          const reports::ReportContext &context, MessageSink &sink, Read read)
{
    QList<Row> rows;
    if (const Status s = sqlrows::readAll(db, statement, rows, read); !s) {
        tellFailure(sink, kOpenFailed, s);
        return nullptr;
    }
    if (rows.isEmpty()) {
        sink.warn(reports::kNoRows);
        return nullptr;
    }
    reports::ReceptionFilters header;
    header.clientCode = request.filters.clientCode;
    // The header's client name comes from nameOf, given the request's code and name. If that
    // lookup fails, the report is abandoned even though rows were read.
    if (const Status s = nameOf(db, kClientNameSql, request.filters.clientCode, request.filters.clientName,
                                header.clientName);
        !s) {
        tellFailure(sink, kOpenFailed, s);
        return nullptr;
    }
    header.rma = request.filters.rma;
    header.from = request.options.from;
    header.to = request.options.to;
    header.orderedBy = receptionOrderName(request.options.orderBy);
    header.status = statusLine(request.options.statuses);
    // Rows and header are moved into the layout, which keeps them for as long as it prints.
    return std::make_unique<OwningLayout<Layout, Row>>(std::move(rows), context, std::move(header));
}

} // namespace

SearchStatement pagosStatement(const CatalogueRequest &request)
{
    // The extra column continues the ORDER BY that receptionOrder returns, which always ends in a
    // column name. It keeps the several operation rows of one reception in a fixed order.
    return receptionConditions(request).statement(sqlrows::selectOf(kPaymentColumns, kPaymentFrom),
                                                  receptionOrder(request.options.orderBy)
                                                      + QStringLiteral(", FRI_AUTOINCREMENT"));
}

SearchStatement fechasStatement(const CatalogueRequest &request)
{
    return receptionConditions(request).statement(sqlrows::selectOf(kDateColumns, kDateFrom),
                                                  receptionOrder(request.options.orderBy));
}

// Must stay in step with receptionOrder so that the header names the sort the rows really had: 1
// "Cliente", 2 "RMA", 0 or any other value "Fecha".
QString receptionOrderName(int orderBy)
{
    switch (orderBy) {
    case 1:
        return QStringLiteral("Cliente");
    case 2:
        return QStringLiteral("RMA");
    default:
        return QStringLiteral("Fecha");
    }
}

// The layout and row type given here must agree with the reader passed: paymentRow makes
// RMAPaymentRow, as dateRow makes RMADateRow for the dates report.
LayoutPtr buildPagos(const CatalogueRequest &request, Database &db, const reports::ReportContext &context,
                     MessageSink &sink)
{
    return receptionReport<reports::Tk9RPagos_Rep, reports::RMAPaymentRow>(request, pagosStatement(request), db,
                                                                          context, sink, paymentRow);
}

LayoutPtr buildFechas(const CatalogueRequest &request, Database &db, const reports::ReportContext &context,
                      MessageSink &sink)
{
    return receptionReport<reports::Tk9RFechas_Rep, reports::RMADateRow>(request, fechasStatement(request), db,
                                                                        context, sink, dateRow);
}

} // namespace k9::catalogue
