#include "data/Query.h"

#include "data/EngineValues.h"
#include "data/Statement.h"
#include "data/Storage.h"

#include <QHash>

#include <sqlite3.h>

namespace k9 {

Status engineFailure(sqlite3 *db)
{
    return Status::failure(QString::fromUtf8(sqlite3_errmsg(db)));
}

Status runStatement(Statement &statement, const BoundValues &values, bool &hasRow, bool &firstPending)
{
    sqlite3_stmt *stmt = statement.handle();
    // A kept statement may still carry the previous run's values; once cleared, any parameter not
    // given below binds as NULL.
    sqlite3_clear_bindings(stmt);
    for (const auto &[name, value] : values) {
        const int index = sqlite3_bind_parameter_index(stmt, name.constData());
        // An index of 0 means the statement has no parameter of that name, so the run fails before
        // stepping.
        if (index == 0)
            return Status::failure(QStringLiteral("La consulta no tiene el parámetro ") + QString::fromUtf8(name));
        if (bindValue(stmt, index, value) != SQLITE_OK)
            return engineFailure(statement.db());
    }
    // A statement that returns no rows is complete after this single step. A first row is kept for
    // stepRow rather than dropped.
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        hasRow = true;
        firstPending = true;
    } else if (rc != SQLITE_DONE) {
        const Status failure = engineFailure(statement.db());
        // Resetting after a failed step leaves the statement free to be bound and run again.
        sqlite3_reset(stmt);
        return failure;
    }
    return Status::ok();
}

bool stepRow(Statement *stmt, bool &hasRow, bool &firstPending, Status &status)
{
    // runStatement already stepped onto the first row, so the first call answers true without
    // stepping.
    if (firstPending) {
        firstPending = false;
        return true;
    }
    // Once the end or a failure has cleared hasRow, later calls answer false without touching the
    // engine.
    if (!hasRow || !stmt)
        return false;
    const int rc = sqlite3_step(stmt->handle());
    if (rc == SQLITE_ROW)
        return true;
    hasRow = false;
    if (rc != SQLITE_DONE)
        status = engineFailure(stmt->db());
    // Resetting at the end lets the statement drop its read lock while it is still held.
    sqlite3_reset(stmt->handle());
    return false;
}

