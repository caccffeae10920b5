/*
 * Builds and runs the search of stored budgets and service operations, and turns its flat joined
 * rows into a three-level result of documents, products and lines. statement() puts the SELECT of
 * kColumns together with a type condition chosen by searchesBudgets(), then adds one condition for
 * each filled filter. search() resets the state, runs that statement through a RowReader and hands
 * the reader to build(), which groups the rows using hash maps keyed by document key and by
 * productKey(). openDocument() and productLines() then read only what the last search() stored.
 * back() and cancel() reset the page; cancel() also clears every filter except the two
 * totalization boxes.
 */
#include "service/ServiceSearch.h"

#include "core/CodeLists.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "service/SqlRows.h"
#include "service/SearchConditions.h"

#include <QHash>

#include <iterator>

namespace k9 {

namespace {

// Message texts; kEmptyRow is the single placeholder cell that documentRows() returns when nothing
// was found.
const QString kNoRows = QStringLiteral("Archivo sin información.");
const QString kNoProducts = QStringLiteral("No se encontraron ítems relacionados al documento seleccionado.");
const QString kEmptyRow = QStringLiteral("$");

// States of the RMAs the RMA field's browser offers.
const QList<int> kRmaBrowserStates{DocStatus::Presupuestado, DocStatus::EnServicio, DocStatus::Entregado,
                                   DocStatus::Devuelto};

// One row per line, with its document, its RMA and its received item; the names shown are
// read per line (technician, part, product from the inventory the line names). The columns
// are read by position, in the order of Column.
enum Column : int {
    // Each enumerator is the position of the matching entry in kColumns, and Row reads columns by
    // that position. A new column must go at the same place in both lists, and ColumnCount is
    // their shared length.
    FriKey, FriNumber, FriRma, FriEmitted, FriDelivery, FriContacted, FriStatus, FriNet, FriType, FriApproved,
    RmaProducts, RmaContact,
    FdiKey, FdiLine, FdiItem, FdiProduct, FdiFromHost, FdiSerial, FdiLot, FdiPart, FdiTechnician, FdiService,
    FdiServiceDetail, FdiFault, FdiFaultDetail, FdiPartSerial, FdiOutside, FdiSupplier, FdiStatus,
    FdiServiceAmount, FdiLabour, FdiPrice, FdiTax,
    RmdQuantity, RmdReason,
    // These three are computed columns: the names are looked up per line through the subqueries at
    // the end of kColumns, not through joins.
    TechnicianName, PartDescription, ProductDescription,
    ColumnCount
};
// The last entry takes the product description from SInventario when FDI_FROMK9 is non-zero, and
// from k9RMAInventario otherwise, so a line from either inventory gets a description.
constexpr const char *kColumns[] = {
    "FRI_AUTOINCREMENT", "FRI_DOCUMENTO", "FRI_DOCRMA", "FRI_FECHAEMISION", "FRI_FECHAENTREGA",
    "FRI_STATUSCONTACTO", "FRI_STATUS", "FRI_TOTALNETO", "FRI_TIPO", "FRI_APROBADO",
    "RMA_NROPRODUCTOS", "RMA_CONTACTO",
    "FDI_AUTOINCREMENT", "FDI_LINEA", "FDI_RMDCODIGO", "FDI_CODIGO", "FDI_FROMK9", "FDI_SSERIAL", "FDI_LOTE",
    "FDI_PIEZA", "FDI_TECNICO", "FDI_SERVICIO", "FDI_DETALLESERVICIO", "FDI_FALLA", "FDI_DETALLEFALLA",
    "FDI_SERIALPIEZA", "FDI_TERCERO", "FDI_CODTERCERO", "FDI_STATUS",
    "FDI_MTOSERVICIO", "FDI_MTOMANO_OBRA", "FDI_PRECIOPIEZA", "FDI_IVA",
    "RMD_CANTIDAD", "RMD_RAZON",
    "(SELECT FV_DESCRIPCION FROM SVendedores WHERE FV_CODIGO = FDI_TECNICO)",
    "(SELECT FI_DESCRIPCION FROM SInventario WHERE FI_CODIGO = FDI_PIEZA)",
    "CASE WHEN FDI_FROMK9 <> 0"
    " THEN (SELECT FI_DESCRIPCION FROM SInventario WHERE FI_CODIGO = FDI_CODIGO)"
    " ELSE (SELECT FIR_DESCRIPCION FROM k9RMAInventario WHERE FIR_CODIGO = FDI_CODIGO) END",
};
// Catches a length mismatch between the enum and the list; it cannot catch two entries that were
// swapped.
static_assert(std::size(kColumns) == ColumnCount);

// The inner joins drop operations that have no lines or whose RMA is missing from k9Recepcion. The
// LEFT JOIN keeps lines with no received item, and their RMD columns then come back NULL.
QString buildSelect()
{
    return sqlrows::selectOf(kColumns, QStringLiteral(" FROM k9RMAOperaciones"
                                                     " JOIN k9Recepcion ON RMA_CODIGO = FRI_DOCRMA"
                                                     " JOIN k9DetalleOperaciones ON FDI_CODAUTOINC = FRI_AUTOINCREMENT"
                                                     " LEFT JOIN k9DetalleRecepcion ON RMD_CODIGO = FDI_RMDCODIGO"));
}

const QString &selectSql()
{
    // Built once, on the first call, as a function-local static.
    static const QString sql = buildSelect();
    return sql;
}

// Compares the same four parts that productKey() combines, so build() can confirm that a row still
// belongs to the last product without a hash lookup.
bool sameProduct(const TProductos &p, qint64 key, const TPresupuesto &line)
{
    return p.documentKey == key && p.fromHost == line.fromHost && p.productCode == line.productCode
           && p.serial == line.itemSerial;
}

using Row = sqlrows::ColumnRow;

// A document's rows stay together and its lines come grouped by product and serial, in
// the order they were written (the order of FDI_KEYCODRMD).
const QString kOrder = QStringLiteral(" ORDER BY FRI_AUTOINCREMENT, FDI_CODIGO, FDI_SSERIAL, FDI_AUTOINCREMENT");
// The lines of each received item together, the item's documents in turn.
const QString kItemOrder = QStringLiteral(" ORDER BY FDI_RMDCODIGO, FRI_AUTOINCREMENT, FDI_AUTOINCREMENT");

// What makes a product of the result: its document, inventory, code and item serial.
QString productKey(qint64 documentKey, const TPresupuesto &line)
{
    // The 'H'/'S' marker keeps the two inventories apart, and the \x1f separator keeps code and
    // serial apart. Code "AB" with serial "1" and code "A" with serial "B1" would otherwise both
    // become "AB1". Example: key 42, host product "P1", serial "S9" gives "42HP1", then \x1f, then
    // "S9".
    return QString::number(documentKey) + (line.fromHost ? u'H' : u'S') + line.productCode + u'\x1f'
           + line.itemSerial;
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("SI") : QStringLiteral("NO");
}

} // namespace

// db may be null; search() reports that case instead of running.
ServiceSearch::ServiceSearch(ServiceMode mode, std::shared_ptr<Database> db) : m_mode(mode), m_db(std::move(db)) {}

// ---- The service window's choice ---------------------------------------------------------

bool ServiceSearch::searchesBudgets() const
{
    // Budget mode always searches budgets. Service mode searches them only after the Budgets
    // choice, because m_docs starts as Services.
    return m_mode == ServiceMode::Budget || m_docs == SearchDocs::Budgets;
}

QString ServiceSearch::documentLabel() const
{
    if (m_mode == ServiceMode::Budget || m_docs == SearchDocs::Budgets)
        return QStringLiteral("Presupuesto    : ");
    // The two service labels differ only in padding: the shorter one is used once a choice has
    // been made.
    return m_docsChosen ? QStringLiteral("Servicio    : ") : QStringLiteral("Servicio       : ");
}

QString ServiceSearch::processedCaption() const
{
    return searchesBudgets() ? QStringLiteral("Aprobados") : QStringLiteral("Finalizados");
}

// ---- Browsers -----------------------------------------------------------------------------

BrowserFilter ServiceSearch::documentBrowserFilter() const
{
    // In budget mode every budget is offered, whatever its status. The service window limits the
    // offer to totalized documents of the chosen kind.
    if (m_mode == ServiceMode::Budget)
        return {QStringLiteral("FRI_TIPO = ?"), {int(OperationType::Presupuesto)}};
    // The service window offers totalized documents only.
    return {QStringLiteral("FRI_STATUS = ? AND FRI_TIPO = ?"),
            {int(OperationStatus::Totalizado),
             int(searchesBudgets() ? OperationType::Presupuesto : OperationType::Servicio)}};
}

QString ServiceSearch::documentBrowserTitle() const
{
    return searchesBudgets() ? QStringLiteral("Presupuestos") : QStringLiteral("Servicios");
}

BrowserFilter ServiceSearch::rmaBrowserFilter()
{
    // The four placeholders are filled in the order of kRmaBrowserStates, so the list and the
    // placeholders must stay the same length.
    BrowserFilter filter{QStringLiteral("RMA_STATUSDOC IN (?, ?, ?, ?)"), {}};
    for (const int state : kRmaBrowserStates)
        filter.values << state;
    return filter;
}

// ---- "&Buscar" ----------------------------------------------------------------------------

SearchStatement ServiceSearch::statement() const
{
    const SearchFilters &f = m_filters;
    SearchConditions c;
    QString head = selectSql();
    if (searchesBudgets()) {
        // The type condition always comes first, so every further condition can be added as
        // another clause after it.
        head += QStringLiteral(" WHERE (FRI_TIPO = :type)");
        c.bind(QStringLiteral(":type"), int(OperationType::Presupuesto));
    } else {
        // Service searches match three operation types: service, warranty, and warranty with
        // service.
        head += QStringLiteral(" WHERE (FRI_TIPO IN (:service, :warranty, :warrantyService))");
        c.bind(QStringLiteral(":service"), int(OperationType::Servicio));
        c.bind(QStringLiteral(":warranty"), int(OperationType::Garantia));
        c.bind(QStringLiteral(":warrantyService"), int(OperationType::GyS));
    }
    // A status condition is added only when exactly one of "Totalizados" / "Por Totalizar" is
    // ticked; ticking both or neither leaves status unfiltered.
    if (f.totalized != f.toTotalize) {
        c.add(QStringLiteral("FRI_STATUS = :status"));
        c.bind(QStringLiteral(":status"), int(f.totalized ? OperationStatus::Totalizado : OperationStatus::PorTotalizar));
    }
    c.flag(f.processed, f.pending, QStringLiteral("FRI_APROBADO"), QStringLiteral(":approved"));
    c.flag(f.contacted, f.notContacted, QStringLiteral("FRI_STATUSCONTACTO"), QStringLiteral(":contacted"));
    // The text filters are trimmed before they are handed on, so spaces typed around a value do
    // not become part of it.
    c.text(f.serial.trimmed(), QStringLiteral("FDI_SSERIAL"), QStringLiteral(":serial"), true);
    // Only a positive key adds a condition; 0 means no document was chosen.
    if (f.documentKey > 0) {
        c.add(QStringLiteral("FRI_AUTOINCREMENT = :document"));
        c.bind(QStringLiteral(":document"), f.documentKey);
    }
    c.text(f.rma.trimmed(), QStringLiteral("FRI_DOCRMA"), QStringLiteral(":rma"));
    c.text(f.technician.trimmed(), QStringLiteral("FDI_TECNICO"), QStringLiteral(":technician"));
    c.text(f.supplier.trimmed(), QStringLiteral("FDI_CODTERCERO"), QStringLiteral(":supplier"));
    c.text(f.customer.trimmed(), QStringLiteral("RMA_CODCLIENTE"), QStringLiteral(":customer"));
    c.products(f.hostProduct.trimmed(), f.serviceProduct.trimmed());
    // Each date pair has its own parameter names, so the emission range and the delivery range can
    // both be bound in one statement.
    c.dates(f.emissionFrom, f.emissionTo, QStringLiteral("FRI_FECHAEMISION"), QStringLiteral(":lcFecha1"),
            QStringLiteral(":lcFecha2"));
    c.dates(f.deliveryFrom, f.deliveryTo, QStringLiteral("FRI_FECHAENTREGA"), QStringLiteral(":lcFecha3"),
            QStringLiteral(":lcFecha4"));
    return c.statement(head, m_order == SearchOrder::ByReceivedItem ? kItemOrder : kOrder);
}

bool ServiceSearch::search()
{
    // Result, shown products and page are reset before anything else, so every early return leaves
    // an empty result on the documents page.
    m_result = SearchResult();
    m_shown = DocumentProducts();
    m_page = Page::Documents;
    if (!m_db) {
        messages().error(QStringLiteral("No hay conexión con la base de datos."));
        return false;
    }
    const SearchStatement s = statement();
    RowReader q(*m_db);
    // build() runs only when the statement started. When it succeeds, the reader's final status
    // replaces the run status.
    Status status = q.run(s.sql, s.values);
    bool ok = bool(status) && build(q);
    if (ok)
        status = q.lastStatus();
    // The reader is finished before the status is checked, so it is closed on the failure path as
    // well.
    q.finish();
    if (!status) {
        // On a failure, the partly built result is thrown away before the engine's message is
        // shown.
        m_result = SearchResult();
        messages().error(status.message());
        return false;
    }
    if (m_result.documents.isEmpty()) {
        messages().inform(kNoRows);
        return false;
    }
    return true;
}

bool ServiceSearch::build(RowReader &q)
{
    // The hashes map a document key and a productKey() to their index. document and product hold
    // the last index used, so rows that follow each other skip the lookup.
    QHash<qint64, int> documents;
    QHash<QString, int> products;
    int document = -1;
    int product = -1;
    const Row row(q);
    while (q.next()) {
        const qint64 key = row.integer(FriKey);
        const int type = int(row.integer(FriType));
        // Example: rows with keys 5, 5, 7 create document 0 on the first row, reuse it on the
        // second and create document 1 on the third. With kItemOrder a document's rows can come
        // back interleaved, and the hash finds the existing entry again.
        if (document < 0 || m_result.documents.at(document).key != key) {
            document = int(documents.value(key, -1));
            if (document < 0) {
                TDoc doc;
                doc.key = key;
                doc.operationNumber = row.text(FriNumber);
                doc.receptionNumber = row.text(FriRma);
                doc.itemCount = int(row.integer(RmaProducts));
                doc.issueDate = row.dateTime(FriEmitted);
                doc.deliveryDate = row.dateTime(FriDelivery);
                doc.contact = row.text(RmaContact);
                doc.contacted = row.boolean(FriContacted);
                doc.status = int(row.integer(FriStatus));
                doc.operationTotal = row.money(FriNet);
                doc.operationType = type;
                doc.approved = row.boolean(FriApproved);
                document = int(m_result.documents.size());
                documents.insert(key, document);
                m_result.documents.append(doc);
            }
        }

        // Every row becomes exactly one line; documents and products are only created the first
        // time they are seen.
        TPresupuesto line;
        line.ownerKey = key;
        line.receptionNumber = m_result.documents.at(document).receptionNumber;
        line.lineKey = row.integer(FdiKey);
        line.lineNumber = int(row.integer(FdiLine));
        line.itemCode = row.integer(FdiItem);
        line.productCode = row.text(FdiProduct);
        line.fromHost = row.boolean(FdiFromHost);
        line.itemSerial = row.text(FdiSerial);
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
        // The status text depends on the document's type, because budget lines and service lines
        // use different status texts.
        line.statusText = lineStatusText(type, line.status);
        line.serviceAmount = row.money(FdiServiceAmount);
        line.labourAmount = row.money(FdiLabour);
        line.partPrice = row.money(FdiPrice);
        line.taxPercent = row.money(FdiTax);

        // One product per operation, product code, item serial and inventory; the rows of one
        // product mostly come one after another.
        if (product < 0 || !sameProduct(m_result.products.at(product).item, key, line)) {
            // Reached only when the row is not the last product's; the hash decides between an
            // existing product and a new one.
            const QString productOf = productKey(key, line);
            product = products.value(productOf, -1);
            if (product < 0) {
                SearchProduct p;
                p.item.documentKey = key;
                p.item.itemKey = line.itemCode;
                p.item.productCode = line.productCode;
                p.item.serial = line.itemSerial;
                p.item.operationNumber = m_result.documents.at(document).operationNumber;
                p.item.receptionNumber = line.receptionNumber;
                p.item.fromHost = line.fromHost;
                p.item.description = line.productDescription;
                // No received item: 0 (the columns are NULL).
                p.item.quantity = int(row.integer(RmdQuantity));
                p.item.reason = int(row.integer(RmdReason));
                // reasonCode starts out equal to reason.
                p.item.reasonCode = p.item.reason;
                product = int(m_result.products.size());
                products.insert(productOf, product);
                m_result.products.append(p);
            }
        }
        // productIndex points into m_result.products, and productLines() matches lines to products
        // by this index.
        line.productIndex = product;
        // Each line adds its part price plus taxOf() at the line's own FDI_IVA, so lines with
        // different rates add up correctly.
        m_result.products[product].totalWithTax += line.partPrice + taxOf(line.partPrice, line.taxPercent);
        m_result.lines.append(std::move(line));
    }
    // An error while stepping through the rows ends the loop, and it surfaces here as false.
    return bool(q.lastStatus());
}

// ---- List texts ---------------------------------------------------------------------------

QStringList ServiceSearch::documentColumns() const
{
    // The tenth caption follows the window's choice in service mode once one is made (plural).
    // Otherwise it is the singular "Aprobado" / "Finalizado", picked by searchesBudgets().
    return {QStringLiteral("Tipo"),
            QStringLiteral("Documento"),
            QStringLiteral("RMA"),
            QStringLiteral("Nro. Productos"),
            QStringLiteral("Fecha Emisión"),
            QStringLiteral("Fecha Entrega"),
            QStringLiteral("Contacto"),
            QStringLiteral("Estatus Contacto"),
            QStringLiteral("Estatus Documento"),
            m_mode == ServiceMode::Service && m_docsChosen
                ? processedCaption()
                : (searchesBudgets() ? QStringLiteral("Aprobado") : QStringLiteral("Finalizado")),
            QStringLiteral("Monto")};
}

// The cells follow the order of documentColumns(); the type becomes "PRE" only for budgets.
QStringList ServiceSearch::documentRow(const TDoc &doc) const
{
    // Budgets "PRE"; service orders, and the warranty kinds the service window also finds, "SERV".
    return {doc.operationType == OperationType::Presupuesto ? QStringLiteral("PRE") : QStringLiteral("SERV"),
            doc.operationNumber,
            doc.receptionNumber,
            QString::number(doc.itemCount),
            formatDate(doc.issueDate.date()),
            formatDate(doc.deliveryDate.date()),
            doc.contact,
            doc.contacted ? QStringLiteral("Contactado") : QStringLiteral("No Contactado"),
            operationStatusText(doc.status),
            yesNo(doc.approved),
            formatAmount(doc.operationTotal)};
}

QList<QStringList> ServiceSearch::documentRows() const
{
    QList<QStringList> rows;
    for (const TDoc &doc : m_result.documents)
        rows << documentRow(doc);
    // The list always gets at least one row: the "$" placeholder when there are no documents.
    if (rows.isEmpty())
        rows << QStringList{kEmptyRow};
    return rows;
}

QStringList ServiceSearch::productColumns()
{
    return {QStringLiteral("Codigo"),  QStringLiteral("Descripción"), QStringLiteral("Serial"),
            QStringLiteral("k9"),      QStringLiteral("Concepto"),    QStringLiteral("Cantidad")};
}

// The cells follow the order of productColumns().
QStringList ServiceSearch::productRow(const TProductos &product)
{
    return {product.productCode,      product.description, product.serial, yesNo(product.fromHost),
            reasonText(product.reason), QString::number(product.quantity)};
}

QString ServiceSearch::lineStatusText(int operationType, int status)
{
    return operationType == OperationType::Presupuesto ? budgetLineStatusText(status)
                                                       : serviceLineStatusText(status);
}

// ---- Drill-down ---------------------------------------------------------------------------

bool ServiceSearch::openDocument(int row)
{
    // An out-of-range row returns false and leaves the page and m_shown unchanged.
    if (row < 0 || row >= m_result.documents.size())
        return false;
    const qint64 key = m_result.documents.at(row).key;
    DocumentProducts shown;
    shown.document = row;
    // Scans every product for the document's key, keeping their result order as the order of the
    // list.
    for (int i = 0; i < m_result.products.size(); ++i) {
        if (m_result.products.at(i).item.documentKey == key)
            shown.products << i;
    }
    // A document with no products gives a warning and stays on the documents page, with m_shown
    // untouched.
    if (shown.products.isEmpty()) {
        messages().warn(kNoProducts);
        return false;
    }
    shown.itemsText = QStringLiteral("Items   :         ") + QString::number(shown.products.size());
    // The totals are shown only in budget mode.
    shown.totalsShown = m_mode == ServiceMode::Budget;
    m_shown = shown;
    m_page = Page::Products;
    return true;
}

ProductLines ServiceSearch::productLines(int row) const
{
    ProductLines result;
    // Returns an empty ProductLines when no products page is open or the row is out of range.
    if (m_page != Page::Products || row < 0 || row >= m_shown.products.size())
        return result;
    const int product = m_shown.products.at(row);
    for (const TPresupuesto &line : m_result.lines) {
        if (line.productIndex != product)
            continue;
        TPresupuesto shown = line;
        // Lines are numbered from 1 in the order they appear in m_result.lines, that is, in read
        // order.
        shown.lineInGroup = int(result.lines.size()) + 1;
        const Money withTax = line.partPrice + taxOf(line.partPrice, line.taxPercent);
        result.total += withTax;
        // Only lines of status 1 count as approved. Example: lines worth 116 and 58 with tax, the
        // first of status 1, give a total of 174 and an approved amount of 116.
        if (line.status == 1)
            result.approved += withTax;
        result.lines << shown;
    }
    result.count = int(result.lines.size());
    return result;
}

// ---- Page state ---------------------------------------------------------------------------

void ServiceSearch::back()
{
    // Leaves the search result as it is, so the document list can be shown again without
    // searching.
    m_shown = DocumentProducts();
    m_page = Page::Documents;
}

void ServiceSearch::cancel()
{
    // Unlike back(), this also drops the result. The docs choice and the order are not touched.
    back();
    m_result = SearchResult();
    // Only the two totalization boxes survive; every other filter goes back to its default.
    const SearchFilters kept = m_filters;
    m_filters = SearchFilters();
    m_filters.totalized = kept.totalized;
    m_filters.toTotalize = kept.toTotalize;
}

} // namespace k9
