// The module configuration without its window: what a Modify shows, what a save stores,
// what it leaves alone, and when the process-wide options change.
#include "support/MoneyLiterals.h"
#include "support/DemoCopy.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"
#include "config/ModuleConfiguration.h"
#include "core/CodeLists.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "data/TableHelpers.h"
#include "data/Workspace.h"
#include "reception/ReceptionWrites.h"
#include "service/ServiceSave.h"

#include <QDir>
#include <QtTest>

using namespace k9;
using namespace k9::test;

namespace {

const QString kSaveError = QStringLiteral("Error al intentar guardar la configuración.");
const QString kBoxError = QStringLiteral("Verifique la tabla \"SCajaMaestro.dat\" exista en la ruta correcta.");
const QString kNoPrices = QStringLiteral("No se encontraron precios configurados.");
const QString kNoDirectory = QStringLiteral("EL directorio no existe. Desa crearlo?");

// Converts a ConfigCounter to its slot in ConfigurationValues::next; the tests index that array
// with the enumerator's underlying value, so the enumerator order and the array order must match.
int counterIndex(ConfigCounter counter)
{
    return static_cast<int>(counter);
}

} // namespace

// Each slot works on its own copy of the demo workspace, made by init. Writes to k9RMAConfig or
// SSistema in one test therefore never reach another. Every message the module shows during a test
// is recorded in m_messages, and the tests compare those recordings with exact texts.
class TestModuleConfiguration : public QObject
{
    Q_OBJECT
    StrictMessages m_messages;
    // Declared after m_messages because members are constructed in declaration order and the guard
    // takes m_messages' address; in reverse order it is also destroyed first.
    MessageSinkGuard m_guard{&m_messages};
    // Replaced in every init, so each test gets a fresh directory holding the copied workspace.
    std::unique_ptr<ScratchDir> m_dir;

    // Both helpers open the database at the path paths() holds when they are called, so they
    // follow the workspace loaded by init; OpenMode::Existing is passed so a missing path is not
    // silently treated as a new database.
    std::shared_ptr<Database> rma() const { return Database::open(paths().DirRMA, Database::OpenMode::Existing); }
    std::shared_ptr<Database> data() const { return Database::open(paths().DirDatos, Database::OpenMode::Existing); }

