// Drawing laid-out pages: texts where the box puts them, cut at the box only when wider than it,
// each in its own font; EAN-8 bar codes that a reader can decode, and PDF files.
#include "core/Regional.h"
#include "printformats/Ean8.h"
#include "pages/PagePainter.h"
#include "printformats/Pages.h"
#include "printformats/PdfTools.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace k9;

namespace {

// Reads an EAN-8 symbol from one row of an image: the widths of the bars and spaces, in
// modules, decoded with the standard's tables. Empty when the row does not hold one.
QString decodeRow(const QImage &image, int y)
{
    const auto dark = [&](int x) { return qGray(image.pixel(x, y)) < 128; };
    QList<int> runs; // alternating bar, space, bar... from the first bar
    int x = 0;
    while (x < image.width() && !dark(x))
        ++x;
    while (x < image.width()) {
        const bool d = dark(x);
        const int start = x;
        while (x < image.width() && dark(x) == d)
            ++x;
        runs << x - start;
    }
    if (runs.size() % 2 == 0 && !runs.isEmpty())
        runs.removeLast(); // the quiet zone after the last bar
    // 3 guard + 4 x 4 + 5 centre + 4 x 4 + 3 guard = 43 runs of bars and spaces.
    if (runs.size() != 43)
        return QString();
    const double module = (runs[0] + runs[1] + runs[2]) / 3.0;
    QString modules;
    for (qsizetype i = 0; i < runs.size(); ++i)
        modules += QString(qRound(runs[i] / module), i % 2 == 0 ? u'1' : u'0');
    if (modules.size() != 67)
        return QString();
    static const QStringList left = {
        QStringLiteral("0001101"), QStringLiteral("0011001"), QStringLiteral("0010011"), QStringLiteral("0111101"),
        QStringLiteral("0100011"), QStringLiteral("0110001"), QStringLiteral("0101111"), QStringLiteral("0111011"),
        QStringLiteral("0110111"), QStringLiteral("0001011")};
    QString digits;
    for (int i = 0; i < 8; ++i) {
        const int at = i < 4 ? 3 + 7 * i : 8 + 7 * i;
        QString pattern = modules.mid(at, 7);
        if (i >= 4)
            for (QChar &c : pattern)
                c = c == u'0' ? u'1' : u'0';
        const qsizetype digit = left.indexOf(pattern);
        if (digit < 0)
            return QString();
        digits += QChar(u'0' + static_cast<int>(digit));
    }
    return digits;
}

LaidOutPage pageWithBars(const QString &digits)
{
    PageItem bars;
    bars.kind = PageItem::Kind::Bars;
    bars.box = QRectF(5, 5, 40, 15);
    bars.modules = Ean8::encode(digits)->modules;
    bars.digits = Ean8::encode(digits)->digits;
    bars.fontFamily = QStringLiteral("DejaVu Sans");
    bars.fontSize = 8;
    return LaidOutPage{QSizeF(50, 30), {bars}};
}

PageItem text(const QRectF &box, const QString &line)
{
    PageItem item;
    item.box = box;
    item.lines = {line};
    item.fontFamily = QStringLiteral("DejaVu Sans");
    item.fontSize = 10;
    return item;
}

// An image of 100 x 60 mm at the image's own resolution (96 dots an inch), white.
QImage blankImage()
{
    QImage image(378, 227, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

constexpr double kImageDotsPerMm = 96 / 25.4;

QImage painted(const QList<PageItem> &items)
{
    QImage image = blankImage();
    QPainter painter(&image);
    for (const PageItem &item : items) // each item on a page of its own, painted afresh
        paintPage(painter, LaidOutPage{QSizeF(100, 60), {item}}, kImageDotsPerMm);
    return image;
}

// The first and last columns with ink, -1 when none.
std::pair<int, int> inkColumns(const QImage &image)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 200) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

} // namespace

class TestRendering : public QObject
{
    Q_OBJECT

private slots:
    void textPlaced_data();
    void textPlaced();
    void textFonts();
    void encode_data();
    void encode();
    void barsDecode_data();
    void barsDecode();
    void pdfPages();
    void pdfUnwritable();
};

void TestRendering::encode_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("digits"); // empty: refused

