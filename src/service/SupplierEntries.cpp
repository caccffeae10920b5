/*
 * Keeps, in memory, the supplier entries (TDetalleTer) held by a ServiceDocument's lines. open
 * refreshes the entries and fills in missing dispatch numbers from a counter read from
 * k9RMAConfig. After that, the index chosen by open or select drives shown, save and dispatchNote.
 * Every change is made on a copy and handed back through setSupplier or setSupplierLinesStatus, so
 * the document keeps the data. The selected index is the only state of its own; it starts at -1,
 * so every per-entry call does nothing until open or select sets it.
 */
#include "service/SupplierEntries.h"

#include "core/CodeLists.h"
#include "core/Messages.h"
#include "data/Query.h"
#include "reports/DocumentLayouts.h"
#include "service/ServiceDocument.h"

#include <algorithm>

namespace k9 {

namespace {

// Placeholder returned for an absent or unknown employee; dispatchNote compares against this same
// value to blank the responsible's name on the note.
const QString kNone = QStringLiteral("...");
const QString kEmployeeSql = QStringLiteral("SELECT FV_DESCRIPCION FROM datos.SVendedores WHERE FV_CODIGO = :code");
const QString kSupplierSql =
    QStringLiteral("SELECT FP_DIRECCION1, FP_TELEFONO FROM datos.SProveedor WHERE FP_CODIGO = :code");

// Turns a picked calendar day into a timestamp at midnight, so a saved departure or return date
// carries no time of day.
QDateTime dayOf(const QDate &date)
{
    return QDateTime(date, QTime(0, 0));
}

} // namespace

SupplierEntries::SupplierEntries(ServiceDocument &document) : m_document(document) {}

bool SupplierEntries::open()
{
    ServiceLines &lines = m_document.lines();
    // Recounted before the reference below is taken, so the entries and their item counts match
    // the document's current lines.
    lines.recountSuppliers();
    const QList<TDetalleTer> &entries = lines.suppliers();
    const bool unnumbered = std::any_of(entries.cbegin(), entries.cend(),
                                        [](const TDetalleTer &e) { return e.dispatchNumber.isEmpty(); });
    ServiceHeader &header = m_document.header();
    // The counter is read only when some entry lacks a number and the header has none yet; a
    // number already in the header is reused, so every entry of the document shares it and
    // reopening reads no new one.
    if (unnumbered && header.dispatchNumber.isEmpty()) {
        const std::shared_ptr<Database> db = m_document.database();
        if (!db) {
            messages().error(QStringLiteral("No se pudo leer el correlativo de terceros."));
            return false;
        }
        Query q(*db);
        if (!q.run(QStringLiteral("SELECT FC_TERCEROS FROM k9RMAConfig"))) {
            messages().error(q.lastStatus().message());
            return false;
        }
        // A missing config row reads as counter 0; a failed next() is caught by the status check
        // below before the counter is used.
        const qint64 counter = q.next() ? q.integer(QStringLiteral("FC_TERCEROS")) : 0;
        if (!q.lastStatus()) {
            messages().error(q.lastStatus().message());
            return false;
        }
        q.finish();
        header.dispatchNumber = nextDocumentNumber(counter);
    }
    // Only blank numbers are filled, numbers already stored stay; each change goes through
    // setSupplier on a copy because entries is a const view.
    for (int i = 0; i < entries.size(); ++i) {
        if (!entries.at(i).dispatchNumber.isEmpty())
            continue;
        TDetalleTer entry = entries.at(i);
        entry.dispatchNumber = header.dispatchNumber;
        lines.setSupplier(i, entry);
    }
    m_selected = entries.isEmpty() ? -1 : 0;
    return true;
}

int SupplierEntries::count() const
{
    return int(m_document.lines().suppliers().size());
}

QStringList SupplierEntries::selectorTexts() const
{
    QStringList texts;
    for (const TDetalleTer &e : m_document.lines().suppliers())
        texts << e.outsidePartyCode + u'-' + e.outsidePartyName;
    return texts;
}

void SupplierEntries::select(int index)
{
    // An out-of-range index clears the selection rather than clamping: select(5) with three
    // entries gives -1, and shown then returns an empty view.
    m_selected = index >= 0 && index < count() ? index : -1;
}

QString SupplierEntries::itemsText(int count)
{
    return QStringLiteral("Nro. Items : ") + QString::number(count);
}

QString SupplierEntries::employeeName(const QString &code) const
{
    const std::shared_ptr<Database> db = m_document.database();
    // A blank or whitespace-only code, or no connection, gives kNone with no message; a failed
    // query shows the engine's message and also gives kNone.
    if (code.trimmed().isEmpty() || !db)
        return kNone;
    Query q(*db);
    if (!q.run(kEmployeeSql, {{QStringLiteral(":code"), code}})) {
        messages().error(q.lastStatus().message());
        return kNone;
    }
    const QString name = q.next() ? q.text(QStringLiteral("FV_DESCRIPCION")) : kNone;
    q.finish();
    return name;
}

SupplierEntryView SupplierEntries::shown() const
{
    SupplierEntryView view;
    if (m_selected < 0)
        return view;
    // Assumes m_selected still indexes the entry list, as open or select left it.
    const TDetalleTer &e = m_document.lines().suppliers().at(m_selected);
    view.dispatchNumber = e.dispatchNumber;
    view.responsible = e.responsible;
    // One employee query per call of shown.
    view.responsibleName = employeeName(e.responsible);
    // A null timestamp becomes a null QDate, which the view reads as not set.
    view.departure = e.departureDate.date();
    view.returned = e.returnDate.date();
    view.departureState = e.departureState;
    view.returnState = e.returnState;
    view.detail = e.detail;
    view.itemCount = e.itemCount;
    return view;
}

void SupplierEntries::save(const SupplierEntryView &view)
{
    if (m_selected < 0)
        return;
    TDetalleTer entry = m_document.lines().suppliers().at(m_selected);
    entry.responsible = view.responsible;
    // An invalid date in the view leaves the stored date unchanged, so clearing a date field does
    // not erase it.
    if (view.departure.isValid())
        entry.departureDate = dayOf(view.departure);
    if (view.returned.isValid())
        entry.returnDate = dayOf(view.returned);
    entry.departureState = view.departureState;
    entry.returnState = view.returnState;
    entry.detail = view.detail;
    m_document.lines().setSupplier(m_selected, entry);
}

std::optional<int> SupplierEntries::statusOf(const TDetalleTer &entry)
{
    // Received back wins whatever the departure state: Enviado with Recibido gives Terminado,
    // Enviado with EnEspera gives EnTercero, and any other pair, such as not yet sent, leaves the
    // lines as they are.
    if (entry.returnState == ShipmentReturnState::Recibido)
        return ServiceLineStatus::Terminado;
    if (entry.departureState == ShipmentDepartureState::Enviado && entry.returnState == ShipmentReturnState::EnEspera)
        return ServiceLineStatus::EnTercero;
    return std::nullopt;
}

void SupplierEntries::close()
{
    ServiceLines &lines = m_document.lines();
    if (!lines.isEditable())
        return;
    for (const TDetalleTer &entry : lines.suppliers()) {
        if (const std::optional<int> status = statusOf(entry))
            lines.setSupplierLinesStatus(entry.outsidePartyCode, *status);
    }
}

QList<TPresupuesto> SupplierEntries::linesOf(int index) const
{
    QList<TPresupuesto> sent;
    const ServiceLines &lines = m_document.lines();
    // An out-of-range index gives an empty list; matching lines are copies, found by
    // ServiceLines::namesSupplier on the entry's supplier code.
    if (index < 0 || index >= lines.suppliers().size())
        return sent;
    const QString code = lines.suppliers().at(index).outsidePartyCode;
    for (const TPresupuesto &line : lines.lines()) {
        if (ServiceLines::namesSupplier(line, code))
            sent << line;
    }
    return sent;
}

std::unique_ptr<reports::Tk9RConsultaTer_Rep> SupplierEntries::dispatchNote(const QDateTime &printedAt) const
{
    if (m_selected < 0)
        return nullptr;
    const ServiceHeader &header = m_document.header();
    const ServiceLines &lines = m_document.lines();
    const TDetalleTer &entry = lines.suppliers().at(m_selected);

    reports::ConsultaTerFilters filters;
    filters.thirdPartyCode = entry.outsidePartyCode;
    filters.thirdPartyName = entry.outsidePartyName;
    filters.operationNumber = header.number;
    // Without a connection, or when the supplier has no row, address and phone stay empty; a
    // failed query shows its message but the note is still built.
    if (const std::shared_ptr<Database> db = m_document.database()) {
        Query q(*db);
        if (!q.run(kSupplierSql, {{QStringLiteral(":code"), entry.outsidePartyCode}}))
            messages().error(q.lastStatus().message());
        else if (q.next()) {
            filters.address = q.text(QStringLiteral("FP_DIRECCION1"));
            filters.phone = q.text(QStringLiteral("FP_TELEFONO"));
        }
        q.finish();
    }

    // A new order has no key yet: its lines are tied to it by one of their own.
    const qint64 key = header.storedKey != 0 ? header.storedKey : 1;
    // The order is built from the header and entry in memory, not read back, so unsaved edits
    // appear on the note.
    TDoc order;
    order.key = key;
    order.operationNumber = header.number;
    order.receptionNumber = header.rma;
    const QString responsible = employeeName(entry.responsible);
    order.responsibleName = responsible == kNone ? QString() : responsible;
    order.departureDate = entry.departureDate;
    order.returnDate = entry.returnDate;
    order.departureState = entry.departureState;
    order.returnState = entry.returnState;
    order.shipmentDetail = entry.detail;
    QList<TPresupuesto> sent = linesOf(m_selected);
    // Each line is tied to the one order and gets the document's current tax rate over its own;
    // the total sums only part prices with tax, not service or labour amounts.
    for (TPresupuesto &line : sent) {
        line.ownerKey = key;
        line.taxPercent = lines.taxRate();
        order.operationTotal += reports::lineAmountWithTax(line.partPrice, line.taxPercent);
    }

    const QString title = QStringLiteral("TERCEROS RMA");
    reports::ReportContext context = reports::ReportContext::current(title, title);
    context.printedAt = printedAt;
    return std::make_unique<reports::Tk9RConsultaTer_Rep>(std::move(context), std::move(filters),
                                                          reports::ConsultaTerFlags{true, true}, QList<TDoc>{order},
                                                          sent);
}

} // namespace k9
