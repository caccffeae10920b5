#pragma once

#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Records.h"
#include "data/Database.h"
#include "reports/ReportBands.h"
#include "reports/ReportHeading.h"
#include "scheduling/Tasks.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The pending reminders shown after the log-in, without the window: the search of the due
// appointments and of the due open tasks, the flags FC_AVISOCITAS / FC_AVISOTAREA they clear,
// the texts of the window (labels, tabs, columns, cells), which list a tab change shows, and
// what "&Imprimir" hands the reports. Today is passed in; messages go to the sink given.

namespace k9::scheduling {

// Appointments still "Pendiente" dated up to the end of `today` (in the order the table gives
// them), with the product's description (SInventario or k9RMAInventario by RMC_FROMK9) and the
// client's telephone read in the same statement.
Statement pendingAppointmentsStatement(const QDate &today);
// Tasks "Pendiente" or "En Proceso" started by the end of `today`, oldest start first.
Statement pendingTasksStatement(const QDate &today);

inline const QString kAppointmentsSearchError = QStringLiteral("Error en la busqueda de citas pendientes.");
inline const QString kTasksSearchError = QStringLiteral("Error en la busqueda de tareas pendientes.");

// The two lists of the reminder and the work groups that name the tasks' groups in print.
class Reminders
{
public:
    explicit Reminders(std::shared_ptr<Database> db);

    // The searches the flags ask for, appointments first. A search that finds nothing clears
    // its flag in `flags` (the stored options stay as they are); one that fails says so
    // (error) and leaves its flag set, keeping the rows read before the failure. The work
    // groups are loaded after the task search.
    void load(const QDate &today, ModuleOptions &flags, MessageSink &messages);

    const QList<TRegCitas> &appointments() const { return m_appointments; }
    const QList<TRegTareas> &tasks() const { return m_tasks; }
    const QStringList &groups() const { return m_groups; }
    // For tests and callers that know the groups another way.
    void setGroups(const QStringList &groups) { m_groups = groups; }

private:
    bool searchAppointments(const QDate &today, MessageSink &messages);
    bool searchTasks(const QDate &today, MessageSink &messages);

    std::shared_ptr<Database> m_db;
    QList<TRegCitas> m_appointments;
    QList<TRegTareas> m_tasks;
    QStringList m_groups;
};

// The window's texts.
inline const QString kReminderCaption = QStringLiteral("Citas y Tareas Pendientes");
inline const QString kAppointmentsTitle = QStringLiteral("Citas Pendientes ");
inline const QString kTasksTitle = QStringLiteral("Tareas Pendientes ");
inline const QString kAppointmentsTab = QString(10, u' ') + QStringLiteral("Citas") + QString(10, u' ');
inline const QString kTasksTab = QString(10, u' ') + QStringLiteral("Tareas") + QString(9, u' ');

// "Fecha :" and the date; "Día " and the day's name, unaccented ("Miercoles", "Sabado").
QString reminderDateText(const QDate &today);
QString reminderDayText(const QDate &today);
// The tabs for the flags: "Citas" when the appointment flag is set, then "Tareas".
QStringList reminderTabs(bool appointmentsFlag, bool tasksFlag);
// "Nro. " + the tab's caption without its blanks + " : " + the rows (0 for the "$" list).
QString reminderCountText(const QString &tabCaption, qsizetype rows);

// The lists the window shows, and their columns.
enum class ReminderList { Appointments, Tasks };

struct ReminderColumns
{
    QStringList titles;
    QList<int> widths;
};
ReminderColumns reminderColumns(ReminderList list);
QString reminderTitle(ReminderList list);

// A row's cells, in the order of its columns. Appointments: RMA, date, serial + "/" +
// product, contact, telephone. Tasks: start, end (each empty when unset), RMA, priority,
// description.
QStringList pendingAppointmentCells(const TRegCitas &row);
QStringList pendingTaskCells(const TRegTareas &row);

// Which list a tab change shows: `leaving` is the tab being left (0 the first, 1 the second,
// -1 when none was selected yet). Nothing when the list shown stays as it is.
std::optional<ReminderList> listForTabChange(int leaving, bool appointmentsFlag, bool tasksFlag);

// "&Imprimir": the report of the list shown, holding its rows. The appointments' report
// ("Pendientes", up to today) is null on an empty list after "Archivo sin información.";
// the tasks' report ("Pendientes", up to today, each task named by its work group) is made
// even for an empty list.
std::unique_ptr<reports::ReportLayout> pendingAppointmentsReport(const QList<TRegCitas> &rows, const QDate &today,
                                                                 reports::ReportContext context,
                                                                 MessageSink &messages);
std::unique_ptr<reports::ReportLayout> pendingTasksReport(const QList<TRegTareas> &rows, const QStringList &groups,
                                                          bool includeDetail, const QDate &today,
                                                          reports::ReportContext context);
// The captions and titles of those reports.
reports::ReportContext pendingReportContext(ReminderList list);

} // namespace k9::scheduling
