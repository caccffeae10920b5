// Stored date-times read back as the local moments they were written as, on ordinary days
// and on the days the clocks change, in a zone with summer time.
#include "data/Storage.h"

#include <QtTest>

#include <ctime>

using namespace k9;

class StoredDatesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Central Europe's rules written out, so that no zone database is needed.
        qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        tzset();
    }

    void readBackAsTheLocalMoment_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("offset"); // seconds ahead of UTC
        QTest::newRow("winter") << QStringLiteral("2026-01-15 08:30:00") << QDate(2026, 1, 15) << QTime(8, 30) << 3600;
        QTest::newRow("summer") << QStringLiteral("2026-07-01 23:59:59") << QDate(2026, 7, 1) << QTime(23, 59, 59)
                                << 7200;
        QTest::newRow("spring change, before") << QStringLiteral("2026-03-29 01:30:00") << QDate(2026, 3, 29)
                                               << QTime(1, 30) << 3600;
        QTest::newRow("spring change, after") << QStringLiteral("2026-03-29 12:00:00") << QDate(2026, 3, 29)
                                              << QTime(12, 0) << 7200;
        QTest::newRow("autumn change, after") << QStringLiteral("2026-10-25 18:00:00") << QDate(2026, 10, 25)
                                              << QTime(18, 0) << 3600;
        QTest::newRow("midnight") << QStringLiteral("2026-03-30 00:00:00") << QDate(2026, 3, 30) << QTime(0, 0) << 7200;
    }

    void readBackAsTheLocalMoment()
    {
        QFETCH(QString, stored);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(int, offset);
        // Twice: the second read comes from what the first one learnt of its day.
        for (int pass = 0; pass < 2; ++pass) {
            const QDateTime read = storedDateTime(stored);
            QCOMPARE(read.date(), date);
            QCOMPARE(read.time(), time);
            QCOMPARE(read.offsetFromUtc(), offset);
            QCOMPARE(read, QDateTime(date, time));
            QCOMPARE(read.toMSecsSinceEpoch(), QDateTime(date, time).toMSecsSinceEpoch());
        }
    }
};

QTEST_GUILESS_MAIN(StoredDatesTest)
#include "tst_storeddates.moc"
