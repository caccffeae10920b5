// The date-text rules of the date edit and its settings object, without widgets.
#include "controls/DateText.h"

#include <QtTest>

using namespace k9;

namespace {

// Types `keys` at the end of `text` as the edit does.
QString typed(QString text, const QString &keys)
{
    for (QChar key : keys) {
        // Both positions are 0 and the current length for every key, so each key is handled as
        // typed at the end of the text built so far, as the rows of keysCloseTheDayAndTheMonth
        // expect.
        const auto result = datetext::typedKey(text, 0, static_cast<int>(text.size()), key);
        // Replace takes the rule's whole new text, which is how "12052024" gains its two '/'.
        // Default appends the key as a plain edit would. Any other action, such as Drop, leaves
        // the text as it was, so 'a' and 'x' vanish in the "letters dropped" row.
        if (result.action == datetext::KeyResult::Replace)
            text = result.text;
        else if (result.action == datetext::KeyResult::Default)
            text += key;
    }
    return text;
}

} // namespace

class DateTextTest : public QObject
{
    Q_OBJECT

private slots:
    // Rows accept only '/' between the parts, day and month of one or two digits, a year of two or
    // four digits ("24" reads as 2024) and blanks around the text. An impossible day, another
    // separator, a three- or five-digit year and empty text all expect a null QDate.
    void typedDatesAreRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("full") << "12/05/2024" << QDate(2024, 5, 12);
        QTest::newRow("short parts") << "1/5/2024" << QDate(2024, 5, 1);
        QTest::newRow("two-digit year") << "1/5/24" << QDate(2024, 5, 1);
        QTest::newRow("blanks") << " 01/05/2024 " << QDate(2024, 5, 1);
        QTest::newRow("no such day") << "31/02/2024" << QDate();
        QTest::newRow("other separator") << "12-05-2024" << QDate();
        QTest::newRow("five-digit year") << "12/05/20245" << QDate();
        QTest::newRow("three-digit year") << "12/05/202" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void typedDatesAreRead()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        QCOMPARE(datetext::read(text), expected);
    }

    void keysCloseTheDayAndTheMonth_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digits only") << "12052024" << "12/05/2024";
        QTest::newRow("with separators") << "12/05/2024" << "12/05/2024";
        QTest::newRow("short day") << "1/5/2024" << "1/5/2024";
        QTest::newRow("letters dropped") << "12a05x" << "12/05";
        // The tenth character completes "12/05/2024", so the trailing '9' must be dropped rather
        // than appended.
        QTest::newRow("full field takes no more") << "120520249" << "12/05/2024";
    }
    void keysCloseTheDayAndTheMonth()
    {
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        QCOMPARE(typed(QString(), keys), expected);
    }

    void aFullFieldTakesKeysOnlyOverASelection()
    {
        const QString full = QStringLiteral("12/05/2024");
        // Over any selection the key starts the date again: the whole text goes.
        for (const auto &[selected, cursor] : {std::pair{10, 10}, std::pair{2, 2}, std::pair{4, 7}}) {
            const auto result = datetext::typedKey(full, selected, cursor, u'7');
            QCOMPARE(result.action, datetext::KeyResult::Replace);
            QCOMPARE(result.text, QStringLiteral("7"));
        }
        // A '/' at the same position also replaces the whole text. A digit at 0,10 or 0,3 and a
        // letter are dropped.
        QCOMPARE(datetext::typedKey(full, 2, 2, u'/').text, QStringLiteral("/"));
        QCOMPARE(datetext::typedKey(full, 0, 10, u'1').action, datetext::KeyResult::Drop);
        QCOMPARE(datetext::typedKey(full, 0, 3, u'1').action, datetext::KeyResult::Drop);
        QCOMPARE(datetext::typedKey(full, 2, 2, u'x').action, datetext::KeyResult::Drop);
        // Typing in the middle does not close a part.
        QCOMPARE(datetext::typedKey(QStringLiteral("12"), 0, 1, u'3').action, datetext::KeyResult::Default);
    }

    void theBoundsNeverCross()
    {
        // Each bound is checked against the other when set. A minimum past the maximum becomes the
        // maximum (15/01/2025 becomes 31/12/2024), and a maximum below the minimum becomes the
        // minimum. Bounds are stored with two-digit day and month, and unreadable text clears the
        // bound.
        TVorelDateObject o;
        o.setMaxFecha(QStringLiteral("31/12/2024"));
        o.setMinFecha(QStringLiteral("15/01/2025"));
        QCOMPARE(o.MinFecha(), QStringLiteral("31/12/2024"));
        o.setMinFecha(QStringLiteral("1/1/2024"));
        QCOMPARE(o.MinFecha(), QStringLiteral("01/01/2024"));
        o.setMaxFecha(QStringLiteral("01/01/2023"));
        QCOMPARE(o.MaxFecha(), QStringLiteral("01/01/2024"));
        o.setMaxFecha(QStringLiteral("no es fecha"));
        QCOMPARE(o.MaxFecha(), QString());
    }

    void theInitialDateStaysWithinTheBounds()
    {
        TVorelDateObject o;
        // An impossible date is not kept. A date outside the bounds is pulled to the nearest
        // bound, both when the date is set and when a bound later moves past it.
        o.setActFecha(QStringLiteral("31/02/2024"));
        QCOMPARE(o.ActFecha(), QString());
        o.setActFecha(QStringLiteral("10/06/2024"));
        o.setMinFecha(QStringLiteral("01/07/2024"));
        QCOMPARE(o.ActFecha(), QStringLiteral("01/07/2024")); // a bound moving past it pulls it
        o.setMaxFecha(QStringLiteral("31/07/2024"));
        o.setActFecha(QStringLiteral("15/08/2024"));
        QCOMPARE(o.ActFecha(), QStringLiteral("31/07/2024"));
        o.setActFecha(QString());
        QCOMPARE(o.ActFecha(), QStringLiteral("01/07/2024")); // empty with both bounds: the minimum

        // With only a minimum, clearing the date keeps it empty; only both bounds together turn
        // empty into the minimum.
        TVorelDateObject open;
        open.setMinFecha(QStringLiteral("01/07/2024"));
        open.setActFecha(QString());
        QCOMPARE(open.ActFecha(), QString());
    }

    void leavingChecksTheDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allowBlank");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("expected");
        // An unreadable date becomes empty when blanks are allowed and the minimum otherwise.
        // Empty text without a minimum stays empty. A date outside a bound is pulled to it even
        // with blanks allowed, and a valid short date is written out in full.
        QTest::newRow("no such day, blank allowed") << "31/02/2024" << true << "01/01/2024" << "" << "";
        QTest::newRow("no such day, minimum") << "31/02/2024" << false << "01/01/2024" << "" << "01/01/2024";
        QTest::newRow("empty without minimum") << "" << false << "" << "31/12/2024" << "";
        QTest::newRow("before the minimum") << "05/01/2023" << false << "01/01/2024" << "" << "01/01/2024";
        QTest::newRow("after the maximum") << "15/03/2025" << true << "" << "31/12/2024" << "31/12/2024";
        QTest::newRow("short date written out") << "1/5/24" << false << "" << "" << "01/05/2024";
    }
    void leavingChecksTheDate()
    {
        QFETCH(QString, text);
        QFETCH(bool, allowBlank);
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(QString, expected);
        TVorelDateObject o;
        o.setMinFecha(min);
        o.setMaxFecha(max);
        QCOMPARE(o.focusOutText(text, allowBlank), expected);
    }

    void onlyDatesArePasted()
    {
        // The normalised date is given for text read with read's rules, blanks included. No value
        // is given for text that is not a date or names an impossible day.
        QCOMPARE(TVorelDateObject::pasteText(QStringLiteral(" 1/5/2024 ")).value_or(QString()),
                 QStringLiteral("01/05/2024"));
        QVERIFY(!TVorelDateObject::pasteText(QStringLiteral("hola")));
        QVERIFY(!TVorelDateObject::pasteText(QStringLiteral("31/02/2024")));
    }
};

QTEST_GUILESS_MAIN(DateTextTest)
#include "tst_datetext.moc"
