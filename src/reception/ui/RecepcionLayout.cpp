// The controls of the reception window: header, product fields, the two lists, the
// command buttons, tool bar, menu and the panels shown over the window.
#include "reception/ui/Tk9RecepcionForm.h"

#include "controls/ListColumns.h"
#include "controls/LookupCombo.h"
#include "controls/PopupPlacement.h"
#include "controls/VorelDateEdit.h"
#include "core/Globals.h"
#include "reception/ui/ChangePanel.h"
#include "reception/ui/ReceptionWidgets.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>

namespace k9 {

using namespace receptionui;

namespace {

// InstantPopup makes a press open the menu straight away, so the button has no click action of its
// own.
QToolButton *toolMenuButton(const QString &name, const QString &text, QMenu *menu, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    return b;
}

} // namespace

void Tk9RecepcionForm::buildWindow()
{
    auto *root = new QVBoxLayout(this);
    // The menu must be built before the tool bar, since buildToolBar adds m_aReimpresion, which is
    // created in buildMenu.
    buildMenu();
    root->setMenuBar(m_menu);
    buildToolBar();
    root->addWidget(m_toolBar);
    m_header = buildHeader();
    root->addWidget(m_header);
    // The page area is kept as a member so setMainAreaEnabled can disable the product fields and
    // both lists together.
    m_pageArea = new QWidget(this);
    m_pageArea->setObjectName(QStringLiteral("PanelPagina"));
    auto *page = new QVBoxLayout(m_pageArea);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(buildProductFields());
    // Stretch 1 gives all spare height to the lists rather than to the product fields above them.
    page->addWidget(buildLists(), 1);
    root->addWidget(m_pageArea, 1);
    // The buttons are kept in their own area so the panels can disable all commands at once
    // through setMainAreaEnabled.
    m_buttonsArea = buildButtons();
    root->addWidget(m_buttonsArea);
    // The panels are built last, once the areas that setMainAreaEnabled switches exist.
    buildPanels();
}

QWidget *Tk9RecepcionForm::buildHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("PanelCabecera"));
    auto *row = new QHBoxLayout(header);

    // The client grid puts the code edit, its two buttons and the name on row 0; address and phone
    // span all five columns, and the salesman spans columns 1 to 4.
    auto *clientBox = new QGroupBox(QStringLiteral("Cliente"), header);
    auto *grid = new QGridLayout(clientBox);
    m_client = edit(QStringLiteral("ECodigoCliente"), 0, clientBox, QStringLiteral("Seleccione Clientes"));
    m_clientButton = button(QStringLiteral("BCodigoCliente006"), QString(), clientBox);
    m_clientButton->setToolTip(QStringLiteral("Seleccione Clientes"));
    m_addClientButton = button(QStringLiteral("BIncluirCliente003"), QString(), clientBox);
    m_addClientButton->setToolTip(QStringLiteral("Incluir Cliente"));
    m_clientName = label(QStringLiteral("LDescripCliente"), QStringLiteral("..."), clientBox);
    m_address = label(QStringLiteral("LDireccion"), QStringLiteral("Dirección :"), clientBox);
    m_phone = label(QStringLiteral("LTelefono"), QStringLiteral("Teléfono  :"), clientBox);
    m_salesman = new LookupCombo(clientBox);
    m_salesman->setObjectName(QStringLiteral("LComboEmp"));
    m_salesman->setToolTip(QStringLiteral("Indique empleado"));
    grid->addWidget(new QLabel(QStringLiteral("Cliente :"), clientBox), 0, 0);
    grid->addWidget(m_client, 0, 1);
    grid->addWidget(m_clientButton, 0, 2);
    grid->addWidget(m_addClientButton, 0, 3);
    grid->addWidget(m_clientName, 0, 4);
    grid->addWidget(m_address, 1, 0, 1, 5);
    grid->addWidget(m_phone, 2, 0, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Vendedor :"), clientBox), 3, 0);
    grid->addWidget(m_salesman, 3, 1, 1, 4);
    // Column 4 holds the customer name, so that label takes the spare width.
    grid->setColumnStretch(4, 1);
    // The client box and the totals share the header width 3 to 2.
    row->addWidget(clientBox, 3);

    auto *totals = new QGroupBox(header);
    totals->setObjectName(QStringLiteral("PanelTotales"));
    auto *t = new QGridLayout(totals);
    int r = 0;
    // Each call puts an optional caption in column 0 and a right-aligned value in column 1 of row
    // r, then moves r down a row; r is captured by reference so consecutive calls fill consecutive
    // rows.
    auto pair = [&](const QString &caption, const QString &name) {
        QLabel *c = caption.isEmpty() ? nullptr : new QLabel(caption, totals);
        QLabel *v = label(name, QString(), totals);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (c)
            t->addWidget(c, r, 0);
        t->addWidget(v, r, 1);
        ++r;
        return v;
    };
    m_number = pair(QStringLiteral("Documento #"), QStringLiteral("LNumeroDocumento"));
    m_date = pair(QStringLiteral("Fecha : "), QStringLiteral("LFechaDocumento"));
    m_products = pair(QStringLiteral("Nro. Productos : "), QStringLiteral("LNroProductos"));
    m_total = pair(QStringLiteral("Total : "), QStringLiteral("LTotal"));
    // The tax name label takes the place of the caption: after four pairs r is 4, so the name goes
    // to (4,0) and the captionless pair below puts the tax value at (4,1) and moves r to 5.
    m_taxName = label(QStringLiteral("LNombreImpuesto"), taxDefaults().NombreImpuesto1, totals);
    t->addWidget(m_taxName, r, 0);
    m_tax = pair(QString(), QStringLiteral("LImpuesto"));
    m_advance = pair(QStringLiteral("Total Adelanto : "), QStringLiteral("LTotalAdelanto"));
    m_operation = pair(QStringLiteral("Total Operación : "), QStringLiteral("LTotalOperacion"));
    // The totals take the smaller share of the header width.
    row->addWidget(totals, 2);
    return header;
}

