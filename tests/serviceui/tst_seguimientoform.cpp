// The tracking window driven by keys where a user's keys go: the buttons on each tab, the
// entry state (tab locked, window kept open), notes and task entries accepted and dropped,
// the entry box's line limit, what callers may hide, and the window opened from the budget
// window over its document.
#include "controls/VorelEdit.h"
#include "core/CodeLists.h"
#include "service/Tracking.h"
#include "service/ServiceSaveFixture.h"
#include "service/ui/Tk9PresupuestoRMAForm.h"
#include "service/ui/Tk9SeguimientoForm.h"
#include "support/FocusKeys.h"
#include "support/FormChildren.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>

#include <memory>

using namespace k9;
using namespace k9::test;

namespace {

// A stored task entry with CRLF line breaks; the tests compare it with the box after turning CRLF
// into LF, and expect a new task entry to be appended after it.
const QString kTask = QStringLiteral(" #Fecha :01/03/2026 Usuario : ANA Descripción: Revisar\r\n\r\nrevisar");

// The heading that an accepted note starts with: today's date as two-digit day, two-digit month
// and four-digit year, followed by two CRLF pairs, so the note's first line comes after a blank
// line.
QString todayHeading()
{
    return QStringLiteral("*** Detalle ingresado en la fecha ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))
           + QStringLiteral(" ***\r\n\r\n");
}

} // namespace

// Each slot runs on fresh databases from init(). open() stores a budget and shows the window over
// it, and cleanup() tears everything down before the next slot.
class TestSeguimientoForm : public QObject
{
    Q_OBJECT

    SaveFixture f;
    // Declared after f, so f's message list exists when the guard is built; the tests read the
    // recorded texts back through f.messages.
    MessageSinkGuard m_guard{&f.messages};
    // The form is built over *m_session and the session over m_doc's database, so they must be
    // destroyed in reverse order, as cleanup() does.
    std::unique_ptr<ServiceDocument> m_doc;
    std::unique_ptr<TrackingSession> m_session;
    std::unique_ptr<Tk9SeguimientoForm> m_form;

    template<typename T>
    T *child(const char *name)
    {
        // Looks up by object name under the open window, so every helper built on child() needs
        // open() to have run first.
        return namedChild<T>(m_form.get(), name);
    }
    QPushButton *button(const char *name) { return child<QPushButton>(name); }
    // The tab widget whose indexes 0, 1 and 2 are LogTab, TrackingTab and TaskTab, as the tab
    // texts and the visibility checks below show.
    QTabWidget *tabs() { return child<QTabWidget>("PageControl"); }

    // The RMA's budget stored with `tracking`, with a task when `task`; the window opened over it.
    void open(bool task = true, const QString &tracking = QStringLiteral("nota vieja"))
    {
        // This first document serves only to save a budget with one line; the two answers are
        // consumed by the save's questions.
        auto doc = f.open(ServiceMode::Budget);
        SaveFixture::addLine(*doc, 0, "100", 1);
        f.answers({true, false});
        QVERIFY(f.run(*doc, ServiceCommand::Guardar).saved());
        // There is no WHERE clause, so every operation row gets the text; an empty QString makes
        // the tab show its "***Sin Detalle***" text.
        QVERIFY(f.rma->exec(QStringLiteral("UPDATE k9RMAOperaciones SET FRI_SEGUIMIENTO = ?"), {tracking}));
        // The text that the "Log RMA" tab shows.
        QVERIFY(f.rma->exec(QStringLiteral("UPDATE k9Recepcion SET RMA_LOG = 'registro'")));
        f.messages.clear(); // the save's questions
        // Without this pending task row, the "Tarea" tab shows its no-task text and refuses
        // "&Editar".
        if (task)
            f.insert(*f.rma, QStringLiteral("k9RMATareas"),
                     {{QStringLiteral("FT_RMA"), kRma},
                      {QStringLiteral("FT_STATUS"), int(TaskStatus::Pendiente)},
                      {QStringLiteral("FT_TAREA"), kTask}});
        // Reopened so that the header carries the stored key that the session needs.
        m_doc = f.open(ServiceMode::Budget);
        TrackingSource source;
        source.rma = kRma;
        source.operationKey = m_doc->header().storedKey;
        // A stored operation, so an accepted note is written to the database; the budget window's
        // new document instead keeps the note on the document.
        source.newDocument = false;
        // Shown in LTitulo with a leading space.
        source.productText = QStringLiteral("Impresora");
        m_session = std::make_unique<TrackingSession>(m_doc->database(), source);
        QVERIFY(m_session->open(f.messages));
        m_form = std::make_unique<Tk9SeguimientoForm>(*m_session);
        // The window must be active for the mnemonic and key helpers to reach it.
        QVERIFY(showActive(m_form.get()));
    }
    void toTab(int tab)
    {
        tabs()->setCurrentIndex(tab);
        // Confirms the form's own tab index, since checkButtons() compares the enabled tabs
        // against currentTab().
        QCOMPARE(m_form->currentTab(), tab);
    }
    // Reads the first value the query returns from the RMA database, as text.
    QString stored(const char *sql) { return f.value(*f.rma, QString::fromLatin1(sql)).toString(); }

