/*
 * Runs the window for one budget or service order: the constructor builds a ServiceDocument for
 * the mode, builds and wires the widgets, then shows the empty state. Typed values reach the
 * document through leave watchers, signal lambdas and slots. The document's state comes back
 * through showHeader, showProducts, refreshLines and showTotals. updateCommands decides which
 * commands are enabled from the document and from m_modifyRow, which is -1 except while a line is
 * being modified. The widget pointers start null, so buildWindow must run before anything that
 * touches them.
 */
#include "service/ui/Tk9PresupuestoRMAForm.h"

#include "controls/MemoVorel.h"
#include "controls/VorelDateEdit.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "controls/VorelNumberEdit.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/TableHelpers.h"
#include "data/Workspace.h"
#include "queries/ListKinds.h"
#include "queries/Lookup.h"
#include "queries/ui/LookupWindows.h"
#include "reception/ui/ChangePanel.h"
#include "reception/ui/KeptItemDetail.h"
#include "controls/ListColumns.h"
#include "reception/ui/ReceptionWidgets.h"
#include "reception/ui/Tk9DetalleRecepcionForm.h"
#include "reception/ui/ReceptionSaveSteps.h"
#include "reception/ui/Tk9SerialesGSForm.h"
#include "service/ui/LineRows.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

namespace k9 {

using namespace receptionui;

// Empty rmaDir or dataDir arguments fall back to the workspace's DirRMA and DirDatos for this
// window's own table reads in openTable.
Tk9PresupuestoRMAForm::Tk9PresupuestoRMAForm(ServiceMode mode, const QString &serviceCaption, QWidget *parent,
                                             const QString &rmaDir, const QString &dataDir)
    : TEForm(parent),
      m_mode(mode),
      m_texts(serviceModeTexts(mode, serviceCaption)),
      m_doc(std::make_unique<ServiceDocument>(mode, options(), rmaDir, dataDir)),
      m_lookup(options(), dataDir),
      m_rmaDir(rmaDir.isEmpty() ? paths().DirRMA : rmaDir),
      m_dataDir(dataDir.isEmpty() ? paths().DirDatos : dataDir)
{
    setObjectName(QStringLiteral("k9PresupuestoRMAForm"));
    // m_runner is the non-owning runner that lookups such as browseReceptions use; m_windowRunner
    // owns the default one, so it stays alive while m_runner points at it.
    m_windowRunner = std::make_unique<WindowBrowserRunner>(this);
    m_runner = m_windowRunner.get();
    // The default chooser runs the real serial window; setSerialChooser replaces this lambda, for
    // example with a scripted answer.
    m_serialChooser = [](QWidget *owner, const QList<TSerial> &offered, const TSerial &chosen) {
        return Tk9SerialesGSForm::run(owner, offered, chosen);
    };
    // The order matters: applyModeTexts and connectSignals dereference widgets that buildWindow
    // creates, and the search pages are built only after the document is opened.
    buildWindow();
    applyModeTexts();
    connectSignals();
    m_doc->open();
    buildSearchPage();
    buildSupplierSearchPage();
    // The window starts empty, with ERMA unlocked and focused.
    showEmpty();

    // primaryScreen() can return null, for example when there is no screen; the size is then left
    // alone. For an available area of 1920×1040, int() truncation gives 1881×988.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(int(area.width() * 0.98), int(area.height() * 0.95));
    }
}

Tk9PresupuestoRMAForm::~Tk9PresupuestoRMAForm() = default;

void Tk9PresupuestoRMAForm::setScheduleHook(ScheduleHook hook)
{
    // An empty hook disables "&Prog. Tareas" again, so the command is enabled exactly while a hook
    // is set.
    m_scheduleHook = std::move(hook);
    m_tTasks->setEnabled(bool(m_scheduleHook));
}

void Tk9PresupuestoRMAForm::setStockHook(StockHook hook)
{
    m_stockHook = std::move(hook);
    m_tStock->setEnabled(bool(m_stockHook));
}

