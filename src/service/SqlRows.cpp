/*
 * Builds parameterised INSERT and UPDATE statements from lists of column name and value pairs,
 * binding each value to a numbered placeholder. The new row id or the changed-row count is
 * reported through optional out pointers. ColumnRow passes typed column reads through by index.
 */
#include "service/SqlRows.h"

#include "data/Query.h"
#include "data/Storage.h"

#include <QStringList>

namespace k9::sqlrows {

namespace {

QString mark(qsizetype i)
{
    // Index 2 gives ":v2"; insert and update both use this naming.
    return QStringLiteral(":v%1").arg(i);
}

} // namespace

Status insert(Database &db, const QString &table, const Fields &fields, qint64 *id)
{
    QStringList names;
    QStringList marks;
    QVariantMap values;
    // Names and placeholders grow in step, so column i always pairs with ":vi".
    for (qsizetype i = 0; i < fields.size(); ++i) {
        names << fields[i].first;
        marks << mark(i);
        values.insert(mark(i), fields[i].second);
    }
    Query q(db);
    const Status s = q.run(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", "))
                               + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + u')',
                           values);
    // The id is written only on success and only when a pointer is given; otherwise it is left
    // untouched.
    if (s && id)
        *id = q.lastInsertId();
    return s;
}

Status update(Database &db, const QString &table, const Fields &fields, const QString &keyField, const QVariant &key,
              int *changed, const QString &secondField, const QVariant &second)
{
    QStringList sets;
    QVariantMap values;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        sets << fields[i].first + QStringLiteral(" = ") + mark(i);
        values.insert(mark(i), fields[i].second);
    }
    QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                  + QStringLiteral(" WHERE ") + keyField + QStringLiteral(" = :key");
    values.insert(QStringLiteral(":key"), key);
    // The second condition is added only when a column name is given, narrowing the match to rows
    // equal on both columns.
    if (!secondField.isEmpty()) {
        sql += QStringLiteral(" AND ") + secondField + QStringLiteral(" = :second");
        values.insert(QStringLiteral(":second"), second);
    }
    Query q(db);
    const Status s = q.run(sql, values);
    // On failure changed is left as the caller set it, so callers that preset 0 read 0.
    if (s && changed)
        *changed = q.rowsAffected();
    return s;
}

QString ColumnRow::text(int c) const
{
    // Each getter passes its column index through unchanged.
    return m_r.text(c);
}

qint64 ColumnRow::integer(int c) const
{
    return m_r.integer(c);
}

Money ColumnRow::money(int c) const
{
    return m_r.money(c);
}

bool ColumnRow::boolean(int c) const
{
    return m_r.boolean(c);
}

QDateTime ColumnRow::dateTime(int c) const
{
    return m_r.dateTime(c);
}

} // namespace k9::sqlrows
