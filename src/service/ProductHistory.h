#pragma once

#include "core/Money.h"
#include "core/Records.h"
#include "data/Database.h"
#include "service/ServiceSearch.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The product history without its window: the service lines of one physical product (one
// product code and serial, from one inventory) across every RMA, or the lines of one received
// item of one document; the filters, the order, the totals and the line status commands of a
// document's lines. Only the status commands write. Messages go to messages().

namespace k9 {

enum class HistoryMode : int {
    BySerial = 0,    // every service-order line of the product and serial
    BudgetItem = 1,  // the budget's lines of one received item
    ServiceItem = 2, // the service (or warranty) document's lines of one received item
};

// "Ordenar por".
enum class HistoryOrder : int { Rma = 0, Date = 1, Technician = 2, Supplier = 3 };

// Who and what the document of modes 1 and 2 is about, when the caller hands it over (the
// consultation does): shown under the heading.
struct HistoryParty
{
    QString operationNumber; // FRI_DOCUMENTO
    QString clientName;      // FC_DESCRIPCION, or the document's contact
    QString address;         // FC_DIRECCION1
    QString taxId;           // FC_RIF
    QString phone;           // FC_TELEFONO, or the document's contact phone
    QString employeeName;    // the receiving employee
    Money revisionAmount;    // RMA_MONTOTOTALREV
    Money serviceAmount;     // FRI_TOTALBRUTO + FRI_IMPUESTOMONTO
    Money advance;           // RMA_ADELANTO
    QString reasonText;      // the item's RMD_RAZON

    bool isEmpty() const { return operationNumber.isEmpty() && clientName.isEmpty() && employeeName.isEmpty(); }
};

// What the caller hands over.
struct HistoryInput
{
    HistoryMode mode = HistoryMode::BySerial;
    QString serial;      // ESerial
    QString productCode; // the received item's product (RMD_CODPRODUCTO)
    QString description; // shown beside the serial
    bool fromHost = false; // the product belongs to the host inventory (RMD_FROMK9)
    // Modes 1 and 2.
    QString rma;               // RMD_CODIGORMA
    qint64 itemCode = 0;       // RMD_CODIGO of the received item
    int operationType = 0;     // FDI_TIPOOPERACION of the document
    QString documentNumber;    // shown in the heading
    HistoryParty party;        // empty unless given
};

// The filters of mode 0: null dates set no condition; the ends count whole days.
struct HistoryFilters
{
    QDate emissionFrom; // RMD_FECHA
    QDate emissionTo;
    QDate deliveryFrom; // RMA_FECHADEENTREGA
    QDate deliveryTo;
    // The report's further filters (mode 0); empty: no condition.
    QString rma;            // RMD_CODIGORMA
    QString technicianCode; // FDI_TECNICO
    QString supplierCode;   // FDI_CODTERCERO
    HistoryOrder order = HistoryOrder::Rma;
};

// The statement of a search and its bound values (every code, serial and date is bound).
SearchStatement historyStatement(const HistoryInput &input, const HistoryFilters &filters);

// The description of a product of either inventory; nothing when the product is unknown.
std::optional<QString> historyProductDescription(Database &db, const QString &productCode, bool fromHost);

// The popup's commands ("Estatus").
enum class HistoryStatusCommand {
    Waiting,        // "En Espera"
    Approved,       // "Aprobado"
    NotApproved,    // "No Aprobado"
    AllWaiting,     // "En Espera todos"
    AllApproved,    // "Aprobar todos"
    AllNotApproved, // "No Aprobados"
};

// What the window hands back to its caller once closed.
struct HistoryOutcome
{
    bool changed = false;   // a popup command wrote
    QString documentState = QStringLiteral("En Espera");
    int waiting = 0;        // rows of status 0
    int approved = 0;       // 1
    int notApproved = 0;    // 2
};

// The texts of the detail panel ("&Detelle ").
struct HistoryDetail
{
    QString title;         // " Detalle Item Servicio #" + row number
    QString serviceDetail; // "Detalle Servicio"
    QString faultDetail;   // "Detalle Falla"
    QString tracking;      // "Seguimiento": the operation's FRI_SEGUIMIENTO
};

class ProductHistory
{
public:
    // `db`: the module connection with the company data directory attached.
    explicit ProductHistory(std::shared_ptr<Database> db);

    HistoryInput &input() { return m_input; }
    const HistoryInput &input() const { return m_input; }
    HistoryFilters &filters() { return m_filters; }
    const HistoryFilters &filters() const { return m_filters; }
    Database *database() const { return m_db.get(); }

    // The heading of modes 1 and 2 (empty in mode 0).
    QString heading() const;
    // The lines shown under the heading for the document's party; empty when none was given.
    QString partyText() const;

    // ---- The serial chosen (ABSerialClick) ----------------------------------------------
    // Takes the serial, its product and inventory, and looks the description up; an unknown
    // product says "Código de producto no encontrado." and shows "...". True when the search
    // should run (a description was found).
    bool chooseSerial(const QString &serial, const QString &productCode, bool fromHost);

    // ---- "&Buscar" -----------------------------------------------------------------------
    SearchStatement statement() const { return historyStatement(m_input, m_filters); }
    // Clears the list and totals, runs the statement and numbers the rows from 1. False on
    // no row ("Archivo sin información.") and on a failure ("Error en la busqueda.").
    bool search();
    // The same without a word to the user: the engine's failure in the answer, the list and
    // totals emptied then; no row is not a failure.
    Status read();
    // "&Cancelar": the list and totals emptied.
    void clear();
    const QList<TPresupuesto> &rows() const { return m_rows; }
    bool listEnabled() const { return !m_rows.isEmpty(); }

    // "Ordenar por": the order of the next search; a filled list is re-sorted at once, in
    // descending order of the chosen key.
    void setOrder(HistoryOrder order);

    // ---- List and totals texts -----------------------------------------------------------
    static QStringList columns();
    QStringList rowTexts(const TPresupuesto &row) const;
    // The row's amount: service + labour + part price with the line's own tax.
    static Money rowAmount(const TPresupuesto &row);
    Money total() const { return m_total; }
    // Rows of status 1; never below 0.
    Money approvedTotal() const;
    static QString totalCaption();
    static QString approvedCaption();
    QString countText() const; // "<n> Registros."

    // ---- Detail panel -------------------------------------------------------------------
    HistoryDetail detail(int row) const;

    // ---- Status popup (modes 1 and 2) ----------------------------------------------------
    bool statusCommandsAvailable() const { return m_input.mode != HistoryMode::BySerial && !m_rows.isEmpty(); }
    // A single command works on row `row`; the "todos" commands on every row, in one
    // transaction (all or none). False after "Error al actualizar el estatus del ítem, intente
    // de nuevo."; the rows then keep their statuses.
    bool applyStatus(HistoryStatusCommand command, int row = -1);
    const HistoryOutcome &outcome() const { return m_outcome; }

private:
    Status writeStatus(const TPresupuesto &row, int status);
    void recount();

    std::shared_ptr<Database> m_db;
    HistoryInput m_input;
    HistoryFilters m_filters;
    QList<TPresupuesto> m_rows;
    Money m_total;
    HistoryOutcome m_outcome;
};

} // namespace k9
