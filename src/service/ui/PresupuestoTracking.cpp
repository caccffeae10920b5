// The tracking window over the open document.
#include "service/ui/Tk9PresupuestoRMAForm.h"

namespace k9 {

bool Tk9PresupuestoRMAForm::trackingAvailable() const
{
    return false;
}

void Tk9PresupuestoRMAForm::openTracking()
{
}

} // namespace k9
