// The "Citas y Tareas" window on a copy of the demo company, driven by keys where a user's keys
// go: its openings, the menu's tags, the task list's search and follow-up, the fields of a new
// appointment that take no typing, and the inline editor of the appointment list.
#include "controls/MemoVorel.h"
#include "controls/VorelDateEdit.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "core/CodeLists.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "scheduling/Calendar.h"
#include "scheduling/ui/Tk9TareasRMAForm.h"
#include "support/DemoCopy.h"
#include "support/FocusKeys.h"
#include "support/FormChildren.h"
#include "support/ScriptedBrowser.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace k9;
using Sides = Tk9TareasRMAForm::Sides;
using Page = Tk9TareasRMAForm::Page;

Q_DECLARE_METATYPE(Tk9TareasRMAForm::Sides)
Q_DECLARE_METATYPE(Tk9TareasRMAForm::Page)

namespace {

// A received item of the demo with its document: what a saved order hands the window.
struct StoredItem
{
    QString rma;
    QString product;
    QString serial;
    bool fromHost = false;
    QString client;
};

} // namespace

// Each test slot, and each data row of a data-driven slot, starts from init on a fresh copy of the
// demo workspace, builds its own window through open, and hands both to cleanup, which destroys
// the window before its scratch copy and then checks the messages.
class TestTareasRMA : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ScratchDir> m_scratch;
    // Collects every message the window shows and answers its questions from a queue. It must be
    // declared before m_guard, because members are built in declaration order and m_guard takes
    // its address.
    test::StrictMessages m_messages;
    // Routes the application's messages to m_messages for as long as the test object lives.
    MessageSinkGuard m_guard{&m_messages};
    // Handed to each new window as its browser runner, and replaced with a new one in init so no
    // script carries over between tests.
    test::ScriptedRunner m_runner;
    std::unique_ptr<Tk9TareasRMAForm> m_form;

    // Looks a widget up by object name under the current window, so it may only be called after
    // open.
    template<typename T>
    T *child(const char *name)
    {
        return test::namedChild<T>(m_form.get(), name);
    }

    // Replaces any earlier window, so each slot works on exactly one. The serial search is stubbed
    // to return the typed text as the serial, so a lookup opens no dialog.
    void open(Sides sides, const StoredItem *preset = nullptr)
    {
        m_form = std::make_unique<Tk9TareasRMAForm>(sides);
        m_form->setBrowserRunner(&m_runner);
        // The stub ignores the parent widget and fills only the serial of the returned choice.
        m_form->setSerialSearch([](QWidget *, const QString &typed) {
            SerialSearchChoice none;
            none.serial = typed;
            return none;
        });
        // The preset is applied before the window is shown.
        // rmaAndProductRefuseTypingAndBackspaceEmpties expects the item to be loaded on show. The
        // last argument is always passed empty.
        if (preset)
            m_form->presetAppointment(preset->rma, preset->product, preset->fromHost, preset->serial, QString());
        QVERIFY(test::showActive(m_form.get()));
    }

    // Runs a parameterised query on the scratch RMA database and returns the first column of the
    // first row. On a failed query or an empty result it warns and returns an invalid QVariant,
    // which toInt reads as 0.
    QVariant scalar(const QString &sql, const QVariantMap &values = {})
    {
        auto db = m_scratch->database(paths().DirRMA);
        Query q(*db);
        const Status s = q.run(sql, values);
        // An empty result also takes this branch, so the warning may then print the message of a
        // successful status.
        if (!s || !q.next()) {
            qWarning("%s", qPrintable(s.message()));
            return {};
        }
        return q.value(0);
    }

    // Finds the first received item with a non-empty serial, in RMD_CODIGO order, joined to its
    // reception for the client. When none exists the item comes back empty, which the caller's
    // check on rma catches.
    StoredItem storedItem()
    {
        StoredItem item;
        auto db = m_scratch->database(paths().DirRMA);
        Query q(*db);
        const Status s = q.run(QStringLiteral("SELECT RMD_CODIGORMA, RMD_CODPRODUCTO, RMD_SERIAL, RMD_FROMK9, RMA_CODCLIENTE"
                                              " FROM k9DetalleRecepcion JOIN k9Recepcion ON RMA_CODIGO = RMD_CODIGORMA"
                                              " WHERE RMD_SERIAL <> '' ORDER BY RMD_CODIGO"));
        if (!s || !q.next()) {
            qWarning("no received item: %s", qPrintable(s.message()));
            return item;
        }
        item.rma = q.text(QStringLiteral("RMD_CODIGORMA"));
        item.product = q.text(QStringLiteral("RMD_CODPRODUCTO"));
        item.serial = q.text(QStringLiteral("RMD_SERIAL"));
        // The stored flag is read as a bool. When no row is found it keeps its default of false.
        item.fromHost = q.value(QStringLiteral("RMD_FROMK9")).toBool();
        item.client = q.text(QStringLiteral("RMA_CODCLIENTE"));
        return item;
    }

    // Menu actions carry their tag as data. The first action under the menu bar whose valid data
    // equals the tag is returned. When none matches it returns null with a warning, so a caller
    // that triggers the result at once will crash instead of failing cleanly.
    QAction *menuItem(int tag)
    {
        for (QAction *a : child<QMenuBar>("MainMenu")->findChildren<QAction *>()) {
            if (a->data().isValid() && a->data().toInt() == tag)
                return a;
        }
        qWarning("no menu item with tag %d", tag);
        return nullptr;
    }

    // The key goes to whichever widget of the window has the focus, as a user's key would.
    void press(int key) { test::pressOnFocus(m_form.get(), key); }

    // "&Buscar" from the keyboard on the appointment list: every appointment.
    void searchAppointments()
    {
        // Tag 3 is the appointment list, per the rows of menuTagsSelectPagesAndMarkTheSideBar.
        m_form->menuCommand(3);
        QCOMPARE(m_form->currentPage(), Page::AppointmentList);
        // Alt+B presses "&Buscar". QTRY_VERIFY then polls until the list holds rows or its timeout
        // runs out.
        test::pressMnemonic(m_form.get(), Qt::Key_B);
        QTRY_VERIFY(!m_form->appointmentRows().isEmpty());
    }

    // The first pending appointment of the list, selected, and the editor opened with Enter.
    int openEditorOnPending()
    {
        // The loop condition stops at the first pending row, so the lowest matching index wins.
        int row = -1;
        for (int i = 0; i < m_form->appointmentRows().size() && row < 0; ++i) {
            if (m_form->appointmentRows().at(i).status == AppointmentStatus::Pendiente)
                row = i;
        }
        if (row < 0) {
            // QVERIFY cannot be used here, because it returns void and this helper returns an int.
            // So the failure is recorded with qFail and -1 is returned.
            QTest::qFail("the demo holds no pending appointment", __FILE__, __LINE__);
            return -1;
        }
        auto *list = child<TVorelList>("ListaCitas");
        list->setCurrentRow(row);
        if (!test::focusOn(list)) {
            QTest::qFail("the list takes no focus", __FILE__, __LINE__);
            return -1;
        }
        press(Qt::Key_Return);
        // The editor must open with the focus on the date field. Each row of inlineEditorKeys
        // counts its keys from there.
        if (!m_form->editorOpen() || QApplication::focusWidget() != child<QWidget>("ItemFecha")) {
            QTest::qFail("Enter opened no editor on the date", __FILE__, __LINE__);
            return -1;
        }
        return row;
    }

