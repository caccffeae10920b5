// The item detail window driven through its controls: modes, the revision, the days left,
// the Aceptar checks, the components page and the user-defined fields.
#include "controls/LookupCombo.h"
#include "controls/MemoVorel.h"
#include "controls/VorelDateEdit.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "controls/VorelNumberEdit.h"
#include "core/CodeLists.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "support/FormChildren.h"
#include "support/StrictMessages.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "reception/ui/Tk9DetalleRecepcionForm.h"
#include "support/TestWorkspace.h"
#include "workspace/DemoCompany.h"
#include "workspace/WorkspaceBuilder.h"
#include "support/MoneyLiterals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QHeaderView>
#include <QtTest>

#include <memory>

using namespace k9;

namespace {

using test::m;

// Builds the item that insertion mode is handed. It is a host product received as Servicio, with
// medium priority, quantity 1, today's date and receiver V002. The revision amount is read from
// the options each time this is called, so after initTestCase it carries the 50 set there.
TRMAReg proposedItem()
{
    TRMAReg i;
    i.productCode = QStringLiteral("EQ-0001");
    i.fromHost = true;
    i.category = QStringLiteral("Equipos");
    i.description = QStringLiteral("Portátil");
    i.serial = QStringLiteral("SN-1");
    i.revisionAmount = options().FC_MTOREVISION;
    i.receivedAs = ReceivedAs::Servicio;
    i.priority = ItemPriority::Media;
    i.quantity = 1;
    // startOfDay turns today into a midnight QDateTime, and the date edit then compares equal to
    // QDate::currentDate().
    i.receptionDate = QDate::currentDate().startOfDay();
    i.receiverCode = QStringLiteral("V002");
    return i;
}

// Sets only the code and a quantity of 1. Tests that compare components back against the stored
// item build both sides with this same function, so the other fields match by default.
TCompReg component(const QString &code)
{
    TCompReg c;
    c.code = code;
    c.quantity = 1;
    return c;
}

} // namespace

// Creates one detail form in initTestCase and reuses it in every test. Each test brings it up
// again through prepare, and cleanup hides it if a test left it open, so state carried in the form
// must be reset by prepare itself.
class TestDetalleForm : public QObject
{
    Q_OBJECT

    test::ScratchDir m_scratch;
    // Records every message and answers questions from a queue. It is declared before the guard
    // that points at it, so it outlives the guard and the form.
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    // Members are destroyed in reverse order, so the form goes first while the guard still sends
    // its messages to the recorder.
    std::unique_ptr<Tk9DetalleRecepcionForm> m_form;

