#pragma once

#include "core/Records.h"
#include "data/Status.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The appointments of the "Consultar" page as an iCalendar file (RFC 5545) that calendar
// programs import: UTF-8, CRLF line ends, lines folded at 75 octets (never inside a
// character), TEXT values escaped. Each appointment is an all-day event whose UID comes from
// its code and the company, so importing a later export of the same appointments updates the
// events instead of adding them again. Nothing here shows a widget.

namespace k9::scheduling {

// Who exports: the company names the UIDs, the stamp is every event's DTSTAMP.
struct CalendarOwner
{
    QString company; // company().NombreEmpresa
    QDateTime stamp; // written in UTC

    // The running company and the time given.
    static CalendarOwner current(const QDateTime &now);
};

// The stable UID of an appointment of a company.
QString appointmentUid(qint64 code, const QString &company);

// The calendar of the rows, in their order; a row without a date has no event.
QByteArray appointmentsCalendar(const QList<TRegCitas> &rows, const CalendarOwner &owner);

// The text an export refuses an empty list (or one without dates) with.
QString noAppointmentsToExportText();

// Writes the calendar of the rows to `path` whole or not at all (a save file). Refuses a list
// without an appointment to export with noAppointmentsToExportText(); else the failure is the
// file's error.
Status writeCalendarFile(const QString &path, const QList<TRegCitas> &rows, const CalendarOwner &owner);

// The file name the export proposes: "Citas " + the day as yyyy-MM-dd + ".ics".
QString calendarFileName(const QDate &today);

// One event as read back: its values unfolded and unescaped (a TEXT line break is "\n").
struct CalendarEvent
{
    QString uid;
    QDateTime stamp;      // UTC
    QDate start;          // DTSTART;VALUE=DATE
    QDate end;            // DTEND;VALUE=DATE
    QString summary;
    QString description;
    QStringList categories;
    QString status;
};

// The events of an iCalendar text: a small reader for what appointmentsCalendar writes (and
// what calendar programs commonly write for all-day events).
QList<CalendarEvent> readCalendar(const QByteArray &text);

} // namespace k9::scheduling