// Everything that follows from the mode, set once.
void Tk9PresupuestoRMAForm::applyModeTexts()
{
    // Called once from the constructor, after buildWindow; none of these texts change with the
    // document.
    setWindowTitle(m_texts.caption);
    setHelpTopic(m_texts.helpContext);
    m_heading->setText(m_texts.heading);
    m_groupButton->setText(m_texts.groupButton);
    m_documentItem->setText(m_texts.groupItem);
    m_thirdPartiesItem->setVisible(m_texts.outsidePartiesItem);
    m_tThirdParties->setVisible(m_texts.outsidePartiesItem);
    m_tTasks->setVisible(m_texts.tasksButton);
    m_tDocuments->setText(m_texts.documentsButton);
    // The caption, field, button and number of the source budget show or hide together.
    for (QWidget *w : {static_cast<QWidget *>(m_presCaption), static_cast<QWidget *>(m_pres),
                       static_cast<QWidget *>(m_presButton), static_cast<QWidget *>(m_presNumber)})
        w->setVisible(m_texts.sourceBudgetShown);
    // The tax caption takes the first tax name from the tax defaults rather than a fixed text.
    m_taxLabel->setText(taxDefaults().NombreImpuesto1);
    m_productTotalCaption->setText(ServiceDocument::totalCaption());
    m_approvedCaption->setText(ServiceDocument::approvedCaption());
    // The product subtotal is a budget's figure only.
    m_productTotalCaption->setVisible(m_mode == ServiceMode::Budget);
    m_productTotal->setVisible(m_mode == ServiceMode::Budget);
    // The bulk status menu only works in budget mode; the context-menu handler also checks the
    // mode before popping it up.
    m_bulkMenu->setEnabled(m_mode == ServiceMode::Budget);

    // "&Existencia" and "&Prog. Tareas" come with their hooks.
    m_tStock->setEnabled(bool(m_stockHook));
    m_tTasks->setEnabled(bool(m_scheduleHook));
}

