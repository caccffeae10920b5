// The document commands of the budget/service window on a copy of the demo company, driven by
// keys where a user's keys go: a new budget saved with Alt+G, reloaded with "C&argar",
// totalized with a payment that returns change, a service order totalized, the stored
// documents browsed and reprinted, and when each command may be used.
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "data/TableHelpers.h"
#include "data/Workspace.h"
#include "service/ui/Tk9PresupuestoRMAForm.h"
#include "support/FormChildren.h"
#include "support/DemoCopy.h"
#include "support/FocusKeys.h"
#include "support/ReceptionStandIns.h"
#include "support/ScriptedBrowser.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>
#include <QtTest>

#include <memory>

using namespace k9;

namespace {

// A received RMA of the demo with two items and no document yet.
const QString kReceivedRma = QStringLiteral("00000004");
// The part code typed into EPieza for every inserted line.
const QString kPart = QStringLiteral("RP-0002");
const QString kTechnician = QStringLiteral("V001");

// The exact question texts; the tests compare the recorded texts with these, in the order they
// were asked.
const QString kSave = QStringLiteral("Desea guardar el documento?");
const QString kTotalize = QStringLiteral("Desea totalizar el documento?");
const QString kPrint = QStringLiteral("Desea imprimir el documento?");
const QString kContact = QStringLiteral(
    "La persona contacto del Doc. RMA se encuentra \"No contactado\".  Desea cambiar el estatus a \"Contactado\"?");

// One cash payment line. The tests overpay with it, so the payment step reports change.
TFormaPago cash(Money amount)
{
    TFormaPago line;
    line.type = PaymentKind::Efectivo;
    line.amount = amount;
    line.factor = Money::fromUnits(1);
    return line;
}

} // namespace

class TestPresupuestoCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ScratchDir> m_scratch;
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    test::ScriptedRunner m_runner;
    // result is what the payment step returns, and requests records each call, including the
    // amount due.
    test::ScriptedPayment m_payment;
    // Records each printed document (its kind and number) and, for reprints, a flag in reprints.
    test::KeptPrints m_prints;
    std::unique_ptr<Tk9PresupuestoRMAForm> m_form;

    template<typename T>
    T *child(const char *name)
    {
        return test::namedChild<T>(m_form.get(), name);
    }
    QString text(const char *label) { return child<QLabel>(label)->text(); }
    TVorelEdit *field(const char *name) { return child<TVorelEdit>(name); }
    TVorelList *lines() { return child<TVorelList>("SListPresupuesto"); }
    QPushButton *pushButton(const char *name) { return child<QPushButton>(name); }
    // Matches the action's text exactly, "&" included, across every action under the menu bar. It
    // returns null with a warning when none matches.
    QAction *fileItem(const QString &text)
    {
        for (QAction *a : child<QMenuBar>("MenuPresupuesto")->findChildren<QAction *>())
            if (a->text() == text)
                return a;
        qWarning("no menu item %s", qPrintable(text));
        return nullptr;
    }

    void open(ServiceMode mode)
    {
        m_form = std::make_unique<Tk9PresupuestoRMAForm>(mode, QStringLiteral("Servicio Técnico"));
        m_form->setBrowserRunner(&m_runner);
        m_form->setPaymentStep(&m_payment);
        m_form->setPrintStep(&m_prints);
        QVERIFY(test::showActive(m_form.get()));
    }
    void typeAndLeave(const char *name, const QString &value)
    {
        // Leaving with Tab, rather than only typing, is what the window reacts to for this field.
        test::typeAndPress(m_form.get(), child<QWidget>(name), value, Qt::Key_Tab);
    }
    void pressMnemonic(Qt::Key key) { test::pressMnemonic(m_form.get(), key); }
    void attach(const QString &rma)
    {
        STEP(typeAndLeave("ERMA", rma));
        // A read-only ERMA field is the sign that the RMA was accepted and attached.
        QVERIFY2(field("ERMA")->isReadOnly(), "the RMA was not attached");
    }
    // A line of the plain part, inserted by its shortcut, then given `status` (its first
    // letter typed in the status panel).
    void insertLine(const QString &service, const QString &status)
    {
        STEP(typeAndLeave("ETecnico", kTechnician));
        STEP(typeAndLeave("EPieza", kPart));
        STEP(typeAndLeave("EDescripServ", service));
        // Rows are counted before the insert; `before` is also the index of the new row, which is
        // selected below.
        const int before = lines()->rowCountOwn();
        STEP(pressMnemonic(Qt::Key_I));
        QCOMPARE(lines()->rowCountOwn(), before + 1);
        QVERIFY(test::focusOn(lines()));
        lines()->setCurrentRow(before);
        // The first Return opens the status panel on the selected row. The second Return, followed
        // by the status's first letter, selects it in ComboBStatus, and Down then closes the
        // panel.
        test::pressOnFocus(m_form.get(), Qt::Key_Return);
        QVERIFY(m_form->statusPanelOpen());
        test::pressOnFocus(m_form.get(), Qt::Key_Return);
        test::typeIntoFocus(m_form.get(), status.left(1));
        QCOMPARE(child<QComboBox>("ComboBStatus")->currentText(), status);
        test::pressOnFocus(m_form.get(), Qt::Key_Down);
        QVERIFY(!m_form->statusPanelOpen());
    }
    // Reads the first column of the first row from the scratch RMA database. A failed query or an
    // empty result gives an invalid QVariant, so the callers get 0.
    QVariant stored(const QString &sql, const QVariantMap &values)
    {
        auto db = m_scratch->database(paths().DirRMA);
        Query q(*db);
        if (!q.run(sql, values) || !q.next())
            return QVariant();
        return q.value(0);
    }
    // The newest operation of that type for the RMA. When there is none, MAX yields NULL, which
    // becomes 0, and the `key > 0` checks fail.
    qint64 storedOperation(const QString &rma, int type)
    {
        return stored(QStringLiteral("SELECT MAX(FRI_AUTOINCREMENT) FROM k9RMAOperaciones WHERE FRI_DOCRMA = :r AND FRI_TIPO = :t"),
                      {{QStringLiteral(":r"), rma}, {QStringLiteral(":t"), type}})
            .toLongLong();
    }
    // The state after a save or a totalization: no document, an empty and editable ERMA, no lines,
    // and only "C&argar" enabled.
    void expectEmptyWindow()
    {
        QVERIFY(!m_form->document().isOpen());
        QVERIFY(!field("ERMA")->isReadOnly());
        QVERIFY(field("ERMA")->text().isEmpty());
        QVERIFY(!lines()->hasRows());
        QVERIFY(!pushButton("BGuardar012")->isEnabled());
        QVERIFY(!pushButton("BTotalizar026")->isEnabled());
        QVERIFY(pushButton("BCargar013")->isEnabled());
    }

