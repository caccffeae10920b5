#include "data/Statement.h"

#include <sqlite3.h>

namespace k9 {

Statement::Statement(sqlite3 *db, sqlite3_stmt *stmt) : m_db(db), m_stmt(stmt)
{
    const int n = sqlite3_column_count(stmt);
    for (int i = 0; i < n; ++i)
        m_columns << QString::fromUtf8(sqlite3_column_name(stmt, i));
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

int Statement::column(const QString &name) const
{
    // A handful of columns: comparing beats hashing. The name as written first.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i] == name)
            return i;
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace k9
