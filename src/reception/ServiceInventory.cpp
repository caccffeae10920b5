/*
 * Maintains the module's service products in k9RMAInventario for an edit window. The state is a
 * mode (None, Insert or Edit), the code of the record last shown, and combo entries built from
 * products shown in edit mode. show() places the table cursor on a code and records it, and
 * previous() and next() step from that record. store() inserts a padded new code or, in edit mode,
 * replaces the record shown. remove() deletes a product only when no reception item, operation
 * line or appointment names it, checking again inside a transaction. Department names come from
 * SCategoria in the company data directory.
 */
#include "reception/ServiceInventory.h"

#include "core/Messages.h"
#include "data/Query.h"
#include "data/TableHelpers.h"
#include "data/Workspace.h"

namespace k9 {

namespace {

const QString kInUse = QStringLiteral("El producto está en uso; no se puede eliminar.");
const QString kDeleteFailed = QStringLiteral("Error al eliminar registro.");

// Reception items, budget and service lines and appointments that name a service product
// (their from-host flag cleared).
const QString kUsesOfProduct = QStringLiteral(
    "SELECT CASE WHEN EXISTS (SELECT 1 FROM k9DetalleRecepcion WHERE RMD_CODPRODUCTO = :code AND RMD_FROMK9 = :host)"
    " OR EXISTS (SELECT 1 FROM k9DetalleOperaciones WHERE FDI_CODIGO = :code AND FDI_FROMK9 = :host)"
    " OR EXISTS (SELECT 1 FROM k9RMACitas WHERE RMC_CODPRO = :code AND RMC_FROMK9 = :host)"
    " THEN 1 ELSE 0 END AS EN_USO");

} // namespace

InventoryCommands availableCommands(InventoryState state)
{
    //            Ant    Sig    Can   Imp    Bús    Inc   Mod    Bor    Gra    Sal
    switch (state) {
    case InventoryState::OnShow: return {false, false, true, false, true, true, true, true, false, true};
    case InventoryState::AfterInsert: return {false, false, true, false, true, true, false, false, true, true};
    case InventoryState::RecordChosen: return {true, true, true, true, false, true, true, true, true, true};
    }
    // A state outside the three listed answers a default-constructed InventoryCommands.
    return {};
}

// An empty directory means the workspace's DirRMA or DirDatos. A table that failed to open stays
// inactive; codeExists, departments, departmentShown and store check for that.
ServiceInventory::ServiceInventory(const QString &dataDir, const QString &rmaDir)
    : m_rmaDir(rmaDir.isEmpty() ? paths().DirRMA : rmaDir)
{
    AbrirTabla(m_products, QStringLiteral("k9RMAInventario"), m_rmaDir);
    AbrirTabla(m_categories, QStringLiteral("SCategoria"), dataDir.isEmpty() ? paths().DirDatos : dataDir);
    if (m_products.isActive())
        m_products.setIndex(QString());
    if (m_categories.isActive())
        m_categories.setIndex(QString());
}

QString ServiceInventory::modeText() const
{
    switch (m_mode) {
    case Mode::Insert: return QStringLiteral("INSERTAR");
    case Mode::Edit: return QStringLiteral("EDITAR");
    case Mode::None: break;
    }
    return QString();
}

qint64 ServiceInventory::recordCount()
{
    return m_products.isActive() ? m_products.recordCount() : 0;
}

QString ServiceInventory::countText()
{
    return QStringLiteral("    ") + QString::number(recordCount()) + QStringLiteral(" Registros.");
}

QString ServiceInventory::paddedCode(const QString &code)
{
    // Pads on the left with zeros to kCodeLength. An empty code stays empty, and a longer code is
    // kept whole, because rightJustified does not truncate by default.
    return code.isEmpty() ? code : code.rightJustified(kCodeLength, u'0');
}

QString ServiceInventory::codeLeft(const QString &typed)
{
    // In edit mode the code cannot change, so the text comes back untouched. Otherwise a padded
    // code that already exists gets a warning and an empty answer.
    if (typed.isEmpty() || m_mode == Mode::Edit)
        return typed;
    const QString code = paddedCode(typed);
    if (codeExists(code)) {
        messages().warn(QStringLiteral("El registro código:") + code
                        + QStringLiteral(", ya se encuentra incluido. Modifique su selección."));
        return QString();
    }
    return code;
}

void ServiceInventory::startInsert()
{
    m_mode = Mode::Insert;
    m_shown.clear();
}

void ServiceInventory::startEdit()
{
    m_mode = Mode::Edit;
    m_shown.clear();
}

void ServiceInventory::cancel()
{
    m_mode = Mode::None;
    m_shown.clear();
}

bool ServiceInventory::codeExists(const QString &code)
{
    // A successful findKey leaves the cursor on that record, which current(), hasPrevious(),
    // hasNext() and m_products.remove() rely on.
    return m_products.isActive() && m_products.setIndex(QString()) && m_products.findKey({code});
}

ServiceProduct ServiceInventory::current() const
{
    ServiceProduct p;
    p.code = m_products.text(QStringLiteral("FIR_CODIGO"));
    p.department = m_products.text(QStringLiteral("FIR_CATEGORIA"));
    p.description = m_products.text(QStringLiteral("FIR_DESCRIPCION"));
    p.subcategory = m_products.text(QStringLiteral("FIR_SUBCATEGORIA"));
    p.detail = m_products.text(QStringLiteral("FIR_DESCRIPCIONDETALLADA"));
    p.model = m_products.text(QStringLiteral("FIR_MODELO"));
    p.brand = m_products.text(QStringLiteral("FIR_MARCA"));
    p.price = m_products.money(QStringLiteral("FIR_PRECIO"));
    return p;
}

void ServiceInventory::addEntry(const ServiceProduct &product)
{
    for (const QString &entry : std::as_const(m_entries)) {
        // Only the first kCodeLength characters of the code are compared, so a product already
        // listed is not added twice.
        if (codeOfEntry(entry) == product.code.left(kCodeLength))
            return;
    }
    m_entries << comboEntry(product, departmentShown(product.department));
}

std::optional<ServiceProduct> ServiceInventory::show(const QString &code)
{
    if (code.isEmpty() || !codeExists(code))
        return std::nullopt;
    const ServiceProduct p = current();
    m_shown = p.code;
    if (m_mode == Mode::Edit)
        addEntry(p);
    return p;
}

bool ServiceInventory::hasPrevious()
{
    // This moves the cursor: it goes back to the shown record and steps back, so true leaves the
    // cursor on the previous record, whose code previous() then reads.
    if (!codeExists(m_shown))
        return false;
    return m_products.prior();
}

bool ServiceInventory::hasNext()
{
    if (!codeExists(m_shown))
        return false;
    return m_products.next();
}

std::optional<ServiceProduct> ServiceInventory::previous()
{
    if (!hasPrevious())
        return std::nullopt;
    return show(m_products.text(QStringLiteral("FIR_CODIGO")));
}

std::optional<ServiceProduct> ServiceInventory::next()
{
    if (!hasNext())
        return std::nullopt;
    return show(m_products.text(QStringLiteral("FIR_CODIGO")));
}

QList<QPair<QString, QString>> ServiceInventory::departments()
{
    QList<QPair<QString, QString>> rows;
    if (!m_categories.isActive())
        return rows;
    for (bool more = m_categories.first(); more; more = m_categories.next())
        rows.append({m_categories.text(QStringLiteral("FD_CODIGO")), m_categories.text(QStringLiteral("FD_DESCRIPCION"))});
    return rows;
}

QString ServiceInventory::departmentShown(const QString &code)
{
    // A code not found, or an inactive table, shows the code itself.
    if (!code.isEmpty() && m_categories.isActive() && m_categories.setIndex(QString()) && m_categories.findKey({code}))
        return m_categories.text(QStringLiteral("FD_DESCRIPCION"));
    return code;
}

ServiceInventory::StoreResult ServiceInventory::store(ServiceProduct values)
{
    // Missing code or description is the user's to correct (Refused); a closed table is Failed.
    if (values.code.isEmpty()) {
        messages().warn(QStringLiteral("Introduzca un código valido."));
        return StoreResult::Refused;
    }
    if (values.description.isEmpty()) {
        messages().warn(QStringLiteral("Introduzca una descripción valida."));
        return StoreResult::Refused;
    }
    if (!m_products.isActive()) {
        messages().error(QStringLiteral("La tabla k9RMAInventario no está abierta"));
        return StoreResult::Failed;
    }
    const bool editing = m_mode == Mode::Edit;
    if (editing) {
        // The code cannot change in edit mode: the record shown is replaced.
        if (!codeExists(m_shown)) {
            // If the look-up itself succeeded, the record was deleted in the meantime; otherwise
            // the engine's message is shown.
            messages().error(m_products.lastStatus() ? QStringLiteral("El registro código: ") + m_shown
                                                           + QStringLiteral(" ya no existe.")
                                                     : m_products.lastStatus().message());
            return StoreResult::Failed;
        }
        // In edit mode the code passed in is ignored: the record keeps the code it was shown with.
        values.code = m_shown;
        if (Status s = m_products.edit(); !s) {
            messages().error(s.message());
            return StoreResult::Failed;
        }
    } else {
        // A new code is padded before the duplicate check, so a short typed code matches its
        // stored padded form, and the answer is CodeRefused rather than Refused.
        values.code = paddedCode(values.code);
        if (codeExists(values.code)) {
            messages().warn(QStringLiteral("El registro código: ") + values.code
                            + QStringLiteral(", ya se encuentra incluido. Modifique su selección."));
            return StoreResult::CodeRefused;
        }
        m_products.insert();
    }
    const QList<QPair<QString, QVariant>> fields{
        {QStringLiteral("FIR_CODIGO"), values.code},
        {QStringLiteral("FIR_CATEGORIA"), values.department},
        {QStringLiteral("FIR_DESCRIPCION"), values.description},
        {QStringLiteral("FIR_SUBCATEGORIA"), values.subcategory},
        {QStringLiteral("FIR_DESCRIPCIONDETALLADA"), values.detail},
        {QStringLiteral("FIR_MODELO"), values.model},
        {QStringLiteral("FIR_MARCA"), values.brand},
        {QStringLiteral("FIR_PRECIO"), QVariant::fromValue(values.price)},
    };
    Status status = Status::ok();
    // Fields are set in this order and the first failure stops the rest; post runs only if every
    // field was set.
    for (const auto &[name, value] : fields) {
        if (status = m_products.setValue(name, value); !status)
            break;
    }
    if (status)
        status = m_products.post();
    if (!status) {
        // Any failure cancels the pending insert or edit; mode and shown code are kept, so the
        // user can try again.
        m_products.cancel();
        messages().error(status.message());
        return StoreResult::Failed;
    }
    m_mode = Mode::None;
    m_shown.clear();
    return StoreResult::Stored;
}

// Any failure answers true, so a caller that only reads the answer still refuses to delete; status
// holds the cause. Only rows with the from-host flag cleared count, so host products with the same
// code are not uses.
bool ServiceInventory::isInUse(const QString &code, Status &status)
{
    Database *db = m_products.database();
    if (!db) {
        status = Status::failure(QStringLiteral("La tabla k9RMAInventario no está abierta"));
        return true;
    }
    Query q(*db);
    status = q.run(kUsesOfProduct, {{QStringLiteral(":code"), code}, {QStringLiteral(":host"), false}});
    if (!status)
        return true;
    const bool used = q.next() ? q.boolean(QStringLiteral("EN_USO")) : true;
    if (!q.lastStatus())
        status = q.lastStatus();
    q.finish();
    return used;
}

ServiceInventory::DeleteResult ServiceInventory::remove(const QString &code)
{
    // show() checks that the code exists and places the cursor on it.
    if (!show(code))
        return DeleteResult::NotFound;
    const QString shown = m_shown;
    Status status = Status::ok();
    // Checked before the confirmation, so the user is not asked about a product that cannot be
    // deleted.
    if (isInUse(shown, status)) {
        if (!status) {
            messages().error(kDeleteFailed);
            qWarning("%s", qPrintable(status.message()));
            return DeleteResult::Failed;
        }
        messages().warn(kInUse);
        return DeleteResult::InUse;
    }
    if (!messages().ask(QStringLiteral("Eliminar registro. Confirme su selección?")))
        return DeleteResult::Declined;

    // Checked again under the write lock: another workstation may have received the
    // product while the question was open.
    Transaction transaction(*m_products.database());
    status = transaction.beginStatus();
    bool used = false;
    if (status)
        used = isInUse(shown, status);
    if (status && used) {
        messages().warn(kInUse);
        return DeleteResult::InUse;
    }
    // This also puts the cursor back on the record before remove().
    if (status && !codeExists(shown))
        status = m_products.lastStatus() ? Status::failure(QStringLiteral("El registro ya no existe."))
                                         : m_products.lastStatus();
    if (status)
        status = m_products.remove();
    if (status)
        status = transaction.commit();
    // A failure at any step from beginning the transaction through the commit ends here, with one
    // message shown and the engine's text logged.
    if (!status) {
        messages().error(kDeleteFailed);
        qWarning("%s", qPrintable(status.message()));
        return DeleteResult::Failed;
    }
    m_shown.clear();
    // Combo entries of the deleted code are dropped, compared on the first kCodeLength characters
    // as in addEntry.
    m_entries.removeIf([&](const QString &entry) { return codeOfEntry(entry) == shown.left(kCodeLength); });
    return DeleteResult::Deleted;
}

QString ServiceInventory::comboEntry(const ServiceProduct &product, const QString &departmentShown)
{
    // An entry reads: code, description, department code, a "-" and the department as shown; the
    // first three are separated by ", ".
    return product.code + QStringLiteral(", ") + product.description + QStringLiteral(", ") + product.department
           + u'-' + departmentShown;
}

} // namespace k9
