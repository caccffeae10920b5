// The number edit under typed keys, focus changes, pastes and its calculator.
#include "controls/EForm.h"
#include "controls/VorelNumberEdit.h"
#include "controls/FormFixture.h"
#include "core/Regional.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QVBoxLayout>

using namespace k9;

// Registers the enums with the metatype system so they can be QTest data columns and read with
// QFETCH.
Q_DECLARE_METATYPE(k9::TPorcent)
Q_DECLARE_METATYPE(k9::TDato)

namespace {

// A window with the number edit and a plain field after it.
struct Window
{
    // form is declared first, so it already exists when edit and next are created with it as
    // parent. It owns both and deletes them.
    TEForm form;
    TVorelNumberEdit *edit = new TVorelNumberEdit(&form);
    QLineEdit *next = new QLineEdit(&form);

    // next is created after edit and placed below it, and the tests expect Tab to move focus from
    // the edit to next.
    Window()
    {
        edit->setObjectName(QStringLiteral("EMonto"));
        next->setObjectName(QStringLiteral("ESiguiente"));
        auto *layout = new QVBoxLayout(&form);
        layout->addWidget(edit);
        layout->addWidget(next);
    }
};

} // namespace

class NumberEditTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. It sets the separators globally, so every expected text here
    // uses '.' for decimals and ',' for thousands.
    void initTestCase()
    {
        regional().decimalSeparator = u'.';
        regional().thousandsSeparator = u',';
    }

    // Columns: the bounds, the display and data types, the keys typed after clearing, the text
    // while the field still has focus, and the text after Tab leaves it.
    void typedKeysAndLeaving_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<TPorcent>("porcent");
        QTest::addColumn<TDato>("tipo");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("whileFocused");
        QTest::addColumn<QString>("afterLeaving");
        const auto R = TDato::Reales;
        const auto N = TPorcent::Numero;
        const double big = 9999999999999.99;
        // Trace: '1' and '2' are accepted, then '3' is refused because 123 exceeds 100. '.' gives
        // "12.", the two 5s give "12.55", and the third 5 is refused as a third decimal. On
        // leaving, "12.55" already has two decimals and stays.
        QTest::newRow("maximum 100") << 0.0 << 100.0 << N << R << "123.555" << "12.55" << "12.55";
        // The minimum is not applied while typing, so "0" stays. It is raised to 1.00 only when
        // the field is left.
        QTest::newRow("below the minimum") << 1.0 << big << N << R << "0" << "0" << "1.00";
        QTest::newRow("left empty") << 0.0 << big << N << R << "" << "" << "0.00";
        QTest::newRow("minus refused") << 0.0 << big << N << R << "-5" << "5" << "5.00";
        QTest::newRow("minus first") << -10.0 << big << N << R << "-5" << "-5" << "-5.00";
        QTest::newRow("minus not after a digit") << -10.0 << big << N << R << "5-" << "5" << "5.00";
        QTest::newRow("percentage") << 0.0 << big << TPorcent::Porcentaje << R << "12.5" << "12.5" << "12.50%";
        QTest::newRow("number") << 0.0 << big << N << R << "12.5" << "12.5" << "12.50";
        // With Ambos, a typed '%' is moved to the end, so the ".5" that follows lands before it.
        QTest::newRow("typed percent") << 0.0 << big << TPorcent::Ambos << R << "12%.5" << "12.5%" << "12.50%";
        // A whole-number field refuses the separator, so "12.7" becomes 127.
        QTest::newRow("whole number") << 0.0 << big << N << TDato::Entero << "12.7" << "127" << "127";
        // Thousands separators appear only once focus has left.
        QTest::newRow("thousands after leaving") << 0.0 << big << N << R << "1234567" << "1234567" << "1,234,567.00";
    }
    void typedKeysAndLeaving()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(TPorcent, porcent);
        QFETCH(TDato, tipo);
        QFETCH(QString, keys);
        QFETCH(QString, whileFocused);
        QFETCH(QString, afterLeaving);

        Window w;
        w.edit->VorelNumberObject()->setMinValor(min);
        w.edit->VorelNumberObject()->setMaxValor(max);
        w.edit->VorelNumberObject()->setTipoDato(tipo);
        w.edit->setPorcent(porcent);
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.edit));
        // Focusing selects the whole number, so the Backspace that follows clears it before the
        // keys are typed.
        QVERIFY(w.edit->hasSelectedText()); // entering selects the whole number
        test::press(Qt::Key_Backspace);
        test::type(keys);
        QCOMPARE(w.edit->text(), whileFocused);
        // Leaving the field is what applies the minimum, the decimals, the percent sign and the
        // thousands separators checked next.
        test::press(Qt::Key_Tab);
        QVERIFY(w.next->hasFocus());
        QCOMPARE(w.edit->text(), afterLeaving);
    }

    // Out of focus, the text has thousands separators. Gaining focus removes only those and keeps
    // the decimals and the percent sign, without marking the field modified.
    void enteringShowsTheBareNumber()
    {
        Window w;
        w.edit->setPorcent(TPorcent::Porcentaje);
        w.edit->SetInitText(1234.5);
        // The formatted form is shown even before the window is visible, because SetInitText
        // formats at once.
        QCOMPARE(w.edit->text(), QStringLiteral("1,234.50%"));
        QCOMPARE(w.edit->InitText(), 1234.5);
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.edit));
        QCOMPARE(w.edit->text(), QStringLiteral("1234.50%"));
        QVERIFY(!w.edit->isModified());
        w.edit->SetInitText(99.0); // the program writes while the user is in the field
        QCOMPARE(w.edit->text(), QStringLiteral("99.00%"));
        w.edit->VorelNumberObject()->setMaxValor(50);
        // The shown text is clamped to the maximum of 50, but InitText still returns the 75 that
        // was written.
        w.edit->SetInitText(Money::fromUnits(75));
        QCOMPARE(w.edit->text(), QStringLiteral("50.00%"));
        QCOMPARE(w.edit->InitText(), 75.0);
        w.edit->SetInitText(Money::fromRaw(12345)); // 1.2345, exact
        QCOMPARE(w.edit->text(), QStringLiteral("1.23%"));
        // moneyValue is read back from the shown text, so the rounding is kept: 1.2345 shows as
        // 1.23 and reads back as raw 12300.
        QCOMPARE(w.edit->moneyValue(), Money::fromRaw(12300));
        QVERIFY(test::focusOn(w.next));
        // Leaving keeps "1.23%": there are no thousands to add and the decimals are already two.
        QCOMPARE(w.edit->text(), QStringLiteral("1.23%"));
        QCOMPARE(w.edit->floatValue(), 1.23);
    }

    // selStart -1 puts the caret at position 2; otherwise two characters starting at selStart are
    // selected. In every row the expected text replaces the whole of "5678.00", not just the caret
    // position or the selection.
    void aPasteReplacesTheWholeNumber_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("selStart"); // -1: caret in the middle, nothing selected
        QTest::addColumn<QString>("whileFocused");
        QTest::addColumn<QString>("afterLeaving");
        QTest::addColumn<int>("pastes");
        QTest::newRow("caret in the middle") << "1,234.50" << -1 << "1234.50" << "1,234.50" << 1;
        QTest::newRow("part selected") << "1,234.50" << 1 << "1234.50" << "1,234.50" << 1;
        // 2,000,000 is clamped to the maximum of 1,000,000 set in the test.
        QTest::newRow("above the maximum") << "2,000,000" << -1 << "1000000.00" << "1,000,000.00" << 1;
        // A text that is not a number leaves the field unchanged, emits no pasted signal and
        // leaves it unmodified.
        QTest::newRow("not a number") << "doce" << -1 << "5678.00" << "5,678.00" << 0;
    }
    void aPasteReplacesTheWholeNumber()
    {
        QFETCH(QString, clipboard);
        QFETCH(int, selStart);
        QFETCH(QString, whileFocused);
        QFETCH(QString, afterLeaving);
        QFETCH(int, pastes);

        Window w;
        // Gives the "above the maximum" row its limit.
        w.edit->VorelNumberObject()->setMaxValor(1000000);
        w.edit->SetInitText(5678.0);
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.edit));
        if (selStart < 0)
            w.edit->setCursorPosition(2);
        else
            w.edit->setSelection(selStart, 2);
        // Counts the pasted emissions caused by the Ctrl+V below. It is created after focusing, so
        // SetInitText and entering the field are not counted.
        QSignalSpy pasted(w.edit, &TVorelNumberEdit::pasted);
        QApplication::clipboard()->setText(clipboard);
        test::press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.edit->text(), whileFocused);
        QCOMPARE(pasted.count(), pastes);
        // The field is marked modified exactly when a paste took place.
        QCOMPARE(w.edit->isModified(), pastes > 0);
        test::press(Qt::Key_Tab);
        QCOMPARE(w.edit->text(), afterLeaving);
    }

    void theContextMenuPastesTheNumberToo()
    {
        Window w;
        w.edit->SetInitText(5.0);
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.edit));
        w.edit->setCursorPosition(1);
        QApplication::clipboard()->setText(QStringLiteral("1,234.50"));
        // A keyboard-reason context menu event opens the edit's menu without a mouse click.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), w.edit->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(w.edit, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // "edit-paste" is the object name Qt gives the Paste action in the standard line-edit
        // context menu.
        QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
        QVERIFY(paste);
        paste->trigger();
        menu->close();
        // The menu's Paste replaces the whole "5.00" just as Ctrl+V does, even though the caret
        // was inside it.
        QCOMPARE(w.edit->text(), QStringLiteral("1234.50"));
    }

    void theCalculatorResultComesBackClamped()
    {
        Window w;
        w.edit->VorelNumberObject()->setMaxValor(50);
        w.edit->SetInitText(4.0);
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.edit));
        test::press(Qt::Key_Down, Qt::ShiftModifier); // the window's key for the calculator
        QVERIFY(w.edit->isCalculatorOpen());
        QSignalSpy pasted(w.edit, &TVorelNumberEdit::pasted);
        // While the calculator is open, typed keys reach the calculator's window, not the edit.
        QCOMPARE(test::keyTarget()->window(), w.edit->calculator()); // the keys go to the calculator
        test::type(QStringLiteral("*3"));
        // Return gives 4*3 = 12, closes the calculator and writes the result back formatted with
        // two decimals.
        test::press(Qt::Key_Return);
        QVERIFY(!w.edit->isCalculatorOpen());
        // Polls with event processing, because focus may not be back on the edit yet when Return
        // has been handled.
        QTRY_VERIFY(w.edit->hasFocus());
        QCOMPARE(w.edit->text(), QStringLiteral("12.00"));
        // 5 is the length of "12.00", so the caret sits at the end of the written result.
        QCOMPARE(w.edit->cursorPosition(), 5);
        QVERIFY(w.edit->isModified());
        // A calculator result counts as one paste.
        QCOMPARE(pasted.count(), 1);

        test::press(Qt::Key_Down, Qt::AltModifier);
        QVERIFY(w.edit->isCalculatorOpen());
        test::type(QStringLiteral("*100"));
        test::press(Qt::Key_Return);
        QTRY_VERIFY(w.edit->hasFocus());
        // Trace: 12*100 = 1200, which comes back clamped to the maximum of 50.
        QCOMPARE(w.edit->text(), QStringLiteral("50.00"));

        test::press(Qt::Key_Down, Qt::AltModifier);
        test::press(Qt::Key_Escape); // closes without a result
        QVERIFY(!w.edit->isCalculatorOpen());
        // Escape closes only the calculator: the form stays visible and the text keeps its last
        // result.
        QVERIFY(w.form.isVisible());
        QCOMPARE(w.edit->text(), QStringLiteral("50.00"));
    }

    void withoutTheButtonAltKeysAreDropped()
    {
        Window w;
        // Without the button, Alt+Down does not open the calculator.
        w.edit->setShowButton(false);
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.edit));
        test::press(Qt::Key_Down, Qt::AltModifier);
        QVERIFY(!w.edit->isCalculatorOpen());
    }

    void shiftKeysThatSelectAreNotTaken()
    {
        Window w;
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.edit));
        test::press(Qt::Key_End);
        test::press(Qt::Key_Left, Qt::ShiftModifier);
        // The edit takes Shift+Left without selecting anything. The plain field below shows the
        // selection a QLineEdit would otherwise make.
        QVERIFY(!w.edit->hasSelectedText());
        // A plain field selects with Shift as usual.
        w.next->setText(QStringLiteral("abc"));
        QVERIFY(test::focusOn(w.next));
        test::press(Qt::Key_End);
        test::press(Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(w.next->selectedText(), QStringLiteral("c"));
    }

    void theWindowGivesAmountsItsDecimals()
    {
        // amountDecimals is global. It is set before the window is built and restored before the
        // comparisons, so a failing check cannot leave 3 for later tests.
        regional().amountDecimals = 3;
        Window w;
        auto *count = new TVorelNumberEdit(&w.form);
        // An explicit 0 decimals keeps this edit out of the window's amount decimals, while
        // w.edit, still at its default of 2, takes 3.
        count->VorelNumberObject()->setDecimales(0);
        w.edit->SetInitText(1.5);
        w.form.prepareWindow();
        regional().amountDecimals = 2;
        QCOMPARE(w.edit->VorelNumberObject()->Decimales(), 3);
        // prepareWindow also reformats the value already written: 1.5 becomes "1.500".
        QCOMPARE(w.edit->text(), QStringLiteral("1.500"));
        QCOMPARE(count->VorelNumberObject()->Decimales(), 0);
    }
};

QTEST_MAIN(NumberEditTest)
#include "tst_numberedit.moc"
