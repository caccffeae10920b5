// The pending reminders without their window: what is due today, the rows' looked-up texts,
// the flags a search clears or keeps, the window's texts and tab rule, and the prints.
#include "core/CodeLists.h"
#include "core/Globals.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "scheduling/Reminders.h"
#include "scheduling/SchedulingData.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"
#include "workspace/WorkspaceBuilder.h"

#include <QtTest>

using namespace k9;
using namespace k9::scheduling;

namespace {

// Today in every test: a Wednesday.
const QDate kToday(2026, 12, 16);

// Builds a date-time relative to kToday at a whole hour. For example, on(-3) is 13/12/2026 at
// 10:00, and on(0, 23) is today at 23:00.
QDateTime on(int dayOffset, int hour = 10)
{
    return QDateTime(kToday.addDays(dayOffset), QTime(hour, 0));
}

// An empty company with its module tables, attached as the reminder reads them.
struct Desk
{
    test::ScratchDir scratch;
    // Built from scratch.path(), so scratch must stay declared above it: members are constructed
    // in declaration order.
    workspace::Dirs dirs{scratch.path()};
    std::shared_ptr<Database> db;

    // Creates a workspace in the scratch directory, loads it, then opens the scheduling
    // connection. Any failure stops the whole test run with qFatal instead of failing a single
    // test, because nothing after it could work.
    Desk()
    {
        if (!workspace::createWorkspace(scratch.path()) || loadWorkspace(scratch.path()) != StartupResult::Ready)
            qFatal("no workspace");
        db = openScheduling(nullptr, dirs.rma, dirs.data);
        // A null connection means the scheduling tables are not reachable, so every later insert
        // would fail.
        if (!db)
            qFatal("no scheduling connection");
    }

    // Inserts one row and returns the new key through the out parameter. A failing Status converts
    // to false, and its message is printed by qFatal.
    qint64 insert(const QString &table, const FieldValues &values) const
    {
        qint64 id = 0;
        const Status s = insertRow(*db, table, values, &id);
        if (!s)
            qFatal("%s", qPrintable(s.message()));
        return id;
    }

    // Inserts a row into k9RMACitas with a fixed issue date ten days back, serial, contact and
    // reason. The caller picks the scheduled date, status, reception number, product code, host
    // flag and client code. Because `when` is a QVariant, an invalid QVariant stores a row with no
    // scheduled date, which the "cita sin fecha" case relies on.
    qint64 appointment(const QVariant &when, int status, const QString &rma = QStringLiteral("00000001"),
                       const QString &product = QString(), bool fromHost = false,
                       const QString &client = QString()) const
    {
        return insert(QStringLiteral("k9RMACitas"), {{QStringLiteral("RMC_FECHAEMI"), on(-10)},
                                                      {QStringLiteral("RMC_FECHAPROG"), when},
                                                      {QStringLiteral("RMC_CODPRO"), product},
                                                      {QStringLiteral("RMC_SERIAL"), QStringLiteral("SN-1")},
                                                      {QStringLiteral("RMC_FROMK9"), fromHost},
                                                      {QStringLiteral("RMC_RMA"), rma},
                                                      {QStringLiteral("RMC_CODCONTAC"), client},
                                                      {QStringLiteral("RMC_CONTACTO"), QStringLiteral("Ana Pérez")},
                                                      {QStringLiteral("RMC_RAZON"), int(Reason::Reparacion)},
                                                      {QStringLiteral("RMC_STATUS"), status}});
    }

