// "Filtros" of the consultation on a copy of the demo company: the dialog shows the criteria it
// is given and hands back what it holds, each code field checks its code in its own table
// when left (its name beside it, an unknown code refused), the lookup buttons and the serial
// search fill the fields, and "&Cancelar" empties everything.
#include "controls/VorelDateEdit.h"
#include "controls/VorelEdit.h"
#include "core/Messages.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "queries/ListKinds.h"
#include "queries/consultation/ui/Tk9FiltroConsultaForm.h"
#include "support/DemoCopy.h"
#include "support/FocusKeys.h"
#include "support/FormChildren.h"
#include "support/ScriptedBrowser.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace k9;

class TestFiltroConsulta : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ScratchDir> m_scratch;
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    test::ScriptedRunner m_runner;
    std::unique_ptr<Tk9FiltroConsultaForm> m_form;

    template<typename T>
    T *child(const QString &name)
    {
        return test::namedChild<T>(m_form.get(), qPrintable(name));
    }
    template<typename T>
    T *child(const char *name)
    {
        return test::namedChild<T>(m_form.get(), name);
    }

    // The first code of `table` and its name, read straight from the company's tables.
    QPair<QString, QString> firstRow(const QString &table, const QString &codeField, const QString &nameField,
                                     bool module)
    {
        auto db = m_scratch->database(module ? paths().DirRMA : paths().DirDatos);
        Query q(*db);
        // Table and field names come from the test's own table of cases.
        const Status s = q.run(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1 LIMIT 1")
                                   .arg(codeField, nameField, table));
        if (!s || !q.next())
            return {};
        return {q.text(codeField), q.text(nameField)};
    }

    void open()
    {
        m_form = std::make_unique<Tk9FiltroConsultaForm>();
        m_form->setBrowserRunner(&m_runner);
        m_form->load(ConsultaCriteria{});
        QVERIFY(test::showActive(m_form.get()));
    }

    static ConsultaCriteria everything()
    {
        ConsultaCriteria c;
        c.serial = QStringLiteral("SN-77");
        c.employeeCode = QStringLiteral("E1");
        c.employeeName = QStringLiteral("Ana Pérez");
        c.hostProductCode = QStringLiteral("P1");
        c.hostProductName = QStringLiteral("Monitor");
        c.serviceProductCode = QStringLiteral("G1");
        c.serviceProductName = QStringLiteral("Fuente");
        c.clientCode = QStringLiteral("C1");
        c.clientName = QStringLiteral("José Núñez");
        c.issueFrom = QDate(2026, 1, 1);
        c.issueTo = QDate(2026, 1, 31);
        c.deliveryFrom = QDate(2026, 2, 1);
        c.deliveryTo = QDate(2026, 2, 28);
        for (int i = 0; i < kConsultaBoxes; i += 2)
            c.boxes[size_t(i)] = true;
        return c;
    }

