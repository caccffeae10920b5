// The controls of "Consulta Documentos": the document field, both lists, the amounts, the
// buttons, the status bar with its meter, the "Buscando...." panel and the pop-up menus.
#include "queries/consultation/ui/Tk9ConsultaRMAForm.h"

#include "controls/ListColumns.h"
#include "reception/ui/ReceptionWidgets.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>

namespace k9 {

using namespace receptionui;

namespace {

// The width the fractions are laid on before the list has one; the fitter then shares what
// the list really has in the same measure.
constexpr int kNominalWidth = 1000;

// Lays each fraction on kNominalWidth and truncates, e.g. 0.25 gives 250 and 0.1234 gives 123.
QList<int> widthsOf(const QList<double> &fractions)
{
    QList<int> widths;
    for (double f : fractions)
        widths << int(f * kNominalWidth);
    return widths;
}

// A label sized for the longest amount text, so the row does not shift as the values change.
QLabel *amount(const QString &name, QWidget *parent)
{
    QLabel *l = label(name, QString(), parent);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("Monto Servicio : 9.999.999.999,99")));
    return l;
}

} // namespace

// Stacks the top bar, the page (lists over buttons, the lists taking spare height) and the status
// bar. The panels and menus come after, because buildMenus parents its menus on the lists that
// buildLists has just created.
void Tk9ConsultaRMAForm::buildWindow()
{
    auto *v = new QVBoxLayout(this);
    v->addWidget(buildTopBar());
    // The lists and buttons share one page so that setPrintLocked can disable them apart from the
    // status bar.
    m_page = new QWidget(this);
    m_page->setObjectName(QStringLiteral("PanelConsulta"));
    auto *page = new QVBoxLayout(m_page);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(buildLists(), 1);
    page->addWidget(buildButtons());
    v->addWidget(m_page, 1);

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    // Panels one to three are the hint's, the user's and the time's; the fourth tells whether
    // a filter is on.
    for (const char *name : {"LPanel2", "LPanel3"}) {
        // Two empty labels with a fixed minimum width hold the status bar's places.
        QLabel *spare = label(QString::fromLatin1(name), QString(), status);
        spare->setMinimumWidth(120);
        status->addPermanentWidget(spare);
    }
    m_filterStatus = label(QStringLiteral("LFiltro"), QString(), status);
    // Wide enough for "Filtro no activado" plus 16 pixels.
    m_filterStatus->setMinimumWidth(m_filterStatus->fontMetrics().horizontalAdvance(QStringLiteral("Filtro no activado"))
                                    + 16);
    status->addPermanentWidget(m_filterStatus);
    // The meter runs from 0 to 100 and starts hidden.
    m_meter = new QProgressBar(status);
    m_meter->setObjectName(QStringLiteral("Progreso"));
    m_meter->setRange(0, 100);
    m_meter->setMaximumWidth(200);
    m_meter->hide();
    status->addPermanentWidget(m_meter);
    v->addWidget(status);

    buildSearchPanel();
    buildMenus();
    buildPrintPanel();

    // 98 % of the screen's width, 95 % of its height.
    if (QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // Integer percentages: a 1920 × 1080 area gives 1881 × 1026.
        resize(area.width() * 98 / 100, area.height() * 95 / 100);
    }
}

QWidget *Tk9ConsultaRMAForm::buildTopBar()
{
    m_topBar = new QWidget(this);
    m_topBar->setObjectName(QStringLiteral("PanelRMA"));
    auto *row = new QHBoxLayout(m_topBar);
    row->setContentsMargins(0, 0, 0, 0);
    // The document field takes at most 20 characters.
    m_rma = edit(QStringLiteral("ERMA"), 20, m_topBar, QStringLiteral("Documento RMA"));
    m_rmaButton = lookupButton(QStringLiteral("AtachBRMA"), QStringLiteral("Documentos RMA"), m_topBar);
    m_rmaButton->setFocusPolicy(Qt::NoFocus);
    auto *caption = new QLabel(QStringLiteral("RMA :"), m_topBar);
    caption->setBuddy(m_rma);
    row->addWidget(caption);
    row->addWidget(m_rma);
    row->addWidget(m_rmaButton);
    row->addStretch(1);
    // Both leaving the edited field and the button go through chooseDocument: false checks the
    // typed document, true opens the browser.
    m_rmaWatcher = new LeaveWatcher(m_rma, true, [this] { chooseDocument(false); });
    connect(m_rmaButton, &QPushButton::clicked, this, [this] { chooseDocument(true); });
    // Key presses on the document field also pass through this form's eventFilter.
    m_rma->installEventFilter(this);
    return m_topBar;
}

