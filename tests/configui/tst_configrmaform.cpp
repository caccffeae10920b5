// The configuration window driven as the administrator drives it: Modify, type, Grabar; the
// questions of Cancel and Exit; the checks on leaving fields; and the item detail that reads
// the new minimum revision without a restart.
#include "config/ui/TSelecDirForm.h"
#include "config/ui/Tk9ConfigRMAForm.h"
#include "controls/LookupCombo.h"
#include "controls/VorelEdit.h"
#include "controls/VorelNumberEdit.h"
#include "core/CodeLists.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "data/TableHelpers.h"
#include "data/Workspace.h"
#include "reception/ui/Tk9DetalleRecepcionForm.h"
#include "support/DemoCopy.h"
#include "support/FocusKeys.h"
#include "support/FormChildren.h"
#include "support/MoneyLiterals.h"
#include "support/ScriptedBrowser.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace k9;
using namespace k9::test;

namespace {

// Exact question texts that the tests compare with what m_messages recorded.
const QString kExitQuestion = QStringLiteral("Desea salir sin guardar la configuración?");
const QString kCancelQuestion = QStringLiteral("Desea cancelar la configuración?");

} // namespace

// Each slot gets a fresh workspace and a new window, created by init. The window's search button
// is wired to m_browser, so its choices come from the test script. Messages and questions are
// recorded in m_messages and answered from its queue.
class TestConfigRMAForm : public QObject
{
    Q_OBJECT
    StrictMessages m_messages;
    // Declared after m_messages because it takes that member's address at construction.
    MessageSinkGuard m_guard{&m_messages};
    std::unique_ptr<ScratchDir> m_dir;
    // Destroyed in cleanup before the message check, so a question the window asks while closing
    // is part of that check.
    std::unique_ptr<Tk9ConfigRMAForm> m_form;
    // Takes the place of the record browser: chooseKey is the key it returns, and kinds records
    // each request it got.
    ScriptedRunner m_browser;

