// The consultation's search on a small company of eight receptions, one in each situation that
// matters: a pending and a received document (no operation), a budget not paid and contacted,
// a service order paid and approved with one item from each inventory under the same code, a
// delivered document with a budget and a warranty order, a voided pending document (header
// "ANULADO", item still "PENDIENTE"), a voided document whose service order was annulled and a
// warranty document with no operation. Each filter, the typed document, the operation a
// status names, the texts, the order, the stop question and a failing search; both ways of
// looking things up (one by one and read whole) give the same lists.
#include "core/CodeLists.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "queries/consultation/ConsultaSearch.h"
#include "support/MoneyLiterals.h"
#include "support/StrictMessages.h"
#include "workspace/WorkspaceBuilder.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace k9;
using test::m;

namespace {

// Drives ConsultaSearch against a real workspace database that init builds afresh for each test
// and fills through eightReceptions, which writes reception, item and operation rows straight into
// the tables with insertRow. Each test runs a search through searched, which sets the criteria
// from short text settings and reports to a ScriptedMonitor. It then compares reception codes and
// item keys in list order, row texts or sort state. Messages go to a strict sink: a test that
// expects one appends it to m_expected before searching, and cleanup compares the sink's texts
// with that list after closing the database.
const QString kNotFound = QStringLiteral("No se encontró registro alguno.");
// Message the test expects when a search fails; aFailingSearchSaysSoAndListsNothing provokes it by
// dropping a table.
const QString kError = QStringLiteral("Error al consultar documentos.");
// Question raised when the monitor asks to stop; the strict sink answers it from the queue that
// stopAtARow fills.
const QString kStopQuestion = QStringLiteral("Desea cancelar la busqueda?");

// Code of reception 1, and also the code written on item 61, which belongs to reception 6 by its
// internal key.
const QString kPending = QStringLiteral("PENDIENTE");
// Code of reception 6, voided while still pending.
const QString kVoided = QStringLiteral("ANULADO");
// Codes of receptions 3, 4, 5 and 7; receptions 2 and 8 spell their codes inline.
const QString kBudgeted = QStringLiteral("00000003");
const QString kInService = QStringLiteral("00000004");
const QString kDelivered = QStringLiteral("00000005");
const QString kVoidedService = QStringLiteral("00000007");

// A monitor that asks to stop at one row and records what the search showed.
class ScriptedMonitor : public SearchMonitor
{
public:
    // Number of the stopRequested call that answers true; the default -1 never matches because
    // rows starts at 0 and only grows.
    int stopAtRow = -1;
    // Counts stopRequested calls; stopAtARow expects a stop at 3 to keep exactly three documents.
    int rows = 0;
    // Every showPanel call in order; stopAtARow checks the whole sequence and the failing search
    // its last value.
    QList<bool> panel;
    // Every progress value in order; stopAtARow expects it to start at 0, never go down and reach
    // 100 only when the search runs to its end.
    QList<int> percents;

    void showPanel(bool shown) override { panel << shown; }
    void progress(int percent) override { percents << percent; }
    // The pre-increment makes the first call count 1, so stopAtRow is a 1-based call number.
    bool stopRequested() override { return ++rows == stopAtRow; }
};

// Criteria written as "name=value" or a box name, applied in order.
void applyCriteria(ConsultaCriteria &c, const QStringList &settings)
{
    // A setting found here only switches its box on, so a test starts from whatever boxes a new
    // ConsultaSearch holds and adds to them.
    static const QHash<QString, ConsultaBox> boxes{
        {QStringLiteral("Pendientes"), ConsultaBox::Pendientes}, {QStringLiteral("Recibidos"), ConsultaBox::Recibidos},
        {QStringLiteral("Presupuestados"), ConsultaBox::Presupuestados}, {QStringLiteral("Servicio"), ConsultaBox::Servicio},
        {QStringLiteral("Garantia"), ConsultaBox::Garantia}, {QStringLiteral("Entregados"), ConsultaBox::Entregados},
        {QStringLiteral("Finalizados"), ConsultaBox::Finalizados}, {QStringLiteral("Anulados"), ConsultaBox::Anulados},
        {QStringLiteral("Contactado"), ConsultaBox::Contactado}, {QStringLiteral("NoContactado"), ConsultaBox::NoContactado},
        {QStringLiteral("Pagado"), ConsultaBox::Pagado}, {QStringLiteral("NoPagado"), ConsultaBox::NoPagado},
        {QStringLiteral("SinPago"), ConsultaBox::SinPago}, {QStringLiteral("Aprobados"), ConsultaBox::Aprobados},
        {QStringLiteral("PorAprobar"), ConsultaBox::PorAprobar}};
    for (const QString &setting : settings) {
        if (boxes.contains(setting)) {
            c.setBox(boxes.value(setting), true);
            continue;
        }
        // A setting with no '=' that is not a box name keeps its whole text as the name, matches
        // no criterion and fails the test.
        const QString name = setting.section(u'=', 0, 0);
        // section keeps everything after the first '=', so a value may itself contain '='.
        const QString value = setting.section(u'=', 1);
        // Parsed for every setting but read only by the four date criteria; a value that is not an
        // ISO date gives a null QDate there.
        const QDate date = QDate::fromString(value, Qt::ISODate);
        if (name == u"employee") c.employeeCode = value;
        else if (name == u"client") c.clientCode = value;
        else if (name == u"host") c.hostProductCode = value;
        else if (name == u"service") c.serviceProductCode = value;
        else if (name == u"serial") c.serial = value;
        else if (name == u"issueFrom") c.issueFrom = date;
        else if (name == u"issueTo") c.issueTo = date;
        else if (name == u"deliveryFrom") c.deliveryFrom = date;
        else if (name == u"deliveryTo") c.deliveryTo = date;
        else QFAIL(qPrintable(QStringLiteral("unknown criterion ") + setting));
    }
}

// Reception codes in the search's current order, so a comparison checks order as well as
// membership.
QStringList codes(const QList<TDoc> &docs)
{
    QStringList out;
    for (const TDoc &doc : docs)
        out << doc.receptionNumber;
    return out;
}

// Item keys in the order the search lists them.
QList<qint64> itemKeys(const QList<TProductos> &items)
{
    QList<qint64> out;
    for (const TProductos &item : items)
        out << item.itemKey;
    return out;
}

} // namespace

