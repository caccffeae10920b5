#include "consultation/StockFixture.h"
#include "queries/consultation/StockOrderSheet.h"
#include "queries/consultation/StockSearch.h"
#include "support/StrictMessages.h"

#include <QtTest>

using namespace k9;
using test::m;
using namespace Qt::StringLiterals;

namespace {

const QString kInvalidCode = QStringLiteral("Código invalido.");

// The search's panel and meter as a script: a stop asked after row `stopAt` (0: never).
class ScriptedMonitor : public SearchMonitor
{
public:
    int stopAt = 0;
    bool panelShown = false;
    QList<int> percents;

    void showPanel(bool shown) override { panelShown = shown; }
    void progress(int percent) override { percents << percent; }
    bool stopRequested() override
    {
        ++m_rows;
        return m_rows == stopAt;
    }

private:
    int m_rows = 0;
};

QStringList codesOf(const QList<TExistencia> &rows)
{
    QStringList codes;
    for (const TExistencia &r : rows)
        codes << r.code;
    return codes;
}

} // namespace

class TestStockSearch : public QObject
{
    Q_OBJECT

    test::StockFixture m_fixture;
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};

    StockSearch search(qint64 deposit = test::StockFixture::kServiceDeposit) const
    {
        return StockSearch(m_fixture.db, deposit);
    }