QWidget *Tk9RecepcionForm::buildProductFields()
{
    auto *box = new QGroupBox(QStringLiteral("Productos"), this);
    box->setObjectName(QStringLiteral("PanelProductos"));
    auto *grid = new QGridLayout(box);
    struct Field
    {
        const char16_t *caption;
        const char16_t *edit;
        const char16_t *button;
        const char16_t *label;
    };
    // Each row lists a caption, then the object names for the edit, the search button and the
    // description label of one product field.
    const Field fields[] = {
        {u"Inventario  k9 :", u"ECodigoProducto", u"BCodigoProducto006", u"LDescripProducto"},
        {u"RMA's            :", u"ECodigoProductoRMA", u"BCodigoProductoRMA006", u"LDescripProductoRMA"},
        {u"Serial             :", u"ESerialProducto", u"BSerialProducto006", u"LDescripSerial"},
        {u"Inventario G&&S:", u"ECodigoInventarioRMA", u"BCodigoInventarioRMA006", u"LDescripInventarioRMA"},
    };
    for (int i = 0; i < 4; ++i) {
        const Field &f = fields[i];
        // The caption is set as the edit's buddy so it refers to that edit.
        auto *caption = new QLabel(QString::fromUtf16(f.caption), box);
        caption->setTextFormat(Qt::PlainText);
        TVorelEdit *e = edit(QString::fromUtf16(f.edit), 0, box);
        caption->setBuddy(e);
        QPushButton *b = button(QString::fromUtf16(f.button), QString(), box);
        QLabel *l = label(QString::fromUtf16(f.label), QStringLiteral("..."), box);
        // The four fields fill a 2×2 block of four-column groups: i=0 goes to (0,0), i=1 to (1,0),
        // i=2 to (0,4), and i=3 to (1,4), each group laid out as caption, edit, button and label.
        const int row = i % 2;
        const int column = (i / 2) * 4;
        grid->addWidget(caption, row, column);
        grid->addWidget(e, row, column + 1);
        grid->addWidget(b, row, column + 2);
        grid->addWidget(l, row, column + 3);
        // The three lists are filled in the table's order, so the same index (0 to 3) gives the
        // edit, button and label of one field.
        m_productFields << e;
        m_productButtons << b;
        m_productLabels << l;
    }
    // The service inventory maintenance window, to add a product before choosing it.
    m_serviceWindowButton = button(QStringLiteral("BIncluirProducto003"), QString(), box);
    m_serviceWindowButton->setToolTip(QStringLiteral("Inventario G&S"));
    // Row 1, column 8 is just right of the fourth field's label in column 7.
    grid->addWidget(m_serviceWindowButton, 1, 8);
    // Columns 3 and 7 hold the description labels, so those take the spare width.
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(7, 1);
    return box;
}

