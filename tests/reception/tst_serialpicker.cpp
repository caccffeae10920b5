// The serial picker's rules without a window: which serial and which serial-table key go
// back to the caller after the user includes, drags and removes.
#include "reception/SerialPicker.h"

#include <QtTest>

using namespace k9;

// Registers TSerial as a metatype so the data table below can hold it in a column and QFETCH can
// read it back.
Q_DECLARE_METATYPE(k9::TSerial)

namespace {

// The serials a product line is offered: two of one maker, one with letters the collation
// folds, and a record whose serial text is empty.
QList<TSerial> offered()
{
    // Row indices used by the drag moves: 0 is ABC-001 with key 11, 1 is ABC-002 with 12, 2 is
    // Ñandú-7 with 13 and 3 is the record with empty text and key 14, so row 4 lies past the end.
    return {{QStringLiteral("ABC-001"), 11}, {QStringLiteral("ABC-002"), 12}, {QStringLiteral("Ñandú-7"), 13},
            {QString(), 14}};
}

// Runs the user's moves, one per entry: "incluir:<typed>", "arrastrar:<row>", "borrar".
void play(SerialPicker &picker, const QStringList &moves)
{
    // Each move is matched by its prefix. mid(8) and mid(10) skip "incluir:" and "arrastrar:". The
    // picker's return values are dropped here because answersWhetherAMoveAssigned checks them.
    // QFAIL only returns from play, but the failure still counts against the test row.
    for (const QString &move : moves) {
        if (move.startsWith(QLatin1String("incluir:")))
            picker.include(move.mid(8));
        else if (move.startsWith(QLatin1String("arrastrar:")))
            picker.assignAvailable(move.mid(10).toInt());
        else if (move == QLatin1String("borrar"))
            picker.remove();
        else
            QFAIL(qPrintable(QStringLiteral("unknown move ") + move));
    }
}

// Decodes UTF-8 literals so that serials with ñ and accents in the moves and expectations keep
// their letters.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

QStringList moves(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *move : list)
        out << u(move);
    return out;
}

} // namespace

class TestSerialPicker : public QObject
{
    Q_OBJECT

private slots:
    // Columns: the serial assigned before any move, the moves, and the serial text and
    // serial-table key the picker must report at the end. A key of -1 means no serial record.
    void handsBackTextAndKey_data()
    {
        QTest::addColumn<TSerial>("preset");
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("key");

        // none is the unassigned state: no text and key -1.
        const TSerial none{QString(), -1};
        const TSerial preset{QStringLiteral("OLD-5"), 5};

        QTest::newRow("nothing done: the preset goes back") << preset << QStringList() << u("OLD-5") << qint64(5);
        QTest::newRow("nothing preset, nothing done") << none << QStringList() << u("") << qint64(-1);
        QTest::newRow("typed serial not offered: no key") << none << moves({"incluir:XYZ-9"}) << u("XYZ-9") << qint64(-1);
        // Only one serial can be assigned ("1 de 1"), so typing is refused while the preset is
        // still there.
        QTest::newRow("typed with a preset: ignored until borrar")
            << preset << moves({"incluir:XYZ-9"}) << u("OLD-5") << qint64(5);
        QTest::newRow("borrar drops the key") << preset << moves({"borrar"}) << u("") << qint64(-1);
        QTest::newRow("typed after borrar: key -1") << preset << moves({"borrar", "incluir:XYZ-9"}) << u("XYZ-9") << qint64(-1);
        // A preset with empty text counts as unassigned, yet the typed serial keeps its key 7
        // rather than -1.
        QTest::newRow("typed keeps the key that was there")
            << TSerial{QString(), 7} << moves({"incluir:XYZ-9"}) << u("XYZ-9") << qint64(7);
        QTest::newRow("blanks are not a serial") << none << moves({"incluir:   "}) << u("") << qint64(-1);
        // A serial that is not offered is kept with its leading blank. Compare the offered match
        // below, which drops blanks and takes the offered spelling.
        QTest::newRow("typed text kept as typed") << none << moves({"incluir: XYZ 9"}) << u(" XYZ 9") << qint64(-1);
        QTest::newRow("dragged serial brings its key") << none << moves({"arrastrar:1"}) << u("ABC-002") << qint64(12);
        QTest::newRow("drag with a preset does nothing") << preset << moves({"arrastrar:1"}) << u("OLD-5") << qint64(5);
        QTest::newRow("drag after borrar") << preset << moves({"borrar", "arrastrar:0"}) << u("ABC-001") << qint64(11);
        QTest::newRow("second drag does nothing") << none << moves({"arrastrar:0", "arrastrar:1"}) << u("ABC-001") << qint64(11);
        QTest::newRow("drag of an empty serial does nothing") << none << moves({"arrastrar:3"}) << u("") << qint64(-1);
        // Both -1 and 4 fall outside the four offered rows.
        QTest::newRow("drag of no row does nothing") << none << moves({"arrastrar:-1", "arrastrar:4"}) << u("") << qint64(-1);
        QTest::newRow("drag, borrar, typed: no key")
            << none << moves({"arrastrar:0", "borrar", "incluir:XYZ-9"}) << u("XYZ-9") << qint64(-1);
        // A typed serial that is an offered one is that stock serial: its key, or storing the
        // line would add a second serial record beside the stock one.
        QTest::newRow("typed offered serial takes its key") << none << moves({"incluir:ABC-002"}) << u("ABC-002") << qint64(12);
        QTest::newRow("typed in other case and blanks: offered spelling")
            << none << moves({"incluir: abc-002 "}) << u("ABC-002") << qint64(12);
        QTest::newRow("accents do not matter") << none << moves({"incluir:ñandu-7"}) << u("Ñandú-7") << qint64(13);
        // The comparison folds case and accents but keeps ñ apart from n, so "Nandu-7" matches no
        // offered serial.
        QTest::newRow("n is not ñ") << none << moves({"incluir:Nandu-7"}) << u("Nandu-7") << qint64(-1);
        QTest::newRow("typed offered serial after borrar replaces the preset key")
            << preset << moves({"borrar", "incluir:ABC-001"}) << u("ABC-001") << qint64(11);
        // Only a whole serial matches: "ABC" is a prefix of two offered serials and still gets no
        // key.
        QTest::newRow("a part of an offered serial is not it") << none << moves({"incluir:ABC"}) << u("ABC") << qint64(-1);
    }

