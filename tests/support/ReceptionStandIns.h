#pragma once

// Stand-ins for the payment window and the printer in tests of the reception rules: a
// payment that answers what the test set and keeps every request, and a print that keeps
// every document it is given and answers the result the test chose.
#include "reception/ReceptionPrint.h"
#include "reception/ReceptionSave.h"

#include <QList>

namespace k9::test {

class ScriptedPayment : public PaymentStep
{
public:
    PaymentResult takePayment(const PaymentRequest &request) override
    {
        requests << request;
        return result;
    }
    PaymentResult result;
    QList<PaymentRequest> requests;
};

class KeptPrints : public PrintStep
{
public:
    PrintResult print(const PrintDocument &document, bool reprint) override
    {
        documents << document;
        reprints << reprint;
        return result;
    }
    PrintResult result = PrintResult::Printed;
    QList<PrintDocument> documents;
    QList<bool> reprints;
};

} // namespace k9::test
