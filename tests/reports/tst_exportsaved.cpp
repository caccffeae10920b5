// The saved report: it reads back equal to what was written, and other files are refused.
#include "reports/ExportFixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace k9;
using namespace k9::reports;

namespace {

// The fixture with every kind of drawn item and label value, odd numbers and colours.
ReportOutput everything()
{
    // Each paper field is pushed to an unusual value: 0.1 + 0.2 gives 0.30000000000000004, a
    // double with no short decimal form, so the bottom margin comes back the same only if the
    // stored number keeps full precision.
    ReportOutput out = test::exportFixture();
    out.paper.landscape = true;
    out.paper.leftMargin = 19.5;
    out.paper.bottomMargin = 0.1 + 0.2;

    // A second page in landscape letter size (279.4 by 215.9 mm) holds a wrapped multi-line text,
    // bars, a frame, a line and a filled box, so every item field is written at least once.
    LaidOutPage second;
    second.size = QSizeF(279.4, 215.9);
    PageItem wrapped;
    // A height of 1/3 repeats forever in binary, and the other three sides pass through unitsToMm,
    // so none of them is a round millimetre value.
    wrapped.box = QRectF(unitsToMm(38), unitsToMm(77.3), unitsToMm(500), 1.0 / 3.0);
    // The empty middle line, the quotes and the backslashes have to survive escaping on write and
    // unescaping on read, and the accented letters exercise non-ASCII text.
    wrapped.lines = {QStringLiteral("Un párrafo largo"), QString(), QStringLiteral("\"comillas\" y \\barras\\")};
    wrapped.wrap = true;
    wrapped.fontFamily = QStringLiteral("Courier New");
    wrapped.fontSize = 7.5;
    wrapped.italic = true;
    wrapped.underline = true;
    wrapped.align = HAlign::Center;
    wrapped.valign = VAlign::Bottom;
    wrapped.colour = QColor(0, 0, 128);
    PageItem bars;
    bars.kind = PageItem::Kind::Bars;
    bars.box = QRectF(10, 20, 40, 12);
    bars.modules = QStringLiteral("1101001");
    // The leading zeros of the digits must come back, so they have to be stored as text rather
    // than as a number.
    bars.digits = QStringLiteral("00000020");
    PageItem frame;
    frame.kind = PageItem::Kind::Frame;
    // A zero-height frame and, below, a zero-width line check that degenerate boxes are kept as
    // given.
    frame.box = QRectF(5, 5, 100, 0);
    frame.penMm = 0.35;
    PageItem line;
    line.kind = PageItem::Kind::Line;
    line.box = QRectF(5, 5, 0, 100);
    // An alpha of 40 checks that the colour's transparency is stored as well as its red, green and
    // blue.
    line.colour = QColor(10, 20, 30, 40);
    PageItem box;
    box.kind = PageItem::Kind::Box;
    // Values as small as 1e-3 and 2.5e-7 may be written in exponent form, and they must still read
    // back unchanged.
    box.box = QRectF(1e-3, 2.5e-7, 100, 7);
    box.fill = QColor(0xD6, 0xE3, 0xF5);
    second.items = {wrapped, bars, frame, line, box};
    out.pages << second;

    // The band's labels carry one value of each type the format can hold, as well as the fill,
    // heading, grow and font-size flags.
    ReportBand group;
    group.kind = BandKind::Group;
    group.name = QStringLiteral("QRGrupo");
    group.height = 21.75;
    ReportLabel page = test::exportLabel(QStringLiteral("Pág. 1"), 600, 60, CellKind::Text, {}, HAlign::Right);
    page.fill = LabelFill::PageNumber;
    page.heading = true;
    page.headingTop = true;
    // The newline appears in both the text and the value, and it must survive as a character
    // inside the string.
    ReportLabel memo = test::exportLabel(QStringLiteral("una línea\notra"), 0, 300, CellKind::Text,
                                         QStringLiteral("una línea\notra"));
    memo.grow = true;
    memo.fontSize = 9.5;
    // 9007199254740993 is 2^53 + 1, the first integer a double cannot hold, so it reads back
    // exactly only if it is stored as a 64-bit integer.
    ReportLabel big = test::exportLabel(QStringLiteral("9007199254740993"), 300, 80, CellKind::Number,
                                        qint64(9'007'199'254'740'993));
    // Plain int -3 against the qint64 above: the metaType check in readsBackEqual tells the two
    // apart.
    ReportLabel small = test::exportLabel(QStringLiteral("-3"), 400, 80, CellKind::Number, -3);
    ReportLabel ratio = test::exportLabel(QStringLiteral("0,3"), 500, 80, CellKind::Number, 0.1 + 0.2);
    ReportLabel flag = test::exportLabel(QStringLiteral("Sí"), 550, 20, CellKind::Text, true);
    // Money::fromRaw(-1) is the smallest negative raw amount. keepsMoneyAsItsExactText looks for
    // the string "-0.0001" in the written bytes.
    ReportLabel tiny = test::exportLabel(QStringLiteral("0,00"), 560, 40, CellKind::Amount,
                                         QVariant::fromValue(Money::fromRaw(-1)));
    // An invalid QDate with empty text must come back invalid, not turned into some default date.
    ReportLabel noDate = test::exportLabel(QString(), 620, 40, CellKind::Date, QDate());
    // The 123 milliseconds check that sub-second precision is kept.
    ReportLabel atTime = test::exportLabel(QStringLiteral("x"), 660, 40, CellKind::DateTime,
                                           QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58, 123)));
    // An empty QVariant must come back empty; a reader that returned an empty string instead would
    // fail the metaType comparison.
    ReportLabel printed = test::exportLabel(QString(), 700, 40, CellKind::Text, {});
    printed.fill = LabelFill::PrintTime;
    group.labels = {page, memo, big, small, ratio, flag, tiny, noDate, atTime, printed};
    // Two rules, one with zero height at the top and one at the band's full 21.75 height.
    group.rules = {ReportRule{QRectF(0, 0, 700, 0)}, ReportRule{QRectF(0, 0, 700, 21.75)}};
    // Inserting at index 1 needs the fixture to have at least one band. Bands are compared by
    // index, so the reader must keep their order.
    out.bands.insert(1, group);
    return out;
}

} // namespace

