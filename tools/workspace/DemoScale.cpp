// The large volumes of the benchmarks: customers and products drawn from small word lists,
// and receptions of the products sold to those customers, with budgets and service orders.

#include "workspace/DemoDesk.h"

namespace k9::workspace::demo {

namespace {

// Zero-pads on the left and never truncates: digits(42, 7) gives "0000042", and a value wider than
// the width comes back whole.
QString digits(qint64 value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

// The check digit of a tax id is only decoration here.
QString rif(QChar kind, qint64 number)
{
    // rif(u'V', 8000012) gives "V-08000012-2": the last character is just the number's final
    // digit.
    return kind + u'-' + digits(number, 8) + u'-' + QString::number(number % 10);
}

// One active customer per volume index from scaleCustomer; the same index always gives the same
// customer, which writeScaleDocuments uses to find a sale's contact again.
Status writeScaleCustomers(Context &ctx)
{
    RowWriter w(*ctx.data, QStringLiteral("SClientes"),
                texts({u"FC_CODIGO", u"FC_DESCRIPCION", u"FC_DESCRIPCIONDETALLADA", u"FC_DIRECCION1", u"FC_TELEFONO",
                       u"FC_RIF", u"FC_NIT", u"FC_STATUS"}));
    for (int i = 0; i < ctx.volume(); ++i) {
        const ScaleCustomer c = scaleCustomer(i);
        w.set(u"FC_CODIGO", c.code).set(u"FC_DESCRIPCION", c.name).set(u"FC_DESCRIPCIONDETALLADA", c.detail);
        w.set(u"FC_DIRECCION1", c.address).set(u"FC_TELEFONO", c.phone).set(u"FC_RIF", c.rif).set(u"FC_NIT", c.nit);
        w.set(u"FC_STATUS", DemoCodes::activeStatus);
        if (Status s = w.insert(); !s)
            return s;
    }
    return Status::ok();
}

// For each volume product, writes its master row, a price row of type B with the encoded price
// data, and its stock in the service warehouse, lot by lot for the products kept in lots. New lot
// keys continue after the largest FL_AUTOINCREMENT already in Sinvlote.
Status writeScaleProducts(Context &ctx)
{
    RowWriter product(*ctx.data, QStringLiteral("SInventario"),
                      texts({u"FI_CODIGO", u"FI_DESCRIPCION", u"FI_DESCRIPCIONDETALLADA", u"FI_MARCA", u"FI_MODELO",
                             u"FI_CATEGORIA", u"FI_SUBCATEGORIA", u"FI_CLASIFICACION", u"FI_EXISTDECIMAL"}));
    RowWriter prices(*ctx.data, QStringLiteral("SFixed"), texts({u"FX_TIPO", u"FX_CODIGO", u"FX_COSTOS"}));
    RowWriter stock(*ctx.data, QStringLiteral("SInvDep"),
                    texts({u"FT_TIPO", u"FT_CODIGODEPOSITO", u"FT_CODIGOPRODUCTO", u"FT_LOTE", u"FT_LOTEAUTOINCREMENT",
                           u"FT_EXISTENCIA", u"FT_EXISTENCIADETALLADA"}));
    RowWriter lot(*ctx.data, QStringLiteral("Sinvlote"),
                  texts({u"FL_AUTOINCREMENT", u"FL_CODIGOPRODUCTO", u"FL_LOTE", u"FL_PRECIOSINIMPUESTO"}));
    qint64 lotKey = maxKey(*ctx.data, QStringLiteral("Sinvlote"), QStringLiteral("FL_AUTOINCREMENT"));
    for (int i = 0; i < ctx.volume(); ++i) {
        const ScaleProduct p = scaleProduct(i);
        product.set(u"FI_CODIGO", p.code).set(u"FI_DESCRIPCION", p.name);
        product.set(u"FI_DESCRIPCIONDETALLADA", p.name + QStringLiteral(", garantía de un año"));
        product.set(u"FI_MARCA", p.brand).set(u"FI_MODELO", p.model).set(u"FI_CATEGORIA", p.category);
        product.set(u"FI_SUBCATEGORIA", p.brand).set(u"FI_CLASIFICACION", 0).set(u"FI_EXISTDECIMAL", false);
        if (Status s = product.insert(); !s)
            return s;

        PriceData price;
        price.cost = p.price.mulDiv(Money::fromUnits(62), 100);
        for (int k = 0; k < kPriceLevelCount; ++k)
            price.prices[k] = p.price.mulDiv(Money::fromUnits(100 - 5 * k), 100).roundedHalfUp(2);
        prices.set(u"FX_TIPO", QStringLiteral("B")).set(u"FX_CODIGO", p.code).set(u"FX_COSTOS", encodePriceData(price));
        if (Status s = prices.insert(); !s)
            return s;

        // The service deposit holds every product; one in ten in three lots of its own.
        const bool inLots = i % 10 == 5;
        for (int k = 0; k < (inLots ? 3 : 1); ++k) {
            // Product 15 gets lots of 1, 2 and 3 units; a product without lots holds i % 7 units,
            // so product 7 is written with a stock row of zero.
            const Money qty = Money::fromUnits(inLots ? 1 + (i + k) % 5 : i % 7);
            QString lotCode;
            qint64 key = 0;
            if (inLots) {
                // Lot k carries the year today.year() - 2 + k, so the three lots span the last
                // three years including this one, followed by i % 100 as two digits: product 15's
                // lots end in "-15".
                lotCode = QStringLiteral("L%1-%2").arg(ctx.today.year() - 2 + k).arg(i % 100, 2, 10, QLatin1Char('0'));
                key = ++lotKey;
                lot.set(u"FL_AUTOINCREMENT", key).set(u"FL_CODIGOPRODUCTO", p.code).set(u"FL_LOTE", lotCode);
                lot.set(u"FL_PRECIOSINIMPUESTO", price.prices[0]);
                if (Status s = lot.insert(); !s)
                    return s;
            }
            // A row without a lot keeps an empty lot code and key 0.
            stock.set(u"FT_TIPO", 4).set(u"FT_CODIGODEPOSITO", DemoCodes::serviceWarehouse).set(u"FT_CODIGOPRODUCTO", p.code);
            stock.set(u"FT_LOTE", lotCode).set(u"FT_LOTEAUTOINCREMENT", key);
            stock.set(u"FT_EXISTENCIA", qty).set(u"FT_EXISTENCIADETALLADA", qty);
            if (Status s = stock.insert(); !s)
                return s;
        }
    }
    return Status::ok();
}

QString entry(const QString &title, const QString &number, const QDateTime &when)
{
    // Builds a log line from a title ending in "Doc.", the document number and the moment's date
    // and time.
    return title + number + QStringLiteral(" / Fecha ") + logDate(when) + QStringLiteral(" - Hora ") + logTime(when);
}

// What becomes of a reception of the volumes, by its place in a cycle of forty: a desk where
// most RMAs were delivered or finished, with warranty orders (free) among them, and a few of
// every other status. Slots 10, 15, 16, 18 and 19 keep their roles in every cycle: a totalized
// budget, the two orders that took a budget over, and the product delivered at 19 that comes
// back at 16 and 18 of the next twenty.
struct ScaleCase
{
    int status = DocStatus::Recibido;
    int kind = OperationType::SinOperacion; // the operation the status names
    // Becomes op.status in writeScaleDocuments; warranty cases and cases with no operation leave
    // it at 0.
    int payment = 0;                        // its FRI_STATUS
    // Becomes op.contacted.
    bool contacted = false;
};

// Slot i % 20 picks the case and (i / 20) % 2 picks which twenty of the forty: i = 13 is EnGyS and
// unpaid, i = 33 the same order Finalizado; i = 0 is Pendiente with no operation, i = 20 a
// delivered warranty order.
ScaleCase scaleCase(int i)
{
    using namespace DocStatus;
    constexpr int none = OperationType::SinOperacion, service = OperationType::Servicio;
    constexpr int warranty = OperationType::Garantia, budget = OperationType::Presupuesto, both = OperationType::GyS;
    constexpr int paid = OperationStatus::Totalizado, unpaid = OperationStatus::PorTotalizar;
    constexpr int annulled = OperationStatus::Anulado;
    const bool second = (i / 20) % 2 == 1;
    const ScaleCase deliveredFree{Entregado, warranty, 0, true};
    switch (i % 20) {
    case 0: return second ? deliveredFree : ScaleCase{Pendiente, none, 0, false};
    case 1: return second ? deliveredFree : ScaleCase{Recibido, none, 0, false};
    // Annulled: voided while pending, or processed with its budget annulled.
    case 2: return second ? ScaleCase{Anulado, budget, annulled, false} : ScaleCase{Anulado, none, 0, false};
    case 3: return deliveredFree;
    case 4: return deliveredFree;
    case 5: return {Entregado, both, paid, true};
    case 6: return {Finalizado, service, unpaid, true};
    case 7: return {Finalizado, warranty, 0, true};
    case 8: return {Devuelto, warranty, annulled, false}; // the warranty refused
    case 9: return {Entregado, warranty, 0, false};
    case 10: return {Presupuestado, budget, paid, true};
    case 11: return second ? deliveredFree : ScaleCase{Presupuestado, budget, unpaid, true};
    case 12: return second ? deliveredFree : ScaleCase{EnGarantia, warranty, 0, false};
    case 13: return second ? ScaleCase{Finalizado, both, unpaid, true} : ScaleCase{EnGyS, both, unpaid, true};
    case 14: return second ? deliveredFree : ScaleCase{EnServicio, service, unpaid, false};
    case 15: return {EnServicio, service, unpaid, true};
    case 16: return {EnServicio, service, unpaid, true};
    case 17: return second ? ScaleCase{Finalizado, service, unpaid, true} : ScaleCase{EnServicio, service, unpaid, false};
    case 18: return {EnServicio, service, unpaid, true};
    default: return {Entregado, service, paid, true};
    }
}

// The parts and services the lines use, from the demo's price list.
const QStringList &lineParts()
{
    // Built once; lines pick from it by (i + j) % 6, so its order fixes which part each line gets.
    static const QStringList parts = texts({u"RP-0001", u"RP-0002", u"RP-0003", u"RP-0004", u"RP-0005", u"SV-0002"});
    return parts;
}


// One shipment per outside repairer the order's lines name; back when the order was delivered.
Status addShipments(Context &ctx, const OperationSpec &op, bool back)
{
    // Suppliers are gathered in the order the lines first name them and counted per supplier, so
    // two lines sent to PR002 make one shipment of two items. Each leaves a day after the order
    // was issued and, when back, returns two days later; otherwise its return date is a null
    // QDateTime.
    QStringList suppliers;
    for (const LineSpec &line : op.lines)
        if (!line.supplier.isEmpty() && !suppliers.contains(line.supplier))
            suppliers << line.supplier;
    for (const QString &supplier : suppliers) {
        int items = 0;
        for (const LineSpec &line : op.lines)
            items += line.supplier == supplier ? 1 : 0;
        const QDateTime sent = op.issued.addDays(1);
        const ShipmentSpec shipment{supplier, QStringLiteral("V006"), QStringLiteral("Envío del documento ") + op.number,
                                    items, sent, back ? sent.addDays(2) : QDateTime()};
        if (Status s = addShipment(ctx, op, shipment); !s)
            return s;
    }
    return Status::ok();
}

} // namespace

// What the desk's totalization of a delivered order leaves to its pending sale: the order's
// lines as the window holds them and the RMA's revision charge and advance.
PendingSaleInput pendingSaleOf(const Context &ctx, const ReceptionSpec &r, const OperationSpec &op, const QString &address)
{
    // Each line keeps the order's part, price, cost, technician, service and lot, with the
    // context's tax rate; a part found among the products also takes its decimals and whether its
    // category is a service, while an unknown part leaves both at their defaults. The revision
    // charge is given both gross and with tax.
    PendingSaleInput sale;
    for (const LineSpec &planned : op.lines) {
        TPresupuesto line;
        line.partCode = planned.part;
        line.partPrice = planned.price;
        line.cost = planned.cost;
        line.technicianCode = planned.technician;
        line.service = planned.service;
        line.lot = planned.lot;
        line.taxPercent = ctx.taxRate;
        line.fromHost = true;
        if (const Product *p = findProduct(planned.part)) {
            const Category *category = findCategory(p->category);
            line.serviceItem = category && category->service;
            line.partWithDecimals = p->decimals;
        }
        sale.lines << line;
    }
    sale.gross = op.gross();
    sale.taxRate = ctx.taxRate;
    sale.advance = r.advanceTotal();
    sale.revisionGross = r.revisionTotal();
    sale.revisionTotal = ctx.withTax(r.revisionTotal());
    sale.rma = r.number;
    sale.customerCode = r.customer;
    sale.customerAddress = address;
    sale.contactName = r.contact;
    sale.contactPhone = r.phone;
    sale.salesman = r.seller;
    return sale;
}

// Index 0 takes the customer code right after the last of the demo's own. Every third customer (i
// % 3 == 0) is a person with a V tax id and a mobile phone, the others companies with a J tax id,
// a NIT and a phone in their city's area code; odd companies end in C.A., even ones in S.A.
ScaleCustomer scaleCustomer(int i)
{
    const QStringList &first = words::firstNames();
    const QStringList &last = words::lastNames();
    const QStringList &heads = words::companyHeads();
    const QStringList &tails = words::companyTails();
    const QStringList &streets = words::streets();
    const auto &cities = words::cities();
    static const char16_t *const mobiles[] = {u"0412", u"0414", u"0416", u"0424", u"0426"};

    ScaleCustomer c;
    c.code = u'C' + digits(customers().size() + 1 + i, 7); // after the demo's own
    const bool person = i % 3 == 0;
    const auto &city = cities[i % cities.size()];
    if (person) {
        c.name = first[(i / 3) % first.size()] + u' ' + last[(i * 7) % last.size()] + u' '
                 + last[(i * 13 + 5) % last.size()];
        c.detail = QStringLiteral("Cliente particular");
        // For i = 3: mobile prefix 3 is "0424", and 1000000 + 23757 gives "0424-1023757".
        c.phone = QString::fromUtf16(mobiles[i % 5]) + u'-' + digits(1000000 + (i * 7919) % 9000000, 7);
        c.rif = rif(u'V', 8000000 + i);
    } else {
        c.name = heads[(i / 3) % heads.size()] + u' ' + tails[(i * 5) % tails.size()]
                 + (i % 2 ? QStringLiteral(", C.A.") : QStringLiteral(", S.A."));
        c.detail = QStringLiteral("Empresa");
        c.phone = city.areaCode + u'-' + digits(2000000 + (i * 104729) % 7000000, 7);
        c.rif = rif(u'J', 30000000 + i);
        c.nit = digits(400000000 + i, 10);
    }
    // Street and city follow i, the zone follows i / 3, and the premises number runs from 1 to 40.
    c.address = streets[i % streets.size()] + QStringLiteral(", ") + city.zones[(i / 3) % city.zones.size()]
                + QStringLiteral(", local ") + QString::number(1 + i % 40) + QStringLiteral(", ") + city.name;
    return c;
}

// Deterministic in i: the kind cycles with i, the brand moves on once per full round of kinds, the
// model is the brand's first two letters and a number from 100 to 999, and the price rises 10 per
// step over fifty steps from the kind's base. Product 0 is P0000001 with model number 100, product
// 1 has model number 137.
ScaleProduct scaleProduct(int i)
{
    const auto &kinds = words::productKinds();
    const auto &kind = kinds[i % kinds.size()];
    ScaleProduct p;
    p.brand = kind.brands[(i / kinds.size()) % kind.brands.size()];
    p.model = p.brand.left(2).toUpper() + u'-' + QString::number(100 + (i * 37) % 900);
    p.code = u'P' + digits(i + 1, 7);
    p.name = kind.name + u' ' + p.brand + u' ' + p.model;
    p.category = kind.category;
    // Serials of the product start with its kind's prefix followed by the brand's initial.
    p.serialPrefix = kind.serialPrefix + p.brand.left(1).toUpper();
    p.price = Money::fromUnits(kind.basePrice + (i % 50) * 10);
    return p;
}

Status writeScaleMasters(Context &ctx)
{
    // Customers first; a failure there returns before any product is written.
    if (Status s = writeScaleCustomers(ctx); !s)
        return s;
    return writeScaleProducts(ctx);
}

// Writes one reception per scale sale, with its items, its operation (and the budget it took
// over), shipments to outside repairers and the pending sales of delivered service orders, then
// the large service order. It reads scale sale i at ctx.demoSales + i, so the scale sales must
// follow the demo ones in plan order, as numberSales leaves them.
Status writeScaleDocuments(Context &ctx)
{
    ModuleWriter module(ctx);
    const int n = ctx.volume();
    const QStringList &faults = words::faults();
    const QStringList &conditions = words::conditions();
    const QStringList &works = words::works();
    const QStringList technicians = texts({u"V003", u"V004", u"V005", u"V007"});
    const auto &own = serviceProducts();

    for (int i = 0; i < n; ++i) {
        const Sale &sale = ctx.sales[ctx.demoSales + i];
        const SoldLine &sold = sale.lines.first();

        const int slot = i % 20;
        const ScaleCase c = scaleCase(i);
        const int status = c.status;
        // Slot 2 of the first twenty: a reception annulled before it was numbered.
        const bool voidedPending = status == DocStatus::Anulado && c.kind == OperationType::SinOperacion;
        ReceptionSpec r;
        r.images = false;
        r.status = status;
        // A finished order's items stay EnServicio until delivery; an annulled reception that had
        // an operation sets its items to Devuelto.
        if (status == DocStatus::Finalizado)
            r.itemStatus = DocStatus::EnServicio; // the items of a finished order, until delivered
        else if (status == DocStatus::Anulado && !voidedPending)
            r.itemStatus = DocStatus::Devuelto;
        r.customer = sale.customer;
        r.seller = i % 2 ? QStringLiteral("V002") : QStringLiteral("V001");
        // scaleCustomer(i) is the customer of scale sale i, whose code planScaleSales put on the
        // sale, so this contact belongs to r.customer.
        const ScaleCustomer customer = scaleCustomer(i);
        r.contact = customer.name;
        r.phone = customer.phone;
        // Received 3 to 42 days after the sale, never after today: i = 45 comes 8 days after its
        // sale, at 08:45.
        r.date = at(qMin(ctx.today, sale.date.date().addDays(3 + i % 40)), 8 + i % 9, i % 60);

        // i = 0 brings one item, i = 1 two, i = 2 three: the sold product, then the customer's own
        // equipment, then another product of the volumes.
        const int itemCount = 1 + i % 3;
        for (int j = 0; j < itemCount; ++j) {
            ItemSpec item;
            if (j == 0) {
                item.product = sold.product;
                item.serial = sold.serial;
                item.invoice = sale.document;
                item.warrantyExpiry = sale.date.addYears(1);
                // Warranty and warranty-and-service cases force their kind; otherwise the item
                // comes under warranty while the year after the sale has not ended at reception.
                item.receivedAs = c.kind == OperationType::Garantia ? int(ReceivedAs::Garantia)
                                  : c.kind == OperationType::GyS      ? int(ReceivedAs::GyS)
                                  : item.warrantyExpiry > r.date      ? int(ReceivedAs::Garantia)
                                                                      : int(ReceivedAs::Servicio);
            } else if (j == 1) {
                // Needs at least five service products; places 2 to 4 are taken in turn.
                const ServiceProduct &p = own[2 + i % 3]; // equipment of the customer's own
                item.product = p.code;
                item.fromHost = false;
                item.serial = ctx.nextSerial(QStringLiteral("CL"));
            } else {
                // With n = 100 and i = 2, (62 + 7) % 100 = 69 picks product P0000070.
                const ScaleProduct p = scaleProduct(int((qint64(i) * 31 + 7) % n));
                item.product = p.code;
                item.serial = ctx.nextSerial(p.serialPrefix);
            }
            item.receiver = QStringLiteral("V002");
            item.fault = faults[(i + j) % faults.size()];
            item.condition = conditions[(i * 3 + j) % conditions.size()];
            item.reason = (i + j) % 6;
            item.priority = (i + 2 * j) % 4;
            // Only items received under warranty pay no revision.
            item.revision = item.receivedAs == ReceivedAs::Garantia ? Money() : kRevision;
            // The first item of every tenth reception from i = 3 on carries an advance of 50.00.
            item.advance = i % 10 == 3 && j == 0 ? money("50.00") : Money();
            r.items << item;
        }
        // Two RMAs in twenty (in service, one of them from a budget) bring back the product
        // sold and delivered in the last RMA of the twenty before: its serial is received
        // three times, each time with lines of its own.
        if ((slot == 16 || slot == 18) && i >= 20) {
            // For i = 36 this is scale sale 19, for i = 58 scale sale 39. The copy keeps the first
            // item's receiver, condition, reason, priority, revision and advance, and replaces
            // product, serial, invoice, warranty, kind and fault.
            const Sale &earlier = ctx.sales[ctx.demoSales + (i / 20 - 1) * 20 + 19];
            ItemSpec again = r.items.first();
            again.product = earlier.lines.first().product;
            again.serial = earlier.lines.first().serial;
            again.invoice = earlier.document;
            again.warrantyExpiry = earlier.date.addYears(1);
            again.receivedAs = again.warrantyExpiry > r.date ? int(ReceivedAs::Garantia) : int(ReceivedAs::Servicio);
            again.fault = faults[(i + 5) % faults.size()];
            r.items << again;
        }
        // Receptions never numbered take the pending code; a voided one closes a day later, takes
        // the annulled code and keeps the pending code for its items.
        if (status == DocStatus::Pendiente || voidedPending) {
            r.number = QString(kPendingDocumentCode);
            appendLog(r.log, r.date,
                      QStringLiteral("- RMA GUARDADO : Fecha ") + logDate(r.date) + QStringLiteral(" - Hora ") + logTime(r.date));
            if (voidedPending) {
                r.closedDate = ctx.notAfterToday(r.date.addDays(1));
                appendLog(r.log, r.closedDate, annulledEntry(r.closedDate));
                r.number = QString(kAnnulledDocumentCode);
                r.itemNumber = QString(kPendingDocumentCode);
            }
        } else {
            // Only numbered receptions advance ctx.lastReception.
            r.number = Context::documentNumber(++ctx.lastReception);
            appendLog(r.log, r.date,
                      QStringLiteral("- RMA RECIBIDO : Fecha ") + logDate(r.date) + QStringLiteral(" - Hora ") + logTime(r.date));
            // The payment covers the revision with tax plus the advance, and is recorded only when
            // there is an advance.
            const Money paid = ctx.withTax(r.revisionTotal()) + r.advanceTotal();
            if (r.advanceTotal() > Money())
                r.payments = {PaymentSlot{PaymentKind::Efectivo, ctx.defaultCurrency, QString(), paid}};
        }
        // Keys are assigned before any operation is added for this reception.
        module.assignKeys(r);

        if (c.kind != OperationType::SinOperacion) {
            const bool budget = c.kind == OperationType::Presupuesto;
            const bool delivered = status == DocStatus::Entregado;
            const bool finished = delivered || status == DocStatus::Finalizado;
            const bool free = c.kind == OperationType::Garantia; // a warranty charges nothing
            // One budget in five is totalized and still free. Of the RMAs in service, one in
            // four took the approved lines of a totalized budget and one in four those of a
            // budget still "Por Totalizar", annulled when the order was saved.
            const bool totalizedBudget = slot == 10;
            const bool fromBudget = slot == 15 || slot == 16;
            // Builds one line for item j: part, service and technician rotate with i + j; price
            // and cost come from the part's price data at index DemoCodes::priceLevel - 1, and
            // stay at their defaults for a part not found.
            auto lineFor = [&](int j, int lineStatus) {
                LineSpec line;
                line.item = j;
                line.part = lineParts()[(i + j) % lineParts().size()];
                line.service = works[(i + j) % works.size()];
                line.technician = technicians[(i + j) % technicians.size()];
                line.status = lineStatus;
                if (const Product *p = findProduct(line.part)) {
                    const PriceData price = priceDataOf(*p);
                    line.price = price.prices[DemoCodes::priceLevel - 1];
                    line.cost = price.cost;
                }
                // The warranty covers the first item of a warranty-and-service order.
                if (free || (c.kind == OperationType::GyS && j == 0))
                    line.price = Money();
                return line;
            };
            OperationSpec source; // the budget a service order took over
            // Slots 15 and 16 first write the budget: numbered from ctx.lastBudget, issued a day
            // after reception, totalized and approved at 15 and annulled at 16. Item 0's line is
            // approved; item j > 0 takes (i + j) % 3, so at i = 16 the second item's line gets 2.
            if (fromBudget) {
                source.images = false;
                source.type = OperationType::Presupuesto;
                source.number = Context::documentNumber(++ctx.lastBudget);
                source.status = slot == 15 ? int(OperationStatus::Totalizado) : int(OperationStatus::Anulado);
                source.takenOver = true;
                source.approved = slot == 15;
                source.issued = ctx.notAfterToday(r.date.addDays(1));
                source.delivery = source.issued.addDays(5);
                for (int j = 0; j < r.items.size(); ++j)
                    source.lines << lineFor(j, j == 0 ? int(BudgetLineStatus::Aprobado) : (i + j) % 3);
                appendLog(r.log, source.issued, entry(QStringLiteral("- RMA PRESUPUESTADO : Doc."), source.number, source.issued));
                if (slot == 15)
                    appendLog(r.log, source.issued,
                              entry(QStringLiteral("- RMA PRESUPUESTO TOTALIZADO : Doc."), source.number, source.issued));
                if (Status s = module.addOperation(r, source); !s)
                    return s;
            }
            OperationSpec op;
            op.images = false;
            op.type = c.kind;
            // Warranty and warranty-and-service orders are numbered with the service orders.
            op.number = Context::documentNumber(budget ? ++ctx.lastBudget : ++ctx.lastService);
            op.status = c.payment;
            // An order over a budget is issued 3 days after reception, two after its budget; the
            // others a day after.
            op.issued = ctx.notAfterToday(r.date.addDays(fromBudget ? 3 : 1));
            op.delivery = op.issued.addDays(5);
            op.contacted = c.contacted;
            // Without a budget, source is a fresh OperationSpec and its key stays at the default.
            op.budgetTakenOver = source.key;
            bool allApproved = true;
            for (int j = 0; j < r.items.size(); ++j) {
                // source.lines holds one line per item in item order, so index j reaches item j's
                // budget line; items not approved there get no service line.
                if (fromBudget && source.lines[j].status != BudgetLineStatus::Aprobado)
                    continue;
                if (free && j > 0) // the warranty covers the product sold, not what came with it
                    break;
                // Finished orders end every line Terminado and returned ones Cancelado; the
                // totalized budget of slot 10 approves item 0 and items with odd i + j, and any
                // other case takes (i + j) % 3.
                const int lineStatus = finished ? int(ServiceLineStatus::Terminado)
                                       : status == DocStatus::Devuelto ? int(ServiceLineStatus::Cancelado)
                                       : totalizedBudget ? (j == 0 || (i + j) % 2 ? int(BudgetLineStatus::Aprobado)
                                                                                   : int(BudgetLineStatus::NoAprobado))
                                                         : (i + j) % 3;
                op.lines << lineFor(j, lineStatus);
                // One service line in ten went to one of the five outside repairers.
                if (c.kind == OperationType::Servicio && (i + j) % 10 == 0) {
                    // At i = 30 the first item goes to PR004, since (30 / 10) % 5 = 3. Such a line
                    // stays EnTercero only while the order is not finished.
                    op.lines.last().supplier = QStringLiteral("PR00") + QString::number(1 + (i / 10) % 5);
                    if (!finished)
                        op.lines.last().status = ServiceLineStatus::EnTercero;
                }
                // When every budget line was unapproved no line is written and allApproved stays
                // true.
                allApproved = allApproved && op.lines.last().status == 1;
            }
            // Finished orders and the totalized budget count as approved whatever their lines say.
            op.approved = finished || (totalizedBudget ? true : allApproved);
            // Warranty orders leave no summary (0); a paid case is Totalizado and the rest
            // PorTotalizar.
            r.operationSummary = free                                      ? 0
                                 : c.payment == OperationStatus::Totalizado ? int(OperationSummary::Totalizado)
                                                                            : int(OperationSummary::PorTotalizar);
            // Delivered and returned receptions close 4 days after the order; an annulled one
            // closes a day after it, below.
            if (delivered || status == DocStatus::Devuelto)
                r.closedDate = ctx.notAfterToday(op.issued.addDays(4));
            r.deliveryDate = op.delivery;
            appendLog(r.log, op.issued,
                      entry(budget      ? QStringLiteral("- RMA PRESUPUESTADO : Doc.")
                            : delivered ? QStringLiteral("- RMA SERVICIO TOTALIZADO: Doc.")
                            : finished  ? QStringLiteral("- RMA SERVICIO TERMINADO: Doc.")
                                        : QStringLiteral("- RMA SERVICIO GUARDADO: Doc."),
                            op.number, op.issued));
            if (totalizedBudget)
                appendLog(r.log, op.issued, entry(QStringLiteral("- RMA PRESUPUESTO TOTALIZADO : Doc."), op.number, op.issued));
            if (status == DocStatus::Anulado) {
                r.closedDate = ctx.notAfterToday(op.issued.addDays(1));
                appendLog(r.log, r.closedDate, annulledEntry(r.closedDate));
            }
            if (Status s = module.addOperation(r, op); !s)
                return s;
            // Shipments are marked back only for delivered orders.
            if (Status s = addShipments(ctx, op, delivered); !s)
                return s;
            // The pending sales of the volumes are those of the service orders: a delivered
            // warranty-and-service order leaves its charged part out, which keeps the desk's
            // saves (one sale at a time) as long as they were.
            if (delivered && c.kind == OperationType::Servicio)
                ctx.pendingSales << pendingSaleOf(ctx, r, op, customer.code == r.customer ? customer.address : QString());
        }
        // The reception is written after its operations, once its log holds every entry they
        // appended.
        if (Status s = module.addReception(r); !s)
            return s;
        // Only numbered receptions enter ctx.scaleItems; writeScaleShipments draws its outside
        // repairs only from these.
        if (r.number != kPendingDocumentCode && r.number != kAnnulledDocumentCode)
            ctx.scaleItems << Context::ScaleItem{r.number, r.key, r.customer, r.items[0].product, r.items[0].serial};
    }
    // The large service order is written last, through the same module.
    return writeLargeServiceOrder(ctx, module);
}

} // namespace k9::workspace::demo
