// The document commands of the budget/service window: save, totalize, load a pending
// document, browse and reprint stored ones. The rules are ServiceSave's, ServiceDocument's
// and ServiceReprint's; the window hands them its payment and print steps and shows the end.
#include "service/ui/Tk9PresupuestoRMAForm.h"

#include "controls/VorelEdit.h"
#include "reception/ui/ChangePanel.h"
#include "reception/ui/ReceptionSaveSteps.h"
#include "service/ServiceReprint.h"
#include "service/ServiceSave.h"

#include <QMenuBar>
#include <QToolBar>
#include <QPushButton>

namespace k9 {

void Tk9PresupuestoRMAForm::documentCommand(int tag)
{
    if (tag == 2)
        loadPending();
    else
        saveDocument(tag);
}

void Tk9PresupuestoRMAForm::saveDocument(int tag)
{
    if (!m_doc->isOpen() || !m_doc->isEditable() || m_doc->lines().lines().isEmpty() || isModifying())
        return;
    if (!m_paymentStep) {
        m_windowPayment = std::make_unique<FormaPagoStep>(this);
        m_paymentStep = m_windowPayment.get();
    }
    if (!m_printStep) {
        m_windowPrint = std::make_unique<FormatPrintStep>(this);
        m_printStep = m_windowPrint.get();
    }
    ServiceSave save(*m_doc, *m_paymentStep, *m_printStep);
    const ServiceSaveOutcome outcome = save.run(tag);
    if (!outcome.saved()) {
        // The document stays as it was; a renumbering or a failed line may have moved its totals.
        showHeader();
        refreshLines(selectedLine());
        updateCommands();
        return;
    }
    showEmpty();
    if (outcome.showAppointments && m_tasksHook)
        m_tasksHook(outcome.appointmentRma, outcome.appointmentProduct);
    if (outcome.changeDue()) {
        // The window waits for the change to be handed over.
        for (QWidget *w : {m_page, m_bottom, m_sideBar, static_cast<QWidget *>(m_menu), static_cast<QWidget *>(m_toolBar)})
            w->setEnabled(false);
        m_changePanel->showAmounts(outcome.operationTotal, outcome.payment.paid, outcome.payment.change);
    }
}

void Tk9PresupuestoRMAForm::closeChangePanel()
{
    m_page->setEnabled(true);
    updateCommands();
    m_rma->setFocus();
}

// "C&argar": a pending document of the mode reopened for editing.
void Tk9PresupuestoRMAForm::loadPending()
{
    if (m_doc->isOpen())
        return;
    const qint64 key = chooseOperation(m_doc->pendingFilter());
    if (key == 0)
        return;
    LoadOptions options;
    options.keepStatuses = true;
    options.asNew = false;
    options.checkAnnulledRma = true;
    if (m_doc->load(key, options))
        showDocument();
}

void Tk9PresupuestoRMAForm::browseDocuments(bool reprint)
{
    const qint64 key = chooseOperation(m_doc->documentsFilter());
    if (key == 0 || !reprint || !m_doc->database())
        return;
    if (!m_printStep) {
        m_windowPrint = std::make_unique<FormatPrintStep>(this);
        m_printStep = m_windowPrint.get();
    }
    ServiceReprint(*m_doc->database(), m_mode, *m_printStep).run(key);
}

} // namespace k9
