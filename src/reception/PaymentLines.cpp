/*
 * Holds the rows of the payment window and keeps the running amount paid in step with them. The
 * constructor seeds one entry line. Besides setAmountPaid, only commit and remove change m_paid,
 * and both then rewrite the amount of the trailing entry line to missingAmount(). The amount
 * queries read only m_due, m_paid, m_fraction and m_minimumCheck, so they can be called in any
 * order once the setters have run.
 */
#include "reception/PaymentLines.h"

#include "core/BlobImages.h"
#include "core/CodeLists.h"
#include "core/Helpers.h"

namespace k9 {

namespace {

bool isPaymentKind(int type)
{
    return type >= PaymentKind::Efectivo && type <= PaymentKind::TarjetaCredito;
}

Money positiveOrZero(Money value)
{
    return value.isNegative() ? Money() : value;
}

} // namespace

PaymentLines::PaymentLines()
{
    // The list is never empty from here on: entryRow(), firstIsEntryLine() and the last() calls in
    // commit and remove all rely on this trailing entry line.
    m_lines.append(entryLine(Money()));
}

TFormaPago PaymentLines::entryLine(Money amount)
{
    TFormaPago line;
    line.type = PaymentKind::LineaEntrada;
    line.amount = amount;
    line.factor = Money::fromUnits(1);
    return line;
}

bool PaymentLines::addFixedLine(Money amount, const QString &detail)
{
    if (isFull())
        return false;
    TFormaPago line;
    line.type = PaymentKind::Adelanto;
    line.detail = detail.left(kPaymentDetailLength);
    line.amount = amount;
    line.factor = Money::fromUnits(1);
    // Inserting at entryRow() places the fixed line just before the entry line, so the entry line
    // stays last; m_paid is left untouched here.
    m_lines.insert(entryRow(), line);
    return true;
}

Money PaymentLines::effectiveFactor(Money factor)
{
    // This guards the division in share(): a factor of 0 or below becomes 1, so such a cash line
    // counts its full amount.
    return factor > Money() ? factor : Money::fromUnits(1);
}

Money PaymentLines::share(int type, Money amount, Money factor)
{
    // The entry line only proposes an amount, so its share is 0; committing into it adds the whole
    // new share to m_paid.
    if (type == PaymentKind::LineaEntrada)
        return Money();
    if (type == PaymentKind::Efectivo)
        return amount / effectiveFactor(factor);
    return amount;
}

Money PaymentLines::share(const TFormaPago &line)
{
    return share(line.type, line.amount, line.factor);
}

Money PaymentLines::minimumAmount() const
{
    return m_due * m_fraction;
}

Money PaymentLines::requiredMinimum() const
{
    return RedondearMoneda(minimumAmount(), 2, 1, false);
}

Money PaymentLines::change() const
{
    return positiveOrZero(m_paid - m_due);
}

Money PaymentLines::proposedAmount() const
{
    // Example: with due 100, fraction 0.3 and paid 10, the minimum is 30 and 20 is proposed; once
    // paid reaches 40 the minimum is met, so the rest of the total, 60, is proposed instead.
    if (m_minimumCheck) {
        const Money missing = minimumAmount() - m_paid;
        if (missing > Money())
            return missing;
    }
    return amountStillDue();
}

Money PaymentLines::amountStillDue() const
{
    return positiveOrZero(m_due - m_paid);
}

Money PaymentLines::missingAmount() const
{
    return positiveOrZero(minimumAmount() - m_paid);
}

PaymentLines::OpenResult PaymentLines::canOpen(int row) const
{
    if (row >= 0 && row < count() && line(row).type == PaymentKind::Adelanto)
        return OpenResult::Fixed;
    if (isFull())
        return OpenResult::TooManyLines;
    return OpenResult::Open;
}

PaymentLines::CommitResult PaymentLines::commit(int row, const Entry &entry)
{
    if (row < 0 || row >= count() || line(row).type == PaymentKind::Adelanto || !isPaymentKind(entry.type))
        return CommitResult::NotEditable;
    if (isFull())
        return CommitResult::TooManyLines;
    if (entry.amount <= Money())
        return CommitResult::NotPositive;

    // Only cash keeps its factor; every other kind is stored with 1. Example: cash 50 at factor 2
    // has a share of 25, and both 50 and 25 must be within kMaxLineAmount.
    const Money factor = entry.type == PaymentKind::Efectivo ? effectiveFactor(entry.factor) : Money::fromUnits(1);
    const Money newShare = share(entry.type, entry.amount, factor);
    if (entry.amount > kMaxLineAmount || newShare > kMaxLineAmount)
        return CommitResult::OutOfRange;

    TFormaPago &target = m_lines[row];
    // Swapping shares keeps m_paid right when a line is re-edited, even across kinds: re-entering
    // that cash line as card takes out 25 and adds 50.
    m_paid = m_paid - share(target) + newShare;
    const bool wasEntryLine = target.type == PaymentKind::LineaEntrada;
    target.type = entry.type;
    target.code = entry.code.left(kPaymentCodeLength);
    target.name = entry.name;
    target.detail = entry.detail.left(kPaymentDetailLength);
    target.amount = entry.amount;
    target.factor = factor;

    // Committing into the entry line turns it into a payment line, so a new entry line is appended
    // to keep one last; otherwise the last line already is the entry line.
    if (wasEntryLine)
        m_lines.append(entryLine(missingAmount()));
    else
        m_lines.last().amount = missingAmount();
    return CommitResult::Committed;
}

PaymentLines::RemoveResult PaymentLines::remove(int row)
{
    const bool exists = row >= 0 && row < count();
    if (exists && line(row).type == PaymentKind::Adelanto)
        return RemoveResult::Fixed;
    if (!exists)
        return RemoveResult::NoSelection;
    if (line(row).type == PaymentKind::LineaEntrada)
        return RemoveResult::EntryLine;
    m_paid -= share(line(row));
    m_lines.removeAt(row);
    // The last line is still the entry line here, because the entry line itself can never be
    // removed.
    m_lines.last().amount = missingAmount();
    return RemoveResult::Removed;
}

Money PaymentLines::cashReceived() const
{
    Money cash;
    for (const TFormaPago &line : m_lines)
        if (line.type == PaymentKind::Efectivo)
            cash += share(line);
    return cash;
}

PaymentLines::AcceptResult PaymentLines::accept() const
{
    if (m_minimumCheck && requiredMinimum() > m_paid)
        return AcceptResult::BelowMinimum;
    if (!m_minimumCheck && m_due > m_paid)
        return AcceptResult::BelowTotal;
    // Example: with due 100 and paid 130, of which 20 is cash, the change of 30 is above the cash
    // of 20, so the answer is ChangeAboveCash.
    return change() > cashReceived() ? AcceptResult::ChangeAboveCash : AcceptResult::Accepted;
}

} // namespace k9
