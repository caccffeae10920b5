// The supplier search of the service window's "Terceros" page, on a small fixture of service
// orders whose lines went to two suppliers: each line is listed once with its own supplier's
// shipment, the filters (start or end of the return dates alone, codes not found), every
// value bound, the lines of a document and the "TERCEROS RMA" report built from the result.
#include "core/CodeLists.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "service/SupplierSearch.h"
#include "service/SupplierSearchReport.h"
#include "support/MoneyLiterals.h"
#include "support/StrictMessages.h"
#include "workspace/WorkspaceBuilder.h"

#include <QTemporaryDir>
#include <QtTest>

// Lets SupplierFilter travel as a QTest data column in filterCodesAreChecked.
Q_DECLARE_METATYPE(k9::SupplierFilter)

using namespace k9;
using test::m;

namespace {

// The text the strict sink records each time a code is rejected. A test that expects it calls
// expect(kInvalid), and cleanup compares.
const QString kInvalid = QStringLiteral("Código invalido.");

QString number(qint64 key)
{
    // Zero-pads a key to eight digits, e.g. 1 → "00000001" and, for a dispatch code, 1 + 700 →
    // "00000701".
    return QStringLiteral("%1").arg(key, 8, 10, QLatin1Char('0'));
}

// Filters written as "name=value", applied in order.
void applyFilters(SupplierSearchFilters &f, const QStringList &settings)
{
    // Each setting is split at its first '=' and the value keeps everything after it, so a value
    // such as "0'1\"" passes through whole.
    for (const QString &setting : settings) {
        const QString name = setting.section(u'=', 0, 0);
        const QString value = setting.section(u'=', 1);
        // Parsed for every setting but read only by the two date names. Any other value gives an
        // invalid date that is never used.
        const QDate date = QDate::fromString(value, Qt::ISODate);
        if (name == u"key") f.documentKey = value.toLongLong();
        else if (name == u"rma") f.rma = value;
        else if (name == u"host") f.hostProduct = value;
        else if (name == u"service") f.serviceProduct = value;
        else if (name == u"returnFrom") f.returnFrom = date;
        else if (name == u"returnTo") f.returnTo = date;
        else QFAIL(qPrintable(QStringLiteral("unknown filter ") + name));
    }
}

// Operation numbers in result order, so comparisons also check the order in which documents come
// back.
QStringList numbers(const QList<TDoc> &docs)
{
    QStringList out;
    for (const TDoc &doc : docs)
        out << doc.operationNumber;
    return out;
}

// Service texts in list order, used to compare a document's lines.
QStringList services(const QList<TPresupuesto> &lines)
{
    QStringList out;
    for (const TPresupuesto &line : lines)
        out << line.service;
    return out;
}

} // namespace

