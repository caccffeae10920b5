// The "Terceros" page of the service window: placed beside the document page, shown by the
// side bar's "Terceros" item and the tool button "Terceros" while no document is open.
#include "service/ui/Tk9PresupuestoRMAForm.h"

#include "service/ServiceDocument.h"
#include "service/ui/SupplierSearchPage.h"

#include <QAction>
#include <QToolButton>

namespace k9 {

bool Tk9PresupuestoRMAForm::supplierSearchAvailable() const
{
    return m_mode == ServiceMode::Service && !m_doc->isOpen();
}

void Tk9PresupuestoRMAForm::buildSupplierSearchPage()
{
    if (m_mode != ServiceMode::Service)
        return;
    m_supplierPage = new SupplierSearchPage(m_doc->database(), m_rmaDir, m_dataDir, this);
    m_supplierPage->setBrowserRunner(m_runner);
    m_supplierPage->hide();
    placeBesidePages(m_supplierPage);
    connect(m_thirdPartiesItem, &QToolButton::clicked, this, [this] { showSidePage(SidePage::Suppliers); });
    connect(m_tThirdParties, &QAction::triggered, this, [this] { showSidePage(SidePage::Suppliers); });
}

} // namespace k9
