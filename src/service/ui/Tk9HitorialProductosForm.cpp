/*
 * Shows ProductHistory's rows in a window with filters, a list whose columns are fitted to their
 * contents, totals, buttons, a floating detail panel and a line-status popup. Input comes from
 * showProduct in BySerial mode, which runs search(), or from showItem in the other modes, which
 * fills the list at once. search() copies the dates and order into m_history's filters, runs the
 * history's search, then redraws rows and totals and refreshes which commands are enabled. Status
 * commands act on the current row through m_history and redisplay it; the detail panel disables
 * the main controls until closeDetail restores them. Printing either previews a history report or
 * reprints the first row's document through a print step.
 */
#include "service/ui/Tk9HitorialProductosForm.h"

#include "controls/ListColumns.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "reception/ui/ReceptionSaveSteps.h"
#include "reception/ui/ReceptionWidgets.h"
#include "reports/ui/ReportOutputs.h"
#include "service/ProductHistoryReport.h"
#include "service/ServiceReprint.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

namespace k9 {

using namespace receptionui;

namespace {

QString modeCaption(HistoryMode mode)
{
    // BySerial gets the history caption; every other mode gets "Detalle de Items".
    return mode == HistoryMode::BySerial ? QStringLiteral("Historial de Productos")
                                         : QStringLiteral("Detalle de Items");
}

} // namespace

Tk9HitorialProductosForm::Tk9HitorialProductosForm(HistoryMode mode, std::shared_ptr<Database> db, QWidget *parent)
    : TEForm(parent), m_history(std::move(db))
{
    setObjectName(QStringLiteral("Tk9HitorialProductosForm"));
    // The mode is stored before buildWindow, because buildFilters and buildButtons read it to hide
    // the dates, the serial button, Buscar and Cancelar outside BySerial.
    m_history.input().mode = mode;
    setWindowTitle(modeCaption(mode));
    // Default search; setSerialSearch may replace it after construction, since chooseSerial reads
    // m_serialSearch at each call.
    m_serialSearch = [](QWidget *owner, const QString &typed) { return runSerialSearch(owner, typed); };
    buildWindow();
    // The list, totals and button states are filled from the history's current state before
    // showProduct or showItem gives it any input.
    showRows();
    updateCommands();
}

Tk9HitorialProductosForm::~Tk9HitorialProductosForm() = default;

// ---- Layout -------------------------------------------------------------------------------

void Tk9HitorialProductosForm::buildWindow()
{
    auto *v = new QVBoxLayout(this);
    m_title = label(QStringLiteral("LTitulo"), m_history.heading(), this);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    // The title is hidden while the heading is empty; showItem repeats this check once the input
    // changes the heading.
    m_title->setVisible(!m_history.heading().isEmpty());
    v->addWidget(m_title);
    m_party = label(QStringLiteral("LDocumento"), QString(), this);
    // Stays hidden until showItem gives it a non-empty party text.
    m_party->setVisible(false);
    v->addWidget(m_party);
    v->addWidget(buildFilters());

    // One width per column of ProductHistory::columns(), ten in all; the header comes back through
    // m_listHeader and is laid out above the list.
    m_list = headedList(QStringLiteral("ListaHistorial"), ProductHistory::columns(),
                        {34, 70, 76, 200, 120, 50, 160, 160, 80, 90}, &m_listHeader, this);
    // Columns 0 and 9, the number and the amount, are right-aligned.
    m_list->rowDelegate()->setRightAligned({0, 9});
    // Number, RMA, date, supplier flag and amount are never cut; the texts give way.
    m_columns = ColumnFitter::attach(m_list, {0, 1, 2, 5, 9});
    // Lets eventFilter see the list's key presses, for the menu key.
    m_list->installEventFilter(this);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, &Tk9HitorialProductosForm::showStatusMenu);
    // A double click opens the detail, as the "&Detelle " button does.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { openDetail(); });
    v->addWidget(m_listHeader);
    v->addWidget(m_list, 1);
    v->addWidget(buildTotals());
    v->addWidget(buildButtons());
    buildDetailPanel();
    buildStatusMenu();
    // Ten columns of texts: most of the screen, so that statuses and amounts are not cut.
    QSize size(900, 560);
    // 85% of the available area is taken when that is larger, one dimension at a time: an
    // available 1920x1040 gives 1632x884, while a smaller screen keeps 900x560 as the minimum.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.expandedTo(screen->availableGeometry().size() * 0.85);
    resize(size);
}

