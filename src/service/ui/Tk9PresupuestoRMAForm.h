#pragma once

#include "controls/EForm.h"
#include "service/PartLookup.h"
#include "service/ServiceDocument.h"

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QHeaderView;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;
class QToolButton;

namespace k9 {

class BrowserRunner;
class PaymentStep;
class PrintStep;
class Table;
class TMemoVorel;
class TVorelDateEdit;
class TVorelEdit;
class TVorelList;
class TVorelNumberEdit;
class ServiceSearchPage;
class Tk9DetalleRecepcionForm;

class ColumnFitter;

namespace receptionui {
class ChangePanel;
class LeaveWatcher;
}

// The budget ("Presupuestos") and service order window: one document of the mode at a time,
// attached to a received RMA, with its received products, their lines, the line statuses and
// the totals of the mode. The rules live in ServiceDocument, ServiceLines and PartLookup; the
// window shows them and hands them what is typed.
//
// Who creates the window may give it the display of the lookup browser and the serial
// choice ("Producto con Serial"); the real windows are used otherwise.
class Tk9PresupuestoRMAForm : public TEForm
{
    Q_OBJECT

public:
    // Opens the serial window over the offered serials, starting from the one chosen; answers
    // the choice it closed with.
    using SerialChooser = std::function<TSerial(QWidget *owner, const QList<TSerial> &offered, const TSerial &chosen)>;

    // `serviceCaption` is the window's caption in service mode (the product title). The
    // module's tables are read from `rmaDir` and the company's from `dataDir` (the
    // workspace's DirRMA and DirDatos when empty).
    Tk9PresupuestoRMAForm(ServiceMode mode, const QString &serviceCaption, QWidget *parent = nullptr,
                          const QString &rmaDir = QString(), const QString &dataDir = QString());
    ~Tk9PresupuestoRMAForm() override;

    void setBrowserRunner(BrowserRunner *runner);
    void setSerialChooser(SerialChooser chooser) { m_serialChooser = std::move(chooser); }
    // The payment window and the print formats a save uses (the real ones unless given).
    void setPaymentStep(PaymentStep *step) { m_paymentStep = step; }
    void setPrintStep(PrintStep *step) { m_printStep = step; }
    // Called after a service order is totalized when FC_VISUALIZARCITA asks for the
    // appointments of its RMA and first product; nothing happens while unset.
    using TasksHook = std::function<void(const QString &rma, const TProductos &product)>;
    void setTasksHook(TasksHook hook) { m_tasksHook = std::move(hook); }
    // "&Prog. Tareas": opens the scheduling window over this one; the command waits while unset.
    using ScheduleHook = std::function<void(QWidget *owner)>;
    void setScheduleHook(ScheduleHook hook);

    ServiceDocument &document() { return *m_doc; }
    const PartEntry &partEntry() const { return m_part; }
    // The row of the line list that is selected; -1 when none.
    int selectedLine() const;
    bool isModifying() const { return m_modifyRow >= 0; }
    bool statusPanelOpen() const;

public slots:
    // "&Insertar" (0) and "&Borrar" (2).
    void lineCommand(int tag);
    void modifyLine();
    // "&Aceptar" (4) and "&Cancelar" (5) of a modification.
    void endModify(int tag);
    // BGuardar012Click: "&Guardar" (0), "&Totalizar" (1) and "C&argar" (2).
    void documentCommand(int tag);
    // TBotonPresupuestoClick: the stored documents of the mode, browsed; with `reprint` the
    // one chosen is printed again.
    void browseDocuments(bool reprint);
    // "&Cancelar" of the document.
    void cancelDocument();
    void showItemDetail();
    // The companion windows of the document page, one file each.
    void openTracking();       // "Se&guimiento", "&Seguimiento" (PresupuestoTracking.cpp)
    void openContacts();       // "C&ontacto", "&Contacto" (PresupuestoContacts.cpp)
    void openSupplierDetail(); // "&Detalle T." (PresupuestoSuppliers.cpp)
    void openHistory();        // "&Historial" (PresupuestoHistory.cpp)

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Layout
    void buildWindow();
    QWidget *buildSideBar();
    QWidget *buildHeader();
    QWidget *buildTotals();
    QWidget *buildEntry();
    QWidget *buildLineList();
    QWidget *buildLineCommands();
    QWidget *buildBottomButtons();
    void buildToolBar();
    void buildMenu();
    void buildStatusPanel();
    void buildSupplierPanel();
    void applyModeTexts();
    void connectSignals();
    void placePanel(QWidget *panel);
    // The "Consulta" page (PresupuestoSearch.cpp)
    void buildSearchPage();
    // The "Terceros" page (PresupuestoSupplierSearch.cpp)
    void buildSupplierSearchPage();