QWidget *Tk9RecepcionForm::buildLists()
{
    auto *area = new QWidget(this);
    auto *v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);

    v->addWidget(new QLabel(QStringLiteral("Productos y/o servicios comprados por el cliente :"), area));
    // The purchases list has seven headings, with widths given for the first six.
    m_purchasesList = headedList(QStringLiteral("ListaCompras"),
                                 {QStringLiteral("Factura"), QStringLiteral("Fecha "), QStringLiteral("Código Producto"),
                                  QStringLiteral("Serial Producto"), QStringLiteral("Descripción"),
                                  QStringLiteral("Marca"), QStringLiteral("Cantidad")},
                                 {90, 130, 110, 120, 260, 110}, &m_purchasesHeader, area);
    // Column 6 holds Cantidad, so it is right-aligned.
    m_purchasesList->rowDelegate()->setRightAligned({6});
    m_purchasesColumns = ColumnFitter::attach(m_purchasesList, {1, 6});
    v->addWidget(m_purchasesHeader);
    v->addWidget(m_purchasesList, 1);
    // The counter starts at zero and shows the number of records in the list.
    m_purchasesCounter = label(QStringLiteral("LRegistrosCompras"), QStringLiteral("Registros : 0"), area);
    v->addWidget(m_purchasesCounter);

    v->addWidget(new QLabel(QStringLiteral(" Productos"), area));
    m_itemsList = headedList(QStringLiteral("ListaProductos"),
                             {QStringLiteral("#"), QStringLiteral("Código"), QStringLiteral("Serial"),
                              QStringLiteral("Descripción"), QStringLiteral("Recibido por..."), QStringLiteral("Modo"),
                              QStringLiteral("Razón"), QStringLiteral("Prioridad"), QStringLiteral("Adelanto"),
                              QStringLiteral("Revisión")},
                             {30, 100, 110, 230, 140, 70, 100, 80, 100}, &m_itemsHeader, area);
    // The row number, Adelanto and Revisión columns (0, 8 and 9) are right-aligned.
    m_itemsList->rowDelegate()->setRightAligned({0, 8, 9});
    m_itemsColumns = ColumnFitter::attach(m_itemsList, {0, 8, 9});
    v->addWidget(m_itemsHeader);
    // Stretch 2 against the purchases list's 1 gives the items list two thirds of the spare
    // height.
    v->addWidget(m_itemsList, 2);
    m_itemsCounter = label(QStringLiteral("LRegistrosProductos"), QStringLiteral("Registros : 0"), area);
    v->addWidget(m_itemsCounter);
    return area;
}