    // Inserts a row into k9RMATareas with a creation date twenty days back, priority Alta,
    // reception number 00000002, log text "historia" and user DEMO. The caller picks the start
    // date, status, description and integer group.
    qint64 task(const QVariant &start, int status, const QString &description = QStringLiteral("Revisar"),
                int group = 1) const
    {
        return insert(QStringLiteral("k9RMATareas"), {{QStringLiteral("FT_FECHACREACION"), on(-20)},
                                                       {QStringLiteral("FT_FECHAINICIO"), start},
                                                       {QStringLiteral("FT_GRUPO"), group},
                                                       {QStringLiteral("FT_PRIORIDAD"), int(TaskPriority::Alta)},
                                                       {QStringLiteral("FT_STATUS"), status},
                                                       {QStringLiteral("FT_DESCRIPCION"), description},
                                                       {QStringLiteral("FT_RMA"), QStringLiteral("00000002")},
                                                       {QStringLiteral("FT_TAREA"), QStringLiteral("historia")},
                                                       {QStringLiteral("FT_USER"), QStringLiteral("DEMO")}});
    }
};

// Sets only the two reminder flags and leaves every other option at its default. load() may clear
// these flags, so the tests keep `o` as a named variable and read it back afterwards.
ModuleOptions flags(bool appointments, bool tasks)
{
    ModuleOptions o;
    o.FC_AVISOCITAS = appointments;
    o.FC_AVISOTAREA = tasks;
    return o;
}

// Collects keys in list order, so a QCOMPARE against the result checks order as well as
// membership.
QList<qint64> keysOf(const QList<TRegCitas> &rows)
{
    QList<qint64> keys;
    for (const TRegCitas &r : rows)
        keys << r.key;
    return keys;
}

QList<qint64> keysOf(const QList<TRegTareas> &rows)
{
    QList<qint64> keys;
    for (const TRegTareas &r : rows)
        keys << r.key;
    return keys;
}

// The text of the label `name` in `band`; "<none>" when the band has no such label.
QString labelText(const reports::ReportBand &band, const QString &name)
{
    for (const reports::ReportLabel &l : band.labels)
        if (l.name == name)
            return l.text;
    return QStringLiteral("<none>");
}

// Walks the layout from begin() until nextBand() returns false. An error text is only printed as a
// warning; the tests' band counts and label checks are what catch a bad layout.
QList<reports::ReportBand> rowBands(reports::ReportLayout &layout)
{
    QList<reports::ReportBand> bands;
    reports::ReportBand band;
    QString error;
    layout.begin();
    while (layout.nextBand(band, error))
        bands << band;
    if (!error.isEmpty())
        qWarning("%s", qPrintable(error));
    return bands;
}

} // namespace

// Every test routes its messages into m_messages. The test then inspects that sink for the exact
// texts and kinds that load() and the report builders emit.
class TestReminders : public QObject
{
    Q_OBJECT

    test::StrictMessages m_messages;
    // Declared after m_messages, so it is constructed after the sink and destroyed before it. The
    // guard therefore never outlives the sink it installed.
    MessageSinkGuard m_guard{&m_messages};

private slots:
    // Qt runs init before each test function, so every test starts with an empty message sink.
    void init() { m_messages.restart(); }
    // Runs after each test function; the macro checks the sink for questions the test did not
    // expect.
    void cleanup() { K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages); }

    void whatIsDue_data();
    void whatIsDue();
    void tasksComeOldestStartFirst();
    void rowsCarryTheirLookups();
    void aSearchThatFindsNothingClearsItsFlag_data();
    void aSearchThatFindsNothingClearsItsFlag();
    void anEngineErrorKeepsTheFlag_data();
    void anEngineErrorKeepsTheFlag();
    void dayNamesAreUnaccentedSundayFirst_data();
    void dayNamesAreUnaccentedSundayFirst();
    void labelsAndTabs();
    void cells();
    void tabChanges_data();
    void tabChanges();
    void appointmentPrint();
    void taskPrint();
};

// Each row names the record kind, its date and status, and whether load() must list it.
// Appointments count as due while Pendiente and dated before tomorrow at 00:00, so 23:00 today is
// listed and 00:00 tomorrow is not. Citado, Cancelada and a missing date are left out. Tasks count
// as due when Pendiente or EnProceso with a start date up to today.
void TestReminders::whatIsDue_data()
{
    QTest::addColumn<bool>("isTask");
    QTest::addColumn<QVariant>("when");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("listed");

    // Kept as an int because the column type is int, so each row passes the enum value without a
    // cast.
    const int citaPendiente = AppointmentStatus::Pendiente;
    QTest::newRow("cita pendiente hoy 10:00") << false << QVariant(on(0, 10)) << citaPendiente << true;
    QTest::newRow("cita pendiente hoy 23:00") << false << QVariant(on(0, 23)) << citaPendiente << true;
    QTest::newRow("cita pendiente atrasada") << false << QVariant(on(-3)) << citaPendiente << true;
    QTest::newRow("cita pendiente mañana 00:00") << false << QVariant(QDateTime(kToday.addDays(1), QTime(0, 0)))
                                                << citaPendiente << false;
    QTest::newRow("cita citada hoy") << false << QVariant(on(0)) << int(AppointmentStatus::Citado) << false;
    QTest::newRow("cita cancelada ayer") << false << QVariant(on(-1)) << int(AppointmentStatus::Cancelada) << false;
    QTest::newRow("cita sin fecha") << false << QVariant() << citaPendiente << false;

    QTest::newRow("tarea en proceso desde ayer") << true << QVariant(on(-1)) << int(TaskStatus::EnProceso) << true;
    QTest::newRow("tarea pendiente hoy 18:00") << true << QVariant(on(0, 18)) << int(TaskStatus::Pendiente) << true;
    QTest::newRow("tarea finalizada") << true << QVariant(on(-5)) << int(TaskStatus::Finalizada) << false;
    QTest::newRow("tarea pendiente mañana") << true << QVariant(on(1, 8)) << int(TaskStatus::Pendiente) << false;
}

