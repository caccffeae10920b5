// What the demo's desk totalized after the documents were written: a budget paid into the
// service petty-cash box, and delivered service orders whose pending sales sell exactly the
// order's parts (with the RMA's revision charge last) and hold the part serials they sold.
#include "core/BlobImages.h"
#include "core/CodeLists.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "data/Catalog.h"
#include "data/Query.h"
#include "support/TestWorkspace.h"
#include "workspace/DemoCompany.h"
#include "workspace/WorkspaceBuilder.h"

#include <QtTest>

using namespace k9;
using namespace k9::workspace;

namespace {

// The module database with the company data attached as "d".
std::shared_ptr<Database> moduleAndData(const Dirs &dirs)
{
    // Opens an existing module database and attaches the company data as "d". Any failure aborts
    // the run through qFatal, so callers never get a null pointer.
    auto db = Database::open(dirs.rma, Database::OpenMode::Existing);
    if (!db || !db->attach(dirs.data, QStringLiteral("d")))
        qFatal("no demo workspace in %s", qPrintable(dirs.root));
    return db;
}

// Returns the first column of the first row. A failed query and an empty result both give an
// invalid QVariant, which converts to 0 or an empty string.
QVariant value(Database &db, const QString &sql, const QVariantMap &values = {})
{
    Query q(db);
    if (!q.run(sql, values) || !q.next())
        return QVariant();
    return q.value(0);
}

// Reads the column as a raw integer amount. A NULL, such as a SUM over no rows, gives raw 0, so a
// check that the amount is above zero catches it.
Money moneyOf(Database &db, const QString &sql, const QVariantMap &values = {})
{
    return Money::fromRaw(value(db, sql, values).toLongLong());
}

// One sold line, as text: part, price, lot, seller.
using SoldLines = QList<QStringList>;

// Reads the first four columns of each row as strings, in the order they are selected. A failed
// query returns a single marker row, so a comparison with the expected lines fails instead of
// matching two empty lists.
SoldLines rows(Database &db, const QString &sql, const QVariantMap &values)
{
    SoldLines out;
    Query q(db);
    if (!q.run(sql, values))
        return {{QStringLiteral("<query failed>")}};
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < 4; ++c)
            row << q.value(c).toString();
        out << row;
    }
    return out;
}

} // namespace

// Builds the plain demo at scale 0 and the volume at scale 1 once per run. Each test opens its own
// connection to the workspace it checks.
class DemoDeskTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ScratchDir> m_demo;
    // Holds the scale 1 workspace for the whole run.
    std::unique_ptr<test::ScratchDir> m_scaled;

    // Picks the directory of one of the two workspaces; it needs initTestCase to have run.
    const Dirs dirsOf(bool scaled) const { return Dirs((scaled ? m_scaled : m_demo)->path()); }

