/*
 * Backs the supplier search page. chooseSupplier loads a supplier card from datos.SProveedor,
 * describe checks codes typed in the filter fields, and search runs one joined SELECT built by
 * statement. That SELECT returns one row per service-order line sent to the chosen supplier;
 * readRows folds the rows of one order key into a single TDoc and turns every row into a
 * TPresupuesto that points back by ownerKey. The card, the filters and the result are the object's
 * shared state: search needs a supplier first, and cancel or a failed choice clears all three. The
 * list helpers turn records into display text.
 */
#include "service/SupplierSearch.h"

#include "core/CodeLists.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "data/Storage.h"
#include "service/SqlRows.h"

#include <QHash>

#include <iterator>

namespace k9 {

namespace {

// Shown through inform, not error, for a code that is malformed or matches no row.
const QString kInvalidCode = QStringLiteral("Código invalido.");

// States of the RMAs the RMA field's browser offers.
const QList<int> kRmaBrowserStates{DocStatus::Presupuestado, DocStatus::EnServicio};

// One row per line sent to the supplier, with its service order and the supplier's own
// shipment of that order (FTR_TERCERO = FDI_CODTERCERO: an order sent to two suppliers has
// one shipment row each, and a line meets only its own). The columns are read by position,
// in the order of Column.
enum Column : int {
    // Enumerators must follow kColumns entry for entry, since ColumnRow reads by position; the
    // static_assert below checks only that the counts agree, not that names line up.
    FriKey, FriNumber, FriRma, FriEmitted, FriDelivery, FriContacted, FriStatus, FriNet, FriType, FriApproved,
    RmaContact, RmaPhone,
    FtrResponsible, FtrDetail, FtrDeparture, FtrReturn, FtrDepartureState, FtrReturnState,
    FdiKey, FdiLine, FdiItem, FdiProduct, FdiFromHost, FdiSerial, FdiLot, FdiPart, FdiTechnician, FdiService,
    FdiServiceDetail, FdiFault, FdiFaultDetail, FdiPartSerial, FdiOutside, FdiSupplier, FdiStatus,
    FdiServiceAmount, FdiLabour, FdiPrice, FdiTax,
    RmdSerial,
    ResponsibleName, TechnicianName, PartDescription, ProductDescription,
    ColumnCount
};
// The last four entries are subqueries; the product description reads the host inventory when
// FDI_FROMK9 is nonzero, else the module's own inventory.
constexpr const char *kColumns[] = {
    "FRI_AUTOINCREMENT", "FRI_DOCUMENTO", "FRI_DOCRMA", "FRI_FECHAEMISION", "FRI_FECHAENTREGA",
    "FRI_STATUSCONTACTO", "FRI_STATUS", "FRI_TOTALNETO", "FRI_TIPO", "FRI_APROBADO",
    "RMA_CONTACTO", "RMA_TLFCONTACTO",
    "FTR_RESPONSABLE", "FTR_DETALLE", "FTR_FECHASALIDA", "FTR_FECHAENTRE", "FTR_STSALIDA", "FTR_STENTREGA",
    "FDI_AUTOINCREMENT", "FDI_LINEA", "FDI_RMDCODIGO", "FDI_CODIGO", "FDI_FROMK9", "FDI_SSERIAL", "FDI_LOTE",
    "FDI_PIEZA", "FDI_TECNICO", "FDI_SERVICIO", "FDI_DETALLESERVICIO", "FDI_FALLA", "FDI_DETALLEFALLA",
    "FDI_SERIALPIEZA", "FDI_TERCERO", "FDI_CODTERCERO", "FDI_STATUS",
    "FDI_MTOSERVICIO", "FDI_MTOMANO_OBRA", "FDI_PRECIOPIEZA", "FDI_IVA",
    "RMD_SERIAL",
    "(SELECT FV_DESCRIPCION FROM datos.SVendedores WHERE FV_CODIGO = FTR_RESPONSABLE)",
    "(SELECT FV_DESCRIPCION FROM datos.SVendedores WHERE FV_CODIGO = FDI_TECNICO)",
    "(SELECT FI_DESCRIPCION FROM datos.SInventario WHERE FI_CODIGO = FDI_PIEZA)",
    "CASE WHEN FDI_FROMK9 <> 0"
    " THEN (SELECT FI_DESCRIPCION FROM datos.SInventario WHERE FI_CODIGO = FDI_CODIGO)"
    " ELSE (SELECT FIR_DESCRIPCION FROM k9RMAInventario WHERE FIR_CODIGO = FDI_CODIGO) END",
};
static_assert(std::size(kColumns) == ColumnCount);

QString buildSelect()
{
    // The inner joins drop a line whose order or supplier shipment row is missing; the left joins
    // keep lines with no reception or received item, giving empty RMA contact and serial. :type,
    // :outside and :supplier are bound by statement on every search.
    return sqlrows::selectOf(kColumns, QStringLiteral(" FROM k9DetalleOperaciones"
                                                     " JOIN k9RMAOperaciones ON FRI_AUTOINCREMENT = FDI_CODAUTOINC"
                                                     " JOIN k9RMADetalleTerceros ON FTR_AUTOINCSERV = FRI_AUTOINCREMENT"
                                                     " AND FTR_TERCERO = FDI_CODTERCERO"
                                                     " LEFT JOIN k9Recepcion ON RMA_CODIGO = FRI_DOCRMA"
                                                     " LEFT JOIN k9DetalleRecepcion ON RMD_CODIGO = FDI_RMDCODIGO"
                                                     " WHERE (FRI_TIPO = :type) AND (FDI_TERCERO = :outside) AND (FDI_CODTERCERO = :supplier)"));
}

const QString &selectSql()
{
    // Built on first use and reused; a function-local static is initialised once even with
    // concurrent callers.
    static const QString sql = buildSelect();
    return sql;
}

// A document's rows stay together, its lines in the order they were written.
const QString kOrder = QStringLiteral(" ORDER BY FRI_AUTOINCREMENT, FDI_AUTOINCREMENT");

using Row = sqlrows::ColumnRow;

// Reads only order and shipment columns, which are the same on every row of one order, so readRows
// calls it just for the first row of each key.
TDoc documentOf(const Row &row)
{
    TDoc doc;
    doc.key = row.integer(FriKey);
    doc.operationNumber = row.text(FriNumber);
    doc.receptionNumber = row.text(FriRma);
    doc.issueDate = row.dateTime(FriEmitted);
    doc.deliveryDate = row.dateTime(FriDelivery);
    doc.contact = row.text(RmaContact);
    doc.contactPhone = row.text(RmaPhone);
    doc.contacted = row.boolean(FriContacted);
    doc.status = int(row.integer(FriStatus));
    doc.operationTotal = row.money(FriNet);
    doc.operationType = int(row.integer(FriType));
    doc.approved = row.boolean(FriApproved);
    doc.responsibleName = row.text(ResponsibleName);
    doc.shipmentDetail = row.text(FtrDetail);
    doc.departureDate = row.dateTime(FtrDeparture);
    doc.returnDate = row.dateTime(FtrReturn);
    doc.departureState = int(row.integer(FtrDepartureState));
    doc.returnState = int(row.integer(FtrReturnState));
    return doc;
}

TPresupuesto lineOf(const Row &row, const TDoc &doc)
{
    TPresupuesto line;
    // Copied from the document so documentLines can group by ownerKey and each line carries its
    // RMA number.
    line.ownerKey = doc.key;
    line.receptionNumber = doc.receptionNumber;
    line.lineKey = row.integer(FdiKey);
    line.lineNumber = int(row.integer(FdiLine));
    line.itemCode = row.integer(FdiItem);
    line.productCode = row.text(FdiProduct);
    line.fromHost = row.boolean(FdiFromHost);
    // The serial of the received item the line names; the line's own when the item is gone.
    const QString received = row.text(RmdSerial);
    line.itemSerial = received.isEmpty() ? row.text(FdiSerial) : received;
    line.lot = row.text(FdiLot);
    line.partCode = row.text(FdiPart);
    line.partDescription = row.text(PartDescription);
    line.productDescription = row.text(ProductDescription);
    line.technicianCode = row.text(FdiTechnician);
    line.technicianName = row.text(TechnicianName);
    line.service = row.text(FdiService);
    line.serviceDetail = row.text(FdiServiceDetail);
    line.fault = row.text(FdiFault);
    line.faultDetail = row.text(FdiFaultDetail);
    line.partSerial = row.text(FdiPartSerial);
    line.outsideParty = row.boolean(FdiOutside);
    line.outsidePartyCode = row.text(FdiSupplier);
    line.status = int(row.integer(FdiStatus));
    line.statusText = serviceLineStatusText(line.status);
    line.serviceAmount = row.money(FdiServiceAmount);
    line.labourAmount = row.money(FdiLabour);
    line.partPrice = row.money(FdiPrice);
    line.taxPercent = row.money(FdiTax);
    return line;
}

// The statement that checks a typed code of each filter (the code bound as ":code"); its
// one column is what is shown beside the field.
QString describeSql(SupplierFilter filter)
{
    switch (filter) {
    case SupplierFilter::Document:
        return QStringLiteral("SELECT FRI_DOCUMENTO FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT = :code"
                              " AND FRI_TIPO = :type");
    case SupplierFilter::Rma:
        return QStringLiteral("SELECT RMA_CONTACTO FROM k9Recepcion WHERE RMA_CODIGO = :code");
    case SupplierFilter::HostProduct:
        return QStringLiteral("SELECT FI_DESCRIPCION FROM datos.SInventario WHERE FI_CODIGO = :code");
    case SupplierFilter::ServiceProduct:
        return QStringLiteral("SELECT FIR_DESCRIPCION FROM k9RMAInventario WHERE FIR_CODIGO = :code");
    }
    // Reached only for a value outside the four listed filters.
    return {};
}

} // namespace

// m_db may be null; each method that queries checks it and reports no connection.
SupplierSearch::SupplierSearch(std::shared_ptr<Database> db) : m_db(std::move(db)) {}

// ---- The supplier ---------------------------------------------------------------------------

bool SupplierSearch::chooseSupplier(const QString &code)
{
    const QString typed = code.trimmed();
    // Card and result are emptied before the lookup so a failed one leaves no earlier supplier
    // behind; a successful choice keeps the filters.
    m_supplier = SupplierCard();
    m_result = SupplierSearchResult();
    if (typed.isEmpty() || !m_db) {
        cancel();
        if (!m_db)
            messages().error(QStringLiteral("No hay conexión con la base de datos."));
        return false;
    }
    Query q(*m_db);
    Status s = q.run(QStringLiteral("SELECT FP_CODIGO, FP_DESCRIPCION, FP_DIRECCION1, FP_TELEFONO"
                                    " FROM datos.SProveedor WHERE FP_CODIGO = :code"),
                     {{QStringLiteral(":code"), typed}});
    // Found needs both a successful run and a row; the status is then refreshed so a failed next()
    // reads as an engine error, not as an unknown code.
    const bool found = s && q.next();
    if (s)
        s = q.lastStatus();
    if (!found) {
        cancel();
        if (!s)
            messages().error(s.message());
        else
            messages().inform(kInvalidCode);
        return false;
    }
    // The card keeps the code as stored, not as typed, and hasSupplier tests that stored code.
    m_supplier.code = q.text(QStringLiteral("FP_CODIGO"));
    m_supplier.name = q.text(QStringLiteral("FP_DESCRIPCION"));
    m_supplier.address = q.text(QStringLiteral("FP_DIRECCION1"));
    m_supplier.phone = q.text(QStringLiteral("FP_TELEFONO"));
    return true;
}

// ---- Filters --------------------------------------------------------------------------------

std::optional<QString> SupplierSearch::describe(SupplierFilter filter, const QString &code) const
{
    const QString typed = code.trimmed();
    // An empty string, shown as nothing with no message, differs from nullopt, which always
    // follows a message.
    if (typed.isEmpty())
        return QString();
    if (!m_db) {
        messages().error(QStringLiteral("No hay conexión con la base de datos."));
        return std::nullopt;
    }
    QVariantMap values{{QStringLiteral(":code"), typed}};
    // The document field holds an order key: text such as "A12" is rejected before any query, and
    // :type limits the match to service orders.
    if (filter == SupplierFilter::Document) {
        bool number = false;
        const qint64 key = typed.toLongLong(&number);
        if (!number) {
            messages().inform(kInvalidCode);
            return std::nullopt;
        }
        values = {{QStringLiteral(":code"), key}, {QStringLiteral(":type"), int(OperationType::Servicio)}};
    }
    Query q(*m_db);
    if (const Status s = q.run(describeSql(filter), values); !s) {
        messages().error(s.message());
        return std::nullopt;
    }
    if (!q.next()) {
        if (!q.lastStatus())
            messages().error(q.lastStatus().message());
        else
            messages().inform(kInvalidCode);
        return std::nullopt;
    }
    // The statement's one column, as stored text.
    return storedText(q.value(0));
}

BrowserFilter SupplierSearch::rmaBrowserFilter()
{
    // Placeholders are positional and filled in list order, so each state in kRmaBrowserStates
    // needs its own "?".
    BrowserFilter filter{QStringLiteral("RMA_STATUSDOC IN (?, ?)"), {}};
    for (const int state : kRmaBrowserStates)
        filter.values << state;
    return filter;
}

BrowserFilter SupplierSearch::documentBrowserFilter()
{
    return {QStringLiteral("FRI_TIPO = ?"), {int(OperationType::Servicio)}};
}

// ---- "&Buscar" ------------------------------------------------------------------------------

SearchStatement SupplierSearch::statement(const QString &supplierCode, const SupplierSearchFilters &f)
{
    SearchConditions c;
    c.bind(QStringLiteral(":type"), int(OperationType::Servicio));
    c.bind(QStringLiteral(":outside"), true);
    c.bind(QStringLiteral(":supplier"), supplierCode);
    // A key of 0 or below sets no document condition.
    if (f.documentKey > 0) {
        c.add(QStringLiteral("FRI_AUTOINCREMENT = :document"));
        c.bind(QStringLiteral(":document"), f.documentKey);
    }
    // Texts are trimmed before SearchConditions sees them, so a field holding only spaces is
    // treated as empty.
    c.text(f.rma.trimmed(), QStringLiteral("FRI_DOCRMA"), QStringLiteral(":rma"));
    c.products(f.hostProduct.trimmed(), f.serviceProduct.trimmed());
    // The date range applies to FTR_FECHAENTRE, the shipment's return date, not to the order's own
    // dates.
    c.dates(f.returnFrom, f.returnTo, QStringLiteral("FTR_FECHAENTRE"), QStringLiteral(":lcFecha1"),
            QStringLiteral(":lcFecha2"));
    return c.statement(selectSql(), kOrder);
}

bool SupplierSearch::search()
{
    // Emptied first so a failure never leaves the previous search's rows showing.
    m_result = SupplierSearchResult();
    if (!hasSupplier())
        return false;
    if (!m_db) {
        messages().error(QStringLiteral("No hay conexión con la base de datos."));
        return false;
    }
    const SearchStatement s = statement();
    RowReader q(*m_db);
    Status status = q.run(s.sql, s.values);
    // A failed run keeps its own status; a failure while reading rows takes the reader's last
    // status.
    if (status && !readRows(q, m_result))
        status = q.lastStatus();
    q.finish();
    if (!status) {
        // Rows read before a failure are dropped with the rest.
        m_result = SupplierSearchResult();
        messages().error(status.message());
        return false;
    }
    return true;
}

bool SupplierSearch::readRows(RowReader &q, SupplierSearchResult &result)
{
    // Rows arrive sorted by order key, so usually the current document already matches; the hash
    // finds a key that comes back after another. Keys 7, 7, 9 give documents 7 and 9 and three
    // lines with ownerKey 7, 7, 9.
    const Row row(q);
    QHash<qint64, int> documents;
    int document = -1;
    while (q.next()) {
        const qint64 key = row.integer(FriKey);
        if (document < 0 || result.documents.at(document).key != key) {
            document = documents.value(key, -1);
            if (document < 0) {
                document = int(result.documents.size());
                documents.insert(key, document);
                result.documents.append(documentOf(row));
            }
        }
        // Every row yields a line, including the rows that only repeat a known document.
        result.lines.append(lineOf(row, result.documents.at(document)));
    }
    // False when next() stopped on an error; the lines read so far stay in result, which search
    // then clears.
    return bool(q.lastStatus());
}

// ---- Lists ----------------------------------------------------------------------------------

QStringList SupplierSearch::documentColumns()
{
    return {QStringLiteral("Documento"),     QStringLiteral("RMA"),           QStringLiteral("Responsable"),
            QStringLiteral("Fecha Salida"),  QStringLiteral("Fecha Entrega"), QStringLiteral("Estatus Salida"),
            QStringLiteral("Estatus Entrega")};
}

QStringList SupplierSearch::documentRow(const TDoc &doc)
{
    return {doc.operationNumber,
            doc.receptionNumber,
            doc.responsibleName,
            formatDate(doc.departureDate.date()),
            formatDate(doc.returnDate.date()),
            shipmentDepartureStateText(doc.departureState),
            shipmentReturnStateText(doc.returnState)};
}

QStringList SupplierSearch::lineColumns()
{
    return {QStringLiteral("Producto"),         QStringLiteral("Descripción del Servicio"),
            QStringLiteral("Falla Reportada"),  QStringLiteral("Estatus Servicio"),
            QStringLiteral("Servicio o Pieza"), QStringLiteral("Precio"),
            QStringLiteral("Serial")};
}

QStringList SupplierSearch::lineRow(const TPresupuesto &line)
{
    // Product and part fall back to their codes when the description subquery found nothing.
    return {line.productDescription.isEmpty() ? line.productCode : line.productDescription,
            line.service,
            line.fault,
            serviceLineStatusText(line.status),
            line.partDescription.isEmpty() ? line.partCode : line.partDescription,
            formatAmount(line.partPrice),
            line.itemSerial};
}

QList<TPresupuesto> SupplierSearch::documentLines(int row) const
{
    QList<TPresupuesto> lines;
    // An out-of-range row gives an empty list.
    if (row < 0 || row >= m_result.documents.size())
        return lines;
    const qint64 key = m_result.documents.at(row).key;
    for (const TPresupuesto &line : m_result.lines) {
        if (line.ownerKey != key)
            continue;
        lines << line;
        // Numbered in result order: three lines of the document get 1, 2 and 3.
        lines.last().lineInGroup = int(lines.size());
    }
    return lines;
}

// ---- "&Cancelar" ----------------------------------------------------------------------------

void SupplierSearch::cancel()
{
    // Also called by chooseSupplier on an empty, unknown or failed code, which is why the filters
    // are reset there too.
    m_supplier = SupplierCard();
    m_filters = SupplierSearchFilters();
    m_result = SupplierSearchResult();
}

} // namespace k9
