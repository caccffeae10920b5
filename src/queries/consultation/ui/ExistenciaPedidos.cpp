// The "Pedidos" page of the stock window: the order sheet and its row editor (ItemsPanel).
#include "queries/consultation/ui/TExistenciaInvk9Form.h"

#include "controls/ListColumns.h"
#include "controls/ListRowDelegate.h"
#include "controls/LookupCombo.h"
#include "controls/VorelList.h"
#include "controls/VorelNumberEdit.h"
#include "reception/ui/ReceptionWidgets.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

namespace k9 {

using namespace receptionui;

namespace {

// The order list's column indices; placeEditor lays the editor's fields in this same order.
enum Section { CodeSection, DescriptionSection, StockSection, DetailedSection, QuantitySection };

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A right-aligned read-only field that never takes focus, for the editor's stock figures.
QLineEdit *stockField(const QString &name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFieldReadOnly(e, true);
    return e;
}

} // namespace

QWidget *TExistenciaInvk9Form::buildOrderPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabPedidos"));
    m_deposit2 = new QLineEdit(page);
    m_deposit2->setObjectName(QStringLiteral("EDep2"));
    m_deposit2->setFocusPolicy(Qt::NoFocus);
    setFieldReadOnly(m_deposit2, true);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Deposito :"), page));
    top->addWidget(m_deposit2, 1);

    m_sheetPanel = new QWidget(page);
    m_sheetPanel->setObjectName(QStringLiteral("PanelPedido"));
    m_orderList = headedList(QStringLiteral("ListaPedido"),
                             {QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Existencia"),
                              QStringLiteral("Existencia Detallada"), QStringLiteral("Cantidad")},
                             {110, 341, 150, 150, 150}, &m_orderHeader, m_sheetPanel);
    m_orderHeader->setObjectName(QStringLiteral("HederPedido"));
    m_orderList->rowDelegate()->setRightAligned({StockSection, DetailedSection, QuantitySection});
    // The three figure columns are kept whole when the sheet narrows.
    m_orderColumns = ColumnFitter::attach(m_orderList, {StockSection, DetailedSection, QuantitySection});
    // The editor's fields follow the columns.
    connect(m_orderHeader, &QHeaderView::sectionResized, this, [this] { placeEditor(); });
    auto *sheet = new QVBoxLayout(m_sheetPanel);
    sheet->setContentsMargins(0, 0, 0, 0);
    sheet->setSpacing(0);
    sheet->addWidget(m_orderHeader);
    sheet->addWidget(m_orderList, 1);
    // The editor needs the list: it is parented on the list's viewport.
    buildEditor();

    m_orderCount = label(QStringLiteral("LReg2"), QStringLiteral("0"), page);
    auto *count = new QHBoxLayout;
    count->addStretch(1);
    count->addWidget(new QLabel(QStringLiteral("Registro :"), page));
    count->addWidget(m_orderCount);

    auto *v = new QVBoxLayout(page);
    v->addLayout(top);
    v->addWidget(m_sheetPanel, 1);
    v->addLayout(count);

    // The list's filter catches Enter; the viewport's catches resizes, which move the editor.
    m_orderList->installEventFilter(this);
    m_orderList->viewport()->installEventFilter(this);
    connect(m_orderList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { openEditor(m_orderList->row(item)); });
    // A row change opens the editor on the new row only while it is shown.
    connect(m_orderList, &QListWidget::currentRowChanged, this, [this](int row) {
        // The editor follows the row drawn selected.
        if (m_editor->isVisible() && row >= 0 && row != m_editorRow)
            openEditor(row);
    });
    // Scrolling moves the editor with its row.
    connect(m_orderList->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeEditor(); });
    return page;
}

