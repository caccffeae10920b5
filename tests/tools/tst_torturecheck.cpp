// The torture harness's check: a workspace the save loop wrote passes; each kind of damage a
// killed or racing save could leave behind is reported.
#include "core/Globals.h"
#include "data/Database.h"
#include "data/Workspace.h"
#include "support/DemoCopy.h"
#include "support/TestWorkspace.h"
#include "reception/LayoutFile.h"
#include "torture/TortureCheck.h"
#include "torture/TortureDocuments.h"
#include "torture/TortureSaves.h"

#include <QFile>
#include <QtTest>

using namespace k9;
using namespace k9::test;
using namespace k9::torture;

// Each slot first builds a workspace with saveLoop, keeping it in m_dir, and then runs
// checkWorkspace on it, sometimes after damaging it.
class TestTortureCheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScratchDir> m_dir;

    // A demo workspace after the loop's mix twice over: reception Guardar, Procesar, Procesar
    // (the first time voided), the configuration save, a budget (the second time totalized
    // with its payment), a totalized service order, the item-form layout (one, then the other).
    void saveLoop(int first = 0)
    {
        // Only a call with first == 0 creates the scratch directory and copies the demo. A later
        // call with a nonzero first keeps saving into the same m_dir, so it must follow a call
        // with 0.
        if (first == 0) {
            m_dir = std::make_unique<ScratchDir>();
            QVERIFY(copyDemoWorkspace(m_dir->path()));
        }
        LoopSettings settings;
        settings.root = m_dir->path();
        // firstRound lets a second run go on from where the first stopped instead of repeating the
        // first rounds.
        settings.firstRound = first;
        // Two full passes of the mix, which is what the comment above describes.
        settings.count = 2 * kLoopSteps;
        const LoopFigures figures = runSaveLoop(settings);
        QCOMPARE(figures.failed, 0);
        // Every step must have saved, so the check below sees a complete set of documents.
        QCOMPARE(figures.saved, 2 * kLoopSteps);
    }

