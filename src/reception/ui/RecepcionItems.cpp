// The item commands of the reception window: Insertar, Detalle, Modificar and Borrar.
#include "reception/ui/Tk9RecepcionForm.h"

#include "controls/LookupCombo.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "reception/ui/Tk9DetalleRecepcionForm.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace k9 {

// Every command needs a customer on the document first; after the command runs, the buttons are
// refreshed through updateCommands.
void Tk9RecepcionForm::itemCommand(int tag)
{
    if (!m_doc.requireCustomer())
        return;
    switch (ItemCommand(tag)) {
    // The tag is cast straight to ItemCommand, so a tag outside the four cases runs nothing but
    // still refreshes the buttons.
    case ItemCommand::Insertar: insertItem(); break;
    case ItemCommand::Detalle: showItem(false); break;
    case ItemCommand::Modificar: showItem(true); break;
    case ItemCommand::Borrar: deleteItem(); break;
    }
    updateCommands();
    // Because this comes after updateCommands, Insertar stays disabled after an insertion until
    // the commands are next refreshed.
    if (ItemCommand(tag) == ItemCommand::Insertar)
        m_bInsertar->setEnabled(false);
}

void Tk9RecepcionForm::insertItem()
{
    // The detail form opens on its first page for a new item, even when the product check below
    // then stops the insertion.
    m_detail->pages()->setCurrentIndex(0);
    if (!m_doc.requireProduct())
        return;
    // The salesman's shown text goes into the new item only while an entry is selected
    // (currentIndex >= 0); otherwise an empty name is passed with the salesman value.
    const TRMAReg proposed =
        m_doc.newItem(m_tables.categoryDescription(m_doc.product().category), m_salesman->value().toString(),
                      m_salesman->currentIndex() >= 0 ? m_salesman->currentText() : QString(), QDate::currentDate());
    if (m_detail->run(proposed, Tk9DetalleRecepcionForm::ItemMode::Insertion, true, QStringLiteral("Modo Inserción"))) {
        // Only an Added result refreshes the list, selecting the new last row: with three items
        // that is row 2.
        if (m_doc.insertItem(m_detail->item()) == ReceptionDocument::InsertResult::Added) {
            refreshItems(int(m_doc.items().size()) - 1);
            setItemCounter(true);
        }
    }
    // Accepted or not, the next item starts from an empty product.
    m_doc.clearProduct();
    m_doc.setSerial(QString());
    m_doc.setPreviousReception(QString());
    m_doc.setInvoiceReference(QString());
    clearProductFields();
    setProductFieldsEnabled(true);
}

void Tk9RecepcionForm::showItem(bool modify)
{
    const int index = selectedItem();
    // A missing or invalid selection ends the command here; the command is passed so
    // requireSelection can tell Modificar from Detalle.
    if (!m_doc.requireSelection(index, modify ? ItemCommand::Modificar : ItemCommand::Detalle))
        return;
    const QString status = modify ? QStringLiteral("Modo Edición") : QStringLiteral("Modo Lectura");
    const bool accepted =
        m_detail->run(m_doc.items().at(index), Tk9DetalleRecepcionForm::ItemMode::Existing, modify, status);
    // A read-only view or a cancelled dialog leaves the document unchanged.
    if (!accepted || !modify)
        return;
    // The edited item replaces the one at the same index, and that row stays selected after the
    // refresh.
    if (m_doc.replaceItem(index, m_detail->item()) != ReceptionDocument::InsertResult::Added)
        return;
    refreshItems(index);
    setItemCounter();
}

void Tk9RecepcionForm::deleteItem()
{
    // The selected index is passed as it is; a false result leaves the list and counter untouched.
    if (!m_doc.deleteItem(selectedItem()))
        return;
    refreshItems();
    setItemCounter();
}

} // namespace k9