class ExportSavedTest : public QObject
{
    Q_OBJECT

private slots:
    void readsBackEqual_data();
    void readsBackEqual();
    void keepsMoneyAsItsExactText();
    void refusesOtherFiles_data();
    void refusesOtherFiles();
};

void ExportSavedTest::readsBackEqual_data()
{
    QTest::addColumn<ReportOutput>("output");
    QTest::newRow("every field and value") << everything();
}

// The fields are compared piece by piece before the whole bands, so a failure names the page,
// item, band or label that differs.
void ExportSavedTest::readsBackEqual()
{
    QFETCH(ReportOutput, output);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reporte.MTF"));
    const Status written = writeReport(output, ExportKind::SavedReport, path);
    QVERIFY2(written, qPrintable(written.message()));

    ReportOutput back;
    // The caption is set to something else first, so a reader that left fields untouched would
    // fail the caption check.
    back.caption = QStringLiteral("antes");
    const Status read = readSavedReport(path, back);
    QVERIFY2(read, qPrintable(read.message()));
    QCOMPARE(back.caption, output.caption);
    QVERIFY(back.paper == output.paper);
    QCOMPARE(back.pages.size(), output.pages.size());
    for (qsizetype p = 0; p < output.pages.size(); ++p) {
        QCOMPARE(back.pages[p].size, output.pages[p].size);
        QCOMPARE(back.pages[p].items.size(), output.pages[p].items.size());
        for (qsizetype i = 0; i < output.pages[p].items.size(); ++i)
            QVERIFY2(back.pages[p].items[i] == output.pages[p].items[i], qPrintable(QStringLiteral("page %1, item %2").arg(p).arg(i)));
    }
    QCOMPARE(back.bands.size(), output.bands.size());
    for (qsizetype b = 0; b < output.bands.size(); ++b) {
        const ReportBand &was = output.bands[b];
        const ReportBand &is = back.bands[b];
        QCOMPARE(is.labels.size(), was.labels.size());
        for (qsizetype l = 0; l < was.labels.size(); ++l) {
            // QVariant equality can treat numbers of different types as equal, so the stored type
            // is checked on its own.
            QCOMPARE(is.labels[l].value.metaType(), was.labels[l].value.metaType());
            QVERIFY2(is.labels[l] == was.labels[l], qPrintable(QStringLiteral("band %1, label %2").arg(b).arg(l)));
        }
        QVERIFY2(is == was, qPrintable(QStringLiteral("band %1").arg(b)));
    }
    // Written again, the file is the same byte for byte.
    const QString again = dir.filePath(QStringLiteral("otra vez.MTF"));
    // Rewriting the read-back output must reproduce the file. Any field the reader drops or
    // changes, even one that no equality operator looks at, then shows up as a byte difference.
    QVERIFY(writeReport(back, ExportKind::SavedReport, again));
    QCOMPARE(test::fileBytes(again), test::fileBytes(path));
}

