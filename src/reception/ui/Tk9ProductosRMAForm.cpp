/*
 * Maintains a service-product inventory through a ServiceInventory object, m_inv, which holds the
 * mode, the shown record and the store and remove logic. Each of the ten commands appears as both
 * a tool button and an "&Archivo" menu item, kept at the same index in m_buttons and m_items.
 * setState enables each pair from availableCommands. Incluir or Modificar puts m_inv into a mode
 * and enables the fields, Grabar stores typedProduct(), and Cancelar leaves the mode. done() asks
 * for confirmation before closing in Insert or Edit mode, and the code field is read-only in Edit
 * mode.
 */
#include "reception/ui/Tk9ProductosRMAForm.h"

#include "controls/LookupCombo.h"
#include "controls/MemoVorel.h"
#include "core/Messages.h"
#include "queries/ui/LookupWindows.h"
#include "reception/ui/ReceptionWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace k9 {

using namespace receptionui;

namespace {

// The upper bound for the price field, which takes two decimals.
constexpr double kMaxPrice = 9999999999999.99;
constexpr int kTextLength = 60;
constexpr int kDescriptionLength = 100;
constexpr int kDetailLength = 255;

const QString kCaption = QStringLiteral("Listado de Inventario");

// One entry per command: the tool button's object name, the menu text with its & shortcut, and the
// hint.
struct CommandText
{
    const char *button;
    const char *item;
    const char *hint;
};

// In the order of InventoryCommand.
constexpr CommandText kCommands[kInventoryCommandCount] = {
    {"BAnterior", "&Anterior Registro", "Registro anterior"},
    {"BSiguiente", "&Siguiente Registro", "Registro siguiente"},
    {"BCancelar", "&Cancelar Operación", "Cancelar operación"},
    {"BImprimir", "&Imprimir Registros", "Imprimir registros"},
    {"BBuscar", "&Búsqueda Registros", "Búsqueda de registros"},
    {"BInsertar", "I&ncluir Registros", "Incluir registros"},
    {"BModificar", "&Modificar Registros", "Modificar registros"},
    {"BEliminar", "B&orrar Registros", "Borrar registros"},
    {"BGuardar", "&Grabar Registros", "Grabar registros"},
    {"BSalir", "&Salir", "Salir"},
};

// Assumes InventoryCommand's values run from 0 in the order of kCommands.
int index(InventoryCommand command)
{
    return static_cast<int>(command);
}

} // namespace

Tk9ProductosRMAForm::Tk9ProductosRMAForm(QWidget *parent, const QString &dataDir, const QString &rmaDir)
    : TEForm(parent, 30), m_inv(dataDir, rmaDir)
{
    setObjectName(QStringLiteral("k9ProductosRMAForm"));
    setWindowTitle(QStringLiteral("Inventario G&S"));
    // The runner is owned through the unique_ptr. chooseInBrowser uses it only through m_runner.
    m_windowRunner = std::make_unique<WindowBrowserRunner>(this);
    m_runner = m_windowRunner.get();
    buildWindow();
    // The department lookup is set up only when the categories table is active. Otherwise the
    // combo has no entries, and typedProduct falls back to the placeholder text.
    if (m_inv.categories().isActive()) {
        PrepararLookup(m_department, m_inv.categories(), QStringLiteral("FD_CODIGO"),
                       QStringLiteral("FD_CODIGO\t20\tCodigo"), QStringLiteral("FD_DESCRIPCION\t20\tDescripción"),
                       QStringLiteral("FD_CODIGO"));
        m_department->setModelColumn(1);
    }
    // Must follow buildWindow: clearFields touches every field and m_codeWatcher.
    clearFields();
}

Tk9ProductosRMAForm::~Tk9ProductosRMAForm() = default;

void Tk9ProductosRMAForm::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // buildCommands reaches the layout through layout(), so the QVBoxLayout must exist first.
    // Adding the toolbar before the fields puts it above them.
    buildCommands();
    layout->addWidget(buildFields(), 1);
    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    m_modePanel = label(QStringLiteral("PanelModo"), QString(), status);
    m_modePanel->setMinimumWidth(90);
    m_countPanel = label(QStringLiteral("PanelRegistros"), QString(), status);
    m_countPanel->setMinimumWidth(130);
    status->addPermanentWidget(m_modePanel);
    status->addPermanentWidget(m_countPanel);
    layout->addWidget(status);
}

