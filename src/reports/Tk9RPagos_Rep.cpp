/*
 * Lays out the landscape payments report: one band per reception with its review, services,
 * advance, amount still to pay and total. It also provides the filter lines shared by the
 * reception reports. Three of the amount cells come from RMAPaymentRow's derived getters rather
 * than stored fields. columns and bandsOf read one static table through the Col indices.
 */
#include "reports/Tk9RPagos_Rep.h"

namespace k9::reports {

// Only the client line has a separate show-by value (its code); the other lines pass a single
// text. The two dates go through formatDate first.
QList<FilterLine> receptionFilterLines(const ReceptionFilters &f)
{
    return {
        filterLine(QStringLiteral("LCliente"), QStringLiteral("Cliente           : "), f.clientName, f.clientCode),
        filterLine(QStringLiteral("LRMA"), QStringLiteral("RMA              : "), f.rma),
        filterLine(QStringLiteral("LDesde"), QStringLiteral("Fecha Desde  : "), formatDate(f.from)),
        filterLine(QStringLiteral("LHasta"), QStringLiteral("Fecha Hasta   : "), formatDate(f.to)),
        filterLine(QStringLiteral("LOrden"), QStringLiteral("Ordenado Por : "), f.orderedBy),
        filterLine(QStringLiteral("LEstatus"), QStringLiteral("Estatus RMA  : "), f.status),
    };
}

namespace {

// Indices into paymentColumns, in the table's order.
enum Col { Rma, Contacto, Telefono, Revision, Servicios, Adelantado, PorPagar, Total };

const QList<Column> &paymentColumns()
{
    // Built once and shared. The eight columns end at x 942 (830 + 112) and print on the landscape
    // page set by paper().
    static const QList<Column> all = {
        {QStringLiteral("QRLabelT1"), QStringLiteral(" RMA"), 0, 70, HAlign::Left, CellKind::Code},
        {QStringLiteral("QRLabelT2"), QStringLiteral(" Contacto"), 72, 200},
        {QStringLiteral("QRLabelT3"), QStringLiteral(" Teléfono"), 274, 96, HAlign::Left, CellKind::Code},
        {QStringLiteral("QRLabelT4"), QStringLiteral(" Costo Revisión"), 372, 104, HAlign::Right, CellKind::Amount},
        {QStringLiteral("QRLabelT5"), QStringLiteral(" Costo Servicios"), 478, 112, HAlign::Right, CellKind::Amount},
        {QStringLiteral("QRLabelT6"), QStringLiteral(" Monto Adelantado"), 592, 122, HAlign::Right, CellKind::Amount},
        {QStringLiteral("QRLabelT7"), QStringLiteral(" Por Pagar"), 716, 112, HAlign::Right, CellKind::Amount},
        {QStringLiteral("QRLabelT8"), QStringLiteral(" Total RMA"), 830, 112, HAlign::Right, CellKind::Amount},
    };
    return all;
}

// Shared by the five amount columns: the text is the formatted amount and the cell's value is the
// Money itself, at the usual cell top.
ReportLabel amountCell(const Column &c, Money value, const QString &name)
{
    return cellLabel(c, amountText(value), QVariant::fromValue(value), kCellTop, name);
}

} // namespace

Tk9RPagos_Rep::Tk9RPagos_Rep(ReportContext context, ReceptionFilters filters, RowCursor<RMAPaymentRow> &rows)
    : RowListLayout(std::move(context), rows), m_filters(std::move(filters))
{
}

ReportPaper Tk9RPagos_Rep::paper() const
{
    // Only the orientation differs from a default ReportPaper.
    ReportPaper p;
    p.landscape = true;
    return p;
}

QList<Column> Tk9RPagos_Rep::columns() const
{
    return paymentColumns();
}

QList<ReportBand> Tk9RPagos_Rep::bandsOf(const RMAPaymentRow &row)
{
    const QList<Column> &c = paymentColumns();
    // Example: review 50, net total 300 and advance 100 give Adelantado 150, Por Pagar 200 and
    // Total 350. An advance of 400 would make Por Pagar -100.
    return {rowBand(QStringLiteral("QRPagos"),
                    {
                        cellLabel(c[Rma], row.code, {}, kCellTop, QStringLiteral("QRRma")),
                        wrapped(cellLabel(c[Contacto], row.contact, {}, kCellTop, QStringLiteral("QRContacto"))),
                        cellLabel(c[Telefono], row.contactPhone, {}, kCellTop, QStringLiteral("QRTelefono")),
                        amountCell(c[Revision], row.review, QStringLiteral("QRRevision")),
                        amountCell(c[Servicios], row.netTotal, QStringLiteral("QRServicios")),
                        amountCell(c[Adelantado], row.paidAhead(), QStringLiteral("QRAdelantado")),
                        amountCell(c[PorPagar], row.toPay(), QStringLiteral("QRPorPagar")),
                        amountCell(c[Total], row.total(), QStringLiteral("QRTotal")),
                    })};
}

} // namespace k9::reports
