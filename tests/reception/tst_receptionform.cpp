// The reception window on the demo company, driven through its controls: the customer, the
// products of each source, the items and their totals, the panels.
#include "controls/ListRowDelegate.h"
#include "controls/LookupCombo.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "controls/VorelNumberEdit.h"
#include "core/CodeLists.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "data/TableHelpers.h"
#include "data/Workspace.h"
#include "queries/Lookup.h"
#include "reception/ReceptionSave.h"
#include "reception/ui/Tk9DetalleRecepcionForm.h"
#include "reception/ui/Tk9RecepcionForm.h"
#include "support/FormChildren.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"
#include "workspace/DefaultFormats.h"
#include "workspace/DemoCompany.h"
#include "workspace/WorkspaceBuilder.h"
#include "support/MoneyLiterals.h"
#include "support/ReceptionStandIns.h"

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace k9;

namespace {

using test::m;

// The browser of the tests: remembers what it was asked to show and chooses a row.
class ScriptedRunner : public BrowserRunner
{
public:
    // Index of the row to pick. The default of -1, restored by init for every test, picks nothing.
    int choose = -1;
    // Kind numbers and captions of the browsers shown, in order. Tests read the first or the last
    // entry.
    QList<int> kinds;
    QStringList captions;

    // Records each browser it is asked to show. Fills a page of 10 rows when the browser pages,
    // then picks row choose if it exists. Otherwise it returns an empty result, as a user closing
    // the browser would.
    LookupResult run(LookupBrowser &browser) override
    {
        kinds << browser.kindNumber();
        captions << browser.caption();
        // Paged browsers hold no rows until refill. Setting 10 rows per page gives them a first
        // page to choose from.
        browser.setPageRows(10);
        if (browser.mode() == LookupBrowser::Mode::Page)
            browser.refill();
        return choose >= 0 && choose < browser.rows().size() ? browser.choose(choose) : LookupResult();
    }
};

using test::KeptPrints;
using test::ScriptedPayment;

} // namespace

// Drives the reception window through its widgets, against a demo workspace that is built once.
// Each test gets a new form, while the detail window is shared by all of them.
class TestReceptionForm : public QObject
{
    Q_OBJECT

    test::ScratchDir m_scratch;
    test::StrictMessages m_messages;
    // The guard takes the address of m_messages, so the sink must be declared, and therefore
    // built, above it.
    MessageSinkGuard m_guard{&m_messages};
    ScriptedRunner m_runner;
    // The detail window is made once in initTestCase and passed to every form.
    std::unique_ptr<Tk9DetalleRecepcionForm> m_detail;
    // Declared after m_detail, so on destruction the form goes first, while the detail window it
    // points to still exists.
    std::unique_ptr<Tk9RecepcionForm> m_form;

    // Looks up a widget under the form by its object name. Every helper below reads or drives the
    // window through it.
    template<typename T>
    T *child(const char *name)
    {
        return test::namedChild<T>(m_form.get(), name);
    }
    QString text(const char *label) { return child<QLabel>(label)->text(); }
    TVorelEdit *field(const char *name) { return child<TVorelEdit>(name); }
    TVorelList *items() { return child<TVorelList>("ListaProductos"); }
    TVorelList *purchases() { return child<TVorelList>("ListaCompras"); }

