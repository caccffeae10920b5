// The item detail window built from a hand-edited layout file: controls created in their
// parents, a file that names the wrong class or an edit as a parent, and the user-defined
// fields taking their kind from the controls the file placed.
#include "controls/VorelNumberEdit.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "data/Workspace.h"
#include "reception/LayoutFile.h"
#include "reception/UserFields.h"
#include "reception/ui/Tk9DetalleRecepcionForm.h"
#include "support/FormChildren.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"
#include "support/UserFieldFixture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QtTest>

#include <memory>

using namespace k9;

namespace {

// A hand-written layout in INI form with CRLF lines. Each section names a control and gives its
// place, caption, class and parent. GroupBox7 holds the radio group Peso, whose items sit in the
// separate "@#$Items" section. GarantiaExt names the edit EMonto1 as its parent. Talla goes on
// ScrollBox2. EMonto1 claims a wrong class and out-of-range numbers. Fantasma names a control with
// no user field. "[Roto" has no closing bracket. The last section sizes the form itself.
const QByteArray kLayout = "[GroupBox7]\r\n"
                           "Left=10\r\nTop=500\r\nWidth=300\r\nHeight=140\r\n"
                           "Caption=Extras\r\n"
                           "ClassName=TGroupBox\r\nParent=ScrollBox1\r\n"
                           "[Peso]\r\n"
                           "Left=20\r\nTop=20\r\nWidth=150\r\nHeight=100\r\n"
                           "ItemIndex=1\r\n"
                           "ClassName=TRadioGroup\r\nParent=GroupBox7\r\n"
                           "[Peso@#$Items]\r\n"
                           "Items@#$0=Liviano\r\nItems@#$1=Medio\r\nItems@#$2=Pesado\r\n"
                           "[GarantiaExt]\r\n"
                           "Left=200\r\nTop=30\r\nCaption=Garant\xed" "a extendida\r\n"
                           "ClassName=TCheckBox\r\nParent=EMonto1\r\n"
                           "[Talla]\r\n"
                           "ClassName=TVorelNumberEdit\r\nParent=ScrollBox2\r\n"
                           "[EMonto1]\r\n"
                           "Left=33\r\nTop=-99\r\nWidth=99999999\r\n"
                           "ClassName=TCheckBox\r\nParent=ScrollBox1\r\n"
                           "[Fantasma]\r\n"
                           "ClassName=TButton\r\nParent=ScrollBox1\r\n"
                           "[Roto\r\n"
                           "ClassName=TVorelEdit\r\n"
                           "[Label1]\r\n"
                           "Caption=Recibido por el t\xe9" "cnico :\r\n"
                           "[SelectOnRunTime1]\r\n"
                           "Left=1\r\n"
                           "[k9DetalleRecepcionForm]\r\n"
                           "Width=810\r\nHeight=655\r\n";

} // namespace

// Builds one form after the layout file is written. Every test reads that same form, and the last
// test prepares and accepts it.
class TestDetalleFormLayout : public QObject
{
    Q_OBJECT

    test::ScratchDir m_scratch;
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    std::unique_ptr<Tk9DetalleRecepcionForm> m_form;

