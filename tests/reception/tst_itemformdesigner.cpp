// The item form designer at work on its own item window: fields placed and saved into the
// layout the next item window reads, free labels named by the first free number, controls moved
// with the mouse, deletions that wait for the save, the choice page that locks the rest, and the
// forms window that starts it and leaves it open or frees it.
#include "core/Messages.h"
#include "data/Workspace.h"
#include "reception/LayoutFile.h"
#include "reception/ui/ItemFormLayout.h"
#include "reception/ui/KeptItemDetail.h"
#include "reception/ui/TSelectOnRunTime.h"
#include "reception/ui/Tk9ConfigCamposForm.h"
#include "reception/ui/Tk9ConfigForm.h"
#include "reception/ui/Tk9DetalleRecepcionForm.h"
#include "reception/ui/Tk9ElementosForm.h"
#include "support/FocusKeys.h"
#include "support/FormChildren.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"
#include "support/UserFieldFixture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace k9;

class TestItemFormDesigner : public QObject
{
    Q_OBJECT

    test::ScratchDir m_scratch;
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    Tk9ConfigCamposForm *m_designer = nullptr; // gone once current() is nullptr

    Tk9DetalleRecepcionForm *item() { return m_designer->itemWindow(); }
    QWidget *detailArea() { return test::namedChild<QScrollArea>(item(), "ScrollBox1")->widget(); }
    QWidget *control(const char *name) { return item()->findChild<QWidget *>(QString::fromLatin1(name)); }
    int fieldIndex(const char *title) { return m_designer->design().fieldNamed(QString::fromUtf8(title)); }

