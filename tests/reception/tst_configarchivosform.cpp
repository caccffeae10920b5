// "Configuración de Archivos" driven as a user drives it: keys to the focused control of the
// active window, the in-place editor's moves, and Grabar through its button.
#include "ReceptionSaveFixture.h"

#include "reception/ui/Tk9ConfigArchivosForm.h"
#include "support/FocusKeys.h"
#include "support/FormChildren.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace k9;
using namespace k9::test;

// Each test gets a new demo workspace seeded with one saved definition and its column, plus a new
// form that loads them.
class TestConfigArchivosForm : public QObject
{
    Q_OBJECT

    StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    DemoWorkspace m_workspace;
    std::unique_ptr<Tk9ConfigArchivosForm> m_form;

    QTreeWidget *list() const { return namedChild<QTreeWidget>(m_form.get(), "LVCampos"); }
    QLineEdit *title() const { return namedChild<QLineEdit>(m_form.get(), "ETitulo"); }
    QLineEdit *message() const { return namedChild<QLineEdit>(m_form.get(), "EMensaje"); }
    QComboBox *type() const { return namedChild<QComboBox>(m_form.get(), "CBTipo"); }
    // This is the application-wide focus widget, so the checks assume the form is the active
    // window.
    QWidget *focus() const { return QApplication::focusWidget(); }
    QString count() const { return namedChild<QLabel>(m_form.get(), "LRegistros")->text(); }
    QStringList row(int i) const
    {
        const QTreeWidgetItem *item = list()->topLevelItem(i);
        // A missing row gives an empty list, so a comparison against a real row fails visibly.
        return item ? QStringList{item->text(0), item->text(1), item->text(2)} : QStringList();
    }

    // The window open on the list, at row `at`, with Enter pressed there.
    void openAt(int at)
    {
        // Return on the current row opens the in-place editor only for an unsaved row; a saved row
        // leaves the focus on the list.
        QVERIFY(showActive(m_form.get()));
        list()->setCurrentItem(list()->topLevelItem(at));
        QVERIFY(focusOn(list()));
        pressOnFocus(m_form.get(), Qt::Key_Return);
    }
    // A new row typed whole: title, Enter, message, Enter, the type chosen, Enter.
    void typeRow(const QString &typedTitle, const QString &typedMessage, int typeIndex)
    {
        // The last row is always the blank one, so typeRow always adds a row.
        STEP(openAt(list()->topLevelItemCount() - 1));
        // QTRY_COMPARE polls, so a focus move that happens later in the event loop still passes.
        QTRY_COMPARE(focus(), title());
        typeIntoFocus(m_form.get(), typedTitle);
        pressOnFocus(m_form.get(), Qt::Key_Return);
        QTRY_COMPARE(focus(), message());
        typeIntoFocus(m_form.get(), typedMessage);
        pressOnFocus(m_form.get(), Qt::Key_Return);
        QTRY_COMPARE(focus(), type());
        // The type is chosen by index because the combo ignores typed keys.
        type()->setCurrentIndex(typeIndex);
        pressOnFocus(m_form.get(), Qt::Key_Return);
        QTRY_COMPARE(focus(), list());
    }

private slots:
    void init()
    {
        // A new workspace per test keeps rows and columns saved by Grabar from reaching the next
        // test.
        QVERIFY(m_workspace.create());
        m_messages.restart();
        // The definition row and the matching Boolean column RMD_ZCAMPO0 are added together, so
        // the form opens on one saved row plus a blank row: 2 items, labelled "1 Registros".
        QVERIFY(insertRow(*m_workspace.rma(), QStringLiteral("k9DetalleRecepcionConfig"),
                          {{QStringLiteral("FS_CAMPO"), QStringLiteral("RMD_ZCAMPO0")},
                           {QStringLiteral("FS_TITULO"), QStringLiteral("GarantiaExt")},
                           {QStringLiteral("FS_MENSAJE"), QStringLiteral("Garantía extendida")},
                           {QStringLiteral("FS_TIPO"), QStringLiteral("Booleano")}}));
        QVERIFY(addColumn(*m_workspace.rma(), QStringLiteral("k9DetalleRecepcion"), {QStringLiteral("RMD_ZCAMPO0"), FieldType::Boolean}));
        m_form = std::make_unique<Tk9ConfigArchivosForm>();
    }
    void cleanup()
    {
        // Yes answers the close question raised when changes are pending; the default is then
        // cleared so that any later question counts as unexpected.
        m_messages.defaultAnswer = Answer::Yes; // closing with changes
        m_form.reset();
        m_messages.defaultAnswer.reset();
        QVERIFY2(m_messages.unexpected().isEmpty(), qPrintable(m_messages.unexpectedReport()));
    }