class TestSupplierSearch : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Workspace directories rebuilt in each init. openModuleAndData uses the rma and data entries.
    std::unique_ptr<workspace::Dirs> m_dirs;
    std::shared_ptr<Database> m_db; // the module database with the data directory attached
    test::StrictMessages m_messages;
    // Installed for the object's whole life. The messages are restarted in init and checked in
    // cleanup.
    MessageSinkGuard m_guard{&m_messages};
    // Next FDI_AUTOINCREMENT to hand out. init resets it, so the fixture's lines get keys 1 to 8
    // in the order twoSuppliers inserts them.
    qint64 m_nextLine = 1;
    // Messages this test must produce, in order. cleanup compares them with everything the sink
    // recorded.
    QStringList m_expected;

    void expect(const QString &text) { m_expected << text; }

    void insert(const QString &table, const FieldValues &values)
    {
        // A failed insert fails the test with the table name and the database's message.
        const Status s = insertRow(*m_db, table, values);
        QVERIFY2(s, qPrintable(table + QStringLiteral(": ") + s.message()));
    }
    void supplier(const QString &code, const QString &name, const QString &address, const QString &phone)
    {
        insert(QStringLiteral("SProveedor"), {{QStringLiteral("FP_CODIGO"), code},
                                                    {QStringLiteral("FP_DESCRIPCION"), name},
                                                    {QStringLiteral("FP_DIRECCION1"), address},
                                                    {QStringLiteral("FP_TELEFONO"), phone}});
    }
    void reception(const QString &code)
    {
        // Each reception is in service status. Its contact "Contacto <code>" is the description
        // filterCodesAreChecked expects for an RMA.
        insert(QStringLiteral("k9Recepcion"), {{QStringLiteral("RMA_CODIGO"), code},
                                               {QStringLiteral("RMA_STATUSDOC"), int(DocStatus::EnServicio)},
                                               {QStringLiteral("RMA_CONTACTO"), QStringLiteral("Contacto ") + code}});
    }
    // fromHost marks which inventory the product comes from. In the fixture MON-1 is a host
    // product and GS-1 a service-inventory one.
    void item(qint64 key, const QString &rma, const QString &product, const QString &serial, bool fromHost)
    {
        insert(QStringLiteral("k9DetalleRecepcion"), {{QStringLiteral("RMD_CODIGO"), key},
                                                      {QStringLiteral("RMD_CODIGORMA"), rma},
                                                      {QStringLiteral("RMD_CODPRODUCTO"), product},
                                                      {QStringLiteral("RMD_FROMK9"), fromHost},
                                                      {QStringLiteral("RMD_SERIAL"), serial},
                                                      {QStringLiteral("RMD_CANTIDAD"), 1}});
    }
    // The key is also the document number through number(). Passing OperationType::Presupuesto
    // makes a budget, which the search must never return.
    void operation(qint64 key, const QString &rma, int type = OperationType::Servicio)
    {
        insert(QStringLiteral("k9RMAOperaciones"),
               {{QStringLiteral("FRI_AUTOINCREMENT"), key},
                {QStringLiteral("FRI_DOCUMENTO"), number(key)},
                {QStringLiteral("FRI_TIPO"), type},
                {QStringLiteral("FRI_DOCRMA"), rma},
                {QStringLiteral("FRI_STATUS"), int(OperationStatus::PorTotalizar)},
                {QStringLiteral("FRI_FECHAEMISION"), QDateTime(QDate(2026, 12, 1), QTime(10, 0))},
                {QStringLiteral("FRI_TOTALNETO"), QVariant::fromValue(m("100"))}});
    }
    // A line of `item` (its product, serial and inventory) sent to `supplierCode`; `outside`
    // false leaves a supplier code the line no longer goes to.
    void line(qint64 operationKey, qint64 itemKey, const QString &supplierCode, const QString &service,
              bool outside = true)
    {
        Query q(*m_db);
        // Reads the item's product, serial and inventory flag so the line carries the same values
        // as its received item.
        QVERIFY(q.run(QStringLiteral("SELECT RMD_CODPRODUCTO, RMD_SERIAL, RMD_FROMK9 FROM k9DetalleRecepcion"
                                     " WHERE RMD_CODIGO = :k"),
                      {{QStringLiteral(":k"), itemKey}}));
        QVERIFY(q.next());
        const QString product = q.text(QStringLiteral("RMD_CODPRODUCTO"));
        const QString serial = q.text(QStringLiteral("RMD_SERIAL"));
        const bool fromHost = q.boolean(QStringLiteral("RMD_FROMK9"));
        // Ends the read before the insert runs on the same database.
        q.finish();
        // Every line stores FDI_LINEA 1 and status 4. The numbering 1, 2, … that the search shows
        // per document therefore comes from the search, not from this column.
        insert(QStringLiteral("k9DetalleOperaciones"),
               {{QStringLiteral("FDI_AUTOINCREMENT"), m_nextLine++},
                {QStringLiteral("FDI_CODAUTOINC"), operationKey},
                {QStringLiteral("FDI_LINEA"), 1},
                {QStringLiteral("FDI_RMDCODIGO"), itemKey},
                {QStringLiteral("FDI_CODIGO"), product},
                {QStringLiteral("FDI_SSERIAL"), serial},
                {QStringLiteral("FDI_FROMK9"), fromHost},
                {QStringLiteral("FDI_SERVICIO"), service},
                {QStringLiteral("FDI_FALLA"), QStringLiteral("Falla de ") + service},
                {QStringLiteral("FDI_PIEZA"), QStringLiteral("FUE-10")},
                {QStringLiteral("FDI_TERCERO"), outside},
                {QStringLiteral("FDI_CODTERCERO"), supplierCode},
                {QStringLiteral("FDI_STATUS"), 4},
                {QStringLiteral("FDI_PRECIOPIEZA"), QVariant::fromValue(m("20"))},
                {QStringLiteral("FDI_IVA"), QVariant::fromValue(m("16"))}});
    }
    // Values of one k9RMADetalleTerceros row. A default-built date leaves its column out of the
    // insert.
    struct Shipment
    {
        QString responsible;
        QDate departure;
        QDateTime returned;
        int departureState = 0;
        int returnState = 0;
        QString detail;
    };
    void shipment(qint64 operationKey, const QString &supplierCode, const Shipment &s)
    {
        // FTR_CODIGO gets the key plus 700, so a dispatch code can never be confused with a
        // document number in the results. Every row counts one item.
        FieldValues values{{QStringLiteral("FTR_AUTOINCSERV"), operationKey},
                           {QStringLiteral("FTR_CODSERV"), number(operationKey)},
                           {QStringLiteral("FTR_CODIGO"), number(operationKey + 700)},
                           {QStringLiteral("FTR_TERCERO"), supplierCode},
                           {QStringLiteral("FTR_RESPONSABLE"), s.responsible},
                           {QStringLiteral("FTR_DETALLE"), s.detail},
                           {QStringLiteral("FTR_NROITEMS"), 1},
                           {QStringLiteral("FTR_STSALIDA"), s.departureState},
                           {QStringLiteral("FTR_STENTREGA"), s.returnState}};
        // The departure is stored at 08:00. The return keeps its own time, which the whole-day end
        // filter depends on.
        if (s.departure.isValid())
            values.append({QStringLiteral("FTR_FECHASALIDA"), QDateTime(s.departure, QTime(8, 0))});
        if (s.returned.isValid())
            values.append({QStringLiteral("FTR_FECHAENTRE"), s.returned});
        insert(QStringLiteral("k9RMADetalleTerceros"), values);
    }

    // Service orders sent out to two suppliers, PR1 "Servitec" and PR2 "Reparadora Sur":
    //  1  RMA 00000001: "Pantalla" (MON-1, host, S-1) and "Teclado" (GS-1, service
    //     inventory, S-2) at PR1, shipped by Ana 02/12, back 05/12 15:30; "Bisagra" (MON-1,
    //     S-1) at PR2, shipped by Luis 03/12, not back.
    //  2  RMA 00000002: "Fuente" (MON-1, S-3) at PR1, back 10/12 09:00; "Cable" names PR1 but
    //     is no longer sent out.
    //  3  a budget of RMA 00000001 with a line at PR1 (budgets are not searched).
    //  5  RMA 00000002: "Ventilador" (MON-1, S-3) at PR1, shipped, not back.
    //  6  RMA 00000002: "Cargador" at Q'7" (a code with quotes).
    void twoSuppliers()
    {
        supplier(QStringLiteral("PR1"), QStringLiteral("Servitec"), QStringLiteral("Calle 1"),
                 QStringLiteral("555-0101"));
        supplier(QStringLiteral("PR2"), QStringLiteral("Reparadora Sur"), QStringLiteral("Av. Sur 3"),
                 QStringLiteral("555-0202"));
        // A code holding a single and a double quote, with no address or phone. It shows that
        // codes are matched as bound values.
        supplier(QStringLiteral("Q'7\""), QStringLiteral("Comillas"), QString(), QString());
        // The responsibles whose names the search shows in place of the codes E01 and E02.
        insert(QStringLiteral("SVendedores"), {{QStringLiteral("FV_CODIGO"), QStringLiteral("E01")},
                                                     {QStringLiteral("FV_DESCRIPCION"), QStringLiteral("Ana Núñez")}});
        insert(QStringLiteral("SVendedores"), {{QStringLiteral("FV_CODIGO"), QStringLiteral("E02")},
                                                     {QStringLiteral("FV_DESCRIPCION"), QStringLiteral("Luis Peña")}});
        // MON-1 exists only in the host inventory and GS-1 only in the service inventory. A
        // product filter in the wrong inventory therefore finds nothing.
        insert(QStringLiteral("SInventario"), {{QStringLiteral("FI_CODIGO"), QStringLiteral("MON-1")},
                                                     {QStringLiteral("FI_DESCRIPCION"), QStringLiteral("Monitor 19")}});
        insert(QStringLiteral("k9RMAInventario"), {{QStringLiteral("FIR_CODIGO"), QStringLiteral("GS-1")},
                                                   {QStringLiteral("FIR_DESCRIPCION"), QStringLiteral("Teclado GS")}});
        reception(QStringLiteral("00000001"));
        reception(QStringLiteral("00000002"));
        item(11, QStringLiteral("00000001"), QStringLiteral("MON-1"), QStringLiteral("S-1"), true);
        item(12, QStringLiteral("00000001"), QStringLiteral("GS-1"), QStringLiteral("S-2"), false);
        item(21, QStringLiteral("00000002"), QStringLiteral("MON-1"), QStringLiteral("S-3"), true);

        operation(1, QStringLiteral("00000001"));
        // Order 1 puts PR2's line between two PR1 lines, so PR1's lines are not adjacent by key
        // and PR2's must not leak into PR1's list.
        line(1, 11, QStringLiteral("PR1"), QStringLiteral("Pantalla"));
        line(1, 11, QStringLiteral("PR2"), QStringLiteral("Bisagra"));
        line(1, 12, QStringLiteral("PR1"), QStringLiteral("Teclado"));
        // PR1 gets back on order 1 at 15:30, later in the day than the end filter's date, which
        // tests that the end day counts whole.
        shipment(1, QStringLiteral("PR1"), {QStringLiteral("E01"), QDate(2026, 12, 2),
                                            QDateTime(QDate(2026, 12, 5), QTime(15, 30)), 1, 1,
                                            QStringLiteral("Pantalla rayada")});
        shipment(1, QStringLiteral("PR2"), {QStringLiteral("E02"), QDate(2026, 12, 3), QDateTime(), 1, 0, QString()});

        operation(2, QStringLiteral("00000002"));
        line(2, 21, QStringLiteral("PR1"), QStringLiteral("Fuente"));
        // Still names PR1 but is not sent out, so no search of PR1 lists it. That is why the
        // unfiltered count is 4 lines, not 5.
        line(2, 21, QStringLiteral("PR1"), QStringLiteral("Cable"), false);
        shipment(2, QStringLiteral("PR1"), {QStringLiteral("E02"), QDate(2026, 12, 4),
                                            QDateTime(QDate(2026, 12, 10), QTime(9, 0)), 1, 1, QString()});

        // A budget sharing order 1's RMA, with a PR1 line and a returned shipment. Every search
        // must skip it, and key=3 must find nothing.
        operation(3, QStringLiteral("00000001"), OperationType::Presupuesto);
        line(3, 11, QStringLiteral("PR1"), QStringLiteral("Presupuestada"));
        shipment(3, QStringLiteral("PR1"), {QStringLiteral("E01"), QDate(2026, 12, 2),
                                            QDateTime(QDate(2026, 12, 5), QTime(8, 0)), 1, 1, QString()});

        operation(5, QStringLiteral("00000002"));
        line(5, 21, QStringLiteral("PR1"), QStringLiteral("Ventilador"));
        // Shipped but never back, so any bound on the return date drops order 5.
        shipment(5, QStringLiteral("PR1"), {QStringLiteral("E01"), QDate(2026, 12, 6), QDateTime(), 1, 0, QString()});

        operation(6, QStringLiteral("00000002"));
        // The only order at the quoted code, found by exact match.
        line(6, 21, QStringLiteral("Q'7\""), QStringLiteral("Cargador"));
        shipment(6, QStringLiteral("Q'7\""), {QStringLiteral("E01"), QDate(2026, 12, 6), QDateTime(), 1, 0, QString()});
    }

    // A search of `supplierCode` with the filters given.
    std::unique_ptr<SupplierSearch> searchOf(const QString &supplierCode, const QStringList &settings = {})
    {
        auto search = std::make_unique<SupplierSearch>(m_db);
        // An unknown code returns the search with no filters applied and no search run. The caller
        // then sees an empty result.
        if (!search->chooseSupplier(supplierCode))
            return search;
        // Filters are set after the supplier is chosen and before the search. Choosing a supplier
        // that is not found empties the filters again.
        applyFilters(search->filters(), settings);
        search->search();
        return search;
    }

