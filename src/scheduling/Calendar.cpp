/*
 * Writes appointment rows as an iCalendar text and reads such a text back. appointmentsCalendar
 * gives each row with a valid date an event built by appendEvent; each value goes through
 * escapeText and each content line through appendLine, which folds it into UTF-8 physical lines.
 * writeCalendarFile refuses a list with no such row, then commits the whole text through a
 * QSaveFile. readCalendar unfolds the bytes into content lines, splits each with parseLine and
 * fills a CalendarEvent between BEGIN:VEVENT and END:VEVENT, undoing the escapes. appointmentUid
 * ties an appointment's code to a hash and a slug of the company name.
 */
#include "scheduling/Calendar.h"

#include "core/CodeLists.h"
#include "core/Globals.h"

#include <QCryptographicHash>
#include <QSaveFile>

#include <algorithm>

namespace k9::scheduling {

namespace {

constexpr qsizetype kLineOctets = 75; // RFC 5545 3.1, without the CRLF

// A TEXT value (RFC 5545 3.3.11): backslash, semicolon and comma escaped, every line break
// (CR LF, CR or LF) written as \n; other control characters are not allowed and dropped.
QString escapeText(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case ';': out += QLatin1String("\\;"); break;
        case ',': out += QLatin1String("\\,"); break;
        // A CR directly followed by LF is consumed as one break, so "a" CR LF "b" gives "a\nb" and
        // not two \n.
        case '\r':
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += QLatin1String("\\n");
            break;
        case '\n': out += QLatin1String("\\n"); break;
        // A tab is the one control character kept, since a TEXT value may hold horizontal tabs.
        case '\t': out += c; break;
        default:
            // Only C0 controls and DEL are dropped; any character from 0x20 up, non-ASCII ones
            // included, passes unchanged.
            if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
                out += c;
        }
    }
    return out;
}

// One content line, folded: no physical line passes 75 octets, a fold never falls inside a
// UTF-8 sequence, and each continuation starts with one blank.
void appendLine(QByteArray &out, const QString &line)
{
    // The limit counts octets of the UTF-8 form, so a line of fewer than 75 characters can still
    // need a fold when it has accented letters.
    const QByteArray bytes = line.toUtf8();
    qsizetype pos = 0;
    bool first = true;
    for (;;) {
        // A continuation gets 74 octets because its leading blank takes one. A 160-octet ASCII
        // line becomes 75 octets, then blank plus 74, then blank plus the last 11.
        const qsizetype room = first ? kLineOctets : kLineOctets - 1;
        if (!first)
            out += ' ';
        if (bytes.size() - pos <= room) {
            out += bytes.mid(pos);
            out += "\r\n";
            return;
        }
        qsizetype cut = pos + room;
        // Bytes of the form 10xxxxxx continue a UTF-8 character; backing up over them puts the
        // fold before that character's lead byte, so the whole character starts the next line. The
        // cut cannot pass the end, because this branch runs only while more than `room` bytes
        // remain.
        while (cut > pos && (static_cast<uchar>(bytes.at(cut)) & 0xC0) == 0x80)
            --cut; // back to the first byte of the character
        out += bytes.mid(pos, cut - pos);
        out += "\r\n";
        pos = cut;
        first = false;
    }
}

