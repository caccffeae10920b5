#pragma once

#include "controls/EForm.h"
#include "reports/catalogue/CatalogueRequest.h"

#include <functional>
#include <map>
#include <memory>

class QLabel;
class QPushButton;

namespace k9 {

class BrowserRunner;
class CodeLookupField;
class TVorelEdit;
struct SerialSearchChoice;

namespace catalogue {
enum class FilterField;
}

// "Filtros" of the report catalogue: the fields of one kind, stacked from the top. Loaded
// from the kept filters; "&Aceptar" closes it accepted (the caller keeps filters()), any other
// way out discards what was typed.
class Tk9RFiltrosForm : public TEForm
{
    Q_OBJECT

public:
    // "Busqueda de Seriales" opened with the serial typed so far; the serial and its
    // product-source flag are taken from a choice that was not cancelled.
    using SerialSearch = std::function<SerialSearchChoice(QWidget *owner, const QString &typed)>;

    // `budgets`: the options page's " Tipo de Transacción " is "Presupuestos" (the operation
    // field then looks up budgets, "Doc. Presupuesto"; else service orders, "Doc. Servicio").
    Tk9RFiltrosForm(catalogue::ReportKind kind, bool budgets, const catalogue::CatalogueFilters &kept,
                    QWidget *parent = nullptr);
    ~Tk9RFiltrosForm() override;

    // The lookups' browser (the lookup window when none is set).
    void setBrowserRunner(BrowserRunner *runner) { m_runner = runner; }
    // The serial search (the search window when none is set).
    void setSerialSearch(SerialSearch search) { m_serialSearch = std::move(search); }

    // What the fields hold now; the fields the kind does not show keep the kept values.
    catalogue::CatalogueFilters filters() const;
    bool accepted() const { return m_accepted; }

    void done(int result) override;

public slots:
    void aceptar(); // "&Aceptar"

private:
    void buildWindow();
    void placeFields();
    void load(const catalogue::CatalogueFilters &filters);
    void productChosen(bool host);
    void chooseSerial();
    BrowserRunner &runner();

    catalogue::ReportKind m_kind;
    bool m_budgets;
    catalogue::CatalogueFilters m_kept;
    bool m_fromHost = false;
    BrowserRunner *m_runner = nullptr;
    std::unique_ptr<BrowserRunner> m_windowRunner;
    SerialSearch m_serialSearch;
    bool m_accepted = false;

    std::map<catalogue::FilterField, CodeLookupField *> m_codes; // every field but the serial
    TVorelEdit *m_serial = nullptr;                              // EFSerial
    QPushButton *m_serialButton = nullptr;
    QLabel *m_serialCaption = nullptr;
    QPushButton *m_aceptar = nullptr;
};

} // namespace k9
