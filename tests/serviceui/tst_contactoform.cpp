// "Registro de llamadas" driven by keys where a user's keys go: a call typed in the entry
// editor and recorded, the editor's keys and messages, "&Borrar", unticking "Contactado", a
// full log, the read-only mode, and the budget/service window taking the state and the calls
// back.
#include "controls/VorelDateEdit.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "service/ui/Tk9ContactoForm.h"
#include "service/ui/Tk9PresupuestoRMAForm.h"
#include "support/DemoCopy.h"
#include "support/FocusKeys.h"
#include "support/FormChildren.h"
#include "support/ScriptedBrowser.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace k9;

// Registering Answer as a metatype lets QTest carry QList<Answer> in the columns of
// uncheckingAsks_data.
Q_DECLARE_METATYPE(k9::Answer)

namespace {

// A received RMA of the demo with no document yet.
const QString kReceivedRma = QStringLiteral("00000004");
// The exact question expected when "Contactado" is unticked while calls exist; uncheckingAsks
// compares the recorded message texts with it.
const QString kUncheck = QStringLiteral("Existen registros de llamadas, desea desmarcar el estatus de contactado?");

// Builds `count` recorded calls numbered from 1, each noted "Llamada n" and dated one day after
// the one before. The result is deterministic, so a second calls(n) equals the first, which is
// what lets tests compare entries() with a fresh list.
QList<TContacto> calls(int count)
{
    QList<TContacto> list;
    for (int k = 0; k < count; ++k)
        list.append({k + 1, QStringLiteral("Llamada %1").arg(k + 1), QDate(2026, 12, 1).addDays(k).startOfDay(),
                     ContactState::Recorded});
    return list;
}

// Keeps only the notes, so comparisons ignore numbers and dates; a call recorded during the test
// is dated today and would differ from run to run.
QStringList notesOf(const QList<TContacto> &entries)
{
    QStringList list;
    for (const TContacto &e : entries)
        list.append(e.note);
    return list;
}

} // namespace

// Each test opens a fresh form, drives it through keys sent to whatever holds focus, and checks
// children found by object name; the messages and questions it raises are collected in m_messages.
class TestContactoForm : public QObject
{
    Q_OBJECT

    test::StrictMessages m_messages;
    // Member order matters: the guard is constructed after m_messages, which it receives by
    // address, and destroyed before it.
    MessageSinkGuard m_guard{&m_messages};
    // Owned here so cleanup() can destroy the form before the check for unexpected questions; each
    // test replaces it.
    std::unique_ptr<Tk9ContactoForm> m_form;

    template<typename T>
    T *child(const char *name)
    {
        // Valid only once open() or the test itself has created m_form.
        return test::namedChild<T>(m_form.get(), name);
    }
    TVorelList *list() { return child<TVorelList>("ListaLlamadas"); }
    // The application's focus widget, compared with children to see where the next key lands.
    QWidget *focus() { return QApplication::focusWidget(); }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Keys go to the focused widget through the form, as a user's keys would.
        test::pressOnFocus(m_form.get(), key, modifiers);
    }
    void type(const QString &text) { test::typeIntoFocus(m_form.get(), text); }

    void open(const QList<TContacto> &entries, bool contacted)
    {
        // Replaces any earlier form, so each test starts from a new one with no edits.
        m_form = std::make_unique<Tk9ContactoForm>();
        // Entries and the tick are given before the window is shown; readOnlyForTheConsultation
        // checks that doing so does not count as a change.
        m_form->setEntries(entries, contacted);
        m_form->setContact(QStringLiteral("María Peña"), QStringLiteral("0212-5551234"));
        QVERIFY(test::showActive(m_form.get()));
    }
    // Enter on row `row` of the list opens the editor there, in the comment.
    void editRow(int row)
    {
        // The list must hold focus for Return to reach it rather than another control.
        QVERIFY(test::focusOn(list()));
        list()->setCurrentRow(row);
        press(Qt::Key_Return);
        // editedRow() names the row under edit; -1 elsewhere means no editor is open.
        QCOMPARE(m_form->editedRow(), row);
        QCOMPARE(focus(), child<QWidget>("EComentario"));
    }

    // A double click as the user makes it: a click, then the second press.
    void doubleClickRow(int row)
    {
        // visualItemRect() is in viewport coordinates, so the clicks go to viewport() rather than
        // to the list itself.
        const QPoint centre = list()->visualItemRect(list()->item(row)).center();
        // The single click first makes the row current and selected, as the first press of a
        // user's double click does.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, centre);
    }

