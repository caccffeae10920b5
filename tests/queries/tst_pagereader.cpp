// Keyset paging of the lookup browser: every way of reading a page gives the rows the index
// order gives, with duplicate keys, NULLs and a case-insensitive index, inside the scopes.
#include "data/Catalog.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "queries/PageReader.h"
#include "support/TestWorkspace.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace k9;

namespace {

// Items gives each read path something hard: CODE is the primary key, NAME has duplicate and NULL
// values, and ITEMS_NUMNAME pairs NUM, which holds NULLs, with NAME. PHOTO is a blob, so the test
// can check that pages leave blobs unread.
const TableDef kItems{QStringLiteral("Items"),
                      {{QStringLiteral("CODE"), FieldType::String, 10},
                       {QStringLiteral("NAME"), FieldType::String, 20},
                       {QStringLiteral("NUM"), FieldType::Integer},
                       {QStringLiteral("PHOTO"), FieldType::Blob}},
                      {QStringLiteral("CODE")},
                      {{QStringLiteral("ITEMS_NAME"), {QStringLiteral("NAME")}},
                       {QStringLiteral("ITEMS_NUMNAME"), {QStringLiteral("NUM"), QStringLiteral("NAME")}}}};

// Rows are compared by rowid only, so each comparison checks which rows come back and in what
// order, not their values.
QList<qint64> ids(const QList<RawRow> &rows)
{
    QList<qint64> out;
    for (const RawRow &r : rows)
        out << r.rowid;
    return out;
}

} // namespace

class PageReaderTest : public QObject
{
    Q_OBJECT

private:
    test::ScratchDir m_scratch;
    // Opened in initTestCase and shared by every slot except customersByDescriptionInSpanishOrder.
    // Members are destroyed in reverse order, so this goes before m_scratch.
    std::shared_ptr<Database> m_db;

    // The row ids in the order the reader must give them.
    QList<qint64> reference(const QString &where, const QVariantList &values, const QString &order)
    {
        QSqlQuery q(m_db->handle());
        // The where text is pasted in as it is. Its '?' placeholders take the values in the order
        // they are bound below.
        q.prepare(QStringLiteral("SELECT rowid FROM Items") + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where)
                  + QStringLiteral(" ORDER BY ") + order);
        for (const QVariant &v : values)
            q.addBindValue(v);
        // A failed reference query makes every later comparison meaningless, so the whole run
        // stops.
        if (!q.exec())
            qFatal("%s", qPrintable(q.lastError().text()));
        QList<qint64> out;
        while (q.next())
            out << q.value(0).toLongLong();
        return out;
    }