void Tk9ProductosRMAForm::buildCommands()
{
    auto *menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("MainMenu"));
    QMenu *file = menuBar->addMenu(QStringLiteral("&Archivo"));
    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBarInventario"));
    // A null entry leaves that command with an empty action. Modificar and Salir get their own
    // lambdas below instead: modificar is also called with an entry text, and reject() goes
    // through done().
    const std::array<void (Tk9ProductosRMAForm::*)(), kInventoryCommandCount> handlers{
        &Tk9ProductosRMAForm::anterior, &Tk9ProductosRMAForm::siguiente, &Tk9ProductosRMAForm::cancelar,
        nullptr, // Imprimir does nothing
        &Tk9ProductosRMAForm::busqueda, &Tk9ProductosRMAForm::incluir, nullptr, &Tk9ProductosRMAForm::borrar,
        &Tk9ProductosRMAForm::grabar, nullptr};
    for (int i = 0; i < kInventoryCommandCount; ++i) {
        const CommandText &c = kCommands[i];
        std::function<void()> run;
        if (i == index(InventoryCommand::Modificar))
            run = [this] { modificar(); };
        else if (i == index(InventoryCommand::Salir))
            run = [this] { reject(); };
        else if (handlers[i])
            run = [this, h = handlers[i]] { (this->*h)(); };
        std::tie(m_buttons[i], m_items[i]) = toolCommand(toolBar, file, c.button, c.item, c.hint, run);
        // The separator after Grabar leaves Salir in a group of its own at the end of the menu.
        if (i == index(InventoryCommand::Grabar))
            file->addSeparator();
    }
    layout()->setMenuBar(menuBar);
    static_cast<QVBoxLayout *>(layout())->addWidget(toolBar);
}

QWidget *Tk9ProductosRMAForm::buildFields()
{
    auto *page = new QWidget(this);
    auto *grid = new QGridLayout(page);
    int row = 0;
    // Each caption sits right- and top-aligned in column 0, and its field fills column 1 for span
    // rows. For example, the detailed description takes 3 rows, so the next caption starts three
    // rows lower.
    auto add = [&](const QString &caption, QWidget *field, int span = 1) {
        grid->addWidget(new QLabel(caption, page), row, 0, Qt::AlignRight | Qt::AlignTop);
        grid->addWidget(field, row, 1, span, 1);
        row += span;
    };
    m_code = edit(QStringLiteral("ECodigo"), ServiceInventory::kCodeLength, page,
                  QStringLiteral("Indique código del producto o servicio"));
    m_department = new LookupCombo(page);
    m_department->setObjectName(QStringLiteral("CDepartamento"));
    m_description = edit(QStringLiteral("EDescripcion"), kDescriptionLength, page,
                         QStringLiteral("Descripción del producto o servicio"));
    m_subcategory = edit(QStringLiteral("Categoria"), kTextLength, page, QStringLiteral("Indique categoria"));
    m_detail = new TMemoVorel(page);
    m_detail->setObjectName(QStringLiteral("EDescripDetallada"));
    m_detail->setMaxLineas(10);
    m_detail->setToolTip(QStringLiteral("Indique descripción detallada"));
    m_detail->setTabChangesFocus(true);
    m_model = edit(QStringLiteral("EModelo"), kTextLength, page, QStringLiteral("Indique Modelo"));
    m_brand = edit(QStringLiteral("EMarca"), kTextLength, page, QStringLiteral("Marca del producto o servicio"));
    m_price = number(QStringLiteral("EPrecio"), 0, kMaxPrice, 2, page);
    m_price->setToolTip(QStringLiteral("Indique precio"));
    m_products = new QComboBox(page);
    m_products->setObjectName(QStringLiteral("ComboProductos"));
    m_products->setEnabled(false);

    add(QStringLiteral("Código :"), m_code);
    add(QStringLiteral("Departamento :"), m_department);
    add(QStringLiteral("Descripción :"), m_description);
    add(QStringLiteral("Categoría :"), m_subcategory);
    add(QStringLiteral("Descripción Detallada  :"), m_detail, 3);
    add(QStringLiteral("Modelo :"), m_model);
    add(QStringLiteral("Marca :"), m_brand);
    add(QStringLiteral("Precio :"), m_price);
    // The products combo spans both columns below the price. The stretch row after it keeps the
    // fields packed at the top.
    grid->addWidget(m_products, row++, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);

    // The field's own length of 8 keeps a code within what padding can fill.
    m_codeWatcher = new LeaveWatcher(m_code, true, [this] { codeLeft(); });
    // activated fires only on a user choice; refreshCombo also blocks signals while refilling. The
    // chosen entry text is passed to modificar, which extracts the code from it.
    connect(m_products, &QComboBox::activated, this, [this](int i) { modificar(m_products->itemText(i)); });
    return page;
}

