// The browser window: page display, scroll bar, keys, search box, status menu, choosing.
#include "LookupFixture.h"

#include "controls/ListDrawing.h"
#include "controls/VorelListFocus.h"
#include "core/Messages.h"
#include "data/TableHelpers.h"
#include "queries/ui/LookupWindows.h"
#include "queries/ui/NInfoMainFileForm.h"
#include "support/FocusKeys.h"
#include "support/StrictMessages.h"

#include <QComboBox>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

using namespace k9;
using namespace k9::test;

namespace {

// Customers C000 .. C099: more than two pages of the window on any screen it is tested on.
constexpr int kCustomers = 100;

// Zero-padded customer code, e.g. code(7) is "C007" and code(42) is "C042", the same keys init
// inserts.
QString code(int n)
{
    return QStringLiteral("C%1").arg(n, 3, 10, QChar(u'0'));
}

} // namespace

// Each test opens kind 14 (customers) over a fixture table of 100 customers rebuilt before every
// test function.
class LookupWindowTest : public QObject
{
    Q_OBJECT

private:
    // Collects the messages raised during a test so they can be checked, installed as the sink by
    // m_guard.
    test::StrictMessages m_messages;
    std::unique_ptr<MessageSinkGuard> m_guard;
    std::unique_ptr<LookupFixture> m_fixture;

    // Text of the top row shown in the "ListItems" list, which is the code of the first customer
    // on the page.
    QString firstShown(TVorelInfoForm &form)
    {
        return form.findChild<TVorelListFocus *>(QStringLiteral("ListItems"))->item(0)->text();
    }

private slots:
    // Runs before every test function, so each starts with an empty message log, a fresh fixture
    // and no search entry left over.
    void init()
    {
        m_messages.clear();
        m_guard = std::make_unique<MessageSinkGuard>(&m_messages);
        // The remembered search entry is kept by LookupBrowser beyond one window; -1 clears it so
        // an entry chosen in one test does not change the next.
        LookupBrowser::setRememberedSearchEntry(-1);
        m_fixture = std::make_unique<LookupFixture>();
        LookupFixture &f = *m_fixture;
        f.create(*f.data, QStringLiteral("SClientes"));
        // All 100 inserts go into one transaction, whose commit is verified.
        Transaction t(*f.data);
        for (int i = 0; i < kCustomers; ++i)
            f.insert(*f.data, QStringLiteral("SClientes"),
                     {{QStringLiteral("FC_CODIGO"), code(i)},
                      {QStringLiteral("FC_DESCRIPCION"), QStringLiteral("Cliente %1").arg(i)},
                      {QStringLiteral("FC_STATUS"), 1}});
        QVERIFY(t.commit());
    }
    void cleanup()
    {
        // The fixture is released first, while the message sink guard is still in place.
        m_fixture.reset();
        m_guard.reset();
    }