    // Whether each companion command may run now (each in its own file); read by
    // updateCompanionCommands(), which updateCommands() calls.
    bool trackingAvailable() const;
    bool contactsAvailable() const;
    bool supplierDetailAvailable() const;
    bool historyAvailable() const;
    bool supplierSearchAvailable() const;
    void updateCompanionCommands();

    // Document state and display
    void showEmpty();
    void showDocument();
    void showHeader();
    void showProducts();
    void productChanged(int index);
    void refreshLines(int select = -1);
    void showTotals();
    void updateCommands();
    void setLocked(bool locked);

    // Attach
    void rmaLeft();
    void rmaButton();
    void sourceBudgetLeft();
    void sourceBudgetButton();
    void attached(ServiceDocument::Attach result);
    bool openTable(Table &table, const QString &name, bool moduleDir);

    // Entry area
    void technicianLeft();
    void technicianButton();
    void partLeft();
    void partButton();
    void lookUpPart(const QString &code);
    void showPart();
    void detailChosen(int index);
    void chooseSerial();
    LineEntry entryFromFields() const;
    void showEntry(const LineEntry &entry);
    void resetEntry(bool keepTechnician);

    // Line commands
    void insertLine();
    void removeLine();

    // Status and supplier panels, bulk statuses
    void openStatusPanel();
    void placeOverLine(int row);
    void closeStatusPanel();
    void applyStatusPanel();
    void supplierChoiceChanged(int index);
    void supplierLeft();
    void supplierButton();
    void acceptSupplier();
    void cancelSupplier();
    void bulkStatus(int status);
    void browseReceptions();
    void saveDocument(int tag);
    void loadPending();
    qint64 chooseOperation(const BrowserFilter &filter);
    void closeChangePanel();

    ServiceMode m_mode;
    ServiceModeTexts m_texts;
    std::unique_ptr<ServiceDocument> m_doc;
    PartLookup m_lookup;
    PartEntry m_part;
    TSerial m_serial{QString(), -1};
    int m_modifyRow = -1;
    int m_panelRow = -1;
    bool m_panelFilling = false;
    QString m_panelSupplierCode;
    QString m_panelSupplierName;
    QString m_rmaDir;
    QString m_dataDir;
    BrowserRunner *m_runner = nullptr;
    std::unique_ptr<BrowserRunner> m_windowRunner;
    SerialChooser m_serialChooser;
    std::unique_ptr<Tk9DetalleRecepcionForm> m_ownDetail;
    PaymentStep *m_paymentStep = nullptr;
    std::unique_ptr<PaymentStep> m_windowPayment;
    PrintStep *m_printStep = nullptr;
    std::unique_ptr<PrintStep> m_windowPrint;
    TasksHook m_tasksHook;
    ScheduleHook m_scheduleHook;
    receptionui::ChangePanel *m_changePanel = nullptr;

    // ---- Tracking window ----
    // Opens `session` (the RMA searched first) and shows the tracking window over it modally;
    // answers whether it opened.
    bool runTracking(class TrackingSession &session);
    // "&Seguimiento" of the "Consulta" page's document list (called by buildSearchPage()).
    void connectSearchTracking();
    void openStoredTracking(qint64 key, const QString &rma, const QString &title);

