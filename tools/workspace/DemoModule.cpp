/*
 * Writes the service module's demo receptions, their items, their operations (budgets and service
 * orders) and the operation lines into the rma database through four RowWriters held by
 * ModuleWriter. It also builds the text entries of a reception's history log. The constructor
 * reads each table's largest key, and new keys are handed out by incrementing those counters, so
 * they follow the rows already stored. A caller fills a ReceptionSpec, may call assignKeys so
 * operations can use item keys, stores it with addReception, then stores each OperationSpec with
 * addOperation, whose lines point to items by index. The log helpers format dates, times and
 * per-status line counts into CRLF-separated blocks that appendLog joins.
 */
#include "workspace/DemoModule.h"

namespace k9::workspace::demo {

// Sums the items' revision amounts before tax. With no items the result is a default-constructed
// Money.
Money ReceptionSpec::revisionTotal() const
{
    Money total;
    for (const ItemSpec &item : items)
        total += item.revision;
    return total;
}

// Sums the items' advance amounts. This goes into RMA_ADELANTO whether or not the reception is
// processed.
Money ReceptionSpec::advanceTotal() const
{
    Money total;
    for (const ItemSpec &item : items)
        total += item.advance;
    return total;
}

// The untaxed sum of the line prices. addOperation derives tax, net and paid amounts from it.
Money OperationSpec::gross() const
{
    Money total;
    for (const LineSpec &line : lines)
        total += line.price;
    return total;
}

// The sum of the line costs, stored as FRI_TOTALCOSTO.
Money OperationSpec::cost() const
{
    Money total;
    for (const LineSpec &line : lines)
        total += line.cost;
    return total;
}

// Each writer is bound to the rma database with its table and the full column list it may set.
ModuleWriter::ModuleWriter(Context &ctx)
    : m_ctx(ctx),
      m_receptions(*ctx.rma, QStringLiteral("k9Recepcion"),
                   texts({u"RMA_AUTOINC", u"RMA_CODIGO", u"RMA_FECHA", u"RMA_CODCLIENTE", u"RMA_VENDEDOR",
                          u"RMA_CONTACTO", u"RMA_TLFCONTACTO", u"RMA_DOCORIGEN", u"RMA_NROPRODUCTOS",
                          u"RMA_STATUSDOC", u"RMA_STATUSDOCOP", u"RMA_ADELANTO", u"RMA_MONTOBRUTOREV",
                          u"RMA_MONTOIVAREV", u"RMA_MONTOTOTALREV", u"RMA_FECHADEENTREGA", u"RMA_FECHATERMINO",
                          u"RMA_LOG", u"RMA_FORMAPAGO"})),
      m_items(*ctx.rma, QStringLiteral("k9DetalleRecepcion"),
              texts({u"RMD_CODIGO", u"RMD_AUTOINCRMA", u"RMD_CODIGORMA", u"RMD_CODRMD", u"RMD_CODPRODUCTO",
                     u"RMD_FROMK9", u"RMD_SERIAL", u"RMD_CANTIDAD", u"RMD_FECHA", u"RMD_FECHAVEN", u"RMD_DOCFACT",
                     u"RMD_TIEMPOGARANT", u"RMD_EMPRECEPTOR", u"RMD_DETALLE", u"RMD_DETALLE2", u"RMD_RAZON",
                     u"RMD_PRIORIDAD", u"RMD_RECIBIDO", u"RMD_TERCERO", u"RMD_STATUS", u"RMD_PRECIOADELANTO",
                     u"RMD_PRECIOOTRO", u"RMD_TOTALREV", u"RMD_COMPONENTES"})),
      m_operations(*ctx.rma, QStringLiteral("k9RMAOperaciones"),
                   texts({u"FRI_AUTOINCREMENT", u"FRI_DOCUMENTO", u"FRI_TIPO", u"FRI_DOCRMA", u"FRI_STATUS",
                          u"FRI_APROBADO", u"FRI_STATUSCONTACTO", u"FRI_FECHAEMISION", u"FRI_FECHAENTREGA",
                          u"FRI_FECHAULTSEGUI", u"FRI_SEGUIMIENTO", u"FRI_PRESERV", u"FRI_TOTALITEMS",
                          u"FRI_TOTALBRUTO", u"FRI_IMPUESTOMONTO", u"FRI_TOTALNETO", u"FRI_TOTALCOSTO",
                          u"FRI_MONTOPAGADO", u"FRI_CONTACTO", u"FRI_FORMADEPAGO"})),
      m_lines(*ctx.rma, QStringLiteral("k9DetalleOperaciones"),
              texts({u"FDI_AUTOINCREMENT", u"FDI_CODAUTOINC", u"FDI_DOCUMENTO", u"FDI_DOCUMENTOORIGEN",
                     u"FDI_TIPOOPERACION", u"FDI_LINEA", u"FDI_RMDCODIGO", u"FDI_CODIGO", u"FDI_FROMK9",
                     u"FDI_SSERIAL", u"FDI_FALLA", u"FDI_DETALLEFALLA", u"FDI_SERVICIO", u"FDI_DETALLESERVICIO",
                     u"FDI_PIEZA", u"FDI_SERIALPIEZA", u"FDI_LOTE", u"FDI_TECNICO", u"FDI_TERCERO",
                     u"FDI_CODTERCERO", u"FDI_STATUS", u"FDI_APROBADO", u"FDI_PRECIOPIEZA", u"FDI_MTOSERVICIO",
                     u"FDI_MTOMANO_OBRA", u"FDI_MTOCOSTO", u"FDI_IVA"}))
{
    // The counters start at each table's current maximum. For example, a largest RMA_AUTOINC of 12
    // gives the next reception key 13.
    m_receptionKey = maxKey(*ctx.rma, QStringLiteral("k9Recepcion"), QStringLiteral("RMA_AUTOINC"));
    m_itemKey = maxKey(*ctx.rma, QStringLiteral("k9DetalleRecepcion"), QStringLiteral("RMD_CODIGO"));
    m_operationKey = maxKey(*ctx.rma, QStringLiteral("k9RMAOperaciones"), QStringLiteral("FRI_AUTOINCREMENT"));
    m_lineKey = maxKey(*ctx.rma, QStringLiteral("k9DetalleOperaciones"), QStringLiteral("FDI_AUTOINCREMENT"));
}

// Keys already set are kept. Calling this before addReception, which calls it again, therefore
// uses up no extra numbers.
void ModuleWriter::assignKeys(ReceptionSpec &r)
{
    if (!r.key)
        r.key = ++m_receptionKey;
    for (ItemSpec &item : r.items)
        if (!item.key)
            item.key = ++m_itemKey;
}

Status ModuleWriter::addReception(ReceptionSpec &r)
{
    assignKeys(r);
    // itemNumber falls back to the reception number. The reception counts as processed unless that
    // value equals kPendingDocumentCode. So a voided pending one, whose number changed but whose
    // itemNumber kept the pending code, stays unprocessed.
    const QString itemNumber = r.itemNumber.isEmpty() ? r.number : r.itemNumber;
    // Only a processed reception has its revision charged and paid; a pending one that was
    // voided never was.
    const bool processed = itemNumber != kPendingDocumentCode;
    // The same itemQuantity conversion feeds the header's product count and each item's
    // RMD_CANTIDAD, so the two agree.
    int products = 0;
    for (const ItemSpec &item : r.items)
        products += itemQuantity(item.quantity);
    const Money revision = r.revisionTotal();

    RowWriter &w = m_receptions;
    w.set(u"RMA_AUTOINC", r.key).set(u"RMA_CODIGO", r.number).set(u"RMA_FECHA", r.date);
    w.set(u"RMA_CODCLIENTE", r.customer).set(u"RMA_VENDEDOR", r.seller).set(u"RMA_CONTACTO", r.contact);
    w.set(u"RMA_TLFCONTACTO", r.phone).set(u"RMA_DOCORIGEN", QString()).set(u"RMA_NROPRODUCTOS", products);
    w.set(u"RMA_STATUSDOC", r.status);
    // A summary of 0 leaves RMA_STATUSDOCOP unset.
    if (r.operationSummary)
        w.set(u"RMA_STATUSDOCOP", r.operationSummary);
    w.set(u"RMA_ADELANTO", r.advanceTotal());
    // Only processed receptions get revision amounts: gross, tax by taxOf and their sum. The
    // payment image is written when images are on or payments exist, even with images off.
    if (processed) {
        const Money tax = taxOf(revision, m_ctx.taxRate);
        w.set(u"RMA_MONTOBRUTOREV", revision).set(u"RMA_MONTOIVAREV", tax).set(u"RMA_MONTOTOTALREV", revision + tax);
        if (r.images || !r.payments.isEmpty())
            w.set(u"RMA_FORMAPAGO", encodePaymentSlots(r.payments));
    }
    // Null delivery and close dates leave their columns unset.
    if (r.deliveryDate.isValid())
        w.set(u"RMA_FECHADEENTREGA", r.deliveryDate);
    if (r.closedDate.isValid())
        w.set(u"RMA_FECHATERMINO", r.closedDate);
    w.set(u"RMA_LOG", r.log);
    if (Status s = w.insert(); !s)
        return s;

    for (const ItemSpec &item : r.items) {
        RowWriter &i = m_items;
        // Each item row points back to its reception by key and by itemNumber.
        i.set(u"RMD_CODIGO", item.key).set(u"RMD_AUTOINCRMA", r.key).set(u"RMD_CODIGORMA", itemNumber);
        i.set(u"RMD_CODRMD", QString()).set(u"RMD_CODPRODUCTO", item.product).set(u"RMD_FROMK9", item.fromHost);
        // An item without a serial is stored as "S/N", here and in the operation lines.
        i.set(u"RMD_SERIAL", item.serial.isEmpty() ? QStringLiteral("S/N") : item.serial);
        i.set(u"RMD_CANTIDAD", itemQuantity(item.quantity)).set(u"RMD_FECHA", r.date);
        if (item.warrantyExpiry.isValid())
            i.set(u"RMD_FECHAVEN", item.warrantyExpiry);
        i.set(u"RMD_DOCFACT", item.invoice).set(u"RMD_TIEMPOGARANT", 0).set(u"RMD_EMPRECEPTOR", item.receiver);
        i.set(u"RMD_DETALLE", item.condition).set(u"RMD_DETALLE2", item.fault).set(u"RMD_RAZON", item.reason);
        i.set(u"RMD_PRIORIDAD", item.priority).set(u"RMD_RECIBIDO", item.receivedAs);
        // A nonzero itemStatus replaces the header status on every item row.
        i.set(u"RMD_TERCERO", item.outsideParty).set(u"RMD_STATUS", r.itemStatus ? r.itemStatus : r.status);
        i.set(u"RMD_PRECIOADELANTO", item.advance).set(u"RMD_PRECIOOTRO", item.revision);
        // RMD_PRECIOOTRO keeps the untaxed revision, while RMD_TOTALREV stores it with tax.
        i.set(u"RMD_TOTALREV", m_ctx.withTax(item.revision));
        if (r.images)
            i.set(u"RMD_COMPONENTES", encodeComponents(item.components));
        if (Status s = i.insert(); !s)
            return s;
    }
    return Status::ok();
}

// Unlike assignKeys, this always takes a new key. Passing the same spec twice writes two
// operations with different keys.
Status ModuleWriter::addOperation(const ReceptionSpec &r, OperationSpec &op)
{
    const Money gross = op.gross();
    op.key = ++m_operationKey;
    RowWriter &w = m_operations;
    w.set(u"FRI_AUTOINCREMENT", op.key).set(u"FRI_DOCUMENTO", op.number).set(u"FRI_TIPO", op.type);
    w.set(u"FRI_DOCRMA", r.number).set(u"FRI_STATUS", op.status).set(u"FRI_APROBADO", op.approved);
    w.set(u"FRI_STATUSCONTACTO", op.contacted).set(u"FRI_FECHAEMISION", op.issued);
    w.set(u"FRI_FECHAENTREGA", op.delivery);
    // The last follow-up date is written only together with follow-up text.
    if (!op.followUp.isEmpty())
        w.set(u"FRI_SEGUIMIENTO", op.followUp).set(u"FRI_FECHAULTSEGUI", op.lastFollowUp);
    // A budget is free (NULL) until a service order takes it over (-1); never 0 or "".
    if (op.budgetTakenOver)
        w.set(u"FRI_PRESERV", op.budgetTakenOver);
    else if (op.takenOver)
        w.set(u"FRI_PRESERV", qint64(-1));
    // Stores the line count, gross, tax by taxOf, net by withTax, and cost.
    w.set(u"FRI_TOTALITEMS", int(op.lines.size())).set(u"FRI_TOTALBRUTO", gross);
    w.set(u"FRI_IMPUESTOMONTO", taxOf(gross, m_ctx.taxRate)).set(u"FRI_TOTALNETO", m_ctx.withTax(gross));
    w.set(u"FRI_TOTALCOSTO", op.cost());
    // Only totalized operations get a paid amount: a default Money for budgets, the taxed gross
    // for all other types.
    if (op.status == OperationStatus::Totalizado)
        w.set(u"FRI_MONTOPAGADO", op.type == OperationType::Presupuesto ? Money() : m_ctx.withTax(gross));
    // When a contact cannot be encoded, the function fails before inserting, so neither the
    // operation nor its lines are written. Payments are stored as an image of no slots.
    if (op.images) {
        const std::optional<QByteArray> contacts = encodeContacts(op.contacts);
        if (!contacts)
            return Status::failure(QStringLiteral("Una llamada de demostración tiene un carácter fuera de Latin-1."));
        w.set(u"FRI_CONTACTO", *contacts).set(u"FRI_FORMADEPAGO", encodePaymentSlots({}));
    }
    if (Status s = w.insert(); !s)
        return s;

    // Lines are numbered from 1 in list order. line.item must be a valid index into r.items, and
    // the item's key is stored, so the reception should already have its keys.
    for (int n = 0; n < op.lines.size(); ++n) {
        const LineSpec &line = op.lines[n];
        const ItemSpec &item = r.items.at(line.item);
        RowWriter &l = m_lines;
        l.set(u"FDI_AUTOINCREMENT", ++m_lineKey).set(u"FDI_CODAUTOINC", op.key).set(u"FDI_DOCUMENTO", op.number);
        l.set(u"FDI_DOCUMENTOORIGEN", QString()).set(u"FDI_TIPOOPERACION", op.type).set(u"FDI_LINEA", n + 1);
        l.set(u"FDI_RMDCODIGO", item.key).set(u"FDI_CODIGO", item.product).set(u"FDI_FROMK9", item.fromHost);
        l.set(u"FDI_SSERIAL", item.serial.isEmpty() ? QStringLiteral("S/N") : item.serial);
        // A line without its own fault takes the item's fault.
        l.set(u"FDI_FALLA", line.fault.isEmpty() ? item.fault : line.fault).set(u"FDI_DETALLEFALLA", line.faultDetail);
        l.set(u"FDI_SERVICIO", line.service).set(u"FDI_DETALLESERVICIO", line.serviceDetail);
        l.set(u"FDI_PIEZA", line.part).set(u"FDI_SERIALPIEZA", line.partSerial).set(u"FDI_LOTE", line.lot);
        l.set(u"FDI_TECNICO", line.technician).set(u"FDI_TERCERO", !line.supplier.isEmpty());
        // A line counts as outside work exactly when it names a supplier. It is approved only when
        // its status is 1.
        l.set(u"FDI_CODTERCERO", line.supplier).set(u"FDI_STATUS", line.status).set(u"FDI_APROBADO", line.status == 1);
        // The whole line price goes into the part price. Service and labour amounts are written as
        // default Money.
        l.set(u"FDI_PRECIOPIEZA", line.price).set(u"FDI_MTOSERVICIO", Money()).set(u"FDI_MTOMANO_OBRA", Money());
        l.set(u"FDI_MTOCOSTO", line.cost).set(u"FDI_IVA", m_ctx.taxRate);
        if (Status s = l.insert(); !s)
            return s;
    }
    return Status::ok();
}

namespace {

// Builds one count line. For example, caption "Items En Espera    : " and count 3 give "      *
// Items En Espera    : 3.".
QString countLine(const char16_t *caption, int count)
{
    return QStringLiteral("      * ") + QString::fromUtf16(caption) + QString::number(count) + u'.';
}

// Builds the title, document number, date and time, then the payment and document state lines,
// each ending in ".\r\n" so the count lines follow directly.
QString entryHead(const QString &title, const OperationSpec &op, const QDateTime &when, const QString &paymentState,
                  const QString &docState)
{
    return title + op.number + QStringLiteral(" / Fecha ") + logDate(when) + QStringLiteral(" - Hora ") + logTime(when)
           + QStringLiteral("\r\n      * Estado Pago        : ") + paymentState
           + QStringLiteral(".\r\n      * Estado Doc.        : ") + docState + QStringLiteral(".\r\n");
}

} // namespace

// Statuses are clamped into 0..2, so negatives count as waiting and values above 2 as not
// approved. The document is "Aprobado" when any line is approved. For example, statuses 0, 1 and 3
// give counts 1, 1, 1 and "Aprobado".
QString budgetEntry(const OperationSpec &op, const QDateTime &when, const QString &title, const QString &paymentState)
{
    int counts[3] = {0, 0, 0};
    for (const LineSpec &line : op.lines)
        ++counts[qBound(0, line.status, 2)];
    return entryHead(title, op, when, paymentState, counts[1] ? QStringLiteral("Aprobado") : QStringLiteral("Pendiente"))
           + countLine(u"Items En Espera    : ", counts[0]) + QStringLiteral("\r\n")
           + countLine(u"Items Aprobado     : ", counts[1]) + QStringLiteral("\r\n")
           + countLine(u"Items No Aprobados : ", counts[2]);
}

// Unlike budgets, statuses outside 0..4 are not counted at all, and the document state comes from
// the caller.
QString serviceEntry(const OperationSpec &op, const QDateTime &when, const QString &title, const QString &paymentState,
                     const QString &docState)
{
    int counts[5] = {0, 0, 0, 0, 0};
    for (const LineSpec &line : op.lines)
        if (line.status >= 0 && line.status < 5)
            ++counts[line.status];
    // The last count line has no trailing CRLF. appendLog puts the separator before the next
    // entry.
    return entryHead(title, op, when, paymentState, docState) + countLine(u"Items En Espera    : ", counts[0])
           + QStringLiteral("\r\n") + countLine(u"Items Iniciados    : ", counts[1]) + QStringLiteral("\r\n")
           + countLine(u"Items Parado       : ", counts[2]) + QStringLiteral("\r\n")
           + countLine(u"Items Terminado    : ", counts[3]) + QStringLiteral("\r\n")
           + countLine(u"Items En Tercero   : ", counts[4]);
}

QString annulledEntry(const QDateTime &when)
{
    return QStringLiteral("- RMA ANULADO :Fecha ") + logDate(when) + QStringLiteral(" - Hora ") + logTime(when);
}

QString logDate(const QDateTime &when)
{
    return when.date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString logTime(const QDateTime &when)
{
    // With "AP" in the format, Qt shows 12-hour time with an AM or PM marker. For example, 14:05
    // becomes "02:05 PM".
    return when.time().toString(QStringLiteral("hh:mm AP"));
}

void appendLog(QString &log, const QDateTime &when, const QString &entry)
{
    // An empty log first gets its creation header. Every entry, the first included, is then
    // preceded by a blank line written as "\r\n\r\n".
    if (log.isEmpty())
        log = QStringLiteral("***** Fecha creación del LOG : ") + logDate(when) + QStringLiteral(" *****");
    log += QStringLiteral("\r\n\r\n") + entry;
}

} // namespace k9::workspace::demo
