/*
 * Runs a modal search for a serial, either in the host source ("k9": the current period, the
 * history periods picked in the two combos, or both) or in the module's own source, and hands the
 * chosen row back. The constructor fills the period combos with "PERIODO_n" items that periodOf
 * later reads back as numbers. The radio buttons and check boxes go through sourceChosen and
 * periodChecksChanged, which keep "&Buscar" and the history group enabled to match. buscar builds
 * the criteria, runs searchSerials synchronously under a SearchPanelMonitor and hands the rows to
 * showRows. insertar copies the selected row into m_choice and accepts; runSerialSearch builds the
 * window, sets the preset, runs exec and returns the choice.
 */
#include "reception/ui/Tk9BusquedaSerialForm.h"

#include "controls/SearchPanelMonitor.h"
#include "controls/VorelEdit.h"
#include "core/Messages.h"
#include "data/Workspace.h"
#include "reception/ui/SerialResultsModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace k9 {

namespace {

// Every period item is this prefix followed by a number from 1 up, and periodOf strips it off
// again to get the number back.
const QString kPeriodPrefix = QStringLiteral("PERIODO_");

// For example, 42 rows gives " Registros = 42" (note the leading space).
QString countText(qsizetype rows)
{
    return QStringLiteral(" Registros = ") + QString::number(rows);
}

// The period number of a "PERIODO_n" choice: 0 when none is chosen, -1 when the text is
// not one.
int periodOf(const QComboBox *combo)
{
    if (combo->currentIndex() < 0)
        return 0;
    const QString text = combo->currentText();
    bool ok = false;
    // "PERIODO_3" gives mid(8) = "3", so 3; "PERIODO_0" parses but is not positive, so -1; "OTRO"
    // fails the prefix test, leaving ok false, so -1.
    const int n = text.startsWith(kPeriodPrefix) ? text.mid(kPeriodPrefix.size()).toInt(&ok) : 0;
    return ok && n > 0 ? n : -1;
}

} // namespace

// Each of the three directories falls back to its workspace path on its own, so a caller may
// override only some of them.
Tk9BusquedaSerialForm::Tk9BusquedaSerialForm(QWidget *parent, const SerialSearchDirs &dirs)
    : TEForm(parent), m_dirs(dirs)
{
    if (m_dirs.data.isEmpty())
        m_dirs.data = paths().DirDatos;
    if (m_dirs.rma.isEmpty())
        m_dirs.rma = paths().DirRMA;
    if (m_dirs.history.isEmpty())
        m_dirs.history = paths().DirHistorialRMA;
    setObjectName(QStringLiteral("Tk9BusquedaSerialForm"));
    setWindowTitle(QStringLiteral("Busqueda de Seriales"));
    buildWindow();
    // The combos get one item per period, from 1 to the last one found in the history directory;
    // when that is 0 or less, both combos stay empty.
    const int last = lastHistoryPeriod(m_dirs.history);
    for (int n = 1; n <= last; ++n) {
        m_from->addItem(kPeriodPrefix + QString::number(n));
        m_to->addItem(kPeriodPrefix + QString::number(n));
    }
    // Nothing is preselected, so periodOf answers 0 for both combos until the user picks a period.
    m_from->setCurrentIndex(-1);
    m_to->setCurrentIndex(-1);
}

Tk9BusquedaSerialForm::~Tk9BusquedaSerialForm() = default;

