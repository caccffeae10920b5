/*
 * Lets the user pick a supplier and search the service orders sent to it, then shows the matching
 * orders, the lines of the order clicked, and a printable report. The widgets only collect input
 * and show results. `m_search` (`SupplierSearch`) holds the chosen supplier card, the filters, the
 * result list and the enabled state. A supplier typed, browsed or entered goes through
 * `takeSupplier`, which on success calls `runSearch`. `runSearch` copies every filter field into
 * `m_search.filters()`, searches, and rebuilds the lists. `eventFilter` routes plain Enter in the
 * supplier field, the code fields and the return dates, and `cancel` resets the search and every
 * field.
 */
#include "service/ui/SupplierSearchPage.h"

#include "controls/ListColumns.h"
#include "controls/VorelDateEdit.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "core/Messages.h"
#include "data/Table.h"
#include "data/TableHelpers.h"
#include "queries/ListKinds.h"
#include "queries/Lookup.h"
#include "reception/ui/ReceptionWidgets.h"
#include "reports/ui/ReportOutputs.h"
#include "service/SupplierSearchReport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace k9 {

using namespace receptionui;

namespace {

// Placeholder for description labels with nothing to describe; `codeDescription` compares against
// it so the placeholder is never passed on as a real description.
const QString kDots = QStringLiteral("...");

} // namespace

SupplierSearchPage::SupplierSearchPage(std::shared_ptr<Database> db, const QString &rmaDir, const QString &dataDir,
                                       QWidget *parent)
    : QWidget(parent), m_search(std::move(db)), m_rmaDir(rmaDir), m_dataDir(dataDir)
{
    setObjectName(QStringLiteral("PaginaTerceros"));
    // `buildPage` must run before the calls below, because each of them dereferences widget
    // pointers it creates. The page then opens with no supplier, an empty list, and filters
    // enabled per `m_search.filtersEnabled()`.
    buildPage();
    showSupplier();
    showDocuments();
    updateState();
}

SupplierSearchPage::~SupplierSearchPage() = default;

// ---- The supplier -----------------------------------------------------------------------------

bool SupplierSearchPage::supplierEntered()
{
    // Returns whether the supplier code was found.
    return takeSupplier(m_supplier->text());
}

// The supplier typed or chosen: found, its card and the search at once; not found (after
// "Código invalido.") or emptied, the page cleared.
bool SupplierSearchPage::takeSupplier(const QString &code)
{
    // The edited mark is cleared before the lookup, whichever way the code arrived.
    m_supplierWatcher->clearEdited();
    const bool found = m_search.chooseSupplier(code);
    if (found) {
        // The field is rewritten with the card's own code rather than the text typed.
        m_supplier->setText(m_search.supplier().code);
    } else {
        m_supplier->clear();
        // A code not found also empties every filter field and date, so no filter from an earlier
        // supplier remains.
        clearFilterFields();
    }
    showSupplier();
    // `runSearch` refreshes the lists and the enabled state itself. The other branch does the
    // refresh directly, so the old result gives way to whatever `m_search.result()` now holds.
    if (found) {
        runSearch();
    } else {
        showDocuments();
        updateState();
    }
    return found;
}

void SupplierSearchPage::browseSuppliers()
{
    // Without a runner given through `setBrowserRunner`, no list can be shown and the button does
    // nothing.
    if (!m_runner)
        return;
    Table table;
    if (!AbrirTabla(table, QStringLiteral("SProveedor"), m_dataDir) || !table.isActive())
        return;
    QString chosen;
    BuscarEnLista(*m_runner, table, QStringLiteral("Listado de Proveedores"), chosen, listkind::Proveedores);
    // An empty choice means the browser closed without one, and the current supplier stays.
    if (chosen.isEmpty())
        return;
    m_supplier->setText(chosen);
    takeSupplier(chosen);
}

void SupplierSearchPage::showSupplier()
{
    const SupplierCard &card = m_search.supplier();
    // With no supplier code the name shows the placeholder; address and phone are shown as the
    // card holds them.
    m_supplierName->setText(card.code.isEmpty() ? kDots : card.name);
    m_supplierAddress->setText(card.address);
    m_supplierPhone->setText(card.phone);
}