private slots:
    void init()
    {
        // Resets the sink so no answers or texts carry over from the previous test.
        m_messages.restart();
        // Set per test; theDocumentTakesTheCallsBack loads a workspace and sets them again
        // afterwards.
        applySeparators(u',', u'.');
    }
    void cleanup()
    {
        // The form is destroyed first, so anything it asks while closing is still seen by the
        // check that follows.
        m_form.reset();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    void aCallIsTypedAndRecorded();
    // Each _data slot feeds its rows to the test of the same name without the suffix.
    void editorKeys_data();
    void editorKeys();
    void borrarRenumbers();
    void uncheckingAsks_data();
    void uncheckingAsks();
    void aFullLogHasNoBlankEntry();
    void readOnlyForTheConsultation();
    void theDocumentTakesTheCallsBack_data();
    void theDocumentTakesTheCallsBack();
};

// The blank entry opened with Enter, an accented comment typed, Down to the date (today's),
// Enter records it: a new blank entry follows, and "&Aceptar" hands the calls back.
void TestContactoForm::aCallIsTypedAndRecorded()
{
    STEP(open(calls(2), false));
    // Two calls plus the blank entry the form keeps after them give three rows.
    QCOMPARE(list()->count(), 3);
    // The label counts recorded calls only, not the blank row; its leading spaces belong to the
    // text.
    QCOMPARE(child<QLabel>("LRegistros")->text(), QStringLiteral("   Registros = 2"));
    QCOMPARE(child<QLabel>("LLlamadas")->text(), QStringLiteral(" LLAMADAS"));
    QCOMPARE(child<QLabel>("LContacto")->text(), QStringLiteral("María Peña"));
    QVERIFY(!m_form->changed());

    // Row 2 is the blank entry, so the number label shows 3.
    STEP(editRow(2));
    QCOMPARE(child<QLabel>("LNumero")->text(), QStringLiteral("3"));
    // Accented letters check that the typed text reaches the comment unchanged.
    const QString said = QStringLiteral("Llamó la señora Núñez; pasará el miércoles");
    type(said);
    // Down from a comment that is not empty moves to the date instead of recording; editorKeys
    // shows that an empty one is refused.
    press(Qt::Key_Down);
    QCOMPARE(focus(), child<QWidget>("EFecha"));
    QCOMPARE(child<TVorelDateEdit>("EFecha")->date(), QDate::currentDate());
    // Enter on a filled date records the call and closes the editor.
    press(Qt::Key_Return);

    QCOMPARE(m_form->editedRow(), -1);
    // Recording appends a new blank row: three calls plus the blank make four, and the selection
    // moves onto it at row 3.
    QCOMPARE(list()->count(), 4);
    QCOMPARE(list()->currentRow(), 3);
    QCOMPARE(focus(), list());
    QCOMPARE(child<QLabel>("LRegistros")->text(), QStringLiteral("   Registros = 3"));
    QVERIFY(m_form->changed());
    QVERIFY(m_messages.texts().isEmpty());

    // Alt+A triggers "&Aceptar", which hides the form and marks it accepted.
    test::pressMnemonic(m_form.get(), Qt::Key_A);
    QVERIFY(!m_form->isVisible());
    QVERIFY(m_form->accepted());
    // Calls come back in list order with the typed one last and without the blank row.
    QCOMPARE(notesOf(m_form->entries()),
             (QStringList{QStringLiteral("Llamada 1"), QStringLiteral("Llamada 2"), said}));
    QCOMPARE(m_form->entries().last().date.date(), QDate::currentDate());
}

