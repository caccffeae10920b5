/*
 * Builds the reception window's view of its lookup tables: it opens them from the data and module
 * directories, reads customer, product, category, employee and appointment rows into plain values,
 * and composes the SQL conditions and the document item that the appointment list uses. Each
 * lookup first selects a table's primary index. It returns nothing, or empty text, when the code
 * is empty, the table is not open or the key is not found. setCustomerPhone relies on that
 * positioning: it looks the customer up first so that the edit lands on that row. close closes the
 * tables before it gives up the shared use of k9DetalleRecepcion.
 */
#include "reception/ReceptionTables.h"

#include "core/CodeLists.h"
#include "core/Globals.h"
#include "core/Regional.h"
#include "data/TableHelpers.h"
#include "data/Workspace.h"

namespace k9 {

namespace {

QString isoDay(const QDate &day)
{
    // The conditions compare date(RMC_FECHAPROG), which yields the day as YYYY-MM-DD text, so the
    // bound day must be in the same ISO form for equality and ordering to hold.
    return day.toString(Qt::ISODate);
}

// A stored value as the control of a user-defined field shows it.
QString valueText(const QVariant &value)
{
    // Invalid and null values both show as an empty control. Dates and date-times show as a date
    // in the regional format, booleans as "1" or "0", and anything else as its own text.
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.metaType().id() == QMetaType::QDateTime)
        return formatDate(value.toDateTime().date());
    if (value.metaType().id() == QMetaType::QDate)
        return formatDate(value.toDate());
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}

} // namespace

AppointmentFilter appointmentsOn(const QDate &day)
{
    // Matches only pending appointments whose scheduled date-time falls on `day`; the two values
    // bind to the two placeholders in order.
    return {QStringLiteral("(RMC_STATUS = ?) AND (date(RMC_FECHAPROG) = ?)"),
            {int(AppointmentStatus::Pendiente), isoDay(day)}};
}

AppointmentFilter appointmentsBetween(const QDate &from, const QDate &to)
{
    // Each valid bound adds its condition and its value together, which keeps placeholders and
    // values aligned. For example, only `from` valid gives "(RMC_STATUS = ?) AND
    // (date(RMC_FECHAPROG) >= ?)" with the values pending and from. With neither bound, every
    // pending appointment matches.
    AppointmentFilter f{QStringLiteral("(RMC_STATUS = ?)"), {int(AppointmentStatus::Pendiente)}};
    if (from.isValid()) {
        f.sql += QStringLiteral(" AND (date(RMC_FECHAPROG) >= ?)");
        f.values << isoDay(from);
    }
    if (to.isValid()) {
        f.sql += QStringLiteral(" AND (date(RMC_FECHAPROG) <= ?)");
        f.values << isoDay(to);
    }
    return f;
}

TRMAReg appointmentItem(const AppointmentInfo &appointment, const std::optional<ProductInfo> &product,
                        const QString &categoryDescription, const QList<TNewCampos> &detailControls,
                        const QDate &today)
{
    TRMAReg item;
    item.productCode = appointment.productCode;
    item.reason = appointment.reason;
    item.fromHost = appointment.fromHost;
    item.serial = appointment.serial;
    item.appointmentKey = appointment.key;
    // Marks the item as taken from an appointment; writeItems uses this flag with appointmentKey
    // to set that appointment's status when the item is stored.
    item.fromAppointment = 1;
    item.receivedAs = ReceivedAs::Servicio;
    item.revisionAmount = options().FC_MTOREVISION;
    item.receptionDate = today.startOfDay();
    item.quantity = 1;
    item.lineNumber = 1;
    // Without a product, the description, subcategory and brand stay empty, but the category
    // description passed in is still set.
    if (product) {
        item.description = product->description;
        item.subcategory = product->subcategory;
        item.brand = product->brand;
    }
    item.category = categoryDescription;
    // Each control is taken by value, so its definition is kept and only its value is filled.
    // Controls with no same-named field in the appointment are left out of the item rather than
    // added empty.
    for (TNewCampos value : detailControls) {
        const auto it = appointment.fields.constFind(value.fieldName);
        if (it == appointment.fields.constEnd())
            continue;
        value.value = valueText(*it);
        item.userFields << value;
    }
    return item;
}

