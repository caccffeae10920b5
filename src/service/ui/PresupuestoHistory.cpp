// The product history of the selected product.
#include "service/ui/Tk9PresupuestoRMAForm.h"

namespace k9 {

bool Tk9PresupuestoRMAForm::historyAvailable() const
{
    return false;
}

void Tk9PresupuestoRMAForm::openHistory()
{
}

} // namespace k9