void Tk9ProductosRMAForm::showEvent(QShowEvent *event)
{
    // Only on the first show: the OnShow command set, empty disabled fields, and the count and
    // mode panels.
    if (!wasShown()) {
        setState(InventoryState::OnShow);
        clearFields();
        setFieldsEnabled(false);
        showCount();
        showMode();
    }
    TEForm::showEvent(event);
}

void Tk9ProductosRMAForm::done(int result)
{
    // Salir and any other reject reach here. Declining either question keeps the window open in
    // its current mode.
    if (m_inv.mode() == ServiceInventory::Mode::Insert && !messages().ask(QStringLiteral("Abandonar Incluir?")))
        return;
    if (m_inv.mode() == ServiceInventory::Mode::Edit
        && !messages().ask(QStringLiteral("Salir sin guardar los cambios?")))
        return;
    TEForm::done(result);
}

void Tk9ProductosRMAForm::setState(InventoryState state)
{
    const InventoryCommands available = availableCommands(state);
    for (int i = 0; i < kInventoryCommandCount; ++i) {
        m_buttons[i]->setEnabled(available[i]);
        m_items[i]->setEnabled(available[i]);
    }
}

void Tk9ProductosRMAForm::setPressed(InventoryCommand command, bool pressed)
{
    m_buttons[index(command)]->setChecked(pressed);
}

void Tk9ProductosRMAForm::setFieldsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_code, m_department, m_description, m_subcategory, m_detail,
                                                       m_model, m_brand, m_price})
        w->setEnabled(enabled);
}

void Tk9ProductosRMAForm::clearFields()
{
    m_code->clear();
    m_codeWatcher->clearEdited();
    m_department->clearValue();
    m_department->setPlaceholderText(QString());
    for (TVorelEdit *e : {m_description, m_subcategory, m_model, m_brand})
        e->clear();
    m_detail->clear();
    m_price->SetInitText(0.0);
    // In Edit mode the code stays read-only after clearing, so it cannot change while a record is
    // being modified.
    setFieldReadOnly(m_code, m_inv.mode() == ServiceInventory::Mode::Edit);
}

void Tk9ProductosRMAForm::showProduct(const ServiceProduct &p)
{
    m_code->setText(p.code);
    m_codeWatcher->clearEdited();
    m_department->setValue(p.department);
    // A department SCategoria does not know is shown as stored.
    m_department->setPlaceholderText(m_department->currentIndex() < 0 ? p.department : QString());
    m_description->setText(p.description);
    m_subcategory->setText(p.subcategory);
    m_detail->setPlainText(p.detail);
    m_model->setText(p.model);
    m_brand->setText(p.brand);
    m_price->SetInitText(p.price);
    refreshCombo();
}

ServiceProduct Tk9ProductosRMAForm::typedProduct() const
{
    ServiceProduct p;
    p.code = m_code->text();
    const QVariant department = m_department->value();
    p.department = department.isValid() ? department.toString() : m_department->placeholderText();
    p.description = m_description->text();
    p.subcategory = m_subcategory->text();
    p.detail = m_detail->toPlainText();
    p.model = m_model->text();
    p.brand = m_brand->text();
    p.price = m_price->moneyValue();
    return p;
}

void Tk9ProductosRMAForm::showMode()
{
    m_modePanel->setText(m_inv.modeText());
    setFieldReadOnly(m_code, m_inv.mode() == ServiceInventory::Mode::Edit);
}

void Tk9ProductosRMAForm::showCount()
{
    m_countPanel->setText(m_inv.countText());
}

void Tk9ProductosRMAForm::refreshCombo()
{
    // Blocks activated so refilling cannot start modificar.
    const QSignalBlocker blocker(m_products);
    m_products->clear();
    m_products->addItems(m_inv.comboEntries());
    if (!m_inv.shownCode().isEmpty()) {
        // No break: if several entries carry the shown code, the last one stays selected.
        for (int i = 0; i < m_products->count(); ++i) {
            if (ServiceInventory::codeOfEntry(m_products->itemText(i)) == m_inv.shownCode())
                m_products->setCurrentIndex(i);
        }
    }
}

void Tk9ProductosRMAForm::codeLeft()
{
    // m_inv returns the text the code field should show after leaving it. The field is rewritten
    // only when that text differs.
    const QString shown = m_inv.codeLeft(m_code->text());
    if (shown != m_code->text())
        m_code->setText(shown);
}

