// The reception reports by payments and by dates (landscape): their computed columns, and a
// run long enough to break the page.
#include "LayoutCases.h"

#include "core/CodeLists.h"
#include "reports/Tk9RFechas_Rep.h"
#include "reports/Tk9RPagos_Rep.h"
#include "support/MoneyLiterals.h"

#include <QtTest>

using namespace k9;
using namespace k9::reports;
using namespace k9::test;

using namespace k9::test::receptions;
using k9::test::at;
namespace {

// Filters shared by the list and page-break cases; their values reach the header's filter lines,
// which the page-break case expects only on the first page.
ReceptionFilters deliveredFilters()
{
    ReceptionFilters f;
    f.clientCode = QStringLiteral("C0000001");
    f.clientName = QStringLiteral("Inversiones El Ávila, C.A.");
    f.from = QDate(2026, 1, 1);
    f.to = QDate(2026, 12, 31);
    f.orderedBy = QStringLiteral("Fecha");
    f.status = QStringLiteral("Presupuestados /Servicio / Entregado");
    return f;
}

} // namespace

class TestLayoutsPagosFechas : public QObject
{
    Q_OBJECT

private slots:
    void paymentList();
    void paymentColumns_data();
    void paymentColumns();
    void aPageBreakRepeatsTheHeader();
    void dateList();
    void days_data();
    void days();
};

void TestLayoutsPagosFechas::paymentList()
{
    // The demo payment rows go through a full run here, so the output is compared with the stored
    // expected report and not with single cells.
    ListCursor<RMAPaymentRow> rows(demoPayments());
    Tk9RPagos_Rep layout(fixedContext(QStringLiteral("RMA x Pagos"), QStringLiteral("RMA x Pagos")),
                         deliveredFilters(), rows);
    // Paper orientation is checked twice: once as the layout declares it before the run, and again
    // as it comes out in the finished output.
    QVERIFY(layout.paper().landscape);
    ReportOutput out;
    QVERIFY(runSilently(layout, out));
    QVERIFY(out.paper.landscape);
    K9_COMPARE_EXPECTED(out, QStringLiteral("Tk9RPagos_Rep"));
}

void TestLayoutsPagosFechas::paymentColumns_data()
{
    QTest::addColumn<QString>("review");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("advance");
    QTest::addColumn<QString>("paidAhead");
    QTest::addColumn<QString>("toPay");
    QTest::addColumn<QString>("total");

    QTest::newRow("advance below the service") << "250" << "1850" << "500" << "750.00" << "1,350.00" << "2,100.00";
    QTest::newRow("advance above the service: negative, sign kept")
        << "0" << "1234567.89" << "1500000" << "1,500,000.00" << "-265,432.11" << "1,234,567.89";
    QTest::newRow("no operation yet") << "80.25" << "0" << "0" << "80.25" << "0.00" << "80.25";
    QTest::newRow("cents add up exactly") << "0.10" << "0.20" << "0.10" << "0.20" << "0.10" << "0.30";
    QTest::newRow("seven digits each") << "9999999.99" << "9999999.99" << "9999999.99" << "19,999,999.98" << "0.00"
                                       << "19,999,999.98";
}

void TestLayoutsPagosFechas::paymentColumns()
{
    QFETCH(QString, review);
    QFETCH(QString, net);
    QFETCH(QString, advance);
    QFETCH(QString, paidAhead);
    QFETCH(QString, toPay);
    QFETCH(QString, total);
    // Turns each data text into an exact Money amount; every text in the data table is expected to
    // parse.
    auto money = [](const QString &text) { return Money::parse(text).value(); };
    // Only the three amounts matter here; the two text fields are left empty.
    const RMAPaymentRow row{QStringLiteral("00000009"), DocStatus::EnServicio, QString(), QString(),
                            money(review), money(net), money(advance)};
    ListCursor<RMAPaymentRow> rows({row});
    // Empty titles and filters: bandsOf only lays out the row bands, and those are all this case
    // reads.
    Tk9RPagos_Rep layout(fixedContext(QString(), QString()), {}, rows);
    const LayoutBands b = bandsOf(layout);
    QCOMPARE(b.rows.size(), 1);
    const ReportBand &band = b.rows[0];
    // The texts carry thousands separators and two decimals. In the first data row, 250 review
    // plus 500 advance prints as "750.00".
    QCOMPARE(cellText(band, QStringLiteral("QRAdelantado")), paidAhead);
    QCOMPARE(cellText(band, QStringLiteral("QRPorPagar")), toPay);
    QCOMPARE(cellText(band, QStringLiteral("QRTotal")), total);
    // The files get the exact amounts behind the texts.
    QCOMPARE(findLabel(band, QStringLiteral("QRAdelantado"))->value.value<Money>(), money(review) + money(advance));
    QCOMPARE(findLabel(band, QStringLiteral("QRPorPagar"))->value.value<Money>(), money(net) - money(advance));
    QCOMPARE(findLabel(band, QStringLiteral("QRTotal"))->value.value<Money>(), money(net) + money(review));
    // The to-pay cell is typed as an amount, while its value may be negative, as in the second
    // data row.
    QCOMPARE(findLabel(band, QStringLiteral("QRPorPagar"))->kind, CellKind::Amount);
}