void Tk9PresupuestoRMAForm::connectSignals()
{
    // EFechaEntrega: a date typed or chosen is the document's delivery date; a text that is not
    // a date gives the document's back when the field is left.
    connect(m_delivery, &QLineEdit::textChanged, this, [this] {
        // textChanged fires on every keystroke. Only a complete, valid date is stored, so a
        // half-typed date never replaces the document's delivery date.
        const QDate typed = m_delivery->date();
        if (m_doc->isOpen() && typed.isValid())
            m_doc->header().delivery = typed;
    });
    connect(m_delivery, &QLineEdit::editingFinished, this, [this] {
        if (m_doc->isOpen() && !m_delivery->date().isValid())
            m_delivery->setDate(m_doc->header().delivery);
    });
    // Each watcher calls its handler when its field is left, so the attach and lookup steps run on
    // leaving the field, not on each keystroke.
    m_rmaWatcher = new LeaveWatcher(m_rma, false, [this] { rmaLeft(); });
    m_presWatcher = new LeaveWatcher(m_pres, true, [this] { sourceBudgetLeft(); });
    m_technicianWatcher = new LeaveWatcher(m_technician, true, [this] { technicianLeft(); });
    m_partWatcher = new LeaveWatcher(m_partCode, true, [this] { partLeft(); });
    connect(m_rmaButton, &QPushButton::clicked, this, &Tk9PresupuestoRMAForm::rmaButton);
    connect(m_presButton, &QPushButton::clicked, this, &Tk9PresupuestoRMAForm::sourceBudgetButton);
    connect(m_technicianButton, &QPushButton::clicked, this, &Tk9PresupuestoRMAForm::technicianButton);
    connect(m_partButton, &QPushButton::clicked, this, &Tk9PresupuestoRMAForm::partButton);
    connect(m_partCode, &QLineEdit::textChanged, this, [this](const QString &text) {
        // EPiezaChange: an emptied part code forgets the part.
        if (text.isEmpty() && !m_part.partCode.isEmpty()) {
            // Looking up an empty code gives an empty part. The check on m_part.partCode keeps an
            // already empty entry from being looked up again.
            m_part = m_lookup.lookUp(QString());
            showPart();
        }
    });
    connect(m_detail, &QComboBox::activated, this, &Tk9PresupuestoRMAForm::detailChosen);
    connect(m_serials, &QPushButton::clicked, this, &Tk9PresupuestoRMAForm::chooseSerial);
    connect(m_items, &QComboBox::currentIndexChanged, this, &Tk9PresupuestoRMAForm::productChanged);
    // The numbers passed here are the tags lineCommand and endModify switch on, as listed in the
    // header.
    connect(m_bInsertar, &QPushButton::clicked, this, [this] { lineCommand(0); });
    connect(m_bBorrar, &QPushButton::clicked, this, [this] { lineCommand(2); });
    connect(m_bModificar, &QPushButton::clicked, this, &Tk9PresupuestoRMAForm::modifyLine);
    connect(m_bAceptar, &QPushButton::clicked, this, [this] { endModify(4); });
    connect(m_bCancelarLinea, &QPushButton::clicked, this, [this] { endModify(5); });
    connect(m_bCancelar, &QPushButton::clicked, this, &Tk9PresupuestoRMAForm::cancelDocument);
    // BGuardar012Click and the "Archivo" items that stand for its buttons.
    const QList<std::pair<QPushButton *, QAction *>> commands{{m_bGuardar, m_aGuardar}, {m_bTotalizar, m_aTotalizar},
                                                             {m_bCargar, m_aCargar}};
    // A command's position in this list is its documentCommand tag (Guardar 0, Totalizar 1, Cargar
    // 2). The button and its "Archivo" action share that tag, so reordering the list changes what
    // each one does.
    for (qsizetype tag = 0; tag < commands.size(); ++tag) {
        connect(commands[tag].first, &QPushButton::clicked, this, [this, tag] { documentCommand(int(tag)); });
        connect(commands[tag].second, &QAction::triggered, this, [this, tag] { documentCommand(int(tag)); });
    }
    connect(m_tDocuments, &QAction::triggered, this, [this] { browseDocuments(false); });
    connect(m_tReprint, &QAction::triggered, this, [this] { browseDocuments(true); });
    // The reprint tool and the menu's reprint item both browse with reprint set.
    connect(m_aReimpresion, &QAction::triggered, this, [this] { browseDocuments(true); });
    connect(m_changePanel, &ChangePanel::accepted, this, &Tk9PresupuestoRMAForm::closeChangePanel);
    // reject() goes through done(), so leaving by "&Salir" is also subject to confirmClose.
    connect(m_bSalir, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_lines, &QListWidget::itemDoubleClicked, this, [this] { openStatusPanel(); });
    // Some companion commands follow the selected line.
    connect(m_lines, &QListWidget::itemSelectionChanged, this, [this] { updateCompanionCommands(); });
    connect(m_lines, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The bulk menu opens only for an editable budget with lines and no modification in
        // progress; otherwise right-clicking does nothing.
        if (m_mode == ServiceMode::Budget && m_doc->isEditable() && m_lines->hasRows() && !isModifying())
            m_bulkMenu->popup(m_lines->viewport()->mapToGlobal(at));
    });
    connect(m_supplierChoice, &QComboBox::currentIndexChanged, this, &Tk9PresupuestoRMAForm::supplierChoiceChanged);
    // The filter catches Enter on the line list; see eventFilter.
    m_lines->installEventFilter(this);
}

// ---- States ---------------------------------------------------------------------------

void Tk9PresupuestoRMAForm::showEmpty()
{
    // Ends any modification first, so that updateCommands below sees the non-modifying state.
    m_modifyRow = -1;
    closeStatusPanel();
    m_rma->clear();
    m_pres->clear();
    m_presNumber->setText(QStringLiteral("Doc :..."));
    {
        // Without the blocker, clear() would emit currentIndexChanged and run productChanged
        // against the document being emptied.
        const QSignalBlocker block(m_items);
        m_items->clear();
    }
    m_part = m_lookup.resetEntry();
    // Index -1 marks that no serial is chosen.
    m_serial = TSerial{QString(), -1};
    showEntry(m_doc->lines().clearedEntry(LineEntry(), false));
    showHeader();
    // Unlocks ERMA and EPres so that a new document can be attached.
    setLocked(false);
    refreshLines();
    updateCommands();
    m_rma->setFocus();
}

