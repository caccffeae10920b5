// The calls of a document as the contact log keeps them: the blank entry while there is room,
// recording a call and its messages, "&Borrar" and the renumbering, unticking "Contactado",
// what "&Aceptar" hands back, and the calls through the stored image.
#include "ServiceSaveFixture.h"

#include "core/BlobImages.h"
#include "service/ContactLog.h"
#include "support/StrictMessages.h"

#include <QtTest>

using namespace k9;

Q_DECLARE_METATYPE(k9::Answer)
Q_DECLARE_METATYPE(k9::TContacto)

namespace {

// The date the log treats as today: the blank entry is dated to its start of day.
const QDate kToday(2026, 12, 13);
const QString kEmptyComment = QStringLiteral("Introduzca un comentario.");
const QString kNoSelection = QStringLiteral("Seleccione un ítem a borrar.");
const QString kUncheck = QStringLiteral("Existen registros de llamadas, desea desmarcar el estatus de contactado?");

// `count` recorded calls "Llamada 1".., one a day from 1 December.
QList<TContacto> calls(int count)
{
    QList<TContacto> list;
    for (int k = 0; k < count; ++k)
        list.append({k + 1, QStringLiteral("Llamada %1").arg(k + 1), QDate(2026, 12, 1).addDays(k).startOfDay(),
                     ContactState::Recorded});
    return list;
}

QList<int> numbers(const QList<TContacto> &rows)
{
    QList<int> list;
    for (const TContacto &row : rows)
        list.append(row.number);
    return list;
}

QStringList notes(const QList<TContacto> &rows)
{
    QStringList list;
    for (const TContacto &row : rows)
        list.append(row.note);
    return list;
}

} // namespace

class TestContactLog : public QObject
{
    Q_OBJECT

    test::StrictMessages m_messages;
    // Sends the log's messages to m_messages for the life of the test object; init() restarts it
    // before each test and cleanup() checks it after.
    MessageSinkGuard m_guard{&m_messages};

private slots:
    void init() { m_messages.restart(); }
    void cleanup() { K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages); }

    void blankEntryWhileThereIsRoom_data();
    void blankEntryWhileThereIsRoom();
    void recordingACall_data();
    void recordingACall();
    void callsFillUpToTwenty();
    void removingACall_data();
    void removingACall();
    void uncheckingContacted_data();
    void uncheckingContacted();
    void acceptHandsBackTheRecordedCalls();
    void recordedCallsSurviveTheStoredImage();
    void aCallTheImageCannotHoldStopsTheSave();
};

void TestContactLog::blankEntryWhileThereIsRoom_data()
{
    QTest::addColumn<QList<TContacto>>("given");
    QTest::addColumn<QList<int>>("shownNumbers");
    QTest::addColumn<QString>("count");

    QList<int> twenty;
    for (int n = 1; n <= 20; ++n)
        twenty.append(n);
    QList<TContacto> withBlank = calls(2);
    // A given entry in state Blank is not counted as a call: the log still shows 1, 2, 3 and the
    // count stays 2.
    withBlank.append({3, QString(), QDateTime(), ContactState::Blank});

    QTest::newRow("no calls") << QList<TContacto>() << QList<int>{1} << QStringLiteral("   Registros = 0");
    QTest::newRow("two calls") << calls(2) << QList<int>{1, 2, 3} << QStringLiteral("   Registros = 2");
    QTest::newRow("a blank entry given is not a call") << withBlank << QList<int>{1, 2, 3}
                                                       << QStringLiteral("   Registros = 2");
    QTest::newRow("nineteen calls") << calls(19) << twenty << QStringLiteral("   Registros = 19");
    QTest::newRow("twenty calls: no blank entry") << calls(20) << twenty << QStringLiteral("   Registros = 20");
    // Only twenty of the 23 calls are kept, so no blank entry appears.
    QTest::newRow("more than twenty: twenty kept") << calls(23) << twenty << QStringLiteral("   Registros = 20");
}

void TestContactLog::blankEntryWhileThereIsRoom()
{
    QFETCH(QList<TContacto>, given);
    QFETCH(QList<int>, shownNumbers);
    QFETCH(QString, count);

    const ContactLog log(given, false, kToday);
    QCOMPARE(numbers(log.rows()), shownNumbers);
    QCOMPARE(log.countText(), count);
    // There is a blank entry exactly when fewer than 20 calls are recorded: 19 calls show rows 1
    // to 20 with the last one blank, while 20 calls fill all twenty rows.
    const bool room = log.recordedCount() < 20;
    QCOMPARE(log.hasBlankEntry(), room);
    if (room) {
        const TContacto &blank = log.rows().last();
        QCOMPARE(blank.state, int(ContactState::Blank));
        QCOMPARE(blank.date, kToday.startOfDay());
        QVERIFY(blank.note.isEmpty());
    }
    // Building the log does not mark it changed.
    QVERIFY(!log.changed());
}

