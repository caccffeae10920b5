// The appointment reports: the plain list and the list grouped by serial, product and source.
#include "LayoutCases.h"

#include "core/CodeLists.h"
#include "reports/Tk9RCitasAgrup_Rep.h"
#include "reports/Tk9RCitas_Rep.h"

#include <QtTest>

using namespace k9;
using namespace k9::reports;
using namespace k9::test;

using namespace k9::test::appointments;
using k9::test::at;
namespace {

// These are the eight filter-line labels the title band is checked against. The expected lists in
// the tests name their shown lines in this same order.
const QStringList kFilterNames = {QStringLiteral("LCliente"), QStringLiteral("LProducto"), QStringLiteral("LSerial"),
                                  QStringLiteral("LRMA"),     QStringLiteral("LEstatus"),  QStringLiteral("LRazon"),
                                  QStringLiteral("LDesde"),   QStringLiteral("LHasta")};

// A cursor that fails after handing out its first row.
class FailingCursor : public RowCursor<TRegCitas>
{
public:
    // The cursor announces three rows but yields only one, so the report expects more rows than it
    // receives.
    qsizetype count() const override { return 3; }
    bool next(TRegCitas &row) override
    {
        // The post-increment decides which call succeeds. The first call sees 0, hands out a row
        // and leaves m_given at 1. The second call sees 1, refuses the row and leaves m_given at
        // 2.
        if (m_given++ > 0)
            return false;
        row = demoAppointments().first();
        return true;
    }
    // The error text stays empty until next has refused once (m_given reaches 2). The failure
    // therefore shows up after the first row has already been delivered.
    QString error() const override { return m_given > 1 ? QStringLiteral("disk I/O error") : QString(); }

private:
    int m_given = 0;
};

// A progress that records what it was set up for and how far it went.
class RecordingProgress : public ReportProgress
{
public:
    // Only the maximum is kept; the other setup arguments are ignored.
    void setup(int, int max, bool, const QString &, const QString &, int) override { maximum = max; }
    // Each step adds n to the running position. It always returns true, so the run is never
    // cancelled from here.
    bool step(int n) override
    {
        position += n;
        return true;
    }
    void finish() override {}

    // This stays -1 until setup is called, so a run that never set up the progress can be told
    // apart from one that did.
    int maximum = -1;
    int position = 0;
};

} // namespace

// This registers AppointmentFilters with Qt's meta-type system, so QTest::addColumn and QFETCH can
// carry it in data rows.
Q_DECLARE_METATYPE(k9::reports::AppointmentFilters)

class TestLayoutsCitas : public QObject
{
    Q_OBJECT

private slots:
    void appointmentList();
    void noFilterPutsTitlesBelowTheTitle();
    void filterLinesShown_data();
    void filterLinesShown();
    void groupedList();
    void groupKeys_data();
    void groupKeys();
    void aFailingCursorStopsTheRun();
};

// The report is first rendered with client, status and end-date filters and compared with the
// stored expected text. Then its bands are inspected one by one.
void TestLayoutsCitas::appointmentList()
{
    AppointmentFilters f;
    f.clientCode = QStringLiteral("C0000002");
    f.clientName = QStringLiteral("Distribuidora Los Andes, S.A.");
    f.status = QStringLiteral("Pendientes");
    f.to = QDate(2026, 12, 11);
    ListCursor<TRegCitas> rows(demoAppointments());
    Tk9RCitas_Rep layout(
        fixedContext(QStringLiteral("Citas Programadas"), QStringLiteral("CONSULTA DE CITAS PROGRAMADAS")), f, rows);
    ReportOutput out;
    QVERIFY(runSilently(layout, out));
    K9_COMPARE_EXPECTED(out, QStringLiteral("Tk9RCitas_Rep"));

    // A fresh cursor and layout are built for the band inspection, so it starts again from the
    // first appointment.
    ListCursor<TRegCitas> again(demoAppointments());
    Tk9RCitas_Rep direct(fixedContext(QString(), QString()), f, again);
    const LayoutBands b = bandsOf(direct);
    // Only filters that carry a value show their line. Here clientCode, status and to were set, so
    // exactly LCliente, LEstatus and LHasta appear.
    QCOMPARE(shownFilterLines(b.title, kFilterNames),
             QStringList({QStringLiteral("LCliente"), QStringLiteral("LEstatus"), QStringLiteral("LHasta")}));
    QCOMPARE(b.rows.size(), 3);
    const ReportBand &first = b.rows[0];
    QCOMPARE(cellText(first, QStringLiteral("QRRma")), QStringLiteral("00000003"));
    // Appointment dates print as day/month/year with a 12-hour time and AM/PM.
    QCOMPARE(cellText(first, QStringLiteral("QRFechaCita")), QStringLiteral("11/12/2026 10:00 AM"));
    QCOMPARE(cellText(first, QStringLiteral("QRSerialProducto")),
             QStringLiteral("X5QK0012345/Impresora multifuncional Epson L3250"));
    QCOMPARE(cellText(first, QStringLiteral("QRRazon")), QStringLiteral("Reparación"));
    QCOMPARE(cellText(b.rows[1], QStringLiteral("QRRazon")), QStringLiteral("Evaluación"));
    QCOMPARE(cellText(b.rows[2], QStringLiteral("QREstatus")), QStringLiteral("Citado"));
    QCOMPARE(cellText(b.rows[2], QStringLiteral("QRFechaCita")), QStringLiteral("20/11/2026 03:30 PM"));
    // The progress maximum equals the three rows, and every row band steps the progress.
    QCOMPARE(direct.progressMaximum(), 3);
    for (const ReportBand &band : b.rows)
        QVERIFY(band.stepsProgress);
}

