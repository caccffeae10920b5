// The demo company: what the windows will look for in it is there and hangs together
// (stock handlings and price data, sold serials of every period found as the serial search
// finds them, users, options, petty cash, counters), and the large volumes are made.
#include "core/BlobImages.h"
#include "core/Globals.h"
#include "core/HelpFile.h"
#include "data/Catalog.h"
#include "data/Query.h"
#include "support/TestWorkspace.h"
#include "workspace/DemoCompany.h"
#include "workspace/WorkspaceBuilder.h"

#include <QRegularExpression>
#include <QSet>
#include <QtEndian>
#include <QtTest>

using namespace k9;
using namespace k9::workspace;

namespace {

// Opens an existing database. A missing database aborts the whole test program rather than failing
// one test, since every later query would fail anyway.
std::shared_ptr<Database> openDb(const QString &dir)
{
    auto db = Database::open(dir, Database::OpenMode::Existing);
    if (!db)
        qFatal("no database in %s", qPrintable(dir));
    return db;
}

// Reads the first column of the first row as an integer. It returns -1 when the query fails or
// yields no row, so a comparison against a count of 0 or more fails instead of passing silently.
qint64 scalar(Database &db, const QString &sql, const QVariantMap &values = {})
{
    Query q(db);
    if (!q.run(sql, values) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

// Returns every row's first column as text. A failed query yields the single entry "<query
// failed>", so a list comparison shows the failure in its message.
QStringList column(Database &db, const QString &sql, const QVariantMap &values = {})
{
    QStringList out;
    Query q(db);
    if (!q.run(sql, values))
        return {QStringLiteral("<query failed>")};
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Reads a raw little-endian 64-bit amount; `offset + 8` must lie within `image`.
Money moneyAt(const QByteArray &image, int offset)
{
    return Money::fromRaw(qFromLittleEndian<qint64>(image.constData() + offset));
}

// The sold serials of a period as the serial search finds them: serial rows of kind 9 and
// status 1 naming a document, each with its sales line (current period: by operation key
// and document; history: by operation key and product).
QString soldSerialsSql(int period)
{
    // The same select serves both periods; only the joined sales table and its join key change.
    const QString select = QStringLiteral(
        "SELECT S.FS_SERIAL, S.FS_CODIGOP, D.FDI_CODIGO, D.FDI_CLIENTEPROVEEDOR, D.FDI_FECHAOPERACION, "
        "D.FDI_TIPOOPERACION, D.FDI_STATUS FROM Sseriales S JOIN ");
    // The document must be non-empty, so serial rows that name no sale are never joined.
    const QString where = QStringLiteral(" WHERE S.FS_TIPO = 9 AND S.FS_STATUS = 1 AND S.FS_DOCUMENTO <> ''");
    // The current period is joined to its own sales lines by operation key and document.
    if (period == 0)
        return select + QStringLiteral("SDetalleVenta D ON D.FDI_OPERACION_AUTOINCREMENT = S.FS_OPERACIONAUTOINCREMENT "
                                       "AND D.FDI_DOCUMENTO = S.FS_DOCUMENTO")
               + where;
    // The "h" schema must already be attached to the period's database: `soldSerials` attaches it
    // before running this query.
    return select + QStringLiteral("h.HIST_SDetalleVenta D ON D.FDI_OPERACION_AUTOINCREMENT = S.FS_OPERACIONAUTOINCREMENT "
                                   "AND D.FDI_CODIGO = S.FS_CODIGOP")
           + where;
}

// Every serial of the period, after checking each row against the sales line it found.
QSet<QString> soldSerials(const Dirs &dirs, int period)
{
    // The company data database is opened; for a history period, that period's database is
    // attached to it as "h".
    auto db = openDb(dirs.data);
    // A failed attach yields an empty set, which every caller treats as a failure because it
    // expects serials.
    if (period > 0 && !db->attach(dirs.period(period), QStringLiteral("h")))
        return {};
    QSet<QString> serials;
    Query q(*db);
    if (!q.run(soldSerialsSql(period)))
        return {};
    // The period counts years back from today: period 2 expects sales lines dated two years before
    // the current year.
    const int year = QDate::currentDate().year() - period;
    while (q.next()) {
        const QString serial = q.text(QStringLiteral("FS_SERIAL"));
        // The joined line must be of the serial's own product, dated in the period's year, and of
        // operation type 11 with status 1.
        if (q.text(QStringLiteral("FDI_CODIGO")) != q.text(QStringLiteral("FS_CODIGOP"))
            || q.dateTime(QStringLiteral("FDI_FECHAOPERACION")).date().year() != year
            || q.integer(QStringLiteral("FDI_TIPOOPERACION")) != 11 || q.integer(QStringLiteral("FDI_STATUS")) != 1)
            continue; // a row the search would show wrongly: left out, so the checks below fail
        // A set, so a serial joined to two lines of one period counts once.
        serials << serial;
    }
    return serials;
}

// The correlatives of the options against the largest numbers stored.
void verifyCounters(const Dirs &dirs)
{
    // Each correlative kept in `k9RMAConfig` must equal the largest number stored for its
    // documents.
    auto rma = openDb(dirs.rma);
    // Exactly one options row, so the single-value reads below cannot pick an arbitrary one.
    QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9RMAConfig")), 1);
    // Pending receptions have no number and are left out of the maximum.
    QCOMPARE(scalar(*rma, QStringLiteral("SELECT FC_RMA FROM k9RMAConfig")),
             scalar(*rma, QStringLiteral("SELECT MAX(CAST(RMA_CODIGO AS INTEGER)) FROM k9Recepcion "
                                         "WHERE RMA_CODIGO <> 'PENDIENTE'")));
    // Budgets (type 3) keep a correlative of their own, apart from the orders.
    QCOMPARE(scalar(*rma, QStringLiteral("SELECT FC_RMAPRESUPUESTO FROM k9RMAConfig")),
             scalar(*rma, QStringLiteral("SELECT MAX(CAST(FRI_DOCUMENTO AS INTEGER)) FROM k9RMAOperaciones WHERE FRI_TIPO = 3")));
    // Service, warranty and warranty-and-service orders share one correlative.
    QCOMPARE(scalar(*rma, QStringLiteral("SELECT FC_SERVICIO FROM k9RMAConfig")),
             scalar(*rma, QStringLiteral("SELECT MAX(CAST(FRI_DOCUMENTO AS INTEGER)) FROM k9RMAOperaciones "
                                         "WHERE FRI_TIPO IN (1, 2, 4)")));
    // The third-party correlative must equal the largest `FTR_CODIGO` in `k9RMADetalleTerceros`.
    QCOMPARE(scalar(*rma, QStringLiteral("SELECT FC_TERCEROS FROM k9RMAConfig")),
             scalar(*rma, QStringLiteral("SELECT MAX(CAST(FTR_CODIGO AS INTEGER)) FROM k9RMADetalleTerceros")));
    // Numbers are never used twice (a reception voided while pending never took one).
    QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT RMA_CODIGO) FROM k9Recepcion "
                                         "WHERE RMA_CODIGO NOT IN ('PENDIENTE', 'ANULADO')")),
             0);
    // `(FRI_TIPO = 3)` is 0 or 1, so a budget and an order may share a number ("5/1" and "5/0")
    // but two budgets, or two orders, may not.
    QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT FRI_DOCUMENTO || '/' || "
                                         "(FRI_TIPO = 3)) FROM k9RMAOperaciones")),
             0);
}

} // namespace