QWidget *Tk9ConsultaRMAForm::buildLists()
{
    auto *area = new QWidget(this);
    auto *v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    m_documents = headedList(QStringLiteral("ListaConsultaDoc"), ConsultaSearch::documentColumns(),
                             widthsOf(ConsultaSearch::documentFractions()), &m_documentsHeader, area);
    // Clicks on the document headers reach headerClicked; no sort arrow is drawn.
    m_documentsHeader->setSectionsClickable(true);
    m_documentsHeader->setSortIndicatorShown(false);
    // Column 4 is right-aligned.
    m_documents->rowDelegate()->setRightAligned({4});
    // The code, the payment, the number of items and the dates are never cut; the statuses
    // and the contact give way in a narrow window.
    m_documentsColumns = ColumnFitter::attach(m_documents, {0, 2, 4, 5, 6});
    connect(m_documentsHeader, &QHeaderView::sectionClicked, this, &Tk9ConsultaRMAForm::headerClicked);
    // A document clicked or moved onto by keys (which select it); the list taking the focus
    // alone selects nothing.
    connect(m_documents, &QListWidget::itemSelectionChanged, this, [this] {
        const QListWidgetItem *item = m_documents->currentItem();
        if (item && item->isSelected())
            selectDocument(m_documents->currentRow());
    });
    v->addWidget(m_documentsHeader);
    // Stretch 3 here against 2 for the products: the documents take three fifths of the spare
    // height.
    v->addWidget(m_documents, 3);

    auto *products = new QGroupBox(QStringLiteral(" Productos"), area);
    products->setObjectName(QStringLiteral("PanelProductos"));
    auto *pv = new QVBoxLayout(products);
    m_items = headedList(QStringLiteral("ListaConsultaProd"), ConsultaSearch::itemColumns(),
                         widthsOf(ConsultaSearch::itemFractions()), &m_itemsHeader, products);
    m_items->rowDelegate()->setRightAligned({6});
    // Column 6 of the items is right-aligned and kept whole by the fitter.
    m_itemsColumns = ColumnFitter::attach(m_items, {6});
    pv->addWidget(m_itemsHeader);
    pv->addWidget(m_items, 1);
    v->addWidget(products, 2);

    auto *amounts = new QHBoxLayout;
    m_reviewAmount = amount(QStringLiteral("LMontoRevision"), area);
    m_serviceAmount = amount(QStringLiteral("LMontoServicio"), area);
    m_advanceAmount = amount(QStringLiteral("LPagoAdelanto"), area);
    m_count = label(QStringLiteral("LNroReg"), QStringLiteral("0"), area);
    // Wide enough for seven digits.
    m_count->setMinimumWidth(m_count->fontMetrics().horizontalAdvance(QStringLiteral("9999999")));
    amounts->addWidget(m_reviewAmount);
    amounts->addWidget(m_serviceAmount);
    amounts->addWidget(m_advanceAmount);
    amounts->addStretch(1);
    amounts->addWidget(label(QStringLiteral("LRegistros"), QStringLiteral("Registros :"), area));
    amounts->addWidget(m_count);
    v->addLayout(amounts);
    return area;
}

// The six buttons get tags 1 to 6 in order, Buscar first and Salir last.
QWidget *Tk9ConsultaRMAForm::buildButtons()
{
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("PanelBotones"));
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    m_bBuscar = button(QStringLiteral("BBuscar"), QStringLiteral("&Buscar"), area);
    m_bCancelar = button(QStringLiteral("BCancelar"), QStringLiteral("&Cancelar"), area);
    m_bFiltrar = button(QStringLiteral("BFiltrar"), QStringLiteral("&Filtrar"), area);
    m_bImprimir = button(QStringLiteral("BImprimir"), QStringLiteral("&Imprimir"), area);
    m_bPreliminar = button(QStringLiteral("BPreliminar"), QStringLiteral("&Preliminar"), area);
    m_bSalir = button(QStringLiteral("BSalir"), QStringLiteral("&Salir"), area);
    int tag = 1;
    for (QPushButton *b : {m_bBuscar, m_bCancelar, m_bFiltrar, m_bImprimir, m_bPreliminar, m_bSalir}) {
        b->setProperty("tag", tag++);
        row->addWidget(b);
    }
    // The stretch at index 3 splits the row: Buscar, Cancelar and Filtrar on the left, Imprimir,
    // Preliminar and Salir on the right.
    row->insertStretch(3, 1);
    connect(m_bBuscar, &QPushButton::clicked, this, &Tk9ConsultaRMAForm::buscar);
    connect(m_bCancelar, &QPushButton::clicked, this, &Tk9ConsultaRMAForm::cancelar);
    connect(m_bFiltrar, &QPushButton::clicked, this, &Tk9ConsultaRMAForm::filtrar);
    connect(m_bImprimir, &QPushButton::clicked, this, &Tk9ConsultaRMAForm::imprimir);
    connect(m_bPreliminar, &QPushButton::clicked, this, &Tk9ConsultaRMAForm::preliminar);
    connect(m_bSalir, &QPushButton::clicked, this, &Tk9ConsultaRMAForm::close);
    return area;
}

