/*
 * Keeps the call log of one document apart from its window. The constructor copies the given
 * non-blank calls into m_rows, at most kContactLimit of them, and adds a trailing blank entry.
 * record and remove edit m_rows, and each ends by calling keepBlankEntry so the blank entry stays
 * last while there is room. accept copies the recorded rows, without the blank entry, into
 * m_result. Until then m_result is the list the caller gave, so result() hands that list back
 * unchanged.
 */
#include "service/ContactLog.h"

#include "core/BlobImages.h"
#include "core/Messages.h"

namespace k9 {

// Fails the build if the limit and the number of stored slots ever differ.
static_assert(kContactLimit == kContactSlotCount, "the stored calls hold one slot per call");

QString contactCharacterMessage(const QString &character)
{
    return QStringLiteral("El carácter \"") + character
           + QStringLiteral("\" no se puede guardar en el registro de llamadas. Escriba el comentario sin él.");
}

QString contactCharacterText(const QList<TContacto> &entries)
{
    // Checks only the first kContactLimit entries, and each note cut to kContactNoteLength as
    // record stores it, so a character past position 255 is never reported.
    for (qsizetype k = 0; k < entries.size() && k < kContactLimit; ++k) {
        const QString refused = firstCharacterOutsideLatin1(entries.at(k).note.left(kContactNoteLength));
        if (!refused.isEmpty())
            return contactCharacterMessage(refused);
    }
    return QString();
}

ContactLog::ContactLog(const QList<TContacto> &entries, bool contacted, QDate today)
    : m_result(entries), m_today(today), m_contacted(contacted)
{
    // Blank entries are dropped wherever they sit and the others keep their given numbers. With 25
    // recorded calls only the first 20 are kept, and no blank entry follows.
    for (const TContacto &entry : entries) {
        if (entry.state == ContactState::Blank)
            continue;
        if (m_rows.size() == kContactLimit)
            break;
        m_rows.append(entry);
    }
    keepBlankEntry();
}

int ContactLog::recordedCount() const
{
    // With 5 calls and the blank entry the list has 6 rows, giving 5; with 20 calls and no blank
    // entry it gives 20.
    return int(m_rows.size()) - (hasBlankEntry() ? 1 : 0);
}

bool ContactLog::hasBlankEntry() const
{
    return !m_rows.isEmpty() && m_rows.last().state == ContactState::Blank;
}

bool ContactLog::isBlankEntry(int row) const
{
    return hasBlankEntry() && row == m_rows.size() - 1;
}

QString ContactLog::countText() const
{
    return QStringLiteral("   Registros = ") + QString::number(recordedCount());
}

// The blank entry follows the recorded calls while there is room for one more.
void ContactLog::keepBlankEntry()
{
    if (hasBlankEntry() || m_rows.size() >= kContactLimit)
        return;
    TContacto blank;
    // The blank entry takes the next number: after 3 calls it is number 4.
    blank.number = int(m_rows.size()) + 1;
    blank.date = m_today.startOfDay();
    blank.state = ContactState::Blank;
    m_rows.append(blank);
}

bool ContactLog::commentAccepted(const QString &comment) const
{
    if (!comment.isEmpty())
        return true;
    messages().inform(QStringLiteral("Introduzca un comentario."));
    return false;
}

ContactLog::Record ContactLog::record(int row, const QString &comment, const QDate &date)
{
    // Checks run in order (row, date, comment, characters) and the first failure returns with
    // nothing changed; only the comment checks show a message.
    if (row < 0 || row >= m_rows.size())
        return Record::NoEntry;
    if (!date.isValid())
        return Record::NoDate;
    if (!commentAccepted(comment))
        return Record::EmptyComment;
    const QString note = comment.left(kContactNoteLength);
    if (const QString refused = firstCharacterOutsideLatin1(note); !refused.isEmpty()) {
        messages().inform(contactCharacterMessage(refused));
        return Record::Refused;
    }
    // Recording the blank entry turns it into a call, and keepBlankEntry then adds a new blank
    // entry after it; recording an earlier row only rewrites it.
    TContacto &entry = m_rows[row];
    entry.note = note;
    // A call whose day is kept keeps its time too.
    if (!entry.date.isValid() || entry.date.date() != date)
        entry.date = date.startOfDay();
    entry.state = ContactState::Recorded;
    m_changed = true;
    keepBlankEntry();
    return Record::Recorded;
}

ContactLog::Remove ContactLog::remove(int row)
{
    m_changed = true;
    if (row < 0 || row >= m_rows.size()) {
        messages().inform(QStringLiteral("Seleccione un ítem a borrar."));
        return Remove::NoSelection;
    }
    if (isBlankEntry(row))
        return Remove::BlankEntry;
    m_rows.removeAt(row);
    // The blank entry is renumbered too: calls 1, 2, 3 and blank 4, with call 1 removed, become 1,
    // 2 and blank 3. Removing one of 20 calls lets a blank entry numbered 20 return.
    for (int k = 0; k < m_rows.size(); ++k)
        m_rows[k].number = k + 1;
    keepBlankEntry();
    return Remove::Removed;
}

bool ContactLog::setContacted(bool contacted)
{
    // Only a change from ticked to unticked with a call recorded asks; a No answer leaves
    // m_contacted as it was. Ticking never asks.
    if (!contacted && m_contacted && recordedCount() > 0
        && !messages().ask(QStringLiteral("Existen registros de llamadas, desea desmarcar el estatus de contactado?")))
        return m_contacted;
    m_contacted = contacted;
    return m_contacted;
}

void ContactLog::accept()
{
    // Taking a prefix works because the recorded calls come first and the blank entry, when
    // present, is last.
    m_result = m_rows.mid(0, recordedCount());
    m_accepted = true;
}

} // namespace k9
