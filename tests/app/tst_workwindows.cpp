// The work windows registered for the main menu's commands, opened through the menu on an
// empty company.
#include "AppFixture.h"
#include "app/Tk9MainMenuForm.h"
#include "reception/ui/Tk9ProductosRMAForm.h"

#include <QAction>
#include <QLabel>

using namespace k9;

class WorkWindowsTest : public QObject
{
    Q_OBJECT

    test::AppWorkspace m_workspace;
    ScriptedMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};

private slots:
    void init()
    {
        test::resetProcessState();
        session().CodigoUsuario = 1;
        m_messages.clear();
        registerWorkWindows();
    }
    void cleanup() { test::resetProcessState(); }

    void theServiceInventoryCommandOpensItsWindow()
    {
        Tk9MainMenuForm main;
        main.showMenus();
        main.updateCommands();
        QVERIFY(main.menuAction(CommandId::InventarioGS)->isEnabled());
        QString title;
        QString count;
        bool modal = false;
        test::whenModal<Tk9ProductosRMAForm>([&](Tk9ProductosRMAForm *window) {
            title = window->windowTitle();
            modal = window->isModal();
            count = window->findChild<QLabel *>(QStringLiteral("PanelRegistros"))->text();
            window->reject();
        });
        QVERIFY(main.runCommand(CommandId::InventarioGS));
        QCOMPARE(title, QStringLiteral("Inventario G&S"));
        QVERIFY(modal);
        QCOMPARE(count, QStringLiteral("    0 Registros."));
        QVERIFY(m_messages.texts().isEmpty());
    }
};

QTEST_MAIN(WorkWindowsTest)
#include "tst_workwindows.moc"
