/*
 * Converts values between the program's types (QVariant holding bool, QDate, QDateTime, Money,
 * text or numbers) and the forms SQLite keeps, according to each column's FieldType. storedValue
 * is the strict path: an empty optional means rejected, and a null QVariant means store NULL.
 * toStorage(type, …) instead falls back to the type-blind conversion. fromStorage and the stored*
 * readers go the other way and read NULL as each type's empty value. Dates and date-times are
 * stored as fixed ISO text and read back by hand-written parsers. A per-thread cache of each day's
 * UTC offset keeps row-by-row date-time reading cheap.
 */
#include "data/Storage.h"

#include "data/EngineValues.h"

#include <QDateTime>

#include <limits>
#include <unordered_map>

namespace k9 {

namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
} // namespace

QVariant toStorage(const QVariant &value)
{
    // An invalid or null value, or an invalid date, is stored as NULL.
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? QVariant(d.toString(kDateFormat)) : QVariant();
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.isValid() ? QVariant(dt.toString(kDateTimeFormat)) : QVariant();
    }
    default:
        break;
    }
    // Money is checked after the switch because it is a custom metatype with no fixed id.
    if (value.metaType() == QMetaType::fromType<Money>())
        return QVariant::fromValue<qlonglong>(value.value<Money>().raw());
    return value;
}

namespace {

bool isIntegral(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isFloating(const QVariant &v)
{
    return v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float;
}

bool isText(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QString;
}

bool isMoney(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Money>();
}

QString typeName(FieldType type)
{
    switch (type) {
    case FieldType::String:
    case FieldType::Memo: return QStringLiteral("texto");
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc: return QStringLiteral("entero");
    case FieldType::Boolean: return QStringLiteral("lógico");
    case FieldType::Money: return QStringLiteral("moneda");
    case FieldType::Float: return QStringLiteral("número");
    case FieldType::Date: return QStringLiteral("fecha");
    case FieldType::DateTime: return QStringLiteral("fecha y hora");
    case FieldType::Blob: return QStringLiteral("binario");
    }
    return QString();
}

} // namespace

std::optional<QVariant> storedValue(FieldType type, const QVariant &value)
{
    // A null result means store NULL, while nullopt means refuse the value.
    if (!value.isValid() || value.isNull())
        return QVariant();
    const bool text = isText(value);
    // Blank text stores NULL in any non-text column, so "  " in a Date column empties it rather
    // than failing.
    if (text && type != FieldType::String && type != FieldType::Memo && value.toString().trimmed().isEmpty())
        return QVariant();
    // Bytes go only into Blob columns.
    if (value.metaType().id() == QMetaType::QByteArray && type != FieldType::Blob)
        return std::nullopt;
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        if (isMoney(value))
            return QVariant(value.value<Money>().toShortString());
        // Passing through toStorage stores a bool as "1" or "0" and a date as "yyyy-MM-dd" text.
        return QVariant(toStorage(value).toString());
    case FieldType::Money:
        if (isMoney(value))
            return QVariant::fromValue<qlonglong>(value.value<Money>().raw());
        if (text) {
            const auto m = Money::parse(value.toString().trimmed());
            return m ? std::optional<QVariant>(QVariant::fromValue<qlonglong>(m->raw())) : std::nullopt;
        }
        if (isFloating(value))
            return QVariant::fromValue<qlonglong>(Money::fromDouble(value.toDouble()).raw());
        // An integer counts as whole currency units.
        if (isIntegral(value))
            return QVariant::fromValue<qlonglong>(Money::fromUnits(value.toLongLong()).raw());
        return std::nullopt;
    case FieldType::Boolean:
        // Any nonzero number is true: 5 stores 1. As text, only "1", "0", "true" and "false" in
        // any case are accepted, so "yes" is refused.
        if (value.metaType().id() == QMetaType::Bool || isIntegral(value))
            return QVariant(value.toLongLong() != 0 ? 1 : 0);
        if (text) {
            const QString t = value.toString().trimmed();
            if (t == u"1" || t.compare(u"true", Qt::CaseInsensitive) == 0)
                return QVariant(1);
            if (t == u"0" || t.compare(u"false", Qt::CaseInsensitive) == 0)
                return QVariant(0);
        }
        return std::nullopt;
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc: {
        if (isIntegral(value))
            return QVariant(value.toLongLong());
        if (value.metaType().id() == QMetaType::Bool)
            return QVariant(value.toBool() ? 1 : 0);
        if (isMoney(value))
            return QVariant::fromValue<qlonglong>(value.value<Money>().truncatedUnits());
        if (isFloating(value)) {
            const double d = value.toDouble();
            // Only whole values pass: 3.0 stores 3, while 3.5 is refused.
            if (d != static_cast<double>(static_cast<qlonglong>(d)))
                return std::nullopt; // a fraction would be cut
            return QVariant(static_cast<qlonglong>(d));
        }
        bool ok = false;
        // Text such as " 42 " stores 42, while "4x" fails. Any other type, such as a date, leaves
        // ok false and is refused.
        const qlonglong n = text ? value.toString().trimmed().toLongLong(&ok) : 0;
        return ok ? std::optional<QVariant>(QVariant(n)) : std::nullopt;
    }
    case FieldType::Float: {
        if (isMoney(value))
            return QVariant(value.value<Money>().toDouble());
        if (isIntegral(value) || isFloating(value))
            return QVariant(value.toDouble());
        bool ok = false;
        const double d = text ? value.toString().trimmed().toDouble(&ok) : 0;
        return ok ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }
    case FieldType::Date:
        if (value.metaType().id() == QMetaType::QDateTime)
            return toStorage(QVariant(value.toDateTime().date()));
        if (value.metaType().id() == QMetaType::QDate)
            return toStorage(value);
        if (text) {
            const QString t = value.toString().trimmed();
            // Exactly ten characters are read as a date. Longer text is read as a date-time and
            // keeps only its date.
            const QDate d = t.size() == 10 ? storedDate(t) : storedDateTime(t).date();
            return d.isValid() ? std::optional<QVariant>(toStorage(QVariant(d))) : std::nullopt;
        }
        return std::nullopt;
    case FieldType::DateTime:
        // A date alone becomes midnight at the start of that day.
        if (value.metaType().id() == QMetaType::QDate)
            return toStorage(QVariant(value.toDate().startOfDay()));
        if (value.metaType().id() == QMetaType::QDateTime)
            return toStorage(value);
        if (text) {
            const QDateTime dt = storedDateTime(value.toString().trimmed());
            return dt.isValid() ? std::optional<QVariant>(toStorage(QVariant(dt))) : std::nullopt;
        }
        return std::nullopt;
    case FieldType::Blob:
        if (value.metaType().id() == QMetaType::QByteArray)
            return value;
        return std::nullopt;
    }
    return std::nullopt;
}

