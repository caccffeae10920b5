// The engine places a layout's bands on pages: page breaks by band heights, the page header
// on every following page, growing bands split over pages, progress, cancel and failure.
#include "reports/ReportRun.h"
#include "support/MoneyLiterals.h"
#include "support/StrictMessages.h"
#include "reports/TextEstimate.h"
#include "tst_engine_layout.h"

#include <QtTest>

using namespace k9;
using namespace k9::reports;
using namespace k9::reports::test;

// Groups the engine tests. Most of them fill a ScriptedLayout with bands, run it through
// runReport, and then check two things: the pages it laid out, and the bands it kept for the
// files.
class TestEngine : public QObject
{
    Q_OBJECT

private slots:
    void pagesAreLetterSized_data();
    void pagesAreLetterSized();
    void pageBreakRepeatsThePageHeader();
    void bandHeightsDecideTheBreak_data();
    void bandHeightsDecideTheBreak();
    void growingBandSplitsOverPagesAndKeepsEveryLine();
    void growingLabelPushesWhatIsBelowIt();
    void splitBandKeepsItsNeighboursInPlace();
    void linesBreakAtSpacesAndKeepNewlines_data();
    void linesBreakAtSpacesAndKeepNewlines();
    void progressStepsOncePerCountedRow();
    void cancelStopsTheRunAndKeepsNothing_data();
    void cancelStopsTheRunAndKeepsNothing();
    void failingBandShowsItsMessageAndKeepsNothing_data();
    void failingBandShowsItsMessageAndKeepsNothing();
    void amountsAreNeverClipped_data();
    void amountsAreNeverClipped();
    void disabledLabelsPrintNothing();
    void pagesOnlyRunLaysOutTheSamePages();

private:
    // Runs the layout with a silent progress, fresh messages and runReport's default caption and
    // options. Tests that read the progress or the messages afterwards call runReport themselves,
    // so they can keep those objects.
    static ReportResult run(ScriptedLayout &layout)
    {
        SilentProgress progress;
        k9::test::StrictMessages messages;
        return runReport(layout, progress, messages);
    }
};

// US Letter is 8.5 × 11 inches, which is 215.9 × 279.4 mm. The landscape row expects the two sides
// swapped.
void TestEngine::pagesAreLetterSized_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("portrait") << false << QSizeF(215.9, 279.4);
    QTest::newRow("landscape") << true << QSizeF(279.4, 215.9);
}

void TestEngine::pagesAreLetterSized()
{
    QFETCH(bool, landscape);
    QFETCH(QSizeF, size);
    ScriptedLayout layout;
    layout.heading = demoHeading(landscape);
    // 120 rows force more than one page, so the size check also covers the pages after the first,
    // not only page 1.
    for (int i = 0; i < 120; ++i)
        layout.bands << rowBand(QStringLiteral("Fila %1").arg(i));
    const ReportResult r = run(layout);
    QCOMPARE(r.outcome, RunOutcome::Done);
    QVERIFY(r.output.pages.size() > 1);
    for (const LaidOutPage &p : r.output.pages) {
        // The sizes are doubles derived from the paper, so they are compared within 0.01 instead
        // of exactly.
        QVERIFY2(qAbs(p.size.width() - size.width()) < 0.01 && qAbs(p.size.height() - size.height()) < 0.01,
                 qPrintable(QStringLiteral("%1 x %2").arg(p.size.width()).arg(p.size.height())));
    }
    // Besides the pages, the output must carry the caption and the paper orientation.
    QCOMPARE(r.output.caption, QStringLiteral("Reporte de prueba"));
    QCOMPARE(r.output.paper.landscape, landscape);
}