QWidget *Tk9RecepcionForm::buildButtons()
{
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("PanelBotones"));
    auto *row = new QHBoxLayout(area);
    m_bDetalle = button(QStringLiteral("BDetalle028"), QStringLiteral("&Detalle"), area);
    m_bInsertar = button(QStringLiteral("BInsertar003"), QStringLiteral("&Insertar"), area);
    m_bModificar = button(QStringLiteral("BModificar005"), QStringLiteral("&Modificar"), area);
    m_bBorrar = button(QStringLiteral("BBorrar004"), QStringLiteral("&Borrar"), area);
    m_bGuardar = button(QStringLiteral("BGuardar012"), QStringLiteral("&Guardar"), area);
    m_bProcesar = button(QStringLiteral("BProcesar026"), QStringLiteral("&Procesar"), area);
    m_bCancelar = button(QStringLiteral("BCancelar002"), QStringLiteral("Ca&ncelar"), area);
    m_bCargar = button(QStringLiteral("BCargar013"), QStringLiteral("&Cargar"), area);
    m_bSalir = button(QStringLiteral("BSalir016"), QStringLiteral("&Salir"), area);
    // The item commands sit on the left; after the stretch, the commands for the whole document
    // sit on the right.
    for (QPushButton *b : {m_bDetalle, m_bInsertar, m_bModificar, m_bBorrar})
        row->addWidget(b);
    row->addStretch(1);
    for (QPushButton *b : {m_bGuardar, m_bProcesar, m_bCancelar, m_bCargar, m_bSalir})
        row->addWidget(b);
    return area;
}

void Tk9RecepcionForm::buildMenu()
{
    m_menu = new QMenuBar(this);
    m_menu->setObjectName(QStringLiteral("MenuRecepcion"));
    QMenu *file = m_menu->addMenu(QStringLiteral("&Archivo"));
    // The menu actions kept as members can be enabled or disabled on their own; Salir closes the
    // dialog through reject.
    m_aGuardar = file->addAction(QStringLiteral("&Guardar"));
    m_aProcesar = file->addAction(QStringLiteral("&Procesar"));
    m_aCargar = file->addAction(QStringLiteral("&Cargar"));
    file->addSeparator();
    QAction *salir = file->addAction(QStringLiteral("&Salir"));
    connect(salir, &QAction::triggered, this, &QDialog::reject);
    QMenu *lists = m_menu->addMenu(QStringLiteral("&Consultas"));
    QAction *inventario = lists->addAction(QStringLiteral("Inventario"));
    QAction *clientes = lists->addAction(QStringLiteral("Clientes"));
    // This same action object is placed on the tool bar as well, so its enabled state and its
    // handler are shared by the menu and the tool bar.
    m_aReimpresion = lists->addAction(QStringLiteral("Reimpresión"));
    QMenu *citas = m_menu->addMenu(QStringLiteral("Citas"));
    QAction *deHoy = citas->addAction(QStringLiteral("De hoy"));
    QAction *otras = citas->addAction(QStringLiteral("Otras fechas"));
    // These run the same browse calls as the Inventario and Clientes tool bar actions.
    connect(inventario, &QAction::triggered, this,
            [this] { browse(15, m_tables.products(), QStringLiteral("Listado de Inventario")); });
    connect(clientes, &QAction::triggered, this,
            [this] { browse(14, m_tables.customers(), QStringLiteral("Listado de Clientes")); });
    connect(deHoy, &QAction::triggered, this, &Tk9RecepcionForm::citasDeHoy);
    connect(otras, &QAction::triggered, this, &Tk9RecepcionForm::citasOtrasFechas);
    connect(m_aGuardar, &QAction::triggered, this, &Tk9RecepcionForm::guardar);
    connect(m_aProcesar, &QAction::triggered, this, &Tk9RecepcionForm::procesar);
    connect(m_aCargar, &QAction::triggered, this, &Tk9RecepcionForm::cargar);
    connect(m_aReimpresion, &QAction::triggered, this, &Tk9RecepcionForm::reimpresion);
}

