/*
 * Keeps one opening of the tracking window for an RMA document. open() reads the RMA log, the
 * RMA's lowest-coded task, and either a new document's held text or the stored operation's
 * follow-up text. addNote appends a new document's note only in memory. A stored operation's note
 * goes through writeNote, which rereads the stored text inside a transaction, appends and updates.
 * Task entries take the same reread, append and update path in writeTaskEntry, which also sets the
 * task to EnProceso. keptText and keptDate then report what the document keeps, depending on
 * whether any note was accepted.
 */
#include "service/Tracking.h"

#include "core/CodeLists.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "scheduling/Tasks.h"

#include <QTime>

namespace k9 {

namespace {

const QString kCrLf2 = QStringLiteral("\r\n\r\n");

// The entry box ends its lines with LF; the stored texts keep CR LF.
QString withCrLf(QString text)
{
    // Order matters: CR LF becomes LF first and lone CR next, so the last step never doubles a CR.
    // Example: "a\r\nb\rc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

bool isEmptyEntry(const QString &text)
{
    // A note of only spaces or line breaks counts as empty, so it is never appended.
    return text.trimmed().isEmpty();
}

// Today as stored: the day at midnight.
QDateTime storedDay(const QDate &day)
{
    // Midnight of the day, so the stored last-follow-up value carries the date with a zero time.
    return QDateTime(day, QTime(0, 0));
}

const QString kOperationGone = QStringLiteral("El documento ya no existe.");

} // namespace

QString trackingTitle(const QString &productText, const QDateTime &lastTracking)
{
    QString title = u' ' + productText;
    // The date part is added only for a valid date and time; a document with no note yet gets just
    // " " plus the product.
    if (lastTracking.isValid() && lastTracking.date().isValid())
        title += QStringLiteral(" - Ultimo detalle  ingresado en la fecha ") + formatDate(lastTracking.date());
    return title;
}

QString appendTrackingNote(const QString &text, const QString &note, const QDate &today)
{
    const QString entry = QStringLiteral("*** Detalle ingresado en la fecha ") + formatDate(today) + QStringLiteral(" ***")
                          + kCrLf2 + withCrLf(note);
    // The "no follow-up" placeholder is never kept as an earlier entry; the new entry replaces it.
    if (text.isEmpty() || text == kNoTrackingText)
        return entry;
    // Example: text "X" becomes "X", CR LF CR LF, the dated heading, CR LF CR LF, then the note.
    return text + kCrLf2 + entry;
}

QString appendTaskEntry(const QString &task, const QString &description, const QString &note, const QDate &today,
                        const QString &user)
{
    // The same dated heading the task window starts a task's history with.
    return task + kCrLf2 + scheduling::firstHistoryEntry(today, user, description, note);
}

TrackingSession::TrackingSession(std::shared_ptr<Database> db, TrackingSource source)
    : m_db(std::move(db)), m_source(std::move(source))
{
}

QString TrackingSession::trackingShown() const
{
    return m_tracking.isEmpty() ? kNoTrackingText : m_tracking;
}

QString TrackingSession::taskShown() const
{
    // Key 0 means no task, whatever m_task still holds.
    return m_taskKey != 0 ? m_task : kNoTaskText;
}

bool TrackingSession::open(MessageSink &sink)
{
    bool rmaFound = false;
    bool operationFound = false;
    // Without a connection the failure message is shown like a failed read, and readOpening is
    // never called with a null m_db.
    const Status s = m_db ? readOpening(rmaFound, operationFound) : Status::failure(QStringLiteral("sin conexión"));
    if (!s) {
        sink.error(s.message());
        return false;
    }
    if (!rmaFound) {
        sink.error(QStringLiteral("RMA no encontrado, verifique la base de datos."));
        return false;
    }
    // A new document has no stored operation, so operationFound being false fails only for stored
    // ones.
    if (!m_source.newDocument && !operationFound) {
        sink.error(kOperationGone);
        return false;
    }
    return true;
}

Status TrackingSession::readOpening(bool &rmaFound, bool &operationFound)
{
    Query q(*m_db);
    // With rmaKey 0 the RMA is matched by its code alone; otherwise the code and the autoincrement
    // key must both match.
    const Status read = m_source.rmaKey != 0
                            ? q.run(QStringLiteral("SELECT RMA_LOG FROM k9Recepcion WHERE RMA_CODIGO = :rma"
                                                   " AND RMA_AUTOINC = :key"),
                                    {{QStringLiteral(":rma"), m_source.rma}, {QStringLiteral(":key"), m_source.rmaKey}})
                            : q.run(QStringLiteral("SELECT RMA_LOG FROM k9Recepcion WHERE RMA_CODIGO = :rma"),
                                    {{QStringLiteral(":rma"), m_source.rma}});
    if (!read)
        return read;
    // A false next() can mean no row or a read error; lastStatus tells them apart before "not
    // found" is assumed.
    rmaFound = q.next();
    if (!q.lastStatus())
        return q.lastStatus();
    // A missing RMA is not an error here; open() turns rmaFound false into its own message.
    if (!rmaFound)
        return Status::ok();
    m_log = q.text(QStringLiteral("RMA_LOG"));
    q.finish();

    // The RMA's first task.
    if (Status s = q.run(QStringLiteral("SELECT FT_CODIGO, FT_TAREA FROM k9RMATareas WHERE FT_RMA = :rma"
                                        " ORDER BY FT_CODIGO"),
                         {{QStringLiteral(":rma"), m_source.rma}});
        !s)
        return s;
    // Only the first row, the lowest FT_CODIGO, is read; with no row m_taskKey stays 0 and the RMA
    // has no task.
    if (q.next()) {
        m_taskKey = q.integer(QStringLiteral("FT_CODIGO"));
        m_task = q.text(QStringLiteral("FT_TAREA"));
    } else if (!q.lastStatus()) {
        return q.lastStatus();
    }
    q.finish();

    // A new document shows the text and date it holds, and no operation row is read.
    if (m_source.newDocument) {
        m_tracking = m_source.heldText;
        m_lastTracking = m_source.heldDate;
        return Status::ok();
    }
    if (Status s = q.run(QStringLiteral("SELECT FRI_SEGUIMIENTO, FRI_FECHAULTSEGUI FROM k9RMAOperaciones"
                                        " WHERE FRI_AUTOINCREMENT = :key"),
                         {{QStringLiteral(":key"), m_source.operationKey}});
        !s)
        return s;
    operationFound = q.next();
    if (!q.lastStatus())
        return q.lastStatus();
    if (operationFound) {
        m_tracking = q.text(QStringLiteral("FRI_SEGUIMIENTO"));
        m_lastTracking = q.dateTime(QStringLiteral("FRI_FECHAULTSEGUI"));
        // What the document keeps when no note is accepted is what it read.
        m_source.heldText = m_tracking;
        m_source.heldDate = m_lastTracking;
    }
    q.finish();
    return Status::ok();
}

bool TrackingSession::mayEditTask(MessageSink &sink) const
{
    if (m_taskKey != 0)
        return true;
    sink.inform(QStringLiteral("No posee tarea programada."));
    return false;
}

TrackingSession::Entry TrackingSession::addNote(const QString &note, const QDate &today, MessageSink &sink)
{
    if (isEmptyEntry(note))
        return Entry::Unchanged;
    if (m_source.newDocument) {
        m_tracking = appendTrackingNote(m_tracking, note, today);
        // Today at midnight becomes the last follow-up date, so title() shows today's date right
        // after a note.
        m_lastTracking = storedDay(today);
        m_noteAccepted = true;
        return Entry::Held;
    }
    QString written;
    if (const Status s = writeNote(note, today, written); !s) {
        sink.error(s.message());
        return Entry::Failed;
    }
    // m_tracking takes the text written, read back from the table, so notes from other
    // workstations appear too; a failed write leaves the shown text as it was.
    m_tracking = written;
    m_lastTracking = storedDay(today);
    m_noteAccepted = true;
    return Entry::Written;
}

// Read again and written under the write lock: a note another workstation added since this
// window opened stays before ours.
Status TrackingSession::writeNote(const QString &note, const QDate &today, QString &written)
{
    Transaction t(*m_db);
    if (!t.beginStatus())
        return t.beginStatus();
    Query q(*m_db);
    if (Status s = q.run(QStringLiteral("SELECT FRI_SEGUIMIENTO FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT = :key"),
                         {{QStringLiteral(":key"), m_source.operationKey}});
        !s)
        return s;
    // No row with a good status means the operation was deleted, reported as kOperationGone; a
    // read error passes through. Either way nothing is committed.
    if (!q.next())
        return q.lastStatus() ? Status::failure(kOperationGone) : q.lastStatus();
    // The note is appended to the text stored now, not to m_tracking, so a newer note from another
    // workstation stays before this one.
    written = appendTrackingNote(q.text(QStringLiteral("FRI_SEGUIMIENTO")), note, today);
    q.finish();
    if (Status s = q.run(QStringLiteral("UPDATE k9RMAOperaciones SET FRI_SEGUIMIENTO = :text, FRI_FECHAULTSEGUI = :day"
                                        " WHERE FRI_AUTOINCREMENT = :key"),
                         {{QStringLiteral(":text"), written},
                          {QStringLiteral(":day"), storedDay(today)},
                          {QStringLiteral(":key"), m_source.operationKey}});
        !s)
        return s;
    q.finish();
    return t.commit();
}

TrackingSession::Entry TrackingSession::addTaskEntry(const QString &description, const QString &note,
                                                     const QDate &today, const QString &user, MessageSink &sink)
{
    // The task check comes first, so the description message appears only for an RMA with a task,
    // and an empty note gives Unchanged only after a description was given.
    if (!mayEditTask(sink))
        return Entry::Refused;
    if (isEmptyEntry(description)) {
        sink.inform(QStringLiteral("Inserte una descripción."));
        return Entry::Refused;
    }
    if (isEmptyEntry(note))
        return Entry::Unchanged;
    QString written;
    bool found = false;
    // The lambda lets writeTaskEntry append to the task text it reads inside its transaction, not
    // to m_task.
    const auto append = [&](const QString &stored) { return appendTaskEntry(stored, description, note, today, user); };
    if (const Status s = writeTaskEntry(append, written, found); !s) {
        sink.error(s.message());
        return Entry::Failed;
    }
    // The task was deleted meanwhile; clearing the key makes hasTask() false and taskShown() the
    // placeholder from now on.
    if (!found) {
        // Removed since the window opened.
        m_taskKey = 0;
        m_task.clear();
        sink.inform(QStringLiteral("No posee tarea programada."));
        return Entry::Refused;
    }
    // m_taskKey stays the same; only the shown text takes the text written.
    m_task = written;
    return Entry::Written;
}

Status TrackingSession::writeTaskEntry(const std::function<QString(const QString &)> &append, QString &written,
                                       bool &found)
{
    Transaction t(*m_db);
    if (!t.beginStatus())
        return t.beginStatus();
    Query q(*m_db);
    if (Status s = q.run(QStringLiteral("SELECT FT_TAREA FROM k9RMATareas WHERE FT_CODIGO = :code"),
                         {{QStringLiteral(":code"), m_taskKey}});
        !s)
        return s;
    found = q.next();
    if (!q.lastStatus())
        return q.lastStatus();
    // A missing task returns ok without an update; the caller acts on found.
    if (!found)
        return Status::ok();
    written = append(q.text(QStringLiteral("FT_TAREA")));
    q.finish();
    // Every accepted entry sets the task's status to EnProceso, whatever its status was before.
    if (Status s = q.run(QStringLiteral("UPDATE k9RMATareas SET FT_TAREA = :text, FT_STATUS = :status WHERE FT_CODIGO = :code"),
                         {{QStringLiteral(":text"), written},
                          {QStringLiteral(":status"), int(TaskStatus::EnProceso)},
                          {QStringLiteral(":code"), m_taskKey}});
        !s)
        return s;
    q.finish();
    return t.commit();
}

} // namespace k9
