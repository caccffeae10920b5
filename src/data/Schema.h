#pragma once

#include "data/Status.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace k9 {

class Database;

// Field types as the program reads and writes them, and how each is kept in SQLite:
// strings and memos as text, money as INTEGER ten-thousandths, booleans as 0/1, dates and
// date-times as ISO-8601 text (NULL when empty), blobs whole.
enum class FieldType {
    String,   // VARCHAR(size)
    Memo,     // TEXT
    Integer,  // INTEGER
    SmallInt, // SMALLINT
    AutoInc,  // INTEGER PRIMARY KEY AUTOINCREMENT
    Boolean,  // BOOLEAN
    Money,    // CURRENCY
    Float,    // FLOAT
    Date,     // DATE
    DateTime, // DATETIME
    Blob,     // BLOB
};

struct FieldDef
{
    QString name;
    FieldType type = FieldType::String;
    int size = 0; // characters of a string field
    bool required = false;
};

// A named index; the key values a search supplies are those of `fields`, in order. With
// `textOrder` its text fields are kept in the text collation (kTextCollation): the index of
// a column that lists sort and search by (names, descriptions).
struct IndexDef
{
    QString name;
    QStringList fields;
    bool unique = false;
    bool textOrder = false;
    QString where = QString(); // a partial index: the rows it holds (a condition over constants); empty for all
};

struct TableDef
{
    QString name;
    QList<FieldDef> fields;
    QStringList primaryKey; // empty for a table keyed by its AutoInc field or by row order
    QList<IndexDef> indexes;

    const FieldDef *field(const QString &fieldName) const;
    const IndexDef *index(const QString &indexName) const;
};

QString declaredType(const FieldDef &field);
FieldType fieldTypeFromDeclared(const QString &declared);

// Names of tables, fields and indexes are fixed by the program, never typed by a user; they
// are still checked before they reach an SQL text, and quoted.
bool isIdentifier(QStringView name);
QString quoteIdentifier(QStringView name);

// CREATE TABLE and its indexes, in one step. The workspace tool and tests use it; the
// program itself never creates tables.
Status createTable(Database &db, const TableDef &def, const QString &schema = QStringLiteral("main"));

// Restructure: a column added to or dropped from an existing table.
Status addColumn(Database &db, const QString &table, const FieldDef &field);
Status dropColumn(Database &db, const QString &table, const QString &fieldName);

// The steps of a rebuild, in order; a probe given to it runs after each one (a failure it
// answers stops the rebuild there, as a failure of the engine would).
enum class RebuildStep { Created, Copied, Dropped, Renamed, Indexed };
using RebuildProbe = std::function<Status(RebuildStep)>;

// Restructure by rebuilding: `table` made anew with every current column (declared types,
// NOT NULL, defaults, its key; an AUTOINCREMENT key stays one) plus `field` appended, the rows
// copied with their keys, the old table dropped and the new one renamed to its name, its
// indexes and triggers made again as they were, and its sqlite_sequence value kept (keys are
// never reused). Runs inside the caller's transaction (take it with Transaction::Lock::Exclusive),
// which a failure leaves for the caller to roll back: the old table whole.
Status addColumnByRebuild(Database &db, const QString &table, const FieldDef &field,
                          const RebuildProbe &probe = {});
// The names of a table's columns, in order; empty when it has none (or is missing).
QStringList columnNames(Database &db, const QString &table, Status *status = nullptr);

} // namespace k9
