// The arithmetic of the payment window: amount paid, change, the entry line's missing
// amount, the 10-line limit, the minimum share, fixed advance lines and foreign-currency cash.
#include "core/CodeLists.h"
#include "reception/PaymentLines.h"
#include "support/MoneyLiterals.h"

#include <QtTest>

using namespace k9;

namespace {

using Result = PaymentLines::CommitResult;

using test::m;

// Exercises PaymentLines, the model behind the payment window. It holds committed payment lines
// followed by one entry line whose amount is what is still missing. A running amount paid comes
// from each line's share. The helpers build Entry values: a cash entry gets code BS, and every
// other kind gets 0102. pay() commits into the current entry row, which appends a new entry line.
// Tests check the totals after commits, re-edits and removals, the refusals that must leave the
// lines untouched, the line limit, the minimum-share rule, the rule that change comes from cash,
// fixed advance lines, and the division of foreign cash by its factor.
PaymentLines::Entry payment(int type, const char *amount, const char *factor = "1")
{
    PaymentLines::Entry e;
    e.type = type;
    e.code = type == PaymentKind::Efectivo ? QStringLiteral("BS") : QStringLiteral("0102");
    e.name = QStringLiteral("name");
    e.detail = QStringLiteral("detail");
    e.amount = m(amount);
    e.factor = m(factor);
    return e;
}

PaymentLines::Entry cash(const char *amount, const char *factor = "1")
{
    // Factor defaults to "1", so a plain cash() entry counts its full amount.
    return payment(PaymentKind::Efectivo, amount, factor);
}

PaymentLines::Entry cheque(const char *amount)
{
    return payment(PaymentKind::Cheque, amount);
}

PaymentLines withDue(const char *due)
{
    PaymentLines lines;
    // Only the amount due is set. The minimum check stays at its default, so accept() asks for the
    // whole amount unless a test changes it.
    lines.setAmountDue(m(due));
    return lines;
}

// Commits into the entry line, as the editor does for a new payment.
Result pay(PaymentLines &lines, const PaymentLines::Entry &entry)
{
    return lines.commit(lines.entryRow(), entry);
}

// The amount paid as the sum of what each line counts.
Money sumOfShares(const PaymentLines &lines, Money start = Money())
{
    // Only lines whose type is at least PaymentKind::Efectivo are summed. This leaves out the
    // types below it, which, as the tests use them, cover the entry line and advance lines, so the
    // sum matches amountPaid() once the caller's starting amount is passed as start.
    for (const TFormaPago &line : lines.lines()) {
        if (line.type >= PaymentKind::Efectivo)
            start += PaymentLines::share(line);
    }
    return start;
}

} // namespace

// These registrations let the payment lists, the entries and both result enums be used as QTest
// data columns.
Q_DECLARE_METATYPE(PaymentLines::Entry)
Q_DECLARE_METATYPE(QList<PaymentLines::Entry>)
Q_DECLARE_METATYPE(PaymentLines::CommitResult)
Q_DECLARE_METATYPE(PaymentLines::AcceptResult)

class TestPaymentLines : public QObject
{
    Q_OBJECT

private slots:
    void aNewListHoldsOnlyTheEntryLine()
    {
        // Before any payment, the list holds only the entry line. It has factor 1 and proposes the
        // whole 100, and the change is zero.
        const PaymentLines lines = withDue("100");
        QCOMPARE(lines.count(), 1);
        QCOMPARE(lines.line(0).type, int(PaymentKind::LineaEntrada));
        QCOMPARE(lines.line(0).factor, m("1"));
        QVERIFY(lines.firstIsEntryLine());
        QCOMPARE(lines.proposedAmount(), m("100"));
        QCOMPARE(lines.change(), Money());
    }

