// The table cursor: index order, ranges, filters, finding, editing, typed values.
#include "data/Query.h"
#include "data/Schema.h"
#include "data/Table.h"
#include "support/TestWorkspace.h"

#include <QtTest>

using namespace k9;

namespace {

// Defines Items with one field of each type the tests touch, I_DOC limited to 8, an empty third
// list, and the I_KEYDOC index over I_DOC then I_STATUS that every Fixture selects.
TableDef items()
{
    return {QStringLiteral("Items"),
            {{QStringLiteral("I_ID"), FieldType::AutoInc},
             {QStringLiteral("I_DOC"), FieldType::String, 8},
             {QStringLiteral("I_STATUS"), FieldType::Integer},
             {QStringLiteral("I_MONTO"), FieldType::Money},
             {QStringLiteral("I_HOST"), FieldType::Boolean},
             {QStringLiteral("I_FECHA"), FieldType::Date},
             {QStringLiteral("I_HORA"), FieldType::DateTime},
             {QStringLiteral("I_IMAGEN"), FieldType::Blob}},
            {},
            {{QStringLiteral("I_KEYDOC"), {QStringLiteral("I_DOC"), QStringLiteral("I_STATUS")}}}};
}

// (doc, status) rows, some with NULLs, inserted in this order.
const QList<QPair<QVariant, QVariant>> kRows = {
    {QStringLiteral("B"), 2}, {QStringLiteral("A"), 3}, {QVariant(), 1},       {QStringLiteral("B"), QVariant()},
    {QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}, {QVariant(), QVariant()}, {QStringLiteral("C"), 1},
};

// Each test builds its own Fixture, so every test starts from the same eight rows in a fresh
// scratch database.
struct Fixture
{
    test::ScratchDir scratch;
    // Members initialize in declaration order, so scratch must stay above db, which is taken from
    // it; table is only bound to db in the constructor body.
    std::shared_ptr<Database> db = scratch.database();
    Table table{QStringLiteral("Items")};

    Fixture()
    {
        // qFatal ends the whole run, since no test could proceed without the table.
        if (!createTable(*db, items()))
            qFatal("cannot create Items");
        // Inserting in kRows order gives rowids 1 to 8 in that order, and tests below rely on
        // these ids: rowid 1 is ("B", 2) and rowid 6 is its duplicate.
        for (const auto &[doc, status] : kRows)
            db->exec(QStringLiteral("INSERT INTO Items (I_DOC, I_STATUS) VALUES (?, ?)"), {doc, status});
        // The cursor is bound, opened and then put on I_KEYDOC, which is the order every test
        // starts from unless it changes the index.
        table.setDatabase(db);
        table.open();
        table.setIndex(QStringLiteral("I_KEYDOC"));
    }

    // Row ids in the engine's own order for the index, NULLs first.
    QList<qint64> expectedOrder(const QString &where = QString())
    {
        Query q(*db);
        // rowid breaks ties between equal keys, as for rows 1 and 6, so for kRows the full order
        // is 7, 3, 5, 2, 4, 1, 6, 8; where is spliced before ORDER BY, so it must be a whole WHERE
        // clause or empty.
        q.run(QStringLiteral("SELECT rowid AS id FROM Items ") + where + QStringLiteral(" ORDER BY I_DOC, I_STATUS, rowid"));
        QList<qint64> ids;
        while (q.next())
            ids << q.integer(QStringLiteral("id"));
        return ids;
    }

    QList<qint64> walkForward()
    {
        QList<qint64> ids;
        // Collects rowids from first() through next() until one fails, which is the cursor's
        // forward order within any range or filter.
        for (bool ok = table.first(); ok; ok = table.next())
            ids << table.rowId();
        return ids;
    }

    QList<qint64> walkBackward()
    {
        QList<qint64> ids;
        // Walks from last() with prior() and prepends, so the list comes out in forward order and
        // compares directly with expectedOrder.
        for (bool ok = table.last(); ok; ok = table.prior())
            ids.prepend(table.rowId());
        return ids;
    }
};

} // namespace

