#pragma once

// A statement stepped row by row whose columns are read in place, by position: what a walk
// over a hundred thousand rows uses instead of Query, which makes a QVariant of every value it
// hands over. Values are bound by name (":code") in their stored forms, as Query binds them,
// and the readings give what Query's do (a NULL reads as zero, false, empty or a null date).

#include "core/Money.h"
#include "data/Database.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <memory>

struct sqlite3_stmt;

namespace k9 {

class Statement;

class RowReader
{
public:
    explicit RowReader(Database &db);
    ~RowReader();
    RowReader(const RowReader &) = delete;
    RowReader &operator=(const RowReader &) = delete;

    // The statement prepared (or taken from the connection's kept ones), bound and run.
    Status run(const QString &sql, const QVariantMap &values = {});
    // The next row; false at the end and on a failure (then lastStatus() tells which).
    bool next();
    // Done with the rows: the statement lets go of the database.
    void finish();
    const Status &lastStatus() const { return m_status; }

    QString text(int column) const;
    qint64 integer(int column) const;
    Money money(int column) const;
    bool boolean(int column) const;
    QDateTime dateTime(int column) const;
    // The text as the engine holds it in UTF-8, good until the next row; a null view for NULL.
    // For looking a code up without making a QString of it.
    QByteArrayView utf8(int column) const;

private:
    // The statement when it stands on a row that has `column`, else null.
    sqlite3_stmt *rowAt(int column) const;

    Database &m_db;
    std::shared_ptr<Statement> m_stmt;
    Status m_status = Status::ok();
    bool m_hasRow = false;
    bool m_firstPending = false;
};

} // namespace k9