    // Writes straight into k9RMAConfig without going through ModuleConfiguration, so a test can
    // prepare stored values or change them behind a configuration already loaded. The UPDATE has
    // no WHERE clause, so it sets the fields on every row. The result is whether the statement
    // succeeded.
    bool setStored(const QString &assignment, const QVariantList &values = {})
    {
        return bool(rma()->exec(QStringLiteral("UPDATE k9RMAConfig SET ") + assignment, values));
    }
    // Reads one field of the first row of k9RMAConfig. A failed query or an empty table gives the
    // text "sin lectura" instead of a null value, so a missing record does not read as an empty or
    // null stored value.
    QVariant stored(const QString &field) const
    {
        const auto db = rma();
        Query q(*db);
        if (!q.run(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM k9RMAConfig")) || !q.next())
            return QStringLiteral("sin lectura");
        return q.value(0);
    }
    // A configuration loaded the way Modify loads it; the messages it shows stay recorded.
    std::unique_ptr<ModuleConfiguration> loaded()
    {
        auto config = std::make_unique<ModuleConfiguration>();
        // A failed load gives null, which each caller's QVERIFY(config) turns into a test failure
        // at that spot.
        if (!config->load())
            return nullptr;
        return config;
    }

private slots:
    // Copies the demo workspace into a new scratch directory and loads it as startup does, so
    // paths() and options() point at the copy. restart then drops whatever loading showed, so each
    // test's message checks see only its own messages.
    void init()
    {
        m_dir = std::make_unique<ScratchDir>();
        QVERIFY(copyDemoWorkspace(m_dir->path()));
        QCOMPARE(loadWorkspace(m_dir->path()), StartupResult::Ready);
        m_messages.restart();
    }
    // Fails the test when m_messages recorded a question that no queued answer was meant for.
    void cleanup() { K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages); }

    // The screen shows the next number; the table keeps the last one issued. Typing 100 makes
    // the next reception 00000100.
    void countersShowNextAndStoreLast()
    {
        // Stored last numbers 41, 7, 0 and 3 must show as next numbers 42, 8, 1 and 4: each shown
        // value is the stored one plus one.
        QVERIFY(setStored(QStringLiteral("FC_RMA = 41, FC_SERVICIO = 7, FC_RMAPRESUPUESTO = 0, FC_GARANTIA = 3")));
        auto config = loaded();
        QVERIFY(config);
        QCOMPARE(config->values().next[counterIndex(ConfigCounter::Reception)], 42);
        QCOMPARE(config->values().next[counterIndex(ConfigCounter::Service)], 8);
        QCOMPARE(config->values().next[counterIndex(ConfigCounter::Budget)], 1);
        QCOMPARE(config->values().next[counterIndex(ConfigCounter::Warranty)], 4);

        ConfigurationValues typed = config->values();
        // Saving the loaded values unchanged writes 42 − 1 = 41, so a round trip leaves the stored
        // counter as it was.
        QVERIFY(config->save(typed, {}));
        QCOMPARE(stored(QStringLiteral("FC_RMA")).toLongLong(), 41);

        // Typing 100 as the next reception stores 99. The service counter, not typed, stays 7.
        typed.next[counterIndex(ConfigCounter::Reception)] = 100;
        QVERIFY(config->save(typed, {}));
        QCOMPARE(stored(QStringLiteral("FC_RMA")).toLongLong(), 99);
        QCOMPARE(stored(QStringLiteral("FC_SERVICIO")).toLongLong(), 7);
        const auto db = rma();
        Status status = Status::ok();
        // freeNumber starts from the number after the stored 99 and must return 00000100, the
        // typed number written with eight digits. status must stay ok.
        QCOMPARE(receptionwrites::freeNumber(*db, nextDocumentNumber(LeerOpcionEntera(QStringLiteral("FC_RMA"))),
                                             status),
                 QStringLiteral("00000100"));
        QVERIFY(status);
    }

    // Saving any option must not rewind a counter that another workstation advanced since
    // Modify read it; a counter the administrator typed is written.
    void counterAdvancedElsewhereSurvives()
    {
        // load reads 41 and 7. The second update then moves them to 45 and 9, as an issue made at
        // another workstation would, before the save runs.
        QVERIFY(setStored(QStringLiteral("FC_RMA = 41, FC_SERVICIO = 7")));
        auto config = loaded();
        QVERIFY(config);
        QVERIFY(setStored(QStringLiteral("FC_RMA = 45, FC_SERVICIO = 9")));
        ConfigurationValues typed = config->values();
        typed.options.FC_MTOREVISION = m("30");
        // Only the service counter is typed (20), so it stores 19. The reception counter still
        // holds the 42 that load showed. It must keep the newer 45 rather than go back to 41.
        typed.next[counterIndex(ConfigCounter::Service)] = 20;
        QVERIFY(config->save(typed, {}));
        QCOMPARE(stored(QStringLiteral("FC_RMA")).toLongLong(), 45);
        QCOMPARE(stored(QStringLiteral("FC_SERVICIO")).toLongLong(), 19);
        // options() is the process-wide copy of the settings; the save must refresh it, not only
        // the stored row.
        QCOMPARE(options().FC_MTOREVISION, m("30"));
    }

    // Price names 1, 2 and 4 (3 empty): three entries, each with its level; the fourth level
    // chosen is stored as 4 and selected again at the next Modify.
    void priceEntriesCarryTheirLevel()
    {
        // Price name 3 is empty, 5 is NULL and 6 holds only spaces. All three must count as
        // unnamed, which leaves levels 1, 2 and 4 from the demo names.
        QVERIFY(data()->exec(QStringLiteral("UPDATE SSistema SET NOMBRE_PRECIO3 = '', NOMBRE_PRECIO5 = NULL, "
                                            "NOMBRE_PRECIO6 = '  '")));
        auto config = loaded();
        QVERIFY(config);
        QList<int> levels;
        // Each entry's number is collected rather than its position, so the gap at 3 appears as 4
        // and not as a third consecutive level.
        for (const PriceEntry &e : config->prices())
            levels << e.number;
        QCOMPARE(levels, (QList<int>{1, 2, 4}));
        ConfigurationValues typed = config->values();
        // Level 4 is the third entry. The stored value must be the level number 4, not the entry's
        // position in the list.
        typed.options.FC_PRECIOPIEZASERV = 4;
        QVERIFY(config->save(typed, {}));
        QCOMPARE(stored(QStringLiteral("FC_PRECIOPIEZASERV")).toLongLong(), 4);
        QCOMPARE(options().FC_PRECIOPIEZASERV, 4);
        auto again = loaded();
        QVERIFY(again);
        QCOMPARE(again->values().options.FC_PRECIOPIEZASERV, 4);
        // The choice is shown on the next Modify because the stored 4 is among the entries.
        QVERIFY(again->shows(ConfigChoice::PriceLevel));
    }

    // With all six price names empty, load still succeeds and gives no entries. Only the kNoPrices
    // message reports it.
    void noPriceNameIsTold()
    {
        QVERIFY(data()->exec(QStringLiteral("UPDATE SSistema SET NOMBRE_PRECIO1 = '', NOMBRE_PRECIO2 = '', "
                                            "NOMBRE_PRECIO3 = '', NOMBRE_PRECIO4 = '', NOMBRE_PRECIO5 = '', "
                                            "NOMBRE_PRECIO6 = ''")));
        auto config = loaded();
        QVERIFY(config);
        QVERIFY(config->prices().isEmpty());
        QVERIFY(m_messages.texts().contains(kNoPrices));
    }

    // Price names that cannot be read are told and the stored level is kept; a record that
    // cannot be read leaves nothing to edit.
    void loadFailuresAreTold_data()
    {
        // Columns: the SQL that breaks the workspace, whether it runs on the data database (true)
        // or the module one, whether load must succeed, and the exact messages in order.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("inData");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<QStringList>("texts");
        // Without SSistema the price search fails. Its error is shown, then kNoPrices, and the
        // record still loads.
        QTest::newRow("price names unreadable") << "DROP TABLE SSistema" << true << true
                                                << QStringList{QStringLiteral("Error al buscar los precios de k9."), kNoPrices};
        // Without a configuration row nothing can be edited, so load fails after one error.
        QTest::newRow("no record") << "DELETE FROM k9RMAConfig" << false << false
                                   << QStringList{QStringLiteral("Error al buscar configuracón.")};
    }
    void loadFailuresAreTold()
    {
        QFETCH(QString, sql);
        QFETCH(bool, inData);
        QFETCH(bool, loads);
        QFETCH(QStringList, texts);
        // The SQL runs on whichever database the row names, before any configuration is created.
        QVERIFY((inData ? data() : rma())->exec(sql));
        ModuleConfiguration config;
        QCOMPARE(config.load(), loads);
        QCOMPARE(m_messages.texts(), texts);
        // When load failed there are no values to edit or save, so the test ends here.
        if (!loads)
            return;
        // With no price entries the level is not shown. The save must keep the stored level (1 in
        // the demo) even though 0 was typed.
        QVERIFY(!config.shows(ConfigChoice::PriceLevel));
        ConfigurationValues typed = config.values();
        typed.options.FC_PRECIOPIEZASERV = 0;
        QVERIFY(config.save(typed, {}));
        QCOMPARE(stored(QStringLiteral("FC_PRECIOPIEZASERV")).toLongLong(), 1);
    }

    // A stored choice its control cannot show is kept by a save that did not touch the
    // control, and replaced when the administrator chose (or emptied) it on purpose.
    void unshownChoiceKeepsItsValue_data()
    {
        // Columns: the stored value to plant, which choice it belongs to, the field to read back,
        // the "nothing chosen" value to type, whether the choice counts as edited on purpose, the
        // value expected after the save, and the message load must show (empty for none).
        QTest::addColumn<QString>("assignment");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("typedNone");
        QTest::addColumn<bool>("touched");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<QString>("message");
        const auto box = int(ConfigChoice::PettyCashBox);
        const auto warehouse = int(ConfigChoice::Warehouse);
        const auto period = int(ConfigChoice::HistoryPeriod);
        const auto price = int(ConfigChoice::PriceLevel);
        // Box 77 and warehouse 88 match no entry their controls can list. An untouched save keeps
        // them; a touched save stores the typed -1. Only the missing box is reported, with
        // kBoxError.
        QTest::newRow("box gone") << "FC_CODECAJACHICA = 77" << box << "FC_CODECAJACHICA" << QVariant(-1) << false
                                  << QVariant(77) << kBoxError;
        QTest::newRow("box gone, emptied") << "FC_CODECAJACHICA = 77" << box << "FC_CODECAJACHICA" << QVariant(-1)
                                           << true << QVariant(-1) << kBoxError;
        QTest::newRow("warehouse gone") << "FC_DEPOSITOSERV = 88" << warehouse << "FC_DEPOSITOSERV" << QVariant(-1)
                                        << false << QVariant(88) << QString();
        QTest::newRow("warehouse gone, emptied") << "FC_DEPOSITOSERV = 88" << warehouse << "FC_DEPOSITOSERV"
                                                 << QVariant(-1) << true << QVariant(-1) << QString();
        // PERIODO_7 is not among the history periods the control lists, so typing an empty period
        // without touching the control keeps PERIODO_7.
        QTest::newRow("period missing") << "FC_PERIODOHISTO = 'PERIODO_7'" << period << "FC_PERIODOHISTO"
                                        << QVariant(QString()) << false << QVariant(QStringLiteral("PERIODO_7")) << QString();
        // Level 5 has no name because this test empties NOMBRE_PRECIO5 below, so typing 0 without
        // touching the control keeps 5.
        QTest::newRow("price level unnamed") << "FC_PRECIOPIEZASERV = 5" << price << "FC_PRECIOPIEZASERV"
                                             << QVariant(0) << false << QVariant(5) << QString();
    }
    void unshownChoiceKeepsItsValue()
    {
        QFETCH(QString, assignment);
        QFETCH(int, choice);
        QFETCH(QString, field);
        QFETCH(QVariant, typedNone);
        QFETCH(bool, touched);
        QFETCH(QVariant, expected);
        QFETCH(QString, message);
        // Clearing price name 5 is what hides level 5 for the price row. The other rows plant
        // values in fields that do not depend on price names.
        QVERIFY(data()->exec(QStringLiteral("UPDATE SSistema SET NOMBRE_PRECIO5 = ''")));
        QVERIFY(setStored(assignment));
        auto config = loaded();
        QVERIFY(config);
        // The planted value cannot be shown, so shows() is false before anything is typed.
        QVERIFY(!config->shows(ConfigChoice(choice)));
        // An empty message column means load must show nothing at all, not an empty message.
        QCOMPARE(m_messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});

        ConfigurationValues typed = config->values();
        ModuleOptions &o = typed.options;
        // Puts the "nothing chosen" value into the field of the tested choice only: -1 for the box
        // and warehouse codes, empty text for the period, 0 for the level.
        switch (ConfigChoice(choice)) {
        case ConfigChoice::PettyCashBox: o.FC_CODECAJACHICA = typedNone.toLongLong(); break;
        case ConfigChoice::Warehouse: o.FC_DEPOSITOSERV = typedNone.toLongLong(); break;
        case ConfigChoice::HistoryPeriod: o.FC_PERIODOHISTO = typedNone.toString(); break;
        case ConfigChoice::PriceLevel: o.FC_PRECIOPIEZASERV = typedNone.toLongLong(); break;
        }
        // A choice in the touched set was chosen or emptied on purpose, so save stores the typed
        // value. An empty set makes save keep a value the control could not show.
        QSet<ConfigChoice> touchedSet;
        if (touched)
            touchedSet.insert(ConfigChoice(choice));
        QVERIFY(config->save(typed, touchedSet));
        // Both sides are compared as text, so integer and text fields share one expected column.
        QCOMPARE(stored(field).toString(), expected.toString());
    }