    // Finds a control by object name. A missing name is logged with a warning before the caller's
    // check fails on the null pointer.
    template<typename T>
    T *child(const char *name)
    {
        T *found = namedChild<T>(m_form.get(), name);
        if (!found)
            qWarning("no control %s", name);
        return found;
    }
    // Requires the button to be enabled, because clicking a disabled QToolButton does nothing and
    // a test would otherwise go on as if the command had run.
    void click(const char *name)
    {
        auto *b = child<QToolButton>(name);
        QVERIFY(b);
        QVERIFY2(b->isEnabled(), name);
        b->click();
    }
    // Types into a field as the user does: the focus there (as Tab gives it), the text
    // replacing what it held, then Tab to leave it.
    void type(const char *name, const QString &text)
    {
        QWidget *field = child<QWidget>(name);
        QVERIFY(field);
        QVERIFY(focusOn(field));
        // The focus widget is cast rather than the field itself, since focus can rest on an inner
        // line edit. Selecting all makes the typed text replace the old value.
        if (auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            line->selectAll();
        typeIntoFocus(m_form.get(), text);
        // Leaving with Tab triggers the field's leave checks (revision code lookup, directory
        // question, taken-number warning) that several tests depend on.
        pressOnFocus(m_form.get(), Qt::Key_Tab);
    }
    // Reads the first configuration row; "sin lectura" marks a failed read so it does not pass as
    // a null value.
    QVariant stored(const QString &field) const
    {
        const auto db = Database::open(paths().DirRMA, Database::OpenMode::Existing);
        Query q(*db);
        if (!q.run(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM k9RMAConfig")) || !q.next())
            return QStringLiteral("sin lectura");
        return q.value(0);
    }
    // Shows the window, then clicks Modify, which loads the record. The form must then report that
    // it is modifying.
    void openModifying()
    {
        QVERIFY(showActive(m_form.get()));
        click("BModificar");
        QVERIFY(m_form->isModifying());
    }

private slots:
    // Fixes the regional separators once for the whole run, so typed and displayed amounts are
    // read the same way in every test.
    void initTestCase() { applySeparators(u',', u'.'); }
    void init()
    {
        m_dir = std::make_unique<ScratchDir>();
        QVERIFY(copyDemoWorkspace(m_dir->path()));
        QCOMPARE(loadWorkspace(m_dir->path()), StartupResult::Ready);
        // The currency symbol is set so the minimum-amount message ends with "Bs." followed by the
        // sentence's own full stop.
        taxDefaults().SimboloMoneda = QStringLiteral("Bs.");
        m_messages.restart();
        // A fresh runner clears the choices and recorded requests left by the previous test.
        m_browser = ScriptedRunner();
        m_form = std::make_unique<Tk9ConfigRMAForm>();
        m_form->setBrowserRunner(&m_browser);
    }
    void cleanup()
    {
        // restart discards messages the test already checked. The default Yes then answers the
        // question a window still modifying may ask while it is destroyed.
        if (m_form && m_form->isModifying()) {
            m_messages.restart();
            m_messages.defaultAnswer = Answer::Yes;
        }
        m_form.reset();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    // Read state: cleared controls, pages disabled, only Modify and Exit; the last page first.
    void opensInTheReadState()
    {
        QVERIFY(showActive(m_form.get()));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Archivo de Configuración"));
        QCOMPARE(m_form->helpTopic(), 280);
        auto *tabs = child<QTabWidget>("PageControl1");
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Directorios y otros"));
        for (int i = 0; i < tabs->count(); ++i)
            QVERIFY(!tabs->widget(i)->isEnabled());
        QVERIFY(child<QToolButton>("BModificar")->isEnabled());
        QVERIFY(!child<QToolButton>("BGuardar")->isEnabled());
        QVERIFY(!child<QToolButton>("BCancelar")->isEnabled());
        QVERIFY(child<QToolButton>("BSalir")->isEnabled());
        QCOMPARE(child<TVorelNumberEdit>("EPRecep")->integerValue(), 1);
        QCOMPARE(child<QLabel>("LRevision")->text(), QStringLiteral("..."));
        // The warranty counter field stays hidden.
        QVERIFY(child<QWidget>("EPGarantia")->isHidden());
        QVERIFY(m_form->directoryPicker());
        QCOMPARE(m_form->directoryPicker()->windowTitle(), QStringLiteral("Directorios"));
    }

    // Modify shows the record; Grabar stores what was typed and returns to the read state;
    // the item detail created before the save checks the new minimum, and the next reception
    // takes the typed number.
    void modifyTypeAndSave()
    {
        // With 41 stored, Modify must show 42.
        QVERIFY(rma()->exec(QStringLiteral("UPDATE k9RMAConfig SET FC_RMA = 41")));
        // Created before the save, so its check must read the minimum when it runs rather than
        // when the window was built.
        Tk9DetalleRecepcionForm detail; // kept from before the change, as the program keeps it
        openModifying();
        QVERIFY(m_messages.texts().isEmpty());
        QCOMPARE(child<TVorelNumberEdit>("EPRecep")->integerValue(), 42);
        QCOMPARE(child<QLabel>("LRevision")->text(), QStringLiteral("Revisión técnica"));
        QCOMPARE(child<TVorelEdit>("ItemRevision")->text(), QStringLiteral("SV-0001"));
        QVERIFY(!child<LookupCombo>("CBCajaChica")->currentText().isEmpty());
        QCOMPARE(child<LookupCombo>("CBDeposito1")->currentText(), QStringLiteral("Depósito de Servicio"));
        QCOMPARE(child<QComboBox>("CBPrecio1")->currentText(), QStringLiteral("Precio Detal"));
        // The demo holds two history periods, and the first is the stored choice.
        QCOMPARE(child<QComboBox>("DBPeriodo")->count(), 2);
        QCOMPARE(child<QComboBox>("DBPeriodo")->currentText(), QStringLiteral("PERIODO_1"));
        QVERIFY(child<QGroupBox>("GBusqueda")->isEnabled());
        // Unchecking the history option disables the search group. The second click restores it,
        // so the saved period stays PERIODO_1.
        child<QCheckBox>("CheckBusqHisto")->click();
        QVERIFY(!child<QGroupBox>("GBusqueda")->isEnabled());
        child<QCheckBox>("CheckBusqHisto")->click();

        child<QTabWidget>("PageControl1")->setCurrentIndex(0);
        type("EMontoMin", QStringLiteral("25"));
        // Typing 200 stores 199, which nextDocumentNumber later turns back into 00000200.
        type("EPRecep", QStringLiteral("200"));
        // The demo lets the minimum be skipped; from now on it may not.
        QVERIFY(child<QCheckBox>("CBMtoRevision")->isChecked());
        // Clearing this box is saved as FC_CAMBIARMTOREV false.
        child<QCheckBox>("CBMtoRevision")->click();
        QVERIFY(m_messages.texts().isEmpty());
        click("BGuardar");
        QVERIFY(m_messages.texts().isEmpty());
        QVERIFY(!m_form->isModifying());
        QVERIFY(!child<QToolButton>("BGuardar")->isEnabled());
        // Back in the read state the counter field is cleared and shows 1 again.
        QCOMPARE(child<TVorelNumberEdit>("EPRecep")->integerValue(), 1);

        QCOMPARE(options().FC_MTOREVISION, m("25"));
        QVERIFY(!options().FC_CAMBIARMTOREV);
        QCOMPARE(Money::fromRaw(stored(QStringLiteral("FC_MTOREVISION")).toLongLong()), m("25"));
        QCOMPARE(nextDocumentNumber(LeerOpcionEntera(QStringLiteral("FC_RMA"))), QStringLiteral("00000200"));
        QCOMPARE(stored(QStringLiteral("FC_PERIODOHISTO")).toString(), QStringLiteral("PERIODO_1"));

        TRMAReg item;
        item.productCode = QStringLiteral("EQ-0001");
        item.fromHost = true;
        item.description = QStringLiteral("Portátil");
        item.serial = QStringLiteral("SN-1");
        item.receivedAs = ReceivedAs::Servicio;
        item.quantity = 1;
        item.receptionDate = QDate::currentDate().startOfDay();
        item.receiverCode = QStringLiteral("V002");
        item.condition = QStringLiteral("Bien");
        item.faults = QStringLiteral("No enciende");
        // A revision amount of 20, below the new minimum of 25, so accepting the item must be
        // refused.
        item.revisionAmount = m("20");
        detail.prepare(item, Tk9DetalleRecepcionForm::ItemMode::Existing, true, QStringLiteral("Modo Edición"));
        QVERIFY(showActive(&detail));
        namedChild<TVorelNumberEdit>(&detail, "EMonto2")->SetInitText(m("20"));
        namedChild<QPushButton>(&detail, "BAceptar001")->click();
        // The refusal names the minimum saved a moment earlier, so the detail picked up the new
        // value without a restart.
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("El monto minimo de revisión configurado es 25 Bs..")});
        QVERIFY(!detail.accepted());
        detail.hide();
    }

    void unreadableRecordLeavesTheReadState()
    {
        // With no configuration row, Modify cannot load anything.
        QVERIFY(rma()->exec(QStringLiteral("DELETE FROM k9RMAConfig")));
        QVERIFY(showActive(m_form.get()));
        click("BModificar");
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Error al buscar configuracón.")});
        QVERIFY(!m_form->isModifying());
        QVERIFY(child<QToolButton>("BModificar")->isEnabled());
        // The Modify button must not be left checked, or the window would look as if it were
        // modifying.
        QVERIFY(!child<QToolButton>("BModificar")->isChecked());
    }

    // A failed save keeps the window modifying with what was typed, the record and the
    // options as they were.
    void failedSaveKeepsTheTypedValues()
    {
        // The trigger aborts every UPDATE of the configuration, so Grabar fails while writing.
        QVERIFY(rma()->exec(QStringLiteral(
            "CREATE TRIGGER fail_config BEFORE UPDATE ON k9RMAConfig BEGIN SELECT RAISE(ABORT, 'falla'); END")));
        const Money before = options().FC_MTOREVISION;
        openModifying();
        child<QTabWidget>("PageControl1")->setCurrentIndex(0);
        type("EMontoMin", QStringLiteral("25"));
        click("BGuardar");
        QCOMPARE(m_messages.entries().size(), 1);
        QVERIFY(m_messages.texts().constFirst().startsWith(QStringLiteral("Error al intentar guardar la configuración.")));
        // The window stays modifying, Grabar stays enabled and the typed 25 remains for another
        // try.
        QVERIFY(m_form->isModifying());
        QVERIFY(child<QToolButton>("BGuardar")->isEnabled());
        QCOMPARE(child<TVorelNumberEdit>("EMontoMin")->moneyValue(), m("25"));
        QCOMPARE(options().FC_MTOREVISION, before);
        QCOMPARE(Money::fromRaw(stored(QStringLiteral("FC_MTOREVISION")).toLongLong()), before);
    }

    void exitAndCancelAskWhileModifying_data()
    {
        // Columns: the button to click (empty means Escape), the answer given, the question
        // expected, and whether the window is still modifying and still visible afterwards.
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("modifying");
        QTest::addColumn<bool>("visible");
        QTest::newRow("exit, No") << "BSalir" << int(Answer::No) << kExitQuestion << true << true;
        QTest::newRow("exit, Yes") << "BSalir" << int(Answer::Yes) << kExitQuestion << true << false;
        QTest::newRow("cancel, No") << "BCancelar" << int(Answer::No) << kCancelQuestion << true << true;
        // Cancel with Yes returns to the read state with the window open, so the typed amount is
        // cleared to an empty Money.
        QTest::newRow("cancel, Yes") << "BCancelar" << int(Answer::Yes) << kCancelQuestion << false << true;
        // Escape asks the same question as Exit.
        QTest::newRow("escape, No") << "" << int(Answer::No) << kExitQuestion << true << true;
    }
    void exitAndCancelAskWhileModifying()
    {
        QFETCH(QString, command);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(bool, modifying);
        QFETCH(bool, visible);
        openModifying();
        child<QTabWidget>("PageControl1")->setCurrentIndex(0);
        type("EMontoMin", QStringLiteral("33"));
        // Exactly one answer is queued, for the single question each command asks.
        m_messages.queueAnswers({Answer(answer)});
        if (command.isEmpty())
            pressOnFocus(m_form.get(), Qt::Key_Escape);
        else
            click(qPrintable(command));
        QCOMPARE(m_messages.texts(), QStringList{question});
        QCOMPARE(m_form->isVisible(), visible);
        if (visible)
            QCOMPARE(m_form->isModifying(), modifying);
        // Kept editing: the typed amount is still there.
        if (modifying)
            QCOMPARE(child<TVorelNumberEdit>("EMontoMin")->moneyValue(), m("33"));
        else if (visible)
            QCOMPARE(child<TVorelNumberEdit>("EMontoMin")->moneyValue(), Money());
    }

    void exitInTheReadStateClosesAtOnce()
    {
        QVERIFY(showActive(m_form.get()));
        // In the read state Exit closes the window without any question.
        click("BSalir");
        QVERIFY(!m_form->isVisible());
        QVERIFY(m_messages.texts().isEmpty());
    }

    void unknownRevisionCodeIsRefused()
    {
        openModifying();
        // An unknown code is refused as the field is left: the field is emptied and the label goes
        // back to "...".
        type("ItemRevision", QStringLiteral("NOEXISTE"));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Código  [NOEXISTE]  no encontrado")});
        QVERIFY(child<TVorelEdit>("ItemRevision")->text().isEmpty());
        QCOMPARE(child<QLabel>("LRevision")->text(), QStringLiteral("..."));
        m_messages.clear();
        // A known code passes silently and its description fills the label.
        type("ItemRevision", QStringLiteral("SV-0002"));
        QVERIFY(m_messages.texts().isEmpty());
        QCOMPARE(child<QLabel>("LRevision")->text(), QStringLiteral("Mano de obra técnica"));
    }

    void revisionSearchButtonTakesTheChosenCode()
    {
        openModifying();
        m_browser.chooseKey = QStringLiteral("SV-0003");
        namedChild<QPushButton>(m_form.get(), "BRevision")->click();
        // The search button must make exactly one browser request, and the key the browser returns
        // fills the field.
        QCOMPARE(m_browser.kinds, QList<int>{15});
        QCOMPARE(child<TVorelEdit>("ItemRevision")->text(), QStringLiteral("SV-0003"));
        QCOMPARE(child<QLabel>("LRevision")->text(), QStringLiteral("Limpieza y mantenimiento preventivo"));
    }

    // Leaving the form directory with a directory that does not exist asks; No puts "C:\".
    void missingFormDirectoryAnsweredNo()
    {
        openModifying();
        m_messages.queueAnswers({Answer::No});
        type("EDirForma", m_dir->path() + QStringLiteral("/no_existe"));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("EL directorio no existe. Desa crearlo?")});
        QCOMPARE(child<TVorelEdit>("EDirForma")->text(), QStringLiteral("C:\\"));
    }

