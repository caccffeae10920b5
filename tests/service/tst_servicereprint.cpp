/*
 * Checks that reprinting a stored budget or service order rebuilds, from the tables alone, the
 * same PrintDocument the save printed. Each test saves a document through the fixture with
 * scripted answers and, where needed, a scripted payment. It then runs ServiceReprint against the
 * document's database into a fresh KeptPrints. The two prints are compared as flattened text or
 * field by field. init builds a fresh fixture and inventory before each test, and cleanup checks
 * that no unexpected questions were asked before dropping both databases.
 */
#include "core/CodeLists.h"
#include "core/Regional.h"
#include "service/ServiceReprint.h"
#include "ServiceSaveFixture.h"

using namespace k9;
using namespace k9::test;

namespace {

// Builds one cash payment line for the given amount, with its factor set to one unit.
TFormaPago cash(const char *amount)
{
    TFormaPago line;
    line.type = PaymentKind::Efectivo;
    line.code = QStringLiteral("B1");
    line.amount = m(amount);
    line.factor = Money::fromUnits(1);
    return line;
}

QString shown(const PrintValue &v)
{
    // Amounts are shown as '#' plus their raw value, so two amounts match only if their raw values
    // are identical, whatever formatting would round away.
    return v.isAmount() ? QStringLiteral("#") + QString::number(v.amount().raw()) : v.text();
}

// A printed document as lines of text: equal lists, equal documents.
QStringList flat(const PrintDocument &d)
{
    // Header keys are padded to two digits, so key 6 becomes "1_06". Each item row becomes one
    // line, so a row in a different place or with a different cell makes the lists differ.
    QStringList out{QStringLiteral("kind %1 number %2").arg(d.kind).arg(d.number)};
    for (auto it = d.header.cbegin(); it != d.header.cend(); ++it)
        out << QStringLiteral("1_%1 %2").arg(it.key(), 2, 10, QChar(u'0')).arg(shown(*it));
    for (const auto &row : d.items) {
        QStringList cells;
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            cells << QStringLiteral("%1=%2").arg(it.key()).arg(shown(*it));
        out << cells.join(u' ');
    }
    return out;
}

} // namespace

// Reprinting stored budgets and service orders: the records come from the tables alone and
// are those the save printed.
class TestServiceReprint : public QObject
{
    Q_OBJECT

    SaveFixture f;
    // Takes the address of f.messages, so it relies on f being declared, and therefore
    // constructed, before it.
    MessageSinkGuard m_guard{&f.messages};

    // Parts the lines use, as the host inventory describes them.
    void inventory()
    {
        // The description stored here is the same "Pieza " + code that describedLine sets, so
        // saved and inventory descriptions agree.
        for (const char *code : {"FUE-10", "PLA-20"})
            f.insert(*f.data, QStringLiteral("SInventario"),
                     {{QStringLiteral("FI_CODIGO"), QString::fromLatin1(code)},
                      {QStringLiteral("FI_DESCRIPCION"), QStringLiteral("Pieza ") + QString::fromLatin1(code)}});
    }
    // Adds a line to item `product` with a fixed technician, fault and cost of 40; only the price,
    // status, part and service vary.
    static void describedLine(ServiceDocument &doc, int product, const char *price, int status, const char *part,
                              const char *service)
    {
        LineEntry e;
        e.technicianCode = QStringLiteral("T01");
        e.technicianName = QStringLiteral("Ana Núñez");
        e.partCode = QString::fromLatin1(part);
        // What the window takes from the inventory when the part is looked up.
        e.partDescription = QStringLiteral("Pieza ") + e.partCode;
        e.service = QString::fromLatin1(service);
        e.fault = QStringLiteral("No enciende");
        e.price = m(price);
        e.cost = m("40");
        SaveFixture::addEntry(doc, product, e, status);
    }
    // Reprints into the caller's KeptPrints rather than f.prints, so the saved print stays apart
    // for comparison. It returns nullopt when run fails, otherwise the last kept document.
    std::optional<PrintDocument> reprint(ServiceDocument &doc, ServiceMode mode, qint64 key, KeptPrints &prints)
    {
        ServiceReprint reprinter(*doc.database(), mode, prints);
        if (!reprinter.run(key))
            return std::nullopt;
        return prints.documents.last();
    }

private slots:
    void init()
    {
        f.create();
        inventory();
    }
    void cleanup()
    {
        // Runs before the resets, while the fixture's messages still hold this test's questions.
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(f.messages);
        f.rma.reset();
        f.data.reset();
    }

