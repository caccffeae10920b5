// The supplier entries of the open service order.
#include "service/ui/Tk9PresupuestoRMAForm.h"

namespace k9 {

bool Tk9PresupuestoRMAForm::supplierDetailAvailable() const
{
    return false;
}

void Tk9PresupuestoRMAForm::openSupplierDetail()
{
}

} // namespace k9
