/*
 * Exercises the tracking texts and the TrackingSession that shows and appends them for a budget's
 * RMA, each test on a fresh database built by SaveFixture. The free functions appendTrackingNote,
 * appendTaskEntry and trackingTitle are checked on their own first. Sessions are built from a
 * TrackingSource copied out of a document's header, and open() must succeed before addNote or
 * addTaskEntry is called. A stored operation writes an entry at once (Written), while a new
 * document only holds it (Held) until its save stores what the session kept. Every test's messages
 * go to f.messages, and cleanup fails the test on any question left unasked.
 */
#include "core/CodeLists.h"
#include "service/Tracking.h"
#include "ServiceSaveFixture.h"

using namespace k9;
using namespace k9::test;

namespace {

// Fixed days keep the headings deterministic; kMonday renders as 02/03/2026 (day/month/year), as
// kMondayHeading shows.
const QDate kMonday(2026, 3, 2);
const QDate kTuesday(2026, 3, 3);
// Each heading ends in two CR LF pairs, so an expected text is just heading plus note, e.g.
// kMondayHeading + "Llamó".
const QString kMondayHeading = QStringLiteral("*** Detalle ingresado en la fecha 02/03/2026 ***\r\n\r\n");
const QString kTuesdayHeading = QStringLiteral("*** Detalle ingresado en la fecha 03/03/2026 ***\r\n\r\n");
// Messages are compared by exact text, so these must match the session's wording character for
// character.
const QString kNoRma = QStringLiteral("RMA no encontrado, verifique la base de datos.");
const QString kNoTask = QStringLiteral("No posee tarea programada.");

// keptDate and FRI_FECHAULTSEGUI are compared as a QDateTime at 00:00 of the entry's day.
QDateTime midnight(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

} // namespace

// The tracking notes and task entries of a budget or service order without the window: what
// is shown on opening, what an entry appends and where, what two workstations leave behind,
// and what the document keeps for its save.
class TestTracking : public QObject
{
    Q_OBJECT

    SaveFixture f;
    // Declared after f, so it is built only once f and its message sink exist.
    MessageSinkGuard m_guard{&f.messages};

    // The RMA's budget stored (by "&Guardar") and reopened; FRI_SEGUIMIENTO set to `tracking`.
    std::unique_ptr<ServiceDocument> storedBudget(const QVariant &tracking = QVariant())
    {
        // The budget gets one line before the save; the saved() check below then gates the whole
        // helper.
        auto doc = f.open(ServiceMode::Budget);
        SaveFixture::addLine(*doc, 0, "100", 1);
        // The two queued answers go to the save's questions in order; a different order changes
        // what the save does.
        f.answers({true, false});
        if (!f.run(*doc, ServiceCommand::Guardar).saved())
            return nullptr;
        // No WHERE clause: every operation row gets `tracking`, and here that is the one just
        // saved.
        if (!f.rma->exec(QStringLiteral("UPDATE k9RMAOperaciones SET FRI_SEGUIMIENTO = ?"), {tracking}))
            return nullptr;
        // Drops the save's questions so that a test's message checks see only what the session
        // reports.
        f.messages.clear(); // the save's questions
        // Reopened so that the header carries the stored key and the tracking set just above.
        return f.open(ServiceMode::Budget);
    }
    // Copies what the session needs from the header; productText is fixed so that titles read "
    // EQ-1 S1…".
    TrackingSource sourceOf(const ServiceDocument &doc) const
    {
        TrackingSource s;
        s.rma = doc.header().rma;
        s.operationKey = doc.header().storedKey;
        s.newDocument = doc.isNew();
        s.heldText = doc.header().tracking;
        s.heldDate = doc.header().lastTracking;
        s.productText = QStringLiteral("EQ-1 S1");
        return s;
    }
    // Returns the row id, but the tests look tasks up by FT_CODIGO (`key`), which decides which
    // task is shown.
    qint64 addTask(qint64 key, const QString &text, int status = TaskStatus::Pendiente, const QString &rma = kRma)
    {
        qint64 id = 0;
        f.insert(*f.rma, QStringLiteral("k9RMATareas"),
                 {{QStringLiteral("FT_CODIGO"), key},
                  {QStringLiteral("FT_RMA"), rma},
                  {QStringLiteral("FT_STATUS"), status},
                  {QStringLiteral("FT_DESCRIPCION"), QStringLiteral("Revisar")},
                  {QStringLiteral("FT_TAREA"), text}},
                 &id);
        return id;
    }
    // Reads without WHERE, so it returns the first row; the tests hold a single operation row.
    QVariant stored(const char *field, const QString &table = QStringLiteral("k9RMAOperaciones"))
    {
        return f.value(*f.rma, QStringLiteral("SELECT %1 FROM %2").arg(QString::fromLatin1(field), table));
    }
    QVariant taskField(const char *field, qint64 key)
    {
        return f.value(*f.rma, QStringLiteral("SELECT %1 FROM k9RMATareas WHERE FT_CODIGO = :k").arg(QString::fromLatin1(field)),
                       {{QStringLiteral(":k"), key}});
    }

private slots:
    // Each test starts on a newly created database.
    void init() { f.create(); }
    // Unasked queued answers fail the test; both connections are dropped before the next init.
    void cleanup()
    {
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(f.messages);
        f.rma.reset();
        f.data.reset();
    }

