/*
 * Looks up a spare part for a service line and answers what the entry fields show. lookUp reads
 * the inventory row, then its category's stock handling. For plain handling it reads the price
 * data and the first stock row of the service deposit. For lots or sizes and colours it lists the
 * stock rows as options and prices each one. chooseOption then sets the price and stock text from
 * the row the user picks, and fillEntry copies the result into a LineEntry. The readers share a
 * `failed` flag passed by reference: once an error message has been shown, the later "not found"
 * messages are skipped.
 */
#include "service/PartLookup.h"

#include "core/Messages.h"
#include "data/Query.h"
#include "data/Workspace.h"

namespace k9 {

namespace {

// Kind of the SInvDep rows that hold stock, and of the SFixed rows that hold price data.
constexpr int kStockKind = 4;
const QString kPriceKind = QStringLiteral("B");

const QString kCodeNotFound = QStringLiteral("Código no encontrado.");
const QString kStockUnknown = QStringLiteral("No se pudo verificar la existencia del producto.");
const QString kNoLotRows = QStringLiteral("No se pudo encontrar detalle del lote.");
const QString kNoSizeRows = QStringLiteral("No se pudo encontrar detalle de producto.");
const QString kOptionFailed = QStringLiteral("Error al seleccionar detalle.");
const QString kPriceDataUnreadable = QStringLiteral("Problemas durante la lectura de ");

const QString kPartSql = QStringLiteral(
    "SELECT FI_DESCRIPCION, FI_DESCRIPCIONDETALLADA, FI_CATEGORIA, FI_CLASIFICACION, FI_EXISTDECIMAL"
    " FROM SInventario WHERE FI_CODIGO = :code");
const QString kCategorySql = QStringLiteral(
    "SELECT FD_MANEJOINVENTARIO, FD_CLASIFICACION FROM SCategoria WHERE FD_CODIGO = :code");
const QString kPriceSql = QStringLiteral("SELECT FX_COSTOS FROM SFixed WHERE FX_TIPO = :kind AND FX_CODIGO = :code");
const QString kStockSql = QStringLiteral(
    "SELECT FT_LOTE, FT_LOTEAUTOINCREMENT, FT_EXISTENCIA, FT_EXISTENCIADETALLADA FROM SInvDep"
    " WHERE FT_TIPO = :kind AND FT_CODIGOPRODUCTO = :code AND FT_CODIGODEPOSITO = :deposit"
    " ORDER BY FT_LOTE, FT_LOTEAUTOINCREMENT");
const QString kLotSql = QStringLiteral(
    "SELECT FL_PRECIOSINIMPUESTO FROM Sinvlote"
    " WHERE FL_CODIGOPRODUCTO = :code AND FL_LOTE = :lot AND FL_AUTOINCREMENT = :key");

// Either the plain or the detailed stock above zero counts as in stock.
bool inStock(const TTallaColores &row)
{
    return row.stock > Money() || row.detailStock > Money();
}

} // namespace

struct PartLookup::Part
{
    QString description;
    QString detailedDescription;
    QString category;
    bool serviceItem = false;
    bool withDecimals = false;
};

// m_db may be null; lookUp checks it and reports the file it could not open.
PartLookup::PartLookup(const ModuleOptions &opts, const QString &dataDir)
    : m_opts(opts), m_dataDir(dataDir.isEmpty() ? paths().DirDatos : dataDir), m_db(Database::shared(m_dataDir))
{
}

// A cleared entry whose only setting is whether the price may be typed (FC_CAMBIARMTOPS).
PartEntry PartLookup::resetEntry() const
{
    PartEntry entry;
    entry.priceTypable = m_opts.FC_CAMBIARMTOPS;
    return entry;
}

// True only when the query ran and gave a row. When lastStatus reports an error, failed is set and
// the error shown; otherwise a false result means there was simply no row, so the caller can tell
// "not found" apart from a failure.
bool PartLookup::firstRow(Query &q, const QString &sql, const QVariantMap &values, bool &failed)
{
    if (q.run(sql, values) && q.next())
        return true;
    if (!q.lastStatus()) {
        failed = true;
        queryFailed(q.lastStatus());
    }
    return false;
}

void PartLookup::queryFailed(const Status &status)
{
    messages().error(status.message());
}

// Falls back to level 1 when the price data has no such level, and warns only once for each
// PartLookup. With FC_PRECIOPIEZASERV at 7 and no level 7, the first call warns and every call
// answers 1.
qint64 PartLookup::priceLevel()
{
    const qint64 level = m_opts.FC_PRECIOPIEZASERV;
    if (PriceData::hasLevel(level))
        return level;
    if (!m_levelWarned) {
        m_levelWarned = true;
        messages().warn(QStringLiteral("El nivel de precio ") + QString::number(level)
                        + QStringLiteral(" no está en los datos de precio de los productos; se usa el nivel 1."));
    }
    return 1;
}

std::optional<PartLookup::Part> PartLookup::readPart(const QString &code, bool &failed)
{
    Query q(*m_db);
    if (!firstRow(q, kPartSql, {{QStringLiteral(":code"), code}}, failed))
        return std::nullopt;
    Part part;
    part.description = q.text(QStringLiteral("FI_DESCRIPCION"));
    part.detailedDescription = q.text(QStringLiteral("FI_DESCRIPCIONDETALLADA"));
    part.category = q.text(QStringLiteral("FI_CATEGORIA"));
    // A part is a service item only when FI_CLASIFICACION is exactly 1.
    part.serviceItem = q.integer(QStringLiteral("FI_CLASIFICACION")) == 1;
    part.withDecimals = q.boolean(QStringLiteral("FI_EXISTDECIMAL"));
    q.finish();
    return part;
}

std::optional<PriceData> PartLookup::readPriceData(const QString &code, bool &failed)
{
    Query q(*m_db);
    if (!firstRow(q, kPriceSql, {{QStringLiteral(":kind"), kPriceKind}, {QStringLiteral(":code"), code}}, failed))
        return std::nullopt;
    const QByteArray image = q.blob(QStringLiteral("FX_COSTOS"));
    q.finish();
    // The result is still engaged after an unreadable image, so lookUp goes on with it as found
    // price data.
    if (image.size() != kPriceDataSize) {
        // Read whole or not at all: a short or missing image gives zeros.
        messages().error(kPriceDataUnreadable);
        return decodePriceData(QByteArray());
    }
    return decodePriceData(image);
}

bool PartLookup::readCategory(const QString &code, StockHandling &handling, bool &isService, bool &failed)
{
    // The outputs are reset first, so a missing category leaves plain handling and no service.
    handling = StockHandling::Plain;
    isService = false;
    Query q(*m_db);
    if (!firstRow(q, kCategorySql, {{QStringLiteral(":code"), code}}, failed))
        return false;
    // Mode 1 means lots, 2 means sizes and colours, and any other value plain handling.
    const qint64 mode = q.integer(QStringLiteral("FD_MANEJOINVENTARIO"));
    if (mode == 1)
        handling = StockHandling::Lots;
    else if (mode == 2)
        handling = StockHandling::SizesColours;
    isService = q.integer(QStringLiteral("FD_CLASIFICACION")) != 0;
    q.finish();
    return true;
}

// Answers every stock row of this kind for the code in deposit FC_DEPOSITOSERV, in lot order. A
// query that cannot run answers an empty list; an error while reading keeps the rows already read.
// Both cases set failed.
QList<TTallaColores> PartLookup::readStockRows(const QString &code, bool &failed)
{
    QList<TTallaColores> rows;
    Query q(*m_db);
    if (!q.run(kStockSql, {{QStringLiteral(":kind"), kStockKind},
                           {QStringLiteral(":code"), code},
                           {QStringLiteral(":deposit"), m_opts.FC_DEPOSITOSERV}})) {
        failed = true;
        queryFailed(q.lastStatus());
        return rows;
    }
    while (q.next()) {
        TTallaColores row;
        row.code = q.text(QStringLiteral("FT_LOTE"));
        row.lotKey = q.integer(QStringLiteral("FT_LOTEAUTOINCREMENT"));
        row.stock = q.money(QStringLiteral("FT_EXISTENCIA"));
        row.detailStock = q.money(QStringLiteral("FT_EXISTENCIADETALLADA"));
        rows.append(row);
    }
    if (!q.lastStatus()) {
        failed = true;
        queryFailed(q.lastStatus());
    }
    return rows;
}

// The lot price is keyed on both the lot code and its autoincrement key; no row answers nullopt.
std::optional<Money> PartLookup::lotPrice(const QString &code, const TTallaColores &row, bool &failed)
{
    Query q(*m_db);
    if (!firstRow(q, kLotSql,
                  {{QStringLiteral(":code"), code}, {QStringLiteral(":lot"), row.code}, {QStringLiteral(":key"), row.lotKey}},
                  failed))
        return std::nullopt;
    const Money price = q.money(QStringLiteral("FL_PRECIOSINIMPUESTO"));
    q.finish();
    return price;
}

PartEntry PartLookup::lookUp(const QString &partCode)
{
    // The defaults are a zero cost and taxable, which stay when no price data is found.
    PartEntry entry;
    entry.partCode = partCode;
    entry.cost = Money();
    entry.taxable = true;
    bool serials = false;
    bool failed = false;

    if (partCode.isEmpty())
        return entry; // "...", price 0 and disabled, stock "..."

    // Setting failed here stops the "Código no encontrado." message, and the missing part clears
    // the code below.
    if (!m_db) {
        failed = true;
        messages().error(QStringLiteral("No se pudo abrir ") + Database::fileIn(m_dataDir));
    }
    const std::optional<Part> part = m_db ? readPart(partCode, failed) : std::nullopt;
    // Clearing the code makes the flags at the end disable the price and serials and zero the
    // price.
    if (!part) {
        if (!failed)
            messages().inform(kCodeNotFound);
        entry.partCode.clear();
        entry.description.clear();
    } else {
        entry.description = part->description;
        entry.withDecimals = part->withDecimals;
        entry.serviceItem = part->serviceItem;
        bool isService = false;
        readCategory(part->category, entry.handling, isService, failed);
        // With plain handling, serials are allowed only when price data exists; without it no
        // price, cost or stock text is set.
        if (entry.handling == StockHandling::Plain) {
            if (const std::optional<PriceData> prices = readPriceData(partCode, failed)) {
                serials = true;
                entry.price = *prices->price(priceLevel());
                entry.cost = prices->cost;
                entry.taxable = prices->taxable;
                entry.serviceDescription = QString();
                // A service category shows the detailed description, turns serials off and skips
                // the stock query.
                if (isService) {
                    entry.serviceDescription = part->detailedDescription;
                    serials = false;
                } else {
                    const QList<TTallaColores> rows = readStockRows(partCode, failed);
                    // Only the first row, the lowest lot, decides the text: if that row has no
                    // stock it reads "sin Existencia" even when later rows hold stock.
                    if (!rows.isEmpty()) {
                        const bool any = inStock(rows.first());
                        entry.stockText = any ? QStringLiteral("Pieza o Producto en Existencia")
                                              : QStringLiteral("Pieza o Producto sin Existencia");
                        entry.stockColour = any ? StockColour::Green : StockColour::Red;
                    } else if (!failed) {
                        messages().inform(kStockUnknown);
                        entry.stockText = QStringLiteral("Pieza sin Existencia");
                        entry.stockColour = StockColour::Red;
                    }
                }
            }
        } else {
            // Lots are priced per row from Sinvlote, with zero when there is no lot row. Sizes and
            // colours use the detail price of one level. The entry price stays zero until an
            // option is chosen.
            const bool lots = entry.handling == StockHandling::Lots;
            entry.price = Money();
            entry.detailShown = true;
            entry.detailCaption = lots ? kLotCaption : kSizeColourCaption;
            serials = true;
            std::optional<PriceData> prices;
            if (!lots)
                prices = readPriceData(partCode, failed);
            entry.options = readStockRows(partCode, failed);
            // Level 1 is used for lots or for an empty list, so priceLevel (and its warning) runs
            // only when size-colour rows need a level.
            const qint64 level = entry.options.isEmpty() || lots ? 1 : priceLevel();
            for (TTallaColores &option : entry.options) {
                if (lots)
                    option.price = lotPrice(partCode, option, failed).value_or(Money());
                else if (prices)
                    option.price = *prices->detailPrice(level);
            }
            // Lots are always taxable; sizes and colours follow the price data, or stay taxable
            // without it.
            entry.taxable = lots || !prices || prices->taxable;
            if (entry.options.isEmpty() && !failed)
                messages().inform(lots ? kNoLotRows : kNoSizeRows);
            entry.detailEnabled = !entry.options.isEmpty();
        }
    }

    // Unlike resetEntry, the price here is typable only for a known code whose description starts
    // with '?'.
    entry.priceEnabled = !entry.partCode.isEmpty();
    entry.serialsEnabled = serials && !entry.partCode.isEmpty();
    if (!entry.priceEnabled)
        entry.price = Money();
    entry.priceTypable = entry.priceEnabled && entry.description.startsWith(u'?');
    return entry;
}

void PartLookup::chooseOption(PartEntry &entry, int index) const
{
    // -1 clears the choice and the stock text but keeps the price; any other index out of range
    // also informs and zeros the price.
    if (index == -1) {
        entry.chosenOption = -1;
        entry.stockText = PartEntry::dots();
        entry.stockColour = StockColour::Black;
        return;
    }
    if (index < 0 || index >= entry.options.size()) {
        messages().inform(kOptionFailed);
        entry.chosenOption = -1;
        entry.price = Money();
        entry.stockText = PartEntry::dots();
        entry.stockColour = StockColour::Black;
        return;
    }
    const TTallaColores &option = entry.options[index];
    entry.chosenOption = index;
    entry.price = option.price;
    const bool any = inStock(option);
    entry.stockText = any ? QStringLiteral("Pieza en Existencia") : QStringLiteral("Pieza sin Existencia");
    entry.stockColour = any ? StockColour::Green : StockColour::Red;
}

bool PartLookup::detailChosenOrAsk(const PartEntry &entry)
{
    // Passes on whether the detail is shown, whether a row is chosen, and the caption to name in
    // the question.
    return k9::detailChosenOrAsk(entry.detailShown, entry.chosen() != nullptr, entry.detailCaption);
}

void PartLookup::fillEntry(LineEntry &entry, const PartEntry &part, const QString &partSerial, qint64 partSerialKey)
{
    // A chosen row counts only while the detail list is shown; without one the detail is empty and
    // the lot key 0.
    const TTallaColores *option = part.detailShown ? part.chosen() : nullptr;
    const bool known = !part.partCode.isEmpty();
    entry.partCode = part.partCode;
    entry.partDescription = part.description;
    entry.price = part.price;
    entry.cost = part.cost;
    entry.taxable = part.taxable;
    entry.detailShown = part.detailShown;
    entry.detailCaption = part.detailCaption;
    entry.detailChosen = option != nullptr;
    entry.detail = option ? option->code : QString();
    entry.lotKey = option ? option->lotKey : 0;
    entry.partSerial = partSerial;
    // Without a serial the key is -1 whatever was passed; the decimals and service flags hold only
    // for a known code.
    entry.partSerialKey = partSerial.isEmpty() ? -1 : partSerialKey;
    entry.partWithDecimals = known && part.withDecimals;
    entry.serviceItem = known && part.serviceItem;
}

} // namespace k9
