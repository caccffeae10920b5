// The commands of the consultation's pop-up menus: the item views, the call log, the log and
// tracking, the annulment. ConsultaActions decides and writes; these slots open the windows.
#include "queries/consultation/ui/Tk9ConsultaRMAForm.h"

#include "queries/consultation/ConsultaActions.h"
#include "reception/StoredReceptions.h"
#include "reception/ui/KeptItemDetail.h"
#include "reception/ui/Tk9DetalleRecepcionForm.h"
#include "service/ui/Tk9ContactoForm.h"
#include "service/ui/Tk9HitorialProductosForm.h"
#include "service/ui/Tk9SeguimientoForm.h"

namespace k9 {

// Shows a view of the selected item; tag is the "Ver" entry's index taken as a ConsultaView. After
// a history window closes, applyApproval works on a copy of the document with the window's
// outcome, and documentChanged receives the copy only when it reports a change.
void Tk9ConsultaRMAForm::viewItem(int tag)
{
    ConsultaActions actions(m_db);
    const TProductos *item = selectedItem();
    // ConsultaActions judges whether an item is selected; a refusal ends the command here.
    if (!actions.itemChosen(item))
        return;
    const TDoc *doc = selectedDocument();
    if (!doc)
        return;
    if (tag == int(ConsultaView::Reception)) {
        showReceivedItem(*item);
        return;
    }
    const auto view = actions.historyView(ConsultaView(tag), *doc, *item);
    if (!view)
        return;
    Tk9HitorialProductosForm window(view->input.mode, m_db, this);
    window.setStatusCommandsAllowed(view->statusCommandsAllowed);
    window.showItem(view->input);
    window.exec();
    // A copy, so the listed document changes only through documentChanged.
    TDoc changed = *doc;
    if (actions.applyApproval(changed, *view, window.outcome()))
        documentChanged(changed);
}

// Uses the kept detail form when keptItemDetail gives one; otherwise m_ownDetail is created once,
// as a child of this window, and reused afterwards.
void Tk9ConsultaRMAForm::showReceivedItem(const TProductos &item)
{
    Tk9DetalleRecepcionForm *detail = keptItemDetail();
    if (!detail) {
        if (!m_ownDetail)
            m_ownDetail = new Tk9DetalleRecepcionForm(this);
        detail = m_ownDetail;
    }
    // The item is read again by its key from the stored receptions (an empty directory when there
    // is no database), so an item removed since the list was filled is reported instead of shown.
    const std::optional<TRMAReg> received =
        StoredReceptions(m_db ? m_db->directory() : QString()).item(item.itemKey, detail->definitions());
    if (!received) {
        messages().inform(QStringLiteral("El ítem seleccionado ya no existe."));
        return;
    }
    detail->run(*received, Tk9DetalleRecepcionForm::ItemMode::Existing, false, QStringLiteral("Modo Lectura"));
}

void Tk9ConsultaRMAForm::openContacts(int tag)
{
    const TDoc *doc = selectedDocument();
    if (!doc)
        return;
    ConsultaActions actions(m_db);
    // tag is 0 for the budget and 1 for guarantee or service, as buildMenus connects them.
    const auto view = actions.contactView(ConsultaChoice(tag), *doc);
    if (!view)
        return;
    Tk9ContactoForm window(this);
    window.setEntries(view->operation.calls, view->operation.contacted);
    window.setContact(view->contactName, view->contactPhone);
    window.setHeading(view->heading);
    window.setReadOnly(view->readOnly);
    window.exec();
    TDoc changed = *doc;
    // The window's contacted flag, acceptance and entries go back together; documentChanged runs
    // only when applyContacts reports a change.
    if (actions.applyContacts(changed, *view, {window.contacted(), window.accepted(), window.entries()}))
        documentChanged(changed);
}

void Tk9ConsultaRMAForm::openLog()
{
    const TDoc *doc = selectedDocument();
    if (!doc)
        return;
    if (const auto view = ConsultaActions(m_db).logView(*doc))
        showTracking(*view);
}

void Tk9ConsultaRMAForm::openTracking(int tag)
{
    const TDoc *doc = selectedDocument();
    if (!doc)
        return;
    if (const auto view = ConsultaActions(m_db).trackingView(ConsultaChoice(tag), *doc))
        showTracking(*view);
}

// Nothing opens if the session fails to open. A log-only view shows just the log; any other hides
// the log tab.
void Tk9ConsultaRMAForm::showTracking(const ConsultaTrackingView &view)
{
    TrackingSession session(m_db, view.source);
    if (!session.open())
        return;
    Tk9SeguimientoForm window(session, this);
    if (view.logOnly)
        window.showLogOnly();
    else
        window.setTabHidden(Tk9SeguimientoForm::LogTab, true);
    window.setTitle(session.title());
    window.exec();
}

void Tk9ConsultaRMAForm::voidDocument()
{
    const TDoc *doc = selectedDocument();
    if (!doc)
        return;
    TDoc changed = *doc;
    if (ConsultaActions(m_db).voidDocument(changed))
        documentChanged(changed);
}

} // namespace k9
