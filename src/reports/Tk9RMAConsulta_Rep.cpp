/*
 * Builds the consultation report: for each document from the cursor, a detail band with nine
 * cells. When detailProducts is set, that band is followed by the document's item bands and an
 * amounts footer. Items are grouped by documentKey once in the constructor, so bandsOf finds them
 * by the document's key and the order of the items does not matter. The list constructor wraps its
 * documents in a cursor and delegates to the cursor constructor.
 */
#include "reports/Tk9RMAConsulta_Rep.h"

#include "core/CodeLists.h"

namespace k9::reports {

namespace {

// Item captions inside the document band, over the items' columns.
constexpr double kItemCaptionTop = 21;

// Any false value prints as "Sin Contactar".
QString contactText(bool contacted)
{
    return contacted ? QStringLiteral("Contactado") : QStringLiteral("Sin Contactar");
}

} // namespace

// Items are keyed by documentKey, which bandsOf matches against TDoc::key. An item whose key
// matches no document is never printed.
Tk9RMAConsulta_Rep::Tk9RMAConsulta_Rep(ReportContext context, ConsultaFilters filters, ConsultaFlags flags,
                                       std::unique_ptr<RowCursor<TDoc>> documents, const QList<TProductos> &items)
    : RowListLayout(std::move(context), std::move(documents))
    , m_filters(std::move(filters))
    , m_flags(flags)
    , m_items(items, [](const TProductos &p) { return p.documentKey; })
{
}

// Wraps the list with cursorOver and delegates, so both constructors end in the same state.
Tk9RMAConsulta_Rep::Tk9RMAConsulta_Rep(ReportContext context, ConsultaFilters filters, ConsultaFlags flags,
                                       const QList<TDoc> &documents, const QList<TProductos> &items)
    : Tk9RMAConsulta_Rep(std::move(context), std::move(filters), flags, cursorOver(documents), items)
{
}

QList<FilterLine> Tk9RMAConsulta_Rep::filterLines() const
{
    const ConsultaFilters &f = m_filters;
    // The client, employee and both product lines show by their code, so a name given without a
    // code leaves its line out. The remaining six lines show by their own text.
    return {
        filterLine(QStringLiteral("LFCliente"), QStringLiteral("Cliente                : "), f.clientName,
                   f.clientCode),
        filterLine(QStringLiteral("LFRecibido"), QStringLiteral("Recibido por        : "), f.employeeName,
                   f.employeeCode),
        filterLine(QStringLiteral("LFInventarioK9"), QStringLiteral("Inventario k9        : "), f.hostProductName,
                   f.hostProductCode),
        filterLine(QStringLiteral("LFInventarioGS"), QStringLiteral("Inventario G&S     : "), f.serviceProductName,
                   f.serviceProductCode),
        filterLine(QStringLiteral("LFSerial"), QStringLiteral("Serial                  : "), f.serial, f.serial),
        filterLine(QStringLiteral("LFEmision"), QStringLiteral("Fecha Emisión     : "), f.issueRange, f.issueRange),
        filterLine(QStringLiteral("LFEntrega"), QStringLiteral("Fecha Entrega     : "), f.deliveryRange,
                   f.deliveryRange),
        filterLine(QStringLiteral("LFEstatus"), QStringLiteral("Estatus               : "), f.statusText,
                   f.statusText),
        filterLine(QStringLiteral("LFContacto"), QStringLiteral("Estatus Contacto : "), f.contactText,
                   f.contactText),
        filterLine(QStringLiteral("LFPago"), QStringLiteral("Estatus Pago      : "), f.paymentText, f.paymentText),
    };
}

QList<Column> Tk9RMAConsulta_Rep::documentColumns()
{
    // Every left here is zero; the positions of the returned columns come from columnsSideBySide.
    return columnsSideBySide({
        {QStringLiteral("QRLabelT1"), QStringLiteral("RMA"), 0, 58, HAlign::Left, CellKind::Code},
        {QStringLiteral("QRLabelT2"), QStringLiteral("Estatus"), 0, 88},
        {QStringLiteral("QRLabelT3"), QStringLiteral("Pagado"), 0, 48},
        {QStringLiteral("QRLabelT4"), QStringLiteral("E. Contacto"), 0, 80},
        {QStringLiteral("QRLabelT5"), QStringLiteral("Nro. Prod..."), 0, 56, HAlign::Center, CellKind::Number},
        {QStringLiteral("QRLabelT6"), QStringLiteral("F. Emisión"), 0, 124, HAlign::Left, CellKind::DateTime},
        {QStringLiteral("QRLabelT7"), QStringLiteral("F. Termino"), 0, 124, HAlign::Left, CellKind::DateTime},
        {QStringLiteral("QRLabelT8"), QStringLiteral("Contacto"), 0, 68},
        {QStringLiteral("QRLabelT9"), QStringLiteral("Telf. Contacto"), 0, 84, HAlign::Left, CellKind::Code},
    }, 0, 1);
}

QList<Column> Tk9RMAConsulta_Rep::itemColumns()
{
    // These six columns feed both the item cells in itemBand and the bold captions in
    // documentBand, so changing them moves captions and cells together.
    return columnsSideBySide(
        {
            {QStringLiteral("QRLabelP1"), QStringLiteral("Código"), 0, 76, HAlign::Left, CellKind::Code},
            {QStringLiteral("QRLabelP2"), QStringLiteral("Descripción"), 0, 196},
            {QStringLiteral("QRLabelP3"), QStringLiteral("Serial"), 0, 130, HAlign::Left, CellKind::Code},
            {QStringLiteral("QRLabelP4"), QStringLiteral("Recibido por"), 0, 120},
            {QStringLiteral("QRLabelP5"), QStringLiteral("Modo"), 0, 60},
            {QStringLiteral("QRLabelP6"), QStringLiteral("Concepto"), 0, 112},
        },
        16);
}

QList<ReportBand> Tk9RMAConsulta_Rep::bandsOf(const TDoc &doc)
{
    // The document band always comes first in the returned list.
    QList<ReportBand> bands{documentBand(doc)};
    // Without the flag, a document yields only its own band: no items and no amounts footer.
    if (m_flags.detailProducts) {
        // The document's own items, found by its key whatever order the documents come in.
        for (const TProductos &item : m_items.of(doc.key))
            bands << itemBand(item);
        // The amounts footer comes after the items and is still added for a document with no
        // items.
        bands << amountsBand(doc);
    }
    return bands;
}

ReportBand Tk9RMAConsulta_Rep::documentBand(const TDoc &doc) const
{
    ReportBand band;
    band.kind = BandKind::Detail;
    band.name = QStringLiteral("QRCabecera");
    // The taller height (38) leaves room below the cells for the item captions, which start at
    // kItemCaptionTop (21, the same as kDocumentHeight), and the rule under them.
    band.height = m_flags.detailProducts ? kDocumentWithItemsHeight : kDocumentHeight;
    band.stepsProgress = true;

    // The indices 0 to 8 below follow the order of documentColumns.
    const QList<Column> c = documentColumns();
    // The item count and both dates also carry their raw values beside the printed text. Status
    // and budget state print through the code-list texts.
    band.labels = {
        cellLabel(c[0], doc.receptionNumber),
        cellLabel(c[1], docStatusText(doc.status)),
        cellLabel(c[2], budgetStateText(doc.budgetState)),
        cellLabel(c[3], contactText(doc.contacted)),
        cellLabel(c[4], QString::number(doc.itemCount), qint64(doc.itemCount)),
        cellLabel(c[5], reportDateTime(doc.issueDate), dateTimeValue(doc.issueDate)),
        cellLabel(c[6], reportDateTime(doc.deliveryDate), dateTimeValue(doc.deliveryDate)),
        cellLabel(c[7], doc.contact),
        cellLabel(c[8], doc.contactPhone),
    };
    // The captions are bold copies of the item columns' titles, placed at the item columns' lefts.
    if (m_flags.detailProducts) {
        for (const Column &item : itemColumns()) {
            ReportLabel caption = textLabel(item.name, item.title, item.left, kItemCaptionTop, item.width);
            caption.bold = true;
            band.labels << caption;
        }
        // A horizontal rule one point below the caption row, at y 21 + kCellHeight + 1, spanning
        // 704 from x 16.
        band.rules << ReportRule{QRectF(16, kItemCaptionTop + kCellHeight + 1, 704, 0)};
    }
    return band;
}

ReportBand Tk9RMAConsulta_Rep::itemBand(const TProductos &item) const
{
    ReportBand band;
    // A fixed kItemHeight row; none of its cells is wrapped, so long descriptions do not grow it.
    band.kind = BandKind::SubDetail;
    band.name = QStringLiteral("QRDetalle");
    band.height = kItemHeight;
    const QList<Column> c = itemColumns();
    band.labels = {
        cellLabel(c[0], item.productCode),
        cellLabel(c[1], item.description),
        cellLabel(c[2], item.serial),
        cellLabel(c[3], item.receiverName),
        cellLabel(c[4], receivedAsText(item.receivedAs)),
        cellLabel(c[5], reasonText(item.reasonCode)),
    };
    return band;
}

ReportBand Tk9RMAConsulta_Rep::amountsBand(const TDoc &doc) const
{
    ReportBand band;
    band.kind = BandKind::GroupFooter;
    band.name = QStringLiteral("QRMontos");
    band.height = kAmountsHeight;
    // The service amount adds operationTotal and operationTax, e.g. 100.00 and 16.00 print 116.00.
    band.labels << captionedAmount(QStringLiteral("LMontoRevision"), QStringLiteral(" Monto Revisión :"),
                                   doc.revisionTotal, 16, 112, 90, 4)
                << captionedAmount(QStringLiteral("LMontoServicio"), QStringLiteral(" Monto Servicio :"),
                                   doc.operationTotal + doc.operationTax, 240, 110, 90, 4)
                << captionedAmount(QStringLiteral("LMontoAdelanto"), QStringLiteral(" Monto Adelantado :"),
                                   doc.advance, 470, 128, 90, 4);
    // A 740-wide rule on the footer's last point (y 21) closes each document's block.
    band.rules << ReportRule{QRectF(0, kAmountsHeight - 1, 740, 0)};
    return band;
}

} // namespace k9::reports
