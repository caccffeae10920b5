/*
 * Builds small row sets for each report layout the tests lay out, grouped by namespace, and
 * constructs each layout on them by name. The row helpers fill the fields a layout reads, and the
 * demo lists arrange rows in awkward orders: unsorted dates, items apart from their siblings, rows
 * pointing at missing owners, empty or invalid dates. layoutCase picks one layout by name, repeats
 * its main rows `times` times to span several pages, and hands them to the layout with a fixed
 * context. For most layouts, listCase wraps the rows in a heap ListCursor. LayoutCase then keeps
 * that cursor alive next to the layout, and releases it only after the layout.
 */
#pragma once

// Rows like the demo company's for every report layout, and each layout built on them: what the
// layout tests and the preview tests both lay out.
#include "core/CodeLists.h"
#include "core/Regional.h"
#include "reports/LayoutTestKit.h"
#include "reports/Tk9RCitasAgrup_Rep.h"
#include "reports/Tk9RCitas_Rep.h"
#include "reports/Tk9RConsultaDoc_Rep.h"
#include "reports/Tk9RConsultaTer_Rep.h"
#include "reports/Tk9RExistencia_Rep.h"
#include "reports/Tk9RFechas_Rep.h"
#include "reports/Tk9RInventarioGS_Rep.h"
#include "reports/Tk9RMAConsulta_Rep.h"
#include "reports/Tk9RPagos_Rep.h"
#include "reports/Tk9RTareasPen_Rep.h"
#include "support/MoneyLiterals.h"

#include <functional>
#include <memory>