void Tk9PresupuestoRMAForm::showDocument()
{
    showHeader();
    showProducts();
    // Once a document is attached, its RMA and source budget cannot be changed until the window is
    // emptied.
    setLocked(true);
    m_part = m_lookup.resetEntry();
    showEntry(m_doc->lines().clearedEntry(LineEntry(), false));
    // Selects the first line if there is one; refreshLines ignores 0 on an empty list.
    refreshLines(0);
    updateCommands();
    // Focus goes to the technician only when the entry area is enabled.
    if (m_technician->isEnabled())
        m_technician->setFocus();
}

void Tk9PresupuestoRMAForm::showHeader()
{
    const ServiceHeader &h = m_doc->header();
    m_number->setText(h.number);
    // A document without a valid date shows today's date.
    m_date->setText(formatDate(h.date.isValid() ? h.date : QDate::currentDate()));
    m_productCount->setText(QString::number(h.productCount));
    m_customer->setText(h.customerName.isEmpty() ? QStringLiteral("...") : h.customerName);
    m_address->setText(h.customerAddress);
    m_contact->setText(h.contactName);
    m_phone->setText(h.contactPhone);
    m_delivery->setDate(h.delivery);
    m_delivery->setEnabled(m_doc->isOpen());
    const bool open = m_doc->isOpen();
    // Visible in the empty window, or when the open document's RMA row was found; hidden for an
    // open document whose RMA row is missing.
    m_contactStatus->setVisible(!open || h.rmaFound);
    showContactStatus();
    // A key of 0 means there is no source budget, and EPres keeps whatever showEmpty left in it.
    if (m_texts.sourceBudgetShown && h.sourceBudgetKey != 0) {
        m_pres->setText(QString::number(h.sourceBudgetKey));
        m_presNumber->setText(QStringLiteral("Doc : ") + h.sourceBudgetNumber);
    }
    m_pageTitle->setText(m_doc->pageTitle());
    if (open && !h.rma.isEmpty())
        m_rma->setText(h.rma);
}

void Tk9PresupuestoRMAForm::showProducts()
{
    // The blocker keeps clear() and addItem from calling productChanged; the document's selection
    // is set directly below instead.
    const QSignalBlocker block(m_items);
    m_items->clear();
    for (const TProductos &p : m_doc->lines().products())
        m_items->addItem(serviceui::productText(p));
    // The first product is preselected.
    const int first = m_items->count() > 0 ? 0 : -1;
    m_items->setCurrentIndex(first);
    m_doc->lines().selectProduct(first);
}

// ComboItemsChange.
void Tk9PresupuestoRMAForm::productChanged(int index)
{
    m_doc->lines().selectProduct(index);
    // During a modification the fault field holds the line being edited, so it is not overwritten
    // with the product's default fault.
    if (!isModifying())
        m_fault->setText(m_doc->lines().clearedEntry(LineEntry(), true).fault);
    refreshLines(0);
    updateCommands();
}

// The default select of -1, or any row outside the list, leaves nothing selected.
void Tk9PresupuestoRMAForm::refreshLines(int select)
{
    // Emptying the list takes the focus from it; it gets it back.
    const bool hadFocus = m_lines->hasFocus();
    m_lines->clear();
    m_lines->resetRows();
    const QList<TPresupuesto> shown = m_doc->lines().shownLines();
    for (const TPresupuesto &line : shown) {
        QListWidgetItem *item = m_lines->appendRow(serviceui::lineTopRow(line, m_mode));
        // Each line shows as two rows; the second row's text is stored under kSecondRowRole on the
        // same item.
        item->setData(serviceui::kSecondRowRole, serviceui::lineBottomRow(line));
    }
    m_linesColumns->fit();
    if (select >= 0 && select < shown.size())
        m_lines->setCurrentRow(select);
    if (hadFocus && m_lines->isEnabled())
        m_lines->setFocus();
    showTotals();
}

