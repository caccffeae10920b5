// The "Terceros" page of the service window on a copy of the demo company, driven by keys
// where a user's keys go: the side bar's item and the tool button show it, a supplier typed
// and entered searches at once, the filters and a code that is not there, "&Proveedores",
// "&Cancelar", and "&Imprimir" previewing "TERCEROS RMA" (printed from the preview to PDF).
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "printformats/PdfTools.h"
#include "queries/ListKinds.h"
#include "reports/ui/TPreview_Form.h"
#include "service/ui/SupplierSearchPage.h"
#include "service/ui/Tk9PresupuestoRMAForm.h"
#include "support/DemoCopy.h"
#include "support/FocusKeys.h"
#include "support/FormChildren.h"
#include "support/ScriptedBrowser.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace k9;

namespace {

const QString kInvalid = QStringLiteral("Código invalido.");
const QString kSupplier = QStringLiteral("PR001");

// What the demo holds for a supplier's service orders, read straight from the tables.
struct SentOut
{
    QString name;
    QStringList numbers;   // FRI_DOCUMENTO of its service orders, in key order
    QStringList rmas;      // their RMAs
    QString firstRma;
    QString otherRma;      // an RMA of the demo none of its orders belongs to, if any
    int firstLineCount = 0;
    QString firstService;  // FDI_SERVICIO of the first line of the first order
};

} // namespace

class TestSupplierSearchPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ScratchDir> m_scratch;
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    test::ScriptedRunner m_runner;
    std::unique_ptr<Tk9PresupuestoRMAForm> m_form;

    template<typename T>
    T *child(const char *name)
    {
        return test::namedChild<T>(m_form.get(), name);
    }
    SupplierSearchPage *page() { return m_form->findChild<SupplierSearchPage *>(); }
    QString text(const char *label) { return child<QLabel>(label)->text(); }
    TVorelList *list(const char *name) { return child<TVorelList>(name); }

    QStringList rows(const char *name)
    {
        QStringList out;
        TVorelList *l = list(name);
        for (int i = 0; i < l->rowCountOwn(); ++i)
            out << l->item(i)->text();
        return out;
    }

    SentOut sentOut(const QString &supplier)
    {
        SentOut s;
        auto db = Database::openModuleAndData(paths().DirRMA, paths().DirDatos);
        Query q(*db);
        if (!q.run(QStringLiteral("SELECT FP_DESCRIPCION FROM datos.SProveedor WHERE FP_CODIGO = :s"),
                   {{QStringLiteral(":s"), supplier}})
            || !q.next())
            return s;
        s.name = q.text(QStringLiteral("FP_DESCRIPCION"));
        q.finish();
        // Its service orders whose lines went to it and that keep its shipment.
        if (!q.run(QStringLiteral("SELECT DISTINCT FRI_AUTOINCREMENT, FRI_DOCUMENTO, FRI_DOCRMA FROM k9RMAOperaciones"
                                  " JOIN k9DetalleOperaciones ON FDI_CODAUTOINC = FRI_AUTOINCREMENT"
                                  " JOIN k9RMADetalleTerceros ON FTR_AUTOINCSERV = FRI_AUTOINCREMENT"
                                  " AND FTR_TERCERO = FDI_CODTERCERO"
                                  " WHERE FRI_TIPO = 1 AND FDI_TERCERO = 1 AND FDI_CODTERCERO = :s"
                                  " ORDER BY FRI_AUTOINCREMENT"),
                   {{QStringLiteral(":s"), supplier}}))
            return s;
        qint64 firstKey = 0;
        while (q.next()) {
            if (s.numbers.isEmpty()) {
                firstKey = q.integer(QStringLiteral("FRI_AUTOINCREMENT"));
                s.firstRma = q.text(QStringLiteral("FRI_DOCRMA"));
            }
            s.numbers << q.text(QStringLiteral("FRI_DOCUMENTO"));
            s.rmas << q.text(QStringLiteral("FRI_DOCRMA"));
        }
        q.finish();
        if (q.run(QStringLiteral("SELECT RMA_CODIGO FROM k9Recepcion ORDER BY RMA_CODIGO"))) {
            while (q.next() && s.otherRma.isEmpty()) {
                if (!s.rmas.contains(q.text(QStringLiteral("RMA_CODIGO"))))
                    s.otherRma = q.text(QStringLiteral("RMA_CODIGO"));
            }
        }
        q.finish();
        if (q.run(QStringLiteral("SELECT FDI_SERVICIO FROM k9DetalleOperaciones WHERE FDI_CODAUTOINC = :k"
                                 " AND FDI_TERCERO = 1 AND FDI_CODTERCERO = :s ORDER BY FDI_AUTOINCREMENT"),
                  {{QStringLiteral(":k"), firstKey}, {QStringLiteral(":s"), supplier}})) {
            while (q.next()) {
                if (s.firstLineCount++ == 0)
                    s.firstService = q.text(QStringLiteral("FDI_SERVICIO"));
            }
        }
        return s;
    }

    void open(ServiceMode mode)
    {
        m_form = std::make_unique<Tk9PresupuestoRMAForm>(mode, QStringLiteral("Servicio Técnico"));
        m_form->setBrowserRunner(&m_runner);
        QVERIFY(test::showActive(m_form.get()));
    }

    // The page, shown by the side bar's "Terceros".
    void showPage()
    {
        QToolButton *item = child<QToolButton>("ItemTerceros");
        QVERIFY(item && item->isVisible() && item->isEnabled());
        QTest::mouseClick(item, Qt::LeftButton);
        QTRY_VERIFY(page()->isVisible());
    }

    // The supplier typed in ETercero2 (where the page puts the focus) and entered.
    void enterSupplier(const QString &code)
    {
        QTRY_COMPARE(QApplication::focusWidget(), child<QWidget>("ETercero2"));
        test::typeIntoFocus(m_form.get(), code);
        test::pressOnFocus(m_form.get(), Qt::Key_Return);
    }

    QStringList documentNumbers()
    {
        QStringList out;
        for (const QString &row : rows("ListaDocTerceros"))
            out << row.section(u'\t', 0, 0);
        return out;
    }

