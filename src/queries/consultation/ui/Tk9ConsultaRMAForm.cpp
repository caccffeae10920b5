#include "queries/consultation/ui/Tk9ConsultaRMAForm.h"

#include "controls/ListColumns.h"
#include "controls/SearchPanelMonitor.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "core/Messages.h"
#include "data/Query.h"
#include "data/Table.h"
#include "data/TableHelpers.h"
#include "data/TextCollation.h"
#include "data/Workspace.h"
#include "queries/ListKinds.h"
#include "queries/Lookup.h"
#include "queries/consultation/ui/Tk9FiltroConsultaForm.h"
#include "queries/ui/LookupWindows.h"
#include "reception/ui/ReceptionWidgets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

namespace k9 {

using namespace receptionui;

namespace {

const QColor kFilterOn(0x00, 0x80, 0x00);

// The stored spelling of a typed document code that equals one ignoring case and accents
// ("pendiente" is "PENDIENTE"); the typed text when none does.
QString storedDocumentCode(Database *db, const QString &typed)
{
    if (!db || typed.isEmpty())
        return typed;
    Query q(*db);
    const Status s = q.run(QStringLiteral("SELECT RMA_CODIGO FROM k9Recepcion WHERE RMA_CODIGO = :code COLLATE ")
                               + kTextCollation
                               + QStringLiteral(" ORDER BY CASE WHEN RMA_CODIGO = :exact THEN 0 ELSE 1 END, RMA_AUTOINC"),
                           {{QStringLiteral(":code"), typed}, {QStringLiteral(":exact"), typed}});
    if (!s)
        messages().error(s.message());
    return s && q.next() ? q.text(QStringLiteral("RMA_CODIGO")) : typed;
}

} // namespace

Tk9ConsultaRMAForm::Tk9ConsultaRMAForm(QWidget *parent, std::shared_ptr<Database> db)
    : TEForm(parent)
    , m_db(std::move(db))
{
    setObjectName(QStringLiteral("Tk9ConsultaRMAForm"));
    setWindowTitle(QStringLiteral("Consulta Documentos"));
    if (!m_db) {
        Status status = Status::ok();
        m_db = Database::openModuleAndData(paths().DirRMA, paths().DirDatos, &status);
        if (!m_db)
            messages().error(status.message());
    }
    m_search = std::make_unique<ConsultaSearch>(m_db);
    m_itemsInUse.acquire(paths().DirRMA, QStringLiteral("k9DetalleRecepcion"), TableUseLock::Mode::Shared);
    buildWindow();
    m_filter = new Tk9FiltroConsultaForm(this);
    showFilterStatus();
    showDocuments();
}

Tk9ConsultaRMAForm::~Tk9ConsultaRMAForm() = default;

void Tk9ConsultaRMAForm::setBrowserRunner(BrowserRunner *runner)
{
    m_runner = runner;
    m_filter->setBrowserRunner(runner);
}

BrowserRunner &Tk9ConsultaRMAForm::runner()
{
    if (m_runner)
        return *m_runner;
    if (!m_windowRunner)
        m_windowRunner = std::make_unique<WindowBrowserRunner>(this);
    return *m_windowRunner;
}

// ---- The document field -------------------------------------------------------------------

// From the button, the browser over every document (RMA_KEYSTATUS); from the field, the typed
// code checked on the same index, case and accents aside. A code accepted is put in the field
// as it is stored, and searched.
void Tk9ConsultaRMAForm::chooseDocument(bool fromButton)
{
    m_rmaWatcher->clearEdited();
    if (isBusy() || (!fromButton && m_rma->text().trimmed().isEmpty()))
        return;
    Table table;
    if (!AbrirTabla(table, QStringLiteral("k9Recepcion"), paths().DirRMA) || !table.isActive())
        return;
    table.clearFilter();
    QString name;
    QString chosen;
    const QString index = QStringLiteral("RMA_KEYSTATUS");
    const QString typed = fromButton ? m_rma->text() : storedDocumentCode(m_db.get(), m_rma->text().trimmed());
    BuscarCodigo(runner(), name, fromButton ? CodeSender::SearchButton : CodeSender::CodeField, typed, chosen,
                 listkind::DocumentosRMA, QStringLiteral("Documentos RMA"), QStringLiteral("RMA_CODIGO"), index, table);
    if (fromButton && chosen.isEmpty())
        return;
    // The stored spelling of the code the lookup accepted (it ignores case and accents).
    if (!chosen.isEmpty() && table.hasRow())
        chosen = table.text(QStringLiteral("RMA_CODIGO"));
    m_rma->setText(chosen);
    m_rmaWatcher->clearEdited();
    if (!chosen.isEmpty())
        buscar();
}

bool Tk9ConsultaRMAForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_rma && event->type() == QEvent::KeyPress && isPlainEnter(static_cast<QKeyEvent *>(event))) {
        chooseDocument(false);
        return true;
    }
    return TEForm::eventFilter(watched, event);
}

