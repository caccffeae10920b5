/*
 * Stores and reads tasks in k9RMATareas: it checks and inserts new tasks, builds searches as bound
 * statements, and keeps each task's follow-up history as text in FT_TAREA. Each write goes through
 * TaskBook inside a Transaction on the shared Database, and the outcome is reported both through
 * the MessageSink and through the return value. append and finish re-read the stored row inside
 * their transaction before writing, then bring the caller's TRegTareas back in line with what is
 * stored. HistoryPager splits that same history text into lines and pages between the lines
 * carrying the "#Fecha :" header that entryBody writes.
 */
#include "scheduling/Tasks.h"

#include "core/CodeLists.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "data/RowReader.h"
#include "data/TableHelpers.h"
#include "scheduling/SchedulingData.h"

#include <QDateTime>
#include <QLoggingCategory>

namespace k9::scheduling {

namespace {

// Separates an entry's header from its detail, and one entry from the next.
const QString kCrLf2 = QStringLiteral("\r\n\r\n");

// The detail comes from an editor that ends its lines with LF; the history keeps CR LF.
QString withCrLf(QString text)
{
    // CR LF is collapsed first so the final LF to CR LF step cannot double a CR; for example
    // "a\r\nb\rc\nd" ends as "a\r\nb\r\nc\r\nd".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

QString entryBody(const QDate &today, const QString &user, const QString &description, const QString &detail)
{
    // The header line both entry kinds share; HistoryPager finds each entry by its "#Fecha :"
    // text, and the detail follows after one blank line.
    return QStringLiteral("#Fecha :") + formatDate(today) + QStringLiteral(" Usuario : ") + user
           + QStringLiteral(" Descripción: ") + description + kCrLf2 + withCrLf(detail);
}

// A stored date: the day at midnight, NULL when there is none.
QVariant storedDay(const QDate &day)
{
    // An invalid date, such as a NewTask without an end date, is bound as a null QVariant, so the
    // column stores NULL instead of a date.
    return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant();
}


// The stored history and status of one task, read under the caller's transaction.
struct StoredTask
{
    // found stays false when no row has the key; log and status then keep these defaults.
    bool found = false;
    QString log;
    int status = 0;
};

Status readStored(Database &db, qint64 key, StoredTask &stored)
{
    Query q(db);
    if (Status s = q.run(QStringLiteral("SELECT FT_TAREA, FT_STATUS FROM k9RMATareas WHERE FT_CODIGO = :code"),
                         {{QStringLiteral(":code"), key}});
        !s)
        return s;
    // next() returning false can mean either no row or a failed fetch, so lastStatus is checked
    // before found is trusted.
    stored.found = q.next();
    if (!q.lastStatus())
        return q.lastStatus();
    if (stored.found) {
        stored.log = q.text(QStringLiteral("FT_TAREA"));
        stored.status = int(q.integer(QStringLiteral("FT_STATUS")));
    }
    return Status::ok();
}

// " AND column IN (:param0, :param1, ...)", each code bound; nothing for no code.
void anyOf(Statement &st, const QString &column, const QString &param, const QList<int> &codes)
{
    if (codes.isEmpty())
        return;
    // Example: codes {0, 2} with ":status" append " AND FT_STATUS IN (:status0, :status1)" bound
    // to 0 and 2; the numbered names cannot clash with the single ":status" parameter.
    QStringList names;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        names << param + QString::number(i);
        st.values.insert(names.last(), codes.at(i));
    }
    st.sql += QStringLiteral(" AND ") + column + QStringLiteral(" IN (") + names.join(QStringLiteral(", ")) + u')';
}

void logFailure(const char *what, const Status &s)
{
    // Only the log gets the engine's message; the user sees the sink's own text.
    qWarning("%s: %s", what, qPrintable(s.message()));
}

} // namespace

QString newTaskProblem(const NewTask &task)
{
    // Checks run in this order and only the first failure is returned; a description or detail
    // made only of whitespace counts as empty.
    if (task.description.trimmed().isEmpty())
        return QStringLiteral("Introduzca una descripción.");
    if (!task.start.isValid())
        return QStringLiteral("Introduzca la fecha de inicio.");
    if (task.detail.trimmed().isEmpty())
        return QStringLiteral("Introduzca un detalle.");
    // A null end date passes this check, and an end date equal to the start is accepted.
    if (task.end.isValid() && task.end < task.start)
        return QStringLiteral("La fecha de fin no puede ser anterior a la fecha de inicio.");
    return QString();
}

QString firstHistoryEntry(const QDate &today, const QString &user, const QString &description, const QString &detail)
{
    // The first entry starts with a blank, while follow-ups start with two CR LF pairs, so each
    // follow-up can be appended directly to the stored history.
    return u' ' + entryBody(today, user, description, detail);
}

QString followUpEntry(const QDate &today, const QString &user, const QString &description, const QString &detail)
{
    return kCrLf2 + entryBody(today, user, description, detail);
}

const QString &taskColumns()
{
    // The order here must match TaskColumn below, because taskFromRow reads the columns by
    // position.
    static const QString columns = QStringLiteral(
        "FT_CODIGO, FT_FECHACREACION, FT_FECHAINICIO, FT_FECHAFIN, FT_GRUPO, FT_PRIORIDAD, FT_STATUS, FT_DESCRIPCION, "
        "FT_RMA, FT_TAREA, FT_USER");
    return columns;
}

namespace {
enum TaskColumn { TKey, TCreated, TStart, TEnd, TGroup, TPriority, TStatus, TDescription, TRma, TLog, TUser };
}

TRegTareas taskFromRow(const RowReader &r)
{
    TRegTareas t;
    t.key = r.integer(TKey);
    t.createdDate = r.dateTime(TCreated);
    t.startDate = r.dateTime(TStart);
    t.endDate = r.dateTime(TEnd);
    // No group stored is none (-1); a group that is not a whole number is group 0.
    const QString group = r.text(TGroup);
    // Example: NULL gives -1, " 3" gives 3 and "abc" gives 0.
    if (group.isNull()) {
        t.group = -1;
    } else {
        bool whole = false;
        const int index = group.trimmed().toInt(&whole);
        t.group = whole ? index : 0;
    }
    t.priority = int(r.integer(TPriority));
    t.status = int(r.integer(TStatus));
    t.description = r.text(TDescription);
    t.receptionNumber = r.text(TRma);
    // receptionShown starts out as the stored document number.
    t.receptionShown = t.receptionNumber;
    t.log = r.text(TLog);
    t.user = r.text(TUser);
    return t;
}

TaskSearch TaskSearch::followUp(const QDate &today)
{
    TaskSearch search;
    // Only the upper bound is set, so every status and group matches, and order 0 sorts by
    // creation date.
    search.to = today;
    return search;
}

Statement taskStatement(const TaskSearch &search)
{
    Statement st;
    st.sql = QStringLiteral("SELECT ") + taskColumns() + QStringLiteral(" FROM k9RMATareas WHERE 1 = 1");
    if (search.from.isValid()) {
        st.sql += QStringLiteral(" AND FT_FECHAINICIO >= :from");
        st.values.insert(QStringLiteral(":from"), dayStart(search.from));
    }
    if (search.to.isValid()) {
        // Start dates carry a time of day, so "up to day d" is a strict bound at the start of d +
        // 1; a start late on day d still matches.
        st.sql += QStringLiteral(" AND FT_FECHAINICIO < :toNext");
        st.values.insert(QStringLiteral(":toNext"), dayStart(search.to.addDays(1)));
    }
    // A value of -1, or an empty document, leaves the matching condition out.
    if (search.group >= 0) {
        st.sql += QStringLiteral(" AND FT_GRUPO = :group");
        st.values.insert(QStringLiteral(":group"), search.group);
    }
    if (!search.rma.isEmpty()) {
        st.sql += QStringLiteral(" AND FT_RMA = :rma");
        st.values.insert(QStringLiteral(":rma"), search.rma);
    }
    if (search.priority >= 0) {
        st.sql += QStringLiteral(" AND FT_PRIORIDAD = :priority");
        st.values.insert(QStringLiteral(":priority"), search.priority);
    }
    if (search.status >= 0) {
        st.sql += QStringLiteral(" AND FT_STATUS = :status");
        st.values.insert(QStringLiteral(":status"), search.status);
    }
    // These lists add to the single priority and status filters; both kinds can apply at once.
    anyOf(st, QStringLiteral("FT_PRIORIDAD"), QStringLiteral(":priority"), search.priorities);
    anyOf(st, QStringLiteral("FT_STATUS"), QStringLiteral(":status"), search.statuses);
    // Tasks that tie keep the order they were stored in.
    static const char *const orders[] = {"FT_FECHACREACION", "FT_FECHAINICIO", "FT_GRUPO", "FT_PRIORIDAD",
                                         "FT_STATUS"};
    // An order out of range falls back to creation date; for example order 3 gives " ORDER BY
    // FT_PRIORIDAD, FT_CODIGO".
    const int order = search.order >= 0 && search.order < int(std::size(orders)) ? search.order : 0;
    st.sql += QStringLiteral(" ORDER BY ") + QLatin1String(orders[order]) + QStringLiteral(", FT_CODIGO");
    return st;
}

QString noTasksText(const TaskSearch &search, const QDate &today)
{
    const QString blanks(56, u' ');
    const QString none = QStringLiteral("No hay tareas programadas");
    const bool from = search.from.isValid();
    const bool to = search.to.isValid();
    if (from && to) {
        // When both bounds are the same day the text reads " para hoy" if that day is today, and
        // otherwise " para la fecha " followed by the date.
        if (search.from == search.to)
            return blanks + none
                   + (search.from == today ? QStringLiteral(" para hoy")
                                           : QStringLiteral(" para la fecha ") + formatDate(search.from));
        return blanks + none + QStringLiteral(" entre las fecha ") + formatDate(search.from) + QStringLiteral(" - ")
               + formatDate(search.to);
    }
    if (from)
        return blanks + none + QStringLiteral(" a partir de la fecha ") + formatDate(search.from);
    if (to)
        return blanks + none + QStringLiteral(" hasta la fecha ") + formatDate(search.to);
    // With no date filter the text sits 76 blanks in.
    return blanks + QString(20, u' ') + none;
}

QString groupName(const QStringList &groups, int index)
{
    // Covers the -1 "no group" value and any index beyond the groups loaded.
    return index >= 0 && index < groups.size() ? groups.at(index) : QString();
}

TaskRowTexts taskRowTexts(const TRegTareas &task, int position, const QStringList &groups)
{
    TaskRowTexts texts;
    // The caller supplies the position; 3 gives "#3".
    texts.position = u'#' + QString::number(position);
    texts.start = formatDate(task.startDate.date());
    texts.end = formatDate(task.endDate.date());
    texts.rma = task.receptionNumber;
    texts.group = groupName(groups, task.group);
    texts.priority = taskPriorityText(task.priority);
    texts.status = taskStatusText(task.status);
    texts.description = task.description;
    return texts;
}

// ---- HistoryPager

HistoryPager::HistoryPager(const QString &history)
{
    setHistory(history);
}

void HistoryPager::setHistory(const QString &history)
{
    m_lines.clear();
    m_headers.clear();
    // QString::split on an empty string gives one empty line, so this guard keeps an empty history
    // at zero lines and no headers.
    if (!history.isEmpty()) {
        QString text = history;
        // Only CR LF pairs are joined; entryBody writes CR LF throughout.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_lines = text.split(u'\n');
    }
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i).contains(QStringLiteral("#Fecha :")))
            m_headers << i;
    }
    // Every new history goes back to the first entry and the top of the text.
    m_entry = 0;
    m_top = 0;
}

