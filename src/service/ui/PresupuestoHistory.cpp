// The product history of the selected product.
#include "service/ui/Tk9HitorialProductosForm.h"
#include "service/ui/Tk9PresupuestoRMAForm.h"

namespace k9 {

bool Tk9PresupuestoRMAForm::historyAvailable() const
{
    const ServiceLines &lines = m_doc->lines();
    const int product = lines.selectedProduct();
    return m_doc->isOpen() && product >= 0 && product < lines.products().size();
}

// The history of the selected product's serial, searched at once.
void Tk9PresupuestoRMAForm::openHistory()
{
    if (!historyAvailable())
        return;
    const TProductos product = m_doc->lines().products().at(m_doc->lines().selectedProduct());
    Tk9HitorialProductosForm window(HistoryMode::BySerial, m_doc->database(), this);
    if (m_historyHook)
        m_historyHook(window);
    window.showProduct(product.serial, product.productCode, product.fromHost, product.description);
    window.exec();
}

} // namespace k9
