// The stock window: its pages, the product range, "&Buscar" with its panel and meter, the
// buttons of each page and the printed list. The order sheet's editor is ExistenciaPedidos.cpp.
#include "queries/consultation/ui/TExistenciaInvk9Form.h"

#include "controls/ListColumns.h"
#include "controls/SearchPanelMonitor.h"
#include "controls/LookupCombo.h"
#include "controls/VorelList.h"
#include "core/Messages.h"
#include "data/TableHelpers.h"
#include "data/Workspace.h"
#include "queries/ListKinds.h"
#include "queries/ui/LookupWindows.h"
#include "reception/ui/ReceptionWidgets.h"
#include "reports/ui/ReportOutputs.h"

#include <QApplication>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

namespace k9 {

using namespace receptionui;

namespace {

// Used as the window title and as the caption handed to the report context when printing.
const QString kCaption = QStringLiteral("Existencia de Productos");
// Shared by the two lookup buttons and the inventory browser that `browseRange` opens.
const QString kInventoryCaption = QStringLiteral("Listado de Inventario k9");

// These values match the order in which `buildWindow` adds the tabs: the stock page first (0),
// then the order page (1). `pageChanged` and `imprimir` compare tab indices against them.
enum Page { StockPage = 0, OrderPage = 1 };

// The read-only "Deposito :" field of a page.
QLineEdit *depositField(const QString &name, QWidget *parent)
{
    // The field is read-only and takes no focus, so Tab never stops on it. The constructor fills
    // it once with the deposit name from `m_search`.
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    setFieldReadOnly(e, true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

// Each initialiser uses the member before it: `m_data` needs `m_dataDir`, `m_search` needs
// `m_data`, and `m_range` and `m_sheet` need `m_search`. The header declares the members in this
// same order, and initialisation follows declaration order.
TExistenciaInvk9Form::TExistenciaInvk9Form(QWidget *parent, const QString &dataDir)
    : TEForm(parent),
      m_dataDir(dataDir.isEmpty() ? paths().DirDatos : dataDir),
      m_data(Database::shared(m_dataDir)),
      m_search(m_data, options().FC_DEPOSITOSERV),
      m_range(m_search),
      m_sheet(std::make_unique<OrderSheet>(m_search))
{
    setObjectName(QStringLiteral("TExistenciaInvk9Form"));
    setWindowTitle(kCaption);
    // A single border: system menu and minimise only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(949, 709);
    // `SInventario` is opened before the combos are loaded. If it fails to open, `browseRange`
    // finds the table inactive and does nothing.
    AbrirTabla(m_products, QStringLiteral("SInventario"), m_dataDir);
    // The widgets must exist before the lines below fill in the deposit fields and combos and lay
    // out the first page's buttons.
    buildWindow();
    const QString deposit = m_search.depositName();
    m_deposit1->setText(deposit);
    m_deposit2->setText(deposit);
    loadProductCombos();
    showSheet(0);
    // The window is not yet visible here, so this call only sets the buttons. `showEvent` opens
    // the sheet's editor.
    pageChanged(StockPage);
}

TExistenciaInvk9Form::~TExistenciaInvk9Form() = default;

void TExistenciaInvk9Form::buildWindow()
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->addTab(buildStockPage(), QStringLiteral("Consulta "));
    m_pages->addTab(buildOrderPage(), QStringLiteral("Pedidos"));

    // The search panel and the meter are only built here. `buscar` passes both to a
    // `SearchPanelMonitor` for the length of each search.
    m_searchPanel = panel(QStringLiteral("PanelBusqueda2"), this);
    auto *panelLayout = new QHBoxLayout(m_searchPanel);
    panelLayout->addWidget(new QLabel(QStringLiteral("Buscando...."), m_searchPanel));
    m_meter = new QProgressBar(this);
    m_meter->setObjectName(QStringLiteral("OvcMeter1"));
    m_meter->setRange(0, 100);
    m_meter->setValue(0);
    // The meter starts empty and hidden.
    m_meter->hide();
    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->addPermanentWidget(m_meter, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addWidget(buildButtons());
    layout->addWidget(status);

    connect(m_pages, &QTabWidget::currentChanged, this, &TExistenciaInvk9Form::pageChanged);
    // `focusChanged` fires for the whole application. The check passes on only the moves that land
    // in this window, so `focusMoved` never sees focus moving inside other windows. `old` may
    // still be null or belong to another window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (now && now->window() == this)
            focusMoved(old, now);
    });
}

QWidget *TExistenciaInvk9Form::buildStockPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabConsulta"));
    auto *grid = new QGridLayout;
    // Builds one grid row of the range. `tag` is `StockRange::Desde` or `StockRange::Hasta` and is
    // also the suffix of the object names. `field`, `button`, `name` and `watcher` are references
    // to the members, so the widgets are stored straight into them.
    auto range = [&](int row, int tag, const QString &caption, TVorelEdit *&field, QPushButton *&button,
                     QLabel *&name, LeaveWatcher *&watcher) {
        const QString n = QString::number(tag);
        field = edit(QStringLiteral("Producto") + n, 30, page, caption.trimmed());
        button = lookupButton(QStringLiteral("BBusqueda") + n, kInventoryCaption, page);
        // The lookup button is kept out of the Tab chain, so Tab goes from the code field onward.
        button->setFocusPolicy(Qt::NoFocus);
        name = label(QStringLiteral("LDesProducto") + n, StockRange::dots(), page);
        auto *l = new QLabel(caption, page);
        l->setBuddy(field);
        grid->addWidget(l, row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(button, row, 2);
        grid->addWidget(name, row, 3);
        // `textEdited` fires only on user input, not on `setText`, so `showRange` rewriting the
        // field does not bring it back here. Capturing `name` by reference reads the member
        // itself, which lives as long as the form.
        connect(field, &QLineEdit::textEdited, this, [this, tag, &name] {
            m_range.edited(tag);
            name->setText(m_range.name(tag));
        });
        // Leaving the field commits its text through `rangeLeft`. `showRange` clears the watcher's
        // edited mark again.
        watcher = new LeaveWatcher(field, false, [this, tag] { rangeLeft(tag); });
        connect(button, &QPushButton::clicked, this, [this, tag] { browseRange(tag); });
    };
    range(0, StockRange::Desde, QStringLiteral("Desde Producto :"), m_from, m_fromButton, m_fromName, m_fromWatcher);
    range(1, StockRange::Hasta, QStringLiteral("Hasta Producto :"), m_to, m_toButton, m_toName, m_toWatcher);
    m_deposit1 = depositField(QStringLiteral("EDep1"), page);
    grid->addWidget(new QLabel(QStringLiteral("Deposito :"), page), 2, 0);
    grid->addWidget(m_deposit1, 2, 1, 1, 3);
    // Only the name column stretches, so the product names take the spare width.
    grid->setColumnStretch(3, 1);

    m_stockList = headedList(QStringLiteral("ListaExistencia"),
                             {QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Existencia"),
                              QStringLiteral("Existencia Detallada")},
                             {110, 391, 200, 200}, &m_stockHeader, page);
    m_stockHeader->setObjectName(QStringLiteral("HeaderExistencia"));
    // Columns 2 and 3 are the two stock figures.
    m_stockList->rowDelegate()->setRightAligned({2, 3});
    // The figures are never cut (the scroll bar takes its width from the description).
    m_stockColumns = ColumnFitter::attach(m_stockList, {2, 3});
    m_stockCount = label(QStringLiteral("LNroReg"), QStringLiteral("0"), page);
    auto *count = new QHBoxLayout;
    count->addStretch(1);
    count->addWidget(new QLabel(QStringLiteral("Registro :"), page));
    count->addWidget(m_stockCount);

    auto *v = new QVBoxLayout(page);
    v->addLayout(grid);
    v->addWidget(m_stockHeader);
    v->addWidget(m_stockList, 1);
    v->setSpacing(2);
    v->addLayout(count);
    return page;
}

QWidget *TExistenciaInvk9Form::buildButtons()
{
    // Each page shows its own buttons, at fixed places (see pageChanged()).
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("PanelBotones"));
    area->setFixedHeight(33);
    m_bBuscar = button(QStringLiteral("BBuscar"), QStringLiteral("&Buscar"), area);
    m_bCancelar = button(QStringLiteral("BCancelar"), QStringLiteral("&Cancelar"), area);
    m_bImprimir = button(QStringLiteral("BImprimir"), QStringLiteral("&Imprimir"), area);
    m_bSalir = button(QStringLiteral("BSalir"), QStringLiteral("&Salir"), area);
    m_bBorrar = button(QStringLiteral("BBorrar"), QStringLiteral("&Borrar"), area);
    connect(m_bBuscar, &QPushButton::clicked, this, &TExistenciaInvk9Form::buscar);
    connect(m_bCancelar, &QPushButton::clicked, this, &TExistenciaInvk9Form::cancelar);
    connect(m_bImprimir, &QPushButton::clicked, this, &TExistenciaInvk9Form::imprimir);
    connect(m_bSalir, &QPushButton::clicked, this, &TExistenciaInvk9Form::salir);
    connect(m_bBorrar, &QPushButton::clicked, this, &TExistenciaInvk9Form::borrar);
    return area;
}

// All five buttons are hidden first, then the shown ones are placed from x=7 in steps of 84. On
// the stock page that puts Buscar at 7, Cancelar at 91, Imprimir at 175 and Salir at 259. On the
// order page it puts Borrar at 7, Imprimir at 91 and Salir at 175.
void TExistenciaInvk9Form::pageChanged(int page)
{
    const bool stock = page == StockPage;
    const QList<QPushButton *> shown = stock ? QList<QPushButton *>{m_bBuscar, m_bCancelar, m_bImprimir, m_bSalir}
                                             : QList<QPushButton *>{m_bBorrar, m_bImprimir, m_bSalir};
    for (QPushButton *b : {m_bBuscar, m_bCancelar, m_bImprimir, m_bSalir, m_bBorrar})
        b->setVisible(shown.contains(b));
    int x = 7;
    for (QPushButton *b : shown) {
        b->setGeometry(x, 4, 80, 25);
        x += 84;
    }
    // The `isVisible()` check skips the call the constructor makes, before the window is shown.
    if (!stock && isVisible()) {
        // The page opens in the code combo of the row being edited.
        if (!m_editor->isVisible())
            openEditor(qMax(0, m_orderList->currentRow()));
        else
            m_codeCombo->setFocus(Qt::OtherFocusReason);
    }
}

void TExistenciaInvk9Form::showEvent(QShowEvent *event)
{
    TEForm::showEvent(event);
    // Only the first show does this setup.
    if (!m_firstShow)
        return;
    m_firstShow = false;
    // The sheet starts with its input row in the editor; the first page with "Desde".
    openEditor(0);
    m_pages->setCurrentIndex(StockPage);
    m_from->setFocus(Qt::OtherFocusReason);
}

// ---- Product range --------------------------------------------------------------------------

void TExistenciaInvk9Form::rangeLeft(int tag)
{
    // Any tag other than `Hasta` means the "Desde" field.
    TVorelEdit *field = tag == StockRange::Hasta ? m_to : m_from;
    // `showRange` then rewrites both fields and names from `m_range`, so each field shows what the
    // range actually holds.
    m_range.enter(tag, field->text());
    showRange();
}

void TExistenciaInvk9Form::browseRange(int tag)
{
    if (!m_products.isActive())
        return;
    WindowBrowserRunner windows(this);
    // An injected runner wins. Otherwise this call uses a window runner that lives only until the
    // call returns.
    BrowserRunner &runner = m_runner ? *m_runner : windows;
    QString code;
    // If the browser is closed without a choice, or gives an empty code, the range stays as it
    // was.
    if (!BuscarEnLista(runner, m_products, kInventoryCaption, code, listkind::InventarioK9).chosen || code.isEmpty())
        return;
    m_range.enter(tag, code);
    showRange();
}

void TExistenciaInvk9Form::showRange()
{
    m_from->setText(m_range.code(StockRange::Desde));
    m_fromName->setText(m_range.name(StockRange::Desde));
    m_to->setText(m_range.code(StockRange::Hasta));
    m_toName->setText(m_range.name(StockRange::Hasta));
    // Clearing the edited marks keeps the watchers from committing the text that was just set as
    // if the user had typed it.
    m_fromWatcher->clearEdited();
    m_toWatcher->clearEdited();
}

void TExistenciaInvk9Form::presetProduct(const QString &code, const QString &name)
{
    // Only the range and its fields change. The search runs only from "&Buscar".
    m_range.preset(code, name);
    showRange();
}

// ---- Stock page -----------------------------------------------------------------------------

void TExistenciaInvk9Form::buscar()
{
    // While a search runs, "&Buscar", "&Cancelar", "&Imprimir" and "&Salir" all return at once.
    if (isBusy())
        return;
    // A code typed and not yet left (a mnemonic does not move the focus) is taken first.
    for (int tag : {int(StockRange::Desde), int(StockRange::Hasta)}) {
        const TVorelEdit *field = tag == StockRange::Hasta ? m_to : m_from;
        if (field->text().trimmed() != m_range.code(tag))
            rangeLeft(tag);
    }
    setBusy(true);
    m_stockList->resetRows();
    m_stockList->setEnabled(true);
    {
        // The inner block ends the monitor's life before `setBusy(false)` and before the rows are
        // shown.
        SearchPanelMonitor monitor(m_searchPanel, m_meter, this);
        // The result replaces `m_result` whole. Both ends come from the range, not from the
        // fields' text.
        m_result = m_search.search(m_range.code(StockRange::Desde), m_range.code(StockRange::Hasta), monitor);
    }
    setBusy(false);
    showStockRows();
}

void TExistenciaInvk9Form::cancelar()
{
    if (isBusy())
        return; // the search runs: only its panel answers
    // Empties the list and sets the count to 0. The range and its fields are kept.
    m_result = StockResult();
    showStockRows();
}

void TExistenciaInvk9Form::showStockRows()
{
    m_stockList->resetRows();
    for (const TExistencia &row : m_result.rows) {
        // The four tab-separated parts follow the header's order: code, description, stock,
        // detailed stock. `StockSearch::figureText` formats each figure for its row.
        m_stockList->appendRow(row.code + u'\t' + row.description + u'\t' + StockSearch::figureText(row, row.stock)
                               + u'\t' + StockSearch::figureText(row, row.detailedStock));
    }
    m_stockCount->setText(QString::number(m_result.rows.size()));
    // The figure columns are refitted after every change of rows.
    m_stockColumns->fit();
}

void TExistenciaInvk9Form::imprimir()
{
    if (isBusy())
        return;
    // The order page prints the sheet's filled rows. The stock page prints the last search result.
    const bool order = m_pages->currentIndex() == OrderPage;
    const QList<TExistencia> rows = order ? m_sheet->filledRows() : m_result.rows;
    // With no rows, no report is built and the user is only told.
    if (rows.isEmpty()) {
        messages().inform(reports::kNoRows);
        return;
    }
    const QString title = order ? QStringLiteral("PEDIDO") : QStringLiteral("CONSULTA DE INVENTARIO");
    reports::ListCursor<TExistencia> cursor(rows);
    // Both pages print the deposit from `m_deposit1`, which holds the same text as `m_deposit2`.
    // `order` tells the report which list it prints.
    reports::Tk9RExistencia_Rep layout(reports::ReportContext::current(kCaption, title), m_deposit1->text(), order,
                                       cursor);
    const reports::ReportResult result = reports::runWithProgress(layout, this, {.keepBands = false});
    // Any outcome other than `Done` prints nothing.
    if (result.outcome == reports::RunOutcome::Done)
        reports::printReport(result.output, this);
}

void TExistenciaInvk9Form::salir()
{
    if (isBusy())
        return;
    // The window closes only after the user confirms.
    if (messages().ask(QStringLiteral("Desea salir de Existencia de Productos?")))
        close();
}

void runStockWindow(QWidget *owner, const QString &partCode, const QString &partName)
{
    // The window lives on the stack and `exec` runs it modally, so it is destroyed when the user
    // closes it.
    TExistenciaInvk9Form window(owner);
    // The range is set before `exec`, so the first show finds both fields already filled and puts
    // the focus on "Desde".
    window.presetProduct(partCode, partName);
    window.exec();
}

} // namespace k9
