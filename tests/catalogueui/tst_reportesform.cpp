// The report catalogue's window on a copy of the demo company, driven by keys where a user's
// keys go: the options page of each kind, the product range, kind 8's serial, the request the
// page makes, the buttons while a report runs, the printer dialog cancelled, the export panel
// and its file types, and the window refused when a table is missing.
#include "catalogueui/ReportesStandIn.h"
#include "controls/LookupCombo.h"
#include "core/Globals.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "data/TableHelpers.h"
#include "data/Workspace.h"
#include "reception/ui/Tk9BusquedaSerialForm.h"
#include "reports/catalogue/ui/ReportesRules.h"
#include "reports/catalogue/ui/Tk9RFiltrosForm.h"
#include "reports/catalogue/ui/Tk9ReportesForm.h"
#include "reports/ui/TPreview_Form.h"
#include "support/DemoCopy.h"
#include "support/FocusKeys.h"
#include "support/FormChildren.h"
#include "support/ScriptedBrowser.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace k9;
using catalogue::ReportKind;

// Registers ReportKind with the meta-type system so QTest::addColumn and QFETCH can carry it as a
// data-table column; initTestCase also registers it at run time.
Q_DECLARE_METATYPE(k9::catalogue::ReportKind)

namespace {

// Calls `step` on the modal window of type T once it is up (from inside its event loop).
template<typename T, typename Step>
void whenModal(Step step)
{
    // The timer has no parent and removes itself with deleteLater once it is done. whenModal has
    // to be called before the key that opens the modal window, because that key press only returns
    // after the window closes; the timeouts fire inside the modal window's own event loop.
    auto *timer = new QTimer;
    timer->setInterval(10);
    // The counter is kept in a shared int captured by value, so each timeout sees the increment
    // made by the one before.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, step, tries]() mutable {
        // qobject_cast yields null when no modal widget is active or it is of another type, so a
        // message box raised first does not trigger the step.
        auto *window = qobject_cast<T *>(QApplication::activeModalWidget());
        // Polls every 10 ms and stops after 500 tries, about five seconds. After that the step
        // never runs, and the test's own check (asked, filtersShown, an empty text) fails instead
        // of waiting forever.
        if (window || ++*tries > 500) {
            timer->stop();
            timer->deleteLater();
            if (window)
                step(window);
        }
    });
    timer->start();
}

// The first two codes of a table's code column, with their descriptions.
QList<std::pair<QString, QString>> firstCodes(Database &db, const QString &sql)
{
    // Returns fewer than two pairs when the query fails or the table has fewer rows; productRange
    // checks for exactly two. The caller's SQL has to alias its columns as CODE and NAME.
    QList<std::pair<QString, QString>> codes;
    Query q(db);
    if (!q.run(sql))
        return codes;
    // Reading stops at two rows, and finish ends the statement before the form is opened on the
    // same database.
    while (codes.size() < 2 && q.next())
        codes.append({q.text(QStringLiteral("CODE")), q.text(QStringLiteral("NAME"))});
    q.finish();
    return codes;
}

// Builds a QStringList from C literals read as Latin-1, so the names passed here are kept to plain
// ASCII.
QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *n : list)
        out << QString::fromLatin1(n);
    return out;
}

// The list is indexed by the kind's integer value, so its order has to follow the enum from Pagos
// (0) to Inventario (10). QStringList::value gives an empty caption for any index outside the
// list.
QString captionOf(ReportKind kind)
{
    static const QStringList captions{
        QStringLiteral("RMA x Pagos"),       QStringLiteral("RMA x Fechas"),      QStringLiteral("Reporte General"),
        QStringLiteral("General Documentos"), QStringLiteral("Terceros"),          QStringLiteral("Existencia"),
        QStringLiteral("Citas Programadas"), QStringLiteral("Citas x Productos"), QStringLiteral("Historial RMA"),
        QStringLiteral("Tareas Programadas"), QStringLiteral("Reporte General Inventario")};
    return captions.value(int(kind));
}

} // namespace