void TestReminders::whatIsDue()
{
    QFETCH(bool, isTask);
    QFETCH(QVariant, when);
    QFETCH(int, status);
    QFETCH(bool, listed);

    // A fresh Desk for each data row, so keys and rows from one case cannot leak into another.
    Desk desk;
    // A decoy of the other kind, due, so that both searches run and find something.
    const qint64 key = isTask ? desk.task(when, status) : desk.appointment(when, status);
    if (isTask)
        desk.appointment(on(0), AppointmentStatus::Pendiente);
    else
        desk.task(on(0), TaskStatus::Pendiente);

    Reminders reminders(desk.db);
    ModuleOptions o = flags(true, true);
    // Both options are on, so both searches run. An empty sink afterwards shows that neither
    // search reported an error.
    reminders.load(kToday, o, m_messages);
    QVERIFY2(m_messages.entries().isEmpty(), qPrintable(m_messages.texts().join(u'\n')));
    const QList<qint64> keys = isTask ? keysOf(reminders.tasks()) : keysOf(reminders.appointments());
    // The test expects exactly the one inserted key, or nothing. The decoy never shows up here
    // because it sits in the other list.
    QCOMPARE(keys, listed ? QList<qint64>{key} : QList<qint64>{});
}

// The tasks are inserted out of order. They are expected back sorted by start date: day -7, then
// day -1 at 15:00, today 07:00 and today 09:00. The Finalizada task at day -30 is left out.
void TestReminders::tasksComeOldestStartFirst()
{
    Desk desk;
    const qint64 today = desk.task(on(0, 9), TaskStatus::Pendiente);
    const qint64 lastWeek = desk.task(on(-7), TaskStatus::EnProceso);
    desk.task(on(-30), TaskStatus::Finalizada);
    const qint64 yesterday = desk.task(on(-1, 15), TaskStatus::Pendiente);
    const qint64 earlyToday = desk.task(on(0, 7), TaskStatus::EnProceso);

    Reminders reminders(desk.db);
    ModuleOptions o = flags(false, true);
    reminders.load(kToday, o, m_messages);
    QCOMPARE(keysOf(reminders.tasks()), (QList<qint64>{lastWeek, yesterday, earlyToday, today}));
    QVERIFY(reminders.appointments().isEmpty()); // its option off: not searched
}

