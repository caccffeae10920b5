// The totals of a budget or service order: the fields each mode shows, tax rounded once,
// amounts summed from the lines whatever the commands did, and the unfinished-line count.
#include "ServiceFixture.h"

#include "core/CodeLists.h"
#include "core/Regional.h"
#include "support/StrictMessages.h"

#include <QtTest>

using namespace k9;
using test::m;

// Lets ServiceMode travel as a QTest data column, fetched with QFETCH in waitingAndRejectedLines.
Q_DECLARE_METATYPE(k9::ServiceMode)

class TestServiceTotals : public QObject
{
    Q_OBJECT

private:
    test::StrictMessages sink;
    // Optional so that init can install a fresh guard for each test and cleanup can drop it, after
    // the strict sink has been checked.
    std::optional<MessageSinkGuard> guard;

    // Builds a document in the given mode with the three test products and the tax rate given as a
    // decimal string. As the selection test shows, lines stored with product 11 fall under
    // selector index 0 and those with 12 under index 1.
    static ServiceLines document(ServiceMode mode, const char *rate = "12")
    {
        ServiceLines lines(mode, m(rate));
        lines.setProducts(test::threeItems());
        return lines;
    }

private slots:
    // Uses a comma as the decimal separator, the notation of every formatted amount compared
    // below, such as "12,00".
    void initTestCase() { applySeparators(u',', u'.'); }
    void init()
    {
        // Starts the sink afresh for this test before the guard points at it.
        sink.restart();
        guard.emplace(&sink);
    }
    void cleanup()
    {
        // Checked while the guard is still installed, so an unexpected question fails the test
        // that raised it.
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(sink);
        guard.reset();
    }

    // Tax is rounded once to four decimals; the display rounds to two.
    void taxRoundedOnce()
    {
        ServiceLines lines = document(ServiceMode::Budget);
        // 100.005 × 12% = 12.0006 exactly, and that tax is kept to four decimals. With one
        // approved line the total with tax is 112.0056.
        lines.loadLines({test::storedLine(11, 1, "100.005", BudgetLineStatus::Aprobado)}, false);
        const ServiceTotals t = lines.totals();
        QCOMPARE(t.total, m("100.005"));
        QCOMPARE(t.tax, m("12.0006"));
        QCOMPARE(t.totalWithTax, m("112.0056"));
        // Only formatting rounds to two decimals: 12.0006 shows as "12,00" and 112.0056 as
        // "112,01".
        QCOMPARE(formatAmountTrimmed(t.tax), QStringLiteral("12,00"));
        QCOMPARE(formatAmountTrimmed(t.totalWithTax), QStringLiteral("112,01"));
        QCOMPARE(t.approvedWithTax, m("112.0056"));
    }

    // Waiting and rejected lines count nowhere in a budget's totals but in full in a service
    // order's; the document gross holds every line in both.
    void waitingAndRejectedLines_data()
    {
        QTest::addColumn<ServiceMode>("mode");
        QTest::addColumn<Money>("total");
        // A budget counts neither the waiting nor the rejected line, so its total is zero. A
        // service order counts both: 100 + 50.5.
        QTest::newRow("budget") << ServiceMode::Budget << Money();
        QTest::newRow("service") << ServiceMode::Service << m("150.5");
    }
    void waitingAndRejectedLines()
    {
        QFETCH(ServiceMode, mode);
        QFETCH(Money, total);
        ServiceLines lines = document(mode);
        lines.setAdvance(m("20"));
        lines.loadLines({test::storedLine(11, 1, "100", BudgetLineStatus::EnEspera),
                         test::storedLine(12, 2, "50.5", BudgetLineStatus::NoAprobado)},
                        false);
        const ServiceTotals t = lines.totals();
        QCOMPARE(t.total, total);
        QCOMPARE(formatAmountTrimmed(t.total), formatAmountTrimmed(total));
        // The expected tax follows the expected total, so a budget's tax is the tax of zero.
        QCOMPARE(t.tax, taxOf(total, m("12")));
        QCOMPARE(t.totalWithTax, total + taxOf(total, m("12")));
        QCOMPARE(t.advance, m("20"));
        QCOMPARE(lines.documentGross(), m("150.5"));
        // A default-built total, zero, still formats with two decimals.
        QCOMPARE(formatAmountTrimmed(ServiceTotals().total), QStringLiteral("0,00"));
    }