private slots:
    // A failed QVERIFY returns from initTestCase, and then every test in this class is skipped.
    void initTestCase()
    {
        m_demo = std::make_unique<test::ScratchDir>();
        m_scaled = std::make_unique<test::ScratchDir>();
        for (const auto &[dir, scale] : {std::pair{m_demo.get(), 0}, std::pair{m_scaled.get(), 1}}) {
            QVERIFY(createWorkspace(dir->path()));
            const Status s = fillDemoCompany(dir->path(), scale);
            QVERIFY2(s, qPrintable(s.message()));
        }
    }

    // The customer paid the approved lines with tax (a card and cash, the change given back):
    // the budget keeps what was kept, the RMA adds it to its advance, and the service box got
    // one movement of it under the next number.
    void aPaidBudgetLeftItsMoneyInTheBox()
    {
        auto db = moduleAndData(dirsOf(false));
        Query q(*db);
        // Selects budgets (type 3) in payment state 1 with a positive amount paid; exactly one
        // must exist in the demo.
        QVERIFY(q.run(QStringLiteral("SELECT FRI_AUTOINCREMENT, FRI_DOCRMA, FRI_MONTOPAGADO, FRI_FORMADEPAGO, FRI_PRESERV"
                                     " FROM k9RMAOperaciones WHERE FRI_TIPO = 3 AND FRI_STATUS = 1"
                                     " AND FRI_MONTOPAGADO > 0")));
        QVERIFY(q.next());
        // Keeps the budget's key, RMA code, amount kept and decoded payment slots before the
        // statement is finished.
        const qint64 key = q.integer(QStringLiteral("FRI_AUTOINCREMENT"));
        const QString rma = q.text(QStringLiteral("FRI_DOCRMA"));
        const Money kept = q.money(QStringLiteral("FRI_MONTOPAGADO"));
        const QList<PaymentSlot> payments = decodePaymentSlots(q.blob(QStringLiteral("FRI_FORMADEPAGO")));
        QVERIFY(q.value(QStringLiteral("FRI_PRESERV")).isNull()); // still free for a service order
        QVERIFY(!q.next());
        q.finish();

        Money slotSum;
        QList<int> kinds;
        // Sums every slot but records the type only of the slots with a nonzero amount, in slot
        // order. With debit and cash used, the types read debit first, then cash.
        for (const PaymentSlot &slot : payments) {
            slotSum += slot.amount;
            if (slot.amount != Money())
                kinds << slot.type;
        }
        // The slots hold what was kept, after the change was given back, so they add up to the
        // amount paid.
        QCOMPARE(slotSum, kept);
        QCOMPARE(kinds, (QList<int>{PaymentKind::TarjetaDebito, PaymentKind::Efectivo}));

        const QVariantMap byKey = {{QStringLiteral(":k"), key}};
        const QVariantMap byRma = {{QStringLiteral(":r"), rma}};
        // Adds the prices of the budget's approved lines, those with status 1.
        const Money approved = moneyOf(*db, QStringLiteral("SELECT SUM(FDI_PRECIOPIEZA) FROM k9DetalleOperaciones"
                                                           " WHERE FDI_CODAUTOINC = :k AND FDI_STATUS = 1"),
                                       byKey);
        QVERIFY(approved > Money());
        // Reads the tax rate as a raw amount from the company's system table.
        const Money rate = Money::fromRaw(value(*db, QStringLiteral("SELECT MTO_IMPUESTO1 FROM d.SSistema")).toLongLong());
        // The amount kept must equal the approved total plus its tax, rounded by RedondearMoneda
        // with these arguments.
        QCOMPARE(kept, RedondearMoneda(approved + taxOf(approved, rate), 2, 1, true));
        // The reception's advance holds the same amount, and its operation summary reads
        // Totalizado.
        QCOMPARE(moneyOf(*db, QStringLiteral("SELECT RMA_ADELANTO FROM k9Recepcion WHERE RMA_CODIGO = :r"), byRma), kept);
        QCOMPARE(value(*db, QStringLiteral("SELECT RMA_STATUSDOCOP FROM k9Recepcion WHERE RMA_CODIGO = :r"), byRma).toInt(),
                 int(OperationSummary::Totalizado));

        // The service box code comes from the configuration; pettyCashTable gives that box's
        // movement table, read in the attached data.
        const qint64 box = value(*db, QStringLiteral("SELECT FC_CODECAJACHICA FROM k9RMAConfig")).toLongLong();
        const QString movements = QStringLiteral("d.") + pettyCashTable(box).name;
        Query cash(*db);
        // The memo is matched as "Nro. RMA", then the RMA code and "Presupuesto" with no space
        // between them. The third column adds the cash and debit amounts of the movement.
        QVERIFY(cash.run(QStringLiteral("SELECT FC_DOCUMENTO, FC_MONTOTOTAL, FC_MONTOEFECTIVO + FC_MONTOTDEBITO FROM ")
                         + movements + QStringLiteral(" WHERE FC_MEMO LIKE :memo"),
                         {{QStringLiteral(":memo"), QStringLiteral("Nro. RMA ") + rma + QStringLiteral("Presupuesto%")}}));
        QVERIFY(cash.next());
        QCOMPARE(cash.money(QStringLiteral("FC_MONTOTOTAL")), kept);
        QCOMPARE(Money::fromRaw(cash.value(2).toLongLong()), kept);
        const qint64 number = cash.value(0).toLongLong();
        // Only one movement may match this budget.
        QVERIFY(!cash.next());
        cash.finish();
        // Document numbers are compared as integers, so "10" ranks above "9". The budget's
        // movement must be the box's highest number.
        QCOMPARE(value(*db, QStringLiteral("SELECT MAX(CAST(FC_DOCUMENTO AS INTEGER)) FROM ") + movements).toLongLong(),
                 number);
        // The box's correlative must stand one past the number used: a movement numbered 41 leaves
        // the correlative at 42.
        QCOMPARE(value(*db, QStringLiteral("SELECT FMC_CORRELATIVO FROM d.SCajaMaestro WHERE FMC_CODE = :b"),
                       {{QStringLiteral(":b"), box}})
                     .toLongLong(),
                 number + 1);
    }

    void deliveredOrdersLeftTheirPendingSales_data()
    {
        QTest::addColumn<bool>("scaled");
        QTest::newRow("demo") << false;
        QTest::newRow("scale 1") << true;
    }

    // Every delivered RMA's totalized order has one pending sale: the order's lines that name
    // a part (price 0 included, none without a part), in their order, then the revision item
    // at the RMA's revision charge; its totals count every line sold.
    void deliveredOrdersLeftTheirPendingSales()
    {
        QFETCH(bool, scaled);
        auto db = moduleAndData(dirsOf(scaled));
        // The revision item's code comes from the configuration; without it the revision line
        // could not be expected.
        const QString revisionItem = value(*db, QStringLiteral("SELECT FC_ITEMREVISION FROM k9RMAConfig")).toString();
        QVERIFY(!revisionItem.isEmpty());
        Query q(*db);
        // Selects delivered receptions (status 8) that have a service order (type 1) in state
        // Totalizado. The revision amounts, advance and seller come along for the sale checks.
        QVERIFY(q.run(QStringLiteral("SELECT RMA_CODIGO, RMA_MONTOBRUTOREV, RMA_MONTOTOTALREV, RMA_ADELANTO, RMA_VENDEDOR,"
                                     " FRI_AUTOINCREMENT FROM k9Recepcion JOIN k9RMAOperaciones ON FRI_DOCRMA = RMA_CODIGO"
                                     " AND FRI_TIPO = 1 AND FRI_STATUS = 1 WHERE RMA_STATUSDOC = 8")));
        int delivered = 0;
        while (q.next()) {
            ++delivered;
            const QString rma = q.text(QStringLiteral("RMA_CODIGO"));
            const QVariantMap byRma = {{QStringLiteral(":r"), rma}};
            // Exactly one inventory operation originates from each such RMA.
            QCOMPARE(value(*db, QStringLiteral("SELECT COUNT(*) FROM d.SOperacionInv WHERE FTI_DOCUMENTOORIGEN = :r"), byRma)
                         .toInt(),
                     1);
            // That operation must be a pending sale: document PENDIENTE, type 11. value() gives 0
            // when it is missing, which fails the next check.
            const qint64 sale = value(*db, QStringLiteral("SELECT FTI_AUTOINCREMENT FROM d.SOperacionInv"
                                                          " WHERE FTI_DOCUMENTOORIGEN = :r AND FTI_DOCUMENTO = 'PENDIENTE'"
                                                          " AND FTI_TIPO = 11"),
                                     byRma)
                                   .toLongLong();
            QVERIFY2(sale > 0, qPrintable(rma));
            const QVariantMap bySale = {{QStringLiteral(":s"), sale}};

            // Builds the expected lines from the order's lines whose part is not blank, in storage
            // order, including parts priced at 0. A NULL lot reads as an empty string.
            SoldLines expected = rows(*db,
                                      QStringLiteral("SELECT FDI_PIEZA, FDI_PRECIOPIEZA, COALESCE(FDI_LOTE, ''), FDI_TECNICO"
                                                     " FROM k9DetalleOperaciones WHERE FDI_CODAUTOINC = :k"
                                                     " AND TRIM(COALESCE(FDI_PIEZA, '')) <> '' ORDER BY FDI_AUTOINCREMENT"),
                                      {{QStringLiteral(":k"), q.integer(QStringLiteral("FRI_AUTOINCREMENT"))}});
            // Adds up the expected prices, parsed back from the raw integers read as text.
            Money gross;
            for (const QStringList &line : expected)
                gross += Money::fromRaw(line[1].toLongLong());
            const Money revision = q.money(QStringLiteral("RMA_MONTOBRUTOREV"));
            // The revision line is expected only when the RMA's total revision is above zero. It
            // comes last, at the gross revision amount, with no lot and the RMA's seller. For
            // example, parts at raw 1000 and 0 with a revision of raw 500 give three lines and a
            // gross of raw 1500.
            if (q.money(QStringLiteral("RMA_MONTOTOTALREV")) > Money()) {
                expected << QStringList{revisionItem, QString::number(revision.raw()), QString(),
                                        q.text(QStringLiteral("RMA_VENDEDOR"))};
                gross += revision;
            }
            // The sale's lines in line order, read as the same four text columns, so each price
            // must be the same raw integer.
            const SoldLines sold = rows(*db,
                                        QStringLiteral("SELECT FDI_CODIGO, FDI_PRECIOSINDESCUENTO, COALESCE(FDI_LOTE, ''),"
                                                       " FDI_VENDEDORASIGNADO FROM d.SDetalleVenta"
                                                       " WHERE FDI_OPERACION_AUTOINCREMENT = :s ORDER BY FDI_LINEA"),
                                        bySale);
            QCOMPARE(sold, expected);
            // The sale's item count is the number of expected lines, revision included.
            QCOMPARE(value(*db, QStringLiteral("SELECT FTI_TOTALITEMS FROM d.SOperacionInv WHERE FTI_AUTOINCREMENT = :s"),
                           bySale)
                         .toInt(),
                     expected.size());
            QCOMPARE(moneyOf(*db, QStringLiteral("SELECT FTI_TOTALPRECIO FROM d.SOperacionInv WHERE FTI_AUTOINCREMENT = :s"),
                             bySale),
                     gross);
            // The sale's initial amount is the total revision charge plus the advance the RMA
            // already holds.
            QCOMPARE(moneyOf(*db, QStringLiteral("SELECT FTI_FINICIAL FROM d.SOperacionInv WHERE FTI_AUTOINCREMENT = :s"),
                             bySale),
                     q.money(QStringLiteral("RMA_MONTOTOTALREV")) + q.money(QStringLiteral("RMA_ADELANTO")));
            // No sale line number is given twice.
            QCOMPARE(value(*db, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT FDI_SERIALNUMBER) FROM d.SDetalleVenta"
                                               " WHERE FDI_OPERACION_AUTOINCREMENT = :s"),
                           bySale)
                         .toInt(),
                     0);
        }
        // At least one delivered order must have been checked.
        QVERIFY(delivered > 0);
        q.finish();
        // Nothing moved the stock: a pending sale waits for the host to process it.
        QCOMPARE(value(*db, QStringLiteral("SELECT COUNT(*) FROM d.SDetalleVenta WHERE FDI_DOCUMENTO = 'PENDIENTE'"
                                           " AND FDI_STATUS <> 2"))
                     .toInt(),
                 0);
    }

    // The demo's delivered order went through a budget the order used, sold a part serial of
    // the service warehouse (held by its sale line) and a part from a lot (its lot key).
    void theDeliveredOrderSoldItsSerialAndLot()
    {
        auto db = moduleAndData(dirsOf(false));
        Query q(*db);
        // Joins the delivered RMA's service order to the budget named by the order's FRI_PRESERV.
        // That budget must belong to the same RMA and carry -1 in its own FRI_PRESERV. Exactly one
        // such row is expected.
        QVERIFY(q.run(QStringLiteral("SELECT RMA_CODIGO, RMA_LOG, S.FRI_AUTOINCREMENT AS ORDERKEY, B.FRI_STATUS AS BUDGET"
                                     " FROM k9Recepcion JOIN k9RMAOperaciones S ON S.FRI_DOCRMA = RMA_CODIGO"
                                     " AND S.FRI_TIPO = 1 JOIN k9RMAOperaciones B ON B.FRI_AUTOINCREMENT = S.FRI_PRESERV"
                                     " AND B.FRI_PRESERV = -1 AND B.FRI_DOCRMA = RMA_CODIGO WHERE RMA_STATUSDOC = 8")));
        QVERIFY(q.next());
        const QString rma = q.text(QStringLiteral("RMA_CODIGO"));
        QCOMPARE(q.integer(QStringLiteral("BUDGET")), qint64(OperationStatus::Totalizado));
        // The newest log entry, the text after the last blank line, must be the service
        // totalization.
        QVERIFY(q.text(QStringLiteral("RMA_LOG")).section(QStringLiteral("\r\n\r\n"), -1).startsWith(
            QStringLiteral("- RMA SERVICIO TOTALIZADO: Doc.")));
        const qint64 order = q.integer(QStringLiteral("ORDERKEY"));
        QVERIFY(!q.next());
        q.finish();
        // Every item received under this RMA must have status 8.
        QCOMPARE(value(*db, QStringLiteral("SELECT COUNT(*) FROM k9DetalleRecepcion WHERE RMD_CODIGORMA = :r"
                                           " AND RMD_STATUS <> 8"),
                       {{QStringLiteral(":r"), rma}})
                     .toInt(),
                 0);

        Query serial(*db);
        // Follows each order line that carries a part serial to the matching serial record of type
        // 2 for that part, and to the line of the RMA's sale that sells the same part. Exactly one
        // match is expected.
        QVERIFY(serial.run(QStringLiteral("SELECT S.FS_STATUS, S.FS_OPERACIONAUTOINCREMENT, S.FS_RANDOMITEM,"
                                          " V.FDI_AUTOINCREMENT, V.FDI_SERIALNUMBER, V.FDI_USASERIALES"
                                          " FROM k9DetalleOperaciones L"
                                          " JOIN d.Sseriales S ON S.FS_SERIAL = L.FDI_SERIALPIEZA AND S.FS_CODIGOP = L.FDI_PIEZA"
                                          " AND S.FS_TIPO = 2"
                                          " JOIN d.SOperacionInv O ON O.FTI_DOCUMENTOORIGEN = :r"
                                          " JOIN d.SDetalleVenta V ON V.FDI_OPERACION_AUTOINCREMENT = O.FTI_AUTOINCREMENT"
                                          " AND V.FDI_CODIGO = L.FDI_PIEZA"
                                          " WHERE L.FDI_CODAUTOINC = :k AND L.FDI_SERIALPIEZA <> ''"),
                           {{QStringLiteral(":r"), rma}, {QStringLiteral(":k"), order}}));
        QVERIFY(serial.next());
        // The serial record must be in status 2.
        QCOMPARE(serial.integer(QStringLiteral("FS_STATUS")), 2);
        // The serial must point to its sale line's key and hold the same value as that line's
        // serial number; the line must be flagged as using serials.
        QCOMPARE(serial.integer(QStringLiteral("FS_OPERACIONAUTOINCREMENT")), serial.integer(QStringLiteral("FDI_AUTOINCREMENT")));
        QCOMPARE(serial.integer(QStringLiteral("FS_RANDOMITEM")), serial.integer(QStringLiteral("FDI_SERIALNUMBER")));
        QVERIFY(serial.value(QStringLiteral("FDI_USASERIALES")).toBool());
        QVERIFY(!serial.next());
        serial.finish();

        // The lot line sells the lot the service warehouse keeps under that code.
        Query lot(*db);
        // For each sale line with a lot, takes its lot key next to the smallest lot key its source
        // deposit holds for that product and lot. The two must agree and be positive.
        QVERIFY(lot.run(QStringLiteral("SELECT V.FDI_LOTERANDOM, (SELECT MIN(FT_LOTEAUTOINCREMENT) FROM d.SInvDep"
                                       " WHERE FT_CODIGOPRODUCTO = V.FDI_CODIGO AND FT_LOTE = V.FDI_LOTE"
                                       " AND FT_CODIGODEPOSITO = V.FDI_DEPOSITOSOURCE) FROM d.SDetalleVenta V"
                                       " JOIN d.SOperacionInv O ON O.FTI_AUTOINCREMENT = V.FDI_OPERACION_AUTOINCREMENT"
                                       " WHERE O.FTI_DOCUMENTOORIGEN = :r AND COALESCE(V.FDI_LOTE, '') <> ''"),
                        {{QStringLiteral(":r"), rma}}));
        QVERIFY(lot.next());
        QVERIFY(lot.value(0).toLongLong() > 0);
        QCOMPARE(lot.value(0).toLongLong(), lot.value(1).toLongLong());
    }

    // Outside repairs as the desk left them: every service line sent out has the shipment row
    // of its order and supplier (one per pair, counting the lines), numbered from FC_TERCEROS
    // without repeats; a shipment back has its return date. And serials come back: a product
    // received again lists its lines under more than one RMA.
    void shipmentsMatchTheLinesSentOut_data()
    {
        QTest::addColumn<bool>("scaled");
        QTest::newRow("demo") << false;
        QTest::newRow("scale 1") << true;
    }

    void shipmentsMatchTheLinesSentOut()
    {
        QFETCH(bool, scaled);
        auto db = moduleAndData(dirsOf(scaled));
        // Groups the service lines sent out, those with FDI_TERCERO 1 in a service order, by order
        // and supplier, and counts each group's lines.
        const QString linesPerPair = QStringLiteral(
            "SELECT FDI_CODAUTOINC AS K, FDI_CODTERCERO AS T, COUNT(*) AS N FROM k9DetalleOperaciones"
            " WHERE FDI_TERCERO = 1 AND FDI_TIPOOPERACION = 1 GROUP BY FDI_CODAUTOINC, FDI_CODTERCERO");
        // At least one line must have been sent out.
        QVERIFY(value(*db, QStringLiteral("SELECT COUNT(*) FROM (") + linesPerPair + QStringLiteral(")")).toInt() > 0);
        // Each group must find a shipment row with the same order, supplier and line count; the
        // LEFT JOIN leaves FTR_KEYAUTOINC NULL where none exists.
        QCOMPARE(value(*db, QStringLiteral("SELECT COUNT(*) FROM (") + linesPerPair
                                + QStringLiteral(") L LEFT JOIN k9RMADetalleTerceros ON FTR_AUTOINCSERV = L.K"
                                                 " AND FTR_TERCERO = L.T AND FTR_NROITEMS = L.N"
                                                 " WHERE FTR_KEYAUTOINC IS NULL"))
                     .toInt(),
                 0);
        // Shipment codes must be unique: the row count minus the distinct count must be zero.
        QCOMPARE(value(*db, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT FTR_CODIGO) FROM k9RMADetalleTerceros")).toInt(), 0);
        // The highest shipment code equals what nextDocumentNumber gives for the config counter
        // minus one. The counter therefore stands one past the last shipment issued.
        QCOMPARE(value(*db, QStringLiteral("SELECT MAX(FTR_CODIGO) FROM k9RMADetalleTerceros")).toString(),
                 nextDocumentNumber(value(*db, QStringLiteral("SELECT FC_TERCEROS FROM k9RMAConfig")).toLongLong() - 1));
        // A shipment marked back (FTR_STENTREGA 1) must have a return date, and at least one such
        // shipment must exist.
        QCOMPARE(value(*db, QStringLiteral("SELECT COUNT(*) FROM k9RMADetalleTerceros WHERE FTR_STENTREGA = 1"
                                           " AND FTR_FECHAENTRE IS NULL"))
                     .toInt(),
                 0);
        QVERIFY(value(*db, QStringLiteral("SELECT COUNT(*) FROM k9RMADetalleTerceros WHERE FTR_STENTREGA = 1")).toInt() > 0);
        // A host serial whose lines stand under two or more RMAs.
        QVERIFY(value(*db, QStringLiteral("SELECT COUNT(*) FROM (SELECT RMD_SERIAL FROM k9DetalleRecepcion"
                                           " JOIN k9DetalleOperaciones ON FDI_RMDCODIGO = RMD_CODIGO"
                                           " AND FDI_TIPOOPERACION = 1 WHERE RMD_FROMK9 = 1"
                                           " GROUP BY RMD_SERIAL, RMD_CODPRODUCTO"
                                           " HAVING COUNT(DISTINCT RMD_CODIGORMA) > 1)"))
                    .toInt()
                > 0);
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(DemoDeskTest)
#include "tst_demodesk.moc"
