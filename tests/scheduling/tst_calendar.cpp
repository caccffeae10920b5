/*
 * Tests the iCalendar export of appointments. appointmentsCalendar turns TRegCitas rows and a
 * CalendarOwner (company and stamp) into text. checkLines checks the line rules of that text
 * first. The text is then read back both by the program's own readCalendar and by libical, and
 * each result is compared with the same expected CalendarEvent. Other tests cover UIDs that stay
 * the same on re-export, the calendar envelope, rows without a date being left out, and how
 * writeCalendarFile refuses and reports errors.
 */
#include "core/CodeLists.h"
#include "scheduling/Calendar.h"
#include "support/TestWorkspace.h"

#include <QFile>
#include <QStringDecoder>
#include <QtTest>

extern "C" {
#include <libical/ical.h>
}

using namespace k9;
using namespace k9::scheduling;

// Lets TRegCitas be used as a QTest data column in eventReadBack_data.
Q_DECLARE_METATYPE(k9::TRegCitas)

namespace {

// The accents, comma and period go into every UID, so appointmentUid must turn them into a token
// that every reader accepts.
const QString kCompany = QStringLiteral("Servicios Técnicos Peña, C.A.");

// Fills only what an event needs. Product code and serial come from the key, so key 8 gives "P-8"
// and "S8", which make up the default summary "Cita P-8" and the description "Producto:
// P-8\nSerial: S8".
TRegCitas appointment(qint64 key, const QDateTime &date, int status = AppointmentStatus::Pendiente)
{
    TRegCitas row;
    row.key = key;
    row.scheduledDate = date;
    row.status = status;
    row.productCode = QStringLiteral("P-") + QString::number(key);
    row.serial = QStringLiteral("S") + QString::number(key);
    row.reason = Reason::Servicio;
    return row;
}

CalendarOwner owner(const QString &company = kCompany)
{
    // 2026-12-13 14:05:09 UTC; envelopeAndUndatedRows expects it as DTSTAMP:20261213T140509Z.
    return {company, QDateTime(QDate(2026, 12, 13), QTime(14, 5, 9), Qt::UTC)};
}

// Every physical line ends in CR LF, holds no other CR or LF, is at most 75 octets and is
// whole UTF-8 on its own (a fold never cuts a character); continuations start with a blank.
void checkLines(const QByteArray &text)
{
    QVERIFY(text.endsWith("\r\n"));
    // After the final CR LF is removed, splitting on LF leaves every line but the last ending in
    // CR, which is checked and chopped below.
    const QList<QByteArray> lines = text.chopped(2).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        QVERIFY2(i + 1 == lines.size() || line.endsWith('\r'), line.constData());
        if (i + 1 < lines.size())
            line.chop(1);
        QVERIFY2(!line.contains('\r'), line.constData());
        QVERIFY2(line.size() <= 75, qPrintable(QString::number(line.size()) + QStringLiteral(": ") + QString::fromUtf8(line)));
        // A stateless decoder per line reports an error when a fold has split a multi-byte
        // character between two lines.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8(line);
        QVERIFY2(!utf8.hasError(), line.toHex().constData());
        // An empty physical line would come from a stray line break, so every line must hold
        // something.
        QVERIFY(!decoded.isEmpty());
    }
}

// What libical makes of the same text, in the reader's terms; fails on any parse error.
QList<CalendarEvent> readWithLibical(const QByteArray &text)
{
    QList<CalendarEvent> events;
    // Any parse error gives an empty list, so the size checks of the callers fail instead of
    // comparing half a calendar.
    icalcomponent *calendar = icalparser_parse_string(text.constData());
    if (!calendar) {
        qWarning("libical did not parse the calendar");
        return events;
    }
    if (icalcomponent_count_errors(calendar) != 0) {
        qWarning("libical found %d errors", icalcomponent_count_errors(calendar));
        icalcomponent_free(calendar);
        return events;
    }
    for (icalcomponent *ev = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); ev;
         ev = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        CalendarEvent e;
        e.uid = QString::fromUtf8(icalcomponent_get_uid(ev));
        const icaltimetype stamp = icalcomponent_get_dtstamp(ev);
        // The stamp is read only in UTC, and start and end only as date values, so an event with a
        // time of day leaves them null and fails the comparison.
        if (icaltime_is_utc(stamp))
            e.stamp = QDateTime(QDate(stamp.year, stamp.month, stamp.day), QTime(stamp.hour, stamp.minute, stamp.second),
                                Qt::UTC);
        const icaltimetype start = icalcomponent_get_dtstart(ev);
        const icaltimetype end = icalcomponent_get_dtend(ev);
        if (start.is_date)
            e.start = QDate(start.year, start.month, start.day);
        if (end.is_date)
            e.end = QDate(end.year, end.month, end.day);
        e.summary = QString::fromUtf8(icalcomponent_get_summary(ev));
        e.description = QString::fromUtf8(icalcomponent_get_description(ev));
        // Each CATEGORIES property adds one entry; any status other than confirmed or cancelled
        // reads as "?", which no test expects.
        for (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_CATEGORIES_PROPERTY); p;
             p = icalcomponent_get_next_property(ev, ICAL_CATEGORIES_PROPERTY))
            e.categories << QString::fromUtf8(icalproperty_get_categories(p));
        switch (icalcomponent_get_status(ev)) {
        case ICAL_STATUS_CONFIRMED: e.status = QStringLiteral("CONFIRMED"); break;
        case ICAL_STATUS_CANCELLED: e.status = QStringLiteral("CANCELLED"); break;
        default: e.status = QStringLiteral("?"); break;
        }
        events << e;
    }
    // The parsed tree belongs to the caller and is freed on the error path as well as here.
    icalcomponent_free(calendar);
    return events;
}

