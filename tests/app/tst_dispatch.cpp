// A command's work window: made behind its wait window, shown modally, freed; a window
// that fails to build leaves the main window as it was; the item detail hooks; the
// reminder after the log-in.
#include "AppFixture.h"
#include "app/Tk9MainMenuForm.h"
#include "support/StrictMessages.h"

#include <QPointer>

#include <stdexcept>

using namespace k9;

// Each test builds its own Tk9MainMenuForm and sets factories and hooks on the process-wide
// CommandRegistry. Messages go to StrictMessages, where each test checks their text and kind.
class DispatchTest : public QObject
{
    Q_OBJECT

    test::StrictMessages m_messages;
    // Declared after m_messages, so the sink exists before the guard installs it, and outlives the
    // guard on destruction.
    MessageSinkGuard m_guard{&m_messages};
    // Snapshot of the options when the object is built; cleanup restores it, so FC_AVISOCITAS and
    // FC_AVISOTAREA set by one test do not reach the next.
    ModuleOptions m_savedOptions = options();

    CommandRegistry &registry() { return CommandRegistry::instance(); }

private slots:
    void init()
    {
        test::resetProcessState();
        session().CodigoUsuario = 1;
        // Messages from the previous test are dropped so every count starts at zero.
        m_messages.clear();
    }

    void cleanup() { options() = m_savedOptions; }

    void theWindowIsBuiltBehindTheWaitWindowShownModallyAndFreed()
    {
        Tk9MainMenuForm main;
        main.showMenus();
        QString waitWhileBuilding;
        QPointer<QDialog> made;
        test::ShownWindow shown;
        // The factory reads the wait text on the parent it is given, which shows that the window
        // is built while the wait window is up.
        registry().setFactory(CommandId::Consulta, [&](QWidget *parent) {
            waitWhileBuilding = test::waitTextOf(parent);
            made = new test::FakeWindow(parent, &shown);
            // QPointer turns null when the window is deleted; the check that made is null proves
            // runCommand freed it after showing.
            return made.data();
        });
        // Called after the factories are set, as in every test that runs a command.
        main.updateCommands();
        QVERIFY(main.runCommand(CommandId::Consulta));
        QCOMPARE(waitWhileBuilding, QStringLiteral("Espere Ejecutando, Consulta RMA..."));
        QCOMPARE(shown.count, 1);
        QVERIFY(shown.modal);
        // FakeWindow records in ShownWindow whether it was shown modally and whether the wait
        // window was already gone.
        QVERIFY(shown.waitGone);
        QVERIFY(made.isNull());
        QVERIFY(main.findChildren<TEsperaForm *>().isEmpty());
    }

    void aWindowThatFailsToBuildLeavesTheMainWindowUsable()
    {
        Tk9MainMenuForm main;
        main.showMenus();
        // The throw stands for any build failure; runCommand must return false and report one
        // Error message that names the window and carries the exception text.
        registry().setFactory(CommandId::Recepcion, [](QWidget *) -> QDialog * {
            throw std::runtime_error("la tabla k9Recepcion no existe");
        });
        test::ShownWindow shown;
        registry().setFactory(CommandId::Citas, [&](QWidget *parent) { return new test::FakeWindow(parent, &shown); });
        main.updateCommands();

        QVERIFY(!main.runCommand(CommandId::Recepcion));
        QCOMPARE(m_messages.texts(),
                 QStringList{QStringLiteral("No se pudo abrir la ventana Recepción: la tabla k9Recepcion no existe")});
        QCOMPARE(m_messages.entries().first().kind, MessageKind::Error);
        QVERIFY(main.findChildren<TEsperaForm *>().isEmpty());
        QVERIFY(main.isEnabled());
        // The command's own menu action stays enabled, so it can be tried again.
        QVERIFY(main.menuAction(CommandId::Recepcion)->isEnabled());

        // The next command works as ever.
        QVERIFY(main.runCommand(CommandId::Citas));
        QCOMPARE(shown.count, 1);
        // The comparison includes the trailing space in the title.
        QCOMPARE(shown.title, QStringLiteral("Citas Programadas "));
    }

