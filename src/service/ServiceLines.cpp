/*
 * Keeps the received products of a budget or service document with their lines, and turns the
 * window's line commands into checked edits of that state. Lines refer to products by position in
 * m_products, so setProducts, which clears lines and suppliers, must come before loadLines and
 * setSuppliers. The selected product decides which lines a list row addresses, and insert, remove
 * and loadLines keep lineInGroup and lineNumber consecutive. Supplier entries count the lines that
 * name them; an entry left with none moves to a dropped list that a later reuse restores from. A
 * stored document also gathers removed line keys and supplier codes, and every total is summed
 * from the lines on each call.
 */
#include "service/ServiceLines.h"

#include "core/CodeLists.h"
#include "core/Messages.h"

#include <algorithm>

namespace k9 {

namespace {

// The placeholder the entry area shows for no technician or part; fillFromEntry turns it back into
// an empty technician name.
const QString kNone = QStringLiteral("...");

// Compares against the budget code, so it is meaningful only for budget lines; totals calls its
// users only in budget mode.
bool isApproved(const TPresupuesto &line)
{
    return line.status == BudgetLineStatus::Aprobado;
}

} // namespace

QStringList lineStatusTexts(ServiceMode mode)
{
    if (mode == ServiceMode::Budget)
        return budgetLineStatusTexts();
    // The service window offers the five working statuses only.
    return serviceLineStatusTexts().mid(0, ServiceLineStatus::EnTercero + 1);
}

// Each mode has one green and one red code; any other value, including one outside the mode's
// list, paints black.
StatusColour statusColour(ServiceMode mode, int status)
{
    if (mode == ServiceMode::Budget) {
        if (status == BudgetLineStatus::Aprobado)
            return StatusColour::Green;
        return status == BudgetLineStatus::NoAprobado ? StatusColour::Red : StatusColour::Black;
    }
    if (status == ServiceLineStatus::Terminado)
        return StatusColour::Green;
    return status == ServiceLineStatus::Parado ? StatusColour::Red : StatusColour::Black;
}

ServiceLines::ServiceLines(ServiceMode mode, Money taxRate) : m_mode(mode), m_taxRate(taxRate) {}

void ServiceLines::setProducts(const QList<TProductos> &products)
{
    // A new product list makes every stored product index meaningless, so lines, suppliers and the
    // removal records go with it; the first product becomes selected, or none when the list is
    // empty.
    m_products = products;
    m_lines.clear();
    m_suppliers.clear();
    m_removedLineKeys.clear();
    m_removedSupplierCodes.clear();
    m_droppedSuppliers.clear();
    m_selected = products.isEmpty() ? -1 : 0;
}

void ServiceLines::setSuppliers(const QList<TDetalleTer> &suppliers)
{
    // Replacing the entries also forgets earlier drops, so a supplier dropped before this call
    // cannot be restored by supplierLineAdded.
    m_suppliers = suppliers;
    m_droppedSuppliers.clear();
    m_removedSupplierCodes.clear();
}

void ServiceLines::loadLines(const QList<TPresupuesto> &lines, bool renumber)
{
    m_lines.clear();
    for (TPresupuesto line : lines) {
        line.productIndex = -1;
        for (int i = 0; i < m_products.size(); ++i) {
            const TProductos &product = m_products.at(i);
            // A nonzero item code must equal itemKey; with code 0, both product code and serial
            // must match. The first matching product wins.
            const bool match = line.itemCode != 0
                                   ? product.itemKey == line.itemCode
                                   : product.productCode == line.productCode && product.serial == line.itemSerial;
            if (match) {
                line.productIndex = i;
                // A line matched by code and serial takes the product's key, so later saves carry
                // it.
                line.itemCode = product.itemKey;
                break;
            }
        }
        if (line.productIndex < 0)
            continue;
        m_lines.append(line);
    }
    // Without renumbering, the stored lineNumber values stay as read, gaps included.
    if (renumber) {
        for (int i = 0; i < m_lines.size(); ++i)
            m_lines[i].lineNumber = i + 1;
    }
    // lineInGroup is always rebuilt: lines of products 0, 1, 0 get 1, 1, 2.
    for (int i = 0; i < m_products.size(); ++i)
        renumberProduct(i);
}

void ServiceLines::selectProduct(int index)
{
    // An out-of-range index selects nothing, and shownLines then returns an empty list.
    m_selected = index >= 0 && index < m_products.size() ? index : -1;
}

QList<TPresupuesto> ServiceLines::linesOf(int product) const
{
    QList<TPresupuesto> result;
    for (const TPresupuesto &line : m_lines) {
        if (line.productIndex == product)
            result.append(line);
    }
    return result;
}

QList<TPresupuesto> ServiceLines::shownLines() const
{
    return m_selected < 0 ? QList<TPresupuesto>() : linesOf(m_selected);
}

// Counts only the selected product's lines, in m_lines order. With lines of products 0, 1, 0 and
// product 0 selected, row 1 maps to index 2; a row past the count gives -1.
int ServiceLines::indexOfShown(int row) const
{
    if (m_selected < 0 || row < 0)
        return -1;
    int seen = 0;
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i).productIndex != m_selected)
            continue;
        if (seen++ == row)
            return i;
    }
    return -1;
}

