// A table rebuilt with one more column: what it keeps (rows, keys, indexes, the key counter),
// what a failure at any step leaves (the table as it was), and the use-lock that keeps a
// rebuild away from a table in use.
#include "data/Database.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "data/TableUseLock.h"
#include "support/TestWorkspace.h"

#include <QSqlQuery>
#include <QtTest>

using namespace k9;

// Registers RebuildStep so that it can serve as a QTest data column.
Q_DECLARE_METATYPE(k9::RebuildStep)

namespace {

const QString kItems = QStringLiteral("Items");

// An AUTOINCREMENT key, a text index in the collation, a partial unique index and a trigger.
TableDef items()
{
    // The table has an AUTOINCREMENT key, a 30-character serial that the later insert without it
    // shows to be required, a money field and a date-time. It has no explicit key list and two
    // indexes, one of them partial on I_MONTO > 0.
    return {kItems,
            {{QStringLiteral("I_CODIGO"), FieldType::AutoInc},
             {QStringLiteral("I_SERIAL"), FieldType::String, 30, true},
             {QStringLiteral("I_MONTO"), FieldType::Money},
             {QStringLiteral("I_FECHA"), FieldType::DateTime}},
            {},
            {{QStringLiteral("I_KEYSERIAL"), {QStringLiteral("I_SERIAL")}, false, true},
             {QStringLiteral("I_KEYMONTO"), {QStringLiteral("I_MONTO")}, true, false, QStringLiteral("I_MONTO > 0")}}};
}

// Returns null when the table cannot be created, so callers QVERIFY the result. Rows 1-5 get
// amounts 10000-50000. Deleting 4 and 5 leaves keys 1-3 while sqlite_sequence still holds 5.
std::shared_ptr<Database> itemsWithRows(const test::ScratchDir &dir)
{
    auto db = dir.database(QStringLiteral("RMA"));
    if (!createTable(*db, items()))
        return nullptr;
    db->exec(QStringLiteral("CREATE TABLE Log (L_TEXTO TEXT)"));
    // The trigger writes one Log row per insert: five here, so one more insert after a rebuild
    // must make six.
    db->exec(QStringLiteral("CREATE TRIGGER ItemsLog AFTER INSERT ON Items BEGIN INSERT INTO Log VALUES (new.I_SERIAL); END"));
    for (int i = 1; i <= 5; ++i)
        insertRow(*db, kItems, {{QStringLiteral("I_SERIAL"), QStringLiteral("S%1").arg(i)}, {QStringLiteral("I_MONTO"), i * 10000}});
    // The highest keys deleted: the counter stays above what the rows hold.
    db->exec(QStringLiteral("DELETE FROM Items WHERE I_CODIGO >= 4"));
    return db;
}

// Lists every schema object tied to the table, sorted. Indexes and triggers carry their SQL, but
// the table itself gives only type and name, since its own SQL changes with the new column.
QStringList schemaOf(Database &db, const QString &table)
{
    QStringList out;
    QSqlQuery q(db.handle());
    q.prepare(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE tbl_name = ? ORDER BY type, name"));
    q.addBindValue(table);
    q.exec();
    while (q.next())
        out << q.value(0).toString() + u' ' + q.value(1).toString() + (q.value(0).toString() == u"table" ? QString() : u' ' + q.value(2).toString());
    return out;
}

// Rows as "key|serial|amount" in key order, so that a comparison shows lost or altered rows.
// I_FECHA is left out.
QStringList rowsOf(Database &db)
{
    QStringList out;
    QSqlQuery q(db.handle());
    q.exec(QStringLiteral("SELECT I_CODIGO, I_SERIAL, I_MONTO FROM Items ORDER BY I_CODIGO"));
    while (q.next())
        out << QStringLiteral("%1|%2|%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return out;
}

// Returns -1 when sqlite_sequence has no row for Items or the query fails.
qint64 sequenceOf(Database &db)
{
    Query q(db);
    if (!q.run(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = :t"), {{QStringLiteral(":t"), kItems}}) || !q.next())
        return -1;
    return q.integer(QStringLiteral("seq"));
}

} // namespace

class SchemaRebuildTest : public QObject
{
    Q_OBJECT

private slots:
    void keepsRowsKeysIndexesAndCounter()
    {
        test::ScratchDir dir;
        auto db = itemsWithRows(dir);
        QVERIFY(db);
        const QStringList schemaBefore = schemaOf(*db, kItems);
        const QStringList rowsBefore = rowsOf(*db);
        {
            // The rebuild runs inside an exclusive transaction; without one it is refused, as
            // refusesWithoutTransactionOrTwice checks.
            Transaction t(*db, Transaction::Lock::Exclusive);
            QVERIFY(t.beginStatus());
            const Status s = addColumnByRebuild(*db, kItems, {QStringLiteral("I_EXTRA"), FieldType::Money});
            QVERIFY2(s, qPrintable(s.message()));
            QVERIFY(t.commit());
        }
        QCOMPARE(columnNames(*db, kItems),
                 QStringLiteral("I_CODIGO I_SERIAL I_MONTO I_FECHA I_EXTRA").split(u' '));
        QCOMPARE(rowsOf(*db), rowsBefore);
        QCOMPARE(schemaOf(*db, kItems), schemaBefore); // indexes (collation, partial) and trigger as they were
        // The counter is 5, not 3: it is kept even though the highest remaining key is 3.
        QCOMPARE(sequenceOf(*db), 5);
        // The working table the rebuild builds in must not outlive it.
        QVERIFY(!db->hasTable(kItems + QStringLiteral("_k9nueva")));

        // Keys go on after the deleted ones; NOT NULL still holds; the trigger still runs.
        QVERIFY(insertRow(*db, kItems, {{QStringLiteral("I_SERIAL"), QStringLiteral("S6")}, {QStringLiteral("I_EXTRA"), 12500}}));
        // The new row gets key 6 and does not reuse the deleted 4.
        QVERIFY(rowsOf(*db).last().startsWith(u"6|S6|"));
        // Fails because I_SERIAL is missing.
        QVERIFY(!insertRow(*db, kItems, {{QStringLiteral("I_MONTO"), 1}}));
        Query log(*db);
        QVERIFY(log.run(QStringLiteral("SELECT count(*) AS n FROM Log")) && log.next());
        QCOMPARE(log.integer(QStringLiteral("n")), 6);
    }

    // One row per step reported to the hook, with the hook failing at exactly that step.
    void failureAtAnyStepLeavesTableAsItWas_data()
    {
        QTest::addColumn<RebuildStep>("failing");
        QTest::newRow("created") << RebuildStep::Created;
        QTest::newRow("copied") << RebuildStep::Copied;
        QTest::newRow("dropped") << RebuildStep::Dropped;
        QTest::newRow("renamed") << RebuildStep::Renamed;
        QTest::newRow("indexed") << RebuildStep::Indexed;
    }
    void failureAtAnyStepLeavesTableAsItWas()
    {
        QFETCH(RebuildStep, failing);
        test::ScratchDir dir;
        auto db = itemsWithRows(dir);
        QVERIFY(db);
        const QStringList schemaBefore = schemaOf(*db, kItems);
        const QStringList rowsBefore = rowsOf(*db);
        {
            Transaction t(*db, Transaction::Lock::Exclusive);
            // The hook's failure status ends the rebuild, and its message is what the rebuild
            // returns.
            const Status s = addColumnByRebuild(*db, kItems, {QStringLiteral("I_EXTRA"), FieldType::Boolean},
                                                [failing](RebuildStep step) {
                                                    return step == failing ? Status::failure(QStringLiteral("falla"))
                                                                           : Status::ok();
                                                });
            QCOMPARE(s.message(), QStringLiteral("falla"));
        } // rolled back unfinished
        QCOMPARE(schemaOf(*db, kItems), schemaBefore);
        QCOMPARE(rowsOf(*db), rowsBefore);
        QCOMPARE(sequenceOf(*db), 5);
        QVERIFY(!db->hasTable(kItems + QStringLiteral("_k9nueva")));
    }

    void refusesWithoutTransactionOrTwice()
    {
        test::ScratchDir dir;
        auto db = itemsWithRows(dir);
        QVERIFY(db);
        // Refused because no transaction is open.
        QVERIFY(!addColumnByRebuild(*db, kItems, {QStringLiteral("I_EXTRA"), FieldType::Date}));
        Transaction t(*db, Transaction::Lock::Exclusive);
        // Refused because the column already exists: the lowercase name still matches I_SERIAL.
        QVERIFY(!addColumnByRebuild(*db, kItems, {QStringLiteral("i_serial"), FieldType::Date}));
        // Refused because the table is missing. The transaction is never committed.
        QVERIFY(!addColumnByRebuild(*db, QStringLiteral("NoExiste"), {QStringLiteral("I_EXTRA"), FieldType::Date}));
    }

    void keyedTableWithoutCounter()
    {
        // A table keyed by two text fields (no AUTOINCREMENT): the key stays the key.
        test::ScratchDir dir;
        auto db = dir.database();
        QVERIFY(createTable(*db, {QStringLiteral("Pares"),
                                  {{QStringLiteral("A"), FieldType::String, 10}, {QStringLiteral("B"), FieldType::String, 10}},
                                  {QStringLiteral("A"), QStringLiteral("B")},
                                  {}}));
        QVERIFY(insertRow(*db, QStringLiteral("Pares"), {{QStringLiteral("A"), QStringLiteral("x")}, {QStringLiteral("B"), QStringLiteral("y")}}));
        Transaction t(*db, Transaction::Lock::Exclusive);
        QVERIFY(addColumnByRebuild(*db, QStringLiteral("Pares"), {QStringLiteral("C"), FieldType::Memo}));
        QVERIFY(t.commit());
        // The duplicate (x, y) pair is refused, so the two-field key survived the rebuild.
        QVERIFY(!insertRow(*db, QStringLiteral("Pares"), {{QStringLiteral("A"), QStringLiteral("x")}, {QStringLiteral("B"), QStringLiteral("y")}}));
        // No AUTOINCREMENT column exists, so no counter table appears.
        QVERIFY(!db->hasTable(QStringLiteral("sqlite_sequence")));
    }

    void useLock()
    {
        test::ScratchDir dir;
        const QString rma = dir.dir(QStringLiteral("RMA"));
        TableUseLock reception;
        TableUseLock other;
        // Shared holders may coexist. An exclusive request is refused while any shared holder
        // remains, and once granted it keeps new shared requests out of the same table only.
        QVERIFY(reception.acquire(rma, kItems, TableUseLock::Mode::Shared));
        QVERIFY(other.acquire(rma, kItems, TableUseLock::Mode::Shared)); // two windows may share it

        TableUseLock restructure;
        QVERIFY(!restructure.acquire(rma, kItems, TableUseLock::Mode::Exclusive)); // refused at once
        QVERIFY(!restructure.isHeld());
        reception.release();
        QVERIFY(!restructure.acquire(rma, kItems, TableUseLock::Mode::Exclusive));
        other.release();
        QVERIFY(restructure.acquire(rma, kItems, TableUseLock::Mode::Exclusive));
        QVERIFY(!reception.acquire(rma, kItems, TableUseLock::Mode::Shared)); // no window opens it meanwhile
        QVERIFY(reception.acquire(rma, QStringLiteral("Otra"), TableUseLock::Mode::Shared)); // per table
        // Assigning an empty lock gives up the exclusive one, so that shared use of the table is
        // possible again.
        restructure = TableUseLock();
        QVERIFY(other.acquire(rma, kItems, TableUseLock::Mode::Shared));
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(SchemaRebuildTest)
#include "tst_schemarebuild.moc"
