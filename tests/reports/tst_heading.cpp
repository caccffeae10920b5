// The common heading of the reports: company lines, page, time and date, the title, the filter
// lines stacked clear of each other, the column titles through the heading style, and the
// page header of the following pages.
#include "reports/ReportHeading.h"
#include "support/MoneyLiterals.h"
#include "support/StrictMessages.h"
#include "tst_engine_layout.h"

#include <QtTest>

using namespace k9;
using namespace k9::reports;
using namespace k9::reports::test;

namespace {

// Returns the first label with that name, or nullptr. The pointer points into band and is valid
// only as long as the band is.
const ReportLabel *labelNamed(const ReportBand &band, const QString &name)
{
    for (const ReportLabel &l : band.labels)
        if (l.name == name)
            return &l;
    return nullptr;
}

// One filter per flag, named LFiltro1 onwards. Captions repeat after ten through i %
// captions.size().
QList<FilterLine> filters(const QList<bool> &shown)
{
    static const QStringList captions = {
        QStringLiteral("Cliente                : "),   QStringLiteral("Recibido por        : "),
        QStringLiteral("Inventario k9        : "),    QStringLiteral("Inventario G&S     : "),
        QStringLiteral("Serial                  : "), QStringLiteral("Fecha Emisión     : "),
        QStringLiteral("Fecha Entrega     : "),       QStringLiteral("Estatus               : "),
        QStringLiteral("Estatus Contacto : "),        QStringLiteral("Estatus Pago      : ")};
    QList<FilterLine> out;
    for (qsizetype i = 0; i < shown.size(); ++i)
        out << FilterLine{QStringLiteral("LFiltro%1").arg(i + 1), captions[i % captions.size()],
                          QStringLiteral("valor %1").arg(i + 1), shown[i]};
    return out;
}

} // namespace

class TestHeading : public QObject
{
    Q_OBJECT

private slots:
    void companyAndClockLines_data();
    void companyAndClockLines();
    void filterLinesStackClearOfEachOther_data();
    void filterLinesStackClearOfEachOther();
    void pageHeaderRepeatsCompanyTitleAndColumns();
    void columnTitlesFollowTheHeadingStyle_data();
    void columnTitlesFollowTheHeadingStyle();
    void amountsKeepSignAndSeparators_data();
    void amountsKeepSignAndSeparators();
};

void TestHeading::companyAndClockLines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<LabelFill>("fill");
    QTest::newRow("company") << "LCompania" << "Servicios Técnicos Ñandú, C.A." << LabelFill::None;
    QTest::newRow("address") << "LDirEmp" << "Av. Principal, Local 4" << LabelFill::None;
    QTest::newRow("telephone") << "LTelfEmp" << "Teléfono : 0212-555.12.34" << LabelFill::None;
    QTest::newRow("rif") << "LRifEmp" << "Rif: J-12345678-9" << LabelFill::None;
    QTest::newRow("nit") << "LNitEmp" << "Nit: 0098765" << LabelFill::None;
    // The page text stops after the colon; the number comes from the PageNumber fill when
    // printing.
    QTest::newRow("page") << "LPagina" << "Página : " << LabelFill::PageNumber;
    QTest::newRow("time") << "LHora" << "Hora : 02:30 PM" << LabelFill::PrintTime;
    QTest::newRow("date") << "LFecha" << "Fecha : 05/03/2026" << LabelFill::PrintDate;
    QTest::newRow("title") << "LTituloRep" << "CONSULTA DE PRUEBA" << LabelFill::None;
}

void TestHeading::companyAndClockLines()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(LabelFill, fill);
    const ReportBand band = titleBand(demoHeading());
    QCOMPARE(band.kind, BandKind::Title);
    const ReportLabel *l = labelNamed(band, name);
    QVERIFY(l);
    QCOMPARE(l->text, text);
    QCOMPARE(l->fill, fill);
    // The company name and the title stand out; the title is centred over the body.
    if (name == QStringLiteral("LCompania") || name == QStringLiteral("LTituloRep")) {
        QVERIFY(l->bold);
        QVERIFY(l->fontSize > 8);
    }
    if (name == QStringLiteral("LTituloRep")) {
        QCOMPARE(l->align, HAlign::Center);
        // The title spans the whole body, 740 units in portrait and 980 in landscape.
        QCOMPARE(l->box.left(), 0.0);
        QCOMPARE(l->box.width(), 740.0);
        QCOMPARE(labelNamed(titleBand(demoHeading(true)), name)->box.width(), 980.0);
    }
    // Every label of the band lies inside the body.
    for (const ReportLabel &other : band.labels)
        QVERIFY2(other.box.left() >= 0 && other.box.right() <= 740 && other.box.bottom() <= band.height,
                 qPrintable(other.name));
}