// ---- Filters ----------------------------------------------------------------------------------

bool SupplierSearchPage::checkCode(CodeField &code)
{
    code.watcher->clearEdited();
    // `describe` returns no value for a rejected code. The field is then cleared and false is
    // returned, so Enter in `eventFilter` searches nothing. An accepted code with an empty
    // description shows the placeholder.
    const std::optional<QString> shown = m_search.describe(code.filter, code.field->text());
    if (!shown) {
        code.field->clear();
        code.description->setText(kDots);
        return false;
    }
    code.description->setText(shown->isEmpty() ? kDots : *shown);
    return true;
}

// The filter's browser (limited as the field wants); the code chosen fills the field.
void SupplierSearchPage::browseCode(CodeField &code)
{
    if (!m_runner)
        return;
    Table table;
    // `moduleDir` picks the module directory (`m_rmaDir`) or the company one (`m_dataDir`) for the
    // lookup table.
    if (!AbrirTabla(table, code.table, code.moduleDir ? m_rmaDir : m_dataDir) || !table.isActive())
        return;
    // An optional limit set per field narrows the table before the browser opens.
    if (code.browserFilter) {
        const BrowserFilter filter = code.browserFilter();
        table.setFilter(filter.sql, filter.values);
    }
    // The current description goes into the browser and is read back after it, so a chosen code
    // brings its own description.
    QString description = code.description->text();
    QString chosen;
    BuscarCodigo(*m_runner, description, CodeSender::SearchButton, code.field->text(), chosen, code.kind, code.caption,
                 code.descField, code.indexName, table);
    if (chosen.isEmpty())
        return;
    code.field->setText(chosen);
    // A code taken from the browser is marked not edited.
    code.watcher->clearEdited();
    code.description->setText(description.isEmpty() ? kDots : description);
}

void SupplierSearchPage::readFilters()
{
    SupplierSearchFilters &f = m_search.filters();
    // The filters are reset to their defaults every time, so a field emptied since the last search
    // leaves no old value behind.
    f = SupplierSearchFilters();
    for (const auto &code : m_codes) {
        const QString text = code->field->text().trimmed();
        switch (code->filter) {
        // `toLongLong` gives 0 for empty or non-numeric text, so for example "" and "12a" both
        // become key 0.
        case SupplierFilter::Document: f.documentKey = text.toLongLong(); break;
        case SupplierFilter::Rma: f.rma = text; break;
        case SupplierFilter::HostProduct: f.hostProduct = text; break;
        case SupplierFilter::ServiceProduct: f.serviceProduct = text; break;
        }
    }
    // Only the return dates reach the filters; the departure dates are cleared with the rest but
    // never read.
    f.returnFrom = m_returnFrom->date();
    f.returnTo = m_returnTo->date();
}

void SupplierSearchPage::clearFilterFields()
{
    for (const auto &code : m_codes) {
        code->field->clear();
        code->description->setText(kDots);
        code->watcher->clearEdited();
    }
    // Each of the four date edits is set to a null `QDate`.
    for (TVorelDateEdit *d : {m_returnFrom, m_returnTo, m_departureFrom, m_departureTo})
        d->setDate(QDate());
}

// Returns the description of the first code field of that filter whose code is not empty; the
// placeholder, or no such field, gives an empty string.
QString SupplierSearchPage::codeDescription(SupplierFilter filter) const
{
    for (const auto &code : m_codes) {
        if (code->filter == filter && !code->field->text().isEmpty())
            return code->description->text() == kDots ? QString() : code->description->text();
    }
    return {};
}

// ---- Commands ---------------------------------------------------------------------------------

void SupplierSearchPage::runSearch()
{
    // While the filters are disabled, no search runs and the lists stay as they are.
    if (!m_search.filtersEnabled())
        return;
    readFilters();
    m_search.search();
    showDocuments();
    updateState();
    // The first order's lines show at once; the keys move on from it.
    if (m_documents->hasRows()) {
        m_documents->setCurrentRow(0);
        m_documents->setFocus();
    }
}

