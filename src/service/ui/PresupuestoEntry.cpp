// Attaching an RMA and the line entry area of the budget/service window: the technician, the
// part with its price, stock, detail option and serial, the descriptions and the faults.
#include "service/ui/Tk9PresupuestoRMAForm.h"

#include "controls/MemoVorel.h"
#include "controls/VorelEdit.h"
#include "controls/VorelNumberEdit.h"
#include "data/TableHelpers.h"
#include "queries/ListKinds.h"
#include "queries/Lookup.h"
#include "reception/ui/ReceptionWidgets.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace k9 {

using namespace receptionui;

namespace {

QString stockStyle(StockColour colour)
{
    // StockColour::Black, and any value the switch does not list, fall through to black.
    switch (colour) {
    case StockColour::Green: return QStringLiteral("color: green");
    case StockColour::Red: return QStringLiteral("color: red");
    case StockColour::Black: break;
    }
    return QStringLiteral("color: black");
}

LookupOptions filtered(const BrowserFilter &filter)
{
    LookupOptions options;
    // Only the browser filter's SQL and values are copied; the other lookup options keep their
    // defaults.
    options.filter.sql = filter.sql;
    options.filter.values = filter.values;
    return options;
}

} // namespace

// ---- Attach -----------------------------------------------------------------------------

void Tk9PresupuestoRMAForm::rmaLeft()
{
    // Leaving a read-only or empty RMA field does nothing, so a blank field never changes the
    // attached document.
    if (m_rma->isReadOnly() || m_rma->text().isEmpty())
        return;
    attached(m_doc->attachTyped(m_rma->text()));
}

void Tk9PresupuestoRMAForm::rmaButton()
{
    if (m_rma->isReadOnly())
        return;
    Table receptions;
    if (!openTable(receptions, QStringLiteral("k9Recepcion"), true))
        return;
    QString code;
    const LookupResult chosen = BuscarEnLista(*m_runner, receptions, QStringLiteral("Documentos RMA"), code,
                                              listkind::DocumentosRMA, filtered(m_doc->rmaBrowserFilter()));
    // A cancelled choice or an empty code leaves the field and the document as they were.
    if (!chosen.chosen || code.isEmpty())
        return;
    m_rma->setText(code);
    m_rmaWatcher->clearEdited();
    attached(m_doc->attachChosen(code));
}

// AttacheBPres: a totalized budget not yet taken by a service order.
void Tk9PresupuestoRMAForm::sourceBudgetButton()
{
    if (m_pres->isReadOnly())
        return;
    Table operations;
    if (!openTable(operations, QStringLiteral("k9RMAOperaciones"), true))
        return;
    QString code;
    const LookupResult chosen = BuscarEnLista(*m_runner, operations, QStringLiteral("Presupuestos"), code,
                                              listkind::Operaciones, filtered(ServiceDocument::sourceBudgetFilter()));
    bool ok = false;
    const qint64 key = code.toLongLong(&ok);
    // A chosen code that is not a number is treated like a cancel.
    if (!chosen.chosen || !ok)
        return;
    m_pres->setText(code);
    m_presWatcher->clearEdited();
    attached(m_doc->attachSourceBudget(key));
}

// A stored operation chosen in the browser of k9RMAOperaciones under `filter`, titled with the
// mode's documents; 0 when nothing was chosen.
qint64 Tk9PresupuestoRMAForm::chooseOperation(const BrowserFilter &filter)
{
    Table operations;
    if (!openTable(operations, QStringLiteral("k9RMAOperaciones"), true))
        return 0;
    QString code;
    const LookupResult chosen =
        BuscarEnLista(*m_runner, operations, m_texts.groupButton, code, listkind::Operaciones, filtered(filter));
    bool ok = false;
    const qint64 key = code.toLongLong(&ok);
    // 0 also when the chosen code is not a number; callers take 0 as nothing chosen.
    return chosen.chosen && ok ? key : 0;
}

void Tk9PresupuestoRMAForm::sourceBudgetLeft()
{
    if (m_pres->isReadOnly())
        return;
    const std::optional<QString> number = m_doc->typedSourceBudget(m_pres->text());
    // Only the label changes here: "Doc : " with the number when the typed budget is known,
    // otherwise "Doc :...". Nothing is attached.
    m_presNumber->setText(number ? QStringLiteral("Doc : ") + *number : QStringLiteral("Doc :..."));
}

void Tk9PresupuestoRMAForm::attached(ServiceDocument::Attach result)
{
    switch (result) {
    case ServiceDocument::Attach::Opened:
        showDocument();
        return;
    // NotFound clears only the RMA. Declined also clears the budget field and resets its label.
    // Nothing and Failed leave both fields as typed.
    case ServiceDocument::Attach::NotFound:
        m_rma->clear();
        return;
    case ServiceDocument::Attach::Declined:
        m_rma->clear();
        m_pres->clear();
        m_presNumber->setText(QStringLiteral("Doc :..."));
        return;
    case ServiceDocument::Attach::Nothing:
    case ServiceDocument::Attach::Failed:
        return;
    }
}

// ---- Technician -------------------------------------------------------------------------

void Tk9PresupuestoRMAForm::technicianLeft()
{
    const std::optional<QString> name = m_doc->technicianName(m_technician->text());
    if (name) {
        m_technicianName->setText(*name);
        return;
    }
    // An unknown technician code is erased, and the name label shows the dots placeholder.
    m_technician->clear();
    m_technicianName->setText(PartEntry::dots());
}

void Tk9PresupuestoRMAForm::technicianButton()
{
    Table employees;
    if (!openTable(employees, QStringLiteral("SVendedores"), false))
        return;
    QString code;
    if (!BuscarEnLista(*m_runner, employees, QStringLiteral("Listado de Empleados"), code, listkind::Empleados).chosen)
        return;
    m_technician->setText(code);
    m_technicianWatcher->clearEdited();
    // Goes through the leave handler, so a chosen code gets the same name lookup as a typed one.
    technicianLeft();
}

