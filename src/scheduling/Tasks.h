#pragma once

#include "core/Messages.h"
#include "core/Records.h"
#include "data/Database.h"
#include "data/Query.h"
#include "data/RowReader.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

// The tasks of the "Citas y Tareas" window without the window: a new task's checks and insert,
// the task search with its statement and its empty-list texts, the follow-up history (entries,
// pager) and its two writes ("&Insertar", " Tarea Finalizada"). Nothing here shows a widget;
// messages go to the sink given. Today and the user are passed in.

namespace k9::scheduling {

// A statement and the values of its named parameters.
struct Statement
{
    QString sql;
    QVariantMap values;
};

// The new-task page ("Incluir Tarea").
struct NewTask
{
    QString description; // EDetalle
    QString rma;         // SERMA (filled only through its lookup)
    int priority = 1;    // ComboBPrioridad: TaskPriority, "Media" first
    QDate start;         // FechaInicio
    QDate end;           // FechaFin; null: none (a task's end date is optional)
    int group = -1;      // ComboBGrupo: index into the work groups, -1 none
    QString detail;      // MemoDetalle as plain text
};

// The first failing check of a new task, in order: "Introduzca una descripción.",
// "Introduzca la fecha de inicio.", "Introduzca un detalle.", and an end date before the start
// date ("La fecha de fin no puede ser anterior a la fecha de inicio."). Empty when the task may
// be stored.
QString newTaskProblem(const NewTask &task);

// The history entries of FT_TAREA: the first (" #Fecha :" ... CR LF CR LF detail) and each
// follow-up (CR LF CR LF "#Fecha :" ... CR LF CR LF detail), dates in the short date format.
QString firstHistoryEntry(const QDate &today, const QString &user, const QString &description, const QString &detail);
QString followUpEntry(const QDate &today, const QString &user, const QString &description, const QString &detail);

// The columns a task is read from, in the order taskFromRow reads them ("SELECT " + these).
const QString &taskColumns();
// A task row of a statement that selects taskColumns().
TRegTareas taskFromRow(const RowReader &r);

// The task list's filters ("Tareas Pendientes"). Null dates, -1 and an empty document set no
// condition.
struct TaskSearch
{
    QDate from;          // FDesde
    QDate to;            // FHasta
    int group = -1;      // CBGrupoT
    QString rma;         // ERMA3
    int priority = -1;   // CBPrioridad - 1 ("Todas": -1)
    int status = -1;     // ComboEstatus - 1 ("Todas": -1)
    // Any of several priorities or statuses (the report's boxes); empty: no condition.
    QList<int> priorities;
    QList<int> statuses;
    int order = 0;       // ComboOrdenar: creation, start, group, priority, status

    // What "Seguimiento" searches: every status started by today, by creation date.
    static TaskSearch followUp(const QDate &today);
};

// The search statement: the filters as bound conditions (start dates compared by whole
// days), the order chosen.
Statement taskStatement(const TaskSearch &search);

// The text the empty list shows for the date filters (each preceded by 56 blanks; without
// dates 20 more and "No hay tareas programadas").
QString noTasksText(const TaskSearch &search, const QDate &today);

// A task's group name: the work group at its index, empty outside the list.
QString groupName(const QStringList &groups, int index);

// The texts of a task row of the list: the first line's cells and the description below.
struct TaskRowTexts
{
    QString position;  // "#" + position
    QString start;     // empty when unset
    QString end;       // empty when unset
    QString rma;
    QString group;
    QString priority;
    QString status;
    QString description;
};
TaskRowTexts taskRowTexts(const TRegTareas &task, int position, const QStringList &groups);

// The follow-up page's history pager: the entry headers are the lines holding "#Fecha :".
class HistoryPager
{
public:
    static constexpr int kPagedFrom = 20; // "&Siguiente" is enabled past 19 lines
    static constexpr int kContext = 15;   // lines of an entry the view shows below its header

    explicit HistoryPager(const QString &history = QString());
    void setHistory(const QString &history); // back to the top

    int lineCount() const;
    QString lineCountText() const;            // "Lineas : " + count
    int topLine() const { return m_top; }     // first line in view: 0, or the header paged to
    bool canGoNext() const;
    bool canGoPrevious() const;
    void next();                              // to the next entry header
    void previous();                          // to the previous entry header

private:
    QStringList m_lines;
    QList<int> m_headers;
    int m_entry = 0; // the header in view
    int m_top = 0;
};

// What "&Insertar" and " Tarea Finalizada" did.
enum class TaskWrite {
    Written,
    Refused,   // a check failed, or the user said No: nothing written
    Final,     // the stored task is already "Finalizada": nothing written, the row shows it
    Missing,   // the task is no longer stored
    Failed,    // the engine failed: rolled back
};

// The task rules on one connection (the module directory, the company data attached).
class TaskBook
{
public:
    explicit TaskBook(std::shared_ptr<Database> db);

    Database &database() { return *m_db; }

    // "&Guardar": the checks (their message, information), the insert and "Tarea guardada y
    // programada apartir de la fecha " + start + "." or "Error al introducir la nueva tarea.".
    // True when the task was stored; the caller clears the page in both cases.
    bool create(const NewTask &task, const QDate &today, const QString &user, MessageSink &messages);

    // The document chosen for a new task: when it already has a task, asks "El Doc. RMA \""
    // ... "\" ya posee tarea programada, desea crear otra tarea?"; false when the user said No
    // (the caller empties the field).
    bool acceptDocument(const QString &rma, MessageSink &messages);

    // "&Buscar": the rows numbered in result order, or nullopt after "Error en la busqueda,
    // verifique los datos introducidos.".
    std::optional<QList<TRegTareas>> search(const TaskSearch &search, MessageSink &messages);

    // "&Insertar": the checks ("Inserte una descripción.", "Inserte un detalle."), then in one
    // immediate transaction the entry appended to FT_TAREA as stored and FT_STATUS 1. On
    // success `task` takes the stored history and status; `appended` gets the entry alone.
    // A task stored as "Finalizada" gets nothing: Final, `task` takes the stored history and
    // status and the user is told.
    TaskWrite append(TRegTareas &task, const QString &description, const QString &detail, const QDate &today,
                     const QString &user, MessageSink &messages, QString *appended = nullptr);

    // " Tarea Finalizada": asks "No podra cambiar el estatus luego. Desea finalizar la
    // tarea?"; Yes sets FT_STATUS 2 while the stored status is 0 or 1, in one immediate
    // transaction. `task` takes the stored history and status; a task finished meanwhile
    // answers Final after "La tarea ya estaba finalizada.".
    TaskWrite finish(TRegTareas &task, MessageSink &messages);

    // The work group names (CargarGrupos).
    static QStringList workGroups();

private:
    std::shared_ptr<Database> m_db;
};

} // namespace k9::scheduling
