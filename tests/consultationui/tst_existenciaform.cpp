// The stock window on a small data directory, driven by keys where a user's keys go: the
// product range typed and chosen, "&Buscar" and "&Cancelar", an order row typed in the sheet's
// editor, "Ítem ya introducido.", "&Borrar", the printed lists and "&Salir".
#include "consultation/StockFixture.h"
#include "controls/LookupCombo.h"
#include "controls/VorelList.h"
#include "core/Globals.h"
#include "printformats/PdfTools.h"
#include "queries/consultation/ui/TExistenciaInvk9Form.h"
#include "support/FocusKeys.h"
#include "support/FormChildren.h"
#include "support/ScriptedBrowser.h"
#include "support/StrictMessages.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace k9;
using namespace Qt::StringLiterals;

namespace {

const QString kNoRows = QStringLiteral("Archivo sin información.");

QStringList rowsOf(const QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

} // namespace

class TestExistenciaForm : public QObject
{
    Q_OBJECT

    test::StockFixture m_fixture;
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    std::unique_ptr<TExistenciaInvk9Form> m_form;

    template<typename T>
    T *child(const char *name)
    {
        return test::namedChild<T>(m_form.get(), name);
    }
    QString text(const char *label) { return child<QLabel>(label)->text(); }
    QWidget *focus() { return QApplication::focusWidget(); }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        test::pressOnFocus(m_form.get(), key, modifiers);
    }
    void type(const QString &text) { test::typeIntoFocus(m_form.get(), text); }

    // The "Pedidos" page, opened from the tab bar as a user would.
    void openOrderPage()
    {
        auto *pages = child<QTabWidget>("PageControl1");
        QVERIFY(test::focusOn(pages->tabBar()));
        press(Qt::Key_Right);
        QCOMPARE(pages->currentIndex(), 1);
        QCOMPARE(focus(), child<QWidget>("CBCodProd"));
    }

