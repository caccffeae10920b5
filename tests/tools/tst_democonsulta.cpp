// What the consultation and the deposit stock find in the demo: documents in every status
// with the operation their status names (every payment state, contacted with calls or never
// called), a budget approved but not paid as the approval leaves it, a pending reception
// voided with its items, and the service deposit's lots, decimals and a product the host
// inventory lacks; at scale, all of it in volume.
#include "core/BlobImages.h"
#include "core/CodeLists.h"
#include "data/Query.h"
#include "service/ServiceWrites.h"
#include "support/TestWorkspace.h"
#include "workspace/DemoCompany.h"
#include "workspace/WorkspaceBuilder.h"

#include <QtTest>

using namespace k9;
using namespace k9::workspace;

namespace {

// Opens the module database, which must already exist, and attaches the company data file under
// the alias "d", so queries can name tables such as d.SInvDep. Any failure calls qFatal and stops
// the whole run, so callers dereference the result without checking it.
std::shared_ptr<Database> moduleAndData(const Dirs &dirs)
{
    auto db = Database::open(dirs.rma, Database::OpenMode::Existing);
    if (!db || !db->attach(dirs.data, QStringLiteral("d")))
        qFatal("no demo workspace in %s", qPrintable(dirs.root));
    return db;
}

// Returns the first column of the first row as an integer, or -1 when the query fails or yields no
// row. A COUNT(*) always yields a row, so there -1 can only mean the query failed; against a lower
// bound of 1 or more, that -1 fails the check.
qint64 scalar(Database &db, const QString &sql, const QVariantMap &values = {})
{
    Query q(db);
    if (!q.run(sql, values) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

// A document as the consultation lists it: the operation its status names (3: the budget,
// 4: the service order, 5: the warranty, 6: the warranty and service, 7 to 10: the first of
// kinds 1, 2, 4), with that operation's payment state, contact flag and recorded calls.
struct Listed
{
    QString code;
    int status = 0;
    // Stays SinOperacion when none of the kinds the status leads to has a stored operation;
    // payment, contacted and calls then keep their defaults too.
    int kind = OperationType::SinOperacion;
    int payment = 0;
    bool contacted = false;
    // Counts only the call log entries recordedCalls accepts, not every entry in the blob.
    int calls = 0;
};

// Decodes the contact blob and counts the entries that are in the Recorded state and carry a
// non-empty note; each bool test adds 0 or 1.
int recordedCalls(const QByteArray &image)
{
    int calls = 0;
    for (const TContacto &call : decodeContacts(image))
        calls += call.state == ContactState::Recorded && !call.note.isEmpty();
    return calls;
}

// Works in two passes. The first loads every operation and groups it under its RMA code. The
// second walks the receptions in key order and fills each Listed from the operation its status
// leads to. Any failed query returns an empty list, which initTestCase rejects.
QList<Listed> listedDocuments(Database &db)
{
    struct Operation
    {
        int kind, payment;
        bool contacted;
        int calls;
    };
    // A missing code reads as an empty list through value(), so a reception without operations
    // simply matches no kind.
    QHash<QString, QList<Operation>> operations; // by RMA, in the order they were stored
    Query o(db);
    // Ordering by the autoincrement keeps each RMA's list in storage order, so find_if below takes
    // the earliest stored operation of a kind.
    if (!o.run(QStringLiteral("SELECT FRI_DOCRMA, FRI_TIPO, FRI_STATUS, FRI_STATUSCONTACTO, FRI_CONTACTO "
                              "FROM k9RMAOperaciones ORDER BY FRI_AUTOINCREMENT")))
        return {};
    while (o.next())
        operations[o.text(QStringLiteral("FRI_DOCRMA"))]
            << Operation{int(o.integer(QStringLiteral("FRI_TIPO"))), int(o.integer(QStringLiteral("FRI_STATUS"))),
                         o.integer(QStringLiteral("FRI_STATUSCONTACTO")) != 0,
                         recordedCalls(o.blob(QStringLiteral("FRI_CONTACTO")))};
    // Ends the operations statement before the second query runs on the same database.
    o.finish();

    QList<Listed> out;
    Query r(db);
    if (!r.run(QStringLiteral("SELECT RMA_CODIGO, RMA_STATUSDOC FROM k9Recepcion ORDER BY RMA_AUTOINC")))
        return {};
    while (r.next()) {
        // Only code and status are set here; every other field keeps its default until a matching
        // operation is found.
        Listed doc{r.text(QStringLiteral("RMA_CODIGO")), int(r.integer(QStringLiteral("RMA_STATUSDOC")))};
        // When the status names an operation, only that kind is searched. Otherwise, from
        // Finalizado upward, Servicio, Garantia and GyS are tried in that order; lower statuses
        // search nothing. The order of kinds decides, not the storage order: a document that
        // stored a Garantia before a Servicio is listed with the Servicio.
        const int named = operationTypeForReceptionStatus(doc.status);
        const QList<int> kinds = named != OperationType::SinOperacion ? QList<int>{named}
                                 : doc.status >= DocStatus::Finalizado
                                     ? QList<int>{OperationType::Servicio, OperationType::Garantia, OperationType::GyS}
                                     : QList<int>{};
        const QList<Operation> ofDocument = operations.value(doc.code);
        for (int kind : kinds) {
            const auto op = std::find_if(ofDocument.begin(), ofDocument.end(),
                                         [&](const Operation &candidate) { return candidate.kind == kind; });
            if (op == ofDocument.end())
                continue;
            doc.kind = op->kind;
            doc.payment = op->payment;
            doc.contacted = op->contacted;
            doc.calls = op->calls;
            // Stops at the first kind found, so a later kind in the list cannot overwrite it.
            break;
        }
        out << doc;
    }
    return out;
}

} // namespace

// Builds two workspaces once per run, the plain demo at scale 0 and the volume at scale 1. It
// caches one consultation listing of each for the data-driven tests; the other tests open their
// own connection to the workspace they check.
class DemoConsultaTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ScratchDir> m_demo;
    // Holds the scale 1 workspace; it and the demo directory live until the test object is
    // destroyed.
    std::unique_ptr<test::ScratchDir> m_scaled;
    // Filled once in initTestCase; documentsTheConsultationLists and everyStatusAndPaymentState
    // only read it.
    QList<Listed> m_listed;
    QList<Listed> m_listedScaled;

    // Picks the scratch directory of one of the two workspaces; it is only valid once initTestCase
    // has created both directories.
    Dirs dirsOf(bool scaled) const { return Dirs((scaled ? m_scaled : m_demo)->path()); }

private slots:
    // A failed QVERIFY here returns from initTestCase, and Qt Test then skips every test function.
    // That is why both workspaces and both listings must succeed first.
    void initTestCase()
    {
        m_demo = std::make_unique<test::ScratchDir>();
        m_scaled = std::make_unique<test::ScratchDir>();
        // Scale 0 gives the plain demo and scale 1 the volume workspace. Both pass through the
        // same create-and-fill steps in this order.
        for (const auto &[dir, scale] : {std::pair{m_demo.get(), 0}, std::pair{m_scaled.get(), 1}}) {
            QVERIFY(createWorkspace(dir->path()));
            const Status s = fillDemoCompany(dir->path(), scale);
            QVERIFY2(s, qPrintable(s.message()));
        }
        // The shared database pointer is a temporary, so the connection is only held while
        // listedDocuments runs.
        m_listed = listedDocuments(*moduleAndData(dirsOf(false)));
        m_listedScaled = listedDocuments(*moduleAndData(dirsOf(true)));
        // An empty listing can only come from a failed query in listedDocuments, because a filled
        // demo has receptions.
        QVERIFY(!m_listed.isEmpty() && !m_listedScaled.isEmpty());
    }

    // Each named case is added for both scales, with its expected status, operation kind, payment
    // state and contact flag. Two delivered cases are added for scale 1 alone.
    void documentsTheConsultationLists_data()
    {
        QTest::addColumn<bool>("scaled");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("payment");
        QTest::addColumn<bool>("contacted");
        const int none = OperationType::SinOperacion;
        for (bool scaled : {false, true}) {
            const char *at = scaled ? "scale 1: " : "demo: ";
            // Prefixes the row name with the scale label, so names stay unique across the two
            // passes. It returns a pointer because an auto return type would drop the reference to
            // the row and try to copy it.
            auto row = [&](const char *name) { return &QTest::newRow((QByteArray(at) + name).constData()); };
            // The demo's operations carry their calls; those of the volumes carry no call log.
            *row("received, no operation") << scaled << 2 << none << 0 << false;
            *row("budget not paid, contacted") << scaled << 3 << 3 << 2 << true;
            *row("service order not paid, called") << scaled << 4 << 1 << 2 << true;
            *row("warranty, no payment, never called") << scaled << 5 << 2 << 0 << false;
            *row("warranty and service not paid, called") << scaled << 6 << 4 << 2 << true;
            *row("finished service order, called") << scaled << 7 << 1 << 2 << true;
            *row("delivered warranty and service, paid") << scaled << 8 << 4 << 1 << true;
            *row("returned, its warranty annulled") << scaled << 9 << 2 << 3 << false;
            *row("annulled, no order of its own") << scaled << 10 << none << 0 << false;
        }
        // Checked only in the volume workspace, next to the delivered warranty and service row
        // both scales share.
        QTest::newRow("scale 1: delivered service order, paid") << true << 8 << 1 << 1 << true;
        QTest::newRow("scale 1: warranty delivered free") << true << 8 << 2 << 0 << true;
    }

    // Each case is there; in the demo a contacted operation has its calls while one never
    // called has none: the call log shows what the flag says.
    void documentsTheConsultationLists()
    {
        QFETCH(bool, scaled);
        QFETCH(int, status);
        QFETCH(int, kind);
        QFETCH(int, payment);
        QFETCH(bool, contacted);
        // Counts every listed document that matches all four expected fields; a single match is
        // enough for the case to pass.
        int found = 0;
        for (const Listed &doc : scaled ? m_listedScaled : m_listed) {
            if (doc.status != status || doc.kind != kind || doc.payment != payment || doc.contacted != contacted)
                continue;
            ++found;
            // Only demo documents with an operation are checked against their call log, because
            // volume operations carry none. A contacted one needs at least one recorded call, and
            // an uncontacted one needs zero; the document code is reported on failure.
            if (!scaled && kind != OperationType::SinOperacion)
                QVERIFY2(contacted == (doc.calls > 0), qPrintable(doc.code));
        }
        QVERIFY(found > 0);
    }

    void everyStatusAndPaymentState_data()
    {
        QTest::addColumn<bool>("scaled");
        QTest::newRow("demo") << false;
        QTest::newRow("scale 1") << true;
    }

    // All ten statuses; the four payment states among the operations the list shows; a
    // status 1-2 document has no operation (empty payment, "Sin Contactar"). In volume, as
    // at a real desk, most documents were delivered or finished.
    void everyStatusAndPaymentState()
    {
        QFETCH(bool, scaled);
        // Gathers the statuses of all documents and the payment states of those that have an
        // operation.
        QSet<int> statuses, payments;
        const QList<Listed> &listed = scaled ? m_listedScaled : m_listed;
        qsizetype closed = 0;
        for (const Listed &doc : listed) {
            statuses << doc.status;
            // Adds 1 for each document that is delivered or finished.
            closed += doc.status == DocStatus::Entregado || doc.status == DocStatus::Finalizado;
            if (doc.kind != OperationType::SinOperacion)
                payments << doc.payment;
            // Every document at or below Recibido must have no operation and must not be
            // contacted.
            if (doc.status <= DocStatus::Recibido)
                QVERIFY2(doc.kind == OperationType::SinOperacion && !doc.contacted, qPrintable(doc.code));
        }
        QCOMPARE(statuses, (QSet<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        // Payment states are gathered only from documents whose kind is not SinOperacion, so the
        // defaults of an operation-less document add no 0.
        QCOMPARE(payments, (QSet<int>{0, 1, 2, 3}));
        // Most, meaning more than half: with 1000 documents listed, at least 501 must be delivered
        // or finished.
        if (scaled)
            QVERIFY2(closed * 2 > listed.size(), qPrintable(QString::number(closed)));
    }

    // A budget the customer approved in part and has not paid: approved as the budget's save
    // would judge its lines, contacted, its last log entry the approval with the counts.
    void anApprovedBudgetWaitsForItsPayment()
    {
        // Reads only the demo workspace, where exactly one budget of this kind is expected.
        auto db = moduleAndData(dirsOf(false));
        Query q(*db);
        // Selects budgets (type 3) in payment state 2 together with their reception, whose log and
        // status the approved case checks.
        QVERIFY(q.run(QStringLiteral("SELECT FRI_AUTOINCREMENT, FRI_DOCUMENTO, FRI_APROBADO, FRI_STATUSCONTACTO, RMA_LOG, "
                                     "RMA_STATUSDOC FROM k9RMAOperaciones JOIN k9Recepcion ON RMA_CODIGO = FRI_DOCRMA "
                                     "WHERE FRI_TIPO = 3 AND FRI_STATUS = 2")));
        int approvedBudgets = 0;
        while (q.next()) {
            const qint64 key = q.integer(QStringLiteral("FRI_AUTOINCREMENT"));
            // Counts the budget's lines by status. These counts are the same figures the service
            // writes use to judge approval.
            servicewrites::LineCounts counts;
            Query lines(*db);
            QVERIFY(lines.run(QStringLiteral("SELECT FDI_STATUS, FDI_APROBADO FROM k9DetalleOperaciones "
                                             "WHERE FDI_CODAUTOINC = :k"),
                              {{QStringLiteral(":k"), key}}));
            while (lines.next()) {
                const int status = int(lines.integer(QStringLiteral("FDI_STATUS")));
                // Each line's approved flag must agree with its status: set exactly when the
                // status is Aprobado.
                QCOMPARE(lines.integer(QStringLiteral("FDI_APROBADO")) != 0, status == BudgetLineStatus::Aprobado);
                ++counts.total;
                // The conditional yields an lvalue, so the chosen counter is incremented. Status 0
                // counts as waiting, 1 as approved, and any other value as not approved.
                ++(status == 0 ? counts.waiting : status == 1 ? counts.approved : counts.notApproved);
            }
            const bool approved = q.integer(QStringLiteral("FRI_APROBADO")) != 0;
            // The stored header flag must equal what approvedFlag derives from these counts in
            // Budget mode. A budget that is not approved passes this check and is then skipped.
            QCOMPARE(approved, servicewrites::approvedFlag(ServiceMode::Budget, counts, false));
            if (!approved)
                continue;
            ++approvedBudgets;
            QVERIFY(counts.notApproved > 0); // approved in part
            QCOMPARE(q.integer(QStringLiteral("RMA_STATUSDOC")), qint64(DocStatus::Presupuestado));
            QVERIFY(q.integer(QStringLiteral("FRI_STATUSCONTACTO")) != 0);
            // The log's entries are separated by blank lines; section with -1 takes the text after
            // the last separator, which is the newest entry.
            const QString last = q.text(QStringLiteral("RMA_LOG")).section(QStringLiteral("\r\n\r\n"), -1);
            QVERIFY2(last.startsWith(QStringLiteral("- RMA PRESUPUESTO APROBADO : Doc.")
                                     + q.text(QStringLiteral("FRI_DOCUMENTO")) + QStringLiteral(" / Fecha ")),
                     qPrintable(last));
            QVERIFY(last.contains(QStringLiteral("* Estado Pago        : Por Totalizar.\r\n")));
            // The entry must end with the counts of this budget's lines. For example, 2 approved
            // and 1 not approved end it with "Items Aprobado     : 2." and "Items No Aprobados :
            // 1.". No item may be waiting.
            QVERIFY(last.endsWith(QStringLiteral("* Items En Espera    : 0.\r\n      * Items Aprobado     : ")
                                  + QString::number(counts.approved)
                                  + QStringLiteral(".\r\n      * Items No Aprobados : ")
                                  + QString::number(counts.notApproved) + u'.'));
        }
        // Exactly one such budget in the demo, no more.
        QCOMPARE(approvedBudgets, 1);
    }

    void voidedPendingReceptions_data()
    {
        QTest::addColumn<bool>("scaled");
        QTest::newRow("demo") << false;
        QTest::newRow("scale 1") << true;
    }

    // Voided before it was processed: the header is "ANULADO" (status 10, closed, its log
    // ending with the annulment) with no revision charged; every item keeps "PENDIENTE" with
    // status 10 and is found by the header's key, never by its code; no operation names it.
    void voidedPendingReceptions()
    {
        QFETCH(bool, scaled);
        // Runs against both workspaces, because the voided pending receptions are expected at
        // either scale.
        auto db = moduleAndData(dirsOf(scaled));
        Query q(*db);
        // Voided headers are found by their literal code 'ANULADO', not by status alone.
        QVERIFY(q.run(QStringLiteral("SELECT RMA_AUTOINC, RMA_STATUSDOC, RMA_LOG, RMA_FECHATERMINO, RMA_MONTOTOTALREV, "
                                     "RMA_FORMAPAGO FROM k9Recepcion WHERE RMA_CODIGO = 'ANULADO'")));
        int voided = 0, items = 0;
        while (q.next()) {
            ++voided;
            // The header's key is the only link to its items, because the items keep a different
            // code.
            const QVariantMap key = {{QStringLiteral(":k"), q.integer(QStringLiteral("RMA_AUTOINC"))}};
            QCOMPARE(q.integer(QStringLiteral("RMA_STATUSDOC")), qint64(DocStatus::Anulado));
            QVERIFY(q.dateTime(QStringLiteral("RMA_FECHATERMINO")).isValid());
            // Both NULL rather than zero: no revision was charged and no payment form was
            // recorded.
            QVERIFY(q.value(QStringLiteral("RMA_MONTOTOTALREV")).isNull());
            QVERIFY(q.value(QStringLiteral("RMA_FORMAPAGO")).isNull());
            // Entry 0 comes before the first separator, so the save is expected as the second
            // entry and the annulment as the last.
            const QStringList log = q.text(QStringLiteral("RMA_LOG")).split(QStringLiteral("\r\n\r\n"));
            QVERIFY(log.size() >= 3);
            QVERIFY(log[1].startsWith(QStringLiteral("- RMA GUARDADO : Fecha ")));
            QVERIFY(log.last().startsWith(QStringLiteral("- RMA ANULADO :Fecha ")));
            // Counts the items that point to this header by key; there must be at least one.
            const qint64 own = scalar(*db, QStringLiteral("SELECT COUNT(*) FROM k9DetalleRecepcion WHERE RMD_AUTOINCRMA = :k"),
                                      key);
            QVERIFY(own > 0);
            // All of them, not just some, must still read PENDIENTE with status 10. The count must
            // equal the total.
            QCOMPARE(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM k9DetalleRecepcion WHERE RMD_AUTOINCRMA = :k AND "
                                                "RMD_CODIGORMA = 'PENDIENTE' AND RMD_STATUS = 10"),
                            key),
                     own);
            items += int(own);
        }
        QVERIFY(voided > 0);
        // The sum of items must exceed the number of headers, so at least one voided header has
        // more than one item.
        QVERIFY(items > voided); // one of them with several items
        // No item carries the header's ANULADO code, so an item can be reached only through the
        // key.
        QCOMPARE(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM k9DetalleRecepcion WHERE RMD_CODIGORMA = 'ANULADO'")), 0);
        // No operation points to either placeholder code.
        QCOMPARE(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM k9RMAOperaciones WHERE FRI_DOCRMA IN ('ANULADO', "
                                            "'PENDIENTE')")),
                 0);
        // A pending one still open keeps its code on both sides.
        QVERIFY(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM k9Recepcion JOIN k9DetalleRecepcion ON RMD_AUTOINCRMA = "
                                           "RMA_AUTOINC WHERE RMA_STATUSDOC = 1 AND RMD_CODIGORMA = 'PENDIENTE' AND "
                                           "RMD_STATUS = 1"))
                > 0);
    }

    void theServiceDepositStock_data()
    {
        QTest::addColumn<bool>("scaled");
        // The condition is appended after the closing AND of the count query, with :w bound to the
        // service deposit.
        QTest::addColumn<QString>("condition"); // on SInvDep rows of the deposit, P the product or NULL
        // A lower bound, not an exact count, so volume data can exceed it.
        QTest::addColumn<int>("atLeast");
        for (bool scaled : {false, true}) {
            const QByteArray at = scaled ? "scale 1: " : "demo: ";
            // Picks products that have more than one row with a non-empty lot in the deposit. The
            // case then needs at least two rows from such products.
            QTest::newRow((at + "a product in several lots").constData())
                << scaled
                << QStringLiteral("FT_CODIGOPRODUCTO IN (SELECT FT_CODIGOPRODUCTO FROM d.SInvDep WHERE FT_TIPO = 4 AND "
                                  "FT_CODIGODEPOSITO = :w AND FT_LOTE <> '' GROUP BY FT_CODIGOPRODUCTO "
                                  "HAVING COUNT(*) > 1)")
                << 2;
            QTest::newRow((at + "decimal stock with a fraction").constData())
                << scaled << QStringLiteral("P.FI_EXISTDECIMAL = 1 AND FT_EXISTENCIA % 10000 <> 0") << 1;
            QTest::newRow((at + "whole stock").constData()) << scaled << QStringLiteral("P.FI_EXISTDECIMAL = 0 AND FT_EXISTENCIA > 0")
                                              << 1;
            QTest::newRow((at + "a product missing from the inventory").constData())
                << scaled << QStringLiteral("P.FI_CODIGO IS NULL AND FT_EXISTENCIA > 0") << 1;
        }
        // Volume-only bounds on the inventory products found in the deposit: at least 1000 whose
        // code starts with P, and at least 100 of those held in lots.
        QTest::newRow("scale 1: many products") << true << QStringLiteral("P.FI_CODIGO LIKE 'P%'") << 1000;
        QTest::newRow("scale 1: many products in lots")
            << true << QStringLiteral("P.FI_CODIGO LIKE 'P%' AND FT_LOTE <> ''") << 100;
    }

    // The deposit the option names is a warehouse with a name, and its stock rows show the
    // cases the stock window tells apart.
    void theServiceDepositStock()
    {
        QFETCH(bool, scaled);
        QFETCH(QString, condition);
        QFETCH(int, atLeast);
        auto db = moduleAndData(dirsOf(scaled));
        // The service deposit comes from the module's configuration; scalar's -1 on failure would
        // not match the expected warehouse code.
        const qint64 deposit = scalar(*db, QStringLiteral("SELECT FC_DEPOSITOSERV FROM k9RMAConfig"));
        QCOMPARE(deposit, qint64(DemoCodes::serviceWarehouse));
        Query name(*db);
        QVERIFY(name.run(QStringLiteral("SELECT FDP_DESCRIPCION FROM d.SDepositos WHERE FDP_CODIGO = :w"),
                         {{QStringLiteral(":w"), deposit}}));
        QVERIFY(name.next());
        // The deposit must exist in the company's warehouse table under this exact name.
        QCOMPARE(name.text(QStringLiteral("FDP_DESCRIPCION")), QStringLiteral("Depósito de Servicio"));
        name.finish();
        // Counts deposit rows of type 4 in the service deposit that meet the case's condition.
        // Keeping rows without a product is what lets the missing-product case find any.
        const qint64 rows = scalar(*db,
                                   QStringLiteral("SELECT COUNT(*) FROM d.SInvDep LEFT JOIN d.SInventario P ON "
                                                  "P.FI_CODIGO = FT_CODIGOPRODUCTO WHERE FT_TIPO = 4 AND "
                                                  "FT_CODIGODEPOSITO = :w AND ")
                                       + condition,
                                   {{QStringLiteral(":w"), deposit}});
        // The message shows the count actually found.
        QVERIFY2(rows >= atLeast, qPrintable(QString::number(rows)));
    }

    // The named code must be absent from the inventory and present exactly once in the service
    // deposit. The stock window therefore has exactly one row without a product to show.
    void theMissingProductIsTheNamedOne()
    {
        auto db = moduleAndData(dirsOf(false));
        // Binds the code DemoCodes provides, so the check follows whatever code the demo uses.
        const QVariantMap code = {{QStringLiteral(":c"), DemoCodes::stockWithoutProduct()}};
        QCOMPARE(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM d.SInventario WHERE FI_CODIGO = :c"), code), 0);
        QCOMPARE(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM d.SInvDep WHERE FT_CODIGOPRODUCTO = :c AND FT_TIPO = 4 "
                                            "AND FT_CODIGODEPOSITO = :w"),
                        {{QStringLiteral(":c"), DemoCodes::stockWithoutProduct()},
                         {QStringLiteral(":w"), DemoCodes::serviceWarehouse}}),
                 1);
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(DemoConsultaTest)
#include "tst_democonsulta.moc"