private slots:
    void init()
    {
        m_messages.restart();
        m_runner = test::ScriptedRunner();
        m_scratch = std::make_unique<test::ScratchDir>();
        QVERIFY(test::copyDemoWorkspace(m_scratch->path()));
        QCOMPARE(loadWorkspace(m_scratch->path()), StartupResult::Ready);
        applySeparators(u',', u'.');
    }
    void cleanup()
    {
        m_form.reset();
        m_scratch.reset();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    // The side bar's item and the tool button show the page cleared, the supplier field
    // first and the filters waiting for it; the document item gives the document page back
    // with its commands.
    void theSideBarAndTheToolButtonShowThePage_data()
    {
        QTest::addColumn<bool>("fromToolBar");
        QTest::newRow("side bar") << false;
        QTest::newRow("tool button") << true;
    }
    void theSideBarAndTheToolButtonShowThePage()
    {
        QFETCH(bool, fromToolBar);
        STEP(open(ServiceMode::Service));
        QVERIFY(!page()->isVisible());
        if (fromToolBar) {
            auto *bar = child<QToolBar>("ToolBarPresupuesto");
            QWidget *button = bar->widgetForAction(child<QAction>("TBTerceros"));
            QVERIFY(button && button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            QTRY_VERIFY(page()->isVisible());
        } else {
            STEP(showPage());
        }
        QVERIFY(child<QToolButton>("ItemTerceros")->isChecked());
        QVERIFY(!child<QToolButton>("ItemDocumento")->isChecked());
        QVERIFY(!child<QWidget>("PanelPagina")->isVisible());
        QVERIFY(!child<QWidget>("PaginaConsulta")->isVisible());
        QVERIFY(!child<QPushButton>("BGuardar012")->isVisible());
        QVERIFY(!child<QPushButton>("BCancelar002")->isVisible());
        QCOMPARE(text("LCabecera3"), QStringLiteral(" Terceros"));
        QTRY_COMPARE(QApplication::focusWidget(), child<QWidget>("ETercero2"));
        QVERIFY(!child<QWidget>("PanelFiltrosTerceros")->isEnabled());
        QVERIFY(!child<QPushButton>("BBuscar2008")->isEnabled());
        QVERIFY(!child<QWidget>("GBSalida")->isEnabled());

        QTest::mouseClick(child<QToolButton>("ItemDocumento"), Qt::LeftButton);
        QTRY_VERIFY(child<QWidget>("PanelPagina")->isVisible());
        QVERIFY(!page()->isVisible());
        QVERIFY(!child<QToolButton>("ItemTerceros")->isChecked());
        QVERIFY(child<QPushButton>("BGuardar012")->isVisible());
    }

    // The page belongs to the service window, and only while no document is open.
    void thePageWaitsForNoOpenDocument()
    {
        STEP(open(ServiceMode::Budget));
        QVERIFY(!page());
        QVERIFY(!child<QToolButton>("ItemTerceros")->isVisible());
        m_form.reset();

        STEP(open(ServiceMode::Service));
        QVERIFY(child<QToolButton>("ItemTerceros")->isEnabled());
        QVERIFY(test::focusOn(child<QWidget>("ERMA")));
        test::typeIntoFocus(m_form.get(), sentOut(kSupplier).firstRma);
        test::pressOnFocus(m_form.get(), Qt::Key_Tab);
        QVERIFY2(child<TVorelEdit>("ERMA")->isReadOnly(), "the RMA was not attached");
        QVERIFY(!child<QToolButton>("ItemTerceros")->isEnabled());
        QVERIFY(!child<QAction>("TBTerceros")->isEnabled());
    }

    // A supplier typed and entered shows its card and its service orders at once, the first
    // order's lines below; keys move through the orders; a filter code typed and entered
    // narrows the search, one not there says so and searches nothing; "&Cancelar" empties.
    void aSupplierTypedSearchesAtOnce()
    {
        const SentOut demo = sentOut(kSupplier);
        QVERIFY2(!demo.numbers.isEmpty(), "the demo sends nothing to PR001");
        STEP(open(ServiceMode::Service));
        STEP(showPage());
        STEP(enterSupplier(kSupplier + QStringLiteral(" ")));
        QCOMPARE(text("LNombreTercero"), demo.name);
        QVERIFY(!text("LDireccionTercero").isEmpty());
        QVERIFY(child<QWidget>("PanelFiltrosTerceros")->isEnabled());
        QCOMPARE(documentNumbers(), demo.numbers);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list("ListaDocTerceros")));
        QCOMPARE(rows("ListaItemsTerceros").size(), demo.firstLineCount);
        QCOMPARE(rows("ListaItemsTerceros").first().section(u'\t', 1, 1), demo.firstService);
        QCOMPARE(text("LNroRegTerceros"), QString::number(demo.firstLineCount));
        QVERIFY(rows("ListaDocTerceros").first().contains(QStringLiteral("Enviado")));

        // An RMA with no order at this supplier: nothing listed, no word.
        QVERIFY(!demo.otherRma.isEmpty());
        STEP(test::typeAndPress(m_form.get(), child<QWidget>("ETRMA"), demo.otherRma, Qt::Key_Return));
        QCOMPARE(m_messages.texts(), QStringList());
        QCOMPARE(list("ListaDocTerceros")->rowCountOwn(), 0);
        QCOMPARE(list("ListaItemsTerceros")->rowCountOwn(), 0);
        QCOMPARE(text("LNroRegTerceros"), QStringLiteral("0"));
        // The order's own RMA finds its orders again.
        QVERIFY(test::focusOn(child<QWidget>("ETRMA")));
        test::pressOnFocus(m_form.get(), Qt::Key_A, Qt::ControlModifier);
        test::typeIntoFocus(m_form.get(), demo.firstRma);
        test::pressOnFocus(m_form.get(), Qt::Key_Return);
        QStringList ofRma;
        for (int i = 0; i < demo.numbers.size(); ++i) {
            if (demo.rmas.at(i) == demo.firstRma)
                ofRma << demo.numbers.at(i);
        }
        QCOMPARE(documentNumbers(), ofRma);
        QCOMPARE(child<TVorelEdit>("ETRMA")->text(), demo.firstRma);

        // A code that is not there: said, the field emptied, the list as it was.
        const QStringList shown = rows("ListaDocTerceros");
        QVERIFY(test::focusOn(child<QWidget>("ETProducto")));
        test::typeIntoFocus(m_form.get(), QStringLiteral("NO-ES'1"));
        test::pressOnFocus(m_form.get(), Qt::Key_Return);
        QCOMPARE(m_messages.texts(), QStringList{kInvalid});
        m_messages.clear();
        QCOMPARE(child<TVorelEdit>("ETProducto")->text(), QString());
        QCOMPARE(rows("ListaDocTerceros"), shown);

        STEP(test::pressMnemonic(m_form.get(), Qt::Key_C));
        QCOMPARE(child<TVorelEdit>("ETercero2")->text(), QString());
        QCOMPARE(child<TVorelEdit>("ETRMA")->text(), QString());
        QCOMPARE(text("LNombreTercero"), QStringLiteral("..."));
        QCOMPARE(list("ListaDocTerceros")->rowCountOwn(), 0);
        QCOMPARE(list("ListaItemsTerceros")->rowCountOwn(), 0);
        QVERIFY(!child<QWidget>("PanelFiltrosTerceros")->isEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), child<QWidget>("ETercero2"));
    }

    // A supplier code that is not there (quotes included) says so and clears the page.
    void anUnknownSupplierClearsThePage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("not there") << QStringLiteral("PR999");
        QTest::newRow("quotes") << QStringLiteral("PR001' OR '1'='1");
    }
    void anUnknownSupplierClearsThePage()
    {
        QFETCH(QString, typed);
        STEP(open(ServiceMode::Service));
        STEP(showPage());
        STEP(enterSupplier(kSupplier));
        QVERIFY(list("ListaDocTerceros")->rowCountOwn() > 0);
        QVERIFY(test::focusOn(child<QWidget>("ETercero2")));
        test::pressOnFocus(m_form.get(), Qt::Key_A, Qt::ControlModifier);
        test::typeIntoFocus(m_form.get(), typed);
        test::pressOnFocus(m_form.get(), Qt::Key_Return);
        QCOMPARE(m_messages.texts(), QStringList{kInvalid});
        m_messages.clear();
        QCOMPARE(child<TVorelEdit>("ETercero2")->text(), QString());
        QCOMPARE(text("LNombreTercero"), QStringLiteral("..."));
        QCOMPARE(text("LDireccionTercero"), QString());
        QCOMPARE(list("ListaDocTerceros")->rowCountOwn(), 0);
        QCOMPARE(list("ListaItemsTerceros")->rowCountOwn(), 0);
        QVERIFY(!child<QWidget>("PanelFiltrosTerceros")->isEnabled());
    }

    // "&Proveedores" opens "Listado de Proveedores"; the supplier chosen is searched at once.
    void theSupplierListChoosesTheSupplier()
    {
        const SentOut demo = sentOut(kSupplier);
        STEP(open(ServiceMode::Service));
        STEP(showPage());
        m_runner.chooseKey = kSupplier;
        QTest::mouseClick(child<QToolButton>("TBProveedores"), Qt::LeftButton);
        QCOMPARE(m_runner.captions, QStringList{QStringLiteral("Listado de Proveedores")});
        QCOMPARE(m_runner.kinds, QList<int>{listkind::Proveedores});
        QCOMPARE(child<TVorelEdit>("ETercero2")->text(), kSupplier);
        QCOMPARE(text("LNombreTercero"), demo.name);
        QCOMPARE(documentNumbers(), demo.numbers);
    }

    // "&Imprimir" says "Archivo sin información." while nothing is listed; with orders listed
    // it previews "TERCEROS RMA" with the supplier, and with "Detallar Items" their lines.
    void printPreviewsTheOrdersListed()
    {
        if (!test::havePdfTools())
            QSKIP("pdftotext is not installed");
        const SentOut demo = sentOut(kSupplier);
        QTemporaryDir printDir;
        qputenv("K9RMA_PRINT_DIR", printDir.path().toUtf8());
        const UserSession saved = session();
        auto restore = qScopeGuard([saved] {
            qunsetenv("K9RMA_PRINT_DIR");
            session() = saved;
        });
        session().HidePrinter = true;
        session().PrinterSetup = false;
        STEP(open(ServiceMode::Service));
        STEP(showPage());
        STEP(test::pressMnemonic(m_form.get(), Qt::Key_I));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Archivo sin información.")});
        m_messages.clear();

        STEP(enterSupplier(kSupplier));
        QVERIFY(test::focusOn(child<QWidget>("CheckBDetallarItemsTerceros")));
        test::pressOnFocus(m_form.get(), Qt::Key_Space);
        QVERIFY(child<QCheckBox>("CheckBDetallarItemsTerceros")->isChecked());
        // The preview is modal: print from it, then leave it.
        bool previewed = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            reports::TPreview_Form *preview = reports::TPreview_Form::current();
            if (!preview || !preview->isVisible())
                return;
            poll.stop();
            previewed = true;
            preview->printShown();
            preview->reject();
        });
        poll.start(50);
        STEP(test::pressMnemonic(m_form.get(), Qt::Key_I));
        QTRY_VERIFY(previewed);
        QCOMPARE(m_messages.texts(), QStringList());
        const QStringList pdfs = QDir(printDir.path()).entryList({QStringLiteral("*.pdf")});
        QCOMPARE(pdfs.size(), 1);
        const QString printed = test::pdfText(printDir.filePath(pdfs.first()));
        for (const QString &expected : {QStringLiteral("TERCEROS RMA"), demo.name, demo.numbers.first(),
                                        demo.firstService.left(20)})
            QVERIFY2(printed.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + printed));
    }
};

QTEST_MAIN(TestSupplierSearchPage)
#include "tst_suppliersearchpage.moc"
