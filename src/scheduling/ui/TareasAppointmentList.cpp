// The appointment list page ("Consultar"): its filters with their lookups, the search, the
// rows and the memo of the row clicked, "&Cancelar", "&Imprimir" and "E&xportar".
#include "scheduling/ui/Tk9TareasRMAForm.h"

#include "controls/VorelDateEdit.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "core/Messages.h"
#include "queries/ListKinds.h"
#include "reception/ui/ReceptionWidgets.h"
#include "reports/ReportBands.h"
#include "reports/Tk9RCitas_Rep.h"
#include "reports/ui/ReportOutputs.h"
#include "scheduling/Calendar.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>

namespace k9 {

using namespace receptionui;

// Creates the filter widgets and the list, keeping their pointers in members that
// appointmentFilters, printAppointments and the lookups read later. It wires each code field two
// ways: its button opens a browser, and leaving the field checks what was typed.
QWidget *Tk9TareasRMAForm::buildAppointmentListPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("PaginaCitas"));
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    auto *filters = new QGroupBox(QStringLiteral("Citas"), page);
    filters->setObjectName(QStringLiteral("PanelFiltrosCitas"));
    m_appointmentFilters = filters;
    auto *g = new QGridLayout(filters);
    // The lookup buttons take no focus, so Tab moves only between the filter fields.
    auto lookupButton = [&](const QString &name, const QString &hint) {
        QPushButton *b = receptionui::lookupButton(name, hint, filters);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    // Setting the buddy lets the label's mnemonic move the focus to its field.
    auto caption = [&](int row, int column, const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, filters);
        l->setBuddy(buddy);
        g->addWidget(l, row, column);
    };
    m_listRma = edit(QStringLiteral("ERMA2"), 20, filters, QStringLiteral("Documento RMA"));
    QPushButton *rmaButton = lookupButton(QStringLiteral("AttacheBERMA2"), QStringLiteral("Documentos RMA"));
    m_listClient = edit(QStringLiteral("ECliente"), 20, filters, QStringLiteral("Código del cliente"));
    QPushButton *clientButton = lookupButton(QStringLiteral("AttacheBECliente"), QStringLiteral("Listado de Clientes"));
    m_listClientLabel = label(QStringLiteral("LECliente"), scheduling::kNotChosen, filters);
    m_listFrom = dateEdit(QStringLiteral("CitaDesde"), filters, true);
    m_listTo = dateEdit(QStringLiteral("CitaHasta"), filters, true);
    m_listReason = new QComboBox(filters);
    m_listReason->setObjectName(QStringLiteral("CBRazon"));
    m_listReason->addItems(scheduling::reasonFilterTexts());
    m_listStatus = new QComboBox(filters);
    m_listStatus->setObjectName(QStringLiteral("CBEstatus"));
    // The leading empty item means any status. appointmentFilters maps it to -1 and maps the
    // others by index minus one, so "Citado" becomes 1.
    m_listStatus->addItems({QString(), QStringLiteral("Pendiente"), QStringLiteral("Citado"), QStringLiteral("Cancelada")});
    m_listProduct = edit(QStringLiteral("EProducto"), 30, filters, QStringLiteral("Código del producto"));
    QPushButton *hostButton = lookupButton(QStringLiteral("AttacheBEProducto1"), QStringLiteral("Listado de Inventario k9"));
    QPushButton *serviceButton =
        lookupButton(QStringLiteral("AttacheBEProducto2"), QStringLiteral("Listado de Inventario G&S"));
    m_listProductLabel = label(QStringLiteral("LEProducto"), scheduling::kNotChosen, filters);
    m_listSerial = edit(QStringLiteral("ESerial2"), 35, filters, QStringLiteral("Serial"));
    QPushButton *serialButton = lookupButton(QStringLiteral("AttacheBESerial2"), QStringLiteral("Busqueda de Seriales"));

    caption(0, 0, QStringLiteral("RMA :"), m_listRma);
    g->addWidget(m_listRma, 0, 1);
    g->addWidget(rmaButton, 0, 2);
    caption(0, 4, QStringLiteral("Citas Desde :"), m_listFrom);
    g->addWidget(m_listFrom, 0, 5);
    caption(0, 6, QStringLiteral("Citas Hasta :"), m_listTo);
    g->addWidget(m_listTo, 0, 7);
    caption(1, 0, QStringLiteral("Cliente :"), m_listClient);
    g->addWidget(m_listClient, 1, 1);
    g->addWidget(clientButton, 1, 2);
    g->addWidget(m_listClientLabel, 1, 3);
    caption(1, 4, QStringLiteral("Razón :"), m_listReason);
    g->addWidget(m_listReason, 1, 5);
    caption(1, 6, QStringLiteral("Estatus :"), m_listStatus);
    g->addWidget(m_listStatus, 1, 7);
    caption(2, 0, QStringLiteral("Producto :"), m_listProduct);
    g->addWidget(m_listProduct, 2, 1);
    auto *productButtons = new QHBoxLayout;
    productButtons->addWidget(hostButton);
    productButtons->addWidget(serviceButton);
    g->addLayout(productButtons, 2, 2);
    g->addWidget(m_listProductLabel, 2, 3);
    caption(2, 4, QStringLiteral("Serial :"), m_listSerial);
    g->addWidget(m_listSerial, 2, 5);
    g->addWidget(serialButton, 2, 6);
    g->setColumnStretch(3, 1);
    v->addWidget(filters);

    m_appointmentList = headedList(QStringLiteral("ListaCitas"),
                                   {QStringLiteral("RMA"), QStringLiteral("Cita"), QStringLiteral("Serial/Producto"),
                                    QStringLiteral("Razón"), QStringLiteral("Contacto"), QStringLiteral("Teléfono"),
                                    QStringLiteral("Estatus")},
                                   {75, 80, 195, 90, 140, 100, 75}, &m_appointmentHeader, page);
    // Cells are drawn from m_appointments through the delegate, not from item text. The guard and
    // value() return an empty string for a row or column that has no data.
    m_appointmentList->rowDelegate()->setCellText([this](const QModelIndex &index, int section) {
        if (index.row() >= m_appointments.size())
            return QString();
        return scheduling::appointmentRowTexts(m_appointments.at(index.row())).value(section);
    });
    v->addWidget(m_appointmentHeader);
    v->addWidget(m_appointmentList, 2);
    m_appointmentMemo = new QPlainTextEdit(page);
    m_appointmentMemo->setObjectName(QStringLiteral("MemoCita"));
    m_appointmentMemo->setReadOnly(true);
    m_appointmentMemo->setFocusPolicy(Qt::ClickFocus);
    // The memo shows five text lines plus 12 pixels of frame.
    m_appointmentMemo->setFixedHeight(m_appointmentMemo->fontMetrics().lineSpacing() * 5 + 12);
    v->addWidget(m_appointmentMemo);

    // The lambda reads m_listRmaWatcher when it runs, so it sees the watcher assigned here.
    // receptionLookup uses that watcher to clear its edited mark.
    m_listRmaWatcher = new LeaveWatcher(m_listRma, true, [this] { receptionLookup(m_listRma, false, m_listRmaWatcher); });
    connect(rmaButton, &QPushButton::clicked, this, [this] { receptionLookup(m_listRma, true, m_listRmaWatcher); });
    auto clientLookup = [this](bool fromButton) {
        codeLookup(m_listClient, m_listClientLabel, QStringLiteral("SClientes"), listkind::Clientes,
                   QStringLiteral("Listado de Clientes"), QStringLiteral("FC_DESCRIPCION"), fromButton,
                   m_listClientWatcher);
    };
    // The lambda keeps its own copy of clientLookup, which captured this, so it stays valid after
    // this function returns.
    m_listClientWatcher = new LeaveWatcher(m_listClient, true, [clientLookup] { clientLookup(false); });
    connect(clientButton, &QPushButton::clicked, this, [clientLookup] { clientLookup(true); });
    // Setting host picks the k9 inventory, and clearing it picks G&S. m_listFromHost changes only
    // when the field took a code, so a cancelled browser keeps the earlier choice, and
    // appointmentFilters passes it on as fromHost.
    auto productLookup = [this](bool host, bool fromButton) {
        const bool changed =
            host ? codeLookup(m_listProduct, m_listProductLabel, QStringLiteral("SInventario"), listkind::InventarioK9,
                              QStringLiteral("Listado de Inventario k9"), QStringLiteral("FI_DESCRIPCION"), fromButton,
                              m_listProductWatcher)
                 : codeLookup(m_listProduct, m_listProductLabel, QStringLiteral("k9RMAInventario"),
                              listkind::InventarioGS, QStringLiteral("Listado de Inventario G&S"),
                              QStringLiteral("FIR_DESCRIPCION"), fromButton, m_listProductWatcher);
        if (changed)
            m_listFromHost = host;
    };
    // A typed product is checked in the inventory its last lookup chose.
    m_listProductWatcher =
        new LeaveWatcher(m_listProduct, true, [this, productLookup] { productLookup(m_listFromHost, false); });
    connect(hostButton, &QPushButton::clicked, this, [productLookup] { productLookup(true, true); });
    connect(serviceButton, &QPushButton::clicked, this, [productLookup] { productLookup(false, true); });
    connect(serialButton, &QPushButton::clicked, this, &Tk9TareasRMAForm::listSerialSearch);
    // currentRowChanged updates the memo on keyboard moves. itemClicked also catches a click on
    // the row that is already current, which changes no row.
    connect(m_appointmentList, &QListWidget::currentRowChanged, this, &Tk9TareasRMAForm::appointmentClicked);
    connect(m_appointmentList, &QListWidget::itemClicked, this, &Tk9TareasRMAForm::appointmentClicked);
    connect(m_appointmentList, &QListWidget::itemDoubleClicked, this, &Tk9TareasRMAForm::openEditor);
    // Enter on the list goes through eventFilter, which opens the same editor as a double click.
    m_appointmentList->installEventFilter(this);
    return page;
}