void TestEngine::pageBreakRepeatsThePageHeader()
{
    ScriptedLayout layout;
    layout.heading = demoHeading();
    // 100 rows give at least two pages, as the check below requires.
    for (int i = 1; i <= 100; ++i)
        layout.bands << rowBand(QStringLiteral("Fila %1").arg(i));
    const ReportResult r = run(layout);
    QCOMPARE(r.outcome, RunOutcome::Done);
    const QList<LaidOutPage> &pages = r.output.pages;
    QVERIFY(pages.size() >= 2);
    // Page 1 uses the title band, so the layout is asked for its page header once per later page.
    // Three pages, for example, mean two requests.
    QCOMPARE(layout.headersAsked, pages.size() - 1); // filled again for every following page

    // Page 1 has the title band: company lines, tax ids, the title; no page header.
    const PageItem *company = findText(pages[0], layout.heading.company.NombreEmpresa);
    QVERIFY(company);
    // The title band prints the company name at 12 points and the page header at 10. The font size
    // is what tells the two apart below.
    QCOMPARE(company->fontSize, 12.0);
    QVERIFY(findText(pages[0], QStringLiteral("Rif: J-12345678-9")));
    QVERIFY(findText(pages[0], QStringLiteral("Página : 1")));
    QVERIFY(findText(pages[0], QStringLiteral("Fecha : 05/03/2026")));
    QVERIFY(findText(pages[0], QStringLiteral("Hora : 02:30 PM")));

    // Every following page: the page header (smaller company name, title, page, date and the
    // column titles), none of the title band's own lines.
    for (qsizetype p = 1; p < pages.size(); ++p) {
        const LaidOutPage &page = pages[p];
        const PageItem *cabCompany = findText(page, layout.heading.company.NombreEmpresa);
        QVERIFY2(cabCompany, qPrintable(QStringLiteral("page %1").arg(p + 1)));
        QCOMPARE(cabCompany->fontSize, 10.0);
        QVERIFY(findText(page, layout.heading.title));
        QVERIFY(findText(page, QStringLiteral("Página : %1").arg(p + 1)));
        QVERIFY(findText(page, QStringLiteral("Fecha : 05/03/2026")));
        // The column title keeps its leading space; breakLines keeps leading spaces, as the "
        // Detalle" row shows.
        QVERIFY(findText(page, QStringLiteral(" Descripción")));
        QVERIFY(!findText(page, QStringLiteral("Rif: J-12345678-9")));
        QVERIFY(!findText(page, QStringLiteral("Teléfono : 0212-555.12.34")));
        // The rows start below the header.
        double headerBottom = 0;
        // The bottom of the column-title item marks where the header ends. Every "Fila" item on
        // that page must start below it.
        for (const PageItem *item : textItems(page))
            if (item->lines.first() == QStringLiteral(" Descripción"))
                headerBottom = item->box.bottom();
        for (const PageItem *item : textItems(page))
            if (item->lines.first().startsWith(QStringLiteral("Fila ")))
                QVERIFY(item->box.top() > headerBottom);
    }

    // Every row once, in order, across the pages.
    QStringList rows;
    // The rows gathered across all pages must be exactly Fila 1 to Fila 100 in order, so no page
    // break loses or repeats a row.
    for (const QString &line : allLines(pages))
        if (line.startsWith(QStringLiteral("Fila ")))
            rows << line;
    QStringList expected;
    for (int i = 1; i <= 100; ++i)
        expected << QStringLiteral("Fila %1").arg(i);
    QCOMPARE(rows, expected);

    // The bands for the files: the title once, the rows, no page headers.
    QCOMPARE(r.output.bands.size(), 101);
    QCOMPARE(r.output.bands.first().kind, BandKind::Title);
    for (const ReportBand &b : r.output.bands)
        QVERIFY(b.kind != BandKind::PageHeader);
    QCOMPARE(r.output.bands.last().labels.first().text, QStringLiteral("Fila 100"));
}

// `over` moves the last row past the end of the body. Only a zero overrun keeps it on page 1, and
// even 0.25 unit pushes it to page 2. That shows the break compares exact heights, with no
// rounding to whole units.
void TestEngine::bandHeightsDecideTheBreak_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<double>("over");  // units the last row passes the page's end by
    QTest::addColumn<int>("lastPage"); // where the last row prints
    QTest::newRow("portrait, exact fit stays") << false << 0.0 << 1;
    QTest::newRow("portrait, one unit more moves") << false << 1.0 << 2;
    QTest::newRow("landscape, exact fit stays") << true << 0.0 << 1;
    QTest::newRow("landscape, one unit more moves") << true << 1.0 << 2;
    QTest::newRow("a fraction of a unit moves") << false << 0.25 << 2;
}