void TExistenciaInvk9Form::buildEditor()
{
    // A child of the viewport, so placeEditor's row rectangles are in the editor's own
    // coordinates.
    m_editor = panel(QStringLiteral("ItemsPanel"), m_orderList->viewport());
    m_editor->setFrameShape(QFrame::NoFrame);
    m_codeCombo = new LookupCombo(m_editor);
    m_codeCombo->setObjectName(QStringLiteral("CBCodProd"));
    m_codeCombo->setEditable(true);
    m_codeCombo->setInsertPolicy(QComboBox::NoInsert);
    // With no completer and no insertion, the typed text stays as typed and codeChosen resolves
    // it.
    m_codeCombo->setCompleter(nullptr);
    m_descCombo = new LookupCombo(m_editor);
    m_descCombo->setObjectName(QStringLiteral("CBDesProd"));
    m_stockField = stockField(QStringLiteral("EExist"), m_editor);
    m_detailedField = stockField(QStringLiteral("EExistD"), m_editor);
    // The quantity starts at 0 to OrderSheet::kMaxQuantity with 2 decimals; showEntry resets the
    // decimals for each product.
    m_quantity = number(QStringLiteral("ECantidad"), 0, OrderSheet::kMaxQuantity, 2, m_editor);
    // These filters bring the keys of both combos, the code's line edit and the quantity to
    // editorKey.
    for (QWidget *w : {static_cast<QWidget *>(m_codeCombo), static_cast<QWidget *>(m_codeCombo->lineEdit()),
                       static_cast<QWidget *>(m_descCombo), static_cast<QWidget *>(m_quantity)})
        w->installEventFilter(this);

    // A code typed or chosen, or a description chosen: the other combo, the stock and the
    // quantity's decimals follow at once.
    connect(m_codeCombo->lineEdit(), &QLineEdit::textEdited, this, [this] { codeChosen(false); });
    connect(m_codeCombo, &LookupCombo::valueChanged, this, [this] { codeChosen(false); });
    connect(m_descCombo, &LookupCombo::valueChanged, this, [this] { codeChosen(true); });
}

void TExistenciaInvk9Form::loadProductCombos()
{
    if (!m_products.isActive())
        return;
    // Both combos are keyed on FI_CODIGO: the code combo lists code then description, the
    // description combo the reverse.
    PrepararLookup(m_codeCombo, m_products, QStringLiteral("FI_CODIGO"), QStringLiteral("FI_CODIGO\t20\tCódigo\tT"),
                   QStringLiteral("FI_DESCRIPCION\t30\tDescripción\tT"), QStringLiteral("FI_CODIGO"));
    PrepararLookup(m_descCombo, m_products, QStringLiteral("FI_CODIGO"),
                   QStringLiteral("FI_DESCRIPCION\t20\tDescripción\tT"), QStringLiteral("FI_CODIGO\t20\tCódigo\tT"),
                   QStringLiteral("FI_CODIGO"));
    // Cleared with signals blocked, so codeChosen does not run.
    const QSignalBlocker a(m_codeCombo);
    const QSignalBlocker b(m_descCombo);
    m_codeCombo->clearValue();
    m_codeCombo->clearEditText();
    m_descCombo->clearValue();
}

QString TExistenciaInvk9Form::sheetRowText(const TExistencia &row) const
{
    // A row whose rowState is -1 shows as five empty columns.
    if (row.rowState == -1)
        return QStringLiteral("\t\t\t\t");
    return row.code + u'\t' + row.description + u'\t' + StockSearch::figureText(row, row.stock) + u'\t'
           + StockSearch::figureText(row, row.detailedStock) + u'\t' + StockSearch::figureText(row, row.quantity);
}

void TExistenciaInvk9Form::showSheet(int selected)
{
    // Blocked while refilling, so the currentRowChanged handler does not reopen the editor.
    const QSignalBlocker blocker(m_orderList);
    m_orderList->clear();
    for (const TExistencia &row : m_sheet->rows())
        m_orderList->addItem(sheetRowText(row));
    m_orderList->setEnabled(true);
    // Clamped to the rows shown, e.g. 7 with inputRow 4 gives 4, and -1 gives 0.
    m_orderList->setCurrentRow(qBound(0, selected, m_sheet->inputRow()));
    m_orderCount->setText(m_sheet->countText());
    m_orderColumns->fit();
}

