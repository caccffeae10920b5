/*
 * Searches stored receptions. It builds the statement from the criteria or a typed code, then
 * walks one row per item. Consecutive rows with the same RMA_AUTOINC make up one document. Each
 * document gets its operation from ConsultaOperations and its payment, contact and approval
 * filters in memory, and each kept item gets names from ConsultaNames. `search` empties the lists
 * and reads the key range for the meter. It then chooses between looking values up one by one and
 * reading them whole, and runs the walk. Read whole, the product names are filled in after the
 * walk. Any failure empties both lists.
 */
#include "queries/consultation/ConsultaSearch.h"

#include "core/CodeLists.h"
#include "queries/consultation/ConsultaNames.h"
#include "queries/consultation/ConsultaOperations.h"
#include "data/Query.h"
#include "data/RowReader.h"
#include "service/SqlRows.h"

#include <QHash>

#include <iterator>

namespace k9 {

namespace {

const QString kNotFound = QStringLiteral("No se encontró registro alguno.");
const QString kSearchError = QStringLiteral("Error al consultar documentos.");

// The status boxes CB1 to CB8 and the document status each stands for, in the order the
// condition lists them.
constexpr int kStatusOfBox[] = {DocStatus::Pendiente, DocStatus::Recibido,  DocStatus::Presupuestado,
                                DocStatus::EnServicio, DocStatus::EnGarantia, DocStatus::Entregado,
                                DocStatus::Finalizado, DocStatus::Anulado};

// One row per item with its document; the operation the document's status names is found
// apart (ConsultaOperations.h). The columns are read by position, in the order of Column.
enum Column : int {
    // The enum's order must match kColumns position by position; the static_assert checks only the
    // count.
    RmaKey, RmaCode, RmaClient, RmaSeller, RmaContact, RmaPhone, RmaItems, RmaIssued, RmaDelivery, RmaStatus,
    RmaRevision, RmaAdvance,
    RmdKey, RmdProduct, RmdFromHost, RmdSerial, RmdReceivedAs, RmdReceiver, RmdQuantity, RmdReason,
    ColumnCount
};
constexpr const char *kColumns[] = {
    "RMA_AUTOINC", "RMA_CODIGO", "RMA_CODCLIENTE", "RMA_VENDEDOR", "RMA_CONTACTO", "RMA_TLFCONTACTO",
    "RMA_NROPRODUCTOS", "RMA_FECHA", "RMA_FECHADEENTREGA", "RMA_STATUSDOC", "RMA_MONTOTOTALREV", "RMA_ADELANTO",
    "RMD_CODIGO", "RMD_CODPRODUCTO", "RMD_FROMK9", "RMD_SERIAL", "RMD_RECIBIDO", "RMD_EMPRECEPTOR", "RMD_CANTIDAD",
    "RMD_RAZON",
};
static_assert(std::size(kColumns) == ColumnCount);

// Items belong to their document by its internal number alone: a voided pending document is
// "ANULADO" while its items keep "PENDIENTE".
const QString kJoin =
    QStringLiteral(" FROM k9Recepcion JOIN k9DetalleRecepcion ON RMD_AUTOINCRMA = RMA_AUTOINC WHERE (1 = 1)");
// Ordering by RMA_AUTOINC keeps each document's items next to each other. The walk depends on this
// to start a new document only when the key changes.
const QString kOrder = QStringLiteral(" ORDER BY RMA_AUTOINC, RMD_CODIGO");
// Each bound apart: a statement asking for both at once reads the whole table.
const QString kKeyRange = QStringLiteral(
    "SELECT (SELECT MIN(RMA_AUTOINC) FROM k9Recepcion), (SELECT MAX(RMA_AUTOINC) FROM k9Recepcion), "
    "(SELECT MIN(RMD_CODIGO) FROM k9DetalleRecepcion), (SELECT MAX(RMD_CODIGO) FROM k9DetalleRecepcion)");

const QString &selectHead()
{
    // Built on the first call and reused by every later search.
    static const QString sql = sqlrows::selectOf(kColumns, kJoin);
    return sql;
}

// Which of the three boxes are ticked: none or all set no condition.
template <size_t N>
bool noneOrAll(const std::array<bool, N> &ticked)
{
    size_t n = 0;
    for (bool on : ticked)
        n += on ? 1 : 0;
    // With one of three boxes ticked, n is 1 and the condition applies. With zero or three ticked,
    // every document passes.
    return n == 0 || n == N;
}

bool passesPair(bool yes, bool no, bool value)
{
    // When both or neither are ticked, every document passes. With only `yes` ticked, the value
    // must be true; with only `no` ticked, it must be false.
    return yes == no || value == yes;
}

bool passesPayment(const TDoc &doc, const ConsultaCriteria &c)
{
    const std::array<bool, 3> boxes{c.box(ConsultaBox::Pagado), c.box(ConsultaBox::NoPagado),
                                    c.box(ConsultaBox::SinPago)};
    if (noneOrAll(boxes))
        return true;
    // Any other state fails as soon as the ticked boxes are a proper subset, including the Anulado
    // state that documentOf sets.
    switch (doc.budgetState) {
    case 1: return boxes[0];
    case 2: return boxes[1];
    case 0: return boxes[2];
    default: return false;
    }
}

TDoc documentOf(const RowReader &row, ConsultaOperations &operations)
{
    TDoc doc;
    doc.key = row.integer(RmaKey);
    doc.receptionNumber = row.text(RmaCode);
    doc.customerCode = row.text(RmaClient);
    doc.salespersonCode = row.text(RmaSeller);
    doc.contact = row.text(RmaContact);
    doc.contactPhone = row.text(RmaPhone);
    doc.itemCount = int(row.integer(RmaItems));
    doc.issueDate = row.dateTime(RmaIssued);
    doc.deliveryDate = row.dateTime(RmaDelivery);
    doc.status = int(row.integer(RmaStatus));
    doc.revisionTotal = row.money(RmaRevision);
    doc.advance = row.money(RmaAdvance);
    // No operation: no kind, payment 0, not approved, not contacted.
    doc.operationType = OperationType::SinOperacion;
    if (const ConsultaOperation *op = operations.of(row.utf8(RmaCode), doc.status)) {
        doc.operationType = op->type;
        doc.budgetState = op->payment;
        doc.approved = op->approved;
        doc.contacted = op->contacted;
        doc.operationTotal = op->gross;
        doc.operationTax = op->tax;
        doc.operationNumber = op->number;
    }
    // This runs after the operation is copied, so a voided document's payment state overrides
    // whatever its operation had.
    if (doc.status == DocStatus::Anulado)
        doc.budgetState = OperationStatus::Anulado;
    return doc;
}

} // namespace

// ---- Criteria -----------------------------------------------------------------------------

bool ConsultaCriteria::active() const
{
    // Codes of blanks alone do not count. The name fields are not checked.
    for (const QString *code : {&serial, &employeeCode, &hostProductCode, &serviceProductCode, &clientCode})
        if (!code->trimmed().isEmpty())
            return true;
    for (const QDate *date : {&issueFrom, &issueTo, &deliveryFrom, &deliveryTo})
        if (date->isValid())
            return true;
    for (bool on : boxes)
        if (on)
            return true;
    return false;
}

QString filterStatusText(const ConsultaCriteria &criteria)
{
    return criteria.active() ? QStringLiteral("Filtro activado") : QStringLiteral("Filtro no activado");
}

SearchConditions consultaConditions(const QString &rma, const ConsultaCriteria &criteria)
{
    SearchConditions c;
    if (!rma.trimmed().isEmpty()) {
        // A document asked for by its code: no other criterion counts.
        c.text(rma.trimmed(), QStringLiteral("RMA_CODIGO"), QStringLiteral(":rma"));
        return c;
    }
    QStringList statuses;
    for (int box = 0; box < int(std::size(kStatusOfBox)); ++box) {
        if (!criteria.boxes[size_t(box)])
            continue;
        // The placeholder carries the status value, so each ticked box binds a distinct name.
        const QString param = QStringLiteral(":status%1").arg(kStatusOfBox[box]);
        statuses << param;
        c.bind(param, kStatusOfBox[box]);
    }
    // With no status box ticked, documents of every status are searched.
    if (!statuses.isEmpty())
        c.add(QStringLiteral("RMA_STATUSDOC IN (") + statuses.join(QStringLiteral(", ")) + u')');
    // employeeReceivedItems picks the column the employee code is matched against.
    c.text(criteria.employeeCode.trimmed(),
           criteria.employeeReceivedItems ? QStringLiteral("RMD_EMPRECEPTOR") : QStringLiteral("RMA_VENDEDOR"),
           QStringLiteral(":employee"));
    c.text(criteria.clientCode.trimmed(), QStringLiteral("RMA_CODCLIENTE"), QStringLiteral(":client"));
    c.products(criteria.hostProductCode.trimmed(), criteria.serviceProductCode.trimmed(),
               QStringLiteral("RMD_CODPRODUCTO"), QStringLiteral("RMD_FROMK9"));
    c.text(criteria.serial.trimmed(), QStringLiteral("RMD_SERIAL"), QStringLiteral(":serial"), true);
    c.dates(criteria.issueFrom, criteria.issueTo, QStringLiteral("RMA_FECHA"), QStringLiteral(":lcFecha1"),
            QStringLiteral(":lcFecha2"));
    c.dates(criteria.deliveryFrom, criteria.deliveryTo, QStringLiteral("RMA_FECHADEENTREGA"),
            QStringLiteral(":lcFecha3"), QStringLiteral(":lcFecha4"));
    return c;
}

SearchStatement consultaStatement(const QString &rma, const ConsultaCriteria &criteria)
{
    return consultaConditions(rma, criteria).statement(selectHead(), kOrder);
}

bool consultaItemsKept(const TDoc &doc, const ConsultaCriteria &c)
{
    return passesPayment(doc, c)
           && passesPair(c.box(ConsultaBox::Contactado), c.box(ConsultaBox::NoContactado), doc.contacted);
}

bool consultaListed(const TDoc &doc, const ConsultaCriteria &c)
{
    return consultaItemsKept(doc, c)
           && passesPair(c.box(ConsultaBox::Aprobados), c.box(ConsultaBox::PorAprobar), doc.approved);
}

// ---- The search ---------------------------------------------------------------------------

ConsultaSearch::ConsultaSearch(std::shared_ptr<Database> db)
    : m_db(std::move(db)), m_readWholeFrom(kConsultaNamesReadWholeFrom)
{
}

bool ConsultaSearch::search(const QString &rma, SearchMonitor &monitor, MessageSink &sink)
{
    // The stop question goes where every other message of the search goes.
    MessageSinkGuard guard(&sink);
    m_documents.clear();
    m_items.clear();
    m_sortColumn = -1;
    // The first header click after a search sorts descending.
    m_nextDescending = true;
    monitor.progress(0);
    monitor.showPanel(true);

    // The lambda empties both lists, hides the panel, reports the error and returns false for the
    // caller to return.
    auto fail = [&] {
        m_documents.clear();
        m_items.clear();
        monitor.showPanel(false);
        sink.error(kSearchError);
        return false;
    };
    if (!m_db)
        return fail();

    const SearchConditions conditions = consultaConditions(rma, m_criteria);
    // The meter follows the walk through the documents' internal numbers: counting the rows
    // first would cost a filtered search as much as the search itself.
    qint64 firstKey = 0;
    qint64 lastKey = 0;
    qint64 itemKeys = 0;
    {
        Query q(*m_db);
        // On empty tables MIN and MAX come back NULL and toLongLong gives 0. The range is then 1,
        // and items reserve a single slot.
        if (!q.run(kKeyRange) || !q.next())
            return fail();
        firstKey = q.value(0).toLongLong();
        lastKey = q.value(1).toLongLong();
        // This is the span of item keys, used only to size the reserves.
        itemKeys = q.value(3).toLongLong() - q.value(2).toLongLong() + 1;
        q.finish();
    }
    // A search of one document, client, serial or product finds few rows among many and looks
    // things up one by one; a broader one on a large company reads them whole.
    const bool narrow = !rma.trimmed().isEmpty() || !m_criteria.clientCode.trimmed().isEmpty()
                        || !m_criteria.serial.trimmed().isEmpty() || !m_criteria.hostProductCode.trimmed().isEmpty()
                        || !m_criteria.serviceProductCode.trimmed().isEmpty();
    // With keys 1 to 12000 and the threshold at 10000, a search by status boxes alone reads whole.
    // A client, serial, product or typed code always looks values up one by one.
    const bool readWhole = !narrow && lastKey - firstKey + 1 >= m_readWholeFrom;
    ConsultaNames names(*m_db, readWhole);
    ConsultaOperations operations(*m_db, readWhole);
    // Read whole, both constructors have already queried, so a failure there ends the search
    // before the walk.
    if (!names.status() || !operations.status())
        return fail();
    // Read whole, the items' products are named after the walk, all together.
    QByteArray productCodes;
    std::vector<ConsultaNames::CodeRef> products;
    if (readWhole) {
        // Room for every document and item the company has: the lists never grow.
        m_documents.reserve(lastKey - firstKey + 1);
        m_items.reserve(itemKeys);
        products.reserve(size_t(itemKeys));
    }

    const SearchStatement s = conditions.statement(selectHead(), kOrder);
    RowReader row(*m_db);
    if (!row.run(s.sql, s.values))
        return fail();
    // A typed document is listed whatever the payment, approval and contact boxes say.
    const ConsultaCriteria walkFilters = rma.trimmed().isEmpty() ? m_criteria : ConsultaCriteria{};
    qint64 rowNumber = 0;
    int shownPercent = 0;
    bool keepItems = false;
    bool stopped = false;
    qint64 documentKey = 0;
    QString documentCode;
    while (row.next()) {
        ++rowNumber;
        const qint64 key = row.integer(RmaKey);
        // documentKey starts at 0, which a real key could equal, so the first row always starts a
        // document.
        if (rowNumber == 1 || key != documentKey) {
            TDoc doc = documentOf(row, operations);
            // The loop ends here, and the check after it turns this into a failure.
            if (!operations.status())
                break;
            documentKey = key;
            documentCode = doc.receptionNumber;
            // The decision holds for every row of the document. A document can keep its items and
            // still be left out of the list by the approval boxes.
            keepItems = consultaItemsKept(doc, walkFilters);
            if (keepItems && consultaListed(doc, walkFilters))
                m_documents.append(std::move(doc));
        }
        if (keepItems) {
            TProductos item;
            item.documentKey = key;
            item.receptionNumber = documentCode;
            item.itemKey = row.integer(RmdKey);
            item.fromHost = row.boolean(RmdFromHost);
            // The offset and length are recorded into productCodes instead of looking the name up
            // now. products and m_items grow together in the same step, so entry i names item i.
            if (readWhole) {
                const QByteArrayView code = row.utf8(RmdProduct);
                products.push_back({productCodes.size(), code.size(), item.fromHost});
                productCodes.append(code);
            } else {
                ConsultaNames::Product product = names.product(row.utf8(RmdProduct), item.fromHost);
                item.productCode = std::move(product.code);
                item.description = std::move(product.description);
            }
            item.serial = row.text(RmdSerial);
            // An empty serial is shown as "S/N".
            if (item.serial.isEmpty())
                item.serial = QStringLiteral("S/N");
            item.receivedAs = int(row.integer(RmdReceivedAs));
            item.receivedAsText = receivedAsText(item.receivedAs);
            item.receiverName = names.employee(row.utf8(RmdReceiver));
            item.quantity = int(row.integer(RmdQuantity));
            item.reasonCode = int(row.integer(RmdReason));
            item.reason = item.reasonCode;
            m_items.append(std::move(item));
            if (!names.status())
                break;
        }
        // The percentage follows the key's place in the range: with keys 1 to 200, key 50 gives
        // 50*100/200 = 25. qMax keeps the divisor at least 1, and qBound clamps keys outside the
        // range.
        const int percent = int(qBound(qint64(0), (key - firstKey + 1) * 100 / qMax(qint64(1), lastKey - firstKey + 1), qint64(100)));
        // The monitor hears only when the percentage changes.
        if (percent != shownPercent) {
            shownPercent = percent;
            monitor.progress(percent);
        }
        // Stopping keeps what was found so far.
        if (stopAsked(monitor)) {
            stopped = true;
            break;
        }
    }
    // A failure of any reader, even after a stop, discards the partial results.
    const bool failed = !row.lastStatus() || !names.status() || !operations.status();
    row.finish();
    if (failed)
        return fail();
    if (readWhole) {
        const QList<ConsultaNames::Product> named = names.products(productCodes, products);
        // The names come in item order and are copied back by index.
        for (qsizetype i = 0; i < named.size(); ++i) {
            m_items[i].productCode = named.at(i).code;
            m_items[i].description = named.at(i).description;
        }
    }
    monitor.showPanel(false);
    // A stopped search that found nothing ends without a message. Only a completed search with no
    // results reports "not found" and sets the meter to 100.
    if (m_documents.isEmpty() && !stopped) {
        monitor.progress(100);
        sink.inform(kNotFound);
    }
    return !m_documents.isEmpty();
}

void ConsultaSearch::clear()
{
    m_documents.clear();
    m_items.clear();
    // Unlike `search`, this also clears the criteria.
    m_criteria.clear();
    m_sortColumn = -1;
    m_nextDescending = true;
}

QList<TProductos> ConsultaSearch::itemsOf(const TDoc &doc) const
{
    QList<TProductos> items;
    // Every call scans all items, matching them by document key.
    for (const TProductos &item : m_items)
        if (item.documentKey == doc.key)
            items << item;
    return items;
}

void ConsultaSearch::updateDocument(int row, const TDoc &doc)
{
    // A row outside the list is ignored.
    if (row >= 0 && row < m_documents.size())
        m_documents[row] = doc;
}

} // namespace k9
