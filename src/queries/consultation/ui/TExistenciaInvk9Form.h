#pragma once

#include "controls/EForm.h"
#include "data/Table.h"
#include "queries/consultation/StockOrderSheet.h"
#include "queries/consultation/StockSearch.h"

#include <memory>

class QFrame;
class QHeaderView;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace k9 {

class BrowserRunner;
class ColumnFitter;
class LookupCombo;
class TVorelEdit;
class TVorelList;
class TVorelNumberEdit;
namespace receptionui {
class LeaveWatcher;
}

// "Existencia de Productos": the service deposit's stock for a range of products ("Consulta ")
// and an order sheet with the stock beside each quantity ("Pedidos"). Nothing is stored. The
// rules are StockSearch, StockRange and OrderSheet; the window shows them.
class TExistenciaInvk9Form : public TEForm
{
    Q_OBJECT

public:
    // `dataDir`: the company data directory (the workspace's when empty); the deposit is
    // FC_DEPOSITOSERV.
    explicit TExistenciaInvk9Form(QWidget *parent = nullptr, const QString &dataDir = QString());
    ~TExistenciaInvk9Form() override;

    // "Desde Producto" and "Hasta Producto" both set to `code` with its name (the budget
    // window's "&Existencia"); the search does not run.
    void presetProduct(const QString &code, const QString &name);
    // The code lookups' browser (the lookup window unless given).
    void setBrowserRunner(BrowserRunner *runner) { m_runner = runner; }

    const StockResult &stockResult() const { return m_result; }
    const OrderSheet &orderSheet() const { return *m_sheet; }

public slots:
    void buscar();   // "&Buscar"
    void cancelar(); // "&Cancelar"
    void imprimir(); // "&Imprimir"
    void salir();    // "&Salir"
    void borrar();   // "&Borrar"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:

    // ---- the window (TExistenciaInvk9Form.cpp) ----
    void buildWindow();
    QWidget *buildStockPage();
    QWidget *buildOrderPage();
    QWidget *buildButtons();
    void pageChanged(int page);
    void rangeLeft(int tag);
    void browseRange(int tag);
    void showRange();
    void showStockRows();

    // ---- the order sheet (ExistenciaPedidos.cpp) ----
    void buildEditor();
    void loadProductCombos();
    void showSheet(int selected);
    QString sheetRowText(const TExistencia &row) const;
    void openEditor(int row);
    void hideEditor(bool focusList);
    void placeEditor();
    void codeChosen(bool fromDescription);
    void showEntry();
    void confirmRow();
    bool editorKey(QObject *watched, int key);
    bool inEditor(const QWidget *w) const;
    void focusMoved(QWidget *old, QWidget *now);

    QString m_dataDir;
    std::shared_ptr<Database> m_data;
    StockSearch m_search;
    StockRange m_range;
    std::unique_ptr<OrderSheet> m_sheet;
    StockResult m_result;
    OrderEntry m_entry;  // what the editor holds
    int m_editorRow = -1;
    bool m_searching = false;
    bool m_firstShow = true;
    BrowserRunner *m_runner = nullptr;
    Table m_products; // SInventario, for the combos and the lookups

    QTabWidget *m_pages = nullptr;
    TVorelEdit *m_from = nullptr; // Producto1
    TVorelEdit *m_to = nullptr;   // Producto2
    QPushButton *m_fromButton = nullptr;
    QPushButton *m_toButton = nullptr;
    QLabel *m_fromName = nullptr;
    QLabel *m_toName = nullptr;
    receptionui::LeaveWatcher *m_fromWatcher = nullptr;
    receptionui::LeaveWatcher *m_toWatcher = nullptr;
    QLineEdit *m_deposit1 = nullptr;
    QLineEdit *m_deposit2 = nullptr;
    TVorelList *m_stockList = nullptr;
    ColumnFitter *m_stockColumns = nullptr;
    QHeaderView *m_stockHeader = nullptr;
    QLabel *m_stockCount = nullptr; // LNroReg
    QWidget *m_sheetPanel = nullptr;
    TVorelList *m_orderList = nullptr;
    ColumnFitter *m_orderColumns = nullptr;
    QHeaderView *m_orderHeader = nullptr;
    QLabel *m_orderCount = nullptr; // LReg2
    QFrame *m_editor = nullptr;     // ItemsPanel
    LookupCombo *m_codeCombo = nullptr;
    LookupCombo *m_descCombo = nullptr;
    QLineEdit *m_stockField = nullptr;
    QLineEdit *m_detailedField = nullptr;
    TVorelNumberEdit *m_quantity = nullptr;
    QFrame *m_searchPanel = nullptr; // PanelBusqueda2
    QProgressBar *m_meter = nullptr; // OvcMeter1
    QPushButton *m_bBuscar = nullptr;
    QPushButton *m_bCancelar = nullptr;
    QPushButton *m_bImprimir = nullptr;
    QPushButton *m_bSalir = nullptr;
    QPushButton *m_bBorrar = nullptr;
};

// The budget and service window's "&Existencia": the stock window, modal over `owner`, with
// both ends of the range set to the part (no search).
void runStockWindow(QWidget *owner, const QString &partCode, const QString &partName);

} // namespace k9
