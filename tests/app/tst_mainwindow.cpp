// The main window on a workspace, as the user meets it: no menu until the log-in dialog
// accepts a user, then the menus and the tool bar; the end of the program; the help.
#include "AppFixture.h"
#include "app/Tk9AcercaDeForm.h"
#include "app/Tk9MainMenuForm.h"
#include "app/Tk9PasswordForm.h"
#include "controls/FormFixture.h"
#include "controls/HelpWindow.h"
#include "support/StrictMessages.h"

#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolBar>

using namespace k9;

// Each test builds its own Tk9MainMenuForm, while the workspace is made once for the whole run and
// the process state is reset before every test, so no test carries another's log-in.
class MainWindowTest : public QObject
{
    Q_OBJECT

    test::StrictMessages m_messages;
    // Declared after m_messages, so it is built after it and destroyed before it; tests read
    // m_messages.entries() afterwards to check what was or was not reported.
    MessageSinkGuard m_guard{&m_messages};
    // Created in initTestCase, not per test, so every test function in the run shares one
    // workspace.
    std::unique_ptr<test::AppWorkspace> m_workspace;

    static QStringList menuBarCaptions(Tk9MainMenuForm &window)
    {
        // Texts come back in menu bar order with their mnemonic ampersands; an empty list means no
        // menu has been built yet.
        QStringList out;
        for (QAction *a : window.menuBar()->actions())
            out << a->text();
        return out;
    }

    static bool anyToolButtonVisible(Tk9MainMenuForm &window)
    {
        for (QAction *a : window.toolBar()->actions()) {
            // Separators do not count, so a tool bar holding only separators still reports no
            // visible button.
            if (a->isVisible() && !a->isSeparator())
                return true;
        }
        return false;
    }

    // Shows the window and waits for its log-in dialog.
    static Tk9PasswordForm *showAndWaitForLogIn(Tk9MainMenuForm &window)
    {
        // A zero delay lets the dialog come without waiting out the timer that
        // theLogInComesWithoutAnActivation exercises with a nonzero delay.
        window.setLoginDelay(0);
        if (!test::showActive(&window))
            return nullptr;
        // The dialog is made after the show, not during it, so this polls until it exists and is
        // visible; on timeout the helper returns null and the caller's QVERIFY fails.
        if (!QTest::qWaitFor([&] { return window.passwordForm() && window.passwordForm()->isVisible(); }))
            return nullptr;
        return window.passwordForm();
    }

    // Logs `user` in through the dialog.
    static bool logIn(Tk9MainMenuForm &window, const QString &user, const QString &password)
    {
        Tk9PasswordForm *form = showAndWaitForLogIn(window);
        if (!form)
            return false;
        form->userName()->setText(user);
        // Relies on the dialog putting focus on its key box when shown, which tst_passwordform
        // checks.
        test::typeIntoFocus(form, password);
        form->findChild<QPushButton *>(QStringLiteral("BAceptar001"))->click();
        // Both conditions are needed: the session must be logged in and the dialog gone, and the
        // dialog closes only about half a second after it accepts, so the bound is 3000 ms.
        return QTest::qWaitFor([&] { return window.isLoggedIn() && !window.passwordForm(); }, 3000);
    }

private slots:
    void initTestCase() { m_workspace = std::make_unique<test::AppWorkspace>(); }

    void init()
    {
        // Runs before each test and each data row, so every row starts with nobody logged in and
        // no messages.
        test::resetProcessState();
        m_messages.clear();
    }

