#pragma once

// Helpers shared by the fuzz targets: the input as text, as a file, and as a few small numbers.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace k9fuzz {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

inline QString utf8(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// Takes the first byte of the input as a small number (0 when the input is empty).
inline uint8_t takeByte(const uint8_t *&data, size_t &size)
{
    if (size == 0)
        return 0;
    const uint8_t b = *data;
    ++data;
    --size;
    return b;
}

// Writes the input to one file of this process and returns its path, so that the loaders that
// read a file are fuzzed with their own reading and decoding.
QString writeInputFile(const QByteArray &content, const QString &suffix);

} // namespace k9fuzz