    void aWindowThatDeclinesIsNotShown()
    {
        // The report window refuses to open when its tables cannot be read (it says why).
        Tk9MainMenuForm main;
        int asked = 0;
        // Returning nullptr counts as declining: runCommand returns false, asks the factory once
        // and adds no message of its own.
        registry().setFactory(CommandId::InformeTerceros, [&](QWidget *) -> QDialog * {
            ++asked;
            return nullptr;
        });
        main.updateCommands();
        QVERIFY(!main.runCommand(CommandId::InformeTerceros));
        QCOMPARE(asked, 1);
        QVERIFY(m_messages.entries().isEmpty());
        QVERIFY(main.findChildren<TEsperaForm *>().isEmpty());
    }

    void aWindowThatFreesItselfIsNotFreedTwice()
    {
        Tk9MainMenuForm main;
        QPointer<QDialog> made;
        registry().setFactory(CommandId::Tareas, [&](QWidget *parent) {
            made = new test::FakeWindow(parent, nullptr);
            // With WA_DeleteOnClose the window deletes itself on close; runCommand must still
            // succeed and must not delete it a second time.
            made->setAttribute(Qt::WA_DeleteOnClose);
            return made.data();
        });
        main.updateCommands();
        QVERIFY(main.runCommand(CommandId::Tareas));
        QVERIFY(made.isNull());
    }

