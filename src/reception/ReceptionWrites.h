#pragma once

#include "data/Database.h"
#include "reception/PaymentSlots.h"
#include "reception/ReceptionDocument.h"
#include "reception/ReceptionSave.h"

#include <memory>

// The writes of a reception save, each on the save's connection (module directory as
// "main", company data directory attached as "datos") inside its transaction. Each answers
// the engine's failure; the caller tells the user and rolls back.
namespace k9::receptionwrites {

// The first stored item of another open document with the same product, serial and
// inventory as `item` (closed items, status 8 to 10, and the item itself do not count).
// Empty when there is none.
QString openDuplicateOf(Database &db, const TRMAReg &item, Status &status);

// FI_DESCRIPCION of a host product or FIR_DESCRIPCION of a service product; empty when
// not found.
QString productDescription(Database &db, const QString &code, bool fromHost);

// Where a kind of document keeps its counter (a field of k9RMAConfig) and its stored
// numbers (a field of a module table, of the rows of one kind when `kindField` is given).
// Names written by the program only.
struct NumberSource
{
    QString counterField;
    QString table;
    QString numberField;
    QString kindField;
    int kind = 0;
};
inline const NumberSource kReceptionNumbers{QStringLiteral("FC_RMA"), QStringLiteral("k9Recepcion"),
                                            QStringLiteral("RMA_CODIGO"), QString(), 0};

// Whether a stored document of the kind holds `number` (a document code, "00000100").
bool numberTaken(Database &db, const NumberSource &source, const QString &number, Status &status);

// The number a new document gets: the one shown, unless the counter or a stored document
// of its kind has already taken it; then the next free one. Read under the save's write
// lock, so that no other workstation takes it before the commit.
QString freeNumber(Database &db, const QString &shown, const NumberSource &source, Status &status);
// The reception's: FC_RMA and k9Recepcion.
QString freeNumber(Database &db, const QString &shown, Status &status);

// The module's petty-cash box before a payment is taken: its SCajaMaestro row, else "No se
// encontró una caja chica asociada al módulo, ..."; its movements table SCajaMayor<box> in
// the company data directory `dataDir`, else "La Tabla \"SCajaMayor<n>\" no se encontró en
// la ruta, ..." (warnings). A look-up that fails shows the engine's message (Failed).
enum class BoxCheck { Ready, Missing, Failed };
BoxCheck checkPettyCashBox(Database &db, qint64 box, const QString &dataDir);

// The box record's correlative, padded to 8 (FC_DOCUMENTO of the movement); the movement
// inserted into SCajaMayor<box> and the box's correlative advanced.
Status postPettyCash(const std::shared_ptr<Database> &db, qint64 box, const QString &memo,
                     const PaymentTotals &payment);

struct HeaderValues
{
    SaveCommand command = SaveCommand::Guardar;
    QString code; // the code a new or pending header gets
    Salesman salesman;
    ReceptionTotals totals;
    PaymentTotals payment;
};

// Inserts or updates the header; answers its RMA_AUTOINC and the code it holds.
Status writeHeader(const std::shared_ptr<Database> &db, const ReceptionDocument &document,
                   const HeaderValues &values, qint64 &headerKey, QString &storedCode);

// Sets FC_RMA to the number used.
Status writeCounter(const std::shared_ptr<Database> &db, const QString &number);

// Deletes the removed items, then inserts or updates every item and marks the appointments
// the items came from as "Citado".
Status writeItems(const std::shared_ptr<Database> &db, const ReceptionDocument &document, SaveCommand command,
                  qint64 headerKey, const QString &code, Money taxRate);

} // namespace k9::receptionwrites
