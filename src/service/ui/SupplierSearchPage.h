#pragma once

#include "service/SupplierSearch.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHeaderView;
class QLabel;
class QPushButton;
class QToolButton;

namespace k9 {

class BrowserRunner;
class ColumnFitter;
class TVorelDateEdit;
class TVorelEdit;
class TVorelList;

namespace receptionui {
class LeaveWatcher;
}

// The "Terceros" page of the service window: the supplier first (ETercero2, its lookup and
// "&Proveedores"), then the filters with their lookups, the service orders sent to it and
// the lines of the order clicked, and "&Imprimir" ("TERCEROS RMA"). The rules are
// SupplierSearch's; the page shows them and hands it what is typed.
class SupplierSearchPage : public QWidget
{
    Q_OBJECT

public:
    // `db`: the module directory with the data directory attached. The lookups open their
    // tables in `rmaDir` (module) and `dataDir` (company).
    SupplierSearchPage(std::shared_ptr<Database> db, const QString &rmaDir, const QString &dataDir,
                       QWidget *parent = nullptr);
    ~SupplierSearchPage() override;

    void setBrowserRunner(BrowserRunner *runner) { m_runner = runner; }
    SupplierSearch &search() { return m_search; }

public slots:
    // "&Buscar".
    void runSearch();
    // "&Cancelar", and the page as the side bar shows it.
    void cancel();
    // "&Imprimir": "TERCEROS RMA" of the orders shown, previewed.
    void print();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A filter field with its lookup button and what its code stands for beside it.
    struct CodeField
    {
        SupplierFilter filter;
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
        std::function<BrowserFilter()> browserFilter;
    };

    // Layout (SupplierSearchLayout.cpp)
    void buildPage();
    QWidget *buildSupplier();
    QWidget *buildFilters();
    QWidget *buildButtons();
    QWidget *buildLists();
    CodeField &addCodeField(QGridLayout *grid, int row, SupplierFilter filter, const QString &name,
                            const QString &caption, const QString &table, bool moduleDir, int kind,
                            const QString &browserCaption, const QString &descField);

    // Behaviour
    // ETercero2 typed and left, or Enter in it: the supplier checked, then the search.
    bool supplierEntered();
    // The lookup button and "&Proveedores": "Listado de Proveedores".
    void browseSuppliers();
    bool takeSupplier(const QString &code);
    // A filter's code typed (checked: "Código invalido.") or chosen from its browser.
    bool checkCode(CodeField &code);
    void browseCode(CodeField &code);
    void readFilters();
    void showSupplier();
    void clearFilterFields();
    void showDocuments();
    void showLines(int row);
    void clearLines();
    void updateState();
    QString codeDescription(SupplierFilter filter) const;

    SupplierSearch m_search;
    QString m_rmaDir;
    QString m_dataDir;
    BrowserRunner *m_runner = nullptr;

    QLabel *m_heading = nullptr;            // LCabecera3
    TVorelEdit *m_supplier = nullptr;       // ETercero2
    receptionui::LeaveWatcher *m_supplierWatcher = nullptr;
    QPushButton *m_supplierButton = nullptr;
    QToolButton *m_suppliersTool = nullptr; // "&Proveedores"
    QLabel *m_supplierName = nullptr;
    QLabel *m_supplierAddress = nullptr;
    QLabel *m_supplierPhone = nullptr;

    QWidget *m_filters = nullptr;
    std::vector<std::unique_ptr<CodeField>> m_codes;
    TVorelDateEdit *m_returnFrom = nullptr;    // " Fecha Entrega "
    TVorelDateEdit *m_returnTo = nullptr;
    QGroupBox *m_departureDates = nullptr;     // " Fecha Salida ", shown disabled
    TVorelDateEdit *m_departureFrom = nullptr;
    TVorelDateEdit *m_departureTo = nullptr;

    QPushButton *m_bBuscar = nullptr;
    QPushButton *m_bCancelar = nullptr;
    QCheckBox *m_detailItems = nullptr;        // "Detallar Items"
    QPushButton *m_bImprimir = nullptr;

    QHeaderView *m_documentsHeader = nullptr;
    TVorelList *m_documents = nullptr;         // ListaDocTerceros
    ColumnFitter *m_documentsColumns = nullptr;
    QHeaderView *m_linesHeader = nullptr;
    TVorelList *m_lines = nullptr;             // ListaItemsTerceros
    ColumnFitter *m_linesColumns = nullptr;
    QLabel *m_count = nullptr;                 // LNroReg of the page
};

} // namespace k9