void TestLayoutsPagosFechas::aPageBreakRepeatsTheHeader()
{
    QList<RMAPaymentRow> list;
    // Sixty rows make the run long enough to break the page. Each document number is padded to
    // eight digits, so row 7 becomes "00000007".
    for (int i = 1; i <= 60; ++i)
        list << payment(QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')),
                        DocStatus::EnServicio, QStringLiteral("Contacto %1").arg(i), QStringLiteral("0212-5550000"),
                        "100", "1000", "250");
    ListCursor<RMAPaymentRow> rows(list);
    Tk9RPagos_Rep layout(fixedContext(QStringLiteral("RMA x Pagos"), QStringLiteral("RMA x Pagos")),
                         deliveredFilters(), rows);
    ReportOutput out;
    QVERIFY(runSilently(layout, out));
    QVERIFY(out.pages.size() >= 2);
    K9_COMPARE_EXPECTED(out, QStringLiteral("Tk9RPagos_Rep_pageBreak"));

    // Pages in the text form are separated by form feeds, so the split must give exactly one part
    // for each output page.
    const QStringList pages = reportAsText(out).split(u'\f');
    QCOMPARE(pages.size(), out.pages.size());
    // Starts at the second page. Each continuation page must repeat the company, the title and the
    // column headings, but not the filter lines.
    for (qsizetype p = 1; p < pages.size(); ++p) {
        const QString &page = pages[p];
        for (const QString &title : {QStringLiteral("Servicios Técnicos Ávila, C.A."), QStringLiteral("RMA x Pagos"),
                                     QStringLiteral("Monto Adelantado"), QStringLiteral("Por Pagar")})
            QVERIFY2(page.contains(title), qPrintable(QStringLiteral("page %1 lacks %2").arg(p + 1).arg(title)));
        // The filter lines belong to the first page only.
        QVERIFY(!page.contains(QStringLiteral("Ordenado Por")));
    }
    // Every row prints once.
    const QString all = reportAsText(out);
    // The trailing space in the search text keeps "Contacto 1 " from also matching inside
    // "Contacto 10" or "Contacto 12". A count of exactly one means no row is lost or repeated at
    // the break.
    for (int i = 1; i <= 60; ++i)
        QCOMPARE(all.count(QStringLiteral("Contacto %1 ").arg(i)), 1);
}

