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

// Personas has a name index marked textOrder, so it sorts with the text collation; P_CODIGO sits
// in the third list.
TableDef people()
{
    IndexDef byName{QStringLiteral("P_KEYNOMBRE"), {QStringLiteral("P_NOMBRE")}};
    byName.textOrder = true;
    return {QStringLiteral("Personas"),
            {{QStringLiteral("P_CODIGO"), FieldType::String, 10}, {QStringLiteral("P_NOMBRE"), FieldType::String, 60}},
            {QStringLiteral("P_CODIGO")},
            {byName}};
}

// Only the sign of compareText is checked, so any magnitude maps to -1, 0 or 1.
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
        // order is the expected sign of compareText(a, b); the test also checks that the swapped
        // pair gives the opposite sign.
        QTest::newRow("case") << QStringLiteral("mario") << QStringLiteral("MARIO") << 0;
        QTest::newRow("accent") << QStringLiteral("Álvaro") << QStringLiteral("alvaro") << 0;
        QTest::newRow("accents of every vowel") << QStringLiteral("ÁÉÍÓÚÜ") << QStringLiteral("aeiouu") << 0;
        QTest::newRow("prefix first") << QStringLiteral("MAR") << QStringLiteral("mario") << -1;
        QTest::newRow("before the next letter") << QStringLiteral("mario") << QStringLiteral("N") << -1;
        // ñ sorts as its own letter between n and o, so "nz" precedes "ña" and "año" follows
        // "ano".
        QTest::newRow("n before ñ") << QStringLiteral("nz") << QStringLiteral("ña") << -1;
        QTest::newRow("ñ before o") << QStringLiteral("Ñandú") << QStringLiteral("oso") << -1;
        QTest::newRow("ñ is not n") << QStringLiteral("año") << QStringLiteral("ano") << 1;
        QTest::newRow("Ñ and ñ") << QStringLiteral("ÑANDÚ") << QStringLiteral("ñandu") << 0;
        QTest::newRow("accented before z") << QStringLiteral("Úrsula") << QStringLiteral("ZORRO") << -1;
        QTest::newRow("digits before letters") << QStringLiteral("9") << QStringLiteral("a") << -1;
        // A space sorts before letters, so "ab c" comes before "abc".
        QTest::newRow("space before letters") << QStringLiteral("ab c") << QStringLiteral("abc") << -1;
        QTest::newRow("empty first") << QString() << QStringLiteral("a") << -1;
        // Letters outside the folded set compare by code point: Æ (U+00C6) precedes æ (U+00E6),
        // and Ω (U+03A9) precedes ω (U+03C9).
        QTest::newRow("other letters keep their case") << QStringLiteral("Æ") << QStringLiteral("æ") << -1;
        QTest::newRow("beyond Latin-1 by code") << QStringLiteral("Ω") << QStringLiteral("ω") << -1;
    }

    void comparesInSpanishOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(sign(compareText(a, b)), order);
        QCOMPARE(sign(compareText(b, a)), -order);
        // Folded forms are equal exactly when the collation finds the texts equal.
        QCOMPARE(foldText(a) == foldText(b), order == 0);
    }

    void theSqlFoldingAndPatternsAgreeWithTheCollation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("part");
        QTest::addColumn<bool>("contains");
        // part is matched as a substring of text after both are folded; %, _ and backslash in part
        // must match only themselves.
        QTest::newRow("accents and case") << QStringLiteral("ÑANDÚ-Élan") << QStringLiteral("ñandu-e") << true;
        QTest::newRow("n is not ñ") << QStringLiteral("Año 2020") << QStringLiteral("ano") << false;
        QTest::newRow("% literal") << QStringLiteral("50XOFF") << QStringLiteral("50%") << false;
        QTest::newRow("% found") << QStringLiteral("50%OFF") << QStringLiteral("50%o") << true;
        QTest::newRow("_ literal") << QStringLiteral("AXB") << QStringLiteral("a_b") << false;
        QTest::newRow("backslash literal") << QStringLiteral("A\\B") << QStringLiteral("a\\b") << true;
    }

    void theSqlFoldingAndPatternsAgreeWithTheCollation()
    {
        QFETCH(QString, text);
        QFETCH(QString, part);
        QFETCH(bool, contains);
        test::ScratchDir dir;
        auto db = dir.database();
        Query q(*db);
        // Runs the SQL fold function on the same text and matches it against containsPattern with
        // backslash as the escape, so SQL and C++ folding must agree.
        QVERIFY(q.run(QStringLiteral("SELECT ") + kFoldFunction + QStringLiteral("(:t) AS F, CASE WHEN ") + kFoldFunction
                          + QStringLiteral("(:t) LIKE :p ESCAPE '\\' THEN 1 ELSE 0 END AS M"),
                      {{QStringLiteral(":t"), text}, {QStringLiteral(":p"), containsPattern(part)}}));
        QVERIFY(q.next());
        QCOMPARE(q.text(QStringLiteral("F")), foldText(text));
        QCOMPARE(q.integer(QStringLiteral("M")) == 1, contains);
    }

    void aNameIndexListsAndRangesInThatOrder()
    {
        test::ScratchDir scratch;
        auto db = scratch.database();
        QVERIFY(createTable(*db, people()));
        // The names go in out of order, so the walks show that the index sorts them.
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
        // The chosen index reports the text collation as its only collation.
        QCOMPARE(t.indexCollations(), QStringList{kTextCollation});
        auto walk = [&t](bool forward) {
            QStringList out;
            // Walks forward from first() or backward from last(); the backward list is reversed so
            // both compare with one expectation.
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
        // From "MAR" up to "N" takes "mario" and "MARTA"; "MAQUINA" sorts before "MAR" and "Nora"
        // after "N".
        QCOMPARE(walk(true), (QStringList{QStringLiteral("mario"), QStringLiteral("MARTA")}));
        // cancelRange lifts the range, so findKey searches the whole index.
        t.cancelRange();
        // Lower case without the accent still finds "Ñandú", since the collation ignores case and
        // accents but keeps ñ apart from n.
        QVERIFY(t.findKey({QStringLiteral("ñandu")}));
        QCOMPARE(t.text(QStringLiteral("P_NOMBRE")), QStringLiteral("Ñandú"));

        // The same order for an ORDER BY written above the data layer.
        Query q(*db);
        // COLLATE with kTextCollation in plain SQL gives the same order as the index.
        QVERIFY(q.run(QStringLiteral("SELECT P_NOMBRE FROM Personas ORDER BY P_NOMBRE COLLATE ") + kTextCollation));
        QStringList ordered;
        while (q.next())
            ordered << q.text(QStringLiteral("P_NOMBRE"));
        QCOMPARE(ordered, spanish);
    }
};

QTEST_GUILESS_MAIN(TextCollationTest)
#include "tst_textcollation.moc"
