#include "reports/Tk9RFechas_Rep.h"

#include "core/CodeLists.h"

namespace k9::reports {

namespace {

QDate endDay(const RMADateRow &row, const QDate &today)
{
    return isBlankDate(row.ended) ? today : row.ended.date();
}

enum Col { Rma, Estatus, Contacto, Telefono, Emision, Entrega, Estimada, Retraso, TotalDias };

const QList<Column> &dateColumns()
{
    static const QList<Column> all = {
        {QStringLiteral("QRLabelT1"), QStringLiteral(" RMA"), 0, 70, HAlign::Left, CellKind::Code},
        {QStringLiteral("QRLabelT2"), QStringLiteral(" Estatus"), 72, 86},
        {QStringLiteral("QRLabelT3"), QStringLiteral(" Contacto"), 160, 150},
        {QStringLiteral("QRLabelT4"), QStringLiteral(" Teléfono"), 312, 88, HAlign::Left, CellKind::Code},
        {QStringLiteral("QRLabelT5"), QStringLiteral(" F. Emisión RMA"), 402, 126, HAlign::Left, CellKind::DateTime},
        {QStringLiteral("QRLabelT6"), QStringLiteral(" F. Entrega RMA"), 530, 126, HAlign::Left, CellKind::DateTime},
        {QStringLiteral("QRLabelT7"), QStringLiteral(" F. Estimada Entrega"), 658, 136, HAlign::Left,
         CellKind::DateTime},
        {QStringLiteral("QRLabelT8"), QStringLiteral(" Días de Retraso"), 796, 110, HAlign::Right, CellKind::Number},
        {QStringLiteral("QRLabelT9"), QStringLiteral(" Total Días"), 908, 72, HAlign::Right, CellKind::Number},
    };
    return all;
}

ReportLabel dateTimeCell(const Column &c, const QDateTime &d, const QString &name)
{
    if (isBlankDate(d))
        return cellLabel(c, QString(), QVariant(QString()), kCellTop, name);
    return cellLabel(c, reportDateTime(d), d, kCellTop, name);
}

ReportLabel daysCell(const Column &c, std::optional<qint64> days, const QString &name)
{
    if (!days)
        return cellLabel(c, QString(), QVariant(QString()), kCellTop, name);
    return cellLabel(c, QString::number(*days), QVariant::fromValue(*days), kCellTop, name);
}

} // namespace

qint64 RMADateRow::daysLate(const QDate &today) const
{
    if (isBlankDate(estimated))
        return 0;
    return std::max<qint64>(0, estimated.date().daysTo(endDay(*this, today)));
}

std::optional<qint64> RMADateRow::totalDays(const QDate &today) const
{
    if (isBlankDate(issued))
        return std::nullopt;
    return issued.date().daysTo(endDay(*this, today));
}

Tk9RFechas_Rep::Tk9RFechas_Rep(ReportContext context, ReceptionFilters filters, RowCursor<RMADateRow> &rows)
    : RowListLayout(std::move(context), rows), m_filters(std::move(filters))
{
    m_today = this->context().printedAt.date();
}

ReportPaper Tk9RFechas_Rep::paper() const
{
    ReportPaper p;
    p.landscape = true;
    return p;
}

QList<Column> Tk9RFechas_Rep::columns() const
{
    return dateColumns();
}

QList<ReportBand> Tk9RFechas_Rep::bandsOf(const RMADateRow &row)
{
    const QList<Column> &c = dateColumns();
    return {rowBand(QStringLiteral("QRFechas"),
                    {
                        cellLabel(c[Rma], row.code, {}, kCellTop, QStringLiteral("QRRma")),
                        cellLabel(c[Estatus], docStatusText(row.status), {}, kCellTop, QStringLiteral("QREstatus")),
                        wrapped(cellLabel(c[Contacto], row.contact, {}, kCellTop, QStringLiteral("QRContacto"))),
                        cellLabel(c[Telefono], row.contactPhone, {}, kCellTop, QStringLiteral("QRTelefono")),
                        dateTimeCell(c[Emision], row.issued, QStringLiteral("QRFechaEmision")),
                        dateTimeCell(c[Entrega], row.ended, QStringLiteral("QRFechaTermino")),
                        dateTimeCell(c[Estimada], row.estimated, QStringLiteral("QRFechaEstimada")),
                        daysCell(c[Retraso], row.daysLate(m_today), QStringLiteral("QRDiasRetraso")),
                        daysCell(c[TotalDias], row.totalDays(m_today), QStringLiteral("QRTotalDias")),
                    })};
}

} // namespace k9::reports
