#pragma once

#include "core/Money.h"
#include "reception/PaymentSlots.h"
#include "reception/ReceptionPrint.h"
#include "reception/ReceptionSave.h"
#include "reception/ReceptionWrites.h"
#include "service/PendingSale.h"
#include "service/ServiceDocument.h"
#include "service/ServiceWrites.h"

#include <QString>

// "&Guardar" and "&Totalizar" of the budget/service window without the window: the checks,
// the budget's payment, every write in one transaction over the module directory and the
// company data directory (the RMA, the operation and its lines, the suppliers, the counters,
// the petty-cash movement and the pending sale), then the print, the change and the clear.
namespace k9 {

// The tags of BGuardar012Click.
enum class ServiceCommand { Guardar = 0, Totalizar = 1 };

// Where budgets (FC_RMAPRESUPUESTO) or service orders (FC_SERVICIO) are numbered: the
// operations of their kind in k9RMAOperaciones.
receptionwrites::NumberSource operationNumbers(ServiceMode mode);

struct ServiceSaveOutcome
{
    enum class Result {
        Stopped,   // a check or a question ended it before anything was written
        Cancelled, // the payment window was cancelled: nothing written
        Failed,    // rolled back after its message: the document stays in the window
        Saved,     // committed; the document was cleared
    };
    Result result = Result::Stopped;
    QString number;          // the number stored
    bool renumbered = false; // the number shown had been taken meanwhile
    QString dispatchNumber;  // the dispatch number stored for the supplier entries (empty: none)
    bool dispatchRenumbered = false; // the dispatch number shown had been taken meanwhile
    qint64 key = 0;          // FRI_AUTOINCREMENT
    servicewrites::LineCounts counts;
    bool approved = false;   // FRI_APROBADO
    QString documentState;   // "Estado Doc."
    QString paymentState;    // "Estado Pago"
    bool paid = false;       // a payment was taken
    PaymentTotals payment;
    Money operationTotal;    // T − V ("Total Operación :")
    qint64 saleKey = 0;      // FTI_AUTOINCREMENT of the pending sale (0: none)
    int saleLines = 0;
    bool printed = false;
    // FC_VISUALIZARCITA after a service totalization: the window shows the scheduling window
    // for this RMA and the first product.
    bool showAppointments = false;
    QString appointmentRma;
    TProductos appointmentProduct;

    bool saved() const { return result == Result::Saved; }
    // The change panel ("VUELTO") is due.
    bool changeDue() const { return paid && payment.change > Money(); }
    QString changeText() const;   // "Vuelto : " + SimboloMoneda + " " + change
    QString operationText() const; // T − V, "%10.2N" trimmed
    QString paidText() const;      // the payments total, "%10.2N" trimmed
};

class ServiceSave
{
public:
    ServiceSave(ServiceDocument &document, PaymentStep &payment, PrintStep &print,
                RandomSource &random = systemRandom());

    // BGuardar012Click with tag 0 (save) or 1 (totalize). Only a saved document is cleared;
    // whatever stops, is cancelled or fails leaves it in the window as it was.
    ServiceSaveOutcome run(ServiceCommand command);
    ServiceSaveOutcome run(int tag) { return run(static_cast<ServiceCommand>(tag)); }

private:
    // The budget's payment (step 5); false when the command ends (outcome set).
    bool takeBudgetPayment(ServiceSaveOutcome &outcome, Money approvedWithTax, Money advance);
    bool writeAll(ServiceSaveOutcome &outcome, bool totalize, const std::optional<servicewrites::RmaRow> &rma);
    void printDocument(ServiceSaveOutcome &outcome);

    ServiceDocument &m_document;
    PaymentStep &m_payment;
    PrintStep &m_print;
    RandomSource &m_random;
    bool m_contacted = false; // FRI_STATUSCONTACTO, after the contact question
};

// What the user is told when the number shown had been taken by another workstation.
QString renumberedText(const QString &shown, const QString &stored);
// Likewise for the dispatch number of the supplier entries.
QString dispatchRenumberedText(const QString &shown, const QString &stored);

} // namespace k9
