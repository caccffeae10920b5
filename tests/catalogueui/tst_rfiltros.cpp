// "Filtros" of the report catalogue on a copy of the demo company: each kind shows its own
// fields stacked from the top, each lookup fills its code and name from its own table, the
// operation field keeps the operation's key, kinds 6 and 7 keep one product, the serial
// search gives the serial and its source, and only "&Aceptar" keeps what was typed.
#include "controls/VorelEdit.h"
#include "core/Messages.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "reception/ui/Tk9BusquedaSerialForm.h"
#include "reports/catalogue/ui/Tk9RFiltrosForm.h"
#include "support/DemoCopy.h"
#include "support/FocusKeys.h"
#include "support/FormChildren.h"
#include "support/ScriptedBrowser.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"

#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QtTest>

#include <memory>

using namespace k9;
using catalogue::CatalogueFilters;
using catalogue::ReportKind;

namespace {

// Lists all eight filter fields in the order the layout check walks them, so each kind's expected
// fields must follow this order. Caption and button names come from dropping the first two
// letters: "EFCliente" gives "LCliente" and "AtachBCliente".
const QStringList kAllFields{QStringLiteral("EFRMA"),      QStringLiteral("EFPresupuesto"), QStringLiteral("EFTecnico"),
                             QStringLiteral("EFTercero"),  QStringLiteral("EFCliente"),     QStringLiteral("EFProducto"),
                             QStringLiteral("EFProducto2"), QStringLiteral("EFSerial")};

// The codes and the names the filters hold, each run together.
QStringList heldCodeAndName(const CatalogueFilters &f)
{
    // Joining the fields lets one comparison cover every lookup. When only one field is set, the
    // first string is that field's code and the second its name. A document sets only `rma` and
    // has no name, so it gives {code, ""}, and nothing held gives two empty strings.
    return {f.rma + f.technicianCode + f.supplierCode + f.clientCode + f.hostProductCode + f.serviceProductCode,
            f.technicianName + f.supplierName + f.clientName + f.hostProductName + f.serviceProductName};
}

} // namespace

// Each test function runs on a fresh copy of the demo company made by init. It builds its own form
// through open, and cleanup fails it if the form asked a question the script did not expect.
class TestRFiltros : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ScratchDir> m_scratch;
    // Every message the form shows lands here. The guard below installs it as the sink, so it must
    // be declared first to be constructed before the guard and destroyed after it.
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    // Stands in for the lookup browser. `chooseKey` is the key it answers with, while `kinds` and
    // `keys` record each run and the keys offered in it. init replaces it, so no choice leaks
    // between tests.
    test::ScriptedRunner m_runner;
    // Declared last so it is destroyed first, before the runner and the message sink it was given.
    std::unique_ptr<Tk9RFiltrosForm> m_form;

    // Searches beneath the current form, so it is only meaningful after open has built one.
    template<typename T>
    T *child(const QString &name)
    {
        return test::namedChild<T>(m_form.get(), qPrintable(name));
    }

    // Rows of `table` read straight from the company's tables: `columns` of each row, in code
    // order, where `condition` holds.
    QList<QStringList> rows(const QString &table, const QStringList &columns, bool module,
                            const QString &condition = QStringLiteral("1 = 1"), const QVariantMap &values = {})
    {
        // `module` picks the RMA directory's database (the k9 tables) over the company data
        // directory (the S tables).
        auto db = m_scratch->database(module ? paths().DirRMA : paths().DirDatos);
        // Builds the statement by text substitution and binds only `values`. Ordering by the first
        // column puts the lowest code at found[0].
        Query q(*db);
        // Table, column names and condition come from the test's own cases; values are bound.
        const Status s = q.run(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                                   .arg(columns.join(u','), table, condition, columns.first()),
                               values);
        // If the query fails, the loop never runs and an empty list comes back; the callers' size
        // checks then stop the test.
        QList<QStringList> found;
        while (s && q.next()) {
            QStringList row;
            for (const QString &c : columns)
                row << q.text(c);
            found << row;
        }
        return found;
    }

    // Replaces any earlier form. `kept` is what a previous acceptance held, and it preloads the
    // fields.
    void open(ReportKind kind, bool budgets = false, const CatalogueFilters &kept = {})
    {
        m_form = std::make_unique<Tk9RFiltrosForm>(kind, budgets, kept);
        // Set before the form is shown, so every lookup button goes to the scripted runner.
        m_form->setBrowserRunner(&m_runner);
        QVERIFY(test::showActive(m_form.get()));
    }

    // Takes `code` in `field` as a user does: typed and left with Tab.
    void typeCode(const QString &field, const QString &code)
    {
        auto *edit = child<TVorelEdit>(field);
        // Emptied first so the typed code replaces the old one instead of joining it. Tab then
        // leaves the field, which is when the form looks the code up.
        edit->clear();
        test::typeAndPress(m_form.get(), edit, code, Qt::Key_Tab);
    }

