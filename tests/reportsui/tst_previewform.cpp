// The preview window: keys where the user's keys go, the header sections, the mouse on the
// page, the zoom kept for the next preview, and printing as the user's options allow.
#include "core/Globals.h"
#include "printformats/PdfTools.h"
#include "reports/ui/ReportOutputs.h"
#include "reports/ui/ReportPageView.h"
#include "reports/ui/TPreview_Form.h"
#include "reportsui/PreviewTestKit.h"
#include "support/FocusKeys.h"
#include "support/StrictMessages.h"

#include <QDir>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

using namespace k9;
using namespace k9::reports;
using k9::test::clickSection;
using k9::test::headerText;

namespace {

using S = TPreview_Form::Section;

// Text for page n (1-based). Both the pages and the PDF check use it, so a printed page can be
// matched to the page it came from.
QString pageLine(int n)
{
    return QStringLiteral("Línea de la página %1").arg(n);
}

// Five letter pages, each with its own line of text and a frame.
ReportOutput fivePages()
{
    ReportOutput output;
    output.caption = QStringLiteral("Reporte de Prueba");
    for (int n = 1; n <= 5; ++n) {
        LaidOutPage page;
        // Sizes are millimetres: a letter sheet is 215.9 × 279.4. The zoom check divides the
        // screen's dots per inch by 25.4 to get dots per millimetre.
        page.size = QSizeF(215.9, 279.4);
        PageItem text;
        // Each page's line sits n millimetres lower, so no two pages are laid out the same.
        text.box = QRectF(20, 20 + n, 150, 6);
        text.lines = {pageLine(n)};
        text.fontSize = 10;
        page.items << text;
        PageItem frame;
        frame.kind = PageItem::Kind::Frame;
        // The frame is inset 10 mm on every side: 215.9 − 20 = 195.9 wide and 279.4 − 20 = 259.4
        // high.
        frame.box = QRectF(10, 10, 195.9, 259.4);
        page.items << frame;
        output.pages << page;
    }
    return output;
}

// The window's enabled state each time it changes.
class EnabledTrace : public QObject
{
public:
    // The trace only filters events and is not the window's parent. It sees only changes made
    // after it is built, so a test creates it just before the step it wants to watch.
    explicit EnabledTrace(QWidget *window) : m_window(window) { window->installEventFilter(this); }
    QList<bool> states;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // EnabledChange comes after the flag has changed, so isEnabled() already gives the new
        // state.
        if (watched == m_window && event->type() == QEvent::EnabledChange)
            states << m_window->isEnabled();
        // Returning false lets the window handle every event as usual.
        return false;
    }

private:
    QWidget *m_window;
};

// A key with its modifiers, none by default. Q_DECLARE_METATYPE below lets a QList<Key> be a QTest
// data column.
struct Key
{
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

} // namespace

Q_DECLARE_METATYPE(Key)

class PreviewFormTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test runs inside the sandbox. cleanup leaves it first and then runs the message check
    // on what the test collected.
    void init() { m_sandbox.enter(); }
    void cleanup()
    {
        m_sandbox.leave();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_sandbox.messages);
    }

    void opensOnPage1AtTheRememberedZoom()
    {
        // Set before the form is built, because the form takes its starting zoom from the
        // remembered value.
        PreviewState::setRememberedZoom(150);
        TPreview_Form form(fivePages());
        QVERIFY(test::showActive(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("Reporte de Prueba"));
        QVERIFY(form.windowState() & Qt::WindowMaximized);
        QCOMPARE(QApplication::focusWidget(), form.pageView());
        QCOMPARE(headerText(form, S::ZoomValue), QStringLiteral("150 %"));
        QCOMPARE(headerText(form, S::PageIndicator), QStringLiteral("Pág. 1/5"));
        QCOMPARE(headerText(form, S::Print), QStringLiteral("Imprimir"));
        QCOMPARE(headerText(form, S::Exit), QStringLiteral("Salir"));
        QCOMPARE(form.pageView()->page(), &form.output().pages[0]);
        // 150 % of the letter page at the screen's resolution.
        const double dots = form.pageView()->logicalDpiX() / 25.4 * 1.5;
        // At 96 dpi: 96 / 25.4 × 1.5 × 215.9 = 1224 and 96 / 25.4 × 1.5 × 279.4 = 1584, that is
        // 8.5 in and 11 in at 144 dots an inch.
        QCOMPARE(form.pageView()->pageSize(), QSize(qRound(215.9 * dots), qRound(279.4 * dots)));

        // The ten sections fill the screen's width.
        int sum = 0;
        // The sections are measured against the screen's width, not the window's.
        for (int i = 0; i < form.header()->count(); ++i)
            sum += form.header()->sectionSize(i);
        QCOMPARE(form.header()->count(), 10);
        QCOMPARE(sum, form.screen()->geometry().width());
    }

    void keys_data()
    {
        QTest::addColumn<QList<Key>>("keys");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("zoom");

        // Every row starts on page 1 at zoom 100 and names the page and zoom expected after its
        // keys.
        const Key down{Qt::Key_PageDown}, up{Qt::Key_PageUp}, home{Qt::Key_Home}, end{Qt::Key_End};
        QTest::newRow("Page Down twice") << QList<Key>{down, down} << 3 << 100;
        // End reaches page 5; the two Page Downs after it change nothing.
        QTest::newRow("Page Down never past the last") << QList<Key>{end, down, down} << 5 << 100;
        QTest::newRow("Page Down to the end and beyond") << QList<Key>{down, down, down, down, down, down} << 5 << 100;
        QTest::newRow("Page Up never below 1") << QList<Key>{down, up, up} << 1 << 100;
        QTest::newRow("End then Home") << QList<Key>{end, home} << 1 << 100;
        QTest::newRow("End then Page Up") << QList<Key>{end, up} << 4 << 100;
        // Keypad plus and minus move the zoom by 5 (100 → 105, 100 → 95). The same key without
        // KeypadModifier is ignored.
        QTest::newRow("keypad plus") << QList<Key>{{Qt::Key_Plus, Qt::KeypadModifier}} << 1 << 105;
        QTest::newRow("keypad minus") << QList<Key>{{Qt::Key_Minus, Qt::KeypadModifier}} << 1 << 95;
        QTest::newRow("plus off the keypad does nothing") << QList<Key>{{Qt::Key_Plus}} << 1 << 100;
    }

    void keys()
    {
        QFETCH(QList<Key>, keys);
        QFETCH(int, page);
        QFETCH(int, zoom);

        TPreview_Form form(fivePages());
        QVERIFY(test::showActive(&form));
        // Each key goes to whichever widget holds the focus, the way a user's key would.
        for (const Key &k : keys)
            test::pressOnFocus(&form, k.key, k.modifiers);
        QCOMPARE(form.state().page(), page);
        QCOMPARE(form.state().zoom(), zoom);
        QCOMPARE(headerText(form, S::PageIndicator), QStringLiteral("Pág. %1/5").arg(page));
        QCOMPARE(headerText(form, S::ZoomValue), QStringLiteral("%1 %").arg(zoom));
        // The pointer comparison shows the view draws the output's own page at index page − 1.
        QCOMPARE(form.pageView()->page(), &form.output().pages[page - 1]);
        QCOMPARE(form.pageView()->zoom(), zoom);
        // None of these keys closes the window.
        QVERIFY(form.isVisible());
    }

    void closingKeysRememberTheZoom_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("S") << int(Qt::Key_S);
    }

    void closingKeysRememberTheZoom()
    {
        QFETCH(int, key);
        {
            // The form lives in its own block so that it is destroyed before current() is expected
            // to be null.
            TPreview_Form form(fivePages());
            QVERIFY(test::showActive(&form));
            // Ten keypad pluses: 100 + 10 × 5 = 150. The Page Down moves to page 2, yet the next
            // form opens on page 1: only the zoom carries over.
            for (int i = 0; i < 10; ++i)
                test::pressOnFocus(&form, Qt::Key_Plus, Qt::KeypadModifier);
            test::pressOnFocus(&form, Qt::Key_PageDown);
            test::pressOnFocus(&form, key);
            QVERIFY(!form.isVisible());
            // Hidden, but still the current preview until its destructor runs.
            QCOMPARE(TPreview_Form::current(), &form); // until it is destroyed
        }
        QCOMPARE(TPreview_Form::current(), nullptr);
        QCOMPARE(PreviewState::rememberedZoom(), 150);
        TPreview_Form next(fivePages());
        QCOMPARE(next.state().zoom(), 150);
        QCOMPARE(next.state().page(), 1);
        QCOMPARE(headerText(next, S::ZoomValue), QStringLiteral("150 %"));
    }

    void sectionClicks_data()
    {
        QTest::addColumn<QList<int>>("sections");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("zoom"); // -1: the zoom that fits the page
        QTest::addColumn<bool>("open");

        // Section rows start like the key rows, on page 1 at 100 %. open says whether the window
        // is still shown at the end.
        QTest::newRow("+Página twice") << QList<int>{S::NextPage, S::NextPage} << 3 << 100 << true;
        QTest::newRow("the page indicator is no button")
            << QList<int>{S::NextPage, S::PageIndicator} << 2 << 100 << true;
        QTest::newRow("- Página on page 1 stays") << QList<int>{S::PreviousPage} << 1 << 100 << true;
        QTest::newRow("Final, +Página stays on the last")
            << QList<int>{S::LastPage, S::NextPage} << 5 << 100 << true;
        QTest::newRow("Final, - Página, Inicio") << QList<int>{S::LastPage, S::PreviousPage, S::FirstPage} << 1 << 100
                                                 << true;
        QTest::newRow("+ Zoom, + Zoom, - Zoom") << QList<int>{S::ZoomIn, S::ZoomIn, S::ZoomOut} << 1 << 105 << true;
        // After + Zoom brings 105, clicking the zoom value replaces it with the zoom that fits the
        // page.
        QTest::newRow("the zoom value fits the page") << QList<int>{S::ZoomIn, S::ZoomValue} << 1 << -1 << true;
        QTest::newRow("Salir") << QList<int>{S::NextPage, S::Exit} << 2 << 100 << false;
    }

    void sectionClicks()
    {
        QFETCH(QList<int>, sections);
        QFETCH(int, page);
        QFETCH(int, zoom);
        QFETCH(bool, open);

        TPreview_Form form(fivePages());
        QVERIFY(test::showActive(&form));
        for (int s : sections)
            clickSection(form, s);
        QCOMPARE(form.isVisible(), open);
        QCOMPARE(form.state().page(), page);
        // The fitting zoom depends on the viewport's size, so it is read from the view. The page
        // must fit both ways, and it must differ from 105 to show the click really changed the
        // zoom.
        if (zoom < 0) {
            zoom = form.pageView()->fittingZoom();
            const QSize room = form.pageView()->viewport()->size();
            QVERIFY(form.pageView()->pageSize().width() <= room.width());
            QVERIFY(form.pageView()->pageSize().height() <= room.height());
            QVERIFY(zoom != 105);
        }
        QCOMPARE(form.state().zoom(), zoom);
        QCOMPARE(headerText(form, S::ZoomValue), QStringLiteral("%1 %").arg(zoom));
        QCOMPARE(headerText(form, S::PageIndicator), QStringLiteral("Pág. %1/5").arg(page));
    }

    // Two quick clicks on a step are two steps, though the second comes as a double click;
    // a double click on "Salir" or "Imprimir" does nothing twice.
    void quickClicksOnAStepCountTwice()
    {
        TPreview_Form form(fivePages());
        QVERIFY(test::showActive(&form));
        // Raw mouse events go to the header's viewport, so the header is looked up by its object
        // name.
        QHeaderView *header = form.findChild<QHeaderView *>(QStringLiteral("HeaderControl1"));
        QVERIFY(header);
        // Centre of a section in the viewport's coordinates.
        const auto at = [header](int section) {
            return QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                          header->height() / 2);
        };
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at(S::ZoomIn));
        // Click plus double click gives two steps: 100 → 105 → 110. On Next Page it gives 1 → 2 →
        // 3.
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at(S::ZoomIn));
        QCOMPARE(form.state().zoom(), 110);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at(S::NextPage));
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at(S::NextPage));
        QCOMPARE(form.state().page(), 3);
    }

    void theMouseOnThePageZooms()
    {
        TPreview_Form form(fivePages());
        QVERIFY(test::showActive(&form));
        // The paper is the widget inside the scroll view. Left clicks zoom in by 5 and right
        // clicks zoom out by 5: 100 → 105 → 110 → 105.
        QWidget *paper = form.pageView()->widget();
        QTest::mouseClick(paper, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QTest::mouseClick(paper, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QCOMPARE(form.state().zoom(), 110);
        QTest::mouseClick(paper, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
        QCOMPARE(form.state().zoom(), 105);
        QCOMPARE(headerText(form, S::ZoomValue), QStringLiteral("105 %"));
        QCOMPARE(form.pageView()->zoom(), 105);
    }

    void arrowsScrollThePage()
    {
        TPreview_Form form(fivePages());
        QVERIFY(test::showActive(&form));
        // Twenty steps of 5 on top of 100 give 200 %, so both scroll bars get a range.
        for (int i = 0; i < 20; ++i) // 200 %: the page is larger than the window both ways
            clickSection(form, S::ZoomIn);
        QScrollBar *vertical = form.pageView()->verticalScrollBar();
        QScrollBar *horizontal = form.pageView()->horizontalScrollBar();
        QVERIFY(vertical->maximum() > 0 && horizontal->maximum() > 0);

        // A plain arrow moves one single step of its bar. Alt with Down or Up jumps to the end or
        // the start.
        test::pressOnFocus(&form, Qt::Key_Down);
        QCOMPARE(vertical->value(), vertical->singleStep());
        test::pressOnFocus(&form, Qt::Key_Right);
        QCOMPARE(horizontal->value(), horizontal->singleStep());
        test::pressOnFocus(&form, Qt::Key_Left);
        QCOMPARE(horizontal->value(), 0);
        test::pressOnFocus(&form, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(vertical->value(), vertical->maximum());
        test::pressOnFocus(&form, Qt::Key_Up);
        QCOMPARE(vertical->value(), vertical->maximum() - vertical->singleStep());
        test::pressOnFocus(&form, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(vertical->value(), 0);
        QCOMPARE(form.state().page(), 1); // arrows never turn the page
    }

    void printingRefusedByTheAdministrator_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Imprimir") << false;
        QTest::newRow("P") << true;
    }

    void printingRefusedByTheAdministrator()
    {
        QFETCH(bool, byKey);
        // With these session flags the test expects Print and P to be refused with a warning.
        session().HidePrinter = false;
        session().PrinterSetup = true;

        TPreview_Form form(fivePages());
        QVERIFY(test::showActive(&form));
        test::pressOnFocus(&form, Qt::Key_PageDown);
        // byKey picks between the P key and the Print section, and both are expected to act the
        // same.
        if (byKey)
            test::pressOnFocus(&form, Qt::Key_P);
        else
            clickSection(form, S::Print);
        QCOMPARE(m_sandbox.messages.texts(),
                 QStringList{QStringLiteral("Operación no permitida por el administrador del sistema.")});
        QCOMPARE(m_sandbox.messages.entries().first().kind, MessageKind::Warning);
        // A refused print writes no file.
        QVERIFY(QDir(m_sandbox.printDir.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(form.isEnabled());
        // A refusal leaves the user on the page they were on.
        QCOMPARE(form.state().page(), 2);
    }

    void printingTheShownPages_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("printerSetup");
        QTest::newRow("Imprimir, at once") << false << false;
        QTest::newRow("P, at once") << true << false;
        QTest::newRow("Imprimir, dialog first") << false << true;
        QTest::newRow("P, dialog first") << true << true;
    }

    void printingTheShownPages()
    {
        QFETCH(bool, byKey);
        QFETCH(bool, printerSetup);
        // The printed PDF is read back as text, which needs pdftotext.
        if (!test::havePdfTools())
            QSKIP("pdftotext (poppler-utils) is needed");
        // HidePrinter set lets printing go ahead. Both values of PrinterSetup are expected to give
        // the same file.
        session().HidePrinter = true;
        session().PrinterSetup = printerSetup;

        TPreview_Form form(fivePages());
        QVERIFY(test::showActive(&form));
        test::pressOnFocus(&form, Qt::Key_PageDown);
        test::pressOnFocus(&form, Qt::Key_PageDown);
        // The trace starts after the Page Downs, so only the print's own disable/enable pair is
        // recorded.
        EnabledTrace trace(&form);
        if (byKey)
            test::pressOnFocus(&form, Qt::Key_P);
        else
            clickSection(form, S::Print);

        // On failure the collected message texts are shown.
        QVERIFY2(m_sandbox.messages.entries().isEmpty(), qPrintable(m_sandbox.messages.texts().join(u'\n')));
        QCOMPARE(trace.states, (QList<bool>{false, true})); // disabled while it printed
        const QStringList files = QDir(m_sandbox.printDir.path()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        // The file name starts with the caption, its spaces turned into underscores.
        QVERIFY2(files.first().startsWith(QStringLiteral("Reporte_de_Prueba_")), qPrintable(files.first()));
        const QString text = test::pdfText(QDir(m_sandbox.printDir.path()).filePath(files.first()));
        // pdftotext ends each page with a form feed; SkipEmptyParts drops the empty piece after
        // the last one. Five pieces show that every page was printed, not only page 3.
        const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 5);
        for (int n = 1; n <= 5; ++n)
            QVERIFY2(pages[n - 1].contains(pageLine(n)), qPrintable(text));

        // Back where the user was, ready for more keys.
        QVERIFY(form.isEnabled());
        // The window must become active again before more keys can reach it.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.state().page(), 3);
        QCOMPARE(headerText(form, S::PageIndicator), QStringLiteral("Pág. 3/5"));
        test::pressOnFocus(&form, Qt::Key_PageDown);
        QCOMPARE(form.state().page(), 4);
    }

    void aFailedPrintLeavesTheWindowUsable()
    {
        session().HidePrinter = true;
        session().PrinterSetup = false;
        // The print directory cannot be made: a file stands in its place.
        const QString blocker = QDir(m_sandbox.printDir.path()).filePath(QStringLiteral("bloqueo"));
        // The parent is made first so the file can be created inside it. The print directory is
        // then set beneath that file, at bloqueo/pdf, a path that cannot become a directory.
        QVERIFY(QDir().mkpath(m_sandbox.printDir.path()));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        qputenv("K9RMA_PRINT_DIR", (blocker + QStringLiteral("/pdf")).toUtf8());

        TPreview_Form form(fivePages());
        QVERIFY(test::showActive(&form));
        test::pressOnFocus(&form, Qt::Key_End);
        EnabledTrace trace(&form);
        test::pressOnFocus(&form, Qt::Key_P);
        // The window is disabled and enabled again even when printing fails.
        QCOMPARE(trace.states, (QList<bool>{false, true}));
        QCOMPARE(m_sandbox.messages.texts(),
                 QStringList{QStringLiteral("Error durante la impresión del documento, intente de nuevo.")});
        QCOMPARE(m_sandbox.messages.entries().first().kind, MessageKind::Error);
        QVERIFY(form.isEnabled());
        // Still on page 5, where End left it.
        QCOMPARE(form.state().page(), 5);
    }

    void oneAtATime()
    {
        TPreview_Form first(fivePages());
        QVERIFY(test::showActive(&first));
        // A shown form registers itself as the current preview.
        QCOMPARE(TPreview_Form::current(), &first);
        // One + Zoom gives the first form 105.
        clickSection(first, S::ZoomIn);
        {
            // Building the second form closes the first, which stores 105, and the second then
            // opens at that zoom.
            TPreview_Form second(fivePages());
            QCOMPARE(TPreview_Form::current(), &second);
            QVERIFY(!first.isVisible()); // closed, its zoom remembered
            QCOMPARE(second.state().zoom(), 105);
        }
        // With the second gone, current() is null even though the first still exists.
        QCOMPARE(TPreview_Form::current(), nullptr);
    }

    void previewReportReturnsWhenClosed()
    {
        bool sawPreview = false;
        // previewReport does not return until the window closes, so the keys are sent from a zero
        // timer. The timer fires once the preview's event loop is running.
        QTimer::singleShot(0, this, [&] {
            TPreview_Form *form = TPreview_Form::current();
            QVERIFY(form && form->isVisible());
            QVERIFY(test::showActive(form));
            sawPreview = true;
            test::pressOnFocus(form, Qt::Key_End);
            // End, then keypad plus brings the zoom to 105. Escape closes the window, which lets
            // previewReport return and leaves 105 remembered.
            test::pressOnFocus(form, Qt::Key_Plus, Qt::KeypadModifier);
            test::pressOnFocus(form, Qt::Key_Escape);
        });
        previewReport(fivePages(), nullptr);
        QVERIFY(sawPreview);
        QCOMPARE(TPreview_Form::current(), nullptr);
        QCOMPARE(PreviewState::rememberedZoom(), 105);
    }

private:
    // One sandbox for the whole test object, entered and left around each test by init and
    // cleanup.
    test::PreviewSandbox m_sandbox;
};

QTEST_MAIN(PreviewFormTest)
#include "tst_previewform.moc"
