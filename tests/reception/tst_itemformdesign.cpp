// The item form designer's rules without its windows: the property tree per kind of control,
// the names of the controls it adds, the checks before a field is placed or a control deleted,
// and the save that records the fields' controls together with the layout file.
#include "core/Messages.h"
#include "data/Workspace.h"
#include "reception/ItemFormDesign.h"
#include "reception/LayoutFile.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"
#include "support/UserFieldFixture.h"

#include <QFile>
#include <QtTest>

using namespace k9;

namespace {

// Turns UTF-8 literals into QStrings, so accented node names compare correctly.
QStringList texts(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *t : list)
        out << QString::fromUtf8(t);
    return out;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives empty bytes, so a missing layout compares as empty rather
    // than failing here.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

LayoutFile layoutWith(const QString &name, int kind)
{
    // Builds a single component parented to ScrollBox1 at Left 10, Top 20, with its class taken
    // from the kind. The save test expects exactly these lines in the written file.
    return LayoutFile::fromComponents({{name, controlClassName(kind), QStringLiteral("ScrollBox1"),
                                        {{QStringLiteral("Left"), 10}, {QStringLiteral("Top"), 20}}}},
                                       QSize(700, 500));
}

} // namespace

class TestItemFormDesign : public QObject
{
    Q_OBJECT

    test::ScratchDir m_scratch;
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    QString m_forms;
    QString m_backup;

private slots:
    void initTestCase()
    {
        // Three user fields, one each of Booleano, Numerico and Alfanumérico, are loaded once for
        // the whole case rather than per test. Field controls written by the save test stay in
        // this workspace afterwards.
        QVERIFY(test::loadWorkspaceWithFields(m_scratch.path(), {{"RMD_ZCAMPO0", "GarantiaExt", "Booleano"},
                                                                 {"RMD_ZCAMPO1", "Tamaño", "Numerico"},
                                                                 {"RMD_ZCAMPO2", "Color", "Alfanumérico"}}));
        // Layout files go under Formas and their backups under Respaldo, both inside the scratch
        // directory.
        m_forms = m_scratch.dir(QStringLiteral("Formas"));
        m_backup = m_scratch.dir(QStringLiteral("Respaldo"));
    }
    void cleanup()
    {
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
        // The case has no init(), so clearing here is what keeps one test's messages from reaching
        // the next.
        m_messages.clear();
    }