void TestEngine::bandHeightsDecideTheBreak()
{
    QFETCH(bool, landscape);
    QFETCH(double, over);
    QFETCH(int, lastPage);
    ScriptedLayout layout;
    layout.heading = demoHeading(landscape);
    // The paper and the heights of the title and page-header bands are read from the heading, so
    // the filler adapts to either orientation.
    const ReportPaper paper = layout.heading.paper;
    const double title = titleBand(layout.heading).height;
    const double header = pageHeaderBand(layout.heading).height;
    // A filler band leaving room for exactly one 16-unit row, less `over`.
    layout.bands << rowBand(QStringLiteral("Relleno"), paper.bodyHeight() - title - 16 + over, false);
    // The last row has a long text in a narrow box: font metrics play no part.
    ReportBand last = rowBand(QStringLiteral("Última fila con un texto mucho más largo que su casilla"));
    // A 40-unit box is far narrower than the text, so the row must be cut instead of widened.
    last.labels.first().box.setWidth(40);
    layout.bands << last;

    const ReportResult r = run(layout);
    QCOMPARE(r.outcome, RunOutcome::Done);
    QCOMPARE(r.output.pages.size(), lastPage);
    // Cut to its box with "…", never spilling over the page.
    const ReportLabel &cut = last.labels.first();
    // The expected text is elided with the label's own width, font size and weight. It must end in
    // "…" (U+2026), and what comes before the "…" must start the original text.
    const QString shown = elideText(cut.text, cut.box.width(), cut.fontSize, cut.bold);
    QVERIFY(shown.endsWith(QChar(0x2026)) && cut.text.startsWith(shown.chopped(1)));
    const PageItem *item = findText(r.output.pages[lastPage - 1], shown);
    QVERIFY(item);
    // On page 1 the row's band fills the last 16 units of the body. On page 2 it starts right
    // below the page header. The +1 is the row label's top inside its band, the same offset the
    // "Siguiente" check in the growing-label test uses.
    const double expectedTop = lastPage == 1 ? paper.topMargin + paper.bodyHeight() - 16 + 1
                                             : paper.topMargin + header + 1;
    // Page items are placed in millimetres, so the top is converted back to layout units before it
    // is compared.
    QVERIFY2(qAbs(mmToUnits(item->box.top()) - expectedTop) < 1e-6,
             qPrintable(QStringLiteral("top %1, expected %2").arg(mmToUnits(item->box.top())).arg(expectedTop)));
}

