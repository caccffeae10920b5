// The work windows registered for the main menu's commands, opened through the menu on an
// empty company.
#include "AppFixture.h"
#include "app/Tk9MainMenuForm.h"
#include "reception/ui/Tk9ConfigArchivosForm.h"
#include "reception/ui/Tk9ProductosRMAForm.h"
#include "scheduling/ui/Tk9TareasRMAForm.h"
#include "service/ui/Tk9HitorialProductosForm.h"
#include "service/ui/Tk9PresupuestoRMAForm.h"

#include <QAction>
#include <QLabel>

using namespace k9;

// Each test builds a fresh main menu, checks that the command is enabled, and then opens the
// window along the same path the menu uses. A handler captures the window's state while it is
// modal, and the test compares those values once the command has returned.
class WorkWindowsTest : public QObject
{
    Q_OBJECT

    test::AppWorkspace m_workspace;
    // Records every message the windows give. The first three tests end by requiring it to be
    // empty; the scheduling test does not read it.
    ScriptedMessages m_messages;
    // Declared after m_messages because members are built in declaration order, so the guard
    // receives a sink that already exists and keeps it for as long as the test object lives.
    MessageSinkGuard m_guard{&m_messages};

private slots:
    // Runs before each test in this order: reset the process state, set a user code, drop old
    // messages, then register the work windows so that the commands have something to open.
    void init()
    {
        test::resetProcessState();
        session().CodigoUsuario = 1;
        m_messages.clear();
        registerWorkWindows();
    }
    // Resets again so that nothing one test leaves behind reaches the next.
    void cleanup() { test::resetProcessState(); }

    void theServiceInventoryCommandOpensItsWindow()
    {
        // showMenus and updateCommands both run before isEnabled is read, so the enabled state
        // checked is the one the menu computed for this company.
        Tk9MainMenuForm main;
        main.showMenus();
        main.updateCommands();
        QVERIFY(main.menuAction(CommandId::InventarioGS)->isEnabled());
        QString title;
        QString count;
        bool modal = false;
        // The handler is set before the command runs. It reads the window while it is modal and
        // then rejects it, which lets runCommand return so the captured values can be compared.
        test::whenModal<Tk9ProductosRMAForm>([&](Tk9ProductosRMAForm *window) {
            title = window->windowTitle();
            modal = window->isModal();
            // The row count is read from the window's own label rather than from the data, so the
            // test checks what the user would see.
            count = window->findChild<QLabel *>(QStringLiteral("PanelRegistros"))->text();
            window->reject();
        });
        QVERIFY(main.runCommand(CommandId::InventarioGS));
        QCOMPARE(title, QStringLiteral("Inventario G&S"));
        QVERIFY(modal);
        // An empty company gives zero rows. The leading spaces belong to the expected text and are
        // compared exactly.
        QCOMPARE(count, QStringLiteral("    0 Registros."));
        QVERIFY(m_messages.texts().isEmpty());
    }

    // Sistema > Configuración > "&Archivos": the user-defined item fields, modal, none yet.
    void theFilesCommandOpensItsWindow()
    {
        Tk9MainMenuForm main;
        main.showMenus();
        main.updateCommands();
        QVERIFY(main.menuAction(CommandId::ConfigArchivos)->isEnabled());
        QString title;
        QString count;
        bool modal = false;
        test::whenModal<Tk9ConfigArchivosForm>([&](Tk9ConfigArchivosForm *window) {
            title = window->windowTitle();
            modal = window->isModal();
            count = window->findChild<QLabel *>(QStringLiteral("LRegistros"))->text();
            window->reject();
        });
        QVERIFY(main.runCommand(CommandId::ConfigArchivos));
        QCOMPARE(title, QStringLiteral("Configuración de Archivos"));
        QVERIFY(modal);
        QCOMPARE(count, QStringLiteral("0 Registros"));
        QVERIFY(m_messages.texts().isEmpty());
    }

