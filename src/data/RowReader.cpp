/*
 * Runs a statement through the same helpers as Query (runStatement, stepRow) but reads the current
 * row's columns by position, straight from the engine. Each reading handles its usual storage
 * class and NULL in place; any other class goes through storedColumn and the stored* conversions,
 * so the result matches Query's. The order of calls is run, then next before each row's readings,
 * with finish or destruction resetting the statement. storedColumn, which Query also uses, is
 * defined here.
 */
#include "data/RowReader.h"

#include "data/EngineValues.h"
#include "data/Statement.h"
#include "data/Storage.h"

#include <sqlite3.h>

namespace k9 {

RowReader::RowReader(Database &db) : m_db(db) {}

RowReader::~RowReader()
{
    finish();
}

void RowReader::finish()
{
    if (m_stmt)
        sqlite3_reset(m_stmt->handle());
    m_hasRow = false;
    m_firstPending = false;
}

Status RowReader::run(const QString &sql, const QVariantMap &values)
{
    // The previous run's statement is reset before another one is taken.
    finish();
    m_stmt = m_db.statement(sql, m_status);
    if (!m_status)
        return m_status;
    // A null statement with an ok status still fails the run instead of being dereferenced.
    if (!m_stmt)
        return m_status = Status::failure(QStringLiteral("La consulta no está preparada"));
    BoundValues bound;
    bound.reserve(values.size());
    for (auto it = values.begin(); it != values.end(); ++it) {
        // Names are normalized as Query::bind does, so "code" binds ":code".
        QByteArray name = it.key().toUtf8();
        if (!name.startsWith(':'))
            name.prepend(':');
        bound.append({name, toStorage(it.value())});
    }
    return m_status = runStatement(*m_stmt, bound, m_hasRow, m_firstPending);
}

bool RowReader::next()
{
    return stepRow(m_stmt.get(), m_hasRow, m_firstPending, m_status);
}

sqlite3_stmt *RowReader::rowAt(int column) const
{
    // While the first row is still pending, next() has not been called yet, so there is no current
    // row and the readings give empty values.
    if (!m_hasRow || m_firstPending || !m_stmt || column < 0 || column >= m_stmt->columnCount())
        return nullptr;
    return m_stmt->handle();
}

QVariant storedColumn(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_BLOB: {
        // The pointer is fetched before sqlite3_column_bytes so the size is that of the blob form
        // just fetched.
        const void *data = sqlite3_column_blob(stmt, column);
        return QVariant(QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(stmt, column)));
    }
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)));
    }
    default:
        // A null QVariant typed as QString: isNull() is true, so the stored* readings treat it as
        // NULL.
        return QVariant(QMetaType::fromType<QString>()); // NULL
    }
}

// The usual storage of each reading (a text, an integer, NULL) is read in place; anything
// else goes through the stored* readings, so both give what Query gives.
QString RowReader::text(int column) const
{
    sqlite3_stmt *stmt = rowAt(column);
    if (!stmt)
        return QString();
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                                 sqlite3_column_bytes(stmt, column));
    case SQLITE_NULL:
        return QString();
    default:
        // Integers, floats and blobs are converted by storedText.
        return storedText(storedColumn(stmt, column));
    }
}

qint64 RowReader::integer(int column) const
{
    sqlite3_stmt *stmt = rowAt(column);
    if (!stmt)
        return 0;
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(stmt, column);
    case SQLITE_NULL:
        return 0;
    default:
        return storedInteger(FieldType::Integer, storedColumn(stmt, column));
    }
}

Money RowReader::money(int column) const
{
    sqlite3_stmt *stmt = rowAt(column);
    if (!stmt)
        return Money();
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        // An integer column holds Money's raw units and is taken without conversion.
        return Money::fromRaw(sqlite3_column_int64(stmt, column));
    case SQLITE_NULL:
        return Money();
    default:
        return storedMoney(FieldType::Money, storedColumn(stmt, column));
    }
}

bool RowReader::boolean(int column) const
{
    sqlite3_stmt *stmt = rowAt(column);
    if (!stmt)
        return false;
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        // Any nonzero integer reads as true.
        return sqlite3_column_int64(stmt, column) != 0;
    case SQLITE_NULL:
        return false;
    default:
        return storedBoolean(storedColumn(stmt, column));
    }
}

QDateTime RowReader::dateTime(int column) const
{
    sqlite3_stmt *stmt = rowAt(column);
    if (!stmt)
        return QDateTime();
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_TEXT:
        // Parsed from the engine's UTF-8 bytes, without making a QString.
        return storedDateTimeUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                                  sqlite3_column_bytes(stmt, column));
    case SQLITE_NULL:
        return QDateTime();
    default:
        return storedDateTime(storedColumn(stmt, column));
    }
}

QByteArrayView RowReader::utf8(int column) const
{
    sqlite3_stmt *stmt = rowAt(column);
    if (!stmt)
        return {};
    // NULL has no text; an empty text is an empty string, not a null pointer.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    if (!text)
        return {};
    // The view points into the engine's row buffer and is good only until the statement steps or
    // resets.
    return QByteArrayView(text, sqlite3_column_bytes(stmt, column));
}

} // namespace k9