void ServiceLines::renumberProduct(int product)
{
    int number = 0;
    for (TPresupuesto &line : m_lines) {
        if (line.productIndex == product)
            line.lineInGroup = ++number;
    }
}

bool detailChosenOrAsk(bool shown, bool chosen, const QString &caption)
{
    if (!shown || chosen)
        return true;
    // The caption without its colon, as a message shows it: "Lote :" asks for "Lote",
    // "Tallas&&Colores:" for "Tallas&Colores".
    QString what = caption.chopped(1).trimmed();
    what.replace(QStringLiteral("&&"), QStringLiteral("&"));
    messages().show(MessageKind::Confirmation, QStringLiteral("Seleccione ") + what + u'.', MessageButtons::Ok);
    return false;
}

void ServiceLines::fillFromEntry(TPresupuesto &line, const LineEntry &entry)
{
    line.technicianCode = entry.technicianCode;
    // The placeholder stands for no technician and is stored as an empty name.
    line.technicianName = entry.technicianName == kNone ? QString() : entry.technicianName;
    line.partCode = entry.partCode;
    line.partPrice = entry.price;
    line.service = entry.service;
    line.serviceDetail = entry.serviceDetail;
    line.fault = entry.fault;
    line.faultDetail = entry.faultDetail;
    line.partSerial = entry.partSerial;
    line.partSerialKey = entry.partSerialKey;
    // A key of -1 is the entry's default and means no serial was chosen.
    line.hasSerial = entry.partSerialKey != -1;
    // The detail counts only when the selector is both shown and chosen; otherwise lot is empty,
    // byLot false and lotKey 0.
    const bool withDetail = entry.detailShown && entry.detailChosen;
    line.lot = withDetail ? entry.detail : QString();
    // Only the exact "Lote :" caption marks a lot. A size/colour detail keeps its text in lot but
    // gets no lot key.
    line.byLot = withDetail && entry.detailCaption == QStringLiteral("Lote :");
    line.lotKey = line.byLot ? entry.lotKey : 0;
    // The lot is appended after a blank; detailOfLine reverses this. With no lot, the description
    // ends in a blank.
    line.partDescription = entry.partCode.isEmpty() ? QString() : entry.partDescription + u' ' + line.lot;
    line.cost = entry.cost;
    line.taxable = entry.taxable;
    line.partWithDecimals = entry.partWithDecimals;
    line.serviceItem = entry.serviceItem;
    // usesDeposit is always the opposite of serviceItem.
    line.usesDeposit = !entry.serviceItem;
}