// A growing memo much taller than a page must be split over several pages. Every line of it must
// print once, in order, and the following band must print after it.
void TestEngine::growingBandSplitsOverPagesAndKeepsEveryLine()
{
    ScriptedLayout layout;
    layout.heading = demoHeading();
    QStringList words;
    for (int i = 0; i < 600; ++i)
        words << QStringLiteral("palabra%1").arg(i);
    // The trailing "\n", followed by "\n" before each history line, leaves one empty line between
    // the word paragraph and "Línea 1".
    QString memo = words.join(u' ') + u'\n';
    for (int i = 1; i <= 120; ++i)
        memo += QStringLiteral("\nLínea %1 del historial").arg(i);
    ReportBand band = rowBand(QString());
    band.name = QStringLiteral("QRDetalleMemo");
    ReportLabel &l = band.labels.first();
    l.text = memo;
    l.box = QRectF(20, 2, 400, 14);
    l.fontSize = 9; // the only 9-point text of the report
    l.grow = true;
    layout.bands << rowBand(QStringLiteral("Antes")) << band << rowBand(QStringLiteral("Después"));

    const ReportResult r = run(layout);
    QCOMPARE(r.outcome, RunOutcome::Done);
    const QList<LaidOutPage> &pages = r.output.pages;
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));

    const ReportPaper paper = layout.heading.paper;
    // The end of the page body in millimetres, with a 1e-6 margin so rounding in the conversion
    // does not fail the check.
    const double bodyEndMm = unitsToMm(paper.topMargin + paper.bodyHeight()) + 1e-6;
    const double header = pageHeaderBand(layout.heading).height;
    QStringList printed;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        bool first = true;
        for (const PageItem *item : textItems(pages[p])) {
            // No item on any page may reach below the body, and that includes the memo's pieces.
            QVERIFY2(item->box.bottom() <= bodyEndMm, qPrintable(QStringLiteral("page %1").arg(p + 1)));
            if (item->fontSize != 9)
                continue;
            // Each piece of the memo must come with its lines already broken (wrap off), so the
            // lines printed are exactly the lines the engine broke.
            QVERIFY(!item->wrap);
            // A continuation starts right below the page header.
            if (p > 0 && first)
                QCOMPARE(qRound(mmToUnits(item->box.top()) * 1000), qRound((paper.topMargin + header) * 1000));
            first = false;
            printed << item->lines;
        }
        // Every page after the first carries its own page number in the page header.
        if (p > 0)
            QVERIFY(findText(pages[p], QStringLiteral("Página : %1").arg(p + 1)));
    }
    // Every line once, in order: the words all there, the explicit lines kept.
    QCOMPARE(printed, breakLines(memo, 400, 9, false));
    // The first empty line separates the word paragraph from the explicit lines. An index above 1
    // shows the paragraph was wrapped into several lines.
    const qsizetype blank = printed.indexOf(QString());
    QVERIFY(blank > 1);
    // Joining the wrapped lines with single spaces gives the words back, so the lines break only
    // at spaces and drop nothing but the space.
    QCOMPARE(printed.mid(0, blank).join(u' '), words.join(u' '));
    QCOMPARE(printed.last(), QStringLiteral("Línea 120 del historial"));
    for (const QString &line : printed)
        QVERIFY(textWidthUnits(line, 9, false) <= 400);
    // The band after it follows on the last page; the file bands keep the whole text once.
    QVERIFY(findText(pages.last(), QStringLiteral("Después")));
    // Index 2 is the memo band, after the title and "Antes". The kept band holds the unbroken text
    // once, whatever the page splits were.
    QCOMPARE(r.output.bands[2].labels.first().text, memo);
}

// When a growing label gets taller, labels beside it stay in place, while labels, rules and the
// next band below it move down by the same amount.
void TestEngine::growingLabelPushesWhatIsBelowIt()
{
    ScriptedLayout layout;
    layout.heading = demoHeading();
    ReportBand band;
    band.name = QStringLiteral("QRDetalle");
    band.height = 40;
    ReportLabel memo;
    memo.name = QStringLiteral("QRMemo");
    memo.box = QRectF(0, 2, 300, 14);
    memo.text = QStringLiteral("primera\nsegunda\ntercera\ncuarta");
    memo.grow = true;
    ReportLabel beside = memo;
    beside.name = QStringLiteral("QRFecha");
    beside.box = QRectF(320, 2, 100, 14);
    beside.text = QStringLiteral("05/03/2026");
    beside.grow = false;
    ReportLabel signature = beside;
    signature.name = QStringLiteral("QRFirma");
    signature.box = QRectF(0, 20, 200, 14);
    signature.text = QStringLiteral("Responsable");
    band.labels << memo << beside << signature;
    band.rules << ReportRule{QRectF(0, 36, 700, 0)};
    layout.bands << band << rowBand(QStringLiteral("Siguiente"));

    const ReportResult r = run(layout);
    QCOMPARE(r.outcome, RunOutcome::Done);
    const LaidOutPage &page = r.output.pages.first();
    // The extra height is four 8-point lines minus the 14-unit box. If a line were 9 units high,
    // for example, the growth would be 36 − 14 = 22.
    const double growth = 4 * lineHeightUnits(8) - 14;
    const PageItem *memoItem = findText(page, QStringLiteral("primera"));
    QVERIFY(memoItem);
    QCOMPARE(memoItem->lines, strings({"primera", "segunda", "tercera", "cuarta"}));
    // The band's top is found from the memo's top, which sits 2 units into the band.
    const double bandTop = mmToUnits(memoItem->box.top()) - 2;
    auto topOf = [&](const QString &text) { return mmToUnits(findText(page, text)->box.top()) - bandTop; };
    QVERIFY(qAbs(topOf(QStringLiteral("05/03/2026")) - 2) < 1e-6);                // beside: stays
    QVERIFY(qAbs(topOf(QStringLiteral("Responsable")) - (20 + growth)) < 1e-6);   // below: moves down
    // The band grows by the same amount, so the next band starts at 40 + growth. The +1 is that
    // row label's top inside its band.
    QVERIFY(qAbs(topOf(QStringLiteral("Siguiente")) - (40 + growth + 1)) < 1e-6); // next band too
    bool ruleMoved = false;
    // The rule at y = 36 lies below the memo, so it must appear as a Line item moved down by the
    // growth.
    for (const PageItem &item : page.items)
        if (item.kind == PageItem::Kind::Line && qAbs(mmToUnits(item.box.top()) - bandTop - (36 + growth)) < 1e-6)
            ruleMoved = true;
    QVERIFY(ruleMoved);
}