// Each test runs on a fresh copy of the demo workspace made in init, drives the window with keys
// sent to the focused widget, and checks the messages and the requests handed to the builder.
class TestReportesForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ScratchDir> m_scratch;
    // Collects the messages raised during a test. The guard is declared after it, so it is built
    // after it and destroyed before it, and the sink never points at a dead object.
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    // Declared after the guard, so a form still alive at destruction is deleted while messages are
    // still routed to m_messages.
    std::unique_ptr<Tk9ReportesForm> m_form;
    // The lambda from builder() captures this builder's address. init therefore assigns a fresh
    // value in place and never replaces the object, so forms opened later still see the current
    // rows, requests and whileBuilding.
    test::StandInBuilder m_builder;
    // Passed to each form by pointer, so it has to outlive every form opened by the test.
    test::ScriptedRunner m_browser;
    // Lives as long as the test object; buttonsWhileRunning points K9RMA_PRINT_DIR at it.
    QTemporaryDir m_printDir;

    template<typename T>
    T *child(const char *name)
    {
        // Looks up a named child of the current form; the caller chooses the widget type.
        return test::namedChild<T>(m_form.get(), name);
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sends the key to whatever has focus in the form, the same place a user's key would go.
        test::pressOnFocus(m_form.get(), key, modifiers);
    }

    // The kind's window as the menu opens it: created, captioned, shown and active.
    void open(ReportKind kind, bool standIn = true)
    {
        // create can return null, as it does when a table is missing. QVERIFY then ends open, and
        // the STEP wrapper in the callers stops there as well.
        m_form.reset(Tk9ReportesForm::create(kind));
        QVERIFY(m_form);
        // The title is set here the way the menu sets it. The export tests expect a file name
        // equal to captionOf(Fechas), "RMA x Fechas".
        m_form->setWindowTitle(captionOf(kind));
        m_form->setBrowserRunner(&m_browser);
        if (standIn)
            m_form->setReportBuilder(m_builder.builder());
        // The window has to be shown and active for focus and mnemonics to reach its widgets.
        QVERIFY(test::showActive(m_form.get()));
    }
    // Whether the page and the buttons take the user's input.
    bool enabled() { return child<QWidget>("PanelOpciones")->isEnabled() && child<QWidget>("PanelBotones")->isEnabled(); }
    // The RMA module's database; kind 10's inventory and k9Recepcion are read from here.
    std::shared_ptr<Database> moduleDb() { return m_scratch->database(paths().DirRMA); }
    // The company data database; SDepositos, SCategoria and kind 5's SInventario are read from
    // here.
    std::shared_ptr<Database> dataDb() { return m_scratch->database(paths().DirDatos); }

