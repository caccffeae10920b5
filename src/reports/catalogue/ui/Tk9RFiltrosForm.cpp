#include "reports/catalogue/ui/Tk9RFiltrosForm.h"

namespace k9 {

Tk9RFiltrosForm::Tk9RFiltrosForm(catalogue::ReportKind kind, bool budgets, const catalogue::CatalogueFilters &kept,
                                 QWidget *parent)
    : TEForm(parent), m_kind(kind), m_budgets(budgets), m_filters(kept)
{
}

Tk9RFiltrosForm::~Tk9RFiltrosForm() = default;

void Tk9RFiltrosForm::aceptar()
{
    m_accepted = true;
    accept();
}

} // namespace k9
