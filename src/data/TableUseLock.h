#pragma once

#include "data/Status.h"

#include <QString>

namespace k9 {

// The use of a table across workstations, kept by an operating-system lock on a marker file
// beside the directory's database (flock(2)): every window that works on the table holds it
// shared while it is open; a restructure of the table asks for it exclusively and is refused,
// without waiting, while anyone else holds it. The lock goes with the object (or release()),
// and with the process if it ends.
class TableUseLock
{
public:
    enum class Mode { Shared, Exclusive };

    TableUseLock() = default;
    ~TableUseLock();
    TableUseLock(const TableUseLock &) = delete;
    TableUseLock &operator=(const TableUseLock &) = delete;
    TableUseLock(TableUseLock &&other) noexcept;
    TableUseLock &operator=(TableUseLock &&other) noexcept;

    // The marker file of `table` in the data directory `dir`.
    static QString markerFile(const QString &dir, const QString &table);

    // Takes the lock without waiting. A shared lock fails only while a restructure holds it;
    // an exclusive one while anybody else holds it in either mode. A held lock is released first.
    Status acquire(const QString &dir, const QString &table, Mode mode);
    bool isHeld() const { return m_fd >= 0; }
    void release();

private:
    int m_fd = -1;
};

} // namespace k9
