// The controls of the "Consulta" page: the filters, the commands, the document list and the
// products page (products above, the lines of the chosen product below).
#include "service/ui/ServiceSearchPage.h"

#include "controls/VorelDateEdit.h"
#include "core/Globals.h"
#include "queries/ListKinds.h"
#include "controls/ListColumns.h"
#include "reception/ui/ReceptionWidgets.h"
#include "service/ui/LineRows.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>
#include <QStackedWidget>

namespace k9 {

using namespace receptionui;

namespace {

// Right-aligned amount label that starts at "0,00". Its minimum width fits the widest figure
// expected, so the totals row keeps its width as the amounts change.
QLabel *amount(const QString &name, QWidget *parent)
{
    QLabel *l = label(name, QStringLiteral("0,00"), parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999.999,99")));
    return l;
}

} // namespace

// The list stack gets stretch 1 so it takes the spare height. Its page order is relied on
// elsewhere: index 0 holds the documents and index 1 the products, and showDocuments and
// openDocument switch between them by those indices.
void ServiceSearchPage::buildPage()
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    m_heading = label(QStringLiteral("LCabecera2"), QString(), this);
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    // For example, a 9 pt font becomes 11.7 pt.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    m_heading->setFont(headingFont);
    v->addWidget(m_heading);
    m_filters = buildFilters();
    v->addWidget(m_filters);
    v->addWidget(buildButtons());
    m_lists = new QStackedWidget(this);
    m_lists->setObjectName(QStringLiteral("PaginasConsulta"));
    m_lists->addWidget(buildDocumentsPage());
    m_lists->addWidget(buildProductsPage());
    v->addWidget(m_lists, 1);

