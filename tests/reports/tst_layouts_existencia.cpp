// The stock report (with and without the ordered quantity) and the service inventory listing.
#include "LayoutCases.h"

#include "reports/Tk9RExistencia_Rep.h"
#include "reports/Tk9RInventarioGS_Rep.h"
#include "support/MoneyLiterals.h"

#include <QtTest>

using namespace k9;
using namespace k9::reports;
using namespace k9::test;

using namespace k9::test::inventory;
using k9::test::at;
namespace {

} // namespace

// Checks the stock report, Tk9RExistencia_Rep, and the service inventory listing,
// Tk9RInventarioGS_Rep. The stock report prints a deposit's stock and adds an ordered-quantity
// column only when asked; the inventory listing prints prices and filter lines. Each layout reads
// its rows from a ListCursor, and tests that both lay out pages and read bands build a second
// cursor and layout for the second use. Figures are checked for their printed text, alignment and
// the value kept, and column boxes for how width is shared without the quantity column.
// Q_DECLARE_METATYPE lets ServiceInventoryFilters serve as a QTest data column.
Q_DECLARE_METATYPE(k9::reports::ServiceInventoryFilters)

class TestLayoutsExistencia : public QObject
{
    Q_OBJECT

private slots:
    void stockList_data();
    void stockList();
    void stockColumnsWithoutOrder();
    void figures_data();
    void figures();
    void serviceInventory();
    void serviceInventoryLines_data();
    void serviceInventoryLines();
};

void TestLayoutsExistencia::stockList_data()
{
    // withOrder is the quantity column flag, title the report title, expected the stored output's
    // name.
    QTest::addColumn<bool>("withOrder");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    QTest::newRow("stock page") << false << "CONSULTA DE INVENTARIO" << "Tk9RExistencia_Rep";
    QTest::newRow("order sheet") << true << "PEDIDO" << "Tk9RExistencia_Rep_order";
}

void TestLayoutsExistencia::stockList()
{
    QFETCH(bool, withOrder);
    QFETCH(QString, title);
    QFETCH(QString, expected);
    ListCursor<TExistencia> rows(demoStock());
    Tk9RExistencia_Rep layout(fixedContext(QStringLiteral("Existencia de Productos"), title),
                              QStringLiteral("Depósito de servicio"), withOrder, rows);
    ReportOutput out;
    // runSilently lays the report out into out; the test fails if it returns false.
    QVERIFY(runSilently(layout, out));
    K9_COMPARE_EXPECTED(out, expected);
    const QString text = reportAsText(out);
    // Only the order sheet prints the Cantidad heading.
    QCOMPARE(text.contains(QStringLiteral("Cantidad")), withOrder);
    QVERIFY(text.contains(QStringLiteral("Deposito    : Depósito de servicio")));

    ListCursor<TExistencia> again(demoStock());
    // A second layout with no deposit text hides the LDeposito filter line.
    Tk9RExistencia_Rep direct(fixedContext(QString(), title), QString(), withOrder, again);
    const LayoutBands b = bandsOf(direct);
    QCOMPARE(shownFilterLines(b.title, {QStringLiteral("LDeposito")}), QStringList());
    QCOMPARE(b.rows.size(), 4);
    // rows[1] holds decimal stock printed with two decimals; rows[2] holds whole stock with
    // separators and no decimals.
    QCOMPARE(cellText(b.rows[1], QStringLiteral("QRExistencia")), QStringLiteral("35.50"));
    QCOMPARE(cellText(b.rows[1], QStringLiteral("QRCantidad")), QStringLiteral("4.25"));
    QCOMPARE(cellText(b.rows[2], QStringLiteral("QRExistencia")), QStringLiteral("1,234"));
    QCOMPARE(cellText(b.rows[2], QStringLiteral("QRExistenciaDet")), QStringLiteral("1,200"));
    // The quantity cell exists on every row but is enabled only with the order flag. The title's
    // quantity heading, if present, follows the same flag.
    const ReportLabel *quantity = findLabel(b.rows[2], QStringLiteral("QRCantidad"));
    QVERIFY(quantity);
    QCOMPARE(quantity->enabled, withOrder);
    const ReportLabel *quantityTitle = findLabel(b.title, QStringLiteral("QRLabelT5"));
    QVERIFY(!quantityTitle || quantityTitle->enabled == withOrder);
}

void TestLayoutsExistencia::stockColumnsWithoutOrder()
{
    // Builds a layout for one flag and returns the stock and detailed stock boxes of its first
    // row. A missing label gives an empty rectangle, so the comparisons fail instead of crashing.
    auto boxes = [](bool withOrder) {
        ListCursor<TExistencia> rows(demoStock());
        Tk9RExistencia_Rep layout(fixedContext(QString(), QString()), QString(), withOrder, rows);
        const ReportBand band = bandsOf(layout).rows.first();
        auto box = [&](const QString &name) {
            const ReportLabel *l = findLabel(band, name);
            return l ? l->box : QRectF();
        };
        return std::make_pair(box(QStringLiteral("QRExistencia")), box(QStringLiteral("QRExistenciaDet")));
    };
    const auto [stockOrder, detailedOrder] = boxes(true);
    const auto [stockPlain, detailedPlain] = boxes(false);
    // Without the order column the stock column keeps its left edge and both columns widen by 64.
    // The detailed column starts 4 past the stock column and still ends within the body width.
    QCOMPARE(stockPlain.left(), stockOrder.left());
    QCOMPARE(stockPlain.width(), stockOrder.width() + 64);
    QCOMPARE(detailedPlain.width(), detailedOrder.width() + 64);
    QCOMPARE(detailedPlain.left(), stockPlain.right() + 4);
    QVERIFY(detailedPlain.right() <= ReportPaper().bodyWidth());
}

