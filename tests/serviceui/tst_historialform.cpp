// The product history window offscreen, on the two-RMA printer of HistoryFixture.h: keys where a
// user's keys go (Enter in ESerial runs the serial search, the menu key opens the status
// popup), the modes of a document's item, and "HISTORIAL" printed to PDF.
#include "service/HistoryFixture.h"

#include "controls/VorelDateEdit.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "printformats/PdfTools.h"
#include "reports/ReportProgress.h"
#include "reports/ui/ReportOutputs.h"
#include "service/ProductHistoryReport.h"
#include "data/Startup.h"
#include "service/ui/Tk9HitorialProductosForm.h"
#include "service/ui/Tk9PresupuestoRMAForm.h"
#include "support/DemoCopy.h"
#include "support/ReceptionStandIns.h"
#include "support/ScriptedBrowser.h"
#include "support/TestWorkspace.h"
#include "support/FocusKeys.h"
#include "support/FormChildren.h"
#include "support/MoneyLiterals.h"
#include "support/StrictMessages.h"

#include <QAction>
#include <QComboBox>
#include <QTimer>
#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace k9;
using test::m;
using test::namedChild;

// Each test slot gets its own workspace from init, and cleanup checks the messages shown against
// m_expected. The temporary root and the run counter are kept across slots, so the workspaces sit
// side by side in one directory.
class TestHistorialForm : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Created anew by init for each test, under a fresh subdirectory. Its db is what every window
    // and report here is built on, and cleanup resets it.
    test::HistoryData m_data;
    test::StrictMessages m_messages;
    // Members are built in declaration order, so m_messages already exists when the guard takes
    // its address. They are destroyed in reverse, so the guard goes first and the sink is never
    // left pointing at a destroyed object.
    MessageSinkGuard m_guard{&m_messages};
    // The exact message texts, in order, that the running test expects to be shown. A test that
    // triggers a message appends it before acting (as unknownProduct does), and cleanup compares
    // the list.
    QStringList m_expected;
    // Incremented in every init, so the workspaces are "ws1", "ws2", and so on, and a test never
    // reuses the files of an earlier one.
    int m_run = 0;

    // The window of the main menu, its serial search answering `chosen` and recording what
    // it was given.
    std::unique_ptr<Tk9HitorialProductosForm> bySerialWindow(const SerialSearchChoice &chosen, QStringList *typed)
    {
        // BySerial mode starts with an empty, disabled history list; the list fills only after the
        // serial search answers.
        auto window = std::make_unique<Tk9HitorialProductosForm>(HistoryMode::BySerial, m_data.db);
        window->setSerialSearch([chosen, typed](QWidget *, const QString &text) {
            *typed << text;
            // Every call returns the same choice, whatever text was typed, so "SN" typed still
            // yields serial SN-1.
            return chosen;
        });
        return window;
    }

    // A choice that was not cancelled: serial SN-1 from the host inventory. unknownProduct passes
    // XX-1 to get a product code the window cannot find.
    static SerialSearchChoice printer(const QString &product = QStringLiteral("IMP-1"))
    {
        SerialSearchChoice c;
        c.serial = QStringLiteral("SN-1");
        c.productCode = product;
        c.fromHost = true;
        c.cancelled = false;
        return c;
    }