void ExportSavedTest::keepsMoneyAsItsExactText()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reporte.MTF"));
    // Money is expected as quoted text with four decimals rather than a JSON number, so no
    // floating-point conversion touches it. The format tag is checked as well.
    QVERIFY(writeReport(everything(), ExportKind::SavedReport, path));
    const QByteArray bytes = test::fileBytes(path);
    // On failure the whole file is printed.
    QVERIFY2(bytes.contains("\"1234.5000\""), bytes.constData());
    QVERIFY(bytes.contains("\"-0.0001\""));
    QVERIFY(bytes.contains("\"k9rma-saved-report\""));
}

void ExportSavedTest::refusesOtherFiles_data()
{
    // Each row gives the bytes of the file and a fragment that the error message must contain.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    // Plain text with form feeds, like the output of the text export, must be refused.
    QTest::newRow("a text file") << QByteArray("Compañía\n\f\notra página\n")
                                 << QStringLiteral("El archivo no es un reporte guardado");
    // Valid JSON with the wrong format tag is refused with the same message as non-JSON.
    QTest::newRow("another JSON document") << QByteArray(R"({"format":"otro","version":1})")
                                           << QStringLiteral("El archivo no es un reporte guardado");
    QTest::newRow("a JSON array") << QByteArray("[1, 2]") << QStringLiteral("El archivo no es un reporte guardado");
    // A correct tag with version 2 is refused, and the message names that version.
    QTest::newRow("a later version")
        << QByteArray(R"({"format":"k9rma-saved-report","version":2,"caption":"x"})")
        << QStringLiteral("versión 2");
    // Apart from the unknown band kind, this document is complete, so the refusal has to come from
    // "pie", which the message quotes.
    QTest::newRow("an unknown band kind")
        << QByteArray(R"({"format":"k9rma-saved-report","version":1,"caption":"x","paper":{"landscape":false,)"
                      R"("leftMargin":1,"topMargin":1,"rightMargin":1,"bottomMargin":1},"pages":[],)"
                      R"("bands":[{"kind":"pie","name":"b","height":1,"stepsProgress":false,"labels":[],"rules":[]}]})")
        << QStringLiteral("\"pie\"");
    // A missing required key is refused rather than read as an empty list, and the message names
    // the key.
    QTest::newRow("a page without its items")
        << QByteArray(R"({"format":"k9rma-saved-report","version":1,"caption":"x","paper":{"landscape":false,)"
                      R"("leftMargin":1,"topMargin":1,"rightMargin":1,"bottomMargin":1},)"
                      R"("pages":[{"width":1,"height":1}],"bands":[]})")
        << QStringLiteral("\"items\"");
    // A money value that does not parse as an amount is refused, and the message names the value
    // type "money".
    QTest::newRow("a money value that is no amount")
        << QByteArray(R"({"format":"k9rma-saved-report","version":1,"caption":"x","paper":{"landscape":false,)"
                      R"("leftMargin":1,"topMargin":1,"rightMargin":1,"bottomMargin":1},"pages":[],)"
                      R"("bands":[{"kind":"detail","name":"b","height":1,"stepsProgress":false,"rules":[],)"
                      R"("labels":[{"name":"l","box":[0,0,1,1],"text":"t","kind":"amount",)"
                      R"("value":{"type":"money","value":"doce"},"fill":"none","align":"left","fontSize":8,)"
                      R"("bold":false,"heading":false,"headingTop":false,"grow":false,"enabled":true}]}]})")
        << QStringLiteral("\"money\"");
}

void ExportSavedTest::refusesOtherFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reporte.MTF"));
    QVERIFY(test::writeBytes(path, bytes));
    ReportOutput output = test::exportFixture();
    // A copy taken before reading; a refused file must leave caption, bands and pages as they
    // were.
    const ReportOutput before = output;

    // Since nothing may change on failure, the whole document has to be checked before any part of
    // output is assigned.
    const Status s = readSavedReport(path, output);
    QVERIFY(!s);
    QVERIFY2(s.message().contains(message), qPrintable(s.message()));
    QCOMPARE(output.caption, before.caption);
    QVERIFY(output.bands == before.bands);
    QVERIFY(output.pages == before.pages);
}

QTEST_GUILESS_MAIN(ExportSavedTest)
#include "tst_exportsaved.moc"