void TestContactoForm::editorKeys_data()
{
    QTest::addColumn<QString>("typed");      // into the comment of the blank entry
    QTest::addColumn<QList<int>>("keys");    // pressed after it
    QTest::addColumn<QString>("focusedOn");  // object name; the list when the editor closed
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<int>("recorded");

    // An empty comment is refused with a message and the editor stays on it; nothing is recorded.
    QTest::newRow("empty comment") << QString() << QList<int>{Qt::Key_Return} << QStringLiteral("EComentario")
                                   << QStringList{QStringLiteral("Introduzca un comentario.")} << 2;
    QTest::newRow("Down on an empty comment") << QString() << QList<int>{Qt::Key_Down}
                                              << QStringLiteral("EComentario")
                                              << QStringList{QStringLiteral("Introduzca un comentario.")} << 2;
    QTest::newRow("Up from the date") << QStringLiteral("Nota") << QList<int>{Qt::Key_Down, Qt::Key_Up}
                                      << QStringLiteral("EComentario") << QStringList() << 2;
    // Up from the comment closes the editor without recording what was typed.
    QTest::newRow("Up from the comment") << QStringLiteral("Nota") << QList<int>{Qt::Key_Up}
                                         << QStringLiteral("ListaLlamadas") << QStringList() << 2;
    QTest::newRow("Escape closes the editor only") << QStringLiteral("Nota") << QList<int>{Qt::Key_Escape}
                                                   << QStringLiteral("ListaLlamadas") << QStringList() << 2;
    QTest::newRow("Escape on the date") << QStringLiteral("Nota") << QList<int>{Qt::Key_Down, Qt::Key_Escape}
                                        << QStringLiteral("ListaLlamadas") << QStringList() << 2;
    // Ten Backspaces from the end empty the date; Enter on it neither records, moves focus nor
    // raises a message.
    QTest::newRow("emptied date: Enter does nothing")
        << QStringLiteral("Nota") << QList<int>{Qt::Key_Down, Qt::Key_End, Qt::Key_Backspace, Qt::Key_Backspace,
                                                 Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace,
                                                 Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace,
                                                 Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Return}
        << QStringLiteral("EFecha") << QStringList() << 2;
    // After both Downs focus is back on the comment, a single message names the refused character,
    // and nothing is recorded.
    QTest::newRow("a character the log cannot hold") << QStringLiteral("Abonó 20 €")
                                                     << QList<int>{Qt::Key_Down, Qt::Key_Down}
                                                     << QStringLiteral("EComentario")
                                                     << QStringList{contactCharacterMessage(QStringLiteral("€"))}
                                                     << 2;
    // Down on a filled date records just as Enter does, leaving three calls.
    QTest::newRow("Down on a filled date records") << QStringLiteral("Nota") << QList<int>{Qt::Key_Down, Qt::Key_Down}
                                                   << QStringLiteral("ListaLlamadas") << QStringList() << 3;
}

void TestContactoForm::editorKeys()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(QString, focusedOn);
    QFETCH(QStringList, said);
    QFETCH(int, recorded);

    STEP(open(calls(2), false));
    STEP(editRow(2));
    // For a null QString nothing is typed.
    type(typed);
    for (int key : keys)
        press(key);
    // No key in any row closes the whole form; Escape ends only the editor.
    QVERIFY(m_form->isVisible());
    QCOMPARE(m_messages.texts(), said);
    QVERIFY(focus());
    // Comparing object names lets one column name the comment, the date or the list.
    QCOMPARE(focus()->objectName(), focusedOn);
    QCOMPARE(m_form->log().recordedCount(), recorded);
    // The editor is open exactly when focus is anywhere but the list.
    QCOMPARE(m_form->editedRow() == -1, focusedOn == u"ListaLlamadas");
}

// "&Borrar" on the first call: the rest renumbered, the blank entry kept; with nothing
// selected, the message.
void TestContactoForm::borrarRenumbers()
{
    STEP(open(calls(3), true));
    QVERIFY(test::focusOn(list()));
    list()->setCurrentRow(0);
    // Alt+B triggers "&Borrar" on the current row, the first call.
    test::pressMnemonic(m_form.get(), Qt::Key_B);
    QCOMPARE(list()->count(), 3);
    // Rows are tab-separated; fields 0 and 1 are the number and the note, and the numbers restart
    // from 1 after the deletion.
    QCOMPARE(list()->item(0)->text().section(u'\t', 0, 1), QStringLiteral("1\tLlamada 2"));
    QCOMPARE(list()->item(1)->text().section(u'\t', 0, 1), QStringLiteral("2\tLlamada 3"));
    // The blank row is renumbered 3 and has no note.
    QCOMPARE(list()->item(2)->text().section(u'\t', 0, 1), QStringLiteral("3\t"));
    QCOMPARE(child<QLabel>("LRegistros")->text(), QStringLiteral("   Registros = 2"));
    QVERIFY(m_form->changed());

    // The blank entry stays.
    list()->setCurrentRow(2);
    // "&Borrar" on the blank row leaves all three rows.
    test::pressMnemonic(m_form.get(), Qt::Key_B);
    QCOMPARE(list()->count(), 3);

    // With no selection "&Borrar" shows the message instead of deleting the current row.
    list()->clearSelection();
    test::pressMnemonic(m_form.get(), Qt::Key_B);
    QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Seleccione un ítem a borrar.")});

    // "&Salir" keeps the caller's calls; the box's state is taken all the same.
    test::pressMnemonic(m_form.get(), Qt::Key_S);
    QVERIFY(!m_form->accepted());
    // After "&Salir" entries() still equals the list given to setEntries, so the deletion is not
    // handed back.
    QCOMPARE(m_form->entries(), calls(3));
    // The tick is reported even though the window was left with "&Salir".
    QVERIFY(m_form->contacted());
}

