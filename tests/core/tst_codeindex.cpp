/*
 * Tests the index that maps byte-string codes to positions. insert returns the position stored for
 * a code, and find returns that position or −1. Thousands of codes of several lengths, some with
 * non-ASCII bytes, are added past whatever room was reserved, so the index must grow and still
 * keep every mapping.
 */
#include "core/CodeIndex.h"

#include <QByteArray>
#include <QTest>

using namespace k9;

class TestCodeIndex : public QObject
{
    Q_OBJECT

private slots:
    // Many codes, short and longer than those kept in place, empty too, past the room reserved:
    // each finds its own position, look-alikes and missing codes none.
    void findsEachCodeItsOwnPosition_data()
    {
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<int>("reserved");
        QTest::newRow("short codes, room for all") << QByteArray("P") << 3000;
        QTest::newRow("long codes, growing from nothing") << QByteArray("PRODUCTO-DE-TALLER-") << 0;
        QTest::newRow("accented codes, growing from a little room") << QByteArray("CÓDIGO-Ñ") << 10;
    }
    void findsEachCodeItsOwnPosition()
    {
        QFETCH(QByteArray, prefix);
        QFETCH(int, reserved);
        CodeIndex index;
        index.reserve(reserved);
        // An empty index answers −1 for any code.
        QCOMPARE(index.find("absent"), qsizetype(-1));
        constexpr int kCodes = 3000;
        for (int i = 0; i < kCodes; ++i)
            QCOMPARE(index.insert(prefix + QByteArray::number(i), i), qsizetype(i));
        // The empty code is a code like any other and gets its own position.
        QCOMPARE(index.insert(QByteArrayView(""), kCodes), qsizetype(kCodes));
        QCOMPARE(index.size(), qsizetype(kCodes + 1));
        for (int i = 0; i < kCodes; ++i)
            QCOMPARE(index.find(prefix + QByteArray::number(i)), qsizetype(i));
        QCOMPARE(index.find(prefix + QByteArray::number(kCodes)), qsizetype(-1));
        QCOMPARE(index.find(prefix), qsizetype(-1));
        // Codes that only share a prefix, or add a trailing space, must not match.
        QCOMPARE(index.find(prefix + "1 "), qsizetype(-1));
        // A null code is the empty one.
        QCOMPARE(index.find(QByteArrayView()), qsizetype(kCodes));
    }

    void aCodeAddedAgainKeepsItsFirstPosition()
    {
        CodeIndex index;
        QCOMPARE(index.insert("00000007", 4), qsizetype(4));
        // Adding a code again returns its first position and leaves the index unchanged; the new
        // position is ignored.
        QCOMPARE(index.insert("00000007", 9), qsizetype(4));
        QCOMPARE(index.find("00000007"), qsizetype(4));
        QCOMPARE(index.size(), qsizetype(1));
    }
};

QTEST_APPLESS_MAIN(TestCodeIndex)
#include "tst_codeindex.moc"
