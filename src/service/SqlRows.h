#pragma once

#include "core/Money.h"
#include "data/Database.h"
#include "data/Query.h"
#include "data/RowReader.h"
#include "service/SearchConditions.h"

#include <QList>
#include <QDateTime>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstddef>

// Row writes of the budget/service save in plain SQL, and the row readings of the searches:
// the table and field names are the program's own, every value is bound. A statement of the
// same fields is prepared once per connection, so writing a long document's lines costs one
// preparation.
namespace k9::sqlrows {

using Field = QPair<QString, QVariant>;
using Fields = QList<Field>;

// INSERT INTO table (fields) VALUES (...); `id` gets the new row's key.
Status insert(Database &db, const QString &table, const Fields &fields, qint64 *id = nullptr);
// UPDATE table SET fields WHERE keyField = key [AND secondField = second]; `changed` gets the
// number of rows changed.
Status update(Database &db, const QString &table, const Fields &fields, const QString &keyField, const QVariant &key,
              int *changed = nullptr, const QString &secondField = QString(), const QVariant &second = QVariant());

// Statements whose columns are read by position (an enum names them): the SELECT of a column
// list, and typed readings of the current row.
template <std::size_t N>
QString selectOf(const char *const (&columns)[N], const QString &rest)
{
    QStringList list;
    for (const char *column : columns)
        list << QString::fromLatin1(column);
    return QStringLiteral("SELECT ") + list.join(QStringLiteral(", ")) + rest;
}

class ColumnRow
{
public:
    explicit ColumnRow(const RowReader &r) : m_r(r) {}
    QString text(int c) const;
    qint64 integer(int c) const;
    Money money(int c) const;
    bool boolean(int c) const;
    QDateTime dateTime(int c) const;

private:
    const RowReader &m_r;
};

// Every row of `statement` made by `read` from the current row (columns read by position
// through a ColumnRow). On a failure `rows` is left empty and the engine's status answered.
template<typename Row, typename Read>
Status readAll(Database &db, const SearchStatement &statement, QList<Row> &rows, Read read)
{
    rows.clear();
    RowReader q(db);
    if (!q.run(statement.sql, statement.values))
        return q.lastStatus();
    const ColumnRow r(q);
    while (q.next())
        rows.append(read(r));
    if (!q.lastStatus()) {
        rows.clear();
        return q.lastStatus();
    }
    q.finish();
    return Status::ok();
}

} // namespace k9::sqlrows
