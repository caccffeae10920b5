// The log-in checks against the users table.
#include "core/Globals.h"
#include "core/Messages.h"
#include "data/Login.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "support/TestWorkspace.h"
#include "workspace/WorkspaceBuilder.h"
#include "support/StrictMessages.h"

#include <QtTest>

using namespace k9;

namespace {

// The text expected for every Retry outcome. The three failed attempts below show that an unknown
// name, a wrong password and an empty password all get it. Because whole texts are compared, any
// change to the wording must be made here too.
const QString kWrong = QStringLiteral("Usuario no registrado o clave incorrecta. Intente de nuevo.");
// The text expected for every Refused outcome: the user exists and gave the right password, but
// one of the user's own fields turns them away.
const QString kRefused = QStringLiteral("El acceso a este módulo no está autorizado por el administrador.");

// Sunday 2026-12-13, 06:30.
const QDateTime kSundayMorning(QDate(2026, 12, 13), QTime(6, 30));

// Builds a fresh workspace in a scratch directory for one test and can add rows to its Susuarios
// table. Each test builds its own Fixture, so no test sees users that another test added.
struct Fixture
{
    test::ScratchDir scratch;
    // Relies on scratch being declared first, so that scratch is initialised before dirs reads its
    // path.
    workspace::Dirs dirs{scratch.path()};

    Fixture()
    {
        // Both steps must succeed before any LoginCheck is built. qFatal stops the whole run
        // instead of letting every later check fail on a missing workspace.
        if (!workspace::createWorkspace(scratch.path()) || loadWorkspace(scratch.path()) != StartupResult::Ready)
            qFatal("no workspace");
    }

    // A user like DEMO with some fields changed.
    bool addUser(const QString &name, const QString &password, const FieldValues &changes = {})
    {
        auto db = Database::open(dirs.data, Database::OpenMode::Existing);
        // The defaults pass every rule at kSundayMorning: Status 0, the module right, all seven
        // days in Jornada, all 168 weekly hours in Horario, and created 2026-01-01 with expiry
        // 2027-12-31. A test therefore refuses a user by changing one field. The password is
        // stored through CodificarClave, not as typed.
        FieldValues values = {{QStringLiteral("Nombre"), name},
                              {QStringLiteral("Clave"), CodificarClave(password)},
                              {QStringLiteral("Status"), 0},
                              {QStringLiteral("AccesoAdm"), true},
                              {QStringLiteral("Jornada"), QStringLiteral("1111111")},
                              {QStringLiteral("Horario"), QString(168, u'1')},
                              {QStringLiteral("FechaCreación"), QDate(2026, 1, 1)},
                              {QStringLiteral("FechaCaduca"), QDate(2027, 12, 31)},
                              {QStringLiteral("Directorio_Datos"), QStringLiteral("Empre001\\Data")},
                              {QStringLiteral("Directorio_Formatos"), QStringLiteral("Empre001\\ConfigR")},
                              {QStringLiteral("Directorio_Reportes"), QStringLiteral("Empre001\\Reports")}};
        // Each change replaces the default of the same field name, or is appended when that field
        // has no default, as HidePrinter and BoldEncabezados are in the accepted-user test.
        for (const auto &change : changes) {
            auto it = std::find_if(values.begin(), values.end(), [&](const auto &p) { return p.first == change.first; });
            if (it != values.end())
                it->second = change.second;
            else
                values << change;
        }
        // Returns false when the insert fails, so callers wrap it in QVERIFY.
        return insertRow(*db, QStringLiteral("Susuarios"), values).isOk();
    }
};

} // namespace

class LoginTest : public QObject
{
    Q_OBJECT

private:
    // Collects what the login code reports, so tests can compare exact texts and kinds.
    test::StrictMessages m_messages;
    std::unique_ptr<MessageSinkGuard> m_guard;

private slots:
    // Runs before each test. It empties the collected messages, routes messages to m_messages
    // again, and resets the global session so that a user accepted in one test is not seen by the
    // next.
    void init()
    {
        m_messages.clear();
        m_guard = std::make_unique<MessageSinkGuard>(&m_messages);
        session() = UserSession();
    }

    // Drops the guard after each test so that messages stop reaching m_messages.
    void cleanup() { m_guard.reset(); }