int HistoryPager::lineCount() const
{
    return int(m_lines.size());
}

QString HistoryPager::lineCountText() const
{
    return QStringLiteral("Lineas : ") + QString::number(lineCount());
}

bool HistoryPager::canGoNext() const
{
    // Histories under 20 lines never page forward; longer ones do so while a later header exists.
    return lineCount() >= kPagedFrom && m_entry + 1 < m_headers.size();
}

bool HistoryPager::canGoPrevious() const
{
    return m_entry > 0;
}

void HistoryPager::next()
{
    // Requests beyond either end are ignored, so buttons may call these without checking first.
    if (!canGoNext())
        return;
    ++m_entry;
    m_top = m_headers.at(m_entry);
}

void HistoryPager::previous()
{
    if (!canGoPrevious())
        return;
    --m_entry;
    m_top = m_entry == 0 ? 0 : m_headers.at(m_entry);
}

// ---- TaskBook

TaskBook::TaskBook(std::shared_ptr<Database> db) : m_db(std::move(db)) {}

bool TaskBook::create(const NewTask &task, const QDate &today, const QString &user, MessageSink &messages)
{
    // A failed check writes nothing and informs the user instead of raising an error.
    if (const QString problem = newTaskProblem(task); !problem.isEmpty()) {
        messages.inform(problem);
        return false;
    }
    // A new task always starts as Pendiente, with its creation date set to today at midnight and
    // its history holding only the first entry.
    const QVariantMap values{
        {QStringLiteral(":created"), storedDay(today)},
        {QStringLiteral(":start"), storedDay(task.start)},
        {QStringLiteral(":end"), storedDay(task.end)},
        {QStringLiteral(":group"), task.group >= 0 ? task.group : -1},
        {QStringLiteral(":priority"), task.priority},
        {QStringLiteral(":status"), int(TaskStatus::Pendiente)},
        {QStringLiteral(":description"), task.description},
        {QStringLiteral(":rma"), task.rma},
        {QStringLiteral(":log"), firstHistoryEntry(today, user, task.description, task.detail)},
        {QStringLiteral(":user"), user},
    };
    Status s = Status::ok();
    {
        // A failure in begin, insert or commit skips the remaining steps and ends in a single
        // error; commit runs only after a successful insert.
        Transaction t(*m_db);
        s = t.beginStatus();
        if (s) {
            Query q(*m_db);
            s = q.run(QStringLiteral("INSERT INTO k9RMATareas (FT_FECHACREACION, FT_FECHAINICIO, FT_FECHAFIN, "
                                     "FT_GRUPO, FT_PRIORIDAD, FT_STATUS, FT_DESCRIPCION, FT_RMA, FT_TAREA, FT_USER) "
                                     "VALUES (:created, :start, :end, :group, :priority, :status, :description, :rma, "
                                     ":log, :user)"),
                      values);
        }
        if (s)
            s = t.commit();
    }
    if (!s) {
        logFailure("k9RMATareas insert", s);
        messages.error(QStringLiteral("Error al introducir la nueva tarea."));
        return false;
    }
    messages.inform(QStringLiteral("Tarea guardada y programada apartir de la fecha ") + formatDate(task.start)
                    + u'.');
    return true;
}

