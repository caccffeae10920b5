/*
 * Tests ProductHistory against the HistoryData fixture database. Each test builds a history in one
 * of two setups: the main menu's view by serial, or the consultation window's view of a budget
 * item. It then applies filters, runs search or statement, and checks the rows listed, totals,
 * texts, generated SQL and how status commands are stored. init creates a fresh workspace
 * directory per test and clears the expected messages. cleanup releases the database, then
 * requires the messages shown to equal m_expected exactly and in order, so each test must register
 * every message it provokes.
 */
#include "HistoryFixture.h"

#include "core/CodeLists.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "service/ProductHistory.h"
#include "support/MoneyLiterals.h"
#include "support/StrictMessages.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace k9;
using test::m;

namespace {

// Message a search shows when it finds no rows; search() registers it whenever a data row expects
// nothing.
const QString kNoRows = QStringLiteral("Archivo sin información.");
// Error applyStatus shows when a stored line cannot be updated, as statusCommandFailure provokes.
const QString kStatusFailed = QStringLiteral("Error al actualizar el estatus del ítem, intente de nuevo.");

// Filters written as "name=value", applied in order.
void applyFilters(HistoryInput &in, HistoryFilters &f, const QStringList &settings)
{
    // The name is the text before the first '=' and the value everything after it, so
    // "serial=SN-1' OR ''='" keeps its inner '=' in the value. The date is parsed for every
    // setting but only the four date names use it. "service" needs no value and switches to the
    // service inventory. "order=2" becomes HistoryOrder(2). An unknown name records a test
    // failure.
    for (const QString &setting : settings) {
        const QString name = setting.section(u'=', 0, 0);
        const QString value = setting.section(u'=', 1);
        const QDate date = QDate::fromString(value, Qt::ISODate);
        if (name == u"product") in.productCode = value;
        else if (name == u"serial") in.serial = value;
        else if (name == u"service") in.fromHost = false;
        else if (name == u"emissionFrom") f.emissionFrom = date;
        else if (name == u"emissionTo") f.emissionTo = date;
        else if (name == u"deliveryFrom") f.deliveryFrom = date;
        else if (name == u"deliveryTo") f.deliveryTo = date;
        else if (name == u"order") f.order = HistoryOrder(value.toInt());
        else QFAIL(qPrintable(QStringLiteral("unknown filter ") + name));
    }
}

// Renders each row as "reception service", e.g. "00000002 Limpieza", the form the data tables
// list.
QStringList listed(const QList<TPresupuesto> &rows)
{
    QStringList out;
    for (const TPresupuesto &row : rows)
        out << row.receptionNumber + u' ' + row.service;
    return out;
}

// Decodes each literal as UTF-8 so accented texts such as "Revisión" compare equal to stored
// strings.
QStringList strings(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *text : texts)
        out << QString::fromUtf8(text);
    return out;
}

} // namespace

// Test object shared by all slots; init and cleanup rebuild its database and message state around
// each test.
class TestProductHistory : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Fixture whose db handle is passed to every ProductHistory; cleanup resets it before checking
    // messages.
    test::HistoryData m_data;
    // Records every message shown, and supplies the answers queued for questions.
    test::StrictMessages m_messages;
    // Declared after m_messages, so the guard is built with a fully constructed sink to point at.
    MessageSinkGuard m_guard{&m_messages};
    // Messages the running test expects, in order; cleanup compares them with what m_messages
    // recorded.
    QStringList m_expected;
    // Numbers each workspace directory (ws1, ws2, ...), since m_root lives as long as the test
    // object and one directory is needed per test.
    int m_run = 0;

    // The history of the host printer "SN-1", as the main menu opens it.
    ProductHistory bySerial()
    {
        // Returned by value once input() is filled through the reference below; tests change
        // filters on the returned copy.
        ProductHistory history(m_data.db);
        HistoryInput &in = history.input();
        in.mode = HistoryMode::BySerial;
        in.serial = QStringLiteral("SN-1");
        in.productCode = QStringLiteral("IMP-1");
        in.fromHost = true;
        in.description = QStringLiteral("Impresora láser");
        return history;
    }

    // The budget's lines of item 41, as the consultation window opens them.
    ProductHistory budgetItem()
    {
        // Budget item setup: RMA 00000004, item 41, operation type Presupuesto and document 5,
        // whose lines statusCommands changes.
        ProductHistory history(m_data.db);
        HistoryInput &in = history.input();
        in.mode = HistoryMode::BudgetItem;
        in.rma = QStringLiteral("00000004");
        in.itemCode = 41;
        in.serial = QStringLiteral("SN-2");
        in.productCode = QStringLiteral("IMP-1");
        in.fromHost = true;
        in.operationType = OperationType::Presupuesto;
        in.documentNumber = QStringLiteral("5");
        return history;
    }

    // FDI_STATUS and FDI_APROBADO of the budget's lines as stored, in the order written.
    QList<QPair<int, bool>> storedBudgetStatuses()
    {
        // Reads the stored rows of operation 5, the budget that budgetItem opens, in the order
        // they were written. A failed query gives an empty list, which makes any comparison fail.
        QList<QPair<int, bool>> out;
        Query q(*m_data.db);
        if (!q.run(QStringLiteral("SELECT FDI_STATUS, FDI_APROBADO FROM k9DetalleOperaciones"
                                  " WHERE FDI_CODAUTOINC = :op ORDER BY FDI_AUTOINCREMENT"),
                   {{QStringLiteral(":op"), 5}}))
            return out;
        // FDI_APROBADO is read next to FDI_STATUS so tests can check that the two stay in step:
        // true only for status 1.
        while (q.next())
            out << qMakePair(int(q.integer(QStringLiteral("FDI_STATUS"))), q.boolean(QStringLiteral("FDI_APROBADO")));
        return out;
    }

