#pragma once

// How a long search shows that it runs and lets the user stop it. A window answers with its
// "Buscando...." panel and progress meter; tests answer with a script.

namespace k9 {

class SearchMonitor
{
public:
    virtual ~SearchMonitor() = default;
    // The "Buscando...." panel (and the meter) shown or hidden.
    virtual void showPanel(bool shown) { (void)shown; }
    virtual void progress(int percent) { (void)percent; }
    // Whether the user pressed Esc or clicked the panel since the last call.
    virtual bool stopRequested() { return false; }
};

// A stop request pending on `monitor` asks "Desea cancelar la busqueda?" with the panel hidden:
// Yes answers true; No shows the panel again and answers false.
bool stopAsked(SearchMonitor &monitor);

} // namespace k9