void Tk9PresupuestoRMAForm::showTotals()
{
    const ServiceTotals t = m_doc->lines().totals();
    m_total->setText(formatAmountTrimmed(t.total));
    m_tax->setText(formatAmountTrimmed(t.tax));
    m_operation->setText(formatAmountTrimmed(t.totalWithTax));
    m_advance->setText(formatAmountTrimmed(t.advance));
    m_productTotal->setText(formatAmountTrimmed(t.productWithTax));
    m_approved->setText(formatAmountTrimmed(t.approvedWithTax));
    m_lineCount->setText(QString::number(t.items));
    m_pageTitle->setText(m_doc->pageTitle());
}

// The line commands and the entry area follow the document; a modification holds the rest.
void Tk9PresupuestoRMAForm::updateCommands()
{
    const bool modifying = isModifying();
    const bool lineCommands = m_doc->isOpen() && m_doc->lines().lineCommandsEnabled();
    m_entry->setEnabled(lineCommands);
    for (QPushButton *b : {m_bInsertar, m_bBorrar, m_bModificar})
        b->setEnabled(lineCommands && !modifying);
    m_bAceptar->setVisible(modifying);
    m_bCancelarLinea->setVisible(modifying);
    // An empty list is disabled too, so it cannot take the focus or open the status panel.
    m_lines->setEnabled(m_lines->hasRows() && !modifying);
    m_bottom->setEnabled(!modifying);
    // An RMA whose row is gone leaves nothing to do through the menu.
    const bool rmaMissing = m_doc->isOpen() && !m_doc->header().rmaFound;
    m_menu->setEnabled(!modifying && !rmaMissing);
    // The toolbar stays enabled even during a modification; only the commands it holds are
    // switched individually.
    m_toolBar->setEnabled(true);
    m_header->setEnabled(!modifying);
    m_sideBar->setEnabled(!modifying);
    const bool products = m_doc->isOpen() && !m_doc->lines().products().isEmpty();
    m_tItemDetail->setEnabled(products && !modifying);
    m_aDetalleRecepcion->setEnabled(products);
    // Saved or totalized while the lines may change and there are some; a pending document
    // is loaded into the empty window only.
    const bool savable = m_doc->isOpen() && m_doc->isEditable() && !m_doc->lines().lines().isEmpty() && !modifying;
    for (QPushButton *b : {m_bGuardar, m_bTotalizar})
        b->setEnabled(savable);
    m_aGuardar->setEnabled(savable);
    m_aTotalizar->setEnabled(savable);
    // Loading a pending document is offered only while no document is open.
    m_bCargar->setEnabled(!m_doc->isOpen());
    m_aCargar->setEnabled(!m_doc->isOpen());
    updateCompanionCommands();
}

void Tk9PresupuestoRMAForm::updateCompanionCommands()
{
    const bool modifying = isModifying();
    const bool tracking = !modifying && trackingAvailable();
    m_tTracking->setEnabled(tracking);
    m_aSeguimiento->setEnabled(tracking);
    const bool contacts = !modifying && contactsAvailable();
    m_tContact->setEnabled(contacts);
    m_aContacto->setEnabled(contacts);
    m_tThirdDetail->setEnabled(!modifying && supplierDetailAvailable());
    m_tHistory->setEnabled(!modifying && historyAvailable());
    // Unlike the other companion commands, supplier search does not wait for a modification to
    // end.
    const bool suppliers = supplierSearchAvailable();
    m_tThirdParties->setEnabled(suppliers);
    m_thirdPartiesItem->setEnabled(suppliers);
}

// ERMA, EPres, their buttons and the side bar are locked while a document is open.
void Tk9PresupuestoRMAForm::setLocked(bool locked)
{
    // The source-budget field and both attach buttons lock with ERMA, along with the side bar's
    // group button and its document and search items.
    setFieldReadOnly(m_rma, locked);
    setFieldReadOnly(m_pres, locked);
    m_rmaButton->setEnabled(!locked);
    m_presButton->setEnabled(!locked);
    m_groupButton->setEnabled(!locked);
    m_documentItem->setEnabled(!locked);
    m_searchItem->setEnabled(!locked);
}

