// Printing a laid-out report ("&Impresora"): the pages shown, the range and copies asked for,
// and the PDF file that stands for the printer under K9RMA_PRINT_DIR.
#include "controls/PrintTarget.h"
#include "printformats/PdfTools.h"
#include "reports/ui/ReportOutputs.h"
#include "support/StrictMessages.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>

using namespace k9;
using namespace k9::reports;

namespace {

QString pageLine(int n)
{
    // Its own wording, distinct from the preview tests' lines.
    return QStringLiteral("Renglón de la hoja %1").arg(n);
}

ReportOutput fourPages()
{
    ReportOutput output;
    output.caption = QStringLiteral("Citas Pendientes");
    for (int n = 1; n <= 4; ++n) {
        LaidOutPage page;
        // Wider than high: the letter sheet turned sideways.
        page.size = QSizeF(279.4, 215.9); // landscape letter
        PageItem text;
        text.box = QRectF(20, 20, 150, 6);
        text.lines = {pageLine(n)};
        page.items << text;
        output.pages << page;
    }
    return output;
}

// The page texts of a PDF, one entry a page: the number of the page line each one holds.
QList<int> printedPages(const QString &path)
{
    // A page holding none of the lines counts as 0. The loop keeps the last match, which is the
    // only one, since no line is part of another.
    QList<int> numbers;
    for (const QString &page : test::pdfText(path).split(u'\f', Qt::SkipEmptyParts)) {
        int found = 0;
        for (int n = 1; n <= 4; ++n) {
            if (page.contains(pageLine(n)))
                found = n;
        }
        numbers << found;
    }
    return numbers;
}

} // namespace

class ReportOutputsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Skipping in init skips every test of this object.
        if (!test::havePdfTools())
            QSKIP("pdftotext (poppler-utils) is needed");
        m_messages.restart();
        setMessageSink(&m_messages);
        // Removes whatever an earlier test wrote, the directory included. The print path is set
        // afresh for each test.
        QDir(m_printDir.path()).removeRecursively();
        qputenv("K9RMA_PRINT_DIR", m_printDir.path().toUtf8());
    }
    void cleanup()
    {
        // The variable is cleared so later code does not print into this directory.
        qunsetenv("K9RMA_PRINT_DIR");
        setMessageSink(nullptr);
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    void printReportWritesEveryPageNamedByTheCaption()
    {
        // Printing the whole output should succeed and ask nothing.
        QVERIFY(printReport(fourPages(), nullptr));
        QVERIFY(m_messages.entries().isEmpty());
        const QStringList files = QDir(m_printDir.path()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY2(files.first().startsWith(QStringLiteral("Citas_Pendientes_")), qPrintable(files.first()));
        QCOMPARE(printedPages(QDir(m_printDir.path()).filePath(files.first())), (QList<int>{1, 2, 3, 4}));
    }

    void theRangeAndCopiesAskedFor_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("copies");
        QTest::addColumn<QList<int>>("pages");

        // A from of 0 leaves the printer's range unset, so every page prints.
        QTest::newRow("every page") << 0 << 0 << 1 << QList<int>{1, 2, 3, 4};
        QTest::newRow("pages 2 to 3") << 2 << 3 << 1 << QList<int>{2, 3};
        // Copies repeat the whole range in order: 2, 3, then 2, 3 again.
        QTest::newRow("pages 2 to 3, twice") << 2 << 3 << 2 << QList<int>{2, 3, 2, 3};
        // A range past the last page is cut at page 4.
        QTest::newRow("a range past the end") << 3 << 9 << 1 << QList<int>{3, 4};
        QTest::newRow("every page, twice") << 0 << 0 << 2 << QList<int>{1, 2, 3, 4, 1, 2, 3, 4};
    }

    void theRangeAndCopiesAskedFor()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, copies);
        QFETCH(QList<int>, pages);

        // What the printer dialog leaves in the printer.
        const PrintTarget target = PrintTarget::direct(QStringLiteral("Citas Pendientes"));
        // The direct target is a printer whose output is a PDF file. It must be ready before it is
        // used.
        QVERIFY2(target.isReady(), qPrintable(target.error()));
        if (from > 0) {
            target.printer()->setPrintRange(QPrinter::PageRange);
            target.printer()->setFromTo(from, to);
        }
        target.printer()->setCopyCount(copies);
        QVERIFY(printOnTarget(fourPages(), target));
        // The target knows the path of the PDF file it stands for.
        QCOMPARE(printedPages(target.pdfPath()), pages);
    }

private:
    test::StrictMessages m_messages;
    QTemporaryDir m_printDir;
};

QTEST_MAIN(ReportOutputsTest)
#include "tst_reportoutputs.moc"
