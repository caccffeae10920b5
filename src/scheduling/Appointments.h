#pragma once

#include "core/Messages.h"
#include "core/Records.h"
#include "data/Database.h"
#include "scheduling/Tasks.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The appointments of the "Citas y Tareas" window without the window: the new appointment
// (the RMA item's load steps, the previous appointments of a product and serial, the checks
// and the insert), the search of the "Consultar" page with its texts, and the inline editor's
// reschedule and status change. Messages go to the sink given; today is passed in.

namespace k9::scheduling {

// The new-appointment page ("Programar Citas").
struct NewAppointment
{
    QString rma;                // ERMA
    qint64 receptionKey = -1;   // RMA_AUTOINC of that document; -1 without one
    QString productCode;        // EProda2
    QString productDescription; // the product label
    bool fromHost = false;      // the product comes from SInventario
    QString serial;             // ESerial
    QString clientCode;         // ECliente2
    QString clientName;         // the client label; "..." stores an empty RMC_CONTACTO
    QDate date;                 // EFecha
    int reason = -1;            // ComboBRazon; -1 none
    QString description;        // EDescripcion
    QString detail;             // MemoDetalleCita
};

// The label of a product or a client not chosen or not found; a client label that still
// reads it stores an empty RMC_CONTACTO.
inline const QString kNotChosen = QStringLiteral("...");

// The reason filter of the "Consultar" page: "", then the reasons with entry 4 reading
// "Reparo"; the index less one is the code.
QStringList reasonFilterTexts();

// The count under "Citas anteriores": "Nro. Registros : " + rows.
QString previousCountText(qsizetype rows);

// The first failing check, in order: "Seleccione un Contacto.", "Seleccione un Producto.",
// "Introduzca un Serial.  ", "Introduzca fecha de proxima cita.". Empty when it may be stored.
QString newAppointmentProblem(const NewAppointment &appointment);

// What loading an RMA item gave the page (steps 2-5 of choosing the RMA).
struct RmaItemLoad
{
    bool loaded = false;        // false: the page empties RMA, product, client, serial
    QString productDescription; // "..." when not found
    qint64 receptionKey = -1;   // -1 when the document was not found
    QString clientCode;         // empty when the document or the client was not found
    QString clientName;         // "..." when not found
};

// The head of a statement on the appointments ("c") with their product's description
// (PRODUCT_DESCRIPTION: host or service inventory, by RMC_FROMK9) and their client's telephone
// (CLIENT_PHONE), joined on their primary keys; the caller adds the conditions and the order.
QString appointmentSelect();
// An appointment row of such a statement.
TRegCitas appointmentFromRow(const Query &q);

// The "Consultar" page's filters; empty texts, -1 and null dates set no condition.
struct AppointmentSearch
{
    QString rma;          // ERMA2
    QString clientCode;   // ECliente
    int status = -1;      // CBEstatus - 1
    int reason = -1;      // CBRazon - 1
    QString serial;       // ESerial2
    QString productCode;  // EProducto
    bool fromHost = false; // its lookup: host inventory or service inventory
    QDate from;           // CitaDesde
    QDate to;             // CitaHasta
    // Rows by serial, product and source (each run of equal keys together, as the grouped
    // report wants them) rather than in the order they were recorded.
    bool byProduct = false;
};

// The search statement, every value bound; the days compared whole. Reads the product's
// description and the client's telephone in the same statement.
Statement appointmentStatement(const AppointmentSearch &search);

// "1 Cita encontrada.", n + " Citas encontradas.", "0 Citas encontradas.".
QString appointmentsFoundText(qsizetype count);

// The memo of the "Consultar" page: for no row "*Descripción Cita : " CR LF CR LF
// "*Detalle Cita ", for a row its description and detail.
QString appointmentMemoText(const TRegCitas *row);

// The texts of an appointment row: "RMA", "Cita", "Serial/Producto", "Razón" (empty outside
// 0..5), "Contacto", "Teléfono", "Estatus".
QStringList appointmentRowTexts(const TRegCitas &row);

// What the inline editor did.
enum class AppointmentWrite {
    Written,   // stored; the row shows the new date and status
    Unchanged, // nothing to store (same date, pending), or the user said No
    BadDate,   // an empty or impossible date: refused with a message, the stored one kept
    Final,     // the stored appointment is no longer pending: nothing written, the row shows it
    Missing,   // no longer stored
    Failed,    // the engine failed: rolled back
};

// The appointment rules on one connection (the module directory, the company data attached).
class AppointmentBook
{
public:
    explicit AppointmentBook(std::shared_ptr<Database> db);

    Database &database() { return *m_db; }

    // A product's description in SInventario (fromHost) or k9RMAInventario; nullopt when missing.
    std::optional<QString> productDescription(const QString &code, bool fromHost);
    // A client's name (FC_DESCRIPCION) in SClientes; nullopt when missing.
    std::optional<QString> clientName(const QString &code);
    // The same, telling an engine failure (in `status`) from a code that is not there.
    std::optional<QString> productDescription(const QString &code, bool fromHost, Status &status);
    std::optional<QString> clientName(const QString &code, Status &status);

    // Steps 2-5 after an RMA item was chosen (or preset by the budget window, then
    // `productAsGiven`: used unchanged, its description shown when the inventory has it): the
    // product looked up ("Código del producto no encontrado."), the document ("Código del
    // cliente no encontrado."), the client ("Cliente no encontrado."). An engine failure is
    // reported as an error and ends the steps.
    RmaItemLoad loadRmaItem(const QString &rma, const QString &productCode, bool fromHost, bool productAsGiven,
                            MessageSink &messages);

    // "Citas anteriores": the appointments of the product and serial, with their product
    // descriptions; nullopt on an engine failure.
    std::optional<QList<TRegCitas>> previous(const QString &productCode, const QString &serial, bool fromHost);

    // "&Guardar": checks, insert, "Cita guardada y programada para la fecha " + date + "." or
    // "Error al intentar guardar la cita. Intente de nuevo.". True when stored; the caller
    // clears the page in both cases.
    bool create(const NewAppointment &appointment, const QDate &today, MessageSink &messages);

    // "&Buscar": the rows and the count message, or nullopt after an engine failure.
    std::optional<QList<TRegCitas>> search(const AppointmentSearch &search, MessageSink &messages);

    // The inline editor's Enter on the status list: `date` as typed (null when empty or
    // impossible), `status` chosen. Pending with another date: RMC_FECHAPROG written. "Citado" or
    // "Cancelada": asks "No podrá modificar el estatus una vez cambiada. Desea cambiar el
    // estatus a la cita?" and on Yes writes both. Writes only while the stored RMC_STATUS is 0;
    // `row` takes what is stored.
    AppointmentWrite apply(TRegCitas &row, const QDate &date, int status, MessageSink &messages);

private:
    // The NAME column of the one row `sql` finds for :code.
    std::optional<QString> lookUp(const QString &sql, const QString &code, Status &status);

    std::shared_ptr<Database> m_db;
};

} // namespace k9::scheduling