    // ---- Contact log ----
    // LStatusCont: "Contactado" in green or "No Contactado" in red.
    void showContactStatus();

    // ---- Supplier entries ----

    // ---- Product history ----
public:
    // Called with the history window before it is shown (tests script its serial search).
    using HistoryHook = std::function<void(class Tk9HitorialProductosForm &window)>;
    void setHistoryHook(HistoryHook hook) { m_historyHook = std::move(hook); }

private:
    HistoryHook m_historyHook;

    // ---- "Terceros" page ----
    // The side bar's pages (PresupuestoSearch.cpp): the document page, "Consulta" and
    // "Terceros"; the document's commands show with their page only.
    enum class SidePage { Document, Search, Suppliers };
    void showSidePage(SidePage page);
    // Puts a page in the body beside the others, hidden until the side bar shows it.
    void placeBesidePages(QWidget *page);
    class SupplierSearchPage *m_supplierPage = nullptr;

    QMenuBar *m_menu = nullptr;
    QToolBar *m_toolBar = nullptr;
    QWidget *m_sideBar = nullptr;
    QWidget *m_header = nullptr;
    QWidget *m_page = nullptr;
    QWidget *m_bottom = nullptr;
    QWidget *m_lineCommands = nullptr;
    QWidget *m_entry = nullptr;

    QLabel *m_heading = nullptr;          // LCabecera1
    TVorelEdit *m_rma = nullptr;          // ERMA
    receptionui::LeaveWatcher *m_rmaWatcher = nullptr;
    QPushButton *m_rmaButton = nullptr;   // AttacheBRMA
    TVorelEdit *m_pres = nullptr;         // EPres
    receptionui::LeaveWatcher *m_presWatcher = nullptr;
    QPushButton *m_presButton = nullptr;  // AttacheBPres
    QLabel *m_presNumber = nullptr;       // LPres2
    QLabel *m_presCaption = nullptr;
    QLabel *m_number = nullptr;           // LDocumento
    QLabel *m_date = nullptr;             // LFecha
    QLabel *m_customer = nullptr;
    QLabel *m_address = nullptr;
    TVorelEdit *m_contact = nullptr;      // EContacto
    TVorelEdit *m_phone = nullptr;        // ETelefono
    QLabel *m_contactStatus = nullptr;    // LStatusCont
    TVorelDateEdit *m_delivery = nullptr; // EFechaEntrega
    QLabel *m_productCount = nullptr;     // LNroProd
    QComboBox *m_items = nullptr;         // ComboItems
    QLabel *m_pageTitle = nullptr;        // LTitulo

    QLabel *m_total = nullptr;            // LTotal
    QLabel *m_taxLabel = nullptr;         // LabelIva
    QLabel *m_tax = nullptr;              // LIVA
    QLabel *m_operation = nullptr;        // LTotalOperacion
    QLabel *m_advance = nullptr;          // LTotalAdelanto
    QLabel *m_productTotalCaption = nullptr; // LTTotal
    QLabel *m_productTotal = nullptr;     // LMontoTotal
    QLabel *m_approvedCaption = nullptr;  // LTTotalA
    QLabel *m_approved = nullptr;         // LMontoAprobado
    QLabel *m_lineCount = nullptr;        // LNroReg

