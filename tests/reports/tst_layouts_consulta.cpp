// The consultation report: filter lines, the document band's texts, items found under their own
// document whatever the order, the amounts band of every document, and its pages.

#include "LayoutCases.h"
#include "reports/Tk9RMAConsulta_Rep.h"
#include "support/MoneyLiterals.h"

#include <QtTest>

using namespace k9;
using namespace k9::reports;
using namespace Qt::StringLiterals;
using k9::test::m;

// This registers ConsultaFilters so data rows can carry it through QFETCH.
Q_DECLARE_METATYPE(k9::reports::ConsultaFilters)

using namespace k9::test::consultation;
using k9::test::at;
namespace {

// The fixed context gives every layout the same caption and title. expectedText checks that
// caption on the output.
ReportContext context()
{
    return test::fixedContext(QStringLiteral("Reporte General"), QStringLiteral("CONSULTA RMA"));
}

// Every code and its name are filled in, along with each range and text, so all ten filter lines
// show.
ConsultaFilters allFilters()
{
    ConsultaFilters f;
    f.clientCode = QStringLiteral("C-0007");
    f.clientName = QStringLiteral("Inversiones Ñandú, S.A.");
    f.employeeCode = QStringLiteral("E02");
    f.employeeName = QStringLiteral("Carlos Rojas");
    f.hostProductCode = QStringLiteral("IMP-001");
    f.hostProductName = QStringLiteral("Impresora láser LX-200");
    f.serviceProductCode = QStringLiteral("GS-100");
    f.serviceProductName = QStringLiteral("Mantenimiento preventivo");
    f.serial = QStringLiteral("SN4471");
    f.issueRange = QStringLiteral("01/11/2026 - 30/11/2026");
    f.deliveryRange = QStringLiteral("30/11/2026");
    f.statusText = QStringLiteral("Pendientes / Recibidos / Servicio");
    f.contactText = QStringLiteral("Contactado / No Contactado");
    f.paymentText = QStringLiteral("Pagados / No Pagados");
    return f;
}

// One band a line: its name and the texts that tell it apart.
QString summary(const ReportBand &b)
{
    // Header bands are told apart by reception number (QRLabelT1), detail bands by item code
    // (QRLabelP1), and amount bands by the service amount text. Any other band is reported by its
    // name alone.
    if (b.name == u"QRCabecera")
        return b.name + u' ' + test::labelOf(b, QStringLiteral("QRLabelT1")).text;
    if (b.name == u"QRDetalle")
        return b.name + u' ' + test::labelOf(b, QStringLiteral("QRLabelP1")).text;
    if (b.name == u"QRMontos")
        return b.name + u' ' + test::labelOf(b, QStringLiteral("LMontoServicio")).text;
    return b.name;
}

// The result is one summary per band, in the order the layout produced them.
QStringList summaries(const test::LayoutBands &d)
{
    QStringList out;
    for (const ReportBand &b : d.rows)
        out << summary(b);
    return out;
}

} // namespace

class TestLayoutsConsulta : public QObject
{
    Q_OBJECT

private slots:
    void filterLinesShowByTheirCode_data();
    void filterLinesShowByTheirCode();
    void documentCells_data();
    void documentCells();
    void itemsFollowTheirDocumentWhateverTheOrder();
    void amountsOfEachDocument();
    void withoutDetailOnlyShortDocumentBands();
    void progressStepsOncePerDocument();
    void cursorEndingEarlyStopsWithTheDocumentMessage();
    void fixedTextsFitTheirCells();
    void expectedText_data();
    void expectedText();
    void pageBreakRepeatsTheHeader();
};