void TExistenciaInvk9Form::openEditor(int row)
{
    // Rows 0 to inputRow can be edited; any other row does nothing.
    if (row < 0 || row > m_sheet->inputRow())
        return;
    m_editorRow = row;
    {
        // Blocked so the currentRowChanged handler does not call openEditor again.
        const QSignalBlocker blocker(m_orderList);
        m_orderList->setCurrentRow(row);
    }
    m_entry = m_sheet->entryOf(row);
    {
        const QSignalBlocker a(m_codeCombo);
        const QSignalBlocker b(m_descCombo);
        m_codeCombo->setValue(m_entry.code);
        m_codeCombo->setEditText(m_entry.code);
        m_descCombo->setValue(m_entry.code);
    }
    showEntry();
    // Set after showEntry, so the row's quantity is shown with the entry's decimals.
    m_quantity->SetInitText(m_sheet->rows()[row].quantity);
    m_editor->setEnabled(true);
    placeEditor();
    m_editor->show();
    m_editor->raise();
    m_codeCombo->setFocus(Qt::OtherFocusReason);
    m_codeCombo->lineEdit()->selectAll();
}

void TExistenciaInvk9Form::hideEditor(bool focusList)
{
    // The list first: hiding the editor with the focus in it would send the focus elsewhere.
    if (focusList)
        m_orderList->setFocus(Qt::OtherFocusReason);
    m_editor->hide();
    m_editor->setEnabled(false);
}

// Over the row being edited, its fields in the header's columns, as wide as the list's box.
void TExistenciaInvk9Form::placeEditor()
{
    // Nothing to place when no row is edited (-1) or the row is beyond the list.
    if (m_editorRow < 0 || m_editorRow >= m_orderList->count())
        return;
    const QRect rowRect = m_orderList->visualItemRect(m_orderList->item(m_editorRow));
    // At least as tall as the code combo wants, even over a shorter row.
    const int height = qMax(rowRect.height(), m_codeCombo->sizeHint().height());
    m_editor->setGeometry(0, rowRect.top(), m_orderList->viewport()->width(), height);
    const QList<QWidget *> fields{m_codeCombo, m_descCombo, m_stockField, m_detailedField, m_quantity};
    for (int section = 0; section < fields.size(); ++section) {
        const int left = m_orderHeader->sectionViewportPosition(section);
        // sectionViewportPosition follows horizontal scrolling, so each field stays under its
        // header section.
        fields[section]->setGeometry(left, 0, m_orderHeader->sectionSize(section), height);
    }
}

void TExistenciaInvk9Form::codeChosen(bool fromDescription)
{
    // Only what the user changes: the program's own settings are made with signals blocked.
    const QString code = fromDescription ? m_descCombo->value().toString()
                                         : m_codeCombo->lineEdit()->text();
    m_entry = m_sheet->entryFor(code);
    {
        const QSignalBlocker a(m_codeCombo);
        const QSignalBlocker b(m_descCombo);
        // The description always follows. The code combo is set only when the description drove
        // the change, so text being typed in the code is not overwritten.
        m_descCombo->setValue(m_entry.code);
        if (fromDescription) {
            m_codeCombo->setValue(m_entry.code);
            m_codeCombo->setEditText(m_entry.code);
        }
    }
    showEntry();
}

void TExistenciaInvk9Form::showEntry()
{
    m_stockField->setText(m_entry.stockText());
    m_detailedField->setText(m_entry.detailedText());
    TVorelNumberObject *o = m_quantity->VorelNumberObject();
    // Integer input for a product without decimals, real otherwise; e.g. with 2 decimals, 3.455 is
    // rounded half-up to 3.46.
    o->setTipoDato(m_entry.decimals() > 0 ? TDato::Reales : TDato::Entero);
    o->setDecimales(m_entry.decimals());
    m_quantity->SetInitText(m_quantity->moneyValue().roundedHalfUp(m_entry.decimals()));
}

