// The documents the consultation is tried on, besides the desk's others: equipment in warranty
// (a warranty order, free) and in warranty and service (an order charged for the service
// part), a warranty and service order totalized and delivered, a service order finished and
// waiting for its customer, a returned RMA whose warranty was refused, a budget the customer
// approved in part without paying yet, and a pending reception voided before it was processed.
// Between them the orders found for a document carry every payment state (0 none, 1 paid,
// 2 not paid, 3 annulled), contacted with their calls or never called. Also the service
// deposit's stock row of a product the host inventory no longer lists.

#include "workspace/DemoDesk.h"

namespace k9::workspace::demo {

namespace {

const QString kPaidLater = QStringLiteral("Por Totalizar");
const QString kTotalized = QStringLiteral("Totalizado");
const QString kNoPayment = QStringLiteral("Sin Pago"); // a warranty order charges nothing

// The order's opening entry in the reception log, as the save of an order in service writes it.
QString orderSaved(const OperationSpec &op, const QDateTime &when, const QString &paymentState)
{
    return serviceEntry(op, when, QStringLiteral("- RMA SERVICIO GUARDADO: Doc."), paymentState,
                        QStringLiteral("En Servicio"));
}

// A line the warranty covers: the work is done and the part given at no charge.
LineSpec warrantyLine(int item, const QString &part, const QString &service, const QString &technician, int status)
{
    LineSpec line = partLine(item, part, service, technician, status);
    line.price = Money();
    return line;
}

ReceptionSpec reception(const QString &customer, const QString &seller, const QString &contact, const QString &phone,
                        int status)
{
    ReceptionSpec r;
    r.customer = customer;
    r.seller = seller;
    r.contact = contact;
    r.phone = phone;
    r.status = status;
    return r;
}

// The new operation of `type`, numbered from its correlative (warranty orders share the
// service orders' one).
OperationSpec operation(Context &ctx, int type, int status, const QDateTime &issued)
{
    OperationSpec op;
    op.type = type;
    op.status = status;
    op.number = Context::documentNumber(type == OperationType::Presupuesto ? ++ctx.lastBudget : ++ctx.lastService);
    op.issued = ctx.notAfterToday(issued);
    op.delivery = op.issued.addDays(kDaysToFinish);
    return op;
}

// What the customer paid when the reception was processed: its revision with tax, if any.
void paidRevision(const Context &ctx, ReceptionSpec &r)
{
    const Money due = ctx.withTax(r.revisionTotal()) + r.advanceTotal();
    if (due > Money())
        r.payments = {cashSlot(ctx, due)};
}

} // namespace

QString followUpNote(const QDateTime &when, const QString &text)
{
    return QStringLiteral("*** Detalle ingresado en la fecha ") + logDate(when) + QStringLiteral(" ***\r\n\r\n") + text;
}

int planConsultaCases(Context &ctx, QList<ReceptionSpec> &done)
{
    const int first = int(done.size());
    const QString desk = QStringLiteral("V002");
    // 10. In warranty: a phone that no longer turns on; nobody has called the customer yet.
    {
        ReceptionSpec r = reception(QStringLiteral("C0000010"), desk, QStringLiteral("Rosa Elena Quintero"),
                                    QStringLiteral("0414-6650921"), DocStatus::EnGarantia);
        r.operationSummary = 0;
        ItemSpec phone = itemBought(ctx, r.customer, QStringLiteral("TE-0002"));
        phone.receiver = desk;
        phone.fault = QStringLiteral("No enciende después de una actualización");
        phone.condition = QStringLiteral("Sin golpes, con forro y cargador");
        phone.receivedAs = ReceivedAs::Garantia;
        phone.reason = Reason::Cambio;
        r.items = {phone};
        processReception(ctx, r, 6, 10);
        paidRevision(ctx, r);
        done << r;
    }
    // 11. In warranty and service: a laser printer whose pick-up roller the warranty covers,
    //     with a toner and a cleaning charged; called twice.
    {
        ReceptionSpec r = reception(QStringLiteral("C0000013"), QStringLiteral("V001"), QStringLiteral("Pedro Luis Urdaneta"),
                                    QStringLiteral("0261-7541200"), DocStatus::EnGyS);
        r.operationSummary = OperationSummary::PorTotalizar;
        ItemSpec printer = itemBought(ctx, r.customer, QStringLiteral("IM-0002"));
        printer.receiver = desk;
        printer.fault = QStringLiteral("No toma el papel de la bandeja y mancha las hojas");
        printer.condition = QStringLiteral("Carcasa sucia, con cable de poder");
        printer.receivedAs = ReceivedAs::GyS;
        printer.revision = kRevision;
        r.items = {printer};
        processReception(ctx, r, 5, 9);
        paidRevision(ctx, r);
        done << r;
    }
    // 12. Delivered: a monitor under warranty and service, its order totalized and paid.
    {
        ReceptionSpec r = reception(QStringLiteral("C0000014"), QStringLiteral("V001"),
                                    QStringLiteral("Lcda. Beatriz Ocando"), QStringLiteral("0212-9873344"),
                                    DocStatus::Entregado);
        r.operationSummary = OperationSummary::Totalizado;
        ItemSpec monitor = itemBought(ctx, r.customer, QStringLiteral("MO-0001"));
        monitor.receiver = desk;
        monitor.fault = QStringLiteral("Parpadea y se apaga a los pocos minutos");
        monitor.condition = QStringLiteral("Buen estado, con base y cable HDMI");
        monitor.receivedAs = ReceivedAs::GyS;
        monitor.revision = kRevision;
        r.items = {monitor};
        processReception(ctx, r, 18, 11);
        paidRevision(ctx, r);
        done << r;
    }
    // 13. Finished: a phone's battery and charging port replaced; called to pick it up.
    {
        ReceptionSpec r = reception(QStringLiteral("C0000004"), desk, QStringLiteral("María Fernanda González"),
                                    QStringLiteral("0414-3217788"), DocStatus::Finalizado);
        r.operationSummary = OperationSummary::PorTotalizar;
        r.itemStatus = DocStatus::EnServicio; // the items of a finished order, until delivered
        ItemSpec phone = itemBought(ctx, r.customer, QStringLiteral("TE-0001"));
        phone.receiver = desk;
        phone.fault = QStringLiteral("La batería dura muy poco y no carga con el cable");
        phone.condition = QStringLiteral("Pantalla rayada, sin forro");
        phone.reason = Reason::Reparacion;
        phone.revision = kRevision;
        r.items = {phone};
        processReception(ctx, r, 8, 15);
        paidRevision(ctx, r);
        done << r;
    }
    // 14. Returned: a disk whose warranty was refused (it had been dropped); the customer
    //     took it back unrepaired and the warranty order was annulled.
    {
        ReceptionSpec r = reception(QStringLiteral("C0000008"), desk, QStringLiteral("Ángel Ramírez"),
                                    QStringLiteral("0241-8243311"), DocStatus::Devuelto);
        ItemSpec disk = itemBought(ctx, r.customer, QStringLiteral("RP-0001"));
        disk.receiver = desk;
        disk.fault = QStringLiteral("Hace ruido y el equipo no lo reconoce");
        disk.condition = QStringLiteral("Carcasa golpeada en una esquina");
        disk.receivedAs = ReceivedAs::Garantia;
        disk.reason = Reason::Cambio;
        r.items = {disk};
        processReception(ctx, r, 14, 10);
        paidRevision(ctx, r);
        done << r;
    }
    // 15. Budgeted: a monitor; the customer approved the repair and the labour on the phone,
    //     turned down the cleaning and has not paid yet.
    {
        ReceptionSpec r = reception(QStringLiteral("C0000003"), QStringLiteral("V001"), QStringLiteral("Carolina Blanco"),
                                    QStringLiteral("0416-6203344"), DocStatus::Presupuestado);
        r.operationSummary = OperationSummary::PorTotalizar;
        ItemSpec monitor = itemBought(ctx, r.customer, QStringLiteral("MO-0002"));
        monitor.receiver = desk;
        monitor.fault = QStringLiteral("Enciende sin imagen; se oye un chasquido");
        monitor.condition = QStringLiteral("Pantalla sin rayones, sin base");
        monitor.revision = kRevision;
        r.items = {monitor};
        processReception(ctx, r, 4, 16);
        paidRevision(ctx, r);
        done << r;
    }
    // 16. Saved and voided before it was processed: the header became "ANULADO", both items
    //     keep "PENDIENTE" with status 10.
    {
        ReceptionSpec r = reception(QStringLiteral("C0000009"), desk, QStringLiteral("Carlos Eduardo Rodríguez"),
                                    QStringLiteral("0424-1187765"), DocStatus::Pendiente);
        ItemSpec phone = itemBought(ctx, r.customer, QStringLiteral("TE-0003"));
        phone.receiver = desk;
        phone.fault = QStringLiteral("Pantalla rota");
        phone.condition = QStringLiteral("Vidrio partido, enciende");
        phone.revision = kRevision;
        ItemSpec laptop;
        laptop.product = QStringLiteral("00000004");
        laptop.fromHost = false;
        laptop.serial = ctx.nextSerial(QStringLiteral("CND"));
        laptop.receiver = desk;
        laptop.fault = QStringLiteral("Teclado con teclas sueltas");
        laptop.condition = QStringLiteral("Con cargador");
        laptop.revision = kRevision;
        r.items = {phone, laptop};
        processReception(ctx, r, 3, 11);
        const QDateTime voided = ctx.notAfterToday(r.date.addDays(1));
        appendLog(r.log, voided, annulledEntry(voided));
        r.status = DocStatus::Anulado;
        r.number = QString(kAnnulledDocumentCode);
        r.itemNumber = QString(kPendingDocumentCode);
        r.closedDate = voided;
        done << r;
    }
    return first;
}

Status writeConsultaCases(Context &ctx, ModuleWriter &module, QList<ReceptionSpec> &receptions, int first)
{
    const QString phones = QStringLiteral("V005");
    const QString printers = QStringLiteral("V004");
    const QString computers = QStringLiteral("V003");

    // 10. The warranty order: the board exchanged by the maker, free; no call yet.
    {
        ReceptionSpec &r = receptions[first];
        OperationSpec op = operation(ctx, OperationType::Garantia, 0, r.date.addDays(1));
        op.lines = {warrantyLine(0, QStringLiteral("SV-0002"), QStringLiteral("Cambio de tarjeta principal (garantía)"),
                                 phones, ServiceLineStatus::Iniciado)};
        appendLog(r.log, op.issued, orderSaved(op, op.issued, kNoPayment));
        r.deliveryDate = op.delivery;
        if (Status s = module.addOperation(r, op); !s)
            return s;
    }
    // 11. The warranty and service order, not paid yet; two calls.
    {
        ReceptionSpec &r = receptions[first + 1];
        OperationSpec op = operation(ctx, OperationType::GyS, OperationStatus::PorTotalizar, r.date.addDays(1));
        op.contacted = true;
        op.lines = {warrantyLine(0, QString(), QStringLiteral("Cambio de rodillo de arrastre (garantía)"), printers,
                                 ServiceLineStatus::Terminado),
                    partLine(0, QStringLiteral("CO-0001"), QStringLiteral("Cambio de tóner"), printers,
                             ServiceLineStatus::Iniciado),
                    partLine(0, QStringLiteral("SV-0003"), QStringLiteral("Limpieza interna del fusor"), printers,
                             ServiceLineStatus::EnEspera)};
        op.lines[1].lot = QStringLiteral("L2025-008");
        const QDateTime told = ctx.notAfterToday(op.issued.addDays(1));
        op.contacts = {TContacto{1, QStringLiteral("Se explicó qué cubre la garantía; el tóner y la limpieza se cobran"),
                                 op.issued, ContactState::Recorded},
                       TContacto{2, QStringLiteral("El cliente acepta el tóner; pregunta por la fecha de entrega"), told,
                                 ContactState::Recorded}};
        op.followUp = followUpNote(told, QStringLiteral("Rodillo cambiado; falta instalar el tóner y limpiar el fusor."));
        op.lastFollowUp = told;
        appendLog(r.log, op.issued, orderSaved(op, op.issued, kPaidLater));
        r.deliveryDate = op.delivery;
        if (Status s = module.addOperation(r, op); !s)
            return s;
    }
    // 12. Totalized and delivered; its pending sale waits for the host.
    {
        ReceptionSpec &r = receptions[first + 2];
        OperationSpec op = operation(ctx, OperationType::GyS, OperationStatus::Totalizado, r.date.addDays(1));
        op.contacted = true;
        op.approved = true;
        op.lines = {warrantyLine(0, QString(), QStringLiteral("Cambio de la tarjeta de poder (garantía)"), computers,
                                 ServiceLineStatus::Terminado),
                    partLine(0, QStringLiteral("SV-0003"), QStringLiteral("Limpieza interna y ajuste de la base"),
                             computers, ServiceLineStatus::Terminado)};
        const QDateTime ready = ctx.notAfterToday(op.issued.addDays(3));
        op.contacts = {TContacto{1, QStringLiteral("Se avisó que el monitor está listo para retirar"), ready,
                                 ContactState::Recorded}};
        const QDateTime delivered = ctx.notAfterToday(ready.addDays(1));
        appendLog(r.log, op.issued, orderSaved(op, op.issued, kPaidLater));
        appendLog(r.log, delivered,
                  serviceEntry(op, delivered, QStringLiteral("- RMA SERVICIO TOTALIZADO: Doc."), kTotalized,
                               QStringLiteral("Entregado")));
        r.deliveryDate = op.delivery;
        r.closedDate = delivered;
        if (Status s = module.addOperation(r, op); !s)
            return s;
        QString address;
        for (const Customer &c : customers())
            if (c.code == r.customer)
                address = c.address;
        ctx.pendingSales << pendingSaleOf(ctx, r, op, address);
    }
    // 13. The service order, every line finished, not totalized; one call.
    {
        ReceptionSpec &r = receptions[first + 3];
        OperationSpec op = operation(ctx, OperationType::Servicio, OperationStatus::PorTotalizar, r.date.addDays(1));
        op.contacted = true;
        op.lines = {partLine(0, QStringLiteral("SV-0002"), QStringLiteral("Cambio de batería"), phones,
                             ServiceLineStatus::Terminado),
                    partLine(0, QStringLiteral("SV-0002"), QStringLiteral("Cambio del puerto de carga"), phones,
                             ServiceLineStatus::Terminado)};
        const QDateTime finished = ctx.notAfterToday(op.issued.addDays(2));
        op.contacts = {TContacto{1, QStringLiteral("Se avisó a la cliente que el teléfono está listo"), finished,
                                 ContactState::Recorded}};
        appendLog(r.log, op.issued, orderSaved(op, op.issued, kPaidLater));
        appendLog(r.log, finished,
                  serviceEntry(op, finished, QStringLiteral("- RMA SERVICIO TERMINADO: Doc."), kPaidLater,
                               QStringLiteral("Finalizado")));
        r.deliveryDate = op.delivery;
        if (Status s = module.addOperation(r, op); !s)
            return s;
    }
    // 14. The refused warranty: annulled when the customer took the disk back.
    {
        ReceptionSpec &r = receptions[first + 4];
        OperationSpec op = operation(ctx, OperationType::Garantia, OperationStatus::Anulado, r.date.addDays(1));
        op.lines = {warrantyLine(0, QStringLiteral("SV-0001"), QStringLiteral("Revisión: golpe en la carcasa, sin garantía"),
                                 computers, ServiceLineStatus::Cancelado)};
        appendLog(r.log, op.issued, orderSaved(op, op.issued, kNoPayment));
        r.deliveryDate = op.delivery;
        r.closedDate = ctx.notAfterToday(op.issued.addDays(2));
        if (Status s = module.addOperation(r, op); !s)
            return s;
    }
    // 15. The budget as the consultation's approval leaves it: contacted, approved (no line
    //     waiting), still to be paid, with both entries in the log.
    {
        ReceptionSpec &r = receptions[first + 5];
        OperationSpec budget = operation(ctx, OperationType::Presupuesto, OperationStatus::PorTotalizar,
                                         r.date.addDays(1));
        budget.lines = {partLine(0, QStringLiteral("SV-0002"), QStringLiteral("Reparación de la tarjeta de poder"),
                                 computers, BudgetLineStatus::EnEspera),
                        partLine(0, QStringLiteral("SV-0002"), QStringLiteral("Mano de obra: desarme y prueba"),
                                 computers, BudgetLineStatus::EnEspera),
                        partLine(0, QStringLiteral("SV-0003"), QStringLiteral("Limpieza interna del panel"), computers,
                                 BudgetLineStatus::EnEspera)};
        appendLog(r.log, budget.issued,
                  budgetEntry(budget, budget.issued, QStringLiteral("- RMA PRESUPUESTADO : Doc."), kPaidLater));
        budget.lines[0].status = BudgetLineStatus::Aprobado;
        budget.lines[1].status = BudgetLineStatus::Aprobado;
        budget.lines[2].status = BudgetLineStatus::NoAprobado;
        budget.approved = true;
        budget.contacted = true;
        const QDateTime approvedOn = ctx.notAfterToday(budget.issued.addDays(1));
        budget.contacts = {TContacto{1, QStringLiteral("La cliente aprueba la reparación; la limpieza no"), approvedOn,
                                     ContactState::Recorded}};
        appendLog(r.log, approvedOn,
                  budgetEntry(budget, approvedOn, QStringLiteral("- RMA PRESUPUESTO APROBADO : Doc."), kPaidLater));
        r.deliveryDate = budget.delivery;
        if (Status s = module.addOperation(r, budget); !s)
            return s;
    }
    return Status::ok();
}

Status writeStockWithoutProduct(Context &ctx)
{
    RowWriter stock(*ctx.data, QStringLiteral("SInvDep"),
                    texts({u"FT_TIPO", u"FT_CODIGODEPOSITO", u"FT_CODIGOPRODUCTO", u"FT_LOTE", u"FT_LOTEAUTOINCREMENT",
                           u"FT_EXISTENCIA", u"FT_EXISTENCIADETALLADA"}));
    stock.set(u"FT_TIPO", 4).set(u"FT_CODIGODEPOSITO", DemoCodes::serviceWarehouse);
    stock.set(u"FT_CODIGOPRODUCTO", DemoCodes::stockWithoutProduct()).set(u"FT_LOTE", QString());
    stock.set(u"FT_LOTEAUTOINCREMENT", 0).set(u"FT_EXISTENCIA", money("3")).set(u"FT_EXISTENCIADETALLADA", money("3"));
    return stock.insert();
}

} // namespace k9::workspace::demo
