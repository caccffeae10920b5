// The "DETALLE CONSULTA" panel of the Consulta page: the report of the documents shown.
#include "service/ui/ServiceSearchPage.h"

#include "controls/PopupPlacement.h"
#include "controls/VorelEdit.h"
#include "core/Messages.h"
#include "reception/ui/ReceptionWidgets.h"
#include "reports/ui/ReportOutputs.h"
#include "service/ServiceSearchReport.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace k9 {

using namespace receptionui;

QWidget *ServiceSearchPage::buildPrintPanel()
{
    // The panel is a child of the page rather than a window of its own, so it starts hidden and
    // openPrintPanel places it over the page with centreOver each time it opens.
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
    m_detailItems = new QCheckBox(QStringLiteral("Detallar Items"), m_printPanel);
    m_detailItems->setObjectName(QStringLiteral("CheckBDetallarItems"));
    // Starts disabled because "Detallar Productos" starts unticked; the toggled handler below
    // keeps the two boxes in step from then on.
    m_detailItems->setEnabled(false);
    v->addWidget(m_detailProducts);
    v->addWidget(m_detailItems);
    auto *row = new QHBoxLayout;
    QPushButton *accept = button(QStringLiteral("BAceptarDetalle"), QStringLiteral("&Aceptar"), m_printPanel);
    QPushButton *cancel = button(QStringLiteral("BCancelarDetalle"), QStringLiteral("&Cancelar"), m_printPanel);
    row->addWidget(accept);
    row->addWidget(cancel);
    v->addLayout(row);
    m_printPanel->hide();

    // "Detallar Items" only while "Detallar Productos" is ticked.
    connect(m_detailProducts, &QCheckBox::toggled, this, [this](bool on) {
        m_detailItems->setEnabled(on);
        // Unticking products also clears items, so acceptPrintPanel can never ask for item detail
        // without product detail.
        if (!on)
            m_detailItems->setChecked(false);
    });
    connect(accept, &QPushButton::clicked, this, &ServiceSearchPage::acceptPrintPanel);
    connect(cancel, &QPushButton::clicked, this, &ServiceSearchPage::closePrintPanel);
    return m_printPanel;
}

void ServiceSearchPage::openPrintPanel(bool preview)
{
    // With no documents from the last search there is nothing to report: the message is shown, and
    // the page is never locked because the panel stays closed.
    if (m_search.result().documents.isEmpty()) {
        messages().inform(reports::kNoRows);
        return;
    }
    // Remembered until acceptPrintPanel, which chooses between preview and print only after
    // "&Aceptar" is pressed.
    m_printPreview = preview;
    setPrintLocked(true);
    centreOver(m_printPanel, this);
    m_printPanel->show();
    m_detailProducts->setFocus();
}

// While the panel is open the filters, the lists and the buttons wait; updateState() then
// gives back what the page's state allows.
void ServiceSearchPage::setPrintLocked(bool locked)
{
    const QList<QWidget *> widgets{m_filters, m_lists, m_bBuscar, m_bAtras, m_bCancelar, m_bPreliminar, m_bImprimir};
    for (QWidget *w : widgets)
        w->setEnabled(!locked);
}

QString ServiceSearchPage::codeDescription(const QString &fieldName) const
{
    // Finds the code filter by the object name of its field. A field left empty gives an empty
    // description, even if its label still holds older text. A name that matches no field also
    // gives an empty description.
    for (const auto &code : m_codes) {
        if (code->field->objectName() == fieldName && !code->field->text().isEmpty())
            return code->description->text();
    }
    return {};
}

void ServiceSearchPage::acceptPrintPanel()
{
    SearchFilterNames names;
    // The document goes into the report by its typed code; the other filters go in by the
    // descriptions their lookups showed.
    names.operation = m_document->field->text();
    names.technician = codeDescription(QStringLiteral("EFTecnico"));
    names.supplier = codeDescription(QStringLiteral("EFTercero"));
    names.hostProduct = codeDescription(QStringLiteral("EFProducto"));
    names.serviceProduct = codeDescription(QStringLiteral("EFProducto2"));
    names.customer = codeDescription(QStringLiteral("EFCliente"));
    std::unique_ptr<reports::Tk9RConsultaDoc_Rep> report =
        searchReport(m_search, names, m_detailProducts->isChecked(), m_detailItems->isChecked());
    // Disabled while the report runs, so "&Aceptar" and "&Cancelar" cannot be pressed a second
    // time during the run.
    m_printPanel->setEnabled(false);
    if (!report) {
        messages().inform(reports::kNoRows);
    } else {
        // Previewed or printed: the pages are all it needs.
        const reports::ReportResult result = reports::runWithProgress(*report, this, {.keepBands = false});
        // Only a finished run is shown or printed. Any other outcome skips both, and the panel
        // still closes below.
        if (result.outcome == reports::RunOutcome::Done) {
            if (m_printPreview)
                reports::previewReport(result.output, this);
            else
                reports::printReport(result.output, this);
        }
    }
    // Re-enabled before hiding, so the next openPrintPanel finds the panel usable.
    m_printPanel->setEnabled(true);
    closePrintPanel();
}

void ServiceSearchPage::closePrintPanel()
{
    m_printPanel->hide();
    // Unticking products also unticks and disables items through the toggled handler, so each
    // opening starts with no detail asked for.
    m_detailProducts->setChecked(false);
    setPrintLocked(false);
    // setPrintLocked(false) enables every control alike; updateState then disables again whatever
    // the page's current state does not allow.
    updateState();
    m_bBuscar->setFocus();
}

} // namespace k9
