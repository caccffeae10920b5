/*
 * Lays out the appointment list grouped by product on top of RowListLayout. Each row yields its
 * appointment band, preceded by a group heading band when its serial, product code or source
 * differ from the row that opened the current group. m_group keeps that opening row across calls
 * to bandsOf, so rows must come in group order, or a heading repeats at each change. Cells and
 * headers share one static column table, indexed through the Col enum.
 */
#include "reports/Tk9RCitasAgrup_Rep.h"

#include "core/CodeLists.h"
#include "data/TextCollation.h"

namespace k9::reports {

namespace {

// These are indexes into appointmentColumns, so their order must match the entries of that table.
enum Col { Rma, Fecha, Razon, Contacto, Telefono, Estatus };

const QList<Column> &appointmentColumns()
{
    // The table is built once. Each column starts two units after the previous one ends, e.g. 0 +
    // 62 = 62 so the next starts at 64, and the last ends at 572 + 70 = 642.
    static const QList<Column> all = {
        {QStringLiteral("QRLabelT1"), QStringLiteral(" Código"), 0, 62, HAlign::Left, CellKind::Code},
        {QStringLiteral("QRLabelT2"), QStringLiteral(" Fecha Cita"), 64, 126, HAlign::Left, CellKind::DateTime},
        {QStringLiteral("QRLabelT3"), QStringLiteral(" Razón"), 192, 84},
        {QStringLiteral("QRLabelT4"), QStringLiteral(" Contacto"), 278, 200},
        {QStringLiteral("QRLabelT5"), QStringLiteral(" Teléfono"), 480, 90, HAlign::Left, CellKind::Code},
        {QStringLiteral("QRLabelT6"), QStringLiteral(" Estatus"), 572, 70},
    };
    return all;
}

// The heading labels start 4 units down, below the rule that groupBand draws at 1.
constexpr double kGroupHeight = 20;
constexpr double kGroupTop = 4;

ReportLabel groupCaption(const QString &name, const QString &text, double left, double width)
{
    return textLabel(name, text, left, kGroupTop, width, HAlign::Left, true);
}

ReportLabel groupValue(const QString &name, const QString &text, double left, double width,
                       CellKind kind = CellKind::Text, bool grow = false)
{
    // The value labels use textLabel's defaults apart from kind and grow. Only the description
    // value in groupBand is allowed to grow.
    ReportLabel l = textLabel(name, text, left, kGroupTop, width);
    l.kind = kind;
    l.grow = grow;
    return l;
}

} // namespace

Tk9RCitasAgrup_Rep::Tk9RCitasAgrup_Rep(ReportContext context, AppointmentFilters filters,
                                       RowCursor<TRegCitas> &rows)
    : RowListLayout(std::move(context), rows), m_filters(std::move(filters))
{
}

bool Tk9RCitasAgrup_Rep::sameGroup(const TRegCitas &a, const TRegCitas &b)
{
    // The source must match exactly. Serial and product code go through compareText, so rows that
    // compareText treats as equal stay in one group.
    return a.fromHost == b.fromHost && compareText(a.serial, b.serial) == 0
           && compareText(a.productCode, b.productCode) == 0;
}

QList<Column> Tk9RCitasAgrup_Rep::columns() const
{
    return appointmentColumns();
}

ReportBand Tk9RCitasAgrup_Rep::groupBand(const TRegCitas &row) const
{
    ReportBand band;
    band.kind = BandKind::Group;
    band.name = QStringLiteral("QRGrupo");
    band.height = kGroupHeight;
    // A rule across the whole body width at the top of each heading separates one group from the
    // previous one.
    band.rules << ReportRule{QRectF(0, 1, paper().bodyWidth(), 0)};
    // Captions and values alternate from left to right, and the source prints as SI or NO.
    band.labels = {
        groupCaption(QStringLiteral("QRLabelG1"), QStringLiteral(" Serial"), 0, 44),
        groupValue(QStringLiteral("QRSerial"), row.serial, 44, 150, CellKind::Code),
        groupCaption(QStringLiteral("QRLabelG2"), QStringLiteral(" Código"), 198, 48),
        groupValue(QStringLiteral("QRCodPro"), row.productCode, 246, 70, CellKind::Code),
        groupCaption(QStringLiteral("QRLabelG3"), QStringLiteral(" Descripción"), 320, 80),
        groupValue(QStringLiteral("QRDescripcion"), row.productDescription, 400, 280, CellKind::Text, true),
        groupCaption(QStringLiteral("QRLabelG4"), QStringLiteral(" k9"), 684, 22),
        groupValue(QStringLiteral("QRK9"), row.fromHost ? QStringLiteral("SI") : QStringLiteral("NO"), 706, 34),
    };
    return band;
}

QList<ReportBand> Tk9RCitasAgrup_Rep::bandsOf(const TRegCitas &row)
{
    QList<ReportBand> out;
    // A heading opens for the first row, when m_group is still empty, and whenever a row leaves
    // the current group. This row then becomes the reference for the comparisons that follow.
    if (!m_group || !sameGroup(*m_group, row)) {
        m_group = row;
        out << groupBand(row);
    }
    const QList<Column> &c = appointmentColumns();
    // A blank scheduled date is replaced by an invalid QDateTime, which is passed both to the
    // printed text and to the cell value.
    const QDateTime date = isBlankDate(row.scheduledDate) ? QDateTime() : row.scheduledDate;
    // Only the contact cell is wrapped; every other cell stays at kCellTop on one line.
    out << rowBand(QStringLiteral("QRCitas"),
                   {
                       cellLabel(c[Rma], row.receptionNumber, {}, kCellTop, QStringLiteral("QRRma")),
                       cellLabel(c[Fecha], reportDateTime(date), date, kCellTop, QStringLiteral("QRFechaCita")),
                       cellLabel(c[Razon], reasonText(row.reason), {}, kCellTop, QStringLiteral("QRRazon")),
                       wrapped(cellLabel(c[Contacto], row.contact, {}, kCellTop, QStringLiteral("QRContacto"))),
                       cellLabel(c[Telefono], row.customerPhone, {}, kCellTop, QStringLiteral("QRTelefono")),
                       cellLabel(c[Estatus], appointmentStatusText(row.status), {}, kCellTop,
                                 QStringLiteral("QREstatus")),
                   });
    return out;
}

} // namespace k9::reports
