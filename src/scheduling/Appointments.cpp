/*
 * Builds the SQL for appointment rows and runs it through AppointmentBook, which shares one
 * Database. Every row read joins k9RMACitas to a product description from either the host
 * inventory table under the data alias or the service inventory, chosen by RMC_FROMK9, and to the
 * client's phone. Free helpers turn search fields into bound WHERE conditions, check a new
 * appointment's required fields, and format row texts and counts. The book's methods report engine
 * failures, not-found cases and results through a MessageSink; apply re-reads the stored row
 * inside a transaction and updates it only while it is still pending.
 */
#include "scheduling/Appointments.h"

#include "core/CodeLists.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "data/TextCollation.h"
#include "scheduling/SchedulingData.h"

namespace k9::scheduling {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Qualifies a table with the data alias, giving alias + "." + table, for tables held there and not
// in the k9 tables.
QString dataTable(const QString &table)
{
    return Database::kDataAlias + u'.' + table;
}

} // namespace

QString appointmentSelect()
{
    // The two product joins exclude each other: RMC_FROMK9 = 1 matches the host inventory, 0 or
    // NULL the service inventory, and COALESCE takes whichever matched. Left joins keep
    // appointments whose product or client is not found, with those columns null.
    return QStringLiteral("SELECT c.*, COALESCE(hp.FI_DESCRIPCION, sp.FIR_DESCRIPCION) AS PRODUCT_DESCRIPTION, "
                          "cl.FC_TELEFONO AS CLIENT_PHONE FROM k9RMACitas c "
                          "LEFT JOIN ")
           + dataTable(QStringLiteral("SInventario"))
           + QStringLiteral(" hp ON c.RMC_FROMK9 = 1 AND hp.FI_CODIGO = c.RMC_CODPRO "
                            "LEFT JOIN k9RMAInventario sp ON COALESCE(c.RMC_FROMK9, 0) = 0 AND sp.FIR_CODIGO = c.RMC_CODPRO "
                            "LEFT JOIN ")
           + dataTable(QStringLiteral("SClientes")) + QStringLiteral(" cl ON cl.FC_CODIGO = c.RMC_CODCONTAC");
}

namespace {

// Rows in the order they were recorded.
const QString kOrder = QStringLiteral(" ORDER BY c.RMC_CODE");
// Rows by serial, product and source, compared as the grouped report compares them; the
// order they were recorded within each.
QString productOrder()
{
    // The serial and product collation must match the grouped report's comparisons, or rows it
    // treats as one group would not sit together. NULL sources sort with 0.
    return QStringLiteral(" ORDER BY c.RMC_SERIAL COLLATE ") + kTextCollation + QStringLiteral(", c.RMC_CODPRO COLLATE ")
           + kTextCollation + QStringLiteral(", COALESCE(c.RMC_FROMK9, 0), c.RMC_CODE");
}

} // namespace

// Reads the PRODUCT_DESCRIPTION and CLIENT_PHONE aliases, so the query must have been built on
// appointmentSelect.
TRegCitas appointmentFromRow(const Query &q)
{
    TRegCitas row;
    row.key = q.integer(QStringLiteral("RMC_CODE"));
    row.receptionNumber = q.text(QStringLiteral("RMC_RMA"));
    row.productCode = q.text(QStringLiteral("RMC_CODPRO"));
    row.description = q.text(QStringLiteral("RMC_DESCRIPCION"));
    row.detail = q.text(QStringLiteral("RMC_DETALLE"));
    row.contact = q.text(QStringLiteral("RMC_CONTACTO"));
    row.customerPhone = q.text(QStringLiteral("CLIENT_PHONE"));
    row.productDescription = q.text(QStringLiteral("PRODUCT_DESCRIPTION"));
    row.serial = q.text(QStringLiteral("RMC_SERIAL"));
    row.fromHost = q.boolean(QStringLiteral("RMC_FROMK9"));
    row.scheduledDate = q.dateTime(QStringLiteral("RMC_FECHAPROG"));
    row.reason = int(q.integer(QStringLiteral("RMC_RAZON")));
    row.status = int(q.integer(QStringLiteral("RMC_STATUS")));
    return row;
}