    // What the buttons show and allow, and whether the other tabs can be reached.
    void checkButtons(bool editing, bool editShown)
    {
        // For example, while editing on tab 1, "&Editar" and "&Salir" are disabled, "&Aceptar" and
        // "&Cancelar" are shown, tabs 0 and 2 are disabled and tab 1 stays enabled; out of an
        // entry, every tab is enabled.
        QCOMPARE(m_form->isEditing(), editing);
        // "&Editar" is hidden on the log tab and after showLogOnly(), so callers pass editShown
        // false there.
        QCOMPARE(button("BEditar005")->isVisible(), editShown);
        QCOMPARE(button("BEditar005")->isEnabled(), !editing);
        QVERIFY(button("BSalir016")->isVisible());
        QCOMPARE(button("BSalir016")->isEnabled(), !editing);
        QCOMPARE(button("BAceptar001")->isVisible(), editing);
        QCOMPARE(button("BCancelar002")->isVisible(), editing);
        for (int i = 0; i < tabs()->count(); ++i)
            QCOMPARE(tabs()->isTabEnabled(i), !editing || i == m_form->currentTab());
    }

private slots:
    void init()
    {
        f.create();
        options() = f.opts;
        // The user name that a new task entry records, as checked in aTaskEntryNeedsADescription.
        session().UsuarioActual = QStringLiteral("MARTA");
    }
    void cleanup()
    {
        // Form first, then session, then document, because each refers to the next.
        m_form.reset();
        m_session.reset();
        m_doc.reset();
        // Checked before the databases are dropped, while the recorded messages still exist.
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(f.messages);
        f.rma.reset();
        f.data.reset();
    }

