#pragma once

#include "controls/EForm.h"
#include "reception/ui/Tk9BusquedaSerialForm.h"
#include "service/ProductHistory.h"

#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QHeaderView;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace k9 {

class ColumnFitter;
class PrintStep;
class TVorelDateEdit;
class TVorelEdit;
class TVorelList;
namespace receptionui {
class LeaveWatcher;
}

// The product history: the service lines of one product and serial across its RMAs (mode 0,
// with the date filters and the order), or the lines of one received item of a budget (mode
// 1) or of a service document (mode 2), filled at once, with the line status popup when the
// caller allows it. The rules live in ProductHistory; the window shows them.
class Tk9HitorialProductosForm : public TEForm
{
    Q_OBJECT

public:
    // Opens the serial search ("Busqueda de Seriales") with the typed text.
    using SerialSearch = std::function<SerialSearchChoice(QWidget *owner, const QString &typed)>;

    // `db`: the module connection with the company data directory attached.
    Tk9HitorialProductosForm(HistoryMode mode, std::shared_ptr<Database> db, QWidget *parent = nullptr);
    ~Tk9HitorialProductosForm() override;

    ProductHistory &history() { return m_history; }
    void setSerialSearch(SerialSearch search) { m_serialSearch = std::move(search); }
    // The print formats of the reprint of modes 1 and 2 (the real ones unless given).
    void setPrintStep(PrintStep *step) { m_printStep = step; }
    // Whether the status popup is offered (modes 1 and 2 only).
    void setStatusCommandsAllowed(bool allowed) { m_statusAllowed = allowed; }

    // Mode 0: shows the serial and its product and runs the search.
    void showProduct(const QString &serial, const QString &productCode, bool fromHost, const QString &description);
    // Modes 1 and 2: the received item of a document; the list is filled at once.
    void showItem(const HistoryInput &input);

    // What the caller reads after the window closed.
    const HistoryOutcome &outcome() const { return m_history.outcome(); }

public slots:
    // ABSerialClick: the serial search, then the product's description; with one the search runs.
    void chooseSerial();
    // "&Buscar"
    void search();
    // "&Cancelar"
    void cancel();
    // "&Imprimir"
    void print();
    // "&Detelle "
    void openDetail();
    void closeDetail();
    // The popup's commands.
    void statusCommand(HistoryStatusCommand command);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    QWidget *buildFilters();
    QWidget *buildTotals();
    QWidget *buildButtons();
    void buildDetailPanel();
    void buildStatusMenu();
    void readFilters();
    void showRows();
    void showTotals();
    void updateCommands();
    void orderChanged(int index);
    void showStatusMenu(const QPoint &at);

    ProductHistory m_history;
    SerialSearch m_serialSearch;
    PrintStep *m_printStep = nullptr;
    std::unique_ptr<PrintStep> m_windowPrint;
    bool m_statusAllowed = false;

    QLabel *m_title = nullptr;          // LTitulo
    QLabel *m_party = nullptr;          // LDocumento: the document's party (modes 1 and 2)
    QWidget *m_filters = nullptr;
    TVorelEdit *m_serial = nullptr;     // ESerial
    QPushButton *m_serialButton = nullptr; // ABSerial
    receptionui::LeaveWatcher *m_serialLeave = nullptr;
    QLabel *m_description = nullptr;    // LDescripcion
    QWidget *m_dates = nullptr;
    TVorelDateEdit *m_emissionFrom = nullptr;  // EDesde
    TVorelDateEdit *m_emissionTo = nullptr;    // EHasta
    TVorelDateEdit *m_deliveryFrom = nullptr;  // GDesde
    TVorelDateEdit *m_deliveryTo = nullptr;    // GHasta
    QComboBox *m_order = nullptr;       // CBOrden
    TVorelList *m_list = nullptr;       // ListaHistorial
    QHeaderView *m_listHeader = nullptr;
    ColumnFitter *m_columns = nullptr;
    QLabel *m_totalCaption = nullptr;
    QLabel *m_total = nullptr;          // LMontoTotal
    QLabel *m_approvedCaption = nullptr;
    QLabel *m_approved = nullptr;       // LMontoAprobado
    QLabel *m_count = nullptr;          // LNroReg
    QPushButton *m_bBuscar = nullptr;
    QPushButton *m_bCancelar = nullptr;
    QPushButton *m_bImprimir = nullptr;
    QPushButton *m_bDetalle = nullptr;
    QPushButton *m_bSalir = nullptr;
    QFrame *m_detailPanel = nullptr;    // PanelDetalle
    QLabel *m_detailTitle = nullptr;
    QTabWidget *m_detailTabs = nullptr;
    QPlainTextEdit *m_serviceDetail = nullptr;
    QPlainTextEdit *m_faultDetail = nullptr;
    QPlainTextEdit *m_tracking = nullptr;
    QMenu *m_statusMenu = nullptr;      // PopupEstatus
};

} // namespace k9
