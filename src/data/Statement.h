#pragma once

// A prepared statement of the engine, as the connection keeps it (src/data only).

#include <QString>
#include <QStringList>

struct sqlite3;
struct sqlite3_stmt;

namespace k9 {

class Statement
{
public:
    Statement(sqlite3 *db, sqlite3_stmt *stmt);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    sqlite3 *db() const { return m_db; }
    sqlite3_stmt *handle() const { return m_stmt; }
    // The result column called `name` (case-insensitive), -1 when none is.
    int column(const QString &name) const;
    int columnCount() const { return int(m_columns.size()); }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt;
    QStringList m_columns;
};

} // namespace k9
