#pragma once

#include "controls/EForm.h"
#include "queries/consultation/ui/CodeLookupField.h"
#include "queries/consultation/ConsultaSearch.h"

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;

namespace k9 {

class BrowserRunner;
class TVorelDateEdit;
class TVorelEdit;

// "Filtros": the criteria of the consultation. The window loads it from its criteria, shows it
// modally and reads it back; "&Aceptar" closes it as it is, "&Cancelar" empties every field and
// box and closes it marked cancelled (the window then does not search).
class Tk9FiltroConsultaForm : public TEForm
{
    Q_OBJECT

public:
    // "Busqueda de Seriales" opened with the serial typed so far: the serial taken, or an
    // empty text when the search was left without a choice.
    using SerialSearch = std::function<QString(QWidget *owner, const QString &preset)>;

    explicit Tk9FiltroConsultaForm(QWidget *parent = nullptr);
    ~Tk9FiltroConsultaForm() override;

    // The lookups' browser (the lookup window when none is set).
    void setBrowserRunner(BrowserRunner *runner) { m_runner = runner; }
    void setSerialSearch(SerialSearch search) { m_serialSearch = std::move(search); }

    // The fields, names and boxes as `criteria` holds them; not cancelled.
    void load(const ConsultaCriteria &criteria);
    // What the fields hold now (a code with the name shown beside it; "..." is no name).
    ConsultaCriteria criteria() const;
    bool cancelled() const { return m_cancelled; }

public slots:
    void aceptar();  // "&Aceptar"
    void cancelar(); // "&Cancelar"

private:
    void buildWindow();
    CodeLookupField *addCodeField(QGridLayout *grid, int row, const QString &fieldName, const QString &caption,
                                  CodeLookup lookup);
    void chooseSerial();
    BrowserRunner &runner();

    BrowserRunner *m_runner = nullptr;
    std::unique_ptr<BrowserRunner> m_windowRunner;
    SerialSearch m_serialSearch;
    bool m_cancelled = false;

    CodeLookupField *m_employee = nullptr;       // EFTecnico
    CodeLookupField *m_hostProduct = nullptr;    // EFProducto
    CodeLookupField *m_serviceProduct = nullptr; // EFProducto2
    CodeLookupField *m_client = nullptr;         // EFCliente
    TVorelEdit *m_serial = nullptr;        // EFSerial
    QPushButton *m_serialButton = nullptr;
    TVorelDateEdit *m_issueFrom = nullptr;    // EDesde
    TVorelDateEdit *m_issueTo = nullptr;      // EHasta
    TVorelDateEdit *m_deliveryFrom = nullptr; // GDesde
    TVorelDateEdit *m_deliveryTo = nullptr;   // GHasta
    std::array<QCheckBox *, kConsultaBoxes> m_boxes{}; // CB1 to CB15
    QPushButton *m_aceptar = nullptr;
    QPushButton *m_cancelar = nullptr;
};

} // namespace k9