void TestContactLog::recordingACall_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("stored"); // the note kept
    QTest::addColumn<QStringList>("said");

    const QDate date(2026, 12, 12);
    const QString accented = QStringLiteral("Llamó la Sra. Núñez: «pasará mañana»");
    // 250 + 5 + 45 = 300 characters; left(255) keeps the x's and "ñandú" and drops every y.
    const QString long300 = QString(250, u'x') + QStringLiteral("ñandú") + QString(45, u'y');
    const auto recorded = int(ContactLog::Record::Recorded);
    // With calls(2), row 2 is the blank entry.
    QTest::newRow("accented Latin-1, on the blank entry")
        << 2 << accented << date << recorded << accented << QStringList();
    QTest::newRow("cut to 255 characters") << 2 << long300 << date << recorded << long300.left(255) << QStringList();
    QTest::newRow("a recorded call typed over") << 0 << QStringLiteral("Devolvió la llamada") << date << recorded
                                                << QStringLiteral("Devolvió la llamada") << QStringList();
    QTest::newRow("empty comment") << 2 << QString() << date << int(ContactLog::Record::EmptyComment) << QString()
                                   << QStringList{kEmptyComment};
    QTest::newRow("no date: nothing happens") << 2 << QStringLiteral("Sin fecha") << QDate()
                                              << int(ContactLog::Record::NoDate) << QString() << QStringList();
    QTest::newRow("euro sign refused") << 2 << QStringLiteral("Abonó 20 € por teléfono") << date
                                       << int(ContactLog::Record::Refused) << QString()
                                       << QStringList{contactCharacterMessage(QStringLiteral("€"))};
    // The € is the 256th character and the cut to 255 comes first, so nothing is refused.
    QTest::newRow("a character past 255 is cut, not refused")
        << 2 << QString(255, u'a') + QStringLiteral("€") << date << recorded << QString(255, u'a') << QStringList();
    // calls(2) shows rows 0 to 2, so row 3 does not exist.
    QTest::newRow("no such row") << 3 << QStringLiteral("Nota") << date << int(ContactLog::Record::NoEntry)
                                 << QString() << QStringList();
}

void TestContactLog::recordingACall()
{
    QFETCH(int, row);
    QFETCH(QString, comment);
    QFETCH(QDate, date);
    QFETCH(int, outcome);
    QFETCH(QString, stored);
    QFETCH(QStringList, said);

    ContactLog log(calls(2), false, kToday);
    const QList<TContacto> before = log.rows();
    QCOMPARE(int(log.record(row, comment, date)), outcome);
    QCOMPARE(m_messages.texts(), said);
    // Any outcome other than Recorded leaves the rows and the changed flag as they were.
    if (outcome != int(ContactLog::Record::Recorded)) {
        QCOMPARE(log.rows(), before);
        QVERIFY(!log.changed());
        return;
    }
    QVERIFY(log.changed());
    const TContacto &entry = log.rows().at(row);
    QCOMPARE(entry.number, row + 1);
    QCOMPARE(entry.note, stored);
    QCOMPARE(entry.date.date(), date);
    QCOMPARE(entry.state, int(ContactState::Recorded));
    // The blank entry recorded gives way to a new one; a call typed over adds none.
    const bool wasBlank = row == before.size() - 1;
    QCOMPARE(log.recordedCount(), wasBlank ? 3 : 2);
    QCOMPARE(numbers(log.rows()), wasBlank ? (QList<int>{1, 2, 3, 4}) : (QList<int>{1, 2, 3}));
    QCOMPARE(log.rows().last().state, int(ContactState::Blank));
}

// Twenty calls typed one after another: the twentieth leaves no blank entry, and there is no
// row for a twenty-first.
void TestContactLog::callsFillUpToTwenty()
{
    ContactLog log({}, false, kToday);
    for (int k = 0; k < 20; ++k) {
        QVERIFY(log.hasBlankEntry());
        const int blank = int(log.rows().size()) - 1;
        // The blank row's index always equals the number of calls recorded so far.
        QCOMPARE(blank, k);
        QCOMPARE(log.record(blank, QStringLiteral("Llamada %1").arg(k + 1), kToday), ContactLog::Record::Recorded);
    }
    QCOMPARE(log.recordedCount(), 20);
    QVERIFY(!log.hasBlankEntry());
    QCOMPARE(log.rows().size(), 20);
    QCOMPARE(log.countText(), QStringLiteral("   Registros = 20"));
    // Row 20 is past the twenty rows, so the call is not added.
    QCOMPARE(log.record(20, QStringLiteral("Llamada 21"), kToday), ContactLog::Record::NoEntry);
    QCOMPARE(log.rows().size(), 20);
    log.accept();
    QCOMPARE(notes(log.result()).last(), QStringLiteral("Llamada 20"));
    QCOMPARE(log.result().size(), 20);
}

