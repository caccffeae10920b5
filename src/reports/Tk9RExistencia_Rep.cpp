#include "reports/Tk9RExistencia_Rep.h"

namespace k9::reports {

namespace {

enum Col { Codigo, Descripcion, Existencia, Detallada, Cantidad };

// With the " Cantidad" column; without it each stock column is kWider units wider and the
// second sits kGap right of the first.
constexpr double kStockLeft = 382;
constexpr double kStockWidth = 90;
constexpr double kDetailedWidth = 136;
constexpr double kQuantityWidth = 80;
constexpr double kGap = 4;
constexpr double kWider = 64;

QList<Column> stockColumns(bool withOrder)
{
    const double stockWidth = kStockWidth + (withOrder ? 0 : kWider);
    const double detailedLeft = kStockLeft + stockWidth + kGap;
    const double detailedWidth = kDetailedWidth + (withOrder ? 0 : kWider);
    Column quantity{QStringLiteral("QRLabelT5"), QStringLiteral(" Cantidad"), detailedLeft + detailedWidth + kGap,
                    kQuantityWidth, HAlign::Right, CellKind::Number};
    quantity.enabled = withOrder;
    return {
        {QStringLiteral("QRLabelT1"), QStringLiteral(" Código"), 0, 80, HAlign::Left, CellKind::Code},
        {QStringLiteral("QRLabelT2"), QStringLiteral(" Descripción"), 84, 294},
        {QStringLiteral("QRLabelT3"), QStringLiteral(" Existencia"), kStockLeft, stockWidth, HAlign::Right,
         CellKind::Number},
        {QStringLiteral("QRLabelT4"), QStringLiteral(" Existencia Detallada"), detailedLeft, detailedWidth,
         HAlign::Right, CellKind::Number},
        quantity,
    };
}

} // namespace

Tk9RExistencia_Rep::Tk9RExistencia_Rep(ReportContext context, QString depositName, bool withOrder,
                                       RowCursor<TExistencia> &rows)
    : RowListLayout(std::move(context), rows), m_depositName(std::move(depositName)), m_withOrder(withOrder)
{
}

QString Tk9RExistencia_Rep::figureText(const TExistencia &row, Money value)
{
    return formatAmountTrimmed(value, row.decimalStock ? 2 : 0);
}

QList<FilterLine> Tk9RExistencia_Rep::filterLines() const
{
    return {filterLine(QStringLiteral("LDeposito"), QStringLiteral("Deposito    : "), m_depositName)};
}

QList<Column> Tk9RExistencia_Rep::columns() const
{
    return stockColumns(m_withOrder);
}

QList<ReportBand> Tk9RExistencia_Rep::bandsOf(const TExistencia &row)
{
    const QList<Column> c = stockColumns(m_withOrder);
    // Decimal stock goes to the files as an amount of two decimals, whole stock as a number.
    auto figure = [&](const Column &col, Money value, const QString &name) {
        if (row.decimalStock) {
            ReportLabel l = cellLabel(col, figureText(row, value), QVariant::fromValue(value), kCellTop, name);
            l.kind = CellKind::Amount;
            return l;
        }
        const qint64 whole = value.roundedHalfUp(0).raw() / Money::kScale;
        return cellLabel(col, figureText(row, value), QVariant::fromValue(whole), kCellTop, name);
    };
    return {
        rowBand(QStringLiteral("QRExistencia"),
                {
                    cellLabel(c[Codigo], row.code, {}, kCellTop, QStringLiteral("QRCodigo")),
                    wrapped(cellLabel(c[Descripcion], row.description, {}, kCellTop, QStringLiteral("QRDescripcion"))),
                    figure(c[Existencia], row.stock, QStringLiteral("QRExistencia")),
                    figure(c[Detallada], row.detailedStock, QStringLiteral("QRExistenciaDet")),
                    figure(c[Cantidad], row.quantity, QStringLiteral("QRCantidad")),
                })};
}

} // namespace k9::reports
