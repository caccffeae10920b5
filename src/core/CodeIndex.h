#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <memory>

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

    // The same with the code's hash given, as hashOf() makes it.
    static quint32 hashOf(QByteArrayView code);
    qsizetype insert(QByteArrayView code, quint32 hash, qsizetype position);
    qsizetype find(QByteArrayView code, quint32 hash) const;

    // body(i, hash of codeAt(i)) for each i from 0 to count - 1, the slot of a code a few places
    // ahead asked of memory before. Look-ups in a table far larger than the processor's caches
    // then wait for memory several at a time instead of one after another.
    template <typename CodeAt, typename Body>
    void forEachAhead(qsizetype count, CodeAt codeAt, Body body) const
    {
        constexpr qsizetype kAhead = 8;
        quint32 hashes[kAhead];
        for (qsizetype i = 0; i < count && i < kAhead; ++i)
            prefetch(hashes[i] = hashOf(codeAt(i)));
        for (qsizetype i = 0; i < count; ++i) {
            const quint32 hash = hashes[i % kAhead];
            if (i + kAhead < count)
                prefetch(hashes[i % kAhead] = hashOf(codeAt(i + kAhead)));
            body(i, hash);
        }
    }

private:
    static constexpr qsizetype kInPlace = 16;
    // All zero is a free slot: a new table is zeroed memory.
    struct Slot
    {
        qint64 entry = 0; // the position plus one; 0: free
        quint32 hash = 0;
        quint32 length = 0;
        quint32 offset = 0; // in m_long when longer than kInPlace
        char bytes[kInPlace] = {};
    };

    const char *bytesOf(const Slot &slot) const;
    void prefetch(quint32 hash) const
    {
        if (m_capacity > 0)
            __builtin_prefetch(&m_slots[qsizetype(hash) & (m_capacity - 1)]);
    }
    qsizetype slotOf(QByteArrayView code, quint32 hash) const;
    void grow(qsizetype wanted);

    struct Release
    {
        void operator()(Slot *table) const;
    };
    std::unique_ptr<Slot[], Release> m_slots;
    qsizetype m_capacity = 0; // a power of two
    QByteArray m_long; // the codes longer than kInPlace, one after another
    qsizetype m_count = 0;
};

} // namespace k9