    void theWindowShowsOnePageOfTheTable()
    {
        LookupBrowser b(14);
        QCOMPARE(b.open(m_fixture->data, QStringLiteral("SClientes")), LookupBrowser::Opened::Ready);
        Tk9NInfoMainFileForm form(nullptr, b);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("Listado de Clientes"));
        // The number of rows shown depends on the window size, so expectations are derived from it
        // rather than fixed.
        const int rows = form.visibleRows();
        QVERIFY(rows >= LookupBrowser::kDefaultPageRows);
        auto *list = form.findChild<TVorelListFocus *>(QStringLiteral("ListItems"));
        QCOMPARE(list->count(), rows);
        // The browser reads kExtraRows rows beyond the ones shown.
        QCOMPARE(b.rows().size(), rows + LookupBrowser::kExtraRows);
        auto *scroll = form.findChild<QScrollBar *>(QStringLiteral("ScrollV"));
        // The scroll maximum is the first row of the last full page: with 20 rows shown it is 80,
        // showing C080 to C099.
        QCOMPARE(scroll->maximum(), kCustomers - rows);
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("LabelTotal"))->text(),
                 QStringLiteral("Total registros : ") + QString::number(kCustomers));
        auto *header = form.findChild<QHeaderView *>(QStringLiteral("Titulos"));
        // Kind 14 has seven columns, each at least 50 pixels wide.
        QCOMPARE(header->count(), 7);
        for (int s = 0; s < header->count(); ++s)
            QVERIFY(header->sectionSize(s) >= 50);
        // "Descripción" is 20 characters of the font.
        QCOMPARE(header->sectionSize(1), 20 * QFontInfo(list->font()).pixelSize());
        // The code and the name index of the catalogue: the menu has two entries.
        QCOMPARE(form.findChild<QMenu *>(QStringLiteral("MenuButtom"))->actions().size(), 2);

        // The scroll value is the index of the first row shown: 30 shows C030.
        scroll->setValue(30);
        QCOMPARE(firstShown(form), code(30));
        scroll->setValue(scroll->maximum());
        QCOMPARE(firstShown(form), code(kCustomers - rows));
        scroll->setValue(0);
        QCOMPARE(firstShown(form), code(0));
    }

    // Columns fit what they show: the kind's column widths are the least, a longer text widens its
    // column, a number is never cut; what is wider than the window scrolls sideways, the
    // header with the rows.
    void columnsFitTheirRowsAndScrollSideways()
    {
        LookupFixture &f = *m_fixture;
        // A name wider than 20 characters of the font, so column 1 must grow past its least width.
        const QString longName = QStringLiteral("Distribuidora de Repuestos y Servicios del Centro");
        // Customer C001 gets the long name and a ten-digit status, so both widen their columns.
        QVERIFY(f.data->exec(QStringLiteral("UPDATE SClientes SET FC_DESCRIPCION = ?, FC_STATUS = ? WHERE FC_CODIGO = ?"),
                             {longName, 1234567890, code(1)}));
        LookupBrowser b(14);
        b.open(f.data, QStringLiteral("SClientes"));
        Tk9NInfoMainFileForm form(nullptr, b);
        QVERIFY(showActive(&form));
        auto *header = form.findChild<QHeaderView *>(QStringLiteral("Titulos"));
        auto *list = form.findChild<TVorelListFocus *>(QStringLiteral("ListItems"));
        const QFontMetrics fm(list->font());
        QVERIFY(header->sectionSize(1) > 20 * QFontInfo(list->font()).pixelSize());
        QVERIFY(header->sectionSize(1) >= fm.horizontalAdvance(longName));
        // "Activo" is an integer: its digits show whole, right-aligned.
        const QRect row = list->visualItemRect(list->item(1));
        // The text area of the "Activo" cell of row 1 (C001) must be wide enough for all ten
        // digits.
        QVERIFY(cellTextRect(cellRect(header, row, 2), true).width() >= fm.horizontalAdvance(QStringLiteral("1234567890")));

        // At the window's own size the columns are wider than the window: they scroll.
        QScrollBar *sideways = list->horizontalScrollBar();
        QVERIFY(sideways->isVisible());
        // The whole list is in the window: every row of the page, the sideways bar below
        // them, and the header at its own height above.
        const QRect inWindow(list->mapTo(&form, QPoint(0, 0)), list->size());
        QVERIFY(form.rect().contains(inWindow));
        // The list ends above the widget holding the total label.
        QVERIFY(inWindow.bottom() < form.findChild<QLabel *>(QStringLiteral("LabelTotal"))->parentWidget()->geometry().top());
        // The viewport must have room for every visible row at row 0's height.
        QVERIFY(list->viewport()->height() >= form.visibleRows() * list->visualItemRect(list->item(0)).height());
        QCOMPARE(header->height(), header->sizeHint().height());
        QVERIFY(header->length() > list->viewport()->width());
        // The sideways range is exactly the part of the header that does not fit, so the end of
        // the last column can be reached.
        QCOMPARE(sideways->maximum(), header->length() - list->viewport()->width());
        // Right arrow scrolls sideways, and the header offset must follow the rows' scroll bar.
        pressOnFocus(&form, Qt::Key_Right);
        QVERIFY(sideways->value() > 0);
        QCOMPARE(header->offset(), sideways->value());
        sideways->setValue(sideways->maximum());
        QCOMPARE(header->offset(), sideways->maximum());
        pressOnFocus(&form, Qt::Key_Left);
        QCOMPARE(header->offset(), sideways->value());
        // The window is no wider than nine tenths of the available screen width, with one pixel
        // allowed for rounding.
        QVERIFY(form.width() <= form.screen()->availableGeometry().width() * 9 / 10 + 1);
    }

    void keysPageAndWrap()
    {
        LookupBrowser b(14);
        b.open(m_fixture->data, QStringLiteral("SClientes"));
        Tk9NInfoMainFileForm form(nullptr, b);
        QVERIFY(showActive(&form));
        auto *list = form.findChild<TVorelListFocus *>(QStringLiteral("ListItems"));
        QCOMPARE(QApplication::focusWidget(), list); // the window opens on its rows
        const int rows = form.visibleRows();
        QCOMPARE(form.selectedRow(), 0);
        // Page Down moves one page: with 20 rows shown the page starts at C020 and the scroll
        // value is 20.
        pressOnFocus(&form, Qt::Key_PageDown);
        QCOMPARE(firstShown(form), code(rows));
        QCOMPARE(form.findChild<QScrollBar *>(QStringLiteral("ScrollV"))->value(), rows);
        pressOnFocus(&form, Qt::Key_Up); // wraps to the last row of the page
        QCOMPARE(form.selectedRow(), rows - 1);
        pressOnFocus(&form, Qt::Key_Down); // and back to the first
        QCOMPARE(form.selectedRow(), 0);
        // End goes to the last row of the table, which sits at the bottom of the last page: C099.
        pressOnFocus(&form, Qt::Key_End);
        QCOMPARE(form.selectedRow(), rows - 1);
        QCOMPARE(list->item(rows - 1)->text(), code(kCustomers - 1));
        // Page Up from the last page: with 20 rows shown the page starts at 100 - 40 = 60, C060.
        pressOnFocus(&form, Qt::Key_PageUp);
        QCOMPARE(firstShown(form), code(kCustomers - 2 * rows));
        pressOnFocus(&form, Qt::Key_Home);
        QCOMPARE(firstShown(form), code(0));

        // Down selects row 1 (C001) and Return accepts it as the choice.
        pressOnFocus(&form, Qt::Key_Down);
        pressOnFocus(&form, Qt::Key_Return);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(form.choice().code, code(1));
    }

    void theSearchBoxRunsTheSearch()
    {
        LookupBrowser b(14);
        b.open(m_fixture->data, QStringLiteral("SClientes"));
        Tk9NInfoMainFileForm form(nullptr, b);
        QVERIFY(showActive(&form));
        auto *box = form.findChild<QComboBox *>(QStringLiteral("TextSearch"));
        QVERIFY(focusOn(box));
        // Lowercase "c05" still places the page on C050.
        typeIntoFocus(&form, QStringLiteral("c05"));
        pressOnFocus(&form, Qt::Key_Return);
        QVERIFY(form.isVisible()); // Enter searched, and chose nothing
        QCOMPARE(b.recordCount(), 50); // C050 .. C099 (and "D" itself, none)
        QCOMPARE(firstShown(form), code(50));
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("LabelTotal"))->text(), QStringLiteral("Total registros : 50"));
        // The search text is added to the box's list once.
        QCOMPARE(box->count(), 1);
        QCOMPARE(QApplication::focusWidget(), box);
        // Keypad Enter searches like Return, and does not choose a row either.
        pressOnFocus(&form, Qt::Key_Enter, Qt::KeypadModifier); // the same text is not added twice
        QCOMPARE(box->count(), 1);
        QVERIFY(form.isVisible());
        QVERIFY(!form.choice().chosen);
        // The word filter works within the range, and keeps the text in the box.
        form.runSearch(QStringLiteral("*cliente 5,cliente 1"));
        QCOMPARE(b.recordCount(), 10);
        QCOMPARE(box->currentText(), QStringLiteral("*cliente 5,cliente 1"));
        // An empty search drops the range, so the next filter covers the whole table: "cliente 1"
        // matches Cliente 1 and Cliente 10 to 19, 11 rows.
        form.runSearch(QString());
        form.runSearch(QStringLiteral("*cliente 1"));
        QCOMPARE(b.recordCount(), 11);
        // Double click chooses.
        auto *list = form.findChild<TVorelListFocus *>(QStringLiteral("ListItems"));
        // With that filter the second row is C010, after C001.
        const QRect second = list->visualItemRect(list->item(1));
        // The click selects the row; the double click then chooses it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(form.choice().code, code(10));
    }

    // What a clerk does: types a code into "Busqueda :", Enter searches, Tab goes to the
    // rows, Enter takes the row the search put first.
    void aCodeTypedAndEnteredIsSearchedNotChosen()
    {
        LookupBrowser b(14);
        b.open(m_fixture->data, QStringLiteral("SClientes"));
        Tk9NInfoMainFileForm form(nullptr, b);
        QVERIFY(showActive(&form));
        auto *box = form.findChild<QComboBox *>(QStringLiteral("TextSearch"));
        QVERIFY(focusOn(box));
        // Typed keys reach the combo box's text.
        typeIntoFocus(&form, QStringLiteral("c042"));
        QCOMPARE(box->currentText(), QStringLiteral("c042"));
        pressOnFocus(&form, Qt::Key_Return);
        QVERIFY(form.isVisible());
        QCOMPARE(firstShown(form), code(42));
        // Tab moves the focus to the rows, where Return accepts the top row the search left
        // selected.
        pressOnFocus(&form, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.findChild<TVorelListFocus *>(QStringLiteral("ListItems")));
        pressOnFocus(&form, Qt::Key_Return);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(form.choice().code, code(42));
    }

    // From the search box the list keys move the rows, and the list takes the focus.
    void listKeysFromTheSearchBox_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("selected");
        // Expected top row shown; -1 as noted below.
        QTest::addColumn<int>("firstShown");
        QTest::newRow("Down") << int(Qt::Key_Down) << 1 << 0;
        QTest::newRow("Up wraps") << int(Qt::Key_Up) << -1 << 0; // -1: the last row of the page
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << -1; // -1: the next page
    }
    void listKeysFromTheSearchBox()
    {
        QFETCH(int, key);
        QFETCH(int, selected);
        QFETCH(int, firstShown);
        LookupBrowser b(14);
        b.open(m_fixture->data, QStringLiteral("SClientes"));
        Tk9NInfoMainFileForm form(nullptr, b);
        QVERIFY(showActive(&form));
        auto *box = form.findChild<QComboBox *>(QStringLiteral("TextSearch"));
        QVERIFY(focusOn(box));
        // The key is pressed while the search box has the focus.
        pressOnFocus(&form, key);
        const int rows = form.visibleRows();
        QCOMPARE(form.selectedRow(), selected < 0 ? rows - 1 : selected);
        // this-> is needed because the local firstShown hides the member function.
        QCOMPARE(this->firstShown(form), code(firstShown < 0 ? rows : firstShown));
        QCOMPARE(QApplication::focusWidget(), form.findChild<TVorelListFocus *>(QStringLiteral("ListItems")));
        QCOMPARE(box->count(), 0); // no search ran
    }

    void escapeClosesWithoutAChoice_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("the rows") << QStringLiteral("ListItems");
        QTest::newRow("the search box") << QStringLiteral("TextSearch");
    }
    void escapeClosesWithoutAChoice()
    {
        QFETCH(QString, from);
        LookupBrowser b(14);
        b.open(m_fixture->data, QStringLiteral("SClientes"));
        Tk9NInfoMainFileForm form(nullptr, b);
        QVERIFY(showActive(&form));
        QVERIFY(focusOn(form.findChild<QWidget *>(from)));
        // Text typed before Escape does not matter: the window still closes without a choice.
        typeIntoFocus(&form, QStringLiteral("c01"));
        pressOnFocus(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY(!form.choice().chosen);
        QVERIFY(form.choice().code.isEmpty());
    }

    // Letters outside ASCII reach the search: a word filter on "peña".
    void accentedWordsAreSearched()
    {
        LookupFixture &f = *m_fixture;
        // One name with ñ and one without it: a count of 1 shows the filter matches the ñ as typed
        // and not the plain n.
        f.insert(*f.data, QStringLiteral("SClientes"),
                 {{QStringLiteral("FC_CODIGO"), QStringLiteral("X01")},
                  {QStringLiteral("FC_DESCRIPCION"), QStringLiteral("Peña Hermanos")}});
        f.insert(*f.data, QStringLiteral("SClientes"),
                 {{QStringLiteral("FC_CODIGO"), QStringLiteral("X02")},
                  {QStringLiteral("FC_DESCRIPCION"), QStringLiteral("Pena Lopez")}});
        LookupBrowser b(14);
        b.open(f.data, QStringLiteral("SClientes"));
        Tk9NInfoMainFileForm form(nullptr, b);
        QVERIFY(showActive(&form));
        auto *box = form.findChild<QComboBox *>(QStringLiteral("TextSearch"));
        QVERIFY(focusOn(box));
        typeIntoFocus(&form, QStringLiteral("*peña"));
        QCOMPARE(box->currentText(), QStringLiteral("*peña"));
        pressOnFocus(&form, Qt::Key_Return);
        QVERIFY(b.wordFilterActive());
        QCOMPARE(b.recordCount(), 1);
        QCOMPARE(firstShown(form), QStringLiteral("X01"));
    }

    void ctrlPPrintsTheBrowser()
    {
        // The print directory is set only around the key press and removed right after, so no
        // other test sees it.
        QTemporaryDir dir;
        qputenv("K9RMA_PRINT_DIR", dir.path().toUtf8());
        LookupBrowser b(14);
        b.open(m_fixture->data, QStringLiteral("SClientes"));
        Tk9NInfoMainFileForm form(nullptr, b);
        QVERIFY(showActive(&form));
        QVERIFY(focusOn(form.findChild<QComboBox *>(QStringLiteral("TextSearch"))));
        pressOnFocus(&form, Qt::Key_P, Qt::ControlModifier);
        qunsetenv("K9RMA_PRINT_DIR");
        // Ctrl+P from the search box wrote a file and left the window open.
        QVERIFY(!form.lastPrintFile().isEmpty());
        QVERIFY(QFileInfo::exists(form.lastPrintFile()));
        QVERIFY(form.isVisible());
        // Printing raised no message.
        QVERIFY(m_messages.entries().isEmpty());
    }

    void theStatusMenuOfReceptions()
    {
        LookupFixture &f = *m_fixture;
        // Receptions 00000001 to 00000006: odd numbers get status 2 and even numbers status 8,
        // three each.
        f.create(*f.rma, QStringLiteral("k9Recepcion"));
        for (int i = 1; i <= 6; ++i)
            f.insert(*f.rma, QStringLiteral("k9Recepcion"),
                     {{QStringLiteral("RMA_CODIGO"), QStringLiteral("0000000%1").arg(i)},
                      {QStringLiteral("RMA_STATUSDOC"), i % 2 ? 2 : 8}});
        LookupBrowser b(16);
        LookupOptions options;
        // With this option the window opens on status 2, showing only the three odd-numbered
        // receptions.
        options.statusMenu = {{2, 8}, 2};
        b.open(f.rma, QStringLiteral("k9Recepcion"), options);
        Tk9NInfoMainFileForm form(nullptr, b);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *button = form.findChild<QToolButton *>(QStringLiteral("BEstado"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("&Estado"));
        QCOMPARE(button->toolTip(), QStringLiteral("Estado Transacción"));
        QMenu *menu = form.statusMenu();
        QStringList captions;
        for (QAction *a : menu->actions())
            captions << a->text();
        QCOMPARE(captions, (QStringList{QStringLiteral("Pendientes"), QStringLiteral("Recibidos"),
                                        QStringLiteral("Presupuestados"), QStringLiteral("En Servicio"),
                                        QStringLiteral("Finalizados"), QStringLiteral("Entregados"),
                                        QStringLiteral("Anulados")}));
        // The first entry, "Pendientes", cannot be chosen.
        QVERIFY(!menu->actions()[0]->isEnabled());
        QVERIFY(menu->actions()[1]->isChecked());
        QCOMPARE(b.recordCount(), 3);
        // Choosing "Entregados" shows the status 8 receptions, so the even codes, starting at
        // 00000002.
        menu->actions()[5]->trigger(); // "Entregados"
        QVERIFY(menu->actions()[5]->isChecked());
        QVERIFY(!menu->actions()[1]->isChecked());
        QCOMPARE(firstShown(form), QStringLiteral("00000002"));
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("LabelTotal"))->text(), QStringLiteral("Total registros : 3"));
        // Triggering the checked entry again unchecks it and removes the status filter.
        menu->actions()[5]->trigger(); // unchecked: all of them
        QCOMPARE(b.recordCount(), 6);
    }

    void buscarEnListaShowsTheWindow()
    {
        Table table;
        // The table BuscarCodigo reads is opened on the fixture's customers.
        QVERIFY(AbrirTabla(table, QStringLiteral("SClientes"), m_fixture->data));
        // BuscarCodigo runs the window modally and blocks; the zero-delay timer fires inside its
        // event loop, pages down and chooses with keypad Enter; if no modal form is found nothing
        // is pressed and the check on chosen fails.
        QTimer::singleShot(0, this, [] {
            auto *form = qobject_cast<Tk9NInfoMainFileForm *>(QApplication::activeModalWidget());
            if (!form)
                return;
            pressOnFocus(form, Qt::Key_PageDown);
            pressOnFocus(form, Qt::Key_Enter, Qt::KeypadModifier);
        });
        QString chosen;
        QLabel label;
        QToolButton button;
        // From a tool button BuscarCodigo opens the window, stores the chosen code and writes that
        // customer's FC_DESCRIPCION into the label.
        BuscarCodigo(&label, &button, nullptr, chosen, 14, QString(), QStringLiteral("FC_DESCRIPCION"), QString(), table);
        QVERIFY(!chosen.isEmpty());
        // The description is rebuilt from the code, e.g. "C020" gives mid(1) "020", toInt 20,
        // "Cliente 20".
        QCOMPARE(label.text(), QStringLiteral("Cliente ") + QString::number(chosen.mid(1).toInt()));

        // From a line edit the code in the field is looked up: an unknown code clears chosen, puts
        // "..." in the label and raises one message, recorded by m_messages.
        QLineEdit field;
        field.setText(QStringLiteral("NOPE"));
        BuscarCodigo(&label, &field, nullptr, chosen, 14, QString(), QStringLiteral("FC_DESCRIPCION"), QString(), table);
        QVERIFY(chosen.isEmpty());
        QCOMPARE(label.text(), QStringLiteral("..."));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Código  [NOPE]  no encontrado")});
    }
};

QTEST_MAIN(LookupWindowTest)
#include "tst_lookupwindow.moc"