namespace {

// A failure when running or while stepping through rows yields nullopt with its cause left in
// status; no matching rows yields an empty list.
std::optional<QList<TRegCitas>> readRows(Database &db, const Statement &statement, Status &status)
{
    Query q(db);
    status = q.run(statement.sql, statement.values);
    if (!status)
        return std::nullopt;
    QList<TRegCitas> rows;
    while (q.next())
        rows << appointmentFromRow(q);
    status = q.lastStatus();
    if (!status)
        return std::nullopt;
    return rows;
}

// The conditions of a search, each bound.
class Conditions
{
public:
    void add(const QString &condition, const QString &param, const QVariant &value)
    {
        // Parentheses keep each condition whole once they are joined with AND.
        m_where << u'(' + condition + u')';
        // The values are keyed by parameter name, so a repeated name replaces the earlier value;
        // each caller uses distinct names.
        m_values.insert(param, value);
    }
    void text(const QString &value, const QString &column, const QString &param, bool collated = false)
    {
        // An empty value adds no condition, so a blank field means any value.
        if (value.isEmpty())
            return;
        add(column + QStringLiteral(" = ") + param
                + (collated ? QStringLiteral(" COLLATE ") + kTextCollation : QString()),
            param, value);
    }
    Statement statement(const QString &head, const QString &tail) const
    {
        QString sql = head;
        if (!m_where.isEmpty())
            sql += QStringLiteral(" WHERE ") + m_where.join(QStringLiteral(" AND "));
        // The tail, the ORDER BY, goes after the WHERE clause.
        return {sql + tail, m_values};
    }

private:
    QStringList m_where;
    QVariantMap m_values;
};

// What the engine said, for the user.
QString engineText(const QString &message, const Status &status)
{
    // With an engine message, kSearchFailed plus " " plus that message; without one, the plain
    // text.
    return status.message().isEmpty() ? message : message + u' ' + status.message();
}

const QString kSearchFailed = QStringLiteral("Error en la busqueda, verifique los datos introducidos.");
const QString kWriteFailed = QStringLiteral("Error al intentar actualizar la cita. Intente de nuevo.");

} // namespace

QStringList reasonFilterTexts()
{
    return {QString(),
            QStringLiteral("Servicio"),
            QStringLiteral("Evaluación"),
            QStringLiteral("Cambio"),
            QStringLiteral("Reparo"),
            QStringLiteral("Actualización"),
            QStringLiteral("Otro")};
}

QString previousCountText(qsizetype rows)
{
    return QStringLiteral("Nro. Registros : ") + QString::number(rows);
}

QString newAppointmentProblem(const NewAppointment &appointment)
{
    // Checked in this order, and only the first missing field is reported; whitespace alone counts
    // as missing. An empty result means nothing is missing.
    if (appointment.clientCode.trimmed().isEmpty())
        return QStringLiteral("Seleccione un Contacto.");
    if (appointment.productCode.trimmed().isEmpty())
        return QStringLiteral("Seleccione un Producto.");
    if (appointment.serial.trimmed().isEmpty())
        return QStringLiteral("Introduzca un Serial.  ");
    if (!appointment.date.isValid())
        return QStringLiteral("Introduzca fecha de proxima cita.");
    return {};
}