void Tk9BusquedaSerialForm::buildWindow()
{
    m_serial = new TVorelEdit(this);
    m_serial->setObjectName(QStringLiteral("ESerial"));
    m_serial->setMaxLength(40);
    auto *serialLabel = new QLabel(QStringLiteral("Serial : "), this);
    serialLabel->setBuddy(m_serial);

    m_sourceGroup = new QGroupBox(QStringLiteral(" Seriales "), this);
    m_sourceGroup->setObjectName(QStringLiteral("RGSeriales"));
    m_k9 = new QRadioButton(QStringLiteral("k9"), m_sourceGroup);
    m_module = new QRadioButton(QStringLiteral("RMA"), m_sourceGroup);
    // "k9" is checked here, before any signal is connected, so building the window never starts a
    // search.
    m_k9->setChecked(true);
    auto *sourceLayout = new QHBoxLayout(m_sourceGroup);
    sourceLayout->addWidget(m_k9);
    sourceLayout->addWidget(m_module);

    m_current = new QCheckBox(QStringLiteral(" Actual"), this);
    m_current->setObjectName(QStringLiteral("CheckPActual"));
    m_current->setChecked(true);
    m_history = new QCheckBox(QStringLiteral(" Historial"), this);
    m_history->setObjectName(QStringLiteral("CheckPHistoria"));

    m_historyGroup = new QGroupBox(QStringLiteral(" Historial "), this);
    m_historyGroup->setObjectName(QStringLiteral("GrupoHistorial"));
    // The history group starts disabled because " Historial" starts unchecked; from then on
    // periodChecksChanged keeps the two in step.
    m_historyGroup->setEnabled(false);
    m_from = new QComboBox(m_historyGroup);
    m_from->setObjectName(QStringLiteral("ComboDesde"));
    m_to = new QComboBox(m_historyGroup);
    m_to->setObjectName(QStringLiteral("ComboHasta"));
    auto *periods = new QGridLayout(m_historyGroup);
    periods->addWidget(new QLabel(QStringLiteral("Desde :"), m_historyGroup), 0, 0);
    periods->addWidget(m_from, 0, 1);
    periods->addWidget(new QLabel(QStringLiteral("Hasta :"), m_historyGroup), 1, 0);
    periods->addWidget(m_to, 1, 1);

    m_buscar = new QPushButton(QStringLiteral("&Buscar"), this);
    m_buscar->setObjectName(QStringLiteral("BBuscar008"));
    m_insertar = new QPushButton(QStringLiteral("&Insertar"), this);
    m_insertar->setObjectName(QStringLiteral("BInsertar3009"));
    // Stays off until a search returns rows (see showRows).
    m_insertar->setEnabled(false);

    m_model = new SerialResultsModel(this);
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("ListaSeriales"));
    m_list->setModel(m_model);
    // The list is read-only and selects one whole row at a time, which is what insertar expects.
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setWordWrap(false);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The document, serial and date take what their texts need; the customer and the product
    // share the rest (sized from the font, not from the rows: a search may hold a million).
    QHeaderView *columns = m_list->horizontalHeader();
    columns->setStretchLastSection(false);
    const QFontMetrics metrics = m_list->fontMetrics();
    // For example, with an average character width of 7 px the padding is 22 px and column 2 is 7
    // * 18 + 22 = 148 px wide.
    const int padding = 2 * metrics.averageCharWidth() + 8;
    columns->resizeSection(0, metrics.horizontalAdvance(QStringLiteral("00000000")) + padding);
    columns->resizeSection(2, metrics.averageCharWidth() * 18 + padding);
    columns->resizeSection(4, metrics.horizontalAdvance(QStringLiteral("99/99/9999 99:99:99")) + padding);
    columns->setSectionResizeMode(1, QHeaderView::Stretch);
    columns->setSectionResizeMode(3, QHeaderView::Stretch);
    m_list->setEnabled(false);

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("PanelBusqueda"));
    m_panel->setFrameShape(QFrame::Panel);
    auto *panelLayout = new QHBoxLayout(m_panel);
    panelLayout->addWidget(new QLabel(QStringLiteral("Buscando...."), m_panel));
    // The search panel and the meter are hidden after each search in buscar.
    m_panel->hide();
    m_count = new QLabel(countText(0), this);
    m_count->setObjectName(QStringLiteral("LNroReg2"));
    m_meter = new QProgressBar(this);
    m_meter->setRange(0, 100);
    m_meter->setValue(0);
    m_meter->hide();

    auto *top = new QGridLayout;
    top->addWidget(serialLabel, 0, 0);
    top->addWidget(m_serial, 0, 1);
    top->addWidget(m_buscar, 0, 2);
    top->addWidget(m_insertar, 0, 3);
    top->addWidget(m_sourceGroup, 1, 0, 1, 2);
    auto *checks = new QVBoxLayout;
    checks->addWidget(m_current);
    checks->addWidget(m_history);
    top->addLayout(checks, 1, 2);
    top->addWidget(m_historyGroup, 1, 3);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_count);
    bottom->addWidget(m_panel);
    bottom->addWidget(m_meter, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);
    resize(720, 420);

    // Every connection is made after the widgets have their initial states, so none of the
    // setChecked calls above runs a handler.
    connect(m_buscar, &QPushButton::clicked, this, &Tk9BusquedaSerialForm::buscar);
    connect(m_insertar, &QPushButton::clicked, this, &Tk9BusquedaSerialForm::insertar);
    connect(m_list, &QTableView::doubleClicked, this, &Tk9BusquedaSerialForm::insertar);
    // toggled fires both for the button that turns off and for the one that turns on, and only the
    // second one reacts, so switching sources calls sourceChosen once.
    connect(m_k9, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            sourceChosen();
    });
    connect(m_module, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            sourceChosen();
    });
    connect(m_current, &QCheckBox::toggled, this, &Tk9BusquedaSerialForm::periodChecksChanged);
    connect(m_history, &QCheckBox::toggled, this, &Tk9BusquedaSerialForm::periodChecksChanged);
}