    // The record count sits at the left, and the total and approved amounts sit after a stretch at
    // the right. updateState hides the four amount widgets unless a document's totals are shown.
    auto *totals = new QHBoxLayout;
    m_count = label(QStringLiteral("LNroRegConsulta"), QStringLiteral("0"), this);
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for six digits, so counts up to 999999 fit.
    m_count->setMinimumWidth(m_count->fontMetrics().horizontalAdvance(QStringLiteral("999999")));
    totals->addWidget(new QLabel(QStringLiteral("Registros :"), this));
    totals->addWidget(m_count);
    totals->addStretch(1);
    m_totalCaption = label(QStringLiteral("LTTotalConsulta"), ServiceDocument::totalCaption(), this);
    m_total = amount(QStringLiteral("LMontoTotalConsulta"), this);
    m_approvedCaption = label(QStringLiteral("LTTotalAConsulta"), ServiceDocument::approvedCaption(), this);
    m_approved = amount(QStringLiteral("LMontoAprobadoConsulta"), this);
    // The casts give the initializer list one element type; the four pointers have different
    // static types.
    for (QWidget *w : {static_cast<QWidget *>(m_totalCaption), static_cast<QWidget *>(m_total),
                       static_cast<QWidget *>(m_approvedCaption), static_cast<QWidget *>(m_approved)})
        totals->addWidget(w);
    v->addLayout(totals);
    buildPrintPanel();
}

// Fills four grid cells from the given column: caption, code edit, browser button and description.
// The widgets are named after the field name without its first two characters, so "EFRMA" gives
// "AtachBRMA006" and "LDescRMA". The CodeField is owned by m_codes through a unique_ptr, and the
// pointee does not move when the pointer moves. The raw pointer captured by the lambdas and the
// returned reference therefore stay valid while m_codes holds it.
ServiceSearchPage::CodeField &ServiceSearchPage::addCodeField(QGridLayout *grid, int row, int column,
                                                              const QString &name,
                                                              const QString &caption, const QString &table,
                                                              bool moduleDir, int kind, const QString &browserCaption,
                                                              const QString &descField)
{
    auto code = std::make_unique<CodeField>();
    QWidget *box = grid->parentWidget();
    code->field = edit(name, 20, box);
    code->button = button(QStringLiteral("AtachB") + name.mid(2) + QStringLiteral("006"), QString(), box);
    code->button->setToolTip(browserCaption);
    // The button takes no focus, so Tab goes from field to field.
    code->button->setFocusPolicy(Qt::NoFocus);
    code->description = label(QStringLiteral("LDesc") + name.mid(2), QStringLiteral("..."), box);
    code->description->setMinimumWidth(80);
    code->table = table;
    code->moduleDir = moduleDir;
    code->kind = kind;
    code->caption = browserCaption;
    code->descField = descField;
    auto *l = new QLabel(caption, box);
    l->setBuddy(code->field);
    grid->addWidget(l, row, column);
    grid->addWidget(code->field, row, column + 1);
    grid->addWidget(code->button, row, column + 2);
    grid->addWidget(code->description, row, column + 3);
    // The raw pointer is taken before the move, because code is empty afterwards.
    CodeField *raw = code.get();
    m_codes.push_back(std::move(code));
    code.reset();
    // Leaving the field checks the typed code, and the button opens the browser. The event filter
    // lets eventFilter act on Enter in the field.
    raw->watcher = new LeaveWatcher(raw->field, true, [this, raw] { lookUp(*raw, false); });
    connect(raw->button, &QPushButton::clicked, this, [this, raw] { lookUp(*raw, true); });
    raw->field->installEventFilter(this);
    return *raw;
}

QWidget *ServiceSearchPage::buildFilters()
{
    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("PanelFiltros"));
    auto *outer = new QVBoxLayout(box);
    auto *codesBox = new QWidget(box);
    auto *g = new QGridLayout(codesBox);
    g->setContentsMargins(0, 0, 0, 0);
    const bool budget = m_mode == ServiceMode::Budget;
    // The document field's caption is left empty here; applyDocsTexts sets it through
    // m_documentLabel. Its filter asks the search object on every lookup, so it follows the
    // Services/Budgets choice.
    m_document = &addCodeField(g, 0, 0, QStringLiteral("EFPresupuesto"), QString(), QStringLiteral("k9RMAOperaciones"),
                               true, listkind::Operaciones, m_search.documentBrowserTitle(),
                               QStringLiteral("FRI_DOCUMENTO"));
    m_document->filter = [this] { return m_search.documentBrowserFilter(); };
    // addCodeField put the caption label at row 0, column 0, so that cell holds the document
    // field's QLabel.
    m_documentLabel = qobject_cast<QLabel *>(g->itemAtPosition(0, 0)->widget());
    m_documentLabel->setObjectName(QStringLiteral("LOperacion"));
    CodeField &rma = addCodeField(g, 1, 0, QStringLiteral("EFRMA"), QStringLiteral("RMA            : "),
                                  QStringLiteral("k9Recepcion"), true, listkind::DocumentosRMA,
                                  QStringLiteral("Documentos RMA"), QStringLiteral("RMA_CONTACTO"));
    rma.filter = [] { return ServiceSearch::rmaBrowserFilter(); };
    // An RMA is found by its code, not by the row key.
    rma.indexName = QStringLiteral("RMA_KEYSTATUS");
    addCodeField(g, 2, 0, QStringLiteral("EFTecnico"), QStringLiteral("Técnico        : "), QStringLiteral("SVendedores"),
                 false, listkind::Empleados, QStringLiteral("Listado de Empleados"), QStringLiteral("FV_DESCRIPCION"));
    addCodeField(g, 3, 0, QStringLiteral("EFTercero"), QStringLiteral("Proveedor      : "), QStringLiteral("SProveedor"),
                 false, listkind::Proveedores, QStringLiteral("Listado de Proveedores"),
                 QStringLiteral("FP_DESCRIPCION"));
    addCodeField(g, 0, 4, QStringLiteral("EFProducto"), QStringLiteral("Inventario k9  : "), QStringLiteral("SInventario"),
                 false, listkind::InventarioK9, QStringLiteral("Listado de Inventario k9"),
                 QStringLiteral("FI_DESCRIPCION"));
    addCodeField(g, 1, 4, QStringLiteral("EFProducto2"), QStringLiteral("Inventario G&&S : "),
                 QStringLiteral("k9RMAInventario"), true, listkind::InventarioGS,
                 QStringLiteral("Listado de Inventario G&S"), QStringLiteral("FIR_DESCRIPCION"));
    addCodeField(g, 2, 4, QStringLiteral("EFCliente"), QStringLiteral("Cliente        : "), QStringLiteral("SClientes"),
                 false, listkind::Clientes, QStringLiteral("Listado de Clientes"), QStringLiteral("FC_DESCRIPCION"));
    // The serial row is laid out like a code field but is not in m_codes. Its button runs
    // chooseSerial instead of a lookup, and it has no LeaveWatcher. readFilters and showFilters
    // handle it separately.
    m_serial = edit(QStringLiteral("EFSerial"), 35, codesBox);
    m_serialButton = button(QStringLiteral("AtachBSerial006"), QString(), codesBox);
    m_serialButton->setToolTip(QStringLiteral("Busqueda de Seriales"));
    m_serialButton->setFocusPolicy(Qt::NoFocus);
    m_serialDescription = label(QStringLiteral("LDescSerial"), QStringLiteral("..."), codesBox);
    auto *serialCaption = new QLabel(QStringLiteral("Serial         : "), codesBox);
    serialCaption->setBuddy(m_serial);
    g->addWidget(serialCaption, 3, 4);
    g->addWidget(m_serial, 3, 5);
    g->addWidget(m_serialButton, 3, 6);
    g->addWidget(m_serialDescription, 3, 7);
    // The two description columns take the extra width.
    g->setColumnStretch(3, 1);
    g->setColumnStretch(7, 1);
    m_serial->installEventFilter(this);
    connect(m_serialButton, &QPushButton::clicked, this, &ServiceSearchPage::chooseSerial);
    outer->addWidget(codesBox);