void TestLayoutsConsulta::filterLinesShowByTheirCode_data()
{
    QTest::addColumn<ConsultaFilters>("filters");
    QTest::addColumn<QStringList>("shown");

    // With no filters, none of the lines show.
    QTest::newRow("none") << ConsultaFilters{} << QStringList{};

    ConsultaFilters namesOnly;
    namesOnly.clientName = QStringLiteral("Inversiones Ñandú, S.A.");
    namesOnly.employeeName = QStringLiteral("Carlos Rojas");
    namesOnly.hostProductName = QStringLiteral("Impresora");
    namesOnly.serviceProductName = QStringLiteral("Mantenimiento");
    // Names without their codes show nothing: a code is what turns a line on.
    QTest::newRow("names without their codes") << namesOnly << QStringList{};

    ConsultaFilters codes;
    codes.clientCode = QStringLiteral("C-0007");
    codes.serviceProductCode = QStringLiteral("GS-100");
    // Codes alone are enough, even though the printed value is the name.
    QTest::newRow("codes without names") << codes << QStringList{u"LFCliente"_s, u"LFInventarioGS"_s};

    ConsultaFilters blanks;
    blanks.serial = QStringLiteral("   ");
    blanks.statusText = QStringLiteral(" ");
    // Texts that hold only spaces count as empty.
    QTest::newRow("blank texts") << blanks << QStringList{};

    // All ten lines show, in this fixed order.
    QTest::newRow("all") << allFilters()
                         << QStringList{u"LFCliente"_s,  u"LFRecibido"_s, u"LFInventarioK9"_s, u"LFInventarioGS"_s,
                                        u"LFSerial"_s,   u"LFEmision"_s,  u"LFEntrega"_s,      u"LFEstatus"_s,
                                        u"LFContacto"_s, u"LFPago"_s};
}

void TestLayoutsConsulta::filterLinesShowByTheirCode()
{
    QFETCH(ConsultaFilters, filters);
    QFETCH(QStringList, shown);
    // The layout is built with no documents or items, since only the filter lines are inspected.
    Tk9RMAConsulta_Rep layout(context(), filters, {}, QList<TDoc>{}, {});
    const QList<FilterLine> lines = layout.filterLines();
    // filterLines always lists all ten lines, each with its shown flag, whatever the filters.
    QCOMPARE(lines.size(), 10);
    QStringList actual;
    for (const FilterLine &l : lines)
        if (l.shown)
            actual << l.name;
    QCOMPARE(actual, shown);
    // The value printed is the name, never the code that decided the line.
    if (filters.clientCode == u"C-0007")
        QCOMPARE(lines[0].value, filters.clientName);
}

void TestLayoutsConsulta::documentCells_data()
{
    // There is one row per status from 1 to 10. Each carries a paid code and a contact flag, plus
    // the texts expected in the status, paid, contact and end-date cells.
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("paid");
    QTest::addColumn<bool>("contacted");
    QTest::addColumn<QDateTime>("ended");
    QTest::addColumn<QStringList>("cells"); // Estatus, Pagado, E. Contacto, F. Termino

    const QDateTime ended = at(2026, 11, 20, 16, 45);
    const QString endedText = QStringLiteral("20/11/2026 04:45 PM");
    const struct
    {
        const char *tag;
        int status;
        int paid;
        bool contacted;
        QString text;
    } rows[] = {
        {"1 pendiente", 1, 0, false, QStringLiteral("Pendiente")},
        {"2 recibido", 2, 0, false, QStringLiteral("Recibido")},
        {"3 presupuestado", 3, 2, true, QStringLiteral("Presupuestado")},
        {"4 en servicio", 4, 1, true, QStringLiteral("En Servicio")},
        {"5 en garantia", 5, 1, false, QStringLiteral("En Garantia")},
        {"6 en g&s", 6, 2, true, QStringLiteral("En G&S")},
        {"7 finalizado", 7, 1, true, QStringLiteral("Finalizado")},
        {"8 entregado", 8, 1, true, QStringLiteral("Entregado")},
        {"9 devuelto", 9, 2, false, QStringLiteral("Devuelto")},
        {"10 anulado", 10, 3, false, QStringLiteral("Anulado")},
    };
    for (const auto &r : rows) {
        // Paid code 1 prints "Si", 2 prints "No", and any other code (0 or 3 here) leaves the cell
        // empty.
        const QString paidText = r.paid == 1 ? QStringLiteral("Si") : r.paid == 2 ? QStringLiteral("No") : QString();
        const QString contactText = r.contacted ? QStringLiteral("Contactado") : QStringLiteral("Sin Contactar");
        // Only statuses 7 and above get an end date and its text. The others get a null QDateTime
        // and an empty cell.
        const bool hasEnd = r.status >= 7;
        QTest::newRow(r.tag) << r.status << r.paid << r.contacted << (hasEnd ? ended : QDateTime())
                             << QStringList{r.text, paidText, contactText, hasEnd ? endedText : QString()};
    }
}

