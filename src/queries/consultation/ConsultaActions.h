#pragma once

#include "core/Messages.h"
#include "core/Money.h"
#include "core/Records.h"
#include "data/Database.h"
#include "reception/StoredReceptions.h"
#include "service/ProductHistory.h"
#include "service/Tracking.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The commands of the consultation's pop-up menus without the window: which operation of a
// stored reception each one opens and what its window is given ("&Ver", "C&ontacto", "&Log
// RMA", "Seguimiento y Tareas"), what is written back when that window reports a change (the
// budget's approval, the contact log) and the annulment. Every write-back is one transaction;
// the document row (TDoc) is updated only after it committed.

namespace k9 {

// An operation (budget, service, warranty or G&S document) of a stored reception.
struct CommandOperation
{
    qint64 key = 0;                          // FRI_AUTOINCREMENT
    int type = OperationType::SinOperacion;  // FRI_TIPO
    QString documentNumber;                  // FRI_DOCUMENTO
    int paymentStatus = 0;                   // FRI_STATUS
    bool approved = false;                   // FRI_APROBADO
    bool contacted = false;                  // FRI_STATUSCONTACTO
    QList<TContacto> calls;                  // FRI_CONTACTO (at most 20)
    Money gross;                             // FRI_TOTALBRUTO
    Money tax;                               // FRI_IMPUESTOMONTO
};

// The operation of kind `type` of the reception `rma`: a live (not annulled) one before an
// annulled one, the latest first. `found` is empty when the reception has none.
Status findCommandOperation(Database &db, const QString &rma, int type, std::optional<CommandOperation> &found);

// "&Ver" of the item list (the menu's tags).
enum class ConsultaView : int { Reception = 0, Budget = 1, Service = 2 };
// The two items of "C&ontacto" and of "Seguimiento y Tareas" (the menus' tags).
enum class ConsultaChoice : int { Budget = 0, Service = 1 };

// The history window (modes 1 and 2) for "Presupuesto" and "Garantía y/o Servicio".
struct ConsultaHistoryView
{
    HistoryInput input;
    bool statusCommandsAllowed = false; // the approval pop-up: a budget not paid of a live document
    CommandOperation operation;
};

// The call log window for "C&ontacto".
struct ConsultaContactView
{
    CommandOperation operation;
    QString heading;      // " Llamadas - Presupuesto" or " Llamadas - Garantia y/o Servicios"
    QString contactName;  // RMA_CONTACTO
    QString contactPhone; // RMA_TLFCONTACTO
    bool readOnly = false; // the budget of a document that went on to another operation
};

// What the call log window handed back.
struct ConsultaContactResult
{
    bool contacted = false;  // the "Contactado" box, however the window closed
    bool accepted = false;   // closed through "&Aceptar"
    QList<TContacto> calls;  // the calls kept by "&Aceptar"
};

// The tracking window for "&Log RMA" and "Seguimiento y Tareas".
struct ConsultaTrackingView
{
    TrackingSource source;
    // The title is the session's: " Doc. RMA \"code\"", with the date of the operation's last
    // note when it has one.
    bool logOnly = false; // "&Log RMA": the "Log RMA" tab alone; else that tab hidden
};

// The state of the budget once the history window closed: "Aprobado" when at least one line
// is approved and none waits, else the state the window reported.
QString approvalState(const HistoryOutcome &outcome);
// The lines appended to RMA_LOG when a budget's approval changed.
QString approvalLogEntry(const QString &state, const QString &budgetNumber, const HistoryOutcome &outcome,
                         const QDateTime &at);

// "&Anular RMA" of the consultation: its own texts.
VoidTexts consultaVoidTexts();

class ConsultaActions
{
public:
    // `db`: the module connection with the company data directory attached.
    explicit ConsultaActions(std::shared_ptr<Database> db, MessageSink &sink = messages());

    // ---- "&Ver" -------------------------------------------------------------------------
    // An item must be selected: "Seleccione un ítem a ver.".
    bool itemChosen(const TProductos *item);
    // "Presupuesto" (the budget) or "Garantía y/o Servicio" (the operation the document's status
    // names): nothing after the message saying it has none.
    std::optional<ConsultaHistoryView> historyView(ConsultaView view, const TDoc &doc, const TProductos &item);
    // The history window reported a change of the budget's approval: the budget's FRI_APROBADO
    // and contact flag and the document's RMA_LOG written in one transaction, then `doc`
    // updated. False (nothing written) after the error message, or when there was no change.
    bool applyApproval(TDoc &doc, const ConsultaHistoryView &view, const HistoryOutcome &outcome,
                       const QDateTime &at = QDateTime::currentDateTime());

    // ---- "C&ontacto" --------------------------------------------------------------------
    std::optional<ConsultaContactView> contactView(ConsultaChoice choice, const TDoc &doc);
    // A changed "Contactado" box or changed calls written to the operation found again, then
    // `doc` updated. False when nothing changed, and after a message.
    bool applyContacts(TDoc &doc, const ConsultaContactView &view, const ConsultaContactResult &result);

    // ---- "&Log RMA" and "Seguimiento y Tareas" --------------------------------------------
    std::optional<ConsultaTrackingView> logView(const TDoc &doc);
    std::optional<ConsultaTrackingView> trackingView(ConsultaChoice choice, const TDoc &doc);

    // ---- "&Anular RMA" ------------------------------------------------------------------
    // Offered for statuses 1 to 3.
    static bool mayVoid(const TDoc &doc);
    // The stored reception voided (StoredReceptions::voidDocument with the consultation's texts);
    // then the row shows status 10, payment status 3 and "ANULADO" for a "PENDIENTE" code.
    bool voidDocument(TDoc &doc);

private:
    std::optional<CommandOperation> operation(const QString &rma, int type, bool &failed);
    bool receptionExists(const TDoc &doc);

    std::shared_ptr<Database> m_db;
    MessageSink &m_sink;
};

} // namespace k9
