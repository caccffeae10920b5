/*
 * Builds the statements for pending appointments and tasks up to today, runs them into the lists a
 * Reminders object keeps, and turns those rows into the reminder window's texts, columns and the
 * two pending reports. load runs only the searches whose module flags are set. It clears a flag
 * when its search succeeded but found nothing; a failed search keeps its flag and reports an error
 * through the sink. The report functions give their rows to report objects that own them, so a
 * report stays usable after the caller's list is gone.
 */
#include "scheduling/Reminders.h"

#include "core/CodeLists.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "data/TableHelpers.h"
#include "reports/Tk9RCitas_Rep.h"
#include "reports/Tk9RTareasPen_Rep.h"
#include "scheduling/Appointments.h"
#include "scheduling/SchedulingData.h"

namespace k9::scheduling {

namespace {

// Tasks that start before tomorrow, pending or in progress, the oldest first; the code breaks ties
// so the order is stable.
const QString kTasksFrom = QStringLiteral(
    " FROM k9RMATareas"
    " WHERE FT_FECHAINICIO < :toNext AND FT_STATUS IN (:pending, :inProgress)"
    " ORDER BY FT_FECHAINICIO, FT_CODIGO");

// Runs `statement` and reads each row into `rows`; false (the rows read so far kept) when the
// engine failed to run it or to read a row. `Reader` is the row reading `read` takes.
template<typename Reader, typename Row, typename Read>
bool readAll(Database &db, const Statement &statement, QList<Row> &rows, Read read)
{
    Reader q(db);
    Status status = q.run(statement.sql, statement.values);
    if (status) {
        while (q.next())
            rows.append(read(q));
        // A failure while reading rows ends next() without an error from run(), so the last status
        // is read again here.
        status = q.lastStatus();
    }
    // The query is finished on both paths before the status is reported.
    q.finish();
    if (!status)
        qWarning("%s", qPrintable(status.message()));
    return bool(status);
}

QString dateCell(const QDateTime &d)
{
    // A task date the report treats as unset shows as an empty cell rather than as a date.
    return reports::Tk9RTareasPen_Rep::isUnsetTaskDate(d) ? QString() : formatDate(d.date());
}

// The base-from-member idiom: the rows a report reads live as long as the report.
template<typename Row>
struct HeldRows
{
    // Base classes are built in the order they are listed and destroyed in reverse, so HeldRows
    // must stay first in each base list: the rows exist before the report that is given `held` and
    // outlive it.
    explicit HeldRows(QList<Row> rows) : held(std::move(rows)) {}
    reports::ListCursor<Row> held;
};

class HeldAppointmentsReport : private HeldRows<TRegCitas>, public reports::Tk9RCitas_Rep
{
public:
    HeldAppointmentsReport(QList<TRegCitas> rows, reports::ReportContext context, reports::AppointmentFilters filters)
        : HeldRows(std::move(rows)), Tk9RCitas_Rep(std::move(context), std::move(filters), held)
    {
    }
};

class HeldTasksReport : private HeldRows<TRegTareas>, public reports::Tk9RTareasPen_Rep
{
public:
    HeldTasksReport(QList<TRegTareas> rows, reports::ReportContext context, reports::TaskFilters filters,
                    QStringList groups, bool includeDetail)
        : HeldRows(std::move(rows)),
          Tk9RTareasPen_Rep(std::move(context), std::move(filters), std::move(groups), includeDetail, held)
    {
    }
};

} // namespace

Statement pendingAppointmentsStatement(const QDate &today)
{
    // Comparing with the start of tomorrow takes every pending appointment of today at any hour,
    // and every overdue one.
    return {appointmentSelect()
                + QStringLiteral(" WHERE c.RMC_STATUS = :pending AND c.RMC_FECHAPROG < :toNext"
                                 " ORDER BY c.RMC_FECHAPROG, c.RMC_CODE"), // the oldest first, as the tasks
            {{QStringLiteral(":pending"), int(AppointmentStatus::Pendiente)},
             {QStringLiteral(":toNext"), dayStart(today.addDays(1))}}};
}

Statement pendingTasksStatement(const QDate &today)
{
    return {QStringLiteral("SELECT ") + taskColumns() + kTasksFrom,
            {{QStringLiteral(":toNext"), dayStart(today.addDays(1))},
             {QStringLiteral(":pending"), int(TaskStatus::Pendiente)},
             {QStringLiteral(":inProgress"), int(TaskStatus::EnProceso)}}};
}

Reminders::Reminders(std::shared_ptr<Database> db) : m_db(std::move(db)) {}

void Reminders::load(const QDate &today, ModuleOptions &flags, MessageSink &messages)
{
    // The appointments are searched only when their flag is set. The flag is cleared only when
    // that search succeeded and found no row.
    if (flags.FC_AVISOCITAS && searchAppointments(today, messages) && m_appointments.isEmpty())
        flags.FC_AVISOCITAS = false;
    if (flags.FC_AVISOTAREA) {
        const bool found = searchTasks(today, messages);
        m_groups.clear();
        // The groups are loaded again whether or not the task search succeeded.
        CargarGrupos(m_groups);
        if (found && m_tasks.isEmpty())
            flags.FC_AVISOTAREA = false;
    }
}

bool Reminders::searchAppointments(const QDate &today, MessageSink &messages)
{
    m_appointments.clear();
    // A book without a database is reported with the same message as a failed search.
    if (!m_db || !readAll<Query>(*m_db, pendingAppointmentsStatement(today), m_appointments, appointmentFromRow)) {
        messages.error(kAppointmentsSearchError);
        return false;
    }
    return true;
}

bool Reminders::searchTasks(const QDate &today, MessageSink &messages)
{
    m_tasks.clear();
    if (!m_db || !readAll<RowReader>(*m_db, pendingTasksStatement(today), m_tasks, taskFromRow)) {
        messages.error(kTasksSearchError);
        return false;
    }
    return true;
}

QString reminderDateText(const QDate &today)
{
    return QStringLiteral("Fecha :") + formatDate(today);
}

QString reminderDayText(const QDate &today)
{
    static const QStringList names = {QStringLiteral("Domingo"), QStringLiteral("Lunes"),
                                      QStringLiteral("Martes"),  QStringLiteral("Miercoles"),
                                      QStringLiteral("Jueves"),  QStringLiteral("Viernes"),
                                      QStringLiteral("Sabado")};
    // dayOfWeek runs from 1 for Monday to 7 for Sunday; % 7 turns Sunday into 0 to match the list.
    // Wednesday (3) gives "Día Miercoles".
    return QStringLiteral("Día ") + names.value(today.dayOfWeek() % 7);
}

QStringList reminderTabs(bool appointmentsFlag, bool tasksFlag)
{
    QStringList tabs;
    if (appointmentsFlag)
        tabs << kAppointmentsTab;
    if (tasksFlag)
        tabs << kTasksTab;
    return tabs;
}

QString reminderCountText(const QString &tabCaption, qsizetype rows)
{
    // The caption's blanks are removed: a caption "Mis Citas" with 4 rows gives "Nro. MisCitas :
    // 4".
    return QStringLiteral("Nro. ") + QString(tabCaption).remove(u' ') + QStringLiteral(" : ") + QString::number(rows);
}

ReminderColumns reminderColumns(ReminderList list)
{
    // Captions and widths pair by index, five of each per list.
    if (list == ReminderList::Appointments)
        return {{QStringLiteral("RMA"), QStringLiteral("Cita"), QStringLiteral("Serial/Producto"),
                 QStringLiteral("Contacto"), QStringLiteral("Teléfono")},
                {70, 70, 241, 170, 120}};
    return {{QStringLiteral("Fecha Inicio"), QStringLiteral("Fecha Termino"), QStringLiteral("RMA"),
             QStringLiteral("Prioridad"), QStringLiteral("Descripción")},
            {100, 100, 90, 90, 292}};
}

QString reminderTitle(ReminderList list)
{
    return list == ReminderList::Appointments ? kAppointmentsTitle : kTasksTitle;
}

QStringList pendingAppointmentCells(const TRegCitas &row)
{
    return {row.receptionNumber, formatDate(row.scheduledDate.date()), row.serial + u'/' + row.productDescription,
            row.contact, row.customerPhone};
}

QStringList pendingTaskCells(const TRegTareas &row)
{
    return {dateCell(row.startDate), dateCell(row.endDate), row.receptionNumber, taskPriorityText(row.priority),
            row.description};
}

std::optional<ReminderList> listForTabChange(int leaving, bool appointmentsFlag, bool tasksFlag)
{
    // A negative index means no tab has been left yet: the first list whose flag is set is chosen.
    if (leaving < 0) {
        if (appointmentsFlag)
            return ReminderList::Appointments;
        if (tasksFlag)
            return ReminderList::Tasks;
        return std::nullopt;
    }
    // Otherwise the result is the list of the other tab: leaving tab 1 gives the appointments,
    // leaving tab 0 the tasks, each only while its flag is set.
    if (leaving == 1 && appointmentsFlag)
        return ReminderList::Appointments;
    if (leaving == 0 && tasksFlag)
        return ReminderList::Tasks;
    return std::nullopt;
}

reports::ReportContext pendingReportContext(ReminderList list)
{
    return list == ReminderList::Appointments
               ? reports::ReportContext::current(QStringLiteral("Citas Pendientes"), QStringLiteral("CITAS PENDIENTES"))
               : reports::ReportContext::current(QStringLiteral("Tareas Pendientes"),
                                                 QStringLiteral("TAREAS PENDIENTES"));
}

std::unique_ptr<reports::ReportLayout> pendingAppointmentsReport(const QList<TRegCitas> &rows, const QDate &today,
                                                                 reports::ReportContext context,
                                                                 MessageSink &messages)
{
    // An empty list is refused with a message and a null report; pendingTasksReport builds a
    // report for any list, an empty one included.
    if (rows.isEmpty()) {
        messages.inform(reports::kNoRows);
        return nullptr;
    }
    reports::AppointmentFilters filters;
    filters.status = QStringLiteral("Pendientes");
    filters.to = today;
    // The rows are copied into the by-value parameter, and the report then owns that copy.
    return std::make_unique<HeldAppointmentsReport>(rows, std::move(context), std::move(filters));
}

std::unique_ptr<reports::ReportLayout> pendingTasksReport(const QList<TRegTareas> &rows, const QStringList &groups,
                                                          bool includeDetail, const QDate &today,
                                                          reports::ReportContext context)
{
    reports::TaskFilters filters;
    filters.status = QStringLiteral("Pendientes");
    filters.to = today;
    return std::make_unique<HeldTasksReport>(rows, std::move(context), std::move(filters), groups, includeDetail);
}

} // namespace k9::scheduling