QString Tk9ProductosRMAForm::chooseInBrowser()
{
    QString code;
    // code stays empty if the browser returns no choice; callers treat empty as nothing chosen.
    BuscarEnLista(*m_runner, m_inv.products(), kCaption, code, listkind::InventarioGS);
    return code;
}

void Tk9ProductosRMAForm::incluir()
{
    setState(InventoryState::AfterInsert);
    m_inv.startInsert();
    clearFields();
    setFieldsEnabled(true);
    setPressed(InventoryCommand::Incluir, true);
    showMode();
    m_code->setFocus();
}

void Tk9ProductosRMAForm::cancelar()
{
    m_inv.cancel();
    clearFields();
    setFieldsEnabled(false);
    setState(InventoryState::OnShow);
    for (QToolButton *b : m_buttons)
        b->setChecked(false);
    showMode();
}

void Tk9ProductosRMAForm::modificar(const QString &entry)
{
    // The mode is set to Edit before clearing, so the code field becomes read-only. An empty
    // choice or a record that cannot be shown falls back to cancelar.
    m_inv.startEdit();
    showMode();
    setPressed(InventoryCommand::Modificar, true);
    clearFields();
    setFieldsEnabled(true);
    const QString code = entry.isEmpty() ? chooseInBrowser() : ServiceInventory::codeOfEntry(entry);
    if (code.isEmpty()) {
        cancelar();
        return;
    }
    const std::optional<ServiceProduct> product = m_inv.show(code);
    if (!product) {
        messages().error(QStringLiteral("Error al insertar registro a modificar."));
        cancelar();
        return;
    }
    showProduct(*product);
    setState(InventoryState::RecordChosen);
    m_products->setEnabled(true);
    m_description->setFocus();
}

void Tk9ProductosRMAForm::anterior()
{
    // Moving back always leaves a next record, so Siguiente is re-enabled; Anterior stays enabled
    // only while hasPrevious holds. siguiente mirrors this.
    m_buttons[index(InventoryCommand::Siguiente)]->setEnabled(true);
    m_items[index(InventoryCommand::Siguiente)]->setEnabled(true);
    if (const std::optional<ServiceProduct> product = m_inv.previous())
        showProduct(*product);
    const bool more = m_inv.hasPrevious();
    m_buttons[index(InventoryCommand::Anterior)]->setEnabled(more);
    m_items[index(InventoryCommand::Anterior)]->setEnabled(more);
}

void Tk9ProductosRMAForm::siguiente()
{
    m_buttons[index(InventoryCommand::Anterior)]->setEnabled(true);
    m_items[index(InventoryCommand::Anterior)]->setEnabled(true);
    if (const std::optional<ServiceProduct> product = m_inv.next())
        showProduct(*product);
    const bool more = m_inv.hasNext();
    m_buttons[index(InventoryCommand::Siguiente)]->setEnabled(more);
    m_items[index(InventoryCommand::Siguiente)]->setEnabled(more);
}

void Tk9ProductosRMAForm::busqueda()
{
    // The chosen code is discarded; only the browser is shown.
    chooseInBrowser();
}

void Tk9ProductosRMAForm::borrar()
{
    setPressed(InventoryCommand::Borrar, true);
    // In Edit mode the code on screen is removed; otherwise the browser supplies it. The record is
    // shown before removal, and an empty code removes nothing.
    const QString code = m_inv.mode() == ServiceInventory::Mode::Edit ? m_code->text() : chooseInBrowser();
    if (!code.isEmpty()) {
        if (const std::optional<ServiceProduct> product = m_inv.show(code))
            showProduct(*product);
        m_inv.remove(code);
        refreshCombo();
    }
    clearFields();
    setFieldsEnabled(false);
    setPressed(InventoryCommand::Borrar, false);
    setPressed(InventoryCommand::Modificar, false);
    showCount();
}

void Tk9ProductosRMAForm::grabar()
{
    // Stored clears the fields and keeps them enabled for the next record. CodeRefused empties
    // only the code. Refused and Failed leave the typed values as they are.
    switch (m_inv.store(typedProduct())) {
    case ServiceInventory::StoreResult::Stored:
        clearFields();
        setFieldsEnabled(true);
        showMode();
        showCount();
        m_code->setFocus();
        break;
    case ServiceInventory::StoreResult::CodeRefused:
        m_code->clear();
        m_code->setFocus();
        break;
    case ServiceInventory::StoreResult::Refused:
    case ServiceInventory::StoreResult::Failed: break;
    }
}

} // namespace k9
