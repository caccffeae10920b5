// The log-in dialog over the log-in checks: what the user sees, and when it asks for the
// end of the program.
#include "AppFixture.h"
#include "app/Tk9PasswordForm.h"
#include "controls/FormFixture.h"
#include "data/Query.h"
#include "support/StrictMessages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace k9;

namespace {

// Messages are compared to these texts exactly, so any change in wording breaks the tests.
const QString kWrong = QStringLiteral("Usuario no registrado o clave incorrecta. Intente de nuevo.");
const QString kRefused = QStringLiteral("El acceso a este módulo no está autorizado por el administrador.");
const QString kBlocked = QStringLiteral(
    "El acceso al sistema ha sido bloqueado. Ha superado el máximo número de intentos para introducir la clave.");

} // namespace

class PasswordFormTest : public QObject
{
    Q_OBJECT

    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    std::unique_ptr<test::AppWorkspace> m_workspace;

    QPushButton *button(Tk9PasswordForm &form, const char *name)
    {
        // Looked up by object name; a missing name gives null.
        return form.findChild<QPushButton *>(QString::fromLatin1(name));
    }

    // Types `password` into the key box (ASCII) and presses Enter there.
    void enter(Tk9PasswordForm &form, const QString &user, const QString &password)
    {
        form.userName()->setText(user);
        // Cleared first so each try starts empty and is not appended to the last key.
        form.usersKey()->clear();
        // Focus must be on the key box so the typing and the Enter both land there.
        QVERIFY(test::focusOn(form.usersKey()));
        test::typeIntoFocus(&form, password);
        test::pressOnFocus(&form, Qt::Key_Return);
    }

private slots:
    void initTestCase() { m_workspace = std::make_unique<test::AppWorkspace>(); }

    void init()
    {
        test::resetProcessState();
        m_messages.clear();
    }

    void theDialogAsItStarts()
    {
        Tk9PasswordForm form;
        // ready means the users table was found; compare
        // aMissingUsersTableEndsTheProgramBeforeTheDialog.
        QVERIFY(form.ready());
        QCOMPARE(form.windowTitle(), QStringLiteral("Acceso Restringido"));
        QCOMPARE(form.userName()->objectName(), QStringLiteral("UserName"));
        // The user box starts filled, so a user who only types the key logs in as that name.
        QCOMPARE(form.userName()->text(), QStringLiteral("DEMO"));
        QCOMPARE(form.usersKey()->objectName(), QStringLiteral("UsersKey"));
        QCOMPARE(form.usersKey()->echoMode(), QLineEdit::Password);
        QCOMPARE(button(form, "BAceptar001")->text(), QStringLiteral("&Aceptar"));
        QCOMPARE(button(form, "BCancelar002")->text(), QStringLiteral("&Cancelar"));
        QCOMPARE(form.helpTopic(), 20);
        // The lock stays closed until a user is accepted.
        QVERIFY(!form.lockOpen());
        QVERIFY(form.findChild<QLabel *>(QStringLiteral("PanelMayusculas")));

        QVERIFY(test::showActive(&form));
        // Focus starts on the key box, not the user box.
        QVERIFY(form.usersKey()->hasFocus());
        // Lower case typed with or without Shift ends up upper case: "de", Shift+M and "o" give
        // "DEMO", and "ñ" gives "Ñ".
        test::typeIntoFocus(&form, QStringLiteral("de"));
        test::pressOnFocus(&form, Qt::Key_M, Qt::ShiftModifier);
        test::typeIntoFocus(&form, QStringLiteral("o"));
        QCOMPARE(form.usersKey()->text(), QStringLiteral("DEMO")); // kept in upper case
        test::typeIntoFocus(&form, QStringLiteral("ñ"));
        QCOMPARE(form.usersKey()->text(), QStringLiteral("DEMOÑ"));
    }