private slots:
    void init()
    {
        QVERIFY(m_root.isValid());
        // The pre-increment makes the first path ".../ws1"; a failed create stops the test before
        // any window is built.
        QVERIFY(m_data.create(m_root.path() + QStringLiteral("/ws") + QString::number(++m_run)));
        // The total label is built from this tax name, which is why the tests expect "Total+IVA:".
        taxDefaults().NombreImpuesto1 = QStringLiteral("IVA");
        // Both lists are cleared so that nothing left over from the previous slot can leak into
        // this test's final comparison.
        m_expected.clear();
        m_messages.restart();
    }

    void cleanup()
    {
        // The database is released before the checks, because a failing QVERIFY or QCOMPARE
        // returns from cleanup early.
        m_data.db.reset();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
        // The comparison is exact and ordered: an extra, missing or reordered message fails the
        // test.
        QCOMPARE(m_messages.texts(), m_expected);
    }

    // Enter in ESerial: the serial search with what was typed, the description, then the
    // lines of both RMAs and their totals.
    void enterInSerialSearches()
    {
        QStringList typed;
        auto window = bySerialWindow(printer(), &typed);
        QVERIFY(test::showActive(window.get()));
        auto *list = namedChild<TVorelList>(window.get(), "ListaHistorial");
        QVERIFY(list);
        // The list starts disabled with "0 Registros.", and the same state is checked again after
        // "&Cancelar".
        QVERIFY(!list->isEnabled());
        QCOMPARE(namedChild<QLabel>(window.get(), "LNroReg")->text(), QStringLiteral("0 Registros."));

        STEP(test::typeAndPress(window.get(), namedChild<TVorelEdit>(window.get(), "ESerial"), QStringLiteral("SN"),
                                Qt::Key_Return));
        // The search receives the partial text exactly as typed, and it runs once.
        QCOMPARE(typed, QStringList{QStringLiteral("SN")});
        // The field is then rewritten with the serial returned by the search.
        QCOMPARE(namedChild<TVorelEdit>(window.get(), "ESerial")->text(), QStringLiteral("SN-1"));
        QCOMPARE(namedChild<QLabel>(window.get(), "LDescripcion")->text(), QStringLiteral("Impresora láser"));
        QVERIFY(list->isEnabled());
        // Three lines across the fixture's two RMAs; the first row carries RMA 00000001 and the
        // third the "Limpieza" service.
        QCOMPARE(list->count(), 3);
        QVERIFY(list->item(0)->text().contains(QStringLiteral("00000001")));
        QVERIFY(list->item(2)->text().contains(QStringLiteral("Limpieza")));
        QCOMPARE(namedChild<QLabel>(window.get(), "LNroReg")->text(), QStringLiteral("3 Registros."));
        // Amounts go through formatAmountTrimmed, so the comparison follows the regional format
        // rather than a fixed string. The same 200 and 58 totals appear in the PDF test.
        QCOMPARE(namedChild<QLabel>(window.get(), "LMontoTotal")->text(), formatAmountTrimmed(m("200")));
        QCOMPARE(namedChild<QLabel>(window.get(), "LMontoAprobado")->text(), formatAmountTrimmed(m("58")));
        QCOMPARE(namedChild<QLabel>(window.get(), "LTotal")->text(), QStringLiteral("Total+IVA:"));

        // "Ordenar por" "Tecnico" re-sorts what is shown, descending.
        window->findChild<QComboBox *>(QStringLiteral("CBOrden"))->setCurrentIndex(int(HistoryOrder::Technician));
        QVERIFY(list->item(0)->text().contains(QStringLiteral("Cambio de fusor")));

        // "&Cancelar" empties the list and its totals.
        namedChild<QPushButton>(window.get(), "BCancelar")->click();
        QVERIFY(!list->isEnabled());
        QCOMPARE(namedChild<QLabel>(window.get(), "LNroReg")->text(), QStringLiteral("0 Registros."));
    }

    // Leaving ESerial by either key, or its button, runs the serial search once.
    void serialSearchRunsOnce_data()
    {
        QTest::addColumn<QString>("how");
        // Three ways of leaving the field; each must lead to exactly one search.
        QTest::newRow("Enter") << QStringLiteral("Enter");
        QTest::newRow("Tab") << QStringLiteral("Tab");
        QTest::newRow("button") << QStringLiteral("button");
    }
    void serialSearchRunsOnce()
    {
        QFETCH(QString, how);
        QStringList typed;
        auto window = bySerialWindow(printer(), &typed);
        QVERIFY(test::showActive(window.get()));
        auto *serial = namedChild<TVorelEdit>(window.get(), "ESerial");
        QVERIFY(test::focusOn(serial));
        test::typeIntoFocus(window.get(), QStringLiteral("SN"));
        // The button is clicked with the mouse, while Enter and Tab are sent to the focused field.
        if (how == u"button")
            QTest::mouseClick(namedChild<QPushButton>(window.get(), "ABSerial"), Qt::LeftButton);
        else
            test::pressOnFocus(window.get(), how == u"Tab" ? Qt::Key_Tab : Qt::Key_Return);
        QCOMPARE(typed, QStringList{QStringLiteral("SN")});
        QCOMPARE(namedChild<TVorelList>(window.get(), "ListaHistorial")->count(), 3);
        // Passing through the field again, untouched, does not search again.
        QVERIFY(test::focusOn(serial));
        test::pressOnFocus(window.get(), Qt::Key_Tab);
        QCOMPARE(typed.size(), 1);
    }

    // A product found in neither inventory: the message, "..." and no search.
    void unknownProduct()
    {
        QStringList typed;
        auto window = bySerialWindow(printer(QStringLiteral("XX-1")), &typed);
        QVERIFY(test::showActive(window.get()));
        // The message is registered before it is triggered, so cleanup finds it in the recorded
        // texts.
        m_expected << QStringLiteral("Código de producto no encontrado.");
        STEP(test::typeAndPress(window.get(), namedChild<TVorelEdit>(window.get(), "ESerial"), QStringLiteral("SN-1"),
                                Qt::Key_Return));
        // The search still ran once; only the product lookup that follows it failed.
        QCOMPARE(typed.size(), 1);
        QCOMPARE(namedChild<QLabel>(window.get(), "LDescripcion")->text(), QStringLiteral("..."));
        QVERIFY(!namedChild<TVorelList>(window.get(), "ListaHistorial")->isEnabled());
    }

    // A budget's item: no dates, no search buttons, the lines at once; the menu key on the
    // list opens the status popup, and "Aprobar todos" approves every line.
    void budgetItemApproveAll()
    {
        // Built on the stack and filled through showItem, without any serial search.
        Tk9HitorialProductosForm window(HistoryMode::BudgetItem, m_data.db);
        // Without this call the Menu key offers no popup, as statusPopupOnlyWhenAllowed checks.
        window.setStatusCommandsAllowed(true);
        HistoryInput in;
        in.mode = HistoryMode::BudgetItem;
        in.rma = QStringLiteral("00000004");
        in.itemCode = 41;
        in.serial = QStringLiteral("SN-2");
        in.productCode = QStringLiteral("IMP-1");
        in.fromHost = true;
        in.operationType = OperationType::Presupuesto;
        in.documentNumber = QStringLiteral("5");
        // The item is loaded before the window is shown, and its three lines are listed at once.
        window.showItem(in);
        QVERIFY(test::showActive(&window));
        // QVERIFY2 reports the name of whichever widget is still visible.
        for (const char *hidden : {"EDesde", "GHasta", "BBuscar", "BCancelar", "ABSerial"})
            QVERIFY2(!namedChild<QWidget>(&window, hidden)->isVisible(), hidden);
        // The title carries the document number given in `in` (5).
        QCOMPARE(namedChild<QLabel>(&window, "LTitulo")->text(), QStringLiteral(" Detalle Presupuesto - Doc. 5"));
        auto *list = namedChild<TVorelList>(&window, "ListaHistorial");
        QCOMPARE(list->count(), 3);

        QVERIFY(test::focusOn(list));
        test::pressOnFocus(&window, Qt::Key_Menu);
        // The popup opens asynchronously, so the test polls for it instead of checking at once.
        QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        // En Espera, Aprobado, No Aprobado | En Espera todos, Aprobar todos.
        for (int i = 0; i < 5; ++i)
            test::pressOnFocus(&window, Qt::Key_Down);
        test::pressOnFocus(&window, Qt::Key_Return);
        // Closing is also waited for, so the outcome is read only after the command has run.
        QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));

        // With all three lines approved, the approved amount equals the total: both are 69.60.
        QCOMPARE(window.outcome().documentState, QStringLiteral("Aprobado"));
        QVERIFY(window.outcome().changed);
        QCOMPARE(window.outcome().approved, 3);
        QCOMPARE(namedChild<QLabel>(&window, "LMontoAprobado")->text(), formatAmountTrimmed(m("69.60")));
        QCOMPARE(namedChild<QLabel>(&window, "LMontoTotal")->text(), formatAmountTrimmed(m("69.60")));
    }

    // The status popup is not offered unless the caller allows it.
    void statusPopupOnlyWhenAllowed()
    {
        Tk9HitorialProductosForm window(HistoryMode::BudgetItem, m_data.db);
        HistoryInput in;
        in.mode = HistoryMode::BudgetItem;
        in.rma = QStringLiteral("00000004");
        in.itemCode = 41;
        in.serial = QStringLiteral("SN-2");
        in.operationType = OperationType::Presupuesto;
        // Same item as budgetItemApproveAll, but setStatusCommandsAllowed is never called.
        window.showItem(in);
        QVERIFY(test::showActive(&window));
        QVERIFY(test::focusOn(namedChild<TVorelList>(&window, "ListaHistorial")));
        test::pressOnFocus(&window, Qt::Key_Menu);
        // The absence of a popup cannot be polled for, so a fixed short wait gives one a chance to
        // appear.
        QTest::qWait(50);
        QVERIFY(!QApplication::activePopupWidget());
        // No change was recorded, since no command could run.
        QVERIFY(!window.outcome().changed);
    }

    // The service window's "&Historial" on the demo's in-service RMA: the history of the
    // selected product's serial, searched at once.
    void openedFromTheServiceWindow()
    {
        test::ScratchDir scratch;
        QVERIFY(test::copyDemoWorkspace(scratch.path()));
        // The demo copy is loaded as the active workspace, which the service window opens its RMA
        // from.
        QCOMPARE(loadWorkspace(scratch.path()), StartupResult::Ready);
        test::ScriptedRunner runner;
        test::KeptPrints prints;
        Tk9PresupuestoRMAForm form(ServiceMode::Service, QStringLiteral("Servicio Técnico"));
        form.setBrowserRunner(&runner);
        form.setPrintStep(&prints);
        QVERIFY(test::showActive(&form));
        auto *history = form.findChild<QAction *>(QStringLiteral("TBHistorial"));
        QVERIFY(history);
        // "&Historial" stays disabled until an RMA is open in the service window.
        QVERIFY(!history->isEnabled());
        // Typing the RMA and leaving with Tab opens the demo's in-service RMA 00000003.
        STEP(test::typeAndPress(&form, namedChild<QWidget>(&form, "ERMA"), QStringLiteral("00000003"), Qt::Key_Tab));
        QVERIFY(form.document().isOpen());
        QVERIFY(history->isEnabled());
        // The expected serial and description are taken from the selected product of the open
        // document, not written out.
        const TProductos product = form.document().lines().products().at(form.document().lines().selectedProduct());

        QString serial;
        QString description;
        QString count;
        QStringList rows;
        // The hook receives the history window; the reads are deferred with a zero-delay timer.
        // The checks after trigger() rely on them having run, so trigger returns only after this
        // deferred block has read the window and rejected it.
        form.setHistoryHook([&](Tk9HitorialProductosForm &window) {
            QTimer::singleShot(0, &window, [&] {
                serial = namedChild<TVorelEdit>(&window, "ESerial")->text();
                description = namedChild<QLabel>(&window, "LDescripcion")->text();
                count = namedChild<QLabel>(&window, "LNroReg")->text();
                auto *list = namedChild<TVorelList>(&window, "ListaHistorial");
                // hasRows guards the loop, so an empty list contributes no rows and the non-empty
                // check below fails.
                for (int i = 0; list->hasRows() && i < list->count(); ++i)
                    rows << list->item(i)->text();
                // Rejecting closes the history window and hands control back to trigger().
                window.reject();
            });
        });
        history->trigger();
        QCOMPARE(serial, product.serial);
        QCOMPARE(description, product.description);
        QVERIFY(!rows.isEmpty());
        // The "N Registros." label must match the number of rows read, e.g. "2 Registros." for two
        // rows.
        QCOMPARE(count, QString::number(rows.size()) + QStringLiteral(" Registros."));
        for (const char *service : {"Limpieza de rodillos y mantenimiento", "Cambio de tóner"})
            QVERIFY2(rows.filter(QString::fromUtf8(service)).size() == 1, service);
        // The laptop's line of the same order is another product's.
        QVERIFY(rows.filter(QStringLiteral("Reemplazo de teclado")).isEmpty());
    }

    // "HISTORIAL" to PDF: the heading's filters, a band per line and the totals.
    void historyPrintedToPdf()
    {
        // pdfText needs pdftotext, so without it the test is skipped rather than failed.
        if (!test::havePdfTools())
            QSKIP("pdftotext (poppler-utils) is needed");
        QTemporaryDir printDir;
        QVERIFY(printDir.isValid());
        // The printed PDF is expected to land in this temporary directory. The scope guard unsets
        // the variable on every exit, including a failed check.
        qputenv("K9RMA_PRINT_DIR", printDir.path().toUtf8());
        const auto unset = qScopeGuard([] { qunsetenv("K9RMA_PRINT_DIR"); });

        // The history model is used directly, without the window; its input is filled in place
        // through the reference.
        ProductHistory history(m_data.db);
        HistoryInput &in = history.input();
        in.serial = QStringLiteral("SN-1");
        in.productCode = QStringLiteral("IMP-1");
        in.fromHost = true;
        in.description = QStringLiteral("Impresora láser");
        // This date shows up in the printed heading as 01/10/2026.
        history.filters().emissionFrom = QDate(2026, 10, 1);
        QVERIFY(history.search());
        std::unique_ptr<reports::Tk9RHistorial_Rep> report = historyReport(history);
        QVERIFY(report);
        reports::SilentProgress progress;
        // Messages from the run go to m_messages, so any unexpected one fails the test in cleanup.
        const reports::ReportResult result = reports::runReport(*report, progress, m_messages);
        QCOMPARE(result.outcome, reports::RunOutcome::Done);
        QVERIFY(reports::printReport(result.output, nullptr));

        // Exactly one PDF must have been written into the directory.
        const QStringList files = QDir(printDir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        QCOMPARE(files.size(), 1);
        const QString text = test::pdfText(printDir.filePath(files.first()));
        for (const QString &expected :
             {QStringLiteral("HISTORIAL"), QStringLiteral("IMP-1"), QStringLiteral("Impresora láser"),
              QStringLiteral("SN-1"), QStringLiteral("01/10/2026"), QStringLiteral("Descripción de servicio"), QStringLiteral("Tercero"),
              QStringLiteral("Falla Reportada"), QStringLiteral("Pieza o Servicio"), QStringLiteral("01/11/2026"),
              QStringLiteral("Cambio de fusor"), QStringLiteral("Cambio de rodillo"), QStringLiteral("Luis Peña"),
              QStringLiteral("05/12/2026"), QStringLiteral("Falla de Limpieza"), formatAmountTrimmed(m("122")),
              QStringLiteral("Total+IVA:"), formatAmountTrimmed(m("200")), QStringLiteral("Total Aprob.+IVA:"),
              formatAmountTrimmed(m("58")), QStringLiteral("3 Registros.")})
            QVERIFY2(text.contains(expected), qPrintable(expected + u'\n' + text));
        // The outside-supplier flag of each line.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Cambio de rodillo\\s+Ana Núñez\\s+SI"))));
        // \s+ lets the columns be separated by any run of spaces or line breaks in the extracted
        // text; each service is matched to its technician and flag.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Cambio de fusor\\s+Luis Peña\\s+NO"))));
    }
};

// QTEST_MAIN creates the application and runs every private slot, with init before and cleanup
// after each one.
QTEST_MAIN(TestHistorialForm)
#include "tst_historialform.moc"
