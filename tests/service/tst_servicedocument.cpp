/*
 * Tests ServiceDocument on a freshly created workspace. init opens the RMA and data databases
 * directly and seeds a customer, technician and supplier, plus RMA 00000031 with three items. The
 * helpers write receptions, items, operations, lines and serials as rows, and each test then opens
 * a document in Budget or Service mode. Tests attach an RMA, by typing it or by choosing a source
 * budget, and check header, lines grouped by product, editability, offered serials and messages.
 * Expected messages and queued answers must be registered before the call that raises them, since
 * cleanup compares them all in order.
 */
#include "core/BlobImages.h"
#include "core/CodeLists.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "data/Query.h"
#include "service/PartLookup.h"
#include "service/ServiceDocument.h"
#include "support/MoneyLiterals.h"
#include "support/StrictMessages.h"
#include "workspace/WorkspaceBuilder.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace k9;
using test::m;

namespace {

// Service deposit number, set as FC_DEPOSITOSERV in opts() and used as the default deposit of
// serial(); serials elsewhere are not offered.
constexpr int kServiceDeposit = 2;
// Question asked in Service mode when RMA 00000031 has a budget not yet totalized; answer() queues
// the reply.
const QString kBudgetQuestion = QStringLiteral(
    "El RMA [00000031] se encuentra presupuestado sin totalizar. Desea solo insertar los ítems aprobados del "
    "presupuesto al servicio?\n\rNota: Si guarda o procesa el servicio el presupuesto por totalizar se anulará.");

// A stored line: item, part, status and price; the rest as a clerk would leave it.
struct LineRow
{
    // Key of a k9DetalleRecepcion item; lines() reads its product and serial from there.
    qint64 item;
    // Part code as a Latin-1 literal; "" leaves the line without a part.
    const char *part;
    // Stored FDI_STATUS; FDI_APROBADO is written true only when this is 1.
    int status;
    // Price text parsed as money, e.g. "10".
    const char *price;
    QString lot = QString();
    QString partSerial = QString();
};

} // namespace