private slots:
    void init()
    {
        m_messages.restart();
        m_runner = test::ScriptedRunner();
        m_payment = test::ScriptedPayment();
        m_prints = test::KeptPrints();
        m_scratch = std::make_unique<test::ScratchDir>();
        QVERIFY(test::copyDemoWorkspace(m_scratch->path()));
        QCOMPARE(loadWorkspace(m_scratch->path()), StartupResult::Ready);
        // Fixed separators keep the formatted amounts compared below the same in every test.
        applySeparators(u',', u'.');
    }
    void cleanup()
    {
        // The form goes first, since it works on the database inside the scratch directory deleted
        // next.
        m_form.reset();
        m_scratch.reset();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    // A budget's whole way through the window: saved new, reloaded, totalized with a payment
    // that returns change, the change handed over.
    void aBudgetIsSavedReloadedAndTotalized()
    {
        STEP(open(ServiceMode::Budget));
        // The number shown before saving; after the save the next number is shown, e.g. "00000007"
        // becomes "00000008".
        const QString number = text("LDocumento");
        STEP(attach(kReceivedRma));
        STEP(insertLine(QStringLiteral("Cambio de fuente"), QStringLiteral("Aprobado")));

        // Answers are consumed in order: Yes to saving, No to printing, so nothing is printed.
        m_messages.queueAnswers({Answer::Yes, Answer::No}); // save; not printed
        STEP(pressMnemonic(Qt::Key_G));
        QCOMPARE(m_messages.texts(), (QStringList{kSave, kPrint}));
        QVERIFY(m_prints.documents.isEmpty());
        STEP(expectEmptyWindow());
        QCOMPARE(QApplication::focusWidget(), field("ERMA"));
        QCOMPARE(text("LDocumento"), QString::number(number.toInt() + 1).rightJustified(8, u'0'));
        // Type 3 is the type the budget browser offers, as storedDocumentsAreBrowsedAndReprinted
        // checks; the newest such operation is the budget just saved.
        const qint64 key = storedOperation(kReceivedRma, 3);
        QVERIFY(key > 0);

        // "C&argar" offers the pending budgets; the one chosen is open again, editable.
        m_runner.chooseKey = QString::number(key);
        STEP(pressMnemonic(Qt::Key_A));
        QCOMPARE(m_runner.captions.last(), QStringLiteral("Presupuestos"));
        QVERIFY(m_runner.keys.last().contains(QString::number(key)));
        QCOMPARE(field("ERMA")->text(), kReceivedRma);
        // The reloaded budget shows its own number again, not the next free one.
        QCOMPARE(text("LDocumento"), number);
        QCOMPARE(lines()->rowCountOwn(), 1);
        QVERIFY(pushButton("BTotalizar026")->isEnabled());
        QVERIFY(!pushButton("BCargar013")->isEnabled());

        // Totalized: paid 5 over what is due, the change shown until it is handed over.
        const ServiceTotals totals = m_form->document().lines().totals();
        // The amount due is the approved total with tax less the advance, and the payment request
        // must carry exactly this figure.
        const Money due = totals.approvedWithTax - totals.advance;
        // The payment answers with a single cash line of due + 5 and change of 5.
        m_payment.result = {false, {cash(due + Money::fromUnits(5))}, Money::fromUnits(5)};
        // The save's questions are cleared, so only the totalization's questions are compared.
        m_messages.restart();
        m_messages.queueAnswers({Answer::Yes, Answer::Yes}); // totalize, contacted
        STEP(pressMnemonic(Qt::Key_T));
        QCOMPARE(m_messages.texts(), (QStringList{kTotalize, kContact}));
        QCOMPARE(m_payment.requests.size(), 1);
        QCOMPARE(m_payment.requests.front().due, due);
        QCOMPARE(m_prints.documents.size(), 1);
        // Kind 29 is the print of a totalized budget; the service order below prints kind 30.
        QCOMPARE(m_prints.documents.front().kind, 29);
        QCOMPARE(m_prints.documents.front().number, number);
        // After totalizing, the stored budget operation has status 1.
        QCOMPARE(stored(QStringLiteral("SELECT FRI_STATUS FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT = :k"),
                        {{QStringLiteral(":k"), key}})
                     .toInt(),
                 1);

        auto *panel = child<QFrame>("PanelVuelto");
        QVERIFY(panel->isVisible());
        // Each change label is the currency symbol and a space, followed by the trimmed amount.
        const QString symbol = taxDefaults().SimboloMoneda + u' ';
        QCOMPARE(text("LVuelto"), symbol + formatAmountTrimmed(Money::fromUnits(5)));
        QCOMPARE(text("LVueltoTotal"), symbol + formatAmountTrimmed(due));
        QCOMPARE(text("LVueltoCancelado"), symbol + formatAmountTrimmed(due + Money::fromUnits(5)));
        // While the change panel is up, the page, the menu, the tool bar and "C&argar" are all
        // disabled, and focus sits on the accept button.
        QVERIFY(!child<QWidget>("PanelPagina")->isEnabled());
        QVERIFY(!child<QMenuBar>("MenuPresupuesto")->isEnabled());
        QVERIFY(!child<QToolBar>("ToolBarPresupuesto")->isEnabled());
        QVERIFY(!pushButton("BCargar013")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), child<QPushButton>("BAceptarVuelto001"));
        // Space presses the focused accept button, which hides the panel and re-enables
        // everything.
        test::pressOnFocus(m_form.get(), Qt::Key_Space);
        QVERIFY(!panel->isVisible());
        QVERIFY(child<QWidget>("PanelPagina")->isEnabled());
        QVERIFY(child<QMenuBar>("MenuPresupuesto")->isEnabled());
        QVERIFY(child<QToolBar>("ToolBarPresupuesto")->isEnabled());
        STEP(expectEmptyWindow());
        QCOMPARE(QApplication::focusWidget(), field("ERMA"));
        // Totalized, it is no longer offered to "C&argar".
        m_runner.chooseKey.clear();
        // With no key chosen, the browse only lists; the totalized budget's key is no longer among
        // those offered.
        STEP(pressMnemonic(Qt::Key_A));
        QVERIFY(!m_runner.keys.last().contains(QString::number(key)));
        QVERIFY(!m_form->document().isOpen());
    }

    // A service order totalized: printed, the RMA delivered, the appointments hook told when
    // the option asks for it.
    void aServiceOrderIsTotalized_data()
    {
        QTest::addColumn<bool>("appointments");
        QTest::newRow("appointments shown") << true;
        QTest::newRow("no appointments") << false;
    }
    void aServiceOrderIsTotalized()
    {
        QFETCH(bool, appointments);
        // The appointments option decides whether the tasks hook is called on totalizing.
        options().FC_VISUALIZARCITA = appointments;
        STEP(open(ServiceMode::Service));
        QStringList hooked;
        // The hook records "rma/productCode" for each call, so the test can check which product it
        // received.
        m_form->setTasksHook([&](const QString &rma, const TProductos &product) {
            hooked << rma + u'/' + product.productCode;
        });
        STEP(attach(kReceivedRma));
        const QString firstProduct = m_form->document().lines().products().first().productCode;
        STEP(insertLine(QStringLiteral("Cambio de fuente"), QStringLiteral("Terminado")));
        m_messages.queueAnswers({Answer::Yes, Answer::Yes}); // totalize, contacted
        STEP(pressMnemonic(Qt::Key_T));
        QCOMPARE(m_messages.texts(), (QStringList{kTotalize, kContact}));
        // A service order is totalized without asking for a payment.
        QVERIFY(m_payment.requests.isEmpty());
        QCOMPARE(m_prints.documents.size(), 1);
        QCOMPARE(m_prints.documents.front().kind, 30);
        // After totalizing the service order, the RMA's document status is stored as 8.
        QCOMPARE(stored(QStringLiteral("SELECT RMA_STATUSDOC FROM k9Recepcion WHERE RMA_CODIGO = :r"),
                        {{QStringLiteral(":r"), kReceivedRma}})
                     .toInt(),
                 8);
        // With the option on, the hook runs once, for the first product of the RMA; with it off,
        // never.
        QCOMPARE(hooked, appointments ? QStringList{kReceivedRma + u'/' + firstProduct} : QStringList());
        QVERIFY(!child<QFrame>("PanelVuelto")->isVisible());
        STEP(expectEmptyWindow());
    }

    // "&Guardar" and "&Totalizar" (and their "Archivo" items) only for an editable document
    // with lines; "C&argar" only into the empty window.
    void theCommandsFollowTheDocument()
    {
        STEP(open(ServiceMode::Budget));
        // In order: the Guardar and Totalizar buttons, their "Archivo" items, then the Cargar
        // button and its item.
        const auto commands = [&] {
            return QList<bool>{pushButton("BGuardar012")->isEnabled(), pushButton("BTotalizar026")->isEnabled(),
                               fileItem(QStringLiteral("&Guardar"))->isEnabled(),
                               fileItem(QStringLiteral("&Totalizar"))->isEnabled(),
                               pushButton("BCargar013")->isEnabled(), fileItem(QStringLiteral("&Cargar"))->isEnabled()};
        };
        const QList<bool> none{false, false, false, false, false, false};
        QCOMPARE(commands(), (QList<bool>{false, false, false, false, true, true}));
        STEP(attach(kReceivedRma));
        // An attached RMA without lines allows nothing, not even loading.
        QCOMPARE(commands(), none);
        STEP(insertLine(QStringLiteral("Cambio de fuente"), QStringLiteral("En Espera")));
        QCOMPARE(commands(), (QList<bool>{true, true, true, true, false, false}));
        // A modification holds them.
        QVERIFY(test::focusOn(lines()));
        lines()->setCurrentRow(0);
        // Alt+M starts modifying the selected line, and every command is held until it ends.
        STEP(pressMnemonic(Qt::Key_M));
        QVERIFY(m_form->isModifying());
        QCOMPARE(commands(), none);
        // The modification is ended directly, not through keys.
        m_form->endModify(5);
        // The line removed, nothing to save.
        QVERIFY(test::focusOn(lines()));
        lines()->setCurrentRow(0);
        // Yes to the removal question; the line goes, and with no lines left no command is
        // allowed.
        m_messages.queueAnswers({Answer::Yes});
        STEP(pressMnemonic(Qt::Key_B));
        QVERIFY(!lines()->hasRows());
        QCOMPARE(commands(), none);
        // The removal question is cleared before cancelling the document.
        m_messages.restart();
        m_form->cancelDocument();
        QCOMPARE(commands(), (QList<bool>{false, false, false, false, true, true}));
        // A stored budget with lines reopens ready to be saved again.
        STEP(attach(QStringLiteral("00000002")));
        // A stored key shows that RMA 00000002 reopened an existing budget; since it has lines,
        // Guardar and Totalizar are enabled at once.
        QVERIFY(m_form->document().header().storedKey != 0);
        QCOMPARE(commands(), (QList<bool>{true, true, true, true, false, false}));
    }

    // The tool bar's "&Presupuestos" browses the mode's documents; "&Reimpresion" prints the
    // chosen one again; the "Archivo" item does the same.
    void storedDocumentsAreBrowsedAndReprinted()
    {
        STEP(open(ServiceMode::Budget));
        const qint64 key = storedOperation(QStringLiteral("00000002"), 3);
        QVERIFY(key > 0);
        m_runner.chooseKey = QString::number(key);
        // "&Presupuestos" only browses: nothing is printed and no document is opened.
        child<QAction>("TBDocumentos")->trigger();
        QCOMPARE(m_runner.captions.last(), QStringLiteral("Presupuestos"));
        QVERIFY(m_prints.documents.isEmpty());
        QVERIFY(!m_form->document().isOpen());

        child<QAction>("TBReimpresion")->trigger();
        QCOMPARE(m_runner.captions.last(), QStringLiteral("Presupuestos"));
        QCOMPARE(m_prints.documents.size(), 1);
        // The print step is told this is a reprint.
        QCOMPARE(m_prints.reprints, QList<bool>{true});
        QCOMPARE(m_prints.documents.front().kind, 29);
        // The printed number is the stored document number of the chosen operation.
        QCOMPARE(m_prints.documents.front().number,
                 stored(QStringLiteral("SELECT FRI_DOCUMENTO FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT = :k"),
                        {{QStringLiteral(":k"), key}})
                     .toString());
        // The "Archivo" item, spelled with an accent, reprints as well.
        fileItem(QStringLiteral("&Reimpresión"))->trigger();
        QCOMPARE(m_prints.documents.size(), 2);
        // Only budgets are offered in the budget window.
        for (const QString &offered : m_runner.keys.last())
            QCOMPARE(stored(QStringLiteral("SELECT FRI_TIPO FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT = :k"),
                            {{QStringLiteral(":k"), offered.toLongLong()}})
                         .toInt(),
                     3);
        // Nothing chosen, nothing printed.
        m_runner.chooseKey.clear();
        // With no key chosen, no second print is added.
        child<QAction>("TBReimpresion")->trigger();
        QCOMPARE(m_prints.documents.size(), 2);
    }
};

// QTEST_MAIN creates the application and runs every private slot, with init before and cleanup
// after each one.
QTEST_MAIN(TestPresupuestoCommands)
#include "tst_presupuestocommands.moc"
