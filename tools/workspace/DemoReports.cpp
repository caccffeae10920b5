// What the management reports are tried on besides the desk's other documents: a service
// order held up by a part that has not arrived (a line "Parado", the one line state the other
// documents lack). At scale, the service inventory in volume over several departments and
// more outside repairs: finished orders whose first line went to one of the outside
// repairers and came back, until the company has 100 shipments for each unit of scale.

#include "workspace/DemoDesk.h"

#include <QSet>

namespace k9::workspace::demo {

namespace {

constexpr int kScaleServiceProducts = 100; // per unit of scale
constexpr int kScaleShipments = 100;       // per unit of scale

} // namespace

int planReportCases(Context &ctx, QList<ReceptionSpec> &receptions)
{
    // In service: the office's own laptop, its screen ordered from the supplier.
    ReceptionSpec r;
    r.status = DocStatus::EnServicio;
    r.operationSummary = OperationSummary::PorTotalizar;
    r.customer = QStringLiteral("C0000011");
    r.seller = QStringLiteral("V001");
    r.contact = QStringLiteral("Ing. Rafael Colmenares");
    r.phone = QStringLiteral("0241-8576543");
    ItemSpec laptop;
    laptop.product = QStringLiteral("00000004");
    laptop.fromHost = false;
    laptop.serial = ctx.nextSerial(QStringLiteral("LR0"));
    laptop.receiver = QStringLiteral("V002");
    laptop.fault = QStringLiteral("Pantalla con manchas y una línea horizontal");
    laptop.condition = QStringLiteral("Tapa rayada, con cargador");
    laptop.revision = kRevision;
    r.items = {laptop};
    processReception(ctx, r, 7, 10);
    r.payments = {cashSlot(ctx, ctx.withTax(r.revisionTotal()))};
    receptions << r;
    return int(receptions.size()) - 1;
}

Status writeReportCases(Context &ctx, ModuleWriter &module, QList<ReceptionSpec> &receptions, int index)
{
    ReceptionSpec &r = receptions[index];
    const QString tech = QStringLiteral("V003");
    OperationSpec op;
    op.type = OperationType::Servicio;
    op.status = OperationStatus::PorTotalizar;
    op.number = Context::documentNumber(++ctx.lastService);
    op.contacted = true;
    op.issued = ctx.notAfterToday(r.date.addDays(1));
    op.delivery = op.issued.addDays(kDaysToFinish);
    // The service warehouse has no screen of that size: the change waits for the supplier.
    op.lines = {partLine(0, QStringLiteral("RP-0005"), QStringLiteral("Reemplazo de pantalla LED 15.6\""), tech,
                         ServiceLineStatus::Parado),
                partLine(0, QStringLiteral("SV-0003"), QStringLiteral("Limpieza interna y mantenimiento"), tech,
                         ServiceLineStatus::Terminado)};
    op.lines[0].serviceDetail = QStringLiteral("Detenido: la pantalla se pidió al proveedor");
    const QDateTime ordered = ctx.notAfterToday(op.issued.addDays(1));
    op.followUp = followUpNote(ordered, QStringLiteral("Pantalla pedida al proveedor; llega en una semana."));
    op.lastFollowUp = ordered;
    op.contacts = {TContacto{1, QStringLiteral("Se avisó al cliente que la pantalla llega la próxima semana"), ordered,
                             ContactState::Recorded}};
    appendLog(r.log, op.issued,
              serviceEntry(op, op.issued, QStringLiteral("- RMA SERVICIO GUARDADO: Doc."), QStringLiteral("Por Totalizar"),
                           QStringLiteral("En Servicio")));
    r.deliveryDate = op.delivery;
    return module.addOperation(r, op);
}

namespace {

// The service inventory in volume: customers' equipment of every kind the volumes draw
// (in its kind's department) and the workshop's services, coded after the demo's own.
Status writeScaleServiceProducts(Context &ctx)
{
    RowWriter w(*ctx.rma, QStringLiteral("k9RMAInventario"),
                texts({u"FIR_CODIGO", u"FIR_DESCRIPCION", u"FIR_DESCRIPCIONDETALLADA", u"FIR_MARCA", u"FIR_MODELO",
                       u"FIR_CATEGORIA", u"FIR_SUBCATEGORIA", u"FIR_PRECIO"}));
    const QStringList &works = words::works();
    const int first = int(serviceProducts().size()) + 1;
    for (int i = 0; i < kScaleServiceProducts * ctx.scale; ++i) {
        const ScaleProduct p = scaleProduct(i);
        const bool service = i % 5 == 4; // a fifth, over every kind of equipment
        w.set(u"FIR_CODIGO", QString::number(first + i).rightJustified(8, u'0'));
        if (service) {
            const QString work = works[(i / 5) % works.size()];
            w.set(u"FIR_DESCRIPCION", work + QStringLiteral(" de ") + p.name);
            w.set(u"FIR_DESCRIPCIONDETALLADA", QStringLiteral("Servicio del taller"));
            w.set(u"FIR_MARCA", QString()).set(u"FIR_MODELO", QString());
            w.set(u"FIR_CATEGORIA", QStringLiteral("SERVIC")).set(u"FIR_SUBCATEGORIA", work);
            w.set(u"FIR_PRECIO", p.price.mulDiv(Money::fromUnits(1), 10).roundedHalfUp(2));
        } else {
            w.set(u"FIR_DESCRIPCION", p.name + QStringLiteral(" (equipo del cliente)"));
            w.set(u"FIR_DESCRIPCIONDETALLADA", QStringLiteral("Equipo no vendido por la empresa"));
            w.set(u"FIR_MARCA", p.brand).set(u"FIR_MODELO", p.model);
            w.set(u"FIR_CATEGORIA", p.category).set(u"FIR_SUBCATEGORIA", p.brand);
            w.set(u"FIR_PRECIO", Money());
        }
        if (Status s = w.insert(); !s)
            return s;
    }
    return Status::ok();
}

// Finished service orders of the volumes (delivered or waiting for their customer) with no
// outside repair yet: the first line of every n-th went to an outside repairer and came back.
Status writeScaleShipments(Context &ctx)
{
    Query count(*ctx.rma);
    if (Status s = count.run(QStringLiteral("SELECT COUNT(*) FROM k9RMADetalleTerceros")); !s)
        return s;
    const qint64 have = count.next() ? count.value(0).toLongLong() : 0;
    count.finish();
    const qint64 wanted = qint64(kScaleShipments) * ctx.scale - have;
    if (wanted <= 0)
        return Status::ok();

    QSet<QString> volumes; // the numbered receptions of the volumes
    for (const Context::ScaleItem &item : ctx.scaleItems)
        volumes.insert(item.rma);
    struct Candidate
    {
        qint64 key;
        QString number;
        QDateTime issued;
        qint64 line;
    };
    QList<Candidate> candidates;
    Query q(*ctx.rma);
    const Status found = q.run(
        QStringLiteral("SELECT FRI_AUTOINCREMENT, FRI_DOCUMENTO, FRI_DOCRMA, FRI_FECHAEMISION, "
                       "(SELECT MIN(FDI_AUTOINCREMENT) FROM k9DetalleOperaciones WHERE FDI_CODAUTOINC = FRI_AUTOINCREMENT) AS LINEA "
                       "FROM k9RMAOperaciones JOIN k9Recepcion ON RMA_CODIGO = FRI_DOCRMA "
                       "WHERE FRI_TIPO = :service AND RMA_STATUSDOC IN (:finished, :delivered) "
                       "AND NOT EXISTS (SELECT 1 FROM k9DetalleOperaciones WHERE FDI_CODAUTOINC = FRI_AUTOINCREMENT "
                       "AND FDI_TERCERO = 1) ORDER BY FRI_AUTOINCREMENT"),
        {{QStringLiteral(":service"), int(OperationType::Servicio)},
         {QStringLiteral(":finished"), int(DocStatus::Finalizado)},
         {QStringLiteral(":delivered"), int(DocStatus::Entregado)}});
    if (!found)
        return found;
    while (q.next())
        if (!q.value(QStringLiteral("LINEA")).isNull() && volumes.contains(q.text(QStringLiteral("FRI_DOCRMA"))))
            candidates << Candidate{q.integer(QStringLiteral("FRI_AUTOINCREMENT")), q.text(QStringLiteral("FRI_DOCUMENTO")),
                                    q.dateTime(QStringLiteral("FRI_FECHAEMISION")), q.integer(QStringLiteral("LINEA"))};
    q.finish();
    if (candidates.isEmpty())
        return Status::failure(QStringLiteral("No hay órdenes de servicio terminadas para los envíos a terceros."));

    const qint64 step = qMax<qint64>(1, candidates.size() / wanted);
    Query line(*ctx.rma);
    qint64 made = 0;
    for (qint64 i = 0; i < candidates.size() && made < wanted; i += step, ++made) {
        const Candidate &c = candidates[i];
        const QString supplier = QStringLiteral("PR00") + QString::number(1 + made % 5);
        if (Status s = line.run(QStringLiteral("UPDATE k9DetalleOperaciones SET FDI_TERCERO = 1, FDI_CODTERCERO = :supplier "
                                               "WHERE FDI_AUTOINCREMENT = :line"),
                                {{QStringLiteral(":supplier"), supplier}, {QStringLiteral(":line"), c.line}});
            !s)
            return s;
        OperationSpec order;
        order.key = c.key;
        order.number = c.number;
        const QDateTime sent = ctx.notAfterToday(c.issued.addDays(1));
        const ShipmentSpec shipment{supplier, QStringLiteral("V006"), QStringLiteral("Envío del documento ") + c.number, 1,
                                    sent, ctx.notAfterToday(sent.addDays(2 + made % 5))};
        if (Status s = addShipment(ctx, order, shipment); !s)
            return s;
    }
    return Status::ok();
}

} // namespace

Status writeScaleReports(Context &ctx)
{
    if (Status s = writeScaleServiceProducts(ctx); !s)
        return s;
    return writeScaleShipments(ctx);
}

} // namespace k9::workspace::demo
