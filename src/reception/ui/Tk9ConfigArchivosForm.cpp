/*
 * Edits the user-defined fields of "Detalle Recepción" held by a UserFieldDefinitions loaded from
 * the RMA directory, listed as title, message and type. Enter or a double click on a row places an
 * in-place editor (a frame with the three fields) over that row. eventFilter passes the editor's
 * keys to editorKey, which moves the focus on through titleDone and ends in storeRow; storeRow
 * writes through m_definitions.store and rebuilds the list. "&Grabar" saves the new rows while
 * input is blocked. "&Cancelar" and closing both ask the definitions object for confirmation, and
 * m_closeAgreed makes sure the user is asked only once.
 */
#include "reception/ui/Tk9ConfigArchivosForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace k9 {

namespace {

// Accepts both the main Return key and the keypad Enter key.
bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

Tk9ConfigArchivosForm::Tk9ConfigArchivosForm(QWidget *parent, const QString &rmaDir)
    : TEForm(parent), m_definitions(rmaDir)
{
    setObjectName(QStringLiteral("k9ConfigArchivosForm"));
    setWindowTitle(QStringLiteral("Configuración de Archivos"));
    buildWindow();
    // The definitions are loaded after buildWindow because showRows needs m_list and m_count to
    // exist.
    m_definitions.load();
    showRows();
    // Only a focus move to another widget of this same window, outside the editor, hides it. Focus
    // going to another window, or to no widget at all, leaves the editor open. hideEditor(false)
    // leaves the focus where the user put it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // Leaving the editor hides it.
        if (isEditing() && now && now->window() == this && !m_editor->isAncestorOf(now))
            hideEditor(false);
    });
    resize(640, 420);
}

void Tk9ConfigArchivosForm::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Archivos :"), this));
    m_files = new QComboBox(this);
    m_files->setObjectName(QStringLiteral("CBArchivos"));
    m_files->addItem(QStringLiteral("Detalle Recepción"));
    top->addWidget(m_files, 1);
    layout->addLayout(top);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("LVCampos"));
    m_list->setHeaderLabels({QStringLiteral("Título"), QStringLiteral("Mensaje"), QStringLiteral("Tipo")});
    m_list->setRootIsDecorated(false);
    // Cells are never edited in the tree itself; all editing goes through the overlay frame.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setSectionResizeMode(QHeaderView::Stretch);
    // Lets eventFilter catch Enter on the list and open the editor.
    m_list->installEventFilter(this);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { openEditor(); });
    layout->addWidget(m_list, 1);

    // The in-place editor: title, message and type over the row being edited.
    m_editor = new QFrame(m_list->viewport());
    // The editor's parent is the list's viewport, so the row rectangle from visualRect can be used
    // as its geometry without any mapping.
    m_editor->setObjectName(QStringLiteral("PEditor"));
    m_editor->setFrameShape(QFrame::Box);
    auto *fields = new QHBoxLayout(m_editor);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(0);
    m_title = new QLineEdit(m_editor);
    m_title->setObjectName(QStringLiteral("ETitulo"));
    m_title->setMaxLength(60);
    m_message = new QLineEdit(m_editor);
    m_message->setObjectName(QStringLiteral("EMensaje"));
    m_message->setMaxLength(100);
    m_type = new QComboBox(m_editor);
    m_type->setObjectName(QStringLiteral("CBTipo"));
    m_type->addItems(userFieldTypes());
    // Every field is filtered, so eventFilter sees their keys, focus changes and double clicks.
    for (QWidget *w : {static_cast<QWidget *>(m_title), static_cast<QWidget *>(m_message), static_cast<QWidget *>(m_type)}) {
        fields->addWidget(w, 1);
        w->installEventFilter(this);
    }
    m_editor->hide();

    auto *buttons = new QHBoxLayout;
    m_progress = new QLabel(QStringLiteral("Procesando..."), this);
    m_progress->setObjectName(QStringLiteral("PProcesando"));
    m_progress->hide();
    buttons->addWidget(m_progress);
    buttons->addStretch(1);
    m_save = new QPushButton(QStringLiteral("&Grabar"), this);
    m_save->setObjectName(QStringLiteral("BGrabar"));
    m_cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancel->setObjectName(QStringLiteral("BCancelar"));
    // Neither button becomes the default button that Enter in an editor field would press.
    m_save->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, &Tk9ConfigArchivosForm::grabar);
    connect(m_cancel, &QPushButton::clicked, this, &Tk9ConfigArchivosForm::cancelar);

    auto *status = new QStatusBar(this);
    m_count = new QLabel(status);
    m_count->setObjectName(QStringLiteral("LRegistros"));
    status->addWidget(m_count);
    layout->addWidget(status);
}

