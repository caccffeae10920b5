/*
 * Turns what a user types into search criteria: a range over an index by field type, a word filter
 * matched in memory, and an SQL LIKE condition over the fields a table's ".SQL" definition file
 * names. Numbers are read with the regional separators, and dates with parseDate and then
 * d/M/yyyy. parseQueryWords and queryCondition work as a pair: the first marks which words join
 * with AND, the second turns each word into one LIKE over all the definition fields joined into
 * one text.
 */
#include "queries/SearchRules.h"

#include "core/Money.h"
#include "core/Regional.h"
#include "data/Storage.h"
#include "data/TextCollation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <limits>

namespace k9 {

namespace {

// Width added to the typed integer to end its range.
constexpr qint64 kIntegerSpan = 1410065407;
// Width added to a typed float or money amount to end its range.
constexpr double kFloatSpan = 99999999999999.0;
constexpr qint64 kInt32Max = std::numeric_limits<qint32>::max();

// Example with '.' for thousands and ',' for decimals: "1.234,5" becomes "1234.5" and then 1234.5.
std::optional<double> parseNumber(QString text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const RegionalSettings &r = regional();
    text.remove(r.thousandsSeparator);
    text.replace(r.decimalSeparator, u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> parseInteger(QString text)
{
    text = text.trimmed();
    // Only the thousands separator is removed; empty text or text with a decimal part fails
    // toLongLong and gives nullopt.
    text.remove(regional().thousandsSeparator);
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QDate parseTypedDate(const QString &text)
{
    QDate d = parseDate(text);
    if (!d.isValid())
        d = QDate::fromString(text.trimmed(), QStringLiteral("d/M/yyyy"));
    return d;
}

} // namespace

std::optional<IndexRange> indexRangeFor(FieldType type, const QString &typed)
{
    switch (type) {
    case FieldType::String:
    case FieldType::Memo: {
        // The range runs from the upper-cased text to the character after its first letter: "ABC"
        // gives "ABC" to "B".
        const QString from = typed.toUpper();
        if (from.isEmpty())
            return std::nullopt;
        const QString to(QChar(static_cast<char16_t>(from.at(0).unicode() + 1)));
        return IndexRange{from, to};
    }
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc: {
        const std::optional<qint64> n = parseInteger(typed);
        if (!n)
            return std::nullopt;
        // Saturates at the qint64 maximum instead of overflowing.
        qint64 to = *n > std::numeric_limits<qint64>::max() - kIntegerSpan ? std::numeric_limits<qint64>::max()
                                                                           : *n + kIntegerSpan;
        // A value within 32 bits keeps its end within 32 bits: 1000000000 gives 2410065407, capped
        // to 2147483647.
        if (*n <= kInt32Max)
            to = qMin(to, kInt32Max);
        return IndexRange{*n, to};
    }
    case FieldType::Float: {
        const std::optional<double> x = parseNumber(typed);
        if (!x)
            return std::nullopt;
        return IndexRange{*x, *x + kFloatSpan};
    }
    case FieldType::Money: {
        const std::optional<double> x = parseNumber(typed);
        // Amounts beyond 9e14 in magnitude give no range before any conversion to Money.
        if (!x || std::abs(*x) > 9e14)
            return std::nullopt;
        const Money from = Money::fromDouble(*x);
        const Money span = Money::fromDouble(kFloatSpan);
        // The end saturates at the qint64 maximum, like the integer case.
        const qint64 to = from.raw() > std::numeric_limits<qint64>::max() - span.raw()
                              ? std::numeric_limits<qint64>::max()
                              : from.raw() + span.raw();
        // The bounds are raw Money values, to compare with the raw stored amounts.
        return IndexRange{QVariant::fromValue<qlonglong>(from.raw()), QVariant::fromValue<qlonglong>(to)};
    }
    case FieldType::Date:
    case FieldType::DateTime: {
        const QDate d = parseTypedDate(typed);
        if (!d.isValid())
            return std::nullopt;
        // Every date range ends on this fixed last date.
        const QDate end(6000, 12, 31);
        if (type == FieldType::Date)
            return IndexRange{toStorage(QVariant(d)), toStorage(QVariant(end))};
        // A date-time compares as its text: the bare date sorts before every time of that day.
        return IndexRange{toStorage(QVariant(d)), toStorage(QVariant(QDateTime(end, QTime(23, 59, 59))))};
    }
    case FieldType::Boolean:
    // Boolean and Blob fields get no range.
    case FieldType::Blob: break;
    }
    return std::nullopt;
}

WordFilter WordFilter::parse(const QString &text)
{
    WordFilter filter;
    // ",," anywhere in the text makes every word required within one field; otherwise any word in
    // any field matches.
    const QString upper = text.toUpper();
    filter.allInOneField = upper.contains(QStringLiteral(",,"));
    for (QString word : upper.split(u',')) {
        // Asterisks are removed wherever they are, so "AB*" searches for "AB".
        word.remove(u'*');
        word = word.trimmed();
        if (word.isEmpty())
            continue;
        filter.words << word;
        // Words beyond kMaxWords non-empty ones are ignored.
        if (filter.words.size() == kMaxWords)
            break;
    }
    return filter;
}

bool WordFilter::matches(const QStringList &fields) const
{
    // No words match every row.
    if (words.isEmpty())
        return true;
    if (allInOneField) {
        for (const QString &field : fields) {
            bool all = true;
            for (const QString &word : words) {
                // Words are upper-cased but contains compares case-sensitively, so the fields must
                // be given upper-cased to match.
                if (!field.contains(word)) {
                    all = false;
                    break;
                }
            }
            if (all)
                return true;
        }
        return false;
    }
    for (const QString &field : fields)
        for (const QString &word : words)
            if (field.contains(word))
                return true;
    return false;
}

QString queryDefinitionFile(const QString &dir, const QString &table)
{
    // An empty directory or table name gives an empty path, as does a directory with no matching
    // file.
    if (dir.isEmpty() || table.isEmpty())
        return QString();
    const QDir d(dir);
    const QString exact = d.filePath(table + QStringLiteral(".SQL"));
    if (QFileInfo(exact).isFile())
        return exact;
    // Names written on another system may differ in case.
    const QString wanted = table + QStringLiteral(".sql");
    for (const QString &name : d.entryList(QDir::Files))
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return d.filePath(name);
    return QString();
}

QStringList readQueryDefinition(const QString &file, const QList<FieldInfo> &fields)
{
    QStringList out;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QTextStream in(&f);
    while (!in.atEnd()) {
        // One field name per line; blank lines are skipped.
        const QString name = in.readLine().trimmed();
        if (name.isEmpty())
            continue;
        for (const FieldInfo &field : fields) {
            // Names match ignoring case but are kept in the table's spelling, in the file's order;
            // Blob fields and unknown names are dropped, and a repeated name is kept once.
            if (field.name.compare(name, Qt::CaseInsensitive) == 0 && field.type != FieldType::Blob) {
                if (!out.contains(field.name))
                    out << field.name;
                break;
            }
        }
    }
    return out;
}

QList<QueryWord> parseQueryWords(const QString &text)
{
    QString clean = text.toUpper();
    clean.remove(u'*');
    QList<QueryWord> words;
    bool doubleComma = false;
    const QStringList pieces = clean.split(u',');
    // Example: "A,,B,C" splits into "A", "", "B", "C", giving A, then B joined with AND, then C
    // joined with OR.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString word = pieces[i].trimmed();
        if (word.isEmpty()) {
            // An empty piece between two commas: the next word joins with AND.
            if (i > 0)
                doubleComma = true;
            continue;
        }
        // The first word never joins with AND, whatever comes before it.
        words << QueryWord{word, !words.isEmpty() && doubleComma};
        doubleComma = false;
    }
    return words;
}

SqlCondition queryCondition(const QStringList &definitionFields, const QList<QueryWord> &words)
{
    SqlCondition condition;
    if (definitionFields.isEmpty() || words.isEmpty())
        return condition;
    QStringList joined;
    for (const QString &field : definitionFields)
        joined << QStringLiteral("ifnull(") + quoteIdentifier(field) + QStringLiteral(", '')");
    // The fields are joined without a separator, so a word can match across the boundary between
    // two fields.
    const QString haystack = QStringLiteral("k9_upper(") + joined.join(QStringLiteral(" || ")) + u')';
    QString sql;
    for (qsizetype i = 0; i < words.size(); ++i) {
        // AND and OR are mixed without parentheses, so SQL precedence applies: "A OR B AND C"
        // means A OR (B AND C).
        if (i > 0)
            sql += words[i].andWithPrevious ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
        sql += QStringLiteral(" (") + haystack + QStringLiteral(" LIKE ? ESCAPE '\\' ) ");
        // escapeLike makes '%' and '_' in the word literal, and the surrounding '%' let it match
        // anywhere.
        condition.values << u'%' + escapeLike(words[i].word) + u'%';
    }
    condition.sql = sql;
    return condition;
}

} // namespace k9