    void paymentsGiveAmountPaidAndChange_data()
    {
        QTest::addColumn<QList<PaymentLines::Entry>>("payments");
        QTest::addColumn<Money>("paid");
        QTest::addColumn<Money>("change");
        QTest::addColumn<Money>("missing"); // the new entry line's amount

        // Each row pays against 100. Change is the amount paid minus 100 when positive, and
        // otherwise zero. The new entry line asks for 100 minus the amount paid when positive, and
        // otherwise zero.
        QTest::newRow("100,00 exact") << QList{cash("100")} << m("100") << Money() << Money();
        QTest::newRow("150,00 with change") << QList{cash("150")} << m("150") << m("50") << Money();
        QTest::newRow("cash and cheque") << QList{cash("150"), cheque("50")} << m("200") << m("100") << Money();
        // 30 + 20,5 = 50,5 paid, so the next entry line asks for 100 − 50,5 = 49,5, and there is
        // no change.
        QTest::newRow("part payments") << QList{cash("30"), cheque("20.5")} << m("50.5") << Money() << m("49.5");
        QTest::newRow("cents") << QList{cash("99.99")} << m("99.99") << Money() << m("0.01");
    }

    void paymentsGiveAmountPaidAndChange()
    {
        QFETCH(QList<PaymentLines::Entry>, payments);
        PaymentLines lines = withDue("100");
        for (const auto &p : payments)
            QCOMPARE(pay(lines, p), Result::Committed);
        QTEST(lines.amountPaid(), "paid");
        QTEST(lines.change(), "change");
        QCOMPARE(lines.count(), payments.size() + 1);
        QCOMPARE(lines.line(lines.entryRow()).type, int(PaymentKind::LineaEntrada));
        QTEST(lines.line(lines.entryRow()).amount, "missing");
        // Without the minimum check, accept() needs the whole 100: anything less is BelowTotal.
        QCOMPARE(lines.accept(), lines.amountPaid() >= m("100") ? PaymentLines::AcceptResult::Accepted
                                                                 : PaymentLines::AcceptResult::BelowTotal);
    }

    void aCommittedLineKeepsWhatWasEntered()
    {
        PaymentLines lines = withDue("100");
        PaymentLines::Entry e = cheque("40");
        // The code and detail are longer than their fields, 50 and 100 characters, to show the cut
        // on commit.
        e.code = QString(50, u'C');
        e.detail = QString(100, u'D');
        QCOMPARE(pay(lines, e), Result::Committed);
        const TFormaPago &line = lines.line(0);
        QCOMPARE(line.type, int(PaymentKind::Cheque));
        // The code is cut to its first 40 characters and the detail to 90. The other fields are
        // kept as entered.
        QCOMPARE(line.code, QString(40, u'C'));
        QCOMPARE(line.detail, QString(90, u'D'));
        QCOMPARE(line.name, QStringLiteral("name"));
        QCOMPARE(line.amount, m("40"));
        QCOMPARE(line.factor, m("1"));
    }

    void removingALineTakesItsAmountOff()
    {
        PaymentLines lines = withDue("100");
        pay(lines, cash("150"));
        pay(lines, cheque("50"));
        // 150 + 50 = 200 paid against 100 due gives 100 of change.
        QCOMPARE(lines.change(), m("100"));

        // Row 1 is the cheque. Taking off its 50 leaves 150 paid and 50 of change, and the entry
        // line moves up to row 1.
        QCOMPARE(lines.remove(1), PaymentLines::RemoveResult::Removed);
        QCOMPARE(lines.amountPaid(), m("150"));
        QCOMPARE(lines.change(), m("50"));
        QCOMPARE(lines.count(), 2);
        QCOMPARE(lines.line(0).type, int(PaymentKind::Efectivo));

        // Once nothing is paid, the entry line carries the whole amount again.
        QCOMPARE(lines.remove(0), PaymentLines::RemoveResult::Removed);
        QCOMPARE(lines.amountPaid(), Money());
        QVERIFY(lines.firstIsEntryLine());
        QCOMPARE(lines.line(0).amount, m("100"));
    }

