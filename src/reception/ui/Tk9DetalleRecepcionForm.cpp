/*
 * Builds and runs the modal window that edits one received item. The constructor opens the
 * employee table and loads the user-field definitions. It then builds the tab pages, applies the
 * layout file and finally adds the user-field controls, in that order because buildUserControls
 * looks up by name the controls the layout placed. prepare() copies a TRMAReg into the controls
 * and sets which of them can be edited. aceptar() checks the entry, writes the values back into
 * m_item and sets m_accepted. done() lets a designer-mode check veto the close and clears
 * m_accepted for any close that was not accepted.
 */
#include "reception/ui/Tk9DetalleRecepcionForm.h"

#include "controls/LookupCombo.h"
#include "controls/MemoVorel.h"
#include "controls/VorelDateEdit.h"
#include "core/CodeLists.h"
#include "core/Regional.h"
#include "data/TableHelpers.h"
#include "data/Workspace.h"
#include "reception/LayoutFile.h"
#include "reception/UserFieldDefinitions.h"
#include "reception/ui/ItemFormLayout.h"
#include "reception/ui/ReceptionWidgets.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>

#include <algorithm>

namespace k9 {

using namespace receptionui;

namespace {

// Upper bound of the advance and revision amount edits, both of which take two decimals.
constexpr double kMaxAmount = 9999999999999.99;
// Maximum length given to every single-line text edit built on the detail page.
constexpr int kTextLength = 30;
// Line limit of the two memos, physical condition and faults.
constexpr int kMemoLines = 400;

// Builds a combo that is not editable, so only listed entries can be picked; the reason and
// priority combos store their current index in the item, not their text.
QComboBox *fixedCombo(const QString &name, const QStringList &items, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(false);
    c->addItems(items);
    return c;
}

} // namespace

// Empty directory arguments fall back to the workspace's DirDatos and DirRMA. The loading message
// is hidden at the end and shown again only while prepare() fills the window.
Tk9DetalleRecepcionForm::Tk9DetalleRecepcionForm(QWidget *parent, const QString &dataDir, const QString &rmaDir)
    : TEForm(parent)
{
    setObjectName(QStringLiteral("k9DetalleRecepcionForm"));
    setWindowTitle(QStringLiteral("Detalle de Recepción"));
    // If the table does not open, loadEmployees() leaves the receiver lookup unfilled.
    AbrirTabla(m_employeeTable, QStringLiteral("SVendedores"), dataDir.isEmpty() ? paths().DirDatos : dataDir);
    m_definitions = loadUserFieldDefinitions(rmaDir.isEmpty() ? paths().DirRMA : rmaDir);
    buildWindow();
    readLayout();
    buildUserControls(m_userBox);
    loadEmployees();
    m_message->hide();
}

Tk9DetalleRecepcionForm::~Tk9DetalleRecepcionForm() = default;

void Tk9DetalleRecepcionForm::buildWindow()
{
    auto *root = new QVBoxLayout(this);
    auto *title = label(QStringLiteral("LabelTitulo1"), QStringLiteral(" Detalle Producto"), this);
    QFont big = title->font();
    big.setBold(true);
    title->setFont(big);
    m_status = label(QStringLiteral("LStatus"), QString(), this);
    auto *top = new QHBoxLayout;
    top->addWidget(title, 1);
    top->addWidget(m_status);
    root->addLayout(top);
    // Shown at the start of prepare() and hidden when it finishes.
    m_message = label(QStringLiteral("PanelMensaje"), QStringLiteral("Cargando Forma..."), this);
    m_message->setAlignment(Qt::AlignCenter);
    root->addWidget(m_message);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // Tab index 0 is the detail page; prepare() and focusField() switch back to it.
    m_pages->addTab(buildDetailPage(), QStringLiteral("Detalle"));
    m_pages->addTab(buildComponentsPage(), QStringLiteral("Componentes"));
    root->addWidget(m_pages, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_accept = button(QStringLiteral("BAceptar001"), QStringLiteral("&Aceptar"), this);
    m_cancel = button(QStringLiteral("BCancelar002"), QStringLiteral("&Cancelar"), this);
    buttons->addWidget(m_accept);
    buttons->addWidget(m_cancel);
    root->addLayout(buttons);
    connect(m_accept, &QPushButton::clicked, this, &Tk9DetalleRecepcionForm::aceptar);
    connect(m_cancel, &QPushButton::clicked, this, &Tk9DetalleRecepcionForm::cancelar);
    resize(760, 620);
}

QWidget *Tk9DetalleRecepcionForm::buildDetailPage()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    scroll->setWidgetResizable(true);
    auto *box = new QWidget(scroll);
    auto *grid = new QGridLayout(box);
    int row = 0;
    // Each logical column takes two grid columns, caption then control. For example, column 1 puts
    // the caption at grid column 2 and the control at 3. Because row is captured by reference,
    // each call uses the row current at that moment.
    auto add = [&](const QString &caption, QWidget *control, int column = 0, int span = 1) {
        grid->addWidget(new QLabel(caption, box), row, column * 2);
        grid->addWidget(control, row, column * 2 + 1, 1, span);
    };

    m_employee = new LookupCombo(box);
    m_employee->setObjectName(QStringLiteral("LookUpComboEmp"));
    m_receptionDate = new TVorelDateEdit(box);
    m_receptionDate->setObjectName(QStringLiteral("EFechaProductos"));
    m_receptionDate->setAllowBlank(true);
    add(QStringLiteral("Recibido Por :"), m_employee);
    // The caption add() just placed at column 0 of this row is the only caption given an object
    // name.
    grid->itemAtPosition(row, 0)->widget()->setObjectName(QStringLiteral("Label1"));
    add(QStringLiteral("Recepción :"), m_receptionDate, 1);
    ++row;
    m_advance = number(QStringLiteral("EMonto1"), 0, kMaxAmount, 2, box);
    m_revision = number(QStringLiteral("EMonto2"), 0, kMaxAmount, 2, box);
    m_revision->setToolTip(QStringLiteral("Monto revisión"));
    add(QStringLiteral("Adelanto :"), m_advance);
    add(QStringLiteral("Costo Revisón :"), m_revision, 1);
    ++row;
    m_department = edit(QStringLiteral("EDepartamentoProducto"), kTextLength, box, QStringLiteral("Indique origen"));
    m_subcategory = edit(QStringLiteral("ECategoriaProducto"), kTextLength, box);
    add(QStringLiteral("Departamento :"), m_department);
    add(QStringLiteral("Categoría :"), m_subcategory, 1);
    ++row;
    m_description = edit(QStringLiteral("EDescripProductos"), kTextLength, box);
    m_brand = edit(QStringLiteral("EMarcaProducto"), kTextLength, box);
    add(QStringLiteral("Descripción :"), m_description);
    add(QStringLiteral("Marca :"), m_brand, 1);
    ++row;
    m_reason = fixedCombo(QStringLiteral("ComboBRazon"), reasonTexts(), box);
    m_priority = fixedCombo(QStringLiteral("ComboBPrioridad"), itemPriorityTexts(), box);
    add(QStringLiteral("Razon Rep. :"), m_reason);
    add(QStringLiteral("Prioridad :"), m_priority, 1);
    ++row;

    // Each button's id is its index in modes, so receivedAs is 0 for Garantia, 1 for Servicio and
    // 2 for Ambos. prepare() checks button(receivedAs), and aceptar() reads checkedId(), which is
    // -1 when no button is checked.
    m_modeBox = new QGroupBox(QStringLiteral(" Modo "), box);
    m_modeBox->setObjectName(QStringLiteral("RGStatusProducto"));
    m_modeButtons = new QButtonGroup(m_modeBox);
    auto *modeRow = new QHBoxLayout(m_modeBox);
    const QStringList modes{QStringLiteral("Garantia"), QStringLiteral("Servicio"), QStringLiteral("Ambos")};
    for (int i = 0; i < modes.size(); ++i) {
        auto *r = new QRadioButton(modes[i], m_modeBox);
        r->setObjectName(QStringLiteral("RGStatusProducto%1").arg(i));
        m_modeButtons->addButton(r, i);
        modeRow->addWidget(r);
    }
    // Choosing a mode replaces the revision amount with that mode's default.
    connect(m_modeButtons, &QButtonGroup::idClicked, this, &Tk9DetalleRecepcionForm::onModeClicked);
    grid->addWidget(m_modeBox, row, 0, 1, 4);
    ++row;

    // Read-only: updateDaysLeft() computes it from the expiry date.
    m_daysLeft = number(QStringLiteral("ETiempoProducto"), 0, 999999, 0, box);
    setFieldReadOnly(m_daysLeft, true);
    auto *daysRow = new QHBoxLayout;
    daysRow->addWidget(m_daysLeft);
    daysRow->addWidget(new QLabel(QStringLiteral("días"), box));
    grid->addWidget(new QLabel(QStringLiteral("Garantia :"), box), row, 0);
    grid->addLayout(daysRow, row, 1);
    m_expiry = new TVorelDateEdit(box);
    m_expiry->setObjectName(QStringLiteral("EFechaVenceProd"));
    m_expiry->setAllowBlank(true);
    // Any change of the expiry text, whether typed, setDate() or clear(), recomputes the days
    // left.
    connect(m_expiry, &QLineEdit::textChanged, this, &Tk9DetalleRecepcionForm::updateDaysLeft);
    add(QStringLiteral("Vence en :"), m_expiry, 1);
    ++row;
    m_serial = edit(QStringLiteral("ESerialProducto"), kTextLength, box);
    // The quantity is never below 1.
    m_quantity = number(QStringLiteral("ECantidadProductos"), 1, 99999, 0, box);
    add(QStringLiteral("Serial :"), m_serial);
    add(QStringLiteral("Cantidad :"), m_quantity, 1);
    ++row;
    m_invoice = edit(QStringLiteral("EFacturaDoc"), kTextLength, box);
    add(QStringLiteral("Factura :"), m_invoice);
    m_hour = new QLineEdit(box);
    m_hour->setObjectName(QStringLiteral("MaskEHora"));
    // Blank positions show as '_'; onHourLeft() turns them into spaces before normalizing.
    m_hour->setInputMask(QStringLiteral("99:99;_"));
    m_hour->setText(QStringLiteral("12:00"));
    m_hour->setToolTip(QStringLiteral("Indique hora de aviso"));
    // When focus leaves the hour edit, its text is normalized.
    new LeaveWatcher(m_hour, false, [this] { onHourLeft(); });
    m_ampm = fixedCombo(QStringLiteral("CHoraampm"), {QStringLiteral("A.M."), QStringLiteral("P.M.")}, box);
    m_ampm->setToolTip(QStringLiteral("Indique hora de aviso"));
    auto *hourRow = new QHBoxLayout;
    hourRow->addWidget(m_hour);
    hourRow->addWidget(m_ampm);
    grid->addWidget(new QLabel(QStringLiteral("Aviso :"), box), row, 2);
    grid->addLayout(hourRow, row, 3);
    ++row;

    m_condition = new TMemoVorel(box);
    m_condition->setObjectName(QStringLiteral("MDetalleProducto"));
    m_condition->setMaxLineas(kMemoLines);
    m_faults = new TMemoVorel(box);
    m_faults->setObjectName(QStringLiteral("MDetalleProducto2"));
    m_faults->setMaxLineas(kMemoLines);
    grid->addWidget(new QLabel(QStringLiteral("Condiciones Físicas :"), box), row, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Fallas :"), box), row, 2, 1, 2);
    ++row;
    grid->addWidget(m_condition, row, 0, 1, 2);
    grid->addWidget(m_faults, row, 2, 1, 2);
    ++row;

    auto *outside = new QGroupBox(QStringLiteral("Producto de Terceros"), box);
    outside->setObjectName(QStringLiteral("GroupBox1"));
    m_outsideParty = new QCheckBox(QStringLiteral("Producto de Terceros"), outside);
    m_outsideParty->setObjectName(QStringLiteral("CheckBTerceros"));
    (new QHBoxLayout(outside))->addWidget(m_outsideParty);
    grid->addWidget(outside, row, 0, 1, 4);
    ++row;

    // Holds the user-field controls that the layout did not place; buildUserControls() fills it
    // and hides it when empty.
    m_userBox = new QGroupBox(box);
    m_userBox->setObjectName(QStringLiteral("GroupBoxCampos"));
    grid->addWidget(m_userBox, row, 0, 1, 4);
    ++row;
    // The stretch row below the last control keeps the rows packed at the top.
    grid->setRowStretch(row, 1);
    scroll->setWidget(box);
    return scroll;
}

// The pages are placed by geometry, then the layout file creates, places and fills in the
// controls it describes.
void Tk9DetalleRecepcionForm::readLayout()
{
    // Both pages switch to placement by geometry before the layout file places controls on them.
    for (const char *page : {"ScrollBox1", "ScrollBox2"})
        itemlayout::placeByGeometry(findChild<QScrollArea *>(QString::fromLatin1(page)));
    LayoutFile file;
    const QString dir = paths().DirFormaConfig;
    // Without an existing DirFormaConfig no file is read, and apply() runs with a LayoutFile left
    // as default-constructed.
    if (!dir.isEmpty() && QDir(dir).exists()) {
        const QString path = itemLayoutPath(dir);
        // A missing layout file is created empty, so a first run reads an empty file instead of
        // failing on a missing one.
        if (QFile empty(path); !empty.exists())
            empty.open(QIODevice::WriteOnly);
        QString error;
        // A read error is only logged; the layout is still applied with what the file holds.
        if (!LayoutFile::read(path, file, &error))
            qWarning("%s", qPrintable(error));
    }
    m_unknownSections = itemlayout::apply(this, file);
}

// Each user-defined field whose control is in use is shown by the control of that name the
// layout placed, in that control's kind; without one, the built-in layout shows it in the kind
// its type starts with.
void Tk9DetalleRecepcionForm::buildUserControls(QWidget *detailBox)
{
    auto *form = new QGridLayout(detailBox);
    int row = 0;
    QWidget *componentsPage = findChild<QWidget *>(QStringLiteral("ScrollBox2"));
    // Iterated by reference because each definition's controlKind is written back.
    for (UserFieldDefinition &d : m_definitions) {
        if (!d.inUse || d.control.isEmpty())
            continue;
        QWidget *w = findChild<QWidget *>(d.control);
        int kind = itemlayout::kindOf(w);
        // A control with this name that cannot hold a value drops the field: it is not added to
        // m_userControls and its controlKind is left as it was.
        if (w && !kindHoldsValue(kind))
            continue; // a control of that name that holds no value
        const bool placed = w != nullptr;
        // With no control of this name, one is created in the built-in box, in the default kind
        // for the field's type, and marked as added.
        if (!placed) {
            kind = defaultControlKind(d.type);
            w = UserFieldControls::create(kind, d.control, d.title, d.message, detailBox);
            itemlayout::markAdded(w, kind);
        }
        d.controlKind = kind;
        // No more than its column keeps ("Alfanumérico": 40).
        if (auto *edit = qobject_cast<QLineEdit *>(w); edit && kind == ControlKind::Edit && userFieldValueLimit(d.type) > 0)
            edit->setMaxLength(userFieldValueLimit(d.type));
        // A control under ScrollBox2 belongs to the Componentes page. Created controls live in the
        // built-in box, so they belong to Detalle.
        const bool onComponents = componentsPage && componentsPage->isAncestorOf(w);
        m_userControls.add({d, kind, w, onComponents ? UserFieldControls::Page::Componentes : UserFieldControls::Page::Detalle});
        // Controls the layout placed keep their position; only created ones go into the grid.
        if (placed)
            continue;
        // Check boxes get no caption in column 0; every other kind gets its title followed by "
        // :".
        if (kind != ControlKind::CheckBox)
            form->addWidget(new QLabel(d.title + QStringLiteral(" :"), detailBox), row, 0);
        form->addWidget(w, row, 1);
        ++row;
    }
    // row counts created controls only, so the box is hidden when the layout placed every field or
    // no field is in use.
    detailBox->setVisible(row > 0);
    if (row == 0)
        return;
    // The built-in box grows to its controls, and its page to the box.
    const QSize hint = detailBox->sizeHint();
    // The width never shrinks and the height becomes the hinted one.
    detailBox->resize(std::max(detailBox->width(), hint.width()), hint.height());
    if (QWidget *page = detailBox->parentWidget()) {
        const QRect g = detailBox->geometry();
        // The page keeps room for the box plus an 8-pixel margin. For example, a box ending at x
        // 500 and y 700 gives a minimum of at least 508 by 708, while a larger existing minimum is
        // kept.
        page->setMinimumSize(page->minimumSize().expandedTo(QSize(g.right() + 8, g.bottom() + 8)));
    }
}

void Tk9DetalleRecepcionForm::loadEmployees()
{
    if (!m_employeeTable.isActive())
        return;
    // FV_CODIGO is the key, so setValue() and value() work with the employee code, while the list
    // shows the description and code columns.
    PrepararLookup(m_employee, m_employeeTable, QStringLiteral("FV_CODIGO"),
                   QStringLiteral("FV_DESCRIPCION\t20\tDescripción\t"), QStringLiteral("FV_CODIGO\t20\tCodigo\t"),
                   QStringLiteral("FV_CODIGO"));
}

// One record per definition, including definitions that are not in use.
QList<TRegistro> Tk9DetalleRecepcionForm::registros() const
{
    QList<TRegistro> list;
    for (const UserFieldDefinition &d : m_definitions)
        list << d.registro();
    return list;
}

int Tk9DetalleRecepcionForm::daysLeft() const
{
    return int(m_daysLeft->integerValue());
}

void Tk9DetalleRecepcionForm::selectEmployee(const QString &code)
{
    m_employee->setValue(code);
}

// Fields of the item that this window does not show stay in m_item, so aceptar() hands them back
// unchanged.
void Tk9DetalleRecepcionForm::prepare(const TRMAReg &item, ItemMode mode, bool editable, const QString &statusText)
{
    m_item = item;
    m_mode = mode;
    m_editable = editable;
    // Reset so that the result of a previous accepted run cannot carry over.
    m_accepted = false;
    m_status->setText(statusText);
    m_message->show();

    // The notice hour starts at the current time.
    const NoticeHour hour = noticeHourAt(QTime::currentTime());
    m_hour->setText(hour.text);
    m_ampm->setCurrentIndex(hour.pm ? 1 : 0);

    m_receptionDate->setDate(item.receptionDate.date());
    m_advance->SetInitText(item.advance);
    m_department->setText(item.category);
    m_subcategory->setText(item.subcategory);
    m_description->setText(item.description);
    m_brand->setText(item.brand);
    m_quantity->SetInitText(double(itemQuantity(item.quantity)));
    // A blank serial is shown as "S/N".
    m_serial->setText(item.serial.trimmed().isEmpty() ? QStringLiteral("S/N") : item.serial);
    m_condition->setPlainText(item.condition);
    m_faults->setPlainText(item.faults);
    m_invoice->setText(item.invoice);
    // If receivedAs matches no button id, the button checked before stays checked.
    if (QAbstractButton *b = m_modeButtons->button(item.receivedAs))
        b->setChecked(true);
    // clear() fires textChanged, which runs updateDaysLeft(); the next line then sets the days
    // explicitly to 0.
    m_expiry->clear();
    m_daysLeft->SetInitText(0.0);
    selectEmployee(item.receiverCode);
    // This is the mode's default revision amount; an existing item overwrites it with its stored
    // amount.
    m_revision->SetInitText(revisionForMode(item.receivedAs));

    // An existing item loads its revision amount, expiry, components and Detalle user fields. A
    // new item keeps the expiry clear, has no components and resets the user controls on both
    // pages.
    if (mode == ItemMode::Existing) {
        m_revision->SetInitText(item.revisionAmount);
        m_reason->setCurrentIndex(item.reason);
        m_priority->setCurrentIndex(item.priority);
        // setDate() fires textChanged, so the days left are computed from the stored expiry.
        m_expiry->setDate(item.warrantyExpiry.date());
        m_outsideParty->setChecked(item.outsideParty);
        // If the stored receiver code is not in the list, the first employee is selected.
        if (m_employee->currentIndex() < 0 && m_employee->count() > 0)
            m_employee->setCurrentIndex(0);
        m_components.setComponents(item.components);
        m_userControls.resetAll(UserFieldControls::Page::Detalle);
        m_userControls.load(UserFieldControls::Page::Detalle, item.userFields);
    } else {
        m_reason->setCurrentIndex(item.reason);
        m_priority->setCurrentIndex(item.priority);
        m_outsideParty->setChecked(item.outsideParty);
        m_components.setComponents({});
        m_userControls.resetAll(UserFieldControls::Page::Detalle);
        m_userControls.resetAll(UserFieldControls::Page::Componentes);
    }
    // The components page starts with its list refreshed, its fields cleared and editing off.
    refreshComponentList();
    clearComponentFields();
    setComponentEditing(false);

    m_message->hide();
    m_pages->setCurrentIndex(0);
    if (auto *scroll = qobject_cast<QScrollArea *>(m_pages->widget(0)))
        scroll->ensureVisible(0, 0);
    // Runs last so it sees the new mode and editable flag.
    applyEditable();
}

bool Tk9DetalleRecepcionForm::run(const TRMAReg &item, ItemMode mode, bool editable, const QString &statusText)
{
    prepare(item, mode, editable, statusText);
    // exec() blocks until done(); m_accepted is true only if aceptar() completed.
    exec();
    return m_accepted;
}

void Tk9DetalleRecepcionForm::applyEditable()
{
    // Fields become read-only only for an existing item that is not editable. The mode box,
    // outside-party flag and component buttons follow m_editable alone, so a non-editable
    // insertion keeps its text fields writable but disables those.
    const bool readOnly = m_mode == ItemMode::Existing && !m_editable;
    for (QLineEdit *e : {static_cast<QLineEdit *>(m_receptionDate), static_cast<QLineEdit *>(m_advance),
                         static_cast<QLineEdit *>(m_revision), static_cast<QLineEdit *>(m_department),
                         static_cast<QLineEdit *>(m_subcategory), static_cast<QLineEdit *>(m_description),
                         static_cast<QLineEdit *>(m_brand), static_cast<QLineEdit *>(m_expiry),
                         static_cast<QLineEdit *>(m_serial), static_cast<QLineEdit *>(m_quantity),
                         static_cast<QLineEdit *>(m_invoice), m_hour})
        setFieldReadOnly(e, readOnly);
    setFieldReadOnly(m_condition, readOnly);
    setFieldReadOnly(m_faults, readOnly);
    for (QWidget *combo : {static_cast<QWidget *>(m_reason), static_cast<QWidget *>(m_priority),
                           static_cast<QWidget *>(m_employee), static_cast<QWidget *>(m_ampm)})
        combo->setEnabled(!readOnly);
    m_modeBox->setEnabled(m_editable);
    m_outsideParty->setEnabled(m_editable);
    m_componentButtons->setEnabled(m_editable);
    m_userControls.setEditable(UserFieldControls::Page::Detalle, !readOnly);
}

void Tk9DetalleRecepcionForm::updateDaysLeft()
{
    m_daysLeft->SetInitText(double(warrantyDaysLeft(m_expiry->date(), QDate::currentDate())));
}

void Tk9DetalleRecepcionForm::onModeClicked(int mode)
{
    // A click discards any revision amount typed for the previous mode.
    m_revision->SetInitText(revisionForMode(mode));
}

void Tk9DetalleRecepcionForm::onHourLeft()
{
    m_hour->setText(normalizedNoticeHour(m_hour->displayText().replace(u'_', u' ')));
}

// Every target is on the detail page, so that page is shown before focusing.
void Tk9DetalleRecepcionForm::focusField(ItemDetailField field)
{
    QWidget *target = nullptr;
    switch (field) {
    case ItemDetailField::Revision: target = m_revision; break;
    case ItemDetailField::Receiver: target = m_employee; break;
    case ItemDetailField::ReceptionDate: target = m_receptionDate; break;
    case ItemDetailField::Serial: target = m_serial; break;
    case ItemDetailField::Condition: target = m_condition; break;
    case ItemDetailField::Faults: target = m_faults; break;
    case ItemDetailField::None: break;
    }
    if (target) {
        m_pages->setCurrentIndex(0);
        target->setFocus();
    }
}

// Turning the mode off only clears the flag; frozen layouts and drop acceptance stay.
void Tk9DetalleRecepcionForm::setDesignerMode(bool on)
{
    m_designerMode = on;
    if (!on)
        return;
    m_status->setText(QStringLiteral("Modo Cofiguración"));
    for (const char *page : {"ScrollBox1", "ScrollBox2"}) {
        if (auto *scroll = findChild<QScrollArea *>(QString::fromLatin1(page)); scroll && scroll->widget())
            itemlayout::freezeLayouts(scroll->widget());
    }
    setAcceptDrops(true);
}

void Tk9DetalleRecepcionForm::aceptar()
{
    // In designer mode no check runs and the window closes as rejected, so m_item keeps what
    // prepare() set.
    if (m_designerMode) {
        done(Rejected);
        return;
    }
    ItemDetailEntry entry;
    entry.revision = m_revision->moneyValue();
    entry.receivedAs = m_modeButtons->checkedId();
    // A receiver counts only when an entry is selected and its text is not empty.
    entry.hasReceiver = m_employee->currentIndex() >= 0 && !m_employee->currentText().isEmpty();
    entry.receptionDate = m_receptionDate->date();
    entry.serial = m_serial->text();
    entry.condition = m_condition->toPlainText();
    entry.faults = m_faults->toPlainText();
    // The first failing field gets focus and the window stays open.
    const ItemDetailField failed = checkItemDetail(entry);
    if (failed != ItemDetailField::None) {
        focusField(failed);
        return;
    }

    TRMAReg &item = m_item;
    item.receiverCode = m_employee->value().toString();
    item.receiverName = m_employee->currentIndex() >= 0 ? m_employee->currentText() : QString();
    // Blank or invalid dates are stored as a null QDateTime, and valid ones as the start of that
    // day.
    item.receptionDate = entry.receptionDate.isValid() ? entry.receptionDate.startOfDay() : QDateTime();
    item.advance = m_advance->moneyValue();
    item.revisionAmount = entry.revision;
    item.category = m_department->text();
    item.subcategory = m_subcategory->text();
    item.description = m_description->text();
    item.brand = m_brand->text();
    item.reason = m_reason->currentIndex();
    item.priority = m_priority->currentIndex();
    item.receivedAs = entry.receivedAs;
    const QDate expiry = m_expiry->date();
    item.warrantyExpiry = expiry.isValid() ? expiry.startOfDay() : QDateTime();
    item.serial = entry.serial;
    item.quantity = int(m_quantity->integerValue());
    item.condition = entry.condition;
    item.faults = entry.faults;
    item.invoice = m_invoice->text();
    item.outsideParty = m_outsideParty->isChecked();
    item.components = m_components.components();
    item.userFields = m_userControls.values(UserFieldControls::Page::Detalle);
    // Set before done() so that the accepted close keeps it; done() clears it for any other
    // result.
    m_accepted = true;
    finishComponentEdit();
    done(Accepted);
}

void Tk9DetalleRecepcionForm::cancelar()
{
    done(Rejected);
}

void Tk9DetalleRecepcionForm::done(int result)
{
    // In designer mode the check can veto any close, accepted or not, and the window then stays
    // open.
    if (m_designerMode && m_closeCheck && !m_closeCheck())
        return;
    // A close that was not accepted also ends component editing, which aceptar() already did for
    // an accepted one.
    if (result != Accepted || !m_accepted) {
        m_accepted = false;
        finishComponentEdit();
    }
    TEForm::done(result);
}

} // namespace k9