// The value is shown through QVariant::toString, and the type by its Spanish name.
Status conversionError(const QString &field, FieldType type, const QVariant &value)
{
    return Status::failure(QStringLiteral("El valor \"") + value.toString() + QStringLiteral("\" no es válido para el campo ")
                           + field + QStringLiteral(" (") + typeName(type) + u')');
}

// Falls back to the type-blind form when conversion fails, so "abc" for an Integer column is still
// stored as the text "abc".
QVariant toStorage(FieldType type, const QVariant &value)
{
    if (const auto stored = storedValue(type, value))
        return *stored;
    return toStorage(value);
}

// NULL returns an invalid QVariant for every type.
QVariant fromStorage(FieldType type, const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull())
        return QVariant();
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return stored.toString();
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
        return stored.toLongLong();
    case FieldType::Boolean:
        return storedBoolean(stored);
    case FieldType::Money:
        return QVariant::fromValue(storedMoney(type, stored));
    case FieldType::Float:
        return stored.toDouble();
    case FieldType::Date:
        return storedDate(stored);
    case FieldType::DateTime:
        return storedDateTime(stored);
    case FieldType::Blob:
        // Blob values are returned as stored, with no conversion.
        return stored; // bytes as bytes; anything else as stored, so that a reader can tell
    }
    return stored;
}

QString storedText(const QVariant &stored)
{
    return stored.isNull() ? QString() : stored.toString();
}

qint64 storedInteger(FieldType type, const QVariant &stored)
{
    if (stored.isNull())
        return 0;
    // Money loses its fraction through truncatedUnits. A Float is cast with truncation toward
    // zero, so 2.9 gives 2 and -2.9 gives -2.
    if (type == FieldType::Money)
        return Money::fromRaw(stored.toLongLong()).truncatedUnits();
    if (type == FieldType::Float)
        return static_cast<qint64>(stored.toDouble());
    return stored.toLongLong();
}

Money storedMoney(FieldType type, const QVariant &stored)
{
    if (stored.isNull())
        return Money();
    if (type == FieldType::Money)
        return Money::fromRaw(stored.toLongLong());
    if (type == FieldType::Float)
        return Money::fromDouble(stored.toDouble());
    // Text in a non-money column is parsed, and unparsable text counts as zero.
    if (stored.metaType().id() == QMetaType::QString)
        return Money::parse(stored.toString()).value_or(Money());
    return Money::fromUnits(stored.toLongLong());
}

bool storedBoolean(const QVariant &stored)
{
    if (stored.isNull())
        return false;
    if (stored.metaType().id() == QMetaType::QString) {
        const QString s = stored.toString().trimmed();
        // Only empty text, "0" or "false" count as false; any other text, "no" included, is true.
        return !(s.isEmpty() || s == u"0" || s.compare(u"false", Qt::CaseInsensitive) == 0);
    }
    return stored.toLongLong() != 0;
}

