// The controls of the "Terceros" page: the supplier, the filters, the commands, the order list
// and the lines of the order clicked.
#include "service/ui/SupplierSearchPage.h"

#include "controls/ListColumns.h"
#include "controls/VorelDateEdit.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "queries/ListKinds.h"
#include "reception/ui/ReceptionWidgets.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace k9 {

using namespace receptionui;

namespace {

// The first text of every description label and of the supplier name, shown until a lookup fills
// it.
const QString kDots = QStringLiteral("...");

} // namespace

// Everything above the lists keeps its natural height. The lists area gets stretch factor 1, so it
// takes all the height the window gains.
void SupplierSearchPage::buildPage()
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    m_heading = label(QStringLiteral("LCabecera3"), QStringLiteral(" Terceros"), this);
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    // 1.3 times the default size; pointSizeF keeps a fractional size instead of rounding it to
    // whole points.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    m_heading->setFont(headingFont);
    v->addWidget(m_heading);
    v->addWidget(buildSupplier());
    m_filters = buildFilters();
    v->addWidget(m_filters);
    v->addWidget(buildButtons());
    v->addWidget(buildLists(), 1);
}

QWidget *SupplierSearchPage::buildSupplier()
{
    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("PanelTercero"));
    auto *g = new QGridLayout(box);
    auto *caption = new QLabel(QStringLiteral("Proveedor      : "), box);
    m_supplier = edit(QStringLiteral("ETercero2"), 20, box, QStringLiteral("Código del proveedor"));
    caption->setBuddy(m_supplier);
    m_supplierButton = lookupButton(QStringLiteral("AtachBTercero2006"), QStringLiteral("Listado de Proveedores"), box);
    // The lookup button is kept out of the tab order, so Tab moves from field to field. Both the
    // button and the "&Proveedores" tool open browseSuppliers.
    m_supplierButton->setFocusPolicy(Qt::NoFocus);
    m_suppliersTool = new QToolButton(box);
    m_suppliersTool->setObjectName(QStringLiteral("TBProveedores"));
    m_suppliersTool->setText(QStringLiteral("&Proveedores"));
    m_suppliersTool->setToolTip(QStringLiteral("Listado de Proveedores"));
    m_supplierName = label(QStringLiteral("LNombreTercero"), kDots, box);
    m_supplierAddress = label(QStringLiteral("LDireccionTercero"), QString(), box);
    m_supplierPhone = label(QStringLiteral("LTelefonoTercero"), QString(), box);
    // The address can be selected with the mouse so it can be copied; the name and the phone
    // cannot.
    m_supplierAddress->setTextInteractionFlags(Qt::TextSelectableByMouse);
    g->addWidget(caption, 0, 0);
    g->addWidget(m_supplier, 0, 1);
    g->addWidget(m_supplierButton, 0, 2);
    g->addWidget(m_supplierName, 0, 3);
    g->addWidget(m_suppliersTool, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Dirección : "), box), 1, 0);
    g->addWidget(m_supplierAddress, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Teléfono : "), box), 2, 0);
    g->addWidget(m_supplierPhone, 2, 1, 1, 3);
    // Column 3 takes the extra width: the supplier name in row 0, and the spans of the address and
    // the phone in rows 1 and 2.
    g->setColumnStretch(3, 1);

    // When the supplier field is left, supplierEntered runs. The field's events also pass through
    // this page's eventFilter.
    m_supplierWatcher = new LeaveWatcher(m_supplier, true, [this] { supplierEntered(); });
    m_supplier->installEventFilter(this);
    connect(m_supplierButton, &QPushButton::clicked, this, &SupplierSearchPage::browseSuppliers);
    connect(m_suppliersTool, &QToolButton::clicked, this, &SupplierSearchPage::browseSuppliers);
    return box;
}

// Lays out one code row in columns 0 to 3 of `row`: the caption, the field, the lookup button and
// the description. The button and label names are built from `name` without its first two letters.
// For example, "ETRMA" gives "AtachBRMA006" and "LDescRMA".
SupplierSearchPage::CodeField &SupplierSearchPage::addCodeField(QGridLayout *grid, int row, SupplierFilter filter,
                                                                const QString &name, const QString &caption,
                                                                const QString &table, bool moduleDir, int kind,
                                                                const QString &browserCaption,
                                                                const QString &descField)
{
    auto code = std::make_unique<CodeField>();
    // The widgets are parented to the grid's widget, so the grid must already have been created on
    // a widget.
    QWidget *box = grid->parentWidget();
    code->filter = filter;
    code->field = edit(name, 20, box);
    code->button = lookupButton(QStringLiteral("AtachB") + name.mid(2) + QStringLiteral("006"), browserCaption, box);
    code->button->setFocusPolicy(Qt::NoFocus);
    code->description = label(QStringLiteral("LDesc") + name.mid(2), kDots, box);
    code->description->setMinimumWidth(80);
    code->table = table;
    code->moduleDir = moduleDir;
    code->kind = kind;
    code->caption = browserCaption;
    code->descField = descField;
    auto *l = new QLabel(caption, box);
    l->setBuddy(code->field);
    grid->addWidget(l, row, 0);
    grid->addWidget(code->field, row, 1);
    grid->addWidget(code->button, row, 2);
    grid->addWidget(code->description, row, 3);
    // The pointer is taken before the move and captured by both lambdas. It stays valid while
    // m_codes holds the CodeField, because the vector owns it through a unique_ptr and never moves
    // the object when it grows.
    CodeField *raw = code.get();
    m_codes.push_back(std::move(code));
    raw->watcher = new LeaveWatcher(raw->field, true, [this, raw] { checkCode(*raw); });
    connect(raw->button, &QPushButton::clicked, this, [this, raw] { browseCode(*raw); });
    raw->field->installEventFilter(this);
    return *raw;
}

QWidget *SupplierSearchPage::buildFilters()
{
    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("PanelFiltrosTerceros"));
    auto *outer = new QHBoxLayout(box);
    auto *codesBox = new QWidget(box);
    auto *g = new QGridLayout(codesBox);
    g->setContentsMargins(0, 0, 0, 0);
    // addCodeField returns the row it made, so its browser filter can be set on the call's result.
    // Here documents are browsed with documentBrowserFilter.
    addCodeField(g, 0, SupplierFilter::Document, QStringLiteral("ETDocServ"), QStringLiteral("Servicio       : "),
                 QStringLiteral("k9RMAOperaciones"), true, listkind::Operaciones,
                 QStringLiteral("Documentos de Servicio"), QStringLiteral("FRI_DOCUMENTO"))
        .browserFilter = [] { return SupplierSearch::documentBrowserFilter(); };
    CodeField &rma = addCodeField(g, 1, SupplierFilter::Rma, QStringLiteral("ETRMA"), QStringLiteral("RMA            : "),
                                  QStringLiteral("k9Recepcion"), true, listkind::DocumentosRMA,
                                  QStringLiteral("Documentos RMA"), QStringLiteral("RMA_CONTACTO"));
    rma.browserFilter = [] { return SupplierSearch::rmaBrowserFilter(); };
    // An RMA is found by its code, not by the row key.
    rma.indexName = QStringLiteral("RMA_KEYSTATUS");
    // The only row of the four with moduleDir false; the other three tables have it true.
    addCodeField(g, 2, SupplierFilter::HostProduct, QStringLiteral("ETProducto"), QStringLiteral("Inventario k9  : "),
                 QStringLiteral("SInventario"), false, listkind::InventarioK9,
                 QStringLiteral("Listado de Inventario k9"), QStringLiteral("FI_DESCRIPCION"));
    // "&&" shows a literal "&" in the caption label instead of marking a mnemonic. The browser
    // caption keeps a single "&".
    addCodeField(g, 3, SupplierFilter::ServiceProduct, QStringLiteral("ETProducto2"),
                 QStringLiteral("Inventario G&&S : "), QStringLiteral("k9RMAInventario"), true,
                 listkind::InventarioGS, QStringLiteral("Listado de Inventario G&S"),
                 QStringLiteral("FIR_DESCRIPCION"));
    // The description column takes the extra width of the codes grid.
    g->setColumnStretch(3, 1);
    outer->addWidget(codesBox, 1);

    // Builds a titled group holding two date edits named after the group, for example
    // "GBEntregaDesde" and "GBEntregaHasta". It writes them through the two out-pointers and adds
    // the group to the filter row beside the codes.
    auto dateRange = [&](const QString &title, const QString &name, TVorelDateEdit **from, TVorelDateEdit **to) {
        auto *dates = new QGroupBox(title, box);
        dates->setObjectName(name);
        auto *dg = new QGridLayout(dates);
        *from = dateEdit(name + QStringLiteral("Desde"), dates, true);
        *to = dateEdit(name + QStringLiteral("Hasta"), dates, true);
        dg->addWidget(new QLabel(QStringLiteral("Desde :"), dates), 0, 0);
        dg->addWidget(*from, 0, 1);
        dg->addWidget(new QLabel(QStringLiteral("Hasta :"), dates), 1, 0);
        dg->addWidget(*to, 1, 1);
        outer->addWidget(dates);
        return dates;
    };
    dateRange(QStringLiteral(" Fecha Entrega "), QStringLiteral("GBEntrega"), &m_returnFrom, &m_returnTo);
    // The departure dates set no condition: shown, never enabled.
    m_departureDates = dateRange(QStringLiteral(" Fecha Salida "), QStringLiteral("GBSalida"), &m_departureFrom,
                                 &m_departureTo);
    m_departureDates->setEnabled(false);
    // Only the return dates get the page's event filter; the departure group is disabled anyway.
    for (TVorelDateEdit *d : {m_returnFrom, m_returnTo})
        d->installEventFilter(this);
    return box;
}