    void theScheduleHasOneBlockPerWeekdayStartingAtSix_data()
    {
        QTest::addColumn<QString>("horario");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("allowed");
        // Only the first hour is open, which is Sunday 06:00-06:59. The rows probe both of its
        // edges, plus the same time on Monday, which falls in Monday's block.
        const QString firstOfSunday = u'1' + QString(167, u'0');
        QTest::newRow("Sunday 06:30") << firstOfSunday << kSundayMorning << true;
        QTest::newRow("Sunday 06:59") << firstOfSunday << QDateTime(QDate(2026, 12, 13), QTime(6, 59)) << true;
        QTest::newRow("Sunday 07:00") << firstOfSunday << QDateTime(QDate(2026, 12, 13), QTime(7, 0)) << false;
        QTest::newRow("Sunday 05:59") << firstOfSunday << QDateTime(QDate(2026, 12, 13), QTime(5, 59)) << false;
        QTest::newRow("Monday 06:30") << firstOfSunday << QDateTime(QDate(2026, 12, 14), QTime(6, 30)) << false;
        // Character 24 of a day's block is 05:00-05:59 of that same calendar day.
        QString earlySaturday(168, u'0');
        // Saturday is day 6, so its block starts at 6 * 24 = 144. Offset 23 gives index 167, the
        // string's last character. The 06:10 row lands on index 144, which stays '0'.
        earlySaturday[6 * 24 + 23] = u'1';
        QTest::newRow("Saturday 05:10") << earlySaturday << QDateTime(QDate(2026, 12, 12), QTime(5, 10)) << true;
        QTest::newRow("Saturday 06:10") << earlySaturday << QDateTime(QDate(2026, 12, 12), QTime(6, 10)) << false;
    }

    void theScheduleHasOneBlockPerWeekdayStartingAtSix()
    {
        QFETCH(QString, horario);
        QFETCH(QDateTime, now);
        QFETCH(bool, allowed);
        // Every day is allowed in Jornada here, so only Horario decides.
        QCOMPARE(scheduleAllows(QStringLiteral("1111111"), horario, now), std::optional<bool>(allowed));
        // A leading '0' in Jornada closes Sunday whatever Horario says.
        QCOMPARE(scheduleAllows(QStringLiteral("0111111"), horario, kSundayMorning), std::optional<bool>(false));
        // An empty Jornada yields no answer at all, which is distinct from false.
        QCOMPARE(scheduleAllows(QString(), horario, now), std::optional<bool>());
    }