    void propertyTreeListsWhatTheControlPublishes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("nodes");
        // Each expected list is sorted alphabetically by text. A shape publishes only position,
        // size and message nodes.
        QTest::newRow("number edit") << int(ControlKind::NumberEdit)
                                     << texts({"Alineación", "Altura", "Ancho", "Borde Superior", "Color", "Editable",
                                                    "Etiqueta", "Izquierdo", "Longitud Máxima", "Mensaje", "Porcentaje",
                                                    "TabOrder", "Ver Boton", "Ver Mensaje"});
        QTest::newRow("radio group") << int(ControlKind::RadioGroup)
                                     << texts({"Altura", "Ancho", "Borde Superior", "Color", "Columnas", "Editable",
                                                    "Elementos", "Izquierdo", "Mensaje", "Orden de entrada", "TabOrder",
                                                    "Titulo", "Ver Mensaje"});
        QTest::newRow("check box") << int(ControlKind::CheckBox)
                                   << texts({"Alineación", "Altura", "Ancho", "Borde Superior", "Chequeado", "Color",
                                                  "Editable", "Izquierdo", "Mensaje", "TabOrder", "Titulo", "Ver Mensaje"});
        QTest::newRow("shape") << int(ControlKind::Shape)
                               << texts({"Altura", "Ancho", "Borde Superior", "Izquierdo", "Mensaje", "Ver Mensaje"});
    }
    void propertyTreeListsWhatTheControlPublishes()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, nodes);
        QStringList texts;
        for (const PropertyNode &n : propertyNodes(kind))
            texts << n.text;
        QCOMPARE(texts, nodes);
    }

    void choiceEditorsStandForTheFormatsValues()
    {
        // "Porcentaje": "Ambos" 2, "Numero" 0, "Porcentaje" 1; colours as the format's value.
        QCOMPARE(choiceValue(PropertyEditor::Percent, 0), 2);
        // Percent choices map in order Ambos, Numero, Porcentaje: index 0 gives value 2, and value
        // 1 gives index 2.
        QCOMPARE(choiceIndex(PropertyEditor::Percent, 1), 2);
        QCOMPARE(choiceValue(PropertyEditor::YesNo, 1), 0);
        QCOMPARE(choiceValue(PropertyEditor::Color, int(editorChoices(PropertyEditor::Color).indexOf(QStringLiteral("Red")))), 255);
        QCOMPARE(choiceIndex(PropertyEditor::Color, 8421504), int(editorChoices(PropertyEditor::Color).indexOf(QStringLiteral("Gray"))));
        // A colour value with no matching entry gives index -1.
        QCOMPARE(choiceIndex(PropertyEditor::Color, 0x123456), -1);
        int n = 0;
        // Surrounding spaces are allowed, but a negative sign or trailing letters reject the text.
        QVERIFY(readPropertyNumber(QStringLiteral(" 1000000 "), &n) && n == 1000000);
        QVERIFY(!readPropertyNumber(QStringLiteral("-1"), &n));
        QVERIFY(!readPropertyNumber(QStringLiteral("12a"), &n));
    }

    void controlChoicesFollowTheFieldsType()
    {
        auto kinds = [](const QString &type) {
            QList<int> list;
            for (const ControlChoice &c : controlChoices(type))
                list << c.kind;
            return list;
        };
        // The first choice for each type is the kind a field of that type starts with when loaded.
        QCOMPARE(kinds(QStringLiteral("Alfanumérico")), (QList<int>{ControlKind::Edit, ControlKind::ComboBox}));
        QCOMPARE(kinds(QStringLiteral("Numerico")), (QList<int>{ControlKind::NumberEdit, ControlKind::RadioGroup}));
        QCOMPARE(kinds(QStringLiteral("Fecha")), QList<int>{ControlKind::DateEdit});
        QCOMPARE(kinds(QStringLiteral("Booleano")), QList<int>{ControlKind::CheckBox});
        QCOMPARE(kinds(QStringLiteral("Memo")), QList<int>{ControlKind::Memo});
    }

    void freeLabelsSkipTheNamesTaken()
    {
        QStringList taken{QStringLiteral("Label1")};
        auto exists = [&](const QString &n) { return taken.contains(n); };
        // Numbering starts at 0 and skips taken names: Label1 is taken, so the result is Label0,
        // and once Label0 is also taken it is Label2. Each prefix is counted on its own.
        const QString first = freeComponentName(QStringLiteral("Label"), exists);
        QCOMPARE(first, QStringLiteral("Label0"));
        taken << first;
        QCOMPARE(freeComponentName(QStringLiteral("Label"), exists), QStringLiteral("Label2"));
        QCOMPARE(freeComponentName(QStringLiteral("GroupBox"), exists), QStringLiteral("GroupBox0"));
    }

    void fieldsLoadWithTheKindTheirTypeStartsWith()
    {
        ItemFormDesign design;
        QVERIFY(design.load());
        QCOMPARE(design.fields().size(), 3);
        QCOMPARE(design.fields()[0].controlKind, int(ControlKind::CheckBox));
        QCOMPARE(design.fields()[1].controlKind, int(ControlKind::NumberEdit));
        // The list text keeps the ñ unchanged.
        QCOMPARE(design.listText(1), QStringLiteral("Tamaño")); // no accent to remove; the ñ stays
        QCOMPARE(design.fieldNamed(QStringLiteral("Color")), 2);

        // A design pointed at a directory with no fields fails to load and posts one error
        // message.
        ItemFormDesign broken(m_scratch.dir(QStringLiteral("Vacio")));
        m_messages.clear();
        QVERIFY(!broken.load());
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Error al intentar cargar los campos nuevos.")});
    }

    void placingAndDeletingAreChecked()
    {
        ItemFormDesign design;
        QVERIFY(design.load());
        const QStringList onWindow{QStringLiteral("GarantiaExt"), QStringLiteral("EMonto1")};
        auto exists = [&](const QString &n) { return onWindow.contains(n); };
        // -1 means no field is selected. Field 0, GarantiaExt, is already on the window, while
        // field 2, Color, is not and can be placed.
        QVERIFY(!design.canPlace(-1, exists));
        QVERIFY(!design.canPlace(0, exists));
        QVERIFY(design.canPlace(2, exists));
        QCOMPARE(m_messages.texts(), (QStringList{QStringLiteral("Seleccione un campo a insertar."),
                                                  QStringLiteral("Campo ya existente en la forma.")}));

        m_messages.clear();
        using R = ItemFormDesign::Removal;
        QCOMPARE(design.removal(QStringLiteral("Label0"), ControlKind::AttachedLabel, false), R::FreeControl);
        QCOMPARE(design.removal(QStringLiteral("GroupBox3"), ControlKind::GroupBox, false), R::FreeControl);
        QCOMPARE(design.removal(QStringLiteral("GarantiaExt"), ControlKind::CheckBox, false), R::Field);
        // The window's own controls stay, whatever their kind or name.
        QCOMPARE(design.removal(QStringLiteral("EMonto1"), ControlKind::NumberEdit, true), R::Refused);
        QCOMPARE(design.removal(QStringLiteral("GroupBox1"), ControlKind::GroupBox, true), R::Refused);
        QCOMPARE(design.removal(QStringLiteral("Label1"), ControlKind::Label, true), R::Refused);
        QCOMPARE(m_messages.texts(), QStringList(3, QStringLiteral("El componente seleccionado no se puede eliminar.")));
    }

    // The fields' controls and the layout are saved together: placed fields are marked, a
    // deleted one loses its control only now, and a failure changes neither.
    void saveMarksTheFieldsWithTheLayout()
    {
        ItemFormDesign design;
        QVERIFY(design.load());
        design.setChanged(true);
        QVERIFY(design.save({QStringLiteral("GarantiaExt"), QStringLiteral("Color")},
                            layoutWith(QStringLiteral("GarantiaExt"), ControlKind::CheckBox), m_forms, m_backup));
        // The success message ends in "\n\r" followed by the layout path.
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("La configuración ha sido guardada correctamente con el nombre de:\n\r")
                                                 + itemLayoutPath(m_forms)});
        QVERIFY(!design.isChanged());
        QCOMPARE(test::fieldControl(QStringLiteral("RMD_ZCAMPO0")), QStringLiteral("GarantiaExt"));
        QCOMPARE(test::fieldControl(QStringLiteral("RMD_ZCAMPO2")), QStringLiteral("Color"));
        // RMD_ZCAMPO1 is not in the placed list, so it is saved with an empty control.
        QCOMPARE(test::fieldControl(QStringLiteral("RMD_ZCAMPO1")), QString());
        const QByteArray saved = fileBytes(itemLayoutPath(m_forms));
        // The layout is written as sections with CRLF line ends, and the backup gets exactly the
        // same bytes.
        QVERIFY(saved.contains("[GarantiaExt]\r\nLeft=10\r\nTop=20\r\nClassName=TCheckBox\r\nParent=ScrollBox1\r\n"));
        QCOMPARE(fileBytes(itemLayoutBackupPath(m_backup)), saved);

        // Deleted: only the next save clears its definition, and a failing save clears nothing.
        design.markRemoved(QStringLiteral("Color"));
        // markRemoved() only records the removal; the field's control stays until a save succeeds.
        QCOMPARE(test::fieldControl(QStringLiteral("RMD_ZCAMPO2")), QStringLiteral("Color"));
        // A probe returning false makes save fail before anything is written. Both the field
        // definitions and the layout file stay as they were.
        design.setSaveProbe([] { return false; });
        m_messages.clear();
        QVERIFY(!design.save({QStringLiteral("GarantiaExt")}, layoutWith(QStringLiteral("Otro"), ControlKind::Edit),
                             m_forms, m_backup));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Error al guardar los cambios en la forma.")});
        QCOMPARE(test::fieldControl(QStringLiteral("RMD_ZCAMPO2")), QStringLiteral("Color"));
        QCOMPARE(fileBytes(itemLayoutPath(m_forms)), saved);

        // A layout that cannot be written leaves the definitions as they were.
        design.setSaveProbe({});
        m_messages.clear();
        // The forms directory does not exist, so writing the layout fails. The definitions and the
        // backup file both keep their earlier contents.
        QVERIFY(!design.save({QStringLiteral("GarantiaExt")}, layoutWith(QStringLiteral("Otro"), ControlKind::Edit),
                             m_scratch.path() + QStringLiteral("/no/such/dir"), m_backup));
        QCOMPARE(test::fieldControl(QStringLiteral("RMD_ZCAMPO2")), QStringLiteral("Color"));
        QCOMPARE(fileBytes(itemLayoutBackupPath(m_backup)), saved);

        m_messages.clear();
        QVERIFY(design.save({QStringLiteral("GarantiaExt")}, layoutWith(QStringLiteral("GarantiaExt"), ControlKind::CheckBox),
                            m_forms, m_backup));
        // The first save that succeeds after markRemoved() clears Color's control and empties the
        // removed list.
        QCOMPARE(test::fieldControl(QStringLiteral("RMD_ZCAMPO2")), QString());
        QVERIFY(design.removed().isEmpty());
    }
};

QTEST_MAIN(TestItemFormDesign)
#include "tst_itemformdesign.moc"