bool Tk9ConfigArchivosForm::isEditing() const
{
    return m_editor->isVisible();
}

void Tk9ConfigArchivosForm::showRows()
{
    // The current row is kept across the rebuild and clamped to the new count; for example, row 5
    // with 3 rows becomes row 2, and no current row (-1) becomes row 0.
    const int current = m_list->currentIndex().row();
    m_list->clear();
    for (const UserFieldRow &row : m_definitions.rows())
        m_list->addTopLevelItem(new QTreeWidgetItem({row.title, row.message, row.typeName}));
    m_list->setCurrentItem(m_list->topLevelItem(std::clamp(current, 0, m_list->topLevelItemCount() - 1)));
    m_count->setText(m_definitions.countText());
}

void Tk9ConfigArchivosForm::openEditor()
{
    const int row = m_list->currentIndex().row();
    // Rows that canEdit refuses never open the editor.
    if (!m_definitions.canEdit(row))
        return;
    m_editedRow = row;
    const UserFieldRow &values = m_definitions.rows().at(row);
    m_title->setText(values.title);
    m_message->setText(values.message);
    // A row with the blank type shows the first type in the combo.
    m_type->setCurrentIndex(values.typeIndex == UserFieldRow::kBlankType ? 0 : values.typeIndex);
    const QRect rect = m_list->visualRect(m_list->currentIndex());
    // The editor spans the whole viewport width at the row's top edge and is at least as tall as a
    // line edit.
    m_editor->setGeometry(0, rect.top(), m_list->viewport()->width(), std::max(rect.height(), m_title->sizeHint().height()));
    m_editor->show();
    // Set while the editor is open and cleared in hideEditor; while it is set, Esc in a field goes
    // to editorKey.
    setRefusesEscape(true);
    m_title->setFocus();
    m_title->selectAll();
}

void Tk9ConfigArchivosForm::hideEditor(bool backToList)
{
    m_editor->hide();
    // -1 means no row is being edited.
    m_editedRow = -1;
    setRefusesEscape(false);
    if (backToList)
        m_list->setFocus();
}

