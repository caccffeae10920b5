/*
 * Reads stored receptions back from the RMA and data databases: it loads a document with all its
 * items, fetches one item, builds and prints a reprint, and voids a document. Each public method
 * opens both databases through openBoth, runs the joined header and detail query, and reads the
 * header from the first row and one item from each row, with names filled in by ReceptionTables
 * lookups in storedItem. Voiding asks its questions before writing, then re-reads the header
 * inside a transaction and stops if anything changed. It then annuls the live operation, the
 * header and every item. The filter functions return SQL condition text with the values for its ?
 * marks, in order.
 */
#include "reception/StoredReceptions.h"

#include "core/BlobImages.h"
#include "core/CodeLists.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "data/TableHelpers.h"
#include "data/Workspace.h"
#include "reception/ReceptionSave.h"
#include "reception/ReceptionTables.h"
#include "reception/ReceptionWrites.h"

namespace k9 {

// Only pending receptions: the single ? is bound to DocStatus::Pendiente.
ReceptionFilter pendingReceptionsFilter()
{
    return {QStringLiteral("(RMA_STATUSDOC = ?)"), {int(DocStatus::Pendiente)}};
}

ReceptionFilter reprintableReceptionsFilter()
{
    // Anything not pending, and also not still carrying kPendingDocumentCode as its code; the two
    // values bind in the order of the ? marks.
    return {QStringLiteral("NOT (RMA_STATUSDOC = ?) AND (RMA_CODIGO <> ?)"),
            {int(DocStatus::Pendiente), QString(kPendingDocumentCode)}};
}

ReceptionFilter voidableReceptionsFilter()
{
    // The same three statuses that voidable() accepts when voidDocument re-checks a document; the
    // two lists must stay in step.
    return {QStringLiteral("(RMA_STATUSDOC IN (?, ?, ?))"),
            {int(DocStatus::Pendiente), int(DocStatus::Recibido), int(DocStatus::Presupuestado)}};
}

VoidTexts VoidTexts::reception()
{
    // The six strings are brace-initialised in the order of VoidTexts' members, so their order
    // decides which message is used where; %1 is later replaced by the document code through
    // withCode.
    return {QStringLiteral("El Doc. RMA \"%1\" no fue encontrado, verifique la tabla de recepción."),
            QStringLiteral("Desea anular el documento RMA \"%1\"?"),
            QStringLiteral("El Doc. RMA \"%1\" se encuentra en servicio. Desea anular el documento?"),
            QStringLiteral("El Doc. RMA \"%1\" esta Presupuestado. Desea anular el documento?"),
            QStringLiteral("El documento RMA fue anulado."),
            QStringLiteral("Error al intentar anular el documento, verifique la tabla recepción.")};
}

namespace {

// Every row repeats the header columns next to one item, so the header is read from the first row;
// the inner join yields no rows for a document without items, and RMD_CODIGO orders the items.
const QString kDocumentRows = QStringLiteral("SELECT * FROM k9Recepcion, k9DetalleRecepcion"
                                             " WHERE (RMA_AUTOINC = RMD_AUTOINCRMA) AND (RMA_AUTOINC = :key)"
                                             " ORDER BY RMD_CODIGO");
// One item by its RMD_CODIGO, with its header joined in the same row.
const QString kItemRow = QStringLiteral("SELECT * FROM k9Recepcion, k9DetalleRecepcion"
                                        " WHERE (RMA_AUTOINC = RMD_AUTOINCRMA) AND (RMD_CODIGO = :code)");

std::shared_ptr<Database> openBoth(const QString &rmaDir, const QString &dataDir, Status &status)
{
    // An empty directory falls back to the workspace's DirRMA or DirDatos; on failure the result
    // is null and the reason is left in `status`.
    return Database::openModuleAndData(rmaDir.isEmpty() ? paths().DirRMA : rmaDir,
                                       dataDir.isEmpty() ? paths().DirDatos : dataDir, &status);
}

// A received item of a k9DetalleRecepcion row (with its k9Recepcion row joined) as the item
// detail window shows it.
TRMAReg storedItem(const Query &query, ReceptionTables &lookups, const QList<UserFieldDefinition> &fields)
{
    TRMAReg item;
    item.receptionNumber = query.text(QStringLiteral("RMA_CODIGO"));
    item.itemKey = QString::number(query.integer(QStringLiteral("RMD_CODIGO")));
    item.productCode = query.text(QStringLiteral("RMD_CODPRODUCTO"));
    item.condition = query.text(QStringLiteral("RMD_DETALLE"));
    item.faults = query.text(QStringLiteral("RMD_DETALLE2"));
    item.invoice = query.text(QStringLiteral("RMD_DOCFACT"));
    item.receptionDate = query.dateTime(QStringLiteral("RMD_FECHA"));
    item.warrantyExpiry = query.dateTime(QStringLiteral("RMD_FECHAVEN"));
    item.reason = int(query.integer(QStringLiteral("RMD_RAZON")));
    item.priority = int(query.integer(QStringLiteral("RMD_PRIORIDAD")));
    item.receivedAs = int(query.integer(QStringLiteral("RMD_RECIBIDO")));
    item.quantity = int(query.integer(QStringLiteral("RMD_CANTIDAD")));
    item.outsideParty = query.boolean(QStringLiteral("RMD_TERCERO"));
    item.warrantyMonths = int(query.integer(QStringLiteral("RMD_TIEMPOGARANT")));
    item.revisionAmount = query.money(QStringLiteral("RMD_PRECIOOTRO"));
    item.advance = query.money(QStringLiteral("RMD_PRECIOADELANTO"));
    item.fromHost = query.boolean(QStringLiteral("RMD_FROMK9"));
    item.serial = query.text(QStringLiteral("RMD_SERIAL"));
    item.previousReception = query.text(QStringLiteral("RMD_CODRMD"));
    item.receiverCode = query.text(QStringLiteral("RMD_EMPRECEPTOR"));
    item.receiverName = lookups.employeeName(item.receiverCode);
    // Description, subcategory, brand and category are filled only when the product is found;
    // fromHost picks where it is looked up. Otherwise they keep their defaults.
    if (const auto product = lookups.product(item.productCode, item.fromHost)) {
        item.description = product->description;
        item.subcategory = product->subcategory;
        item.brand = product->brand;
        const QString categoryName = lookups.categoryDescription(product->category);
        // The category shows its description, or the raw category code when the lookup returns
        // empty text.
        item.category = categoryName.isEmpty() ? product->category : categoryName;
    }
    item.components = decodeComponents(query.blob(QStringLiteral("RMD_COMPONENTES")));
    // User fields not in use are skipped; the rest are appended in the order of `fields`, with
    // each stored value turned into text by its kind and type.
    for (const UserFieldDefinition &field : fields) {
        if (!field.inUse)
            continue;
        const int kind = field.kind();
        item.userFields << TNewCampos{field.control, kind, storedValueText(query.value(field.field), kind, field.type), field.field};
    }
    return item;
}

} // namespace

// The directories are kept as given; empty ones are resolved again on each call by openBoth.
StoredReceptions::StoredReceptions(const QString &rmaDir, const QString &dataDir)
    : m_rmaDir(rmaDir), m_dataDir(dataDir)
{
}

std::optional<LoadedReception> StoredReceptions::load(const QString &key, ReceptionDocument &document,
                                                      const QList<UserFieldDefinition> &fields)
{
    // Every failure shows the same message; the status of a failed open is not shown.
    const auto failed = [] {
        messages().inform(QStringLiteral("Error al cargar documento RMA."));
        return std::optional<LoadedReception>();
    };
    Status status = Status::ok();
    auto db = openBoth(m_rmaDir, m_dataDir, status);
    if (!db)
        return failed();
    Query query(*db);
    // A key that is not a number parses as 0, and a document with no rows fails just like a failed
    // query.
    if (!query.run(kDocumentRows, {{QStringLiteral(":key"), key.toLongLong()}}) || !query.next())
        return failed();

    ReceptionTables lookups(m_dataDir, m_rmaDir);
    // Built apart from the caller's document, which is replaced only once all rows have been read;
    // it starts from the caller's next number.
    ReceptionDocument loaded;
    loaded.reset(document.nextNumber());
    LoadedReception result;
    const QString customerCode = query.text(QStringLiteral("RMA_CODCLIENTE"));
    // A customer missing from the lookup still gives a CustomerInfo that holds only its code.
    loaded.setCustomer(lookups.customer(customerCode).value_or(CustomerInfo{customerCode, {}, {}, {}}), false);
    loaded.setContact(query.text(QStringLiteral("RMA_CONTACTO")), query.text(QStringLiteral("RMA_TLFCONTACTO")));
    loaded.setLoaded(key, query.text(QStringLiteral("RMA_CODIGO")));
    result.salesmanCode = query.text(QStringLiteral("RMA_VENDEDOR"));
    result.date = query.date(QStringLiteral("RMA_FECHA"));
    result.products = int(query.integer(QStringLiteral("RMA_NROPRODUCTOS")));

    // do/while because the first row was already reached by the next() call above.
    do {
        TRMAReg item = storedItem(query, lookups, fields);
        loaded.appendStoredItem(item);
    } while (query.next());

    document = loaded;
    return result;
}

// Unlike load, errors are reported through messages().error with the engine's own text.
std::optional<TRMAReg> StoredReceptions::item(qint64 itemCode, const QList<UserFieldDefinition> &fields)
{
    Status status = Status::ok();
    auto db = openBoth(m_rmaDir, m_dataDir, status);
    if (!db) {
        messages().error(status.message());
        return std::nullopt;
    }
    Query query(*db);
    if (!query.run(kItemRow, {{QStringLiteral(":code"), itemCode}}) || !query.next()) {
        // A missing row with no query error returns nullopt silently; only a failed status is
        // reported.
        if (!query.lastStatus())
            messages().error(query.lastStatus().message());
        return std::nullopt;
    }
    ReceptionTables lookups(m_dataDir, m_rmaDir);
    return storedItem(query, lookups, fields);
}

std::optional<PrintDocument> StoredReceptions::reprintDocument(const QString &key)
{
    const auto failed = [] {
        messages().inform(QStringLiteral("Error al obtener datos para la reimpresión."));
        return std::optional<PrintDocument>();
    };
    Status status = Status::ok();
    auto db = openBoth(m_rmaDir, m_dataDir, status);
    if (!db)
        return failed();
    Query query(*db);
    if (!query.run(kDocumentRows, {{QStringLiteral(":key"), key.toLongLong()}}) || !query.next())
        return failed();

    // Header values come from the first row; later rows only add items.
    ReceptionPrintHeader header;
    header.code = query.text(QStringLiteral("RMA_CODIGO"));
    header.name = query.text(QStringLiteral("RMA_CONTACTO"));
    header.phone = query.text(QStringLiteral("RMA_TLFCONTACTO"));
    header.gross = query.money(QStringLiteral("RMA_MONTOBRUTOREV"));
    header.tax = query.money(QStringLiteral("RMA_MONTOIVAREV"));
    // The total is derived, not stored: a gross of 100 and a tax of 16 print a total of 116.
    header.total = header.gross + header.tax;
    header.advance = query.money(QStringLiteral("RMA_ADELANTO"));
    // The amount paid is the sum of the payment slots decoded from the RMA_FORMAPAGO blob; with no
    // slots it stays at its default.
    for (const PaymentSlot &slot : decodePaymentSlots(query.blob(QStringLiteral("RMA_FORMAPAGO"))))
        header.paid += slot.amount;
    const QString customer = query.text(QStringLiteral("RMA_CODCLIENTE"));
    const QString salesman = query.text(QStringLiteral("RMA_VENDEDOR"));

    QList<ReceptionPrintItem> items;
    do {
        const QString code = query.text(QStringLiteral("RMD_CODPRODUCTO"));
        const bool fromHost = query.boolean(QStringLiteral("RMD_FROMK9"));
        // Each item's description is looked up separately, from the source chosen by its
        // RMD_FROMK9 flag.
        items << ReceptionPrintItem{code,
                                    query.text(QStringLiteral("RMD_SERIAL")),
                                    receptionwrites::productDescription(*db, code, fromHost),
                                    int(query.integer(QStringLiteral("RMD_CANTIDAD"))),
                                    int(query.integer(QStringLiteral("RMD_RECIBIDO"))),
                                    int(query.integer(QStringLiteral("RMD_RAZON"))),
                                    query.money(QStringLiteral("RMD_PRECIOADELANTO")),
                                    query.money(QStringLiteral("RMD_TOTALREV")),
                                    query.text(QStringLiteral("RMD_DETALLE")),
                                    query.text(QStringLiteral("RMD_DETALLE2"))};
    } while (query.next());

    // The customer's address and tax id, and the salesman's name, are optional: a failed or empty
    // lookup leaves them at their defaults and the reprint still goes ahead.
    Query lookup(*db);
    if (lookup.run(QStringLiteral("SELECT FC_DIRECCION1, FC_RIF FROM datos.SClientes WHERE FC_CODIGO = :code"),
                   {{QStringLiteral(":code"), customer}})
        && lookup.next()) {
        header.address = lookup.text(QStringLiteral("FC_DIRECCION1"));
        header.taxId = lookup.text(QStringLiteral("FC_RIF"));
    }
    if (lookup.run(QStringLiteral("SELECT FV_DESCRIPCION FROM datos.SVendedores WHERE FV_CODIGO = :code"),
                   {{QStringLiteral(":code"), salesman}})
        && lookup.next())
        header.salesman = lookup.text(QStringLiteral("FV_DESCRIPCION"));
    return receptionPrintDocument(header, items);
}

// True only when the document was printed.
bool StoredReceptions::reprint(const QString &key, PrintStep &print)
{
    const auto document = reprintDocument(key);
    if (!document)
        return false;
    switch (print.print(*document, true)) {
    case PrintResult::Printed:
        return true;
    case PrintResult::NotPrinted:
        return false; // cancelled, or no format prints it: nothing to report
    case PrintResult::Failed:
        break;
    }
    // A print failure shows the same message as a failure to gather the data.
    messages().inform(QStringLiteral("Error al obtener datos para la reimpresión."));
    return false;
}

namespace {

// The live (not annulled) service order, else budget, of the reception `code`: its key and
// the question it asks. Key -1 when it has none.
struct LiveOperation
{
    // -1 means the reception has no live operation.
    qint64 key = -1;
    QString question;
};

QString withCode(QString text, const QString &code)
{
    // Every occurrence of %1 is replaced, not only the first.
    return text.replace(QStringLiteral("%1"), code);
}

Status liveOperationOf(Database &db, const QString &code, const VoidTexts &texts, LiveOperation &found)
{
    // Reset first, so `found` is empty on a failure or when nothing matches.
    found = {};
    Query query(db);
    // COALESCE counts a row with a null status as live; only the newest row of the type is taken.
    const QString sql = QStringLiteral("SELECT FRI_AUTOINCREMENT FROM k9RMAOperaciones"
                                       " WHERE FRI_DOCRMA = :code AND FRI_TIPO = :type"
                                       " AND COALESCE(FRI_STATUS, 0) <> :annulled"
                                       " ORDER BY FRI_AUTOINCREMENT DESC LIMIT 1");
    const std::pair<int, QString> kinds[] = {
        {OperationType::Servicio, texts.inService},
        {OperationType::Presupuesto, texts.budgeted},
    };
    // Service orders are checked before budgets; the first type with a live row wins, and its
    // question gets the code filled in.
    for (const auto &[type, question] : kinds) {
        if (Status s = query.run(sql, {{QStringLiteral(":code"), code},
                                       {QStringLiteral(":type"), type},
                                       {QStringLiteral(":annulled"), int(OperationStatus::Anulado)}});
            !s)
            return s;
        if (query.next()) {
            found = {query.integer(QStringLiteral("FRI_AUTOINCREMENT")), withCode(question, code)};
            return Status::ok();
        }
    }
    return Status::ok();
}

// Pendiente, Recibido and Presupuestado; any other status can no longer be voided.
bool voidable(int docStatus)
{
    return docStatus == DocStatus::Pendiente || docStatus == DocStatus::Recibido || docStatus == DocStatus::Presupuestado;
}

} // namespace

bool StoredReceptions::voidDocument(const QString &key, const QString &code, const VoidTexts &texts,
                                     MessageSink &sink)
{
    // Every failure path shows texts.failed through the sink and returns false.
    const auto failed = [&] {
        sink.error(texts.failed);
        return false;
    };
    Status status = Status::ok();
    auto db = openBoth(m_rmaDir, m_dataDir, status);
    if (!db)
        return failed();
    Table header;
    if (!AbrirTabla(header, QStringLiteral("k9Recepcion"), db) || !header.isActive())
        return failed();
    // Found only when the row id exists and its RMA_CODIGO still equals `code`, so a key that now
    // points at another document counts as not found.
    const bool found = header.gotoRowId(key.toLongLong()) && header.text(QStringLiteral("RMA_CODIGO")) == code;
    // A failed move is an error, which is kept apart from a plain miss.
    if (!header.lastStatus())
        return failed();
    if (!found) {
        sink.inform(withCode(texts.notFound, code));
        return false;
    }
    if (!sink.ask(withCode(texts.confirm, code)))
        return false;

    const int askedStatus = int(header.integer(QStringLiteral("RMA_STATUSDOC")));
    // Any status other than Pendiente or Recibido looks for a live operation; a Recibido document,
    // for example, skips the lookup and the second question.
    const bool withOperation = askedStatus != DocStatus::Pendiente && askedStatus != DocStatus::Recibido;
    LiveOperation operation;
    if (withOperation) {
        if (!liveOperationOf(*db, code, texts, operation))
            return failed();
        // The second question is asked only when a live operation exists; declining it leaves
        // everything untouched.
        if (operation.key >= 0 && !sink.ask(operation.question))
            return false;
    }

    Transaction transaction(*db);
    if (!transaction.beginStatus())
        return failed();
    // Re-read under the write lock: another workstation may have voided or processed the
    // document, or changed its budget or service order, while the questions were open.
    const bool stillThere = header.gotoRowId(key.toLongLong()) && header.text(QStringLiteral("RMA_CODIGO")) == code;
    if (!header.lastStatus())
        return failed();
    // A vanished row gives 0, which voidable() rejects.
    const int docStatus = stillThere ? int(header.integer(QStringLiteral("RMA_STATUSDOC"))) : 0;
    if (!stillThere || !voidable(docStatus)) {
        sink.inform(QStringLiteral("El Doc. RMA \"") + code
                          + QStringLiteral("\" ya no se puede anular: fue anulado o procesado en otra estación."));
        return false;
    }
    LiveOperation current;
    if (withOperation && !liveOperationOf(*db, code, texts, current))
        return failed();
    // The user confirmed a specific status and operation; if either differs now, for example a
    // budget was replaced by a service order, nothing is written.
    if (docStatus != askedStatus || current.key != operation.key) {
        sink.inform(QStringLiteral("El Doc. RMA \"") + code
                          + QStringLiteral("\" fue modificado en otra estación. Vuelva a intentar la anulación."));
        return false;
    }

    // The operation is annulled before the header, inside the same transaction.
    if (operation.key >= 0
        && !db->exec(QStringLiteral("UPDATE k9RMAOperaciones SET FRI_STATUS = ? WHERE FRI_AUTOINCREMENT = ?"),
                     {int(OperationStatus::Anulado), operation.key}))
        return failed();
    if (!header.edit())
        return failed();
    // Read before RMA_CODIGO might be overwritten below.
    const bool pending = header.text(QStringLiteral("RMA_CODIGO")) == kPendingDocumentCode;
    Status s = header.setValue(QStringLiteral("RMA_STATUSDOC"), int(DocStatus::Anulado));
    if (s)
        s = header.setValue(QStringLiteral("RMA_FECHATERMINO"), QDate::currentDate());
    // A document still carrying the pending code gets the annulled code instead.
    if (s && pending)
        s = header.setValue(QStringLiteral("RMA_CODIGO"), QString(kAnnulledDocumentCode));
    // The existing log is kept; a blank line and a stamped void entry are appended.
    if (s)
        s = header.setValue(QStringLiteral("RMA_LOG"), header.text(QStringLiteral("RMA_LOG")) + QStringLiteral("\r\n\r\n")
                                                            + QStringLiteral("- RMA ANULADO :") + logStamp());
    if (s)
        s = header.post();
    // Any failed field or post discards the header edit before reporting.
    if (!s) {
        header.cancel();
        return failed();
    }
    // Every item of the document: an item left open would still count as received in the
    // duplicate check of the reception.
    if (!db->exec(QStringLiteral("UPDATE k9DetalleRecepcion SET RMD_STATUS = CASE WHEN RMD_CODIGORMA = ? THEN ? ELSE ? END"
                                 " WHERE RMD_AUTOINCRMA = ?"),
                  {QString(kPendingDocumentCode), int(DocStatus::Anulado), int(DocStatus::Devuelto), key.toLongLong()}))
        return failed();
    // Committed only after the items are updated: items whose RMD_CODIGORMA holds the pending code
    // become Anulado, and all others become Devuelto.
    if (!transaction.commit())
        return failed();
    // The success message comes only after the commit succeeds.
    sink.inform(texts.voided);
    return true;
}

} // namespace k9