private slots:
    void init()
    {
        m_messages.restart();
        m_runner = test::ScriptedRunner();
        m_scratch = std::make_unique<test::ScratchDir>();
        QVERIFY(test::copyDemoWorkspace(m_scratch->path()));
        QCOMPARE(loadWorkspace(m_scratch->path()), StartupResult::Ready);
    }
    void cleanup()
    {
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
        m_form.reset();
        m_scratch.reset();
    }

    // Every value and box goes in and comes back where it was; the boxes are those the
    // criteria name.
    void showsAndHandsBackTheCriteria()
    {
        STEP(open());
        const ConsultaCriteria c = everything();
        m_form->load(c);
        QCOMPARE(m_form->criteria(), c);
        QCOMPARE(child<QLabel>("LDescCliente")->text(), c.clientName);
        QCOMPARE(child<TVorelDateEdit>("GHasta")->date(), c.deliveryTo);
        // The boxes by their captions: CB5 is "Garantía", CB6 "Entregados", CB14 the approved.
        const QList<QPair<ConsultaBox, QString>> captions{
            {ConsultaBox::Garantia, QStringLiteral("Garantía")},
            {ConsultaBox::Entregados, QStringLiteral("Entregados")},
            {ConsultaBox::Anulados, QStringLiteral("Anulados")},
            {ConsultaBox::SinPago, QStringLiteral("Sin Pago")},
            {ConsultaBox::Aprobados, QStringLiteral("Aprobados / Finalizados")},
            {ConsultaBox::PorAprobar, QStringLiteral("Por Aprobar / No Finalizados")},
        };
        for (const auto &[box, caption] : captions) {
            ConsultaCriteria one;
            one.setBox(box, true);
            m_form->load(one);
            QCheckBox *cb = child<QCheckBox>(QStringLiteral("CB") + QString::number(int(box) + 1));
            QCOMPARE(cb->text(), caption);
            QVERIFY(cb->isChecked());
            QCOMPARE(m_form->criteria(), one);
        }
    }

    // "&Cancelar" from the keyboard: nothing left, marked cancelled, closed. "&Aceptar" keeps it.
    void cancelEmptiesEverything()
    {
        STEP(open());
        m_form->load(everything());
        test::pressMnemonic(m_form.get(), Qt::Key_C);
        QTRY_VERIFY(!m_form->isVisible());
        QVERIFY(m_form->cancelled());
        QCOMPARE(m_form->criteria(), ConsultaCriteria{});
        QCOMPARE(child<QLabel>("LDescTecnico")->text(), QStringLiteral("..."));
        QVERIFY(!child<QCheckBox>("CB1")->isChecked());

        m_form->load(everything());
        QVERIFY(!m_form->cancelled());
        QVERIFY(test::showActive(m_form.get()));
        test::pressMnemonic(m_form.get(), Qt::Key_A);
        QTRY_VERIFY(!m_form->isVisible());
        QVERIFY(!m_form->cancelled());
        QCOMPARE(m_form->criteria(), everything());
    }

    void codeLeft_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("codeField");
        QTest::addColumn<QString>("nameField");
        QTest::addColumn<bool>("module");
        QTest::newRow("employee") << QStringLiteral("EFTecnico") << QStringLiteral("SVendedores") << QStringLiteral("FV_CODIGO") << QStringLiteral("FV_DESCRIPCION") << false;
        QTest::newRow("host product") << QStringLiteral("EFProducto") << QStringLiteral("SInventario") << QStringLiteral("FI_CODIGO") << QStringLiteral("FI_DESCRIPCION") << false;
        QTest::newRow("service product") << QStringLiteral("EFProducto2") << QStringLiteral("k9RMAInventario") << QStringLiteral("FIR_CODIGO") << QStringLiteral("FIR_DESCRIPCION")
                                         << true;
        QTest::newRow("client") << QStringLiteral("EFCliente") << QStringLiteral("SClientes") << QStringLiteral("FC_CODIGO") << QStringLiteral("FC_DESCRIPCION") << false;
    }

    // A code typed and left is looked for in the field's own table: found, its name beside
    // it and in the criteria; not there, refused and emptied.
    void codeLeft()
    {
        QFETCH(QString, field);
        QFETCH(QString, table);
        QFETCH(QString, codeField);
        QFETCH(QString, nameField);
        QFETCH(bool, module);
        const auto [code, name] = firstRow(table, codeField, nameField, module);
        QVERIFY2(!code.isEmpty(), "the demo has no row there");
        STEP(open());
        auto *edit = child<TVorelEdit>(field);
        QLabel *nameLabel = child<QLabel>(QStringLiteral("LDesc") + field.mid(2));
        STEP(test::typeAndPress(m_form.get(), edit, code, Qt::Key_Tab));
        QTRY_COMPARE(nameLabel->text(), name);
        const ConsultaCriteria c = m_form->criteria();
        const QStringList held{c.employeeCode + c.hostProductCode + c.serviceProductCode + c.clientCode,
                               c.employeeName + c.hostProductName + c.serviceProductName + c.clientName};
        QCOMPARE(held, (QStringList{code, name}));

        edit->clear();
        STEP(test::typeAndPress(m_form.get(), edit, QStringLiteral("NOHAY99"), Qt::Key_Tab));
        QTRY_VERIFY(edit->text().isEmpty());
        QCOMPARE(nameLabel->text(), QStringLiteral("..."));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Código  [NOHAY99]  no encontrado")});
        QCOMPARE(m_form->criteria(), ConsultaCriteria{});
    }

    // The lookup button shows the client list and puts the chosen code and its name in place;
    // the serial button puts what the serial search took, and nothing when it took nothing.
    void buttonsFillTheFields()
    {
        const auto [code, name] = firstRow(QStringLiteral("SClientes"), QStringLiteral("FC_CODIGO"),
                                           QStringLiteral("FC_DESCRIPCION"), false);
        STEP(open());
        m_runner.chooseKey = code;
        QTest::mouseClick(child<QPushButton>("AtachBCliente"), Qt::LeftButton);
        QCOMPARE(m_runner.kinds, QList<int>{listkind::Clientes});
        QCOMPARE(child<TVorelEdit>("EFCliente")->text(), code);
        QCOMPARE(child<QLabel>("LDescCliente")->text(), name);

        QStringList presets;
        QString taken = QStringLiteral("SN-0042");
        m_form->setSerialSearch([&](QWidget *, const QString &preset) {
            presets << preset;
            return taken;
        });
        QTest::mouseClick(child<QPushButton>("AtachBSerial"), Qt::LeftButton);
        taken.clear();
        QTest::mouseClick(child<QPushButton>("AtachBSerial"), Qt::LeftButton);
        QCOMPARE(presets, (QStringList{QString(), QStringLiteral("SN-0042")}));
        QCOMPARE(m_form->criteria().serial, QStringLiteral("SN-0042"));
    }
};

QTEST_MAIN(TestFiltroConsulta)
#include "tst_filtroconsulta.moc"