void TestHeading::filterLinesStackClearOfEachOther_data()
{
    QTest::addColumn<QList<bool>>("shown");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("longValue"); // the first value takes several printed lines
    QTest::newRow("no filter") << QList<bool>{} << false << false;
    // Filters that are given but not shown must make no labels.
    QTest::newRow("filters given, none shown") << QList<bool>{false, false, false} << false << false;
    QTest::newRow("two shown, one left out between") << QList<bool>{true, false, true} << false << false;
    QTest::newRow("ten shown, landscape") << QList<bool>(10, true) << true << false;
    QTest::newRow("every other of ten") << QList<bool>{true, false, true, false, true, false, true, false, true, false}
                                        << false << false;
    QTest::newRow("a long value pushes the rest down") << QList<bool>{true, true, true} << false << true;
}

void TestHeading::filterLinesStackClearOfEachOther()
{
    QFETCH(QList<bool>, shown);
    QFETCH(bool, landscape);
    QFETCH(bool, longValue);
    ReportHeading h = demoHeading(landscape);
    h.filters = filters(shown);
    if (longValue)
        h.filters[0].value = QStringLiteral("Cliente con un nombre muy largo ").repeated(12);
    const ReportBand band = titleBand(h);

    // The lines stack from the title down, each 4 units below the bottom of the one before.
    const ReportLabel *title = labelNamed(band, QStringLiteral("LTituloRep"));
    QVERIFY(title);
    double bottom = title->box.bottom();
    for (const FilterLine &f : std::as_const(h.filters)) {
        const ReportLabel *l = labelNamed(band, f.name);
        // A hidden filter does not move bottom forward, so it leaves no gap.
        if (!f.shown) {
            QVERIFY2(!l, qPrintable(f.name));
            continue;
        }
        QVERIFY2(l, qPrintable(f.name));
        // Caption and value share one label, so a long value makes that label taller rather than
        // adding labels.
        QCOMPARE(l->text, f.caption + f.value);
        QCOMPARE(l->box.top(), bottom + 4);
        QVERIFY(l->box.height() > 0);
        bottom = l->box.bottom();
    }
    // The column titles below the last line (right below the title when none shows), the
    // band ending 2 units below them.
    double titlesBottom = 0;
    for (const ColumnTitle &c : std::as_const(h.columns)) {
        const ReportLabel *l = labelNamed(band, c.name);
        QVERIFY2(l, qPrintable(c.name));
        QCOMPARE(l->box.top(), bottom + 4);
        QCOMPARE(l->box.left(), c.left);
        QCOMPARE(l->box.width(), c.width);
        QCOMPARE(l->text, c.text);
        QVERIFY(l->heading);
        titlesBottom = std::max(titlesBottom, l->box.bottom());
    }
    QCOMPARE(band.height, titlesBottom + 2);

    // Printed, no two lines of the left column overlap.
    ScriptedLayout layout;
    layout.heading = h;
    SilentProgress progress;
    k9::test::StrictMessages messages;
    const ReportResult r = runReport(layout, progress, messages);
    QCOMPARE(r.outcome, RunOutcome::Done);
    QList<QRectF> boxes;
    // Only text boxes left of unitsToMm(38 + 1) and at or below the title's printed top are
    // gathered; the 1e-6 allows for rounding.
    for (const PageItem *item : textItems(r.output.pages.first()))
        if (item->box.left() < unitsToMm(38 + 1) && item->box.top() > unitsToMm(38 + title->box.top()) - 1e-6)
            boxes << item->box;
    // Each pair of gathered boxes is checked for overlap.
    for (qsizetype i = 0; i < boxes.size(); ++i)
        for (qsizetype j = i + 1; j < boxes.size(); ++j)
            QVERIFY(!boxes[i].intersects(boxes[j]));
    if (longValue) {
        const QStringList lines = allLines(r.output.pages);
        // Joined with spaces, the lines still hold every word, while no single line holds caption
        // and value together, so the value was wrapped.
        QVERIFY(lines.join(u' ').contains(h.filters[0].value.trimmed())); // every word printed
        QVERIFY(!lines.contains(h.filters[0].caption + h.filters[0].value));  // on more than one line
    }
}