QString dateValue(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

QString utcValue(const QDateTime &t)
{
    return t.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// The host part of the UIDs: the company's name in lower-case ASCII letters and digits.
QString companySlug(const QString &company)
{
    QString slug;
    bool dash = false;
    // NFKD splits an accented letter into its base letter and a combining mark. For example,
    // "Técnica Río, S.A." gives "tecnica-rio-s-a".
    for (const QChar c : company.normalized(QString::NormalizationForm_KD).toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            // A dash is only written between two kept characters, so separators at either end
            // vanish and a run of them gives one "-".
            if (dash && !slug.isEmpty())
                slug += QLatin1Char('-');
            slug += c;
            dash = false;
        } else if (c.category() != QChar::Mark_NonSpacing) {
            dash = true;
        }
    }
    return slug.isEmpty() ? QStringLiteral("empresa") : slug;
}

QString summaryOf(const TRegCitas &row)
{
    const QString description = row.description.trimmed();
    if (!description.isEmpty())
        return description;
    if (!row.receptionNumber.trimmed().isEmpty())
        return QStringLiteral("Cita RMA ") + row.receptionNumber.trimmed();
    return QStringLiteral("Cita ") + row.productCode.trimmed();
}

// The detail, then the product, serial, RMA and contact, one per line.
QString descriptionOf(const TRegCitas &row)
{
    QStringList lines;
    // The detail keeps its own line breaks and spacing; escapeText later writes each break as \n.
    if (!row.detail.trimmed().isEmpty())
        lines << row.detail;
    QString product = row.productCode.trimmed();
    if (!row.productDescription.trimmed().isEmpty())
        product += QStringLiteral(" - ") + row.productDescription.trimmed();
    lines << QStringLiteral("Producto: ") + product;
    lines << QStringLiteral("Serial: ") + row.serial.trimmed();
    if (!row.receptionNumber.trimmed().isEmpty())
        lines << QStringLiteral("RMA: ") + row.receptionNumber.trimmed();
    QString contact = row.contact.trimmed();
    if (!row.customerPhone.trimmed().isEmpty())
        contact += (contact.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("Tel. ") + row.customerPhone.trimmed();
    if (!contact.isEmpty())
        lines << QStringLiteral("Contacto: ") + contact;
    return lines.join(QLatin1Char('\n'));
}

void appendEvent(QByteArray &out, const TRegCitas &row, const CalendarOwner &owner)
{
    // Only the day of the scheduled date is used, so its time of day never reaches the file.
    const QDate day = row.scheduledDate.date();
    appendLine(out, QStringLiteral("BEGIN:VEVENT"));
    appendLine(out, QStringLiteral("UID:") + escapeText(appointmentUid(row.key, owner.company)));
    appendLine(out, QStringLiteral("DTSTAMP:") + utcValue(owner.stamp));
    appendLine(out, QStringLiteral("DTSTART;VALUE=DATE:") + dateValue(day));
    // The end of a VALUE=DATE event is exclusive, so the next day makes a one-day event.
    appendLine(out, QStringLiteral("DTEND;VALUE=DATE:") + dateValue(day.addDays(1)));
    appendLine(out, QStringLiteral("SUMMARY:") + escapeText(summaryOf(row)));
    appendLine(out, QStringLiteral("DESCRIPTION:") + escapeText(descriptionOf(row)));
    const QString reason = reasonText(row.reason);
    if (!reason.isEmpty())
        appendLine(out, QStringLiteral("CATEGORIES:") + escapeText(reason));
    // Only a cancelled appointment is CANCELLED; every other status is exported as CONFIRMED.
    appendLine(out, QStringLiteral("STATUS:") + (row.status == AppointmentStatus::Cancelada ? QStringLiteral("CANCELLED")
                                                                                            : QStringLiteral("CONFIRMED")));
    // TRANSPARENT marks the event as not taking up time in free/busy views.
    appendLine(out, QStringLiteral("TRANSP:TRANSPARENT"));
    appendLine(out, QStringLiteral("END:VEVENT"));
}

bool exportable(const TRegCitas &row)
{
    // Used both to choose the rows that get an event and by writeCalendarFile to refuse a list
    // that would give none.
    return row.scheduledDate.date().isValid();
}

// --- reading -------------------------------------------------------------------------

QString unescapeText(QStringView value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash takes the next character literally, except that n or N becomes a line feed;
        // a backslash at the very end is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(++i);
        out += (next == QLatin1Char('n') || next == QLatin1Char('N')) ? QChar(QLatin1Char('\n')) : next;
    }
    return out;
}

// A list value split on its unescaped commas, each part unescaped.
QStringList splitList(QStringView value)
{
    QStringList parts;
    qsizetype from = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('\\')) {
            // Skipping the character after a backslash keeps an escaped comma inside its part:
            // "Reparo\, garantia,Visita" gives "Reparo, garantia" and "Visita".
            ++i;
        } else if (value.at(i) == QLatin1Char(',')) {
            parts << unescapeText(value.mid(from, i - from));
            from = i + 1;
        }
    }
    parts << unescapeText(value.mid(from));
    return parts;
}

// The physical lines joined back into content lines (a line starting with a blank or a tab
// continues the one before), decoded once whole.
QStringList unfold(const QByteArray &text)
{
    QList<QByteArray> logical;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // The first character of a continuation (the blank or tab) is dropped. A continuation with
        // no line before it is kept as a line of its own, blank included.
        if ((line.startsWith(' ') || line.startsWith('\t')) && !logical.isEmpty())
            logical.last() += line.mid(1);
        else if (!line.isEmpty())
            logical << line;
    }
    QStringList lines;
    lines.reserve(logical.size());
    // Decoding only after the bytes are joined rejoins a character that another writer folded in
    // the middle of its UTF-8 sequence.
    for (const QByteArray &line : logical)
        lines << QString::fromUtf8(line);
    return lines;
}

struct ContentLine
{
    QString name; // upper case
    QString value;
};

// NAME *(";" param) ":" value; a colon inside a quoted parameter value does not end the name.
ContentLine parseLine(const QString &line)
{
    bool quoted = false;
    qsizetype nameEnd = -1;
    // For example, X;A="b:c":v gives the name "X" and the value "v", because the colon inside the
    // quotes is skipped.
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char(';') && nameEnd < 0)
            nameEnd = i;
        else if (!quoted && c == QLatin1Char(':'))
            return {line.left(nameEnd < 0 ? i : nameEnd).toUpper(), line.mid(i + 1)};
    }
    // A line without an unquoted colon becomes a name with an empty value, which readCalendar
    // ignores unless the name is one it reads.
    return {line.toUpper(), QString()};
}

