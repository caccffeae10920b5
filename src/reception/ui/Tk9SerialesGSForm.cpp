/*
 * Assigns at most one serial through two lists, a typing field and drag and drop, with
 * SerialPicker in m_picker holding the offered serials and the assignment. Both list classes are
 * nested: OfferedList only starts drags, and it tags each one with the window's address and row.
 * AssignedList accepts a drop only when the tag names this same window. Every change (include,
 * remove, drop, new inputs) updates m_picker first, then fillOffered and refresh rebuild the
 * widgets from it, so the lists never hold their own state.
 */
#include "reception/ui/Tk9SerialesGSForm.h"

#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>

namespace k9 {

const QString Tk9SerialesGSForm::kDragFormat = QStringLiteral("application/x-k9-seriales-disponibles");

namespace {

// Auto-default is off so that a focused button does not become the one Enter presses.
QPushButton *button(const QString &name, const QString &text, const QString &hint, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

// The id that marks the drags of one window.
QByteArray windowTag(const QObject *window)
{
    // The window's address in hex, so two open windows produce different tags and a drag from
    // another window is refused.
    return QByteArray::number(reinterpret_cast<quintptr>(window), 16);
}

} // namespace

// The offered serials: a drag carries the window's tag and the dragged row.
class Tk9SerialesGSForm::OfferedList : public QListWidget
{
public:
    explicit OfferedList(Tk9SerialesGSForm *form) : QListWidget(form), m_form(form)
    {
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragOnly);
        setDefaultDropAction(Qt::CopyAction); // a drag never takes the serial out of the list
        setSelectionMode(QAbstractItemView::SingleSelection);
    }

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override
    {
        QMimeData *mime = QListWidget::mimeData(items);
        // Only single-item drags carry the format, with a payload "<tag>:<row>", such as "<tag>:2"
        // for the third row.
        if (mime && items.size() == 1)
            mime->setData(kDragFormat, windowTag(m_form) + ':' + QByteArray::number(row(items.first())));
        return mime;
    }

private:
    Tk9SerialesGSForm *m_form;
};

// The assigned serial: takes drops from the offered list of its own window only.
class Tk9SerialesGSForm::AssignedList : public QListWidget
{
public:
    explicit AssignedList(Tk9SerialesGSForm *form) : QListWidget(form), m_form(form)
    {
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DropOnly);
        setSelectionMode(QAbstractItemView::SingleSelection);
    }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override { take(event); }
    void dragMoveEvent(QDragMoveEvent *event) override { take(event); }
    void dropEvent(QDropEvent *event) override
    {
        // The check is repeated at drop time; a refused drop changes nothing.
        if (!m_form->acceptsDrag(event->mimeData())) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::CopyAction); // the offered list keeps the serial
        event->accept();
        m_form->dropped(event->mimeData());
    }

private:
    // Serves both enter and move: an ignored drag-enter gets no further move or drop events.
    void take(QDropEvent *event)
    {
        if (m_form->acceptsDrag(event->mimeData())) {
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
    }

    Tk9SerialesGSForm *m_form;
};

Tk9SerialesGSForm::Tk9SerialesGSForm(QWidget *parent) : TEForm(parent)
{
    setObjectName(QStringLiteral("k9SerialesGSForm"));
    setWindowTitle(QStringLiteral("Producto con Serial"));
    buildWindow();
    // Filled from the empty picker here; setAvailable and setAssigned refill it later.
    setMinimumSize(379, 338);
    fillOffered();
    refresh();
}

void Tk9SerialesGSForm::buildWindow()
{
    auto *root = new QVBoxLayout(this);

    auto *typing = new QHBoxLayout;
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("EditSelect"));
    m_incluir = button(QStringLiteral("BIncluir003"), QStringLiteral("  I&ncluir  "), QStringLiteral("Incluir"), this);
    typing->addWidget(m_edit, 1);
    typing->addWidget(m_incluir);
    root->addLayout(typing);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("SplitterSeriales"));
    m_splitter->setChildrenCollapsible(false);

    auto *offeredPane = new QWidget(m_splitter);
    auto *offeredBox = new QVBoxLayout(offeredPane);
    offeredBox->setContentsMargins(0, 0, 0, 0);
    auto *offeredCaption = new QLabel(QStringLiteral("Seriales Disponibles"), offeredPane);
    offeredCaption->setObjectName(QStringLiteral("LabelDisponibles"));
    m_offered = new OfferedList(this);
    m_offered->setObjectName(QStringLiteral("ListaSerialesDis"));
    offeredBox->addWidget(offeredCaption);
    offeredBox->addWidget(m_offered, 1);

    // The caption sits in the assigned list's pane: it follows the splitter.
    auto *assignedPane = new QWidget(m_splitter);
    auto *assignedBox = new QVBoxLayout(assignedPane);
    assignedBox->setContentsMargins(0, 0, 0, 0);
    m_caption = new QLabel(assignedPane);
    m_caption->setObjectName(QStringLiteral("LabelAsignados"));
    m_assigned = new AssignedList(this);
    m_assigned->setObjectName(QStringLiteral("ListaSerialesAsig"));
    assignedBox->addWidget(m_caption);
    assignedBox->addWidget(m_assigned, 1);

    m_splitter->addWidget(offeredPane);
    m_splitter->addWidget(assignedPane);
    root->addWidget(m_splitter, 1);

    auto *buttons = new QHBoxLayout;
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("LabelSeriales"));
    m_borrar = button(QStringLiteral("BBorrar004"), QStringLiteral("&Borrar"), QStringLiteral("Borrar"), this);
    m_salir = button(QStringLiteral("BSalir016"), QStringLiteral("S&alir"), QStringLiteral("Salir"), this);
    buttons->addWidget(m_count);
    buttons->addStretch(1);
    buttons->addWidget(m_borrar);
    buttons->addWidget(m_salir);
    root->addLayout(buttons);

    setTabOrder(m_edit, m_incluir);
    setTabOrder(m_incluir, m_offered);
    setTabOrder(m_offered, m_assigned);
    setTabOrder(m_assigned, m_borrar);
    setTabOrder(m_borrar, m_salir);

    connect(m_incluir, &QPushButton::clicked, this, &Tk9SerialesGSForm::incluir);
    connect(m_borrar, &QPushButton::clicked, this, &Tk9SerialesGSForm::borrar);
    // Salir accepts, and run reads the assignment after any close.
    connect(m_salir, &QPushButton::clicked, this, &QDialog::accept);
    // A click on an offered serial, or moving to one with the keys, copies it.
    connect(m_offered, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { copyToTyping(m_offered->row(item)); });
    // Only moves made while the list has focus copy, so current-row changes made by code do not
    // overwrite the typed text.
    connect(m_offered, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_offered->hasFocus())
            copyToTyping(row);
    });
}