    // Types `code` in the editor's code combo, moves on to the quantity, types it and
    // confirms the row.
    void typeOrderRow(const QString &code, const QString &quantity)
    {
        QCOMPARE(focus(), child<QWidget>("CBCodProd"));
        type(code);
        press(Qt::Key_Return);
        QCOMPARE(focus(), child<QWidget>("CBDesProd"));
        press(Qt::Key_Return);
        QCOMPARE(focus(), child<QWidget>("ECantidad"));
        type(quantity);
        press(Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.build());
        options().FC_DEPOSITOSERV = test::StockFixture::kServiceDeposit;
    }
    void init()
    {
        m_messages.restart();
        m_form = std::make_unique<TExistenciaInvk9Form>(nullptr, m_fixture.dataDir);
        QVERIFY(test::showActive(m_form.get()));
    }
    void cleanup()
    {
        m_form.reset();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    // Size, deposit fields, the empty lists and the buttons each page shows, in their places.
    void startsEmpty()
    {
        QCOMPARE(m_form->size(), QSize(949, 709));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Existencia de Productos"));
        QCOMPARE(child<QLineEdit>("EDep1")->text(), QStringLiteral("DEPOSITO DE SERVICIO"));
        QCOMPARE(child<QLineEdit>("EDep2")->text(), QStringLiteral("DEPOSITO DE SERVICIO"));
        auto *stock = child<TVorelList>("ListaExistencia");
        QCOMPARE(rowsOf(stock), QStringList{u"$"_s});
        QVERIFY(!stock->isEnabled());
        QCOMPARE(text("LNroReg"), QStringLiteral("0"));
        QCOMPARE(focus(), child<QWidget>("Producto1"));

        auto shownAt = [this] {
            QStringList shown;
            for (const char *name : {"BBuscar", "BCancelar", "BImprimir", "BSalir", "BBorrar"}) {
                auto *b = child<QPushButton>(name);
                if (b->isVisible())
                    shown << b->text() + u'@' + QString::number(b->x());
            }
            return shown;
        };
        QCOMPARE(shownAt(), (QStringList{u"&Buscar@7"_s, u"&Cancelar@91"_s, u"&Imprimir@175"_s, u"&Salir@259"_s}));
        STEP(openOrderPage());
        QCOMPARE(shownAt(), (QStringList{u"&Imprimir@91"_s, u"&Salir@175"_s, u"&Borrar@7"_s}));
        QCOMPARE(rowsOf(child<TVorelList>("ListaPedido")), QStringList{u"\t\t\t\t"_s});
        QCOMPARE(text("LReg2"), QStringLiteral("0"));
    }

    // "Desde" typed in another case and left: the stored code, copied with its name into
    // "Hasta"; the search lists that product only. "&Cancelar" empties the list.
    void rangeTypedAndSearched()
    {
        auto *from = child<QLineEdit>("Producto1");
        STEP(test::typeAndPress(m_form.get(), from, u"b-200"_s, Qt::Key_Tab));
        QCOMPARE(from->text(), QStringLiteral("B-200"));
        QCOMPARE(child<QLineEdit>("Producto2")->text(), QStringLiteral("B-200"));
        QCOMPARE(text("LDesProducto1"), QStringLiteral("Cable de poder"));
        QCOMPARE(text("LDesProducto2"), QStringLiteral("Cable de poder"));

        test::pressMnemonic(m_form.get(), Qt::Key_B);
        auto *list = child<TVorelList>("ListaExistencia");
        QCOMPARE(rowsOf(list), QStringList{u"B-200\tCable de poder\t3\t2"_s});
        QVERIFY(list->isEnabled());
        QCOMPARE(text("LNroReg"), QStringLiteral("1"));
        QVERIFY(!child<QWidget>("PanelBusqueda2")->isVisible());
        QVERIFY(!child<QWidget>("OvcMeter1")->isVisible());

        test::pressMnemonic(m_form.get(), Qt::Key_C);
        QCOMPARE(rowsOf(list), QStringList{u"$"_s});
        QVERIFY(!list->isEnabled());
        QCOMPARE(text("LNroReg"), QStringLiteral("0"));
        QCOMPARE(m_messages.texts(), QStringList());
    }

    // Typing resets the name; a code that is not there is refused and emptied; the lookup
    // button's choice fills the field and the empty other one.
    void rangeRefusedAndChosen()
    {
        auto *to = child<QLineEdit>("Producto2");
        QVERIFY(test::focusOn(to));
        type(u"ZZ"_s);
        QCOMPARE(text("LDesProducto2"), QStringLiteral("..."));
        press(Qt::Key_Tab);
        QCOMPARE(m_messages.texts(), QStringList{u"Código invalido."_s});
        QCOMPARE(to->text(), QString());
        QCOMPARE(text("LDesProducto2"), QStringLiteral("..."));

        test::ScriptedRunner runner;
        runner.chooseKey = QStringLiteral("A-100");
        m_form->setBrowserRunner(&runner);
        child<QPushButton>("BBusqueda2")->click();
        QCOMPARE(runner.kinds, QList<int>{15});
        QCOMPARE(runner.captions, QStringList{u"Listado de Inventario k9"_s});
        QCOMPARE(to->text(), QStringLiteral("A-100"));
        QCOMPARE(child<QLineEdit>("Producto1")->text(), QStringLiteral("A-100"));
        QCOMPARE(text("LDesProducto2"), QStringLiteral("Pasta térmica"));
    }

    // The budget window's preset: both fields and names, no search.
    void preset()
    {
        m_form->presetProduct(u"B-200"_s, u"Cable de poder"_s);
        QCOMPARE(child<QLineEdit>("Producto1")->text(), QStringLiteral("B-200"));
        QCOMPARE(child<QLineEdit>("Producto2")->text(), QStringLiteral("B-200"));
        QCOMPARE(text("LDesProducto2"), QStringLiteral("Cable de poder"));
        QCOMPARE(rowsOf(child<TVorelList>("ListaExistencia")), QStringList{u"$"_s});
    }

    // An order row typed in the editor: the stock is the total over the lots and follows a
    // code typed over another; a second row with the same code is refused; Escape only hides
    // the editor; "&Borrar" on the only row leaves "0".
    void orderRowTyped()
    {
        STEP(openOrderPage());
        type(u"B-200"_s);
        QCOMPARE(child<QLineEdit>("EExist")->text(), QStringLiteral("3"));
        auto *code = child<LookupCombo>("CBCodProd");
        code->lineEdit()->selectAll();
        type(u"a-100"_s);
        QCOMPARE(child<QLineEdit>("EExist")->text(), QStringLiteral("1,235.75"));
        QCOMPARE(child<QLineEdit>("EExistD")->text(), QStringLiteral("1,235.50"));
        QCOMPARE(child<LookupCombo>("CBDesProd")->currentText(), QStringLiteral("Pasta térmica"));
        code->lineEdit()->clear();
        STEP(typeOrderRow(u"a-100"_s, u"2.5"_s));

        auto *sheet = child<TVorelList>("ListaPedido");
        QCOMPARE(rowsOf(sheet), (QStringList{u"A-100\tPasta térmica\t1,235.75\t1,235.50\t2.50"_s, u"\t\t\t\t"_s}));
        QCOMPARE(text("LReg2"), QStringLiteral("1"));
        QCOMPARE(sheet->currentRow(), 1);
        QVERIFY(child<QWidget>("ItemsPanel")->isVisible());

        STEP(typeOrderRow(u"A-100"_s, u"1"_s));
        QCOMPARE(m_messages.texts(), QStringList{u"Ítem ya introducido."_s});
        QCOMPARE(focus(), child<QWidget>("CBCodProd"));
        QCOMPARE(text("LReg2"), QStringLiteral("1"));

        press(Qt::Key_Escape);
        QVERIFY(m_form->isVisible());
        QVERIFY(!child<QWidget>("ItemsPanel")->isVisible());
        QCOMPARE(focus(), sheet);
        press(Qt::Key_Up);
        QCOMPARE(sheet->currentRow(), 0);
        test::pressMnemonic(m_form.get(), Qt::Key_B);
        QCOMPARE(rowsOf(sheet), QStringList{u"\t\t\t\t"_s});
        QCOMPARE(text("LReg2"), QStringLiteral("0"));
    }

    // A row confirmed again with its own code keeps its place and takes the new quantity;
    // a product without decimal stock takes a whole quantity.
    void orderRowChanged()
    {
        STEP(openOrderPage());
        STEP(typeOrderRow(u"B-200"_s, u"4"_s));
        auto *sheet = child<TVorelList>("ListaPedido");
        QVERIFY(test::focusOn(sheet));
        press(Qt::Key_Up);
        press(Qt::Key_Return);
        QCOMPARE(focus(), child<QWidget>("CBCodProd"));
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        QCOMPARE(focus(), child<QWidget>("ECantidad"));
        child<QLineEdit>("ECantidad")->selectAll();
        type(u"7"_s);
        press(Qt::Key_Return);
        QCOMPARE(rowsOf(sheet), (QStringList{u"B-200\tCable de poder\t3\t2\t7"_s, u"\t\t\t\t"_s}));
        QCOMPARE(m_messages.texts(), QStringList());
        QCOMPARE(focus(), sheet);
    }

    // Nothing to print on either page.
    void printingNothing()
    {
        test::pressMnemonic(m_form.get(), Qt::Key_I);
        STEP(openOrderPage());
        test::pressMnemonic(m_form.get(), Qt::Key_I);
        QCOMPARE(m_messages.texts(), QStringList(2, kNoRows));
    }

    // The stock list prints as "CONSULTA DE INVENTARIO" without the quantity, the sheet as
    // "PEDIDO" with it.
    void printingToPdf()
    {
        if (!test::havePdfTools())
            QSKIP("pdftotext (poppler-utils) is needed");
        QTemporaryDir printDir;
        qputenv("K9RMA_PRINT_DIR", printDir.path().toUtf8());
        auto unset = qScopeGuard([] { qunsetenv("K9RMA_PRINT_DIR"); });
        auto printed = [&] {
            QDir dir(printDir.path());
            const QStringList files = dir.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
            QString text = files.isEmpty() ? QString() : test::pdfText(dir.filePath(files.first()));
            for (const QString &f : files)
                dir.remove(f);
            return text;
        };

        test::pressMnemonic(m_form.get(), Qt::Key_B);
        test::pressMnemonic(m_form.get(), Qt::Key_I);
        const QString stock = printed();
        for (const char *expected : {"CONSULTA DE INVENTARIO", "DEPOSITO DE SERVICIO", "Pasta térmica - L2", "1,234.25",
                                     "NO ENCONTRADA", "Cable de poder"})
            QVERIFY2(stock.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + u'\n' + stock));
        QVERIFY(!stock.contains(QStringLiteral("Cantidad")));

        // The progress window had the activation (the offscreen platform does not give it back).
        QVERIFY(test::showActive(m_form.get()));
        STEP(openOrderPage());
        STEP(typeOrderRow(u"A-100"_s, u"2.5"_s));
        test::pressMnemonic(m_form.get(), Qt::Key_I);
        const QString order = printed();
        for (const char *expected : {"PEDIDO", "Cantidad", "A-100", "1,235.75", "2.50"})
            QVERIFY2(order.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + u'\n' + order));
        QCOMPARE(m_messages.texts(), QStringList());
    }

    // "&Salir" asks; No keeps the window.
    void leaving()
    {
        m_messages.queueAnswers({Answer::No, Answer::Yes});
        test::pressMnemonic(m_form.get(), Qt::Key_S);
        QVERIFY(m_form->isVisible());
        test::pressMnemonic(m_form.get(), Qt::Key_S);
        QTRY_VERIFY(!m_form->isVisible());
        QCOMPARE(m_messages.texts(), QStringList(2, u"Desea salir de Existencia de Productos?"_s));
    }
};

QTEST_MAIN(TestExistenciaForm)
#include "tst_existenciaform.moc"