int bindValue(sqlite3_stmt *stmt, int index, const QVariant &stored)
{
    // Both an invalid QVariant and a null one bind as SQL NULL.
    if (!stored.isValid() || stored.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (stored.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Every integer kind, bool included, goes in as a 64-bit integer, so true is stored as 1.
        return sqlite3_bind_int64(stmt, index, stored.toLongLong());
    case QMetaType::ULongLong:
        // The unsigned value is cast to the engine's signed 64-bit integer.
        return sqlite3_bind_int64(stmt, index, sqlite3_int64(stored.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, stored.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = stored.toByteArray();
        // SQLITE_TRANSIENT makes the engine copy the bytes, which it needs because `bytes` dies on
        // return.
        return sqlite3_bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        // Every other type is bound as the UTF-8 of its toString(). The size passed is in bytes:
        // "ñ" counts as 2.
        const QByteArray text = stored.toString().toUtf8();
        return sqlite3_bind_text64(stmt, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    }
}

Query::Query(Database &db) : m_db(db) {}

Query::~Query()
{
    finish();
}

void Query::finish()
{
    if (m_stmt)
        sqlite3_reset(m_stmt->handle());
    m_hasRow = false;
    m_firstPending = false;
}

Status Query::prepare(const QString &sql)
{
    finish();
    // The statement is dropped before asking for a new one. A statement still held here counts as
    // in use, so keeping it would make the same text come back as a fresh preparation.
    m_stmt.reset();
    m_bound.clear();
    m_stmt = m_db.statement(sql, m_status);
    return m_status;
}

void Query::bind(const QString &name, const QVariant &value)
{
    QByteArray key = name.toUtf8();
    // "code" and ":code" name the same parameter.
    if (!key.startsWith(':'))
        key.prepend(':');
    for (auto &[k, v] : m_bound) {
        // Binding a name a second time replaces its value instead of adding a second entry.
        if (k == key) {
            v = toStorage(value);
            return;
        }
    }
    m_bound.append({key, toStorage(value)});
}

Status Query::exec()
{
    finish();
    // Cleared first so that a failed run reports no changes.
    m_changes = 0;
    if (!m_stmt)
        return m_status = Status::failure(QStringLiteral("La consulta no está preparada"));
    if (Status s = runStatement(*m_stmt, m_bound, m_hasRow, m_firstPending); !s)
        return m_status = s;
    // sqlite3_changes and sqlite3_last_insert_rowid are per-connection figures, read right after
    // the step.
    m_changes = sqlite3_changes(m_stmt->db());
    m_lastId = sqlite3_last_insert_rowid(m_stmt->db());
    return m_status = Status::ok();
}

Status Query::run(const QString &sql, const QVariantMap &values)
{
    if (Status s = prepare(sql); !s)
        return s;
    // The map's order does not matter, because every value is bound by name.
    for (auto it = values.begin(); it != values.end(); ++it)
        bind(it.key(), it.value());
    return exec();
}

bool Query::next()
{
    return stepRow(m_stmt.get(), m_hasRow, m_firstPending, m_status);
}

int Query::columnIndex(const QString &column) const
{
    return m_stmt ? m_stmt->column(column) : -1;
}

QVariant Query::value(int column) const
{
    // Before the first next() and after the last row there is no current row.
    if (!m_hasRow || m_firstPending || !m_stmt || column < 0 || column >= m_stmt->columnCount())
        return QVariant();
    return storedColumn(m_stmt->handle(), column);
}

QString Query::text(const QString &column) const
{
    return storedText(value(column));
}

qint64 Query::integer(const QString &column) const
{
    return storedInteger(FieldType::Integer, value(column));
}

Money Query::money(const QString &column) const
{
    return storedMoney(FieldType::Money, value(column));
}

bool Query::boolean(const QString &column) const
{
    return storedBoolean(value(column));
}

double Query::number(const QString &column) const
{
    return storedFloat(FieldType::Float, value(column));
}

QDate Query::date(const QString &column) const
{
    return storedDate(value(column));
}

QDateTime Query::dateTime(const QString &column) const
{
    return storedDateTime(value(column));
}

QByteArray Query::blob(const QString &column) const
{
    const QVariant v = value(column);
    // A NULL column gives an empty QByteArray.
    return v.isNull() ? QByteArray() : v.toByteArray();
}

} // namespace k9

namespace k9 {

Status insertRow(Database &db, const QString &table, const FieldValues &values, qint64 *rowId)
{
    // The table name is written into the SQL text rather than bound, so it is checked first.
    if (!isIdentifier(table))
        return Status::failure(QStringLiteral("Nombre de tabla no válido: ") + table);
    // Each value converted to its column's declared type, as Table::setValue does.
    QHash<QString, FieldType> types;
    {
        // This Query is scoped to the block so that its statement is reset and released before the
        // INSERT runs.
        Query info(db);
        if (Status s = info.run(QStringLiteral("SELECT name, type FROM pragma_table_info(:table)"),
                                {{QStringLiteral(":table"), table}});
            !s)
            return s;
        while (info.next())
            types.insert(info.text(QStringLiteral("name")).toUpper(), fieldTypeFromDeclared(info.text(QStringLiteral("type"))));
    }
    QStringList names;
    QStringList marks;
    QVariantMap bound;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const auto &[field, value] = values[i];
        if (!isIdentifier(field))
            return Status::failure(QStringLiteral("Nombre de campo no válido: ") + field);
        QVariant stored = value;
        // A field with no matching column keeps its value as given.
        if (const auto type = types.constFind(field.toUpper()); type != types.cend()) {
            const auto converted = storedValue(*type, value);
            if (!converted)
                return conversionError(field, *type, value);
            stored = *converted;
        }
        names << quoteIdentifier(field);
        // Marks go by position (:v0, :v1, …), so field names never have to be valid parameter
        // names.
        const QString mark = QStringLiteral(":v%1").arg(i);
        marks << mark;
        bound.insert(mark, stored);
    }
    // With no fields, "()" would not parse, so the row is inserted with DEFAULT VALUES.
    const QString sql = names.isEmpty()
                            ? QStringLiteral("INSERT INTO ") + quoteIdentifier(table) + QStringLiteral(" DEFAULT VALUES")
                            : QStringLiteral("INSERT INTO ") + quoteIdentifier(table) + QStringLiteral(" (")
                                  + names.join(u", ") + QStringLiteral(") VALUES (") + marks.join(u", ") + u')';
    Query q(db);
    Status s = q.run(sql, bound);
    // rowId is written only after a successful run.
    if (s && rowId)
        *rowId = q.lastInsertId();
    return s;
}

} // namespace k9
