// "Detalle Items Terceros" on a copy of the demo company, driven by keys where a user's keys go:
// the in-service order's keyboard shipment shown, edited, kept with "&Guardar", its dispatch
// note previewed with "&D. Salida", and, opened from the service window's "&Detalle T.", the
// shipment marked "Recibido" leaving its line "Terminado" once saved.
#include "controls/MemoVorel.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "core/CodeLists.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "reports/ReportBands.h"
#include "service/ui/Tk9DetalleTerceroForm.h"
#include "service/ui/Tk9PresupuestoRMAForm.h"
#include "support/DemoCopy.h"
#include "support/FocusKeys.h"
#include "support/FormChildren.h"
#include "support/ScriptedBrowser.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace k9;

namespace {

// The supplier whose shipment every test looks at; entries in the selector begin with this code
// followed by '-'.
const QString kSupplier = QStringLiteral("PR001");

} // namespace

// Each test runs on a fresh scratch copy of the demo made in init(). It drives either the detail
// form directly over a ServiceDocument or the service window that opens that form modally, and
// stored() and employeeName() read the copy's databases to check what was saved.
class TestDetalleTerceroForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ScratchDir> m_scratch;
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    // Browsers opened by the forms run through this runner, which records their captions and picks
    // chooseKey.
    test::ScriptedRunner m_runner;
    // Declared before m_form, so the form is destroyed first; cleanup() follows the same order.
    std::unique_ptr<ServiceDocument> m_doc;
    std::unique_ptr<Tk9DetalleTerceroForm> m_form;
    // Found by init() for each test, in the scratch copy.
    QString m_rma; // the in-service RMA whose order has a shipment at PR001

    template<typename T>
    T *child(QWidget *root, const char *name)
    {
        return test::namedChild<T>(root, name);
    }
    template<typename T>
    T *child(const char *name)
    {
        return child<T>(m_form.get(), name);
    }
    QString text(const char *name) { return child<QLabel>(name)->text(); }

    // Returns the first column of the first row, or an invalid QVariant when the query fails or
    // finds no row, so .toString() then gives an empty string.
    QVariant stored(const QString &sql, const QVariantMap &values = {})
    {
        auto db = m_scratch->database(paths().DirRMA);
        Query q(*db);
        if (!q.run(sql, values) || !q.next())
            return QVariant();
        return q.value(0);
    }
    // Reads from the data database rather than the RMA one; returns an empty string for an unknown
    // code.
    QString employeeName(const QString &code)
    {
        auto db = m_scratch->database(paths().DirDatos);
        Query q(*db);
        if (!q.run(QStringLiteral("SELECT FV_DESCRIPCION FROM SVendedores WHERE FV_CODIGO = :c"), {{QStringLiteral(":c"), code}})
            || !q.next())
            return QString();
        return q.text(QStringLiteral("FV_DESCRIPCION"));
    }
    // PR001's entry (an empty one when the document has none).
    TDetalleTer entry(const ServiceDocument &doc)
    {
        for (const TDetalleTer &e : doc.lines().suppliers())
            if (e.outsidePartyCode == kSupplier)
                return e;
        return {};
    }
    // Counts the document's lines at PR001 that have the given status.
    int kept(int status)
    {
        int n = 0;
        for (const TPresupuesto &line : m_doc->lines().lines())
            n += line.outsidePartyCode == kSupplier && line.status == status ? 1 : 0;
        return n;
    }

    // The in-service order opened as the service window opens it, and the window over it.
    void openWindow()
    {
        m_doc = std::make_unique<ServiceDocument>(ServiceMode::Service);
        QVERIFY(m_doc->open());
        // The RMA found by init() must attach as Opened; any other result ends the test here.
        QCOMPARE(m_doc->attachTyped(m_rma), ServiceDocument::Attach::Opened);
        m_form = std::make_unique<Tk9DetalleTerceroForm>(*m_doc, m_runner);
        // prepare() must succeed before the form is shown.
        QVERIFY(m_form->prepare());
        QVERIFY(test::showActive(m_form.get()));
        STEP(chooseSupplier(m_form.get()));
    }
    // The selector stands on PR001, moved there by the arrow keys.
    void chooseSupplier(QWidget *window)
    {
        auto *selector = child<QComboBox>(window, "ComboTerceros");
        QVERIFY(test::focusOn(selector));
        // At most count() Downs are pressed, so a selector without PR001 ends the loop and the
        // check below fails instead of looping forever.
        for (int i = 0; i < selector->count() && !selector->currentText().startsWith(kSupplier + u'-'); ++i)
            test::pressOnFocus(window, Qt::Key_Down);
        QVERIFY(selector->currentText().startsWith(kSupplier + u'-'));
    }
    // A state choice moved to `text` by the arrow keys.
    void chooseState(QWidget *window, const char *name, const QString &text)
    {
        auto *states = child<QComboBox>(window, name);
        QVERIFY(test::focusOn(states));
        // Home first, so the search covers choices that were above the current one.
        test::pressOnFocus(window, Qt::Key_Home);
        for (int i = 0; i < states->count() && states->currentText() != text; ++i)
            test::pressOnFocus(window, Qt::Key_Down);
        QCOMPARE(states->currentText(), text);
    }