// ---- Commands -----------------------------------------------------------------------------

void Tk9ConsultaRMAForm::buscar()
{
    if (isBusy())
        return;
    if (!m_search->database()) {
        // The company's data could not be opened (the user was told when the window opened).
        messages().error(QStringLiteral("Error al consultar documentos."));
        return;
    }
    m_meter->setValue(0);
    m_documents->clear();
    m_documents->resetRows();
    showSortMark();
    clearItems();
    setBusy(true);
    {
        SearchPanelMonitor monitor(m_searchPanel, m_meter, this);
        m_search->search(m_rma->text().trimmed(), monitor);
        monitor.showPanel(false);
    }
    setBusy(false);
    showDocuments();
    if (m_documents->hasRows())
        m_documents->setFocus();
}

void Tk9ConsultaRMAForm::cancelar()
{
    if (isBusy())
        return;
    m_search->clear();
    showDocuments();
    showAmountTexts(ConsultaSearch::clearedAmountTexts());
    // No filter is left: the panel says so.
    showFilterStatus();
}

void Tk9ConsultaRMAForm::filtrar()
{
    if (isBusy())
        return;
    m_filter->load(m_search->criteria());
    // Esc (or closing the dialog) is neither: the criteria stay as they were and nothing runs.
    if (m_filter->exec() != QDialog::Accepted && !m_filter->cancelled())
        return;
    m_search->criteria() = m_filter->criteria();
    showFilterStatus();
    if (!m_filter->cancelled())
        buscar();
}

// "Filtro activado" in green while a criterion is given, else "Filtro no activado".
void Tk9ConsultaRMAForm::showFilterStatus()
{
    const ConsultaCriteria &criteria = m_search->criteria();
    m_filterStatus->setText(filterStatusText(criteria));
    QPalette palette = m_filterStatus->palette();
    palette.setColor(QPalette::WindowText, criteria.active() ? kFilterOn : QColor(Qt::black));
    m_filterStatus->setPalette(palette);
}

// ---- The lists ----------------------------------------------------------------------------

// The documents of the search (or the placeholder), none selected, no items.
void Tk9ConsultaRMAForm::showDocuments()
{
    {
        const QSignalBlocker block(m_documents);
        m_documents->clear();
        m_documents->resetRows();
        for (const TDoc &doc : m_search->documents())
            m_documents->appendRow(ConsultaSearch::documentRow(doc).join(u'\t'));
        m_documents->setCurrentRow(-1);
    }
    m_selectedRow = -1;
    m_documentsColumns->fit();
    showSortMark();
    showCount(int(m_search->documents().size()));
    clearItems();
}

void Tk9ConsultaRMAForm::showDocumentRow(int row)
{
    if (row < 0 || row >= m_search->documents().size() || !m_documents->hasRows())
        return;
    m_documents->item(row)->setText(ConsultaSearch::documentRow(m_search->documents().at(row)).join(u'\t'));
    m_documentsColumns->fit();
}

void Tk9ConsultaRMAForm::showCount(int documents)
{
    m_count->setText(QString::number(documents));
}

// The item list emptied to the placeholder, the amounts to zero, the menus as with no
// document.
void Tk9ConsultaRMAForm::clearItems()
{
    m_shownItems.clear();
    m_items->clear();
    m_items->resetRows();
    m_itemsColumns->fit();
    showAmounts(nullptr);
    enableMenus(nullptr);
}