bool ServiceLines::insert(const LineEntry &entry)
{
    // The checks run in order: editable, product selected, service text, detail chosen. Every
    // failure but the first shows a message, and a failed check changes nothing.
    if (!m_editable)
        return false;
    if (m_selected < 0) {
        messages().inform(QStringLiteral("Seleccione un producto a insertar."));
        return false;
    }
    if (entry.service.trimmed().isEmpty()) {
        messages().show(MessageKind::Confirmation, QStringLiteral("Introduzca una descripción del servicio."),
                        MessageButtons::Ok);
        return false;
    }
    if (!detailChosenOrAsk(entry.detailShown, entry.detailChosen, entry.detailCaption))
        return false;
    const TProductos &product = m_products.at(m_selected);
    TPresupuesto line;
    line.receptionNumber = product.receptionNumber;
    line.productCode = product.productCode;
    line.productDescription = product.description;
    line.itemSerial = product.serial;
    line.fromHost = product.fromHost;
    line.itemCode = product.itemKey;
    line.productIndex = m_selected;
    // The line is appended to the end of m_lines, so it is last among its product's lines and both
    // numbers continue their series. For example, with two lines of this product and five in all,
    // it gets lineInGroup 3 and lineNumber 6.
    line.lineInGroup = int(shownLines().size()) + 1;
    line.lineNumber = int(m_lines.size()) + 1;
    line.taxPercent = m_taxRate;
    // A new line always starts at status code 0.
    line.status = 0;
    fillFromEntry(line, entry);
    m_lines.append(line);
    return true;
}

bool ServiceLines::remove(int row)
{
    if (!m_editable)
        return false;
    const int index = indexOfShown(row);
    if (index < 0) {
        messages().inform(QStringLiteral("Seleccione un ítem para borrar."));
        return false;
    }
    // The question comes after the row check; a declined answer leaves everything unchanged.
    if (!messages().ask(QStringLiteral("Desea eliminar el ítem seleccionado?")))
        return false;
    const TPresupuesto line = m_lines.takeAt(index);
    // Only a stored document records keys, and only for lines with a nonzero key; a line inserted
    // since loading has none to delete.
    if (m_stored && line.lineKey != 0)
        m_removedLineKeys.append(line.lineKey);
    // Closes the gap: removing number 3 of 5 turns 4 and 5 into 3 and 4.
    for (TPresupuesto &later : m_lines) {
        if (later.lineNumber > line.lineNumber)
            --later.lineNumber;
    }
    renumberProduct(line.productIndex);
    // The supplier's count falls by one, and the entry is dropped when this was its last line.
    if (line.outsideParty && !line.outsidePartyCode.isEmpty())
        supplierLineRemoved(line.outsidePartyCode);
    return true;
}

std::optional<TPresupuesto> ServiceLines::beginModify(int row)
{
    if (!m_editable)
        return std::nullopt;
    const int index = indexOfShown(row);
    if (index < 0) {
        messages().inform(QStringLiteral("Seleccione un ítem a modificar."));
        return std::nullopt;
    }
    // Returns a copy; the list changes only through acceptModify.
    return m_lines.at(index);
}

bool ServiceLines::acceptModify(int row, const LineEntry &entry)
{
    // No message here, unlike beginModify. The row is resolved against the current selection, so
    // the selection must be the same as at beginModify.
    const int index = indexOfShown(row);
    if (!m_editable || index < 0)
        return false;
    // Status, supplier and tax rate stay; the marks follow the new part and serial.
    fillFromEntry(m_lines[index], entry);
    return true;
}

QString ServiceLines::detailOfLine(const TPresupuesto &line, const QString &partDescription)
{
    // With part "Filtro" and line description "Filtro L12", the result is "L12"; the +1 skips the
    // blank that fillFromEntry put in.
    if (partDescription.isEmpty() || !line.partDescription.startsWith(partDescription))
        return QString();
    return line.partDescription.mid(partDescription.size() + 1);
}

LineEntry ServiceLines::clearedEntry(const LineEntry &entry, bool keepTechnician) const
{
    // Fields not set below keep LineEntry's defaults: no part code, serial key -1, no detail
    // selector shown.
    LineEntry cleared;
    if (keepTechnician) {
        cleared.technicianCode = entry.technicianCode;
        cleared.technicianName = entry.technicianName;
    } else {
        cleared.technicianName = kNone;
    }
    cleared.partDescription = kNone;
    cleared.detailCaption = kNone;
    if (m_selected >= 0)
        cleared.fault = m_products.at(m_selected).faults;
    return cleared;
}

