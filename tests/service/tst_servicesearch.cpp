/*
 * Tests ServiceSearch against a fresh workspace database, filling the reception, item, operation
 * and line tables through small insert helpers and then checking what a search finds and how it
 * shows it. init creates a new workspace, opens the module database with the data directory
 * attached, and restarts the strict message sink; cleanup drops the database and compares every
 * message shown with the list built by expect(), in order. Lines copy product, serial and
 * inventory from their received item, so items must be inserted before the lines that name them.
 * Data-driven tests turn "name=value" strings into filters, run the search and compare document
 * numbers, line counts, totals, texts, pages and browser filters.
 */
#include "core/CodeLists.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "service/ServiceSearch.h"
#include "support/MoneyLiterals.h"
#include "support/StrictMessages.h"
#include "workspace/WorkspaceBuilder.h"

#include <QSqlError>
#include <QTemporaryDir>
#include <QtTest>

using namespace k9;
using test::m;

namespace {

// Message the search shows when nothing matches; a test that expects an empty result must call
// expect(kNoRows) before searching, or cleanup's comparison of the sink's texts fails.
const QString kNoRows = QStringLiteral("Archivo sin información.");

// A stored line: its received item (product code, serial and inventory are the item's) and
// what the clerk entered.
struct LineRow
{
    // Key of the k9DetalleRecepcion row (RMD_CODIGO) that lines() looks up to copy product, serial
    // and inventory; the lookup fails the test if no such item exists.
    qint64 item;
    // Decimal text of the part price, passed to m() when the line is written to FDI_PRECIOPIEZA.
    const char *price;
    // Written unchanged to FDI_STATUS; the drill-down test shows 1, 0 and 2 as "Aprobado", "En
    // Espera" and "No Aprobado" in the budget window.
    int status = 0;
    // Tax rate text for FDI_IVA; the totals in the tests are price times (1 + rate / 100), e.g. 20
    // at "16" gives 23.20.
    const char *tax = "16";
    // Technician code; the conditions test relies on the default T01 being on every line that does
    // not name another.
    QString technician = QStringLiteral("T01");
    // Empty means no third party: lines() sets FDI_TERCERO only when a supplier code is given.
    QString supplier = QString();
};

// Filters written as "name=value" (or a bare name for a check box), applied in order.
void applyFilters(SearchFilters &f, const QStringList &settings)
{
    // Settings are applied in order, so a repeated name keeps its last value; check boxes are only
    // ever set to true, never cleared.
    for (const QString &setting : settings) {
        // Text before the first '='; a bare check-box name has no '=' and comes back whole.
        const QString name = setting.section(u'=', 0, 0);
        // Everything after the first '=', so a value that itself holds '=' stays intact; a bare
        // name gives an empty value.
        const QString value = setting.section(u'=', 1);
        // Parsed for every setting; values that are not ISO dates give an invalid QDate, which
        // only the four date filters read.
        const QDate date = QDate::fromString(value, Qt::ISODate);
        // A key that is not a number gives 0 from toLongLong.
        if (name == u"key") f.documentKey = value.toLongLong();
        else if (name == u"rma") f.rma = value;
        else if (name == u"technician") f.technician = value;
        else if (name == u"supplier") f.supplier = value;
        else if (name == u"customer") f.customer = value;
        else if (name == u"serial") f.serial = value;
        else if (name == u"host") f.hostProduct = value;
        else if (name == u"service") f.serviceProduct = value;
        else if (name == u"emissionFrom") f.emissionFrom = date;
        else if (name == u"emissionTo") f.emissionTo = date;
        else if (name == u"deliveryFrom") f.deliveryFrom = date;
        else if (name == u"deliveryTo") f.deliveryTo = date;
        else if (name == u"totalized") f.totalized = true;
        else if (name == u"toTotalize") f.toTotalize = true;
        else if (name == u"processed") f.processed = true;
        else if (name == u"pending") f.pending = true;
        else if (name == u"contacted") f.contacted = true;
        else if (name == u"notContacted") f.notContacted = true;
        else QFAIL(qPrintable(QStringLiteral("unknown filter ") + name));
    }
}

// Operation numbers of the found documents in result order, so tests compare order as well as
// membership.
QStringList numbers(const QList<TDoc> &docs)
{
    // Collects operationNumber from each document in the list.
    QStringList out;
    for (const TDoc &doc : docs)
        out << doc.operationNumber;
    return out;
}

// Builds a QStringList from UTF-8 literals, so accented text and quote characters in the test data
// arrive unchanged.
QStringList strings(std::initializer_list<const char *> texts)
{
    // Collects each converted literal in the order given.
    QStringList out;
    for (const char *text : texts)
        out << QString::fromUtf8(text);
    return out;
}

// Pads a key to eight decimal digits, e.g. 7 gives "00000007"; the same form is written to
// FRI_DOCUMENTO and used as RMA code in several tests.
QString number(qint64 key)
{
    // Field width 8 with '0' fill: 3 becomes "00000003".
    return QStringLiteral("%1").arg(key, 8, 10, QLatin1Char('0'));
}

} // namespace