bool TaskBook::acceptDocument(const QString &rma, MessageSink &messages)
{
    // With no document there is nothing to check.
    if (rma.isEmpty())
        return true;
    Query q(*m_db);
    Status s = q.run(QStringLiteral("SELECT FT_CODIGO FROM k9RMATareas WHERE FT_RMA = :rma"),
                     {{QStringLiteral(":rma"), rma}});
    // Only whether a first row exists matters, so several tasks on the same document give the same
    // answer.
    const bool hasTask = s && q.next();
    if (s)
        s = q.lastStatus();
    // The statement is finished before any message is shown.
    q.finish();
    if (!s) {
        // The document stays chosen; the user is told the check could not be made.
        logFailure("k9RMATareas lookup", s);
        messages.error(QStringLiteral("No se pudo verificar si el Doc. RMA \"") + rma
                       + QStringLiteral("\" ya posee tarea programada."));
        // A failed lookup does not block the choice of document.
        return true;
    }
    if (!hasTask)
        return true;
    // The user's answer decides the result; the document is kept only on Yes.
    return messages.ask(QStringLiteral("El Doc. RMA \"") + rma
                        + QStringLiteral("\" ya posee tarea programada, desea crear otra tarea?"));
}

std::optional<QList<TRegTareas>> TaskBook::search(const TaskSearch &search, MessageSink &messages)
{
    const Statement st = taskStatement(search);
    RowReader q(*m_db);
    Status s = q.run(st.sql, st.values);
    QList<TRegTareas> rows;
    if (s) {
        // Rows keep the statement's order, which the list numbers them by.
        while (q.next())
            rows << taskFromRow(q);
        // A fetch error ends the loop just as the end of the rows does; lastStatus tells the two
        // apart, and on failure the rows already read are dropped.
        s = q.lastStatus();
    }
    if (!s) {
        logFailure("k9RMATareas search", s);
        messages.error(QStringLiteral("Error en la busqueda, verifique los datos introducidos."));
        return std::nullopt;
    }
    return rows;
}

