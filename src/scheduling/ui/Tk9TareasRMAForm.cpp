// The frame of the "Citas y Tareas" window: the menu "Archivo", the side bar of two groups, the
// hidden-tab pages, the button bar, the status bar, the start steps and the openings.
#include "scheduling/ui/Tk9TareasRMAForm.h"

#include "controls/VorelDateEdit.h"
#include "controls/VorelList.h"
#include "core/Globals.h"
#include "core/Regional.h"
#include "data/TableHelpers.h"
#include "data/Workspace.h"
#include "queries/ui/LookupWindows.h"
#include "reception/ui/ReceptionWidgets.h"
#include "scheduling/SchedulingData.h"
#include "scheduling/ui/ScheduleImages.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <stdexcept>

namespace k9 {

using namespace receptionui;

// An empty rmaDir or dataDir falls back to the directories in paths().
Tk9TareasRMAForm::Tk9TareasRMAForm(Sides sides, QWidget *parent, const QString &rmaDir, const QString &dataDir)
    : TEForm(parent), m_sides(sides), m_rmaDir(rmaDir.isEmpty() ? paths().DirRMA : rmaDir),
      m_dataDir(dataDir.isEmpty() ? paths().DirDatos : dataDir)
{
    setObjectName(QStringLiteral("k9TareasRMAForm"));
    switch (sides) {
    case Sides::Both: setWindowTitle(QStringLiteral("Citas y Tareas")); break;
    case Sides::Tasks: setWindowTitle(QStringLiteral("Tareas Programadas ")); break;
    case Sides::Appointments: setWindowTitle(QStringLiteral("Citas Programadas ")); break;
    }
    Status status = Status::ok();
    // openScheduling fills status on failure. A null database throws with that message, so
    // construction fails before any widget is built, and the exception reaches whoever created the
    // window.
    m_db = scheduling::openScheduling(&status, m_rmaDir, m_dataDir);
    if (!m_db)
        throw std::runtime_error(status.message().toStdString());
    // Both books share the one database connection.
    m_taskBook = std::make_unique<scheduling::TaskBook>(m_db);
    m_appointmentBook = std::make_unique<scheduling::AppointmentBook>(m_db);
    m_windowRunner = std::make_unique<WindowBrowserRunner>(this);
    // m_runner is a plain pointer to the runner owned by m_windowRunner, so it stays valid for the
    // form's lifetime.
    m_runner = m_windowRunner.get();
    // The serial lookup searches the data directory, then the RMA directory, as chosen in the
    // constructor.
    m_serialSearch = [this](QWidget *owner, const QString &typed) {
        return runSerialSearch(owner, typed, SerialSearchDirs{m_dataDir, m_rmaDir, {}});
    };
    // The groups and menus hidden below exist only after buildWindow.
    buildWindow();
    // The side not offered is hidden with its menu.
    m_tasksGroup->setVisible(sides != Sides::Appointments);
    m_tasksMenu->menuAction()->setVisible(sides != Sides::Appointments);
    m_appointmentsGroup->setVisible(sides != Sides::Tasks);
    m_appointmentsMenu->menuAction()->setVisible(sides != Sides::Tasks);
    resize(900, 640);
}

Tk9TareasRMAForm::~Tk9TareasRMAForm() = default;

// Only stores the values. The RMA item is loaded in start(), on the first show, so this must be
// called before the window is shown.
void Tk9TareasRMAForm::presetAppointment(const QString &rma, const QString &productCode, bool fromHost,
                                         const QString &serial, const QString &clientCode)
{
    m_rma->setText(rma);
    m_product->setText(productCode);
    m_fromHost = fromHost;
    m_serial->setText(serial);
    m_client->setText(clientCode);
    m_preset = true;
}

Tk9TareasRMAForm::Page Tk9TareasRMAForm::currentPage() const
{
    // Relies on the pages having been added in the same order as the Page values.
    return static_cast<Page>(m_pages->currentIndex());
}

void Tk9TareasRMAForm::buildWindow()
{
    auto *root = new QVBoxLayout(this);
    buildMenu();
    root->setMenuBar(m_menu);
    auto *body = new QHBoxLayout;
    m_sideBar = buildSideBar();
    body->addWidget(m_sideBar);
    auto *right = new QVBoxLayout;
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    // In the order of Page.
    m_pages->addWidget(buildNewTaskPage());
    m_pages->addWidget(buildTaskListPage());
    m_pages->addWidget(buildFollowUpPage());
    m_pages->addWidget(buildNewAppointmentPage());
    m_pages->addWidget(buildAppointmentListPage());
    right->addWidget(m_pages, 1);
    right->addWidget(buildButtons());
    body->addLayout(right, 1);
    root->addLayout(body, 1);

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    m_userLabel = label(QStringLiteral("LUsuario"), QString(), status);
    m_userLabel->setMinimumWidth(220);
    m_clock = label(QStringLiteral("LFechaHora"), QString(), status);
    m_clock->setMinimumWidth(150);
    status->addPermanentWidget(m_userLabel);
    status->addPermanentWidget(m_clock);
    root->addWidget(status);
    // The clock ticks every second; the call below fills it at once instead of leaving it empty
    // for the first second.
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &Tk9TareasRMAForm::refreshClock);
    timer->start(1000);
    refreshClock();

