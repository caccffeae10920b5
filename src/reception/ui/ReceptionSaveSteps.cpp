/*
 * Implements the window's side of a reception save. FormaPagoStep runs the payment window modally
 * and reports what was entered. FormatPrintStep prints through the formats loaded for the
 * document's kind and maps their outcome to the save's print result.
 */
#include "reception/ui/ReceptionSaveSteps.h"

#include "printformats/FormatCatalog.h"
#include "printformats/ui/ImprimirFormatos.h"
#include "reception/ui/Tk9FormaPagoForm.h"

namespace k9 {

PaymentResult FormaPagoStep::takePayment(const PaymentRequest &request)
{
    Tk9FormaPagoForm form(m_owner);
    form.setAmountDue(request.due);
    form.setCustomerName(request.client);
    form.setTotalCaption(request.caption);
    form.setMinimumFraction(request.minimumFraction);
    form.setMinimumCheck(request.minimumCheck);
    form.setMinimumLabelsVisible(request.minimumShown);
    // A positive advance is already paid: it becomes a fixed payment line and the starting amount
    // paid.
    if (request.advance > Money()) {
        form.addFixedLine(request.advance);
        form.setAmountPaid(request.advance);
    }
    form.exec();
    return {form.cancelled(), form.paymentLines(), form.change()};
}

PrintResult FormatPrintStep::print(const PrintDocument &document, bool reprint)
{
    QList<FormatEntry> formats;
    CargarFormatos(document.kind, formats);
    PrintFormatsOptions options;
    options.reprint = reprint;
    // A Failed outcome, or any value the switch does not handle, ends up as PrintResult::Failed.
    switch (printWithFormats(m_owner, document, formats, options)) {
    case FormatsPrintOutcome::Printed: return PrintResult::Printed;
    case FormatsPrintOutcome::NotPrinted: return PrintResult::NotPrinted;
    case FormatsPrintOutcome::Failed: break;
    }
    return PrintResult::Failed;
}

} // namespace k9
