#pragma once

#include "reception/LayoutFile.h"

#include <QString>

// The budget, service and layout saves of the torture loop, each through the program's own
// widget-free save, and the two item-form layouts the loop writes in turns.
namespace k9 {
class PaymentStep;
class PrintStep;
}

namespace k9::torture {

// A budget of one approved line on the processed RMA `rma`, saved with "&Guardar"; with
// `totalize` then opened again and totalized with the customer's payment (the petty-cash
// movement "Nro. RMA <rma>Presupuestos ...").
bool saveBudget(const QString &rma, bool totalize, PaymentStep &payment, PrintStep &print);

// A service order on the processed RMA `rma` totalized with "&Totalizar": two finished lines,
// one of them a part with the serial `partSerial`, so that its pending sale has the lines, the
// RMA's revision line and a serial row.
bool totalizeOrder(const QString &rma, const QString &partSerial, PaymentStep &payment, PrintStep &print);

// The loop's item-form layouts, told apart by the window's width: 0 or 1.
LayoutFile loopLayout(int which);
// Saves loopLayout(which) as the workspace's item-form layout and its backup.
bool saveLoopLayout(int which);

} // namespace k9::torture
