// The tracking window over the open document, and over a stored document chosen on the
// "Consulta" page.
#include "service/ui/Tk9PresupuestoRMAForm.h"

#include "service/Tracking.h"
#include "service/ui/ServiceSearchPage.h"
#include "service/ui/Tk9SeguimientoForm.h"

#include <QComboBox>

namespace k9 {

// An open document whose RMA was found.
bool Tk9PresupuestoRMAForm::trackingAvailable() const
{
    return m_doc->isOpen() && m_doc->header().rmaFound;
}

bool Tk9PresupuestoRMAForm::runTracking(TrackingSession &session)
{
    if (!session.open(messages()))
        return false;
    Tk9SeguimientoForm form(session, this);
    form.exec();
    return true;
}

void Tk9PresupuestoRMAForm::openTracking()
{
    if (!trackingAvailable())
        return;
    ServiceHeader &h = m_doc->header();
    TrackingSource source;
    source.rma = h.rma;
    source.operationKey = h.storedKey;
    source.newDocument = m_doc->isNew();
    source.heldText = h.tracking;
    source.heldDate = h.lastTracking;
    source.productText = m_items->currentText();
    TrackingSession session(m_doc->database(), source);
    if (!runTracking(session))
        return;
    // A new document stores these at its save; a stored one has them written already.
    h.tracking = session.keptText();
    h.lastTracking = session.keptDate();
    updateCommands();
}

void Tk9PresupuestoRMAForm::connectSearchTracking()
{
    connect(m_searchPage, &ServiceSearchPage::trackingRequested, this, &Tk9PresupuestoRMAForm::openStoredTracking);
}

void Tk9PresupuestoRMAForm::openStoredTracking(qint64 key, const QString &rma, const QString &title)
{
    TrackingSource source;
    source.rma = rma;
    source.operationKey = key;
    source.newDocument = false;
    source.productText = title;
    TrackingSession session(m_doc->database(), source);
    runTracking(session);
}

} // namespace k9
