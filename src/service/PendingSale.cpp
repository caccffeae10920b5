/*
 * Writes the pending sale of a service document into the host's inventory tables. writePendingSale
 * gathers the lines that name a part and appends the revision line from revisionLine. It then
 * inserts one SOperacionInv header and one SDetalleVenta row per line, and for a line with a part
 * serial calls writeSerial to hold or add its SSeriales row. Each detail row's FDI_SERIALNUMBER is
 * drawn from a RandomSource and checked against a SaleSerialNumbers set, which is read from
 * SDetalleVenta once and grows with every number drawn. The first failing statement ends the
 * write, and its Status is returned.
 */
#include "service/PendingSale.h"

#include "core/BlobImages.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "service/SqlRows.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSet>
#include <QSysInfo>

namespace k9 {

namespace {

// Written as FTI_DOCUMENTO of the header and as FDI_DOCUMENTO of every detail row.
const QString kPending = QStringLiteral("PENDIENTE");
constexpr int kSaleType = 11;
constexpr int kSaleStatus = 2;
// SSeriales: the rows of products in stock, the rows a pending sale inserts, and the status
// of a serial held by a pending sale.
constexpr int kStockSerialKind = 2;
// Kind of the rows inserted for a serial that has no stock row; writeSerial also searches this
// kind for serials another sale already holds.
constexpr int kSaleSerialKind = 15;
// FS_STATUS written on every serial row a sale takes; finding it already on a row makes
// writeSerial refuse the serial.
constexpr int kSerialHeld = 2;
constexpr int kPriceOrigin = 3;

// The production RandomSource: QRandomGenerator::bounded gives a value in [0, bound), which is
// what below promises.
class SystemRandom : public RandomSource
{
public:
    qint64 below(qint64 bound) override { return QRandomGenerator::global()->bounded(bound); }
};

// Wraps Money in a QVariant so it can be bound as a field value.
QVariant money(Money m)
{
    return QVariant::fromValue(m);
}

// Midnight of the current date, used for the header's emission date and each line's operation
// date.
QDateTime today()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

// The time of day as a fraction of a day, kept as money.
Money timeOfDay()
{
    // Milliseconds since midnight divided by the milliseconds in a day: at noon, 43200000 /
    // 86400000 gives 0.5.
    return Money::fromDouble(QTime::currentTime().msecsSinceStartOfDay() / 86400000.0);
}

// Failure text that names the serial and the part, with `why` appended as UTF-8.
Status serialFailure(const TPresupuesto &line, const char *why)
{
    return Status::failure(QStringLiteral("El serial ") + line.partSerial + QStringLiteral(" de ") + line.partCode
                           + QString::fromUtf8(why));
}

// The serial row a sale line takes: the stock row the picker offered (product, serial, the
// stock kind, the service deposit), edited; or, for a serial the picker did not give, a new
// row. A serial another pending sale holds, or one that left the deposit since it was chosen,
// fails the sale.
Status writeSerial(Database &db, const ModuleOptions &opts, const TPresupuesto &line, qint64 saleSerial,
                   qint64 lineKey)
{
    // Looks for stock rows of this serial in the service deposit, whose number is bound as text.
    // Rows come in key order, so the first one has the lowest key.
    Query q(db);
    if (Status s = q.run(QStringLiteral("SELECT FS_AUTOINCREMENT, FS_STATUS FROM datos.SSeriales"
                                        " WHERE FS_TIPO = :kind AND FS_CODIGOP = :part AND FS_SERIAL = :serial"
                                        " AND FS_DEPOSITO = :deposit ORDER BY FS_AUTOINCREMENT"),
                         {{QStringLiteral(":kind"), kStockSerialKind},
                          {QStringLiteral(":part"), line.partCode},
                          {QStringLiteral(":serial"), line.partSerial},
                          {QStringLiteral(":deposit"), QString::number(opts.FC_DEPOSITOSERV)}});
        !s)
        return s;
    qint64 rowKey = 0;
    int rowStatus = 0;
    while (q.next()) {
        const qint64 key = q.integer(QStringLiteral("FS_AUTOINCREMENT"));
        // The first row is taken unless a later row carries the key the picker gave, which then
        // wins. With keys 4 and 9, a partSerialKey of 9 chooses 9 and a partSerialKey of 0 chooses
        // 4.
        if (rowKey == 0 || key == line.partSerialKey) {
            rowKey = key;
            rowStatus = int(q.integer(QStringLiteral("FS_STATUS")));
        }
    }
    // next() returning false may mean a read error instead of the end, so lastStatus is checked
    // before the chosen key is trusted.
    if (!q.lastStatus())
        return q.lastStatus();
    // The select is ended before q or the table is used again.
    q.finish();

    // Fields written on both paths: the sale's random line number, the line cost as sale price,
    // the detail row's key and the held status.
    const sqlrows::Fields sold{
        {QStringLiteral("FS_RANDOMITEM"), saleSerial},
        {QStringLiteral("FS_PRECIOVENTA"), money(line.cost)},
        {QStringLiteral("FS_OPERACIONAUTOINCREMENT"), lineKey},
        {QStringLiteral("FS_STATUS"), kSerialHeld},
    };
    // A stock row that was found is edited in place, unless it already carries the held status.
    if (rowKey != 0) {
        if (rowStatus == kSerialHeld)
            return serialFailure(line, " ya está en otra venta pendiente.");
        return sqlrows::update(db, QStringLiteral("datos.SSeriales"), sold, QStringLiteral("FS_AUTOINCREMENT"), rowKey);
    }
    // There is no stock row, yet the picker had given one (key > 0), so the serial has left the
    // deposit since it was chosen.
    if (line.partSerialKey > 0)
        return serialFailure(line, " ya no está en el depósito de servicio.");
    // A serial with no stock row and no picker key is refused if a sale-kind row of the same part
    // and serial is already held.
    if (Status s = q.run(QStringLiteral("SELECT 1 FROM datos.SSeriales WHERE FS_TIPO = :kind AND FS_CODIGOP = :part"
                                        " AND FS_SERIAL = :serial AND FS_STATUS = :held"),
                         {{QStringLiteral(":kind"), kSaleSerialKind},
                          {QStringLiteral(":part"), line.partCode},
                          {QStringLiteral(":serial"), line.partSerial},
                          {QStringLiteral(":held"), kSerialHeld}});
        !s)
        return s;
    const bool held = q.next();
    q.finish();
    if (held)
        return serialFailure(line, " ya está en otra venta pendiente.");
    // The new row adds its identity (kind, part, serial), its visibility and the operation type to
    // the sold fields.
    sqlrows::Fields inserted = sold;
    inserted << sqlrows::Field{QStringLiteral("FS_TIPO"), kSaleSerialKind}
             << sqlrows::Field{QStringLiteral("FS_CODIGOP"), line.partCode}
             << sqlrows::Field{QStringLiteral("FS_SERIAL"), line.partSerial}
             << sqlrows::Field{QStringLiteral("FS_VISIBLE"), true}
             << sqlrows::Field{QStringLiteral("FS_TIPOOPERACION"), kSaleType};
    return sqlrows::insert(db, QStringLiteral("datos.SSeriales"), inserted);
}

} // namespace

// One generator for the whole process, built on first use as a function-local static.
RandomSource &systemRandom()
{
    static SystemRandom random;
    return random;
}

std::optional<TPresupuesto> revisionLine(Database &db, const ModuleOptions &opts, const PendingSaleInput &input,
                                         Status &status)
{
    // The status is reset first. A nullopt with an ok status means no revision line is due; a
    // nullopt with a failed status means the SFixed read failed.
    status = Status::ok();
    // A zero or negative revision total, or no revision item configured, gives no line.
    if (input.revisionTotal <= Money() || opts.FC_ITEMREVISION.isEmpty())
        return std::nullopt;
    TPresupuesto line;
    line.partCode = opts.FC_ITEMREVISION;
    line.technicianCode = input.salesman;
    line.partPrice = input.revisionGross;
    line.taxPercent = input.taxRate;
    line.fromHost = true;
    Query q(db);
    status = q.run(QStringLiteral("SELECT FX_COSTOS FROM datos.SFixed WHERE FX_TIPO = :kind AND FX_CODIGO = :code"),
                   {{QStringLiteral(":kind"), QStringLiteral("B")}, {QStringLiteral(":code"), opts.FC_ITEMREVISION}});
    if (!status)
        return std::nullopt;
    // When SFixed has no row, the line keeps the default cost. Otherwise the cost comes from the
    // decoded FX_COSTOS image.
    if (q.next())
        line.cost = decodePriceData(q.blob(QStringLiteral("FX_COSTOS"))).cost;
    q.finish();
    return line;
}

QList<TPresupuesto> saleLines(const QList<TPresupuesto> &lines)
{
    QList<TPresupuesto> sold;
    // Keeps only lines whose part code is not blank after trimming, so a code made of spaces stays
    // out.
    for (const TPresupuesto &line : lines)
        if (!line.partCode.trimmed().isEmpty())
            sold << line;
    return sold;
}

Status writePendingSale(Database &db, const ModuleOptions &opts, const PendingSaleInput &input, RandomSource &random,
                        PendingSaleResult &result, bool &headerFailed)
{
    SaleSerialNumbers numbers;
    return writePendingSale(db, opts, input, random, result, headerFailed, numbers);
}

Status writePendingSale(Database &db, const ModuleOptions &opts, const PendingSaleInput &input, RandomSource &random,
                        PendingSaleResult &result, bool &headerFailed, SaleSerialNumbers &numbers)
{
    // headerFailed stays true until the header insert succeeds, so a failure in revisionLine, in
    // the machine name or in the header itself is reported as a header failure.
    headerFailed = true;
    result = PendingSaleResult();
    // Each sale line keeps its position in the document; the revision line comes last.
    QList<QPair<int, TPresupuesto>> lines;
    // Skips blank part codes but keeps each line's original index: lines A, blank, B get positions
    // 0 and 2, and a revision line gets 3 (input.lines.size()).
    for (qsizetype i = 0; i < input.lines.size(); ++i)
        if (!input.lines[i].partCode.trimmed().isEmpty())
            lines.append({int(i), input.lines[i]});
    Status status = Status::ok();
    const std::optional<TPresupuesto> revision = revisionLine(db, opts, input, status);
    if (!status)
        return status;
    if (revision)
        lines.append({int(input.lines.size()), *revision});
    // With nothing to sell, the call returns ok, writes no rows and leaves result.key at 0.
    if (lines.isEmpty())
        return Status::ok();

    Money costs;
    bool byLot = false;
    bool manySellers = false;
    // One pass sums the costs, marks the sale by lot if any line is, and marks many sellers when
    // any line's technician differs from the first line's.
    for (const auto &[position, line] : lines) {
        costs += line.cost;
        byLot = byLot || line.byLot;
        manySellers = manySellers || line.technicianCode != lines.front().second.technicianCode;
    }
    // The revision price is part of the gross: a document gross of 100 with a revision gross of 20
    // gives 120. That is written as FTI_TOTALPRECIO, and with its tax as FTI_TOTALCOSTO.
    const Money saleGross = input.gross + (revision ? revision->partPrice : Money());
    const QString machine = QSysInfo::machineHostName();
    // The host name goes into FTI_MACHINENAME; an empty one stops the sale before anything is
    // written.
    if (machine.isEmpty())
        return Status::failure(QStringLiteral("No se pudo determinar el nombre de la máquina"));
    const qint64 user = session().CodigoUsuario;
    const int deposit = int(opts.FC_DEPOSITOSERV);

    sqlrows::Fields header{
        {QStringLiteral("FTI_DOCUMENTO"), kPending},
        {QStringLiteral("FTI_TIPO"), kSaleType},
        {QStringLiteral("FTI_STATUS"), kSaleStatus},
        {QStringLiteral("FTI_VISIBLE"), true},
        {QStringLiteral("FTI_FECHAEMISION"), today()},
        {QStringLiteral("FTI_DEPOSITOSOURCE"), deposit},
        {QStringLiteral("FTI_TOTALITEMS"), int(lines.size())},
        {QStringLiteral("FTI_TOTALITEMSINICIAL"), int(lines.size())},
        {QStringLiteral("FTI_TOTALCOSTO"), money(saleGross + taxOf(saleGross, input.taxRate))},
        {QStringLiteral("FTI_TOTALCOSTOREAL"), money(costs)},
        {QStringLiteral("FTI_COSTOACTUALNACIONAL"), money(costs)},
        {QStringLiteral("FTI_MONEDA"), 1},
        {QStringLiteral("FTI_MONEDAPAGO"), 1},
        {QStringLiteral("FTI_FACTORCAMBIO"), 1},
        {QStringLiteral("FTI_FCTDCUOTA"), 1},
        {QStringLiteral("FTI_USER"), user},
        {QStringLiteral("FTI_RESPONSABLE"), input.customerCode},
        {QStringLiteral("FTI_DETALLE"), QString()},
        {QStringLiteral("FTI_TIENELOTES"), byLot},
        {QStringLiteral("FTI_MULTIPLEVENDEDOR"), manySellers},
        {QStringLiteral("FTI_UPDATEITEMS"), true},
        {QStringLiteral("FTI_FINICIAL"), money(input.revisionTotal + input.advance)},
        {QStringLiteral("FTI_PERSONACONTACTO"), input.contactName},
        {QStringLiteral("FTI_TELEFONOCONTACTO"), input.contactPhone},
        {QStringLiteral("FTI_DIRECCIONDESPACHO"), input.customerAddress},
        {QStringLiteral("FTI_TOTALPRECIO"), money(saleGross)},
        {QStringLiteral("FTI_VENDEDORASIGNADO"), input.salesman},
        {QStringLiteral("FTI_MACHINENAME"), machine},
        {QStringLiteral("FTI_HORA"), money(timeOfDay())},
        {QStringLiteral("FTI_DOCUMENTOORIGEN"), input.rma},
        {QStringLiteral("FTI_FECHALIBRO"), QDateTime(parseDate(FechaTrabajo).isValid() ? parseDate(FechaTrabajo)
                                                                                         : QDate::currentDate(),
                                                     QTime(0, 0))},
        {QStringLiteral("FTI_EXISTEPLANILLAIMPORTACION"), false},
        {QStringLiteral("FTI_EXCENTO"), false},
        {QStringLiteral("FTI_MULTIPLEDEPOSITO"), false},
    };
    // The remaining numeric header columns are written explicitly as 0.
    for (const char *zero : {"FTI_VUELTO", "FTI_BASEIMPONIBLE", "FTI_CLASIFICACION", "FTI_TOTALBRUTO",
                             "FTI_DESCUENTO1PORCENT", "FTI_DESCUENTO1MONTO", "FTI_DESCUENTO1ORIGEN",
                             "FTI_DESCUENTO2PORCENT", "FTI_DESCUENTO2MONTO", "FTI_DESCUENTO2ORIGEN",
                             "FTI_DESCUENTOPARCIAL", "FTI_FLETEPORCENT", "FTI_FLETEMONEDA", "FTI_FLETEORIGEN",
                             "FTI_BASEIMPONIBLE2", "FTI_IMPUESTO1PORCENT", "FTI_IMPUESTO1MONTO", "FTI_IMPUESTO2PORCENT",
                             "FTI_IMPUESTO2MONTO", "FTI_DESCUENTOCUADRE", "FTI_TOTALNETO", "FTI_DIASVENCIMIENTO",
                             "FTI_SALDOOPERACION", "FTI_COSTODEVENTA", "FTI_TIPOPRECIO", "FTI_COSTOACTUALEX",
                             "FTI_SUCURSALORIGEN"})
        header << sqlrows::Field{QString::fromLatin1(zero), 0};
    // The header's generated key comes back in result.key and is written into each detail row as
    // FDI_OPERACION_AUTOINCREMENT.
    if (Status s = sqlrows::insert(db, QStringLiteral("datos.SOperacionInv"), header, &result.key); !s)
        return s;
    headerFailed = false;

    // The random line numbers already given, in this sale too.
    QSet<qint64> &taken = numbers.taken;
    // SDetalleVenta is read only for the first sale that uses this SaleSerialNumbers. Later sales
    // reuse the set, which also holds the numbers drawn by earlier sales in the same run.
    if (!numbers.loaded) {
        Query q(db);
        if (Status s = q.run(QStringLiteral("SELECT DISTINCT FDI_SERIALNUMBER FROM datos.SDetalleVenta"
                                            " WHERE FDI_SERIALNUMBER IS NOT NULL"));
            !s)
            return s;
        while (q.next())
            taken.insert(q.integer(QStringLiteral("FDI_SERIALNUMBER")));
        if (!q.lastStatus())
            return q.lastStatus();
        numbers.loaded = true;
    }

    const QDateTime now = today();
    for (const auto &[position, line] : lines) {
        // Draws again until the number is in neither the table nor this run, then reserves it, so
        // no two lines share a number.
        qint64 serialNumber = random.below(kSaleSerialBound);
        while (taken.contains(serialNumber))
            serialNumber = random.below(kSaleSerialBound);
        taken.insert(serialNumber);
        const bool hasSerial = !line.partSerial.trimmed().isEmpty();
        // Service items use no deposit, and only the lines that use a deposit get
        // FDI_DEPOSITOSOURCE.
        const bool usesDeposit = !line.serviceItem;
        // Each line is one unit, priced without discount. FDI_PRECIODEVENTA and the commission
        // base add the tax on the part price at the document's rate.
        sqlrows::Fields row{
            {QStringLiteral("FDI_TIPOOPERACION"), kSaleType},
            {QStringLiteral("FDI_CODIGO"), line.partCode},
            {QStringLiteral("FDI_LINEA"), position},
            {QStringLiteral("FDI_DOCUMENTO"), kPending},
            {QStringLiteral("FDI_CLIENTEPROVEEDOR"), input.customerCode},
            {QStringLiteral("FDI_STATUS"), kSaleStatus},
            {QStringLiteral("FDI_VISIBLE"), true},
            {QStringLiteral("FDI_COSTO"), money(line.cost)},
            {QStringLiteral("FDI_COSTOOPERACION"), money(line.cost)},
            {QStringLiteral("FDI_COSTODEVENTAS"), money(line.cost)},
            {QStringLiteral("FDI_COSTOACTUALNACIONAL"), money(line.cost)},
            {QStringLiteral("FDI_CANTIDAD"), money(Money::fromUnits(1))},
            {QStringLiteral("FDI_CANTIDADPENDIENTE"), money(Money::fromUnits(1))},
            {QStringLiteral("FDI_UNDDESCARGA"), money(Money::fromUnits(1))},
            {QStringLiteral("FDI_UNDCAPACIDAD"), money(Money::fromUnits(1))},
            {QStringLiteral("FDI_LOTE"), line.lot},
            {QStringLiteral("FDI_LOTERANDOM"), line.byLot ? line.lotKey : qint64(0)},
            {QStringLiteral("FDI_OPERACION_AUTOINCREMENT"), result.key},
            {QStringLiteral("FDI_DECIMALES"), line.partWithDecimals},
            {QStringLiteral("FDI_SERIALNUMBER"), serialNumber},
            {QStringLiteral("FDI_USASERIALES"), hasSerial},
            {QStringLiteral("FDI_USADEPOSITOS"), usesDeposit},
            {QStringLiteral("FDI_MONEDA"), 1},
            {QStringLiteral("FDI_FACTORCAMBIO"), money(Money::fromUnits(1))},
            {QStringLiteral("FDI_PRICEFORCOMISION"), 1},
            {QStringLiteral("FDI_IMPUESTO1"), money(input.taxRate)},
            {QStringLiteral("FDI_PORCENTIMPUESTO1"), true},
            {QStringLiteral("FDI_MONTOIMPUESTO1"), money(taxOf(line.partPrice, input.taxRate))},
            {QStringLiteral("FDI_ORIGENPRICE"), kPriceOrigin},
            {QStringLiteral("FDI_PRECIOSINDESCUENTO"), money(line.partPrice)},
            {QStringLiteral("FDI_PRECIOCONDESCUENTO"), money(line.partPrice)},
            {QStringLiteral("FDI_PRECIODEVENTA"), money(line.partPrice + taxOf(line.partPrice, input.taxRate))},
            {QStringLiteral("FDI_PRECIOBASECOMISION"), money(line.partPrice + taxOf(line.partPrice, input.taxRate))},
            {QStringLiteral("FDI_INDEXPRICES"), opts.FC_PRECIOPIEZASERV},
            {QStringLiteral("FDI_VENDEDORASIGNADO"), line.technicianCode},
            {QStringLiteral("FDI_FECHAOPERACION"), now},
            {QStringLiteral("FDI_USER"), user},
            {QStringLiteral("FDI_MEMODETALLE"), line.service},
        };
        if (usesDeposit)
            row << sqlrows::Field{QStringLiteral("FDI_DEPOSITOSOURCE"), deposit};
        // Flag columns written explicitly as false; the numeric columns in the next loop are
        // written as 0.
        for (const char *no : {"FDI_NEWLOTE", "FDI_UNDDETALLADA", "FDI_COMISIONFIJAP", "FDI_DECIMALESPEN",
                               "FDI_EXISTEDETALLEIMPORTACION", "FDI_EXISTEDETALLEDECOSTOS", "FDI_PORCENTIMPUESTO2",
                               "FDI_PARTESUSANSERIALES", "FDI_COMISIONBLOQUEADA", "FDI_COMISIONYAPAGADA"})
            row << sqlrows::Field{QString::fromLatin1(no), false};
        for (const char *zero : {"FDI_ALICUOTAFLETEOTROS", "FDI_PORCENTDESCPARCIAL", "FDI_DESCUENTOPARCIAL",
                                 "FDI_COMISIONFIJA", "FDI_MONTOCOMISION", "FDI_IMPUESTO2", "FDI_MONTOIMPUESTO2",
                                 "FDI_PORCENTDESCUENTO1", "FDI_PORCENTDESCUENTO2", "FDI_TOTALPESO",
                                 "FDI_COSTOACTUALEXT", "FDI_ROUNDDESCTPARCIAL", "FDI_TIPODECOMISION",
                                 "FDI_CLASIFICACION"})
            row << sqlrows::Field{QString::fromLatin1(zero), 0};
        qint64 lineKey = 0;
        // writeSerial needs the new row's key for FS_OPERACIONAUTOINCREMENT.
        if (Status s = sqlrows::insert(db, QStringLiteral("datos.SDetalleVenta"), row, &lineKey); !s)
            return s;
        // Only lines with a non-blank part serial touch SSeriales. A serial failure ends the write
        // after its detail row is written, with headerFailed already false.
        if (hasSerial) {
            if (Status s = writeSerial(db, opts, line, serialNumber, lineKey); !s)
                return s;
        }
        // Counts the lines written in full, so after a later failure result.lines tells how many
        // came before it.
        ++result.lines;
    }
    return Status::ok();
}

} // namespace k9
