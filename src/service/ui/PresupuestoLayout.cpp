// The controls of the budget/service window: side bar, header, entry area, line list, totals,
// command buttons, tool bar, menu and the two panels shown over the window.
#include "service/ui/Tk9PresupuestoRMAForm.h"

#include "controls/ListColumns.h"
#include "controls/MemoVorel.h"
#include "controls/PopupPlacement.h"
#include "controls/VorelDateEdit.h"
#include "core/Globals.h"
#include "reception/ui/ChangePanel.h"
#include "reception/ui/ReceptionWidgets.h"
#include "service/ui/LineRows.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace k9 {

using namespace receptionui;

namespace {

// Builds a TMemoVorel capped at maxLines lines. Tab moves focus to the next control instead of
// being typed into the text. However many lines the memo allows, it shows no more than three rows.
TMemoVorel *memo(const QString &name, int maxLines, QWidget *parent)
{
    auto *m = new TMemoVorel(parent);
    m->setObjectName(name);
    m->setMaxLineas(maxLines);
    m->setTabChangesFocus(true);
    // Worked example: for MFalla, maxLines 6 gives rows = min(6, 3) = 3. The fixed height is then
    // three line spacings, plus both frame borders, plus 8 pixels of padding. MServicio (maxLines
    // 3) gets the same height.
    const int rows = qMin(maxLines, 3);
    m->setFixedHeight(m->fontMetrics().lineSpacing() * rows + 2 * m->frameWidth() + 8);
    return m;
}

QLabel *amount(const QString &name, QWidget *parent)
{
    QLabel *l = label(name, QStringLiteral("0,00"), parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999.999,99")));
    return l;
}

} // namespace

// Builds the window in a fixed order: menu bar and tool bar on top, then the side bar and page
// side by side, then the bottom buttons. The status panel, supplier panel and change panel are
// built last and are never added to a layout; they float over the window. placeOverLine and
// placePanel position them.
void Tk9PresupuestoRMAForm::buildWindow()
{
    auto *root = new QVBoxLayout(this);
    buildMenu();
    // setMenuBar places the menu above every other item of the root layout, so the bar needs no
    // row of its own.
    root->setMenuBar(m_menu);
    buildToolBar();
    root->addWidget(m_toolBar);
    auto *body = new QHBoxLayout;
    m_sideBar = buildSideBar();
    body->addWidget(m_sideBar);
    m_page = new QWidget(this);
    m_page->setObjectName(QStringLiteral("PanelPagina"));
    auto *page = new QVBoxLayout(m_page);
    page->setContentsMargins(0, 0, 0, 0);
    m_heading = label(QStringLiteral("LCabecera1"), QString(), m_page);
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    // The heading font is 1.3 times its base size; for example, 10 pt becomes 13 pt.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    m_heading->setFont(headingFont);
    page->addWidget(m_heading);
    m_header = buildHeader();
    page->addWidget(m_header);
    m_entry = buildEntry();
    page->addWidget(m_entry);
    m_lineCommands = buildLineCommands();
    page->addWidget(m_lineCommands);
    // Stretch 1 gives the line list all spare height on the page. The header, entry area, commands
    // and totals keep their natural height.
    page->addWidget(buildLineList(), 1);
    page->addWidget(buildTotals());
    body->addWidget(m_page, 1);
    // Stretch 1 gives the side bar and page row the window's spare height, not the tool bar or the
    // bottom buttons.
    root->addLayout(body, 1);
    m_bottom = buildBottomButtons();
    root->addWidget(m_bottom);
    buildStatusPanel();
    buildSupplierPanel();
    m_changePanel = new ChangePanel(this);
}

// The side bar holds the group button, then checkable text-only tool buttons in the order they are
// created. The final stretch pushes all of them to the top.
QWidget *Tk9PresupuestoRMAForm::buildSideBar()
{
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("BarraLateral"));
    bar->setFrameShape(QFrame::StyledPanel);
    auto *v = new QVBoxLayout(bar);
    m_groupButton = button(QStringLiteral("BGrupo"), QString(), bar);
    v->addWidget(m_groupButton);
    // The lambda captures bar and v by reference. It is only called inside this function, while
    // both are alive. Each button stretches across the bar's width but keeps a fixed height.
    auto item = [&](const QString &name) {
        auto *b = new QToolButton(bar);
        b->setObjectName(name);
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        v->addWidget(b);
        return b;
    };
    m_documentItem = item(QStringLiteral("ItemDocumento"));
    // The document item starts checked, because the document page is the one built and shown.
    m_documentItem->setChecked(true);
    // The search page of stored documents (enabled with the page).
    m_searchItem = item(QStringLiteral("ItemConsulta"));
    m_searchItem->setText(QStringLiteral("Consulta"));
    m_searchItem->setEnabled(false);
    // The outside suppliers' page (service mode): not built yet.
    m_thirdPartiesItem = item(QStringLiteral("ItemTerceros"));
    m_thirdPartiesItem->setText(QStringLiteral("Terceros"));
    m_thirdPartiesItem->setEnabled(false);
    v->addStretch(1);
    return bar;
}

