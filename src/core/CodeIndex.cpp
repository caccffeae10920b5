#include "core/CodeIndex.h"

#include <QHashFunctions>

#include <cstring>

namespace k9 {

namespace {

quint32 hashOf(QByteArrayView code)
{
    const size_t h = qHashBits(code.data(), size_t(code.size()));
    return quint32(h ^ (h >> 32));
}

} // namespace

const char *CodeIndex::bytesOf(const Slot &slot) const
{
    return slot.length <= kInPlace ? slot.bytes : m_long.constData() + slot.offset;
}

// The slot that holds `code`, or the free one where it would go.
qsizetype CodeIndex::slotOf(QByteArrayView code, quint32 hash) const
{
    const qsizetype mask = qsizetype(m_slots.size()) - 1;
    for (qsizetype i = qsizetype(hash) & mask;; i = (i + 1) & mask) {
        const Slot &slot = m_slots[size_t(i)];
        if (slot.position < 0)
            return i;
        if (slot.hash == hash && qsizetype(slot.length) == code.size()
            && (code.isEmpty() || std::memcmp(bytesOf(slot), code.data(), size_t(code.size())) == 0))
            return i;
    }
}

void CodeIndex::grow(qsizetype wanted)
{
    qsizetype capacity = 16;
    while (capacity < wanted)
        capacity *= 2;
    if (capacity <= qsizetype(m_slots.size()))
        return;
    std::vector<Slot> old(static_cast<size_t>(capacity));
    old.swap(m_slots);
    const qsizetype mask = capacity - 1;
    for (const Slot &slot : old) {
        if (slot.position < 0)
            continue;
        qsizetype i = qsizetype(slot.hash) & mask;
        while (m_slots[size_t(i)].position >= 0)
            i = (i + 1) & mask;
        m_slots[size_t(i)] = slot;
    }
}

void CodeIndex::reserve(qsizetype codes)
{
    // At most half full: the probes stay short.
    grow(2 * codes);
}

qsizetype CodeIndex::insert(QByteArrayView code, qsizetype position)
{
    if (2 * (m_count + 1) > qsizetype(m_slots.size()))
        grow(2 * (m_count + 1));
    const quint32 hash = hashOf(code);
    Slot &slot = m_slots[size_t(slotOf(code, hash))];
    if (slot.position >= 0)
        return qsizetype(slot.position);
    slot.position = position;
    slot.hash = hash;
    slot.length = quint32(code.size());
    if (code.size() <= kInPlace) {
        if (!code.isEmpty())
            std::memcpy(slot.bytes, code.data(), size_t(code.size()));
    } else {
        slot.offset = quint32(m_long.size());
        m_long.append(code.data(), code.size());
    }
    ++m_count;
    return position;
}

qsizetype CodeIndex::find(QByteArrayView code) const
{
    if (m_slots.empty())
        return -1;
    return qsizetype(m_slots[size_t(slotOf(code, hashOf(code)))].position);
}

} // namespace k9