int ServiceLines::statusAfterNoSupplier(int status) const
{
    // Only service mode's EnTercero falls back to EnEspera; every other status, and every budget
    // status, is returned unchanged.
    if (m_mode == ServiceMode::Service && status == ServiceLineStatus::EnTercero)
        return ServiceLineStatus::EnEspera;
    return status;
}

bool ServiceLines::acceptSupplierCode(const QString &code)
{
    if (code.trimmed().isEmpty()) {
        messages().inform(QStringLiteral("Seleccione un Proveedor."));
        return false;
    }
    return true;
}

void ServiceLines::supplierLineAdded(const QString &code, const QString &name)
{
    // An existing entry just counts one more line, and `name` is then not used.
    for (TDetalleTer &entry : m_suppliers) {
        if (entry.outsidePartyCode == code) {
            ++entry.itemCount;
            return;
        }
    }
    TDetalleTer entry;
    entry.outsidePartyCode = code;
    entry.outsidePartyName = name;
    // A supplier dropped and taken again gets its entry back (dispatch data and all): a stored
    // one's row is the one written at the save, and nothing is deleted for it.
    for (int i = 0; i < m_droppedSuppliers.size(); ++i) {
        if (m_droppedSuppliers.at(i).outsidePartyCode == code) {
            entry = m_droppedSuppliers.takeAt(i);
            break;
        }
    }
    // A restored entry starts again from this single line, whatever count it had when dropped.
    entry.itemCount = 1;
    m_suppliers.append(entry);
    // The code no longer needs deleting at the save.
    m_removedSupplierCodes.removeAll(code);
}

void ServiceLines::dropSupplier(int index)
{
    // The entry is kept in m_droppedSuppliers so supplierLineAdded can restore it. Its code is
    // recorded once for deletion, and only for a stored document.
    const TDetalleTer entry = m_suppliers.takeAt(index);
    m_droppedSuppliers.append(entry);
    if (m_stored && !m_removedSupplierCodes.contains(entry.outsidePartyCode))
        m_removedSupplierCodes.append(entry.outsidePartyCode);
}

void ServiceLines::supplierLineRemoved(const QString &code)
{
    for (int i = 0; i < m_suppliers.size(); ++i) {
        TDetalleTer &entry = m_suppliers[i];
        if (entry.outsidePartyCode != code)
            continue;
        // An entry reaching zero lines is dropped; a code with no entry is ignored.
        if (--entry.itemCount <= 0)
            dropSupplier(i);
        return;
    }
}

void ServiceLines::setSupplier(int index, const TDetalleTer &entry)
{
    if (index < 0 || index >= m_suppliers.size())
        return;
    TDetalleTer &kept = m_suppliers[index];
    const QString code = kept.outsidePartyCode;
    const int count = kept.itemCount;
    // The whole entry is replaced, then code and count are put back, since both follow from the
    // lines.
    kept = entry;
    kept.outsidePartyCode = code;
    kept.itemCount = count;
}

bool ServiceLines::namesSupplier(const TPresupuesto &line, const QString &code)
{
    return line.outsideParty && !code.isEmpty() && line.outsidePartyCode == code;
}

void ServiceLines::recountSuppliers()
{
    // Runs backwards because dropSupplier removes from m_suppliers; a forward loop would skip the
    // entry after each dropped one.
    for (int i = int(m_suppliers.size()) - 1; i >= 0; --i) {
        TDetalleTer &entry = m_suppliers[i];
        entry.itemCount = int(std::count_if(m_lines.cbegin(), m_lines.cend(), [&](const TPresupuesto &line) {
            return namesSupplier(line, entry.outsidePartyCode);
        }));
        if (entry.itemCount == 0)
            dropSupplier(i);
    }
}

void ServiceLines::setSupplierLinesStatus(const QString &code, int status)
{
    for (TPresupuesto &line : m_lines) {
        if (namesSupplier(line, code))
            line.status = status;
    }
}

