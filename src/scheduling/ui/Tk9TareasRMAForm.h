#pragma once

#include "controls/EForm.h"
#include "core/Records.h"
#include "reception/ui/Tk9BusquedaSerialForm.h"
#include "scheduling/Appointments.h"
#include "scheduling/Tasks.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QHeaderView;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class QToolButton;

namespace k9 {

class BrowserRunner;
class Table;
class TMemoVorel;
class TVorelDateEdit;
class TVorelEdit;
class TVorelList;

namespace receptionui {
class LeaveWatcher;
}

// "Citas y Tareas": the tasks of the service desk (a new task, the list with its filters, a
// task's follow-up history) and the appointments agreed with customers (a new appointment for
// a product and serial, the list with its inline reschedule). A side bar of two groups and the
// menu "Archivo" choose the page; the rules are TaskBook's and AppointmentBook's.
//
// The caller creates it for one of three openings, presets it when it comes from a saved
// service order, shows it modally and destroys it.
class Tk9TareasRMAForm : public TEForm
{
    Q_OBJECT

public:
    // Which groups the window offers: both (the budget window's "&Prog. Tareas"), only the
    // tasks (main menu "Tareas") or only the appointments (main menu "Citas", a saved order).
    enum class Sides { Both, Tasks, Appointments };
    // The pages of the hidden-tab page control.
    enum class Page { NewTask, TaskList, FollowUp, NewAppointment, AppointmentList };

    using SerialSearch = std::function<SerialSearchChoice(QWidget *owner, const QString &typed)>;
    // Asks where the listed appointments go (a .ics file name); empty: the user cancelled.
    using ExportFileChooser = std::function<QString(QWidget *owner)>;

    // The module's tables are read from `rmaDir` and the company's from `dataDir` (the
    // workspace's DirRMA and DirDatos when empty).
    explicit Tk9TareasRMAForm(Sides sides, QWidget *parent = nullptr, const QString &rmaDir = QString(),
                              const QString &dataDir = QString());
    ~Tk9TareasRMAForm() override;

    // A saved order's first item (opening from the save with FC_VISUALIZARCITA): the page's
    // RMA, product, source, serial and client fields, loaded as an RMA item when the window
    // shows, the product taken as given.
    void presetAppointment(const QString &rma, const QString &productCode, bool fromHost, const QString &serial,
                           const QString &clientCode);

    // The lookup browser's display and the serial search (the real windows unless given).
    void setBrowserRunner(BrowserRunner *runner) { m_runner = runner; }
    void setSerialSearch(SerialSearch search) { m_serialSearch = std::move(search); }
    void setExportFileChooser(ExportFileChooser chooser) { m_exportFile = std::move(chooser); }

    Sides sides() const { return m_sides; }
    Page currentPage() const;
    const QList<TRegTareas> &taskRows() const { return m_tasks; }
    const QList<TRegCitas> &appointmentRows() const { return m_appointments; }
    const QList<TRegCitas> &previousRows() const { return m_previous; }
    // The RMA_AUTOINC of the document in the RMA field; -1 without one.
    qint64 receptionKey() const { return m_receptionKey; }
    bool editorOpen() const;

public slots:
    // The "Archivo" items: 0 new task, 1 "Seguimiento", 2 new appointment, 3 "Consultar",
    // 4 closes the window.
    void menuCommand(int tag);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    // Layout and navigation (TareasLayout.cpp)
    void buildWindow();
    void buildMenu();
    QWidget *buildSideBar();
    QWidget *buildButtons();
    void start();
    void showPage(Page page);
    void updateButtons();
    void refreshClock();
    void setNavigationEnabled(bool enabled);

    // Tasks (TareasTaskPages.cpp, TareasTaskList.cpp)
    QWidget *buildNewTaskPage();
    QWidget *buildTaskListPage();
    QWidget *buildFollowUpPage();
    QWidget *buildTaskPrintPanel();
    void fillGroups();
    void saveTask();
    void clearNewTask();
    void chooseTaskDocument();
    void taskDocumentLookup(bool fromButton);
    scheduling::TaskSearch taskFilters() const;
    void searchTasks();
    void openFollowUpSearch();
    void clearTaskFilters();
    void showTaskRows();
    void openFollowUp();
    void showHistory();
    void pageHistory(bool next);
    void leaveFollowUp();
    void insertEntry();
    void finishTask(bool checked);
    void showFinished(bool finished);
    void openTaskPrint();
    void acceptTaskPrint();
    void closeTaskPrint();