QWidget *Tk9HitorialProductosForm::buildFilters()
{
    m_filters = new QWidget(this);
    auto *grid = new QGridLayout(m_filters);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(label(QStringLiteral("LSerial"), QStringLiteral("Serial :"), m_filters), 0, 0);
    m_serial = edit(QStringLiteral("ESerial"), 0, m_filters, QStringLiteral("Serial del producto"));
    grid->addWidget(m_serial, 0, 1);
    m_serialButton = lookupButton(QStringLiteral("ABSerial"), QStringLiteral("Busqueda de Seriales"), m_filters);
    grid->addWidget(m_serialButton, 0, 2);
    m_description = label(QStringLiteral("LDescripcion"), QString(), m_filters);
    // The description spans columns 3 to 7 of the first row.
    grid->addWidget(m_description, 0, 3, 1, 5);

    m_dates = new QWidget(m_filters);
    auto *dates = new QGridLayout(m_dates);
    dates->setContentsMargins(0, 0, 0, 0);
    m_emissionFrom = dateEdit(QStringLiteral("EDesde"), m_dates, true);
    m_emissionTo = dateEdit(QStringLiteral("EHasta"), m_dates, true);
    m_deliveryFrom = dateEdit(QStringLiteral("GDesde"), m_dates, true);
    m_deliveryTo = dateEdit(QStringLiteral("GHasta"), m_dates, true);
    dates->addWidget(label(QStringLiteral("LEDesde"), QStringLiteral("Emisión RMA Desde :"), m_dates), 0, 0);
    dates->addWidget(m_emissionFrom, 0, 1);
    dates->addWidget(label(QStringLiteral("LEHasta"), QStringLiteral("Emision RMA Hasta  :"), m_dates), 0, 2);
    dates->addWidget(m_emissionTo, 0, 3);
    dates->addWidget(label(QStringLiteral("LGDesde"), QStringLiteral("Entrega RMA Desde :"), m_dates), 1, 0);
    dates->addWidget(m_deliveryFrom, 1, 1);
    dates->addWidget(label(QStringLiteral("LGHasta"), QStringLiteral("Entrega RMA Hasta :"), m_dates), 1, 2);
    dates->addWidget(m_deliveryTo, 1, 3);
    // The date block takes columns 0 to 3 of row 1, leaving columns 4 and 5 for the order label
    // and combo.
    grid->addWidget(m_dates, 1, 0, 1, 4);

    grid->addWidget(label(QStringLiteral("LOrden"), QStringLiteral("Ordenar por"), m_filters), 1, 4);
    // readFilters and orderChanged cast the combo index straight to HistoryOrder, so these items
    // must stay in the enum's order.
    m_order = choice(QStringLiteral("CBOrden"),
                     {QStringLiteral("RMA"), QStringLiteral("Fecha"), QStringLiteral("Tecnico"),
                      QStringLiteral("Tercero")},
                     m_filters);
    grid->addWidget(m_order, 1, 5);
    // Column 3, holding the description, takes the spare width.
    grid->setColumnStretch(3, 1);

    // Leaving the field searches, and so does the button; the button takes no focus, so that
    // a click on it does not leave the field too and search twice.
    m_serialButton->setFocusPolicy(Qt::NoFocus);
    // The watcher calls chooseSerial when focus leaves ESerial; chooseSerial, showProduct and
    // showItem call clearEdited on it whenever they handle or set the serial themselves.
    m_serialLeave = new LeaveWatcher(m_serial, true, [this] { chooseSerial(); });
    connect(m_serialButton, &QPushButton::clicked, this, &Tk9HitorialProductosForm::chooseSerial);
    connect(m_order, &QComboBox::currentIndexChanged, this, &Tk9HitorialProductosForm::orderChanged);

    // Modes 1 and 2 show a document's item: no dates, no serial to choose.
    const bool bySerial = m_history.input().mode == HistoryMode::BySerial;
    m_dates->setVisible(bySerial);
    // Outside BySerial the serial is shown but cannot be typed.
    m_serial->setReadOnly(!bySerial);
    m_serialButton->setVisible(bySerial);
    return m_filters;
}