void Tk9RecepcionForm::buildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBarRecepcion"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *inventario = m_toolBar->addAction(QStringLiteral("Inventario"));
    inventario->setObjectName(QStringLiteral("TBInventario"));
    QAction *clientes = m_toolBar->addAction(QStringLiteral("Clientes"));
    clientes->setObjectName(QStringLiteral("TBClientes"));
    // The action is reused from the menu rather than created again, which needs buildMenu to have
    // run first.
    m_toolBar->addAction(m_aReimpresion);

    auto *received = new QMenu(this);
    QAction *k9 = received->addAction(QStringLiteral("Productos k9"));
    // A doubled ampersand shows one literal ampersand in the menu text instead of marking a
    // shortcut.
    QAction *gs = received->addAction(QStringLiteral("Productos G&&S"));
    // The button owns no action of its own; its menu holds the two received-item lists.
    m_toolBar->addWidget(toolMenuButton(QStringLiteral("TBRecibidos"), QStringLiteral("P. Recibidos"), received, this));

    m_aContacto = m_toolBar->addAction(QStringLiteral("Contacto"));
    m_aContacto->setObjectName(QStringLiteral("TBContacto"));
    auto *citas = new QMenu(this);
    QAction *hoy = citas->addAction(QStringLiteral("Citas de hoy"));
    QAction *otras = citas->addAction(QStringLiteral("Otras fechas"));
    m_toolBar->addWidget(toolMenuButton(QStringLiteral("TBCitas"), QStringLiteral("Citas"), citas, this));
    // Anular RMA is kept as a member, unlike most tool bar actions, so it can be switched on and
    // off later.
    m_aAnular = m_toolBar->addAction(QStringLiteral("Anular RMA"));
    m_aAnular->setObjectName(QStringLiteral("TBAnular"));
    connect(m_aAnular, &QAction::triggered, this, &Tk9RecepcionForm::anularRma);

    connect(inventario, &QAction::triggered, this,
            [this] { browse(15, m_tables.products(), QStringLiteral("Listado de Inventario")); });
    connect(clientes, &QAction::triggered, this,
            [this] { browse(14, m_tables.customers(), QStringLiteral("Listado de Clientes")); });
    // Both received-item entries browse the same table and differ only in the filter: one requires
    // RMD_FROMK9 = 1, the other NOT(RMD_FROMK9).
    connect(k9, &QAction::triggered, this, [this] {
        browse(17, m_tables.receivedItems(), QStringLiteral("Productos Recibidos"), QStringLiteral("(RMD_FROMK9 = 1)"));
    });
    connect(gs, &QAction::triggered, this, [this] {
        browse(25, m_tables.receivedItems(), QStringLiteral("Productos Recibidos"), QStringLiteral("NOT(RMD_FROMK9)"));
    });
    connect(m_aContacto, &QAction::triggered, this, &Tk9RecepcionForm::contacto);
    connect(hoy, &QAction::triggered, this, &Tk9RecepcionForm::citasDeHoy);
    connect(otras, &QAction::triggered, this, &Tk9RecepcionForm::citasOtrasFechas);
}

