// The history behind the in-service printer: two months ago the same customer brought it in
// (with a laptop of his own that, by chance, carries the same serial text), its logic board
// went to an outside repairer and came back, the order was totalized and both were delivered.
// Also the writer of the shipments to outside repairers that every order uses.

#include "workspace/DemoDesk.h"

namespace k9::workspace::demo {

// Writes one k9RMADetalleTerceros row per shipment. The shipment code comes from
// ++ctx.lastShipment, so codes follow the order of the calls. The departure state is always sent.
// With a valid return date, that date is stored and the return state is received; otherwise the
// return date column is left unset and the state is waiting.
Status addShipment(Context &ctx, const OperationSpec &order, const ShipmentSpec &shipment)
{
    RowWriter w(*ctx.rma, QStringLiteral("k9RMADetalleTerceros"),
                texts({u"FTR_AUTOINCSERV", u"FTR_CODSERV", u"FTR_CODIGO", u"FTR_TERCERO", u"FTR_RESPONSABLE",
                       u"FTR_DETALLE", u"FTR_NROITEMS", u"FTR_FECHASALIDA", u"FTR_FECHAENTRE", u"FTR_STSALIDA",
                       u"FTR_STENTREGA"}));
    w.set(u"FTR_AUTOINCSERV", order.key).set(u"FTR_CODSERV", order.number);
    w.set(u"FTR_CODIGO", Context::documentNumber(++ctx.lastShipment)).set(u"FTR_TERCERO", shipment.supplier);
    w.set(u"FTR_RESPONSABLE", shipment.responsible).set(u"FTR_DETALLE", shipment.detail);
    w.set(u"FTR_NROITEMS", shipment.items).set(u"FTR_FECHASALIDA", shipment.departure);
    if (shipment.returned.isValid())
        w.set(u"FTR_FECHAENTRE", shipment.returned);
    w.set(u"FTR_STSALIDA", ShipmentDepartureState::Enviado);
    w.set(u"FTR_STENTREGA", shipment.returned.isValid() ? int(ShipmentReturnState::Recibido)
                                                        : int(ShipmentReturnState::EnEspera));
    return w.insert();
}

// Needs the third planned reception and its first item. The printer is copied before the new
// reception is appended, which matters because appending may move the elements that printerNow
// refers to.
int planHistoryCase(Context &ctx, QList<ReceptionSpec> &receptions)
{
    // The printer of the RMA in service (the third reception), received before.
    const ItemSpec &printerNow = receptions[2].items[0];
    ReceptionSpec r;
    r.status = DocStatus::Entregado;
    r.operationSummary = OperationSummary::Totalizado;
    r.customer = receptions[2].customer;
    r.seller = QStringLiteral("V001");
    r.contact = receptions[2].contact;
    r.phone = receptions[2].phone;
    ItemSpec printer = printerNow;
    printer.receiver = QStringLiteral("V002");
    printer.fault = QStringLiteral("No enciende, huele a quemado");
    printer.condition = QStringLiteral("Buen estado, con cable de poder");
    printer.receivedAs = ReceivedAs::Garantia;
    // The printer carries no revision fee on this warranty visit; only the laptop has one.
    printer.revision = Money();
    ItemSpec laptop;
    laptop.product = QStringLiteral("00000004");
    laptop.fromHost = false;
    // The laptop gets the same serial text as the printer.
    laptop.serial = printer.serial;
    laptop.receiver = QStringLiteral("V002");
    laptop.fault = QStringLiteral("Se le derramó café en el teclado");
    laptop.condition = QStringLiteral("Teclado pegajoso, con cargador");
    laptop.revision = kRevision;
    r.items = {printer, laptop};
    // Dated 62 days back unless the printer's sale was later. It takes the next reception number
    // after the earlier plans, so it is numbered above receptions dated after it.
    processReception(ctx, r, 62, 10);
    r.payments = {cashSlot(ctx, ctx.withTax(r.revisionTotal()))};
    receptions << r;
    // Returns the index of the appended reception, e.g. 5 if only the five planned receptions were
    // there before.
    return int(receptions.size()) - 1;
}

Status writeHistoryCase(Context &ctx, ModuleWriter &module, QList<ReceptionSpec> &receptions, int index)
{
    ReceptionSpec &r = receptions[index];
    OperationSpec order;
    order.number = Context::documentNumber(++ctx.lastService);
    order.type = OperationType::Servicio;
    order.status = OperationStatus::Totalizado;
    order.approved = true;
    order.contacted = true;
    // Dates are not clamped here, since they lie weeks in the past. Example: reception 62 days ago
    // gives issued 61, sent 60, back 54 and totalized 53 days ago.
    order.issued = r.date.addDays(1);
    order.delivery = order.issued.addDays(kDaysToFinish);
    const QString labour = QStringLiteral("SV-0002");
    order.lines = {partLine(0, labour, QStringLiteral("Diagnóstico de fuente y tarjeta lógica"), QStringLiteral("V004"),
                            ServiceLineStatus::Terminado),
                   partLine(0, labour, QStringLiteral("Reparación de tarjeta lógica (Laboratorio del Centro)"),
                            QStringLiteral("V004"), ServiceLineStatus::Terminado),
                   partLine(1, QStringLiteral("SV-0003"), QStringLiteral("Limpieza y secado del teclado"),
                            QStringLiteral("V003"), ServiceLineStatus::Terminado)};
    // The outside repair is charged at what the laboratory asked, not at the labour price.
    order.lines[1].supplier = QStringLiteral("PR004");
    order.lines[1].price = money("680.00");
    order.lines[1].cost = money("450.00");
    order.lines[1].faultDetail = QStringLiteral("Condensadores inflados en la etapa de potencia");
    const QDateTime sent = order.issued.addDays(1);
    const QDateTime back = sent.addDays(6);
    order.followUp = QStringLiteral("*** Detalle ingresado en la fecha ") + logDate(sent) + QStringLiteral(" ***\r\n\r\n")
                     + QStringLiteral("Tarjeta lógica enviada al Laboratorio del Centro.");
    order.lastFollowUp = sent;
    order.contacts = {TContacto{1, QStringLiteral("Se avisó que la impresora está lista para retirar"), back,
                                ContactState::Recorded}};
    const QDateTime totalized = back.addDays(1);
    // Two log entries, saved at issue and totalized a day after the return, so the log reads in
    // date order.
    appendLog(r.log, order.issued,
              serviceEntry(order, order.issued, QStringLiteral("- RMA SERVICIO GUARDADO: Doc."),
                           QStringLiteral("Por Totalizar"), QStringLiteral("En Servicio")));
    appendLog(r.log, totalized,
              serviceEntry(order, totalized, QStringLiteral("- RMA SERVICIO TOTALIZADO: Doc."), QStringLiteral("Totalizado"),
                           QStringLiteral("Finalizado")));
    r.deliveryDate = order.delivery;
    r.closedDate = totalized;
    if (Status s = module.addOperation(r, order); !s)
        return s;
    // Unlike customerName, the loop does not stop at a match, so the last matching customer's
    // address wins; it stays empty when there is none.
    QString address;
    for (const Customer &c : customers())
        if (c.code == r.customer)
            address = c.address;
    // This totalized order leaves a pending sale, which writePendingSales writes later in the desk
    // saves.
    ctx.pendingSales << pendingSaleOf(ctx, r, order, address);
    // The return date is set, so this shipment is recorded as received.
    return addShipment(ctx, order,
                       ShipmentSpec{QStringLiteral("PR004"), QStringLiteral("V006"),
                                    QStringLiteral("Tarjeta lógica de la impresora, serial ") + r.items[0].serial, 1, sent,
                                    back});
}

} // namespace k9::workspace::demo