void TestContactoForm::uncheckingAsks_data()
{
    QTest::addColumn<int>("recorded");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<bool>("ticked");

    // With calls, unticking asks kUncheck; answering No keeps the tick.
    QTest::newRow("calls, No keeps the tick") << 2 << QList<Answer>{Answer::No} << true;
    QTest::newRow("calls, Yes unticks") << 2 << QList<Answer>{Answer::Yes} << false;
    // With no calls nothing is asked and the box unticks at once.
    QTest::newRow("no calls, not asked") << 0 << QList<Answer>() << false;
}

// Space on the ticked box, as a user unticks it.
void TestContactoForm::uncheckingAsks()
{
    QFETCH(int, recorded);
    QFETCH(QList<Answer>, answers);
    QFETCH(bool, ticked);

    // calls(0) gives an empty log, so only the blank row is shown.
    STEP(open(calls(recorded), true));
    auto *box = child<QCheckBox>("CBContactado");
    QVERIFY(box->isChecked());
    QVERIFY(test::focusOn(box));
    // Answers are queued before the key, because the question is asked while the key is handled.
    m_messages.queueAnswers(answers);
    press(Qt::Key_Space);
    // QTRY_COMPARE processes events while it waits, so a tick applied after the key's handler
    // returns is still seen.
    QTRY_COMPARE(box->isChecked(), ticked);
    // The question appears only in the rows that queue an answer, which are the rows with calls.
    QCOMPARE(m_messages.texts(), answers.isEmpty() ? QStringList() : QStringList{kUncheck});
    QCOMPARE(m_form->contacted(), ticked);

    // Escape closes the window; the state goes back with it.
    QVERIFY(test::focusOn(list()));
    // Escape on the list closes the window without accepting it.
    press(Qt::Key_Escape);
    QVERIFY(!m_form->isVisible());
    // The box's state is still reported after the window is closed.
    QCOMPARE(m_form->contacted(), ticked);
    QVERIFY(!m_form->accepted());
}

// Twenty calls: no blank entry, and a twenty-first cannot be typed.
void TestContactoForm::aFullLogHasNoBlankEntry()
{
    STEP(open(calls(20), false));
    // With twenty calls no blank row follows them.
    QCOMPARE(list()->count(), 20);
    QCOMPARE(child<QLabel>("LRegistros")->text(), QStringLiteral("   Registros = 20"));
    // The last call, opened with a double click and typed over, stays the twentieth; no row
    // follows it.
    list()->scrollToItem(list()->item(19));
    // scrollToItem above puts row 19 inside the viewport, so its rectangle can be clicked.
    STEP(doubleClickRow(19));
    QCOMPARE(m_form->editedRow(), 19);
    QCOMPARE(focus(), child<QWidget>("EComentario"));
    // The editor opens holding the row's current note.
    QCOMPARE(child<QLineEdit>("EComentario")->text(), QStringLiteral("Llamada 20"));
    // The note ends up as exactly the typed text, so the old one is replaced rather than extended.
    type(QStringLiteral("Última llamada"));
    // Two Returns take the edit through to recording, as the same sequence does in
    // theDocumentTakesTheCallsBack.
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    // Recording over the twentieth call adds no row, and the count stays at twenty.
    QCOMPARE(list()->count(), 20);
    QCOMPARE(m_form->log().rows().last().note, QStringLiteral("Última llamada"));
    QCOMPARE(m_form->log().recordedCount(), 20);
}

// The consultation shows a document's calls read-only under its own heading.
void TestContactoForm::readOnlyForTheConsultation()
{
    // Built by hand rather than by open(), so the heading and read-only mode are set before the
    // window is shown; no contact is given.
    m_form = std::make_unique<Tk9ContactoForm>();
    m_form->setEntries(calls(2), true);
    m_form->setHeading(QStringLiteral(" Llamadas - Presupuesto"));
    m_form->setReadOnly(true);
    QVERIFY(test::showActive(m_form.get()));
    QCOMPARE(child<QLabel>("LLlamadas")->text(), QStringLiteral(" Llamadas - Presupuesto"));
    QVERIFY(!child<QCheckBox>("CBContactado")->isEnabled());
    QVERIFY(!list()->isEnabled());
    QVERIFY(!child<QPushButton>("BBorrar")->isEnabled());
    // Of the controls checked, only "&Aceptar" stays enabled, so the window can still be closed.
    QVERIFY(child<QPushButton>("BAceptar")->isEnabled());
    // A double click on the disabled list opens no editor.
    STEP(doubleClickRow(2));
    QCOMPARE(m_form->editedRow(), -1);
    test::pressMnemonic(m_form.get(), Qt::Key_A);
    // Accepting hands back the given calls unchanged and reports no change.
    QCOMPARE(m_form->entries(), calls(2));
    QVERIFY(!m_form->changed());
}

