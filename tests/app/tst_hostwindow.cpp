// The host-window launcher (the workspace directories come back whatever the window does)
// and the customer window it opens for the reception.
#include "AppFixture.h"
#include "app/Customers.h"
#include "app/HostWindow.h"
#include "app/Tk9ClientesForm.h"
#include "controls/VorelWaitForm.h"
#include "support/FocusKeys.h"
#include "data/Query.h"
#include "support/StrictMessages.h"

#include <QLineEdit>
#include <QPushButton>

#include <stdexcept>

using namespace k9;

namespace {

// The nine directories the launcher keeps, each changed to something else.
void scribbleOverTheWorkspace()
{
    // paths() is process-wide state; every listed directory gets the same foreign value, so any
    // directory the launcher fails to restore shows in the comparisons.
    WorkspacePaths &p = paths();
    for (QString *dir : {&p.DirDatos, &p.DirHistoria, &p.DirFormas, &p.DirSistema, &p.DirLocal, &p.DirReportes,
                         &p.DirFormatos, &p.DirRMA, &p.DirHistorialRMA})
        *dir = QStringLiteral("/otra/empresa/");
}

} // namespace

// Shares one workspace, one registered wait form and one stored customer C001 across all tests.
// Rows added by earlier tests (C002, C777, C003) stay in the database for later ones.
class HostWindowTest : public QObject
{
    Q_OBJECT

    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    std::unique_ptr<test::AppWorkspace> m_workspace;
    // Its address is given to setHostWaitForm, so the launcher shows and hides this widget.
    TVorelWaitForm m_wait; // the start-up wait window

    // The row of SClientes with `code`, as "name|address|phone|rif|nit|status"; empty when none.
    QString customerRow(const QString &code)
    {
        // Opens the existing data directory fresh for each lookup, so it sees what the code under
        // test has committed.
        auto db = Database::open(m_workspace->dirs.data, Database::OpenMode::Existing);
        Query q(*db);
        // The code is bound as :code. A failed query or a missing row both give an empty string.
        if (!q.run(QStringLiteral("SELECT * FROM SClientes WHERE FC_CODIGO = :code"), {{QStringLiteral(":code"), code}})
            || !q.next())
            return QString();
        QStringList fields;
        // Example: C001 stored with only a name gives "Ferretería El Tornillo|||||1", with empty
        // address, phone, rif and nit fields and status 1.
        for (const char *f : {"FC_DESCRIPCION", "FC_DIRECCION1", "FC_TELEFONO", "FC_RIF", "FC_NIT"})
            fields << q.text(QString::fromLatin1(f));
        fields << QString::number(q.integer(QStringLiteral("FC_STATUS")));
        return fields.join(u'|');
    }

private slots:
    void initTestCase()
    {
        // Made in initTestCase so it lives for the whole run rather than per test.
        m_workspace = std::make_unique<test::AppWorkspace>();
        setHostWaitForm(&m_wait);
        // Only the code and name are given; the other fields come out empty.
        NewCustomer first{QStringLiteral("C001"), QStringLiteral("Ferretería El Tornillo")};
        QCOMPARE(addCustomer(m_workspace->dirs.data, first), CustomerProblem::None);
    }

    void init() { m_messages.clear(); }