bool ServiceLines::applyStatus(int row, const StatusChoice &choice)
{
    const int index = indexOfShown(row);
    if (!m_editable || index < 0)
        return false;
    TPresupuesto &line = m_lines[index];
    const QString newCode = choice.outsideParty ? choice.supplierCode : QString();
    const bool hadSupplier = line.outsideParty && !line.outsidePartyCode.isEmpty();
    // A line moved to another supplier leaves the old entry as well as joining the new one.
    if (hadSupplier && line.outsidePartyCode != newCode)
        supplierLineRemoved(line.outsidePartyCode);
    // A new entry is added or counted only when the code changes. Moving from A to B takes one
    // from A, dropping it if that was its last line, and adds one to B, creating B with
    // supplierName. Keeping A changes no count.
    if (choice.outsideParty && !newCode.isEmpty() && (!hadSupplier || line.outsidePartyCode != newCode))
        supplierLineAdded(newCode, choice.supplierName);
    line.outsidePartyCode = newCode;
    // "SI" with an empty code leaves the line without a supplier.
    line.outsideParty = choice.outsideParty && !newCode.isEmpty();
    line.status = choice.status;
    return true;
}

bool ServiceLines::setShownStatus(int status)
{
    // Only in budget mode and with a product selected; every line of that product takes the
    // status.
    if (!m_editable || m_mode != ServiceMode::Budget || m_selected < 0)
        return false;
    for (TPresupuesto &line : m_lines) {
        if (line.productIndex == m_selected)
            line.status = status;
    }
    return true;
}

bool ServiceLines::anyShownOutsideParty() const
{
    for (const TPresupuesto &line : shownLines()) {
        if (line.outsideParty)
            return true;
    }
    return false;
}

Money ServiceLines::amountOf(const TPresupuesto &line)
{
    return line.serviceAmount + line.labourAmount + line.partPrice;
}

Money ServiceLines::documentGross() const
{
    Money sum;
    for (const TPresupuesto &line : m_lines)
        sum += amountOf(line);
    return sum;
}

Money ServiceLines::documentCost() const
{
    Money sum;
    for (const TPresupuesto &line : m_lines)
        sum += line.cost;
    return sum;
}

Money ServiceLines::approvedGross() const
{
    Money sum;
    for (const TPresupuesto &line : m_lines) {
        if (isApproved(line))
            sum += amountOf(line);
    }
    return sum;
}

Money ServiceLines::productSubtotal(int product) const
{
    Money sum;
    for (const TPresupuesto &line : m_lines) {
        if (line.productIndex == product)
            sum += amountOf(line);
    }
    // Only this sum is clamped: a negative subtotal shows as zero.
    return sum < Money() ? Money() : sum;
}

Money ServiceLines::productApprovedSubtotal(int product) const
{
    Money sum;
    for (const TPresupuesto &line : m_lines) {
        if (line.productIndex == product && isApproved(line))
            sum += amountOf(line);
    }
    return sum;
}

ServiceTotals ServiceLines::totals() const
{
    ServiceTotals t;
    // Budget totals use the approved lines only, service totals every line. Tax is computed once
    // on the whole base, not per line.
    const Money base = m_mode == ServiceMode::Budget ? approvedGross() : documentGross();
    t.total = base;
    t.tax = taxOf(base, m_taxRate);
    t.totalWithTax = base + t.tax;
    t.advance = m_advance;
    if (m_mode == ServiceMode::Budget) {
        // With no product selected, both sums are zero, since no kept line has product index -1.
        t.productWithTax = withTax(productSubtotal(m_selected));
        t.approvedWithTax = withTax(productApprovedSubtotal(m_selected));
    } else {
        // In service mode the approved amount equals the total with tax, and productWithTax keeps
        // its default.
        t.approvedWithTax = t.totalWithTax;
    }
    // Counts only the selected product's lines, not the document's.
    t.items = int(shownLines().size());
    return t;
}

int ServiceLines::unfinishedCount() const
{
    int count = 0;
    for (const TPresupuesto &line : m_lines) {
        // The comparison uses the service code Terminado whatever the mode.
        if (line.status != ServiceLineStatus::Terminado)
            ++count;
    }
    return count;
}

} // namespace k9