void TestLayoutsConsulta::documentCells()
{
    QFETCH(int, status);
    QFETCH(int, paid);
    QFETCH(bool, contacted);
    QFETCH(QDateTime, ended);
    QFETCH(QStringList, cells);

    // One document with key 7 and reception number 00000031 is built. The 3 appears in QRLabelT5,
    // and the start date prints as 02/11/2026 09:30 AM.
    const TDoc doc = document(7, QStringLiteral("00000031"), status, paid, contacted, 3, at(2026, 11, 2, 9, 30), ended,
                              QStringLiteral("María Pérez"), QStringLiteral("0414-1234567"), "0", "0", "0", "0");
    // Default options with no items give a single header band.
    Tk9RMAConsulta_Rep layout(context(), {}, {}, QList<TDoc>{doc}, {});
    const test::LayoutBands d = test::bandsOf(layout);
    QCOMPARE(d.names(), QStringList{u"QRCabecera"_s});
    const ReportBand &b = d.rows.constFirst();
    QStringList actual;
    for (const char *name : {"QRLabelT2", "QRLabelT3", "QRLabelT4", "QRLabelT7"})
        actual << test::labelOf(b, QString::fromLatin1(name)).text;
    QCOMPARE(actual, cells);
    QCOMPARE(test::labelOf(b, u"QRLabelT1"_s).text, u"00000031"_s);
    QCOMPARE(test::labelOf(b, u"QRLabelT5"_s).text, u"3"_s);
    QCOMPARE(test::labelOf(b, u"QRLabelT6"_s).text, u"02/11/2026 09:30 AM"_s);
    QCOMPARE(test::labelOf(b, u"QRLabelT8"_s).text, u"María Pérez"_s);
    // The phone keeps its leading zero in the files.
    QCOMPARE(test::labelOf(b, u"QRLabelT9"_s).kind, CellKind::Code);
}

void TestLayoutsConsulta::itemsFollowTheirDocumentWhateverTheOrder()
{
    // Documents re-sorted (by contact, descending) and an item of a document not listed.
    const QList<TDoc> docs = demoDocuments();
    // The four demo documents arrive in the order 1, 2, 0, 3.
    const QList<TDoc> resorted{docs[1], docs[2], docs[0], docs[3]};
    // Items are matched to documents by their key, not by position, so each prints under its own
    // document.
    Tk9RMAConsulta_Rep layout(context(), {}, {true}, resorted, demoItems());
    const test::LayoutBands d = test::bandsOf(layout);
    // An empty error shows that the item whose document is not listed did not stop the run.
    QVERIFY2(d.error.isEmpty(), qPrintable(d.error));
    // Document 00000023 has no items, and 00000021 has two.
    const QStringList expected{
        u"QRCabecera 00000022"_s, u"QRDetalle LAP-300"_s, u"QRMontos 522.00"_s,
        u"QRCabecera 00000023"_s, u"QRMontos 0.00"_s, // no items: its amounts all the same
        u"QRCabecera 00000021"_s, u"QRDetalle IMP-001"_s, u"QRDetalle MON-017"_s, u"QRMontos 1,160.00"_s,
        u"QRCabecera 00000024"_s, u"QRDetalle ESC-002"_s, u"QRMontos 0.00"_s,
    };
    QCOMPARE(summaries(d), expected);

    // The item cells of the document's second item.
    const ReportBand monitor = d.named(u"QRDetalle"_s).at(2);
    // The checked cells are P1 to P6: code, description, serial, person, mode and reason.
    QStringList cells;
    for (const char *name : {"QRLabelP1", "QRLabelP2", "QRLabelP3", "QRLabelP4", "QRLabelP5", "QRLabelP6"})
        cells << test::labelOf(monitor, QString::fromLatin1(name)).text;
    QCOMPARE(cells, (QStringList{u"MON-017"_s, u"Monitor 22 pulgadas"_s, u"S/N"_s, u"Elena Ruiz"_s,
                                 u"Garantia"_s, u"Evaluación"_s}));
    // The LAP-300 item reads "G&S" in its mode cell and IMP-001 reads "Servicio".
    QCOMPARE(test::labelOf(d.named(u"QRDetalle"_s).at(0), u"QRLabelP5"_s).text, u"G&S"_s);
    QCOMPARE(test::labelOf(d.named(u"QRDetalle"_s).at(1), u"QRLabelP5"_s).text, u"Servicio"_s);
}

