// The appointment and task searches on two years of appointments and tasks:
//
//   bench_scheduling [runs] [workspace]
//
// Builds the demo company at scale 100 (100 000 appointments, 100 000 tasks) in a temporary
// directory, or uses the workspace given, then prints the median of several runs of each
// search, on an open connection, beside the same question asked of the bare engine (the
// module database with the company data attached, the equivalent statement with its lookups
// joined, prepared, bound and stepped to its last row with every column read):
// - "Consultar" by client and dates (AppointmentBook::search), and with no filter;
// - "Seguimiento" (TaskBook::search of TaskSearch::followUp: every task started by today);
// - the log-in reminder's appointments and its tasks (Reminders::load, one flag at a time).
// Each must take at most twice the bare engine. Exits with 1 when a figure misses its target.

#include "BareEngine.h"
#include "BenchSupport.h"
#include "core/CodeLists.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "data/Startup.h"
#include "scheduling/Appointments.h"
#include "scheduling/SchedulingData.h"
#include "scheduling/Tasks.h"
#include "workspace/WorkspaceBuilder.h"

#include "scheduling/Reminders.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

using namespace k9;
using namespace k9::scheduling;
using bench::Values;

namespace {

// =========================================================================================
// What each search asks, written for the bare engine: the rows with their lookups joined.
// =========================================================================================
#define K9_APPOINTMENT_SELECT                                                                            \
    "SELECT c.*, COALESCE(hp.FI_DESCRIPCION, sp.FIR_DESCRIPCION) AS PRODUCT_DESCRIPTION,"                \
    " cl.FC_TELEFONO AS CLIENT_PHONE FROM k9RMACitas c"                                                  \
    " LEFT JOIN datos.SInventario hp ON c.RMC_FROMK9 = 1 AND hp.FI_CODIGO = c.RMC_CODPRO"               \
    " LEFT JOIN k9RMAInventario sp ON c.RMC_FROMK9 = 0 AND sp.FIR_CODIGO = c.RMC_CODPRO"                \
    " LEFT JOIN datos.SClientes cl ON cl.FC_CODIGO = c.RMC_CODCONTAC"

const char *const kByClientAndDates = K9_APPOINTMENT_SELECT
    " WHERE c.RMC_CODCONTAC = :client AND c.RMC_FECHAPROG >= :from AND c.RMC_FECHAPROG < :toNext"
    " ORDER BY c.RMC_CODE";
const char *const kAllAppointments = K9_APPOINTMENT_SELECT " ORDER BY c.RMC_CODE";
const char *const kFollowUp =
    "SELECT * FROM k9RMATareas WHERE FT_FECHAINICIO < :toNext ORDER BY FT_FECHACREACION, FT_CODIGO";
const char *const kDueAppointments = K9_APPOINTMENT_SELECT
    " WHERE c.RMC_STATUS = :pending AND c.RMC_FECHAPROG < :toNext ORDER BY c.RMC_FECHAPROG, c.RMC_CODE";
const char *const kDueTasks = "SELECT * FROM k9RMATareas WHERE FT_STATUS IN (:pending, :inProgress)"
                              " AND FT_FECHAINICIO < :toNext ORDER BY FT_FECHAINICIO, FT_CODIGO";
#undef K9_APPOINTMENT_SELECT
// =========================================================================================

constexpr double kTarget = 2.0;

// Our search: the rows it gave, or -1 when it failed (or is not in this build: -2).
using OurSearch = std::function<qsizetype()>;

struct Figure
{
    const char *what;
    const char *sql;
    Values values;
    OurSearch ours;
};

// The client with the most appointments in the last year, for the search by client and dates.
QString busiestClient(sqlite3 *db, const Values &values)
{
    sqlite3_stmt *stmt = nullptr;
    QString client;
    if (sqlite3_prepare_v2(db,
                           "SELECT RMC_CODCONTAC FROM k9RMACitas WHERE RMC_FECHAPROG >= ?1 AND RMC_FECHAPROG < ?2"
                           " GROUP BY RMC_CODCONTAC ORDER BY COUNT(*) DESC, RMC_CODCONTAC LIMIT 1",
                           -1, &stmt, nullptr)
        == SQLITE_OK) {
        const QByteArray from = values.value("from").toString().toUtf8();
        const QByteArray to = values.value("toNext").toString().toUtf8();
        sqlite3_bind_text(stmt, 1, from.constData(), int(from.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, to.constData(), int(to.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            client = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    return client;
}


} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = bench::runsArgument(argc, argv, 9);
    ScriptedMessages messages; // a search says how many it found; nothing else is expected
    MessageSinkGuard guard(&messages);

    QTemporaryDir tmp;
    QElapsedTimer setup;
    setup.start();
    QString root;
    if (!bench::readyWorkspace(argc, argv, tmp.path(), messages, root))
        return 1;
    const workspace::Dirs dirs(root);
    Status status = Status::ok();
    std::shared_ptr<Database> db = openScheduling(&status);
    sqlite3 *bare = bench::openBare(dirs);
    if (!db || !bare) {
        std::fprintf(stderr, "cannot open the scheduling data: %s\n", qPrintable(status.message()));
        return 1;
    }

    const QDate today = QDate::currentDate();
    const QDate yearAgo = today.addDays(-365);
    Values byDates = {{"from", dayStart(yearAgo)}, {"toNext", dayStart(today.addDays(1))}};
    const QString client = busiestClient(bare, byDates);
    byDates.insert("client", client);
    std::printf("workspace ready in %.1f s; client %s\n\n", setup.elapsed() / 1000.0, qPrintable(client));

    AppointmentBook appointments(db);
    TaskBook tasks(db);
    auto appointmentSearch = [&](const AppointmentSearch &search) -> OurSearch {
        return [&, search] {
            const auto rows = appointments.search(search, messages);
            return rows ? rows->size() : qsizetype(-1);
        };
    };
    AppointmentSearch byClient;
    byClient.clientCode = client;
    byClient.from = yearAgo;
    byClient.to = today;
    const OurSearch byClientSearch = appointmentSearch(byClient);
    const OurSearch allSearch = appointmentSearch(AppointmentSearch());
    const OurSearch followUpSearch = [&] {
        const auto rows = tasks.search(TaskSearch::followUp(today), messages);
        return rows ? rows->size() : qsizetype(-1);
    };

    auto reminderSearch = [&](bool dueAppointments) -> OurSearch {
        return [&, dueAppointments] {
            Reminders reminders(db);
            ModuleOptions flags = options();
            flags.FC_AVISOCITAS = dueAppointments;
            flags.FC_AVISOTAREA = !dueAppointments;
            reminders.load(today, flags, messages);
            if (!messages.texts().isEmpty())
                return qsizetype(-1);
            return dueAppointments ? reminders.appointments().size() : reminders.tasks().size();
        };
    };
    const OurSearch dueAppointmentsSearch = reminderSearch(true);
    const OurSearch dueTasksSearch = reminderSearch(false);

    const Values tomorrow = {{"toNext", dayStart(today.addDays(1))}};
    const Values due = {{"toNext", dayStart(today.addDays(1))},
                        {"pending", qint64(AppointmentStatus::Pendiente)},
                        {"inProgress", qint64(TaskStatus::EnProceso)}};
    const QList<Figure> figures = {
        {"\"Consultar\": one client, the last year", kByClientAndDates, byDates, byClientSearch},
        {"\"Consultar\": no filter", kAllAppointments, {}, allSearch},
        {"\"Seguimiento\": every task started by today", kFollowUp, tomorrow, followUpSearch},
        {"reminder: the appointments due", kDueAppointments, due, dueAppointmentsSearch},
        {"reminder: the open tasks due", kDueTasks, due, dueTasksSearch},
    };

    bool ok = true;
    std::printf("median of %d runs\n", runs);
    for (const Figure &figure : figures)
        ok = bench::compareWithBare(bare, figure.what, figure.sql, figure.values, runs, kTarget, figure.ours,
                                    [&] { messages.clear(); }, [&] { return messages.texts().join(u" / "); })
             && ok;
    sqlite3_close(bare);
    return ok ? 0 : 1;
}
