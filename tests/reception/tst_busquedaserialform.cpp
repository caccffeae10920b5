// "Busqueda de Seriales" on the demo company, driven through its controls, and the
// reception's serial field that opens it.
#include "controls/VorelEdit.h"
#include "core/Globals.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "reception/ui/Tk9BusquedaSerialForm.h"
#include "reception/ui/Tk9DetalleRecepcionForm.h"
#include "reception/ui/Tk9RecepcionForm.h"
#include "support/FormChildren.h"
#include "support/DemoCopy.h"
#include "support/FocusKeys.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace k9;

// Each test builds a fresh form through open() on the one demo workspace that initTestCase copies
// and loads, and cleanup destroys that form and then checks for unasked questions.
class TestBusquedaSerialForm : public QObject
{
    Q_OBJECT

    test::ScratchDir m_scratch;
    test::StrictMessages m_messages;
    // The guard is declared after m_messages, so it is built after the sink it points to and
    // destroyed before it.
    MessageSinkGuard m_guard{&m_messages};
    // Held by pointer so that every test gets a new form and cleanup can destroy it before the
    // message check.
    std::unique_ptr<Tk9BusquedaSerialForm> m_form;
    // Both serials are read from the demo data in initTestCase rather than written here.
    QString m_resold;    // the laptop sold last year and again this year
    QString m_secondOf;  // the monitor on this year's invoice of two serialed products

    template<typename T>
    T *child(const char *name)
    {
        // Looks the child up by object name in the current form, so open() must have run first.
        return test::namedChild<T>(m_form.get(), name);
    }
    QTableView *list() { return child<QTableView>("ListaSeriales"); }
    // An index outside the model is invalid, and its data reads as an empty string.
    QString cell(int row, int column) { return list()->model()->index(row, column).data().toString(); }

    QString firstOf(Database &db, const QString &sql)
    {
        Query q(db);
        // Gives the first column of the first row, or an empty string when the query fails or
        // finds nothing.
        return q.run(sql) && q.next() ? q.value(0).toString() : QString();
    }

    void open(const QString &preset = QString())
    {
        m_form = std::make_unique<Tk9BusquedaSerialForm>();
        // The preset is set before the form is shown, because a preset search runs as soon as the
        // form opens.
        m_form->setPresetSerial(preset);
        QVERIFY(test::showActive(m_form.get()));
    }