QWidget *Tk9HitorialProductosForm::buildTotals()
{
    auto *area = new QWidget(this);
    auto *h = new QHBoxLayout(area);
    h->setContentsMargins(0, 0, 0, 0);
    m_count = label(QStringLiteral("LNroReg"), QString(), area);
    m_totalCaption = label(QStringLiteral("LTotal"), ProductHistory::totalCaption(), area);
    m_total = label(QStringLiteral("LMontoTotal"), QString(), area);
    m_approvedCaption = label(QStringLiteral("LTotalAprob"), ProductHistory::approvedCaption(), area);
    m_approved = label(QStringLiteral("LMontoAprobado"), QString(), area);
    // Right-aligned with a minimum width, so the two amounts keep their place as their lengths
    // change.
    for (QLabel *amount : {m_total, m_approved}) {
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amount->setMinimumWidth(90);
    }
    h->addWidget(m_count);
    h->addStretch(1);
    h->addWidget(m_approvedCaption);
    h->addWidget(m_approved);
    h->addSpacing(16);
    h->addWidget(m_totalCaption);
    h->addWidget(m_total);
    return area;
}

QWidget *Tk9HitorialProductosForm::buildButtons()
{
    auto *area = new QWidget(this);
    auto *h = new QHBoxLayout(area);
    h->setContentsMargins(0, 0, 0, 0);
    m_bBuscar = button(QStringLiteral("BBuscar"), QStringLiteral("&Buscar"), area);
    m_bCancelar = button(QStringLiteral("BCancelar"), QStringLiteral("&Cancelar"), area);
    m_bImprimir = button(QStringLiteral("BImprimir"), QStringLiteral("&Imprimir"), area);
    m_bDetalle = button(QStringLiteral("BDetalle"), QStringLiteral("&Detelle "), area);
    m_bSalir = button(QStringLiteral("BSalir"), QStringLiteral("&Salir"), area);
    h->addStretch(1);
    for (QPushButton *b : {m_bBuscar, m_bCancelar, m_bImprimir, m_bDetalle, m_bSalir})
        h->addWidget(b);
    connect(m_bBuscar, &QPushButton::clicked, this, &Tk9HitorialProductosForm::search);
    connect(m_bCancelar, &QPushButton::clicked, this, &Tk9HitorialProductosForm::cancel);
    connect(m_bImprimir, &QPushButton::clicked, this, &Tk9HitorialProductosForm::print);
    connect(m_bDetalle, &QPushButton::clicked, this, &Tk9HitorialProductosForm::openDetail);
    // Salir accepts the dialog; the caller then reads outcome().
    connect(m_bSalir, &QPushButton::clicked, this, &QDialog::accept);
    const bool bySerial = m_history.input().mode == HistoryMode::BySerial;
    // Only BySerial searches on demand; the other modes are filled by showItem.
    m_bBuscar->setVisible(bySerial);
    m_bCancelar->setVisible(bySerial);
    return area;
}