    TVorelEdit *m_technician = nullptr;   // ETecnico
    receptionui::LeaveWatcher *m_technicianWatcher = nullptr;
    QPushButton *m_technicianButton = nullptr;
    QLabel *m_technicianName = nullptr;   // LTecnico
    TVorelEdit *m_partCode = nullptr;     // EPieza
    receptionui::LeaveWatcher *m_partWatcher = nullptr;
    QPushButton *m_partButton = nullptr;
    QLabel *m_partDescription = nullptr;  // LPieza
    QLabel *m_stock = nullptr;            // LExistencia
    QLabel *m_detailCaption = nullptr;    // LDetalleP
    QComboBox *m_detail = nullptr;        // ComboDetalleP
    TVorelNumberEdit *m_price = nullptr;  // EPrecioPieza
    QPushButton *m_serials = nullptr;     // TBSeriales
    QLabel *m_serialShown = nullptr;
    TVorelEdit *m_service = nullptr;      // EDescripServ
    TMemoVorel *m_serviceDetail = nullptr; // MServicio
    TVorelEdit *m_fault = nullptr;        // EFallaRep
    TMemoVorel *m_faultDetail = nullptr;  // MFalla

    QHeaderView *m_linesHeader = nullptr;
    TVorelList *m_lines = nullptr;        // SListPresupuesto
    ColumnFitter *m_linesColumns = nullptr;
    QMenu *m_bulkMenu = nullptr;

    QPushButton *m_bInsertar = nullptr;
    QPushButton *m_bBorrar = nullptr;
    QPushButton *m_bModificar = nullptr;
    QPushButton *m_bAceptar = nullptr;
    QPushButton *m_bCancelarLinea = nullptr;
    QPushButton *m_bGuardar = nullptr;
    QPushButton *m_bTotalizar = nullptr;
    QPushButton *m_bCancelar = nullptr;
    QPushButton *m_bCargar = nullptr;
    QPushButton *m_bSalir = nullptr;

    QAction *m_aCargar = nullptr;
    QAction *m_aGuardar = nullptr;
    QAction *m_aContacto = nullptr;
    QAction *m_aDetalleRecepcion = nullptr;
    QAction *m_aSeguimiento = nullptr;
    QAction *m_aReimpresion = nullptr;
    QAction *m_aTotalizar = nullptr;

    QAction *m_tDocuments = nullptr;      // "&Presupuestos" / "Ser&vicios"
    QAction *m_tReprint = nullptr;
    QAction *m_tReceived = nullptr;
    QAction *m_tContact = nullptr;
    QAction *m_tItemDetail = nullptr;
    QAction *m_tTracking = nullptr;
    QAction *m_tHistory = nullptr;
    QAction *m_tTasks = nullptr;
    QAction *m_tStock = nullptr;
    QAction *m_tThirdParties = nullptr;
    QAction *m_tThirdDetail = nullptr;

    QPushButton *m_groupButton = nullptr;
    QToolButton *m_documentItem = nullptr;
    QToolButton *m_searchItem = nullptr;
    ServiceSearchPage *m_searchPage = nullptr;
    QToolButton *m_thirdPartiesItem = nullptr;

    QFrame *m_statusPanel = nullptr;
    QLabel *m_panelLine = nullptr;
    QLabel *m_panelTechnician = nullptr;
    QLabel *m_panelPart = nullptr;
    QLabel *m_panelLabour = nullptr;
    QLabel *m_panelPrice = nullptr;
    QLabel *m_panelService = nullptr;
    QLabel *m_panelFault = nullptr;
    QComboBox *m_supplierChoice = nullptr; // ComboBTercero
    QComboBox *m_statusChoice = nullptr;   // ComboBStatus

    QFrame *m_supplierPanel = nullptr;
    TVorelEdit *m_supplierCode = nullptr;
    receptionui::LeaveWatcher *m_supplierWatcher = nullptr;
    QPushButton *m_supplierButton = nullptr;
    QLabel *m_supplierName = nullptr;

    // ---- stock ----
public:
    // "&Existencia": opens the service deposit's stock window over this one with the part being
    // entered (EPieza and its name, empty when none); the command waits while unset.
    using StockHook = std::function<void(QWidget *owner, const QString &partCode, const QString &partName)>;
    void setStockHook(StockHook hook);

private:
    StockHook m_stockHook;
};

} // namespace k9
