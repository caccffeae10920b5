// The supplier entries of the open service order.
#include "service/ui/Tk9PresupuestoRMAForm.h"

#include "controls/VorelList.h"
#include "service/ui/Tk9DetalleTerceroForm.h"

namespace k9 {

// Service mode, a document open, and the selected line sent to an outside supplier.
bool Tk9PresupuestoRMAForm::supplierDetailAvailable() const
{
    if (m_mode != ServiceMode::Service || !m_doc->isOpen())
        return false;
    const int row = selectedLine();
    const QList<TPresupuesto> shown = m_doc->lines().shownLines();
    return row >= 0 && row < shown.size() && ServiceLines::namesSupplier(shown.at(row), shown.at(row).outsidePartyCode);
}

// "&Detalle T.": the entries are edited over the window; closing it may change the statuses
// of the lines sent, so the lines and totals are shown again.
void Tk9PresupuestoRMAForm::openSupplierDetail()
{
    if (!supplierDetailAvailable())
        return;
    const int row = selectedLine();
    Tk9DetalleTerceroForm form(*m_doc, *m_runner, this);
    if (!form.prepare())
        return;
    form.exec();
    refreshLines(row);
    updateCommands();
}

} // namespace k9