ReceptionTables::ReceptionTables(const QString &dataDir, const QString &rmaDir)
    : m_dataDir(dataDir.isEmpty() ? paths().DirDatos : dataDir), m_rmaDir(rmaDir.isEmpty() ? paths().DirRMA : rmaDir)
{
    // Customers, products, categories and employees come from the data directory; service
    // products, received items and appointments come from the module directory.
    AbrirTabla(m_customers, QStringLiteral("SClientes"), m_dataDir);
    AbrirTabla(m_products, QStringLiteral("SInventario"), m_dataDir);
    AbrirTabla(m_categories, QStringLiteral("SCategoria"), m_dataDir);
    AbrirTabla(m_employees, QStringLiteral("SVendedores"), m_dataDir);
    AbrirTabla(m_service, QStringLiteral("k9RMAInventario"), m_rmaDir);
    AbrirTabla(m_items, QStringLiteral("k9DetalleRecepcion"), m_rmaDir);
    // Refused only while a restructure runs, which a moment ends; the window still opens.
    if (m_items.isActive())
        m_itemsInUse.acquire(m_rmaDir, QStringLiteral("k9DetalleRecepcion"), TableUseLock::Mode::Shared);
    AbrirTabla(m_appointments, QStringLiteral("k9RMACitas"), m_rmaDir);
}

std::optional<CustomerInfo> ReceptionTables::customer(const QString &code)
{
    // Selecting the primary index (empty name) before findKey makes the code the key searched; any
    // failed step reads as not found.
    if (code.isEmpty() || !m_customers.isActive() || !m_customers.setIndex(QString()) || !m_customers.findKey({code}))
        return std::nullopt;
    CustomerInfo c;
    c.code = m_customers.text(QStringLiteral("FC_CODIGO"));
    c.name = m_customers.text(QStringLiteral("FC_DESCRIPCION"));
    c.address = m_customers.text(QStringLiteral("FC_DIRECCION1"));
    c.phone = m_customers.text(QStringLiteral("FC_TELEFONO"));
    return c;
}

std::optional<ProductInfo> ReceptionTables::product(const QString &code, bool fromHost)
{
    // The host inventory uses FI_ fields and the service inventory FIR_ fields; the same field
    // names follow either prefix.
    Table &t = fromHost ? m_products : m_service;
    if (code.isEmpty() || !t.isActive() || !t.setIndex(QString()) || !t.findKey({code}))
        return std::nullopt;
    const QString prefix = fromHost ? QStringLiteral("FI_") : QStringLiteral("FIR_");
    auto field = [&](const char *name) { return t.text(prefix + QLatin1String(name)); };
    ProductInfo p;
    p.code = field("CODIGO");
    p.description = field("DESCRIPCION");
    p.category = field("CATEGORIA");
    p.subcategory = field("SUBCATEGORIA");
    p.brand = field("MARCA");
    p.model = field("MODELO");
    p.fromHost = fromHost;
    return p;
}

QString ReceptionTables::categoryDescription(const QString &code)
{
    if (code.isEmpty() || !m_categories.isActive() || !m_categories.setIndex(QString())
        || !m_categories.findKey({code}))
        return QString();
    return m_categories.text(QStringLiteral("FD_DESCRIPCION"));
}

QString ReceptionTables::employeeName(const QString &code)
{
    if (code.isEmpty() || !m_employees.isActive() || !m_employees.setIndex(QString()) || !m_employees.findKey({code}))
        return QString();
    return m_employees.text(QStringLiteral("FV_DESCRIPCION"));
}

std::optional<AppointmentInfo> ReceptionTables::appointment(const QString &key)
{
    bool ok = false;
    // The key is the appointment's row id as text; text that is not a number gives no appointment,
    // and no lookup is made.
    const qint64 rowId = key.toLongLong(&ok);
    if (!ok || !m_appointments.isActive() || !m_appointments.gotoRowId(rowId))
        return std::nullopt;
    AppointmentInfo a;
    a.key = key;
    a.customer = m_appointments.text(QStringLiteral("RMC_CODCONTAC"));
    a.productCode = m_appointments.text(QStringLiteral("RMC_CODPRO"));
    a.serial = m_appointments.text(QStringLiteral("RMC_SERIAL"));
    a.fromHost = m_appointments.boolean(QStringLiteral("RMC_FROMK9"));
    a.reason = int(m_appointments.integer(QStringLiteral("RMC_RAZON")));
    // All fields of the row are kept by name so that appointmentItem can copy the user-defined
    // ones.
    for (const QString &name : m_appointments.fieldNames())
        a.fields.insert(name, m_appointments.value(name));
    return a;
}

bool ReceptionTables::setCustomerPhone(const QString &code, const QString &phone)
{
    // The lookup also leaves the cursor on the customer's row, which the edit below depends on.
    if (!customer(code))
        return false;
    if (!m_customers.edit())
        return false;
    // A failed write or post cancels the edit so that the table is not left editing that row.
    if (!m_customers.setValue(QStringLiteral("FC_TELEFONO"), phone) || !m_customers.post()) {
        m_customers.cancel();
        return false;
    }
    return true;
}

void ReceptionTables::close()
{
    for (Table *t : {&m_customers, &m_products, &m_categories, &m_service, &m_employees, &m_items, &m_appointments})
        t->close();
    // The lock is released only after the tables close, so no restructure can start while
    // k9DetalleRecepcion is still open.
    m_itemsInUse.release();
}

} // namespace k9
