// The line commands of the budget/service window ("&Insertar", "&Borrar", "&Modificar" with
// "&Aceptar"/"&Cancelar"), the line status panel with its supplier panel, and the bulk
// statuses of a budget's lines.
#include "service/ui/Tk9PresupuestoRMAForm.h"

#include "controls/MemoVorel.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "controls/VorelNumberEdit.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/TableHelpers.h"
#include "queries/ListKinds.h"
#include "queries/Lookup.h"
#include "reception/ui/ReceptionWidgets.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

namespace k9 {

using namespace receptionui;

// Line commands are ignored while a line is being modified or when no document is open. Tag 0
// inserts and tag 2 removes; any other tag does nothing here.
void Tk9PresupuestoRMAForm::lineCommand(int tag)
{
    if (isModifying() || !m_doc->isOpen())
        return;
    if (tag == 0)
        insertLine();
    else if (tag == 2)
        removeLine();
}

void Tk9PresupuestoRMAForm::insertLine()
{
    const LineEntry entry = entryFromFields();
    if (!m_doc->lines().insert(entry))
        return;
    // The new line is taken to be the last shown line; for example, with 3 shown lines, row 2 is
    // selected. If insert refuses, the fields are left as typed.
    const int added = int(m_doc->lines().shownLines().size()) - 1;
    resetEntry(true);
    refreshLines(added);
    updateCommands();
    m_partCode->setFocus();
}

void Tk9PresupuestoRMAForm::removeLine()
{
    const int row = selectedLine();
    if (!m_doc->lines().remove(row))
        return;
    const int left = int(m_doc->lines().shownLines().size());
    // Selection stays on the same row, or moves to the new last row. Example: removing row 4 of 5
    // leaves 4 lines, so min(4, 3) = 3.
    refreshLines(qMin(row, left - 1));
    updateCommands();
}

// "&Modificar": the entry area takes the line; everything else waits for "&Aceptar" or
// "&Cancelar".
void Tk9PresupuestoRMAForm::modifyLine()
{
    if (isModifying() || !m_doc->isOpen())
        return;
    const int row = selectedLine();
    const std::optional<TPresupuesto> line = m_doc->lines().beginModify(row);
    if (!line)
        return;
    // m_modifyRow holds the row being changed until endModify sets it back to -1.
    m_modifyRow = row;
    m_technician->setText(line->technicianCode);
    // technicianLeft fills the technician's name from the code that was just set.
    technicianLeft();
    m_serviceDetail->setPlainText(line->serviceDetail);
    m_fault->setText(line->fault);
    m_faultDetail->setPlainText(line->faultDetail);
    m_partCode->setText(line->partCode);
    m_part = m_lookup.lookUp(line->partCode);
    // The part is looked up again, but the price comes from the line. The looked-up service
    // description is dropped, so the line's own values win.
    m_part.serviceDescription.reset();
    m_part.price = line->partPrice;
    if (m_part.detailShown) {
        const QString detail = ServiceLines::detailOfLine(*line, m_part.description);
        for (int i = 0; i < m_part.options.size(); ++i) {
            // The line's detail is matched against the option codes, and the first match is
            // chosen. An empty detail never matches, so the default option stays.
            if (!detail.isEmpty() && m_part.options.at(i).code == detail) {
                m_lookup.chooseOption(m_part, i);
                break;
            }
        }
    }
    // The serial key is -1 when the line has no serial; otherwise it is the line's own key.
    m_serial = TSerial{line->partSerial, line->partSerial.isEmpty() ? -1 : line->partSerialKey};
    showPart();
    m_service->setText(line->service);
    // Clearing the edited flags keeps the values just loaded from being treated as user edits.
    for (LeaveWatcher *w : {m_technicianWatcher, m_partWatcher})
        w->clearEdited();
    updateCommands();
    m_bAceptar->setEnabled(true);
    m_bCancelarLinea->setEnabled(true);
    m_technician->setFocus();
}

void Tk9PresupuestoRMAForm::endModify(int tag)
{
    if (!isModifying())
        return;
    const int row = m_modifyRow;
    // Tag 4 accepts the entry into the row. If acceptModify refuses, modify mode stays on with the
    // fields unchanged. Any other tag cancels.
    if (tag == 4 && !m_doc->lines().acceptModify(row, entryFromFields()))
        return;
    m_modifyRow = -1;
    resetEntry(false);
    refreshLines(row);
    updateCommands();
    m_lines->setFocus();
}

// ---- Status panel -----------------------------------------------------------------------

// SListPresupuestoDblClick: the panel over the selected line of an editable document.
void Tk9PresupuestoRMAForm::openStatusPanel()
{
    const int row = selectedLine();
    const QList<TPresupuesto> shown = m_doc->lines().shownLines();
    // The panel opens only for a valid row of an editable document, and never during a line
    // modification.
    if (row < 0 || row >= shown.size() || !m_doc->isEditable() || isModifying())
        return;
    const TPresupuesto &line = shown.at(row);
    m_panelRow = row;
    // m_panelFilling stays true while the combos are filled, so supplierChoiceChanged ignores
    // these programmatic changes.
    m_panelFilling = true;
    m_panelLine->setText(QString::number(line.lineInGroup));
    m_panelTechnician->setText(line.technicianName);
    m_panelPart->setText(line.partDescription);
    m_panelLabour->setText(formatAmountTrimmed(line.serviceAmount + line.labourAmount));
    m_panelPrice->setText(formatAmountTrimmed(line.partPrice));
    m_panelService->setText(line.service);
    m_panelFault->setText(line.fault);
    m_statusChoice->clear();
    m_statusChoice->addItems(lineStatusTexts(m_mode));
    // The line's status is used directly as the index into lineStatusTexts(m_mode).
    m_statusChoice->setCurrentIndex(line.status);
    m_supplierChoice->setCurrentIndex(line.outsideParty ? 1 : 0);
    m_panelSupplierCode = line.outsidePartyCode;
    m_panelSupplierName.clear();
    m_panelFilling = false;
    setRefusesEscape(true);
    // Page, buttons, side bar, menu and tool bar are disabled, so only the panel can be used.
    // closeStatusPanel re-enables only m_page.
    for (QWidget *w : {m_page, m_bottom, m_sideBar, static_cast<QWidget *>(m_menu), static_cast<QWidget *>(m_toolBar)})
        w->setEnabled(false);
    m_statusPanel->setEnabled(true);
    placeOverLine(row);
    m_statusPanel->show();
    m_supplierChoice->setFocus();
}

// The status panel just below its line (above it when there is no room below).
void Tk9PresupuestoRMAForm::placeOverLine(int row)
{
    m_statusPanel->adjustSize();
    const QRect line = m_lines->visualItemRect(m_lines->item(row));
    const QPoint below = m_lines->viewport()->mapTo(this, line.bottomLeft());
    const QPoint above = m_lines->viewport()->mapTo(this, line.topLeft());
    int y = below.y() + 1;
    // Example: line bottom at y 500, panel 120 high, form 600 high. Then 501 + 120 > 600, so the
    // panel goes above the line.
    if (y + m_statusPanel->height() > height())
        y = above.y() - m_statusPanel->height() - 1;
    // The panel starts a quarter of the list's width to the right of the line's left edge. It is
    // clamped to stay inside the form; qMax(0, …) covers a panel wider than the form.
    const int x = qBound(0, below.x() + m_lines->viewport()->width() / 4, qMax(0, width() - m_statusPanel->width()));
    m_statusPanel->move(x, qMax(0, y));
    m_statusPanel->raise();
}

void Tk9PresupuestoRMAForm::closeStatusPanel()
{
    // The supplier panel is hidden even when the status panel is already closed.
    m_supplierPanel->hide();
    if (!m_statusPanel->isVisible())
        return;
    m_statusPanel->hide();
    m_panelRow = -1;
    setRefusesEscape(false);
    m_page->setEnabled(true);
    updateCommands();
    if (m_lines->isEnabled())
        m_lines->setFocus();
}

// Enter or Down on the status choice.
void Tk9PresupuestoRMAForm::applyStatusPanel()
{
    const int row = m_panelRow;
    StatusChoice choice;
    choice.status = m_statusChoice->currentIndex();
    choice.outsideParty = m_supplierChoice->currentIndex() == 1;
    // Supplier code and name are sent only when SI is chosen, so NO leaves them empty.
    if (choice.outsideParty) {
        choice.supplierCode = m_panelSupplierCode;
        choice.supplierName = m_panelSupplierName;
    }
    if (m_doc->lines().applyStatus(row, choice))
        refreshLines(row);
    closeStatusPanel();
    // The row is selected again after closing, because the panel may have left the list without a
    // current row.
    m_lines->setCurrentRow(row);
}

// ComboBTerceroCloseUp: "NO" forgets the supplier, "SI" asks for one.
void Tk9PresupuestoRMAForm::supplierChoiceChanged(int index)
{
    // Changes made while the panel is being filled, or while it is hidden, are ignored.
    if (m_panelFilling || !m_statusPanel->isVisible())
        return;
    if (index == 0) {
        m_panelSupplierCode.clear();
        m_panelSupplierName.clear();
        // Choosing NO may also change the status, as statusAfterNoSupplier decides from the
        // current one.
        m_statusChoice->setCurrentIndex(m_doc->lines().statusAfterNoSupplier(m_statusChoice->currentIndex()));
        return;
    }
    // The supplier panel opens with the code chosen so far and the placeholder name. The status
    // panel is disabled until the supplier panel is accepted or cancelled.
    m_supplierCode->setText(m_panelSupplierCode);
    m_supplierName->setText(PartEntry::dots());
    m_supplierWatcher->clearEdited();
    m_statusPanel->setEnabled(false);
    placePanel(m_supplierPanel);
    m_supplierPanel->show();
    m_supplierCode->setFocus();
}

void Tk9PresupuestoRMAForm::supplierLeft()
{
    // An empty code shows the placeholder name. A code with no supplier name is cleared.
    if (m_supplierCode->text().isEmpty()) {
        m_supplierName->setText(PartEntry::dots());
        return;
    }
    const std::optional<QString> name = m_doc->supplierName(m_supplierCode->text());
    if (!name) {
        m_supplierCode->clear();
        m_supplierName->setText(PartEntry::dots());
        return;
    }
    m_supplierName->setText(*name);
}

void Tk9PresupuestoRMAForm::supplierButton()
{
    Table suppliers;
    if (!openTable(suppliers, QStringLiteral("SProveedor"), false))
        return;
    QString code;
    // The code is only set when a supplier was actually chosen from the list. It is then looked up
    // as if typed, without the leave watcher counting it as an edit.
    if (!BuscarEnLista(*m_runner, suppliers, QStringLiteral("Listado de Proveedores"), code, listkind::Proveedores)
             .chosen)
        return;
    m_supplierCode->setText(code);
    m_supplierWatcher->clearEdited();
    supplierLeft();
}

// BAceptar3001Click.
void Tk9PresupuestoRMAForm::acceptSupplier()
{
    // A code typed and accepted at once is looked up first.
    if (!m_supplierCode->text().isEmpty() && m_supplierName->text() == PartEntry::dots())
        supplierLeft();
    // If the code is refused, the supplier panel stays open.
    if (!ServiceLines::acceptSupplierCode(m_supplierCode->text()))
        return;
    m_panelSupplierCode = m_supplierCode->text();
    // A name still showing the placeholder is stored as empty.
    m_panelSupplierName = m_supplierName->text() == PartEntry::dots() ? QString() : m_supplierName->text();
    m_supplierPanel->hide();
    m_statusPanel->setEnabled(true);
    m_supplierChoice->setFocus();
}

void Tk9PresupuestoRMAForm::cancelSupplier()
{
    m_supplierPanel->hide();
    m_statusPanel->setEnabled(true);
    m_supplierCode->clear();
    m_supplierName->setText(PartEntry::dots());
    // Cancelling sets the choice back to NO and clears the panel's code and name.
    m_supplierChoice->setCurrentIndex(0);
    m_supplierChoice->setFocus();
}

// "En Espera todos" (0), "Aprobar todos" (1), "Desaprobar todos" (2) on the product's lines.
void Tk9PresupuestoRMAForm::bulkStatus(int status)
{
    // Bulk statuses apply only in budget mode and never during a line modification. The current
    // row is kept after the refresh.
    if (m_mode != ServiceMode::Budget || isModifying())
        return;
    const int row = m_lines->currentRow();
    if (m_doc->lines().setShownStatus(status))
        refreshLines(row);
}

} // namespace k9