// An empty workspace with a few RMAs, their items, budgets and service orders written as the
// save writes them.
class TestServiceDocument : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Paths of the workspace built in init; every document and PartLookup opens its databases from
    // here.
    std::unique_ptr<workspace::Dirs> m_dirs;
    std::shared_ptr<Database> m_rma;
    std::shared_ptr<Database> m_data;
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    // Next FDI_AUTOINCREMENT. It is reset in init and grows across every lines() call in a test,
    // so line keys follow the order of writing.
    qint64 m_nextLine = 1;
    // Every message a test expects, in order; checked after it.
    QStringList m_expected;

    void expect(const QString &text) { m_expected << text; }
    // Registers the question as an expected message and queues the reply it will receive.
    void answer(const QString &question, bool yes)
    {
        m_expected << question;
        m_messages.queueAnswers({yes ? Answer::Yes : Answer::No});
    }

    void insert(Database &db, const QString &table, const FieldValues &values)
    {
        // On failure the report names the table; QVERIFY2 returns from this helper only.
        const Status s = insertRow(db, table, values);
        QVERIFY2(s, qPrintable(table + QStringLiteral(": ") + s.message()));
    }
    // Every reception carries an advance of 25, which budgetReopened reads back as
    // totals().advance. The default customer C001 exists in SClientes; other codes do not.
    void reception(const QString &code, int status, const QString &customer = QStringLiteral("C001"))
    {
        insert(*m_rma, QStringLiteral("k9Recepcion"),
               {{QStringLiteral("RMA_CODIGO"), code},
                {QStringLiteral("RMA_STATUSDOC"), status},
                {QStringLiteral("RMA_CODCLIENTE"), customer},
                {QStringLiteral("RMA_CONTACTO"), QStringLiteral("Marta Ríos")},
                {QStringLiteral("RMA_TLFCONTACTO"), QStringLiteral("555-0101")},
                {QStringLiteral("RMA_ADELANTO"), QVariant::fromValue(m("25"))},
                {QStringLiteral("RMA_NROPRODUCTOS"), 3}});
    }
    void item(qint64 key, const QString &rma, const QString &product, const QString &serial)
    {
        insert(*m_rma, QStringLiteral("k9DetalleRecepcion"),
               {{QStringLiteral("RMD_CODIGO"), key},
                {QStringLiteral("RMD_CODIGORMA"), rma},
                {QStringLiteral("RMD_CODPRODUCTO"), product},
                {QStringLiteral("RMD_FROMK9"), true},
                {QStringLiteral("RMD_SERIAL"), serial},
                {QStringLiteral("RMD_CANTIDAD"), 1},
                {QStringLiteral("RMD_DETALLE2"), QStringLiteral("No enciende")}});
    }
    // FRI_DOCUMENTO is the key padded to eight digits: key 5 gives "00000005", the number tests
    // expect. preserv stays null unless given, and sourceBudgetList passes -1.
    void operation(qint64 key, int type, int status, const QString &rma, const QVariant &preserv = QVariant())
    {
        insert(*m_rma, QStringLiteral("k9RMAOperaciones"),
               {{QStringLiteral("FRI_AUTOINCREMENT"), key},
                {QStringLiteral("FRI_DOCUMENTO"), QStringLiteral("%1").arg(key, 8, 10, QLatin1Char('0'))},
                {QStringLiteral("FRI_TIPO"), type},
                {QStringLiteral("FRI_DOCRMA"), rma},
                {QStringLiteral("FRI_STATUS"), status},
                {QStringLiteral("FRI_PRESERV"), preserv},
                {QStringLiteral("FRI_FECHAENTREGA"), QDate(2026, 12, 20)}});
    }
    // Lines in the order they were written; the product of each line is its item's.
    void lines(qint64 operationKey, int type, const QList<LineRow> &rows)
    {
        // FDI_LINEA counts 1..n within each call, and the service text follows it: the second row
        // is "Trabajo 2".
        int number = 0;
        for (const LineRow &row : rows) {
            Query q(*m_rma);
            QVERIFY(q.run(QStringLiteral("SELECT RMD_CODPRODUCTO, RMD_SERIAL FROM k9DetalleRecepcion WHERE RMD_CODIGO = :k"),
                          {{QStringLiteral(":k"), row.item}}));
            QVERIFY(q.next());
            const QString product = q.text(QStringLiteral("RMD_CODPRODUCTO"));
            const QString serial = q.text(QStringLiteral("RMD_SERIAL"));
            // Ends the read before inserting through the same database handle.
            q.finish();
            insert(*m_rma, QStringLiteral("k9DetalleOperaciones"),
                   {{QStringLiteral("FDI_AUTOINCREMENT"), m_nextLine++},
                    {QStringLiteral("FDI_CODAUTOINC"), operationKey},
                    {QStringLiteral("FDI_TIPOOPERACION"), type},
                    {QStringLiteral("FDI_LINEA"), ++number},
                    {QStringLiteral("FDI_RMDCODIGO"), row.item},
                    {QStringLiteral("FDI_CODIGO"), product},
                    {QStringLiteral("FDI_SSERIAL"), serial},
                    {QStringLiteral("FDI_FROMK9"), true},
                    {QStringLiteral("FDI_SERVICIO"), QStringLiteral("Trabajo %1").arg(number)},
                    {QStringLiteral("FDI_PIEZA"), QString::fromLatin1(row.part)},
                    {QStringLiteral("FDI_LOTE"), row.lot},
                    {QStringLiteral("FDI_SERIALPIEZA"), row.partSerial},
                    {QStringLiteral("FDI_TECNICO"), QStringLiteral("T01")},
                    {QStringLiteral("FDI_STATUS"), row.status},
                    {QStringLiteral("FDI_APROBADO"), row.status == 1},
                    {QStringLiteral("FDI_PRECIOPIEZA"), QVariant::fromValue(m(row.price))},
                    {QStringLiteral("FDI_MTOCOSTO"), QVariant::fromValue(m("1"))},
                    {QStringLiteral("FDI_IVA"), QVariant::fromValue(m("16"))}});
        }
    }
    // FS_DEPOSITO is stored as text; pass another deposit to place a serial outside the service
    // deposit.
    void serial(const QString &part, const QString &serial, qint64 key, int status = 0, int deposit = kServiceDeposit)
    {
        insert(*m_data, QStringLiteral("SSeriales"),
               {{QStringLiteral("FS_AUTOINCREMENT"), key},
                {QStringLiteral("FS_TIPO"), 2},
                {QStringLiteral("FS_CODIGOP"), part},
                {QStringLiteral("FS_SERIAL"), serial},
                {QStringLiteral("FS_STATUS"), status},
                {QStringLiteral("FS_DEPOSITO"), QString::number(deposit)}});
    }

    // FC_FECHATERMINO 5 is the five days added to today for the delivery date. FC_CODECAJACHICA 1
    // matches the SCajaMayor1 table created in init.
    ModuleOptions opts() const
    {
        ModuleOptions o;
        o.FC_DEPOSITOSERV = kServiceDeposit;
        o.FC_PRECIOPIEZASERV = 1;
        o.FC_FECHATERMINO = 5;
        o.FC_CODECAJACHICA = 1;
        return o;
    }
    // The lambda gives QVERIFY a void function to return from, since this one returns a pointer.
    std::unique_ptr<ServiceDocument> document(ServiceMode mode)
    {
        auto doc = std::make_unique<ServiceDocument>(mode, opts(), m_dirs->rma, m_dirs->data);
        [&] { QVERIFY(doc->open()); }();
        return doc;
    }
    // Renders each line as "service/status/lineNumber", e.g. "Trabajo 2/2/2".
    static QStringList services(const QList<TPresupuesto> &lines)
    {
        QStringList s;
        for (const TPresupuesto &line : lines)
            s << line.service + u'/' + QString::number(line.status) + u'/' + QString::number(line.lineNumber);
        return s;
    }

