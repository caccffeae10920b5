/*
 * Runs one reception document at a time: the constructor builds the window, supplies window-backed
 * defaults for the detail form, lookup browser, payment and print steps, fills the salesman lookup
 * and starts an empty document. The ReceptionDocument in m_doc holds the rules; the methods here
 * copy its state into labels, lists and buttons. newDocument resets every field, and each item
 * command is followed by updateCommands, which re-derives which buttons and menu items are enabled
 * and then refreshes the totals. showPurchases and refreshItems rebuild their lists from scratch
 * as tab-joined rows.
 */
#include "reception/ui/Tk9RecepcionForm.h"

#include "reception/ui/ChangePanel.h"

#include "controls/LookupCombo.h"
#include "controls/VorelList.h"
#include "core/CodeLists.h"
#include "core/Globals.h"
#include "core/Regional.h"
#include "data/TableHelpers.h"
#include "queries/ui/LookupWindows.h"
#include "reception/ui/ChangePanel.h"
#include "controls/ListColumns.h"
#include "reception/ui/ReceptionSaveSteps.h"
#include "reception/ui/ReceptionWidgets.h"
#include "reception/ui/Tk9DetalleRecepcionForm.h"

#include <QAction>
#include <QDate>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>

namespace k9 {

using namespace receptionui;

namespace {

// One row of the item list: ten cells joined by tabs, starting with the line number and ending
// with the advance and revision amounts in trimmed form.
QString itemRow(const TRMAReg &item)
{
    const QStringList cells{QString::number(item.lineNumber), item.productCode, item.serial, item.description,
                            item.receiverName, receivedAsText(item.receivedAs), reasonText(item.reason),
                            itemPriorityText(item.priority), formatAmountTrimmed(item.advance),
                            formatAmountTrimmed(item.revisionAmount)};
    return cells.join(u'\t');
}

// A quantity as a whole number; a fractional one (a host sale by weight) with its decimals.
QString quantityText(Money quantity)
{
    // A quantity equal to its own truncated units is whole: 3.00 gives "3", while 1.5 truncates to
    // 1, differs, and goes through formatAmountTrimmed.
    if (quantity == Money::fromUnits(quantity.truncatedUnits()))
        return QString::number(quantity.truncatedUnits());
    return formatAmountTrimmed(quantity);
}

} // namespace

Tk9RecepcionForm::Tk9RecepcionForm(Tk9DetalleRecepcionForm *detail, QWidget *parent, const QString &dataDir,
                                   const QString &rmaDir)
    : TEForm(parent), m_tables(dataDir, rmaDir), m_detail(detail)
{
    setObjectName(QStringLiteral("k9RecepcionForm"));
    setWindowTitle(QStringLiteral(" Recepción de Productos"));
    setAccessibleName(QStringLiteral("Módulo de Recepción"));
    // Without a given detail window, one is created and owned here, reading the same directories
    // that m_tables resolved.
    if (!m_detail) {
        m_ownDetail = std::make_unique<Tk9DetalleRecepcionForm>(this, m_tables.dataDir(), m_tables.rmaDir());
        m_detail = m_ownDetail.get();
    }
    // The window-backed runner and steps stay owned for the form's lifetime, and the setters only
    // redirect the pointers that are used.
    m_windowRunner = std::make_unique<WindowBrowserRunner>(this);
    m_runner = m_windowRunner.get();
    m_windowPayment = std::make_unique<FormaPagoStep>(this);
    m_paymentStep = m_windowPayment.get();
    m_windowPrint = std::make_unique<FormatPrintStep>(this);
    m_printStep = m_windowPrint.get();
    buildWindow();

    // With an inactive employees table the salesman lookup stays empty and is disabled below.
    if (m_tables.employees().isActive())
        PrepararLookup(m_salesman, m_tables.employees(), QStringLiteral("FV_CODIGO"),
                       QStringLiteral("FV_DESCRIPCION\t20\tDescripción\t"), QStringLiteral("FV_CODIGO\t20\tCódigo\t"),
                       QStringLiteral("FV_CODIGO"));
    if (m_salesman->count() > 0)
        m_salesman->setCurrentIndex(0);
    m_salesman->setEnabled(m_salesman->count() > 0);

    connectSignals();
    // newDocument writes to every widget, so it must follow buildWindow and the signal
    // connections.
    newDocument();
    m_client->setFocus();

    // For example, a 1920x1040 available area gives a 1881x988 window, at 98% and 95%.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(int(area.width() * 0.98), int(area.height() * 0.95));
    }
}

Tk9RecepcionForm::~Tk9RecepcionForm()
{
    m_tables.close();
}

void Tk9RecepcionForm::setAddCustomer(AddCustomer addCustomer)
{
    m_addCustomer = std::move(addCustomer);
    // Re-applies the client field's current state so that the add-customer command follows whether
    // a callback is now set.
    setClientFieldEnabled(m_client->isEnabled());
}

void Tk9RecepcionForm::setSerialSearch(SerialSearch serialSearch)
{
    m_serialSearch = std::move(serialSearch);
    // Product fields open only once the document has a customer, so the serial search is switched
    // according to that.
    setProductFieldsEnabled(m_doc.hasCustomer());
}

void Tk9RecepcionForm::setServiceInventory(ServiceInventory serviceInventory)
{
    m_serviceInventory = std::move(serviceInventory);
    setProductFieldsEnabled(m_doc.hasCustomer());
}

