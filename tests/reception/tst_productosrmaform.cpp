// The service inventory window ("Inventario G&S") on a copy of the demo company, driven as a
// user drives it: commands by their buttons, values typed into the focused field and Enter
// to the next one. Also the reception's button that opens it.
#include "ReceptionSaveFixture.h"

#include "controls/LookupCombo.h"
#include "controls/MemoVorel.h"
#include "controls/VorelEdit.h"
#include "controls/VorelNumberEdit.h"
#include "queries/Lookup.h"
#include "reception/ui/Tk9DetalleRecepcionForm.h"
#include "reception/ui/Tk9ProductosRMAForm.h"
#include "reception/ui/Tk9RecepcionForm.h"
#include "support/FormChildren.h"
#include "support/FocusKeys.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace k9;

namespace {

// The browser of the tests: chooses the row whose code is `code` (none when empty).
class ChoosingRunner : public BrowserRunner
{
public:
    // Drives the service inventory window as a user would, on a fresh copy of the demo company for
    // every test. Commands are pressed by their tool buttons, text is typed into whichever widget
    // has focus, and Enter moves to the next field. The shown state is read back through the
    // window's named children. ChoosingRunner takes the place of the lookup browser: it picks the
    // row whose key equals code, records each caption, and can run a hook before it chooses.
    // available() encodes which buttons are enabled and checks that the menu agrees. rows() counts
    // matching records in the RMA database, so each save can be confirmed in storage.
    QString code;
    QStringList captions;
    std::function<void()> beforeChoosing; // another workstation acting meanwhile

    LookupResult run(LookupBrowser &browser) override
    {
        // Each caption is recorded, so a test can check which listing each command opened and how
        // many times.
        captions << browser.caption();
        browser.setPageRows(50);
        // In page mode the browser is refilled after the page size is set, so the rows searched
        // below can include the code asked for.
        if (browser.mode() == LookupBrowser::Mode::Page)
            browser.refill();
        // The hook runs after the rows are loaded but before the choice, so a record it deletes is
        // still listed and chosen.
        if (beforeChoosing)
            beforeChoosing();
        for (int i = 0; i < browser.rows().size(); ++i) {
            if (!code.isEmpty() && browser.rows().at(i).key == code)
                return browser.choose(i);
        }
        // An empty code, or a code not listed, returns an empty result, which the form treats as
        // leaving the browser without a choice.
        return LookupResult();
    }
};

// Tool-bar order. Each character of available() and each name in pressed() follows this array.
const char *const kButtons[] = {"BAnterior", "BSiguiente", "BCancelar", "BImprimir", "BBuscar",
                                "BInsertar", "BModificar", "BEliminar", "BGuardar",  "BSalir"};

} // namespace

class TestProductosRmaForm : public QObject
{
    Q_OBJECT

    test::DemoWorkspace m_workspace;
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    ChoosingRunner m_runner;
    std::unique_ptr<Tk9ProductosRMAForm> m_form;

    template<typename T = QWidget>
    T *child(const char *name) const
    {
        return test::namedChild<T>(m_form.get(), name);
    }
    QToolButton *button(const char *name) const { return child<QToolButton>(name); }
    QWidget *focus() const { return QApplication::focusWidget(); }
    QString panel(const char *name) const { return child<QLabel>(name)->text(); }
    QString field(const char *name) const { return child<QLineEdit>(name)->text(); }

