/*
 * Keeps the call log of one document in a modal window, where calls are edited in an editor frame
 * laid over a list row. `m_log` (`ContactLog`) holds the entries, the contacted flag and the
 * accepted and changed states. The list is always rebuilt from `m_log.rows()` by `refreshList`,
 * and the outputs are read back from `m_log`. Double click or Enter opens the editor frame on a
 * row; it sits in the list viewport and is realigned to the header sections on scroll, resize and
 * section changes. Keys in the editor fields and the list pass through `eventFilter` to
 * `editorKey`. A focus-change connection keeps the Escape rule current.
 */
#include "service/ui/Tk9ContactoForm.h"

#include "controls/HeadingStyle.h"
#include "core/Regional.h"
#include "reception/ui/ReceptionWidgets.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>

namespace k9 {

using namespace receptionui;

namespace {

QString rowText(const TContacto &entry)
{
    // The text is tab-separated in the order of the three columns: number, note and date.
    return QString::number(entry.number) + u'\t' + entry.note + u'\t' + formatDate(entry.date.date());
}

bool isEnterOrDown(int key)
{
    // `Key_Enter` is the keypad Enter, so both Enter keys count.
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down;
}

} // namespace

Tk9ContactoForm::Tk9ContactoForm(QWidget *parent) : TEForm(parent)
{
    setObjectName(QStringLiteral("k9ContactoForm"));
    setWindowTitle(QStringLiteral("Registro de llamadas"));
    buildWindow();
    // Runs on every focus change in the application; the connection is kept so the destructor can
    // cut it.
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, [this] { updateEscapeRule(); });
    // Starts with whatever `m_log` holds, its first row selected if there is one.
    refreshList(0);
}

Tk9ContactoForm::~Tk9ContactoForm()
{
    // The children go after this class: no focus change may reach it meanwhile.
    disconnect(m_focusConnection);
}

void Tk9ContactoForm::buildWindow()
{
    auto *root = new QVBoxLayout(this);

    auto *contact = new QGridLayout;
    contact->addWidget(label(QStringLiteral("LabelContacto"), QStringLiteral("CONTACTO"), this), 0, 0);
    m_contact = label(QStringLiteral("LContacto"), QString(), this);
    contact->addWidget(m_contact, 0, 1);
    contact->addWidget(label(QStringLiteral("LabelTelefono"), QStringLiteral("TELEFONO"), this), 1, 0);
    m_phone = label(QStringLiteral("LTelefono"), QString(), this);
    contact->addWidget(m_phone, 1, 1);
    m_contacted = new QCheckBox(QStringLiteral("Contactado"), this);
    m_contacted->setObjectName(QStringLiteral("CBContactado"));
    // The box spans both contact rows and sits at the right.
    contact->addWidget(m_contacted, 0, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    contact->setColumnStretch(1, 1);
    root->addLayout(contact);

    m_heading = label(QStringLiteral("LLlamadas"), QStringLiteral(" LLAMADAS"), this);
    EstiloEncabezado(m_heading, true);
    root->addWidget(m_heading);

    // The editor's fields are later placed by `m_header`'s sections, so column order here fixes
    // the order number, comment, date.
    m_list = headedList(QStringLiteral("ListaLlamadas"),
                        {QStringLiteral("#"), QStringLiteral("Detalle"), QStringLiteral("Fecha")}, {40, 380, 100},
                        &m_header, this);
    m_list->setMinimumSize(560, 260);
    auto *listBox = new QVBoxLayout;
    listBox->setSpacing(0);
    listBox->addWidget(m_header);
    listBox->addWidget(m_list, 1);
    root->addLayout(listBox, 1);

    m_count = label(QStringLiteral("LRegistros"), QString(), this);
    root->addWidget(m_count);

    auto *buttons = new QHBoxLayout;
    m_borrar = button(QStringLiteral("BBorrar"), QStringLiteral("&Borrar"), this);
    m_aceptar = button(QStringLiteral("BAceptar"), QStringLiteral("&Aceptar"), this);
    m_salir = button(QStringLiteral("BSalir"), QStringLiteral("&Salir"), this);
    buttons->addWidget(m_borrar);
    buttons->addStretch(1);
    buttons->addWidget(m_aceptar);
    buttons->addWidget(m_salir);
    root->addLayout(buttons);

    // Built after `m_list`, because the editor is parented to its viewport.
    m_editor = buildEditor();

    connect(m_contacted, &QCheckBox::clicked, this, &Tk9ContactoForm::contactedClicked);
    connect(m_borrar, &QPushButton::clicked, this, &Tk9ContactoForm::borrar);
    connect(m_aceptar, &QPushButton::clicked, this, &Tk9ContactoForm::aceptar);
    connect(m_salir, &QPushButton::clicked, this, &QDialog::close);
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { openEditor(m_list->row(item)); });
    // A single click on any row other than the one being edited closes the editor without
    // recording.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (m_list->row(item) != m_editRow)
            closeEditor();
    });
    // Scrolling or resizing a column realigns the editor with its row and columns.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, &Tk9ContactoForm::placeEditor);
    connect(m_header, &QHeaderView::sectionResized, this, &Tk9ContactoForm::placeEditor);
    // The list filter catches Enter, and the viewport filter catches resizes.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
}

