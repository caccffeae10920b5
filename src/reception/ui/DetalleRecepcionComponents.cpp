// The "Componentes" page of the item detail window: the item's components, browsed in the
// list or edited one at a time in the fields below it.
#include "reception/ui/Tk9DetalleRecepcionForm.h"

#include "controls/ListColumns.h"
#include "reception/ui/ReceptionWidgets.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QScrollArea>

namespace k9 {

using namespace receptionui;

namespace {

// The maximum length of the code, description and detail edits.
constexpr int kComponentTextLength = 255;

// One list row, tab-separated in the header's column order, with the quantity as a whole number.
QString componentRow(const TCompReg &c)
{
    return c.code + u'\t' + c.description + u'\t' + c.detail + u'\t' + QString::number(c.quantity);
}

} // namespace

QWidget *Tk9DetalleRecepcionForm::buildComponentsPage()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ScrollBox2"));
    scroll->setWidgetResizable(true);
    auto *box = new QWidget(scroll);
    auto *root = new QVBoxLayout(box);

    // These widths cover the first three columns; Cantidad, column 3, is right-aligned and handed
    // to the ColumnFitter, whose fit() runs after each refill.
    m_componentList = headedList(QStringLiteral("ListaComponentes"),
                                 {QStringLiteral("Código"), QStringLiteral("Descripción "), QStringLiteral("Detalle"),
                                  QStringLiteral("Cantidad")},
                                 {70, 260, 280}, &m_componentHeader, box);
    m_componentHeader->setObjectName(QStringLiteral("CabeceraComponentes"));
    m_componentList->rowDelegate()->setRightAligned({3});
    m_componentColumns = ColumnFitter::attach(m_componentList, {3});
    m_componentList->setMinimumHeight(140);
    root->addWidget(m_componentHeader);
    root->addWidget(m_componentList, 1);
    // A click (or a move with the keys) shows the component in the fields.
    connect(m_componentList, &QListWidget::currentRowChanged, this, [this](int row) {
        // While a component is being edited, moving in the list does not overwrite the fields
        // being edited.
        if (!m_components.isEditing())
            showComponent(row);
    });
    // Clicking the row that is already current emits no currentRowChanged, so the click is handled
    // separately to show that row again.
    connect(m_componentList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (!m_components.isEditing())
            showComponent(m_componentList->row(item));
    });

    auto *fields = new QGridLayout;
    m_componentCode = edit(QStringLiteral("ECodigoComp"), kComponentTextLength, box);
    m_componentQuantity = number(QStringLiteral("ECantidadComp"), 1, 999999, 0, box);
    m_componentDescription = edit(QStringLiteral("EDescripComp"), kComponentTextLength, box);
    m_componentDetail = edit(QStringLiteral("EDetalleComp"), kComponentTextLength, box);
    fields->addWidget(new QLabel(QStringLiteral("Código :"), box), 0, 0);
    fields->addWidget(m_componentCode, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Cantidad :"), box), 0, 2);
    fields->addWidget(m_componentQuantity, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("Descripción :"), box), 1, 0);
    fields->addWidget(m_componentDescription, 1, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Detalle :"), box), 2, 0);
    fields->addWidget(m_componentDetail, 2, 1, 1, 3);
    root->addLayout(fields);

    m_componentButtons = new QWidget(box);
    m_componentButtons->setObjectName(QStringLiteral("Panel2"));
    auto *buttons = new QHBoxLayout(m_componentButtons);
    m_insertComponent = button(QStringLiteral("BInsertar009"), QStringLiteral("&Insertar"), m_componentButtons);
    m_modifyComponent = button(QStringLiteral("BModificar024"), QStringLiteral("&Modificar"), m_componentButtons);
    m_deleteComponent = button(QStringLiteral("BBorrar010"), QStringLiteral("&Borrar"), m_componentButtons);
    m_saveComponent = button(QStringLiteral("BGuardar0012"), QStringLiteral("&Guardar"), m_componentButtons);
    m_cancelComponent = button(QStringLiteral("BCancelar2002"), QStringLiteral("&Cancelar"), m_componentButtons);
    for (QPushButton *b : {m_insertComponent, m_modifyComponent, m_deleteComponent})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_saveComponent);
    buttons->addWidget(m_cancelComponent);
    root->addWidget(m_componentButtons);
    connect(m_insertComponent, &QPushButton::clicked, this, &Tk9DetalleRecepcionForm::insertarComponente);
    connect(m_modifyComponent, &QPushButton::clicked, this, &Tk9DetalleRecepcionForm::modificarComponente);
    connect(m_deleteComponent, &QPushButton::clicked, this, &Tk9DetalleRecepcionForm::borrarComponente);
    connect(m_saveComponent, &QPushButton::clicked, this, &Tk9DetalleRecepcionForm::guardarComponente);
    connect(m_cancelComponent, &QPushButton::clicked, this, &Tk9DetalleRecepcionForm::cancelarComponente);

    scroll->setWidget(box);
    return scroll;
}

void Tk9DetalleRecepcionForm::refreshComponentList(int select)
{
    // The list is rebuilt from m_components every time, so it always mirrors the stored
    // components.
    m_componentList->clear();
    m_componentList->resetRows();
    for (const TCompReg &c : m_components.components())
        m_componentList->appendRow(componentRow(c));
    m_componentColumns->fit();
    // A select of -1 or out of range leaves no row chosen, and so does an empty list.
    if (select >= 0 && select < m_componentList->count() && m_componentList->hasRows())
        m_componentList->setCurrentRow(select);
}

