// The task rules without a window, on a copy of the demo company whose task table is replaced
// per test by a small fixture of known dates: the new task's checks and insert, the history
// text, the search filters and their empty texts, the follow-up writes under the write lock
// (another workstation writing meanwhile) and the history pager.
#include "core/CodeLists.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "scheduling/SchedulingData.h"
#include "scheduling/Tasks.h"
#include "support/DemoCopy.h"
#include "support/StrictMessages.h"
#include "workspace/WorkspaceBuilder.h"

#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(k9::scheduling::TaskSearch)
Q_DECLARE_METATYPE(k9::scheduling::TaskWrite)
Q_DECLARE_METATYPE(k9::Answer)

using namespace k9;
using namespace k9::scheduling;
using namespace Qt::Literals::StringLiterals;

namespace {

// A fixed day keeps every expected text stable: 13/12/2026 is today in the history headers and the
// empty-list texts, and kToday.addDays(1) gives the 14/12/2026 in the create message.
const QDate kToday(2026, 12, 13);

// Builds a local date-time on the given day. The minute defaults to 0, so at(day, 9) is 09:00.
QDateTime at(const QDate &day, int hour, int minute = 0)
{
    return QDateTime(day, QTime(hour, minute));
}

// The fixture's tasks by description: what the search tables name.
struct FixtureTask
{
    // The description is the only field the search tests compare, so each fixture description is
    // distinct.
    QString description;
    // FT_FECHACREACION. It sets the default order of a search, oldest first.
    QDateTime created;
    // FT_FECHAINICIO is the date the from/to filters look at. FT_FECHAFIN is written as three days
    // after this.
    QDateTime start;
    // -1 stands for no group chosen. 0 and 1 are stored as given and filtered by the "group" rows.
    int group;
    int priority;
    int status;
    // Two tasks share R-0001, so the document filter must return both. hoy-manana has no document
    // at all.
    QString rma;
};

// The five tasks are built once in a function-local static and reinserted before every test.
// Relative to kToday, their starts are ayer-fin -1 day, hoy-noche today 23:30, hoy-manana today
// 08:00, manana +1 day 00:00 and semana -7 days. Their creations are manana -30, hoy-manana -20,
// ayer-fin -9, semana -5 and hoy-noche -2, which gives the default creation order.
const QList<FixtureTask> &fixture()
{
    static const QList<FixtureTask> tasks{
        {QStringLiteral("ayer-fin"), at(kToday.addDays(-9), 9), at(kToday.addDays(-1), 9), 0, TaskPriority::Baja,
         TaskStatus::Finalizada, QStringLiteral("R-0001")},
        {QStringLiteral("hoy-noche"), at(kToday.addDays(-2), 9), at(kToday, 23, 30), 1, TaskPriority::Alta,
         TaskStatus::Pendiente, QStringLiteral("R-0002")},
        {QStringLiteral("hoy-manana"), at(kToday.addDays(-20), 9), at(kToday, 8), -1, TaskPriority::Media,
         TaskStatus::EnProceso, QString()},
        {QStringLiteral("manana"), at(kToday.addDays(-30), 9), at(kToday.addDays(1), 0), 0, TaskPriority::Media,
         TaskStatus::Pendiente, QStringLiteral("R-0001")},
        {QStringLiteral("semana"), at(kToday.addDays(-5), 9), at(kToday.addDays(-7), 12), 1, TaskPriority::Baja,
         TaskStatus::EnProceso, QStringLiteral("R-0003")},
    };
    return tasks;
}

// Keeps the rows in the order the search returned them, so comparing the list also checks the sort
// order.
QStringList descriptions(const QList<TRegTareas> &rows)
{
    QStringList names;
    for (const TRegTareas &t : rows)
        names << t.description;
    return names;
}

} // namespace