void TExistenciaInvk9Form::confirmRow()
{
    const int row = m_editorRow;
    switch (m_sheet->confirm(row, m_entry, m_quantity->moneyValue())) {
    // NoCode and Duplicate keep the editor open and put the focus back on the code.
    case OrderSheet::Confirm::NoCode:
    case OrderSheet::Confirm::Duplicate:
        m_codeCombo->setFocus(Qt::OtherFocusReason);
        return;
    case OrderSheet::Confirm::Done:
        showSheet(row);
        hideEditor(true);
        return;
    // A confirmed input row is appended and the editor moves to the new input row, so entry goes
    // on.
    case OrderSheet::Confirm::Appended:
        showSheet(m_sheet->inputRow());
        openEditor(m_sheet->inputRow());
        return;
    }
}

void TExistenciaInvk9Form::borrar()
{
    if (isBusy())
        return;
    const QList<QListWidgetItem *> selected = m_orderList->selectedItems();
    // -1 when nothing is selected; remove decides whether anything goes.
    const int row = selected.isEmpty() ? -1 : m_orderList->row(selected.first());
    if (m_sheet->remove(row) != OrderSheet::Remove::Removed)
        return;
    // Hidden without moving focus; showSheet then redraws around the removed row.
    hideEditor(false);
    showSheet(row);
}

bool TExistenciaInvk9Form::inEditor(const QWidget *w) const
{
    return w && (w == m_editor || m_editor->isAncestorOf(w));
}

void TExistenciaInvk9Form::focusMoved(QWidget *old, QWidget *now)
{
    // Enter mode B inside the sheet; Escape belongs to the editor while it is in use.
    const bool inSheet = now == m_sheetPanel || m_sheetPanel->isAncestorOf(now);
    // Enter mode B applies whenever the focus is in the sheet panel, editor included.
    setEnterMode(inSheet ? EnterMode::B : EnterMode::A);
    setRefusesEscape(inEditor(now));
    // Focus going from the editor to anything outside hides it.
    if (inEditor(old) && !inEditor(now) && m_editor->isVisible())
        hideEditor(false);
    // Entering the list from outside the editor opens the selected row.
    if (now == m_orderList && !inEditor(old) && !m_editor->isVisible())
        openEditor(qMax(0, m_orderList->currentRow()));
}

bool TExistenciaInvk9Form::editorKey(QObject *watched, int key)
{
    // Identifies which editor field sent the key; anything else in the editor is the quantity.
    const bool inCode = watched == m_codeCombo || watched == m_codeCombo->lineEdit();
    const bool inDescription = watched == m_descCombo;
    // With a combo's drop-down open, the keys stay with that combo.
    if (m_codeCombo->isOpen() || m_descCombo->isOpen())
        return false;
    // Enter and Down move from code to description to quantity; from the quantity they confirm the
    // row.
    if (isEnterKey(key) || key == Qt::Key_Down) {
        if (inCode)
            m_descCombo->setFocus(Qt::OtherFocusReason);
        else if (inDescription)
            m_quantity->setFocus(Qt::OtherFocusReason);
        else
            confirmRow();
        return true;
    }
    // Up moves back one field; from the code it closes the editor and returns to the list.
    if (key == Qt::Key_Up) {
        if (inCode)
            hideEditor(true);
        else if (inDescription)
            m_codeCombo->setFocus(Qt::OtherFocusReason);
        else
            m_descCombo->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (key == Qt::Key_Escape) {
        hideEditor(true);
        return true;
    }
    return false;
}

bool TExistenciaInvk9Form::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only keys without Alt, Ctrl or Shift are handled here.
        const bool plain = !(key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier));
        if (plain && inEditor(qobject_cast<QWidget *>(watched)))
            return editorKey(watched, key->key());
        // Enter on the list opens the editor on the current row, or row 0 when there is none.
        if (plain && watched == m_orderList && isEnterKey(key->key())) {
            openEditor(qMax(0, m_orderList->currentRow()));
            return true;
        }
    } else if (event->type() == QEvent::Resize && watched == m_orderList->viewport()) {
        placeEditor();
    }
    // All other events, and the keys editorKey did not take, go on to TEForm.
    return TEForm::eventFilter(watched, event);
}

} // namespace k9
