// The largest document of the benchmarks: a school brought its computer lab (twenty machines)
// and the service order holds two hundred finished lines over them: parts from lots, parts
// with their serial numbers, sizes and colours, labour, and the revision charge.

#include "workspace/DemoDesk.h"

namespace k9::workspace::demo {

namespace {

constexpr int kItems = 20;
constexpr int kLines = 200;

// The parts the lines take in turn; a lot or size/colour part names its detail from the
// product's list, a serial part gets a serial of its own in the service warehouse.
struct Kind
{
    const char16_t *part;
    const char16_t *service;
};
constexpr Kind kKinds[] = {
    {u"RP-0003", u"Ampliación de memoria"},
    {u"CO-0003", u"Cambio de pasta térmica del procesador"},
    {u"RP-0001", u"Cambio de disco duro"},
    {u"SV-0003", u"Limpieza interna y mantenimiento"},
    {u"RP-0002", u"Reemplazo de fuente de poder"},
    {u"CO-0001", u"Cambio de tóner de la impresora del laboratorio"},
    {u"RP-0004", u"Instalación de disco sólido"},
    {u"SV-0004", u"Instalación de sistema operativo"},
    {u"AC-0003", u"Reposición de mouse"},
    {u"SV-0002", u"Mano de obra técnica"},
};

} // namespace

Status addServiceSerial(Context &ctx, LineSpec &line)
{
    const Product *p = findProduct(line.part);
    if (!p || !p->serials)
        return Status::failure(QStringLiteral("La pieza ") + line.part + QStringLiteral(" no lleva seriales."));
    line.partSerial = ctx.nextSerial(p->serialPrefix);
    RowWriter serials(*ctx.data, QStringLiteral("Sseriales"),
                      texts({u"FS_SERIAL", u"FS_DOCUMENTO", u"FS_TIPO", u"FS_STATUS", u"FS_CODIGOP", u"FS_PRECIOVENTA",
                             u"FS_VISIBLE", u"FS_DEPOSITO"}));
    serials.set(u"FS_SERIAL", line.partSerial).set(u"FS_DOCUMENTO", QString()).set(u"FS_TIPO", 2);
    serials.set(u"FS_STATUS", 0).set(u"FS_CODIGOP", line.part).set(u"FS_PRECIOVENTA", line.price);
    serials.set(u"FS_VISIBLE", true).set(u"FS_DEPOSITO", QString::number(DemoCodes::serviceWarehouse));
    return serials.insert();
}

Status writeLargeServiceOrder(Context &ctx, ModuleWriter &module)
{
    ReceptionSpec r;
    r.status = DocStatus::EnServicio;
    r.operationSummary = OperationSummary::PorTotalizar;
    r.images = false;
    r.customer = QStringLiteral("C0000006");
    r.seller = QStringLiteral("V001");
    r.contact = QStringLiteral("Prof. Alicia Montilla");
    r.phone = QStringLiteral("0212-4816600");
    for (int i = 0; i < kItems; ++i) {
        ItemSpec item;
        item.product = i % 5 == 4 ? QStringLiteral("MO-0001") : QStringLiteral("EQ-0003");
        item.serial = ctx.nextSerial(i % 5 == 4 ? QStringLiteral("203NTAB") : QStringLiteral("7XK"));
        item.receiver = QStringLiteral("V002");
        item.fault = i % 2 ? QStringLiteral("Lento y se congela") : QStringLiteral("No arranca el sistema");
        item.condition = QStringLiteral("Equipo del laboratorio ") + QString::number(i + 1);
        item.reason = Reason::Reparacion;
        item.revision = i == 0 ? kRevision : Money();
        r.items << item;
    }
    processReception(ctx, r, 8, 8);
    module.assignKeys(r);

    OperationSpec op;
    op.type = OperationType::Servicio;
    op.number = Context::documentNumber(++ctx.lastService);
    op.images = false;
    op.contacted = true;
    op.issued = ctx.notAfterToday(r.date.addDays(1));
    op.delivery = op.issued.addDays(kDaysToFinish);
    r.deliveryDate = op.delivery;

    const QStringList technicians = texts({u"V003", u"V004", u"V005", u"V007"});
    // The revision charge first, on the first machine.
    LineSpec revision = partLine(0, DemoCodes::revisionItem(), QStringLiteral("Revisión técnica"), technicians[0],
                                 ServiceLineStatus::Terminado);
    revision.price = kRevision;
    op.lines << revision;
    for (int n = 1; n < kLines; ++n) {
        const Kind &kind = kKinds[n % std::size(kKinds)];
        const QString part = QString::fromUtf16(kind.part);
        // Spread over the machines out of their order, as the desk enters them.
        LineSpec line = partLine((n * 7) % kItems, part, QString::fromUtf16(kind.service),
                                 technicians[n % technicians.size()], ServiceLineStatus::Terminado);
        const Product *p = findProduct(part);
        if (p && !p->details.isEmpty()) {
            line.lot = p->details[(n / int(std::size(kKinds))) % p->details.size()];
        } else if (p && p->serials) {
            if (Status s = addServiceSerial(ctx, line); !s)
                return s;
        }
        op.lines << line;
    }
    appendLog(r.log, op.issued,
              serviceEntry(op, op.issued, QStringLiteral("- RMA SERVICIO GUARDADO: Doc."), QStringLiteral("Por Totalizar"),
                           QStringLiteral("En Servicio")));
    if (Status s = module.addOperation(r, op); !s)
        return s;
    return module.addReception(r);
}

} // namespace k9::workspace::demo