    // A typed next number some stored reception holds is told as the field is left.
    void takenReceptionNumberIsTold()
    {
        const auto db = rma();
        Query q(*db);
        // Reads the lowest stored reception number so the typed next number is certainly taken.
        QVERIFY(q.run(QStringLiteral("SELECT MIN(RMA_CODIGO) FROM k9Recepcion")) && q.next());
        const QString used = q.value(0).toString();
        q.finish();
        openModifying();
        child<QTabWidget>("PageControl1")->setCurrentIndex(0);
        // The number is typed without leading zeros. The warning must still contain the stored
        // form.
        type("EPRecep", QString::number(used.toLongLong()));
        QCOMPARE(m_messages.entries().size(), 1);
        QCOMPARE(m_messages.entries().constFirst().kind, MessageKind::Warning);
        QVERIFY(m_messages.texts().constFirst().contains(used));
    }

    // Emptying a shown box on purpose stores -1.
    void deleteEmptiesAChoice()
    {
        openModifying();
        auto *box = child<LookupCombo>("CBCajaChica");
        // The box starts with a value, taken from the demo record.
        QVERIFY(box->value().isValid());
        QVERIFY(focusOn(box));
        // Delete on the focused box clears its value. This counts as emptying it on purpose, so
        // Grabar stores -1.
        pressOnFocus(m_form.get(), Qt::Key_Delete);
        QVERIFY(!box->value().isValid());
        click("BGuardar");
        QCOMPARE(stored(QStringLiteral("FC_CODECAJACHICA")).toLongLong(), -1);
        QCOMPARE(options().FC_CODECAJACHICA, -1);
    }