    auto *right = new QHBoxLayout;
    auto *dates = new QGroupBox(QStringLiteral(" Fechas "), box);
    auto *dg = new QGridLayout(dates);
    m_emissionFrom = dateEdit(QStringLiteral("EDesde"), dates, false);
    m_emissionTo = dateEdit(QStringLiteral("EHasta"), dates, false);
    m_deliveryFrom = dateEdit(QStringLiteral("GDesde"), dates, false);
    m_deliveryTo = dateEdit(QStringLiteral("GHasta"), dates, false);
    dg->addWidget(new QLabel(QStringLiteral("Emisión  Desde :"), dates), 0, 0);
    dg->addWidget(m_emissionFrom, 0, 1);
    dg->addWidget(new QLabel(QStringLiteral("Hasta :"), dates), 0, 2);
    dg->addWidget(m_emissionTo, 0, 3);
    dg->addWidget(new QLabel(QStringLiteral("Entrega  Desde :"), dates), 1, 0);
    dg->addWidget(m_deliveryFrom, 1, 1);
    dg->addWidget(new QLabel(QStringLiteral("Hasta :"), dates), 1, 2);
    dg->addWidget(m_deliveryTo, 1, 3);
    // Enter in a date searches, through eventFilter.
    for (TVorelDateEdit *d : {m_emissionFrom, m_emissionTo, m_deliveryFrom, m_deliveryTo})
        d->installEventFilter(this);
    right->addWidget(dates);

    auto *checks = new QGroupBox(box);
    auto *cg = new QGridLayout(checks);
    // Its text is empty here; applyDocsTexts sets it from the search object.
    m_processed = check(QStringLiteral("CheckBProcesados"), QString(), checks);
    m_pending = check(QStringLiteral("CheckBPendientes"), QStringLiteral("Pendientes"), checks);
    m_contacted = check(QStringLiteral("CheckBContactados"), QStringLiteral("Contactados"), checks);
    m_notContacted = check(QStringLiteral("CheckBSinContactar"), QStringLiteral("Sin Contactar"), checks);
    m_totalized = check(QStringLiteral("CheckBTotalizados"), QStringLiteral("Totalizados"), checks);
    m_toTotalize = check(QStringLiteral("CheckBPorTotalizar"), QStringLiteral("Por Totalizar"), checks);
    cg->addWidget(m_processed, 0, 0);
    cg->addWidget(m_pending, 1, 0);
    cg->addWidget(m_contacted, 0, 1);
    cg->addWidget(m_notContacted, 1, 1);
    cg->addWidget(m_totalized, 0, 2);
    cg->addWidget(m_toTotalize, 1, 2);
    right->addWidget(checks);