// Each test gets a fresh database from init and a message check from cleanup. m_guard is declared
// after m_messages, so it is built after, and destroyed before, the sink it points to.
class TestConsultaSearch : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Handed to each ConsultaSearch a test creates; cleanup resets it before it checks messages.
    std::shared_ptr<Database> m_db;
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    // Messages a test expects; cleanup requires the sink's texts to equal this list exactly, so an
    // empty list means no message at all.
    QStringList m_expected;

    void insert(const QString &table, const FieldValues &values)
    {
        const Status s = insertRow(*m_db, table, values);
        // A row that cannot be written fails the test with the table name and the database's
        // message.
        QVERIFY2(s, qPrintable(table + QStringLiteral(": ") + s.message()));
    }
    // Writes one k9Recepcion row whose other fields follow from the key, so sorting and filter
    // tests can predict them: key 3 gives client C1 (odd), contact Contacto 6 (9 - 3) and
    // telephone 555-0 (3 % 3).
    void reception(qint64 key, const QString &code, int status, const QDateTime &issued,
                   const QDateTime &delivery = QDateTime())
    {
        // Every document has revision amount 1234.5 and advance 20, shown as 1.234,50 and 20,00;
        // only key 4 declares two products.
        FieldValues values{{QStringLiteral("RMA_AUTOINC"), key},
                           {QStringLiteral("RMA_CODIGO"), code},
                           {QStringLiteral("RMA_STATUSDOC"), status},
                           {QStringLiteral("RMA_CODCLIENTE"), key % 2 ? QStringLiteral("C1") : QStringLiteral("C2")},
                           {QStringLiteral("RMA_VENDEDOR"), QStringLiteral("E01")},
                           {QStringLiteral("RMA_CONTACTO"), QStringLiteral("Contacto %1").arg(9 - key)},
                           {QStringLiteral("RMA_TLFCONTACTO"), QStringLiteral("555-%1").arg(key % 3)},
                           {QStringLiteral("RMA_NROPRODUCTOS"), key == 4 ? 2 : 1},
                           {QStringLiteral("RMA_FECHA"), issued},
                           {QStringLiteral("RMA_MONTOTOTALREV"), QVariant::fromValue(m("1234.5"))},
                           {QStringLiteral("RMA_ADELANTO"), QVariant::fromValue(m("20"))}};
        // Without a valid delivery time the field is not written, and the row's delivery column
        // stays empty.
        if (delivery.isValid())
            values.append({QStringLiteral("RMA_FECHADEENTREGA"), delivery});
        insert(QStringLiteral("k9Recepcion"), values);
    }
    // The document is linked twice, by internal key in RMD_AUTOINCRMA and by code in
    // RMD_CODIGORMA; item 61 gives the two different documents, which tells which link the search
    // follows.
    void item(qint64 key, qint64 document, const QString &code, const QString &product, bool fromHost,
              const QString &serial)
    {
        // Received and reason come from the key: item 41 stores 2 (41 % 3) and 5 (41 % 6), item 42
        // stores 0 and 0; quantity is the key itself.
        insert(QStringLiteral("k9DetalleRecepcion"), {{QStringLiteral("RMD_CODIGO"), key},
                                                      {QStringLiteral("RMD_AUTOINCRMA"), document},
                                                      {QStringLiteral("RMD_CODIGORMA"), code},
                                                      {QStringLiteral("RMD_CODPRODUCTO"), product},
                                                      {QStringLiteral("RMD_FROMK9"), fromHost},
                                                      {QStringLiteral("RMD_SERIAL"), serial},
                                                      {QStringLiteral("RMD_EMPRECEPTOR"), QStringLiteral("E01")},
                                                      {QStringLiteral("RMD_RECIBIDO"), int(key % 3)},
                                                      {QStringLiteral("RMD_RAZON"), int(key % 6)},
                                                      {QStringLiteral("RMD_CANTIDAD"), int(key)}});
    }
    // Fields of one k9RMAOperaciones row; payment is stored in FRI_STATUS, where the voided tests
    // use 3.
    struct Operation
    {
        int type = 0;
        int payment = 0;
        bool approved = false;
        bool contacted = false;
        // Decimal texts for the money helper; the shown service amount is gross plus tax, so 1000
        // and 160 read 1.160,00.
        const char *gross = "0";
        const char *tax = "0";
    };
    // The operation number is OP followed by the key, which
    // theFirstWrittenOrderOfTheLowestKindCounts reads back; the document is linked only by its
    // code.
    void operation(qint64 key, const QString &code, const Operation &op)
    {
        insert(QStringLiteral("k9RMAOperaciones"), {{QStringLiteral("FRI_AUTOINCREMENT"), key},
                                                    {QStringLiteral("FRI_DOCUMENTO"), QStringLiteral("OP%1").arg(key)},
                                                    {QStringLiteral("FRI_TIPO"), op.type},
                                                    {QStringLiteral("FRI_DOCRMA"), code},
                                                    {QStringLiteral("FRI_STATUS"), op.payment},
                                                    {QStringLiteral("FRI_APROBADO"), op.approved},
                                                    {QStringLiteral("FRI_STATUSCONTACTO"), op.contacted},
                                                    {QStringLiteral("FRI_TOTALBRUTO"), QVariant::fromValue(m(op.gross))},
                                                    {QStringLiteral("FRI_IMPUESTOMONTO"), QVariant::fromValue(m(op.tax))}});
    }

    // Keys 1-8; items 11, 21, 31, 41 (host MON-1), 42 (service MON-1), 51, 61, 71, 81.
    void eightReceptions()
    {
        // The one employee, named on every item row through RMD_EMPRECEPTOR E01.
        insert(QStringLiteral("SVendedores"), {{QStringLiteral("FV_CODIGO"), QStringLiteral("E01")},
                                               {QStringLiteral("FV_DESCRIPCION"), QStringLiteral("Ana Núñez")}});
        // MON-1 is in both inventories with different descriptions, so an item's description shows
        // which one was read: fromHost true gives Monitor 19, false gives Monitor de taller.
        insert(QStringLiteral("SInventario"), {{QStringLiteral("FI_CODIGO"), QStringLiteral("MON-1")},
                                               {QStringLiteral("FI_DESCRIPCION"), QStringLiteral("Monitor 19")}});
        insert(QStringLiteral("k9RMAInventario"), {{QStringLiteral("FIR_CODIGO"), QStringLiteral("MON-1")},
                                                   {QStringLiteral("FIR_DESCRIPCION"), QStringLiteral("Monitor de taller")}});
        const QDate day(2026, 12, 10);
        // Every time falls at minute 30 of an offset day, so at(-5, 9) is 05/12/2026 09:30 and
        // at(0, 18) is 10/12/2026 18:30.
        auto at = [&](int days, int hour) { return QDateTime(day.addDays(days), QTime(hour, 30)); };

        reception(1, kPending, DocStatus::Pendiente, at(-5, 9));
        item(11, 1, kPending, QStringLiteral("MON-1"), true, QString());
        reception(2, QStringLiteral("00000002"), DocStatus::Recibido, at(-4, 9));
        // GONE-9 is in neither inventory, so item 21 gets an empty description.
        item(21, 2, QStringLiteral("00000002"), QStringLiteral("GONE-9"), true, QStringLiteral("S-2"));
        reception(3, kBudgeted, DocStatus::Presupuestado, at(0, 18), at(3, 11));
        item(31, 3, kBudgeted, QStringLiteral("MON-1"), true, QStringLiteral("S-3"));
        // Budget with payment 2, not approved and contacted.
        operation(30, kBudgeted, {OperationType::Presupuesto, 2, false, true, "1000", "160"});
        reception(4, kInService, DocStatus::EnServicio, at(1, 8));
        item(41, 4, kInService, QStringLiteral("MON-1"), true, QStringLiteral("S-4H"));
        item(42, 4, kInService, QStringLiteral("MON-1"), false, QStringLiteral("S-4"));
        operation(40, kInService, {OperationType::Servicio, 1, true, false, "50", "8"});
        reception(5, kDelivered, DocStatus::Entregado, at(2, 8), at(6, 17));
        // GS-7 is absent from both inventory tables too; the service product filter still finds
        // item 51 by its code.
        item(51, 5, kDelivered, QStringLiteral("GS-7"), false, QStringLiteral("S-5"));
        operation(50, kDelivered, {OperationType::Presupuesto, 1, true, true, "70", "0"});
        // Written after the budget; reception 5's row takes this warranty order instead, so it
        // reads not contacted and with no payment.
        operation(51, kDelivered, {OperationType::Garantia, 0, false, false, "0", "0"});
        reception(6, kVoided, DocStatus::Anulado, at(3, 8));
        // Carries kPending as its code but 6 as its document key; Pendientes does not list it with
        // reception 1, while Anulados lists it with reception 6.
        item(61, 6, kPending, QStringLiteral("MON-1"), true, QStringLiteral("S-6"));
        reception(7, kVoidedService, DocStatus::Anulado, at(4, 8));
        item(71, 7, kVoidedService, QStringLiteral("MON-1"), true, QStringLiteral("S-7"));
        // Annulled service order with payment 3 and contacted, so the Contactado filter picks this
        // voided document.
        operation(70, kVoidedService, {OperationType::Servicio, 3, false, true, "90", "0"});
        // Warranty status with no operation, one of the documents Sin Pago lists.
        reception(8, QStringLiteral("00000008"), DocStatus::EnGarantia, at(5, 8));
        item(81, 8, QStringLiteral("00000008"), QStringLiteral("MON-1"), true, QStringLiteral("S-8"));
    }

    // Runs one search and returns it; setReadWholeFrom 1 sends these eight receptions down the
    // read-whole path and 1000000 keeps the one-by-one lookups, the two paths the data-driven
    // tests compare.
    std::unique_ptr<ConsultaSearch> searched(const QString &rma, const QStringList &settings, bool readWhole = false,
                                             ScriptedMonitor *given = nullptr)
    {
        auto search = std::make_unique<ConsultaSearch>(m_db);
        search->setReadWholeFrom(readWhole ? 1 : 1000000);
        applyCriteria(search->criteria(), settings);
        // Used when no monitor is given; it never asks to stop and lives only until search
        // returns.
        ScriptedMonitor own;
        search->search(rma, given ? *given : own, m_messages);
        return search;
    }

