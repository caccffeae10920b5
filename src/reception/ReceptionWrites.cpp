/*
 * Performs the separate reads and writes that saving a reception needs, on a database that also
 * reaches the company data under the datos alias. It finds an open reception of the same product
 * and serial, looks up descriptions, chooses a document number that no row holds, checks and posts
 * to the petty-cash box, and writes the header, the counter row, the items and their appointments.
 * Each write returns a Status and cancels its pending row on failure. writeHeader hands back the
 * header's key and stored code, which writeItems needs to link and number the items, so the header
 * must be written first.
 */
#include "reception/ReceptionWrites.h"

#include "core/CodeLists.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "data/TableHelpers.h"
#include "data/Workspace.h"

#include <QDate>

namespace k9::receptionwrites {

namespace {

Status openTable(Table &table, const QString &name, const std::shared_ptr<Database> &db)
{
    // A table missing from the database and a table that exists but did not open give different
    // messages.
    if (!AbrirTabla(table, name, db))
        return Status::failure(QStringLiteral("No se encontró la tabla ") + name);
    return table.isActive() ? Status::ok() : Status::failure(QStringLiteral("No se pudo abrir la tabla ") + name);
}

QVariant money(Money value)
{
    // Money values are wrapped in a QVariant so that the field writer receives the Money type
    // itself.
    return QVariant::fromValue(value);
}

} // namespace

QString openDuplicateOf(Database &db, const TRMAReg &item, Status &status)
{
    Query query(db);
    // Rows with a null status count as 0 and so are included. Statuses 8, 9 and 10 are excluded,
    // as is the item's own row; an item not yet stored binds -1 for :own. With several matches,
    // the lowest RMD_CODIGO wins.
    status = query.run(QStringLiteral("SELECT RMD_CODIGORMA FROM k9DetalleRecepcion"
                                      " WHERE RMD_CODPRODUCTO = :product AND RMD_SERIAL = :serial"
                                      " AND RMD_FROMK9 = :fromHost AND COALESCE(RMD_STATUS, 0) NOT IN (8, 9, 10)"
                                      " AND RMD_CODIGO <> :own ORDER BY RMD_CODIGO LIMIT 1"),
                       {{QStringLiteral(":product"), item.productCode},
                        {QStringLiteral(":serial"), item.serial},
                        {QStringLiteral(":fromHost"), item.fromHost},
                        {QStringLiteral(":own"), item.itemKey.isEmpty() ? qint64(-1) : item.itemKey.toLongLong()}});
    // An empty result means either no duplicate or a failed query; the caller tells them apart by
    // `status`.
    if (!status || !query.next())
        return QString();
    const QString code = query.text(QStringLiteral("RMD_CODIGORMA"));
    // A matching row whose reception code is empty still returns a single space, so that any
    // duplicate gives non-empty text.
    return code.isEmpty() ? QStringLiteral(" ") : code;
}

QString productDescription(Database &db, const QString &code, bool fromHost)
{
    // The host inventory is read through the attached data database and the service inventory from
    // the main one; either way, the first column holds the description.
    const QString sql = fromHost ? QStringLiteral("SELECT FI_DESCRIPCION FROM datos.SInventario WHERE FI_CODIGO = :code")
                                 : QStringLiteral("SELECT FIR_DESCRIPCION FROM main.k9RMAInventario WHERE FIR_CODIGO = :code");
    Query query(db);
    if (!query.run(sql, {{QStringLiteral(":code"), code}}) || !query.next())
        return QString();
    return query.value(0).toString();
}

bool numberTaken(Database &db, const NumberSource &source, const QString &number, Status &status)
{
    // Table and field names come from the NumberSource. Only the number, and the kind when the
    // source has a kind field, are bound as values.
    QString sql = QStringLiteral("SELECT 1 FROM ") + source.table + QStringLiteral(" WHERE ") + source.numberField
                  + QStringLiteral(" = :code");
    QVariantMap values{{QStringLiteral(":code"), number}};
    if (!source.kindField.isEmpty()) {
        sql += QStringLiteral(" AND ") + source.kindField + QStringLiteral(" = :kind");
        values.insert(QStringLiteral(":kind"), source.kind);
    }
    sql += QStringLiteral(" LIMIT 1");
    Query query(db);
    status = query.run(sql, values);
    return status && query.next();
}

QString freeNumber(Database &db, const QString &shown, const NumberSource &source, Status &status)
{
    Query query(db);
    // Only the first config row is read; with no row, the counter counts as 0.
    status = query.run(QStringLiteral("SELECT ") + source.counterField + QStringLiteral(" FROM k9RMAConfig LIMIT 1"));
    if (!status)
        return QString();
    const qint64 counter = query.next() ? query.integer(source.counterField) : 0;
    // The counter query is finished before the loop runs numberTaken on the same database.
    query.finish();
    // Numbers are tried upward from the larger of the shown number and the counter plus one. For
    // example, shown "15" with counter 20 starts at 21 and, if that is taken, tries 22. Shown text
    // that is not a number counts as 0. The loop ends only on a free number or on a failed query,
    // whose empty result comes with the failed status.
    for (qint64 candidate = std::max(shown.toLongLong(), counter + 1);; ++candidate) {
        const QString number = nextDocumentNumber(candidate - 1);
        const bool taken = numberTaken(db, source, number, status);
        if (!status)
            return QString();
        if (!taken)
            return number;
    }
}

QString freeNumber(Database &db, const QString &shown, Status &status)
{
    return freeNumber(db, shown, kReceptionNumbers, status);
}

BoxCheck checkPettyCashBox(Database &db, qint64 box, const QString &dataDir)
{
    Query query(db);
    const Status read = query.run(QStringLiteral("SELECT FMC_CODE FROM datos.SCajaMaestro WHERE FMC_CODE = :box"),
                                  {{QStringLiteral(":box"), box}});
    // A box that could not be looked up is an error, not a box that is missing.
    if (!read) {
        messages().error(read.message());
        return BoxCheck::Failed;
    }
    // A missing box and a missing cash table each warn and give Missing, while lookup errors give
    // Failed; each case shows its own message before returning.
    const bool found = query.next();
    query.finish();
    if (!found) {
        messages().warn(QStringLiteral("No se encontró una caja chica asociada al módulo, verifique en la "
                                       "configuración la caja chica asignada."));
        return BoxCheck::Missing;
    }
    // Each box keeps its movements in its own table, named SCajaMayor followed by the box number
    // (SCajaMayor3 for box 3), and the table is looked for under the data alias.
    const QString cashTable = QStringLiteral("SCajaMayor") + QString::number(box);
    Status looked = Status::ok();
    const bool hasCashTable = db.hasTable(cashTable, Database::kDataAlias, &looked);
    if (!looked) {
        messages().error(looked.message());
        return BoxCheck::Failed;
    }
    if (!hasCashTable) {
        messages().warn(QStringLiteral("La Tabla \"") + cashTable + QStringLiteral("\" no se encontró en la ruta, verifique la ruta \"")
                        + withSlash(dataDir) + QStringLiteral("\" de la tabla."));
        return BoxCheck::Missing;
    }
    return BoxCheck::Ready;
}

Status postPettyCash(const std::shared_ptr<Database> &db, qint64 box, const QString &memo,
                     const PaymentTotals &payment)
{
    Table boxes;
    if (Status s = openTable(boxes, QStringLiteral("SCajaMaestro"), db); !s)
        return s;
    // A key that is not found, with no read error, becomes "Caja no encontrada"; a read error is
    // returned as it is.
    if (!boxes.findKey({box}))
        return boxes.lastStatus() ? Status::failure(QStringLiteral("Caja no encontrada")) : boxes.lastStatus();
    const qint64 correlative = boxes.integer(QStringLiteral("FMC_CORRELATIVO"));
    // The box's correlative becomes the movement's document number, zero-padded to eight digits:
    // 42 gives "00000042".
    const QString document = QStringLiteral("%1").arg(correlative, 8, 10, QLatin1Char('0'));

    Table cash;
    if (Status s = openTable(cash, QStringLiteral("SCajaMayor") + QString::number(box), db); !s)
        return s;
    cash.insert();
    FieldWriter w(cash);
    w.set(QStringLiteral("FC_DOCUMENTO"), document);
    w.set(QStringLiteral("FC_TIPO"), 0);
    w.set(QStringLiteral("FC_MEMO"), memo);
    w.set(QStringLiteral("FC_MONTOEFECTIVO"), money(payment.cash));
    w.set(QStringLiteral("FC_MONTOBOLIVARES"), money(Money()));
    w.set(QStringLiteral("FC_MONTOCHEQUE"), money(payment.cheque));
    w.set(QStringLiteral("FC_MONTOTDEBITO"), money(payment.debit));
    w.set(QStringLiteral("FC_MONTOTCREDITO"), money(payment.credit));
    w.set(QStringLiteral("FC_MONTOTOTAL"), money(payment.total()));
    // The operation date is stored as the day's serial number wrapped in a Money value.
    w.set(QStringLiteral("FC_FECHAOPERACION"),
          money(Money::fromUnits(qint64(toDaySerial(QDate::currentDate())))));
    // The post is tried only when every field was set; any failure then cancels the inserted row.
    if (w.status())
        w.check(cash.post());
    if (!w.status()) {
        cash.cancel();
        return w.status();
    }
    // The box's correlative is advanced only after the movement is posted, from the number just
    // used: "00000042" leaves 43. A failure here returns with the movement already posted.
    if (Status s = boxes.edit(); !s)
        return s;
    if (Status s = boxes.setValue(QStringLiteral("FMC_CORRELATIVO"), document.toLongLong() + 1); !s)
        return s;
    return boxes.post();
}

Status writeHeader(const std::shared_ptr<Database> &db, const ReceptionDocument &document,
                   const HeaderValues &values, qint64 &headerKey, QString &storedCode)
{
    Table header;
    if (Status s = openTable(header, QStringLiteral("k9Recepcion"), db); !s)
        return s;
    const bool process = values.command == SaveCommand::Procesar;
    FieldWriter w(header);
    // A new document inserts a row under the code passed in values, with an empty RMA_DOCORIGEN.
    if (document.isNew()) {
        header.insert();
        storedCode = values.code;
        w.set(QStringLiteral("RMA_DOCORIGEN"), QString());
        w.set(QStringLiteral("RMA_CODIGO"), storedCode);
    } else {
        // The pending document loaded into the window; it must still be pending (another
        // workstation may have processed or voided it meanwhile).
        if (!header.gotoRowId(document.loadedKey().toLongLong()))
            return header.lastStatus() ? Status::failure(QStringLiteral("Documento no encontrado")) : header.lastStatus();
        if (header.integer(QStringLiteral("RMA_STATUSDOC")) != DocStatus::Pendiente)
            return Status::failure(QStringLiteral("El documento ya no está pendiente"));
        if (Status s = header.edit(); !s)
            return s;
        storedCode = header.text(QStringLiteral("RMA_CODIGO"));
        // Processing a document that was only saved replaces its pending code with the real
        // number; saving it again keeps the stored code.
        if (process && storedCode == kPendingDocumentCode) {
            storedCode = values.code;
            w.set(QStringLiteral("RMA_CODIGO"), storedCode);
        }
    }
    w.set(QStringLiteral("RMA_CODCLIENTE"), document.customer().code);
    // The date is always rewritten to today, also for a document that was saved earlier.
    w.set(QStringLiteral("RMA_FECHA"), QDate::currentDate());
    w.set(QStringLiteral("RMA_VENDEDOR"), values.salesman.code);
    w.set(QStringLiteral("RMA_NROPRODUCTOS"), values.totals.products);
    w.set(QStringLiteral("RMA_CONTACTO"), document.contactName());
    w.set(QStringLiteral("RMA_TLFCONTACTO"), document.contactPhone());
    w.set(QStringLiteral("RMA_ADELANTO"), money(values.totals.advance));
    // Revision amounts and the payment image are written only when processing; a plain save leaves
    // these fields as they were.
    if (process) {
        w.set(QStringLiteral("RMA_MONTOBRUTOREV"), money(values.totals.revision));
        w.set(QStringLiteral("RMA_MONTOIVAREV"), money(values.totals.tax));
        w.set(QStringLiteral("RMA_MONTOTOTALREV"), money(values.totals.revision + values.totals.tax));
        // A failed blob write is recorded in the writer as a failure named after the field, which
        // blocks the post below.
        if (w.status() && !GuardarBlob(QStringLiteral("RMA_FORMAPAGO"), kPaymentImageSize, values.payment.image(),
                                       QStringLiteral("RMA_FORMAPAGO."), header))
            w.check(Status::failure(QStringLiteral("RMA_FORMAPAGO")));
    }
    w.set(QStringLiteral("RMA_STATUSDOC"), process ? int(DocStatus::Recibido) : int(DocStatus::Pendiente));
    const QString line = (process ? QStringLiteral("- RMA RECIBIDO : ") : QStringLiteral("- RMA GUARDADO : ")) + logStamp();
    // The new line is appended to the stored log. On a new row the log is empty, so appendLogLine
    // opens it with its creation line.
    w.set(QStringLiteral("RMA_LOG"), appendLogLine(header.text(QStringLiteral("RMA_LOG")), line, logDate()));
    if (w.status())
        w.check(header.post());
    if (!w.status()) {
        header.cancel();
        return w.status();
    }
    // The key is read after the post, when an inserted row has its RMA_AUTOINC; writeItems links
    // the items with it.
    headerKey = header.integer(QStringLiteral("RMA_AUTOINC"));
    return Status::ok();
}

Status writeCounter(const std::shared_ptr<Database> &db, const QString &number)
{
    Table config;
    if (Status s = openTable(config, QStringLiteral("k9RMAConfig"), db); !s)
        return s;
    // The counter lives in the first row of k9RMAConfig; an empty table is a failure, not a row to
    // create.
    if (!config.first())
        return config.lastStatus() ? Status::failure(QStringLiteral("k9RMAConfig sin registro")) : config.lastStatus();
    if (Status s = config.edit(); !s)
        return s;
    // FC_RMA takes the numeric value of the number just used.
    if (Status s = config.setValue(QStringLiteral("FC_RMA"), number.toLongLong()); !s) {
        config.cancel();
        return s;
    }
    return config.post();
}

Status writeItems(const std::shared_ptr<Database> &db, const ReceptionDocument &document, SaveCommand command,
                  qint64 headerKey, const QString &code, Money taxRate)
{
    Table items;
    if (Status s = openTable(items, QStringLiteral("k9DetalleRecepcion"), db); !s)
        return s;
    const bool process = command == SaveCommand::Procesar;
    // A key counts as this document's own row only when it is set, the row exists and its
    // RMD_AUTOINCRMA is this header's key. Through this check, a row of another document is never
    // edited or removed by a stale key.
    const auto ownRow = [&](const QString &key) {
        return !key.isEmpty() && items.gotoRowId(key.toLongLong())
               && items.integer(QStringLiteral("RMD_AUTOINCRMA")) == headerKey;
    };
    // A new document has no stored rows, so only a loaded one has deletions to apply.
    if (!document.isNew()) {
        for (const QString &key : document.deletedKeys()) {
            if (ownRow(key)) {
                if (Status s = items.remove(); !s)
                    return s;
            } else if (!items.lastStatus()) {
                return items.lastStatus();
            }
        }
    }

    Table appointments;
    for (const TRMAReg &item : document.items()) {
        FieldWriter w(items);
        // A loaded document's own rows are edited in place. On a plain save the reception code is
        // kept; on processing it becomes `code`.
        if (!document.isNew() && ownRow(item.itemKey)) {
            w.check(items.edit());
            if (process)
                w.set(QStringLiteral("RMD_CODIGORMA"), code);
        } else {
            // Any other item is inserted as a new row of this header, unless the last lookup ended
            // with an error.
            if (!items.lastStatus())
                return items.lastStatus();
            items.insert();
            w.set(QStringLiteral("RMD_CODIGORMA"), code);
            w.set(QStringLiteral("RMD_AUTOINCRMA"), headerKey);
        }
        w.set(QStringLiteral("RMD_STATUS"), process ? int(DocStatus::Recibido) : int(DocStatus::Pendiente));
        w.set(QStringLiteral("RMD_CODPRODUCTO"), item.productCode);
        w.set(QStringLiteral("RMD_SERIAL"), item.serial);
        w.set(QStringLiteral("RMD_FECHA"), item.receptionDate);
        w.set(QStringLiteral("RMD_RAZON"), item.reason);
        w.set(QStringLiteral("RMD_PRIORIDAD"), item.priority);
        w.set(QStringLiteral("RMD_RECIBIDO"), item.receivedAs);
        w.set(QStringLiteral("RMD_DETALLE"), item.condition);
        w.set(QStringLiteral("RMD_DETALLE2"), item.faults);
        w.set(QStringLiteral("RMD_CANTIDAD"), itemQuantity(item.quantity));
        w.set(QStringLiteral("RMD_DOCFACT"), item.invoice);
        w.set(QStringLiteral("RMD_TIEMPOGARANT"), 0);
        w.set(QStringLiteral("RMD_FECHAVEN"), item.warrantyExpiry.isValid() ? QVariant(item.warrantyExpiry) : QVariant());
        w.set(QStringLiteral("RMD_TERCERO"), item.outsideParty);
        w.set(QStringLiteral("RMD_CODRMD"), item.previousReception);
        w.set(QStringLiteral("RMD_FROMK9"), item.fromHost);
        w.set(QStringLiteral("RMD_EMPRECEPTOR"), item.receiverCode);
        w.set(QStringLiteral("RMD_PRECIOADELANTO"), money(item.advance));
        w.set(QStringLiteral("RMD_PRECIOOTRO"), money(item.revisionAmount));
        // RMD_TOTALREV is the revision plus its tax at taxRate; for example, a revision of 10.00
        // whose tax comes to 1.60 stores 11.60.
        w.set(QStringLiteral("RMD_TOTALREV"), money(taxOf(item.revisionAmount, taxRate) + item.revisionAmount));
        // User-defined values go to the fields named by their controls.
        for (const TNewCampos &field : item.userFields)
            w.set(field.fieldName, storedFieldValue(field));
        if (w.status()
            && !GuardarBlob(QStringLiteral("RMD_COMPONENTES"), kComponentImageSize, encodeComponents(item.components),
                            QStringLiteral("Componentes."), items))
            w.check(Status::failure(QStringLiteral("RMD_COMPONENTES")));
        // An item from an appointment marks that appointment as Citado; the appointments table is
        // opened again for each such item.
        if (w.status() && item.fromAppointment && !item.appointmentKey.isEmpty()) {
            w.check(openTable(appointments, QStringLiteral("k9RMACitas"), db));
            if (w.status() && appointments.gotoRowId(item.appointmentKey.toLongLong())) {
                w.check(appointments.edit());
                if (w.status())
                    w.check(appointments.setValue(QStringLiteral("RMC_STATUS"), int(AppointmentStatus::Citado)));
                if (w.status())
                    w.check(appointments.post());
            } else {
                // An appointment row that is not found leaves the status ok, and the item is still
                // stored; only a read error stops it.
                w.check(appointments.lastStatus());
            }
        }
        // The item is posted after its appointment is updated; any failure cancels the item's
        // pending row and stops before the remaining items.
        if (w.status())
            w.check(items.post());
        if (!w.status()) {
            items.cancel();
            return w.status();
        }
    }
    return Status::ok();
}

} // namespace k9::receptionwrites
