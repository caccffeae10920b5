/*
 * Edits the third-party (supplier) entries of one service document, one at a time, and previews a
 * dispatch note. `m_entries` (`SupplierEntries`, built on the document) holds the entries and the
 * selected index. `prepare` opens it and fills the selector, and must succeed before the window is
 * useful. `showEntry` copies the selected entry's view into the fields; `saveEntry` hands them
 * back through `fieldsView`; `dispatchNote` saves and then previews through `m_preview`. `done`
 * closes the entries exactly once, however the window ends.
 */
#include "service/ui/Tk9DetalleTerceroForm.h"

#include "controls/MemoVorel.h"
#include "core/CodeLists.h"
#include "core/Messages.h"
#include "data/TableHelpers.h"
#include "queries/ListKinds.h"
#include "queries/Lookup.h"
#include "reception/ui/ReceptionWidgets.h"
#include "reports/ui/ReportOutputs.h"
#include "service/ServiceDocument.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace k9 {

using namespace receptionui;

namespace {

// The note runs with progress and is previewed only when the run is `Done`.
void previewNote(reports::ReportLayout &note, QWidget *owner)
{
    const reports::ReportResult result = reports::runWithProgress(note, owner, {.keepBands = false});
    if (result.outcome == reports::RunOutcome::Done)
        reports::previewReport(result.output, owner);
}

} // namespace

Tk9DetalleTerceroForm::Tk9DetalleTerceroForm(ServiceDocument &document, BrowserRunner &runner, QWidget *parent)
    : TEForm(parent), m_document(document), m_runner(runner), m_entries(document), m_preview(previewNote)
{
    setObjectName(QStringLiteral("Tk9DetalleTerceroForm"));
    setWindowTitle(QStringLiteral("Detalle Items Terceros"));
    buildWindow();
}

Tk9DetalleTerceroForm::~Tk9DetalleTerceroForm() = default;