    template<typename T>
    T *child(const char *name)
    {
        return test::namedChild<T>(m_form.get(), name);
    }
    // The content widget of ScrollBox1, which is where a layout Parent of ScrollBox1 places its
    // controls.
    QWidget *detailPage() { return child<QScrollArea>("ScrollBox1")->widget(); }

private slots:
    void initTestCase()
    {
        // Three user fields are placed, each tied to a control that the layout file creates:
        // column, control name, type and a placed flag.
        QVERIFY(test::loadWorkspaceWithFields(m_scratch.path(), {{"RMD_ZCAMPO0", "Peso", "Numerico", true},
                                                                 {"RMD_ZCAMPO1", "GarantiaExt", "Booleano", true},
                                                                 {"RMD_ZCAMPO2", "Talla", "Numerico", true}}));
        // The layout path is taken from this directory, so it must be set before the file is
        // written and before the form reads it.
        paths().DirFormaConfig = m_scratch.dir(QStringLiteral("Formas"));
        QFile file(itemLayoutPath(paths().DirFormaConfig));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kLayout);
        file.close();
        // Constructed last, so the form reads both the field definitions and the layout file.
        m_form = std::make_unique<Tk9DetalleRecepcionForm>();
    }
    void cleanup()
    {
        if (m_form->isVisible())
            m_form->cancelar();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    void controlsAreMadeInTheirParents()
    {
        auto *group = child<QGroupBox>("GroupBox7");
        QVERIFY(group);
        // Parent ScrollBox1 resolves to the scroll area's content widget, not to the scroll area
        // itself.
        QCOMPARE(group->parentWidget(), detailPage());
        // All four geometry keys are taken as given.
        QCOMPARE(group->geometry(), QRect(10, 500, 300, 140));
        QCOMPARE(group->title(), QStringLiteral("Extras"));

        auto *peso = child<QGroupBox>("Peso");
        QVERIFY(peso);
        QCOMPARE(peso->parentWidget(), group);
        QCOMPARE(peso->geometry(), QRect(20, 20, 150, 100));
        // The radio group's three items come from its separate Items section and keep their order,
        // so index 2 is Pesado.
        const QList<QAbstractButton *> buttons = peso->findChild<QButtonGroup *>()->buttons();
        QCOMPARE(buttons.size(), 3);
        QCOMPARE(buttons[2]->text(), QStringLiteral("Pesado"));

        // An edit named as the parent: the control goes on the page.
        auto *garantia = child<QCheckBox>("GarantiaExt");
        QVERIFY(garantia);
        // An edit cannot hold children, so a control that names EMonto1 as its parent is placed on
        // the page instead.
        QCOMPARE(garantia->parentWidget(), detailPage());
        // Only Left and Top are given, so only the position is checked.
        QCOMPARE(garantia->pos(), QPoint(200, 30));
        QCOMPARE(garantia->text(), QStringLiteral("Garantía extendida"));

        auto *talla = child<TVorelNumberEdit>("Talla");
        QVERIFY(talla);
        // Talla sits somewhere under the second page's content, not necessarily as a direct child.
        QVERIFY(child<QScrollArea>("ScrollBox2")->widget()->isAncestorOf(talla));

        QCOMPARE(child<QLabel>("Label1")->text(), QStringLiteral("Recibido por el técnico :"));
        // The section named after the form sets the window size.
        QCOMPARE(m_form->size(), QSize(810, 655));
    }

    void untrustedSectionsChangeNothingElse()
    {
        // A wrong ClassName does not replace the control; -99 and out-of-range numbers leave
        // the built-in place.
        auto *advance = child<TVorelNumberEdit>("EMonto1");
        QVERIFY(advance);
        // The valid Left of 33 is applied.
        QCOMPARE(advance->x(), 33);
        // Width 99999999 is ignored, and so is Top -99.
        QVERIFY(advance->width() < 2000);
        QVERIFY(!m_form->findChild<QWidget *>(QStringLiteral("Fantasma")));
        // A header without its closing bracket creates nothing.
        QVERIFY(!m_form->findChild<QWidget *>(QStringLiteral("Roto")));
        // Only Fantasma is reported. Label1, SelectOnRunTime1 and the form's own section are not
        // counted as unknown, and neither is the broken "Roto" header.
        QCOMPARE(m_form->unknownLayoutSections(), QStringList{QStringLiteral("Fantasma")});
    }

    // Each field takes its kind from its control: the radio group's index, the check box's
    // "1", the number on the components page; Cargar reads them back in the same kinds.
    void userFieldsTakeTheirControlsKind()
    {
        // Maps each control name to the kind its definition took from the created control.
        QHash<QString, int> kinds;
        for (const UserFieldDefinition &d : m_form->definitions())
            kinds.insert(d.control, d.kind());
        QCOMPARE(kinds.value(QStringLiteral("Peso")), int(ControlKind::RadioGroup));
        QCOMPARE(kinds.value(QStringLiteral("GarantiaExt")), int(ControlKind::CheckBox));
        QCOMPARE(kinds.value(QStringLiteral("Talla")), int(ControlKind::NumberEdit));

        TRMAReg item;
        item.serial = QStringLiteral("SN-9");
        item.receptionDate = QDate::currentDate().startOfDay();
        item.receiverCode = QStringLiteral("V002");
        item.receivedAs = ReceivedAs::Garantia;
        options().FC_CAMPOFALLA = false;
        // Both options are off so that Aceptar succeeds with only the fields filled below.
        options().FC_CAMPOCONFISICA = false;
        m_form->prepare(item, Tk9DetalleRecepcionForm::ItemMode::Insertion, true, QStringLiteral("Modo Inserción"));
        m_form->show();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        // Checks the third button, so the radio group's value is its index, 2.
        child<QGroupBox>("Peso")->findChild<QButtonGroup *>()->button(2)->setChecked(true);
        child<QCheckBox>("GarantiaExt")->setChecked(true);
        // Calls aceptar directly instead of clicking, then reads back the item it builds.
        m_form->aceptar();
        QVERIFY(m_form->accepted());
        const QList<TNewCampos> expected{
            {QStringLiteral("Peso"), ControlKind::RadioGroup, QStringLiteral("2"), QStringLiteral("RMD_ZCAMPO0")},
            {QStringLiteral("GarantiaExt"), ControlKind::CheckBox, QStringLiteral("1"), QStringLiteral("RMD_ZCAMPO1")}};
        // Talla was left empty and does not appear in the list; the check box gives "1".
        QCOMPARE(m_form->item().userFields, expected);

        // As stored: the index in its amount column, the check box as true.
        QCOMPARE(storedValueText(QVariant(qlonglong(20000)), kinds.value(QStringLiteral("Peso")), QStringLiteral("Numerico")),
                 QStringLiteral("2"));
        // A stored amount of 20000 for a radio group reads back as index 2, per the
        // storedValueText check just above.
        TRMAReg existing = m_form->item();
        m_form->prepare(existing, Tk9DetalleRecepcionForm::ItemMode::Existing, true, QStringLiteral("Modo Edición"));
        // Preparing with the accepted item restores the checked button and the ticked box.
        QVERIFY(child<QGroupBox>("Peso")->findChild<QButtonGroup *>()->button(2)->isChecked());
        QVERIFY(child<QCheckBox>("GarantiaExt")->isChecked());
    }
};

// Creates the application and runs the slots in order; the moc include is needed for the Q_OBJECT
// class in this .cpp.
QTEST_MAIN(TestDetalleFormLayout)
#include "tst_detalleformlayout.moc"
