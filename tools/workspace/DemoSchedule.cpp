// The appointments and tasks of the demo: the hand-made ones that show every case of the
// "Citas y Tareas" window and of the log-in reminder, dated from the day the demo is made,
// and the large volumes of the benchmarks (two years of appointments and tasks).

#include "workspace/DemoDesk.h"

#include "core/Regional.h"
#include "scheduling/Tasks.h"

#include <QHash>

namespace k9::workspace::demo {

namespace {

// The task histories (FT_TAREA) are written as the task window writes them.
using scheduling::firstHistoryEntry;
using scheduling::followUpEntry;

class AppointmentWriter
{
public:
    // Inserts into k9RMACitas through ctx.rma, which must be set. The column list here must name
    // exactly the columns that add() sets. One writer is built per call and reused for every row
    // it inserts.
    explicit AppointmentWriter(Context &ctx)
        : m_rows(*ctx.rma, QStringLiteral("k9RMACitas"),
                 texts({u"RMC_FECHAEMI", u"RMC_FECHAPROG", u"RMC_CODPRO", u"RMC_DESPRO", u"RMC_SERIAL", u"RMC_FROMK9",
                        u"RMC_RMA", u"RMC_AUTOINCRMA", u"RMC_CODCONTAC", u"RMC_CONTACTO", u"RMC_DESCRIPCION",
                        u"RMC_DETALLE", u"RMC_RAZON", u"RMC_STATUS"}))
    {
    }

    // The defaults describe a pending repair appointment for a host product with no RMA. Each
    // field maps to one RMC_ column in add().
    struct Row
    {
        QDateTime made;
        QDateTime due;
        QString product;
        QString productName;
        QString serial;
        // Written to RMC_FROMK9. forItem copies it from the item, and the service-inventory
        // appointment sets it false.
        bool fromHost = true;
        QString rma;         // empty: none, and RMC_AUTOINCRMA -1
        // Only read when rma is non-empty, so a key left here with an empty rma never reaches the
        // table.
        qint64 rmaKey = -1;
        QString customer;
        QString contact;     // the customer's name
        QString description;
        QString detail;
        int reason = Reason::Reparacion;
        int status = AppointmentStatus::Pendiente;
    };

    // Sets all fourteen columns on every call, so no value from the previous row can leak into
    // this one. It returns insert()'s status, and the callers stop at the first failure.
    Status add(const Row &r)
    {
        m_rows.set(u"RMC_FECHAEMI", r.made).set(u"RMC_FECHAPROG", r.due).set(u"RMC_CODPRO", r.product);
        m_rows.set(u"RMC_DESPRO", r.productName).set(u"RMC_SERIAL", r.serial).set(u"RMC_FROMK9", r.fromHost);
        // With an empty rma the column gets -1 whatever rmaKey holds. forItem(nullptr, …) leaves
        // rma empty, so those rows carry -1.
        m_rows.set(u"RMC_RMA", r.rma).set(u"RMC_AUTOINCRMA", r.rma.isEmpty() ? qint64(-1) : r.rmaKey);
        m_rows.set(u"RMC_CODCONTAC", r.customer).set(u"RMC_CONTACTO", r.contact);
        m_rows.set(u"RMC_DESCRIPCION", r.description).set(u"RMC_DETALLE", r.detail);
        m_rows.set(u"RMC_RAZON", r.reason).set(u"RMC_STATUS", r.status);
        return m_rows.insert();
    }

private:
    RowWriter m_rows;
};

// Same pattern as AppointmentWriter, on k9RMATareas. Ten columns are named here, and add() sets
// all of them on each insert.
class TaskWriter
{
public:
    explicit TaskWriter(Context &ctx)
        : m_rows(*ctx.rma, QStringLiteral("k9RMATareas"),
                 texts({u"FT_FECHACREACION", u"FT_FECHAINICIO", u"FT_FECHAFIN", u"FT_GRUPO", u"FT_PRIORIDAD",
                        u"FT_STATUS", u"FT_DESCRIPCION", u"FT_RMA", u"FT_TAREA", u"FT_USER"}))
    {
    }

    // Defaults are no group (-1), medium priority, pending, and no end date.
    struct Row
    {
        QDateTime created;
        QDateTime start;
        QDateTime end; // null: none
        int group = -1;
        int priority = TaskPriority::Media;
        int status = TaskStatus::Pendiente;
        QString description;
        QString rma;
        QString history;
        QString user;
    };