void TestEngine::splitBandKeepsItsNeighboursInPlace()
{
    // A task with its code beside a long history, a signature below it and a frame round it.
    ScriptedLayout layout;
    layout.heading = demoHeading();
    ReportBand band;
    band.name = QStringLiteral("QRDetalle");
    band.height = 40;
    ReportLabel code;
    code.name = QStringLiteral("QRRma");
    code.box = QRectF(0, 2, 60, 14);
    code.text = QStringLiteral("00000020");
    ReportLabel memo = code;
    memo.name = QStringLiteral("QRHistoria");
    memo.box = QRectF(70, 2, 500, 14);
    memo.grow = true;
    memo.fontSize = 9;
    memo.text.clear();
    // 150 lines at 9 points are more than a page holds. The chop removes the final newline so the
    // memo does not end in an empty line.
    for (int i = 1; i <= 150; ++i)
        memo.text += QStringLiteral("Paso %1 de la tarea\n").arg(i);
    memo.text.chop(1);
    ReportLabel signature = code;
    signature.name = QStringLiteral("QRFirma");
    signature.box = QRectF(0, 22, 200, 14);
    signature.text = QStringLiteral("Responsable");
    band.labels << code << memo << signature;
    // A rule with a height draws a box round the band. The test expects a Frame item on every page
    // the band spans.
    band.rules << ReportRule{QRectF(0, 0, 700, 38)};
    layout.bands << rowBand(QStringLiteral("Antes")) << band;

    const ReportResult r = run(layout);
    QCOMPARE(r.outcome, RunOutcome::Done);
    const QList<LaidOutPage> &pages = r.output.pages;
    QVERIFY(pages.size() >= 3);
    const ReportPaper paper = layout.heading.paper;
    const double bodyEnd = unitsToMm(paper.topMargin + paper.bodyHeight()) + 1e-6;

    // The code prints once, beside the first line of the history.
    const PageItem *codeItem = findText(pages.first(), code.text);
    const PageItem *firstLine = findText(pages.first(), QStringLiteral("Paso 1 de la tarea"));
    QVERIFY(codeItem && firstLine);
    // The code label is not below the memo, so it keeps its top next to the memo's first line.
    QCOMPARE(codeItem->box.top(), firstLine->box.top());
    // Exactly one occurrence: the code must not be repeated on the continuation pages.
    QCOMPARE(allLines(pages).count(code.text), 1);
    // The signature after the last line, on the last page.
    const PageItem *sign = findText(pages.last(), signature.text);
    QVERIFY(sign);
    // The bottom of the lowest 9-point item on the last page, which is the last memo line. The
    // signature must start at or below it.
    double lastBottom = 0;
    for (const PageItem *item : textItems(pages.last()))
        if (item->fontSize == 9)
            lastBottom = std::max(lastBottom, item->box.bottom());
    QVERIFY(lastBottom > 0);
    QVERIFY(sign->box.top() >= lastBottom - 1e-6);
    // The frame goes round each part and ends with the page body.
    for (const LaidOutPage &page : pages) {
        bool framed = false;
        for (const PageItem &item : page.items) {
            QVERIFY(item.box.bottom() <= bodyEnd);
            framed = framed || item.kind == PageItem::Kind::Frame;
        }
        QVERIFY(framed);
    }
}

