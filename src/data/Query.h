#pragma once

#include "core/Money.h"
#include "data/Database.h"

#include <QDate>
#include <QSqlQuery> // for the code that reads the connection's handle directly
#include <QVariant>

#include <memory>

namespace k9 {

class Statement;

// An SQL statement written by the program, with named parameters (":code") for every
// value that comes from a user or from the data. Money, bool and dates are bound in their
// stored forms; readings convert back by the caller's choice of getter.
//
// The statement comes from the connection's kept statements: the same text run again (a
// look-up per row) is not prepared again, and a column is converted only when it is read.
// Every parameter of the statement is bound before each run; binding a name the statement
// does not have makes the run fail.
class Query
{
public:
    explicit Query(Database &db);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    Status prepare(const QString &sql);
    void bind(const QString &name, const QVariant &value);
    Status exec();
    // prepare + bind + exec in one call.
    Status run(const QString &sql, const QVariantMap &values = {});

    // The next row; false at the end and on a failure (then lastStatus() tells which).
    bool next();
    // Done with the rows: the statement lets go of the database.
    void finish();
    const Status &lastStatus() const { return m_status; }

    // The column's value as stored (an integer, a float, a text, bytes; NULL a null
    // QVariant); invalid when there is no current row or no such column.
    QVariant value(const QString &column) const { return value(columnIndex(column)); }
    QVariant value(int column) const;
    int columnIndex(const QString &column) const; // -1 when the result has no such column
    QString text(const QString &column) const;
    qint64 integer(const QString &column) const;
    Money money(const QString &column) const;
    bool boolean(const QString &column) const;
    double number(const QString &column) const;
    QDate date(const QString &column) const;
    QDateTime dateTime(const QString &column) const;
    QByteArray blob(const QString &column) const;

    int rowsAffected() const { return m_changes; }
    qint64 lastInsertId() const { return m_lastId; }

private:
    Database &m_db;
    std::shared_ptr<Statement> m_stmt;
    QList<QPair<QByteArray, QVariant>> m_bound;
    Status m_status = Status::ok();
    bool m_hasRow = false;
    bool m_firstPending = false;
    int m_changes = 0;
    qint64 m_lastId = 0;
};

} // namespace k9

namespace k9 {

// One INSERT of the given fields (names checked, values bound). The set-up tools and tests
// use it; windows go through their tables.
using FieldValues = QList<QPair<QString, QVariant>>;
Status insertRow(Database &db, const QString &table, const FieldValues &values, qint64 *rowId = nullptr);

} // namespace k9