    // Types `serial` into "Serial : " and presses "&Buscar".
    void searchFor(const QString &serial)
    {
        // Typing goes to whatever widget has focus, so focus is checked first, and the field is
        // cleared so that earlier text is not kept in front of the new serial.
        QVERIFY(test::focusOn(child<TVorelEdit>("ESerial")));
        child<TVorelEdit>("ESerial")->clear();
        test::typeIntoFocus(m_form.get(), serial);
        child<QPushButton>("BBuscar008")->click();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(test::copyDemoWorkspace(m_scratch.path()));
        QCOMPARE(loadWorkspace(m_scratch.path()), StartupResult::Ready);
        auto data = Database::open(paths().DirDatos, Database::OpenMode::Existing);
        QVERIFY(data);
        // Picks a serial with exactly two FS_TIPO 9 rows, which the preset test expects as one row
        // in the current period and two rows with the history.
        m_resold = firstOf(*data, QStringLiteral("SELECT FS_SERIAL FROM Sseriales WHERE FS_TIPO = 9 GROUP BY FS_SERIAL "
                                                 "HAVING COUNT(*) = 2"));
        // The self-join keeps the MO-0002 serial whose document also has an EQ-0004 line.
        m_secondOf = firstOf(*data, QStringLiteral("SELECT S.FS_SERIAL FROM Sseriales S JOIN Sseriales T ON "
                                                   "T.FS_DOCUMENTO = S.FS_DOCUMENTO AND T.FS_CODIGOP = 'EQ-0004' WHERE "
                                                   "S.FS_CODIGOP = 'MO-0002' AND S.FS_TIPO = 9"));
        // Without both serials, later tests would search for empty text and prove nothing.
        QVERIFY(!m_resold.isEmpty() && !m_secondOf.isEmpty());
    }
    void init() { m_messages.restart(); }
    void cleanup()
    {
        m_form.reset();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    // Opened with no preset, the form searches nothing: it shows a "$" placeholder row, a disabled
    // list and Insertar, a count of 0 and a disabled history group.
    void withoutAPresetItWaits()
    {
        open();
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Busqueda de Seriales"));
        QCOMPARE(cell(0, 0), QStringLiteral("$"));
        QVERIFY(!list()->isEnabled());
        QVERIFY(!child<QPushButton>("BInsertar3009")->isEnabled());
        QCOMPARE(child<QLabel>("LNroReg2")->text(), QStringLiteral(" Registros = 0"));
        QVERIFY(child<QCheckBox>("CheckPActual")->isChecked());
        QVERIFY(!child<QGroupBox>("GrupoHistorial")->isEnabled());
        QCOMPARE(child<QComboBox>("ComboDesde")->count(), 2);
        QCOMPARE(child<QComboBox>("ComboHasta")->itemText(1), QStringLiteral("PERIODO_2"));
        QVERIFY(m_messages.texts().isEmpty());
        // Closed without a choice: cancelled, nothing handed back.
        test::pressOnFocus(m_form.get(), Qt::Key_Escape);
        QVERIFY(!m_form->isVisible());
        QVERIFY(m_form->choice().cancelled);
        QVERIFY(m_form->choice().productCode.isEmpty());
    }

    void periodChoicesAndSearchButton()
    {
        open();
        auto *current = child<QCheckBox>("CheckPActual");
        auto *history = child<QCheckBox>("CheckPHistoria");
        auto *buscar = child<QPushButton>("BBuscar008");
        // With neither period checked there is nothing to search, so Buscar is disabled; checking
        // the history enables it again, with no period chosen yet.
        current->click();
        QVERIFY(!buscar->isEnabled());
        history->click();
        QVERIFY(buscar->isEnabled());
        QVERIFY(child<QGroupBox>("GrupoHistorial")->isEnabled());
        QCOMPARE(child<QComboBox>("ComboDesde")->currentIndex(), -1);
        // From index 1 to index 0 is a reversed range: the search is refused with a message and
        // the list keeps its placeholder.
        child<QComboBox>("ComboDesde")->setCurrentIndex(1);
        child<QComboBox>("ComboHasta")->setCurrentIndex(0);
        searchFor(QStringLiteral("*"));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Rango de periodo invalido.")});
        QCOMPARE(cell(0, 0), QStringLiteral("$"));
        // The module's own source has no periods, and searches at once.
        m_messages.restart();
        // The text is set directly because choosing the second source searches at once, with no
        // Buscar click.
        child<TVorelEdit>("ESerial")->setText(QStringLiteral("*"));
        const QList<QRadioButton *> sources = child<QGroupBox>("RGSeriales")->findChildren<QRadioButton *>();
        QCOMPARE(sources.size(), 2);
        QVERIFY(sources.first()->isChecked());
        sources.last()->click();
        QVERIFY(!history->isChecked());
        QVERIFY(!history->isEnabled());
        QVERIFY(!child<QGroupBox>("GrupoHistorial")->isEnabled());
        QVERIFY(buscar->isEnabled());
        QVERIFY(m_messages.texts().isEmpty());
        QVERIFY(m_form->rows().size() > 0);
        // The count label follows rows().size().
        QCOMPARE(child<QLabel>("LNroReg2")->text(), QStringLiteral(" Registros = ") + QString::number(m_form->rows().size()));
        for (qsizetype i = 0; i < m_form->rows().size(); ++i)
            QVERIFY(m_form->rows().document(i) != QStringLiteral("PENDIENTE"));
    }

    // QTRY_COMPARE waits for the count, because the preset search may finish after showActive
    // returns.
    void aPresetSearchesAtOnceAndARowIsTaken()
    {
        open(m_resold);
        QTRY_COMPARE(child<QLabel>("LNroReg2")->text(), QStringLiteral(" Registros = 1"));
        QCOMPARE(cell(0, 2), m_resold);
        QCOMPARE(cell(0, 3), QStringLiteral("EQ-0002-Laptop Lenovo IdeaPad 3 15ITL6"));
        // Both periods: the sale of last year as well.
        child<QCheckBox>("CheckPHistoria")->click();
        child<QPushButton>("BBuscar008")->click();
        QCOMPARE(child<QLabel>("LNroReg2")->text(), QStringLiteral(" Registros = 2"));
        QVERIFY(cell(0, 0) != cell(1, 0));

        // With no current row, Insertar refuses with a message and the form stays open.
        list()->clearSelection();
        list()->setCurrentIndex(QModelIndex());
        child<QPushButton>("BInsertar3009")->click();
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Seleccione un ítem a insertar.")});
        QVERIFY(m_form->isVisible());

        // The first click selects row 1 and the double-click takes it, which closes the form and
        // fills choice() from that row.
        const QRect second = list()->visualRect(list()->model()->index(1, 2));
        QVERIFY(second.isValid());
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, second.center());
        QVERIFY(!m_form->isVisible());
        const SerialSearchChoice &c = m_form->choice();
        QVERIFY(!c.cancelled);
        QCOMPARE(c.serial, m_resold);
        QCOMPARE(c.productCode, QStringLiteral("EQ-0002"));
        QCOMPARE(c.description, QStringLiteral("Laptop Lenovo IdeaPad 3 15ITL6"));
        QCOMPARE(c.customerCode, QStringLiteral("C0000002")); // last year's buyer
        QVERIFY(c.fromHost);
    }