    // The Services/Budgets choice shows only outside Budget mode.
    m_docs = new QGroupBox(box);
    m_docs->setObjectName(QStringLiteral("GBDocs"));
    auto *dv = new QVBoxLayout(m_docs);
    m_services = new QRadioButton(QStringLiteral("Servicios"), m_docs);
    m_services->setObjectName(QStringLiteral("RBServicios"));
    m_budgets = new QRadioButton(QStringLiteral("Presupuestos"), m_docs);
    m_budgets->setObjectName(QStringLiteral("RBPresupuestos"));
    // Checked before the connection below, so this does not call the lambda; the constructor
    // applies the texts itself.
    m_services->setChecked(true);
    dv->addWidget(m_services);
    dv->addWidget(m_budgets);
    m_docs->setVisible(!budget);
    // The two buttons are exclusive, so choosing Budgets unchecks Services and this runs once with
    // on false.
    connect(m_services, &QRadioButton::toggled, this, [this](bool on) {
        m_search.setDocs(on ? SearchDocs::Services : SearchDocs::Budgets);
        applyDocsTexts();
    });
    right->addWidget(m_docs);
    right->addStretch(1);
    outer->addLayout(right);
    return box;
}

// "&Buscar", "&Atras" and "Ca&ncelar" sit at the left. After a stretch come "&Preliminar" and
// "&Imprimir", which open the same print panel, the first with true.
QWidget *ServiceSearchPage::buildButtons()
{
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("PanelBotonesConsulta"));
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    m_bBuscar = button(QStringLiteral("BBuscar008"), QStringLiteral("&Buscar"), area);
    m_bAtras = button(QStringLiteral("BAtras"), QStringLiteral("&Atras"), area);
    m_bCancelar = button(QStringLiteral("BCancelar4002"), QStringLiteral("Ca&ncelar"), area);
    m_bPreliminar = button(QStringLiteral("BPreliminar028"), QStringLiteral("&Preliminar"), area);
    m_bImprimir = button(QStringLiteral("BImprimir007"), QStringLiteral("&Imprimir"), area);
    for (QPushButton *b : {m_bBuscar, m_bAtras, m_bCancelar})
        row->addWidget(b);
    row->addStretch(1);
    row->addWidget(m_bPreliminar);
    row->addWidget(m_bImprimir);
    connect(m_bPreliminar, &QPushButton::clicked, this, [this] { openPrintPanel(true); });
    connect(m_bImprimir, &QPushButton::clicked, this, [this] { openPrintPanel(false); });
    connect(m_bBuscar, &QPushButton::clicked, this, &ServiceSearchPage::runSearch);
    connect(m_bAtras, &QPushButton::clicked, this, &ServiceSearchPage::back);
    connect(m_bCancelar, &QPushButton::clicked, this, &ServiceSearchPage::cancel);
    return area;
}

QWidget *ServiceSearchPage::buildDocumentsPage()
{
    auto *area = new QWidget(this);
    auto *v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    m_documents = headedList(QStringLiteral("ListaConsultaDoc"), m_search.documentColumns(),
                             {30, 30, 30, 30, 30, 30, 200, 110, 120, 30, 30}, &m_documentsHeader, area);
    // Columns 3 and 10 are right-aligned.
    m_documents->rowDelegate()->setRightAligned({3, 10});
    // Type, numbers, count, dates, flag and amount are never cut (they take what they show);
    // the contact and the statuses give way when the list is narrow.
    m_documentsColumns = ColumnFitter::attach(m_documents, {0, 1, 2, 3, 4, 5, 9, 10});
    m_documents->installEventFilter(this);
    // Enter on the list does the same through eventFilter.
    connect(m_documents, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { openDocument(m_documents->row(item)); });
    // Its pop-up: "&Seguimiento" of the document under the mouse.
    m_documentsMenu = new QMenu(m_documents);
    m_documentsMenu->setObjectName(QStringLiteral("PopupDocumentos"));
    QAction *tracking = m_documentsMenu->addAction(QStringLiteral("&Seguimiento"));
    tracking->setObjectName(QStringLiteral("PopSeguimiento"));
    connect(tracking, &QAction::triggered, this, &ServiceSearchPage::requestTracking);
    m_documents->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_documents, &QWidget::customContextMenuRequested, this, &ServiceSearchPage::documentsMenu);
    v->addWidget(m_documentsHeader);
    v->addWidget(m_documents, 1);
    return area;
}