private slots:
    void init()
    {
        QVERIFY(m_root.isValid());
        // A fresh workspace per test under the temporary directory, its name made unique by the
        // current time in milliseconds.
        const QString root = m_root.path() + QStringLiteral("/ws") + QString::number(QDateTime::currentMSecsSinceEpoch());
        QVERIFY(workspace::createWorkspace(root));
        m_dirs = std::make_unique<workspace::Dirs>(root);
        m_db = Database::openModuleAndData(m_dirs->rma, m_dirs->data);
        QVERIFY(m_db);
        // Comma decimals, so formatAmount and the expected texts agree.
        applySeparators(u',', u'.');
        m_nextLine = 1;
        m_expected.clear();
        m_messages.restart();
        // Runs last because insert needs m_db open and the counters reset.
        twoSuppliers();
    }

    void cleanup()
    {
        // The database is closed before the messages are checked.
        m_db.reset();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
        // Any message the test did not announce with expect, or one missing, fails here.
        QCOMPARE(m_messages.texts(), m_expected);
    }

    // ---- Each line once, with its own supplier's shipment ---------------------------------

    void eachLineIsListedOnceWithItsSuppliersShipment_data()
    {
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QStringList>("firstRow");
        QTest::addColumn<QStringList>("firstLines");
        QTest::addColumn<QString>("firstDetail");
        // PR1 is at orders 1, 2 and 5. The budget (3) and the quoted code's order (6) are left
        // out.
        QTest::newRow("first supplier of a two-supplier order")
            << QStringLiteral("PR1") << QStringList{number(1), number(2), number(5)}
            << QStringList{number(1), QStringLiteral("00000001"), QStringLiteral("Ana Núñez"),
                           QStringLiteral("02/12/2026"), QStringLiteral("05/12/2026"), QStringLiteral("Enviado"),
                           QStringLiteral("Recibido")}
            << QStringList{QStringLiteral("Pantalla"), QStringLiteral("Teclado")} << QStringLiteral("Pantalla rayada");
        // Order 1 is found again for PR2 with PR2's own shipment: another responsible, no return
        // day and its own states.
        QTest::newRow("second supplier of the same order")
            << QStringLiteral("PR2") << QStringList{number(1)}
            << QStringList{number(1), QStringLiteral("00000001"), QStringLiteral("Luis Peña"),
                           QStringLiteral("03/12/2026"), QString(), QStringLiteral("Enviado"),
                           QStringLiteral("En Espera")}
            << QStringList{QStringLiteral("Bisagra")} << QString();
        QTest::newRow("a code with quotes")
            << QStringLiteral("Q'7\"") << QStringList{number(6)}
            << QStringList{number(6), QStringLiteral("00000002"), QStringLiteral("Ana Núñez"),
                           QStringLiteral("06/12/2026"), QString(), QStringLiteral("Enviado"),
                           QStringLiteral("En Espera")}
            << QStringList{QStringLiteral("Cargador")} << QString();
    }
    void eachLineIsListedOnceWithItsSuppliersShipment()
    {
        QFETCH(QString, supplier);
        QFETCH(QStringList, documents);
        QFETCH(QStringList, firstRow);
        QFETCH(QStringList, firstLines);
        QFETCH(QString, firstDetail);
        auto search = searchOf(supplier);
        QCOMPARE(search->supplier().code, supplier);
        const SupplierSearchResult &r = search->result();
        // Documents come back in key order, and countText is their count as text.
        QCOMPARE(numbers(r.documents), documents);
        QCOMPARE(search->countText(), QString::number(documents.size()));
        QCOMPARE(SupplierSearch::documentRow(r.documents.first()), firstRow);
        QCOMPARE(r.documents.first().shipmentDetail, firstDetail);
        // Lines of the first document only, numbered from 1 within it, each carrying the searched
        // supplier's code.
        const QList<TPresupuesto> lines = search->documentLines(0);
        QCOMPARE(services(lines), firstLines);
        for (int i = 0; i < lines.size(); ++i) {
            QCOMPARE(lines.at(i).lineInGroup, i + 1);
            QCOMPARE(lines.at(i).outsidePartyCode, supplier);
        }
        // Every line listed is a line of its document sent to this supplier, and none twice.
        QSet<qint64> seen;
        for (const TPresupuesto &line : r.lines) {
            QVERIFY2(!seen.contains(line.lineKey), qPrintable(line.service));
            seen.insert(line.lineKey);
            QCOMPARE(line.outsidePartyCode, supplier);
        }
    }

    // A document's lines as the list shows them: the received item's serial, the product's
    // description from the inventory the line names, the service line status.
    void theLinesOfADocumentShowTheirReceivedItem()
    {
        auto search = searchOf(QStringLiteral("PR1"));
        const QList<TPresupuesto> lines = search->documentLines(0);
        QCOMPARE(lines.size(), 2);
        // Line row columns: product description from the line's inventory, service, fault, status
        // text, part, formatted part price and the received item's serial.
        QCOMPARE(SupplierSearch::lineRow(lines.at(0)),
                 (QStringList{QStringLiteral("Monitor 19"), QStringLiteral("Pantalla"),
                              QStringLiteral("Falla de Pantalla"), serviceLineStatusText(4), QStringLiteral("FUE-10"),
                              formatAmount(m("20")), QStringLiteral("S-1")}));
        // The GS-1 line takes its description from the service inventory.
        QCOMPARE(SupplierSearch::lineRow(lines.at(1)).first(), QStringLiteral("Teclado GS"));
        QCOMPARE(lines.at(1).itemSerial, QStringLiteral("S-2"));
        // Index 2 is order 5 with its one line. An index past the three documents, or a negative
        // one, gives an empty list rather than failing.
        QCOMPARE(search->documentLines(2).size(), 1);
        QVERIFY(search->documentLines(3).isEmpty());
        QVERIFY(search->documentLines(-1).isEmpty());
    }

    // ---- Filters ---------------------------------------------------------------------------

    void filters_data()
    {
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<int>("lineCount");
        const QStringList all{number(1), number(2), number(5)};
        // No filter: orders 1, 2 and 5 with Pantalla, Teclado, Fuente and Ventilador. Cable is not
        // sent out and Bisagra belongs to PR2.
        QTest::newRow("none: the supplier's service orders") << QStringList() << all << 4;
        QTest::newRow("service document") << QStringList{QStringLiteral("key=2")} << QStringList{number(2)} << 1;
        // The budget's key is filtered out like any other budget, so the result is empty.
        QTest::newRow("a budget's key finds nothing") << QStringList{QStringLiteral("key=3")} << QStringList() << 0;
        // Orders 2 and 5 share RMA 00000002, one PR1 line each.
        QTest::newRow("rma") << QStringList{QStringLiteral("rma=00000002")} << QStringList{number(2), number(5)} << 2;
        // Every PR1 line but Teclado has product MON-1, giving three lines over all three orders.
        QTest::newRow("host product") << QStringList{QStringLiteral("host=MON-1")} << all << 3;
        QTest::newRow("service-inventory product")
            << QStringList{QStringLiteral("service=GS-1")} << QStringList{number(1)} << 1;
        QTest::newRow("a product of the other inventory")
            << QStringList{QStringLiteral("host=GS-1")} << QStringList() << 0;
        // With both product filters a line matching either one is kept, so all four lines come
        // back.
        QTest::newRow("both products, each in its inventory")
            << QStringList{QStringLiteral("host=MON-1"), QStringLiteral("service=GS-1")} << all << 4;
        // The start alone keeps every later return, and no order not back yet.
        QTest::newRow("returned from") << QStringList{QStringLiteral("returnFrom=2026-12-05")}
                                       << QStringList{number(1), number(2)} << 3;
        QTest::newRow("returned from a later day") << QStringList{QStringLiteral("returnFrom=2026-12-06")}
                                                   << QStringList{number(2)} << 1;
        // The end counts whole: a return later that day is found.
        QTest::newRow("returned up to") << QStringList{QStringLiteral("returnTo=2026-12-05")}
                                        << QStringList{number(1)} << 2;
        QTest::newRow("returned up to the day before") << QStringList{QStringLiteral("returnTo=2026-12-04")}
                                                       << QStringList() << 0;
        QTest::newRow("returned between")
            << QStringList{QStringLiteral("returnFrom=2026-12-06"), QStringLiteral("returnTo=2026-12-10")}
            << QStringList{number(2)} << 1;
        // Filters of different kinds all have to hold: RMA 00000001 and MON-1 leave only Pantalla.
        QTest::newRow("all must hold") << QStringList{QStringLiteral("rma=00000001"), QStringLiteral("host=MON-1")}
                                       << QStringList{number(1)} << 1;
        // A quoted RMA simply matches nothing, with no error and no message.
        QTest::newRow("an rma with quotes") << QStringList{QStringLiteral("rma=0'1\"")} << QStringList() << 0;
    }
    void filters()
    {
        QFETCH(QStringList, filters);
        QFETCH(QStringList, found);
        QFETCH(int, lineCount);
        auto search = searchOf(QStringLiteral("PR1"), filters);
        QCOMPARE(numbers(search->result().documents), found);
        QCOMPARE(search->result().lines.size(), lineCount);
        QCOMPARE(search->countText(), QString::number(found.size()));
    }

    // Each end of the return dates adds its own bound on FTR_FECHAENTRE; the statement names
    // no other date.
    void returnDatesAddTheirOwnBounds_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("lower");
        QTest::addColumn<bool>("upper");
        QTest::newRow("start only") << QDate(2026, 12, 5) << QDate() << true << false;
        QTest::newRow("end only") << QDate() << QDate(2026, 12, 5) << false << true;
        QTest::newRow("both") << QDate(2026, 12, 1) << QDate(2026, 12, 5) << true << true;
        QTest::newRow("neither") << QDate() << QDate() << false << false;
    }
    void returnDatesAddTheirOwnBounds()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, lower);
        QFETCH(bool, upper);
        SupplierSearchFilters f;
        f.returnFrom = from;
        f.returnTo = to;
        // Only the statement is built here; nothing is run.
        const SearchStatement s = SupplierSearch::statement(QStringLiteral("PR1"), f);
        QCOMPARE(s.sql.contains(QLatin1String("FTR_FECHAENTRE >= :lcFecha1")), lower);
        // The upper comparison is strict, yet the filters test finds a 15:30 return on the end
        // day, so the value bound to :lcFecha2 lies after that day.
        QCOMPARE(s.sql.contains(QLatin1String("FTR_FECHAENTRE < :lcFecha2")), upper);
        QCOMPARE(s.values.contains(QStringLiteral(":lcFecha1")), lower);
        QCOMPARE(s.values.contains(QStringLiteral(":lcFecha2")), upper);
        // The departure date is never filtered on.
        QVERIFY(!s.sql.contains(QLatin1String("FTR_FECHASALIDA >")));
    }

    // Every value the supplier and the filters hold is bound: none is part of the text, and
    // the statement runs as it is.
    void statement_bindsEveryValue()
    {
        SupplierSearchFilters f;
        // Each value carries a marker, and some carry quotes, so any value written into the SQL
        // text would be caught below.
        applyFilters(f, {QStringLiteral("key=987654"), QStringLiteral("rma=RMAVAL'\""), QStringLiteral("host=HOSTVAL"),
                         QStringLiteral("service=GSVAL"), QStringLiteral("returnFrom=2031-01-02"),
                         QStringLiteral("returnTo=2032-03-04")});
        const SearchStatement s = SupplierSearch::statement(QStringLiteral("SUPVAL'\""), f);
        // No marker, and no quote of either kind, appears in the SQL text, so the statement holds
        // no literal strings at all.
        for (const char *value : {"987654", "RMAVAL", "SUPVAL", "HOSTVAL", "GSVAL", "2031", "2032", "'", "\""})
            QVERIFY2(!s.sql.contains(QLatin1String(value)), value);
        QStringList bound;
        // Bound values are compared as strings. The dates are checked only by their absence from
        // the text.
        for (const QVariant &v : s.values)
            bound << v.toString();
        for (const char *value : {"987654", "RMAVAL'\"", "SUPVAL'\"", "HOSTVAL", "GSVAL"})
            QVERIFY2(bound.contains(QString::fromUtf8(value)), value);
        Query q(*m_db);
        // The statement with every filter set runs on the real fixture. It finds no row, since no
        // supplier matches, and leaves no error status.
        QVERIFY2(q.run(s.sql, s.values), qPrintable(q.lastStatus().message()));
        QVERIFY(!q.next());
        QVERIFY(q.lastStatus());
    }

    // ---- The supplier and the filter codes ----------------------------------------------------

    // ETercero2: found, the card; not found (or typed with quotes), "Código invalido." and the
    // page cleared; empty, cleared without a word.
    void theSupplierComesFirst_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("card");
        QTest::addColumn<bool>("invalid");
        QTest::newRow("found") << QStringLiteral("PR2")
                               << QStringList{QStringLiteral("PR2"), QStringLiteral("Reparadora Sur"),
                                              QStringLiteral("Av. Sur 3"), QStringLiteral("555-0202")}
                               << false;
        // Blanks around a code are trimmed before the lookup.
        QTest::newRow("typed with blanks") << QStringLiteral(" PR1 ")
                                           << QStringList{QStringLiteral("PR1"), QStringLiteral("Servitec"),
                                                          QStringLiteral("Calle 1"), QStringLiteral("555-0101")}
                                           << false;
        // Four empty strings: code, name, address and phone all cleared.
        QTest::newRow("not there") << QStringLiteral("PR9") << QStringList(4) << true;
        // Text shaped like a condition is looked up as a literal code and matches nothing.
        QTest::newRow("quotes that match nothing") << QStringLiteral("PR1' OR '1'='1") << QStringList(4) << true;
        // An empty code clears the page without raising kInvalid.
        QTest::newRow("empty") << QString() << QStringList(4) << false;
    }
    void theSupplierComesFirst()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, card);
        QFETCH(bool, invalid);
        // A search already shown, with a filter set, is what "cleared" is seen on.
        auto search = searchOf(QStringLiteral("PR1"), {QStringLiteral("rma=00000001")});
        QVERIFY(!search->result().documents.isEmpty());
        if (invalid)
            expect(kInvalid);
        const bool found = search->chooseSupplier(typed);
        // The supplier counts as found exactly when the card expected for it has a code.
        QCOMPARE(found, !card.first().isEmpty());
        const SupplierCard &c = search->supplier();
        QCOMPARE((QStringList{c.code, c.name, c.address, c.phone}), card);
        QCOMPARE(search->filtersEnabled(), found);
        // Choosing any supplier, even one that is found, empties the result shown before.
        QVERIFY(search->result().documents.isEmpty());
        // Not found: the filters go too; found: they stay for the search that follows.
        QCOMPARE(search->filters().rma, found ? QStringLiteral("00000001") : QString());
        // A new search succeeds only when a supplier was found.
        QCOMPARE(search->search(), found);
    }

    // A code typed in a filter field: its description beside it, or "Código invalido.".
    void filterCodesAreChecked_data()
    {
        QTest::addColumn<SupplierFilter>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("invalid");
        // A document filter shows the order's number as its description.
        QTest::newRow("service order") << SupplierFilter::Document << QStringLiteral("2") << number(2) << false;
        // Key 3 exists but is a budget, so it is rejected like an unknown key.
        QTest::newRow("a budget is no service order") << SupplierFilter::Document << QStringLiteral("3") << QString()
                                                      << true;
        // A typed value that is not a number is rejected.
        QTest::newRow("not a key") << SupplierFilter::Document << QStringLiteral("2'") << QString() << true;
        QTest::newRow("rma") << SupplierFilter::Rma << QStringLiteral("00000002") << QStringLiteral("Contacto 00000002")
                             << false;
        QTest::newRow("rma with quotes") << SupplierFilter::Rma << QStringLiteral("0'2\"") << QString() << true;
        QTest::newRow("host product") << SupplierFilter::HostProduct << QStringLiteral("MON-1")
                                      << QStringLiteral("Monitor 19") << false;
        // GS-1 is looked up in the host inventory only, where it is not present.
        QTest::newRow("host product of the other inventory") << SupplierFilter::HostProduct << QStringLiteral("GS-1")
                                                             << QString() << true;
        QTest::newRow("service product") << SupplierFilter::ServiceProduct << QStringLiteral("GS-1")
                                         << QStringLiteral("Teclado GS") << false;
        // Blanks alone give an empty description and no message, unlike an invalid code, which
        // gives no value at all.
        QTest::newRow("empty") << SupplierFilter::Rma << QStringLiteral("  ") << QString() << false;
    }
    void filterCodesAreChecked()
    {
        QFETCH(SupplierFilter, filter);
        QFETCH(QString, typed);
        QFETCH(QString, description);
        QFETCH(bool, invalid);
        SupplierSearch search(m_db);
        if (invalid)
            expect(kInvalid);
        // No value means rejected, with kInvalid recorded. A value, possibly empty, means
        // accepted.
        const std::optional<QString> shown = search.describe(filter, typed);
        QCOMPARE(shown.has_value(), !invalid);
        QCOMPARE(shown.value_or(QString()), description);
    }

    // "&Cancelar" empties the supplier, the filters and the result.
    void cancelEmptiesThePage()
    {
        // Both a product filter and a date filter are set, so cancel has each kind to clear.
        auto search = searchOf(QStringLiteral("PR1"), {QStringLiteral("host=MON-1"), QStringLiteral("returnTo=2026-12-31")});
        QVERIFY(!search->result().lines.isEmpty());
        search->cancel();
        QVERIFY(!search->hasSupplier());
        QVERIFY(!search->filtersEnabled());
        QVERIFY(search->result().documents.isEmpty());
        QVERIFY(search->result().lines.isEmpty());
        QVERIFY(search->filters().hostProduct.isEmpty());
        QVERIFY(!search->filters().returnTo.isValid());
        // The count shows "0" rather than empty once the page is cancelled.
        QCOMPARE(search->countText(), QStringLiteral("0"));
        // With no supplier a search fails.
        QVERIFY(!search->search());
    }

    // ---- "TERCEROS RMA" ---------------------------------------------------------------------

    // The report takes the supplier's card and the filters as its lines, the orders shown, and
    // with "Detallar Items" their lines numbered from 1 in each order; nothing shown, no report.
    void theReportTakesTheSupplierFiltersAndOrders()
    {
        // Key 1, host MON-1 and a return start, which leave order 1 alone.
        auto search = searchOf(QStringLiteral("PR1"), {QStringLiteral("key=1"), QStringLiteral("host=MON-1"),
                                                      QStringLiteral("returnFrom=2026-12-01")});
        QCOMPARE(numbers(search->result().documents), QStringList{number(1)});
        // The descriptions of the filter codes are handed to the report by the caller. The service
        // product is left empty because it was not filtered on.
        SupplierFilterNames names{number(1), QStringLiteral("Monitor 19"), QString()};
        auto report = supplierSearchReport(*search, names, true);
        QVERIFY(report);
        QStringList filterTexts;
        for (const reports::FilterLine &l : report->filterLines()) {
            if (l.shown)
                filterTexts << l.value;
        }
        // The supplier's name, address and phone, the order number, the product description and
        // the start date in day/month/year form all appear among the shown filter lines.
        for (const QString &expected : {QStringLiteral("Servitec"), QStringLiteral("Calle 1"),
                                        QStringLiteral("555-0101"), number(1), QStringLiteral("Monitor 19"),
                                        QStringLiteral("01/12/2026")}) {
            QVERIFY2(filterTexts.contains(expected), qPrintable(expected + QStringLiteral(" in ")
                                                                + filterTexts.join(QStringLiteral(" | "))));
        }

        // PR2 has no line in an order of RMA 00000002, so this search succeeds with nothing found.
        SupplierSearch none(m_db);
        QVERIFY(none.chooseSupplier(QStringLiteral("PR2")));
        none.filters().rma = QStringLiteral("00000002");
        QVERIFY(none.search());
        QVERIFY(none.result().documents.isEmpty());
        // With no document shown, no report is built.
        QVERIFY(!supplierSearchReport(none, {}, true));
    }
};

QTEST_GUILESS_MAIN(TestSupplierSearch)
#include "tst_suppliersearch.moc"