TaskWrite TaskBook::append(TRegTareas &task, const QString &description, const QString &detail, const QDate &today,
                           const QString &user, MessageSink &messages, QString *appended)
{
    if (description.trimmed().isEmpty()) {
        messages.inform(QStringLiteral("Inserte una descripción."));
        return TaskWrite::Refused;
    }
    if (detail.trimmed().isEmpty()) {
        messages.inform(QStringLiteral("Inserte un detalle."));
        return TaskWrite::Refused;
    }
    // The entry is built once, so the text stored and the text handed back through appended are
    // the same.
    const QString entry = followUpEntry(today, user, description, detail);
    StoredTask stored;
    QString log;
    Status s = Status::ok();
    {
        // Read and write under the write lock: an entry another workstation added after our
        // search is kept, and a task finished meanwhile is not reopened.
        Transaction t(*m_db);
        s = t.beginStatus();
        if (s)
            s = readStored(*m_db, task.key, stored);
        // Any stored status other than Finalizada, Pendiente included, becomes EnProceso; a
        // missing or finished task is left untouched and nothing is committed.
        if (s && stored.found && stored.status != TaskStatus::Finalizada) {
            // The entry is appended to the history as stored now, not to task.log, so entries
            // written elsewhere since the search are kept.
            log = stored.log + entry;
            Query q(*m_db);
            s = q.run(QStringLiteral("UPDATE k9RMATareas SET FT_TAREA = :log, FT_STATUS = :status "
                                     "WHERE FT_CODIGO = :code"),
                      {{QStringLiteral(":log"), log},
                       {QStringLiteral(":status"), int(TaskStatus::EnProceso)},
                       {QStringLiteral(":code"), task.key}});
            if (s)
                s = t.commit();
        }
    }
    // The status is checked before stored is used, because after an error the read may not have
    // happened.
    if (!s) {
        logFailure("k9RMATareas follow-up", s);
        messages.error(QStringLiteral("Error al introducir el nuevo detalle."));
        return TaskWrite::Failed;
    }
    if (!stored.found) {
        messages.warn(QStringLiteral("No se pudo actualizar el detalle de la tarea, intente de nuevo."));
        return TaskWrite::Missing;
    }
    if (stored.status == TaskStatus::Finalizada) {
        task.log = stored.log;
        task.status = stored.status;
        messages.warn(QStringLiteral("La tarea ya fue finalizada, no se insertó el nuevo detalle."));
        return TaskWrite::Final;
    }
    task.log = log;
    task.status = TaskStatus::EnProceso;
    if (appended)
        *appended = entry;
    return TaskWrite::Written;
}