private slots:
    // Resets everything a test may have changed: the answer queue, the browser script, and a new
    // scratch copy of the demo loaded as the workspace. The user name is set to DEMO because the
    // LUsuario label is compared against it.
    void init()
    {
        m_messages.restart();
        m_runner = test::ScriptedRunner();
        m_scratch = std::make_unique<test::ScratchDir>();
        QVERIFY(test::copyDemoWorkspace(m_scratch->path()));
        QCOMPARE(loadWorkspace(m_scratch->path()), StartupResult::Ready);
        // Fixes both separators, so formatted dates typed and compared do not follow the machine's
        // settings.
        applySeparators(u',', u'.');
        session().UsuarioActual = QStringLiteral("DEMO");
    }
    void cleanup()
    {
        // The window goes first, so it never outlives the databases of the scratch copy it was
        // reading.
        m_form.reset();
        m_scratch.reset();
        // Fails the test if the window asked any question that no queued answer was meant for.
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    // One row per Sides value. Both single-side captions end in a space, and they are compared
    // exactly.
    void openingsShowTheirSideCaptionAndStartPage_data()
    {
        QTest::addColumn<Sides>("sides");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("tasks");
        QTest::addColumn<bool>("appointments");
        QTest::addColumn<Page>("page");
        // Each row lists the side groups and menus expected visible and the page the window starts
        // on. Both sides together start on the new task page.
        QTest::newRow("main menu Tareas") << Sides::Tasks << QStringLiteral("Tareas Programadas ") << true << false
                                          << Page::NewTask;
        QTest::newRow("main menu Citas") << Sides::Appointments << QStringLiteral("Citas Programadas ") << false << true
                                         << Page::NewAppointment;
        QTest::newRow("budget window") << Sides::Both << QStringLiteral("Citas y Tareas") << true << true
                                       << Page::NewTask;
    }
    void openingsShowTheirSideCaptionAndStartPage()
    {
        QFETCH(Sides, sides);
        QFETCH(QString, caption);
        QFETCH(bool, tasks);
        QFETCH(bool, appointments);
        QFETCH(Page, page);
        STEP(open(sides));
        QCOMPARE(m_form->windowTitle(), caption);
        QCOMPARE(child<QWidget>("GrupoTareas")->isVisible(), tasks);
        QCOMPARE(child<QWidget>("GrupoCitas")->isVisible(), appointments);
        QCOMPARE(child<QMenu>("MenuTareas")->menuAction()->isVisible(), tasks);
        QCOMPARE(child<QMenu>("MenuCitas")->menuAction()->isVisible(), appointments);
        QCOMPARE(m_form->currentPage(), page);
        QCOMPARE(child<QLabel>("LUsuario")->text(), QStringLiteral("Usuario       : DEMO"));
        // The start date of a new task defaults to tomorrow.
        QCOMPARE(child<TVorelDateEdit>("FechaInicio")->date(), QDate::currentDate().addDays(1));
        // Every list starts on its placeholder, waiting.
        for (const char *name : {"ListaTareas", "ListaCitasAnteriores", "ListaCitas"}) {
            // The object name is passed as the failure text, so a failing check names the list.
            QVERIFY2(!child<TVorelList>(name)->hasRows(), name);
            QVERIFY2(!child<TVorelList>(name)->isEnabled(), name);
        }
        // The new page's buttons: "&Guardar", "&Cancelar", "&Salir".
        QVERIFY(child<QPushButton>("BGuardar")->isVisible());
        // The new page hides the search button that the list pages show.
        QVERIFY(!child<QPushButton>("BBuscar")->isVisible());
    }

    // Each menu tag maps to the page it selects, to the side-bar item that becomes checked, and to
    // the exact set of visible buttons on PanelBotones.
    void menuTagsSelectPagesAndMarkTheSideBar_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<Page>("page");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("0 new task") << 0 << Page::NewTask << QStringLiteral("ItemProgramarTarea")
                                    << QStringLiteral("BGuardar BCancelar BSalir").split(u' ');
        QTest::newRow("1 follow-up") << 1 << Page::TaskList << QStringLiteral("ItemSeguimiento")
                                     << QStringLiteral("BBuscar BLimpiar BImprimir BSalir").split(u' ');
        QTest::newRow("2 new appointment") << 2 << Page::NewAppointment << QStringLiteral("ItemProgramarCita")
                                           << QStringLiteral("BGuardar BCancelar BSalir").split(u' ');
        QTest::newRow("3 appointments") << 3 << Page::AppointmentList << QStringLiteral("ItemConsultar")
                                        << QStringLiteral("BBuscar BImprimir BExportarICS BCancelar BSalir").split(u' ');
    }
    void menuTagsSelectPagesAndMarkTheSideBar()
    {
        QFETCH(int, tag);
        QFETCH(Page, page);
        QFETCH(QString, item);
        QFETCH(QStringList, buttons);
        STEP(open(Sides::Both));
        // Start elsewhere, so that the item has to move the page.
        m_form->menuCommand(tag == 2 ? 3 : 2);
        menuItem(tag)->trigger();
        QCOMPARE(m_form->currentPage(), page);
        // Only the side-bar item named in the row may be checked. Every other tool button whose
        // name starts with "Item" must be unchecked.
        for (QToolButton *b : m_form->findChildren<QToolButton *>()) {
            if (b->objectName().startsWith(QStringLiteral("Item")))
                QCOMPARE(b->isChecked(), b->objectName() == item);
        }
        QStringList shown;
        // Buttons are compared by name as sorted lists, so the panel's layout order does not
        // matter, but a missing or extra visible button does.
        for (QPushButton *b : child<QWidget>("PanelBotones")->findChildren<QPushButton *>()) {
            if (b->isVisible())
                shown << b->objectName();
        }
        shown.sort();
        buttons.sort();
        QCOMPARE(shown, buttons);
    }

    void theExitTagClosesTheWindow()
    {
        STEP(open(Sides::Tasks));
        // Tag 4 is the exit item. QTRY_VERIFY lets the close complete after the trigger returns.
        menuItem(4)->trigger();
        QTRY_VERIFY(!m_form->isVisible());
    }

    // "Seguimiento": "Fecha Hasta" today, then every task started by today, by creation.
    void followUpSearchesTasksStartedByToday()
    {
        STEP(open(Sides::Tasks));
        // Clicking the side-bar item has the same effect as menu tag 1.
        QTest::mouseClick(child<QToolButton>("ItemSeguimiento"), Qt::LeftButton);
        QCOMPARE(m_form->currentPage(), Page::TaskList);
        QCOMPARE(child<TVorelDateEdit>("FHasta")->date(), QDate::currentDate());
        // A task counts as started by today when its start is earlier than tomorrow. Tomorrow is
        // passed as an ISO date string, matching how the column is compared in SQL.
        const int started =
            scalar(QStringLiteral("SELECT COUNT(*) FROM k9RMATareas WHERE FT_FECHAINICIO < :next"),
                   {{QStringLiteral(":next"), QDate::currentDate().addDays(1).toString(Qt::ISODate)}})
                .toInt();
        QVERIFY(started > 0);
        // With the default Fecha Hasta the window must list exactly the started tasks.
        QCOMPARE(m_form->taskRows().size(), started);
        // Each pair of neighbouring rows must be in non-decreasing order of creation date.
        for (qsizetype i = 1; i < m_form->taskRows().size(); ++i)
            QVERIFY(m_form->taskRows().at(i - 1).createdDate <= m_form->taskRows().at(i).createdDate);
        QVERIFY(child<TVorelList>("ListaTareas")->isEnabled());

        // "&Limpiar" empties the list; "&Buscar" from the keyboard fills it again.
        test::pressMnemonic(m_form.get(), Qt::Key_L);
        QVERIFY(m_form->taskRows().isEmpty());
        QVERIFY(!child<TVorelList>("ListaTareas")->hasRows());
        // The cleared date leaves the next search without an upper bound. That is why the search
        // that follows is compared against every task in the table.
        QVERIFY(child<TVorelDateEdit>("FHasta")->text().isEmpty());
        test::pressMnemonic(m_form.get(), Qt::Key_B);
        QCOMPARE(m_form->taskRows().size(),
                 scalar(QStringLiteral("SELECT COUNT(*) FROM k9RMATareas")).toInt());
    }

    // The status goes in as an int. A task is open unless it is Finalizada.
    void followUpOpensFinishedTasksDisabled_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("open");
        QTest::newRow("Pendiente") << int(TaskStatus::Pendiente) << true;
        QTest::newRow("En Proceso") << int(TaskStatus::EnProceso) << true;
        QTest::newRow("Finalizada") << int(TaskStatus::Finalizada) << false;
    }
    void followUpOpensFinishedTasksDisabled()
    {
        QFETCH(int, status);
        QFETCH(bool, open);
        // The data column named open shadows the member function, hence this->open.
        STEP(this->open(Sides::Tasks));
        m_form->menuCommand(1);
        int row = -1;
        for (int i = 0; i < m_form->taskRows().size() && row < 0; ++i) {
            if (m_form->taskRows().at(i).status == status)
                row = i;
        }
        // The demo data decides whether a task with this status exists. Without one, the row is
        // skipped rather than failed.
        if (row < 0)
            QSKIP("the demo holds no task in this status");
        auto *list = child<TVorelList>("ListaTareas");
        list->setCurrentRow(row);
        QVERIFY(test::focusOn(list));
        press(Qt::Key_Return);
        QCOMPARE(m_form->currentPage(), Page::FollowUp);
        auto *finished = child<QCheckBox>("CheckBFinalizada");
        QCOMPARE(finished->isChecked(), !open);
        QCOMPARE(finished->isEnabled(), open);
        QCOMPARE(child<QWidget>("EDetalle2")->isEnabled(), open);
        QCOMPARE(child<QWidget>("MemoDetalle2")->isEnabled(), open);
        QCOMPARE(child<QPushButton>("BInsertar")->isEnabled(), open);
        QVERIFY(child<QPushButton>("BAtras")->isVisible());
        // The side bar is disabled while a task is followed up. Only "&Atras" returns to the list.
        QVERIFY(!child<QWidget>("BarraLateral")->isEnabled());
        // The memo shows the stored CR LF pairs as its line breaks.
        QCOMPARE(child<QPlainTextEdit>("MemoHistorial")->toPlainText(),
                 QString(m_form->taskRows().at(row).log).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QVERIFY(child<QLabel>("LLineas")->text().startsWith(QStringLiteral("Lineas : ")));

        // "&Atras": the list again, searched again, the side bar back.
        test::pressMnemonic(m_form.get(), Qt::Key_A);
        QCOMPARE(m_form->currentPage(), Page::TaskList);
        QVERIFY(child<QWidget>("BarraLateral")->isEnabled());
        QVERIFY(child<TVorelList>("ListaTareas")->hasRows());
    }

    // "&Insertar" appends an entry (the task turns "En Proceso"); " Tarea Finalizada", once
    // confirmed, locks the page.
    void followUpAppendsThenFinishes()
    {
        STEP(open(Sides::Tasks));
        m_form->menuCommand(1);
        int row = -1;
        for (int i = 0; i < m_form->taskRows().size() && row < 0; ++i) {
            if (m_form->taskRows().at(i).status == TaskStatus::Pendiente)
                row = i;
        }
        if (row < 0)
            QSKIP("the demo holds no pending task");
        // The key is kept because the database rows are read by key, not by list position.
        const qint64 key = m_form->taskRows().at(row).key;
        auto *list = child<TVorelList>("ListaTareas");
        list->setCurrentRow(row);
        QVERIFY(test::focusOn(list));
        press(Qt::Key_Return);
        QCOMPARE(m_form->currentPage(), Page::FollowUp);

        // Types the description into EDetalle2 and leaves it with Tab.
        STEP(test::typeAndPress(m_form.get(), child<QWidget>("EDetalle2"), QStringLiteral("Llamada"), Qt::Key_Tab));
        QVERIFY(test::focusOn(child<QWidget>("MemoDetalle2")));
        test::typeIntoFocus(m_form.get(), QStringLiteral("Sin respuesta"));
        test::pressMnemonic(m_form.get(), Qt::Key_I);
        const QString stored =
            scalar(QStringLiteral("SELECT FT_TAREA FROM k9RMATareas WHERE FT_CODIGO = :k"), {{QStringLiteral(":k"), key}})
                .toString();
        // Only the end of the stored log is fixed. The new entry is the description line, a blank
        // line, then the detail, all separated by CR LF.
        QVERIFY(stored.endsWith(QStringLiteral(" Descripción: Llamada\r\n\r\nSin respuesta")));
        QCOMPARE(child<QPlainTextEdit>("MemoHistorial")->toPlainText(),
                 QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // The description field is emptied after an insert, ready for the next entry.
        QVERIFY(child<TVorelEdit>("EDetalle2")->text().isEmpty());
        QCOMPARE(scalar(QStringLiteral("SELECT FT_STATUS FROM k9RMATareas WHERE FT_CODIGO = :k"),
                        {{QStringLiteral(":k"), key}})
                     .toInt(),
                 int(TaskStatus::EnProceso));

        auto *finished = child<QCheckBox>("CheckBFinalizada");
        QVERIFY(test::focusOn(finished));
        // The answer is queued before the key, because the confirmation is asked while Space is
        // being handled.
        m_messages.queueAnswers({Answer::Yes});
        press(Qt::Key_Space);
        QVERIFY(finished->isChecked());
        // Once confirmed, finishing cannot be undone from this page. The checkbox, insert button
        // and description field are all disabled.
        QVERIFY(!finished->isEnabled());
        QVERIFY(!child<QPushButton>("BInsertar")->isEnabled());
        QVERIFY(!child<QWidget>("EDetalle2")->isEnabled());
        QCOMPARE(scalar(QStringLiteral("SELECT FT_STATUS FROM k9RMATareas WHERE FT_CODIGO = :k"),
                        {{QStringLiteral(":k"), key}})
                     .toInt(),
                 int(TaskStatus::Finalizada));
    }

    // ERMA and EProda2 come from their lookups: typing does nothing, Backspace empties them
    // (the product only while its buttons may choose one).
    void rmaAndProductRefuseTypingAndBackspaceEmpties()
    {
        // The item is read before the window exists, because open needs it for the preset.
        const StoredItem item = storedItem();
        QVERIFY(!item.rma.isEmpty());
        STEP(open(Sides::Appointments, &item));
        auto *rma = child<TVorelEdit>("ERMA");
        auto *product = child<TVorelEdit>("EProda2");
        // The preset item was loaded on show: its client, the product fixed.
        QCOMPARE(rma->text(), item.rma);
        QCOMPARE(child<TVorelEdit>("ECliente2")->text(), item.client);
        // A loaded reception gives a non-negative key. After the RMA is cleared, the key is -1.
        QVERIFY(m_form->receptionKey() >= 0);
        // While the item fixes the product, the product lookup button is disabled.
        QVERIFY(!child<QPushButton>("AttacheBProd1")->isEnabled());
        // The list of earlier appointments is enabled exactly when it has rows.
        QVERIFY(child<TVorelList>("ListaCitasAnteriores")->isEnabled() == !m_form->previousRows().isEmpty());

        QVERIFY(test::focusOn(product));
        // Neither the typed letters nor Backspace change the product while an RMA fixes it.
        test::typeIntoFocus(m_form.get(), QStringLiteral("ZZ"));
        press(Qt::Key_Backspace);
        QCOMPARE(product->text(), item.product); // fixed by the item

        QVERIFY(test::focusOn(rma));
        test::typeIntoFocus(m_form.get(), QStringLiteral("ZZ"));
        QCOMPARE(rma->text(), item.rma);
        // Backspace on the RMA empties it, drops the reception key and enables both product and
        // serial lookups again.
        press(Qt::Key_Backspace);
        QVERIFY(rma->text().isEmpty());
        QCOMPARE(m_form->receptionKey(), qint64(-1));
        QVERIFY(child<QPushButton>("AttacheBProd1")->isEnabled());
        QVERIFY(child<QPushButton>("AttacheBSerial")->isEnabled());

        QVERIFY(test::focusOn(product));
        // With no RMA, Backspace now empties the product. It also resets the product label, the
        // list of earlier appointments and its row count.
        press(Qt::Key_Backspace);
        QVERIFY(product->text().isEmpty());
        QCOMPARE(child<QLabel>("LProducto")->text(), QStringLiteral("..."));
        QVERIFY(!child<TVorelList>("ListaCitasAnteriores")->hasRows());
        QCOMPARE(child<QLabel>("LNroRegistros")->text(), QStringLiteral("Nro. Registros : 0"));
    }

    // Each row is the keys pressed after the editor opens on the date, whether the editor should
    // still be open, and which widget should then hold the focus.
    void inlineEditorKeys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Enter in the date: the status") << QList<int>{Qt::Key_Return} << true << QStringLiteral("CBStatus");
        QTest::newRow("Down in the date: the status") << QList<int>{Qt::Key_Down} << true << QStringLiteral("CBStatus");
        QTest::newRow("Esc in the date closes") << QList<int>{Qt::Key_Escape} << false << QStringLiteral("ListaCitas");
        QTest::newRow("Up in the date closes") << QList<int>{Qt::Key_Up} << false << QStringLiteral("ListaCitas");
        QTest::newRow("Esc in the status closes")
            << QList<int>{Qt::Key_Return, Qt::Key_Escape} << false << QStringLiteral("ListaCitas");
        QTest::newRow("Up in the status closes")
            << QList<int>{Qt::Key_Down, Qt::Key_Up} << false << QStringLiteral("ListaCitas");
        // Enter twice with nothing changed closes the editor. The date is not rewritten, which the
        // database check in inlineEditorKeys confirms.
        QTest::newRow("Enter on a pending status closes, the same date unwritten")
            << QList<int>{Qt::Key_Return, Qt::Key_Return} << false << QStringLiteral("ListaCitas");
    }
    void inlineEditorKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(bool, open);
        QFETCH(QString, focus);
        STEP(this->open(Sides::Appointments));
        STEP(searchAppointments());
        int row = -1;
        // The row is assigned inside STEP so that a failure in the helper stops the test.
        STEP(row = openEditorOnPending());
        // A copy of the row taken before the keys. After the keys it must still compare equal,
        // both in memory and in the stored date.
        const TRegCitas before = m_form->appointmentRows().at(row);
        for (int key : keys)
            press(key);
        QCOMPARE(m_form->editorOpen(), open);
        // The focus is compared by object name. Closing the editor must put the focus back on the
        // appointment list.
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(m_form->isVisible()); // Esc closes the editor, not the window
        QCOMPARE(m_form->appointmentRows().at(row), before);
        QCOMPARE(scalar(QStringLiteral("SELECT RMC_FECHAPROG FROM k9RMACitas WHERE RMC_CODE = :c"),
                        {{QStringLiteral(":c"), before.key}})
                     .toDateTime(),
                 before.scheduledDate);
    }

    // A new date and Enter twice: stored and shown; "Citado" asks first and, with Yes, is final.
    void inlineEditorReschedulesAndChangesStatus()
    {
        STEP(open(Sides::Appointments));
        STEP(searchAppointments());
        int row = -1;
        STEP(row = openEditorOnPending());
        const qint64 key = m_form->appointmentRows().at(row).key;
        // Forty days ahead, typed through formatDate so the text matches the format the date field
        // reads.
        const QDate moved = QDate::currentDate().addDays(40);
        test::typeIntoFocus(m_form.get(), formatDate(moved));
        // The first Enter moves from the date to the status, and the second, on the pending
        // status, closes the editor and stores the date.
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        QVERIFY(!m_form->editorOpen());
        QCOMPARE(m_form->appointmentRows().at(row).scheduledDate.date(), moved);
        QCOMPARE(scalar(QStringLiteral("SELECT RMC_FECHAPROG FROM k9RMACitas WHERE RMC_CODE = :c"),
                        {{QStringLiteral(":c"), key}})
                     .toDateTime()
                     .date(),
                 moved);

        // "Citado" chosen by its letter, confirmed: the row is final and opens no editor again.
        STEP(row = openEditorOnPending());
        QCOMPARE(m_form->appointmentRows().at(row).key, key);
        press(Qt::Key_Return);
        // Typing the letter C selects Citado in the status combo.
        test::typeIntoFocus(m_form.get(), QStringLiteral("C"));
        QCOMPARE(child<QComboBox>("CBStatus")->currentIndex(), int(AppointmentStatus::Citado));
        // Citado asks for confirmation, so Yes is queued before the Enter that triggers it.
        m_messages.queueAnswers({Answer::Yes});
        press(Qt::Key_Return);
        QVERIFY(!m_form->editorOpen());
        QCOMPARE(m_form->appointmentRows().at(row).status, int(AppointmentStatus::Citado));
        QCOMPARE(scalar(QStringLiteral("SELECT RMC_STATUS FROM k9RMACitas WHERE RMC_CODE = :c"),
                        {{QStringLiteral(":c"), key}})
                     .toInt(),
                 int(AppointmentStatus::Citado));
        auto *list = child<TVorelList>("ListaCitas");
        list->setCurrentRow(row);
        QVERIFY(test::focusOn(list));
        // A row already Citado no longer opens the editor.
        press(Qt::Key_Return);
        QVERIFY(!m_form->editorOpen());
    }

    // "&Guardar" from the keyboard: a task stored and the page cleared, or the first failing
    // check told and the page kept for the user to complete.
    void newTaskFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("stored");
        // The success message names the start date, which defaults to tomorrow.
        const QString tomorrow = formatDate(QDate::currentDate().addDays(1));
        QTest::newRow("stored") << QStringLiteral("Revisar fuente") << QStringLiteral("Medir voltajes")
                                << QStringLiteral("Tarea guardada y programada apartir de la fecha ") + tomorrow
                                       + QStringLiteral(".")
                                << true;
        QTest::newRow("no description") << QString() << QStringLiteral("Medir voltajes")
                                        << QStringLiteral("Introduzca una descripción.") << false;
        QTest::newRow("no detail") << QStringLiteral("Revisar fuente") << QString()
                                   << QStringLiteral("Introduzca un detalle.") << false;
    }
    void newTaskFromTheKeyboard()
    {
        QFETCH(QString, description);
        QFETCH(QString, detail);
        QFETCH(QString, message);
        QFETCH(bool, stored);
        // Counted before the window opens, so the comparison below shows whether exactly one task
        // was added.
        const int before = scalar(QStringLiteral("SELECT COUNT(*) FROM k9RMATareas")).toInt();
        STEP(open(Sides::Tasks));
        if (!description.isEmpty())
            STEP(test::typeAndPress(m_form.get(), child<QWidget>("EDetalle"), description, Qt::Key_Tab));
        if (!detail.isEmpty()) {
            QVERIFY(test::focusOn(child<QWidget>("MemoDetalle")));
            test::typeIntoFocus(m_form.get(), detail);
        }
        test::pressMnemonic(m_form.get(), Qt::Key_G);
        // QList::value returns an empty string when no message was shown, so a missing message
        // fails the comparison instead of reading out of range.
        QCOMPARE(m_messages.texts().value(m_messages.texts().size() - 1), message);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM k9RMATareas")).toInt(), before + (stored ? 1 : 0));
        // Stored: the page as new; refused: what was typed stays.
        QCOMPARE(child<TVorelEdit>("EDetalle")->text(), stored ? QString() : description);
        // Stored or refused, the priority combo ends on index 1 and the start date on tomorrow.
        QCOMPARE(child<QComboBox>("ComboBPrioridad")->currentIndex(), 1);
        QCOMPARE(child<TVorelDateEdit>("FechaInicio")->date(), QDate::currentDate().addDays(1));
    }

    // "E&xportar": the listed appointments in the .ics named (the extension added), each
    // with its stable UID; an empty list asks for no file.
    void exportWritesTheListedAppointments()
    {
        STEP(open(Sides::Appointments));
        QTemporaryDir dir;
        int asked = 0;
        m_form->setExportFileChooser([&](QWidget *) {
            ++asked;
            return dir.filePath(QStringLiteral("citas"));
        });
        m_form->menuCommand(3);
        // Before any search the list is empty. Alt+X must only show the message, without calling
        // the chooser.
        test::pressMnemonic(m_form.get(), Qt::Key_X);
        QCOMPARE(asked, 0);
        QCOMPARE(m_messages.texts().value(m_messages.texts().size() - 1), scheduling::noAppointmentsToExportText());

        STEP(searchAppointments());
        test::pressMnemonic(m_form.get(), Qt::Key_X);
        QCOMPARE(asked, 1);
        QFile file(dir.filePath(QStringLiteral("citas.ics")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<scheduling::CalendarEvent> events = scheduling::readCalendar(file.readAll());
        // The UIDs are built from each appointment key and the current calendar owner's company.
        const QString company = scheduling::CalendarOwner::current(QDateTime::currentDateTime()).company;
        QStringList expected;
        // Rows without a valid scheduled date are left out of the expected UIDs. The rest keep the
        // list order, and the comparison below checks that order.
        for (const TRegCitas &row : m_form->appointmentRows()) {
            if (row.scheduledDate.isValid())
                expected << scheduling::appointmentUid(row.key, company);
        }
        QStringList written;
        for (const scheduling::CalendarEvent &e : events)
            written << e.uid;
        QVERIFY(!written.isEmpty());
        QCOMPARE(written, expected);
    }
};

// QTEST_MAIN supplies main, which runs the slots. The moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestTareasRMA)
#include "tst_tareasrma.moc"