private slots:
    void initTestCase() { QVERIFY(m_fixture.build()); }
    void init() { m_messages.restart(); }
    void cleanup() { K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages); }

    // The range as "Desde"/"Hasta" give it: no bound, equality, from, up to, between. The
    // codes are bound, never written into the statement.
    void range_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("whole deposit") << "" << "" << QStringList{u"A-100"_s, u"A-100"_s, u"B-200"_s, u"C-300"_s};
        QTest::newRow("one code") << "A-100" << "A-100" << QStringList{u"A-100"_s, u"A-100"_s};
        QTest::newRow("only Desde") << "B-200" << "" << QStringList{u"B-200"_s, u"C-300"_s};
        QTest::newRow("only Hasta") << "" << "B-200" << QStringList{u"A-100"_s, u"A-100"_s, u"B-200"_s};
        QTest::newRow("between two codes") << "B-200" << "C-300" << QStringList{u"B-200"_s, u"C-300"_s};
        QTest::newRow("a code with a quote") << "B'200" << "B'200" << QStringList{};
    }
    void range()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, codes);
        ScriptedMonitor monitor;
        const StockResult result = search().search(from, to, monitor);
        QVERIFY(!result.failed);
        QCOMPARE(codesOf(result.rows), codes);
        const SearchStatement s = StockSearch::statement(test::StockFixture::kServiceDeposit, from, to);
        if (!from.isEmpty())
            QVERIFY(!s.sql.contains(from));
        QVERIFY(!monitor.panelShown);
        QCOMPARE(m_messages.texts(), QStringList());
    }

    // A row per lot named with its lot; a missing product "NO ENCONTRADA" with whole figures;
    // the same stock with two decimals or none by FI_EXISTDECIMAL.
    void rowsAndFigures()
    {
        ScriptedMonitor monitor;
        const StockResult result = search().search(QString(), QString(), monitor);
        QCOMPARE(result.rows.size(), 4);
        const TExistencia &lot1 = result.rows[0];
        const TExistencia &lot2 = result.rows[1];
        QCOMPARE(lot1.description, QStringLiteral("Pasta térmica - L1"));
        QCOMPARE(lot2.description, QStringLiteral("Pasta térmica - L2"));
        QVERIFY(lot1.decimalStock);
        QCOMPARE(lot2.stock, m("1234.25"));
        QCOMPARE(StockSearch::figureText(lot2, lot2.stock), QStringLiteral("1,234.25"));
        QCOMPARE(StockSearch::figureText(lot2, lot2.detailedStock), QStringLiteral("1,234.00"));

        const TExistencia &whole = result.rows[2];
        QCOMPARE(whole.description, QStringLiteral("Cable de poder"));
        QVERIFY(!whole.decimalStock);
        QCOMPARE(StockSearch::figureText(whole, whole.stock), QStringLiteral("3"));
        QCOMPARE(whole.detailedStock, m("2"));

        const TExistencia &missing = result.rows[3];
        QCOMPARE(missing.description, QStringLiteral("NO ENCONTRADA"));
        QVERIFY(!missing.decimalStock);
        QCOMPARE(StockSearch::figureText(missing, missing.stock), QStringLiteral("4"));
        QCOMPARE(monitor.percents.last(), 0); // the meter is reset at the end
        QVERIFY(monitor.percents.contains(100));
    }

    // The deposit's name; a deposit not in SDepositos has none and finds nothing; -1 (the
    // option unset) sums per product within deposit -1, which holds nothing.
    void deposits_data()
    {
        QTest::addColumn<qint64>("deposit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rows");
        QTest::newRow("service deposit") << test::StockFixture::kServiceDeposit << "DEPOSITO DE SERVICIO" << 4;
        QTest::newRow("other deposit") << test::StockFixture::kOtherDeposit << "PRINCIPAL" << 2;
        QTest::newRow("missing deposit") << qint64(9) << "" << 0;
        QTest::newRow("option unset") << qint64(-1) << "" << 0;
    }
    void deposits()
    {
        QFETCH(qint64, deposit);
        QFETCH(QString, name);
        QFETCH(int, rows);
        QCOMPARE(search(deposit).depositName(), name);
        ScriptedMonitor monitor;
        const StockResult result = search(deposit).search(QString(), QString(), monitor);
        QVERIFY(!result.failed);
        QCOMPARE(result.rows.size(), rows);
        QCOMPARE(m_messages.texts(), QStringList());
    }

    // Esc during the search: Yes keeps the rows found so far, No goes on to the end.
    void stopAsked_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::addColumn<int>("rows");
        QTest::newRow("Yes stops") << true << 2;
        QTest::newRow("No goes on") << false << 4;
    }
    void stopAsked()
    {
        QFETCH(bool, stop);
        QFETCH(int, rows);
        m_messages.queueAnswers({stop ? Answer::Yes : Answer::No});
        ScriptedMonitor monitor;
        monitor.stopAt = 2;
        const StockResult result = search().search(QString(), QString(), monitor);
        QCOMPARE(result.cancelled, stop);
        QCOMPARE(result.rows.size(), rows);
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Desea cancelar la busqueda?")});
        QVERIFY(!monitor.panelShown);
    }

    // A data directory whose stock table cannot be read: the Part's message, no rows.
    void failure()
    {
        test::ScratchDir empty;
        auto db = empty.database(QStringLiteral("Data"));
        QVERIFY(createTables(*db, {*findTableDef(QStringLiteral("SDepositos"))}));
        ScriptedMonitor monitor;
        const StockResult result = StockSearch(db, 2).search(QString(), QString(), monitor);
        QVERIFY(result.failed);
        QVERIFY(result.rows.isEmpty());
        QVERIFY(!monitor.panelShown);
        QCOMPARE(m_messages.texts(), QStringList{kStockSearchFailed});
        QCOMPARE(m_messages.entries().first().kind, MessageKind::Error);
    }

    // "Desde" found with "Hasta" empty copies code and name, so that the search uses the one
    // code; a code typed in another case is taken as stored; an unknown code is refused and
    // emptied; typing resets the name.
    void rangeFields()
    {
        const StockSearch s = search();
        StockRange range(s);
        QVERIFY(range.enter(StockRange::Desde, QStringLiteral("b-200")));
        QCOMPARE(range.code(StockRange::Desde), QStringLiteral("B-200"));
        QCOMPARE(range.code(StockRange::Hasta), QStringLiteral("B-200"));
        QCOMPARE(range.name(StockRange::Hasta), QStringLiteral("Cable de poder"));
        ScriptedMonitor monitor;
        QCOMPARE(codesOf(s.search(range.code(StockRange::Desde), range.code(StockRange::Hasta), monitor).rows),
                 QStringList{QStringLiteral("B-200")});

        // The other field is kept once it holds a code.
        QVERIFY(range.enter(StockRange::Desde, QStringLiteral("A-100")));
        QCOMPARE(range.code(StockRange::Hasta), QStringLiteral("B-200"));

        range.edited(StockRange::Hasta);
        QCOMPARE(range.name(StockRange::Hasta), QStringLiteral("..."));
        QVERIFY(!range.enter(StockRange::Hasta, QStringLiteral("ZZ-999")));
        QCOMPARE(m_messages.texts(), QStringList{kInvalidCode});
        QCOMPARE(range.code(StockRange::Hasta), QString());
        QCOMPARE(range.name(StockRange::Hasta), QStringLiteral("..."));
        QCOMPARE(range.code(StockRange::Desde), QStringLiteral("A-100"));

        QVERIFY(!range.enter(StockRange::Desde, QStringLiteral("  ")));
        QCOMPARE(range.name(StockRange::Desde), QStringLiteral("..."));
        QCOMPARE(m_messages.texts().size(), 1);
    }

    // The editor's stock is the product's total over its lots in the service deposit, and it
    // follows every change of the code.
    void orderEntry()
    {
        const StockSearch s = search();
        OrderSheet sheet(s);
        const OrderEntry lots = sheet.entryFor(QStringLiteral("A-100"));
        QCOMPARE(lots.stock, m("1235.75"));
        QCOMPARE(lots.stockText(), QStringLiteral("1,235.75"));
        QCOMPARE(lots.detailedText(), QStringLiteral("1,235.50"));
        QCOMPARE(lots.decimals(), 2);

        const OrderEntry typed = sheet.entryFor(QStringLiteral("b-200"));
        QCOMPARE(typed.code, QStringLiteral("B-200"));
        QCOMPARE(typed.stockText(), QStringLiteral("3"));
        QCOMPARE(typed.decimals(), 0);

        // Stock only in another deposit: none here.
        const OrderEntry elsewhere = sheet.entryFor(QStringLiteral("D-400"));
        QCOMPARE(elsewhere.description, QStringLiteral("Ñandú de peluche"));
        QCOMPARE(elsewhere.stockText(), QStringLiteral("0"));

        QVERIFY(sheet.entryFor(QStringLiteral("ZZ-999")).code.isEmpty());
        QCOMPARE(m_messages.texts(), QStringList());
    }

    // Confirming rows: an empty code stays, the input row is followed by a new one, another
    // row's code is refused while the row's own code is allowed; deleting.
    void orderSheet()
    {
        const StockSearch s = search();
        OrderSheet sheet(s);
        QCOMPARE(sheet.countText(), QStringLiteral("0"));
        QCOMPARE(sheet.confirm(0, OrderEntry(), m("1")), OrderSheet::Confirm::NoCode);
        QCOMPARE(sheet.rows().size(), 1);

        QCOMPARE(sheet.confirm(0, sheet.entryFor(QStringLiteral("A-100")), m("2.5")), OrderSheet::Confirm::Appended);
        QCOMPARE(sheet.confirm(1, sheet.entryFor(QStringLiteral("B-200")), m("1.4")), OrderSheet::Confirm::Appended);
        QCOMPARE(sheet.countText(), QStringLiteral("2"));
        QCOMPARE(sheet.rows().last().rowState, -1);
        QCOMPARE(sheet.rows()[1].quantity, m("1")); // whole stock, whole quantity

        const QList<TExistencia> before = sheet.rows();
        QCOMPARE(sheet.confirm(2, sheet.entryFor(QStringLiteral("A-100")), m("1")), OrderSheet::Confirm::Duplicate);
        QCOMPARE(sheet.confirm(1, sheet.entryFor(QStringLiteral("A-100")), m("1")), OrderSheet::Confirm::Duplicate);
        QCOMPARE(sheet.rows(), before);
        QCOMPARE(m_messages.texts(), QStringList(2, QStringLiteral("Ítem ya introducido.")));

        QCOMPARE(sheet.confirm(0, sheet.entryFor(QStringLiteral("A-100")), m("7.25")), OrderSheet::Confirm::Done);
        QCOMPARE(sheet.rows()[0].quantity, m("7.25"));
        QCOMPARE(sheet.rows().size(), 3);

        m_messages.clear();
        QCOMPARE(sheet.remove(-1), OrderSheet::Remove::NoRow);
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Seleccione un ítem a borrar.")});
        QCOMPARE(sheet.remove(2), OrderSheet::Remove::InputRow);
        QCOMPARE(sheet.remove(0), OrderSheet::Remove::Removed);
        QCOMPARE(sheet.remove(0), OrderSheet::Remove::Removed);
        QCOMPARE(sheet.countText(), QStringLiteral("0"));
        QCOMPARE(sheet.rows().size(), 1);
        QVERIFY(sheet.filledRows().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStockSearch)
#include "tst_stocksearch.moc"
