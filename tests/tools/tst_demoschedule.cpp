// The appointments and tasks of the demo company: every case the "Citas y Tareas" window and
// the log-in reminder show is there, dated from the day the demo was made, and every row (the
// demo's own and the large volumes) names receptions, customers and products that exist,
// with task histories in the stored format.
#include "core/CodeLists.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "data/TableHelpers.h"
#include "support/TestWorkspace.h"
#include "workspace/DemoCompany.h"
#include "workspace/WorkspaceBuilder.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace k9;
using namespace k9::workspace;

namespace {

qint64 scalar(Database &db, const QString &sql, const QVariantMap &values = {})
{
    Query q(db);
    if (!q.run(sql, values) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

QString day(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QStringList workGroups(const Dirs &dirs)
{
    QFile file(dirs.forms + QStringLiteral("FMASTER08.SYS"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(u'\n');
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return parseWorkGroups(lines);
}

// The entries of a task history: the first opens it with a blank, each follow-up comes after
// an empty line; every header names the day, the user and the entry's description.
struct History
{
    bool wellFormed = false;
    QList<QDate> days;
    QStringList users;
    QStringList descriptions;
    int lines = 0;
};

History readHistory(const QString &text)
{
    static const QRegularExpression header(
        QStringLiteral("^#Fecha :(\\d\\d/\\d\\d/\\d{4}) Usuario : (.*) Descripción: (.*)\r\n\r\n"));
    History h;
    h.lines = int(text.count(QStringLiteral("\r\n"))) + 1;
    if (!text.startsWith(u' '))
        return h;
    const QStringList entries = text.mid(1).split(QStringLiteral("\r\n\r\n#Fecha :"));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString entry = i == 0 ? entries[i] : QStringLiteral("#Fecha :") + entries[i];
        const QRegularExpressionMatch m = header.match(entry);
        if (!m.hasMatch())
            return h;
        h.days << QDate::fromString(m.captured(1), QStringLiteral("dd/MM/yyyy"));
        h.users << m.captured(2);
        h.descriptions << m.captured(3);
    }
    h.wellFormed = true;
    return h;
}

} // namespace

class TestDemoSchedule : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ScratchDir> m_scratch;
    std::unique_ptr<test::ScratchDir> m_scaledScratch;
    QDate m_today;

    // The module database of the demo (or of the demo at scale 1) with the company data as "d".
    std::shared_ptr<Database> open(bool scaled)
    {
        const Dirs dirs((scaled ? m_scaledScratch : m_scratch)->path());
        auto db = Database::open(dirs.rma, Database::OpenMode::Existing);
        if (!db || !db->attach(dirs.data, QStringLiteral("d")))
            qFatal("no demo in %s", qPrintable(dirs.root));
        return db;
    }

    void bothDemos()
    {
        QTest::addColumn<bool>("scaled");
        QTest::newRow("demo") << false;
        QTest::newRow("scale 1") << true;
    }

private slots:
    void initTestCase()
    {
        m_today = QDate::currentDate();
        m_scratch = std::make_unique<test::ScratchDir>();
        QVERIFY(createWorkspace(m_scratch->path()));
        Status s = fillDemoCompany(m_scratch->path());
        QVERIFY2(s, qPrintable(s.message()));
        m_scaledScratch = std::make_unique<test::ScratchDir>();
        QVERIFY(createWorkspace(m_scaledScratch->path()));
        s = fillDemoCompany(m_scaledScratch->path(), 1);
        QVERIFY2(s, qPrintable(s.message()));
    }

    // What the windows are tried on: [at least, at most] appointments matching each case.
    void theDemoHasEveryAppointmentCase_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("least");
        QTest::addColumn<int>("most");
        QTest::newRow("pending today (the log-in reminder)")
            << "RMC_STATUS = 0 AND RMC_FECHAPROG >= :today AND RMC_FECHAPROG < :tomorrow" << 1 << 1;
        QTest::newRow("pending and overdue") << "RMC_STATUS = 0 AND RMC_FECHAPROG < :today" << 1 << 99;
        QTest::newRow("pending, coming") << "RMC_STATUS = 0 AND RMC_FECHAPROG >= :tomorrow" << 1 << 99;
        QTest::newRow("cancelled") << "RMC_STATUS = 2" << 1 << 99;
        QTest::newRow("kept (Citado)") << "RMC_STATUS = 1" << 1 << 99;
        QTest::newRow("no RMA: key -1") << "RMC_RMA = '' AND RMC_AUTOINCRMA = -1" << 1 << 99;
        QTest::newRow("service inventory product") << "RMC_FROMK9 = 0" << 1 << 99;
        QTest::newRow("a reason and text to escape") << "RMC_DETALLE LIKE '%;%' AND RMC_RAZON BETWEEN 0 AND 5" << 1 << 99;
    }

    void theDemoHasEveryAppointmentCase()
    {
        QFETCH(QString, where);
        QFETCH(int, least);
        QFETCH(int, most);
        auto db = open(false);
        QVariantMap values;
        if (where.contains(u":today"))
            values.insert(QStringLiteral("today"), day(m_today));
        if (where.contains(u":tomorrow"))
            values.insert(QStringLiteral("tomorrow"), day(m_today.addDays(1)));
        const qint64 n = scalar(*db, QStringLiteral("SELECT COUNT(*) FROM k9RMACitas WHERE ") + where, values);
        QVERIFY2(n >= least && n <= most, qPrintable(QString::number(n)));
    }

    // Every appointment names what exists: its reception by number and key (never key 0),
    // that reception's customer, the customer's name, the product's description.
    void appointmentsNameWhatExists_data() { bothDemos(); }
    void appointmentsNameWhatExists()
    {
        QFETCH(bool, scaled);
        auto db = open(scaled);
        const qint64 all = scalar(*db, QStringLiteral("SELECT COUNT(*) FROM k9RMACitas"));
        QVERIFY(all >= (scaled ? 1000 : 5));
        const QStringList faults = {
            QStringLiteral("RMC_AUTOINCRMA = 0 OR RMC_AUTOINCRMA IS NULL"),
            QStringLiteral("(RMC_RMA = '') <> (RMC_AUTOINCRMA = -1)"),
            QStringLiteral("RMC_RMA <> '' AND NOT EXISTS (SELECT 1 FROM k9Recepcion WHERE RMA_CODIGO = RMC_RMA AND "
                           "RMA_AUTOINC = RMC_AUTOINCRMA AND RMA_CODCLIENTE = RMC_CODCONTAC)"),
            QStringLiteral("NOT EXISTS (SELECT 1 FROM d.SClientes WHERE FC_CODIGO = RMC_CODCONTAC AND FC_DESCRIPCION = "
                           "RMC_CONTACTO)"),
            QStringLiteral("RMC_FROMK9 = 1 AND NOT EXISTS (SELECT 1 FROM d.SInventario WHERE FI_CODIGO = RMC_CODPRO AND "
                           "FI_DESCRIPCION = RMC_DESPRO)"),
            QStringLiteral("RMC_FROMK9 = 0 AND NOT EXISTS (SELECT 1 FROM k9RMAInventario WHERE FIR_CODIGO = RMC_CODPRO "
                           "AND FIR_DESCRIPCION = RMC_DESPRO)"),
            QStringLiteral("RMC_FECHAEMI > RMC_FECHAPROG OR RMC_SERIAL = '' OR RMC_STATUS NOT BETWEEN 0 AND 2"),
        };
        for (const QString &fault : faults)
            QVERIFY2(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM k9RMACitas WHERE ") + fault) == 0, qPrintable(fault));
        // Two appointments for one product and serial: "Citas anteriores" has something to list.
        QVERIFY(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM k9RMACitas GROUP BY RMC_CODPRO, "
                                           "RMC_SERIAL, RMC_FROMK9 HAVING COUNT(*) > 1)"))
                >= 1);
        if (scaled) {
            // Two years of them, every status.
            for (int status : {0, 1, 2})
                QVERIFY(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM k9RMACitas WHERE RMC_STATUS = :s"),
                               {{QStringLiteral("s"), status}})
                        > 0);
            QVERIFY(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM k9RMACitas WHERE RMC_FECHAPROG < :old"),
                           {{QStringLiteral("old"), day(m_today.addDays(-600))}})
                    > 0);
        }
    }

    // The tasks the follow-up page and the reminder are tried on, and histories in the stored
    // format (created by their user on their creation day, follow-ups after it).
    void tasksHaveEveryCaseAndTheirHistories_data() { bothDemos(); }
    void tasksHaveEveryCaseAndTheirHistories()
    {
        QFETCH(bool, scaled);
        auto db = open(scaled);
        const qsizetype groups = workGroups(Dirs((scaled ? m_scaledScratch : m_scratch)->path())).size();
        QVERIFY(groups >= 4);

        Query q(*db);
        QVERIFY(q.run(QStringLiteral("SELECT * FROM k9RMATareas ORDER BY FT_CODIGO")));
        int rows = 0, longHistory = 0, noGroup = 0, startsTomorrow = 0, noEnd = 0, finished = 0;
        QSet<int> statuses;
        while (q.next()) {
            ++rows;
            const QString description = q.text(QStringLiteral("FT_DESCRIPCION"));
            const QDate created = q.dateTime(QStringLiteral("FT_FECHACREACION")).date();
            const QDateTime start = q.dateTime(QStringLiteral("FT_FECHAINICIO"));
            const QDateTime end = q.dateTime(QStringLiteral("FT_FECHAFIN"));
            const int status = int(q.integer(QStringLiteral("FT_STATUS")));
            const int group = int(q.integer(QStringLiteral("FT_GRUPO")));
            const History h = readHistory(q.text(QStringLiteral("FT_TAREA")));
            const QString where = QStringLiteral("task ") + q.text(QStringLiteral("FT_CODIGO"));
            QVERIFY2(h.wellFormed, qPrintable(where));
            QCOMPARE(h.days.first(), created);
            QCOMPARE(h.descriptions.first(), description);
            QCOMPARE(h.users.first(), q.text(QStringLiteral("FT_USER")));
            for (qsizetype i = 1; i < h.days.size(); ++i)
                QVERIFY2(h.days[i] >= h.days[i - 1] && h.days[i] <= m_today, qPrintable(where));
            // A task followed up is no longer "Pendiente"; one that was not is not "En Proceso"
            // (it may have been finished straight away).
            QVERIFY2(h.days.size() == 1 || status != TaskStatus::Pendiente, qPrintable(where));
            QVERIFY2(h.days.size() > 1 || status != TaskStatus::EnProceso, qPrintable(where));
            QVERIFY2(group >= -1 && group < groups, qPrintable(where));
            QVERIFY2(!end.isValid() || end.date() >= start.date(), qPrintable(where));
            QVERIFY2(created <= m_today && start.isValid(), qPrintable(where));
            statuses.insert(status);
            longHistory += h.days.size() >= 4 && h.lines > 19 && status == TaskStatus::EnProceso;
            noGroup += group == -1;
            startsTomorrow += start.date() == m_today.addDays(1) && status == TaskStatus::Pendiente;
            noEnd += !end.isValid() && status != TaskStatus::Finalizada;
            finished += status == TaskStatus::Finalizada;
        }
        QVERIFY(rows >= (scaled ? 1000 : 5));
        QCOMPARE(statuses, (QSet<int>{0, 1, 2}));
        if (!scaled)
            QVERIFY(longHistory >= 1);
        QVERIFY(noGroup >= 1);
        QVERIFY(noEnd >= 1);
        QVERIFY(finished >= 1);
        if (!scaled)
            QVERIFY(startsTomorrow >= 1);
    }

    // The log-in reminder is asked for, and has something to show.
    void theReminderIsOn()
    {
        auto db = open(false);
        QCOMPARE(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM k9RMAConfig WHERE FC_AVISOCITAS = 1 AND "
                                            "FC_AVISOTAREA = 1")),
                 1);
        QVERIFY(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM k9RMATareas WHERE FT_STATUS <> 2 AND FT_FECHAINICIO < "
                                           ":tomorrow"),
                       {{QStringLiteral("tomorrow"), day(m_today.addDays(1))}})
                >= 2);
    }
};

QTEST_GUILESS_MAIN(TestDemoSchedule)
#include "tst_demoschedule.moc"
