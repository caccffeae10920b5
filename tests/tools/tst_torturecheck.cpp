// The torture harness's check: a workspace the save loop wrote passes; each kind of damage a
// killed or racing save could leave behind is reported.
#include "core/Globals.h"
#include "data/Database.h"
#include "data/Workspace.h"
#include "support/DemoCopy.h"
#include "support/TestWorkspace.h"
#include "torture/TortureCheck.h"
#include "torture/TortureSaves.h"

#include <QFile>
#include <QtTest>

using namespace k9;
using namespace k9::test;
using namespace k9::torture;

class TestTortureCheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScratchDir> m_dir;

    // A demo workspace after the loop's mix: Guardar, Procesar, Procesar then void, the
    // configuration save, Guardar, Procesar.
    void saveLoop()
    {
        m_dir = std::make_unique<ScratchDir>();
        QVERIFY(copyDemoWorkspace(m_dir->path()));
        LoopSettings settings;
        settings.root = m_dir->path();
        settings.count = 6;
        const LoopFigures figures = runSaveLoop(settings);
        QCOMPARE(figures.failed, 0);
        QCOMPARE(figures.saved, 6);
    }

private slots:
    void savedWorkspaceIsClean()
    {
        saveLoop();
        const CheckFigures figures = checkWorkspace(m_dir->path());
        QVERIFY2(figures.clean(), qPrintable(figures.faults.join(u'\n')));
        QCOMPARE(figures.documents, 5);
        QCOMPARE(figures.processed, 3);
        QCOMPARE(figures.receptionCounter, figures.highestReception);
        QVERIFY(figures.databases >= 3);
    }

    void damageIsReported_data()
    {
        QTest::addColumn<bool>("hostTables");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("fault");
        QTest::newRow("item lost") << false
                                   << "DELETE FROM k9DetalleRecepcion WHERE RMD_CODIGO = (SELECT MAX(RMD_CODIGO) "
                                      "FROM k9DetalleRecepcion WHERE RMD_SERIAL LIKE 'TT-%')"
                                   << " ítems de ";
        QTest::newRow("header without items") << false
                                              << "UPDATE k9Recepcion SET RMA_NROPRODUCTOS = 4 WHERE RMA_AUTOINC = "
                                                 "(SELECT MAX(RMA_AUTOINC) FROM k9Recepcion)"
                                              << " ítems de ";
        QTest::newRow("number twice") << false
                                      << "UPDATE k9Recepcion SET RMA_CODIGO = (SELECT MAX(RMA_CODIGO) FROM k9Recepcion "
                                         "WHERE RMA_CODIGO <> 'PENDIENTE') WHERE RMA_AUTOINC = (SELECT MIN(RMA_AUTOINC) "
                                         "FROM k9Recepcion WHERE RMA_CODIGO <> 'PENDIENTE')"
                                      << "está dos veces";
        QTest::newRow("counter behind") << false << "UPDATE k9RMAConfig SET FC_RMA = FC_RMA - 1" << "FC_RMA = ";
        QTest::newRow("log lost") << false
                                  << "UPDATE k9Recepcion SET RMA_LOG = NULL WHERE RMA_AUTOINC = (SELECT MAX(RMA_AUTOINC) "
                                     "FROM k9Recepcion)"
                                  << "sin log";
        QTest::newRow("petty cash lost") << true
                                         << "DELETE FROM SCajaMayor1 WHERE rowid = (SELECT MAX(rowid) FROM SCajaMayor1 "
                                            "WHERE FC_MEMO LIKE 'Nro. RMA %')"
                                         << "0 movimientos de caja chica";
        QTest::newRow("petty cash twice") << true
                                          << "INSERT INTO SCajaMayor1 (FC_DOCUMENTO, FC_MEMO) SELECT '99999999', FC_MEMO "
                                             "FROM SCajaMayor1 WHERE rowid = (SELECT MAX(rowid) FROM SCajaMayor1)"
                                          << "2 movimientos de caja chica";
    }
    void damageIsReported()
    {
        QFETCH(bool, hostTables);
        QFETCH(QString, damage);
        QFETCH(QString, fault);
        saveLoop();
        QCOMPARE(options().FC_CODECAJACHICA, 1);
        {
            const auto db = Database::open(hostTables ? paths().DirDatos : paths().DirRMA, Database::OpenMode::Existing);
            QVERIFY(db);
            const Status s = db->exec(damage);
            QVERIFY2(s, qPrintable(s.message()));
        }
        const CheckFigures figures = checkWorkspace(m_dir->path());
        QVERIFY2(figures.faults.join(u'\n').contains(fault), qPrintable(figures.faults.join(u'\n')));
    }

    // A page of the module database overwritten: the engine's check finds it.
    void damagedFileIsReported()
    {
        saveLoop();
        const QString file = Database::fileIn(paths().DirRMA);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.size() > 3 * 4096);
        f.seek(2 * 4096);
        f.write(QByteArray(4096, '\x5a'));
        f.close();
        const CheckFigures figures = checkWorkspace(m_dir->path());
        QVERIFY(!figures.clean());
    }
};

QTEST_GUILESS_MAIN(TestTortureCheck)
#include "tst_torturecheck.moc"