    // Appointments (TareasAppointmentPages.cpp, TareasAppointmentList.cpp)
    QWidget *buildNewAppointmentPage();
    QWidget *buildAppointmentListPage();
    QFrame *buildEditorPanel();
    void itemCommand(int tag);
    void loadRmaItem(bool productAsGiven);
    bool codeLookup(QLineEdit *field, QLabel *label, const QString &table, int kind, const QString &caption,
                    const QString &descField, bool fromButton, receptionui::LeaveWatcher *watcher);
    bool receptionLookup(QLineEdit *field, bool fromButton, receptionui::LeaveWatcher *watcher);
    void refreshPrevious();
    void saveAppointment();
    void clearNewAppointment();
    scheduling::AppointmentSearch appointmentFilters() const;
    void searchAppointments();
    void showAppointmentRows();
    void clearAppointmentList();
    void appointmentClicked();
    void openEditor();
    void placeEditor();
    void applyEditor();
    void closeEditor(bool refocus);
    void printAppointments();
    void exportAppointments();
    void listSerialSearch();
    bool openTable(Table &table, const QString &name);

    Sides m_sides;
    QString m_rmaDir;
    QString m_dataDir;
    std::shared_ptr<Database> m_db;
    std::unique_ptr<scheduling::TaskBook> m_taskBook;
    std::unique_ptr<scheduling::AppointmentBook> m_appointmentBook;
    BrowserRunner *m_runner = nullptr;
    std::unique_ptr<BrowserRunner> m_windowRunner;
    SerialSearch m_serialSearch;
    ExportFileChooser m_exportFile;
    bool m_started = false;
    bool m_preset = false;

    // Form state
    QStringList m_groups;
    QList<TRegTareas> m_tasks;
    scheduling::TaskSearch m_lastTaskSearch;
    int m_followUpRow = -1;
    scheduling::HistoryPager m_pager;
    QList<TRegCitas> m_previous;
    QList<TRegCitas> m_appointments;
    bool m_fromHost = false;       // the new appointment's product source
    bool m_listFromHost = false;   // the "Consultar" product's source
    qint64 m_receptionKey = -1;
    int m_editorRow = -1;

    // Frame
    QMenuBar *m_menu = nullptr;
    QMenu *m_tasksMenu = nullptr;
    QMenu *m_appointmentsMenu = nullptr;
    QList<QAction *> m_menuItems;  // tags 0-4
    QWidget *m_sideBar = nullptr;
    QWidget *m_tasksGroup = nullptr;
    QWidget *m_appointmentsGroup = nullptr;
    QList<QToolButton *> m_sideItems; // tags 0-3
    QStackedWidget *m_pages = nullptr;
    QLabel *m_userLabel = nullptr;
    QLabel *m_clock = nullptr;

    // Buttons
    QPushButton *m_bGuardar = nullptr;
    QPushButton *m_bBuscar = nullptr;
    QPushButton *m_bLimpiar = nullptr;
    QPushButton *m_bImprimir = nullptr;
    QPushButton *m_bExportar = nullptr;
    QPushButton *m_bAtras = nullptr;
    QPushButton *m_bInsertar = nullptr;
    QPushButton *m_bCancelar = nullptr;
    QPushButton *m_bSalir = nullptr;

    // New task
    TVorelEdit *m_taskDescription = nullptr; // EDetalle
    TVorelEdit *m_taskDocument = nullptr;    // SERMA
    QPushButton *m_taskDocumentButton = nullptr;
    QComboBox *m_priority = nullptr;         // ComboBPrioridad
    TVorelDateEdit *m_start = nullptr;       // FechaInicio
    TVorelDateEdit *m_end = nullptr;         // FechaFin
    QComboBox *m_group = nullptr;            // ComboBGrupo
    QTextEdit *m_taskDetail = nullptr;       // MemoDetalle

    // Task list
    QWidget *m_taskFilters = nullptr;
    TVorelDateEdit *m_from = nullptr;        // FDesde
    TVorelDateEdit *m_to = nullptr;          // FHasta
    QComboBox *m_groupFilter = nullptr;      // CBGrupoT
    QComboBox *m_priorityFilter = nullptr;   // CBPrioridad
    QComboBox *m_order = nullptr;            // ComboOrdenar
    QComboBox *m_statusFilter = nullptr;     // ComboEstatus
    TVorelEdit *m_listDocument = nullptr;    // ERMA3
    receptionui::LeaveWatcher *m_listDocumentWatcher = nullptr;
    QHeaderView *m_taskHeader = nullptr;
    TVorelList *m_taskList = nullptr;        // ListaTareas
    QFrame *m_taskPrintPanel = nullptr;      // "DETALLE CONSULTA"
    QCheckBox *m_includeDetail = nullptr;    // "Incluir Detalle"

