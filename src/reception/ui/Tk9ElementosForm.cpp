/*
 * Edits a list of text lines in a small dialog. The constructor loads the given lines, insertar()
 * appends the edit's text and borrar() removes the current line. items() reads the lines back in
 * display order once the dialog closes. An event filter on the edit turns Return or Enter into
 * insertar().
 */
#include "reception/ui/Tk9ElementosForm.h"

#include "reception/ui/ReceptionWidgets.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace k9 {

using namespace receptionui;

Tk9ElementosForm::Tk9ElementosForm(const QStringList &items, QWidget *parent)
    : TEForm(parent)
    , m_list(new QListWidget(this))
    , m_edit(new QLineEdit(this))
{
    setObjectName(QStringLiteral("k9ElementosForm"));
    setWindowTitle(QStringLiteral("Elementos"));
    m_list->setObjectName(QStringLiteral("ListElementos"));
    m_list->addItems(items);
    m_edit->setObjectName(QStringLiteral("EElemento"));
    // The filter catches Enter in the edit before the dialog's own key handling sees it.
    m_edit->installEventFilter(this);
    auto *insert = button(QStringLiteral("BInsertar"), QStringLiteral("Insertar"), this);
    auto *remove = button(QStringLiteral("BBorrar"), QStringLiteral("Borrar"), this);
    auto *closeButton = button(QStringLiteral("BCerrar"), QStringLiteral("&Cerrar"), this);
    connect(insert, &QPushButton::clicked, this, &Tk9ElementosForm::insertar);
    connect(remove, &QPushButton::clicked, this, &Tk9ElementosForm::borrar);
    // "&Cerrar" always accepts; the caller reads items() afterwards.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *root = new QVBoxLayout(this);
    auto *entry = new QHBoxLayout;
    entry->addWidget(m_edit, 1);
    entry->addWidget(insert);
    root->addLayout(entry);
    root->addWidget(m_list, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(remove);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    root->addLayout(buttons);
    resize(300, 320);
    m_edit->setFocus();
}

QStringList Tk9ElementosForm::items() const
{
    QStringList lines;
    for (int i = 0; i < m_list->count(); ++i)
        lines << m_list->item(i)->text();
    return lines;
}

void Tk9ElementosForm::insertar()
{
    // Only empty text is ignored; whitespace-only text and duplicate lines are added.
    if (m_edit->text().isEmpty())
        return;
    m_list->addItem(m_edit->text());
    m_edit->clear();
    m_edit->setFocus();
}

void Tk9ElementosForm::borrar()
{
    // Deleting the item removes it from the list; with no current item, delete gets null and does
    // nothing.
    delete m_list->currentItem();
}

bool Tk9ElementosForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            insertar();
            // Returning true consumes the key, so it does not reach the dialog.
            return true;
        }
    }
    return TEForm::eventFilter(watched, event);
}

} // namespace k9
