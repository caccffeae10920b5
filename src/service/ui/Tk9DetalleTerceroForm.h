#pragma once

#include "controls/EForm.h"
#include "service/SupplierEntries.h"

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace k9 {

class BrowserRunner;
class ServiceDocument;
class TMemoVorel;
class TVorelDateEdit;
class TVorelEdit;

namespace receptionui {
class LeaveWatcher;
}

namespace reports {
class ReportLayout;
}

// "Detalle Items Terceros": the supplier entries of the open service order, one at a time
// through the selector; "&Guardar" keeps the fields in the entry, "&D. Salida" keeps them and
// previews the entry's dispatch note, and closing sets the statuses of the lines sent (the
// rules live in SupplierEntries). The document must be opened with SupplierEntries::open()
// first (the window does it through run()).
class Tk9DetalleTerceroForm : public TEForm
{
    Q_OBJECT

public:
    // Lays the dispatch note out and shows it; the progress window and the preview unless set.
    using NotePreview = std::function<void(reports::ReportLayout &note, QWidget *owner)>;

    Tk9DetalleTerceroForm(ServiceDocument &document, BrowserRunner &runner, QWidget *parent = nullptr);
    ~Tk9DetalleTerceroForm() override;

    void setNotePreview(NotePreview preview) { m_preview = std::move(preview); }
    SupplierEntries &entries() { return m_entries; }

    // Opens the entries (dispatch number, counts) and shows the first one; false, after the
    // message, when they cannot be opened.
    bool prepare();

public slots:
    void saveEntry();      // "&Guardar"
    void dispatchNote();   // "&D. Salida"

protected:
    void done(int result) override;

private:
    void buildWindow();
    void showEntry(int index);
    SupplierEntryView fieldsView() const;
    void responsibleLeft();
    void responsibleButton();

    ServiceDocument &m_document;
    BrowserRunner &m_runner;
    SupplierEntries m_entries;
    NotePreview m_preview;
    bool m_closed = false;

    QLabel *m_rma = nullptr;            // LRMA
    QLabel *m_number = nullptr;         // LDocumento
    QLabel *m_dispatch = nullptr;       // LDespacho
    QComboBox *m_selector = nullptr;    // ComboTerceros
    QLabel *m_items = nullptr;          // LNroItems
    TVorelEdit *m_responsible = nullptr; // EResponsable
    receptionui::LeaveWatcher *m_responsibleWatcher = nullptr;
    QPushButton *m_responsibleButton = nullptr;
    QLabel *m_responsibleName = nullptr; // LResponsable
    TVorelDateEdit *m_departure = nullptr; // EFechaSalida
    TVorelDateEdit *m_return = nullptr;    // EFechaEntrega
    QComboBox *m_departureState = nullptr; // ComboStSalida
    QComboBox *m_returnState = nullptr;    // ComboStEntrega
    TMemoVorel *m_detail = nullptr;        // MDetalle
    QWidget *m_fields = nullptr;
    QPushButton *m_bGuardar = nullptr;
    QPushButton *m_bSalida = nullptr;
    QPushButton *m_bSalir = nullptr;
};

} // namespace k9
