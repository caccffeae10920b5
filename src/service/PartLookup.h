#pragma once

#include "core/BlobImages.h"
#include "core/Globals.h"
#include "core/Money.h"
#include "core/Records.h"
#include "data/Database.h"
#include "service/ServiceLines.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace k9 {

class Query;

// A stock-detail row of a part in the service deposit, offered in the detail selector: a lot
// or a size/colour of SInvDep.
struct TTallaColores
{
    QString code;        // FT_LOTE: lot code, or size/colour code
    Money stock;         // FT_EXISTENCIA
    Money detailStock;   // FT_EXISTENCIADETALLADA
    qint64 lotKey = 0;   // FT_LOTEAUTOINCREMENT
    Money price;

    bool operator==(const TTallaColores &) const = default;
};

// How a part's category holds its stock (SCategoria.FD_MANEJOINVENTARIO).
enum class StockHandling { Plain = 0, Lots = 1, SizesColours = 2 };

enum class StockColour { Black, Green, Red };

// The part fields of a budget or service line's entry area, as the part lookup leaves them.
struct PartEntry
{
    QString partCode;                   // EPieza
    QString description = dots();       // LPieza
    Money price;                        // EPrecioPieza
    bool priceEnabled = false;
    bool priceTypable = false;          // the price may be typed over
    QString stockText = dots();         // LExistencia
    StockColour stockColour = StockColour::Black;
    bool detailShown = false;           // ComboDetalleP and LDetalleP
    QString detailCaption = dots();     // LDetalleP
    bool detailEnabled = false;
    QList<TTallaColores> options;
    int chosenOption = -1;
    bool serialsEnabled = false;        // "Seriales"
    // The service description when the lookup sets it (emptied for a plain part, the part's
    // detailed description for a service); nullopt leaves what was typed.
    std::optional<QString> serviceDescription;
    // Of the entered part, for the line.
    Money cost;
    bool taxable = true;
    bool withDecimals = false;          // FI_EXISTDECIMAL
    bool serviceItem = false;           // FI_CLASIFICACION 1
    StockHandling handling = StockHandling::Plain;

    static QString dots() { return QStringLiteral("..."); }
    bool byLot() const { return detailShown && handling == StockHandling::Lots; }
    const TTallaColores *chosen() const
    {
        return chosenOption >= 0 && chosenOption < options.size() ? &options[chosenOption] : nullptr;
    }
};

// The part lookup of the budget and service document, without the window: what leaving the
// part code (or choosing in "Listado de Inventario") does to the entry area, what choosing a
// detail option does, and the check that a shown detail selector has a choice. Reads
// SInventario, SCategoria, SFixed, SInvDep and Sinvlote of the company data directory;
// messages go to messages().
//
// Price level: FC_PRECIOPIEZASERV names levels 1 to 6, the price image holds 1 to 5. A level
// without a slot prices the part at level 1 and says so once per lookup object.
class PartLookup
{
public:
    static inline const QString kLotCaption = QStringLiteral("Lote :");
    static inline const QString kSizeColourCaption = QStringLiteral("Tallas&&Colores:");

    // An empty directory means the workspace's DirDatos.
    explicit PartLookup(const ModuleOptions &opts = options(), const QString &dataDir = QString());

    // The entry area before any part is looked up: at opening and after each insertion the
    // price may be typed only when FC_CAMBIARMTOPS is set.
    PartEntry resetEntry() const;

    // AtachBPiezaClick for `partCode` (trimmed of nothing: codes are taken as typed).
    PartEntry lookUp(const QString &partCode);

    // ComboDetallePCloseUp: option `index` of entry.options chosen (-1: none).
    void chooseOption(PartEntry &entry, int index) const;

    // The insertion's detail check: true when no selector is shown or an option is chosen;
    // otherwise "Seleccione " + the caption without its colon + "." and false.
    static bool detailChosenOrAsk(const PartEntry &entry);

    // The part fields of the entry area that a line is built from (ServiceLines): part code,
    // description, price, cost, taxable mark, the detail shown and chosen with its lot key,
    // the part serial and its key (-1 without a serial), and the marks of the part.
    static void fillEntry(LineEntry &entry, const PartEntry &part, const QString &partSerial, qint64 partSerialKey);

private:
    struct Part;
    std::optional<Part> readPart(const QString &code, bool &failed);
    std::optional<PriceData> readPriceData(const QString &code, bool &failed);
    bool readCategory(const QString &code, StockHandling &handling, bool &isService, bool &failed);
    QList<TTallaColores> readStockRows(const QString &code, bool &failed);
    std::optional<Money> lotPrice(const QString &code, const TTallaColores &row, bool &failed);
    qint64 priceLevel();
    void queryFailed(const Status &status);
    // Runs `sql` and stands on its first row; false when it has none, or when it failed (then
    // `failed` is set and the engine's message shown).
    bool firstRow(Query &q, const QString &sql, const QVariantMap &values, bool &failed);

    ModuleOptions m_opts;
    QString m_dataDir;
    std::shared_ptr<Database> m_db;
    bool m_levelWarned = false;
};

} // namespace k9
