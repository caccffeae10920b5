#pragma once

#include "controls/EForm.h"
#include "core/Records.h"
#include "data/TableUseLock.h"
#include "queries/consultation/ConsultaSearch.h"

#include <memory>

class QAction;
class QFrame;
class QPoint;
class QCheckBox;
class QHeaderView;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;

namespace k9 {

class BrowserRunner;
class ColumnFitter;
class TVorelEdit;
class TVorelList;
class Tk9FiltroConsultaForm;
namespace receptionui {
class LeaveWatcher;
}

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
    TableUseLock m_itemsInUse; // held shared: the item table is not restructured meanwhile

    // ---- window ----
public:
    // The code lookups' browser (the lookup window when none is set), here and in the filters.
    void setBrowserRunner(BrowserRunner *runner);
    Tk9FiltroConsultaForm *filterDialog() const { return m_filter; }

public slots:
    void buscar();     // "&Buscar"
    void cancelar();   // "&Cancelar"
    void filtrar();    // "&Filtrar"
    void imprimir();   // "&Imprimir"
    void preliminar(); // "&Preliminar"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Layout (ConsultaLayout.cpp)
    void buildWindow();
    QWidget *buildTopBar();
    QWidget *buildLists();
    QWidget *buildButtons();
    void buildMenus();
    void buildSearchPanel();
    // The window's state shown
    void chooseDocument(bool fromButton);
    void showDocuments();
    void showDocumentRow(int row);
    void selectDocument(int row);
    void showAmounts(const TDoc *doc);
    void showAmountTexts(const QStringList &texts);
    void showCount(int documents);
    void showFilterStatus();
    void clearItems();
    void headerClicked(int section);
    void showSortMark();
    void documentMenu(const QPoint &at);
    void itemMenu(const QPoint &at);
    void enableMenus(const TDoc *doc);
    BrowserRunner &runner();
    // "DETALLE CONSULTA" (ConsultaPrint.cpp)
    void buildPrintPanel();
    void openPrintPanel(bool preview);
    void acceptPrintPanel();
    void closePrintPanel();
    void setPrintLocked(bool locked);

    BrowserRunner *m_runner = nullptr;
    std::unique_ptr<BrowserRunner> m_windowRunner;
    Tk9FiltroConsultaForm *m_filter = nullptr; // kept for the life of the window
    int m_selectedRow = -1;
    QList<TProductos> m_shownItems;            // the selected document's items, as listed

    QWidget *m_topBar = nullptr;
    TVorelEdit *m_rma = nullptr;               // ERMA
    receptionui::LeaveWatcher *m_rmaWatcher = nullptr;
    QPushButton *m_rmaButton = nullptr;
    QWidget *m_page = nullptr;                 // lists, amounts and buttons
    QHeaderView *m_documentsHeader = nullptr;
    TVorelList *m_documents = nullptr;         // ListaConsultaDoc
    ColumnFitter *m_documentsColumns = nullptr;
    QHeaderView *m_itemsHeader = nullptr;
    TVorelList *m_items = nullptr;             // ListaConsultaProd
    ColumnFitter *m_itemsColumns = nullptr;
    QLabel *m_reviewAmount = nullptr;          // "Monto Revisión : "
    QLabel *m_serviceAmount = nullptr;         // "Monto Servicio : "
    QLabel *m_advanceAmount = nullptr;         // "Pago Adelanto : "
    QLabel *m_count = nullptr;                 // "Registros :" + n
    QPushButton *m_bBuscar = nullptr;
    QPushButton *m_bCancelar = nullptr;
    QPushButton *m_bFiltrar = nullptr;
    QPushButton *m_bImprimir = nullptr;
    QPushButton *m_bPreliminar = nullptr;
    QPushButton *m_bSalir = nullptr;
    QLabel *m_filterStatus = nullptr;          // the status bar's fourth panel
    QProgressBar *m_meter = nullptr;
    QFrame *m_searchPanel = nullptr;           // "Buscando...."
    QMenu *m_documentMenu = nullptr;
    QAction *m_logAction = nullptr;            // "&Log RMA"
    QAction *m_contactBudget = nullptr;        // "C&ontacto" > "Presupuesto"
    QAction *m_contactService = nullptr;       // "C&ontacto" > "Garantia y/o Servicio"
    QAction *m_trackingBudget = nullptr;       // "Seguimiento y Tareas" > "Presupuesto"
    QAction *m_trackingService = nullptr;      // "Seguimiento y Tareas" > "Garantia y/o Servicio"
    QAction *m_voidAction = nullptr;           // "&Anular RMA"
    QMenu *m_itemMenu = nullptr;               // "&Ver"
    QFrame *m_printPanel = nullptr;            // "DETALLE CONSULTA"
    QCheckBox *m_detailProducts = nullptr;     // "Detallar Productos"
    bool m_printPreview = false;

private:

    // ---- commands ----
    // "Detalle Recepción": the received item read-only in the kept item window (one of this
    // window's own when the program keeps none).
    void showReceivedItem(const TProductos &item);
    // The tracking window over the document's log, or over an operation's notes and the task.
    void showTracking(const struct ConsultaTrackingView &view);
    class Tk9DetalleRecepcionForm *m_ownDetail = nullptr; // a child of this window
};

} // namespace k9