scheduling::AppointmentSearch Tk9TareasRMAForm::appointmentFilters() const
{
    scheduling::AppointmentSearch s;
    s.rma = m_listRma->text().trimmed();
    s.clientCode = m_listClient->text().trimmed();
    // An empty current text means no filter (-1). Otherwise the index minus one is used, which
    // assumes a leading blank entry.
    s.status = m_listStatus->currentText().isEmpty() ? -1 : m_listStatus->currentIndex() - 1;
    s.reason = m_listReason->currentText().isEmpty() ? -1 : m_listReason->currentIndex() - 1;
    s.serial = m_listSerial->text().trimmed();
    s.productCode = m_listProduct->text().trimmed();
    s.fromHost = m_listFromHost;
    s.from = m_listFrom->date();
    s.to = m_listTo->date();
    return s;
}

void Tk9TareasRMAForm::searchAppointments()
{
    clearAppointmentList();
    // clearAppointmentList runs first so the editor is closed before the rows it covers go away. A
    // search that yields no value leaves the list empty.
    m_appointments = m_appointmentBook->search(appointmentFilters(), messages()).value_or(QList<TRegCitas>());
    showAppointmentRows();
}

void Tk9TareasRMAForm::showAppointmentRows()
{
    // Each item's text is only its 1-based number, because the delegate supplies the cells.
    m_appointmentList->resetRows();
    for (int i = 0; i < m_appointments.size(); ++i)
        m_appointmentList->appendRow(QString::number(i + 1));
    if (!m_appointments.isEmpty()) {
        // Selecting row 0 fires currentRowChanged, which fills the memo. The focus goes to the
        // list so Enter can open the editor right away.
        m_appointmentList->setCurrentRow(0);
        m_appointmentList->setFocus();
    }
}