void TestContactoForm::theDocumentTakesTheCallsBack_data()
{
    QTest::addColumn<bool>("accept");

    QTest::newRow("&Aceptar") << true;
    QTest::newRow("&Salir") << false;
}

// "C&ontacto" on a new budget: a call typed and "Contactado" ticked. The window's status shows
// "Contactado" in green either way; the call is the document's only after "&Aceptar".
void TestContactoForm::theDocumentTakesTheCallsBack()
{
    QFETCH(bool, accept);

    // A scratch copy of the demo workspace is used, so the test writes to no shared data.
    test::ScratchDir scratch;
    QVERIFY(test::copyDemoWorkspace(scratch.path()));
    QCOMPARE(loadWorkspace(scratch.path()), StartupResult::Ready);
    // Set again after the load, as init() already did before it.
    applySeparators(u',', u'.');
    test::ScriptedRunner runner;
    Tk9PresupuestoRMAForm window(ServiceMode::Budget, QStringLiteral("Servicio Técnico"));
    window.setBrowserRunner(&runner);
    QVERIFY(test::showActive(&window));
    auto *toolContact = test::namedChild<QAction>(&window, "TBContacto");
    // The contact command stays disabled until a document is open.
    QVERIFY(!toolContact->isEnabled());
    // Typing the received RMA and Tab opens it in the window.
    test::typeAndPress(&window, test::namedChild<QWidget>(&window, "ERMA"), kReceivedRma, Qt::Key_Tab);
    QVERIFY(window.document().isOpen());
    QVERIFY(toolContact->isEnabled());
    auto *status = test::namedChild<QLabel>(&window, "LStatusCont");
    QCOMPARE(status->text(), QStringLiteral("No Contactado"));

    // Set only when drive runs to its end; a failed QVERIFY returns from the lambda early and
    // leaves it false.
    bool driven = false;
    // The modal window is driven from the event loop it runs; it is closed whatever happened.
    const auto drive = [&](Tk9ContactoForm *form) {
        QVERIFY(test::showActive(form));
        auto *box = test::namedChild<QCheckBox>(form, "CBContactado");
        QVERIFY(test::focusOn(box));
        test::pressOnFocus(form, Qt::Key_Space);
        QVERIFY(box->isChecked());
        auto *calls = test::namedChild<TVorelList>(form, "ListaLlamadas");
        QVERIFY(test::focusOn(calls));
        // Row 0 is the blank entry, since the document has no calls yet.
        calls->setCurrentRow(0);
        test::pressOnFocus(form, Qt::Key_Return);
        test::typeIntoFocus(form, QStringLiteral("Aprobará mañana"));
        test::pressOnFocus(form, Qt::Key_Return);
        // The two Returns after typing record the call, as the count check that follows confirms.
        test::pressOnFocus(form, Qt::Key_Return);
        QCOMPARE(form->log().recordedCount(), 1);
        test::pressMnemonic(form, accept ? Qt::Key_A : Qt::Key_S);
        driven = true;
    };
    // trigger() below blocks in the modal window's own event loop, so the zero timer fires inside
    // it, once the window is up.
    QTimer::singleShot(0, this, [&] {
        auto *form = qobject_cast<Tk9ContactoForm *>(QApplication::activeModalWidget());
        if (!form)
            return;
        drive(form);
        // If a check in drive failed with the window still open, reject() closes it so that
        // trigger() returns and the failure is reported.
        if (form->isVisible())
            form->reject();
    });
    toolContact->trigger();
    // A false value means the modal window never appeared or a check inside it failed.
    QVERIFY(driven);
    QVERIFY(!QApplication::activeModalWidget());

    const ServiceHeader &h = window.document().header();
    // The tick reaches the document in both rows, even after "&Salir".
    QVERIFY(h.contacted);
    QCOMPARE(status->text(), QStringLiteral("Contactado"));
    QCOMPARE(status->styleSheet(), QStringLiteral("color: green"));
    // The typed call belongs to the document only after "&Aceptar".
    QCOMPARE(notesOf(h.contacts), accept ? QStringList{QStringLiteral("Aprobará mañana")} : QStringList());
}

// Creates the application and runs each private slot as a test, with init() and cleanup() around
// each.
QTEST_MAIN(TestContactoForm)
#include "tst_contactoform.moc"
