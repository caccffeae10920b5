// The module's own data in the demo: the service products, a few receptions in every state,
// a budget, a service order with an item at an outside repairer, appointments and tasks,
// the petty-cash movements of the advances, and the module options.

#include "workspace/DemoData.h"
#include "workspace/DemoDesk.h"

#include "core/Regional.h"
#include "data/Catalog.h"

namespace k9::workspace::demo {

namespace {

// The demo invoice in which `customer` bought `product`.
struct Bought
{
    // Both pointers address entries of ctx.sales and its lines, and both stay null when nothing
    // matches; bought sets either both or neither, so itemBought checks only sale before reading
    // line.
    const Sale *sale = nullptr;
    const SoldLine *line = nullptr;
};

// Scans only the first ctx.demoSales invoices, in list order, and returns the first line whose
// product matches; a customer who bought the product twice gets the earlier invoice in the list.
Bought bought(const Context &ctx, const QString &customer, const QString &product)
{
    for (int i = 0; i < ctx.demoSales; ++i) {
        const Sale &sale = ctx.sales[i];
        if (sale.customer != customer)
            continue;
        for (const SoldLine &line : sale.lines)
            if (line.product == product)
                return {&sale, &line};
    }
    return {};
}

} // namespace

// An item of a product the customer bought here: its serial, invoice and a year of warranty.
ItemSpec itemBought(const Context &ctx, const QString &customer, const QString &product)
{
    // Only the product is always set; for a product the customer never bought, serial, invoice and
    // warranty keep their defaults, and receivedOn then ignores this item because its expiry is
    // invalid.
    ItemSpec item;
    item.product = product;
    const Bought b = bought(ctx, customer, product);
    if (b.sale) {
        item.serial = b.line->serial;
        item.invoice = b.sale->document;
        item.warrantyExpiry = b.sale->date.addYears(1);
    }
    return item;
}

// The reception date: `daysAgo` before today, but never before the sales it names.
QDateTime receivedOn(const Context &ctx, int daysAgo, const QList<ItemSpec> &items, int hour)
{
    // Expiry minus one year is the sale date, so each bought item pushes the date to at least the
    // day after its sale, and qMin then caps it at today. Example: daysAgo 20 with a sale 5 days
    // ago gives 4 days ago; a sale yesterday gives today.
    QDate date = ctx.today.addDays(-daysAgo);
    for (const ItemSpec &item : items)
        if (item.warrantyExpiry.isValid())
            date = qMax(date, item.warrantyExpiry.addYears(-1).date().addDays(1));
    return at(qMin(date, ctx.today), hour, 20);
}

// A line of a part or service at the level-1 price of the product.
LineSpec partLine(int item, const QString &part, const QString &service, const QString &technician, int status)
{
    // Price and cost stay at their defaults when the part is empty or unknown, so outside-repair
    // lines built with no part must set both by hand. The price list is read at index priceLevel -
    // 1, i.e. zero-based.
    LineSpec line;
    line.item = item;
    line.part = part;
    line.service = service;
    line.technician = technician;
    line.status = status;
    if (const Product *p = findProduct(part)) {
        const PriceData price = priceDataOf(*p);
        line.price = price.prices[DemoCodes::priceLevel - 1];
        // The part lookup takes the cost of plain parts only; a lot or size/colour part
        // keeps 0, as the window leaves it.
        const Category *category = findCategory(p->category);
        // A part whose category cannot be found is treated like a plain part and gets its cost.
        if (!category || category->stock == Stock::Plain)
            line.cost = price.cost;
    }
    return line;
}

// Pending receptions take the fixed pending code and use up no number. Every other reception takes
// the next ctx.lastReception, so numbers follow the order of the calls, not the reception dates.
void processReception(Context &ctx, ReceptionSpec &r, int daysAgo, int hour)
{
    r.date = receivedOn(ctx, daysAgo, r.items, hour);
    if (r.status == DocStatus::Pendiente) {
        r.number = QString(kPendingDocumentCode);
        appendLog(r.log, r.date,
                  QStringLiteral("- RMA GUARDADO : Fecha ") + logDate(r.date) + QStringLiteral(" - Hora ") + logTime(r.date));
    } else {
        r.number = Context::documentNumber(++ctx.lastReception);
        appendLog(r.log, r.date,
                  QStringLiteral("- RMA RECIBIDO : Fecha ") + logDate(r.date) + QStringLiteral(" - Hora ") + logTime(r.date));
    }
}

// A cash slot in the default currency with an empty detail.
PaymentSlot cashSlot(const Context &ctx, Money amount)
{
    return PaymentSlot{PaymentKind::Efectivo, ctx.defaultCurrency, QString(), amount};
}

namespace {

// Writes one k9RMAInventario row per service product on the module connection, setting every
// column on each pass so no value carries over. It stops at the first failed insert, and rows
// already inserted stay.
Status writeServiceProducts(Context &ctx)
{
    RowWriter w(*ctx.rma, QStringLiteral("k9RMAInventario"),
                texts({u"FIR_CODIGO", u"FIR_DESCRIPCION", u"FIR_DESCRIPCIONDETALLADA", u"FIR_MARCA", u"FIR_MODELO",
                       u"FIR_CATEGORIA", u"FIR_SUBCATEGORIA", u"FIR_PRECIO"}));
    for (const ServiceProduct &p : serviceProducts()) {
        w.set(u"FIR_CODIGO", p.code).set(u"FIR_DESCRIPCION", p.name).set(u"FIR_DESCRIPCIONDETALLADA", p.detail);
        w.set(u"FIR_MARCA", p.brand).set(u"FIR_MODELO", p.model).set(u"FIR_CATEGORIA", p.category);
        w.set(u"FIR_SUBCATEGORIA", p.subcategory).set(u"FIR_PRECIO", p.price);
        if (Status s = w.insert(); !s)
            return s;
    }
    return Status::ok();
}

// The petty-cash box of the module takes the payments of the processed receptions.
class PettyCash
{
public:
    // Movements go to the table of the module's petty-cash box on the data connection.
    explicit PettyCash(Context &ctx)
        : m_ctx(ctx),
          m_writer(*ctx.data, pettyCashTable(DemoCodes::servicePettyCash).name,
                   texts({u"FC_DOCUMENTO", u"FC_TIPO", u"FC_FECHAOPERACION", u"FC_MEMO", u"FC_MONTOEFECTIVO",
                          u"FC_MONTOCHEQUE", u"FC_MONTOTDEBITO", u"FC_MONTOTCREDITO", u"FC_MONTOBOLIVARES",
                          u"FC_MONTOTOTAL"}))
    {
    }

