// The outside-repairs report: orders with their lines and the shipment's detail, a memo that
// grows and is never cut, no total, and the signature captions the caller asks for.

#include "LayoutCases.h"
#include "reports/Tk9RConsultaTer_Rep.h"
#include "support/MoneyLiterals.h"

#include <QtTest>

using namespace k9;
using namespace k9::reports;
using namespace Qt::StringLiterals;
using k9::test::m;

using namespace k9::test::thirdParties;
using k9::test::at;
namespace {

// Checks the outside-repairs report, Tk9RConsultaTer_Rep. It is built from orders and their lines
// with two flags: line detail first, then the summary's signature captions. Most tests read the
// bands directly for which bands print and in what order, each order's cells, the detail memo and
// the summary. Others lay out pages to check the printed text and a memo longer than a page.
// context() gives every layout the same fixed context.
ReportContext context()
{
    return test::fixedContext(u"Terceros"_s, u"Terceros"_s);
}

ConsultaTerFilters filters()
{
    // Title filters: the third party by code and name, its address and the return date range.
    ConsultaTerFilters f;
    f.thirdPartyCode = u"P-014"_s;
    f.thirdPartyName = u"Reparaciones Electrónicas Ávila"_s;
    f.address = u"Calle Real de Sabana Grande, Caracas"_s;
    f.phone = u" "_s; // not found: a blank, no line
    f.returnFrom = u"01/11/2026"_s;
    f.returnTo = u"30/11/2026"_s;
    return f;
}

} // namespace

class TestLayoutsConsultaTer : public QObject
{
    Q_OBJECT

private slots:
    void bandsOfEachOrder_data();
    void bandsOfEachOrder();
    void summaryHasNoTotalAndSignaturesByFlag_data();
    void summaryHasNoTotalAndSignaturesByFlag();
    void filterLines();
    void fixedTextsFitTheirCells();
    void longMemoIsNeverCut();
};

void TestLayoutsConsultaTer::bandsOfEachOrder_data()
{
    // items is the first layout flag; bands lists band names in print order.
    QTest::addColumn<bool>("items");
    QTest::addColumn<QStringList>("bands");
    // The second order has no detail: no detail band.
    QTest::newRow("orders") << false << QStringList{u"QROrden"_s, u"QRDetalle"_s, u"QROrden"_s, u"QRResumen"_s};
    // With lines, each order's lines print between its QROrden band and its detail.
    QTest::newRow("orders and lines") << true
                                      << QStringList{u"QROrden"_s, u"QRLinea"_s, u"QRLinea"_s, u"QRDetalle"_s,
                                                     u"QROrden"_s, u"QRLinea"_s, u"QRResumen"_s};
}

void TestLayoutsConsultaTer::bandsOfEachOrder()
{
    QFETCH(bool, items);
    QFETCH(QStringList, bands);
    // The lines come mixed; each prints under its own order.
    const QList<TPresupuesto> lines{line(31, 1, u"IMP-001"_s, u"Cambio de tarjeta"_s, "200", 4),
                                    line(32, 1, u"LAP-300"_s, u"Soldadura"_s, "50", 3),
                                    line(31, 2, u"IMP-001"_s, u"Prueba"_s, "0", 0)};
    // Order 32's memo is only a space, a newline and a space, which counts as none.
    Tk9RConsultaTer_Rep layout(context(), {}, {items, false},
                               QList<TDoc>{order(31, u"00000011"_s, u"00000021"_s, u"Con cargador"_s, "232"),
                                           order(32, u"00000012"_s, u"00000022"_s, u" \n "_s, "58")},
                               lines);
    // Two orders give a progressMaximum of 2, and only QROrden bands step the progress.
    QCOMPARE(layout.progressMaximum(), 2);
    const test::LayoutBands d = test::bandsOf(layout);
    QCOMPARE(d.names(), bands);
    for (const ReportBand &b : d.rows)
        QCOMPARE(b.stepsProgress, b.name == u"QROrden");

    const ReportBand &first = d.rows.constFirst();
    QStringList cells;
    // QRLabelT1 to QRLabelT8 of the first order band: both document numbers, technician, two
    // dates, two state texts and the total.
    for (int i = 1; i <= 8; ++i)
        cells << test::labelOf(first, u"QRLabelT%1"_s.arg(i)).text;
    QCOMPARE(cells, (QStringList{u"00000011"_s, u"00000021"_s, u"Carlos Rojas"_s, u"04/11/2026"_s, u"18/11/2026"_s,
                                 u"Enviado"_s, u"En Espera"_s, u"232.00"_s}));
    if (items) {
        const ReportBand l = d.named(u"QRLinea"_s).constFirst();
        // The first line has state 4, printed ET as on the operations report, and an amount of 232
        // for its price of 200, equal to its order's total.
        QCOMPARE(test::labelOf(l, u"QRLabelD5"_s).text, u"ET"_s);
        QCOMPARE(test::labelOf(l, u"QRLabelD7"_s).value.value<Money>(), m("232"));
        // The second QRLinea is order 31's second line, Prueba, though it came after order 32's
        // line in the input.
        QCOMPARE(test::labelOf(d.named(u"QRLinea"_s).at(1), u"QRLabelD3"_s).text, u"Prueba"_s);
    }
    const ReportBand detail = d.named(u"QRDetalle"_s).constFirst();
    // The caption keeps its leading space. The memo cell grows, so long text makes the band
    // taller.
    QCOMPARE(test::labelOf(detail, u"QRLabelDetalle"_s).text, u" Detalle"_s);
    QCOMPARE(test::labelOf(detail, u"QRMemoDetalle"_s).text, u"Con cargador"_s);
    QVERIFY(test::labelOf(detail, u"QRMemoDetalle"_s).grow);
}

