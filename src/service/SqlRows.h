#pragma once

#include "data/Database.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// Row writes of the budget/service save in plain SQL: the table and field names are the
// program's own, every value is bound. A statement of the same fields is prepared once per
// connection, so writing a long document's lines costs one preparation.
namespace k9::sqlrows {

using Field = QPair<QString, QVariant>;
using Fields = QList<Field>;

// INSERT INTO table (fields) VALUES (...); `id` gets the new row's key.
Status insert(Database &db, const QString &table, const Fields &fields, qint64 *id = nullptr);
// UPDATE table SET fields WHERE keyField = key [AND secondField = second]; `changed` gets the
// number of rows changed.
Status update(Database &db, const QString &table, const Fields &fields, const QString &keyField, const QVariant &key,
              int *changed = nullptr, const QString &secondField = QString(), const QVariant &second = QVariant());

} // namespace k9::sqlrows