// The items text, the product list, and under it the lines of the product chosen.
QWidget *ServiceSearchPage::buildProductsPage()
{
    auto *area = new QWidget(this);
    auto *v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    m_itemsText = label(QStringLiteral("LItemsConsulta"), QString(), area);
    v->addWidget(m_itemsText);
    m_products = headedList(QStringLiteral("ListaConsultaProd"), ServiceSearch::productColumns(),
                            {110, 300, 160, 40, 110, 70}, &m_productsHeader, area);
    m_products->rowDelegate()->setRightAligned({5});
    m_productsColumns = ColumnFitter::attach(m_products, {3, 5});
    // A product clicked or moved onto by keys (which select it) lists its lines; the list
    // taking the focus alone selects nothing.
    connect(m_products, &QListWidget::itemSelectionChanged, this, [this] {
        const QListWidgetItem *item = m_products->currentItem();
        if (item && item->isSelected())
            showProductLines(m_products->currentRow());
    });
    v->addWidget(m_productsHeader);
    v->addWidget(m_products, 1);

    // Each line takes two text rows through TwoRowDelegate: the top one is the item text, the
    // bottom one is kept under kSecondRowRole. Each header names both rows' contents, separated by
    // "/".
    m_lines = headedList(QStringLiteral("ListaConsultaItems"),
                         {QStringLiteral("#"), QStringLiteral("Servicio / Falla"), QStringLiteral("Técnico / Pieza"),
                          QStringLiteral("Precio / Serial"), QStringLiteral("Tercero"), QStringLiteral("Estado")},
                         {34, 300, 260, 150, 60}, &m_linesHeader, area);
    auto *rows = new serviceui::TwoRowDelegate(m_lines);
    rows->setHeader(m_linesHeader);
    rows->setRightAligned({0, 3});
    m_lines->rowDelegate()->setRightAligned({0, 3});
    m_lines->setItemDelegate(rows);
    // A row past m_shownLines gets no colour. The colour follows m_linesMode, which openDocument
    // sets from the opened document. Green gives dark green (0x008000), Red gives red, and Black
    // leaves the default colour.
    rows->setStatusColour([this](const QModelIndex &index) -> std::optional<QColor> {
        if (index.row() >= m_shownLines.size())
            return std::nullopt;
        const TPresupuesto &line = m_shownLines.at(index.row());
        switch (statusColour(m_linesMode, line.status)) {
        case StatusColour::Green: return QColor(0x00, 0x80, 0x00);
        case StatusColour::Red: return QColor(Qt::red);
        case StatusColour::Black: break;
        }
        return std::nullopt;
    });
    m_linesColumns = ColumnFitter::attach(m_lines, {0, 3, 4});
    v->addWidget(m_linesHeader);
    v->addWidget(m_lines, 1);
    return area;
}

// The document label, the first check box and the tenth column follow the mode and the
// service window's choice.
void ServiceSearchPage::applyDocsTexts()
{
    // The caption is also stored on the field, so the next browser opened from its button carries
    // the new title.
    m_documentLabel->setText(m_search.documentLabel());
    m_processed->setText(m_search.processedCaption());
    m_document->caption = m_search.documentBrowserTitle();
    m_document->button->setToolTip(m_document->caption);
    const QStringList columns = m_search.documentColumns();
    if (auto *model = m_documentsHeader->model())
        model->setHeaderData(9, Qt::Horizontal, columns.value(9));
}

} // namespace k9
