// The "Consulta" page of the budget/service window on a copy of the demo company, driven by
// keys where a user's keys go: the side bar's switch, a search by RMA from the keyboard, the
// drill-down to products and lines, "&Atras", "Ca&ncelar", an empty result and a code that
// is not there, the service window's choice of documents and the serial search's hook.
#include "controls/VorelDateEdit.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "queries/Lookup.h"
#include "service/ui/ServiceSearchPage.h"
#include "service/ui/Tk9PresupuestoRMAForm.h"
#include "service/ui/Tk9SeguimientoForm.h"
#include "printformats/PdfTools.h"
#include "support/FormChildren.h"
#include "support/DemoCopy.h"
#include "support/FocusKeys.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QContextMenuEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace k9;

namespace {

// The browser of the tests: chooses a row when told to, else nothing.
class ScriptedRunner : public BrowserRunner
{
public:
    // Row index to pick from the browser's first page; the default -1, or any index past the rows
    // offered, makes run return an empty LookupResult, as when the user leaves the browser without
    // choosing.
    int choose = -1;
    // The kindNumber of each browser run, one entry per run call in order of opening;
    // theRmaFieldFindsEachOfferedRma expects 16 for every one.
    QList<int> kinds;
    // The caption of each browser run, in order of opening;
    // theDocumentFieldOffersTheDocumentsOfTheMode expects exactly one.
    QStringList captions;
    // Counted after setPageRows(10) and, in Page mode, refill, so the document test compares it
    // with qMin(documents, 10): a kind holding 25 documents records 10.
    QList<int> offered; // rows on the browser's first page

    // Records the browser's kind and caption, caps its pages at ten rows and refills it when it
    // pages, so rows() holds what a user would see first; then picks row `choose` if it lies among
    // those rows.
    LookupResult run(LookupBrowser &browser) override
    {
        kinds << browser.kindNumber();
        captions << browser.caption();
        // The page size is set before refill so that the refill loads at most ten rows; browsers
        // not in Page mode are left with the rows they already hold.
        browser.setPageRows(10);
        if (browser.mode() == LookupBrowser::Mode::Page)
            browser.refill();
        offered << int(browser.rows().size());
        // The bounds check keeps choose from indexing past the page: with choose = 3 and two rows
        // offered, nothing is chosen and the result is empty.
        return choose >= 0 && choose < browser.rows().size() ? browser.choose(choose) : LookupResult();
    }
};

// The message the form raises when a search or a print finds nothing; tests compare it with
// m_messages.texts().
const QString kNoRows = QStringLiteral("Archivo sin información.");

// What the demo holds for one document of a kind: its RMA, number, and the number of its
// products (operation, product code, item serial and inventory) and of its lines.
struct StoredDocument
{
    // FRI_DOCRMA of the chosen document, typed into the RMA filter to find it.
    QString rma;
    // FRI_DOCUMENTO of the chosen document; the search list shows it in column 1 and the printout
    // must contain it.
    QString number;
    // The lowest FRI_AUTOINCREMENT of the kinds asked for that has detail lines and an RMA in
    // k9Recepcion; 0 when the demo has none, since MIN over no rows gives NULL.
    qint64 key = 0;
    // Documents of the same kinds on the same RMA that have lines: the row count the RMA search
    // must list.
    int documentsOfRma = 0;
    // Distinct (FDI_CODIGO, FDI_SSERIAL, FDI_FROMK9) triples among the document's lines: the rows
    // the products list must show.
    int products = 0;
    int linesOfFirstProduct = 0;
};

} // namespace