void Tk9HitorialProductosForm::buildDetailPanel()
{
    // The panel is a child of the window but sits outside its layout; openDetail sizes it, centres
    // it and raises it over the other widgets.
    m_detailPanel = panel(QStringLiteral("PanelDetalle"), this);
    auto *v = new QVBoxLayout(m_detailPanel);
    m_detailTitle = label(QStringLiteral("LDetalleItem"), QString(), m_detailPanel);
    v->addWidget(m_detailTitle);
    m_detailTabs = new QTabWidget(m_detailPanel);
    m_detailTabs->setObjectName(QStringLiteral("PageDetalle"));
    // Each memo becomes a read-only tab, in the order Servicio, Falla, Seguimiento; openDetail
    // opens on the first.
    const auto memo = [this](const QString &name, const QString &caption) {
        auto *m = new QPlainTextEdit(m_detailTabs);
        m->setObjectName(name);
        m->setReadOnly(true);
        m_detailTabs->addTab(m, caption);
        return m;
    };
    m_serviceDetail = memo(QStringLiteral("MemoDetalleServicio"), QStringLiteral("Detalle Servicio"));
    m_faultDetail = memo(QStringLiteral("MemoDetalleFalla"), QStringLiteral("Detalle Falla"));
    m_tracking = memo(QStringLiteral("MemoSeguimiento"), QStringLiteral("Seguimiento"));
    v->addWidget(m_detailTabs, 1);
    QPushButton *close = button(QStringLiteral("BSalirDetalle"), QStringLiteral("&Salir"), m_detailPanel);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(close);
    v->addLayout(row);
    connect(close, &QPushButton::clicked, this, &Tk9HitorialProductosForm::closeDetail);
}

void Tk9HitorialProductosForm::buildStatusMenu()
{
    m_statusMenu = new QMenu(QStringLiteral("Estatus"), this);
    m_statusMenu->setObjectName(QStringLiteral("PopupEstatus"));
    // One entry per popup command; the separator added before AllWaiting divides the three
    // single-line commands from the three that act on all lines.
    const struct
    {
        const char *name;
        const char *text;
        HistoryStatusCommand command;
    } commands[] = {
        {"MEnEspera", "En Espera", HistoryStatusCommand::Waiting},
        {"MAprobado", "Aprobado", HistoryStatusCommand::Approved},
        {"MNoAprobado", "No Aprobado", HistoryStatusCommand::NotApproved},
        {"MEnEsperaTodos", "En Espera todos", HistoryStatusCommand::AllWaiting},
        {"MAprobarTodos", "Aprobar todos", HistoryStatusCommand::AllApproved},
        {"MNoAprobados", "No Aprobados", HistoryStatusCommand::AllNotApproved},
    };
    for (const auto &c : commands) {
        if (c.command == HistoryStatusCommand::AllWaiting)
            m_statusMenu->addSeparator();
        QAction *action = m_statusMenu->addAction(QString::fromUtf8(c.text));
        action->setObjectName(QString::fromLatin1(c.name));
        // Copied so that each lambda captures its own command by value.
        const HistoryStatusCommand command = c.command;
        connect(action, &QAction::triggered, this, [this, command] { statusCommand(command); });
    }
}

// ---- Input --------------------------------------------------------------------------------

void Tk9HitorialProductosForm::showProduct(const QString &serial, const QString &productCode, bool fromHost,
                                           const QString &description)
{
    HistoryInput &in = m_history.input();
    // Only these fields change; the mode set by the constructor stays.
    in.serial = serial;
    in.productCode = productCode;
    in.fromHost = fromHost;
    in.description = description;
    m_serial->setText(serial);
    m_serialLeave->clearEdited();
    m_description->setText(description);
    // search() also reads the date filters and the order, so the results honour whatever dates are
    // entered in the window.
    search();
}

void Tk9HitorialProductosForm::showItem(const HistoryInput &input)
{
    // The whole input is replaced, mode included, so the heading and party are worked out again
    // from it.
    m_history.input() = input;
    m_title->setText(m_history.heading());
    m_title->setVisible(!m_history.heading().isEmpty());
    m_party->setText(m_history.partyText());
    m_party->setVisible(!m_party->text().isEmpty());
    m_serial->setText(input.serial);
    m_serialLeave->clearEdited();
    m_description->setText(input.description);
    // The history is searched directly, without readFilters, because the date filters are hidden
    // outside BySerial.
    m_history.search();
    showRows();
    updateCommands();
}