// Product code P-1 exists in both inventory tables with different descriptions. A row marked
// fromHost is expected to take the SInventario text; a service row takes the k9RMAInventario text.
// The phone comes from SClientes through the client code. Unknown codes leave both texts empty,
// but the row is still listed.
void TestReminders::rowsCarryTheirLookups()
{
    Desk desk;
    desk.insert(QStringLiteral("SInventario"), {{QStringLiteral("FI_CODIGO"), QStringLiteral("P-1")},
                                                {QStringLiteral("FI_DESCRIPCION"), QStringLiteral("Impresora láser")}});
    desk.insert(QStringLiteral("k9RMAInventario"), {{QStringLiteral("FIR_CODIGO"), QStringLiteral("P-1")},
                                                    {QStringLiteral("FIR_DESCRIPCION"), QStringLiteral("Fuente G&S")}});
    desk.insert(QStringLiteral("SClientes"), {{QStringLiteral("FC_CODIGO"), QStringLiteral("C-1")},
                                              {QStringLiteral("FC_DESCRIPCION"), QStringLiteral("Ana Pérez")},
                                              {QStringLiteral("FC_TELEFONO"), QStringLiteral("0212-5551234")}});
    const qint64 host = desk.appointment(on(0, 8), 0, QStringLiteral("00000007"), QStringLiteral("P-1"), true,
                                         QStringLiteral("C-1"));
    // No client code is given, so this row is expected to carry an empty phone (checked below).
    const qint64 service = desk.appointment(on(0, 9), 0, QStringLiteral("00000008"), QStringLiteral("P-1"), false);
    const qint64 missing = desk.appointment(on(0, 9), 0, QStringLiteral("00000009"), QStringLiteral("NO-EXISTE"),
                                            true, QStringLiteral("NADIE"));
    const qint64 task = desk.task(on(-1), TaskStatus::EnProceso, QStringLiteral("Cambiar fusor"), 3);
    const qint64 textGroup = desk.task(on(-1), TaskStatus::Pendiente);
    // task() only stores integer groups, so a raw UPDATE writes the text "Taller" into FT_GRUPO.
    // The value read back must then be 0.
    QVERIFY(desk.db->exec(QStringLiteral("UPDATE k9RMATareas SET FT_GRUPO = ? WHERE FT_CODIGO = ?"),
                          {QStringLiteral("Taller"), textGroup}));

    Reminders reminders(desk.db);
    ModuleOptions o = flags(true, true);
    reminders.load(kToday, o, m_messages);
    // The 08:00 row comes first, then the two rows scheduled at 09:00 in the order they were
    // inserted.
    QCOMPARE(keysOf(reminders.appointments()), (QList<qint64>{host, service, missing}));
    const TRegCitas &h = reminders.appointments()[0];
    QCOMPARE(h.productDescription, QStringLiteral("Impresora láser"));
    QCOMPARE(h.customerPhone, QStringLiteral("0212-5551234"));
    QCOMPARE(h.receptionNumber, QStringLiteral("00000007"));
    QCOMPARE(h.scheduledDate, on(0, 8));
    QCOMPARE(h.contact, QStringLiteral("Ana Pérez"));
    QCOMPARE(h.reason, int(Reason::Reparacion));
    QVERIFY(h.fromHost);
    QCOMPARE(reminders.appointments()[1].productDescription, QStringLiteral("Fuente G&S"));
    QCOMPARE(reminders.appointments()[1].customerPhone, QString());
    QCOMPARE(reminders.appointments()[2].productDescription, QString());
    QCOMPARE(reminders.appointments()[2].customerPhone, QString());

    QCOMPARE(keysOf(reminders.tasks()), (QList<qint64>{task, textGroup}));
    const TRegTareas &t = reminders.tasks()[0];
    QCOMPARE(t.group, 3);
    QCOMPARE(t.description, QStringLiteral("Cambiar fusor"));
    QCOMPARE(t.log, QStringLiteral("historia"));
    QCOMPARE(t.user, QStringLiteral("DEMO"));
    QCOMPARE(t.priority, int(TaskPriority::Alta));
    QCOMPARE(reminders.tasks()[1].group, 0); // not a number
    // The work groups of the company, for the task print.
    QCOMPARE(reminders.groups().value(0), QStringLiteral("Recepción"));
    QVERIFY(m_messages.entries().isEmpty());
}

// A flag that is on is expected to stay on only when its search finds at least one due row. A flag
// that is off stays off even when rows are due, because its search never runs.
void TestReminders::aSearchThatFindsNothingClearsItsFlag_data()
{
    QTest::addColumn<bool>("appointmentsOption");
    QTest::addColumn<bool>("tasksOption");
    QTest::addColumn<bool>("appointmentDue");
    QTest::addColumn<bool>("taskDue");
    QTest::addColumn<bool>("appointmentsAfter");
    QTest::addColumn<bool>("tasksAfter");

    QTest::newRow("both on, both due") << true << true << true << true << true << true;
    QTest::newRow("both on, only tasks due") << true << true << false << true << false << true;
    QTest::newRow("both on, only appointments due") << true << true << true << false << true << false;
    QTest::newRow("both on, nothing due") << true << true << false << false << false << false;
    // Tasks are due here, yet the task option is off, so its flag must still read false
    // afterwards.
    QTest::newRow("appointments only, due") << true << false << true << true << true << false;
    QTest::newRow("tasks off stay off") << false << false << true << true << false << false;
}