    // Whatever was asked, assigned text decides the rest. Non-empty text means hasAssigned and
    // canRemove are both true and the caption reads 1 de 1. Empty text means all of them show
    // nothing assigned.
    void handsBackTextAndKey()
    {
        QFETCH(TSerial, preset);
        QFETCH(QStringList, moves);
        QFETCH(QString, text);
        QFETCH(qint64, key);

        SerialPicker picker(offered(), preset);
        play(picker, moves);
        QCOMPARE(picker.assigned().serial, text);
        QCOMPARE(picker.assigned().key, key);
        QCOMPARE(picker.hasAssigned(), !text.isEmpty());
        QCOMPARE(picker.canRemove(), !text.isEmpty());
        QCOMPARE(picker.assignedCaption(), text.isEmpty() ? QStringLiteral("Seriales Asignados 0 de 1")
                                                          : QStringLiteral("Seriales Asignados 1 de 1"));
        // The offered list keeps every serial, whatever was assigned from it.
        QCOMPARE(picker.available(), offered());
    }

    // Return values in order: remove with nothing assigned is false, blanks are false, the first
    // typed serial is true, a second is false because the slot is taken, a drag is false for the
    // same reason, remove is true, and then a drag is true again.
    void answersWhetherAMoveAssigned()
    {
        SerialPicker picker(offered(), {QString(), -1});
        QVERIFY(!picker.remove());
        QVERIFY(!picker.include(QStringLiteral("  ")));
        QVERIFY(picker.include(QStringLiteral("XYZ-9")));
        QVERIFY(!picker.include(QStringLiteral("XYZ-8")));
        QVERIFY(!picker.assignAvailable(0));
        QVERIFY(picker.remove());
        QVERIFY(picker.assignAvailable(0));
    }

    // The count text takes the plural form even for one serial.
    void countsTheOfferedSerials_data()
    {
        QTest::addColumn<int>("offeredCount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << 0 << u("0 Seriales.");
        QTest::newRow("one") << 1 << u("1 Seriales.");
        QTest::newRow("four") << 4 << u("4 Seriales.");
    }

    void countsTheOfferedSerials()
    {
        QFETCH(int, offeredCount);
        QFETCH(QString, expected);
        // mid(0, n) keeps the first n offered serials. Four is the whole list, so the record with
        // empty text is counted too.
        SerialPicker picker(offered().mid(0, offeredCount), {QString(), -1});
        QCOMPARE(picker.countText(), expected);
    }

    // With nothing offered, a typed serial is still taken, with no key (-1).
    void emptyOfferedListStillTakesATypedSerial()
    {
        SerialPicker picker({}, {QString(), -1});
        QVERIFY(picker.include(QStringLiteral("SN-1")));
        QCOMPARE(picker.assigned(), (TSerial{QStringLiteral("SN-1"), -1}));
    }
};

// Runs the tests under a core application without a GUI.
QTEST_GUILESS_MAIN(TestSerialPicker)
#include "tst_serialpicker.moc"
