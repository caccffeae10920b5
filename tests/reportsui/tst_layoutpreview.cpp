// Every report layout, on rows like the demo's, laid out under the progress window, then
// previewed and printed as a user does it: keys at the preview, "Imprimir" with the printer
// hidden, and the PDF that stands for the printer under K9RMA_PRINT_DIR.
#include "core/Globals.h"
#include "printformats/PdfTools.h"
#include "reports/LayoutCases.h"
#include "reports/ReportExport.h"
#include "reports/ui/ReportOutputs.h"
#include "reports/ui/ReportPageView.h"
#include "reports/ui/TPreview_Form.h"
#include "reportsui/PreviewTestKit.h"
#include "support/FocusKeys.h"
#include "support/StrictMessages.h"

#include <QDir>
#include <QTemporaryDir>

using namespace k9;
using namespace k9::reports;
using k9::test::clickSection;
using k9::test::headerText;

class LayoutPreviewTest : public QObject
{
    Q_OBJECT

private slots:
    // Each case starts from an empty print directory, no remembered zoom and a strict message
    // sink.
    void init() { m_sandbox.enter(); }
    void cleanup()
    {
        m_sandbox.leave();
        // The sandbox is left before the check, so the user's options and the print directory
        // variable are restored even when the check fails.
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_sandbox.messages);
    }

    // Every layout case runs twice: once on the demo rows and once on 30 copies of them, which
    // must fill at least two pages.
    void previewedAndPrinted_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("times"); // how many times the demo rows are given
        for (const QString &name : test::layoutCaseNames()) {
            QTest::newRow(qPrintable(name)) << name << 1;
            QTest::newRow(qPrintable(name + QStringLiteral(", several pages"))) << name << 30;
        }
    }

    void previewedAndPrinted()
    {
        QFETCH(QString, layout);
        QFETCH(int, times);
        test::LayoutCase c = test::layoutCase(layout, times);
        QVERIFY2(c.layout, qPrintable(layout));
        // Lays out the report under the progress window; the run must finish as Done with no
        // message shown. Any message texts are printed on failure.
        const ReportResult result = runWithProgress(*c.layout, nullptr);
        QVERIFY2(result.outcome == RunOutcome::Done, qPrintable(m_sandbox.messages.texts().join(u'\n')));
        QVERIFY2(m_sandbox.messages.entries().isEmpty(), qPrintable(m_sandbox.messages.texts().join(u'\n')));
        const ReportOutput &output = result.output;
        const int pages = int(output.pages.size());
        QVERIFY(times == 1 ? pages >= 1 : pages >= 2);
        // The title is looked for only in the text before the first form feed, which is the first
        // page.
        const QString firstPage = reportAsText(output).section(u'\f', 0, 0);
        QVERIFY2(firstPage.contains(c.title), qPrintable(firstPage));

        TPreview_Form form(output);
        QVERIFY(test::showActive(&form));
        QCOMPARE(form.windowTitle(), output.caption);
        QCOMPARE(headerText(form, TPreview_Form::PageIndicator), QStringLiteral("Pág. 1/%1").arg(pages));

        // End and Home move to the last and first pages, and the page indicator section must
        // follow each move.
        test::pressOnFocus(&form, Qt::Key_End);
        QCOMPARE(form.state().page(), pages);
        QCOMPARE(headerText(form, TPreview_Form::PageIndicator), QStringLiteral("Pág. %1/%1").arg(pages));
        test::pressOnFocus(&form, Qt::Key_Home);
        QCOMPARE(form.state().page(), 1);
        QCOMPARE(headerText(form, TPreview_Form::PageIndicator), QStringLiteral("Pág. 1/%1").arg(pages));
        const int zoom = form.state().zoom();
        // Keypad plus zooms in by one step of 5, and the state, the page view and the zoom section
        // must all agree.
        test::pressOnFocus(&form, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(form.state().zoom(), zoom + 5);
        QCOMPARE(form.pageView()->zoom(), zoom + 5);
        QCOMPARE(headerText(form, TPreview_Form::ZoomValue), QStringLiteral("%1 %").arg(zoom + 5));

        // Reading the printed PDF needs pdftotext; without it, the case stops after the preview
        // checks.
        if (!test::havePdfTools())
            QSKIP("pdftotext (poppler-utils) is needed to read the printed file");
        // With HidePrinter set and PrinterSetup cleared, Imprimir prints at once without a dialog.
        // The output goes as a PDF into the print directory that the sandbox emptied, so exactly
        // one file must appear.
        session().HidePrinter = true;
        session().PrinterSetup = false;
        clickSection(form, TPreview_Form::Print);
        QVERIFY2(m_sandbox.messages.entries().isEmpty(), qPrintable(m_sandbox.messages.texts().join(u'\n')));
        const QStringList files = QDir(m_sandbox.printDir.path()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY2(files.first().endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive), qPrintable(files.first()));
        const QStringList printed =
            test::pdfText(QDir(m_sandbox.printDir.path()).filePath(files.first())).split(u'\f', Qt::SkipEmptyParts);
        // SkipEmptyParts drops any empty part after the last form feed, so the PDF must give one
        // text part for each report page.
        QCOMPARE(printed.size(), pages);
        QVERIFY2(printed.first().simplified().contains(c.title), qPrintable(printed.first()));
        // The preview must still be enabled once printing is over.
        QVERIFY(form.isEnabled());
    }

private:
    test::PreviewSandbox m_sandbox;
};

QTEST_MAIN(LayoutPreviewTest)
#include "tst_layoutpreview.moc"