    template<typename T>
    T *child(const char *name)
    {
        // Lookup is by objectName. Tests that expect a control may be absent check the result
        // themselves.
        return test::namedChild<T>(m_form.get(), name);
    }
    void click(const char *name)
    {
        QPushButton *b = child<QPushButton>(name);
        // A QVERIFY inside a helper ends only the helper, but the failure is still recorded
        // against the running test.
        QVERIFY(b);
        // Clicking a disabled button silently does nothing, so a disabled one fails here with its
        // name instead.
        QVERIFY2(b->isEnabled(), name);
        b->click();
    }
    void open(const TRMAReg &item, Tk9DetalleRecepcionForm::ItemMode mode, bool editable)
    {
        // Insertion always shows the insertion status; otherwise the editable flag picks edit or
        // read-only, mirroring the three labels LStatus is expected to show.
        const QString status = mode == Tk9DetalleRecepcionForm::ItemMode::Insertion
                                   ? QStringLiteral("Modo Inserción")
                                   : editable ? QStringLiteral("Modo Edición") : QStringLiteral("Modo Lectura");
        m_form->prepare(item, mode, editable, status);
        m_form->show();
        // Key clicks go to the focused widget, so the window must be active before any test types
        // into it.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    Money revision() { return child<TVorelNumberEdit>("EMonto2")->moneyValue(); }
    // Puts the focus in a field and types there, as the user does.
    void typeInto(const char *name, const QString &text)
    {
        // Focus is set and checked first so the keys travel the same focus path as real typing;
        // without an active window the comparison fails rather than typing nowhere.
        QWidget *w = child<QWidget>(name);
        QVERIFY(w);
        w->setFocus();
        QCOMPARE(QApplication::focusWidget(), w);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

private slots:
    void initTestCase()
    {
        // Builds a demo workspace in the scratch directory and loads it. The receiver V002 then
        // resolves to the name the tests expect.
        QVERIFY(workspace::createWorkspace(m_scratch.path()));
        QVERIFY(workspace::fillDemoCompany(m_scratch.path()));
        QCOMPARE(loadWorkspace(m_scratch.path()), StartupResult::Ready);
        // Uses a decimal comma, matching the amounts shown elsewhere such as "100,00".
        applySeparators(u',', u'.');
        // A user-defined field placed on the window, and one not placed.
        auto rma = Database::open(paths().DirRMA, Database::OpenMode::Existing);
        // Two configuration rows must exist before the form is constructed at the end of this
        // method. The FS_USACOMP true row gets a control named by FS_NOMCOMP; the false row gets
        // none, though both are still counted in registros().
        QVERIFY(insertRow(*rma, QStringLiteral("k9DetalleRecepcionConfig"),
                          {{QStringLiteral("FS_CAMPO"), QStringLiteral("RMD_ZCAMPO0")},
                           {QStringLiteral("FS_NOMCOMP"), QStringLiteral("GarantiaExt")},
                           {QStringLiteral("FS_USACOMP"), true},
                           {QStringLiteral("FS_TITULO"), QStringLiteral("GarantiaExt")},
                           {QStringLiteral("FS_TIPO"), QStringLiteral("Alfanumérico")}}));
        QVERIFY(insertRow(*rma, QStringLiteral("k9DetalleRecepcionConfig"),
                          {{QStringLiteral("FS_CAMPO"), QStringLiteral("RMD_ZCAMPO1")},
                           {QStringLiteral("FS_NOMCOMP"), QStringLiteral("NO_COMP1")},
                           {QStringLiteral("FS_USACOMP"), false},
                           {QStringLiteral("FS_TITULO"), QStringLiteral("Otro")},
                           {QStringLiteral("FS_TIPO"), QStringLiteral("Booleano")}}));
        // The minimum revision is 50. Together with the currency symbol "Bs." it yields the
        // refusal text ending in "Bs.." (the symbol's dot plus the sentence's).
        options().FC_MTOREVISION = m("50");
        options().FC_CAMPOFALLA = false; // the demo asks for the faults; these tests do not
        taxDefaults().SimboloMoneda = QStringLiteral("Bs.");
        // Created only after every option and configuration row above is in place.
        m_form = std::make_unique<Tk9DetalleRecepcionForm>();
    }
    void init()
    {
        m_messages.restart();
        // Reset before each test because aRevisionBelowTheMinimumIsRefused turns it on.
        options().FC_CAMBIARMTOREV = false;
    }
    void cleanup()
    {
        // cancelar hides a window a test left open, so the next open starts from a hidden form.
        if (m_form->isVisible())
            m_form->cancelar();
        // Fails the test if the recorder saw a question the test did not queue an answer for.
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    void insertionShowsTheProposedItem()
    {
        open(proposedItem(), Tk9DetalleRecepcionForm::ItemMode::Insertion, true);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Detalle de Recepción"));
        QCOMPARE(child<QLabel>("LStatus")->text(), QStringLiteral("Modo Inserción"));
        QCOMPARE(child<TVorelEdit>("EDescripProductos")->text(), QStringLiteral("Portátil"));
        QCOMPARE(child<TVorelEdit>("EDepartamentoProducto")->text(), QStringLiteral("Equipos"));
        QCOMPARE(child<QComboBox>("ComboBPrioridad")->currentText(), QStringLiteral("Media"));
        // Button 1 of the status group stands for Servicio; warrantyTakesNoRevisionAndIsAccepted
        // clicks button 0 to get Garantia.
        QVERIFY(child<QRadioButton>("RGStatusProducto1")->isChecked());
        QCOMPARE(revision(), m("50"));
        QCOMPARE(child<LookupCombo>("LookUpComboEmp")->currentText(), QStringLiteral("Carmen Villalobos"));
        QCOMPARE(child<TVorelDateEdit>("EFechaProductos")->date(), QDate::currentDate());
        QVERIFY(child<TVorelDateEdit>("EFechaVenceProd")->text().isEmpty());
        // With no expiry date the days left show 0.
        QCOMPARE(child<TVorelNumberEdit>("ETiempoProducto")->integerValue(), 0);
        const QString hour = child<QLineEdit>("MaskEHora")->text();
        // Only the length is checked, since the clock time changes; five characters fits an
        // hours:minutes text.
        QCOMPARE(hour.size(), 5);
        QVERIFY(!child<TVorelList>("ListaComponentes")->hasRows());
        // The placed field has its control; the other one has none.
        QVERIFY(child<TVorelEdit>("GarantiaExt"));
        // The placed user field is an edit whose maximum length comes from its column size, 40
        // here.
        QCOMPARE(child<TVorelEdit>("GarantiaExt")->maxLength(), 40); // its column's size
        QVERIFY(!m_form->findChild<QWidget *>(QStringLiteral("NO_COMP1")));
        // Both configuration rows are kept, placed or not.
        QCOMPARE(m_form->registros().size(), 2);
    }

    void anEmptySerialShowsSN()
    {
        TRMAReg item = proposedItem();
        item.serial.clear();
        open(item, Tk9DetalleRecepcionForm::ItemMode::Insertion, true);
        // An empty serial is shown as "S/N" rather than left blank.
        QCOMPARE(child<TVorelEdit>("ESerialProducto")->text(), QStringLiteral("S/N"));
    }

    void warrantyTakesNoRevisionAndIsAccepted()
    {
        open(proposedItem(), Tk9DetalleRecepcionForm::ItemMode::Insertion, true);
        child<QRadioButton>("RGStatusProducto0")->click();
        // Choosing warranty clears the revision to a zero Money.
        QCOMPARE(revision(), Money());
        click("BAceptar001");
        QVERIFY(m_form->accepted());
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_form->item().receivedAs, int(ReceivedAs::Garantia));
        QCOMPARE(m_form->item().revisionAmount, Money());
        // Aceptar raises no message, so the minimum revision check does not apply to a zero
        // warranty amount.
        QVERIFY(m_messages.entries().isEmpty());
    }

    void aRevisionBelowTheMinimumIsRefused()
    {
        open(proposedItem(), Tk9DetalleRecepcionForm::ItemMode::Insertion, true);
        TVorelNumberEdit *amount = child<TVorelNumberEdit>("EMonto2");
        // 20 is below the configured minimum of 50.
        amount->SetInitText(m("20"));
        click("BAceptar001");
        QVERIFY(!m_form->accepted());
        QVERIFY(m_form->isVisible());
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("El monto minimo de revisión configurado es 50 Bs..")});
        // After the refusal the focus is sent back to the amount, so the user can correct it at
        // once.
        QCOMPARE(QApplication::focusWidget(), amount);

        // Drops the recorded warning so the second attempt is judged on its own.
        m_messages.clear();
        // With this option on, the same amount of 20 is let through unchanged.
        options().FC_CAMBIARMTOREV = true;
        click("BAceptar001");
        QVERIFY(m_form->accepted());
        QCOMPARE(m_form->item().revisionAmount, m("20"));
    }