    // The print panel and the editor are built after the pages; resizeEvent checks both pointers
    // before using them.
    buildTaskPrintPanel();
    m_editor = buildEditorPanel();
}

void Tk9TareasRMAForm::buildMenu()
{
    m_menu = new QMenuBar(this);
    m_menu->setObjectName(QStringLiteral("MainMenu"));
    QMenu *file = m_menu->addMenu(QStringLiteral("Archivo"));
    file->setObjectName(QStringLiteral("MenuArchivo"));
    m_tasksMenu = file->addMenu(QStringLiteral("&Tareas"));
    m_tasksMenu->setObjectName(QStringLiteral("MenuTareas"));
    m_appointmentsMenu = file->addMenu(QStringLiteral("&Citas"));
    m_appointmentsMenu->setObjectName(QStringLiteral("MenuCitas"));
    // Each action carries its tag, and menuCommand dispatches on it. The side bar items use tags 0
    // to 3, and the Salir button uses 4.
    auto item = [this](QMenu *menu, const QString &text, int tag) {
        QAction *a = menu->addAction(text);
        a->setData(tag);
        connect(a, &QAction::triggered, this, [this, tag] { menuCommand(tag); });
        m_menuItems << a;
    };
    item(m_tasksMenu, QStringLiteral("&Programar"), 0);
    item(m_tasksMenu, QStringLiteral("&Seguimiento"), 1);
    item(m_appointmentsMenu, QStringLiteral("&Programar"), 2);
    item(m_appointmentsMenu, QStringLiteral("&Consultar"), 3);
    item(file, QStringLiteral("&Salir"), 4);
}

QWidget *Tk9TareasRMAForm::buildSideBar()
{
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("BarraLateral"));
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setMinimumWidth(130);
    auto *v = new QVBoxLayout(bar);
    // A group: its heading (a click folds or unfolds it) and its two items.
    auto group = [&](const QString &name, const QString &caption, const QPixmap &picture,
                     const QList<std::pair<QString, QString>> &items, int firstTag) {
        auto *box = new QWidget(bar);
        box->setObjectName(name);
        auto *gv = new QVBoxLayout(box);
        gv->setContentsMargins(0, 0, 0, 0);
        auto *heading = new QToolButton(box);
        heading->setObjectName(name + QStringLiteral("Cabecera"));
        heading->setText(caption);
        heading->setIcon(QIcon(picture));
        heading->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        heading->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The heading starts checked, and toggling it shows or hides its items.
        heading->setCheckable(true);
        heading->setChecked(true);
        gv->addWidget(heading);
        auto *itemsBox = new QWidget(box);
        auto *iv = new QVBoxLayout(itemsBox);
        iv->setContentsMargins(12, 0, 0, 0);
        int tag = firstTag;
        for (const auto &[itemName, text] : items) {
            auto *b = new QToolButton(itemsBox);
            b->setObjectName(itemName);
            b->setText(text);
            // A click toggles the item's own check mark; showPage then leaves only the current
            // page's item checked.
            b->setCheckable(true);
            b->setAutoRaise(true);
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            connect(b, &QToolButton::clicked, this, [this, tag] { menuCommand(tag); });
            iv->addWidget(b);
            m_sideItems << b;
            ++tag;
        }
        gv->addWidget(itemsBox);
        connect(heading, &QToolButton::toggled, itemsBox, &QWidget::setVisible);
        v->addWidget(box);
        return box;
    };
    m_tasksGroup = group(QStringLiteral("GrupoTareas"), QStringLiteral("Tareas"), taskImage(24),
                         {{QStringLiteral("ItemProgramarTarea"), QStringLiteral("Programar")},
                          {QStringLiteral("ItemSeguimiento"), QStringLiteral("Seguimiento")}},
                         0);
    m_appointmentsGroup = group(QStringLiteral("GrupoCitas"), QStringLiteral("Citas"), appointmentImage(24),
                                {{QStringLiteral("ItemProgramarCita"), QStringLiteral("Programar")},
                                 {QStringLiteral("ItemConsultar"), QStringLiteral("Consultar")}},
                                2);
    v->addStretch(1);
    return bar;
}