bool Tk9ConfigArchivosForm::eventFilter(QObject *watched, QEvent *event)
{
    // On the list itself, only Enter is taken; every other key passes on.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        if (isEnterKey(static_cast<QKeyEvent *>(event)->key())) {
            openEditor();
            return true;
        }
        return false;
    }
    auto *field = qobject_cast<QWidget *>(watched);
    // Events that do not come from the editor's fields go to the base filter.
    if (!field || !m_editor->isAncestorOf(field))
        return TEForm::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl and Alt combinations pass untouched, so shortcuts such as Alt+G still reach their
        // buttons.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        if (editorKey(field, key->key()))
            return true;
        // The type combo takes no typing.
        return field == m_type && !key->text().isEmpty() && key->text().at(0).isPrint();
    }
    case QEvent::FocusOut:
        // Leaving the title normalizes it with cleanFieldTitle.
        if (field == m_title)
            m_title->setText(cleanFieldTitle(m_title->text()));
        return false;
    case QEvent::FocusIn:
        // The message and the type wait for a title.
        if (field != m_title && cleanFieldTitle(m_title->text()).isEmpty())
            QMetaObject::invokeMethod(m_title, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        // The focus request is queued, so the title takes the focus back only after the current
        // focus change has finished.
        return false;
    case QEvent::MouseButtonDblClick:
        // A double click on the type combo sends the focus to the message field, and the click is
        // swallowed.
        if (field == m_type) {
            m_message->setFocus();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool Tk9ConfigArchivosForm::editorKey(QWidget *field, int key)
{
    // Enter and Down move forward, Up moves back, and Esc leaves the editor.
    const bool forward = isEnterKey(key) || key == Qt::Key_Down;
    if (key == Qt::Key_Escape) {
        hideEditor();
        return true;
    }
    if (key == Qt::Key_Up) {
        // Up from the title closes the editor; from the type it goes to the message, and from the
        // message to the title.
        if (field == m_title)
            hideEditor();
        else
            (field == m_type ? static_cast<QWidget *>(m_message) : static_cast<QWidget *>(m_title))->setFocus();
        return true;
    }
    if (!forward)
        return false;
    // Moving forward from the title runs the title check. From the message it goes to the type, or
    // back to the title if the title is empty. From the type it stores the row.
    if (field == m_title)
        titleDone();
    else if (field == m_message)
        (cleanFieldTitle(m_title->text()).isEmpty() ? static_cast<QWidget *>(m_title) : static_cast<QWidget *>(m_type))->setFocus();
    else
        storeRow();
    return true;
}

void Tk9ConfigArchivosForm::titleDone()
{
    // Only an Ok check moves on to the message; any other result keeps the focus on the title.
    if (m_definitions.checkTitle(m_editedRow, m_title->text()) == UserFieldDefinitions::TitleCheck::Ok)
        m_message->setFocus();
    else
        m_title->setFocus(); // empty: the focus stays; refused: it comes back after the message
}

void Tk9ConfigArchivosForm::storeRow()
{
    // A title reached by the mouse was never checked: it is now.
    if (m_definitions.checkTitle(m_editedRow, m_title->text()) != UserFieldDefinitions::TitleCheck::Ok) {
        m_title->setFocus();
        return;
    }
    // The row is copied before hideEditor resets m_editedRow to -1.
    const int row = m_editedRow;
    m_definitions.store(row, m_title->text(), m_message->text(), m_type->currentIndex());
    hideEditor();
    // showRows restores the old current row, and the stored row is then selected on purpose.
    showRows();
    m_list->setCurrentItem(m_list->topLevelItem(row));
}

void Tk9ConfigArchivosForm::grabar()
{
    // Whatever was typed into an open editor is dropped, not stored.
    hideEditor(false);
    if (!m_definitions.confirmSave())
        return;
    m_files->setEnabled(false);
    m_list->setEnabled(false);
    m_progress->show();
    setBusy(true);
    // The progress counts are ignored; processing events without user input keeps the label
    // painted while clicks and keys are held back.
    m_definitions.saveNewRows([](int, int) { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    setBusy(false);
    m_progress->hide();
    m_files->setEnabled(true);
    m_list->setEnabled(true);
    // The list is rebuilt after the save.
    showRows();
}

void Tk9ConfigArchivosForm::cancelar()
{
    if (!m_definitions.confirmCancel())
        return;
    // The flag lets closeEvent skip confirmClose, since confirmCancel has already asked.
    m_closeAgreed = true;
    close();
}

void Tk9ConfigArchivosForm::closeEvent(QCloseEvent *event)
{
    // A close goes ahead without asking when it was already agreed or while busy. The flag is
    // reset on every close that gets past this check.
    if (!m_closeAgreed && !isBusy() && !m_definitions.confirmClose()) {
        event->ignore();
        return;
    }
    m_closeAgreed = false;
    TEForm::closeEvent(event);
}

} // namespace k9