    void theExpiryGivesTheDaysLeft()
    {
        open(proposedItem(), Tk9DetalleRecepcionForm::ItemMode::Insertion, true);
        TVorelDateEdit *expiry = child<TVorelDateEdit>("EFechaVenceProd");
        // An expiry ten days ahead gives 10 days left, computed as the date changes and without
        // pressing Aceptar.
        expiry->setDate(QDate::currentDate().addDays(10));
        QCOMPARE(child<TVorelNumberEdit>("ETiempoProducto")->integerValue(), 10);
        expiry->setDate(QDate::currentDate().addDays(-1));
        // An expiry already past clamps to 0 rather than going negative.
        QCOMPARE(m_form->daysLeft(), 0);
        expiry->setDate(QDate::currentDate().addDays(30));
        click("BAceptar001");
        // Aceptar stores the expiry as a date-time on the item, and the days left read 30
        // afterwards.
        QCOMPARE(m_form->item().warrantyExpiry.date(), QDate::currentDate().addDays(30));
        QCOMPARE(m_form->daysLeft(), 30);
    }

    void aReadOnlyViewChangesNothing()
    {
        TRMAReg stored = proposedItem();
        stored.condition = QStringLiteral("Rayado");
        stored.revisionAmount = m("75");
        stored.reason = Reason::Reparacion;
        stored.warrantyExpiry = QDate::currentDate().addDays(5).startOfDay();
        stored.components = {component(QStringLiteral("CARGADOR"))};
        // Existing mode with editable false is the read-only view.
        open(stored, Tk9DetalleRecepcionForm::ItemMode::Existing, false);
        QCOMPARE(child<QLabel>("LStatus")->text(), QStringLiteral("Modo Lectura"));
        QCOMPARE(revision(), m("75"));
        // The stored reason is shown by its accented display name.
        QCOMPARE(child<QComboBox>("ComboBRazon")->currentText(), QStringLiteral("Reparación"));
        QCOMPARE(m_form->daysLeft(), 5);
        QVERIFY(child<TVorelEdit>("EDescripProductos")->isReadOnly());
        QVERIFY(child<TMemoVorel>("MDetalleProducto")->isReadOnly());
        QVERIFY(!child<QComboBox>("ComboBRazon")->isEnabled());
        QVERIFY(!child<QGroupBox>("RGStatusProducto")->isEnabled());
        QVERIFY(!child<QCheckBox>("CheckBTerceros")->isEnabled());
        // Whole panels and groups are disabled, not only the individual edits.
        QVERIFY(!child<QWidget>("Panel2")->isEnabled());
        QVERIFY(child<TVorelList>("ListaComponentes")->hasRows());

        // The read-only edit still takes focus, so the typing reaches it and must be ignored.
        typeInto("EDescripProductos", QStringLiteral("XYZ"));
        click("BAceptar001");
        // Aceptar stays usable in read-only mode; it returns the stored values untouched.
        QVERIFY(m_form->accepted());
        QCOMPARE(m_form->item().description, stored.description);
        QCOMPARE(m_form->item().components, stored.components);
    }