    // Each row changes one field of an otherwise admissible user, so exactly that rule must be
    // what refuses.
    void refusals_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("no module right") << QStringLiteral("AccesoAdm") << QVariant(false);
        QTest::newRow("inactive") << QStringLiteral("Status") << QVariant(1);
        QTest::newRow("not on Sundays") << QStringLiteral("Jornada") << QVariant(QStringLiteral("0111111"));
        // Only Sunday 06:00-06:59 is closed, which is the hour kSundayMorning falls in.
        QTest::newRow("not at this hour") << QStringLiteral("Horario") << QVariant(u'0' + QString(167, u'1'));
        // These two rows put the expiry one day before kSundayMorning and the creation date one
        // day after it.
        QTest::newRow("expired yesterday") << QStringLiteral("FechaCaduca") << QVariant(kSundayMorning.date().addDays(-1));
        QTest::newRow("valid from tomorrow") << QStringLiteral("FechaCreación") << QVariant(kSundayMorning.date().addDays(1));
    }

    void refusals()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        Fixture f;
        QVERIFY(f.addUser(QStringLiteral("ANA"), QStringLiteral("CLAVE1"), {{field, value}}));
        LoginCheck login(paths().DirDatos);
        QVERIFY(login.ready());
        // The lowercase "ana" still matches the stored "ANA", so the refusal comes from the
        // changed field and not from the name.
        QCOMPARE(login.attempt(QStringLiteral("ana"), QStringLiteral("CLAVE1"), kSundayMorning), LoginCheck::Outcome::Refused);
        QCOMPARE(m_messages.texts(), QStringList{kRefused});
        QCOMPARE(m_messages.entries().first().kind, MessageKind::Error);
        // A refused user leaves the session at its reset value.
        QCOMPARE(session().CodigoUsuario, 0);
    }

    // The failure count lives in the LoginCheck object and counts unknown names, wrong passwords
    // and empty passwords alike.
    void threeFailuresAreAllowedTheFourthBlocks()
    {
        Fixture f;
        LoginCheck login(paths().DirDatos);
        QCOMPARE(login.attempt(QStringLiteral("DEMO"), QStringLiteral("MAL"), kSundayMorning), LoginCheck::Outcome::Retry);
        QCOMPARE(login.attempt(QStringLiteral("NADIE"), QStringLiteral("DEMO"), kSundayMorning), LoginCheck::Outcome::Retry);
        QCOMPARE(login.attempt(QStringLiteral("DEMO"), QString(), kSundayMorning), LoginCheck::Outcome::Retry);
        QCOMPARE(m_messages.texts(), (QStringList{kWrong, kWrong, kWrong}));
        QCOMPARE(m_messages.entries().first().kind, MessageKind::Warning);
        // The fourth failure blocks even though it repeats the first attempt exactly.
        QCOMPARE(login.attempt(QStringLiteral("DEMO"), QStringLiteral("MAL"), kSundayMorning), LoginCheck::Outcome::Blocked);
        QCOMPARE(m_messages.texts().last(),
                 QStringLiteral("El acceso al sistema ha sido bloqueado. Ha superado el máximo número de intentos "
                                "para introducir la clave."));
    }

    void acceptedUserSetsTheSessionAndTheirDirectories()
    {
        Fixture f;
        // Directorio_Datos overrides the default, while the two display fields are appended.
        QVERIFY(f.addUser(QStringLiteral("LUIS"), QStringLiteral("SECRETO"),
                          {{QStringLiteral("Directorio_Datos"), QStringLiteral("Empre002\\Data")},
                           {QStringLiteral("HidePrinter"), true},
                           {QStringLiteral("BoldEncabezados"), QStringLiteral("True")}}));
        // Read before the attempt so that the last check shows that logging in leaves the module
        // directory alone.
        const QString moduleDir = paths().DirRMA;
        LoginCheck login(paths().DirDatos);
        // Surrounding spaces and lowercase in the name are still accepted.
        QCOMPARE(login.attempt(QStringLiteral(" luis "), QStringLiteral("SECRETO"), kSundayMorning),
                 LoginCheck::Outcome::Accepted);
        QVERIFY(m_messages.entries().isEmpty());
        QCOMPARE(session().NombreUsuario, QStringLiteral("LUIS"));
        QCOMPARE(session().CodigoUsuario, 3);
        QVERIFY(!session().isAdministrator());
        QVERIFY(session().HidePrinter);
        QVERIFY(session().BoldEncabezados);
        QCOMPARE(session().FlagTransaccion.size(), 20088);
        // The user's backslash path becomes a forward-slash path under the workspace root, ending
        // in a slash.
        QCOMPARE(paths().DirDatos, f.dirs.root + QStringLiteral("Empre002/Data/"));
        QCOMPARE(paths().DirFormatos, f.dirs.formats);
        QCOMPARE(paths().DirRMA, moduleDir);
    }

    // ANA and DEMO both have the password DEMO, so only the name can select the row.
    void usersSharingAPasswordAreToldApartByName()
    {
        Fixture f;
        QVERIFY(f.addUser(QStringLiteral("ANA"), QStringLiteral("DEMO")));
        LoginCheck login(paths().DirDatos);
        QCOMPARE(login.attempt(QStringLiteral("ANA"), QStringLiteral("DEMO"), kSundayMorning), LoginCheck::Outcome::Accepted);
        QCOMPARE(session().NombreUsuario, QStringLiteral("ANA"));
        // A second accepted attempt on the same LoginCheck replaces the session with DEMO's.
        QCOMPARE(login.attempt(QStringLiteral("DEMO"), QStringLiteral("DEMO"), kSundayMorning), LoginCheck::Outcome::Accepted);
        QVERIFY(session().isAdministrator());
    }

    void aMissingUsersTableEndsTheProcess()
    {
        test::ScratchDir scratch;
        // An empty Data directory with no database behind it.
        LoginCheck login(scratch.dir(QStringLiteral("Data")));
        QVERIFY(!login.ready());
        QCOMPARE(m_messages.entries().size(), 1);
        QVERIFY(m_messages.texts().first().startsWith(QStringLiteral("El sistema no se encuentra instalado.")));
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(LoginTest)
#include "tst_login.moc"
