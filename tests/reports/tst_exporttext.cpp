// The report as text: columns, lines and pages.
#include "reports/ReportExport.h"

#include <QTest>

using namespace k9;
using namespace k9::reports;

namespace {

// Helper for a text item. Its height is 5 mm per line, and the layout under test only reads its
// top, left and width.
PageItem text(double left, double top, double width, QStringList lines, HAlign align = HAlign::Left,
              double fontSize = 10)
{
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.box = QRectF(left, top, width, 5 * static_cast<double>(lines.size()));
    item.lines = std::move(lines);
    item.align = align;
    item.fontSize = fontSize;
    return item;
}

PageItem drawn(PageItem::Kind kind, QRectF box)
{
    PageItem item;
    item.kind = kind;
    item.box = box;
    return item;
}

LaidOutPage page(QList<PageItem> items)
{
    // Letter size in portrait, 215.9 by 279.4 mm.
    return LaidOutPage{QSizeF(215.9, 279.4), std::move(items)};
}

ReportOutput outputOf(QList<LaidOutPage> pages)
{
    ReportOutput output;
    // The caption never appears in any expected text, so it is not printed.
    output.caption = QStringLiteral("Reporte");
    output.pages = std::move(pages);
    return output;
}

} // namespace

class ExportTextTest : public QObject
{
    Q_OBJECT

private slots:
    void placesTextsOnAPage_data();
    void placesTextsOnAPage();
    void separatesPagesWithAFormFeed();
    void drawingsPrintNothingButBarDigits();
};

