#pragma once

#include "core/Money.h"
#include "data/Schema.h"

#include <QVariant>

#include <optional>

namespace k9 {

// What a value becomes in SQLite: Money its raw ten-thousandths, bool 0/1, QDate
// "yyyy-MM-dd", QDateTime "yyyy-MM-dd HH:mm:ss", an invalid date NULL. Other values as they are.
QVariant toStorage(const QVariant &value);
// The same for a value bound for a field of a known type (a text "12,5" for a money field,
// say, is read as an amount). A value that does not convert is left as it is: as a search
// key it then finds nothing.
QVariant toStorage(FieldType type, const QVariant &value);

// The stored form of a value written into a field of a known type, or nothing when the value
// does not convert to that type: a text that is not an amount (money), not a whole number
// (integers) or not a date; a fraction for an integer field; bytes for anything but a blob.
// An empty text is NULL in every field that is not text. A whole number written into a
// money field is an amount of units, as for a double.
std::optional<QVariant> storedValue(FieldType type, const QVariant &value);
// The error for a value that storedValue() refused, with the field's name.
Status conversionError(const QString &field, FieldType type, const QVariant &value);

// A stored value read back as the field's type: Money, bool, QDate, QDateTime, QByteArray,
// qlonglong, double or QString. NULL stays an invalid QVariant.
QVariant fromStorage(FieldType type, const QVariant &stored);

// Typed readings of a stored value; NULL reads as zero, false, empty or a null date.
QString storedText(const QVariant &stored);
qint64 storedInteger(FieldType type, const QVariant &stored);
Money storedMoney(FieldType type, const QVariant &stored);
bool storedBoolean(const QVariant &stored);
double storedFloat(FieldType type, const QVariant &stored);
QDate storedDate(const QVariant &stored);
QDateTime storedDateTime(const QVariant &stored);

} // namespace k9