    // Main menu "&Historial": the history by serial, modal, empty until a serial is chosen.
    void theHistoryCommandOpensItsWindow()
    {
        Tk9MainMenuForm main;
        main.showMenus();
        main.updateCommands();
        QVERIFY(main.menuAction(CommandId::Historial)->isEnabled());
        bool modal = false;
        bool datesShown = false;
        QString count;
        test::whenModal<Tk9HitorialProductosForm>([&](Tk9HitorialProductosForm *window) {
            modal = window->isModal();
            // Read while the window is shown modal, so isVisible reflects the date editor as the
            // user sees it.
            datesShown = window->findChild<QWidget *>(QStringLiteral("EDesde"))->isVisible();
            count = window->findChild<QLabel *>(QStringLiteral("LNroReg"))->text();
            window->reject();
        });
        QVERIFY(main.runCommand(CommandId::Historial));
        QVERIFY(modal);
        QVERIFY(datesShown);
        QCOMPARE(count, QStringLiteral("0 Registros."));
        QVERIFY(m_messages.texts().isEmpty());
    }

    // Main menu "Tareas" and "Citas" open the scheduling window on their side only;
    // the service window's "&Prog. Tareas" opens it on both.
    void theSchedulingWindowOpensOnTheSideAsked_data()
    {
        // Commands and enum values are stored as int in the data table and cast back in the test.
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("sides");
        QTest::addColumn<int>("page");
        QTest::newRow("Tareas") << int(CommandId::Tareas) << QStringLiteral("Tareas Programadas ")
                                << int(Tk9TareasRMAForm::Sides::Tasks) << int(Tk9TareasRMAForm::Page::NewTask);
        QTest::newRow("Citas") << int(CommandId::Citas) << QStringLiteral("Citas Programadas ")
                               << int(Tk9TareasRMAForm::Sides::Appointments)
                               << int(Tk9TareasRMAForm::Page::NewAppointment);
        // The service window's own action is tested instead of a menu command, so this row takes
        // the other branch below.
        QTest::newRow("Prog. Tareas") << int(CommandId::Servicio) << QStringLiteral("Citas y Tareas")
                                      << int(Tk9TareasRMAForm::Sides::Both) << int(Tk9TareasRMAForm::Page::NewTask);
    }
    void theSchedulingWindowOpensOnTheSideAsked()
    {
        QFETCH(int, command);
        QFETCH(QString, title);
        QFETCH(int, sides);
        QFETCH(int, page);
        QString shownTitle;
        // -1 is not a value of either enum, so if the handler never runs, the comparisons below
        // fail.
        int shownSides = -1;
        int shownPage = -1;
        bool modal = false;
        test::whenModal<Tk9TareasRMAForm>([&](Tk9TareasRMAForm *window) {
            shownTitle = window->windowTitle();
            shownSides = int(window->sides());
            shownPage = int(window->currentPage());
            modal = window->isModal();
            window->reject();
        });
        const auto id = static_cast<CommandId>(command);
        if (id == CommandId::Servicio) {
            // The service window is built straight from the registry factory with no parent.
            // unique_ptr deletes it when the branch ends, after the scheduling window it opened
            // has been rejected.
            std::unique_ptr<QDialog> service(CommandRegistry::instance().factory(id)(nullptr));
            QAction *tasks = service->findChild<QAction *>(QStringLiteral("TBProgTareas"));
            QVERIFY(tasks && tasks->isEnabled());
            // The scheduling window opens modal from here, so the handler above reads and rejects
            // it before the comparisons run.
            tasks->trigger();
        } else {
            Tk9MainMenuForm main;
            main.showMenus();
            main.updateCommands();
            QVERIFY(main.menuAction(id)->isEnabled());
            QVERIFY(main.runCommand(id));
        }
        QCOMPARE(shownTitle, title);
        QCOMPARE(shownSides, sides);
        QCOMPARE(shownPage, page);
        QVERIFY(modal);
    }
};

QTEST_MAIN(WorkWindowsTest)
#include "tst_workwindows.moc"
