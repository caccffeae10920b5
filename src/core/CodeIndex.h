#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// Where each of many codes (product codes, document numbers) sits in a list the caller keeps,
// looked up by the code's UTF-8 bytes as a row hands them over. Built once and read many
// times: the slots lie in one array and keep short codes in place, so that a look-up among a
// hundred thousand codes reads one slot instead of following pointers to a node and its text.
// A null code and an empty one are the same code.

namespace k9 {

class CodeIndex
{
public:
    // Room for `codes` codes without growing.
    void reserve(qsizetype codes);
    // The position kept for `code`: the one it already has, else `position` (now its own).
    qsizetype insert(QByteArrayView code, qsizetype position);
    // The position of `code`; -1 when it has none.
    qsizetype find(QByteArrayView code) const;
    qsizetype size() const { return m_count; }

private:
    static constexpr qsizetype kInPlace = 16;
    struct Slot
    {
        qint64 position = -1; // -1: free
        quint32 hash = 0;
        quint32 length = 0;
        quint32 offset = 0; // in m_long when longer than kInPlace
        char bytes[kInPlace] = {};
    };

    const char *bytesOf(const Slot &slot) const;
    qsizetype slotOf(QByteArrayView code, quint32 hash) const;
    void grow(qsizetype wanted);

    std::vector<Slot> m_slots;
    QByteArray m_long; // the codes longer than kInPlace, one after another
    qsizetype m_count = 0;
};

} // namespace k9