    QTest::newRow("seven digits") << "9638507" << "96385074";
    QTest::newRow("eight with check") << "96385074" << "96385074";
    QTest::newRow("wrong check digit") << "96385075" << "";
    QTest::newRow("padded") << "42" << "00000420";
    QTest::newRow("blanks ignored") << "963 8507" << "96385074";
    QTest::newRow("letters") << "96A8507" << "";
    QTest::newRow("too long") << "123456789" << "";
    QTest::newRow("empty") << "" << "";
}

void TestRendering::encode()
{
    QFETCH(QString, input);
    QFETCH(QString, digits);
    const std::optional<Ean8> code = Ean8::encode(input);
    QCOMPARE(code.has_value(), !digits.isEmpty());
    if (!code)
        return;
    QCOMPARE(code->digits, digits);
    QCOMPARE(code->modules.size(), 67);
    QVERIFY(code->modules.startsWith(QStringLiteral("101")) && code->modules.endsWith(QStringLiteral("101")));
    QCOMPARE(code->modules.mid(31, 5), QStringLiteral("01010"));
}

void TestRendering::textPlaced_data()
{
    QTest::addColumn<HAlign>("align");
    QTest::addColumn<VAlign>("valign");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("wider"); // than its 60 mm box
    const QString fits = QStringLiteral("Número 1234,56 ñ ");
    const QString wide = QStringLiteral("Una descripción mucho más larga que su casilla de sesenta milímetros");
    QTest::newRow("left") << HAlign::Left << VAlign::Top << fits << false;
    QTest::newRow("centre") << HAlign::Center << VAlign::Middle << fits << false;
    QTest::newRow("right") << HAlign::Right << VAlign::Bottom << fits << false;
    QTest::newRow("tab") << HAlign::Right << VAlign::Top << QStringLiteral("a\tb") << false;
    QTest::newRow("wide left") << HAlign::Left << VAlign::Top << wide << true;
    QTest::newRow("wide centre") << HAlign::Center << VAlign::Middle << wide << true;
    QTest::newRow("wide right") << HAlign::Right << VAlign::Top << wide << true;
}

// A one-line text is drawn where drawing it in its box puts it; one wider than its box is cut
// at the box's sides (print formats rely on it), whatever its alignment.
void TestRendering::textPlaced()
{
    QFETCH(HAlign, align);
    QFETCH(VAlign, valign);
    QFETCH(QString, line);
    QFETCH(bool, wider);
    PageItem item = text(QRectF(20, 10, 60, 12), line);
    item.align = align;
    item.valign = valign;
    item.lines << QStringLiteral("Segunda línea");
    const QImage image = painted({item});

    QImage expected = blankImage();
    {
        QPainter painter(&expected);
        QFont font(item.fontFamily);
        font.setPointSizeF(item.fontSize);
        painter.setFont(font);
        const double step = lineHeightMm(item.fontSize) * kImageDotsPerMm;
        const QRectF box(item.box.topLeft() * kImageDotsPerMm, item.box.size() * kImageDotsPerMm);
        const double free = box.height() - 2 * step;
        const double top = box.top() + (valign == VAlign::Top ? 0 : valign == VAlign::Middle ? free / 2 : free);
        if (wider)
            painter.setClipRect(QRectF(box.left(), 0, box.width(), expected.height()));
        const int h = align == HAlign::Left ? Qt::AlignLeft : align == HAlign::Center ? Qt::AlignHCenter : Qt::AlignRight;
        for (int k = 0; k < 2; ++k)
            painter.drawText(QRectF(box.left(), top + k * step, box.width(), step), h | Qt::AlignVCenter | Qt::TextSingleLine,
                             item.lines[k]);
    }
    QCOMPARE(image, expected);
    const auto [first, last] = inkColumns(image);
    QVERIFY(first >= qFloor(20 * kImageDotsPerMm));
    QVERIFY(last <= qCeil(80 * kImageDotsPerMm));
    QCOMPARE(last - first > 55 * kImageDotsPerMm, wider);
}