void TestReminders::aSearchThatFindsNothingClearsItsFlag()
{
    QFETCH(bool, appointmentsOption);
    QFETCH(bool, tasksOption);
    QFETCH(bool, appointmentDue);
    QFETCH(bool, taskDue);
    QFETCH(bool, appointmentsAfter);
    QFETCH(bool, tasksAfter);

    Desk desk;
    // Due means today at 10:00; not due means tomorrow at 10:00, which falls after today's cutoff.
    desk.appointment(appointmentDue ? on(0) : on(1), AppointmentStatus::Pendiente);
    desk.task(taskDue ? on(0) : on(1), TaskStatus::Pendiente);
    ModuleOptions o = flags(appointmentsOption, tasksOption);
    // An unrelated option is set, so the test can show that load() writes nothing beyond the two
    // reminder flags.
    o.FC_VISUALIZARCITA = true;
    Reminders reminders(desk.db);
    reminders.load(kToday, o, m_messages);
    QCOMPARE(o.FC_AVISOCITAS, appointmentsAfter);
    QCOMPARE(o.FC_AVISOTAREA, tasksAfter);
    QVERIFY(o.FC_VISUALIZARCITA); // only the two flags change
    QVERIFY(m_messages.entries().isEmpty());
}

void TestReminders::anEngineErrorKeepsTheFlag_data()
{
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<bool>("appointmentsAfter");
    QTest::addColumn<bool>("tasksAfter");

    // Nothing is due: without the error the flag would be cleared.
    QTest::newRow("appointments") << QStringLiteral("k9RMACitas") << QStringList{kAppointmentsSearchError} << true
                                  << false;
    QTest::newRow("tasks") << QStringLiteral("k9RMATareas") << QStringList{kTasksSearchError} << false << true;
}

// Drops one module table so that only that search fails. The test expects exactly that search's
// error text, reported as an Error, and expects its flag to stay on. The other search runs
// normally, finds nothing, and clears its own flag.
void TestReminders::anEngineErrorKeepsTheFlag()
{
    QFETCH(QString, dropped);
    QFETCH(QStringList, said);
    QFETCH(bool, appointmentsAfter);
    QFETCH(bool, tasksAfter);

    Desk desk;
    // The table name comes only from the data column, either k9RMACitas or k9RMATareas.
    QVERIFY(desk.db->exec(QStringLiteral("DROP TABLE ") + dropped));
    ModuleOptions o = flags(true, true);
    Reminders reminders(desk.db);
    reminders.load(kToday, o, m_messages);
    QCOMPARE(m_messages.texts(), said);
    // first() needs a non-empty sink; the QCOMPARE just above has already required exactly one
    // text.
    QCOMPARE(m_messages.entries().first().kind, MessageKind::Error);
    QCOMPARE(o.FC_AVISOCITAS, appointmentsAfter);
    QCOMPARE(o.FC_AVISOTAREA, tasksAfter);
}

void TestReminders::dayNamesAreUnaccentedSundayFirst_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("shown");
    // Written without accents, in the order reminderDayText must follow, starting from Sunday.
    const QStringList names = {QStringLiteral("Domingo"), QStringLiteral("Lunes"),   QStringLiteral("Martes"),
                               QStringLiteral("Miercoles"), QStringLiteral("Jueves"), QStringLiteral("Viernes"),
                               QStringLiteral("Sabado")};
    // Three days before kToday, so this is a Sunday.
    const QDate sunday(2026, 12, 13);
    // Row i is the Sunday plus i days; for example, i = 3 gives 16/12/2026, shown as "Día
    // Miercoles".
    for (int i = 0; i < 7; ++i)
        QTest::newRow(qPrintable(names[i])) << sunday.addDays(i) << QStringLiteral("Día ") + names[i];
}

void TestReminders::dayNamesAreUnaccentedSundayFirst()
{
    QFETCH(QDate, day);
    QFETCH(QString, shown);
    QCOMPARE(reminderDayText(day), shown);
}