// The demo workspace is copied once for the whole run. Each test then gets a fresh TaskBook and a
// second connection to the same task file. Through that connection the test reseeds the table,
// plays another workstation and reads back what was stored.
class TasksTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    std::unique_ptr<workspace::Dirs> m_dirs;
    // Collects each message the code shows and hands out the answers queued with queueAnswers.
    test::StrictMessages m_messages;
    // Declared after m_messages because members are built in declaration order, so the sink exists
    // before the guard takes its address.
    MessageSinkGuard m_guard{&m_messages};
    std::unique_ptr<TaskBook> m_book;
    // A separate Database on the same file as the book. What it writes reaches the book only
    // through the file, as it would from another machine.
    std::shared_ptr<Database> m_other; // another workstation

    // The stored history and status of a task.
    QPair<QString, int> stored(qint64 key)
    {
        // Reads through the other connection, not the book, so the test checks what is really on
        // disk and not the book's view of it.
        Query q(*m_other);
        // A failed query or a missing key gives ("<no row>", -1). The "deleted meanwhile"
        // finishing row relies on this -1.
        if (!q.run(QStringLiteral("SELECT FT_TAREA, FT_STATUS FROM k9RMATareas WHERE FT_CODIGO = :k"),
                   {{QStringLiteral(":k"), key}})
            || !q.next())
            return {QStringLiteral("<no row>"), -1};
        return {q.text(QStringLiteral("FT_TAREA")), int(q.integer(QStringLiteral("FT_STATUS")))};
    }

    int taskCount()
    {
        Query q(*m_other);
        // Returns -1 when the count can't be read, which makes the count comparisons fail rather
        // than pass by chance.
        if (!q.run(QStringLiteral("SELECT COUNT(*) AS n FROM k9RMATareas")) || !q.next())
            return -1;
        return int(q.integer(QStringLiteral("n")));
    }

    bool otherWrites(const QString &sql, const QVariantMap &values)
    {
        Query q(*m_other);
        // Values go in as named binds such as ":k".
        return bool(q.run(sql, values));
    }

    // The fixture task of that description as the search lists it.
    TRegTareas listed(const QString &description)
    {
        // A default TaskSearch has no filters and lists all five fixture tasks. A failed search or
        // an unknown description gives a default TRegTareas, whose zero key callers can check.
        const auto rows = m_book->search(TaskSearch(), m_messages);
        if (rows) {
            for (const TRegTareas &t : *rows)
                if (t.description == description)
                    return t;
        }
        return TRegTareas();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // Runs once per test run. The later tests all work on this temporary copy, never on the
        // demo data itself.
        const Status s = test::copyDemoWorkspace(m_root.path());
        QVERIFY2(s, qPrintable(s.message()));
        m_dirs = std::make_unique<workspace::Dirs>(m_root.path());
        // The workspace must load as Ready before init can open the scheduling database.
        QCOMPARE(loadWorkspace(m_root.path()), StartupResult::Ready);
        // Clears whatever startup reported, so the first test begins with no messages.
        m_messages.restart();
    }

    void init()
    {
        Status s = Status::ok();
        // The book's own connection. Its status carries the reason if opening fails.
        auto db = openScheduling(&s, m_dirs->rma, m_dirs->data);
        QVERIFY2(db, qPrintable(s.message()));
        m_book = std::make_unique<TaskBook>(db);
        // Existing mode opens the book's task file a second time.
        m_other = Database::open(m_dirs->rma, Database::OpenMode::Existing, &s);
        QVERIFY2(m_other, qPrintable(s.message()));
        // Empties the table first. Whatever a previous test created, finished or deleted, each
        // test then sees exactly the five fixture rows.
        QVERIFY(otherWrites(QStringLiteral("DELETE FROM k9RMATareas"), {}));
        for (const FixtureTask &t : fixture()) {
            const Status inserted = insertRow(
                *m_other, QStringLiteral("k9RMATareas"),
                {{QStringLiteral("FT_FECHACREACION"), t.created},
                 {QStringLiteral("FT_FECHAINICIO"), t.start},
                 {QStringLiteral("FT_FECHAFIN"), t.start.addDays(3)},
                 {QStringLiteral("FT_GRUPO"), t.group},
                 {QStringLiteral("FT_PRIORIDAD"), t.priority},
                 {QStringLiteral("FT_STATUS"), t.status},
                 {QStringLiteral("FT_DESCRIPCION"), t.description},
                 {QStringLiteral("FT_RMA"), t.rma},
                 {QStringLiteral("FT_TAREA"), firstHistoryEntry(t.created.date(), QStringLiteral("DEMO"), t.description,
                                                                QStringLiteral("Detalle"))},
                 {QStringLiteral("FT_USER"), QStringLiteral("DEMO")}});
            QVERIFY2(inserted, qPrintable(inserted.message()));
        }
    }

    void cleanup()
    {
        // Checks the message sink for unexpected questions left by the test, then restarts it for
        // the next one.
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
        m_messages.restart();
        // Both connections close here and init reopens them, so no test inherits another's book
        // state.
        m_book.reset();
        m_other.reset();
    }

    // ---- creating

    void newTaskChecksInOrder_data()
    {
        // Each row breaks one or more rules. The expected problem is the first rule in the order
        // description, start, detail, then end not before start.
        QTest::addColumn<QString>("description");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("problem");
        const QDate start = kToday.addDays(1);
        const QString d = QStringLiteral("Cambiar fusor");
        const QString x = QStringLiteral("Pedir el repuesto");
        const QString endBefore = QStringLiteral("La fecha de fin no puede ser anterior a la fecha de inicio.");
        // With nothing filled in, only the description message appears, although start and detail
        // are missing too.
        QTest::newRow("nothing") << QString() << QDate() << kToday << QString() << "Introduzca una descripción.";
        // Three spaces count as no description, so blanks are stripped before the check.
        QTest::newRow("blank description") << "   " << start << QDate() << x << "Introduzca una descripción.";
        // A missing start is reported before the end-before-start conflict, which can't even be
        // judged without a start.
        QTest::newRow("no start, end before")
            << d << QDate() << kToday << QString() << "Introduzca la fecha de inicio.";
        // The start is the 14th and the end the 13th, but the missing detail is reported first.
        QTest::newRow("no detail, end before") << d << start << kToday << QString() << "Introduzca un detalle.";
        QTest::newRow("end before start") << d << start << kToday << x << endBefore;
        // An end on the start day is allowed. Only an earlier day is refused.
        QTest::newRow("end on the start day") << d << start << start << x << QString();
        // The end date is optional.
        QTest::newRow("no end") << d << start << QDate() << x << QString();
    }

    void newTaskChecksInOrder()
    {
        QFETCH(QString, description);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, detail);
        QFETCH(QString, problem);
        NewTask task;
        task.description = description;
        task.start = start;
        task.end = end;
        task.detail = detail;
        // newTaskProblem is a pure check with no database access. An empty string means the task
        // may be stored.
        QCOMPARE(newTaskProblem(task), problem);

        const int before = taskCount();
        // create repeats the same check, so a refused task must leave the row count unchanged.
        const bool stored = m_book->create(task, kToday, QStringLiteral("ANA"), m_messages);
        QCOMPARE(stored, problem.isEmpty());
        QCOMPARE(taskCount(), before + (stored ? 1 : 0));
        // Exactly one Information message appears either way: the problem text on refusal, or the
        // scheduled text naming the start date (kToday+1 = 14/12/2026) on success.
        QCOMPARE(m_messages.entries().size(), 1);
        QCOMPARE(m_messages.entries()[0].kind, MessageKind::Information);
        QCOMPARE(m_messages.entries()[0].text,
                 stored ? QStringLiteral("Tarea guardada y programada apartir de la fecha 14/12/2026.") : problem);
    }

    void historyAfterCreationAndFollowUp()
    {
        NewTask task;
        task.description = QStringLiteral("Revisar impresora");
        task.rma = QStringLiteral("R-0099");
        task.priority = TaskPriority::Alta;
        task.start = kToday.addDays(1);
        // The editor separates lines with "\n", and the stored history must turn them into "\r\n".
        task.detail = QStringLiteral("No imprime.\nHace ruido."); // lines as the editor gives them
        QVERIFY(m_book->create(task, kToday, QStringLiteral("ANA"), m_messages));

        TaskSearch byRma;
        byRma.rma = task.rma;
        auto rows = m_book->search(byRma, m_messages);
        QVERIFY(rows);
        QCOMPARE(rows->size(), 1);
        TRegTareas row = rows->first();
        // The first entry opens with a space, then the creation date (kToday), the user and the
        // description, a blank line, and the detail with its converted line breaks.
        const QString first = QStringLiteral(" #Fecha :13/12/2026 Usuario : ANA Descripción: Revisar impresora\r\n\r\n"
                                             "No imprime.\r\nHace ruido.");
        QCOMPARE(row.log, first);
        // No group was set on the NewTask, so the stored default is -1.
        QCOMPARE(row.group, -1); // none chosen
        QCOMPARE(row.status, int(TaskStatus::Pendiente));
        QCOMPARE(row.priority, int(TaskPriority::Alta));
        QCOMPARE(row.createdDate.date(), kToday);
        QCOMPARE(row.startDate.date(), kToday.addDays(1));
        // No end was given, so the end date stays null rather than defaulting to the start.
        QVERIFY(row.endDate.isNull());
        QCOMPARE(row.user, QStringLiteral("ANA"));
        {
            Query q(*m_other);
            // Reads the raw columns to prove -1 and NULL are what is stored, not something the
            // book maps on reading.
            QVERIFY(q.run(QStringLiteral("SELECT FT_GRUPO, FT_FECHAFIN FROM k9RMATareas WHERE FT_CODIGO = :k"),
                          {{QStringLiteral(":k"), row.key}}));
            QVERIFY(q.next());
            QCOMPARE(q.value(QStringLiteral("FT_GRUPO")).toInt(), -1);
            QVERIFY(q.value(QStringLiteral("FT_FECHAFIN")).isNull());
        }

        // Drops the creation message, so the later isEmpty check covers only the append.
        m_messages.clear();
        QString appended;
        // The follow-up is dated kToday+2, and that 15/12/2026 appears in its header.
        QCOMPARE(m_book->append(row, QStringLiteral("Llamada"), QStringLiteral("Sin respuesta"), kToday.addDays(2),
                                QStringLiteral("LUIS"), m_messages, &appended),
                 TaskWrite::Written);
        // A follow-up entry begins with a blank-line separator ("\r\n\r\n"), so the log is just
        // first + entry.
        const QString entry = QStringLiteral("\r\n\r\n#Fecha :15/12/2026 Usuario : LUIS Descripción: Llamada\r\n\r\n"
                                             "Sin respuesta");
        QCOMPARE(appended, entry);
        QCOMPARE(row.log, first + entry);
        // A follow-up moves a Pendiente task to EnProceso, both in the caller's row and in the
        // file.
        QCOMPARE(row.status, int(TaskStatus::EnProceso));
        QCOMPARE(stored(row.key), qMakePair(first + entry, int(TaskStatus::EnProceso)));
        QVERIFY(m_messages.texts().isEmpty());
    }

    void documentWithATaskAsks_data()
    {
        QTest::addColumn<QString>("rma");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("accepted");
        // R-0002 belongs to hoy-noche, so accepting that document asks first. The answer decides
        // whether it is accepted.
        QTest::newRow("has a task, Sí") << "R-0002" << true << Answer::Yes << true;
        QTest::newRow("has a task, No") << "R-0002" << true << Answer::No << false;
        // A document with no task, or no document at all, is accepted without a question.
        QTest::newRow("no task") << "R-0777" << false << Answer::Yes << true;
        QTest::newRow("none chosen") << QString() << false << Answer::Yes << true;
    }

    void documentWithATaskAsks()
    {
        QFETCH(QString, rma);
        QFETCH(bool, asked);
        QFETCH(Answer, answer);
        QFETCH(bool, accepted);
        // An answer is queued only for the rows that expect the question.
        if (asked)
            m_messages.queueAnswers({answer});
        QCOMPARE(m_book->acceptDocument(rma, m_messages), accepted);
        QCOMPARE(m_messages.texts(),
                 asked ? QStringList{u"El Doc. RMA \"R-0002\" ya posee tarea programada, desea crear otra tarea?"_s}
                       : QStringList());
    }

    // ---- searching

    void filters_data()
    {
        QTest::addColumn<TaskSearch>("search");
        QTest::addColumn<QStringList>("found");
        // Each case starts from a fresh default search, so filters set for one row never leak into
        // the next.
        auto s = [] { return TaskSearch(); };
        TaskSearch all = s();
        QTest::newRow("none, by creation")
            << all << QStringList{u"manana"_s, u"hoy-manana"_s, u"ayer-fin"_s, u"semana"_s, u"hoy-noche"_s};
        TaskSearch today = s();
        // The upper bound covers the whole of kToday, so hoy-noche at 23:30 is included. In
        // creation order hoy-manana (-20) comes before hoy-noche (-2).
        today.from = today.to = kToday; // the whole day, 23:30 included
        QTest::newRow("today") << today << QStringList{u"hoy-manana"_s, u"hoy-noche"_s};
        TaskSearch from = s();
        from.from = kToday;
        // Order 1 sorts by start: hoy-manana 08:00, hoy-noche 23:30, then manana at 00:00
        // tomorrow.
        from.order = 1;
        QTest::newRow("from today, by start") << from << QStringList{u"hoy-manana"_s, u"hoy-noche"_s, u"manana"_s};
        TaskSearch to = s();
        to.to = kToday.addDays(-1);
        to.order = 1;
        // Only the starts on or before yesterday remain: semana (-7) then ayer-fin (-1).
        QTest::newRow("up to yesterday, by start") << to << QStringList{u"semana"_s, u"ayer-fin"_s};
        TaskSearch group = s();
        group.group = 0;
        // Group 0 holds ayer-fin and manana, listed in creation order with manana (-30) first.
        QTest::newRow("group 0") << group << QStringList{u"manana"_s, u"ayer-fin"_s};
        TaskSearch rma = s();
        rma.rma = QStringLiteral("R-0001");
        QTest::newRow("document") << rma << QStringList{u"manana"_s, u"ayer-fin"_s};
        TaskSearch quoted = s();
        // Quote characters are taken as part of the document text, so they match no row and widen
        // nothing.
        quoted.rma = QStringLiteral("R-0001' OR '1'='1");
        QTest::newRow("document with quotes") << quoted << QStringList();
        TaskSearch priority = s();
        priority.priority = TaskPriority::Baja;
        // Both Baja tasks, in creation order: ayer-fin (-9) before semana (-5).
        QTest::newRow("priority Baja") << priority << QStringList{u"ayer-fin"_s, u"semana"_s};
        TaskSearch status = s();
        status.status = TaskStatus::EnProceso;
        QTest::newRow("status En Proceso") << status << QStringList{u"hoy-manana"_s, u"semana"_s};
        TaskSearch combined = s();
        combined.from = kToday.addDays(-7);
        combined.to = kToday;
        combined.status = TaskStatus::EnProceso;
        combined.group = 1;
        // Of the EnProceso tasks only semana starts within the seven days and sits in group 1.
        // hoy-manana has group -1.
        QTest::newRow("dates, status and group") << combined << QStringList{u"semana"_s};
        TaskSearch byGroup = s();
        byGroup.order = 2;
        // Order 2 sorts by group, so -1 (hoy-manana) comes before group 0 and then group 1.
        QTest::newRow("by group")
            << byGroup << QStringList{u"hoy-manana"_s, u"ayer-fin"_s, u"manana"_s, u"hoy-noche"_s, u"semana"_s};
        TaskSearch byPriority = s();
        byPriority.order = 3;
        // Order 3 puts the Baja rows first and the Alta row last.
        QTest::newRow("by priority")
            << byPriority << QStringList{u"ayer-fin"_s, u"semana"_s, u"hoy-manana"_s, u"manana"_s, u"hoy-noche"_s};
        TaskSearch byStatus = s();
        byStatus.order = 4;
        // Order 4 sorts by status value: Pendiente (0), EnProceso (1), then Finalizada (2).
        QTest::newRow("by status")
            << byStatus << QStringList{u"hoy-noche"_s, u"manana"_s, u"hoy-manana"_s, u"semana"_s, u"ayer-fin"_s};
    }

    void filters()
    {
        QFETCH(TaskSearch, search);
        QFETCH(QStringList, found);
        const scheduling::Statement st = taskStatement(search);
        // The built SQL must contain no quote character, which shows every value is bound and none
        // is spliced into the text.
        QVERIFY2(!st.sql.contains(u'\''), qPrintable(st.sql)); // values bound, never written in
        const auto rows = m_book->search(search, m_messages);
        QVERIFY(rows);
        QCOMPARE(descriptions(*rows), found);
        QVERIFY(m_messages.texts().isEmpty());
    }

    void followUpListsEveryStatusStartedByToday()
    {
        // The follow-up search sets only the upper date to the given day, with no lower date and
        // no status filter.
        const TaskSearch search = TaskSearch::followUp(kToday);
        QCOMPARE(search.to, kToday);
        QVERIFY(search.from.isNull());
        const auto rows = m_book->search(search, m_messages);
        QVERIFY(rows);
        // Finished, pending and in progress; tomorrow's left out; oldest creation first.
        QCOMPARE(descriptions(*rows), (QStringList{u"hoy-manana"_s, u"ayer-fin"_s, u"semana"_s, u"hoy-noche"_s}));
    }

    void emptyListTexts_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("text");
        // Every empty text is indented by these 56 spaces. The text with no dates gets 20 more.
        const QString b(56, u' ');
        // from == to == the given today yields "para hoy". The same single day on another date
        // names it instead.
        QTest::newRow("today") << kToday << kToday << b + u"No hay tareas programadas para hoy"_s;
        QTest::newRow("one other day") << kToday.addDays(2) << kToday.addDays(2)
                                       << b + u"No hay tareas programadas para la fecha 15/12/2026"_s;
        QTest::newRow("from") << kToday << QDate()
                              << b + u"No hay tareas programadas a partir de la fecha 13/12/2026"_s;
        QTest::newRow("up to") << QDate() << kToday << b + u"No hay tareas programadas hasta la fecha 13/12/2026"_s;
        // With both bounds the text names both dates, joined by " - ".
        QTest::newRow("between") << kToday.addDays(-3) << kToday
                                 << b + u"No hay tareas programadas entre las fecha 10/12/2026 - 13/12/2026"_s;
        QTest::newRow("no dates") << QDate() << QDate() << b + QString(20, u' ') + u"No hay tareas programadas"_s;
    }

    void emptyListTexts()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, text);
        TaskSearch search;
        search.from = from;
        search.to = to;
        // kToday is passed in, so the text can say "hoy" only when the range is that day.
        QCOMPARE(noTasksText(search, kToday), text);
    }

    void rowTexts_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("shown");
        // The group is an index into the name list. -1 and any index at or beyond its size show as
        // empty text.
        QTest::newRow("none") << -1 << QString();
        QTest::newRow("first") << 0 << "Taller";
        QTest::newRow("last") << 1 << "Mostrador";
        QTest::newRow("just past the list") << 2 << QString();
        QTest::newRow("far past the list") << 40 << QString();
    }

    void rowTexts()
    {
        QFETCH(int, group);
        QFETCH(QString, shown);
        TRegTareas task;
        task.group = group;
        task.startDate = at(kToday, 23, 30);
        task.receptionNumber = QStringLiteral("R-0002");
        task.priority = TaskPriority::Alta;
        task.status = TaskStatus::EnProceso;
        task.description = QStringLiteral("Llamar al cliente");
        const QStringList groups{QStringLiteral("Taller"), QStringLiteral("Mostrador")};
        QCOMPARE(groupName(groups, group), shown);
        // The 3 passed in becomes the "#3" position text.
        const TaskRowTexts texts = taskRowTexts(task, 3, groups);
        QCOMPARE(texts.group, shown);
        QCOMPARE(texts.position, QStringLiteral("#3"));
        // Only the date of the start is shown. The 23:30 time is dropped.
        QCOMPARE(texts.start, QStringLiteral("13/12/2026"));
        QCOMPARE(texts.end, QString()); // no end date
        QCOMPARE(texts.rma, task.receptionNumber);
        QCOMPARE(texts.priority, QStringLiteral("Alta"));
        QCOMPARE(texts.status, QStringLiteral("En Proceso"));
        QCOMPARE(texts.description, task.description);
    }

    // ---- follow-up writes

    void appendChecksAndMissingTask_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("deletedMeanwhile");
        QTest::addColumn<TaskWrite>("result");
        QTest::addColumn<QString>("message");
        // Every row deletes the task first. The description and detail checks still refuse before
        // the file is touched, so their own message wins over Missing.
        QTest::newRow("no description") << "  " << "algo" << true << TaskWrite::Refused << "Inserte una descripción.";
        QTest::newRow("no detail") << "Llamada" << QString() << true << TaskWrite::Refused << "Inserte un detalle.";
        QTest::newRow("deleted meanwhile") << "Llamada" << "algo" << true << TaskWrite::Missing
                                           << "No se pudo actualizar el detalle de la tarea, intente de nuevo.";
    }

    void appendChecksAndMissingTask()
    {
        QFETCH(QString, description);
        QFETCH(QString, detail);
        QFETCH(bool, deletedMeanwhile);
        QFETCH(TaskWrite, result);
        QFETCH(QString, message);
        TRegTareas row = listed(QStringLiteral("hoy-noche"));
        // A zero key would mean listed found nothing, which makes the rest of the test
        // meaningless.
        QVERIFY(row.key != 0);
        const TRegTareas before = row;
        if (deletedMeanwhile)
            QVERIFY(otherWrites(QStringLiteral("DELETE FROM k9RMATareas WHERE FT_CODIGO = :k"), {{u":k"_s, row.key}}));
        // The sentinel shows that append leaves the out-text alone unless it writes.
        QString appended = QStringLiteral("untouched");
        QCOMPARE(m_book->append(row, description, detail, kToday, QStringLiteral("ANA"), m_messages, &appended),
                 result);
        QCOMPARE(m_messages.texts(), QStringList{message});
        // A refused or missing write leaves the caller's row exactly as it was.
        QCOMPARE(row, before);
        QCOMPARE(appended, QStringLiteral("untouched"));
    }

    void appendToATaskFinishedMeanwhileWritesNothing()
    {
        TRegTareas row = listed(QStringLiteral("hoy-manana"));
        QCOMPARE(row.status, int(TaskStatus::EnProceso));
        // Another workstation adds its entry and finishes the task after our search.
        const QString newer = row.log + followUpEntry(kToday, QStringLiteral("LUIS"), QStringLiteral("Cierre"),
                                                      QStringLiteral("Resuelto"));
        QVERIFY(otherWrites(QStringLiteral("UPDATE k9RMATareas SET FT_TAREA = :t, FT_STATUS = 2 WHERE FT_CODIGO = :k"),
                            {{u":t"_s, newer}, {u":k"_s, row.key}}));

        // Appending to a task finished in the file writes nothing and returns Final, with one
        // Warning.
        QCOMPARE(m_book->append(row, QStringLiteral("Llamada"), QStringLiteral("Sin respuesta"), kToday,
                                QStringLiteral("ANA"), m_messages),
                 TaskWrite::Final);
        // The stored text is the other workstation's. Our entry is not added after it.
        QCOMPARE(stored(row.key), qMakePair(newer, int(TaskStatus::Finalizada)));
        // The caller's row is refreshed to the stored log and status, so the screen catches up
        // with the finish.
        QCOMPARE(row.log, newer);
        QCOMPARE(row.status, int(TaskStatus::Finalizada));
        QCOMPARE(m_messages.entries().size(), 1);
        QCOMPARE(m_messages.entries()[0].kind, MessageKind::Warning);
    }

    void appendAfterAnotherWriterKeepsBothEntries_data()
    {
        QTest::addColumn<QString>("task");
        QTest::newRow("pending") << "hoy-noche";
        QTest::newRow("in progress") << "semana";
    }

    void appendAfterAnotherWriterKeepsBothEntries()
    {
        QFETCH(QString, task);
        TRegTareas row = listed(task);
        const QString theirs = followUpEntry(kToday, QStringLiteral("LUIS"), QStringLiteral("Visita"),
                                             QStringLiteral("El cliente vino"));
        // The other workstation appends its entry with SQL concatenation after our search, so our
        // row's log is now stale.
        QVERIFY(otherWrites(QStringLiteral("UPDATE k9RMATareas SET FT_TAREA = FT_TAREA || :e WHERE FT_CODIGO = :k"),
                            {{u":e"_s, theirs}, {u":k"_s, row.key}}));
        const QString base = row.log;
        QString ours;
        QCOMPARE(m_book->append(row, QStringLiteral("Llamada"), QStringLiteral("Sin respuesta"), kToday,
                                QStringLiteral("ANA"), m_messages, &ours),
                 TaskWrite::Written);
        // Both entries survive in order, ours after theirs. The append adds to the stored text
        // instead of overwriting it with the row's old log. A pending task also becomes EnProceso.
        QCOMPARE(stored(row.key), qMakePair(base + theirs + ours, int(TaskStatus::EnProceso)));
        // The row comes back holding the full stored log, including the entry it hadn't seen.
        QCOMPARE(row.log, base + theirs + ours);
        QCOMPARE(row.status, int(TaskStatus::EnProceso));
    }

    void finishing_data()
    {
        QTest::addColumn<QString>("task");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("meanwhile"); // what another workstation does while the question is open
        QTest::addColumn<TaskWrite>("result");
        QTest::addColumn<int>("storedStatus");
        QTest::addColumn<int>("rowStatus");
        QTest::addColumn<QStringList>("messages");
        // Every finish asks this question first. The "meanwhile" SQL runs while the question is
        // open.
        const QString question = QStringLiteral("No podra cambiar el estatus luego. Desea finalizar la tarea?");
        const QString notFound = u"No se encontró la tarea en la tabla \"k9RMATareas.dat\". Verifique la tabla."_s;
        QTest::newRow("pending") << "hoy-noche" << Answer::Yes << QString() << TaskWrite::Written << 2 << 2
                                 << QStringList{question};
        QTest::newRow("in progress") << "semana" << Answer::Yes << QString() << TaskWrite::Written << 2 << 2
                                     << QStringList{question};
        // Answering No refuses the finish and leaves hoy-noche at 0 (Pendiente).
        QTest::newRow("answered No") << "hoy-noche" << Answer::No << QString() << TaskWrite::Refused << 0 << 0
                                     << QStringList{question};
        QTest::newRow("finished meanwhile")
            << "semana" << Answer::Yes << "UPDATE k9RMATareas SET FT_STATUS = 2 WHERE FT_CODIGO = :k"
            << TaskWrite::Final << 2 << 2 << QStringList{question, QStringLiteral("La tarea ya estaba finalizada.")};
        // An unknown status (7) is refused, and the row takes on the stored 7.
        QTest::newRow("unknown status meanwhile")
            << "semana" << Answer::Yes << "UPDATE k9RMATareas SET FT_STATUS = 7 WHERE FT_CODIGO = :k"
            << TaskWrite::Refused << 7 << 7
            << QStringList{question, QStringLiteral("La tarea tiene un estatus desconocido y no se puede finalizar.")};
        // With the row gone, stored() gives -1 while the caller's row keeps semana's 1
        // (EnProceso).
        QTest::newRow("deleted meanwhile")
            << "semana" << Answer::Yes << "DELETE FROM k9RMATareas WHERE FT_CODIGO = :k" << TaskWrite::Missing << -1
            << 1 << QStringList{question, notFound};
    }

    void finishing()
    {
        QFETCH(QString, task);
        QFETCH(Answer, answer);
        QFETCH(QString, meanwhile);
        QFETCH(TaskWrite, result);
        QFETCH(int, storedStatus);
        QFETCH(int, rowStatus);
        QFETCH(QStringList, messages);
        TRegTareas row = listed(task);
        // The log is captured before finishing, to prove afterwards that finishing never writes
        // it.
        const QString log = stored(row.key).first;
        m_messages.queueAnswers({answer});
        if (!meanwhile.isEmpty())
            m_messages.whileAsking = [&](const QString &) { QVERIFY(otherWrites(meanwhile, {{u":k"_s, row.key}})); };
        QCOMPARE(m_book->finish(row, m_messages), result);
        QCOMPARE(m_messages.texts(), messages);
        QCOMPARE(stored(row.key).second, storedStatus);
        // The log can only be compared while the row still exists.
        if (storedStatus >= 0)
            QCOMPARE(stored(row.key).first, log); // the history is never written by finishing
        QCOMPARE(row.status, rowStatus);
    }

    // ---- a failing engine

    void failedEngineGivesTheMessage_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("message");
        QTest::newRow("create") << 0 << "Error al introducir la nueva tarea.";
        QTest::newRow("search") << 1 << "Error en la busqueda, verifique los datos introducidos.";
        QTest::newRow("append") << 2 << "Error al introducir el nuevo detalle.";
        QTest::newRow("finish") << 3 << "Error al finalizar la tarea, intente de nuevo.";
    }

    void failedEngineGivesTheMessage()
    {
        QFETCH(int, operation);
        QFETCH(QString, message);
        TRegTareas row = listed(QStringLiteral("hoy-noche"));
        const TRegTareas before = row;
        // Renaming the table through the other connection makes every statement of the book fail
        // with "no such table".
        QVERIFY(otherWrites(QStringLiteral("ALTER TABLE k9RMATareas RENAME TO k9RMATareasFuera"), {}));
        // Declares the engine's warning for the missing table as expected, so it doesn't show as
        // an unexpected message.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^k9RMATareas .*no such table"_s));
        struct Back
        {
            TasksTest *test;
            // The destructor renames the table back even when a QVERIFY below returns early, so
            // the next init finds it.
            ~Back() { test->otherWrites(QStringLiteral("ALTER TABLE k9RMATareasFuera RENAME TO k9RMATareas"), {}); }
        } back{this};

        switch (operation) {
        case 0: {
            NewTask task;
            task.description = QStringLiteral("Nueva");
            task.start = kToday;
            task.detail = QStringLiteral("Detalle");
            QVERIFY(!m_book->create(task, kToday, QStringLiteral("ANA"), m_messages));
            break;
        }
        case 1:
            QVERIFY(!m_book->search(TaskSearch(), m_messages));
            break;
        case 2:
            QCOMPARE(m_book->append(row, QStringLiteral("Llamada"), QStringLiteral("algo"), kToday,
                                    QStringLiteral("ANA"), m_messages),
                     TaskWrite::Failed);
            break;
        case 3:
            // finish asks before writing, so Yes is needed for it to reach the failing statement.
            m_messages.queueAnswers({Answer::Yes});
            QCOMPARE(m_book->finish(row, m_messages), TaskWrite::Failed);
            break;
        }
        // The last message, not the only one, carries the Error. For finish the question comes
        // before it.
        QCOMPARE(m_messages.entries().last().kind, MessageKind::Error);
        QCOMPARE(m_messages.entries().last().text, message);
        // No failed operation may change the caller's row.
        QCOMPARE(row, before);
    }

    // ---- the history pager

    void pagerWalksTheEntryHeaders()
    {
        // A first entry and three follow-ups whose details take 6, 6 and 2 lines.
        const QString six = QStringLiteral("1\n2\n3\n4\n5\n6");
        const QString history = firstHistoryEntry(kToday, QStringLiteral("ANA"), QStringLiteral("Inicio"), six)
                                + followUpEntry(kToday, QStringLiteral("ANA"), QStringLiteral("Uno"), six)
                                + followUpEntry(kToday, QStringLiteral("ANA"), QStringLiteral("Dos"), six)
                                + followUpEntry(kToday, QStringLiteral("ANA"), QStringLiteral("Tres"),
                                                QStringLiteral("a\nb"));
        HistoryPager pager(history);
        QCOMPARE(pager.lineCount(), 31);
        QCOMPARE(pager.lineCountText(), QStringLiteral("Lineas : 31"));
        // (top line, Siguiente, Anterior) at the top and after each step.
        using View = std::tuple<int, bool, bool>;
        // A snapshot of the top line and of whether Next and Previous are enabled.
        const auto view = [&] { return View{pager.topLine(), pager.canGoNext(), pager.canGoPrevious()}; };
        QCOMPARE(view(), (View{0, true, false}));
        pager.next();
        // next() jumps to the next entry header, from 0 to 9, 18 and then 27.
        QCOMPARE(view(), (View{9, true, true}));
        pager.next();
        QCOMPARE(view(), (View{18, true, true}));
        pager.next();
        // At the last header there is no later one, so Next goes off.
        QCOMPARE(view(), (View{27, false, true}));
        pager.next(); // at the last entry: stays
        QCOMPARE(view(), (View{27, false, true}));
        pager.previous();
        QCOMPARE(view(), (View{18, true, true}));
        pager.previous();
        pager.previous();
        QCOMPARE(view(), (View{0, true, false}));
        pager.previous();
        QCOMPARE(view(), (View{0, true, false}));

        pager.next();
        pager.setHistory(history); // a new history starts at the top
        QCOMPARE(view(), (View{0, true, false}));
    }

    void pagerEnablesNextPast19Lines_data()
    {
        QTest::addColumn<int>("detailLines");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("next");
        // Two entries: header, blank, detail, blank, header, blank, one line.
        QTest::newRow("19 lines") << 13 << 19 << false;
        // One more detail line gives 20 lines, and Next goes on.
        QTest::newRow("20 lines") << 14 << 20 << true;
    }

    void pagerEnablesNextPast19Lines()
    {
        QFETCH(int, detailLines);
        QFETCH(int, lines);
        QFETCH(bool, next);
        QStringList detail;
        for (int i = 0; i < detailLines; ++i)
            detail << QString::number(i);
        const HistoryPager pager(firstHistoryEntry(kToday, QStringLiteral("ANA"), QStringLiteral("Inicio"),
                                                   detail.join(u'\n'))
                                 + followUpEntry(kToday, QStringLiteral("ANA"), QStringLiteral("Uno"), u"x"_s));
        QCOMPARE(pager.lineCount(), lines);
        QCOMPARE(pager.canGoNext(), next);
        QVERIFY(!pager.canGoPrevious());
        // One long entry alone has nowhere to go.
        QVERIFY(!HistoryPager(firstHistoryEntry(kToday, QStringLiteral("ANA"), QStringLiteral("Inicio"),
                                                detail.join(u'\n') + QStringLiteral("\n\n\n\n\n")))
                     .canGoNext());
    }
};

// Runs without a GUI application. Nothing here creates widgets.
QTEST_GUILESS_MAIN(TasksTest)
#include "tst_tasks.moc"