    // ---- The texts ------------------------------------------------------------------------

    void notesAndEntriesAreAppendedUnderDatedHeadings_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("after");
        // Empty tracking: the heading starts the text, with no leading blank line.
        QTest::newRow("no tracking yet") << QString() << QStringLiteral("Llamó el cliente") << kMondayHeading + QStringLiteral("Llamó el cliente");
        QTest::newRow("the placeholder is replaced")
            << QStringLiteral("***Sin Detalle***") << QStringLiteral("Llamó") << kMondayHeading + QStringLiteral("Llamó");
        // Existing text: "primera" + "\r\n\r\n" + heading + "segunda".
        QTest::newRow("appended after a blank line")
            << QStringLiteral("primera") << QStringLiteral("segunda") << QStringLiteral("primera\r\n\r\n") + kMondayHeading + QStringLiteral("segunda");
        // A bare \n becomes \r\n, and an existing \r\n is not doubled: "uno\r\ndos\r\ntres".
        QTest::newRow("lines of the note end in CR LF")
            << QStringLiteral("a") << QStringLiteral("uno\ndos\r\ntres") << QStringLiteral("a\r\n\r\n") + kMondayHeading + QStringLiteral("uno\r\ndos\r\ntres");
    }
    void notesAndEntriesAreAppendedUnderDatedHeadings()
    {
        QFETCH(QString, before);
        QFETCH(QString, note);
        QFETCH(QString, after);
        // The date is fixed so that the heading is always the 02/03/2026 one.
        QCOMPARE(appendTrackingNote(before, note, kMonday), after);
    }

    void taskEntryAndTitleTexts()
    {
        // An entry is a blank line, " #Fecha :date Usuario : user Descripción: desc", a blank
        // line, then the note with CR LF line ends.
        QCOMPARE(appendTaskEntry(QStringLiteral("inicio"), QStringLiteral("Pieza pedida"), QStringLiteral("uno\ndos"), kMonday,
                                 QStringLiteral("MARTA")),
                 QStringLiteral("inicio\r\n\r\n #Fecha :02/03/2026 Usuario : MARTA Descripción: Pieza pedida\r\n\r\nuno\r\ndos"));
        // With a date the title gets the dated suffix (note the double space); a null QDateTime
        // leaves only a space and the product.
        QCOMPARE(trackingTitle(QStringLiteral("Impresora IM-0002"), midnight(kMonday)),
                 QStringLiteral(" Impresora IM-0002 - Ultimo detalle  ingresado en la fecha 02/03/2026"));
        QCOMPARE(trackingTitle(QStringLiteral("Impresora IM-0002"), QDateTime()), QStringLiteral(" Impresora IM-0002"));
    }

    // ---- Opening --------------------------------------------------------------------------

