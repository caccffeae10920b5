// The contact panel, the appointments taken into a document and the plain browsers of the
// tool bar.
#include "reception/ui/Tk9RecepcionForm.h"

#include "controls/VorelDateEdit.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "core/Messages.h"
#include "queries/ListKinds.h"
#include "queries/Lookup.h"
#include "reception/ui/Tk9DetalleRecepcionForm.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace k9 {

// Received-item kinds (k9 or G&S) go to the RMA item browser and every other kind to the general
// list browser. The filter carries SQL only, with no bound values.
void Tk9RecepcionForm::browse(int kind, Table &table, const QString &caption, const QString &filter)
{
    QString code;
    LookupOptions options;
    options.filter.sql = filter;
    if (kind == listkind::ItemsRecibidos || kind == listkind::ItemsRecibidosGS)
        BuscarItemRMA(*m_runner, table, caption, code, kind, options);
    else
        BuscarEnLista(*m_runner, table, caption, code, kind, options);
}

// ---- Contact -------------------------------------------------------------------------

void Tk9RecepcionForm::contacto()
{
    // Without a customer there is no contact to edit, so the command does nothing.
    if (!m_doc.hasCustomer())
        return;
    m_contactName->setText(m_doc.contactName());
    m_contactPhone->setText(m_doc.contactPhone());
    // The main area stays disabled while the panel is up; acceptContact enables it again.
    setMainAreaEnabled(false);
    placePanel(m_contactPanel);
    m_contactPanel->show();
    m_contactName->setFocus();
}

void Tk9RecepcionForm::acceptContact(bool savePhone)
{
    // The typed contact is kept on the document even when the phone is not saved to the customer
    // record.
    m_doc.setContact(m_contactName->text(), m_contactPhone->text());
    m_contactPanel->hide();
    setMainAreaEnabled(true);
    if (!savePhone || !messages().ask(QStringLiteral("Desea cambiar el campo teléfono en k9?")))
        return;
    // If the write fails, the document's customer keeps its old phone and the header is left as it
    // was.
    if (!m_tables.setCustomerPhone(m_doc.customer().code, m_doc.contactPhone())) {
        messages().warn(QStringLiteral("No se pudo actualizar el campo teléfono. Intente de nuevo."));
        return;
    }
    // The header shows the customer's phone as it is stored now.
    CustomerInfo customer = m_doc.customer();
    customer.phone = m_doc.contactPhone();
    m_doc.setCustomer(customer, false);
    m_phone->setText(QStringLiteral("Teléfono  :  ") + customer.phone);
}

// ---- Appointments --------------------------------------------------------------------

void Tk9RecepcionForm::citasDeHoy()
{
    // The same date is given at both ends, and `today` picks the single-day filter, so the second
    // date is never used here.
    browseAppointments(QDate::currentDate(), QDate::currentDate(), true);
}

void Tk9RecepcionForm::citasOtrasFechas()
{
    // The date fields start blank on each opening, so no earlier range carries over.
    m_dateFrom->clear();
    m_dateTo->clear();
    setMainAreaEnabled(false);
    placePanel(m_datesPanel);
    m_datesPanel->show();
    m_dateFrom->setFocus();
}

void Tk9RecepcionForm::browseAppointments(const QDate &from, const QDate &to, bool today)
{
    const AppointmentFilter filter = today ? appointmentsOn(from) : appointmentsBetween(from, to);
    LookupOptions options;
    options.filter = {filter.sql, filter.values};
    QString key;
    BuscarEnLista(*m_runner, m_tables.appointments(), QStringLiteral("Listado de Citas"), key, listkind::Citas,
                  options);
    // An empty key means nothing was chosen. confirmReplace lets the user keep the current
    // document instead.
    if (key.isEmpty() || !m_doc.confirmReplace())
        return;
    loadAppointment(key);
}

void Tk9RecepcionForm::loadAppointment(const QString &key)
{
    const std::optional<AppointmentInfo> appointment = m_tables.appointment(key);
    // The customer is looked up only when the appointment exists, so the two checks below can be
    // made in order.
    const std::optional<CustomerInfo> customer =
        appointment ? m_tables.customer(appointment->customer) : std::optional<CustomerInfo>();
    // A missing appointment leaves the current document untouched. A missing customer clears it.
    if (!appointment) {
        messages().inform(QStringLiteral("Cita no encontrada verifique de nuevo."));
        return;
    }
    if (!customer) {
        messages().error(QStringLiteral("Error al cargar la Cita."));
        newDocument();
        return;
    }
    // The document is reset before it is filled, so nothing from the previous reception stays.
    newDocument();
    const std::optional<ProductInfo> product = m_tables.product(appointment->productCode, appointment->fromHost);
    // The category is left blank when the product is not found in the inventory named by fromHost.
    const QString category = product ? m_tables.categoryDescription(product->category) : QString();
    // The item is built with today's date and the detail window's controls.
    TRMAReg item = appointmentItem(*appointment, product, category, m_detail->detailControls(), QDate::currentDate());
    m_doc.setCustomer(*customer, true);
    m_doc.setAppointmentItem(item);
    m_doc.appointmentKey = appointment->key;
    m_doc.fromAppointment = true;

    m_client->setText(customer->code);
    m_clientName->setText(customer->name);
    m_phone->setText(QStringLiteral("Teléfono  : ") + customer->phone);
    m_address->setText(QStringLiteral("Dirección : ") + customer->address);
    // The appointment fixes the customer, so the client field is locked and the contact command is
    // enabled.
    setClientFieldEnabled(false);
    m_aContacto->setEnabled(true);
    setProductFieldsEnabled(true);
    refreshItems(0);
    setItemCounter();
    updateCommands();
}

} // namespace k9