// Texts one after another in different fonts are each drawn in their own, as when each is
// painted alone.
void TestRendering::textFonts()
{
    QList<PageItem> items;
    const struct
    {
        double size;
        bool bold;
        bool italic;
        bool underline;
    } fonts[] = {{8, false, false, false}, {8, true, false, false},  {8, false, true, false},
                 {8, false, false, true},  {12, false, false, false}, {8, false, false, false}};
    double top = 2;
    for (const auto &f : fonts) {
        PageItem item = text(QRectF(5, top, 90, 8), QStringLiteral("Recepción 42 gjÁ"));
        item.fontSize = f.size;
        item.bold = f.bold;
        item.italic = f.italic;
        item.underline = f.underline;
        items << item;
        top += 9;
    }
    items[3].fontFamily = QStringLiteral("DejaVu Serif");
    QImage together = blankImage();
    {
        QPainter painter(&together);
        paintPage(painter, LaidOutPage{QSizeF(100, 60), items}, kImageDotsPerMm);
    }
    QCOMPARE(together, painted(items));
    // Each font differs from the first: a font taken for another would show.
    const QImage regularOnly = painted({items[0]});
    for (qsizetype i = 1; i < 5; ++i) {
        PageItem same = items[i];
        same.box = items[0].box;
        QVERIFY2(painted({same}) != regularOnly, qPrintable(QString::number(i)));
    }
}

void TestRendering::barsDecode_data()
{
    QTest::addColumn<QString>("digits");
    QTest::newRow("96385074") << "96385074";
    QTest::newRow("00000420") << "0000042";
    QTest::newRow("55123457") << "5512345";
}

void TestRendering::barsDecode()
{
    QFETCH(QString, digits);
    const LaidOutPage page = pageWithBars(digits);
    // 20 dots a millimetre: modules of 40 mm / 81 are about 10 dots wide.
    QImage image(1000, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintPage(painter, page, 20.0);
    }
    const QString read = decodeRow(image, 150);
    QCOMPARE(read, Ean8::encode(digits)->digits);
    QCOMPARE(Ean8::checkDigit(read.left(7)), read[7].unicode() - u'0');
    // The digits are printed under the bars, not over them: the bars' bottom row still decodes.
    QCOMPARE(decodeRow(image, (5 + 15) * 20 - 15), QString());
}

void TestRendering::pdfPages()
{
    if (!test::havePdfTools())
        QSKIP("pdftotext and pdfinfo (poppler-utils) are needed");
    QTemporaryDir dir;
    LaidOutPage first{QSizeF(210, 297), {text(QRectF(10, 10, 100, 6), QStringLiteral("Recepción Nº 00000042"))}};
    PageItem memo = text(QRectF(10, 30, 100, 30), QString());
    memo.lines = {QStringLiteral("Equipo uno"), QStringLiteral("Equipo dos")};
    first.items << memo;
    LaidOutPage second{QSizeF(297, 210), {text(QRectF(10, 10, 100, 6), QStringLiteral("Segunda página"))}};
    const QString path = dir.filePath(QStringLiteral("doc.pdf"));
    QVERIFY(writePdf(path, {first, second}, 2, QStringLiteral("Prueba")));

    const QString textRead = test::pdfText(path);
    QVERIFY2(textRead.contains(QStringLiteral("Recepción Nº 00000042")), qPrintable(textRead));
    QVERIFY(textRead.contains(QStringLiteral("Equipo uno")));
    QVERIFY(textRead.contains(QStringLiteral("Equipo dos")));
    QCOMPARE(textRead.count(QStringLiteral("Segunda página")), 2); // two copies

    const QString info = test::pdfInfo(path);
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page\\s+1 size:\\s+595(\\.\\d+)? x 842"))),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page\\s+2 size:\\s+842(\\.\\d+)? x 595"))),
             qPrintable(info));
}

void TestRendering::pdfUnwritable()
{
    QTemporaryDir dir;
    const LaidOutPage page{QSizeF(100, 100), {text(QRectF(1, 1, 50, 5), QStringLiteral("x"))}};
    QVERIFY(!writePdf(dir.filePath(QStringLiteral("no/such/dir/doc.pdf")), {page}, 1, QString()));
    QVERIFY(!writePdf(dir.filePath(QStringLiteral("empty.pdf")), {}, 1, QString()));
}

QTEST_MAIN(TestRendering)
#include "tst_rendering.moc"
