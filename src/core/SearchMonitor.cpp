/*
 * Turns a pending stop request into the cancel question, hiding the panel while asking and showing
 * it again only when the answer is No.
 */
#include "core/SearchMonitor.h"

#include "core/Messages.h"

namespace k9 {

bool stopAsked(SearchMonitor &monitor)
{
    if (!monitor.stopRequested())
        return false;
    monitor.showPanel(false);
    if (messages().ask(QStringLiteral("Desea cancelar la busqueda?")))
        return true;
    monitor.showPanel(true);
    return false;
}

} // namespace k9
