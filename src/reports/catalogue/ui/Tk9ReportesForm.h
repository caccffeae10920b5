#pragma once

#include "controls/EForm.h"
#include "reports/catalogue/CatalogueRequest.h"

#include <memory>

namespace k9 {

class BrowserRunner;

// The report catalogue's window, one kind at a time ("RMA x Pagos" ... "Reporte General
// Inventario"): the kind's options page, "Filtros", and the report previewed, printed or
// written to a file. The rules are catalogue::buildCatalogueReport; the window shows them.
class Tk9ReportesForm : public TEForm
{
    Q_OBJECT

public:
    // Opens the kind's tables (the module connection with the company data attached); when
    // the engine fails, says "Se ha presentado un error durante la ejecución del programa : "...
    // and answers null.
    static Tk9ReportesForm *create(catalogue::ReportKind kind, QWidget *parent = nullptr);

    Tk9ReportesForm(catalogue::ReportKind kind, std::shared_ptr<Database> db, QWidget *parent = nullptr);
    ~Tk9ReportesForm() override;

    catalogue::ReportKind kind() const { return m_kind; }
    // What the options page and the kept filters ask for now.
    catalogue::CatalogueRequest request() const;
    const catalogue::CatalogueFilters &filters() const { return m_filters; }
    void setFilters(const catalogue::CatalogueFilters &filters) { m_filters = filters; }

    // The lookups' browser (the lookup window when none is set).
    void setBrowserRunner(BrowserRunner *runner) { m_runner = runner; }

public slots:
    void preliminar(); // "&Preliminar"
    void impresora();  // "&Impresora"
    void filtrar();    // "&Filtrar"
    void exportar();   // "&Exportar"
    void salir();      // "&Salir"

private:
    catalogue::ReportKind m_kind;
    std::shared_ptr<Database> m_db;
    catalogue::CatalogueFilters m_filters;
    BrowserRunner *m_runner = nullptr;
};

} // namespace k9