private slots:
    void init()
    {
        m_messages.restart();
        // A fresh runner, so captions and chooseKey from the previous test do not carry over.
        m_runner = test::ScriptedRunner();
        // A new copy per test, so what one test saves never reaches the next.
        m_scratch = std::make_unique<test::ScratchDir>();
        QVERIFY(test::copyDemoWorkspace(m_scratch->path()));
        QCOMPARE(loadWorkspace(m_scratch->path()), StartupResult::Ready);
        applySeparators(u',', u'.');
        // No ORDER BY is given, so when several orders match, the one used is whichever row the
        // database returns first.
        m_rma = stored(QStringLiteral("SELECT FRI_DOCRMA FROM k9RMAOperaciones, k9RMADetalleTerceros"
                                      " WHERE FTR_AUTOINCSERV = FRI_AUTOINCREMENT AND FTR_TERCERO = :s"
                                      " AND FRI_TIPO = 1 AND FRI_STATUS = 2"),
                       {{QStringLiteral(":s"), kSupplier}})
                    .toString();
        QVERIFY2(!m_rma.isEmpty(), "the demo has no pending order with a shipment at PR001");
    }
    void cleanup()
    {
        // Reverse order of dependence: the form, then the document it was built over, then the
        // directory holding the databases.
        m_form.reset();
        m_doc.reset();
        m_scratch.reset();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    // The stored shipment is shown as stored; the keys change it, "&Guardar" keeps it in the
    // entry (statuses wait for the closing), and "&Salir" sets the line's status.
    void theShipmentIsEditedByKeys()
    {
        STEP(openWindow());
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Detalle Items Terceros"));
        QCOMPARE(text("LRMA"), m_rma);
        QCOMPARE(text("LDocumento"), m_doc->header().number);
        // One item at PR001 before theServiceWindowOpensItForASentLine adds a second.
        QCOMPARE(text("LNroItems"), QStringLiteral("Nro. Items : 1"));
        // The dispatch label shows FTR_CODIGO of PR001's stored row.
        QCOMPARE(text("LDespacho"),
                 stored(QStringLiteral("SELECT FTR_CODIGO FROM k9RMADetalleTerceros WHERE FTR_TERCERO = :s"),
                        {{QStringLiteral(":s"), kSupplier}})
                     .toString());
        const QString responsible = entry(*m_doc).responsible;
        QCOMPARE(child<TVorelEdit>("EResponsable")->text(), responsible);
        QCOMPARE(text("LResponsable"), employeeName(responsible));
        QCOMPARE(child<QComboBox>("ComboStSalida")->currentText(), QStringLiteral("Enviado"));
        QCOMPARE(child<QComboBox>("ComboStEntrega")->currentText(), QStringLiteral("En Espera"));
        QVERIFY(child<TMemoVorel>("MDetalle")->toPlainText().contains(QStringLiteral("cambio de teclado")));
        QVERIFY(child<QPushButton>("BGuardar")->isEnabled());
        QVERIFY(child<QPushButton>("BDSalida")->isEnabled());

        // A code not found is refused and emptied; a known one shows its name.
        auto *code = child<TVorelEdit>("EResponsable");
        // Cleared first, so the typed code is not appended to the old one.
        code->clear();
        // Tab leaves the field, which is when the code is looked up.
        STEP(test::typeAndPress(m_form.get(), code, QStringLiteral("ZZ99"), Qt::Key_Tab));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Código invalido.")});
        QVERIFY(code->text().isEmpty());
        // After the refusal the name label falls back to "...".
        QCOMPARE(text("LResponsable"), QStringLiteral("..."));
        STEP(test::typeAndPress(m_form.get(), code, QStringLiteral("V003"), Qt::Key_Tab));
        QCOMPARE(text("LResponsable"), employeeName(QStringLiteral("V003")));

        STEP(chooseState(m_form.get(), "ComboStEntrega", QStringLiteral("Recibido")));
        // "&Guardar" keeps the responsible and the return state in the entry, while the line stays
        // EnTercero until the window closes.
        STEP(test::pressMnemonic(m_form.get(), Qt::Key_G));
        QCOMPARE(entry(*m_doc).responsible, QStringLiteral("V003"));
        QCOMPARE(entry(*m_doc).returnState, int(ShipmentReturnState::Recibido));
        QCOMPARE(kept(ServiceLineStatus::EnTercero), 1);

        // Only "&Salir" turns the received shipment's line to Terminado.
        STEP(test::pressMnemonic(m_form.get(), Qt::Key_S));
        QTRY_VERIFY(!m_form->isVisible());
        QCOMPARE(kept(ServiceLineStatus::Terminado), 1);
        // The refused code raised the only message of the whole test.
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Código invalido.")});
    }

    // The responsible may be chosen from "Listado de Empleados".
    void theResponsibleComesFromTheEmployeeList()
    {
        STEP(openWindow());
        // Set before the button is pressed, so the employee browser answers with V003.
        m_runner.chooseKey = QStringLiteral("V003");
        QVERIFY(test::focusOn(child<QPushButton>("ABResponsable")));
        test::pressOnFocus(m_form.get(), Qt::Key_Return);
        // Exactly one browser was opened, with this caption.
        QCOMPARE(m_runner.captions, QStringList{QStringLiteral("Listado de Empleados")});
        QCOMPARE(child<TVorelEdit>("EResponsable")->text(), QStringLiteral("V003"));
        QCOMPARE(text("LResponsable"), employeeName(QStringLiteral("V003")));
    }

    // "&D. Salida" keeps the fields first, then previews the note of this entry.
    void theDispatchNoteIsPreviewedWithWhatIsShown()
    {
        STEP(openWindow());
        QStringList previewed;
        // The hook records the layout's caption and checks that the form owns the preview.
        m_form->setNotePreview([&](reports::ReportLayout &note, QWidget *owner) {
            previewed << note.caption();
            QCOMPARE(owner, m_form.get());
        });
        auto *detail = child<TMemoVorel>("MDetalle");
        QVERIFY(test::focusOn(detail));
        // The cursor goes to the end, so the typed text is appended.
        detail->moveCursor(QTextCursor::End);
        test::typeIntoFocus(m_form.get(), QStringLiteral(" guia 4471"));
        STEP(test::pressMnemonic(m_form.get(), Qt::Key_D));
        QCOMPARE(previewed, QStringList{QStringLiteral("TERCEROS RMA")});
        // The entry already holds the appended text, so "&D. Salida" kept the fields without
        // "&Guardar".
        QVERIFY(entry(*m_doc).detail.endsWith(QStringLiteral(" guia 4471")));
        QVERIFY(m_form->isVisible());
    }

    // "&Detalle T." follows the selected line of the service window; the shipment marked
    // "Recibido" there leaves every line sent to the supplier "Terminado", whatever product it
    // is on, shown at once and stored by the save.
    void theServiceWindowOpensItForASentLine()
    {
        // A second line of the order goes to PR001 too, beside a line at no supplier.
        auto db = m_scratch->database(paths().DirRMA);
        // The key of the order's operation, used to reach its lines and its PR001 row.
        const qint64 key = stored(QStringLiteral("SELECT FRI_AUTOINCREMENT FROM k9RMAOperaciones WHERE FRI_DOCRMA = :r"
                                                 " AND FRI_TIPO = 1 AND FRI_STATUS = 2"),
                                  {{QStringLiteral(":r"), m_rma}})
                               .toLongLong();
        Query change(*db);
        // The newest line of that operation not yet at a supplier is moved to PR001, giving the
        // order two PR001 lines and, as checked below, a product with a sent line beside one kept.
        QVERIFY(change.run(QStringLiteral("UPDATE k9DetalleOperaciones SET FDI_TERCERO = 1, FDI_CODTERCERO = :s"
                                          " WHERE FDI_AUTOINCREMENT = (SELECT MAX(FDI_AUTOINCREMENT) FROM k9DetalleOperaciones"
                                          " WHERE FDI_CODAUTOINC = :k AND FDI_TERCERO = 0)"),
                           {{QStringLiteral(":s"), kSupplier}, {QStringLiteral(":k"), key}}));
        change.finish();

        // The window reads the same scratch databases that the update above changed.
        auto form = std::make_unique<Tk9PresupuestoRMAForm>(ServiceMode::Service, QStringLiteral("Servicio Técnico"));
        form->setBrowserRunner(&m_runner);
        QVERIFY(test::showActive(form.get()));
        STEP(test::typeAndPress(form.get(), child<QWidget>(form.get(), "ERMA"), m_rma, Qt::Key_Tab));
        QVERIFY(child<TVorelEdit>(form.get(), "ERMA")->isReadOnly());
        ServiceDocument &doc = form->document();
        auto *items = child<QComboBox>(form.get(), "ComboItems");
        auto *list = child<TVorelList>(form.get(), "SListPresupuesto");
        QAction *detail = child<QAction>(form.get(), "TBDetalleT");
        // Home and index Downs select product `index`; the list then gets focus, and Home puts it
        // on its first line.
        const auto chooseProduct = [&](int index) {
            QVERIFY(test::focusOn(items));
            test::pressOnFocus(form.get(), Qt::Key_Home);
            for (int i = 0; i < index; ++i)
                test::pressOnFocus(form.get(), Qt::Key_Down);
            QCOMPARE(doc.lines().selectedProduct(), index);
            QVERIFY(test::focusOn(list));
            test::pressOnFocus(form.get(), Qt::Key_Home);
        };

        // Down every product's lines: the command follows the line the arrow keys stand on.
        bool mixed = false;
        int sentProduct = -1;
        int sentRow = -1;
        for (int product = 0; product < doc.lines().products().size(); ++product) {
            STEP(chooseProduct(product));
            // The selected product's lines in list order, so row indexes match the list.
            const QList<TPresupuesto> shown = doc.lines().shownLines();
            bool atSupplier = false;
            bool atNone = false;
            for (int row = 0; row < shown.size(); ++row) {
                if (row > 0)
                    test::pressOnFocus(form.get(), Qt::Key_Down);
                QCOMPARE(list->currentRow(), row);
                const TPresupuesto &line = shown.at(row);
                // A line counts as sent only when it is flagged for an outside party and has a
                // code; the command must be enabled exactly then.
                const bool sent = line.outsideParty && !line.outsidePartyCode.isEmpty();
                QCOMPARE(detail->isEnabled(), sent);
                (sent ? atSupplier : atNone) = true;
                // The last PR001 line seen is the one the command is used on.
                if (line.outsidePartyCode == kSupplier) {
                    sentProduct = product;
                    sentRow = row;
                }
            }
            mixed = mixed || (atSupplier && atNone);
        }
        QVERIFY2(mixed, "no product has a line sent out beside one kept");
        QVERIFY(sentProduct >= 0);
        STEP(chooseProduct(sentProduct));
        // Back to the remembered line by the arrow keys.
        for (int row = 0; row < sentRow; ++row)
            test::pressOnFocus(form.get(), Qt::Key_Down);
        QVERIFY(detail->isEnabled());

        bool edited = false;
        // Runs inside the modal loop that detail->trigger() starts.
        QTimer::singleShot(0, this, [&] {
            auto *window = qobject_cast<Tk9DetalleTerceroForm *>(QApplication::activeModalWidget());
            QVERIFY(window);
            STEP(chooseSupplier(window));
            // Two items now, because of the update made at the start of this test.
            QCOMPARE(child<QLabel>(window, "LNroItems")->text(), QStringLiteral("Nro. Items : 2"));
            STEP(chooseState(window, "ComboStEntrega", QStringLiteral("Recibido")));
            STEP(test::pressMnemonic(window, Qt::Key_G));
            STEP(test::pressMnemonic(window, Qt::Key_S));
            edited = true;
        });
        detail->trigger();
        QVERIFY(edited);
        QCOMPARE(list->currentRow(), sentRow);
        // Field 5 of the tab-separated row shows the line's status, changed before any save.
        QCOMPARE(list->item(sentRow)->text().section(u'\t', 5, 5), QStringLiteral("Terminado"));

        // Saving the service window asks one question, answered Yes.
        m_messages.queueAnswers({Answer::Yes});
        STEP(test::pressMnemonic(form.get(), Qt::Key_G));
        QCOMPARE(stored(QStringLiteral("SELECT FTR_STENTREGA FROM k9RMADetalleTerceros WHERE FTR_AUTOINCSERV = :k"
                                       " AND FTR_TERCERO = :s"),
                        {{QStringLiteral(":k"), key}, {QStringLiteral(":s"), kSupplier}})
                     .toInt(),
                 int(ShipmentReturnState::Recibido));
        // Both PR001 lines of the operation store the same status value, joined here by a comma.
        QCOMPARE(stored(QStringLiteral("SELECT GROUP_CONCAT(FDI_STATUS) FROM k9DetalleOperaciones WHERE FDI_CODAUTOINC = :k"
                                       " AND FDI_CODTERCERO = :s"),
                        {{QStringLiteral(":k"), key}, {QStringLiteral(":s"), kSupplier}})
                     .toString(),
                 QStringLiteral("3,3"));
    }
};

// Creates the application and runs each private slot as a test, with init() and cleanup() around
// each.
QTEST_MAIN(TestDetalleTerceroForm)
#include "tst_detalleterceroform.moc"