    void reprintEqualsPrint_data()
    {
        QTest::addColumn<ServiceMode>("mode");
        QTest::addColumn<ServiceCommand>("command");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("advance");
        QTest::addColumn<bool>("payment");
        // The payment row needs a third answer, and its advance of 10 is the one the payment
        // arithmetic below subtracts.
        QTest::newRow("budget totalized with a payment and change")
            << ServiceMode::Budget << ServiceCommand::Totalizar << QList<bool>{true, true, true} << "10" << true;
        QTest::newRow("budget saved and printed")
            << ServiceMode::Budget << ServiceCommand::Guardar << QList<bool>{true, true} << "10" << false;
        QTest::newRow("service order totalized")
            << ServiceMode::Service << ServiceCommand::Totalizar << QList<bool>{true, true} << "25" << false;
    }
    void reprintEqualsPrint()
    {
        QFETCH(ServiceMode, mode);
        QFETCH(ServiceCommand, command);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, advance);
        QFETCH(bool, payment);
        // The advance is set before the document is opened.
        f.setAdvance(advance.toLatin1().constData());
        auto doc = f.open(mode);
        // In a budget, status 1 lines are approved and the status 2 line is not; in a service
        // order every line has status 3.
        const bool budget = mode == ServiceMode::Budget;
        // Lines on both items, written out of item order, two on the second item.
        describedLine(*doc, 1, "100.10", budget ? 1 : 3, "FUE-10", "Cambio de fuente");
        describedLine(*doc, 0, "40", budget ? 2 : 3, "PLA-20", "Placa");
        describedLine(*doc, 1, "19.99", budget ? 1 : 3, "PLA-20", "Limpieza");
        if (payment) // 120.09 approved + 16 % = 139.3044; less the advance 10
            f.payment.result = {false, {cash("140")}, m("10.6956")};
        f.answers(answers);
        const ServiceSaveOutcome outcome = f.run(*doc, command);
        QVERIFY2(outcome.saved(), qPrintable(f.messages.texts().join(u'|')));
        // Exactly one print from the save, so front() below is that print.
        QVERIFY2(f.prints.documents.size() == 1, qPrintable(f.messages.texts().join(u'|')));
        QCOMPARE(outcome.paid, payment);