TaskWrite TaskBook::finish(TRegTareas &task, MessageSink &messages)
{
    // The question comes before any read, so answering No touches nothing.
    if (!messages.ask(QStringLiteral("No podra cambiar el estatus luego. Desea finalizar la tarea?")))
        return TaskWrite::Refused;
    StoredTask stored;
    // Reads stored each time it is called, so it sees the row read inside the transaction.
    const auto open = [&] {
        return stored.status == TaskStatus::Pendiente || stored.status == TaskStatus::EnProceso;
    };
    Status s = Status::ok();
    {
        Transaction t(*m_db);
        s = t.beginStatus();
        if (s)
            s = readStored(*m_db, task.key, stored);
        if (s && stored.found && open()) {
            Query q(*m_db);
            s = q.run(QStringLiteral("UPDATE k9RMATareas SET FT_STATUS = :status WHERE FT_CODIGO = :code"),
                      {{QStringLiteral(":status"), int(TaskStatus::Finalizada)}, {QStringLiteral(":code"), task.key}});
            if (s)
                s = t.commit();
        }
    }
    if (!s) {
        logFailure("k9RMATareas finish", s);
        messages.error(QStringLiteral("Error al finalizar la tarea, intente de nuevo."));
        return TaskWrite::Failed;
    }
    if (!stored.found) {
        messages.warn(QStringLiteral("No se encontró la tarea en la tabla \"k9RMATareas.dat\". Verifique la tabla."));
        return TaskWrite::Missing;
    }
    // The history is refreshed whenever the task is found, even when nothing was written.
    task.log = stored.log;
    if (stored.status == TaskStatus::Finalizada) {
        task.status = stored.status;
        messages.inform(QStringLiteral("La tarea ya estaba finalizada."));
        return TaskWrite::Final;
    }
    // A status other than Pendiente, EnProceso or Finalizada is passed back unchanged and the
    // request is refused.
    if (!open()) {
        task.status = stored.status;
        messages.warn(QStringLiteral("La tarea tiene un estatus desconocido y no se puede finalizar."));
        return TaskWrite::Refused;
    }
    task.status = TaskStatus::Finalizada;
    return TaskWrite::Written;
}

QStringList TaskBook::workGroups()
{
    QStringList groups;
    // The list is filled through CargarGrupos; no connection is used, so the method is static.
    CargarGrupos(groups);
    return groups;
}

} // namespace k9::scheduling