// ---- Part -------------------------------------------------------------------------------

void Tk9PresupuestoRMAForm::partLeft()
{
    lookUpPart(m_partCode->text());
}

void Tk9PresupuestoRMAForm::partButton()
{
    Table inventory;
    if (!openTable(inventory, QStringLiteral("SInventario"), false))
        return;
    QString code;
    if (!BuscarEnLista(*m_runner, inventory, QStringLiteral("Listado de Inventario"), code, listkind::InventarioK9)
             .chosen)
        return;
    m_partCode->setText(code);
    m_partWatcher->clearEdited();
    lookUpPart(code);
}

// AtachBPiezaClick: a new part forgets the serial chosen for the one before.
void Tk9PresupuestoRMAForm::lookUpPart(const QString &code)
{
    m_part = m_lookup.lookUp(code);
    // Key -1 with an empty serial is the "no serial" state that entryFromFields and chooseSerial
    // keep.
    m_serial = TSerial{QString(), -1};
    showPart();
}

void Tk9PresupuestoRMAForm::showPart()
{
    const PartEntry &p = m_part;
    // The code field is rewritten only when the lookup's code differs from the text shown.
    if (m_partCode->text() != p.partCode)
        m_partCode->setText(p.partCode);
    m_partDescription->setText(p.description);
    m_price->SetInitText(p.price);
    m_price->setEnabled(p.priceEnabled);
    setFieldReadOnly(m_price, !p.priceTypable);
    m_stock->setText(p.stockText);
    m_stock->setStyleSheet(stockStyle(p.stockColour));
    m_detailCaption->setText(p.detailCaption);
    m_detailCaption->setVisible(p.detailShown);
    m_detail->setVisible(p.detailShown);
    {
        // Signals from the combo are blocked while it is cleared, refilled and set back to the
        // lookup's chosen option.
        const QSignalBlocker block(m_detail);
        m_detail->clear();
        for (const TTallaColores &option : p.options)
            m_detail->addItem(option.code);
        m_detail->setCurrentIndex(p.chosenOption);
    }
    m_detail->setEnabled(p.detailEnabled);
    m_serials->setEnabled(p.serialsEnabled);
    m_serialShown->setText(m_serial.serial);
    // The service text is overwritten only when the lookup supplies one; detailChosen resets it
    // first, so picking an option keeps the service as typed.
    if (p.serviceDescription)
        m_service->setText(*p.serviceDescription);
}

// ComboDetallePCloseUp.
void Tk9PresupuestoRMAForm::detailChosen(int index)
{
    m_lookup.chooseOption(m_part, index);
    m_part.serviceDescription.reset();
    showPart();
}

// "Seriales": the serials of the part in the service deposit that no other line holds.
void Tk9PresupuestoRMAForm::chooseSerial()
{
    if (m_part.partCode.isEmpty())
        return;
    // The serials offered depend on the part code and on m_modifyRow, the row being modified.
    const QList<TSerial> offered = m_doc->offeredSerials(m_part.partCode, m_modifyRow);
    m_serial = m_serialChooser(this, offered, m_serial);
    // A chooser result with no serial text gets key -1, so text and key agree.
    if (m_serial.serial.isEmpty())
        m_serial.key = -1;
    m_serialShown->setText(m_serial.serial);
}

// ---- The entry area as a line -----------------------------------------------------------

LineEntry Tk9PresupuestoRMAForm::entryFromFields() const
{
    LineEntry entry;
    entry.technicianCode = m_technician->text();
    entry.technicianName = m_technicianName->text();
    entry.service = m_service->text();
    entry.serviceDetail = m_serviceDetail->toPlainText();
    entry.fault = m_fault->text();
    entry.faultDetail = m_faultDetail->toPlainText();
    PartEntry part = m_part;
    // A typed price counts only where the lookup lets it be typed.
    if (part.priceEnabled && part.priceTypable)
        part.price = m_price->moneyValue();
    // An empty serial is passed with key -1 even if m_serial.key holds another value.
    PartLookup::fillEntry(entry, part, m_serial.serial, m_serial.serial.isEmpty() ? -1 : m_serial.key);
    return entry;
}

void Tk9PresupuestoRMAForm::showEntry(const LineEntry &entry)
{
    m_technician->setText(entry.technicianCode);
    m_technicianName->setText(entry.technicianName.isEmpty() ? PartEntry::dots() : entry.technicianName);
    m_service->setText(entry.service);
    m_serviceDetail->setPlainText(entry.serviceDetail);
    m_fault->setText(entry.fault);
    m_faultDetail->setPlainText(entry.faultDetail);
    // The same rule when an entry is shown: an empty serial always gets key -1.
    m_serial = TSerial{entry.partSerial, entry.partSerial.isEmpty() ? -1 : entry.partSerialKey};
    showPart();
    for (LeaveWatcher *w : {m_technicianWatcher, m_partWatcher})
        w->clearEdited();
}

// The entry area after an insertion (the technician stays) or after a modification.
void Tk9PresupuestoRMAForm::resetEntry(bool keepTechnician)
{
    // The part is reset and its code cleared before entryFromFields runs, so clearedEntry gets the
    // typed fields with an empty part.
    m_part = m_lookup.resetEntry();
    m_partCode->clear();
    showEntry(m_doc->lines().clearedEntry(entryFromFields(), keepTechnician));
    // showEntry, through showPart, enables the serial button from the reset part; it is turned off
    // afterwards, so it stays off after a reset.
    m_serials->setEnabled(false);
}

} // namespace k9
