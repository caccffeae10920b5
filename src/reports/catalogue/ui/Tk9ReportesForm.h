#pragma once

#include "controls/EForm.h"
#include "queries/consultation/StockSearch.h"
#include "reports/ReportRun.h"
#include "reports/catalogue/CatalogueRequest.h"

#include <QList>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace k9 {

class BrowserRunner;
class LookupCombo;
class TVorelDateEdit;
class TVorelEdit;
struct SerialSearchChoice;
namespace receptionui {
class LeaveWatcher;
}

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
    // Kind 8's "SERIAL": the serial search (the search window when none is set).
    using SerialSearch = std::function<SerialSearchChoice(QWidget *owner, const QString &preset)>;
    void setSerialSearch(SerialSearch search) { m_serialSearch = std::move(search); }
    // What builds the report of a request (catalogue::buildCatalogueReport unless set).
    using ReportBuilder = std::function<std::unique_ptr<reports::ReportLayout>(
        const catalogue::CatalogueRequest &, const std::shared_ptr<Database> &, const reports::ReportContext &,
        MessageSink &)>;
    void setReportBuilder(ReportBuilder builder) { m_builder = std::move(builder); }

public slots:
    void preliminar(); // "&Preliminar"
    void impresora();  // "&Impresora"
    void filtrar();    // "&Filtrar"
    void exportar();   // "&Exportar"
    void salir();      // "&Salir"
    void aceptarExportacion();  // the export panel's "&Aceptar"
    void cancelarExportacion(); // the export panel's "&Cancelar"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // A code field with its lookup button (ERMA, ETercero).
    struct CodeLookup
    {
        TVorelEdit *field = nullptr;
        QLabel *name = nullptr; // the description shown beside it, if any
        receptionui::LeaveWatcher *watcher = nullptr;
        QString table;
        int listKind = 0;
        QString caption;
        QString descField;
        QString indexName;
    };

    // ---- the window (Tk9ReportesForm.cpp) ----
    QWidget *buildButtons();
    // Builds the report, lays it out and hands it to `deliver`; the page and the buttons are
    // disabled meanwhile and enabled again whatever happens.
    void run(const std::function<void(const reports::ReportOutput &)> &deliver, bool keepBands);
    void setRunning(bool running);
    BrowserRunner &runner();

    // ---- the options pages (ReportesOptions.cpp) ----
    QWidget *buildOptions();
    QWidget *buildDates(QWidget *page);
    QWidget *buildStatuses(QWidget *page);
    QWidget *buildOrder(QWidget *page);
    QWidget *buildGeneral(QWidget *page);
    QWidget *buildDocuments(QWidget *page);
    QWidget *buildDetails(QWidget *page);
    QWidget *buildSupplier(QWidget *page);
    QWidget *buildRange(QWidget *page);
    QWidget *buildAppointments(QWidget *page);
    QWidget *buildSerial(QWidget *page);
    QWidget *buildTasks(QWidget *page);
    void readOptions(catalogue::CatalogueOptions &o) const;
    void lookUp(CodeLookup &code, bool fromButton);
    // The caption, the field, its button and (named `nameLabel`, when given) the description.
    QWidget *codeRow(CodeLookup &code, const QString &name, const QString &caption, const QString &nameLabel,
                     QWidget *page);
    void chooseSerial();
    void takeTypedCodes();
    void rangeLeft(int tag);
    void browseRange(int tag);
    void showRange();

    // ---- the export panel (ReportesExport.cpp) ----
    void buildExportPanel();

    catalogue::ReportKind m_kind;
    std::shared_ptr<Database> m_db;
    catalogue::CatalogueFilters m_filters;
    BrowserRunner *m_runner = nullptr;
    std::unique_ptr<BrowserRunner> m_windowRunner;
    SerialSearch m_serialSearch;
    ReportBuilder m_builder = catalogue::buildCatalogueReport;

    QWidget *m_page = nullptr;    // PanelOpciones
    QWidget *m_buttons = nullptr; // PanelBotones
    QPushButton *m_bPreliminar = nullptr;
    QPushButton *m_bImpresora = nullptr;
    QPushButton *m_bFiltrar = nullptr;
    QPushButton *m_bExportar = nullptr;
    QPushButton *m_bSalir = nullptr;

    TVorelDateEdit *m_from = nullptr; // EDesde "Fecha Desde"
    TVorelDateEdit *m_to = nullptr;   // EHasta "Fecha Hasta"
    QList<QCheckBox *> m_statuses;    // CB1 ... CB8
    QGroupBox *m_orderBox = nullptr;  // "Ordenar Por"
    QButtonGroup *m_order = nullptr;

    // Kind 2.
    CodeLookup m_rma; // ERMA
    QCheckBox *m_paid = nullptr, *m_notPaid = nullptr, *m_noPayment = nullptr;
    QCheckBox *m_contacted = nullptr, *m_notContacted = nullptr;
    QCheckBox *m_approved = nullptr, *m_toApprove = nullptr;
    QCheckBox *m_detailProducts = nullptr; // kinds 2, 3
    // Kind 3.
    QCheckBox *m_totalized = nullptr, *m_toTotalize = nullptr;
    QCheckBox *m_approvedOps = nullptr, *m_pendingOps = nullptr;
    QCheckBox *m_contactedOps = nullptr, *m_notContactedOps = nullptr;
    QRadioButton *m_services = nullptr, *m_budgets = nullptr;
    QCheckBox *m_detailItems = nullptr; // kinds 3, 4
    // Kind 4.
    CodeLookup m_supplier; // ETercero
    // Kinds 5 and 10.
    QLineEdit *m_deposit = nullptr; // FC_DEPOSITOSERV
    StockSearch m_stock;
    StockRange m_range;
    TVorelEdit *m_rangeFrom = nullptr; // Producto1
    TVorelEdit *m_rangeTo = nullptr;   // Producto2
    QLabel *m_rangeFromName = nullptr;
    QLabel *m_rangeToName = nullptr;
    receptionui::LeaveWatcher *m_rangeFromWatcher = nullptr;
    receptionui::LeaveWatcher *m_rangeToWatcher = nullptr;
    LookupCombo *m_department = nullptr; // CDepartamento
    // Kinds 6, 7.
    QComboBox *m_appointmentStatus = nullptr;
    QComboBox *m_appointmentReason = nullptr;
    // Kind 8.
    QLineEdit *m_serial = nullptr; // SERIAL
    QLabel *m_serialName = nullptr;
    QString m_serialProduct;
    bool m_serialFromHost = false;
    // Kind 9.
    QComboBox *m_group = nullptr; // "Grupo Trabajo"
    QList<QCheckBox *> m_priorities;
    QList<QCheckBox *> m_taskStatuses;
    QCheckBox *m_includeDetail = nullptr;

    // " Exportación"
    QFrame *m_exportPanel = nullptr;
    QButtonGroup *m_exportKind = nullptr;
    QLineEdit *m_exportName = nullptr;
};

} // namespace k9