void Tk9HitorialProductosForm::chooseSerial()
{
    // Does nothing outside BySerial, where the serial is read-only, or when no search function is
    // set.
    if (m_history.input().mode != HistoryMode::BySerial || !m_serialSearch)
        return;
    m_serialLeave->clearEdited();
    const SerialSearchChoice chosen = m_serialSearch(this, m_serial->text().trimmed());
    // A cancelled search leaves the field and the history as they were.
    if (chosen.cancelled)
        return;
    m_serial->setText(chosen.serial);
    // The description is shown whether or not the product was found; only a found product runs the
    // search, otherwise just the command states are refreshed.
    const bool found = m_history.chooseSerial(chosen.serial, chosen.productCode, chosen.fromHost);
    m_description->setText(m_history.input().description);
    if (found)
        search();
    else
        updateCommands();
}

void Tk9HitorialProductosForm::readFilters()
{
    HistoryFilters &f = m_history.filters();
    f.emissionFrom = m_emissionFrom->date();
    f.emissionTo = m_emissionTo->date();
    f.deliveryFrom = m_deliveryFrom->date();
    f.deliveryTo = m_deliveryTo->date();
    // The index is cast directly, so it relies on the combo items matching HistoryOrder.
    f.order = HistoryOrder(m_order->currentIndex());
}

// ---- Commands -----------------------------------------------------------------------------

void Tk9HitorialProductosForm::search()
{
    // The filters are read first so that the history searches with the current dates and order.
    readFilters();
    m_history.search();
    showRows();
    updateCommands();
    // Focus moves to the list only when there is something in it.
    if (m_list->hasRows())
        m_list->setFocus();
}

void Tk9HitorialProductosForm::cancel()
{
    // The history and the four dates are cleared; the serial text is kept and gets the focus back.
    m_history.clear();
    for (TVorelDateEdit *date : {m_emissionFrom, m_emissionTo, m_deliveryFrom, m_deliveryTo})
        date->clear();
    showRows();
    updateCommands();
    m_serial->setFocus();
}

void Tk9HitorialProductosForm::orderChanged(int index)
{
    // A new order re-sorts what the history holds without searching again, and the list is redrawn
    // only while it is enabled.
    m_history.setOrder(HistoryOrder(index));
    if (m_history.listEnabled())
        showRows();
}

void Tk9HitorialProductosForm::print()
{
    // Both print paths stop with the no-rows message when the list is empty.
    if (m_history.rows().isEmpty()) {
        messages().inform(reports::kNoRows);
        return;
    }
    if (m_history.input().mode == HistoryMode::BySerial) {
        // BySerial: the report is built from the history and run with a progress window, and it is
        // previewed only when the run ends as Done.
        std::unique_ptr<reports::Tk9RHistorial_Rep> report = historyReport(m_history);
        const reports::ReportResult result = reports::runWithProgress(*report, this, {.keepBands = false});
        if (result.outcome == reports::RunOutcome::Done)
            reports::previewReport(result.output, this);
        return;
    }
    // A document's lines: the document printed again through its print formats.
    if (!m_printStep) {
        m_windowPrint = std::make_unique<FormatPrintStep>(this);
        m_printStep = m_windowPrint.get();
    }
    // BudgetItem reprints as a budget; every other mode here reprints as a service.
    const ServiceMode mode =
        m_history.input().mode == HistoryMode::BudgetItem ? ServiceMode::Budget : ServiceMode::Service;
    // The reprint is keyed by the first row's ownerKey; without a database nothing is printed.
    if (Database *db = m_history.database())
        ServiceReprint(*db, mode, *m_printStep).run(m_history.rows().first().ownerKey);
}

