/*
 * Saves a budget or service order from the window. ServiceSave::run validates the lines, asks
 * every question and, for a totalized budget, takes a payment. writeAll then writes everything
 * inside one transaction, after which run reports renumbering, prints and clears the document.
 * writeAll takes free document and dispatch numbers under the lock and reads the RMA again. It
 * writes the RMA, header, blobs, counters, lines, suppliers, source budget and, for a totalized
 * service order, a pending sale, committing last. ServiceSaveOutcome carries numbers, payment,
 * keys and flags back to the caller; m_contacted carries the contacted answer from run to
 * writeAll.
 */
#include "service/ServiceSave.h"

#include "core/BlobImages.h"
#include "core/CodeLists.h"
#include "core/Helpers.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "reception/ReceptionWrites.h"
#include "service/ContactLog.h"
#include "service/ServicePrint.h"

#include <algorithm>

namespace k9 {

using namespace servicewrites;

namespace {

// Asked when posting to petty cash fails. Yes rolls back only that savepoint and continues the
// save; no abandons it.
const QString kCashQuestion = QStringLiteral("Error al incluir el pago a Caja Chica, verifique la configuración de la caja "
                                             "chica. Desea continuar sin cancelar la transacción?");
const QString kRmaError = QStringLiteral("Error al tratar de modificar registros en la tabla k9Recepcion.");
const QString kItemsError = QStringLiteral("Error al tratar de modificar registros en la tabla k9DetalleRecepcion.");
const QString kHeaderError = QStringLiteral("Error al introducir los datos en la tabla k9RMAOperaciones");
const QString kContactBlobError = QStringLiteral("No se pudo guardar  los datos del contacto.");
const QString kPaymentBlobError = QStringLiteral("No se pudo guardar  la forma de pago.");
const QString kCounterError = QStringLiteral("Error al incrementar el correlativo de los documentos.");
const QString kLinesError = QStringLiteral("Error al introducir los datos en la tabla k9RMADetalleOp.");
const QString kSuppliersError = QStringLiteral("Error al introducir los datos en la tabla.");
const QString kSourceBudgetError = QStringLiteral("Error al editar los datos en la tabla Operaciones.");
const QString kSaleHeaderError = QStringLiteral("Error al introducir los datos en la tabla SOperacionInv.");
const QString kSaleLinesError = QStringLiteral("Error al introducir los datos en la tabla SDetalleVenta.");

// 128-bit products of raw Money values cannot overflow where 64 bits could.
__extension__ typedef __int128 Wide;

// V ≥ T × P / 100, at full precision.
bool advanceCovers(Money advance, Money total, Money percent)
{
    // No division takes place. percent.raw() carries one kScale factor, so the left side is
    // multiplied by kScale to match. Example: advance 30, total 100, percent 25 gives 30×100 ≥
    // 100×25, so the advance covers the share.
    return Wide(advance.raw()) * 100 * Money::kScale >= Wide(total.raw()) * percent.raw();
}

// A blob of the header in its own savepoint: its failure is told and the save goes on.
Status writeBlobApart(Database &db, qint64 key, const QString &field, const QByteArray &image, const QString &message)
{
    // A failed begin or write is rolled back to the savepoint, reported with message, and returns
    // ok so the save goes on. Only a failed release or rollback is returned as an error.
    Savepoint point(db, QStringLiteral("blob"));
    Status s = point.beginStatus();
    if (s)
        s = writeBlob(db, key, field, image);
    if (s)
        return point.release();
    if (Status undone = point.rollback(); !undone)
        return undone;
    messages().error(message);
    return Status::ok();
}

} // namespace

// Tells freeNumber where operation numbers live: the mode's counter field and operation type,
// numbered in FRI_DOCUMENTO and typed by FRI_TIPO of k9RMAOperaciones.
receptionwrites::NumberSource operationNumbers(ServiceMode mode)
{
    const ServiceModeTexts texts = serviceModeTexts(mode, QString());
    return {texts.counterField, QStringLiteral("k9RMAOperaciones"), QStringLiteral("FRI_DOCUMENTO"),
            QStringLiteral("FRI_TIPO"), texts.operationType};
}

QString renumberedText(const QString &shown, const QString &stored)
{
    return QStringLiteral("El Nro. de documento [") + shown
           + QStringLiteral("] fue utilizado por otra estación. El documento se guardó con el Nro. [") + stored
           + QStringLiteral("].");
}

QString dispatchRenumberedText(const QString &shown, const QString &stored)
{
    return QStringLiteral("El Nro. de despacho a terceros [") + shown
           + QStringLiteral("] fue utilizado por otra estación. El despacho se guardó con el Nro. [") + stored
           + QStringLiteral("].");
}

// Uses the regional currency symbol and the trimmed amount format.
QString ServiceSaveOutcome::changeText() const
{
    return QStringLiteral("Vuelto : ") + taxDefaults().SimboloMoneda + u' ' + formatAmountTrimmed(payment.change);
}

QString ServiceSaveOutcome::operationText() const
{
    return formatAmountTrimmed(operationTotal);
}

QString ServiceSaveOutcome::paidText() const
{
    return formatAmountTrimmed(payment.total());
}

ServiceSave::ServiceSave(ServiceDocument &document, PaymentStep &payment, PrintStep &print, RandomSource &random)
    : m_document(document), m_payment(payment), m_print(print), m_random(random)
{
}

// Nothing is written until every check and question has passed. Each early return hands back
// outcome with its result as constructed.
ServiceSaveOutcome ServiceSave::run(ServiceCommand command)
{
    ServiceSaveOutcome outcome;
    const bool totalize = command == ServiceCommand::Totalizar;
    const bool budget = m_document.mode() == ServiceMode::Budget;
    const ServiceLines &lines = m_document.lines();
    const QString action = totalize ? QStringLiteral("totalizar el documento") : QStringLiteral("guardar el documento");
    if (!lines.hasLines()) {
        messages().inform(QStringLiteral("Inserte un ítem para poder ") + action + u'.');
        return outcome;
    }
    if (!messages().ask(QStringLiteral("Desea ") + action + u'?'))
        return outcome;

    // These counts feed the approved flag, the state texts and the totalize checks below.
    outcome.counts = countLines(lines);
    const LineCounts &counts = outcome.counts;
    outcome.approved = approvedFlag(m_document.mode(), counts, totalize);
    outcome.documentState = documentStateText(m_document.mode(), counts);
    outcome.paymentState = paymentStateText(totalize);
    // A budget needs at least one approved line and only asks about waiting lines. A service order
    // refuses to totalize while any line is waiting, started, stopped or outside, and says how
    // many remain.
    if (totalize) {
        const auto missing = [](int n) {
            messages().inform(QStringLiteral("Faltan ") + QString::number(n)
                              + QStringLiteral(" ítem(s) por terminar. Finalice los ítems faltantes para poder totalizar."));
        };
        if (budget && counts.approved == 0) {
            messages().inform(QStringLiteral("No se encontraron ítems aprobados. Para poder totalizar mínimo tiene que "
                                             "haber un ítem aprobado."));
            return outcome;
        }
        if (counts.waiting > 0) {
            if (!budget) {
                missing(counts.waiting);
                return outcome;
            }
            if (!messages().ask(QStringLiteral("Existen ") + QString::number(counts.waiting)
                                + QStringLiteral(" ítems en espera. Desea continuar?")))
                return outcome;
        }
        if (const int open = counts.started + counts.stopped + counts.outside; !budget && open > 0) {
            missing(open);
            return outcome;
        }
    }

    const std::shared_ptr<Database> db = m_document.database();
    if (!db) {
        messages().error(kHeaderError);
        outcome.result = ServiceSaveOutcome::Result::Failed;
        return outcome;
    }
    // Every question comes before the write lock is taken: a question left open would hold
    // every other workstation's save.
    const ServiceHeader &header = m_document.header();
    Status status = Status::ok();
    // A lookup error fails the save. A missing RMA only asks whether to continue; continuing saves
    // without any RMA writes.
    const std::optional<RmaRow> rma = findRma(*db, header.rma, status);
    if (!status) {
        messages().error(kRmaError + QStringLiteral("\r\n") + status.message());
        outcome.result = ServiceSaveOutcome::Result::Failed;
        return outcome;
    }
    if (!rma
        && messages().show(MessageKind::Warning,
                           QStringLiteral("No se pudo encontrar el doc. ") + header.rma
                               + QStringLiteral(" RMA. Desea continuar con la operación"),
                           MessageButtons::YesNo)
               != Answer::Yes)
        return outcome;
    bool contacted = header.contacted;
    // Asked only when totalizing. The answer goes to m_contacted for the header write and leaves
    // the window's header unchanged.
    if (totalize && !contacted)
        contacted = messages().ask(QStringLiteral("La persona contacto del Doc. RMA se encuentra \"No contactado\".  "
                                                  "Desea cambiar el estatus a \"Contactado\"?"));
    // The payment is taken before the transaction, on the approved gross with tax. A false return
    // stops the save with whatever result takeBudgetPayment set.
    if (budget && totalize && !takeBudgetPayment(outcome, lines.withTax(lines.approvedGross()), header.advance))
        return outcome;

    m_contacted = contacted;
    if (!writeAll(outcome, totalize, rma))
        return outcome;
    outcome.result = ServiceSaveOutcome::Result::Saved;

    // The notices come after the commit, so they name the numbers actually stored.
    if (outcome.renumbered)
        messages().inform(renumberedText(header.number, outcome.number));
    if (outcome.dispatchRenumbered)
        messages().inform(dispatchRenumberedText(header.dispatchNumber, outcome.dispatchNumber));
    // A totalized document always prints. A saved budget asks first. A service order saved without
    // totalizing does not print.
    if (totalize || (budget && messages().ask(QStringLiteral("Desea imprimir el documento?"))))
        printDocument(outcome);
    if (totalize && !budget && m_document.moduleOptions().FC_VISUALIZARCITA) {
        outcome.showAppointments = true;
        outcome.appointmentRma = header.rma;
        if (!lines.products().isEmpty())
            outcome.appointmentProduct = lines.products().front();
    }
    // Reached only after a successful save; every failure returned earlier and left the window's
    // data in place.
    m_document.clear();
    return outcome;
}

bool ServiceSave::takeBudgetPayment(ServiceSaveOutcome &outcome, Money total, Money advance)
{
    const Money percent = m_document.moduleOptions().FC_PORCENTPAGO;
    const QString symbol = taxDefaults().SimboloMoneda;
    // Set before any early return, so the outcome carries the balance even when nothing is paid.
    outcome.operationTotal = total - advance;
    // Nothing is due once the advance covers the whole total, whatever the share asked for.
    if (advance >= total)
        return true;
    // With a share configured and already covered, answering no skips payment. With no share
    // configured, no also skips. A share not yet covered goes straight to payment. Example: total
    // 200, advance 40, share 25 gives 40×100 < 200×25, so payment is required.
    const bool covered = percent != Money() && advanceCovers(advance, total, percent);
    if (covered) {
        if (!messages().ask(QStringLiteral("El cliente posee un Adelanto de ") + formatAmountTrimmed(advance) + u' ' + symbol
                            + QStringLiteral(" que cubre el ") + formatAmountTrimmed(percent)
                            + QStringLiteral("% del total. Desea pagar o incluir otro adelanto?")))
            return true;
    } else if (percent == Money()) {
        if (!messages().ask(QStringLiteral("Desea pagar o incluir un adelanto?")))
            return true;
    }
    // An approved gross of zero or less needs no payment.
    if (m_document.lines().approvedGross() <= Money())
        return true;

    const qint64 box = m_document.moduleOptions().FC_CODECAJACHICA;
    // Missing stops the save without marking a result; Failed marks it failed.
    switch (receptionwrites::checkPettyCashBox(*m_document.database(), box, m_document.dataDirectory())) {
    case receptionwrites::BoxCheck::Ready: break;
    case receptionwrites::BoxCheck::Missing: return false;
    case receptionwrites::BoxCheck::Failed: outcome.result = ServiceSaveOutcome::Result::Failed; return false;
    }

    PaymentRequest request;
    // With a share, the full total is due and the advance is passed separately so the minimum
    // check can count it. Without a share, only the balance, total minus advance, is due.
    request.due = RedondearMoneda(percent != Money() ? total : total - advance, 2, 1, true);
    request.client = m_document.header().customerName;
    request.caption = QStringLiteral("Monto Total : ") + symbol + u' ';
    if (percent != Money()) {
        request.advance = advance;
        // The share as a fraction: 25 becomes 0.25. The minimum is displayed only when the advance
        // did not already cover it.
        request.minimumFraction = percent.mulDiv(Money::fromUnits(1), 100);
        request.minimumCheck = true;
        request.minimumShown = !covered;
    }
    const PaymentResult paid = m_payment.takePayment(request);
    // Cancelling the payment cancels the whole save.
    if (paid.cancelled) {
        outcome.result = ServiceSaveOutcome::Result::Cancelled;
        return false;
    }
    outcome.paid = true;
    outcome.payment = paymentTotals(paid.lines, paid.change);
    return true;
}

bool ServiceSave::writeAll(ServiceSaveOutcome &outcome, bool totalize, const std::optional<RmaRow> &found)
{
    Database &db = *m_document.database();
    const ServiceHeader &header = m_document.header();
    const ServiceLines &lines = m_document.lines();
    const ServiceMode mode = m_document.mode();
    const ServiceModeTexts texts = serviceModeTexts(mode, QString());
    // Appends the cause on a new line when it has a message, marks the outcome failed and returns
    // false, so each step below can stop writeAll in one line.
    const auto fail = [&](const QString &message, const Status &cause) {
        messages().error(message + (cause.message().isEmpty() ? QString() : QStringLiteral("\r\n") + cause.message()));
        outcome.result = ServiceSaveOutcome::Result::Failed;
        return false;
    };

    // One transaction over both directories, taken with the write lock: the numbers read
    // here cannot be taken by another workstation before the commit.
    Transaction transaction(db);
    if (!transaction.beginStatus())
        return fail(kHeaderError, transaction.beginStatus());

    Status status = Status::ok();
    // Posting has its own savepoint, so a failure can be rolled back alone when the user chooses
    // to continue.
    if (outcome.paid) {
        Savepoint pettyCash(db, QStringLiteral("cajachica"));
        status = pettyCash.beginStatus();
        if (status)
            status = receptionwrites::postPettyCash(
                m_document.database(), m_document.moduleOptions().FC_CODECAJACHICA,
                QStringLiteral("Nro. RMA ") + header.rma + texts.caption + QStringLiteral(" A Nombre de : ") + header.contactName,
                outcome.payment);
        if (status)
            status = pettyCash.release();
        if (!status) {
            if (!messages().ask(kCashQuestion)) {
                outcome.result = ServiceSaveOutcome::Result::Failed;
                return false;
            }
            if (Status undone = pettyCash.rollback(); !undone)
                return fail(kHeaderError, undone);
        }
    }

    const bool isNew = m_document.isNew();
    outcome.number = header.number;
    if (isNew) {
        // For a new document, freeNumber returns the number to store; renumbered makes run tell
        // the user. An edited document keeps its number.
        outcome.number = receptionwrites::freeNumber(db, header.number, operationNumbers(mode), status);
        if (!status)
            return fail(kCounterError, status);
        outcome.renumbered = outcome.number != header.number;
    }
    // The dispatch number shown is provisional, for new and stored orders alike: taken here,
    // under the lock, it is the next free one when another workstation used it meanwhile.
    // Only while some entry stands on it: entries all dropped since leave the counter alone.
    const QList<TDetalleTer> &entries = lines.suppliers();
    // An entry with no dispatch number yet, or with the header's, keeps the shown dispatch number
    // in use.
    const bool dispatched = std::any_of(entries.cbegin(), entries.cend(), [&](const TDetalleTer &e) {
        return e.dispatchNumber.isEmpty() || e.dispatchNumber == header.dispatchNumber;
    });
    QString dispatch;
    // Otherwise dispatch stays empty: the FC_TERCEROS counter is not written and writeSuppliers
    // receives an empty dispatch.
    if (!header.dispatchNumber.isEmpty() && dispatched) {
        dispatch = receptionwrites::freeNumber(db, header.dispatchNumber,
                                               {QStringLiteral("FC_TERCEROS"), QStringLiteral("k9RMADetalleTerceros"),
                                                QStringLiteral("FTR_CODIGO"), QString(), 0},
                                               status);
        if (!status)
            return fail(kCounterError, status);
        outcome.dispatchNumber = dispatch;
        outcome.dispatchRenumbered = dispatch != header.dispatchNumber;
    }

    // The RMA, read again under the lock: one deleted meanwhile fails the save.
    std::optional<RmaRow> rma;
    if (found) {
        // Looks up the key found before the lock. A lookup error reports its own cause; a vanished
        // row gets the "no longer exists" cause.
        rma = rmaByKey(db, found->key, status);
        if (!status || !rma)
            return fail(kRmaError, status ? Status::failure(QStringLiteral("El documento RMA ya no existe.")) : status);
        RmaValues values{totalize, isNew, outcome.number, outcome.counts, header.delivery, outcome.paid,
                         outcome.payment.total()};
        if (Status s = writeRma(db, mode, *rma, values); !s)
            return fail(kRmaError, s);
        // Uses the RMA status read under the lock, not the one read before it.
        if (Status s = writeRmaItems(db, mode, header.rma, rma->status, totalize); !s)
            return fail(kItemsError, s);
    }

    HeaderValues values;
    values.totalize = totalize;
    values.number = outcome.number;
    values.approved = outcome.approved;
    values.contacted = m_contacted;
    // A budget stores what was paid in this save; a service order stores its gross with tax.
    values.paid = mode == ServiceMode::Budget ? outcome.payment.total() : lines.withTax(lines.documentGross());
    if (Status s = writeHeader(db, m_document, values, outcome.key); !s)
        return fail(kHeaderError, s);
    // A call note the image cannot hold is never stored as another text: the save stops.
    const std::optional<QByteArray> contactImage = encodeContacts(header.contacts);
    if (!contactImage)
        return fail(kContactBlobError, Status::failure(contactCharacterText(header.contacts)));
    // Blob write failures are reported inside writeBlobApart and the save continues; only
    // savepoint errors stop it here.
    if (Status s = writeBlobApart(db, outcome.key, QStringLiteral("FRI_CONTACTO"), *contactImage, kContactBlobError);
        !s)
        return fail(kHeaderError, s);
    if (Status s = writeBlobApart(db, outcome.key, QStringLiteral("FRI_FORMADEPAGO"), outcome.payment.image(),
                                  kPaymentBlobError);
        !s)
        return fail(kHeaderError, s);

    // Counters are written only for a new document number and a dispatch number in use, within the
    // same transaction as the rows that use them.
    if (isNew) {
        if (Status s = writeCounter(db, texts.counterField, outcome.number); !s)
            return fail(kCounterError, s);
    }
    if (!dispatch.isEmpty()) {
        if (Status s = writeCounter(db, QStringLiteral("FC_TERCEROS"), dispatch); !s)
            return fail(kCounterError, s);
    }
    if (Status s = writeLines(db, m_document, outcome.key, outcome.number); !s)
        return fail(kLinesError, s);
    if (Status s = writeSuppliers(db, m_document, outcome.key, outcome.number, dispatch); !s)
        return fail(kSuppliersError, s);
    // The source budget is used (and annulled when it was marked) with the order that takes
    // it, so that no second order can take it after a failure.
    if (mode == ServiceMode::Service && header.sourceBudgetKey != 0) {
        if (Status s = writeSourceBudget(db, header.sourceBudgetKey, header.annulSourceBudget); !s)
            return fail(kSourceBudgetError, s);
    }

    // Only a totalized service order writes a pending sale. The revision amounts come from the RMA
    // only when one was found, and headerFailed picks which message reports a failure.
    if (totalize && mode == ServiceMode::Service) {
        PendingSaleInput sale;
        sale.lines = lines.lines();
        sale.gross = lines.documentGross();
        sale.taxRate = lines.taxRate();
        sale.advance = header.advance;
        if (rma) {
            sale.revisionGross = rma->revisionGross;
            sale.revisionTotal = rma->revisionTotal;
        }
        sale.rma = header.rma;
        sale.customerCode = header.customerCode;
        sale.customerAddress = header.customerAddress;
        sale.contactName = header.contactName;
        sale.contactPhone = header.contactPhone;
        sale.salesman = header.salesman;
        PendingSaleResult written;
        bool headerFailed = false;
        if (Status s = writePendingSale(db, m_document.moduleOptions(), sale, m_random, written, headerFailed); !s)
            return fail(headerFailed ? kSaleHeaderError : kSaleLinesError, s);
        outcome.saleKey = written.key;
        outcome.saleLines = written.lines;
    }

    // The commit ends the single transaction begun above; a failed commit is reported with the
    // header error.
    if (Status s = transaction.commit(); !s)
        return fail(kHeaderError, s);
    return true;
}

void ServiceSave::printDocument(ServiceSaveOutcome &outcome)
{
    const ServiceHeader &header = m_document.header();
    const ServiceLines &lines = m_document.lines();
    const bool budget = m_document.mode() == ServiceMode::Budget;
    // The print header is rebuilt from the window. Tax uses the document rate. Paid is the payment
    // just taken for a budget, or the full taxed total for a service order.
    ServicePrintHeader print;
    print.number = outcome.number;
    fillPrintParties(*m_document.database(), print, header.customerCode, header.contactName, header.contactPhone,
                     header.salesman);
    print.gross = lines.documentGross();
    print.tax = taxOf(print.gross, lines.taxRate());
    print.advance = header.advance;
    print.total = lines.withTax(print.gross);
    print.paid = budget ? outcome.payment.total() : print.total;
    // False marks an original print. printed records whether it came out, and only Failed shows a
    // message.
    const PrintResult result = m_print.print(servicePrintDocument(m_document.mode(), print, lines), false);
    outcome.printed = result == PrintResult::Printed;
    if (result == PrintResult::Failed)
        messages().inform(QStringLiteral("Error al imprimir el documento."));
}

} // namespace k9