QWidget *Tk9TareasRMAForm::buildButtons()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("PanelBotones"));
    auto *h = new QHBoxLayout(bar);
    h->setContentsMargins(0, 0, 0, 0);
    h->addStretch(1);
    m_bAtras = button(QStringLiteral("BAtras"), QStringLiteral("&Atras"), bar);
    m_bInsertar = button(QStringLiteral("BInsertar"), QStringLiteral("&Insertar"), bar);
    m_bGuardar = button(QStringLiteral("BGuardar"), QStringLiteral("&Guardar"), bar);
    m_bBuscar = button(QStringLiteral("BBuscar"), QStringLiteral("&Buscar"), bar);
    m_bLimpiar = button(QStringLiteral("BLimpiar"), QStringLiteral("&Limpiar"), bar);
    m_bImprimir = button(QStringLiteral("BImprimir"), QStringLiteral("&Imprimir"), bar);
    m_bExportar = button(QStringLiteral("BExportarICS"), QStringLiteral("E&xportar"), bar);
    m_bCancelar = button(QStringLiteral("BCancelar"), QStringLiteral("&Cancelar"), bar);
    m_bSalir = button(QStringLiteral("BSalir"), QStringLiteral("&Salir"), bar);
    for (QPushButton *b : {m_bAtras, m_bInsertar, m_bGuardar, m_bBuscar, m_bLimpiar, m_bImprimir, m_bExportar,
                           m_bCancelar, m_bSalir})
        h->addWidget(b);

    // Salir goes through the same command as the menu's Salir.
    connect(m_bSalir, &QPushButton::clicked, this, [this] { menuCommand(4); });
    // Every page other than NewTask saves an appointment; updateButtons shows Guardar only on the
    // two "new" pages.
    connect(m_bGuardar, &QPushButton::clicked, this, [this] {
        if (currentPage() == Page::NewTask)
            saveTask();
        else
            saveAppointment();
    });
    connect(m_bCancelar, &QPushButton::clicked, this, [this] {
        switch (currentPage()) {
        case Page::NewTask: clearNewTask(); break;
        case Page::NewAppointment: clearNewAppointment(); break;
        case Page::AppointmentList: clearAppointmentList(); break;
        default: break;
        }
    });
    // Any page other than TaskList searches appointments.
    connect(m_bBuscar, &QPushButton::clicked, this, [this] {
        if (currentPage() == Page::TaskList)
            searchTasks();
        else
            searchAppointments();
    });
    connect(m_bLimpiar, &QPushButton::clicked, this, &Tk9TareasRMAForm::clearTaskFilters);
    // On the task list, Imprimir opens the print panel; on any other page it prints the
    // appointments.
    connect(m_bImprimir, &QPushButton::clicked, this, [this] {
        if (currentPage() == Page::TaskList)
            openTaskPrint();
        else
            printAppointments();
    });
    connect(m_bExportar, &QPushButton::clicked, this, &Tk9TareasRMAForm::exportAppointments);
    connect(m_bAtras, &QPushButton::clicked, this, &Tk9TareasRMAForm::leaveFollowUp);
    connect(m_bInsertar, &QPushButton::clicked, this, &Tk9TareasRMAForm::insertEntry);
    return bar;
}

// The buttons of the page shown, as the side bar's table gives them.
void Tk9TareasRMAForm::updateButtons()
{
    // Salir is never hidden. For example, the FollowUp page shows only Atras and Insertar besides
    // Salir.
    const Page page = currentPage();
    const bool newPage = page == Page::NewTask || page == Page::NewAppointment;
    m_bGuardar->setVisible(newPage);
    m_bCancelar->setVisible(newPage || page == Page::AppointmentList);
    m_bBuscar->setVisible(page == Page::TaskList || page == Page::AppointmentList);
    m_bLimpiar->setVisible(page == Page::TaskList);
    m_bImprimir->setVisible(page == Page::TaskList || page == Page::AppointmentList);
    m_bExportar->setVisible(page == Page::AppointmentList);
    m_bAtras->setVisible(page == Page::FollowUp);
    m_bInsertar->setVisible(page == Page::FollowUp);
}

