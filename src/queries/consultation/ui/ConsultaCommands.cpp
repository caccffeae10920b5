// The commands of the consultation's pop-up menus: the item views, the call log, the log and
// tracking, the annulment.
#include "queries/consultation/ui/Tk9ConsultaRMAForm.h"

namespace k9 {

void Tk9ConsultaRMAForm::viewItem(int) {}

void Tk9ConsultaRMAForm::openContacts(int) {}

void Tk9ConsultaRMAForm::openLog() {}

void Tk9ConsultaRMAForm::openTracking(int) {}

void Tk9ConsultaRMAForm::voidDocument() {}

} // namespace k9
