#pragma once

#include "controls/EForm.h"
#include "reports/catalogue/CatalogueRequest.h"

#include <functional>
#include <memory>

namespace k9 {

class BrowserRunner;

// "Filtros" of the report catalogue: the fields of one kind, stacked from the top. Loaded
// from the kept filters; "&Aceptar" closes it accepted (the caller keeps filters()), any other
// way out discards what was typed.
class Tk9RFiltrosForm : public TEForm
{
    Q_OBJECT

public:
    // `budgets`: the options page's " Tipo de Transacción " is "Presupuestos" (the operation
    // field then looks up budgets, "Doc. Presupuesto"; else service orders, "Doc. Servicio").
    Tk9RFiltrosForm(catalogue::ReportKind kind, bool budgets, const catalogue::CatalogueFilters &kept,
                    QWidget *parent = nullptr);
    ~Tk9RFiltrosForm() override;

    // The lookups' browser (the lookup window when none is set).
    void setBrowserRunner(BrowserRunner *runner) { m_runner = runner; }

    // What the fields hold now.
    catalogue::CatalogueFilters filters() const { return m_filters; }
    bool accepted() const { return m_accepted; }

public slots:
    void aceptar(); // "&Aceptar"

private:
    catalogue::ReportKind m_kind;
    bool m_budgets;
    catalogue::CatalogueFilters m_filters;
    BrowserRunner *m_runner = nullptr;
    bool m_accepted = false;
};

} // namespace k9