// The header is a nine-column grid. Columns 0–6 hold the document links, customer, address,
// contact and product combo. Columns 7–8 hold the document number, date, product count and
// delivery date. Column 6 takes the spare width.
QWidget *Tk9PresupuestoRMAForm::buildHeader()
{
    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("PanelCabecera"));
    auto *g = new QGridLayout(box);
    m_rma = edit(QStringLiteral("ERMA"), 20, box, QStringLiteral("Código del documento RMA"));
    m_rmaButton = button(QStringLiteral("AttacheBRMA006"), QString(), box);
    m_rmaButton->setToolTip(QStringLiteral("Documentos RMA"));
    m_presCaption = new QLabel(QStringLiteral("Presupuesto :"), box);
    m_pres = edit(QStringLiteral("EPres"), 20, box, QStringLiteral("Presupuesto de origen"));
    m_presButton = button(QStringLiteral("AttacheBPres006"), QString(), box);
    m_presButton->setToolTip(QStringLiteral("Presupuestos"));
    m_presNumber = label(QStringLiteral("LPres2"), QStringLiteral("Doc :..."), box);
    m_number = label(QStringLiteral("LDocumento"), QString(), box);
    m_date = label(QStringLiteral("LFecha"), QString(), box);
    m_customer = label(QStringLiteral("LCliente"), QStringLiteral("..."), box);
    m_address = label(QStringLiteral("LDireccion"), QString(), box);
    m_contact = edit(QStringLiteral("EContacto"), 0, box);
    m_phone = edit(QStringLiteral("ETelefono"), 0, box);
    // Contact and phone are display-only. With click-only focus, Tab passes over them.
    for (TVorelEdit *e : {m_contact, m_phone}) {
        setFieldReadOnly(e, true);
        e->setFocusPolicy(Qt::ClickFocus);
    }
    m_contactStatus = label(QStringLiteral("LStatusCont"), QString(), box);
    m_delivery = new TVorelDateEdit(box);
    m_delivery->setObjectName(QStringLiteral("EFechaEntrega"));
    m_productCount = label(QStringLiteral("LNroProd"), QStringLiteral("0"), box);
    m_items = new QComboBox(box);
    m_items->setObjectName(QStringLiteral("ComboItems"));
    // The product combo reserves room for at least 40 characters. Long product texts therefore
    // don't squeeze the rest of the row.
    m_items->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_items->setMinimumContentsLength(40);
    m_pageTitle = label(QStringLiteral("LTitulo"), QString(), box);

    // The buddy is optional here. Captions of plain labels pass nullptr, because only input
    // controls need a buddy to take focus from the caption's mnemonic.
    auto caption = [&](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, box);
        if (buddy)
            l->setBuddy(buddy);
        return l;
    };
    g->addWidget(caption(QStringLiteral("RMA :"), m_rma), 0, 0);
    g->addWidget(m_rma, 0, 1);
    g->addWidget(m_rmaButton, 0, 2);
    g->addWidget(m_presCaption, 0, 3);
    g->addWidget(m_pres, 0, 4);
    g->addWidget(m_presButton, 0, 5);
    g->addWidget(m_presNumber, 0, 6);
    g->addWidget(caption(QStringLiteral("Documento # "), nullptr), 0, 7);
    g->addWidget(m_number, 0, 8);
    g->addWidget(caption(QStringLiteral("Fecha : "), nullptr), 1, 7);
    g->addWidget(m_date, 1, 8);
    g->addWidget(caption(QStringLiteral("Cliente :"), nullptr), 1, 0);
    // Customer and address each span columns 1–6 on their row. The document number, date and
    // product count stay in columns 7–8.
    g->addWidget(m_customer, 1, 1, 1, 6);
    g->addWidget(caption(QStringLiteral("Dirección :"), nullptr), 2, 0);
    g->addWidget(m_address, 2, 1, 1, 6);
    g->addWidget(caption(QStringLiteral("Nro. Productos : "), nullptr), 2, 7);
    g->addWidget(m_productCount, 2, 8);
    g->addWidget(caption(QStringLiteral("Contacto :"), nullptr), 3, 0);
    g->addWidget(m_contact, 3, 1, 1, 2);
    g->addWidget(caption(QStringLiteral("Teléfono :"), nullptr), 3, 3);
    g->addWidget(m_phone, 3, 4, 1, 2);
    g->addWidget(m_contactStatus, 3, 6);
    g->addWidget(caption(QStringLiteral("Fecha Entrega :"), m_delivery), 3, 7);
    g->addWidget(m_delivery, 3, 8);
    g->addWidget(caption(QStringLiteral("Productos :"), m_items), 4, 0);
    g->addWidget(m_items, 4, 1, 1, 6);
    g->addWidget(m_pageTitle, 4, 7, 1, 2);
    g->setColumnStretch(6, 1);
    return box;
}