void ExportTextTest::placesTextsOnAPage_data()
{
    QTest::addColumn<QList<PageItem>>("items");
    QTest::addColumn<QString>("expected");

    // A line height computed the same way as the export's, used to put other texts exactly on the
    // later lines of a multi-line text.
    const double lh = lineHeightMm(10);

    // A left edge of 15 mm gives column 10, which is 1.5 mm per column.
    QTest::newRow("left edge gives the start column")
        << QList<PageItem>{text(15, 10, 30, {QStringLiteral("abc")}), text(0, 10, 10, {QStringLiteral("x")})}
        << QStringLiteral("x         abc\n");
    QTest::newRow("a column rounds to the nearest")
        << QList<PageItem>{text(2.2, 10, 30, {QStringLiteral("a")}), text(0, 20, 30, {QStringLiteral("b")}),
                           text(2.3, 30, 30, {QStringLiteral("c")})}
        << QStringLiteral(" a\nb\n  c\n");
    QTest::newRow("right aligned ends at its right edge")
        << QList<PageItem>{text(0, 10, 30, {QStringLiteral("1.234,50")}, HAlign::Right),
                           text(0, 16, 30, {QStringLiteral("-7,00")}, HAlign::Right)}
        << QStringLiteral("            1.234,50\n               -7,00\n");
    QTest::newRow("centred on its box")
        << QList<PageItem>{text(0, 10, 30, {QStringLiteral("abcd")}, HAlign::Center),
                           text(0, 16, 30, {QStringLiteral("abc")}, HAlign::Center)}
        << QStringLiteral("        abcd\n         abc\n");
    QTest::newRow("a text never overwrites the one before")
        << QList<PageItem>{text(0, 10, 3, {QStringLiteral("abcdef")}), text(1.5, 10, 30, {QStringLiteral("X")}),
                           text(3, 10, 3, {QStringLiteral("R")}, HAlign::Right)}
        << QStringLiteral("abcdef X R\n");
    QTest::newRow("a right aligned text wider than its place starts at column 0")
        << QList<PageItem>{text(0, 10, 3, {QStringLiteral("abcdef")}, HAlign::Right)}
        << QStringLiteral("abcdef\n");
    QTest::newRow("sorted by left edge, not by drawing order")
        << QList<PageItem>{text(30, 10, 30, {QStringLiteral("tercero")}), text(15, 10.5, 15, {QStringLiteral("segundo")}),
                           text(0, 10.9, 15, {QStringLiteral("primero")})}
        << QStringLiteral("primero   segundo   tercero\n");
    QTest::newRow("tops within 1 mm of a line's first text share it")
        << QList<PageItem>{text(0, 10, 9, {QStringLiteral("a")}), text(9, 10.8, 9, {QStringLiteral("b")}),
                           text(18, 11.6, 9, {QStringLiteral("c")}), text(0, 5, 9, {QStringLiteral("arriba")})}
        << QStringLiteral("arriba\na     b\n            c\n");
    QTest::newRow("the lines of a text go one line height apart")
        << QList<PageItem>{text(0, 10, 30, {QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres")}),
                           text(30, 10 + lh, 30, {QStringLiteral("junto a dos")}),
                           text(30, 10 + 2 * lh + 1.5, 30, {QStringLiteral("debajo de tres")})}
        << QStringLiteral("uno\ndos                 junto a dos\ntres\n                    debajo de tres\n");
    QTest::newRow("the line height follows the font size")
        << QList<PageItem>{text(0, 10, 30, {QStringLiteral("a"), QStringLiteral("b")}, HAlign::Left, 20),
                           text(30, 10 + lineHeightMm(20), 30, {QStringLiteral("c")})}
        << QStringLiteral("a\nb                   c\n");
    QTest::newRow("trailing spaces are trimmed, leading ones kept")
        << QList<PageItem>{text(0, 10, 30, {QStringLiteral(" Detalle   ")}), text(0, 16, 30, {QStringLiteral("   ")}),
                           text(0, 22, 30, {QStringLiteral("fin")})}
        << QStringLiteral(" Detalle\n\nfin\n");
    QTest::newRow("empty lines of a text print nothing")
        << QList<PageItem>{text(0, 10, 30, {QString(), QStringLiteral("b")})} << QStringLiteral("b\n");
    QTest::newRow("accented letters take one column each")
        << QList<PageItem>{text(0, 10, 15, {QStringLiteral("Año")}, HAlign::Right),
                           text(0, 16, 15, {QStringLiteral("Ano")}, HAlign::Right)}
        << QStringLiteral("       Año\n       Ano\n");
    // Without texts the result is empty, not even a newline.
    QTest::newRow("no texts, no lines") << QList<PageItem>{} << QString();
}

void ExportTextTest::placesTextsOnAPage()
{
    QFETCH(QList<PageItem>, items);
    QFETCH(QString, expected);
    QCOMPARE(reportAsText(outputOf({page(items)})), expected);
}

void ExportTextTest::separatesPagesWithAFormFeed()
{
    const LaidOutPage first = page({text(0, 10, 30, {QStringLiteral("uno")}), text(0, 20, 30, {QStringLiteral("dos")})});
    const LaidOutPage second = page({text(3, 10, 30, {QStringLiteral("tres")})});
    // Pages are separated by "\f\n". An empty page still adds its own separator, one page has
    // none, and no pages give an empty string.
    QCOMPARE(reportAsText(outputOf({first, second})), QStringLiteral("uno\ndos\n\f\n  tres\n"));
    QCOMPARE(reportAsText(outputOf({first, page({}), second})), QStringLiteral("uno\ndos\n\f\n\f\n  tres\n"));
    QCOMPARE(reportAsText(outputOf({second})), QStringLiteral("  tres\n"));
    QCOMPARE(reportAsText(outputOf({})), QString());
}

void ExportTextTest::drawingsPrintNothingButBarDigits()
{
    PageItem bars = drawn(PageItem::Kind::Bars, QRectF(0, 20, 30, 12));
    bars.modules = QStringLiteral("1011001");
    bars.digits = QStringLiteral("1234");
    PageItem barsWithoutDigits = drawn(PageItem::Kind::Bars, QRectF(0, 40, 30, 12));
    barsWithoutDigits.modules = QStringLiteral("1011001");
    // The frame, line, box and bars without digits add nothing. "encima" at 10 is the only text of
    // its line.
    const LaidOutPage drawings = page({
        drawn(PageItem::Kind::Frame, QRectF(0, 5, 100, 20)),
        drawn(PageItem::Kind::Line, QRectF(0, 12, 100, 0)),
        drawn(PageItem::Kind::Box, QRectF(0, 13, 100, 5)),
        text(0, 10, 30, {QStringLiteral("encima")}),
        bars,
        barsWithoutDigits,
        text(45, 20 + 12 - lineHeightMm(10) + 0.5, 30, {QStringLiteral("al lado")}),
    });
    // The digits are centred in the 20 columns of the bar box, starting at (20-4)/2 = 8. "al lado"
    // shares their line, so they print on the bar's last line, and its 45 mm edge gives column 30.
    QCOMPARE(reportAsText(outputOf({drawings})), QStringLiteral("encima\n        1234                  al lado\n"));
}

QTEST_GUILESS_MAIN(ExportTextTest)
#include "tst_exporttext.moc"