void Tk9SerialesGSForm::setAvailable(const QList<TSerial> &serials)
{
    // A new picker over the new serials keeps the current assignment; setAssigned likewise keeps
    // the offered serials.
    m_picker = SerialPicker(serials, m_picker.assigned());
    fillOffered();
    refresh();
}

void Tk9SerialesGSForm::setAssigned(const TSerial &assigned)
{
    m_picker = SerialPicker(m_picker.available(), assigned);
    refresh();
}

TSerial Tk9SerialesGSForm::run(QWidget *parent, const QList<TSerial> &available, const TSerial &assigned)
{
    Tk9SerialesGSForm form(parent);
    form.setAvailable(available);
    form.setAssigned(assigned);
    // The result of exec is not read: the assignment comes back however the window closed.
    form.exec();
    return form.assigned();
}

void Tk9SerialesGSForm::showEvent(QShowEvent *event)
{
    TEForm::showEvent(event);
    if (event->spontaneous()) // back from being minimized: nothing to set up again
        return;
    // Each show made by the program rebuilds both lists from the picker.
    fillOffered();
    refresh();
    m_edit->setFocus(Qt::OtherFocusReason);
}

void Tk9SerialesGSForm::fillOffered()
{
    // Filling the offered list is no user's move: it copies nothing. Its first row is made
    // current (not selected) so that coming into the list by Tab copies nothing either.
    {
        // The blocker keeps currentRowChanged from firing, so filling copies nothing into the
        // edit.
        const QSignalBlocker blocker(m_offered);
        m_offered->clear();
        for (const TSerial &serial : m_picker.available())
            m_offered->addItem(serial.serial);
        if (m_offered->count() > 0)
            m_offered->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    }
}

void Tk9SerialesGSForm::refresh()
{
    // The assigned list holds zero or one row.
    m_assigned->clear();
    if (m_picker.hasAssigned()) {
        m_assigned->addItem(m_picker.assigned().serial);
        m_assigned->setCurrentRow(0);
    }
    m_caption->setText(m_picker.assignedCaption());
    m_count->setText(m_picker.countText());
    m_borrar->setEnabled(m_picker.canRemove());
}

void Tk9SerialesGSForm::copyToTyping(int row)
{
    // List rows map to picker indexes because fillOffered adds serials in the picker's order;
    // out-of-range rows are ignored.
    if (row >= 0 && row < m_picker.available().size())
        m_edit->setText(m_picker.available().at(row).serial);
}

void Tk9SerialesGSForm::incluir()
{
    // A refused text stays in the field for correction.
    if (!m_picker.include(m_edit->text()))
        return;
    m_edit->clear();
    refresh();
}

void Tk9SerialesGSForm::borrar()
{
    // Needs a current row in the assigned list and a successful remove in the picker; otherwise
    // nothing changes.
    if (m_assigned->currentRow() < 0 || !m_picker.remove())
        return;
    refresh();
    // "&Borrar" is off now: the user goes on by typing another serial.
    m_edit->setFocus(Qt::OtherFocusReason);
}

bool Tk9SerialesGSForm::acceptsDrag(const QMimeData *mime) const
{
    // The colon ends the tag, so a tag that is a prefix of another tag does not match.
    return mime && mime->hasFormat(kDragFormat) && mime->data(kDragFormat).startsWith(windowTag(this) + ':');
}

void Tk9SerialesGSForm::dropped(const QMimeData *mime)
{
    bool ok = false;
    // The row is parsed after the tag and colon; a parse failure or a row the picker refuses
    // leaves everything as it was.
    const int row = mime->data(kDragFormat).mid(windowTag(this).size() + 1).toInt(&ok);
    if (ok && m_picker.assignAvailable(row))
        refresh();
}

} // namespace k9
