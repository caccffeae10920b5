// The side bar's pages of the budget/service window: the "Consulta" page placed beside the
// document page, and the switch between the document page, "Consulta" and "Terceros"; the
// document's commands hide while another page shows.
#include "service/ui/Tk9PresupuestoRMAForm.h"

#include "controls/VorelEdit.h"
#include "reception/ui/Tk9BusquedaSerialForm.h"
#include "service/ui/ServiceSearchPage.h"
#include "service/ui/SupplierSearchPage.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace k9 {

namespace {

// The box layout (at any depth under `root`) that holds `widget`.
QBoxLayout *layoutHolding(QLayout *root, QWidget *widget)
{
    if (!root)
        return nullptr;
    if (root->indexOf(widget) >= 0)
        return qobject_cast<QBoxLayout *>(root);
    for (QLayout *inner : root->findChildren<QLayout *>(Qt::FindDirectChildrenOnly)) {
        if (QBoxLayout *found = layoutHolding(inner, widget))
            return found;
    }
    return nullptr;
}

} // namespace

void Tk9PresupuestoRMAForm::setBrowserRunner(BrowserRunner *runner)
{
    m_runner = runner;
    if (m_searchPage)
        m_searchPage->setBrowserRunner(runner);
    if (m_supplierPage)
        m_supplierPage->setBrowserRunner(runner);
}

void Tk9PresupuestoRMAForm::placeBesidePages(QWidget *page)
{
    if (QBoxLayout *body = layoutHolding(layout(), m_page))
        body->insertWidget(std::max(body->indexOf(m_page), body->indexOf(m_searchPage)) + 1, page, 1);
}

void Tk9PresupuestoRMAForm::buildSearchPage()
{
    m_searchPage = new ServiceSearchPage(m_mode, m_doc->database(), m_rmaDir, m_dataDir, this);
    m_searchPage->setHeading(m_texts.searchHeading);
    m_searchPage->setBrowserRunner(m_runner);
    m_searchPage->setSerialSearch([this](QWidget *owner, const QString &preset) {
        const SerialSearchChoice chosen = runSerialSearch(owner, preset, SerialSearchDirs{m_dataDir, m_rmaDir, {}});
        return ServiceSearchPage::SerialChoice{!chosen.cancelled, chosen.serial, chosen.description};
    });
    m_searchPage->hide();
    if (QBoxLayout *body = layoutHolding(layout(), m_page))
        body->insertWidget(body->indexOf(m_page) + 1, m_searchPage, 1);
    m_searchItem->setEnabled(true);
    connect(m_searchItem, &QToolButton::clicked, this, [this] { showSidePage(SidePage::Search); });
    connect(m_documentItem, &QToolButton::clicked, this, [this] { showSidePage(SidePage::Document); });
    connect(m_searchPage, &ServiceSearchPage::pageStateChanged, this,
            [this] { m_sideBar->setEnabled(m_searchPage->sideBarAllowed()); });
    connectSearchTracking();
}

// The side bar: "Consulta" shows the search page cleared (as "Ca&ncelar"), "Terceros" the
// supplier search page cleared (as "&Cancelar"), the document item the document page; the
// document's commands only with their page.
void Tk9PresupuestoRMAForm::showSidePage(SidePage page)
{
    const bool document = page == SidePage::Document;
    m_documentItem->setChecked(document);
    m_searchItem->setChecked(page == SidePage::Search);
    m_thirdPartiesItem->setChecked(page == SidePage::Suppliers);
    if (page == SidePage::Search)
        m_searchPage->cancel();
    m_page->setVisible(document);
    m_searchPage->setVisible(page == SidePage::Search);
    if (m_supplierPage)
        m_supplierPage->setVisible(page == SidePage::Suppliers);
    for (QPushButton *b : {m_bGuardar, m_bTotalizar, m_bCargar, m_bCancelar})
        b->setVisible(document);
    for (QAction *a : {m_aGuardar, m_aTotalizar, m_aCargar})
        a->setVisible(document);
    if (page == SidePage::Suppliers && m_supplierPage)
        m_supplierPage->cancel(); // once shown, so that the supplier field takes the focus
    if (document && m_rma->isEnabled())
        m_rma->setFocus();
}

} // namespace k9