void Tk9BusquedaSerialForm::setPresetSerial(const QString &serial)
{
    // Nothing is searched here; the preset is only stored, and the first showEvent puts it into
    // the edit and searches for it.
    m_choice.serial = serial;
}

const SerialRows &Tk9BusquedaSerialForm::rows() const
{
    return m_model->rows();
}

void Tk9BusquedaSerialForm::showEvent(QShowEvent *event)
{
    TEForm::showEvent(event);
    // Only the first show resets the window; later shows keep whatever results are on screen.
    if (!m_firstShow)
        return;
    m_firstShow = false;
    m_model->clear();
    m_list->setEnabled(false);
    m_insertar->setEnabled(false);
    m_meter->setValue(0);
    m_serial->setFocus();
    if (m_choice.serial.isEmpty())
        return;
    m_serial->setText(m_choice.serial);
    // The zero-delay timer runs the blocking search from the event loop, after the window has
    // appeared, and not inside showEvent.
    QTimer::singleShot(0, this, &Tk9BusquedaSerialForm::buscar);
}

// The module's own source has no periods: " Historial" goes off and the period choices
// with it. Either source searches at once.
void Tk9BusquedaSerialForm::sourceChosen()
{
    const bool host = m_k9->isChecked();
    if (!host)
        m_history->setChecked(false);
    m_current->setEnabled(host);
    m_history->setEnabled(host);
    periodChecksChanged();
    // This search does nothing when the checks leave "&Buscar" disabled.
    buscar();
}

void Tk9BusquedaSerialForm::periodChecksChanged()
{
    const bool host = m_k9->isChecked();
    // With the module source, "&Buscar" is always on. With "k9", it needs at least one of the two
    // checks; with both unchecked the button is off and buscar returns without searching.
    m_buscar->setEnabled(!host || m_current->isChecked() || m_history->isChecked());
    const bool history = host && m_history->isChecked();
    // Each time the history group goes from disabled to enabled, both combos are cleared, so the
    // user has to pick the periods again.
    if (history && !m_historyGroup->isEnabled()) {
        m_from->setCurrentIndex(-1);
        m_to->setCurrentIndex(-1);
    }
    m_historyGroup->setEnabled(history);
}

