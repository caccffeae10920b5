// The payment window driven through its keys, list and buttons: what the user sees and what
// the caller reads back.
#include "controls/LookupCombo.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "controls/VorelNumberEdit.h"
#include "core/CodeLists.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "support/StrictMessages.h"
#include "core/Regional.h"
#include "reception/ui/PaymentEditor.h"
#include "reception/ui/Tk9FormaPagoForm.h"
#include "support/TestWorkspace.h"
#include "workspace/DemoCompany.h"
#include "workspace/WorkspaceBuilder.h"
#include "support/MoneyLiterals.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace k9;

namespace {

// The warning shown when no further payment line can be added.
const QString kTooManyLines = QStringLiteral("El número máximo de transacciones ha sido alcanzado.");

using test::m;

} // namespace

// Each test builds a fresh payment window through open, and cleanup destroys it, so no state
// passes between tests.
class TestFormaPagoForm : public QObject
{
    Q_OBJECT

    test::ScratchDir m_scratch;
    // The demo company's data directory, passed to every window so it can load its currency and
    // bank lists.
    QString m_data;
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    std::unique_ptr<Tk9FormaPagoForm> m_form;

    Tk9FormaPagoForm &form() { return *m_form; }
    PaymentEditor *editor() { return m_form->editor(); }
    TVorelNumberEdit *amount() { return editor()->amountField(); }
    QString text(const char *labelName)
    {
        auto *l = m_form->findChild<QLabel *>(QString::fromLatin1(labelName));
        // A missing label yields a marker text, so the comparison fails with a readable value
        // instead of dereferencing null.
        return l ? l->text() : QStringLiteral("<no label>");
    }
    QPushButton *button(const char *name) { return m_form->findChild<QPushButton *>(QString::fromLatin1(name)); }

    // A window for `due`, prepared by `setUp` before it is shown.
    bool open(const char *due, const std::function<void(Tk9FormaPagoForm &)> &setUp = {})
    {
        // The amount due is set before setUp runs, so setUp may override anything that depends on
        // it.
        m_form = std::make_unique<Tk9FormaPagoForm>(nullptr, m_data);
        m_form->setAmountDue(m(due));
        if (setUp)
            setUp(*m_form);
        m_form->show();
        return QTest::qWaitForWindowActive(m_form.get());
    }

