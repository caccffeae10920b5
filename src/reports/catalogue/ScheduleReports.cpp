#include "reports/catalogue/CatalogueKinds.h"

#include "core/CodeLists.h"
#include "data/Query.h"
#include "data/RowReader.h"
#include "reports/Tk9RCitasAgrup_Rep.h"
#include "reports/Tk9RCitas_Rep.h"
#include "reports/Tk9RTareasPen_Rep.h"
#include "scheduling/Appointments.h"
#include "scheduling/Tasks.h"

// "Citas Programadas", "Citas x Productos" and "Tareas Programadas": the rows the scheduling
// window's searches read, with the catalogue's filters, in the layouts the scheduling window
// prints.

namespace k9::catalogue {

namespace {

const QString kReportFailed = QStringLiteral("Error al ejecutar el reporte.");
const QString kSearchFailed = QStringLiteral("Error en la busqueda.");

// The rows a list layout reads, kept as long as the layout (they are built before it).
template<typename Row>
struct HeldRows
{
    explicit HeldRows(QList<Row> rows) : cursor(std::move(rows)) {}
    reports::ListCursor<Row> cursor;
};

// A list layout that owns its rows; the layout's arguments but the cursor, which comes last.
template<typename Layout, typename Row>
class Holding : private HeldRows<Row>, public Layout
{
public:
    template<typename... Args>
    explicit Holding(QList<Row> rows, Args &&...args)
        : HeldRows<Row>(std::move(rows)), Layout(std::forward<Args>(args)..., HeldRows<Row>::cursor)
    {
    }
};

// Every row of `statement` read by `read` through a `Reader`, or nullopt when the engine failed.
template<typename Reader, typename Row, typename Read>
std::optional<QList<Row>> readRows(Database &db, const scheduling::Statement &statement, Read read)
{
    Reader q(db);
    Status status = q.run(statement.sql, statement.values);
    QList<Row> rows;
    if (status) {
        while (q.next())
            rows.append(read(q));
        status = q.lastStatus();
    }
    q.finish();
    if (!status) {
        qWarning("catalogue: %s", qPrintable(status.message()));
        return std::nullopt;
    }
    return rows;
}

// Whether there are rows to print; else the user is told why not (`failed` for a failure).
template<typename Row>
bool found(const std::optional<QList<Row>> &rows, const QString &failed, MessageSink &sink)
{
    if (!rows)
        sink.error(failed);
    else if (rows->isEmpty())
        sink.inform(reports::kNoRows);
    return rows && !rows->isEmpty();
}

// ---- Appointments ------------------------------------------------------------------------

// The product chosen: the host inventory's when given, else the service inventory's. The
// source follows the field the code came from.
struct ChosenProduct
{
    QString code;
    QString name;
    bool fromHost = false;
};

ChosenProduct chosenProduct(const CatalogueFilters &f)
{
    if (!f.hostProductCode.trimmed().isEmpty())
        return {f.hostProductCode.trimmed(), f.hostProductName, true};
    return {f.serviceProductCode.trimmed(), f.serviceProductName, false};
}

scheduling::AppointmentSearch appointmentSearch(const CatalogueRequest &request)
{
    const CatalogueFilters &f = request.filters;
    const CatalogueOptions &o = request.options;
    const ChosenProduct product = chosenProduct(f);
    scheduling::AppointmentSearch s;
    s.rma = f.rma;
    s.clientCode = f.clientCode;
    s.status = o.appointmentStatus - 1;
    s.reason = o.appointmentReason - 1;
    s.serial = f.serial;
    s.productCode = product.code;
    s.fromHost = product.fromHost;
    s.from = o.from;
    s.to = o.to;
    s.byProduct = request.kind == ReportKind::CitasProductos;
    return s;
}

reports::AppointmentFilters appointmentHeader(const CatalogueRequest &request)
{
    const CatalogueFilters &f = request.filters;
    const CatalogueOptions &o = request.options;
    const ChosenProduct product = chosenProduct(f);
    reports::AppointmentFilters h;
    h.clientCode = f.clientCode.trimmed();
    h.clientName = f.clientName;
    h.productCode = product.code;
    h.productName = product.name;
    h.serial = f.serial.trimmed();
    h.rma = f.rma.trimmed();
    h.status = o.appointmentStatus > 0 ? appointmentStatusText(o.appointmentStatus - 1) : QString();
    h.reason = scheduling::reasonFilterTexts().value(o.appointmentReason);
    h.from = o.from;
    h.to = o.to;
    return h;
}

template<typename Layout>
LayoutPtr appointmentReport(const CatalogueRequest &request, Database &db, const reports::ReportContext &context,
                            MessageSink &sink)
{
    std::optional<QList<TRegCitas>> rows = readRows<Query, TRegCitas>(
        db, scheduling::appointmentStatement(appointmentSearch(request)), scheduling::appointmentFromRow);
    if (!found(rows, kReportFailed, sink))
        return nullptr;
    return std::make_unique<Holding<Layout, TRegCitas>>(std::move(*rows), context, appointmentHeader(request));
}

// ---- Tasks -------------------------------------------------------------------------------

// The codes of the boxes ticked, when one or two of three are: all or none is no condition.
QList<int> someOf(const std::array<bool, 3> &boxes)
{
    QList<int> ticked;
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i])
            ticked << int(i);
    return ticked.size() == int(boxes.size()) ? QList<int>() : ticked;
}

