#pragma once

// Values between the program and the engine's own forms (src/data only): a value bound to a
// statement's parameter, a column read back, and a stored date-time read from the engine's
// UTF-8 bytes.

#include <QDateTime>
#include <QVariant>

struct sqlite3_stmt;

namespace k9 {

// Binds a value already in its stored form (toStorage) to parameter `index`; the engine's code.
int bindValue(sqlite3_stmt *stmt, int index, const QVariant &stored);

// The current row's column as stored: an integer, a float, a text, bytes; NULL a null QVariant.
QVariant storedColumn(sqlite3_stmt *stmt, int column);

// storedDateTime() of a stored text given as its UTF-8 bytes, read where the engine keeps them
// (no QString made for a date in its usual form).
QDateTime storedDateTimeUtf8(const char *text, qsizetype size);

} // namespace k9