// With no filter at all, no filter line shows and the column titles move up under the report
// heading.
void TestLayoutsCitas::noFilterPutsTitlesBelowTheTitle()
{
    ListCursor<TRegCitas> rows(demoAppointments());
    Tk9RCitas_Rep layout(
        fixedContext(QStringLiteral("Citas Programadas"), QStringLiteral("CONSULTA DE CITAS PROGRAMADAS")), {}, rows);
    ReportOutput out;
    QVERIFY(runSilently(layout, out));
    K9_COMPARE_EXPECTED(out, QStringLiteral("Tk9RCitas_Rep_noFilter"));

    ListCursor<TRegCitas> again(demoAppointments());
    Tk9RCitas_Rep direct(fixedContext(QString(), QStringLiteral("CONSULTA DE CITAS PROGRAMADAS")), {}, again);
    const ReportBand title = direct.titleBand();
    QVERIFY(shownFilterLines(title, kFilterNames).isEmpty());
    const ReportLabel *heading = findLabel(title, QStringLiteral("LTituloRep"));
    const ReportLabel *firstTitle = findLabel(title, QStringLiteral("QRLabelT1"));
    QVERIFY(heading && firstTitle);
    // The first column title must sit at or below the heading's bottom edge. It must also be less
    // than one cell height below it, which proves no empty filter line's space was reserved.
    QVERIFY(firstTitle->box.top() >= heading->box.bottom());
    QVERIFY2(firstTitle->box.top() < heading->box.bottom() + kCellHeight, "room for a filter line was left");
}

void TestLayoutsCitas::filterLinesShown_data()
{
    QTest::addColumn<AppointmentFilters>("filters");
    QTest::addColumn<QStringList>("shown");

    AppointmentFilters nameOnly;
    nameOnly.clientName = QStringLiteral("Distribuidora Los Andes, S.A.");
    // A client name without its client code shows no client line: the code, not the name, decides
    // whether the line appears.
    QTest::newRow("client name without code") << nameOnly << QStringList();

    AppointmentFilters productCode;
    productCode.productCode = QStringLiteral("IM-0001");
    productCode.serial = QStringLiteral("X5QK0012345");
    QTest::newRow("product code and serial")
        << productCode << QStringList({QStringLiteral("LProducto"), QStringLiteral("LSerial")});

    AppointmentFilters blanks;
    // An RMA made only of spaces does not count as a filter, while the reason and the from date
    // each show their line.
    blanks.rma = QStringLiteral("   ");
    blanks.reason = QStringLiteral("Cambio");
    blanks.from = QDate(2026, 1, 1);
    QTest::newRow("blank rma, reason, from")
        << blanks << QStringList({QStringLiteral("LRazon"), QStringLiteral("LDesde")});
}