private slots:
    void init()
    {
        QVERIFY(m_root.isValid());
        // Each test gets its own workspace folder under the same temporary directory, named with
        // the current milliseconds, so it starts from an empty database of its own.
        const QString root = m_root.path() + QStringLiteral("/ws") + QString::number(QDateTime::currentMSecsSinceEpoch());
        QVERIFY(workspace::createWorkspace(root));
        const workspace::Dirs dirs(root);
        m_db = Database::openModuleAndData(dirs.rma, dirs.data);
        QVERIFY(m_db);
        // These separators are what make the expected amounts read 1.234,50.
        applySeparators(u',', u'.');
        m_expected.clear();
        m_messages.restart();
        eightReceptions();
    }

    void cleanup()
    {
        // The database is closed first; then the sink must hold no unanswered questions and
        // exactly the expected texts.
        m_db.reset();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
        QCOMPARE(m_messages.texts(), m_expected);
    }

    // ---- Which documents and items a search lists -----------------------------------------

    void listsTheDocumentsAndItemsOfTheCriteria_data()
    {
        // Each row gives the typed code, the criteria settings and the codes and item keys
        // expected in list order; both read paths must match them.
        QTest::addColumn<QString>("rma");
        QTest::addColumn<QStringList>("criteria");
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QList<qint64>>("items");
        // Expectations list documents in key order, the order an unsorted search returns.
        const QStringList all{kPending, QStringLiteral("00000002"), kBudgeted, kInService, kDelivered, kVoided,
                              kVoidedService, QStringLiteral("00000008")};
        const QList<qint64> allItems{11, 21, 31, 41, 42, 51, 61, 71, 81};
        // Anulados and Contactado would each leave reception 4 out on their own, so finding it
        // proves the typed code overrides the boxes.
        const QStringList everyBox{QStringLiteral("Anulados"), QStringLiteral("Contactado"),
                                   QStringLiteral("Pagado"), QStringLiteral("Aprobados"), QStringLiteral("client=C2")};

        QTest::newRow("no criterion") << QString() << QStringList() << all << allItems;
        QTest::newRow("a typed document beats every filter")
            << kInService << everyBox << QStringList{kInService} << QList<qint64>{41, 42};
        // Typed kVoided finds reception 6 with item 61, linked to it by key although the item's
        // own code is kPending.
        QTest::newRow("a voided pending document by its code, with its pending item")
            << kVoided << QStringList() << QStringList{kVoided} << QList<qint64>{61};
        // Quotes in the typed code give no rows and only the not-found message, not the error
        // message.
        QTest::newRow("a code with quotes finds nothing")
            << QStringLiteral("0'1\"") << QStringList() << QStringList() << QList<qint64>();
        // With all three payment boxes on, every document is listed, voided ones included, so
        // together they filter nothing.
        QTest::newRow("three payment boxes: voided documents too")
            << QString() << QStringList{QStringLiteral("Pagado"), QStringLiteral("NoPagado"), QStringLiteral("SinPago")}
            << all << allItems;
        // Receptions 1, 2 and 8 have no operation and reception 5's warranty order has payment 0;
        // reception 6 has none either but is voided and stays out.
        QTest::newRow("Sin Pago: no operation, or one with no payment")
            << QString() << QStringList{QStringLiteral("SinPago")}
            << QStringList{kPending, QStringLiteral("00000002"), kDelivered, QStringLiteral("00000008")}
            << QList<qint64>{11, 21, 51, 81};
        // Reception 3 has payment 2 and reception 4 payment 1; reception 7's annulled order has
        // payment 3 and is not listed.
        QTest::newRow("paid and not paid leave the voided out")
            << QString() << QStringList{QStringLiteral("Pagado"), QStringLiteral("NoPagado")}
            << QStringList{kBudgeted, kInService} << QList<qint64>{31, 41, 42};
        QTest::newRow("Anulados: the voided pending document with its item")
            << QString() << QStringList{QStringLiteral("Anulados")} << QStringList{kVoided, kVoidedService}
            << QList<qint64>{61, 71};
        QTest::newRow("Pendientes and Entregados")
            << QString() << QStringList{QStringLiteral("Pendientes"), QStringLiteral("Entregados")}
            << QStringList{kPending, kDelivered} << QList<qint64>{11, 51};
        // Reception 5's budget is contacted, but its row takes the warranty order, which is not,
        // so only receptions 3 and 7 match.
        QTest::newRow("contacted") << QString() << QStringList{QStringLiteral("Contactado")}
                                   << QStringList{kBudgeted, kVoidedService} << QList<qint64>{31, 71};
        // The approval boxes leave the items in the store.
        QTest::newRow("approved") << QString() << QStringList{QStringLiteral("Aprobados")}
                                  << QStringList{kInService} << allItems;
        // Only items with fromHost true and product MON-1 count; item 42 is left out while its
        // document stays through item 41.
        QTest::newRow("host product: its own inventory's items only")
            << QString() << QStringList{QStringLiteral("host=MON-1")}
            << QStringList{kPending, kBudgeted, kInService, kVoided, kVoidedService, QStringLiteral("00000008")}
            << QList<qint64>{11, 31, 41, 61, 71, 81};
        // Item 42 is the only MON-1 item written with fromHost false.
        QTest::newRow("service product: its own inventory's items only")
            << QString() << QStringList{QStringLiteral("service=MON-1")} << QStringList{kInService}
            << QList<qint64>{42};
        // The two products act as alternatives: the host MON-1 items plus service item 51 of GS-7.
        QTest::newRow("both products: each item by its inventory")
            << QString() << QStringList{QStringLiteral("host=MON-1"), QStringLiteral("service=GS-7")}
            << QStringList{kPending, kBudgeted, kInService, kDelivered, kVoided, kVoidedService,
                           QStringLiteral("00000008")}
            << QList<qint64>{11, 31, 41, 51, 61, 71, 81};
        // The match is whole and ignores case: s-4 finds item 42's S-4 but not item 41's S-4H.
        QTest::newRow("serial, any case") << QString() << QStringList{QStringLiteral("serial=s-4")}
                                          << QStringList{kInService} << QList<qint64>{42};
        // Even keys carry client C2, so receptions 2, 4, 6 and 8 are listed with all their items.
        QTest::newRow("client and employee")
            << QString() << QStringList{QStringLiteral("client=C2"), QStringLiteral("employee=E01")}
            << QStringList{QStringLiteral("00000002"), kInService, kVoided, QStringLiteral("00000008")}
            << QList<qint64>{21, 41, 42, 61, 81};
        // Reception 3 was issued at 18:30 on the 10th, so a to-date of that day must reach the end
        // of the day.
        QTest::newRow("issued up to a day: the whole day")
            << QString() << QStringList{QStringLiteral("issueFrom=2026-12-10"), QStringLiteral("issueTo=2026-12-10")}
            << QStringList{kBudgeted} << QList<qint64>{31};
        // Reception 5, delivered at 17:30 on the 16th, still counts; reception 3 was delivered on
        // the 13th.
        QTest::newRow("delivered up to a day: the whole day")
            << QString() << QStringList{QStringLiteral("deliveryTo=2026-12-16")} << QStringList{kBudgeted, kDelivered}
            << QList<qint64>{31, 51};
        // Only reception 5 is delivered on or after the 14th; receptions with no delivery date are
        // left out.
        QTest::newRow("delivered from a day")
            << QString() << QStringList{QStringLiteral("deliveryFrom=2026-12-14")} << QStringList{kDelivered}
            << QList<qint64>{51};
    }
    void listsTheDocumentsAndItemsOfTheCriteria()
    {
        QFETCH(QString, rma);
        QFETCH(QStringList, criteria);
        QFETCH(QStringList, documents);
        QFETCH(QList<qint64>, items);
        // Each row runs on both paths; the sink is cleared before each pass so the not-found
        // message is counted once per pass, and again at the end so cleanup sees nothing left.
        for (const bool readWhole : {false, true}) {
            m_messages.clear();
            const auto search = searched(rma, criteria, readWhole);
            QCOMPARE(codes(search->documents()), documents);
            QCOMPARE(itemKeys(search->items()), items);
            QCOMPARE(m_messages.texts(), documents.isEmpty() ? QStringList{kNotFound} : QStringList());
        }
        m_messages.clear();
    }

    // ---- What a row holds and shows --------------------------------------------------------

    void rowsTakeTheOperationTheirStatusNames_data()
    {
        // Each row names a document typed by code, the operation its status picks, the nine row
        // columns and the three amount texts.
        QTest::addColumn<QString>("rma");
        QTest::addColumn<int>("operationType");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QStringList>("amounts");
        // Columns are code, status, payment, contact, product count, issue, delivery, contact name
        // and telephone; with no operation the payment is empty and the service amount 0,00.
        QTest::newRow("pending: none") << kPending << int(OperationType::SinOperacion)
            << QStringList{kPending, QStringLiteral("Pendiente"), QString(), QStringLiteral("Sin Contactar"),
                           QStringLiteral("1"), QStringLiteral("05/12/2026 09:30:00 AM"), QString(),
                           QStringLiteral("Contacto 8"), QStringLiteral("555-1")}
            << QStringList{QStringLiteral("Monto Revisión : 1.234,50"), QStringLiteral("Monto Servicio : 0,00"),
                           QStringLiteral("Pago Adelanto : 20,00")};
        // Budget payment 2 reads No, and its service amount is 1000 + 160 = 1.160,00.
        QTest::newRow("budgeted: the budget") << kBudgeted << int(OperationType::Presupuesto)
            << QStringList{kBudgeted, QStringLiteral("Presupuestado"), QStringLiteral("No"),
                           QStringLiteral("Contactado"), QStringLiteral("1"), QStringLiteral("10/12/2026 06:30:00 PM"),
                           QStringLiteral("13/12/2026 11:30:00 AM"), QStringLiteral("Contacto 6"),
                           QStringLiteral("555-0")}
            << QStringList{QStringLiteral("Monto Revisión : 1.234,50"), QStringLiteral("Monto Servicio : 1.160,00"),
                           QStringLiteral("Pago Adelanto : 20,00")};
        // Payment 1 reads Si, 50 + 8 gives 58,00, and the two declared products show as 2.
        QTest::newRow("in service: the service order, paid") << kInService << int(OperationType::Servicio)
            << QStringList{kInService, QStringLiteral("En Servicio"), QStringLiteral("Si"),
                           QStringLiteral("Sin Contactar"), QStringLiteral("2"), QStringLiteral("11/12/2026 08:30:00 AM"),
                           QString(), QStringLiteral("Contacto 5"), QStringLiteral("555-1")}
            << QStringList{QStringLiteral("Monto Revisión : 1.234,50"), QStringLiteral("Monto Servicio : 58,00"),
                           QStringLiteral("Pago Adelanto : 20,00")};
        // Warranty payment 0 leaves the payment column empty, and the row reads Sin Contactar
        // although the earlier budget was contacted.
        QTest::newRow("delivered: the warranty order, not the budget") << kDelivered << int(OperationType::Garantia)
            << QStringList{kDelivered, QStringLiteral("Entregado"), QString(), QStringLiteral("Sin Contactar"),
                           QStringLiteral("1"), QStringLiteral("12/12/2026 08:30:00 AM"),
                           QStringLiteral("16/12/2026 05:30:00 PM"), QStringLiteral("Contacto 4"),
                           QStringLiteral("555-2")}
            << QStringList{QStringLiteral("Monto Revisión : 1.234,50"), QStringLiteral("Monto Servicio : 0,00"),
                           QStringLiteral("Pago Adelanto : 20,00")};
        // The annulled order's payment 3 shows as an empty payment column, while its amount 90,00
        // and its contact flag still show.
        QTest::newRow("voided: annulled order, no payment shown") << kVoidedService << int(OperationType::Servicio)
            << QStringList{kVoidedService, QStringLiteral("Anulado"), QString(), QStringLiteral("Contactado"),
                           QStringLiteral("1"), QStringLiteral("14/12/2026 08:30:00 AM"), QString(),
                           QStringLiteral("Contacto 2"), QStringLiteral("555-1")}
            << QStringList{QStringLiteral("Monto Revisión : 1.234,50"), QStringLiteral("Monto Servicio : 90,00"),
                           QStringLiteral("Pago Adelanto : 20,00")};
    }
    // Searches by typed code alone, so exactly one document comes back, then checks the static row
    // and amount formatters on it.
    void rowsTakeTheOperationTheirStatusNames()
    {
        QFETCH(QString, rma);
        QFETCH(int, operationType);
        QFETCH(QStringList, row);
        QFETCH(QStringList, amounts);
        const auto search = searched(rma, {});
        QCOMPARE(search->documents().size(), 1);
        const TDoc &doc = search->documents().front();
        QCOMPARE(doc.operationType, operationType);
        QCOMPARE(ConsultaSearch::documentRow(doc), row);
        QCOMPARE(ConsultaSearch::amountTexts(&doc), amounts);
    }

    // Later orders: a second service order of the document in service, and two service orders
    // of the delivered one, written after its warranty order.
    void theFirstWrittenOrderOfTheLowestKindCounts()
    {
        // A later service order of reception 4 with payment 2; OP40 must stay, so the payment
        // state is still 1.
        operation(45, kInService, {OperationType::Servicio, 2, false, true, "999", "0"});
        // Reception 5 now has a budget, a warranty order and two later service orders; it must
        // take OP55, the first written service order, with total 10, over the warranty order
        // written before it.
        operation(55, kDelivered, {OperationType::Servicio, 2, false, true, "10", "0"});
        operation(56, kDelivered, {OperationType::Servicio, 1, true, false, "20", "0"});
        for (const bool readWhole : {false, true}) {
            const auto search = searched(QString(), {}, readWhole);
            // Operations add no items, so the same nine item keys come back.
            QCOMPARE(itemKeys(search->items()), (QList<qint64>{11, 21, 31, 41, 42, 51, 61, 71, 81}));
            QHash<QString, TDoc> byCode;
            for (const TDoc &doc : search->documents())
                byCode.insert(doc.receptionNumber, doc);
            QCOMPARE(byCode.value(kInService).operationNumber, QStringLiteral("OP40"));
            QCOMPARE(byCode.value(kInService).budgetState, 1);
            QCOMPARE(byCode.value(kDelivered).operationNumber, QStringLiteral("OP55"));
            QCOMPARE(byCode.value(kDelivered).operationType, int(OperationType::Servicio));
            QCOMPARE(byCode.value(kDelivered).operationTotal, m("10"));
        }
    }

    // Reception 6 has no operation and reception 7's order has payment 3; both must report the
    // Anulado payment state on both paths.
    void voidedDocumentsAlwaysHavePaymentStatusThree()
    {
        for (const bool readWhole : {false, true}) {
            const auto search = searched(QString(), {QStringLiteral("Anulados")}, readWhole);
            QCOMPARE(search->documents().size(), 2);
            for (const TDoc &doc : search->documents())
                QCOMPARE(doc.budgetState, int(OperationStatus::Anulado));
        }
    }

    void itemsShowTheirNamesFromTheirOwnInventory()
    {
        const auto search = searched(QString(), {});
        // Unsorted, index 3 is reception 4 with items 41 and 42, both MON-1 but from different
        // inventories.
        const QList<TProductos> items = search->itemsOf(search->documents().at(3));
        QCOMPARE(items.size(), 2);
        // Item 41 (received 2, reason 5) is expected to show G&S and Otro, and item 42 (0 and 0)
        // Garantia and Servicio; the last column is the item key.
        QCOMPARE(ConsultaSearch::itemRow(items[0]),
                 (QStringList{QStringLiteral("MON-1"), QStringLiteral("Monitor 19"), QStringLiteral("S-4H"),
                              QStringLiteral("Ana Núñez"), QStringLiteral("G&S"), QStringLiteral("Otro"),
                              QStringLiteral("41")}));
        QCOMPARE(ConsultaSearch::itemRow(items[1]),
                 (QStringList{QStringLiteral("MON-1"), QStringLiteral("Monitor de taller"), QStringLiteral("S-4"),
                              QStringLiteral("Ana Núñez"), QStringLiteral("Garantia"), QStringLiteral("Servicio"),
                              QStringLiteral("42")}));
        // No serial: "S/N"; a product in neither inventory: no description.
        const TProductos pending = search->itemsOf(search->documents().at(0)).value(0);
        QCOMPARE(pending.serial, QStringLiteral("S/N"));
        // 11 % 3 is 2, the same received value as item 41.
        QCOMPARE(pending.receivedAsText, QStringLiteral("G&S"));
        QCOMPARE(search->itemsOf(search->documents().at(1)).value(0).description, QString());
        // The voided pending document's item is found by the document's internal number.
        QCOMPARE(itemKeys(search->itemsOf(search->documents().at(5))), QList<qint64>{61});
    }

    // ---- Order ---------------------------------------------------------------------------

    void headerClicksSortDescendingFirstThenAlternate_data()
    {
        // Clicks are row column numbers: 1 status, 2 payment, 6 delivery, 7 contact name, 8
        // telephone.
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("documents");
        // Contact names run backwards from the key: "Contacto 8" is the first document's.
        QTest::newRow("first click: descending")
            << QList<int>{7} << true
            << QStringList{kPending, QStringLiteral("00000002"), kBudgeted, kInService, kDelivered, kVoided,
                           kVoidedService, QStringLiteral("00000008")};
        // A second click on the same column flips to ascending, so Contacto 1, reception 8, comes
        // first.
        QTest::newRow("second click reverses")
            << QList<int>{7, 7} << false
            << QStringList{QStringLiteral("00000008"), kVoidedService, kVoided, kDelivered, kInService, kBudgeted,
                           QStringLiteral("00000002"), kPending};
        // Telephones 555-1, -2, -0, -1, -2, -0, -1, -2 by key: equal keys keep their order.
        QTest::newRow("another header after two clicks: descending, stable")
            << QList<int>{7, 7, 8} << true
            << QStringList{QStringLiteral("00000008"), kDelivered, QStringLiteral("00000002"), kVoidedService,
                           kInService, kPending, kVoided, kBudgeted};
        // After one status click a telephone click flips to ascending: phone 0 holds receptions 6
        // and 3, phone 1 receptions 7, 4 and 1, phone 2 receptions 5, 8 and 2, each group in the
        // order the status sort left.
        QTest::newRow("another header after one click: ascending, stable")
            << QList<int>{1, 8} << false
            << QStringList{kVoided, kBudgeted, kVoidedService, kInService, kPending, kDelivered,
                           QStringLiteral("00000008"), QStringLiteral("00000002")};
        // Receptions 5 (16/12) and 3 (13/12) come first, and the six with no delivery date follow
        // in key order.
        QTest::newRow("dates as dates")
            << QList<int>{6} << true
            << QStringList{kDelivered, kBudgeted, kPending, QStringLiteral("00000002"), kInService, kVoided,
                           kVoidedService, QStringLiteral("00000008")};
        // Ascending payment value: none for 1, 2, 5 and 8, then 1 (reception 4), 2 (reception 3)
        // and 3 (6 and 7); compared as text, No would come before Si and swap receptions 3 and 4.
        QTest::newRow("payment as a number")
            << QList<int>{2, 2} << false
            << QStringList{kPending, QStringLiteral("00000002"), kDelivered, QStringLiteral("00000008"), kInService,
                           kBudgeted, kVoided, kVoidedService};
    }
    void headerClicksSortDescendingFirstThenAlternate()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(bool, descending);
        QFETCH(QStringList, documents);
        const auto search = searched(QString(), {});
        // Each sortBy is one header click on the documents of the last search.
        for (const int column : clicks)
            search->sortBy(column);
        QCOMPARE(search->sortColumn(), clicks.back());
        QCOMPARE(search->descending(), descending);
        QCOMPARE(codes(search->documents()), documents);

        // A new search starts descending again.
        ScriptedMonitor monitor;
        // Searching again resets the column to -1, and the next click is descending whatever the
        // last direction was.
        search->search(QString(), monitor, m_messages);
        QCOMPARE(search->sortColumn(), -1);
        search->sortBy(0);
        QVERIFY(search->descending());
    }

    // ---- Filter state and the printed list's header ----------------------------------------

    void filterStateAndPrintedCriteria_data()
    {
        // The panel text reads activated for any criterion, a serial alone included, while the
        // five printed texts cover only statuses, contact, payment and the two ranges.
        QTest::addColumn<QStringList>("criteria");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QStringList>("printed"); // status, contact, payment, issue range, delivery range
        const QString on = QStringLiteral("Filtro activado");
        QTest::newRow("nothing") << QStringList() << QStringLiteral("Filtro no activado")
                                 << QStringList{QString(), QString(), QString(), QString(), QString()};
        QTest::newRow("a serial") << QStringList{QStringLiteral("serial=S-1")} << on
                                  << QStringList{QString(), QString(), QString(), QString(), QString()};
        QTest::newRow("statuses in their order, last two characters off")
            << QStringList{QStringLiteral("Anulados"), QStringLiteral("Finalizados"), QStringLiteral("Entregados"),
                           QStringLiteral("Pendientes")}
            << on << QStringList{QStringLiteral("Pendientes / Entregado / Finalizado / Anulado"), QString(), QString(),
                                 QString(), QString()};
        QTest::newRow("budgeted alone") << QStringList{QStringLiteral("Presupuestados")} << on
                                        << QStringList{QStringLiteral("Presupuestados"), QString(), QString(), QString(),
                                                       QString()};
        QTest::newRow("budgeted and in service")
            << QStringList{QStringLiteral("Servicio"), QStringLiteral("Presupuestados")} << on
            << QStringList{QStringLiteral("Presupuestados / Servicio"), QString(), QString(), QString(), QString()};
        QTest::newRow("contact and payment")
            << QStringList{QStringLiteral("NoContactado"), QStringLiteral("Contactado"), QStringLiteral("SinPago"),
                           QStringLiteral("Pagado")}
            << on << QStringList{QString(), QStringLiteral("Contactado / No Contactado"),
                                 QStringLiteral("Pagados / Sin Pagos"), QString(), QString()};
        // Printed dates read day/month/year; a range with only its end prints just that day,
        // 15/01/2027.
        QTest::newRow("ranges")
            << QStringList{QStringLiteral("issueFrom=2026-12-01"), QStringLiteral("issueTo=2026-12-31"),
                           QStringLiteral("deliveryTo=2027-01-15")}
            << on << QStringList{QString(), QString(), QString(), QStringLiteral("01/12/2026 - 31/12/2026"),
                                 QStringLiteral("15/01/2027")};
    }
    void filterStateAndPrintedCriteria()
    {
        QFETCH(QStringList, criteria);
        QFETCH(QString, panel);
        QFETCH(QStringList, printed);
        ConsultaSearch search(m_db);
        applyCriteria(search.criteria(), criteria);
        QCOMPARE(filterStatusText(search.criteria()), panel);
        const reports::ConsultaFilters f = search.reportFilters();
        QCOMPARE((QStringList{f.statusText, f.contactText, f.paymentText, f.issueRange, f.deliveryRange}), printed);
        // clear must bring the criteria back to the state the panel reads as not activated.
        search.clear();
        QCOMPARE(filterStatusText(search.criteria()), QStringLiteral("Filtro no activado"));
    }

    // ---- Stop, failure, progress ---------------------------------------------------------

    void stopAtARow_data()
    {
        // What the strict sink answers to the stop question raised at the third row.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QList<bool>>("panel");
        // Yes ends the search keeping the three documents read so far, and the panel is never
        // shown again after it is hidden.
        QTest::newRow("Yes keeps the rows found") << int(Answer::Yes)
            << QStringList{kPending, QStringLiteral("00000002"), kBudgeted} << QList<bool>{true, false, false};
        // No lets the search read all eight, and the panel is shown again after its hidden step.
        QTest::newRow("No goes on") << int(Answer::No)
            << QStringList{kPending, QStringLiteral("00000002"), kBudgeted, kInService, kDelivered, kVoided,
                           kVoidedService, QStringLiteral("00000008")}
            << QList<bool>{true, false, true, false};
    }
    void stopAtARow()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, documents);
        QFETCH(QList<bool>, panel);
        // The queued answer serves the one stop question; m_expected gains that question so
        // cleanup accepts it.
        m_messages.queueAnswers({Answer(answer)});
        m_expected << kStopQuestion;
        ScriptedMonitor monitor;
        monitor.stopAtRow = 3;
        const auto search = searched(QString(), {}, false, &monitor);
        QCOMPARE(codes(search->documents()), documents);
        QCOMPARE(monitor.panel, panel);
        QCOMPARE(monitor.percents.front(), 0);
        QVERIFY(std::is_sorted(monitor.percents.begin(), monitor.percents.end()));
        // Progress reaches 100 exactly when the answer lets the search finish.
        QCOMPARE(monitor.percents.back() == 100, answer == int(Answer::No));
    }

    void aFailingSearchSaysSoAndListsNothing()
    {
        Query q(*m_db);
        // Without the service inventory table the search fails; it must report the error message,
        // list no documents or items and leave the panel hidden.
        QVERIFY(q.run(QStringLiteral("DROP TABLE k9RMAInventario")));
        q.finish();
        m_expected << kError;
        ScriptedMonitor monitor;
        const auto search = searched(QString(), {}, false, &monitor);
        QVERIFY(search->documents().isEmpty());
        QVERIFY(search->items().isEmpty());
        QCOMPARE(monitor.panel.back(), false);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no widgets involved.
QTEST_GUILESS_MAIN(TestConsultaSearch)
#include "tst_consultasearch.moc"