void TestContactLog::removingACall_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("notesLeft"); // recorded calls left, in order
    QTest::addColumn<QStringList>("said");

    const auto removed = int(ContactLog::Remove::Removed);
    // Llamada 1 to 20 without 5, the calls left after removing zero-based row 4 from calls(20).
    QStringList nineteen;
    for (int n = 1; n <= 20; ++n)
        if (n != 5)
            nineteen.append(QStringLiteral("Llamada %1").arg(n));

    // Row -1 stands for no selection and shows kNoSelection.
    QTest::newRow("none selected") << 3 << -1 << int(ContactLog::Remove::NoSelection)
                                   << QStringList{QStringLiteral("Llamada 1"), QStringLiteral("Llamada 2"),
                                                  QStringLiteral("Llamada 3")}
                                   << QStringList{kNoSelection};
    // With 3 calls, row 3 is the blank entry, which cannot be removed.
    QTest::newRow("the blank entry stays") << 3 << 3 << int(ContactLog::Remove::BlankEntry)
                                           << QStringList{QStringLiteral("Llamada 1"), QStringLiteral("Llamada 2"),
                                                          QStringLiteral("Llamada 3")}
                                           << QStringList();
    QTest::newRow("the first: the rest renumbered")
        << 3 << 0 << removed << QStringList{QStringLiteral("Llamada 2"), QStringLiteral("Llamada 3")} << QStringList();
    QTest::newRow("the middle one") << 3 << 1 << removed
                                    << QStringList{QStringLiteral("Llamada 1"), QStringLiteral("Llamada 3")}
                                    << QStringList();
    QTest::newRow("the only one: a blank entry is left") << 1 << 0 << removed << QStringList() << QStringList();
    // 20 calls leave no blank entry; removing one leaves 19 and brings a blank entry back.
    QTest::newRow("one of twenty: room for a blank entry again") << 20 << 4 << removed << nineteen << QStringList();
}

void TestContactLog::removingACall()
{
    QFETCH(int, given);
    QFETCH(int, row);
    QFETCH(int, outcome);
    QFETCH(QStringList, notesLeft);
    QFETCH(QStringList, said);

    ContactLog log(calls(given), true, kToday);
    QCOMPARE(int(log.remove(row)), outcome);
    QCOMPARE(m_messages.texts(), said);
    // Every press of "&Borrar" marks the log changed.
    QVERIFY(log.changed());

    // The recorded calls come first, and the blank entry follows them.
    const QList<TContacto> recorded = log.rows().mid(0, log.recordedCount());
    QCOMPARE(notes(recorded), notesLeft);
    QList<int> expectedNumbers;
    // Numbers stay contiguous after a removal: taking the first of 3 leaves "Llamada 2" and
    // "Llamada 3" as 1 and 2, with the blank entry as 3.
    for (int n = 1; n <= notesLeft.size() + 1; ++n)
        expectedNumbers.append(n);
    QCOMPARE(numbers(log.rows()), expectedNumbers);
    QVERIFY(log.hasBlankEntry());
    QCOMPARE(log.rows().last().note, QString());
    QCOMPARE(log.countText(), QStringLiteral("   Registros = %1").arg(notesLeft.size()));
}

void TestContactLog::uncheckingContacted_data()
{
    QTest::addColumn<int>("recorded");
    QTest::addColumn<bool>("from");
    QTest::addColumn<bool>("to");
    QTest::addColumn<QList<Answer>>("answers"); // the question asked and answered; none: not asked
    QTest::addColumn<bool>("held");

    // Unticking with calls recorded asks kUncheck, and the answer No keeps the tick.
    QTest::newRow("calls, answered No: stays ticked") << 2 << true << false << QList<Answer>{Answer::No} << true;
    QTest::newRow("calls, answered Yes: unticked") << 2 << true << false << QList<Answer>{Answer::Yes} << false;
    QTest::newRow("no calls: unticked unasked") << 0 << true << false << QList<Answer>() << false;
    QTest::newRow("ticking never asks") << 2 << false << true << QList<Answer>() << true;
}

void TestContactLog::uncheckingContacted()
{
    QFETCH(int, recorded);
    QFETCH(bool, from);
    QFETCH(bool, to);
    QFETCH(QList<Answer>, answers);
    QFETCH(bool, held);

    ContactLog log(calls(recorded), from, kToday);
    m_messages.queueAnswers(answers);
    // setContacted() returns the state actually held after any question.
    QCOMPARE(log.setContacted(to), held);
    QCOMPARE(log.contacted(), held);
    // The question is asked only when unticking while calls are recorded.
    QCOMPARE(m_messages.texts(), answers.isEmpty() ? QStringList() : QStringList{kUncheck});
}

