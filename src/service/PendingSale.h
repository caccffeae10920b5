#pragma once

#include "core/Globals.h"
#include "core/Money.h"
#include "core/Records.h"
#include "data/Database.h"

#include <QList>
#include <QSet>
#include <QString>

// The pending sale a totalized service order leaves in the host suite's inventory tables for
// its invoicing: one SOperacionInv header "PENDIENTE", one SDetalleVenta row per line that
// names a part (and the RMA's revision charge last), and the serial rows of the parts sold.
// No stock moves: the host moves it when it processes the document.
namespace k9 {

// Where the sale's random line numbers (FDI_SERIALNUMBER) come from; the tests script it.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // A number from 0 up to, not including, `bound`.
    virtual qint64 below(qint64 bound) = 0;
};
// The process's generator.
RandomSource &systemRandom();

// FDI_SERIALNUMBER is drawn below this.
inline constexpr qint64 kSaleSerialBound = 1410065407;

// What the sale is made of, taken from the document and the RMA.
struct PendingSaleInput
{
    QList<TPresupuesto> lines;   // the document's lines, in order
    Money gross;                 // G: the document gross
    Money taxRate;               // TasaImpuesto1
    Money advance;               // RMA_ADELANTO
    Money revisionGross;         // RMA_MONTOBRUTOREV
    Money revisionTotal;         // RMA_MONTOTOTALREV
    QString rma;
    QString customerCode;
    QString customerAddress;
    QString contactName;
    QString contactPhone;
    QString salesman;            // RMA_VENDEDOR
};

// The revision line the sale appends for the RMA's revision charge: FC_ITEMREVISION at
// RMA_MONTOBRUTOREV, its cost the item's current cost in SFixed (0 when not found), by the
// RMA's salesman. Nothing when the RMA has no revision charge or no revision item is set.
std::optional<TPresupuesto> revisionLine(Database &db, const ModuleOptions &opts, const PendingSaleInput &input,
                                         Status &status);

// The lines that go into the sale: every line with a part code (price 0 included), in the
// document's order; lines without a part code stay out.
QList<TPresupuesto> saleLines(const QList<TPresupuesto> &lines);

struct PendingSaleResult
{
    qint64 key = 0;    // FTI_AUTOINCREMENT
    int lines = 0;     // sale lines written
};

// Writes the whole sale (nothing when there is nothing to sell). A failure names its table:
// `headerFailed` tells the header apart from the lines and serials. A serial that another
// pending sale holds, or that is no longer in the service deposit, fails the sale.
Status writePendingSale(Database &db, const ModuleOptions &opts, const PendingSaleInput &input, RandomSource &random,
                        PendingSaleResult &result, bool &headerFailed);

// The FDI_SERIALNUMBER values already given in SDetalleVenta. A writer of many sales in one
// transaction keeps one between them: the table is read once, at the first sale, and each sale
// adds its own numbers.
struct SaleSerialNumbers
{
    QSet<qint64> taken;
    bool loaded = false;
};
Status writePendingSale(Database &db, const ModuleOptions &opts, const PendingSaleInput &input, RandomSource &random,
                        PendingSaleResult &result, bool &headerFailed, SaleSerialNumbers &numbers);

} // namespace k9
