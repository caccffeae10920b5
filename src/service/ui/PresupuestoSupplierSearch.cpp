// The "Terceros" page of the service window.
#include "service/ui/Tk9PresupuestoRMAForm.h"

namespace k9 {

bool Tk9PresupuestoRMAForm::supplierSearchAvailable() const
{
    return false;
}

void Tk9PresupuestoRMAForm::buildSupplierSearchPage()
{
}

} // namespace k9