int Tk9PresupuestoRMAForm::selectedLine() const
{
    // A current row that is not selected counts as no selection, for example after the list was
    // just refilled, and the result is -1.
    if (!m_lines->hasRows() || !m_lines->currentItem() || !m_lines->currentItem()->isSelected())
        return -1;
    return m_lines->currentRow();
}

bool Tk9PresupuestoRMAForm::statusPanelOpen() const
{
    return m_statusPanel->isVisible();
}

// "&Cancelar" of the document: with lines, after the question; the window empty again.
void Tk9PresupuestoRMAForm::cancelDocument()
{
    if (m_doc->cancel())
        showEmpty();
}

void Tk9PresupuestoRMAForm::done(int result)
{
    // Every way of closing reaches done(). A false answer from confirmClose, given the typed RMA,
    // keeps the window open.
    if (!m_doc->confirmClose(m_rma->text()))
        return;
    TEForm::done(result);
}

void Tk9PresupuestoRMAForm::resizeEvent(QResizeEvent *event)
{
    TEForm::resizeEvent(event);
    // Both panels are placed by position over the window, so they are placed again whenever it is
    // resized; the status panel only when it knows its row.
    if (m_supplierPanel && m_supplierPanel->isVisible())
        placePanel(m_supplierPanel);
    if (m_statusPanel && m_statusPanel->isVisible() && m_panelRow >= 0)
        placeOverLine(m_panelRow);
}

// Keys of the line list (Enter opens the status panel) and of the status panel's choices.
bool Tk9PresupuestoRMAForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return TEForm::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Alt and Ctrl combinations pass through so that menu shortcuts keep working over the list and
    // the panel's combos.
    if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return TEForm::eventFilter(watched, event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == m_lines && enter) {
        openStatusPanel();
        return true;
    }
    // Within the status panel, Escape or Up closes it. Enter or Down moves from the supplier
    // choice to the status choice, and from the status choice it applies the panel.
    if (watched == m_supplierChoice || watched == m_statusChoice) {
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Up) {
            closeStatusPanel();
            return true;
        }
        if (enter || key->key() == Qt::Key_Down) {
            if (watched == m_supplierChoice)
                m_statusChoice->setFocus();
            else
                applyStatusPanel();
            return true;
        }
    }
    return TEForm::eventFilter(watched, event);
}

bool Tk9PresupuestoRMAForm::openTable(Table &table, const QString &name, bool moduleDir)
{
    // Succeeds only if the table opens and is active; moduleDir chooses between the RMA directory
    // and the company directory.
    return AbrirTabla(table, name, moduleDir ? m_rmaDir : m_dataDir) && table.isActive();
}

// "R&MA Recibidos": every received RMA document, to look at.
void Tk9PresupuestoRMAForm::browseReceptions()
{
    Table receptions;
    // If k9Recepcion cannot be opened, nothing is shown.
    if (!openTable(receptions, QStringLiteral("k9Recepcion"), true))
        return;
    QString code;
    BuscarEnLista(*m_runner, receptions, QStringLiteral("Documentos RMA"), code, listkind::DocumentosRMA);
}

// "&Detalle R.": the received item of the selected product, read-only.
void Tk9PresupuestoRMAForm::showItemDetail()
{
    const int index = m_items->currentIndex();
    if (!m_doc->isOpen() || index < 0)
        return;
    const std::optional<TRMAReg> item = m_doc->itemDetail(index);
    if (!item)
        return;
    // Uses the kept detail window when there is one. Otherwise the window creates its own on first
    // use and reuses it on later calls.
    Tk9DetalleRecepcionForm *detail = keptItemDetail();
    if (!detail) {
        if (!m_ownDetail)
            m_ownDetail = std::make_unique<Tk9DetalleRecepcionForm>(this, m_dataDir, m_rmaDir);
        detail = m_ownDetail.get();
    }
    detail->run(*item, Tk9DetalleRecepcionForm::ItemMode::Existing, false, QStringLiteral("Modo Lectura"));
}

} // namespace k9