void TestLayoutsConsulta::amountsOfEachDocument()
{
    // The layout yields one amounts band per document, in demoDocuments order.
    Tk9RMAConsulta_Rep layout(context(), {}, {true}, demoDocuments(), demoItems());
    const QList<ReportBand> amounts = test::bandsOf(layout).named(u"QRMontos"_s);
    QCOMPARE(amounts.size(), demoDocuments().size());

    const struct
    {
        const char *review;
        const char *service; // the operation's amount and its tax
        const char *advance;
    } expected[] = {{"150", "1160", "300"}, {"80", "522", "0"}, {"0", "0", "25.5"}, {"0", "0", "0"}};
    for (qsizetype i = 0; i < amounts.size(); ++i) {
        const ReportBand &b = amounts[i];
        // Amounts are compared as Money values parsed by m, not as printed text.
        QCOMPARE(test::labelOf(b, u"LMontoRevision"_s).value.value<Money>(), m(expected[i].review));
        QCOMPARE(test::labelOf(b, u"LMontoServicio"_s).value.value<Money>(), m(expected[i].service));
        QCOMPARE(test::labelOf(b, u"LMontoAdelanto"_s).value.value<Money>(), m(expected[i].advance));
        QCOMPARE(test::labelOf(b, u"LMontoRevision"_s).kind, CellKind::Amount);
    }
    // Each caption starts with a space and ends with " :".
    QCOMPARE(test::labelOf(amounts[0], u"LMontoRevisionCaption"_s).text, u" Monto Revisión :"_s);
    QCOMPARE(test::labelOf(amounts[0], u"LMontoServicioCaption"_s).text, u" Monto Servicio :"_s);
    QCOMPARE(test::labelOf(amounts[0], u"LMontoAdelantoCaption"_s).text, u" Monto Adelantado :"_s);
    // 25.5 prints with two decimals, as 25.50.
    QCOMPARE(test::labelOf(amounts[2], u"LMontoAdelanto"_s).text, u"25.50"_s);
}

void TestLayoutsConsulta::withoutDetailOnlyShortDocumentBands()
{
    // Without detail, only the four header bands appear. Each is 21 high and has no item captions.
    Tk9RMAConsulta_Rep plain(context(), {}, {false}, demoDocuments(), demoItems());
    const test::LayoutBands d = test::bandsOf(plain);
    QCOMPARE(d.names(), QStringList(4, u"QRCabecera"_s));
    for (const ReportBand &b : d.rows) {
        QCOMPARE(b.height, 21.0);
        QVERIFY(!test::hasLabel(b, u"QRLabelP1"_s)); // no item captions either
    }

    // With detail, the first header band grows to hold the item captions, starting with "Código".
    Tk9RMAConsulta_Rep detailed(context(), {}, {true}, demoDocuments(), demoItems());
    const ReportBand first = test::bandsOf(detailed).rows.constFirst();
    QVERIFY(first.height > 21);
    QCOMPARE(test::labelOf(first, u"QRLabelP1"_s).text, u"Código"_s);
}

