#pragma once

#include "core/BlobImages.h"
#include "core/Money.h"
#include "data/Status.h"
#include "workspace/WorkspaceBuilder.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace k9::workspace {

// Fills a workspace made by createWorkspace() with a small company that has something of
// everything: customers, categories of every stock handling, host products with their price
// data and stock, service products, employees, outside repairers, warehouses, currencies,
// banks, cards, petty-cash boxes, a user without the module right, sales with serials in
// the current period and in both history periods, and a few receptions with their budgets
// (one pending, one paid and totalized and still free for a service order, one annulled with
// its RMA, one used by a service order), service orders (one in service, one totalized with
// its RMA delivered, its pending sale and its sold part serial; one held up by a part, its
// line "Parado"), appointments and tasks. The service warehouse holds plain parts
// with and without a stock row, a part whose price is typed ("?"), lots, sizes and colours,
// and part serials, one held by a pending sale, and a stock row of a product the host inventory
// no longer lists. The module options point at the demo's
// service warehouse, petty-cash box and revision item, and the counters at the last numbers
// used.
//
// With `scale` N >= 1 the company also gets, for benchmarks, at least 1000 × N customers,
// host products (with their price data and stock in the service deposit, one in ten in three
// lots), sold serials (spread over the three periods) and receptions (1-3 items each, in all
// ten statuses, most delivered or finished; budgets pending, totalized, taken over by a
// service order, or annulled when an order took them before they were totalized; service,
// warranty and warranty-and-service orders, contacted or not, in every payment state; the
// delivered service orders with their pending sales), and one RMA
// "En Servicio" of 20 items whose service order has 200 finished lines (lots, part serials,
// the revision charge); and 100 × N service products (several departments) and at least
// 100 × N shipments to outside repairers with their lines.
//
// The rows of each directory are written in one transaction. Then the desk's own saves run
// on the committed workspace: the totalizations through the budget/service save and the
// pending sales of the large volumes through its sale writer; a failure there is reported
// and leaves the documents as written. A workspace that already has customers or receptions
// is refused and left as it was.
Status fillDemoCompany(const QString &root, int scale = 0);

// The demo's user-defined item fields, added as "Configuración de Archivos" adds them:
// "GarantiaExt" ("Booleano") and "Accesorios" ("Alfanumérico"), with their columns, and values
// on the first three received items. The tool's --demo adds them after fillDemoCompany (the
// tests' demo company goes without them).
Status addDemoUserFields(const QString &root);

// The demo company's record (name, address, phone, tax ids), for createWorkspace.
CompanyInfo demoCompanyInfo();

// Fixed codes of the demo company, for callers and tests.
struct DemoCodes
{
    static constexpr int mainWarehouse = 1;     // "Almacén Principal"
    static constexpr int serviceWarehouse = 2;  // "Depósito de Servicio" (FC_DEPOSITOSERV)
    static constexpr int warrantyWarehouse = 3; // "Depósito de Garantías" (FC_DEPOSITOGARANTIA)
    static constexpr int servicePettyCash = 1;  // FC_CODECAJACHICA
    static constexpr int adminPettyCash = 2;
    static constexpr int activeStatus = 1;      // FC_STATUS, FV_STATUS, FP_STATUS, FD_STATUS
    static constexpr int priceLevel = 1;        // FC_PRECIOPIEZASERV
    static QString revisionItem() { return QStringLiteral("SV-0001"); } // FC_ITEMREVISION
    static QString typedPricePart() { return QStringLiteral("RP-0007"); }   // FI_DESCRIPCION begins with "?"
    static QString partWithoutServiceStock() { return QStringLiteral("RP-0008"); } // no SInvDep row there
    static QString stockWithoutProduct() { return QStringLiteral("RP-0009"); } // a service stock row, no SInventario row
    static QString heldSerialPart() { return QStringLiteral("RP-0004"); }   // one serial held by a pending sale
    static QString seller() { return QStringLiteral("VENDEDOR"); }      // user without AccesoAdm
    static QString sellerPassword() { return QStringLiteral("VENTAS"); }
    static QString dollar() { return QStringLiteral("USD"); }
};

} // namespace k9::workspace