namespace k9::test {

// Minutes default to 0, so at(2026, 12, 11, 10) is 10:00 on that day.
inline QDateTime at(int y, int m, int d, int h, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Appointments (the plain and the grouped list).
namespace appointments {

using namespace Qt::StringLiterals;
using namespace k9::reports;

// Takes every field the appointment lists read in one call; status and reason are plain ints taken
// from the shown enums.
inline TRegCitas appointment(const QString &rma, const QDateTime &when, const QString &code, const QString &product,
                      const QString &serial, bool fromHost, int reason, const QString &contact, const QString &phone,
                      int status)
{
    TRegCitas c;
    c.receptionNumber = rma;
    c.scheduledDate = when;
    c.productCode = code;
    c.productDescription = product;
    c.serial = serial;
    c.fromHost = fromHost;
    c.reason = reason;
    c.contact = contact;
    c.customerPhone = phone;
    c.status = status;
    return c;
}

// Appointments like the demo company's, in the order the list shows them.
inline QList<TRegCitas> demoAppointments()
{
    // The rows are not in date order (11 Dec, 14 Dec, then 20 Nov), and the second has no
    // reception number.
    return {
        appointment(QStringLiteral("00000003"), at(2026, 12, 11, 10), QStringLiteral("IM-0001"),
                    QStringLiteral("Impresora multifuncional Epson L3250"), QStringLiteral("X5QK0012345"), true,
                    Reason::Reparacion, QStringLiteral("Sra. Carmen Rojas"), QStringLiteral("0241-8714455"),
                    AppointmentStatus::Pendiente),
        appointment(QString(), at(2026, 12, 14, 9), QStringLiteral("TE-0002"),
                    QStringLiteral("Teléfono Xiaomi Redmi Note 12"), QStringLiteral("8645120004471"), true,
                    Reason::Evaluacion, QStringLiteral("Sr. Manuel Teixeira"), QStringLiteral("0212-5640987"),
                    AppointmentStatus::Pendiente),
        appointment(QStringLiteral("00000001"), at(2026, 11, 20, 15, 30), QStringLiteral("EQ-0001"),
                    QStringLiteral("Laptop HP 250 G8 15.6\""), QStringLiteral("5CD1234ABC"), true,
                    Reason::Reparacion, QStringLiteral("Lic. Pedro Ramírez"), QStringLiteral("0212-5551234"),
                    AppointmentStatus::Citado),
    };
}

// The same appointments as the grouped report gets them: sorted by serial, product, source,
// two of them for one laptop (its serial typed once in capitals, once not).
inline QList<TRegCitas> sortedAppointments()
{
    QList<TRegCitas> rows = demoAppointments();
    // The extra appointment copies the laptop row and changes its number, date, reason and status,
    // writing the serial in lower case so the two differ only by case.
    TRegCitas again = rows[2];
    again.receptionNumber = QStringLiteral("00000007");
    again.serial = QStringLiteral("5cd1234abc");
    again.scheduledDate = at(2026, 12, 18, 8);
    again.reason = Reason::Cambio;
    again.status = AppointmentStatus::Cancelada;
    // By serial the returned order is 5CD1234ABC, 5cd1234abc, 8645120004471, X5QK0012345, putting
    // both laptop rows first and together.
    return {rows[2], again, rows[1], rows[0]};
}

} // namespace appointments

// The documents of the RMA consultation and their items.
namespace consultation {

using namespace Qt::StringLiterals;
using namespace k9::reports;

// Amounts arrive as text and go through m; passing {} for ended leaves deliveryDate invalid.
inline TDoc document(qint64 key, const QString &code, int status, int paid, bool contacted, int items, QDateTime issued,
              QDateTime ended, const QString &contact, const QString &phone, const char *review,
              const char *service, const char *tax, const char *advance)
{
    TDoc d;
    d.key = key;
    d.receptionNumber = code;
    d.status = status;
    d.budgetState = paid;
    d.contacted = contacted;
    d.itemCount = items;
    d.issueDate = issued;
    d.deliveryDate = ended;
    d.contact = contact;
    d.contactPhone = phone;
    d.revisionTotal = m(review);
    d.operationTotal = m(service);
    d.operationTax = m(tax);
    d.advance = m(advance);
    return d;
}

inline TProductos item(qint64 documentKey, qint64 key, const QString &code, const QString &description,
                const QString &serial, const QString &receiver, int receivedAs, int reason)
{
    TProductos p;
    p.documentKey = documentKey;
    p.itemKey = key;
    p.productCode = code;
    p.description = description;
    p.serial = serial;
    p.receiverName = receiver;
    p.receivedAs = receivedAs;
    p.reasonCode = reason;
    // Every item gets quantity 1.
    p.quantity = 1;
    return p;
}

// Documents like the demo's: one in service with two items, a budgeted one, a received one
// whose items the payment filter left out, an annulled one.
inline QList<TDoc> demoDocuments()
{
    // Item counts are 2, 1, 1, 1, matching demoItems for 101, 102 and 104, while 103 has no item
    // there; 102 and 103 have no delivery date.
    return {
        document(101, QStringLiteral("00000021"), DocStatus::EnServicio, 1, true, 2, at(2026, 11, 2, 9, 30),
                 at(2026, 11, 20, 16, 45), QStringLiteral("María Pérez"), QStringLiteral("0414-1234567"), "150",
                 "1000", "160", "300"),
        document(102, QStringLiteral("00000022"), DocStatus::Presupuestado, 2, false, 1, at(2026, 11, 5, 11, 0), {},
                 QStringLiteral("José Núñez"), QStringLiteral("0212-9876543"), "80", "450", "72", "0"),
        document(103, QStringLiteral("00000023"), DocStatus::Recibido, 0, false, 1, at(2026, 11, 9, 15, 10), {},
                 QStringLiteral("Ana Gómez"), QStringLiteral("0416-5550000"), "0", "0", "0", "25.5"),
        document(104, QStringLiteral("00000024"), DocStatus::Anulado, 3, true, 1, at(2026, 11, 12, 8, 0),
                 at(2026, 11, 13, 10, 0), QStringLiteral("Luis Díaz"), QStringLiteral("0424-3332211"), "0", "0",
                 "0", "0"),
    };
}

inline QList<TProductos> demoItems()
{
    // The two items of document 101 are not adjacent (501 first, 502 fourth), and item 599 belongs
    // to document 999, which demoDocuments does not contain.
    return {
        item(101, 501, QStringLiteral("IMP-001"), QStringLiteral("Impresora láser LX-200"), QStringLiteral("SN4471"),
             QStringLiteral("Carlos Rojas"), ReceivedAs::Servicio, Reason::Reparacion),
        item(102, 503, QStringLiteral("LAP-300"), QStringLiteral("Portátil 14 pulgadas"), QStringLiteral("LP9001"),
             QStringLiteral("Carlos Rojas"), ReceivedAs::GyS, Reason::Cambio),
        // An item of a document the approval filter left out of the list.
        item(999, 599, QStringLiteral("TEC-010"), QStringLiteral("Teclado inalámbrico"), QStringLiteral("S/N"),
             QStringLiteral("Elena Ruiz"), ReceivedAs::Garantia, Reason::Servicio),
        item(101, 502, QStringLiteral("MON-017"), QStringLiteral("Monitor 22 pulgadas"), QStringLiteral("S/N"),
             QStringLiteral("Elena Ruiz"), ReceivedAs::Garantia, Reason::Evaluacion),
        item(104, 504, QStringLiteral("ESC-002"), QStringLiteral("Escáner de cama plana"), QStringLiteral("ES1200"),
             QStringLiteral("Carlos Rojas"), ReceivedAs::Servicio, Reason::Otro),
    };
}

} // namespace consultation

// Budgets and service orders with their products and lines.
namespace documents {

using namespace Qt::StringLiterals;
using namespace k9::reports;

// Every operation gets one item, the same issue and delivery dates and the same contact; only key,
// type, numbers, status, the two flags and the total vary.
inline TDoc operation(qint64 key, int type, const QString &number, const QString &rma, int status, bool approved,
               bool contacted, const char *total)
{
    TDoc d;
    d.key = key;
    d.operationType = type;
    d.operationNumber = number;
    d.receptionNumber = rma;
    d.status = status;
    d.approved = approved;
    d.contacted = contacted;
    d.itemCount = 1;
    d.issueDate = QDateTime(QDate(2026, 11, 3), QTime(10, 0));
    d.deliveryDate = QDateTime(QDate(2026, 11, 17), QTime(0, 0));
    d.contact = QStringLiteral("María Pérez");
    d.operationTotal = m(total);
    return d;
}

inline TProductos product(qint64 op, qint64 item, const QString &code, const QString &description, bool fromHost,
                   int reason)
{
    TProductos p;
    p.documentKey = op;
    p.itemKey = item;
    p.productCode = code;
    p.description = description;
    // The serial is built from the code: IMP-001 gives SN-IMP-001.
    p.serial = QStringLiteral("SN-") + code;
    p.fromHost = fromHost;
    p.reasonCode = reason;
    return p;
}

// Fault and technician are the same for every budget line; the price and tax arrive as text.
inline TPresupuesto line(qint64 op, qint64 item, int number, const QString &service, const QString &part,
                  const char *price, const char *tax, int status)
{
    TPresupuesto l;
    l.ownerKey = op;
    l.itemCode = item;
    l.lineNumber = number;
    l.service = service;
    l.partDescription = part;
    l.partPrice = m(price);
    l.taxPercent = m(tax);
    l.status = status;
    l.fault = QStringLiteral("No enciende");
    l.technicianName = QStringLiteral("Carlos Rojas");
    return l;
}

// Two budgets: the first with two products and four lines in every state, the second with
// one product and one line.
struct Budgets
{
    // Keys 11 and 12 are the owner keys the products and lines below point at.
    QList<TDoc> ops{
        operation(11, OperationType::Presupuesto, u"00000005"_s, u"00000021"_s, OperationStatus::PorTotalizar,
                  false, true, "580"),
        operation(12, OperationType::Presupuesto, u"00000006"_s, u"00000022"_s, OperationStatus::Totalizado, true,
                  false, "33.33"),
    };
    // The two products of budget 11 are not adjacent: a product of budget 12 sits between them.
    QList<TProductos> products{
        product(11, 501, u"IMP-001"_s, u"Impresora láser LX-200"_s, true, Reason::Reparacion),
        product(12, 503, u"LAP-300"_s, u"Portátil 14 pulgadas"_s, false, Reason::Cambio),
        product(11, 502, u"MON-017"_s, u"Monitor 22 pulgadas"_s, true, Reason::Evaluacion),
    };
    QList<TPresupuesto> lines{
        line(11, 501, 1, u"Cambio de rodillo"_s, u"Rodillo fusor"_s, "100", "16", BudgetLineStatus::Aprobado),
        line(11, 501, 2, u"Limpieza"_s, u"Mano de obra"_s, "50", "16", BudgetLineStatus::EnEspera),
        line(12, 503, 1, u"Cambio de pantalla"_s, u"Pantalla 14"_s, "33.33", "12.5", BudgetLineStatus::Aprobado),
        line(11, 502, 3, u"Revisión de fuente"_s, u"Fuente 12V"_s, "250", "16", BudgetLineStatus::NoAprobado),
        line(11, 502, 4, u"Calibración"_s, u""_s, "80", "0", BudgetLineStatus::Aprobado),
    };
};

} // namespace documents

// Service orders sent to an outside party, with their lines.
namespace thirdParties {

using namespace Qt::StringLiterals;
using namespace k9::reports;

// Every order is a service operation with the same responsible, departure and return dates and
// shipment states.
inline TDoc order(qint64 key, const QString &number, const QString &rma, const QString &detail, const char *total)
{
    TDoc d;
    d.key = key;
    d.operationType = OperationType::Servicio;
    d.operationNumber = number;
    d.receptionNumber = rma;
    d.responsibleName = QStringLiteral("Carlos Rojas");
    d.departureDate = QDateTime(QDate(2026, 11, 4), QTime(9, 0));
    d.returnDate = QDateTime(QDate(2026, 11, 18), QTime(0, 0));
    d.departureState = ShipmentDepartureState::Enviado;
    d.returnState = ShipmentReturnState::EnEspera;
    d.shipmentDetail = detail;
    d.operationTotal = m(total);
    return d;
}

// Every line gets a 16 percent tax, so a price of 200 gives 232, the total given to order 31, and
// 100 gives order 32's 116.
inline TPresupuesto line(qint64 owner, int number, const QString &product, const QString &service, const char *price,
                  int status)
{
    TPresupuesto l;
    l.ownerKey = owner;
    l.lineNumber = number;
    l.productCode = product;
    l.service = service;
    l.partDescription = QStringLiteral("Tarjeta lógica");
    l.partPrice = m(price);
    l.taxPercent = m("16");
    l.status = status;
    l.fault = QStringLiteral("No imprime");
    return l;
}

// A memo of many paragraphs, longer than a page.
inline QString longMemo()
{
    // Ninety numbered paragraphs joined by single newlines, with none after the last.
    QStringList paragraphs;
    for (int i = 1; i <= 90; ++i)
        paragraphs << QStringLiteral("Párrafo %1: enviado al taller del tercero con su cargador y su estuche; "
                                     "se pidió presupuesto antes de reparar.")
                          .arg(i);
    return paragraphs.join(u'\n');
}

} // namespace thirdParties

// Stock and the service inventory.
namespace inventory {

using namespace Qt::StringLiterals;
using namespace k9::reports;

inline TExistencia stock(const QString &code, const QString &description, bool decimal, const char *stockValue,
                  const char *detailed, const char *quantity = "0")
{
    TExistencia e;
    e.code = code;
    e.description = description;
    e.decimalStock = decimal;
    e.stock = m(stockValue);
    e.detailedStock = m(detailed);
    e.quantity = m(quantity);
    return e;
}

inline QList<TExistencia> demoStock()
{
    // One row has decimal stock and fractional amounts, one has a stock (1234) that differs from
    // its detailed stock (1200), and one has zero stock and the description NO ENCONTRADA.
    return {
        stock(QStringLiteral("CO-0001"), QStringLiteral("Tóner HP 58A - L2026-03"), false, "12", "12", "2"),
        stock(QStringLiteral("CO-0004"), QStringLiteral("Pasta térmica Arctic MX-4 (gramos) - L2026-07"), true, "35.5",
              "35.5", "4.25"),
        stock(QStringLiteral("RE-0002"), QStringLiteral("Disco sólido Kingston 480 GB"), false, "1234", "1200", "3"),
        stock(QStringLiteral("XX-9999"), QStringLiteral("NO ENCONTRADA"), false, "0", "0", "1"),
    };
}

// Holds a row as pointers to UTF-16 literals plus the price as text, so the table below is plain
// literals of static lifetime.
struct ServiceItem
{
    const char16_t *code, *department, *description, *subcategory, *model, *brand;
    const char *price;
};

inline QList<ServiceInventoryRow> demoServiceInventory()
{
    // Empty literals leave department, model or brand empty, and the third price has a seven-digit
    // integer part.
    const ServiceItem items[] = {
        {u"00000001", u"Servicios técnicos", u"Revisión general de laptop", u"Diagnóstico", u"", u"", "250"},
        {u"00000002", u"Servicios técnicos", u"Cambio de pantalla de laptop 15.6\"", u"Reparación", u"15.6 LED",
         u"Genérica", "1850.5"},
        {u"00000003", u"", u"Limpieza de cabezal de impresora", u"Mantenimiento", u"", u"Epson", "1234567.89"},
    };
    QList<ServiceInventoryRow> out;
    for (const ServiceItem &i : items)
        out << ServiceInventoryRow{QString::fromUtf16(i.code),        QString::fromUtf16(i.department),
                                   QString::fromUtf16(i.description), QString::fromUtf16(i.subcategory),
                                   QString::fromUtf16(i.model),       QString::fromUtf16(i.brand),
                                   m(i.price)};
    return out;
}

} // namespace inventory

// Receptions by payment and by dates.
namespace receptions {

using namespace Qt::StringLiterals;
using namespace k9::reports;

inline RMAPaymentRow payment(const QString &code, int status, const QString &contact, const QString &phone,
                      const char *review, const char *net, const char *advance)
{
    // The values go in the row's declaration order, so the argument order must match that order.
    return {code, status, contact, phone, m(review), m(net), m(advance)};
}

inline QList<RMAPaymentRow> demoPayments()
{
    return {
        payment(QStringLiteral("00000001"), DocStatus::Entregado, QStringLiteral("Lic. Pedro Ramírez"),
                QStringLiteral("0212-5551234"), "250", "1850", "500"),
        payment(QStringLiteral("00000002"), DocStatus::Presupuestado, QStringLiteral("Sra. Carmen Rojas"),
                QStringLiteral("0241-8714455"), "150", "3120.50", "0"),
        payment(QStringLiteral("00000003"), DocStatus::EnServicio, QStringLiteral("Ing. Luis Pérez"),
                QStringLiteral("0261-7982210"), "0", "1234567.89", "1500000"),
        payment(QStringLiteral("00000004"), DocStatus::Recibido, QStringLiteral("María Fernanda González"),
                QStringLiteral("0414-3217788"), "80.25", "0", "0"),
    };
}

inline RMADateRow dates(const QString &code, int status, const QString &contact, const QDateTime &issued,
                 const QDateTime &ended, const QDateTime &estimated)
{
    // Every date row gets the same phone; a date passed as {} stays invalid, as the second and
    // fourth rows' end dates are.
    return {code, status, contact, QStringLiteral("0212-5551234"), issued, ended, estimated};
}

inline QList<RMADateRow> demoDates()
{
    return {
        dates(QStringLiteral("00000001"), DocStatus::Entregado, QStringLiteral("Lic. Pedro Ramírez"),
              at(2026, 11, 20, 9, 30), at(2026, 11, 28, 16), at(2026, 11, 25, 12)),
        dates(QStringLiteral("00000002"), DocStatus::Presupuestado, QStringLiteral("Sra. Carmen Rojas"),
              at(2026, 12, 4, 10, 15), {}, at(2026, 12, 9, 0)),
        // Ended before its estimated date, a little more than a day after it came in.
        dates(QStringLiteral("00000003"), DocStatus::EnServicio, QStringLiteral("Ing. Luis Pérez"),
              at(2026, 12, 8, 23, 50), at(2026, 12, 10, 0, 10), at(2026, 12, 15, 0)),
        dates(QStringLiteral("00000004"), DocStatus::Recibido, QStringLiteral("María Fernanda González"),
              at(2026, 12, 10, 11), {}, {}),
    };
}

} // namespace receptions

// Pending tasks.
namespace tasks {

using namespace Qt::StringLiterals;
using namespace k9::reports;

inline TRegTareas task(const QString &rma, const QString &description, const QDateTime &start, const QDateTime &end,
                int group, int priority, int status, const QString &detail, const QDateTime &created = {})
{
    TRegTareas t;
    t.receptionNumber = rma;
    t.description = description;
    // An invalid created date falls back to the start date; only the third task passes one, since
    // its start comes from fromDaySerial(0).
    t.createdDate = created.isValid() ? created : start;
    t.startDate = start;
    t.endDate = end;
    t.group = group;
    t.priority = priority;
    t.status = status;
    t.user = QStringLiteral("ADMIN");
    // The log is " #Fecha :", the created date through formatDate, " Usuario : ADMIN Descripción:
    // " and the description, then a blank line (two CRLF) and the detail.
    t.log = QStringLiteral(" #Fecha :") + formatDate(t.createdDate.date()) + QStringLiteral(" Usuario : ADMIN Descripción: ")
            + description + QStringLiteral("\r\n\r\n") + detail;
    return t;
}

// Tasks like the demo company's; the last one was saved without dates.
inline QList<TRegTareas> demoTasks()
{
    return {
        task(QStringLiteral("00000003"), QStringLiteral("Seguir el teclado enviado a Servitec"), at(2026, 12, 6, 8, 30),
             at(2026, 12, 13, 17), 0, TaskPriority::Alta, TaskStatus::EnProceso,
             QStringLiteral("Llamar a Servitec el jueves si no hay respuesta.")),
        task(QStringLiteral("00000002"), QStringLiteral("Llamar a la cliente para aprobar el presupuesto"),
             at(2026, 12, 11, 8, 30), at(2026, 12, 12, 17), 1, TaskPriority::Media, TaskStatus::Pendiente,
             QStringLiteral("Falta aprobar la mano de obra.")),
        task(QString(), QStringLiteral("Revisar el tóner del depósito de servicio"), fromDaySerial(0),
             fromDaySerial(39899), 7, TaskPriority::Baja, TaskStatus::Finalizada,
             QStringLiteral("Se contaron los lotes del depósito de servicio."), at(2026, 11, 11, 8, 30)),
    };
}

} // namespace tasks

// A layout fed rows like the demo's; `rows` keeps alive what the layout reads its rows from.
struct LayoutCase
{
    QString title; // printed on the first page
    // Type-erased owner of the row cursor; a shared_ptr<void> made from make_shared still destroys
    // the real cursor type. Declared before layout, it is destroyed after it.
    std::shared_ptr<void> rows;
    std::unique_ptr<reports::ReportLayout> layout;
};

// The layouts by name, each as the program prints it.
inline QStringList layoutCaseNames()
{
    // Ten names, each matched by exactly one branch of layoutCase.
    return {QStringLiteral("Tk9RMAConsulta_Rep"), QStringLiteral("Tk9RConsultaDoc_Rep"),
            QStringLiteral("Tk9RConsultaTer_Rep"), QStringLiteral("Tk9RCitas_Rep"),
            QStringLiteral("Tk9RCitasAgrup_Rep"),  QStringLiteral("Tk9RTareasPen_Rep"),
            QStringLiteral("Tk9RPagos_Rep"),       QStringLiteral("Tk9RFechas_Rep"),
            QStringLiteral("Tk9RExistencia_Rep"),  QStringLiteral("Tk9RInventarioGS_Rep")};
}

namespace detail {

// `rows` one after the other `times` times: a report of several pages from a few demo rows.
template<typename Row>
QList<Row> repeated(const QList<Row> &rows, int times)
{
    QList<Row> out;
    // A `times` of 0 or less gives an empty list; rows a, b with times 3 give a, b, a, b, a, b.
    for (int i = 0; i < times; ++i)
        out += rows;
    return out;
}

// Args go to the Layout constructor between the context and the cursor, in the order given.
template<typename Layout, typename Row, typename... Args>
LayoutCase listCase(const QString &title, QList<Row> rows, Args &&...args)
{
    LayoutCase c;
    c.title = title;
    // The rows move into a heap cursor; the layout is built with a context carrying the title
    // twice, then the extra arguments, then the cursor, and c.rows keeps that cursor alive for the
    // life of the case.
    auto cursor = std::make_shared<reports::ListCursor<Row>>(std::move(rows));
    c.layout = std::make_unique<Layout>(fixedContext(title, title), std::forward<Args>(args)..., *cursor);
    c.rows = cursor;
    return c;
}

} // namespace detail

// The layout named `name` (one of layoutCaseNames()) on its demo rows, each given `times` times;
// no layout for another name.
inline LayoutCase layoutCase(const QString &name, int times = 1)
{
    using namespace k9::reports;
    using detail::repeated;
    // A name matching no branch leaves an empty title and a null layout.
    LayoutCase c;
    if (name == u"Tk9RMAConsulta_Rep") {
        c.title = QStringLiteral("CONSULTA RMA");
        // Only this context gets a first text other than the title. Its documents repeat but its
        // items do not, so copies of a document share the same items by key.
        c.layout = std::make_unique<Tk9RMAConsulta_Rep>(fixedContext(QStringLiteral("Reporte General"), c.title),
                                                        ConsultaFilters{}, ConsultaFlags{true},
                                                        repeated(consultation::demoDocuments(), times), consultation::demoItems());
    } else if (name == u"Tk9RConsultaDoc_Rep") {
        // Only the budget operations repeat; products and lines go in once. These first three
        // branches build the layout directly and leave c.rows null.
        const documents::Budgets b;
        c.title = QStringLiteral("General Documentos");
        c.layout = std::make_unique<Tk9RConsultaDoc_Rep>(fixedContext(c.title, c.title), ConsultaDocFilters{},
                                                         ConsultaDocFlags{true, true, true}, repeated(b.ops, times), b.products,
                                                         b.lines);
    } else if (name == u"Tk9RConsultaTer_Rep") {
        c.title = QStringLiteral("Terceros");
        // The second order has no shipment detail; each order's total equals its line's price plus
        // the 16 percent tax.
        const QList<TDoc> orders{
            thirdParties::order(31, QStringLiteral("00000011"), QStringLiteral("00000021"),
                                QStringLiteral("Enviado con su cargador."), "232"),
            thirdParties::order(32, QStringLiteral("00000012"), QStringLiteral("00000022"), QString(), "116")};
        const QList<TPresupuesto> lines{
            thirdParties::line(31, 1, QStringLiteral("IMP-001"), QStringLiteral("Cambio de tarjeta"), "200",
                               4),
            thirdParties::line(32, 1, QStringLiteral("LAP-300"), QStringLiteral("Revisión"), "100",
                               1)};
        c.layout = std::make_unique<Tk9RConsultaTer_Rep>(fixedContext(c.title, c.title), ConsultaTerFilters{},
                                                         ConsultaTerFlags{true, true}, repeated(orders, times), lines);
    } else if (name == u"Tk9RCitas_Rep") {
        // From here every layout reads its rows through the cursor listCase makes, with its
        // filters and options passed between the title and the cursor.
        c = detail::listCase<Tk9RCitas_Rep>(QStringLiteral("CONSULTA DE CITAS PROGRAMADAS"),
                                            repeated(appointments::demoAppointments(), times), AppointmentFilters{});
    } else if (name == u"Tk9RCitasAgrup_Rep") {
        c = detail::listCase<Tk9RCitasAgrup_Rep>(QStringLiteral("Citas x Productos"),
                                                 repeated(appointments::sortedAppointments(), times), AppointmentFilters{});
    } else if (name == u"Tk9RTareasPen_Rep") {
        // Besides its filters, this layout takes a list of two names and a flag.
        c = detail::listCase<Tk9RTareasPen_Rep>(
            QStringLiteral("Tareas Pendientes"), repeated(tasks::demoTasks(), times), TaskFilters{},
            QStringList{QStringLiteral("Taller"), QStringLiteral("Soporte en sitio")}, true);
    } else if (name == u"Tk9RPagos_Rep") {
        c = detail::listCase<Tk9RPagos_Rep>(QStringLiteral("RMA x Pagos"), repeated(receptions::demoPayments(), times),
                                            ReceptionFilters{});
    } else if (name == u"Tk9RFechas_Rep") {
        c = detail::listCase<Tk9RFechas_Rep>(QStringLiteral("RMA x Fechas"), repeated(receptions::demoDates(), times),
                                             ReceptionFilters{});
    } else if (name == u"Tk9RExistencia_Rep") {
        // Besides the rows, this layout takes a fixed text and a flag instead of a filter object.
        c = detail::listCase<Tk9RExistencia_Rep>(QStringLiteral("Existencia de Productos"), repeated(inventory::demoStock(), times),
                                                 QStringLiteral("Depósito de servicio"), true);
    } else if (name == u"Tk9RInventarioGS_Rep") {
        c = detail::listCase<Tk9RInventarioGS_Rep>(QStringLiteral("Inventario de Servicios"),
                                                   repeated(inventory::demoServiceInventory(), times), ServiceInventoryFilters{});
    }
    // The case moves out whole, so the cursor in rows stays with the layout that reads it.
    return c;
}

} // namespace k9::test
