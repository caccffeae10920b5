// The budget/service window on a copy of the demo company, driven by keys where a user's keys
// go: the empty window of each mode, an RMA attached, a line entered and inserted, its
// status set in the status panel, a modification holding the rest of the window, the bulk
// statuses, cancel and close.
#include "controls/VorelDateEdit.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "controls/VorelNumberEdit.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "data/TableHelpers.h"
#include "data/Workspace.h"
#include "queries/Lookup.h"
#include "service/ui/Tk9PresupuestoRMAForm.h"
#include "support/FormChildren.h"
#include "support/DemoCopy.h"
#include "support/FocusKeys.h"
#include "support/ScriptedBrowser.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace k9;

namespace {

using test::ScriptedRunner;

// A received RMA of the demo with two items and no document yet.
const QString kReceivedRma = QStringLiteral("00000004");
// A plain part with stock in the service deposit, and the demo's first technician.
const QString kPart = QStringLiteral("RP-0002");
const QString kTechnician = QStringLiteral("V001");

} // namespace

// Each slot works on its own copy of the demo workspace, made in init and removed in cleanup.
// open() builds a fresh window on it. Messages go to a strict sink, and record browsers go to a
// scripted runner. The form is always destroyed before the copy it was opened on.
class TestPresupuestoForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ScratchDir> m_scratch;
    // Records the text of every message the form shows and answers questions from queueAnswers.
    // cleanup checks it for questions no test expected, so a test that triggers a question must
    // queue its answer first.
    test::StrictMessages m_messages;
    // Takes the address of m_messages, so it must be declared after it. Members are destroyed in
    // reverse order, so the guard goes before the sink it was given.
    MessageSinkGuard m_guard{&m_messages};
    // Tests set choose to pick a row of the next browser shown, then read back captions and kinds.
    // It is reassigned in init so neither a choice nor a recorded caption leaks into the next
    // test.
    ScriptedRunner m_runner;
    // Rebuilt by open() for each test and reset first in cleanup, while the workspace copy still
    // exists.
    std::unique_ptr<Tk9PresupuestoRMAForm> m_form;

    // Every lookup is by object name under the form, so open() must have run first; with no form
    // m_form.get() is null.
    template<typename T>
    T *child(const char *name)
    {
        return test::namedChild<T>(m_form.get(), name);
    }
    QString text(const char *label) { return child<QLabel>(label)->text(); }
    TVorelEdit *field(const char *name) { return child<TVorelEdit>(name); }
    // SListPresupuesto is the line list that all row, status and count checks read.
    TVorelList *lines() { return child<TVorelList>("SListPresupuesto"); }
    QPushButton *pushButton(const char *name) { return child<QPushButton>(name); }
    QAction *action(const char *name) { return child<QAction>(name); }

    // The same caption is passed for every mode, yet theEmptyWindowFollowsTheMode expects
    // "Presupuestos" in budget mode, so the title shown follows the mode. The runner is set before
    // the window is shown, so any browser the window opens already goes to m_runner.
    void open(ServiceMode mode)
    {
        m_form = std::make_unique<Tk9PresupuestoRMAForm>(mode, QStringLiteral("Servicio Técnico"));
        m_form->setBrowserRunner(&m_runner);
        QVERIFY(test::showActive(m_form.get()));
    }

    // Tab after typing makes the field lose focus, and the form does its lookups and checks then.
    // An RMA, for example, is attached only on leaving ERMA, not while it is typed.
    void typeAndLeave(const char *name, const QString &value)
    {
        test::typeAndPress(m_form.get(), child<QWidget>(name), value, Qt::Key_Tab);
    }

    void pressMnemonic(Qt::Key key) { test::pressMnemonic(m_form.get(), key); }

    // ERMA typed and left: the RMA's new document is open.
    void attachReceived()
    {
        STEP(typeAndLeave("ERMA", kReceivedRma));
        // A read-only ERMA is the one visible sign that an RMA has been attached and its document
        // opened.
        QVERIFY2(field("ERMA")->isReadOnly(), "the RMA was not attached");
    }

    // A line of the plain part for the selected product, inserted by its shortcut.
    void insertPlainLine(const QString &service)
    {
        STEP(typeAndLeave("ETecnico", kTechnician));
        STEP(typeAndLeave("EPieza", kPart));
        STEP(typeAndLeave("EDescripServ", service));
        // The count is taken before the insert rather than assumed zero, so the helper also holds
        // when lines already exist. allLinesOfTheProductChangeTogether, for example, calls it
        // twice. rowCountOwn is used because the list shows only the selected product's lines.
        const int before = lines()->rowCountOwn();
        STEP(pressMnemonic(Qt::Key_I));
        QCOMPARE(lines()->rowCountOwn(), before + 1);
    }

    // The line list has the focus on `row`, as the arrow keys leave it.
    void standOnLine(int row)
    {
        // The list is disabled while it has no rows and during a modification, so a caller
        // standing on a line in either state fails here, before any keys are pressed.
        QVERIFY(lines()->isEnabled());
        QVERIFY(test::focusOn(lines()));
        // setCurrentRow is called after the focus is set, and the selection is then checked.
        // Enter, M and B act on the selected row, just as they do after arrow keys.
        lines()->setCurrentRow(row);
        QVERIFY(lines()->currentItem()->isSelected());
    }

    // Changes the copy of the demo before the window opens.
    void changeModule(const QString &sql, const QVariantMap &values)
    {
        // Runs against the scratch copy's RMA database before open(), so the window reads the
        // changed rows when the RMA is typed. The Status converts to false on failure, and its
        // message becomes the failure text.
        auto db = m_scratch->database(paths().DirRMA);
        Query q(*db);
        const Status s = q.run(sql, values);
        QVERIFY2(s, qPrintable(s.message()));
    }

    // Picks the sixth tab-separated column of the row's text. Column 0 holds the line number, 1
    // the description, 4 the SI/NO outside-supplier flag and 5 the status name.
    QString statusOfRow(int row) { return lines()->item(row)->text().section(u'\t', 5, 5); }