QWidget *SupplierSearchPage::buildButtons()
{
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("PanelBotonesTerceros"));
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    m_bBuscar = button(QStringLiteral("BBuscar2008"), QStringLiteral("&Buscar"), area);
    m_bCancelar = button(QStringLiteral("BCancelarTerceros"), QStringLiteral("&Cancelar"), area);
    m_detailItems = new QCheckBox(QStringLiteral("Detallar Items"), area);
    m_detailItems->setObjectName(QStringLiteral("CheckBDetallarItemsTerceros"));
    m_bImprimir = button(QStringLiteral("BImprimirTerceros"), QStringLiteral("&Imprimir"), area);
    row->addWidget(m_bBuscar);
    row->addWidget(m_bCancelar);
    row->addStretch(1);
    row->addWidget(m_detailItems);
    row->addWidget(m_bImprimir);
    connect(m_bBuscar, &QPushButton::clicked, this, &SupplierSearchPage::runSearch);
    connect(m_bCancelar, &QPushButton::clicked, this, &SupplierSearchPage::cancel);
    connect(m_bImprimir, &QPushButton::clicked, this, &SupplierSearchPage::print);
    return area;
}

QWidget *SupplierSearchPage::buildLists()
{
    auto *area = new QWidget(this);
    auto *v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    // One width for each of the seven document columns, in order. headedList gives back the
    // separate header through m_documentsHeader, and that header is laid out above the list.
    m_documents = headedList(QStringLiteral("ListaDocTerceros"), SupplierSearch::documentColumns(),
                             {30, 30, 200, 30, 30, 110, 110}, &m_documentsHeader, area);
    // Numbers and dates are never cut; the names and states give way when the list is narrow.
    m_documentsColumns = ColumnFitter::attach(m_documents, {0, 1, 3, 4});
    m_documents->installEventFilter(this);
    // A document clicked or moved onto by keys (which select it) lists its lines.
    connect(m_documents, &QListWidget::itemSelectionChanged, this, [this] {
        const QListWidgetItem *item = m_documents->currentItem();
        // itemSelectionChanged also fires when the selection is cleared, and the current item can
        // then be unselected or missing. The lines are shown only for a current row that is
        // selected.
        if (item && item->isSelected())
            showLines(m_documents->currentRow());
    });
    v->addWidget(m_documentsHeader);
    v->addWidget(m_documents, 1);

    m_lines = headedList(QStringLiteral("ListaItemsTerceros"), SupplierSearch::lineColumns(),
                         {180, 220, 180, 90, 180, 30, 120}, &m_linesHeader, area);
    // Column 5 is right-aligned, and it is the only line column that ColumnFitter keeps from being
    // cut.
    m_lines->rowDelegate()->setRightAligned({5});
    m_linesColumns = ColumnFitter::attach(m_lines, {5});
    v->addWidget(m_linesHeader);
    v->addWidget(m_lines, 1);

    auto *totals = new QHBoxLayout;
    m_count = label(QStringLiteral("LNroRegTerceros"), QStringLiteral("0"), area);
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label's minimum width fits six digits, so it does not grow as counts rise up to 999999;
    // the count is right-aligned within that width.
    m_count->setMinimumWidth(m_count->fontMetrics().horizontalAdvance(QStringLiteral("999999")));
    totals->addWidget(new QLabel(QStringLiteral("Registros :"), area));
    totals->addWidget(m_count);
    totals->addStretch(1);
    v->addLayout(totals);
    return area;
}

} // namespace k9