    // A box shown empty (-1) is not a box that could not be shown: emptying a shown box
    // stores -1.
    void shownChoicesStoreWhatIsChosen()
    {
        // -1 is a box value the control can show (as empty), unlike the missing 77 above.
        // Warehouse 2 exists.
        QVERIFY(setStored(QStringLiteral("FC_CODECAJACHICA = -1, FC_DEPOSITOSERV = 2")));
        auto config = loaded();
        QVERIFY(config);
        QVERIFY(config->shows(ConfigChoice::PettyCashBox));
        QVERIFY(config->shows(ConfigChoice::Warehouse));
        QVERIFY(m_messages.texts().isEmpty());
        ConfigurationValues typed = config->values();
        // The warehouse was shown and is emptied with nothing in the touched set. -1 is still
        // stored, because a shown choice stores whatever it holds.
        typed.options.FC_DEPOSITOSERV = -1;
        QVERIFY(config->save(typed, {}));
        QCOMPARE(stored(QStringLiteral("FC_CODECAJACHICA")).toLongLong(), -1);
        QCOMPARE(stored(QStringLiteral("FC_DEPOSITOSERV")).toLongLong(), -1);
        QCOMPARE(options().FC_DEPOSITOSERV, -1);
    }

    // historyPeriods lists PERIODO_n directories from 1 upward and stops at the first missing
    // number. With 1, 2 and 4 present it returns only 1 and 2. A path holding no such directories
    // gives an empty list.
    void historyPeriodsStopAtTheFirstGap()
    {
        ScratchDir history;
        for (const char *name : {"PERIODO_1", "PERIODO_2", "PERIODO_4"})
            QVERIFY(QDir().mkpath(history.dir(QString::fromLatin1(name))));
        QCOMPARE(configrules::historyPeriods(history.path()),
                 (QStringList{QStringLiteral("PERIODO_1"), QStringLiteral("PERIODO_2")}));
        QVERIFY(configrules::historyPeriods(history.dir(QStringLiteral("nada"))).isEmpty());
    }

