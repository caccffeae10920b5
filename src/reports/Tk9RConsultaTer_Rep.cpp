#include "reports/Tk9RConsultaTer_Rep.h"

#include "core/CodeLists.h"

namespace k9::reports {

Tk9RConsultaTer_Rep::Tk9RConsultaTer_Rep(ReportContext context, ConsultaTerFilters filters, ConsultaTerFlags flags,
                                         std::unique_ptr<RowCursor<TDoc>> orders, const QList<TPresupuesto> &lines)
    : RowListLayout(std::move(context), std::move(orders))
    , m_filters(std::move(filters))
    , m_flags(flags)
    , m_lines(lines, [](const TPresupuesto &l) { return l.ownerKey; })
{
}

Tk9RConsultaTer_Rep::Tk9RConsultaTer_Rep(ReportContext context, ConsultaTerFilters filters, ConsultaTerFlags flags,
                                         const QList<TDoc> &orders, const QList<TPresupuesto> &lines)
    : Tk9RConsultaTer_Rep(std::move(context), std::move(filters), flags, cursorOver(orders), lines)
{
}

QList<FilterLine> Tk9RConsultaTer_Rep::filterLines() const
{
    const ConsultaTerFilters &f = m_filters;
    return {
        filterLine(QStringLiteral("LFTercero"), QStringLiteral("Tercero           :"), f.thirdPartyName,
                   f.thirdPartyCode),
        filterLine(QStringLiteral("LFDireccion"), QStringLiteral("Dirección        :"), f.address, f.address),
        filterLine(QStringLiteral("LFTelefono"), QStringLiteral("Teléfono          :"), f.phone, f.phone),
        filterLine(QStringLiteral("LFServicio"), QStringLiteral("Doc. Servico    :"), f.operationNumber,
                   f.operationNumber),
        filterLine(QStringLiteral("LFInventarioK9"), QStringLiteral("Inventario k9    :"), f.hostProductName,
                   f.hostProductCode),
        filterLine(QStringLiteral("LFInventarioGS"), QStringLiteral("Inventario G&S :"), f.serviceProductName,
                   f.serviceProductCode),
        filterLine(QStringLiteral("LFEntregaDesde"), QStringLiteral("F. Entrega Desde :"), f.returnFrom,
                   f.returnFrom),
        filterLine(QStringLiteral("LFEntregaHasta"), QStringLiteral("F. Entrega Hasta  :"), f.returnTo, f.returnTo),
        filterLine(QStringLiteral("LFSalidaDesde"), QStringLiteral("F. Salida Desde   :"), f.departureFrom,
                   f.departureFrom),
        filterLine(QStringLiteral("LFSalidaHasta"), QStringLiteral("F. Salida Hasta    :"), f.departureTo,
                   f.departureTo),
    };
}

QList<Column> Tk9RConsultaTer_Rep::orderColumns()
{
    return columnsSideBySide({
        {QStringLiteral("QRLabelT1"), QStringLiteral(" Documento"), 0, 70, HAlign::Left, CellKind::Code},
        {QStringLiteral("QRLabelT2"), QStringLiteral(" RMA"), 0, 60, HAlign::Left, CellKind::Code},
        {QStringLiteral("QRLabelT3"), QStringLiteral(" Responsable"), 0, 150},
        {QStringLiteral("QRLabelT4"), QStringLiteral(" Fecha Salida"), 0, 80, HAlign::Left, CellKind::Date},
        {QStringLiteral("QRLabelT5"), QStringLiteral(" Fecha Entrega"), 0, 90, HAlign::Left, CellKind::Date},
        {QStringLiteral("QRLabelT6"), QStringLiteral(" Estatus Salida"), 0, 90},
        {QStringLiteral("QRLabelT7"), QStringLiteral(" Estatus  Entrega"), 0, 102},
        {QStringLiteral("QRLabelT8"), QStringLiteral(" Total"), 0, 80, HAlign::Right, CellKind::Amount},
    });
}

QList<Column> Tk9RConsultaTer_Rep::lineColumns()
{
    return columnsSideBySide(
        {
            {QStringLiteral("QRLabelD1"), QStringLiteral(" #"), 0, 24, HAlign::Right, CellKind::Number},
            {QStringLiteral("QRLabelD2"), QStringLiteral(" Producto"), 0, 70, HAlign::Left, CellKind::Code},
            {QStringLiteral("QRLabelD3"), QStringLiteral("  Descripción de servicio"), 0, 156},
            {QStringLiteral("QRLabelD4"), QStringLiteral(" Pieza o Servicio"), 0, 140},
            {QStringLiteral("QRLabelD5"), QStringLiteral(" Estatus"), 0, 56},
            {QStringLiteral("QRLabelD6"), QStringLiteral(" Falla Reportada"), 0, 140},
            {QStringLiteral("QRLabelD7"), QStringLiteral(" Monto"), 0, 80, HAlign::Right, CellKind::Amount},
        },
        24);
}

QList<ReportBand> Tk9RConsultaTer_Rep::bandsOf(const TDoc &order)
{
    QList<ReportBand> bands;
    m_total += order.operationTotal;
    bands << orderBand(order);
    if (m_flags.detailItems) {
        for (const TPresupuesto &line : m_lines.of(order.key))
            bands << lineBand(line);
    }
    // An order whose shipment has no detail prints no detail band.
    if (!order.shipmentDetail.trimmed().isEmpty())
        bands << detailBand(order);
    return bands;
}

ReportBand Tk9RConsultaTer_Rep::orderBand(const TDoc &order) const
{
    ReportBand band;
    band.kind = BandKind::Detail;
    band.name = QStringLiteral("QROrden");
    band.height = kOrderHeight;
    band.stepsProgress = true;
    const QList<Column> c = orderColumns();
    band.labels = {
        cellLabel(c[0], order.operationNumber),
        cellLabel(c[1], order.receptionNumber),
        cellLabel(c[2], order.responsibleName),
        cellLabel(c[3], reportDate(order.departureDate), dateValue(order.departureDate)),
        cellLabel(c[4], reportDate(order.returnDate), dateValue(order.returnDate)),
        cellLabel(c[5], shipmentDepartureStateText(order.departureState)),
        cellLabel(c[6], shipmentReturnStateText(order.returnState)),
        cellLabel(c[7], amountText(order.operationTotal), moneyValue(order.operationTotal)),
    };
    if (m_flags.detailItems && !m_lines.of(order.key).isEmpty()) {
        for (const Column &l : lineColumns()) {
            ReportLabel caption = textLabel(l.name, l.title, l.left, kOrderHeight, l.width, l.align);
            caption.bold = true;
            band.labels << caption;
        }
        band.rules << ReportRule{QRectF(24, kOrderHeight + kCellHeight + 1, 696, 0)};
        band.height += kCaptionsHeight;
    }
    return band;
}

ReportBand Tk9RConsultaTer_Rep::lineBand(const TPresupuesto &line) const
{
    ReportBand band;
    band.kind = BandKind::SubDetail;
    band.name = QStringLiteral("QRLinea");
    band.height = kLineHeight;
    const QList<Column> c = lineColumns();
    const Money amount = lineAmountWithTax(line.partPrice, line.taxPercent);
    const QString part = line.partDescription.isEmpty() ? line.partCode : line.partDescription;
    band.labels = {
        cellLabel(c[0], QString::number(line.lineNumber), qint64(line.lineNumber)),
        cellLabel(c[1], line.productCode),
        cellLabel(c[2], line.service),
        cellLabel(c[3], part),
        cellLabel(c[4], serviceLineStateShort(line.status)),
        cellLabel(c[5], line.fault),
        cellLabel(c[6], amountText(amount), moneyValue(amount)),
    };
    return band;
}

ReportBand Tk9RConsultaTer_Rep::detailBand(const TDoc &order) const
{
    ReportBand band;
    band.kind = BandKind::SubDetail;
    band.name = QStringLiteral("QRDetalle");
    band.height = kDetailHeight;
    ReportLabel caption = textLabel(QStringLiteral("QRLabelDetalle"), QStringLiteral(" Detalle"), 24, kCellTop, 60);
    caption.bold = true;
    ReportLabel memo = textLabel(QStringLiteral("QRMemoDetalle"), order.shipmentDetail, 86, kCellTop, 634);
    memo.grow = true;
    band.labels = {caption, memo};
    return band;
}

std::optional<ReportBand> Tk9RConsultaTer_Rep::summaryBand()
{
    ReportBand band;
    band.kind = BandKind::Summary;
    band.name = QStringLiteral("QRResumen");
    band.height = kSummaryHeight;
    band.rules << ReportRule{QRectF(0, 1, 740, 0)};
    // The total of the orders is not printed in this report.
    QList<ReportLabel> total = captionedAmount(QStringLiteral("LTotal"), QStringLiteral("TOTAL :"), m_total, 540, 80, 120, 4);
    for (ReportLabel &l : total)
        l.enabled = false;
    band.labels << total;

    const double signatureTop = kSummaryHeight - kRowHeight - 2;
    const struct
    {
        const char *name;
        const char *text;
        double left;
    } signatures[] = {{"LFirmaResponsable", "Responsable", 80}, {"LFirmaRecibido", "Recibido por", 480}};
    for (const auto &s : signatures) {
        ReportLabel l = textLabel(QString::fromLatin1(s.name), QString::fromLatin1(s.text), s.left, signatureTop, 180,
                                  HAlign::Center);
        l.enabled = m_flags.signatures;
        band.labels << l;
        if (m_flags.signatures)
            band.rules << ReportRule{QRectF(s.left, signatureTop - 1, 180, 0)};
    }
    return band;
}

} // namespace k9::reports