// Each test function gets its own workspace and database from init, while m_root and the message
// sink live as long as the test object.
class TestServiceSearch : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Directories of the current test's workspace; replaced in every init.
    std::unique_ptr<workspace::Dirs> m_dirs;
    std::shared_ptr<Database> m_db; // the module database with the data directory attached
    // Records every message shown during a test; restarted in init and checked in cleanup.
    test::StrictMessages m_messages;
    // Hands m_messages to MessageSinkGuard for the lifetime of the test object.
    MessageSinkGuard m_guard{&m_messages};
    // Next FDI_AUTOINCREMENT, shared by all lines() calls of one test so line keys never repeat;
    // reset to 1 in init.
    qint64 m_nextLine = 1;
    // Messages the current test announces, in the order they must appear.
    QStringList m_expected;

    // Order matters: cleanup compares the sink's texts with this list as an ordered list.
    void expect(const QString &text) { m_expected << text; }

    // Fails the test with the table name and the status message when the row cannot be written.
    void insert(const QString &table, const FieldValues &values)
    {
        // A failed QVERIFY2 here only leaves this helper; the calling test goes on and ends
        // failed.
        const Status s = insertRow(*m_db, table, values);
        QVERIFY2(s, qPrintable(table + QStringLiteral(": ") + s.message()));
    }
    // Writes a reception as Presupuestado with contact "Contacto " plus its code; products is
    // stored as RMA_NROPRODUCTOS and shows up as "Nro. Productos" in the document rows.
    void reception(const QString &code, const QString &customer, int products = 2)
    {
        // Customer and contact are the only reception fields the search tests read beyond the
        // code.
        insert(QStringLiteral("k9Recepcion"), {{QStringLiteral("RMA_CODIGO"), code},
                                               {QStringLiteral("RMA_STATUSDOC"), int(DocStatus::Presupuestado)},
                                               {QStringLiteral("RMA_CODCLIENTE"), customer},
                                               {QStringLiteral("RMA_CONTACTO"), QStringLiteral("Contacto ") + code},
                                               {QStringLiteral("RMA_NROPRODUCTOS"), products}});
    }
    // Writes a received item; fromHost true marks it as k9 inventory (shown "SI" / "k9"), false as
    // the other inventory (shown "NO" / "GS").
    void item(qint64 key, const QString &rma, const QString &product, const QString &serial, bool fromHost = true,
              int reason = Reason::Reparacion, int quantity = 1)
    {
        // Reason and quantity reach the product rows as "Concepto" and "Cantidad".
        insert(QStringLiteral("k9DetalleRecepcion"), {{QStringLiteral("RMD_CODIGO"), key},
                                                      {QStringLiteral("RMD_CODIGORMA"), rma},
                                                      {QStringLiteral("RMD_CODPRODUCTO"), product},
                                                      {QStringLiteral("RMD_FROMK9"), fromHost},
                                                      {QStringLiteral("RMD_SERIAL"), serial},
                                                      {QStringLiteral("RMD_RAZON"), reason},
                                                      {QStringLiteral("RMD_CANTIDAD"), quantity}});
    }
    // Defaults give a budget to totalize, not approved, not contacted, emitted 01/12/2026 10:00
    // and due 05/12/2026 with total 0; tests change only the fields they test.
    struct Operation
    {
        int type = OperationType::Presupuesto;
        int status = OperationStatus::PorTotalizar;
        bool approved = false;
        bool contacted = false;
        QDateTime emitted = QDateTime(QDate(2026, 12, 1), QTime(10, 0));
        QDate delivery = QDate(2026, 12, 5);
        // Passed to m() and stored as FRI_TOTALNETO; the "Monto" column shows it through
        // formatAmount.
        const char *total = "0";
    };
    // The key is both FRI_AUTOINCREMENT and, padded by number(), the document number, so operation
    // 5 is "00000005".
    void operation(qint64 key, const QString &rma, const Operation &o)
    {
        insert(QStringLiteral("k9RMAOperaciones"), {{QStringLiteral("FRI_AUTOINCREMENT"), key},
                                                    {QStringLiteral("FRI_DOCUMENTO"), number(key)},
                                                    {QStringLiteral("FRI_TIPO"), o.type},
                                                    {QStringLiteral("FRI_DOCRMA"), rma},
                                                    {QStringLiteral("FRI_STATUS"), o.status},
                                                    {QStringLiteral("FRI_APROBADO"), o.approved},
                                                    {QStringLiteral("FRI_STATUSCONTACTO"), o.contacted},
                                                    {QStringLiteral("FRI_FECHAEMISION"), o.emitted},
                                                    {QStringLiteral("FRI_FECHAENTREGA"), o.delivery},
                                                    {QStringLiteral("FRI_TOTALNETO"), QVariant::fromValue(m(o.total))}});
    }
    // Lines in the order they are written; each takes its item's product, serial and inventory.
    void lines(qint64 operationKey, const QList<LineRow> &rows)
    {
        // Line number within this call, starting at 1; calling lines() twice for one operation
        // starts again at 1, as listTexts does for operation 6.
        int n = 0;
        for (const LineRow &row : rows) {
            // Reads product code, serial and inventory from the item, so a line always matches the
            // item it points to when written.
            Query q(*m_db);
            QVERIFY(q.run(QStringLiteral("SELECT RMD_CODPRODUCTO, RMD_SERIAL, RMD_FROMK9 FROM k9DetalleRecepcion"
                                         " WHERE RMD_CODIGO = :k"),
                          {{QStringLiteral(":k"), row.item}}));
            // Fails the test when the item key was never inserted.
            QVERIFY(q.next());
            const QString product = q.text(QStringLiteral("RMD_CODPRODUCTO"));
            const QString serial = q.text(QStringLiteral("RMD_SERIAL"));
            const bool fromHost = q.boolean(QStringLiteral("RMD_FROMK9"));
            // Ends the lookup before the insert that follows on the same database.
            q.finish();
            ++n;
            // Service text is "Trabajo n" and the part is always FUE-10; only technician,
            // supplier, status, price and tax vary per row.
            insert(QStringLiteral("k9DetalleOperaciones"),
                   {{QStringLiteral("FDI_AUTOINCREMENT"), m_nextLine++},
                    {QStringLiteral("FDI_CODAUTOINC"), operationKey},
                    {QStringLiteral("FDI_LINEA"), n},
                    {QStringLiteral("FDI_RMDCODIGO"), row.item},
                    {QStringLiteral("FDI_CODIGO"), product},
                    {QStringLiteral("FDI_SSERIAL"), serial},
                    {QStringLiteral("FDI_FROMK9"), fromHost},
                    {QStringLiteral("FDI_SERVICIO"), QStringLiteral("Trabajo %1").arg(n)},
                    {QStringLiteral("FDI_PIEZA"), QStringLiteral("FUE-10")},
                    {QStringLiteral("FDI_TECNICO"), row.technician},
                    {QStringLiteral("FDI_TERCERO"), !row.supplier.isEmpty()},
                    {QStringLiteral("FDI_CODTERCERO"), row.supplier},
                    {QStringLiteral("FDI_STATUS"), row.status},
                    {QStringLiteral("FDI_PRECIOPIEZA"), QVariant::fromValue(m(row.price))},
                    {QStringLiteral("FDI_IVA"), QVariant::fromValue(m(row.tax))}});
        }
    }

    // Three budgets of three RMAs and a service order of the first RMA:
    //  1  RMA 00000001 (C001): totalized, approved, contacted, emitted 01/12 10:00, due 05/12;
    //     MON-1 S-1 by T01, IMP-2 S-2 by T02 sent to supplier P01.
    //  2  RMA 00000002 (C'02"): pending, emitted 10/12 15:30, due 20/12; MON-1 S-3 by T'01".
    //  3  RMA 00000003 (C001): annulled, approved, emitted 11/12 09:00, due 21/12; MON-1 S'4".
    //  4  service order of RMA 00000001, totalized, approved, contacted; MON-1 S-1.
    void fourDocuments()
    {
        // The second customer code holds both quote characters, for the tests that check values
        // are not pasted into SQL.
        reception(QStringLiteral("00000001"), QStringLiteral("C001"));
        reception(QStringLiteral("00000002"), QStringLiteral("C'02\""));
        reception(QStringLiteral("00000003"), QStringLiteral("C001"));
        item(11, QStringLiteral("00000001"), QStringLiteral("MON-1"), QStringLiteral("S-1"));
        item(12, QStringLiteral("00000001"), QStringLiteral("IMP-2"), QStringLiteral("S-2"));
        item(21, QStringLiteral("00000002"), QStringLiteral("MON-1"), QStringLiteral("S-3"));
        // A serial with quote characters, found by the "serial with quotes" row.
        item(31, QStringLiteral("00000003"), QStringLiteral("MON-1"), QStringLiteral("S'4\""));
        Operation o;
        o.status = OperationStatus::Totalizado;
        o.approved = true;
        o.contacted = true;
        operation(1, QStringLiteral("00000001"), o);
        // Both lines of document 1 have status 1; the second has technician T02 and supplier P01.
        lines(1, {{11, "100", 1}, {12, "20", 1, "16", QStringLiteral("T02"), QStringLiteral("P01")}});
        // Reset to the defaults so nothing carries over from document 1.
        o = Operation();
        o.emitted = QDateTime(QDate(2026, 12, 10), QTime(15, 30));
        o.delivery = QDate(2026, 12, 20);
        operation(2, QStringLiteral("00000002"), o);
        // Technician code with quote characters, found only by an exact match.
        lines(2, {{21, "10", 0, "16", QStringLiteral("T'01\"")}});
        o = Operation();
        o.status = OperationStatus::Anulado;
        o.approved = true;
        o.emitted = QDateTime(QDate(2026, 12, 11), QTime(9, 0));
        o.delivery = QDate(2026, 12, 21);
        // Document 3 is annulled yet still found with no status box checked, and with "processed"
        // since it is approved.
        operation(3, QStringLiteral("00000003"), o);
        lines(3, {{31, "5"}});
        o = Operation();
        o.type = OperationType::Servicio;
        o.status = OperationStatus::Totalizado;
        o.approved = true;
        o.contacted = true;
        // Type Servicio keeps document 4 out of the budget window used by the conditions test.
        operation(4, QStringLiteral("00000001"), o);
        // Shares item 11 with document 1, with status 3.
        lines(4, {{11, "100", 3}});
    }