// The entry area is a grid. Technician and part rows are on the left, price and serials in columns
// 6–7. Service and fault edits sit side by side on row 3, each with its memo directly below on row
// 4. Columns 3 and 5 share the spare width.
QWidget *Tk9PresupuestoRMAForm::buildEntry()
{
    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("PanelEntrada"));
    auto *g = new QGridLayout(box);
    m_technician = edit(QStringLiteral("ETecnico"), 20, box, QStringLiteral("Código del técnico"));
    m_technicianButton = button(QStringLiteral("AtachBTecnico006"), QString(), box);
    m_technicianButton->setToolTip(QStringLiteral("Listado de Empleados"));
    m_technicianName = label(QStringLiteral("LTecnico"), QStringLiteral("..."), box);
    m_partCode = edit(QStringLiteral("EPieza"), 30, box, QStringLiteral("Código de la pieza o servicio"));
    m_partButton = button(QStringLiteral("AtachBPieza006"), QString(), box);
    m_partButton->setToolTip(QStringLiteral("Listado de Inventario"));
    m_partDescription = label(QStringLiteral("LPieza"), QStringLiteral("..."), box);
    m_stock = label(QStringLiteral("LExistencia"), QStringLiteral("..."), box);
    m_detailCaption = label(QStringLiteral("LDetalleP"), QStringLiteral("..."), box);
    m_detail = new QComboBox(box);
    m_detail->setObjectName(QStringLiteral("ComboDetalleP"));
    m_detail->setMinimumContentsLength(12);
    // The price accepts 0 to 9999999999999.99 with two decimals. The minimum width fits the
    // largest value in grouped display form, plus 12 pixels for the edit's own margins.
    m_price = number(QStringLiteral("EPrecioPieza"), 0, 9999999999999.99, 2, box);
    m_price->setMinimumWidth(m_price->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999.999.999,99")) + 12);
    m_serials = button(QStringLiteral("TBSeriales"), QStringLiteral("Seriales"), box);
    m_serialShown = label(QStringLiteral("LSerialPieza"), QString(), box);
    m_service = edit(QStringLiteral("EDescripServ"), 60, box, QStringLiteral("Descripción del servicio"));
    // MServicio allows 3 lines and MFalla 6, but memo shows both three rows high.
    m_serviceDetail = memo(QStringLiteral("MServicio"), 3, box);
    m_fault = edit(QStringLiteral("EFallaRep"), 60, box, QStringLiteral("Falla reportada"));
    m_faultDetail = memo(QStringLiteral("MFalla"), 6, box);

    // Unlike the header's caption lambda, this one always sets a buddy, so every caption here must
    // be given its input control.
    auto caption = [&](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, box);
        l->setBuddy(buddy);
        return l;
    };
    g->addWidget(caption(QStringLiteral("Técnico :"), m_technician), 0, 0);
    g->addWidget(m_technician, 0, 1);
    g->addWidget(m_technicianButton, 0, 2);
    g->addWidget(m_technicianName, 0, 3, 1, 3);
    g->addWidget(caption(QStringLiteral("Pieza :"), m_partCode), 1, 0);
    g->addWidget(m_partCode, 1, 1);
    g->addWidget(m_partButton, 1, 2);
    g->addWidget(m_partDescription, 1, 3, 1, 3);
    g->addWidget(m_stock, 2, 3, 1, 3);
    g->addWidget(m_detailCaption, 2, 0);
    g->addWidget(m_detail, 2, 1, 1, 2);
    g->addWidget(caption(QStringLiteral("Precio :"), m_price), 0, 6);
    g->addWidget(m_price, 0, 7);
    g->addWidget(m_serials, 1, 6);
    g->addWidget(m_serialShown, 1, 7);
    g->addWidget(caption(QStringLiteral("Servicio :"), m_service), 3, 0);
    g->addWidget(m_service, 3, 1, 1, 3);
    g->addWidget(m_serviceDetail, 4, 1, 1, 3);
    g->addWidget(caption(QStringLiteral("Falla :"), m_fault), 3, 4);
    g->addWidget(m_fault, 3, 5, 1, 3);
    g->addWidget(m_faultDetail, 4, 5, 1, 3);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);
    return box;
}