    void removingNeedsAPaymentLine()
    {
        PaymentLines lines = withDue("100");
        pay(lines, cash("40"));
        // An index of -1 and an index past the last row (5 with only 2 rows) both count as no
        // selection. The entry line itself can never be removed, and each refusal leaves the
        // amount paid unchanged.
        QCOMPARE(lines.remove(-1), PaymentLines::RemoveResult::NoSelection);
        QCOMPARE(lines.remove(lines.entryRow()), PaymentLines::RemoveResult::EntryLine);
        QCOMPARE(lines.remove(5), PaymentLines::RemoveResult::NoSelection);
        QCOMPARE(lines.count(), 2);
        QCOMPARE(lines.amountPaid(), m("40"));
    }

    void reEditingALineMovesTheAmountPaidByTheDifference()
    {
        PaymentLines lines = withDue("100");
        pay(lines, cheque("30"));
        pay(lines, cash("20"));
        // After 30 + 20 = 50 is paid, the entry line at row 2 asks for the other 50.
        QCOMPARE(lines.line(2).amount, m("50"));

        // Re-editing row 0 from 30 to 40 changes the amount paid by the 10 of difference (50 →
        // 60), adds no line, and lowers the missing amount to 40.
        QCOMPARE(lines.commit(0, cheque("40")), Result::Committed);
        QCOMPARE(lines.amountPaid(), m("60"));
        QCOMPARE(lines.count(), 3); // no new entry line
        QCOMPARE(lines.line(0).amount, m("40"));
        QCOMPARE(lines.line(2).amount, m("40")); // the entry line follows

        // A change of type keeps the sum right too.
        QCOMPARE(lines.commit(0, cash("10")), Result::Committed);
        // From 60, removing the cheque's 40 and adding the cash's 10 gives 30, so the new type's
        // share replaces the old one.
        QCOMPARE(lines.amountPaid(), m("30"));
        QCOMPARE(lines.line(0).type, int(PaymentKind::Efectivo));
    }

    void refusedCommitsChangeNothing_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<PaymentLines::Entry>("entry");
        QTest::addColumn<Result>("result");