        KeptPrints again;
        const std::optional<PrintDocument> reprinted = reprint(*doc, mode, outcome.key, again);
        QVERIFY(reprinted);
        // The reprint keeps one document and flags it as a reprint.
        QCOMPARE(again.reprints, QList<bool>{true});
        QCOMPARE(flat(*reprinted), flat(f.prints.documents.front()));
        // What a wrong reprint would get wrong first: numbering per item, and the amounts.
        QStringList numbering;
        for (const auto &row : reprinted->items)
            if (row.contains(20))
                numbering << row.value(27).text() + u'/' + formatAmountTrimmed(row.value(20).amount(), 0);
        // Lines were added to items 1, 0, 1, yet item 0's line comes first as 311/1, and item 1's
        // two lines count 312/1 and 312/2.
        QCOMPARE(numbering, (QStringList{QStringLiteral("311/1"), QStringLiteral("312/1"), QStringLiteral("312/2")}));
    }

    // Each line is priced with its own stored tax rate, and its product's total with it.
    void linesAreTaxedAtTheirOwnRate()
    {
        auto doc = f.open(ServiceMode::Service);
        describedLine(*doc, 0, "100", 3, "FUE-10", "Cambio");
        describedLine(*doc, 0, "50", 3, "PLA-20", "Placa");
        f.answers({true, true});
        const ServiceSaveOutcome outcome = f.run(*doc, ServiceCommand::Totalizar);
        QVERIFY(outcome.saved());
        // Rewrites the stored tax of the PLA-20 line to 8 after the save, so only a reprint that
        // reads each line's own rate can match.
        QVERIFY(f.rma->exec(QStringLiteral("UPDATE k9DetalleOperaciones SET FDI_IVA = ? WHERE FDI_PIEZA = ?"),
                            {QVariant::fromValue<qlonglong>(m("8").raw()), QStringLiteral("PLA-20")}));
        KeptPrints again;
        const std::optional<PrintDocument> reprinted = reprint(*doc, ServiceMode::Service, outcome.key, again);
        QVERIFY(reprinted);
        QMap<QString, Money> prices;
        Money firstProduct;
        for (const auto &row : reprinted->items) {
            if (row.contains(20))
                prices.insert(row.value(21).text(), row.value(23).amount());
            else if (row.value(8).text() == u"311")
                firstProduct = row.value(7).amount();
        }
        // At 16 %, 100 gives 116; the Placa line at 8 % gives 54; the first item totals 116 + 54 =
        // 170.
        QCOMPARE(prices.value(QStringLiteral("Cambio")), m("116"));
        QCOMPARE(prices.value(QStringLiteral("Placa")), m("54"));
        QCOMPARE(firstProduct, m("170"));
    }

    // A service order of a budgeted RMA prints its own number and totals, not the budget's.
    void aServiceOrderOfABudgetedRmaReprintsItsOwn()
    {
        auto budgetDoc = f.open(ServiceMode::Budget);
        describedLine(*budgetDoc, 0, "100", 1, "FUE-10", "Cambio");
        describedLine(*budgetDoc, 0, "30", 2, "PLA-20", "Placa");
        // Cash of 116 is the approved 100 plus 16 %, with no change.
        f.payment.result = {false, {cash("116")}, Money()};
        f.answers({true, false, true});
        const ServiceSaveOutcome budget = f.run(*budgetDoc, ServiceCommand::Totalizar);
        QVERIFY(budget.saved());

        auto serviceDoc = f.open(ServiceMode::Service); // the approved line, taken at once
        // Only the approved 100 line carries over; the 30 line at status 2 does not.
        QCOMPARE(serviceDoc->lines().lines().size(), 1);
        describedLine(*serviceDoc, 1, "20", 3, "PLA-20", "Extra");
        describedLine(*serviceDoc, 0, "0", 3, "FUE-10", "Ajuste");
        QVERIFY(serviceDoc->lines().applyStatus(0, StatusChoice{3, false, {}, {}}));
        f.answers({true, false});
        const ServiceSaveOutcome service = f.run(*serviceDoc, ServiceCommand::Totalizar);
        QVERIFY(service.saved());
        QVERIFY(service.number != budget.number || service.key != budget.key);

        KeptPrints again;
        const std::optional<PrintDocument> order = reprint(*serviceDoc, ServiceMode::Service, service.key, again);
        QVERIFY(order);
        QCOMPARE(order->kind, 30);
        QCOMPARE(order->number, service.number);
        QCOMPARE(order->header.value(0).text(), service.number);
        // 100 + 20 + 0 = 120 net, and 120 plus 16 % is 139.2.
        QCOMPARE(order->header.value(6).amount(), m("120"));
        QCOMPARE(order->header.value(9).amount(), m("139.2"));
        QCOMPARE(order->header.value(10).amount(), m("139.2"));
        // The budget's payment is the RMA's advance by now.
        QCOMPARE(order->header.value(8).amount(), m("116"));
        // The service order's print is the last one saved, after the budget's.
        QCOMPARE(flat(*order), flat(f.prints.documents.last()));

        // Reuses `again`; reprint returns the last kept document, so this yields the budget's
        // reprint, not the order's.
        const std::optional<PrintDocument> budgetAgain = reprint(*serviceDoc, ServiceMode::Budget, budget.key, again);
        QVERIFY(budgetAgain);
        QCOMPARE(budgetAgain->kind, 29);
        QCOMPARE(flat(*budgetAgain), flat(f.prints.documents.front()));
    }

    void nothingToReprintIsTold_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kind");
        const QString empty = QStringLiteral("Archivo sin información.");
        // Deleting the operation, the RMA or its items leaves nothing to print and is reported as
        // information. A renamed lines table makes the read fail, which is reported as an error.
        QTest::newRow("operation gone") << "DELETE FROM k9RMAOperaciones" << empty << int(MessageKind::Information);
        QTest::newRow("RMA gone") << "DELETE FROM k9Recepcion" << empty << int(MessageKind::Information);
        QTest::newRow("items gone") << "DELETE FROM k9DetalleRecepcion" << empty << int(MessageKind::Information);
        QTest::newRow("lines unreadable") << "ALTER TABLE k9DetalleOperaciones RENAME TO k9Fuera"
                                          << QStringLiteral("Error .") << int(MessageKind::Error);
    }
    void nothingToReprintIsTold()
    {
        QFETCH(QString, damage);
        QFETCH(QString, message);
        QFETCH(int, kind);
        auto doc = f.open(ServiceMode::Budget);
        describedLine(*doc, 0, "100", 1, "FUE-10", "Cambio");
        f.answers({true, false}); // saved, not printed
        const ServiceSaveOutcome outcome = f.run(*doc, ServiceCommand::Guardar);
        QVERIFY(outcome.saved());
        // Damages the stored data after the save, so the reprint finds the key but not its
        // records.
        QVERIFY(f.rma->exec(damage));
        KeptPrints again;
        // The failed reprint must keep no document, and its last message must match the row's text
        // and kind.
        QVERIFY(!reprint(*doc, ServiceMode::Budget, outcome.key, again));
        QVERIFY(again.documents.isEmpty());
        QCOMPARE(f.messages.texts().last(), message);
        QCOMPARE(int(f.messages.entries().last().kind), kind);
    }
};

// Runs the test without a GUI application object.
QTEST_GUILESS_MAIN(TestServiceReprint)
#include "tst_servicereprint.moc"