private slots:
    void init()
    {
        QVERIFY(m_root.isValid());
        // A name taken from the clock gives each test a new workspace under the shared temporary
        // root.
        const QString root = m_root.path() + QStringLiteral("/ws") + QString::number(QDateTime::currentMSecsSinceEpoch());
        QVERIFY(workspace::createWorkspace(root));
        m_dirs = std::make_unique<workspace::Dirs>(root);
        m_rma = Database::open(m_dirs->rma, Database::OpenMode::Existing);
        m_data = Database::open(m_dirs->data, Database::OpenMode::Existing);
        QVERIFY(m_rma && m_data);
        // Petty cash table for box 1, the one opts() names; opening checks that it exists.
        QVERIFY(m_data->exec(QStringLiteral("CREATE TABLE SCajaMayor1 (FC_CODIGO INTEGER)")));
        // Tax rate the documents use; stored lines carry their own FDI_IVA of 16.
        taxDefaults().TasaImpuesto1 = m("16");
        m_nextLine = 1;
        m_expected.clear();
        m_messages.restart();

        insert(*m_data, QStringLiteral("SClientes"), {{QStringLiteral("FC_CODIGO"), QStringLiteral("C001")},
                                                      {QStringLiteral("FC_DESCRIPCION"), QStringLiteral("Taller Norte")},
                                                      {QStringLiteral("FC_DIRECCION1"), QStringLiteral("Av. Sur 3")}});
        insert(*m_data, QStringLiteral("SVendedores"), {{QStringLiteral("FV_CODIGO"), QStringLiteral("T01")},
                                                        {QStringLiteral("FV_DESCRIPCION"), QStringLiteral("Ana Núñez")}});
        insert(*m_data, QStringLiteral("SProveedor"), {{QStringLiteral("FP_CODIGO"), QStringLiteral("P01")},
                                                       {QStringLiteral("FP_DESCRIPCION"), QStringLiteral("Reparadora Sur")}});
        // 00000031: three items, the middle one without lines in its budget.
        reception(QStringLiteral("00000031"), DocStatus::Presupuestado);
        item(311, QStringLiteral("00000031"), QStringLiteral("MON-1"), QStringLiteral("S1"));
        item(312, QStringLiteral("00000031"), QStringLiteral("IMP-2"), QStringLiteral("S2"));
        item(313, QStringLiteral("00000031"), QStringLiteral("MON-1"), QStringLiteral("S3"));
    }

    void cleanup()
    {
        // Both handles are released before the comparisons, which may return early.
        m_rma.reset();
        m_data.reset();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
        QCOMPARE(m_messages.texts(), m_expected);
    }

    // ---- Opening --------------------------------------------------------------------------

    void opening_numbersFromTheCounterAndChecksThePettyCashBox()
    {
        // Counters at 41 and 7 give the next numbers 00000042 and 00000008, padded to eight
        // digits.
        QVERIFY(m_rma->exec(QStringLiteral("UPDATE k9RMAConfig SET FC_RMAPRESUPUESTO = 41, FC_SERVICIO = 7")));
        QCOMPARE(document(ServiceMode::Budget)->header().number, QStringLiteral("00000042"));
        QCOMPARE(document(ServiceMode::Service)->header().number, QStringLiteral("00000008"));

        // Box 9 has no table: open() shows the error but still succeeds, and leaves an empty
        // document with no pages.
        ModuleOptions o = opts();
        o.FC_CODECAJACHICA = 9;
        ServiceDocument doc(ServiceMode::Budget, o, m_dirs->rma, m_dirs->data);
        expect(QStringLiteral("Error al abrir la tabla \"SCajaMayor9\"."));
        QVERIFY(doc.open());
        QCOMPARE(doc.state(), ServiceDocument::State::Empty);
        QCOMPARE(doc.pageTitle(), QStringLiteral(" Pagina 0/0   -   "));
    }

    // ---- Attaching ------------------------------------------------------------------------

    void attachTyped_data()
    {
        // A short number is padded ("32" opens 00000032), and a delivered RMA still opens. An
        // unknown one gives NotFound with a message, an annulled one opens read-only, and blank
        // input does nothing.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("editable");
        QTest::newRow("received") << "00000032" << int(ServiceDocument::Attach::Opened) << QString() << true;
        QTest::newRow("short number") << "32" << int(ServiceDocument::Attach::Opened) << QString() << true;
        QTest::newRow("any state") << "00000033" << int(ServiceDocument::Attach::Opened) << QString() << true;
        QTest::newRow("unknown") << "00000099" << int(ServiceDocument::Attach::NotFound)
                                 << "Código RMA 00000099 no encontrdao." << false;
        QTest::newRow("annulled") << "00000034" << int(ServiceDocument::Attach::Opened)
                                  << "El documento RMA \"00000034\" fue ANULADO." << false;
        QTest::newRow("blank") << "  " << int(ServiceDocument::Attach::Nothing) << QString() << false;
    }
    void attachTyped()
    {
        QFETCH(QString, typed);
        QFETCH(int, result);
        QFETCH(QString, message);
        QFETCH(bool, editable);
        // The customer NOBODY is missing from SClientes, which the "32" row checks below.
        reception(QStringLiteral("00000032"), DocStatus::Recibido, QStringLiteral("NOBODY"));
        item(321, QStringLiteral("00000032"), QStringLiteral("MON-1"), QStringLiteral("X1"));
        reception(QStringLiteral("00000033"), DocStatus::Entregado);
        reception(QStringLiteral("00000034"), DocStatus::Anulado);
        item(341, QStringLiteral("00000034"), QStringLiteral("MON-1"), QStringLiteral("X2"));

        auto doc = document(ServiceMode::Budget);
        if (!message.isEmpty())
            expect(message);
        QCOMPARE(int(doc->attachTyped(typed)), result);
        const bool opened = result == int(ServiceDocument::Attach::Opened);
        QCOMPARE(doc->isOpen(), opened);
        // Editable only counts when the attach opened the document.
        QCOMPARE(doc->isEditable() && opened, editable);
        if (typed == u"32") {
            // A customer the company does not have: the contact stands in for the name.
            QCOMPARE(doc->header().rma, QStringLiteral("00000032"));
            QCOMPARE(doc->header().customerName, QStringLiteral("Marta Ríos"));
            QCOMPARE(doc->header().customerAddress, QString());
            QCOMPARE(doc->header().delivery, QDate::currentDate().addDays(5));
            QCOMPARE(doc->lines().products().size(), 1);
            QCOMPARE(doc->lines().selectedProduct(), 0);
            QCOMPARE(doc->pageTitle(), QStringLiteral(" Pagina 0/1  -  "));
            // Open: a second attach does nothing.
            QCOMPARE(doc->attachTyped(QStringLiteral("00000033")), ServiceDocument::Attach::Nothing);
        }
    }

    // A stored budget opens again as itself: header, statuses, lines under their products
    // even when a product in between has none.
    void budgetReopened()
    {
        // Lines on item 311 (product 0) and two on 313 (product 2), none on 312. Only the first is
        // approved, so approvedGross and the total are both 10.
        operation(5, OperationType::Presupuesto, OperationStatus::PorTotalizar, QStringLiteral("00000031"));
        lines(5, OperationType::Presupuesto,
              {{311, "", 1, "10"}, {313, "", 2, "20"}, {313, "", 0, "30"}});
        auto doc = document(ServiceMode::Budget);
        QCOMPARE(doc->attachTyped(QStringLiteral("00000031")), ServiceDocument::Attach::Opened);
        QCOMPARE(doc->header().number, QStringLiteral("00000005"));
        QCOMPARE(doc->header().storedKey, 5);
        QCOMPARE(doc->header().customerName, QStringLiteral("Taller Norte"));
        QCOMPARE(doc->header().delivery, QDate(2026, 12, 20));
        QVERIFY(doc->isEditable());
        QVERIFY(doc->lines().isStored());
        QCOMPARE(services(doc->lines().linesOf(0)), QStringList{QStringLiteral("Trabajo 1/1/1")});
        QCOMPARE(doc->lines().linesOf(1).size(), 0);
        QCOMPARE(services(doc->lines().linesOf(2)),
                 (QStringList{QStringLiteral("Trabajo 2/2/2"), QStringLiteral("Trabajo 3/0/3")}));
        QCOMPARE(doc->lines().linesOf(0).first().technicianName, QStringLiteral("Ana Núñez"));
        QCOMPARE(doc->lines().approvedGross(), m("10"));
        QCOMPARE(doc->lines().totals().total, m("10"));
        QCOMPARE(doc->lines().totals().advance, m("25"));

        // Back to empty: the counter read again.
        QVERIFY(m_rma->exec(QStringLiteral("UPDATE k9RMAConfig SET FC_RMAPRESUPUESTO = 6")));
        doc->clear();
        QVERIFY(!doc->isOpen());
        QCOMPARE(doc->header().number, QStringLiteral("00000007"));
        QVERIFY(doc->lines().lines().isEmpty());
    }

    void totalizedBudgetIsReadOnly()
    {
        // A totalized budget opens with its lines, but insert is refused.
        operation(5, OperationType::Presupuesto, OperationStatus::Totalizado, QStringLiteral("00000031"));
        lines(5, OperationType::Presupuesto, {{311, "", 1, "10"}});
        auto doc = document(ServiceMode::Budget);
        QCOMPARE(doc->attachTyped(QStringLiteral("00000031")), ServiceDocument::Attach::Opened);
        QVERIFY(!doc->isEditable());
        QCOMPARE(doc->lines().lines().size(), 1);
        QVERIFY(!doc->lines().insert(LineEntry()));

        // An annulled budget beside a live one: the live one opens. Alone, it opens read-only.
        reception(QStringLiteral("00000037"), DocStatus::Recibido);
        item(371, QStringLiteral("00000037"), QStringLiteral("MON-1"), QStringLiteral("Y"));
        operation(6, OperationType::Presupuesto, OperationStatus::Anulado, QStringLiteral("00000037"));
        doc->clear();
        QCOMPARE(doc->attachTyped(QStringLiteral("00000037")), ServiceDocument::Attach::Opened);
        QCOMPARE(doc->header().storedKey, 6);
        QVERIFY(!doc->isEditable());
        // Once a pending budget exists beside the annulled one, attaching picks the live key 7 and
        // the document is editable.
        operation(7, OperationType::Presupuesto, OperationStatus::PorTotalizar, QStringLiteral("00000037"));
        doc->clear();
        QCOMPARE(doc->attachTyped(QStringLiteral("00000037")), ServiceDocument::Attach::Opened);
        QCOMPARE(doc->header().storedKey, 7);
        QVERIFY(doc->isEditable());
    }

    // A service order for an RMA with a budget starts from the budget's approved lines.
    void serviceFromBudget_data()
    {
        // In the totalized row, statuses {1, 2, 1, 0} fall on items {313, 311, 311, 313}, so the
        // approved lines are Trabajo 1 (313) and Trabajo 3 (311). Item 311 is product 0, so
        // Trabajo 3 lists first. Both are renumbered 1 and 2 and reset to status 0.
        QTest::addColumn<int>("budgetStatus");
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<QString>("reply"); // "" no question, "yes", "no"
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("totalized") << int(OperationStatus::Totalizado) << QList<int>{1, 2, 1, 0} << QString()
                                   << QStringList{QStringLiteral("Trabajo 3/0/1"), QStringLiteral("Trabajo 1/0/2")};
        QTest::newRow("none approved") << int(OperationStatus::Totalizado) << QList<int>{2, 2} << QString()
                                       << QStringList{};
        QTest::newRow("pending, yes") << int(OperationStatus::PorTotalizar) << QList<int>{1, 0} << "yes"
                                      << QStringList{QStringLiteral("Trabajo 1/0/1")};
        QTest::newRow("pending, no") << int(OperationStatus::PorTotalizar) << QList<int>{1, 0} << "no"
                                     << QStringList{};
    }
    void serviceFromBudget()
    {
        QFETCH(int, budgetStatus);
        QFETCH(QList<int>, statuses);
        QFETCH(QString, reply);
        QFETCH(QStringList, expected);
        operation(5, OperationType::Presupuesto, budgetStatus, QStringLiteral("00000031"));
        // Four items, so a data row may have at most four statuses.
        const qint64 items[] = {313, 311, 311, 313};
        QList<LineRow> rows;
        for (int i = 0; i < statuses.size(); ++i)
            rows.append({items[i], "", statuses[i], "10"});
        lines(5, OperationType::Presupuesto, rows);

        auto doc = document(ServiceMode::Service);
        // A non-empty reply means the pending budget's question is expected, with that answer
        // queued.
        if (!reply.isEmpty())
            answer(kBudgetQuestion, reply == u"yes");
        const ServiceDocument::Attach result = doc->attachTyped(QStringLiteral("00000031"));
        // Declining leaves the document closed, with no RMA and no source budget.
        if (reply == u"no") {
            QCOMPARE(result, ServiceDocument::Attach::Declined);
            QVERIFY(!doc->isOpen());
            QVERIFY(doc->header().rma.isEmpty());
            QCOMPARE(doc->header().sourceBudgetKey, 0);
            return;
        }
        QCOMPARE(result, ServiceDocument::Attach::Opened);
        QVERIFY(doc->isNew());
        QVERIFY(doc->isEditable());
        QVERIFY(!doc->lines().isStored());
        QCOMPARE(doc->header().sourceBudgetKey, 5);
        QCOMPARE(doc->header().sourceBudgetNumber, QStringLiteral("00000005"));
        // Only a pending budget is marked to be annulled when the order is saved or processed.
        QCOMPARE(doc->header().annulSourceBudget, budgetStatus == OperationStatus::PorTotalizar);
        QCOMPARE(doc->header().number, QStringLiteral("00000001"));
        // Under their products, in the order of the stored key (product, serial, line), and
        // renumbered 1..n: the first approved line written (item 313) comes second.
        QStringList all = services(doc->lines().linesOf(0)) + services(doc->lines().linesOf(2));
        QCOMPARE(all, expected);
        // Copied lines have no stored key until the order is saved.
        for (const TPresupuesto &line : doc->lines().lines())
            QCOMPARE(line.lineKey, 0);
    }

    // Budgets used by a service order, annulled or not yet totalized are not offered; the
    // condition must hold for NULL (never "= NULL").
    void sourceBudgetList()
    {
        // Of five operations only 5 qualifies. 6 has FRI_PRESERV -1, 7 is annulled, 8 is not
        // totalized and 9 is a service order. 5 keeps a null FRI_PRESERV yet must still appear.
        reception(QStringLiteral("00000035"), DocStatus::Presupuestado);
        operation(5, OperationType::Presupuesto, OperationStatus::Totalizado, QStringLiteral("00000031"));
        operation(6, OperationType::Presupuesto, OperationStatus::Totalizado, QStringLiteral("00000035"), -1);
        operation(7, OperationType::Presupuesto, OperationStatus::Anulado, QStringLiteral("00000035"));
        operation(8, OperationType::Presupuesto, OperationStatus::PorTotalizar, QStringLiteral("00000035"));
        operation(9, OperationType::Servicio, OperationStatus::Totalizado, QStringLiteral("00000035"));
        const BrowserFilter filter = ServiceDocument::sourceBudgetFilter();
        // The filter's values bind by position, each to the next '?' in its SQL.
        QSqlQuery q(m_rma->handle());
        QVERIFY(q.prepare(QStringLiteral("SELECT FRI_AUTOINCREMENT FROM k9RMAOperaciones WHERE ") + filter.sql));
        for (const QVariant &v : filter.values)
            q.addBindValue(v);
        QVERIFY(q.exec());
        QList<qint64> offered;
        while (q.next())
            offered << q.value(0).toLongLong();
        QCOMPARE(offered, QList<qint64>{5});

        // Typed by number: only an offered budget counts; it opens like a chosen one.
        auto doc = document(ServiceMode::Service);
        // Budget 6 exists but is not offered, so typing it reports not found and the document
        // stays closed.
        expect(QStringLiteral("Código RMA 6 no encontrdao."));
        QVERIFY(!doc->typedSourceBudget(QStringLiteral("6")));
        QVERIFY(!doc->isOpen());
        // Typing an offered budget returns its padded number and attaches its RMA, as choosing it
        // would.
        QCOMPARE(doc->typedSourceBudget(QStringLiteral("5")), QStringLiteral("00000005"));
        QVERIFY(doc->isOpen());
        QCOMPARE(doc->header().rma, QStringLiteral("00000031"));
        QCOMPARE(doc->header().sourceBudgetKey, 5);
    }

    // A saved order opened again sells what it would have sold when totalized at once: the
    // lot key, the part serial's key and the part's marks come back from the host tables.
    void reopenedOrderKeepsWhatTheSaleNeeds()
    {
        // LOT is a category that manages inventory, and SRV one with classification 1. The paste
        // is a lot part with decimal stock; the labour item is classified as a service.
        insert(*m_data, QStringLiteral("SCategoria"), {{QStringLiteral("FD_CODIGO"), QStringLiteral("LOT")},
                                                       {QStringLiteral("FD_MANEJOINVENTARIO"), 1}});
        insert(*m_data, QStringLiteral("SCategoria"), {{QStringLiteral("FD_CODIGO"), QStringLiteral("SRV")},
                                                       {QStringLiteral("FD_CLASIFICACION"), 1}});
        insert(*m_data, QStringLiteral("SInventario"), {{QStringLiteral("FI_CODIGO"), QStringLiteral("PAS-01")},
                                                        {QStringLiteral("FI_DESCRIPCION"), QStringLiteral("Pasta térmica")},
                                                        {QStringLiteral("FI_CATEGORIA"), QStringLiteral("LOT")},
                                                        {QStringLiteral("FI_EXISTDECIMAL"), true}});
        insert(*m_data, QStringLiteral("SInventario"), {{QStringLiteral("FI_CODIGO"), QStringLiteral("MO-01")},
                                                        {QStringLiteral("FI_DESCRIPCION"), QStringLiteral("Mano de obra")},
                                                        {QStringLiteral("FI_CATEGORIA"), QStringLiteral("SRV")},
                                                        {QStringLiteral("FI_CLASIFICACION"), 1}});
        // Lots L-A and L-B of the paste in the service deposit, with lot keys 70 and 71.
        for (const auto &[lot, key] : {std::pair{"L-A", 70}, std::pair{"L-B", 71}}) {
            insert(*m_data, QStringLiteral("SInvDep"), {{QStringLiteral("FT_TIPO"), 4},
                                                        {QStringLiteral("FT_CODIGODEPOSITO"), kServiceDeposit},
                                                        {QStringLiteral("FT_CODIGOPRODUCTO"), QStringLiteral("PAS-01")},
                                                        {QStringLiteral("FT_LOTE"), QString::fromLatin1(lot)},
                                                        {QStringLiteral("FT_LOTEAUTOINCREMENT"), key}});
            insert(*m_data, QStringLiteral("Sinvlote"), {{QStringLiteral("FL_AUTOINCREMENT"), key},
                                                         {QStringLiteral("FL_CODIGOPRODUCTO"), QStringLiteral("PAS-01")},
                                                         {QStringLiteral("FL_LOTE"), QString::fromLatin1(lot)}});
        }
        // The same serial exists in deposit 1 with key 900 and in the service deposit with key
        // 901; the line must take 901.
        serial(QStringLiteral("PAS-01"), QStringLiteral("PS-9"), 900, 0, 1); // another deposit
        serial(QStringLiteral("PAS-01"), QStringLiteral("PS-9"), 901);

        // The line as the window builds it on insertion.
        PartLookup lookup(opts(), m_dirs->data);
        PartEntry part = lookup.lookUp(QStringLiteral("PAS-01"));
        lookup.chooseOption(part, 1);
        LineEntry entry;
        PartLookup::fillEntry(entry, part, QStringLiteral("PS-9"), 901);
        TPresupuesto inserted;
        ServiceLines::fillFromEntry(inserted, entry);

        operation(5, OperationType::Servicio, OperationStatus::PorTotalizar, QStringLiteral("00000031"));
        // The stored line names lot L-B, which must resolve to key 71. The labour line is stored
        // with status 3 and no part serial.
        lines(5, OperationType::Servicio,
              {{311, "PAS-01", 3, "10", QStringLiteral("L-B"), QStringLiteral("PS-9")}, {311, "MO-01", 3, "5"}});
        auto doc = document(ServiceMode::Service);
        QCOMPARE(doc->attachTyped(QStringLiteral("00000031")), ServiceDocument::Attach::Opened);
        const QList<TPresupuesto> loaded = doc->lines().linesOf(0);
        QCOMPARE(loaded.size(), 2);
        const TPresupuesto &lotLine = loaded[0];
        QCOMPARE(lotLine.lotKey, inserted.lotKey);
        QCOMPARE(lotLine.lotKey, 71);
        QCOMPARE(lotLine.byLot, inserted.byLot);
        QCOMPARE(lotLine.partSerialKey, inserted.partSerialKey);
        QCOMPARE(lotLine.hasSerial, inserted.hasSerial);
        QCOMPARE(lotLine.partWithDecimals, inserted.partWithDecimals);
        QCOMPARE(lotLine.serviceItem, inserted.serviceItem);
        QCOMPARE(lotLine.usesDeposit, inserted.usesDeposit);
        QCOMPARE(lotLine.partDescription, inserted.partDescription);
        const TPresupuesto &labour = loaded[1];
        QVERIFY(labour.serviceItem);
        QVERIFY(!labour.usesDeposit);
        QCOMPARE(labour.lotKey, 0);
        // -1 marks a line without a part serial.
        QCOMPARE(labour.partSerialKey, -1);
        QCOMPARE(labour.status, int(ServiceLineStatus::Terminado));
    }

    // "Seriales" offers the part's serials in the service deposit that nobody else takes.
    void offeredSerials()
    {
        // D-3 is excluded by its status, D-4 by its deposit. D-5 is held by a pending order. D-1
        // is taken by this document's own line inserted below. D-2 and D-6 remain.
        serial(QStringLiteral("DIS-1"), QStringLiteral("D-1"), 1);
        serial(QStringLiteral("DIS-1"), QStringLiteral("D-2"), 2);
        serial(QStringLiteral("DIS-1"), QStringLiteral("D-3"), 3, 2);                  // pending sale
        serial(QStringLiteral("DIS-1"), QStringLiteral("D-4"), 4, 0, 1);               // other deposit
        serial(QStringLiteral("DIS-1"), QStringLiteral("D-5"), 5);
        serial(QStringLiteral("DIS-1"), QStringLiteral("D-6"), 6);
        // D-5 is on another pending service order; D-6 on a totalized one (already sold).
        reception(QStringLiteral("00000036"), DocStatus::EnServicio);
        item(361, QStringLiteral("00000036"), QStringLiteral("MON-1"), QStringLiteral("Z"));
        operation(8, OperationType::Servicio, OperationStatus::PorTotalizar, QStringLiteral("00000036"));
        lines(8, OperationType::Servicio, {{361, "DIS-1", 0, "1", QString(), QStringLiteral("D-5")}});
        // A totalized order does not hold its serial for these checks, so D-6 is still offered.
        operation(9, OperationType::Servicio, OperationStatus::Totalizado, QStringLiteral("00000036"));
        lines(9, OperationType::Servicio, {{361, "DIS-1", 3, "1", QString(), QStringLiteral("D-6")}});

        auto doc = document(ServiceMode::Service);
        QCOMPARE(doc->attachTyped(QStringLiteral("00000031")), ServiceDocument::Attach::Opened);
        LineEntry entry;
        entry.partCode = QStringLiteral("DIS-1");
        entry.partDescription = QStringLiteral("Disco");
        entry.service = QStringLiteral("Cambio de disco");
        entry.partSerial = QStringLiteral("D-1");
        entry.partSerialKey = 1;
        QVERIFY(doc->lines().insert(entry));

        const auto serials = [](const QList<TSerial> &list) {
            QStringList s;
            for (const TSerial &t : list)
                s << t.serial + u'#' + QString::number(t.key);
            return s;
        };
        QCOMPARE(serials(doc->offeredSerials(QStringLiteral("DIS-1"))), (QStringList{QStringLiteral("D-2#2"), QStringLiteral("D-6#6")}));
        // The line being modified keeps its own serial on offer.
        QCOMPARE(serials(doc->offeredSerials(QStringLiteral("DIS-1"), 0)), (QStringList{QStringLiteral("D-1#1"), QStringLiteral("D-2#2"), QStringLiteral("D-6#6")}));
    }

    void technicianAndSupplier()
    {
        auto doc = document(ServiceMode::Service);
        // An empty code yields "..." without a message; an unknown code shows "Código invalido."
        // and returns a false value.
        QCOMPARE(doc->technicianName(QString()), QStringLiteral("..."));
        QCOMPARE(doc->technicianName(QStringLiteral("T01")), QStringLiteral("Ana Núñez"));
        QCOMPARE(doc->supplierName(QStringLiteral("P01")), QStringLiteral("Reparadora Sur"));
        expect(QStringLiteral("Código invalido."));
        QVERIFY(!doc->technicianName(QStringLiteral("T99")));
        expect(QStringLiteral("Código invalido."));
        QVERIFY(!doc->supplierName(QStringLiteral("P99")));
    }

    // Outside suppliers of a stored order come back with their names; closing with an RMA
    // typed asks first.
    void outsidePartiesAndClosing()
    {
        operation(5, OperationType::Servicio, OperationStatus::PorTotalizar, QStringLiteral("00000031"));
        lines(5, OperationType::Servicio, {{311, "", 4, "10"}});
        // An outside-supplier row for service 5, which the reopened order must list with the
        // supplier's name.
        insert(*m_rma, QStringLiteral("k9RMADetalleTerceros"), {{QStringLiteral("FTR_AUTOINCSERV"), 5},
                                                                {QStringLiteral("FTR_TERCERO"), QStringLiteral("P01")},
                                                                {QStringLiteral("FTR_NROITEMS"), 1}});
        auto doc = document(ServiceMode::Service);
        QCOMPARE(doc->attachTyped(QStringLiteral("00000031")), ServiceDocument::Attach::Opened);
        QCOMPARE(doc->lines().suppliers().size(), 1);
        QCOMPARE(doc->lines().suppliers().first().outsidePartyName, QStringLiteral("Reparadora Sur"));
        QCOMPARE(doc->lines().suppliers().first().itemCount, 1);

        // With no RMA typed, closing needs no confirmation. With one, the question is asked and
        // the "No" answer keeps the document open.
        QVERIFY(doc->confirmClose(QString()));
        answer(QStringLiteral("Desea cancelar la operación?"), false);
        QVERIFY(!doc->confirmClose(QStringLiteral("00000031")));
    }
};

QTEST_GUILESS_MAIN(TestServiceDocument)
#include "tst_servicedocument.moc"
