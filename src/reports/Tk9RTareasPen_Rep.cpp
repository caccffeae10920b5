/*
 * Lays out the task report: each task gives a row band with seven cells. When detail is asked for
 * and the task's log has text, a sub-detail band follows with that log in a growing memo. Start
 * and end dates that count as unset print as empty cells. Group names are looked up by index in
 * the list given to the constructor.
 */
#include "reports/Tk9RTareasPen_Rep.h"

#include "core/CodeLists.h"

namespace k9::reports {

namespace {

// Indices into taskColumns, in the table's order.
enum Col { Rma, Descripcion, Inicio, Termino, Grupo, Prioridad, Estatus };

const QList<Column> &taskColumns()
{
    // Built once and shared by columns and bandsOf; both date columns are of the Date kind.
    static const QList<Column> all = {
        {QStringLiteral("QRLabelT1"), QStringLiteral(" RMA"), 0, 62, HAlign::Left, CellKind::Code},
        {QStringLiteral("QRLabelT2"), QStringLiteral(" Descripción Tarea"), 64, 224},
        {QStringLiteral("QRLabelT3"), QStringLiteral(" Fecha Inicio"), 290, 84, HAlign::Left, CellKind::Date},
        {QStringLiteral("QRLabelT4"), QStringLiteral(" Fecha  Termino"), 376, 104, HAlign::Left, CellKind::Date},
        {QStringLiteral("QRLabelT5"), QStringLiteral(" Grupo"), 482, 100},
        {QStringLiteral("QRLabelT6"), QStringLiteral(" Prioridad"), 584, 64},
        {QStringLiteral("QRLabelT7"), QStringLiteral(" Estatus"), 650, 74},
    };
    return all;
}

// The memo starts here, level with the description column, and the " Detalle" caption fills the
// space before it.
constexpr double kDetailLeft = 64;

ReportLabel dateCell(const Column &c, const QDateTime &d, const QString &name)
{
    // An unset date prints as an empty cell whose value is an empty string, not a date.
    if (Tk9RTareasPen_Rep::isUnsetTaskDate(d))
        return cellLabel(c, QString(), QVariant(QString()), kCellTop, name);
    // Only the date part becomes the cell's value; the time is dropped.
    return cellLabel(c, reportDate(d), d.date(), kCellTop, name);
}

} // namespace

Tk9RTareasPen_Rep::Tk9RTareasPen_Rep(ReportContext context, TaskFilters filters, QStringList groupNames,
                                     bool includeDetail, RowCursor<TRegTareas> &rows)
    : RowListLayout(std::move(context), rows),
      m_filters(std::move(filters)),
      m_groupNames(std::move(groupNames)),
      m_includeDetail(includeDetail)
{
}

bool Tk9RTareasPen_Rep::isUnsetTaskDate(const QDateTime &d)
{
    // The 27/03/2009 case holds only at exactly midnight; that day with any other time is a real
    // date and prints.
    return isBlankDate(d) || (d.date() == QDate(2009, 3, 27) && d.time() == QTime(0, 0));
}

QList<FilterLine> Tk9RTareasPen_Rep::filterLines() const
{
    const TaskFilters &f = m_filters;
    return {
        filterLine(QStringLiteral("LRMA"), QStringLiteral("RMA              : "), f.rma),
        filterLine(QStringLiteral("LGrupo"), QStringLiteral("Grupo Trabajo : "), f.group),
        filterLine(QStringLiteral("LPrioridad"), QStringLiteral("Prioridad         : "), f.priority),
        filterLine(QStringLiteral("LEstatus"), QStringLiteral("Estatus          : "), f.status),
        filterLine(QStringLiteral("LDesde"), QStringLiteral("Fecha Desde  : "), formatDate(f.from)),
        filterLine(QStringLiteral("LHasta"), QStringLiteral("Fecha Hasta   : "), formatDate(f.to)),
    };
}

QList<Column> Tk9RTareasPen_Rep::columns() const
{
    return taskColumns();
}

QList<ReportBand> Tk9RTareasPen_Rep::bandsOf(const TRegTareas &row)
{
    const QList<Column> &c = taskColumns();
    QList<ReportBand> out;
    // m_groupNames.value gives an empty string for an index outside the list, so an unknown group
    // prints blank instead of failing.
    out << rowBand(
        QStringLiteral("QRTareas"),
        {
            cellLabel(c[Rma], row.receptionNumber, {}, kCellTop, QStringLiteral("QRRma")),
            wrapped(cellLabel(c[Descripcion], row.description, {}, kCellTop, QStringLiteral("QRDescripcion"))),
            dateCell(c[Inicio], row.startDate, QStringLiteral("QRFechaInicio")),
            dateCell(c[Termino], row.endDate, QStringLiteral("QRFechaTermino")),
            wrapped(cellLabel(c[Grupo], m_groupNames.value(row.group), {}, kCellTop, QStringLiteral("QRGrupo"))),
            cellLabel(c[Prioridad], taskPriorityText(row.priority), {}, kCellTop, QStringLiteral("QRPrioridad")),
            cellLabel(c[Estatus], taskStatusText(row.status), {}, kCellTop, QStringLiteral("QREstatus")),
        });
    // A log made only of whitespace counts as none, so no empty detail band is added.
    if (m_includeDetail && !row.log.trimmed().isEmpty()) {
        ReportBand detail;
        detail.kind = BandKind::SubDetail;
        detail.name = QStringLiteral("QRBandDetalle");
        // One row high to start; the memo's grow flag below lets the band stretch to fit the whole
        // log.
        detail.height = kRowHeight;
        detail.labels << textLabel(QStringLiteral("QRLabelDetalle"), QStringLiteral(" Detalle"), 0, kCellTop,
                                   kDetailLeft - 2, HAlign::Left, true);
        QString log = row.log;
        // CRLF pairs are reduced to single newlines on a copy; the row's own log is left
        // unchanged.
        log.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // The memo's width runs from kDetailLeft to the body's right edge: bodyWidth() minus 64.
        ReportLabel memo = textLabel(QStringLiteral("QRDetalle"), log, kDetailLeft, kCellTop,
                                     paper().bodyWidth() - kDetailLeft);
        memo.grow = true;
        detail.labels << memo;
        out << detail;
    }
    // Holds the task band, followed by the detail band when one was added.
    return out;
}

} // namespace k9::reports