    void press(Qt::Key key)
    {
        // Keys go to whatever holds focus, as the keyboard would send them.
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, key);
    }

    // Types an amount over the selected amount text and goes through the four fields.
    void enterPayment(const char *value, int type = PaymentKind::Efectivo, const char *detail = "")
    {
        // The amount text is selected when the line opens, so typing replaces it rather than
        // appending.
        QCOMPARE(QApplication::focusWidget(), amount());
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(value));
        // Return moves on from the amount to the type field.
        press(Qt::Key_Return);
        editor()->typeField()->setCurrentIndex(type); // chosen from its list
        // The first Return leaves the type field and the second leaves the choice field, landing
        // on the detail.
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), editor()->detailField());
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(detail));
        // Return on the detail commits the line and opens the next one.
        press(Qt::Key_Return);
    }

    QPoint rowCentre(int row)
    {
        // The centre of a row's rectangle gives a click point that always hits that row.
        return form().list()->visualItemRect(form().list()->item(row)).center();
    }
    void clickRow(int row) { QTest::mouseClick(form().list()->viewport(), Qt::LeftButton, {}, rowCentre(row)); }
    // A double click as the user makes it: a click, then the second press.
    void doubleClickRow(int row)
    {
        // A real double click begins with a single click, so the form handles the click first, as
        // it does for a user.
        clickRow(row);
        QTest::mouseDClick(form().list()->viewport(), Qt::LeftButton, {}, rowCentre(row));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(workspace::createWorkspace(m_scratch.path()));
        QVERIFY(workspace::fillDemoCompany(m_scratch.path()));
        m_data = workspace::Dirs(m_scratch.path()).data;
        applySeparators(u',', u'.');
        taxDefaults().SimboloMoneda = QStringLiteral("Bs.");
        // A minimum share of 50 percent, which the minimum label shows as "50,00%".
        options().FC_PORCENTPAGO = m("50");
    }

    void init() { m_messages.restart(); }
    void cleanup()
    {
        // Destroys the window before the recorder is checked, so anything it asks while closing is
        // counted too.
        m_form.reset();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    void theWindowOpensOnTheEntryLine()
    {
        QVERIFY(open("100", [](Tk9FormaPagoForm &f) { f.setCustomerName(QStringLiteral("Ana Pérez")); }));
        QCOMPARE(form().windowTitle(), QStringLiteral("Forma de Pago"));
        QCOMPARE(text("LCliente"), QStringLiteral("Ana Pérez"));
        QCOMPARE(text("LabelFac"), QStringLiteral("Monto Total  : Bs."));
        // The due amount is shown with a decimal comma and two decimals.
        QCOMPARE(text("LMonto"), QStringLiteral("100,00"));
        QCOMPARE(text("LabelMontMin"), QStringLiteral("Monto Minimo (50,00% del total) : Bs."));
        QCOMPARE(text("LMontoPagado"), formatAmount(Money()));
        QCOMPARE(text("LVuelto"), QStringLiteral("Vuelto : 0,00"));
        // The window opens with the editor on row 0 and the due amount, 100, already in the amount
        // field.
        QCOMPARE(form().editedRow(), 0);
        QCOMPARE(QApplication::focusWidget(), amount());
        QCOMPARE(amount()->moneyValue(), m("100"));
        QCOMPARE(amount()->selectedText(), amount()->text());
        QCOMPARE(editor()->typeField()->currentText(), QStringLiteral("Efectivo"));
        QCOMPARE(editor()->choiceField()->currentText(), QStringLiteral("Bolívar"));
        QVERIFY(m_messages.entries().isEmpty());
    }

    void theThirdFieldFollowsTheType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("shown");
        // Cash lists currencies, with one in the demo. Cheque and debit card list the five banks,
        // and credit card lists the four cards.
        QTest::newRow("cash: the default currency") << int(PaymentKind::Efectivo) << 1 << "Bolívar";
        QTest::newRow("cheque: banks") << int(PaymentKind::Cheque) << 5 << "Banco de Venezuela";
        QTest::newRow("debit card: banks") << int(PaymentKind::TarjetaDebito) << 5 << "Banco de Venezuela";
        QTest::newRow("credit card: cards") << int(PaymentKind::TarjetaCredito) << 4 << "American Express";
    }

    void theThirdFieldFollowsTheType()
    {
        QFETCH(int, type);
        QVERIFY(open("100"));
        editor()->typeField()->setCurrentIndex(type);
        QTEST(editor()->choiceField()->count(), "rows");
        QTEST(editor()->choiceField()->currentText(), "shown");
    }

    void anExactPaymentLeavesNoChange()
    {
        QVERIFY(open("100"));
        enterPayment("100");
        // Two lines: the committed payment plus the new entry line under it.
        QCOMPARE(form().lines().count(), 2);
        QCOMPARE(text("LVuelto"), QStringLiteral("Vuelto : 0,00"));
        QCOMPARE(text("LMontoPagado"), formatAmount(m("100")));
        // Each row shows amount, type, choice and detail, separated by tabs; the detail here is
        // empty.
        QCOMPARE(form().list()->item(0)->text(), QStringLiteral("100,00\tEfectivo\tBolívar\t"));
        // The new entry line is opened at once, asking for nothing more.
        QCOMPARE(form().editedRow(), 1);
        QCOMPARE(QApplication::focusWidget(), amount());
        // Nothing remains to pay, so the new line's amount starts at zero.
        QCOMPARE(amount()->moneyValue(), Money());
    }

    void changeIsShownAndHandedBack()
    {
        QVERIFY(open("100"));
        enterPayment("150");
        // 150 paid against 100 due leaves 50 of change, shown with the currency symbol.
        QCOMPARE(text("LVuelto"), QStringLiteral("Vuelto : 50,00 Bs."));
        button("BAceptar001")->click();
        QVERIFY(m_messages.entries().isEmpty());
        QVERIFY(!form().isVisible());
        QCOMPARE(form().result(), int(QDialog::Accepted));
        QVERIFY(!form().cancelled());
        QCOMPARE(form().change(), m("50"));
        QCOMPARE(form().amountPaid(), m("150"));
        // Closing again after accepting must not turn the result into a cancellation.
        form().close(); // closing the closed window later changes nothing
        QVERIFY(!form().cancelled());
        const PaymentTotals totals = form().totals();
        // Cash counts what stays after change: 150 paid minus 50 change is 100, recorded under
        // currency code BS.
        QCOMPARE(totals.cash, m("100"));
        QCOMPARE(totals.payments.size(), 1);
        QCOMPARE(totals.payments.at(0).code, QStringLiteral("BS"));
        QCOMPARE(totals.payments.at(0).amount, m("100"));
    }

    void twoPaymentsAndARemoval()
    {
        QVERIFY(open("100"));
        enterPayment("150");
        enterPayment("50", PaymentKind::Cheque, "123");
        // 150 cash plus a 50 cheque is 200 against 100, so the change is 100.
        QCOMPARE(text("LVuelto"), QStringLiteral("Vuelto : 100,00 Bs."));
        const TFormaPago cheque = form().lines().line(1);
        QCOMPARE(cheque.type, int(PaymentKind::Cheque));
        QCOMPARE(cheque.code, QStringLiteral("0102"));
        QCOMPARE(cheque.name, QStringLiteral("Banco de Venezuela"));
        QCOMPARE(cheque.detail, QStringLiteral("123"));

        clickRow(1);
        // A single click on a committed line selects it and hides the editor.
        QCOMPARE(form().editedRow(), -1); // a click on a payment line hides the editor
        button("BBorrar004")->click();
        // Removing the cheque leaves the cash line and the entry line. The change falls back to
        // 50, and the label then drops the currency symbol.
        QCOMPARE(form().lines().count(), 2);
        QCOMPARE(form().change(), m("50"));
        QCOMPARE(text("LVuelto"), QStringLiteral("Vuelto : 50,00"));
        QCOMPARE(text("LMontoPagado"), formatAmount(m("150")));
        QVERIFY(m_messages.entries().isEmpty());
    }

    void reEditingAChequeLine()
    {
        QVERIFY(open("100"));
        enterPayment("30", PaymentKind::Cheque, "77");
        // A double click reopens a committed line with all four of its fields.
        doubleClickRow(0);
        QCOMPARE(form().editedRow(), 0);
        QCOMPARE(amount()->moneyValue(), m("30"));
        QCOMPARE(editor()->typeField()->currentIndex(), int(PaymentKind::Cheque));
        QCOMPARE(editor()->choiceField()->currentText(), QStringLiteral("Banco de Venezuela"));
        QCOMPARE(editor()->detailField()->text(), QStringLiteral("77"));
        // An empty detail types nothing, so the cheque keeps its "77".
        enterPayment("40", PaymentKind::Cheque);
        QCOMPARE(form().amountPaid(), m("40"));
        QCOMPARE(form().lines().count(), 2);
        QCOMPARE(form().lines().line(0).detail, QStringLiteral("77"));
        // The entry line that follows is offered the rest: 100 due minus 40 paid is 60.
        QCOMPARE(form().lines().line(1).amount, m("60"));
        QCOMPARE(form().editedRow(), 1);
    }

    void aZeroAmountGoesBackToTheAmount()
    {
        QVERIFY(open("100"));
        // A zero amount commits nothing and leaves the editor on the same row without a message.
        enterPayment("0");
        QCOMPARE(form().lines().count(), 1);
        QCOMPARE(form().editedRow(), 0);
        QCOMPARE(QApplication::focusWidget(), amount());
        QVERIFY(m_messages.entries().isEmpty());
    }

    void theTenthLineIsRefused()
    {
        QVERIFY(open("100"));
        for (int i = 0; i < 9; ++i)
            enterPayment("5");
        QCOMPARE(form().lines().count(), PaymentLines::kMaxLines);
        QCOMPARE(m_messages.texts(), QStringList{kTooManyLines});
        QCOMPARE(m_messages.entries().at(0).kind, MessageKind::Warning);
        QCOMPARE(form().editedRow(), -1);

        // Trying to edit the last row repeats the same warning.
        doubleClickRow(9);
        QCOMPARE(m_messages.texts().count(kTooManyLines), 2);
        QCOMPARE(form().editedRow(), -1);

        clickRow(3);
        button("BBorrar004")->click();
        QCOMPARE(form().lines().count(), 9);
        // Removing one of the nine payments leaves eight, and 8 × 5 = 40 paid.
        QCOMPARE(form().amountPaid(), m("40"));
        // With a line freed, the last row can be edited again with no new warning.
        doubleClickRow(8);
        QCOMPARE(form().editedRow(), 8);
        QCOMPARE(m_messages.texts().count(kTooManyLines), 2);
    }

    void theMinimumShare_data()
    {
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QStringList>("messages");
        // At a 50 percent minimum of 100, 50,00 is exactly enough and 49,99 falls one cent short.
        QTest::newRow("50,00 accepted") << "50" << QStringList();
        QTest::newRow("49,99 refused") << "49,99"
                                       << QStringList{QStringLiteral("El monto a totalizar es menor al monto mínimo.")};
    }

    void theMinimumShare()
    {
        QFETCH(QString, paid);
        QVERIFY(open("100", [](Tk9FormaPagoForm &f) {
            f.setMinimumFraction(m("0.5"));
            f.setMinimumCheck(true);
        }));
        QCOMPARE(text("LMontoMinimo"), QStringLiteral("50,00"));
        // With the minimum check on, the amount starts at the minimum of 50 instead of the whole
        // due.
        QCOMPARE(amount()->moneyValue(), m("50"));
        enterPayment(paid.toLatin1().constData());
        button("BAceptar001")->click();
        QTEST(m_messages.texts(), "messages");
        // The window stays open only when refused. cancelled() matches visibility, so a refusal
        // leaves it set while the window is still open.
        QCOMPARE(form().isVisible(), !m_messages.texts().isEmpty());
        QCOMPARE(form().cancelled(), form().isVisible());
    }

    void theWholeAmountWithoutTheMinimumCheck()
    {
        QVERIFY(open("100"));
        enterPayment("99,99");
        button("BAceptar001")->click();
        // Without the minimum check, any shortfall is refused, here by one cent, as information.
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("El monto a pagar es menor al total.")});
        QCOMPARE(m_messages.entries().at(0).kind, MessageKind::Information);
        QVERIFY(form().isVisible());
    }

    // The change is handed back in cash: a cheque above the total cannot leave change.
    void changeAboveTheCashIsRefused()
    {
        QVERIFY(open("100"));
        // A cheque of 120 against 100 would leave 20 of change with no cash line to pay it from.
        enterPayment("120", PaymentKind::Cheque, "CH-1");
        button("BAceptar001")->click();
        QCOMPARE(m_messages.texts(), QStringList{kChangeAboveCash});
        QCOMPARE(m_messages.entries().at(0).kind, MessageKind::Warning);
        QVERIFY(form().isVisible());
    }

    void aFixedAdvanceLine()
    {
        QVERIFY(open("100", [](Tk9FormaPagoForm &f) {
            f.addFixedLine(m("60"));
            f.setAmountPaid(m("60"));
        }));
        // A fixed line shows "Adelanto" as its type with empty choice and detail; the entry line
        // follows it with the 40 still due.
        QCOMPARE(form().list()->item(0)->text(), QStringLiteral("60,00\tAdelanto\t\t"));
        QCOMPARE(form().editedRow(), 1);
        QCOMPARE(amount()->moneyValue(), m("40"));

        // Up from the amount reaches the list because a line exists, unlike
        // upFromTheAmountNeedsAPayment, where there is none.
        press(Qt::Key_Up); // back to the list, though nothing was paid here yet
        QCOMPARE(form().editedRow(), -1);
        QCOMPARE(QApplication::focusWidget(), form().list());

        doubleClickRow(0);
        // A fixed line cannot be reopened for editing.
        QCOMPARE(form().editedRow(), -1);
        button("BBorrar004")->click();
        // Borrar on the fixed line removes nothing and raises no message.
        QCOMPARE(form().lines().count(), 2);
        QVERIFY(m_messages.entries().isEmpty());

        doubleClickRow(1);
        enterPayment("40", PaymentKind::TarjetaCredito, "V-1");
        button("BAceptar001")->click();
        QVERIFY(!form().cancelled());
        const PaymentTotals totals = form().totals();
        // The fixed advance line is not counted as a payment; only the 40 credit card line is.
        QCOMPARE(totals.payments.size(), 1);
        QCOMPARE(totals.credit, m("40"));
    }

    void upFromTheAmountNeedsAPayment()
    {
        QVERIFY(open("100"));
        press(Qt::Key_Up);
        // With no line above it, Up keeps the focus on the amount of row 0.
        QCOMPARE(form().editedRow(), 0);
        QCOMPARE(QApplication::focusWidget(), amount());
    }

    void escapeInTheEditorAndOnTheList()
    {
        QVERIFY(open("100"));
        enterPayment("30");
        QCOMPARE(QApplication::focusWidget(), amount());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        press(Qt::Key_Return);
        press(Qt::Key_Escape); // in the type field
        // Escape in the type field drops the typed "5" and restores the line's 70, which is 100
        // minus the 30 already paid, without closing the window.
        QCOMPARE(amount()->moneyValue(), m("70"));
        QVERIFY(form().isVisible());
        QVERIFY(m_messages.entries().isEmpty());

        press(Qt::Key_Up);
        // Two Up presses bring the focus back to the list.
        press(Qt::Key_Up); // out of the amount, back to the list
        QCOMPARE(QApplication::focusWidget(), form().list());
        // Escape on the list asks for confirmation; No keeps the window open.
        m_messages.queueAnswers({Answer::No});
        press(Qt::Key_Escape);
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Desea cancelar el pago?")});
        QCOMPARE(m_messages.entries().at(0).kind, MessageKind::Confirmation);
        QVERIFY(form().isVisible());
        m_messages.queueAnswers({Answer::Yes});
        press(Qt::Key_Escape);
        QVERIFY(!form().isVisible());
        QVERIFY(form().cancelled());
    }

    void cancelAsksOnce()
    {
        QVERIFY(open("100"));
        enterPayment("150");
        // Both answers are queued at once: the first click gets No, the second gets Yes.
        m_messages.queueAnswers({Answer::No, Answer::Yes});
        button("BCancelar002")->click();
        QVERIFY(form().isVisible());
        button("BCancelar002")->click();
        QVERIFY(!form().isVisible());
        QVERIFY(form().cancelled());
        QCOMPARE(form().result(), int(QDialog::Rejected));
        // The same question is asked on each click.
        QCOMPARE(m_messages.texts(), QStringList(2, QStringLiteral("Desea cancelar el pago de la transacción?")));
    }

    void removingNeedsASelection()
    {
        QVERIFY(open("100"));
        enterPayment("40");
        // Without a selected row, Borrar only informs and removes nothing.
        form().list()->clearSelection();
        button("BBorrar004")->click();
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Seleccione un ítem a borrar.")});
        QCOMPARE(m_messages.entries().at(0).kind, MessageKind::Information);
        QCOMPARE(form().lines().count(), 2);
    }

    void aMissingCurrencyTableIsReported()
    {
        test::ScratchDir empty;
        // A database without the currency table makes the constructor report the error and leave
        // the choice list empty, without showing the window.
        empty.database();
        Tk9FormaPagoForm f(nullptr, empty.path());
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Error al cargar la tabla SMoneda.")});
        QCOMPARE(f.editor()->choiceField()->count(), 0);
    }
    // The amount of a line shows whole, however large, as the program shows money.
    void aLargeAmountShowsWholeInTheList()
    {
        QVERIFY(open("9999999999.99"));
        enterPayment("9999999999,99");
        const QString cell = form().list()->item(0)->text().section(u'\t', 0, 0);
        // The largest amount is grouped with dots and keeps two decimals.
        QCOMPARE(cell, QStringLiteral("9.999.999.999,99"));
        const QHeaderView *header = form().list()->header();
        // The amount column must fit the cell text plus a 4 px margin and lie within the viewport.
        QVERIFY(QFontMetrics(form().list()->font()).horizontalAdvance(cell) + 4 <= header->sectionSize(0));
        QVERIFY(header->sectionSize(0) <= form().list()->viewport()->width());
    }

    // The amount editor over the first line shows the whole amount due, before any line exists.
    void theAmountEditorShowsTheWholeAmountDue()
    {
        QVERIFY(open("1234567.89"));
        TVorelNumberEdit *field = amount();
        const QString shown = field->text();
        // Grouping is allowed or not, but all seven integer digits must show.
        QVERIFY2(shown.contains(QStringLiteral("1234567")) || shown.contains(QStringLiteral("1.234.567")),
                 qPrintable(shown));
        // The text room is the field's width less its minimum size hint; two average characters of
        // slack allow for frame and font rounding.
        const int textRoom = field->width() - field->minimumSizeHint().width();
        QVERIFY2(field->fontMetrics().horizontalAdvance(shown) <= textRoom + field->fontMetrics().averageCharWidth() * 2,
                 qPrintable(QStringLiteral("%1 px for \"%2\"").arg(field->width()).arg(shown)));
    }

};

// Creates the application and runs the slots in declaration order; the moc include is needed for
// the Q_OBJECT class in this .cpp.
QTEST_MAIN(TestFormaPagoForm)
#include "tst_formapagoform.moc"