double storedFloat(FieldType type, const QVariant &stored)
{
    if (stored.isNull())
        return 0.0;
    if (type == FieldType::Money)
        return Money::fromRaw(stored.toLongLong()).toDouble();
    return stored.toDouble();
}

namespace {

// Digits at s[from, from + n) as a number; -1 when any is not a digit. `s` is a QStringView,
// or a QLatin1StringView over a column's ASCII bytes read in place.
template <typename View>
int digitsAt(View s, qsizetype from, int n)
{
    // For "07", n is 2 and v goes 0, 7, so it returns 7. Any non-digit returns -1 at once.
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const char16_t c = s[from + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// "yyyy-MM-dd" at the start of `s`, read without the general date parser (lists read it
// once per row).
template <typename View>
QDate isoDate(View s)
{
    // Only the first ten characters are looked at; anything after them is ignored. Digits that
    // form an impossible month or day give an invalid QDate.
    if (s.size() < 10 || s[4].unicode() != u'-' || s[7].unicode() != u'-')
        return QDate();
    const int y = digitsAt(s, 0, 4);
    const int m = digitsAt(s, 5, 2);
    const int d = digitsAt(s, 8, 2);
    return y < 0 || m < 0 || d < 0 ? QDate() : QDate(y, m, d);
}

// The local date-time of a stored date and time. Making one in local time asks the system
// for the zone's rules each time, which costs more than reading the whole row; a list of
// thousands of rows spans few days, so each day's offset from UTC is asked once and the
// moment is made with it (the same instant, date and time). A day on which the offset
// changes is made in local time.
QDateTime localDateTime(const QDate &date, const QTime &time)
{
    // thread_local makes a separate cache for each thread, so no lock is needed.
    thread_local std::unordered_map<qint64, int> offsets; // julian day -> seconds ahead of UTC
    // INT_MIN serves as the marker because no real UTC offset has that value.
    constexpr int kMixed = std::numeric_limits<int>::min(); // the offset changes that day
    const qint64 day = date.toJulianDay();
    auto it = offsets.find(day);
    if (it == offsets.end()) {
        // Clearing the whole cache at 4096 days keeps its size bounded.
        if (offsets.size() >= 4096)
            offsets.clear();
        // Offsets are compared at 00:00 and 23:59:59; if they differ, the day has a change of
        // offset.
        const int first = QDateTime(date, QTime(0, 0)).offsetFromUtc();
        const int last = QDateTime(date, QTime(23, 59, 59)).offsetFromUtc();
        it = offsets.emplace(day, first == last ? first : kMixed).first;
    }
    if (it->second == kMixed)
        return QDateTime(date, time);
    // Uses a fixed offset rather than a local-time spec; the instant, date and time are the same.
    return QDateTime(date, time, Qt::OffsetFromUTC, it->second);
}

} // namespace

QDate storedDate(const QVariant &stored)
{
    if (stored.isNull())
        return QDate();
    // A date-time text gives its date, since only the first ten characters are read.
    return isoDate(stored.toString());
}

namespace {

template <typename View>
QDateTime dateTimeOf(View s)
{
    // Ten characters or fewer mean a bare date, returned at the start of its day; an unreadable
    // one gives an invalid result.
    if (s.size() <= 10)
        return isoDate(s).startOfDay();
    // The fast path needs "yyyy-MM-dd HH:mm:ss" with its separators in place. Anything from 11 to
    // 18 characters, or with other separators, goes to the general parser on its first nineteen
    // characters.
    if (s.size() >= 19 && s[10].unicode() == u' ' && s[13].unicode() == u':' && s[16].unicode() == u':') {
        const QDate date = isoDate(s);
        const int h = digitsAt(s, 11, 2);
        const int m = digitsAt(s, 14, 2);
        const int sec = digitsAt(s, 17, 2);
        const QTime time = h < 0 || m < 0 || sec < 0 ? QTime() : QTime(h, m, sec);
        return date.isValid() && time.isValid() ? localDateTime(date, time) : QDateTime();
    }
    return QDateTime::fromString(s.left(19).toString(), kDateTimeFormat);
}

} // namespace

QDateTime storedDateTime(const QVariant &stored)
{
    if (stored.isNull())
        return QDateTime();
    const QString s = stored.toString();
    return dateTimeOf(QStringView(s));
}

QDateTime storedDateTimeUtf8(const char *text, qsizetype size)
{
    // Any byte of 0x80 or above means non-ASCII UTF-8, so the text is decoded in full.
    for (qsizetype i = 0; i < size; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return storedDateTime(QVariant(QString::fromUtf8(text, size)));
    // Pure ASCII reads the same as Latin-1, so the bytes are parsed in place without building a
    // QString.
    return dateTimeOf(QLatin1StringView(text, size));
}

} // namespace k9