void TestEngine::linesBreakAtSpacesAndKeepNewlines_data()
{
    // All widths here are for 8-point regular text, the same settings breakLines is called with in
    // the test.
    const double four = textWidthUnits(QStringLiteral("aaaa"), 8, false);
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("fits") << QStringLiteral("aaaa") << four << strings({"aaaa"});
    // "aa aa aaaa" is too wide for the width of "aa aa" + 0.5, so the break falls at the last
    // space that fits, and the rest breaks the same way.
    QTest::newRow("at the last space that fits")
        << QStringLiteral("aa aa aaaa a") << textWidthUnits(QStringLiteral("aa aa"), 8, false) + 0.5
        << strings({"aa aa", "aaaa", "a"});
    // A word wider than the line is cut by characters: ten "a" at four per line give 4, 4, 2.
    QTest::newRow("a word longer than the line") << QStringLiteral("aaaaaaaaaa") << four
                                                 << strings({"aaaa", "aaaa", "aa"});
    // "\r\n" counts as one line break, and an empty line between two breaks is kept as an empty
    // string.
    QTest::newRow("explicit lines and an empty one") << QStringLiteral("aa\n\naa\r\naa") << four
                                                     << strings({"aa", "", "aa", "aa"});
    QTest::newRow("leading spaces kept") << QStringLiteral(" Detalle") << 200.0 << strings({" Detalle"});
    // With no width, every character gets its own line, so the breaking still moves forward
    // instead of stopping.
    QTest::newRow("no width: a character a line") << QStringLiteral("abc") << 0.0 << strings({"a", "b", "c"});
}

void TestEngine::linesBreakAtSpacesAndKeepNewlines()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(QStringList, lines);
    QCOMPARE(breakLines(text, width, 8, false), lines);
}

void TestEngine::progressStepsOncePerCountedRow()
{
    ScriptedLayout layout;
    layout.heading = demoHeading();
    for (int i = 0; i < 250; ++i) {
        // A group band every 25 rows (i = 0, 25, …, 225), ten in all. None of them is among the
        // 250 the progress must count to.
        if (i % 25 == 0)
            layout.bands << rowBand(QStringLiteral("Grupo %1").arg(i / 25), 20, false);
        layout.bands << rowBand(QStringLiteral("Fila %1").arg(i));
    }
    RecordingProgress progress;
    k9::test::StrictMessages messages;
    const ReportResult r = runReport(layout, progress, messages);
    QCOMPARE(r.outcome, RunOutcome::Done);
    // The progress is set up once, stepped once per counted row up to 250, and finished once.
    QCOMPARE(progress.setups.size(), 1);
    const RecordingProgress::Setup &s = progress.setups.first();
    QCOMPARE(s.minimum, 0);
    QCOMPARE(s.maximum, 250);
    QCOMPARE(s.percentMode, false);
    QCOMPARE(s.caption, QStringLiteral("Leyendo..."));
    QCOMPARE(s.question, QString());
    QCOMPARE(s.step, 1);
    QCOMPARE(progress.position, 250);
    QCOMPARE(progress.finished, 1);
    QVERIFY(messages.entries().isEmpty());
}

void TestEngine::cancelStopsTheRunAndKeepsNothing_data()
{
    // The rows span both ends. Stopping at 250, on the final row, must still end in Cancelled and
    // keep nothing.
    QTest::addColumn<int>("stopAt");
    QTest::newRow("first row") << 1;
    QTest::newRow("in the middle") << 137;
    QTest::newRow("last row") << 250;
}

void TestEngine::cancelStopsTheRunAndKeepsNothing()
{
    QFETCH(int, stopAt);
    ScriptedLayout layout;
    layout.heading = demoHeading();
    for (int i = 0; i < 250; ++i)
        layout.bands << rowBand(QStringLiteral("Fila %1").arg(i));
    RecordingProgress progress;
    progress.stopAt = stopAt;
    k9::test::StrictMessages messages;
    const ReportResult r = runReport(layout, progress, messages);
    QCOMPARE(r.outcome, RunOutcome::Cancelled);
    QVERIFY(r.output.pages.isEmpty());
    QVERIFY(r.output.bands.isEmpty());
    QCOMPARE(progress.position, stopAt);
    QCOMPARE(progress.finished, 1);
    // The layout was asked for exactly stopAt bands, so the run reads no band after the cancel.
    QCOMPARE(layout.bandsAsked, qsizetype(stopAt)); // no row read after the stop
    QVERIFY(messages.entries().isEmpty());
}