Statement appointmentStatement(const AppointmentSearch &search)
{
    Conditions c;
    c.text(search.rma.trimmed(), QStringLiteral("c.RMC_RMA"), QStringLiteral(":rma"));
    c.text(search.clientCode.trimmed(), QStringLiteral("c.RMC_CODCONTAC"), QStringLiteral(":client"));
    // A negative status or reason adds no filter.
    if (search.status >= 0)
        c.add(QStringLiteral("c.RMC_STATUS = :status"), QStringLiteral(":status"), search.status);
    if (search.reason >= 0)
        c.add(QStringLiteral("c.RMC_RAZON = :reason"), QStringLiteral(":reason"), search.reason);
    c.text(search.serial.trimmed(), QStringLiteral("c.RMC_SERIAL"), QStringLiteral(":serial"), true);
    // A product code also pins the source, since the same code can exist in both inventories.
    if (!search.productCode.trimmed().isEmpty()) {
        c.text(search.productCode.trimmed(), QStringLiteral("c.RMC_CODPRO"), QStringLiteral(":product"));
        // A missing flag counts as false (the service inventory).
        c.add(QStringLiteral("COALESCE(c.RMC_FROMK9, 0) = :fromHost"), QStringLiteral(":fromHost"),
              search.fromHost ? 1 : 0);
    }
    if (search.from.isValid())
        c.add(QStringLiteral("c.RMC_FECHAPROG >= :from"), QStringLiteral(":from"), dayStart(search.from));
    // The end day counts whole: for an end of day D the bound is RMC_FECHAPROG earlier than the
    // start of D + 1, so any hour on D matches.
    if (search.to.isValid())
        c.add(QStringLiteral("c.RMC_FECHAPROG < :toNext"), QStringLiteral(":toNext"), dayStart(search.to.addDays(1)));
    return c.statement(appointmentSelect(), search.byProduct ? productOrder() : kOrder);
}

QString appointmentsFoundText(qsizetype count)
{
    // Only a count of exactly 1 takes the singular; 0 gives "0 Citas encontradas.".
    if (count == 1)
        return QStringLiteral("1 Cita encontrada.");
    return QString::number(count) + QStringLiteral(" Citas encontradas.");
}

QString appointmentMemoText(const TRegCitas *row)
{
    // Without a row, both headings appear with nothing after them.
    if (!row)
        return QStringLiteral("*Descripción Cita : ") + kCrLf + kCrLf + QStringLiteral("*Detalle Cita ");
    return QStringLiteral("*Descripción Cita : ") + row->description + kCrLf + kCrLf + QStringLiteral("*Detalle Cita ")
           + kCrLf + kCrLf + row->detail;
}

QStringList appointmentRowTexts(const TRegCitas &row)
{
    // One text per list column, in column order; serial and product description share a column,
    // joined by a slash.
    return {row.receptionNumber,
            formatDate(row.scheduledDate.date()),
            row.serial + u'/' + row.productDescription,
            reasonText(row.reason),
            row.contact,
            row.customerPhone,
            appointmentStatusText(row.status)};
}

AppointmentBook::AppointmentBook(std::shared_ptr<Database> db) : m_db(std::move(db)) {}

// An empty code returns nullopt with status ok, which is not an error. With no row found, status
// takes the query's last status, so a failure can be told apart from not found.
std::optional<QString> AppointmentBook::lookUp(const QString &sql, const QString &code, Status &status)
{
    status = Status::ok();
    if (code.isEmpty())
        return std::nullopt;
    Query q(*m_db);
    status = q.run(sql, {{QStringLiteral(":code"), code}});
    if (!status)
        return std::nullopt;
    if (!q.next()) {
        status = q.lastStatus();
        return std::nullopt;
    }
    return q.text(QStringLiteral("NAME"));
}

std::optional<QString> AppointmentBook::productDescription(const QString &code, bool fromHost, Status &status)
{
    const QString sql = fromHost ? QStringLiteral("SELECT FI_DESCRIPCION AS NAME FROM ") + dataTable(QStringLiteral("SInventario"))
                                       + QStringLiteral(" WHERE FI_CODIGO = :code")
                                 : QStringLiteral("SELECT FIR_DESCRIPCION AS NAME FROM k9RMAInventario WHERE FIR_CODIGO = :code");
    return lookUp(sql, code, status);
}

