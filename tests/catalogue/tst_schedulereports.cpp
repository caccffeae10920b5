// The appointment and task reports of the catalogue: the filters of the options page and the
// "Filtros" dialog find the rows the layouts print, in their order, with the names the rows
// carry (product by its inventory, client's telephone, work group), and the kinds' messages.
#include "BandTexts.h"

#include "core/CodeLists.h"
#include "data/Database.h"
#include "data/Query.h"
#include "data/Workspace.h"
#include "reports/Tk9RCitasAgrup_Rep.h"
#include "reports/catalogue/CatalogueRequest.h"
#include "support/TestWorkspace.h"
#include "workspace/WorkspaceBuilder.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace k9;
using namespace k9::catalogue;
using namespace Qt::Literals::StringLiterals;

namespace {

// Fixed "today", so "this year" and the header's "Desde" date (01/01/2026) stay stable. The
// default range takes in R-3 on 14/12 but leaves out R-6 (31/12/2025) and Tarea 5 (starting
// 02/01/2027).
const QDate kToday(2026, 12, 13);

// Whole-hour moment: at(2026, 12, 13, 17) is 13/12/2026 17:00.
QDateTime at(int y, int mo, int d, int h)
{
    return QDateTime(QDate(y, mo, d), QTime(h, 0));
}

// A range of three boxes written "101".
std::array<bool, 3> boxes(const QString &ticks)
{
    // Only a '1' ticks a box, and positions beyond the string stay unticked: "01" gives {false,
    // true, false}.
    const auto ticked = [&ticks](qsizetype i) { return i < ticks.size() && ticks.at(i) == u'1'; };
    return {ticked(0), ticked(1), ticked(2)};
}

// A request of `kind` for this year, then the settings "name=value" in order.
CatalogueRequest requestOf(ReportKind kind, const QStringList &settings)
{
    CatalogueRequest r;
    r.kind = kind;
    // Starts from the options for kToday; the settings then override them in order, the last one
    // winning.
    r.options = CatalogueOptions::startingOn(kToday);
    CatalogueFilters &f = r.filters;
    CatalogueOptions &o = r.options;
    for (const QString &setting : settings) {
        const QString name = setting.section(u'=', 0, 0);
        const QString value = setting.section(u'=', 1);
        // Parsed for every setting but read only by from/to. An empty or non-ISO value gives a
        // null date, meaning no bound.
        const QDate date = QDate::fromString(value, Qt::ISODate);
        // Code settings also fill the display names ("Cliente C002", "Host P1") that the header
        // test expects. "flag" is true only for "1", "detail" takes no value, and an unknown name
        // stops the whole run through qFatal.
        if (name == u"rma") f.rma = value;
        else if (name == u"client") { f.clientCode = value; f.clientName = u"Cliente "_s + value; }
        else if (name == u"host") { f.hostProductCode = value; f.hostProductName = u"Host "_s + value; }
        else if (name == u"service") { f.serviceProductCode = value; f.serviceProductName = u"Serv "_s + value; }
        else if (name == u"flag") f.fromHost = value == u"1";
        else if (name == u"serial") f.serial = value;
        else if (name == u"status") o.appointmentStatus = value.toInt();
        else if (name == u"reason") o.appointmentReason = value.toInt();
        else if (name == u"from") o.from = date;
        else if (name == u"to") o.to = date;
        else if (name == u"group") { o.group = value.toInt(); o.groupName = u"Grupo "_s + value; }
        else if (name == u"priorities") o.priorities = boxes(value);
        else if (name == u"statuses") o.taskStatuses = boxes(value);
        else if (name == u"order") o.orderBy = value.toInt();
        else if (name == u"detail") o.includeDetail = true;
        else qFatal("unknown setting %s", qPrintable(name));
    }
    return r;
}

// Caption and title are the same text, and the print time is fixed at 13/12/2026 09:00.
reports::ReportContext contextOf(const QString &caption)
{
    reports::ReportContext c;
    c.caption = caption;
    c.title = caption;
    c.printedAt = at(2026, 12, 13, 9);
    return c;
}

} // namespace

