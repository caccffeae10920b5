// "Historial RMA" of the catalogue: the service lines of the serial chosen, of its own product
// and inventory only, with the filters of the "Filtros" dialog and the order of the options
// page, in the history layout; the serial is required.
#include "BandTexts.h"

#include "reports/Tk9RHistorial_Rep.h"
#include "reports/catalogue/CatalogueRequest.h"
#include "service/HistoryFixture.h"
#include "support/TestWorkspace.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace k9;
using namespace k9::catalogue;
using namespace Qt::Literals::StringLiterals;

namespace {

// The serial SN-1 of the host printer IMP-1 in 2026, then the settings "name=value".
CatalogueRequest requestOf(const QStringList &settings)
{
    // Starts from the host printer's serial SN-1 of product IMP-1; each setting then overrides one
    // field, so an empty list gives the base case of the first data row.
    CatalogueRequest r;
    r.kind = ReportKind::Historial;
    // The header test shows the default upper bound printed as 31/12/2026 once the lower bound is
    // cleared.
    r.options = CatalogueOptions::startingOn(QDate(2026, 12, 13));
    CatalogueOptions &o = r.options;
    CatalogueFilters &f = r.filters;
    o.historySerial = u"SN-1"_s;
    o.historyProductCode = u"IMP-1"_s;
    o.historyDescription = u"Impresora láser"_s;
    // True selects the host product's inventory; the "service" setting turns it off, which
    // switches the lines to the service inventory ("Revisión G&S").
    o.historyFromHost = true;
    for (const QString &setting : settings) {
        // The name is the text before the first '=' and the value is everything after it, so
        // further '=' signs stay in the value: "rma=0' OR '1'='1" gives name "rma" and value "0'
        // OR '1'='1".
        const QString name = setting.section(u'=', 0, 0);
        const QString value = setting.section(u'=', 1);
        // Parsed for every setting, but only read by "from" and "to"; an empty value such as
        // "from=" gives a null date, which the rows use to drop that bound.
        const QDate date = QDate::fromString(value, Qt::ISODate);
        // Any unrecognised name aborts the run, so a mistyped setting in a data row cannot pass
        // silently as the base case.
        if (name == u"serial") o.historySerial = value;
        else if (name == u"product") o.historyProductCode = value;
        else if (name == u"service") o.historyFromHost = false;
        else if (name == u"rma") f.rma = value;
        else if (name == u"technician") { f.technicianCode = value; f.technicianName = u"Técnico "_s + value; }
        else if (name == u"supplier") { f.supplierCode = value; f.supplierName = u"Tercero "_s + value; }
        else if (name == u"from") o.from = date;
        else if (name == u"to") o.to = date;
        else if (name == u"order") o.orderBy = value.toInt();
        else qFatal("unknown setting %s", qPrintable(name));
    }
    return r;
}

reports::ReportContext context()
{
    reports::ReportContext c;
    c.caption = c.title = u"Historial RMA"_s;
    // A fixed print time keeps the printed report the same on every run.
    c.printedAt = QDateTime(QDate(2026, 12, 13), QTime(9, 0));
    return c;
}

} // namespace