    void noMenuBeforeTheLogInTheWholeMenuAfterIt_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("administrator");
        // Both users log in with a key equal to the name; only the administrator row expects
        // TitulosCorrelativos and Sistema > Configuración to be visible.
        QTest::newRow("DEMO, the administrator") << QStringLiteral("DEMO") << QStringLiteral("DEMO") << true;
        QTest::newRow("MASTER, code 2") << QStringLiteral("MASTER") << QStringLiteral("MASTER") << false;
    }

    void noMenuBeforeTheLogInTheWholeMenuAfterIt()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, administrator);

        Tk9MainMenuForm window;
        QSignalSpy end(&window, &Tk9MainMenuForm::programEndRequested);
        QSignalSpy loggedIn(&window, &Tk9MainMenuForm::loggedIn);
        QCOMPARE(window.windowTitle(), QStringLiteral("Módulo k9RMA - Garantías y Servicio Técnico"));
        // The dialog does not exist yet because the window has not been shown.
        QVERIFY(!window.passwordForm()); // not before the window is up

        Tk9PasswordForm *form = showAndWaitForLogIn(window);
        QVERIFY(form);
        // Before log-in the dialog is modal and the window offers no menu titles, no visible menu
        // bar and no visible tool button.
        QVERIFY(form->isModal());
        QVERIFY(menuBarCaptions(window).isEmpty());
        QVERIFY(!window.menuBar()->isVisible());
        QVERIFY(!anyToolButtonVisible(window));

        form->userName()->setText(user);
        test::typeIntoFocus(form, password);
        form->findChild<QPushButton *>(QStringLiteral("BAceptar001"))->click();
        // The dialog closes after a delay, hence the retrying check rather than a single one.
        QTRY_VERIFY_WITH_TIMEOUT(window.isLoggedIn() && !window.passwordForm(), 3000);

        // loggedIn must fire exactly once per accepted log-in.
        QCOMPARE(loggedIn.size(), 1);
        QCOMPARE(menuBarCaptions(window),
                 (QStringList{QStringLiteral("&Mantenimiento"), QStringLiteral("&RMA"), QStringLiteral("&Operaciones"),
                              QStringLiteral("&Informes"), QStringLiteral("&Sistema")}));
        QVERIFY(window.menuBar()->isVisible());
        // After log-in every tool bar action is visible, separators included.
        for (QAction *a : window.toolBar()->actions())
            QVERIFY(a->isVisible());
        QCOMPARE(window.menuAction(CommandId::TitulosCorrelativos)->isVisible(), administrator);
        QCOMPARE(window.menu({QStringLiteral("&Sistema"), QStringLiteral("&Configuración")})->menuAction()->isVisible(),
                 administrator);
        // The session keeps the name as typed in the user box.
        QCOMPARE(session().UsuarioActual, user);
        QVERIFY(end.isEmpty());
        QVERIFY(m_messages.entries().isEmpty()); // the demo options ask for reminders: none is registered
    }

    // Some window managers and remote sessions never activate the window: the log-in still
    // comes, a second after the first show, and an activation that comes later starts no
    // second one.
    void theLogInComesWithoutAnActivation()
    {
        // What such a desktop does: the window is shown, the activation never reaches it.
        struct NoActivation : QObject
        {
            // Counts the activations swallowed, so the test can prove one was sent and held back.
            int held = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                // Only WindowActivate is stopped; returning true drops it, returning false lets
                // every other event through.
                if (event->type() != QEvent::WindowActivate)
                    return false;
                ++held;
                return true;
            }
        };
        Tk9MainMenuForm window;
        NoActivation desktop;
        window.installEventFilter(&desktop);
        // With activation blocked, only this 200 ms timer can bring the dialog, so its arrival
        // proves the fallback path.
        window.setLoginDelay(200);
        QSignalSpy loggedIn(&window, &Tk9MainMenuForm::loggedIn);
        window.show();
        // The dialog is not created during show; it waits for the delay.
        QVERIFY(!window.passwordForm()); // not at once
        QTRY_VERIFY_WITH_TIMEOUT(window.passwordForm() && window.passwordForm()->isVisible(), 3000);
        QVERIFY(desktop.held > 0); // showing activated it, and the desktop kept that back

        Tk9PasswordForm *form = window.passwordForm();
        // Removed so the activation sent by hand below reaches the window instead of being held.
        window.removeEventFilter(&desktop);
        form->userName()->setText(QStringLiteral("DEMO"));
        test::typeIntoFocus(form, QStringLiteral("DEMO"));
        form->findChild<QPushButton *>(QStringLiteral("BAceptar001"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(window.isLoggedIn() && !window.passwordForm(), 3000);

        // The activation comes at last: no second log-in.
        QEvent activate(QEvent::WindowActivate);
        // sendEvent delivers at once; the 400 ms wait then outlasts the 200 ms delay, so a second
        // dialog started by either the activation or the timer would exist by the checks.
        QApplication::sendEvent(&window, &activate);
        QTest::qWait(400);
        QVERIFY(!window.passwordForm());
        // Counting children as well catches a second dialog that passwordForm() might not return.
        QVERIFY(window.findChildren<Tk9PasswordForm *>().isEmpty());
        QCOMPARE(loggedIn.size(), 1);
    }

    void anActivationBeforeTheSecondIsOutStartsOneLogIn()
    {
        // Here a real activation and the 300 ms timer can both start a log-in; only one dialog may
        // result.
        Tk9MainMenuForm window;
        window.setLoginDelay(300);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY_WITH_TIMEOUT(window.passwordForm() && window.passwordForm()->isVisible(), 3000);
        // 600 ms is twice the delay, leaving time for a second start from whichever source came
        // last.
        QTest::qWait(600); // past both delays
        QCOMPARE(window.findChildren<Tk9PasswordForm *>().size(), 1);
    }

    void aLogInEndedWithoutAUserEndsTheProgram()
    {
        Tk9MainMenuForm window;
        QSignalSpy end(&window, &Tk9MainMenuForm::programEndRequested);
        Tk9PasswordForm *form = showAndWaitForLogIn(window);
        QVERIFY(form);
        // Cancel with no user accepted asks for the end synchronously, with exit code 1 as the
        // signal's first argument.
        form->findChild<QPushButton *>(QStringLiteral("BCancelar002"))->click();
        QCOMPARE(end.size(), 1);
        QCOMPARE(end.first().first().toInt(), 1);
        // The dialog is removed later than the signal, hence QTRY.
        QTRY_VERIFY(!window.passwordForm());
        QVERIFY(!window.isLoggedIn());
        QVERIFY(menuBarCaptions(window).isEmpty());
    }

    void salirEndsTheProgram()
    {
        Tk9MainMenuForm window;
        QVERIFY(logIn(window, QStringLiteral("DEMO"), QStringLiteral("DEMO")));
        QSignalSpy end(&window, &Tk9MainMenuForm::programEndRequested);
        window.menuAction(CommandId::Salir)->trigger();
        QCOMPARE(end.size(), 1);
        // Salir asks for exit code 0, unlike the failed log-in's 1, and hides the window.
        QCOMPARE(end.first().first().toInt(), 0);
        QVERIFY(!window.isVisible());
    }

    void f1ShowsTheMainWindowsTopicAndAyudaTheGeneralOne()
    {
        Tk9MainMenuForm window;
        QVERIFY(logIn(window, QStringLiteral("DEMO"), QStringLiteral("DEMO")));
        // Shown active again so the F1 press is delivered to this window.
        QVERIFY(test::showActive(&window));
        test::press(Qt::Key_F1);
        HelpWindow *help = window.helpWindow();
        QVERIFY(help);
        QCOMPARE(help->currentTopic(), Tk9MainMenuForm::kHelpTopic);
        QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("Menú principal")));

        window.menuAction(CommandId::Ayuda)->trigger();
        // Ayuda reuses the HelpWindow opened by F1 instead of making a second one, and only
        // switches its topic.
        QCOMPARE(window.findChildren<HelpWindow *>().size(), 1);
        QCOMPARE(help->currentTopic(), Tk9MainMenuForm::kGeneralHelpTopic);
        QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("Recepción")));
    }

    // The main window keeps running on Escape; Ctrl+P prints it like any other window.
    void theMainWindowsKeys()
    {
        // The directory lives until the test returns, so the printed file still exists when it is
        // checked.
        QTemporaryDir dir;
        Tk9MainMenuForm window;
        QVERIFY(logIn(window, QStringLiteral("DEMO"), QStringLiteral("DEMO")));
        QVERIFY(test::showActive(&window));
        QSignalSpy end(&window, &Tk9MainMenuForm::programEndRequested);
        // Escape leaves the main window open and requests no end.
        test::pressOnFocus(&window, Qt::Key_Escape);
        QVERIFY(window.isVisible());
        QVERIFY(end.isEmpty());
        // Set only around the Ctrl+P press and unset right after, so no other test prints into
        // this directory.
        qputenv("K9RMA_PRINT_DIR", dir.path().toUtf8());
        test::pressOnFocus(&window, Qt::Key_P, Qt::ControlModifier);
        qunsetenv("K9RMA_PRINT_DIR");
        // lastPrintFile names the file the Ctrl+P print wrote.
        QVERIFY(QFileInfo::exists(window.lastPrintFile()));
        QVERIFY(m_messages.entries().isEmpty());
    }

    void theAboutBoxNamesTheProductAndTheCompany()
    {
        Tk9MainMenuForm window;
        QVERIFY(logIn(window, QStringLiteral("DEMO"), QStringLiteral("DEMO")));
        QString details;
        // Registered before the command runs because the About box is modal and runCommand returns
        // only after it closes; the callback reads the details label and then accepts it.
        test::whenModal<Tk9AcercaDeForm>([&](Tk9AcercaDeForm *about) {
            details = about->findChild<QLabel *>(QStringLiteral("LDetalle"))->text();
            about->accept();
        });
        // runCommand returns true when the command ran.
        QVERIFY(window.runCommand(CommandId::AcercaDe));
        QVERIFY(details.contains(QStringLiteral("Mi Empresa, C.A.")));
        // The details include a line for the logged-in user.
        QVERIFY(details.contains(QStringLiteral("Usuario: DEMO")));
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
