#pragma once

#include "core/Messages.h"
#include "data/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

// The tracking of a budget or service order without the window: the RMA's log, the
// operation's follow-up notes and the RMA's programmed task, as the tracking window shows
// them, and the notes and task entries appended to them. A stored operation's note and every
// task entry are appended at once to the text as stored now (another workstation's newer
// entries are kept); a new document's note is held until the document is saved.

namespace k9 {

// What the window shows for an operation without follow-up notes and for an RMA without a task.
inline const QString kNoTrackingText = QStringLiteral("***Sin Detalle***");
inline const QString kNoTaskText = QStringLiteral("***No posee tarea programada***");

// What the opening window hands over.
struct TrackingSource
{
    QString rma;               // RMA_CODIGO of the document
    qint64 operationKey = 0;   // FRI_AUTOINCREMENT of a stored operation
    bool newDocument = true;   // not stored yet: the held text and date are shown, notes are held
    QString heldText;          // FRI_SEGUIMIENTO gathered by a new document (or as loaded)
    QDateTime heldDate;        // FRI_FECHAULTSEGUI likewise; invalid when none
    QString productText;       // the selected product, for the title
    qint64 rmaKey = 0;         // RMA_AUTOINC when the code alone may not tell the document (an
                               // annulled "PENDIENTE" is "ANULADO"); 0: found by the code
};

// The title over the texts: " " + product + " - Ultimo detalle  ingresado en la fecha " + date
// when there is a date, else " " + product.
QString trackingTitle(const QString &productText, const QDateTime &lastTracking);

// `text` with a follow-up note dated `today` appended (CR LF CR LF, the heading, CR LF CR LF,
// the note with CR LF line ends); an empty text or "***Sin Detalle***" gives the heading and
// the note alone.
QString appendTrackingNote(const QString &text, const QString &note, const QDate &today);
// `task` with an entry appended: CR LF CR LF, " #Fecha :" date " Usuario : " user
// " Descripción: " description, CR LF CR LF, the note.
QString appendTaskEntry(const QString &task, const QString &description, const QString &note, const QDate &today,
                        const QString &user);

// One opening of the tracking window.
class TrackingSession
{
public:
    // What became of an entry.
    enum class Entry {
        Unchanged, // an empty entry: nothing changes, the editing ends
        Refused,   // a message was shown; the editing goes on
        Held,      // a new document's note, kept for its save
        Written,   // stored at once
        Failed,    // the write failed (the engine's message shown); nothing changed
    };

    // `db`: the module connection (k9Recepcion, k9RMAOperaciones, k9RMATareas).
    TrackingSession(std::shared_ptr<Database> db, TrackingSource source);

    // Reads the log, the follow-up text and the task. False (nothing opens) after
    // "RMA no encontrado, verifique la base de datos." or a failed read (the engine's message).
    bool open(MessageSink &sink = messages());

    const TrackingSource &source() const { return m_source; }
    const QString &log() const { return m_log; }
    // The follow-up text as the window shows it ("***Sin Detalle***" when there is none).
    QString trackingShown() const;
    const QString &tracking() const { return m_tracking; }
    const QDateTime &lastTracking() const { return m_lastTracking; }
    // The task text, or "***No posee tarea programada***".
    QString taskShown() const;
    bool hasTask() const { return m_taskKey != 0; }
    qint64 taskKey() const { return m_taskKey; }
    // The title the document window gives the window.
    QString title() const { return trackingTitle(m_source.productText, m_lastTracking); }

    // "&Editar" on the task: "No posee tarea programada." when the RMA has none.
    bool mayEditTask(MessageSink &sink = messages()) const;

    // "&Aceptar" of the follow-up entry.
    Entry addNote(const QString &note, const QDate &today, MessageSink &sink = messages());
    // "&Aceptar" of the task entry: "Inserte una descripción." without a description; the
    // entry appended to FT_TAREA as stored, FT_STATUS 1 (new work reopens the task).
    Entry addTaskEntry(const QString &description, const QString &note, const QDate &today, const QString &user,
                       MessageSink &sink = messages());

    // Whether a follow-up note was accepted since opening.
    bool noteAccepted() const { return m_noteAccepted; }
    // What the document keeps on closing: the text shown and the date of the last note when
    // one was accepted; otherwise the held text and date, untouched.
    QString keptText() const { return m_noteAccepted ? m_tracking : m_source.heldText; }
    QDateTime keptDate() const { return m_noteAccepted ? m_lastTracking : m_source.heldDate; }

private:
    Status readOpening(bool &rmaFound, bool &operationFound);
    Status writeNote(const QString &note, const QDate &today, QString &written);
    // Under the write lock: the task's text as stored, `append`ed, with FT_STATUS 1; `found`
    // false when the task is gone.
    Status writeTaskEntry(const std::function<QString(const QString &)> &append, QString &written, bool &found);

    std::shared_ptr<Database> m_db;
    TrackingSource m_source;
    QString m_log;
    QString m_tracking;
    QDateTime m_lastTracking;
    qint64 m_taskKey = 0;
    QString m_task;
    bool m_noteAccepted = false;
};

} // namespace k9