    // A field the user cannot change looks so; the component list shows each quantity.
    void readOnlyFieldsLookReadOnly()
    {
        TRMAReg stored = proposedItem();
        TCompReg charger = component(QStringLiteral("CARGADOR"));
        // A long description so that the quantity column has to compete for width.
        charger.description = QStringLiteral("Cargador original de 65 W con su cable de corriente y el adaptador");
        charger.quantity = 12;
        stored.components = {charger};
        const auto looksReadOnly = [this](const char *name) {
            const QWidget *w = child<QWidget>(name);
            // A read-only field is painted with the window colour as its base, so the two palette
            // colours match.
            return w->palette().color(QPalette::Base) == w->palette().color(QPalette::Window);
        };
        open(stored, Tk9DetalleRecepcionForm::ItemMode::Existing, false);
        for (const char *name : {"EDescripProductos", "EMonto2", "MDetalleProducto", "ETiempoProducto"})
            QVERIFY2(looksReadOnly(name), name);

        TVorelList *list = m_form->componentList();
        // Switches to the page holding the list so the list gets laid out and its columns get real
        // sizes.
        for (int i = 0; i < m_form->pages()->count(); ++i)
            if (m_form->pages()->widget(i)->isAncestorOf(list))
                m_form->pages()->setCurrentIndex(i);
        // Lets pending layout events run before the geometry is measured.
        QTest::qWait(0);
        // Row text is tab-separated, and the fourth column holds the quantity.
        QCOMPARE(list->item(0)->text().section(u'\t', 3, 3), QStringLiteral("12"));
        const QHeaderView *header = list->header();
        // The quantity column must fit "12" plus a 4 px margin and end inside the visible
        // viewport.
        QVERIFY(QFontMetrics(list->font()).horizontalAdvance(QStringLiteral("12")) + 4 <= header->sectionSize(3));
        QVERIFY(header->sectionPosition(3) + header->sectionSize(3) <= list->viewport()->width());
        m_form->cancelar();

        open(stored, Tk9DetalleRecepcionForm::ItemMode::Existing, true);
        for (const char *name : {"EDescripProductos", "EMonto2", "MDetalleProducto"})
            QVERIFY2(!looksReadOnly(name), name);
        // Even in edit mode the days-left field keeps the read-only look.
        QVERIFY(looksReadOnly("ETiempoProducto")); // computed from the expiry, never typed
    }

