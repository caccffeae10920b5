// The contact log of the open document.
#include "service/ui/Tk9PresupuestoRMAForm.h"

namespace k9 {

bool Tk9PresupuestoRMAForm::contactsAvailable() const
{
    return false;
}

void Tk9PresupuestoRMAForm::openContacts()
{
}

} // namespace k9
