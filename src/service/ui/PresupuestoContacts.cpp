// The contact log of the open document.
#include "service/ui/Tk9PresupuestoRMAForm.h"

#include "controls/VorelEdit.h"
#include "service/ui/Tk9ContactoForm.h"

#include <QLabel>

namespace k9 {

// The calls belong to an open document whose RMA was found.
bool Tk9PresupuestoRMAForm::contactsAvailable() const
{
    return m_doc->isOpen() && m_doc->header().rmaFound;
}

// "C&ontacto": the document takes the "Contactado" state back whichever way the window
// closed, and its calls only after "&Aceptar". A document that can no longer be saved shows
// its calls read-only.
void Tk9PresupuestoRMAForm::openContacts()
{
    if (!contactsAvailable())
        return;
    ServiceHeader &h = m_doc->header();
    Tk9ContactoForm form(this);
    form.setContact(m_contact->text(), m_phone->text());
    form.setEntries(h.contacts, h.contacted);
    form.setReadOnly(!m_doc->isEditable());
    form.exec();
    h.contacted = form.contacted();
    if (form.accepted())
        h.contacts = form.entries();
    showContactStatus();
    updateCommands();
}

void Tk9PresupuestoRMAForm::showContactStatus()
{
    const bool contacted = m_doc->header().contacted;
    m_contactStatus->setText(contacted ? QStringLiteral("Contactado") : QStringLiteral("No Contactado"));
    m_contactStatus->setStyleSheet(contacted ? QStringLiteral("color: green") : QStringLiteral("color: red"));
}

} // namespace k9