// The command row holds Insertar, Borrar, Modificar, Aceptar and Cancelar, left-aligned by the
// trailing stretch. Aceptar and Cancelar start hidden.
QWidget *Tk9PresupuestoRMAForm::buildLineCommands()
{
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("PanelComandosLinea"));
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    m_bInsertar = button(QStringLiteral("BInsertar009"), QStringLiteral("&Insertar"), area);
    m_bBorrar = button(QStringLiteral("BBorrar004"), QStringLiteral("&Borrar"), area);
    m_bModificar = button(QStringLiteral("BModificar024"), QStringLiteral("&Modificar"), area);
    m_bAceptar = button(QStringLiteral("BAceptar001"), QStringLiteral("&Aceptar"), area);
    m_bCancelarLinea = button(QStringLiteral("BCancelarLinea002"), QStringLiteral("&Cancelar"), area);
    for (QPushButton *b : {m_bInsertar, m_bBorrar, m_bModificar, m_bAceptar, m_bCancelarLinea})
        row->addWidget(b);
    m_bAceptar->hide();
    m_bCancelarLinea->hide();
    row->addStretch(1);
    return area;
}

// The line list is a headed list with six captions. A two-row delegate draws each line, and it
// colours rows by line status. A context menu sets a status on all lines at once.
QWidget *Tk9PresupuestoRMAForm::buildLineList()
{
    auto *area = new QWidget(this);
    auto *v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    m_lines = headedList(QStringLiteral("SListPresupuesto"),
                         {QStringLiteral("#"), QStringLiteral("Servicio / Falla"), QStringLiteral("Técnico / Pieza"),
                          QStringLiteral("Precio / Serial"), QStringLiteral("Tercero"), QStringLiteral("Estado")},
                         {34, 300, 260, 150, 60}, &m_linesHeader, area);
    // The two-row delegate replaces the list's item delegate and is told about the header. Columns
    // 0 (#) and 3 (price/serial) are right-aligned both in it and in the list's own row delegate,
    // so the two agree.
    auto *rows = new serviceui::TwoRowDelegate(m_lines);
    rows->setHeader(m_linesHeader);
    rows->setRightAligned({0, 3});
    m_lines->rowDelegate()->setRightAligned({0, 3});
    m_lines->setItemDelegate(rows);
    // The colour is looked up at paint time from the shown lines by row number. A row past the end
    // of the shown lines gets no colour. Green is drawn as dark green (0, 128, 0), Red as pure
    // red. Black returns nullopt, which leaves the default text colour.
    rows->setStatusColour([this](const QModelIndex &index) -> std::optional<QColor> {
        const QList<TPresupuesto> shown = m_doc->lines().shownLines();
        if (index.row() >= shown.size())
            return std::nullopt;
        switch (statusColour(m_mode, shown.at(index.row()).status)) {
        case StatusColour::Green: return QColor(0x00, 0x80, 0x00);
        case StatusColour::Red: return QColor(Qt::red);
        case StatusColour::Black: break;
        }
        return std::nullopt;
    });
    // ColumnFitter is attached to the list for columns 0, 3 and 4.
    m_linesColumns = ColumnFitter::attach(m_lines, {0, 3, 4});
    // With a custom context-menu policy, the list emits customContextMenuRequested instead of
    // showing a default menu. m_bulkMenu, built next, serves that request.
    m_lines->setContextMenuPolicy(Qt::CustomContextMenu);
    m_bulkMenu = new QMenu(this);
    m_bulkMenu->setObjectName(QStringLiteral("PopupStatus"));
    const QStringList bulk{QStringLiteral("En Espera todos"), QStringLiteral("Aprobar todos"),
                           QStringLiteral("Desaprobar todos")};
    // Each action's position in bulk is its tag, and the tag is passed to bulkStatus as the
    // status: 0 En Espera, 1 Aprobar, 2 Desaprobar. tag is captured by value, so each action keeps
    // its own number.
    for (int tag = 0; tag < bulk.size(); ++tag) {
        QAction *a = m_bulkMenu->addAction(bulk[tag]);
        connect(a, &QAction::triggered, this, [this, tag] { bulkStatus(tag); });
    }
    v->addWidget(m_linesHeader);
    v->addWidget(m_lines, 1);
    return area;
}

