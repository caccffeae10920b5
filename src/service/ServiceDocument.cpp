/*
 * Drives one service document of an RMA, either a budget or a service/warranty order, chosen by
 * the mode. It opens the module and data connection, attaches an RMA by typed or chosen code or
 * through a source budget, and loads stored operations (header, lines, outside parties) into the
 * line model m_lines. serviceModeTexts supplies each mode's operation type, counter field and
 * attachable RMA states. The state moves from Empty (clear) to Open (openState). open() must run
 * first: the attach, load and look-up calls return early while there is no connection.
 */
#include "service/ServiceDocument.h"

#include "core/BlobImages.h"
#include "core/CodeLists.h"
#include "core/Messages.h"
#include "data/Catalog.h"
#include "data/Query.h"
#include "data/Workspace.h"

#include <QSet>

namespace k9 {

namespace {

// Width of document numbers; paddedNumber pads shorter all-digit input to it.
constexpr int kNumberWidth = 8;
// Kind of the SInvDep rows that hold stock, and of the SSeriales rows of products.
constexpr int kStockKind = 4;
constexpr int kProductSerialKind = 2;
// FS_STATUS of a serial taken by a pending sale.
constexpr int kSerialPendingSale = 2;

// Shown when a technician or supplier code matches no row.
const QString kInvalidCode = QStringLiteral("Código invalido.");

// The RMA of a code: a received document first, then a budgeted one, then any.
const QString kRmaSql = QStringLiteral(
    "SELECT RMA_CODIGO, RMA_STATUSDOC, RMA_CONTACTO, RMA_TLFCONTACTO, RMA_CODCLIENTE, RMA_VENDEDOR,"
    " RMA_ADELANTO, RMA_NROPRODUCTOS, FC_DESCRIPCION, FC_DIRECCION1"
    " FROM k9Recepcion LEFT JOIN SClientes ON FC_CODIGO = RMA_CODCLIENTE"
    " WHERE RMA_CODIGO = :code"
    " ORDER BY CASE RMA_STATUSDOC WHEN 2 THEN 0 WHEN 3 THEN 1 ELSE 2 END, RMA_AUTOINC DESC");

// Both inventories are joined so that receivedItemOf can take the description from the item's own
// inventory, chosen by RMD_FROMK9.
const QString kReceivedItemsSql = QStringLiteral(
    "SELECT RMD_CODIGO, RMD_CODIGORMA, RMD_CODPRODUCTO, RMD_FROMK9, RMD_SERIAL, RMD_RECIBIDO, RMD_DETALLE2,"
    " RMD_RAZON, RMD_CANTIDAD, FI_DESCRIPCION, FIR_DESCRIPCION"
    " FROM k9DetalleRecepcion"
    " LEFT JOIN SInventario ON FI_CODIGO = RMD_CODPRODUCTO"
    " LEFT JOIN k9RMAInventario ON FIR_CODIGO = RMD_CODPRODUCTO"
    " WHERE RMD_CODIGORMA = :rma ORDER BY RMD_CODIGO");

// The operation of a kind for an RMA: one not annulled first, the latest first. An annulled
// one still opens (read-only), so that nobody starts a second document beside it.
const QString kOperationOfRmaSql = QStringLiteral(
    "SELECT FRI_AUTOINCREMENT, FRI_STATUS FROM k9RMAOperaciones"
    " WHERE FRI_DOCRMA = :rma AND FRI_TIPO = :type"
    " ORDER BY CASE WHEN FRI_STATUS = :annulled THEN 1 ELSE 0 END, FRI_AUTOINCREMENT DESC");

// A budget a service order may start from: totalized or pending, not used by another order.
const QString kSourceBudgetOfRmaSql = QStringLiteral(
    "SELECT FRI_AUTOINCREMENT, FRI_STATUS, FRI_DOCUMENTO FROM k9RMAOperaciones"
    " WHERE FRI_DOCRMA = :rma AND FRI_TIPO = :type AND FRI_STATUS IN (:totalized, :pending)"
    " AND FRI_PRESERV IS NULL ORDER BY FRI_AUTOINCREMENT DESC");

// A budget of the source-budget list, read again when chosen: another station may have used
// it meanwhile.
const QString kOfferedBudgetByKeySql = QStringLiteral(
    "SELECT FRI_DOCRMA FROM k9RMAOperaciones"
    " WHERE FRI_AUTOINCREMENT = :key AND FRI_TIPO = :type AND FRI_STATUS = :totalized AND FRI_PRESERV IS NULL");

// The same offer looked up by typed number; several rows may share a number, so the latest key
// comes first.
const QString kOfferedBudgetByNumberSql = QStringLiteral(
    "SELECT FRI_AUTOINCREMENT FROM k9RMAOperaciones"
    " WHERE FRI_DOCUMENTO = :number AND FRI_TIPO = :type AND FRI_STATUS = :totalized AND FRI_PRESERV IS NULL"
    " ORDER BY FRI_AUTOINCREMENT DESC");

// The fields loadOperation reads. loadOperation reads a positive FRI_PRESERV as the key of the
// budget a service order started from.
const QString kHeaderSql = QStringLiteral(
    "SELECT FRI_AUTOINCREMENT, FRI_DOCUMENTO, FRI_TIPO, FRI_DOCRMA, FRI_STATUS, FRI_STATUSCONTACTO,"
    " FRI_FECHAENTREGA, FRI_FECHAULTSEGUI, FRI_SEGUIMIENTO, FRI_PRESERV, FRI_CONTACTO"
    " FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT = :key");

// Only the number, read for the source budget of a stored order.
const QString kDocumentNumberSql = QStringLiteral(
    "SELECT FRI_DOCUMENTO FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT = :key");

// The lines of an operation in the order of FDI_KEYCODRMD, with what the line list shows
// (technician and part names) and what the pending sale needs that the line does not store:
// the part's marks, the lot key of its lot in the service deposit and the key of its serial.
const QString kLinesSql = QStringLiteral(
    "SELECT FDI_AUTOINCREMENT, FDI_LINEA, FDI_RMDCODIGO, FDI_CODIGO, FDI_FROMK9, FDI_SSERIAL, FDI_FALLA,"
    " FDI_DETALLEFALLA, FDI_SERVICIO, FDI_DETALLESERVICIO, FDI_PIEZA, FDI_SERIALPIEZA, FDI_LOTE, FDI_TECNICO,"
    " FDI_TERCERO, FDI_CODTERCERO, FDI_STATUS, FDI_PRECIOPIEZA, FDI_MTOSERVICIO, FDI_MTOMANO_OBRA,"
    " FDI_MTOCOSTO, FDI_IVA, FV_DESCRIPCION, FP_DESCRIPCION, FI_DESCRIPCION, FI_EXISTDECIMAL,"
    " FI_CLASIFICACION, FD_MANEJOINVENTARIO,"
    " (SELECT MIN(FT_LOTEAUTOINCREMENT) FROM SInvDep WHERE FT_TIPO = :stockKind"
    "   AND FT_CODIGOPRODUCTO = FDI_PIEZA AND FT_CODIGODEPOSITO = :deposit AND FT_LOTE = FDI_LOTE) AS LOTKEY,"
    " (SELECT MIN(FS_AUTOINCREMENT) FROM SSeriales WHERE FS_TIPO = :serialKind"
    "   AND FS_CODIGOP = FDI_PIEZA AND FS_SERIAL = FDI_SERIALPIEZA AND FS_DEPOSITO = :depositText) AS SERIALKEY"
    " FROM k9DetalleOperaciones"
    " LEFT JOIN SVendedores ON FV_CODIGO = FDI_TECNICO"
    " LEFT JOIN SProveedor ON FP_CODIGO = FDI_CODTERCERO"
    " LEFT JOIN SInventario ON FI_CODIGO = FDI_PIEZA"
    " LEFT JOIN SCategoria ON FD_CODIGO = FI_CATEGORIA"
    " WHERE FDI_CODAUTOINC = :key"
    " ORDER BY FDI_CODAUTOINC, FDI_CODIGO, FDI_SSERIAL, FDI_AUTOINCREMENT");

// Outside-party shipments of an operation in key order, with the supplier's name.
const QString kOutsidePartiesSql = QStringLiteral(
    "SELECT FTR_KEYAUTOINC, FTR_AUTOINCSERV, FTR_CODIGO, FTR_TERCERO, FTR_RESPONSABLE, FTR_DETALLE, FTR_NROITEMS,"
    " FTR_FECHASALIDA, FTR_FECHAENTRE, FTR_STSALIDA, FTR_STENTREGA, FP_DESCRIPCION"
    " FROM k9RMADetalleTerceros LEFT JOIN SProveedor ON FP_CODIGO = FTR_TERCERO"
    " WHERE FTR_AUTOINCSERV = :key ORDER BY FTR_KEYAUTOINC");

// Both look-ups return the name as the first column, which nameOf reads by position.
const QString kTechnicianSql = QStringLiteral("SELECT FV_DESCRIPCION FROM SVendedores WHERE FV_CODIGO = :code");
const QString kSupplierSql = QStringLiteral("SELECT FP_DESCRIPCION FROM SProveedor WHERE FP_CODIGO = :code");

// FS_DEPOSITO is compared as text, so callers bind the deposit number as a string.
const QString kSerialsSql = QStringLiteral(
    "SELECT FS_SERIAL, FS_AUTOINCREMENT, FS_STATUS FROM SSeriales"
    " WHERE FS_TIPO = :kind AND FS_CODIGOP = :part AND FS_DEPOSITO = :deposit ORDER BY FS_SERIAL, FS_AUTOINCREMENT");
// Serials of a part written on the lines of pending service orders other than `own`.
const QString kHeldSerialsSql = QStringLiteral(
    "SELECT FDI_SERIALPIEZA FROM k9DetalleOperaciones, k9RMAOperaciones"
    " WHERE FRI_AUTOINCREMENT = FDI_CODAUTOINC AND FDI_PIEZA = :part AND FRI_TIPO = :type"
    " AND FRI_STATUS = :pending AND FRI_AUTOINCREMENT <> :own");

// A number typed short ("42") stands for the zero-padded one ("00000042").
QString paddedNumber(const QString &typed)
{
    // Empty text starts as not digits, so it is never padded.
    bool digits = !typed.isEmpty();
    for (const QChar c : typed)
        digits = digits && c.isDigit();
    // Only all-digit text shorter than the width is padded: "42" gives "00000042", while "A42" and
    // a nine-digit number stay as typed.
    return digits && typed.size() < kNumberWidth ? typed.rightJustified(kNumberWidth, u'0') : typed;
}

QString notFoundText(const QString &code)
{
    return QStringLiteral("Código RMA ") + code + QStringLiteral(" no encontrdao.");
}

} // namespace

// Gives other code the received-items statement, whose rows receivedItemOf maps.
const QString &receivedItemsSql()
{
    return kReceivedItemsSql;
}

// Maps one row of kReceivedItemsSql. The description is SInventario's when the item belongs to the
// host inventory, else k9RMAInventario's; either is empty when its join finds nothing. reasonCode
// repeats reason.
TProductos receivedItemOf(const Query &q)
{
    TProductos p;
    p.itemKey = q.integer(QStringLiteral("RMD_CODIGO"));
    p.receptionNumber = q.text(QStringLiteral("RMD_CODIGORMA"));
    p.productCode = q.text(QStringLiteral("RMD_CODPRODUCTO"));
    p.fromHost = q.boolean(QStringLiteral("RMD_FROMK9"));
    p.serial = q.text(QStringLiteral("RMD_SERIAL"));
    p.receivedAs = int(q.integer(QStringLiteral("RMD_RECIBIDO")));
    p.receivedAsText = receivedAsText(p.receivedAs);
    p.faults = q.text(QStringLiteral("RMD_DETALLE2"));
    p.reason = int(q.integer(QStringLiteral("RMD_RAZON")));
    p.reasonCode = p.reason;
    p.quantity = int(q.integer(QStringLiteral("RMD_CANTIDAD")));
    p.description = q.text(p.fromHost ? QStringLiteral("FI_DESCRIPCION") : QStringLiteral("FIR_DESCRIPCION"));
    return p;
}

// Fixed settings of each mode. Any mode other than Budget gets the service set, whose caption is
// the product title passed in.
ServiceModeTexts serviceModeTexts(ServiceMode mode, const QString &productTitle)
{
    ServiceModeTexts t;
    if (mode == ServiceMode::Budget) {
        t.operationType = OperationType::Presupuesto;
        t.counterField = QStringLiteral("FC_RMAPRESUPUESTO");
        t.attachStates = {DocStatus::Recibido, DocStatus::Presupuestado};
        t.caption = QStringLiteral("Presupuestos");
        t.heading = QStringLiteral(" Creación de Presupuestos");
        t.searchHeading = QStringLiteral(" Consulta de Presupuestos");
        t.helpContext = 50;
        t.groupButton = QStringLiteral("Presupuestos");
        t.groupItem = QStringLiteral("Presupuesto");
        t.documentLabel = QStringLiteral("Presupuesto    : ");
        t.processedCheck = QStringLiteral("Aprobados");
        t.tenthColumn = QStringLiteral("Aprobado");
        t.documentsButton = QStringLiteral("&Presupuestos");
        return t;
    }
    // The service set also shows the outside-parties item, the tasks button and the source budget,
    // which the budget set leaves at their defaults.
    t.operationType = OperationType::Servicio;
    t.counterField = QStringLiteral("FC_SERVICIO");
    t.attachStates = {DocStatus::Recibido, DocStatus::Presupuestado, DocStatus::EnServicio};
    t.caption = productTitle;
    t.heading = QStringLiteral(" Órdenes de Servicio y Garantía");
    t.searchHeading = QStringLiteral(" Consulta Documentos");
    t.helpContext = 80;
    t.groupButton = QStringLiteral("Servicios");
    t.groupItem = QStringLiteral("Servicio");
    t.outsidePartiesItem = true;
    t.tasksButton = true;
    t.documentLabel = QStringLiteral("Servicio       : ");
    t.processedCheck = QStringLiteral("Finalizados");
    t.tenthColumn = QStringLiteral("Finalizado");
    t.sourceBudgetShown = true;
    t.documentsButton = QStringLiteral("Ser&vicios");
    return t;
}

// Empty directories fall back to the configured RMA and data directories. The line model gets the
// mode and the first tax's default rate.
ServiceDocument::ServiceDocument(ServiceMode mode, const ModuleOptions &opts, const QString &rmaDir,
                                 const QString &dataDir)
    : m_opts(opts),
      m_rmaDir(rmaDir.isEmpty() ? paths().DirRMA : rmaDir),
      m_dataDir(dataDir.isEmpty() ? paths().DirDatos : dataDir),
      m_lines(mode, taxDefaults().TasaImpuesto1)
{
    m_header.date = QDate::currentDate();
    // The shared use lock on the received-items table is taken when the document is built, before
    // any connection exists.
    m_itemsInUse.acquire(m_rmaDir, QStringLiteral("k9DetalleRecepcion"), TableUseLock::Mode::Shared);
}

ServiceDocument::~ServiceDocument() = default;

int ServiceDocument::operationType() const
{
    // Only the operation type is read, so the product title is left empty.
    return serviceModeTexts(mode(), QString()).operationType;
}

// ---- Opening ----------------------------------------------------------------------------

bool ServiceDocument::open()
{
    Status status = Status::ok();
    // On failure the status carries the reason shown to the user, and m_db stays null.
    m_db = Database::openModuleAndData(m_rmaDir, m_dataDir, &status);
    if (!m_db) {
        messages().error(status.message());
        return false;
    }
    // The petty-cash table is the prefix followed by the configured box number. Its absence is
    // only reported; the document still opens.
    const QString box = kPettyCashPrefix.toString() + QString::number(m_opts.FC_CODECAJACHICA);
    if (!m_db->hasTable(box, Database::kDataAlias))
        messages().inform(QStringLiteral("Error al abrir la tabla \"") + box + QStringLiteral("\"."));
    // clear() reads the counter, which needs the connection just opened.
    clear();
    return true;
}

QString ServiceDocument::totalCaption()
{
    return QStringLiteral("Total+") + taxDefaults().NombreImpuesto1 + u':';
}

QString ServiceDocument::approvedCaption()
{
    return QStringLiteral("Total Aprob.+") + taxDefaults().NombreImpuesto1 + u':';
}

QString ServiceDocument::dataDirectory() const
{
    return m_dataDir;
}

void ServiceDocument::readCounter()
{
    // Reset first, so a missing connection, a failed read or an empty k9RMAConfig all leave 0.
    m_counter = 0;
    if (!m_db)
        return;
    Query q(*m_db);
    if (!q.run(QStringLiteral("SELECT FC_RMAPRESUPUESTO, FC_SERVICIO FROM k9RMAConfig"))) {
        messages().error(q.lastStatus().message());
        return;
    }
    // Only the first configuration row is read, in the column of the mode's counter field.
    if (q.next())
        m_counter = q.integer(serviceModeTexts(mode(), QString()).counterField);
    q.finish();
}

// ---- State ------------------------------------------------------------------------------

void ServiceDocument::clear()
{
    // The counter is read before the header is replaced, because the new header's number comes
    // from it through nextDocumentNumber.
    readCounter();
    m_header = ServiceHeader();
    m_header.date = QDate::currentDate();
    m_header.number = nextDocumentNumber(m_counter);
    m_lines.setProducts({});
    m_lines.setAdvance(Money());
    m_lines.setStored(false);
    m_lines.setEditable(true);
    // With m_loadedSinceClear false, the next attach searches the RMA's stored operations and
    // budgets again.
    m_state = State::Empty;
    m_loadedSinceClear = false;
}

QString ServiceDocument::pageTitle() const
{
    if (!isOpen())
        return QStringLiteral(" Pagina 0/0   -   ");
    // The second figure is the number of received products of the RMA.
    return QStringLiteral(" Pagina 0/") + QString::number(m_lines.products().size()) + QStringLiteral("  -  ");
}

bool ServiceDocument::cancel()
{
    // The question is asked only when lines exist; declining keeps the document as it is.
    if (m_lines.hasLines() && !messages().ask(QStringLiteral("Desea cancelar la operación?")))
        return false;
    clear();
    return true;
}

bool ServiceDocument::confirmClose(const QString &typedRma) const
{
    // Closing with no RMA typed needs no question.
    if (typedRma.trimmed().isEmpty())
        return true;
    return messages().ask(QStringLiteral("Desea cancelar la operación?"));
}

// ---- Attaching --------------------------------------------------------------------------

BrowserFilter ServiceDocument::rmaBrowserFilter() const
{
    // One "?" per attachable state, with the states bound in the same order: budget mode gives
    // "RMA_STATUSDOC IN (?, ?)" with Recibido and Presupuestado.
    const QList<int> states = serviceModeTexts(mode(), QString()).attachStates;
    BrowserFilter filter;
    QStringList marks;
    for (const int state : states) {
        marks << QStringLiteral("?");
        filter.values << state;
    }
    filter.sql = QStringLiteral("RMA_STATUSDOC IN (") + marks.join(QStringLiteral(", ")) + u')';
    return filter;
}

BrowserFilter ServiceDocument::sourceBudgetFilter()
{
    // Budgets that are totalized and not yet taken by a service order.
    return {QStringLiteral("FRI_STATUS = ? AND FRI_TIPO = ? AND FRI_PRESERV IS NULL"),
            {int(OperationStatus::Totalizado), int(OperationType::Presupuesto)}};
}

BrowserFilter ServiceDocument::pendingFilter() const
{
    return {QStringLiteral("FRI_STATUS = ? AND FRI_TIPO = ?"), {int(OperationStatus::PorTotalizar), operationType()}};
}

BrowserFilter ServiceDocument::documentsFilter() const
{
    return {QStringLiteral("FRI_TIPO = ?"), {operationType()}};
}

ServiceDocument::Attach ServiceDocument::attachTyped(const QString &code)
{
    // An open document must be cleared or cancelled before another RMA is attached.
    if (isOpen() || !m_db)
        return Attach::Nothing;
    const QString typed = code.trimmed();
    if (typed.isEmpty())
        return Attach::Nothing;
    bool failed = false;
    QString rma = typed;
    bool found = readHeader(rma, failed);
    // A second try is made with the padded code only when the first read found nothing without
    // error and padding changes the text: "42" finds "00000042" when no RMA "42" exists.
    if (!found && !failed && paddedNumber(typed) != typed) {
        rma = paddedNumber(typed);
        found = readHeader(rma, failed);
    }
    if (failed)
        return Attach::Failed;
    if (!found) {
        messages().warn(notFoundText(typed));
        return Attach::NotFound;
    }
    // A header that was found goes on to attach with no source budget.
    return attach(0, false);
}

ServiceDocument::Attach ServiceDocument::attachChosen(const QString &code)
{
    // A code picked from a list is used exactly as given, with no padding.
    if (isOpen() || !m_db || code.isEmpty())
        return Attach::Nothing;
    bool failed = false;
    if (!readHeader(code, failed)) {
        if (failed)
            return Attach::Failed;
        // Gone since the list was shown.
        messages().warn(notFoundText(code));
        return Attach::NotFound;
    }
    return attach(0, false);
}

ServiceDocument::Attach ServiceDocument::attachSourceBudget(qint64 budgetKey)
{
    // Service mode only, with a positive key.
    if (isOpen() || !m_db || mode() != ServiceMode::Service || budgetKey <= 0)
        return Attach::Nothing;
    Query q(*m_db);
    // The budget is read again by key under the totalized and unused conditions, since it may have
    // changed since it was listed.
    if (!q.run(kOfferedBudgetByKeySql, {{QStringLiteral(":key"), budgetKey},
                                        {QStringLiteral(":type"), int(OperationType::Presupuesto)},
                                        {QStringLiteral(":totalized"), int(OperationStatus::Totalizado)}})) {
        messages().warn(QStringLiteral("Error al buscar servicios relacionados al documento ."));
        return Attach::Failed;
    }
    // The budget is also not found when another station took it or changed its status meanwhile;
    // the message shows its key.
    if (!q.next()) {
        messages().warn(notFoundText(QString::number(budgetKey)));
        return Attach::NotFound;
    }
    const QString rma = q.text(QStringLiteral("FRI_DOCRMA"));
    q.finish();
    bool failed = false;
    if (!readHeader(rma, failed)) {
        if (!failed)
            messages().warn(notFoundText(rma));
        return failed ? Attach::Failed : Attach::NotFound;
    }
    // The budget button passes true, so attach uses this key as a totalized source without
    // searching the RMA's budgets.
    return attach(budgetKey, true);
}

std::optional<QString> ServiceDocument::typedSourceBudget(const QString &text)
{
    if (isOpen() || !m_db || mode() != ServiceMode::Service)
        return std::nullopt;
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    Query q(*m_db);
    const QVariantMap values{{QStringLiteral(":number"), paddedNumber(typed)},
                             {QStringLiteral(":type"), int(OperationType::Presupuesto)},
                             {QStringLiteral(":totalized"), int(OperationStatus::Totalizado)}};
    // A failed run and an empty result both arrive here; lastStatus tells a database error, shown
    // as an error, from no match, shown as a not-found warning.
    if (!q.run(kOfferedBudgetByNumberSql, values) || !q.next()) {
        if (!q.lastStatus())
            messages().error(q.lastStatus().message());
        else
            messages().warn(notFoundText(typed));
        return std::nullopt;
    }
    const qint64 key = q.integer(QStringLiteral("FRI_AUTOINCREMENT"));
    q.finish();
    // attachSourceBudget checks the budget again, reads its RMA and loads it; only a full open
    // gives back the number.
    if (attachSourceBudget(key) != Attach::Opened)
        return std::nullopt;
    return m_header.sourceBudgetNumber;
}

// Decides what an attached RMA opens as. Its own stored operation of this mode comes first;
// otherwise a service order starts from a source budget; otherwise a new document. The searches
// run only while no operation has been loaded since the last clear(); otherwise it goes straight
// to the new document.
ServiceDocument::Attach ServiceDocument::attach(qint64 budgetKey, bool throughBudgetButton)
{
    const QString rma = m_header.rma;
    // Every search failure warns with the RMA code, drops the header read so far (keeping the
    // document number) and answers Failed; the status itself is not shown.
    const auto searchFailed = [&](const Status &status) {
        Q_UNUSED(status);
        messages().warn((mode() == ServiceMode::Budget ? QStringLiteral("Error al buscar presupuestos relacionados al documento ")
                                                       : QStringLiteral("Error al buscar servicios relacionados al documento "))
                        + rma + u'.');
        resetHeader();
        return Attach::Failed;
    };

    if (!m_loadedSinceClear) {
        Query q(*m_db);
        const QVariantMap own{{QStringLiteral(":rma"), rma},
                              {QStringLiteral(":type"), operationType()},
                              {QStringLiteral(":annulled"), int(OperationStatus::Anulado)}};
        // A stored operation of this mode wins over everything else and opens as stored, with the
        // header already read.
        if (!q.run(kOperationOfRmaSql, own))
            return searchFailed(q.lastStatus());
        if (q.next()) {
            const qint64 key = q.integer(QStringLiteral("FRI_AUTOINCREMENT"));
            q.finish();
            return loadOperation(key, LoadOptions{}, true) ? Attach::Opened : Attach::Failed;
        }
        // next() returning false with a failed status is an error, not an empty result.
        if (!q.lastStatus())
            return searchFailed(q.lastStatus());
        q.finish();

        if (mode() == ServiceMode::Service) {
            // From the budget button the key is given and treated as totalized, so the budget
            // search below is skipped.
            qint64 sourceKey = budgetKey;
            int sourceStatus = OperationStatus::Totalizado;
            if (!throughBudgetButton) {
                const QVariantMap budgets{{QStringLiteral(":rma"), rma},
                                          {QStringLiteral(":type"), int(OperationType::Presupuesto)},
                                          {QStringLiteral(":totalized"), int(OperationStatus::Totalizado)},
                                          {QStringLiteral(":pending"), int(OperationStatus::PorTotalizar)}};
                if (!q.run(kSourceBudgetOfRmaSql, budgets))
                    return searchFailed(q.lastStatus());
                // The latest offered budget is taken, pending or totalized.
                if (q.next()) {
                    sourceKey = q.integer(QStringLiteral("FRI_AUTOINCREMENT"));
                    sourceStatus = int(q.integer(QStringLiteral("FRI_STATUS")));
                } else if (!q.lastStatus()) {
                    return searchFailed(q.lastStatus());
                }
                q.finish();
            }
            if (sourceKey > 0) {
                // A pending budget needs consent first; declining resets the header and leaves the
                // document unopened.
                if (sourceStatus == OperationStatus::PorTotalizar
                    && !messages().ask(QStringLiteral("El RMA [") + rma
                                       + QStringLiteral("] se encuentra presupuestado sin totalizar. Desea solo insertar los "
                                                        "ítems aprobados del presupuesto al servicio?")
                                       + QStringLiteral("\n\r")
                                       + QStringLiteral("Nota: Si guarda o procesa el servicio el presupuesto por totalizar "
                                                        "se anulará."))) {
                    resetHeader();
                    return Attach::Declined;
                }
                // The budget's approved lines are copied as a new document: line keys and statuses
                // are dropped, and the document keeps its own new number.
                LoadOptions fromBudget;
                fromBudget.keepStatuses = false;
                fromBudget.approvedOnly = true;
                fromBudget.asNew = true;
                if (!loadOperation(sourceKey, fromBudget, true))
                    return Attach::Failed;
                // Records that the source budget was still pending, which the question warned
                // would be annulled on save or process.
                m_header.annulSourceBudget = sourceStatus == OperationStatus::PorTotalizar;
                return Attach::Opened;
            }
        }
    }

    // A new document.
    readProducts(rma);
    // A new document has the RMA's items and no lines, is not stored, and is editable unless the
    // RMA is annulled.
    m_lines.loadLines({}, false);
    // The delivery date is today plus the configured days: with FC_FECHATERMINO = 5 and today 3
    // May, 8 May.
    m_header.delivery = m_header.date.addDays(m_opts.FC_FECHATERMINO);
    m_lines.setStored(false);
    openState(true, true);
    return Attach::Opened;
}

// Keeps only the document number and today's date, and empties the product list; the line model's
// lines are not touched.
void ServiceDocument::resetHeader()
{
    const QString number = m_header.number;
    m_header = ServiceHeader();
    m_header.date = QDate::currentDate();
    m_header.number = number;
    m_lines.setProducts({});
}

void ServiceDocument::openState(bool editable, bool checkAnnulled)
{
    m_state = State::Open;
    // An annulled RMA forces read-only whatever `editable` says; the notice is shown only when
    // asked.
    if (rmaAnnulled()) {
        if (checkAnnulled)
            messages().inform(QStringLiteral("El documento RMA \"") + m_header.rma + QStringLiteral("\" fue ANULADO."));
        editable = false;
    }
    m_lines.setEditable(editable);
    // The first received product is selected, or none (-1) when there is none.
    m_lines.selectProduct(m_lines.products().isEmpty() ? -1 : 0);
}

// True only when a row was read. `failed` tells a database error from an unknown code; it is only
// set here, never cleared, so callers start it false. When one code has several RMA rows,
// kRmaSql's order decides which row is read.
bool ServiceDocument::readHeader(const QString &rma, bool &failed)
{
    Query q(*m_db);
    if (!q.run(kRmaSql, {{QStringLiteral(":code"), rma}})) {
        failed = true;
        messages().error(q.lastStatus().message());
        return false;
    }
    if (!q.next()) {
        if (!q.lastStatus()) {
            failed = true;
            messages().error(q.lastStatus().message());
        }
        return false;
    }
    ServiceHeader &h = m_header;
    h.rma = q.text(QStringLiteral("RMA_CODIGO"));
    h.rmaFound = true;
    h.rmaStatus = int(q.integer(QStringLiteral("RMA_STATUSDOC")));
    h.contactName = q.text(QStringLiteral("RMA_CONTACTO"));
    h.contactPhone = q.text(QStringLiteral("RMA_TLFCONTACTO"));
    h.customerCode = q.text(QStringLiteral("RMA_CODCLIENTE"));
    h.salesman = q.text(QStringLiteral("RMA_VENDEDOR"));
    h.advance = q.money(QStringLiteral("RMA_ADELANTO"));
    h.productCount = int(q.integer(QStringLiteral("RMA_NROPRODUCTOS")));
    // A missing customer row leaves FC_DESCRIPCION null; the contact name then stands in and the
    // address is empty.
    const bool customerFound = !q.value(QStringLiteral("FC_DESCRIPCION")).isNull();
    h.customerName = customerFound ? q.text(QStringLiteral("FC_DESCRIPCION")) : h.contactName;
    h.customerAddress = customerFound ? q.text(QStringLiteral("FC_DIRECCION1")) : QString();
    q.finish();
    // Keeps the line model's advance in step with the header.
    m_lines.setAdvance(h.advance);
    return true;
}

// Items read before a failure are still given to the line model; the failure is only reported, and
// the callers in this file ignore the result.
bool ServiceDocument::readProducts(const QString &rma)
{
    QList<TProductos> products;
    Query q(*m_db);
    bool ok = bool(q.run(kReceivedItemsSql, {{QStringLiteral(":rma"), rma}}));
    while (ok && q.next())
        products.append(receivedItemOf(q));
    ok = ok && q.lastStatus();
    q.finish();
    m_lines.setProducts(products);
    if (!ok)
        messages().inform(QStringLiteral("Error al obtener productos del documento \"") + rma + QStringLiteral("\"."));
    return ok;
}

// ---- Loading ----------------------------------------------------------------------------

bool ServiceDocument::load(qint64 key, const LoadOptions &options)
{
    if (isOpen() || !m_db)
        return false;
    return loadOperation(key, options, false);
}

// Loads operation `key`. `headerRead` says the RMA header is already in m_header (from attach);
// otherwise it is read from the operation's FRI_DOCRMA. With asNew the operation only serves as a
// source: its key and number become the source budget, and the header's number and date stay.
bool ServiceDocument::loadOperation(qint64 key, const LoadOptions &options, bool headerRead)
{
    Query q(*m_db);
    // A failed or empty read resets the header only when this call was to read it; attach keeps
    // its header and answers Failed itself.
    if (!q.run(kHeaderSql, {{QStringLiteral(":key"), key}}) || !q.next()) {
        messages().error(QStringLiteral("Error."));
        if (!headerRead)
            resetHeader();
        return false;
    }
    const QString rma = q.text(QStringLiteral("FRI_DOCRMA"));
    const int storedStatus = int(q.integer(QStringLiteral("FRI_STATUS")));
    const QString storedNumber = q.text(QStringLiteral("FRI_DOCUMENTO"));
    const QDate storedDelivery = q.date(QStringLiteral("FRI_FECHAENTREGA"));
    const bool contacted = q.boolean(QStringLiteral("FRI_STATUSCONTACTO"));
    const QByteArray contactImage = q.blob(QStringLiteral("FRI_CONTACTO"));
    const QString tracking = q.text(QStringLiteral("FRI_SEGUIMIENTO"));
    const QDateTime lastTracking = q.dateTime(QStringLiteral("FRI_FECHAULTSEGUI"));
    const QVariant preserv = q.value(QStringLiteral("FRI_PRESERV"));
    q.finish();

    if (!headerRead) {
        bool failed = false;
        if (!readHeader(rma, failed)) {
            if (!failed)
                messages().error(QStringLiteral("Error."));
            resetHeader();
            return false;
        }
    }
    readProducts(rma);

    ServiceHeader &h = m_header;
    if (options.asNew) {
        h.storedKey = 0;
        h.storedStatus = 0;
        h.contacted = false;
        h.sourceBudgetKey = key;
        h.sourceBudgetNumber = storedNumber;
        h.delivery = h.date.addDays(m_opts.FC_FECHATERMINO);
    } else {
        h.storedKey = key;
        h.storedStatus = storedStatus;
        h.number = storedNumber;
        h.delivery = storedDelivery;
        h.contacted = contacted;
        h.tracking = tracking;
        h.lastTracking = lastTracking;
        // A contact block whose size is not kContactImageSize is reported and the contacts are
        // left as they were; an empty block is decoded.
        if (!contactImage.isEmpty() && contactImage.size() != kContactImageSize)
            messages().error(QStringLiteral("Problemas durante la lectura de ") + QStringLiteral(" los datos del contacto."));
        else
            h.contacts = decodeContacts(contactImage);
        // Only a positive FRI_PRESERV of a service order names a source budget.
        if (mode() == ServiceMode::Service && !preserv.isNull() && preserv.toLongLong() > 0)
            readSourceBudget(preserv.toLongLong());
    }

    QList<TPresupuesto> lines;
    // A failed line read is reported and leaves no lines rather than a partial list.
    if (!readLines(key, options, lines)) {
        messages().error(QStringLiteral("Error ."));
        lines.clear();
    }
    m_lines.loadLines(lines, options.asNew);
    m_lines.setStored(!options.asNew);

    QList<TDetalleTer> suppliers;
    // A copy has no shipments yet, so its suppliers are counted from the lines just loaded;
    // suppliersOfLines reads m_lines, hence it runs after loadLines.
    if (options.asNew)
        suppliers = suppliersOfLines();
    else if (!readOutsideParties(key, suppliers))
        messages().error(QStringLiteral("Error al cargar detalles de terceros."));
    m_lines.setSuppliers(suppliers);

    m_loadedSinceClear = true;
    // A stored document stays editable only while pending totalization, a copy always, both
    // subject to openState's annulled check.
    const bool editable = options.asNew || storedStatus == OperationStatus::PorTotalizar;
    openState(editable, options.checkAnnulledRma);
    return true;
}

// A failed or empty read clears the source budget instead of keeping an earlier one.
void ServiceDocument::readSourceBudget(qint64 key)
{
    Query q(*m_db);
    if (q.run(kDocumentNumberSql, {{QStringLiteral(":key"), key}}) && q.next()) {
        m_header.sourceBudgetKey = key;
        m_header.sourceBudgetNumber = q.text(QStringLiteral("FRI_DOCUMENTO"));
    } else {
        m_header.sourceBudgetKey = 0;
        m_header.sourceBudgetNumber.clear();
    }
    q.finish();
}

bool ServiceDocument::readLines(qint64 key, const LoadOptions &options, QList<TPresupuesto> &lines)
{
    Query q(*m_db);
    // The service deposit is bound twice: as a number for SInvDep and as text for SSeriales.
    const QVariantMap values{{QStringLiteral(":key"), key},
                             {QStringLiteral(":stockKind"), kStockKind},
                             {QStringLiteral(":deposit"), m_opts.FC_DEPOSITOSERV},
                             {QStringLiteral(":serialKind"), kProductSerialKind},
                             {QStringLiteral(":depositText"), QString::number(m_opts.FC_DEPOSITOSERV)}};
    if (!q.run(kLinesSql, values))
        return false;
    while (q.next()) {
        const int status = int(q.integer(QStringLiteral("FDI_STATUS")));
        // When copying a budget, lines of any other status are skipped.
        if (options.approvedOnly && status != BudgetLineStatus::Aprobado)
            continue;
        TPresupuesto line;
        line.receptionNumber = m_header.rma;
        // Copies carry no line key; FDI_LINEA and the item code are kept.
        line.lineKey = options.asNew ? 0 : q.integer(QStringLiteral("FDI_AUTOINCREMENT"));
        line.lineNumber = int(q.integer(QStringLiteral("FDI_LINEA")));
        line.itemCode = q.integer(QStringLiteral("FDI_RMDCODIGO"));
        line.productCode = q.text(QStringLiteral("FDI_CODIGO"));
        line.fromHost = q.boolean(QStringLiteral("FDI_FROMK9"));
        line.itemSerial = q.text(QStringLiteral("FDI_SSERIAL"));
        line.fault = q.text(QStringLiteral("FDI_FALLA"));
        line.faultDetail = q.text(QStringLiteral("FDI_DETALLEFALLA"));
        line.service = q.text(QStringLiteral("FDI_SERVICIO"));
        line.serviceDetail = q.text(QStringLiteral("FDI_DETALLESERVICIO"));
        line.partCode = q.text(QStringLiteral("FDI_PIEZA"));
        line.partSerial = q.text(QStringLiteral("FDI_SERIALPIEZA"));
        line.lot = q.text(QStringLiteral("FDI_LOTE"));
        line.technicianCode = q.text(QStringLiteral("FDI_TECNICO"));
        line.technicianName = q.text(QStringLiteral("FV_DESCRIPCION"));
        line.outsideParty = q.boolean(QStringLiteral("FDI_TERCERO"));
        line.outsidePartyCode = q.text(QStringLiteral("FDI_CODTERCERO"));
        // Statuses are kept only when asked and the load is not a copy; otherwise every line
        // starts at 0.
        line.status = options.keepStatuses && !options.asNew ? status : 0;
        line.partPrice = q.money(QStringLiteral("FDI_PRECIOPIEZA"));
        line.serviceAmount = q.money(QStringLiteral("FDI_MTOSERVICIO"));
        line.labourAmount = q.money(QStringLiteral("FDI_MTOMANO_OBRA"));
        line.cost = q.money(QStringLiteral("FDI_MTOCOSTO"));
        line.taxPercent = q.money(QStringLiteral("FDI_IVA"));
        // The part description ends with its lot after a space: part "Fan" with lot "L7" shows
        // "Fan L7"; with no lot it ends in a lone space.
        line.partDescription = line.partCode.isEmpty()
                                   ? QString()
                                   : q.text(QStringLiteral("FI_DESCRIPCION")) + u' ' + line.lot;
        // What the sale of the order needs and the line does not store.
        const bool partFound = !q.value(QStringLiteral("FI_DESCRIPCION")).isNull();
        // A null FI_DESCRIPCION means the part is not in SInventario; then it has no decimals, is
        // not a service item and is not handled by lot.
        line.partWithDecimals = partFound && q.boolean(QStringLiteral("FI_EXISTDECIMAL"));
        // Classification 1 marks a service item, which does not use a deposit.
        line.serviceItem = partFound && q.integer(QStringLiteral("FI_CLASIFICACION")) == 1;
        line.usesDeposit = !line.serviceItem;
        // The lot key is read only for a known part with a lot whose category is managed by lot
        // (1).
        line.byLot = partFound && !line.lot.isEmpty() && q.integer(QStringLiteral("FD_MANEJOINVENTARIO")) == 1;
        line.lotKey = line.byLot ? q.integer(QStringLiteral("LOTKEY")) : 0;
        const QVariant serialKey = q.value(QStringLiteral("SERIALKEY"));
        // -1 means no serial record: either the line has no serial or it is not found in the
        // service deposit.
        line.partSerialKey = line.partSerial.isEmpty() || serialKey.isNull() ? -1 : serialKey.toLongLong();
        line.hasSerial = line.partSerialKey != -1;
        // Supplier names are kept by code for suppliersOfLines.
        if (line.outsideParty)
            m_supplierNames.insert(line.outsidePartyCode, q.text(QStringLiteral("FP_DESCRIPCION")));
        lines.append(line);
    }
    const bool ok = bool(q.lastStatus());
    q.finish();
    return ok;
}

// Groups outside-party lines by supplier code in first-seen order, counting lines per supplier:
// codes A, B, A give A with 2 items and B with 1. Lines without a code are skipped.
QList<TDetalleTer> ServiceDocument::suppliersOfLines() const
{
    QList<TDetalleTer> suppliers;
    for (const TPresupuesto &line : m_lines.lines()) {
        if (!line.outsideParty || line.outsidePartyCode.isEmpty())
            continue;
        auto it = std::find_if(suppliers.begin(), suppliers.end(),
                               [&](const TDetalleTer &s) { return s.outsidePartyCode == line.outsidePartyCode; });
        if (it == suppliers.end()) {
            TDetalleTer entry;
            entry.outsidePartyCode = line.outsidePartyCode;
            entry.outsidePartyName = m_supplierNames.value(line.outsidePartyCode);
            suppliers.append(entry);
            // The iterator is taken again from the appended list, since append may reallocate.
            it = suppliers.end() - 1;
        }
        ++it->itemCount;
    }
    return suppliers;
}

bool ServiceDocument::readOutsideParties(qint64 key, QList<TDetalleTer> &suppliers)
{
    Query q(*m_db);
    if (!q.run(kOutsidePartiesSql, {{QStringLiteral(":key"), key}}))
        return false;
    while (q.next()) {
        TDetalleTer t;
        // TDetalleTer holds the keys as text.
        t.shipmentKey = QString::number(q.integer(QStringLiteral("FTR_KEYAUTOINC")));
        t.serviceKey = QString::number(q.integer(QStringLiteral("FTR_AUTOINCSERV")));
        t.dispatchNumber = q.text(QStringLiteral("FTR_CODIGO"));
        t.outsidePartyCode = q.text(QStringLiteral("FTR_TERCERO"));
        t.outsidePartyName = q.text(QStringLiteral("FP_DESCRIPCION"));
        t.responsible = q.text(QStringLiteral("FTR_RESPONSABLE"));
        t.detail = q.text(QStringLiteral("FTR_DETALLE"));
        t.itemCount = int(q.integer(QStringLiteral("FTR_NROITEMS")));
        t.departureDate = q.dateTime(QStringLiteral("FTR_FECHASALIDA"));
        t.returnDate = q.dateTime(QStringLiteral("FTR_FECHAENTRE"));
        t.departureState = int(q.integer(QStringLiteral("FTR_STSALIDA")));
        t.returnState = int(q.integer(QStringLiteral("FTR_STENTREGA")));
        suppliers.append(t);
    }
    const bool ok = bool(q.lastStatus());
    q.finish();
    return ok;
}

// ---- Look-ups of the entry area -----------------------------------------------------------

std::optional<QString> ServiceDocument::nameOf(const QString &sql, const QString &code)
{
    // Runs a one-code look-up and returns its first column. An unknown code informs "Código
    // invalido."; a database error shows the engine's message; both give nothing.
    if (!m_db)
        return std::nullopt;
    Query q(*m_db);
    if (!q.run(sql, {{QStringLiteral(":code"), code}})) {
        messages().error(q.lastStatus().message());
        return std::nullopt;
    }
    if (!q.next()) {
        if (!q.lastStatus())
            messages().error(q.lastStatus().message());
        else
            messages().inform(kInvalidCode);
        return std::nullopt;
    }
    const QString found = q.value(0).toString();
    q.finish();
    return found;
}

std::optional<QString> ServiceDocument::technicianName(const QString &code)
{
    // An empty technician code is accepted and shows "..."; an empty supplier code gives nothing
    // without a message.
    if (code.isEmpty())
        return QStringLiteral("...");
    return nameOf(kTechnicianSql, code);
}

std::optional<QString> ServiceDocument::supplierName(const QString &code)
{
    if (code.isEmpty())
        return std::nullopt;
    return nameOf(kSupplierSql, code);
}

// Lists the serials of a part in the service deposit that a line may take: not pending sale, not
// on another line of this document, not on lines of other pending service orders. `exceptRow`
// indexes the shown lines; that line's own serial stays offered, so editing it can keep its value.
QList<TSerial> ServiceDocument::offeredSerials(const QString &partCode, int exceptRow)
{
    QList<TSerial> offered;
    if (!m_db || partCode.isEmpty())
        return offered;

    // Serials already on another line of this document.
    QSet<QString> taken;
    const QList<TPresupuesto> shown = m_lines.shownLines();
    // An out-of-range exceptRow excludes nothing.
    const TPresupuesto *modified = exceptRow >= 0 && exceptRow < shown.size() ? &shown[exceptRow] : nullptr;
    for (const TPresupuesto &line : m_lines.lines()) {
        if (line.partCode != partCode || line.partSerial.isEmpty())
            continue;
        // The edited line is matched by item code and line number, because the shown rows are
        // copies of the model's lines.
        if (modified && line.itemCode == modified->itemCode && line.lineNumber == modified->lineNumber)
            continue;
        taken.insert(line.partSerial);
    }
    // ... and on the lines of other pending service orders, whose sale will take them.
    Query held(*m_db);
    // An unsaved document has storedKey 0, so its own key excludes no pending order.
    const QVariantMap heldValues{{QStringLiteral(":part"), partCode},
                                 {QStringLiteral(":type"), int(OperationType::Servicio)},
                                 {QStringLiteral(":pending"), int(OperationStatus::PorTotalizar)},
                                 {QStringLiteral(":own"), m_header.storedKey}};
    // If the held serials cannot be read, nothing is offered rather than serials that may already
    // be held.
    if (!held.run(kHeldSerialsSql, heldValues)) {
        messages().error(held.lastStatus().message());
        return offered;
    }
    while (held.next()) {
        const QString serial = held.text(QStringLiteral("FDI_SERIALPIEZA"));
        if (!serial.isEmpty())
            taken.insert(serial);
    }
    held.finish();

    Query q(*m_db);
    const QVariantMap values{{QStringLiteral(":kind"), kProductSerialKind},
                             {QStringLiteral(":part"), partCode},
                             {QStringLiteral(":deposit"), QString::number(m_opts.FC_DEPOSITOSERV)}};
    if (!q.run(kSerialsSql, values)) {
        messages().error(q.lastStatus().message());
        return offered;
    }
    while (q.next()) {
        if (q.integer(QStringLiteral("FS_STATUS")) == kSerialPendingSale)
            continue;
        const QString serial = q.text(QStringLiteral("FS_SERIAL"));
        if (!taken.contains(serial))
            offered.append(TSerial{serial, q.integer(QStringLiteral("FS_AUTOINCREMENT"))});
    }
    // A failure during the read keeps the serials gathered before it.
    if (!q.lastStatus())
        messages().error(q.lastStatus().message());
    q.finish();
    return offered;
}

std::optional<TRMAReg> ServiceDocument::itemDetail(int index, const QList<UserFieldDefinition> &fields)
{
    // An out-of-range index gives nothing; otherwise the stored reception reads the full received
    // item behind that product, with the given user fields.
    if (index < 0 || index >= m_lines.products().size())
        return std::nullopt;
    return StoredReceptions(m_rmaDir, m_dataDir).item(m_lines.products().at(index).itemKey, fields);
}

} // namespace k9