// Fixture over one temporary workspace whose database is filled once. Every test builds its
// reports from that database.
class TestScheduleReports : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // The global paths are saved here before being pointed at the temporary workspace, and
    // restored in cleanupTestCase.
    WorkspacePaths m_savedPaths;
    std::shared_ptr<Database> m_db;
    ScriptedMessages m_messages;

    // A failed insert fails the test with the database's message.
    void insert(const QString &table, const FieldValues &values)
    {
        const Status s = insertRow(*m_db, table, values);
        QVERIFY2(s, qPrintable(s.message()));
    }

    // Writes one appointment. Its contact text is "Contacto " plus the client code, and fromHost
    // tells which inventory the product code belongs to.
    void appointment(const QString &rma, const QString &product, bool fromHost, const QString &serial,
                     const QString &client, const QDateTime &date, int status, int reason)
    {
        insert(u"k9RMACitas"_s, {{u"RMC_RMA"_s, rma},
                                 {u"RMC_CODPRO"_s, product},
                                 {u"RMC_FROMK9"_s, fromHost},
                                 {u"RMC_SERIAL"_s, serial},
                                 {u"RMC_CODCONTAC"_s, client},
                                 {u"RMC_CONTACTO"_s, u"Contacto "_s + client},
                                 {u"RMC_FECHAPROG"_s, date},
                                 {u"RMC_STATUS"_s, status},
                                 {u"RMC_RAZON"_s, reason}});
    }

    // Writes one task. Its history starts with a CRLF-separated header; the printed detail must
    // show it with plain "\n" line ends.
    void task(const QString &description, const QDateTime &created, const QDateTime &start, int group, int priority,
              int status, const QString &rma)
    {
        insert(u"k9RMATareas"_s, {{u"FT_DESCRIPCION"_s, description},
                                  {u"FT_FECHACREACION"_s, created},
                                  {u"FT_FECHAINICIO"_s, start},
                                  {u"FT_GRUPO"_s, group},
                                  {u"FT_PRIORIDAD"_s, priority},
                                  {u"FT_STATUS"_s, status},
                                  {u"FT_RMA"_s, rma},
                                  {u"FT_TAREA"_s, u" #Fecha :01/12/2026 Usuario : ADMIN\r\n\r\n"_s + description}});
    }

    // Messages are cleared first, so each check sees only what this build said.
    std::unique_ptr<reports::ReportLayout> build(const CatalogueRequest &request, const QString &caption)
    {
        m_messages.clear();
        return buildCatalogueReport(request, m_db, contextOf(caption), m_messages);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // Creates the workspace layout, then redirects the global data, RMA and forms paths to it
        // before opening the databases.
        QVERIFY(workspace::createWorkspace(m_root.path()));
        const workspace::Dirs dirs(m_root.path());
        m_savedPaths = paths();
        paths().DirDatos = dirs.data;
        paths().DirRMA = dirs.rma;
        paths().DirFormas = dirs.forms;
        m_db = Database::openModuleAndData(dirs.rma, dirs.data);
        QVERIFY(m_db);

        // Telephones that each appointment row prints through its client code.
        insert(u"SClientes"_s, {{u"FC_CODIGO"_s, u"C001"_s}, {u"FC_TELEFONO"_s, u"0212-5550101"_s}});
        insert(u"SClientes"_s, {{u"FC_CODIGO"_s, u"C002"_s}, {u"FC_TELEFONO"_s, u"0414-5550202"_s}});
        // P1 lives in both the host inventory and the service inventory, with different
        // descriptions. Each appointment's fromHost decides which one it prints.
        insert(u"SInventario"_s, {{u"FI_CODIGO"_s, u"P1"_s}, {u"FI_DESCRIPCION"_s, u"Impresora láser"_s}});
        // A product code and description carrying both quote characters.
        insert(u"SInventario"_s, {{u"FI_CODIGO"_s, u"Q\"'1"_s}, {u"FI_DESCRIPCION"_s, u"Tóner \"negro\""_s}});
        insert(u"k9RMAInventario"_s, {{u"FIR_CODIGO"_s, u"P1"_s}, {u"FIR_DESCRIPCION"_s, u"Impresora de servicio"_s}});
        insert(u"k9RMAInventario"_s, {{u"FIR_CODIGO"_s, u"S9"_s}, {u"FIR_DESCRIPCION"_s, u"Fuente"_s}});

        using AppointmentStatus::Citado, AppointmentStatus::Cancelada;
        const int pending = AppointmentStatus::Pendiente;
        // R-1 is today at 17:00, so a "to" of today must take in the whole day.
        appointment(u"R-1"_s, u"P1"_s, true, u"SN-1"_s, u"C001"_s, at(2026, 12, 13, 17), pending, Reason::Servicio);
        appointment(u"R-2"_s, u"P1"_s, false, u"SN-1"_s, u"C002"_s, at(2026, 12, 10, 9), Citado, Reason::Evaluacion);
        // R-3 has a lower-case serial, falls tomorrow, is cancelled, and uses the service
        // inventory's S9.
        appointment(u"R-3"_s, u"S9"_s, false, u"sn-0"_s, u"C001"_s, at(2026, 12, 14, 8), Cancelada, Reason::Reparacion);
        appointment(u"R-4"_s, u"P1"_s, true, u"SN-1"_s, u"C002"_s, at(2026, 11, 2, 10), pending, Reason::Evaluacion);
        // Every text of this row carries quotes, so the filters must treat them as plain
        // characters.
        appointment(u"R\"'5"_s, u"Q\"'1"_s, true, u"ZZ\"'9"_s, u"C001"_s, at(2026, 6, 1, 12), pending, Reason::Servicio);
        // One hour before the year starts, so only requests with no lower bound include R-6.
        appointment(u"R-6"_s, u"P1"_s, true, u"SN-1"_s, u"C001"_s, at(2025, 12, 31, 23), pending, Reason::Servicio);

        using namespace TaskPriority;
        using TaskStatus::EnProceso, TaskStatus::Finalizada;
        const int open = TaskStatus::Pendiente;
        // Tasks differ in creation date, start date, group, priority and status, so each filter
        // and order below picks a distinct subset.
        task(u"Tarea 1"_s, at(2026, 11, 30, 0), at(2026, 12, 1, 0), 0, Baja, open, u"R-1"_s);
        task(u"Tarea 2"_s, at(2026, 11, 20, 0), at(2026, 12, 13, 17), 1, Media, EnProceso, u"R-2"_s);
        task(u"Tarea 3"_s, at(2026, 11, 25, 0), at(2026, 12, 5, 0), 1, Alta, Finalizada, u"R-2"_s);
        // Group -1 means no work group, which prints an empty name.
        task(u"Tarea 4"_s, at(2026, 11, 1, 0), at(2026, 11, 10, 0), -1, Media, open, u"R-4"_s);
        // Starts in 2027, so only the "no dates" row shows it.
        task(u"Tarea 5"_s, at(2026, 12, 1, 0), at(2027, 1, 2, 0), 2, Alta, open, u"R-4"_s);
    }

    void cleanupTestCase()
    {
        // The database is released before the global paths are restored.
        m_db.reset();
        paths() = m_savedPaths;
    }

    // Kinds 6 and 7: which appointments print, in which order (the RMA of each).
    void appointments_data()
    {
        // Each row gives a kind, its settings, and the RMAs expected in print order. An empty list
        // means no report.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("printed");

        const int list = int(ReportKind::Citas);
        const int grouped = int(ReportKind::CitasProductos);
        const QString quoted = u"R\"'5"_s;
        QTest::newRow("this year") << list << QStringList() << QStringList{u"R-1"_s, u"R-2"_s, u"R-3"_s, u"R-4"_s, quoted};
        QTest::newRow("no dates") << list << QStringList{u"from="_s, u"to="_s}
                                  << QStringList{u"R-1"_s, u"R-2"_s, u"R-3"_s, u"R-4"_s, quoted, u"R-6"_s};
        // Includes R-1 at 17:00 on the 13th but not R-3 on the 14th.
        QTest::newRow("until a day takes its whole day")
            << list << QStringList{u"from="_s, u"to=2026-12-13"_s}
            << QStringList{u"R-1"_s, u"R-2"_s, u"R-4"_s, quoted, u"R-6"_s};
        QTest::newRow("one day") << list << QStringList{u"from=2026-12-13"_s, u"to=2026-12-13"_s} << QStringList{u"R-1"_s};
        // From the 13th with no upper bound: R-1 and R-3.
        QTest::newRow("from a day on") << list << QStringList{u"from=2026-12-13"_s, u"to="_s}
                                       << QStringList{u"R-1"_s, u"R-3"_s};
        // R-2 also uses P1, but from the service inventory, so the host filter leaves it out.
        QTest::newRow("host product") << list << QStringList{u"host=P1"_s, u"flag=1"_s} << QStringList{u"R-1"_s, u"R-4"_s};
        QTest::newRow("service product") << list << QStringList{u"service=P1"_s} << QStringList{u"R-2"_s};
        // Both codes are set, and the host code with flag 1 decides.
        QTest::newRow("host product after a service product")
            << list << QStringList{u"service=P1"_s, u"host=P1"_s, u"flag=1"_s} << QStringList{u"R-1"_s, u"R-4"_s};
        // The serial search may leave the flag of another inventory: the product field decides.
        QTest::newRow("host product, flag of the serial") << list << QStringList{u"host=P1"_s, u"flag=0"_s}
                                                          << QStringList{u"R-1"_s, u"R-4"_s};
        QTest::newRow("status Pendiente") << list << QStringList{u"status=1"_s}
                                          << QStringList{u"R-1"_s, u"R-4"_s, quoted};
        // Status 2 prints the row made as Citado.
        QTest::newRow("status Citado") << list << QStringList{u"status=2"_s} << QStringList{u"R-2"_s};
        QTest::newRow("reason Evaluación") << list << QStringList{u"reason=2"_s} << QStringList{u"R-2"_s, u"R-4"_s};
        QTest::newRow("reason Reparo") << list << QStringList{u"reason=4"_s} << QStringList{u"R-3"_s};
        // The serial matches regardless of case; R-6 is out of the year.
        QTest::newRow("serial in any case") << list << QStringList{u"serial=sn-1"_s}
                                            << QStringList{u"R-1"_s, u"R-2"_s, u"R-4"_s};
        QTest::newRow("client") << list << QStringList{u"client=C001"_s} << QStringList{u"R-1"_s, u"R-3"_s, quoted};
        QTest::newRow("document") << list << QStringList{u"rma=R-2"_s} << QStringList{u"R-2"_s};
        // Codes containing quotes must still match their own rows exactly.
        QTest::newRow("codes with quotes") << list << QStringList{u"host=Q\"'1"_s, u"serial=ZZ\"'9"_s, u"rma="_s + quoted}
                                           << QStringList{quoted};
        // The whole text is taken as one RMA code, so the OR inside it matches nothing.
        QTest::newRow("quotes are not SQL") << list << QStringList{u"rma=R-1\" OR \"1\"=\"1"_s} << QStringList();
        // By serial (in any case), product and inventory: the service one first.
        QTest::newRow("grouped") << grouped << QStringList()
                                 << QStringList{u"R-3"_s, u"R-2"_s, u"R-1"_s, u"R-4"_s, quoted};
        QTest::newRow("grouped, status") << grouped << QStringList{u"status=1"_s}
                                         << QStringList{u"R-1"_s, u"R-4"_s, quoted};
    }

    // Builds the request. An empty expectation demands no layout and the single "no information"
    // message; otherwise no message at all and the printed QRRma column.
    void appointments()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, settings);
        QFETCH(QStringList, printed);

        auto layout = build(requestOf(ReportKind(kind), settings), u"Citas"_s);
        if (printed.isEmpty()) {
            QVERIFY(!layout);
            QCOMPARE(test::said(m_messages), QStringList{u"i: Archivo sin información."_s});
            return;
        }
        QVERIFY(layout);
        QVERIFY(m_messages.entries().isEmpty());
        const test::PrintedReport report = test::printed(*layout);
        QCOMPARE(report.error, QString());
        QCOMPARE(test::column(report, u"QRCitas"_s, u"QRRma"_s), printed);
    }

    // The rows carry their product's description from its own inventory and the client's
    // telephone; the grouped report heads each run of serial, product and inventory.
    void appointmentNames()
    {
        // The serial SN-1 selects R-1, R-2 and R-4.
        auto list = build(requestOf(ReportKind::Citas, {u"serial=SN-1"_s}), u"Citas Programadas"_s);
        QVERIFY(list);
        QVERIFY(dynamic_cast<reports::Tk9RCitas_Rep *>(list.get()));
        const test::PrintedReport rows = test::printed(*list);
        // Serial and description joined by "/". R-2, taken from the service inventory, shows that
        // inventory's description.
        QCOMPARE(test::column(rows, u"QRCitas"_s, u"QRSerialProducto"_s),
                 (QStringList{u"SN-1/Impresora láser"_s, u"SN-1/Impresora de servicio"_s, u"SN-1/Impresora láser"_s}));
        QCOMPARE(test::column(rows, u"QRCitas"_s, u"QRTelefono"_s),
                 (QStringList{u"0212-5550101"_s, u"0414-5550202"_s, u"0414-5550202"_s}));

        // The grouped kind builds its own layout class, checked below.
        auto grouped = build(requestOf(ReportKind::CitasProductos, {}), u"Citas x Productos"_s);
        QVERIFY(grouped);
        QVERIFY(dynamic_cast<reports::Tk9RCitasAgrup_Rep *>(grouped.get()));
        const test::PrintedReport groups = test::printed(*grouped);
        // One heading per run of serial, product and inventory: sn-0/S9, SN-1/P1 service, SN-1/P1
        // host, and the quoted one.
        QCOMPARE(test::column(groups, u"QRGrupo"_s, u"QRDescripcion"_s),
                 (QStringList{u"Fuente"_s, u"Impresora de servicio"_s, u"Impresora láser"_s, u"Tóner \"negro\""_s}));
        // "SI" marks a heading from the host inventory, "NO" one from the service inventory.
        QCOMPARE(test::column(groups, u"QRGrupo"_s, u"QRK9"_s), (QStringList{u"NO"_s, u"NO"_s, u"SI"_s, u"SI"_s}));
    }

    // The filter lines: the client, the product of the field used, the texts of the lists.
    void appointmentHeader()
    {
        // Service and host codes are both given without a flag. The product line still shows the
        // host name.
        auto layout = build(requestOf(ReportKind::Citas, {u"client=C002"_s, u"service=S9"_s, u"host=P1"_s,
                                                           u"status=1"_s, u"reason=2"_s}),
                            u"Citas"_s);
        QVERIFY(layout);
        const test::PrintedReport report = test::printed(*layout);
        QCOMPARE(report.title.value(u"LCliente"_s), u"Cliente         : Cliente C002"_s);
        QCOMPARE(report.title.value(u"LProducto"_s), u"Producto      : Host P1"_s);
        QCOMPARE(report.title.value(u"LEstatus"_s), u"Estatus        : Pendiente"_s);
        QCOMPARE(report.title.value(u"LRazon"_s), u"Razón          : Evaluación"_s);
        // The lower bound set by startingOn(kToday).
        QCOMPARE(report.title.value(u"LDesde"_s), u"Citas Desde  : 01/01/2026"_s);
        // No serial or RMA was given, so neither line is printed.
        QVERIFY(!report.title.contains(u"LSerial"_s));
        QVERIFY(!report.title.contains(u"LRMA"_s));
    }

    // Kind 9: the boxes set a condition when one or two of three are ticked.
    void tasks_data()
    {
        // Each row gives settings and the task descriptions expected in print order.
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("printed");

        // The default order is by creation date: Tarea 4 (01/11), 2 (20/11), 3 (25/11), 1 (30/11).
        // Tarea 5 starts outside the year.
        QTest::newRow("this year, by creation")
            << QStringList() << QStringList{u"Tarea 4"_s, u"Tarea 2"_s, u"Tarea 3"_s, u"Tarea 1"_s};
        // Box 0 is Baja, 1 Media, 2 Alta; only Tarea 1 is Baja.
        QTest::newRow("one priority") << QStringList{u"priorities=100"_s} << QStringList{u"Tarea 1"_s};
        QTest::newRow("two priorities") << QStringList{u"priorities=011"_s}
                                        << QStringList{u"Tarea 4"_s, u"Tarea 2"_s, u"Tarea 3"_s};
        // All three ticked set no condition, giving the same rows as none ticked.
        QTest::newRow("three priorities")
            << QStringList{u"priorities=111"_s} << QStringList{u"Tarea 4"_s, u"Tarea 2"_s, u"Tarea 3"_s, u"Tarea 1"_s};
        // Box 2 is Finalizada: Tarea 3 only.
        QTest::newRow("one status") << QStringList{u"statuses=001"_s} << QStringList{u"Tarea 3"_s};
        QTest::newRow("two statuses") << QStringList{u"statuses=110"_s}
                                      << QStringList{u"Tarea 4"_s, u"Tarea 2"_s, u"Tarea 1"_s};
        QTest::newRow("three statuses")
            << QStringList{u"statuses=111"_s} << QStringList{u"Tarea 4"_s, u"Tarea 2"_s, u"Tarea 3"_s, u"Tarea 1"_s};
        // Media and Pendiente together: only Tarea 4.
        QTest::newRow("priority and status") << QStringList{u"priorities=010"_s, u"statuses=100"_s}
                                             << QStringList{u"Tarea 4"_s};
        QTest::newRow("group") << QStringList{u"group=1"_s} << QStringList{u"Tarea 2"_s, u"Tarea 3"_s};
        QTest::newRow("document") << QStringList{u"rma=R-4"_s} << QStringList{u"Tarea 4"_s};
        // Tarea 2 starts on the 13th at 17:00, so the start date decides and the day is whole.
        QTest::newRow("until a day takes its whole day")
            << QStringList{u"from=2026-12-13"_s, u"to=2026-12-13"_s} << QStringList{u"Tarea 2"_s};
        QTest::newRow("no dates") << QStringList{u"from="_s, u"to="_s}
                                  << QStringList{u"Tarea 4"_s, u"Tarea 2"_s, u"Tarea 3"_s, u"Tarea 1"_s, u"Tarea 5"_s};
        // By start: 10/11, 01/12, 05/12, 13/12.
        QTest::newRow("by start") << QStringList{u"order=1"_s}
                                  << QStringList{u"Tarea 4"_s, u"Tarea 1"_s, u"Tarea 3"_s, u"Tarea 2"_s};
        // By priority from Baja to Alta.
        QTest::newRow("by priority") << QStringList{u"order=3"_s}
                                     << QStringList{u"Tarea 1"_s, u"Tarea 2"_s, u"Tarea 4"_s, u"Tarea 3"_s};
        // The OR text is one RMA code and matches no task.
        QTest::newRow("quotes are not SQL") << QStringList{u"rma=R-4\" OR \"1\"=\"1"_s} << QStringList();
    }

    void tasks()
    {
        QFETCH(QStringList, settings);
        QFETCH(QStringList, printed);

        auto layout = build(requestOf(ReportKind::Tareas, settings), u"Tareas Programadas"_s);
        if (printed.isEmpty()) {
            QVERIFY(!layout);
            QCOMPARE(test::said(m_messages), QStringList{u"i: Archivo sin información."_s});
            return;
        }
        QVERIFY(layout);
        const test::PrintedReport report = test::printed(*layout);
        QCOMPARE(test::column(report, u"QRTareas"_s, u"QRDescripcion"_s), printed);
    }

    // Each task prints its work group's name (the workspace's list: "Recepción", "Servicio
    // Técnico", ...; none for no group); the header's lines of boxes lose their last two
    // characters; "Incluir Detalle" adds each task's history.
    void taskTexts()
    {
        // Only Tarea 2 passes, with rma R-2 and group 1. "detail" adds the history band.
        auto layout = build(requestOf(ReportKind::Tareas, {u"priorities=110"_s, u"statuses=111"_s, u"detail"_s,
                                                           u"group=1"_s, u"rma=R-2"_s}),
                            u"Tareas Programadas"_s);
        QVERIFY(layout);
        test::PrintedReport report = test::printed(*layout);
        QCOMPARE(test::column(report, u"QRTareas"_s, u"QRGrupo"_s), QStringList{u"Servicio Técnico"_s});
        QCOMPARE(report.title.value(u"LPrioridad"_s), u"Prioridad         : Baja / Media "_s);
        QCOMPARE(report.title.value(u"LEstatus"_s), u"Estatus          : Pendientes / En Proceso / Finalizadas"_s);
        QCOMPARE(report.title.value(u"LGrupo"_s), u"Grupo Trabajo : Grupo 1"_s);
        QCOMPARE(report.title.value(u"LRMA"_s), u"RMA              : R-2"_s);
        // The history's CRLF pairs print as "\n".
        QCOMPARE(test::column(report, u"QRBandDetalle"_s, u"QRDetalle"_s),
                 QStringList{u" #Fecha :01/12/2026 Usuario : ADMIN\n\nTarea 2"_s});

        // With no settings there is no detail band and no priority line.
        layout = build(requestOf(ReportKind::Tareas, {}), u"Tareas Programadas"_s);
        QVERIFY(layout);
        report = test::printed(*layout);
        // Tarea 4's group -1 prints an empty name; group 0 is "Recepción".
        QCOMPARE(test::column(report, u"QRTareas"_s, u"QRGrupo"_s),
                 (QStringList{QString(), u"Servicio Técnico"_s, u"Servicio Técnico"_s, u"Recepción"_s}));
        QVERIFY(test::column(report, u"QRBandDetalle"_s, u"QRDetalle"_s).isEmpty());
        QVERIFY(!report.title.contains(u"LPrioridad"_s));
    }

    // A failed reading says the kind's message as an error; nothing is printed.
    void failures_data()
    {
        // Each kind with the error text it must give when the reading fails.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("appointments") << int(ReportKind::Citas) << u"e: Error al ejecutar el reporte."_s;
        QTest::newRow("grouped") << int(ReportKind::CitasProductos) << u"e: Error al ejecutar el reporte."_s;
        // The tasks kind says a different error from the appointment kinds.
        QTest::newRow("tasks") << int(ReportKind::Tareas) << u"e: Error en la busqueda."_s;
    }

    void failures()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        // A scratch database without the report tables makes every query fail.
        const test::ScratchDir empty; // a database without the tables
        auto db = empty.database(u"RMA"_s);
        QVERIFY(db);
        // buildCatalogueReport is called directly here, so the messages are cleared by hand.
        m_messages.clear();
        auto layout = buildCatalogueReport(requestOf(ReportKind(kind), {}), db, contextOf(u"x"_s), m_messages);
        QVERIFY(!layout);
        QCOMPARE(test::said(m_messages), QStringList{message});
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestScheduleReports)
#include "tst_schedulereports.moc"