    void directoryPickerSteps()
    {
        TSelecDirForm picker;
        auto *name = namedChild<QLineEdit>(&picker, "ENomDir");
        auto *drives = namedChild<QComboBox>(&picker, "DriveComboBox1");
        // The filter list is never enabled in the directory picker.
        QVERIFY(!namedChild<QComboBox>(&picker, "FilterComboBox1")->isEnabled());
        // Starting with no directory shows and gives "C:\".
        picker.start(QString());
        QCOMPARE(name->text(), QStringLiteral("C:\\"));
        QCOMPARE(picker.result(), QStringLiteral("C:\\"));

        picker.start(m_dir->path());
        QCOMPARE(name->text(), m_dir->path());
        QCOMPARE(drives->currentText(), QDir::rootPath());
        // Choosing a drive from a path that does not exist leaves both the drive and the name
        // unchanged.
        picker.chooseDrive(m_dir->path() + QStringLiteral("/no_existe/"));
        QCOMPARE(drives->currentText(), QDir::rootPath());
        QCOMPARE(name->text(), m_dir->path());
        picker.chooseDirectory(paths().DirRMA);
        QCOMPARE(QDir::cleanPath(QDir::fromNativeSeparators(name->text())), QDir::cleanPath(paths().DirRMA));
        // Reject makes the result the directory the picker started from; accept makes it the
        // directory chosen since then.
        picker.reject();
        QCOMPARE(picker.result(), m_dir->path());
        picker.accept();
        QCOMPARE(QDir::cleanPath(QDir::fromNativeSeparators(picker.result())), QDir::cleanPath(paths().DirRMA));
    }

private:
    // Opens the module database at the current workspace path.
    static std::shared_ptr<Database> rma() { return Database::open(paths().DirRMA, Database::OpenMode::Existing); }
};

// A full GUI application, because these tests show windows and send them keys and clicks.
QTEST_MAIN(TestConfigRMAForm)
#include "tst_configrmaform.moc"
