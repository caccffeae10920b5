#pragma once

#include "core/Records.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// The calls of one document as "Registro de llamadas" keeps them, without the window: the
// recorded calls (at most 20) followed, while there is room, by the blank entry a new call is
// typed on; the "Contactado" state; what the window hands back to its caller. Messages go to
// messages().

namespace k9 {

inline constexpr int kContactLimit = 20;       // recorded calls a document holds
inline constexpr int kContactNoteLength = 255; // characters of a call's comment

// The message for a comment holding `character`, which the stored calls cannot hold.
QString contactCharacterMessage(const QString &character);
// The message for the first note of `entries` the stored calls cannot hold; empty when every
// note fits.
QString contactCharacterText(const QList<TContacto> &entries);

class ContactLog
{
public:
    enum class Record {
        Recorded,     // the entry holds the call; a new blank entry follows when there is room
        EmptyComment, // "Introduzca un comentario."
        Refused,      // a character the stored calls cannot hold (told which)
        NoDate,       // the date is not filled: nothing happens
        NoEntry,      // no such row
    };
    enum class Remove {
        Removed,      // the entry is gone and the rest renumbered 1, 2, 3, ...
        NoSelection,  // "Seleccione un ítem a borrar."
        BlankEntry,   // the blank entry stays
    };

    // The window's inputs: the document's calls (recorded ones, at most 20 kept) and its
    // contacted state; `today` dates the blank entry.
    explicit ContactLog(const QList<TContacto> &entries = {}, bool contacted = false,
                        QDate today = QDate::currentDate());

    // ---- What the list shows --------------------------------------------------------------
    // The recorded calls numbered as given, then the blank entry (next number, today, state
    // 254) while fewer than 20 are recorded.
    const QList<TContacto> &rows() const { return m_rows; }
    int recordedCount() const;
    bool hasBlankEntry() const;
    bool isBlankEntry(int row) const;
    // "   Registros = " and the number of recorded calls.
    QString countText() const;

    // ---- Editing --------------------------------------------------------------------------
    // Enter or Down on the comment: false after "Introduzca un comentario." for an empty one.
    bool commentAccepted(const QString &comment) const;
    // Enter or Down on the date: records row `row` as a call (comment cut to 255 characters,
    // `date`, state 0), keeping its number. A comment with a character the stored calls cannot
    // hold is refused with a message naming it.
    Record record(int row, const QString &comment, const QDate &date);
    // "&Borrar" on row `row` (-1: none selected). Every press marks the log changed.
    Remove remove(int row);

    // ---- "Contactado" ---------------------------------------------------------------------
    bool contacted() const { return m_contacted; }
    // The box ticked or unticked by the user. Unticking while calls are recorded asks
    // "Existen registros de llamadas, desea desmarcar el estatus de contactado?"; No keeps
    // it ticked. Answers the state now held.
    bool setContacted(bool contacted);

    // ---- Outputs --------------------------------------------------------------------------
    // "&Aceptar": the recorded calls (at most 20, no blank entry) become the result.
    void accept();
    bool accepted() const { return m_accepted; }
    // The calls handed back: those accepted, else the ones given (the caller's list is
    // replaced only after "&Aceptar").
    const QList<TContacto> &result() const { return m_result; }
    // Set when a call is recorded and on every "&Borrar"; cleared when the window is shown.
    bool changed() const { return m_changed; }
    void clearChanged() { m_changed = false; }

private:
    void keepBlankEntry();

    QList<TContacto> m_rows;
    QList<TContacto> m_result;
    QDate m_today;
    bool m_contacted = false;
    bool m_accepted = false;
    bool m_changed = false;
};

} // namespace k9