void TestReminders::labelsAndTabs()
{
    // "Fecha :" followed directly by the day as dd/MM/yyyy, with no space after the colon.
    QCOMPARE(reminderDateText(kToday), QStringLiteral("Fecha :16/12/2026"));
    QCOMPARE(kAppointmentsTab, QStringLiteral("          Citas          "));
    QCOMPARE(kTasksTab, QStringLiteral("          Tareas         "));
    // A tab is listed only for a flag that is set, and appointments always come before tasks.
    QCOMPARE(reminderTabs(true, true), (QStringList{kAppointmentsTab, kTasksTab}));
    QCOMPARE(reminderTabs(false, true), QStringList{kTasksTab});
    QCOMPARE(reminderTabs(true, false), QStringList{kAppointmentsTab});
    // The count text uses the tab's word without its padding, then " : " and the number.
    QCOMPARE(reminderCountText(kAppointmentsTab, 3), QStringLiteral("Nro. Citas : 3"));
    QCOMPARE(reminderCountText(kTasksTab, 0), QStringLiteral("Nro. Tareas : 0"));
}

// An appointment row shows five cells: reception number, date only, serial and product joined by a
// slash, contact and phone. A task row shows its start date, end date, reception number, priority
// name and description.
void TestReminders::cells()
{
    TRegCitas c;
    c.receptionNumber = QStringLiteral("00000003");
    c.scheduledDate = on(0, 10);
    c.serial = QStringLiteral("X5QK");
    c.productDescription = QStringLiteral("Impresora");
    c.contact = QStringLiteral("Sra. Rojas");
    c.customerPhone = QStringLiteral("0241-8714455");
    QCOMPARE(pendingAppointmentCells(c), (QStringList{QStringLiteral("00000003"), QStringLiteral("16/12/2026"),
                                                      QStringLiteral("X5QK/Impresora"), QStringLiteral("Sra. Rojas"),
                                                      QStringLiteral("0241-8714455")}));

    TRegTareas t;
    t.startDate = on(-1, 9);
    t.receptionNumber = QStringLiteral("00000002");
    t.priority = TaskPriority::Media;
    t.description = QStringLiteral("Llamar al cliente");
    // endDate is still default-constructed here, so the second cell is expected to be empty.
    const QStringList noEnd = pendingTaskCells(t);
    QCOMPARE(noEnd, (QStringList{QStringLiteral("15/12/2026"), QString(), QStringLiteral("00000002"),
                                 QStringLiteral("Media"), QStringLiteral("Llamar al cliente")}));
    t.endDate = QDateTime(QDate(1899, 12, 30), QTime(0, 0)); // day 0: none either
    QCOMPARE(pendingTaskCells(t).at(1), QString());
    t.endDate = on(2);
    // on(2) is 18/12/2026, so a real end date fills the second cell.
    QCOMPARE(pendingTaskCells(t).at(1), QStringLiteral("18/12/2026"));
}

void TestReminders::tabChanges_data()
{
    QTest::addColumn<int>("leaving");
    QTest::addColumn<bool>("appointmentsFlag");
    QTest::addColumn<bool>("tasksFlag");
    // A leaving index of -1 stands for a first selection, when no previous tab exists.
    QTest::addColumn<int>("shown"); // -1 unchanged, 0 appointments, 1 tasks

    QTest::newRow("first selection, both") << -1 << true << true << 0;
    QTest::newRow("first selection, tasks only") << -1 << false << true << 1;
    QTest::newRow("first selection, appointments only") << -1 << true << false << 0;
    QTest::newRow("leaving the first for tasks") << 0 << true << true << 1;
    QTest::newRow("leaving the second for appointments") << 1 << true << true << 0;
    QTest::newRow("leaving the first, no task flag") << 0 << true << false << -1;
    // Leaving a tab whose other list has its flag cleared gives no list, so the shown tab does not
    // change.
    QTest::newRow("leaving the second, no appointment flag") << 1 << false << true << -1;
}

void TestReminders::tabChanges()
{
    QFETCH(int, leaving);
    QFETCH(bool, appointmentsFlag);
    QFETCH(bool, tasksFlag);
    QFETCH(int, shown);
    const std::optional<ReminderList> list = listForTabChange(leaving, appointmentsFlag, tasksFlag);
    // An empty optional is mapped to -1 so it can be compared with the data column.
    QCOMPARE(list ? int(*list) : -1, shown);
}