// Each test copies the demo workspace afresh in init, opens Tk9PresupuestoRMAForm on it with the
// scripted browser, drives it by keys and clicks, and checks its widgets, found by object name,
// against counts read straight from the scratch RMA database.
class TestServiceSearchPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ScratchDir> m_scratch;
    // Collects the messages the form raises so tests can compare texts() and cleanup can check for
    // unexpected questions; restarted in init.
    test::StrictMessages m_messages;
    // Declared after m_messages, so it is constructed after its sink and destroyed before it.
    MessageSinkGuard m_guard{&m_messages};
    // The form holds a pointer to it through setBrowserRunner; it is declared before m_form, so it
    // is destroyed after the form. init reassigns it to drop the previous test's choice and
    // records.
    ScriptedRunner m_runner;
    // cleanup resets it before m_scratch, so the form is destroyed while its workspace copy still
    // exists.
    std::unique_ptr<Tk9PresupuestoRMAForm> m_form;

    // Looks a descendant of the form up by object name and type through test::namedChild; callers
    // dereference the result at once.
    template<typename T>
    T *child(const char *name)
    {
        return test::namedChild<T>(m_form.get(), name);
    }
    QString text(const char *label) { return child<QLabel>(label)->text(); }
    TVorelList *list(const char *name) { return child<TVorelList>(name); }
    QPushButton *pushButton(const char *name) { return child<QPushButton>(name); }
    // Found by type rather than name: the first ServiceSearchPage under the form.
    ServiceSearchPage *page() { return m_form->findChild<ServiceSearchPage *>(); }

    // A new form for `mode`, given the scripted browser before it is shown; a QVERIFY failure here
    // returns from open only, so callers wrap it in STEP.
    void open(ServiceMode mode)
    {
        m_form = std::make_unique<Tk9PresupuestoRMAForm>(mode, QStringLiteral("Servicio Técnico"));
        m_form->setBrowserRunner(&m_runner);
        QVERIFY(test::showActive(m_form.get()));
    }

    // The side bar's "Consulta", clicked.
    void showSearch()
    {
        QToolButton *item = child<QToolButton>("ItemConsulta");
        QVERIFY(item && item->isEnabled());
        QTest::mouseClick(item, Qt::LeftButton);
        // Polls, since the page may show only after the click's events are processed.
        QTRY_VERIFY(page()->isVisible());
    }

    // Types `value` into the named widget and presses Return, the way a user fills a filter and
    // searches.
    void typeAndEnter(const char *name, const QString &value)
    {
        test::typeAndPress(m_form.get(), child<QWidget>(name), value, Qt::Key_Return);
    }

    void pressMnemonic(Qt::Key key) { test::pressMnemonic(m_form.get(), key); }

    // Runs one statement on the scratch RMA database and returns the first column of its first
    // row, or a null QVariant, with the error logged, when the statement fails or yields no row.
    QVariant scalar(QString sql, const QVariantList &ordered = {})
    {
        // The values in order, one for each "?".
        QVariantMap values;
        // Each pass replaces the leftmost "?" left, so the i-th value binds to the i-th "?": "A =
        // ? AND B = ?" with {x, y} becomes "A = :v0 AND B = :v1".
        for (int i = 0; i < ordered.size(); ++i) {
            const QString name = QStringLiteral(":v") + QString::number(i);
            sql.replace(sql.indexOf(u'?'), 1, name);
            values.insert(name, ordered.at(i));
        }
        auto db = m_scratch->database(paths().DirRMA);
        Query q(*db);
        const Status s = q.run(sql, values);
        // The || short-circuits, so next() is never called on a failed statement.
        if (!s || !q.next()) {
            qWarning("%s", qPrintable(s.message()));
            return {};
        }
        return q.value(0);
    }

    // A stored document of `types` whose lines the demo holds, read straight from the tables.
    StoredDocument storedDocument(const QString &types)
    {
        StoredDocument d;
        const QString where = QStringLiteral(" FRI_TIPO IN (") + types + QStringLiteral(")");
        // The EXISTS keeps documents with at least one detail line, since the drill-down tests
        // need products to list.
        d.key = scalar(QStringLiteral("SELECT MIN(FRI_AUTOINCREMENT) FROM k9RMAOperaciones"
                                      " JOIN k9Recepcion ON RMA_CODIGO = FRI_DOCRMA WHERE")
                       + where + QStringLiteral(" AND EXISTS (SELECT 1 FROM k9DetalleOperaciones"
                                                " WHERE FDI_CODAUTOINC = FRI_AUTOINCREMENT)"))
                    .toLongLong();
        d.rma = scalar(QStringLiteral("SELECT FRI_DOCRMA FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT = ?"), {d.key})
                    .toString();
        d.number =
            scalar(QStringLiteral("SELECT FRI_DOCUMENTO FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT = ?"), {d.key})
                .toString();
        // Same kinds and same lines filter as the key, limited to the key's RMA, so it counts what
        // a search by that RMA should return.
        d.documentsOfRma = scalar(QStringLiteral("SELECT COUNT(*) FROM k9RMAOperaciones WHERE FRI_DOCRMA = ? AND")
                                      + where + QStringLiteral(" AND EXISTS (SELECT 1 FROM k9DetalleOperaciones"
                                                               " WHERE FDI_CODAUTOINC = FRI_AUTOINCREMENT)"),
                                  {d.rma})
                               .toInt();
        // The DISTINCT subquery collapses several lines of one product into one row, giving the
        // products list's expected size.
        d.products = scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT FDI_CODIGO, FDI_SSERIAL, FDI_FROMK9"
                                           " FROM k9DetalleOperaciones WHERE FDI_CODAUTOINC = ?)"),
                            {d.key})
                         .toInt();
        return d;
    }

    // Names of the visible document buttons plus the visible menu actions titled "&Guardar",
    // "&Totalizar" or "&Cargar"; with the document page showing the test expects seven entries,
    // and none on the search page.
    QStringList commandsShown()
    {
        QStringList shown;
        for (const char *name : {"BGuardar012", "BTotalizar026", "BCargar013", "BCancelar002"}) {
            if (pushButton(name)->isVisible())
                shown << QString::fromLatin1(name);
        }
        for (QAction *a : child<QWidget>("MenuPresupuesto")->findChildren<QAction *>()) {
            if (a->isVisible() && (a->text() == u"&Guardar" || a->text() == u"&Totalizar" || a->text() == u"&Cargar"))
                shown << a->text();
        }
        return shown;
    }

