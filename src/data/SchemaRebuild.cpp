// A table rebuilt with one more column: the way a restructure keeps every column, key, index
// and key counter of the table as it was.
#include "data/Database.h"
#include "data/Schema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace k9 {

namespace {

struct ColumnInfo
{
    QString name;
    QString type;
    bool notNull = false;
    QVariant defaultValue; // the engine's text of the default expression; null when none
    int keyOrder = 0;      // its place in the primary key, 0 when not in it
};

// Wraps the driver's last error text as a failure Status.
Status failureOf(const QSqlQuery &q)
{
    return Status::failure(q.lastError().text());
}

// A table with no columns is reported as missing, because table_info returns no rows for an
// unknown name. Rows are appended to `columns` without clearing it first.
Status readColumns(Database &db, const QString &table, QList<ColumnInfo> &columns)
{
    QSqlQuery q(db.handle());
    if (!q.exec(QStringLiteral("PRAGMA main.table_info(") + quoteIdentifier(table) + u')'))
        return failureOf(q);
    while (q.next())
        columns.append({q.value(1).toString(), q.value(2).toString(), q.value(3).toInt() != 0, q.value(4),
                        q.value(5).toInt()});
    if (columns.isEmpty())
        return Status::failure(QStringLiteral("No existe la tabla ") + table);
    return Status::ok();
}

// Whether the table was made with an AUTOINCREMENT key: the engine then keeps it a line in
// sqlite_sequence (once a row was inserted) and its text names it.
Status readDefinition(Database &db, const QString &table, QString &sql)
{
    QSqlQuery q(db.handle());
    // The name is bound rather than quoted, so this lookup needs no identifier check.
    q.prepare(QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?"));
    q.addBindValue(table);
    if (!q.exec())
        return failureOf(q);
    if (!q.next())
        return Status::failure(QStringLiteral("No existe la tabla ") + table);
    sql = q.value(0).toString();
    return Status::ok();
}

// The CREATE statements of the table's own indexes and triggers (not the automatic ones).
Status readDependents(Database &db, const QString &table, QStringList &statements)
{
    // Automatic indexes have NULL sql and are skipped; createSql's key clause makes the key's
    // index again. Ordering by type runs "index" before "trigger", in creation order within each.
    QSqlQuery q(db.handle());
    q.prepare(QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type IN ('index', 'trigger')"
                             " AND tbl_name = ? AND sql IS NOT NULL ORDER BY type, rowid"));
    q.addBindValue(table);
    if (!q.exec())
        return failureOf(q);
    while (q.next())
        statements << q.value(0).toString();
    return Status::ok();
}

// The key counter of an AUTOINCREMENT table; null when it has none yet.
Status readSequence(Database &db, const QString &table, QVariant &sequence)
{
    // Starts from null so that "no counter" is the answer when sqlite_sequence does not exist yet;
    // the engine makes that table only for AUTOINCREMENT tables.
    sequence = QVariant();
    if (!db.hasTable(QStringLiteral("sqlite_sequence")))
        return Status::ok();
    QSqlQuery q(db.handle());
    q.prepare(QStringLiteral("SELECT seq FROM main.sqlite_sequence WHERE name = ?"));
    q.addBindValue(table);
    if (!q.exec())
        return failureOf(q);
    if (q.next())
        sequence = q.value(0);
    return Status::ok();
}

// A key of exactly one column is declared inline, with AUTOINCREMENT when the old table had it.
// Several key columns go into a table-level PRIMARY KEY ordered by keyOrder through the QMap: x
// with pk 2 and y with pk 1 give PRIMARY KEY ("y", "x").
QString createSql(const QString &name, const QList<ColumnInfo> &columns, bool autoIncrement)
{
    QStringList parts;
    QStringList key;
    int keyColumns = 0;
    for (const ColumnInfo &c : columns)
        keyColumns += c.keyOrder > 0 ? 1 : 0;
    QMap<int, QString> keyByOrder;
    for (const ColumnInfo &c : columns) {
        // An empty declared type is left out, keeping the column typeless as before.
        QString part = quoteIdentifier(c.name) + (c.type.isEmpty() ? QString() : u' ' + c.type);
        if (keyColumns == 1 && c.keyOrder == 1)
            part += autoIncrement ? QStringLiteral(" PRIMARY KEY AUTOINCREMENT") : QStringLiteral(" PRIMARY KEY");
        else if (c.keyOrder > 0)
            keyByOrder.insert(c.keyOrder, quoteIdentifier(c.name));
        if (c.notNull)
            part += QStringLiteral(" NOT NULL");
        // The default is the engine's own expression text, pasted back as written.
        if (!c.defaultValue.isNull())
            part += QStringLiteral(" DEFAULT ") + c.defaultValue.toString();
        parts << part;
    }
    if (keyColumns > 1)
        parts << QStringLiteral("PRIMARY KEY (") + keyByOrder.values().join(u", ") + u')';
    return QStringLiteral("CREATE TABLE main.") + quoteIdentifier(name) + QStringLiteral(" (") + parts.join(u", ") + u')';
}

// Column names only, in table_info order; used for both sides of the copy.
QString quotedList(const QList<ColumnInfo> &columns)
{
    QStringList names;
    for (const ColumnInfo &c : columns)
        names << quoteIdentifier(c.name);
    return names.join(u", ");
}

} // namespace