// The printed line of the boxes ticked: their texts joined, the last two characters cut.
QString tickedLine(const std::array<bool, 3> &boxes, const std::array<const char *, 3> &texts)
{
    QStringList ticked;
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i])
            ticked << QString::fromUtf8(texts[i]);
    return joinedLine(ticked);
}

scheduling::TaskSearch taskSearch(const CatalogueRequest &request)
{
    const CatalogueOptions &o = request.options;
    scheduling::TaskSearch s;
    s.from = o.from;
    s.to = o.to;
    s.group = o.group;
    s.rma = request.filters.rma.trimmed();
    s.priorities = someOf(o.priorities);
    s.statuses = someOf(o.taskStatuses);
    s.order = o.orderBy;
    return s;
}

reports::TaskFilters taskHeader(const CatalogueRequest &request)
{
    const CatalogueOptions &o = request.options;
    reports::TaskFilters h;
    h.rma = request.filters.rma.trimmed();
    h.group = o.group >= 0 ? o.groupName : QString();
    h.priority = tickedLine(o.priorities, {"Baja / ", "Media / ", "Alta  "});
    h.status = tickedLine(o.taskStatuses, {"Pendientes / ", "En Proceso / ", "Finalizadas  "});
    h.from = o.from;
    h.to = o.to;
    return h;
}

} // namespace

LayoutPtr buildCitas(const CatalogueRequest &request, Database &db, const reports::ReportContext &context,
                     MessageSink &sink)
{
    return appointmentReport<reports::Tk9RCitas_Rep>(request, db, context, sink);
}

LayoutPtr buildCitasProductos(const CatalogueRequest &request, Database &db, const reports::ReportContext &context,
                              MessageSink &sink)
{
    return appointmentReport<reports::Tk9RCitasAgrup_Rep>(request, db, context, sink);
}

LayoutPtr buildTareas(const CatalogueRequest &request, Database &db, const reports::ReportContext &context,
                      MessageSink &sink)
{
    std::optional<QList<TRegTareas>> rows =
        readRows<RowReader, TRegTareas>(db, scheduling::taskStatement(taskSearch(request)), scheduling::taskFromRow);
    if (!found(rows, kSearchFailed, sink))
        return nullptr;
    // Each task prints the name of its work group.
    return std::make_unique<Holding<reports::Tk9RTareasPen_Rep, TRegTareas>>(
        std::move(*rows), context, taskHeader(request), scheduling::TaskBook::workGroups(),
        request.options.includeDetail);
}

} // namespace k9::catalogue