QDate dateOf(const QString &value)
{
    // Only the first eight characters are read, so both a date and a date-time value give their
    // day; anything else gives an invalid QDate.
    return QDate::fromString(value.left(8), QStringLiteral("yyyyMMdd"));
}

} // namespace

CalendarOwner CalendarOwner::current(const QDateTime &now)
{
    // The company name comes from the running program's company data.
    return {k9::company().NombreEmpresa, now};
}

QString appointmentUid(qint64 code, const QString &company)
{
    // The slug keeps the UID readable; the hash of the exact name tells apart two companies
    // whose names differ only in what the slug drops.
    const QByteArray hash = QCryptographicHash::hash(company.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    // For example, code 42 gives "cita-42-" plus the first eight hex digits of the SHA-1 of the
    // UTF-8 name, then "@", the slug and ".k9rma".
    return QStringLiteral("cita-%1-%2@%3.k9rma").arg(code).arg(QString::fromLatin1(hash), companySlug(company));
}

QByteArray appointmentsCalendar(const QList<TRegCitas> &rows, const CalendarOwner &owner)
{
    QByteArray out;
    appendLine(out, QStringLiteral("BEGIN:VCALENDAR"));
    appendLine(out, QStringLiteral("VERSION:2.0"));
    appendLine(out, QStringLiteral("PRODID:-//k9RMA//Citas y Tareas//ES"));
    appendLine(out, QStringLiteral("CALSCALE:GREGORIAN"));
    // X-WR-CALNAME gives the calendar programs that read it a display name: "Citas " plus the
    // trimmed company name.
    appendLine(out, QStringLiteral("X-WR-CALNAME:") + escapeText(QStringLiteral("Citas ") + owner.company.trimmed()));
    for (const TRegCitas &row : rows) {
        if (exportable(row))
            appendEvent(out, row, owner);
    }
    appendLine(out, QStringLiteral("END:VCALENDAR"));
    return out;
}

QString noAppointmentsToExportText()
{
    return QStringLiteral("No hay citas con fecha para exportar.");
}

Status writeCalendarFile(const QString &path, const QList<TRegCitas> &rows, const CalendarOwner &owner)
{
    // The check runs before the file is opened, so a refused export leaves any file at `path`
    // untouched.
    if (std::none_of(rows.cbegin(), rows.cend(), exportable))
        return Status::failure(noAppointmentsToExportText());
    const QByteArray bytes = appointmentsCalendar(rows, owner);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(file.errorString());
    // A short write skips commit, and QSaveFile then discards its temporary file, so the target
    // keeps its old content.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return Status::failure(file.errorString());
    return Status::ok();
}

QString calendarFileName(const QDate &today)
{
    return QStringLiteral("Citas ") + today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".ics");
}

QList<CalendarEvent> readCalendar(const QByteArray &text)
{
    QList<CalendarEvent> events;
    CalendarEvent *event = nullptr;
    for (const QString &line : unfold(text)) {
        const ContentLine l = parseLine(line);
        if (l.name == QLatin1String("BEGIN") && l.value.compare(QLatin1String("VEVENT"), Qt::CaseInsensitive) == 0) {
            events.append(CalendarEvent());
            // The pointer is taken again after each append, and nothing else is appended while it
            // is in use, so it always points into the current list.
            event = &events.last();
        } else if (l.name == QLatin1String("END") && l.value.compare(QLatin1String("VEVENT"), Qt::CaseInsensitive) == 0) {
            event = nullptr;
        } else if (!event) {
            continue;
        } else if (l.name == QLatin1String("UID")) {
            event->uid = unescapeText(l.value);
        } else if (l.name == QLatin1String("DTSTAMP")) {
            // The first fifteen characters are read as date and time and then marked UTC; the
            // trailing Z is not checked, and a value without a time gives an invalid QDateTime.
            QDateTime t = QDateTime::fromString(l.value.left(15), QStringLiteral("yyyyMMdd'T'HHmmss"));
            t.setTimeSpec(Qt::UTC);
            event->stamp = t;
        } else if (l.name == QLatin1String("DTSTART")) {
            event->start = dateOf(l.value);
        } else if (l.name == QLatin1String("DTEND")) {
            event->end = dateOf(l.value);
        } else if (l.name == QLatin1String("SUMMARY")) {
            event->summary = unescapeText(l.value);
        } else if (l.name == QLatin1String("DESCRIPTION")) {
            event->description = unescapeText(l.value);
        } else if (l.name == QLatin1String("CATEGORIES")) {
            // CATEGORIES lines add up, so an event with two of them keeps the values of both.
            event->categories += splitList(l.value);
        } else if (l.name == QLatin1String("STATUS")) {
            event->status = l.value.trimmed().toUpper();
        }
    }
    return events;
}

} // namespace k9::scheduling