// An invalid name gives an empty list and a failure. `status` is written only when given.
QStringList columnNames(Database &db, const QString &table, Status *status)
{
    QList<ColumnInfo> columns;
    Status s = isIdentifier(table) ? readColumns(db, table, columns)
                                   : Status::failure(QStringLiteral("Nombre de tabla no válido: ") + table);
    if (status)
        *status = s;
    QStringList names;
    for (const ColumnInfo &c : columns)
        names << c.name;
    return names;
}

// Reads everything first and changes nothing until every read has succeeded, so a failure there
// leaves the database untouched.
Status addColumnByRebuild(Database &db, const QString &table, const FieldDef &field, const RebuildProbe &probe)
{
    if (!isIdentifier(table) || !isIdentifier(field.name) || field.type == FieldType::AutoInc)
        return Status::failure(QStringLiteral("Campo no válido: ") + field.name);
    // The DROP and RENAME must fall in one transaction so that a failure can roll back to the old
    // table.
    if (!db.inTransaction())
        return Status::failure(QStringLiteral("La reestructuración de ") + table + QStringLiteral(" requiere una transacción"));
    // With no probe, each step counts as passed.
    const auto step = [&probe](RebuildStep done) { return probe ? probe(done) : Status::ok(); };

    QList<ColumnInfo> columns;
    QString definition;
    QStringList dependents;
    QVariant sequence;
    if (Status s = readColumns(db, table, columns); !s)
        return s;
    for (const ColumnInfo &c : columns)
        if (c.name.compare(field.name, Qt::CaseInsensitive) == 0)
            return Status::failure(QStringLiteral("El campo ") + field.name + QStringLiteral(" ya existe en ") + table);
    if (Status s = readDefinition(db, table, definition); !s)
        return s;
    if (Status s = readDependents(db, table, dependents); !s)
        return s;
    if (Status s = readSequence(db, table, sequence); !s)
        return s;
    // A plain substring test of the stored CREATE text.
    const bool autoIncrement = definition.contains(QStringLiteral("AUTOINCREMENT"), Qt::CaseInsensitive);

    // The new table gets a working name until the old one is dropped, since both must exist during
    // the copy.
    const QString temporary = table + QStringLiteral("_k9nueva");
    QList<ColumnInfo> rebuilt = columns;
    // Appended last with no NOT NULL or default, so copied rows hold NULL in it.
    rebuilt.append({field.name, declaredType(field), false, QVariant(), 0}); // old rows have no value for it
    if (Status s = db.exec(createSql(temporary, rebuilt, autoIncrement)); !s)
        return s;
    if (Status s = step(RebuildStep::Created); !s)
        return s;
    // The new column is not in the list, so the INSERT … SELECT copies every old value, keys
    // included, by name.
    const QString copied = quotedList(columns);
    if (Status s = db.exec(QStringLiteral("INSERT INTO main.") + quoteIdentifier(temporary) + QStringLiteral(" (") + copied
                           + QStringLiteral(") SELECT ") + copied + QStringLiteral(" FROM main.") + quoteIdentifier(table));
        !s)
        return s;
    if (Status s = step(RebuildStep::Copied); !s)
        return s;
    // Dropping the old table also drops its indexes and triggers, which frees their names for the
    // statements replayed below.
    if (Status s = db.exec(QStringLiteral("DROP TABLE main.") + quoteIdentifier(table)); !s)
        return s;
    if (Status s = step(RebuildStep::Dropped); !s)
        return s;
    if (Status s = db.exec(QStringLiteral("ALTER TABLE main.") + quoteIdentifier(temporary) + QStringLiteral(" RENAME TO ")
                           + quoteIdentifier(table));
        !s)
        return s;
    // The UPDATE covers a counter row already kept under the table's name; the check below inserts
    // one with the saved value when none is there.
    if (autoIncrement && !sequence.isNull()) {
        // The copy left the highest key copied; the counter goes on from where it was.
        if (Status s = db.exec(QStringLiteral("UPDATE main.sqlite_sequence SET seq = ? WHERE name = ?"), {sequence, table}); !s)
            return s;
        QSqlQuery q(db.handle());
        q.prepare(QStringLiteral("SELECT 1 FROM main.sqlite_sequence WHERE name = ?"));
        q.addBindValue(table);
        if (!q.exec())
            return failureOf(q);
        if (!q.next())
            if (Status s = db.exec(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) VALUES (?, ?)"), {table, sequence}); !s)
                return s;
    }
    // The probe for Renamed runs after the counter is restored, so it sees the final sequence.
    if (Status s = step(RebuildStep::Renamed); !s)
        return s;
    // The statements the engine kept for them; the names inside still fit the renamed table.
    for (const QString &statement : dependents)
        if (Status s = db.exec(statement); !s)
            return s;
    // The last probe's answer is the result of the whole rebuild.
    return step(RebuildStep::Indexed);
}

} // namespace k9