    void anEditedItemGivesBackEveryValue()
    {
        TRMAReg stored = proposedItem();
        // A key the form does not use, checked below to come back unchanged.
        stored.itemKey = QStringLiteral("41");
        open(stored, Tk9DetalleRecepcionForm::ItemMode::Existing, true);
        QVERIFY(!child<TVorelEdit>("EDescripProductos")->isReadOnly());
        child<TVorelNumberEdit>("EMonto1")->SetInitText(m("12.5"));
        child<TVorelNumberEdit>("ECantidadProductos")->SetInitText(3.0);
        // The combo index is the ItemPriority value, so index Maxima returns priority Maxima.
        child<QComboBox>("ComboBPrioridad")->setCurrentIndex(ItemPriority::Maxima);
        // The item starts with this box unchecked, so one click sets outsideParty.
        child<QCheckBox>("CheckBTerceros")->click();
        child<TMemoVorel>("MDetalleProducto2")->setPlainText(QStringLiteral("No enciende"));
        child<TVorelEdit>("EFacturaDoc")->setText(QStringLiteral("00010099"));
        child<TVorelEdit>("GarantiaExt")->setText(QStringLiteral("12 meses"));
        click("BAceptar001");
        const TRMAReg &back = m_form->item();
        QCOMPARE(back.advance, m("12.5"));
        QCOMPARE(back.quantity, 3);
        QCOMPARE(back.priority, int(ItemPriority::Maxima));
        QVERIFY(back.outsideParty);
        QCOMPARE(back.faults, QStringLiteral("No enciende"));
        QCOMPARE(back.invoice, QStringLiteral("00010099"));
        // The receiver name is filled from the combo's text for code V002, not from the item
        // passed in.
        QCOMPARE(back.receiverName, QStringLiteral("Carmen Villalobos"));
        QCOMPARE(back.itemKey, QStringLiteral("41")); // passes through
        QCOMPARE(back.productCode, QStringLiteral("EQ-0001"));
        // Each placed user field comes back as its control name, kind, text and target column.
        QCOMPARE(back.userFields,
                 (QList<TNewCampos>{{QStringLiteral("GarantiaExt"), ControlKind::Edit, QStringLiteral("12 meses"),
                                     QStringLiteral("RMD_ZCAMPO0")}}));

        // Shown again, the value is back in its control; a new item starts empty.
        open(back, Tk9DetalleRecepcionForm::ItemMode::Existing, true);
        // prepare writes userFields back into their controls.
        QCOMPARE(child<TVorelEdit>("GarantiaExt")->text(), QStringLiteral("12 meses"));
        m_form->cancelar();
        open(proposedItem(), Tk9DetalleRecepcionForm::ItemMode::Insertion, true);
        // A new item clears the user field left over from the previous showing of the same form.
        QVERIFY(child<TVorelEdit>("GarantiaExt")->text().isEmpty());
    }