void Tk9TareasRMAForm::showPage(Page page)
{
    // Any open editor is closed before the switch, so it does not remain over another page.
    closeEditor(false);
    m_pages->setCurrentIndex(static_cast<int>(page));
    // The side bar item of the page is the one marked.
    const int item = page == Page::NewTask          ? 0
                     : page == Page::TaskList       ? 1
                     : page == Page::FollowUp       ? 1
                     : page == Page::NewAppointment ? 2
                                                    : 3;
    for (int i = 0; i < m_sideItems.size(); ++i)
        m_sideItems[i]->setChecked(i == item);
    updateButtons();
    QWidget *first = nullptr;
    switch (page) {
    case Page::NewTask: first = m_taskDescription; break;
    case Page::TaskList: first = m_from; break;
    // When the entry description is disabled, focus goes to Atras instead.
    case Page::FollowUp: first = m_entryDescription->isEnabled() ? static_cast<QWidget *>(m_entryDescription) : m_bAtras; break;
    case Page::NewAppointment: first = m_rmaButton1; break;
    case Page::AppointmentList: first = m_listRma; break;
    }
    // Focus is set only while the window is visible.
    if (first && isVisible())
        first->setFocus(Qt::OtherFocusReason);
}

void Tk9TareasRMAForm::menuCommand(int tag)
{
    switch (tag) {
    case 0: showPage(Page::NewTask); break;
    // Seguimiento does not switch the page itself; openFollowUpSearch handles it.
    case 1: openFollowUpSearch(); break;
    case 2: showPage(Page::NewAppointment); break;
    case 3:
        showPage(Page::AppointmentList);
        break;
    case 4: close(); break;
    default: break;
    }
}

// The follow-up page and the print panel keep the user on their page: the side bar and the
// menu wait.
void Tk9TareasRMAForm::setNavigationEnabled(bool enabled)
{
    // Only the side bar and the menu are disabled; the button bar stays usable.
    m_sideBar->setEnabled(enabled);
    m_menu->setEnabled(enabled);
}

void Tk9TareasRMAForm::refreshClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The date uses formatDate, followed by two spaces and the time as hh:mm:ss.
    m_clock->setText(formatDate(now.date()) + QStringLiteral("  ") + now.time().toString(QStringLiteral("hh:mm:ss")));
}

void Tk9TareasRMAForm::showEvent(QShowEvent *event)
{
    TEForm::showEvent(event);
    // m_started makes start() run only on the first show, so showing the window again does not
    // reset its pages.
    if (!m_started) {
        m_started = true;
        start();
    }
}

// The start steps, once, when the window first shows.
void Tk9TareasRMAForm::start()
{
    placeEditor();
    m_taskList->resetRows();
    m_previousList->resetRows();
    m_appointmentList->resetRows();
    // The start date defaults to the day after the current date.
    m_start->setDate(QDate::currentDate().addDays(1));
    m_appointmentMemo->setPlainText(scheduling::appointmentMemoText(nullptr));
    fillGroups();
    // An appointments-only window opens on the new-appointment page; both other kinds open on the
    // new-task page.
    showPage(m_sides == Sides::Appointments ? Page::NewAppointment : Page::NewTask);
    // The RMA item is loaded only after presetAppointment, only with a non-empty RMA, and only
    // after the first page is shown.
    if (m_preset && !m_rma->text().isEmpty())
        loadRmaItem(true);
    m_userLabel->setText(QStringLiteral("Usuario       : ") + session().UsuarioActual);
}

void Tk9TareasRMAForm::resizeEvent(QResizeEvent *event)
{
    TEForm::resizeEvent(event);
    // The editor and the print panel follow the window's size only while visible. The panel is
    // centred: a window 900 wide with a panel 400 wide puts the panel at x 250.
    if (m_editor && m_editor->isVisible())
        placeEditor();
    if (m_taskPrintPanel && m_taskPrintPanel->isVisible())
        m_taskPrintPanel->move((width() - m_taskPrintPanel->width()) / 2, (height() - m_taskPrintPanel->height()) / 2);
}

void Tk9TareasRMAForm::done(int result)
{
    // The editor is closed on every way the dialog ends.
    closeEditor(false);
    TEForm::done(result);
}

bool Tk9TareasRMAForm::openTable(Table &table, const QString &name)
{
    // True only when AbrirTabla succeeds and the table is active afterwards.
    return AbrirTabla(table, name, m_db) && table.isActive();
}

// ---- Openings -----------------------------------------------------------------------------

void runSchedule(QWidget *owner, Tk9TareasRMAForm::Sides sides)
{
    // The window is modal and lives on the stack; an exception from its constructor reaches the
    // caller.
    Tk9TareasRMAForm window(sides, owner);
    window.exec();
}

void runAppointmentsFor(QWidget *owner, const QString &rma, const TProductos &product, const QString &clientCode)
{
    Tk9TareasRMAForm window(Tk9TareasRMAForm::Sides::Appointments, owner);
    // The preset happens before exec(), so start() picks it up on the first show.
    window.presetAppointment(rma, product.productCode, product.fromHost, product.serial, clientCode);
    window.exec();
}

} // namespace k9
