/*
 * Lists a product's service history, either every service line of a product serial or the lines of
 * one item of a document, and changes the approval status of those lines. historyStatement builds
 * the SELECT from the input and filters. read runs statement(), turns each row into a TPresupuesto
 * with readRow, keeps a running total and recounts the rows by status. chooseSerial sets the
 * product for a by-serial search, and setOrder, detail and applyStatus act on the rows the last
 * read left. Status changes are written to k9DetalleOperaciones and then mirrored in m_rows and in
 * m_outcome.
 */
#include "service/ProductHistory.h"

#include "core/CodeLists.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "data/Storage.h"
#include "service/ServiceDocument.h"
#include "service/SqlRows.h"

#include <QTime>

#include <algorithm>
#include <iterator>

namespace k9 {

namespace {

const QString kNoRows = QStringLiteral("Archivo sin información.");
const QString kSearchFailed = QStringLiteral("Error en la busqueda.");
const QString kProductNotFound = QStringLiteral("Código de producto no encontrado.");
const QString kStatusFailed = QStringLiteral("Error al actualizar el estatus del ítem, intente de nuevo.");
// Tracking text shown when the operation has no stored tracking or it cannot be read.
const QString kNoDetail = QStringLiteral("***Sin Detalle");

// The columns read, by position in the order of Column.
enum Column : int {
    // These enumerators index both kColumns and the columns of each result row, so the two lists
    // must keep the same order. The static_assert checks only that their lengths match.
    FdiKey, FdiOperation, FdiType, FdiLine, FdiItem, FdiProduct, FdiFromHost, FdiSerial, FdiLot, FdiPart,
    FdiTechnician, FdiService, FdiServiceDetail, FdiFault, FdiFaultDetail, FdiPartSerial, FdiOutside, FdiSupplier,
    FdiStatus, FdiServiceAmount, FdiLabour, FdiPrice, FdiTax,
    RmdRma, RmdDate,
    TechnicianName, PartDescription,
    ColumnCount
};
// The last two entries are correlated subqueries for the technician's name and the part's
// description; each gives NULL when no row matches.
constexpr const char *kColumns[] = {
    "FDI_AUTOINCREMENT", "FDI_CODAUTOINC", "FDI_TIPOOPERACION", "FDI_LINEA", "FDI_RMDCODIGO", "FDI_CODIGO",
    "FDI_FROMK9", "FDI_SSERIAL", "FDI_LOTE", "FDI_PIEZA", "FDI_TECNICO", "FDI_SERVICIO", "FDI_DETALLESERVICIO",
    "FDI_FALLA", "FDI_DETALLEFALLA", "FDI_SERIALPIEZA", "FDI_TERCERO", "FDI_CODTERCERO", "FDI_STATUS",
    "FDI_MTOSERVICIO", "FDI_MTOMANO_OBRA", "FDI_PRECIOPIEZA", "FDI_IVA",
    "RMD_CODIGORMA", "RMD_FECHA",
    "(SELECT FV_DESCRIPCION FROM datos.SVendedores WHERE FV_CODIGO = FDI_TECNICO)",
    "(SELECT FI_DESCRIPCION FROM datos.SInventario WHERE FI_CODIGO = FDI_PIEZA)",
};
static_assert(std::size(kColumns) == ColumnCount);

// A received item and its lines; the reception header joins in only for the delivery
// filter (its date is the header's).
QString selectHead(bool withReception)
{
    // Each operation line joins its received item by both the item code and the product code.
    QString sql = sqlrows::selectOf(kColumns, QStringLiteral(" FROM k9DetalleRecepcion"
                                                             " JOIN k9DetalleOperaciones ON (RMD_CODIGO = FDI_RMDCODIGO)"
                                                             " AND (RMD_CODPRODUCTO = FDI_CODIGO)"));
    // k9Recepcion is joined only when the delivery-date filter needs RMA_FECHADEENTREGA.
    if (withReception)
        sql += QStringLiteral(" JOIN k9Recepcion ON (RMA_AUTOINC = RMD_AUTOINCRMA)");
    return sql;
}

// A date range on a date-time column, the ends whole days: from the first moment of the
// start to before the day after the end (a time of day, fractions of a second too, on the
// last day counts).
void dateRange(QString &sql, QVariantMap &values, const QString &column, const QDate &from, const QDate &to,
               const QString &fromParam, const QString &toParam)
{
    // An invalid date adds no condition, so either end of the range may stay open.
    if (from.isValid()) {
        sql += QStringLiteral(" AND (") + column + QStringLiteral(" >= ") + fromParam + QStringLiteral(") ");
        values.insert(fromParam, QVariant(from));
    }
    if (to.isValid()) {
        // The end binds the following day with a strict <, so an end of day D covers every time on
        // D up to just before the next midnight.
        sql += QStringLiteral(" AND (") + column + QStringLiteral(" < ") + toParam + QStringLiteral(") ");
        values.insert(toParam, QVariant(to.addDays(1)));
    }
}

QString orderClause(HistoryOrder order)
{
    // Lines of one key stay in the order they were written.
    switch (order) {
    case HistoryOrder::Date:
        return QStringLiteral(" ORDER BY RMD_FECHA, FDI_AUTOINCREMENT");
    case HistoryOrder::Technician:
        return QStringLiteral(" ORDER BY FDI_TECNICO, FDI_AUTOINCREMENT");
    case HistoryOrder::Supplier:
        return QStringLiteral(" ORDER BY FDI_CODTERCERO, FDI_AUTOINCREMENT");
    case HistoryOrder::Rma:
        break;
    }
    // Rma, and any value not listed above, orders by reception number.
    return QStringLiteral(" ORDER BY RMD_CODIGORMA, FDI_AUTOINCREMENT");
}

using Row = sqlrows::ColumnRow;

// `number` becomes lineInGroup, the row's 1-based position in the read.
TPresupuesto readRow(const Row &row, int number)
{
    TPresupuesto line;
    line.lineInGroup = number;
    line.lineKey = row.integer(FdiKey);
    line.ownerKey = row.integer(FdiOperation);
    line.lineNumber = int(row.integer(FdiLine));
    line.itemCode = row.integer(FdiItem);
    line.productCode = row.text(FdiProduct);
    line.fromHost = row.boolean(FdiFromHost);
    line.itemSerial = row.text(FdiSerial);
    line.lot = row.text(FdiLot);
    line.partCode = row.text(FdiPart);
    line.partDescription = row.text(PartDescription);
    line.technicianCode = row.text(FdiTechnician);
    line.technicianName = row.text(TechnicianName);
    line.service = row.text(FdiService);
    line.serviceDetail = row.text(FdiServiceDetail);
    line.fault = row.text(FdiFault);
    line.faultDetail = row.text(FdiFaultDetail);
    line.partSerial = row.text(FdiPartSerial);
    line.outsideParty = row.boolean(FdiOutside);
    line.outsidePartyCode = row.text(FdiSupplier);
    line.status = int(row.integer(FdiStatus));
    // The status text is built from the row's own operation type.
    line.statusText = ServiceSearch::lineStatusText(int(row.integer(FdiType)), line.status);
    line.serviceAmount = row.money(FdiServiceAmount);
    line.labourAmount = row.money(FdiLabour);
    line.partPrice = row.money(FdiPrice);
    line.taxPercent = row.money(FdiTax);
    line.receptionNumber = row.text(RmdRma);
    line.itemReceptionDate = row.dateTime(RmdDate);
    return line;
}

// The key a re-sort compares.
QString sortKey(const TPresupuesto &row, HistoryOrder order)
{
    switch (order) {
    case HistoryOrder::Date:
        // The date is compared as ISO text, which sorts in date order.
        return row.itemReceptionDate.toString(Qt::ISODate);
    case HistoryOrder::Technician:
        return row.technicianCode;
    case HistoryOrder::Supplier:
        return row.outsidePartyCode;
    case HistoryOrder::Rma:
        break;
    }
    return row.receptionNumber;
}

} // namespace

SearchStatement historyStatement(const HistoryInput &input, const HistoryFilters &filters)
{
    const bool delivery = filters.deliveryFrom.isValid() || filters.deliveryTo.isValid();
    SearchStatement s;
    s.sql = selectHead(delivery);
    // By serial: every service-type line of this product serial with this fromHost mark,
    // optionally narrowed by RMA, technician or supplier.
    if (input.mode == HistoryMode::BySerial) {
        s.sql += QStringLiteral(" WHERE (RMD_CODPRODUCTO = :product) AND (RMD_SERIAL = :serial)"
                                " AND (RMD_FROMK9 = :fromHost) AND (FDI_TIPOOPERACION = :type) ");
        s.values.insert(QStringLiteral(":product"), input.productCode);
        s.values.insert(QStringLiteral(":serial"), input.serial);
        s.values.insert(QStringLiteral(":fromHost"), input.fromHost);
        s.values.insert(QStringLiteral(":type"), int(OperationType::Servicio));
        const std::pair<const char *, const QString &> codes[] = {
            {"RMD_CODIGORMA", filters.rma},
            {"FDI_TECNICO", filters.technicianCode},
            {"FDI_CODTERCERO", filters.supplierCode},
        };
        // Only non-empty codes add a condition. The parameter is named after its column, for
        // example ":FDI_TECNICO".
        for (const auto &[column, code] : codes) {
            if (code.isEmpty())
                continue;
            const QString param = u':' + QString::fromLatin1(column);
            s.sql += QStringLiteral(" AND (") + QString::fromLatin1(column) + QStringLiteral(" = ") + param
                     + QStringLiteral(") ");
            s.values.insert(param, code);
        }
    } else {
        // Otherwise the query takes the lines of one item in one reception with the input's
        // operation type; the code filters are not applied in this mode.
        s.sql += QStringLiteral(" WHERE (RMD_CODIGORMA = :rma) AND (FDI_RMDCODIGO = :item)"
                                " AND (RMD_SERIAL = :serial) AND (FDI_TIPOOPERACION = :type) ");
        s.values.insert(QStringLiteral(":rma"), input.rma);
        s.values.insert(QStringLiteral(":item"), input.itemCode);
        s.values.insert(QStringLiteral(":serial"), input.serial);
        s.values.insert(QStringLiteral(":type"), input.operationType);
    }
    // The emission and delivery date filters apply in both modes.
    dateRange(s.sql, s.values, QStringLiteral("RMD_FECHA"), filters.emissionFrom, filters.emissionTo,
              QStringLiteral(":lcFecha1"), QStringLiteral(":lcFecha2"));
    dateRange(s.sql, s.values, QStringLiteral("RMA_FECHADEENTREGA"), filters.deliveryFrom, filters.deliveryTo,
              QStringLiteral(":lcFecha3"), QStringLiteral(":lcFecha4"));
    s.sql += orderClause(filters.order);
    return s;
}

std::optional<QString> historyProductDescription(Database &db, const QString &productCode, bool fromHost)
{
    // fromHost reads the host's SInventario; otherwise it reads k9RMAInventario.
    const QString sql = fromHost
                            ? QStringLiteral("SELECT FI_DESCRIPCION FROM datos.SInventario WHERE FI_CODIGO = :code")
                            : QStringLiteral("SELECT FIR_DESCRIPCION FROM k9RMAInventario WHERE FIR_CODIGO = :code");
    Query q(db);
    if (Status s = q.run(sql, {{QStringLiteral(":code"), productCode}}); !s) {
        messages().error(s.message());
        return std::nullopt;
    }
    // A missing row returns nullopt without a message; only a read error is shown.
    if (!q.next()) {
        if (!q.lastStatus())
            messages().error(q.lastStatus().message());
        return std::nullopt;
    }
    const QString description = storedText(q.value(0));
    q.finish();
    return description;
}

ProductHistory::ProductHistory(std::shared_ptr<Database> db) : m_db(std::move(db)) {}

QString ProductHistory::heading() const
{
    // The by-serial mode has no heading.
    switch (m_input.mode) {
    case HistoryMode::BudgetItem:
        return QStringLiteral(" Detalle Presupuesto - Doc. ") + m_input.documentNumber;
    case HistoryMode::ServiceItem:
        return QStringLiteral(" Detalle Garantía y/o Servicio - Doc. ") + m_input.documentNumber;
    case HistoryMode::BySerial:
        break;
    }
    return {};
}

QString ProductHistory::partyText() const
{
    const HistoryParty &p = m_input.party;
    // There is no party text in the by-serial mode or when the party is empty.
    if (m_input.mode == HistoryMode::BySerial || p.isEmpty())
        return {};
    // Amounts are shown with two decimals.
    const auto amount = [](Money value) { return formatAmountTrimmed(value, 2); };
    return QStringLiteral("Documento : ") + p.operationNumber + QStringLiteral("    Cliente : ") + p.clientName
           + QStringLiteral("    R.I.F. : ") + p.taxId + QStringLiteral("    Teléfono : ") + p.phone
           + QStringLiteral("\nDirección : ") + p.address + QStringLiteral("\nRecibido por : ") + p.employeeName
           + QStringLiteral("    Concepto : ") + p.reasonText + QStringLiteral("\nMonto Revisión : ")
           + amount(p.revisionAmount) + QStringLiteral("    Monto Servicio : ") + amount(p.serviceAmount)
           + QStringLiteral("    Pago Adelanto : ") + amount(p.advance);
}

// ---- The serial chosen ----------------------------------------------------------------------

bool ProductHistory::chooseSerial(const QString &serial, const QString &productCode, bool fromHost)
{
    // The input is stored even when the product is not found; in that case the description is set
    // to "...".
    m_input.serial = serial;
    m_input.productCode = productCode;
    m_input.fromHost = fromHost;
    std::optional<QString> description;
    // Without a database, description stays empty and the product is reported as not found.
    if (m_db)
        description = historyProductDescription(*m_db, productCode, fromHost);
    if (!description) {
        messages().inform(kProductNotFound);
        m_input.description = QStringLiteral("...");
        return false;
    }
    m_input.description = *description;
    return true;
}

// ---- "&Buscar" ------------------------------------------------------------------------------

void ProductHistory::clear()
{
    // recount on the empty list sets all three status counts to zero.
    m_rows.clear();
    m_total = Money();
    recount();
}

Status ProductHistory::read()
{
    // The rows are cleared first, so a failure never leaves rows or a total from an earlier
    // search.
    clear();
    if (!m_db)
        return Status::failure(kSearchFailed);
    const SearchStatement s = statement();
    RowReader q(*m_db);
    Status status = q.run(s.sql, s.values);
    if (status) {
        const Row row(q);
        while (q.next()) {
            // Rows are numbered 1, 2, 3, ... in the order the query returns them.
            TPresupuesto line = readRow(row, int(m_rows.size()) + 1);
            m_total += rowAmount(line);
            m_rows.append(std::move(line));
        }
        status = q.lastStatus();
    }
    q.finish();
    // On a read error, the rows and total gathered so far are dropped again before the status is
    // returned.
    if (!status) {
        qWarning("product history: %s", qPrintable(status.message()));
        clear();
        return status;
    }
    recount();
    return status;
}

bool ProductHistory::search()
{
    // A failure and an empty result both return false, each with its own message.
    if (!read()) {
        messages().inform(kSearchFailed);
        return false;
    }
    if (m_rows.isEmpty()) {
        messages().inform(kNoRows);
        return false;
    }
    return true;
}

void ProductHistory::setOrder(HistoryOrder order)
{
    // The order is kept in m_filters even when there are no rows to re-sort.
    m_filters.order = order;
    if (m_rows.isEmpty())
        return;
    // The comparison uses >, so larger keys come first; stable_sort keeps rows with equal keys in
    // their current order.
    std::stable_sort(m_rows.begin(), m_rows.end(), [order](const TPresupuesto &a, const TPresupuesto &b) {
        return sortKey(a, order) > sortKey(b, order);
    });
}

// ---- Texts ----------------------------------------------------------------------------------

QStringList ProductHistory::columns()
{
    return {QStringLiteral("#"),
            QStringLiteral("RMA"),
            QStringLiteral("Fecha"),
            QStringLiteral("Descripción de servicio"),
            QStringLiteral("Tecnico"),
            QStringLiteral("Tercero"),
            QStringLiteral("Falla Reportada"),
            QStringLiteral("Pieza o Servicio"),
            QStringLiteral("Estatus"),
            QStringLiteral("Monto")};
}

QStringList ProductHistory::rowTexts(const TPresupuesto &row) const
{
    // The technician's name falls back to the code, and the part's description to the part code.
    return {QString::number(row.lineInGroup),
            row.receptionNumber,
            formatDate(row.itemReceptionDate.date()),
            row.service,
            row.technicianName.isEmpty() ? row.technicianCode : row.technicianName,
            row.outsideParty ? QStringLiteral("SI") : QStringLiteral("NO"),
            row.fault,
            row.partDescription.isEmpty() ? row.partCode : row.partDescription,
            row.statusText,
            formatAmountTrimmed(rowAmount(row))};
}

Money ProductHistory::rowAmount(const TPresupuesto &row)
{
    // Tax is added only on the part price; the service and labour amounts are added untaxed.
    return row.serviceAmount + row.labourAmount + row.partPrice + taxOf(row.partPrice, row.taxPercent);
}

Money ProductHistory::approvedTotal() const
{
    // Only approved rows (status 1) are summed, and a negative sum is shown as 0.
    Money approved;
    for (const TPresupuesto &row : m_rows) {
        if (row.status == 1)
            approved += rowAmount(row);
    }
    return approved < Money() ? Money() : approved;
}

QString ProductHistory::totalCaption()
{
    return ServiceDocument::totalCaption();
}

QString ProductHistory::approvedCaption()
{
    return ServiceDocument::approvedCaption();
}

QString ProductHistory::countText() const
{
    return QString::number(m_rows.size()) + QStringLiteral(" Registros.");
}

// ---- Detail ---------------------------------------------------------------------------------

HistoryDetail ProductHistory::detail(int row) const
{
    HistoryDetail d;
    // An out-of-range row gives an empty detail with no title.
    if (row < 0 || row >= m_rows.size())
        return d;
    const TPresupuesto &line = m_rows.at(row);
    d.title = QStringLiteral(" Detalle Item Servicio #") + QString::number(line.lineInGroup);
    d.serviceDetail = line.serviceDetail;
    d.faultDetail = line.faultDetail;
    // The default tracking text stays when there is no database, no matching operation or a failed
    // read.
    d.tracking = kNoDetail;
    if (!m_db)
        return d;
    Query q(*m_db);
    Status s = q.run(QStringLiteral("SELECT FRI_SEGUIMIENTO FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT = :key"),
                     {{QStringLiteral(":key"), line.ownerKey}});
    // On failure, the message shows the failing status: the run's, or the read's when the run
    // itself succeeded.
    if (s && q.next())
        d.tracking = storedText(q.value(0));
    else if (!s || !q.lastStatus())
        messages().error((s ? q.lastStatus() : s).message());
    q.finish();
    return d;
}

// ---- Status popup ---------------------------------------------------------------------------

Status ProductHistory::writeStatus(const TPresupuesto &row, int status)
{
    // As the saves write a line: approved is status 1.
    const sqlrows::Fields fields{{QStringLiteral("FDI_STATUS"), status}, {QStringLiteral("FDI_APROBADO"), status == 1}};
    int changed = 0;
    // The update matches both the line key and the owner key, and reports in `changed` how many
    // rows it touched.
    if (Status s = sqlrows::update(*m_db, QStringLiteral("k9DetalleOperaciones"), fields,
                                   QStringLiteral("FDI_AUTOINCREMENT"), row.lineKey, &changed,
                                   QStringLiteral("FDI_CODAUTOINC"), row.ownerKey);
        !s)
        return s;
    // The line was removed meanwhile (its document saved again elsewhere).
    if (changed != 1)
        return Status::failure(QStringLiteral("line %1 not found").arg(row.lineKey));
    return Status::ok();
}

bool ProductHistory::applyStatus(HistoryStatusCommand command, int row)
{
    // The document state is set first, so a refused command leaves "En Espera".
    m_outcome.documentState = QStringLiteral("En Espera");
    if (!statusCommandsAvailable() || !m_db)
        return false;
    int status = 0;
    bool all = false;
    QString state = QStringLiteral("En Espera");
    // Only Approved, AllApproved and AllNotApproved give a state other than "En Espera".
    switch (command) {
    case HistoryStatusCommand::Waiting: status = 0; break;
    case HistoryStatusCommand::Approved: status = 1; state = QStringLiteral("Aprobado"); break;
    case HistoryStatusCommand::NotApproved: status = 2; break;
    case HistoryStatusCommand::AllWaiting: status = 0; all = true; break;
    case HistoryStatusCommand::AllApproved: status = 1; all = true; state = QStringLiteral("Aprobado"); break;
    case HistoryStatusCommand::AllNotApproved:
        status = 2;
        all = true;
        state = QStringLiteral("No Aprobado");
        break;
    }

    if (!all) {
        if (row < 0 || row >= m_rows.size())
            return false;
        // When the status is already the same, nothing is written, success and the state are still
        // reported, and m_outcome.changed is left as it was.
        if (m_rows.at(row).status == status) {
            m_outcome.documentState = state;
            return true;
        }
        if (Status s = writeStatus(m_rows.at(row), status); !s) {
            qWarning("product history: %s", qPrintable(s.message()));
            messages().error(kStatusFailed);
            return false;
        }
        m_outcome.documentState = state;
        m_rows[row].status = status;
        // The status text comes from the input's operation type, not from each row's own type.
        m_rows[row].statusText = ServiceSearch::lineStatusText(m_input.operationType, status);
        m_outcome.changed = true;
        recount();
        return true;
    }

    // Every row or none.
    Transaction t(*m_db);
    // Each write runs only while s is ok, so the first failure stops the loop. Commit happens only
    // after every row is written, and m_rows is updated only after a successful commit.
    Status s = t.beginStatus();
    for (qsizetype i = 0; s && i < m_rows.size(); ++i)
        s = writeStatus(m_rows.at(i), status);
    if (s)
        s = t.commit();
    if (!s) {
        // The rollback undoes the rows written before the failure, and the rows in memory keep
        // their old statuses.
        t.rollback();
        qWarning("product history: %s", qPrintable(s.message()));
        messages().error(kStatusFailed);
        return false;
    }
    for (TPresupuesto &line : m_rows) {
        line.status = status;
        line.statusText = ServiceSearch::lineStatusText(m_input.operationType, status);
    }
    m_outcome.changed = true;
    m_outcome.documentState = state;
    recount();
    return true;
}

void ProductHistory::recount()
{
    // Rows with a status other than 0, 1 or 2 are counted in none of the three totals.
    m_outcome.waiting = m_outcome.approved = m_outcome.notApproved = 0;
    for (const TPresupuesto &row : m_rows) {
        if (row.status == 0)
            ++m_outcome.waiting;
        else if (row.status == 1)
            ++m_outcome.approved;
        else if (row.status == 2)
            ++m_outcome.notApproved;
    }
}

} // namespace k9