    void theReceptionTakesTheProductOfTheSerialChosen()
    {
        // The option is set before the forms are built.
        options().FC_BUSQHISTORIAL = false;
        Tk9DetalleRecepcionForm detail;
        Tk9RecepcionForm reception(&detail);
        // Maps the search's choice onto the reception's SerialChoice in the order productCode,
        // serial, fromHost, cancelled.
        reception.setSerialSearch([](QWidget *owner, const QString &typed) {
            const SerialSearchChoice chosen = runSerialSearch(owner, typed);
            return Tk9RecepcionForm::SerialChoice{chosen.productCode, chosen.serial, chosen.fromHost, chosen.cancelled};
        });
        QVERIFY(test::showActive(&reception));
        auto *client = reception.findChild<TVorelEdit *>(QStringLiteral("ECodigoCliente"));
        QVERIFY(test::focusOn(client));
        // Return confirms the customer, and only then is the serial field expected to be enabled.
        test::typeIntoFocus(&reception, QStringLiteral("C0000003"));
        test::pressOnFocus(&reception, Qt::Key_Return);
        auto *serial = reception.findChild<TVorelEdit *>(QStringLiteral("ESerialProducto"));
        QVERIFY(serial->isEnabled());
        QVERIFY(test::focusOn(serial));
        // Part of the monitor's serial, in small letters.
        test::typeIntoFocus(&reception, m_secondOf.left(5).toLower() + u'*');

        bool taken = false;
        // Queued before the click: the button opens the search modally, so the timer fires inside
        // that modal loop, where activeModalWidget is the search form. A failing QVERIFY here only
        // leaves the lambda, which leaves taken false for the check after the click.
        QTimer::singleShot(0, this, [&] {
            auto *search = qobject_cast<Tk9BusquedaSerialForm *>(QApplication::activeModalWidget());
            QVERIFY(search);
            auto *rows = search->findChild<QTableView *>(QStringLiteral("ListaSeriales"));
            // The search starts from the lower-case partial pattern that was typed, and must
            // return rows before the monitor's row can be picked.
            QVERIFY(QTest::qWaitFor([&] { return search->rows().size() > 0; }));
            for (int r = 0; r < rows->model()->rowCount(); ++r) {
                if (rows->model()->index(r, 2).data().toString() == m_secondOf)
                    rows->selectRow(r);
            }
            search->findChild<QPushButton *>(QStringLiteral("BInsertar3009"))->click();
            taken = true;
        });
        // The click returns only once the modal search has closed.
        reception.findChild<QPushButton *>(QStringLiteral("BSerialProducto006"))->click();
        QVERIFY(taken);
        QCOMPARE(serial->text(), m_secondOf);
        QCOMPARE(reception.document().serial(), m_secondOf);
        // The serial alone brings in the product, its description label, and an enabled
        // BInsertar003.
        QCOMPARE(reception.document().product().code, QStringLiteral("MO-0002"));
        QCOMPARE(reception.findChild<QLabel *>(QStringLiteral("LDescripSerial"))->text(),
                 QStringLiteral("Monitor Samsung 27\" curvo C27F390"));
        QVERIFY(reception.findChild<QPushButton *>(QStringLiteral("BInsertar003"))->isEnabled());
    }
};

QTEST_MAIN(TestBusquedaSerialForm)
#include "tst_busquedaserialform.moc"