    void openingShowsLogFirstTaskAndTracking()
    {
        // The stored operation holds "nota vieja" as its tracking.
        auto doc = storedBudget(QStringLiteral("nota vieja"));
        QVERIFY(doc);
        QVERIFY(f.rma->exec(QStringLiteral("UPDATE k9RMAOperaciones SET FRI_FECHAULTSEGUI = ?"), {midnight(kMonday)}));
        QVERIFY(f.rma->exec(QStringLiteral("UPDATE k9Recepcion SET RMA_LOG = ?"), {QStringLiteral("registro\r\nsegunda línea")}));
        // The lowest key is the RMA's task, whatever order the rows were written in; another
        // RMA's task is not looked at.
        addTask(9, QStringLiteral("tarea nueve"));
        addTask(4, QStringLiteral("tarea cuatro"));
        // Key 1 is lower but belongs to RMA "00000099", so it must not be picked.
        addTask(1, QStringLiteral("de otro RMA"), TaskStatus::Pendiente, QStringLiteral("00000099"));
        // The session reads through the document's own connection.
        TrackingSession session(doc->database(), sourceOf(*doc));
        QVERIFY(session.open());
        QCOMPARE(session.log(), QStringLiteral("registro\r\nsegunda línea"));
        QCOMPARE(session.taskShown(), QStringLiteral("tarea cuatro"));
        QCOMPARE(session.taskKey(), 4);
        QCOMPARE(session.trackingShown(), QStringLiteral("nota vieja"));
        QCOMPARE(session.title(), QStringLiteral(" EQ-1 S1 - Ultimo detalle  ingresado en la fecha 02/03/2026"));
        // A normal open reports nothing.
        QVERIFY(f.messages.texts().isEmpty());
    }

    void openingWithoutTaskOrTrackingShowsPlaceholders()
    {
        // A new document has no stored operation and no task rows, so every text falls back to its
        // placeholder.
        auto doc = f.open(ServiceMode::Budget);
        TrackingSession session(doc->database(), sourceOf(*doc));
        QVERIFY(session.open());
        QCOMPARE(session.trackingShown(), QStringLiteral("***Sin Detalle***"));
        QCOMPARE(session.taskShown(), QStringLiteral("***No posee tarea programada***"));
        QCOMPARE(session.title(), QStringLiteral(" EQ-1 S1"));
        // Both the check and the refused entry report kNoTask, which gives the two messages
        // compared below.
        QVERIFY(!session.mayEditTask(f.messages));
        QCOMPARE(session.addTaskEntry(QStringLiteral("algo"), QStringLiteral("nota"), kMonday, QStringLiteral("U"), f.messages),
                 TrackingSession::Entry::Refused);
        QCOMPARE(f.messages.texts(), QStringList({kNoTask, kNoTask}));
    }

    void missingRmaOpensNothing()
    {
        auto doc = f.open(ServiceMode::Budget);
        // Without the reception row the RMA is not found, and open() fails with a single error.
        f.exec(*f.rma, QStringLiteral("DELETE FROM k9Recepcion"));
        TrackingSession session(doc->database(), sourceOf(*doc));
        QVERIFY(!session.open());
        QCOMPARE(f.messages.entries().size(), 1);
        QCOMPARE(f.messages.entries().first().kind, MessageKind::Error);
        QCOMPARE(f.messages.entries().first().text, kNoRma);
    }

    // ---- Notes ----------------------------------------------------------------------------

    void firstNoteOfAStoredOperationIsWrittenAtOnce_data()
    {
        QTest::addColumn<QVariant>("tracking");
        // Null, empty and placeholder all count as no tracking, so the stored text is just heading
        // plus note.
        QTest::newRow("null") << QVariant();
        QTest::newRow("empty") << QVariant(QString());
        QTest::newRow("placeholder") << QVariant(QStringLiteral("***Sin Detalle***"));
    }
    void firstNoteOfAStoredOperationIsWrittenAtOnce()
    {
        QFETCH(QVariant, tracking);
        auto doc = storedBudget(tracking);
        QVERIFY(doc);
        TrackingSession session(doc->database(), sourceOf(*doc));
        QVERIFY(session.open());
        // The operation is stored, so the note is written at once instead of held.
        QCOMPARE(session.addNote(QStringLiteral("Se pidió la pieza"), kMonday, f.messages), TrackingSession::Entry::Written);
        const QString expected = kMondayHeading + QStringLiteral("Se pidió la pieza");
        QCOMPARE(stored("FRI_SEGUIMIENTO").toString(), expected);
        // Only the date part is compared; the time is whatever the session stores.
        QCOMPARE(stored("FRI_FECHAULTSEGUI").toDateTime().date(), kMonday);
        QCOMPARE(session.trackingShown(), expected);
        // kept values mirror the written ones, so a document closing afterwards keeps what is
        // stored.
        QCOMPARE(session.keptText(), expected);
        QCOMPARE(session.keptDate(), midnight(kMonday));
    }