void Tk9DetalleTerceroForm::buildWindow()
{
    auto *v = new QVBoxLayout(this);

    auto *heading = new QHBoxLayout;
    heading->addWidget(label(QStringLiteral("LTRMA"), QStringLiteral("RMA :"), this));
    m_rma = label(QStringLiteral("LRMA"), QString(), this);
    heading->addWidget(m_rma);
    heading->addSpacing(16);
    heading->addWidget(label(QStringLiteral("LTDocumento"), QStringLiteral("Documento :"), this));
    m_number = label(QStringLiteral("LDocumento"), QString(), this);
    heading->addWidget(m_number);
    heading->addSpacing(16);
    heading->addWidget(label(QStringLiteral("LTDespacho"), QStringLiteral("Despacho :"), this));
    m_dispatch = label(QStringLiteral("LDespacho"), QString(), this);
    heading->addWidget(m_dispatch);
    heading->addStretch(1);
    v->addLayout(heading);

    auto *selectorRow = new QHBoxLayout;
    selectorRow->addWidget(label(QStringLiteral("LTTercero"), QStringLiteral("Proveedor :"), this));
    m_selector = choice(QStringLiteral("ComboTerceros"), {}, this);
    m_selector->setMinimumWidth(260);
    selectorRow->addWidget(m_selector, 1);
    // The counter starts as `itemsText(0)` until an entry is shown.
    m_items = label(QStringLiteral("LNroItems"), SupplierEntries::itemsText(0), this);
    selectorRow->addWidget(m_items);
    v->addLayout(selectorRow);

    m_fields = new QWidget(this);
    m_fields->setObjectName(QStringLiteral("PanelDetalle"));
    auto *grid = new QGridLayout(m_fields);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(label(QStringLiteral("LTResponsable"), QStringLiteral("Responsable :"), m_fields), 0, 0);
    auto *responsibleRow = new QHBoxLayout;
    m_responsible = edit(QStringLiteral("EResponsable"), 10, m_fields, QStringLiteral("Código del responsable"));
    m_responsibleButton = lookupButton(QStringLiteral("ABResponsable"), QStringLiteral("Listado de Empleados"), m_fields);
    m_responsibleName = label(QStringLiteral("LResponsable"), QStringLiteral("..."), m_fields);
    responsibleRow->addWidget(m_responsible);
    responsibleRow->addWidget(m_responsibleButton);
    responsibleRow->addWidget(m_responsibleName, 1);
    grid->addLayout(responsibleRow, 0, 1, 1, 3);

    grid->addWidget(label(QStringLiteral("LTFechaSalida"), QStringLiteral("Fecha Salida :"), m_fields), 1, 0);
    m_departure = dateEdit(QStringLiteral("EFechaSalida"), m_fields, true);
    grid->addWidget(m_departure, 1, 1);
    grid->addWidget(label(QStringLiteral("LTStSalida"), QStringLiteral("Estatus Salida :"), m_fields), 1, 2);
    m_departureState = choice(QStringLiteral("ComboStSalida"), shipmentDepartureStateTexts(), m_fields);
    grid->addWidget(m_departureState, 1, 3);

    grid->addWidget(label(QStringLiteral("LTFechaEntrega"), QStringLiteral("Fecha Entrega :"), m_fields), 2, 0);
    m_return = dateEdit(QStringLiteral("EFechaEntrega"), m_fields, true);
    grid->addWidget(m_return, 2, 1);
    grid->addWidget(label(QStringLiteral("LTStEntrega"), QStringLiteral("Estatus Entrega :"), m_fields), 2, 2);
    m_returnState = choice(QStringLiteral("ComboStEntrega"), shipmentReturnStateTexts(), m_fields);
    grid->addWidget(m_returnState, 2, 3);

    grid->addWidget(label(QStringLiteral("LTDetalle"), QStringLiteral("Detalle :"), m_fields), 3, 0, Qt::AlignTop);
    m_detail = new TMemoVorel(m_fields);
    m_detail->setObjectName(QStringLiteral("MDetalle"));
    grid->addWidget(m_detail, 3, 1, 1, 3);
    v->addWidget(m_fields, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_bGuardar = button(QStringLiteral("BGuardar"), QStringLiteral("&Guardar"), this);
    m_bSalida = button(QStringLiteral("BDSalida"), QStringLiteral("&D. Salida"), this);
    m_bSalir = button(QStringLiteral("BSalir"), QStringLiteral("&Salir"), this);
    buttons->addWidget(m_bGuardar);
    buttons->addWidget(m_bSalida);
    buttons->addWidget(m_bSalir);
    v->addLayout(buttons);

    // `responsibleLeft` is the watcher's callback for the responsible field.
    m_responsibleWatcher = new LeaveWatcher(m_responsible, true, [this] { responsibleLeft(); });
    connect(m_responsibleButton, &QPushButton::clicked, this, &Tk9DetalleTerceroForm::responsibleButton);
    connect(m_selector, &QComboBox::currentIndexChanged, this, &Tk9DetalleTerceroForm::showEntry);
    connect(m_bGuardar, &QPushButton::clicked, this, &Tk9DetalleTerceroForm::saveEntry);
    connect(m_bSalida, &QPushButton::clicked, this, &Tk9DetalleTerceroForm::dispatchNote);
    // Closes through the overridden `done`, so the entries are closed there too.
    connect(m_bSalir, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

bool Tk9DetalleTerceroForm::prepare()
{
    // If the entries cannot be opened, it returns false and nothing is filled.
    if (!m_entries.open())
        return false;
    m_rma->setText(m_document.header().rma);
    m_number->setText(m_document.header().number);
    // The selector's signals are held while it is refilled, so `showEntry` runs once, explicitly,
    // below.
    const QSignalBlocker block(m_selector);
    m_selector->clear();
    m_selector->addItems(m_entries.selectorTexts());
    m_selector->setCurrentIndex(m_entries.selected());
    showEntry(m_entries.selected());
    return true;
}

// With an entry chosen its fields are shown and may be kept; with none everything waits.
void Tk9DetalleTerceroForm::showEntry(int index)
{
    m_entries.select(index);
    // A selected index below 0 means no entry: the fields and both action buttons are disabled.
    const bool chosen = m_entries.selected() >= 0;
    const SupplierEntryView view = m_entries.shown();
    m_items->setText(SupplierEntries::itemsText(view.itemCount));
    m_dispatch->setText(view.dispatchNumber);
    m_responsible->setText(view.responsible);
    m_responsibleWatcher->clearEdited();
    m_responsibleName->setText(chosen ? view.responsibleName : QStringLiteral("..."));
    m_departure->setDate(view.departure);
    m_return->setDate(view.returned);
    m_departureState->setCurrentIndex(view.departureState);
    m_returnState->setCurrentIndex(view.returnState);
    m_detail->setPlainText(view.detail);
    m_fields->setEnabled(chosen);
    m_bGuardar->setEnabled(chosen);
    m_bSalida->setEnabled(chosen);
}

SupplierEntryView Tk9DetalleTerceroForm::fieldsView() const
{
    SupplierEntryView view;
    view.responsible = m_responsible->text().trimmed();
    view.departure = m_departure->date();
    view.returned = m_return->date();
    // A combo with no current item (-1) is stored as state 0.
    view.departureState = std::max(0, m_departureState->currentIndex());
    view.returnState = std::max(0, m_returnState->currentIndex());
    view.detail = m_detail->toPlainText();
    return view;
}

void Tk9DetalleTerceroForm::saveEntry()
{
    if (m_entries.selected() < 0)
        return;
    m_entries.save(fieldsView());
}

void Tk9DetalleTerceroForm::dispatchNote()
{
    if (m_entries.selected() < 0)
        return;
    // The fields are saved first, so the note reflects what is on screen.
    saveEntry();
    std::unique_ptr<reports::Tk9RConsultaTer_Rep> note = m_entries.dispatchNote();
    if (!note) {
        messages().inform(reports::kNoRows);
        return;
    }
    m_preview(*note, this);
}

void Tk9DetalleTerceroForm::responsibleLeft()
{
    // The trimmed code is looked up; with no name found, the field is cleared and the name shows
    // the placeholder.
    const std::optional<QString> name = m_document.technicianName(m_responsible->text().trimmed());
    if (name) {
        m_responsibleName->setText(*name);
        return;
    }
    m_responsible->clear();
    m_responsibleName->setText(QStringLiteral("..."));
}

void Tk9DetalleTerceroForm::responsibleButton()
{
    Table employees;
    if (!AbrirTabla(employees, QStringLiteral("SVendedores"), m_document.dataDirectory()) || !employees.isActive())
        return;
    QString code;
    // With nothing chosen, the field stays as it was.
    if (!BuscarEnLista(m_runner, employees, QStringLiteral("Listado de Empleados"), code, listkind::Empleados).chosen)
        return;
    m_responsible->setText(code);
    // The browsed code is marked not edited, and its name is shown at once by calling
    // `responsibleLeft` directly.
    m_responsibleWatcher->clearEdited();
    responsibleLeft();
    m_responsible->setFocus();
}

// However the window is closed, the lines sent take their entries' statuses once.
void Tk9DetalleTerceroForm::done(int result)
{
    // `m_closed` makes the entries close on the first call only, even if `done` runs again.
    if (!m_closed) {
        m_closed = true;
        m_entries.close();
    }
    TEForm::done(result);
}

} // namespace k9