    void componentsAreAddedEditedAndRemoved()
    {
        open(proposedItem(), Tk9DetalleRecepcionForm::ItemMode::Insertion, true);
        TVorelEdit *code = child<TVorelEdit>("ECodigoComp");
        // The component editor starts locked until Insertar is pressed.
        QVERIFY(code->isReadOnly());
        click("BInsertar009");
        QVERIFY(!code->isReadOnly());
        // While a component is being edited, the detail's Aceptar and Cancelar are disabled, so
        // the detail cannot close mid-edit.
        QVERIFY(!child<QPushButton>("BAceptar001")->isEnabled());
        QVERIFY(!child<QPushButton>("BCancelar002")->isEnabled());
        typeInto("ECodigoComp", QStringLiteral("CARGADOR"));
        typeInto("EDescripComp", QStringLiteral("Cargador 65W"));
        click("BGuardar0012");
        QVERIFY(code->isReadOnly());
        // Guardar stores the row, clears the editor fields and locks them again.
        QVERIFY(code->text().isEmpty());
        TVorelList *list = m_form->componentList();
        QVERIFY(list->hasRows());
        QVERIFY(child<QPushButton>("BAceptar001")->isEnabled());

        // A click on a row loads that component into the editor fields.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(code->text(), QStringLiteral("CARGADOR"));
        click("BModificar024");
        // Modificar plus Guardar replaces the row in place; the count stays at 1 and the
        // description typed earlier survives.
        child<TVorelNumberEdit>("ECantidadComp")->SetInitText(2.0);
        click("BGuardar0012");

        click("BAceptar001");
        QCOMPARE(m_form->item().components.size(), 1);
        QCOMPARE(m_form->item().components.first().code, QStringLiteral("CARGADOR"));
        QCOMPARE(m_form->item().components.first().description, QStringLiteral("Cargador 65W"));
        QCOMPARE(m_form->item().components.first().quantity, 2);

        // Removing the last one leaves only Insertar.
        open(m_form->item(), Tk9DetalleRecepcionForm::ItemMode::Existing, true);
        // The removal acts on the current row, so one is selected first.
        m_form->componentList()->setCurrentRow(0);
        // Queues the Yes for the confirmation that Borrar asks.
        m_messages.queueAnswers({Answer::Yes});
        click("BBorrar010");
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Desea eliminar el componente?")});
        QVERIFY(!m_form->componentList()->hasRows());
        QVERIFY(child<QPushButton>("BInsertar009")->isEnabled());
        QVERIFY(!child<QPushButton>("BModificar024")->isEnabled());
        // With no rows left, Modificar and Borrar have nothing to act on and are disabled.
        QVERIFY(!child<QPushButton>("BBorrar010")->isEnabled());
    }

    void cancellingTheDetailLeavesTheItemWithoutItsNewComponent()
    {
        const TRMAReg item = proposedItem();
        open(item, Tk9DetalleRecepcionForm::ItemMode::Existing, true);
        click("BInsertar009");
        typeInto("ECodigoComp", QStringLiteral("BATERIA"));
        click("BGuardar0012");
        // Cancelar closes without accepting, and the saved BATERIA row is not carried into the
        // next showing.
        click("BCancelar002");
        QVERIFY(!m_form->accepted());
        QVERIFY(!m_form->isVisible());
        open(item, Tk9DetalleRecepcionForm::ItemMode::Existing, true);
        // The list is rebuilt from the item given to prepare, not from the previous session's
        // rows.
        QVERIFY(!m_form->componentList()->hasRows());
    }

    void aSixthComponentIsRefused()
    {
        TRMAReg item = proposedItem();
        // Five components, C0 to C4, which is the maximum.
        for (int i = 0; i < 5; ++i)
            item.components << component(QStringLiteral("C%1").arg(i));
        open(item, Tk9DetalleRecepcionForm::ItemMode::Existing, true);
        click("BInsertar009");
        // Insertar refuses a sixth at once, before any editing starts.
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Un producto admite como máximo 5 componentes.")});
        QVERIFY(child<TVorelEdit>("ECodigoComp")->isReadOnly());
        // The editor stays locked, and the detail's Aceptar remains enabled.
        QVERIFY(child<QPushButton>("BAceptar001")->isEnabled());
    }

    void escapeWhileEditingAComponentDropsIt()
    {
        open(proposedItem(), Tk9DetalleRecepcionForm::ItemMode::Insertion, true);
        click("BInsertar009");
        typeInto("ECodigoComp", QStringLiteral("X"));
        // Escape closes the whole window even while a component is being edited.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!m_form->isVisible());
        QVERIFY(!m_form->accepted());
        // The half-typed component is dropped and the editor is left idle and cleared.
        QVERIFY(!m_form->componentEditor().isEditing());
        QVERIFY(child<TVorelEdit>("ECodigoComp")->text().isEmpty());
    }
};

// Creates the application and runs the private slots in declaration order. The moc include is
// needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestDetalleForm)
#include "tst_detalleform.moc"
