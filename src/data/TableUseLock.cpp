/*
 * Holds a flock(2) lock on a table's marker file "<table>.uso" in the data directory for as long
 * as the object owns the descriptor. Moving hands the descriptor over and leaves the source at -1,
 * so only one object ever unlocks and closes it; acquire() and the destructor both go through
 * release().
 */
#include "data/TableUseLock.h"

#include "data/Schema.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace k9 {

TableUseLock::~TableUseLock()
{
    release();
}

TableUseLock::TableUseLock(TableUseLock &&other) noexcept : m_fd(other.m_fd)
{
    other.m_fd = -1;
}

TableUseLock &TableUseLock::operator=(TableUseLock &&other) noexcept
{
    if (this != &other) {
        // The lock this object held is dropped before it takes over the other's.
        release();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

QString TableUseLock::markerFile(const QString &dir, const QString &table)
{
    return QDir(dir).filePath(table + QStringLiteral(".uso"));
}

Status TableUseLock::acquire(const QString &dir, const QString &table, Mode mode)
{
    // Releasing first means a failed acquire leaves nothing held.
    release();
    if (!isIdentifier(table))
        return Status::failure(QStringLiteral("Nombre de tabla no válido: ") + table);
    const QByteArray path = QFile::encodeName(markerFile(dir, table));
    // O_CREAT makes the marker on first use; O_CLOEXEC keeps child processes from inheriting the
    // descriptor and with it the lock.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return Status::failure(QStringLiteral("No se pudo abrir ") + QString::fromLocal8Bit(path) + QStringLiteral(": ")
                               + QString::fromLocal8Bit(std::strerror(errno)));
    int result = 0;
    // LOCK_NB makes a held lock fail at once instead of waiting; a call cut short by a signal is
    // tried again.
    do
        result = ::flock(fd, (mode == Mode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        // errno is saved before close(), which may overwrite it.
        const int error = errno;
        ::close(fd);
        // EWOULDBLOCK is the only error reported as the table being in use.
        if (error == EWOULDBLOCK)
            return Status::failure(QStringLiteral("La tabla ") + table + QStringLiteral(" está en uso."));
        return Status::failure(QString::fromLocal8Bit(std::strerror(error)));
    }
    m_fd = fd;
    return Status::ok();
}

void TableUseLock::release()
{
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace k9