void TestEngine::failingBandShowsItsMessageAndKeepsNothing_data()
{
    // failAt 0 fails before any row, with kBandError. Row 70 fails with the layout's own message,
    // which must be shown unchanged.
    QTest::addColumn<int>("failAt");
    QTest::addColumn<QString>("message");
    QTest::newRow("first band") << 0 << kBandError;
    QTest::newRow("a later band, the layout's own message")
        << 70 << QStringLiteral("Error durante la impresión del documento, intente denuevo.");
}

void TestEngine::failingBandShowsItsMessageAndKeepsNothing()
{
    QFETCH(int, failAt);
    QFETCH(QString, message);
    ScriptedLayout layout;
    layout.heading = demoHeading();
    for (int i = 0; i < 100; ++i)
        layout.bands << rowBand(QStringLiteral("Fila %1").arg(i));
    layout.failAt = failAt;
    layout.failure = message;
    RecordingProgress progress;
    k9::test::StrictMessages messages;
    const ReportResult r = runReport(layout, progress, messages);
    QCOMPARE(r.outcome, RunOutcome::Failed);
    QVERIFY(r.output.pages.isEmpty());
    QVERIFY(r.output.bands.isEmpty());
    // The failure yields exactly one Error message with the band's text. Progress stands at
    // failAt, meaning only the rows before the failure were counted.
    QCOMPARE(messages.entries().size(), 1);
    QCOMPARE(messages.entries().first().kind, MessageKind::Error);
    QCOMPARE(messages.entries().first().text, message);
    QCOMPARE(progress.finished, 1);
    QCOMPARE(progress.position, failAt);
}

void TestEngine::amountsAreNeverClipped_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<HAlign>("align");
    QTest::newRow("negative seven digits, right") << QStringLiteral("-1234567.89") << HAlign::Right;
    QTest::newRow("negative seven digits, left") << QStringLiteral("-7654321.05") << HAlign::Left;
    QTest::newRow("eight digits, centred") << QStringLiteral("98765432.10") << HAlign::Center;
    QTest::newRow("fits: box unchanged") << QStringLiteral("-1.50") << HAlign::Right;
}

void TestEngine::amountsAreNeverClipped()
{
    QFETCH(QString, amount);
    QFETCH(HAlign, align);
    // The amount's printed text must keep the sign of the parsed value.
    const QString text = amountText(Money::parse(amount).value());
    QVERIFY(text.startsWith(u'-') == amount.startsWith(u'-'));
    ScriptedLayout layout;
    layout.heading = demoHeading();
    // A Summary band holding one bold Amount label in a 50-unit box at x = 600, too narrow for
    // most of the rows.
    ReportBand band = rowBand(text, 16, false);
    band.kind = BandKind::Summary;
    ReportLabel &l = band.labels.first();
    l.name = QStringLiteral("QRTotal");
    l.kind = CellKind::Amount;
    l.value = QVariant::fromValue(Money::parse(amount).value());
    l.box = QRectF(600, 1, 50, 14);
    l.align = align;
    l.bold = true;
    layout.bands << band;

    const ReportResult r = run(layout);
    const PageItem *item = findText(r.output.pages.first(), text);
    QVERIFY2(item, qPrintable(text));
    QCOMPARE(item->lines, QStringList{text});
    // From here on the item's left edge and width are compared in the band's own units.
    const QRectF box(mmToUnits(item->box.left()) - 38, 0, mmToUnits(item->box.width()), 0);
    // The box is widened to fit the bold 8-point text and never shrinks below its own 50 units.
    QVERIFY(box.width() >= textWidthUnits(text, 8, true) - 1e-6);
    QVERIFY(box.width() >= 50 - 1e-6);
    // The widened box keeps its alignment anchor: the right edge at 600 + 50 = 650, the left edge
    // at 600, or the centre at 625.
    switch (align) {
    case HAlign::Right:
        QVERIFY(qAbs(box.right() - 650) < 1e-6);
        break;
    case HAlign::Left:
        QVERIFY(qAbs(box.left() - 600) < 1e-6);
        break;
    case HAlign::Center:
        QVERIFY(qAbs(box.center().x() - 625) < 1e-6);
        break;
    }
    // The kept band holds the amount text unchanged, whatever the box was widened to.
    QCOMPARE(r.output.bands.last().labels.first().text, text);
}