void TestLayoutsConsultaTer::summaryHasNoTotalAndSignaturesByFlag_data()
{
    QTest::addColumn<bool>("signatures");
    QTest::newRow("with signatures") << true;
    QTest::newRow("without signatures") << false;
}

void TestLayoutsConsultaTer::summaryHasNoTotalAndSignaturesByFlag()
{
    QFETCH(bool, signatures);
    const QList<TDoc> orders{order(31, u"00000011"_s, u"00000021"_s, u""_s, "232")};
    // One order and no lines; only the signature flag varies.
    Tk9RConsultaTer_Rep layout(context(), {}, {false, signatures}, orders, {});
    const ReportBand s = test::bandsOf(layout).rows.constLast();
    QCOMPARE(s.name, u"QRResumen"_s);
    // No summary total: caption and amount are both disabled, while the signature captions keep
    // their texts and are enabled only by the flag.
    QVERIFY(!test::labelOf(s, u"LTotalCaption"_s).enabled);
    QVERIFY(!test::labelOf(s, u"LTotal"_s).enabled);
    QCOMPARE(test::labelOf(s, u"LFirmaResponsable"_s).text, u"Responsable"_s);
    QCOMPARE(test::labelOf(s, u"LFirmaResponsable"_s).enabled, signatures);
    QCOMPARE(test::labelOf(s, u"LFirmaRecibido"_s).text, u"Recibido por"_s);
    QCOMPARE(test::labelOf(s, u"LFirmaRecibido"_s).enabled, signatures);

    // A layout reads its rows once: a new one for the engine.
    Tk9RConsultaTer_Rep printed(context(), {}, {false, signatures}, orders, {});
    const QString text = reportAsText(test::laidOut(printed));
    QVERIFY(!text.contains(u"TOTAL :"_s));
    // 232.00 appears once, in the order band.
    QCOMPARE(text.count(u"232.00"_s), 1); // the order's own total, no summary total
    QCOMPARE(text.contains(u"Recibido por"_s), signatures);
}

void TestLayoutsConsultaTer::filterLines()
{
    // No rows and no flags, so the filter lines depend on the filters alone.
    Tk9RConsultaTer_Rep layout(context(), filters(), {}, QList<TDoc>{}, {});
    QStringList shown;
    for (const FilterLine &l : layout.filterLines())
        if (l.shown)
            shown << l.caption + l.value;
    // Four lines: the name, address and both dates. The code does not appear as text of its own,
    // and the blank phone prints nothing.
    QCOMPARE(shown, (QStringList{u"Tercero           :Reparaciones Electrónicas Ávila"_s,
                                 u"Dirección        :Calle Real de Sabana Grande, Caracas"_s,
                                 u"F. Entrega Desde :01/11/2026"_s, u"F. Entrega Hasta  :30/11/2026"_s}));
}

void TestLayoutsConsultaTer::fixedTextsFitTheirCells()
{
    QList<TDoc> orders;
    QList<TPresupuesto> lines;
    // Two orders with departure and return states 0 and 1, each with all six line states, and a
    // large total to widen the amount.
    for (int state = 0; state <= 1; ++state) {
        TDoc o = order(40 + state, u"00000011"_s, u"00000021"_s, u"Detalle"_s, "1234567.89");
        o.departureState = state;
        o.returnState = state;
        orders << o;
        for (int lineState = 0; lineState <= 5; ++lineState)
            lines << line(40 + state, lineState + 1, u"IMP-001"_s, u"Servicio"_s, "10", lineState);
    }
    Tk9RConsultaTer_Rep layout(context(), {}, {true, true}, orders, lines);
    // Cells whose fixed texts must fit: the order's technician and three line cells.
    const QStringList cut = test::cutTexts(test::bandsOf(layout).rows,
                                           {u"QROrden/QRLabelT3"_s, u"QRLinea/QRLabelD3"_s, u"QRLinea/QRLabelD4"_s,
                                            u"QRLinea/QRLabelD6"_s});
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

void TestLayoutsConsultaTer::longMemoIsNeverCut()
{
    const QList<TDoc> orders{order(31, u"00000011"_s, u"00000021"_s, longMemo(), "232"),
                             order(32, u"00000012"_s, u"00000022"_s, u"Pantalla rayada"_s, "58")};
    const QList<TPresupuesto> lines{line(31, 1, u"IMP-001"_s, u"Cambio de tarjeta"_s, "200", 4)};
    // Filters and both flags on, so the title lines and signatures take page space too.
    Tk9RConsultaTer_Rep layout(context(), filters(), {true, true}, orders, lines);
    const ReportOutput output = test::laidOut(layout);
    // The memo needs at least two pages.
    QVERIFY2(output.pages.size() >= 2, "the memo is longer than a page");
    const QString text = reportAsText(output);
    // Every paragraph is printed, the last one too, and the next order follows it.
    for (int i : {1, 45, 90})
        QVERIFY2(text.contains(u"Párrafo %1:"_s.arg(i)), qPrintable(u"Párrafo %1"_s.arg(i)));
    QVERIFY(text.indexOf(u"Párrafo 90:"_s) < text.indexOf(u"00000012"_s));
    // The whole paged output must also match its stored expected output.
    K9_COMPARE_EXPECTED(output, u"Tk9RConsultaTer_Rep_longMemo"_s);
}

QTEST_MAIN(TestLayoutsConsultaTer)
#include "tst_layouts_consultater.moc"
