/*
 * Carries out the commands of the RMA consultation (view, budget approval, contact calls, log and
 * tracking, voiding) against the database and reports problems through a MessageSink. Most
 * commands start with operation(), which finds the operation of a kind for an RMA, with a
 * non-annulled one before an annulled one and the newest first. A view built from it goes to a
 * window, and applyApproval or applyContacts writes the window's result back inside one
 * transaction. After a successful write, the in-memory TDoc row changes only when its status shows
 * that very operation, as rowShows decides.
 */
#include "queries/consultation/ConsultaActions.h"

#include "core/BlobImages.h"
#include "core/CodeLists.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "service/ContactLog.h"

namespace k9 {

namespace {

// Log entries use CR LF line ends.
const QString kCrLf = QStringLiteral("\r\n");

// The operation of a kind for an RMA: a live one first, the latest first.
const QString kOperationSql = QStringLiteral(
    "SELECT FRI_AUTOINCREMENT, FRI_TIPO, FRI_DOCUMENTO, FRI_STATUS, FRI_APROBADO, FRI_STATUSCONTACTO, FRI_CONTACTO,"
    " FRI_TOTALBRUTO, FRI_IMPUESTOMONTO FROM k9RMAOperaciones"
    " WHERE FRI_DOCRMA = :rma AND FRI_TIPO = :type"
    " ORDER BY CASE WHEN FRI_STATUS = :annulled THEN 1 ELSE 0 END, FRI_AUTOINCREMENT DESC");

// The received item with its document, its client and the document's receiving employee.
const QString kItemPartySql = QStringLiteral(
    "SELECT RMD_CODIGORMA, RMD_CODPRODUCTO, RMD_SERIAL, RMD_FROMK9, RMD_RAZON,"
    " RMA_CONTACTO, RMA_TLFCONTACTO, RMA_MONTOTOTALREV, RMA_ADELANTO,"
    " FC_CODIGO, FC_DESCRIPCION, FC_DIRECCION1, FC_RIF, FC_TELEFONO, FV_DESCRIPCION"
    " FROM k9DetalleRecepcion JOIN k9Recepcion ON RMA_AUTOINC = RMD_AUTOINCRMA"
    " LEFT JOIN SClientes ON FC_CODIGO = RMA_CODCLIENTE"
    " LEFT JOIN SVendedores ON FV_CODIGO = RMA_VENDEDOR"
    " WHERE RMD_CODIGO = :item");

// Both the key and the code must match, so a key whose row now carries another RMA code counts as
// missing.
const QString kReceptionSql =
    QStringLiteral("SELECT RMA_AUTOINC FROM k9Recepcion WHERE RMA_AUTOINC = :key AND RMA_CODIGO = :code");

const QString kNoBudgetView = QStringLiteral("El documento no posee presupuesto.");
const QString kNoServiceView = QStringLiteral("El producto seleccionado no posee Doc. de Garantía y/o Servicio.");
const QString kApprovalFailed = QStringLiteral("Error al actualizar la aprobación del presupuesto, intente de nuevo.");
const QString kContactNotFound = QStringLiteral("No se pudo cambiar los datos de contacto, intente de nuevo.");
const QString kContactFailed = QStringLiteral("Error al tratar de cambiar el estatus del contacto, intente de nuevo.");

// Whether the row shows `op` (the operation its status names): only then do its flags follow
// what was written to `op`.
bool rowShows(const TDoc &doc, const CommandOperation &op)
{
    // Both the operation kind and its document number must match.
    return doc.operationType == op.type && doc.operationNumber == op.documentNumber;
}

bool isServiceKind(int type)
{
    return type == OperationType::Servicio || type == OperationType::Garantia || type == OperationType::GyS;
}

// The kinds "Garantía y/o Servicio" of "&Ver" looks for, by the document's status.
QList<int> serviceViewKinds(const TDoc &doc)
{
    // Closed statuses look through all three service kinds in order; open ones look only at the
    // document's own kind, and only when it is a service kind; every other status looks at none.
    switch (doc.status) {
    case DocStatus::Finalizado:
    case DocStatus::Entregado:
    case DocStatus::Devuelto:
        return {OperationType::Servicio, OperationType::Garantia, OperationType::GyS};
    case DocStatus::Pendiente:
    case DocStatus::Recibido:
    case DocStatus::EnServicio:
    case DocStatus::EnGarantia:
    case DocStatus::EnGyS:
        if (isServiceKind(doc.operationType))
            return {doc.operationType};
        return {};
    default:
        return {};
    }
}

} // namespace

Status findCommandOperation(Database &db, const QString &rma, int type, std::optional<CommandOperation> &found)
{
    // Reset first so the result is empty after an error or when no row is found.
    found.reset();
    Query q(db);
    if (Status s = q.run(kOperationSql, {{QStringLiteral(":rma"), rma},
                                         {QStringLiteral(":type"), type},
                                         {QStringLiteral(":annulled"), int(OperationStatus::Anulado)}});
        !s)
        return s;
    // No row leaves the result empty; lastStatus separates the end of the rows (ok) from a read
    // error. Only the first row is read, the one the ORDER BY prefers.
    if (!q.next())
        return q.lastStatus();
    CommandOperation op;
    op.key = q.integer(QStringLiteral("FRI_AUTOINCREMENT"));
    op.type = int(q.integer(QStringLiteral("FRI_TIPO")));
    op.documentNumber = q.text(QStringLiteral("FRI_DOCUMENTO"));
    op.paymentStatus = int(q.integer(QStringLiteral("FRI_STATUS")));
    op.approved = q.boolean(QStringLiteral("FRI_APROBADO"));
    op.contacted = q.boolean(QStringLiteral("FRI_STATUSCONTACTO"));
    op.calls = decodeContacts(q.blob(QStringLiteral("FRI_CONTACTO")));
    op.gross = q.money(QStringLiteral("FRI_TOTALBRUTO"));
    op.tax = q.money(QStringLiteral("FRI_IMPUESTOMONTO"));
    // The statement is finished before the result is handed back.
    q.finish();
    found = op;
    return Status::ok();
}

QString approvalState(const HistoryOutcome &outcome)
{
    // "Aprobado" needs at least one approved item and none waiting: approved 2, waiting 0, not
    // approved 1 gives "Aprobado"; otherwise the outcome's document state is used.
    if (outcome.approved > 0 && outcome.waiting == 0)
        return QStringLiteral("Aprobado");
    return outcome.documentState;
}

QString approvalLogEntry(const QString &state, const QString &budgetNumber, const HistoryOutcome &outcome,
                         const QDateTime &at)
{
    // Each count ends with a dot: 3 becomes "3.".
    const auto count = [](int n) { return QString::number(n) + u'.'; };
    // Starts with two CR LF pairs so each appended entry follows a blank line; the payment state
    // always reads "Por Totalizar".
    return kCrLf + kCrLf + QStringLiteral("- RMA PRESUPUESTO ") + state.toUpper() + QStringLiteral(" : Doc.") + budgetNumber
           + QStringLiteral(" / ") + QStringLiteral("Fecha ") + at.date().toString(regional().shortDateFormat)
           + QStringLiteral(" - Hora ") + at.time().toString(regional().shortTimeFormat) + kCrLf
           + QStringLiteral("      * Estado Pago        : ") + QStringLiteral("Por Totalizar") + u'.' + kCrLf
           + QStringLiteral("      * Estado Doc.        : ") + state + u'.' + kCrLf
           + QStringLiteral("      * Items En Espera    : ") + count(outcome.waiting) + kCrLf
           + QStringLiteral("      * Items Aprobado     : ") + count(outcome.approved) + kCrLf
           + QStringLiteral("      * Items No Aprobados : ") + count(outcome.notApproved);
}

VoidTexts consultaVoidTexts()
{
    // The six texts are given in the order of VoidTexts' members; "%1" takes the RMA code.
    return {QStringLiteral("El Doc. RMA \"%1\" no fue encontrado, verifique la tabla de recepción."),
            QStringLiteral("Desea anular el documento RMA?"),
            QStringLiteral("El Doc. RMA \"%1\" se encuentra en servicio. Desea anular el documento?"),
            QStringLiteral("El Doc. RMA \"%1\" esta presupuestado. Desea anular el documento?"),
            QStringLiteral("El documento RMA fue anulado."),
            QStringLiteral("Error al intentar anular el documento, verifique la tabla de recepción.")};
}

ConsultaActions::ConsultaActions(std::shared_ptr<Database> db, MessageSink &sink) : m_db(std::move(db)), m_sink(sink) {}

std::optional<CommandOperation> ConsultaActions::operation(const QString &rma, int type, bool &failed)
{
    std::optional<CommandOperation> found;
    // A missing connection is reported as a failure, like any other read error.
    const Status s = m_db ? findCommandOperation(*m_db, rma, type, found) : Status::failure(QStringLiteral("sin conexión"));
    // failed tells a reported read error apart from no operation found, which returns nullopt with
    // failed false.
    failed = !s;
    if (failed)
        m_sink.error(s.message());
    return found;
}

// ---- "&Ver" ---------------------------------------------------------------------------------

bool ConsultaActions::itemChosen(const TProductos *item)
{
    if (item)
        return true;
    m_sink.inform(QStringLiteral("Seleccione un ítem a ver."));
    return false;
}

std::optional<ConsultaHistoryView> ConsultaActions::historyView(ConsultaView view, const TDoc &doc,
                                                                const TProductos &item)
{
    const bool budget = view == ConsultaView::Budget;
    // The budget view looks only for a Presupuesto; the service view tries its kinds in order
    // until one is found.
    const QList<int> kinds = budget ? QList<int>{OperationType::Presupuesto} : serviceViewKinds(doc);
    std::optional<CommandOperation> op;
    for (int kind : kinds) {
        bool failed = false;
        op = operation(doc.receptionNumber, kind, failed);
        // The error is already reported, so the view stops without another message.
        if (failed)
            return std::nullopt;
        if (op)
            break;
    }
    if (!op) {
        m_sink.inform(budget ? kNoBudgetView : kNoServiceView);
        return std::nullopt;
    }

    Query q(*m_db);
    // The item is read again by its key for its document, client and receiving employee.
    if (Status s = q.run(kItemPartySql, {{QStringLiteral(":item"), item.itemKey}}); !s) {
        m_sink.error(s.message());
        return std::nullopt;
    }
    if (!q.next()) {
        // A read error is shown as an error; an item that no longer exists is only reported to the
        // user.
        if (!q.lastStatus())
            m_sink.error(q.lastStatus().message());
        else
            m_sink.inform(QStringLiteral("El ítem seleccionado ya no existe."));
        return std::nullopt;
    }

    ConsultaHistoryView out;
    out.operation = *op;
    // Status commands need the budget view, a payment status of PorTotalizar and a document that
    // is not annulled.
    out.statusCommandsAllowed = budget && op->paymentStatus == OperationStatus::PorTotalizar
                                && doc.status != DocStatus::Anulado;
    HistoryInput &in = out.input;
    in.mode = budget ? HistoryMode::BudgetItem : HistoryMode::ServiceItem;
    in.rma = q.text(QStringLiteral("RMD_CODIGORMA"));
    in.itemCode = item.itemKey;
    in.serial = q.text(QStringLiteral("RMD_SERIAL"));
    in.productCode = q.text(QStringLiteral("RMD_CODPRODUCTO"));
    in.fromHost = q.boolean(QStringLiteral("RMD_FROMK9"));
    in.description = item.description;
    in.operationType = op->type;
    in.documentNumber = doc.receptionNumber;
    HistoryParty &party = in.party;
    party.operationNumber = op->documentNumber;
    // With no client joined, the party comes from the reception's contact and phone, and the
    // address and tax id stay empty.
    if (q.value(QStringLiteral("FC_CODIGO")).isNull()) {
        party.clientName = q.text(QStringLiteral("RMA_CONTACTO"));
        party.phone = q.text(QStringLiteral("RMA_TLFCONTACTO"));
    } else {
        party.clientName = q.text(QStringLiteral("FC_DESCRIPCION"));
        party.address = q.text(QStringLiteral("FC_DIRECCION1"));
        party.taxId = q.text(QStringLiteral("FC_RIF"));
        party.phone = q.text(QStringLiteral("FC_TELEFONO"));
    }
    party.employeeName = q.text(QStringLiteral("FV_DESCRIPCION"));
    party.revisionAmount = q.money(QStringLiteral("RMA_MONTOTOTALREV"));
    // The service amount is the operation's gross total plus its tax.
    party.serviceAmount = op->gross + op->tax;
    party.advance = q.money(QStringLiteral("RMA_ADELANTO"));
    party.reasonText = reasonText(int(q.integer(QStringLiteral("RMD_RAZON"))));
    q.finish();
    return out;
}

bool ConsultaActions::applyApproval(TDoc &doc, const ConsultaHistoryView &view, const HistoryOutcome &outcome,
                                    const QDateTime &at)
{
    // Nothing is written unless the window changed something in a budget item view.
    if (!outcome.changed || view.input.mode != HistoryMode::BudgetItem)
        return false;
    const QString state = approvalState(outcome);
    // The approval flag follows the state text, so only the "Aprobado" state writes true.
    const bool approved = state == QStringLiteral("Aprobado");
    const auto write = [&]() -> Status {
        // Both updates share one transaction; any early return skips the commit.
        Transaction t(*m_db);
        if (!t.beginStatus())
            return t.beginStatus();
        Query q(*m_db);
        // Approving a budget is answering the client: the budget counts as contacted.
        if (Status s = q.run(QStringLiteral("UPDATE k9RMAOperaciones SET FRI_APROBADO = :approved,"
                                            " FRI_STATUSCONTACTO = :contacted WHERE FRI_AUTOINCREMENT = :key"),
                             {{QStringLiteral(":approved"), approved},
                              {QStringLiteral(":contacted"), true},
                              {QStringLiteral(":key"), view.operation.key}});
            !s)
            return s;
        // A budget row that no longer exists fails the whole write before the log is touched.
        if (q.rowsAffected() != 1)
            return Status::failure(QStringLiteral("El presupuesto ya no existe."));
        // COALESCE lets the entry start a log that is still NULL.
        if (Status s = q.run(QStringLiteral("UPDATE k9Recepcion SET RMA_LOG = COALESCE(RMA_LOG, '') || :entry"
                                            " WHERE RMA_AUTOINC = :key"),
                             {{QStringLiteral(":entry"), approvalLogEntry(state, view.operation.documentNumber, outcome, at)},
                              {QStringLiteral(":key"), doc.key}});
            !s)
            return s;
        if (q.rowsAffected() != 1)
            return Status::failure(QStringLiteral("RMA no encontrado, verifique la base de datos."));
        return t.commit();
    };
    if (const Status s = m_db ? write() : Status::failure(QStringLiteral("sin conexión")); !s) {
        // The fixed message is followed by the detail of the failure.
        m_sink.error(kApprovalFailed + u'\n' + s.message());
        return false;
    }
    // The row's flags change only after a successful write, and only when it shows the operation
    // written.
    if (rowShows(doc, view.operation)) {
        doc.contacted = true;
        doc.approved = approved;
    }
    return true;
}

// ---- "C&ontacto" ------------------------------------------------------------------------------

std::optional<ConsultaContactView> ConsultaActions::contactView(ConsultaChoice choice, const TDoc &doc)
{
    const bool budget = choice == ConsultaChoice::Budget;
    std::optional<CommandOperation> op;
    // The service kind is looked up only when the document's operation is a service kind;
    // otherwise op stays empty and the user is told.
    if (budget || isServiceKind(doc.operationType)) {
        bool failed = false;
        op = operation(doc.receptionNumber, budget ? int(OperationType::Presupuesto) : doc.operationType, failed);
        if (failed)
            return std::nullopt;
    }
    if (!op) {
        m_sink.inform(budget ? QStringLiteral("RMA seleccionado no posee Presupuesto.")
                             : QStringLiteral("RMA seleccionado no posee Doc. de Garantia y/o Servicio."));
        return std::nullopt;
    }
    ConsultaContactView out;
    out.operation = *op;
    out.heading = budget ? QStringLiteral(" Llamadas - Presupuesto") : QStringLiteral(" Llamadas - Garantia y/o Servicios");
    out.contactName = doc.contact;
    out.contactPhone = doc.contactPhone;
    // Budget calls are read-only once the document's operation is no longer the Presupuesto.
    out.readOnly = budget && doc.operationType != OperationType::Presupuesto;
    return out;
}

bool ConsultaActions::applyContacts(TDoc &doc, const ConsultaContactView &view, const ConsultaContactResult &result)
{
    // A read-only view never writes; the calls count only when the window was accepted, the
    // contacted flag even when it was not.
    const bool flagChanged = !view.readOnly && result.contacted != view.operation.contacted;
    const bool callsChanged = !view.readOnly && result.accepted && result.calls != view.operation.calls;
    if (!flagChanged && !callsChanged)
        return false;
    std::optional<QByteArray> image;
    if (callsChanged) {
        // encodeContacts fails on calls it cannot store; the user is warned with
        // contactCharacterText and nothing is written.
        image = encodeContacts(result.calls);
        if (!image) {
            m_sink.warn(contactCharacterText(result.calls));
            return false;
        }
    }
    // When only the calls changed, the stored flag is written back unchanged.
    const bool contacted = flagChanged ? result.contacted : view.operation.contacted;

    bool found = false;
    const auto write = [&]() -> Status {
        Transaction t(*m_db);
        if (!t.beginStatus())
            return t.beginStatus();
        Query q(*m_db);
        // Found again under the write lock: the same operation of the same RMA and kind.
        if (Status s = q.run(QStringLiteral("SELECT FRI_AUTOINCREMENT FROM k9RMAOperaciones"
                                            " WHERE FRI_AUTOINCREMENT = :key AND FRI_DOCRMA = :rma AND FRI_TIPO = :type"),
                             {{QStringLiteral(":key"), view.operation.key},
                              {QStringLiteral(":rma"), doc.receptionNumber},
                              {QStringLiteral(":type"), view.operation.type}});
            !s)
            return s;
        found = q.next();
        if (!q.lastStatus())
            return q.lastStatus();
        q.finish();
        // A missing row commits nothing and still answers ok; found being false is reported after
        // the write.
        if (!found)
            return Status::ok();
        // The calls column is written only when the calls changed.
        const Status s = image ? q.run(QStringLiteral("UPDATE k9RMAOperaciones SET FRI_STATUSCONTACTO = :contacted,"
                                                      " FRI_CONTACTO = :calls WHERE FRI_AUTOINCREMENT = :key"),
                                       {{QStringLiteral(":contacted"), contacted},
                                        {QStringLiteral(":calls"), *image},
                                        {QStringLiteral(":key"), view.operation.key}})
                               : q.run(QStringLiteral("UPDATE k9RMAOperaciones SET FRI_STATUSCONTACTO = :contacted"
                                                      " WHERE FRI_AUTOINCREMENT = :key"),
                                       {{QStringLiteral(":contacted"), contacted},
                                        {QStringLiteral(":key"), view.operation.key}});
        if (!s)
            return s;
        return t.commit();
    };
    if (const Status s = m_db ? write() : Status::failure(QStringLiteral("sin conexión")); !s) {
        // Only the fixed message is shown; the failure's detail is dropped.
        m_sink.error(kContactFailed);
        return false;
    }
    if (!found) {
        m_sink.warn(kContactNotFound);
        return false;
    }
    if (rowShows(doc, view.operation))
        doc.contacted = contacted;
    return true;
}

// ---- "&Log RMA" and "Seguimiento y Tareas" ------------------------------------------------------

bool ConsultaActions::receptionExists(const TDoc &doc)
{
    Query q(*m_db);
    Status s = q.run(kReceptionSql, {{QStringLiteral(":key"), doc.key}, {QStringLiteral(":code"), doc.receptionNumber}});
    // next runs only when the query ran, and lastStatus afterwards separates no row from a read
    // error.
    const bool found = s && q.next();
    if (s)
        s = q.lastStatus();
    q.finish();
    if (!s) {
        m_sink.error(s.message());
        return false;
    }
    // A missing reception is reported as an error.
    if (!found)
        m_sink.error(QStringLiteral("RMA no encontrado, verifique la base de datos."));
    return found;
}

std::optional<ConsultaTrackingView> ConsultaActions::logView(const TDoc &doc)
{
    // A missing connection gives no view, with no message.
    if (!m_db || !receptionExists(doc))
        return std::nullopt;
    ConsultaTrackingView out;
    out.source.rma = doc.receptionNumber;
    out.source.rmaKey = doc.key;
    // No operation of its own: nothing but the log is read.
    out.source.newDocument = true;
    out.source.productText = QStringLiteral("Doc. RMA \"") + doc.receptionNumber + u'"';
    out.logOnly = true;
    return out;
}

std::optional<ConsultaTrackingView> ConsultaActions::trackingView(ConsultaChoice choice, const TDoc &doc)
{
    // The reception must still exist before its operation is looked up, in the same way as
    // contactView.
    if (!m_db || !receptionExists(doc))
        return std::nullopt;
    const bool budget = choice == ConsultaChoice::Budget;
    std::optional<CommandOperation> op;
    if (budget || isServiceKind(doc.operationType)) {
        bool failed = false;
        op = operation(doc.receptionNumber, budget ? int(OperationType::Presupuesto) : doc.operationType, failed);
        if (failed)
            return std::nullopt;
    }
    if (!op) {
        m_sink.inform(budget ? QStringLiteral("El RMA seleccionado no posee presupuesto.") : kNoServiceView);
        return std::nullopt;
    }
    ConsultaTrackingView out;
    out.source.rma = doc.receptionNumber;
    out.source.rmaKey = doc.key;
    out.source.operationKey = op->key;
    out.source.newDocument = false;
    out.source.productText = QStringLiteral("Doc. RMA \"") + doc.receptionNumber + u'"';
    return out;
}

// ---- "&Anular RMA" ------------------------------------------------------------------------------

bool ConsultaActions::mayVoid(const TDoc &doc)
{
    // Only these three statuses may be voided; any other returns false with no message.
    return doc.status == DocStatus::Pendiente || doc.status == DocStatus::Recibido
           || doc.status == DocStatus::Presupuestado;
}

bool ConsultaActions::voidDocument(TDoc &doc)
{
    if (!mayVoid(doc))
        return false;
    // With no connection the receptions get an empty directory.
    StoredReceptions receptions(m_db ? m_db->directory() : QString());
    // StoredReceptions asks and reports through the texts and the sink; false leaves the row
    // unchanged.
    if (!receptions.voidDocument(QString::number(doc.key), doc.receptionNumber, consultaVoidTexts(), m_sink))
        return false;
    doc.status = DocStatus::Anulado;
    doc.budgetState = BudgetState::Ninguno;
    // A document still carrying the pending code takes the annulled code instead.
    if (doc.receptionNumber == kPendingDocumentCode)
        doc.receptionNumber = kAnnulledDocumentCode;
    return true;
}

} // namespace k9
