#pragma once

// What the hand-made documents of the service desk share: items of products the demo sold,
// receptions numbered and logged as the desk processes them, lines priced from the price
// list, and the desk's budget cases (a totalized budget still free, an annulled RMA, a
// delivered RMA whose order took a budget over).

#include "workspace/DemoData.h"
#include "workspace/DemoModule.h"

namespace k9::workspace::demo {

inline const Money kRevision = money("10.00"); // FC_MTOREVISION
constexpr int kDaysToFinish = 7;               // FC_FECHATERMINO

// An item of a product the customer bought here: its serial, invoice and a year of warranty.
ItemSpec itemBought(const Context &ctx, const QString &customer, const QString &product);
// The reception date: `daysAgo` before today, but never before the sales it names.
QDateTime receivedOn(const Context &ctx, int daysAgo, const QList<ItemSpec> &items, int hour);
// Dated, numbered (or left pending) and logged as received (or saved).
void processReception(Context &ctx, ReceptionSpec &r, int daysAgo, int hour);
PaymentSlot cashSlot(const Context &ctx, Money amount);
// A line of a part or service at the level-1 price of the product.
LineSpec partLine(int item, const QString &part, const QString &service, const QString &technician, int status);

// A dated note of an order's follow-up ("*** Detalle ingresado en la fecha dd/mm/yyyy ***").
QString followUpNote(const QDateTime &when, const QString &text);

// The name of a customer of the demo's own list; empty for another code.
QString customerName(const QString &code);

// The appointments and tasks of the demo's own documents (the receptions as written).
Status writeSchedule(Context &ctx, const QList<ReceptionSpec> &receptions);

// A part serial of `line`'s part, new in the service warehouse, given to the line.
Status addServiceSerial(Context &ctx, LineSpec &line);

// What the desk's totalization of a delivered order leaves to its pending sale.
PendingSaleInput pendingSaleOf(const Context &ctx, const ReceptionSpec &r, const OperationSpec &op, const QString &address);

// A shipment of an order's lines to an outside repairer (a k9RMADetalleTerceros row), numbered
// from the shipment correlative. A shipment not back yet has no return date.
struct ShipmentSpec
{
    QString supplier;
    QString responsible;
    QString detail;
    int items = 1;
    QDateTime departure;
    QDateTime returned;
};
Status addShipment(Context &ctx, const OperationSpec &order, const ShipmentSpec &shipment);

// The older RMA of the in-service printer (delivered, its order with an outside repair), with
// an item of the customer's own that carries the same serial; appended to `receptions`.
int planHistoryCase(Context &ctx, QList<ReceptionSpec> &receptions);
Status writeHistoryCase(Context &ctx, ModuleWriter &module, QList<ReceptionSpec> &receptions, int index);

// The receptions of the budget cases, appended to `receptions` as they were received; the
// index of the first.
int planBudgetCases(Context &ctx, QList<ReceptionSpec> &receptions);
// Their budgets, with what happened to them afterwards in the receptions' logs and states.
Status writeBudgetCases(Context &ctx, ModuleWriter &module, QList<ReceptionSpec> &receptions, int first);

// The receptions the consultation is tried on: warranty and warranty-and-service orders (in
// progress and delivered), a finished order, a returned RMA, a budget approved but not paid,
// a pending reception voided; appended to `receptions` as they were received, the index of
// the first. Then their operations, with what happened to them in the receptions' logs.
int planConsultaCases(Context &ctx, QList<ReceptionSpec> &receptions);
Status writeConsultaCases(Context &ctx, ModuleWriter &module, QList<ReceptionSpec> &receptions, int first);

// The reception the management reports need besides the others (an order held up by a part,
// its line "Parado"), appended to `receptions`; then its service order.
int planReportCases(Context &ctx, QList<ReceptionSpec> &receptions);
Status writeReportCases(Context &ctx, ModuleWriter &module, QList<ReceptionSpec> &receptions, int index);

// The benchmarks' largest service order: an RMA "En Servicio" of 20 items and an order of 200
// finished lines over them, with lots, part serials of the service warehouse and the revision
// charge.
Status writeLargeServiceOrder(Context &ctx, ModuleWriter &module);

} // namespace k9::workspace::demo