private slots:
    // Runs before each test function and each data row. Messages and runner start clean, then a
    // new scratch directory gets the demo copy. The workspace loaded from it must be Ready before
    // any form opens, so edits never carry over between rows.
    void init()
    {
        m_messages.restart();
        m_runner = test::ScriptedRunner();
        m_scratch = std::make_unique<test::ScratchDir>();
        QVERIFY(test::copyDemoWorkspace(m_scratch->path()));
        QCOMPARE(loadWorkspace(m_scratch->path()), StartupResult::Ready);
    }
    // The unexpected-question check runs while the form still exists. The form is destroyed before
    // the scratch directory holding the tables it read.
    void cleanup()
    {
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
        m_form.reset();
        m_scratch.reset();
    }

    // `kind` is cast to ReportKind, and `height` is the window height each kind must have.
    void fieldsOfEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("budgets");
        QTest::addColumn<int>("height");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("captions");
        const QStringList rmaClient{QStringLiteral("EFRMA"), QStringLiteral("EFCliente")};
        const QStringList products{QStringLiteral("EFProducto"), QStringLiteral("EFProducto2")};
        // The label keeps the doubled ampersand in its text, so the expected caption is written
        // the same way.
        const QStringList productCaptions{QStringLiteral("Inventario k9"), QStringLiteral("Inventario G&&S")};
        const QStringList appointments = rmaClient + products + QStringList{QStringLiteral("EFSerial")};
        const QStringList appointmentCaptions = QStringList{QStringLiteral("RMA"), QStringLiteral("Cliente")}
                                                + productCaptions + QStringList{QStringLiteral("Serial")};
        // Only the second caption depends on the operation, service orders or budgets.
        auto documentCaptions = [&](const QString &operation) {
            return QStringList{QStringLiteral("RMA"), operation, QStringLiteral("Tecnico"), QStringLiteral("Tercero"),
                               QStringLiteral("Cliente")}
                   + productCaptions + QStringList{QStringLiteral("Serial")};
        };
        QTest::newRow("0 pagos") << 0 << false << 170 << rmaClient
                                 << QStringList{QStringLiteral("RMA"), QStringLiteral("Cliente")};
        QTest::newRow("1 fechas") << 1 << false << 170 << rmaClient
                                  << QStringList{QStringLiteral("RMA"), QStringLiteral("Cliente")};
        QTest::newRow("2 general") << 2 << false << 240
                                   << QStringList{QStringLiteral("EFTecnico"), QStringLiteral("EFCliente")} + products
                                          + QStringList{QStringLiteral("EFSerial")}
                                   << QStringList{QStringLiteral("Recibido por   :"), QStringLiteral("Cliente")}
                                          + productCaptions + QStringList{QStringLiteral("Serial")};
        QTest::newRow("3 service orders") << 3 << false << 340 << kAllFields
                                          << documentCaptions(QStringLiteral("Doc. Servicio"));
        QTest::newRow("3 budgets") << 3 << true << 340 << kAllFields
                                   << documentCaptions(QStringLiteral("Doc. Presupuesto"));
        // Kind 4 is given budgets true, yet it must still show only RMA, operation and the two
        // products.
        QTest::newRow("4 terceros") << 4 << true << 240
                                    << QStringList{QStringLiteral("EFRMA"), QStringLiteral("EFPresupuesto")} + products
                                    << QStringList{QStringLiteral("RMA"), QStringLiteral("Presupuesto    : ")}
                                           + productCaptions;
        QTest::newRow("6 citas") << 6 << false << 240 << appointments << appointmentCaptions;
        QTest::newRow("7 citas x productos") << 7 << false << 240 << appointments << appointmentCaptions;
        QTest::newRow("8 historial") << 8 << false << 200
                                     << QStringList{QStringLiteral("EFRMA"), QStringLiteral("EFTecnico"),
                                                    QStringLiteral("EFTercero")}
                                     << QStringList{QStringLiteral("RMA"), QStringLiteral("Tecnico"),
                                                    QStringLiteral("Tercero")};
        QTest::newRow("9 tareas") << 9 << false << 150 << QStringList{QStringLiteral("EFRMA")}
                                  << QStringList{QStringLiteral("RMA")};
    }

    // The kind's fields only, from 11 pixels down with 8 between them, each with its caption
    // and lookup button on its row; the others hidden with theirs. The focus starts on the
    // first field and Tab walks the shown ones in order.
    void fieldsOfEachKind()
    {
        QFETCH(int, kind);
        QFETCH(bool, budgets);
        QFETCH(int, height);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, captions);
        STEP(open(ReportKind(kind), budgets));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Filtros"));
        QCOMPARE(m_form->height(), height);
        // Worked example: a first field at y 11 that is 21 pixels high has bottom 31 (QRect's
        // bottom is top plus height minus one). The next field is then expected at 31 + 1 + 8 =
        // 40.
        int top = 11;
        QStringList shownCaptions;
        for (const QString &name : kAllFields) {
            auto *field = child<TVorelEdit>(name);
            // Caption and button are found by the field's name without "EF"; a hidden field must
            // hide both.
            auto *caption = child<QLabel>(QStringLiteral("L") + name.mid(2));
            auto *button = child<QPushButton>(QStringLiteral("AtachB") + name.mid(2));
            QVERIFY(field && caption && button);
            const bool expected = fields.contains(name);
            QCOMPARE(field->isVisible(), expected);
            QCOMPARE(caption->isVisible(), expected);
            QCOMPARE(button->isVisible(), expected);
            if (!expected)
                continue;
            QCOMPARE(field->y(), top);
            QCOMPARE(caption->y(), top);
            QCOMPARE(button->y(), top);
            // No shown field may reach down into the accept button's row.
            QVERIFY(field->geometry().bottom() < m_form->findChild<QPushButton *>(QStringLiteral("BAceptar"))->y());
            shownCaptions << caption->text();
            top = field->geometry().bottom() + 1 + 8;
        }
        QCOMPARE(shownCaptions, captions);

        // Focus is recorded before each Tab, so the first entry is where the focus starts. The
        // last Tab's destination is never checked.
        QStringList walked;
        for (int i = 0; i < fields.size(); ++i) {
            QWidget *focus = QApplication::focusWidget();
            walked << (focus ? focus->objectName() : QString());
            test::pressOnFocus(m_form.get(), Qt::Key_Tab);
        }
        QCOMPARE(walked, fields);
    }

    // `module` true marks tables read from the RMA database. An empty `nameField` means the field
    // has no name to show.
    void lookupFillsCodeAndName_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("codeField");
        QTest::addColumn<QString>("nameField");
        QTest::addColumn<bool>("module");
        QTest::newRow("document") << QStringLiteral("EFRMA") << QStringLiteral("k9Recepcion")
                                  << QStringLiteral("RMA_CODIGO") << QString() << true;
        QTest::newRow("technician") << QStringLiteral("EFTecnico") << QStringLiteral("SVendedores")
                                    << QStringLiteral("FV_CODIGO") << QStringLiteral("FV_DESCRIPCION") << false;
        QTest::newRow("supplier") << QStringLiteral("EFTercero") << QStringLiteral("SProveedor")
                                  << QStringLiteral("FP_CODIGO") << QStringLiteral("FP_DESCRIPCION") << false;
        QTest::newRow("client") << QStringLiteral("EFCliente") << QStringLiteral("SClientes")
                                << QStringLiteral("FC_CODIGO") << QStringLiteral("FC_DESCRIPCION") << false;
        QTest::newRow("host product") << QStringLiteral("EFProducto") << QStringLiteral("SInventario")
                                      << QStringLiteral("FI_CODIGO") << QStringLiteral("FI_DESCRIPCION") << false;
        QTest::newRow("service product") << QStringLiteral("EFProducto2") << QStringLiteral("k9RMAInventario")
                                         << QStringLiteral("FIR_CODIGO") << QStringLiteral("FIR_DESCRIPCION") << true;
    }

    // Each field looks in its own table: the button's choice and a typed code found give the
    // code and its name (a document shows none); a code not found is refused and emptied.
    void lookupFillsCodeAndName()
    {
        QFETCH(QString, field);
        QFETCH(QString, table);
        QFETCH(QString, codeField);
        QFETCH(QString, nameField);
        QFETCH(bool, module);
        QStringList columns{codeField};
        if (!nameField.isEmpty())
            columns << nameField;
        // Two rows are needed: the first is chosen through the button and the second is typed.
        const QList<QStringList> found = rows(table, columns, module);
        QVERIFY2(found.size() >= 2, "the demo has too few rows there");
        const QString name0 = nameField.isEmpty() ? QString() : found[0][1];
        const QString name1 = nameField.isEmpty() ? QString() : found[1][1];
        STEP(open(ReportKind::Documentos));
        QLabel *nameLabel = child<QLabel>(QStringLiteral("LDesc") + field.mid(2));

        m_runner.chooseKey = found[0][0];
        QTest::mouseClick(child<QPushButton>(QStringLiteral("AtachB") + field.mid(2)), Qt::LeftButton);
        // The button must run the browser exactly once.
        QCOMPARE(m_runner.kinds.size(), 1);
        QCOMPARE(heldCodeAndName(m_form->filters()), (QStringList{found[0][0], name0}));
        // A document field shows no name, so its name label stays hidden.
        QCOMPARE(nameLabel->isVisible(), !nameField.isEmpty());
        if (!nameField.isEmpty())
            QCOMPARE(nameLabel->text(), name0);

        STEP(typeCode(field, found[1][0]));
        // QTRY waits because the lookup happens when focus leaves the field, after events are
        // processed.
        QTRY_COMPARE(heldCodeAndName(m_form->filters()), (QStringList{found[1][0], name1}));

        // A code assumed absent from the demo. Its refusal also drops the code held from the
        // previous step, as the empty strings below show.
        STEP(typeCode(field, QStringLiteral("NOHAY99")));
        QTRY_VERIFY(child<TVorelEdit>(field)->text().isEmpty());
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Código  [NOHAY99]  no encontrado")});
        QCOMPARE(heldCodeAndName(m_form->filters()), (QStringList{QString(), QString()}));
        // "..." is what the name label shows when it holds no name.
        QCOMPARE(nameLabel->text(), QStringLiteral("..."));
    }

    // `offeredType` is the FRI_TIPO whose operations the field must offer.
    void operationKeepsItsKey_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("budgets");
        QTest::addColumn<int>("offeredType");
        QTest::newRow("3 service orders") << 3 << false << 1;
        QTest::newRow("3 budgets") << 3 << true << 3;
        // Kind 4 reports on service orders, whatever the options page says.
        QTest::newRow("4 with budgets chosen") << 4 << true << 1;
    }

    // The operation field offers the operations of one type; it keeps the chosen one's key
    // (FRI_AUTOINCREMENT) and shows and keeps its document number. A key of another type is
    // refused.
    void operationKeepsItsKey()
    {
        QFETCH(int, kind);
        QFETCH(bool, budgets);
        QFETCH(int, offeredType);
        // The operations are split into those of the offered type and all others, and both groups
        // are needed.
        const QStringList columns{QStringLiteral("FRI_AUTOINCREMENT"), QStringLiteral("FRI_DOCUMENTO")};
        const QList<QStringList> ofType = rows(QStringLiteral("k9RMAOperaciones"), columns, true,
                                               QStringLiteral("FRI_TIPO = :t"), {{QStringLiteral(":t"), offeredType}});
        const QList<QStringList> others = rows(QStringLiteral("k9RMAOperaciones"), columns, true,
                                               QStringLiteral("FRI_TIPO <> :t"), {{QStringLiteral(":t"), offeredType}});
        QVERIFY2(!ofType.isEmpty() && !others.isEmpty(), "the demo lacks operations of both types");
        STEP(open(ReportKind(kind), budgets));
        // The last row in key order is chosen so the choice is not simply the first offered.
        const QStringList &chosen = ofType.last();
        m_runner.chooseKey = chosen[0];
        QTest::mouseClick(child<QPushButton>(QStringLiteral("AtachBPresupuesto")), Qt::LeftButton);
        QSet<QString> expectedKeys;
        for (const QStringList &row : ofType)
            expectedKeys << row[0];
        // value(0) gives an empty list if the browser never ran, so the comparison fails instead
        // of reading out of range.
        const QStringList offered = m_runner.keys.value(0);
        // Compared as sets, so the order the browser lists keys in does not matter.
        QCOMPARE(QSet<QString>(offered.begin(), offered.end()), expectedKeys);
        CatalogueFilters f = m_form->filters();
        // The key is held as a number, while the document number goes both into the filters and
        // onto the name label.
        QCOMPARE(f.operationKey, chosen[0].toLongLong());
        QCOMPARE(f.operationDocument, chosen[1]);
        QCOMPARE(child<QLabel>(QStringLiteral("LDescPresupuesto"))->text(), chosen[1]);

        const QString other = others.first()[0];
        // A key that exists but has another FRI_TIPO is refused with the same not-found message,
        // and the held key returns to 0.
        STEP(typeCode(QStringLiteral("EFPresupuesto"), other));
        QTRY_COMPARE(m_messages.texts().size(), 1);
        QCOMPARE(m_messages.texts().first(), QStringLiteral("Código  [%1]  no encontrado").arg(other));
        f = m_form->filters();
        QCOMPARE(f.operationKey, qint64(0));
        QVERIFY(f.operationDocument.isEmpty());
    }

    // `exclusive` marks the kinds where the two products rule each other out.
    void productsOfAppointments_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("exclusive");
        QTest::newRow("6 citas") << 6 << true;
        QTest::newRow("7 citas x productos") << 7 << true;
        QTest::newRow("2 general keeps both") << 2 << false;
    }

    // Kinds 6 and 7: a host product taken after a service product empties it and sets the
    // source flag; a service product then empties the host product and clears the flag.
    // Other kinds keep both products and leave the flag alone.
    void productsOfAppointments()
    {
        QFETCH(int, kind);
        QFETCH(bool, exclusive);
        const QList<QStringList> host = rows(QStringLiteral("SInventario"), {QStringLiteral("FI_CODIGO")}, false);
        const QList<QStringList> service =
            rows(QStringLiteral("k9RMAInventario"), {QStringLiteral("FIR_CODIGO")}, true);
        QVERIFY(!host.isEmpty() && !service.isEmpty());
        STEP(open(ReportKind(kind)));
        // The service product is taken first by typing, and it must leave the source flag cleared.
        STEP(typeCode(QStringLiteral("EFProducto2"), service[0][0]));
        QTRY_COMPARE(m_form->filters().serviceProductCode, service[0][0]);
        QVERIFY(!m_form->filters().fromHost);

        m_runner.chooseKey = host[0][0];
        QTest::mouseClick(child<QPushButton>(QStringLiteral("AtachBProducto")), Qt::LeftButton);
        CatalogueFilters f = m_form->filters();
        QCOMPARE(f.hostProductCode, host[0][0]);
        QCOMPARE(f.serviceProductCode, exclusive ? QString() : service[0][0]);
        // The service product's name label returns to "..." only when the host product emptied it.
        QCOMPARE(child<QLabel>(QStringLiteral("LDescProducto2"))->text() == QStringLiteral("..."), exclusive);
        QCOMPARE(f.fromHost, exclusive);

        // The same service code is typed again to show that in exclusive kinds it clears the host
        // product and the flag.
        STEP(typeCode(QStringLiteral("EFProducto2"), service[0][0]));
        QTRY_COMPARE(m_form->filters().serviceProductCode, service[0][0]);
        f = m_form->filters();
        QCOMPARE(f.hostProductCode, exclusive ? QString() : host[0][0]);
        QVERIFY(!f.fromHost);
    }

    // The serial button gives the search the serial typed so far; a choice puts its serial and
    // its source, a search left without one changes nothing.
    void serialSearchGivesSerialAndSource()
    {
        // The search stub captures `answer` by reference, so changing `answer` later changes the
        // next reply. `presets` records the text the form passes in on each call.
        STEP(open(ReportKind::Citas));
        QStringList presets;
        SerialSearchChoice answer;
        answer.serial = QStringLiteral("SN-0042");
        answer.fromHost = true;
        answer.cancelled = false;
        m_form->setSerialSearch([&](QWidget *, const QString &typed) {
            presets << typed;
            return answer;
        });
        // Types "SN" and leaves the field, so the first search receives "SN" as its preset.
        STEP(test::typeAndPress(m_form.get(), child<TVorelEdit>(QStringLiteral("EFSerial")), QStringLiteral("SN"),
                                Qt::Key_Tab));
        QTest::mouseClick(child<QPushButton>(QStringLiteral("AtachBSerial")), Qt::LeftButton);
        CatalogueFilters f = m_form->filters();
        QCOMPARE(f.serial, QStringLiteral("SN-0042"));
        QVERIFY(f.fromHost);

        // The answer is rebuilt from its defaults but keeps a serial, so only its other fields
        // decide whether anything is taken. The second preset, "SN-0042", shows the field kept the
        // first choice's serial.
        answer = SerialSearchChoice{};
        answer.serial = QStringLiteral("SN-0042");
        QTest::mouseClick(child<QPushButton>(QStringLiteral("AtachBSerial")), Qt::LeftButton);
        QCOMPARE(presets, (QStringList{QStringLiteral("SN"), QStringLiteral("SN-0042")}));
        QCOMPARE(m_form->filters(), f);
    }

    // Escape drops what was typed (the kept filters stay, and show again); "&Aceptar" from the
    // keyboard keeps it.
    void aceptarKeepsEscapeDiscards()
    {
        // Two clients are needed: the first is the kept filter and the second is typed over it.
        const QList<QStringList> clients = rows(QStringLiteral("SClientes"),
                                                {QStringLiteral("FC_CODIGO"), QStringLiteral("FC_DESCRIPCION")}, false);
        QVERIFY(clients.size() >= 2);
        CatalogueFilters kept;
        kept.rma = QStringLiteral("R-1");
        kept.clientCode = clients[0][0];
        kept.clientName = clients[0][1];
        STEP(open(ReportKind::Pagos, false, kept));
        // The kept filters are the form's starting state, name included.
        QCOMPARE(m_form->filters(), kept);
        STEP(typeCode(QStringLiteral("EFCliente"), clients[1][0]));
        QTRY_COMPARE(m_form->filters().clientCode, clients[1][0]);
        // Escape hides the form unaccepted, and the filters and the client's name label return to
        // the kept values.
        test::pressOnFocus(m_form.get(), Qt::Key_Escape);
        QTRY_VERIFY(!m_form->isVisible());
        QVERIFY(!m_form->accepted());
        QCOMPARE(m_form->filters(), kept);
        QCOMPARE(child<QLabel>(QStringLiteral("LDescCliente"))->text(), clients[0][1]);

        // The same form is shown again, so it starts from the kept filters. Alt+A presses
        // "&Aceptar", and only the client changes while the kept RMA stays.
        QVERIFY(test::showActive(m_form.get()));
        STEP(typeCode(QStringLiteral("EFCliente"), clients[1][0]));
        test::pressMnemonic(m_form.get(), Qt::Key_A);
        QTRY_VERIFY(!m_form->isVisible());
        QVERIFY(m_form->accepted());
        CatalogueFilters taken = kept;
        taken.clientCode = clients[1][0];
        taken.clientName = clients[1][1];
        QCOMPARE(m_form->filters(), taken);
    }
};

// The class declares Q_OBJECT inside this source, so its moc output is included here. QTEST_MAIN
// runs every slot with init and cleanup around each.
QTEST_MAIN(TestRFiltros)
#include "tst_rfiltros.moc"