// Builds two workspaces once in `initTestCase`: the default demo and one filled at scale 1. Every
// test function reads these same files, so a test that wrote to them would change what the others
// see.
class DemoCompanyTest : public QObject
{
    Q_OBJECT

private:
    // Holds the default demo workspace. It lives until the test object is destroyed, so the
    // workspace stays in place for every test.
    std::unique_ptr<test::ScratchDir> m_scratch;
    // The database paths of the default demo, derived from the scratch root.
    std::unique_ptr<Dirs> m_dirs;
    // Holds the scale-1 workspace apart from the default one.
    std::unique_ptr<test::ScratchDir> m_scaledScratch;
    std::unique_ptr<Dirs> m_scaled; // the demo at scale 1

    // The module database with the company data attached as "d".
    std::shared_ptr<Database> moduleAndData(const Dirs &dirs)
    {
        // Attached as "d", so module tables and company tables join in one query. A failed attach
        // aborts the program, like `openDb`.
        auto rma = openDb(dirs.rma);
        if (!rma->attach(dirs.data, QStringLiteral("d")))
            qFatal("cannot attach %s", qPrintable(dirs.data));
        return rma;
    }

private slots:
    // Both workspaces are built here once; each build creates the empty workspace first and then
    // fills the demo into it.
    void initTestCase()
    {
        m_scratch = std::make_unique<test::ScratchDir>();
        // The workspace must exist before it can be filled: `aSecondFillOrABadCallIsRefused` shows
        // that filling a directory without one is refused.
        QVERIFY(createWorkspace(m_scratch->path()));
        const Status s = fillDemoCompany(m_scratch->path());
        QVERIFY2(s, qPrintable(s.message()));
        // The directories are taken only after the fill succeeded.
        m_dirs = std::make_unique<Dirs>(m_scratch->path());

        m_scaledScratch = std::make_unique<test::ScratchDir>();
        QVERIFY(createWorkspace(m_scaledScratch->path()));
        // Scale 1 makes the large volumes that `scaleMakesTheVolumes` and the largest-order test
        // count.
        const Status scaled = fillDemoCompany(m_scaledScratch->path(), 1);
        QVERIFY2(scaled, qPrintable(scaled.message()));
        m_scaled = std::make_unique<Dirs>(m_scaledScratch->path());
    }

    // Pins the byte layout of the price blob: 624 bytes, cost at 72, the taxable flag at byte 120,
    // and level k at 144 + 72·k with its detail price 24 bytes further on.
    void priceDataKeepsItsLayout()
    {
        PriceData data;
        data.cost = Money::fromRaw(720001);
        data.taxable = true;
        for (int k = 0; k < kPriceLevelCount; ++k) {
            // Every level gets a distinct raw value (level 1: 1000001 and 1000024, level 2:
            // 2000001 and 2000024), so a wrong offset or a swapped level shows up.
            data.prices[k] = Money::fromRaw(1000000 * (k + 1) + 1);
            data.detailPrices[k] = Money::fromRaw(1000000 * (k + 1) + 24);
        }
        const QByteArray image = encodePriceData(data);
        QCOMPARE(image.size(), 624);
        QCOMPARE(moneyAt(image, 72), data.cost);
        QCOMPARE(int(image[120]), 1);
        QCOMPARE(moneyAt(image, 144), data.prices[0]);
        QCOMPARE(moneyAt(image, 144 + 24), data.detailPrices[0]);
        // Index 4 is the fifth level: its price lies at 144 + 288 = 432 and its detail price at
        // 456.
        QCOMPARE(moneyAt(image, 144 + 72 * 4), data.prices[4]);
        QCOMPARE(moneyAt(image, 144 + 72 * 4 + 24), data.detailPrices[4]);
        QCOMPARE(decodePriceData(image).prices, data.prices);
        QCOMPARE(decodePriceData(image).detailPrices, data.detailPrices);
        // An image far shorter than the layout decodes as not taxable.
        QVERIFY(!decodePriceData(QByteArray(10, '\0')).taxable);
    }

    // Tries a second fill, a negative scale and a directory with no workspace. The unchanged row
    // counts prove that a refused fill wrote nothing.
    void aSecondFillOrABadCallIsRefused()
    {
        auto data = openDb(m_dirs->data);
        auto rma = openDb(m_dirs->rma);
        const qint64 customers = scalar(*data, QStringLiteral("SELECT COUNT(*) FROM SClientes"));
        const qint64 receptions = scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9Recepcion"));
        QVERIFY(!fillDemoCompany(m_scratch->path()));
        QVERIFY(!fillDemoCompany(m_scratch->path(), -1));
        QCOMPARE(scalar(*data, QStringLiteral("SELECT COUNT(*) FROM SClientes")), customers);
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9Recepcion")), receptions);

        // A fresh scratch directory has no workspace, so the fill has nothing to write into.
        test::ScratchDir empty;
        QVERIFY(!fillDemoCompany(empty.path()));
    }

    void customersHaveTheirIdentity()
    {
        auto data = openDb(m_dirs->data);
        // A letter J, V or G, eight digits, then one check digit, separated by dashes.
        const QRegularExpression rif(QStringLiteral("^[JVG]-\\d{8}-\\d$"));
        // A 0 with three more digits, a dash, then seven digits.
        const QRegularExpression phone(QStringLiteral("^0\\d{3}-\\d{7}$"));
        Query q(*data);
        QVERIFY(q.run(QStringLiteral("SELECT * FROM SClientes")));
        int rows = 0;
        while (q.next()) {
            ++rows;
            const QString code = q.text(QStringLiteral("FC_CODIGO"));
            QVERIFY2(rif.match(q.text(QStringLiteral("FC_RIF"))).hasMatch(), qPrintable(code));
            QVERIFY2(phone.match(q.text(QStringLiteral("FC_TELEFONO"))).hasMatch(), qPrintable(code));
            QVERIFY2(!q.text(QStringLiteral("FC_DESCRIPCION")).isEmpty(), qPrintable(code));
            QVERIFY2(!q.text(QStringLiteral("FC_DIRECCION1")).isEmpty(), qPrintable(code));
            QCOMPARE(q.integer(QStringLiteral("FC_STATUS")), DemoCodes::activeStatus);
        }
        // Guards against an empty table, which would let every check in the loop pass without
        // running.
        QVERIFY(rows > 0);
        // Only some customers need a NIT; at least one must have it.
        QVERIFY(scalar(*data, QStringLiteral("SELECT COUNT(*) FROM SClientes WHERE FC_NIT <> ''")) > 0);
    }