void TestLayoutsCitas::filterLinesShown()
{
    QFETCH(AppointmentFilters, filters);
    QFETCH(QStringList, shown);
    // An empty cursor is enough, because only the title band is examined. Both the plain and the
    // grouped layout must show the same filter lines for the same filters.
    ListCursor<TRegCitas> rows({});
    Tk9RCitas_Rep plain(fixedContext(QString(), QStringLiteral("T")), filters, rows);
    QCOMPARE(shownFilterLines(plain.titleBand(), kFilterNames), shown);
    Tk9RCitasAgrup_Rep grouped(fixedContext(QString(), QStringLiteral("T")), filters, rows);
    QCOMPARE(shownFilterLines(grouped.titleBand(), kFilterNames), shown);
}

void TestLayoutsCitas::groupedList()
{
    // The grouped report reads appointments already sorted, so rows of one group arrive next to
    // each other.
    ListCursor<TRegCitas> rows(sortedAppointments());
    Tk9RCitasAgrup_Rep layout(fixedContext(QStringLiteral("Citas x Productos"), QStringLiteral("Citas x Productos")),
                              {}, rows);
    ReportOutput out;
    QVERIFY(runSilently(layout, out));
    K9_COMPARE_EXPECTED(out, QStringLiteral("Tk9RCitasAgrup_Rep"));

    ListCursor<TRegCitas> again(sortedAppointments());
    Tk9RCitasAgrup_Rep direct(fixedContext(QString(), QString()), {}, again);
    const LayoutBands b = bandsOf(direct);
    QStringList order;
    // Each band becomes "name:key", using the serial for a group band and the RMA for an
    // appointment band. This checks the order of the groups and of the appointments under them.
    for (const ReportBand &band : b.rows)
        order << band.name + u':'
                     + (band.name == QLatin1String("QRGrupo") ? cellText(band, QStringLiteral("QRSerial"))
                                                               : cellText(band, QStringLiteral("QRRma")));
    // The result is three groups holding two, one and one appointments. The appointment in the
    // second group has an empty RMA cell.
    QCOMPARE(order, QStringList({QStringLiteral("QRGrupo:5CD1234ABC"), QStringLiteral("QRCitas:00000001"),
                                 QStringLiteral("QRCitas:00000007"), QStringLiteral("QRGrupo:8645120004471"),
                                 QStringLiteral("QRCitas:"), QStringLiteral("QRGrupo:X5QK0012345"),
                                 QStringLiteral("QRCitas:00000003")}));
    const ReportBand &group = b.rows[0];
    // A group band carries the product code, the description and the QRK9 cell of its first
    // appointment.
    QCOMPARE(cellText(group, QStringLiteral("QRCodPro")), QStringLiteral("EQ-0001"));
    QCOMPARE(cellText(group, QStringLiteral("QRDescripcion")), QStringLiteral("Laptop HP 250 G8 15.6\""));
    QCOMPARE(cellText(group, QStringLiteral("QRK9")), QStringLiteral("SI"));
    QCOMPARE(cellText(b.rows[2], QStringLiteral("QREstatus")), QStringLiteral("Cancelada"));
    // Only the appointments step the progress: its maximum is their number, and a run ends on it.
    QCOMPARE(direct.progressMaximum(), 4);
    // Group bands never step the progress; only appointment bands do.
    for (const ReportBand &band : b.rows)
        QCOMPARE(band.stepsProgress, band.name == QLatin1String("QRCitas"));
    // A third, full run through runReport records the progress. setup received 4, and the steps
    // add up to 4, so the progress ends exactly at its maximum.
    ListCursor<TRegCitas> third(sortedAppointments());
    Tk9RCitasAgrup_Rep counted(fixedContext(QString(), QString()), {}, third);
    RecordingProgress progress;
    ScriptedMessages messages;
    QCOMPARE(runReport(counted, progress, messages).outcome, RunOutcome::Done);
    QCOMPARE(progress.maximum, 4);
    QCOMPARE(progress.position, 4);
}