        QTest::newRow("zero amount") << 1 << cash("0") << Result::NotPositive;
        QTest::newRow("negative amount") << 1 << cheque("-5") << Result::NotPositive;
        // The amount alone is past the field's maximum.
        QTest::newRow("above the field's maximum") << 1 << cash("10000000000000") << Result::OutOfRange;
        // The amount fits, but its share is 9999999999999 ÷ 0,5 = 19999999999998, which is out of
        // range.
        QTest::newRow("share above the maximum") << 1 << cash("9999999999999", "0.5") << Result::OutOfRange;
        QTest::newRow("no such row") << 7 << cash("10") << Result::NotEditable;
        // Row 7 does not exist among the 2 lines, and -1 is no row. An advance is not a type the
        // editor may commit.
        QTest::newRow("no row") << -1 << cash("10") << Result::NotEditable;
        QTest::newRow("not a payment type") << 1 << payment(PaymentKind::Adelanto, "10") << Result::NotEditable;
    }

    void refusedCommitsChangeNothing()
    {
        QFETCH(int, row);
        QFETCH(PaymentLines::Entry, entry);
        PaymentLines lines = withDue("100");
        pay(lines, cash("40"));
        const QList<TFormaPago> before = lines.lines();
        QTEST(lines.commit(row, entry), "result");
        // A refused commit must leave every line, including the entry line's amount, exactly as it
        // was.
        QCOMPARE(lines.lines(), before);
        QCOMPARE(lines.amountPaid(), m("40"));
    }

    void nineLinesFillTheList()
    {
        PaymentLines lines = withDue("100");
        // Nine payments plus the entry line make kMaxLines rows.
        for (int i = 0; i < 9; ++i) {
            QVERIFY(!lines.isFull());
            QCOMPARE(pay(lines, cash("5")), Result::Committed);
        }
        QCOMPARE(lines.count(), PaymentLines::kMaxLines);
        QVERIFY(lines.isFull());
        // When the list is full, no row can be opened, whether it is the entry line or an existing
        // payment, and committing into either is refused.
        QCOMPARE(lines.canOpen(lines.entryRow()), PaymentLines::OpenResult::TooManyLines);
        QCOMPARE(lines.canOpen(0), PaymentLines::OpenResult::TooManyLines);
        QCOMPARE(lines.commit(lines.entryRow(), cash("5")), Result::TooManyLines);
        // Even re-editing a line, which would add no row, is refused while the list is full. The
        // amount paid stays 9 × 5 = 45.
        QCOMPARE(lines.commit(0, cash("6")), Result::TooManyLines);
        QCOMPARE(lines.amountPaid(), m("45"));

        // Removing one 5 frees a row and leaves 40 paid, so the entry line opens again and 60 more
        // reaches exactly 100.
        QCOMPARE(lines.remove(3), PaymentLines::RemoveResult::Removed);
        QCOMPARE(lines.canOpen(lines.entryRow()), PaymentLines::OpenResult::Open);
        QCOMPARE(pay(lines, cash("60")), Result::Committed);
        QCOMPARE(lines.amountPaid(), m("100"));
    }

    void minimumShare_data()
    {
        QTest::addColumn<Money>("due");
        QTest::addColumn<Money>("fraction");
        QTest::addColumn<bool>("check");
        QTest::addColumn<Money>("paid");
        QTest::addColumn<PaymentLines::AcceptResult>("result");

        using A = PaymentLines::AcceptResult;
        // With the check on, 100 × 0,5 = 50 is the least accepted amount, and 49,99 is
        // BelowMinimum.
        QTest::newRow("half paid") << m("100") << m("0.5") << true << m("50") << A::Accepted;
        QTest::newRow("a cent short of half") << m("100") << m("0.5") << true << m("49.99") << A::BelowMinimum;
        // 100,01 × 0,5 = 50,005: the minimum asked is cut to 50,00, not rounded up.
        QTest::newRow("minimum cut, not rounded") << m("100.01") << m("0.5") << true << m("50") << A::Accepted;
        // A zero fraction asks for nothing, so accept() succeeds even with no payment.
        QTest::newRow("nothing asked") << m("100") << m("0") << true << m("0") << A::Accepted;
        // With the check off, the fraction is ignored and the whole 100 is needed.
        QTest::newRow("whole amount") << m("100") << m("0.5") << false << m("99.99") << A::BelowTotal;
        QTest::newRow("whole amount paid") << m("100") << m("0.5") << false << m("100") << A::Accepted;
    }

    void minimumShare()
    {
        QFETCH(Money, due);
        QFETCH(Money, fraction);
        QFETCH(bool, check);
        QFETCH(Money, paid);
        PaymentLines lines;
        lines.setAmountDue(due);
        lines.setMinimumFraction(fraction);
        lines.setMinimumCheck(check);
        // A zero amount would be refused as NotPositive, so the zero-paid row commits nothing.
        if (paid > Money()) {
            PaymentLines::Entry e = cash("1");
            e.amount = paid;
            QCOMPARE(pay(lines, e), Result::Committed);
        }
        QTEST(lines.accept(), "result");
    }

    // The change is handed back in cash: a payment whose change is more than the cash it
    // holds is refused, whether the whole amount or a minimum share is asked for.
    void changeComesFromTheCash_data()
    {
        QTest::addColumn<bool>("check");
        QTest::addColumn<QString>("cashPaid");
        QTest::addColumn<QString>("chequePaid");
        QTest::addColumn<PaymentLines::AcceptResult>("result");
        using A = PaymentLines::AcceptResult;
        // A cheque of 120 against 100 due gives 20 of change, but no cash was received, so
        // accept() refuses the payment.
        QTest::newRow("cheque above the total") << false << "0" << "120" << A::ChangeAboveCash;
        // Change of 120 − 100 = 20 equals the 20 in cash, and change equal to the cash is
        // accepted.
        QTest::newRow("cash covers the change") << false << "20" << "100" << A::Accepted;
        // 19,99 + 100,01 = 120 gives 20 of change, one cent more than the cash held.
        QTest::newRow("a cent of change short") << false << "19.99" << "100.01" << A::ChangeAboveCash;
        // The minimum-share rule does not lift the cash limit: 150 against 100 still gives 50 of
        // change with no cash.
        QTest::newRow("minimum, cheque above the total") << true << "0" << "150" << A::ChangeAboveCash;
        QTest::newRow("exact cheque") << false << "0" << "100" << A::Accepted;
    }
    void changeComesFromTheCash()
    {
        QFETCH(bool, check);
        QFETCH(QString, cashPaid);
        QFETCH(QString, chequePaid);
        PaymentLines lines = withDue("100");
        lines.setMinimumCheck(check);
        // With the check off, the fraction is set to 1, so only the whole amount and the cash
        // limit decide.
        lines.setMinimumFraction(check ? m("0.5") : Money::fromUnits(1));
        if (m(qPrintable(cashPaid)) > Money())
            QCOMPARE(pay(lines, cash(qPrintable(cashPaid))), Result::Committed);
        QCOMPARE(pay(lines, cheque(qPrintable(chequePaid))), Result::Committed);
        QTEST(lines.accept(), "result");
        // cashReceived() counts only the cash lines. The cheque's amount is left out.
        QCOMPARE(lines.cashReceived(), m(qPrintable(cashPaid)));
    }

    void minimumShareProposesWhatIsMissing()
    {
        PaymentLines lines = withDue("100");
        lines.setMinimumFraction(m("0.5"));
        lines.setMinimumCheck(true);
        // 100 × 0,5 = 50. Until some of it is paid, both the minimum and the proposal are 50.
        QCOMPARE(lines.minimumAmount(), m("50"));
        QCOMPARE(lines.proposedAmount(), m("50"));
        pay(lines, cash("20"));
        // After 20 in cash, the entry line and the proposal drop to 50 − 20 = 30 still needed for
        // the minimum.
        QCOMPARE(lines.line(lines.entryRow()).amount, m("30"));
        QCOMPARE(lines.proposedAmount(), m("30"));
        pay(lines, cash("30"));
        // The minimum is met: the entry line asks for nothing, the amount field for the rest.
        QCOMPARE(lines.line(lines.entryRow()).amount, Money());
        QCOMPARE(lines.proposedAmount(), m("50"));
        QCOMPARE(lines.amountStillDue(), m("50"));
    }

    void nothingIsProposedBelowZero()
    {
        PaymentLines lines = withDue("100");
        // setAmountPaid sets the total directly, with no line behind it.
        lines.setAmountPaid(m("120")); // an advance above the amount due
        // 100 − 120 would be negative, so the proposed, still-due and missing amounts all stop at
        // zero, while the change is 20.
        QCOMPARE(lines.proposedAmount(), Money());
        QCOMPARE(lines.amountStillDue(), Money());
        QCOMPARE(lines.missingAmount(), Money());
        QCOMPARE(lines.change(), m("20"));
    }

    void aFixedAdvanceLineStaysFirst()
    {
        PaymentLines lines = withDue("100");
        // addFixedLine only adds the line. The advance's amount still has to be put into the
        // amount paid by setAmountPaid.
        QVERIFY(lines.addFixedLine(m("60")));
        lines.setAmountPaid(m("60"));
        QCOMPARE(lines.count(), 2);
        QCOMPARE(lines.line(0).type, int(PaymentKind::Adelanto));
        // The fixed line keeps row 0, so the entry line is row 1 and the proposal is 100 − 60 =
        // 40.
        QCOMPARE(lines.entryRow(), 1);
        QVERIFY(!lines.firstIsEntryLine());
        QCOMPARE(lines.proposedAmount(), m("40"));

        // A fixed line cannot be opened, re-edited or removed, and each refusal names it as Fixed.
        QCOMPARE(lines.canOpen(0), PaymentLines::OpenResult::Fixed);
        QCOMPARE(lines.commit(0, cash("10")), Result::NotEditable);
        QCOMPARE(lines.remove(0), PaymentLines::RemoveResult::Fixed);

        QCOMPARE(pay(lines, cheque("40")), Result::Committed);
        QCOMPARE(lines.amountPaid(), m("100"));
        // The 60 advance plus the 40 cheque reaches 100. The advance line keeps its amount.
        QCOMPARE(lines.accept(), PaymentLines::AcceptResult::Accepted);
        QCOMPARE(lines.line(0).amount, m("60"));
    }

    // The rule for cash in a currency whose factor is not 1: the line counts amount ÷ factor,
    // on commit, on re-edit (to any type) and on removal.
    void foreignCashCountsAmountDividedByFactor()
    {
        PaymentLines lines = withDue("10");
        const Money start = m("1.5"); // an advance given by the caller
        lines.setAmountPaid(start);

        // 73 ÷ 36,5 = 2 is added to the starting 1,5, giving 3,5. The line keeps the factor it was
        // given.
        QCOMPARE(pay(lines, cash("73", "36.5")), Result::Committed);
        QCOMPARE(lines.line(0).factor, m("36.5"));
        QCOMPARE(lines.amountPaid(), m("3.5"));
        // 100 ÷ 3 = 33,3333 is added to 3,5, giving 36,8333. Against 10 due, the change is
        // 26,8333.
        QCOMPARE(pay(lines, cash("100", "3")), Result::Committed);
        QCOMPARE(lines.amountPaid(), m("36.8333")); // 33,3333 rounded once
        QCOMPARE(lines.change(), m("26.8333"));

        // The 2 that the cash counted is taken off and the cheque's 5 is added: 36,8333 − 2 + 5 =
        // 39,8333. A non-cash line stores factor 1.
        QCOMPARE(lines.commit(0, cheque("5")), Result::Committed); // cash 73 / 36,5 -> cheque 5
        QCOMPARE(lines.line(0).factor, m("1"));
        QCOMPARE(lines.amountPaid(), m("39.8333"));
        // 36,5 ÷ 36,5 = 1 replaces the cheque's 5: 39,8333 − 5 + 1 = 35,8333.
        QCOMPARE(lines.commit(0, cash("36.5", "36.5")), Result::Committed); // cheque -> cash again
        QCOMPARE(lines.amountPaid(), m("35.8333"));
        QCOMPARE(lines.amountPaid(), sumOfShares(lines, start));

        // Removing row 1 takes off 33,3333, leaving 2,5. Removing row 0 takes off 1, leaving only
        // the caller's 1,5.
        QCOMPARE(lines.remove(1), PaymentLines::RemoveResult::Removed);
        QCOMPARE(lines.amountPaid(), m("2.5"));
        QCOMPARE(lines.remove(0), PaymentLines::RemoveResult::Removed);
        QCOMPARE(lines.amountPaid(), start);
    }

    void aFactorThatIsNotPositiveCountsAsOne()
    {
        PaymentLines lines = withDue("100");
        // A factor of 0 or −2 is treated as 1, so 40 + 10 = 50 is counted. The stored factor
        // becomes 1.
        QCOMPARE(pay(lines, cash("40", "0")), Result::Committed);
        QCOMPARE(pay(lines, cash("10", "-2")), Result::Committed);
        QCOMPARE(lines.amountPaid(), m("50"));
        QCOMPARE(lines.line(0).factor, m("1"));
    }

    void otherTypesIgnoreTheFactorGiven()
    {
        PaymentLines lines = withDue("100");
        // A credit card given factor 36,5 still counts its full 40 and stores factor 1. Only cash
        // divides by its factor.
        PaymentLines::Entry e = payment(PaymentKind::TarjetaCredito, "40", "36.5");
        QCOMPARE(pay(lines, e), Result::Committed);
        QCOMPARE(lines.amountPaid(), m("40"));
        QCOMPARE(lines.line(0).factor, m("1"));
    }
};

QTEST_GUILESS_MAIN(TestPaymentLines)
#include "tst_paymentlines.moc"