std::optional<QString> AppointmentBook::clientName(const QString &code, Status &status)
{
    return lookUp(QStringLiteral("SELECT FC_DESCRIPCION AS NAME FROM ") + dataTable(QStringLiteral("SClientes"))
                      + QStringLiteral(" WHERE FC_CODIGO = :code"),
                  code, status);
}

// This overload drops the status: a failed lookup and a missing code both come back as nullopt.
std::optional<QString> AppointmentBook::productDescription(const QString &code, bool fromHost)
{
    Status status = Status::ok();
    return productDescription(code, fromHost, status);
}

std::optional<QString> AppointmentBook::clientName(const QString &code)
{
    Status status = Status::ok();
    return clientName(code, status);
}

RmaItemLoad AppointmentBook::loadRmaItem(const QString &rma, const QString &productCode, bool fromHost,
                                         bool productAsGiven, MessageSink &messages)
{
    // Both names start as kNotChosen, and each early return keeps whatever was filled in so far.
    RmaItemLoad load;
    load.productDescription = kNotChosen;
    load.clientName = kNotChosen;
    // A blank document number loads nothing and reports nothing.
    if (rma.trimmed().isEmpty())
        return load;

    Status status = Status::ok();
    const std::optional<QString> product = productDescription(productCode, fromHost, status);
    if (!status) {
        messages.error(engineText(kSearchFailed, status));
        return load;
    }
    // A product that is not found still counts as loaded when productAsGiven is set, with its
    // description left as kNotChosen.
    if (product) {
        load.productDescription = *product;
    } else if (!productAsGiven) {
        messages.warn(QStringLiteral("Código del producto no encontrado."));
        return load;
    }
    // The item fixes product and serial from here on.
    load.loaded = true;

    Query q(*m_db);
    // Several receptions can share a document number; ordering by RMA_AUTOINC makes the first one
    // recorded the one used.
    status = q.run(QStringLiteral("SELECT RMA_AUTOINC, RMA_CODCLIENTE FROM k9Recepcion WHERE RMA_CODIGO = :rma "
                                  "ORDER BY RMA_AUTOINC"),
                   {{QStringLiteral(":rma"), rma}});
    // found is false both when the run failed and when no row came back; the last status tells the
    // two apart.
    const bool found = status && q.next();
    if (!found && !q.lastStatus())
        status = q.lastStatus();
    if (!status) {
        messages.error(engineText(kSearchFailed, status));
        return load;
    }
    if (!found) {
        messages.warn(QStringLiteral("Código del cliente no encontrado."));
        return load;
    }
    load.receptionKey = q.integer(QStringLiteral("RMA_AUTOINC"));
    const QString client = q.text(QStringLiteral("RMA_CODCLIENTE"));
    // The reception query is finished before the client lookup runs its own query.
    q.finish();

    const std::optional<QString> name = clientName(client, status);
    if (!status) {
        messages.error(engineText(kSearchFailed, status));
        return load;
    }
    // A client code with no client record is only an information message, and clientCode stays
    // empty.
    if (!name) {
        messages.inform(QStringLiteral("Cliente no encontrado."));
        return load;
    }
    load.clientCode = client;
    load.clientName = *name;
    return load;
}

std::optional<QList<TRegCitas>> AppointmentBook::previous(const QString &productCode, const QString &serial,
                                                          bool fromHost)
{
    // Without both a code and a serial there is nothing to match, and no query runs.
    if (productCode.isEmpty() || serial.isEmpty())
        return QList<TRegCitas>();
    // The range of RMC_KEYPROSER: product, serial and source all equal.
    const Statement statement{appointmentSelect()
                                  + QStringLiteral(" WHERE c.RMC_CODPRO = :product AND c.RMC_SERIAL = :serial"
                                                   " AND COALESCE(c.RMC_FROMK9, 0) = :fromHost")
                                  + kOrder,
                              {{QStringLiteral(":product"), productCode},
                               {QStringLiteral(":serial"), serial},
                               {QStringLiteral(":fromHost"), fromHost ? 1 : 0}}};
    Status status = Status::ok();
    // A read failure returns nullopt with no message; the status goes nowhere.
    return readRows(*m_db, statement, status);
}