void TestLayoutsCitas::groupKeys_data()
{
    // Each row lists the serial, product code and fromHost flag of every appointment, plus the
    // serials expected on the group bands in order.
    QTest::addColumn<QStringList>("serials");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QList<bool>>("fromHost");
    QTest::addColumn<QStringList>("groupSerials");

    // Serials that differ only in letter case share one group, and the group shows the first row's
    // spelling.
    QTest::newRow("serial in another case")
        << QStringList({QStringLiteral("abc1"), QStringLiteral("ABC1")})
        << QStringList({QStringLiteral("EQ-0001"), QStringLiteral("EQ-0001")}) << QList<bool>({true, true})
        << QStringList({QStringLiteral("abc1")});
    // Product codes that differ in case, and serials that differ in case and accent, still fall
    // into a single group.
    QTest::newRow("code in another case, accent on the serial")
        << QStringList({QStringLiteral("SERIE-Á"), QStringLiteral("serie-a")})
        << QStringList({QStringLiteral("im-0002"), QStringLiteral("IM-0002")}) << QList<bool>({false, false})
        << QStringList({QStringLiteral("SERIE-Á")});
    // A different fromHost value opens a new group even when the serial and the code are equal.
    QTest::newRow("same serial and code, other source")
        << QStringList({QStringLiteral("abc1"), QStringLiteral("abc1")})
        << QStringList({QStringLiteral("EQ-0001"), QStringLiteral("EQ-0001")}) << QList<bool>({true, false})
        << QStringList({QStringLiteral("abc1"), QStringLiteral("abc1")});
    // A different product code opens a new group under the same serial.
    QTest::newRow("same serial, other code")
        << QStringList({QStringLiteral("abc1"), QStringLiteral("abc1")})
        << QStringList({QStringLiteral("EQ-0001"), QStringLiteral("EQ-0002")}) << QList<bool>({true, true})
        << QStringList({QStringLiteral("abc1"), QStringLiteral("abc1")});
    // Only neighbouring rows are joined. "ABC1" after "abd1" opens a third group instead of
    // rejoining the first.
    QTest::newRow("a group comes back after another")
        << QStringList({QStringLiteral("abc1"), QStringLiteral("abd1"), QStringLiteral("ABC1")})
        << QStringList({QStringLiteral("EQ-0001"), QStringLiteral("EQ-0001"), QStringLiteral("EQ-0001")})
        << QList<bool>({true, true, true})
        << QStringList({QStringLiteral("abc1"), QStringLiteral("abd1"), QStringLiteral("ABC1")});
}

void TestLayoutsCitas::groupKeys()
{
    QFETCH(QStringList, serials);
    QFETCH(QStringList, codes);
    QFETCH(QList<bool>, fromHost);
    QFETCH(QStringList, groupSerials);
    QList<TRegCitas> list;
    for (qsizetype i = 0; i < serials.size(); ++i) {
        // Every appointment starts as a copy of the first demo appointment; only the fields under
        // test are overridden.
        TRegCitas c = demoAppointments()[0];
        c.serial = serials[i];
        c.productCode = codes[i];
        c.fromHost = fromHost[i];
        // Reception numbers 1, 2, 3… keep each copied appointment distinct.
        c.receptionNumber = QString::number(i + 1);
        list << c;
    }
    ListCursor<TRegCitas> rows(list);
    Tk9RCitasAgrup_Rep layout(fixedContext(QString(), QString()), {}, rows);
    const LayoutBands b = bandsOf(layout);
    QStringList groups;
    QStringList appointments;
    for (const ReportBand &band : b.rows) {
        if (band.name == QLatin1String("QRGrupo"))
            groups << cellText(band, QStringLiteral("QRSerial"));
        else
            appointments << cellText(band, QStringLiteral("QRRma"));
    }
    // Group bands are compared by their serial cell. Every other band is counted as an
    // appointment.
    QCOMPARE(groups, groupSerials);
    // Every appointment prints once, under its group.
    QCOMPARE(appointments.size(), list.size());
}

void TestLayoutsCitas::aFailingCursorStopsTheRun()
{
    // Building the bands directly stops after the single row band and records kBandError rather
    // than the cursor's own text.
    FailingCursor direct;
    Tk9RCitas_Rep layout(fixedContext(QString(), QString()), {}, direct);
    const LayoutBands b = bandsOf(layout);
    QCOMPARE(b.rows.size(), 1);
    QCOMPARE(b.error, kBandError);

    // A full run with a fresh failing cursor fails. It produces no pages and shows only the band
    // error message.
    FailingCursor cursor;
    Tk9RCitas_Rep run(fixedContext(QString(), QString()), {}, cursor);
    SilentProgress progress;
    ScriptedMessages messages;
    const ReportResult result = runReport(run, progress, messages);
    QCOMPARE(result.outcome, RunOutcome::Failed);
    QVERIFY(result.output.pages.isEmpty());
    QCOMPARE(messages.texts(), QStringList({kBandError}));
}

QTEST_MAIN(TestLayoutsCitas)
#include "tst_layouts_citas.moc"