    void theItemDetailWindowIsEnsuredOrDroppedFirst_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("calls");
        // Each row gives the calls in order: "ensure" or "drop" is the item-detail hook run before
        // the factory, and "window" is the factory.
        QTest::newRow("reception") << int(CommandId::Recepcion) << QStringLiteral("ensure,window");
        QTest::newRow("consultation") << int(CommandId::Consulta) << QStringLiteral("ensure,window");
        QTest::newRow("budget") << int(CommandId::Presupuesto) << QStringLiteral("ensure,window");
        QTest::newRow("service") << int(CommandId::Servicio) << QStringLiteral("ensure,window");
        QTest::newRow("appointments") << int(CommandId::Citas) << QStringLiteral("window");
        QTest::newRow("inventory") << int(CommandId::InventarioGS) << QStringLiteral("window");
        QTest::newRow("forms") << int(CommandId::ConfigFormas) << QStringLiteral("drop,window");
    }

    void theItemDetailWindowIsEnsuredOrDroppedFirst()
    {
        QFETCH(int, command);
        QFETCH(QString, calls);
        const auto id = static_cast<CommandId>(command);
        Tk9MainMenuForm main; // made before the hooks: its own start-up call is not counted
        QStringList seen;
        // The ensure hook records "ensure?" when it receives a widget other than the main window,
        // so a wrong parent fails the comparison.
        registry().setItemDetailHooks([&](QWidget *w) { seen << (w == &main ? QStringLiteral("ensure") : QStringLiteral("ensure?")); },
                                      [&](QWidget *) { seen << QStringLiteral("drop"); });
        registry().setFactory(id, [&](QWidget *parent) {
            seen << QStringLiteral("window");
            return new test::FakeWindow(parent, nullptr);
        });
        main.updateCommands();
        QVERIFY(main.runCommand(id));
        QCOMPARE(seen.join(u','), calls);
    }

    void theItemDetailWindowIsMadeAtStartUpOnlyWithTheOptions()
    {
        int ensured = 0;
        // The drop hook is left empty; only ensure calls are counted.
        registry().setItemDetailHooks([&](QWidget *) { ++ensured; }, {});
        {
            // The inner scope destroys this window before the count is checked, so only its
            // construction can have added the one ensure.
            Tk9MainMenuForm withOptions(nullptr, true);
            QCOMPARE(withOptions.windowTitle(), QStringLiteral("Módulo k9RMA - Garantías y Servicio Técnico"));
        }
        QCOMPARE(ensured, 1);
        Tk9MainMenuForm withoutOptions(nullptr, false);
        QCOMPARE(ensured, 1);
        QCOMPARE(withoutOptions.windowTitle(), QStringLiteral("k9RMA"));
    }

    void theReminderFollowsTheOptions_data()
    {
        QTest::addColumn<bool>("appointments");
        QTest::addColumn<bool>("tasks");
        QTest::addColumn<bool>("pendingAppointments");
        QTest::addColumn<bool>("pendingTasks");
        QTest::addColumn<bool>("created");
        QTest::addColumn<QString>("shownAs"); // empty: not shown

        // Row fields: options on/off, pending per kind, whether the factory runs, expected title.
        // A reminder is shown only for a pending kind whose option is on, so the last row builds
        // the window but shows nothing.
        QTest::newRow("both off") << false << false << true << true << false << QString();
        QTest::newRow("both on, nothing pending") << true << true << false << false << true << QString();
        QTest::newRow("both on, appointments") << true << true << true << false << true
                                               << QStringLiteral("Citas y Tareas Pendientes");
        QTest::newRow("both on, tasks") << true << true << false << true << true
                                        << QStringLiteral("Citas y Tareas Pendientes");
        QTest::newRow("appointments only") << true << false << true << true << true << QStringLiteral("Citas Pendientes");
        QTest::newRow("tasks only") << false << true << true << true << true << QStringLiteral("Tareas Pendientes");
        QTest::newRow("tasks only, appointments pending") << false << true << true << false << true << QString();
    }

    void theReminderFollowsTheOptions()
    {
        QFETCH(bool, appointments);
        QFETCH(bool, tasks);
        QFETCH(bool, pendingAppointments);
        QFETCH(bool, pendingTasks);
        QFETCH(bool, created);
        QFETCH(QString, shownAs);

        options().FC_AVISOCITAS = appointments;
        options().FC_AVISOTAREA = tasks;
        Tk9MainMenuForm main;
        int made = 0;
        QString waitWhileLoading;
        QPointer<QDialog> window;
        test::ShownWindow shown;
        registry().setReminderFactory([&](QWidget *parent) {
            ++made;
            waitWhileLoading = test::waitTextOf(parent);
            window = new test::FakeWindow(parent, &shown);
            // The window comes back with the pending flags that decide whether and how it is
            // shown.
            return ReminderWindow{window, pendingAppointments, pendingTasks};
        });
        main.checkReminders();
        QCOMPARE(made, created ? 1 : 0);
        if (created)
            QCOMPARE(waitWhileLoading, QStringLiteral("Espere, verificando citas y tareas pendientes..."));
        QCOMPARE(shown.count, shownAs.isEmpty() ? 0 : 1);
        if (!shownAs.isEmpty()) {
            QCOMPARE(shown.title, shownAs);
            QVERIFY(shown.modal);
        }
        // The window is freed whether or not it was shown.
        QVERIFY(window.isNull());
        QVERIFY(main.findChildren<TEsperaForm *>().isEmpty());
    }

    void withoutAReminderWindowNothingIsShown()
    {
        // No reminder factory is set here after init, so checkReminders has nothing to build.
        options().FC_AVISOCITAS = options().FC_AVISOTAREA = true;
        Tk9MainMenuForm main;
        main.checkReminders();
        QVERIFY(main.findChildren<QDialog *>().size() <= 1); // only the start-up wait window
        QVERIFY(main.findChildren<TEsperaForm *>().isEmpty());
        QVERIFY(m_messages.entries().isEmpty());
    }

    void aReminderThatFailsIsFreedAndTold()
    {
        options().FC_AVISOCITAS = true;
        options().FC_AVISOTAREA = false;
        Tk9MainMenuForm main;
        // The throw is reported as one message that carries the exception text, and no wait window
        // is left behind.
        registry().setReminderFactory([](QWidget *) -> ReminderWindow { throw std::runtime_error("sin tablas"); });
        main.checkReminders();
        QCOMPARE(m_messages.texts(),
                 QStringList{QStringLiteral("No se pudo abrir la ventana de citas y tareas pendientes: sin tablas")});
        QVERIFY(main.findChildren<TEsperaForm *>().isEmpty());
    }
};

// QTEST_MAIN supplies main: it creates the application object and runs every private slot as a
// test.
QTEST_MAIN(DispatchTest)
#include "tst_dispatch.moc"