    // Follow-up
    QPlainTextEdit *m_history = nullptr;     // MemoHistorial
    QLabel *m_historyLines = nullptr;
    QPushButton *m_bSiguiente = nullptr;
    QPushButton *m_bAnterior = nullptr;
    TVorelEdit *m_entryDescription = nullptr; // EDetalle2
    TMemoVorel *m_entryDetail = nullptr;     // MemoDetalle2
    QLabel *m_entryLines = nullptr;
    QCheckBox *m_finished = nullptr;         // " Tarea Finalizada"
    QLabel *m_followUpTitle = nullptr;

    // New appointment
    TVorelEdit *m_rma = nullptr;             // ERMA
    QPushButton *m_rmaButton1 = nullptr;     // tag 1
    QPushButton *m_rmaButton2 = nullptr;     // tag 0
    TVorelEdit *m_product = nullptr;         // EProda2
    QPushButton *m_productButton1 = nullptr; // tag 2
    QPushButton *m_productButton2 = nullptr; // tag 3
    QLabel *m_productLabel = nullptr;
    TVorelEdit *m_client = nullptr;          // ECliente2
    receptionui::LeaveWatcher *m_clientWatcher = nullptr;
    QPushButton *m_clientButton = nullptr;   // tag 4
    QLabel *m_clientLabel = nullptr;
    TVorelEdit *m_serial = nullptr;          // ESerial
    QPushButton *m_serialButton = nullptr;   // tag 6
    TVorelDateEdit *m_date = nullptr;        // EFecha
    QComboBox *m_reason = nullptr;           // ComboBRazon
    TVorelEdit *m_description = nullptr;     // EDescripcion
    TMemoVorel *m_detail = nullptr;          // MemoDetalleCita
    QHeaderView *m_previousHeader = nullptr;
    TVorelList *m_previousList = nullptr;    // "Citas anteriores"
    QLabel *m_previousCount = nullptr;       // "Nro. Registros : "

    // Appointment list
    QWidget *m_appointmentFilters = nullptr;
    TVorelEdit *m_listRma = nullptr;         // ERMA2
    receptionui::LeaveWatcher *m_listRmaWatcher = nullptr;
    TVorelEdit *m_listClient = nullptr;      // ECliente
    receptionui::LeaveWatcher *m_listClientWatcher = nullptr;
    QLabel *m_listClientLabel = nullptr;
    TVorelDateEdit *m_listFrom = nullptr;    // CitaDesde
    TVorelDateEdit *m_listTo = nullptr;      // CitaHasta
    QComboBox *m_listReason = nullptr;       // CBRazon
    QComboBox *m_listStatus = nullptr;       // CBEstatus
    TVorelEdit *m_listProduct = nullptr;     // EProducto
    receptionui::LeaveWatcher *m_listProductWatcher = nullptr;
    QLabel *m_listProductLabel = nullptr;
    TVorelEdit *m_listSerial = nullptr;      // ESerial2
    QPlainTextEdit *m_appointmentMemo = nullptr;
    QHeaderView *m_appointmentHeader = nullptr;
    TVorelList *m_appointmentList = nullptr; // ListaCitas

    // Inline editor over a pending appointment
    QFrame *m_editor = nullptr;
    QLabel *m_editorRma = nullptr;
    TVorelDateEdit *m_editorDate = nullptr;  // ItemFecha
    QLabel *m_editorProduct = nullptr;
    QLabel *m_editorReason = nullptr;
    QLabel *m_editorContact = nullptr;
    QLabel *m_editorPhone = nullptr;
    QComboBox *m_editorStatus = nullptr;     // CBStatus
};

// The window opened from the main menu (Sides::Tasks or Sides::Appointments) or the budget
// window's "&Prog. Tareas" (Sides::Both), modal over `owner`, until it closes.
void runSchedule(QWidget *owner, Tk9TareasRMAForm::Sides sides);
// The appointments window over a saved order's RMA and first product (FC_VISUALIZARCITA).
void runAppointmentsFor(QWidget *owner, const QString &rma, const TProductos &product, const QString &clientCode);

} // namespace k9