    // A line's amount is service + labour + part price, through every command: removing or
    // modifying a line with stored service and labour amounts leaves no remainder.
    void amountsIncludeServiceAndLabour()
    {
        ServiceLines lines = document(ServiceMode::Budget);
        TPresupuesto line = test::storedLine(11, 1, "100", BudgetLineStatus::Aprobado, 900);
        line.serviceAmount = m("10");
        line.labourAmount = m("5.25");
        line.cost = m("60");
        lines.loadLines({line, test::storedLine(11, 2, "1", BudgetLineStatus::EnEspera)}, false);
        lines.selectProduct(0);
        // 100 price + 10 service + 5.25 labour on the approved line, plus 1 for the waiting line.
        // The approved gross leaves out that 1.
        QCOMPARE(lines.documentGross(), m("116.25"));
        QCOMPARE(lines.approvedGross(), m("115.25"));
        QCOMPARE(lines.productSubtotal(0), m("116.25"));
        QCOMPARE(lines.documentCost(), m("60"));

        LineEntry entry = test::plainPart("80");
        entry.cost = m("45");
        // 80 + 10 + 5.25 + 1 = 96.25, so the modify replaces the price and cost while the line
        // keeps its stored service and labour amounts.
        QVERIFY(lines.acceptModify(0, entry));
        QCOMPARE(lines.documentGross(), m("96.25"));
        QCOMPARE(lines.approvedGross(), m("95.25"));
        QCOMPARE(lines.documentCost(), m("45"));

        QVERIFY(lines.setShownStatus(BudgetLineStatus::Aprobado));
        // The approved gross rising by 1 to 96.25 shows that the price-1 line is now counted as
        // approved.
        QCOMPARE(lines.approvedGross(), m("96.25"));

        // One Yes for each of the two removals. Without them the strict sink would fail the test.
        sink.queueAnswers({Answer::Yes, Answer::Yes});
        QVERIFY(lines.remove(0));
        QVERIFY(lines.remove(0));
        // With both lines gone every sum is exactly zero, so no service or labour amount is left
        // behind.
        QCOMPARE(lines.documentGross(), Money());
        QCOMPARE(lines.approvedGross(), Money());
        QCOMPARE(lines.productSubtotal(0), Money());
        QCOMPARE(lines.documentCost(), Money());
    }

    // The product fields follow the product chosen in the selector (budget mode).
    void productFieldsFollowTheSelection()
    {
        // A 10% rate keeps the worked numbers round, e.g. (100 + 50) × 1.1 = 165.
        ServiceLines lines = document(ServiceMode::Budget, "10");
        lines.loadLines({test::storedLine(11, 1, "100", BudgetLineStatus::Aprobado),
                         test::storedLine(11, 2, "50", BudgetLineStatus::NoAprobado),
                         test::storedLine(12, 3, "200", BudgetLineStatus::EnEspera)},
                        false);
        lines.selectProduct(0);
        ServiceTotals t = lines.totals();
        // The product field counts both product-0 lines, the rejected one included. The approved
        // field and the total take only the approved 100.
        QCOMPARE(t.productWithTax, m("165"));
        QCOMPARE(t.approvedWithTax, m("110"));
        QCOMPARE(t.items, 2);
        QCOMPARE(t.total, m("100"));

        lines.selectProduct(1);
        t = lines.totals();
        // The waiting 200 line shows in the product field as 220 but adds nothing to the approved
        // field.
        QCOMPARE(t.productWithTax, m("220"));
        QCOMPARE(t.approvedWithTax, Money());
        QCOMPARE(t.items, 1);

        lines.selectProduct(2);
        t = lines.totals();
        QCOMPARE(t.productWithTax, Money());
        QCOMPARE(t.items, 0);
        QVERIFY(lines.listIsEmpty());

        ServiceLines service = document(ServiceMode::Service, "10");
        // Statuses are given as raw numbers here. In a service order both lines count, so approved
        // with tax is (100 + 50) × 1.1, while the product field stays zero.
        service.loadLines({test::storedLine(11, 1, "100", 0), test::storedLine(12, 2, "50", 3)}, false);
        t = service.totals();
        QCOMPARE(t.approvedWithTax, m("165"));
        QCOMPARE(t.productWithTax, Money());
        QCOMPARE(t.items, 1);
    }

    // "Faltan" counts every line not "Terminado": waiting, started, stopped and outside.
    void unfinishedLines()
    {
        ServiceLines lines = document(ServiceMode::Service);
        lines.loadLines({test::storedLine(11, 1, "1", ServiceLineStatus::EnEspera),
                         test::storedLine(11, 2, "1", ServiceLineStatus::Iniciado),
                         test::storedLine(12, 3, "1", ServiceLineStatus::Parado),
                         test::storedLine(12, 4, "1", ServiceLineStatus::Terminado),
                         test::storedLine(13, 5, "1", ServiceLineStatus::EnTercero)},
                        false);
        // Four of the five lines are not Terminado.
        QCOMPARE(lines.unfinishedCount(), 4);
        // Loading again replaces the lines rather than adding to them, so the count falls to zero.
        lines.loadLines({test::storedLine(11, 1, "1", ServiceLineStatus::Terminado)}, false);
        QCOMPARE(lines.unfinishedCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestServiceTotals)
#include "tst_servicetotals.moc"