void Tk9HitorialProductosForm::openDetail()
{
    const int row = m_list->currentRow();
    // Needs an enabled list and a selected row.
    if (!m_history.listEnabled() || row < 0)
        return;
    const HistoryDetail d = m_history.detail(row);
    m_detailTitle->setText(d.title);
    m_serviceDetail->setPlainText(d.serviceDetail);
    m_faultDetail->setPlainText(d.faultDetail);
    m_tracking->setPlainText(d.tracking);
    m_detailTabs->setCurrentIndex(0);
    // Everything behind the panel is disabled while it is open; closeDetail turns these widgets
    // back on.
    const QList<QWidget *> waiting{m_filters, m_list, m_bBuscar, m_bCancelar, m_bImprimir, m_bDetalle, m_bSalir};
    for (QWidget *w : waiting)
        w->setEnabled(false);
    // Two thirds of the window, centred: a 900x600 window gives a 600x400 panel moved to (150,
    // 100).
    m_detailPanel->resize(width() * 2 / 3, height() * 2 / 3);
    m_detailPanel->move((width() - m_detailPanel->width()) / 2, (height() - m_detailPanel->height()) / 2);
    m_detailPanel->show();
    m_detailPanel->raise();
    m_detailTabs->setFocus();
}

void Tk9HitorialProductosForm::closeDetail()
{
    m_detailPanel->hide();
    m_filters->setEnabled(true);
    m_bSalir->setEnabled(true);
    // The buttons and the list return to the states the history's current state calls for, not
    // simply to enabled.
    updateCommands();
    m_list->setFocus();
}

void Tk9HitorialProductosForm::statusCommand(HistoryStatusCommand command)
{
    const int row = m_list->currentRow();
    // The row is -1 when nothing is selected; applyStatus receives it unchanged.
    m_history.applyStatus(command, row);
    showRows();
    // showRows selects row 0, so the previous row is selected again, clamped to the new count: row
    // 5 with 3 rows left selects row 2.
    if (row >= 0 && m_list->hasRows())
        m_list->setCurrentRow(qMin(row, m_list->count() - 1));
}

void Tk9HitorialProductosForm::showStatusMenu(const QPoint &at)
{
    // The popup needs both the caller's permission and the history's consent for the current rows.
    if (!m_statusAllowed || !m_history.statusCommandsAvailable())
        return;
    // The point is in viewport coordinates, both from the context-menu signal and from
    // eventFilter's item rectangle.
    m_statusMenu->popup(m_list->viewport()->mapToGlobal(at));
}

// ---- Display ------------------------------------------------------------------------------

void Tk9HitorialProductosForm::showRows()
{
    m_list->clear();
    // Each row becomes one line of tab-joined texts, one cell per column.
    m_list->resetRows();
    for (const TPresupuesto &row : m_history.rows())
        m_list->appendRow(m_history.rowTexts(row).join(u'\t'));
    // The columns are fitted after filling, so their widths follow the new texts.
    m_columns->fit();
    if (m_list->hasRows())
        m_list->setCurrentRow(0);
    showTotals();
}

void Tk9HitorialProductosForm::showTotals()
{
    m_total->setText(formatAmountTrimmed(m_history.total()));
    m_approved->setText(formatAmountTrimmed(m_history.approvedTotal()));
    m_count->setText(m_history.countText());
}

void Tk9HitorialProductosForm::updateCommands()
{
    const bool rows = m_history.listEnabled();
    // Printing stays enabled; print() itself reports an empty list.
    m_bImprimir->setEnabled(true);
    m_bDetalle->setEnabled(rows);
    // Buscar needs a serial in the history's input, not merely text in the field.
    m_bBuscar->setEnabled(!m_history.input().serial.isEmpty());
    m_bCancelar->setEnabled(true);
    m_list->setEnabled(rows);
}

// The menu key on the list offers the status popup, as the right button does.
bool Tk9HitorialProductosForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Menu) {
            // The popup opens at the centre of the current item's rectangle, as a right click on
            // it would.
            const QRect r = m_list->visualItemRect(m_list->currentItem());
            showStatusMenu(r.center());
            // The menu key is consumed here; every other event goes on to TEForm.
            return true;
        }
    }
    return TEForm::eventFilter(watched, event);
}

} // namespace k9
