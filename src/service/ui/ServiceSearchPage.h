#pragma once

#include "service/ServiceSearch.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHeaderView;
class QLabel;
class QMenu;
class QPoint;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace k9 {

class BrowserRunner;
class Database;
class TVorelDateEdit;
class TVorelEdit;
class TVorelList;

class ColumnFitter;

namespace receptionui {
class LeaveWatcher;
}

// The "Consulta" page of the budget/service window: the filters with their lookups, the
// document list, and under a document its products and the lines of the product chosen.
// The rules are ServiceSearch's; the page shows them and hands it what is typed.
class ServiceSearchPage : public QWidget
{
    Q_OBJECT

public:
    // "Busqueda de Seriales" opened with the serial typed so far; answers the serial taken
    // and its description, or nothing when the search was left without a choice.
    struct SerialChoice
    {
        bool taken = false;
        QString serial;
        QString description;
    };
    using SerialSearch = std::function<SerialChoice(QWidget *owner, const QString &preset)>;

    // `db`: the module directory with the data directory attached. The lookups open their
    // tables in `rmaDir` (module) and `dataDir` (company).
    ServiceSearchPage(ServiceMode mode, std::shared_ptr<Database> db, const QString &rmaDir, const QString &dataDir,
                      QWidget *parent = nullptr);
    ~ServiceSearchPage() override;

    void setBrowserRunner(BrowserRunner *runner) { m_runner = runner; }
    void setSerialSearch(SerialSearch search) { m_serialSearch = std::move(search); }

    ServiceSearch &search() { return m_search; }
    // The heading of the page (LCabecera2).
    void setHeading(const QString &text);
    // Whether the side bar may be used: not while a document's products are shown.
    bool sideBarAllowed() const { return m_search.filtersEnabled(); }

public slots:
    // "&Buscar".
    void runSearch();
    // "&Atras".
    void back();
    // "Ca&ncelar", and the page as the side bar shows it.
    void cancel();
    // "&Seguimiento" of the document list's pop-up: trackingRequested for the selected document.
    void requestTracking();

signals:
    // The drill-down opened or closed: the side bar follows sideBarAllowed().
    void pageStateChanged();
    // The tracking of stored operation `key` (of RMA `rma`) was asked for; `title` names the
    // document for the tracking window.
    void trackingRequested(qint64 key, const QString &rma, const QString &title);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A code filter field with its lookup button and the description of the code beside it.
    struct CodeField
    {
        TVorelEdit *field = nullptr;
        QPushButton *button = nullptr;
        QLabel *description = nullptr;
        receptionui::LeaveWatcher *watcher = nullptr;
        QString table;
        bool moduleDir = true;
        int kind = 0;
        QString caption;
        QString descField;
        QString indexName; // the index the code is found by ("" the primary one)
        std::function<BrowserFilter()> filter;
    };

    // Layout (ServiceSearchLayout.cpp)
    void buildPage();
    QWidget *buildFilters();
    QWidget *buildDocumentsPage();
    QWidget *buildProductsPage();
    QWidget *buildButtons();
    CodeField &addCodeField(QGridLayout *grid, int row, int column, const QString &name, const QString &caption,
                            const QString &table, bool moduleDir, int kind, const QString &browserCaption,
                            const QString &descField);
    void applyDocsTexts();

    // Behaviour
    void lookUp(CodeField &code, bool fromButton);
    void chooseSerial();
    void readFilters();
    void showFilters();
    void showDocuments();
    void openDocument(int row);
    void documentsMenu(const QPoint &at);
    void showProductLines(int row);
    void clearLines();
    void updateState();
    QList<QWidget *> filterControls() const;

    // "DETALLE CONSULTA" (ServiceSearchPrint.cpp): "&Preliminar" and "&Imprimir" open the
    // panel; "&Aceptar" builds the report of the documents shown and previews or prints it.
    QWidget *buildPrintPanel();
    void openPrintPanel(bool preview);
    void acceptPrintPanel();
    void closePrintPanel();
    void setPrintLocked(bool locked);
    QString codeDescription(const QString &fieldName) const;

    ServiceMode m_mode;
    ServiceSearch m_search;
    QString m_rmaDir;
    QString m_dataDir;
    BrowserRunner *m_runner = nullptr;
    SerialSearch m_serialSearch;

    QLabel *m_heading = nullptr;           // LCabecera2
    QWidget *m_filters = nullptr;
    std::vector<std::unique_ptr<CodeField>> m_codes;
    CodeField *m_document = nullptr;       // EFPresupuesto
    QLabel *m_documentLabel = nullptr;     // LOperacion
    TVorelEdit *m_serial = nullptr;        // EFSerial
    QPushButton *m_serialButton = nullptr;
    QLabel *m_serialDescription = nullptr;
    TVorelDateEdit *m_emissionFrom = nullptr; // EDesde
    TVorelDateEdit *m_emissionTo = nullptr;   // EHasta
    TVorelDateEdit *m_deliveryFrom = nullptr; // GDesde
    TVorelDateEdit *m_deliveryTo = nullptr;   // GHasta
    QCheckBox *m_processed = nullptr;      // CheckBProcesados
    QCheckBox *m_pending = nullptr;
    QCheckBox *m_contacted = nullptr;
    QCheckBox *m_notContacted = nullptr;
    QCheckBox *m_totalized = nullptr;
    QCheckBox *m_toTotalize = nullptr;
    QGroupBox *m_docs = nullptr;           // GBDocs
    QRadioButton *m_services = nullptr;
    QRadioButton *m_budgets = nullptr;

    QPushButton *m_bBuscar = nullptr;
    QPushButton *m_bAtras = nullptr;
    QPushButton *m_bCancelar = nullptr;
    QPushButton *m_bPreliminar = nullptr;
    QPushButton *m_bImprimir = nullptr;

    QFrame *m_printPanel = nullptr;        // "DETALLE CONSULTA"
    QCheckBox *m_detailProducts = nullptr; // "Detallar Productos"
    QCheckBox *m_detailItems = nullptr;    // "Detallar Items"
    bool m_printPreview = false;           // the panel was opened by "&Preliminar"

    QStackedWidget *m_lists = nullptr;
    QHeaderView *m_documentsHeader = nullptr;
    TVorelList *m_documents = nullptr;     // ListaConsultaDoc
    ColumnFitter *m_documentsColumns = nullptr;
    QMenu *m_documentsMenu = nullptr;      // the document list's pop-up
    QLabel *m_count = nullptr;             // LNroReg of the page: documents, then lines
    QHeaderView *m_productsHeader = nullptr;
    TVorelList *m_products = nullptr;      // ListaConsultaProd
    ColumnFitter *m_productsColumns = nullptr;
    QLabel *m_itemsText = nullptr;         // "Items   :         " + products
    QHeaderView *m_linesHeader = nullptr;
    TVorelList *m_lines = nullptr;         // the lines of the product
    ColumnFitter *m_linesColumns = nullptr;
    QLabel *m_totalCaption = nullptr;
    QLabel *m_total = nullptr;             // LMontoTotal of the page
    QLabel *m_approvedCaption = nullptr;
    QLabel *m_approved = nullptr;          // LMontoAprobado of the page
    QList<TPresupuesto> m_shownLines;
    ServiceMode m_linesMode = ServiceMode::Budget; // the statuses of the shown document's type
};

} // namespace k9