// The entry editor: number, comment and date over the row being typed.
QFrame *Tk9ContactoForm::buildEditor()
{
    // As a child of the viewport, the editor scrolls and clips with the rows, and its coordinates
    // are viewport coordinates.
    auto *editor = new QFrame(m_list->viewport());
    editor->setObjectName(QStringLiteral("PanelEditor"));
    editor->setFrameShape(QFrame::NoFrame);
    editor->setAutoFillBackground(true);
    m_editNumber = label(QStringLiteral("LNumero"), QString(), editor);
    m_editComment = edit(QStringLiteral("EComentario"), kContactNoteLength, editor);
    m_editDate = dateEdit(QStringLiteral("EFecha"), editor, true);
    // The keys of both fields reach `eventFilter` and then `editorKey`.
    m_editComment->installEventFilter(this);
    m_editDate->installEventFilter(this);
    // Hidden until `openEditor`; `editedRow` reports -1 while it is hidden.
    editor->hide();
    return editor;
}

// ---- Inputs --------------------------------------------------------------------------------

void Tk9ContactoForm::setEntries(const QList<TContacto> &entries, bool contacted)
{
    // Closed first so `m_editRow` never points into the entries being replaced.
    closeEditor();
    m_log = ContactLog(entries, contacted);
    m_contacted->setChecked(contacted);
    refreshList(0);
}

void Tk9ContactoForm::setContact(const QString &name, const QString &phone)
{
    m_contact->setText(name);
    m_phone->setText(phone);
}

void Tk9ContactoForm::setHeading(const QString &heading)
{
    m_heading->setText(heading);
}

void Tk9ContactoForm::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // Read-only also closes an open editor, and `openEditor` then refuses every row.
    if (readOnly)
        closeEditor();
    m_contacted->setEnabled(!readOnly);
    m_list->setEnabled(!readOnly);
    m_borrar->setEnabled(!readOnly);
}

int Tk9ContactoForm::editedRow() const
{
    return m_editor->isHidden() ? -1 : m_editRow;
}

// ---- Display -------------------------------------------------------------------------------

void Tk9ContactoForm::refreshList(int select)
{
    m_list->clear();
    for (const TContacto &entry : m_log.rows())
        m_list->addItem(rowText(entry));
    m_list->setEnabled(!m_readOnly);
    // An out-of-range index selects nothing: with an empty log the count is 0, and row 0 is not
    // selected.
    if (select >= 0 && select < m_list->count())
        m_list->setCurrentRow(select);
    m_count->setText(m_log.countText());
}

void Tk9ContactoForm::placeEditor()
{
    // With no row being edited, or a row past the list's end, there is nothing to place.
    if (m_editRow < 0 || m_editRow >= m_list->count())
        return;
    const int width = m_list->viewport()->width();
    const QList<QWidget *> fields{m_editNumber, m_editComment, m_editDate};
    int height = 0;
    // The editor is as tall as the tallest field's size hint.
    for (QWidget *field : fields)
        height = qMax(height, field->sizeHint().height());
    m_editor->resize(width, height);
    for (int i = 0; i < fields.size(); ++i) {
        const int left = m_header->sectionViewportPosition(i);
        // The last field stretches to the viewport's right edge: with width 560 and the date
        // column at 420, sized 100, it gets max(100, 140) = 140.
        const int fieldWidth = i == fields.size() - 1 ? qMax(m_header->sectionSize(i), width - left)
                                                      : m_header->sectionSize(i);
        fields[i]->setGeometry(left, 0, fieldWidth, height);
    }
    const QRect row = m_list->visualItemRect(m_list->item(m_editRow));
    const int lowest = m_list->viewport()->height() - height;
    // The top is clamped between 0 and the lowest position that keeps the editor whole: with a
    // viewport 260 high, an editor 24 high and a row top of 250, it lands at 236.
    m_editor->move(0, qMax(0, qMin(row.top(), lowest)));
}

void Tk9ContactoForm::updateEscapeRule()
{
    // Escape in the editor closes the editor; anywhere else it closes the window.
    QWidget *focus = QApplication::focusWidget();
    // With no focused widget the window refuses nothing.
    setRefusesEscape(focus && m_editor->isAncestorOf(focus));
}

// ---- Editing -------------------------------------------------------------------------------

void Tk9ContactoForm::showEvent(QShowEvent *event)
{
    TEForm::showEvent(event);
    // Changes made while setting the inputs before showing do not count as changes.
    m_log.clearChanged();
}

