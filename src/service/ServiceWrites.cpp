/*
 * Performs the writes of a budget or service-order save against the RMA, operation header, line
 * and supplier tables. A save counts its lines with countLines, and approvedFlag, the log entry
 * and the RMA's new state all derive from those counts. findRma and rmaByKey read the RMA row that
 * writeRma and writeRmaItems then move. writeHeader yields the operation key that writeBlob,
 * writeLines and writeSuppliers take, so it runs before them. Each function returns a Status
 * instead of ending the save itself.
 */
#include "service/ServiceWrites.h"

#include "core/BlobImages.h"
#include "core/CodeLists.h"
#include "data/Query.h"
#include "reception/ReceptionSave.h"
#include "service/SqlRows.h"

#include <QDateTime>

namespace k9::servicewrites {

namespace {

// Separates the lines of one log entry.
const QString kCrLf = QStringLiteral("\r\n");

QString countLine(const char *caption, int count)
{
    // countLine("      * Items Iniciados    : ", 2) gives the caption followed by "2.".
    return QString::fromUtf8(caption) + QString::number(count) + u'.';
}

QString serviceCounts(const LineCounts &c)
{
    // Only the five service counts appear, because service lines never fill approved or
    // notApproved.
    return countLine("      * Items En Espera    : ", c.waiting) + kCrLf + countLine("      * Items Iniciados    : ", c.started)
           + kCrLf + countLine("      * Items Parado       : ", c.stopped) + kCrLf
           + countLine("      * Items Terminado    : ", c.finished) + kCrLf
           + countLine("      * Items En Tercero   : ", c.outside);
}

// Both readers append their own WHERE to this, and readRma reads by column name, so these six
// names must stay in the list.
const QString kRmaColumns = QStringLiteral(
    "SELECT RMA_AUTOINC, RMA_STATUSDOC, RMA_ADELANTO, RMA_MONTOBRUTOREV, RMA_MONTOTOTALREV, RMA_LOG FROM k9Recepcion");

std::optional<RmaRow> readRma(Query &q, Status &status)
{
    // Status is taken before next() and again after it, so the caller can tell a failed read
    // (status false) from no row (status ok, nullopt).
    status = q.lastStatus();
    if (!status || !q.next()) {
        status = q.lastStatus();
        return std::nullopt;
    }
    RmaRow row;
    row.key = q.integer(QStringLiteral("RMA_AUTOINC"));
    row.status = int(q.integer(QStringLiteral("RMA_STATUSDOC")));
    row.advance = q.money(QStringLiteral("RMA_ADELANTO"));
    row.revisionGross = q.money(QStringLiteral("RMA_MONTOBRUTOREV"));
    row.revisionTotal = q.money(QStringLiteral("RMA_MONTOTOTALREV"));
    row.log = q.text(QStringLiteral("RMA_LOG"));
    // Only the first row is used; finish() drops any others.
    q.finish();
    return row;
}

QVariant money(Money m)
{
    return QVariant::fromValue(m);
}

QDateTime atMidnight(const QDate &date)
{
    // An invalid date becomes a null QDateTime, so the column gets no date instead of a midnight
    // of nothing.
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

} // namespace

LineCounts countLines(const ServiceLines &lines)
{
    LineCounts c;
    const bool budget = lines.mode() == ServiceMode::Budget;
    // Each line counts toward total. Statuses 1 and 2 mean different things by mode, so they go to
    // approved and notApproved in a budget and to started and stopped in a service order. Any
    // other status counts only in total, which then keeps allFinished false.
    for (const TPresupuesto &line : lines.lines()) {
        ++c.total;
        switch (line.status) {
        case 0: ++c.waiting; break;
        case 1: ++(budget ? c.approved : c.started); break;
        case 2: ++(budget ? c.notApproved : c.stopped); break;
        case 3: ++c.finished; break;
        case 4: ++c.outside; break;
        default: break;
        }
    }
    return c;
}

bool approvedFlag(ServiceMode mode, const LineCounts &c, bool totalize)
{
    // Budget: waiting 0 with approved 2 and notApproved 1 gives true on a save; waiting 1 with
    // approved 2 gives true only when totalizing.
    if (mode == ServiceMode::Budget)
        return totalize ? c.approved > 0 : c.waiting == 0 && c.approved > 0;
    if (totalize)
        return c.finished > 0;
    // notApproved is not checked because service mode never fills it. finished 3 with started 1
    // gives false on a save but true on a totalize.
    return c.waiting == 0 && c.started == 0 && c.stopped == 0 && c.outside == 0 && c.finished > 0;
}

QString documentStateText(ServiceMode mode, const LineCounts &counts)
{
    // A service order always reads "Pendiente", since approved stays zero in that mode.
    return mode == ServiceMode::Budget && counts.approved > 0 ? QStringLiteral("Aprobado") : QStringLiteral("Pendiente");
}

QString paymentStateText(bool totalize)
{
    return totalize ? QStringLiteral("Totalizado") : QStringLiteral("Por Totalizar");
}

QString logEntry(ServiceMode mode, bool totalize, bool newDocument, const QString &number, const LineCounts &counts,
                 const QString &stamp)
{
    const QString payState = QStringLiteral("      * Estado Pago        : ") + paymentStateText(totalize) + u'.';
    if (mode == ServiceMode::Service) {
        QString title = QStringLiteral("- RMA SERVICIO GUARDADO: Doc.");
        QString state = QStringLiteral("En Servicio");
        // Totalizing outranks all-finished: an order totalized with every line finished logs
        // TOTALIZADO and "Entregado".
        if (totalize) {
            title = QStringLiteral("- RMA SERVICIO TOTALIZADO: Doc.");
            state = QStringLiteral("Entregado");
        } else if (counts.allFinished()) {
            title = QStringLiteral("- RMA SERVICIO TERMINADO: Doc.");
            state = QStringLiteral("Finalizado");
        }
        return title + number + QStringLiteral(" / ") + stamp + kCrLf + payState + kCrLf
               + QStringLiteral("      * Estado Doc.        : ") + state + u'.' + kCrLf + serviceCounts(counts);
    }
    QString title = QStringLiteral("- RMA PRESUPUESTADO : Doc.");
    // A new budget logs PRESUPUESTADO whether or not it is totalized; only a stored one is told
    // apart as TOTALIZADO or GUARDADO.
    if (!newDocument)
        title = totalize ? QStringLiteral("- RMA PRESUPUESTO TOTALIZADO : Doc.") : QStringLiteral("- RMA PRESUPUESTO GUARDADO : Doc.");
    return title + number + QStringLiteral(" / ") + stamp + kCrLf + payState + kCrLf
           + QStringLiteral("      * Estado Doc.        : ") + documentStateText(mode, counts) + u'.' + kCrLf
           + countLine("      * Items En Espera    : ", counts.waiting) + kCrLf
           + countLine("      * Items Aprobado     : ", counts.approved) + kCrLf
           + countLine("      * Items No Aprobados : ", counts.notApproved);
}

std::optional<RmaRow> findRma(Database &db, const QString &rma, Status &status)
{
    Query q(db);
    // Ranks RMA_STATUSDOC 2 ahead of 3 ahead of every other state, newest key first within each
    // rank; readRma keeps only the top row.
    q.run(kRmaColumns + QStringLiteral(" WHERE RMA_CODIGO = :code"
                                       " ORDER BY CASE RMA_STATUSDOC WHEN 2 THEN 0 WHEN 3 THEN 1 ELSE 2 END, RMA_AUTOINC DESC"),
          {{QStringLiteral(":code"), rma}});
    return readRma(q, status);
}

std::optional<RmaRow> rmaByKey(Database &db, qint64 key, Status &status)
{
    Query q(db);
    q.run(kRmaColumns + QStringLiteral(" WHERE RMA_AUTOINC = :key"), {{QStringLiteral(":key"), key}});
    return readRma(q, status);
}

bool budgetMovesRma(int status)
{
    return status == DocStatus::Recibido || status == DocStatus::Presupuestado;
}

Status writeRma(Database &db, ServiceMode mode, const RmaRow &rma, const RmaValues &values)
{
    // Written by both branches below, but in a budget only when the RMA moves.
    const int opState = values.totalize ? int(OperationSummary::Totalizado) : int(OperationSummary::PorTotalizar);
    const QString entry = logEntry(mode, values.totalize, values.newDocument, values.number, values.counts, logStamp());
    // The entry is appended to the log held in rma, so the result builds on whatever that read
    // returned.
    const QString log = appendLogLine(rma.log, entry, logDate());
    // The delivery date is always written, and an invalid one clears the column.
    sqlrows::Fields fields{{QStringLiteral("RMA_FECHADEENTREGA"), atMidnight(values.delivery)}};
    if (values.paid)
        fields << sqlrows::Field{QStringLiteral("RMA_ADELANTO"), money(rma.advance + values.kept)};
    if (mode == ServiceMode::Budget) {
        // A budget on an RMA in any other state writes only the delivery date and, if paid, the
        // advance; the state, operation state and log keep their values.
        if (budgetMovesRma(rma.status))
            fields << sqlrows::Field{QStringLiteral("RMA_STATUSDOC"), int(DocStatus::Presupuestado)}
                   << sqlrows::Field{QStringLiteral("RMA_STATUSDOCOP"), opState}
                   << sqlrows::Field{QStringLiteral("RMA_LOG"), log};
    } else {
        // Totalizing overrides the finished state with Entregado and stamps today as the closing
        // date.
        int state = values.counts.allFinished() ? int(DocStatus::Finalizado) : int(DocStatus::EnServicio);
        if (values.totalize) {
            state = DocStatus::Entregado;
            fields << sqlrows::Field{QStringLiteral("RMA_FECHATERMINO"), atMidnight(QDate::currentDate())};
        }
        fields << sqlrows::Field{QStringLiteral("RMA_STATUSDOC"), state}
               << sqlrows::Field{QStringLiteral("RMA_STATUSDOCOP"), opState}
               << sqlrows::Field{QStringLiteral("RMA_LOG"), log};
    }
    int changed = 0;
    if (Status s = sqlrows::update(db, QStringLiteral("k9Recepcion"), fields, QStringLiteral("RMA_AUTOINC"), rma.key, &changed); !s)
        return s;
    // A successful update that touched no row means the RMA row is gone, so exactly one changed
    // row is required.
    return changed == 1 ? Status::ok() : Status::failure(QStringLiteral("El documento RMA ya no existe."));
}

Status writeRmaItems(Database &db, ServiceMode mode, const QString &rmaCode, int rmaStatus, bool totalize)
{
    int status = int(DocStatus::Presupuestado);
    if (mode == ServiceMode::Budget) {
        // Same rule as writeRma, so the items stay in step with their RMA row.
        if (!budgetMovesRma(rmaStatus))
            return Status::ok();
    } else {
        status = totalize ? int(DocStatus::Entregado) : int(DocStatus::EnServicio);
    }
    Query q(db);
    // Every item row of the RMA code gets the same status.
    return q.run(QStringLiteral("UPDATE k9DetalleRecepcion SET RMD_STATUS = :status WHERE RMD_CODIGORMA = :rma"),
                 {{QStringLiteral(":status"), status}, {QStringLiteral(":rma"), rmaCode}});
}

Status writeHeader(Database &db, const ServiceDocument &document, const HeaderValues &values, qint64 &key)
{
    const ServiceHeader &h = document.header();
    const ServiceLines &lines = document.lines();
    const int type = serviceModeTexts(document.mode(), QString()).operationType;
    const Money gross = lines.documentGross();
    Query q(db);
    if (document.isNew()) {
        // Another workstation may have opened a document of this kind for the RMA meanwhile.
        if (Status s = q.run(QStringLiteral("SELECT FRI_DOCUMENTO FROM k9RMAOperaciones"
                                            " WHERE FRI_DOCRMA = :rma AND FRI_TIPO = :type AND FRI_STATUS <> :annulled"),
                             {{QStringLiteral(":rma"), h.rma},
                              {QStringLiteral(":type"), type},
                              {QStringLiteral(":annulled"), int(OperationStatus::Anulado)}});
            !s)
            return s;
        // Any live row refuses the insert; only annulled documents of the same kind are ignored.
        if (q.next()) {
            const QString other = q.text(QStringLiteral("FRI_DOCUMENTO"));
            q.finish();
            return Status::failure(QStringLiteral("El RMA ya tiene el documento ") + other + u'.');
        }
    } else {
        if (Status s = q.run(QStringLiteral("SELECT FRI_STATUS FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT = :key"),
                             {{QStringLiteral(":key"), h.storedKey}});
            !s)
            return s;
        const bool found = q.next();
        // A missing row would read as 0, but it is refused first by the found check.
        const int stored = found ? int(q.integer(QStringLiteral("FRI_STATUS"))) : 0;
        q.finish();
        if (!found)
            return Status::failure(QStringLiteral("El documento ya no existe."));
        if (stored != OperationStatus::PorTotalizar)
            return Status::failure(QStringLiteral("El documento ya no está por totalizar."));
    }

    // The net total comes from withTax(gross) and the tax from gross at the lines' rate; the line
    // count is taken as stored in the lines.
    sqlrows::Fields fields{
        {QStringLiteral("FRI_DOCRMA"), h.rma},
        {QStringLiteral("FRI_TIPO"), type},
        {QStringLiteral("FRI_FECHAEMISION"), atMidnight(QDate::currentDate())},
        {QStringLiteral("FRI_TOTALBRUTO"), money(gross)},
        {QStringLiteral("FRI_TOTALCOSTO"), money(lines.documentCost())},
        {QStringLiteral("FRI_TOTALNETO"), money(lines.withTax(gross))},
        {QStringLiteral("FRI_IMPUESTOMONTO"), money(taxOf(gross, lines.taxRate()))},
        {QStringLiteral("FRI_STATUSCONTACTO"), values.contacted},
        {QStringLiteral("FRI_APROBADO"), values.approved},
        {QStringLiteral("FRI_TOTALITEMS"), int(lines.lines().size())},
        {QStringLiteral("FRI_FECHAENTREGA"), atMidnight(h.delivery)},
        {QStringLiteral("FRI_DOCUMENTO"), values.number},
        {QStringLiteral("FRI_STATUS"), values.totalize ? int(OperationStatus::Totalizado) : int(OperationStatus::PorTotalizar)},
    };
    // A zero source key leaves FRI_PRESERV as it is.
    if (h.sourceBudgetKey != 0)
        fields << sqlrows::Field{QStringLiteral("FRI_PRESERV"), h.sourceBudgetKey};
    // The paid amount is written only on totalize, so a plain save keeps the stored one.
    if (values.totalize)
        fields << sqlrows::Field{QStringLiteral("FRI_MONTOPAGADO"), money(values.paid)};
    // Tracking columns are set only on insert, so editing never overwrites tracking recorded
    // since.
    if (document.isNew()) {
        fields << sqlrows::Field{QStringLiteral("FRI_SEGUIMIENTO"), h.tracking};
        if (h.lastTracking.isValid())
            fields << sqlrows::Field{QStringLiteral("FRI_FECHAULTSEGUI"), h.lastTracking};
        return sqlrows::insert(db, QStringLiteral("k9RMAOperaciones"), fields, &key);
    }
    // The row's existence and state were checked above, so the update reuses the stored key
    // without counting rows.
    key = h.storedKey;
    return sqlrows::update(db, QStringLiteral("k9RMAOperaciones"), fields, QStringLiteral("FRI_AUTOINCREMENT"), key);
}

Status writeBlob(Database &db, qint64 key, const QString &field, const QByteArray &image)
{
    // Updates this single column only; the header's other fields stay as they are.
    return sqlrows::update(db, QStringLiteral("k9RMAOperaciones"), {{field, image}}, QStringLiteral("FRI_AUTOINCREMENT"), key);
}

Status writeCounter(Database &db, const QString &field, const QString &number)
{
    int changed = 0;
    Query q(db);
    // Without a WHERE clause every config row gets the number. The call fails only when the table
    // has no row.
    if (Status s = q.run(QStringLiteral("UPDATE k9RMAConfig SET ") + field + QStringLiteral(" = :number"),
                         {{QStringLiteral(":number"), number.toLongLong()}});
        !s)
        return s;
    changed = q.rowsAffected();
    return changed > 0 ? Status::ok() : Status::failure(QStringLiteral("k9RMAConfig sin registro"));
}

Status writeLines(Database &db, const ServiceDocument &document, qint64 key, const QString &number)
{
    const bool stored = !document.isNew();
    Query q(db);
    if (stored) {
        // Deletions are limited to this document's key, so a line key from another document
        // matches nothing.
        for (const qint64 removed : document.lines().removedLineKeys()) {
            if (Status s = q.run(QStringLiteral("DELETE FROM k9DetalleOperaciones"
                                                " WHERE FDI_CODAUTOINC = :key AND FDI_AUTOINCREMENT = :line"),
                                 {{QStringLiteral(":key"), key}, {QStringLiteral(":line"), removed}});
                !s)
                return s;
        }
    }
    const int type = serviceModeTexts(document.mode(), QString()).operationType;
    for (const TPresupuesto &line : document.lines().lines()) {
        const sqlrows::Fields fields{
            {QStringLiteral("FDI_TIPOOPERACION"), type},
            {QStringLiteral("FDI_CODIGO"), line.productCode},
            {QStringLiteral("FDI_LINEA"), line.lineNumber},
            {QStringLiteral("FDI_DOCUMENTO"), number},
            {QStringLiteral("FDI_TECNICO"), line.technicianCode},
            {QStringLiteral("FDI_DOCUMENTOORIGEN"), QString()},
            {QStringLiteral("FDI_STATUS"), line.status},
            {QStringLiteral("FDI_PIEZA"), line.partCode},
            {QStringLiteral("FDI_LOTE"), line.lot},
            {QStringLiteral("FDI_PRECIOPIEZA"), money(line.partPrice)},
            {QStringLiteral("FDI_MTOSERVICIO"), money(line.serviceAmount)},
            {QStringLiteral("FDI_MTOMANO_OBRA"), money(line.labourAmount)},
            {QStringLiteral("FDI_FROMK9"), line.fromHost},
            {QStringLiteral("FDI_SSERIAL"), line.itemSerial},
            {QStringLiteral("FDI_SERIALPIEZA"), line.partSerial},
            {QStringLiteral("FDI_APROBADO"), line.status == 1},
            {QStringLiteral("FDI_TERCERO"), line.outsideParty},
            {QStringLiteral("FDI_CODTERCERO"), line.outsidePartyCode},
            {QStringLiteral("FDI_SERVICIO"), line.service},
            {QStringLiteral("FDI_FALLA"), line.fault},
            {QStringLiteral("FDI_DETALLESERVICIO"), line.serviceDetail},
            {QStringLiteral("FDI_DETALLEFALLA"), line.faultDetail},
            {QStringLiteral("FDI_CODAUTOINC"), key},
            {QStringLiteral("FDI_RMDCODIGO"), line.itemCode},
            {QStringLiteral("FDI_IVA"), money(line.taxPercent)},
            {QStringLiteral("FDI_MTOCOSTO"), money(line.cost)},
        };
        int changed = 0;
        // The update must match both the line key and the document key. When it changes nothing
        // (new document, unsaved line with key 0, or row gone), the line is inserted instead.
        if (stored && line.lineKey != 0) {
            if (Status s = sqlrows::update(db, QStringLiteral("k9DetalleOperaciones"), fields,
                                           QStringLiteral("FDI_AUTOINCREMENT"), line.lineKey, &changed,
                                           QStringLiteral("FDI_CODAUTOINC"), key);
                !s)
                return s;
        }
        if (changed == 0) {
            if (Status s = sqlrows::insert(db, QStringLiteral("k9DetalleOperaciones"), fields); !s)
                return s;
        }
    }
    return Status::ok();
}

Status writeSuppliers(Database &db, const ServiceDocument &document, qint64 key, const QString &number,
                      const QString &dispatch)
{
    const bool stored = !document.isNew();
    const ServiceLines &lines = document.lines();
    const QString provisional = document.header().dispatchNumber;
    for (const TDetalleTer &supplier : lines.suppliers()) {
        int sent = 0;
        // FTR_NROITEMS counts the lines that name this supplier.
        for (const TPresupuesto &line : lines.lines())
            sent += ServiceLines::namesSupplier(line, supplier.outsidePartyCode) ? 1 : 0;
        // An entry numbered with the provisional number (or with none) takes the number the
        // save took; one that had its own keeps it.
        const bool ownNumber = !supplier.dispatchNumber.isEmpty() && supplier.dispatchNumber != provisional;
        sqlrows::Fields fields{
            {QStringLiteral("FTR_AUTOINCSERV"), key},
            {QStringLiteral("FTR_CODSERV"), number},
            {QStringLiteral("FTR_CODIGO"), ownNumber ? supplier.dispatchNumber : dispatch},
            {QStringLiteral("FTR_TERCERO"), supplier.outsidePartyCode},
            {QStringLiteral("FTR_STSALIDA"), supplier.departureState},
            {QStringLiteral("FTR_STENTREGA"), supplier.returnState},
            {QStringLiteral("FTR_RESPONSABLE"), supplier.responsible},
            {QStringLiteral("FTR_DETALLE"), supplier.detail},
            {QStringLiteral("FTR_NROITEMS"), sent},
        };
        if (supplier.departureDate.isValid())
            fields << sqlrows::Field{QStringLiteral("FTR_FECHASALIDA"), supplier.departureDate};
        if (supplier.returnDate.isValid())
            fields << sqlrows::Field{QStringLiteral("FTR_FECHAENTRE"), supplier.returnDate};
        int changed = 0;
        // An empty or non-numeric key parses as 0, which leads to an insert just as for a new
        // document.
        const qint64 shipment = supplier.shipmentKey.toLongLong();
        if (stored && shipment > 0) {
            if (Status s = sqlrows::update(db, QStringLiteral("k9RMADetalleTerceros"), fields,
                                           QStringLiteral("FTR_KEYAUTOINC"), shipment, &changed);
                !s)
                return s;
        }
        if (changed == 0) {
            if (Status s = sqlrows::insert(db, QStringLiteral("k9RMADetalleTerceros"), fields); !s)
                return s;
        }
    }
    if (stored) {
        Query q(db);
        // Removed suppliers are deleted after the upserts, matched by supplier code within this
        // document.
        for (const QString &code : lines.removedSupplierCodes()) {
            if (Status s = q.run(QStringLiteral("DELETE FROM k9RMADetalleTerceros WHERE FTR_AUTOINCSERV = :key AND FTR_TERCERO = :code"),
                                 {{QStringLiteral(":key"), key}, {QStringLiteral(":code"), code}});
                !s)
                return s;
        }
    }
    return Status::ok();
}

Status writeSourceBudget(Database &db, qint64 budgetKey, bool annul)
{
    // -1 marks the budget as used. Annulling additionally sets the annulled status in the same
    // update.
    sqlrows::Fields fields{{QStringLiteral("FRI_PRESERV"), -1}};
    if (annul)
        fields << sqlrows::Field{QStringLiteral("FRI_STATUS"), int(OperationStatus::Anulado)};
    return sqlrows::update(db, QStringLiteral("k9RMAOperaciones"), fields, QStringLiteral("FRI_AUTOINCREMENT"), budgetKey);
}

} // namespace k9::servicewrites