private slots:
    // Every test starts from a fresh copy of the demo, loaded through loadWorkspace, which must
    // report Ready, and with the number separators set to ',' and '.' before any form opens.
    void init()
    {
        m_messages.restart();
        // Puts choose back to -1 and empties the recorded lists left by the previous test.
        m_runner = ScriptedRunner();
        m_scratch = std::make_unique<test::ScratchDir>();
        QVERIFY(test::copyDemoWorkspace(m_scratch->path()));
        QCOMPARE(loadWorkspace(m_scratch->path()), StartupResult::Ready);
        applySeparators(u',', u'.');
    }
    // The form goes before the scratch directory, then the message sink is checked for questions
    // no test expected.
    void cleanup()
    {
        m_form.reset();
        m_scratch.reset();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    // Per mode, the search page's heading, its document label and the text of its processed check
    // box.
    void theSideBarSwitchesPagesAndDocumentCommands_data()
    {
        QTest::addColumn<ServiceMode>("mode");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("documentLabel");
        QTest::addColumn<QString>("processed");
        QTest::newRow("budget") << ServiceMode::Budget << QStringLiteral(" Consulta de Presupuestos")
                                << QStringLiteral("Presupuesto    : ") << QStringLiteral("Aprobados");
        QTest::newRow("service") << ServiceMode::Service << QStringLiteral(" Consulta Documentos")
                                 << QStringLiteral("Servicio       : ") << QStringLiteral("Finalizados");
    }
    void theSideBarSwitchesPagesAndDocumentCommands()
    {
        QFETCH(ServiceMode, mode);
        QFETCH(QString, heading);
        QFETCH(QString, documentLabel);
        QFETCH(QString, processed);
        STEP(open(mode));
        const QStringList all = commandsShown();
        // The baseline set, compared whole when the document page comes back.
        QCOMPARE(all.size(), 7);
        QVERIFY(!page()->isVisible());

        STEP(showSearch());
        QVERIFY(!child<QWidget>("PanelPagina")->isVisible());
        QCOMPARE(commandsShown(), QStringList());
        QVERIFY(child<QToolButton>("ItemConsulta")->isChecked());
        QVERIFY(!child<QToolButton>("ItemDocumento")->isChecked());
        QCOMPARE(text("LCabecera2"), heading);
        QCOMPARE(text("LOperacion"), documentLabel);
        QCOMPARE(child<QCheckBox>("CheckBProcesados")->text(), processed);
        // The document-type group box appears only in the service window.
        QCOMPARE(child<QWidget>("GBDocs")->isVisible(), mode == ServiceMode::Service);
        QVERIFY(pushButton("BPreliminar028")->isEnabled());
        QVERIFY(pushButton("BImprimir007")->isEnabled());
        QVERIFY(!pushButton("BAtras")->isEnabled());

        QTest::mouseClick(child<QToolButton>("ItemDocumento"), Qt::LeftButton);
        QTRY_VERIFY(child<QWidget>("PanelPagina")->isVisible());
        QVERIFY(!page()->isVisible());
        QCOMPARE(commandsShown(), all);
        QVERIFY(!child<QToolButton>("ItemConsulta")->isChecked());

        // An open document holds the side bar until it is saved or cancelled.
        QVERIFY(test::focusOn(child<QWidget>("ERMA")));
        // The RMA is typed and left with Tab; the field turning read-only shows it was attached,
        // after which the side bar's ItemConsulta must be disabled.
        test::typeIntoFocus(m_form.get(), QStringLiteral("00000004"));
        test::pressOnFocus(m_form.get(), Qt::Key_Tab);
        QVERIFY2(child<TVorelEdit>("ERMA")->isReadOnly(), "the RMA was not attached");
        QVERIFY(!child<QToolButton>("ItemConsulta")->isEnabled());
    }

    // Enter in the RMA filter searches; Enter or a double click opens a document; a product
    // moved onto lists its lines; "&Atras" gives the documents back, "Ca&ncelar" empties.
    void aSearchByRmaDrillsDownAndBack_data()
    {
        QTest::addColumn<ServiceMode>("mode");
        QTest::addColumn<QString>("types");
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("budget, Enter") << ServiceMode::Budget << QStringLiteral("3") << false;
        QTest::newRow("budget, double click") << ServiceMode::Budget << QStringLiteral("3") << true;
        QTest::newRow("service, Enter") << ServiceMode::Service << QStringLiteral("1, 2, 4") << false;
    }
    void aSearchByRmaDrillsDownAndBack()
    {
        QFETCH(ServiceMode, mode);
        QFETCH(QString, types);
        QFETCH(bool, doubleClick);
        // The expected counts are read before the form opens, from the same scratch database it
        // uses.
        const StoredDocument stored = storedDocument(types);
        QVERIFY2(stored.key > 0 && stored.products > 0, "the demo has no such document with lines");
        STEP(open(mode));
        STEP(showSearch());

        STEP(typeAndEnter("EFRMA", stored.rma));
        QCOMPARE(m_messages.texts(), QStringList());
        TVorelList *documents = list("ListaConsultaDoc");
        QVERIFY(documents->isEnabled());
        QCOMPARE(documents->rowCountOwn(), stored.documentsOfRma);
        QCOMPARE(text("LNroRegConsulta"), QString::number(stored.documentsOfRma));
        int row = -1;
        // Cells are tab-separated: column 1 the document number, column 2 the RMA. Every row must
        // carry the searched RMA, and the row holding the stored number is kept for the
        // drill-down.
        for (int i = 0; i < documents->rowCountOwn(); ++i) {
            const QStringList cells = documents->item(i)->text().split(u'\t');
            QCOMPARE(cells.value(2), stored.rma);
            if (cells.value(1) == stored.number)
                row = i;
        }
        QVERIFY(row >= 0);
        // After a search the focus is on the documents list, so arrow keys and Enter act on it.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(documents));

        if (doubleClick) {
            const QRect at = documents->visualItemRect(documents->item(row));
            // The click must land inside the viewport, or it would not hit the row.
            QVERIFY(documents->viewport()->rect().contains(at.center()));
            // A double click as the user makes it: a click, then the second press.
            QTest::mouseClick(documents->viewport(), Qt::LeftButton, {}, at.center());
            QTest::mouseDClick(documents->viewport(), Qt::LeftButton, {}, at.center());
        } else {
            // Down is pressed `row` times from the first row, then Return opens the document.
            for (int i = 0; i < row; ++i)
                test::pressOnFocus(m_form.get(), Qt::Key_Down);
            test::pressOnFocus(m_form.get(), Qt::Key_Return);
        }
        TVorelList *products = list("ListaConsultaProd");
        QTRY_VERIFY(products->isVisible());
        QCOMPARE(products->rowCountOwn(), stored.products);
        QCOMPARE(text("LItemsConsulta"), QStringLiteral("Items   :         ") + QString::number(stored.products));
        // The record counter shows 0 until a product is made current.
        QCOMPARE(text("LNroRegConsulta"), QStringLiteral("0"));
        QCOMPARE(child<QWidget>("LMontoTotalConsulta")->isVisible(), mode == ServiceMode::Budget);
        // While drilled down the filters, the search button and the side bar are disabled; only
        // "&Atras" leads out.
        QVERIFY(!child<QWidget>("PanelFiltros")->isEnabled());
        QVERIFY(!pushButton("BBuscar008")->isEnabled());
        QVERIFY(!child<QWidget>("BarraLateral")->isEnabled());
        QVERIFY(pushButton("BAtras")->isEnabled());

        // The first product's lines, as stored for it.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(products));
        // Space on the focused products list makes row 0 current, which fills ListaConsultaItems
        // with that product's lines.
        test::pressOnFocus(m_form.get(), Qt::Key_Space);
        QTRY_COMPARE(products->currentRow(), 0);
        // Product cells 0 and 2 are its code and serial; the expected line count is read for the
        // document's key with both.
        const QStringList product = products->item(0)->text().split(u'\t');
        const int lines = scalar(QStringLiteral("SELECT COUNT(*) FROM k9DetalleOperaciones WHERE FDI_CODAUTOINC = ?"
                                                " AND FDI_CODIGO = ? AND FDI_SSERIAL = ?"),
                                 {stored.key, product.value(0), product.value(2)})
                              .toInt();
        QVERIFY(lines > 0);
        QCOMPARE(list("ListaConsultaItems")->rowCountOwn(), lines);
        QCOMPARE(text("LNroRegConsulta"), QString::number(lines));
        // The lines list numbers its rows from 1 in its first column.
        QCOMPARE(list("ListaConsultaItems")->item(0)->text().section(u'\t', 0, 0), QStringLiteral("1"));

        // Alt+A ("&Atras") gives back the same documents with the opened row current, re-enables
        // the filters and side bar, and keeps the RMA filter.
        STEP(pressMnemonic(Qt::Key_A));
        QTRY_VERIFY(documents->isVisible());
        QCOMPARE(documents->rowCountOwn(), stored.documentsOfRma);
        QCOMPARE(documents->currentRow(), row);
        QCOMPARE(text("LNroRegConsulta"), QString::number(stored.documentsOfRma));
        QVERIFY(child<QWidget>("PanelFiltros")->isEnabled());
        QVERIFY(child<QWidget>("BarraLateral")->isEnabled());
        QVERIFY(!pushButton("BAtras")->isEnabled());
        QCOMPARE(child<TVorelEdit>("EFRMA")->text(), stored.rma);

        // Alt+N ("Ca&ncelar") empties and disables the list and clears the RMA filter.
        STEP(pressMnemonic(Qt::Key_N));
        QVERIFY(!documents->hasRows());
        QVERIFY(!documents->isEnabled());
        QCOMPARE(text("LNroRegConsulta"), QStringLiteral("0"));
        QCOMPARE(child<TVorelEdit>("EFRMA")->text(), QString());
        QCOMPARE(m_messages.texts(), QStringList());
    }

    // Filters that find nothing, and a code that is not there: nothing listed.
    void filtersThatFindNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("emission from a far year") << QStringLiteral("EDesde") << QStringLiteral("01/01/2090") << kNoRows;
        QTest::newRow("unknown serial") << QStringLiteral("EFSerial") << QStringLiteral("NO-SUCH-SERIAL") << kNoRows;
        QTest::newRow("unknown technician")
            << QStringLiteral("EFTecnico") << QStringLiteral("ZZ99")
            << QStringLiteral("Código  [ZZ99]  no encontrado");
    }
    void filtersThatFindNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        STEP(open(ServiceMode::Budget));
        STEP(showSearch());
        // First every budget, so that an empty result has a list to empty.
        STEP(pressMnemonic(Qt::Key_B));
        TVorelList *documents = list("ListaConsultaDoc");
        QVERIFY(documents->hasRows());
        const int all = documents->rowCountOwn();

        STEP(typeAndEnter(qPrintable(field), typed));
        QCOMPARE(m_messages.texts(), QStringList{message});
        // An emptied list still holds one row whose text is "$", which hasRows does not count.
        if (message == kNoRows) {
            QVERIFY(!documents->hasRows());
            QVERIFY(!documents->isEnabled());
            QCOMPARE(documents->item(0)->text(), QStringLiteral("$"));
            QCOMPARE(text("LNroRegConsulta"), QStringLiteral("0"));
        } else {
            // The code is emptied and nothing is searched with it.
            QCOMPARE(child<TVorelEdit>(qPrintable(field))->text(), QString());
            // The list keeps every budget found before.
            QCOMPARE(documents->rowCountOwn(), all);
        }
    }

    // The service window's choice: the texts follow it, and so does the search.
    void theServiceWindowSearchesTheChosenDocuments()
    {
        // Budgets with lines: the count a budget search from the service window must list.
        const int budgets = scalar(QStringLiteral("SELECT COUNT(*) FROM k9RMAOperaciones WHERE FRI_TIPO = 3 AND EXISTS"
                                                  " (SELECT 1 FROM k9DetalleOperaciones"
                                                  "  WHERE FDI_CODAUTOINC = FRI_AUTOINCREMENT)"))
                                .toInt();
        QVERIFY(budgets > 0);
        STEP(open(ServiceMode::Service));
        STEP(showSearch());
        QVERIFY(test::focusOn(child<QRadioButton>("RBServicios")));
        // Down on the focused radio button moves the check to RBPresupuestos, which switches the
        // label, the check box and column 9 of the header to budget texts.
        test::pressOnFocus(m_form.get(), Qt::Key_Down);
        QVERIFY(child<QRadioButton>("RBPresupuestos")->isChecked());
        QCOMPARE(text("LOperacion"), QStringLiteral("Presupuesto    : "));
        QCOMPARE(child<QCheckBox>("CheckBProcesados")->text(), QStringLiteral("Aprobados"));
        QHeaderView *header = child<QHeaderView>("CabeceraListaConsultaDoc");
        QCOMPARE(header->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("Aprobados"));
        STEP(pressMnemonic(Qt::Key_B));
        TVorelList *documents = list("ListaConsultaDoc");
        QCOMPARE(documents->rowCountOwn(), budgets);
        // Column 0 holds the document's type; each row found must be "PRE".
        for (int i = 0; i < documents->rowCountOwn(); ++i)
            QCOMPARE(documents->item(i)->text().section(u'\t', 0, 0), QStringLiteral("PRE"));

        QVERIFY(test::focusOn(child<QRadioButton>("RBPresupuestos")));
        // Up moves the check back to RBServicios and the texts follow.
        test::pressOnFocus(m_form.get(), Qt::Key_Up);
        QVERIFY(child<QRadioButton>("RBServicios")->isChecked());
        QCOMPARE(text("LOperacion"), QStringLiteral("Servicio    : "));
        QCOMPARE(child<QCheckBox>("CheckBProcesados")->text(), QStringLiteral("Finalizados"));
    }

    // "&Imprimir" prints the documents found through the "DETALLE CONSULTA" panel; before a
    // search there is nothing to print.
    void theDocumentsFoundArePrintedThroughTheDetailPanel()
    {
        // The printout is read back with pdftotext, so without it the test is skipped.
        if (!test::havePdfTools())
            QSKIP("pdftotext is not installed");
        const StoredDocument stored = storedDocument(QStringLiteral("3"));
        QVERIFY(stored.key > 0);
        QTemporaryDir printDir;
        // The print directory is set before the form opens; the scope guard unsets it however the
        // test ends, failing QVERIFYs included.
        qputenv("K9RMA_PRINT_DIR", printDir.path().toUtf8());
        auto unset = qScopeGuard([] { qunsetenv("K9RMA_PRINT_DIR"); });
        STEP(open(ServiceMode::Budget));
        STEP(showSearch());
        QWidget *panel = child<QWidget>("PanelDetalleConsulta");

        STEP(pressMnemonic(Qt::Key_I));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Archivo sin información.")});
        QVERIFY(!panel->isVisible());
        // Cleared so that later comparisons see only new messages.
        m_messages.clear();

        STEP(pressMnemonic(Qt::Key_B));
        QVERIFY(list("ListaConsultaDoc")->rowCountOwn() > 0);
        STEP(pressMnemonic(Qt::Key_I));
        QTRY_VERIFY(panel->isVisible());
        QVERIFY(!child<QWidget>("PanelFiltros")->isEnabled());
        QVERIFY(!pushButton("BBuscar008")->isEnabled());
        auto *products = child<QCheckBox>("CheckBDetallarProductos");
        auto *items = child<QCheckBox>("CheckBDetallarItems");
        // Items detail stays disabled until products detail is checked.
        QVERIFY(!items->isEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(products));
        test::pressOnFocus(m_form.get(), Qt::Key_Space);
        QVERIFY(products->isChecked());
        QVERIFY(items->isEnabled());

        // Accept prints, closes the panel, unchecks products detail and gives the filters back.
        QTest::mouseClick(pushButton("BAceptarDetalle"), Qt::LeftButton);
        QTRY_VERIFY(!panel->isVisible());
        QCOMPARE(m_messages.texts(), QStringList());
        QVERIFY(!products->isChecked());
        QVERIFY(child<QWidget>("PanelFiltros")->isEnabled());
        QVERIFY(pushButton("BBuscar008")->isEnabled());
        const QStringList pdfs = QDir(printDir.path()).entryList({QStringLiteral("*.pdf")});
        // Exactly one PDF, so the print ran once.
        QCOMPARE(pdfs.size(), 1);
        const QString printed = test::pdfText(printDir.filePath(pdfs.first()));
        QVERIFY2(printed.contains(QStringLiteral("PRESUPUESTOS")), qPrintable(printed));
        QVERIFY2(printed.contains(stored.number), qPrintable(printed));
        QVERIFY(printed.contains(QStringLiteral("Total Aprobados")));
    }

    // The serial's button opens the serial search with what is typed; the serial taken fills
    // the field and filters the search.
    void theSerialButtonHandsOverToTheSerialSearch()
    {
        // The first non-empty serial of a budget's lines in line-key order; it is both what the
        // hook returns and what the search filters by.
        const QString serial =
            scalar(QStringLiteral("SELECT FDI_SSERIAL FROM k9DetalleOperaciones JOIN k9RMAOperaciones"
                                  " ON FRI_AUTOINCREMENT = FDI_CODAUTOINC WHERE FRI_TIPO = 3 AND FDI_SSERIAL <> ''"
                                  " ORDER BY FDI_AUTOINCREMENT"))
                .toString();
        QVERIFY(!serial.isEmpty());
        STEP(open(ServiceMode::Budget));
        STEP(showSearch());
        QStringList presets;
        // The hook replaces the serial search: it records the preset it is given and returns a
        // taken choice with the serial and a description.
        page()->setSerialSearch([&](QWidget *, const QString &preset) {
            presets << preset;
            return ServiceSearchPage::SerialChoice{true, serial, QStringLiteral("Equipo de prueba")};
        });
        QVERIFY(test::focusOn(child<QWidget>("EFSerial")));
        test::typeIntoFocus(m_form.get(), QStringLiteral("AB"));
        QTest::mouseClick(pushButton("AtachBSerial006"), Qt::LeftButton);
        // The preset is the text typed before the button was clicked.
        QCOMPARE(presets, QStringList{QStringLiteral("AB")});
        QCOMPARE(child<TVorelEdit>("EFSerial")->text(), serial);
        QCOMPARE(text("LDescSerial"), QStringLiteral("Equipo de prueba"));

        QVERIFY(test::focusOn(child<QWidget>("EFSerial")));
        // Return in the serial field searches with it.
        test::pressOnFocus(m_form.get(), Qt::Key_Return);
        TVorelList *documents = list("ListaConsultaDoc");
        QVERIFY(documents->hasRows());
        // Budgets that have a line with that serial: the rows the filtered search must list.
        const int expected = scalar(QStringLiteral("SELECT COUNT(DISTINCT FDI_CODAUTOINC) FROM k9DetalleOperaciones"
                                                   " JOIN k9RMAOperaciones ON FRI_AUTOINCREMENT = FDI_CODAUTOINC"
                                                   " WHERE FRI_TIPO = 3 AND FDI_SSERIAL = ?"),
                                    {serial})
                                 .toInt();
        QCOMPARE(documents->rowCountOwn(), expected);
    }

    // The RMA field finds each RMA the browser offers by its code, chosen from the browser or
    // typed and left, and shows its contact beside it.
    void theRmaFieldFindsEachOfferedRma()
    {
        auto db = m_scratch->database(paths().DirRMA);
        Query q(*db);
        // The RMAs the browser is expected to offer, in code order, with the contact the label
        // must show for each.
        QVERIFY(q.run(QStringLiteral("SELECT RMA_CODIGO, RMA_CONTACTO FROM k9Recepcion"
                                     " WHERE RMA_STATUSDOC IN (3, 4, 8, 9) ORDER BY RMA_CODIGO")));
        QList<std::pair<QString, QString>> offered;
        while (q.next())
            offered << std::pair{q.value(0).toString(), q.value(1).toString()};
        q.finish();
        // More than one, so the loop proves the field changes between choices.
        QVERIFY(offered.size() > 1);
        STEP(open(ServiceMode::Budget));
        STEP(showSearch());
        TVorelEdit *field = child<TVorelEdit>("EFRMA");
        for (int i = 0; i < offered.size(); ++i) {
            // Choosing row i must give the i-th RMA of the query.
            m_runner.choose = i;
            QTest::mouseClick(pushButton("AtachBRMA006"), Qt::LeftButton);
            QCOMPARE(field->text(), offered[i].first);
            QCOMPARE(text("LDescRMA"), offered[i].second);
        }
        // One browser per click, each of kind 16.
        QCOMPARE(m_runner.kinds, QList<int>(offered.size(), 16));
        for (const auto &[code, contact] : offered) {
            QVERIFY(test::focusOn(field));
            // Selecting all lets the typed code replace the previous one.
            field->selectAll();
            test::typeIntoFocus(m_form.get(), code);
            test::pressOnFocus(m_form.get(), Qt::Key_Tab);
            QCOMPARE(field->text(), code);
            QCOMPARE(text("LDescRMA"), contact);
        }
        QCOMPARE(m_messages.texts(), QStringList());
    }

    // The document field's browser offers the documents of the mode (the service window: the
    // totalized ones of its choice); the key chosen fills the field, its number shows beside.
    void theDocumentFieldOffersTheDocumentsOfTheMode_data()
    {
        QTest::addColumn<ServiceMode>("mode");
        QTest::addColumn<bool>("chooseBudgets");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("where");
        QTest::newRow("budget window") << ServiceMode::Budget << false << QStringLiteral("Presupuestos")
                                       << QStringLiteral("FRI_TIPO = 3");
        QTest::newRow("service window, budgets") << ServiceMode::Service << true << QStringLiteral("Presupuestos")
                                                 << QStringLiteral("FRI_TIPO = 3 AND FRI_STATUS = 1");
        QTest::newRow("service window, services") << ServiceMode::Service << false << QStringLiteral("Servicios")
                                                  << QStringLiteral("FRI_TIPO = 1 AND FRI_STATUS = 1");
    }
    void theDocumentFieldOffersTheDocumentsOfTheMode()
    {
        QFETCH(ServiceMode, mode);
        QFETCH(bool, chooseBudgets);
        QFETCH(QString, caption);
        QFETCH(QString, where);
        // Documents of the mode that the browser should offer.
        const int documents =
            scalar(QStringLiteral("SELECT COUNT(*) FROM k9RMAOperaciones WHERE ") + where).toInt();
        STEP(open(mode));
        STEP(showSearch());
        // Down from RBServicios switches the service window to budgets before the browser opens.
        if (chooseBudgets) {
            QVERIFY(test::focusOn(child<QRadioButton>("RBServicios")));
            test::pressOnFocus(m_form.get(), Qt::Key_Down);
        }
        // Row 0 is chosen from the first page.
        m_runner.choose = 0;
        QTest::mouseClick(pushButton("AtachBPresupuesto006"), Qt::LeftButton);
        // With nothing to offer, the no-rows message is raised and the field stays empty.
        if (documents == 0) {
            QCOMPARE(m_messages.texts(), QStringList{kNoRows});
            QCOMPARE(child<TVorelEdit>("EFPresupuesto")->text(), QString());
            return;
        }
        QCOMPARE(m_runner.captions, QStringList{caption});
        // With 25 documents the first page offers 10; with 4, all 4.
        QCOMPARE(m_runner.offered, QList<int>{qMin(documents, 10)});
        // The field holds FRI_AUTOINCREMENT, which must match the mode's filter exactly once.
        const QString key = child<TVorelEdit>("EFPresupuesto")->text();
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT = ? AND ")
                            + where,
                        {key.toLongLong()})
                     .toInt(),
                 1);
        QCOMPARE(text("LDescPresupuesto"),
                 scalar(QStringLiteral("SELECT FRI_DOCUMENTO FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT = ?"),
                        {key.toLongLong()})
                     .toString());
    }

    // The document list's pop-up "&Seguimiento" opens the tracking of the document under the
    // mouse; a note there is written to that stored document at once.
    void thePopupOpensTheTrackingOfTheDocument()
    {
        const StoredDocument stored = storedDocument(QStringLiteral("3"));
        QVERIFY2(stored.key > 0, "the demo has no stored budget");
        // RETURNING gives the update a row, so scalar returns a valid value only when the stored
        // document was found and changed.
        QVERIFY(scalar(QStringLiteral("UPDATE k9RMAOperaciones SET FRI_SEGUIMIENTO = 'nota previa' WHERE FRI_AUTOINCREMENT = ?"
                                      " RETURNING FRI_AUTOINCREMENT"),
                       {stored.key})
                    .isValid());
        STEP(open(ServiceMode::Budget));
        STEP(showSearch());
        STEP(typeAndEnter("EFRMA", stored.rma));
        TVorelList *documents = list("ListaConsultaDoc");
        int row = -1;
        for (int i = 0; i < documents->rowCountOwn(); ++i) {
            if (documents->item(i)->text().split(u'\t').value(1) == stored.number)
                row = i;
        }
        QVERIFY(row >= 0);
        // The page must emit trackingRequested once with the document's key and RMA.
        QSignalSpy asked(page(), &ServiceSearchPage::trackingRequested);

        QString title;
        QString shown;
        bool closed = false;
        // The pop-up over the row, then its item by its letter.
        const QRect at = documents->visualItemRect(documents->item(row));
        // A mouse context-menu event at the row's centre, with its global position, opens the
        // list's pop-up.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at.center(), documents->viewport()->mapToGlobal(at.center()));
        QApplication::sendEvent(documents->viewport(), &menuEvent);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("PopupDocumentos"));
        // The tracking window, once it is open.
        QTimer::singleShot(0, this, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || w == m_form.get())
                return;
            // An immediately invoked lambda, so a failed QCOMPARE or QVERIFY returns from it only
            // and the close code below still runs.
            [&] {
                QCOMPARE(w->windowTitle(), QStringLiteral("Seguimiento RMA"));
                QVERIFY(QTest::qWaitForWindowActive(w));
                title = w->findChild<QLabel *>(QStringLiteral("LTitulo"))->text();
                shown = w->findChild<QPlainTextEdit *>(QStringLiteral("MSeguimiento"))->toPlainText();
                // The second tab is made current, then the mnemonics E, A and S are pressed on the
                // window with the note typed after E; `closed` records whether the window is
                // hidden afterwards.
                w->findChild<QTabWidget *>(QStringLiteral("PageControl"))->setCurrentIndex(1);
                STEP(test::pressMnemonic(w, Qt::Key_E));
                test::typeIntoFocus(w, QStringLiteral("desde la consulta"));
                STEP(test::pressMnemonic(w, Qt::Key_A));
                STEP(test::pressMnemonic(w, Qt::Key_S));
                closed = !w->isVisible();
            }();
            // Whatever failed, the window closes so that the test goes on.
            if (auto *form = qobject_cast<Tk9SeguimientoForm *>(w); form && form->isVisible()) {
                // If the window is still visible it is ended and rejected, so its modal loop
                // returns and the test can go on.
                form->endEdit(2);
                form->reject();
            }
        });
        // S picks "&Seguimiento" from the pop-up.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_S);
        QTRY_COMPARE(asked.size(), 1);
        QCOMPARE(asked.first().value(0).toLongLong(), stored.key);
        QCOMPARE(asked.first().value(1).toString(), stored.rma);
        QVERIFY(closed);
        // The window showed the document's number in its title and the note stored before it
        // opened.
        QCOMPARE(title, QStringLiteral(" Doc. ") + stored.number);
        QCOMPARE(shown, QStringLiteral("nota previa"));
        // The new note was written at once, read back after the window closed, following a line
        // that ends in " ***" and CRLF line breaks.
        QVERIFY(scalar(QStringLiteral("SELECT FRI_SEGUIMIENTO FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT = ?"), {stored.key})
                    .toString()
                    .endsWith(QStringLiteral(" ***\r\n\r\ndesde la consulta")));
    }
};

// QTEST_MAIN builds the main that runs each private slot as a test, with init before and cleanup
// after each.
QTEST_MAIN(TestServiceSearchPage)
#include "tst_servicesearchpage.moc"