    Status add(const Row &r)
    {
        m_rows.set(u"FT_FECHACREACION", r.created).set(u"FT_FECHAINICIO", r.start);
        // An invalid end is written as a null QVariant, so a task without an end stores a null
        // instead of an invalid date.
        m_rows.set(u"FT_FECHAFIN", r.end.isValid() ? QVariant(r.end) : QVariant());
        m_rows.set(u"FT_GRUPO", r.group).set(u"FT_PRIORIDAD", r.priority).set(u"FT_STATUS", r.status);
        m_rows.set(u"FT_DESCRIPCION", r.description).set(u"FT_RMA", r.rma).set(u"FT_TAREA", r.history);
        m_rows.set(u"FT_USER", r.user);
        return m_rows.insert();
    }

private:
    RowWriter m_rows;
};

// Returns an empty name when the code is not in the product list.
QString productName(const QString &code)
{
    const Product *p = findProduct(code);
    return p ? p->name : QString();
}

// Fills only the product, serial, origin and customer fields, plus the RMA number and key when a
// reception is given. The caller must set dates, description and detail. Reason and status keep
// their defaults until changed. Each `r = forItem(...)` replaces the whole row, so earlier reasons
// and statuses are not carried over.
AppointmentWriter::Row forItem(const ReceptionSpec *reception, const QString &customer, const ItemSpec &item)
{
    AppointmentWriter::Row r;
    r.product = item.product;
    r.productName = productName(item.product);
    r.serial = item.serial;
    r.fromHost = item.fromHost;
    r.customer = customer;
    r.contact = customerName(customer);
    if (reception) {
        r.rma = reception->number;
        r.rmaKey = reception->key;
    }
    return r;
}

// Relies on the order of receptions: index 0 is repaired with at least two items, index 1 is
// budgeted and index 2 is in service. Fewer entries would index out of range.
Status writeAppointments(Context &ctx, const QList<ReceptionSpec> &receptions)
{
    AppointmentWriter w(ctx);
    const QDate today = ctx.today;
    const ReceptionSpec &repaired = receptions[0];  // received 20 days ago: a laptop and a printer
    const ReceptionSpec &budgeted = receptions[1];  // a desktop waiting for its budget
    const ReceptionSpec &inService = receptions[2]; // a printer and a laptop in service

    // Due today: the log-in reminder shows it.
    AppointmentWriter::Row r = forItem(&inService, inService.customer, inService.items[0]);
    // The appointment is dated when the reception was made, so it follows the RMA it belongs to.
    r.made = inService.date;
    r.due = at(today, 10);
    r.description = QStringLiteral("Entrega de la impresora reparada");
    r.detail = QStringLiteral("Confirmar con el cliente el retiro en la tarde; traer la factura, el cable y la "
                              "bandeja.\r\nLlamar al 0241-8714455 antes de salir.");
    if (Status s = w.add(r); !s)
        return s;

    // Overdue and still pending: the reminder shows it among the oldest.
    r = forItem(&budgeted, budgeted.customer, budgeted.items[0]);
    r.made = budgeted.date;
    // Due four days before today at 9:30 and left at the default Pendiente status, which makes it
    // overdue.
    r.due = at(today.addDays(-4), 9, 30);
    r.description = QStringLiteral("Explicar el presupuesto de la fuente de poder");
    r.detail = QStringLiteral("La cliente pidió que se le explique en persona.");
    r.reason = Reason::Evaluacion;
    if (Status s = w.add(r); !s)
        return s;

    // Two for one product and serial: the laptop came to its appointment and has a control one.
    r = forItem(nullptr, repaired.customer, repaired.items[0]);
    r.made = repaired.date.addDays(-3);
    r.due = repaired.date;
    r.description = QStringLiteral("Recepción de laptop con falla de batería");
    r.detail = QString();
    r.status = AppointmentStatus::Citado;
    if (Status s = w.add(r); !s)
        return s;
    // Same product and serial as the previous row, but now linked to the repaired reception's RMA
    // and key.
    r = forItem(&repaired, repaired.customer, repaired.items[0]);
    r.made = at(today.addDays(-1), 16, 10);
    r.due = at(today.addDays(12), 11);
    r.description = QStringLiteral("Control de la batería cambiada");
    r.detail = QStringLiteral("Medir la carga tras dos semanas de uso, con el cargador original.");
    r.reason = Reason::Servicio;
    r.status = AppointmentStatus::Pendiente;
    if (Status s = w.add(r); !s)
        return s;

    // Cancelled by the customer.
    r = forItem(&repaired, repaired.customer, repaired.items[1]);
    r.made = repaired.date;
    r.due = at(today.addDays(2), 15);
    r.description = QStringLiteral("Prueba de impresión en la oficina del cliente");
    r.detail = QStringLiteral("El cliente canceló: compró otra impresora.");
    r.reason = Reason::Evaluacion;
    r.status = AppointmentStatus::Cancelada;
    if (Status s = w.add(r); !s)
        return s;

    // Without an RMA (RMC_AUTOINCRMA -1): the customer brings a phone bought here.
    const QString bakery = QStringLiteral("C0000010");
    r = forItem(nullptr, bakery, itemBought(ctx, bakery, QStringLiteral("TE-0002")));
    r.made = at(today, 8);
    r.due = at(today.addDays(3), 9);
    r.description = QStringLiteral("Revisión de teléfono que no carga");
    r.detail = QStringLiteral("El cliente trae el teléfono y el cargador.");
    r.reason = Reason::Evaluacion;
    r.status = AppointmentStatus::Pendiente;
    if (Status s = w.add(r); !s)
        return s;

    // A product of the service inventory, no RMA either.
    const ServiceProduct &own = serviceProducts()[3];
    const QString pharmacy = QStringLiteral("C0000003");
    r = AppointmentWriter::Row();
    r.made = at(today.addDays(-2), 11);
    r.due = at(today.addDays(6), 14);
    r.product = own.code;
    r.productName = own.name;
    r.serial = QStringLiteral("CL-5F3A-2291");
    r.fromHost = false;
    r.customer = pharmacy;
    r.contact = customerName(pharmacy);
    r.description = QStringLiteral("Actualización del sistema de la laptop de caja");
    r.detail = QStringLiteral("Respaldar los datos antes; el cliente trae la clave de administrador.");
    r.reason = Reason::Actualizacion;
    // The last insert's status is the function's result.
    return w.add(r);
}

// Reads receptions[1] and receptions[2], so it needs the same ordering as writeAppointments.
Status writeTasks(Context &ctx, const QList<ReceptionSpec> &receptions)
{
    TaskWriter w(ctx);
    const QDate today = ctx.today;
    const QString &user = ctx.userName;

    // Followed up three times: "En Proceso", a history past the pager's 19 lines.
    TaskWriter::Row t;
    t.created = at(today.addDays(-6), 8, 30);
    t.start = t.created;
    t.end = at(today.addDays(2), 17);
    t.group = 1;
    t.priority = TaskPriority::Alta;
    t.status = TaskStatus::EnProceso;
    t.description = QStringLiteral("Seguir el teclado enviado a Servitec");
    t.rma = receptions[2].number;
    t.user = user;
    t.history = firstHistoryEntry(today.addDays(-6), user, t.description,
                           QStringLiteral("Laptop Lenovo IdeaPad 3 con varias teclas sin respuesta.\r\n"
                                          "Se envió el teclado a Servitec con la guía 4471.\r\n"
                                          "Llamar a Servitec el jueves si no hay respuesta."));
    t.history += followUpEntry(today.addDays(-4), user, QStringLiteral("Llamada a Servitec"),
                          QStringLiteral("Servitec confirma la recepción del teclado.\r\n"
                                         "Piden tres días hábiles para el reemplazo.\r\n"
                                         "Costo acordado según presupuesto."));
    t.history += followUpEntry(today.addDays(-2), user, QStringLiteral("Aviso al cliente"),
                          QStringLiteral("Se avisó al Sr. Peña de la demora.\r\n"
                                         "El cliente acepta esperar hasta el viernes."));
    t.history += followUpEntry(today.addDays(-1), user, QStringLiteral("Teclado en camino"),
                          QStringLiteral("Servitec despachó el teclado nuevo.\r\n"
                                         "Llega mañana en la mañana; asignar técnico V004.\r\n"
                                         "Probar todas las teclas antes de cerrar el servicio."));
    if (Status s = w.add(t); !s)
        return s;

    // No group (-1), due tomorrow.
    t = TaskWriter::Row();
    t.created = at(today, 8, 45);
    t.start = t.created;
    t.end = at(today.addDays(1), 17);
    t.description = QStringLiteral("Llamar a la cliente para aprobar el presupuesto");
    t.rma = receptions[1].number;
    t.user = user;
    t.history = firstHistoryEntry(today, user, t.description, QStringLiteral("Falta aprobar la mano de obra."));
    if (Status s = w.add(t); !s)
        return s;

    // Starting tomorrow: not due yet.
    t = TaskWriter::Row();
    t.created = at(today, 9, 15);
    t.start = at(today.addDays(1), 8);
    t.end = at(today.addDays(3), 17);
    t.group = 2;
    t.priority = TaskPriority::Baja;
    t.description = QStringLiteral("Ordenar el depósito de repuestos");
    t.user = user;
    t.history = firstHistoryEntry(today, user, t.description, QStringLiteral("Separar los repuestos dañados para devolución."));
    if (Status s = w.add(t); !s)
        return s;

    // No end date.
    t = TaskWriter::Row();
    t.created = at(today.addDays(-2), 10);
    t.start = t.created;
    t.group = 3;
    t.description = QStringLiteral("Cobrar los presupuestos vencidos");
    t.user = user;
    t.history = firstHistoryEntry(today.addDays(-2), user, t.description,
                           QStringLiteral("Revisar cada semana los presupuestos sin aprobar."));
    if (Status s = w.add(t); !s)
        return s;

    // Finished.
    t = TaskWriter::Row();
    t.created = at(today.addDays(-30), 8, 30);
    t.start = t.created;
    t.end = at(today.addDays(-25), 17);
    t.group = 0;
    t.priority = TaskPriority::Baja;
    t.status = TaskStatus::Finalizada;
    t.description = QStringLiteral("Revisar el tóner del depósito de servicio");
    t.user = user;
    t.history = firstHistoryEntry(today.addDays(-30), user, t.description,
                           QStringLiteral("Se contaron los lotes del depósito de servicio."));
    return w.add(t);
}

// The names of the customers the large volumes name: the demo's own and the drawn ones.
QHash<QString, QString> customerNames(const Context &ctx)
{
    // QHash::insert replaces an existing key, so a drawn customer whose code matches a demo
    // customer overrides that customer's name.
    QHash<QString, QString> names;
    for (const Customer &c : customers())
        names.insert(c.code, c.name);
    for (int i = 0; i < ctx.volume(); ++i) {
        const ScaleCustomer c = scaleCustomer(i);
        names.insert(c.code, c.name);
    }
    return names;
}

// A product of the large volumes ("P" + its number from 1) or of the demo's own list.
QString scaleProductName(const QString &code)
{
    bool drawn = false;
    // For "P12", toInt succeeds with 12 and scaleProduct(11) is used. For "P0", a non-number after
    // P, or no leading P, the name comes from the demo list, or is empty if the code is unknown.
    const int n = code.startsWith(u'P') ? code.mid(1).toInt(&drawn) : 0;
    return drawn && n > 0 ? scaleProduct(n - 1).name : productName(code);
}

// Deterministic spreads: value `i` mapped over 0..bound-1 by a multiplier prime to it.
int spread(qint64 i, qint64 multiplier, int bound)
{
    // Expects i ≥ 0 and bound > 0. Example: i=3, multiplier 7, bound 100 gives (21+7)%100 = 28.
    return int((i * multiplier + 7) % bound);
}

// Writes one appointment per unit of ctx.volume(), with items, dates and statuses drawn by spread
// so each run gives the same rows.
Status writeScaleAppointments(Context &ctx, const QHash<QString, QString> &names)
{
    AppointmentWriter w(ctx);
    const QStringList &works = words::works();
    const QStringList &faults = words::faults();
    const int n = ctx.volume();
    for (int i = 0; i < n; ++i) {
        // The modulo needs a non-empty scaleItems, which writeScaleSchedule checks before calling
        // this.
        const Context::ScaleItem &item = ctx.scaleItems[spread(i, 7, int(ctx.scaleItems.size()))];
        // Example: i=0 gives 7 % 730 = 7, so the appointment is due 693 days ago.
        const int day = spread(i, 7919, 730) - 700; // from 700 days ago to 29 days ahead
        // A value from 0 to 99, used below as a percentage for the status.
        const int roll = spread(i, 37, 100);
        AppointmentWriter::Row r;
        // Hours run 8 to 17 and minutes are 0, 15, 30 or 45.
        r.due = at(ctx.today.addDays(day), 8 + i % 10, (i % 4) * 15);
        // Made 1 to 20 days before it is due, but never after 8:00 today. Example: due in 10 days
        // with i%20 = 0 would be made in 9 days, so it is clamped to today at 8:00.
        r.made = qMin(r.due.addDays(-1 - i % 20), at(ctx.today, 8));
        r.product = item.product;
        r.productName = scaleProductName(item.product);
        r.serial = item.serial;
        r.customer = item.customer;
        r.contact = names.value(item.customer);
        // Only even appointments carry the item's RMA. Odd ones keep an empty rma and so get
        // RMC_AUTOINCRMA -1.
        if (i % 2 == 0) {
            r.rma = item.rma;
            r.rmaKey = item.key;
        }
        r.description = works[i % works.size()];
        r.detail = faults[(i / 3) % faults.size()];
        // Cycles through reason values 0 to 5.
        r.reason = i % 6;
        // Old appointments were kept or cancelled but for a few forgotten; the coming ones wait.
        if (day < -30)
            r.status = roll < 85 ? AppointmentStatus::Citado : roll < 97 ? AppointmentStatus::Cancelada : AppointmentStatus::Pendiente;
        else if (day < 0)
            r.status = roll < 55 ? AppointmentStatus::Citado : roll < 70 ? AppointmentStatus::Cancelada : AppointmentStatus::Pendiente;
        else
            r.status = roll < 6 ? AppointmentStatus::Cancelada : AppointmentStatus::Pendiente;
        if (Status s = w.add(r); !s)
            return s;
    }
    return Status::ok();
}

// Writes one task per unit of ctx.volume(). The history gains a follow-up only when the drawn
// status is not pending.
Status writeScaleTasks(Context &ctx)
{
    TaskWriter w(ctx);
    const QStringList &works = words::works();
    const QStringList &faults = words::faults();
    const QStringList &conditions = words::conditions();
    const int n = ctx.volume();
    for (int i = 0; i < n; ++i) {
        const Context::ScaleItem &item = ctx.scaleItems[spread(i, 13, int(ctx.scaleItems.size()))];
        // spread gives 0..720, so creation falls from 720 days ago up to today and never later.
        const QDate created = ctx.today.addDays(spread(i, 104729, 721) - 720); // the last two years
        // Every fifth task starts i%9 days after creation. Example: i=5 starts 5 days later, while
        // i=45 starts the same day. The start can therefore land after today.
        const QDate start = created.addDays(i % 5 == 0 ? i % 9 : 0);
        const int roll = spread(i, 41, 100);
        TaskWriter::Row t;
        // Hours 8 to 16; minutes follow i%60.
        t.created = at(created, 8 + i % 9, i % 60);
        t.start = at(start, 8 + i % 9, i % 60);
        // Tasks with i a multiple of 7 keep a null end.
        if (i % 7 != 0)
            t.end = at(start.addDays(1 + i % 20), 17);
        // Gives -1 (no group) through 4.
        t.group = i % 6 - 1;
        // Priority is the raw value 0, 1 or 2.
        t.priority = i % 3;
        // A task started more than 30 days ago is mostly finished. One started up to today is
        // split among the three statuses. A future start keeps the default Pendiente.
        if (start.daysTo(ctx.today) > 30)
            t.status = roll < 96 ? TaskStatus::Finalizada : roll < 99 ? TaskStatus::EnProceso : TaskStatus::Pendiente;
        else if (start <= ctx.today)
            t.status = roll < 30 ? TaskStatus::Finalizada : roll < 65 ? TaskStatus::EnProceso : TaskStatus::Pendiente;
        t.description = works[(i / 2) % works.size()] + QStringLiteral(": ") + faults[i % faults.size()];
        // Two tasks in three name the item's RMA; the rest have none.
        if (i % 3 != 0)
            t.rma = item.rma;
        t.user = i % 4 == 0 ? DefaultUsers::master() : ctx.userName;
        t.history = firstHistoryEntry(created, t.user, t.description, conditions[i % conditions.size()]);
        // The follow-up is dated the day after the start, clamped to today so it never lies in the
        // future.
        if (t.status != TaskStatus::Pendiente)
            t.history += followUpEntry(qMin(start.addDays(1), ctx.today), t.user, QStringLiteral("Seguimiento"),
                                  faults[(i / 5) % faults.size()]);
        if (Status s = w.add(t); !s)
            return s;
    }
    return Status::ok();
}

} // namespace

// Rejects an empty scaleItems before any row is written, because both writers index it modulo its
// size. The names are built once for the appointments. Tasks are only written if every appointment
// insert succeeded.
Status writeScaleSchedule(Context &ctx)
{
    if (ctx.scaleItems.isEmpty())
        return Status::failure(QStringLiteral("No hay recepciones para las citas y tareas en volumen."));
    if (Status s = writeScaleAppointments(ctx, customerNames(ctx)); !s)
        return s;
    return writeScaleTasks(ctx);
}

// Appointments come first, and tasks are skipped when any appointment insert fails.
Status writeSchedule(Context &ctx, const QList<ReceptionSpec> &receptions)
{
    if (Status s = writeAppointments(ctx, receptions); !s)
        return s;
    return writeTasks(ctx, receptions);
}

} // namespace k9::workspace::demo