void TestLayoutsPagosFechas::dateList()
{
    ListCursor<RMADateRow> rows(demoDates());
    Tk9RFechas_Rep layout(fixedContext(QStringLiteral("RMA x Fechas"), QStringLiteral("RMA x Fechas")),
                          deliveredFilters(), rows);
    // The day counts below depend on this date, so the layout's today is pinned before any count
    // is checked.
    QCOMPARE(layout.today(), QDate(2026, 12, 11));
    QVERIFY(layout.paper().landscape);
    ReportOutput out;
    QVERIFY(runSilently(layout, out));
    K9_COMPARE_EXPECTED(out, QStringLiteral("Tk9RFechas_Rep"));

    // A second layout with a fresh cursor over the same demo rows is read band by band, without
    // titles or filters.
    ListCursor<RMADateRow> again(demoDates());
    Tk9RFechas_Rep direct(fixedContext(QString(), QString()), {}, again);
    const LayoutBands b = bandsOf(direct);
    QStringList late;
    QStringList total;
    for (const ReportBand &band : b.rows) {
        late << cellText(band, QStringLiteral("QRDiasRetraso"));
        total << cellText(band, QStringLiteral("QRTotalDias"));
    }
    // Expected days late and total days for the four demo rows, counted up to 11/12/2026.
    QCOMPARE(late, QStringList({QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0")}));
    QCOMPARE(total, QStringList({QStringLiteral("8"), QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("1")}));
    QCOMPARE(cellText(b.rows[0], QStringLiteral("QREstatus")), QStringLiteral("Entregado"));
    QCOMPARE(cellText(b.rows[0], QStringLiteral("QRFechaTermino")), QStringLiteral("28/11/2026 04:00 PM"));
    // A row with no end date prints an empty end-date cell rather than a placeholder date.
    QCOMPARE(cellText(b.rows[1], QStringLiteral("QRFechaTermino")), QString());
    // Likewise, a row without an estimated date leaves that cell blank.
    QCOMPARE(cellText(b.rows[3], QStringLiteral("QRFechaEstimada")), QString());
}

void TestLayoutsPagosFechas::days_data()
{
    QTest::addColumn<QDateTime>("issued");
    QTest::addColumn<QDateTime>("ended");
    QTest::addColumn<QDateTime>("estimated");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("late");
    QTest::addColumn<QString>("total");

    // Days are counted by calendar date, not in 24-hour spans. Ending at 00:01 against an estimate
    // of 23:59 the day before is 1 day late. Entering at 23:50 and ending at 00:10 is 1 day in
    // total. Lateness never goes below 0.
    const QDate today(2026, 12, 11);
    QTest::newRow("ended before the estimate") << at(2026, 12, 1, 9) << at(2026, 12, 5, 10) << at(2026, 12, 8, 0)
                                                 << today << "0" << "4";
    QTest::newRow("ended two minutes into the next day")
        << at(2026, 12, 1, 9) << at(2026, 12, 11, 0, 1) << at(2026, 12, 10, 23, 59) << today << "1" << "10";
    QTest::newRow("ended earlier on the estimated day")
        << at(2026, 12, 1, 9) << at(2026, 12, 10, 9) << at(2026, 12, 10, 18) << today << "0" << "9";
    QTest::newRow("in late, out early the next day")
        << at(2026, 12, 8, 23, 50) << at(2026, 12, 9, 0, 10) << at(2026, 12, 8, 12) << today << "1" << "1";
    QTest::newRow("not ended: counts to today") << at(2026, 12, 1, 9) << QDateTime() << at(2026, 12, 3, 17)
                                                 << today << "8" << "10";
    // With no end date, both counts run to today. From 1/12/2026 to 2/1/2027 is 32 days; from the
    // 3/12 estimate it is 30 days late.
    QTest::newRow("not ended, another today") << at(2026, 12, 1, 9) << QDateTime() << at(2026, 12, 3, 17)
                                               << QDate(2027, 1, 2) << "30" << "32";
    // A day-0 end date counts as not ended, so this row gives the same 8 and 10 as the null case
    // above it.
    QTest::newRow("day 0 as end date: not ended") << at(2026, 12, 1, 9) << fromDaySerial(0) << at(2026, 12, 3, 0)
                                                   << today << "8" << "10";
    QTest::newRow("no estimated date") << at(2026, 12, 1, 9) << at(2026, 12, 20, 9) << QDateTime() << today << "0"
                                        << "19";
    QTest::newRow("estimated after today, not ended") << at(2026, 12, 1, 9) << QDateTime() << at(2026, 12, 24, 0)
                                                       << today << "0" << "10";
    // With no issue date the total cell is empty, while lateness is still counted from the
    // estimate up to today.
    QTest::newRow("no issue date") << QDateTime() << QDateTime() << at(2026, 12, 3, 0) << today << "8" << "";
}

void TestLayoutsPagosFechas::days()
{
    QFETCH(QDateTime, issued);
    QFETCH(QDateTime, ended);
    QFETCH(QDateTime, estimated);
    QFETCH(QDate, today);
    QFETCH(QString, late);
    QFETCH(QString, total);
    const RMADateRow row =
        dates(QStringLiteral("00000009"), DocStatus::EnServicio, QString(), issued, ended, estimated);
    ListCursor<RMADateRow> rows({row});
    Tk9RFechas_Rep layout(fixedContext(QString(), QString()), {}, rows);
    // Overrides the layout's today, so a row can count to a date other than 11/12/2026.
    layout.setToday(today);
    const LayoutBands b = bandsOf(layout);
    QCOMPARE(b.rows.size(), 1);
    QCOMPARE(cellText(b.rows[0], QStringLiteral("QRDiasRetraso")), late);
    QCOMPARE(cellText(b.rows[0], QStringLiteral("QRTotalDias")), total);
    // The row's own daysLate must agree with the printed cell for the same today.
    QCOMPARE(QString::number(row.daysLate(today)), late);
}

QTEST_MAIN(TestLayoutsPagosFechas)
#include "tst_layouts_pagos_fechas.moc"