    void theTabsShowTheTextsAndTheirButtons_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("editShown");
        // Only the log tab has no "&Editar".
        QTest::newRow("Log RMA") << int(Tk9SeguimientoForm::LogTab) << false;
        QTest::newRow("Seguimiento") << int(Tk9SeguimientoForm::TrackingTab) << true;
        QTest::newRow("Tarea") << int(Tk9SeguimientoForm::TaskTab) << true;
    }
    void theTabsShowTheTextsAndTheirButtons()
    {
        QFETCH(int, tab);
        QFETCH(bool, editShown);
        STEP(open());
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Seguimiento RMA"));
        QCOMPARE(tabs()->tabText(0), QStringLiteral("Log RMA"));
        QCOMPARE(tabs()->tabText(1), QStringLiteral("Seguimiento"));
        QCOMPARE(tabs()->tabText(2), QStringLiteral("Tarea"));
        // The title label is the session's product text with a leading space.
        QCOMPARE(child<QLabel>("LTitulo")->text(), QStringLiteral(" Impresora"));
        QCOMPARE(child<QPlainTextEdit>("MLog")->toPlainText(), QStringLiteral("registro"));
        QCOMPARE(child<QPlainTextEdit>("MSeguimiento")->toPlainText(), QStringLiteral("nota vieja"));
        QCOMPARE(child<QPlainTextEdit>("MTarea")->toPlainText(), QString(kTask).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // All three texts are read-only; typing happens only in the separate entry boxes.
        for (const char *text : {"MLog", "MSeguimiento", "MTarea"})
            QVERIFY2(child<QPlainTextEdit>(text)->isReadOnly(), text);
        STEP(toTab(tab));
        STEP(checkButtons(false, editShown));
    }

    // "&Editar" on "Seguimiento": the entry box takes the keys, the tab and the window stay
    // until "&Aceptar" appends the note to the stored text.
    void aNoteIsTypedAndAccepted()
    {
        STEP(open(true, QString()));
        QCOMPARE(child<QPlainTextEdit>("MSeguimiento")->toPlainText(), QStringLiteral("***Sin Detalle***"));
        STEP(toTab(Tk9SeguimientoForm::TrackingTab));
        // Alt+E, the mnemonic of "&Editar".
        STEP(pressMnemonic(m_form.get(), Qt::Key_E));
        STEP(checkButtons(true, true));
        QCOMPARE(QApplication::focusWidget(), child<QPlainTextEdit>("MDetalle"));
        typeIntoFocus(m_form.get(), QStringLiteral("Pieza pedida"));
        // Return adds a line to the box and does not accept the entry.
        pressOnFocus(m_form.get(), Qt::Key_Return);
        typeIntoFocus(m_form.get(), QStringLiteral("Llega el lunes"));
        // Neither another tab nor Escape leaves the entry.
        pressOnFocus(m_form.get(), Qt::Key_Tab, Qt::ControlModifier);
        pressOnFocus(m_form.get(), Qt::Key_Escape);
        QCOMPARE(m_form->currentTab(), int(Tk9SeguimientoForm::TrackingTab));
        QVERIFY(m_form->isVisible());
        QVERIFY(m_form->isEditing());

        STEP(pressMnemonic(m_form.get(), Qt::Key_A));
        // The stored text was empty, so nothing comes before the heading; the two typed lines are
        // joined with CRLF.
        const QString expected = todayHeading() + QStringLiteral("Pieza pedida\r\nLlega el lunes");
        QCOMPARE(stored("SELECT FRI_SEGUIMIENTO FROM k9RMAOperaciones"), expected);
        QCOMPARE(child<QPlainTextEdit>("MSeguimiento")->toPlainText(), QString(expected).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        STEP(checkButtons(false, true));
        // Accepting hides and empties the entry box, so the next entry starts clean.
        QVERIFY(!child<QPlainTextEdit>("MDetalle")->isVisible());
        QVERIFY(child<QPlainTextEdit>("MDetalle")->toPlainText().isEmpty());
        // Only a tracking note sets this; a task entry leaves it false.
        QVERIFY(m_session->noteAccepted());
    }

    void cancelAndEmptyEntriesWriteNothing_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Qt::Key>("end");
        // C ends the entry with "&Cancelar" and A with "&Aceptar"; the empty row accepts with
        // nothing typed.
        QTest::newRow("note cancelled") << int(Tk9SeguimientoForm::TrackingTab) << QStringLiteral("algo") << Qt::Key_C;
        QTest::newRow("empty note accepted") << int(Tk9SeguimientoForm::TrackingTab) << QString() << Qt::Key_A;
        QTest::newRow("task entry cancelled") << int(Tk9SeguimientoForm::TaskTab) << QStringLiteral("desc") << Qt::Key_C;
    }
    void cancelAndEmptyEntriesWriteNothing()
    {
        QFETCH(int, tab);
        QFETCH(QString, typed);
        QFETCH(Qt::Key, end);
        STEP(open());
        // A dump of every table, so any write at all would show up as a difference.
        const QStringList before = f.dump();
        // Task text and status are joined so that one value catches a change in either.
        const QString task = stored("SELECT FT_TAREA || FT_STATUS FROM k9RMATareas");
        STEP(toTab(tab));
        STEP(pressMnemonic(m_form.get(), Qt::Key_E));
        typeIntoFocus(m_form.get(), typed);
        STEP(pressMnemonic(m_form.get(), end));
        STEP(checkButtons(false, true));
        QCOMPARE(f.dump(), before);
        QCOMPARE(stored("SELECT FT_TAREA || FT_STATUS FROM k9RMATareas"), task);
        QVERIFY(!m_session->noteAccepted());
        // The next entry starts empty.
        STEP(pressMnemonic(m_form.get(), Qt::Key_E));
        // The entry's first field has focus: the task description line edit or a note box.
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()) || qobject_cast<QPlainTextEdit *>(QApplication::focusWidget()));
        QVERIFY(child<QPlainTextEdit>("MDetalle")->toPlainText().isEmpty());
        // Every entry field is checked, because the row may have been on either tab.
        QVERIFY(child<QPlainTextEdit>("MDetalleTarea")->toPlainText().isEmpty());
        QVERIFY(child<TVorelEdit>("EDescrip")->text().isEmpty());
    }

    // "&Editar" on "Tarea": the description first ("Inserte una descripción." while it is
    // empty, the entry kept), then the note; accepted, the task is in progress again.
    void aTaskEntryNeedsADescription()
    {
        STEP(open());
        // The status is set to 2 so that the later value of 1 shows that accepting wrote it.
        QVERIFY(f.rma->exec(QStringLiteral("UPDATE k9RMATareas SET FT_STATUS = 2")));
        STEP(toTab(Tk9SeguimientoForm::TaskTab));
        STEP(pressMnemonic(m_form.get(), Qt::Key_E));
        // A task entry starts in the description field, with its own note box shown below it.
        QCOMPARE(QApplication::focusWidget(), child<QWidget>("EDescrip"));
        QVERIFY(child<QWidget>("MDetalleTarea")->isVisible());
        STEP(pressMnemonic(m_form.get(), Qt::Key_A));
        // The message is the only text recorded, and the entry stays open with focus back on the
        // description.
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Inserte una descripción.")});
        STEP(checkButtons(true, true));
        QCOMPARE(QApplication::focusWidget(), child<QWidget>("EDescrip"));

        typeIntoFocus(m_form.get(), QStringLiteral("Pieza llega"));
        // Tab moves from the description to the task's note box.
        pressOnFocus(m_form.get(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), child<QWidget>("MDetalleTarea"));
        typeIntoFocus(m_form.get(), QStringLiteral("Se instala"));
        STEP(pressMnemonic(m_form.get(), Qt::Key_A));
        // The old task text is kept; after a blank line comes a line with today's date, the user
        // from init(), the description, then a blank line and the note.
        const QString expected = kTask + QStringLiteral("\r\n\r\n #Fecha :") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))
                                 + QStringLiteral(" Usuario : MARTA Descripción: Pieza llega\r\n\r\nSe instala");
        QCOMPARE(stored("SELECT FT_TAREA FROM k9RMATareas"), expected);
        QCOMPARE(stored("SELECT FT_STATUS FROM k9RMATareas"), QStringLiteral("1"));
        STEP(checkButtons(false, true));
        QVERIFY(!m_session->noteAccepted());
    }

    void noTaskIsNotEdited()
    {
        STEP(open(false));
        // With no task row, the tab shows this text.
        QCOMPARE(child<QPlainTextEdit>("MTarea")->toPlainText(), QStringLiteral("***No posee tarea programada***"));
        STEP(toTab(Tk9SeguimientoForm::TaskTab));
        STEP(pressMnemonic(m_form.get(), Qt::Key_E));
        // "&Editar" only shows the message; no entry starts.
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("No posee tarea programada.")});
        STEP(checkButtons(false, true));
    }

    void theEntryBoxTakesAtMost250Lines()
    {
        STEP(open());
        STEP(toTab(Tk9SeguimientoForm::TrackingTab));
        STEP(pressMnemonic(m_form.get(), Qt::Key_E));
        auto *box = child<QPlainTextEdit>("MDetalle");
        QStringList lines;
        // Lines "1" to "260" joined with LF and inserted at once.
        for (int i = 1; i <= 260; ++i)
            lines << QString::number(i);
        box->insertPlainText(lines.join(u'\n')); // as a paste would
        // Only 250 lines are kept, so the last line reads "250".
        QCOMPARE(box->blockCount(), 250);
        pressOnFocus(m_form.get(), Qt::Key_Return);
        typeIntoFocus(m_form.get(), QStringLiteral("x"));
        QCOMPARE(box->blockCount(), 250);
        QCOMPARE(box->document()->lastBlock().text(), QStringLiteral("250x"));
    }

    void callersRetitleAndHideTabs()
    {
        STEP(open());
        // setTitle() replaces the product text in the title label.
        m_form->setTitle(QStringLiteral(" Doc. RMA \"00000031\""));
        QCOMPARE(child<QLabel>("LTitulo")->text(), QStringLiteral(" Doc. RMA \"00000031\""));
        m_form->setTabHidden(Tk9SeguimientoForm::LogTab, true);
        QVERIFY(!tabs()->isTabVisible(0));
        // Hiding the current tab moves the selection away from it.
        QVERIFY(m_form->currentTab() != Tk9SeguimientoForm::LogTab);
        m_form->setTabHidden(Tk9SeguimientoForm::LogTab, false);
        // The log tab is shown again before showLogOnly(), which then hides the other two tabs and
        // selects the log.
        m_form->showLogOnly();
        QCOMPARE(m_form->currentTab(), int(Tk9SeguimientoForm::LogTab));
        QVERIFY(tabs()->isTabVisible(0));
        QVERIFY(!tabs()->isTabVisible(1));
        QVERIFY(!tabs()->isTabVisible(2));
        STEP(checkButtons(false, false));
    }

    // From the budget window: "Se&guimiento" of a new document; the note accepted is held
    // by the document, stored by its save.
    void theBudgetWindowHoldsANewDocumentsNote()
    {
        Tk9PresupuestoRMAForm budget(ServiceMode::Budget, QString(), nullptr, f.dirs->rma, f.dirs->data);
        QVERIFY(showActive(&budget));
        auto *tracking = namedChild<QAction>(&budget, "TBSeguimiento");
        // The tracking action stays disabled until an RMA is entered.
        QVERIFY(!tracking->isEnabled());
        STEP(typeAndPress(&budget, namedChild<QWidget>(&budget, "ERMA"), kRma, Qt::Key_Tab));
        QVERIFY(tracking->isEnabled());

        QString title;
        bool closedBySalir = false;
        // trigger() blocks while the window runs modally, so the checks are queued to run inside
        // that modal loop.
        QTimer::singleShot(0, this, [&] {
            auto *w = qobject_cast<Tk9SeguimientoForm *>(QApplication::activeModalWidget());
            if (!w)
                return;
            // QVERIFY and STEP return only from this inner lambda, so the closing step below still
            // runs after a failure.
            [&] {
                QVERIFY(QTest::qWaitForWindowActive(w));
                title = w->title();
                w->findChild<QTabWidget *>(QStringLiteral("PageControl"))->setCurrentIndex(Tk9SeguimientoForm::TrackingTab);
                STEP(pressMnemonic(w, Qt::Key_E));
                typeIntoFocus(w, QStringLiteral("Cliente avisado"));
                STEP(pressMnemonic(w, Qt::Key_A));
                // Alt+S, the mnemonic of "&Salir"; the window being hidden afterwards shows that
                // it closed.
                STEP(pressMnemonic(w, Qt::Key_S));
                closedBySalir = !w->isVisible();
            }();
            // Whatever failed, the window closes so that the test goes on.
            if (w->isVisible()) {
                // An open entry keeps the window open, so any entry is ended before the window is
                // rejected.
                w->endEdit(2);
                w->reject();
            }
        });
        // Returns once the tracking window has closed.
        tracking->trigger();
        QVERIFY(closedBySalir);
        // The window's title is the budget's selected item with a leading space.
        QCOMPARE(title, QStringLiteral(" ") + namedChild<QComboBox>(&budget, "ComboItems")->currentText());
        // The note and its date are held on the document's header.
        QCOMPARE(budget.document().header().tracking, todayHeading() + QStringLiteral("Cliente avisado"));
        QCOMPARE(budget.document().header().lastTracking.date(), QDate::currentDate());
        // No operation row exists, because the budget was never saved and so the note is not
        // stored yet.
        QCOMPARE(f.count(*f.rma, QStringLiteral("k9RMAOperaciones")), 0);
    }
};

// Runs every private slot, with init() before and cleanup() after each; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestSeguimientoForm)
#include "tst_seguimientoform.moc"
