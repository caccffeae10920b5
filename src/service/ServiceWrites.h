#pragma once

#include "core/Money.h"
#include "data/Database.h"
#include "reception/PaymentSlots.h"
#include "service/ServiceDocument.h"

#include <QString>

#include <optional>

// The writes of a budget or service-order save, each on the save's connection (module
// directory as "main", company data directory attached as "datos") inside its transaction.
// Each answers the engine's failure (or a refusal of its own); the caller tells the user and
// rolls back or goes on, as the step requires.
namespace k9::servicewrites {

// The line counts a save takes at its start.
struct LineCounts
{
    int waiting = 0;     // 0 "En Espera"
    int approved = 0;    // budget 1 "Aprobado"
    int notApproved = 0; // budget 2 "No Aprobado"
    int started = 0;     // service 1 "Iniciado"
    int stopped = 0;     // service 2 "Parado"
    int finished = 0;    // service 3 "Terminado"
    int outside = 0;     // service 4 "En Tercero"
    int total = 0;
    bool allFinished() const { return total > 0 && finished == total; }
};
LineCounts countLines(const ServiceLines &lines);

// FRI_APROBADO. Save: a budget with no line waiting and one approved; a service order with
// every line finished (none waiting, started, stopped or at a supplier) and one finished.
// Totalize: a budget with one approved line; a service order with one finished line.
bool approvedFlag(ServiceMode mode, const LineCounts &counts, bool totalize);
// "Estado Doc.": "Aprobado" for a budget with an approved line, else "Pendiente".
QString documentStateText(ServiceMode mode, const LineCounts &counts);
// "Estado Pago": "Totalizado" or "Por Totalizar".
QString paymentStateText(bool totalize);
// The entry the save appends to RMA_LOG; `stamp` is "Fecha <date> - Hora <time>".
QString logEntry(ServiceMode mode, bool totalize, bool newDocument, const QString &number, const LineCounts &counts,
                 const QString &stamp);

// The RMA row a document belongs to, as the save reads it before and inside its lock.
struct RmaRow
{
    qint64 key = 0;       // RMA_AUTOINC
    int status = 0;       // RMA_STATUSDOC
    Money advance;        // RMA_ADELANTO
    Money revisionGross;  // RMA_MONTOBRUTOREV
    Money revisionTotal;  // RMA_MONTOTOTALREV
    QString log;          // RMA_LOG
};
// The row of code `rma` (a received or budgeted row first, as the document was attached);
// nothing when there is none or the read failed (`status` tells which).
std::optional<RmaRow> findRma(Database &db, const QString &rma, Status &status);
// The row of key `key`, read again inside the lock.
std::optional<RmaRow> rmaByKey(Database &db, qint64 key, Status &status);

// What the save writes into the RMA row.
struct RmaValues
{
    bool totalize = false;
    bool newDocument = true;
    QString number;
    LineCounts counts;
    QDate delivery;
    bool paid = false;
    Money kept; // the payments kept in the box (budget totalization)
};
// The RMA row and its items, as the mode and command move them. A budget moves only an RMA
// still received or budgeted (states 2 and 3): a delivered RMA and its items stay as they
// are. Fails when the row is gone.
Status writeRma(Database &db, ServiceMode mode, const RmaRow &rma, const RmaValues &values);
Status writeRmaItems(Database &db, ServiceMode mode, const QString &rmaCode, int rmaStatus, bool totalize);
// Whether a budget moves an RMA of state `status`.
bool budgetMovesRma(int status);

// What the save writes into the operation header.
struct HeaderValues
{
    bool totalize = false;
    QString number;
    bool approved = false;
    bool contacted = false;
    Money paid;                 // FRI_MONTOPAGADO on totalize
    QByteArray contactImage;    // FRI_CONTACTO
    QByteArray paymentImage;    // FRI_FORMADEPAGO
};
// Inserts the header of a new document (refused when the RMA meanwhile got a live document
// of the kind) or edits the stored one (refused unless it is still "Por Totalizar").
// Answers FRI_AUTOINCREMENT. The two blobs are written by writeBlob.
Status writeHeader(Database &db, const ServiceDocument &document, const HeaderValues &values, qint64 &key);
// One blob of the header, in its own savepoint: a failure is told by the caller and the save
// goes on.
Status writeBlob(Database &db, qint64 key, const QString &field, const QByteArray &image);

// Sets the counter field to `number`.
Status writeCounter(Database &db, const QString &field, const QString &number);

// Deletes the rows of the removed lines (stored documents), then inserts or edits each line.
Status writeLines(Database &db, const ServiceDocument &document, qint64 key, const QString &number);

// Inserts or edits the row of each supplier in use and deletes those of removed suppliers.
// `number` is the document's stored number (FTR_CODSERV); `dispatch` the dispatch number the
// save took for the entries numbered with the header's provisional one, or with none (empty:
// none taken); an entry with a number of its own keeps it.
Status writeSuppliers(Database &db, const ServiceDocument &document, qint64 key, const QString &number,
                      const QString &dispatch);

// The source budget of a service order becomes used (FRI_PRESERV -1) and, when it was marked,
// annulled (FRI_STATUS 3).
Status writeSourceBudget(Database &db, qint64 budgetKey, bool annul);

} // namespace k9::servicewrites