void Tk9RecepcionForm::buildPanels()
{
    // The search panel holds a progress meter ranging from 0 to 100.
    m_searchPanel = panel(QStringLiteral("PanelBuscando"), this);
    auto *s = new QVBoxLayout(m_searchPanel);
    s->addWidget(label(QStringLiteral("LBuscando"), QStringLiteral("Buscando...."), m_searchPanel));
    m_meter = new QProgressBar(m_searchPanel);
    m_meter->setObjectName(QStringLiteral("MedidorBusqueda"));
    m_meter->setRange(0, 100);
    s->addWidget(m_meter);

    m_contactPanel = panel(QStringLiteral("PanelContacto"), this);
    auto *c = new QGridLayout(m_contactPanel);
    c->addWidget(new QLabel(QStringLiteral(" Contacto"), m_contactPanel), 0, 0, 1, 3);
    m_contactName = edit(QStringLiteral("EContacto"), 0, m_contactPanel);
    m_contactPhone = edit(QStringLiteral("ETelefonoContacto"), 0, m_contactPanel);
    c->addWidget(new QLabel(QStringLiteral("Contacto :"), m_contactPanel), 1, 0);
    c->addWidget(m_contactName, 1, 1, 1, 2);
    c->addWidget(new QLabel(QStringLiteral("Teléfono :"), m_contactPanel), 2, 0);
    c->addWidget(m_contactPhone, 2, 1, 1, 2);
    QPushButton *accept = button(QStringLiteral("BAceptarContacto001"), QStringLiteral("&Aceptar"), m_contactPanel);
    QPushButton *savePhone = button(QStringLiteral("BGuardarTlf012"), QStringLiteral("&Guardar Tlf."), m_contactPanel);
    c->addWidget(accept, 3, 1);
    c->addWidget(savePhone, 3, 2);
    // The two buttons differ only in the flag passed to acceptContact: true for Guardar Tlf.,
    // false for Aceptar.
    connect(accept, &QPushButton::clicked, this, [this] { acceptContact(false); });
    connect(savePhone, &QPushButton::clicked, this, [this] { acceptContact(true); });

    m_datesPanel = panel(QStringLiteral("PanelCitas"), this);
    auto *d = new QGridLayout(m_datesPanel);
    d->addWidget(new QLabel(QStringLiteral(" Citas en otras fechas "), m_datesPanel), 0, 0, 1, 3);
    m_dateFrom = new TVorelDateEdit(m_datesPanel);
    m_dateFrom->setObjectName(QStringLiteral("EFechaDesde"));
    // Both dates may be left blank, and whatever date() then returns is passed to
    // browseAppointments.
    m_dateFrom->setAllowBlank(true);
    m_dateTo = new TVorelDateEdit(m_datesPanel);
    m_dateTo->setObjectName(QStringLiteral("EFechaHasta"));
    m_dateTo->setAllowBlank(true);
    d->addWidget(new QLabel(QStringLiteral("Fecha desde :"), m_datesPanel), 1, 0);
    d->addWidget(m_dateFrom, 1, 1, 1, 2);
    d->addWidget(new QLabel(QStringLiteral("Fecha hasta :"), m_datesPanel), 2, 0);
    d->addWidget(m_dateTo, 2, 1, 1, 2);
    QPushButton *datesOk = button(QStringLiteral("BAceptarCitas001"), QStringLiteral("&Aceptar"), m_datesPanel);
    QPushButton *datesCancel = button(QStringLiteral("BCancelarCitas002"), QStringLiteral("&Cancelar"), m_datesPanel);
    d->addWidget(datesOk, 3, 1);
    d->addWidget(datesCancel, 3, 2);
    // The panel is hidden and the main area enabled again before the browse, so the browse starts
    // with the window usable.
    connect(datesOk, &QPushButton::clicked, this, [this] {
        m_datesPanel->hide();
        setMainAreaEnabled(true);
        browseAppointments(m_dateFrom->date(), m_dateTo->date(), false);
    });
    // Cancel only gives the main area back, without browsing.
    connect(datesCancel, &QPushButton::clicked, this, [this] {
        m_datesPanel->hide();
        setMainAreaEnabled(true);
    });

    m_changePanel = new ChangePanel(this);
    // Besides the main area, this also enables the menu bar again, which setMainAreaEnabled does
    // not touch.
    connect(m_changePanel, &ChangePanel::accepted, this, [this] {
        setMainAreaEnabled(true);
        m_menu->setEnabled(true);
    });
}

void Tk9RecepcionForm::placePanel(QWidget *p)
{
    // Panels are placed centred over the reception window.
    centreOver(p, this);
}

// The page area, the header, the command buttons and the tool bar, as the panels over the
// window take and give them back.
void Tk9RecepcionForm::setMainAreaEnabled(bool enabled)
{
    // The cast gives the initializer list one element type, since m_toolBar is a QToolBar pointer
    // and the others are QWidget pointers.
    for (QWidget *w : {m_pageArea, m_header, m_buttonsArea, static_cast<QWidget *>(m_toolBar)})
        w->setEnabled(enabled);
}

} // namespace k9
