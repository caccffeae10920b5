// The query search of the lookup browser: a word search over the fields named in the
// table's ".SQL" definition file, shown as one list.

#include "core/Messages.h"
#include "data/TextCollation.h"
#include "queries/LookupBrowser.h"
#include "data/SqlFunctions.h"

#include <QSqlError>
#include <QSqlQuery>

namespace k9 {

namespace {

const QString kQueryFailed = QStringLiteral("No es posible ejecutar la búsqueda");

} // namespace

LookupBrowser::Search LookupBrowser::runQuery(const QString &text)
{
    // The reader must already hold a database; it is dereferenced without a check.
    Database &db = *m_reader.database();
    const QString file = queryDefinitionFile(db.directory(), m_reader.tableName());
    const QStringList fields = readQueryDefinition(file, m_reader.fields());
    // No searchable field in the definition file, or a failure to register the functions the
    // condition calls (k9_upper), warns and fails with the list left as it was.
    if (fields.isEmpty() || !registerSearchFunctions(db)) {
        messages().warn(kQueryFailed);
        return Search::Failed;
    }
    // Empty text gives an empty condition, so only the status filter limits the rows.
    const SqlCondition words = queryCondition(fields, parseQueryWords(text));
    QStringList conditions;
    QVariantList values;
    if (!words.isEmpty()) {
        conditions << u'(' + words.sql + u')';
        values += words.values;
    }
    // The status menu still limits the documents listed.
    if (const SqlCondition &status = m_reader.windowFilter(); !status.isEmpty()) {
        conditions << u'(' + status.sql + u')';
        values += status.values;
    }
    QString sql = QStringLiteral("SELECT ") + m_reader.selectList() + QStringLiteral(" FROM ") + m_reader.qualifiedTable();
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // Rows sort by the first definition field in the text collation, with rowid breaking ties; the
    // LIMIT placeholder comes last, so its value is bound last.
    sql += QStringLiteral(" ORDER BY ") + quoteIdentifier(fields.first()) + QStringLiteral(" COLLATE ") + kTextCollation + QStringLiteral(", rowid LIMIT ?");
    values << kMaxQueryRows;

    qint64 read = 0;
    if (m_progress)
        m_progress->begin();
    QList<RawRow> raws;
    bool stopped = false;
    {
        // The guard calls back during the statement and interrupts it when the progress step
        // answers false; with no progress object it never interrupts.
        StatementProgress guard(db, [&] { return !m_progress || m_progress->step(read); });
        QSqlQuery q(db.handle());
        q.setForwardOnly(true);
        bool ok = q.prepare(sql);
        for (const QVariant &v : std::as_const(values))
            q.addBindValue(v);
        ok = ok && q.exec();
        const int n = static_cast<int>(m_reader.fields().size());
        while (ok && q.next()) {
            RawRow row;
            // Column 0 is read as the rowid and the columns after it as the reader's fields in
            // order, so the select list must keep that order.
            row.rowid = q.value(0).toLongLong();
            for (int i = 0; i < n; ++i)
                row.values << q.value(i + 1);
            raws << std::move(row);
            ++read;
            // A stop keeps the rows read so far; they are still shown as the list.
            if (m_progress && !m_progress->step(read)) {
                stopped = true;
                break;
            }
        }
        if (guard.interrupted())
            stopped = true;
        if (m_progress)
            m_progress->end();
        // A stop before the statement succeeded fails quietly, because the user asked for it.
        if (stopped && !ok) {
            return Search::Failed; // stopped before the first row: the list stays as it was
        }
        // Without a stop, a failed prepare or exec, or an error reported after the rows, warns and
        // fails.
        if (!stopped && (!ok || q.lastError().isValid())) {
            messages().warn(kQueryFailed);
            return Search::Failed;
        }
    }
    // Switches the browser to list mode at the top of the rows just read.
    m_mode = Mode::List;
    m_position = 0;
    m_rows = toBrowserRows(std::move(raws));
    m_count = m_rows.size();
    return Search::Query;
}

} // namespace k9
