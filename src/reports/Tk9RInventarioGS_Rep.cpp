/*
 * Lays out the general listing of the service inventory: one row band per product under seven
 * fixed columns, plus filter lines for the chosen product range and department. The constructor
 * hands the row cursor to RowListLayout, and columns and bandsOf both read the same static column
 * table.
 */
#include "reports/Tk9RInventarioGS_Rep.h"

namespace k9::reports {

namespace {

// Indices into inventoryColumns. The order must match the table's entries, because bandsOf picks
// each cell's column by these values.
enum Col { Codigo, Departamento, Descripcion, Categoria, Modelo, Marca, Precio };

const QList<Column> &inventoryColumns()
{
    // Built once on first use and shared by every call. Each entry gives name, caption, left and
    // width, plus alignment and cell kind where they differ. Lefts leave a two-point gap, e.g.
    // Código spans 0 to 62 and Departamento starts at 64.
    static const QList<Column> all = {
        {QStringLiteral("QRLabelT1"), QStringLiteral(" Código"), 0, 62, HAlign::Left, CellKind::Code},
        {QStringLiteral("QRLabelT2"), QStringLiteral(" Departamento"), 64, 110},
        {QStringLiteral("QRLabelT3"), QStringLiteral(" Descripción"), 176, 190},
        {QStringLiteral("QRLabelT4"), QStringLiteral(" Categoria"), 368, 90},
        {QStringLiteral("QRLabelT5"), QStringLiteral(" Modelo"), 460, 86},
        {QStringLiteral("QRLabelT6"), QStringLiteral(" Marca"), 548, 86},
        {QStringLiteral("QRLabelT7"), QStringLiteral(" Precio"), 636, 104, HAlign::Right, CellKind::Amount},
    };
    return all;
}

FilterLine nameLine(const QString &name, const QString &caption, const QString &value)
{
    // A value of "..." (after trimming) counts as nothing chosen, so its show-by text is emptied
    // and the line stays hidden. A real name serves as both the printed text and the show-by
    // value.
    const QString shownBy = value.trimmed() == QLatin1String("...") ? QString() : value;
    return filterLine(name, caption, value, shownBy);
}

} // namespace

Tk9RInventarioGS_Rep::Tk9RInventarioGS_Rep(ReportContext context, ServiceInventoryFilters filters,
                                           RowCursor<ServiceInventoryRow> &rows)
    : RowListLayout(std::move(context), rows), m_filters(std::move(filters))
{
}

QList<FilterLine> Tk9RInventarioGS_Rep::filterLines() const
{
    return {
        nameLine(QStringLiteral("LDesde"), QStringLiteral("Producto Desde  :  "), m_filters.fromName),
        nameLine(QStringLiteral("LHasta"), QStringLiteral("Producto Hasta   :  "), m_filters.toName),
        nameLine(QStringLiteral("LServicio"), QStringLiteral("Servicio              :  "), m_filters.departmentName),
    };
}

QList<Column> Tk9RInventarioGS_Rep::columns() const
{
    return inventoryColumns();
}

QList<ReportBand> Tk9RInventarioGS_Rep::bandsOf(const ServiceInventoryRow &row)
{
    const QList<Column> &c = inventoryColumns();
    // Each product gives exactly one band. The five text columns wrap, so long names make the row
    // taller, while the code and price stay on one line. The price cell carries its Money value
    // beside the formatted text.
    return {rowBand(
        QStringLiteral("QRInventario"),
        {
            cellLabel(c[Codigo], row.code, {}, kCellTop, QStringLiteral("QRCodigo")),
            wrapped(cellLabel(c[Departamento], row.departmentName, {}, kCellTop, QStringLiteral("QRDepartamento"))),
            wrapped(cellLabel(c[Descripcion], row.description, {}, kCellTop, QStringLiteral("QRDescripcion"))),
            wrapped(cellLabel(c[Categoria], row.subcategory, {}, kCellTop, QStringLiteral("QRCategoria"))),
            wrapped(cellLabel(c[Modelo], row.model, {}, kCellTop, QStringLiteral("QRModelo"))),
            wrapped(cellLabel(c[Marca], row.brand, {}, kCellTop, QStringLiteral("QRMarca"))),
            cellLabel(c[Precio], amountText(row.price), QVariant::fromValue(row.price), kCellTop,
                      QStringLiteral("QRPrecio")),
        })};
}

} // namespace k9::reports
