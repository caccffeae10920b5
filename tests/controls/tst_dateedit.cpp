// The date edit under typed keys, focus changes, pastes and its calendar.
#include "controls/EForm.h"
#include "controls/VorelDateEdit.h"
#include "controls/FormFixture.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace k9;

namespace {

// Two widgets in a TEForm: the date edit and a plain line edit after it, so Tab has somewhere to
// go and leaving the date can be checked. `form` is declared first because members are built in
// declaration order and both widgets need it as their parent, which also deletes them.
struct Window
{
    TEForm form;
    TVorelDateEdit *edit = new TVorelDateEdit(&form);
    QLineEdit *next = new QLineEdit(&form);

    Window()
    {
        edit->setObjectName(QStringLiteral("EFecha"));
        auto *layout = new QVBoxLayout(&form);
        layout->addWidget(edit);
        layout->addWidget(next);
    }
};

} // namespace

class DateEditTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the keys typed, whether a blank is allowed, the minimum (empty for none), the
    // text while focused and the text after Tab. For example, "31022024" shows as 31/02/2024 while
    // focused because no day check runs until the edit is left; on leaving it is emptied, or
    // becomes the minimum 01/01/2024 when blanks are not allowed.
    void typedAndLeft_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("allowBlank");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("whileFocused");
        QTest::addColumn<QString>("afterLeaving");
        QTest::newRow("separators put in") << "12052024" << true << "" << "12/05/2024" << "12/05/2024";
        QTest::newRow("other keys dropped") << "1a2.0-5x2024" << true << "" << "12/05/2024" << "12/05/2024";
        QTest::newRow("no such day cleared") << "31022024" << true << "" << "31/02/2024" << "";
        QTest::newRow("no such day, minimum") << "31022024" << false << "01/01/2024" << "31/02/2024"
                                              << "01/01/2024";
        // A short date is kept as typed while focused and written out as dd/MM/yyyy only on
        // leaving.
        QTest::newRow("short date written out") << "1/5/24" << true << "" << "1/5/24" << "01/05/2024";
        QTest::newRow("empty kept when allowed") << "" << true << "01/01/2024" << "" << "";
        // A date before the minimum becomes the minimum even when blanks are allowed.
        QTest::newRow("before the minimum") << "05012023" << true << "01/01/2024" << "05/01/2023" << "01/01/2024";
    }
    void typedAndLeft()
    {
        QFETCH(QString, keys);
        QFETCH(bool, allowBlank);
        QFETCH(QString, min);
        QFETCH(QString, whileFocused);
        QFETCH(QString, afterLeaving);
        Window w;
        w.edit->setAllowBlank(allowBlank);
        w.edit->VorelDateObject().setMinFecha(min);
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.edit));
        test::type(keys);
        QCOMPARE(w.edit->text(), whileFocused);
        // The expected text is read only after the focus has moved to `next`, since the last
        // column is what leaving produces.
        test::press(Qt::Key_Tab);
        QVERIFY(w.next->hasFocus());
        QCOMPARE(w.edit->text(), afterLeaving);
    }

    // With a full date and no selection, a typed key is dropped, as "7" after End shows; over a
    // selection, the key starts a new date.
    void aFullDateTakesKeysOnlyOverASelection()
    {
        Window w;
        w.edit->setText(QStringLiteral("12/05/2024"));
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.edit)); // selects the whole date
        test::type(QStringLiteral("3"));
        QCOMPARE(w.edit->text(), QStringLiteral("3"));
        w.edit->setText(QStringLiteral("12/05/2024"));
        test::press(Qt::Key_End);
        test::type(QStringLiteral("7"));
        QCOMPARE(w.edit->text(), QStringLiteral("12/05/2024"));
        // Over part of the date the key starts a new one, and the parts close themselves again.
        w.edit->setSelection(0, 2);
        test::type(QStringLiteral("7"));
        QCOMPARE(w.edit->text(), QStringLiteral("7"));
        QCOMPARE(w.edit->cursorPosition(), 1);
        // "7" then "1062024" gives "71/06/2024": separators follow each pair of day and month
        // digits, and no day check runs while focused.
        test::type(QStringLiteral("1062024"));
        QCOMPARE(w.edit->text(), QStringLiteral("71/06/2024"));
        w.edit->setText(QStringLiteral("12/05/2024"));
        // The selection covers "05/" only, yet the key still replaces the whole text.
        w.edit->setSelection(3, 3); // "05/"
        test::type(QStringLiteral("0"));
        QCOMPARE(w.edit->text(), QStringLiteral("0"));
    }

    void onlyADateIsPasted()
    {
        Window w;
        w.edit->setText(QStringLiteral("01/01/2023"));
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.edit));
        // The cursor sits inside the date. Text that is not a date ("hola") is not pasted, while a
        // full date replaces everything and marks the edit modified.
        w.edit->setCursorPosition(3);
        QApplication::clipboard()->setText(QStringLiteral("hola"));
        test::press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.edit->text(), QStringLiteral("01/01/2023"));
        QApplication::clipboard()->setText(QStringLiteral("12/05/2024"));
        test::press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.edit->text(), QStringLiteral("12/05/2024"));
        QVERIFY(w.edit->isModified());
    }

    void theCalendarGivesADateAndEscapeClosesOnlyIt()
    {
        Window w;
        w.edit->VorelDateObject().setMaxFecha(QStringLiteral("31/12/2024"));
        w.edit->setText(QStringLiteral("10/06/2024"));
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.edit));
        // Alt+Down opens the calendar on the edit's date, capped by the maximum set on
        // VorelDateObject.
        test::press(Qt::Key_Down, Qt::AltModifier);
        QVERIFY(w.edit->DropDownDate());
        QCalendarWidget *calendar = w.edit->calendar()->calendar();
        QCOMPARE(calendar->selectedDate(), QDate(2024, 6, 10));
        QCOMPARE(calendar->maximumDate(), QDate(2024, 12, 31));
        test::press(Qt::Key_Escape); // at the calendar: closes only it
        QVERIFY(!w.edit->DropDownDate());
        QVERIFY(w.form.isVisible());

        test::press(Qt::Key_Down, Qt::AltModifier);
        // The signal is emitted directly to pick a day. The calendar closes, the focus comes back
        // to the edit (waited for with QTRY) and the date is written as dd/MM/yyyy.
        emit calendar->clicked(QDate(2024, 7, 4));
        QVERIFY(!w.edit->DropDownDate());
        QTRY_VERIFY(w.edit->hasFocus());
        QCOMPARE(w.edit->text(), QStringLiteral("04/07/2024"));
        QVERIFY(w.edit->isModified());
    }

    void shiftKeysAreNotTaken()
    {
        Window w;
        w.edit->setText(QStringLiteral("12/05/2024"));
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.edit));
        test::press(Qt::Key_End);
        // Shift+Home after End selects nothing, because the edit does not take shift keys.
        test::press(Qt::Key_Home, Qt::ShiftModifier);
        QVERIFY(!w.edit->hasSelectedText());
    }
};

QTEST_MAIN(DateEditTest)
#include "tst_dateedit.moc"