// An empty list is expected to give no report and one Information message. Two rows give a report
// whose title states the status and the cutoff date, and which has one row band per record, in
// input order.
void TestReminders::appointmentPrint()
{
    const auto context = pendingReportContext(ReminderList::Appointments);
    QVERIFY(!pendingAppointmentsReport({}, kToday, context, m_messages));
    QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Archivo sin información.")});
    QCOMPARE(m_messages.entries().first().kind, MessageKind::Information);

    // Cleared so the second half only sees messages from the non-empty call.
    m_messages.clear();
    TRegCitas first;
    first.receptionNumber = QStringLiteral("00000011");
    TRegCitas second;
    second.receptionNumber = QStringLiteral("00000012");
    const auto report = pendingAppointmentsReport({first, second}, kToday, context, m_messages);
    QVERIFY(report);
    QVERIFY(m_messages.entries().isEmpty());
    const reports::ReportBand title = report->titleBand();
    QCOMPARE(labelText(title, QStringLiteral("LEstatus")), QStringLiteral("Estatus        : Pendientes"));
    QCOMPARE(labelText(title, QStringLiteral("LHasta")), QStringLiteral("Citas Hasta   : 16/12/2026"));
    // This print sets no customer, product, serial, RMA, reason or start filter, so none of those
    // labels may appear in the title.
    for (const char *unset : {"LCliente", "LProducto", "LSerial", "LRMA", "LRazon", "LDesde"})
        QCOMPARE(labelText(title, QString::fromLatin1(unset)), QStringLiteral("<none>"));
    const QList<reports::ReportBand> rows = rowBands(*report);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(labelText(rows[0], QStringLiteral("QRRma")), QStringLiteral("00000011"));
    QCOMPARE(labelText(rows[1], QStringLiteral("QRRma")), QStringLiteral("00000012"));
}

// Unlike the appointment print, an empty task list still builds a report, only without rows, and
// emits no message. Group numbers index the given names from zero, and the true argument includes
// each task's log text.
void TestReminders::taskPrint()
{
    const QStringList groups = {QStringLiteral("Recepción"), QStringLiteral("Taller")};
    const auto context = pendingReportContext(ReminderList::Tasks);
    // No message on this side: an empty list prints a report without rows.
    const auto empty = pendingTasksReport({}, groups, false, kToday, context);
    QVERIFY(empty);
    QVERIFY(rowBands(*empty).isEmpty());
    QVERIFY(m_messages.entries().isEmpty());

    TRegTareas inGroup;
    inGroup.group = 1;
    inGroup.description = QStringLiteral("Cambiar fusor");
    inGroup.log = QStringLiteral(" #Fecha : 15/12/2026 historia del fusor");
    TRegTareas outside;
    outside.group = 7;
    // Group 1 is expected to print "Taller", index 1 in groups. Group 7 falls past the end of the
    // list.
    const auto report = pendingTasksReport({inGroup, outside}, groups, true, kToday, context);
    const reports::ReportBand title = report->titleBand();
    QCOMPARE(labelText(title, QStringLiteral("LEstatus")), QStringLiteral("Estatus          : Pendientes"));
    QCOMPARE(labelText(title, QStringLiteral("LHasta")), QStringLiteral("Fecha Hasta   : 16/12/2026"));
    const QList<reports::ReportBand> bands = rowBands(*report);
    QStringList shownGroups;
    bool historyPrinted = false;
    // Bands with stepsProgress set are treated as task rows and give their QRGrupo text. Every
    // band is scanned for the log text, wherever it is printed.
    for (const reports::ReportBand &b : bands) {
        if (b.stepsProgress)
            shownGroups << labelText(b, QStringLiteral("QRGrupo"));
        for (const reports::ReportLabel &l : b.labels)
            historyPrinted = historyPrinted || l.text.contains(QStringLiteral("historia del fusor"));
    }
    // One entry per task, in input order. The out-of-range group gives an empty name rather than
    // an error.
    QCOMPARE(shownGroups, (QStringList{QStringLiteral("Taller"), QString()}));
    QVERIFY(historyPrinted); // "Incluir Detalle"
}

// Runs the tests with a QCoreApplication, since no widget is created.
QTEST_GUILESS_MAIN(TestReminders)
#include "tst_reminders.moc"