    void theLauncherPutsTheDirectoriesBack_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("messages");
        // body picks what the window does; only a throw adds a message.
        QTest::newRow("window closed") << QStringLiteral("ok") << true << 0;
        QTest::newRow("window failed") << QStringLiteral("fail") << false << 0;
        QTest::newRow("window threw") << QStringLiteral("throw") << false << 1;
    }

    void theLauncherPutsTheDirectoriesBack()
    {
        QFETCH(QString, body);
        QFETCH(bool, result);
        QFETCH(int, messages);
        const WorkspacePaths before = paths();
        QString waitWhileRunning;
        bool waitVisible = false;
        // The body records whether the wait form is visible and what it says while it runs, then
        // spoils the directories before it returns or throws.
        const bool answered = runHostWindow(QStringLiteral("Proveedores"), [&]() -> bool {
            waitVisible = m_wait.isVisible();
            waitWhileRunning = m_wait.text();
            scribbleOverTheWorkspace();
            if (body == u"throw")
                throw std::runtime_error("K9DLL25 no responde");
            return body == u"ok";
        });
        // The launcher returns the body's result, and false when the body throws.
        QCOMPARE(answered, result);
        QVERIFY(waitVisible);
        QCOMPARE(waitWhileRunning, QStringLiteral("Espere cargando, Proveedores ..."));
        // The wait form is hidden again on every outcome.
        QVERIFY(!m_wait.isVisible());
        QCOMPARE(paths().DirDatos, before.DirDatos);
        QCOMPARE(paths().DirHistoria, before.DirHistoria);
        QCOMPARE(paths().DirFormas, before.DirFormas);
        QCOMPARE(paths().DirSistema, before.DirSistema);
        QCOMPARE(paths().DirLocal, before.DirLocal);
        QCOMPARE(paths().DirReportes, before.DirReportes);
        QCOMPARE(paths().DirFormatos, before.DirFormatos);
        QCOMPARE(paths().DirRMA, before.DirRMA);
        QCOMPARE(m_messages.entries().size(), messages);
        if (messages)
            QCOMPARE(m_messages.texts().first(),
                     QStringLiteral("No se pudo abrir la ventana Proveedores: K9DLL25 no responde"));
    }

    void theCustomerChecks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("message");
        QTest::newRow("no code") << QString() << QStringLiteral("Ana") << int(CustomerProblem::CodeMissing)
                                 << QStringLiteral("Indique el código del cliente.");
        // Codes are trimmed, so blanks count as missing. The next row shows that " c001 " is also
        // upper-cased before the lookup, and the message shows it as C001.
        QTest::newRow("blank code") << QStringLiteral("   ") << QStringLiteral("Ana") << int(CustomerProblem::CodeMissing)
                                    << QStringLiteral("Indique el código del cliente.");
        QTest::newRow("code taken") << QStringLiteral("C001") << QStringLiteral("Ana") << int(CustomerProblem::CodeTaken)
                                    << QStringLiteral("Ya existe un cliente con el código C001. Indique otro código.");
        QTest::newRow("code taken, typed otherwise")
            << QStringLiteral(" c001 ") << QStringLiteral("Ana") << int(CustomerProblem::CodeTaken)
            << QStringLiteral("Ya existe un cliente con el código C001. Indique otro código.");
        QTest::newRow("no name") << QStringLiteral("C900") << QStringLiteral("  ") << int(CustomerProblem::NameMissing)
                                 << QStringLiteral("Indique el nombre del cliente.");
    }

    void theCustomerChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(int, problem);
        QFETCH(QString, message);
        // Braced NewCustomer with code and name only; each row must produce exactly one message.
        QCOMPARE(int(addCustomer(m_workspace->dirs.data, {code, name})), problem);
        QCOMPARE(m_messages.texts(), QStringList{message});
        // Every refused row leaves C001 unchanged and stores nothing under C900.
        QCOMPARE(customerRow(QStringLiteral("C001")), QStringLiteral("Ferretería El Tornillo|||||1"));
        QCOMPARE(customerRow(QStringLiteral("C900")), QString());
    }

    void aNewCustomerIsStoredWhole()
    {
        // The code is stored trimmed and upper-cased as C002, and the name without its trailing
        // space.
        const NewCustomer c{QStringLiteral(" c002"), QStringLiteral("José Pérez "), QStringLiteral("Av. Bolívar 12"),
                            QStringLiteral("0212-5550101"), QStringLiteral("V-12345678-9"), QStringLiteral("123")};
        QCOMPARE(addCustomer(m_workspace->dirs.data, c), CustomerProblem::None);
        QVERIFY(m_messages.entries().isEmpty());
        QCOMPARE(customerRow(QStringLiteral("C002")),
                 QStringLiteral("José Pérez|Av. Bolívar 12|0212-5550101|V-12345678-9|123|1"));
    }

    void aMissingCustomerTableIsTold()
    {
        // A scratch Data directory without the customer table gives NotSaved with one Error
        // message.
        test::ScratchDir empty;
        QCOMPARE(addCustomer(empty.dir(QStringLiteral("Data")), {QStringLiteral("C1"), QStringLiteral("Ana")}),
                 CustomerProblem::NotSaved);
        QCOMPARE(m_messages.entries().size(), 1);
        QCOMPARE(m_messages.entries().first().kind, MessageKind::Error);
    }

    // The customer window with the keyboard alone: Enter goes from field to field (Down
    // too), Enter on "&Aceptar" stores the customer; Escape leaves without storing.
    void theCustomerWindowByKeyboard()
    {
        Tk9ClientesForm form(nullptr, m_workspace->dirs.data);
        QVERIFY(test::showActive(&form));
        // Focus starts on the code field.
        QCOMPARE(QApplication::focusWidget(), form.field(QStringLiteral("ECodigo")));
        test::typeIntoFocus(&form, QStringLiteral("C777"));
        test::pressOnFocus(&form, Qt::Key_Return);
        test::typeIntoFocus(&form, QStringLiteral("Ñandú Óptica"));
        test::pressOnFocus(&form, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), form.field(QStringLiteral("EDireccion")));
        test::pressOnFocus(&form, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), form.field(QStringLiteral("ENombre")));
        // Five Returns from ENombre move through the remaining fields onto BAceptar001.
        for (int i = 0; i < 5; ++i)
            test::pressOnFocus(&form, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.findChild<QPushButton *>(QStringLiteral("BAceptar001")));
        // Return on the focused button stores the customer and closes the form.
        test::pressOnFocus(&form, Qt::Key_Return);
        QCOMPARE(form.addedCode(), QStringLiteral("C777"));
        QVERIFY(!form.isVisible());
        QCOMPARE(customerRow(QStringLiteral("C777")), QStringLiteral("Ñandú Óptica|||||1"));

        Tk9ClientesForm other(nullptr, m_workspace->dirs.data);
        QVERIFY(test::showActive(&other));
        test::typeIntoFocus(&other, QStringLiteral("C778"));
        // Escape closes without storing, so C778 stays absent and no message is added in the whole
        // test.
        test::pressOnFocus(&other, Qt::Key_Escape);
        QVERIFY(!other.isVisible());
        QCOMPARE(customerRow(QStringLiteral("C778")), QString());
        QVERIFY(m_messages.entries().isEmpty());
    }

    void theReceptionAddsACustomerThroughTheLauncher()
    {
        const WorkspacePaths before = paths();
        QString waitSeen;
        // The handler runs once a Tk9ClientesForm is shown modally inside runCustomerWindow below.
        test::whenModal<Tk9ClientesForm>([&](Tk9ClientesForm *form) {
            // The wait form is expected to be hidden already while the customer window is up.
            waitSeen = m_wait.isVisible() ? m_wait.text() : QStringLiteral("<hidden>");
            QCOMPARE(form->windowTitle(), QStringLiteral("Clientes"));
            QCOMPARE(form->helpTopic(), 25);
            // A taken code keeps the window open on the code.
            form->field(QStringLiteral("ECodigo"))->setText(QStringLiteral("C001"));
            form->field(QStringLiteral("ENombre"))->setText(QStringLiteral("Luisa Díaz"));
            // The taken code C001 adds one message and keeps the form open; the retry with C003
            // and a phone then succeeds.
            form->aceptar();
            QVERIFY(form->isVisible());
            form->field(QStringLiteral("ECodigo"))->setText(QStringLiteral("C003"));
            form->field(QStringLiteral("ETelefono"))->setText(QStringLiteral("0414-1234567"));
            form->findChild<QPushButton *>(QStringLiteral("BAceptar001"))->click();
        });
        QString code;
        // On success runCustomerWindow returns true and writes the stored code.
        QVERIFY(runCustomerWindow(nullptr, &code));
        QCOMPARE(code, QStringLiteral("C003"));
        QCOMPARE(customerRow(QStringLiteral("C003")), QStringLiteral("Luisa Díaz||0414-1234567|||1"));
        QCOMPARE(m_messages.entries().size(), 1); // the taken code
        // The wait went once the window was up.
        QCOMPARE(waitSeen, QStringLiteral("<hidden>"));
        // The data directory is back as before, as the launcher restores it.
        QCOMPARE(paths().DirDatos, before.DirDatos);

        // Rejecting the form makes runCustomerWindow return false.
        test::whenModal<Tk9ClientesForm>([](Tk9ClientesForm *form) { form->reject(); });
        QVERIFY(!runCustomerWindow(nullptr, &code));
    }
};

QTEST_MAIN(HostWindowTest)
#include "tst_hostwindow.moc"