    // The percentage is stored as a whole number. A half rounds to the even neighbour (12.5 gives
    // 12, 13.5 gives 14), anything above a half rounds up (12.51 gives 13), and a whole number is
    // kept.
    void percentageIsStoredWhole_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("12.5 to even") << "12.5" << "12";
        QTest::newRow("13.5 to even") << "13.5" << "14";
        QTest::newRow("12.51 up") << "12.51" << "13";
        QTest::newRow("whole") << "50" << "50";
    }
    void percentageIsStoredWhole()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        auto config = loaded();
        QVERIFY(config);
        ConfigurationValues values = config->values();
        values.options.FC_PORCENTPAGO = m(qPrintable(typed));
        QVERIFY(config->save(values, {}));
        QCOMPARE(options().FC_PORCENTPAGO, m(qPrintable(expected)));
        // The field holds Money's raw integer; fromRaw rebuilds it, so the stored value and the
        // process-wide value are compared in the same units.
        QCOMPARE(Money::fromRaw(stored(QStringLiteral("FC_PORCENTPAGO")).toLongLong()), m(qPrintable(expected)));
    }

    // A failure at the post stores nothing and changes no process-wide value.
    void failedSaveChangesNothing()
    {
        auto config = loaded();
        QVERIFY(config);
        // These snapshots are taken before the trigger exists; they are what a failed save must
        // leave unchanged.
        const ModuleOptions before = options();
        const QString formDir = paths().DirFormaConfig;
        const qint64 counter = LeerOpcionEntera(QStringLiteral("FC_RMA"));
        // The trigger aborts every UPDATE of k9RMAConfig, so the save fails while writing, after
        // the typed values have been prepared.
        QVERIFY(rma()->exec(QStringLiteral(
            "CREATE TRIGGER fail_config BEFORE UPDATE ON k9RMAConfig BEGIN SELECT RAISE(ABORT, 'falla'); END")));
        ConfigurationValues typed = config->values();
        typed.options.FC_MTOREVISION = m("25");
        // One option, one directory and one counter change, so options(), paths() and the stored
        // counter are each checked for being left alone.
        typed.options.FC_DIRFORMA = m_dir->dir(QStringLiteral("otras"));
        typed.next[counterIndex(ConfigCounter::Reception)] = 500;
        // The save reports failure with exactly one Error message. The message starts with
        // kSaveError; the database's own text may follow.
        QVERIFY(!config->save(typed, {}));
        QCOMPARE(m_messages.entries().size(), 1);
        QVERIFY(m_messages.texts().constFirst().startsWith(kSaveError));
        QCOMPARE(m_messages.entries().constFirst().kind, MessageKind::Error);
        QCOMPARE(options().FC_MTOREVISION, before.FC_MTOREVISION);
        QCOMPARE(options().FC_DIRFORMA, before.FC_DIRFORMA);
        QCOMPARE(paths().DirFormaConfig, formDir);
        QCOMPARE(Money::fromRaw(stored(QStringLiteral("FC_MTOREVISION")).toLongLong()), before.FC_MTOREVISION);
        QCOMPARE(LeerOpcionEntera(QStringLiteral("FC_RMA")), counter);
    }

    // After the commit every window reads the new values: the options and the item-form
    // directories (the host set-up's "C:\" stands for the company's forms directory).
    void saveRefreshesOptionsAndPaths()
    {
        auto config = loaded();
        QVERIFY(config);
        ConfigurationValues typed = config->values();
        typed.options.FC_MTOREVISION = m("25");
        typed.options.FC_CAMPOSERIAL = false;
        typed.options.FC_FECHATERMINO = 12;
        // The directory is typed with a backslash. paths() must hold it with forward slashes and a
        // trailing slash.
        typed.options.FC_DIRFORMA = m_dir->path() + QStringLiteral("\\formas");
        // "C:\" is stored exactly as typed, but the backup path in paths() is taken from the
        // host's forms directory instead.
        typed.options.FC_DIRBUPFORMA = QStringLiteral("C:\\");
        QVERIFY(config->save(typed, {}));
        QCOMPARE(options().FC_MTOREVISION, m("25"));
        QCOMPARE(options().FC_CAMPOSERIAL, false);
        QCOMPARE(options().FC_FECHATERMINO, 12);
        QCOMPARE(paths().DirFormaConfig, m_dir->path() + QStringLiteral("/formas/"));
        QCOMPARE(paths().DirFormaBackup, paths().DirFormas);
        QCOMPARE(stored(QStringLiteral("FC_DIRBUPFORMA")).toString(), QStringLiteral("C:\\"));
    }

    // A next number already held by a stored document is told; the document saves still
    // take the next free number.
    void takenNumberWarnsAndSavesSkipIt_data()
    {
        // Each row gives a counter and a query for the lowest stored number of its kind:
        // receptions, operations of type 3 for budgets and of type 1 for service orders.
        QTest::addColumn<int>("counter");
        QTest::addColumn<QString>("sql");
        QTest::newRow("reception") << counterIndex(ConfigCounter::Reception)
                                   << "SELECT MIN(RMA_CODIGO) FROM k9Recepcion";
        QTest::newRow("budget") << counterIndex(ConfigCounter::Budget)
                                << "SELECT MIN(FRI_DOCUMENTO) FROM k9RMAOperaciones WHERE FRI_TIPO = 3";
        QTest::newRow("service order") << counterIndex(ConfigCounter::Service)
                                       << "SELECT MIN(FRI_DOCUMENTO) FROM k9RMAOperaciones WHERE FRI_TIPO = 1";
    }
    void takenNumberWarnsAndSavesSkipIt()
    {
        QFETCH(int, counter);
        QFETCH(QString, sql);
        const auto db = rma();
        Query q(*db);
        QVERIFY(q.run(sql) && q.next());
        const QString used = q.value(0).toString();
        // The query is finished before the configuration reads the same database.
        q.finish();
        QVERIFY2(!used.isEmpty(), "the demo has a document of the kind");

        auto config = loaded();
        QVERIFY(config);
        const auto kind = ConfigCounter(counter);
        // A next number equal to a stored document's number gives true and exactly one Warning
        // that contains that number.
        QVERIFY(config->warnIfTaken(kind, used.toLongLong()));
        QCOMPARE(m_messages.entries().size(), 1);
        QCOMPARE(m_messages.entries().constFirst().kind, MessageKind::Warning);
        QVERIFY(m_messages.texts().constFirst().contains(used));
        m_messages.clear();
        // kMaxNextNumber is held by no demo document, so the answer is false and nothing is shown.
        QVERIFY(!config->warnIfTaken(kind, configrules::kMaxNextNumber));
        QVERIFY(m_messages.texts().isEmpty());

        ConfigurationValues typed = config->values();
        // Typing the taken number stores it minus one, so the next issue would start on it.
        // freeNumber must then skip to a higher number that is not taken.
        typed.next[counter] = used.toLongLong();
        QVERIFY(config->save(typed, {}));
        // The number source matches the counter under test, so the taken check looks in the same
        // table the query above read.
        const receptionwrites::NumberSource source =
            kind == ConfigCounter::Reception ? receptionwrites::kReceptionNumbers
                                             : operationNumbers(kind == ConfigCounter::Budget ? ServiceMode::Budget
                                                                                              : ServiceMode::Service);
        const qint64 last = LeerOpcionEntera(configrules::counterField(kind));
        QCOMPARE(last, used.toLongLong() - 1);
        Status status = Status::ok();
        const QString number = receptionwrites::freeNumber(*db, nextDocumentNumber(last), source, status);
        QVERIFY(status);
        QVERIFY(number.toLongLong() > used.toLongLong());
        QVERIFY(!receptionwrites::numberTaken(*db, source, number, status));
    }

    void formDirectoryCheck_data()
    {
        // answer -1 means no question is expected, and an empty result means the field must keep
        // what was typed.
        QTest::addColumn<QString>("relative");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("result"); // "" : as typed
        QTest::addColumn<bool>("created");
        // An existing directory, an empty field and "C:\" pass without a question. "nueva" asks:
        // Yes creates it, No replaces the text with "C:\". "falta/nueva", whose parent does not
        // exist, is refused even after Yes.
        QTest::newRow("exists") << "RMA" << -1 << true << "" << true;
        QTest::newRow("empty field") << "" << -1 << true << "" << false;
        QTest::newRow("stand-in") << "C:\\" << -1 << true << "" << false;
        QTest::newRow("created") << "nueva" << int(Answer::Yes) << true << "" << true;
        QTest::newRow("declined") << "nueva" << int(Answer::No) << true << "C:\\" << false;
        QTest::newRow("cannot be created") << "falta/nueva" << int(Answer::Yes) << false << "" << false;
    }
    void formDirectoryCheck()
    {
        QFETCH(QString, relative);
        QFETCH(int, answer);
        QFETCH(bool, accepted);
        QFETCH(QString, result);
        QFETCH(bool, created);
        // Creates the RMA directory the "exists" row points at.
        QVERIFY(QDir().mkpath(m_dir->dir(QStringLiteral("RMA"))));
        const bool standIn = relative == QStringLiteral("C:\\");
        // Relative names are placed under the scratch directory. An empty field and "C:\" go
        // through unchanged.
        const QString typed = relative.isEmpty() || standIn ? relative : m_dir->path() + u'/' + relative;
        // An answer is queued only for rows that expect the question.
        if (answer >= 0)
            m_messages.queueAnswers({Answer(answer)});
        QString dir = typed;
        QCOMPARE(configrules::checkFormDirectory(dir), accepted);
        QCOMPARE(dir, result.isEmpty() ? typed : result);
        // The disk is not checked for the two rows that name no directory under the scratch path.
        if (!typed.isEmpty() && !standIn)
            QCOMPARE(QDir(typed).exists(), created);
        if (answer >= 0) {
            QCOMPARE(m_messages.texts().constFirst(), kNoDirectory);
            QCOMPARE(m_messages.entries().constFirst().kind, MessageKind::Warning);
        }
        // A directory that could not be made is told; the field keeps the focus.
        QCOMPARE(m_messages.entries().size(), (answer < 0 ? 0 : 1) + (accepted ? 0 : 1));
    }
};

// Runs without a GUI application, since no window is created in these tests.
QTEST_GUILESS_MAIN(TestModuleConfiguration)
#include "tst_moduleconfiguration.moc"