// The totals grid has the item count, product total and approved total in columns 0–1. Column 2
// stretches as a gap. Total, tax and operation total go in columns 3–4, and the advance in columns
// 5–6.
QWidget *Tk9PresupuestoRMAForm::buildTotals()
{
    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("PanelTotales"));
    auto *g = new QGridLayout(box);
    m_total = amount(QStringLiteral("LTotal"), box);
    // The tax caption text comes from NombreImpuesto1 in taxDefaults(), not from a fixed string.
    m_taxLabel = label(QStringLiteral("LabelIva"), taxDefaults().NombreImpuesto1, box);
    m_tax = amount(QStringLiteral("LIVA"), box);
    m_operation = amount(QStringLiteral("LTotalOperacion"), box);
    m_advance = amount(QStringLiteral("LTotalAdelanto"), box);
    m_productTotalCaption = label(QStringLiteral("LTTotal"), QString(), box);
    m_productTotal = amount(QStringLiteral("LMontoTotal"), box);
    m_approvedCaption = label(QStringLiteral("LTTotalA"), QString(), box);
    m_approved = amount(QStringLiteral("LMontoAprobado"), box);
    // The line count is a plain right-aligned label, not an amount, so it shows "0" and has no
    // minimum width.
    m_lineCount = label(QStringLiteral("LNroReg"), QStringLiteral("0"), box);
    m_lineCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(new QLabel(QStringLiteral("Items :"), box), 0, 0);
    g->addWidget(m_lineCount, 0, 1);
    g->addWidget(m_productTotalCaption, 1, 0);
    g->addWidget(m_productTotal, 1, 1);
    g->addWidget(m_approvedCaption, 2, 0);
    g->addWidget(m_approved, 2, 1);
    g->setColumnStretch(2, 1);
    g->addWidget(new QLabel(QStringLiteral("Total : "), box), 0, 3);
    g->addWidget(m_total, 0, 4);
    g->addWidget(m_taxLabel, 1, 3);
    g->addWidget(m_tax, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Total Operación: "), box), 2, 3);
    g->addWidget(m_operation, 2, 4);
    g->addWidget(new QLabel(QStringLiteral("Monto Adelantado: "), box), 0, 5);
    g->addWidget(m_advance, 0, 6);
    return box;
}

