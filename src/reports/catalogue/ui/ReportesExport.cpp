// " Exportación": the centred panel of "&Exportar", its file type and name, and the report
// written to the company's reports directory.
#include "reports/catalogue/ui/Tk9ReportesForm.h"

#include "controls/PopupPlacement.h"
#include "data/Workspace.h"
#include "reception/ui/ReceptionWidgets.h"
#include "reports/catalogue/ui/ReportesRules.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>

namespace k9 {

using namespace receptionui;

// The radio buttons take ids equal to their index in exportChoices(), which is how
// aceptarExportacion finds the chosen kind again. The panel is a child of the window, and exportar
// places it over the window.
void Tk9ReportesForm::buildExportPanel()
{
    m_exportPanel = panel(QStringLiteral("PanelExportacion"), this);
    auto *v = new QVBoxLayout(m_exportPanel);
    QLabel *title = label(QStringLiteral("LExportacion"), QStringLiteral(" Exportación"), m_exportPanel);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    v->addWidget(title);

    auto *type = new QGroupBox(QStringLiteral("Tipo"), m_exportPanel);
    type->setObjectName(QStringLiteral("RGTipo"));
    auto *tv = new QVBoxLayout(type);
    m_exportKind = new QButtonGroup(type);
    const QList<catalogue::ExportChoice> &choices = catalogue::exportChoices();
    for (int i = 0; i < choices.size(); ++i) {
        auto *r = new QRadioButton(choices.at(i).caption, type);
        r->setObjectName(QStringLiteral("RBTipo") + QString::number(i));
        m_exportKind->addButton(r, i);
        tv->addWidget(r);
    }
    v->addWidget(type);

    auto *caption = label(QStringLiteral("LNombreArchivo"), QStringLiteral("Nombre del  archivo destino :"), m_exportPanel);
    m_exportName = edit(QStringLiteral("ENombreArchivo"), catalogue::kExportNameLength, m_exportPanel);
    caption->setBuddy(m_exportName);
    v->addWidget(caption);
    v->addWidget(m_exportName);

    auto *row = new QHBoxLayout;
    QPushButton *accept = button(QStringLiteral("BAceptarExp"), QStringLiteral("&Aceptar"), m_exportPanel);
    QPushButton *cancel = button(QStringLiteral("BCancelarExp"), QStringLiteral("&Cancelar"), m_exportPanel);
    row->addWidget(accept);
    row->addWidget(cancel);
    v->addLayout(row);
    connect(accept, &QPushButton::clicked, this, &Tk9ReportesForm::aceptarExportacion);
    connect(cancel, &QPushButton::clicked, this, &Tk9ReportesForm::cancelarExportacion);
}

void Tk9ReportesForm::exportar()
{
    // A second call while the panel shows does nothing, so the type and name chosen so far are not
    // reset.
    if (isBusy() || m_exportPanel->isVisible())
        return;
    // Each opening starts from the first type and from a name made from the window title.
    m_exportKind->button(0)->setChecked(true);
    m_exportName->setText(catalogue::exportNameFor(windowTitle()));
    // The page and its buttons stay disabled until cancelarExportacion enables them again, so only
    // the panel answers in the meantime.
    m_page->setEnabled(false);
    m_buttons->setEnabled(false);
    setRefusesEscape(true);
    centreOver(m_exportPanel, this);
    m_exportPanel->show();
    m_exportKind->checkedButton()->setFocus();
}

void Tk9ReportesForm::aceptarExportacion()
{
    // With no button checked, checkedId is -1, which qMax turns into the first choice.
    const reports::ExportKind kind = catalogue::exportChoices().value(qMax(0, m_exportKind->checkedId())).kind;
    const QString name = m_exportName->text();
    // The panel is closed first, which enables the page and its buttons again, whatever follows.
    cancelarExportacion();
    // A name that isPlainFileName refuses is not exported. It is passed to the same
    // exportToDirectory call, with an empty output, so that the refusal is reported through
    // messages().
    if (!catalogue::isPlainFileName(name)) {
        // Said before anything is built: the name could write outside the reports directory.
        catalogue::exportToDirectory({}, kind, paths().DirReportes, name, messages());
        return;
    }
    // kind and name are captured by value before the panel closed, so the lambda does not read the
    // widgets when run calls it with the built output.
    run([kind, name](const reports::ReportOutput &output) {
        catalogue::exportToDirectory(output, kind, paths().DirReportes, name, messages());
    }, true);
}

// Esc on the open panel is its "&Cancelar" (the window stays).
void Tk9ReportesForm::keyPressEvent(QKeyEvent *event)
{
    // Esc is handled here only while the panel shows; otherwise it goes to TEForm as usual.
    if (event->key() == Qt::Key_Escape && m_exportPanel->isVisible()) {
        event->accept();
        cancelarExportacion();
        return;
    }
    TEForm::keyPressEvent(event);
}

void Tk9ReportesForm::cancelarExportacion()
{
    // Undoes in reverse what exportar set, and returns the focus to the export button.
    m_exportPanel->hide();
    setRefusesEscape(false);
    m_page->setEnabled(true);
    m_buttons->setEnabled(true);
    m_bExportar->setFocus();
}

} // namespace k9