bool AppointmentBook::create(const NewAppointment &appointment, const QDate &today, MessageSink &messages)
{
    // Validation comes first, so nothing is written while a required field is missing.
    if (const QString problem = newAppointmentProblem(appointment); !problem.isEmpty()) {
        messages.inform(problem);
        return false;
    }
    const FieldValues values{
        {QStringLiteral("RMC_FECHAEMI"), today.startOfDay()},
        {QStringLiteral("RMC_FECHAPROG"), appointment.date.startOfDay()},
        {QStringLiteral("RMC_CODPRO"), appointment.productCode},
        {QStringLiteral("RMC_DESPRO"), appointment.productDescription},
        {QStringLiteral("RMC_SERIAL"), appointment.serial},
        {QStringLiteral("RMC_FROMK9"), appointment.fromHost},
        {QStringLiteral("RMC_RMA"), appointment.rma},
        // Without a document (or with one that was not found) the number is -1, never 0.
        {QStringLiteral("RMC_AUTOINCRMA"), appointment.rma.trimmed().isEmpty() ? qint64(-1) : appointment.receptionKey},
        {QStringLiteral("RMC_CODCONTAC"), appointment.clientCode},
        {QStringLiteral("RMC_CONTACTO"), appointment.clientName == kNotChosen ? QString() : appointment.clientName},
        {QStringLiteral("RMC_DESCRIPCION"), appointment.description},
        {QStringLiteral("RMC_DETALLE"), appointment.detail},
        {QStringLiteral("RMC_RAZON"), appointment.reason < 0 ? -1 : appointment.reason},
        {QStringLiteral("RMC_STATUS"), int(AppointmentStatus::Pendiente)},
    };
    QStringList names;
    QStringList params;
    QVariantMap bound;
    // Names, parameters and values come from one pass over the same list, so the column and value
    // lists stay aligned: RMC_CODPRO is bound as ":RMC_CODPRO".
    for (const auto &[name, value] : values) {
        names << name;
        params << u':' + name;
        bound.insert(u':' + name, value);
    }
    Query q(*m_db);
    const Status s = q.run(QStringLiteral("INSERT INTO k9RMACitas (") + names.join(QStringLiteral(", "))
                               + QStringLiteral(") VALUES (") + params.join(QStringLiteral(", ")) + u')',
                           bound);
    // Only a fixed message is shown; the engine's own text is not added here.
    if (!s) {
        messages.error(QStringLiteral("Error al intentar guardar la cita. Intente de nuevo."));
        return false;
    }
    messages.inform(QStringLiteral("Cita guardada y programada para la fecha ") + formatDate(appointment.date)
                    + u'.');
    return true;
}

std::optional<QList<TRegCitas>> AppointmentBook::search(const AppointmentSearch &search, MessageSink &messages)
{
    Status status = Status::ok();
    std::optional<QList<TRegCitas>> rows = readRows(*m_db, appointmentStatement(search), status);
    if (!rows) {
        messages.error(engineText(kSearchFailed, status));
        return std::nullopt;
    }
    messages.inform(appointmentsFoundText(rows->size()));
    return rows;
}

