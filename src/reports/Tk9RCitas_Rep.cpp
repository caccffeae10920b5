/*
 * Builds the plain appointment list: one band per row, in the order the cursor delivers them, plus
 * the filter lines that the grouped appointment report also uses. appointmentFilterLines turns the
 * caller's AppointmentFilters into labelled lines printed under the title. bandsOf maps each row's
 * fields onto the eight columns of a static table, which columns() also returns for the headers.
 */
#include "reports/Tk9RCitas_Rep.h"

#include "core/CodeLists.h"

namespace k9::reports {

QList<FilterLine> appointmentFilterLines(const AppointmentFilters &f)
{
    // The product line shows the name, or the code when the name is empty or only spaces. The code
    // is also passed to that line either way.
    const QString product = f.productName.trimmed().isEmpty() ? f.productCode : f.productName;
    // Client and product pass a code besides their text. The other lines pass only a text, and the
    // two dates go through formatDate first.
    return {
        filterLine(QStringLiteral("LCliente"), QStringLiteral("Cliente         : "), f.clientName, f.clientCode),
        filterLine(QStringLiteral("LProducto"), QStringLiteral("Producto      : "), product, f.productCode),
        filterLine(QStringLiteral("LSerial"), QStringLiteral("Serial           : "), f.serial),
        filterLine(QStringLiteral("LRMA"), QStringLiteral("RMA            : "), f.rma),
        filterLine(QStringLiteral("LEstatus"), QStringLiteral("Estatus        : "), f.status),
        filterLine(QStringLiteral("LRazon"), QStringLiteral("Razón          : "), f.reason),
        filterLine(QStringLiteral("LDesde"), QStringLiteral("Citas Desde  : "), formatDate(f.from)),
        filterLine(QStringLiteral("LHasta"), QStringLiteral("Citas Hasta   : "), formatDate(f.to)),
    };
}

namespace {

// These are indexes into citasColumns, so their order must match the entries of that table.
enum Col { Rma, Fecha, Codigo, SerialProducto, Razon, Contacto, Telefono, Estatus };

const QList<Column> &citasColumns()
{
    // Each column starts two units after the previous one ends, so the eight columns reach 678 +
    // 62 = 740 units.
    static const QList<Column> all = {
        {QStringLiteral("QRLabelT1"), QStringLiteral(" Código"), 0, 62, HAlign::Left, CellKind::Code},
        {QStringLiteral("QRLabelT2"), QStringLiteral(" Fecha Cita"), 64, 126, HAlign::Left, CellKind::DateTime},
        {QStringLiteral("QRLabelT3"), QStringLiteral(" Código"), 192, 60, HAlign::Left, CellKind::Code},
        {QStringLiteral("QRLabelT4"), QStringLiteral(" Serial / Producto"), 254, 144},
        {QStringLiteral("QRLabelT5"), QStringLiteral(" Razón"), 400, 80},
        {QStringLiteral("QRLabelT6"), QStringLiteral(" Contacto"), 482, 108},
        {QStringLiteral("QRLabelT7"), QStringLiteral(" Teléfono"), 592, 84, HAlign::Left, CellKind::Code},
        {QStringLiteral("QRLabelT8"), QStringLiteral(" Estatus"), 678, 62},
    };
    return all;
}

} // namespace

Tk9RCitas_Rep::Tk9RCitas_Rep(ReportContext context, AppointmentFilters filters, RowCursor<TRegCitas> &rows)
    : RowListLayout(std::move(context), rows), m_filters(std::move(filters))
{
}

QList<Column> Tk9RCitas_Rep::columns() const
{
    return citasColumns();
}

QList<ReportBand> Tk9RCitas_Rep::bandsOf(const TRegCitas &row)
{
    const QList<Column> &c = citasColumns();
    // A blank scheduled date is replaced by an invalid QDateTime, which is used both for the
    // printed text and for the cell value.
    const QDateTime date = isBlankDate(row.scheduledDate) ? QDateTime() : row.scheduledDate;
    // Serial and product description share one wrapped cell, joined by '/'. The contact cell is
    // the only other wrapped cell.
    return {rowBand(QStringLiteral("QRCitas"),
                    {
                        cellLabel(c[Rma], row.receptionNumber, {}, kCellTop, QStringLiteral("QRRma")),
                        cellLabel(c[Fecha], reportDateTime(date), date, kCellTop, QStringLiteral("QRFechaCita")),
                        cellLabel(c[Codigo], row.productCode, {}, kCellTop, QStringLiteral("QRCodPro")),
                        wrapped(cellLabel(c[SerialProducto], row.serial + u'/' + row.productDescription, {}, kCellTop,
                                  QStringLiteral("QRSerialProducto"))),
                        cellLabel(c[Razon], reasonText(row.reason), {}, kCellTop, QStringLiteral("QRRazon")),
                        wrapped(cellLabel(c[Contacto], row.contact, {}, kCellTop, QStringLiteral("QRContacto"))),
                        cellLabel(c[Telefono], row.customerPhone, {}, kCellTop, QStringLiteral("QRTelefono")),
                        cellLabel(c[Estatus], appointmentStatusText(row.status), {}, kCellTop,
                                  QStringLiteral("QREstatus")),
                    })};
}

} // namespace k9::reports