void TestLayoutsConsulta::progressStepsOncePerDocument()
{
    // The progress maximum is the number of documents, and only header bands step it; detail and
    // amount bands do not.
    Tk9RMAConsulta_Rep layout(context(), {}, {true}, demoDocuments(), demoItems());
    QCOMPARE(layout.progressMaximum(), 4);
    for (const ReportBand &b : test::bandsOf(layout).rows)
        QCOMPARE(b.stepsProgress, b.name == u"QRCabecera");
}

void TestLayoutsConsulta::cursorEndingEarlyStopsWithTheDocumentMessage()
{
    // A cursor that promised three documents and has one.
    class ShortCursor : public RowCursor<TDoc>
    {
    public:
        qsizetype count() const override { return 3; }
        bool next(TDoc &row) override
        {
            if (m_done)
                return false;
            m_done = true;
            row = demoDocuments().constFirst();
            return true;
        }

    private:
        bool m_done = false;
    };
    // The short cursor promises three documents and gives one. Band building stops after that one
    // header and records the document message.
    Tk9RMAConsulta_Rep layout(context(), {}, {false}, std::make_unique<ShortCursor>(), {});
    const test::LayoutBands d = test::bandsOf(layout);
    QCOMPARE(d.names(), QStringList{u"QRCabecera"_s});
    QCOMPARE(d.error, u"Error durante la impresión del documento, intente denuevo."_s);

    // A cursor whose query failed after the first row, and the engine's answer to it.
    class FailingCursor : public ShortCursor
    {
    public:
        // A count of 1 means the cursor does not end early by count. It fails instead, because
        // error() returns text once next has refused.
        qsizetype count() const override { return 1; }
        QString error() const override { return m_failed ? u"disk I/O error"_s : QString(); }
        bool next(TDoc &row) override
        {
            // m_failed is set when the base cursor refuses, which happens on the call after the
            // first document.
            m_failed = !ShortCursor::next(row);
            return !m_failed;
        }

    private:
        bool m_failed = false;
    };
    Tk9RMAConsulta_Rep failing(context(), {}, {false}, std::make_unique<FailingCursor>(), {});
    SilentProgress progress;
    ScriptedMessages messages;
    // The run fails with no pages. Its only message is the document message, not the cursor's
    // "disk I/O error".
    const ReportResult result = runReport(failing, progress, messages);
    QCOMPARE(result.outcome, RunOutcome::Failed);
    QVERIFY(result.output.pages.isEmpty());
    QCOMPARE(messages.texts(), QStringList{u"Error durante la impresión del documento, intente denuevo."_s});
}

void TestLayoutsConsulta::fixedTextsFitTheirCells()
{
    // Every status, payment and contact text, dates with their time, every mode and reason.
    QList<TDoc> docs;
    QList<TProductos> items;
    // Ten documents cover every status, and each has one item, so every fixed text is printed at
    // least once.
    for (int status = 1; status <= 10; ++status) {
        // status % 4 cycles through the four demo documents as the base for each copy.
        TDoc d = demoDocuments().at(status % 4);
        // The key equals the status, so each item links to its document through documentKey.
        d.key = status;
        d.status = status;
        // budgetState runs through 1 to 3, receivedAs through 0 to 2, and reasonCode through 0 to
        // 5 as the status climbs.
        d.budgetState = status % 3 + 1;
        d.contacted = status % 2 == 0;
        // A date near year's end with a late time gives the end-date cell its longest form.
        d.deliveryDate = at(2026, 12, 31, 23, 59);
        docs << d;
        TProductos p = demoItems().constFirst();
        p.documentKey = status;
        p.receivedAs = status % 3;
        p.reasonCode = status % 6;
        items << p;
    }
    Tk9RMAConsulta_Rep layout(context(), {}, {true}, docs, items);
    // Each name is band/label. Any text reported as cut is printed when the check fails.
    const QStringList cut = test::cutTexts(test::bandsOf(layout).rows,
                                           {u"QRCabecera/QRLabelT8"_s, u"QRDetalle/QRLabelP2"_s,
                                            u"QRDetalle/QRLabelP3"_s, u"QRDetalle/QRLabelP4"_s});
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

void TestLayoutsConsulta::expectedText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<ConsultaFilters>("filters");
    QTest::addColumn<bool>("detail");
    QTest::addColumn<QList<TDoc>>("docs");

    const QList<TDoc> docs = demoDocuments();
    // Each row names its stored expected text, the filters, the detail option and the document
    // order.
    QTest::newRow("no filter, detailed") << u"Tk9RMAConsulta_Rep_noFilter"_s << ConsultaFilters{} << true << docs;
    QTest::newRow("filters, not detailed") << u"Tk9RMAConsulta_Rep_filters"_s << allFilters() << false << docs;
    QTest::newRow("re-sorted, detailed") << u"Tk9RMAConsulta_Rep_resorted"_s << ConsultaFilters{} << true
                                         << QList<TDoc>{docs[3], docs[1], docs[0], docs[2]};
}

