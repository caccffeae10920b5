// The inline editor laid over a pending appointment of the list (a new date, a new status),
// and the window's keys: Enter on the lists, the editor's keys, Backspace in the fields that
// take no typing.
#include "scheduling/ui/Tk9TareasRMAForm.h"

#include "controls/VorelDateEdit.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "core/CodeLists.h"
#include "core/Messages.h"
#include "reception/ui/ReceptionWidgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace k9 {

using namespace receptionui;

QFrame *Tk9TareasRMAForm::buildEditorPanel()
{
    QFrame *editor = panel(QStringLiteral("PanelEditorCita"), m_appointmentList);
    auto *h = new QHBoxLayout(editor);
    h->setContentsMargins(2, 1, 2, 1);
    m_editorRma = label(QStringLiteral("LEditorRMA"), QString(), editor);
    m_editorDate = new TVorelDateEdit(editor);
    m_editorDate->setObjectName(QStringLiteral("ItemFecha"));
    m_editorDate->setAllowBlank(true);
    m_editorProduct = label(QStringLiteral("LEditorProducto"), QString(), editor);
    m_editorReason = label(QStringLiteral("LEditorRazon"), QString(), editor);
    m_editorContact = label(QStringLiteral("LEditorContacto"), QString(), editor);
    m_editorPhone = label(QStringLiteral("LEditorTelefono"), QString(), editor);
    m_editorStatus = new QComboBox(editor);
    m_editorStatus->setObjectName(QStringLiteral("CBStatus"));
    m_editorStatus->addItems(appointmentStatusTexts());
    // The date and the status keep their room; the texts between them give way.
    m_editorDate->setMinimumWidth(m_editorDate->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 28);
    for (QLabel *l : {m_editorProduct, m_editorReason, m_editorContact, m_editorPhone})
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(m_editorRma);
    h->addWidget(m_editorDate);
    h->addWidget(m_editorProduct, 2);
    h->addWidget(m_editorReason, 1);
    h->addWidget(m_editorContact, 1);
    h->addWidget(m_editorPhone, 1);
    h->addWidget(m_editorStatus);
    for (QWidget *w : {static_cast<QWidget *>(m_editorDate), static_cast<QWidget *>(m_editorStatus)})
        w->installEventFilter(this);
    // The editor goes away when the focus leaves it, except into its status list's drop-down
    // or into another window (a question it asked).
    connect(qApp, &QApplication::focusChanged, editor, [this](QWidget *, QWidget *now) {
        if (!m_editor->isVisible() || !now || now->window() != this || m_editor->isAncestorOf(now))
            return;
        if (m_editorStatus->view() && m_editorStatus->view()->isVisible())
            return;
        closeEditor(false);
    });
    return editor;
}

bool Tk9TareasRMAForm::editorOpen() const
{
    return m_editor && m_editor->isVisible();
}

// The editor's place: the selected row's, at the list's left edge, the list's width less
// the vertical scroll bar.
void Tk9TareasRMAForm::placeEditor()
{
    if (!m_editor)
        return;
    const int scroll = m_appointmentList->verticalScrollBar()->sizeHint().width();
    const int width = m_appointmentList->width() - scroll - 2 * m_appointmentList->frameWidth();
    int top = m_appointmentList->frameWidth();
    int height = m_editor->sizeHint().height();
    if (m_editorRow >= 0) {
        const QRect row = m_appointmentList->visualItemRect(m_appointmentList->item(m_editorRow));
        top += row.top();
        height = qMax(height, row.height());
    }
    m_editor->setGeometry(m_appointmentList->frameWidth(), top, qMax(width, 100), height);
}

// Double click or Enter on a row: only a pending appointment opens the editor.
void Tk9TareasRMAForm::openEditor()
{
    const int row = m_appointmentList->currentRow();
    if (!m_appointmentList->hasRows() || row < 0 || row >= m_appointments.size())
        return;
    const TRegCitas &c = m_appointments.at(row);
    if (c.status != AppointmentStatus::Pendiente)
        return;
    m_editorRow = row;
    const QStringList texts = scheduling::appointmentRowTexts(c);
    m_editorRma->setText(c.receptionNumber);
    m_editorDate->setDate(c.scheduledDate.date());
    m_editorProduct->setText(texts.value(2));
    m_editorReason->setText(c.reason >= 0 && c.reason <= 4 ? reasonText(c.reason) : reasonText(5));
    m_editorContact->setText(c.contact);
    m_editorPhone->setText(c.customerPhone);
    m_editorStatus->setCurrentIndex(c.status);
    setRefusesEscape(true);
    placeEditor();
    m_editor->show();
    m_editor->raise();
    m_editorDate->setFocus(Qt::OtherFocusReason);
    m_editorDate->selectAll();
}

// Enter or Down on the status list: the rules decide what is written; the row shows what is
// stored. An empty or impossible date keeps the editor open on it.
void Tk9TareasRMAForm::applyEditor()
{
    if (m_editorRow < 0 || m_editorRow >= m_appointments.size())
        return;
    TRegCitas &row = m_appointments[m_editorRow];
    const int status = qMax(0, m_editorStatus->currentIndex());
    const scheduling::AppointmentWrite written = m_appointmentBook->apply(row, m_editorDate->date(), status, messages());
    if (written == scheduling::AppointmentWrite::BadDate) {
        m_editorDate->setDate(row.scheduledDate.date());
        m_editorDate->setFocus(Qt::OtherFocusReason);
        m_editorDate->selectAll();
        return;
    }
    closeEditor(true);
    appointmentClicked();
    m_appointmentList->viewport()->update();
}

void Tk9TareasRMAForm::closeEditor(bool refocus)
{
    if (!m_editor || !m_editor->isVisible())
        return;
    m_editor->hide();
    setRefusesEscape(false);
    if (refocus)
        m_appointmentList->setFocus(Qt::OtherFocusReason);
}

bool Tk9TareasRMAForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return TEForm::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return TEForm::eventFilter(watched, event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool down = key->key() == Qt::Key_Down;
    const bool back = key->key() == Qt::Key_Escape || key->key() == Qt::Key_Up;
    if (watched == m_editorDate || watched == m_editorStatus) {
        if (back) {
            closeEditor(true);
            return true;
        }
        if (enter || down) {
            if (watched == m_editorDate)
                m_editorStatus->setFocus(Qt::OtherFocusReason);
            else
                applyEditor();
            return true;
        }
        return TEForm::eventFilter(watched, event);
    }
    if (watched == m_appointmentList && enter) {
        openEditor();
        return true;
    }
    if (watched == m_taskList && enter) {
        openFollowUp();
        return true;
    }
    // The RMA and the product come from their lookups: Backspace empties them (the product
    // only while it may be chosen), other typing is refused; the keys that move on pass.
    if (watched == m_rma || watched == m_product) {
        if (key->key() == Qt::Key_Backspace) {
            if (watched == m_rma || m_productButton1->isEnabled())
                static_cast<QLineEdit *>(watched)->clear();
            return true;
        }
        if (!key->text().isEmpty() && key->text().at(0).isPrint())
            return true;
    }
    return TEForm::eventFilter(watched, event);
}

} // namespace k9