void TestEngine::disabledLabelsPrintNothing()
{
    ScriptedLayout layout;
    layout.heading = demoHeading();
    // Disabling heading column 2 must drop its " Monto" title from the pages and its QRLabelT3
    // label from the kept bands.
    layout.heading.columns[2].enabled = false;
    ReportBand band = rowBand(QStringLiteral("Visible"));
    ReportLabel hidden = band.labels.first();
    hidden.name = QStringLiteral("QRCantidad");
    hidden.text = QStringLiteral("Oculta");
    hidden.enabled = false;
    band.labels << hidden;
    layout.bands << band;
    const ReportResult r = run(layout);
    const QStringList lines = allLines(r.output.pages);
    QVERIFY(lines.contains(QStringLiteral("Visible")));
    QVERIFY(!lines.contains(QStringLiteral("Oculta")));
    QVERIFY(!lines.contains(QStringLiteral(" Monto")));
    // Disabled labels are left out of the kept bands as well as the pages, so the files never see
    // them.
    for (const ReportBand &b : r.output.bands)
        for (const ReportLabel &l : b.labels)
            QVERIFY2(l.name != QStringLiteral("QRCantidad") && l.name != QStringLiteral("QRLabelT3"),
                     qPrintable(l.name));
    // The title band as the files keep it: the page number written in.
    bool pageFound = false;
    // The title band kept for the files has its page number filled in, as on page 1.
    for (const ReportLabel &l : r.output.bands.first().labels)
        if (l.name == QStringLiteral("LPagina")) {
            pageFound = true;
            QCOMPARE(l.text, QStringLiteral("Página : 1"));
        }
    QVERIFY(pageFound);
}

// A run for the preview, the printer or a PDF keeps no bands and lays out the same pages,
// page breaks, split bands and page numbers included.
void TestEngine::pagesOnlyRunLaysOutTheSamePages()
{
    // Fills a layout the same way each time, so each run gets its own fresh layout instead of one
    // another run has already read.
    const auto fill = [](ScriptedLayout &layout) {
        layout.heading = demoHeading();
        ReportBand memo = rowBand(QString());
        // 200 repetitions make the memo grow over pages. It is inserted after rows 30, 60 and 90,
        // so the comparison also covers split bands.
        memo.labels.first().text = QStringLiteral("Equipo con falla intermitente al encender. ").repeated(200);
        memo.labels.first().box = QRectF(20, 2, 300, 14);
        memo.labels.first().grow = true;
        for (int i = 1; i <= 90; ++i) {
            layout.bands << rowBand(QStringLiteral("Fila %1").arg(i));
            if (i % 30 == 0)
                layout.bands << memo;
        }
    };
    ScriptedLayout withBands;
    fill(withBands);
    ScriptedLayout pagesOnly;
    fill(pagesOnly);
    const ReportResult full = run(withBands);
    SilentProgress progress;
    k9::test::StrictMessages messages;
    // keepBands = false asks for pages only. The caption is passed explicitly because it comes
    // before the options.
    const ReportResult lean =
        runReport(pagesOnly, progress, messages, QStringLiteral("Leyendo..."), {.keepBands = false});

    QCOMPARE(lean.outcome, RunOutcome::Done);
    QVERIFY(full.output.pages.size() > 3);
    // The pages must match item for item, page breaks, split pieces and page numbers included.
    QVERIFY(full.output.pages == lean.output.pages);
    QCOMPARE(lean.output.caption, full.output.caption);
    QCOMPARE(lean.output.paper.landscape, full.output.paper.landscape);
    // The full run keeps the title band plus every band of the layout.
    QCOMPARE(full.output.bands.size(), 1 + withBands.bands.size());
    QVERIFY(lean.output.bands.isEmpty());
}

QTEST_GUILESS_MAIN(TestEngine)
#include "tst_engine.moc"