AppointmentWrite AppointmentBook::apply(TRegCitas &row, const QDate &date, int status, MessageSink &messages)
{
    // An invalid date changes nothing and keeps the stored date.
    if (!date.isValid()) {
        messages.warn(QStringLiteral("La fecha de la cita está vacía o no es válida; se conserva la fecha guardada."));
        return AppointmentWrite::BadDate;
    }
    // Only Citado and Cancelada close an appointment; any other status becomes Pendiente, so the
    // call can only move the date.
    const bool closing = status == AppointmentStatus::Citado || status == AppointmentStatus::Cancelada;
    if (!closing) {
        status = AppointmentStatus::Pendiente;
        // Pending with the same date in memory returns before any database work.
        if (row.status == AppointmentStatus::Pendiente && row.scheduledDate.date() == date)
            return AppointmentWrite::Unchanged;
    } else if (!messages.ask(QStringLiteral(
                   "No podrá modificar el estatus una vez cambiada. Desea cambiar el estatus a la cita?"))) {
        return AppointmentWrite::Unchanged;
    }

    // Read and write under one write lock: a reception that marked the appointment "Citado"
    // meanwhile, or another workstation that closed it, keeps its state.
    Transaction transaction(*m_db);
    if (!transaction.beginStatus()) {
        messages.error(engineText(kWriteFailed, transaction.beginStatus()));
        return AppointmentWrite::Failed;
    }
    // The stored row, not the copy in memory, decides what may change.
    Query q(*m_db);
    Status s = q.run(QStringLiteral("SELECT RMC_FECHAPROG, RMC_STATUS FROM k9RMACitas WHERE RMC_CODE = :code"),
                     {{QStringLiteral(":code"), row.key}});
    const bool found = s && q.next();
    if (!found && !q.lastStatus())
        s = q.lastStatus();
    if (!s) {
        messages.error(engineText(kWriteFailed, s));
        return AppointmentWrite::Failed;
    }
    if (!found) {
        messages.warn(QStringLiteral("La cita ya no está registrada; no se guardó ningún cambio."));
        return AppointmentWrite::Missing;
    }
    const QDateTime storedDate = q.dateTime(QStringLiteral("RMC_FECHAPROG"));
    const int storedStatus = int(q.integer(QStringLiteral("RMC_STATUS")));
    q.finish();
    // Another writer closed it; the row takes the stored values so the screen shows them, and
    // nothing is written.
    if (storedStatus != AppointmentStatus::Pendiente) {
        row.status = storedStatus;
        row.scheduledDate = storedDate;
        messages.warn(QStringLiteral("La cita ya fue cambiada a \"") + appointmentStatusText(storedStatus)
                      + QStringLiteral("\" y no se puede modificar; no se guardó ningún cambio."));
        return AppointmentWrite::Final;
    }
    // A new day keeps the hour the appointment had.
    const QDateTime newDate(date, storedDate.isValid() ? storedDate.time() : QTime(0, 0));
    // Checked again against the stored date, which can differ from the copy in memory tested
    // before the transaction.
    if (status == AppointmentStatus::Pendiente && storedDate.date() == date) {
        row.status = storedStatus;
        row.scheduledDate = storedDate;
        return AppointmentWrite::Unchanged;
    }
    // The RMC_STATUS = :pending condition repeats the pending check in the statement itself.
    s = q.run(QStringLiteral("UPDATE k9RMACitas SET RMC_FECHAPROG = :date, RMC_STATUS = :status "
                             "WHERE RMC_CODE = :code AND RMC_STATUS = :pending"),
              {{QStringLiteral(":date"), newDate},
               {QStringLiteral(":status"), status},
               {QStringLiteral(":code"), row.key},
               {QStringLiteral(":pending"), int(AppointmentStatus::Pendiente)}});
    // Commit only after the update succeeds; a failure on either goes to the same message.
    if (s)
        s = transaction.commit();
    if (!s) {
        messages.error(engineText(kWriteFailed, s));
        return AppointmentWrite::Failed;
    }
    // The row changes in memory only once the commit succeeded.
    row.status = status;
    row.scheduledDate = newDate;
    return AppointmentWrite::Written;
}

} // namespace k9::scheduling
