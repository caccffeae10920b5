// What the management reports find in the demo: service lines in all six states and budget
// lines in all three, appointments and tasks in every status and priority, service products
// in several departments, and outside repairs a supplier report can list (the shipment and
// the lines sent, back or still out); at scale, the service inventory and the shipments in
// volume.
#include "core/CodeLists.h"
#include "data/Query.h"
#include "support/TestWorkspace.h"
#include "workspace/DemoCompany.h"
#include "workspace/WorkspaceBuilder.h"

#include <QtTest>

using namespace k9;
using namespace k9::workspace;

namespace {

std::shared_ptr<Database> moduleAndData(const Dirs &dirs)
{
    auto db = Database::open(dirs.rma, Database::OpenMode::Existing);
    if (!db || !db->attach(dirs.data, QStringLiteral("d")))
        qFatal("no demo workspace in %s", qPrintable(dirs.root));
    return db;
}

qint64 scalar(Database &db, const QString &sql)
{
    Query q(db);
    if (!q.run(sql) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

QSet<int> codes(Database &db, const QString &sql)
{
    QSet<int> found;
    Query q(db);
    if (!q.run(sql))
        return {-1};
    while (q.next())
        found << int(q.value(0).toLongLong());
    return found;
}

QSet<int> upTo(int last)
{
    QSet<int> all;
    for (int code = 0; code <= last; ++code)
        all << code;
    return all;
}

// The lines a supplier report lists under a shipment: lines of the same service order sent
// to the same supplier.
const QString kShipmentLines = QStringLiteral(
    "FROM k9RMADetalleTerceros JOIN k9RMAOperaciones ON FRI_AUTOINCREMENT = FTR_AUTOINCSERV AND FRI_TIPO = 1 "
    "JOIN k9DetalleOperaciones ON FDI_CODAUTOINC = FRI_AUTOINCREMENT AND FDI_TERCERO = 1 "
    "AND FDI_CODTERCERO = FTR_TERCERO");

} // namespace

class TestDemoReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ScratchDir> m_demo;
    std::unique_ptr<test::ScratchDir> m_scaled;

    Dirs dirsOf(bool scaled) const { return Dirs((scaled ? m_scaled : m_demo)->path()); }

    void bothDemos()
    {
        QTest::addColumn<bool>("scaled");
        QTest::newRow("demo") << false;
        QTest::newRow("scale 1") << true;
    }

private slots:
    void initTestCase()
    {
        m_demo = std::make_unique<test::ScratchDir>();
        m_scaled = std::make_unique<test::ScratchDir>();
        for (const auto &[dir, scale] : {std::pair{m_demo.get(), 0}, std::pair{m_scaled.get(), 1}}) {
            QVERIFY(createWorkspace(dir->path()));
            const Status s = fillDemoCompany(dir->path(), scale);
            QVERIFY2(s, qPrintable(s.message()));
        }
    }

    void everyCodeTheReportsFilterOn_data()
    {
        QTest::addColumn<bool>("scaled");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QSet<int>>("expected");
        for (bool scaled : {false, true}) {
            const QByteArray at = scaled ? "scale 1: " : "demo: ";
            auto row = [&](const char *name, const char *sql, const QSet<int> &expected) {
                QTest::newRow((at + name).constData()) << scaled << QString::fromLatin1(sql) << expected;
            };
            row("service lines", "SELECT DISTINCT FDI_STATUS FROM k9DetalleOperaciones WHERE FDI_TIPOOPERACION IN (1, 2, 4)",
                upTo(ServiceLineStatus::Cancelado));
            row("budget lines", "SELECT DISTINCT FDI_STATUS FROM k9DetalleOperaciones WHERE FDI_TIPOOPERACION = 3",
                upTo(BudgetLineStatus::NoAprobado));
            row("operation kinds", "SELECT DISTINCT FRI_TIPO FROM k9RMAOperaciones", {1, 2, 3, 4});
            row("appointments", "SELECT DISTINCT RMC_STATUS FROM k9RMACitas", upTo(AppointmentStatus::Cancelada));
            row("task statuses", "SELECT DISTINCT FT_STATUS FROM k9RMATareas", upTo(TaskStatus::Finalizada));
            row("task priorities", "SELECT DISTINCT FT_PRIORIDAD FROM k9RMATareas", upTo(TaskPriority::Alta));
            // Two work groups or more, besides the tasks of no group.
            row("task groups", "SELECT DISTINCT MIN(FT_GRUPO, 1) FROM k9RMATareas", {-1, 0, 1});
            row("appointments of both inventories", "SELECT DISTINCT RMC_FROMK9 FROM k9RMACitas", {0, 1});
        }
    }

    void everyCodeTheReportsFilterOn()
    {
        QFETCH(bool, scaled);
        QFETCH(QString, sql);
        QFETCH(QSet<int>, expected);
        QCOMPARE(codes(*moduleAndData(dirsOf(scaled)), sql), expected);
    }

    void aDocumentHeldUpByAPart()
    {
        auto db = moduleAndData(dirsOf(false));
        Query q(*db);
        QVERIFY(q.run(QStringLiteral("SELECT RMA_STATUSDOC, FRI_TIPO, FRI_APROBADO FROM k9DetalleOperaciones "
                                     "JOIN k9RMAOperaciones ON FRI_AUTOINCREMENT = FDI_CODAUTOINC "
                                     "JOIN k9Recepcion ON RMA_CODIGO = FRI_DOCRMA WHERE FDI_STATUS = 2 "
                                     "AND FDI_TIPOOPERACION = 1")));
        QVERIFY(q.next());
        QCOMPARE(q.integer(QStringLiteral("RMA_STATUSDOC")), qint64(DocStatus::EnServicio));
        QVERIFY(!q.boolean(QStringLiteral("FRI_APROBADO"))); // a stopped line leaves the order open
    }

    // A supplier's report lists each shipment with its lines: every shipment has one or more,
    // some came back (with their return date) and some are still out.
    void shipmentsWithTheirLines_data() { bothDemos(); }

    void shipmentsWithTheirLines()
    {
        QFETCH(bool, scaled);
        auto db = moduleAndData(dirsOf(scaled));
        const qint64 shipments = scalar(*db, QStringLiteral("SELECT COUNT(*) FROM k9RMADetalleTerceros"));
        QVERIFY(shipments >= (scaled ? 100 : 2));
        QCOMPARE(scalar(*db, QStringLiteral("SELECT COUNT(DISTINCT FTR_KEYAUTOINC) ") + kShipmentLines), shipments);
        QVERIFY(scalar(*db, QStringLiteral("SELECT COUNT(*) ") + kShipmentLines
                                + QStringLiteral(" WHERE FTR_FECHAENTRE IS NOT NULL AND FTR_STENTREGA = 1"))
                > 0);
        QVERIFY(scalar(*db, QStringLiteral("SELECT COUNT(*) ") + kShipmentLines
                                + QStringLiteral(" WHERE FTR_FECHAENTRE IS NULL AND FTR_STENTREGA = 0"))
                > 0);
        QCOMPARE(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM k9RMADetalleTerceros WHERE FTR_FECHAENTRE < FTR_FECHASALIDA")),
                 0);
        if (scaled) // every supplier has shipments of its own
            QCOMPARE(scalar(*db, QStringLiteral("SELECT COUNT(DISTINCT FTR_TERCERO) FROM k9RMADetalleTerceros")), 5);
    }

    // The service inventory spans departments the host knows (with one outside them, the
    // demo's); at scale it grows with codes of its own.
    void serviceProductsInSeveralDepartments_data() { bothDemos(); }

    void serviceProductsInSeveralDepartments()
    {
        QFETCH(bool, scaled);
        auto db = moduleAndData(dirsOf(scaled));
        QVERIFY(scalar(*db, QStringLiteral("SELECT COUNT(DISTINCT FIR_CATEGORIA) FROM k9RMAInventario "
                                           "JOIN d.SCategoria ON FD_CODIGO = FIR_CATEGORIA"))
                >= (scaled ? 5 : 3));
        const qint64 products = scalar(*db, QStringLiteral("SELECT COUNT(*) FROM k9RMAInventario"));
        QVERIFY(products >= (scaled ? 100 : 10));
        QCOMPARE(scalar(*db, QStringLiteral("SELECT COUNT(DISTINCT FIR_CODIGO) FROM k9RMAInventario")), products);
        QCOMPARE(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM k9RMAInventario WHERE LENGTH(FIR_CODIGO) <> 8")), 0);
    }
};

QTEST_GUILESS_MAIN(TestDemoReports)
#include "tst_demoreports.moc"
