#include "core/CodeIndex.h"

#include <QHashFunctions>

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace k9 {

namespace {

// A large table is read at random, one slot per look-up: on ordinary pages nearly every look-up
// also misses the address cache, which costs more than the slot itself. Tables of a few
// megabytes ask for large pages where the system gives them on request.
constexpr size_t kLargePage = size_t(2) << 20;

} // namespace

quint32 CodeIndex::hashOf(QByteArrayView code)
{
    const size_t h = qHashBits(code.data(), size_t(code.size()));
    return quint32(h ^ (h >> 32));
}

void CodeIndex::Release::operator()(Slot *table) const
{
    std::free(table);
}

const char *CodeIndex::bytesOf(const Slot &slot) const
{
    return slot.length <= kInPlace ? slot.bytes : m_long.constData() + slot.offset;
}

// The slot that holds `code`, or the free one where it would go.
qsizetype CodeIndex::slotOf(QByteArrayView code, quint32 hash) const
{
    const qsizetype mask = m_capacity - 1;
    for (qsizetype i = qsizetype(hash) & mask;; i = (i + 1) & mask) {
        const Slot &slot = m_slots[i];
        if (slot.entry == 0)
            return i;
        if (slot.hash == hash && qsizetype(slot.length) == code.size()
            && (code.isEmpty() || std::memcmp(bytesOf(slot), code.data(), size_t(code.size())) == 0))
            return i;
    }
}

void CodeIndex::grow(qsizetype wanted)
{
    static_assert(std::is_trivially_copyable_v<Slot>);
    qsizetype capacity = 16;
    while (capacity < wanted)
        capacity *= 2;
    if (capacity <= m_capacity)
        return;
    size_t bytes = size_t(capacity) * sizeof(Slot);
    size_t alignment = alignof(Slot);
    if (bytes >= kLargePage) {
        bytes = (bytes + kLargePage - 1) / kLargePage * kLargePage;
        alignment = kLargePage;
    }
    auto *raw = static_cast<Slot *>(std::aligned_alloc(alignment, bytes));
    if (!raw)
        throw std::bad_alloc();
#ifdef Q_OS_LINUX
    if (alignment == kLargePage)
        madvise(raw, bytes, MADV_HUGEPAGE);
#endif
    std::memset(static_cast<void *>(raw), 0, bytes);
    std::unique_ptr<Slot[], Release> old(raw);
    old.swap(m_slots);
    const qsizetype oldCapacity = m_capacity;
    m_capacity = capacity;
    const qsizetype mask = capacity - 1;
    for (qsizetype at = 0; at < oldCapacity; ++at) {
        const Slot &slot = old[at];
        if (slot.entry == 0)
            continue;
        qsizetype i = qsizetype(slot.hash) & mask;
        while (m_slots[i].entry != 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

void CodeIndex::reserve(qsizetype codes)
{
    // At most half full: the probes stay short.
    grow(2 * codes);
}

qsizetype CodeIndex::insert(QByteArrayView code, qsizetype position)
{
    return insert(code, hashOf(code), position);
}

qsizetype CodeIndex::insert(QByteArrayView code, quint32 hash, qsizetype position)
{
    if (2 * (m_count + 1) > m_capacity)
        grow(2 * (m_count + 1));
    Slot &slot = m_slots[slotOf(code, hash)];
    if (slot.entry != 0)
        return qsizetype(slot.entry - 1);
    slot.entry = position + 1;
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
    return find(code, hashOf(code));
}

qsizetype CodeIndex::find(QByteArrayView code, quint32 hash) const
{
    if (m_capacity == 0)
        return -1;
    return qsizetype(m_slots[slotOf(code, hash)].entry) - 1;
}

} // namespace k9