class TestHistoryReport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    test::HistoryData m_data;
    // Collects the information and error messages a build shows, with their kind prefix as "i:" or
    // "e:".
    ScriptedMessages m_messages;

    std::unique_ptr<reports::ReportLayout> build(const CatalogueRequest &request,
                                                 const std::shared_ptr<Database> &db = {})
    {
        // Cleared before each build, so the assertions see only the messages of this build.
        m_messages.clear();
        // With no database given, the report reads the history fixture's database.
        return buildCatalogueReport(request, db ? db : m_data.db, context(), m_messages);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // Creates the history database under the temporary directory once for all tests.
        QVERIFY(m_data.create(m_root.path()));
    }

    // Drops the fixture's database handle when the test run ends.
    void cleanupTestCase() { m_data.db.reset(); }

    // The services printed, in order; none: "Archivo sin información.".
    void lines_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("printed");

        const QString fusor = u"Cambio de fusor"_s, rodillo = u"Cambio de rodillo"_s, limpieza = u"Limpieza"_s;
        // Not the monitor serviced under the same serial, nor the budget's line.
        QTest::newRow("serial and product") << QStringList() << QStringList{fusor, rodillo, limpieza};
        // Leaving the host inventory prints only the service inventory's line for the same serial.
        QTest::newRow("service inventory") << QStringList{u"service"_s} << QStringList{u"Revisión G&S"_s};
        QTest::newRow("another product") << QStringList{u"product=MON-9"_s} << QStringList{u"Cambio de panel"_s};
        QTest::newRow("document") << QStringList{u"rma=00000001"_s} << QStringList{fusor};
        QTest::newRow("technician") << QStringList{u"technician=T01"_s} << QStringList{rodillo, limpieza};
        QTest::newRow("supplier") << QStringList{u"supplier=P01"_s} << QStringList{rodillo};
        // The upper bound covers its whole day: a service on 1 November is still printed while the
        // later ones are not.
        QTest::newRow("until a day takes its whole day") << QStringList{u"from="_s, u"to=2026-11-01"_s}
                                                         << QStringList{fusor};
        QTest::newRow("from a day on") << QStringList{u"from=2026-12-05"_s, u"to="_s} << QStringList{rodillo, limpieza};
        QTest::newRow("another year") << QStringList{u"from=2025-01-01"_s, u"to=2025-12-31"_s} << QStringList();
        QTest::newRow("by date") << QStringList{u"order=1"_s} << QStringList{fusor, rodillo, limpieza};
        // Ordering by technician moves the fusor line from first to last.
        QTest::newRow("by technician") << QStringList{u"order=2"_s} << QStringList{rodillo, limpieza, fusor};
        // A serial carrying quotes and an always-true comparison must match no line: the text is
        // matched as a whole value, not read as query syntax.
        QTest::newRow("quotes are not SQL") << QStringList{u"serial=SN-1\" OR \"1\"=\"1"_s} << QStringList();
        QTest::newRow("a quoted document") << QStringList{u"rma=0' OR '1'='1"_s} << QStringList();
    }

    void lines()
    {
        QFETCH(QStringList, settings);
        QFETCH(QStringList, printed);

        auto layout = build(requestOf(settings));
        // An empty expected list means no layout is built and only the information message is
        // shown.
        if (printed.isEmpty()) {
            QVERIFY(!layout);
            QCOMPARE(test::said(m_messages), QStringList{u"i: Archivo sin información."_s});
            return;
        }
        QVERIFY(layout);
        QVERIFY(m_messages.entries().isEmpty());
        // The history report must be built with its own layout class.
        QVERIFY(dynamic_cast<reports::Tk9RHistorial_Rep *>(layout.get()));
        const test::PrintedReport report = test::printed(*layout);
        QCOMPARE(report.error, QString());
        // The texts of label QRLabelH3 in band QRLinea, one per printed line, in print order.
        QCOMPARE(test::column(report, u"QRLinea"_s, u"QRLabelH3"_s), printed);
    }

    // The product, serial, technician, supplier and dates head the report.
    void header()
    {
        // Technician and supplier filters fill their header lines, and the cleared lower date
        // bound removes LFEmisionDesde.
        auto layout = build(requestOf({u"technician=T01"_s, u"supplier=P01"_s, u"from="_s}));
        QVERIFY(layout);
        const test::PrintedReport report = test::printed(*layout);
        QCOMPARE(report.title.value(u"LFProducto"_s), u"Producto            :IMP-1  Impresora láser"_s);
        QCOMPARE(report.title.value(u"LFSerial"_s), u"Serial                :SN-1"_s);
        QCOMPARE(report.title.value(u"LFTecnico"_s), u"Tecnico              :T01  Técnico T01"_s);
        QCOMPARE(report.title.value(u"LFTercero"_s), u"Tercero              :P01  Tercero P01"_s);
        QCOMPARE(report.title.value(u"LFEmisionHasta"_s), u"Emision RMA Hasta  :31/12/2026"_s);
        QVERIFY(!report.title.contains(u"LFEmisionDesde"_s));
    }

    // Without a serial nothing is read; a failed reading is an error.
    void messages()
    {
        // A serial of only spaces counts as none: nothing is read and the user is asked to choose
        // one.
        QVERIFY(!build(requestOf({u"serial=  "_s})));
        QCOMPARE(test::said(m_messages), QStringList{u"i: Seleccione un serial."_s});

        // Opening the report on a database without its tables makes the reading fail and shows an
        // error instead of "Archivo sin información.".
        const test::ScratchDir empty; // a database without the tables
        auto db = empty.database(u"RMA"_s);
        QVERIFY(db);
        QVERIFY(!build(requestOf({}), db));
        QCOMPARE(test::said(m_messages), QStringList{u"e: Error en la busqueda."_s});
    }
};

QTEST_GUILESS_MAIN(TestHistoryReport)
#include "tst_historyreport.moc"
