// Budgets of the service desk with a history: one the customer approved and paid, totalized
// and still free for a service order; one whose RMA the customer withdrew, annulled with it;
// and one a service order took over (used), whose finished order the desk totalizes and
// delivers, leaving its pending sale and the sold part serial in the host tables. The
// totalizations are left to the desk's own save (writeDeskSaves).

#include "workspace/DemoDesk.h"

namespace k9::workspace::demo {

namespace {

const QString kPaidLater = QStringLiteral("Por Totalizar");
const QString kTotalized = QStringLiteral("Totalizado");

// The customer's own equipment, not sold here (service inventory).
ItemSpec ownItem(Context &ctx, const QString &product, const QString &serialPrefix)
{
    ItemSpec item;
    item.product = product;
    item.fromHost = false;
    item.serial = ctx.nextSerial(serialPrefix);
    return item;
}

// The used budget and the finished service order that took it over.
Status writeDeliveredCase(Context &ctx, ModuleWriter &module, ReceptionSpec &r)
{
    const QString tech = QStringLiteral("V003");
    OperationSpec budget;
    budget.number = Context::documentNumber(++ctx.lastBudget);
    budget.type = OperationType::Presupuesto;
    budget.status = OperationStatus::Totalizado;
    budget.approved = true;
    budget.contacted = true;
    budget.takenOver = true;
    budget.issued = ctx.notAfterToday(r.date.addDays(1));
    budget.delivery = budget.issued.addDays(kDaysToFinish);
    budget.lines = {
        partLine(0, QStringLiteral("RP-0004"), QStringLiteral("Cambio de disco duro por disco sólido"), tech,
                 BudgetLineStatus::Aprobado),
        partLine(0, QStringLiteral("CO-0003"), QStringLiteral("Cambio de pasta térmica del procesador"), tech,
                 BudgetLineStatus::Aprobado),
        partLine(0, QStringLiteral("SV-0003"), QStringLiteral("Limpieza interna y mantenimiento"), tech,
                 BudgetLineStatus::Aprobado),
        // Labour with no part, which the sale leaves out.
        partLine(0, QString(), QStringLiteral("Ajuste de bisagras"), tech, BudgetLineStatus::Aprobado),
    };
    budget.lines[1].lot = QStringLiteral("MX4-2402");
    const QDateTime approvedOn = ctx.notAfterToday(budget.issued.addDays(1));
    budget.contacts = {TContacto{1, QStringLiteral("La cliente aprueba el disco sólido y el mantenimiento"), approvedOn,
                                 ContactState::Recorded}};
    appendLog(r.log, budget.issued,
              budgetEntry(budget, budget.issued, QStringLiteral("- RMA PRESUPUESTADO : Doc."), kPaidLater));
    appendLog(r.log, approvedOn,
              budgetEntry(budget, approvedOn, QStringLiteral("- RMA PRESUPUESTO TOTALIZADO : Doc."), kTotalized));
    if (Status s = module.addOperation(r, budget); !s)
        return s;

    OperationSpec order;
    order.number = Context::documentNumber(++ctx.lastService);
    order.type = OperationType::Servicio;
    order.contacted = true;
    order.approved = true;
    order.budgetTakenOver = budget.key;
    order.issued = approvedOn;
    order.delivery = budget.delivery;
    order.lines = budget.lines;
    for (LineSpec &line : order.lines)
        line.status = ServiceLineStatus::Terminado;
    if (Status s = addServiceSerial(ctx, order.lines[0]); !s)
        return s;
    const QDateTime finished = ctx.notAfterToday(order.issued.addDays(2));
    appendLog(r.log, finished,
              serviceEntry(order, finished, QStringLiteral("- RMA SERVICIO TERMINADO: Doc."), kPaidLater,
                           QStringLiteral("Finalizado")));
    r.deliveryDate = order.delivery;
    if (Status s = module.addOperation(r, order); !s)
        return s;
    ctx.ordersToTotalize << r.number;
    return Status::ok();
}

} // namespace

int planBudgetCases(Context &ctx, QList<ReceptionSpec> &done)
{
    const int first = int(done.size());
    // 6. Budgeted: her printer, tablet and laptop; the tablet's glass was turned down, the
    //    rest approved, and the desk totalizes it with her payment. No service order has
    //    taken the budget yet.
    {
        ReceptionSpec r;
        r.status = DocStatus::Presupuestado;
        r.operationSummary = OperationSummary::PorTotalizar;
        r.customer = QStringLiteral("C0000012");
        r.seller = QStringLiteral("V002");
        r.contact = QStringLiteral("Ana Lucía Martínez");
        r.phone = QStringLiteral("0412-2849911");
        ItemSpec printer = ownItem(ctx, QStringLiteral("00000005"), QStringLiteral("CN3K"));
        printer.fault = QStringLiteral("Imprime desteñido el color negro");
        printer.condition = QStringLiteral("Buen estado, con cable USB");
        ItemSpec tablet = ownItem(ctx, QStringLiteral("00000003"), QStringLiteral("R52W"));
        tablet.fault = QStringLiteral("Vidrio táctil roto");
        tablet.condition = QStringLiteral("Pantalla astillada, con forro");
        tablet.reason = Reason::Evaluacion;
        ItemSpec laptop = itemBought(ctx, r.customer, QStringLiteral("EQ-0001"));
        laptop.fault = QStringLiteral("Pantalla con líneas verticales");
        laptop.condition = QStringLiteral("Rayones en la tapa, con cargador");
        laptop.priority = ItemPriority::Alta;
        r.items = {printer, tablet, laptop};
        for (ItemSpec &item : r.items) {
            item.receiver = r.seller;
            item.revision = kRevision;
        }
        processReception(ctx, r, 12, 9);
        r.payments = {cashSlot(ctx, ctx.withTax(r.revisionTotal()))};
        done << r;
    }
    // 7. Annulled: the customer took his laptop back rather than pay for new hinges.
    {
        ReceptionSpec r;
        r.status = DocStatus::Anulado;
        r.operationSummary = OperationSummary::PorTotalizar;
        r.itemStatus = DocStatus::Devuelto; // the items of a processed RMA that was annulled
        r.customer = QStringLiteral("C0000015");
        r.seller = QStringLiteral("V001");
        r.contact = QStringLiteral("Luis Alberto Hernández");
        r.phone = QStringLiteral("0426-5407766");
        ItemSpec laptop = itemBought(ctx, r.customer, QStringLiteral("EQ-0002"));
        laptop.receiver = QStringLiteral("V002");
        laptop.fault = QStringLiteral("Bisagra izquierda rota, la tapa no cierra");
        laptop.condition = QStringLiteral("Carcasa abierta en la esquina de la bisagra");
        laptop.revision = kRevision;
        r.items = {laptop};
        processReception(ctx, r, 9, 14);
        r.payments = {cashSlot(ctx, ctx.withTax(r.revisionTotal()))};
        done << r;
    }
    // 8. Delivered: a laptop whose budget (a new disk, thermal paste, a cleaning, the hinges)
    //    became the service order, finished and waiting for the desk to totalize it.
    {
        ReceptionSpec r;
        r.status = DocStatus::Finalizado;
        r.itemStatus = DocStatus::EnServicio; // the items of a finished order, until delivered
        r.operationSummary = OperationSummary::PorTotalizar;
        r.customer = QStringLiteral("C0000003");
        r.seller = QStringLiteral("V001");
        r.contact = QStringLiteral("Carolina Blanco");
        r.phone = QStringLiteral("0416-6203344");
        ItemSpec laptop = itemBought(ctx, r.customer, QStringLiteral("EQ-0004"));
        laptop.receiver = QStringLiteral("V002");
        laptop.fault = QStringLiteral("Muy lenta al arrancar, el disco hace ruido");
        laptop.condition = QStringLiteral("Buen estado, con cargador");
        laptop.revision = kRevision;
        r.items = {laptop};
        processReception(ctx, r, 6, 9);
        r.payments = {cashSlot(ctx, ctx.withTax(r.revisionTotal()))};
        done << r;
    }
    return first;
}

Status writeBudgetCases(Context &ctx, ModuleWriter &module, QList<ReceptionSpec> &receptions, int first)
{
    ReceptionSpec &approved = receptions[first];
    OperationSpec budget;
    budget.number = Context::documentNumber(++ctx.lastBudget);
    budget.type = OperationType::Presupuesto;
    budget.status = OperationStatus::PorTotalizar;
    budget.contacted = true;
    budget.issued = ctx.notAfterToday(approved.date.addDays(1));
    budget.delivery = budget.issued.addDays(kDaysToFinish);
    const QString printerTech = QStringLiteral("V004");
    const QString computerTech = QStringLiteral("V003");
    budget.lines = {
        partLine(0, QStringLiteral("CO-0002"), QStringLiteral("Recarga de tinta negra"), printerTech,
                 BudgetLineStatus::Aprobado),
        partLine(0, QStringLiteral("SV-0003"), QStringLiteral("Limpieza de cabezales y purga de tinta"), printerTech,
                 BudgetLineStatus::Aprobado),
        partLine(1, QStringLiteral("SV-0002"), QStringLiteral("Cambio de vidrio táctil"), computerTech,
                 BudgetLineStatus::NoAprobado),
        partLine(2, QStringLiteral("RP-0005"), QStringLiteral("Reemplazo de pantalla LED 15.6\""), computerTech,
                 BudgetLineStatus::Aprobado),
        partLine(2, QStringLiteral("SV-0002"), QStringLiteral("Mano de obra: cambio de pantalla"), computerTech,
                 BudgetLineStatus::Aprobado),
    };
    budget.lines[0].lot = QStringLiteral("L2025-003");
    budget.lines[2].serviceDetail = QStringLiteral("Vidrio y digitalizador; la cliente prefiere cambiar la tableta");
    budget.lines[3].serviceDetail = QStringLiteral("Panel de 30 pines; se conserva el marco original");
    const QDateTime approvedOn = ctx.notAfterToday(budget.issued.addDays(2));
    budget.contacts = {TContacto{1, QStringLiteral("La cliente aprueba la impresora y la laptop; la tableta no"),
                                 approvedOn, ContactState::Recorded}};
    appendLog(approved.log, budget.issued,
              budgetEntry(budget, budget.issued, QStringLiteral("- RMA PRESUPUESTADO : Doc."), kPaidLater));
    approved.deliveryDate = budget.delivery;
    if (Status s = module.addOperation(approved, budget); !s)
        return s;
    // The customer came back to approve and pay it: the desk totalizes it.
    ctx.budgetsToTotalize << approved.number;

    ReceptionSpec &withdrawn = receptions[first + 1];
    OperationSpec declined;
    declined.number = Context::documentNumber(++ctx.lastBudget);
    declined.type = OperationType::Presupuesto;
    declined.status = OperationStatus::Anulado;
    declined.issued = ctx.notAfterToday(withdrawn.date.addDays(1));
    declined.delivery = declined.issued.addDays(kDaysToFinish);
    declined.lines = {partLine(0, QStringLiteral("SV-0002"), QStringLiteral("Reparación de bisagras y anclajes"),
                               computerTech, BudgetLineStatus::EnEspera),
                      partLine(0, QStringLiteral("RP-0005"), QStringLiteral("Reemplazo de pantalla"), computerTech,
                               BudgetLineStatus::EnEspera)};
    declined.lines[0].serviceDetail = QStringLiteral("Bisagras de reemplazo y resina en los anclajes de la carcasa");
    appendLog(withdrawn.log, declined.issued,
              budgetEntry(declined, declined.issued, QStringLiteral("- RMA PRESUPUESTADO : Doc."), kPaidLater));
    const QDateTime annulled = ctx.notAfterToday(declined.issued.addDays(1));
    appendLog(withdrawn.log, annulled, annulledEntry(annulled));
    withdrawn.closedDate = annulled;
    if (Status s = module.addOperation(withdrawn, declined); !s)
        return s;
    return writeDeliveredCase(ctx, module, receptions[first + 2]);
}

} // namespace k9::workspace::demo