void TestHeading::pageHeaderRepeatsCompanyTitleAndColumns()
{
    ReportHeading h = demoHeading();
    // Two filters are shown, yet the page header must leave them out.
    h.filters = filters({true, true});
    const ReportBand band = pageHeaderBand(h);
    QCOMPARE(band.kind, BandKind::PageHeader);
    QCOMPARE(labelNamed(band, QStringLiteral("CabLCompania"))->text, h.company.NombreEmpresa);
    QCOMPARE(labelNamed(band, QStringLiteral("CabLTituloRep"))->text, h.title);
    QCOMPARE(labelNamed(band, QStringLiteral("CabLPagina"))->fill, LabelFill::PageNumber);
    QCOMPARE(labelNamed(band, QStringLiteral("CabLFecha"))->text, QStringLiteral("Fecha : 05/03/2026"));
    // No title-band lines, no filter lines.
    for (const char *name : {"LCompania", "LDirEmp", "LTelfEmp", "LRifEmp", "LNitEmp", "LTituloRep", "LFiltro1"})
        QVERIFY2(!labelNamed(band, QString::fromLatin1(name)), name);
    // The lowest bottom of the labels that are not headings; every column title must start at or
    // below it.
    double below = 0;
    for (const ReportLabel &l : band.labels)
        if (!l.heading)
            below = std::max(below, l.box.bottom());
    double titlesBottom = 0;
    for (const ColumnTitle &c : std::as_const(h.columns)) {
        const ReportLabel *l = labelNamed(band, c.name);
        QVERIFY(l && l->heading);
        QVERIFY(l->box.top() >= below); // below the company and the title
        titlesBottom = std::max(titlesBottom, l->box.bottom());
    }
    // The page header ends 2 units below its titles, as the title band does.
    QCOMPARE(band.height, titlesBottom + 2);
}

void TestHeading::columnTitlesFollowTheHeadingStyle_data()
{
    QTest::addColumn<bool>("bold");
    QTest::newRow("bold headings: navy on a box") << true;
    QTest::newRow("plain headings: black over a rule") << false;
}

void TestHeading::columnTitlesFollowTheHeadingStyle()
{
    QFETCH(bool, bold);
    ScriptedLayout layout;
    layout.heading = demoHeading();
    layout.heading.boldHeadings = bold;
    // Eighty rows force at least two pages, so the page headers are checked as well as the title
    // band.
    for (int i = 0; i < 80; ++i)
        layout.bands << rowBand(QStringLiteral("Fila %1").arg(i));
    SilentProgress progress;
    k9::test::StrictMessages messages;
    const ReportResult r = runReport(layout, progress, messages);
    QVERIFY(r.output.pages.size() >= 2);
    // On the title band and on every page header alike.
    for (const LaidOutPage &page : r.output.pages) {
        const PageItem *t = findText(page, QStringLiteral(" Descripción"));
        QVERIFY(t);
        // Navy 0x000080 for bold headings, black otherwise.
        QCOMPARE(t->colour, bold ? QColor(0x00, 0x00, 0x80) : QColor(Qt::black));
        bool box = false;
        bool ruleBelow = false;
        bool ruleAbove = false;
        for (const PageItem &item : page.items) {
            // An item belongs under the title if its left edge and width match the title's within
            // 1e-6.
            const bool under = qAbs(item.box.left() - t->box.left()) < 1e-6 && qAbs(item.box.width() - t->box.width()) < 1e-6;
            if (!under)
                continue;
            if (item.kind == PageItem::Kind::Box && item.box == t->box) {
                box = true;
                // A light fill that is not white. indexOf finds the first equal item, and the
                // earlier index means it is drawn behind the text.
                QVERIFY(item.fill != QColor(Qt::white) && item.fill.lightness() > 200);
                QVERIFY(page.items.indexOf(item) < page.items.indexOf(*t)); // behind the text
            }
            // A rule at the text's bottom edge counts as below it; a rule at its top edge counts
            // as above it.
            if (item.kind == PageItem::Kind::Line && qAbs(item.box.top() - t->box.bottom()) < 1e-6)
                ruleBelow = true;
            if (item.kind == PageItem::Kind::Line && qAbs(item.box.top() - t->box.top()) < 1e-6)
                ruleAbove = true;
        }
        QCOMPARE(box, bold);
        QCOMPARE(ruleBelow, !bold);
        QVERIFY(!ruleAbove);
    }
}

void TestHeading::amountsKeepSignAndSeparators_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    // Each amount prints with comma thousands separators, a dot and two decimals.
    QTest::newRow("zero") << "0" << "0.00";
    QTest::newRow("cents") << "0.5" << "0.50";
    QTest::newRow("thousands") << "1234.5" << "1,234.50";
    QTest::newRow("seven digits, negative") << "-1234567.89" << "-1,234,567.89";
    // Three decimals are rounded to two: 2.345 becomes 2.35.
    QTest::newRow("more decimals rounded") << "2.345" << "2.35";
}

void TestHeading::amountsKeepSignAndSeparators()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    // m() builds the amount from its literal text, so 2.345 reaches amountText as written and not
    // through a double.
    QCOMPARE(amountText(k9::test::m(value.toLatin1().constData())), text);
}

QTEST_GUILESS_MAIN(TestHeading)
#include "tst_heading.moc"