    // Slot amounts are summed per kind through the kind's numeric value; a slot whose type is
    // outside 0 to 3 is dropped from every column and from the total. Example: 40 in cash plus 50
    // by debit card gives a total of 90.
    Status pay(const ReceptionSpec &r, const QString &customerName)
    {
        Money byKind[4];
        for (const PaymentSlot &slot : r.payments)
            if (slot.type >= 0 && slot.type < 4)
                byKind[slot.type] += slot.amount;
        // Movement numbers come from m_next, so they run 1, 2, 3… in the order of the pay calls.
        m_writer.set(u"FC_DOCUMENTO", Context::documentNumber(m_next++)).set(u"FC_TIPO", 0);
        m_writer.set(u"FC_FECHAOPERACION", Money::fromDouble(toDaySerial(r.date.date())));
        m_writer.set(u"FC_MEMO", QStringLiteral("Nro. RMA ") + r.number + QStringLiteral(" A Nombre de : ") + customerName);
        m_writer.set(u"FC_MONTOEFECTIVO", byKind[PaymentKind::Efectivo]).set(u"FC_MONTOCHEQUE", byKind[PaymentKind::Cheque]);
        m_writer.set(u"FC_MONTOTDEBITO", byKind[PaymentKind::TarjetaDebito]);
        m_writer.set(u"FC_MONTOTCREDITO", byKind[PaymentKind::TarjetaCredito]).set(u"FC_MONTOBOLIVARES", Money());
        m_writer.set(u"FC_MONTOTOTAL", byKind[0] + byKind[1] + byKind[2] + byKind[3]);
        return m_writer.insert();
    }