    // The buttons that are enabled, as a string of 0 and 1 in tool-bar order; the menu items
    // of "&Archivo" must say the same.
    QString available() const
    {
        QString states;
        for (const char *name : kButtons) {
            const bool on = button(name)->isEnabled();
            states += on ? u'1' : u'0';
            auto *item = m_form->findChild<QAction *>(QStringLiteral("M") + QLatin1String(name + 1));
            if (!item || item->isEnabled() != on)
                states += u'!';
        }
        return states;
    }
    QStringList pressed() const
    {
        QStringList names;
        for (const char *name : kButtons) {
            if (button(name)->isChecked())
                names << QString::fromLatin1(name);
        }
        return names;
    }
    void click(const char *name)
    {
        QToolButton *b = button(name);
        // Fails the test with the button's name if a disabled button is clicked, rather than
        // letting the click do nothing unnoticed.
        QVERIFY2(b->isEnabled(), name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Types into the focused field and moves on with Enter.
    void typeAndEnter(const QString &text) { typeAndEnterIn(m_form.get(), text); }
    static void typeAndEnterIn(QWidget *window, const QString &text)
    {
        test::typeIntoFocus(window, text);
        test::pressOnFocus(window, Qt::Key_Return);
    }
    qint64 rows(const QString &sql, const QVariantMap &values = {})
    {
        const std::shared_ptr<Database> db = m_workspace.rma();
        Query q(*db);
        // Returns -1 when the query fails or returns no row. The column read is N, so every count
        // query must alias COUNT(*) AS N.
        if (!q.run(sql, values) || !q.next())
            return -1;
        return q.integer(QStringLiteral("N"));
    }

private slots:
    void init()
    {
        // A new workspace for each test keeps one test's inserts and deletes from affecting
        // another.
        QVERIFY(m_workspace.create());
        m_messages.restart();
        // The runner is reset, so a code, a caption list or a hook left by an earlier test does
        // not reach this one.
        m_runner = ChoosingRunner();
        m_form = std::make_unique<Tk9ProductosRMAForm>();
        m_form->setBrowserRunner(&m_runner);
        QVERIFY(test::showActive(m_form.get()));
    }
    void cleanup()
    {
        // Destroying the form while a mode is open asks whether to abandon it. Answering Yes lets
        // the form close without the question counting as unexpected.
        m_messages.defaultAnswer = Answer::Yes; // closing in a mode asks
        m_form.reset();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    void theWindowOpensWithNoMode()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Inventario G&S"));
        QCOMPARE(m_form->helpTopic(), 30);
        // With no mode, only Cancelar, Buscar, Insertar, Modificar, Eliminar and Salir are on.
        // Every edit field is disabled, and the price reads zero.
        QCOMPARE(available(), QStringLiteral("0010111101"));
        QVERIFY(pressed().isEmpty());
        QCOMPARE(panel("PanelRegistros"), QStringLiteral("    11 Registros."));
        QCOMPARE(panel("PanelModo"), QString());
        for (const char *name : {"ECodigo", "CDepartamento", "EDescripcion", "Categoria", "EDescripDetallada", "EModelo",
                                 "EMarca", "EPrecio", "ComboProductos"})
            QVERIFY2(!child(name)->isEnabled(), name);
        QCOMPARE(child<TVorelNumberEdit>("EPrecio")->moneyValue(), Money());
    }

    // Incluir, the fields in their focus order, a failed and a good Grabar.
    void aProductIsAddedThroughTheFocusChain()
    {
        click("BInsertar");
        // Insertar turns Modificar and Eliminar off and Guardar on, and it stays the pressed
        // button.
        QCOMPARE(available(), QStringLiteral("0010110011"));
        QCOMPARE(pressed(), QStringList{QStringLiteral("BInsertar")});
        QCOMPARE(panel("PanelModo"), QStringLiteral("INSERTAR"));
        QCOMPARE(focus(), child("ECodigo"));
        typeAndEnter(QStringLiteral("12"));
        // The typed 12 is zero-padded to eight digits when the field is left.
        QCOMPARE(field("ECodigo"), QStringLiteral("00000012"));
        QCOMPARE(focus(), child("CDepartamento"));
        // Key_Down in the department lookup selects an entry. Its value is kept so the saved row
        // can be matched against it.
        test::pressOnFocus(m_form.get(), Qt::Key_Down);
        auto *department = child<LookupCombo>("CDepartamento");
        QVERIFY(department->value().isValid());
        const QString departmentCode = department->value().toString();
        test::pressOnFocus(m_form.get(), Qt::Key_Return);
        QCOMPARE(focus(), child("EDescripcion"));

        // Storing without a description keeps the insert and what was typed.
        click("BGuardar");
        // Saving without a description shows this message and stays in INSERTAR. The code and the
        // department chosen are kept.
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Introduzca una descripción valida.")});
        QCOMPARE(panel("PanelModo"), QStringLiteral("INSERTAR"));
        QCOMPARE(field("ECodigo"), QStringLiteral("00000012"));
        QCOMPARE(department->value().toString(), departmentCode);
        m_messages.clear();

        typeAndEnter(QStringLiteral("Reparación de consola"));
        QCOMPARE(focus(), child("Categoria"));
        typeAndEnter(QStringLiteral("Juegos"));
        QCOMPARE(focus(), child("EDescripDetallada"));
        typeAndEnter(QStringLiteral("Cambio de lector"));
        test::pressOnFocus(m_form.get(), Qt::Key_Return); // Enter on the empty line moves on
        QCOMPARE(focus(), child("EModelo"));
        typeAndEnter(QStringLiteral("PS-4"));
        typeAndEnter(QStringLiteral("Sony"));
        // Enter on EModelo goes on to EMarca without a check, so after "Sony" the focus is on the
        // price.
        QCOMPARE(focus(), child("EPrecio"));
        typeAndEnter(QStringLiteral("150"));
        QCOMPARE(focus(), child("ECodigo")); // the tab order wraps past the tool bar

        click("BGuardar");
        QVERIFY(m_messages.texts().isEmpty());
        // One stored row must match every field typed, with the price compared to its stored
        // integer form, and the long description only by its start.
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) AS N FROM k9RMAInventario WHERE FIR_CODIGO = '00000012' AND "
                                     "FIR_DESCRIPCION = 'Reparación de consola' AND FIR_SUBCATEGORIA = 'Juegos' AND "
                                     "FIR_MODELO = 'PS-4' AND FIR_MARCA = 'Sony' AND FIR_PRECIO = 1500000 AND "
                                     "FIR_CATEGORIA = :d AND FIR_DESCRIPCIONDETALLADA LIKE 'Cambio de lector%'"),
                      {{QStringLiteral(":d"), departmentCode}}),
                 1);
        // Emptied, still open, no mode; the commands and the pressed button stay.
        QCOMPARE(field("ECodigo"), QString());
        QVERIFY(child("ECodigo")->isEnabled());
        QCOMPARE(panel("PanelModo"), QString());
        // The window empties its fields and returns to no mode, but the fields stay enabled and
        // the record count rises from 11 to 12.
        QCOMPARE(panel("PanelRegistros"), QStringLiteral("    12 Registros."));
        QCOMPARE(available(), QStringLiteral("0010110011"));
        QCOMPARE(pressed(), QStringList{QStringLiteral("BInsertar")});
    }

    void aTakenCodeIsRefusedOnLeavingIt()
    {
        click("BInsertar");
        typeAndEnter(QStringLiteral("7"));
        // Code 7 is padded to 00000007, which already exists. The message appears on leaving the
        // field, and the field is cleared.
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("El registro código:00000007, ya se encuentra incluido. "
                                                               "Modifique su selección.")});
        QCOMPARE(field("ECodigo"), QString());
    }

    // Modificar through the browser, Siguiente to the end, Anterior back, the product combo,
    // Grabar of the edit, then Borrar.
    void aProductIsEditedSteppedThroughAndDeleted()
    {
        m_runner.code = QStringLiteral("00000010");
        click("BModificar");
        QCOMPARE(m_runner.captions, QStringList{QStringLiteral("Listado de Inventario")});
        QCOMPARE(field("EDescripcion"), QStringLiteral("Eliminación de virus"));
        QCOMPARE(child<LookupCombo>("CDepartamento")->currentText(), QStringLiteral("Servicios técnicos"));
        QCOMPARE(child<TVorelNumberEdit>("EPrecio")->moneyValue(), test::m("547.50"));
        QCOMPARE(panel("PanelModo"), QStringLiteral("EDITAR"));
        // In EDITAR every command except Buscar is on, and the code field becomes read-only so the
        // key cannot be changed.
        QCOMPARE(available(), QStringLiteral("1111011111"));
        QCOMPARE(pressed(), QStringList{QStringLiteral("BModificar")});
        QVERIFY(child<QLineEdit>("ECodigo")->isReadOnly());
        auto *combo = child<QComboBox>("ComboProductos");
        QVERIFY(combo->isEnabled());

        click("BSiguiente");
        QCOMPARE(field("ECodigo"), QStringLiteral("00000011"));
        // 00000011 is the last record, so Siguiente turns off.
        QCOMPARE(available(), QStringLiteral("1011011111")); // the last record: Siguiente off
        // A department SCategoria does not have shows as stored.
        auto *department = child<LookupCombo>("CDepartamento");
        // The stored department is not one of the lookup's entries, so nothing is selected and the
        // placeholder shows the stored code.
        QCOMPARE(department->currentIndex(), -1);
        QCOMPARE(department->placeholderText(), QStringLiteral("SEGURIDAD"));
        click("BAnterior");
        QCOMPARE(field("ECodigo"), QStringLiteral("00000010"));
        QCOMPARE(available(), QStringLiteral("1111011111"));
        QCOMPARE(combo->count(), 2);

        // Choosing an entry of the product combo edits that record.
        QVERIFY(test::focusOn(combo));
        // Key_Down in the product combo moves to its other entry, 00000011, and loads that record
        // for editing. The combo keeps its two entries.
        test::pressOnFocus(m_form.get(), Qt::Key_Down);
        QCOMPARE(field("ECodigo"), QStringLiteral("00000011"));
        QCOMPARE(combo->count(), 2);

        QVERIFY(test::focusOn(child("EModelo")));
        typeAndEnter(QStringLiteral("DVR-8"));
        click("BGuardar");
        QVERIFY(m_messages.texts().isEmpty());
        // After the model is changed and saved, the department not in the lookup is still stored
        // as SEGURIDAD.
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) AS N FROM k9RMAInventario WHERE FIR_CODIGO = '00000011' AND "
                                     "FIR_MODELO = 'DVR-8' AND FIR_CATEGORIA = 'SEGURIDAD'")),
                 1);
        QCOMPARE(panel("PanelModo"), QString());
        // Saving ends the edit: no mode, and the code field can be typed into again.
        QVERIFY(!child<QLineEdit>("ECodigo")->isReadOnly());

        // With no mode, Borrar asks the browser which record.
        m_runner.code = QStringLiteral("00000011");
        // Answers Yes to the delete confirmation that follows.
        m_messages.queueAnswers({Answer::Yes});
        // Eliminar with no mode opens the browser to pick the record, then asks for confirmation
        // before deleting it.
        click("BEliminar");
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Eliminar registro. Confirme su selección?")});
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) AS N FROM k9RMAInventario WHERE FIR_CODIGO = '00000011'")), 0);
        // The count drops from 11 to 10, and the form goes back to disabled fields with no pressed
        // button.
        QCOMPARE(panel("PanelRegistros"), QStringLiteral("    10 Registros."));
        QVERIFY(!child("EDescripcion")->isEnabled());
        QVERIFY(pressed().isEmpty());
    }

    void aProductInUseIsNotDeleted()
    {
        m_runner.code = QStringLiteral("00000003");
        click("BModificar");
        // Deleting a product still in use is refused with a message, and the row stays in storage.
        click("BEliminar");
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("El producto está en uso; no se puede eliminar.")});
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) AS N FROM k9RMAInventario WHERE FIR_CODIGO = '00000003'")), 1);
        QVERIFY(!child("ECodigo")->isEnabled());
        QCOMPARE(panel("PanelModo"), QStringLiteral("EDITAR")); // Borrar leaves the mode
        QVERIFY(pressed().isEmpty());
    }

    void theBrowserLeftWithoutChoiceCancels()
    {
        // init left the runner's code empty, so the browser returns without a choice and the form
        // stays as it opened.
        click("BModificar");
        QCOMPARE(panel("PanelModo"), QString());
        QCOMPARE(available(), QStringLiteral("0010111101"));
        QVERIFY(pressed().isEmpty());
        QVERIFY(!child("ECodigo")->isEnabled());
    }

    // The record chosen in the browser is deleted by another workstation before it is shown.
    void aRecordGoneBeforeItIsShownCancelsTheEdit()
    {
        m_runner.code = QStringLiteral("00000011");
        // Deletes the chosen record after the browser has listed it but before the form reads it,
        // so the form finds nothing to load.
        m_runner.beforeChoosing = [this] {
            QVERIFY(m_workspace.rma()->exec(QStringLiteral("DELETE FROM k9RMAInventario WHERE FIR_CODIGO = '00000011'")));
        };
        click("BModificar");
        // The failed load ends in this message, and the form drops back to no mode.
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Error al insertar registro a modificar.")});
        QCOMPARE(panel("PanelModo"), QString());
        QCOMPARE(available(), QStringLiteral("0010111101"));
        QVERIFY(!child("ECodigo")->isEnabled());
    }

    // Búsqueda only looks: the record chosen is not shown and nothing changes.
    void theSearchOnlyLooks()
    {
        m_runner.code = QStringLiteral("00000005");
        // The browser opens, and the record chosen in it is neither loaded nor put into a mode.
        click("BBuscar");
        QCOMPARE(m_runner.captions, QStringList{QStringLiteral("Listado de Inventario")});
        QCOMPARE(field("ECodigo"), QString());
        QCOMPARE(panel("PanelModo"), QString());
        QCOMPARE(available(), QStringLiteral("0010111101"));
        QVERIFY(pressed().isEmpty());
    }

    void closing_data()
    {
        QTest::addColumn<QString>("command"); // the mode's command, or empty
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("answerYes");
        // With no mode, Escape closes without a question. answerYes is true here only so that the
        // visibility check expects a closed window.
        QTest::newRow("no mode asks nothing") << QString() << QString() << true;
        QTest::newRow("insert, No keeps it") << "BInsertar" << "Abandonar Incluir?" << false;
        QTest::newRow("insert, Yes closes") << "BInsertar" << "Abandonar Incluir?" << true;
        QTest::newRow("edit, No keeps it") << "BModificar" << "Salir sin guardar los cambios?" << false;
    }
    void closing()
    {
        QFETCH(QString, command);
        QFETCH(QString, question);
        QFETCH(bool, answerYes);
        // A code to choose lets BModificar enter EDITAR on record 00000001.
        m_runner.code = QStringLiteral("00000001");
        if (!command.isEmpty())
            click(command.toLatin1().constData());
        if (!question.isEmpty())
            m_messages.queueAnswers({answerYes ? Answer::Yes : Answer::No});
        test::pressOnFocus(m_form.get(), Qt::Key_Escape);
        QCOMPARE(m_messages.texts(), question.isEmpty() ? QStringList() : QStringList{question});
        // Answering Yes closes the window, and No leaves it open in its mode.
        QCOMPARE(m_form->isVisible(), !answerYes);
    }

    // The reception's button opens the window; a product added there is found by the
    // service field at once.
    void aProductAddedFromTheReceptionIsTakenThere()
    {
        // The inventory form is destroyed first, so only the reception's windows take part in this
        // test.
        m_form.reset();
        Tk9RecepcionForm reception;
        reception.setBrowserRunner(&m_runner);
        bool opened = false;
        reception.setServiceInventory([&](QWidget *owner) {
            Tk9ProductosRMAForm inventory(owner);
            // A zero-delay timer runs inside exec()'s event loop, so it acts while the modal
            // inventory window is open. It notes that the window is visible, adds product 12 named
            // Consola, saves it and closes the dialog.
            QTimer::singleShot(0, &inventory, [&] {
                opened = inventory.isVisible();
                inventory.incluir();
                inventory.findChild<QLineEdit *>(QStringLiteral("ECodigo"))->setText(QStringLiteral("12"));
                inventory.findChild<QLineEdit *>(QStringLiteral("EDescripcion"))->setText(QStringLiteral("Consola"));
                inventory.grabar();
                inventory.accept();
            });
            inventory.exec();
        });
        QVERIFY(test::showActive(&reception));
        // Entering the client asks about the purchase history. No declines it, and restart() then
        // discards that question so only the button's messages are checked.
        m_messages.defaultAnswer = Answer::No; // the purchases history
        auto *client = reception.findChild<TVorelEdit *>(QStringLiteral("ECodigoCliente"));
        QVERIFY(test::focusOn(client));
        typeAndEnterIn(&reception, QStringLiteral("C0000001"));
        m_messages.restart();
        auto *open = reception.findChild<QPushButton *>(QStringLiteral("BIncluirProducto003"));
        QVERIFY(open->isEnabled());
        QTest::mouseClick(open, Qt::LeftButton);
        QVERIFY(opened);
        QVERIFY(m_messages.texts().isEmpty());
        // The inventory dialog has closed, and the reception must be the active window again.
        QVERIFY(test::showActive(&reception));
        // Back on the product page, in the service field.
        QCOMPARE(QApplication::focusWidget(), reception.findChild<TVorelEdit *>(QStringLiteral("ECodigoInventarioRMA")));
        // The product saved as "12" is found by its padded code, and its description shows at
        // once. productFromHost() is false for this product taken from the service inventory.
        typeAndEnterIn(&reception, QStringLiteral("00000012"));
        QCOMPARE(reception.findChild<QLabel *>(QStringLiteral("LDescripInventarioRMA"))->text(), QStringLiteral("Consola"));
        QVERIFY(!reception.document().productFromHost());
        QVERIFY(m_messages.texts().isEmpty());
    }
};

QTEST_MAIN(TestProductosRmaForm)
#include "tst_productosrmaform.moc"
