// "&Imprimir" and "&Preliminar": the "DETALLE CONSULTA" panel, then "CONSULTA RMA" of the
// documents listed (with their items when "Detallar Productos" is ticked).
#include "queries/consultation/ui/Tk9ConsultaRMAForm.h"

#include "controls/PopupPlacement.h"
#include "controls/VorelList.h"
#include "core/Messages.h"
#include "reception/ui/ReceptionWidgets.h"
#include "reports/Tk9RMAConsulta_Rep.h"
#include "reports/ui/ReportOutputs.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace k9 {

using namespace receptionui;

namespace {

// Used both as the report's title and as its second ReportContext argument.
const QString kTitle = QStringLiteral("CONSULTA RMA");

} // namespace

void Tk9ConsultaRMAForm::buildPrintPanel()
{
    m_printPanel = panel(QStringLiteral("PanelDetalleConsulta"), this);
    auto *v = new QVBoxLayout(m_printPanel);
    QLabel *title = label(QStringLiteral("LDetalleConsulta"), QStringLiteral("DETALLE CONSULTA"), m_printPanel);
    title->setAlignment(Qt::AlignCenter);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    v->addWidget(title);
    m_detailProducts = new QCheckBox(QStringLiteral("Detallar Productos"), m_printPanel);
    m_detailProducts->setObjectName(QStringLiteral("CheckBDetallarProductos"));
    v->addWidget(m_detailProducts);
    auto *row = new QHBoxLayout;
    QPushButton *accept = button(QStringLiteral("BAceptarDetalle"), QStringLiteral("&Aceptar"), m_printPanel);
    QPushButton *cancel = button(QStringLiteral("BCancelarDetalle"), QStringLiteral("&Cancelar"), m_printPanel);
    row->addWidget(accept);
    row->addWidget(cancel);
    v->addLayout(row);
    connect(accept, &QPushButton::clicked, this, &Tk9ConsultaRMAForm::acceptPrintPanel);
    connect(cancel, &QPushButton::clicked, this, &Tk9ConsultaRMAForm::closePrintPanel);
}

void Tk9ConsultaRMAForm::imprimir()
{
    openPrintPanel(false);
}

void Tk9ConsultaRMAForm::preliminar()
{
    openPrintPanel(true);
}

// Refused while busy or while the panel is already open; with no rows the user is only told.
// preview tells acceptPrintPanel whether to preview or print.
void Tk9ConsultaRMAForm::openPrintPanel(bool preview)
{
    if (isBusy() || m_printPanel->isVisible())
        return;
    if (!m_documents->hasRows()) {
        messages().inform(reports::kNoRows);
        return;
    }
    m_printPreview = preview;
    // The window is locked before the panel appears, so nothing behind it can start meanwhile.
    setPrintLocked(true);
    centreOver(m_printPanel, this);
    m_printPanel->show();
    m_detailProducts->setFocus();
}

// While the panel is open the rest of the window waits, and Esc does not close the window
// behind it.
void Tk9ConsultaRMAForm::setPrintLocked(bool locked)
{
    m_topBar->setEnabled(!locked);
    m_page->setEnabled(!locked);
    setRefusesEscape(locked);
}

void Tk9ConsultaRMAForm::acceptPrintPanel()
{
    reports::ConsultaFlags flags;
    flags.detailProducts = m_detailProducts->isChecked();
    // The report takes the search's filters, documents and items as they stand now.
    reports::Tk9RMAConsulta_Rep report(reports::ReportContext::current(kTitle, kTitle), m_search->reportFilters(),
                                       flags, m_search->documents(), m_search->items());
    // Disabled while the report runs, so Aceptar and Cancelar cannot be pressed again.
    m_printPanel->setEnabled(false);
    // Previewed or printed: the pages are all it needs.
    const reports::ReportResult result = reports::runWithProgress(report, this, {.keepBands = false});
    // Any other outcome produces nothing and just closes the panel.
    if (result.outcome == reports::RunOutcome::Done) {
        if (m_printPreview)
            reports::previewReport(result.output, this);
        else
            reports::printReport(result.output, this);
    }
    // Re-enabled before closing, so it works the next time it opens.
    m_printPanel->setEnabled(true);
    closePrintPanel();
}

void Tk9ConsultaRMAForm::closePrintPanel()
{
    m_printPanel->hide();
    // The box is unticked on every close, so each opening starts without item detail.
    m_detailProducts->setChecked(false);
    setPrintLocked(false);
    // Focus returns to Buscar, since the panel had it.
    m_bBuscar->setFocus();
}

} // namespace k9