private slots:
    // Run-time registration that pairs with Q_DECLARE_METATYPE, done once before any data function
    // runs.
    void initTestCase() { qRegisterMetaType<ReportKind>(); }
    void init()
    {
        // Resetting everything per test keeps state from leaking between tests: the messages, the
        // builder's rows and requests, the scripted browser, and the print directory variable.
        m_messages.restart();
        m_builder = {};
        m_browser = {};
        qunsetenv("K9RMA_PRINT_DIR");
        // A new scratch copy each time, so a dropped table or deleted group files affect only the
        // test that changed them.
        m_scratch = std::make_unique<test::ScratchDir>();
        QVERIFY(test::copyDemoWorkspace(m_scratch->path()));
        QCOMPARE(loadWorkspace(m_scratch->path()), StartupResult::Ready);
    }
    void cleanup()
    {
        // The form goes first so it stops using the workspace before the scratch copy is deleted.
        m_form.reset();
        m_scratch.reset();
        qunsetenv("K9RMA_PRINT_DIR");
        // Checked last, after the form is gone, so anything raised while it closed is already in
        // m_messages.
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    // Each kind shows its own options and hides the others'; the dates start at 1 January
    // and 31 December of this year; the buttons stand 7 pixels apart, "&Filtrar" left out
    // for kinds 5 and 10.
    void optionsPagePerKind_data()
    {
        // shown lists the option widgets that must be visible, with EHasta implied by EDesde.
        // order gives the captions of the order group's radio buttons, or is empty when they are
        // not checked.
        QTest::addColumn<ReportKind>("kind");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("order");
        const QStringList byReception{QStringLiteral("Fecha"), QStringLiteral("Cliente"), QStringLiteral("RMA")};
        // Kinds 0 and 1 share the reception order: Fecha, Cliente, RMA.
        QTest::newRow("0") << ReportKind::Pagos << names({"EDesde", "CB1", "CB8", "RGOrden"}) << byReception;
        QTest::newRow("1") << ReportKind::Fechas << names({"EDesde", "CB1", "CB8", "RGOrden"}) << byReception;
        QTest::newRow("2") << ReportKind::General
                           << names({"EDesde", "CB1", "CB8", "ERMA", "CheckBPagado", "CheckBContactado",
                                          "CheckBAprobados", "CheckBDetallarProductos"})
                           << QStringList();
        QTest::newRow("3") << ReportKind::Documentos
                           << names({"EDesde", "CheckBTotalizados", "CheckBContactados", "RBPresupuestos",
                                          "CheckBDetallarProductos", "CheckBDetallarItems"})
                           << QStringList();
        QTest::newRow("4") << ReportKind::Terceros
                           << names({"EDesde", "ETercero", "RGOrden", "CheckBDetallarItems"})
                           << QStringList{QStringLiteral("Servicio"), QStringLiteral("RMA"), QStringLiteral("Fecha")};
        // Kind 5 has no date range; its page is the deposit and the product range.
        QTest::newRow("5") << ReportKind::Existencia << names({"FC_DEPOSITOSERV", "Producto1", "Producto2"})
                           << QStringList();
        QTest::newRow("6") << ReportKind::Citas << names({"EDesde", "CBEstatus", "CBRazon"}) << QStringList();
        QTest::newRow("7") << ReportKind::CitasProductos << names({"EDesde", "CBEstatus", "CBRazon"})
                           << QStringList();
        QTest::newRow("8") << ReportKind::Historial << names({"EDesde", "SERIAL", "RGOrden"})
                           << QStringList{QStringLiteral("RMA"), QStringLiteral("Fecha"), QStringLiteral("Tecnico"),
                                          QStringLiteral("Tercero")};
        QTest::newRow("9") << ReportKind::Tareas
                           << names({"EDesde", "CBGrupo", "CheckBPendiente", "CheckBBaja", "CheckBIncluirDetalle",
                                          "RGOrden"})
                           << QStringList{QStringLiteral("Fecha Creación"), QStringLiteral("Fecha Inicio"),
                                          QStringLiteral("Grupo"), QStringLiteral("Prioridad"),
                                          QStringLiteral("Estatus")};
        QTest::newRow("10") << ReportKind::Inventario << names({"Producto1", "Producto2", "CDepartamento"})
                            << QStringList();
    }
    void optionsPagePerKind()
    {
        QFETCH(ReportKind, kind);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, order);
        STEP(open(kind));
        // Every option widget the form can show. Each one is looked up for every kind, so a widget
        // hidden for this kind still has to exist.
        const char *const every[] = {
            "EDesde",           "EHasta",           "CB1",           "CB8",
            "RGOrden",          "ERMA",             "CheckBPagado",  "CheckBContactado",
            "CheckBAprobados",  "CheckBDetallarProductos", "CheckBDetallarItems", "CheckBTotalizados",
            "CheckBContactados", "RBPresupuestos",  "ETercero",      "FC_DEPOSITOSERV",
            "Producto1",        "Producto2",        "CDepartamento", "CBEstatus",
            "CBRazon",          "SERIAL",           "CBGrupo",       "CheckBPendiente",
            "CheckBBaja",       "CheckBIncluirDetalle"};
        QStringList visible;
        for (const char *name : every) {
            if (child<QWidget>(name)->isVisible())
                visible << QString::fromLatin1(name);
        }
        // The date range always comes as a pair, so EHasta is added here rather than in every data
        // row.
        if (shown.contains(QStringLiteral("EDesde")))
            shown << QStringLiteral("EHasta");
        // Both lists are sorted, so the order of names in a data row does not matter.
        visible.sort();
        shown.sort();
        QCOMPARE(visible, shown);

        QStringList orderShown;
        // findChildren returns the buttons in creation order, so order also checks the order in
        // which the buttons are laid out.
        for (QAbstractButton *b : child<QGroupBox>("RGOrden")->findChildren<QRadioButton *>())
            orderShown << b->text();
        // When order is empty the order group is not checked at all. When it is given, the first
        // option must start checked.
        if (!order.isEmpty()) {
            QCOMPARE(orderShown, order);
            QVERIFY(child<QRadioButton>("RBOrden0")->isChecked());
        }

        // Defaults follow the current year: in 2026 the request holds 2026-01-01 to 2026-12-31.
        const int year = QDate::currentDate().year();
        QCOMPARE(m_form->request().options.from, QDate(year, 1, 1));
        QCOMPARE(m_form->request().options.to, QDate(year, 12, 31));

        QStringList buttons;
        int bottom = -1;
        // Walks the buttons top to bottom, skips the hidden ones and measures each gap from the
        // previous visible one. With BFiltrar hidden, BExportar must start 7 pixels below
        // BImpresora's bottom.
        for (const char *name : {"BPreliminar", "BImpresora", "BFiltrar", "BExportar", "BSalir"}) {
            auto *b = child<QPushButton>(name);
            if (!b->isVisible())
                continue;
            buttons << b->text();
            if (bottom >= 0)
                QCOMPARE(b->y() - bottom, 7);
            bottom = b->y() + b->height();
        }
        QStringList expected = names({"&Preliminar", "&Impresora", "&Filtrar", "&Exportar", "&Salir"});
        // The expected list is built with the same hasFilters rule the form uses, so this check
        // covers the captions and their order, not which kinds have filters.
        if (!catalogue::hasFilters(kind))
            expected.removeOne(QStringLiteral("&Filtrar"));
        QCOMPARE(buttons, expected);
    }

    // What kinds 5, 9 and 10 load when they open: the service deposit's name, the work
    // groups (the combo disabled when there are none; never typed in), the departments.
    void lookupsLoaded_data()
    {
        QTest::addColumn<bool>("withGroups");
        QTest::newRow("groups") << true;
        QTest::newRow("no groups") << false;
    }
    void lookupsLoaded()
    {
        QFETCH(bool, withGroups);
        // Deleting the *08*.SYS files from DirFormas in the scratch copy leaves no work groups to
        // load.
        if (!withGroups) {
            for (const QFileInfo &f : QDir(paths().DirFormas).entryInfoList({QStringLiteral("*08*.SYS")}, QDir::Files))
                QVERIFY(QFile::remove(f.filePath()));
        }
        QStringList groups;
        // CargarGrupos reads the groups separately from the form, so the combo can be compared
        // with it.
        CargarGrupos(groups);
        QCOMPARE(groups.isEmpty(), !withGroups);
        STEP(open(ReportKind::Tareas));
        auto *group = child<QComboBox>("CBGrupo");
        QStringList items;
        for (int i = 0; i < group->count(); ++i)
            items << group->itemText(i);
        // With groups, a blank first entry (every group) comes before them.
        QCOMPARE(items, withGroups ? QStringList{QString()} + groups : groups);
        QCOMPARE(group->isEnabled(), withGroups);
        QVERIFY(!group->isEditable());
        // -1 means no group chosen, which is where the combo starts.
        QCOMPARE(m_form->request().options.group, -1);
        if (withGroups) {
            // Index 2 is the second group because index 0 is the blank entry, so the request holds
            // group 1 and groups.at(1) as its name.
            group->setCurrentIndex(2);
            QCOMPARE(m_form->request().options.group, 1);
            QCOMPARE(m_form->request().options.groupName, groups.at(1));
            group->setCurrentIndex(0);
            QCOMPARE(m_form->request().options.group, -1);
            QVERIFY(m_form->request().options.groupName.isEmpty());
        }

        const std::shared_ptr<Database> data = dataDb();
        Query q(*data);
        // The deposit's code comes from the program options. The window shows its description,
        // taken from SDepositos.
        QVERIFY(q.run(QStringLiteral("SELECT FDP_DESCRIPCION FROM SDepositos WHERE FDP_CODIGO = :d"),
                      {{QStringLiteral(":d"), options().FC_DEPOSITOSERV}}));
        QVERIFY(q.next());
        const QString deposit = q.text(QStringLiteral("FDP_DESCRIPCION"));
        q.finish();
        QVERIFY(!deposit.isEmpty());
        STEP(open(ReportKind::Existencia));
        QCOMPARE(child<QLineEdit>("FC_DEPOSITOSERV")->text(), deposit);

        // The department combo must have one item per SCategoria row and no blank entry.
        QVERIFY(q.run(QStringLiteral("SELECT COUNT(*) AS N FROM SCategoria")));
        QVERIFY(q.next());
        const int departments = int(q.integer(QStringLiteral("N")));
        q.finish();
        STEP(open(ReportKind::Inventario));
        auto *department = child<LookupCombo>("CDepartamento");
        QCOMPARE(department->count(), departments);
        // No department is chosen when the window opens; picking the first item fills both the
        // code and the name.
        QVERIFY(!department->value().isValid());
        department->setCurrentIndex(0);
        QVERIFY(!m_form->request().options.departmentCode.isEmpty());
        QCOMPARE(m_form->request().options.departmentName, department->currentText());
    }

    // The product range of kinds 5 and 10: a code not found says "Código invalido." and
    // empties the field; "Desde" fills an empty "Hasta" and "Hasta" an empty "Desde"; a
    // code typed in another case becomes the stored one.
    void productRange_data()
    {
        QTest::addColumn<ReportKind>("kind");
        QTest::addColumn<QString>("sql");
        // Kind 5 reads products from the data database's SInventario, and kind 10 from the
        // module's k9RMAInventario; productRange picks the database to match.
        QTest::newRow("5 host inventory")
            << ReportKind::Existencia
            << QStringLiteral("SELECT FI_CODIGO AS CODE, FI_DESCRIPCION AS NAME FROM SInventario ORDER BY FI_CODIGO");
        QTest::newRow("10 service inventory")
            << ReportKind::Inventario
            << QStringLiteral("SELECT FIR_CODIGO AS CODE, FIR_DESCRIPCION AS NAME FROM k9RMAInventario "
                              "ORDER BY FIR_CODIGO");
    }
    void productRange()
    {
        QFETCH(ReportKind, kind);
        QFETCH(QString, sql);
        const auto codes = firstCodes(kind == ReportKind::Existencia ? *dataDb() : *moduleDb(), sql);
        QCOMPARE(codes.size(), 2);
        // a and b are the two lowest codes, so the range a..b is in order.
        const auto [a, aName] = codes.at(0);
        const auto [b, bName] = codes.at(1);
        STEP(open(kind));
        auto *from = child<QLineEdit>("Producto1");
        auto *to = child<QLineEdit>("Producto2");
        auto shownNames = [this] {
            return QStringList{child<QLabel>("LDesProducto1")->text(), child<QLabel>("LDesProducto2")->text()};
        };

        // An unknown code raises one Information message, empties Desde, and leaves both
        // description labels at "...".
        STEP(test::typeAndPress(m_form.get(), from, QStringLiteral("NO-EXISTE-9"), Qt::Key_Tab));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Código invalido.")});
        QCOMPARE(m_messages.entries().at(0).kind, MessageKind::Information);
        QCOMPARE(from->text(), QString());
        QCOMPARE(shownNames(), (QStringList{QStringLiteral("..."), QStringLiteral("...")}));

        m_messages.clear();
        // The code is typed in lower case. Since Hasta is empty, leaving Desde fills it too, and
        // both labels then show a's name.
        STEP(test::typeAndPress(m_form.get(), from, a.toLower(), Qt::Key_Tab));
        QCOMPARE(from->text(), a);
        QCOMPARE(to->text(), a);
        QCOMPARE(shownNames(), (QStringList{aName, aName}));
        to->clear();
        STEP(test::typeAndPress(m_form.get(), to, b, Qt::Key_Tab));
        QCOMPARE(from->text(), a);
        QCOMPARE(to->text(), b);
        // The request carries both ends with their names: a with aName and b with bName.
        QCOMPARE(m_form->request().options.range, (catalogue::ProductRange{a, aName, b, bName}));

        // Emptied "Desde", then "Hasta" chosen again: copied back.
        QVERIFY(test::focusOn(from));
        // Emptied with keys and left with Tab, so the field's leave check runs on an empty value.
        // It raises no message, as checked below.
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_Backspace);
        press(Qt::Key_Tab);
        QCOMPARE(m_form->request().options.range.from, QString());
        // Hasta is cleared and a typed again; since Desde is empty, it is filled with a.
        to->clear();
        STEP(test::typeAndPress(m_form.get(), to, a, Qt::Key_Tab));
        QCOMPARE(m_form->request().options.range, (catalogue::ProductRange{a, aName, a, aName}));
        QCOMPARE(m_messages.texts(), QStringList());

        // A code typed and not left when the report is asked for by its mnemonic is taken.
        m_builder.rows = 0;
        QVERIFY(test::focusOn(to));
        press(Qt::Key_A, Qt::ControlModifier);
        // b is typed in lower case and the field is not left. The request still records b with
        // bName, so the pending entry is checked and normalised before the builder is called.
        test::typeIntoFocus(m_form.get(), b.toLower());
        STEP(test::pressMnemonic(m_form.get(), Qt::Key_P));
        QCOMPARE(m_builder.requests.size(), 1);
        QCOMPARE(m_builder.requests.at(0).options.range, (catalogue::ProductRange{a, aName, b, bName}));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Archivo sin información.")});
    }

    // Kind 8's serial comes from the serial search with its product, source and description;
    // a search left without a choice changes nothing; a serial typed by hand names no product.
    void historySerialFromTheSearch()
    {
        STEP(open(ReportKind::Historial));
        QStringList presets;
        SerialSearchChoice next;
        // Replaces the serial search window with a lambda that records the preset text and returns
        // next. next is captured by reference, so changing it changes what later searches return.
        m_form->setSerialSearch([&](QWidget *, const QString &preset) {
            presets << preset;
            return next;
        });
        auto *serial = child<QLineEdit>("SERIAL");
        // The choice holds serial SN-77, description "Impresora láser" and product IMP-01. Its
        // flags make the form report it as from the host, as the checks below show.
        next = {QStringLiteral("SN-77"), QStringLiteral("Impresora láser"), QStringLiteral("IMP-01"), QString(), true,
                false};
        // Return in the serial field opens the search, with the typed text "SN-7" as the preset.
        STEP(test::typeAndPress(m_form.get(), serial, QStringLiteral("SN-7"), Qt::Key_Return));
        QCOMPARE(presets, QStringList{QStringLiteral("SN-7")});
        catalogue::CatalogueOptions o = m_form->request().options;
        QCOMPARE(o.historySerial, QStringLiteral("SN-77"));
        QCOMPARE(o.historyProductCode, QStringLiteral("IMP-01"));
        QCOMPARE(o.historyDescription, QStringLiteral("Impresora láser"));
        QVERIFY(o.historyFromHost);
        QCOMPARE(child<QLabel>("LDescSerial")->text(), QStringLiteral("Impresora láser"));

        // An empty choice stands for a search closed without a selection; the earlier serial and
        // product stay.
        next = {};
        press(Qt::Key_Return);
        QCOMPARE(m_form->request().options.historySerial, QStringLiteral("SN-77"));
        QCOMPARE(m_form->request().options.historyProductCode, QStringLiteral("IMP-01"));

        // Typing appends to "SN-77" to give "SN-778". A hand-typed serial clears the product and
        // the host flag and resets the label to "...".
        test::typeIntoFocus(m_form.get(), QStringLiteral("8"));
        o = m_form->request().options;
        QCOMPARE(o.historySerial, QStringLiteral("SN-778"));
        QCOMPARE(o.historyProductCode, QString());
        QVERIFY(!o.historyFromHost);
        QCOMPARE(child<QLabel>("LDescSerial")->text(), QStringLiteral("..."));
    }

    // The boxes ticked with the keyboard, the order chosen and a date emptied reach the request.
    void requestReadsThePage()
    {
        STEP(open(ReportKind::Tareas));
        // Space toggles each check box and selects the radio button. The expected arrays are
        // therefore the starting state with these four boxes toggled once.
        for (const char *name : {"CheckBAlta", "CheckBPendiente", "CheckBIncluirDetalle", "RBOrden3"}) {
            QVERIFY(test::focusOn(child<QWidget>(name)));
            press(Qt::Key_Space);
        }
        auto *to = child<QLineEdit>("EHasta");
        QVERIFY(test::focusOn(to));
        // Cleared without a key; request() reads the widget directly and gives a null date for an
        // empty field.
        to->clear();
        catalogue::CatalogueOptions o = m_form->request().options;
        QCOMPARE(o.priorities, (std::array<bool, 3>{false, false, true}));
        QCOMPARE(o.taskStatuses, (std::array<bool, 3>{true, false, false}));
        QVERIFY(o.includeDetail);
        QCOMPARE(o.orderBy, 3);
        QCOMPARE(o.from, QDate(QDate::currentDate().year(), 1, 1));
        QVERIFY(o.to.isNull());

        STEP(open(ReportKind::General));
        // After these toggles tickedStatuses must return exactly two numbers, so no other status
        // box may start ticked.
        for (const char *name : {"CB2", "CB8", "CheckBNoPagado", "CheckBContactado", "CheckBPorAprobar",
                                 "CheckBDetallarProductos"}) {
            QVERIFY(test::focusOn(child<QWidget>(name)));
            press(Qt::Key_Space);
        }
        o = m_form->request().options;
        // tickedStatuses turns the status flags into the list of ticked status numbers.
        QCOMPARE(catalogue::tickedStatuses(o.statuses), (QList<int>{2, 10}));
        QVERIFY(!o.paid && o.notPaid && !o.noPayment);
        QVERIFY(o.contacted && !o.notContacted);
        QVERIFY(!o.approved && o.toApprove);
        QVERIFY(o.detailProducts);
        QCOMPARE(m_form->request().kind, ReportKind::General);
    }

    // While a report is built and shown the page and the buttons take nothing, and the window
    // cannot be closed; afterwards they are enabled again, also when there was nothing to
    // show. The printer, under K9RMA_PRINT_DIR, writes a PDF file.
    void buttonsWhileRunning_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("previewed");
        QTest::addColumn<int>("printed");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("preview") << 3 << int(Qt::Key_P) << true << 0 << QStringList();
        QTest::newRow("nothing to preview") << 0 << int(Qt::Key_P) << false << 0
                                            << QStringList{QStringLiteral("Archivo sin información.")};
        QTest::newRow("printer") << 3 << int(Qt::Key_I) << false << 1 << QStringList();
    }
    void buttonsWhileRunning()
    {
        QFETCH(int, rows);
        QFETCH(int, key);
        QFETCH(bool, previewed);
        QFETCH(int, printed);
        QFETCH(QStringList, texts);
        // The variable is set before the window opens. The directory is emptied on every row, so
        // the PDF count covers only this row.
        qputenv("K9RMA_PRINT_DIR", m_printDir.path().toUtf8());
        QDir(m_printDir.path()).removeRecursively();
        STEP(open(ReportKind::Fechas));
        m_builder.rows = rows;
        bool lockedWhileBuilding = false;
        // Runs inside the builder, so it records whether the page, the buttons and isBusy were
        // locked while the report was being built.
        m_builder.whileBuilding = [&] { lockedWhileBuilding = !enabled() && m_form->isBusy(); };
        bool lockedInPreview = false;
        QString previewCaption;
        if (previewed) {
            // Registered before the key press, because the preview is modal and the press returns
            // only after the step closes it.
            whenModal<reports::TPreview_Form>([&](reports::TPreview_Form *preview) {
                lockedInPreview = !enabled();
                previewCaption = preview->output().caption;
                preview->close();
            });
        }
        // Focus is put inside the page so the mnemonic goes through the window the way a user's
        // would.
        QVERIFY(test::focusOn(child<QWidget>("CB1")));
        STEP(test::pressMnemonic(m_form.get(), Qt::Key(key)));
        QCOMPARE(m_builder.requests.size(), 1);
        QVERIFY(lockedWhileBuilding);
        QCOMPARE(lockedInPreview, previewed);
        if (previewed)
            QCOMPARE(previewCaption, QStringLiteral("RMA x Fechas"));
        QCOMPARE(m_messages.texts(), texts);
        // QTRY_VERIFY waits on the event loop, because the page may be enabled again only after
        // pending events are handled.
        QTRY_VERIFY(enabled());
        QVERIFY(!m_form->isBusy());
        QCOMPARE(int(QDir(m_printDir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size()), printed);
    }

    // "&Impresora" with the printer dialog cancelled prints nothing and gives the window back.
    void cancelledPrinterDialogPrintsNothing()
    {
        STEP(open(ReportKind::Fechas));
        bool asked = false;
        // Rejecting the dialog is the user's Cancel; the test then expects no message and the
        // window unlocked.
        whenModal<QPrintDialog>([&](QPrintDialog *dialog) {
            asked = true;
            dialog->reject();
        });
        QVERIFY(test::focusOn(child<QWidget>("CB1")));
        STEP(test::pressMnemonic(m_form.get(), Qt::Key_I));
        QTRY_VERIFY(asked);
        // The builder ran once before the printer dialog was shown, even though nothing was
        // printed.
        QCOMPARE(m_builder.requests.size(), 1);
        QCOMPARE(m_messages.texts(), QStringList());
        QVERIFY(enabled());
        QVERIFY(!m_form->isBusy());
    }

    // " Exportación": each type writes the caption-named file in the reports directory (made
    // when missing) and says where.
    void exportEachType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("extension");
        // Listed in the order of exportChoices: row i ticks RBTipo i and expects extension i, e.g.
        // type 0 writes "RMA x Fechas.Txt".
        const QStringList extensions = names({".Txt", ".Doc", ".xlsx", ".Html", ".MTF", ".pdf"});
        for (int i = 0; i < extensions.size(); ++i)
            QTest::newRow(qPrintable(catalogue::exportChoices().at(i).caption)) << i << extensions.at(i);
    }
    void exportEachType()
    {
        QFETCH(int, type);
        QFETCH(QString, extension);
        // The reports directory is removed first, so the export has to create it.
        QVERIFY(QDir(paths().DirReportes).removeRecursively());
        STEP(open(ReportKind::Fechas));
        QVERIFY(test::focusOn(child<QWidget>("CB1")));
        STEP(test::pressMnemonic(m_form.get(), Qt::Key_E));
        QVERIFY(child<QWidget>("PanelExportacion")->isVisible());
        // While the export panel is up, the options page and the buttons are disabled.
        QVERIFY(!enabled());
        QCOMPARE(child<QLineEdit>("ENombreArchivo")->text(), QStringLiteral("RMA x Fechas"));
        // The name is limited to 15 characters; the 12-character caption fits.
        QCOMPARE(child<QLineEdit>("ENombreArchivo")->maxLength(), 15);
        QVERIFY(child<QRadioButton>("RBTipo0")->isChecked());
        auto *choice = m_form->findChild<QRadioButton *>(QStringLiteral("RBTipo") + QString::number(type));
        QVERIFY(test::focusOn(choice));
        press(Qt::Key_Space);
        // The mnemonic A confirms the panel and the export runs with the ticked type.
        STEP(test::pressMnemonic(m_form.get(), Qt::Key_A));
        const QString path = QDir(paths().DirReportes).filePath(QStringLiteral("RMA x Fechas") + extension);
        // The file must exist and hold data; its path is printed if the check fails.
        QVERIFY2(QFileInfo(path).size() > 0, qPrintable(path));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("El archivo ha sido creado en el directorio ") + path});
        QVERIFY(!child<QWidget>("PanelExportacion")->isVisible());
        QVERIFY(enabled());
    }

    // A name with "/" is refused before anything is built; "&Cancelar" and Esc only hide the
    // panel.
    void exportRefusedOrCancelled()
    {
        STEP(open(ReportKind::Fechas));
        QVERIFY(test::focusOn(child<QWidget>("CB1")));
        STEP(test::pressMnemonic(m_form.get(), Qt::Key_E));
        auto *name = child<QLineEdit>("ENombreArchivo");
        name->clear();
        // The name contains "/", so the confirmation is refused with a Warning before the builder
        // is called and no file is written a level up.
        STEP(test::typeAndPress(m_form.get(), name, QStringLiteral("../Fuera"), Qt::Key_Tab));
        STEP(test::pressMnemonic(m_form.get(), Qt::Key_A));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("El archivo no puede ser grabado.")});
        QCOMPARE(m_messages.entries().at(0).kind, MessageKind::Warning);
        QVERIFY(m_builder.requests.isEmpty());
        QVERIFY(!QFileInfo::exists(QDir(paths().DirReportes).filePath(QStringLiteral("../Fuera.Txt"))));
        QVERIFY(enabled());

        m_messages.clear();
        STEP(test::pressMnemonic(m_form.get(), Qt::Key_E));
        // Opening the panel again resets the name to the caption, discarding "../Fuera".
        QCOMPARE(name->text(), QStringLiteral("RMA x Fechas"));
        // The mnemonic C is "&Cancelar".
        STEP(test::pressMnemonic(m_form.get(), Qt::Key_C));
        QVERIFY(!child<QWidget>("PanelExportacion")->isVisible());
        QVERIFY(enabled());
        // Esc on the panel is the same; the window stays open.
        STEP(test::pressMnemonic(m_form.get(), Qt::Key_E));
        // Esc reaches the panel and hides it without closing the window, which stays visible.
        press(Qt::Key_Escape);
        QVERIFY(!child<QWidget>("PanelExportacion")->isVisible());
        QVERIFY(m_form->isVisible());
        QVERIFY(enabled());
        QVERIFY(m_builder.requests.isEmpty());
        QCOMPARE(m_messages.texts(), QStringList());
    }

    // A table the kind needs is missing: the engine's message with the program's name, and
    // no window.
    void missingTableOpensNoWindow()
    {
        // The drop only affects this test's scratch copy; the next init makes a new one.
        QVERIFY(moduleDb()->exec(QStringLiteral("DROP TABLE k9RMATareas")));
        // create returns null and raises one Error message instead of opening a window.
        QVERIFY(!Tk9ReportesForm::create(ReportKind::Tareas));
        // The message names the running executable, here the test binary.
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QCOMPARE(m_messages.texts(),
                 QStringList{QStringLiteral("Se ha presentado un error durante la ejecución del programa : ") + program
                             + QStringLiteral("\nError : No existe la tabla k9RMATareas")});
        QCOMPARE(m_messages.entries().at(0).kind, MessageKind::Error);
        // The other kinds do not need it.
        m_messages.clear();
        // Kind 1 opens on the same database, so the check is limited to the kinds that read
        // k9RMATareas.
        std::unique_ptr<Tk9ReportesForm> other(Tk9ReportesForm::create(ReportKind::Fechas));
        QVERIFY(other);
    }

    // Kind 1 as a user runs it: a client chosen in "Filtros", then "&Preliminar" shows only
    // that client's receptions of this year.
    void datesReportThroughFiltersAndPreview()
    {
        STEP(open(ReportKind::Fechas, false));
        const std::shared_ptr<Database> module = moduleDb();
        Query q(*module);
        // The client with the most receptions is picked, so it is likely to have some in the
        // current year.
        QVERIFY(q.run(QStringLiteral("SELECT RMA_CODCLIENTE AS C, COUNT(*) AS N FROM k9Recepcion "
                                     "GROUP BY RMA_CODCLIENTE ORDER BY N DESC")));
        QVERIFY(q.next());
        const QString client = q.text(QStringLiteral("C"));
        q.finish();
        // The range runs from 1 January of this year up to, but not including, 1 January of next
        // year, in ISO form, matching the window's default dates.
        QVERIFY(q.run(QStringLiteral("SELECT RMA_CODIGO FROM k9Recepcion WHERE RMA_CODCLIENTE = :c "
                                     "AND RMA_FECHA >= :from AND RMA_FECHA < :to"),
                      {{QStringLiteral(":c"), client},
                       {QStringLiteral(":from"), QDate(QDate::currentDate().year(), 1, 1).toString(Qt::ISODate)},
                       {QStringLiteral(":to"), QDate(QDate::currentDate().year() + 1, 1, 1).toString(Qt::ISODate)}}));
        QStringList own;
        while (q.next())
            own << q.text(QStringLiteral("RMA_CODIGO"));
        QVERIFY(!own.isEmpty());
        // Other clients' codes from any year; none of them may appear in the report.
        QVERIFY(q.run(QStringLiteral("SELECT RMA_CODIGO FROM k9Recepcion WHERE RMA_CODCLIENTE <> :c"),
                      {{QStringLiteral(":c"), client}}));
        QStringList others;
        while (q.next())
            others << q.text(QStringLiteral("RMA_CODIGO"));

        bool filtersShown = false;
        // In the filters dialog the client code is typed into EFCliente and left with Tab, then
        // the mnemonic A confirms.
        whenModal<Tk9RFiltrosForm>([&](Tk9RFiltrosForm *dialog) {
            filtersShown = true;
            auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("EFCliente"));
            QVERIFY(field && field->isVisible());
            test::typeAndPress(dialog, field, client, Qt::Key_Tab);
            test::pressMnemonic(dialog, Qt::Key_A);
        });
        QVERIFY(test::focusOn(child<QWidget>("CB1")));
        STEP(test::pressMnemonic(m_form.get(), Qt::Key_F));
        QVERIFY(filtersShown);
        // The client is kept in the window's filters after the dialog closes and is used by the
        // next report.
        QCOMPARE(m_form->filters().clientCode, client);

        QString text;
        // The preview's output is turned into plain text so the codes can be searched in it.
        whenModal<reports::TPreview_Form>([&](reports::TPreview_Form *preview) {
            text = reports::reportAsText(preview->output());
            preview->close();
        });
        STEP(test::pressMnemonic(m_form.get(), Qt::Key_P));
        QVERIFY(!text.isEmpty());
        // Each code of this client's receptions this year must appear in the text; the report must
        // contain none of the other codes.
        for (const QString &code : own)
            QVERIFY2(text.contains(code), qPrintable(code));
        for (const QString &code : others)
            QVERIFY2(!text.contains(code), qPrintable(code));
        QVERIFY(enabled());
    }
};

// QTEST_MAIN creates the application object that the widgets and modal dialogs need, then runs
// every private slot.
QTEST_MAIN(TestReportesForm)
#include "tst_reportesform.moc"