    // Types into a field and leaves it with Enter, as the user does.
    void type(const char *name, const QString &value)
    {
        // Keystrokes go to the focused widget. The focus check stops a disabled or unfocusable
        // field from silently taking no input.
        TVorelEdit *e = field(name);
        QVERIFY2(e && e->isEnabled(), name);
        e->setFocus();
        QCOMPARE(QApplication::focusWidget(), e);
        QTest::keyClicks(QApplication::focusWidget(), value);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    void takeCustomer(const QString &code)
    {
        type("ECodigoCliente", code);
        // The customer field becomes disabled once a code is accepted. This is what the helper
        // uses to tell success from refusal.
        QVERIFY(!field("ECodigoCliente")->isEnabled());
    }

    // Presses Insertar and, in the detail window it opens, runs `fill` and presses Aceptar.
    void insertItem(const std::function<void(Tk9DetalleRecepcionForm &)> &fill = {})
    {
        // The zero timer is set before the click and runs only when an event loop turns. Checking
        // shown after the click proves that it ran while the detail window was open, inside the
        // click itself.
        bool shown = false;
        QTimer::singleShot(0, m_detail.get(), [&] {
            shown = m_detail->isVisible();
            // If the detail window never opened, nothing is filled or pressed, and the check after
            // the click fails.
            if (!shown)
                return;
            if (fill)
                fill(*m_detail);
            // Aceptar closes the detail window and hands the item to the reception window.
            m_detail->findChild<QPushButton *>(QStringLiteral("BAceptar001"))->click();
        });
        QPushButton *insertar = child<QPushButton>("BInsertar003");
        QVERIFY(insertar->isEnabled());
        insertar->click();
        QVERIFY(shown);
        // The reception window is active again once the detail window has closed.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }

    // EMonto2 takes the revision amount and EMonto1 the advance.
    static void setAmounts(Tk9DetalleRecepcionForm &d, const char *revision, const char *advance)
    {
        d.findChild<TVorelNumberEdit *>(QStringLiteral("EMonto2"))->SetInitText(m(revision));
        d.findChild<TVorelNumberEdit *>(QStringLiteral("EMonto1"))->SetInitText(m(advance));
    }

    // Purchase rows are tab-separated text with the product code in the third cell. Returns -1
    // when no row has that product.
    int rowOfPurchase(const QString &product)
    {
        for (int i = 0; i < purchases()->count(); ++i) {
            if (purchases()->item(i)->text().section(u'\t', 2, 2) == product)
                return i;
        }
        return -1;
    }

private slots:
    void initTestCase()
    {
        // The workspace is created and filled once for all tests. Stored documents and customer
        // changes therefore carry over from one test to the next.
        QVERIFY(workspace::createWorkspace(m_scratch.path()));
        QVERIFY(workspace::fillDemoCompany(m_scratch.path()));
        QCOMPARE(loadWorkspace(m_scratch.path()), StartupResult::Ready);
        // Amounts shown in the window use a comma for decimals and a period for thousands, as in
        // 1.234.567,89.
        applySeparators(u',', u'.');
        m_detail = std::make_unique<Tk9DetalleRecepcionForm>();
    }
    void init()
    {
        m_messages.restart();
        // A new runner clears the row choice and the recorded browsers from the previous test.
        m_runner = ScriptedRunner();
        options().FC_MTOREVISION = m("10");
        options().FC_CAMPOFALLA = false; // the demo asks for the faults; the items here have none
        // A 9 % rate makes a revision of 100 show tax 9,00.
        taxDefaults().TasaImpuesto1 = m("9");
        m_form = std::make_unique<Tk9RecepcionForm>(m_detail.get());
        m_form->setBrowserRunner(&m_runner);
        m_form->show();
        // Focus and keystroke checks need the form to be the active window.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    void cleanup()
    {
        // The form is destroyed before the message check, so any question asked while it closes is
        // counted.
        m_form.reset();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    void theWindowStartsEmpty()
    {
        // The title begins with a space.
        QCOMPARE(m_form->windowTitle(), QStringLiteral(" Recepción de Productos"));
        QCOMPARE(QApplication::focusWidget(), field("ECodigoCliente"));
        QCOMPARE(text("LDescripCliente"), QStringLiteral("..."));
        // The shown number is the one after the counter stored in the FC_RMA option.
        QCOMPARE(text("LNumeroDocumento"), nextDocumentNumber(LeerOpcionEntera(QStringLiteral("FC_RMA"))));
        QCOMPARE(text("LFechaDocumento"), formatDate(QDate::currentDate()));
        QCOMPARE(text("LTotal"), QStringLiteral("0,00"));
        QCOMPARE(text("LNroProductos"), QStringLiteral("0"));
        QCOMPARE(text("LNombreImpuesto"), taxDefaults().NombreImpuesto1);
        for (const char *name : {"ECodigoProducto", "ECodigoProductoRMA", "ESerialProducto", "ECodigoInventarioRMA"})
            QVERIFY2(!field(name)->isEnabled(), name);
        QVERIFY(!items()->hasRows());
        QVERIFY(!items()->isEnabled());
        QCOMPARE(child<LookupCombo>("LComboEmp")->currentText(), QStringLiteral("Pedro Ramírez"));
        // Nothing to save or process yet; a stored document can be loaded or voided.
        for (const char *name : {"BGuardar012", "BProcesar026"})
            QVERIFY2(!child<QPushButton>(name)->isEnabled(), name);
        QVERIFY(child<QPushButton>("BCargar013")->isEnabled());
        QVERIFY(m_form->findChild<QAction *>(QStringLiteral("TBAnular"))->isEnabled());
        QVERIFY(!child<QPushButton>("BIncluirCliente003")->isEnabled()); // no customer window given
    }

    void aCustomerIsTakenWithPurchasesOfEveryPeriod()
    {
        // The answer is consumed by the history question that follows the customer.
        m_messages.queueAnswers({Answer::Yes}); // the history is searched too
        takeCustomer(QStringLiteral("C0000001"));
        QCOMPARE(text("LDescripCliente"), QStringLiteral("Inversiones El Ávila, C.A."));
        QVERIFY(text("LDireccion").startsWith(QStringLiteral("Dirección :  ")));
        // Two lines this year and two in the oldest history period.
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Desea realizar la búsqueda en el historial?")});
        // With the history searched, the list holds 4 purchase rows.
        QCOMPARE(purchases()->count(), 4);
        QCOMPARE(text("LRegistrosCompras"), QStringLiteral("Registros : 4"));
        QVERIFY(rowOfPurchase(QStringLiteral("EQ-0001")) >= 0);
        QVERIFY(field("ECodigoProducto")->isEnabled());
        QVERIFY(!field("ESerialProducto")->isEnabled()); // no serial search window yet
        QCOMPARE(QApplication::focusWidget(), field("ECodigoProducto"));
        QCOMPARE(m_form->document().contactName(), QStringLiteral("Inversiones El Ávila, C.A."));
    }

    void anUnknownCustomerIsRefused()
    {
        type("ECodigoCliente", QStringLiteral("NOEXISTE"));
        // An unknown code gives two messages: the lookup's not-found text, then the field's
        // invalid-code text. The field stays enabled and focused.
        QCOMPARE(m_messages.texts(), (QStringList{QStringLiteral("Código  [NOEXISTE]  no encontrado"),
                                                  QStringLiteral("Código invalido.")}));
        QVERIFY(field("ECodigoCliente")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), field("ECodigoCliente"));
        QVERIFY(!field("ECodigoProducto")->isEnabled());
        QCOMPARE(text("LDescripCliente"), QStringLiteral("..."));
    }

    void anItemEnteredThroughTheControlsMakesTheTotals()
    {
        m_messages.queueAnswers({Answer::No}); // no history search
        takeCustomer(QStringLiteral("C0000002"));
        type("ECodigoProducto", QStringLiteral("EQ-0002"));
        QCOMPARE(text("LDescripProducto"), QStringLiteral("Laptop Lenovo IdeaPad 3 15ITL6"));
        QVERIFY(!field("ECodigoInventarioRMA")->isEnabled()); // one source at a time
        insertItem([](Tk9DetalleRecepcionForm &d) {
            QCOMPARE(d.findChild<QLabel *>(QStringLiteral("LStatus"))->text(), QStringLiteral("Modo Inserción"));
            QCOMPARE(d.findChild<TVorelEdit *>(QStringLiteral("ESerialProducto"))->text(), QStringLiteral("S/N"));
            setAmounts(d, "100", "50");
        });
        QCOMPARE(items()->count(), 1);
        QVERIFY(items()->isEnabled());
        const QStringList cells = items()->item(0)->text().split(u'\t');
        // The first cells are the line number, the product code and the serial. S/N is used
        // because none was chosen.
        QCOMPARE(cells.mid(0, 3), (QStringList{QStringLiteral("1"), QStringLiteral("EQ-0002"), QStringLiteral("S/N")}));
        QCOMPARE(cells.at(4), QStringLiteral("Pedro Ramírez"));
        QCOMPARE(cells.at(5), QStringLiteral("Servicio"));
        QCOMPARE(text("LRegistrosProductos"), QStringLiteral("Registros :1"));
        // Total shows the revision 100. Tax is 100 × 9 % = 9. Operation = 100 + 9 + advance 50 =
        // 159.
        QCOMPARE(text("LTotal"), QStringLiteral("100,00"));
        QCOMPARE(text("LImpuesto"), QStringLiteral("9,00"));
        QCOMPARE(text("LTotalAdelanto"), QStringLiteral("50,00"));
        QCOMPARE(text("LTotalOperacion"), QStringLiteral("159,00"));
        QCOMPARE(text("LNroProductos"), QStringLiteral("1"));
        // The product fields are empty again; Insertar waits for the next product.
        QVERIFY(field("ECodigoProducto")->text().isEmpty());
        QVERIFY(field("ECodigoInventarioRMA")->isEnabled());
        // Insertar stays disabled until another product is entered.
        QVERIFY(!child<QPushButton>("BInsertar003")->isEnabled());
        QVERIFY(child<QPushButton>("BModificar005")->isEnabled());

        // The same product without a serial again is refused.
        type("ECodigoProducto", QStringLiteral("EQ-0002"));
        m_messages.clear();
        // The detail window still opens and Aceptar is pressed. It is the document that refuses
        // the item.
        insertItem();
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Producto ya introducido.")});
        QCOMPARE(items()->count(), 1);

        // Removing the last item brings the empty list back.
        items()->setCurrentRow(0);
        m_messages.clear();
        m_messages.queueAnswers({Answer::Yes});
        child<QPushButton>("BBorrar004")->click();
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Desea Eliminar el ítem seleccionado?")});
        QVERIFY(!items()->hasRows());
        QVERIFY(!items()->isEnabled());
        QVERIFY(!child<QPushButton>("BModificar005")->isEnabled());
        QVERIFY(!child<QPushButton>("BBorrar004")->isEnabled());
        QCOMPARE(text("LTotalOperacion"), QStringLiteral("0,00"));
        QCOMPARE(text("LRegistrosProductos"), QStringLiteral("Registros : 0"));
    }

    void aPurchaseBringsItsSerialAndInvoice()
    {
        m_messages.queueAnswers({Answer::Yes}); // the history is searched too
        takeCustomer(QStringLiteral("C0000001"));
        // The purchase of EQ-0001 comes with a real serial in cell 3, not S/N. Its invoice number
        // is in cell 0.
        const int row = rowOfPurchase(QStringLiteral("EQ-0001"));
        QVERIFY(row >= 0);
        const QStringList cells = purchases()->item(row)->text().split(u'\t');
        QVERIFY(cells.at(3) != QStringLiteral("S/N"));
        // Emitting the signal stands in for the user's double click on the row.
        emit purchases()->itemDoubleClicked(purchases()->item(row));
        QCOMPARE(field("ECodigoProducto")->text(), QStringLiteral("EQ-0001"));
        QString serialShown;
        insertItem([&serialShown](Tk9DetalleRecepcionForm &d) {
            serialShown = d.findChild<TVorelEdit *>(QStringLiteral("ESerialProducto"))->text();
            QCOMPARE(d.findChild<TVorelEdit *>(QStringLiteral("EFacturaDoc"))->text().isEmpty(), false);
        });
        QCOMPARE(serialShown, cells.at(3));
        const TRMAReg &item = m_form->document().items().first();
        QCOMPARE(item.serial, cells.at(3));
        // The item takes the purchase's invoice and serial and is marked as coming from the host
        // inventory.
        QCOMPARE(item.invoice, cells.at(0));
        QVERIFY(item.fromHost);
        // The invoice is used once.
        QVERIFY(m_form->document().invoiceReference().isEmpty());
    }

    void serviceProductsAndEarlierReceptions()
    {
        m_messages.queueAnswers({Answer::No});
        takeCustomer(QStringLiteral("C0000003"));
        // A code from the service inventory gives an item that is not from the host.
        type("ECodigoInventarioRMA", QStringLiteral("00000004"));
        QCOMPARE(text("LDescripInventarioRMA"), QStringLiteral("Laptop (equipo del cliente)"));
        insertItem();
        QCOMPARE(m_form->document().items().size(), 1);
        QVERIFY(!m_form->document().items().first().fromHost);

        // An earlier received item through the received-items browser.
        m_runner.choose = 0;
        child<QPushButton>("BCodigoProductoRMA006")->click();
        // The runner recorded the browser's kind number and caption, so the test can check which
        // browser the button opened.
        QCOMPARE(m_runner.kinds.last(), 17);
        QCOMPARE(m_runner.captions.last(), QStringLiteral("Documentos RMA"));
        const QString previous = m_form->document().previousReception();
        QVERIFY(!previous.isEmpty());
        QCOMPARE(field("ECodigoProductoRMA")->text(), previous);
        insertItem();
        QCOMPARE(m_form->document().items().size(), 2);
        // The previous reception chosen in the browser is copied into the new item, and the item
        // counts as from the host.
        QCOMPARE(m_form->document().items().last().previousReception, previous);
        QVERIFY(m_form->document().items().last().fromHost);
    }

    void anUnknownProductIsRefused()
    {
        m_messages.queueAnswers({Answer::No});
        takeCustomer(QStringLiteral("C0000003"));
        m_messages.clear();
        type("ECodigoProducto", QStringLiteral("NADA"));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Código invalido.")});
        QCOMPARE(text("LDescripProducto"), QStringLiteral("..."));
        // After an invalid code there is no product, so Insertar stays disabled.
        QVERIFY(!child<QPushButton>("BInsertar003")->isEnabled());
        // Emptying the field gives the other sources back.
        field("ECodigoProducto")->setFocus();
        QCOMPARE(QApplication::focusWidget(), field("ECodigoProducto"));
        // Select-all followed by Backspace empties the field the way a user would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QVERIFY(field("ECodigoInventarioRMA")->isEnabled());
    }

    void itemCommandsNeedACustomer()
    {
        // With no customer taken, the command stops at the customer check and shows only that
        // message.
        m_form->itemCommand(int(ItemCommand::Modificar));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Primero introduzca un cliente.")});
    }

    void modifyingAnItemChangesTheTotals()
    {
        m_messages.queueAnswers({Answer::No});
        takeCustomer(QStringLiteral("C0000002"));
        type("ECodigoProducto", QStringLiteral("EQ-0002"));
        insertItem([](Tk9DetalleRecepcionForm &d) { setAmounts(d, "20", "0"); });
        items()->setCurrentRow(0);
        bool shown = false;
        // Same zero-timer technique as insertItem, here for Modificar. The detail window must open
        // in edit mode with the stored values.
        QTimer::singleShot(0, m_detail.get(), [&] {
            shown = m_detail->isVisible();
            QCOMPARE(m_detail->findChild<QLabel *>(QStringLiteral("LStatus"))->text(), QStringLiteral("Modo Edición"));
            setAmounts(*m_detail, "30", "5");
            // Quantity 2 becomes the product count. The revision of 30 replaces 20 in the total,
            // and the item keeps line number 1.
            m_detail->findChild<TVorelNumberEdit *>(QStringLiteral("ECantidadProductos"))->SetInitText(2.0);
            m_detail->findChild<QPushButton *>(QStringLiteral("BAceptar001"))->click();
        });
        child<QPushButton>("BModificar005")->click();
        QVERIFY(shown);
        m_form->activateWindow();
        QCOMPARE(text("LTotal"), QStringLiteral("30,00"));
        QCOMPARE(text("LTotalAdelanto"), QStringLiteral("5,00"));
        QCOMPARE(text("LNroProductos"), QStringLiteral("2"));
        QCOMPARE(m_form->document().items().first().lineNumber, 1);
    }

    void theContactPhoneCanBeSavedToTheCustomer()
    {
        m_messages.queueAnswers({Answer::No});
        takeCustomer(QStringLiteral("C0000005"));
        // The contact panel opens and disables the main page until it is closed.
        m_form->contacto();
        QVERIFY(child<QWidget>("PanelContacto")->isVisible());
        QVERIFY(!child<QWidget>("PanelPagina")->isEnabled());
        field("ETelefonoContacto")->setText(QStringLiteral("0414-1234567"));
        m_messages.clear();
        m_messages.queueAnswers({Answer::Yes});
        // Saving the phone asks before writing it to the customer. With Yes, the new phone is
        // stored in the customer table and kept on the document.
        child<QPushButton>("BGuardarTlf012")->click();
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Desea cambiar el campo teléfono en k9?")});
        QVERIFY(!child<QWidget>("PanelContacto")->isVisible());
        QVERIFY(child<QWidget>("PanelPagina")->isEnabled());
        QCOMPARE(m_form->document().contactPhone(), QStringLiteral("0414-1234567"));
        QCOMPARE(m_form->tables().customer(QStringLiteral("C0000005"))->phone, QStringLiteral("0414-1234567"));
        // The header shows the phone now stored.
        QCOMPARE(text("LTelefono"), QStringLiteral("Teléfono  :  0414-1234567"));
    }

    void todaysAppointmentBecomesTheItem()
    {
        // The appointment browser picks its first appointment. That one choice sets the customer
        // and adds one service item.
        m_runner.choose = 0;
        m_form->citasDeHoy();
        QCOMPARE(m_runner.kinds.last(), 24);
        QVERIFY(m_form->document().hasCustomer());
        QCOMPARE(m_form->document().items().size(), 1);
        const TRMAReg &item = m_form->document().items().first();
        QCOMPARE(item.fromAppointment, quint8(1));
        QCOMPARE(item.receivedAs, int(ReceivedAs::Servicio));
        // The revision of the appointment item is the FC_MTOREVISION of 10 set in init.
        QCOMPARE(item.revisionAmount, m("10"));
        QVERIFY(!item.description.isEmpty());
        QVERIFY(!field("ECodigoCliente")->isEnabled());
        QCOMPARE(text("LTotal"), QStringLiteral("10,00"));
        QVERIFY(child<QPushButton>("BModificar005")->isEnabled());
    }

    void cancellingAndClosingAsk()
    {
        m_messages.queueAnswers({Answer::No});
        takeCustomer(QStringLiteral("C0000002"));
        type("ECodigoProducto", QStringLiteral("EQ-0002"));
        insertItem();
        m_messages.clear();
        // The first No answers the cancel question, so the items stay. The second No answers the
        // close question, so the window stays open.
        m_messages.queueAnswers({Answer::No, Answer::No}); // the reception is kept, the window too
        child<QPushButton>("BCancelar002")->click();
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Desea cancelar la recepción?")});
        QVERIFY(m_form->document().hasItems());
        m_form->close();
        QVERIFY(m_form->isVisible());
        QCOMPARE(m_messages.texts().last(), QStringLiteral("Desea cancelar y cerrar el modulo de recepción?"));

        m_messages.queueAnswers({Answer::Yes});
        // A Yes to cancelling empties the window and brings back the customer field.
        child<QPushButton>("BCancelar002")->click();
        QVERIFY(!m_form->document().hasCustomer());
        QVERIFY(field("ECodigoCliente")->isEnabled());
        QVERIFY(!items()->hasRows());
        QCOMPARE(text("LDescripCliente"), QStringLiteral("..."));
        m_messages.clear();
        m_form->close(); // nothing to lose: no question
        QVERIFY(!m_form->isVisible());
        QVERIFY(m_messages.entries().isEmpty());
    }

    void theCustomerWindowHookAddsACustomer()
    {
        // The hook returns the code of the customer it created, and the window takes that
        // customer, asking about the history as for a typed code.
        m_form->setAddCustomer([](QWidget *) { return QStringLiteral("C0000004"); });
        m_messages.queueAnswers({Answer::No});
        QPushButton *add = child<QPushButton>("BIncluirCliente003");
        QVERIFY(add->isEnabled());
        add->click();
        QCOMPARE(text("LDescripCliente"), QStringLiteral("María Fernanda González"));
        QVERIFY(!add->isEnabled());
    }

    void procesarStoresPrintsAndShowsTheChange()
    {
        ScriptedPayment payment;
        // One cash payment of 120 at factor 1, returned with change 11. The items come to 100 + 9
        // % tax = 109, so 120 − 109 = 11.
        TFormaPago cash;
        cash.type = PaymentKind::Efectivo;
        cash.amount = m("120");
        cash.factor = m("1");
        payment.result = {false, {cash}, m("11")};
        KeptPrints prints;
        // The payment and print steps are replaced by test doubles, so no payment window opens.
        // The prints are kept for inspection.
        m_form->setPaymentStep(&payment);
        m_form->setPrintStep(&prints);
        m_messages.queueAnswers({Answer::No}); // no history search
        takeCustomer(QStringLiteral("C0000002"));
        type("ECodigoProducto", QStringLiteral("EQ-0002"));
        insertItem([](Tk9DetalleRecepcionForm &d) { setAmounts(d, "100", "0"); });
        QVERIFY(child<QPushButton>("BGuardar012")->isEnabled());
        // Once a customer is taken, Cargar is disabled.
        QVERIFY(!child<QPushButton>("BCargar013")->isEnabled());
        const QString number = text("LNumeroDocumento");
        m_messages.queueAnswers({Answer::Yes});
        child<QPushButton>("BProcesar026")->click();

        // One document is printed, under the number shown before processing. The window then
        // empties and moves on to the next number.
        QCOMPARE(prints.documents.size(), 1);
        QCOMPARE(prints.documents.first().number, number);
        QVERIFY(child<QFrame>("PanelVuelto")->isVisible());
        QCOMPARE(text("LVuelto"), taxDefaults().SimboloMoneda + QStringLiteral(" 11,00"));
        QCOMPARE(text("LVueltoTotal"), taxDefaults().SimboloMoneda + QStringLiteral(" 109,00"));
        QCOMPARE(text("LVueltoCancelado"), taxDefaults().SimboloMoneda + QStringLiteral(" 120,00"));
        QVERIFY(!items()->hasRows());
        QCOMPARE(text("LNumeroDocumento"), nextDocumentNumber(number.toLongLong()));
    }

    void cargarBringsThePendingDocumentBack()
    {
        m_messages.queueAnswers({Answer::No}); // no history search
        // Cargar's browser picks its first pending document. The demo data behind that row has
        // customer C0000007 and one item.
        m_runner.choose = 0;
        child<QPushButton>("BCargar013")->click();
        QCOMPARE(m_runner.kinds.value(0), 16);
        QVERIFY(!m_messages.texts().contains(QStringLiteral("Error al cargar documento RMA.")));
        QCOMPARE(field("ECodigoCliente")->text(), QStringLiteral("C0000007"));
        QCOMPARE(items()->count(), 1);
        QVERIFY(child<QPushButton>("BGuardar012")->isEnabled());
        QVERIFY(child<QPushButton>("BProcesar026")->isEnabled());
        QVERIFY(!child<QPushButton>("BInsertar003")->isEnabled());
        QCOMPARE(m_form->document().loadedCode(), QString(kPendingDocumentCode));
    }

    // Processed and reprinted through the reception's print formats, then voided: each print
    // is a PDF file in the print directory.
    void processedReprintedAndVoided()
    {
        QTemporaryDir printDir;
        // The environment variable sends prints to the temporary directory, so the PDFs can be
        // counted. It is unset at the end.
        qputenv("K9RMA_PRINT_DIR", printDir.path().toUtf8());
        const auto pdfs = [&] { return QDir(printDir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(); };
        const QString formats = workspace::Dirs(m_scratch.path()).formats;
        QVERIFY(workspace::installDefaultFormats(formats));
        // The reception's print formats are installed in the workspace, and the print step is
        // pointed at them.
        paths().DirFormatos = formats;
        m_messages.queueAnswers({Answer::No}); // no history search
        takeCustomer(QStringLiteral("C0000002"));
        type("ECodigoProducto", QStringLiteral("EQ-0002"));
        // A serial no other test stores: no duplicate question, whatever ran before.
        insertItem([](Tk9DetalleRecepcionForm &d) {
            setAmounts(d, "0", "0");
            d.findChild<TVorelEdit *>(QStringLiteral("ESerialProducto"))->setText(QStringLiteral("PF1R8Q2Z"));
        });
        m_messages.clear();
        m_messages.queueAnswers({Answer::Yes});
        child<QPushButton>("BProcesar026")->click();
        QVERIFY2(!m_messages.texts().contains(QStringLiteral("Error al imprimir el documento.")),
                 qPrintable(m_messages.texts().join(u'/')));
        QCOMPARE(pdfs(), 1);

        m_runner.choose = 0;
        // The reprint action is found by its text, and its browser picks the first stored
        // document.
        for (QAction *a : m_form->findChildren<QAction *>()) {
            if (a->text() == QStringLiteral("Reimpresión")) {
                a->trigger();
                break;
            }
        }
        QCOMPARE(m_runner.kinds.last(), 16);
        // A reprint writes a second PDF file.
        QCOMPARE(pdfs(), 2);

        m_messages.clear();
        m_messages.queueAnswers({Answer::Yes});
        // Voiding asks first. After the Yes, the last message confirms the document was voided.
        m_form->findChild<QAction *>(QStringLiteral("TBAnular"))->trigger();
        QCOMPARE(m_messages.texts().last(), QStringLiteral("El documento RMA fue anulado."));
        qunsetenv("K9RMA_PRINT_DIR");
    }

    // Cargar takes a stored document into an empty window only: it is unavailable from the
    // moment a customer is taken until the document is cancelled.
    void cargarIsUnavailableWhileACustomerIsEntered()
    {
        // The menu action is matched by its text, mnemonic included.
        QAction *cargar = nullptr;
        for (QAction *a : m_form->findChildren<QAction *>())
            if (a->text() == QStringLiteral("&Cargar"))
                cargar = a;
        QVERIFY(cargar);
        QVERIFY(child<QPushButton>("BCargar013")->isEnabled());
        QVERIFY(cargar->isEnabled());
        m_messages.queueAnswers({Answer::No}); // no history search
        takeCustomer(QStringLiteral("C0000002"));
        QVERIFY(!child<QPushButton>("BCargar013")->isEnabled());
        QVERIFY(!cargar->isEnabled());
        child<QPushButton>("BCancelar002")->click(); // no items: nothing asked
        QVERIFY(child<QPushButton>("BCargar013")->isEnabled());
        QVERIFY(cargar->isEnabled());
    }

    // While the customer's purchases are searched the menus are out of reach too: a command
    // taken meanwhile would get this customer's purchases.
    void theMenusWaitForThePurchaseSearch()
    {
        bool menusDuringSearch = true;
        // The sink calls this while a question is pending. The menu bar's state is recorded at the
        // history question, which comes before the purchase search.
        m_messages.whileAsking = [&](const QString &question) {
            if (question == QStringLiteral("Desea realizar la búsqueda en el historial?"))
                menusDuringSearch = child<QMenuBar>("MenuRecepcion")->isEnabled();
        };
        m_messages.queueAnswers({Answer::Yes});
        takeCustomer(QStringLiteral("C0000001"));
        QVERIFY(!menusDuringSearch);
        QVERIFY(child<QMenuBar>("MenuRecepcion")->isEnabled());
    }

    // The amounts of the item list show whole at the window's size, with their thousands
    // separators; the purchases show whole quantities.
    void theListsShowWholeAmountsAndQuantities()
    {
        m_messages.queueAnswers({Answer::Yes}); // the history is searched too
        takeCustomer(QStringLiteral("C0000001"));
        const int purchase = rowOfPurchase(QStringLiteral("EQ-0001"));
        QVERIFY(purchase >= 0);
        // The quantity in cell 6 of the purchase row shows as a whole 1, with no decimals.
        QCOMPARE(purchases()->item(purchase)->text().section(u'\t', 6, 6), QStringLiteral("1"));

        type("ECodigoProducto", QStringLiteral("EQ-0002"));
        // The amounts are chosen to need thousands separators. The advance of 1.234.567,89 is the
        // widest value in its column.
        insertItem([](Tk9DetalleRecepcionForm &d) { setAmounts(d, "45.75", "1234567.89"); });
        type("ECodigoProducto", QStringLiteral("EQ-0003"));
        insertItem([](Tk9DetalleRecepcionForm &d) { setAmounts(d, "9876543.21", "0"); });
        QCOMPARE(items()->count(), 2);
        // Lets queued events run before column widths are read.
        QTest::qWait(0);

        const QHeaderView *header = items()->header();
        const QFontMetrics metrics(items()->font());
        const int viewport = items()->viewport()->width();
        // Column 8 shows the advance and column 9 the revision. For example, row 0 shows
        // 1.234.567,89 and then 45,75.
        const QStringList expected[] = {{QStringLiteral("1.234.567,89"), QStringLiteral("45,75")},
                                        {QStringLiteral("0,00"), QStringLiteral("9.876.543,21")}};
        for (int row = 0; row < 2; ++row) {
            for (int column : {8, 9}) {
                // The delegate gives the text it draws for each column of the row.
                const QString cell = items()->rowDelegate()->cellText(items()->model()->index(row, 0), column);
                QCOMPARE(cell, expected[row].at(column - 8));
                const int width = header->sectionSize(column);
                // The text plus 4 pixels of margin must fit its section, so amounts are not
                // elided.
                QVERIFY2(metrics.horizontalAdvance(cell) + 4 <= width, qPrintable(cell));
                // Each section must end inside the viewport, so the amounts are visible without
                // horizontal scrolling.
                QVERIFY2(header->sectionPosition(column) + width <= viewport,
                         qPrintable(QStringLiteral("column %1 ends at %2 of %3")
                                        .arg(column)
                                        .arg(header->sectionPosition(column) + width)
                                        .arg(viewport)));
            }
        }
    }
};

// Widgets need a full GUI application, so this test uses QTEST_MAIN.
QTEST_MAIN(TestReceptionForm)
#include "tst_receptionform.moc"