// The leading stretch pushes the five buttons to the right end of the row.
QWidget *Tk9PresupuestoRMAForm::buildBottomButtons()
{
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("PanelBotones"));
    auto *row = new QHBoxLayout(area);
    m_bGuardar = button(QStringLiteral("BGuardar012"), QStringLiteral("&Guardar"), area);
    m_bTotalizar = button(QStringLiteral("BTotalizar026"), QStringLiteral("&Totalizar"), area);
    m_bCancelar = button(QStringLiteral("BCancelar002"), QStringLiteral("&Cancelar"), area);
    m_bCargar = button(QStringLiteral("BCargar013"), QStringLiteral("C&argar"), area);
    m_bSalir = button(QStringLiteral("BSalir016"), QStringLiteral("&Salir"), area);
    row->addStretch(1);
    for (QPushButton *b : {m_bGuardar, m_bTotalizar, m_bCancelar, m_bCargar, m_bSalir})
        row->addWidget(b);
    return area;
}

// The Archivo menu keeps its actions in members. Here, only Salir, Detalle Recepción, Contacto and
// Seguimiento are connected. The last three go to the same slots as their tool bar buttons.
// Cargar, Guardar, Reimpresión and Totalizar get no connection in this function.
void Tk9PresupuestoRMAForm::buildMenu()
{
    m_menu = new QMenuBar(this);
    m_menu->setObjectName(QStringLiteral("MenuPresupuesto"));
    QMenu *file = m_menu->addMenu(QStringLiteral("Archivo"));
    file->setObjectName(QStringLiteral("Archivo"));
    m_aCargar = file->addAction(QStringLiteral("&Cargar"));
    m_aGuardar = file->addAction(QStringLiteral("&Guardar"));
    m_aContacto = file->addAction(QStringLiteral("&Contacto"));
    m_aDetalleRecepcion = file->addAction(QStringLiteral("&Detalle Recepción"));
    m_aSeguimiento = file->addAction(QStringLiteral("&Seguimiento"));
    m_aReimpresion = file->addAction(QStringLiteral("&Reimpresión"));
    m_aTotalizar = file->addAction(QStringLiteral("&Totalizar"));
    file->addSeparator();
    QAction *salir = file->addAction(QStringLiteral("&Salir"));
    // Salir rejects the dialog, which closes it with a rejected result.
    connect(salir, &QAction::triggered, this, &QDialog::reject);
    connect(m_aDetalleRecepcion, &QAction::triggered, this, &Tk9PresupuestoRMAForm::showItemDetail);
    connect(m_aContacto, &QAction::triggered, this, &Tk9PresupuestoRMAForm::openContacts);
    connect(m_aSeguimiento, &QAction::triggered, this, &Tk9PresupuestoRMAForm::openTracking);
}