void TestLayoutsConsulta::expectedText()
{
    QFETCH(QString, name);
    QFETCH(ConsultaFilters, filters);
    QFETCH(bool, detail);
    QFETCH(QList<TDoc>, docs);
    // Every run uses the demo items, so each layout finds them under their documents.
    Tk9RMAConsulta_Rep layout(context(), filters, {detail}, docs, demoItems());
    const ReportOutput output = test::laidOut(layout);
    QCOMPARE(output.caption, u"Reporte General"_s);
    // The four demo documents fit on a single page.
    QCOMPARE(output.pages.size(), 1);
    K9_COMPARE_EXPECTED(output, name);
}

void TestLayoutsConsulta::pageBreakRepeatsTheHeader()
{
    QList<TDoc> docs;
    QList<TProductos> items;
    // Thirty documents with two items each fill more than one page.
    for (int i = 0; i < 30; ++i) {
        TDoc d = demoDocuments().at(i % 4);
        d.key = 1000 + i;
        // Reception numbers are zero-padded to eight digits: i = 0 gives 00000040 and i = 29 gives
        // 00000069.
        d.receptionNumber = QStringLiteral("%1").arg(40 + i, 8, 10, QLatin1Char('0'));
        docs << d;
        for (int k = 0; k < 2; ++k) {
            TProductos p = demoItems().at(k == 0 ? 0 : 3);
            p.documentKey = d.key;
            // Item keys 5000 + 2i + k are unique: document 0 gets 5000 and 5001, and document 29
            // gets 5058 and 5059.
            p.itemKey = 5000 + 2 * i + k;
            items << p;
        }
    }
    Tk9RMAConsulta_Rep layout(context(), {}, {true}, docs, items);
    const ReportOutput output = test::laidOut(layout);
    QVERIFY(output.pages.size() >= 2);
    // reportAsText separates pages with a form feed, so the split must yield one piece per page.
    const QStringList pages = reportAsText(output).split(u'\f');
    QCOMPARE(pages.size(), output.pages.size());
    // From the second page on, the title, the company name and the column caption repeat.
    for (qsizetype p = 1; p < pages.size(); ++p) {
        QVERIFY2(pages[p].contains(u"CONSULTA RMA"_s), qPrintable(pages[p].left(400)));
        QVERIFY(pages[p].contains(u"Servicios Técnicos Ávila, C.A."_s));
        QVERIFY(pages[p].contains(u"Telf. Contacto"_s));
        // The address is the first page's only.
        QVERIFY(!pages[p].contains(u"Av. Francisco de Miranda"_s));
    }
    // Every document printed once with its amounts, across the pages.
    QCOMPARE(reportAsText(output).count(u" Monto Servicio :"_s), docs.size());
    K9_COMPARE_EXPECTED(output, u"Tk9RMAConsulta_Rep_pageBreak"_s);
}

QTEST_MAIN(TestLayoutsConsulta)
#include "tst_layouts_consulta.moc"