SerialCriteria Tk9BusquedaSerialForm::criteria(bool *ok) const
{
    SerialCriteria c;
    c.serial = m_serial->text().trimmed();
    c.source = m_k9->isChecked() ? SerialCriteria::Source::Host : SerialCriteria::Source::Module;
    c.current = m_current->isChecked();
    c.history = c.source == SerialCriteria::Source::Host && m_history->isChecked();
    // When history is requested, ok turns false only if a combo holds a text that is not a
    // "PERIODO_n" (-1); an empty choice (0) still passes.
    c.fromPeriod = periodOf(m_from);
    c.toPeriod = periodOf(m_to);
    *ok = !c.history || (c.fromPeriod >= 0 && c.toPeriod >= 0);
    return c;
}

void Tk9BusquedaSerialForm::buscar()
{
    // Does nothing when the button is off, and does not re-enter while a search is already
    // running.
    if (!m_buscar->isEnabled() || isBusy())
        return;
    bool ok = true;
    const SerialCriteria c = criteria(&ok);
    // Bad criteria report an error and clear the list (count 0, list and "&Insertar" disabled).
    if (!ok) {
        messages().error(QStringLiteral("Error en la busqueda de seriales."));
        showRows(SerialRows());
        return;
    }
    // A range refused by invalidRange only informs the user: the earlier results, and the count
    // shown for them, stay on screen.
    if (c.invalidRange()) {
        messages().inform(QStringLiteral("Rango de periodo invalido."));
        return;
    }
    m_list->setEnabled(true);
    m_insertar->setEnabled(true);
    m_model->clear();
    setBusy(true);
    SerialSearchResult result;
    {
        // The monitor lives only for the searchSerials call, and its scope ends before
        // setBusy(false) and before the panel and meter are hidden.
        SearchPanelMonitor monitor(m_panel, m_meter);
        result = searchSerials(c, monitor, m_dirs);
    }
    setBusy(false);
    m_panel->hide();
    m_meter->hide();
    showRows(std::move(result.rows));
}

void Tk9BusquedaSerialForm::showRows(SerialRows rows)
{
    // The emptiness and the size are read before rows is moved into the model.
    const bool any = !rows.isEmpty();
    const qsizetype count = rows.size();
    m_model->setRows(std::move(rows));
    m_list->setEnabled(any);
    m_insertar->setEnabled(any);
    m_count->setText(countText(count));
    // The first row is selected so that "&Insertar" works without a click.
    if (any)
        m_list->selectRow(0);
}

void Tk9BusquedaSerialForm::insertar()
{
    const QModelIndex current = m_list->currentIndex();
    const QModelIndexList chosen = m_list->selectionModel()->selectedRows();
    // Needs at least one row and either a selected row or a valid current index.
    if (!m_model->hasRows() || (chosen.isEmpty() && !current.isValid())) {
        messages().inform(QStringLiteral("Seleccione un ítem a insertar."));
        return;
    }
    // The selected row takes precedence over the current index.
    const qsizetype row = chosen.isEmpty() ? current.row() : chosen.first().row();
    const SerialRows &rows = m_model->rows();
    m_choice.serial = rows.serial(row);
    m_choice.description = rows.description(row);
    m_choice.productCode = rows.productCode(row);
    m_choice.customerCode = rows.customerCode(row);
    m_choice.fromHost = rows.fromHost(row);
    // Clearing cancelled marks the choice as taken; accept then ends exec in runSerialSearch.
    m_choice.cancelled = false;
    accept();
}

SerialSearchChoice runSerialSearch(QWidget *owner, const QString &preset, const SerialSearchDirs &dirs)
{
    // The window lives on the stack: exec blocks until it closes, and the choice is copied out
    // before the window is destroyed.
    Tk9BusquedaSerialForm window(owner, dirs);
    window.setPresetSerial(preset);
    window.exec();
    return window.choice();
}

} // namespace k9