void Tk9ContactoForm::openEditor(int row)
{
    // Refused while read-only or for a row outside the log.
    if (m_readOnly || row < 0 || row >= m_log.rows().size())
        return;
    const TContacto &entry = m_log.rows().at(row);
    m_editRow = row;
    m_list->setCurrentRow(row);
    m_editNumber->setText(QString::number(entry.number));
    m_editComment->setText(entry.note);
    m_editDate->setDate(entry.date.date());
    placeEditor();
    m_editor->show();
    // The comment gets focus with its text selected, so typing replaces it.
    m_editComment->setFocus(Qt::TabFocusReason);
    m_editComment->selectAll();
    updateEscapeRule();
}

void Tk9ContactoForm::closeEditor()
{
    // The focus leaves the editor before it hides, so that it lands in the list.
    const bool hadFocus = m_editor->isAncestorOf(QApplication::focusWidget());
    if (hadFocus)
        m_list->setFocus(Qt::OtherFocusReason);
    m_editor->hide();
    // -1 marks that no row is being edited, for `placeEditor` and `editedRow`.
    m_editRow = -1;
    updateEscapeRule();
}

void Tk9ContactoForm::backToList()
{
    // Saved before `closeEditor` resets `m_editRow`.
    const int row = m_editRow;
    closeEditor();
    m_list->setFocus(Qt::OtherFocusReason);
    if (row >= 0 && row < m_list->count())
        m_list->setCurrentRow(row);
}

void Tk9ContactoForm::recordEntry()
{
    const int row = m_editRow;
    // A missing date leaves focus where it is; an empty or refused comment sends focus back to the
    // comment; no entry returns to the list; only `Recorded` goes on.
    switch (m_log.record(row, m_editComment->text(), m_editDate->date())) {
    case ContactLog::Record::NoDate: return;
    case ContactLog::Record::EmptyComment:
    case ContactLog::Record::Refused: m_editComment->setFocus(Qt::BacktabFocusReason); return;
    case ContactLog::Record::NoEntry: backToList(); return;
    case ContactLog::Record::Recorded: break;
    }
    closeEditor();
    // After a new call the blank entry that follows is selected, ready for the next one.
    refreshList(qMin(row + 1, int(m_log.rows().size()) - 1));
    m_list->setFocus(Qt::OtherFocusReason);
}

// Returns true when the key was consumed; false lets the field handle it.
bool Tk9ContactoForm::editorKey(QObject *field, int key)
{
    if (field == m_editComment) {
        if (isEnterOrDown(key)) {
            // A comment the log does not accept keeps focus on the comment, and the key is still
            // consumed.
            if (m_log.commentAccepted(m_editComment->text()))
                m_editDate->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (key == Qt::Key_Up) {
            backToList();
            return true;
        }
    } else if (field == m_editDate && !m_editDate->DropDownDate()) {
        if (isEnterOrDown(key)) {
            recordEntry();
            return true;
        }
        if (key == Qt::Key_Up) {
            m_editComment->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    // Escape from either field returns to the list, whichever branch above was skipped.
    if (key == Qt::Key_Escape) {
        backToList();
        return true;
    }
    return false;
}

void Tk9ContactoForm::contactedClicked(bool checked)
{
    // `setContacted` returns the state the log kept, and the box is forced to it with its signals
    // held.
    const bool kept = m_log.setContacted(checked);
    const QSignalBlocker block(m_contacted);
    m_contacted->setChecked(kept);
}

// ---- Buttons -------------------------------------------------------------------------------

void Tk9ContactoForm::borrar()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    // The first selected row, or -1 with none. Any result other than `Removed` leaves the list
    // unchanged.
    const int row = selected.isEmpty() ? -1 : m_list->row(selected.first());
    closeEditor();
    if (m_log.remove(row) != ContactLog::Remove::Removed)
        return;
    // The selection stays at the same index, or moves to the new last row: removing row 4 of 5
    // leaves 4 rows and selects min(4, 3) = 3.
    refreshList(qMin(row, int(m_log.rows().size()) - 1));
    m_list->setFocus(Qt::OtherFocusReason);
}

void Tk9ContactoForm::aceptar()
{
    closeEditor();
    // The log is marked accepted before the dialog closes, so `accepted()` is true afterwards.
    m_log.accept();
    accept();
}

bool Tk9ContactoForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_editComment || watched == m_editDate)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad modifier is ignored, so keypad keys count as plain; any other modifier passes
        // the key on.
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && editorKey(watched, key->key()))
            return true;
    }
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // `openEditor` refuses a current row of -1.
            openEditor(m_list->currentRow());
            return true;
        }
    }
    // A viewport resize realigns the editor; the event is still passed on.
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        placeEditor();
    return TEForm::eventFilter(watched, event);
}

} // namespace k9