// The centred "Buscando...." panel over the lists; Esc or a click on it asks to stop.
void Tk9ConsultaRMAForm::buildSearchPanel()
{
    // The panel is only built here; the search shows and hides it.
    m_searchPanel = panel(QStringLiteral("PanelBuscando"), this);
    auto *row = new QHBoxLayout(m_searchPanel);
    QLabel *text = label(QStringLiteral("LBuscando"), QStringLiteral("Buscando...."), m_searchPanel);
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);
    row->addWidget(text);
}

void Tk9ConsultaRMAForm::buildMenus()
{
    // Each menu is parented on its list.
    m_documentMenu = new QMenu(m_documents);
    m_documentMenu->setObjectName(QStringLiteral("PopupDocumentos"));
    m_logAction = m_documentMenu->addAction(QStringLiteral("&Log RMA"));
    m_logAction->setObjectName(QStringLiteral("LogRMA"));
    QMenu *contact = m_documentMenu->addMenu(QStringLiteral("C&ontacto"));
    contact->setObjectName(QStringLiteral("MenuContacto"));
    m_contactBudget = contact->addAction(QStringLiteral("Presupuesto"));
    m_contactBudget->setObjectName(QStringLiteral("ContactoPresupuesto"));
    m_contactService = contact->addAction(QStringLiteral("Garantia y/o Servicio"));
    m_contactService->setObjectName(QStringLiteral("ContactoServicio"));
    QMenu *tracking = m_documentMenu->addMenu(QStringLiteral("Seguimiento y Tareas"));
    tracking->setObjectName(QStringLiteral("MenuSeguimiento"));
    m_trackingBudget = tracking->addAction(QStringLiteral("Presupuesto"));
    m_trackingBudget->setObjectName(QStringLiteral("SeguimientoPresupuesto"));
    m_trackingService = tracking->addAction(QStringLiteral("Garantia y/o Servicio"));
    m_trackingService->setObjectName(QStringLiteral("SeguimientoServicio"));
    m_documentMenu->addSeparator();
    m_voidAction = m_documentMenu->addAction(QStringLiteral("&Anular RMA"));
    m_voidAction->setObjectName(QStringLiteral("AnularRMA"));
    connect(m_logAction, &QAction::triggered, this, &Tk9ConsultaRMAForm::openLog);
    // Budget entries pass 0 and service entries pass 1 to the same slots.
    connect(m_contactBudget, &QAction::triggered, this, [this] { openContacts(0); });
    connect(m_contactService, &QAction::triggered, this, [this] { openContacts(1); });
    connect(m_trackingBudget, &QAction::triggered, this, [this] { openTracking(0); });
    connect(m_trackingService, &QAction::triggered, this, [this] { openTracking(1); });
    connect(m_voidAction, &QAction::triggered, this, &Tk9ConsultaRMAForm::voidDocument);
    m_documents->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_documents, &QWidget::customContextMenuRequested, this, &Tk9ConsultaRMAForm::documentMenu);

    m_itemMenu = new QMenu(m_items);
    m_itemMenu->setObjectName(QStringLiteral("PopupProductos"));
    QMenu *view = m_itemMenu->addMenu(QStringLiteral("&Ver"));
    view->setObjectName(QStringLiteral("MenuVer"));
    const QStringList views{QStringLiteral("Detalle Recepción"), QStringLiteral("Presupuesto"),
                            QStringLiteral("Garantía y/o Servicio")};
    // Each "Ver" entry passes its index as the tag and is named "Ver" plus that index: "Ver0",
    // "Ver1", "Ver2".
    for (int tag = 0; tag < views.size(); ++tag) {
        QAction *a = view->addAction(views.at(tag));
        a->setObjectName(QStringLiteral("Ver") + QString::number(tag));
        connect(a, &QAction::triggered, this, [this, tag] { viewItem(tag); });
    }
    m_items->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_items, &QWidget::customContextMenuRequested, this, &Tk9ConsultaRMAForm::itemMenu);
    // The menus start in their state for no document.
    enableMenus(nullptr);
}

} // namespace k9