void TestLayoutsExistencia::figures_data()
{
    // decimal picks the stock's kind, value is parsed to Money, and printed is the expected text.
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("printed");
    QTest::newRow("decimal stock") << true << "12.5" << "12.50";
    QTest::newRow("decimal stock, thousands") << true << "1234.567" << "1,234.57";
    QTest::newRow("whole stock") << false << "12" << "12";
    QTest::newRow("whole stock, thousands") << false << "1234567" << "1,234,567";
    // 2.5 as whole stock prints 3: halves round up.
    QTest::newRow("whole stock rounds half up") << false << "2.5" << "3";
    QTest::newRow("negative whole stock") << false << "-3" << "-3";
    QTest::newRow("zero decimal") << true << "0" << "0.00";
}

void TestLayoutsExistencia::figures()
{
    QFETCH(bool, decimal);
    QFETCH(QString, value);
    QFETCH(QString, printed);
    const Money amount = Money::parse(value).value();
    // One fixture row with every figure set to the same value, so all three cells must print
    // alike.
    TExistencia row = demoStock().first();
    row.decimalStock = decimal;
    row.stock = amount;
    row.detailedStock = amount;
    row.quantity = amount;
    ListCursor<TExistencia> rows({row});
    // Order flag on, so QRCantidad is checked too.
    Tk9RExistencia_Rep layout(fixedContext(QString(), QString()), QString(), true, rows);
    const ReportBand band = bandsOf(layout).rows.first();
    for (const QString &name : {QStringLiteral("QRExistencia"), QStringLiteral("QRExistenciaDet"),
                                QStringLiteral("QRCantidad")}) {
        const ReportLabel *l = findLabel(band, name);
        QVERIFY(l);
        QCOMPARE(l->text, printed);
        QCOMPARE(l->align, HAlign::Right);
        // The files keep decimal stock as an amount, whole stock as a whole number.
        if (decimal)
            QCOMPARE(l->value.value<Money>(), amount);
        else
            QCOMPARE(QString::number(l->value.toLongLong()), QString(printed).remove(u','));
    }
}

void TestLayoutsExistencia::serviceInventory()
{
    ServiceInventoryFilters f;
    f.fromName = QStringLiteral("Revisión general de laptop");
    f.toName = QStringLiteral("Limpieza de cabezal de impresora");
    // As the filters data below show, "..." counts as no choice.
    f.departmentName = QStringLiteral("...");
    ListCursor<ServiceInventoryRow> rows(demoServiceInventory());
    Tk9RInventarioGS_Rep layout(
        fixedContext(QStringLiteral("Reporte General Inventario"), QStringLiteral("Reporte General Inventario")), f,
        rows);
    ReportOutput out;
    QVERIFY(runSilently(layout, out));
    K9_COMPARE_EXPECTED(out, QStringLiteral("Tk9RInventarioGS_Rep"));

    ListCursor<ServiceInventoryRow> again(demoServiceInventory());
    Tk9RInventarioGS_Rep direct(fixedContext(QString(), QString()), f, again);
    const LayoutBands b = bandsOf(direct);
    QCOMPARE(b.rows.size(), 3);
    QCOMPARE(cellText(b.rows[1], QStringLiteral("QRPrecio")), QStringLiteral("1,850.50"));
    // Its value keeps the exact Money of the 1,234,567.89 it prints; that row's department prints
    // empty.
    QCOMPARE(cellText(b.rows[2], QStringLiteral("QRPrecio")), QStringLiteral("1,234,567.89"));
    QCOMPARE(findLabel(b.rows[2], QStringLiteral("QRPrecio"))->value.value<Money>(), m("1234567.89"));
    QCOMPARE(cellText(b.rows[2], QStringLiteral("QRDepartamento")), QString());
    QCOMPARE(cellText(b.rows[1], QStringLiteral("QRCategoria")), QStringLiteral("Reparación"));
}

void TestLayoutsExistencia::serviceInventoryLines_data()
{
    QTest::addColumn<ServiceInventoryFilters>("filters");
    QTest::addColumn<QStringList>("shown");
    // In these rows an empty or "..." value shows no line. A named range shows both LDesde and
    // LHasta, and a named department shows LServicio.
    QTest::newRow("nothing chosen") << ServiceInventoryFilters{QStringLiteral("..."), QString(), QStringLiteral("...")}
                                    << QStringList();
    QTest::newRow("range only")
        << ServiceInventoryFilters{QStringLiteral("Revisión general de laptop"), QStringLiteral("Limpieza"), QString()}
        << QStringList({QStringLiteral("LDesde"), QStringLiteral("LHasta")});
    QTest::newRow("department only")
        << ServiceInventoryFilters{QString(), QStringLiteral("..."), QStringLiteral("Servicios técnicos")}
        << QStringList({QStringLiteral("LServicio")});
}

void TestLayoutsExistencia::serviceInventoryLines()
{
    QFETCH(ServiceInventoryFilters, filters);
    QFETCH(QStringList, shown);
    // No rows are needed: the filter lines sit on the title band, which is read without running
    // the report.
    ListCursor<ServiceInventoryRow> rows({});
    Tk9RInventarioGS_Rep layout(fixedContext(QString(), QStringLiteral("T")), filters, rows);
    QCOMPARE(shownFilterLines(layout.titleBand(),
                              {QStringLiteral("LDesde"), QStringLiteral("LHasta"), QStringLiteral("LServicio")}),
             shown);
}

QTEST_MAIN(TestLayoutsExistencia)
#include "tst_layouts_existencia.moc"