class TableTest : public QObject
{
    Q_OBJECT

private slots:
    void movesInIndexOrderBothWaysThroughNulls()
    {
        Fixture f;
        const QList<qint64> expected = f.expectedOrder();
        // All eight inserted rows must be in the expected list before the walks are compared with
        // it.
        QCOMPARE(expected.size(), kRows.size());
        QCOMPARE(f.walkForward(), expected);
        QCOMPARE(f.walkBackward(), expected);
        // The failed prior() that ended walkBackward leaves the cursor at the beginning, so bof()
        // holds.
        QVERIFY(f.table.bof());
        // An empty index name falls back to rowid order, which is insertion order here; an unknown
        // name is refused with false.
        QVERIFY(f.table.setIndex(QString()));
        QCOMPARE(f.walkForward(), (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8}));
        QVERIFY(!f.table.setIndex(QStringLiteral("NO_EXISTE")));
    }

    void rangesAndFilters_data()
    {
        // Each row gives the range bounds, the filter with its ? values, and the SQL WHERE that
        // selects the same rows for expectedOrder.
        QTest::addColumn<QVariantList>("from");
        QTest::addColumn<QVariantList>("to");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QVariantList>("filterValues");
        QTest::addColumn<QString>("where");

        const QVariantList none;
        QTest::newRow("one document") << QVariantList{QStringLiteral("B")} << QVariantList{QStringLiteral("B")}
                                      << QString() << none << QStringLiteral("WHERE I_DOC = 'B'");
        QTest::newRow("document and status")
            << QVariantList{QStringLiteral("B"), 2} << QVariantList{QStringLiteral("B"), 2} << QString() << none
            << QStringLiteral("WHERE I_DOC = 'B' AND I_STATUS = 2");
        // Bounds compare as whole keys: from ("A", 2) skips row 5 ("A", 1) but keeps row 2 ("A",
        // 3), and up to ("B", 2) keeps row 4 because its NULL status sorts before 2, giving 2, 4,
        // 1, 6.
        QTest::newRow("between documents")
            << QVariantList{QStringLiteral("A"), 2} << QVariantList{QStringLiteral("B"), 2} << QString() << none
            << QStringLiteral("WHERE (I_DOC = 'A' AND I_STATUS >= 2) OR (I_DOC = 'B' AND (I_STATUS <= 2 OR I_STATUS IS NULL))");
        // A NULL bound selects the NULL documents, rows 7 and 3 in index order.
        QTest::newRow("null document") << QVariantList{QVariant()} << QVariantList{QVariant()} << QString() << none
                                       << QStringLiteral("WHERE I_DOC IS NULL");
        // A shorter bound acts as a key prefix: from ("A") takes every A row, and the upper bound
        // stops at the NULL-status B row, giving 5, 2, 4.
        QTest::newRow("up to a null status")
            << QVariantList{QStringLiteral("A")} << QVariantList{QStringLiteral("B"), QVariant()} << QString() << none
            << QStringLiteral("WHERE I_DOC = 'A' OR (I_DOC = 'B' AND I_STATUS IS NULL)");
        // The ? is bound from filterValues; status 1 selects rows 3, 5 and 8.
        QTest::newRow("filter") << none << none << QStringLiteral("I_STATUS = ?") << QVariantList{1}
                                << QStringLiteral("WHERE I_STATUS = 1");
        // Range and filter combine: NULL documents fall outside A..C, and row 4 drops out because
        // a NULL status does not satisfy <> 2, leaving 5, 2, 8.
        QTest::newRow("range and filter")
            << QVariantList{QStringLiteral("A")} << QVariantList{QStringLiteral("C")} << QStringLiteral("I_STATUS <> ?")
            << QVariantList{2} << QStringLiteral("WHERE I_DOC >= 'A' AND I_STATUS <> 2");
    }

    void rangesAndFilters()
    {
        QFETCH(QVariantList, from);
        QFETCH(QVariantList, to);
        QFETCH(QString, filter);
        QFETCH(QVariantList, filterValues);
        QFETCH(QString, where);
        Fixture f;
        // A range is set only when a bound is given, so the filter-only row checks a cursor with
        // no range at all.
        if (!from.isEmpty() || !to.isEmpty())
            f.table.setRange(from, to);
        if (!filter.isEmpty())
            f.table.setFilter(filter, filterValues);
        const QList<qint64> expected = f.expectedOrder(where);
        QCOMPARE(f.walkForward(), expected);
        QCOMPARE(f.walkBackward(), expected);
        // recordCount counts only the rows inside the range and filter, not the whole table.
        QCOMPARE(f.table.recordCount(), expected.size());
        // The filter in force reads back as given, so a caller can restore it later.
        QCOMPARE(f.table.filter(), filter);
        QCOMPARE(f.table.filterValues(), filterValues);
        // clearFilter empties both the text and its bound values.
        f.table.clearFilter();
        QVERIFY(f.table.filter().isEmpty() && f.table.filterValues().isEmpty());
    }

    void findsByKeyPrefix()
    {
        Fixture f;
        // The key ("B", 2) matches rows 1 and 6; the find lands on the first in index order, rowid
        // 1, and next() reaches its duplicate.
        QVERIFY(f.table.findKey({QStringLiteral("B"), 2}));
        QCOMPARE(f.table.rowId(), 1);
        QVERIFY(f.table.next());
        QCOMPARE(f.table.rowId(), 6);
        // A one-value key matches by prefix, landing on the first A row, rowid 5 with status 1.
        QVERIFY(f.table.findKey({QStringLiteral("A")}));
        QCOMPARE(f.table.integer(QStringLiteral("I_STATUS")), 1);
        // Not found: the cursor stays where it was.
        QVERIFY(!f.table.findKey({QStringLiteral("A"), 9}));
        QCOMPARE(f.table.rowId(), 5);
        // A miss is not an error: the last status still tests true.
        QVERIFY(f.table.lastStatus());
    }

    void insertsEditsAndDeletes()
    {
        Fixture f;
        // insert() starts a new row that is only written by post(); a refused setValue for an
        // unknown field does not stop the post.
        f.table.insert();
        QVERIFY(f.table.setValue(QStringLiteral("I_DOC"), QStringLiteral("Z")));
        QVERIFY(!f.table.setValue(QStringLiteral("NO_EXISTE"), 1));
        QVERIFY(f.table.post());
        // Eight rows exist, so the engine gives the new row 9, and rowId() reads the same value.
        QCOMPARE(f.table.integer(QStringLiteral("I_ID")), 9); // filled by the engine
        QCOMPARE(f.table.rowId(), 9);
        QCOMPARE(f.table.text(QStringLiteral("I_DOC")), QStringLiteral("Z"));

        // After post the cursor is in neither insert nor edit, so setValue fails until edit() is
        // called.
        QVERIFY(!f.table.setValue(QStringLiteral("I_STATUS"), 4)); // not in edit
        QVERIFY(f.table.findKey({QStringLiteral("C")}));
        QVERIFY(f.table.edit());
        QVERIFY(f.table.setValue(QStringLiteral("I_STATUS"), 7));
        // cancel() drops the pending value, so the row still reads status 1.
        f.table.cancel();
        QCOMPARE(f.table.integer(QStringLiteral("I_STATUS")), 1);
        QVERIFY(f.table.edit());
        QVERIFY(f.table.setValue(QStringLiteral("I_STATUS"), 7));
        QVERIFY(f.table.post());
        // The posted key moves the row within the index, so it is found under its new key ("C",
        // 7).
        QVERIFY(f.table.findKey({QStringLiteral("C"), 7}));

        // Deleting moves to the row that followed, or back when it was the last.
        QVERIFY(f.table.remove());
        // Index order is now 7, 3, 5, 2, 4, 1, 6, 8, 9, so removing row 8 moved the cursor to row
        // 9, "Z".
        QCOMPARE(f.table.text(QStringLiteral("I_DOC")), QStringLiteral("Z"));
        QVERIFY(f.table.remove());
        // Row 9 was last in order, so removing it moves back to row 6 ("B", 2) and sets eof().
        QCOMPARE(f.table.text(QStringLiteral("I_DOC")), QStringLiteral("B"));
        QVERIFY(f.table.eof());
        // Nine rows less the two removed leaves seven, one fewer than kRows.
        QCOMPARE(f.table.recordCount(), kRows.size() - 1);
    }

    void typedValuesRoundTrip()
    {
        Fixture f;
        const Money amount = Money::fromRaw(-123456789012345);
        const QDate day(2026, 12, 11);
        const QDateTime moment(day, QTime(14, 5, 9));
        // 3 + 1677 = 1680 bytes that include a zero byte, so a round trip that stopped at the
        // first zero would fail.
        const QByteArray image = QByteArray("\x00\x01\xff", 3) + QByteArray(1677, '\x7f');
        f.table.insert();
        QVERIFY(f.table.setValue(QStringLiteral("I_MONTO"), QVariant::fromValue(amount)));
        QVERIFY(f.table.setValue(QStringLiteral("I_HOST"), true));
        QVERIFY(f.table.setValue(QStringLiteral("I_FECHA"), day));
        QVERIFY(f.table.setValue(QStringLiteral("I_HORA"), moment));
        QVERIFY(f.table.setValue(QStringLiteral("I_IMAGEN"), image));
        QVERIFY(f.table.post());
        QCOMPARE(f.table.money(QStringLiteral("I_MONTO")), amount);
        // value() hands the amount back wrapped in a QVariant holding a Money, not as a plain
        // number.
        QCOMPARE(f.table.value(QStringLiteral("I_MONTO")).value<Money>(), amount);
        QVERIFY(f.table.boolean(QStringLiteral("I_HOST")));
        QCOMPARE(f.table.date(QStringLiteral("I_FECHA")), day);
        QCOMPARE(f.table.dateTime(QStringLiteral("I_HORA")), moment);
        QCOMPARE(f.table.blob(QStringLiteral("I_IMAGEN")), image);

        // Stored forms: raw ten-thousandths, 0/1, ISO text.
        Query q(*f.db);
        // Reads the columns directly, bypassing the cursor's conversions, to check the form the
        // engine keeps.
        QVERIFY(q.run(QStringLiteral("SELECT I_MONTO, I_HOST, I_FECHA, I_HORA FROM Items WHERE I_ID = :id"),
                      {{QStringLiteral("id"), f.table.rowId()}}));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), amount.raw());
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(q.value(2).toString(), QStringLiteral("2026-12-11"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("2026-12-11 14:05:09"));

        // Empty values read as zero, false, null.
        QVERIFY(f.table.first());
        QCOMPARE(f.table.money(QStringLiteral("I_MONTO")), Money());
        QVERIFY(!f.table.boolean(QStringLiteral("I_HOST")));
        QVERIFY(f.table.date(QStringLiteral("I_FECHA")).isNull());
        // For the same NULL, date() gives a null QDate while value() gives an invalid QVariant.
        QVERIFY(!f.table.value(QStringLiteral("I_FECHA")).isValid());
    }

    void aMissingTableDoesNotOpen()
    {
        Fixture f;
        Table missing(QStringLiteral("NoEsta"));
        missing.setDatabase(f.db);
        // exists() is false for a name the database lacks; open() then fails, the cursor stays
        // inactive and first() also fails.
        QVERIFY(!missing.exists());
        QVERIFY(!missing.open());
        QVERIFY(!missing.isActive());
        QVERIFY(!missing.first());
    }

    // What a field is given is stored in its type or refused with the field's name: never
    // a silent zero, a cut fraction or a wrong scale.
    void valuesConvertToTheFieldTypeOrFail_data()
    {
        // field and value feed setValue, accepted tells whether it must succeed, and stored is the
        // column's expected text.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QVariant>("stored"); // invalid: NULL
        const QVariant refused;
        // Money is kept in ten-thousandths: "12.50" becomes 125000, 12 whole units 120000, and
        // 0.25 becomes 2500.
        QTest::newRow("money text") << QStringLiteral("I_MONTO") << QVariant(QStringLiteral("12.50")) << true << QVariant(qlonglong(125000));
        QTest::newRow("money text that is no amount") << QStringLiteral("I_MONTO") << QVariant(QStringLiteral("12,5x")) << false << refused;
        QTest::newRow("money from whole units") << QStringLiteral("I_MONTO") << QVariant(12) << true << QVariant(qlonglong(120000));
        QTest::newRow("money from a double") << QStringLiteral("I_MONTO") << QVariant(0.25) << true << QVariant(qlonglong(2500));
        // Blank text counts as empty and stores NULL rather than zero.
        QTest::newRow("money empty text") << QStringLiteral("I_MONTO") << QVariant(QStringLiteral(" ")) << true << QVariant();
        // Surrounding spaces are trimmed before the integer is read.
        QTest::newRow("integer text") << QStringLiteral("I_STATUS") << QVariant(QStringLiteral(" 42 ")) << true << QVariant(qlonglong(42));
        QTest::newRow("text in an integer") << QStringLiteral("I_STATUS") << QVariant(QStringLiteral("cuatro")) << false << refused;
        // A fraction is refused rather than cut to 2, and bytes are refused even when they hold a
        // digit.
        QTest::newRow("fraction in an integer") << QStringLiteral("I_STATUS") << QVariant(2.5) << false << refused;
        QTest::newRow("bytes in an integer") << QStringLiteral("I_STATUS") << QVariant(QByteArray("1")) << false << refused;
        // Money in a text field is written as its decimal amount: raw 12500 becomes "1.25".
        QTest::newRow("money in text") << QStringLiteral("I_DOC") << QVariant::fromValue(Money::fromRaw(12500)) << true << QVariant(QStringLiteral("1.25"));
        QTest::newRow("date text") << QStringLiteral("I_FECHA") << QVariant(QStringLiteral("2026-02-28")) << true << QVariant(QStringLiteral("2026-02-28"));
        // Dates are checked, so 30 February is refused rather than rolled over.
        QTest::newRow("no such date") << QStringLiteral("I_FECHA") << QVariant(QStringLiteral("2026-02-30")) << false << refused;
        QTest::newRow("boolean word") << QStringLiteral("I_HOST") << QVariant(QStringLiteral("quizá")) << false << refused;
        QTest::newRow("text in a blob") << QStringLiteral("I_IMAGEN") << QVariant(QStringLiteral("abc")) << false << refused;
    }

    void valuesConvertToTheFieldTypeOrFail()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(bool, accepted);
        QFETCH(QVariant, stored);
        Fixture f;
        QVERIFY(f.table.setIndex(QString()));
        f.table.insert();
        // The returned Status tests true on success and carries a message on failure.
        const Status s = f.table.setValue(field, value);
        if (!accepted) {
            QVERIFY(!s);
            QVERIFY2(s.message().contains(field), qPrintable(s.message()));
            // The same through insertRow, which the tools use.
            const Status row = insertRow(*f.db, QStringLiteral("Items"), {{field, value}});
            QVERIFY(!row);
            QVERIFY2(row.message().contains(field), qPrintable(row.message()));
            // A refused value leaves nothing to read back, so the row ends here.
            return;
        }
        QVERIFY2(s, qPrintable(s.message()));
        QVERIFY(f.table.post());
        Query q(*f.db);
        QVERIFY(q.run(QStringLiteral("SELECT ") + field + QStringLiteral(" AS v FROM Items WHERE rowid = :id"),
                      {{QStringLiteral(":id"), f.table.rowId()}}));
        QVERIFY(q.next());
        const QVariant read = q.value(QStringLiteral("v"));
        // An invalid stored value means the column must be NULL; otherwise both sides compare as
        // text, so 42 matches whatever type the engine returns.
        if (!stored.isValid())
            QVERIFY(read.isNull());
        else
            QCOMPARE(read.toString(), stored.toString());
        qint64 id = 0;
        // insertRow writes the same value as a new row and reports its rowid through id.
        QVERIFY(insertRow(*f.db, QStringLiteral("Items"), {{field, value}}, &id));
        QVERIFY(q.run(QStringLiteral("SELECT ") + field + QStringLiteral(" AS v FROM Items WHERE rowid = :id"),
                      {{QStringLiteral(":id"), id}}));
        QVERIFY(q.next());
        // Both paths must store the same thing for the same input.
        QCOMPARE(q.value(QStringLiteral("v")).toString(), read.toString());
    }
};

QTEST_GUILESS_MAIN(TableTest)
#include "tst_table.moc"