void Tk9RecepcionForm::newDocument()
{
    // The next document number is derived from the FC_RMA option.
    m_doc.reset(nextDocumentNumber(LeerOpcionEntera(QStringLiteral("FC_RMA"))));
    m_client->clear();
    m_clientName->setText(QStringLiteral("..."));
    m_address->setText(QStringLiteral("Dirección :"));
    m_phone->setText(QStringLiteral("Teléfono  :"));
    clearProductFields();
    // Products stay locked until a customer is taken.
    setProductFieldsEnabled(false);
    m_aContacto->setEnabled(false);
    m_purchases.clear();
    m_purchasesList->clear();
    m_purchasesList->resetRows();
    m_itemsList->clear();
    m_itemsList->resetRows();
    m_purchasesCounter->setText(QStringLiteral("Registros : 0"));
    m_itemsCounter->setText(QStringLiteral("Registros : 0"));
    m_number->setText(m_doc.nextNumber());
    m_date->setText(formatDate(QDate::currentDate()));
    setClientFieldEnabled(true);
    showTotals();
    // Runs last, after the lists and document are empty, so that every command reads the fresh
    // state.
    updateCommands();
}

void Tk9RecepcionForm::showTotals()
{
    const ReceptionTotals t = m_doc.totals(taxDefaults().TasaImpuesto1);
    m_products->setText(QString::number(t.products));
    m_total->setText(formatAmountTrimmed(t.revision));
    m_tax->setText(formatAmountTrimmed(t.tax));
    m_advance->setText(formatAmountTrimmed(t.advance));
    m_operation->setText(formatAmountTrimmed(t.operation));
}

// After every item command: Insertar follows the product fields; the document commands
// follow the items.
void Tk9RecepcionForm::updateCommands()
{
    // Insertar needs text in at least one product field and a product accepted by the document.
    bool productText = false;
    for (const TVorelEdit *e : m_productFields)
        productText = productText || !e->text().isEmpty();
    m_bInsertar->setEnabled(productText && m_doc.hasProduct());
    const bool items = m_doc.hasItems();
    m_bModificar->setEnabled(items);
    m_bBorrar->setEnabled(items);
    // Detalle follows whether the item list is enabled, not how many items there are.
    m_bDetalle->setEnabled(m_itemsList->isEnabled());
    for (QPushButton *b : {m_bGuardar, m_bProcesar})
        b->setEnabled(items);
    m_aGuardar->setEnabled(items);
    m_aProcesar->setEnabled(items);
    // Cargar while no customer is entered.
    m_bCargar->setEnabled(!m_doc.hasCustomer());
    m_aCargar->setEnabled(!m_doc.hasCustomer());
    showTotals();
}

void Tk9RecepcionForm::refreshItems(int select)
{
    m_itemsList->clear();
    m_itemsList->resetRows();
    for (const TRMAReg &item : m_doc.items())
        m_itemsList->appendRow(itemRow(item));
    m_itemsColumns->fit();
    // A select of -1 or past the end leaves no row current.
    if (select >= 0 && select < m_doc.items().size())
        m_itemsList->setCurrentRow(select);
}

void Tk9RecepcionForm::setItemCounter(bool afterInsert)
{
    const QString caption = afterInsert ? QStringLiteral("Registros :") : QStringLiteral("Registros : ");
    m_itemsCounter->setText(caption + QString::number(m_doc.items().size()));
}

void Tk9RecepcionForm::showPurchases(const QList<TProdCompReg> &rows)
{
    m_purchases = rows;
    m_purchasesList->clear();
    m_purchasesList->resetRows();
    for (const TProdCompReg &p : rows) {
        // An invalid sale date leaves the cell empty; otherwise it shows the date followed by
        // hh:mm:ss.
        const QString date = p.saleDate.isValid()
                                 ? formatDate(p.saleDate.date()) + u' ' + p.saleDate.time().toString(QStringLiteral("hh:mm:ss"))
                                 : QString();
        m_purchasesList->appendRow(QStringList{p.salesDocument, date, p.productCode, p.serial, p.description, p.brand,
                                               quantityText(p.quantity)}
                                       .join(u'\t'));
    }
    m_purchasesColumns->fit();
    m_purchasesCounter->setText(QStringLiteral("Registros : ") + QString::number(rows.size()));
}

int Tk9RecepcionForm::selectedItem() const
{
    // A current row that is not selected counts as none.
    if (!m_itemsList->hasRows() || !m_itemsList->currentItem() || !m_itemsList->currentItem()->isSelected())
        return -1;
    return m_itemsList->currentRow();
}

void Tk9RecepcionForm::cancelar()
{
    if (!m_doc.confirmCancel())
        return;
    newDocument();
    m_client->setFocus();
}

void Tk9RecepcionForm::done(int result)
{
    // Closing is refused while a search runs or when the document declines to close.
    if (m_searching || !m_doc.confirmClose())
        return;
    TEForm::done(result);
}

void Tk9RecepcionForm::resizeEvent(QResizeEvent *event)
{
    TEForm::resizeEvent(event);
    // Null or hidden panels are skipped; visible ones are placed again for the new size.
    for (QWidget *p : {static_cast<QWidget *>(m_searchPanel), static_cast<QWidget *>(m_contactPanel),
                       static_cast<QWidget *>(m_datesPanel), static_cast<QWidget *>(m_changePanel)}) {
        if (p && p->isVisible())
            placePanel(p);
    }
}

void Tk9RecepcionForm::showChangePanel(Money total, Money paid, Money change)
{
    // While the change panel is up, the main area and the menu stay disabled.
    setMainAreaEnabled(false);
    m_menu->setEnabled(false);
    m_changePanel->showAmounts(total, paid, change);
}

} // namespace k9