private slots:
    void initTestCase()
    {
        m_db = m_scratch.database();
        QVERIFY(createTable(*m_db, kItems));
        // This index has a collation, so indexesAreListedPrimaryFirst expects it last with NOCASE.
        QVERIFY(m_db->exec(QStringLiteral("CREATE INDEX ITEMS_NOCASE ON Items (NAME COLLATE NOCASE)")));
        const QStringList names{QStringLiteral("ana"), QStringLiteral("Ana"), QStringLiteral("BETO"), QString(),
                                QStringLiteral("beto"), QStringLiteral("Carla"), QStringLiteral("ana")};
        for (int i = 0; i < 47; ++i) {
            // 5 and 7 are coprime, so each run of 7 rows uses all seven names. For example, i=0
            // gives "ana", i=1 gives "Carla" and i=2 gives the null QString, which is stored as
            // NULL.
            const QString name = names[(i * 5) % names.size()];
            // 47 is prime, so i*7%47 spreads the 47 rows over 47 distinct codes. For example, i=1
            // gives C007 and i=7 gives C002, so primary-key order differs from rowid order. NUM is
            // NULL when i%4==0, otherwise i%3 (i=5 gives 2).
            QVERIFY(insertRow(*m_db, QStringLiteral("Items"),
                              {{QStringLiteral("CODE"), QStringLiteral("C%1").arg(i * 7 % 47, 3, 10, QChar(u'0'))},
                               {QStringLiteral("NAME"), name.isNull() ? QVariant() : QVariant(name)},
                               {QStringLiteral("NUM"), i % 4 == 0 ? QVariant() : QVariant(i % 3)},
                               {QStringLiteral("PHOTO"), QByteArray(1000, 'x')}}));
        }
    }

    // A customer list by description, as the catalogue makes it: Spanish order, and the
    // range a typed "MAR" gives (MAR up to N) holds "mario".
    void customersByDescriptionInSpanishOrder()
    {
        test::ScratchDir scratch;
        auto db = scratch.database();
        // This test uses its own database with the catalogue's SClientes definition, not Items.
        QVERIFY(createTables(*db, {*findTableDef(QStringLiteral("SClientes"))}));
        const QStringList names{QStringLiteral("ZORRO"), QStringLiteral("mario"), QStringLiteral("Ñandú"),
                                QStringLiteral("MARTA"), QStringLiteral("Álvaro"), QStringLiteral("Nora"),
                                QStringLiteral("MAQUINA"), QStringLiteral("N")};
        for (qsizetype i = 0; i < names.size(); ++i)
            QVERIFY(insertRow(*db, QStringLiteral("SClientes"),
                              {{QStringLiteral("FC_CODIGO"), QString::number(i)}, {QStringLiteral("FC_DESCRIPCION"), names[i]}}));
        PageReader reader;
        QVERIFY(reader.bind(db, QStringLiteral("SClientes")));
        QVERIFY(reader.setIndex(QStringLiteral("FC_KEYDESCRIPCION")));
        const int field = reader.fieldIndex(QStringLiteral("FC_DESCRIPCION"));
        auto texts = [field](const QList<RawRow> &rows) {
            QStringList out;
            for (const RawRow &r : rows)
                out << r.values[field].toString();
            return out;
        };
        // Accents sort with their base letter, case is ignored and Ñ follows N. So "mario" comes
        // before "MARTA", and "N" comes before "Nora".
        QCOMPARE(texts(reader.first(20)),
                 (QStringList{QStringLiteral("Álvaro"), QStringLiteral("MAQUINA"), QStringLiteral("mario"),
                              QStringLiteral("MARTA"), QStringLiteral("N"), QStringLiteral("Nora"),
                              QStringLiteral("Ñandú"), QStringLiteral("ZORRO")}));
        // Both bounds are inclusive and ignore case. "MAQUINA" sorts before MAR and "Nora" after
        // N, which leaves mario, MARTA and N.
        reader.setRange(QStringLiteral("MAR"), QStringLiteral("N"));
        QCOMPARE(reader.count(), 3);
        QCOMPARE(texts(reader.first(20)), (QStringList{QStringLiteral("mario"), QStringLiteral("MARTA"), QStringLiteral("N")}));
        const QList<RawRow> first = reader.first(1);
        // Five rows are asked for but only two come back, because paging stops at the end of the
        // range.
        QCOMPARE(texts(reader.after(first.first(), 5)), (QStringList{QStringLiteral("MARTA"), QStringLiteral("N")}));
    }

    void readsFollowTheIndexOrder_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QVariantList>("filterValues");
        QTest::addColumn<QStringList>("range"); // from, to

        // The rowid tie-break makes the reference order exact among duplicate names, so the reader
        // must order duplicates the same way.
        const QString nocase = QStringLiteral("NAME COLLATE NOCASE, rowid");
        const QVariantList none;
        // An empty index name means the primary key, the unnamed first entry of indexes().
        QTest::newRow("primary") << QString() << QStringLiteral("CODE, rowid") << QString() << none << QStringList();
        QTest::newRow("one field with duplicates and NULL")
            << QStringLiteral("ITEMS_NAME") << QStringLiteral("NAME, rowid") << QString() << none << QStringList();
        QTest::newRow("two fields with NULL") << QStringLiteral("ITEMS_NUMNAME") << QStringLiteral("NUM, NAME, rowid")
                                              << QString() << none << QStringList();
        QTest::newRow("case-insensitive index") << QStringLiteral("ITEMS_NOCASE") << nocase << QString() << none
                                                << QStringList();
        // The reference binds the same value to the same text. NUM <> 1 is not true for NULL, so
        // both sides also drop the NULL NUM rows.
        QTest::newRow("caller filter") << QStringLiteral("ITEMS_NUMNAME") << QStringLiteral("NUM, NAME, rowid")
                                       << QStringLiteral("\"NUM\" <> ?") << QVariantList{1} << QStringList();
        QTest::newRow("range on a case-insensitive index")
            << QStringLiteral("ITEMS_NOCASE") << nocase << QString() << none
            << QStringList{QStringLiteral("B"), QStringLiteral("C")};
        // Most of the table: counted as the table less the rows outside (NULLs among them).
        QTest::newRow("range over most of a table with NULLs")
            << QStringLiteral("ITEMS_NOCASE") << nocase << QString() << none
            << QStringList{QStringLiteral("A"), QStringLiteral("ZZ")};
    }

    void readsFollowTheIndexOrder()
    {
        QFETCH(QString, index);
        QFETCH(QString, order);
        QFETCH(QString, filter);
        QFETCH(QVariantList, filterValues);
        QFETCH(QStringList, range);

        PageReader reader;
        QVERIFY(reader.bind(m_db, QStringLiteral("Items")));
        QVERIFY(reader.setIndex(index));
        reader.setCallerFilter({filter, filterValues});
        // Range rows carry no caller filter, so replacing the where text with the range condition
        // loses nothing. The reference repeats the bounds with NOCASE, as the reader must.
        QString where = filter;
        if (!range.isEmpty()) {
            reader.setRange(range[0], range[1]);
            where = QStringLiteral("NAME COLLATE NOCASE >= '%1' AND NAME COLLATE NOCASE <= '%2'").arg(range[0], range[1]);
        }
        const QList<qint64> ref = reference(where, filterValues, order);
        // Six or more rows keep first(4), last(4) and the three jump positions apart from one
        // another.
        QVERIFY(ref.size() > 5);
        QCOMPARE(reader.count(), ref.size());

        QCOMPARE(ids(reader.first(4)), ref.mid(0, 4));
        // last gives its rows in forward order, the final four of ref.
        QCOMPARE(ids(reader.last(4)), ref.mid(ref.size() - 4));
        // From every row, the rows after it and before it.
        const QList<RawRow> all = reader.first(static_cast<int>(ref.size()));
        QCOMPARE(ids(all), ref);
        for (qsizetype i = 0; i < all.size(); ++i) {
            // Near the end fewer than three rows remain, and after the last row the result is
            // empty.
            QCOMPARE(ids(reader.after(all[i], 3)), ref.mid(i + 1, 3));
            const qsizetype from = qMax<qsizetype>(0, i - 3);
            // Rows before i come back in forward order, up to three. For example, i=1 gives just
            // ref[0].
            QCOMPARE(ids(reader.before(all[i], 3)), ref.mid(from, i - from));
        }
        // Jumps, from the start and (past the middle) from the end.
        for (qint64 p : {qint64(1), qint64(ref.size() / 2 + 1), qint64(ref.size() - 2)})
            QCOMPARE(ids(reader.at(p, 3)), ref.mid(p, 3));
        // Blobs are never read.
        QVERIFY(!all.first().values.at(reader.fieldIndex(QStringLiteral("PHOTO"))).isValid()
                || all.first().values.at(reader.fieldIndex(QStringLiteral("PHOTO"))).isNull());
    }

    void aRowSetIsReadByPosition()
    {
        PageReader reader;
        QVERIFY(reader.bind(m_db, QStringLiteral("Items")));
        // These ids are unsorted on purpose: a row set is read in the order given, not by any
        // index.
        const QList<qint64> chosen{9, 3, 30, 1, 22};
        reader.setRowSet(chosen);
        QCOMPARE(reader.count(), 5);
        QCOMPARE(ids(reader.first(2)), chosen.mid(0, 2));
        QCOMPARE(ids(reader.at(2, 2)), chosen.mid(2, 2));
        QCOMPARE(ids(reader.last(2)), chosen.mid(3));
        const QList<RawRow> rows = reader.first(5);
        // After id 3 come 30, 1 and 22. The 10 asked for are cut at the set's end.
        QCOMPARE(ids(reader.after(rows[1], 10)), chosen.mid(2));
        // Before id 1, the last two rows are 3 and 30, in set order.
        QCOMPARE(ids(reader.before(rows[3], 2)), chosen.mid(1, 2));
        reader.clearRowSet();
        // Clearing the set brings back the whole table of 47 rows.
        QCOMPARE(reader.count(), 47);
    }

    void indexesAreListedPrimaryFirst()
    {
        PageReader reader;
        QVERIFY(reader.bind(m_db, QStringLiteral("Items")));
        QStringList names;
        for (const IndexInfo &i : reader.indexes())
            names << i.name;
        // The primary key comes first with an empty name, then the defined indexes in definition
        // order, then ITEMS_NOCASE.
        QCOMPARE(names, (QStringList{QString(), QStringLiteral("ITEMS_NAME"), QStringLiteral("ITEMS_NUMNAME"),
                                     QStringLiteral("ITEMS_NOCASE")}));
        QCOMPARE(reader.indexes().first().fields, QStringList{QStringLiteral("CODE")});
        QCOMPARE(reader.indexes().last().collations, QStringList{QStringLiteral("NOCASE")});
        QVERIFY(!reader.setIndex(QStringLiteral("NO_SUCH_INDEX")));
        // bind takes only a table that exists by that name, so text with a statement appended is
        // refused.
        QVERIFY(!reader.bind(m_db, QStringLiteral("Items; DROP TABLE Items")));
    }
};

QTEST_GUILESS_MAIN(PageReaderTest)
#include "tst_pagereader.moc"
