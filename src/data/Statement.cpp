#include "data/Statement.h"

#include <sqlite3.h>

namespace k9 {

Statement::Statement(sqlite3 *db, sqlite3_stmt *stmt) : m_db(db), m_stmt(stmt)
{
    const int n = sqlite3_column_count(stmt);
    for (int i = 0; i < n; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        m_columns << name;
        if (!m_byName.contains(name))
            m_byName.insert(name, i);
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

int Statement::column(const QString &name) const
{
    if (const auto it = m_byName.constFind(name); it != m_byName.cend())
        return *it;
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace k9