    QByteArray layoutBytes()
    {
        QFile f(itemLayoutPath(paths().DirFormaConfig));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Saves and answers the save's message.
    bool save()
    {
        m_messages.clear();
        const bool saved = m_designer->grabar();
        return saved && m_messages.texts().size() == 1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(test::loadWorkspaceWithFields(m_scratch.path(), {{"RMD_ZCAMPO0", "GarantiaExt", "Booleano"},
                                                                 {"RMD_ZCAMPO1", "Color", "Alfanumérico"},
                                                                 {"RMD_ZCAMPO2", "Peso", "Numerico"}}));
        paths().DirFormaConfig = m_scratch.dir(QStringLiteral("Formas"));
        paths().DirFormaBackup = m_scratch.dir(QStringLiteral("Respaldo"));
    }
    void init()
    {
        m_messages.restart();
        m_designer = Tk9ConfigCamposForm::start(nullptr);
        QVERIFY(m_designer && item());
        QVERIFY(QTest::qWaitForWindowExposed(item()));
    }
    void cleanup()
    {
        Tk9ConfigCamposForm::dropCurrent(); // freed without asking
        QVERIFY(!Tk9ConfigCamposForm::current());
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    void startsInDesignerModeWithItsOwnWindow()
    {
        QCOMPARE(test::namedChild<QLabel>(item(), "LStatus")->text(), QStringLiteral("Modo Cofiguración"));
        QVERIFY(item() != keptItemDetail());
        QCOMPARE(m_designer->windowTitle(), QStringLiteral("Recursos del Usuario "));
        // The combo lists the window's controls sorted, without its frame, pages and buttons.
        QStringList names;
        for (int i = 0; i < m_designer->componentCombo()->count(); ++i)
            names << m_designer->componentCombo()->itemText(i);
        QVERIFY(names.contains(QStringLiteral("EMonto1")));
        QVERIFY(!names.contains(QStringLiteral("ScrollBox1")));
        QVERIFY(!names.contains(QStringLiteral("BAceptar001")));
        QVERIFY(!names.contains(QStringLiteral("Node0")));
        QStringList sorted = names;
        sorted.sort(Qt::CaseInsensitive);
        QCOMPARE(names, sorted);
        QCOMPARE(m_designer->fieldList()->count(), 3);
    }

    // GarantiaExt placed and saved: its section with ClassName and Parent, its definition
    // marked, and the next item window shows it and takes its value.
    void placedFieldIsSavedAndShownByTheNextWindow()
    {
        QWidget *placed = m_designer->placeField(fieldIndex("GarantiaExt"), detailArea(), QPoint(30, 700));
        QVERIFY(qobject_cast<QCheckBox *>(placed));
        QCOMPARE(m_designer->selector()->SelectControl(), placed);
        QVERIFY(m_designer->design().isChanged());
        // Placed twice: refused.
        QVERIFY(!m_designer->placeField(fieldIndex("GarantiaExt"), detailArea(), QPoint(30, 740)));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Campo ya existente en la forma.")});

        QVERIFY(save());
        // The save leaves "Producto de Terceros" selected and the field's backdrop shown.
        QCOMPARE(m_designer->selector()->SelectControl(), control("GroupBox1"));
        QVERIFY(item()->updatesEnabled());
        QVERIFY(detailArea()->updatesEnabled());
        QVERIFY(control("EMonto1")->updatesEnabled());
        const LayoutFile file = LayoutFile::parse(layoutBytes());
        const LayoutSection *section = file.section(QStringLiteral("GarantiaExt"));
        QVERIFY(section);
        QCOMPARE(section->value(QStringLiteral("ClassName")), QStringLiteral("TCheckBox"));
        QCOMPARE(section->value(QStringLiteral("Parent")), QStringLiteral("ScrollBox1"));
        QCOMPARE(file.number(QStringLiteral("GarantiaExt"), QStringLiteral("Top")), 700);
        QVERIFY(!file.section(QStringLiteral("Node0")));
        QVERIFY(!file.section(QStringLiteral("BAceptar001")));
        QVERIFY(!file.section(QStringLiteral("ScrollLeftButton"))); // a tab bar's own button
        // The employees' lookup takes its lines from its table, never from the layout.
        QVERIFY(file.section(QStringLiteral("LookUpComboEmp")));
        QVERIFY(!file.section(LayoutFile::listSection(QStringLiteral("LookUpComboEmp"), QStringLiteral("Items"))));
        QCOMPARE(test::fieldControl(QStringLiteral("RMD_ZCAMPO0")), QStringLiteral("GarantiaExt"));
        QVERIFY(!m_designer->design().isChanged());

        Tk9DetalleRecepcionForm next;
        // The window's own radio group read back as it was built: its buttons' ids (the stored
        // modes) and places unchanged.
        auto buttonsOf = [](QWidget *form) {
            QList<QPair<int, QPoint>> list;
            auto *group = form->findChild<QWidget *>(QStringLiteral("RGStatusProducto"))->findChild<QButtonGroup *>();
            for (QAbstractButton *b : group->buttons())
                list.append({group->id(b), b->pos()});
            return list;
        };
        QCOMPARE(buttonsOf(&next), buttonsOf(item()));
        auto *shown = next.findChild<QCheckBox *>(QStringLiteral("GarantiaExt"));
        QVERIFY(shown);
        QCOMPARE(shown->pos(), QPoint(30, 700));
        QCOMPARE(next.detailControls().size(), 1);
        QCOMPARE(next.detailControls().first().fieldName, QStringLiteral("RMD_ZCAMPO0"));
    }

    // Dragged from "Campos Disponibles" and dropped on an edit of the item window: placed where
    // it was dropped, on the page.
    void droppedFieldIsPlacedWhereItLands()
    {
        QVERIFY(test::showActive(item()));
        const QModelIndex entry = m_designer->fieldList()->model()->index(fieldIndex("Peso"), 0);
        std::unique_ptr<QMimeData> dragged(m_designer->fieldList()->model()->mimeData({entry}));
        auto *serial = qobject_cast<QLineEdit *>(control("ESerialProducto"));
        QVERIFY(serial);
        QWidget *peso = m_designer->dropField(serial, dragged.get(), QPoint(3, 4));
        QVERIFY(peso);
        QCOMPARE(peso, control("Peso"));
        QCOMPARE(peso->parentWidget(), detailArea());
        QCOMPARE(peso->pos(), serial->pos() + QPoint(3, 4));
        QCOMPARE(serial->text(), QString()); // the edit took nothing
    }

    // A field placed as a list (chosen on the choice page with the keyboard) keeps its items in
    // their own section.
    void listChosenOnTheChoicePageKeepsItsItems()
    {
        QVERIFY(test::showActive(m_designer));
        m_designer->pages()->setCurrentIndex(2);
        m_designer->fieldList()->setCurrentRow(fieldIndex("Color"));
        QVERIFY(test::focusOn(m_designer->fieldList()));
        test::pressOnFocus(m_designer, Qt::Key_Return);
        QVERIFY(m_designer->isChoosing());
        // While choosing, the rest of the designer is out of use.
        QVERIFY(!m_designer->componentCombo()->isEnabled());
        QVERIFY(!test::namedChild<QPushButton>(m_designer, "BGrabar")->isEnabled());
        QVERIFY(!test::namedChild<QPushButton>(m_designer, "BEliminar")->isEnabled());
        QVERIFY(!m_designer->pages()->isTabEnabled(0));
        test::pressOnFocus(m_designer, Qt::Key_Down); // "Alfanumerico" -> "Lista"
        test::namedChild<QPushButton>(m_designer, "BAceptarTipo")->click();
        QVERIFY(!m_designer->isChoosing());
        QVERIFY(test::namedChild<QPushButton>(m_designer, "BGrabar")->isEnabled());

        QWidget *list = m_designer->placeField(fieldIndex("Color"), detailArea(), QPoint(300, 700));
        QVERIFY(qobject_cast<QComboBox *>(list));
        QVERIFY(control("ColorShape"));
        QCOMPARE(control("ColorShape")->geometry(), QRect(304, 703, 121, 21));
        itemlayout::applyProperty(item(), list, QStringLiteral("Items"), QStringList{QStringLiteral("A"), QStringLiteral("B")});
        QVERIFY(save());
        const QByteArray bytes = layoutBytes();
        QVERIFY(bytes.contains("[Color]\r\n"));
        QVERIFY(bytes.contains("ClassName=TwwDBComboBox\r\n"));
        QVERIFY(bytes.contains("[Color@#$Items]\r\nItems@#$0=A\r\nItems@#$1=B\r\n"));
    }

    void propertyEditorsApplyToTheSelectedControl()
    {
        QVERIFY(test::showActive(m_designer));
        m_designer->selectComponent(QStringLiteral("EMonto1"));
        QWidget *advance = control("EMonto1");
        QCOMPARE(m_designer->selector()->SelectControl(), advance);
        QVERIFY(m_designer->propertyTree()->findItems(QStringLiteral("Porcentaje"), Qt::MatchExactly).size() == 1);
        QVERIFY(m_designer->propertyTree()->findItems(QStringLiteral("Chequeado"), Qt::MatchExactly).isEmpty());
        QVERIFY(!m_designer->currentEditor());

        // "Ancho": typed in its number editor, Enter applies it.
        QVERIFY(m_designer->chooseNode(QStringLiteral("Ancho")));
        QVERIFY(test::focusOn(m_designer->currentEditor()));
        QTest::keyClick(test::keyTarget(m_designer), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(test::keyTarget(m_designer), QStringLiteral("222"));
        test::pressOnFocus(m_designer, Qt::Key_Return);
        QCOMPARE(advance->width(), 222);

        // "Etiqueta": the attached label is made on the first caption.
        QVERIFY(m_designer->chooseNode(QStringLiteral("Etiqueta")));
        QVERIFY(test::focusOn(m_designer->currentEditor()));
        QTest::keyClicks(test::keyTarget(m_designer), QStringLiteral("Anticipo :"));
        test::pressOnFocus(m_designer, Qt::Key_Return);
        auto *label = qobject_cast<QLabel *>(control("EMonto1Label1"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Anticipo :"));
        QVERIFY(m_designer->design().isChanged());
    }

    void freeLabelsAndGroupBoxesFollowTheArmedButton()
    {
        QVERIFY(test::showActive(item()));
        const QPoint empty(600, 720); // below the built-in controls
        QTest::mouseClick(detailArea(), Qt::LeftButton, {}, empty);
        QVERIFY(!control("Label0")); // nothing armed

        test::namedChild<QPushButton>(m_designer, "BIncluirEtiqueta")->click();
        QCOMPARE(m_designer->armedKind(), int(ControlKind::AttachedLabel));
        QTest::mouseClick(detailArea(), Qt::LeftButton, {}, empty);
        QVERIFY(control("Label0"));
        QCOMPARE(control("Label0")->pos(), empty);
        QCOMPARE(m_designer->armedKind(), -1);
        // The window already has a "Label1".
        QCOMPARE(m_designer->addFreeControl(ControlKind::AttachedLabel, detailArea(), QPoint(600, 760))->objectName(),
                 QStringLiteral("Label2"));
        QCOMPARE(m_designer->addFreeControl(ControlKind::GroupBox, detailArea(), QPoint(10, 760))->objectName(),
                 QStringLiteral("GroupBox0"));

        // Dropped while a group box is selected, a field goes into it.
        m_designer->selectComponent(QStringLiteral("GroupBox0"));
        QPoint at = control("GroupBox0")->mapTo(item(), QPoint(20, 30));
        QWidget *parent = m_designer->dropParent(&at);
        QCOMPARE(parent, control("GroupBox0"));
        QCOMPARE(at, QPoint(20, 30));
        QWidget *peso = m_designer->placeField(fieldIndex("Peso"), parent, at);
        QCOMPARE(peso->parentWidget(), control("GroupBox0"));

        // Deleting the box takes the field with it; its definition waits for the save.
        QVERIFY(save());
        QCOMPARE(test::fieldControl(QStringLiteral("RMD_ZCAMPO2")), QStringLiteral("Peso"));
        m_designer->selectComponent(QStringLiteral("GroupBox0"));
        m_designer->eliminar();
        QVERIFY(!control("GroupBox0"));
        QVERIFY(!control("Peso"));
        QVERIFY(!control("PesoShape"));
        QCOMPARE(m_designer->selector()->SelectControl(), control("RGStatusProducto"));
        QCOMPARE(test::fieldControl(QStringLiteral("RMD_ZCAMPO2")), QStringLiteral("Peso"));
        QVERIFY(save());
        QCOMPARE(test::fieldControl(QStringLiteral("RMD_ZCAMPO2")), QString());

        // A control of the window itself stays.
        m_designer->selectComponent(QStringLiteral("EMonto1"));
        m_messages.clear();
        m_designer->eliminar();
        QVERIFY(control("EMonto1"));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("El componente seleccionado no se puede eliminar.")});
    }

    // Clicked and dragged in the item window: selected with its markers, moved inside its
    // parent; closing then asks, and No keeps both windows open.
    void mouseMovesTheSelectedControl()
    {
        QVERIFY(test::showActive(item()));
        QWidget *serial = control("ESerialProducto");
        QVERIFY(serial);
        const QPoint start = serial->pos();
        QTest::mousePress(serial, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(m_designer->selector()->SelectControl(), serial);
        QCOMPARE(m_designer->componentCombo()->currentText(), QStringLiteral("ESerialProducto"));
        QVERIFY(m_designer->selector()->marker(0)->isVisible());
        QMouseEvent move(QEvent::MouseMove, QPointF(25, 45), serial->mapToGlobal(QPointF(25, 45)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(serial, &move);
        QTest::mouseRelease(serial, Qt::LeftButton, {}, QPoint(25, 45));
        QCOMPARE(serial->pos(), start + QPoint(20, 40));
        QVERIFY(m_designer->design().isChanged());

        // Dragged far away: it stays inside its parent.
        QTest::mousePress(serial, Qt::LeftButton, {}, QPoint(5, 5));
        QMouseEvent away(QEvent::MouseMove, QPointF(-5000, -5000), serial->mapToGlobal(QPointF(-5000, -5000)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(serial, &away);
        QTest::mouseRelease(serial, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(serial->pos(), QPoint(0, 0));

        m_messages.queueAnswers({Answer::No});
        QVERIFY(!item()->close());
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Desea cerrar sin guardar los cambios?")});
        QVERIFY(item()->isVisible());
        QVERIFY(m_designer->isVisible());
        // Closing the designer closes the item window first: Yes, and both go.
        m_messages.queueAnswers({Answer::Yes});
        m_designer->close();
        QTRY_VERIFY(!Tk9ConfigCamposForm::current());
    }

    void itemsEditorAddsAndRemovesLines()
    {
        Tk9ElementosForm editor({QStringLiteral("A")});
        QVERIFY(test::showActive(&editor));
        QVERIFY(test::focusOn(editor.edit()));
        QTest::keyClicks(test::keyTarget(&editor), QStringLiteral("B"));
        test::pressOnFocus(&editor, Qt::Key_Return);
        test::pressOnFocus(&editor, Qt::Key_Return); // empty: nothing added
        QCOMPARE(editor.items(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        QVERIFY(editor.edit()->text().isEmpty());
        editor.list()->setCurrentRow(0);
        editor.borrar();
        QCOMPARE(editor.items(), QStringList{QStringLiteral("B")});
    }

    // The forms window: "Configurar" does nothing while the designer shows; leaving asks, and No
    // leaves the designer and its window open beyond it.
    void formsWindowLeavesTheDesignerOpenOrFreesIt()
    {
        Tk9ConfigCamposForm::dropCurrent();
        auto *forms = new Tk9ConfigForm;
        QCOMPARE(forms->windowTitle(), QStringLiteral("Configuración de Formas"));
        QCOMPARE(forms->helpTopic(), 300);
        QVERIFY(test::showActive(forms));
        forms->configurar();
        Tk9ConfigCamposForm *designer = Tk9ConfigCamposForm::current();
        QVERIFY(designer);
        QVERIFY(QTest::qWaitForWindowExposed(designer));
        forms->configurar();
        QCOMPARE(Tk9ConfigCamposForm::current(), designer);

        m_messages.queueAnswers({Answer::No});
        forms->reject();
        QCOMPARE(m_messages.texts().last(), QStringLiteral("Desea salir sin guardar la forma?"));
        delete forms;
        QCOMPARE(Tk9ConfigCamposForm::current(), designer);
        QVERIFY(designer->isVisible());
        Tk9DetalleRecepcionForm *itemWindow = designer->itemWindow();
        QVERIFY(itemWindow && itemWindow->isVisible());

        auto *again = new Tk9ConfigForm;
        QVERIFY(test::showActive(again));
        m_messages.queueAnswers({Answer::Yes});
        again->reject();
        delete again;
        QVERIFY(!Tk9ConfigCamposForm::current());
        m_designer = Tk9ConfigCamposForm::start(nullptr); // for cleanup
    }
};

QTEST_MAIN(TestItemFormDesigner)
#include "tst_itemformdesigner.moc"
