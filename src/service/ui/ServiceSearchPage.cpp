/*
 * Keeps the query page's widgets in step with the ServiceSearch object it owns, which holds the
 * filters, the result and whether the document list or one document's products are shown. Commands
 * read the fields into its filters (readFilters), call search, back or cancel on it, and redraw
 * the lists from its result. Each command ends in updateState, which enables the controls for the
 * page now shown and emits pageStateChanged. Lookups need a browser runner, and the serial button
 * needs a serial search callback; without them those actions return doing nothing. Enter in the
 * watched controls is routed through eventFilter.
 */
#include "service/ui/ServiceSearchPage.h"

#include "controls/VorelDateEdit.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "core/Regional.h"
#include "data/Table.h"
#include "data/TableHelpers.h"
#include "queries/Lookup.h"
#include "controls/ListColumns.h"
#include "reception/ui/ReceptionWidgets.h"
#include "service/ui/LineRows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>

namespace k9 {

using namespace receptionui;

namespace {

// Placeholder text for a description label whose code has not been looked up or found.
const QString kDots = QStringLiteral("...");

} // namespace

// Order matters: buildPage fills m_codes and the controls, and only then can the captions for the
// mode be applied and the stored filters be copied into the fields. The empty result is shown
// last, and the enablement is set from it.
ServiceSearchPage::ServiceSearchPage(ServiceMode mode, std::shared_ptr<Database> db, const QString &rmaDir,
                                     const QString &dataDir, QWidget *parent)
    : QWidget(parent), m_mode(mode), m_search(mode, std::move(db)), m_rmaDir(rmaDir), m_dataDir(dataDir)
{
    setObjectName(QStringLiteral("PaginaConsulta"));
    buildPage();
    applyDocsTexts();
    showFilters();
    showDocuments();
    updateState();
}

ServiceSearchPage::~ServiceSearchPage() = default;

void ServiceSearchPage::setHeading(const QString &text)
{
    m_heading->setText(text);
}

// ---- Filters ------------------------------------------------------------------------------

// The lookup of a code field: from its button the browser (limited as the field wants), from
// the field being left the typed code checked; the description of the code beside it.
void ServiceSearchPage::lookUp(CodeField &code, bool fromButton)
{
    // With no runner even an emptied field keeps its old description, because this check comes
    // first.
    if (!m_runner)
        return;
    // Leaving an empty field needs no table: only its description goes back to the placeholder.
    if (!fromButton && code.field->text().isEmpty()) {
        code.description->setText(kDots);
        return;
    }
    Table table;
    // Code fields marked moduleDir open their table under the RMA directory, the others under the
    // data directory. If the table fails to open, the field stays as typed.
    if (!AbrirTabla(table, code.table, code.moduleDir ? m_rmaDir : m_dataDir) || !table.isActive())
        return;
    // The filter is taken on each call, so the document field's browser follows the current
    // Services/Budgets choice.
    if (code.filter) {
        const BrowserFilter filter = code.filter();
        table.setFilter(filter.sql, filter.values);
    }
    // The label's current text goes in, and what comes back is shown only when a code was chosen.
    QString description = code.description->text();
    QString chosen;
    BuscarCodigo(*m_runner, description, fromButton ? CodeSender::SearchButton : CodeSender::CodeField,
                 code.field->text(), chosen, code.kind, code.caption, code.descField, code.indexName, table);
    // When the browser is closed without a choice, the field is left untouched. When a typed code
    // is not found, chosen is empty and the field is cleared, which eventFilter relies on.
    if (fromButton && chosen.isEmpty())
        return;
    code.field->setText(chosen);
    // The code was just set by the lookup, so the watcher must not check it again when the field
    // is left.
    code.watcher->clearEdited();
    code.description->setText(chosen.isEmpty() ? kDots : description);
}

// The serial's button: "Busqueda de Seriales" with what the field holds.
void ServiceSearchPage::chooseSerial()
{
    if (!m_serialSearch)
        return;
    const SerialChoice choice = m_serialSearch(this, m_serial->text());
    if (!choice.taken)
        return;
    m_serial->setText(choice.serial);
    m_serialDescription->setText(choice.description.isEmpty() ? kDots : choice.description);
}

// Code fields are found by object name; a name not present reads as empty. Every text is trimmed.
// A document key that is empty or not numeric becomes 0 through toLongLong.
void ServiceSearchPage::readFilters()
{
    SearchFilters &f = m_search.filters();
    auto text = [this](const char *name) {
        for (const auto &code : m_codes) {
            if (code->field->objectName() == QLatin1String(name))
                return code->field->text().trimmed();
        }
        return QString();
    };
    f.documentKey = text("EFPresupuesto").toLongLong();
    f.rma = text("EFRMA");
    f.technician = text("EFTecnico");
    f.supplier = text("EFTercero");
    f.hostProduct = text("EFProducto");
    f.serviceProduct = text("EFProducto2");
    f.customer = text("EFCliente");
    f.serial = m_serial->text().trimmed();
    f.emissionFrom = m_emissionFrom->date();
    f.emissionTo = m_emissionTo->date();
    f.deliveryFrom = m_deliveryFrom->date();
    f.deliveryTo = m_deliveryTo->date();
    f.processed = m_processed->isChecked();
    f.pending = m_pending->isChecked();
    f.contacted = m_contacted->isChecked();
    f.notContacted = m_notContacted->isChecked();
    f.totalized = m_totalized->isChecked();
    f.toTotalize = m_toTotalize->isChecked();
}

// The fields as the filters hold them (after "Ca&ncelar").
void ServiceSearchPage::showFilters()
{
    // Only a field whose text changes gets its description reset, so an unchanged code keeps the
    // description it looked up. A document key of 0 shows as an empty field.
    const SearchFilters &f = m_search.filters();
    for (const auto &code : m_codes) {
        const QString name = code->field->objectName();
        QString value;
        if (name == u"EFPresupuesto")
            value = f.documentKey ? QString::number(f.documentKey) : QString();
        else if (name == u"EFRMA")
            value = f.rma;
        else if (name == u"EFTecnico")
            value = f.technician;
        else if (name == u"EFTercero")
            value = f.supplier;
        else if (name == u"EFProducto")
            value = f.hostProduct;
        else if (name == u"EFProducto2")
            value = f.serviceProduct;
        else if (name == u"EFCliente")
            value = f.customer;
        if (value != code->field->text()) {
            code->field->setText(value);
            code->description->setText(kDots);
        }
        // Done for every field, so leaving a field after a cancel does not look its code up again.
        code->watcher->clearEdited();
    }
    if (f.serial != m_serial->text()) {
        m_serial->setText(f.serial);
        m_serialDescription->setText(kDots);
    }
    m_emissionFrom->setDate(f.emissionFrom);
    m_emissionTo->setDate(f.emissionTo);
    m_deliveryFrom->setDate(f.deliveryFrom);
    m_deliveryTo->setDate(f.deliveryTo);
    m_processed->setChecked(f.processed);
    m_pending->setChecked(f.pending);
    m_contacted->setChecked(f.contacted);
    m_notContacted->setChecked(f.notContacted);
    m_totalized->setChecked(f.totalized);
    m_toTotalize->setChecked(f.toTotalize);
}

// The filter group and "&Buscar" are enabled and disabled together.
QList<QWidget *> ServiceSearchPage::filterControls() const
{
    return {m_filters, m_bBuscar};
}

// ---- Commands -----------------------------------------------------------------------------

void ServiceSearchPage::runSearch()
{
    // Searching is possible only while the document list is shown. When rows are found, the first
    // one is selected and the list takes the focus, so Enter opens it.
    if (!m_search.filtersEnabled())
        return;
    readFilters();
    m_search.search();
    showDocuments();
    updateState();
    if (m_documents->hasRows()) {
        m_documents->setCurrentRow(0);
        m_documents->setFocus();
    }
}

void ServiceSearchPage::back()
{
    if (!m_search.backEnabled())
        return;
    // The index of the document being left is taken before back, so the list returns to that row.
    // qMax turns a -1 into the first row.
    const int row = m_search.shownDocument().document;
    m_search.back();
    showDocuments();
    updateState();
    if (m_documents->hasRows()) {
        m_documents->setCurrentRow(qMax(0, row));
        m_documents->setFocus();
    }
}

// The service window also calls this each time its side bar shows this page.
void ServiceSearchPage::cancel()
{
    m_search.cancel();
    showFilters();
    showDocuments();
    updateState();
}

// ---- Lists --------------------------------------------------------------------------------

void ServiceSearchPage::showDocuments()
{
    // Index 0 of the stack is the document page. Each row's cells are joined by tabs. The
    // products, the items text and the lines are emptied, so nothing stale stays on the hidden
    // products page.
    m_lists->setCurrentIndex(0);
    m_documents->clear();
    m_documents->resetRows();
    for (const TDoc &doc : m_search.result().documents)
        m_documents->appendRow(m_search.documentRow(doc).join(u'\t'));
    m_documentsColumns->fit();
    m_count->setText(m_search.countText());
    m_products->clear();
    m_products->resetRows();
    m_itemsText->clear();
    clearLines();
}

// Double click (or Enter) on a document: its products.
void ServiceSearchPage::openDocument(int row)
{
    // Passes only on the document list with rows and when the search accepts the row. The lines'
    // status colours then follow the document's own kind: Presupuesto gives Budget, anything else
    // gives Service.
    if (!m_search.filtersEnabled() || !m_documents->hasRows() || !m_search.openDocument(row))
        return;
    const DocumentProducts &shown = m_search.shownDocument();
    const TDoc &doc = m_search.result().documents.at(shown.document);
    m_linesMode = doc.operationType == OperationType::Presupuesto ? ServiceMode::Budget : ServiceMode::Service;
    {
        // The signals are blocked so that clearing and filling the list does not reach
        // showProductLines through itemSelectionChanged.
        const QSignalBlocker block(m_products);
        m_products->clear();
        m_products->resetRows();
        // shown.products holds indices into the result's product list.
        for (int index : shown.products)
            m_products->appendRow(ServiceSearch::productRow(m_search.result().products.at(index).item).join(u'\t'));
    }
    m_productsColumns->fit();
    m_itemsText->setText(shown.itemsText);
    clearLines();
    // The count reads 0 until a product is chosen.
    m_count->setText(QStringLiteral("0"));
    m_lists->setCurrentIndex(1);
    updateState();
    m_products->setFocus();
}

// A click on a product: its lines, their number and totals.
void ServiceSearchPage::showProductLines(int row)
{
    if (m_search.page() != ServiceSearch::Page::Products || row < 0 || !m_products->hasRows())
        return;
    const ProductLines lines = m_search.productLines(row);
    // Kept so that the colour callback can find each row's status by row number.
    m_shownLines = lines.lines;
    m_lines->clear();
    m_lines->resetRows();
    for (const TPresupuesto &line : m_shownLines) {
        QListWidgetItem *item = m_lines->appendRow(serviceui::lineTopRow(line, m_linesMode));
        item->setData(serviceui::kSecondRowRole, serviceui::lineBottomRow(line));
    }
    m_linesColumns->fit();
    m_count->setText(QString::number(lines.count));
    m_total->setText(formatAmountTrimmed(lines.total));
    m_approved->setText(formatAmountTrimmed(lines.approved));
}

// The pop-up over the document list, on the row under the mouse (the list only).
void ServiceSearchPage::documentsMenu(const QPoint &at)
{
    // A right click moves the current row to the item under the mouse. A click on empty space
    // keeps the current row, and with no current row no menu opens. The position is in viewport
    // coordinates, hence the mapping.
    if (!m_search.filtersEnabled() || !m_documents->hasRows())
        return;
    if (QListWidgetItem *item = m_documents->itemAt(at))
        m_documents->setCurrentItem(item);
    if (m_documents->currentRow() < 0)
        return;
    m_documentsMenu->popup(m_documents->viewport()->mapToGlobal(at));
}

void ServiceSearchPage::requestTracking()
{
    // The current row indexes the search result directly. The reception number is sent as the RMA,
    // and the title is "Doc. " followed by the operation number.
    const int row = m_documents->currentRow();
    const QList<TDoc> &documents = m_search.result().documents;
    if (!m_search.filtersEnabled() || !m_documents->hasRows() || row < 0 || row >= documents.size())
        return;
    const TDoc &doc = documents.at(row);
    emit trackingRequested(doc.key, doc.receptionNumber, QStringLiteral("Doc. ") + doc.operationNumber);
}

void ServiceSearchPage::clearLines()
{
    m_shownLines.clear();
    m_lines->clear();
    m_lines->resetRows();
    // Empty amounts are shown through the same formatting as real ones.
    m_total->setText(formatAmountTrimmed(Money()));
    m_approved->setText(formatAmountTrimmed(Money()));
}

// Filters, dates, check boxes and "&Buscar" on the document list; "&Atras" under a document.
void ServiceSearchPage::updateState()
{
    const bool filters = m_search.filtersEnabled();
    for (QWidget *w : filterControls())
        w->setEnabled(filters);
    m_bAtras->setEnabled(m_search.backEnabled());
    // The totals show only away from the document list, and only when the shown document says so.
    const bool totals = !filters && m_search.shownDocument().totalsShown;
    for (QWidget *w : {static_cast<QWidget *>(m_totalCaption), static_cast<QWidget *>(m_total),
                       static_cast<QWidget *>(m_approvedCaption), static_cast<QWidget *>(m_approved)})
        w->setVisible(totals);
    // The service window enables its side bar from sideBarAllowed on this signal.
    emit pageStateChanged();
}

// Enter in a filter field searches, as Enter in the browser's search box does (a code typed
// is checked first, and a code not found searches nothing); Enter on a document opens it.
bool ServiceSearchPage::eventFilter(QObject *watched, QEvent *event)
{
    // Keys other than a plain Enter go on unchanged. Returning true consumes the Enter.
    if (event->type() != QEvent::KeyPress || !isPlainEnter(static_cast<QKeyEvent *>(event)))
        return QWidget::eventFilter(watched, event);
    if (watched == m_documents) {
        // openDocument itself rejects a list with no rows.
        openDocument(m_documents->currentRow());
        return true;
    }
    for (const auto &code : m_codes) {
        if (watched != code->field)
            continue;
        // A typed code is checked first. If the lookup cleared it (code not found), the Enter is
        // consumed without searching. An empty field searches at once.
        if (!code->field->text().isEmpty()) {
            lookUp(*code, false);
            if (code->field->text().isEmpty())
                return true;
        }
        runSearch();
        return true;
    }
    if (watched == m_serial || qobject_cast<TVorelDateEdit *>(watched)) {
        runSearch();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace k9
