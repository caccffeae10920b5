#pragma once

#include "reception/ReceptionPrint.h"
#include "reception/ReceptionSave.h"

class QWidget;

// The window's side of a reception save: the payment window and the print formats.
namespace k9 {

// Shows "Forma de Pago" modally for the amount due.
class FormaPagoStep : public PaymentStep
{
public:
    explicit FormaPagoStep(QWidget *owner) : m_owner(owner) {}
    PaymentResult takePayment(const PaymentRequest &request) override;

private:
    QWidget *m_owner;
};

// Prints through the formats of the document's kind (28 a reception, 29 a budget, 30 a
// service order).
class FormatPrintStep : public PrintStep
{
public:
    explicit FormatPrintStep(QWidget *owner) : m_owner(owner) {}
    PrintResult print(const PrintDocument &document, bool reprint) override;

private:
    QWidget *m_owner;
};

} // namespace k9
