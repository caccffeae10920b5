// Connections, transactions over two directories, savepoints, bound values.
#include "data/Database.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "data/Table.h"
#include "support/TestWorkspace.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QtTest>

#include <sqlite3.h>

#include <atomic>
#include <thread>

using namespace k9;

namespace {

TableDef notes()
{
    // A table with an auto-increment key, a 200-character text and a money column; its last two
    // lists are left empty.
    return {QStringLiteral("Notas"),
            {{QStringLiteral("N_CODIGO"), FieldType::AutoInc},
             {QStringLiteral("N_TEXTO"), FieldType::String, 200},
             {QStringLiteral("N_MONTO"), FieldType::Money}},
            {},
            {}};
}

TableDef clients()
{
    // A table keyed on its 20-character code column.
    return {QStringLiteral("Clientes"),
            {{QStringLiteral("C_CODIGO"), FieldType::String, 20, true},
             {QStringLiteral("C_NOMBRE"), FieldType::String, 60}},
            {QStringLiteral("C_CODIGO")},
            {}};
}

qint64 countRows(Database &db, const QString &table)
{
    Query q(db);
    // The table name goes through quoteIdentifier. A failed query or a missing row gives −1, which
    // fails any comparison with a real count.
    if (!q.run(QStringLiteral("SELECT count(*) AS n FROM ") + quoteIdentifier(table)) || !q.next())
        return -1;
    return q.integer(QStringLiteral("n"));
}

} // namespace

class DatabaseTest : public QObject
{
    Q_OBJECT

private slots:
    void openingNeverCreatesAMissingDatabase()
    {
        test::ScratchDir scratch;
        const QString dir = scratch.dir(QStringLiteral("vacio"));
        Status status = Status::ok();
        // Existing mode refuses a directory with no database file: the status reports a failure,
        // and no file is created.
        QVERIFY(!Database::open(dir, Database::OpenMode::Existing, &status));
        QVERIFY(!status.isOk());
        // No shared connection is found for the directory afterwards.
        QVERIFY(!Database::shared(dir));
        QVERIFY(!QFileInfo::exists(Database::fileIn(dir)));
    }

    void doubleQuotedStringsFailLoudly()
    {
        test::ScratchDir scratch;
        auto db = scratch.database();
        QVERIFY(createTable(*db, clients()));
        // A double-quoted "literal" is an identifier: an unknown column, not a string.
        QVERIFY(!db->exec(QStringLiteral("SELECT * FROM Clientes WHERE C_CODIGO = \"X\"")));
    }

    void valuesWithQuotesAndKeywordsRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        // Each value is passed only as a bound parameter, and none of these texts may change the
        // statement.
        QTest::newRow("quotes") << QStringLiteral("O'Brien \"el\" ''");
        QTest::newRow("statement") << QStringLiteral("x'); DROP TABLE Clientes; --");
        QTest::newRow("keywords") << QStringLiteral("SELECT * FROM Clientes WHERE 1=1 OR");
        QTest::newRow("wildcards") << QStringLiteral("100% _a_ \\ ñÑáé");
    }

    void valuesWithQuotesAndKeywordsRoundTrip()
    {
        QFETCH(QString, value);
        test::ScratchDir scratch;
        auto db = scratch.database();
        QVERIFY(createTable(*db, clients()));
        Table t(QStringLiteral("Clientes"));
        t.setDatabase(db);
        QVERIFY(t.open());
        t.insert();
        QVERIFY(t.setValue(QStringLiteral("C_CODIGO"), value));
        QVERIFY(t.setValue(QStringLiteral("C_NOMBRE"), value));
        QVERIFY(t.post());

        // The row is found by key and then by a query with a named parameter; both must return the
        // text as stored.
        QVERIFY(t.findKey({value}));
        QCOMPARE(t.text(QStringLiteral("C_NOMBRE")), value);
        Query q(*db);
        QVERIFY(q.run(QStringLiteral("SELECT C_NOMBRE FROM Clientes WHERE C_CODIGO = :c"), {{QStringLiteral("c"), value}}));
        QVERIFY(q.next());
        QCOMPARE(q.text(QStringLiteral("C_NOMBRE")), value);
        // Clientes is still the only table, so the DROP TABLE inside a value never ran.
        QCOMPARE(db->tables(), QStringList{QStringLiteral("Clientes")});
    }

    void transactionOverBothDirectories()
    {
        test::ScratchDir scratch;
        const QString data = scratch.dir(QStringLiteral("Data"));
        const QString rma = scratch.dir(QStringLiteral("Data/RMA"));
        QVERIFY(createTable(*scratch.database(QStringLiteral("Data")), clients()));
        QVERIFY(createTable(*scratch.database(QStringLiteral("Data/RMA")), notes()));

        auto db = Database::open(rma, Database::OpenMode::Existing);
        QVERIFY(db);
        // The data file is attached as "datos", so the unqualified table names below reach either
        // file, and schemaOf reports which schema holds a table.
        QVERIFY(db->attach(data, QStringLiteral("datos")));
        QCOMPARE(db->schemaOf(QStringLiteral("Clientes")), QStringLiteral("datos"));

        // Writes one row to each file inside whatever transaction is open, and succeeds only if
        // both inserts do.
        auto write = [&](const QString &code) {
            return db->exec(QStringLiteral("INSERT INTO Notas (N_TEXTO, N_MONTO) VALUES (?, ?)"),
                            {code, QVariant::fromValue(Money::fromRaw(12345))})
                   && db->exec(QStringLiteral("INSERT INTO Clientes (C_CODIGO, C_NOMBRE) VALUES (?, ?)"),
                               {code, code});
        };
        {
            Transaction tx(*db);
            QVERIFY(tx.beginStatus());
            QVERIFY(write(QStringLiteral("A")));
            QVERIFY(db->inTransaction());
            // A duplicate key is fatal: the whole save is rolled back.
            QVERIFY(!db->exec(QStringLiteral("INSERT INTO Clientes (C_CODIGO) VALUES (?)"), {QStringLiteral("A")}));
            // The rollback undoes the rows already written in both files, not only the failed
            // statement.
            QVERIFY(tx.rollback());
        }
        QCOMPARE(countRows(*db, QStringLiteral("Notas")), 0);
        QCOMPARE(countRows(*db, QStringLiteral("Clientes")), 0);
        {
            Transaction tx(*db);
            QVERIFY(write(QStringLiteral("B")));
            // destroyed without commit: rolled back
        }
        QCOMPARE(countRows(*db, QStringLiteral("Notas")), 0);
        {
            Transaction tx(*db);
            QVERIFY(write(QStringLiteral("C")));
            QVERIFY(tx.commit());
        }
        // Both files hold the committed rows, seen from fresh connections.
        QCOMPARE(countRows(*Database::open(rma, Database::OpenMode::Existing), QStringLiteral("Notas")), 1);
        QCOMPARE(countRows(*Database::open(data, Database::OpenMode::Existing), QStringLiteral("Clientes")), 1);
    }

    void savepointUndoesOnlyItsOwnPart()
    {
        test::ScratchDir scratch;
        auto db = scratch.database();
        QVERIFY(createTable(*db, clients()));
        QVERIFY(createTable(*db, notes()));
        Transaction tx(*db);
        QVERIFY(db->exec(QStringLiteral("INSERT INTO Clientes (C_CODIGO) VALUES ('1')")));
        {
            // A savepoint inside the transaction: rolling it back drops only the note, while
            // releasing the next one keeps its client row.
            Savepoint cash(*db, QStringLiteral("caja"));
            QVERIFY(cash.beginStatus());
            QVERIFY(db->exec(QStringLiteral("INSERT INTO Notas (N_TEXTO) VALUES ('movimiento')")));
            QVERIFY(cash.rollback());
        }
        {
            Savepoint kept(*db, QStringLiteral("resto"));
            QVERIFY(db->exec(QStringLiteral("INSERT INTO Clientes (C_CODIGO) VALUES ('2')")));
            QVERIFY(kept.release());
        }
        QVERIFY(tx.commit());
        QCOMPARE(countRows(*db, QStringLiteral("Clientes")), 2);
        QCOMPARE(countRows(*db, QStringLiteral("Notas")), 0);
        // A savepoint name that is not a plain identifier is refused before anything runs.
        QVERIFY(!Savepoint(*db, QStringLiteral("x; DROP TABLE Notas")).beginStatus());
    }

    void aHeldWriteLockMakesTheOtherWaitThenFail()
    {
        test::ScratchDir scratch;
        auto first = scratch.database();
        QVERIFY(createTable(*first, notes()));
        auto second = Database::open(scratch.path(), Database::OpenMode::Existing);
        Transaction holder(*first);
        QVERIFY(holder.beginStatus());
        QElapsedTimer timer;
        timer.start();
        // The second connection tries to begin while the first holds the write lock. It waits
        // about the busy timeout, with 100 ms allowed for an early return, then fails.
        Transaction waiter(*second);
        QVERIFY(!waiter.beginStatus());
        QVERIFY(timer.elapsed() >= Database::kBusyTimeoutMs - 100);
        QVERIFY(holder.commit());
        // Once the holder has committed, the same connection begins at once.
        Transaction later(*second);
        QVERIFY(later.beginStatus());
    }

    void aWriteLockHeldForSecondsIsWaitedFor()
    {
        // Another workstation keeps the write lock for 2.5 s: longer than a short wait,
        // well within ours. The save waits and goes through.
        test::ScratchDir scratch;
        auto db = scratch.database();
        QVERIFY(createTable(*db, notes()));
        const QByteArray file = Database::fileIn(scratch.path()).toUtf8();
        // Shared with the thread, which sets it when it holds the lock and again when it commits
        // or fails.
        std::atomic<int> state{0}; // 1 locked, 2 released, -1 failed
        std::thread other([&] {
            sqlite3 *handle = nullptr;
            // A second, raw SQLite connection on another thread takes the write lock at once with
            // BEGIN IMMEDIATE.
            if (sqlite3_open(file.constData(), &handle) != SQLITE_OK
                || sqlite3_exec(handle, "BEGIN IMMEDIATE; INSERT INTO Notas (N_TEXTO) VALUES ('otra')", nullptr,
                                nullptr, nullptr)
                       != SQLITE_OK) {
                state = -1;
            } else {
                state = 1;
                std::this_thread::sleep_for(std::chrono::milliseconds(2500));
                state = sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? 2 : -1;
            }
            sqlite3_close(handle);
        });
        // Waits until the thread holds the lock, so timing starts with the lock already taken.
        while (state == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QElapsedTimer timer;
        timer.start();
        Transaction tx(*db);
        const Status begun = tx.beginStatus();
        const qint64 waited = timer.elapsed();
        other.join();
        QCOMPARE(state.load(), 2);
        QVERIFY2(begun, qPrintable(begun.message()));
        // The lock stays held for about 2.5 s after the thread reports it; 1500 ms leaves room for
        // polling and scheduling delays.
        QVERIFY(waited >= 1500);
        QVERIFY(db->exec(QStringLiteral("INSERT INTO Notas (N_TEXTO) VALUES ('nuestra')")));
        QVERIFY(tx.commit());
        // Both the thread's row and this one are there.
        QCOMPARE(countRows(*db, QStringLiteral("Notas")), 2);
    }

    void aFailedReleaseLeavesTheSavepointToRollBack()
    {
        // RELEASE of the outermost savepoint commits; a deferred foreign key broken inside
        // it makes that fail, and the savepoint must still undo its part.
        test::ScratchDir scratch;
        auto db = scratch.database();
        // The deferred key below is checked only at commit, and only because foreign keys are
        // switched on for this connection.
        QVERIFY(db->exec(QStringLiteral("PRAGMA foreign_keys = ON")));
        QVERIFY(db->exec(QStringLiteral("CREATE TABLE Padre (P_ID INTEGER PRIMARY KEY)")));
        QVERIFY(db->exec(QStringLiteral("CREATE TABLE Hijo (H_PADRE INTEGER REFERENCES Padre (P_ID) "
                                        "DEFERRABLE INITIALLY DEFERRED)")));
        {
            Savepoint movement(*db, QStringLiteral("movimiento"));
            QVERIFY(movement.beginStatus());
            QVERIFY(db->exec(QStringLiteral("INSERT INTO Hijo (H_PADRE) VALUES (7)")));
            // RELEASE fails on the broken key, yet the transaction stays open, so the rollback can
            // still undo the insert.
            QVERIFY(!movement.release());
            QVERIFY(db->inTransaction());
            QVERIFY(movement.rollback());
        }
        QVERIFY(!db->inTransaction());
        QCOMPARE(countRows(*db, QStringLiteral("Hijo")), 0);
    }

    void aTableLookupThatFailsIsAnError()
    {
        test::ScratchDir scratch;
        auto db = scratch.database();
        QVERIFY(createTable(*db, notes()));
        // The status starts as a failure, so the checks below see it overwritten with success.
        Status status = Status::failure(QStringLiteral("sin mirar"));
        // The table name matches regardless of case.
        QVERIFY(db->hasTable(QStringLiteral("notas"), QStringLiteral("main"), &status));
        QVERIFY(status);
        QVERIFY(!db->hasTable(QStringLiteral("Otra"), QStringLiteral("main"), &status));
        QVERIFY(status); // not there: no error
        // A schema that is not attached cannot be looked at: an error, not "not there".
        QVERIFY(!db->hasTable(QStringLiteral("Notas"), QStringLiteral("datos"), &status));
        QVERIFY(!status);
        QVERIFY(!status.message().isEmpty());
    }

    void aLookupPerRowReusesItsStatement()
    {
        test::ScratchDir scratch;
        auto db = scratch.database();
        QVERIFY(createTable(*db, clients()));
        for (int i = 0; i < 50; ++i)
            QVERIFY(insertRow(*db, QStringLiteral("Clientes"),
                              {{QStringLiteral("C_CODIGO"), QString::number(i)}, {QStringLiteral("C_NOMBRE"), QStringLiteral("N%1").arg(i)}}));
        const QString lookup = QStringLiteral("SELECT C_NOMBRE FROM Clientes WHERE C_CODIGO = :code");
        // The count of kept statements before the walk, as the baseline for the check at the end.
        const qsizetype kept = db->keptStatements();
        // The same look-up nested in a walk over the same statement text: each reads its own rows.
        Query outer(*db);
        QVERIFY(outer.run(QStringLiteral("SELECT C_CODIGO FROM Clientes ORDER BY rowid")));
        int rows = 0;
        while (outer.next()) {
            Query inner(*db);
            // The parameter name is given here with its colon and elsewhere without one; both
            // forms are accepted.
            QVERIFY(inner.run(lookup, {{QStringLiteral(":code"), outer.text(QStringLiteral("C_CODIGO"))}}));
            QVERIFY(inner.next());
            QCOMPARE(inner.text(QStringLiteral("C_NOMBRE")), QStringLiteral("N%1").arg(rows));
            Query same(*db); // the kept statement is busy: another one serves
            QVERIFY(same.run(lookup, {{QStringLiteral(":code"), QStringLiteral("0")}}));
            QVERIFY(same.next());
            QCOMPARE(same.text(QStringLiteral("C_NOMBRE")), QStringLiteral("N0"));
            // The inner query still has its own row after the other query ran the same text.
            QCOMPARE(inner.text(QStringLiteral("C_NOMBRE")), QStringLiteral("N%1").arg(rows));
            ++rows;
        }
        QCOMPARE(rows, 50);
        // Fifty look-ups, prepared once: the walk and the look-up are all that was kept.
        QCOMPARE(db->keptStatements(), kept + 2);
        Query bad(*db);
        // A statement that fails to prepare is not kept.
        QVERIFY(!bad.run(QStringLiteral("SELECT NADA FROM Clientes")));
        QCOMPARE(db->keptStatements(), kept + 2);
    }

    void aKeptStatementHoldsNoLock()
    {
        test::ScratchDir scratch;
        auto db = scratch.database();
        QVERIFY(createTable(*db, clients()));
        for (int i = 0; i < 3; ++i)
            QVERIFY(insertRow(*db, QStringLiteral("Clientes"), {{QStringLiteral("C_CODIGO"), QString::number(i)}}));
        {
            Query q(*db);
            QVERIFY(q.run(QStringLiteral("SELECT C_CODIGO FROM Clientes")));
            QVERIFY(q.next()); // rows left unread
        }
        // The walk's statement stays kept after its query is destroyed with rows unread.
        QVERIFY(db->keptStatements() > 0);
        // Another workstation writes at once: no read lock was left behind.
        auto other = Database::open(scratch.path(), Database::OpenMode::Existing);
        QElapsedTimer timer;
        timer.start();
        Transaction tx(*other);
        QVERIFY(tx.beginStatus());
        QVERIFY(other->exec(QStringLiteral("INSERT INTO Clientes (C_CODIGO) VALUES ('9')")));
        QVERIFY(tx.commit());
        // Done in under a second, so no busy wait happened.
        QVERIFY(timer.elapsed() < 1000);
    }

    void columnsAreAddedAndDropped()
    {
        test::ScratchDir scratch;
        auto db = scratch.database();
        QVERIFY(createTable(*db, notes()));
        QVERIFY(db->exec(QStringLiteral("INSERT INTO Notas (N_TEXTO) VALUES ('viejo')")));
        // Added to a table that already has a row; the new column then reads as null for that row.
        QVERIFY(addColumn(*db, QStringLiteral("Notas"), {QStringLiteral("RMD_ZCAMPO1"), FieldType::Money, 0, true}));
        QVERIFY(addColumn(*db, QStringLiteral("Notas"), {QStringLiteral("RMD_ZCAMPO2"), FieldType::Date}));
        Table t(QStringLiteral("Notas"));
        t.setDatabase(db);
        QVERIFY(t.open());
        QCOMPARE(t.fieldType(QStringLiteral("RMD_ZCAMPO1")), FieldType::Money);
        QCOMPARE(t.fieldType(QStringLiteral("RMD_ZCAMPO2")), FieldType::Date);
        QVERIFY(t.isNull(QStringLiteral("RMD_ZCAMPO1")));
        t.close();
        QVERIFY(dropColumn(*db, QStringLiteral("Notas"), QStringLiteral("RMD_ZCAMPO1")));
        // A column name carrying extra SQL is refused.
        QVERIFY(!dropColumn(*db, QStringLiteral("Notas"), QStringLiteral("N_TEXTO; --")));
        // Reopened after the drop, the table no longer has the column, and the old row's text is
        // intact.
        QVERIFY(t.open());
        QVERIFY(!t.hasField(QStringLiteral("RMD_ZCAMPO1")));
        QCOMPARE(t.text(QStringLiteral("N_TEXTO")), QStringLiteral("viejo"));
    }
};

QTEST_GUILESS_MAIN(DatabaseTest)
#include "tst_database.moc"