// "&Cancelar" of the page: the memo as at the start, the list empty.
void Tk9TareasRMAForm::clearAppointmentList()
{
    // Closing without refocus leaves the focus where the user put it, for example on "&Cancelar".
    closeEditor(false);
    m_appointments.clear();
    m_appointmentList->resetRows();
    m_appointmentMemo->setPlainText(scheduling::appointmentMemoText(nullptr));
}

void Tk9TareasRMAForm::appointmentClicked()
{
    const int row = m_appointmentList->currentRow();
    // Both hasRows() and the bounds are checked, so a row without a matching appointment shows the
    // empty memo.
    const bool shown = m_appointmentList->hasRows() && row >= 0 && row < m_appointments.size();
    m_appointmentMemo->setPlainText(scheduling::appointmentMemoText(shown ? &m_appointments.at(row) : nullptr));
}

void Tk9TareasRMAForm::listSerialSearch()
{
    // The serial browser is an injected callback; when none is set, the button does nothing. A
    // cancelled choice keeps the typed serial.
    if (!m_serialSearch)
        return;
    const SerialSearchChoice choice = m_serialSearch(this, m_listSerial->text());
    if (!choice.cancelled)
        m_listSerial->setText(choice.serial);
}

void Tk9TareasRMAForm::printAppointments()
{
    // Only rows already listed are printed. No new search is run.
    if (!m_appointmentList->hasRows()) {
        messages().inform(reports::kNoRows);
        return;
    }
    reports::AppointmentFilters filters;
    filters.clientCode = m_listClient->text().trimmed();
    // The names are printed only with a code. Without one, the label holds the not-chosen text,
    // which would be misleading.
    filters.clientName = filters.clientCode.isEmpty() ? QString() : m_listClientLabel->text();
    filters.productCode = m_listProduct->text().trimmed();
    filters.productName = filters.productCode.isEmpty() ? QString() : m_listProductLabel->text();
    filters.serial = m_listSerial->text().trimmed();
    filters.rma = m_listRma->text().trimmed();
    filters.status = m_listStatus->currentText();
    filters.reason = m_listReason->currentText();
    filters.from = m_listFrom->date();
    filters.to = m_listTo->date();
    // The report reads m_appointments through the cursor, in list order.
    reports::ListCursor<TRegCitas> rows(m_appointments);
    reports::Tk9RCitas_Rep report(
        reports::ReportContext::current(QStringLiteral("Citas Programadas"), QStringLiteral("Citas Programadas")),
        filters, rows);
    const reports::ReportResult result = reports::runWithProgress(report, this, {.keepBands = false});
    // The report is printed only when the run finishes as Done. Any other outcome, such as a
    // cancelled run, prints nothing.
    if (result.outcome == reports::RunOutcome::Done)
        reports::printReport(result.output, this);
}