void SupplierSearchPage::cancel()
{
    // The search state is reset first, so `showSupplier`, `showDocuments` and `updateState` below
    // read the emptied state.
    m_search.cancel();
    m_supplier->clear();
    m_supplierWatcher->clearEdited();
    showSupplier();
    clearFilterFields();
    m_detailItems->setChecked(false);
    showDocuments();
    updateState();
    // Focus is moved only when the page is visible.
    if (isVisible())
        m_supplier->setFocus();
}

void SupplierSearchPage::print()
{
    // The names follow `SupplierFilterNames` order: document, host product, service product; the
    // RMA filter has no description here.
    const SupplierFilterNames names{codeDescription(SupplierFilter::Document),
                                    codeDescription(SupplierFilter::HostProduct),
                                    codeDescription(SupplierFilter::ServiceProduct)};
    std::unique_ptr<reports::Tk9RConsultaTer_Rep> report =
        supplierSearchReport(m_search, names, m_detailItems->isChecked());
    // A null report means nothing to print, and the user is told so.
    if (!report) {
        messages().inform(reports::kNoRows);
        return;
    }
    // Previewed: the pages are all it needs.
    const reports::ReportResult result = reports::runWithProgress(*report, this, {.keepBands = false});
    // Any outcome other than `Done` shows nothing.
    if (result.outcome == reports::RunOutcome::Done)
        reports::previewReport(result.output, this);
}

// ---- Lists ------------------------------------------------------------------------------------

void SupplierSearchPage::showDocuments()
{
    {
        // The list's signals are held while it is emptied and refilled row by row, and released at
        // the end of the block.
        const QSignalBlocker block(m_documents);
        m_documents->clear();
        m_documents->resetRows();
        for (const TDoc &doc : m_search.result().documents)
            m_documents->appendRow(SupplierSearch::documentRow(doc).join(u'\t'));
    }
    m_documentsColumns->fit();
    // A refill leaves no document chosen, so the lines list is emptied and the counter shows
    // `m_search.countText()`.
    clearLines();
    m_count->setText(m_search.countText());
}

// A document clicked: its lines and their number.
void SupplierSearchPage::showLines(int row)
{
    // A negative row, or an empty document list, leaves the lines as they are.
    if (row < 0 || !m_documents->hasRows())
        return;
    const QList<TPresupuesto> lines = m_search.documentLines(row);
    m_lines->clear();
    m_lines->resetRows();
    for (const TPresupuesto &line : lines)
        m_lines->appendRow(SupplierSearch::lineRow(line).join(u'\t'));
    m_linesColumns->fit();
    // The counter now shows the number of lines (three lines show "3") until `showDocuments` sets
    // the order count again.
    m_count->setText(QString::number(lines.size()));
}

void SupplierSearchPage::clearLines()
{
    m_lines->clear();
    m_lines->resetRows();
}

// The filters and "&Buscar" wait for a supplier.
void SupplierSearchPage::updateState()
{
    const bool filters = m_search.filtersEnabled();
    m_filters->setEnabled(filters);
    m_bBuscar->setEnabled(filters);
}

// Enter in ETercero2 checks the supplier and searches; Enter in a filter field searches (a
// code typed is checked first, and a code not found searches nothing).
bool SupplierSearchPage::eventFilter(QObject *watched, QEvent *event)
{
    // Only plain Enter key presses are handled here; all other events go on to `QWidget`.
    if (event->type() != QEvent::KeyPress || !isPlainEnter(static_cast<QKeyEvent *>(event)))
        return QWidget::eventFilter(watched, event);
    if (watched == m_supplier) {
        supplierEntered();
        return true;
    }
    for (const auto &code : m_codes) {
        if (watched != code->field)
            continue;
        if (checkCode(*code))
            runSearch();
        // Enter is consumed even when the code is rejected, so the field keeps the key.
        return true;
    }
    // Only the return-date edits search on Enter; the departure dates are not checked.
    if (watched == m_returnFrom || watched == m_returnTo) {
        runSearch();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace k9
