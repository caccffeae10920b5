// The spreadsheet file: a real workbook whose cells keep their kinds (amounts and numbers as
// numbers, dates as dates, codes as text), read back by unpacking it.
#include "reports/ExportFixture.h"
#include "reports/WorkbookReader.h"

#include <QTemporaryDir>
#include <QTest>

using namespace k9;
using namespace k9::reports;
using k9::test::Cell;
using k9::test::Workbook;
using k9::test::zipEntry;

class ExportSpreadsheetTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cellsKeepTheirKinds_data();
    void cellsKeepTheirKinds();
    void disabledAndEmptyLabelsMakeNoCells();
    void labelsSharingALeftEdgeKeepTheirCells();

private:
    // The directory is a member so the workbook written in initTestCase lasts for every test of
    // the class.
    QTemporaryDir m_dir;
    QString m_path;
};

void ExportSpreadsheetTest::initTestCase()
{
    m_path = m_dir.filePath(QStringLiteral("reporte.xlsx"));
    // One workbook is written once and shared by every data row of cellsKeepTheirKinds.
    const Status s = writeReport(test::exportFixture(), ExportKind::Spreadsheet, m_path);
    QVERIFY2(s, qPrintable(s.message()));
    // zipEntry reads one entry of the archive; if the worksheet entry is empty, there is nothing
    // to test.
    QVERIFY2(!zipEntry(m_path, QStringLiteral("xl/worksheets/sheet1.xml")).isEmpty(), "no worksheet in the workbook");
}

void ExportSpreadsheetTest::cellsKeepTheirKinds_data()
{
    // The type is the cell's "s" marker for a shared string, or empty for a number. The format is
    // the number format applied to the cell.
    QTest::addColumn<QString>("ref");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("bold");

    // Rows: company, title, column titles, two details, the total; columns by left edge.
    QTest::newRow("company, bold text") << "A1" << "s" << "Compañía {Norte} \\ Sur" << "" << true;
    // The leading space of the column title is kept in the cell.
    QTest::newRow("column title") << "A3" << "s" << " Código" << "" << false;
    QTest::newRow("right-aligned column title") << "C3" << "s" << "Monto" << "" << false;
    // The code stays a string, so its leading zeros survive.
    QTest::newRow("code keeps its zeros") << "A4" << "s" << "00000020" << "" << false;
    QTest::newRow("date is a date number") << "B4" << "" << "45356" << "dd/mm/yyyy" << false;
    QTest::newRow("amount is a number") << "C4" << "" << "1234.5" << "#,##0.00" << false;
    QTest::newRow("number is a number") << "D4" << "" << "7" << "" << false;
    QTest::newRow("second code") << "A5" << "s" << "00000021" << "" << false;
    // For a date with a time, the time of day is carried in the fractional part of the serial
    // number.
    QTest::newRow("date and time") << "B5" << "" << "45356.604166666664" << "dd/mm/yyyy hh:mm" << false;
    QTest::newRow("negative amount") << "C5" << "" << "-7.25" << "#,##0.00" << false;
    QTest::newRow("total caption under its column") << "B6" << "s" << "TOTAL :" << "" << false;
    // 1227.25 is 1234.5 plus -7.25, the two detail amounts.
    QTest::newRow("bold total") << "C6" << "" << "1227.25" << "#,##0.00" << true;
}

void ExportSpreadsheetTest::cellsKeepTheirKinds()
{
    QFETCH(QString, ref);
    QFETCH(QString, type);
    QFETCH(QString, value);
    QFETCH(QString, format);
    QFETCH(bool, bold);
    const Workbook book(m_path);
    QVERIFY2(book.cells.contains(ref), qPrintable(QStringList(book.cells.keys()).join(u' ')));
    const Cell cell = book.cells.value(ref);
    QCOMPARE(cell.type, type);
    // Numeric cells are compared within 1e-6, because the decimal form written for a double, as in
    // 45356.604166666664, need not match the expected text.
    if (type.isEmpty())
        QVERIFY2(qAbs(cell.value.toDouble() - value.toDouble()) < 1e-6, qPrintable(cell.value));
    else
        QCOMPARE(cell.value, value);
    QCOMPARE(cell.format, format);
    QCOMPARE(cell.bold, bold);
}

void ExportSpreadsheetTest::disabledAndEmptyLabelsMakeNoCells()
{
    // Text of a disabled label must not even reach the shared-string table, and the listed
    // references must have no cell at all.
    const Workbook book(m_path);
    QVERIFY(!book.strings.contains(QStringLiteral("oculto")));
    QVERIFY(!book.cells.contains(QStringLiteral("E4")));
    QVERIFY(!book.cells.contains(QStringLiteral("A6")));
    QVERIFY(!book.cells.contains(QStringLiteral("D5")));
}

void ExportSpreadsheetTest::labelsSharingALeftEdgeKeepTheirCells()
{
    // A caption and its amount start at the same place: neither may overwrite the other, and
    // the row below still finds its columns.
    ReportOutput output;
    ReportBand band;
    // Columns come from the distinct left edges: 100 gives A and 200 gives B.
    band.labels = {test::exportLabel(QStringLiteral("Saldo"), 100, 40, CellKind::Text, {}),
                   test::exportLabel(QStringLiteral("12,00"), 100, 80, CellKind::Amount,
                                     QVariant::fromValue(Money::fromUnits(12)), HAlign::Right),
                   test::exportLabel(QStringLiteral("fin"), 200, 40, CellKind::Text, {})};
    ReportBand below;
    below.labels = {test::exportLabel(QStringLiteral("abajo"), 200, 40, CellKind::Text, {})};
    output.bands = {band, below};
    const QString path = m_dir.filePath(QStringLiteral("juntos.xlsx"));
    QVERIFY(writeReport(output, ExportKind::Spreadsheet, path));
    const Workbook book(path);
    QCOMPARE(book.cells.value(QStringLiteral("A1")).value, QStringLiteral("Saldo"));
    // The amount is stored as the number 12, not as its printed text "12,00". Taking the next cell
    // moves "fin" to C1 only in this row; "abajo", also at edge 200, stays in B2.
    QCOMPARE(book.cells.value(QStringLiteral("B1")).value, QStringLiteral("12"));
    QCOMPARE(book.cells.value(QStringLiteral("C1")).value, QStringLiteral("fin"));
    QCOMPARE(book.cells.value(QStringLiteral("B2")).value, QStringLiteral("abajo"));
}

QTEST_GUILESS_MAIN(ExportSpreadsheetTest)
#include "tst_exportspreadsheet.moc"