    void newDocumentNoteIsStoredOnlyBySave_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QVariant>("storedText");
        // For a new document the stored text comes only from the save, via the kept text.
        QTest::newRow("a note") << QStringLiteral("Cliente avisado") << QVariant(kMondayHeading + QStringLiteral("Cliente avisado"));
        // Opened and closed with nothing accepted: the placeholder shown is not stored.
        QTest::newRow("no note") << QString() << QVariant(QString());
    }
    void newDocumentNoteIsStoredOnlyBySave()
    {
        QFETCH(QString, note);
        QFETCH(QVariant, storedText);
        auto doc = f.open(ServiceMode::Budget);
        SaveFixture::addLine(*doc, 0, "100", 1);
        TrackingSession session(doc->database(), sourceOf(*doc));
        QVERIFY(session.open());
        const auto entry = session.addNote(note, kMonday, f.messages);
        // Unsaved document: a note is Held, and an empty note is Unchanged.
        QCOMPARE(entry, note.isEmpty() ? TrackingSession::Entry::Unchanged : TrackingSession::Entry::Held);
        // Nothing reaches the database before the save.
        QCOMPARE(f.count(*f.rma, QStringLiteral("k9RMAOperaciones")), 0);
        // Closing: the document keeps what the window held.
        doc->header().tracking = session.keptText();
        doc->header().lastTracking = session.keptDate();
        // Answers for the save's two questions, as in storedBudget.
        f.answers({true, false});
        QVERIFY(f.run(*doc, ServiceCommand::Guardar).saved());
        QCOMPARE(stored("FRI_SEGUIMIENTO").toString(), storedText.toString());
        const QVariant date = stored("FRI_FECHAULTSEGUI");
        // With no note the date stays null instead of the day of opening.
        if (note.isEmpty())
            QVERIFY(date.isNull());
        else
            QCOMPARE(date.toDateTime().date(), kMonday);
    }

    void closingWithoutANoteKeepsTheHeldTextAndDate()
    {
        auto doc = f.open(ServiceMode::Budget);
        // heldText and heldDate stand for what an earlier session left on the same unsaved
        // document.
        TrackingSource source = sourceOf(*doc);
        source.heldText = kMondayHeading + QStringLiteral("nota de ayer");
        source.heldDate = midnight(kMonday);
        TrackingSession first(doc->database(), source);
        QVERIFY(first.open());
        QCOMPARE(first.keptText(), source.heldText);
        QCOMPARE(first.keptDate(), source.heldDate);
        // Tuesday's note goes after the held text, and the kept date moves from Monday to Tuesday.
        QCOMPARE(first.addNote(QStringLiteral("otra"), kTuesday, f.messages), TrackingSession::Entry::Held);
        QCOMPARE(first.keptText(), source.heldText + QStringLiteral("\r\n\r\n") + kTuesdayHeading + QStringLiteral("otra"));
        QCOMPARE(first.keptDate(), midnight(kTuesday));
    }

    void emptyEntryChangesNothing_data()
    {
        QTest::addColumn<bool>("task");
        QTest::addColumn<QString>("entry");
        QTest::newRow("note, empty") << false << QString();
        // Text made only of blanks and line ends counts as empty.
        QTest::newRow("note, blanks and line ends") << false << QStringLiteral("  \n \r\n");
        QTest::newRow("task, empty note") << true << QString();
        QTest::newRow("task, blank note") << true << QStringLiteral(" \n ");
    }
    void emptyEntryChangesNothing()
    {
        QFETCH(bool, task);
        QFETCH(QString, entry);
        auto doc = storedBudget(QStringLiteral("antes"));
        QVERIFY(doc);
        // Finished, so that an ignored entry can be seen not to put the task in progress.
        const qint64 key = addTask(3, QStringLiteral("tarea"), TaskStatus::Finalizada);
        // One string holding text and status, compared after the entry.
        const QString taskBefore = f.value(*f.rma, QStringLiteral("SELECT FT_TAREA || FT_STATUS FROM k9RMATareas")).toString();
        // A dump of the whole database, so any write at all shows up as a difference.
        const QStringList before = f.dump();
        TrackingSession session(doc->database(), sourceOf(*doc));
        QVERIFY(session.open());
        const auto result = task ? session.addTaskEntry(QStringLiteral("desc"), entry, kMonday, QStringLiteral("U"), f.messages)
                                 : session.addNote(entry, kMonday, f.messages);
        QCOMPARE(result, TrackingSession::Entry::Unchanged);
        QCOMPARE(f.dump(), before);
        QCOMPARE(f.value(*f.rma, QStringLiteral("SELECT FT_TAREA || FT_STATUS FROM k9RMATareas")).toString(), taskBefore);
        QCOMPARE(session.trackingShown(), QStringLiteral("antes"));
        QCOMPARE(session.taskShown(), QStringLiteral("tarea"));
        QVERIFY(!session.noteAccepted());
        QCOMPARE(session.keptText(), QStringLiteral("antes"));
        QVERIFY(f.messages.texts().isEmpty());
        QCOMPARE(taskField("FT_STATUS", key).toInt(), int(TaskStatus::Finalizada));
    }

    // Two workstations opened the same order's tracking; each appends a note to what is
    // stored when it writes, so neither note is lost, and each shows the text as stored.
    void twoWorkstationsAppendingKeepBothNotes()
    {
        auto doc = storedBudget(QStringLiteral("inicial"));
        QVERIFY(doc);
        const qint64 task = addTask(5, QStringLiteral("tarea"));
        // A second connection to the same files plays the other workstation.
        auto other = Database::openModuleAndData(f.dirs->rma, f.dirs->data);
        QVERIFY(other);
        TrackingSession here(doc->database(), sourceOf(*doc));
        // Both sessions start from the same header, so both see "inicial" on opening.
        TrackingSession there(other, sourceOf(*doc));
        QVERIFY(here.open());
        QVERIFY(there.open());

        QCOMPARE(here.addNote(QStringLiteral("de aquí"), kMonday, f.messages), TrackingSession::Entry::Written);
        // `there` opened before `here` wrote, yet its note lands after "de aquí": the append reads
        // what is stored at write time.
        QCOMPARE(there.addNote(QStringLiteral("de allá"), kTuesday, f.messages), TrackingSession::Entry::Written);
        const QString both = QStringLiteral("inicial\r\n\r\n") + kMondayHeading + QStringLiteral("de aquí\r\n\r\n")
                             + kTuesdayHeading + QStringLiteral("de allá");
        QCOMPARE(stored("FRI_SEGUIMIENTO").toString(), both);
        // After writing, `there` shows the full stored text, including the other station's note.
        QCOMPARE(there.trackingShown(), both);
        QCOMPARE(stored("FRI_FECHAULTSEGUI").toDateTime().date(), kTuesday);

        // LUIS writes first and ANA second, so the stored entries follow the write order.
        QCOMPARE(there.addTaskEntry(QStringLiteral("B"), QStringLiteral("segunda"), kTuesday, QStringLiteral("LUIS"), f.messages),
                 TrackingSession::Entry::Written);
        QCOMPARE(here.addTaskEntry(QStringLiteral("A"), QStringLiteral("tercera"), kTuesday, QStringLiteral("ANA"), f.messages),
                 TrackingSession::Entry::Written);
        const QString tasks = taskField("FT_TAREA", task).toString();
        QCOMPARE(tasks, QStringLiteral("tarea\r\n\r\n #Fecha :03/03/2026 Usuario : LUIS Descripción: B\r\n\r\nsegunda"
                                       "\r\n\r\n #Fecha :03/03/2026 Usuario : ANA Descripción: A\r\n\r\ntercera"));
        // `here` shows the task text as stored, including LUIS's entry written through the other
        // connection.
        QCOMPARE(here.taskShown(), tasks);
        QVERIFY(f.messages.texts().isEmpty());
    }

    // ---- Task entries ---------------------------------------------------------------------

    void taskEntryAppendsAndPutsTheTaskInProgress_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("pending") << int(TaskStatus::Pendiente);
        QTest::newRow("in progress") << int(TaskStatus::EnProceso);
        // New work reopens a finished task.
        QTest::newRow("finished") << int(TaskStatus::Finalizada);
    }
    void taskEntryAppendsAndPutsTheTaskInProgress()
    {
        QFETCH(int, status);
        auto doc = f.open(ServiceMode::Budget);
        // The task already holds one entry in the entry format, which the new one must follow
        // after a blank line.
        const qint64 key = addTask(7, QStringLiteral(" #Fecha :01/03/2026 Usuario : ANA Descripción: Revisar\r\n\r\nrevisar"), status);
        TrackingSession session(doc->database(), sourceOf(*doc));
        QVERIFY(session.open());
        QVERIFY(session.mayEditTask(f.messages));
        QCOMPARE(session.addTaskEntry(QStringLiteral("Pieza llegó"), QStringLiteral("Se instala mañana"), kMonday,
                                      QStringLiteral("MARTA"), f.messages),
                 TrackingSession::Entry::Written);
        const QString expected = QStringLiteral(" #Fecha :01/03/2026 Usuario : ANA Descripción: Revisar\r\n\r\nrevisar\r\n\r\n"
                                                " #Fecha :02/03/2026 Usuario : MARTA Descripción: Pieza llegó\r\n\r\nSe instala mañana");
        QCOMPARE(taskField("FT_TAREA", key).toString(), expected);
        // Every starting status, finished included, ends as EnProceso.
        QCOMPARE(taskField("FT_STATUS", key).toInt(), int(TaskStatus::EnProceso));
        QCOMPARE(session.taskShown(), expected);
        // The operation's tracking is another text.
        QVERIFY(!session.noteAccepted());
        QVERIFY(f.messages.texts().isEmpty());
    }

    void taskEntryWithoutDescriptionIsRefused_data()
    {
        QTest::addColumn<QString>("description");
        QTest::newRow("empty") << QString();
        // A description of blanks only is refused like an empty one.
        QTest::newRow("blanks") << QStringLiteral("   ");
    }
    void taskEntryWithoutDescriptionIsRefused()
    {
        QFETCH(QString, description);
        auto doc = f.open(ServiceMode::Budget);
        const qint64 key = addTask(7, QStringLiteral("tarea"));
        TrackingSession session(doc->database(), sourceOf(*doc));
        QVERIFY(session.open());
        QCOMPARE(session.addTaskEntry(description, QStringLiteral("nota"), kMonday, QStringLiteral("U"), f.messages),
                 TrackingSession::Entry::Refused);
        // The refusal comes as information, not as an error.
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Inserte una descripción.")});
        QCOMPARE(f.messages.entries().first().kind, MessageKind::Information);
        QCOMPARE(taskField("FT_TAREA", key).toString(), QStringLiteral("tarea"));
        // A refused entry leaves both the text and the status as they were.
        QCOMPARE(taskField("FT_STATUS", key).toInt(), int(TaskStatus::Pendiente));
    }

    // ---- Failures -------------------------------------------------------------------------

    void failedWritesAreReportedAndChangeNothing_data()
    {
        QTest::addColumn<bool>("task");
        QTest::addColumn<QString>("table");
        QTest::newRow("note") << false << QStringLiteral("k9RMAOperaciones");
        QTest::newRow("task entry") << true << QStringLiteral("k9RMATareas");
    }
    void failedWritesAreReportedAndChangeNothing()
    {
        QFETCH(bool, task);
        QFETCH(QString, table);
        auto doc = storedBudget(QStringLiteral("antes"));
        QVERIFY(doc);
        const qint64 key = addTask(2, QStringLiteral("tarea"));
        // The trigger aborts every UPDATE on the chosen table with 'disco lleno', which the
        // reported error must carry.
        f.exec(*f.rma, QStringLiteral("CREATE TRIGGER no_update BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                           .arg(table));
        TrackingSession session(doc->database(), sourceOf(*doc));
        QVERIFY(session.open());
        const auto result = task ? session.addTaskEntry(QStringLiteral("d"), QStringLiteral("n"), kMonday, QStringLiteral("U"), f.messages)
                                 : session.addNote(QStringLiteral("n"), kMonday, f.messages);
        QCOMPARE(result, TrackingSession::Entry::Failed);
        QCOMPARE(f.messages.entries().size(), 1);
        QCOMPARE(f.messages.entries().first().kind, MessageKind::Error);
        // On failure the message actually reported is printed.
        QVERIFY2(f.messages.texts().first().contains(QStringLiteral("disco lleno")), qPrintable(f.messages.texts().first()));
        // Both tables are checked whichever one failed, so neither write may land in part.
        QCOMPARE(stored("FRI_SEGUIMIENTO").toString(), QStringLiteral("antes"));
        QCOMPARE(taskField("FT_TAREA", key).toString(), QStringLiteral("tarea"));
        QCOMPARE(session.trackingShown(), QStringLiteral("antes"));
        QCOMPARE(session.taskShown(), QStringLiteral("tarea"));
        QVERIFY(!session.noteAccepted());
        // Nothing is left locked: the other connection writes.
        QVERIFY(f.rma->exec(QStringLiteral("UPDATE k9RMAConfig SET FC_TERCEROS = FC_TERCEROS")));
    }
};

// The tests need no window, so a GUI-less application runs them.
QTEST_GUILESS_MAIN(TestTracking)
#include "tst_tracking.moc"