private slots:
    // Runs before every test function, including each data row.
    void init()
    {
        QVERIFY(m_root.isValid());
        // A millisecond suffix gives each test a new workspace directory inside the same temporary
        // root.
        const QString root = m_root.path() + QStringLiteral("/ws") + QString::number(QDateTime::currentMSecsSinceEpoch());
        QVERIFY(workspace::createWorkspace(root));
        m_dirs = std::make_unique<workspace::Dirs>(root);
        // Fails the test if the database cannot be opened with the data directory attached.
        m_db = Database::openModuleAndData(m_dirs->rma, m_dirs->data);
        QVERIFY(m_db);
        // Per-test state is reset here because the test object is shared by all tests.
        m_nextLine = 1;
        m_expected.clear();
        m_messages.restart();
    }

    void cleanup()
    {
        // Drops the database before checking messages, so the workspace files are no longer held.
        m_db.reset();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
        // Exact, ordered comparison: an extra, missing or reordered message fails the test.
        QCOMPARE(m_messages.texts(), m_expected);
    }

    // ---- Conditions -----------------------------------------------------------------------

    void conditions_data()
    {
        // Filter settings in applyFilters form.
        QTest::addColumn<QStringList>("filters");
        // Expected document numbers in result order.
        QTest::addColumn<QStringList>("found");
        // Expected number of result lines across all found documents.
        QTest::addColumn<int>("lineCount");
        // Budgets 1 to 3; document 4 is a service order and never appears in the budget window.
        const QStringList all{number(1), number(2), number(3)};
        // Lines: 2 of document 1, 1 each of documents 2 and 3.
        QTest::newRow("none: the mode's documents") << QStringList() << all << 4;
        // Checking both status boxes finds the same as checking neither.
        QTest::newRow("both status boxes") << strings({"totalized", "toTotalize"}) << all << 4;
        // Only document 1 is Totalizado; its two lines.
        QTest::newRow("totalized") << strings({"totalized"}) << QStringList{number(1)} << 2;
        QTest::newRow("to totalize") << strings({"toTotalize"}) << QStringList{number(2)} << 1;
        // Documents 1 and 3 are approved: 2 + 1 lines.
        QTest::newRow("approved") << strings({"processed"}) << QStringList{number(1), number(3)} << 3;
        QTest::newRow("not approved") << strings({"pending"}) << QStringList{number(2)} << 1;
        QTest::newRow("both approval boxes") << strings({"processed", "pending"}) << all << 4;
        QTest::newRow("contacted") << strings({"contacted"}) << QStringList{number(1)} << 2;
        // Documents 2 and 3 are not contacted, one line each.
        QTest::newRow("not contacted") << strings({"notContacted"}) << QStringList{number(2), number(3)} << 2;
        QTest::newRow("both contact boxes") << strings({"contacted", "notContacted"}) << all << 4;
        // Only the line with the serial is found; its document shows that product alone.
        QTest::newRow("serial") << strings({"serial=S-2"}) << QStringList{number(1)} << 1;
        // Lower case and a trailing space still find S-2, so serial matching ignores case and that
        // space, unlike codes.
        QTest::newRow("serial as typed") << strings({"serial=s-2 "}) << QStringList{number(1)} << 1;
        QTest::newRow("serial with quotes") << strings({"serial=S'4\""}) << QStringList{number(3)} << 1;
        // key=2 finds the operation whose key is 2.
        QTest::newRow("document") << strings({"key=2"}) << QStringList{number(2)} << 1;
        QTest::newRow("rma") << strings({"rma=00000003"}) << QStringList{number(3)} << 1;
        // Document 1 keeps only its T01 line and document 3 its default T01 line: 2 lines, T02's
        // line is left out.
        QTest::newRow("technician") << strings({"technician=T01"}) << QStringList{number(1), number(3)} << 2;
        QTest::newRow("technician with quotes") << strings({"technician=T'01\""}) << QStringList{number(2)} << 1;
        // Technician t01 finds nothing although T01 exists.
        QTest::newRow("codes compare exactly") << strings({"technician=t01"}) << QStringList() << 0;
        QTest::newRow("supplier") << strings({"supplier=P01"}) << QStringList{number(1)} << 1;
        // Customer C001 has RMAs 1 and 3: 2 + 1 lines.
        QTest::newRow("customer") << strings({"customer=C001"}) << QStringList{number(1), number(3)} << 3;
        QTest::newRow("customer with quotes") << strings({"customer=C'02\""}) << QStringList{number(2)} << 1;
        // The end date counts whole: a document emitted later that day is found.
        QTest::newRow("emitted up to") << strings({"emissionTo=2026-12-10"}) << QStringList{number(1), number(2)} << 3;
        // Emitted from 10/12: documents 2 (10/12) and 3 (11/12).
        QTest::newRow("emitted from") << strings({"emissionFrom=2026-12-10"}) << QStringList{number(2), number(3)} << 2;
        // Between 02/12 and 10/12 only document 2; document 1 is from 01/12.
        QTest::newRow("emitted between") << strings({"emissionFrom=2026-12-02", "emissionTo=2026-12-10"})
                                         << QStringList{number(2)} << 1;
        // Due 05/12 and 20/12 are both up to 20/12: 2 + 1 lines.
        QTest::newRow("due up to") << strings({"deliveryTo=2026-12-20"}) << QStringList{number(1), number(2)} << 3;
        // Only document 3 is due on 21/12.
        QTest::newRow("due from") << strings({"deliveryFrom=2026-12-21"}) << QStringList{number(3)} << 1;
        // Due dates 05/12, 20/12 and 21/12 all fall outside 06/12 to 19/12.
        QTest::newRow("due between, nothing") << strings({"deliveryFrom=2026-12-06", "deliveryTo=2026-12-19"})
                                              << QStringList() << 0;
        // Technician T01, totalized and customer C001 leave document 1 with its MON-1 line alone.
        QTest::newRow("all must hold") << strings({"technician=T01", "totalized", "customer=C001"})
                                       << QStringList{number(1)} << 1;
    }
    // Runs each row above against the four documents in the budget window.
    void conditions()
    {
        QFETCH(QStringList, filters);
        QFETCH(QStringList, found);
        QFETCH(int, lineCount);
        fourDocuments();
        ServiceSearch search(ServiceMode::Budget, m_db);
        applyFilters(search.filters(), filters);
        // Announced before the search, which shows the message while it runs.
        if (found.isEmpty())
            expect(kNoRows);
        // search() returns true exactly when some document is found.
        QCOMPARE(search.search(), !found.isEmpty());
        QCOMPARE(numbers(search.result().documents), found);
        QCOMPARE(search.result().lines.size(), lineCount);
        // The count text is the number of documents, not of lines.
        QCOMPARE(search.countText(), QString::number(found.size()));
    }

    // Every value a filter holds is bound: none of them is part of the statement's text.
    void statement_bindsEveryValue()
    {
        // No rows are inserted, so the search with these values finds nothing.
        ServiceSearch search(ServiceMode::Service, m_db);
        applyFilters(search.filters(), strings({"key=987654", "rma=RMAVAL", "technician=TECVAL", "supplier=SUPVAL",
                                        "customer=CUSVAL", "serial=SERVAL", "host=HOSTVAL", "service=GSVAL",
                                        "emissionFrom=2031-01-02", "emissionTo=2032-03-04",
                                        "deliveryFrom=2033-05-06", "deliveryTo=2034-07-08", "totalized",
                                        "processed", "contacted"}));
        // statement() returns the SQL text and its bound values without running it.
        const SearchStatement s = search.statement();
        // Neither the values, the years of the dates nor any quote character may appear in the SQL
        // text.
        for (const char *value : {"987654", "RMAVAL", "TECVAL", "SUPVAL", "CUSVAL", "SERVAL", "HOSTVAL", "GSVAL",
                                  "2031", "2032", "2033", "2034", "'", "\""}) {
            QVERIFY2(!s.sql.contains(QLatin1String(value)), value);
        }
        // Bound values as text, for checking that each filter value is among them.
        const QStringList bound = [&] {
            QStringList texts;
            for (const QVariant &v : s.values)
                texts << v.toString();
            return texts;
        }();
        // Dates are left out here since their text form depends on how they are bound.
        for (const char *value : {"987654", "RMAVAL", "TECVAL", "SUPVAL", "CUSVAL", "SERVAL", "HOSTVAL", "GSVAL"})
            QVERIFY2(bound.contains(QLatin1String(value)), value);
        // The statement runs as it is (every parameter bound, nothing found).
        expect(kNoRows);
        // Running the statement proves each placeholder has a value; it finds nothing.
        QVERIFY(!search.search());
    }

    // ---- Product filters --------------------------------------------------------------------

    void productFilters_data()
    {
        // Product filter settings.
        QTest::addColumn<QStringList>("filters");
        // Per document found: its number and the inventories of its lines ("k9" / "GS").
        QTest::addColumn<QStringList>("found");
        // Document 1 has P1 in both inventories; only its k9 line passes the host filter.
        QTest::newRow("host product") << strings({"host=P1"}) << QStringList{number(1) + QStringLiteral(":k9")};
        // The same code P1 as a service product passes only the line of item 12, which is not from
        // the host.
        QTest::newRow("service product of the same code")
            << strings({"service=P1"}) << QStringList{number(1) + QStringLiteral(":GS")};
        // The other inventory's lines do not pass: documents with host lines only stay out.
        QTest::newRow("service product alone") << strings({"service=G1"}) << QStringList{number(2) + QStringLiteral(":GS")};
        // P2 is only in the host inventory, on document 3.
        QTest::newRow("host product alone") << strings({"host=P2"}) << QStringList{number(3) + QStringLiteral(":k9")};
        // Host and service filters together accept a line that passes either one.
        QTest::newRow("either product") << strings({"host=P2", "service=G1"})
                                        << QStringList{number(2) + QStringLiteral(":GS"), number(3) + QStringLiteral(":k9")};
        // Document 1 passes through its k9 P1 line and document 2 through its GS G1 line.
        QTest::newRow("either product, one per inventory")
            << strings({"host=P1", "service=G1"}) << QStringList{number(1) + QStringLiteral(":k9"), number(2) + QStringLiteral(":GS")};
        // G1 is only a GS item and P2 only a k9 item, so with the inventories swapped no line
        // passes.
        QTest::newRow("each line its own inventory") << strings({"host=G1", "service=P2"}) << QStringList();
    }
    void productFilters()
    {
        QFETCH(QStringList, filters);
        QFETCH(QStringList, found);
        // Three RMAs of one customer, each with its own budget.
        reception(QStringLiteral("00000001"), QStringLiteral("C001"));
        reception(QStringLiteral("00000002"), QStringLiteral("C001"));
        reception(QStringLiteral("00000003"), QStringLiteral("C001"));
        // Items 11 and 12 share code P1 but differ in inventory.
        item(11, QStringLiteral("00000001"), QStringLiteral("P1"), QStringLiteral("A"), true);
        item(12, QStringLiteral("00000001"), QStringLiteral("P1"), QStringLiteral("B"), false);
        item(21, QStringLiteral("00000002"), QStringLiteral("G1"), QStringLiteral("C"), false);
        item(31, QStringLiteral("00000003"), QStringLiteral("P2"), QStringLiteral("D"), true);
        // The operation key is also its RMA code, so operation n belongs to RMA number(n); all
        // default to budgets to totalize.
        for (qint64 key : {1, 2, 3})
            operation(key, number(key), Operation());
        lines(1, {{11, "10"}, {12, "20"}});
        lines(2, {{21, "30"}});
        lines(3, {{31, "40"}});

        // Budget window, so all three operations are candidates.
        ServiceSearch search(ServiceMode::Budget, m_db);
        applyFilters(search.filters(), filters);
        if (found.isEmpty())
            expect(kNoRows);
        // The result is checked through the document list alone; the empty case is covered by the
        // announced message.
        search.search();
        QStringList got;
        for (const TDoc &doc : search.result().documents) {
            QStringList kinds;
            // Lines are matched to their document through ownerKey, keeping the result's line
            // order.
            for (const TPresupuesto &line : search.result().lines) {
                if (line.ownerKey == doc.key)
                    kinds << (line.fromHost ? QStringLiteral("k9") : QStringLiteral("GS"));
            }
            // Number and inventories, e.g. "00000001:k9".
            got << doc.operationNumber + u':' + kinds.join(u',');
        }
        QCOMPARE(got, found);
    }

    // ---- The two windows ----------------------------------------------------------------------

    void windows_data()
    {
        // ServiceMode as int.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("docs"); // -1: no choice made
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QString>("label");
        // Caption of the processed check box.
        QTest::addColumn<QString>("check");
        // Text of the tenth document column, index 9.
        QTest::addColumn<QString>("tenthColumn");
        const int budget = int(ServiceMode::Budget);
        const int service = int(ServiceMode::Service);
        // The loop below makes operation 3 the only budget.
        const QStringList budgets{number(3)};
        const QStringList services{number(1), number(2), number(4)};
        // The budget window finds only budgets and labels them as such.
        QTest::newRow("budget window") << budget << -1 << budgets << "Presupuesto    : " << "Aprobados" << "Aprobado";
        // setDocs changes nothing in the budget window.
        QTest::newRow("budget window ignores the choice")
            << budget << int(SearchDocs::Services) << budgets << "Presupuesto    : " << "Aprobados" << "Aprobado";
        // Without a choice the service window finds operations 1, 2 and 4 and titles the tenth
        // column "Finalizado".
        QTest::newRow("service window") << service << -1 << services << "Servicio       : " << "Finalizados"
                                        << "Finalizado";
        // Choosing services finds the same documents, but the label is shorter and the tenth
        // column reads "Finalizados".
        QTest::newRow("service window, services")
            << service << int(SearchDocs::Services) << services << "Servicio    : " << "Finalizados" << "Finalizados";
        // Choosing budgets in the service window shows the budget and budget captions, with
        // "Aprobados" as tenth column.
        QTest::newRow("service window, budgets")
            << service << int(SearchDocs::Budgets) << budgets << "Presupuesto    : " << "Aprobados" << "Aprobados";
    }
    void windows()
    {
        QFETCH(int, mode);
        QFETCH(int, docs);
        QFETCH(QStringList, found);
        QFETCH(QString, label);
        QFETCH(QString, check);
        QFETCH(QString, tenthColumn);
        // One reception and one item carry the four operations.
        reception(QStringLiteral("00000001"), QStringLiteral("C001"));
        item(11, QStringLiteral("00000001"), QStringLiteral("P1"), QStringLiteral("A"));
        // Service, warranty, budget, warranty and service: every kind once.
        for (int type : {1, 2, 3, 4}) {
            Operation o;
            o.type = type;
            operation(type, QStringLiteral("00000001"), o);
            lines(type, {{11, "1"}});
        }
        ServiceSearch search(ServiceMode(mode), m_db);
        // setDocs is called only when the row makes a choice, so -1 tests the window's default.
        if (docs >= 0)
            search.setDocs(SearchDocs(docs));
        QVERIFY(search.search());
        QCOMPARE(numbers(search.result().documents), found);
        QCOMPARE(search.documentLabel(), label);
        QCOMPARE(search.processedCaption(), check);
        // value(9) gives an empty string if fewer columns exist; the next line pins the count at
        // 11.
        QCOMPARE(search.documentColumns().value(9), tenthColumn);
        QCOMPARE(search.documentColumns().size(), 11);
    }

    // ---- Results --------------------------------------------------------------------------

    // The lines of one budget interleave with another's in the order of their received items;
    // each document is still one entry, each product one entry with its own total.
    void grouping_documentsByKeyProductsByItem()
    {
        // Items 101 and 103 belong to RMA 1 and 102 to RMA 2, so item keys alternate between the
        // documents.
        reception(QStringLiteral("00000001"), QStringLiteral("C001"));
        reception(QStringLiteral("00000002"), QStringLiteral("C001"));
        item(101, QStringLiteral("00000001"), QStringLiteral("MON-1"), QStringLiteral("S1"));
        item(102, QStringLiteral("00000002"), QStringLiteral("MON-1"), QStringLiteral("S2"));
        // The second product of RMA 1 is from the GS inventory, with reason Cambio and quantity 2.
        item(103, QStringLiteral("00000001"), QStringLiteral("IMP-2"), QStringLiteral("S3"), false, Reason::Cambio, 2);
        operation(1, QStringLiteral("00000001"), Operation());
        operation(2, QStringLiteral("00000002"), Operation());
        // Two lines on item 101 (10 at 16 % and 30 at 8 %) and one on item 103 (20 at 16 %).
        lines(1, {{101, "10"}, {103, "20"}, {101, "30", 0, "8"}});
        lines(2, {{102, "5"}});

        ServiceSearch search(ServiceMode::Budget, m_db);
        QVERIFY(search.search());
        const SearchResult &r = search.result();
        QCOMPARE(numbers(r.documents), (QStringList{number(1), number(2)}));
        QCOMPARE(search.countText(), QStringLiteral("2"));
        // One product per received item: IMP-2 S3 and MON-1 S1 of document 1, MON-1 S2 of document
        // 2.
        QCOMPARE(r.products.size(), 3);
        // Document 1: IMP-2 S3, then MON-1 S1 (10 at 16 % and 30 at 8 %); document 2: MON-1 S2.
        QCOMPARE(r.products[0].item.documentKey, qint64(1));
        QCOMPARE(r.products[0].item.serial, QStringLiteral("S3"));
        QCOMPARE(r.products[0].item.quantity, 2);
        QCOMPARE(r.products[0].item.reason, int(Reason::Cambio));
        QCOMPARE(r.products[0].item.fromHost, false);
        // 20 × 1.16 = 23.20.
        QCOMPARE(r.products[0].totalWithTax, m("23.20"));
        QCOMPARE(r.products[1].item.documentKey, qint64(1));
        QCOMPARE(r.products[1].item.serial, QStringLiteral("S1"));
        // 10 × 1.16 + 30 × 1.08 = 11.60 + 32.40 = 44.
        QCOMPARE(r.products[1].totalWithTax, m("44"));
        QCOMPARE(r.products[2].item.documentKey, qint64(2));
        // 5 × 1.16 = 5.80.
        QCOMPARE(r.products[2].totalWithTax, m("5.80"));
        // Each line's productIndex points to a product of its own document.
        for (const TPresupuesto &line : r.lines)
            QCOMPARE(r.products[line.productIndex].item.documentKey, line.ownerKey);

        // Opening the first document shows products 0 and 1, and the items text counts two.
        QVERIFY(search.openDocument(0));
        QCOMPARE(search.shownDocument().products, (QList<int>{0, 1}));
        QCOMPARE(search.shownDocument().itemsText, QStringLiteral("Items   :         2"));
    }

    void drillDown_linesNumberedWithTotalsAtEachLinesRate_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("totalsShown");
        QTest::addColumn<QStringList>("statuses");
        // Statuses 1, 0 and 2 of the MON-1 lines, in budget wording and with totals shown.
        QTest::newRow("budget") << int(ServiceMode::Budget) << true
                                << strings({"Aprobado", "En Espera", "No Aprobado"});
        // The same statuses in service wording, with totals hidden.
        QTest::newRow("service") << int(ServiceMode::Service) << false
                                 << strings({"Iniciado", "En Espera", "Parado"});
    }
    void drillDown_linesNumberedWithTotalsAtEachLinesRate()
    {
        QFETCH(int, mode);
        QFETCH(bool, totalsShown);
        QFETCH(QStringList, statuses);
        reception(QStringLiteral("00000001"), QStringLiteral("C001"));
        item(11, QStringLiteral("00000001"), QStringLiteral("MON-1"), QStringLiteral("S1"));
        item(12, QStringLiteral("00000001"), QStringLiteral("IMP-2"), QStringLiteral("S2"));
        Operation o;
        // The operation's type follows the window so that the window finds it.
        o.type = mode == int(ServiceMode::Budget) ? OperationType::Presupuesto : OperationType::Servicio;
        operation(7, QStringLiteral("00000001"), o);
        lines(7, {{12, "1"}, {11, "100", 1, "16"}, {11, "50", 0, "8"}, {11, "0.05", 2, "12"}});

        ServiceSearch search(ServiceMode(mode), m_db);
        QVERIFY(search.search());
        // A search leaves the window on the documents page.
        QCOMPARE(search.page(), ServiceSearch::Page::Documents);
        // Opening a document moves to the products page, disables the filters and enables "back".
        QVERIFY(search.openDocument(0));
        QCOMPARE(search.shownDocument().totalsShown, totalsShown);
        QCOMPARE(search.page(), ServiceSearch::Page::Products);
        QVERIFY(!search.filtersEnabled());
        QVERIFY(search.backEnabled());

        // The products come by product code: IMP-2 first, then MON-1.
        const ProductLines shown = search.productLines(1);
        // The three MON-1 lines.
        QCOMPARE(shown.count, 3);
        QStringList got;
        for (const TPresupuesto &line : shown.lines)
            got << QString::number(line.lineInGroup) + u' ' + line.statusText;
        QCOMPARE(got, (QStringList{QStringLiteral("1 ") + statuses[0], QStringLiteral("2 ") + statuses[1], QStringLiteral("3 ") + statuses[2]}));
        // 116 + 54 + 0.056: each line at its own rate, rounded once per line.
        QCOMPARE(shown.total, m("170.056"));
        // Only the line with status 1 counts as approved: 100 × 1.16 = 116.
        QCOMPARE(shown.approved, m("116"));
        // The product's total in the result equals the drill-down total.
        QCOMPARE(search.result().products[1].totalWithTax, shown.total);
        // IMP-2 has its one line.
        QCOMPARE(search.productLines(0).count, 1);
        // There is no third product; the index out of range gives 0 lines.
        QCOMPARE(search.productLines(2).count, 0);
    }

    // A search that finds nothing replaces a previous result that did.
    void noRow_placeholderAndMessage()
    {
        fourDocuments();
        ServiceSearch search(ServiceMode::Budget, m_db);
        QVERIFY(search.search());
        // No RMA 00000099 exists.
        search.filters().rma = QStringLiteral("00000099");
        expect(kNoRows);
        QVERIFY(!search.search());
        // The document list holds a single "$" row and is disabled.
        QCOMPARE(search.documentRows(), (QList<QStringList>{{QStringLiteral("$")}}));
        QVERIFY(!search.documentListEnabled());
        QCOMPARE(search.countText(), QStringLiteral("0"));
        // Products of the previous result are cleared too, and no document can be opened.
        QVERIFY(search.result().products.isEmpty());
        QVERIFY(!search.openDocument(0));
    }

    // ---- List texts ---------------------------------------------------------------------------

    void listTexts()
    {
        // RMA_NROPRODUCTOS 3 shows as "Nro. Productos" in both windows.
        reception(QStringLiteral("00000001"), QStringLiteral("C001"), 3);
        // Host item with reason Evaluacion and quantity 2.
        item(11, QStringLiteral("00000001"), QStringLiteral("MON-1"), QStringLiteral("S1"), true, Reason::Evaluacion, 2);
        // GS item with reason Otro.
        item(12, QStringLiteral("00000001"), QStringLiteral("GS-1"), QStringLiteral("S2"), false, Reason::Otro);
        // Description of a host product, from SInventario.
        insert(QStringLiteral("SInventario"), {{QStringLiteral("FI_CODIGO"), QStringLiteral("MON-1")},
                                               {QStringLiteral("FI_DESCRIPCION"), QStringLiteral("Monitor 19")}});
        // Description of a GS product, from k9RMAInventario.
        insert(QStringLiteral("k9RMAInventario"), {{QStringLiteral("FIR_CODIGO"), QStringLiteral("GS-1")},
                                                   {QStringLiteral("FIR_DESCRIPCION"), QStringLiteral("Fuente G&S")}});
        // Technician name, from SVendedores.
        insert(QStringLiteral("SVendedores"), {{QStringLiteral("FV_CODIGO"), QStringLiteral("T01")},
                                               {QStringLiteral("FV_DESCRIPCION"), QStringLiteral("Ana Núñez")}});
        Operation o;
        o.status = OperationStatus::Totalizado;
        o.approved = true;
        o.contacted = true;
        // Emission, delivery and total appear in the budget row as 03/12/2026, 09/12/2026 and the
        // formatted 1234.5.
        o.emitted = QDateTime(QDate(2026, 12, 3), QTime(17, 45));
        o.delivery = QDate(2026, 12, 9);
        o.total = "1234.5";
        operation(5, QStringLiteral("00000001"), o);
        lines(5, {{11, "1"}, {12, "2"}});
        o = Operation();
        o.type = OperationType::Servicio;
        // A service order with defaults, shown only in the service window.
        operation(6, QStringLiteral("00000001"), o);
        lines(6, {{11, "1"}});
        // A line whose received item is gone: quantity and reason 0.
        lines(6, {{12, "1"}});
        // Points the GS-1 line of operation 6 at item 999, which does not exist; code and serial
        // still come from the line.
        QVERIFY(m_db->exec(QStringLiteral("UPDATE k9DetalleOperaciones SET FDI_RMDCODIGO = 999 WHERE FDI_CODAUTOINC = 6"
                                          " AND FDI_CODIGO = 'GS-1'")));

        ServiceSearch budgets(ServiceMode::Budget, m_db);
        QVERIFY(budgets.search());
        // Eleven document columns, with "Aprobado" tenth and "Monto" last.
        QCOMPARE(budgets.documentColumns(),
                 (strings({"Tipo", "Documento", "RMA", "Nro. Productos", "Fecha Emisión", "Fecha Entrega", "Contacto",
                              "Estatus Contacto", "Estatus Documento", "Aprobado", "Monto"})));
        // Type code, number, RMA, product count, dates, contact and the status texts, then the
        // amount through formatAmount.
        QCOMPARE(budgets.documentRows(),
                 (QList<QStringList>{strings({"PRE", "00000005", "00000001", "3", "03/12/2026", "09/12/2026",
                                              "Contacto 00000001", "Contactado", "Totalizado", "SI"})
                                     << formatAmount(m("1234.5"))}));
        QCOMPARE(ServiceSearch::productColumns(),
                 (strings({"Codigo", "Descripción", "Serial", "k9", "Concepto", "Cantidad"})));
        QStringList products;
        // Products are listed GS-1 before MON-1.
        for (const SearchProduct &p : budgets.result().products)
            products << ServiceSearch::productRow(p.item).join(u'|');
        // Host products show "SI" in the k9 column and GS products "NO"; reason and quantity come
        // from the item.
        QCOMPARE(products, (strings({"GS-1|Fuente G&S|S2|NO|Otro|1", "MON-1|Monitor 19|S1|SI|Evaluación|2"})));
        // The line at index 1 is MON-1's, filled with the technician's name and the product's
        // description.
        const TPresupuesto &line = budgets.result().lines.at(1);
        QCOMPARE(line.technicianName, QStringLiteral("Ana Núñez"));
        QCOMPARE(line.productDescription, QStringLiteral("Monitor 19"));

        ServiceSearch services(ServiceMode::Service, m_db);
        QVERIFY(services.search());
        // Defaults: 01/12/2026, 05/12/2026, "No Contactado", "Por Totalizar", "NO" and a zero
        // amount.
        QCOMPARE(services.documentRows(),
                 (QList<QStringList>{strings({"SERV", "00000006", "00000001", "3", "01/12/2026", "05/12/2026",
                                              "Contacto 00000001", "No Contactado", "Por Totalizar", "NO"})
                                     << formatAmount(Money())}));
        products.clear();
        for (const SearchProduct &p : services.result().products)
            products << ServiceSearch::productRow(p.item).join(u'|');
        // The line with no item shows "Servicio" and quantity 0, while code, description and
        // serial are still filled.
        QCOMPARE(products, (strings({"GS-1|Fuente G&S|S2|NO|Servicio|0", "MON-1|Monitor 19|S1|SI|Evaluación|2"})));
    }

    // ---- Browsers of the filter fields -------------------------------------------------------

    void browsers_data()
    {
        // ServiceMode as int.
        QTest::addColumn<int>("mode");
        // SearchDocs as int, -1 for no choice.
        QTest::addColumn<int>("docs");
        QTest::addColumn<QString>("title");
        // Operation keys the document browser offers, in key order.
        QTest::addColumn<QList<qint64>>("offered");
        // Keys: 1 budget pending, 2 budget totalized, 3 service pending, 4 service totalized,
        // 5 warranty totalized.
        QTest::newRow("budget window: every budget")
            << int(ServiceMode::Budget) << -1 << "Presupuestos" << QList<qint64>{1, 2};
        // With services chosen only the totalized service is offered; the totalized warranty (5)
        // is not.
        QTest::newRow("service window: totalized services")
            << int(ServiceMode::Service) << int(SearchDocs::Services) << "Servicios" << QList<qint64>{4};
        // With budgets chosen only the totalized budget is offered.
        QTest::newRow("service window: totalized budgets")
            << int(ServiceMode::Service) << int(SearchDocs::Budgets) << "Presupuestos" << QList<qint64>{2};
    }
    void browsers()
    {
        QFETCH(int, mode);
        QFETCH(int, docs);
        QFETCH(QString, title);
        QFETCH(QList<qint64>, offered);
        // Type and status of operations 1 to 5, as listed in the data's comment.
        const QList<QPair<int, int>> kinds{{3, 2}, {3, 1}, {1, 2}, {1, 1}, {2, 1}};
        for (int i = 0; i < kinds.size(); ++i) {
            Operation o;
            o.type = kinds[i].first;
            o.status = kinds[i].second;
            // Every operation names RMA 00000001; no reception is needed because only
            // k9RMAOperaciones is read.
            operation(i + 1, QStringLiteral("00000001"), o);
        }
        ServiceSearch search(ServiceMode(mode), m_db);
        if (docs >= 0)
            search.setDocs(SearchDocs(docs));
        QCOMPARE(search.documentBrowserTitle(), title);
        const BrowserFilter filter = search.documentBrowserFilter();
        // Runs the browser's filter directly on the operations table.
        QCOMPARE(keysOf(QStringLiteral("k9RMAOperaciones"), QStringLiteral("FRI_AUTOINCREMENT"), filter), offered);
    }

    void rmaBrowser_statesThreeFourEightNine()
    {
        // Ten receptions whose status equals their number, 1 to 10.
        for (int state = 1; state <= 10; ++state)
            insert(QStringLiteral("k9Recepcion"),
                   {{QStringLiteral("RMA_CODIGO"), number(state)}, {QStringLiteral("RMA_STATUSDOC"), state}});
        // The key column here is RMA_STATUSDOC, so the result lists the statuses that pass.
        QCOMPARE(keysOf(QStringLiteral("k9Recepcion"), QStringLiteral("RMA_STATUSDOC"), ServiceSearch::rmaBrowserFilter()),
                 (QList<qint64>{3, 4, 8, 9}));
    }

    // ---- "&Atras" and "Ca&ncelar" -----------------------------------------------------------

    void backAndCancel()
    {
        fourDocuments();
        ServiceSearch search(ServiceMode::Budget, m_db);
        // Every field set so that only document 1's T02 line passes.
        applyFilters(search.filters(), strings({"key=1", "rma=00000001", "technician=T02", "supplier=P01", "customer=C001",
                                        "serial=S-2", "emissionFrom=2026-11-01", "emissionTo=2026-12-31",
                                        "deliveryFrom=2026-11-01", "deliveryTo=2026-12-31", "processed", "contacted",
                                        "totalized"}));
        QVERIFY(search.search());
        QCOMPARE(search.result().lines.size(), 1);
        QVERIFY(search.openDocument(0));

        // "Back" returns to the documents page and keeps both the result and the filters.
        search.back();
        QCOMPARE(search.page(), ServiceSearch::Page::Documents);
        QVERIFY(search.filtersEnabled());
        QVERIFY(!search.backEnabled());
        QCOMPARE(search.result().documents.size(), 1);
        QCOMPARE(search.filters().serial, QStringLiteral("S-2"));

        // More filters set but no new search; the old result can still be opened.
        applyFilters(search.filters(), strings({"host=X", "service=Y", "pending", "notContacted", "toTotalize"}));
        QVERIFY(search.openDocument(0));
        // "Cancel" also returns to the documents page, but leaves the placeholder row and clears
        // the filters.
        search.cancel();
        QCOMPARE(search.page(), ServiceSearch::Page::Documents);
        QVERIFY(search.filtersEnabled());
        QCOMPARE(search.documentRows(), (QList<QStringList>{{QStringLiteral("$")}}));
        // Fields, dates and the first four boxes emptied; the status boxes kept.
        SearchFilters cleared;
        cleared.totalized = true;
        cleared.toTotalize = true;
        const SearchFilters &f = search.filters();
        QCOMPARE(f.documentKey, cleared.documentKey);
        // All seven text fields are emptied.
        QCOMPARE(QStringList({f.rma, f.technician, f.supplier, f.customer, f.serial, f.hostProduct, f.serviceProduct}),
                 QStringList(7, QString()));
        QVERIFY(!f.emissionFrom.isValid() && !f.emissionTo.isValid() && !f.deliveryFrom.isValid()
                && !f.deliveryTo.isValid());
        // Approval and contact boxes are cleared and both status boxes checked.
        QCOMPARE(QList<bool>({f.processed, f.pending, f.contacted, f.notContacted, f.totalized, f.toTotalize}),
                 QList<bool>({false, false, false, false, true, true}));
    }

private:
    // The keys (`column`) of the rows of `table` a browser filter lets through, in key order.
    QList<qint64> keysOf(const QString &table, const QString &column, const BrowserFilter &filter)
    {
        // Keys of the rows that pass, in ascending order of the column.
        QList<qint64> keys;
        QSqlQuery q(m_db->handle());
        // Table and column names are joined into the text; only the filter's values are bound.
        q.prepare(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ")
                  + filter.sql + QStringLiteral(" ORDER BY ") + column);
        // Values are bound by position, in the order they appear in filter.values.
        for (const QVariant &v : filter.values)
            q.addBindValue(v);
        // On failure the error is printed and an empty list is returned, which then fails the
        // caller's comparison.
        if (!q.exec()) {
            qWarning() << q.lastError().text();
            return {};
        }
        while (q.next())
            keys << q.value(0).toLongLong();
        return keys;
    }
};

// Runs the tests without a GUI application; the moc include is needed since the Q_OBJECT class is
// declared in this file.
QTEST_GUILESS_MAIN(TestServiceSearch)
#include "tst_servicesearch.moc"
