// The operations report: line amounts with their tax, totals by line state counted once, the
// bands chosen by the two detail flags, the legends and the operation band's texts.

#include "LayoutCases.h"
#include "reports/Tk9RConsultaDoc_Rep.h"
#include "support/MoneyLiterals.h"

#include <QtTest>

using namespace k9;
using namespace k9::reports;
using namespace Qt::StringLiterals;
using k9::test::m;

using namespace k9::test::documents;
using k9::test::at;
namespace {

// Checks the operations report layout. It builds Tk9RConsultaDoc_Rep from fixture operations,
// products and budget lines, then reads back the bands it produces in print order, with their
// labels' texts, values, kinds and enabled flags. The three flags passed to each layout are, in
// the order the tests use them, the budgets-or-services choice, product detail and line detail.
// Most tests read the bands directly through test::bandsOf, while expectedText lays out pages and
// compares them with stored output. context() gives every layout the same fixed context, built
// with one text for both of its strings.
ReportContext context()
{
    return test::fixedContext(u"General Documentos"_s, u"General Documentos"_s);
}

// Labels a band by its name plus the text of the first of these labels it carries: the document
// number on an operation, the product code on a product, the description on a line. A band with
// none, such as the summary, gives its name alone. The order matters: an operation band can also
// carry the product captions (QRLabelP1), so QRLabelT2 must be tried first or an operation would
// read as a product.
QString firstCell(const ReportBand &b)
{
    for (const char *name : {"QRLabelT2", "QRLabelP1", "QRLabelD2"})
        if (test::hasLabel(b, QString::fromLatin1(name)))
            return b.name + u' ' + test::labelOf(b, QString::fromLatin1(name)).text;
    return b.name;
}

// Turns every band, in print order, into its firstCell label, so a whole layout compares against
// one list such as "QROperacion 00000005", "QRProducto IMP-001".
QStringList firstCells(const test::LayoutBands &d)
{
    QStringList out;
    for (const ReportBand &b : d.rows)
        out << firstCell(b);
    return out;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the rows that the slot of
// the same name without the suffix runs once per row.
class TestLayoutsConsultaDoc : public QObject
{
    Q_OBJECT

private slots:
    void lineAmountAddsItsOwnTax_data();
    void lineAmountAddsItsOwnTax();
    void budgetTotalsByLineState();
    void serviceOrdersShowTheirStatesAndNoStateTotals();
    void detailFlagsChooseTheBands_data();
    void detailFlagsChooseTheBands();
    void operationCells();
    void fixedTextsFitTheirCells();
    void expectedText();
};

void TestLayoutsConsultaDoc::lineAmountAddsItsOwnTax_data()
{
    // price and tax are the line's inputs, amount the exact Money expected in the amount cell, and
    // text how that cell prints: two decimals with thousands separated by commas.
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("text");

    QTest::newRow("16 %") << u"100"_s << u"16"_s << u"116"_s << u"116.00"_s;
    // 33.33 × 12.5 / 100 = 4.16625: exact to the fourth decimal, never through a double.
    QTest::newRow("fraction of a cent") << u"33.33"_s << u"12.5"_s << u"37.4962"_s << u"37.50"_s;
    QTest::newRow("no tax") << u"80"_s << u"0"_s << u"80"_s << u"80.00"_s;
    // 1234567.89 × 16 / 100 = 197530.8624, so the amount keeps four decimals, 1432098.7524, while
    // the text rounds to 1,432,098.75.
    QTest::newRow("seven digits") << u"1234567.89"_s << u"16"_s << u"1432098.7524"_s << u"1,432,098.75"_s;
    // -50 × 16 / 100 = -8, which added to -50 gives -58: the tax follows the price's sign.
    QTest::newRow("a credit keeps its sign") << u"-50"_s << u"16"_s << u"-58"_s << u"-58.00"_s;
}

void TestLayoutsConsultaDoc::lineAmountAddsItsOwnTax()
{
    QFETCH(QString, price);
    QFETCH(QString, tax);
    QFETCH(QString, amount);
    QFETCH(QString, text);
    // The line is built once, then its partPrice and taxPercent are set from the row, so only
    // those two inputs change between rows.
    TPresupuesto l = line(1, 9, 1, u"Servicio"_s, u"Pieza"_s, "0", "0", BudgetLineStatus::Aprobado);
    l.partPrice = m(qPrintable(price));
    l.taxPercent = m(qPrintable(tax));
    // Budgets, no products, lines detailed: the line prints as a QRLinea band straight under its
    // one operation.
    Tk9RConsultaDoc_Rep layout(context(), {}, {true, false, true},
                               QList<TDoc>{operation(1, 3, u"1"_s, u"1"_s, 2, false, false, "0")}, {}, {l});
    // One line in, one QRLinea band out.
    const QList<ReportBand> lines = test::bandsOf(layout).named(u"QRLinea"_s);
    QCOMPARE(lines.size(), 1);
    // QRLabelD4 is the line's amount cell. Its value must be the exact Money, its text the rounded
    // print, and its kind Amount.
    const ReportLabel monto = test::labelOf(lines[0], u"QRLabelD4"_s);
    QCOMPARE(monto.value.value<Money>(), m(qPrintable(amount)));
    QCOMPARE(monto.text, text);
    QCOMPARE(monto.kind, CellKind::Amount);
}

void TestLayoutsConsultaDoc::budgetTotalsByLineState()
{
    // Budgets is the shared fixture: two operations, 00000005 and 00000006, with totals 580 and
    // 33.33, three products and five lines.
    const Budgets b;
    // The totals are the same whether or not products and lines are detailed.
    for (const ConsultaDocFlags flags : {ConsultaDocFlags{true, true, true}, ConsultaDocFlags{true, false, false}}) {
        // The products and lines are passed either way, so only the flags differ between the two
        // runs.
        Tk9RConsultaDoc_Rep layout(context(), {}, flags, b.ops, b.products, b.lines);
        const test::LayoutBands d = test::bandsOf(layout);
        // The summary band closes the report whatever the flags.
        QCOMPARE(d.rows.constLast().name, u"QRResumen"_s);
        // LTotal adds the operations' own totals, 580 + 33.33 = 613.33, not the line amounts,
        // whose sum 233.4962 + 58 + 290 = 581.4962 differs.
        const ReportBand &s = d.rows.constLast();
        // Each operation once, however many products and lines it has.
        QCOMPARE(test::labelOf(s, u"LTotal"_s).value.value<Money>(), m("613.33"));
        QCOMPARE(test::labelOf(s, u"LTotalCaption"_s).text, u"TOTAL :"_s);
        // A: 116 + 37.4962 + 80; E: 58; NA: 290.
        QCOMPARE(test::labelOf(s, u"LTotalAprobados"_s).value.value<Money>(), m("233.4962"));
        QCOMPARE(test::labelOf(s, u"LTotalEnEspera"_s).value.value<Money>(), m("58"));
        QCOMPARE(test::labelOf(s, u"LTotalNoAprobados"_s).value.value<Money>(), m("290"));
        // The value keeps 233.4962 while its printed text rounds to 233.50.
        QCOMPARE(test::labelOf(s, u"LTotalAprobados"_s).text, u"233.50"_s);
        // On a budgets report all three state totals are enabled; the services test below expects
        // them disabled.
        for (const char *name : {"LTotalAprobados", "LTotalEnEspera", "LTotalNoAprobados"})
            QVERIFY(test::labelOf(s, QString::fromLatin1(name)).enabled);
        QCOMPARE(test::labelOf(s, u"LLeyenda"_s).text, u"A = Aprobado, E = En Espera, NA = No Aprobado"_s);
    }

    // A fresh layout with products and lines detailed, to read each line's state code in print
    // order.
    Tk9RConsultaDoc_Rep layout(context(), {}, {true, true, true}, b.ops, b.products, b.lines);
    QStringList states;
    for (const ReportBand &l : test::bandsOf(layout).named(u"QRLinea"_s))
        states << test::labelOf(l, u"QRLabelD5"_s).text;
    // Five lines: three approved, one waiting, one not approved, matching the three state totals
    // above.
    QCOMPARE(states, (QStringList{u"A"_s, u"E"_s, u"NA"_s, u"A"_s, u"A"_s}));
}

void TestLayoutsConsultaDoc::serviceOrdersShowTheirStatesAndNoStateTotals()
{
    // Six lines on operation 21, one per state 0 to 5, each numbered one above its state.
    QList<TPresupuesto> lines;
    for (int state = 0; state <= 5; ++state)
        lines << line(21, 601, state + 1, u"Servicio"_s, u"Pieza"_s, "10", "16", state);
    // Operation 21 is a service and 22 of type GyS; their totals 69.6 and 10 make the summary's
    // 79.6.
    const QList<TDoc> ops{operation(21, OperationType::Servicio, u"00000009"_s, u"00000030"_s, 1, true, true, "69.6"),
                          operation(22, OperationType::GyS, u"00000010"_s, u"00000031"_s, 2, false, false, "10")};
    // First flag off: a services report, with lines detailed and no products.
    Tk9RConsultaDoc_Rep layout(context(), {}, {false, false, true}, ops, {}, lines);
    const test::LayoutBands d = test::bandsOf(layout);
    QStringList states;
    for (const ReportBand &l : d.named(u"QRLinea"_s))
        states << test::labelOf(l, u"QRLabelD5"_s).text;
    // Codes follow the state number: 0 EE, 1 I, 2 P, 3 T, 4 ET, 5 C.
    QCOMPARE(states, (QStringList{u"EE"_s, u"I"_s, u"P"_s, u"T"_s, u"ET"_s, u"C"_s}));

    // On a services report the three state totals are disabled while the grand total stays
    // enabled.
    const ReportBand &s = d.rows.constLast();
    for (const char *name : {"LTotalAprobados", "LTotalEnEspera", "LTotalNoAprobados"})
        QVERIFY(!test::labelOf(s, QString::fromLatin1(name)).enabled);
    QVERIFY(test::labelOf(s, u"LTotal"_s).enabled);
    QCOMPARE(test::labelOf(s, u"LTotal"_s).value.value<Money>(), m("79.6"));
    QCOMPARE(test::labelOf(s, u"LLeyenda"_s).text,
             u"EE = En Espera, I = Iniciado, P = Parado, T = Terminado, ET = En Tercero, C = Cancelado."_s);
    // The first operation's kind cell reads SERV for a service; operationCells shows PRE for a
    // budget.
    QCOMPARE(test::labelOf(d.rows[0], u"QRLabelT1"_s).text, u"SERV"_s);
}

void TestLayoutsConsultaDoc::detailFlagsChooseTheBands_data()
{
    // products and items are the second and third layout flags; bands is the expected firstCells
    // list.
    QTest::addColumn<bool>("products");
    QTest::addColumn<bool>("items");
    QTest::addColumn<QStringList>("bands");

    const QString op5 = u"QROperacion 00000005"_s, op6 = u"QROperacion 00000006"_s;
    // With neither flag each operation prints alone, and the summary follows.
    QTest::newRow("operations only") << false << false << QStringList{op5, op6, u"QRResumen"_s};
    QTest::newRow("products") << true << false
                              << QStringList{op5, u"QRProducto IMP-001"_s, u"QRProducto MON-017"_s, op6,
                                             u"QRProducto LAP-300"_s, u"QRResumen"_s};
    // Products in the order given, each with its own lines found by its item.
    QTest::newRow("products and lines")
        << true << true
        << QStringList{op5,
                       u"QRProducto IMP-001"_s,
                       u"QRLinea Cambio de rodillo"_s,
                       u"QRLinea Limpieza"_s,
                       u"QRProducto MON-017"_s,
                       u"QRLinea Revisión de fuente"_s,
                       u"QRLinea Calibración"_s,
                       op6,
                       u"QRProducto LAP-300"_s,
                       u"QRLinea Cambio de pantalla"_s,
                       u"QRResumen"_s};
    // Without products the lines still print under their operation, in the same order as when
    // grouped by product.
    QTest::newRow("lines without products")
        << false << true
        << QStringList{op5,
                       u"QRLinea Cambio de rodillo"_s,
                       u"QRLinea Limpieza"_s,
                       u"QRLinea Revisión de fuente"_s,
                       u"QRLinea Calibración"_s,
                       op6,
                       u"QRLinea Cambio de pantalla"_s,
                       u"QRResumen"_s};
}

void TestLayoutsConsultaDoc::detailFlagsChooseTheBands()
{
    QFETCH(bool, products);
    QFETCH(bool, items);
    QFETCH(QStringList, bands);
    const Budgets b;
    Tk9RConsultaDoc_Rep layout(context(), {}, {true, products, items}, b.ops, b.products, b.lines);
    // progressMaximum counts the two operations whatever the flags, and only QROperacion bands
    // step the progress, so the count and the steps agree.
    QCOMPARE(layout.progressMaximum(), 2);
    const test::LayoutBands d = test::bandsOf(layout);
    QCOMPARE(firstCells(d), bands);
    for (const ReportBand &band : d.rows)
        QCOMPARE(band.stepsProgress, band.name == u"QROperacion");
    // The operation band carries the captions of the band below it, if any.
    const ReportBand &op = d.rows.constFirst();
    QCOMPARE(test::hasLabel(op, u"QRLabelP1"_s), products);
    QCOMPARE(test::hasLabel(op, u"QRLabelD1"_s), items && !products);
    // kCaptionsHeight is added once even with both flags on, since then only the product captions
    // sit on the operation band.
    QCOMPARE(op.height, (products || items) ? Tk9RConsultaDoc_Rep::kOperationHeight + Tk9RConsultaDoc_Rep::kCaptionsHeight
                                            : Tk9RConsultaDoc_Rep::kOperationHeight);
    if (products) {
        // A product's total: its lines with their tax (116 + 58).
        const ReportBand printer = d.named(u"QRProducto"_s).constFirst();
        QCOMPARE(test::labelOf(printer, u"QRLabelP6"_s).value.value<Money>(), m("174"));
        // A boolean field and the reason print as words, SI and Reparación.
        QCOMPARE(test::labelOf(printer, u"QRLabelP4"_s).text, u"SI"_s);
        QCOMPARE(test::labelOf(printer, u"QRLabelP5"_s).text, u"Reparación"_s);
    }
}

void TestLayoutsConsultaDoc::operationCells()
{
    const Budgets b;
    // Operations only, so exactly the two QROperacion bands are read.
    Tk9RConsultaDoc_Rep layout(context(), {}, {true, false, false}, b.ops, b.products, b.lines);
    const QList<ReportBand> ops = test::bandsOf(layout).named(u"QROperacion"_s);
    QCOMPARE(ops.size(), 2);
    QStringList first, second;
    // QRLabelT1 to QRLabelT11 are the operation band's cells, collected in number order into one
    // list per operation.
    for (int i = 1; i <= 11; ++i) {
        first << test::labelOf(ops[0], u"QRLabelT%1"_s.arg(i)).text;
        second << test::labelOf(ops[1], u"QRLabelT%1"_s.arg(i)).text;
    }
    // T11 holds the operation's total as printed, 580.00, with the fixed texts of T8 to T10 just
    // before it.
    QCOMPARE(first, (QStringList{u"PRE"_s, u"00000005"_s, u"00000021"_s, u"1"_s, u"03/11/2026"_s, u"17/11/2026"_s,
                                 u"María Pérez"_s, u"Contactado"_s, u"Por Totalizar"_s, u"NO"_s, u"580.00"_s}));
    // The second operation shows the other text of each pair: No Contactado, Totalizado and SI
    // against Contactado, Por Totalizar and NO.
    QCOMPARE(second.mid(7, 4), (QStringList{u"No Contactado"_s, u"Totalizado"_s, u"SI"_s, u"33.33"_s}));
}

void TestLayoutsConsultaDoc::fixedTextsFitTheirCells()
{
    // Both kinds, every operation status, both contact and approval texts, every line state.
    for (const bool budgets : {true, false}) {
        QList<TDoc> ops;
        QList<TPresupuesto> lines;
        for (int status = 1; status <= 3; ++status) {
            // Statuses 1 to 3. status == 2 and status == 1 give each boolean argument both values
            // across the three operations. For services the type alternates, since status % 2 + 1
            // gives 2, 1, 2. The large total widens the amount texts.
            ops << operation(status, budgets ? 3 : status % 2 + 1, u"00000001"_s, u"00000021"_s, status,
                             status == 2, status == 1, "1234567.89");
            // Every operation gets all six line states on item 501, so both products below match
            // every line.
            for (int state = 0; state <= 5; ++state)
                lines << line(status, 501, state + 1, u"Servicio"_s, u"Pieza"_s, "10", "16", state);
        }
        // The two products on item 501 differ in flag and reason, so each text of both appears.
        const QList<TProductos> products{product(1, 501, u"IMP-001"_s, u"Impresora"_s, true, Reason::Actualizacion),
                                         product(2, 501, u"IMP-001"_s, u"Impresora"_s, false, Reason::Evaluacion)};
        Tk9RConsultaDoc_Rep layout(context(), {}, {budgets, true, true}, ops, products, lines);
        // cutTexts returns the texts of the listed band/label cells that do not fit. An empty list
        // passes; otherwise the failures print one per line.
        const QStringList cut = test::cutTexts(
            test::bandsOf(layout).rows,
            {u"QROperacion/QRLabelT7"_s, u"QRProducto/QRLabelP2"_s, u"QRProducto/QRLabelP3"_s, u"QRLinea/QRLabelD2"_s,
             u"QRLinea/QRLabelD3"_s, u"QRLinea/QRLabelD6"_s, u"QRLinea/QRLabelD7"_s});
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }
}

void TestLayoutsConsultaDoc::expectedText()
{
    const Budgets b;
    ConsultaDocFilters f;
    // Filters printed in the title; the client name is set with no client code.
    f.documentCode = u"00000021"_s;
    f.technicianCode = u"E02"_s;
    f.technicianName = u"Carlos Rojas"_s;
    f.clientName = u"Sin código: no se imprime"_s;
    f.dateFrom = u"01/11/2026"_s;
    f.dateTo = u"30/11/2026"_s;
    Tk9RConsultaDoc_Rep budgets(context(), f, {true, true, true}, b.ops, b.products, b.lines);
    const ReportOutput detailed = test::laidOut(budgets);
    // Filters and all bands fit on one page.
    QCOMPARE(detailed.pages.size(), 1);
    // Compares the laid-out output with the stored expected output of that name.
    K9_COMPARE_EXPECTED(detailed, u"Tk9RConsultaDoc_Rep_budgets"_s);

    // The same operations made into services, with every flag off, give the second expected
    // output.
    QList<TDoc> services = b.ops;
    for (TDoc &op : services)
        op.operationType = OperationType::Servicio;
    Tk9RConsultaDoc_Rep plain(context(), {}, {false, false, false}, services, b.products, b.lines);
    K9_COMPARE_EXPECTED(test::laidOut(plain), u"Tk9RConsultaDoc_Rep_services"_s);
}

QTEST_MAIN(TestLayoutsConsultaDoc)
#include "tst_layouts_consultadoc.moc"
