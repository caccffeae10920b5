// What the payment editor offers for each payment type, read from the company data
// directory, and how a missing table is reported.
#include "core/CodeLists.h"
#include "core/Messages.h"
#include "support/StrictMessages.h"
#include "data/Database.h"
#include "data/Workspace.h"
#include "reception/PaymentChoices.h"
#include "support/TestWorkspace.h"
#include "workspace/DemoCompany.h"
#include "workspace/WorkspaceBuilder.h"

#include <QtTest>

using namespace k9;
using namespace k9::workspace;

namespace {

// Checks what loadPaymentChoices offers for each payment kind when it reads the demo company's
// data directory, and what it reports when a table cannot be read. initTestCase builds the
// workspace once, and every test shares it. m_messages collects each message raised; init clears
// it and cleanup fails a test that left an unexpected question. codes() reduces a choice list to
// its codes for comparison. setDefaultCurrency writes SSistema directly, so one test can force the
// fallback path and then restore the value.
QStringList codes(const PaymentChoiceList &list)
{
    QStringList out;
    for (const PaymentChoice &row : list.rows)
        out << row.code;
    return out;
}

Status setDefaultCurrency(const QString &dataDir, const QString &code)
{
    // Opens the database that is already in dataDir instead of creating one. A failed open becomes
    // a failure Status, which QVERIFY in the caller rejects.
    auto db = Database::open(dataDir, Database::OpenMode::Existing);
    if (!db)
        return Status::failure(QStringLiteral("no database"));
    // The UPDATE has no WHERE clause, so every SSistema row gets the code.
    return db->exec(QStringLiteral("UPDATE SSistema SET MONEDA_DEFECTO = ?"), {code});
}

} // namespace

class TestPaymentChoices : public QObject
{
    Q_OBJECT

    test::ScratchDir m_scratch;
    QString m_data;
    test::StrictMessages m_messages;
    // Members are built in declaration order, so m_messages exists before the guard sends messages
    // to it.
    MessageSinkGuard m_guard{&m_messages};

private slots:
    void initTestCase()
    {
        QVERIFY(createWorkspace(m_scratch.path()));
        QVERIFY(fillDemoCompany(m_scratch.path()));
        // Every load below reads this directory, except the missing-table test, which uses its
        // own.
        m_data = Dirs(m_scratch.path()).data;
    }

    void init() { m_messages.restart(); }
    // Runs after each test function and each data row, so a stray question fails the row that
    // raised it.
    void cleanup() { K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages); }

    void cashOffersOnlyTheDefaultCurrency()
    {
        const PaymentChoiceList list = loadPaymentChoices(PaymentKind::Efectivo, m_data);
        // A load from the intact demo data raises no message at all.
        QVERIFY(m_messages.entries().isEmpty());
        QCOMPARE(list.table, QStringLiteral("SMoneda"));
        // Cash lists only the default currency, not every row of SMoneda.
        QCOMPARE(codes(list), QStringList{QStringLiteral("BS")});
        QCOMPARE(list.rows.at(0).shown, QStringLiteral("Bolívar"));
        QCOMPARE(list.rows.at(0).factor, Money::fromUnits(1));
    }

    void banksAndCards_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("firstCode");
        QTest::addColumn<QString>("firstShown");
        QTest::addColumn<int>("columns");

        // Cheques and debit cards read the same institutions table and give two columns per row.
        // Credit cards read STarjetas and give one.
        QTest::newRow("cheque") << int(PaymentKind::Cheque) << "SInstitucion" << "0102" << "Banco de Venezuela" << 2;
        QTest::newRow("debit card") << int(PaymentKind::TarjetaDebito) << "SInstitucion" << "0102"
                                    << "Banco de Venezuela" << 2;
        QTest::newRow("credit card") << int(PaymentKind::TarjetaCredito) << "STarjetas" << "AMEX"
                                     << "American Express" << 1;
    }

    void banksAndCards()
    {
        QFETCH(int, type);
        const PaymentChoiceList list = loadPaymentChoices(type, m_data);
        QVERIFY(m_messages.entries().isEmpty());
        QTEST(list.table, "table");
        // value(0) returns a default row when the list is empty, so an empty list fails the
        // comparison rather than going out of range.
        QTEST(list.rows.value(0).code, "firstCode");
        QTEST(list.rows.value(0).shown, "firstShown");
        QTEST(int(list.rows.value(0).columns.size()), "columns");
        QVERIFY(list.rows.size() >= 4);
        // Banks and cards have no conversion, so every row carries factor 1.
        for (const PaymentChoice &row : list.rows)
            QCOMPARE(row.factor, Money::fromUnits(1));
    }

    void anUnknownDefaultCurrencyOffersEveryCurrency()
    {
        // Sets a code that SMoneda does not hold. The restore to BS right after the load keeps
        // later tests on the normal default.
        QVERIFY(setDefaultCurrency(m_data, QStringLiteral("XX")));
        const PaymentChoiceList list = loadPaymentChoices(PaymentKind::Efectivo, m_data);
        QVERIFY(setDefaultCurrency(m_data, QStringLiteral("BS")));
        // The unknown default is reported once, as an error on SMoneda, and the load still returns
        // a list.
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Error al cargar la tabla SMoneda.")});
        QCOMPARE(m_messages.entries().at(0).kind, MessageKind::Error);
        QCOMPARE(codes(list), (QStringList{QStringLiteral("BS"), QStringLiteral("EUR"), QStringLiteral("USD")}));
        // When falling back, each currency keeps its stored factor, so USD is not forced to 1.
        QCOMPARE(list.rows.at(list.indexOf(QStringLiteral("USD"))).factor, Money::fromRaw(365000));
    }

    void missingTablesAreReported_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("message");
        QTest::newRow("cash") << int(PaymentKind::Efectivo) << "Error al cargar la tabla SMoneda.";
        QTest::newRow("cheque") << int(PaymentKind::Cheque) << "Error al cargar la tabla SInstitucion.";
        QTest::newRow("credit card") << int(PaymentKind::TarjetaCredito) << "Error al cargar la tabla STarjetas.";
    }

    void missingTablesAreReported()
    {
        QFETCH(int, type);
        QFETCH(QString, message);
        test::ScratchDir empty;
        empty.database(); // a data directory without the host tables
        // The database in this directory has none of the tables the loader reads, so each kind
        // fails on its own table.
        const PaymentChoiceList list = loadPaymentChoices(type, withSlash(empty.path()));
        // A table that cannot be read yields no rows and exactly one message, which names that
        // table.
        QVERIFY(list.rows.isEmpty());
        QCOMPARE(m_messages.texts(), QStringList{message});
    }
};

QTEST_GUILESS_MAIN(TestPaymentChoices)
#include "tst_paymentchoices.moc"