// The tool bar shows text only. The add lambda gives each action an object name, so it can be
// found by name like the other controls.
void Tk9PresupuestoRMAForm::buildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBarPresupuesto"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto add = [&](const QString &name, const QString &text) {
        QAction *a = m_toolBar->addAction(text);
        a->setObjectName(name);
        return a;
    };
    // The documents action starts with no text.
    m_tDocuments = add(QStringLiteral("TBDocumentos"), QString());
    m_tReprint = add(QStringLiteral("TBReimpresion"), QStringLiteral("&Reimpresion"));
    m_tReceived = add(QStringLiteral("TBRMARecibidos"), QStringLiteral("R&MA Recibidos"));
    m_tContact = add(QStringLiteral("TBContacto"), QStringLiteral("C&ontacto"));
    m_tItemDetail = add(QStringLiteral("TBDetalleR"), QStringLiteral("&Detalle R."));
    m_tTracking = add(QStringLiteral("TBSeguimiento"), QStringLiteral("Se&guimiento"));
    m_tHistory = add(QStringLiteral("TBHistorial"), QStringLiteral("&Historial"));
    m_tTasks = add(QStringLiteral("TBProgTareas"), QStringLiteral("&Prog. Tareas"));
    m_tStock = add(QStringLiteral("TBExistencia"), QStringLiteral("&Existencia"));
    m_tThirdParties = add(QStringLiteral("TBTerceros"), QStringLiteral("Terceros"));
    m_tThirdDetail = add(QStringLiteral("TBDetalleT"), QStringLiteral("&Detalle T."));
    connect(m_tReceived, &QAction::triggered, this, &Tk9PresupuestoRMAForm::browseReceptions);
    connect(m_tItemDetail, &QAction::triggered, this, &Tk9PresupuestoRMAForm::showItemDetail);
    connect(m_tContact, &QAction::triggered, this, &Tk9PresupuestoRMAForm::openContacts);
    connect(m_tTracking, &QAction::triggered, this, &Tk9PresupuestoRMAForm::openTracking);
    connect(m_tHistory, &QAction::triggered, this, &Tk9PresupuestoRMAForm::openHistory);
    connect(m_tThirdDetail, &QAction::triggered, this, &Tk9PresupuestoRMAForm::openSupplierDetail);
    // Prog. Tareas only calls m_scheduleHook; when no hook is set, the action does nothing.
    connect(m_tTasks, &QAction::triggered, this, [this] {
        if (m_scheduleHook)
            m_scheduleHook(this);
    });
    connect(m_tStock, &QAction::triggered, this, [this] {
        // The part being entered, as the fields show it: the name only with a code.
        const QString code = m_partCode->text().trimmed();
        const QString name = m_partDescription->text();
        // The stock hook gets the trimmed part code. It gets the description only when a code is
        // present and the description isn't the PartEntry::dots() placeholder; otherwise it gets
        // an empty name.
        if (m_stockHook)
            m_stockHook(this, code, code.isEmpty() || name == PartEntry::dots() ? QString() : name);
    });
}

