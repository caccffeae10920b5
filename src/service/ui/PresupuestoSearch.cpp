// The "Consulta" page in the budget/service window: placed beside the document page, shown by
// the side bar's "Consulta" item; the document's commands hide while it shows.
#include "service/ui/Tk9PresupuestoRMAForm.h"

#include "controls/VorelEdit.h"
#include "reception/ui/Tk9BusquedaSerialForm.h"
#include "service/ui/ServiceSearchPage.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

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
    connect(m_searchItem, &QToolButton::clicked, this, [this] { showSearchPage(true); });
    connect(m_documentItem, &QToolButton::clicked, this, [this] { showSearchPage(false); });
    connect(m_searchPage, &ServiceSearchPage::pageStateChanged, this,
            [this] { m_sideBar->setEnabled(m_searchPage->sideBarAllowed()); });
    connectSearchTracking();
}

// The side bar: "Consulta" shows the search page cleared (as "Ca&ncelar"), the document item
// the document page; the document's commands only with their page.
void Tk9PresupuestoRMAForm::showSearchPage(bool search)
{
    m_searchItem->setChecked(search);
    m_documentItem->setChecked(!search);
    if (search)
        m_searchPage->cancel();
    m_page->setVisible(!search);
    m_searchPage->setVisible(search);
    for (QPushButton *b : {m_bGuardar, m_bTotalizar, m_bCargar, m_bCancelar})
        b->setVisible(!search);
    for (QAction *a : {m_aGuardar, m_aTotalizar, m_aCargar})
        a->setVisible(!search);
    if (!search && m_rma->isEnabled())
        m_rma->setFocus();
}

} // namespace k9
