/*
 * Saves or processes a reception. run first checks the document and asks the user, then may take a
 * payment and post it to the petty cash box. It then writes the header, the counter and the items
 * in one transaction. When processing it prints, and on success it resets the document. Payment
 * and printing go through the PaymentStep and PrintStep given to the constructor, and the table
 * writes come from receptionwrites. Every failure is reported through messages() and returns
 * before reset(), so the document is left as it was.
 */
#include "reception/ReceptionSave.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "data/Workspace.h"
#include "reception/ReceptionWrites.h"

#include <QDateTime>

namespace k9 {

using namespace receptionwrites;

QString logDate()
{
    // Dates and times follow the regional short formats.
    return QDate::currentDate().toString(regional().shortDateFormat);
}

QString logStamp()
{
    return QStringLiteral("Fecha ") + logDate() + QStringLiteral(" - Hora ")
           + QTime::currentTime().toString(regional().shortTimeFormat);
}

QString appendLogLine(const QString &log, const QString &line, const QString &date)
{
    // An empty log gets a banner with its creation date before the first line. Each later line is
    // set off by a blank line, and CR LF endings are used throughout.
    if (log.isEmpty())
        return QStringLiteral("***** Fecha creación del LOG : ") + date + QStringLiteral(" *****\r\n\r\n") + line;
    return log + QStringLiteral("\r\n\r\n") + line;
}

namespace {

const QString kHeaderError = QStringLiteral("Error al introducir los datos en la tabla k9Recepcion. Transacción cancelada.");
const QString kItemsError = QStringLiteral("Error al introducir los datos en la tabla k9RecepcionDetalle. Transacción cancelada.");

// The step-4 question for every item already in another open document; false when the
// user answers No (or the table cannot be read).
bool confirmDuplicates(Database &db, const ReceptionDocument &document)
{
    // Items are checked in order; the first read error or the first No ends the loop, and later
    // items are never asked about.
    for (const TRMAReg &item : document.items()) {
        Status status = Status::ok();
        const QString other = openDuplicateOf(db, item, status);
        if (!status) {
            messages().error(status.message());
            return false;
        }
        // An empty answer means no other open document holds this item.
        if (other.isEmpty())
            continue;
        const QString text = QStringLiteral("El producto \"") + item.description + QStringLiteral("\" con el serial [")
                             + item.serial + QStringLiteral("] ya ") + QStringLiteral("\r\n")
                             + QStringLiteral("se encuentra en el sistema, Doc. [") + other.trimmed()
                             + QStringLiteral("]. Desea continuar?");
        if (!messages().ask(text))
            return false;
    }
    return true;
}

ReceptionPrintHeader printHeader(Database &db, const ReceptionDocument &document, const QString &number,
                                 const Salesman &salesman, const ReceptionTotals &totals, const PaymentTotals &payment)
{
    ReceptionPrintHeader header;
    header.code = number;
    Query query(db);
    // If the customer cannot be read, the name, address, tax id and phone stay empty and the print
    // still goes on.
    if (query.run(QStringLiteral("SELECT FC_DESCRIPCION, FC_DIRECCION1, FC_RIF, FC_TELEFONO FROM datos.SClientes"
                                 " WHERE FC_CODIGO = :code"),
                  {{QStringLiteral(":code"), document.customer().code}})
        && query.next()) {
        header.name = query.text(QStringLiteral("FC_DESCRIPCION"));
        header.address = query.text(QStringLiteral("FC_DIRECCION1"));
        header.taxId = query.text(QStringLiteral("FC_RIF"));
        header.phone = query.text(QStringLiteral("FC_TELEFONO"));
    }
    header.salesman = salesman.name;
    header.gross = totals.revision;
    header.tax = totals.tax;
    header.advance = totals.advance;
    // The printed total leaves the advance out, unlike totals.operation.
    header.total = totals.revision + totals.tax;
    // The amount paid is the sum of the payment slots; it stays 0 when no payment was taken.
    for (const PaymentSlot &slot : payment.payments)
        header.paid += slot.amount;
    return header;
}

} // namespace

ReceptionTotals chargedTotals(ReceptionTotals totals)
{
    // Only the sum is rounded, by RedondearMoneda at 2 decimals, and the tax absorbs the
    // difference so that revision + advance + tax still equals the charged total. If rounding adds
    // 0.004 to the sum, the tax grows by 0.004.
    const Money due = RedondearMoneda(totals.revision + totals.advance + totals.tax, 2, 1, true);
    totals.tax = due - totals.revision - totals.advance;
    totals.operation = due;
    return totals;
}

ReceptionSave::ReceptionSave(PaymentStep &payment, PrintStep &print, const QString &rmaDir, const QString &dataDir)
    : m_payment(payment), m_print(print), m_rmaDir(rmaDir), m_dataDir(dataDir)
{
}

SaveOutcome ReceptionSave::run(SaveCommand command, ReceptionDocument &document, const Salesman &salesman)
{
    SaveOutcome outcome;
    const bool process = command == SaveCommand::Procesar;
    if (!document.requireCustomer())
        return outcome;
    if (document.contactName().isEmpty() || document.contactPhone().isEmpty()) {
        messages().inform(QStringLiteral("Faltan datos del contacto por ingresar."));
        outcome.result = SaveOutcome::Result::NeedsContact;
        return outcome;
    }
    if (!document.hasItems()) {
        messages().inform(QStringLiteral("Para poder guardar o procesar el documento introduzca un ítem como mínimo."));
        return outcome;
    }
    // The same product twice in one document (a stored document may hold it): the user
    // removes or changes one of them first.
    if (document.repeatedItem() >= 0) {
        messages().inform(QStringLiteral("Producto ya introducido."));
        return outcome;
    }

    Status status = Status::ok();
    // Empty directories passed to the constructor fall back to the configured paths.
    const QString rmaDir = m_rmaDir.isEmpty() ? paths().DirRMA : m_rmaDir;
    const QString dataDir = m_dataDir.isEmpty() ? paths().DirDatos : m_dataDir;
    std::shared_ptr<Database> db = Database::openModuleAndData(rmaDir, dataDir, &status);
    if (!db) {
        messages().error(kHeaderError + QStringLiteral("\r\n") + status.message());
        outcome.result = SaveOutcome::Result::Failed;
        return outcome;
    }

    if (!confirmDuplicates(*db, document))
        return outcome;
    // Nothing has been written yet, so every return up to this point leaves the tables untouched.
    if (!messages().ask(process ? QStringLiteral("Desea procesar el documento?") : QStringLiteral("Desea guardar el documento?")))
        return outcome;

    const Money taxRate = taxDefaults().TasaImpuesto1;
    // Only Procesar rounds the totals; Guardar stores them as computed.
    const ReceptionTotals totals = process ? chargedTotals(document.totals(taxRate)) : document.totals(taxRate);
    outcome.operationTotal = totals.operation;
    const qint64 box = options().FC_CODECAJACHICA;
    // A document with nothing to charge skips the box check and the payment. outcome.paid then
    // stays false, so no petty cash is posted later either.
    if (process && totals.revision + totals.advance > Money()) {
        switch (checkPettyCashBox(*db, box, dataDir)) {
        case BoxCheck::Ready: break;
        case BoxCheck::Missing: return outcome;
        case BoxCheck::Failed: outcome.result = SaveOutcome::Result::Failed; return outcome;
        }
        PaymentRequest request;
        request.due = outcome.operationTotal;
        request.client = document.contactName();
        request.caption = QStringLiteral("Total Factura : ") + taxDefaults().SimboloMoneda + QStringLiteral(" ");
        const PaymentResult paid = m_payment.takePayment(request);
        // Cancelling the payment ends the run before any write.
        if (paid.cancelled) {
            outcome.result = SaveOutcome::Result::Cancelled;
            return outcome;
        }
        outcome.paid = true;
        outcome.payment = paymentTotals(paid.lines, paid.change);
    }

    // Everything from here on is one transaction on both directories, taken with the write
    // lock: the counter read here cannot be taken by another workstation before we commit.
    const auto fail = [&](const QString &message, const Status &cause) {
        messages().error(message + (cause.message().isEmpty() ? QString() : QStringLiteral("\r\n") + cause.message()));
        outcome.result = SaveOutcome::Result::Failed;
        return outcome;
    };
    Transaction transaction(*db);
    if (!transaction.beginStatus())
        return fail(kHeaderError, transaction.beginStatus());

    QString number = QString(kPendingDocumentCode);
    // Only processing a new or still-pending document draws a number; in every other case, number
    // stays kPendingDocumentCode.
    const bool numbered = process && (document.isNew() || document.loadedCode() == kPendingDocumentCode);
    if (numbered) {
        // freeNumber runs inside the transaction. renumbered records that it had to move past the
        // number the window showed.
        number = freeNumber(*db, document.nextNumber(), status);
        if (!status)
            return fail(kHeaderError, status);
        outcome.renumbered = number != document.nextNumber();
    }

    if (outcome.paid) {
        // The savepoint lets the petty cash writes be undone on their own when the user chooses to
        // go on without them.
        Savepoint pettyCash(*db, QStringLiteral("cajachica"));
        status = pettyCash.beginStatus();
        if (status)
            status = postPettyCash(db, box,
                                   QStringLiteral("Nro. RMA ") + number + QStringLiteral(" A Nombre de : ") + document.customer().name,
                                   outcome.payment);
        if (status) {
            status = pettyCash.release();
        }
        if (!status) {
            if (!messages().ask(QStringLiteral("Error al incluir el pago a Caja Chica, verifique la configuración de la caja "
                                               "chica. Desea continuar sin cancelar la transacción?"))) {
                outcome.result = SaveOutcome::Result::Failed;
                return outcome;
            }
            // Rolling back the savepoint drops only the petty cash postings; the header and the
            // items are still written below.
            if (Status undone = pettyCash.rollback(); !undone)
                return fail(kHeaderError, undone);
        }
    }

    // writeHeader gives back the key the items are attached to and the stored number that later
    // messages and the print use.
    HeaderValues header{command, number, salesman, totals, outcome.payment};
    qint64 headerKey = 0;
    status = writeHeader(db, document, header, headerKey, outcome.number);
    if (!status)
        return fail(kHeaderError, status);

    // A counter left behind the stored numbers would hand this number out again: its failure
    // undoes the save like any other.
    if (numbered) {
        if (Status counter = writeCounter(db, number); !counter)
            return fail(kHeaderError, counter);
    }

    // The items are written after the header because they need headerKey.
    status = writeItems(db, document, command, headerKey, outcome.number, taxRate);
    if (!status)
        return fail(kItemsError, status);

    // The save takes effect only here; every earlier fail() returns before the transaction is
    // committed.
    status = transaction.commit();
    if (!status)
        return fail(kHeaderError, status);
    outcome.result = SaveOutcome::Result::Saved;

    if (outcome.renumbered)
        messages().inform(QStringLiteral("El Nro. de documento [") + document.nextNumber()
                          + QStringLiteral("] fue utilizado por otra estación. El documento se guardó con el Nro. [")
                          + outcome.number + QStringLiteral("]."));

    if (process) {
        // Printed once the transaction is committed, so that no lock is held while the print
        // window is open; a printing error leaves the document stored.
        QList<ReceptionPrintItem> printed;
        // Each description is read fresh from the inventory the item came from.
        for (const TRMAReg &item : document.items())
            printed << ReceptionPrintItem{item.productCode,   item.serial,        productDescription(*db, item.productCode, item.fromHost),
                                          item.quantity,      item.receivedAs,    item.reason,
                                          item.advance,       item.revisionAmount, item.condition,
                                          item.faults};
        const PrintDocument doc = receptionPrintDocument(
            printHeader(*db, document, outcome.number, salesman, totals, outcome.payment), printed);
        const PrintResult printResult = m_print.print(doc, false);
        // NotPrinted is neither a print nor an error, so no message is shown for it.
        outcome.printed = printResult == PrintResult::Printed;
        if (printResult == PrintResult::Failed)
            messages().inform(QStringLiteral("Error al imprimir el documento."));
    }

    // When only saving, or when the configuration cannot be read, the window keeps the number it
    // showed.
    QString next = document.nextNumber();
    if (process) {
        Query query(*db);
        if (query.run(QStringLiteral("SELECT FC_RMA FROM k9RMAConfig LIMIT 1")) && query.next())
            next = nextDocumentNumber(query.integer(QStringLiteral("FC_RMA")));
    }
    // This is reached only after a commit, so both Guardar and Procesar leave an empty document
    // behind.
    document.reset(next);
    return outcome;
}

} // namespace k9
