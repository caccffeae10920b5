/*
 * Keeps the state of one reception being entered and applies the item rules to it. insertItem,
 * replaceItem and repeatedItem tell items apart by product code, serial and inventory flag through
 * sameProduct. Once setLoaded has run, new items are stamped with the loaded code, and deleteItem
 * remembers the keys of removed stored items for the save. The require and confirm methods only
 * warn or ask through messages() and answer a bool.
 */
#include "reception/ReceptionDocument.h"

#include "core/CodeLists.h"
#include "core/Globals.h"
#include "core/Messages.h"

namespace k9 {

namespace {

const QString kNoSerial = QStringLiteral("S/N");

// All three must match: the same code with another serial, or the same code from the other
// inventory, counts as a different item.
bool sameProduct(const TRMAReg &a, const TRMAReg &b)
{
    return a.productCode == b.productCode && a.serial == b.serial && a.fromHost == b.fromHost;
}

} // namespace

ReceptionTotals receptionTotals(const QList<TRMAReg> &items, Money taxRatePercent)
{
    ReceptionTotals t;
    for (const TRMAReg &item : items) {
        t.revision += item.revisionAmount;
        t.advance += item.advance;
        t.products += itemQuantity(item.quantity);
    }
    // Tax is charged on the revision amounts alone, and advances are added untaxed. Example:
    // revision 100 and advance 20 at 16 percent give an operation total of 136.
    t.tax = taxOf(t.revision, taxRatePercent);
    t.operation = t.revision + t.advance + t.tax;
    return t;
}

void ReceptionDocument::reset(const QString &nextNumber)
{
    // Copied first: the number may be this document's own (reset(nextNumber())).
    QString number = nextNumber;
    *this = ReceptionDocument();
    m_nextNumber = std::move(number);
}

void ReceptionDocument::setLoaded(const QString &key, const QString &code)
{
    // From here on, insertItem stamps items with this code and deleteItem records the keys of
    // removed items.
    m_isNew = false;
    m_loadedKey = key;
    m_loadedCode = code;
}

void ReceptionDocument::setCustomer(const CustomerInfo &customer, bool setContact)
{
    m_customer = customer;
    if (setContact)
        this->setContact(customer.name, customer.phone);
}

void ReceptionDocument::setContact(const QString &name, const QString &phone)
{
    m_contactName = name;
    m_contactPhone = phone;
}

void ReceptionDocument::clearProduct()
{
    // The chosen inventory survives the clear, while the code, description and the other product
    // fields go back to empty.
    const bool fromHost = m_product.fromHost;
    m_product = ProductInfo();
    m_product.fromHost = fromHost;
}

bool ReceptionDocument::requireCustomer() const
{
    if (hasCustomer())
        return true;
    messages().warn(QStringLiteral("Primero introduzca un cliente."));
    return false;
}

bool ReceptionDocument::requireProduct() const
{
    if (hasProduct())
        return true;
    messages().warn(QStringLiteral("Seleccione primero un producto."));
    return false;
}

bool ReceptionDocument::requireSelection(int index, ItemCommand command) const
{
    if (index >= 0 && index < m_items.size())
        return true;
    // Every command other than Detalle, including Insertar and Borrar, gets the "modificar"
    // wording.
    const QString verb = command == ItemCommand::Detalle ? QStringLiteral("detallar") : QStringLiteral("modificar");
    messages().inform(QStringLiteral("Seleccione un ítem para ") + verb + u'.');
    return false;
}

TRMAReg ReceptionDocument::newItem(const QString &categoryDescription, const QString &receiverCode,
                                   const QString &receiverName, const QDate &today) const
{
    TRMAReg item;
    item.productCode = m_product.code;
    item.fromHost = m_product.fromHost;
    item.category = categoryDescription;
    item.subcategory = m_product.subcategory;
    item.description = m_product.description;
    item.brand = m_product.brand;
    item.previousReception = m_previousReception;
    // A blank or whitespace-only serial becomes S/N, so two serial-less items of the same product
    // count as duplicates; a non-blank serial is kept untrimmed.
    item.serial = m_serial.trimmed().isEmpty() ? kNoSerial : m_serial;
    item.invoice = m_invoice;
    item.revisionAmount = options().FC_MTOREVISION;
    item.reason = Reason::Servicio;
    item.priority = ItemPriority::Media;
    item.receivedAs = ReceivedAs::Servicio;
    item.quantity = 1;
    item.receptionDate = today.startOfDay();
    item.receiverCode = receiverCode;
    item.receiverName = receiverName;
    return item;
}

ReceptionDocument::InsertResult ReceptionDocument::insertItem(TRMAReg item)
{
    for (const TRMAReg &other : m_items) {
        if (sameProduct(other, item)) {
            messages().inform(QStringLiteral("Producto ya introducido."));
            return InsertResult::Duplicate;
        }
    }
    // Numbering by size + 1 relies on the list already being numbered 1..n, which deleteItem
    // restores after each removal.
    item.lineNumber = int(m_items.size()) + 1;
    item.warrantyMonths = 0;
    if (!m_isNew)
        item.receptionNumber = m_loadedCode;
    m_items << item;
    return InsertResult::Added;
}

ReceptionDocument::InsertResult ReceptionDocument::replaceItem(int index, const TRMAReg &edited)
{
    // An index out of range also answers Duplicate, but without a message.
    if (index < 0 || index >= m_items.size())
        return InsertResult::Duplicate;
    // The item being replaced is skipped, so an edit that keeps its own product, serial and
    // inventory is accepted.
    for (int i = 0; i < m_items.size(); ++i) {
        if (i != index && sameProduct(m_items.at(i), edited)) {
            messages().inform(QStringLiteral("Producto ya introducido."));
            return InsertResult::Duplicate;
        }
    }
    TRMAReg &item = m_items[index];
    const TRMAReg kept = item;
    item = edited;
    // The document number, keys, line and appointment link come from the old item, so an edit
    // never changes them.
    item.receptionNumber = kept.receptionNumber;
    item.itemKey = kept.itemKey;
    item.lineNumber = kept.lineNumber;
    item.appointmentKey = kept.appointmentKey;
    item.fromAppointment = kept.fromAppointment;
    item.warrantyMonths = 0;
    return InsertResult::Added;
}

void ReceptionDocument::appendStoredItem(const TRMAReg &item)
{
    m_items << item;
    m_items.last().lineNumber = int(m_items.size());
}

int ReceptionDocument::repeatedItem() const
{
    // Each item is compared with every earlier one, and the later index of the first matching pair
    // is returned: items A, B, A give 2.
    for (int i = 1; i < m_items.size(); ++i) {
        for (int j = 0; j < i; ++j) {
            if (sameProduct(m_items.at(j), m_items.at(i)))
                return i;
        }
    }
    return -1;
}

bool ReceptionDocument::deleteItem(int index)
{
    if (index < 0 || index >= m_items.size()) {
        messages().inform(QStringLiteral("Seleccione un ítem para borrar."));
        return false;
    }
    if (!messages().ask(QStringLiteral("Desea Eliminar el ítem seleccionado?")))
        return false;
    const TRMAReg removed = m_items.takeAt(index);
    // Items of a new document, or items without a key, were never stored, so nothing is remembered
    // for them.
    if (!m_isNew && !removed.itemKey.isEmpty())
        m_deletedKeys << removed.itemKey;
    // Renumbering after the removal keeps insertItem's size + 1 numbering from repeating a line
    // number.
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i].lineNumber = i + 1;
    return true;
}

void ReceptionDocument::setAppointmentItem(const TRMAReg &item)
{
    // Any items already present are discarded, and m_deletedKeys is left as it was.
    m_items = {item};
    m_items.first().lineNumber = 1;
}

bool ReceptionDocument::confirmCancel() const
{
    // The question is asked only when there is something to lose; with no items the answer is yes
    // at once, and the two methods below follow the same pattern with the customer.
    return !hasItems() || messages().ask(QStringLiteral("Desea cancelar la recepción?"));
}

bool ReceptionDocument::confirmClose() const
{
    return !hasCustomer() || messages().ask(QStringLiteral("Desea cancelar y cerrar el modulo de recepción?"));
}

bool ReceptionDocument::confirmReplace() const
{
    return !hasCustomer() || messages().ask(QStringLiteral("Desea cancelar la transacción actual?"));
}

} // namespace k9