// The status panel lists the selected line's fields as label rows 0–4 and 6–7. Row 5 is the NO/SI
// supplier choice, where index 1 means SI. Row 8 is the status combo, filled by openStatusPanel.
void Tk9PresupuestoRMAForm::buildStatusPanel()
{
    m_statusPanel = panel(QStringLiteral("PanelStatus"), this);
    auto *g = new QGridLayout(m_statusPanel);
    auto row = [&](int r, const QString &caption, const QString &name) {
        g->addWidget(new QLabel(caption, m_statusPanel), r, 0);
        QLabel *l = label(name, QString(), m_statusPanel);
        g->addWidget(l, r, 1);
        return l;
    };
    m_panelLine = row(0, QStringLiteral("Item :"), QStringLiteral("LPanelLinea"));
    m_panelTechnician = row(1, QStringLiteral("Técnico :"), QStringLiteral("LPanelTecnico"));
    m_panelPart = row(2, QStringLiteral("Pieza :"), QStringLiteral("LPanelPieza"));
    m_panelLabour = row(3, QStringLiteral("Servicio + M. Obra :"), QStringLiteral("LPanelServicio"));
    m_panelPrice = row(4, QStringLiteral("Precio Pieza :"), QStringLiteral("LPanelPrecio"));
    m_supplierChoice = new QComboBox(m_statusPanel);
    m_supplierChoice->setObjectName(QStringLiteral("ComboBTercero"));
    m_supplierChoice->addItems({QStringLiteral("NO"), QStringLiteral("SI")});
    g->addWidget(new QLabel(QStringLiteral("Tercero :"), m_statusPanel), 5, 0);
    g->addWidget(m_supplierChoice, 5, 1);
    m_panelService = row(6, QStringLiteral("Servicio :"), QStringLiteral("LPanelDescServicio"));
    m_panelFault = row(7, QStringLiteral("Falla :"), QStringLiteral("LPanelFalla"));
    m_statusChoice = new QComboBox(m_statusPanel);
    m_statusChoice->setObjectName(QStringLiteral("ComboBStatus"));
    g->addWidget(new QLabel(QStringLiteral("Estado :"), m_statusPanel), 8, 0);
    g->addWidget(m_statusChoice, 8, 1);
    // Both combos get the form as event filter, so the form sees their key events before the
    // combos do.
    m_supplierChoice->installEventFilter(this);
    m_statusChoice->installEventFilter(this);
}

// The supplier panel lets the user type a supplier code or pick one from the list. Aceptar and
// Cancelar go to acceptSupplier and cancelSupplier. A LeaveWatcher on the code edit calls
// supplierLeft, which looks the name up.
void Tk9PresupuestoRMAForm::buildSupplierPanel()
{
    m_supplierPanel = panel(QStringLiteral("PanelTercero"), this);
    auto *g = new QGridLayout(m_supplierPanel);
    g->addWidget(new QLabel(QStringLiteral(" Tercero"), m_supplierPanel), 0, 0, 1, 4);
    m_supplierCode = edit(QStringLiteral("ETercero"), 20, m_supplierPanel);
    m_supplierButton = button(QStringLiteral("AtachBTercero006"), QString(), m_supplierPanel);
    m_supplierButton->setToolTip(QStringLiteral("Listado de Proveedores"));
    m_supplierName = label(QStringLiteral("LTercero"), QStringLiteral("..."), m_supplierPanel);
    g->addWidget(new QLabel(QStringLiteral("Proveedor        :"), m_supplierPanel), 1, 0);
    g->addWidget(m_supplierCode, 1, 1);
    g->addWidget(m_supplierButton, 1, 2);
    g->addWidget(m_supplierName, 1, 3);
    QPushButton *accept = button(QStringLiteral("BAceptar3001"), QStringLiteral("&Aceptar"), m_supplierPanel);
    QPushButton *cancel = button(QStringLiteral("BCancelar3002"), QStringLiteral("&Cancelar"), m_supplierPanel);
    g->addWidget(accept, 2, 2);
    g->addWidget(cancel, 2, 3);
    connect(accept, &QPushButton::clicked, this, &Tk9PresupuestoRMAForm::acceptSupplier);
    connect(cancel, &QPushButton::clicked, this, &Tk9PresupuestoRMAForm::cancelSupplier);
    connect(m_supplierButton, &QPushButton::clicked, this, &Tk9PresupuestoRMAForm::supplierButton);
    m_supplierWatcher = new LeaveWatcher(m_supplierCode, true, [this] { supplierLeft(); });
}

// A floating panel is centred over the form.
void Tk9PresupuestoRMAForm::placePanel(QWidget *p)
{
    centreOver(p, this);
}

} // namespace k9