    // `condition` selects products by the category's stock handling; `stocked` expects
    // service-warehouse rows; `detailed` expects those rows to name a lot or a size/colour.
    void productsOfEveryStockHandling_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("stocked");
        QTest::addColumn<bool>("detailed");
        QTest::newRow("plain") << QStringLiteral("FD_MANEJOINVENTARIO = 0 AND FD_CLASIFICACION = 0") << true << false;
        QTest::newRow("lots") << QStringLiteral("FD_MANEJOINVENTARIO = 1 AND FD_CLASIFICACION = 0") << true << true;
        QTest::newRow("sizes and colours") << QStringLiteral("FD_MANEJOINVENTARIO = 2 AND FD_CLASIFICACION = 0")
                                           << true << true;
        // Any nonzero classification is a service, with no stock rows anywhere.
        QTest::newRow("service") << QStringLiteral("FD_CLASIFICACION <> 0") << false << false;
    }

    // For every product of one stock handling, checks its price blob and its rows in the service
    // warehouse.
    void productsOfEveryStockHandling()
    {
        QFETCH(QString, condition);
        QFETCH(bool, stocked);
        QFETCH(bool, detailed);
        auto data = openDb(m_dirs->data);
        const QStringList codes = column(*data, QStringLiteral("SELECT FI_CODIGO FROM SInventario JOIN SCategoria "
                                                               "ON FD_CODIGO = FI_CATEGORIA WHERE ")
                                                    + condition);
        QVERIFY(!codes.isEmpty());
        // Only the "sizes and colours" condition contains "= 2", so this picks out that data row.
        const bool sizes = condition.contains(u"= 2");
        for (const QString &code : codes) {
            Query price(*data);
            // The price data lives in `SFixed` rows of type 'B', keyed by product code.
            QVERIFY(price.run(QStringLiteral("SELECT FX_COSTOS FROM SFixed WHERE FX_TIPO = 'B' AND FX_CODIGO = :c"),
                              {{QStringLiteral("c"), code}}));
            QVERIFY2(price.next(), qPrintable(code));
            const QByteArray image = price.blob(QStringLiteral("FX_COSTOS"));
            QCOMPARE(image.size(), kPriceDataSize);
            // Levels count from 1 in `priceLevelOffset` but from 0 in `prices`, so level 1 must
            // read back as `prices[0]`.
            const Money level1 = moneyAt(image, priceLevelOffset(1));
            QVERIFY2(level1 > Money(), qPrintable(code));
            QCOMPARE(decodePriceData(image).prices[0], level1);
            // Size/colour products must also carry a detail price for level 1.
            if (sizes)
                QVERIFY2(moneyAt(image, priceLevelOffset(1) + kPriceDetailOffset) > Money(), qPrintable(code));

            const QVariantMap key = {{QStringLiteral("c"), code}, {QStringLiteral("w"), DemoCodes::serviceWarehouse}};
            // `FT_TIPO = 4` rows of the service warehouse are the stock that the line entry looks
            // up.
            const qint64 rows = scalar(*data, QStringLiteral("SELECT COUNT(*) FROM SInvDep WHERE FT_TIPO = 4 AND "
                                                             "FT_CODIGODEPOSITO = :w AND FT_CODIGOPRODUCTO = :c"),
                                       key);
            // One plain part is kept in the main warehouse only.
            QCOMPARE(rows > 0, stocked && code != DemoCodes::partWithoutServiceStock());
            // Plain products and services have no lot or size/colour to check.
            if (!detailed)
                continue;
            // Every detail row names its lot or size/colour; a lot row names its Sinvlote row.
            QCOMPARE(scalar(*data, QStringLiteral("SELECT COUNT(*) FROM SInvDep WHERE FT_TIPO = 4 AND FT_CODIGODEPOSITO = :w "
                                                  "AND FT_CODIGOPRODUCTO = :c AND FT_LOTE <> ''"),
                            key),
                     rows);
            // Lots only: each stock row must join its `Sinvlote` row by product, lot and lot key,
            // with a positive price. A count below `rows` means a lot row without one.
            if (!sizes)
                QCOMPARE(scalar(*data, QStringLiteral("SELECT COUNT(*) FROM SInvDep JOIN Sinvlote ON FL_CODIGOPRODUCTO = "
                                                      "FT_CODIGOPRODUCTO AND FL_LOTE = FT_LOTE AND FL_AUTOINCREMENT = "
                                                      "FT_LOTEAUTOINCREMENT WHERE FT_TIPO = 4 AND FT_CODIGODEPOSITO = :w "
                                                      "AND FT_CODIGOPRODUCTO = :c AND FL_PRECIOSINIMPUESTO > 0"),
                                key),
                         rows);
        }
        // At least one product keeps stock with decimals.
        QVERIFY(scalar(*data, QStringLiteral("SELECT COUNT(*) FROM SInventario WHERE FI_EXISTDECIMAL = 1")) > 0);
    }

    void stockInTheServiceDeposit()
    {
        auto data = openDb(m_dirs->data);
        // The warehouse is bound as a number here, but the serial check below passes it as a
        // string, as `FS_DEPOSITO` is compared with text throughout this file.
        QVERIFY(scalar(*data, QStringLiteral("SELECT COUNT(*) FROM SInvDep WHERE FT_TIPO = 4 AND FT_CODIGODEPOSITO = :w "
                                             "AND FT_EXISTENCIA > 0"),
                       {{QStringLiteral("w"), DemoCodes::serviceWarehouse}})
                > 0);
        // Serials of parts kept there, for the line entry's serial choice.
        QVERIFY(scalar(*data, QStringLiteral("SELECT COUNT(*) FROM Sseriales WHERE FS_TIPO = 2 AND FS_DEPOSITO = :w"),
                       {{QStringLiteral("w"), QString::number(DemoCodes::serviceWarehouse)}})
                > 0);
    }

    // Period 0 is the current data; periods 1 and 2 are history databases.
    void soldSerialsAreFoundInEveryPeriod_data()
    {
        QTest::addColumn<int>("period");
        QTest::newRow("current") << 0;
        QTest::newRow("PERIODO_1") << 1;
        QTest::newRow("PERIODO_2") << 2;
    }

    // A serial counts only if it passed every check in `soldSerials`, so an empty set also catches
    // mis-joined rows.
    void soldSerialsAreFoundInEveryPeriod()
    {
        QFETCH(int, period);
        QVERIFY(!soldSerials(*m_dirs, period).isEmpty());
    }

    void eachSoldSerialBelongsToOnePeriod()
    {
        // The history searches find a line by operation key and product: a key names one
        // operation in the whole company, whichever period holds it.
        auto keys = [](const QString &dir, const QString &table) {
            auto db = openDb(dir);
            const QStringList list = column(*db, QStringLiteral("SELECT DISTINCT FDI_OPERACION_AUTOINCREMENT FROM ") + table);
            return QSet<QString>(list.begin(), list.end());
        };
        const QSet<QString> currentKeys = keys(m_dirs->data, QStringLiteral("SDetalleVenta"));
        const QSet<QString> keys1 = keys(m_dirs->period(1), QStringLiteral("HIST_SDetalleVenta"));
        const QSet<QString> keys2 = keys(m_dirs->period(2), QStringLiteral("HIST_SDetalleVenta"));
        // Non-empty sets first, so the disjointness checks below cannot pass vacuously.
        QVERIFY(!currentKeys.isEmpty() && !keys1.isEmpty() && !keys2.isEmpty());
        QVERIFY(!currentKeys.intersects(keys1));
        QVERIFY(!currentKeys.intersects(keys2));
        QVERIFY(!keys1.intersects(keys2));

        const QSet<QString> current = soldSerials(*m_dirs, 0);
        const QSet<QString> last = soldSerials(*m_dirs, 1);
        const QSet<QString> before = soldSerials(*m_dirs, 2);
        // One laptop of last year was taken back and sold again this year.
        QCOMPARE((QSet<QString>(current) &= last).size(), 1);
        QVERIFY(!current.intersects(before));
        QVERIFY(!last.intersects(before));
        auto data = openDb(m_dirs->data);
        // The sets add up to every kind-9 row only if each row was found. The laptop resold this
        // year has two rows and counts once in each of two periods; a serial repeated within one
        // period would make the sum fall short.
        QCOMPARE(qint64(current.size() + last.size() + before.size()),
                 scalar(*data, QStringLiteral("SELECT COUNT(*) FROM Sseriales WHERE FS_TIPO = 9")));
    }

    void everySoldSerialHasALineOfItsOwnProduct()
    {
        // The serial search finds a serial's line by operation key, document and product.
        auto data = openDb(m_dirs->data);
        // Counts serial rows whose document is among this period's lines yet have no line with the
        // same key, document and product. The `IN` clause leaves out serials of history documents.
        QCOMPARE(scalar(*data, QStringLiteral(
                                   "SELECT COUNT(*) FROM Sseriales S WHERE S.FS_TIPO = 9 AND NOT EXISTS (SELECT 1 FROM "
                                   "SDetalleVenta D WHERE D.FDI_OPERACION_AUTOINCREMENT = S.FS_OPERACIONAUTOINCREMENT "
                                   "AND D.FDI_DOCUMENTO = S.FS_DOCUMENTO AND D.FDI_CODIGO = S.FS_CODIGOP) "
                                   "AND S.FS_DOCUMENTO IN (SELECT FDI_DOCUMENTO FROM SDetalleVenta)")),
                 0);
        // This period has an invoice with two serialed products, and one with two lines of
        // one serialed product.
        const QString perInvoice = QStringLiteral(
            "SELECT COUNT(*) FROM (SELECT FS_DOCUMENTO FROM Sseriales S WHERE S.FS_TIPO = 9 AND EXISTS (SELECT 1 FROM "
            "SDetalleVenta D WHERE D.FDI_DOCUMENTO = S.FS_DOCUMENTO) GROUP BY FS_DOCUMENTO HAVING COUNT(*) = 2 AND "
            "COUNT(DISTINCT FS_CODIGOP) = :products)");
        // With `:products` = 2, an invoice holding two serials of two different products.
        QVERIFY(scalar(*data, perInvoice, {{QStringLiteral(":products"), 2}}) >= 1);
        // With `:products` = 1, an invoice holding two serials of the same product.
        QVERIFY(scalar(*data, perInvoice, {{QStringLiteral(":products"), 1}}) >= 1);
    }

    void receivedItemsNameTheirSale()
    {
        auto rma = openDb(m_dirs->rma);
        // The company data is attached as "d" so that items can be checked against `d.Sseriales`.
        QVERIFY(rma->attach(m_dirs->data, QStringLiteral("d")));
        // Some items must name an invoice, so the check below is not empty.
        QVERIFY(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9DetalleRecepcion WHERE RMD_DOCFACT <> ''")) > 0);
        // Every item that names an invoice must match a sold serial row of that document, serial
        // and product.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9DetalleRecepcion I JOIN k9Recepcion R ON "
                                             "R.RMA_AUTOINC = I.RMD_AUTOINCRMA WHERE I.RMD_DOCFACT <> '' AND NOT EXISTS "
                                             "(SELECT 1 FROM d.Sseriales S WHERE S.FS_DOCUMENTO = I.RMD_DOCFACT AND "
                                             "S.FS_SERIAL = I.RMD_SERIAL AND S.FS_CODIGOP = I.RMD_CODPRODUCTO)")),
                 0);
    }

    // The service inventory shows a department SCategoria does not have by its code: the demo
    // keeps one such product, named by no document, so that it can also be deleted.
    void oneServiceProductHasADepartmentOutsideTheCategories()
    {
        auto rma = openDb(m_dirs->rma);
        QVERIFY(rma->attach(m_dirs->data, QStringLiteral("d")));
        // Exactly one service product has a category code with no `SCategoria` row.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9RMAInventario P WHERE NOT EXISTS (SELECT 1 FROM "
                                             "d.SCategoria C WHERE C.FD_CODIGO = P.FIR_CATEGORIA)")),
                 1);
        // That product must appear on no reception item, or deleting it would leave items pointing
        // at nothing.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9RMAInventario P WHERE NOT EXISTS (SELECT 1 FROM "
                                             "d.SCategoria C WHERE C.FD_CODIGO = P.FIR_CATEGORIA) AND EXISTS (SELECT 1 "
                                             "FROM k9DetalleRecepcion WHERE RMD_CODPRODUCTO = P.FIR_CODIGO)")),
                 0);
    }

    void usersAndPasswords()
    {
        auto data = openDb(m_dirs->data);
        const QList<QPair<QString, QString>> users = {{DefaultUsers::admin(), DefaultUsers::adminPassword()},
                                                      {DefaultUsers::master(), DefaultUsers::masterPassword()},
                                                      {DemoCodes::seller(), DemoCodes::sellerPassword()}};
        // A list comparison also proves that there is exactly one user row per name.
        for (const auto &[name, password] : users)
            QCOMPARE(column(*data, QStringLiteral("SELECT Clave FROM Susuarios WHERE Nombre = :n"),
                            {{QStringLiteral("n"), name}}),
                     QStringList{CodificarClave(password)});

        Query q(*data);
        QVERIFY(q.run(QStringLiteral("SELECT * FROM Susuarios WHERE Nombre = :n"),
                      {{QStringLiteral("n"), DemoCodes::seller()}}));
        QVERIFY(q.next());
        // The seller is the user without administrative access.
        QVERIFY(!q.boolean(QStringLiteral("AccesoAdm")));
        QCOMPARE(q.integer(QStringLiteral("Status")), 0);
        // `Jornada` and `Horario` are compared as whole strings of '1' characters of fixed length.
        QCOMPARE(q.text(QStringLiteral("Jornada")), QStringLiteral("1111111"));
        QCOMPARE(q.text(QStringLiteral("Horario")), QString(168, u'1'));
        const QDate today = QDate::currentDate();
        // The account was not created in the future and has not expired yet.
        QVERIFY(q.date(QStringLiteral("FechaCreación")) <= today);
        QVERIFY(q.date(QStringLiteral("FechaCaduca")) >= today);
        // The directories stored for the user must be the workspace layout's.
        QCOMPARE(q.text(QStringLiteral("Directorio_Datos")), Layout::data());
        QCOMPARE(q.text(QStringLiteral("Directorio_Formatos")), Layout::formats());
        QCOMPARE(q.text(QStringLiteral("Directorio_Reportes")), Layout::reports());
        // Only the blob's length is checked, not its contents.
        QCOMPARE(q.blob(QStringLiteral("FlagTransaccion")).size(), 20088);
    }

    void optionsPointAtTheDemo()
    {
        auto rma = openDb(m_dirs->rma);
        QVERIFY(rma->attach(m_dirs->data, QStringLiteral("d")));
        // Exactly one options row, so the joins below match one row at most.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9RMAConfig")), 1);
        // The configured service warehouse must exist under its expected description.
        QCOMPARE(column(*rma, QStringLiteral("SELECT FDP_DESCRIPCION FROM d.SDepositos JOIN k9RMAConfig "
                                             "ON FDP_CODIGO = FC_DEPOSITOSERV")),
                 QStringList{QStringLiteral("Depósito de Servicio")});
        // The configured petty cash must be a box of `SCajaMaestro`.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM d.SCajaMaestro JOIN k9RMAConfig ON FMC_CODE = "
                                             "FC_CODECAJACHICA")),
                 1);
        // The revision item is a service of the host inventory.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9RMAConfig JOIN d.SInventario ON FI_CODIGO = "
                                             "FC_ITEMREVISION JOIN d.SCategoria ON FD_CODIGO = FI_CATEGORIA WHERE "
                                             "FD_CLASIFICACION <> 0")),
                 1);
        // `FC_PRECIOPIEZASERV` must be stored as exactly 1.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT FC_PRECIOPIEZASERV FROM k9RMAConfig")), 1);
        // `AND` yields 1 only when both reminder flags are set.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT FC_AVISOTAREA AND FC_AVISOCITAS FROM k9RMAConfig")), 1);
        // The revision amount must be positive.
        QVERIFY(scalar(*rma, QStringLiteral("SELECT FC_MTOREVISION FROM k9RMAConfig")) > 0);
        // The default currency is kept beside the others.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM d.SMoneda JOIN d.SSistema ON FM_CODE = MONEDA_DEFECTO")), 1);
        // Other currencies must exist besides the default.
        QVERIFY(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM d.SMoneda")) > 1);
    }

    void everyBoxHasItsMovementTable()
    {
        auto data = openDb(m_dirs->data);
        const QStringList boxes = column(*data, QStringLiteral("SELECT FMC_CODE FROM SCajaMaestro"));
        // At least two boxes exist, so more than one movement table is checked.
        QVERIFY(boxes.size() >= 2);
        for (const QString &box : boxes)
            QVERIFY2(data->hasTable(pettyCashTable(box.toInt()).name), qPrintable(box));
        // The advances taken went into the module's box, which names its next movement.
        const QString movements = pettyCashTable(DemoCodes::servicePettyCash).name;
        // The module's box must hold the advances taken, so it cannot be empty.
        QVERIFY(scalar(*data, QStringLiteral("SELECT COUNT(*) FROM ") + movements) > 0);
        // The correlative names the next movement: documents up to 12 mean a correlative of 13.
        QCOMPARE(scalar(*data, QStringLiteral("SELECT FMC_CORRELATIVO FROM SCajaMaestro WHERE FMC_CODE = 1")),
                 scalar(*data, QStringLiteral("SELECT MAX(CAST(FC_DOCUMENTO AS INTEGER)) + 1 FROM ") + movements));
    }

    void documentsOfEveryKind()
    {
        auto rma = openDb(m_dirs->rma);
        // Each reception status the windows show must occur at least once; a failure names the
        // missing status.
        for (int status : {1, 2, 3, 4, 10})
            QVERIFY2(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9Recepcion WHERE RMA_STATUSDOC = :s"),
                            {{QStringLiteral("s"), status}})
                         > 0,
                     qPrintable(QString::number(status)));
        // A pending reception has no number; its items say so too, and keep saying so once it
        // is voided ("ANULADO"). The items of an annulled processed reception are returned (9);
        // those of a finished order stay in service (4) until it is delivered.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9Recepcion WHERE (RMA_STATUSDOC = 1) <> "
                                             "(RMA_CODIGO = 'PENDIENTE')")),
                 0);
        // An item carries its reception's number and status, with exceptions. Items of a voided
        // pending reception keep "PENDIENTE" and status 10. A numbered reception with status 10
        // gives its items 9. Status 7 gives its items 4. For example, reception "15" at status 10
        // has items numbered "15" at status 9.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9DetalleRecepcion JOIN k9Recepcion ON RMA_AUTOINC = "
                                             "RMD_AUTOINCRMA WHERE RMD_CODIGORMA <> CASE WHEN RMA_CODIGO = 'ANULADO' THEN "
                                             "'PENDIENTE' ELSE RMA_CODIGO END OR RMD_STATUS <> CASE WHEN RMA_STATUSDOC = 10 "
                                             "AND RMA_CODIGO <> 'ANULADO' THEN 9 WHEN RMA_STATUSDOC = 7 THEN 4 ELSE "
                                             "RMA_STATUSDOC END")),
                 0);
        // Both service orders (1) and budgets (3) must exist.
        for (int type : {1, 3})
            QVERIFY(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9RMAOperaciones WHERE FRI_TIPO = :t"),
                           {{QStringLiteral("t"), type}})
                    > 0);
        // Operation lines point at their header and at an item of the operation's reception.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9DetalleOperaciones L JOIN k9RMAOperaciones O ON "
                                             "O.FRI_AUTOINCREMENT = L.FDI_CODAUTOINC JOIN k9DetalleRecepcion I ON "
                                             "I.RMD_CODIGO = L.FDI_RMDCODIGO WHERE I.RMD_CODIGORMA = O.FRI_DOCRMA")),
                 scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9DetalleOperaciones")));
        // Appointments, tasks and the service inventory must not be empty.
        QVERIFY(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9RMACitas")) > 0);
        QVERIFY(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9RMATareas")) > 0);
        QVERIFY(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9RMAInventario")) > 0);
        // Run last, after the documents above were found.
        verifyCounters(*m_dirs);
    }

    // Checks that every fixed-size blob has its full length, and that the payments decode to the
    // amounts stored beside them.
    void blobsAreWrittenWhole()
    {
        auto rma = openDb(m_dirs->rma);
        // Processed receptions: neither pending nor voided while pending ("ANULADO").
        const QString processed = QStringLiteral(" RMA_CODIGO NOT IN ('PENDIENTE', 'ANULADO')");
        // `IS NOT` also counts a NULL blob; `<>` would yield NULL and skip that row.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9Recepcion WHERE LENGTH(RMA_FORMAPAGO) IS NOT 1680 AND")
                                  + processed),
                 0);
        // Every item has a components blob of exactly 119220 bytes.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9DetalleRecepcion WHERE LENGTH(RMD_COMPONENTES) IS NOT "
                                             "119220")),
                 0);
        // Operations must hold both the contact blob and the payment blob at full length.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9RMAOperaciones WHERE LENGTH(FRI_CONTACTO) IS NOT 5600 "
                                             "OR LENGTH(FRI_FORMADEPAGO) IS NOT 1680")),
                 0);
        // What was paid at reception is the revision with tax and the advance, but for what a
        // budget's payment added to the advance later.
        Query q(*rma);
        // The advance paid at reception is the stored advance less the payments of that RMA's
        // budgets, or nothing when there are none. With an advance of 50 and a budget payment of
        // 20, 30 was received at reception.
        QVERIFY(q.run(QStringLiteral("SELECT *, RMA_ADELANTO - COALESCE((SELECT SUM(FRI_MONTOPAGADO) FROM k9RMAOperaciones"
                                     " WHERE FRI_DOCRMA = RMA_CODIGO AND FRI_TIPO = 3), 0) AS RECEIVEDADVANCE"
                                     " FROM k9Recepcion WHERE")
                      + processed));
        int paid = 0;
        while (q.next()) {
            Money sum;
            // The decoded payment slots must add up to the revision total plus that received
            // advance.
            for (const PaymentSlot &slot : decodePaymentSlots(q.blob(QStringLiteral("RMA_FORMAPAGO"))))
                sum += slot.amount;
            QCOMPARE(sum, q.money(QStringLiteral("RMA_MONTOTOTALREV")) + q.money(QStringLiteral("RECEIVEDADVANCE")));
            // A `bool` adds 1 for each reception that took money.
            paid += sum > Money();
        }
        QVERIFY(paid > 0);
        Query items(*rma);
        QVERIFY(items.run(QStringLiteral("SELECT RMD_COMPONENTES FROM k9DetalleRecepcion")));
        int components = 0;
        // The components decode, and at least one item lists some.
        while (items.next())
            components += int(decodeComponents(items.blob(QStringLiteral("RMD_COMPONENTES"))).size());
        QVERIFY(components > 0);
    }

    // Checks the scale-1 workspace for volume: over 1000 customers, products, sold serials and
    // receptions, and complete links between them.
    void scaleMakesTheVolumes()
    {
        const Dirs &dirs = *m_scaled;
        auto data = openDb(dirs.data);
        auto rma = openDb(dirs.rma);
        QVERIFY(scalar(*data, QStringLiteral("SELECT COUNT(*) FROM SClientes")) >= 1000);
        QVERIFY(scalar(*data, QStringLiteral("SELECT COUNT(*) FROM SInventario")) >= 1000);
        // Every product must have a full 624-byte price blob, even at volume.
        QCOMPARE(scalar(*data, QStringLiteral("SELECT COUNT(*) FROM SInventario WHERE FI_CODIGO NOT IN "
                                              "(SELECT FX_CODIGO FROM SFixed WHERE FX_TIPO = 'B' AND LENGTH(FX_COSTOS) = 624)")),
                 0);
        qsizetype sold = 0;
        // The loop runs to `kHistoryPeriods` inclusive, so the current period and every history
        // period must each have sales.
        for (int period = 0; period <= Layout::kHistoryPeriods; ++period) {
            const qsizetype inPeriod = soldSerials(dirs, period).size();
            QVERIFY(inPeriod > 0);
            sold += inPeriod;
        }
        QVERIFY(sold >= 1000);
        QVERIFY(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9Recepcion")) >= 1000);
        // 1-3 items each (and one more for an RMA that brings a product back), but for the
        // computer lab of the largest service order.
        QCOMPARE(column(*rma, QStringLiteral("SELECT n FROM (SELECT RMD_AUTOINCRMA, COUNT(*) AS n FROM "
                                             "k9DetalleRecepcion GROUP BY RMD_AUTOINCRMA) WHERE n > 4")),
                 QStringList{QStringLiteral("20")});
        // Every reception has at least one item.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9Recepcion WHERE RMA_AUTOINC NOT IN "
                                             "(SELECT RMD_AUTOINCRMA FROM k9DetalleRecepcion)")),
                 0);
        // There must be operations for at least a third of the receptions.
        QVERIFY(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9RMAOperaciones")) * 3
                >= scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9Recepcion")));
        // Every operation has at least one line.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT NOT IN "
                                             "(SELECT FDI_CODAUTOINC FROM k9DetalleOperaciones)")),
                 0);
        // The same correlatives are checked at volume.
        verifyCounters(dirs);
    }

    // What the service window's "Presupuestos" list offers: the one totalized budget no
    // service order has taken. Its RMA waits in "Presupuestado" with no order, and the
    // customer turned down every line of one product between two approved ones.
    void aTotalizedBudgetIsFreeForAServiceOrder()
    {
        auto rma = openDb(m_dirs->rma);
        Query q(*rma);
        // A budget (type 3), status 1, that no order has taken over (`FRI_PRESERV` NULL).
        QVERIFY(q.run(QStringLiteral("SELECT FRI_AUTOINCREMENT, FRI_DOCRMA FROM k9RMAOperaciones WHERE FRI_STATUS = 1 "
                                     "AND FRI_TIPO = 3 AND FRI_PRESERV IS NULL")));
        QVERIFY(q.next());
        const qint64 key = q.integer(QStringLiteral("FRI_AUTOINCREMENT"));
        const QString code = q.text(QStringLiteral("FRI_DOCRMA"));
        // Exactly one budget may match; a second row fails the test.
        QVERIFY(!q.next());
        q.finish();
        const QVariantMap rmaCode = {{QStringLiteral("r"), code}};
        const QVariantMap budget = {{QStringLiteral("k"), key}};
        // The budget's RMA waits at status 3.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT RMA_STATUSDOC FROM k9Recepcion WHERE RMA_CODIGO = :r"), rmaCode), 3);
        // No service order exists for that RMA yet.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9RMAOperaciones WHERE FRI_DOCRMA = :r AND FRI_TIPO = 1"),
                        rmaCode),
                 0);
        // At least two approved lines, and exactly one that is not approved.
        QVERIFY(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9DetalleOperaciones WHERE FDI_CODAUTOINC = :k AND "
                                            "FDI_STATUS = 1"),
                       budget)
                >= 2);
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9DetalleOperaciones WHERE FDI_CODAUTOINC = :k AND "
                                             "FDI_STATUS <> 1"),
                        budget),
                 1);
        // The items in the order the window lists them: one without an approved line, with
        // approved ones before and after it.
        QStringList approvedPerItem = column(*rma, QStringLiteral("SELECT (SELECT COUNT(*) FROM k9DetalleOperaciones WHERE "
                                                                  "FDI_CODAUTOINC = :k AND FDI_RMDCODIGO = RMD_CODIGO AND "
                                                                  "FDI_STATUS = 1) FROM k9DetalleRecepcion WHERE "
                                                                  "RMD_CODIGORMA = :r ORDER BY RMD_CODIGO"),
                                             {{QStringLiteral("k"), key}, {QStringLiteral("r"), code}});
        // The three items in `RMD_CODIGO` order: the middle one has no approved line, and the
        // items on either side have some.
        QCOMPARE(approvedPerItem.size(), 3);
        QCOMPARE(approvedPerItem[1], QStringLiteral("0"));
        QVERIFY(approvedPerItem[0] != u"0" && approvedPerItem[2] != u"0");
    }

    // The same rules are checked on the default demo and on the scale-1 workspace.
    void budgetsAreFreeOrTakenOver_data()
    {
        QTest::addColumn<bool>("scaled");
        QTest::newRow("demo") << false;
        QTest::newRow("scale 1") << true;
    }

    // A budget is free (FRI_PRESERV NULL, never 0 or "") until a service order takes it over
    // (-1); the order names it by key, belongs to the same RMA and holds its approved lines.
    void budgetsAreFreeOrTakenOver()
    {
        // Picks which workspace's module database to read.
        QFETCH(bool, scaled);
        auto rma = openDb(scaled ? m_scaled->rma : m_dirs->rma);
        // `typeof` also counts a stored text '-1' or 0, not only a wrong number; NULL and the
        // integer -1 are the only accepted values.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9RMAOperaciones WHERE FRI_TIPO = 3 AND "
                                             "FRI_PRESERV IS NOT NULL AND (typeof(FRI_PRESERV) <> 'integer' OR "
                                             "FRI_PRESERV <> -1)")),
                 0);
        // Pairs each taken budget with an order (type 1) whose `FRI_PRESERV` holds the budget's
        // key.
        const QString takenOver = QStringLiteral("FROM k9RMAOperaciones B JOIN k9RMAOperaciones S ON S.FRI_TIPO = 1 AND "
                                                 "S.FRI_PRESERV = B.FRI_AUTOINCREMENT WHERE B.FRI_TIPO = 3 AND "
                                                 "B.FRI_PRESERV = -1");
        const qint64 used = scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9RMAOperaciones WHERE FRI_TIPO = 3 AND "
                                                        "FRI_PRESERV = -1"));
        // The pair count must equal the taken-budget count, so no taken budget lacks its order.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) ") + takenOver), used);
        // Each pair must share the RMA, the budget must be at status 1 or 3, and the order's item
        // total must equal the budget's approved lines.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) ") + takenOver
                                  + QStringLiteral(" AND S.FRI_DOCRMA = B.FRI_DOCRMA AND B.FRI_STATUS IN (1, 3) AND "
                                                   "S.FRI_TOTALITEMS = (SELECT COUNT(*) FROM k9DetalleOperaciones WHERE "
                                                   "FDI_CODAUTOINC = B.FRI_AUTOINCREMENT AND FDI_STATUS = 1)")),
                 used);
        // Only the scale-1 workspace is large enough for the volume counts below.
        if (!scaled)
            return;
        // Each fate in volume: totalized and free, taken over after totalizing, and annulled
        // when an order took a budget still "Por Totalizar".
        for (const char *fate : {"FRI_STATUS = 1 AND FRI_PRESERV IS NULL", "FRI_STATUS = 1 AND FRI_PRESERV = -1",
                                 "FRI_STATUS = 3 AND FRI_PRESERV = -1"})
            QVERIFY2(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9RMAOperaciones WHERE FRI_TIPO = 3 AND ")
                                      + QLatin1String(fate))
                         >= 10,
                     fate);
    }

    void anAnnulledRmaKeepsItsBudget()
    {
        auto rma = openDb(m_dirs->rma);
        Query q(*rma);
        // Joins annulled receptions (status 10) to their budgets; only the first row found is
        // checked.
        QVERIFY(q.run(QStringLiteral("SELECT R.RMA_CODIGO, R.RMA_LOG, R.RMA_FECHATERMINO, O.FRI_STATUS FROM k9Recepcion R "
                                     "JOIN k9RMAOperaciones O ON O.FRI_DOCRMA = R.RMA_CODIGO AND O.FRI_TIPO = 3 WHERE "
                                     "R.RMA_STATUSDOC = 10")));
        QVERIFY(q.next());
        // The budget is at status 3, as an annulled RMA's budget.
        QCOMPARE(q.integer(QStringLiteral("FRI_STATUS")), 3);
        // The log's last paragraph, after the last blank CRLF line, must be the annulment entry.
        QVERIFY(q.text(QStringLiteral("RMA_LOG")).section(QStringLiteral("\r\n\r\n"), -1).startsWith(u"- RMA ANULADO :"));
        // The annulment sets the end date.
        QVERIFY(q.dateTime(QStringLiteral("RMA_FECHATERMINO")).isValid());
        QVERIFY(q.text(QStringLiteral("RMA_CODIGO")) != u"ANULADO"); // it was processed: it keeps its number
    }

    // `least` is the smallest count that the lookups need for each case.
    void theServiceDepositHasEveryKindOfPart_data()
    {
        // Each query counts what the part lookup and the serial choice of a line need; :w is
        // the service deposit.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("least");
        // A part must have a category and a 'B' price row to count.
        const QString part = QStringLiteral("SELECT COUNT(*) FROM SInventario JOIN SCategoria ON FD_CODIGO = FI_CATEGORIA "
                                            "JOIN SFixed ON FX_TIPO = 'B' AND FX_CODIGO = FI_CODIGO WHERE ");
        // `:w` is bound by the test function; stock means a row with positive quantity.
        const QString stocked = QStringLiteral(" AND EXISTS (SELECT 1 FROM SInvDep WHERE FT_TIPO = 4 AND FT_CODIGODEPOSITO "
                                               "= :w AND FT_CODIGOPRODUCTO = FI_CODIGO AND FT_EXISTENCIA > 0)");
        QTest::newRow("plain, in stock") << part + QStringLiteral("FD_MANEJOINVENTARIO = 0 AND FD_CLASIFICACION = 0")
                                                    + stocked
                                         << 1;
        QTest::newRow("plain, no stock row")
            << part + QStringLiteral("FD_MANEJOINVENTARIO = 0 AND FD_CLASIFICACION = 0 AND NOT EXISTS (SELECT 1 FROM "
                                     "SInvDep WHERE FT_TIPO = 4 AND FT_CODIGODEPOSITO = :w AND FT_CODIGOPRODUCTO = FI_CODIGO)")
            << 1;
        // A description starting with '?' marks the case; '?' is not a `LIKE` wildcard, so it
        // matches literally.
        QTest::newRow("price typed by hand") << part + QStringLiteral("FI_DESCRIPCION LIKE '?%' AND FD_MANEJOINVENTARIO = 0 "
                                                                      "AND FD_CLASIFICACION = 0")
                                                        + stocked
                                             << 1;
        QTest::newRow("service, no stock") << part + QStringLiteral("FD_CLASIFICACION <> 0 AND NOT EXISTS (SELECT 1 FROM "
                                                                    "SInvDep WHERE FT_TIPO = 4 AND FT_CODIGODEPOSITO = :w "
                                                                    "AND FT_CODIGOPRODUCTO = FI_CODIGO)")
                                           << 1;
        // One product with at least three priced lot rows in the service deposit.
        QTest::newRow("three priced lots")
            << QStringLiteral("SELECT COUNT(*) FROM (SELECT FT_CODIGOPRODUCTO FROM SInvDep JOIN Sinvlote ON "
                              "FL_CODIGOPRODUCTO = FT_CODIGOPRODUCTO AND FL_LOTE = FT_LOTE AND FL_AUTOINCREMENT = "
                              "FT_LOTEAUTOINCREMENT WHERE FT_TIPO = 4 AND FT_CODIGODEPOSITO = :w AND FL_PRECIOSINIMPUESTO > 0 "
                              "GROUP BY FT_CODIGOPRODUCTO HAVING COUNT(*) >= 3)")
            << 1;
        QTest::newRow("sizes and colours")
            << part + QStringLiteral("FD_MANEJOINVENTARIO = 2 AND EXISTS (SELECT 1 FROM SInvDep WHERE FT_TIPO = 4 AND "
                                     "FT_CODIGODEPOSITO = :w AND FT_CODIGOPRODUCTO = FI_CODIGO AND FT_LOTE <> '')")
            << 1;
        // `:w` is cast to text to compare with `FS_DEPOSITO`.
        const QString serials = QStringLiteral("SELECT COUNT(*) FROM Sseriales WHERE FS_TIPO = 2 AND FS_DEPOSITO = "
                                               "CAST(:w AS TEXT) AND ");
        // Two free serials, so a choice among several can be made.
        QTest::newRow("free part serials") << serials + QStringLiteral("FS_STATUS = 0") << 2;
        // Held by a pending sale, beside free serials of the same part.
        QTest::newRow("held part serial")
            << serials + QStringLiteral("FS_STATUS = 2 AND EXISTS (SELECT 1 FROM Sseriales F WHERE F.FS_TIPO = 2 AND "
                                        "F.FS_CODIGOP = Sseriales.FS_CODIGOP AND F.FS_STATUS = 0 AND F.FS_DEPOSITO = "
                                        "Sseriales.FS_DEPOSITO)")
            << 1;
        // Technicians are salespeople of classification 1.
        QTest::newRow("technicians") << QStringLiteral("SELECT COUNT(*) FROM SVendedores WHERE FV_CLASIFICACION = 1")
                                     << 2;
        // At least two suppliers must exist.
        QTest::newRow("suppliers") << QStringLiteral("SELECT COUNT(*) FROM SProveedor") << 2;
    }

    void theServiceDepositHasEveryKindOfPart()
    {
        QFETCH(QString, sql);
        QFETCH(int, least);
        auto data = openDb(m_dirs->data);
        QVariantMap values;
        // `w` is bound only when the query names it.
        if (sql.contains(u":w"))
            values.insert(QStringLiteral("w"), DemoCodes::serviceWarehouse);
        const qint64 found = scalar(*data, sql, values);
        // The count found goes into the failure message.
        QVERIFY2(found >= least, qPrintable(QString::number(found)));
    }

    // The benchmarks' largest service order: 200 finished lines over the 20 items of an RMA
    // in service, each line on an item of that RMA, with lots and part serials of the
    // service deposit and one revision charge.
    void theLargestServiceOrderHangsTogether()
    {
        // Uses the scale-1 workspace with the company data attached as "d".
        auto rma = moduleAndData(*m_scaled);
        // Exactly one operation may have exactly 200 lines.
        const QStringList keys = column(*rma, QStringLiteral("SELECT FDI_CODAUTOINC FROM k9DetalleOperaciones GROUP BY "
                                                             "FDI_CODAUTOINC HAVING COUNT(*) = 200"));
        QCOMPARE(keys.size(), 1);
        const QVariantMap order = {{QStringLiteral("k"), keys.first().toLongLong()}};
        auto count = [&](const QString &sql) { return scalar(*rma, sql, order); };
        // It is a service order (type 1) at status 2, on an RMA in service (status 4) with 20
        // products, and it records 200 items.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM k9RMAOperaciones JOIN k9Recepcion ON RMA_CODIGO = FRI_DOCRMA "
                                      "WHERE FRI_AUTOINCREMENT = :k AND FRI_TIPO = 1 AND FRI_STATUS = 2 AND "
                                      "RMA_STATUSDOC = 4 AND RMA_NROPRODUCTOS = 20 AND FRI_TOTALITEMS = 200")),
                 1);
        const QString lines = QStringLiteral("SELECT COUNT(*) FROM k9DetalleOperaciones L JOIN k9RMAOperaciones O ON "
                                             "O.FRI_AUTOINCREMENT = L.FDI_CODAUTOINC WHERE L.FDI_CODAUTOINC = :k");
        // All 200 lines are finished (status 3) and name a known technician.
        QCOMPARE(count(lines + QStringLiteral(" AND L.FDI_STATUS = 3 AND L.FDI_TECNICO IN (SELECT FV_CODIGO FROM "
                                              "d.SVendedores)")),
                 200);
        // Every line on an item of its RMA, under that item's product and serial; every item
        // has lines.
        QCOMPARE(count(lines + QStringLiteral(" AND EXISTS (SELECT 1 FROM k9DetalleRecepcion I WHERE I.RMD_CODIGO = "
                                              "L.FDI_RMDCODIGO AND I.RMD_CODIGORMA = O.FRI_DOCRMA AND I.RMD_CODPRODUCTO = "
                                              "L.FDI_CODIGO AND I.RMD_SERIAL = L.FDI_SSERIAL)")),
                 200);
        // The lines cover all 20 items of the RMA.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT FDI_RMDCODIGO) FROM k9DetalleOperaciones WHERE "
                                      "FDI_CODAUTOINC = :k")),
                 20);
        // 200 distinct line numbers within 1..200 means each number is used exactly once.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT FDI_LINEA) FROM k9DetalleOperaciones WHERE "
                                      "FDI_CODAUTOINC = :k AND FDI_LINEA BETWEEN 1 AND 200")),
                 200);
        // Lots and sizes/colours name a stock row of the service deposit; lots their price.
        const qint64 detailed = count(lines + QStringLiteral(" AND L.FDI_LOTE <> ''"));
        QVERIFY(detailed >= 20);
        // Each such line must name a stock row of the configured service deposit.
        QCOMPARE(count(lines + QStringLiteral(" AND L.FDI_LOTE <> '' AND EXISTS (SELECT 1 FROM d.SInvDep, k9RMAConfig "
                                              "WHERE FT_TIPO = 4 AND FT_CODIGODEPOSITO = FC_DEPOSITOSERV AND "
                                              "FT_CODIGOPRODUCTO = L.FDI_PIEZA AND FT_LOTE = L.FDI_LOTE)")),
                 detailed);
        // At least 10 of those lines name a real lot in `Sinvlote`.
        QVERIFY(count(lines + QStringLiteral(" AND EXISTS (SELECT 1 FROM d.Sinvlote WHERE FL_CODIGOPRODUCTO = L.FDI_PIEZA "
                                             "AND FL_LOTE = L.FDI_LOTE)"))
                >= 10);
        // Part serials: each one a serial of that part in the service deposit, none twice.
        const qint64 serialed = count(lines + QStringLiteral(" AND L.FDI_SERIALPIEZA <> ''"));
        // At least 20 lines carry a part serial.
        QVERIFY(serialed >= 20);
        // Each part serial belongs to that part in the service deposit.
        QCOMPARE(count(lines + QStringLiteral(" AND L.FDI_SERIALPIEZA <> '' AND EXISTS (SELECT 1 FROM d.Sseriales, "
                                              "k9RMAConfig WHERE FS_TIPO = 2 AND FS_CODIGOP = L.FDI_PIEZA AND FS_SERIAL = "
                                              "L.FDI_SERIALPIEZA AND FS_DEPOSITO = CAST(FC_DEPOSITOSERV AS TEXT))")),
                 serialed);
        // Distinct serials equal serialed lines, so no serial is used twice.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT FDI_SERIALPIEZA) FROM k9DetalleOperaciones WHERE "
                                      "FDI_CODAUTOINC = :k AND FDI_SERIALPIEZA <> ''")),
                 serialed);
        // Exactly one line charges the revision item at the configured revision amount.
        QCOMPARE(count(lines + QStringLiteral(" AND EXISTS (SELECT 1 FROM k9RMAConfig WHERE FC_ITEMREVISION = L.FDI_PIEZA "
                                              "AND FC_MTOREVISION = L.FDI_PRECIOPIEZA)")),
                 1);
        // The order's gross total minus the sum of its part prices must be 0.
        QCOMPARE(count(QStringLiteral("SELECT FRI_TOTALBRUTO - (SELECT SUM(FDI_PRECIOPIEZA) FROM k9DetalleOperaciones "
                                      "WHERE FDI_CODAUTOINC = :k) FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT = :k")),
                 0);
    }

    void helpOnBudgetsAndServiceOrders()
    {
        // The root is joined without a separator, so `root` must end with one.
        QFile help(m_dirs->root + QStringLiteral("K9HELP/k9RMA.hlp"));
        QVERIFY(help.open(QIODevice::ReadOnly));
        QSet<int> topics;
        // Only topics with text count as present.
        for (const HelpTopic &topic : parseHelpFile(QString::fromUtf8(help.readAll())))
            if (!topic.text.isEmpty())
                topics << topic.number;
        QVERIFY(topics.contains(50)); // the budget window's help context
        QVERIFY(topics.contains(80)); // the service window's
    }
};

// Runs the tests without a GUI application, since no window is opened here.
QTEST_GUILESS_MAIN(DemoCompanyTest)
#include "tst_democompany.moc"