    // Only the keyboard: the user's name, Enter to the key, the key, Enter accepts.
    void theKeyboardAloneLogsIn()
    {
        Tk9PasswordForm form;
        QVERIFY(test::showActive(&form));
        QVERIFY(test::focusOn(form.userName()));
        form.userName()->selectAll();
        // The user name is kept as typed: the session gets "master" in lower case while the key
        // box upper-cases its own text.
        test::typeIntoFocus(&form, QStringLiteral("master"));
        test::pressOnFocus(&form, Qt::Key_Return);
        // Enter in the user box moves focus to the key box instead of accepting.
        QCOMPARE(QApplication::focusWidget(), form.usersKey());
        test::typeIntoFocus(&form, QStringLiteral("master"));
        // The keypad Enter accepts as well as Return.
        test::pressOnFocus(&form, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(form.isAccepted());
        QCOMPARE(session().UsuarioActual, QStringLiteral("master"));
        QVERIFY(m_messages.entries().isEmpty());
    }

    void anAcceptedUserOpensTheLockAndTheDialogClosesHalfASecondLater()
    {
        Tk9PasswordForm form;
        QSignalSpy end(&form, &Tk9PasswordForm::programEndRequested);
        QVERIFY(test::showActive(&form));
        // A lower-case name and key are still accepted, because the key box upper-cases what is
        // typed.
        enter(form, QStringLiteral("demo"), QStringLiteral("demo"));
        QVERIFY(form.isAccepted());
        QVERIFY(form.lockOpen());
        QVERIFY(m_messages.entries().isEmpty());
        QCOMPARE(session().UsuarioActual, QStringLiteral("demo"));
        QVERIFY(session().isAdministrator());
        // Still visible after 200 ms, gone within 2 s: the dialog closes on a delay after it
        // accepts, not at once.
        QTest::qWait(200);
        QVERIFY(form.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 2000);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(end.isEmpty());
    }

    void threeWrongKeysLeaveItOpenTheFourthEndsTheProgram()
    {
        Tk9PasswordForm form;
        QSignalSpy end(&form, &Tk9PasswordForm::programEndRequested);
        QVERIFY(test::showActive(&form));
        // After each of the first three wrong keys the dialog stays up, focus returns to the key
        // box and the whole key is selected, so the next typing replaces it.
        for (int i = 0; i < 3; ++i) {
            enter(form, QStringLiteral("DEMO"), QStringLiteral("MALA"));
            QVERIFY(form.isVisible());
            QVERIFY(form.usersKey()->hasFocus());
            QCOMPARE(form.usersKey()->selectedText(), QStringLiteral("MALA"));
        }
        // Three failures give three identical messages and no end request.
        QCOMPARE(m_messages.texts(), (QStringList{kWrong, kWrong, kWrong}));
        QVERIFY(end.isEmpty());
        // The fourth failure reports the block, asks for the end once and hides the dialog without
        // accepting.
        enter(form, QStringLiteral("DEMO"), QStringLiteral("MALA"));
        QCOMPARE(m_messages.texts().last(), kBlocked);
        QCOMPARE(end.size(), 1);
        QVERIFY(!form.isVisible());
        QVERIFY(!form.isAccepted());
    }

    void aRefusedUserEndsTheProgram()
    {
        auto db = Database::open(m_workspace->dirs.data, Database::OpenMode::Existing);
        // A user with AccesoAdm false; the key is stored through CodificarClave, the same form the
        // dialog checks the typed key against.
        QVERIFY(insertRow(*db, QStringLiteral("Susuarios"),
                          {{QStringLiteral("Nombre"), QStringLiteral("VENDEDOR")},
                           {QStringLiteral("Code"), 7},
                           {QStringLiteral("Clave"), CodificarClave(QStringLiteral("VENTAS"))},
                           {QStringLiteral("Status"), 0},
                           {QStringLiteral("AccesoAdm"), false}}));
        Tk9PasswordForm form;
        QSignalSpy end(&form, &Tk9PasswordForm::programEndRequested);
        QVERIFY(test::showActive(&form));
        enter(form, QStringLiteral("VENDEDOR"), QStringLiteral("VENTAS"));
        // The key is right, yet only the refusal message appears, the end is requested and no user
        // code is kept.
        QCOMPARE(m_messages.texts(), QStringList{kRefused});
        QCOMPARE(end.size(), 1);
        QVERIFY(!form.isVisible());
        QCOMPARE(session().CodigoUsuario, 0);
    }

    void leavingWithoutAUserEndsTheProgram_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancelar") << QStringLiteral("cancel");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("close box") << QStringLiteral("close");
    }

    void leavingWithoutAUserEndsTheProgram()
    {
        QFETCH(QString, how);
        Tk9PasswordForm form;
        QSignalSpy end(&form, &Tk9PasswordForm::programEndRequested);
        QVERIFY(test::showActive(&form));
        // Cancel, Escape and the close box must all take the same way out.
        if (how == u"cancel")
            button(form, "BCancelar002")->click();
        else if (how == u"escape")
            test::press(Qt::Key_Escape);
        else
            form.close();
        QCOMPARE(end.size(), 1);
        QVERIFY(!form.isVisible());
        // Leaving asks for the end without any message.
        QVERIFY(m_messages.entries().isEmpty());
    }

    void aMissingUsersTableEndsTheProgramBeforeTheDialog()
    {
        test::ScratchDir empty;
        // The data directory lies in an empty scratch directory, so it holds no users table.
        Tk9PasswordForm form(nullptr, empty.dir(QStringLiteral("Data")));
        // The form reports not ready with one error message and is never shown.
        QVERIFY(!form.ready());
        QCOMPARE(m_messages.entries().size(), 1);
        QCOMPARE(m_messages.entries().first().kind, MessageKind::Error);
    }
};

QTEST_MAIN(PasswordFormTest)
#include "tst_passwordform.moc"