    // The box's next movement number.
    Status close()
    {
        // m_next is one past the last movement written; after three payments it stores 4. It must
        // therefore run after every pay call.
        return m_ctx.data->exec(QStringLiteral("UPDATE SCajaMaestro SET FMC_CORRELATIVO = ? WHERE FMC_CODE = ?"),
                                {m_next, DemoCodes::servicePettyCash});
    }

private:
    Context &m_ctx;
    RowWriter m_writer;
    // Starts at 1, so the first movement is numbered 1.
    qint64 m_next = 1;
};


// The receptions as they were received; they are stored once the operations made on them
// have added to their logs.
void planReceptions(Context &ctx, QList<ReceptionSpec> &done)
{
    // These lambdas shadow the free cashSlot and processReception so the cases below pass no
    // context.
    auto cashSlot = [&](Money amount) { return demo::cashSlot(ctx, amount); };
    auto process = [&](ReceptionSpec &r, int daysAgo, int hour) { processReception(ctx, r, daysAgo, hour); };

    // 1. Received: a laptop out of warranty and a printer in warranty, with an advance.
    {
        ReceptionSpec r;
        r.customer = QStringLiteral("C0000001");
        r.seller = QStringLiteral("V002");
        r.contact = QStringLiteral("Ramón Aguilera");
        r.phone = QStringLiteral("0212-5551234");
        ItemSpec laptop = itemBought(ctx, r.customer, QStringLiteral("EQ-0001"));
        laptop.receiver = r.seller;
        laptop.fault = QStringLiteral("No carga la batería; el cargador funciona");
        laptop.condition = QStringLiteral("Rayones leves en la tapa, con cargador");
        laptop.priority = ItemPriority::Alta;
        laptop.revision = kRevision;
        laptop.advance = money("20.00");
        laptop.components = {TCompReg{QStringLiteral("CARG"), 1, QStringLiteral("Cargador original HP 65W"),
                                      QStringLiteral("Con cable de poder"), {}}};
        ItemSpec printer = itemBought(ctx, r.customer, QStringLiteral("IM-0001"));
        printer.receiver = r.seller;
        printer.fault = QStringLiteral("Imprime con rayas horizontales");
        printer.condition = QStringLiteral("Buen estado, sin botellas de tinta");
        printer.reason = Reason::Evaluacion;
        printer.receivedAs = ReceivedAs::Garantia;
        r.items = {laptop, printer};
        process(r, 20, 9);
        // One cash slot pays the revision fees with tax added plus the advances, which are added
        // without tax.
        r.payments = {cashSlot(ctx.withTax(r.revisionTotal()) + r.advanceTotal())};
        done << r;
    }
    // 2. Budgeted: a desktop that does not start.
    {
        ReceptionSpec r;
        r.status = DocStatus::Presupuestado;
        r.operationSummary = OperationSummary::PorTotalizar;
        r.customer = QStringLiteral("C0000004");
        r.seller = QStringLiteral("V002");
        r.contact = QStringLiteral("María Fernanda González");
        r.phone = QStringLiteral("0414-3217788");
        ItemSpec desktop = itemBought(ctx, r.customer, QStringLiteral("EQ-0003"));
        desktop.receiver = r.seller;
        desktop.fault = QStringLiteral("No enciende, huele a quemado");
        desktop.condition = QStringLiteral("Buen estado, sin teclado ni ratón");
        desktop.revision = kRevision;
        r.items = {desktop};
        process(r, 15, 10);
        // No advances here, so the cash covers only the taxed revision fees.
        r.payments = {cashSlot(ctx.withTax(r.revisionTotal()))};
        done << r;
    }
    // 3. In service: a printer and a laptop whose keyboard went to an outside repairer.
    {
        ReceptionSpec r;
        r.status = DocStatus::EnServicio;
        r.operationSummary = OperationSummary::PorTotalizar;
        r.customer = QStringLiteral("C0000002");
        r.seller = QStringLiteral("V001");
        r.contact = QStringLiteral("Gustavo Peña");
        r.phone = QStringLiteral("0241-8714455");
        ItemSpec printer = itemBought(ctx, r.customer, QStringLiteral("IM-0002"));
        printer.receiver = QStringLiteral("V002");
        printer.fault = QStringLiteral("Atasco de papel frecuente");
        printer.condition = QStringLiteral("Carcasa sucia, con cable de poder");
        printer.revision = kRevision;
        ItemSpec laptop = itemBought(ctx, r.customer, QStringLiteral("EQ-0002"));
        laptop.receiver = QStringLiteral("V002");
        laptop.fault = QStringLiteral("Varias teclas no responden");
        laptop.condition = QStringLiteral("Buen estado, sin cargador");
        laptop.priority = ItemPriority::Alta;
        laptop.outsideParty = true;
        laptop.revision = kRevision;
        laptop.advance = money("50.00");
        r.items = {printer, laptop};
        process(r, 10, 11);
        // The taxed revision is paid in cash and the 50.00 advance by debit card, so this
        // reception's petty-cash movement has two non-zero columns.
        r.payments = {cashSlot(ctx.withTax(r.revisionTotal())),
                      PaymentSlot{PaymentKind::TarjetaDebito, QStringLiteral("MAESTRO"), QStringLiteral("Ref. 004512"),
                                  r.advanceTotal()}};
        done << r;
    }
    // 4. Saved but not processed: no number yet.
    {
        // It has no payments, so writeModuleDocuments writes no petty-cash movement for it, and
        // processReception gives it no number.
        ReceptionSpec r;
        r.status = DocStatus::Pendiente;
        r.customer = QStringLiteral("C0000007");
        r.seller = QStringLiteral("V002");
        r.contact = QStringLiteral("Lcda. Marisela Fuenmayor");
        r.phone = QStringLiteral("0261-7933030");
        ItemSpec printer = itemBought(ctx, r.customer, QStringLiteral("IM-0003"));
        printer.receiver = r.seller;
        printer.fault = QStringLiteral("No reconoce los cartuchos de color");
        printer.condition = QStringLiteral("Buen estado");
        printer.receivedAs = ReceivedAs::GyS;
        printer.revision = kRevision;
        r.items = {printer};
        process(r, 2, 15);
        done << r;
    }
    // 5. Received: a tablet the company never sold (service inventory) and a laptop.
    {
        ReceptionSpec r;
        r.customer = QStringLiteral("C0000005");
        r.seller = QStringLiteral("V001");
        r.contact = QStringLiteral("José Gregorio Pérez");
        r.phone = QStringLiteral("0424-4102233");
        // No sale is looked up for this item, so it has no invoice or warranty, and only the
        // laptop can move the reception date.
        ItemSpec tablet;
        tablet.product = QStringLiteral("00000003");
        tablet.fromHost = false;
        tablet.serial = ctx.nextSerial(QStringLiteral("R52T"));
        tablet.receiver = QStringLiteral("V002");
        tablet.fault = QStringLiteral("La pantalla táctil no responde");
        tablet.condition = QStringLiteral("Vidrio astillado en una esquina");
        tablet.revision = kRevision;
        tablet.components = {TCompReg{QStringLiteral("FORRO"), 1, QStringLiteral("Forro de cuero negro"), QString(), {}}};
        ItemSpec laptop = itemBought(ctx, r.customer, QStringLiteral("EQ-0004"));
        laptop.receiver = QStringLiteral("V002");
        laptop.fault = QStringLiteral("Se recalienta y se apaga");
        laptop.condition = QStringLiteral("Con cargador y bolso");
        laptop.reason = Reason::Servicio;
        laptop.revision = kRevision;
        r.items = {tablet, laptop};
        process(r, 1, 16);
        r.payments = {cashSlot(ctx.withTax(r.revisionTotal()))};
        done << r;
    }
}

// Relies on indexes 1 and 2 still holding the second and third receptions of planReceptions, which
// later plans only append after. The references stay valid because nothing is appended inside this
// function.
Status writeOperations(Context &ctx, ModuleWriter &module, QList<ReceptionSpec> &receptions)
{
    // The budget of reception 2: the part approved, the labour still waiting.
    ReceptionSpec &budgeted = receptions[1];
    OperationSpec budget;
    budget.number = Context::documentNumber(++ctx.lastBudget);
    budget.type = OperationType::Presupuesto;
    // Issued two days after the reception and clamped by notAfterToday, so a recent reception
    // cannot produce a budget dated in the future.
    budget.issued = ctx.notAfterToday(budgeted.date.addDays(2));
    budget.delivery = budget.issued.addDays(kDaysToFinish);
    budget.lines = {partLine(0, QStringLiteral("RP-0002"), QStringLiteral("Reemplazo de fuente de poder"),
                             QStringLiteral("V003"), BudgetLineStatus::Aprobado),
                    partLine(0, QStringLiteral("SV-0002"), QStringLiteral("Mano de obra: diagnóstico y cambio de fuente"),
                             QStringLiteral("V003"), BudgetLineStatus::EnEspera)};
    // Only the approved part line carries a service detail.
    budget.lines[0].serviceDetail = QStringLiteral("Fuente original quemada; se instala fuente ATX de 500 W");
    budget.contacts = {TContacto{1, QStringLiteral("Se explicó el presupuesto a la cliente; pide tiempo para decidir"),
                                 ctx.notAfterToday(budget.issued.addDays(1)), ContactState::Recorded}};
    appendLog(budgeted.log, budget.issued, budgetEntry(budget, budget.issued, QStringLiteral("- RMA PRESUPUESTADO : Doc."),
                                                          QStringLiteral("Por Totalizar")));

    // The service order of reception 3.
    ReceptionSpec &inService = receptions[2];
    OperationSpec service;
    service.number = Context::documentNumber(++ctx.lastService);
    service.type = OperationType::Servicio;
    service.contacted = true;
    service.issued = ctx.notAfterToday(inService.date.addDays(1));
    service.delivery = service.issued.addDays(kDaysToFinish);
    inService.deliveryDate = service.delivery;
    service.lines = {partLine(0, QStringLiteral("SV-0003"), QStringLiteral("Limpieza de rodillos y mantenimiento"),
                              QStringLiteral("V004"), ServiceLineStatus::Terminado),
                     partLine(0, QStringLiteral("CO-0001"), QStringLiteral("Cambio de tóner"), QStringLiteral("V004"),
                              ServiceLineStatus::Iniciado),
                     partLine(1, QString(), QStringLiteral("Reemplazo de teclado (Servitec)"), QStringLiteral("V003"),
                              ServiceLineStatus::EnTercero)};
    // The lot goes on the toner line (index 1), which is the only line here with a lot.
    service.lines[1].lot = QStringLiteral("L2024-037");
    // The keyboard line has no part, so partLine left its price and cost empty; they are set by
    // hand, and its supplier matches the first shipment below.
    service.lines[2].supplier = QStringLiteral("PR001");
    service.lines[2].price = money("1825.00");
    service.lines[2].cost = money("1200.00");
    // The printer's fuser went to the authorised centre and is back.
    service.lines << partLine(0, QString(), QStringLiteral("Reparación de unidad fusora (Imprecolor)"),
                              QStringLiteral("V004"), ServiceLineStatus::Terminado);
    // The fuser line follows the same pattern with the second repairer, whose shipment comes back.
    service.lines[3].supplier = QStringLiteral("PR002");
    service.lines[3].price = money("420.00");
    service.lines[3].cost = money("300.00");
    // Both dates are clamped to today, so near today the fuser can come back on the day it left.
    // Example: issued 9 days ago gives sent 8 and back 5 days ago.
    const QDateTime sent = ctx.notAfterToday(service.issued.addDays(1));
    const QDateTime fuserBack = ctx.notAfterToday(sent.addDays(3));
    // Each note opens with a dated header line and a blank line; the two notes are then joined by
    // another blank line.
    auto note = [](const QDateTime &when, const QString &text) {
        return QStringLiteral("*** Detalle ingresado en la fecha ") + logDate(when) + QStringLiteral(" ***\r\n\r\n") + text;
    };
    service.followUp = note(sent, QStringLiteral("Teclado enviado a Servitec; respuesta prometida en 3 días."))
                       + QStringLiteral("\r\n\r\n")
                       + note(fuserBack, QStringLiteral("Imprecolor devolvió la unidad fusora reparada; se instaló y "
                                                        "la impresora quedó probada."));
    // The last follow-up is the date of the latest note.
    service.lastFollowUp = fuserBack;
    service.contacts = {TContacto{1, QStringLiteral("Se avisó al cliente que el teclado se envió al proveedor"), sent,
                                  ContactState::Recorded},
                        TContacto{2, QStringLiteral("El cliente pregunta por la impresora; se le informa del fusor"),
                                  ctx.notAfterToday(sent.addDays(2)), ContactState::Recorded},
                        TContacto{3, QStringLiteral("Se avisó que la impresora está lista; la laptop sigue en Servitec"),
                                  fuserBack, ContactState::Recorded}};
    appendLog(inService.log, service.issued, serviceEntry(service, service.issued, QStringLiteral("- RMA SERVICIO GUARDADO: Doc."),
                                                            QStringLiteral("Por Totalizar"), QStringLiteral("En Servicio")));

    // The logs were appended above before the operations are added; the receptions themselves are
    // written later by writeModuleDocuments, so they are saved with these entries.
    if (Status s = module.addOperation(budgeted, budget); !s)
        return s;
    if (Status s = module.addOperation(inService, service); !s)
        return s;

    // The laptop is the second item of the third reception, the one marked for an outside party.
    const ItemSpec &laptop = inService.items[1];
    // This shipment has no return date, so addShipment leaves it waiting; the fuser shipment below
    // has one and is recorded as received.
    if (Status s = addShipment(ctx, service,
                               ShipmentSpec{QStringLiteral("PR001"), QStringLiteral("V006"),
                                            QStringLiteral("Laptop Lenovo IdeaPad 3, serial ") + laptop.serial
                                                + QStringLiteral(": cambio de teclado"),
                                            1, sent, QDateTime()});
        !s)
        return s;
    return addShipment(ctx, service,
                       ShipmentSpec{QStringLiteral("PR002"), QStringLiteral("V006"),
                                    QStringLiteral("Unidad fusora de la impresora, serial ") + inService.items[0].serial,
                                    1, sent, fuserBack});
}

} // namespace

// Linear search that returns the name of the first matching customer, or an empty string for an
// unknown code.
QString customerName(const QString &code)
{
    for (const Customer &c : customers())
        if (c.code == code)
            return c.name;
    return QString();
}

// Order matters. planReceptions runs first, so indexes 0 to 4 are fixed; the other plans append
// and return their indexes; keys are assigned before any operation is written; receptions are
// saved only after every case has added to their logs. The first failure stops the run, and rows
// already written stay.
Status writeModuleDocuments(Context &ctx)
{
    if (Status s = writeServiceProducts(ctx); !s)
        return s;
    ModuleWriter module(ctx);
    QList<ReceptionSpec> receptions;
    planReceptions(ctx, receptions);
    const int budgetCases = planBudgetCases(ctx, receptions);
    const int historyCase = planHistoryCase(ctx, receptions);
    const int consultaCases = planConsultaCases(ctx, receptions);
    const int reportCase = planReportCases(ctx, receptions);
    for (ReceptionSpec &r : receptions)
        module.assignKeys(r);
    if (Status s = writeOperations(ctx, module, receptions); !s)
        return s;
    if (Status s = writeBudgetCases(ctx, module, receptions, budgetCases); !s)
        return s;
    if (Status s = writeHistoryCase(ctx, module, receptions, historyCase); !s)
        return s;
    if (Status s = writeConsultaCases(ctx, module, receptions, consultaCases); !s)
        return s;
    if (Status s = writeReportCases(ctx, module, receptions, reportCase); !s)
        return s;
    // Created after the cases so movements are numbered in reception order.
    PettyCash cash(ctx);
    for (ReceptionSpec &r : receptions) {
        if (Status s = module.addReception(r); !s)
            return s;
        // Only receptions with payments get a movement, so the pending one is skipped.
        if (!r.payments.isEmpty())
            if (Status s = cash.pay(r, customerName(r.customer)); !s)
                return s;
    }
    // The box's counter is stored only after the last movement.
    if (Status s = cash.close(); !s)
        return s;
    // The schedule is written last, from the receptions as they now stand.
    return writeSchedule(ctx, receptions);
}

} // namespace k9::workspace::demo
