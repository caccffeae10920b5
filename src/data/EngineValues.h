#pragma once

// Values between the program and the engine's own forms (src/data only): a value bound to a
// statement's parameter, a column read back, and a stored date-time read from the engine's
// UTF-8 bytes.

#include "data/Status.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace k9 {

class Statement;

// The engine's message for the last failure on `db`.
Status engineFailure(sqlite3 *db);

// Values bound to a statement's named parameters (":code"), in their stored forms.
using BoundValues = QList<QPair<QByteArray, QVariant>>;

// Clears the statement's bindings, binds `values` and steps it once. A first row waits for
// stepRow (`hasRow`, `firstPending`); a failure resets the statement.
Status runStatement(Statement &stmt, const BoundValues &values, bool &hasRow, bool &firstPending);
// The next row of a statement run by runStatement: the waiting first row, then one step each.
// False at the end and on a failure (kept in `status`); the statement is then reset.
bool stepRow(Statement *stmt, bool &hasRow, bool &firstPending, Status &status);

// Binds a value already in its stored form (toStorage) to parameter `index`; the engine's code.
int bindValue(sqlite3_stmt *stmt, int index, const QVariant &stored);

// The current row's column as stored: an integer, a float, a text, bytes; NULL a null QVariant.
QVariant storedColumn(sqlite3_stmt *stmt, int column);

// storedDateTime() of a stored text given as its UTF-8 bytes, read where the engine keeps them
// (no QString made for a date in its usual form).
QDateTime storedDateTimeUtf8(const char *text, qsizetype size);

} // namespace k9