void compareEvent(const CalendarEvent &actual, const CalendarEvent &expected)
{
    // Compares field by field, so a failure names the field that differs.
    QCOMPARE(actual.uid, expected.uid);
    QCOMPARE(actual.stamp, expected.stamp);
    QCOMPARE(actual.start, expected.start);
    QCOMPARE(actual.end, expected.end);
    QCOMPARE(actual.summary, expected.summary);
    QCOMPARE(actual.description, expected.description);
    QCOMPARE(actual.categories, expected.categories);
    QCOMPARE(actual.status, expected.status);
}

} // namespace

class TestCalendar : public QObject
{
    Q_OBJECT

private slots:
    void eventReadBack_data();
    void eventReadBack();
    void foldsKeepCharactersWhole_data();
    void foldsKeepCharactersWhole();
    void reExportKeepsUids();
    void envelopeAndUndatedRows();
    void fileWrite();
};

void TestCalendar::eventReadBack_data()
{
    // Expected summary is the description trimmed, or "Cita " + product code when there is none.
    // The description is the detail followed by lines for Producto, Serial, RMA and Contacto; a
    // line is left out when its value is empty. End is the day after the start, so 2026-12-31 ends
    // 2027-01-01.
    QTest::addColumn<TRegCitas>("row");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QDate>("end");

    {
        TRegCitas r = appointment(7, QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        // Semicolons, commas and backslashes must be escaped on export and come back unchanged,
        // and the detail's CR LF reads back as one LF.
        r.description = QStringLiteral("Revisión; fuente, \\ cable");
        r.detail = QStringLiteral("Línea uno\r\nLínea dos; con coma, y \\ barra");
        r.productCode = QStringLiteral("P-100");
        r.productDescription = QStringLiteral("Fuente ATX, 500 W");
        r.serial = QStringLiteral("SN;01");
        r.receptionNumber = QStringLiteral("RMA-0007");
        r.contact = QStringLiteral("Peña, José");
        r.customerPhone = QStringLiteral("0212-555;01");
        r.reason = Reason::Reparacion;
        QTest::newRow("escapes, CR LF, accents") << r << r.description
                                                 << QStringLiteral("Línea uno\nLínea dos; con coma, y \\ barra\n"
                                                                   "Producto: P-100 - Fuente ATX, 500 W\nSerial: SN;01\n"
                                                                   "RMA: RMA-0007\nContacto: Peña, José Tel. 0212-555;01")
                                                 << QStringList{QStringLiteral("Reparación")} << QStringLiteral("CONFIRMED")
                                                 << QDate(2026, 12, 14);
    }
    {
        // Cancelada becomes CANCELLED and other statuses CONFIRMED; without a document or contact,
        // their lines are left out.
        TRegCitas r = appointment(8, QDateTime(QDate(2026, 12, 31), QTime(23, 30)), AppointmentStatus::Cancelada);
        r.reason = 9; // outside the reason list: no category
        QTest::newRow("cancelled, no RMA nor contact, year end")
            << r << QStringLiteral("Cita P-8") << QStringLiteral("Producto: P-8\nSerial: S8") << QStringList()
            << QStringLiteral("CANCELLED") << QDate(2027, 1, 1);
    }
    {
        TRegCitas r = appointment(9, QDateTime(QDate(2027, 2, 28), QTime(8, 0)), AppointmentStatus::Citado);
        r.receptionNumber = QStringLiteral("RMA-0009");
        // Long texts of 2-, 3- and 4-octet characters force folds. A lone CR in the detail reads
        // back as LF, and the trailing blank of the description is trimmed from the summary.
        r.description = QString(QStringLiteral("Cambio de pantalla del equipo ñandú € ")).repeated(6);
        r.detail = QString(QStringLiteral("Áéíóú 𝄞 pieza; tornillo, ")).repeated(20) + QStringLiteral("\rfin\nok");
        r.reason = Reason::Cambio;
        QTest::newRow("long accented texts, lone CR and LF")
            << r << r.description.trimmed()
            << QString(QStringLiteral("Áéíóú 𝄞 pieza; tornillo, ")).repeated(20)
                   + QStringLiteral("\nfin\nok\nProducto: P-9\nSerial: S9\nRMA: RMA-0009")
            << QStringList{QStringLiteral("Cambio")} << QStringLiteral("CONFIRMED") << QDate(2027, 3, 1);
    }
}

void TestCalendar::eventReadBack()
{
    QFETCH(TRegCitas, row);
    QFETCH(QString, summary);
    QFETCH(QString, description);
    QFETCH(QStringList, categories);
    QFETCH(QString, status);
    QFETCH(QDate, end);

    // The UID comes from the key and company, the stamp from the owner, and the start from the day
    // of the scheduled date without its time; both readers must agree with this one expectation.
    const QByteArray text = appointmentsCalendar({row}, owner());
    checkLines(text);

    CalendarEvent expected;
    expected.uid = appointmentUid(row.key, kCompany);
    expected.stamp = owner().stamp;
    expected.start = row.scheduledDate.date();
    expected.end = end;
    expected.summary = summary;
    expected.description = description;
    expected.categories = categories;
    expected.status = status;

    const QList<CalendarEvent> ours = readCalendar(text);
    QCOMPARE(ours.size(), 1);
    compareEvent(ours.first(), expected);

    const QList<CalendarEvent> theirs = readWithLibical(text);
    QCOMPARE(theirs.size(), 1);
    compareEvent(theirs.first(), expected);
}

void TestCalendar::foldsKeepCharactersWhole_data()
{
    // Four units times four shifts give sixteen rows; 120 repeats make the summary long enough to
    // be folded several times.
    QTest::addColumn<QString>("unit");
    // 1-, 2-, 3- and 4-octet characters, shifted so the 75-octet cut falls on each of their octets.
    const QStringList units{QStringLiteral("a"), QStringLiteral("ñ"), QStringLiteral("€"), QStringLiteral("𝄞")};
    for (const QString &u : units) {
        for (int shift = 0; shift < 4; ++shift) {
            const QString name = QStringLiteral("%1 octets, shift %2").arg(u.toUtf8().size()).arg(shift);
            QTest::newRow(qPrintable(name)) << QString(shift, QLatin1Char('x')) + u.repeated(120);
        }
    }
}

// The summary must read back equal to the input, so folds are undone without losing, doubling or
// splitting any character.
void TestCalendar::foldsKeepCharactersWhole()
{
    QFETCH(QString, unit);
    TRegCitas r = appointment(1, QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    r.description = unit;
    const QByteArray text = appointmentsCalendar({r}, owner());
    checkLines(text);
    const QList<CalendarEvent> ours = readCalendar(text);
    QCOMPARE(ours.size(), 1);
    QCOMPARE(ours.first().summary, unit);
    const QList<CalendarEvent> theirs = readWithLibical(text);
    QCOMPARE(theirs.size(), 1);
    QCOMPARE(theirs.first().summary, unit);
}

void TestCalendar::reExportKeepsUids()
{
    // Keys 1, 2 and 10 are exported once; a second export changes dates, status, order and stamp,
    // but every key must keep its UID.
    QList<TRegCitas> rows{appointment(1, QDateTime(QDate(2026, 12, 1), QTime(9, 0))),
                          appointment(2, QDateTime(QDate(2026, 12, 2), QTime(9, 0))),
                          appointment(10, QDateTime(QDate(2026, 12, 3), QTime(9, 0)))};
    const QList<CalendarEvent> first = readCalendar(appointmentsCalendar(rows, owner()));

    // Later: one rescheduled, one cancelled, listed in another order, exported at another time.
    rows[0].scheduledDate = rows[0].scheduledDate.addDays(7);
    rows[1].status = AppointmentStatus::Cancelada;
    std::reverse(rows.begin(), rows.end());
    CalendarOwner later = owner();
    later.stamp = later.stamp.addDays(3);
    const QList<CalendarEvent> second = readWithLibical(appointmentsCalendar(rows, later));

    QCOMPARE(first.size(), 3);
    QCOMPARE(second.size(), 3);
    QSet<QString> uids;
    for (qsizetype i = 0; i < first.size(); ++i) {
        // After reversing, the event at position i of the first export is at position size - 1 - i
        // of the second; key 1, moved from December 1 by seven days, is last and starts
        // 2026-12-08.
        QCOMPARE(second.at(first.size() - 1 - i).uid, first.at(i).uid);
        uids.insert(first.at(i).uid);
    }
    QCOMPARE(uids.size(), 3); // 1 and 10 must not collide either
    QCOMPARE(second.last().start, QDate(2026, 12, 8));
    QCOMPARE(second.at(1).status, QStringLiteral("CANCELLED"));
    QCOMPARE(second.first().stamp, later.stamp);

    // Another company's appointment 1 is another event, even when the names differ only in
    // punctuation; the same company gives the same UID whatever the time.
    QVERIFY(appointmentUid(1, QStringLiteral("Acme, C.A.")) != appointmentUid(1, QStringLiteral("Acme C.A.")));
    QVERIFY(appointmentUid(1, kCompany) != appointmentUid(1, QString()));
    QCOMPARE(appointmentUid(1, kCompany), first.first().uid);
    // Comparing the UTF-8 and Latin-1 bytes holds only for plain ASCII, so even a company with ñ,
    // quotes or backslash gives a UID without spaces or other characters.
    for (const QString &company : {kCompany, QString(), QStringLiteral("Ñandú; \\ \"Tienda\"")}) {
        const QString uid = appointmentUid(42, company);
        QVERIFY2(!uid.contains(QLatin1Char(' ')) && uid.toUtf8() == uid.toLatin1(), qPrintable(uid));
    }
}

void TestCalendar::envelopeAndUndatedRows()
{
    // Key 1 has no scheduled date and gets no event, while key 2 does.
    const QList<TRegCitas> rows{appointment(1, QDateTime()), appointment(2, QDateTime(QDate(2026, 12, 2), QTime(9, 0)))};
    const QByteArray text = appointmentsCalendar(rows, owner());
    checkLines(text);
    // The calendar opens with BEGIN, VERSION and PRODID in that order and closes right after the
    // last event.
    QVERIFY(text.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:"));
    QVERIFY(text.contains("\r\nPRODID:-//k9RMA//"));
    QVERIFY(text.endsWith("END:VEVENT\r\nEND:VCALENDAR\r\n"));
    QVERIFY(text.contains("\r\nDTSTART;VALUE=DATE:20261202\r\n"));
    QVERIFY(text.contains("\r\nDTSTAMP:20261213T140509Z\r\n"));

    // An appointment without a date has no event: neither reader sees it.
    const QList<CalendarEvent> ours = readCalendar(text);
    QCOMPARE(ours.size(), 1);
    QCOMPARE(ours.first().uid, appointmentUid(2, kCompany));
    const QList<CalendarEvent> theirs = readWithLibical(text);
    QCOMPARE(theirs.size(), 1);
    QCOMPARE(theirs.first().uid, appointmentUid(2, kCompany));
}

void TestCalendar::fileWrite()
{
    test::ScratchDir dir;
    // The file name carries the export day as yyyy-MM-dd.
    const QString path = dir.path() + QStringLiteral("/") + calendarFileName(QDate(2026, 12, 13));
    QVERIFY(path.endsWith(QStringLiteral("/Citas 2026-12-13.ics")));

    // Nothing to export: refused with its message, no file left.
    for (const QList<TRegCitas> &rows : {QList<TRegCitas>(), QList<TRegCitas>{appointment(1, QDateTime())}}) {
        const Status s = writeCalendarFile(path, rows, owner());
        QVERIFY(!s.isOk());
        QCOMPARE(s.message(), noAppointmentsToExportText());
        QVERIFY(!QFile::exists(path));
    }

    const QList<TRegCitas> rows{appointment(3, QDateTime(QDate(2026, 12, 3), QTime(9, 0)))};
    QVERIFY(writeCalendarFile(path, rows, owner()).isOk());
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The file holds exactly the bytes appointmentsCalendar gives for the same rows and owner.
    QCOMPARE(written.readAll(), appointmentsCalendar(rows, owner()));

    // A folder that does not exist: the file's error, not a silent success.
    const Status bad = writeCalendarFile(dir.path() + QStringLiteral("/no/such/dir/x.ics"), rows, owner());
    QVERIFY(!bad.isOk());
    QVERIFY(!bad.message().isEmpty());
}

QTEST_GUILESS_MAIN(TestCalendar)
#include "tst_calendar.moc"