private slots:
    void init()
    {
        // The message record, runner, workspace copy and separators are all reset here, so every
        // slot starts from the same demo state whatever the previous one changed.
        m_messages.restart();
        m_runner = ScriptedRunner();
        m_scratch = std::make_unique<test::ScratchDir>();
        QVERIFY(test::copyDemoWorkspace(m_scratch->path()));
        QCOMPARE(loadWorkspace(m_scratch->path()), StartupResult::Ready);
        // Decimal comma and thousands dot. The expected totals depend on this: "0,00", and
        // "1.570,00" in aStoredBudgetReopens.
        applySeparators(u',', u'.');
    }
    void cleanup()
    {
        // The form goes before the scratch directory it was opened on.
        m_form.reset();
        // Restores the look that theStatusPanelShowsTheRestDisabled switches per row; session
        // state outlives a single test.
        session().Activar3D = true;
        m_scratch.reset();
        // Checked after teardown, so a question asked while the window is destroyed is caught too.
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    void theEmptyWindowFollowsTheMode_data()
    {
        // One row per mode. The columns give the caption, help topic, texts of the group button,
        // document item and documents action, whether the source-budget fields, task action and
        // third-party item are visible, and the option holding the mode's last document number.
        QTest::addColumn<ServiceMode>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("help");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("sourceBudget");
        QTest::addColumn<bool>("tasks");
        QTest::addColumn<bool>("thirdParties");
        QTest::addColumn<QString>("documents");
        QTest::addColumn<QString>("counter");
        QTest::newRow("budget") << ServiceMode::Budget << QStringLiteral("Presupuestos") << 50
                                << QStringLiteral("Presupuestos") << QStringLiteral("Presupuesto") << false << false
                                << false << QStringLiteral("&Presupuestos") << QStringLiteral("FC_RMAPRESUPUESTO");
        QTest::newRow("service") << ServiceMode::Service << QStringLiteral("Servicio Técnico") << 80
                                 << QStringLiteral("Servicios") << QStringLiteral("Servicio") << true << true << true
                                 << QStringLiteral("Ser&vicios") << QStringLiteral("FC_SERVICIO");
    }
    void theEmptyWindowFollowsTheMode()
    {
        QFETCH(ServiceMode, mode);
        QFETCH(QString, caption);
        QFETCH(int, help);
        QFETCH(QString, group);
        QFETCH(QString, item);
        QFETCH(bool, sourceBudget);
        QFETCH(bool, tasks);
        QFETCH(bool, thirdParties);
        QFETCH(QString, documents);
        QFETCH(QString, counter);
        STEP(open(mode));
        // The caption depends only on the mode, not on the text passed to the constructor in
        // open().
        QCOMPARE(m_form->windowTitle(), caption);
        QCOMPARE(m_form->helpTopic(), help);
        QCOMPARE(child<QPushButton>("BGrupo")->text(), group);
        QCOMPARE(child<QToolButton>("ItemDocumento")->text(), item);
        QVERIFY(child<QToolButton>("ItemConsulta")->isEnabled());
        // isVisibleTo(m_form) checks whether the form keeps the widget hidden, regardless of where
        // the window is on screen.
        QCOMPARE(child<QToolButton>("ItemTerceros")->isVisibleTo(m_form.get()), thirdParties);
        QCOMPARE(field("EPres")->isVisibleTo(m_form.get()), sourceBudget);
        QCOMPARE(pushButton("AttacheBPres006")->isVisibleTo(m_form.get()), sourceBudget);
        QCOMPARE(action("TBProgTareas")->isVisible(), tasks);
        QCOMPARE(action("TBDocumentos")->text(), documents);
        // The next document number is the stored counter plus one, zero-padded to eight digits. A
        // counter of 3, for example, shows as "00000004".
        QCOMPARE(text("LDocumento"), QString::number(LeerOpcionEntera(counter) + 1).rightJustified(8, u'0'));

        // Empty: the RMA is asked for; no line can be entered, nothing saved.
        QCOMPARE(QApplication::focusWidget(), field("ERMA"));
        QVERIFY(!field("ERMA")->isReadOnly());
        // Each button's name is passed as the failure text, so a failing run names the button left
        // enabled.
        for (const char *name : {"BInsertar009", "BBorrar004", "BModificar024", "BGuardar012", "BTotalizar026"})
            QVERIFY2(!pushButton(name)->isEnabled(), name);
        QVERIFY(!field("EPieza")->isEnabled());
        QVERIFY(!lines()->hasRows());
        QVERIFY(!lines()->isEnabled());
        QVERIFY(!action("TBDetalleR")->isEnabled());
        QCOMPARE(text("LTotal"), QStringLiteral("0,00"));
        QCOMPARE(text("LNroReg"), QStringLiteral("0"));
        // Both labels are compared against the workspace's first tax name, not a fixed text, so
        // they follow whatever the demo defines.
        QCOMPARE(text("LabelIva"), taxDefaults().NombreImpuesto1);
        QCOMPARE(text("LTTotalA"), QStringLiteral("Total Aprob.+") + taxDefaults().NombreImpuesto1 + u':');
    }

    // The price is typed only where FC_CAMBIARMTOPS allows it before any part is looked up.
    void thePriceFieldFollowsTheOption_data()
    {
        QTest::addColumn<bool>("changeable");
        QTest::newRow("price may be changed") << true;
        QTest::newRow("price fixed") << false;
    }
    void thePriceFieldFollowsTheOption()
    {
        QFETCH(bool, changeable);
        // Set before the window opens, and the read-only state is checked only after an RMA is
        // attached. The field is read-only exactly when the option is false.
        options().FC_CAMBIARMTOPS = changeable;
        STEP(open(ServiceMode::Budget));
        STEP(attachReceived());
        QCOMPARE(child<TVorelNumberEdit>("EPrecioPieza")->isReadOnly(), !changeable);
    }

    void anAttachedRmaShowsItsProductsAndLocksItsFields()
    {
        STEP(open(ServiceMode::Budget));
        STEP(attachReceived());
        // The received RMA has two items, and the first is selected on attach.
        auto *items = child<QComboBox>("ComboItems");
        QCOMPARE(items->count(), 2);
        QCOMPARE(items->currentIndex(), 0);
        // Each entry reads as document number, a dash, the product's description, and its serial
        // in brackets after " S".
        QCOMPARE(items->itemText(0), QStringLiteral("00000003-") + m_form->document().lines().products().at(0).description
                                         + QStringLiteral(" S[R52T01519651]"));
        QCOMPARE(text("LTitulo"), m_form->document().pageTitle());
        QVERIFY(!text("LTitulo").isEmpty());
        // Once attached, the RMA and group pickers are locked; only the cancel path empties the
        // window again.
        QVERIFY(!pushButton("AttacheBRMA006")->isEnabled());
        QVERIFY(!child<QPushButton>("BGrupo")->isEnabled());
        QVERIFY(action("TBDetalleR")->isEnabled());
        // The line commands wait for a line; the fault is the product's.
        QVERIFY(pushButton("BInsertar009")->isEnabled());
        QVERIFY(field("EPieza")->isEnabled());
        // The fault shown is the selected product's; eachProductShowsItsOwnLines shows the second
        // product's fault after switching.
        QCOMPARE(field("EFallaRep")->text(), QStringLiteral("La pantalla táctil no responde"));
        QCOMPARE(text("LTotal"), QStringLiteral("0,00"));
    }

    // The delivery date typed is the one the save stores; a text that is no date gives the
    // document's back.
    void theDeliveryDateTypedIsTheDocuments()
    {
        STEP(open(ServiceMode::Service));
        STEP(attachReceived());
        // Taken before any typing, so the final check proves the first typed date really changed
        // the header.
        const QDate shown = m_form->document().header().delivery;
        const QDate later = QDate::currentDate().addDays(20);
        auto *delivery = child<TVorelDateEdit>("EFechaEntrega");
        // The edit is emptied first so the typed text replaces the old date rather than being
        // added to it.
        delivery->clear();
        typeAndLeave("EFechaEntrega", later.toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(m_form->document().header().delivery, later);
        delivery->clear();
        // "99" is no date. The header keeps the last good date, and the edit shows that date
        // again.
        typeAndLeave("EFechaEntrega", QStringLiteral("99"));
        QCOMPARE(m_form->document().header().delivery, later);
        QCOMPARE(delivery->date(), later);
        QVERIFY(shown != later);
    }

    void aLineIsInsertedAndApprovedByKeys()
    {
        STEP(open(ServiceMode::Budget));
        STEP(attachReceived());
        STEP(typeAndLeave("ETecnico", kTechnician));
        QCOMPARE(text("LTecnico"), QStringLiteral("Pedro Ramírez"));
        STEP(typeAndLeave("EPieza", kPart));
        QCOMPARE(text("LPieza"), QStringLiteral("Fuente de poder 500W"));
        QCOMPARE(text("LExistencia"), QStringLiteral("Pieza o Producto en Existencia"));
        // Read before the insert because the entry area is emptied afterwards. Once the line is
        // approved, this text must be the whole total.
        const QString price = child<TVorelNumberEdit>("EPrecioPieza")->text().trimmed();
        STEP(typeAndLeave("EDescripServ", QStringLiteral("Cambio de fuente")));
        STEP(pressMnemonic(Qt::Key_I));

        QVERIFY(lines()->hasRows());
        QCOMPARE(lines()->count(), 1);
        // Columns 0 and 1 only: the new line gets number 1 and carries the typed description.
        QCOMPARE(lines()->item(0)->text().section(u'\t', 0, 1), QStringLiteral("1\tCambio de fuente"));
        QCOMPARE(statusOfRow(0), QStringLiteral("En Espera"));
        QCOMPARE(text("LNroReg"), QStringLiteral("1"));
        // A waiting line is not in a budget's total.
        QCOMPARE(text("LTotal"), QStringLiteral("0,00"));
        // The entry area is ready for the next line; the technician stays.
        QCOMPARE(field("EPieza")->text(), QString());
        QCOMPARE(text("LPieza"), QStringLiteral("..."));
        QCOMPARE(field("EDescripServ")->text(), QString());
        QCOMPARE(field("ETecnico")->text(), kTechnician);

        STEP(standOnLine(0));
        // Enter on a line opens the status panel with the third-party choice first. A second Enter
        // moves on to the status list.
        test::pressOnFocus(m_form.get(), Qt::Key_Return);
        QVERIFY(m_form->statusPanelOpen());
        QCOMPARE(QApplication::focusWidget(), child<QComboBox>("ComboBTercero"));
        test::pressOnFocus(m_form.get(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child<QComboBox>("ComboBStatus"));
        // The combo box's keyboard search picks the first entry starting with "A".
        test::typeIntoFocus(m_form.get(), QStringLiteral("A"));
        QCOMPARE(child<QComboBox>("ComboBStatus")->currentText(), QStringLiteral("Aprobado"));
        // Down both applies the status and closes the panel, unlike Escape and Up in
        // theStatusPanelClosesWithoutApplying.
        test::pressOnFocus(m_form.get(), Qt::Key_Down);
        QVERIFY(!m_form->statusPanelOpen());
        QCOMPARE(QApplication::focusWidget(), lines()); // the next line's status is a key away

        QCOMPARE(statusOfRow(0), QStringLiteral("Aprobado"));
        // The approved state is stored as 1, the same index the approve-all entry has in
        // PopupStatus.
        QCOMPARE(m_form->document().lines().shownLines().at(0).status, 1);
        QCOMPARE(text("LTotal"), price);
    }

    // ComboItems: each product shows its own lines, totals and reported fault.
    void eachProductShowsItsOwnLines()
    {
        open(ServiceMode::Budget);
        STEP(attachReceived());
        STEP(insertPlainLine(QStringLiteral("Cambio de fuente")));
        auto *items = child<QComboBox>("ComboItems");
        // The arrow keys act on the product list only while it has the focus.
        QVERIFY(test::focusOn(items));
        // Down selects the second product, which has no lines yet, so the count, total and fault
        // all switch to it.
        test::pressOnFocus(m_form.get(), Qt::Key_Down);
        QCOMPARE(items->currentIndex(), 1);
        QVERIFY(!lines()->hasRows());
        QCOMPARE(text("LNroReg"), QStringLiteral("0"));
        QCOMPARE(field("EFallaRep")->text(), QStringLiteral("Se recalienta y se apaga"));
        QCOMPARE(text("LMontoTotal"), QStringLiteral("0,00"));
        // Back on the first product, the line inserted earlier is shown again with a non-zero
        // amount.
        test::pressOnFocus(m_form.get(), Qt::Key_Up);
        QCOMPARE(lines()->rowCountOwn(), 1);
        QCOMPARE(text("LNroReg"), QStringLiteral("1"));
        QVERIFY(text("LMontoTotal") != QStringLiteral("0,00"));
    }

    // Escape and Up leave the panel without touching the line.
    void theStatusPanelClosesWithoutApplying_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Up") << int(Qt::Key_Up);
    }
    void theStatusPanelClosesWithoutApplying()
    {
        QFETCH(int, key);
        STEP(open(ServiceMode::Budget));
        STEP(attachReceived());
        STEP(insertPlainLine(QStringLiteral("Cambio de fuente")));
        STEP(standOnLine(0));
        // The first Enter opens the panel and the second reaches the status list, where "N"
        // selects "No Aprobado" without applying it.
        test::pressOnFocus(m_form.get(), Qt::Key_Return);
        test::pressOnFocus(m_form.get(), Qt::Key_Return);
        test::typeIntoFocus(m_form.get(), QStringLiteral("N"));
        QCOMPARE(child<QComboBox>("ComboBStatus")->currentText(), QStringLiteral("No Aprobado"));
        test::pressOnFocus(m_form.get(), key);
        QVERIFY(!m_form->statusPanelOpen());
        // The form is a dialog, and Escape there would reject it; the panel must take the key
        // itself.
        QVERIFY(m_form->isVisible()); // Escape closed the panel, not the window
        // The line keeps the waiting status it was inserted with.
        QCOMPARE(statusOfRow(0), QStringLiteral("En Espera"));
    }

    // While the status panel holds the window, every tool-bar button and side-bar item is
    // drawn as disabled, those that were disabled before as much as the others.
    void theStatusPanelShowsTheRestDisabled_data()
    {
        QTest::addColumn<bool>("threeD");
        QTest::newRow("3-D look") << true;
        QTest::newRow("flat look") << false;
    }
    void theStatusPanelShowsTheRestDisabled()
    {
        QFETCH(bool, threeD);
        // Set before open(), so the window is built in the look under test; cleanup restores it.
        session().Activar3D = threeD;
        STEP(open(ServiceMode::Budget));
        STEP(attachReceived());
        STEP(insertPlainLine(QStringLiteral("Cambio de fuente")));
        QList<QToolButton *> buttons;
        auto *bar = child<QToolBar>("ToolBarPresupuesto");
        // Only visible tool-bar buttons are collected; hidden ones are never grabbed.
        for (QAction *a : bar->actions())
            if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(a)); b && b->isVisible())
                buttons << b;
        // Side-bar items are gathered the same way as the tool-bar buttons, before the panel
        // opens.
        for (QToolButton *b : child<QWidget>("BarraLateral")->findChildren<QToolButton *>())
            if (b->isVisible())
                buttons << b;
        // The darkest ink of a button: its text.
        const auto ink = [](QToolButton *b) {
            // Grabs the button's pixels and keeps the lowest gray value, starting from 255 for
            // white. Text drawn in the enabled colour gives a darker minimum than disabled text.
            const QImage image = b->grab().toImage();
            int darkest = 255;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    darkest = qMin(darkest, qGray(image.pixel(x, y)));
            return darkest;
        };
        QStringList disabledBefore;
        for (QToolButton *b : buttons)
            if (!b->isEnabled())
                disabledBefore << b->text();
        // Guards that the check also covers buttons disabled before the panel opened; otherwise
        // the restore check below would prove nothing for them.
        QVERIFY(!disabledBefore.isEmpty());

        STEP(standOnLine(0));
        test::pressOnFocus(m_form.get(), Qt::Key_Return);
        QVERIFY(m_form->statusPanelOpen());
        for (QToolButton *b : buttons) {
            QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
            // The disabled ButtonText colour, as gray, is the lightest ink allowed. The 16 below
            // it leaves room for anti-aliased edges darker than the pen colour.
            const int disabledInk = qGray(b->palette().color(QPalette::Disabled, QPalette::ButtonText).rgb());
            QVERIFY2(ink(b) >= disabledInk - 16, qPrintable(b->text() + QStringLiteral(" is drawn as enabled")));
        }
        test::pressOnFocus(m_form.get(), Qt::Key_Escape);
        QVERIFY(!m_form->statusPanelOpen());
        // Buttons are matched by their text, so each must come back to exactly the state it had
        // before the panel opened.
        for (QToolButton *b : buttons)
            QCOMPARE(b->isEnabled(), !disabledBefore.contains(b->text()));
    }

    // "SI" asks for the supplier; "&Cancelar" there turns the choice back to "NO".
    void theSupplierPanelCancelsBackToNo()
    {
        STEP(open(ServiceMode::Service));
        STEP(attachReceived());
        STEP(insertPlainLine(QStringLiteral("Cambio de fuente")));
        STEP(standOnLine(0));
        // One Enter is enough here: the focus is on the third-party choice, and typing "S" selects
        // "SI", which opens the supplier panel.
        test::pressOnFocus(m_form.get(), Qt::Key_Return);
        test::typeIntoFocus(m_form.get(), QStringLiteral("S"));
        auto *supplierPanel = child<QFrame>("PanelTercero");
        QVERIFY(supplierPanel->isVisible());
        QCOMPARE(QApplication::focusWidget(), field("ETercero"));
        // The panel's "&Cancelar" is reached by C while its supplier field has the focus.
        STEP(pressMnemonic(Qt::Key_C));
        QVERIFY(!supplierPanel->isVisible());
        QCOMPARE(child<QComboBox>("ComboBTercero")->currentText(), QStringLiteral("NO"));
        QCOMPARE(QApplication::focusWidget(), child<QComboBox>("ComboBTercero"));
    }

    void aModificationHoldsTheRestOfTheWindow()
    {
        STEP(open(ServiceMode::Budget));
        STEP(attachReceived());
        STEP(insertPlainLine(QStringLiteral("Cambio de fuente")));
        STEP(standOnLine(0));
        STEP(pressMnemonic(Qt::Key_M));
        // M loads the selected line into the entry fields and puts the window into modification
        // mode.
        QVERIFY(m_form->isModifying());
        QCOMPARE(field("EPieza")->text(), kPart);
        QCOMPARE(field("EDescripServ")->text(), QStringLiteral("Cambio de fuente"));
        QVERIFY(!lines()->isEnabled());
        // While modifying, the line commands, panels, side bar and menu bar are disabled, and only
        // the accept button leads out.
        for (const char *name : {"BInsertar009", "BBorrar004", "BModificar024"})
            QVERIFY2(!pushButton(name)->isEnabled(), name);
        for (const char *name : {"PanelBotones", "PanelCabecera", "BarraLateral"})
            QVERIFY2(!child<QWidget>(name)->isEnabled(), name);
        QVERIFY(!child<QMenuBar>("MenuPresupuesto")->isEnabled());
        QVERIFY(pushButton("BAceptar001")->isVisible());

        QVERIFY(test::focusOn(field("EDescripServ")));
        // End moves the cursor to the end of the loaded description, so the typed words are
        // appended to it.
        test::pressOnFocus(m_form.get(), Qt::Key_End);
        test::typeIntoFocus(m_form.get(), QStringLiteral(" y limpieza"));
        STEP(pressMnemonic(Qt::Key_A));
        QVERIFY(!m_form->isModifying());
        QVERIFY(!pushButton("BAceptar001")->isVisible());
        // Accepting replaces the line rather than adding one, so the count stays 1.
        QCOMPARE(lines()->count(), 1);
        QCOMPARE(lines()->item(0)->text().section(u'\t', 1, 1), QStringLiteral("Cambio de fuente y limpieza"));
        // After a modification the technician is emptied too.
        QCOMPARE(field("ETecnico")->text(), QString());
        QVERIFY(lines()->isEnabled());
        QVERIFY(pushButton("BInsertar009")->isEnabled());
        QVERIFY(child<QWidget>("PanelBotones")->isEnabled());
    }

    // The budget's popup on the line list sets every line of the product.
    void allLinesOfTheProductChangeTogether_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("counted");
        // The tag is the index of the PopupStatus entry: 0 sets all waiting, 1 all approved and 2
        // all not approved. counted says whether the lines then count in the total.
        QTest::newRow("Aprobar todos") << 1 << QStringLiteral("Aprobado") << true;
        QTest::newRow("Desaprobar todos") << 2 << QStringLiteral("No Aprobado") << false;
        QTest::newRow("En Espera todos") << 0 << QStringLiteral("En Espera") << false;
    }
    void allLinesOfTheProductChangeTogether()
    {
        QFETCH(int, tag);
        QFETCH(QString, status);
        QFETCH(bool, counted);
        STEP(open(ServiceMode::Budget));
        STEP(attachReceived());
        STEP(insertPlainLine(QStringLiteral("Cambio de fuente")));
        STEP(insertPlainLine(QStringLiteral("Revisión")));
        QCOMPARE(lines()->count(), 2);
        auto *popup = child<QMenu>("PopupStatus");
        // Starting from all approved means the waiting and not-approved rows must change every
        // line back. Otherwise the waiting row would pass without doing anything.
        popup->actions().at(1)->trigger(); // all approved first: the others must take it back
        popup->actions().at(tag)->trigger();
        for (int row = 0; row < 2; ++row)
            QCOMPARE(statusOfRow(row), status);
        // Only approved lines count, so the total is non-zero only in the approve-all row.
        QCOMPARE(text("LTotal") != QStringLiteral("0,00"), counted);
    }

    // "&Cancelar" asks only when the document has lines.
    void cancelClearsTheDocument_data()
    {
        QTest::addColumn<bool>("withLine");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("no lines: no question") << false << false << true;
        QTest::newRow("lines, Yes") << true << true << true;
        QTest::newRow("lines, No") << true << false << false;
    }
    void cancelClearsTheDocument()
    {
        QFETCH(bool, withLine);
        QFETCH(bool, answer);
        QFETCH(bool, cleared);
        STEP(open(ServiceMode::Budget));
        STEP(attachReceived());
        if (withLine)
            STEP(insertPlainLine(QStringLiteral("Cambio de fuente")));
        // Clears earlier texts so that only messages shown by the cancel are compared.
        m_messages.clear();
        // An answer is queued only when a question is expected; with no lines, an unexpected
        // question would be caught in cleanup.
        if (withLine)
            m_messages.queueAnswers({answer ? Answer::Yes : Answer::No});
        pushButton("BCancelar002")->click();
        QCOMPARE(m_messages.texts().contains(QStringLiteral("Desea cancelar la operación?")), withLine);
        // When cleared, ERMA is editable again; when kept, the RMA stays attached and locked.
        QCOMPARE(field("ERMA")->isReadOnly(), !cleared);
        QCOMPARE(lines()->hasRows(), !cleared);
        if (cleared) {
            QCOMPARE(field("ERMA")->text(), QString());
            QCOMPARE(child<QComboBox>("ComboItems")->count(), 0);
            QVERIFY(!pushButton("BInsertar009")->isEnabled());
        }
    }

    // "&Borrar" asks; the only line of a product gone leaves the "$" list.
    void removingALineAsksFirst_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void removingALineAsksFirst()
    {
        QFETCH(bool, answer);
        open(ServiceMode::Budget);
        STEP(attachReceived());
        STEP(insertPlainLine(QStringLiteral("Cambio de fuente")));
        STEP(standOnLine(0));
        m_messages.clear();
        // Exactly one question is expected, and its answer decides whether the only line goes.
        m_messages.queueAnswers({answer ? Answer::Yes : Answer::No});
        STEP(pressMnemonic(Qt::Key_B));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Desea eliminar el ítem seleccionado?")});
        QCOMPARE(lines()->hasRows(), !answer);
        // Deleting the only line of the product leaves the list empty and therefore disabled, as
        // in the empty window.
        QCOMPARE(lines()->isEnabled(), !answer);
        QCOMPARE(text("LNroReg"), answer ? QStringLiteral("0") : QStringLiteral("1"));
    }

    // A part held by lots offers the lots of the service deposit; a line needs one chosen.
    void aLotPartNeedsItsLot()
    {
        open(ServiceMode::Budget);
        STEP(attachReceived());
        // CO-0001 is held by lots, so leaving the part field shows the lot choice.
        STEP(typeAndLeave("EPieza", QStringLiteral("CO-0001")));
        auto *lots = child<QComboBox>("ComboDetalleP");
        QVERIFY(lots->isVisible());
        QCOMPARE(text("LDetalleP"), QStringLiteral("Lote :"));
        // Every lot of the service deposit, none chosen yet.
        QVERIFY(lots->count() >= 2);
        // The window's part entry holds one option per lot offered; none is selected, so the index
        // is -1.
        QCOMPARE(lots->count(), m_form->partEntry().options.size());
        QCOMPARE(lots->currentIndex(), -1);
        STEP(typeAndLeave("EDescripServ", QStringLiteral("Cambio de tóner")));
        m_messages.clear();
        // Inserting without a lot shows "Seleccione Lote." and adds no line.
        STEP(pressMnemonic(Qt::Key_I));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Seleccione Lote.")});
        QVERIFY(!lines()->hasRows());

        QVERIFY(test::focusOn(lots));
        // From no selection, Down picks the first lot, and the stock label changes to the lot's
        // wording.
        test::pressOnFocus(m_form.get(), Qt::Key_Down);
        QCOMPARE(lots->currentIndex(), 0);
        QCOMPARE(text("LExistencia"), QStringLiteral("Pieza en Existencia"));
        const QString lot = lots->itemText(0);
        QVERIFY(!lot.isEmpty());
        STEP(pressMnemonic(Qt::Key_I));
        QCOMPARE(lines()->rowCountOwn(), 1);
        const TPresupuesto line = m_form->document().lines().shownLines().at(0);
        // The stored line carries the chosen lot's text and a non-zero key for it.
        QCOMPARE(line.lot, lot);
        QVERIFY(line.lotKey != 0);
        QVERIFY(!lots->isVisible()); // the entry area is ready for the next part
    }

    // A stored budget of the RMA opens again with its number, its lines and its approved total.
    void aStoredBudgetReopens()
    {
        open(ServiceMode::Budget);
        // The RMA is typed, not browsed; leaving ERMA opens the stored budget.
        STEP(typeAndLeave("ERMA", QStringLiteral("00000002")));
        QVERIFY(field("ERMA")->isReadOnly());
        QCOMPARE(text("LDocumento"), QStringLiteral("00000001"));
        QCOMPARE(lines()->rowCountOwn(), 2);
        QCOMPARE(statusOfRow(0), QStringLiteral("Aprobado"));
        QCOMPARE(statusOfRow(1), QStringLiteral("En Espera"));
        // Only the approved line is in the total; the waiting one is left out.
        QCOMPARE(text("LTotal"), QStringLiteral("1.570,00"));
    }

    // In service mode an RMA whose budget is not totalized asks before taking its approved
    // lines; No leaves the window empty.
    void aServiceOrderFromAnUntotalizedBudget_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void aServiceOrderFromAnUntotalizedBudget()
    {
        QFETCH(bool, answer);
        open(ServiceMode::Service);
        // Queued before the RMA is typed, because the question comes as ERMA is left.
        m_messages.queueAnswers({answer ? Answer::Yes : Answer::No});
        STEP(typeAndLeave("ERMA", QStringLiteral("00000002")));
        QCOMPARE(m_messages.texts().size(), 1);
        // Only the start of the question is compared.
        QVERIFY(m_messages.texts().at(0).startsWith(QStringLiteral("El RMA [00000002] se encuentra presupuestado")));
        QCOMPARE(field("ERMA")->isReadOnly(), answer);
        QCOMPARE(field("ERMA")->text(), answer ? QStringLiteral("00000002") : QString());
        // With Yes, the source budget is attached and locked alongside the RMA. With No, both are
        // left empty.
        QCOMPARE(field("EPres")->isReadOnly(), answer);
        if (!answer) {
            QCOMPARE(field("EPres")->text(), QString());
            QCOMPARE(child<QComboBox>("ComboItems")->count(), 0);
            QVERIFY(!pushButton("BInsertar009")->isEnabled());
            return;
        }
        QCOMPARE(text("LPres2"), QStringLiteral("Doc : 00000001"));
        // Only the approved line comes over, waiting.
        QCOMPARE(lines()->rowCountOwn(), 1);
        QCOMPARE(lines()->item(0)->text().section(u'\t', 1, 1), QStringLiteral("Reemplazo de fuente de poder"));
        QCOMPARE(statusOfRow(0), QStringLiteral("En Espera"));
    }

    // A document that may not change shows its lines and offers no line command.
    void aDocumentThatMayNotChangeIsShownOnly_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("said");
        // Each row changes the stored data before open(). Status 10 on the reception gives the
        // annulled message. FRI_STATUS 1 on the RMA's operations stores the budget as totalized,
        // with no message.
        QTest::newRow("annulled RMA")
            << QStringLiteral("UPDATE k9Recepcion SET RMA_STATUSDOC = 10 WHERE RMA_CODIGO = :rma")
            << QStringList{QStringLiteral("El documento RMA \"00000002\" fue ANULADO.")};
        QTest::newRow("totalized budget")
            << QStringLiteral("UPDATE k9RMAOperaciones SET FRI_STATUS = 1 WHERE FRI_DOCRMA = :rma") << QStringList();
    }
    void aDocumentThatMayNotChangeIsShownOnly()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, said);
        STEP(changeModule(change, {{QStringLiteral("rma"), QStringLiteral("00000002")}}));
        open(ServiceMode::Budget);
        STEP(typeAndLeave("ERMA", QStringLiteral("00000002")));
        QCOMPARE(m_messages.texts(), said);
        QCOMPARE(lines()->rowCountOwn(), 2);
        for (const char *name : {"BInsertar009", "BBorrar004", "BModificar024", "BGuardar012", "BTotalizar026"})
            QVERIFY2(!pushButton(name)->isEnabled(), name);
        QVERIFY(!field("EPieza")->isEnabled());
        // Another product chosen changes nothing.
        emit child<QComboBox>("ComboItems")->currentIndexChanged(0);
        QVERIFY(!pushButton("BInsertar009")->isEnabled());
        STEP(standOnLine(1));
        test::pressOnFocus(m_form.get(), Qt::Key_Return);
        // Enter on a line does not open the status panel here.
        QVERIFY(!m_form->statusPanelOpen());
        // Neither does the approve-all entry; row 1 stays waiting.
        child<QMenu>("PopupStatus")->actions().at(1)->trigger();
        QCOMPARE(statusOfRow(1), QStringLiteral("En Espera"));
    }

    // "Presupuestos": a totalized budget chosen starts the service order from its approved
    // lines at once.
    void theSourceBudgetButtonStartsAServiceOrder()
    {
        // Every row with FRI_TIPO = 3 gets status 1, so the budget of RMA 00000002 can be offered
        // by the "Presupuestos" browser.
        STEP(changeModule(QStringLiteral("UPDATE k9RMAOperaciones SET FRI_STATUS = 1 WHERE FRI_TIPO = 3"), {}));
        open(ServiceMode::Service);
        // Picks the first row of the next browser shown.
        m_runner.choose = 0;
        pushButton("AttacheBPres006")->click();
        QCOMPARE(m_runner.captions, QStringList{QStringLiteral("Presupuestos")});
        // The budget is already totalized, so no question is asked before its approved lines are
        // taken.
        QCOMPARE(m_messages.texts(), QStringList());
        QCOMPARE(field("ERMA")->text(), QStringLiteral("00000002"));
        QVERIFY(field("ERMA")->isReadOnly());
        QVERIFY(field("EPres")->isReadOnly());
        QCOMPARE(text("LPres2"), QStringLiteral("Doc : 00000001"));
        QCOMPARE(lines()->rowCountOwn(), 1);
        QCOMPARE(statusOfRow(0), QStringLiteral("En Espera"));
        QVERIFY(pushButton("BInsertar009")->isEnabled());
    }

    // The technician typed and left, or chosen in "Listado de Empleados".
    void theTechnicianIsLookedUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("said");
        // Each row gives the code typed (empty means chosen from the browser), the code and name
        // then shown, and the messages expected. An unknown code empties the field and shows
        // "...".
        QTest::newRow("typed") << QStringLiteral("V003") << QStringLiteral("V003") << QStringLiteral("Jesús Márquez")
                               << QStringList();
        QTest::newRow("unknown") << QStringLiteral("V999") << QString() << QStringLiteral("...")
                                 << QStringList{QStringLiteral("Código invalido.")};
        // With choose = 0, the first employee of the browser is taken; the expected code matches
        // kTechnician.
        QTest::newRow("chosen") << QString() << QStringLiteral("V001") << QStringLiteral("Pedro Ramírez")
                                << QStringList();
    }
    void theTechnicianIsLookedUp()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QStringList, said);
        open(ServiceMode::Budget);
        STEP(attachReceived());
        m_messages.clear();
        // An empty typed code is the signal to use the employee browser instead of the keyboard.
        if (typed.isEmpty()) {
            m_runner.choose = 0;
            pushButton("AtachBTecnico006")->click();
            QCOMPARE(m_runner.captions, QStringList{QStringLiteral("Listado de Empleados")});
        } else {
            STEP(typeAndLeave("ETecnico", typed));
        }
        QCOMPARE(m_messages.texts(), said);
        QCOMPARE(field("ETecnico")->text(), code);
        QCOMPARE(text("LTecnico"), name);
    }

    // "&Detalle R.": the selected product's received item, read-only.
    void theItemDetailIsShownToRead()
    {
        open(ServiceMode::Budget);
        STEP(attachReceived());
        QString status;
        // The zero timer fires inside the modal window's own event loop, started by the trigger
        // below. It reads the mode label and closes the window so the trigger returns. If no modal
        // window is found, status stays empty and the compare fails.
        QTimer::singleShot(0, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            status = modal->findChild<QLabel *>(QStringLiteral("LStatus"))->text();
            modal->close();
        });
        action("TBDetalleR")->trigger();
        QCOMPARE(status, QStringLiteral("Modo Lectura"));
    }

    // "SI" with a supplier accepted puts the line at that outside supplier.
    void aLineGoesToAnOutsideSupplier()
    {
        open(ServiceMode::Service);
        STEP(attachReceived());
        STEP(insertPlainLine(QStringLiteral("Cambio de fuente")));
        STEP(standOnLine(0));
        test::pressOnFocus(m_form.get(), Qt::Key_Return);
        test::typeIntoFocus(m_form.get(), QStringLiteral("S"));
        QCOMPARE(QApplication::focusWidget(), field("ETercero"));
        m_messages.clear();
        // Accepting with no supplier code shows "Seleccione un Proveedor." and keeps the panel
        // open with the focus in ETercero.
        STEP(pressMnemonic(Qt::Key_A));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Seleccione un Proveedor.")});
        QVERIFY(child<QFrame>("PanelTercero")->isVisible());
        test::typeIntoFocus(m_form.get(), QStringLiteral("PR001"));
        STEP(pressMnemonic(Qt::Key_A));
        QVERIFY(!child<QFrame>("PanelTercero")->isVisible());
        QCOMPARE(QApplication::focusWidget(), child<QComboBox>("ComboBTercero"));
        // Back on the third-party choice, now "SI", Enter moves on to the status list.
        test::pressOnFocus(m_form.get(), Qt::Key_Return);
        // The status list dropped down; its last status taken.
        test::pressOnFocus(m_form.get(), Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        test::pressOnFocus(m_form.get(), Qt::Key_End);
        test::pressOnFocus(m_form.get(), Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(child<QComboBox>("ComboBStatus")->currentText(), QStringLiteral("En Tercero"));
        // Picking the status does not yet apply it; the panel stays open until the next Return.
        QVERIFY(m_form->statusPanelOpen());
        test::pressOnFocus(m_form.get(), Qt::Key_Return);
        QVERIFY(!m_form->statusPanelOpen());
        // Columns 4 and 5 hold the outside-supplier flag and the status.
        QCOMPARE(lines()->item(0)->text().section(u'\t', 4, 5), QStringLiteral("SI\tEn Tercero"));
        const TPresupuesto line = m_form->document().lines().shownLines().at(0);
        QCOMPARE(line.outsidePartyCode, QStringLiteral("PR001"));
        // The document also lists the supplier once, with the name it looked up for the code
        // typed.
        QCOMPARE(m_form->document().lines().suppliers().size(), 1);
        QCOMPARE(m_form->document().lines().suppliers().at(0).outsidePartyName, QStringLiteral("Servitec Caracas, C.A."));
    }

    // "Seriales" offers the part's serials that no other line holds; the one chosen goes
    // with the line.
    void aSerialIsChosenForThePart()
    {
        open(ServiceMode::Budget);
        QList<QList<TSerial>> offers;
        // Installed before the RMA is attached. It records each offer and takes the first serial,
        // or an empty serial with key -1 when nothing is offered.
        m_form->setSerialChooser([&](QWidget *, const QList<TSerial> &offered, const TSerial &) {
            offers << offered;
            return offered.isEmpty() ? TSerial{QString(), -1} : offered.first();
        });
        STEP(attachReceived());
        // Two lines of the same part, each with a serial chosen through TBSeriales, then a
        // description, then an insert.
        for (int round = 0; round < 2; ++round) {
            STEP(typeAndLeave("EPieza", QStringLiteral("RP-0001")));
            QVERIFY(pushButton("TBSeriales")->isEnabled());
            pushButton("TBSeriales")->click();
            STEP(typeAndLeave("EDescripServ", QStringLiteral("Cambio de disco")));
            STEP(pressMnemonic(Qt::Key_I));
        }
        QCOMPARE(offers.size(), 2);
        QVERIFY(!offers[0].isEmpty());
        // The serial of the first line is not offered again.
        QCOMPARE(offers[1].size(), offers[0].size() - 1);
        QVERIFY(!offers[1].contains(offers[0].first()));
        const QList<TPresupuesto> shown = m_form->document().lines().shownLines();
        QCOMPARE(shown.at(0).partSerial, offers[0].first().serial);
        QCOMPARE(shown.at(0).partSerialKey, offers[0].first().key);
        // The serial is also kept in the row's UserRole + 1 data, in its fourth tab-separated
        // column.
        QCOMPARE(lines()->item(0)->data(Qt::UserRole + 1).toString().section(u'\t', 3, 3), offers[0].first().serial);
        // After the last insert the entry area is empty, so the serial button is disabled again.
        QVERIFY(!pushButton("TBSeriales")->isEnabled());
    }

    // A lot line being modified stands on its lot; another lot chosen is the line's now.
    void aModifiedLotLineTakesTheLotChosen()
    {
        open(ServiceMode::Budget);
        STEP(attachReceived());
        STEP(typeAndLeave("EPieza", QStringLiteral("CO-0001")));
        auto *lots = child<QComboBox>("ComboDetalleP");
        QVERIFY(test::focusOn(lots));
        // From no selection, Down picks the first lot for the line.
        test::pressOnFocus(m_form.get(), Qt::Key_Down);
        STEP(typeAndLeave("EDescripServ", QStringLiteral("Cambio de tóner")));
        STEP(pressMnemonic(Qt::Key_I));
        const qint64 firstKey = m_form->document().lines().shownLines().at(0).lotKey;
        STEP(standOnLine(0));
        STEP(pressMnemonic(Qt::Key_M));
        // M loads the line with the lot it was stored with selected.
        QCOMPARE(lots->currentIndex(), 0);
        QVERIFY(test::focusOn(lots));
        test::pressOnFocus(m_form.get(), Qt::Key_Down);
        // Down moves to the second lot, and accepting makes that the line's lot.
        QCOMPARE(lots->currentIndex(), 1);
        const QString second = lots->itemText(1);
        STEP(pressMnemonic(Qt::Key_A));
        const TPresupuesto line = m_form->document().lines().shownLines().at(0);
        QCOMPARE(line.lot, second);
        // The key changes together with the lot text.
        QVERIFY(line.lotKey != firstKey);
    }

    // A typed RMA that does not exist is said so and emptied.
    void anUnknownRmaIsEmptied()
    {
        open(ServiceMode::Budget);
        STEP(typeAndLeave("ERMA", QStringLiteral("99999999")));
        // The message text is compared exactly as the form writes it.
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Código RMA 99999999 no encontrdao.")});
        QCOMPARE(field("ERMA")->text(), QString());
        // The field is emptied and left editable, so another code can be typed.
        QVERIFY(!field("ERMA")->isReadOnly());
        QVERIFY(!pushButton("BInsertar009")->isEnabled());
    }

    // "R&MA Recibidos" browses every received RMA and changes nothing.
    void theReceivedRmasAreBrowsed()
    {
        open(ServiceMode::Budget);
        m_runner.choose = 0;
        action("TBRMARecibidos")->trigger();
        QCOMPARE(m_runner.captions, QStringList{QStringLiteral("Documentos RMA")});
        // The browse kind is compared as the form passes it to the runner.
        QCOMPARE(m_runner.kinds, QList<int>{16});
        // A row is chosen, yet nothing is attached; the browse only shows the RMAs.
        QCOMPARE(field("ERMA")->text(), QString());
        QVERIFY(!field("ERMA")->isReadOnly());
    }

    // EPres typed: the number of a budget the source-budget list would offer.
    void aTypedSourceBudgetShowsItsNumber_data()
    {
        QTest::addColumn<int>("budgetStatus");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("totalized, unused") << 1 << QStringLiteral("Doc : 00000001") << QStringList();
        QTest::newRow("not totalized") << 2 << QStringLiteral("Doc :...")
                                       << QStringList{QStringLiteral("Código RMA 1 no encontrdao.")};
    }
    void aTypedSourceBudgetShowsItsNumber()
    {
        QFETCH(int, budgetStatus);
        QFETCH(QString, shown);
        QFETCH(QStringList, said);
        // The status is bound per row before open(): 1 makes the budget one the source-budget list
        // offers, while 2 does not.
        STEP(changeModule(QStringLiteral("UPDATE k9RMAOperaciones SET FRI_STATUS = :status WHERE FRI_TIPO = 3"),
                          {{QStringLiteral("status"), budgetStatus}}));
        open(ServiceMode::Service);
        // "1" is the budget's number as typed; the label shows it zero-padded, or "..." when the
        // budget is not offered.
        STEP(typeAndLeave("EPres", QStringLiteral("1")));
        QCOMPARE(m_messages.texts(), said);
        QCOMPARE(text("LPres2"), shown);
    }

    // Closing with an RMA entered asks first; No keeps the window.
    void closingWithAnRmaAsks()
    {
        STEP(open(ServiceMode::Budget));
        STEP(attachReceived());
        // One answer is queued per reject; No must keep the window open, with the question
        // recorded.
        m_messages.queueAnswers({Answer::No});
        m_form->reject();
        QVERIFY(m_form->isVisible());
        QVERIFY(m_messages.texts().contains(QStringLiteral("Desea cancelar la operación?")));
        m_messages.queueAnswers({Answer::Yes});
        // With Yes the dialog closes, and cleanup then finds the queued answers used up.
        m_form->reject();
        QVERIFY(!m_form->isVisible());
    }

    // The "Documentos RMA" browser offers the mode's RMAs; the one chosen is attached.
    void theRmaButtonAttachesTheChosenRma()
    {
        STEP(open(ServiceMode::Budget));
        m_runner.choose = 0;
        // Picks the first RMA the browser offers; which one it is depends on the demo, so it is
        // read back from the document.
        pushButton("AttacheBRMA006")->click();
        QCOMPARE(m_runner.captions, QStringList{QStringLiteral("Documentos RMA")});
        QVERIFY(!field("ERMA")->text().isEmpty());
        QVERIFY(field("ERMA")->isReadOnly());
        QCOMPARE(field("ERMA")->text(), m_form->document().header().rma);
    }
};

// Builds the application object the widgets need and runs every private slot, calling init and
// cleanup around each data row.
QTEST_MAIN(TestPresupuestoForm)
#include "tst_presupuestoform.moc"
