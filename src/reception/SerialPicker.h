#pragma once

#include "core/Records.h"

#include <QList>
#include <QString>

namespace k9 {

// The choice of at most one serial for a product line: from the serials the caller offers
// (each with its serial-table key, FS_AUTOINCREMENT) or typed. What is handed back is the
// assigned serial's text (empty when none) and its key (-1 when none).
//
// Keys: a serial taken from the offered list brings its key; "&Borrar" drops the key to -1;
// a typed serial that is one of the offered serials (compared as people search text:
// ignoring case, accents and surrounding blanks) is that serial, in its own spelling and
// with its key, so that storing the line updates the stock row rather than adding a second
// one; any other typed serial keeps the key that was there.
class SerialPicker
{
public:
    static constexpr qint64 kNoKey = -1;

    SerialPicker() = default;
    // The offered serials and what the caller had assigned (an empty text: nothing).
    SerialPicker(QList<TSerial> available, const TSerial &assigned);

    const QList<TSerial> &available() const { return m_available; }
    bool hasAssigned() const { return !m_text.isEmpty(); }
    // The serial handed back: its text (empty when none) and key.
    TSerial assigned() const { return {m_text, m_key}; }

    // "Seriales Asignados 0 de 1" / "Seriales Asignados 1 de 1".
    QString assignedCaption() const;
    // The number of offered serials, a blank and "Seriales.".
    QString countText() const;
    // Whether "&Borrar" has something to remove.
    bool canRemove() const { return hasAssigned(); }

    // "  I&ncluir  " with `typed` in the typing field: assigns it when it holds more than
    // blanks and nothing is assigned yet. Answers whether it assigned (the field is then
    // emptied by the window).
    bool include(const QString &typed);
    // A drop of offered serial `row` on the assigned list: assigns it with its key when
    // nothing is assigned yet and its text is not empty. Answers whether it assigned.
    bool assignAvailable(int row);
    // "&Borrar": removes the assigned serial; the key becomes -1. Answers whether there was
    // one.
    bool remove();

    // The offered serial `typed` names, or -1 (see the class comment).
    int indexOfTyped(const QString &typed) const;

private:
    QList<TSerial> m_available;
    QString m_text;
    qint64 m_key = kNoKey;
};

} // namespace k9