int Tk9DetalleRecepcionForm::selectedComponent() const
{
    // A current item that is also selected is required; otherwise Modificar and Borrar pass -1 on.
    if (!m_componentList->hasRows())
        return -1;
    return m_componentList->currentItem() && m_componentList->currentItem()->isSelected()
               ? m_componentList->currentRow()
               : -1;
}

void Tk9DetalleRecepcionForm::showComponent(int row)
{
    // A row out of range, -1 included, leaves the fields untouched.
    if (row < 0 || row >= m_components.components().size())
        return;
    const TCompReg &c = m_components.components().at(row);
    m_componentCode->setText(c.code);
    m_componentQuantity->SetInitText(double(c.quantity));
    m_componentDescription->setText(c.description);
    m_componentDetail->setText(c.detail);
    // The component's user-defined values go to their controls on the Componentes page.
    m_userControls.load(UserFieldControls::Page::Componentes, c.values);
}

void Tk9DetalleRecepcionForm::clearComponentFields()
{
    m_componentCode->clear();
    // The quantity goes back to 1, the edit's minimum, rather than to blank.
    m_componentQuantity->SetInitText(1.0);
    m_componentDescription->clear();
    m_componentDetail->clear();
    // Only the memo user controls are emptied here; insertarComponente also calls resetAll on the
    // page.
    m_userControls.clearMemos(UserFieldControls::Page::Componentes);
}

// Browsing: the fields read-only, the list and Insertar, Modificar, Borrar available, the
// window's own buttons too. Editing: the other way round.
void Tk9DetalleRecepcionForm::setComponentEditing(bool editing)
{
    for (QLineEdit *e : {static_cast<QLineEdit *>(m_componentCode), static_cast<QLineEdit *>(m_componentQuantity),
                         static_cast<QLineEdit *>(m_componentDescription),
                         static_cast<QLineEdit *>(m_componentDetail)})
        setFieldReadOnly(e, !editing);
    m_userControls.setEditable(UserFieldControls::Page::Componentes, editing);
    const bool hasRows = m_componentList->hasRows();
    // The list is disabled while editing, so the selection cannot change under an open edit; it is
    // also disabled when empty.
    m_componentList->setEnabled(!editing && hasRows);
    m_insertComponent->setEnabled(!editing);
    m_modifyComponent->setEnabled(!editing && hasRows);
    m_deleteComponent->setEnabled(!editing && hasRows);
    m_saveComponent->setEnabled(editing);
    m_cancelComponent->setEnabled(editing);
    // The window's own accept and cancel buttons are disabled while a component is being edited.
    m_accept->setEnabled(!editing);
    m_cancel->setEnabled(!editing);
}

TCompReg Tk9DetalleRecepcionForm::componentFromFields() const
{
    TCompReg c;
    c.code = m_componentCode->text();
    // The quantity is read as an integer because TCompReg keeps it as a whole number.
    c.quantity = int(m_componentQuantity->integerValue());
    c.description = m_componentDescription->text();
    c.detail = m_componentDetail->text();
    c.values = m_userControls.values(UserFieldControls::Page::Componentes);
    return c;
}

void Tk9DetalleRecepcionForm::insertarComponente()
{
    // m_components decides whether an insert may start; if it refuses, the page stays as it was.
    if (!m_components.beginInsert())
        return;
    clearComponentFields();
    m_userControls.resetAll(UserFieldControls::Page::Componentes);
    setComponentEditing(true);
    m_componentCode->setFocus();
}

void Tk9DetalleRecepcionForm::modificarComponente()
{
    // The row is -1 when nothing is selected; beginModify decides, and a refusal leaves the page
    // unchanged.
    const int row = selectedComponent();
    if (!m_components.beginModify(row))
        return;
    // The fields are refilled from the stored component before editing starts.
    showComponent(row);
    setComponentEditing(true);
    m_componentCode->setFocus();
}

void Tk9DetalleRecepcionForm::guardarComponente()
{
    if (!m_components.isEditing())
        return;
    // save answers the row the component now has, and the refreshed list selects that row.
    const int row = m_components.save(componentFromFields());
    refreshComponentList(row);
    clearComponentFields();
    setComponentEditing(false);
}

void Tk9DetalleRecepcionForm::borrarComponente()
{
    // A row of -1 goes to remove as well; if remove refuses, nothing on the page changes.
    if (!m_components.remove(selectedComponent()))
        return;
    // After a delete, no row is selected.
    refreshComponentList();
    clearComponentFields();
    setComponentEditing(false);
}

void Tk9DetalleRecepcionForm::cancelarComponente()
{
    // Nothing typed into the fields is kept; they are emptied and the page returns to browsing.
    m_components.cancel();
    clearComponentFields();
    setComponentEditing(false);
}

// Closing the window: an unfinished component edit is dropped and the fields emptied.
void Tk9DetalleRecepcionForm::finishComponentEdit()
{
    // cancel is called only when an edit is open, but the fields are emptied and browsing restored
    // either way.
    if (m_components.isEditing())
        m_components.cancel();
    clearComponentFields();
    setComponentEditing(false);
}

} // namespace k9
