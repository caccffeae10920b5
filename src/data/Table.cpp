/*
 * Keeps a cursor over one SQLite table through Qt SQL, without holding a result set open. open()
 * reads the columns and picks an order, either the primary key or a named index, always ending in
 * rowid. Each move runs a fresh single-row SELECT that compares against the current row's index
 * values and rowid. The range and the filter narrow every such query through appendScope(). Edits
 * are buffered in m_row, with m_modified marking touched columns; post() writes them and reads the
 * row back. Every move first cancels a pending edit or insert.
 */
#include "data/Table.h"

#include "data/Storage.h"

#include <QSqlError>
#include <QSqlQuery>

namespace k9 {

namespace {

// The last sort key and tie-breaker, so each row has one place in the order even when index values
// repeat.
const QString kRowId = QStringLiteral("rowid");

// Prefers the engine's own message and falls back to Qt's text when the driver gave none.
QString errorText(const QSqlQuery &q)
{
    const QSqlError e = q.lastError();
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

// Binds positionally in list order, so `values` must follow the order of the ? marks. On false,
// the caller reads the error from `q`.
bool execWith(QSqlQuery &q, const QString &sql, const QVariantList &values)
{
    if (!q.prepare(sql))
        return false;
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec();
}

// Lexicographic comparison of `fields` with `values`, NULL sorting before every value as
// SQLite orders it: (fields) > values, or < values; `orEqual` adds equality.
QString lexCompare(const QStringList &fields, const QVariantList &values, bool greater,
                   bool orEqual, QVariantList &bind)
{
    // Only as many fields as values are compared, so shorter values compare a prefix: fields (a,
    // b, rowid) with values (5) compare a alone.
    const qsizetype n = qMin(fields.size(), values.size());
    bool anyNull = false;
    for (qsizetype i = 0; i < n; ++i)
        anyNull = anyNull || values[i].isNull();
    // A `<` over several fields is kept off this path: a NULL in a later field of the row makes
    // the row comparison NULL and would drop rows that sort before. Example: fields (a, b), values
    // (1, 2), greater, not orEqual gives "((a, b) > (?, ?))" binding 1, 2.
    if (!anyNull && n > 0 && (greater || n == 1)) {
        // Row values use the index directly. With NULL-free values a row holding NULL in a
        // compared field is smaller, which is what `>` (and a single `<` with IS NULL) gives.
        QStringList marks;
        for (qsizetype i = 0; i < n; ++i) {
            marks << QStringLiteral("?");
            bind << values[i];
        }
        const QString lhs = u'(' + fields.mid(0, n).join(u", ") + u')';
        const QString op = greater ? (orEqual ? QStringLiteral(">=") : QStringLiteral(">"))
                                   : (orEqual ? QStringLiteral("<=") : QStringLiteral("<"));
        QString sql = lhs + u' ' + op + QStringLiteral(" (") + marks.join(u", ") + u')';
        if (!greater)
            sql = u'(' + sql + QStringLiteral(" OR ") + fields[0] + QStringLiteral(" IS NULL)");
        return u'(' + sql + u')';
    }
    // Expanded form, an OR of terms. Term i matches the first i fields with IS, so NULL matches
    // NULL, and lies strictly past on field i. The final term is full equality, kept only with
    // orEqual. Example: (a, b) > (1, NULL) gives "((a > ?) OR (a IS ? AND b IS NOT NULL))" binding
    // 1, 1.
    QStringList terms;
    for (qsizetype i = 0; i <= n; ++i) {
        const bool equalityTerm = i == n;
        if (equalityTerm && !orEqual)
            break;
        QStringList parts;
        QVariantList termBind;
        for (qsizetype j = 0; j < i; ++j) {
            parts << fields[j] + QStringLiteral(" IS ?");
            termBind << values[j];
        }
        if (!equalityTerm) {
            if (greater) {
                if (values[i].isNull()) {
                    parts << fields[i] + QStringLiteral(" IS NOT NULL");
                } else {
                    parts << fields[i] + QStringLiteral(" > ?");
                    termBind << values[i];
                }
            } else {
                if (values[i].isNull())
                    continue; // nothing sorts before NULL
                parts << u'(' + fields[i] + QStringLiteral(" < ? OR ") + fields[i] + QStringLiteral(" IS NULL)");
                termBind << values[i];
            }
        }
        // parts is empty only for the equality term with no fields, which becomes the always-true
        // "1".
        terms << (parts.isEmpty() ? QStringLiteral("1") : u'(' + parts.join(QStringLiteral(" AND ")) + u')');
        bind += termBind;
    }
    // No terms happens for (a) < (NULL), or for no fields without orEqual; "0" then matches
    // nothing.
    return terms.isEmpty() ? QStringLiteral("0") : u'(' + terms.join(QStringLiteral(" OR ")) + u')';
}

} // namespace

// Closes first so that columns, index and scope read for the old table are not kept.
void Table::setTableName(const QString &name)
{
    if (isActive())
        close();
    m_name = name;
}

void Table::setDatabase(std::shared_ptr<Database> db, const QString &schema)
{
    if (isActive())
        close();
    m_db = std::move(db);
    m_schema = schema;
}

// Does not open the table; with no schema set, it asks the database which schema holds the name.
bool Table::exists() const
{
    if (!m_db || !isIdentifier(m_name))
        return false;
    return m_schema.isEmpty() ? !m_db->schemaOf(m_name).isEmpty() : m_db->hasTable(m_name, m_schema);
}

// Order matters: resolve the schema, read the columns, set Browse, choose the primary-key order,
// then move to the first row. On any failure the table stays or becomes inactive.
Status Table::open()
{
    if (isActive())
        return Status::ok();
    if (!m_db)
        return Status::failure(QStringLiteral("La tabla ") + m_name + QStringLiteral(" no tiene base de datos"));
    if (!isIdentifier(m_name))
        return Status::failure(QStringLiteral("Nombre de tabla no válido: ") + m_name);
    // An explicit schema wins; otherwise the one found is kept in m_schema. close() does not clear
    // it, so a reopen uses it.
    QString schema = m_schema.isEmpty() ? m_db->schemaOf(m_name) : m_schema;
    if (schema.isEmpty() || !isIdentifier(schema) || !m_db->hasTable(m_name, schema))
        return Status::failure(QStringLiteral("No existe la tabla ") + m_name);
    m_schema = schema;

    QSqlQuery q(m_db->handle());
    // table_info rows carry the name in column 1, the declared type in 2 and the primary-key
    // position in 5.
    if (!q.exec(QStringLiteral("PRAGMA ") + quoteIdentifier(m_schema) + QStringLiteral(".table_info(")
                + quoteIdentifier(m_name) + u')'))
        return Status::failure(errorText(q));
    m_columns.clear();
    while (q.next()) {
        // The name may come back in another case than the caller wrote; keep the table's own.
        m_columns.append({q.value(1).toString(), fieldTypeFromDeclared(q.value(2).toString())});
    }
    q.finish();
    // Set before the ordering is chosen; if that fails, close() returns the table to Inactive.
    m_state = State::Browse;
    if (Status s = setIndex(QString()); !s) {
        close();
        return s;
    }
    first();
    return Status::ok();
}

// Name, database and schema survive, so open() can be called again.
void Table::close()
{
    m_state = State::Inactive;
    m_columns.clear();
    m_indexName.clear();
    m_indexFields.clear();
    m_indexCollations.clear();
    m_hasRange = false;
    m_rangeFrom.clear();
    m_rangeTo.clear();
    m_filter.clear();
    m_filterValues.clear();
    m_filterGiven.clear();
    clearRow();
    m_eof = m_bof = true;
}

// An empty name means primary-key order. Changing the index keeps the current row; since
// keyOfCurrent() reads from m_row, the next move continues from that row in the new order.
Status Table::setIndex(const QString &indexName)
{
    if (!isActive())
        return Status::failure(QStringLiteral("La tabla ") + m_name + QStringLiteral(" no está abierta"));
    QStringList fields;
    QStringList collations;
    QSqlQuery q(m_db->handle());
    if (indexName.isEmpty()) {
        if (!q.exec(QStringLiteral("PRAGMA ") + quoteIdentifier(m_schema) + QStringLiteral(".table_info(")
                    + quoteIdentifier(m_name) + u')'))
            return Status::failure(errorText(q));
        // Keyed by primary-key position, so pk b at 1 and a at 2 gives fields (b, a). A table with
        // no declared key gets no fields and is ordered by rowid alone.
        QMap<int, QString> pk;
        while (q.next())
            if (const int order = q.value(5).toInt(); order > 0)
                pk.insert(order, q.value(1).toString());
        fields = pk.values();
        // BINARY adds no COLLATE clause in indexColumns().
        collations = QStringList(fields.size(), QStringLiteral("BINARY"));
    } else {
        if (!isIdentifier(indexName))
            return Status::failure(QStringLiteral("Índice no válido: ") + indexName);
        // Only an index of this table will do.
        if (!execWith(q, QStringLiteral("SELECT 1 FROM ") + quoteIdentifier(m_schema)
                             + QStringLiteral(".sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE AND tbl_name = ? COLLATE NOCASE"),
                      {indexName, m_name})
            || !q.next())
            return Status::failure(QStringLiteral("No existe el índice ") + indexName + QStringLiteral(" en ") + m_name);
        q.finish();
        if (!q.exec(QStringLiteral("PRAGMA ") + quoteIdentifier(m_schema) + QStringLiteral(".index_xinfo(")
                    + quoteIdentifier(indexName) + u')'))
            return Status::failure(errorText(q));
        // index_xinfo gives the column name in column 2, the collation in 4 and the key flag in 5.
        while (q.next()) {
            if (q.value(5).toInt() != 1)
                continue; // the row id that ends every entry
            const QString field = q.value(2).toString();
            const QString collation = q.value(4).toString().toUpper();
            // Both names go into SQL text, so one bad entry refuses the whole index.
            if (!isIdentifier(field) || !isIdentifier(collation))
                return Status::failure(QStringLiteral("Índice no válido: ") + indexName);
            fields << field;
            collations << collation;
        }
    }
    m_indexName = indexName;
    m_indexFields = fields;
    m_indexCollations = collations;
    // A range belongs to the index it was set on.
    m_hasRange = false;
    return Status::ok();
}

// Each bound is converted by the type of its matching index field. Values beyond the index's field
// count are dropped. The range belongs to the current index, so call setIndex() first. Moves to
// the first row in range.
void Table::setRange(const QVariantList &from, const QVariantList &to)
{
    m_rangeFrom.clear();
    m_rangeTo.clear();
    for (qsizetype i = 0; i < from.size() && i < m_indexFields.size(); ++i)
        m_rangeFrom << toStorage(fieldType(m_indexFields[i]), from[i]);
    for (qsizetype i = 0; i < to.size() && i < m_indexFields.size(); ++i)
        m_rangeTo << toStorage(fieldType(m_indexFields[i]), to[i]);
    m_hasRange = true;
    first();
}

void Table::cancelRange()
{
    m_hasRange = false;
    first();
}

// The condition is raw SQL with ? marks. Its values are converted without a field type, while
// m_filterGiven keeps them as given. The filter combines with any range.
void Table::setFilter(const QString &condition, const QVariantList &values)
{
    m_filter = condition;
    m_filterGiven = values;
    m_filterValues.clear();
    for (const QVariant &v : values)
        m_filterValues << toStorage(v);
    first();
}

void Table::clearFilter()
{
    m_filter.clear();
    m_filterValues.clear();
    m_filterGiven.clear();
    first();
}

QString Table::qualifiedName() const
{
    return quoteIdentifier(m_schema) + u'.' + quoteIdentifier(m_name);
}

// Quoted names, with COLLATE for a non-binary collation, so that comparisons and ordering agree
// with the index: a NOCASE field becomes its quoted name plus " COLLATE NOCASE".
QStringList Table::indexColumns() const
{
    QStringList columns;
    for (qsizetype i = 0; i < m_indexFields.size(); ++i) {
        const QString &collation = m_indexCollations.value(i);
        columns << quoteIdentifier(m_indexFields[i])
                       + (collation.isEmpty() || collation == u"BINARY" ? QString() : QStringLiteral(" COLLATE ") + collation);
    }
    return columns;
}

// One direction for every part, rowid included, so descending is the exact reverse that last() and
// prior() rely on.
QString Table::orderBy(bool descending) const
{
    QStringList parts;
    const QString dir = descending ? QStringLiteral(" DESC") : QString();
    for (const QString &column : indexColumns())
        parts << column + dir;
    parts << kRowId + dir;
    return QStringLiteral(" ORDER BY ") + parts.join(u", ");
}

void Table::appendScope(QStringList &conditions, QVariantList &values) const
{
    if (m_hasRange) {
        const QStringList fields = indexColumns();
        // Equal bounds are an exact match on a prefix, using IS so NULL bounds find NULL: from =
        // to = (7) gives "a IS ?".
        if (m_rangeFrom == m_rangeTo) {
            for (qsizetype i = 0; i < m_rangeFrom.size(); ++i) {
                conditions << fields[i] + QStringLiteral(" IS ?");
                values << m_rangeFrom[i];
            }
        } else {
            // Both bounds are inclusive; an empty bound leaves that side open.
            if (!m_rangeFrom.isEmpty())
                conditions << lexCompare(fields, m_rangeFrom, true, true, values);
            if (!m_rangeTo.isEmpty())
                conditions << lexCompare(fields, m_rangeTo, false, true, values);
        }
    }
    if (!m_filter.isEmpty()) {
        // Parenthesised so an OR inside it cannot escape the AND. Its values follow the range's,
        // the same order as the conditions.
        conditions << u'(' + m_filter + u')';
        values += m_filterValues;
    }
}

// Stored index values followed by rowid, the same field list that fetchAfter() compares against.
QVariantList Table::keyOfCurrent() const
{
    QVariantList key;
    for (const QString &f : m_indexFields)
        key << m_row.value(columnOf(f));
    key << m_rowId;
    return key;
}

// Returns false both on a query error, with m_lastStatus a failure, and on no matching row, with
// it ok. The SELECT puts rowid first and then the columns in m_columns order, as loadFrom() reads
// them.
bool Table::fetch(const QStringList &extraConditions, const QVariantList &extraValues, bool descending)
{
    if (!isActive())
        return fail(QStringLiteral("La tabla ") + m_name + QStringLiteral(" no está abierta"));
    QStringList conditions;
    QVariantList values;
    appendScope(conditions, values);
    conditions += extraConditions;
    values += extraValues;
    QStringList columns{kRowId};
    for (const Column &c : m_columns)
        columns << quoteIdentifier(c.name);
    QString sql = QStringLiteral("SELECT ") + columns.join(u", ") + QStringLiteral(" FROM ") + qualifiedName();
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += orderBy(descending) + QStringLiteral(" LIMIT 1");
    QSqlQuery q(m_db->handle());
    q.setForwardOnly(true);
    if (!execWith(q, sql, values))
        return fail(errorText(q));
    m_lastStatus = Status::ok();
    return loadFrom(q);
}

bool Table::loadFrom(QSqlQuery &q)
{
    // With no row, m_row and the position stay as they were, so a failed next() or prior() keeps
    // the current row.
    if (!q.next())
        return false;
    m_rowId = q.value(0).toLongLong();
    // Values are kept in stored form; the readers below convert them.
    m_row.resize(m_columns.size());
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        m_row[i] = q.value(static_cast<int>(i + 1));
    m_modified.clear();
    m_hasRow = true;
    m_state = State::Browse;
    return true;
}

// Forward is strictly greater in ascending order, backward strictly less in descending order, so
// LIMIT 1 yields the neighbour. Example: index (a), current a=3 and rowid 10: forward finds a=3
// with rowid above 10, or else a greater a.
bool Table::fetchAfter(const QVariantList &key, bool forward)
{
    QStringList fields = indexColumns();
    fields << kRowId;
    QVariantList values;
    const QString condition = lexCompare(fields, key, forward, false, values);
    return fetch({condition}, values, !forward);
}

void Table::clearRow()
{
    m_row.clear();
    m_modified.clear();
    m_rowId = 0;
    m_hasRow = false;
}

bool Table::fail(const QString &message)
{
    m_lastStatus = Status::failure(message);
    return false;
}

// The row is cleared first, so an empty scope leaves no row and sets both bof and eof.
bool Table::first()
{
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    clearRow();
    const bool found = fetch({}, {}, false);
    m_bof = true;
    m_eof = !found;
    return found;
}

bool Table::last()
{
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    clearRow();
    const bool found = fetch({}, {}, true);
    m_eof = true;
    m_bof = !found;
    return found;
}

// Without a current row there is nothing to step from, so eof is set.
bool Table::next()
{
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    if (!m_hasRow) {
        m_eof = true;
        return false;
    }
    const bool found = fetchAfter(keyOfCurrent(), true);
    if (found)
        m_bof = false;
    else
        m_eof = true;
    return found;
}

bool Table::prior()
{
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    if (!m_hasRow) {
        m_bof = true;
        return false;
    }
    const bool found = fetchAfter(keyOfCurrent(), false);
    if (found)
        m_eof = false;
    else
        m_bof = true;
    return found;
}

// Matches a prefix of the key with IS, so a partial key lands on the first row in index order that
// has it, still within range and filter. On a miss the current row stays.
bool Table::findKey(const QVariantList &key)
{
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    QStringList conditions;
    QVariantList values;
    const QStringList columns = indexColumns();
    for (qsizetype i = 0; i < key.size() && i < m_indexFields.size(); ++i) {
        conditions << columns[i] + QStringLiteral(" IS ?");
        values << toStorage(fieldType(m_indexFields[i]), key[i]);
    }
    const bool found = fetch(conditions, values, false);
    if (found)
        m_eof = m_bof = false;
    return found;
}

// Still within range and filter, so a row outside them is not found.
bool Table::gotoRowId(qint64 rowId)
{
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    const bool found = fetch({kRowId + QStringLiteral(" = ?")}, {rowId}, false);
    if (found)
        m_eof = m_bof = false;
    return found;
}

// Counts under the same scope as the moves. On error it returns 0 and records the failure.
qint64 Table::recordCount()
{
    if (!isActive())
        return 0;
    QStringList conditions;
    QVariantList values;
    appendScope(conditions, values);
    QString sql = QStringLiteral("SELECT count(*) FROM ") + qualifiedName();
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    QSqlQuery q(m_db->handle());
    if (!execWith(q, sql, values) || !q.next()) {
        fail(errorText(q));
        return 0;
    }
    return q.value(0).toLongLong();
}

// Case-insensitive linear search; -1 when missing.
int Table::columnOf(const QString &name) const
{
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

QStringList Table::fieldNames() const
{
    QStringList out;
    for (const Column &c : m_columns)
        out << c.name;
    return out;
}

// An unknown field counts as String, which decides how setRange() and findKey() convert its value.
FieldType Table::fieldType(const QString &name) const
{
    const int i = columnOf(name);
    return i < 0 ? FieldType::String : m_columns[i].type;
}

// Warns on an unknown field; the typed readers below return their defaults silently.
QVariant Table::value(const QString &name) const
{
    const int i = columnOf(name);
    if (i < 0) {
        qWarning("Table %s has no field %s", qPrintable(m_name), qPrintable(name));
        return QVariant();
    }
    return fromStorage(m_columns[i].type, m_row.value(i));
}

// An unknown field reads as null.
bool Table::isNull(const QString &name) const
{
    const int i = columnOf(name);
    return i < 0 || m_row.value(i).isNull();
}

QString Table::text(const QString &name) const
{
    const int i = columnOf(name);
    return i < 0 ? QString() : storedText(m_row.value(i));
}

qint64 Table::integer(const QString &name) const
{
    const int i = columnOf(name);
    return i < 0 ? 0 : storedInteger(m_columns[i].type, m_row.value(i));
}

Money Table::money(const QString &name) const
{
    const int i = columnOf(name);
    return i < 0 ? Money() : storedMoney(m_columns[i].type, m_row.value(i));
}

bool Table::boolean(const QString &name) const
{
    const int i = columnOf(name);
    return i >= 0 && storedBoolean(m_row.value(i));
}

double Table::number(const QString &name) const
{
    const int i = columnOf(name);
    return i < 0 ? 0.0 : storedFloat(m_columns[i].type, m_row.value(i));
}

QDate Table::date(const QString &name) const
{
    const int i = columnOf(name);
    return i < 0 ? QDate() : storedDate(m_row.value(i));
}

QDateTime Table::dateTime(const QString &name) const
{
    const int i = columnOf(name);
    return i < 0 ? QDateTime() : storedDateTime(m_row.value(i));
}

QByteArray Table::blob(const QString &name) const
{
    const int i = columnOf(name);
    if (i < 0 || m_row.value(i).isNull())
        return QByteArray();
    return m_row.value(i).toByteArray();
}

// Only in Edit or Insert. A refused value leaves the row unchanged: 2.5 for an integer field
// yields conversionError(). m_modified marks the column so post() writes only touched fields.
Status Table::setValue(const QString &name, const QVariant &value)
{
    if (m_state != State::Edit && m_state != State::Insert)
        return m_lastStatus = Status::failure(QStringLiteral("La tabla ") + m_name + QStringLiteral(" no está en edición"));
    const int i = columnOf(name);
    if (i < 0)
        return m_lastStatus = Status::failure(QStringLiteral("No existe el campo ") + name + QStringLiteral(" en ") + m_name);
    const auto stored = storedValue(m_columns[i].type, value);
    if (!stored)
        return m_lastStatus = conversionError(m_columns[i].name, m_columns[i].type, value);
    m_row[i] = *stored;
    m_modified.insert(i);
    return Status::ok();
}

Status Table::setNull(const QString &name)
{
    return setValue(name, QVariant());
}

// The new row is all NULL with rowid 0. Fields left unset stay out of the INSERT, so the engine's
// defaults apply.
void Table::insert()
{
    if (!isActive())
        return;
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    m_row = QVariantList(m_columns.size());
    m_modified.clear();
    m_rowId = 0;
    m_state = State::Insert;
}

Status Table::edit()
{
    if (!isActive() || !m_hasRow)
        return m_lastStatus = Status::failure(QStringLiteral("No hay registro para editar en ") + m_name);
    m_state = State::Edit;
    return Status::ok();
}

// Outside Edit or Insert it succeeds and does nothing. Columns are sorted so names and values pair
// up in index order. An insert with nothing set uses DEFAULT VALUES. An update with nothing set
// runs no statement and just rereads the row.
Status Table::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return Status::ok();
    QSqlQuery q(m_db->handle());
    QVariantList values;
    QStringList names;
    QList<int> modified(m_modified.begin(), m_modified.end());
    std::sort(modified.begin(), modified.end());
    for (int i : modified) {
        names << quoteIdentifier(m_columns[i].name);
        values << m_row[i];
    }
    qint64 rowId = m_rowId;
    if (m_state == State::Insert) {
        QString sql = QStringLiteral("INSERT INTO ") + qualifiedName();
        if (names.isEmpty()) {
            sql += QStringLiteral(" DEFAULT VALUES");
        } else {
            QStringList marks(names.size(), QStringLiteral("?"));
            sql += QStringLiteral(" (") + names.join(u", ") + QStringLiteral(") VALUES (") + marks.join(u", ") + u')';
        }
        if (!execWith(q, sql, values))
            return m_lastStatus = Status::failure(errorText(q));
        // The rowid the engine gave the new row, used for the read-back.
        rowId = q.lastInsertId().toLongLong();
    } else if (!names.isEmpty()) {
        QStringList sets;
        for (const QString &n : names)
            sets << n + QStringLiteral(" = ?");
        // Added last to match the WHERE mark after the SET marks.
        values << m_rowId;
        if (!execWith(q, QStringLiteral("UPDATE ") + qualifiedName() + QStringLiteral(" SET ") + sets.join(u", ")
                             + QStringLiteral(" WHERE rowid = ?"),
                      values))
            return m_lastStatus = Status::failure(errorText(q));
    }
    q.finish();
    m_state = State::Browse;
    m_modified.clear();
    // Read the row back: the engine fills the AutoInc key and the defaults.
    if (!gotoRowId(rowId))
        clearRow();
    return m_lastStatus = Status::ok();
}

// State goes to Browse before moving, because the moves cancel an Edit or Insert state. The edited
// row is reread, dropping buffered changes. A cancelled insert, or a row that is gone, goes to the
// first row.
void Table::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    const bool wasInsert = m_state == State::Insert;
    const qint64 rowId = m_rowId;
    m_state = State::Browse;
    m_modified.clear();
    if (wasInsert || !gotoRowId(rowId))
        first();
}

Status Table::remove()
{
    if (!isActive() || !m_hasRow)
        return m_lastStatus = Status::failure(QStringLiteral("No hay registro para borrar en ") + m_name);
    if (m_state == State::Insert) {
        cancel();
        return Status::ok();
    }
    // Taken before the delete so the neighbours can still be found by the vanished row's key.
    const QVariantList key = keyOfCurrent();
    QSqlQuery q(m_db->handle());
    if (!execWith(q, QStringLiteral("DELETE FROM ") + qualifiedName() + QStringLiteral(" WHERE rowid = ?"), {m_rowId}))
        return m_lastStatus = Status::failure(errorText(q));
    q.finish();
    m_state = State::Browse;
    // Move to the row that followed, or to the one before when it was the last.
    if (!fetchAfter(key, true)) {
        if (!fetchAfter(key, false)) {
            clearRow();
            m_eof = m_bof = true;
        } else {
            m_eof = true;
        }
    }
    return m_lastStatus = Status::ok();
}

// Rereads the current row by rowid, otherwise goes to the first. It then returns first()'s status,
// which is ok for an empty scope and a failure only for a failed query.
Status Table::refresh()
{
    if (!isActive())
        return Status::failure(QStringLiteral("La tabla ") + m_name + QStringLiteral(" no está abierta"));
    if (m_hasRow && gotoRowId(m_rowId))
        return Status::ok();
    first();
    return m_lastStatus;
}

} // namespace k9