// The caller's calls are replaced only after "&Aceptar", without the blank entry; the
// changed flag follows recording and "&Borrar" and is cleared when the window shows.
void TestContactLog::acceptHandsBackTheRecordedCalls()
{
    const QList<TContacto> given = calls(2);
    ContactLog log(given, true, kToday);
    QCOMPARE(log.record(2, QStringLiteral("Tercera llamada"), kToday), ContactLog::Record::Recorded);
    QCOMPARE(log.remove(0), ContactLog::Remove::Removed);
    QVERIFY(log.changed());
    QVERIFY(!log.accepted());
    // Until accept(), result() is still the list the log was given.
    QCOMPARE(log.result(), given);

    log.accept();
    QVERIFY(log.accepted());
    // Recording on row 2 and then removing row 0 leaves the second given call and the new one,
    // renumbered 1 and 2.
    QCOMPARE(notes(log.result()), (QStringList{QStringLiteral("Llamada 2"), QStringLiteral("Tercera llamada")}));
    QCOMPARE(numbers(log.result()), (QList<int>{1, 2}));
    for (const TContacto &entry : log.result())
        QCOMPARE(entry.state, int(ContactState::Recorded));

    log.clearChanged();
    QVERIFY(!log.changed());
}

// Accented calls recorded, accepted, stored and read back are the same calls; a note the
// image cannot hold is named by the save's message instead of being stored as another.
void TestContactLog::recordedCallsSurviveTheStoredImage()
{
    ContactLog log({}, true, kToday);
    const QStringList typed{QStringLiteral("Señor Peña: ¿cuándo?"), QStringLiteral("Llamó a las 3 ½ · «ÿ»"),
                            QString(255, u'é')};
    for (int k = 0; k < typed.size(); ++k)
        QCOMPARE(log.record(k, typed.at(k), kToday.addDays(-k)), ContactLog::Record::Recorded);
    log.accept();
    // encodeContacts() gives no value when some note has a character the image cannot hold.
    const std::optional<QByteArray> image = encodeContacts(log.result());
    QVERIFY(image.has_value());
    QCOMPARE(decodeContacts(*image), log.result());
    QCOMPARE(notes(decodeContacts(*image)), typed);
    // An empty text means every note can be stored.
    QVERIFY(contactCharacterText(log.result()).isEmpty());

    QList<TContacto> pasted = log.result();
    pasted[1].note = QStringLiteral("Pagó con ₿");
    QVERIFY(!encodeContacts(pasted).has_value());
    QCOMPARE(contactCharacterText(pasted), contactCharacterMessage(QStringLiteral("₿")));
}

// A call that reached the document around the log (a later change, a load) with a character
// the image cannot hold: the save stops and names it, and nothing is written.
void TestContactLog::aCallTheImageCannotHoldStopsTheSave()
{
    test::SaveFixture f;
    f.create();
    // A failed check inside create() returns only from create(), so the test stops here.
    if (QTest::currentTestFailed())
        return;
    // Sends messages to the fixture's StrictMessages while `guard` lives, since the save's
    // questions are scripted there.
    MessageSinkGuard guard(&f.messages);
    auto doc = f.open(ServiceMode::Budget);
    // One line on product 0 at price 100, with status 1.
    test::SaveFixture::addLine(*doc, 0, "100", 1);
    // Set directly on the header, bypassing ContactLog, which would refuse the € when it is typed.
    doc->header().contacts = {{1, QStringLiteral("Pagará 20 € el lunes"), kToday.startOfDay(), ContactState::Recorded}};
    const QStringList before = f.dump();

    // Answers Yes to "Desea guardar el documento?".
    f.answers({true});
    const ServiceSaveOutcome outcome = f.run(*doc, ServiceCommand::Guardar);
    QVERIFY(!outcome.saved());
    QCOMPARE(f.messages.texts(),
             (QStringList{QStringLiteral("Desea guardar el documento?"),
                          QStringLiteral("No se pudo guardar  los datos del contacto.\r\n")
                              + contactCharacterMessage(QStringLiteral("€"))}));
    // Equal dumps mean the save wrote no rows in either store.
    QCOMPARE(f.dump(), before);
    // cleanup() checks only m_messages, so the fixture's messages are checked here.
    K9_VERIFY_NO_UNEXPECTED_QUESTIONS(f.messages);
}

QTEST_GUILESS_MAIN(TestContactLog)
#include "tst_contactlog.moc"
