// The text collation: Spanish order without case or accents, "ñ" after "n", and the lists
// and ranges of a name index that uses it.
#include "data/Query.h"
#include "data/Schema.h"
#include "data/Table.h"
#include "data/TextCollation.h"
#include "support/TestWorkspace.h"

#include <QtTest>

using namespace k9;

namespace {

TableDef people()
{
    IndexDef byName{QStringLiteral("P_KEYNOMBRE"), {QStringLiteral("P_NOMBRE")}};
    byName.textOrder = true;
    return {QStringLiteral("Personas"),
            {{QStringLiteral("P_CODIGO"), FieldType::String, 10}, {QStringLiteral("P_NOMBRE"), FieldType::String, 60}},
            {QStringLiteral("P_CODIGO")},
            {byName}};
}

int sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

} // namespace

class TextCollationTest : public QObject
{
    Q_OBJECT

private slots:
    void comparesInSpanishOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("case") << QStringLiteral("mario") << QStringLiteral("MARIO") << 0;
        QTest::newRow("accent") << QStringLiteral("Álvaro") << QStringLiteral("alvaro") << 0;
        QTest::newRow("accents of every vowel") << QStringLiteral("ÁÉÍÓÚÜ") << QStringLiteral("aeiouu") << 0;
        QTest::newRow("prefix first") << QStringLiteral("MAR") << QStringLiteral("mario") << -1;
        QTest::newRow("before the next letter") << QStringLiteral("mario") << QStringLiteral("N") << -1;
        QTest::newRow("n before ñ") << QStringLiteral("nz") << QStringLiteral("ña") << -1;
        QTest::newRow("ñ before o") << QStringLiteral("Ñandú") << QStringLiteral("oso") << -1;
        QTest::newRow("ñ is not n") << QStringLiteral("año") << QStringLiteral("ano") << 1;
        QTest::newRow("Ñ and ñ") << QStringLiteral("ÑANDÚ") << QStringLiteral("ñandu") << 0;
        QTest::newRow("accented before z") << QStringLiteral("Úrsula") << QStringLiteral("ZORRO") << -1;
        QTest::newRow("digits before letters") << QStringLiteral("9") << QStringLiteral("a") << -1;
        QTest::newRow("space before letters") << QStringLiteral("ab c") << QStringLiteral("abc") << -1;
        QTest::newRow("empty first") << QString() << QStringLiteral("a") << -1;
    }

    void comparesInSpanishOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(sign(compareText(a, b)), order);
        QCOMPARE(sign(compareText(b, a)), -order);
    }

    void aNameIndexListsAndRangesInThatOrder()
    {
        test::ScratchDir scratch;
        auto db = scratch.database();
        QVERIFY(createTable(*db, people()));
        const QStringList names{QStringLiteral("ZORRO"), QStringLiteral("mario"), QStringLiteral("Ñandú"),
                                QStringLiteral("MARTA"), QStringLiteral("Álvaro"), QStringLiteral("Nora"),
                                QStringLiteral("MAQUINA"), QStringLiteral("oscar")};
        for (qsizetype i = 0; i < names.size(); ++i)
            QVERIFY(db->exec(QStringLiteral("INSERT INTO Personas (P_CODIGO, P_NOMBRE) VALUES (?, ?)"),
                             {QString::number(i), names[i]}));
        // The collation is in the index itself, so the engine keeps the order.
        const Status integrity = db->exec(QStringLiteral("PRAGMA integrity_check"));
        QVERIFY2(integrity, qPrintable(integrity.message()));

        Table t(QStringLiteral("Personas"));
        t.setDatabase(db);
        QVERIFY(t.open());
        QVERIFY(t.setIndex(QStringLiteral("P_KEYNOMBRE")));
        QCOMPARE(t.indexCollations(), QStringList{kTextCollation});
        auto walk = [&t](bool forward) {
            QStringList out;
            for (bool ok = forward ? t.first() : t.last(); ok; ok = forward ? t.next() : t.prior())
                out << t.text(QStringLiteral("P_NOMBRE"));
            if (!forward)
                std::reverse(out.begin(), out.end());
            return out;
        };
        const QStringList spanish{QStringLiteral("Álvaro"), QStringLiteral("MAQUINA"), QStringLiteral("mario"),
                                  QStringLiteral("MARTA"),  QStringLiteral("Nora"),    QStringLiteral("Ñandú"),
                                  QStringLiteral("oscar"),  QStringLiteral("ZORRO")};
        QCOMPARE(walk(true), spanish);
        QCOMPARE(walk(false), spanish);

        // "MAR" typed in a list by name: from MAR up to N.
        t.setRange({QStringLiteral("MAR")}, {QStringLiteral("N")});
        QCOMPARE(walk(true), (QStringList{QStringLiteral("mario"), QStringLiteral("MARTA")}));
        t.cancelRange();
        QVERIFY(t.findKey({QStringLiteral("ñandu")}));
        QCOMPARE(t.text(QStringLiteral("P_NOMBRE")), QStringLiteral("Ñandú"));

        // The same order for an ORDER BY written above the data layer.
        Query q(*db);
        QVERIFY(q.run(QStringLiteral("SELECT P_NOMBRE FROM Personas ORDER BY P_NOMBRE COLLATE ") + kTextCollation));
        QStringList ordered;
        while (q.next())
            ordered << q.text(QStringLiteral("P_NOMBRE"));
        QCOMPARE(ordered, spanish);
    }
};

QTEST_GUILESS_MAIN(TextCollationTest)
#include "tst_textcollation.moc"