// "E&xportar": the listed appointments as a calendar file, in a .ics the user names.
void Tk9TareasRMAForm::exportAppointments()
{
    if (m_appointments.isEmpty()) {
        messages().inform(scheduling::noAppointmentsToExportText());
        return;
    }
    // The proposed name comes from calendarFileName(today), placed in the home directory.
    const QString proposed = QDir(QDir::homePath()).filePath(scheduling::calendarFileName(QDate::currentDate()));
    // An injected m_exportFile replaces the dialog, so tests can give a path without user input.
    QString path = m_exportFile ? m_exportFile(this)
                                : QFileDialog::getSaveFileName(this, QStringLiteral("Exportar Citas"), proposed,
                                                               QStringLiteral("Calendario (*.ics)"));
    // An empty path means the user cancelled, so nothing is written.
    if (path.isEmpty())
        return;
    // The check ignores case: "citas.ICS" is kept as is, and "citas" becomes "citas.ics".
    if (!path.endsWith(QStringLiteral(".ics"), Qt::CaseInsensitive))
        path += QStringLiteral(".ics");
    // The Status result converts to bool. On failure its message is shown as an error.
    const Status written = scheduling::writeCalendarFile(
        path, m_appointments, scheduling::CalendarOwner::current(QDateTime::currentDateTime()));
    if (!written)
        messages().error(written.message());
}

} // namespace k9