void Tk9ConsultaRMAForm::showAmounts(const TDoc *doc)
{
    showAmountTexts(ConsultaSearch::amountTexts(doc));
}

void Tk9ConsultaRMAForm::showAmountTexts(const QStringList &texts)
{
    m_reviewAmount->setText(texts.value(0));
    m_serviceAmount->setText(texts.value(1));
    m_advanceAmount->setText(texts.value(2));
}

// A click on a document (or a move onto it): its items, amounts and menus.
void Tk9ConsultaRMAForm::selectDocument(int row)
{
    if (row < 0 || row >= m_search->documents().size() || !m_documents->hasRows()) {
        m_selectedRow = -1;
        clearItems();
        return;
    }
    m_selectedRow = row;
    const TDoc &doc = m_search->documents().at(row);
    m_shownItems = m_search->itemsOf(doc);
    {
        const QSignalBlocker block(m_items);
        m_items->clear();
        m_items->resetRows();
        for (const TProductos &item : std::as_const(m_shownItems))
            m_items->appendRow(ConsultaSearch::itemRow(item).join(u'\t'));
    }
    m_itemsColumns->fit();
    showAmounts(&doc);
    enableMenus(&doc);
}

void Tk9ConsultaRMAForm::enableMenus(const TDoc *doc)
{
    const bool any = doc != nullptr;
    const bool service = any && doc->status > 3;
    m_logAction->setEnabled(any);
    m_contactBudget->setEnabled(any);
    m_contactService->setEnabled(service);
    m_trackingBudget->setEnabled(any);
    m_trackingService->setEnabled(service);
    m_voidAction->setEnabled(any && doc->status >= 1 && doc->status <= 3);
}

// A click on a header orders the documents by that column, when there are any.
void Tk9ConsultaRMAForm::headerClicked(int section)
{
    if (isBusy() || !m_documents->hasRows())
        return showSortMark();
    m_search->sortBy(section);
    showDocuments();
}

// The direction mark on the ordered column only.
void Tk9ConsultaRMAForm::showSortMark()
{
    const int column = m_documents->hasRows() ? m_search->sortColumn() : -1;
    m_documentsHeader->setSortIndicatorShown(column >= 0);
    m_documentsHeader->setSortIndicator(column, m_search->descending() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void Tk9ConsultaRMAForm::documentMenu(const QPoint &at)
{
    if (isBusy() || !m_documents->hasRows())
        return;
    if (QListWidgetItem *item = m_documents->itemAt(at))
        m_documents->setCurrentItem(item);
    if (!selectedDocument())
        return;
    enableMenus(selectedDocument());
    m_documentMenu->popup(m_documents->viewport()->mapToGlobal(at));
}

void Tk9ConsultaRMAForm::itemMenu(const QPoint &at)
{
    if (isBusy())
        return;
    if (QListWidgetItem *item = m_items->itemAt(at); item && m_items->hasRows())
        m_items->setCurrentItem(item);
    m_itemMenu->popup(m_items->viewport()->mapToGlobal(at));
}

// ---- Selection ----------------------------------------------------------------------------

const TDoc *Tk9ConsultaRMAForm::selectedDocument() const
{
    const int row = selectedDocumentRow();
    return row >= 0 ? &m_search->documents().at(row) : nullptr;
}

int Tk9ConsultaRMAForm::selectedDocumentRow() const
{
    const bool valid = m_selectedRow >= 0 && m_selectedRow < m_search->documents().size() && m_documents->hasRows();
    return valid ? m_selectedRow : -1;
}

const TProductos *Tk9ConsultaRMAForm::selectedItem() const
{
    const int row = m_items->currentRow();
    if (!m_items->hasRows() || row < 0 || row >= m_shownItems.size() || !m_items->item(row)->isSelected())
        return nullptr;
    return &m_shownItems.at(row);
}

void Tk9ConsultaRMAForm::documentChanged(const TDoc &doc)
{
    const int row = selectedDocumentRow();
    if (row < 0)
        return;
    m_search->updateDocument(row, doc);
    showDocumentRow(row);
    const TDoc &shown = m_search->documents().at(row);
    showAmounts(&shown);
    enableMenus(&shown);
}

} // namespace k9