private slots:
    void savedWorkspaceIsClean()
    {
        saveLoop();
        // Without marks the check covers everything stored in the workspace.
        const CheckFigures figures = checkWorkspace(m_dir->path());
        QVERIFY2(figures.clean(), qPrintable(figures.faults.join(u'\n')));
        QCOMPARE(figures.documents, 14);
        QCOMPARE(figures.processed, 8);
        QCOMPARE(figures.budgets, 2);
        QCOMPARE(figures.orders, 2);
        QCOMPARE(figures.sales, 2);
        QCOMPARE(figures.layoutFiles, 2);
        // The reception counter must equal the highest reception number issued; a counter behind
        // it is a reported fault.
        QCOMPARE(figures.receptionCounter, figures.highestReception);
        // A lower bound only, since the check may open further databases besides the three of the
        // workspace.
        QVERIFY(figures.databases >= 3);
    }

    // After a kill the check covers what was stored since the last check, and still finds
    // damage there.
    void checkSinceMarksCoversTheNewDocuments()
    {
        saveLoop();
        // Marks carry across calls: a check given them records what it has seen, so the next check
        // with the same marks covers only what was stored after it.
        CheckMarks marks;
        const CheckFigures first = checkWorkspace(m_dir->path(), &marks);
        QVERIFY2(first.clean(), qPrintable(first.faults.join(u'\n')));
        QCOMPARE(first.documents, 14);
        // Continues on the same workspace, starting at the round after the first two passes, as a
        // restart after a kill would.
        saveLoop(2 * kLoopSteps);
        {
            // The inner scope closes this handle before checkWorkspace opens the databases itself.
            const auto db = Database::open(paths().DirDatos, Database::OpenMode::Existing);
            QVERIFY(db);
            // Removes the newest serial from the host data tables, so the damage lands among the
            // documents added since the marks.
            QVERIFY(db->exec(QStringLiteral("DELETE FROM Sseriales WHERE FS_AUTOINCREMENT = (SELECT MAX(FS_AUTOINCREMENT) "
                                            "FROM Sseriales)")));
        }
        const CheckFigures second = checkWorkspace(m_dir->path(), &marks);
        // Only the 14 documents of the second run are counted, not the 28 now stored.
        QCOMPARE(second.documents, 14);
        QCOMPARE(second.sales, 2);
        QVERIFY2(second.faults.join(u'\n').contains(QStringLiteral("líneas sin su serial")),
                 qPrintable(second.faults.join(u'\n')));
        // A third check with nothing new stored since the second covers no documents.
        QCOMPARE(checkWorkspace(m_dir->path(), &marks).documents, 0);
    }

    // hostTables chooses where the damage SQL runs: the host data directory when true, the module
    // directory when false. fault is a substring that must appear in the joined fault list.
    void damageIsReported_data()
    {
        QTest::addColumn<bool>("hostTables");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("fault");
        // Most rows pick their target with a MAX or MIN subquery, so they damage the newest or
        // oldest record the loop wrote; here it is the newest item whose serial starts with "TT-".
        QTest::newRow("item lost") << false
                                   << "DELETE FROM k9DetalleRecepcion WHERE RMD_CODIGO = (SELECT MAX(RMD_CODIGO) "
                                      "FROM k9DetalleRecepcion WHERE RMD_SERIAL LIKE 'TT-%')"
                                   << " ítems de ";
        QTest::newRow("header without items") << false
                                              << "UPDATE k9Recepcion SET RMA_NROPRODUCTOS = 4 WHERE RMA_AUTOINC = "
                                                 "(SELECT MAX(RMA_AUTOINC) FROM k9Recepcion)"
                                              << " ítems de ";
        // Gives the oldest numbered reception the highest number in use, so two receptions share
        // one number. Rows whose code is 'PENDIENTE' are left out on both sides.
        QTest::newRow("number twice") << false
                                      << "UPDATE k9Recepcion SET RMA_CODIGO = (SELECT MAX(RMA_CODIGO) FROM k9Recepcion "
                                         "WHERE RMA_CODIGO <> 'PENDIENTE') WHERE RMA_AUTOINC = (SELECT MIN(RMA_AUTOINC) "
                                         "FROM k9Recepcion WHERE RMA_CODIGO <> 'PENDIENTE')"
                                      << "está dos veces";
        // Putting the counter one below its value leaves it behind the highest number issued.
        QTest::newRow("counter behind") << false << "UPDATE k9RMAConfig SET FC_RMA = FC_RMA - 1" << "FC_RMA = ";
        QTest::newRow("log lost") << false
                                  << "UPDATE k9Recepcion SET RMA_LOG = NULL WHERE RMA_AUTOINC = (SELECT MAX(RMA_AUTOINC) "
                                     "FROM k9Recepcion)"
                                  << "sin log";
        QTest::newRow("petty cash lost") << true
                                         << "DELETE FROM SCajaMayor1 WHERE rowid = (SELECT MAX(rowid) FROM SCajaMayor1 "
                                            "WHERE FC_MEMO LIKE 'Nro. RMA %')"
                                         << "0 movimientos de caja chica";
        // Copies the newest movement's memo under another document number, so one document has two
        // petty cash movements.
        QTest::newRow("petty cash twice") << true
                                          << "INSERT INTO SCajaMayor1 (FC_DOCUMENTO, FC_MEMO) SELECT '99999999', FC_MEMO "
                                             "FROM SCajaMayor1 WHERE rowid = (SELECT MAX(rowid) FROM SCajaMayor1)"
                                          << "2 movimientos de caja chica";
        QTest::newRow("budget line lost") << false
                                          << "DELETE FROM k9DetalleOperaciones WHERE FDI_AUTOINCREMENT = (SELECT "
                                             "MAX(FDI_AUTOINCREMENT) FROM k9DetalleOperaciones WHERE FDI_TIPOOPERACION = 3)"
                                          << "0 líneas de 1";
        QTest::newRow("order line lost") << false
                                         << "DELETE FROM k9DetalleOperaciones WHERE FDI_AUTOINCREMENT = (SELECT "
                                            "MAX(FDI_AUTOINCREMENT) FROM k9DetalleOperaciones WHERE FDI_TIPOOPERACION = 1)"
                                         << "1 líneas de 2";
        // The LIKE pattern removes every petty cash movement whose memo names a budget, not only
        // the newest one.
        QTest::newRow("budget payment lost") << true
                                             << "DELETE FROM SCajaMayor1 WHERE FC_MEMO LIKE 'Nro. RMA %Presupuestos %'"
                                             << "0 movimientos de caja chica";
        QTest::newRow("budget paid twice") << true
                                           << "INSERT INTO SCajaMayor1 (FC_DOCUMENTO, FC_MEMO) SELECT '99999999', FC_MEMO "
                                              "FROM SCajaMayor1 WHERE FC_MEMO LIKE 'Nro. RMA %Presupuestos %'"
                                           << "2 movimientos de caja chica";
        QTest::newRow("pending sale lost") << true
                                           << "DELETE FROM SOperacionInv WHERE FTI_AUTOINCREMENT = (SELECT "
                                              "MAX(FTI_AUTOINCREMENT) FROM SOperacionInv)"
                                           << "0 ventas pendientes";
        QTest::newRow("sale line lost") << true
                                        << "DELETE FROM SDetalleVenta WHERE FDI_AUTOINCREMENT = (SELECT MAX(FDI_AUTOINCREMENT) "
                                           "FROM SDetalleVenta WHERE FDI_USASERIALES = 0)"
                                        << " líneas de 3";
        QTest::newRow("sale serial lost") << true
                                          << "DELETE FROM Sseriales WHERE FS_AUTOINCREMENT = (SELECT MAX(FS_AUTOINCREMENT) "
                                             "FROM Sseriales)"
                                          << "1 líneas sin su serial";
        // A duplicated serial is reported with the same text as a lost one, so this row expects
        // the same substring as the row above.
        QTest::newRow("sale serial twice") << true
                                           << "INSERT INTO Sseriales (FS_TIPO, FS_CODIGOP, FS_SERIAL, FS_STATUS, FS_RANDOMITEM, "
                                              "FS_OPERACIONAUTOINCREMENT) SELECT FS_TIPO, FS_CODIGOP, FS_SERIAL || 'B', FS_STATUS, "
                                              "FS_RANDOMITEM, FS_OPERACIONAUTOINCREMENT FROM Sseriales WHERE FS_AUTOINCREMENT = "
                                              "(SELECT MAX(FS_AUTOINCREMENT) FROM Sseriales)"
                                           << "1 líneas sin su serial";
        // Clears the serial flag on every line that had it, so none of the sale lines is counted
        // as carrying a serial.
        QTest::newRow("sale line without its serial") << true
                                                      << "UPDATE SDetalleVenta SET FDI_USASERIALES = 0 WHERE FDI_USASERIALES = 1"
                                                      << "0 líneas con serial de 1";
        QTest::newRow("sale of an order not totalized") << false
                                                        << "UPDATE k9RMAOperaciones SET FRI_STATUS = 2 WHERE FRI_AUTOINCREMENT = "
                                                           "(SELECT MAX(FRI_AUTOINCREMENT) FROM k9RMAOperaciones WHERE FRI_TIPO = 1)"
                                                        << "sin su orden totalizada";
        QTest::newRow("budget counter behind") << false << "UPDATE k9RMAConfig SET FC_RMAPRESUPUESTO = FC_RMAPRESUPUESTO - 1"
                                               << "FC_RMAPRESUPUESTO = ";
        QTest::newRow("service counter behind") << false << "UPDATE k9RMAConfig SET FC_SERVICIO = FC_SERVICIO - 1"
                                                << "FC_SERVICIO = ";
        QTest::newRow("order number twice") << false
                                            << "UPDATE k9RMAOperaciones SET FRI_DOCUMENTO = (SELECT MAX(FRI_DOCUMENTO) FROM "
                                               "k9RMAOperaciones WHERE FRI_TIPO = 1) WHERE FRI_AUTOINCREMENT = (SELECT "
                                               "MIN(FRI_AUTOINCREMENT) FROM k9RMAOperaciones WHERE FRI_TIPO = 1)"
                                            << "está dos veces";
    }
    void damageIsReported()
    {
        QFETCH(bool, hostTables);
        QFETCH(QString, damage);
        QFETCH(QString, fault);
        saveLoop();
        // The loop's saves leave the options loaded with petty cash code 1, which the petty cash
        // rows depend on.
        QCOMPARE(options().FC_CODECAJACHICA, 1);
        {
            // The scope closes the handle before the check runs. The global paths were set by the
            // loop's workspace.
            const auto db = Database::open(hostTables ? paths().DirDatos : paths().DirRMA, Database::OpenMode::Existing);
            QVERIFY(db);
            const Status s = db->exec(damage);
            // A failed damage statement would leave the workspace clean, so the expected fault
            // could never appear; the SQL error is shown instead.
            QVERIFY2(s, qPrintable(s.message()));
        }
        const CheckFigures figures = checkWorkspace(m_dir->path());
        QVERIFY2(figures.faults.join(u'\n').contains(fault), qPrintable(figures.faults.join(u'\n')));
    }

    // The item-form layout or its backup: cut short, emptied, another layout, or gone once a
    // check had seen it.
    void damagedLayoutIsReported_data()
    {
        // backup chooses between the item-form layout and its backup copy. damage is "cut",
        // "empty", "other" or "remove".
        QTest::addColumn<bool>("backup");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("fault");
        QTest::newRow("layout cut short") << false << "cut" << "no es ninguno de los formatos guardados";
        QTest::newRow("backup cut short") << true << "cut" << "no es ninguno de los formatos guardados";
        QTest::newRow("layout emptied") << false << "empty" << "no es ninguno de los formatos guardados";
        QTest::newRow("backup with another value") << true << "other" << "no es ninguno de los formatos guardados";
        QTest::newRow("layout gone") << false << "remove" << "ya no existe";
        QTest::newRow("backup gone") << true << "remove" << "ya no existe";
    }
    void damagedLayoutIsReported()
    {
        QFETCH(bool, backup);
        QFETCH(QString, damage);
        QFETCH(QString, fault);
        saveLoop();
        CheckMarks marks;
        // This first check must see the file with these marks; only a file a check has already
        // seen is reported as "ya no existe" once it is gone.
        const CheckFigures before = checkWorkspace(m_dir->path(), &marks);
        QVERIFY2(before.clean(), qPrintable(before.faults.join(u'\n')));
        const QString path = backup ? itemLayoutBackupPath(paths().DirFormaBackup) : itemLayoutPath(paths().DirFormaConfig);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        file.close();
        // After the loop's last step, both files hold layout 1.
        QCOMPARE(saved, loopLayout(1).text());
        if (damage == QStringLiteral("remove")) {
            QVERIFY(file.remove());
        } else {
            QByteArray bytes;
            // Keeps the first half: a 1000-byte file is cut to 500 bytes.
            if (damage == QStringLiteral("cut"))
                bytes = saved.left(saved.size() / 2);
            else if (damage == QStringLiteral("other"))
                bytes = QByteArray(saved).replace("Top=16", "Top=17");
            // Guards against damage that changes nothing, for example if "Top=16" were absent and
            // the replace left the text as it was.
            QVERIFY(bytes != saved);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // write returns the number of bytes written, so a short write fails here.
            QCOMPARE(file.write(bytes), bytes.size());
            file.close();
        }
        const CheckFigures figures = checkWorkspace(m_dir->path(), &marks);
        QVERIFY2(figures.faults.join(u'\n').contains(fault), qPrintable(figures.faults.join(u'\n')));
    }

    // A page of the module database overwritten: the engine's check finds it.
    void damagedFileIsReported()
    {
        saveLoop();
        const QString file = Database::fileIn(paths().DirRMA);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The file must be longer than three 4096-byte pages, so the page overwritten below lies
        // wholly inside it.
        QVERIFY(f.size() > 3 * 4096);
        f.seek(2 * 4096);
        // Overwrites the third page, at offset 8192, with 4096 copies of one constant byte.
        f.write(QByteArray(4096, '\x5a'));
        f.close();
        const CheckFigures figures = checkWorkspace(m_dir->path());
        // Only requires some fault; the wording depends on what the database engine's own check
        // reports.
        QVERIFY(!figures.clean());
    }
};

QTEST_GUILESS_MAIN(TestTortureCheck)
#include "tst_torturecheck.moc"
