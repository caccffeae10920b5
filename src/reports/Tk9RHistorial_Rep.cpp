#include "reports/Tk9RHistorial_Rep.h"

#include "core/Globals.h"

namespace k9::reports {

Tk9RHistorial_Rep::Tk9RHistorial_Rep(ReportContext context, HistorialFilters filters, const QList<TPresupuesto> &rows)
    : RowListLayout(std::move(context), cursorOver(rows)), m_filters(std::move(filters))
{
}

QList<FilterLine> Tk9RHistorial_Rep::filterLines() const
{
    const HistorialFilters &f = m_filters;
    return {
        filterLine(QStringLiteral("LFProducto"), QStringLiteral("Producto            :"),
                   f.productCode + QStringLiteral("  ") + f.productName, f.productCode),
        filterLine(QStringLiteral("LFSerial"), QStringLiteral("Serial                :"), f.serial),
        filterLine(QStringLiteral("LFEmisionDesde"), QStringLiteral("Emisión RMA Desde :"), f.emissionFrom),
        filterLine(QStringLiteral("LFEmisionHasta"), QStringLiteral("Emision RMA Hasta  :"), f.emissionTo),
        filterLine(QStringLiteral("LFEntregaDesde"), QStringLiteral("Entrega RMA Desde :"), f.deliveryFrom),
        filterLine(QStringLiteral("LFEntregaHasta"), QStringLiteral("Entrega RMA Hasta :"), f.deliveryTo),
        filterLine(QStringLiteral("LFTecnico"), QStringLiteral("Tecnico              :"),
                   f.technicianCode + QStringLiteral("  ") + f.technicianName, f.technicianCode),
        filterLine(QStringLiteral("LFTercero"), QStringLiteral("Tercero              :"),
                   f.supplierCode + QStringLiteral("  ") + f.supplierName, f.supplierCode),
    };
}

QList<Column> Tk9RHistorial_Rep::lineColumns()
{
    return columnsSideBySide({
        {QStringLiteral("QRLabelH1"), QStringLiteral(" #"), 0, 22, HAlign::Right, CellKind::Number},
        {QStringLiteral("QRLabelH2"), QStringLiteral(" RMA"), 0, 58, HAlign::Left, CellKind::Code},
        {QStringLiteral("QRLabelH3"), QStringLiteral(" Descripción de servicio"), 0, 146},
        {QStringLiteral("QRLabelH4"), QStringLiteral(" Tecnico"), 0, 92},
        {QStringLiteral("QRLabelH5"), QStringLiteral(" Tercero"), 0, 50},
        {QStringLiteral("QRLabelH6"), QStringLiteral(" Fecha"), 0, 68, HAlign::Left, CellKind::Date},
        {QStringLiteral("QRLabelH7"), QStringLiteral(" Falla Reportada"), 0, 112},
        {QStringLiteral("QRLabelH8"), QStringLiteral(" Pieza o Servicio"), 0, 106},
        {QStringLiteral("QRLabelH9"), QStringLiteral(" Monto"), 0, 70, HAlign::Right, CellKind::Amount},
    });
}

Money Tk9RHistorial_Rep::amountOf(const TPresupuesto &row)
{
    return row.serviceAmount + row.labourAmount + lineAmountWithTax(row.partPrice, row.taxPercent);
}

QList<ReportBand> Tk9RHistorial_Rep::bandsOf(const TPresupuesto &row)
{
    const Money amount = amountOf(row);
    m_total += amount;
    if (row.status == 1)
        m_approved += amount;
    ++m_count;
    const QList<Column> c = lineColumns();
    const QString technician = row.technicianName.isEmpty() ? row.technicianCode : row.technicianName;
    const QString part = row.partDescription.isEmpty() ? row.partCode : row.partDescription;
    return {rowBand(QStringLiteral("QRLinea"),
                    {
                        cellLabel(c[0], QString::number(row.lineInGroup), qint64(row.lineInGroup)),
                        cellLabel(c[1], row.receptionNumber),
                        cellLabel(c[2], row.service),
                        cellLabel(c[3], technician),
                        cellLabel(c[4], row.outsideParty ? QStringLiteral("SI") : QStringLiteral("NO")),
                        cellLabel(c[5], reportDate(row.itemReceptionDate), dateValue(row.itemReceptionDate)),
                        cellLabel(c[6], row.fault),
                        cellLabel(c[7], part),
                        cellLabel(c[8], amountText(amount), moneyValue(amount)),
                    })};
}

std::optional<ReportBand> Tk9RHistorial_Rep::summaryBand()
{
    ReportBand band;
    band.kind = BandKind::Summary;
    band.name = QStringLiteral("QRResumen");
    band.height = kSummaryHeight;
    band.rules << ReportRule{QRectF(0, 1, 740, 0)};
    const QString tax = taxDefaults().NombreImpuesto1;
    band.labels << captionedAmount(QStringLiteral("LTotal"), QStringLiteral("Total+") + tax + u':', m_total, 480, 140,
                                   120, 4);
    band.labels << captionedAmount(QStringLiteral("LTotalAprobado"), QStringLiteral("Total Aprob.+") + tax + u':',
                                   m_approved < Money() ? Money() : m_approved, 480, 140, 120, 4 + kRowHeight);
    band.labels << textLabel(QStringLiteral("LNroReg"), QString::number(m_count) + QStringLiteral(" Registros."), 0,
                             4, 200);
    return band;
}

} // namespace k9::reports