private slots:
    void init()
    {
        // A fresh directory per run means no test sees rows another one changed or dropped.
        QVERIFY(m_root.isValid());
        QVERIFY(m_data.create(m_root.path() + QStringLiteral("/ws") + QString::number(++m_run)));
        // Sets the tax name that the captions embed, giving "Total+IVA:" in totalsAndTexts.
        taxDefaults().NombreImpuesto1 = QStringLiteral("IVA");
        m_expected.clear();
        m_messages.restart();
    }

    void cleanup()
    {
        // Released before the comparisons, because a failing QCOMPARE returns early and would
        // otherwise leave the handle open.
        m_data.db.reset();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
        QCOMPARE(m_messages.texts(), m_expected);
    }

    // ---- What a search lists -------------------------------------------------------------

    void search_data()
    {
        // Each row lists filters in applyFilters form and the rows expected, as listed() renders
        // them.
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QStringList>("found");
        // Default search over SN-1: two RMAs, ordered by RMA, three lines.
        const QStringList both = strings({"00000001 Cambio de fusor", "00000002 Cambio de rodillo", "00000002 Limpieza"});
        QTest::newRow("a serial under two RMAs, by RMA") << QStringList() << both;
        // Switching to the service inventory finds only that inventory's item under the same
        // serial.
        QTest::newRow("the service inventory's item apart")
            << strings({"service"}) << strings({"00000002 Revisión G&S"});
        QTest::newRow("another product with the same serial")
            << strings({"product=MON-9"}) << strings({"00000003 Cambio de panel"});
        // order=1 sorts by date and gives the same sequence as the default RMA order for this
        // data.
        QTest::newRow("ordered by date") << strings({"order=1"}) << both;
        QTest::newRow("ordered by technician")
            << strings({"order=2"}) << strings({"00000002 Cambio de rodillo", "00000002 Limpieza", "00000001 Cambio de fusor"});
        QTest::newRow("ordered by supplier")
            << strings({"order=3"}) << strings({"00000002 Limpieza", "00000001 Cambio de fusor", "00000002 Cambio de rodillo"});
        QTest::newRow("emitted from") << strings({"emissionFrom=2026-12-01"})
                                      << strings({"00000002 Cambio de rodillo", "00000002 Limpieza"});
        // An end date of 2026-11-01 still takes a line emitted later on that day.
        QTest::newRow("emitted until: the whole day")
            << strings({"emissionTo=2026-11-01"}) << strings({"00000001 Cambio de fusor"});
        QTest::newRow("emitted between") << strings({"emissionFrom=2026-11-01", "emissionTo=2026-11-30"})
                                         << strings({"00000001 Cambio de fusor"});
        QTest::newRow("delivered from") << strings({"deliveryFrom=2026-12-01"})
                                        << strings({"00000002 Cambio de rodillo", "00000002 Limpieza"});
        QTest::newRow("delivered until: the whole day")
            << strings({"deliveryTo=2026-11-10"}) << strings({"00000001 Cambio de fusor"});
        // Three filters at once: both delivery bounds plus an emission start, each narrowing the
        // result.
        QTest::newRow("delivered between, both dates")
            << strings({"deliveryFrom=2026-11-10", "deliveryTo=2026-12-10", "emissionFrom=2026-11-02"})
            << strings({"00000002 Cambio de rodillo", "00000002 Limpieza"});
        // No rows: search returns false and shows kNoRows.
        QTest::newRow("a serial never received") << strings({"serial=SN-9"}) << QStringList();
        // The quotes and '=' stay inside the bound serial, so nothing matches instead of every row
        // matching.
        QTest::newRow("a serial with quotes is a value")
            << QStringList{QStringLiteral("serial=SN-1' OR ''='")} << QStringList();
    }

    // The expected message is registered before search() so cleanup's exact comparison passes.
    // lineInGroup must run 1..n in the order shown. countText is "3 Registros." for three rows and
    // "0 Registros." for none.
    void search()
    {
        QFETCH(QStringList, filters);
        QFETCH(QStringList, found);
        ProductHistory history = bySerial();
        applyFilters(history.input(), history.filters(), filters);
        if (found.isEmpty())
            m_expected << kNoRows;
        QCOMPARE(history.search(), !found.isEmpty());
        QCOMPARE(listed(history.rows()), found);
        QCOMPARE(history.listEnabled(), !found.isEmpty());
        for (int i = 0; i < history.rows().size(); ++i)
            QCOMPARE(history.rows().at(i).lineInGroup, i + 1);
        QCOMPARE(history.countText(), QString::number(found.size()) + QStringLiteral(" Registros."));
    }

    // Each end of a range sets its own condition; the reception header joins in only for the
    // delivery dates.
    void dateConditions_data()
    {
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("only the emission start")
            << strings({"emissionFrom=2026-12-01"}) << strings({" AND (RMD_FECHA >= :lcFecha1) "})
            << strings({"BETWEEN", "<=", ":lcFecha2", "k9Recepcion"});
        QTest::newRow("only the emission end")
            << strings({"emissionTo=2026-12-01"}) << strings({" AND (RMD_FECHA < :lcFecha2) "})
            << strings({"BETWEEN", ">=", ":lcFecha1", "k9Recepcion"});
        QTest::newRow("both emission dates")
            << strings({"emissionFrom=2026-12-01", "emissionTo=2026-12-31"})
            << strings({" AND (RMD_FECHA >= :lcFecha1) ", " AND (RMD_FECHA < :lcFecha2) "})
            << strings({"BETWEEN", "<="});
        // Only the delivery filters need the reception header, so its JOIN appears here and in no
        // emission-only case.
        QTest::newRow("only the delivery start")
            << strings({"deliveryFrom=2026-12-01"})
            << strings({" AND (RMA_FECHADEENTREGA >= :lcFecha3) ", "JOIN k9Recepcion ON (RMA_AUTOINC = RMD_AUTOINCRMA)"})
            << strings({"BETWEEN", "<=", "RMD_FECHA >="});
        // Without dates there is no date parameter and no join, only the default order by RMA.
        QTest::newRow("no dates") << QStringList() << strings({" ORDER BY RMD_CODIGORMA"})
                                  << strings({"lcFecha", "k9Recepcion"});
    }

    // statement() builds the SQL and its bound values without running a search.
    void dateConditions()
    {
        QFETCH(QStringList, filters);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        ProductHistory history = bySerial();
        applyFilters(history.input(), history.filters(), filters);
        const SearchStatement s = history.statement();
        for (const QString &p : present)
            QVERIFY2(s.sql.contains(p), qPrintable(p + QStringLiteral(" in ") + s.sql));
        for (const QString &a : absent)
            QVERIFY2(!s.sql.contains(a), qPrintable(a + QStringLiteral(" in ") + s.sql));
        // Codes and serials are values, never text of the statement.
        QVERIFY(!s.sql.contains(QStringLiteral("SN-1")) && !s.sql.contains(QStringLiteral("IMP-1")));
        // The serial travels only as the :serial value; the line above proves it is absent from
        // the SQL text.
        QCOMPARE(s.values.value(QStringLiteral(":serial")).toString(), QStringLiteral("SN-1"));
        // The end of a range is its whole day: bound as the next day, compared with "<".
        if (s.values.contains(QStringLiteral(":lcFecha2")))
            QCOMPARE(s.values.value(QStringLiteral(":lcFecha2")).toDate(), history.filters().emissionTo.addDays(1));
    }

    // Amounts: service + labour + part price with the line's own tax; approved: status 1.
    void totalsAndTexts()
    {
        // Total 200 is the sum 10 + 100 * 1.12 = 122 for the first row, 50 * 1.16 = 58 for the
        // roller and 20 for the third. Only the roller is approved ("SI"), so approvedTotal is 58.
        ProductHistory history = bySerial();
        QVERIFY(history.search());
        QCOMPARE(history.total(), m("200"));        // 10 + 100 * 1.12, 50 * 1.16, 20
        QCOMPARE(history.approvedTotal(), m("58"));
        QCOMPARE(ProductHistory::totalCaption(), QStringLiteral("Total+IVA:"));
        QCOMPARE(ProductHistory::approvedCaption(), QStringLiteral("Total Aprob.+IVA:"));
        const TPresupuesto &roller = history.rows().at(1);
        QCOMPARE(roller.technicianName, QStringLiteral("Ana Núñez"));
        // itemReceptionDate comes with the item's reception time, not only its date.
        QCOMPARE(roller.itemReceptionDate, QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
        // Column order: line in group, RMA, date dd/MM/yyyy, service, technician, approved flag,
        // fault, an empty column, status text, then the trimmed amount.
        const QStringList texts = history.rowTexts(roller);
        QCOMPARE(texts, (QStringList{QStringLiteral("2"), QStringLiteral("00000002"), QStringLiteral("05/12/2026"),
                                     QStringLiteral("Cambio de rodillo"), QStringLiteral("Ana Núñez"),
                                     QStringLiteral("SI"), QStringLiteral("Falla de Cambio de rodillo"),
                                     QString(), serviceLineStatusText(1),
                                     formatAmountTrimmed(m("58"))}));
        // The first row's last column is its own amount, 122, the first term of the total.
        QCOMPARE(history.rowTexts(history.rows().at(0)).last(), formatAmountTrimmed(m("122")));
    }

    // A failed statement leaves the empty state and says so.
    void searchFailure()
    {
        // The first search proves the setup works; dropping the lines table makes the next
        // statement fail.
        ProductHistory history = bySerial();
        QVERIFY(history.search());
        QVERIFY(m_data.db->exec(QStringLiteral("DROP TABLE k9DetalleOperaciones")));
        // Registered before the failing search; the last entry's kind shows it is shown as
        // information, not as an error.
        m_expected << QStringLiteral("Error en la busqueda.");
        QVERIFY(!history.search());
        QVERIFY(history.rows().isEmpty());
        QCOMPARE(history.total(), Money());
        QCOMPARE(history.countText(), QStringLiteral("0 Registros."));
        QCOMPARE(m_messages.entries().last().kind, MessageKind::Information);
    }

    // "Ordenar por" on a filled list: the rows shown, in descending order of the key.
    void resort_data()
    {
        // After a search, setOrder re-sorts the listed rows in descending order of the chosen key;
        // each row lists the order expected.
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("RMA") << int(HistoryOrder::Rma)
                             << strings({"00000002 Cambio de rodillo", "00000002 Limpieza", "00000001 Cambio de fusor"});
        QTest::newRow("date") << int(HistoryOrder::Date)
                              << strings({"00000002 Cambio de rodillo", "00000002 Limpieza", "00000001 Cambio de fusor"});
        QTest::newRow("technician")
            << int(HistoryOrder::Technician)
            << strings({"00000001 Cambio de fusor", "00000002 Cambio de rodillo", "00000002 Limpieza"});
        QTest::newRow("supplier") << int(HistoryOrder::Supplier)
                                  << strings({"00000002 Cambio de rodillo", "00000001 Cambio de fusor", "00000002 Limpieza"});
    }

    // setOrder must also store the order in filters(), so a later search uses it.
    void resort()
    {
        QFETCH(int, order);
        QFETCH(QStringList, shown);
        ProductHistory history = bySerial();
        QVERIFY(history.search());
        history.setOrder(HistoryOrder(order));
        QCOMPARE(listed(history.rows()), shown);
        QCOMPARE(history.filters().order, HistoryOrder(order));
        // The rows keep their numbers and the totals do not move.
        QCOMPARE(history.total(), m("200"));
    }

    // ---- Serial chosen ---------------------------------------------------------------------

    void chooseSerial_data()
    {
        // Empty description marks a product that is not found: chooseSerial then returns false and
        // shows "...".
        QTest::addColumn<QString>("product");
        QTest::addColumn<bool>("fromHost");
        QTest::addColumn<QString>("description");
        QTest::newRow("host inventory") << QStringLiteral("IMP-1") << true << QStringLiteral("Impresora láser");
        QTest::newRow("service inventory") << QStringLiteral("IMP-1") << false << QStringLiteral("Impresora de servicio");
        QTest::newRow("unknown product") << QStringLiteral("XX-1") << true << QString();
    }

    // The history is built bare here, so chooseSerial alone must fill serial, product, inventory
    // and description.
    void chooseSerial()
    {
        QFETCH(QString, product);
        QFETCH(bool, fromHost);
        QFETCH(QString, description);
        ProductHistory history(m_data.db);
        if (description.isEmpty())
            m_expected << QStringLiteral("Código de producto no encontrado.");
        // The not-found message is registered above only for the failing row.
        QCOMPARE(history.chooseSerial(QStringLiteral("SN-1"), product, fromHost), !description.isEmpty());
        QCOMPARE(history.input().description, description.isEmpty() ? QStringLiteral("...") : description);
        QCOMPARE(history.input().productCode, product);
        QCOMPARE(history.input().fromHost, fromHost);
    }

    // ---- Detail ----------------------------------------------------------------------------

    void detail()
    {
        // detail(1) is the second row, so its title reads "#2"; its fault text is empty.
        ProductHistory history = bySerial();
        QVERIFY(history.search());
        HistoryDetail d = history.detail(1);
        QCOMPARE(d.title, QStringLiteral(" Detalle Item Servicio #2"));
        QCOMPARE(d.serviceDetail, QStringLiteral("Cambio de rodillo, en detalle"));
        QCOMPARE(d.faultDetail, QString());
        QCOMPARE(d.tracking, QStringLiteral("Llamó el cliente"));
        // The operation gone: no tracking to show.
        Query q(*m_data.db);
        // Deletes operation 1, the one whose tracking the first row shows; detail(0) then falls
        // back to the placeholder text.
        QVERIFY(q.run(QStringLiteral("DELETE FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT = :k"),
                      {{QStringLiteral(":k"), 1}}));
        QCOMPARE(history.detail(0).tracking, QStringLiteral("***Sin Detalle"));
    }

    // ---- Status popup ----------------------------------------------------------------------

    void statusCommands_data()
    {
        // Statuses: 0 waiting, 1 approved, 2 not approved. Row -1 stands for the commands on all
        // lines. The budget starts as {0, 2, 0}.
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("state");
        QTest::addColumn<Money>("approved");
        using C = HistoryStatusCommand;
        // With all three approved, the approved total equals the full 69.60.
        QTest::newRow("Aprobar todos") << int(C::AllApproved) << -1 << QList<int>{1, 1, 1} << true
                                       << QStringLiteral("Aprobado") << m("69.60");
        QTest::newRow("No Aprobados") << int(C::AllNotApproved) << -1 << QList<int>{2, 2, 2} << true
                                      << QStringLiteral("No Aprobado") << Money();
        QTest::newRow("En Espera todos") << int(C::AllWaiting) << -1 << QList<int>{0, 0, 0} << true
                                         << QStringLiteral("En Espera") << Money();
        // Approving only row 1 gives 23.20 approved, and the document state becomes "Aprobado"
        // while the other lines still wait.
        QTest::newRow("Aprobado on one row") << int(C::Approved) << 1 << QList<int>{0, 1, 0} << true
                                             << QStringLiteral("Aprobado") << m("23.20");
        // Row 0 goes from 0 to 2, giving {2, 2, 0}; one line still waits, so the state stays "En
        // Espera".
        QTest::newRow("No Aprobado on one row") << int(C::NotApproved) << 0 << QList<int>{2, 2, 0} << true
                                                << QStringLiteral("En Espera") << Money();
        // Row 1 is already 2, so the command succeeds but outcome().changed is false.
        QTest::newRow("the status it has") << int(C::NotApproved) << 1 << QList<int>{0, 2, 0} << false
                                           << QStringLiteral("En Espera") << Money();
        QTest::newRow("En Espera on one row") << int(C::Waiting) << 1 << QList<int>{0, 0, 0} << true
                                              << QStringLiteral("En Espera") << Money();
    }

    // Checks every line's shown status and text, the stored FDI_STATUS/FDI_APROBADO pairs, the
    // totals and the outcome's counts of each status.
    void statusCommands()
    {
        QFETCH(int, command);
        QFETCH(int, row);
        QFETCH(QList<int>, statuses);
        QFETCH(bool, changed);
        QFETCH(QString, state);
        QFETCH(Money, approved);
        ProductHistory history = budgetItem();
        // The heading is built from the document number set in budgetItem.
        QCOMPARE(history.heading(), QStringLiteral(" Detalle Presupuesto - Doc. 5"));
        QVERIFY(history.search());
        QVERIFY(history.statusCommandsAvailable());
        // The full total is checked before and after the command, since status changes only move
        // the approved total.
        QCOMPARE(history.total(), m("69.60"));
        QVERIFY(history.applyStatus(HistoryStatusCommand(command), row));

        QList<int> shown;
        for (const TPresupuesto &line : history.rows()) {
            shown << line.status;
            QCOMPARE(line.statusText, budgetLineStatusText(line.status));
        }
        QCOMPARE(shown, statuses);
        QList<QPair<int, bool>> stored;
        // The stored pairs are derived from the expected statuses: approved is true exactly for
        // status 1.
        for (int s : statuses)
            stored << qMakePair(s, s == 1);
        QCOMPARE(storedBudgetStatuses(), stored);
        QCOMPARE(history.approvedTotal(), approved);
        QCOMPARE(history.total(), m("69.60"));
        const HistoryOutcome &out = history.outcome();
        QCOMPARE(out.changed, changed);
        QCOMPARE(out.documentState, state);
        QCOMPARE(out.waiting, int(statuses.count(0)));
        QCOMPARE(out.approved, int(statuses.count(1)));
        QCOMPARE(out.notApproved, int(statuses.count(2)));
    }

    // A line removed meanwhile (the budget saved again elsewhere): the whole command fails,
    // no row changes, stored or shown.
    void statusCommandFailure_data()
    {
        // Every command here touches the third line ("Bandeja"), which the test deletes after the
        // search.
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("row");
        QTest::newRow("Aprobar todos") << int(HistoryStatusCommand::AllApproved) << -1;
        QTest::newRow("No Aprobados") << int(HistoryStatusCommand::AllNotApproved) << -1;
        QTest::newRow("one row") << int(HistoryStatusCommand::Approved) << 2;
    }

    void statusCommandFailure()
    {
        QFETCH(int, command);
        QFETCH(int, row);
        // The search runs first so the rows still hold the deleted line when the command is
        // applied.
        ProductHistory history = budgetItem();
        QVERIFY(history.search());
        Query q(*m_data.db);
        QVERIFY(q.run(QStringLiteral("DELETE FROM k9DetalleOperaciones WHERE FDI_SERVICIO = :s"),
                      {{QStringLiteral(":s"), QStringLiteral("Bandeja")}}));
        m_expected << kStatusFailed;
        // The command fails as a whole: the stored rows below keep {0, 2}, and the shown rows keep
        // {0, 2, 0}.
        QVERIFY(!history.applyStatus(HistoryStatusCommand(command), row));
        QCOMPARE(m_messages.entries().last().kind, MessageKind::Error);
        QCOMPARE(storedBudgetStatuses(), (QList<QPair<int, bool>>{{0, false}, {2, false}}));
        QList<int> shown;
        for (const TPresupuesto &line : history.rows())
            shown << line.status;
        QCOMPARE(shown, (QList<int>{0, 2, 0}));
        QVERIFY(!history.outcome().changed);
        QCOMPARE(history.outcome().documentState, QStringLiteral("En Espera"));
        QCOMPARE(history.approvedTotal(), Money());
    }

    // The history by serial offers no status commands.
    void noStatusCommandsBySerial()
    {
        // In BySerial mode applyStatus is refused even with its default row, and the approved
        // total stays 58.
        ProductHistory history = bySerial();
        QVERIFY(history.search());
        QVERIFY(!history.statusCommandsAvailable());
        QVERIFY(!history.applyStatus(HistoryStatusCommand::AllApproved));
        QCOMPARE(history.approvedTotal(), m("58"));
        QVERIFY(!history.outcome().changed);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestProductHistory)
#include "tst_producthistory.moc"