    void opensOnTheDefinitionsAndABlankRow()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Configuración de Archivos"));
        QCOMPARE(namedChild<QComboBox>(m_form.get(), "CBArchivos")->currentText(), QStringLiteral("Detalle Recepción"));
        QCOMPARE(list()->topLevelItemCount(), 2);
        QCOMPARE(row(0), QStringList({QStringLiteral("GarantiaExt"), QStringLiteral("Garantía extendida"), QStringLiteral("Booleano")}));
        QCOMPARE(count(), QStringLiteral("1 Registros"));
        // A saved row takes no editor.
        STEP(openAt(0));
        QVERIFY(!m_form->isEditing());
        QCOMPARE(focus(), list());
    }

    void aRowTypedWithTheKeys()
    {
        // The typed title "Acce só rios" is stored as "Accesorios", without spaces or the accent,
        // and type index 0 shows as "Alfanumérico".
        STEP(typeRow(QStringLiteral("Acce só rios"), QStringLiteral("Lo que trae"), 0));
        QCOMPARE(row(1), QStringList({QStringLiteral("Accesorios"), QStringLiteral("Lo que trae"), QStringLiteral("Alfanumérico")}));
        QCOMPARE(list()->topLevelItemCount(), 3); // a new blank row after it
        QCOMPARE(count(), QStringLiteral("2 Registros"));
        QVERIFY(!m_form->isEditing());
        QVERIFY(m_form->definitions().isChanged());

        // The new row opens again with its values; the combo takes no typing.
        STEP(openAt(1));
        QTRY_COMPARE(focus(), title());
        // Reopening the row that is still unsaved puts the editor back with the title selected;
        // Down and Up then step through the fields.
        QCOMPARE(title()->selectedText(), QStringLiteral("Accesorios"));
        pressOnFocus(m_form.get(), Qt::Key_Down);
        QTRY_COMPARE(focus(), message());
        pressOnFocus(m_form.get(), Qt::Key_Down);
        QTRY_COMPARE(focus(), type());
        // Typing "N" leaves the combo at index 0.
        typeIntoFocus(m_form.get(), QStringLiteral("N"));
        QCOMPARE(type()->currentIndex(), 0);
        pressOnFocus(m_form.get(), Qt::Key_Up);
        QTRY_COMPARE(focus(), message());
        pressOnFocus(m_form.get(), Qt::Key_Up);
        QTRY_COMPARE(focus(), title());
        pressOnFocus(m_form.get(), Qt::Key_Up); // from the title: the editor goes
        QTRY_VERIFY(!m_form->isEditing());
        QCOMPARE(focus(), list());
        QVERIFY(m_form->isVisible());
    }

    void titleRefusalsKeepTheFocusThere_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("said");
        // An empty title says nothing but still holds the focus; a title differing only in case
        // from GarantiaExt, and a title containing "=", are refused with a message.
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("repeated, other case") << "garantia ext" << QStringList{QStringLiteral("Titulo repetido, por favor usar otro titulo.")};
        QTest::newRow("invalid") << "Color=1" << QStringList{QStringLiteral("Título inválido: solo letras, números y _.")};
    }
    void titleRefusalsKeepTheFocusThere()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, said);
        STEP(openAt(1));
        QTRY_COMPARE(focus(), title());
        typeIntoFocus(m_form.get(), typed);
        pressOnFocus(m_form.get(), Qt::Key_Return);
        QCOMPARE(m_messages.texts(), said);
        QTRY_COMPARE(focus(), title());
        QVERIFY(m_form->isEditing());
        // The message waits for a title too.
        if (typed.isEmpty()) {
            // Even a mouse focus change cannot reach the message while the title is empty.
            message()->setFocus(Qt::MouseFocusReason);
            QTRY_COMPARE(focus(), title());
        }
        // Esc leaves the editor, not the window; nothing was stored.
        pressOnFocus(m_form.get(), Qt::Key_Escape);
        QTRY_VERIFY(!m_form->isEditing());
        QVERIFY(m_form->isVisible());
        // Still the one saved row plus the blank row, and nothing marked changed.
        QCOMPARE(list()->topLevelItemCount(), 2);
        QVERIFY(!m_form->definitions().isChanged());
    }

    void grabarSavesAndLocksTheRows()
    {
        STEP(typeRow(QStringLiteral("Color"), QString(), 0));
        // One question is expected, answered No; afterwards the saved count is 2, the list is
        // usable again, and the new column takes the next name after RMD_ZCAMPO0.
        m_messages.queueAnswers({Answer::No}); // "Desea cancelar la operación?"
        namedChild<QPushButton>(m_form.get(), "BGrabar")->click();
        QCOMPARE(m_messages.texts().size(), 1);
        QCOMPARE(m_form->definitions().existingCount(), 2);
        QVERIFY(list()->isEnabled());
        QVERIFY(!namedChild<QLabel>(m_form.get(), "PProcesando")->isVisible());
        QCOMPARE(columnNames(*m_workspace.rma(), QStringLiteral("k9DetalleRecepcion")).last(), QStringLiteral("RMD_ZCAMPO1"));
        // Once saved, row 1 no longer opens the editor.
        STEP(openAt(1));
        QVERIFY(!m_form->isEditing());
        // Nothing left to lose: Cancelar closes without asking.
        namedChild<QPushButton>(m_form.get(), "BCancelar")->click();
        QTRY_VERIFY(!m_form->isVisible());
    }

    void closingWithChangesAsks()
    {
        STEP(typeRow(QStringLiteral("Color"), QString(), 0));
        m_messages.queueAnswers({Answer::No});
        // Cancelar and Esc ask different questions: No keeps the window open, and Yes to Esc
        // closes it.
        namedChild<QPushButton>(m_form.get(), "BCancelar")->click();
        QVERIFY(m_form->isVisible());
        m_messages.queueAnswers({Answer::No});
        pressOnFocus(m_form.get(), Qt::Key_Escape);
        QVERIFY(m_form->isVisible());
        m_messages.queueAnswers({Answer::Yes});
        pressOnFocus(m_form.get(), Qt::Key_Escape);
        QTRY_VERIFY(!m_form->isVisible());
        QCOMPARE(m_messages.texts(), QStringList({QStringLiteral("Cancelar sin guardar los cambios?"),
                                                  QStringLiteral("Desea salir sin guardar los cambios?"),
                                                  QStringLiteral("Desea salir sin guardar los cambios?")}));
    }
};

QTEST_MAIN(TestConfigArchivosForm)
#include "tst_configarchivosform.moc"
