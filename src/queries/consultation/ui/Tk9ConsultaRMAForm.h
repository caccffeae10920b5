#pragma once

#include "controls/EForm.h"
#include "core/Records.h"
#include "queries/consultation/ConsultaSearch.h"

#include <memory>

namespace k9 {

// "Consulta Documentos": the stored receptions found by the filters, the items and amounts of
// the selected one, and the commands on them (detail, budget and service views, call log,
// log and tracking, annulment, print). The rules are ConsultaSearch's and
// ConsultaActions'; the window shows them.
class Tk9ConsultaRMAForm : public TEForm
{
    Q_OBJECT

public:
    // `db`: the module connection with the company data directory attached; the workspace's
    // when null.
    explicit Tk9ConsultaRMAForm(QWidget *parent = nullptr, std::shared_ptr<Database> db = nullptr);
    ~Tk9ConsultaRMAForm() override;

    ConsultaSearch &search() { return *m_search; }

    // The document row selected in the list and the item selected in the item list; nullptr
    // when none.
    const TDoc *selectedDocument() const;
    int selectedDocumentRow() const;
    const TProductos *selectedItem() const;
    // The selected document changed by a command (annulled, contacted, approved): the search's
    // row replaced and the list, menus and amounts shown again.
    void documentChanged(const TDoc &doc);

public slots:
    // ---- The commands of the pop-up menus (ConsultaCommands.cpp) ----------------------------
    // "&Ver": 0 "Detalle Recepción", 1 "Presupuesto", 2 "Garantía y/o Servicio".
    void viewItem(int tag);
    // "C&ontacto": 0 "Presupuesto", 1 "Garantia y/o Servicio".
    void openContacts(int tag);
    // "&Log RMA".
    void openLog();
    // "Seguimiento y Tareas": 0 "Presupuesto", 1 "Garantia y/o Servicio".
    void openTracking(int tag);
    // "&Anular RMA".
    void voidDocument();

private:
    std::shared_ptr<Database> m_db;
    std::unique_ptr<ConsultaSearch> m_search;

    // ---- window ----

    // ---- commands ----
    // "Detalle Recepción": the received item read-only in the kept item window (one of this
    // window's own when the program keeps none).
    void showReceivedItem(const TProductos &item);
    // The tracking window over the document's log, or over an operation's notes and the task.
    void showTracking(const struct ConsultaTrackingView &view);
    class Tk9DetalleRecepcionForm *m_ownDetail = nullptr; // a child of this window
};

} // namespace k9
